// The console's lines panel: pages filled with free lines to their height, waiting calls in queue
// order above them, parking spaces, the tiles' counters and colours, the group buttons and their
// grid, the custom agent buttons, the clearing of both modules; and the panel fed by the real link
// from the PBX test peer, whose queue takes the call the operator clicks. Screenshots in both
// looks.

#include "../common/timerpass.h"
#include "../common/tiedprocess.h"
#include "appglobals.h"
#include "cccustombuttonbar.h"
#include "hlmb_ccbuttonwidget.h"
#include "hlmb_linescontainerwidget.h"
#include "hlmb_widgetforsinglecall.h"
#include "peerlink.h"
#include "peerlogin.h"
#include "peerqcc.h"
#include "peersync.h"
#include "startup.h"
#include "tsinglecall.h"
#include "userinfo.h"
#include "windowshots.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Builds the event of a call that waits in a queue. The number is made from the id, so cwId 11
// gives "60011"; position decides the place on the page, while cwId is how later events find the
// same call again.
QccCallEvItem call(const QString &queue, int cwId, int position, const QString &name = QString(), int priority = 0,
                   int waitTime = 0)
{
    QccCallEvItem c;
    c.queue = queue;
    c.cwId = cwId;
    c.position = position;
    c.priority = priority;
    c.number = QStringLiteral("600%1").arg(cwId);
    c.name = name;
    c.waitTime = waitTime;
    return c;
}

// Queue and cwId are enough to take a call off the panel; the remaining fields keep their
// defaults.
QccCallEvItem leaving(const QString &queue, int cwId)
{
    QccCallEvItem c;
    c.queue = queue;
    c.cwId = cwId;
    c.exit = true;
    return c;
}

// the lines of a group, top to bottom: "cw<id>" for calls, "free<n>" for free lines
QStringList shown(const tLinesGroup *group)
{
    QStringList lines;
    // The walk follows the layout and not group->lines, so it reports the order on screen. The
    // layout's last item is not a line and is left out: a page of five lines has six items.
    for (int i = 0; i < group->innerLayout->count() - 1; ++i) {
        auto *tile = qobject_cast<HLMB_WidgetForSingleCall *>(group->innerLayout->itemAt(i)->widget());
        const auto line = std::find_if(group->lines.cbegin(), group->lines.cend(),
                                       [tile](const tSingleCall *l) { return l->tile() == tile; });
        // A widget that belongs to no line of the group is reported as "?", so a tile left behind
        // in the layout makes a comparison fail instead of going unnoticed.
        if (line == group->lines.cend())
            lines << QStringLiteral("?");
        else
            lines << ((*line)->free ? QStringLiteral("free%1").arg(tile->lineNumber())
                                    : QStringLiteral("cw%1").arg((*line)->cwId));
    }
    return lines;
}

// the panel with its page exactly that high
void setPageHeight(HLMB_LinesContainerWidget *panel, int height)
{
    // The height is fixed on the stack of pages, not on the panel, because the number of lines
    // follows from the page and not from the buttons around it. Processing events then lets the
    // layouts take up the new size before the caller goes on.
    panel->membersStack()->setFixedHeight(height);
    QApplication::processEvents();
}

PBXConnect::Intervals loginIntervals()
{
    // Starts from the defaults, so an interval not named below keeps its usual value.
    PBXConnect::Intervals i;
    i.reconnect = 200;
    i.greetingRetry = 200;
    i.login = 5000;
    i.noAnswer = 5000;
    i.connectWait = 2000;
    return i;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init before each test
// function. The test functions share no widget: each builds its own tile or panel on the stack.
// What they do share is process-wide, the look and the user id, and init sets the dark mode flag
// and the id anew.
class tst_LinesPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void tileCountsAndColours();
    void tileParkerAndClicks();
    void pagesFillToTheirHeight();
    void callsSortedAboveFreeLinesAndScroll();
    void clicksOnLines();
    void parkingLines();
    void groupButtons();
    void customButtonsAndAgentEvents();
    void cleaningOneModuleKeepsTheOther();
    void waitingCallTakenOverTheLink();
    void panelShots();

private:
    // Root of the run's files; the peer's "tls" path in waitingCallTakenOverTheLink lies in it as
    // well. The folder goes when the test object is destroyed.
    QTemporaryDir m_dir;
};

