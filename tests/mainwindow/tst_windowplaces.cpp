// Where the program's windows open, on an X server of the test's own with a window manager, as
// the program places them: the main window from places a session stored on a 1280 x 1024 screen
// at 100 %, the preferences opened through the gear button, and the new-message pop-up, which
// covers none of the main window's buttons. Run on a 1024 x 768 screen, and at 150 % on a
// 1280 x 1024 one. Screenshots in both looks. The settings' pages on the notebook screens at 150 %
// (1024 x 768 and 1366 x 768): every button reached by Tab (X server keys), scrolled into view and
// on the screen, the Ok button always in sight; the pop-up keeps clear of the open settings'
// buttons, and the main window shown beside open settings leaves their buttons uncovered.
#include "../common/ownxserver.h"
#include "../common/windowshots.h"
#include "../common/xserverinput.h"
#include "chatterlywindow.h"
#include "mainwindowfixture.h"
#include "messageboxsms.h"
#include "preferenceswidget.h"
#include "windowplacement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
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
        QVERIFY(NtTry::exposed(&w));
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
            QVERIFY(NtTry::exposed(&w));
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pushButton_settings")), Qt::LeftButton);
            QTRY_VERIFY(preferences.isVisible());
            QVERIFY(NtTry::exposed(&preferences));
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

    // Every page of the settings opened through the gear: Tab walks from the page list through
    // the page; each button or tick box it reaches is scrolled into the page's view and lies on the
    // screen; Ok stays wholly on the screen; a picture of each page. The window itself lies inside
    // the screen's usable area.
    void preferencesPagesReachable()
    {
        using namespace XServerInput;
        User user;
        PreferencesWidget preferences;
        MainWindow w(nullptr, &preferences);
        w.show();
        QVERIFY(NtTry::exposed(&w));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pushButton_settings")), Qt::LeftButton);
        QTRY_VERIFY(preferences.isVisible());
        QVERIFY(NtTry::exposed(&preferences));
        QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                         QString::number(preferences.winId())}));
        QTRY_VERIFY2_WITH_TIMEOUT(preferences.isActiveWindow() && xFocusIsOn(&preferences), qPrintable(xFocusHolder(&preferences)),
                                  20000);
        const QRect screen = available(&preferences);
        QTRY_VERIFY2(screen.contains(preferences.frameGeometry()),
                     qPrintable(text(preferences.frameGeometry()) + QStringLiteral(" on ") + text(screen)));
        const auto onScreen = [](const QWidget *widget) {
            return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        };
        auto *ok = preferences.findChild<QPushButton *>(QStringLiteral("pushButton_7"));
        QVERIFY(ok);
        auto *list = preferences.findChild<QListView *>(QStringLiteral("listView"));
        auto *stack = preferences.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        QVERIFY(list && stack);
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex entry = list->model()->index(row, 0);
            QVERIFY(clickAt(list->viewport()->mapToGlobal(list->visualRect(entry).center())));
            QTRY_COMPARE(list->currentIndex().row(), row);
            QWidget *page = stack->currentWidget();
            auto *area = page->findChild<QScrollArea *>();
            QVERIFY2(area, qPrintable(page->objectName()));
            QTRY_VERIFY(list->hasFocus());
            // the page's buttons and tick boxes that Tab stops at
            QSet<QAbstractButton *> wanted;
            for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
                if (button->isVisibleTo(page) && button->isEnabled() && (button->focusPolicy() & Qt::TabFocus)
                    && !qobject_cast<QRadioButton *>(button))
                    wanted << button;
            }
            QSet<QAbstractButton *> reached;
            for (int presses = 0; presses < 80; ++presses) {
                QWidget *was = QApplication::focusWidget();
                QVERIFY(pressKey(QStringLiteral("Tab")));
                QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != was, 20000);
                QWidget *now = QApplication::focusWidget();
                if (now == list)
                    break;
                auto *button = qobject_cast<QAbstractButton *>(now);
                if (!button || !page->isAncestorOf(button))
                    continue;
                reached << button;
                // wholly in view; one wider than the view fills its width
                const auto inView = [area, button] {
                    return QRect(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
                };
                const auto shown = [area, inView] {
                    const QRect seen = area->viewport()->rect().intersected(inView());
                    return seen.height() == inView().height()
                           && seen.width() >= qMin(inView().width(), area->viewport()->width());
                };
                QTRY_VERIFY2(shown(), qPrintable(button->objectName() + QStringLiteral(" at ") + text(inView())));
                const QRect seen = area->viewport()->rect().intersected(inView()).translated(
                    area->viewport()->mapToGlobal(QPoint(0, 0)));
                QVERIFY2(screen.contains(seen), qPrintable(button->objectName() + QLatin1Char(' ') + text(seen)));
            }
            for (QAbstractButton *button : wanted)
                QVERIFY2(reached.contains(button), qPrintable(page->objectName() + QStringLiteral(": ")
                                                              + button->objectName() + QStringLiteral(" never reached")));
            QVERIFY2(screen.contains(onScreen(ok)), qPrintable(text(onScreen(ok))));
            QVERIFY(ok->isVisible());
            WindowShots::save(&preferences, named(QStringLiteral("preferences-page-%1").arg(row)), false);
        }
        preferences.hide();
    }

    // With the settings open on the first start: the new-message pop-up and the main window shown
    // after them cover none of the settings' buttons.
    void openSettingsKeepTheirButtons()
    {
        User user;
        PreferencesWidget preferences;
        QWidget popupParent;
        MessageBoxSMS popup(&popupParent);
        MainWindow w(nullptr, &preferences, nullptr, &popup);
        w.resetOldConnection(user.id);
        preferences.bringWindowToFrontOrOpen();
        QVERIFY(NtTry::exposed(&preferences));
        w.myShowFunction(false);
        QVERIFY(NtTry::exposed(&w));
        popup.setContentForMessageBoxCall(QString(), QStringLiteral("600100200"));
        QVERIFY(NtTry::exposed(&popup));
        const auto onScreen = [](const QWidget *widget) {
            return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        };
        // the button under a point is the settings' own: no other window lies over it
        for (QPushButton *button : preferences.findChildren<QPushButton *>()) {
            // the row of buttons under the pages
            if (!button->isVisible() || button->parentWidget() != &preferences)
                continue;
            const QRect place = onScreen(button);
            if (!available(&preferences).contains(place))
                continue;
            QVERIFY2(!place.intersects(popup.frameGeometry()),
                     qPrintable(button->objectName() + QStringLiteral(" under the pop-up ") + text(popup.frameGeometry())));
            const auto over = [&place] {
                QWidget *top = QApplication::widgetAt(place.center());
                return top ? top->window()->objectName() + QLatin1Char('/') + top->objectName() : QStringLiteral("none");
            };
            QTRY_VERIFY2_WITH_TIMEOUT(QApplication::widgetAt(place.center()) == button
                                          || button->isAncestorOf(QApplication::widgetAt(place.center())),
                                      qPrintable(button->objectName() + QStringLiteral(" covered at ") + text(place)
                                                 + QStringLiteral(" by ") + over()),
                                      10000);
        }
        WindowShots::save(&preferences, named(QStringLiteral("settings-first-start")), false);
        popup.resetWindowAndHide();
        preferences.hide();
    }

    // The controls of a window that a pop-up lies on, by name and place; empty when none.
    static QStringList controlsUnder(const QWidget *popup, QWidget *window)
    {
        QStringList under;
        const QRect place = popup->frameGeometry();
        for (QWidget *c : window->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QAbstractButton *>(c) || qobject_cast<QLineEdit *>(c)
                                 || qobject_cast<QComboBox *>(c) || qobject_cast<QTabBar *>(c)
                                 || qobject_cast<QTextEdit *>(c) || qobject_cast<QAbstractItemView *>(c);
            const QRect seen = c->visibleRegion().boundingRect();
            if (!control || !c->isVisible() || seen.isEmpty())
                continue;
            const QRect onScreen(c->mapToGlobal(seen.topLeft()), seen.size());
            if (onScreen.intersects(place))
                under << QStringLiteral("%1/%2 %3").arg(window->objectName(), c->objectName(), text(onScreen));
        }
        return under;
    }

    // The settings and the messaging window open, the second over the first as the program opens
    // it: a missed call's pop-up lies on none of their controls (their page list, buttons,
    // switches, the message box). Moved by the window manager onto the pop-up, a window sends it
    // to a free place again; it never takes the keyboard from the window in front.
    void popUpClearOfOpenWindowsControls()
    {
        User user;
        PreferencesWidget preferences;
        ChatterlyWindow messaging;
        messaging.resetOldConnection(user.id);
        QWidget popupParent;
        MessageBoxSMS popup(&popupParent);
        MainWindow w(nullptr, &preferences, &messaging, &popup);
        w.resetOldConnection(user.id);
        preferences.bringWindowToFrontOrOpen();
        QVERIFY(NtTry::exposed(&preferences));
        messaging.createNewMessagingTabForUnknown(QStringLiteral("600100300"));
        QVERIFY(NtTry::exposed(&messaging));
        QTRY_VERIFY(messaging.isActiveWindow());
        popup.setContentForMessageBoxCall(QString(), QStringLiteral("600100200"));
        QVERIFY(NtTry::exposed(&popup));
        const auto clear = [&] { return controlsUnder(&popup, &preferences) + controlsUnder(&popup, &messaging); };
        QTRY_VERIFY2(clear().isEmpty(), qPrintable(clear().join(QStringLiteral(", ")) + QStringLiteral(" under ")
                                                   + text(popup.frameGeometry())));
        QVERIFY(available(&popup).contains(popup.frameGeometry()));
        QVERIFY(messaging.isActiveWindow());
        WindowShots::saveWithPopup(&messaging, &popup, named(QStringLiteral("popup-beside-open-windows")), false);

        // the user drags the settings onto the pop-up
        const QRect before = popup.frameGeometry();
        const QPoint onto = before.topLeft() - QPoint(preferences.frameGeometry().width() / 3, 10);
        const qreal ratio = preferences.devicePixelRatioF();
        QVERIFY(XServerInput::xdotool({QStringLiteral("windowmove"), QString::number(preferences.winId()),
                                       QString::number(qRound(qMax(0, onto.x()) * ratio)),
                                       QString::number(qRound(qMax(0, onto.y()) * ratio))}));
        QTRY_VERIFY(preferences.frameGeometry().intersects(before) || popup.frameGeometry() != before);
        QTRY_VERIFY2(clear().isEmpty(), qPrintable(clear().join(QStringLiteral(", ")) + QStringLiteral(" under ")
                                                   + text(popup.frameGeometry())));
        QVERIFY(!popup.isActiveWindow());
        popup.resetWindowAndHide();
        messaging.hide();
        preferences.hide();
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
            QVERIFY(NtTry::exposed(&w));
            popup.setContentForMessageBoxCall(QString(), QStringLiteral("600100200"));
            QVERIFY(NtTry::exposed(&popup));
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
