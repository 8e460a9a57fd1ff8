// Where the program's windows open, on an X server of the test's own with a window manager, as
// the program places them: the main window from places a session stored on a 1280 x 1024 screen
// at 100 %, the preferences opened through the gear button, and the new-message pop-up, which
// covers none of the main window's buttons. Run on a 1024 x 768 screen, and at 150 % on a
// 1280 x 1024 one. Screenshots in both looks.
#include "../common/ownxserver.h"
#include "../common/windowshots.h"
#include "mainwindowfixture.h"
#include "messageboxsms.h"
#include "preferenceswidget.h"
#include "windowplacement.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace MainWindowFixture;

class TestWindowPlaces : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // the pictures of each screen are told apart by its size
    static QString named(const QString &name)
    {
        return name + QLatin1Char('-') + qEnvironmentVariable("NT_PLACES_SCREEN").section(QLatin1Char('x'), 0, 1);
    }
    static QRect available(const QWidget *window)
    {
        return window->screen()->availableGeometry();
    }
    static QString text(const QRect &r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useRunFolders(m_dir);
        QApplication::setQuitOnLastWindowClosed(false);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void cleanup()
    {
        AppGlobals::setDarkMode(false);
        WindowShots::applyLook(false);
    }

    void mainWindowOpensInside_data()
    {
        QTest::addColumn<QRect>("stored");
        // as a session at 100 % on a 1280 x 1024 screen stored them
        QTest::newRow("the far corner") << QRect(969, 513, 300, 500);
        QTest::newRow("low on the left") << QRect(20, 530, 300, 500);
        QTest::newRow("taller than the screen") << QRect(100, 40, 320, 1000);
    }

    // The window opens wholly inside the screen's usable area, and the place it moved to is the
    // stored place from now on.
    void mainWindowOpensInside()
    {
        QFETCH(QRect, stored);
        User user;
        user.storeLast(stored);
        MainWindow w(nullptr, nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY2(available(&w).contains(w.frameGeometry()),
                     qPrintable(text(w.frameGeometry()) + QStringLiteral(" on ") + text(available(&w))));
        // the place it moved to is kept: inside the screen, where the window stands
        const QRect kept = user.lastGeometry();
        QCOMPARE(WindowPlacement::fromStored(kept.topLeft()), w.geometry().topLeft());
        QVERIFY(available(&w).contains(QRect(WindowPlacement::fromStored(kept.topLeft()), kept.size())));
        if (QLatin1String(QTest::currentDataTag()) == QLatin1String("the far corner")) {
            for (bool dark : {false, true}) {
                WindowShots::applyLook(dark);
                WindowShots::save(&w, named(QStringLiteral("placed-mainwindow")), dark);
            }
        }
    }

    // The preferences opened through the main window's gear lie wholly inside the usable area
    // once placed, with their OK button in reach and no text cut.
    void preferencesOpenInside()
    {
        for (bool dark : {false, true}) {
            AppGlobals::setDarkMode(dark);
            WindowShots::applyLook(dark);
            User user;
            PreferencesWidget preferences;
            MainWindow w(nullptr, &preferences);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pushButton_settings")), Qt::LeftButton);
            QTRY_VERIFY(preferences.isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(&preferences));
            QTRY_VERIFY2(available(&preferences).contains(preferences.frameGeometry()),
                         qPrintable(text(preferences.frameGeometry()) + QStringLiteral(" on ")
                                    + text(available(&preferences))));
            for (QPushButton *ok : preferences.findChildren<QPushButton *>()) {
                if (ok->isVisible() && ok->text().compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0)
                    QVERIFY(preferences.rect().contains(QRect(ok->mapTo(&preferences, QPoint(0, 0)), ok->size())));
            }
            QVERIFY2(WindowShots::clippedTexts(&preferences).isEmpty(),
                     qPrintable(WindowShots::clippedTexts(&preferences).join(QLatin1Char('|'))));
            WindowShots::save(&preferences, named(QStringLiteral("placed-preferences")), dark);
            preferences.hide();
        }
    }

    void popUpBesideTheWindow_data()
    {
        QTest::addColumn<bool>("fillsTheScreen");
        QTest::newRow("the window at its default corner") << false;
        QTest::newRow("the window as large as the screen") << true;
    }

    // A missed call's pop-up covers none of the main window's buttons, and lies wholly on the
    // screen.
    void popUpBesideTheWindow()
    {
        QFETCH(bool, fillsTheScreen);
        for (bool dark : {false, true}) {
            AppGlobals::setDarkMode(dark);
            WindowShots::applyLook(dark);
            User user;
            if (fillsTheScreen) {
                const QRect whole = QGuiApplication::primaryScreen()->availableGeometry();
                user.storeLast(QRect(WindowPlacement::toStored(whole.topLeft()), whole.size()));
            }
            QWidget popupParent;
            MessageBoxSMS popup(&popupParent);
            MainWindow w(nullptr, nullptr, nullptr, &popup);
            w.resetOldConnection(user.id);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            popup.setContentForMessageBoxCall(QString(), QStringLiteral("600100200"));
            QVERIFY(QTest::qWaitForWindowExposed(&popup));
            const QRect place = popup.frameGeometry();
            QVERIFY2(available(&popup).contains(place), qPrintable(text(place)));
            for (QAbstractButton *button : w.findChildren<QAbstractButton *>()) {
                if (!button->isVisible())
                    continue;
                const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
                QVERIFY2(!onScreen.intersects(place), qPrintable(button->objectName() + QLatin1Char(' ') + text(onScreen)
                                                                 + QStringLiteral(" under ") + text(place)));
            }
            WindowShots::saveWithPopup(&w, &popup,
                                       named(fillsTheScreen ? QStringLiteral("placed-popup-large-window")
                                                            : QStringLiteral("placed-popup")),
                                       dark);
            popup.resetWindowAndHide();
        }
    }
};

int main(int argc, char **argv)
{
    // a screen of the test's own size, with its window manager
    std::unique_ptr<OwnXServer> server;
    if (!OwnXServer::startFor("NT_PLACES_SCREEN", server, "1280x1024x24"))
        return 1;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestWindowPlaces test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplaces.moc"
