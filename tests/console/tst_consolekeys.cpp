// The console as a receptionist works it without the mouse: the controller in console mode logged
// in to the PBX test peer (two conference rooms, calls sent by the peer), a private directory
// behind a proxy that can hold its searches, the console full screen on a real X server with a
// window manager, and every key the X server's own (xdotool). The tabs switched from wherever the
// keyboard is, the book's search and the number field taking it; the desktop's tiles crossed with
// the arrows, a tile added in the editor and called with Enter, a call held for another with Enter
// on a tile; the lock, the settings and the power menu reached with Tab; a ringing call answered
// and rejected, a call dialled and hung up, the dial pad shown; a room's place filled, its card
// chosen, "Join me" pressed and its members opened for editing; a directory search typed and
// stopped with Escape. What the keys did is checked on the wire (the peer's requests) or on the
// screen; where the keyboard is shows in the look of the run (a change of contrast 3 and more on
// enough of the control's pixels), with screenshots.
#include "../common/teststep.h"
#include "../common/boxcloser.h"
#include "../common/holdingproxy.h"
#include "../common/slapdprocess.h"
#include "../common/textcontrast.h"
#include "../common/timerpass.h"
#include "../common/windowshots.h"
#include "../common/xserverinput.h"
#include "../pbx/peerfixture.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "consolestart.h"
#include "hlmb_addnewtodesktopwidget.h"
#include "hlmb_bookwidget.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "hlmb_ldapwidget.h"
#include "hlmb_maintabscornerwidget.h"
#include "hlmb_minicallwidget.h"
#include "hlmb_singlestaticconferencecontainer.h"
#include "hlmb_singlestaticconferencetabwidget.h"
#include "hlmb_staticconferenceslistallwidget.h"
#include "hlmb_staticconferenceswidget.h"
#include "ldapsettings.h"
#include "mainwindowhelmsboard.h"
#include "nimbletalker.h"
#include "pbxpeer.h"
#include "peerrooms.h"
#include "peersync.h"
#include "preferenceswidget.h"
#include "userinfo.h"
#include "widgetfordesktop.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace XServerInput;

namespace {

// a call event on its way from the peer through the link and the softphone, on a busy machine
constexpr int kPeerWaitMs = NtTry::kShortestLimitMs;

QString describe(const QWidget *w)
{
    return w ? QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()))
             : QStringLiteral("nothing");
}

} // namespace

