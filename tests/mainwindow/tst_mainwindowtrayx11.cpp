// The main window's tray icon in a real tray: Debian's trayer hosts it on the X server (with a
// window manager). The icon is embedded, closing the window hides it to the tray instead of the
// task bar, a click on the icon brings the window back and clears the attention, and the right
// button opens the tray menu.
#include "traycontroller.h"
#include "mainwindowfixture.h"
#include "tiedprocess.h"
#include "xserverinput.h"

#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <memory>

class TestMainWindowTrayX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    TiedProcess m_trayer;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MainWindowFixture::useRunFolders(m_dir);
        m_trayer.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"),
                                                  QStringLiteral("--align"), QStringLiteral("right"),
                                                  QStringLiteral("--widthtype"), QStringLiteral("request"),
                                                  QStringLiteral("--height"), QStringLiteral("32")});
        QVERIFY2(m_trayer.waitForStarted(TiedProcess::kEventLimitMs), "trayer (Debian package trayer) is needed as the tray");
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
    }

    void cleanupTestCase()
    {
        m_trayer.end();
    }

    void iconInTheTray()
    {
        MainWindowFixture::User user;
        MainWindow w(nullptr, nullptr);
        QVERIFY(w.trayController()->mainIcon()->isVisible());
        QVERIFY(w.isTrayShown());
        // embedded: the tray (at the top right) has placed the icon
        const QSystemTrayIcon *trayIcon = w.trayController()->mainIcon();
        QTRY_VERIFY_WITH_TIMEOUT(trayIcon->geometry().isValid() && trayIcon->geometry().x() > 0, 10000);
        const QRect icon = trayIcon->geometry();
        QVERIFY2(!icon.isEmpty(), "the tray embedded the icon");

        // closing hides the window to the tray, not to the task bar
        w.findChild<QPushButton *>(QStringLiteral("pushButtonHistory"))->click();
        QTRY_VERIFY(w.isVisible());
        w.findChild<QPushButton *>(QStringLiteral("pushButtonHide"))->click();
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(!w.isMinimized());

        // a click on the icon: the window is back and the attention is cleared
        w.onNewMessageSignalReceived(QSharedPointer<Message>::create());
        QCOMPARE(w.trayController()->state(), MainWindow::NEWMESSAGE);
        QList<int> reasons;
        connect(trayIcon, &QSystemTrayIcon::activated, this, [&reasons](QSystemTrayIcon::ActivationReason r) {
            reasons << int(r);
        });
        QVERIFY(XServerInput::clickAt(icon.center(), 1));
        QTRY_VERIFY2_WITH_TIMEOUT(reasons.contains(int(QSystemTrayIcon::Trigger)),
                                  qPrintable(QStringLiteral("icon at %1,%2 %3x%4").arg(icon.x()).arg(icon.y())
                                                 .arg(icon.width()).arg(icon.height())), 5000);
        QTRY_VERIFY(w.isVisible());
        QCOMPARE(w.trayController()->state(), MainWindow::IDLE);
        QTRY_VERIFY_WITH_TIMEOUT(!w.trayController()->blinkTimer()->isActive(), 3000);

        // the right button opens the tray menu
        QVERIFY(XServerInput::clickAt(icon.center(), 3));
        QTRY_VERIFY_WITH_TIMEOUT(w.trayController()->menu()->isVisible(), 5000);
        w.trayController()->menu()->hide();
    }
};

QTEST_MAIN(TestMainWindowTrayX11)
#include "tst_mainwindowtrayx11.moc"
