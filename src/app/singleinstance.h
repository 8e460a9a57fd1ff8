#pragma once
// One running process per user and instance name. A later start hands its whole argument list
// to the running process over a local socket and ends; the running process turns what it
// understands into signals (configuration file, kill request, number to call). A start that asks
// for nothing of these asks the running process to show its window; the running process answers
// whether it will, and the later start tells the user only when it will not.
//
// On the socket: each argument in UTF-8 and a line feed, then a NUL byte that ends the list; the
// answer is one line, "shown" or "not shown". (A list that the connection's end closes instead of
// the NUL byte is read as well; it gets no answer.) The line feed is the only separator, so an
// argument that holds one (or a NUL byte) is never sent: a link "tel:201\n-kill" would reach the
// running process as two arguments, the second a switch. The start refuses such an argument
// before it reaches anyone (refusedArgument).
//
// The socket lives in the user's private runtime folder, carries the user id in its name and
// accepts only connections of the same user.
//
// Beside the socket a lock file keeps a second process off the same data folder: the running
// process holds its lock until the process has really ended (the system lets go of it then), so
// a start while an earlier process is still ending waits for it instead of running beside it.

#include <QHash>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject *parent = nullptr);

    // true when a running instance was reached and the arguments were handed to it;
    // windowShown: the running instance shows its window
    bool hasPrevious(const QString &name, const QStringList &arguments, bool *windowShown = nullptr);
    // Takes the lock of the name, waiting up to waitMs while another process holds it; a running
    // process reached meanwhile is handed the arguments instead (*handedOver, *windowShown as for
    // hasPrevious). False when the wait ran out.
    bool lockOrReach(const QString &name, const QStringList &arguments, int waitMs, bool *handedOver,
                     bool *windowShown = nullptr);
    void listen(const QString &name);
    // stops being the running instance (before a restart starts the next process)
    void release();
    bool isListening() const;
    // true when a window was shown for a start that asked for nothing else
    bool handleArgs(const QStringList &list);

    // the first argument that the hand-over cannot carry whole (it holds a line feed or a NUL
    // byte), -1 when there is none
    static int refusedArgument(const QStringList &arguments);

    // the application names beginning with prefix whose process runs now (holds its lock)
    static QStringList runningNames(const QString &prefix);

    // full socket path for the application name
    static QString serverName(const QString &name);
    static QString lockFileName(const QString &name);

    static constexpr int timeoutMs = 30000;
    // how long a later start waits for the running instance's answer
    static constexpr int answerWaitMs = 3000;
    // an argument list is small; a peer that sends more is dropped
    static constexpr int maxHandOverBytes = 1024 * 1024;
    // how long a start waits for an earlier process of the same name to end
    static constexpr int endWaitMs = 60000;

signals:
    void newInstance();
    void readNewConfFromIniFile(QString iniFile);
    void killMe();
    void callToProtocolNumber(QString number);
    // a telephone link that holds no number to dial; reason: plain text for the user
    void callLinkRefused(QString reason);
    // The later start asked for nothing else: the receiver (connected directly) sets *shown
    // when the running program shows its window.
    void showWindowRequested(bool *shown);

private slots:
    void newConnection();

private:
    void readFrom(QLocalSocket *socket);
    void finish(QLocalSocket *socket);
    // the lock of the name, without waiting; once held it stays with the process
    bool tryLock(const QString &name);

    QLocalServer *m_server;
    QHash<QLocalSocket *, QByteArray> m_received;
    // never closed: the lock must outlive every object and go only with the process
    int m_lockFd = -1;
};
