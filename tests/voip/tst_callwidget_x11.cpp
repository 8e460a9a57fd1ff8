// The call window on a real X server of the test's own, run once bare and once with openbox
// (NT_X11_WM=openbox): no window manager handles it, a click gives it the keyboard so that Escape
// reaches it, a hidden ("minimised") window comes back visible and active, and a window opened for
// the user gives the keyboard back to where it came from. Clicks and keys are the X server's own
// (xdotool), not events handed to Qt.
#include "tiedprocess.h"
#include "../common/xserverinput.h"
#include "appglobals.h"
#include "callwidget.h"
#include "ntresources.h"
#include "ownxserver.h"
#include "startup.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace XServerInput;

namespace {

// what the X server says of a window: its place on the screen and whether it bypasses the
// window manager
struct XWindowInfo
{
    QPoint place;
    bool overrideRedirect = false;
};

XWindowInfo xWindowInfo(QWidget *window)
{
    TiedProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    info.waitForFinished(TiedProcess::kEventLimitMs);
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    const auto value = [&text](const char *name) {
        const QRegularExpression re(QLatin1String(name) + QStringLiteral(":\\s*(\\S+)"));
        return re.match(text).captured(1);
    };
    return {QPoint(value("Absolute upper-left X").toInt(), value("Absolute upper-left Y").toInt()),
            value("Override Redirect State") == QLatin1String("yes")};
}

// another program's window that has the keyboard before the call window comes
struct OtherWindow
{
    QWidget window;
    QLineEdit *edit = new QLineEdit;
    OtherWindow()
    {
        (new QVBoxLayout(&window))->addWidget(edit);
        window.setGeometry(50, 300, 300, 80);
    }
};

} // namespace

class TestCallWidgetX11 : public QObject
{
    Q_OBJECT

public:
    explicit TestCallWidgetX11(bool withWindowManager) : m_withWindowManager(withWindowManager) {}

private:
    bool m_withWindowManager;
    std::unique_ptr<CallWidget> m_window;
    std::unique_ptr<OtherWindow> m_other;