void tst_LinesPanel::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs without its
    // folder.
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, QStringLiteral("tst_linespanel"));
    StartUp::applyFont(*qApp);
    // The queued connection in waitingCallTakenOverTheLink carries the event as a stored copy, for
    // which Qt must know the type at run time.
    qRegisterMetaType<QccCallEvItem>("QccCallEvItem");
}

void tst_LinesPanel::cleanupTestCase()
{
    // Removes the folder that QStandardPaths names at this moment, with everything below it, so
    // the run folders chosen in initTestCase must still be in force.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

void tst_LinesPanel::init()
{
    AppGlobals::setDarkMode(false);
    // clicksOnLines expects this id as the first argument of callMeImmediately, and
    // waitingCallTakenOverTheLink finds it again as Id in the request to the peer.
    UserInfo::setUserId(QStringLiteral("7001"));
}

void tst_LinesPanel::tileCountsAndColours()
{
    HLMB_WidgetForSingleCall tile;
    QVERIFY(tile.isFree());
    QVERIFY(tile.backgroundStyle().contains(QLatin1String("#f2f2f2")));
    tile.setFree(false);
    // 75 seconds are 00:01:15, but the text stays empty until the first tick, which adds a second
    // before it writes: 76 seconds, 00:01:16.
    tile.setWaitTime(75);
    QCOMPARE(tile.timeText(), QString()); // shown from the first tick on
    QTRY_COMPARE_WITH_TIMEOUT(tile.timeText(), QStringLiteral("00:01:16"), 2500);
    QVERIFY(tile.backgroundStyle().contains(QLatin1String("#ccffcc")));
    // Text and colour follow the priority at once, without waiting for a tick; going back to 0
    // further down must undo both.
    tile.setPriority(2);
    QCOMPARE(tile.vipText(), QStringLiteral("VIP: 2"));
    QVERIFY(tile.backgroundStyle().contains(QLatin1String("#ffcccc")));
    tile.setPriority(0);
    QCOMPARE(tile.vipText(), QString());
    QVERIFY(tile.backgroundStyle().contains(QLatin1String("#ccffcc")));
    // the waited time is a time of day
    tile.setWaitTime(24 * 3600 - 1);
    // 86399 seconds plus the first tick make 86400, a full day, which shows as midnight and not as
    // 24:00:00.
    QTRY_COMPARE_WITH_TIMEOUT(tile.timeText(), QStringLiteral("00:00:00"), 2500);
    // leaving the occupied state stops the counter
    tile.setFree(true);
    QVERIFY(!tile.isCounting());
}

void tst_LinesPanel::tileParkerAndClicks()
{
    HLMB_WidgetForSingleCall tile;
    tile.setParking(true);
    tile.setFree(false);
    // The parker's name wins over the number, the number stands in for an empty name, and with
    // both empty the "From:" goes too.
    tile.setParker(QString(), QStringLiteral("201"));
    QCOMPARE(tile.parkerText(), QStringLiteral("From: 201"));
    tile.setParker(QStringLiteral("Demo"), QStringLiteral("201"));
    QCOMPARE(tile.parkerText(), QStringLiteral("From: Demo"));
    tile.setParker(QString(), QString());
    QCOMPARE(tile.parkerText(), QString());
    tile.setNumber(QStringLiteral("600"));
    QCOMPARE(tile.numberText(), QStringLiteral(" (600)"));
    // only the call button of a parking tile calls
    QSignalSpy clicked(&tile, &HLMB_WidgetForSingleCall::callMeImmediately);
    // With this size the point (5, 5) lies in the tile's corner, on its background and away from
    // the pick-up button.
    tile.resize(316, 50);
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.size(), 0);
    tile.setParking(false);
    // The spy keeps counting from the click above, which added nothing, so one entry means that
    // this click alone came through. The right button serves as well as the left on a tile that is
    // not for parking.
    QTest::mouseClick(&tile, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.size(), 1);

    // the waited time keeps its distance from the pick-up button
    tile.setParking(true);
    tile.setWaitTime(3600);
    tile.show();
    // The positions below mean something only after the tile has been shown and its layout has
    // placed the label and the button.
    QVERIFY(NtTry::exposed(&tile));
    auto *time = tile.findChild<QLabel *>(QStringLiteral("label_time_parking"));
    auto *call = tile.findChild<QPushButton *>(QStringLiteral("pushButton_call_parking"));
    // Both edges are translated into the tile's coordinates, since label and button may have
    // different parents and their own x values could not be compared.
    const int timeRight = time->mapTo(&tile, QPoint(time->width(), 0)).x();
    const int callLeft = call->mapTo(&tile, QPoint(0, 0)).x();
    QVERIFY2(callLeft - timeRight >= 6, qPrintable(QStringLiteral("%1 %2").arg(timeRight).arg(callLeft)));
}

