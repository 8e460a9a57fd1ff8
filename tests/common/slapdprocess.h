/*
 * Turns a test's list of people into a running LDAP server. Entries gather as LDIF text in memory;
 * starting the server writes the configuration and that text to files, has slapadd fill the
 * database offline, launches slapd and polls it with real binds until one succeeds. People and the
 * choice of TLS must therefore be set before the start, as later changes do not reach the server.
 * With TLS, the authority must have been created first, because its key signs the server
 * certificate while the configuration is written.
 */
#pragma once
// A private LDAP directory for one test: slapd with the core, cosine and inetorgperson schemas
// and an mdb database, configured in a temporary folder, loaded with slapadd, run in the
// foreground on a free loopback port and stopped by its process id. Plain ("ldap://") or TLS
// ("ldaps://") with a certificate from a test authority made here (TestAuthority).
//
// Directory: base "dc=example,dc=com"; people under "ou=people,dc=example,dc=com"; the
// administrator "cn=admin,dc=example,dc=com" (adminPassword()) and a reader
// "cn=reader,dc=example,dc=com" (readerPassword()) outside the people.

#include "freezableprocess.h"
#include "tiedprocess.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>


// A certificate authority of the test's own, and server certificates it signs for 127.0.0.1 and
// localhost. The client trusts it through LDAPTLS_CACERT, which the LDAP library reads once per
// process: set it before the first connection.
class TestAuthority
{
public:
    // Must succeed before issue(), which signs with the key and certificate made here. -nodes
    // leaves the key unencrypted, so openssl has no passphrase to ask for.
    bool create()
    {
        if (!m_dir.isValid())
            return false;
        return run({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                    QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                    QStringLiteral("-keyout"), path("ca.key"), QStringLiteral("-out"), caFile(),
                    QStringLiteral("-subj"), QStringLiteral("/CN=Nimbletalker Test Authority"),
                    QStringLiteral("-days"), QStringLiteral("2")});
    }

    QString caFile() const { return path("ca.pem"); }

    // a key and a certificate for 127.0.0.1 and localhost, signed by this authority
    bool issue(const QString &certFile, const QString &keyFile)
    {
        // The helper files lie beside the certificate and take its name: "server.pem" gives
        // "server.pem.csr" and "server.pem.ext".
        const QString csr = certFile + QStringLiteral(".csr");
        const QString ext = certFile + QStringLiteral(".ext");
        QFile extFile(ext);
        if (!extFile.open(QIODevice::WriteOnly))
            return false;
        extFile.write("basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n");
        extFile.close();
        // The first command makes the key and the signing request, the second signs it; if the
        // first fails, the second does not run. The extensions are passed at signing, since they
        // are not in the request.
        return run({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                    keyFile, QStringLiteral("-out"), csr, QStringLiteral("-subj"), QStringLiteral("/CN=localhost")}) &&
               run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), csr, QStringLiteral("-CA"),
                    caFile(), QStringLiteral("-CAkey"), path("ca.key"), QStringLiteral("-CAcreateserial"),
                    QStringLiteral("-out"), certFile, QStringLiteral("-days"), QStringLiteral("2"),
                    QStringLiteral("-extfile"), ext});
    }

private:
    QString path(const char *name) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(name); }
    // The exit code means something only after a normal exit, so both are checked. A timeout or an
    // openssl that cannot start also gives false.
    static bool run(const QStringList &args)
    {
        TiedProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"), args);
        return openssl.waitForFinished(TiedProcess::kEventLimitMs) && openssl.exitStatus() == QProcess::NormalExit &&
               openssl.exitCode() == 0;
    }

    // Holds the authority's key and certificate and is removed with this object, so the authority
    // must live as long as anything reads caFile().
    QTemporaryDir m_dir;
};

class SlapdProcess
{
public:
    ~SlapdProcess() { stop(); }

    static QString base() { return QStringLiteral("dc=example,dc=com"); }
    static QString peopleBase() { return QStringLiteral("ou=people,dc=example,dc=com"); }
    static QString adminDn() { return QStringLiteral("cn=admin,dc=example,dc=com"); }
    static QString adminPassword() { return QStringLiteral("admin-secret"); }
    static QString readerDn() { return QStringLiteral("cn=reader,dc=example,dc=com"); }
    static QString readerPassword() { return QStringLiteral("reader-secret"); }

