// The main window on a real X server with a window manager: where it lands on a first start,
// that bringing it up activates it (also from the task bar), and that a later plain start of the
// program brings the running program's window forward and ends without a box.
#include "../common/boxcloser.h"
#include "../pbx/peerfixture.h"
#include "mainwindowfixture.h"
#include "nimbletalker.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "singleinstance.h"

#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace MainWindowFixture;

class TestMainWindowX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // another program's window, which has the focus
    static std::unique_ptr<QWidget> otherWindow()
    {
        auto other = std::make_unique<QWidget>();
        other->setWindowTitle(QStringLiteral("other"));
        other->setGeometry(100, 100, 300, 200);
        other->show();
        other->activateWindow();
        return other;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useRunFolders(m_dir);
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // On a first start the window opens at the bottom-right corner of the screen's usable area,
    // and the window manager leaves it there.
    void firstStartPlacement()
    {
        User user;
        MainWindow w(nullptr, nullptr);
        const QRect expected = MainWindow::builtInDefault(QGuiApplication::primaryScreen()->availableGeometry());
        QCOMPARE(w.geometry(), expected);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(200);
        QCOMPARE(w.frameGeometry(), expected);
        QCOMPARE(w.geometry(), expected);
        QVERIFY(!w.findChild<QWidget *>(QStringLiteral("pushButtonResetPos"))->isVisible());
    }

    // Bringing the window up makes it the active window, also when another window had the focus
    // and when it was minimised.
    void showingActivates()
    {
        User user;
        MainWindow w(nullptr, nullptr);
        w.resetOldConnection(user.id);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto other = otherWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        QVERIFY(w.myShowFunction(false));
        QTRY_COMPARE(QApplication::activeWindow(), &w);

        // without a tray the close button minimises, and the window can be brought back
        QVERIFY(!w.isTrayShown());
        w.findChild<QPushButton *>(QStringLiteral("pushButtonHide"))->click();
        QTRY_VERIFY(w.isMinimized());
        QVERIFY(w.isVisible());
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        w.onShowWindow();
        QTRY_VERIFY(!w.isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), &w);
    }

    // The program's controller in this process, logged in to the PBX test peer, with the guard of
    // a running program: the program started a second time without arguments brings this
    // window forward and ends silently. (Last: the controller's end closes the database to the
    // rest of the process.)
    void secondStartBringsTheWindowForward()
    {
        PbxPeer peer;
        QVERIFY(PeerFixture::servePeer(peer, QStringLiteral("201"), QStringLiteral("demo201")).login);
        const QString instance = QStringLiteral("x11second");
        QCoreApplication::setApplicationName(QStringLiteral("Nimbletalker_") + instance);
        const QString config = m_dir.filePath(QStringLiteral("peer.korvel-config"));
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nlogin=201\npassword=demo201\n")
                    .arg(peer.port())
                    .toUtf8());
        f.close();

        // the program's own boxes on the way (no secret store here) are answered
        BoxCloser boxes;

        SingleInstance guard;
        auto controller = std::make_unique<Nimbletalker>();
        connect(&guard, &SingleInstance::showWindowRequested, controller.get(), &Nimbletalker::bringWindowForward,
                Qt::DirectConnection);
        guard.listen(QCoreApplication::applicationName());
        QVERIFY(guard.isListening());
        controller->mainFunction();
        QSignalSpy loggedIn(controller->reader(), &PBXReader::loggedIn);
        controller->readNewConfFromIniFileFunction(config);
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, 15000);
        MainWindow *window = controller->standardWindow();
        QTRY_VERIFY(window->isVisible());
        QTRY_VERIFY(!controller->preferencesWindow()->isVisible());

        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        auto other = otherWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));

        QProcess later;
        later.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        later.setStandardOutputFile(QProcess::nullDevice());
        later.start(QStringLiteral(NT_BINARY_DIR "/nimbletalker"), {QStringLiteral("-instance"), instance});
        // a box would wait for the user: the later start ends by itself (this process answers
        // it from its event loop meanwhile)
        QTRY_VERIFY_WITH_TIMEOUT(later.state() == QProcess::NotRunning, 15000);
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 0);
        QTRY_VERIFY(!window->isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), window);

        controller.reset();
        guard.release();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
};

QTEST_MAIN(TestMainWindowX11)
#include "tst_mainwindowx11.moc"
