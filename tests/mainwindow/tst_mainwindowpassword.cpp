// The password change the PBX forces, end to end with the program's objects as the controller
// makes and wires them, against the PBX test peer: the login that demands a change opens the
// dialog in its required mode; Cancel postpones it to the reminder, which opens it again; the
// accepted password goes to the PBX, the link logs in again with it, and it becomes the account's
// password. No log line carries it.
#include "../common/boxcloser.h"
#include "../common/linkroundtrip.h"
#include "../common/timerpass.h"
#include "../common/tiedprocess.h"
#include "../database/testsupport.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "appglobals.h"
#include "changepassdialog.h"
#include "mainwindow.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "startup.h"
#include "userinfo.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class TestMainWindowPassword : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerLogin *m_login = nullptr;
    // The media framework, the link and the database log from threads of their own while the
    // window starts: the capture takes every line under its lock.
    std::unique_ptr<TestSupport::LogCapture> m_log;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        m_login = PeerFixture::servePeer(m_peer, QStringLiteral("201"), QStringLiteral("demo201")).login;
        QVERIFY(m_login);
        PeerLogin::User user = m_login->user(QStringLiteral("201"));
        user.forcePasswordChange = true;
        m_login->setUser(QStringLiteral("201"), user);
        m_log = std::make_unique<TestSupport::LogCapture>();
    }

    void cleanupTestCase() { m_log.reset(); }

    void forcedChangePostponedThenMade()
    {
        BoxCloser boxes;
        auto controller = std::make_unique<Nimbletalker>();
        controller->mainFunction();
        MainWindow *window = controller->standardWindow();
        QVERIFY(window);
        ChangePassDialog *dialog = window->passwordDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), window);
        const auto field = [dialog](const char *name) { return dialog->findChild<QLineEdit *>(name); };
        const auto press = [dialog](const char *name) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(name), Qt::LeftButton);
        };

        // the login demands a change: the dialog opens in its required mode
        controller->readNewConfFromIniFileFunction(ControllerFixture::accountFile(m_dir, m_peer.port()));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 15000);
        QCOMPARE(dialog->headText(), QString("Password change required"));
        QVERIFY(!dialog->isVoluntary());
        QCOMPARE(m_login->successfulLogins(), 1);

        // postponed: the reminder waits two hours, then opens the dialog again in the same mode
        press("pushButton_cancel");
        QVERIFY(!dialog->isVisible());
        QVERIFY(window->passwordReminder()->isActive());
        QCOMPARE(window->passwordReminder()->interval(), 7200000);
        QVERIFY(window->passwordReminder()->isSingleShot());
        window->passwordReminder()->start(10);
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(!dialog->isVoluntary());

        // the new password goes to the PBX; the link logs in again with it
        const QString newPassword = QStringLiteral("Fresh#Pass42");
        QSignalSpy loggedIn(controller->reader(), &PBXReader::loggedIn);
        field("lineEdit_newPass1")->setText(newPassword);
        field("lineEdit_newPass2")->setText(newPassword);
        press("pushButton_changePass");
        QVERIFY(!dialog->isVisible());
        QVERIFY(!window->passwordReminder()->isActive());
        QVERIFY(m_peer.waitForRequest("Log", "ChangePass_REQ", TiedProcess::kEventLimitMs));
        QTRY_COMPARE_WITH_TIMEOUT(m_login->successfulLogins(), 2, 10000);
        QCOMPARE(m_login->user(QStringLiteral("201")).password, newPassword);
        QTRY_COMPARE(UserInfo::password(), newPassword);
        QCOMPARE(UserInfo::pendingNewPassword(), QString());
        QCOMPARE(m_login->lastFailure(), QString());
        for (const QString &box : qAsConst(boxes.texts))
            QVERIFY2(!box.contains(QStringLiteral("unable to change password")), qPrintable(box));
        // the second login demands nothing more
        QTRY_VERIFY(loggedIn.count() >= 1);
        // the peer's answer to a later probe has reached the GUI thread behind all the login
        // brought, and what that posted has run: a demand among it would have opened the dialog
        QVERIFY(peerRoundTrip(controller->link(), controller->reader(), m_peer, window));
        QVERIFY(passPostedEvents());
        QVERIFY(!dialog->isVisible());

        // a later login (the link lost and regained) goes in with the new password
        m_peer.dropClients();
        QTRY_COMPARE_WITH_TIMEOUT(m_login->successfulLogins(), 3, 20000);
        QCOMPARE(m_login->lastFailure(), QString());

        controller.reset();
        const QStringList lines = m_log->lines();
        for (const QString &line : lines)
            QVERIFY2(!line.contains(newPassword) && !line.contains(QStringLiteral("demo201")), qPrintable(line));
    }
};

QTEST_MAIN(TestMainWindowPassword)
#include "tst_mainwindowpassword.moc"
