// A window the window manager frames late, around the window where it stands: a manager framing
// a window that Qt placed itself grows the frame around it, and the window neither moves nor
// changes size. The program sees the frame as the manager announces it. Played on an X server of
// the test's own without a window manager, the test taking the manager's steps: a frame window
// around the window, the window put into it where it stood, the frame's extents announced on the
// window, the frame shown.
#include "../common/ownxserver.h"
#include "windowplacement.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

class TestLateFrame : public QObject
{
    Q_OBJECT

    static xcb_atom_t atom(xcb_connection_t *connection, const char *name)
    {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, false, uint16_t(strlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
        free(reply);
        return value;
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    // The program's frame of the window is the manager's frame, also when Qt's own frame
    // geometry of the widget, last taken when the window was resized before it was framed, still
    // has none.
    void frameAroundAStandingWindowIsSeen()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("late frame"));
        window.setGeometry(200, 150, 400, 300);
        WindowPlacement::watch(&window);
        window.show();
        QVERIFY(NtTry::exposed(&window));
        QVERIFY(WindowPlacement::frameMargins(&window).isNull());
        const QRect inner = window.geometry();

        // The manager's steps. It takes the window into a frame window of the window's own size
        // first, where it stands, and fits the frame to it (Qt sees the window resized, with no
        // frame around it yet); then it draws the frame around it: 1 px at the sides and the
        // bottom, a 20 px title bar, the window staying where it stands.
        xcb_connection_t *x = QX11Info::connection();
        const xcb_window_t client = xcb_window_t(window.winId());
        const xcb_window_t frame = xcb_generate_id(x);
        xcb_create_window(x, XCB_COPY_FROM_PARENT, frame, xcb_window_t(QX11Info::appRootWindow()), int16_t(inner.x()),
                          int16_t(inner.y()), uint16_t(inner.width()), uint16_t(inner.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_reparent_window(x, client, frame, 0, 0);
        xcb_map_window(x, frame);
        const uint32_t fitted[] = {uint32_t(inner.width() + 1), uint32_t(inner.height())};
        for (xcb_window_t each : {frame, client})
            xcb_configure_window(x, each, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, fitted);
        xcb_flush(x);
        QTRY_COMPARE(window.windowHandle()->geometry(), QRect(inner.topLeft(), QSize(inner.width() + 1, inner.height())));
        const QRect standing = window.geometry();
        QCOMPARE(standing.topLeft(), inner.topLeft());
        QVERIFY(WindowPlacement::frameMargins(&window).isNull());

        const QMargins edges(1, 20, 1, 5);
        const QRect outer = standing.marginsAdded(edges);
        const uint32_t around[] = {uint32_t(outer.x()), uint32_t(outer.y()), uint32_t(outer.width()),
                                   uint32_t(outer.height())};
        xcb_configure_window(x, frame,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             around);
        const uint32_t inside[] = {uint32_t(edges.left()), uint32_t(edges.top())};
        xcb_configure_window(x, client, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, inside);
        const uint32_t extents[] = {uint32_t(edges.left()), uint32_t(edges.right()), uint32_t(edges.top()),
                                    uint32_t(edges.bottom())};
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, client, atom(x, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32, 4,
                            extents);
        xcb_flush(x);

        const auto said = [&window] {
            const QMargins m = WindowPlacement::frameMargins(&window);
            return QStringLiteral("the program's frame: %1 %2 %3 %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
        };
        QTRY_VERIFY2(WindowPlacement::frameMargins(&window) == edges, qPrintable(said()));
        QCOMPARE(window.geometry(), standing);
        QCOMPARE(WindowPlacement::frameRect(&window), outer);
    }
};

int main(int argc, char **argv)
{
    // an X server without a window manager: the test is the manager
    OwnXServer server(false);
    if (!server.isReady()) {
        std::fprintf(stderr, "no X server of our own could be started (Xvfb)\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    TestLateFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lateframe.moc"