    // the other window has the keyboard, the call window is shown beside it without taking it
    void showBeside()
    {
        m_other->window.show();
        QVERIFY(NtTry::exposed(&m_other->window));
        m_other->window.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_other->window.isActiveWindow(), 20000);
        m_other->edit->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(xFocusIsOn(&m_other->window), 10000);
        m_window->move(700, 100);
        m_window->show(true);
        QVERIFY(NtTry::exposed(m_window.get()));
        // a key typed once the call window shows still reaches the other window's field: a
        // keyboard the showing took would have taken the key
        QVERIFY(pressKey(QStringLiteral("q")));
        QTRY_COMPARE(m_other->edit->text(), QStringLiteral("q"));
        QVERIFY(xFocusIsOn(&m_other->window));
        QVERIFY(m_other->window.isActiveWindow());
        m_other->edit->clear();
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(OwnXServer::windowManagerRunning(), m_withWindowManager);
        QVERIFY(ntResourcesAvailable());
        StartUp::applyFont(*qApp);
        AppGlobals::setShowCallWidget(true);
    }

    void init()
    {
        m_window = std::make_unique<CallWidget>();
        m_window->changeCalledComment(QStringLiteral("Anna Nowak"));
        m_other = std::make_unique<OtherWindow>();
    }

    void cleanup()
    {
        m_window.reset();
        m_other.reset();
    }

    // No window manager moves, frames or stacks it: it stands where the program put it.
    void windowManagerLeavesItAlone()
    {
        m_window->onResetWindowPosReq();
        m_window->show(true);
        QVERIFY(NtTry::exposed(m_window.get()));
        QVERIFY(xWindowInfo(m_window.get()).overrideRedirect);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint expected(screen.x() + screen.width() - m_window->width() - 20, screen.y() + 20);
        // asked of the X server: a window that bypasses the window manager gets no later move
        QCOMPARE(xWindowInfo(m_window.get()).place, expected);
        QCOMPARE(m_window->frameGeometry(), m_window->geometry());
    }

    // A click gives the call window the keyboard; Escape then closes it (no call) and the other
    // window's field never sees the key.
    void clickThenEscapeCloses()
    {
        showBeside();
        QSignalSpy closing(m_window.get(), &CallWidget::closing);
        QVERIFY(clickOn(m_window->findChild<QWidget *>(QStringLiteral("frame"))));
        QTRY_VERIFY(m_window->isActiveWindow());
        QTRY_VERIFY_WITH_TIMEOUT(xFocusIsOn(m_window.get()), 10000);
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_COMPARE(closing.count(), 1);
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_other->edit->text(), QString());
    }

    // During a call Escape only hides it, with all it shows; bringToFront brings it back visible
    // and with the keyboard, so that the next Escape reaches it again.
    void minimiseAndBringToFront()
    {
        m_window->setCallActive(true);
        showBeside();
        QSignalSpy closing(m_window.get(), &CallWidget::closing);
        QVERIFY(clickOn(m_window->findChild<QWidget *>(QStringLiteral("widget_title"))));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(xFocusIsOn(m_window.get()), 10000);
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY(!m_window->isVisible());
        QCOMPARE(closing.count(), 0);
        QCOMPARE(m_window->getCalledComment(), QStringLiteral("Anna Nowak"));

        // The user clicks the other window, then brings the call window forward. The program
        // brings it after an event of the user's (a click on its own window, a key), whose time
        // the focus it asks for carries: a window activated by a program alone would leave that
        // time older than the focus's last change, and the X server would refuse the focus.
        QVERIFY(clickOn(m_other->edit));
        QTRY_VERIFY_WITH_TIMEOUT(m_other->window.isActiveWindow(), 20000);
        m_window->bringToFront();
        QTRY_VERIFY(m_window->isVisible());
        // the window manager's activation can take seconds on a loaded machine
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(xFocusIsOn(m_window.get()), 10000);
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY(!m_window->isVisible());
        QCOMPARE(closing.count(), 0);
    }

    // Opened for the user who asked for it, it takes the keyboard from the program's window that
    // had it; Escape closes it and the keyboard goes back there, with a window manager or without
    // one (which gives nothing back by itself).
    void openedForTheUserGivesTheKeyboardBack()
    {
        m_other->window.show();
        QVERIFY(NtTry::exposed(&m_other->window));
        m_other->window.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_other->window.isActiveWindow(), 20000);
        m_other->edit->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(xFocusIsOn(&m_other->window), 10000);
        m_window->move(700, 100);
        m_window->showForUser(true);
        QTRY_VERIFY(m_window->isActiveWindow());
        QTRY_VERIFY_WITH_TIMEOUT(xFocusIsOn(m_window.get()), 10000);
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY(!m_window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(xFocusIsOn(&m_other->window), 10000);
        QVERIFY(pressKey(QStringLiteral("x")));
        QTRY_COMPARE(m_other->edit->text(), QStringLiteral("x"));
    }

    // A press on one of its buttons also gives it the keyboard.
    void clickOnAButtonGivesTheKeyboard()
    {
        showBeside();
        QSignalSpy dtmf(m_window.get(), &CallWidget::sendDTMF);
        m_window->dialPadHide(false);
        QVERIFY(clickOn(m_window->findChild<QWidget *>(QStringLiteral("pushButton_d5"))));
        QTRY_VERIFY(m_window->isActiveWindow());
        QVERIFY(pressKey(QStringLiteral("7")));
        QTRY_COMPARE(dtmf.count(), 2);
        QCOMPARE(dtmf.at(0).at(0).toString(), QStringLiteral("5"));
        QCOMPARE(dtmf.at(1).at(0).toString(), QStringLiteral("7"));
        QCOMPARE(m_other->edit->text(), QString());
    }
};

int main(int argc, char **argv)
{
    const bool withWindowManager = qgetenv("NT_X11_WM") == "openbox";
    OwnXServer server(withWindowManager);
    if (!server.isReady()) {
        std::fprintf(stderr, "no X server of our own could be started (Xvfb%s)\n",
                     withWindowManager ? " with openbox" : "");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestCallWidgetX11 test(withWindowManager);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_callwidget_x11.moc"