class TestConsoleKeys : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    PeerRooms *m_rooms = nullptr;
    SlapdProcess m_slapd;
    HoldingProxy m_proxy;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    int m_nextCall = 700;
    QString m_openCall;

    MainWindowHelmsboard *w() const { return m_controller->console(); }
    HLMB_MainTabsCornerWidget *corner() const { return w()->cornerWidget(); }
    template <typename T> static T *child(QObject *in, const char *name)
    {
        return in->findChild<T *>(QLatin1String(name));
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    HLMB_DesktopWidget *desktop() const { return w()->desktopManager()->desktop(0); }
    QLineEdit *bookSearch() const { return child<QLineEdit>(w()->book(), "lineEdit"); }
    QLineEdit *directorySearch() const { return child<QLineEdit>(w()->ldap(), "lineEdit_search"); }
    HLMB_SingleStaticConferenceTabWidget *card(int slot) const { return w()->rooms()->slotAt(slot)->getCardWidget(); }
    int requests(const char *module, const char *name) const
    {
        return m_peer.received(QLatin1String(module), QLatin1String(name)).size();
    }
    QString lastValue(const char *module, const char *name, const char *field) const
    {
        return m_peer.received(QLatin1String(module), QLatin1String(name)).last().value(QLatin1String(field));
    }

    int tabIndex(const char *text) const
    {
        const QString shown = QCoreApplication::translate("MainWindowHelmsboard", text);
        for (int i = 0; i < w()->mainTabs()->count(); ++i)
            if (w()->mainTabs()->tabText(i) == shown)
                return i;
        return -1;
    }
    // a tab chosen with a click through the X server, as a start for the keys
    void clickTab(const char *text)
    {
        QTabBar *bar = w()->mainTabs()->tabBar();
        const int index = tabIndex(text);
        QVERIFY2(index >= 0, text);
        QVERIFY(clickAt(bar->mapToGlobal(bar->tabRect(index).center())));
        QTRY_COMPARE_WITH_TIMEOUT(w()->mainTabs()->currentIndex(), index, 20000);
    }
    // the console in front with the X server's keyboard
    void inFront()
    {
        if (w()->isActiveWindow() && xFocusIsOn(w()))
            return;
        QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(w()->winId())}));
        QTRY_VERIFY_WITH_TIMEOUT(w()->isActiveWindow() && xFocusIsOn(w()), 20000);
    }
    // a key through the X server, and the focus moved away from where it was
    static QString chainAfter(QWidget *from)
    {
        QStringList out;
        QWidget *at = from;
        for (int i = 0; at && i < 400 && out.size() < 12; ++i) {
            at = at->nextInFocusChain();
            if (at == from)
                break;
            if ((at->focusPolicy() & Qt::TabFocus) && at->isVisible() && at->isEnabled())
                out << describe(at);
        }
        return out.join(QStringLiteral(", "));
    }
    void pressMoving(const char *key)
    {
        QWidget *was = focus();
        const QString chain = was ? chainAfter(was) : QString();
        QVERIFY(pressKey(QLatin1String(key)));
        QTRY_VERIFY2_WITH_TIMEOUT(focus() != was,
                                  qPrintable(QStringLiteral("%1 stays on %2 in %3; active window %4, the console %5 the "
                                                            "X server's keyboard")
                                                 .arg(key, describe(was), was ? describe(was->parentWidget()) : QString(),
                                                      describe(QApplication::activeWindow()),
                                                      xFocusIsOn(w()) ? QStringLiteral("has") : QStringLiteral("lacks")) +
                                                 QStringLiteral("; next: ") + chain),
                                  20000);
    }
    // Tab (or Shift+Tab) pressed until the keyboard is on that control
    void tabTo(QWidget *control, bool back = false)
    {
        inFront();
        QStringList stops;
        for (int presses = 0; focus() != control && presses < 120; ++presses) {
            pressMoving(back ? "shift+Tab" : "Tab");
            if (QTest::currentTestFailed())
                return;
            stops << describe(focus());
        }
        QVERIFY2(focus() == control, qPrintable(describe(control) + QStringLiteral(" not reached: ") +
                                                stops.mid(0, 40).join(QStringLiteral(", "))));
    }
    // the control with the keyboard shows it: enough of its pixels (and a margin round it) differ
    // from the same window with the keyboard elsewhere; a picture of the window
    void checkMark(QWidget *control, const QImage &without, const QString &shot)
    {
        QCOMPARE(focus(), control);
        QTest::qWait(0);
        QApplication::processEvents();
        const QImage with = w()->grab().toImage();
        const QRect area = QRect(control->mapTo(w(), QPoint(0, 0)), control->size()).adjusted(-3, -3, 3, 3);
        const int marked = TextContrast::markedPixels(without, with, area);
        QVERIFY2(marked >= 20, qPrintable(QStringLiteral("%1: %2 pixels marked").arg(describe(control)).arg(marked)));
        WindowShots::save(w(), QStringLiteral("console-keys-") + shot, AppGlobals::isDarkMode());
    }
    // a call of the operator's line as the PBX reports it
    void sendCall(const QString &state, const QString &cr, const QString &number)
    {
        m_openCall = state == QLatin1String("Release_ST") ? QString() : cr;
        m_peer.sendDocument(QStringLiteral("Calls"),
                            QStringLiteral("<Change_EV><Src_Id>%1</Src_Id><Dst_Id>%1</Dst_Id><CallsState>%2</CallsState>"
                                           "<CR>%3</CR><Calling><Number>%4</Number></Calling><Called><Number>201</Number>"
                                           "</Called></Change_EV>")
                                .arg(UserInfo::userId().toHtmlEscaped(), state, cr, number));
    }
    void endCall(const QString &cr)
    {
        sendCall(QStringLiteral("Release_ST"), cr, QStringLiteral("555000"));
        QTRY_VERIFY_WITH_TIMEOUT(w()->getCallWidget()->getCalledNumber().isEmpty(), kPeerWaitMs);
    }
    QString ringing(const QString &number)
    {
        const QString cr = QString::number(++m_nextCall);
        sendCall(QStringLiteral("NewCall_ST"), cr, number);
        return cr;
    }
    // the keyboard on the desktop's tile it was last on, by the keys: away to the book and back
    void keysToTheDesktop()
    {
        inFront();
        if (w()->mainTabs()->currentIndex() != tabIndex("Desktop"))
            clickTab("Desktop");
        if (!desktop()->keyboardTile() || focus() != desktop()->keyboardTile()) {
            QVERIFY(pressKey(QStringLiteral("ctrl+Next")));
            QTRY_COMPARE_WITH_TIMEOUT(w()->mainTabs()->currentIndex(), tabIndex("Book"), 20000);
            QVERIFY(pressKey(QStringLiteral("ctrl+Prior")));
            QTRY_COMPARE_WITH_TIMEOUT(w()->mainTabs()->currentIndex(), tabIndex("Desktop"), 20000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(desktop()->keyboardTile() && focus() == desktop()->keyboardTile(), 20000);
    }
    // the arrows from where the keyboard is to that cell
    void arrowsTo(const QPoint &cell)
    {
        for (int guard = 0; guard < 40 && desktop()->keyboardTile()->getPosition() != cell; ++guard) {
            const QPoint at = desktop()->keyboardTile()->getPosition();
            const char *key = at.y() < cell.y() ? "Down" : at.y() > cell.y() ? "Up" : at.x() < cell.x() ? "Right" : "Left";
            pressMoving(key);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(desktop()->keyboardTile()->getPosition(), cell);
        QCOMPARE(focus(), static_cast<QWidget *>(desktop()->keyboardTile()));
    }
    // the lock of the shown tab pressed with Space until the corner shows the wanted state
    void lockByKeys(bool unlocked)
    {
        if (corner()->isLocked() != unlocked)
            return;
        tabTo(child<QPushButton>(corner(), "pushButton_editDesktopMode"));
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_VERIFY_WITH_TIMEOUT(corner()->isLocked() != unlocked, kPeerWaitMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ConsoleStart::prepareProcess(m_dir);

        // the operator's extension is a line of the PBX (no softphone), with two rooms
        const QString serving = ConsoleStart::serveOperator(m_peer, m_modules);
        QVERIFY2(serving.isEmpty(), qPrintable(serving));
        m_rooms = new PeerRooms(&m_peer);
        for (int r = 0; r < 2; ++r) {
            PeerRooms::Room room;
            room.id = QString::number(r + 1);
            room.number = QString::number(801 + r);
            room.name = r == 0 ? QStringLiteral("Board meeting") : QStringLiteral("Morning briefing");
            for (int i = 0; i < 3; ++i) {
                PeerRooms::Member m;
                m.number = QString::number(3001 + 10 * r + i);
                m.name = QStringLiteral("Member %1").arg(i + 1);
                m.visible = true;
                m.x = i;
                m.y = 0;
                room.members << m;
            }
            m_rooms->addRoom(room);
        }
        m_rooms->setLockAnswer(0);

        // the directory behind a proxy that can hold its searches
        for (int i = 0; i < 5; ++i)
            m_slapd.addPerson(QStringLiteral("Person %1").arg(i), {QString::number(6000 + i)});
        QVERIFY(m_slapd.start());
        QVERIFY(m_proxy.listen(quint16(m_slapd.port())));
        ConsoleStart::writeDirectory(QStringLiteral("127.0.0.1"), m_proxy.port(), false);

        m_boxes = std::make_unique<BoxCloser>();
        m_controller = std::make_unique<Nimbletalker>();
        const QString failed = ConsoleStart::logIn(m_controller.get(), m_dir, m_peer.port());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QTRY_VERIFY_WITH_TIMEOUT(m_modules.sync->rowsSent(PeerSync::Book) >= m_modules.sync->count(PeerSync::Book), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(tabIndex("Conference\nrooms") >= 0, 90000);
        QVERIFY(tabIndex("LDAP") >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(w()->desktopManager()->isFirstLayoutDone() && desktop()->tileAt(2, 2), 60000);
        QVERIFY(!UserInfo::isVoipAvailable());
        m_boxes.reset();
        QVERIFY(NtTry::exposed(w()));
    }

    void cleanupTestCase() { m_controller.reset(); }

    // a test that failed half-way leaves no call, no open menu and no held directory behind
    void cleanup()
    {
        m_proxy.setHolding(false);
        if (!m_openCall.isEmpty())
            endCall(m_openCall);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (w()->tileEditor()->isVisible())
            QTest::mouseClick(child<QPushButton>(w()->tileEditor(), "pushButton_cancel"), Qt::LeftButton);
    }

    // Ctrl+Tab and Ctrl+PgDown go on to the next tab, Ctrl+Shift+Tab and Ctrl+PgUp back, round
    // the ends, from wherever the keyboard is: a desktop's tile, the book's search line, the
    // number field, the directory's search line, a room's card. The tab chosen gives the keyboard
    // to what it is about.
    void tabsSwitchByKeys_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("to");
        QTest::newRow("desktop tile, Ctrl+Tab") << "Desktop" << "ctrl+Tab" << "Book";
        QTest::newRow("book search, Ctrl+PgDown") << "Book" << "ctrl+Next" << "LDAP";
        QTest::newRow("directory search, Ctrl+Tab") << "LDAP" << "ctrl+Tab" << "Phone";
        QTest::newRow("number field, Ctrl+Shift+Tab") << "Phone" << "ctrl+shift+Tab" << "LDAP";
        QTest::newRow("directory search, Ctrl+PgUp") << "LDAP" << "ctrl+Prior" << "Book";
        QTest::newRow("book search, Ctrl+Shift+Tab") << "Book" << "ctrl+shift+Tab" << "Desktop";
        QTest::newRow("desktop tile, Ctrl+PgUp round the end") << "Desktop" << "ctrl+Prior" << "Conference\nrooms";
        QTest::newRow("room card, Ctrl+Tab round the end") << "Conference\nrooms" << "ctrl+Tab" << "Desktop";
        QTest::newRow("number field, Ctrl+PgDown") << "Phone" << "ctrl+Next" << "History";
    }
    void tabsSwitchByKeys()
    {
        QFETCH(QString, from);
        QFETCH(QString, keys);
        QFETCH(QString, to);
        STEP(inFront());
        // a tab chosen anew, as the tab it was on does not choose itself again
        if (w()->mainTabs()->currentIndex() == tabIndex(from.toUtf8().constData()))
            STEP(clickTab(from == QLatin1String("Phone") ? "Book" : "Phone"));
        STEP(clickTab(from.toUtf8().constData()));
        const QHash<QString, std::function<QWidget *()>> takes{
            {QStringLiteral("Desktop"), [this] { return desktop()->keyboardTile(); }},
            {QStringLiteral("Book"), [this] { return bookSearch(); }},
            {QStringLiteral("LDAP"), [this] { return directorySearch(); }},
            {QStringLiteral("Phone"), [this] { return w()->digits(); }},
            {QStringLiteral("Conference\nrooms"), [this] { return card(0); }},
        };
        QTRY_COMPARE_WITH_TIMEOUT(focus(), takes.value(from)(), 20000);
        QVERIFY(pressKey(keys));
        QTRY_COMPARE_WITH_TIMEOUT(w()->mainTabs()->currentIndex(), tabIndex(to.toUtf8().constData()), 20000);
        if (takes.contains(to))
            QTRY_COMPARE_WITH_TIMEOUT(focus(), takes.value(to)(), 20000);
        QVERIFY(w()->isAncestorOf(focus()));
    }

    // On the desktop: the arrows cross the tiles (on to the next line at a line's end), the
    // keyboard's tile wears a ring. Unlocked with the keys, Enter on a free tile opens the editor
    // with the keyboard in its number field; Enter there fills the tile and gives the keyboard
    // back to it; Enter on a filled tile opens it again, Escape leaves it as it was. Locked again,
    // Enter on the tile calls its number at the PBX, and with that call connected, Enter on the
    // tile holds it to call the colleague (the PBX is asked to hold the call). The PBX ends that
    // call before it answers the hold: the corner and the left column let it go, the next caller
    // is named by its own number, and that call held at the desk phone dials nobody.
    void desktopByKeys()
    {
        STEP(keysToTheDesktop());
        const QImage without = [this] {
            desktop()->keyboardTile()->clearFocus();
            QApplication::processEvents();
            return w()->grab().toImage();
        }();
        STEP(keysToTheDesktop());
        STEP(arrowsTo(QPoint(0, 0)));
        checkMark(desktop()->tileAt(0, 0), without, QStringLiteral("desktop-tile"));
        for (const QPoint cell : {QPoint(1, 0), QPoint(1, 1), QPoint(0, 1), QPoint(0, 0)})
            STEP(arrowsTo(cell));
        // Left on a line's first tile goes to the line before's last
        STEP(arrowsTo(QPoint(0, 1)));
        STEP(pressMoving("Left"));
        QCOMPARE(desktop()->keyboardTile()->getPosition(), QPoint(desktop()->getColsAndRows().width() - 1, 0));
        STEP(arrowsTo(QPoint(0, 0)));

        // the tile filled in the editor by the keys
        STEP(lockByKeys(true));
        QVERIFY(desktop()->isEditMode());
        STEP(keysToTheDesktop());
        STEP(arrowsTo(QPoint(0, 0)));
        QVERIFY(desktop()->tileAt(0, 0)->isFree());
        HLMB_AddNewToDesktopWidget *editor = w()->tileEditor();
        auto *number = child<QLineEdit>(editor, "lineEdit_number");
        QVERIFY(pressKey(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible() && focus() == number, 20000);
        WindowShots::save(w(), QStringLiteral("console-keys-tile-editor"), AppGlobals::isDarkMode());
        QVERIFY(typeText(QStringLiteral("203")));
        QTRY_COMPARE(number->text(), QStringLiteral("203"));
        QVERIFY(pressKey(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isVisible(), 20000);
        QCOMPARE(desktop()->tileAt(0, 0)->getNumber(), QStringLiteral("203"));
        QTRY_COMPARE(focus(), static_cast<QWidget *>(desktop()->tileAt(0, 0)));
        // opened again and left with Escape: nothing changes
        QVERIFY(pressKey(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible() && focus() == number, 20000);
        QCOMPARE(number->text(), QStringLiteral("203"));
        QVERIFY(typeText(QStringLiteral("9")));
        QTRY_COMPARE(number->text(), QStringLiteral("2039"));
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isVisible(), 20000);
        QCOMPARE(desktop()->tileAt(0, 0)->getNumber(), QStringLiteral("203"));
        QTRY_COMPARE(focus(), static_cast<QWidget *>(desktop()->tileAt(0, 0)));
        STEP(lockByKeys(false));
        QVERIFY(!desktop()->isEditMode());

        // Enter on the tile calls the colleague
        STEP(keysToTheDesktop());
        STEP(arrowsTo(QPoint(0, 0)));
        // the softphone takes one dial a second: the guard of a dial before has run out
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        const int dials = requests("Calls", "Dial_REQ");
        QVERIFY(pressKey(QStringLiteral("Return")));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), kPeerWaitMs, dials + 1));
        QCOMPARE(lastValue("Calls", "Dial_REQ", "Number"), QStringLiteral("203"));

        // a call connected: Enter on the tile holds it for the colleague
        const QString cr = ringing(QStringLiteral("555111"));
        sendCall(QStringLiteral("Connect_ST"), cr, QStringLiteral("555111"));
        QTRY_VERIFY_WITH_TIMEOUT(w()->getCallWidget()->isCallActive(), kPeerWaitMs);
        STEP(keysToTheDesktop());
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        const int holds = requests("Calls", "Hold_REQ");
        QVERIFY(pressKey(QStringLiteral("space")));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Hold_REQ"), kPeerWaitMs, holds + 1));
        QCOMPARE(lastValue("Calls", "Hold_REQ", "CR"), cr);
        // the PBX ends the call before it answers the hold: no display keeps it
        endCall(cr);
        CallWidget *call = w()->getCallWidget();
        HLMB_MiniCallWidget *mini = corner()->getMiniCallWidget();
        QTRY_VERIFY_WITH_TIMEOUT(!mini->isCallShown() && !mini->isVisible(), kPeerWaitMs);
        QVERIFY(call->isHoldedCleared());
        // the next caller is named by its own number, in the corner as in the left column
        const QString next = ringing(QStringLiteral("555444"));
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledNumber(), QStringLiteral("555444"), kPeerWaitMs);
        QVERIFY(mini->isCallShown());
        QCOMPARE(mini->nameText(), QStringLiteral("555444"));
        // held at the desk phone: the hold asked for the ended call dials nobody now
        const int dialsBefore = requests("Calls", "Dial_REQ");
        sendCall(QStringLiteral("Connect_ST"), next, QStringLiteral("555444"));
        sendCall(QStringLiteral("HoldOn_ST"), next, QStringLiteral("555444"));
        QTRY_VERIFY_WITH_TIMEOUT(!call->isHoldedCleared(), kPeerWaitMs);
        STEP(clickTab("Phone"));
        QTRY_COMPARE(focus(), static_cast<QWidget *>(w()->digits()));
        QVERIFY(typeText(QStringLiteral("600700900")));
        QTRY_COMPARE(w()->digits()->text(), QStringLiteral("600700900"));
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        QVERIFY(pressKey(QStringLiteral("Return")));
        // the operator's own dial comes after anything the hold set off
        QTRY_VERIFY_WITH_TIMEOUT(requests("Calls", "Dial_REQ") > dialsBefore
                                     && lastValue("Calls", "Dial_REQ", "Number") == QLatin1String("600700900"),
                                 kPeerWaitMs);
        QCOMPARE(requests("Calls", "Dial_REQ"), dialsBefore + 1);
        sendCall(QStringLiteral("Release_ST"), next, QStringLiteral("555444"));
        QTRY_VERIFY_WITH_TIMEOUT(call->isHoldedCleared() && !mini->isCallShown(), kPeerWaitMs);
    }

    // The corner's lock, gear and power button are Tab stops that show the keyboard; Space on the
    // gear opens the settings (Escape closes them), Space on the power button its menu, whose
    // entries Down reaches (Escape closes it).
    void cornerByKeys()
    {
        STEP(keysToTheDesktop());
        const QImage without = w()->grab().toImage();
        for (const char *name : {"pushButton_editDesktopMode", "pushButton_preferences", "pushButton_mainClose"}) {
            auto *button = child<QPushButton>(corner(), name);
            QVERIFY(button && button->isVisible());
            STEP(tabTo(button));
            checkMark(button, without, QStringLiteral("corner-") + QString::fromLatin1(name).section(QLatin1Char('_'), 1));
        }

        auto *gear = child<QPushButton>(corner(), "pushButton_preferences");
        STEP(tabTo(gear, true));
        PreferencesWidget *settings = m_controller->preferencesWindow();
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_VERIFY_WITH_TIMEOUT(settings->isVisible() && settings->isActiveWindow() && xFocusIsOn(settings), 20000);
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!settings->isVisible(), 20000);
        STEP(inFront());

        auto *power = child<QPushButton>(corner(), "pushButton_mainClose");
        if (focus() != power)
            STEP(tabTo(power));
        QMenu *menu = corner()->powerMenu();
        // the menu runs a loop of its own until it closes: its keys are pressed from there
        QStringList seen;
        QTimer chooser;
        chooser.setInterval(50);
        int step = 0;
        connect(&chooser, &QTimer::timeout, this, [&] {
            if (!menu->isVisible())
                return;
            if (step == 0) {
                ++step;
                pressKey(QStringLiteral("Down"));
            } else if (step == 1 && QApplication::focusWidget() && menu->isAncestorOf(QApplication::focusWidget())) {
                ++step;
                seen << QApplication::focusWidget()->objectName();
                WindowShots::save(menu, QStringLiteral("console-keys-power-menu"), AppGlobals::isDarkMode());
                pressKey(QStringLiteral("Escape"));
            }
        });
        chooser.start();
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_VERIFY_WITH_TIMEOUT(step == 2 && !menu->isVisible(), 20000);
        chooser.stop();
        QVERIFY2(seen.value(0).startsWith(QLatin1String("menu_")), qPrintable(seen.join(',')));
        QVERIFY(w()->isVisible());
    }

    // The call part in the left column with the keyboard alone: a ringing call answered (the
    // desk phone's speaker is turned on through the PBX) and another one rejected from the call
    // window's buttons; a number typed into the number field dialled with Enter; the dial pad of a
    // connected call shown with its button, and the call hung up.
    void callPartByKeys()
    {
        CallWidget *call = w()->getCallWidget();
        auto *answer = child<QPushButton>(call, "pushButton_call");
        auto *hangUp = child<QPushButton>(call, "pushButton_hangUp");
        STEP(keysToTheDesktop());
        const QImage without = w()->grab().toImage();

        QString cr = ringing(QStringLiteral("555222"));
        QTRY_VERIFY_WITH_TIMEOUT(answer->isEnabled() && answer->isVisible(), kPeerWaitMs);
        // a caller the PBX gives no name for: the name line the operator's own name showed
        // between the calls before is empty, not the operator's name for the caller
        const QString own = QSettings().value(QStringLiteral("User/Comment")).toString();
        QVERIFY(!own.isEmpty());
        QCOMPARE(child<QLabel>(call, "label_CalledComment")->text().trimmed(), QString());
        STEP(tabTo(answer));
        checkMark(answer, without, QStringLiteral("call-answer"));
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        const int speakers = requests("Term", "Speaker_REQ");
        QVERIFY(pressKey(QStringLiteral("space")));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Term"), QStringLiteral("Speaker_REQ"), kPeerWaitMs, speakers + 1));
        QCOMPARE(lastValue("Term", "Speaker_REQ", "OnOff"), QStringLiteral("On"));
        endCall(cr);

        cr = ringing(QStringLiteral("555333"));
        QTRY_VERIFY_WITH_TIMEOUT(hangUp->isEnabled() && hangUp->isVisible(), kPeerWaitMs);
        STEP(tabTo(hangUp));
        const int ends = requests("Calls", "CallEnd_REQ");
        QVERIFY(pressKey(QStringLiteral("space")));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ"), kPeerWaitMs, ends + 1));
        QCOMPARE(lastValue("Calls", "CallEnd_REQ", "CR"), cr);
        QCOMPARE(lastValue("Calls", "CallEnd_REQ", "RelCause"), QStringLiteral("reject_call"));
        endCall(cr);

        // the number field: Enter dials what was typed
        QVERIFY(pressKey(QStringLiteral("ctrl+Prior")));
        QVERIFY(pressKey(QStringLiteral("ctrl+Prior")));
        QVERIFY(pressKey(QStringLiteral("ctrl+Prior")));
        QTRY_COMPARE_WITH_TIMEOUT(w()->mainTabs()->currentIndex(), tabIndex("Phone"), 20000);
        QTRY_COMPARE(focus(), static_cast<QWidget *>(w()->digits()));
        QVERIFY(typeText(QStringLiteral("600700800")));
        QTRY_COMPARE(w()->digits()->text(), QStringLiteral("600700800"));
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        const int dials = requests("Calls", "Dial_REQ");
        QVERIFY(pressKey(QStringLiteral("Return")));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), kPeerWaitMs, dials + 1));
        QCOMPARE(lastValue("Calls", "Dial_REQ", "Number"), QStringLiteral("600700800"));
        QTRY_COMPARE(w()->digits()->text(), QString());

        // a connected call: the dial pad shown, the call hung up
        cr = QString::number(++m_nextCall);
        sendCall(QStringLiteral("MakeCall_ST"), cr, QStringLiteral("600700800"));
        sendCall(QStringLiteral("Connect_ST"), cr, QStringLiteral("600700800"));
        auto *padButton = child<QPushButton>(call, "pushButton_dialPadEnable");
        QTRY_VERIFY_WITH_TIMEOUT(call->isCallActive() && padButton->isEnabled() && padButton->isVisible(), kPeerWaitMs);
        QWidget *pad = child<QWidget>(call, "frame_dialer");
        const bool padShown = pad->isVisible();
        STEP(tabTo(padButton));
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_COMPARE_WITH_TIMEOUT(pad->isVisible(), !padShown, 20000);
        WindowShots::save(w(), QStringLiteral("console-keys-call-dialpad"), AppGlobals::isDarkMode());
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_COMPARE_WITH_TIMEOUT(pad->isVisible(), padShown, 20000);
        STEP(tabTo(hangUp));
        const int hangUps = requests("Calls", "CallEnd_REQ");
        QVERIFY(pressKey(QStringLiteral("space")));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ"), kPeerWaitMs, hangUps + 1));
        QCOMPARE(lastValue("Calls", "CallEnd_REQ", "CR"), cr);
        QCOMPARE(lastValue("Calls", "CallEnd_REQ", "RelCause"), QStringLiteral("normal"));
        endCall(cr);
    }

    // The rooms tab with the keys: each of the first two places filled through its add button
    // and the chooser (Enter takes the room shown first), a card chosen with Space (it wears a
    // ring), "Join me" pressed (the PBX is asked to call the operator into the room), and the
    // card's menu opened with Space, its "Edit conference members" taken with Down and Space (the
    // room is in edit).
    void roomsByKeys()
    {
        STEP(inFront());
        STEP(clickTab("Conference\nrooms"));
        for (int slot = 0; slot < 2; ++slot) {
            if (!w()->rooms()->slotAt(slot)->isFree())
                continue;
            auto *add = child<QPushButton>(card(slot), "pushButton_addStaticConference");
            QTRY_VERIFY_WITH_TIMEOUT(add->isVisible(), kPeerWaitMs);
            STEP(tabTo(add));
            // the chooser runs a loop of its own until it closes: Enter is pressed from there
            // once its list is filled and it has the keyboard
            bool entered = false;
            QTimer chooser;
            chooser.setInterval(50);
            connect(&chooser, &QTimer::timeout, this, [&] {
                HLMB_StaticConferencesListAllWidget *list = w()->rooms()->chooser();
                if (entered || !list || !list->isVisible() || !child<QPushButton>(list, "pushButton_ok")->isEnabled() ||
                    QApplication::activeModalWidget() != list || !xFocusIsOn(list))
                    return;
                entered = true;
                WindowShots::save(list, QStringLiteral("console-keys-room-chooser"), AppGlobals::isDarkMode());
                pressKey(QStringLiteral("Return"));
            });
            chooser.start();
            QVERIFY(pressKey(QStringLiteral("space")));
            const auto chooserState = [&] {
                HLMB_StaticConferencesListAllWidget *list = w()->rooms()->chooser();
                return QStringLiteral("Enter %1; chooser %2, modal %3, X keyboard %4, focus %5")
                    .arg(entered ? QStringLiteral("pressed") : QStringLiteral("not pressed"),
                         list && list->isVisible() ? QStringLiteral("shown") : QStringLiteral("not shown"),
                         describe(QApplication::activeModalWidget()),
                         list && xFocusIsOn(list) ? QStringLiteral("on it") : QStringLiteral("elsewhere"),
                         describe(focus()));
            };
            QTRY_VERIFY2_WITH_TIMEOUT(!w()->rooms()->slotAt(slot)->isFree(), qPrintable(chooserState()), kPeerWaitMs);
            STEP(inFront());
        }
        QVERIFY(w()->rooms()->slotAt(0)->getConferenceId() != w()->rooms()->slotAt(1)->getConferenceId());

        // the second card chosen with Space
        const QImage without = w()->grab().toImage();
        STEP(tabTo(card(1)));
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_VERIFY_WITH_TIMEOUT(w()->rooms()->slotAt(1)->isSelected(), 20000);
        QVERIFY(!w()->rooms()->slotAt(0)->isSelected());
        checkMark(card(1), without, QStringLiteral("room-card"));

        // the first card chosen again, its "Join me" calls the room
        STEP(tabTo(card(0), true));
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_VERIFY_WITH_TIMEOUT(w()->rooms()->slotAt(0)->isSelected(), 20000);
        auto *join = child<QPushButton>(card(0), "pushButton_join");
        QTRY_VERIFY(join->isVisible() && join->isEnabled());
        STEP(tabTo(join));
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        const int dials = requests("Calls", "Dial_REQ");
        QVERIFY(pressKey(QStringLiteral("space")));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), kPeerWaitMs, dials + 1));
        QCOMPARE(lastValue("Calls", "Dial_REQ", "Number"), w()->rooms()->slotAt(0)->getConferenceNumber());

        // the members opened for editing from the card's menu
        auto *menuButton = child<QPushButton>(card(0), "pushButton_settings");
        STEP(tabTo(menuButton, true));
        QMenu *menu = card(0)->menu();
        QStringList seen;
        QTimer chooser;
        chooser.setInterval(50);
        int step = 0;
        connect(&chooser, &QTimer::timeout, this, [&] {
            if (!menu->isVisible())
                return;
            QWidget *at = QApplication::focusWidget();
            if (step == 0 || (step == 1 && at && menu->isAncestorOf(at) && at->objectName() != QLatin1String("menu_editMembers")
                              && seen.size() < 8)) {
                step = 1;
                if (at && menu->isAncestorOf(at))
                    seen << at->objectName();
                pressKey(QStringLiteral("Down"));
            } else if (step == 1 && at && at->objectName() == QLatin1String("menu_editMembers")) {
                step = 2;
                pressKey(QStringLiteral("space"));
            }
        });
        chooser.start();
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_VERIFY2_WITH_TIMEOUT(step == 2 && !menu->isVisible(), qPrintable(seen.join(',')), 20000);
        chooser.stop();
        QTRY_VERIFY_WITH_TIMEOUT(w()->isRoomEdit(), kPeerWaitMs);
        QCOMPARE(w()->roomInEdit(), w()->rooms()->slotAt(0)->getConferenceId());
        WindowShots::save(w(), QStringLiteral("console-keys-room-members"), AppGlobals::isDarkMode());
        // the edit left with the page's Cancel, reached with Tab
        auto *cancel = child<QPushButton>(w()->rooms()->slotAt(0)->getPageWidget(), "pushButton_cancel_membersEdit");
        QVERIFY(cancel && cancel->isVisible());
        STEP(tabTo(cancel));
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_VERIFY_WITH_TIMEOUT(!w()->isRoomEdit(), kPeerWaitMs);
    }

    // The directory tab with the keys: a search typed and started with Enter while the directory
    // holds it; Escape stops it, the line keeps the keyboard and its text.
    void directoryByKeys()
    {
        STEP(inFront());
        STEP(clickTab("LDAP"));
        QTRY_COMPARE_WITH_TIMEOUT(focus(), static_cast<QWidget *>(directorySearch()), 20000);
        auto *state = child<QLabel>(w()->ldap(), "label_state");
        auto *stop = child<QPushButton>(w()->ldap(), "pushButton_stop");
        m_proxy.setHolding(true);
        QVERIFY(typeText(QStringLiteral("Person")));
        QTRY_COMPARE(directorySearch()->text(), QStringLiteral("Person"));
        QVERIFY(pressKey(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(stop->isEnabled(), 20000);
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("LDAP search stopped."), 20000);
        QVERIFY(!stop->isEnabled());
        QCOMPARE(focus(), static_cast<QWidget *>(directorySearch()));
        QCOMPARE(directorySearch()->text(), QStringLiteral("Person"));
        m_proxy.setHolding(false);
        // and the same search again goes through
        QVERIFY(pressKey(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(!stop->isEnabled() && state->text() != QStringLiteral("LDAP search stopped."), 30000);
        WindowShots::save(w(), QStringLiteral("console-keys-directory"), AppGlobals::isDarkMode());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestConsoleKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_consolekeys.moc"
