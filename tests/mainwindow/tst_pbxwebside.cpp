// The program on the PBX test peer's web side, as the demo of scripts/run.sh shows it: the
// encrypted link with a certificate of the peer's own, accepted as a user does it (the first
// connection is refused; "Self signed certificate" ticked and Connect pressed pin it), a picture
// sent by one user to another through the peer's file server that arrives byte for byte, a
// recorded call of the history played from the web module, and the QR code of the account.
// The sender is the program's controller in this process; the receiver is a second one in a
// process of its own (the test binary with "--receiver"), since a program keeps one user per
// process. Screenshots of the received picture's conversation and of the recordings player.
#include "../common/boxcloser.h"
#include "../common/jsonlineprogram.h"
#include "../common/windowshots.h"
#include "appglobals.h"
#include "attachmentblocks.h"
#include "chatterlywindow.h"
#include "controllerfixture.h"
#include "dbconnection.h"
#include "filetransfermanager.h"
#include "mainwindow.h"
#include "nimbletalker.h"
#include "ntresources.h"
#include "pbxconnect.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "peerlogin.h"
#include "peersms.h"
#include "peersync.h"
#include "peerweb.h"
#include "playwidget.h"
#include "preferenceswidget.h"
#include "preferenceswidget_conncetioninfo.h"
#include "singlemessagingwidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSslSocket>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// the two users, each a subscriber of the peer's book: contact 3 is extension 2003, contact 6 is 2006
const QString kSender = QStringLiteral("201");
const QString kReceiver = QStringLiteral("202");
const QString kSenderContact = QStringLiteral("3");
const QString kReceiverContact = QStringLiteral("6");
const QString kPicture = QStringLiteral("harbour.png");

// An encrypted account at the peer's port, logged in as a user does it the first time: the
// peer's own certificate is refused, "Self signed certificate" ticked and Connect pressed. Empty
// when logged in, else what did not come.
QString logInAcceptingOwnCertificate(Nimbletalker &controller, const QTemporaryDir &dir, quint16 port,
                                     const QString &login)
{
    const QString file = dir.filePath(QStringLiteral("secure.korvel-config"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("no account file");
    f.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nencrypted=on\nlogin=%2\npassword=pw%2\n")
                .arg(port)
                .arg(login)
                .toUtf8());
    f.close();
    QSignalSpy refused(controller.link(), &PBXConnect::certificateRefused);
    QSignalSpy loggedIn(controller.reader(), &PBXReader::loggedIn);
    controller.readNewConfFromIniFileFunction(file);
    if (!QTest::qWaitFor([&] { return refused.count() > 0; }, 30000))
        return QStringLiteral("the peer's certificate was not refused");
    if (loggedIn.count() > 0)
        return QStringLiteral("logged in with a certificate nobody vouches for");
    PreferencesWidget *preferences = controller.preferencesWindow();
    // what the connection page tells the user, as the README's step begins
    const auto *panel = preferences->findChild<PreferencesWidget_conncetionInfo *>();
    const auto told = [panel] {
        return panel->text().contains(QLatin1String("Certificate refused"))
               && panel->text().contains(QLatin1String("Self signed certificate"));
    };
    if (!QTest::qWaitFor(told, 10000))
        return QStringLiteral("the connection page does not say why there is no connection");
    auto *selfSigned = preferences->findChild<QCheckBox *>(QStringLiteral("checkBox_selfSignedCertificate"));
    if (!selfSigned->isEnabled())
        return QStringLiteral("\"Self signed certificate\" cannot be ticked");
    QTest::mouseClick(selfSigned, Qt::LeftButton);
    QTest::mouseClick(preferences->findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return loggedIn.count() > 0; }, 45000))
        return QStringLiteral("no login after the certificate was accepted");
    // the file server's token comes after the login
    FileTransferManager *files = controller.fileTransfers();
    if (!QTest::qWaitFor([files] { return !files->fileServerToken().isEmpty(); }, 30000))
        return QStringLiteral("no token of the file server");
    return QString();
}

