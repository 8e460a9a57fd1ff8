#pragma once
// WAV files of any shape for tests: a well-formed PCM file by default, or one with a longer
// format chunk, chunks before or after the data, another container or format tag, big-endian
// numbers, or cut short.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace WavMaker {

struct Shape
{
    QByteArray riff = "RIFF";
    QByteArray wave = "WAVE";
    quint16 formatTag = 1;
    quint16 channels = 1;
    quint32 sampleRate = 8000;
    quint16 bits = 16;
    // 16, or more with an extension (its first two bytes say how many follow)
    quint32 fmtSize = 16;
    // whole chunks written between the format chunk and the data chunk, and after the data
    QByteArray chunksBefore;
    QByteArray chunksAfter;
    QByteArray data = QByteArray(1600, '\x11');
    // the file is cut to this many bytes when not negative
    int truncateTo = -1;
};

inline void put32(QByteArray &out, quint32 v, bool big)
{
    char b[4];
    big ? qToBigEndian(v, b) : qToLittleEndian(v, b);
    out.append(b, 4);
}

inline void put16(QByteArray &out, quint16 v, bool big)
{
    char b[2];
    big ? qToBigEndian(v, b) : qToLittleEndian(v, b);
    out.append(b, 2);
}

// a chunk with its id, size and padding
inline QByteArray chunk(const QByteArray &id, const QByteArray &body, bool big = false)
{
    QByteArray out = id;
    put32(out, quint32(body.size()), big);
    out += body;
    if (body.size() % 2)
        out += '\0';
    return out;
}

inline QByteArray bytes(const Shape &s)
{
    const bool big = s.riff == "RIFX";
    QByteArray fmt;
    put16(fmt, s.formatTag, big);
    put16(fmt, s.channels, big);
    put32(fmt, s.sampleRate, big);
    put32(fmt, s.sampleRate * s.channels * s.bits / 8, big);
    put16(fmt, quint16(s.channels * s.bits / 8), big);
    put16(fmt, s.bits, big);
    if (s.fmtSize > 16) {
        put16(fmt, quint16(s.fmtSize - 18), big);
        fmt += QByteArray(int(s.fmtSize) - 18, '\0');
    }
    QByteArray body = s.wave + chunk("fmt ", fmt, big) + s.chunksBefore + chunk("data", s.data, big) + s.chunksAfter;
    QByteArray out = s.riff;
    put32(out, quint32(body.size()), big);
    out += body;
    if (s.truncateTo >= 0)
        out.truncate(s.truncateTo);
    return out;
}

inline bool write(const QString &path, const Shape &s = Shape())
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes(s)) == bytes(s).size();
}

} // namespace WavMaker
