// The static conference rooms tab against the PBX test peer: rooms placed by favourite position
// and through the chooser, member tiles and the call events of a room, microphones, moving tiles,
// the PBX's edit lock with its wait, refusal and late answers, the members list and the settings
// turned into requests, link loss; the settings form's mappings and the page's grid on their own;
// screenshots of the tab, a page in every tile state, the members table and the settings form.

#include "../../common/paintwait.h"
#include "../../common/linkroundtrip.h"
#include "../../common/runselsewhere.h"
#include "../../common/timerpass.h"
#include "../../common/tiedprocess.h"
#include "../../database/testsupport.h"
#include "hlmb_singlestaticconferencepagewidget.h"
#include "hlmb_singlestaticconferencetabwidget.h"
#include "hlmb_staticconferenceslistallwidget.h"
#include "hlmb_staticconferencesettingswidget.h"
#include "hlmb_staticconferencewidgetforsingleconfmember.h"
#include "modalscript.h"
#include "roomsfixture.h"
#include "tstatic_member_full.h"
#include "userinfo.h"
#include "windowshots.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

using Tile = HLMB_StaticConferenceWidgetForSingleConfMember;

namespace {

// what the tab shows after an event of the link or the peer: as long as the test waits for an
// event (the peer answers in this thread, which also builds and clears desktops of tiles)
bool waitFor(const std::function<bool()> &condition, int ms = TiedProcess::kEventLimitMs)
{
    return QTest::qWaitFor(condition, ms);
}

QStringList logLines(HLMB_SingleStaticConferencePageWidget *page)
{
    QStringList lines;
    for (const QString &line : page->logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << line.mid(10); // after "hh:mm:ss  "
    return lines;
}

QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}

// the room of most tests: three permanent members, two of them on the desktop
QList<PeerRooms::Room> standardRooms()
{
    return {room(QStringLiteral("1"), QStringLiteral("Board <A&B>"), true,
                 {member(QStringLiteral("201"), QStringLiteral("Anna"), 0, 0),
                  member(QStringLiteral("202"), QStringLiteral("Bert"), 1, 0),
                  [] {
                      PeerRooms::Member m;
                      m.number = QStringLiteral("203");
                      m.name = QStringLiteral("Cleo");
                      return m;
                  }()}),
            room(QStringLiteral("2"), QStringLiteral("Sales"), true), room(QStringLiteral("3"), QStringLiteral("Staff"), false)};
}

// the standard rooms with room 1 in slot 3, its members on their tiles
bool startStandard(RoomsFixture &f)
{
    return f.start(standardRooms(), {{QStringLiteral("1"), 3}}) &&
           waitFor([&f] { return f.page(3)->tileOfMember(QStringLiteral("202")) != nullptr; });
}

void pushCall(RoomsFixture &f, const QString &id, const QString &number, bool dialing, bool remove = false,
              const QString &muted = QString())
{
    PeerRooms::Call c;
    c.callId = id;
    c.number = number;
    c.dialing = dialing;
    c.remove = remove;
    c.muted = muted;
    f.rooms->sendCall(QStringLiteral("1"), c);
}

} // namespace

class tst_StaticRooms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pageGrid_data();
    void pageGrid();
    void roomsBySlotAndChooser();
    void chooserResults();
    void chooserListEnds_data();
    void chooserListEnds();
    void chooserOffersEachRoomOnce_data();
    void chooserOffersEachRoomOnce();
    void callEventsOnTiles();
    void microphonesAndAllOff();
    void movingTiles();
    void memberMovedByThePbx_data();
    void memberMovedByThePbx();
    void editLock();
    void lateLockAnswers_data();
    void lateLockAnswers();
    void lockOfARoomTakenOffItsPlace_data();
    void lockOfARoomTakenOffItsPlace();
    void membersListBecomesRequests();
    void pinLimits_data();
    void pinLimits();
    void settingsSavedInOrder();
    void settingsFormMappings_data();
    void settingsFormMappings();
    void cardLook();
    void linkLoss();
    void screenshots();

private:
    QTemporaryDir m_dir;
};

void tst_StaticRooms::initTestCase()
{
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, QStringLiteral("tst_staticrooms"));
    UserInfo::setUserId(QStringLiteral("77"));
    registerRoomTypes();
}

void tst_StaticRooms::init()
{
    NT_SKIP_WHEN_RUN_ELSEWHERE();
}

void tst_StaticRooms::pageGrid_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("visibleRows");
    QTest::newRow("910 small") << 1400 << 910 << "Small" << 30;
    QTest::newRow("900 small") << 1400 << 900 << "Small" << 30;
    QTest::newRow("910 big") << 1400 << 910 << "Normal" << 15;
    QTest::newRow("610 small, rows of the font") << 1400 << 610 << "Small" << 30;
    QTest::newRow("400 big, rows of the font") << 1400 << 400 << "Normal" << 15;
    QTest::newRow("narrow, small: places wrap") << 380 << 610 << "Small" << 30;
    QTest::newRow("narrow, big: places wrap") << 420 << 1400 << "Normal" << 15;
}

// The grid from the room of the desktop's area: the height shared by the rows with the remainder
// on the last ones, the hidden rows of big tiles; where that would make a row lower than a tile's
// name and buttons need, rows of that height and a desktop that scrolls; where ten tiles are wider
// than the area, fewer side by side and the places wrapped in their order, never sideways.
void tst_StaticRooms::pageGrid()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, size);
    QFETCH(int, visibleRows);
    HLMB_SingleStaticConferencePageWidget page;
    page.resize(width, height);
    page.show();
    page.initConferenceDesktop(width, height);
    QVERIFY2(waitFor([&page] { return page.isDesktopComplete(); }), "the page's desktop was not complete");
    tStaticConferenceSettingsEV s;
    s.conferenceId = QStringLiteral("1");
    s.buttonsSize = size;
    page.setStaticConferenceConferenceSettings_EV(s);
    auto *area = page.findChild<QScrollArea *>(QStringLiteral("scrollArea_desktop"));
    QVERIFY(area);
    const QSize room = area->maximumViewportSize();
    const bool small = size == QLatin1String("Small");
    const QSize least = page.tileAt(0, 0)->faceMinimumSize(small);
    // as many tiles side by side as show a face whole, at most the grid's ten; the places wrap
    // onto further lines in their order
    const auto fitting = [&least](int width) { return qBound(1, width / least.width(), 10); };
    int columns = fitting(room.width());
    int lines = (visibleRows * 10 + columns - 1) / columns;
    const int shared = room.height() / lines;
    Tile *last = page.tileAt(9, visibleRows - 1);
    QVERIFY(page.tileSize().width() >= least.width());
    if (shared >= least.height()) {
        // the lines share the height, the last ones a pixel more each for the remainder
        QCOMPARE(page.shownColumns(), columns);
        QCOMPARE(page.tileSize(), QSize(room.width() / columns, shared));
        const int remainder = room.height() % lines;
        QCOMPARE(page.tallRowsFrom(), remainder > 0 ? lines - remainder : -1);
        QCOMPARE(last->geometry().bottom() + 1, room.height());
        QVERIFY(!area->verticalScrollBar()->isVisible());
    } else {
        // every line as high as a face needs; the desktop scrolls to its last place, and its
        // scroll bar takes from the width
        const int width = room.width() - area->verticalScrollBar()->sizeHint().width();
        columns = fitting(width);
        lines = (visibleRows * 10 + columns - 1) / columns;
        QCOMPARE(page.shownColumns(), columns);
        QCOMPARE(page.tileSize(), QSize(width / columns, least.height()));
        QCOMPARE(page.tallRowsFrom(), -1);
        QCOMPARE(last->geometry().bottom() + 1, lines * least.height());
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        area->ensureWidgetVisible(last);
        QVERIFY(last->visibleRegion().contains(last->rect().center()));
    }
    // nothing beyond the width: no sideways scrolling
    QVERIFY(last->geometry().right() + 1 <= room.width());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    int shown = 0;
    for (int y = 0; y < 30; ++y)
        shown += page.tileAt(0, y)->isVisibleTo(&page) ? 1 : 0;
    QCOMPARE(shown, visibleRows);
}

