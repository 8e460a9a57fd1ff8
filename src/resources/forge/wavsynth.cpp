#include "wavsynth.h"

#include <QDataStream>
#include <QFile>
#include <QtMath>
#include <functional>

namespace {

using Voice = std::function<double(double t, int channel)>;

// A struck bell: a few inharmonic partials decaying at their own rates.
double bell(double t, double f, double decay)
{
    if (t < 0)
        return 0;
    static const double ratio[] = {1.0, 2.0, 2.76, 5.4};
    static const double amp[] = {1.0, 0.5, 0.3, 0.12};
    double v = 0;
    for (int i = 0; i < 4; ++i)
        v += amp[i] * qExp(-t * decay * (1 + i * 0.7)) * qSin(2 * M_PI * f * ratio[i] * t);
    const double attack = qMin(1.0, t / 0.004);
    return attack * v / 1.9;
}

// A soft-edged gate so tones start and stop without clicks.
double gate(double t, double start, double len, double edge = 0.01)
{
    if (t < start || t > start + len)
        return 0;
    const double a = qMin(1.0, (t - start) / edge);
    const double r = qMin(1.0, (start + len - t) / edge);
    return qMin(a, r);
}

// "Korvel": a rising three-note figure played twice.
double korvel(double t, int)
{
    static const double notes[] = {659.26, 830.61, 987.77};
    double v = 0;
    for (int rep = 0; rep < 2; ++rep)
        for (int i = 0; i < 3; ++i)
            v += 0.55 * bell(t - rep * 1.1 - i * 0.16, notes[i], 3.2);
    return v;
}

// "Digital": a fast two-frequency warble in bursts; the right channel trails a little.
double digital(double t, int channel)
{
    double v = 0;
    const double shift = channel ? 0.003 : 0;
    for (int burst = 0; burst < 3; ++burst) {
        const double g = gate(t - shift, burst * 0.72, 0.5, 0.006);
        if (g <= 0)
            continue;
        const double f = (int(t * 24) % 2) ? 1320.0 : 1760.0;
        // a few odd harmonics give it the square-ish timbre of a small speaker
        double s = 0;
        for (int h = 1; h <= 5; h += 2)
            s += qSin(2 * M_PI * f * h * t) / h;
        v += 0.45 * g * s;
    }
    return v;
}

// "Analog": the clapper of an electromechanical bell striking its two gongs in turn, twenty
// strikes a second; each strike rings on while the next ones come.
double analog(double t, int)
{
    const double strikeEvery = 0.05, ringing = 1.15;
    double v = 0;
    const int last = qMin(int(t / strikeEvery), int(ringing / strikeEvery));
    for (int k = qMax(0, last - 8); k <= last; ++k) {
        const double f = (k % 2) ? 1174.66 : 1046.5;
        v += 0.3 * bell(t - k * strikeEvery, f, 7.0);
    }
    return v;
}

// "Ding dong": two bell notes, the second a major third lower, both rung out within a second
// (the player cuts a message sound off after one second).
double dingDong(double t, int)
{
    return 0.7 * bell(t, 659.26, 4.5) + 0.7 * bell(t - 0.3, 523.25, 4.5);
}

// Short two-beep message sound, stereo with a slight spread.
double beeps(double t, int channel)
{
    const double f1 = channel ? 1568.0 : 1567.0;
    const double f2 = channel ? 2093.0 : 2092.0;
    return 0.5 * gate(t, 0.02, 0.14, 0.008) * qSin(2 * M_PI * f1 * t)
           + 0.5 * gate(t, 0.24, 0.2, 0.008) * qSin(2 * M_PI * f2 * t) * qExp(-(t - 0.24) * 4);
}

// Music on hold: a soft G-major chord (784, 988, 1175 Hz) swelling slowly under a bell
// arpeggio of the same notes, eight seconds that loop. Nothing of it lies near the pitches of the
// usual test tones (440 to 660 Hz), so a listener at the far end can tell the music from a
// microphone. Mono, 16 kHz: what a call carries.
double musicOnHold(double t, int)
{
    static const double notes[] = {783.99, 987.77, 1174.66, 987.77};
    const double fadeIn = qMin(1.0, t / 0.05);
    const double swell = 0.85 + 0.15 * qSin(2 * M_PI * t / 8.0);
    const double pad = 0.13 * (qSin(2 * M_PI * notes[0] * t) + 0.6 * qSin(2 * M_PI * notes[1] * t)
                               + 0.5 * qSin(2 * M_PI * notes[2] * t));
    double bells = 0;
    for (int k = 0; k < 16; ++k)
        bells += 0.28 * bell(t - k * 0.5, notes[k % 4], 2.5);
    return fadeIn * (swell * pad + bells);
}

struct SoundDef {
    const char* name;
    int channels;
    int rate;
    bool ext;
    double seconds;
    double (*voice)(double, int);
};

const SoundDef kSounds[] = {
    {"ring_1.wav", 1, 16000, false, 2.3, korvel},
    {"ring_2.wav", 2, 44100, true, 2.2, digital},
    {"ring_3a_x1.wav", 1, 44100, false, 1.3, analog},
    {"message_1.wav", 1, 44100, false, 1.0, dingDong},
    {"message_2.wav", 2, 44100, false, 0.6, beeps},
    {"moh.wav", 1, 16000, false, 8.0, musicOnHold},
};

const SoundDef* soundDefOf(const QString& name)
{
    for (const SoundDef& s : kSounds)
        if (name == QLatin1String(s.name))
            return &s;
    return nullptr;
}

} // namespace

QVector<WavSynth::Sound> WavSynth::sounds()
{
    QVector<Sound> out;
    for (const SoundDef& s : kSounds)
        out.append({QString::fromLatin1(s.name), s.channels, s.rate, s.ext});
    return out;
}

bool WavSynth::render(const Sound& s, const QString& dir)
{
    const SoundDef* def = soundDefOf(s.fileName);
    if (!def)
        return false;
    const int frames = int(def->seconds * def->rate);
    QByteArray pcm;
    pcm.reserve(frames * def->channels * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / def->rate;
        // fade the last 30 ms so a looped ringtone never clicks
        const double tail = qMin(1.0, (def->seconds - t) / 0.03);
        for (int c = 0; c < def->channels; ++c) {
            const double v = qBound(-1.0, def->voice(t, c) * tail, 1.0);
            const qint16 q = qint16(qRound(v * 30000));
            pcm.append(char(q & 0xff));
            pcm.append(char((q >> 8) & 0xff));
        }
    }

    QFile f(dir + QLatin1Char('/') + s.fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 fmtSize = def->ext ? 18 : 16;
    out.writeRawData("RIFF", 4);
    out << quint32(4 + 8 + fmtSize + 8 + pcm.size());
    out.writeRawData("WAVE", 4);
    out.writeRawData("fmt ", 4);
    out << fmtSize << quint16(1) << quint16(def->channels) << quint32(def->rate)
        << quint32(def->rate * def->channels * 2) << quint16(def->channels * 2) << quint16(16);
    if (def->ext)
        out << quint16(0);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), pcm.size());
    return out.status() == QDataStream::Ok;
}
