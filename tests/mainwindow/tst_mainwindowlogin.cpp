// The program's objects as the controller makes and wires them, against the PBX test peer on
// loopback: an account from a configuration file is handed over, logs in, and the main window
// is what the user sees afterwards, not the preferences; a number handed over by a later start
// brings the window up for the user panel; a kill request ends the program through the window's
// exit sequence. Screenshots of the window before and after the login, in both looks.
#include "../common/boxcloser.h"
#include "../common/windowshots.h"
#include "../database/testsupport.h"
#include "../pbx/peerfixture.h"
#include "appglobals.h"
#include "mainwindow.h"
#include "nimbletalker.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class TestMainWindowLogin : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;

    // the account file a PBX administrator hands out, pointing at the peer
    QString configFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("peer.korvel-config"));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nlogin=201\npassword=demo201\n")
                        .arg(m_peer.port())
                        .toUtf8());
        return file;
    }

    static void shots(QWidget *window, const QString &name)
    {
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            WindowShots::save(window, name, dark);
            const QStringList clipped = WindowShots::clippedTexts(window);
            QVERIFY2(clipped.isEmpty(), qPrintable(name + ": " + clipped.join(", ")));
        }
        WindowShots::applyLook(false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestSupport::useFolders(m_dir);
        AppGlobals::initAlertSettings();
        AppGlobals::initGpsPermissionSettings();
        StartUp::applyFont(*qApp);
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(PeerFixture::servePeer(m_peer, QStringLiteral("201"), QStringLiteral("demo201")).login);
    }

    // One controller per process (its shutdown closes the database to the rest of the process):
    // the account from the file logs in, the main window is the face afterwards and the
    // preferences are gone; a number handed over brings the window up and goes on to the user
    // panel; a kill request ends the program through the window's exit sequence. Screenshots of
    // the window before and after the login.
    void loginShowsTheMainWindowAndAKillEndsIt()
    {
        BoxCloser boxes;
        auto controller = std::make_unique<Nimbletalker>();
        controller->mainFunction();
        MainWindow *window = controller->standardWindow();
        PreferencesWidget *preferences = controller->preferencesWindow();
        QVERIFY(window);
        QVERIFY(!window->isVisible());

        // the window comes up with the account's database, before the link has logged in
        bool before = false;
        connect(controller.get(), &Nimbletalker::resetComponents, window, [window, &before] {
            shots(window, QStringLiteral("mainwindow-before-login"));
            before = window->isVisible();
        }, Qt::QueuedConnection);
        QSignalSpy loggedIn(controller->reader(), &PBXReader::loggedIn);
        controller->readNewConfFromIniFileFunction(configFile());
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, 45000);
        QVERIFY(before);
        QTRY_VERIFY(!preferences->isVisible());
        QVERIFY(window->isVisible());
        QVERIFY(window->isGeometryTracking());
        QCOMPARE(window->databaseUserId(), QString("201"));
        QTest::qWait(300);
        shots(window, QStringLiteral("mainwindow-after-login"));

        // a later start hands over a number: the hidden window comes up, the number goes on
        window->hide();
        QSignalSpy number(window, &MainWindow::callToProtocolNumber);
        emit controller->callToProtocolNumber(QStringLiteral("0221234567"));
        QVERIFY(window->isVisible());
        QCOMPARE(number.count(), 1);
        QCOMPARE(number.first().first().toString(), QString("0221234567"));

        // a kill request: the window's exit sequence; the video side has no window and answers
        QSignalSpy exitVideo(window, &MainWindow::quitChatterlyVid);
        QElapsedTimer timer;
        timer.start();
        controller->killMeFunction();
        QCOMPARE(exitVideo.count(), 1);
        QVERIFY(window->isQuitting());
        QVERIFY(!window->isVisible());
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        controller.reset();
    }
};

QTEST_MAIN(TestMainWindowLogin)
#include "tst_mainwindowlogin.moc"
