// System-wide hot keys on a real X server: a press on the keyboard reaches a registered combination
// whichever window has the focus; a registered combination is held on the server against
// other clients; a combination that another X client holds is refused without an exception; the
// controller routes the show-window hot key to the main window and survives a malformed text
// from the preferences.
#include "../common/boxcloser.h"
#include "../common/timerpass.h"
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

// another X client, on its own connection, that holds a grab of Ctrl+Alt+key
class OtherClient
{
public:
    explicit OtherClient(KeySym key)
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        s_failed = false;
        XErrorHandler previous = XSetErrorHandler([](Display *, XErrorEvent *) {
            s_failed = true;
            return 0;
        });
        XGrabKey(m_display, XKeysymToKeycode(m_display, key), ControlMask | Mod1Mask, DefaultRootWindow(m_display),
                 True, GrabModeAsync, GrabModeAsync);
        XSync(m_display, False);
        XSetErrorHandler(previous);
        m_grabbed = !s_failed;
    }
    // whether this client got the combination
    bool grabbed() const { return m_grabbed; }
    ~OtherClient()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isOpen() const { return m_display != nullptr; }

private:
    Display *m_display;
    bool m_grabbed = false;
    static inline bool s_failed = false;
};

// presses and releases a key with the given modifiers as a keyboard would, from another client
bool typeOnKeyboard(const QVector<KeySym> &modifiers, KeySym key)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const auto send = [display](KeySym sym, bool down) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), down, CurrentTime);
        XFlush(display);
        QTest::qWait(30); // a keyboard's pace between its events, not a marker
    };
    for (KeySym m : modifiers)
        send(m, true);
    send(key, true);
    send(key, false);
    for (int i = modifiers.size() - 1; i >= 0; --i)
        send(modifiers.at(i), false);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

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
    }

    // Registering grabs the combination on the X server: another client cannot take it while the
    // program holds it; re-registering an id lets the old combination go; releasing frees it.
    void registrationHoldsTheCombination()
    {
        UGlobalHotkeys hotkeys;
        hotkeys.registerHotkey(QStringLiteral("Ctrl+Alt+F12"), 1);
        QVERIFY(hotkeys.isRegistered(1));
        QVERIFY(!OtherClient(XK_F12).grabbed());
        hotkeys.registerHotkey(QStringLiteral("control+alt+F11"), 1);
        QVERIFY(hotkeys.isRegistered(1));
        QVERIFY(OtherClient(XK_F12).grabbed());
        QVERIFY(!OtherClient(XK_F11).grabbed());
        hotkeys.unregisterHotkey(1);
        QVERIFY(!hotkeys.isRegistered(1));
        QVERIFY(OtherClient(XK_F11).grabbed());
    }

    // A press of the combination on the keyboard reaches the program whichever window has the
    // focus, its own included; the key alone, or with other modifiers, does not. (Ctrl+Alt with a
    // function key switches the virtual terminal in the X server's keyboard map: it never arrives.)
    void keyboardPressActivatesTheId()
    {
        UGlobalHotkeys hotkeys;
        QList<size_t> activated;
        connect(&hotkeys, &UGlobalHotkeys::activated, this, [&activated](size_t id) { activated << id; });
        hotkeys.registerHotkey(QStringLiteral("Ctrl+Alt+K"), 3);
        QVERIFY(hotkeys.isRegistered(3));
        QVERIFY(typeOnKeyboard({XK_Control_L, XK_Alt_L}, XK_k));
        QTRY_COMPARE(activated.size(), 1);
        QCOMPARE(activated.first(), size_t(3));

        QVERIFY(typeOnKeyboard({}, XK_k));
        QVERIFY(typeOnKeyboard({XK_Control_L, XK_Shift_L}, XK_k));

        // the combination again, now over the program's own window: the X server hands the keys
        // over in the order they were typed, so an activation by the two above comes before it
        QWidget own;
        own.resize(200, 100);
        own.show();
        own.activateWindow();
        QVERIFY(NtTry::active(&own));
        QVERIFY(typeOnKeyboard({XK_Control_L, XK_Alt_L}, XK_k));
        QTRY_VERIFY(activated.size() >= 2);
        QVERIFY(passPostedEvents());
        QCOMPARE(activated.size(), 2);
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

        emit preferences->globalShortcutSet(QStringLiteral("Ctrl+Alt+J"));
        QVERIFY(!OtherClient(XK_j).grabbed());
        QSignalSpy callWidget(window, &MainWindow::showCallWidget);
        QVERIFY(typeOnKeyboard({XK_Control_L, XK_Alt_L}, XK_j));
        QTRY_VERIFY(window->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QCOMPARE(callWidget.count(), 1);
        QVERIFY(typeOnKeyboard({XK_Control_L, XK_Alt_L}, XK_j));
        QTRY_VERIFY(!window->isVisible());

        // a malformed text is logged and lets the old combination go
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("registerGlobalHotkey.*Wrong key")));
        emit preferences->globalShortcutSet(QStringLiteral("ctrl++K"));
        QVERIFY(OtherClient(XK_j).grabbed());
        QCOMPARE(callWidget.count(), 1);

        controller.reset();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
};

QTEST_MAIN(TestGlobalHotkeysX11)
#include "tst_globalhotkeys_x11.moc"