// A page 300 pixels high holds 5 lines; after a resize to 600 pixels and 300 ms, 10; back to
// 300 pixels (the tile editor shortens the panel), 5 again, with no empty band below.
void tst_LinesPanel::pagesFillToTheirHeight()
{
    HLMB_LinesContainerWidget panel;
    panel.resize(334, 700);
    panel.show();
    // The height is set before the queue is added, so the new group fills for 300 pixels straight
    // away and the first check needs no waiting.
    setPageHeight(&panel, 300);
    panel.addCCqueue(QStringLiteral("Sales"), QStringLiteral("300"), false, 10);
    const tLinesGroup *group = panel.queueGroup(QStringLiteral("300"));
    QVERIFY(group);
    QCOMPARE(shown(group), (QStringList{"free1", "free2", "free3", "free4", "free5"}));
    setPageHeight(&panel, 600);
    // Refilling waits for the resizing to settle, so the count is polled. The group pointer stays
    // valid throughout, because a resize changes the group's lines and not the group itself.
    QTRY_COMPARE(group->lines.size(), 10);
    setPageHeight(&panel, 300);
    QTRY_COMPARE(group->lines.size(), 5);
    // Growing once more shows that the shortening has left the page able to fill up again.
    setPageHeight(&panel, 600);
    QTRY_COMPARE(group->lines.size(), 10);
}

// Twelve calls on a page of ten: no free line, the page scrolls; calls in queue order.
void tst_LinesPanel::callsSortedAboveFreeLinesAndScroll()
{
    HLMB_LinesContainerWidget panel;
    panel.resize(334, 900);
    panel.show();
    setPageHeight(&panel, 600);
    panel.addCCqueue(QStringLiteral("Sales"), QStringLiteral("300"), false, 20);
    const tLinesGroup *group = panel.queueGroup(QStringLiteral("300"));
    // The calls arrive in the wrong order on purpose: id 11 holds position 2 and comes first, then
    // id 12 with position 1 has to go above it.
    panel.onRecvQccCallEv(call(QStringLiteral("300"), 11, 2));
    panel.onRecvQccCallEv(call(QStringLiteral("300"), 12, 1));
    QCOMPARE(shown(group).mid(0, 3), (QStringList{"cw12", "cw11", "free3"}));
    // A call takes the place of a free line, so two calls and eight free lines still make ten.
    QCOMPARE(group->lines.size(), 10);
    // Adds ids 13 to 22 on positions 3 to 12, which makes twelve calls with the two above.
    for (int i = 3; i <= 12; ++i)
        panel.onRecvQccCallEv(call(QStringLiteral("300"), 10 + i, i));
    QCOMPARE(group->lines.size(), 12);
    QVERIFY(!shown(group).join(' ').contains(QLatin1String("free")));
    QApplication::processEvents();
    // The scroll bar gets its range from a later layout pass, hence the polling.
    QTRY_VERIFY(group->scrollArea->verticalScrollBar()->maximum() > 0);
    QVERIFY(group->button->bell());
    // calls leave: free lines come back until the page is full
    for (int id : {11, 12, 13})
        panel.onRecvQccCallEv(leaving(QStringLiteral("300"), id));
    // Twelve calls less three are nine, so one free line fills the page to ten, and it carries the
    // number of its place: free10.
    QCOMPARE(group->lines.size(), 10);
    QCOMPARE(shown(group).last(), QStringLiteral("free10"));
    // an exit for a call not shown changes nothing; a known call moves with its new position
    panel.onRecvQccCallEv(leaving(QStringLiteral("300"), 999));
    QCOMPARE(group->lines.size(), 10);
    // Id 22 stood last with position 12. Position 1 is vacant since id 12 left, so the result does
    // not depend on how equal positions are ordered.
    panel.onRecvQccCallEv(call(QStringLiteral("300"), 22, 1, QStringLiteral("Moved")));
    QCOMPARE(shown(group).first(), QStringLiteral("cw22"));
    // an event for a queue without a group changes nothing
    panel.onRecvQccCallEv(call(QStringLiteral("999"), 5, 1));
    QCOMPARE(group->lines.size(), 10);
}