// the row of a file in the user's database: its state and where it lies
QJsonObject fileRow(const QString &name)
{
    QJsonObject row;
    QSqlDatabase db;
    if (!DBConnection::openDBConnection(db, DBConnection::noUserId))
        return row;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT state, directory FROM attachments WHERE name = ? ORDER BY id DESC"));
    q.addBindValue(name);
    if (!q.exec() || !q.next())
        return row;
    const QString path = q.value(1).toString();
    row.insert("state", q.value(0).toInt());
    row.insert("path", path);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        row.insert("sha1", QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()));
    return row;
}

// the window in both looks; the texts it cuts off, empty when none
QStringList shots(QWidget *window, const QString &name)
{
    QStringList clipped;
    for (bool dark : {false, true}) {
        WindowShots::applyLook(dark);
        WindowShots::save(window, name, dark);
        clipped += WindowShots::clippedTexts(window);
    }
    WindowShots::applyLook(false);
    return clipped;
}

bool available(const QJsonObject &row)
{
    const int state = row.value("state").toInt();
    return state == ATT_AVAILABLE || state == ATT_AVAILABLE_WITH_THUMBNAIL;
}

// ---- the receiver, in a process of its own

class Receiver : public QObject
{
public:
    Receiver()
        : m_commands([this](const QJsonObject &c) { return run(c); })
    {
        ControllerFixture::useRunFolders(m_dir);
        // the peer lives on the test's GUI thread (see the test's initTestCase)
        AppGlobals::setWatchdogDisabled(true);
        m_controller = std::make_unique<Nimbletalker>();
        m_controller->mainFunction();
    }

private:
    QJsonObject run(const QJsonObject &c)
    {
        const QString what = c.value(QLatin1String("do")).toString();
        QJsonObject reply{{"done", what}};
        if (what == QLatin1String("login")) {
            reply.insert("failure", logInAcceptingOwnCertificate(*m_controller, m_dir, quint16(c.value("port").toInt()),
                                                                 kReceiver));
        } else if (what == QLatin1String("file")) {
            reply.insert("row", fileRow(c.value("name").toString()));
        } else if (what == QLatin1String("shot")) {
            ChatterlyWindow *w = m_controller->messagingWindow();
            w->createNewMessagingTabFromContactList(kSenderContact);
            w->resize(900, 620);
            w->show();
            const bool shown = QTest::qWaitFor([w] {
                const SingleMessagingWidget *conversation = w->conversation(kSenderContact);
                return conversation && conversation->model()->rowCount() > 0;
            }, 10000);
            if (!shown)
                reply.insert("error", QStringLiteral("the conversation shows nothing"));
            reply.insert("clipped", QJsonArray::fromStringList(shots(w, QStringLiteral("pbxwebside-received-picture"))));
        } else if (what == QLatin1String("quit")) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        } else {
            reply.insert("error", QStringLiteral("cannot %1").arg(what));
        }
        return reply;
    }

    QTemporaryDir m_dir;
    BoxCloser m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    JsonLineCommands m_commands;
};

int runReceiver(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!ntResourcesAvailable())
        return 2;
    Receiver receiver;
    return app.exec();
}

} // namespace

