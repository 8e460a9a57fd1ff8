#pragma once
// A real mail server on loopback for the tests: aiosmtpd (Debian's python3-aiosmtpd, run by
// /usr/bin/python3, not a Python on the PATH) through smtppeer.py beside this file, which adds
// AUTH and STARTTLS. Each mail it receives is kept as delivered and as the mail parser of Python
// read it.

#include "buildpaths.h"
#include "tiedprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class SmtpPeer
{
public:
    struct Options
    {
        QString certificateFile; // with keyFile: STARTTLS offered and required
        QString keyFile;
        QString user; // with password: a login is required
        QString password;
        bool plainAuth = false; // AUTH offered without TLS too
        QStringList withoutMechanisms; // "PLAIN", "LOGIN"
    };

    ~SmtpPeer() { stop(); }

    bool start(const Options &options)
    {
        if (!m_dir.isValid())
            return false;
        QStringList args{BuildPaths::sourceDir() + QStringLiteral("/tests/common/smtppeer.py"), QStringLiteral("--outdir"), m_dir.path()};
        if (!options.certificateFile.isEmpty())
            args << QStringLiteral("--cert") << options.certificateFile << QStringLiteral("--key") << options.keyFile;
        if (!options.user.isEmpty())
            args << QStringLiteral("--user") << options.user << QStringLiteral("--password") << options.password;
        if (options.plainAuth)
            args << QStringLiteral("--plain-auth");
        for (const QString &m : options.withoutMechanisms)
            args << QStringLiteral("--no-auth-mechanism") << m;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-u")} + args);
        if (!m_process.waitForStarted(TiedProcess::kEventLimitMs))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < TiedProcess::kEventLimitMs) {
            if (m_process.canReadLine() || m_process.waitForReadyRead(200)) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith("PORT ")) {
                    m_port = quint16(line.mid(5).toUInt());
                    return m_port != 0;
                }
            }
            if (m_process.state() != QProcess::Running)
                return false;
        }
        return false;
    }

    void stop()
    {
        m_process.end();
    }

    quint16 port() const { return m_port; }
    int mailCount() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("*.json")}, QDir::Files).size();
    }
    // the n-th mail (from 1) as the server's mail parser read it
    QJsonObject mail(int n) const
    {
        QFile file(m_dir.path() + QStringLiteral("/%1.json").arg(n));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // the n-th mail as delivered (dot-stuffing undone)
    QByteArray rawMail(int n) const
    {
        QFile file(m_dir.path() + QStringLiteral("/%1.eml").arg(n));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // "<mechanism> <login> <ok|refused> <tls|plain>" per AUTH attempt
    QStringList authAttempts() const
    {
        QFile file(m_dir.path() + QStringLiteral("/auth.log"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    TiedProcess m_process;
    quint16 m_port = 0;
};