void tst_LinesPanel::clicksOnLines()
{
    HLMB_LinesContainerWidget panel;
    panel.resize(334, 700);
    panel.show();
    setPageHeight(&panel, 300);
    panel.addCCqueue(QStringLiteral("Sales"), QStringLiteral("300"), false, 10);
    panel.onRecvQccCallEv(call(QStringLiteral("300"), 42, 1, QStringLiteral("Anna")));
    QSignalSpy callMe(&panel, &HLMB_LinesContainerWidget::callMeImmediately);
    const tLinesGroup *group = panel.queueGroup(QStringLiteral("300"));
    emit group->lines.at(1)->tile()->callMeImmediately(); // a free line
    QCOMPARE(callMe.size(), 0);
    emit group->lines.at(0)->tile()->callMeImmediately();
    // The panel adds what the tile alone does not say: the user's own id, the queue and the call's
    // id.
    QCOMPARE(callMe.takeFirst(), (QVariantList{QStringLiteral("7001"), QStringLiteral("300"), 42}));
}

// The parking's page holds one line per space; a parked call fills its space, a removal frees it.
void tst_LinesPanel::parkingLines()
{
    HLMB_LinesContainerWidget panel;
    panel.resize(334, 700);
    panel.show();
    // The second argument is the first space and the third their number: 700 and 5 give the spaces
    // 700 to 704, so the line at index 2 is 702.
    panel.useParking(QStringLiteral("700"), QStringLiteral("700"), 5);
    const tLinesGroup &parking = panel.parkingGroup();
    QCOMPARE(parking.lines.size(), 5);
    QCOMPARE(parking.lines.at(2)->space, QStringLiteral("702"));
    ParkCallEvItem parked;
    parked.parking = QStringLiteral("700");
    parked.space = QStringLiteral("702");
    parked.parkedNumber = QStringLiteral("600");
    parked.parkerNumber = QStringLiteral("201");
    parked.waitTime = 5;
    panel.onRecvParkedCallEv(parked);
    HLMB_WidgetForSingleCall *tile = parking.lines.at(2)->tile();
    QCOMPARE(tile->isFree(), false);
    // No name came with the event, so the number stands in its place.
    QCOMPARE(tile->nameText(), QStringLiteral("600"));
    QCOMPARE(tile->parkerText(), QStringLiteral("From: 201"));
    QVERIFY(tile->isCounting());
    QVERIFY(parking.button->bell());
    QSignalSpy dial(&panel, &HLMB_LinesContainerWidget::callNumber);
    emit tile->callMeImmediately();
    // Picking up a parked call means dialling its space, 702, and not the caller's number 600.
    QCOMPARE(dial.takeFirst(), QVariantList{QStringLiteral("702")});
    // The same event with remove set; parking and space find the line again. The line is freed and
    // not deleted, so the tile pointer taken above can still be used.
    parked.remove = true;
    panel.onRecvParkedCallEv(parked);
    QVERIFY(tile->isFree());
    QVERIFY(!tile->isCounting());
    QVERIFY(!parking.button->bell());
    // the parking's state event sets its counts
    panel.onRecvPark_EV(QStringLiteral("700"), 1, 5, QStringLiteral("700"));
    QCOMPARE(parking.button->callsCounter(), QStringLiteral("1/5"));
    // no parking any more: the button hides, the page empties
    panel.useParking(QString(), QString(), 0);
    // The group belongs to the panel and outlives the parking, so the reference stays good; its
    // lines are gone and its button is merely hidden.
    QCOMPARE(parking.lines.size(), 0);
    QVERIFY(parking.button->isHidden());
}