// favourite positions, the chooser's offer, choosing and freeing a slot
void tst_StaticRooms::roomsBySlotAndChooser()
{
    RoomsFixture f;
    QVERIFY(f.start(standardRooms(), {{QStringLiteral("1"), 3}}));
    QVERIFY(waitFor([&f] { return !f.slot(3)->isFree(); }));
    QCOMPARE(f.slot(3)->getConferenceId(), QStringLiteral("1"));
    QVERIFY(f.slot(3)->isSelected());
    QCOMPARE(f.tab->pages()->currentWidget(), f.page(3));
    for (int i : {0, 1, 2, 4, 5})
        QVERIFY(f.slot(i)->isFree());
    QVERIFY(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceRegister_REQ")));
    QCOMPARE(f.sent(QStringLiteral("ConferenceMembers_REQ")).size(), 1);
    QCOMPARE(f.sent(QStringLiteral("ConferenceMembers_REQ")).first().value(QStringLiteral("Conference_Id")),
             QStringLiteral("1"));
    // the admin room without a place is offered, the other one nowhere
    QVERIFY(waitFor([&f] { return !f.tab->chooser()->isLoadingShown(); }));
    QCOMPARE(f.tab->chooser()->list()->count(), 1);
    QCOMPARE(f.tab->chooser()->list()->item(0)->text(), QStringLiteral("Sales (802)"));
    // the members arrive on their tiles
    QVERIFY(waitFor([&f] { return f.page(3)->tileOfMember(QStringLiteral("202")) != nullptr; }));
    QCOMPARE(f.page(3)->tileOfMember(QStringLiteral("201"))->getPosition(), QPoint(0, 0));
    QCOMPARE(f.page(3)->tileOfMember(QStringLiteral("202"))->getName(), QStringLiteral("Bert"));
    QVERIFY(!f.page(3)->tileOfMember(QStringLiteral("203")));

    // the operator chooses "Sales" for slot 0: one room offered, preselected
    ModalScript script;
    script.then(ModalScript::on<HLMB_StaticConferencesListAllWidget>([](HLMB_StaticConferencesListAllWidget *d) {
        if (d->list()->count() != 1 || !d->list()->currentItem())
            return false;
        QTimer::singleShot(0, button(d, "pushButton_ok"), &QPushButton::released);
        return true;
    }));
    button(f.slot(0)->getCardWidget(), "pushButton_addStaticConference")->released();
    QVERIFY(waitFor([&f] { return !f.slot(0)->isFree(); }));
    QVERIFY(script.done());
    QCOMPARE(f.slot(0)->getConferenceId(), QStringLiteral("2"));
    QVERIFY(f.slot(0)->isSelected());
    QVERIFY(!f.slot(3)->isSelected());
    QCOMPARE(f.favourites(QStringLiteral("2@0")), 1);

    // choosing the same room for another place replaces its row
    f.slot(0)->getCardWidget()->findChild<QPushButton *>(QStringLiteral("pushButton_confirmOk"))->released();
    QVERIFY(waitFor([&f] { return f.slot(0)->isFree(); }));
    QCOMPARE(f.favourites(QStringLiteral("2@0")), 0);
    QVERIFY(f.slot(3)->isSelected());
    // events of the freed room go nowhere
    const int before = f.page(0)->logText().size();
    f.rooms->sendRoomState(QStringLiteral("2"), 0, 1);
    QVERIFY(peerRoundTrip(f.net.link->link, f.net.link->reader, f.net.peer, f.tab.get()));
    QCOMPARE(f.page(0)->logText().size(), before);
}

// the chooser on its own: single room preselected, nothing offered, none selected, odd ids
void tst_StaticRooms::chooserResults()
{
    QWidget parent;
    HLMB_StaticConferencesListAllWidget d(&parent);
    d.clearList();
    d.listComplete();
    QVERIFY(!button(&d, "pushButton_ok")->isEnabled());
    QVERIFY(d.isNothingShown());
    QTimer::singleShot(0, button(&d, "pushButton_cancel"), &QPushButton::released);
    QCOMPARE(d.exec(), -1);

    d.clearList();
    d.addConference(QStringLiteral("12"), QStringLiteral("A"), QStringLiteral("1"));
    d.listComplete();
    QVERIFY(!d.isNothingShown());
    QTimer::singleShot(0, button(&d, "pushButton_ok"), &QPushButton::released);
    QCOMPARE(d.exec(), 12);
    QCOMPARE(d.chosenId(), QStringLiteral("12"));

    d.clearList();
    d.addConference(QStringLiteral("12"), QStringLiteral("A"), QStringLiteral("1"));
    d.addConference(QStringLiteral("x7"), QStringLiteral("B"), QStringLiteral("2"));
    d.list()->clearSelection();
    QTimer::singleShot(0, button(&d, "pushButton_ok"), &QPushButton::released);
    QCOMPARE(d.exec(), -1);
    d.list()->setCurrentRow(1);
    QTimer::singleShot(0, button(&d, "pushButton_ok"), &QPushButton::released);
    QCOMPARE(d.exec(), 0);
    QCOMPARE(d.chosenId(), QStringLiteral("x7"));
}

// The chooser's list ends however the PBX answers the list: with no rooms (a plain answer), with
// an error, or never (after the tab's wait). "None" shows, OK stays off, Cancel leaves.
void tst_StaticRooms::chooserListEnds_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("waitsForTheLimit");
    QTest::newRow("plain answer") << int(PeerRooms::ListAnswer::Plain) << false;
    QTest::newRow("error") << int(PeerRooms::ListAnswer::Error) << false;
    QTest::newRow("no answer") << int(PeerRooms::ListAnswer::None) << true;
}

void tst_StaticRooms::chooserListEnds()
{
    QFETCH(int, answer);
    QFETCH(bool, waitsForTheLimit);
    RoomsFixture f;
    QVERIFY(f.start(standardRooms(), {}));
    QVERIFY2(waitFor([&f] { return !f.tab->chooser()->isLoadingShown(); }), "the room list of the login did not end");
    f.rooms->setListAnswer(PeerRooms::ListAnswer(answer));
    const int lists = f.sent(QStringLiteral("ConferenceList_REQ")).size();

    bool ended = false;
    QElapsedTimer clock;
    TestSupport::LogCapture log;
    ModalScript script;
    script.then(ModalScript::on<HLMB_StaticConferencesListAllWidget>([&ended](HLMB_StaticConferencesListAllWidget *d) {
        if (d->isLoadingShown())
            return false;
        ended = d->isNothingShown() && !button(d, "pushButton_ok")->isEnabled() && d->list()->count() == 0;
        QTimer::singleShot(0, button(d, "pushButton_cancel"), &QPushButton::released);
        return true;
    }));
    clock.start();
    button(f.slot(0)->getCardWidget(), "pushButton_addStaticConference")->released();
    QVERIFY2(waitFor([&script] { return script.done(); }, HLMB_staticConferencesWidget::ListWaitMs + TiedProcess::kEventLimitMs),
             "the chooser's list did not end");
    QVERIFY(ended);
    QCOMPARE(f.sent(QStringLiteral("ConferenceList_REQ")).size(), lists + 1);
    // the limit ended the wait, or the answer did before it (the limit logs when it passes); a
    // coarse timer may fire up to 5 % early
    const bool limitPassed = log.contains(QStringLiteral("no answer to the room list in"));
    QCOMPARE(limitPassed, waitsForTheLimit);
    if (waitsForTheLimit)
        QVERIFY2(clock.elapsed() >= HLMB_staticConferencesWidget::ListWaitMs * 95 / 100 - 50,
                 qPrintable(QString::number(clock.elapsed())));
    QVERIFY(f.slot(0)->isFree());
}

// The chooser offers each room once and only rooms of the link it waits on: the link lost and
// back while it is open (the next login asks for the list once more), a list that names a room
// twice, a room the user no longer administrates when the link is back. The room offered is taken
// with Enter alone and placed once; with none offered Escape leaves the slot free.
void tst_StaticRooms::chooserOffersEachRoomOnce_data()
{
    QTest::addColumn<bool>("linkLostWhileOpen");
    QTest::addColumn<bool>("listedTwice");
    QTest::addColumn<bool>("adminRightLost");
    QTest::addColumn<QStringList>("offeredAtTheEnd");
    const QStringList sales{QStringLiteral("Sales (802)")};
    QTest::newRow("link lost and back while open") << true << false << false << sales;
    QTest::newRow("a room listed twice") << false << true << false << sales;
    QTest::newRow("both") << true << true << false << sales;
    QTest::newRow("link back without the right to the room") << true << false << true << QStringList();
}

