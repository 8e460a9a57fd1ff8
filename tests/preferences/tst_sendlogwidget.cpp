// The "Send Logs" dialog of the preferences window, end to end: the message field and its
// counter, the confirmation, the mailbox password stored with secret-tool in a private Secret
// Service, and the mail at aiosmtpd (STARTTLS, AUTH) with the logs attached in order; what the
// user is told when a step fails, and the dialog when sending is not configured.

#include "tiedprocess.h"
#include "../database/testsupport.h"
#include "../common/poolpass.h"
#include "appglobals.h"
#include "modalscript.h"
#include "pbxinfo.h"
#include "pbxpeer.h"
#include "preferencestestsupport.h"
#include "preferenceswidget.h"
#include "privatesecretservice.h"
#include "scriptedsmtp.h"
#include "sendlogwidget.h"
#include "smtppeer.h"
#include "startup.h"
#include "userinfo.h"
#include "windowshots.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslKey>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace PrefsTest;
using TestSupport::LogCapture;

namespace {
// The same address serves as the login name, as the sender and, through
// SendLogWidget::passwordKey(), as the key the password is stored under.
const QString kMailbox = QStringLiteral("reports@example.test");
// The tests search log lines and message boxes for this exact text, so it must stay a string that
// no ordinary message could contain by chance.
const QString kMailboxPassword = QStringLiteral("Xq9tI2nU0wP6bR1a");
const QString kSupport = QStringLiteral("support@example.test");

// Returns the bytes it was given, so that a test can keep them as the expected content of the
// attachment. An existing log of that name is overwritten, not appended to.
QByteArray writeLog(const QString &name, const QByteArray &bytes)
{
    // The folder is the one initTestCase() sets up with useFolders() and createDataFolder(), so
    // this must not be called before them.
    QFile file(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return bytes;
}

// stores the mailbox password the way the README tells an administrator to
bool storeWithSecretTool(const QString &mailbox, const QString &password)
{
    TiedProcess tool;
    // The attributes are what a later lookup matches on, so "user" and "server" must be spelled
    // the same here and in clearWithSecretTool(). The password is not among the arguments, as
    // secret-tool reads it from its standard input.
    tool.start(QStringLiteral("secret-tool"),
               {"store", "--label=Nimbletalker mail", "user", SendLogWidget::passwordKey(mailbox), "server",
                QCoreApplication::applicationName(), "type", "plaintext"});
    if (!tool.waitForStarted(TiedProcess::kEventLimitMs))
        return false;
    tool.write(password.toUtf8());
    // secret-tool takes the password up to the end of its input. Without closing the channel it
    // would go on waiting and waitForFinished() would run into its limit. No newline is written,
    // since it would become part of the password.
    tool.closeWriteChannel();
    return tool.waitForFinished(TiedProcess::kEventLimitMs) && tool.exitCode() == 0;
}

// True means only that the tool ended in time. The exit code is not looked at, so a true result
// does not prove that an entry was there to remove.
bool clearWithSecretTool(const QString &mailbox)
{
    TiedProcess tool;
    // A Secret Service search matches the entries that carry all the given attributes, so leaving
    // out "type" still finds what storeWithSecretTool() stored.
    tool.start(QStringLiteral("secret-tool"), {"clear", "user", SendLogWidget::passwordKey(mailbox), "server",
                                               QCoreApplication::applicationName()});
    return tool.waitForFinished(TiedProcess::kEventLimitMs);
}
} // namespace

// One mail server, one secret service and one stored password serve the whole run, while init()
// rewrites the SendLogs settings before each test and each data row. A test may therefore change
// those settings freely, but one that changes the stored password has to put it back itself, and
// mails are counted as a difference from the number at the start of the test.
class TestSendLogWidget : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last: the certificate and key files that the members below
    // refer to stay on disk until those members are gone.
    QTemporaryDir m_root;
    PrivateSecretService m_secrets;
    // The certificate is both what the mail server presents and what the client is told to trust,
    // so the TLS check passes without touching the system's certificates.
    QString m_caFile;
    QString m_keyFile;
    std::unique_ptr<SmtpPeer> m_server;