void tst_LinesPanel::groupButtons()
{
    HLMB_LinesContainerWidget panel;
    panel.resize(334, 900);
    panel.show();
    for (int i = 0; i < 5; ++i)
        panel.addCCqueue(QStringLiteral("Q%1").arg(i), QString::number(300 + i), false, 10);
    const tLinesGroup *fifth = panel.queueGroup(QStringLiteral("304"));
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    // Buttons stand two in a row: the fifth has index 4, which is row 2, column 0. QPoint takes
    // the column as x and the row as y.
    panel.buttonGrid()->getItemPosition(panel.buttonGrid()->indexOf(fifth->button), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QPoint(column, row), QPoint(0, 2));
    // the first queue stays chosen
    QCOMPARE(panel.selectedGroup(), QStringLiteral("300"));
    QCOMPARE(panel.infoText(), QStringLiteral("Q0"));
    // Choosing a group must also take the mark off the one chosen before, which the two checks on
    // isSelected cover together.
    QTest::mouseClick(fifth->button, Qt::LeftButton);
    QCOMPARE(panel.selectedGroup(), QStringLiteral("304"));
    QVERIFY(fifth->button->isSelected());
    QVERIFY(!panel.queueGroup(QStringLiteral("300"))->button->isSelected());

    HLMB_CCButtonWidget *button = fifth->button;
    QCOMPARE(button->callsName(), QStringLiteral("Calls:"));
    QCOMPARE(button->callsNameStyle(), QStringLiteral("font-weight: normal;"));
    // The arguments are agents, calls and the most calls allowed. -1 means no news: the limit
    // stays at the 10 given to addCCqueue, so the counter reads 1/10.
    panel.onRecvQueue_EV(QStringLiteral("304"), 3, 1, -1);
    QCOMPARE(button->callsCounter(), QStringLiteral("1/10"));
    QCOMPARE(button->callsNameStyle(), QStringLiteral("font-weight: bold;"));
    QCOMPARE(button->agentsText(), QStringLiteral("Agents: 3"));
    // Here -1 leaves the agents at 3, while the limit 0 is a real value and is shown as such: 2/0.
    panel.onRecvQueue_EV(QStringLiteral("304"), -1, 2, 0);
    QCOMPARE(button->callsCounter(), QStringLiteral("2/0"));
    QCOMPARE(button->agentsText(), QStringLiteral("Agents: 3"));

    // the headset follows the agent state
    panel.onRecvAgent_EV(QStringLiteral("304"), QStringLiteral("Logout"), QString(), QString());
    QCOMPARE(button->stateIcon(), QStringLiteral(":/Icons/cc/headphones_red_32x32.png"));
    panel.onRecvAgent_EV(QStringLiteral("304"), QStringLiteral("Login"), QStringLiteral("On"), QStringLiteral("5"));
    QCOMPARE(button->stateIcon(), QStringLiteral(":/Icons/cc/headphones_yellow_32x32.png"));
    panel.onRecvAgent_EV(QStringLiteral("304"), QStringLiteral("Login"), QStringLiteral("Off"), QString());
    QCOMPARE(button->stateIcon(), QStringLiteral(":/Icons/mobile/drawable-hdpi/bell_lightgray.png"));
    // The bell turns red through a call on the page and not through the counter: it was still grey
    // above although the last queue event counted two calls.
    panel.onRecvQccCallEv(call(QStringLiteral("304"), 7, 1));
    QCOMPARE(button->stateIcon(), QStringLiteral(":/Icons/mobile/drawable-hdpi/bell_red.png"));
}

