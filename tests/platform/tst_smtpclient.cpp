// The SMTP client against a real mail server on loopback (aiosmtpd through tests/common's
// smtppeer.py): STARTTLS verified before the login, PLAIN and LOGIN, the password kept off a
// connection without TLS, the mail as a mail parser reads it (encoded subject and name, text with
// dot lines, attachments in order, a file that grows while it is sent), and servers that refuse,
// stall, drop the line or answer garbage.

#include "emailaddress.h"
#include "mimeattachment.h"
#include "mimemessage.h"
#include "mimetext.h"
#include "pbxpeer.h"
#include "smtpclient.h"
#include "smtppeer.h"

#include <QCryptographicHash>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

namespace {
// Serves as both the login name and the sender address, so the server's "login" and "mail_from"
// are compared with the same value.
const QString kUser = QStringLiteral("reports@example.test");
const QString kPassword = QStringLiteral("s3cret-Mailbox-16");

// Lower-case hex text, the form in which the peer's report of a part is compared.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Returns the bytes it was given, not what is on disk, so a caller writes a file and keeps the
// expected content in one expression.
QByteArray writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return bytes;
}

// bytes of every value, so that base64 lines and padding are all exercised
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // 131 is odd, so i * 131 alone would run through all 256 values and then repeat; i / 7 shifts
    // each round. Byte 0 is 0, while byte 256 is 0 + 36 = 36, so a block sent twice or out of
    // place changes the digest.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xff);
    return bytes;
}

// Plain values with no tie to the client, so a worker thread can hand them back through a QFuture
// after its client is gone.
struct Outcome
{
    bool connected = false;
    bool loggedIn = false;
    bool sent = false;
    QString error;
    // The smtpError signals in the order they came, as int so that they compare directly with the
    // numbers in the data rows. It stays empty for failures that are told through lastError()
    // alone.
    QList<int> errors;
};

// connect, login, send and quit, as the program's mail task does
Outcome runClient(SmtpClient &client, const MimeMessage &message)
{
    Outcome o;
    // Direct, so the error is in the list before the emit returns, also on a pool thread that runs
    // no event loop. The client is the context object too, so the connection ends with it.
    QObject::connect(&client, &SmtpClient::smtpError, &client, [&o](SmtpClient::SmtpError e) { o.errors << e; },
                     Qt::DirectConnection);
    // Each step is tried only if the one before it succeeded: sent implies loggedIn, and loggedIn
    // implies connected. A test that finds connected false therefore knows that neither login()
    // nor sendMail() was called.
    o.connected = client.connectToHost();
    o.loggedIn = o.connected && client.login();
    o.sent = o.loggedIn && client.sendMail(message);
    if (o.sent)
        client.quit();
    // Copied out here because some tests keep the client inside the worker's lambda, where it is
    // destroyed before they look at the outcome.
    o.error = client.lastError();
    return o;
}

// The least mail that can be sent, for the tests that look at the conversation with the server and
// not at the content.
MimeMessage simpleMessage()
{
    MimeMessage m;
    m.setSender(EmailAddress(kUser, QStringLiteral("Nimbletalker3.02.0007")));
    m.addRecipient(EmailAddress(QStringLiteral("support@example.test")));
    m.setSubject(QStringLiteral("test"));
    m.addPart(std::make_shared<MimeText>(QStringLiteral("hello")));
    return m;
}
} // namespace

// Tests start their own server or listener, so mail counts and login attempts begin at zero. What
// they share is the certificate made in initTestCase(), which tlsServer() gives to the server and
// client() to the client.
class TestSmtpClient : public QObject
{
    Q_OBJECT

private:
    // Holds the certificate, its key and the attachment files; the directory is removed together
    // with the test object.
    QTemporaryDir m_dir;
    QString m_cert;
    QString m_key;
    QSslCertificate m_ca;

    // A server with STARTTLS and one known account. plainAuth also lets it take a login without
    // TLS, which is off unless a test needs that way to be open.
    SmtpPeer::Options tlsServer(bool plainAuth = false) const
    {
        SmtpPeer::Options o;
        o.certificateFile = m_cert;
        o.keyFile = m_key;
        o.user = kUser;
        o.password = kPassword;
        o.plainAuth = plainAuth;
        return o;
    }

