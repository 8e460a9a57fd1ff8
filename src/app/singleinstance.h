#pragma once
// One running process per user and instance name. A later start hands its whole argument list
// to the running process over a local socket and ends; the running process turns what it
// understands into signals (configuration file, kill request, number to call).
//
// The socket lives in the user's private runtime folder, carries the user id in its name and
// accepts only connections of the same user.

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

    // true when a running instance was reached and the arguments were handed to it
    bool hasPrevious(const QString &name, const QStringList &arguments);
    void listen(const QString &name);
    // stops being the running instance (before a restart starts the next process)
    void release();
    bool isListening() const;
    void handleArgs(const QStringList &list);

    // full socket path for the application name
    static QString serverName(const QString &name);

    static constexpr int timeoutMs = 30000;
    // an argument list is small; a peer that sends more is dropped
    static constexpr int maxHandOverBytes = 1024 * 1024;

signals:
    void newInstance();
    void readNewConfFromIniFile(QString iniFile);
    void killMe();
    void callToProtocolNumber(QString number);

private slots:
    void newConnection();

private:
    void readFrom(QLocalSocket *socket);
    void finish(QLocalSocket *socket);

    QLocalServer *m_server;
    QHash<QLocalSocket *, QByteArray> m_received;
};