void tst_LinesPanel::customButtonsAndAgentEvents()
{
    HLMB_LinesContainerWidget panel;
    // Four buttons exist before any are configured, and cleaningOneModuleKeepsTheOther expects
    // four again after the clearing.
    QCOMPARE(panel.customButtons()->count(), 4);
    QString texts[4] = {QStringLiteral("All"), QStringLiteral("Pause 5"), QStringLiteral("Pause 7"),
                        QStringLiteral("W 101")};
    QString codes[4] = {QStringLiteral("qALL"), QStringLiteral("p5qALL"), QStringLiteral("p7qALL"),
                        QStringLiteral("pWq101")};
    // Texts and codes belong together by index. The count is passed because plain arrays do not
    // carry their length.
    panel.onSetCustomCCButtons(4, texts, codes);
    panel.addCCqueue(QStringLiteral("A"), QStringLiteral("101"), false, 10);
    panel.addCCqueue(QStringLiteral("B"), QStringLiteral("102"), false, 10);
    // One character per button from left to right, so "1100" means that the first two are lit.
    const auto lit = [&panel] {
        QString s;
        for (int i = 0; i < panel.customButtons()->count(); ++i)
            s += panel.customButtons()->button(i).isActive ? '1' : '0';
        return s;
    };
    // One queue of two is logged in, which is not enough for the button on all queues; it lights
    // with the login to 102.
    panel.onRecvAgent_EV(QStringLiteral("101"), QStringLiteral("Login"), QString(), QString());
    QCOMPARE(lit(), QStringLiteral("0000"));
    panel.onRecvAgent_EV(QStringLiteral("102"), QStringLiteral("Login"), QString(), QString());
    QCOMPARE(lit(), QStringLiteral("1000"));
    // The empty state leaves the login as it was, so the first button stays lit. The queues pause
    // for different reasons, 5 and 7, so neither button for a pause in all queues lights up.
    panel.onRecvAgent_EV(QStringLiteral("101"), QString(), QStringLiteral("On"), QStringLiteral("5"));
    panel.onRecvAgent_EV(QStringLiteral("102"), QString(), QStringLiteral("On"), QStringLiteral("7"));
    QCOMPARE(lit(), QStringLiteral("1000"));
    panel.onRecvAgent_EV(QStringLiteral("102"), QString(), QStringLiteral("On"), QStringLiteral("5"));
    QCOMPARE(lit(), QStringLiteral("1100"));
    // A pause without a reason is what the button for queue 101 stands for. Only its own character
    // is compared here.
    panel.onRecvAgent_EV(QStringLiteral("101"), QString(), QStringLiteral("On"), QString());
    QCOMPARE(lit().at(3), QLatin1Char('1'));
    QSignalSpy pause(&panel, &HLMB_LinesContainerWidget::changeAgentPauseInCcQueue);
    // Clicking a lit pause button ends the pause: the signal asks for "Off" in queue 101 with an
    // empty reason.
    panel.customButtons()->button(3).button->click();
    QCOMPARE(pause.takeFirst(), (QVariantList{QStringLiteral("Off"), QStringLiteral("101"), QString()}));
}

// Clearing the call centre leaves the parking's button in the grid's first place, and clearing
// the parking leaves the queues where they are; a new queue never lands on a live one.
void tst_LinesPanel::cleaningOneModuleKeepsTheOther()
{
    HLMB_LinesContainerWidget panel;
    panel.resize(334, 900);
    panel.show();
    panel.addCCqueue(QStringLiteral("A"), QStringLiteral("101"), false, 10);
    // The parking comes between two queues, so taking it away disturbs the middle of the grid and
    // not its end.
    panel.useParking(QStringLiteral("700"), QStringLiteral("701"), 3);
    panel.addCCqueue(QStringLiteral("B"), QStringLiteral("102"), false, 10);
    panel.cleanParkModule();
    QCOMPARE(panel.queueGroupCount(), 2);
    panel.addCCqueue(QStringLiteral("C"), QStringLiteral("103"), false, 10);
    QCOMPARE(panel.queueGroupCount(), 3);
    QVERIFY(panel.queueGroup(QStringLiteral("101")));
    QVERIFY(panel.queueGroup(QStringLiteral("102")));
    QCOMPARE(panel.buttonGrid()->count(), 3);
    // QGridLayout accepts two items in one cell, so the count of 3 alone would not reveal a button
    // lying on another. Three different places do.
    QSet<QPair<int, int>> places;
    for (int i = 0; i < panel.buttonGrid()->count(); ++i) {
        int r, c, rs, cs;
        panel.buttonGrid()->getItemPosition(i, &r, &c, &rs, &cs);
        places.insert({r, c});
    }
    QCOMPARE(places.size(), 3);

    panel.useParking(QStringLiteral("700"), QStringLiteral("701"), 3);
    panel.cleanCCmodule();
    QCOMPARE(panel.queueGroupCount(), 0);
    // The buttons of the removed queues must leave the grid too; the one item left is the
    // parking's, which moves up to the first place.
    QCOMPARE(panel.buttonGrid()->count(), 1);
    int r, c, rs, cs;
    panel.buttonGrid()->getItemPosition(0, &r, &c, &rs, &cs);
    QCOMPARE(QPoint(c, r), QPoint(0, 0));
    QCOMPARE(panel.parkingGroup().lines.size(), 3);
    QCOMPARE(panel.customButtons()->count(), 4);
}

