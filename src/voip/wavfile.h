#pragma once
// A WAV file opened for playing: open() reads the header into a QAudioFormat and finds the sound
// data, and reading the file gives only that data, so neither the header nor chunks after the
// data are ever played as sound.

#include <QAudioFormat>
#include <QFile>

class WavFile : public QFile
{
    Q_OBJECT

public:
    explicit WavFile(QObject *parent = nullptr);

    using QFile::open;
    // Closes the file, opens fileName read-only and reads its header. True only for a RIFF or
    // RIFX "WAVE" file with a PCM "fmt " chunk followed by a "data" chunk; the file stays open
    // (positioned at the start of the sound data) only then.
    bool open(const QString &fileName);
    // the format of the last successful open
    const QAudioFormat &fileFormat() const { return m_format; }
    qint64 dataOffset() const { return m_dataOffset; }
    qint64 dataSize() const { return m_dataEnd - m_dataOffset; }
    // back to the first byte of the sound data
    bool rewindToData();

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    bool readHeader();

    QAudioFormat m_format;
    qint64 m_dataOffset = 0;
    qint64 m_dataEnd = 0;
};