    // With trustServer false the test's certificate is not added, so verification has to fail.
    // Callers may still change the settings before runClient(), as wrongPassword() does with the
    // password.
    std::unique_ptr<SmtpClient> client(quint16 port, bool trustServer = true) const
    {
        auto c = std::make_unique<SmtpClient>(QStringLiteral("127.0.0.1"), port);
        c->setUser(kUser);
        c->setPassword(kPassword);
        if (trustServer)
            c->addCaCertificates({m_ca});
        c->setConnectionTimeout(10000);
        c->setResponseTimeout(10000);
        return c;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QSslKey key;
        QVERIFY(PbxPeer::generateCertificate(m_dir.path() + "/tls", QStringLiteral("127.0.0.1"), &m_ca, &key));
        m_cert = m_dir.path() + "/tls/cert.pem";
        m_key = m_dir.path() + "/tls/key.pem";
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "a.b-c+d@example.test" << true;
        QTest::newRow("no at") << "example.test" << false;
        QTest::newRow("two ats") << "a@b@example.test" << false;
        QTest::newRow("empty local part") << "@example.test" << false;
        // Put between the brackets of RCPT TO:<...>, this text would close the first bracket and
        // start a second command, so one address would become two recipients.
        QTest::newRow("a line break adds a command") << "a@example.test>\r\nRCPT TO:<b@example.test" << false;
        QTest::newRow("a blank") << "a b@example.test" << false;
        QTest::newRow("brackets") << "<a@example.test>" << false;
        QTest::newRow("not ascii") << QString::fromUtf8("łukasz@example.test") << false;
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(EmailAddress(address).isValid(), valid);
    }

