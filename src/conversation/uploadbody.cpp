/*
 * Presents a form header, a file and a closing boundary as one seekable read-only device, without
 * reading the disk in the caller's thread. open and seek start readAhead, which fetches one piece
 * at a time in the pool; readData copies from the pieces held, drops those it has passed and asks
 * for more. The piece map and the read state change only in the device's own thread, as the worker
 * just returns bytes.
 */
#include "uploadbody.h"

#include <QDebug>
#include <QFile>
#include <QFutureWatcher>
#include <QRandomGenerator>
#include <QtConcurrent>

#include <cstring>
#include <iterator>

UploadBody::UploadBody(const QString &path, qint64 fileSize, const QString &partName, QObject *parent)
    : QIODevice(parent)
    , m_path(path)
    , m_fileSize(fileSize)
{
    // random enough never to occur in a file, in letters that need no quoting
    QByteArray random(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
    // 15 fixed characters and 32 hex digits make 47, within the 70 that multipart allows.
    m_boundary = "boundary_.oOo._" + random.toHex();
    m_head = "--" + m_boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + partName.toUtf8() +
             "\"\r\n\r\n";
    // The leading line break belongs to the boundary, not to the file's content.
    m_tail = "\r\n--" + m_boundary + "--\r\n";
}

UploadBody::~UploadBody() = default;

QByteArray UploadBody::contentType() const
{
    return "multipart/form-data; boundary=\"" + m_boundary + '"';
}

bool UploadBody::open(OpenMode mode)
{
    // ReadWrite is refused too, as it contains the WriteOnly bit. Unbuffered keeps pos() at the
    // offset readData has to serve.
    if ((mode & WriteOnly) || !QIODevice::open(mode | Unbuffered))
        return false;
    readAhead(0);
    return true;
}

qint64 UploadBody::size() const
{
    return m_head.size() + m_fileSize + m_tail.size();
}

bool UploadBody::atEnd() const
{
    return pos() >= size();
}

bool UploadBody::seek(qint64 pos)
{
    if (!QIODevice::seek(pos))
        return false;
    // the network layer starts the body again (a connection that closed before the answer)
    const qint64 from = qMax<qint64>(0, pos - m_head.size()) / PieceBytes * PieceBytes;
    // Only pieces in the window of four from the new position stay. With a 150 byte head, a seek
    // to 2,500,000 makes the window start at 2,097,152.
    for (auto it = m_pieces.begin(); it != m_pieces.end();)
        it = it.key() < from || it.key() >= from + PiecesAhead * PieceBytes ? m_pieces.erase(it) : std::next(it);
    readAhead(from);
    return true;
}

qint64 UploadBody::readData(char *data, qint64 maxSize)
{
    const qint64 at = pos();
    qint64 done = 0;
    const auto copy = [&](const QByteArray &from, qint64 offset) {
        const qint64 n = qMin(from.size() - offset, maxSize - done);
        std::memcpy(data + done, from.constData() + offset, size_t(n));
        done += n;
    };
    while (done < maxSize) {
        const qint64 p = at + done;
        const qint64 inFile = p - m_head.size();
        if (inFile < 0) {
            copy(m_head, p);
        } else if (inFile < m_fileSize) {
            // With a 150 byte head, body offset 1,048,800 is file offset 1,048,650: byte 74 of the
            // piece keyed 1,048,576.
            const auto piece = m_pieces.constFind(inFile / PieceBytes * PieceBytes);
            if (piece == m_pieces.constEnd())
                break; // not read yet: readyRead follows once it is
            copy(piece.value(), inFile - piece.key());
        } else if (inFile - m_fileSize < m_tail.size()) {
            copy(m_tail, inFile - m_fileSize);
        } else {
            break;
        }
    }
    // what lies behind is not asked for again, unless the body starts over (seek)
    const qint64 reached = qBound<qint64>(0, at + done - m_head.size(), m_fileSize);
    // The map is sorted, so the first key is the oldest piece; one that is only partly consumed
    // stays.
    while (!m_pieces.isEmpty() && m_pieces.firstKey() + PieceBytes <= reached)
        m_pieces.erase(m_pieces.begin());
    readAhead(reached);
    // Bytes already held are handed out first; the error comes with the read that has nothing left
    // to give.
    if (done == 0 && m_readFailed) {
        setErrorString(tr("Unable to open file %1: %2.").arg(m_path, tr("it changed or went while it was sent")));
        return -1;
    }
    return done;
}

qint64 UploadBody::writeData(const char *data, qint64 maxSize)
{
    Q_UNUSED(data)
    Q_UNUSED(maxSize)
    return -1;
}

void UploadBody::readAhead(qint64 from)
{
    if (m_reading >= 0 || m_readFailed)
        return;
    qint64 piece = qMax<qint64>(0, from) / PieceBytes * PieceBytes;
    // Skips the pieces already held: with 0, 1 and 2 MiB there, 3 MiB is next; with four in a row
    // nothing is read.
    for (int ahead = 0; m_pieces.contains(piece); ++ahead) {
        piece += PieceBytes;
        if (ahead + 1 >= PiecesAhead)
            return;
    }
    if (piece >= m_fileSize)
        return;
    const qint64 length = qMin(PieceBytes, m_fileSize - piece);
    m_reading = piece;
    // As a child of the body the watcher dies with it, so the handler cannot run on a deleted
    // body.
    auto *watcher = new QFutureWatcher<QByteArray>(this);
    connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [this, watcher, piece, length] {
        const QByteArray bytes = watcher->result();
        watcher->deleteLater();
        m_reading = -1;
        // A failed open or seek returns no bytes and so ends up here too, since length is at least
        // 1.
        if (bytes.size() != length) {
            // the file changed under the upload: the network layer hears of it at its next read
            qDebug() << "UploadBody::readAhead" << "cannot read" << m_path << "at" << piece;
            m_readFailed = true;
        } else {
            m_pieces.insert(piece, bytes);
            // Goes on from the current position, which may have moved by a read or seek meanwhile.
            readAhead(qMax<qint64>(0, pos() - m_head.size()));
        }
        // Sent after a failure as well, or the reader would wait forever instead of getting the
        // error.
        emit readyRead();
    });
    // The worker has its own copy of the path and its own QFile, so it may outlive the body.
    watcher->setFuture(QtConcurrent::run([path = m_path, piece, length]() -> QByteArray {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(piece))
            return QByteArray();
        return file.read(length);
    }));
}
