#pragma once
// Pictures that a colleague can send to make a receiver decode far more than the file holds, made
// byte by byte, beside a truncated one and one that is fine: a 38-byte GIF whose logical screen is
// 65,281 x 3,400 pixels (its one-pixel frame at the screen's right edge), the same with the frame
// at x=0, a PNG and a JPEG that declare 60,000 x 60,000 pixels, a PNG cut off in its data and a
// small valid PNG. bench/fuzz/seeds/fuzz_picture holds the two GIFs and PNGs of the same kinds.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QtEndian>

namespace HostilePictures {

struct Picture {
    QString name;
    QByteArray bytes;
    bool shown; // decoded and shown as a picture; otherwise shown as a file
};

inline void append16le(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xff)).append(char(v >> 8));
}

inline void append32be(QByteArray &b, quint32 v)
{
    b.append(char(v >> 24)).append(char((v >> 16) & 0xff)).append(char((v >> 8) & 0xff)).append(char(v & 0xff));
}

inline quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// a GIF with a logical screen of width x height (65281 x 3400 by default) and one pixel at frameLeft
inline QByteArray screenGif(quint16 frameLeft, quint16 width = 65281, quint16 height = 3400)
{
    QByteArray b("GIF89a");
    append16le(b, width);
    append16le(b, height);
    b.append(char(0)).append(char(0)).append(char(0));
    b.append(QByteArray::fromHex("21f90400000000" "00")); // graphic control extension
    b.append(char(0x2c));
    append16le(b, frameLeft);
    append16le(b, 0);
    append16le(b, 1);
    append16le(b, 1);
    b.append(char(0));
    b.append(QByteArray::fromHex("0203440100" "00")); // LZW code size 2, one pixel, end
    b.append(char(0x3b));
    return b;
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk;
    append32be(chunk, quint32(data.size()));
    const QByteArray body = QByteArray(type) + data;
    chunk += body;
    append32be(chunk, crc32(body));
    return chunk;
}

// a PNG whose header declares width x height, with the data of one short row
inline QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray header;
    append32be(header, width);
    append32be(header, height);
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    const QByteArray data = qCompress(QByteArray(301, '\0')).mid(4); // the zlib stream alone
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data) +
           pngChunk("IEND", QByteArray());
}

inline QImage smallImage()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 4) & 0xff, (y * 5) & 0xff, 128));
    return image;
}

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// a small valid JPEG whose frame header then says width x height
inline QByteArray jpegDeclaring(quint16 width, quint16 height)
{
    QByteArray b = encoded(smallImage(), "JPEG");
    for (int at = 2; at + 9 < b.size();) {
        const quint8 marker = quint8(b.at(at + 1));
        const int length = quint8(b.at(at + 2)) << 8 | quint8(b.at(at + 3));
        if (marker == 0xc0 || marker == 0xc1 || marker == 0xc2) {
            b[at + 5] = char(height >> 8);
            b[at + 6] = char(height & 0xff);
            b[at + 7] = char(width >> 8);
            b[at + 8] = char(width & 0xff);
            break;
        }
        at += 2 + length;
    }
    return b;
}

inline QList<Picture> all()
{
    const QByteArray small = encoded(smallImage(), "PNG");
    return {
        {QStringLiteral("screen.gif"), screenGif(65280), false},
        {QStringLiteral("screen-frame-at-0.gif"), screenGif(0), false},
        {QStringLiteral("huge.png"), pngDeclaring(60000, 60000), false},
        {QStringLiteral("huge.jpg"), jpegDeclaring(60000, 60000), false},
        {QStringLiteral("truncated.png"), small.left(small.size() * 6 / 10), false},
        {QStringLiteral("small.png"), small, true},
    };
}

} // namespace HostilePictures
