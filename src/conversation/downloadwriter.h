#pragma once
// The disk side of the downloads: the file of each download is made, written piece by piece and
// closed in a thread of its own, in the order the pieces came. The network layer hands the
// pieces over in the GUI thread; writing them there would keep that thread waiting whenever the
// disk is busy. The downloads say how much they leave waiting (queued), so that no more is taken
// from the network than the disk keeps up with.
//
// Each file is known by the key open() gives. Every call comes from the thread that made the
// writer; the signals reach it there.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QThread;

class DownloadWriter : public QObject
{
    Q_OBJECT

public:
    explicit DownloadWriter(QObject *parent = nullptr);
    // every file handed over is written and closed, or removed, before it returns
    ~DownloadWriter() override;

    // why a file does not fit on the disk under path, in the user's words
    static QString noRoomFor(const QString &path);

    // makes the folder of path when missing and opens path (emptied): opened() or failed()
    // follows; the key of the file
    qint64 open(const QString &path);
    void write(qint64 key, const QByteArray &piece);
    // the bytes of the file handed over and not written yet
    qint64 queued(qint64 key) const { return m_queued.value(key); }
    // closes the file once all of it is written: closed() follows
    void close(qint64 key);
    // closes the file and removes path (the file's, also when it is closed already), with what is
    // still waiting for it
    void discard(qint64 key, const QString &path);

signals:
    // the file is made; freeBytes: what its folder's file system still takes (-1: unknown)
    void opened(qint64 key, qint64 freeBytes);
    // some of the file's pieces are written
    void written(qint64 key);
    // the file cannot be made (opened false) or a piece was not written: the rest of it is dropped.
    // error: why, in the user's words, naming the folder
    void failed(qint64 key, QString error, bool opened);
    // opened: the file could be made; size: its size once closed (-1 when it could not be made)
    void closed(qint64 key, bool opened, qint64 size);

private:
    QThread *m_thread;
    QObject *m_worker; // lives in m_thread: every disk operation runs there, in the order asked
    QHash<qint64, qint64> m_queued;
    qint64 m_nextKey = 0;
};
