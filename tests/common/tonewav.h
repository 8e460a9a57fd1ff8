#pragma once
// Test tones as WAV files and the level of one tone in a recording, to tell who is heard in a
// call: each party plays its own frequency, and a recording holds a party when the band of its
// tone stands out.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>
#include <QtEndian>

#include <cmath>

namespace TestTones {

// 16-bit mono PCM; frequency 0 writes silence
inline bool writeTone(const QString &path, double frequency, double seconds, int rate = 8000,
                      double amplitude = 8000)
{
    const int count = int(rate * seconds);
    QByteArray data(count * 2, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        const qint16 v = frequency > 0 ? qint16(amplitude * std::sin(2 * M_PI * frequency * i / rate)) : 0;
        qToLittleEndian<qint16>(v, data.data() + 2 * i);
    }
    QByteArray header;
    auto u32 = [&header](quint32 v) { char b[4]; qToLittleEndian(v, b); header.append(b, 4); };
    auto u16 = [&header](quint16 v) { char b[2]; qToLittleEndian(v, b); header.append(b, 2); };
    header.append("RIFF");
    u32(36 + data.size());
    header.append("WAVEfmt ");
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    header.append("data");
    u32(data.size());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(header + data) == header.size() + data.size();
}

struct Samples
{
    int rate = 0;
    int channels = 1;
    QVector<qint16> values; // the first channel
    double seconds() const { return rate ? double(values.size()) / rate : 0; }
};

inline Samples readWav(const QString &path)
{
    Samples samples;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return samples;
    const QByteArray all = file.readAll();
    int channels = 1;
    int pos = 12;
    while (pos + 8 <= all.size()) {
        const QByteArray id = all.mid(pos, 4);
        quint32 size = qFromLittleEndian<quint32>(all.constData() + pos + 4);
        if (id == "fmt ") {
            channels = qMax(1, int(qFromLittleEndian<quint16>(all.constData() + pos + 10)));
            samples.channels = channels;
            samples.rate = int(qFromLittleEndian<quint32>(all.constData() + pos + 12));
        } else if (id == "data") {
            // a recording still being written may carry a size of 0 or too large a size
            if (size == 0 || pos + 8 + qint64(size) > all.size())
                size = quint32(all.size() - pos - 8);
            const int frames = int(size / 2 / qMax(1, channels));
            samples.values.resize(frames);
            for (int i = 0; i < frames; ++i)
                samples.values[i] = qFromLittleEndian<qint16>(all.constData() + pos + 8 + 2 * i * channels);
            break;
        }
        pos += 8 + int(size) + (size & 1);
    }
    return samples;
}

// Amplitude of one frequency (Goertzel) in [from, to) seconds of the samples; about the tone's
// amplitude for a pure tone, near 0 where it is absent.
inline double level(const Samples &samples, double frequency, double from = 0, double to = 1e9)
{
    if (!samples.rate)
        return 0;
    const int first = qBound(0, int(from * samples.rate), samples.values.size());
    const int last = qBound(first, int(to * samples.rate), samples.values.size());
    const int n = last - first;
    if (n <= 0)
        return 0;
    const double k = 2 * std::cos(2 * M_PI * frequency / samples.rate);
    double s1 = 0, s2 = 0;
    for (int i = first; i < last; ++i) {
        const double s0 = samples.values[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    return 2 * std::sqrt(qMax(power, 0.0)) / n;
}

} // namespace TestTones