void tst_StaticRooms::chooserOffersEachRoomOnce()
{
    QFETCH(bool, linkLostWhileOpen);
    QFETCH(bool, listedTwice);
    QFETCH(bool, adminRightLost);
    QFETCH(QStringList, offeredAtTheEnd);
    RoomsFixture f;
    QList<PeerRooms::Room> rooms = standardRooms();
    if (listedTwice)
        rooms << room(QStringLiteral("2"), QStringLiteral("Sales"), true);
    QVERIFY(f.start(rooms, {{QStringLiteral("1"), 3}}));
    QVERIFY2(waitFor([&f] { return !f.slot(3)->isFree() && !f.tab->chooser()->isLoadingShown(); }),
             "the room list of the login did not end");
    f.tab->show();
    QVERIFY(NtTry::exposed(f.tab.get()));
    auto *bridged = f.slot(3)->getCardWidget()->findChild<QLabel *>(QStringLiteral("label_bridgedValue"));
    QVERIFY(bridged);

    enum Stage { Offered, LinkLost, ListAgain, Chosen };
    Stage stage = Offered;
    QStringList offeredFirst;
    QStringList offered;
    bool okEnabled = false;
    bool noneShown = false;
    const auto rows = [](HLMB_StaticConferencesListAllWidget *d) {
        QStringList texts;
        for (int i = 0; i < d->list()->count(); ++i)
            texts << d->list()->item(i)->text();
        return texts;
    };
    ModalScript script;
    script.then(ModalScript::on<HLMB_StaticConferencesListAllWidget>([&](HLMB_StaticConferencesListAllWidget *d) {
        switch (stage) {
        case Offered:
            if (d->isLoadingShown() || !button(d, "pushButton_ok")->isEnabled())
                return false;
            offeredFirst = rows(d);
            if (!linkLostWhileOpen)
                break;
            f.net.peer.clearReceived();
            f.net.peer.dropClients();
            if (adminRightLost)
                f.rooms->room(QStringLiteral("2"))->isAdmin = false;
            stage = LinkLost;
            return false;
        case LinkLost:
            // the next login has placed the favourite room again: a state event sent to it now
            // comes after the whole list of that login
            if (f.login->successfulLogins() < 2 || f.sent(QStringLiteral("ConferenceRegister_REQ")).isEmpty())
                return false;
            f.rooms->sendRoomState(QStringLiteral("1"), 0, 1);
            stage = ListAgain;
            return false;
        case ListAgain:
            if (bridged->text() != QLatin1String("1") || f.slot(3)->isFree() || d->isLoadingShown())
                return false;
            break;
        case Chosen:
            return false;
        }
        offered = rows(d);
        okEnabled = button(d, "pushButton_ok")->isEnabled();
        noneShown = d->isNothingShown();
        stage = Chosen;
        // by keys alone: Enter takes the room shown, Escape leaves
        const Qt::Key key = offered.isEmpty() ? Qt::Key_Escape : Qt::Key_Return;
        QTimer::singleShot(0, d, [d, key] { QTest::keyClick(d->list(), key); });
        return true;
    }));
    QTest::mouseClick(button(f.slot(0)->getCardWidget(), "pushButton_addStaticConference"), Qt::LeftButton);
    QVERIFY2(waitFor([&script] { return script.done(); }),
             qPrintable(QStringLiteral("the chooser stopped at stage %1, offering %2")
                            .arg(int(stage))
                            .arg(rows(f.tab->chooser()).join(QLatin1String(", ")))));
    QCOMPARE(offeredFirst, QStringList{QStringLiteral("Sales (802)")});
    QCOMPARE(offered, offeredAtTheEnd);
    QCOMPARE(okEnabled, !offeredAtTheEnd.isEmpty());
    QCOMPARE(noneShown, offeredAtTheEnd.isEmpty());
    if (offeredAtTheEnd.isEmpty()) {
        QVERIFY(waitFor([&f] { return !f.tab->chooser()->isVisible(); }));
        QVERIFY(f.slot(0)->isFree());
        QCOMPARE(f.favourites(), 1);
    } else {
        QVERIFY(waitFor([&f] { return !f.slot(0)->isFree(); }));
        QCOMPARE(f.slot(0)->getConferenceId(), QStringLiteral("2"));
        QCOMPARE(f.slot(0)->getConferenceName(), QStringLiteral("Sales"));
        QVERIFY(f.slot(0)->isSelected());
        QCOMPARE(f.favourites(QStringLiteral("2@0")), 1);
        QCOMPARE(f.favourites(), 2);
    }
    // the favourite of the lost link's time is back in its own slot, and in no other
    QCOMPARE(f.slot(3)->getConferenceId(), QStringLiteral("1"));
    for (int i : {1, 2, 4, 5})
        QVERIFY(f.slot(i)->isFree());
}

// the call events of the room on the member tiles, the momentary participants and the log
void tst_StaticRooms::callEventsOnTiles()
{
    RoomsFixture f;
    QVERIFY(startStandard(f));
    auto *page = f.page(3);
    auto *join = button(f.slot(3)->getCardWidget(), "pushButton_join");
    Tile *anna = page->tileOfMember(QStringLiteral("201"));

    pushCall(f, QStringLiteral("c1"), QStringLiteral("201"), true);
    QVERIFY(waitFor([anna] { return anna->isDialing(); }));
    QVERIFY(anna->isConnected());
    QCOMPARE(page->tileOfCall(QStringLiteral("c1")), anna);
    pushCall(f, QStringLiteral("c1"), QStringLiteral("201"), false);
    QVERIFY(waitFor([anna] { return !anna->isDialing(); }));
    // a caller who is no member takes the first free cell
    pushCall(f, QStringLiteral("c2"), QStringLiteral("555"), false);
    QVERIFY(waitFor([page] { return page->tileOfCall(QStringLiteral("c2")) != nullptr; }));
    Tile *guest = page->tileOfCall(QStringLiteral("c2"));
    QCOMPARE(guest->getPosition(), QPoint(2, 0));
    QVERIFY(guest->isMomentary());
    QVERIFY(guest->property("qp_connected").toBool());
    // the operator's own call disables "Join me" until it ends
    QVERIFY(join->isEnabled());
    pushCall(f, QStringLiteral("c3"), QStringLiteral("100"), false);
    QVERIFY(waitFor([join] { return !join->isEnabled(); }));
    pushCall(f, QStringLiteral("c3"), QString(), false, true);
    QVERIFY(waitFor([join] { return join->isEnabled(); }));
    // a dialled member released while dialing, a connected one released
    pushCall(f, QStringLiteral("c4"), QStringLiteral("202"), true);
    pushCall(f, QStringLiteral("c4"), QString(), false, true);
    pushCall(f, QStringLiteral("c1"), QString(), false, true);
    QVERIFY(waitFor([anna] { return !anna->isConnected(); }));
    QVERIFY(!anna->isEmpty());
    QCOMPARE(anna->getNumber(), QStringLiteral("201"));
    QVERIFY(!page->tileOfCall(QStringLiteral("c1")));
    // the guest leaves: its cell is free again
    pushCall(f, QStringLiteral("c2"), QString(), false, true);
    QVERIFY(waitFor([guest] { return guest->isEmpty(); }));
    // a release of a call the desktop never knew leaves nothing
    pushCall(f, QStringLiteral("c9"), QStringLiteral("777"), false, true);
    QVERIFY(peerRoundTrip(f.net.link->link, f.net.link->reader, f.net.peer, f.tab.get()));
    QVERIFY(page->tileAt(2, 0)->isEmpty());

    const QStringList lines = logLines(page);
    // the room's state comes after the first call of the room
    const QStringList expected{"Part dialing: Anna", "Conference begin", "Part connect: Anna", "Part connect: 555",
                               "Part connect: 100", "Part released: 100", "Part dialing: Bert",
                               "Part released while dialing: Bert", "Part released: Anna", "Part released: 555",
                               "Conference finished"};
    QStringList got;
    for (const QString &l : lines) {
        if (!l.startsWith(QLatin1String("Mic")))
            got << l.trimmed();
    }
    QCOMPARE(got, expected);
}