    // one person under the people (cn and sn, telephoneNumber and mobile values; moreNames: further
    // cn values beside the one of the entry's name)
    void addPerson(const QString &cn, const QStringList &phones = {}, const QStringList &mobiles = {},
                   const QStringList &moreNames = {})
    {
        // inetOrgPerson requires sn, so it is taken from the last word of the name: "Ada Lovelace"
        // gives "Lovelace", and a single word serves as both cn and sn. Only the dn line gets the
        // escaped name; the cn attribute holds the name itself.
        QString ldif = QStringLiteral("dn: cn=") + escapeDnValue(cn) + QLatin1Char(',') + peopleBase() +
                       QStringLiteral("\nobjectClass: inetOrgPerson\n") + line(QStringLiteral("cn"), cn) +
                       line(QStringLiteral("sn"), cn.section(QLatin1Char(' '), -1));
        for (const QString &n : moreNames)
            ldif += line(QStringLiteral("cn"), n);
        for (const QString &p : phones)
            ldif += line(QStringLiteral("telephoneNumber"), p);
        for (const QString &m : mobiles)
            ldif += line(QStringLiteral("mobile"), m);
        // The blank line ends the entry; without it the next person's lines would run on into this
        // one.
        m_ldif += ldif + QLatin1Char('\n');
    }

    // serves ldaps:// with a certificate that authority issues
    void useTls(TestAuthority *authority) { m_authority = authority; }

