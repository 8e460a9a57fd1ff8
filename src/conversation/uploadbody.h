#pragma once
// The body of an upload to the file server: the user's file as the one part of a multipart form
// (field "file"), read ahead from the disk in the thread pool. The network layer asks for the
// body piece by piece in the GUI thread; a file that is not in the system's cache would keep that
// thread waiting for the disk at every piece. A piece that is not read yet is not waited for: the
// body gives what it has, and tells the network layer (readyRead) when the next piece is there.
// At most a few MiB of the file are held at a time, whatever its size.

#include <QByteArray>
#include <QIODevice>
#include <QMap>
#include <QString>

class UploadBody : public QIODevice
{
    Q_OBJECT

public:
    static constexpr qint64 PieceBytes = 1024 * 1024;
    static constexpr int PiecesAhead = 4;

    // path: the file, of fileSize bytes; partName: its name in the part's header, already safe
    // for a quoted header value
    UploadBody(const QString &path, qint64 fileSize, const QString &partName, QObject *parent = nullptr);
    ~UploadBody() override;

    // the request's "Content-Type": the form and its boundary
    QByteArray contentType() const;

    bool open(OpenMode mode) override;
    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 pos) override;
    bool atEnd() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    // the next piece of the file from offset from on that the body does not hold, read in the
    // thread pool
    void readAhead(qint64 from);

    QString m_path;
    qint64 m_fileSize;
    QByteArray m_boundary;
    QByteArray m_head;
    QByteArray m_tail;
    // pieces of the file by their offset in it
    QMap<qint64, QByteArray> m_pieces;
    qint64 m_reading = -1; // the offset of the piece being read, -1 when none is
    bool m_readFailed = false;
};
