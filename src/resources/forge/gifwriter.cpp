#include "gifwriter.h"

#include <QFile>
#include <QHash>

namespace {

void put16(QByteArray& b, int v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

// LZW stream that never grows the dictionary: a clear code before the code width would
// change keeps every code 9 bits wide. Larger than real LZW, trivially correct.
QByteArray lzwUncompressed(const QByteArray& indices)
{
    const int clear = 256, stop = 257;
    QByteArray out;
    quint32 acc = 0;
    int bits = 0;
    auto putCode = [&](int code) {
        acc |= quint32(code) << bits;
        bits += 9;
        while (bits >= 8) {
            out.append(char(acc & 0xff));
            acc >>= 8;
            bits -= 8;
        }
    };
    int sinceClear = 0;
    putCode(clear);
    for (char c : indices) {
        if (sinceClear == 254) {
            putCode(clear);
            sinceClear = 0;
        }
        putCode(uchar(c));
        ++sinceClear;
    }
    putCode(stop);
    if (bits > 0)
        out.append(char(acc & 0xff));
    return out;
}

} // namespace

bool GifWriter::write(const QString& path, const QVector<QImage>& frames, int delayCs)
{
    if (frames.isEmpty())
        return false;
    const QSize size = frames.first().size();

    // one global palette: index 0 transparent, the rest filled in order of appearance
    QVector<QRgb> palette{0};
    QHash<QRgb, int> indexOf;
    QVector<QByteArray> indexed;
    for (const QImage& src : frames) {
        const QImage img = src.convertToFormat(QImage::Format_ARGB32);
        QByteArray idx;
        idx.reserve(size.width() * size.height());
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                if (qAlpha(p) < 128) {
                    idx.append(char(0));
                    continue;
                }
                // 4 bits per channel keeps the palette under 256 entries for icon art
                const QRgb q = qRgb(qRed(p) & 0xf0, qGreen(p) & 0xf0, qBlue(p) & 0xf0);
                int i = indexOf.value(q, -1);
                if (i < 0) {
                    if (palette.size() >= 256)
                        return false;
                    i = palette.size();
                    palette.append(q);
                    indexOf.insert(q, i);
                }
                idx.append(char(i));
            }
        }
        indexed.append(idx);
    }

    QByteArray b("GIF89a");
    put16(b, size.width());
    put16(b, size.height());
    b.append(char(0xf7)); // global colour table of 256 entries
    b.append(char(0));
    b.append(char(0));
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : 0;
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    // loop for ever
    b.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QByteArray& idx : indexed) {
        b.append("\x21\xf9\x04", 3);
        b.append(char(0x09)); // restore to background, transparent index present
        put16(b, delayCs);
        b.append(char(0));
        b.append(char(0));
        b.append(char(0x2c));
        put16(b, 0);
        put16(b, 0);
        put16(b, size.width());
        put16(b, size.height());
        b.append(char(0));
        b.append(char(8)); // minimum code size
        const QByteArray data = lzwUncompressed(idx);
        for (int off = 0; off < data.size(); off += 255) {
            const int n = qMin(255, data.size() - off);
            b.append(char(n));
            b.append(data.mid(off, n));
        }
        b.append(char(0));
    }
    b.append(char(0x3b));

    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(b) == b.size();
}