// a member's microphone by number, a momentary call's by call id; all off for the room
void tst_StaticRooms::microphonesAndAllOff()
{
    RoomsFixture f;
    QVERIFY(startStandard(f));
    auto *page = f.page(3);
    pushCall(f, QStringLiteral("c1"), QStringLiteral("201"), false);
    pushCall(f, QStringLiteral("c2"), QStringLiteral("555"), false);
    QVERIFY(waitFor([page] { return page->tileOfCall(QStringLiteral("c2")) != nullptr; }));
    button(page->tileOfMember(QStringLiteral("201")), "pushButton_micMute")->released();
    QVERIFY(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceSetMember_REQ")));
    const PeerElement set = f.sent(QStringLiteral("ConferenceSetMember_REQ")).last();
    QCOMPARE(set.value(QStringLiteral("Number")), QStringLiteral("201"));
    QCOMPARE(set.value(QStringLiteral("Muted")), QStringLiteral("On"));
    QVERIFY(set.has(QStringLiteral("All_Calls")));
    button(page->tileOfCall(QStringLiteral("c2")), "pushButton_micMute")->released();
    QVERIFY(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceMute_REQ")));
    QCOMPARE(f.sent(QStringLiteral("ConferenceMute_REQ")).last().value(QStringLiteral("Call_Id")), QStringLiteral("c2"));

    button(f.slot(3)->getCardWidget(), "pushButton_allMicOff")->released();
    QVERIFY(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceSetMembers_REQ")));
    const PeerElement all = f.sent(QStringLiteral("ConferenceSetMembers_REQ")).last();
    QCOMPARE(all.value(QStringLiteral("Conference_Id")), QStringLiteral("1"));
    QCOMPARE(all.value(QStringLiteral("Muted")), QStringLiteral("On"));
    QVERIFY(all.has(QStringLiteral("All_Calls")));
    QCOMPARE(all.value(QStringLiteral("Filter/VisibleButtons")), QStringLiteral("True"));
    QCOMPARE(all.value(QStringLiteral("Filter/AutoMuted")), QStringLiteral("False"));

    // the PBX's mute of all auto-muted calls touches only those
    PeerRooms::Call auto1;
    auto1.callId = QStringLiteral("c2");
    auto1.number = QStringLiteral("555");
    auto1.autoMuted = true;
    f.rooms->sendCall(QStringLiteral("1"), auto1);
    QVERIFY(waitFor([page] { return page->tileOfCall(QStringLiteral("c2"))->isAutoMuted(); }));
    tStaticConferenceCallEV allCalls;
    allCalls.conferenceId = QStringLiteral("1");
    allCalls.scope = QStringLiteral("allCalls");
    allCalls.muted = QStringLiteral("On");
    allCalls.filterAutoMuted = QStringLiteral("True");
    f.tab->setStaticConferenceCall_EV(allCalls);
    QVERIFY(page->tileOfCall(QStringLiteral("c2"))->isMuted());
    QVERIFY(!page->tileOfMember(QStringLiteral("201"))->isMuted());
}

// A member the PBX places on another cell (another operator moved it) shows only there.
void tst_StaticRooms::memberMovedByThePbx_data()
{
    // events: "number:x,y" shows the member on that cell, "number:hidden" takes its tile away;
    // inCall: a member whose call is on its tile before the events
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("inCall");
    QTest::addColumn<QStringList>("cells");
    const auto row = [](const char *name, const QStringList &events, const QStringList &cells,
                        const QString &inCall = QString()) { QTest::newRow(name) << events << inCall << cells; };
    row("to a free cell", {"201:4,2"}, {"201:4,2", "202:1,0"});
    row("along its row", {"201:2,0"}, {"201:2,0", "202:1,0"});
    row("hidden", {"201:hidden"}, {"202:1,0"});
    row("a swap, the moved member's event first", {"201:1,0", "202:0,0"}, {"201:1,0", "202:0,0"});
    row("a swap, the other member's event first", {"202:0,0", "201:1,0"}, {"201:1,0", "202:0,0"});
    row("onto another member whose own event never comes", {"201:1,0"}, {"201:1,0", "202:0,0"});
    row("a move's answer, then a swap's two", {"201:5,5", "202:5,5", "201:1,0"}, {"201:1,0", "202:5,5"});
    row("a hidden member shown on another's cell", {"203:1,0"}, {"201:0,0", "202:2,0", "203:1,0"});
    row("that, then the other member's own event", {"203:1,0", "202:3,3"}, {"201:0,0", "202:3,3", "203:1,0"});
    row("onto a member in a call", {"201:1,0"}, {"201:1,0", "202:0,0"}, QStringLiteral("202"));
    row("a member in a call onto another", {"202:0,0"}, {"201:1,0", "202:0,0"}, QStringLiteral("202"));
}

// Members placed and moved by the PBX's events, in every order the PBX may send a move's events
// in (an answer to an earlier move can come after a later move's): after each event the member is
// on the event's cell, and every shown member on exactly one tile, never a member without one.
void tst_StaticRooms::memberMovedByThePbx()
{
    QFETCH(QStringList, events);
    QFETCH(QString, inCall);
    QFETCH(QStringList, cells);
    RoomsFixture f;
    QVERIFY(startStandard(f));
    auto *page = f.page(3);
    const QStringList numbers{QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")};
    // the first fault of the page's tiles against its members: empty when none
    const auto faultOfTiles = [page, &numbers]() -> QString {
        for (const QString &number : numbers) {
            QList<QPoint> holding;
            for (int y = 0; y < page->rows(); ++y) {
                for (int x = 0; x < page->columns(); ++x) {
                    const Tile *t = page->tileAt(x, y);
                    if (t && !t->isEmpty() && !t->isMomentary() && t->getNumber() == number)
                        holding << QPoint(x, y);
                }
            }
            const tSTATIC_MEMBER_FULL *m = page->permanentMember(number);
            const int shown = m && m->visible ? 1 : 0;
            const Tile *indexed = page->tileOfMember(number);
            if (holding.size() != shown || (indexed ? indexed->getPosition() : QPoint(-1, -1)) !=
                                               (shown ? holding.first() : QPoint(-1, -1))) {
                QStringList at;
                for (const QPoint &p : qAsConst(holding))
                    at << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
                return QStringLiteral("member %1 (%2) on the tiles [%3], its tile in the index %4")
                    .arg(number, shown ? QStringLiteral("shown") : QStringLiteral("hidden"), at.join(QLatin1Char(' ')),
                         indexed ? QStringLiteral("%1,%2").arg(indexed->getPosition().x()).arg(indexed->getPosition().y())
                                 : QStringLiteral("none"));
            }
        }
        return QString();
    };
    if (!inCall.isEmpty()) {
        pushCall(f, QStringLiteral("c1"), inCall, false);
        QVERIFY(waitFor([page] { return page->tileOfCall(QStringLiteral("c1")) != nullptr; }));
    }
    QVERIFY2(faultOfTiles().isEmpty(), qPrintable(faultOfTiles()));
    for (const QString &event : qAsConst(events)) {
        const QString number = event.section(QLatin1Char(':'), 0, 0);
        const QString cell = event.section(QLatin1Char(':'), 1);
        auto &members = f.rooms->room(QStringLiteral("1"))->members;
        auto m = std::find_if(members.begin(), members.end(),
                              [&number](const PeerRooms::Member &known) { return known.number == number; });
        QVERIFY(m != members.end());
        PeerRooms::Member moved = *m;
        moved.visible = cell != QLatin1String("hidden");
        if (moved.visible) {
            moved.x = cell.section(QLatin1Char(','), 0, 0).toInt();
            moved.y = cell.section(QLatin1Char(','), 1).toInt();
        }
        f.rooms->sendMember(QStringLiteral("1"), moved);
        // the event has come once the peer's answer to a later probe has
        QVERIFY(peerRoundTrip(f.net.link->link, f.net.link->reader, f.net.peer, f.tab.get()));
        QVERIFY(passPostedEvents());
        const Tile *t = page->tileAt(moved.x, moved.y);
        if (moved.visible)
            QVERIFY2(t && t->getNumber() == number && !t->isMomentary(),
                     qPrintable(QStringLiteral("%1 is not on the cell of its event %2").arg(number, event)));
        const QString fault = faultOfTiles();
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("after %1: %2").arg(event, fault)));
    }
    QStringList shown;
    for (const QString &number : qAsConst(numbers)) {
        if (const Tile *t = page->tileOfMember(number))
            shown << QStringLiteral("%1:%2,%3").arg(number).arg(t->getPosition().x()).arg(t->getPosition().y());
    }
    QCOMPARE(shown, cells);
    // a call goes with its member's tile
    if (!inCall.isEmpty()) {
        const Tile *t = page->tileOfMember(inCall);
        QVERIFY(t);
        QCOMPARE(page->tileOfCall(QStringLiteral("c1")), t);
        QVERIFY(t->isConnected());
    }
}

// layout editing: a drop on an empty cell sends one position, on another member two
void tst_StaticRooms::movingTiles()
{
    RoomsFixture f;
    QVERIFY(startStandard(f));
    auto *page = f.page(3);
    // outside layout editing a drop changes nothing
    page->dropTileOn(page->tileAt(0, 0), page->tileAt(5, 5));
    QVERIFY(page->tileAt(5, 5)->isEmpty());
    f.tab->onSendConferenceEditLockRequest(QStringLiteral("1"), StaticConfEdit_Desktop);
    QVERIFY(waitFor([page] { return page->editState() == StaticConfEdit_Desktop; }));
    QVERIFY(page->tileAt(0, 0)->isEditMode());
    f.net.peer.clearReceived();
    page->dropTileOn(page->tileAt(0, 0), page->tileAt(5, 5));
    QCOMPARE(page->tileAt(5, 5)->getNumber(), QStringLiteral("201"));
    QVERIFY(page->tileAt(0, 0)->isEmpty());
    QVERIFY(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceSetMember_REQ")));
    QVERIFY(linkRoundTrip(f.net.link->link, f.net.peer));
    QCOMPARE(f.sent(QStringLiteral("ConferenceSetMember_REQ")).size(), 1);
    QCOMPARE(f.sent(QStringLiteral("ConferenceSetMember_REQ")).first().value(QStringLiteral("Button/PosX")),
             QStringLiteral("5"));
    f.net.peer.clearReceived();
    page->dropTileOn(page->tileAt(5, 5), page->tileAt(1, 0));
    QVERIFY2(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceSetMember_REQ"),
                                       TiedProcess::kEventLimitMs, 2),
             qPrintable(QStringLiteral("%1 of the two positions of a swap reached the PBX")
                            .arg(f.sent(QStringLiteral("ConferenceSetMember_REQ")).size())));
    // (a member without a tile fails the check instead of ending the test)
    const auto placeOf = [page](const char *member) {
        const auto *tile = page->tileOfMember(QLatin1String(member));
        return tile ? tile->getPosition() : QPoint(-1, -1);
    };
    WAIT_VERIFY2(placeOf("202") == QPoint(5, 5) && placeOf("201") == QPoint(1, 0),
                 qPrintable(QStringLiteral("after the swap 202 at %1,%2 and 201 at %3,%4 (-1: no tile)")
                                .arg(placeOf("202").x())
                                .arg(placeOf("202").y())
                                .arg(placeOf("201").x())
                                .arg(placeOf("201").y())));
    // the PBX confirms: the tiles stay where they were dropped, checked once the peer's answer to
    // a later probe has come back behind the confirmation
    QVERIFY(peerRoundTrip(f.net.link->link, f.net.link->reader, f.net.peer, f.tab.get()));
    QVERIFY(passPostedEvents());
    QCOMPARE(placeOf("202"), QPoint(5, 5));
    QVERIFY(page->tileAt(0, 0)->isEmpty());
}

// the edit lock: granted, refused, not answered in time, answered late, a second request
void tst_StaticRooms::editLock()
{
    RoomsFixture f;
    QVERIFY(startStandard(f));
    auto *card = f.slot(3)->getCardWidget();
    const auto editSettings = [card] {
        card->findChild<QPushButton *>(QStringLiteral("menu_editSettings"))->released();
    };
    QVERIFY(waitFor([card] { return !card->settings().isAdmin.isEmpty(); }));

    // refused
    f.rooms->setLockAnswer(0, QStringLiteral("Locked"));
    ModalScript refused;
    refused.then(ModalScript::press(QMessageBox::Ok, &refused));
    editSettings();
    QVERIFY(waitFor([&refused] { return refused.done(); }));
    QCOMPARE(refused.titles(), QStringList{"Warning!"});
    QCOMPARE(refused.texts(), QStringList{"Unable to edit conference."});
    QVERIFY(f.tab->pendingEditRoomId().isEmpty());

    // no answer within the wait, then a late grant that goes back at once; no second request
    f.rooms->setLockAnswer(6000);
    f.net.peer.clearReceived();
    ModalScript late;
    late.then(ModalScript::press(QMessageBox::Ok, &late));
    editSettings();
    f.tab->onSendConferenceEditLockRequest(QStringLiteral("1"), StaticConfEdit_Members);
    QVERIFY2(waitFor([&late] { return late.done(); }), "no word that the lock was not granted in time");
    QCOMPARE(late.texts(), QStringList{"The PBX did not grant permission to edit. Please try again later."});
    QCOMPARE(f.sent(QStringLiteral("ConferenceEditLock_REQ")).size(), 1);
    QVERIFY2(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceEditUnlock_REQ"),
                                       TiedProcess::kEventLimitMs),
             "the late grant was not given back");
    QCOMPARE(f.slot(3)->getEditType(), 0);

    // granted: the settings page; the other slots are locked
    f.rooms->setLockAnswer(0);
    editSettings();
    QVERIFY(waitFor([&f] { return f.slot(3)->getEditType() == StaticConfEdit_Settings; }));
    QCOMPARE(f.page(3)->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget()->objectName(),
             QStringLiteral("scrollArea_settings"));
    QVERIFY(f.page(3)->findChild<QWidget *>(QStringLiteral("page_settings"))->isVisibleTo(f.page(3)));
    QVERIFY(f.slot(0)->isLocked());
    QVERIFY(card->lookSheet().contains(QLatin1String("border-color: red")));
    QVERIFY(!card->findChild<QPushButton *>(QStringLiteral("pushButton_settings"))->menu());
    // leaving without changes asks nothing and gives the lock back
    QVERIFY(!f.page(3)->hasUnsavedChanges());
    f.net.peer.clearReceived();
    button(f.page(3), "pushButton_cancel")->released();
    QVERIFY(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceEditUnlock_REQ")));
    QVERIFY(waitFor([&f] { return f.slot(3)->getEditType() == 0 && !f.slot(0)->isLocked(); }));
    QVERIFY(f.tab->pendingEditRoomId().isEmpty());

    // another user's lock shows on the card and keeps its menu closed
    f.rooms->setEditLockedBy(QStringLiteral("1"), QStringLiteral("55"));
    QVERIFY(waitFor([card] { return card->isLockedByOther(); }));
    QVERIFY(!card->findChild<QPushButton *>(QStringLiteral("pushButton_settings"))->isEnabled());
    f.rooms->setEditLockedBy(QStringLiteral("1"), QString());
    QVERIFY(waitFor([card] { return !card->isLockedByOther(); }));
}

// An edit lock answered after the wait, when the operator has asked again meanwhile: the late
// answer belongs to the first request, never to the one the operator waits for. A late grant of
// another room goes back at once and the room asked for enters editing on its own answer; the same
// room asked again is not asked twice and takes the late answer. Whatever the orders, the lock the
// tab holds at the end is the one it gives back when the editing ends.
void tst_StaticRooms::lateLockAnswers_data()
{
    QTest::addColumn<QString>("secondRoom");
    QTest::addColumn<QString>("firstError");
    QTest::addColumn<QString>("secondError");
    QTest::addColumn<QString>("editedRoom");
    QTest::addColumn<int>("unlocksOfFirst");
    QTest::addColumn<QStringList>("boxesAfterTheWait");
    const QString locked = QStringLiteral("Locked");
    const QStringList unable{QStringLiteral("Unable to edit conference.")};
    QTest::newRow("late grant, another room granted") << "2" << "" << "" << "2" << 1 << QStringList();
    QTest::newRow("late grant, another room refused") << "2" << "" << locked << "" << 1 << unable;
    QTest::newRow("late refusal, another room granted") << "2" << locked << "" << "2" << 0 << QStringList();
    QTest::newRow("late refusal, another room refused") << "2" << locked << locked << "" << 0 << unable;
    QTest::newRow("late grant of the room asked again") << "1" << "" << "" << "1" << 0 << QStringList();
    QTest::newRow("late refusal of the room asked again") << "1" << locked << "" << "" << 0 << unable;
}

void tst_StaticRooms::lateLockAnswers()
{
    QFETCH(QString, secondRoom);
    QFETCH(QString, firstError);
    QFETCH(QString, secondError);
    QFETCH(QString, editedRoom);
    QFETCH(int, unlocksOfFirst);
    QFETCH(QStringList, boxesAfterTheWait);
    const QString first = QStringLiteral("1");
    RoomsFixture f;
    QVERIFY(f.start(standardRooms(), {{first, 3}, {QStringLiteral("2"), 0}}));
    const QHash<QString, int> slotOf{{first, 3}, {QStringLiteral("2"), 0}};
    const auto card = [&f, &slotOf](const QString &id) { return f.slot(slotOf.value(id))->getCardWidget(); };
    QVERIFY2(waitFor([&] { return !card(first)->settings().isAdmin.isEmpty() && !card("2")->settings().isAdmin.isEmpty(); }),
             "the rooms' settings did not come");
    const auto editSettings = [&card](const QString &id) {
        card(id)->findChild<QPushButton *>(QStringLiteral("menu_editSettings"))->click();
    };
    const auto edited = [&f, &slotOf] {
        QStringList rooms;
        for (auto it = slotOf.cbegin(); it != slotOf.cend(); ++it) {
            if (f.slot(it.value())->getEditType() == StaticConfEdit_Settings)
                rooms << it.key();
        }
        return rooms.join(QLatin1Char(','));
    };
    const auto unlocksOf = [&f](const QString &id) {
        int n = 0;
        for (const PeerElement &e : f.sent(QStringLiteral("ConferenceEditUnlock_REQ")))
            n += e.value(QStringLiteral("Conference_Id")) == id ? 1 : 0;
        return n;
    };
    const auto settled = [&f] {
        return peerRoundTrip(f.net.link->link, f.net.link->reader, f.net.peer, f.tab.get())
               && linkRoundTrip(f.net.link->link, f.net.peer);
    };
    f.net.peer.clearReceived();

    // the first request waits past the tab's wait, which says so
    {
        ModalScript wait;
        wait.then(ModalScript::press(QMessageBox::Ok, &wait));
        f.rooms->setLockAnswer(PeerRooms::HoldLockAnswer, firstError);
        editSettings(first);
        QVERIFY2(waitFor([&wait] { return wait.done(); }), "no word that the lock was not granted in time");
        QCOMPARE(wait.texts(), QStringList{"The PBX did not grant permission to edit. Please try again later."});
    }
    QCOMPARE(f.rooms->heldLocks(), 1);
    // the second request's wait outlasts the steps below however loaded the machine: only the
    // first one is to end unanswered
    f.tab->setEditLockWaitMs(10 * 60 * 1000);

    // the operator asks again; the first answer comes, then the second where one was asked for
    ModalScript after;
    for (int i = 0; i < boxesAfterTheWait.size(); ++i)
        after.then(ModalScript::press(QMessageBox::Ok, &after));
    f.rooms->setLockAnswer(PeerRooms::HoldLockAnswer, secondError);
    editSettings(secondRoom);
    QVERIFY(settled());
    QCOMPARE(f.rooms->heldLocks(), secondRoom == first ? 1 : 2);
    QCOMPARE(f.sent(QStringLiteral("ConferenceEditLock_REQ")).size(), secondRoom == first ? 1 : 2);
    f.rooms->answerHeldLock();
    if (secondRoom != first) {
        // the late answer of the first room is not the answer the operator waits for
        QVERIFY(settled());
        QCOMPARE(edited(), QString());
        QCOMPARE(f.tab->pendingEditRoomId(), secondRoom);
        QCOMPARE(unlocksOf(first), unlocksOfFirst);
        f.rooms->answerHeldLock();
    }
    // the answer waited for: a box that says no, or the editing
    QVERIFY2(waitFor([&] { return after.done() && (boxesAfterTheWait.size() > 0 || edited() == editedRoom); }),
             qPrintable(QStringLiteral("boxes: %1; in editing: %2").arg(after.texts().join(QLatin1String("; ")), edited())));
    QVERIFY(settled());
    QCOMPARE(after.texts(), boxesAfterTheWait);
    QCOMPARE(edited(), editedRoom);
    QCOMPARE(unlocksOf(first), unlocksOfFirst);
    QCOMPARE(f.tab->pendingEditRoomId(), editedRoom);
    // the PBX holds exactly the lock of the room in editing
    for (const QString &id : {first, QStringLiteral("2")})
        QCOMPARE(f.rooms->editLockedBy(id), id == editedRoom ? UserInfo::userId() : QString());
    if (editedRoom.isEmpty())
        return;
    // leaving the editing gives that lock back and frees the other room's card
    button(f.page(slotOf.value(editedRoom)), "pushButton_cancel")->click();
    QVERIFY2(waitFor([&] { return f.rooms->editLockedBy(editedRoom).isEmpty() && edited().isEmpty(); }),
             "the lock of the room in editing was not given back");
    QVERIFY(waitFor([&f] { return f.tab->pendingEditRoomId().isEmpty() && !f.slot(0)->isLocked() && !f.slot(3)->isLocked(); }));
}

// A room taken off its place while its edit lock is awaited: a grant that comes then goes back at
// once, a refusal says nothing, and the operator can edit another room right away.
void tst_StaticRooms::lockOfARoomTakenOffItsPlace_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("granted") << QString();
    QTest::newRow("refused") << QStringLiteral("Locked");
}

void tst_StaticRooms::lockOfARoomTakenOffItsPlace()
{
    QFETCH(QString, answer);
    const QString first = QStringLiteral("1");
    const QString other = QStringLiteral("2");
    RoomsFixture f;
    QVERIFY(f.start(standardRooms(), {{first, 3}, {other, 0}}));
    auto *firstCard = f.slot(3)->getCardWidget();
    auto *otherCard = f.slot(0)->getCardWidget();
    QVERIFY2(waitFor([&] { return !firstCard->settings().isAdmin.isEmpty() && !otherCard->settings().isAdmin.isEmpty(); }),
             "the rooms' settings did not come");
    const auto settled = [&f] {
        return peerRoundTrip(f.net.link->link, f.net.link->reader, f.net.peer, f.tab.get())
               && linkRoundTrip(f.net.link->link, f.net.peer);
    };
    f.net.peer.clearReceived();
    // the held answer is given before the wait could end however loaded the machine
    f.tab->setEditLockWaitMs(10 * 60 * 1000);
    f.rooms->setLockAnswer(PeerRooms::HoldLockAnswer, answer);
    firstCard->findChild<QPushButton *>(QStringLiteral("menu_editSettings"))->click();
    QVERIFY(waitFor([&f] { return f.rooms->heldLocks() == 1; }));
    // taken off its place from the card's menu, confirmed
    firstCard->findChild<QPushButton *>(QStringLiteral("menu_remove"))->click();
    button(firstCard, "pushButton_confirmOk")->click();
    QVERIFY(waitFor([&f] { return f.slot(3)->isFree(); }));

    ModalScript none;
    f.rooms->answerHeldLock();
    QVERIFY(settled());
    QCOMPARE(none.titles(), QStringList());
    QCOMPARE(f.rooms->editLockedBy(first), QString());
    QCOMPARE(f.sent(QStringLiteral("ConferenceEditUnlock_REQ")).size(), answer.isEmpty() ? 1 : 0);
    QVERIFY(f.tab->pendingEditRoomId().isEmpty());
    for (int i = 0; i < HLMB_staticConferencesWidget::kSlots; ++i)
        QCOMPARE(f.slot(i)->getEditType(), 0);

    // the other room is edited at once
    f.rooms->setLockAnswer(0);
    otherCard->findChild<QPushButton *>(QStringLiteral("menu_editSettings"))->click();
    QVERIFY2(waitFor([&f] { return f.slot(0)->getEditType() == StaticConfEdit_Settings; }),
             qPrintable(none.titles().join(QLatin1String("; "))));
    QCOMPARE(f.rooms->editLockedBy(other), UserInfo::userId());
    button(f.page(0), "pushButton_cancel")->click();
    QVERIFY(waitFor([&f, &other] { return f.rooms->editLockedBy(other).isEmpty() && f.slot(0)->getEditType() == 0; }));
    QCOMPARE(none.titles(), QStringList());
}

// the members list turned into requests: removal, unpin, rename, a new number; then the unlock
void tst_StaticRooms::membersListBecomesRequests()
{
    RoomsFixture f;
    QVERIFY(startStandard(f));
    auto *card = f.slot(3)->getCardWidget();
    QVERIFY(waitFor([card] { return !card->settings().isAdmin.isEmpty(); }));
    card->findChild<QPushButton *>(QStringLiteral("menu_editMembers"))->released();
    QVERIFY(waitFor([&f] { return f.slot(3)->getEditType() == StaticConfEdit_Members; }));
    // the other rooms may hand members over
    QCOMPARE(f.slot(0)->getEditType(), int(StaticConfEdit_MembersSource));
    auto *table = f.page(3)->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(table->rowCount(), 3);
    const auto rowOf = [table](const QString &number) {
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->item(r, 1)->text() == number)
                return r;
        }
        return -1;
    };
    QVERIFY(f.tab->addStaticConferenceMemberToSettings(QStringLiteral("1"), QString(), QStringLiteral("12"),
                                                      QStringLiteral("New")));
    QVERIFY(!f.tab->addStaticConferenceMemberToSettings(QStringLiteral("1"), QString(), QStringLiteral("12"),
                                                       QStringLiteral("New")));
    f.page(3)->on_tableWidget_cellClicked(rowOf(QStringLiteral("203")), 3); // remove Cleo
    f.page(3)->on_tableWidget_cellClicked(rowOf(QStringLiteral("202")), 2); // unpin Bert
    table->item(rowOf(QStringLiteral("202")), 0)->setText(QStringLiteral("Bertie"));
    table->item(rowOf(QStringLiteral("201")), 0)->setText(QStringLiteral("Ann"));
    QVERIFY(f.page(3)->hasUnsavedChanges());
    f.net.peer.clearReceived();
    button(f.page(3), "pushButton_saveToPBX_members")->released();
    QVERIFY(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceSet_REQ")));
    QVERIFY(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceEditUnlock_REQ")));
    QStringList shapes;
    for (const PeerElement &r : f.net.peer.received()) {
        if (r.name == QLatin1String("ConferenceDelMember_REQ") || r.name == QLatin1String("ConferenceAddMember_REQ") ||
            r.name == QLatin1String("ConferenceSetMember_REQ") || r.name == QLatin1String("ConferenceResetMember_REQ"))
            shapes << r.name + QLatin1Char(' ') + r.value(QStringLiteral("Number")) + QLatin1Char(' ') +
                          r.value(QStringLiteral("Button/Name")) + QLatin1Char(' ') +
                          r.value(QStringLiteral("Button/Visible")) + (r.has(QStringLiteral("Reset/Button")) ? " reset" : "");
    }
    shapes.sort();
    QCOMPARE(shapes, (QStringList{"ConferenceAddMember_REQ 12 New Off", "ConferenceDelMember_REQ 203  ",
                                  "ConferenceResetMember_REQ 202   reset", "ConferenceSetMember_REQ 201 Ann On",
                                  "ConferenceSetMember_REQ 202 Bertie Off"}));
    // the new name goes after the reset
    QStringList bert;
    for (const PeerElement &r : f.net.peer.received()) {
        if (r.value(QStringLiteral("Number")) == QLatin1String("202"))
            bert << r.name;
    }
    QCOMPARE(bert, (QStringList{"ConferenceResetMember_REQ", "ConferenceSetMember_REQ"}));
    QVERIFY(waitFor([&f] { return f.slot(3)->getEditType() == 0 && f.slot(0)->getEditType() == 0; }));
    // the PBX's confirmations: Bert left the desktop, Cleo the room
    QVERIFY(waitFor([&f] { return !f.page(3)->tileOfMember(QStringLiteral("202")); }));
    QVERIFY(waitFor([&f] { return !f.page(3)->permanentMember(QStringLiteral("203")); }));
}

void tst_StaticRooms::pinLimits_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("advice");
    QTest::newRow("small tiles") << "Small" << 300 << "You can change number of slots in options.";
    QTest::newRow("big tiles") << "Normal" << 150 << "Try to remove unnecessary members.";
}