// A click on a waiting call asks the peer's PBX for it; the queue gives the call away and says so.
void tst_LinesPanel::waitingCallTakenOverTheLink()
{
    PeerLink peerLink;
    PbxPeer &peer = peerLink.peer;
    auto *login = new PeerLogin(&peer);
    PeerLogin::User user;
    user.password = QStringLiteral("secret");
    user.rights << QStringLiteral("Agent");
    // The account must carry the same number as the client's login below, or the peer would not
    // know the user.
    login->setUser(QString::fromLatin1(kCatalogNumber), user);
    (new PeerSync(&peer))->generate(3, 1, 0, 0);
    auto *qcc = new PeerQcc(&peer);
    qcc->addQueue(QStringLiteral("Sales"), QStringLiteral("300"));
    // Both calls wait before the client connects, so the panel can learn of them only through the
    // registration further down. They get the ids 1 and 2 in the order they are added.
    qcc->addWaitingCall(QStringLiteral("300"), QStringLiteral("600"), QStringLiteral("Anna"), 0, 10);
    qcc->addWaitingCall(QStringLiteral("300"), QStringLiteral("601"), QStringLiteral("VIP"), 2, 5);
    QVERIFY(peerLink.listen(PbxPeer::Transport::Tcp, m_dir.filePath(QStringLiteral("tls"))));
    std::unique_ptr<Link> client =
        peerLink.connectClient(Link::Login::Real, QString::fromLatin1(kCatalogNumber), loginIntervals());
    QVERIFY(client);
    // Once this request has arrived the login has gone through far enough for the client to ask
    // for data, and the panel can be joined to it.
    QVERIFY(peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("GetPermission_REQ"), TiedProcess::kEventLimitMs));

    HLMB_LinesContainerWidget panel;
    panel.resize(334, 700);
    panel.show();
    setPageHeight(&panel, 300);
    // The group has to exist before the first event, since the panel ignores events of a queue it
    // has no group for.
    panel.addCCqueue(QStringLiteral("Sales"), QStringLiteral("300"), false, 10);
    // the panel alone over a real link: in the program the console window, which holds it, relays
    // between it and the link (tst_consoledemo's queueCallerTakenByAClick takes the program's own)
    connect(client->reader, &PBXReader::recvQccCallEv, &panel, &HLMB_LinesContainerWidget::onRecvQccCallEv,
            Qt::QueuedConnection);
    PBXConnect *link = client->link;
    connect(&panel, &HLMB_LinesContainerWidget::callMeImmediately, link, &PBXConnect::callMeImmediately);
    // Comes after the connections, so that the calls announced in answer to it find the panel
    // listening.
    client->call(&PBXConnect::registerQueueCalls);
    const tLinesGroup *group = panel.queueGroup(QStringLiteral("300"));
    // The second call has priority 2 and still stands below the first: the panel keeps the order
    // of the positions and shows the priority as "VIP: 2" without sorting by it.
    QTRY_COMPARE(shown(group).mid(0, 3), (QStringList{"cw1", "cw2", "free3"}));
    QCOMPARE(group->lines.at(1)->tile()->vipText(), QStringLiteral("VIP: 2"));
    emit group->lines.at(0)->tile()->callMeImmediately();
    QVERIFY(peer.waitForRequest(QStringLiteral("QCC"), QStringLiteral("CallAgent_REQ")));
    const PeerElement request = peer.received(QStringLiteral("QCC"), QStringLiteral("CallAgent_REQ")).last();
    QCOMPARE(request.value(QStringLiteral("Id")), QStringLiteral("7001"));
    QCOMPARE(request.value(QStringLiteral("CW_Id")), QStringLiteral("1"));
    // The call leaves the page when the peer's event has come back over the link, hence the
    // polling; the other call moves up and a free line follows it.
    QTRY_COMPARE(shown(group).mid(0, 2), (QStringList{"cw2", "free2"}));
    QCOMPARE(qcc->waitingCalls(QStringLiteral("300")).size(), 1);
}