    // The whole mail over STARTTLS with either login: the server's parser reads back every
    // header and part as it was meant.
    void mailOverStartTls_data()
    {
        QTest::addColumn<QString>("mechanism");
        QTest::newRow("AUTH PLAIN") << "PLAIN";
        QTest::newRow("AUTH LOGIN") << "LOGIN";
    }
    void mailOverStartTls()
    {
        QFETCH(QString, mechanism);
        SmtpPeer::Options options = tlsServer();
        // Takes the other mechanism away from the server, so the client has no choice but the one
        // this row names.
        options.withoutMechanisms << (mechanism == "PLAIN" ? "LOGIN" : "PLAIN");
        SmtpPeer server;
        QVERIFY(server.start(options));

        const QString folder = m_dir.path() + "/files-" + mechanism;
        QDir().mkpath(folder);
        // Two full pieces and 5 bytes more, so reading the file takes several rounds and ends with
        // a short one.
        const QByteArray big = writeFile(folder + "/big.log", pattern(int(MimeAttachment::pieceSize) * 2 + 5));
        // A file without content must still arrive as a part with its name and size 0.
        const QByteArray empty = writeFile(folder + "/empty.log", QByteArray());
        // A base64 line of 76 characters holds 57 bytes, so 58 leave one byte for a second line,
        // written as two characters and two '='.
        const QByteArray odd = writeFile(folder + "/odd.log", pattern(58));
        // Keeps the 11 bytes the file has now as the expected content, whatever is appended later.
        const QByteArray growing = writeFile(folder + "/growing.log", "first line\n");

        // Needs several encoded words, as one holds at most 75 characters, and has characters of
        // two, three and four bytes that must survive the splitting.
        const QString subject = QString::fromUtf8("NTKR Logi od użytkownika 201/VUQ0012345 — zażółć gęślą jaźń "
                                                  "and more text than one encoded word holds 😀");
        // A line with a lone dot would end the mail in SMTP, so leading dots must be doubled by
        // the client and restored by the server. The 200 x are longer than the line limit checked
        // below, and the trailing blank and the missing last line break must come back unchanged.
        const QString text = QString::fromUtf8("PBX: \n.\n..two dots\n.leading dot\nzażółć\n") + QString(200, 'x') +
                             QStringLiteral("\ntrailing blank \nend");
        MimeMessage message;
        message.setSender(EmailAddress(kUser, QStringLiteral("Nimbletalker3.02.0007")));
        message.addRecipient(EmailAddress(QStringLiteral("support@example.test")));
        message.setSubject(subject);
        message.addPart(std::make_shared<MimeText>(text));
        for (const char *name : {"big.log", "empty.log", "odd.log", "growing.log"})
            message.addPart(std::make_shared<MimeAttachment>(folder + "/" + name));
        // what a logger writes after the attachment was made is not sent
        QFile more(folder + "/growing.log");
        // Appending leaves the first 11 bytes alone, so the file has 33 bytes when it is sent and
        // the part must still have 11.
        QVERIFY(more.open(QIODevice::Append));
        more.write("written while sending\n");
        more.close();

        auto c = client(server.port());
        const Outcome o = runClient(*c, message);
        QVERIFY2(o.sent, qPrintable(o.error));
        QVERIFY(o.errors.isEmpty());

        // Tried repeatedly, since the server's record of the mail may reach the test after the
        // client has returned.
        QTRY_COMPARE(server.mailCount(), 1);
        const QJsonObject mail = server.mail(1);
        QCOMPARE(mail["tls"].toString(), QString("tls"));
        QCOMPARE(mail["login"].toString(), kUser);
        // The whole list is compared, so a failed try or a second login before the right one would
        // show here as well.
        QCOMPARE(server.authAttempts(), QStringList{mechanism + " " + kUser + " ok tls"});
        QCOMPARE(mail["mail_from"].toString(), kUser);
        QCOMPARE(mail["rcpt_tos"].toArray().at(0).toString(), QString("support@example.test"));
        QCOMPARE(mail["from_name"].toString(), QString("Nimbletalker3.02.0007"));
        QCOMPARE(mail["subject"].toString(), subject);
        QCOMPARE(mail["text"].toString(), text);
        const QJsonArray parts = mail["attachments"].toArray();
        QCOMPARE(parts.size(), 4);
        // In the order the parts were added, since the loop compares by position. The size is
        // checked before the digest, which tells a cut or grown file from an altered one.
        const QList<QPair<QString, QByteArray>> expected{
            {"big.log", big}, {"empty.log", empty}, {"odd.log", odd}, {"growing.log", growing}};
        for (int i = 0; i < expected.size(); ++i) {
            const QJsonObject p = parts.at(i).toObject();
            QCOMPARE(p["filename"].toString(), expected.at(i).first);
            QCOMPARE(p["size"].toInt(), expected.at(i).second.size());
            QCOMPARE(p["sha256"].toString().toLatin1(), sha256(expected.at(i).second));
        }

        // on the wire: no line longer than the standard allows, the subject in encoded words
        const QByteArray raw = server.rawMail(1);
        // Splitting at '\n' leaves a '\r' on the line where there is one: a full base64 line then
        // counts 77.
        for (const QByteArray &line : raw.split('\n'))
            QVERIFY2(line.size() <= 78, line.constData());
        QVERIFY(raw.contains("Subject: =?utf-8?B?"));
    }

    // Without STARTTLS the password stays home unless the installation allows plain login.
    void noStartTls_data()
    {
        QTest::addColumn<bool>("allowPlain");
        QTest::newRow("plain login not allowed") << false;
        QTest::newRow("plain login allowed") << true;
    }
    void noStartTls()
    {
        QFETCH(bool, allowPlain);
        // No certificate is set here, unlike in tlsServer(), so there is no STARTTLS. The server
        // would take a plain login in both rows, which leaves the decision to the client.
        SmtpPeer::Options options;
        options.user = kUser;
        options.password = kPassword;
        options.plainAuth = true;
        SmtpPeer server;
        QVERIFY(server.start(options));
        auto c = client(server.port());
        c->setAllowPlainAuth(allowPlain);
        const Outcome o = runClient(*c, simpleMessage());
        // Holds in both rows: missing STARTTLS stops the client at login(), not at
        // connectToHost().
        QVERIFY(o.connected);
        QCOMPARE(o.sent, allowPlain);
        if (allowPlain) {
            QCOMPARE(server.authAttempts(), QStringList{"PLAIN " + kUser + " ok plain"});
            QTRY_COMPARE(server.mailCount(), 1);
        } else {
            QVERIFY2(o.error.contains("STARTTLS"), qPrintable(o.error));
            QVERIFY(server.authAttempts().isEmpty());
            QCOMPARE(server.mailCount(), 0);
        }
    }

