#pragma once
#include <QString>
#include <QVector>

// Synthesised ringtones and message sounds, written as plain PCM WAV files.
namespace WavSynth {

struct Sound {
    QString fileName;
    int channels;
    int sampleRate;
    bool extendedFmt; // 18-byte format chunk (with a zero extension size) instead of 16
};

// The sounds the program names, in the formats the player expects of them.
QVector<Sound> sounds();
// Renders one of sounds() into dir; false when it could not be written.
bool render(const Sound& s, const QString& dir);

}