    // true once a bind works (within timeoutMs)
    bool start(int timeoutMs = TiedProcess::kEventLimitMs)
    {
        // The order matters: slapadd reads the slapd.conf that writeConfig() makes, and it fills
        // the database files directly, so it has to be done before slapd opens them.
        if (!m_dir.isValid() || !writeConfig() || !load())
            return false;
        // freePort() lets its port go before slapd binds it, so another process can take it in
        // between; each try uses a new port. The port is in neither the configuration nor the
        // data, so both are reused. timeoutMs counts for each try, so a failing start can take
        // about three times as long.
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_port = freePort();
            m_process.setProgram(QStringLiteral("/usr/sbin/slapd"));
            // url() is built from m_port, so the port must be set before this. Giving -d, even
            // with 0, keeps slapd from forking into the background, so the process held here is
            // the server itself.
            m_process.setArguments({QStringLiteral("-f"), path("slapd.conf"), QStringLiteral("-h"), url(),
                                    QStringLiteral("-d"), QStringLiteral("0")});
            m_process.setProcessChannelMode(QProcess::MergedChannels);
            m_process.start();
            if (!m_process.waitForStarted(TiedProcess::kEventLimitMs))
                return false;
            if (waitForBind(timeoutMs))
                return true;
            // The output of each failed try is kept for the warning after the last one.
            m_log += m_process.readAll();
            stop();
        }
        qWarning("slapd did not start: %s", m_log.constData());
        return false;
    }

    int port() const { return m_port; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    QString url() const
    {
        return (m_authority ? QStringLiteral("ldaps://") : QStringLiteral("ldap://")) + host() + QLatin1Char(':') +
               QString::number(m_port);
    }
    qint64 pid() const { return m_process.processId(); }

    // SIGSTOP: the listening socket still accepts, nothing answers
    void freeze() { m_process.freeze(); }
    void resume() { m_process.resume(); }
    void stop() { m_process.end(SIGTERM); }

    // a free port on loopback where nothing listens
    static int freePort()
    {
        // Port 0 lets the system choose. The probe closes on return, so the port is free but not
        // reserved; if listening fails, the result is 0.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

private:
    QString path(const char *name) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(name); }

    // One LDIF line for one value. A single colon marks plain text, a double colon base64 of the
    // UTF-8 bytes: cn "Zoë" becomes "cn:: Wm/Dqw==". A leading space or colon would be taken for
    // LDIF syntax, so such values are encoded too.
    static QString line(const QString &attribute, const QString &value)
    {
        // values outside plain ASCII travel base64-encoded
        bool plain = !value.startsWith(QLatin1Char(' ')) && !value.startsWith(QLatin1Char(':'));
        // Control characters count as not plain: a line break inside a value would otherwise start
        // a new LDIF line.
        for (const QChar c : value)
            plain = plain && c.unicode() >= 0x20 && c.unicode() < 0x7f;
        if (plain)
            return attribute + QStringLiteral(": ") + value + QLatin1Char('\n');
        return attribute + QStringLiteral(":: ") + QString::fromLatin1(value.toUtf8().toBase64()) + QLatin1Char('\n');
    }

    // Puts a backslash before characters that have a meaning in a DN: "Smith, John" becomes
    // "Smith\, John", as a bare comma would end the name and begin the next DN component.
    static QString escapeDnValue(const QString &value)
    {
        QString out;
        for (const QChar c : value) {
            if (QStringLiteral(",+\"\\<>;=#").contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
        return out;
    }

    bool writeConfig()
    {
        // slapd does not create its database directory, so it must exist before slapadd runs.
        QDir().mkpath(path("db"));
        // inetorgperson builds on cosine and core, so the schemas are included in this order; the
        // mdb module must be loaded before the database line that uses it.
        QByteArray conf = "include /etc/ldap/schema/core.schema\n"
                          "include /etc/ldap/schema/cosine.schema\n"
                          "include /etc/ldap/schema/inetorgperson.schema\n"
                          "pidfile " + path("slapd.pid").toUtf8() + "\n"
                          "argsfile " + path("slapd.args").toUtf8() + "\n"
                          "modulepath /usr/lib/ldap\n"
                          "moduleload back_mdb\n";
        // The TLS settings are global, so they come before the database section.
        if (m_authority) {
            if (!m_authority->issue(path("server.pem"), path("server.key")))
                return false;
            conf += "TLSCertificateFile " + path("server.pem").toUtf8() + "\n"
                    "TLSCertificateKeyFile " + path("server.key").toUtf8() + "\n";
        }
        // The rootdn binds with rootpw from here and needs no entry in the directory, which is why
        // load() adds one for the reader but none for the administrator.
        conf += "database mdb\n"
                "maxsize 10485760\n"
                "suffix \"" + base().toUtf8() + "\"\n"
                "rootdn \"" + adminDn().toUtf8() + "\"\n"
                "rootpw " + adminPassword().toUtf8() + "\n"
                "directory " + path("db").toUtf8() + "\n";
        QFile file(path("slapd.conf"));
        return file.open(QIODevice::WriteOnly) && file.write(conf) == conf.size();
    }

    bool load()
    {
        // Parents come before children: the base, then ou=people, then the reader, and the
        // gathered people last. simpleSecurityObject gives the reader the userPassword it binds
        // with.
        const QString data = QStringLiteral("dn: dc=example,dc=com\nobjectClass: dcObject\nobjectClass: organization\n"
                                            "dc: example\no: Example\n\n"
                                            "dn: ou=people,dc=example,dc=com\nobjectClass: organizationalUnit\n"
                                            "ou: people\n\n"
                                            "dn: cn=reader,dc=example,dc=com\nobjectClass: organizationalRole\n"
                                            "objectClass: simpleSecurityObject\ncn: reader\nuserPassword: ") +
                             readerPassword() + QStringLiteral("\n\n") + m_ldif;
        QFile file(path("data.ldif"));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(data.toUtf8());
        // Closing flushes the text, so slapadd reads the whole file.
        file.close();
        TiedProcess slapadd;
        slapadd.setProcessChannelMode(QProcess::MergedChannels);
        slapadd.start(QStringLiteral("/usr/sbin/slapadd"),
                      {QStringLiteral("-f"), path("slapd.conf"), QStringLiteral("-l"), path("data.ldif")});
        if (!slapadd.waitForEnd() || slapadd.exitCode() != 0) {
            qWarning("slapadd failed: %s", slapadd.readAll().constData());
            return false;
        }
        return true;
    }

    // Binds as the administrator instead of merely connecting, so success shows that the server
    // answers, TLS works and the password is accepted. If slapd exits, for example because its
    // port was taken, the loop ends early and start() can try again. The time limit is checked
    // between binds, so a bind under way can overrun it.
    bool waitForBind(int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs && m_process.state() == QProcess::Running) {
            TiedProcess whoami;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Set for the ldapwhoami child only; the test's own process needs its own setting to
            // trust the authority.
            if (m_authority)
                env.insert(QStringLiteral("LDAPTLS_CACERT"), m_authority->caFile());
            whoami.setProcessEnvironment(env);
            whoami.setProcessChannelMode(QProcess::MergedChannels);
            whoami.start(QStringLiteral("ldapwhoami"), {QStringLiteral("-x"), QStringLiteral("-H"), url(),
                                                        QStringLiteral("-D"), adminDn(), QStringLiteral("-w"),
                                                        adminPassword(), QStringLiteral("-o"),
                                                        QStringLiteral("nettimeout=2")});
            if (whoami.waitForFinished(TiedProcess::kEventLimitMs) && whoami.exitStatus() == QProcess::NormalExit && whoami.exitCode() == 0)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Declared before m_process and so destroyed after it: the folder outlasts the process object
    // that uses its files.
    QTemporaryDir m_dir;
    FreezableProcess m_process;
    // Not owned; null means plain LDAP. It must stay alive through start(), which has it issue the
    // certificate and reads its CA file.
    TestAuthority *m_authority = nullptr;
    QString m_ldif;
    QByteArray m_log;
    int m_port = 0;
};