    // A certificate that does not verify ends the send before the login; nothing goes out in the
    // clear instead.
    void untrustedCertificateEndsTheSend()
    {
        SmtpPeer server;
        QVERIFY(server.start(tlsServer(true)));
        auto c = client(server.port(), false);
        // Plain login is now allowed at both ends, so a client that fell back to it after the
        // failed handshake would get its mail through and the test would notice.
        c->setAllowPlainAuth(true);
        const Outcome o = runClient(*c, simpleMessage());
        // The TLS handshake belongs to connectToHost(), so a bad certificate shows as a failed
        // connection and login() is never reached.
        QVERIFY(!o.connected);
        QVERIFY2(o.error.contains("STARTTLS"), qPrintable(o.error));
        // the certificate is named, for the user to tell the administrator
        QVERIFY2(c->certificateProblem().contains("the certificate \"127.0.0.1\""), qPrintable(c->certificateProblem()));
        QVERIFY(!c->isEncrypted());
        QVERIFY(server.authAttempts().isEmpty());
        QCOMPARE(server.mailCount(), 0);
    }

    void wrongPassword()
    {
        SmtpPeer server;
        QVERIFY(server.start(tlsServer()));
        auto c = client(server.port());
        c->setPassword(QStringLiteral("wrong"));
        const Outcome o = runClient(*c, simpleMessage());
        QVERIFY(o.connected);
        QVERIFY(!o.loggedIn);
        // Exactly one error: a login refused by the server must not be reported twice or followed
        // by another kind.
        QCOMPARE(o.errors, QList<int>{SmtpClient::AuthenticationFailedError});
        // The error text must not repeat the password that was tried.
        QVERIFY(!o.error.contains("wrong"));
        QCOMPARE(server.mailCount(), 0);
    }