// pinning stops at the capacity of the member area, with advice that fits the tile size
void tst_StaticRooms::pinLimits()
{
    QFETCH(QString, size);
    QFETCH(int, limit);
    QFETCH(QString, advice);
    HLMB_SingleStaticConferencePageWidget page;
    page.initConferenceDesktop(1000, 600);
    QVERIFY2(waitFor([&page] { return page.isDesktopComplete(); }), "the page's desktop was not complete");
    tStaticConferenceSettingsEV s;
    s.conferenceId = QStringLiteral("1");
    s.buttonsSize = size;
    page.setStaticConferenceConferenceSettings_EV(s);
    for (int i = 0; i <= limit; ++i) {
        tStaticConferenceMemberData m;
        m.number = QString::number(1000 + i);
        page.addPermanentMember(m);
    }
    page.setIsInEdit(StaticConfEdit_Members);
    auto *table = page.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    for (int r = 0; r < limit; ++r)
        page.on_tableWidget_cellClicked(r, 2);
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Ok, &script));
    page.on_tableWidget_cellClicked(limit, 2);
    QVERIFY(script.done());
    QVERIFY(script.texts().value(0).endsWith(advice));
    QVERIFY(!table->item(limit, 2)->data(Qt::UserRole + 1).toBool());
}

// saving the settings page: default member settings, reset, acoustics of the calls, room settings
void tst_StaticRooms::settingsSavedInOrder()
{
    RoomsFixture f;
    QVERIFY(startStandard(f));
    auto *card = f.slot(3)->getCardWidget();
    QVERIFY(waitFor([card] { return !card->settings().isAdmin.isEmpty(); }));
    card->findChild<QPushButton *>(QStringLiteral("menu_editSettings"))->released();
    QVERIFY(waitFor([&f] { return f.slot(3)->getEditType() == StaticConfEdit_Settings; }));
    auto *form = f.page(3)->settingsForm();
    form->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("Board & Co"));
    form->findChild<QLineEdit *>(QStringLiteral("lineEdit_pin"))->clear();
    // leaving with changes asks; Discard gives the lock back without sending
    ModalScript ask;
    ask.then(ModalScript::press(QMessageBox::Discard, &ask));
    f.net.peer.clearReceived();
    button(f.page(3), "pushButton_cancel")->released();
    QVERIFY(ask.done());
    QCOMPARE(ask.titles(), QStringList{"Unsaved changes"});
    QVERIFY(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceEditUnlock_REQ")));
    QVERIFY(f.sent(QStringLiteral("ConferenceSet_REQ")).isEmpty());
    QVERIFY(waitFor([&f] { return f.tab->pendingEditRoomId().isEmpty() && !f.slot(0)->isLocked(); }));

    card->findChild<QPushButton *>(QStringLiteral("menu_editSettings"))->released();
    QVERIFY(waitFor([&f] { return f.slot(3)->getEditType() == StaticConfEdit_Settings; }));
    form->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("Board & Co"));
    f.net.peer.clearReceived();
    button(f.page(3), "pushButton_saveToPBX")->released();
    QVERIFY(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceEditUnlock_REQ")));
    QStringList order;
    for (const PeerElement &r : f.net.peer.received()) {
        if (r.module == QLatin1String("Calls"))
            order << r.name;
    }
    QCOMPARE(order, (QStringList{"ConferenceSetMembersDefault_REQ", "ConferenceResetMembers_REQ",
                                 "ConferenceDenoiseOn_REQ", "ConferenceDropSilenceOff_REQ", "ConferenceDetectTalkOn_REQ",
                                 "ConferenceSet_REQ", "ConferenceEditUnlock_REQ"}));
    for (const char *acoustic : {"ConferenceDenoiseOn_REQ", "ConferenceDropSilenceOff_REQ", "ConferenceDetectTalkOn_REQ"})
        QVERIFY(f.sent(QLatin1String(acoustic)).first().has(QStringLiteral("All_Calls")));
    const PeerElement reset = f.sent(QStringLiteral("ConferenceResetMembers_REQ")).first();
    QVERIFY(!reset.has(QStringLiteral("Reset/Muted")));
    QVERIFY(reset.has(QStringLiteral("Reset/Denoise")));
    QCOMPARE(f.sent(QStringLiteral("ConferenceSet_REQ")).first().value(QStringLiteral("Name")), QStringLiteral("Board & Co"));
    QVERIFY(waitFor([&f] { return f.slot(3)->getCardWidget()->settings().name == QLatin1String("Board & Co"); }));
    QVERIFY(waitFor([&f] { return f.slot(3)->getEditType() == 0; }));
}

