#include "wavfile.h"

#include <QDebug>
#include <QtEndian>

namespace {

constexpr int kHeaderSize = 36;

quint32 number32(const char *p, bool bigEndian)
{
    return bigEndian ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
}

quint16 number16(const char *p, bool bigEndian)
{
    return bigEndian ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
}

} // namespace

WavFile::WavFile(QObject *parent) : QFile(parent) {}

bool WavFile::open(const QString &fileName)
{
    close();
    m_format = QAudioFormat();
    m_dataOffset = m_dataEnd = 0;
    setFileName(fileName);
    // unbuffered: the position is the file's own, so reading stops exactly at the data's end
    if (!QFile::open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    if (readHeader())
        return true;
    close();
    m_format = QAudioFormat();
    return false;
}

bool WavFile::readHeader()
{
    if (!seek(0))
        return false;
    const QByteArray header = QFile::read(kHeaderSize);
    if (header.size() < kHeaderSize)
        return false;
    const char *h = header.constData();
    const bool bigEndian = header.startsWith("RIFX");
    if (!bigEndian && !header.startsWith("RIFF"))
        return false;
    if (header.mid(8, 4) != "WAVE" || header.mid(12, 4) != "fmt ")
        return false;
    const quint32 fmtSize = number32(h + 16, bigEndian);
    const quint16 audioFormat = number16(h + 20, bigEndian);
    const quint16 channels = number16(h + 22, bigEndian);
    const quint32 sampleRate = number32(h + 24, bigEndian);
    const quint16 bitsPerSample = number16(h + 34, bigEndian);
    if (audioFormat != 1 && audioFormat != 0)
        return false;
    if (fmtSize < 16 || channels == 0 || sampleRate == 0 || bitsPerSample == 0 || bitsPerSample % 8 != 0)
        return false;

    // The format chunk may be longer (an extension); the next chunk starts after its declared
    // size, padded to an even length.
    qint64 next = 20 + qint64(fmtSize) + (fmtSize & 1);
    if (fmtSize > 16 && size() < 20 + 18)
        return false;
    // The sound data is the "data" chunk; chunks before it ("fact", "LIST", ...) are passed over.
    for (;;) {
        if (!seek(next))
            return false;
        const QByteArray chunk = QFile::read(8);
        if (chunk.size() < 8)
            return false;
        const quint32 chunkSize = number32(chunk.constData() + 4, bigEndian);
        if (chunk.startsWith("data")) {
            m_dataOffset = next + 8;
            // a size of 0 or one past the end (written while recording) means "to the end"
            const qint64 declaredEnd = m_dataOffset + qint64(chunkSize);
            m_dataEnd = chunkSize == 0 || declaredEnd > size() ? size() : declaredEnd;
            break;
        }
        next += 8 + qint64(chunkSize) + (chunkSize & 1);
    }

    m_format.setByteOrder(bigEndian ? QAudioFormat::BigEndian : QAudioFormat::LittleEndian);
    m_format.setChannelCount(channels);
    m_format.setCodec(QStringLiteral("audio/pcm"));
    m_format.setSampleRate(int(sampleRate));
    m_format.setSampleSize(bitsPerSample);
    m_format.setSampleType(bitsPerSample == 8 ? QAudioFormat::UnSignedInt : QAudioFormat::SignedInt);
    return seek(m_dataOffset);
}

bool WavFile::rewindToData()
{
    return isOpen() && seek(m_dataOffset);
}

qint64 WavFile::readData(char *data, qint64 maxSize)
{
    // while the header is read the data's bounds are not known yet
    if (m_dataEnd <= 0)
        return QFile::readData(data, maxSize);
    const qint64 left = m_dataEnd - pos();
    if (left <= 0)
        return 0;
    return QFile::readData(data, qMin(maxSize, left));
}
