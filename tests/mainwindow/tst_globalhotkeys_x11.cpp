// System-wide hot keys on a real X server: key presses sent by XTest, as a keyboard would send
// them while another window has the focus, reach a registered combination; a combination that
// another X client holds is refused without an exception; the controller routes the show-window
// hot key to the main window and survives a malformed text from the preferences.
#include "../common/boxcloser.h"
#include "mainwindowfixture.h"
#include "nimbletalker.h"
#include "preferenceswidget.h"
#include "uglobalhotkeys.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QX11Info>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>

using namespace MainWindowFixture;

namespace {

// presses the keys in order and releases them in reverse, as fingers do
void pressCombination(std::initializer_list<KeySym> keys)
{
    Display *display = QX11Info::display();
    for (KeySym k : keys)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, k), True, CurrentTime);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, *it), False, CurrentTime);
    XFlush(display);
}

// another X client, on its own connection, that holds a grab of Ctrl+Alt+key
class OtherClient
{
public:
    explicit OtherClient(KeySym key)
        : m_display(XOpenDisplay(nullptr))
        , m_key(key)
    {
        if (!m_display)
            return;
        XGrabKey(m_display, XKeysymToKeycode(m_display, key), ControlMask | Mod1Mask, DefaultRootWindow(m_display),
                 True, GrabModeAsync, GrabModeAsync);
        XSync(m_display, False);
    }
    ~OtherClient()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isOpen() const { return m_display != nullptr; }

private:
    Display *m_display;
    KeySym m_key;
};

} // namespace

class TestGlobalHotkeysX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useRunFolders(m_dir);
        QApplication::setQuitOnLastWindowClosed(false);
        int eventBase, errorBase, major, minor;
        QVERIFY2(XTestQueryExtension(QX11Info::display(), &eventBase, &errorBase, &major, &minor),
                 "the X server has no XTest");
    }

    // A combination the program never binds itself reaches id 1 while another window has the
    // focus, also with Caps Lock on; re-registering id 1 leaves only the new combination;
    // releasing it ends the reports.
    void pressesReachTheRegisteredId()
    {
        QWidget other;
        other.setGeometry(100, 100, 300, 200);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));

        UGlobalHotkeys hotkeys;
        QSignalSpy activated(&hotkeys, &UGlobalHotkeys::activated);
        hotkeys.registerHotkey(QStringLiteral("Ctrl+Alt+F12"), 1);
        QVERIFY(hotkeys.isRegistered(1));
        pressCombination({XK_Control_L, XK_Alt_L, XK_F12});
        QTRY_COMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).value<size_t>(), size_t(1));

        // the lock keys change the modifier state the server reports; the grab holds still
        pressCombination({XK_Caps_Lock});
        pressCombination({XK_Control_L, XK_Alt_L, XK_F12});
        QTRY_COMPARE(activated.count(), 2);
        pressCombination({XK_Caps_Lock});
        // the bare key and another modifier set are not the combination
        pressCombination({XK_F12});
        pressCombination({XK_Control_L, XK_Shift_L, XK_F12});
        QTest::qWait(200);
        QCOMPARE(activated.count(), 2);

        hotkeys.registerHotkey(QStringLiteral("control+shft+F11"), 1);
        QVERIFY(hotkeys.isRegistered(1));
        pressCombination({XK_Control_L, XK_Alt_L, XK_F12});
        pressCombination({XK_Control_L, XK_Shift_L, XK_F11});
        QTRY_COMPARE(activated.count(), 3);
        QTest::qWait(200);
        QCOMPARE(activated.count(), 3);

        hotkeys.unregisterHotkey(1);
        QVERIFY(!hotkeys.isRegistered(1));
        pressCombination({XK_Control_L, XK_Shift_L, XK_F11});
        QTest::qWait(200);
        QCOMPARE(activated.count(), 3);
    }

    // A combination another client holds is refused with the log line and no exception; the id
    // stays unregistered, and once the other client lets go it can be registered.
    void combinationHeldElsewhereIsRefused()
    {
        UGlobalHotkeys hotkeys;
        {
            OtherClient holder(XK_F10);
            QVERIFY(holder.isOpen());
            QTest::ignoreMessage(QtWarningMsg, "Error activating hotkey!");
            hotkeys.registerHotkey(QStringLiteral("ctrl+alt+F10"), 2);
            QVERIFY(!hotkeys.isRegistered(2));
        }
        hotkeys.registerHotkey(QStringLiteral("ctrl+alt+F10"), 2);
        QVERIFY(hotkeys.isRegistered(2));
        QSignalSpy activated(&hotkeys, &UGlobalHotkeys::activated);
        pressCombination({XK_Control_L, XK_Alt_L, XK_F10});
        QTRY_COMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).value<size_t>(), size_t(2));
    }

    // The program's own registrations: the preferences' text for the show-window hot key toggles
    // the main window; a malformed text is logged and leaves the id unregistered, the program runs
    // on. (Last: the controller's end closes the database to the rest of the process.)
    void controllerRoutesTheShowWindowKey()
    {
        BoxCloser boxes;
        User user;
        auto controller = std::make_unique<Nimbletalker>();
        controller->mainFunction();
        MainWindow *window = controller->standardWindow();
        PreferencesWidget *preferences = controller->preferencesWindow();
        QVERIFY(window);

        emit preferences->globalShortcutSet(QStringLiteral("Ctrl+Alt+F12"));
        QSignalSpy callWidget(window, &MainWindow::showCallWidget);
        pressCombination({XK_Control_L, XK_Alt_L, XK_F12});
        QTRY_VERIFY(window->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QCOMPARE(callWidget.count(), 1);
        pressCombination({XK_Control_L, XK_Alt_L, XK_F12});
        QTRY_VERIFY(!window->isVisible());

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("registerGlobalHotkey.*Wrong key")));
        emit preferences->globalShortcutSet(QStringLiteral("ctrl++K"));
        pressCombination({XK_Control_L, XK_Alt_L, XK_F12});
        QTest::qWait(300);
        QVERIFY(!window->isVisible());
        QCOMPARE(callWidget.count(), 1);

        controller.reset();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
};

QTEST_MAIN(TestGlobalHotkeysX11)
#include "tst_globalhotkeys_x11.moc"