void tst_StaticRooms::settingsFormMappings_data()
{
    QTest::addColumn<QString>("talking");
    QTest::addColumn<QString>("silence");
    QTest::addColumn<int>("talkingPos");
    QTest::addColumn<int>("silencePos");
    QTest::addColumn<QString>("talkingOut");
    QTest::addColumn<QString>("silenceOut");
    QTest::addColumn<QString>("silenceLabel");
    QTest::newRow("steps") << "0" << "1500" << 1 << 2 << "0" << "1500" << "2 (default)";
    QTest::newRow("between steps") << "800" << "2600" << 3 << 4 << "500" << "2500" << "4";
    QTest::newRow("edges") << "3000" << "1249" << 5 << 1 << "3000" << "1000" << "1";
}

// the form's loading and collecting: slider steps, on/off words, language, PIN removal, sizes
void tst_StaticRooms::settingsFormMappings()
{
    QFETCH(QString, talking);
    QFETCH(QString, silence);
    QFETCH(int, talkingPos);
    QFETCH(int, silencePos);
    QFETCH(QString, talkingOut);
    QFETCH(QString, silenceOut);
    QFETCH(QString, silenceLabel);
    HLMB_StaticConferenceSettingsWidget form;
    tStaticConferenceSettingsEV s;
    s.conferenceId = QStringLiteral("1");
    s.name = QStringLiteral("Board");
    s.pin = QStringLiteral("1234");
    s.language = QStringLiteral("en");
    s.adminsOnly = QStringLiteral("on");
    s.newSoundType = QStringLiteral("SoundAndName");
    s.buttonsSize = QStringLiteral("small");
    tStaticConferenceMembersEV m;
    m.talkingThreshold = talking;
    m.silenceThreshold = silence;
    m.denoise = QStringLiteral("ON");
    form.setSettings(s, m, true);
    QCOMPARE(form.findChild<QSlider *>(QStringLiteral("horizontalSlider_talkingThreshold"))->value(), talkingPos);
    QCOMPARE(form.findChild<QSlider *>(QStringLiteral("horizontalSlider_silenceThreshold"))->value(), silencePos);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("label_silenceThresholdValue"))->text(), silenceLabel);
    QVERIFY(!form.findChild<QCheckBox *>(QStringLiteral("checkBox_bigConference"))->isEnabled());
    tStaticConferenceSettingsEV so;
    tStaticConferenceMembersEV mo;
    form.getSettings(so, mo);
    QCOMPARE(mo.talkingThreshold, talkingOut);
    QCOMPARE(mo.silenceThreshold, silenceOut);
    QCOMPARE(so.language, QStringLiteral("en"));
    QCOMPARE(so.adminsOnly, QStringLiteral("On"));
    QCOMPARE(so.adminsMute, QStringLiteral("Off"));
    QCOMPARE(so.newSoundType, QStringLiteral("SoundAndName"));
    QCOMPARE(so.buttonsSize, QStringLiteral("Small"));
    QCOMPARE(mo.denoise, QStringLiteral("On"));
    QVERIFY(so.pinClear.isEmpty());
    QCOMPARE(form.loadedMembers().talkingThreshold, talking);
    form.findChild<QLineEdit *>(QStringLiteral("lineEdit_pin"))->clear();
    form.findChild<QRadioButton *>(QStringLiteral("radioButton_languagePL"))->setChecked(true);
    form.getSettings(so, mo);
    QCOMPARE(so.pin, QString());
    QCOMPARE(so.pinClear, QStringLiteral("Clear"));
    QCOMPARE(so.language, QStringLiteral("pl"));
}