class TestPbxWebSide : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerLogin *m_login = nullptr;
    PeerSync *m_sync = nullptr;
    PeerWeb *m_web = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    std::unique_ptr<JsonLineProgram> m_receiver;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        // The peer answers the links' watchdogs on this test's GUI thread, which the look switches
        // and screenshots hold for seconds on a loaded machine; a real exchange answers from its
        // own machine.
        AppGlobals::setWatchdogDisabled(true);
        QSslCertificate certificate;
        QSslKey key;
        QVERIFY(PbxPeer::generateCertificate(m_dir.filePath(QStringLiteral("tls")), QStringLiteral("127.0.0.1"),
                                             &certificate, &key));
        m_peer.setCertificate(certificate, key);
        m_login = new PeerLogin(&m_peer);
        for (const auto &[login, number] : {std::pair{kSender, QStringLiteral("2003")}, {kReceiver, QStringLiteral("2006")}}) {
            PeerLogin::User user;
            user.password = QStringLiteral("pw") + login;
            user.number = number;
            user.id = number;
            user.name = QStringLiteral("User %1").arg(login);
            m_login->setUser(login, user);
        }
        m_sync = new PeerSync(&m_peer);
        m_sync->setRecordedEvery(5);
        m_sync->generate(12, 2, 20, 0);
        m_sync->keepMessagesPerUser(m_login);
        auto *sms = new PeerSms(&m_peer, m_sync, m_login);
        sms->setRouting(true);
        m_web = new PeerWeb(&m_peer, m_login, m_sync);
        QVERIFY(m_peer.listen(PbxPeer::Transport::SecureWebSocket));

        m_boxes = std::make_unique<BoxCloser>();
        m_controller = std::make_unique<Nimbletalker>();
        m_controller->mainFunction();
        const QString failure = logInAcceptingOwnCertificate(*m_controller, m_dir, m_peer.port(), kSender);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        m_receiver = std::make_unique<JsonLineProgram>(QStringLiteral("receiver"));
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        QVERIFY(m_receiver->start({QStringLiteral("--receiver")}, env));
        const QJsonObject login = m_receiver->ask({{"do", "login"}, {"port", int(m_peer.port())}});
        QVERIFY2(login.value("failure").toString().isEmpty() && !login.contains("error"),
                 qPrintable(QJsonDocument(login).toJson()));
    }

    void cleanupTestCase()
    {
        m_receiver.reset();
        m_controller.reset();
        m_boxes.reset();
    }

    // A picture sent to a colleague goes up to the peer's file server once and arrives on the
    // colleague's program byte for byte; the sender's own copy comes down whole as well.
    void pictureReachesAnotherUser()
    {
        QImage image(720, 480, QImage::Format_RGB32);
        image.fill(QColor(30, 90, 150));
        for (int y = 0; y < image.height(); y += 3)
            image.setPixel((y * 7) % image.width(), y, qRgb(240, 200, 40));
        const QString source = m_dir.filePath(kPicture);
        QVERIFY(image.save(source));
        QFile sourceFile(source);
        QVERIFY(sourceFile.open(QIODevice::ReadOnly));
        const QString sha1 = QString::fromLatin1(QCryptographicHash::hash(sourceFile.readAll(), QCryptographicHash::Sha1).toHex());

        ChatterlyWindow *chat = m_controller->messagingWindow();
        chat->createNewMessagingTabFromContactList(kReceiverContact);
        SingleMessagingWidget *conversation = chat->conversation(kReceiverContact);
        QVERIFY(conversation);
        conversation->sendFile(source);

        QTRY_COMPARE_WITH_TIMEOUT(m_web->uploads(), 1, 30000);
        QJsonObject received;
        QVERIFY(QTest::qWaitFor([&] {
            received = m_receiver->ask({{"do", "file"}, {"name", kPicture}}).value("row").toObject();
            return available(received);
        }, 60000));
        QCOMPARE(received.value("sha1").toString(), sha1);
        QVERIFY(QFileInfo(received.value("path").toString()).fileName() == kPicture);
        QTRY_VERIFY_WITH_TIMEOUT(available(fileRow(kPicture)), 30000);
        QCOMPARE(fileRow(kPicture).value("sha1").toString(), sha1);
        QCOMPARE(m_web->uploads(), 1);
        const QJsonObject shot = m_receiver->ask({{"do", "shot"}});
        QVERIFY2(!shot.contains("error") && shot.value("clipped").toArray().isEmpty(),
                 qPrintable(QJsonDocument(shot).toJson()));
    }

    // A recorded call of the history: the player lists the web module's recordings of it and
    // downloads and plays the first (the peer's six-second tone), which can then be saved.
    void recordedCallPlays()
    {
        const int recorded = 10; // every fifth answered call; two recordings
        QVERIFY(m_sync->callRow(recorded).recorded);
        MainWindow *window = m_controller->standardWindow();
        PlayWidget *player = window->recordingsPlayer();
        window->onPlayRec(QString::number(recorded));
        QTRY_VERIFY_WITH_TIMEOUT(player->isVisible(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_web->recordingsServed(), 1, 30000);
        auto *save = player->findChild<QPushButton *>(QStringLiteral("pushButton_save"));
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), 30000);
        QCOMPARE(player->findChild<QTableWidget *>(QStringLiteral("tableWidget_recordings"))->rowCount(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(player->findChild<QLabel *>(QStringLiteral("label_timeDuration"))->text(),
                                  QStringLiteral("00:00:06"), 30000);
        const QStringList clipped = shots(player, QStringLiteral("pbxwebside-recording"));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        player->close();
    }

    // What the web side refuses, answered on the wire: requests without a valid token or session,
    // a file named with another hash or never stored, an upload larger than the limit (unread).
    void refusals_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("status");
        const QString token = m_controller->fileTransfers()->fileServerToken();
        const QString stored = m_web->storedNames().value(0);
        QTest::newRow("upload without a token") << QStringLiteral("POST /api/ntkr/upload_file.php?file_name=a&token=x "
                                                                  "HTTP/1.1\r\nContent-Length: 0") << 403;
        QTest::newRow("download with another hash")
            << QStringLiteral("GET /api/ntkr/download_file.php?file_name=%1&token=%2&hash=00 HTTP/1.1")
                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(stored)), token)
            << 404;
        QTest::newRow("download of a file never stored")
            << QStringLiteral("GET /api/ntkr/download_file.php?file_name=..%2Fetc&token=%1&hash=00 HTTP/1.1").arg(token)
            << 404;
        QTest::newRow("upload above the limit")
            << QStringLiteral("POST /api/ntkr/upload_file.php?file_name=a&token=%1 HTTP/1.1\r\nContent-Length: %2")
                   .arg(token)
                   .arg(qint64(PeerWeb::MaxFileMB + 1) * 1024 * 1024)
            << 413;
        QTest::newRow("recordings without a web token") << QStringLiteral("GET /gatrix/recordings_xml.php?uid=%1&id=10 "
                                                                          "HTTP/1.1").arg(token) << 403;
        QTest::newRow("recording without a session")
            << QStringLiteral("GET /gatrix/recording.php?call=10&lp=0&session_id=x HTTP/1.1") << 403;
        QTest::newRow("QR code without a web token") << QStringLiteral("GET /gatrix/download_qr_config.php?uid=x HTTP/1.1")
                                                     << 403;
    }

    void refusals()
    {
        QFETCH(QString, head);
        QFETCH(int, status);
        QSslSocket socket;
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_peer.port());
        // the peer answers in this thread: waited for with the event loop running
        QTRY_VERIFY_WITH_TIMEOUT(socket.isEncrypted(), 10000);
        socket.write(head.toLatin1() + "\r\nHost: 127.0.0.1\r\n\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(socket.canReadLine(), 10000);
        const QByteArray statusLine = socket.readLine();
        QCOMPARE(statusLine.split(' ').value(1).toInt(), status);
    }

    // The connection page shows the QR code the web module draws for the account.
    void qrCodeIsShown()
    {
        PreferencesWidget *preferences = m_controller->preferencesWindow();
        preferences->show();
        // the user chooses the connection page in the list of pages
        auto *pages = preferences->findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(QTest::qWaitForWindowExposed(preferences));
        const QModelIndex connectionPage = pages->model()->index(0, 0);
        QCOMPARE(connectionPage.data().toString(), QStringLiteral("Connection with PBX"));
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, pages->visualRect(connectionPage).center());
        auto *label = preferences->findChild<QLabel *>(QStringLiteral("label_qr"));
        QTRY_VERIFY_WITH_TIMEOUT(!label->pixmap(Qt::ReturnByValue).isNull(), 30000);
        QVERIFY(preferences->findChild<QFrame *>(QStringLiteral("frame_qr"))->isVisibleTo(preferences));
        QVERIFY(label->pixmap(Qt::ReturnByValue).width() >= 100);
        const QStringList clipped = shots(preferences, QStringLiteral("pbxwebside-qrcode"));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        preferences->hide();
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--receiver") == 0)
        return runReceiver(argc, argv);
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    TestPbxWebSide test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pbxwebside.moc"
