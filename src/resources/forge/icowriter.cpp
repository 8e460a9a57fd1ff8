#include "icowriter.h"

#include <QByteArray>
#include <QFile>

namespace {

void put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xff)).append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

} // namespace

bool IcoWriter::write(const QString& path, const QImage& picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    if (w < 1 || h < 1 || w > 256 || h > 256)
        return false;
    const int maskStride = ((w + 31) / 32) * 4; // rows of the mask end on four bytes, padding zero
    const quint32 imageBytes = quint32(40 + w * h * 4 + maskStride * h);

    QByteArray out;
    // the directory: one icon of one picture
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    out.append(char(w == 256 ? 0 : w)).append(char(h == 256 ? 0 : h)).append(char(0)).append(char(0));
    put16(out, 1);  // planes
    put16(out, 32); // bits per pixel
    put32(out, imageBytes);
    put32(out, 22); // the picture follows the directory
    // the bitmap's header: its height counts the colours and the mask
    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(h * 2));
    put16(out, 1);
    put16(out, 32);
    for (int i = 0; i < 6; ++i)
        put32(out, 0);
    // colours and mask, both from the bottom row up
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x]))).append(char(qGreen(row[x]))).append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QByteArray bits(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) == 0)
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(bits);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}