// the card's look and buttons by state
void tst_StaticRooms::cardLook()
{
    HLMB_SingleStaticConferenceTabWidget card;
    card.setConnected(true);
    QVERIFY(card.lookSheet().contains(QLatin1String("dashed")));
    card.setFree(false);
    card.setSelected(true);
    QVERIFY(card.lookSheet().contains(QLatin1String("#00c3ff")));
    tStaticConferenceEV ev;
    ev.conferenceId = QStringLiteral("1");
    ev.bridged = QStringLiteral("2");
    card.setStaticConferenceState(ev);
    QVERIFY(card.isActive());
    QVERIFY(card.lookSheet().contains(QLatin1String("#ffe6e6")));
    tStaticConferenceEV quiet;
    quiet.conferenceId = QStringLiteral("1");
    card.setStaticConferenceState(quiet);
    QVERIFY(!card.isActive());
    card.setEditType(StaticConfEdit_MembersSource);
    QVERIFY(!card.lookSheet().contains(QLatin1String("red")));
    QVERIFY(card.findChild<QPushButton *>(QStringLiteral("pushButton_settings"))->menu());
    // no admin right: the editing entries only warn
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Ok, &script));
    QSignalSpy lock(&card, &HLMB_SingleStaticConferenceTabWidget::sendConferenceEditLockRequest);
    card.findChild<QPushButton *>(QStringLiteral("menu_editMembers"))->released();
    QVERIFY(script.done());
    QCOMPARE(script.texts(), QStringList{"You can't edit this conference because you are not an admin."});
    QCOMPARE(lock.size(), 0);
}