    // Writes every key of the group and not just the port, so that one call also undoes whatever a
    // test removed or changed. The dialog reads the settings when it is opened, so call this
    // before openDialog().
    void configure(quint16 port)
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("SendLogs"));
        settings.setValue(QStringLiteral("SmtpServer"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("SmtpPort"), port);
        settings.setValue(QStringLiteral("Mailbox"), kMailbox);
        settings.setValue(QStringLiteral("Sender"), kMailbox);
        settings.setValue(QStringLiteral("SupportAddress"), kSupport);
        settings.setValue(QStringLiteral("CaCertificates"), m_caFile);
    }

    // the dialog as the user reaches it: the preferences window's "Send Logs" button
    SendLogWidget *openDialog(PreferencesWidget &window)
    {
        // The click goes through the real button, so its wiring is tested too. A null result means
        // that the dialog did not show, which callers must check before they use the pointer. The
        // window has to outlive the dialog's use.
        child<QPushButton>(&window, "pushButton_sendLogs")->click();
        SendLogWidget *dialog = window.sendLogDialog();
        return dialog->isVisible() ? dialog : nullptr;
    }

    // types the message, confirms and answers what the program shows; the dialog closes at once
    QStringList send(SendLogWidget *dialog, const QString &message, ModalScript &script)
    {
        // The script must hold its answers before this is called, because the click below returns
        // only after the confirmation has been answered. The spy is set up before the click so
        // that it is already listening when the sending starts.
        QSignalSpy finished(dialog, &SendLogWidget::sendFinished);
        child<QPlainTextEdit>(dialog, "plainTextEdit_userMsg")->setPlainText(message);
        child<QPushButton>(dialog, "pushButton_sendMsg")->click();
        // The two early returns give a list that no caller expects, so the caller's QCOMPARE fails
        // and prints the reason in place of the titles.
        if (dialog->isVisible())
            return {"dialog still open"};
        // wait() runs the event loop, which lets the outcome of the sending in the thread pool
        // reach the dialog in this thread. The time limit keeps a lost signal from hanging the
        // run.
        if (!finished.wait(30000))
            return {"no outcome"};
        return script.titles();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Comes before anything that asks for a standard path or a setting, so that the test works
        // in its own temporary folder.
        useFolders(m_root.path());
        StartUp::createDataFolder();
        StartUp::applyFont(*qApp);
        // Has to run before storeWithSecretTool() below, which otherwise would have no private
        // service to talk to.
        QVERIFY2(m_secrets.start(), "no private Secret Service");
        QSslCertificate ca;
        QSslKey key;
        QVERIFY(PbxPeer::generateCertificate(m_root.path() + "/tls", QStringLiteral("127.0.0.1"), &ca, &key));
        m_caFile = m_root.path() + "/tls/cert.pem";
        m_keyFile = m_root.path() + "/tls/key.pem";
        SmtpPeer::Options options;
        options.certificateFile = m_caFile;
        options.keyFile = m_keyFile;
        // The peer accepts the same login that is put in the secret store below. If the two drift
        // apart, each test that expects a mail fails at the login.
        options.user = kMailbox;
        options.password = kMailboxPassword;
        m_server = std::make_unique<SmtpPeer>();
        QVERIFY(m_server->start(options));
        QVERIFY(storeWithSecretTool(kMailbox, kMailboxPassword));

        // These values come back in the expected mail of sendsLogsAfterConfirmation(): the version
        // in the sender's name, the number and the exchange's data in the subject and the text.
        QCoreApplication::setApplicationVersion(QStringLiteral("3.02.0007"));
        UserInfo::setCatalogNumber(QStringLiteral("201"));
        PBXInfo::setPbxType(QStringLiteral("VUQ"));
        PBXInfo::setSerialNumber(QStringLiteral("0012345"));
        PBXInfo::setFirmwareVersion(QStringLiteral("1.16.3"));
    }

    // Qt Test calls this before each data row as well, so a row that points the dialog at another
    // port or removes a key does not affect the next one.
    void init() { configure(m_server->port()); }

    void cleanupTestCase()
    {
        m_server.reset();
        m_secrets.stop();
    }

    // The field keeps 500 characters at most, never half of one; each opening starts empty.
    void messageFieldAndCounter()
    {
        PreferencesWidget window;
        SendLogWidget *dialog = openDialog(window);
        QVERIFY(dialog);
        auto *field = child<QPlainTextEdit>(dialog, "plainTextEdit_userMsg");
        auto *counter = child<QLabel>(dialog, "label_charCounter");
        QCOMPARE(counter->text(), QString("0/500"));
        field->setFocus();
        // Pasting is tested apart from setPlainText() below, as it is the way a user gets a long
        // text in: of 600 characters the first 500 stay.
        QApplication::clipboard()->setText(QString(600, QLatin1Char('a')));
        field->paste();
        QCOMPARE(field->toPlainText(), QString(500, QLatin1Char('a')));
        // Cutting the text must leave the cursor at its end. A plain replacement of the text would
        // put it back to 0 while the user is typing.
        QCOMPARE(field->textCursor().position(), 500);
        QCOMPARE(counter->text(), QString("500/500"));

        // Each emoji takes two UTF-16 units, so the text is 499 + 4 = 503 units long. A cut at
        // exactly 500 would keep the first half of an emoji, so the whole emoji has to go and 499
        // remain.
        field->setPlainText(QString(499, QLatin1Char('b')) + QString::fromUtf8("😀😀"));
        QCOMPARE(field->toPlainText(), QString(499, QLatin1Char('b')));
        QCOMPARE(counter->text(), QString("499/500"));

        dialog->close();
        QVERIFY(openDialog(window));
        // The pointers from the first opening are used again on purpose: the window keeps one
        // dialog object, so the old text would still be there if opening did not clear it.
        QCOMPARE(field->toPlainText(), QString());
        QCOMPARE(counter->text(), QString("0/500"));
    }

    // The confirmation is the consent: the mail goes over STARTTLS with the login from the
    // secret store, and carries the message and the logs that exist, crash notes last.
    void sendsLogsAfterConfirmation()
    {
        const QByteArray xml = writeLog("chatterlyLogXML.log", "<VEXIL>traffic</VEXIL>\n");
        // Large enough that the mail cannot pass in a single small write, which lets the hash
        // check below show a lost or repeated piece.
        const QByteArray log = writeLog("chatterlyLog.log", QByteArray(300000, 'L'));
        const QByteArray crash = writeLog("chatterlyCrash.log", "crash notes\n");
        // The numbered logs are removed so that exactly three files exist, whatever an earlier run
        // left. The attachment list below relies on that.
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/chatterlyLog1.log");
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/chatterlyLogXML1.log");
        const int before = m_server->mailCount();

        PreferencesWidget window;
        SendLogWidget *dialog = openDialog(window);
        QVERIFY(dialog);
        ModalScript script;
        // The answers are used up in order: Yes for the confirmation, then Ok for the box that
        // tells the outcome.
        script.then(ModalScript::press(QMessageBox::Yes, &script)).then(ModalScript::press(QMessageBox::Ok, &script));
        // A line with a single dot ends the data in SMTP, and a leading dot is doubled on the way
        // and stripped by the server. Both must arrive unchanged, as must the Polish letters,
        // which plain ASCII could not carry.
        const QString message = QString::fromUtf8("Calls drop at noon.\n.\n.hidden line\nZażółć gęślą jaźń");
        QCOMPARE(send(dialog, message, script), (QStringList{"Sending...", "Logs sent"}));
        QCOMPARE(script.texts().at(0),
                 QString("Are you sure you want to send application logs to Korvel technical support?"));
        QCOMPARE(child<QPushButton>(&window, "pushButton_sendLogs")->text(), QString("Send Logs"));

        QTRY_COMPARE(m_server->mailCount(), before + 1);
        const QJsonObject mail = m_server->mail(before + 1);
        QCOMPARE(mail["tls"].toString(), QString("tls"));
        QCOMPARE(mail["login"].toString(), kMailbox);
        // The application name and the version are joined without a space, so "Nimbletalker" and
        // "3.02.0007" give this one word.
        QCOMPARE(mail["from_name"].toString(), QString("Nimbletalker3.02.0007"));
        QCOMPARE(mail["from_address"].toString(), kMailbox);
        QCOMPARE(mail["to"].toArray().at(0).toString(), kSupport);
        // Built from the catalog number, a slash, the exchange type and the serial number: 201,
        // VUQ and 0012345 give 201/VUQ0012345. The leading zeros show that the serial number is
        // handled as text.
        QCOMPARE(mail["subject"].toString(), QString::fromUtf8("NTKR Logi od użytkownika 201/VUQ0012345"));
        QCOMPARE(mail["text"].toString(), QStringLiteral("PBX: \n  Type: VUQ\n  Serial: 0012345\n  Firmware: 1.16.3\n\n"
                                                         "User message:\n") +
                                              message);
        const QJsonArray parts = mail["attachments"].toArray();
        const QList<QPair<QString, QByteArray>> expected{
            {"chatterlyLogXML.log", xml}, {"chatterlyLog.log", log}, {"chatterlyCrash.log", crash}};
        // Compared before the loop, so that a missing or additional attachment is reported as such
        // and the indexes below stay in range.
        QCOMPARE(parts.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(parts.at(i).toObject()["filename"].toString(), expected.at(i).first);
            // The server reports a SHA-256 of each attachment as hex digits, so the content is
            // compared in full without carrying 300000 bytes through JSON.
            QCOMPARE(parts.at(i).toObject()["sha256"].toString().toLatin1(),
                     QCryptographicHash::hash(expected.at(i).second, QCryptographicHash::Sha256).toHex());
        }
    }

    void answeringNoSendsNothing()
    {
        const int before = m_server->mailCount();
        PreferencesWidget window;
        SendLogWidget *dialog = openDialog(window);
        QVERIFY(dialog);
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::No, &script));
        // Clicked directly and not through send(), which would wait its full 30 seconds for an
        // outcome that must not come.
        child<QPushButton>(dialog, "pushButton_sendMsg")->click();
        QVERIFY(!dialog->isVisible());
        // a sending the answer started would have ended in the pool and handed its end over
        QVERIFY(passPoolRuns());
        QCOMPARE(script.titles(), QStringList{"Sending..."});
        QCOMPARE(m_server->mailCount(), before);
    }

    // Each failing step is told in plain words; the log keeps the client's error.
    void failedStepIsTold_data()
    {
        // An empty password stands for none stored. "told" is looked for in the second message
        // box, "logged" in the log or in that box.
        QTest::addColumn<QString>("storedPassword");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("logged");
        QTest::newRow("wrong password") << "wrong-password-1" << "up" << "did not accept the login"
                                        << "AuthenticationFailedError";
        QTest::newRow("no password stored") << QString() << "up" << "is not in the secret store"
                                            << "not in the secret store";
        QTest::newRow("server down") << kMailboxPassword << "down" << "could not talk to the mail server"
                                     << "Failed to connect to host!";
        // the certificate is named, not the network
        QTest::newRow("untrusted certificate") << kMailboxPassword << "untrusted"
                                               << "the certificate &quot;127.0.0.1&quot;"
                                               << "Failed to connect to host!";
    }
    void failedStepIsTold()
    {
        QFETCH(QString, storedPassword);
        QFETCH(QString, server);
        QFETCH(QString, told);
        QFETCH(QString, logged);
        // The rows share one secret store, so each row first brings it to the state it needs
        // instead of trusting the one before.
        if (storedPassword.isEmpty())
            QVERIFY(clearWithSecretTool(kMailbox));
        else
            QVERIFY(storeWithSecretTool(kMailbox, storedPassword));
        if (server == "down") {
            // Listening for a moment yields a port that is free. The probe closes at the end of
            // this block, so by the time the mail is sent nothing listens there and the connection
            // is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            configure(probe.serverPort());
        } else if (server == "untrusted") {
            // The mail server stays up and only the client's trust in its self-made certificate is
            // taken away, so the failure lies in the TLS check and not in reaching the host.
            QSettings().remove(QStringLiteral("SendLogs/CaCertificates"));
        }
        const int before = m_server->mailCount();
        LogCapture log;
        PreferencesWidget window;
        SendLogWidget *dialog = openDialog(window);
        QVERIFY(dialog);
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Yes, &script)).then(ModalScript::press(QMessageBox::Ok, &script));
        QCOMPARE(send(dialog, QString(), script), (QStringList{"Sending...", "Sending logs failed"}));
        QVERIFY2(script.texts().at(1).contains(told), qPrintable(script.texts().at(1)));
        // The advice about the network must appear in the "server down" row and in no other, since
        // elsewhere it would send the user looking in the wrong place.
        QCOMPARE(script.texts().at(1).contains("Check the network connection"), server == "down");
        // Each string contains the empty string, so with no password stored the check would fail
        // for any text. A control character that the box does not show takes its place.
        QVERIFY(!script.texts().at(1).contains(storedPassword.isEmpty() ? QStringLiteral("\x01") : storedPassword));
        // Either place will do: with no password stored, the box's "is not in the secret store"
        // already contains the words looked for.
        QVERIFY(log.contains(logged) || script.texts().at(1).contains(logged));
        for (const QString &line : log.lines())
            QVERIFY(storedPassword.isEmpty() || !line.contains(storedPassword));
        QCOMPARE(m_server->mailCount(), before);
        // init() restores the settings but not the secret, and the tests that follow log in with
        // the right password.
        QVERIFY(storeWithSecretTool(kMailbox, kMailboxPassword));
    }

    // A mail server that refuses, drops or answers in one-byte pieces at each step of the
    // dialogue: the user is told which step failed, never that the logs were sent, and the
    // client goes no step further than the refusal. The password goes only over TLS and shows
    // neither in the log nor in what the user is told.
    void mailServerAtEachStep_data()
    {
        // "answer STEP text" (lines joined by CRLF), "drop STEP", "pieces"
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("told"); // empty: "Logs sent"
        QTest::addColumn<QString>("steps"); // what the server saw, in order
        const QString talk = QStringLiteral("could not talk to the mail server");
        const QString login = QStringLiteral("did not accept the login");
        const QString mail = QStringLiteral("did not take the mail");
        // After STARTTLS the client has to greet again, because what the server said before
        // encryption no longer counts. "+tls" marks a step that the server received over the
        // encrypted connection.
        const QString hello = QStringLiteral("greeting,EHLO,STARTTLS,EHLO +tls");
        const QString all = hello + QStringLiteral(",AUTH +tls,MAIL +tls,RCPT +tls,DATA +tls,body +tls,QUIT +tls");
        QTest::newRow("all well") << QStringList() << QString() << all;
        // An answer may be split anywhere on its way, so the client has to collect a whole line
        // before it reads the code. The outcome must equal that of the row above.
        QTest::newRow("all well, answers in one-byte pieces") << QStringList{"pieces"} << QString() << all;
        QTest::newRow("greeting refused") << QStringList{"answer greeting 554 no service here"} << talk << "greeting";
        QTest::newRow("greeting dropped") << QStringList{"drop greeting"} << talk << "greeting";
        QTest::newRow("greeting that is no SMTP") << QStringList{"answer greeting HTTP/1.1 400 Bad Request"} << talk
                                                  << "greeting";
        QTest::newRow("EHLO refused") << QStringList{"answer EHLO 502 not implemented"} << talk << "greeting,EHLO";
        QTest::newRow("STARTTLS refused") << QStringList{"answer STARTTLS 454 TLS not available"} << talk
                                          << "greeting,EHLO,STARTTLS";
        QTest::newRow("STARTTLS dropped") << QStringList{"drop STARTTLS"} << talk << "greeting,EHLO,STARTTLS";
        // answers slipped in before TLS would stand for the server's own after it
        QTest::newRow("answers slipped in before TLS")
            << QStringList{"answer STARTTLS 220 go ahead\r\n250-scripted\r\n250 AUTH PLAIN\r\n235 welcome\r\n"
                           "250 sender ok\r\n250 recipient ok\r\n354 go on",
                           "answer RCPT 550 no such user"}
            << talk << "greeting,EHLO,STARTTLS";
        QTest::newRow("login refused") << QStringList{"answer AUTH 535 5.7.8 bad credentials"} << login
                                       << hello + ",AUTH +tls";
        QTest::newRow("login refused, in pieces") << QStringList{"pieces", "answer AUTH 535 5.7.8 bad credentials"}
                                                  << login << hello + ",AUTH +tls";
        // no login was refused: the words must not send the user after the password
        QTest::newRow("dropped at login") << QStringList{"drop AUTH"} << talk << hello + ",AUTH +tls";
        // The server offers a login but no encryption. The client has to stop after EHLO, because
        // going on to AUTH would send the password in the clear.
        QTest::newRow("no STARTTLS offered") << QStringList{"answer EHLO 250-scripted\r\n250 AUTH PLAIN LOGIN"}
                                             << talk << "greeting,EHLO";
        QTest::newRow("MAIL refused") << QStringList{"answer MAIL 550 sender rejected"} << mail
                                      << hello + ",AUTH +tls,MAIL +tls";
        QTest::newRow("MAIL put off") << QStringList{"answer MAIL 421 try later"} << mail
                                      << hello + ",AUTH +tls,MAIL +tls";
        // A drop after the login counts as the mail not being taken, whereas the same drop at AUTH
        // or earlier counts as trouble talking to the server.
        QTest::newRow("MAIL dropped") << QStringList{"drop MAIL"} << mail << hello + ",AUTH +tls,MAIL +tls";
        QTest::newRow("RCPT refused") << QStringList{"answer RCPT 550 no such user"} << mail
                                      << hello + ",AUTH +tls,MAIL +tls,RCPT +tls";
        QTest::newRow("DATA refused") << QStringList{"answer DATA 554 no thanks"} << mail
                                      << hello + ",AUTH +tls,MAIL +tls,RCPT +tls,DATA +tls";
        QTest::newRow("DATA dropped") << QStringList{"drop DATA"} << mail
                                      << hello + ",AUTH +tls,MAIL +tls,RCPT +tls,DATA +tls";
        // section(',', 0, -2) cuts off the last entry, so the expected steps are those of a full
        // run without QUIT and end at "body +tls".
        QTest::newRow("mail refused after its body") << QStringList{"answer body 552 message too large"} << mail
                                                     << all.section(',', 0, -2);
        QTest::newRow("dropped after the body") << QStringList{"drop body"} << mail << all.section(',', 0, -2);
    }
    void mailServerAtEachStep()
    {
        QFETCH(QStringList, script);
        QFETCH(QString, told);
        QFETCH(QString, steps);
        writeLog("chatterlyLog.log", QByteArray(200000, 'L'));
        ScriptedSmtp server(m_caFile, m_keyFile);
        QVERIFY(server.start());
        for (const QString &line : qAsConst(script)) {
            // For example "answer AUTH 535 5.7.8 bad credentials" splits into the kind, the step
            // AUTH and the remaining words, which are joined again as the server's reply. Only
            // spaces separate, so the CRLFs inside a reply survive.
            const QStringList words = line.split(' ');
            if (words.at(0) == "pieces")
                server.setPieces(true);
            else if (words.at(0) == "drop")
                server.dropAt(words.at(1).toLatin1());
            else
                server.answer(words.at(1).toLatin1(), words.mid(2).join(' ').toLatin1());
        }
        // Replaces the port that init() set, so that the dialog talks to the scripted server. The
        // certificate is the same trusted one.
        configure(server.serverPort());
        LogCapture log;
        PreferencesWidget window;
        SendLogWidget *dialog = openDialog(window);
        QVERIFY(dialog);
        ModalScript modal;
        modal.then(ModalScript::press(QMessageBox::Yes, &modal)).then(ModalScript::press(QMessageBox::Ok, &modal));
        const QStringList titles = send(dialog, QString(), modal);
        QCOMPARE(titles, (QStringList{"Sending...", told.isEmpty() ? "Logs sent" : "Sending logs failed"}));
        // In the rows that succeed "told" is empty and this always holds. For them the loop below
        // does the work, as none of the three phrases may appear.
        QVERIFY2(modal.texts().at(1).contains(told), qPrintable(modal.texts().at(1)));
        // and only that step's words
        for (const QString &words : {"could not talk to the mail server", "did not accept the login",
                                     "did not take the mail"})
            QVERIFY2(words == told || !modal.texts().at(1).contains(words), qPrintable(modal.texts().at(1)));
        // Polled because the server may note its last step a moment after the client has reported
        // the outcome.
        QTRY_COMPARE(server.steps().join(','), steps);
        for (const QString &text : modal.texts())
            QVERIFY(!text.contains(kMailboxPassword));
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(kMailboxPassword), qPrintable(line));
    }

    // Closing the window while the mail waits on a server that accepts and never answers ends
    // the send at once; until then the window shows that the logs are being sent.
    void closingEndsAMailInProgress()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // The socket stays a child of the listening server, which deletes it, so the test only
        // looks at it.
        QTcpSocket *held = nullptr;
        connect(&silent, &QTcpServer::newConnection, this, [&] { held = silent.nextPendingConnection(); });
        configure(silent.serverPort());

        // Held by a pointer so that the test can destroy the window in the middle of the sending.
        auto window = std::make_unique<PreferencesWidget>();
        auto *sendLogs = child<QPushButton>(window.get(), "pushButton_sendLogs");
        QCOMPARE(sendLogs->text(), QString("Send Logs"));
        SendLogWidget *dialog = openDialog(*window);
        QVERIFY(dialog);
        ModalScript script;
        // Only the confirmation gets an answer. A box about the outcome must not follow, which the
        // titles at the end confirm.
        script.then(ModalScript::press(QMessageBox::Yes, &script));
        child<QPushButton>(dialog, "pushButton_sendMsg")->click();
        // Once the connection is there, the client is waiting for a greeting that never comes,
        // which is the state the closing has to break.
        QTRY_VERIFY_WITH_TIMEOUT(held != nullptr, 30000);
        QCOMPARE(sendLogs->text(), QString("Sending logs..."));
        QVERIFY(sendLogs->isEnabled());
        window->show();
        QVERIFY(NtTry::exposed(window.get()));
        QVERIFY2(WindowShots::clippedTexts(window.get()).isEmpty(),
                 qPrintable(WindowShots::clippedTexts(window.get()).join(", ")));
        WindowShots::save(window.get(), QStringLiteral("preferences-sendinglogs"), false);

        // Started only now, so that the captured lines come from the closing.
        LogCapture log;
        window.reset();
        // The short limit is the point: a sending that waited for its own network time-out would
        // still occupy the pool.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(2000));
        QTRY_COMPARE_WITH_TIMEOUT(held->state(), QAbstractSocket::UnconnectedState, 10000);
        QVERIFY(log.contains("sending logs on request cancelled"));
        QCOMPARE(script.titles(), QStringList{"Sending..."});
    }

    void notConfiguredSendsNothing()
    {
        // One missing key is enough for the dialog to count as not configured; the server and the
        // mailbox are still set.
        QSettings().remove(QStringLiteral("SendLogs/SupportAddress"));
        PreferencesWidget window;
        SendLogWidget *dialog = openDialog(window);
        QVERIFY(dialog);
        QVERIFY(child<QLabel>(dialog, "label_notConfigured")->isVisible());
        QVERIFY(!child<QPushButton>(dialog, "pushButton_sendMsg")->isEnabled());
        QVERIFY(WindowShots::clippedTexts(dialog).isEmpty());
        dialog->close();
        configure(m_server->port());
        // The same window and dialog are used again, which shows that the settings are read at
        // each opening and not just when the window is made.
        QVERIFY(openDialog(window));
        QVERIFY(!child<QLabel>(dialog, "label_notConfigured")->isVisible());
        QVERIFY(child<QPushButton>(dialog, "pushButton_sendMsg")->isEnabled());
    }

    void screenshots()
    {
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            PreferencesWidget window;
            SendLogWidget *dialog = openDialog(window);
            QVERIFY(dialog);
            child<QPlainTextEdit>(dialog, "plainTextEdit_userMsg")
                ->setPlainText(QStringLiteral("Calls to the reception drop after a few seconds since this morning."));
            // Lets the layout take in the new text before the widget is measured and drawn.
            QApplication::processEvents();
            QVERIFY2(WindowShots::clippedTexts(dialog).isEmpty(),
                     qPrintable(WindowShots::clippedTexts(dialog).join(", ")));
            WindowShots::save(dialog, QStringLiteral("sendlogwidget"), dark);
            // The second picture needs the dialog without its configuration, so it is closed and
            // opened again after the keys are gone.
            QSettings().remove(QStringLiteral("SendLogs/Mailbox"));
            QSettings().remove(QStringLiteral("SendLogs/SupportAddress"));
            dialog->close();
            QVERIFY(openDialog(window));
            QApplication::processEvents();
            QVERIFY2(WindowShots::clippedTexts(dialog).isEmpty(),
                     qPrintable(WindowShots::clippedTexts(dialog).join(", ")));
            WindowShots::save(dialog, QStringLiteral("sendlogwidget-notconfigured"), dark);
            // init() runs once for the whole function, so the dark pass would otherwise start
            // without the removed keys.
            configure(m_server->port());
        }
        // The look applies to the whole application and not to one window, so it is set back to
        // light for whatever runs afterwards.
        WindowShots::applyLook(false);
    }
};

// Creates the application object and runs the private slots. The class with Q_OBJECT is defined in
// a .cpp file, so its moc code has to be included below it.
QTEST_MAIN(TestSendLogWidget)
#include "tst_sendlogwidget.moc"
