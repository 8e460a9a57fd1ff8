// The program's objects as the controller makes and wires them, against the PBX test peer on
// loopback: an account from a configuration file is handed over, logs in, and the main window
// is what the user sees afterwards, not the preferences; a number handed over by a later start
// brings the window up for the user panel; news of a watchdog time-out that comes late leaves the
// session made since; a kill request ends the program through the window's exit sequence. Screenshots of the window before and after the login, in both looks.
#include "../common/boxcloser.h"
#include "../common/ownclock.h"
#include "../common/paintwait.h"
#include "../common/windowshots.h"
#include "../common/tiedprocess.h"
#include "../database/testsupport.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "appglobals.h"
#include "windowgeometry.h"
#include "mainwindow.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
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

    static void setIntervals(PBXConnect *link, const PBXConnect::Intervals &intervals)
    {
        QMetaObject::invokeMethod(link, [link, intervals] { link->setIntervals(intervals); },
                                  Qt::BlockingQueuedConnection);
    }

    static void shots(QWidget *window, const QString &name)
    {
        const QStringList clipped = WindowShots::saveInBothLooks(window, name);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        // the late news of its time-out is part of this test
        AppGlobals::setWatchdogDisabled(false);
        QVERIFY(PeerFixture::servePeer(m_peer, QStringLiteral("201"), QStringLiteral("demo201")).login);
    }

    // One controller per process (its shutdown closes the database to the rest of the process):
    // the account from the file logs in, the main window is the face afterwards and the
    // preferences are gone; late news of a watchdog time-out cuts nothing; a number handed over
    // brings the window up and goes on to the user panel; a kill request ends the program through
    // the window's exit sequence. Screenshots of the window before and after the login.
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
        // The peer answers in this thread, which builds, paints and shoots the window meanwhile:
        // on a busy machine its answers to the greeting and the login come later than the link's
        // 6 and 8 s, and every attempt given up meets the same busy thread again. The link waits
        // for them as long as the test waits for the login.
        PBXConnect::Intervals patient = controller->link()->intervals();
        patient.noAnswer = patient.login = TiedProcess::kEventLimitMs;
        setIntervals(controller->link(), patient);
        QSignalSpy loggedIn(controller->reader(), &PBXReader::loggedIn);
        controller->readNewConfFromIniFileFunction(ControllerFixture::accountFile(m_dir, m_peer.port()));
        QTRY_VERIFY2_WITH_TIMEOUT(loggedIn.count() >= 1, "the program did not log in", TiedProcess::kEventLimitMs);
        // Quick watchdog rounds and reconnects for the late news below, with a generous deadline
        // for the same reason.
        PBXConnect::Intervals quick = patient;
        quick.wdTest = 100;
        quick.wdOk = 60000;
        quick.reconnect = 1000;
        setIntervals(controller->link(), quick);
        QVERIFY(before);
        QTRY_VERIFY(!preferences->isVisible());
        QVERIFY(window->isVisible());
        QVERIFY(window->windowGeometry()->isTracking());
        QCOMPARE(window->databaseUserId(), QString("201"));
        QVERIFY(PaintWait::paintedAgain(window));
        shots(window, QStringLiteral("mainwindow-after-login"));

        // The watchdog's time-out reaches the controller through the GUI thread, after the link
        // has connected again on its own; here it comes when the link is logged in again. The
        // session made since stays, its watchdog probing on.
        PBXConnect *link = controller->link();
        QSignalSpy lost(link, &PBXConnect::disconectedWithPBX);
        const int connections = m_peer.connectionCount();
        const int probes = m_peer.received(QStringLiteral("Stream"), QStringLiteral("WDTest")).size();
        emit link->wdOKTimerTimeout();
        // a probe follows 100 ms after each answer: fifteen more outlast the reconnect delay
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"), TiedProcess::kEventLimitMs, probes + 15));
        QCOMPARE(m_peer.connectionCount(), connections);
        QCOMPARE(lost.count(), 0);

        // a later start hands over a number: the hidden window comes up, the number goes on
        window->hide();
        QSignalSpy number(window, &MainWindow::callToProtocolNumber);
        emit controller->callToProtocolNumber(QStringLiteral("0221234567"));
        QVERIFY(window->isVisible());
        QCOMPARE(number.count(), 1);
        QCOMPARE(number.first().first().toString(), QString("0221234567"));

        // a kill request: the window's exit sequence; the video side has no window and answers
        QSignalSpy exitVideo(window, &MainWindow::quitChatterlyVid);
        // it waits not for the video side's time-out (by the GUI thread's own clock, which a busy
        // machine does not lengthen)
        OwnClock clock;
        controller->killMeFunction();
        QCOMPARE(exitVideo.count(), 1);
        QVERIFY(window->isQuitting());
        QVERIFY(!window->isVisible());
        QVERIFY2(clock.elapsed() < MainWindow::exitWaitMs - 100, clock.describe().constData());
        controller.reset();
    }
};

QTEST_MAIN(TestMainWindowLogin)
#include "tst_mainwindowlogin.moc"