// link loss: every card says so; the next login asks for the rooms and their members again
void tst_StaticRooms::linkLoss()
{
    RoomsFixture f;
    QVERIFY(startStandard(f));
    QCOMPARE(f.login->successfulLogins(), 1);
    f.net.peer.clearReceived();
    f.net.peer.dropClients();
    QVERIFY2(waitFor([&f] { return f.slot(3)->isFree(); }), "the tab did not hear of the lost link");
    for (int i = 0; i < HLMB_staticConferencesWidget::kSlots; ++i) {
        auto *main = f.slot(i)->getCardWidget()->findChild<QStackedWidget *>(QStringLiteral("stackedWidget_main"));
        QCOMPARE(main->currentWidget()->objectName(), QStringLiteral("page_disconnectBig"));
    }
    QVERIFY(f.page(3)->permanentMember(QStringLiteral("201")) == nullptr);
    // the link comes back and logs in; the login's report reaches the tab through the wiring
    QVERIFY2(f.net.peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), TiedProcess::kEventLimitMs),
             "the link did not connect again after the peer dropped it");
    QVERIFY2(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceList_REQ"),
                                       TiedProcess::kEventLimitMs),
             qPrintable(QStringLiteral("no room list asked for after the link came back (%1 logins at the peer)")
                            .arg(f.login->successfulLogins())));
    QVERIFY2(f.net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceRegister_REQ"),
                                       TiedProcess::kEventLimitMs),
             "the room placed again did not register for its events");
    QCOMPARE(f.login->successfulLogins(), 2);
    QCOMPARE(f.sent(QStringLiteral("ConferenceList_REQ")).size(), 1);
    QCOMPARE(f.sent(QStringLiteral("ConferenceMembers_REQ")).size(), 1);
    QVERIFY2(waitFor([&f] { return f.page(3)->tileOfMember(QStringLiteral("201")) != nullptr; }),
             "the room's members did not come back to their tiles");
    // and no card says the link is lost any more
    for (int i = 0; i < HLMB_staticConferencesWidget::kSlots; ++i) {
        auto *main = f.slot(i)->getCardWidget()->findChild<QStackedWidget *>(QStringLiteral("stackedWidget_main"));
        QVERIFY2(main->currentWidget()->objectName() != QLatin1String("page_disconnectBig"),
                 qPrintable(QStringLiteral("card %1 still shows the lost link").arg(i)));
    }
}

// the tab, a page with tiles in every state, the members table and the settings form, both looks
void tst_StaticRooms::screenshots()
{
    for (const bool dark : {false, true}) {
        AppGlobals::setDarkMode(dark);
        WindowShots::applyLook(dark);
        {
            RoomsFixture f;
            QVERIFY(f.start(standardRooms(), {{QStringLiteral("1"), 0}}, QSize(1200, 610)));
            QVERIFY(waitFor([&f] { return f.page(0)->tileOfMember(QStringLiteral("202")) != nullptr; }));
            f.tab->show();
            QVERIFY(NtTry::exposed(f.tab.get()));
            pushCall(f, QStringLiteral("c1"), QStringLiteral("201"), false, false, QStringLiteral("On"));
            pushCall(f, QStringLiteral("c2"), QStringLiteral("202"), true);
            pushCall(f, QStringLiteral("c3"), QStringLiteral("555"), false);
            QVERIFY(waitFor([&f] { return f.page(0)->tileOfCall(QStringLiteral("c3")) != nullptr; }));
            tStaticConferenceSettingsEV big;
            big.conferenceId = QStringLiteral("1");
            big.buttonsSize = QStringLiteral("Normal");
            f.tab->setStaticConferenceConferenceSettings_EV(big);
            QVERIFY(PaintWait::paintedAgain(f.tab.get()));
            WindowShots::save(f.tab.get(), QStringLiteral("console-rooms"), dark);
            f.page(0)->onShowMeInTemporaryWidget(f.page(0)->tileAt(0, 0));
            big.buttonsSize = QStringLiteral("Small");
            f.tab->setStaticConferenceConferenceSettings_EV(big);
            f.page(0)->onShowMeInTemporaryWidget(f.page(0)->tileAt(2, 0));
            WindowShots::save(f.tab.get(), QStringLiteral("console-rooms-small"), dark);
            auto *card = f.slot(0)->getCardWidget();
            card->findChild<QPushButton *>(QStringLiteral("menu_editMembers"))->released();
            QVERIFY(waitFor([&f] { return f.slot(0)->getEditType() == StaticConfEdit_Members; }));
            WindowShots::save(f.tab.get(), QStringLiteral("console-room-members"), dark);
            QCOMPARE(WindowShots::clippedTexts(f.tab.get()), QStringList());
            button(f.page(0), "pushButton_cancel_membersEdit")->released();
            QVERIFY(waitFor([&f] { return f.tab->pendingEditRoomId().isEmpty() && !f.slot(1)->isLocked(); }));
            card->findChild<QPushButton *>(QStringLiteral("menu_editSettings"))->released();
            QVERIFY(waitFor([&f] { return f.slot(0)->getEditType() == StaticConfEdit_Settings; }));
            WindowShots::save(f.tab.get(), QStringLiteral("console-room-settings"), dark);
            QCOMPARE(WindowShots::clippedTexts(f.tab.get()), QStringList());
        }
    }
    AppGlobals::setDarkMode(false);
    WindowShots::applyLook(false);
}

QTEST_MAIN(tst_StaticRooms)
#include "tst_staticrooms.moc"