void tst_LinesPanel::panelShots()
{
    // Look and dark mode flag are set before the panel is built, so each round draws a new panel
    // entirely in one look.
    for (const bool dark : {false, true}) {
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        HLMB_LinesContainerWidget panel;
        panel.resize(380, 760);
        QString texts[3] = {QStringLiteral("All queues"), QStringLiteral("Working pause"), QStringLiteral("Lunch")};
        QString codes[3] = {QStringLiteral("qALL"), QStringLiteral("pWqALL"), QStringLiteral("p5qALL")};
        panel.onSetCustomCCButtons(3, texts, codes);
        panel.addCCqueue(QStringLiteral("Sales"), QStringLiteral("300"), false, 10);
        panel.addCCqueue(QStringLiteral("Support"), QStringLiteral("301"), false, 8);
        // Six spaces from 701 to 706; the call parked on 703 below takes the third line.
        panel.useParking(QStringLiteral("700"), QStringLiteral("701"), 6);
        panel.show();
        QVERIFY(NtTry::exposed(&panel));
        // Two agents, three calls, a limit of ten, in keeping with the three calls that follow.
        panel.onRecvQueue_EV(QStringLiteral("300"), 2, 3, 10);
        panel.onRecvAgent_EV(QStringLiteral("300"), QStringLiteral("Login"), QStringLiteral("Off"), QString());
        panel.onRecvAgent_EV(QStringLiteral("301"), QStringLiteral("Login"), QStringLiteral("On"), QStringLiteral("5"));
        panel.onRecvQccCallEv(call(QStringLiteral("300"), 1, 1, QStringLiteral("Anna Nowak"), 0, 75));
        panel.onRecvQccCallEv(call(QStringLiteral("300"), 2, 2, QStringLiteral("Key customer"), 2, 30));
        panel.onRecvQccCallEv(call(QStringLiteral("300"), 3, 3, QString(), 0, 4));
        ParkCallEvItem parked;
        parked.parking = QStringLiteral("700");
        parked.space = QStringLiteral("703");
        parked.parkedNumber = QStringLiteral("600300400");
        parked.parkedName = QStringLiteral("Piotr Zielinski");
        parked.parkerName = QStringLiteral("Demo User");
        parked.waitTime = 42;
        panel.onRecvParkedCallEv(parked);
        panel.onRecvPark_EV(QStringLiteral("700"), 1, 6, QStringLiteral("701"));
        // the waiting times' once-a-second tick has run: the picture shows them counted
        QVERIFY(passTimersOf(1000));
        // Lists the texts that do not fit their widgets; any entry fails the test and is named in
        // the message. The check runs while the queue page is in front.
        const QStringList clipped = WindowShots::clippedTexts(&panel);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        WindowShots::save(&panel, QStringLiteral("console-lines-queue"), dark);
        // Brings the parking page to the front by its group number, as pressing its button would.
        panel.onCCButtonWidgetPressed(QStringLiteral("700"));
        // the parking page's layout has run; the picture waits for the X server's drawing itself
        QVERIFY(passPostedEvents());
        WindowShots::save(&panel, QStringLiteral("console-lines-parking"), dark);
    }
    // The look applies to the whole process and init resets just the dark mode flag, so the light
    // look is put back here.
    WindowShots::applyLook(false);
    AppGlobals::setDarkMode(false);
}

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_LinesPanel)
#include "tst_linespanel.moc"
