#pragma once
// Writes a recording to the file the user chose, in a thread of the pool: a recording may be a
// gigabyte, and a slow or full disk would otherwise keep the window from answering. The bytes go
// to a temporary file beside the target, which takes the target's place only when whole; a
// failure, a cancel or the saver's end removes it, so no part of a recording is ever left under
// the user's name, and a file that was there before stays as it was.
//
// One save at a time; every call comes from the thread that made the saver, and finished()
// reaches it there.

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class RecordingSaver : public QObject
{
    Q_OBJECT

public:
    enum Outcome { Saved, Cancelled, Failed };
    Q_ENUM(Outcome)

    explicit RecordingSaver(QObject *parent = nullptr);
    // a save under way is cancelled and its temporary file removed before it returns
    ~RecordingSaver() override;

    // starts writing bytes to target; false when a save is under way already
    bool start(const QByteArray &bytes, const QString &target);
    bool isRunning() const { return m_job != nullptr; }
    // the file is not made: finished(Cancelled) follows once the writing has stopped
    void cancel();
    // cancels and waits until the temporary file is gone; finished() does not follow
    void cancelAndWait();
    qint64 written() const;
    qint64 total() const;

    // The bytes go down in chunks of this size, with a pause after each: a slow disk, as tests
    // make it (no pause: the default).
    void setPace(qint64 chunkBytes, int pauseMs)
    {
        m_chunkBytes = qMax<qint64>(chunkBytes, 1);
        m_pauseMs = pauseMs;
    }

    // why a file cannot be written at target, in the user's words: the folder refuses it, the
    // disk is full, or the system's own reason
    static QString whyNotWritten(int error, const QString &target, const QString &systemText, qint64 wanted);

signals:
    // error: why it failed, in the user's words (empty unless Failed)
    void finished(RecordingSaver::Outcome outcome, const QString &error);

public:
    struct Job
    {
        QByteArray bytes;
        QString target;
        qint64 chunkBytes = 0;
        int pauseMs = 0;
        std::atomic<bool> cancelled{false};
        std::atomic<qint64> written{0};
    };
    struct Result
    {
        Outcome outcome = Failed;
        QString error;
    };

private:
    void onDone();

    std::shared_ptr<Job> m_job;
    QFutureWatcher<Result> m_watcher;
    qint64 m_chunkBytes = qint64(1) << 20;
    int m_pauseMs = 0;
};