    // Servers that misbehave, played by a socket of the test: each step fails with its reason.
    void misbehavingServer_data()
    {
        QTest::addColumn<QByteArray>("script");
        // The one smtpError expected, or -1 where the failure is told by lastError() and no signal
        // comes.
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("words");
        // An empty script sends nothing after the connection is accepted, so the client has to run
        // into its response limit.
        QTest::newRow("silent") << QByteArray() << int(SmtpClient::ResponseTimeoutError) << "in time";
        QTest::newRow("garbage") << QByteArray("hello there\r\n") << int(SmtpClient::ServerError) << "no SMTP";
        // The two refusals differ in the first digit: 4xx is expected as ServerError, 5xx as
        // ClientError.
        QTest::newRow("busy (4xx)") << QByteArray("421 try later\r\n") << int(SmtpClient::ServerError)
                                    << "421 try later";
        QTest::newRow("refusing (5xx)") << QByteArray("554 go away\r\n") << int(SmtpClient::ClientError)
                                        << "554 go away";
        // The hyphen after 220 announces further lines, so the answer is still unfinished when the
        // connection closes.
        QTest::newRow("drops the line") << QByteArray("220-wait\r\n") << -1 << "closed the connection";
        // 70000 characters without a line break: the client must give up because of the length, as
        // waiting for the end would give a timeout instead.
        QTest::newRow("endless line") << QByteArray(70000, 'x') << int(SmtpClient::ServerError) << "no SMTP";
        // a greeting that never ends would keep every line it sends
        QTest::newRow("endless answer") << QByteArray("220-hello\r\n").repeated(5000) << int(SmtpClient::ServerError)
                                        << "more lines than SMTP has";
    }
    void misbehavingServer()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, error);
        QFETCH(QString, words);
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        // Tied to the row's name: if the row is renamed here or there, the listener no longer
        // closes the connection.
        const bool drop = QByteArray(QTest::currentDataTag()) == "drops the line";
        // Runs on the test's thread, and only while its event loop turns, which happens in the
        // QTRY wait below.
        connect(&listener, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *s = listener.nextPendingConnection();
            s->write(script);
            if (drop) {
                s->flush();
                s->disconnectFromHost();
            }
        });
        const quint16 port = listener.serverPort();
        QFutureWatcher<Outcome> watcher;
        // The client's calls block, so on the test's thread they would keep the listener from
        // answering. The client is made inside the lambda to belong to the thread that uses it,
        // and only the port number crosses over.
        watcher.setFuture(QtConcurrent::run([port] {
            SmtpClient c(QStringLiteral("127.0.0.1"), port);
            c.setConnectionTimeout(5000);
            // Short, because the silent row waits it out in full; it stays far below the 15000 the
            // test itself allows.
            c.setResponseTimeout(500);
            return runClient(c, simpleMessage());
        }));
        // Must come before result(), which blocks until the worker is done and would stop the
        // event loop the listener needs.
        QTRY_VERIFY_WITH_TIMEOUT(watcher.isFinished(), 15000);
        const Outcome o = watcher.result();
        QVERIFY(!o.connected);
        // -1 becomes an empty list; any other value must be the single error told.
        QCOMPARE(o.errors, error < 0 ? QList<int>{} : QList<int>{error});
        QVERIFY2(o.error.contains(words), qPrintable(o.error));
    }

    // A send that waits on a server that accepts and never answers ends at once when another
    // thread cancels it, its connection closed; the time limits are those of the program.
    void cancelEndsAWaitingSend_data()
    {
        QTest::addColumn<QByteArray>("greeting");
        // What the server must have heard before the cancel. Empty in the first row, where the
        // accepted connection is enough because every text starts with nothing.
        QTest::addColumn<QByteArray>("waitsAfter");
        QTest::newRow("no greeting") << QByteArray() << QByteArray();
        QTest::newRow("no answer to EHLO") << QByteArray("220 hello\r\n") << QByteArray("EHLO");
    }
    void cancelEndsAWaitingSend()
    {
        QFETCH(QByteArray, greeting);
        QFETCH(QByteArray, waitsAfter);
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        // Set and read on the test's thread alone, so no lock is needed. The socket belongs to the
        // listener and lives as long as it does.
        QTcpSocket *held = nullptr;
        QByteArray heard;
        connect(&listener, &QTcpServer::newConnection, this, [&] {
            held = listener.nextPendingConnection();
            held->write(greeting);
            connect(held, &QTcpSocket::readyRead, this, [&] { heard += held->readAll(); });
        });
        const quint16 port = listener.serverPort();
        // Shared by the test and the worker, so it stays alive for whichever of them uses it last.
        auto cancel = std::make_shared<SmtpClient::Cancel>();
        QFutureWatcher<Outcome> watcher;
        QSignalSpy finished(&watcher, &QFutureWatcher<Outcome>::finished);
        watcher.setFuture(QtConcurrent::run([port, cancel] {
            SmtpClient c(QStringLiteral("127.0.0.1"), port);
            // Nearly ten minutes, so an end within the second allowed below can come from the
            // cancel and not from a time limit.
            c.setConnectionTimeout(590000);
            c.setResponseTimeout(590000);
            c.setSendMessageTimeout(600000);
            c.setCancel(cancel);
            return runClient(c, simpleMessage());
        }));
        // Waits until the client has really reached the step it is to be cancelled in; a cancel
        // before that would test a different path.
        QTRY_VERIFY_WITH_TIMEOUT(held && heard.startsWith(waitsAfter), 15000);
        QVERIFY(!watcher.isFinished());

        cancel->cancel();
        // The watcher's signal is delivered by this thread's event loop, so it cannot slip in
        // unseen between the check above and this wait.
        QVERIFY(finished.wait(1000));
        const Outcome o = watcher.result();
        QVERIFY(!o.connected);
        QVERIFY2(o.error.contains("cancelled"), qPrintable(o.error));
        // A cancel is the caller's own wish: it sets the error text but raises no smtpError.
        QCOMPARE(o.errors, QList<int>{});
        // The closing reaches this end through the event loop, a little after the worker has
        // finished.
        QTRY_COMPARE_WITH_TIMEOUT(held->state(), QAbstractSocket::UnconnectedState, 10000);
    }

    void refusedConnection()
    {
        // Lets the system choose a free port and gives it up again, so nobody listens there and
        // the connection is refused. With no server to play, the client can run on the test's own
        // thread.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        SmtpClient c(QStringLiteral("127.0.0.1"), port);
        const Outcome o = runClient(c, simpleMessage());
        QVERIFY(!o.connected);
        QVERIFY2(o.error.contains("cannot connect"), qPrintable(o.error));
    }
};

// Runs the tests with an event loop but without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestSmtpClient)
#include "tst_smtpclient.moc"
