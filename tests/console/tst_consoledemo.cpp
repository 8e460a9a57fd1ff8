// The test peer's demo of the operator console, through the controller started as the demo's
// script starts it: console mode and the peer's parking chosen in the settings, the console
// arranged by the peer in the user's store. The first desktop shows colleagues of the book,
// department by department in rows; the rooms tab shows the two conference rooms; the History
// tab's default filter (the last seven days) shows the calls of the demo's history; the lines
// panel's parking shows calls that colleagues parked, a few at a time over a long run of the
// demo's moves, never full; the book lists the departments in the PBX's order with the colleagues'
// names; a queue's caller is taken with a click, parked, taken back and handed on to a colleague
// whose tile rings; a caller the user serves stays on the line past the demo's talk time; a queue's
// caller is taken at once while a colleague's call only rings the user. Screenshots of the tabs with the demo's names, in the look this run builds the console in
// (NT_CONSOLE_DARK: the dark one).
#include "../common/teststep.h"
#include "../common/paintwait.h"
#include "../common/boxcloser.h"
#include "../common/windowshots.h"
#include "../mainwindow/controllerfixture.h"
#include "democonsole.h"
#include "../common/timerpass.h"
#include "../common/tiedprocess.h"
#include "appglobals.h"
#include "callitem.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "hlmb_bookwidget.h"
#include "hlmb_ccbuttonwidget.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "hlmb_historywidget.h"
#include "hlmb_linescontainerwidget.h"
#include "hlmb_singlestaticconferencecontainer.h"
#include "hlmb_singlestaticconferencepagewidget.h"
#include "hlmb_staticconferenceswidget.h"
#include "hlmb_widgetforsinglecall.h"
#include "mainwindowhelmsboard.h"
#include "nimbletalker.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "peerdemo.h"
#include "peerdemodesk.h"
#include "peerdemocalls.h"
#include "peerpark.h"
#include "peerqcc.h"
#include "peerrooms.h"
#include "peerstatus.h"
#include "peersync.h"
#include "startup.h"
#include "statusitem.h"
#include "tlinesgroup.h"
#include "tsinglecall.h"
#include "widgetfordesktop.h"

#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

class TestConsoleDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerDemo *m_demo = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;

    MainWindowHelmsboard *w() const { return m_controller->console(); }
    void selectTab(const QString &text)
    {
        for (int i = 0; i < w()->mainTabs()->count(); ++i)
            if (w()->mainTabs()->tabText(i) == text)
                w()->mainTabs()->setCurrentIndex(i);
    }
    // the tab that holds the widget (a tab whose title changes with its state)
    void selectTabOf(QWidget *inside)
    {
        for (int i = 0; i < w()->mainTabs()->count(); ++i)
            if (w()->mainTabs()->widget(i)->isAncestorOf(inside))
                w()->mainTabs()->setCurrentIndex(i);
    }
    int requests(const char *module, const char *request) const
    {
        return m_peer.received(QLatin1String(module), QLatin1String(request)).size();
    }
    QString lastValue(const char *module, const char *request, const char *element) const
    {
        return m_peer.received(QLatin1String(module), QLatin1String(request)).last().value(QLatin1String(element));
    }
    // A caller enters queue 300 and is taken with a click on the queue's page: the call box shows
    // the conversation; shot: a screenshot of it
    void takeQueueCall(const QString &number, const QString &name, bool shotOfCall)
    {
        selectTab(QStringLiteral("Desktop"));
        HLMB_LinesContainerWidget *lines = w()->linesPanel();
        QTRY_VERIFY_WITH_TIMEOUT(lines->queueGroup(QStringLiteral("300")), 30000);
        const tLinesGroup *queue = lines->queueGroup(QStringLiteral("300"));
        // a caller arrives, as the demo's moves bring them
        const int cwId = m_demo->qcc()->addWaitingCall(QStringLiteral("300"), number, name);
        const auto waiting = [queue, cwId]() -> tSingleCall * {
            for (tSingleCall *line : queue->lines)
                if (!line->free && line->cwId == cwId)
                    return line;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(waiting(), 30000);
        QTest::mouseClick(queue->button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(lines->selectedGroup(), queue->number, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(waiting()->tile()->isVisible(), 30000);
        QCOMPARE(waiting()->tile()->nameText(), name);
        // taken by a click: the PBX puts the caller through
        const int asked = requests("QCC", "CallAgent_REQ");
        QTest::mouseClick(waiting()->tile(), Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("QCC"), QStringLiteral("CallAgent_REQ"), TiedProcess::kEventLimitMs, asked + 1));
        QCOMPARE(lastValue("QCC", "CallAgent_REQ", "CW_Id"), QString::number(cwId));
        CallWidget *call = w()->getCallWidget();
        QTRY_COMPARE_WITH_TIMEOUT(call->callState(), int(Connect_ST), 30000);
        QCOMPARE(call->getCalledNumber(), number);
        QCOMPARE(call->getCalledComment(), name);
        QTRY_VERIFY_WITH_TIMEOUT(call->isCallTimerRunning(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!waiting(), 30000);
        if (shotOfCall)
            shot(QStringLiteral("demo-console-call"));
    }
    // a colleague's tile on the first desktop whose phone neither rings nor talks
    WidgetForDesktop *quietColleague() const
    {
        for (WidgetForDesktop *tile : occupiedTiles())
            if (!tile->getContactId().isEmpty() && tile->phoneState() != QLatin1String("RING")
                && tile->phoneState() != QLatin1String("CALL"))
                return tile;
        return nullptr;
    }
    // "Transfer" holds the call in the call box and a click on the colleague's tile calls the
    // colleague, whose phone rings (or has answered already on a slow machine)
    void holdAndCall(WidgetForDesktop *colleague, QString *heldCr)
    {
        CallWidget *call = w()->getCallWidget();
        auto *transfer = call->findChild<QPushButton *>(QStringLiteral("pushButton_current"));
        QVERIFY(transfer);
        QTRY_VERIFY_WITH_TIMEOUT(transfer->isVisible(), 30000);
        QCOMPARE(transfer->text(), QStringLiteral("Transfer"));
        const int holds = requests("Calls", "Hold_REQ");
        QTest::mouseClick(transfer, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Hold_REQ"), TiedProcess::kEventLimitMs, holds + 1));
        *heldCr = lastValue("Calls", "Hold_REQ", "CR");
        QTRY_VERIFY_WITH_TIMEOUT(!call->isHoldedCleared(), 30000);
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        const int dials = requests("Calls", "Dial_REQ");
        QTest::mouseClick(colleague, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), TiedProcess::kEventLimitMs, dials + 1));
        QCOMPARE(lastValue("Calls", "Dial_REQ", "Number"), colleague->getNumber());
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledNumber(), colleague->getNumber(), 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(colleague->phoneState() == QLatin1String("RING")
                                      || colleague->phoneState() == QLatin1String("CALL"),
                                  qPrintable(colleague->phoneState()), 30000);
    }
    // the call box empty, the demo with no call of the user's, and the caller the colleague's now:
    // the tile rings, or shows the call once answered
    void checkHandedOn(WidgetForDesktop *colleague)
    {
        CallWidget *call = w()->getCallWidget();
        QTRY_VERIFY_WITH_TIMEOUT(call->getCalledNumber().isEmpty() && call->isHoldedCleared(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(m_demo->calls()->calls().isEmpty(), 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(colleague->phoneState() == QLatin1String("RING")
                                      || colleague->phoneState() == QLatin1String("CALL"),
                                  qPrintable(colleague->phoneState()), 30000);
    }
    // The demo's talk time passes twice: a colleague of the first desktop talks, and the peer
    // frees the colleague's phone after that time, which the tile shows. Everything the peer timed
    // to end within that time before has ended and reached the program by then.
    void talkTimePassesTwice()
    {
        selectTab(QStringLiteral("Desktop"));
        QTRY_VERIFY_WITH_TIMEOUT(quietColleague(), 30000);
        WidgetForDesktop *colleague = quietColleague();
        const QString id = colleague->getContactId();
        // the colleague's phone states as the reader relays them, taken in this thread
        QStringList states;
        QObject recorder;
        connect(m_controller->reader(), &PBXReader::statusChanged, &recorder,
                [&states, &id](QSharedPointer<StatusItem> item) {
                    if (item && item->id == id)
                        states << item->state;
                }, Qt::QueuedConnection);
        for (int round = 1; round <= 2; ++round) {
            m_demo->talkingColleague(colleague->getNumber());
            QTRY_COMPARE_WITH_TIMEOUT(states.count(QStringLiteral("FREE")), round, 30000);
        }
        QCOMPARE(states, (QStringList{QStringLiteral("CALL"), QStringLiteral("FREE"), QStringLiteral("CALL"),
                                      QStringLiteral("FREE")}));
        QTRY_COMPARE_WITH_TIMEOUT(colleague->phoneState(), QStringLiteral("FREE"), 30000);
    }
    // the tiles of the first desktop that show someone
    QVector<WidgetForDesktop *> occupiedTiles() const
    {
        QVector<WidgetForDesktop *> tiles;
        HLMB_DesktopWidget *desk = w()->desktopManager()->desktop(0);
        const QSize grid = desk ? desk->getColsAndRows() : QSize();
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x)
                if (WidgetForDesktop *tile = desk->tileAt(x, y); tile && !tile->isFree())
                    tiles << tile;
        return tiles;
    }
    void shot(const QString &name)
    {
        QVERIFY(PaintWait::paintedAgain(w()));
        WindowShots::save(w(), name, AppGlobals::isDarkMode());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString prepared = DemoConsole::prepareProcess(m_dir);
        QVERIFY2(prepared.isEmpty(), qPrintable(prepared));
        m_boxes = std::make_unique<BoxCloser>();
        const QString failed = DemoConsole::start(m_dir, m_peer, true, &m_demo, m_controller);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QTRY_VERIFY_WITH_TIMEOUT(m_demo->sync()->rowsSent(PeerSync::HistoryCall) >= m_demo->sync()->count(PeerSync::HistoryCall),
                                 30000);
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // The History tab opens on the last seven days, and those hold every call of the demo's
    // history that started since the first of them.
    void historyDefaultFilterShowsRows()
    {
        selectTab(QStringLiteral("History"));
        HLMB_HistoryWidget *history = w()->history();
        auto *period = history->findChild<QComboBox *>(QStringLiteral("comboBox_dateRestriction"));
        QCOMPARE(period->currentData().toInt(), int(HLMB_HistoryWidget::LastSevenDays));
        QString from;
        QString to;
        HLMB_HistoryWidget::periodBounds(HLMB_HistoryWidget::LastSevenDays, QDateTime::currentDateTime(), &from, &to);
        int lastWeek = 0;
        for (int id = 1; m_demo->sync()->holdsCall(id); ++id)
            lastWeek += m_demo->sync()->callRow(id).start >= from ? 1 : 0;
        QVERIFY2(lastWeek >= 5, qPrintable(QString::number(lastWeek)));
        QTRY_COMPARE_WITH_TIMEOUT(history->historyModel()->rowCount(), lastWeek, 30000);
        QTRY_VERIFY(!history->isLoading());
        shot(QStringLiteral("demo-console-history"));
    }

    // The parking chosen in the settings has its button in the lines panel; its page shows the
    // parked call on its space with the parked party's name and who parked it.
    void parkingShowsTheParkedCall()
    {
        selectTab(QStringLiteral("Desktop"));
        HLMB_LinesContainerWidget *lines = w()->linesPanel();
        const tLinesGroup &parking = lines->parkingGroup();
        QTRY_VERIFY_WITH_TIMEOUT(parking.inUse, 30000);
        QCOMPARE(parking.number, QString::fromLatin1(PeerDemo::Parking));
        QCOMPARE(parking.lines.size(), PeerDemo::ParkingSpaces);
        QVERIFY(parking.button->isVisibleTo(w()));
        const auto parkedLine = [&parking]() -> const tSingleCall * {
            for (const tSingleCall *line : parking.lines)
                if (line->space == QString::number(PeerDemo::ParkedSpace))
                    return line;
            return nullptr;
        };
        QVERIFY(parkedLine());
        QTRY_VERIFY_WITH_TIMEOUT(!parkedLine()->free, 30000);
        const QString parked = PeerDemoBook::callerName(4);
        QCOMPARE(parkedLine()->name, parked);
        QCOMPARE(parkedLine()->tile()->nameText(), parked);
        // parked by a colleague who took the call, not by the user
        const PeerDemoBook::Person parker = m_demo->parkers().value(0);
        QVERIFY(!parker.isNull());
        QCOMPARE(parkedLine()->tile()->parkerText(), QStringLiteral("From: ") + parker.name);
        QTRY_COMPARE(parking.button->callsCounter(),
                     QStringLiteral("%1/%2").arg(PeerDemo::ParkedFew).arg(PeerDemo::ParkingSpaces));

        // the page of the parking, as a click on its button shows it
        QTest::mouseClick(parking.button, Qt::LeftButton);
        QTRY_COMPARE(lines->selectedGroup(), parking.number);
        QTRY_VERIFY(parkedLine()->tile()->isVisible());
        shot(QStringLiteral("demo-console-parking"));
    }

    // Over a long run of the demo's moves (a minute's moves many times over) the parking holds a
    // few calls at a time and never fills: calls come and are taken off. Every call the lines panel
    // shows on it was parked by a colleague, and the parked party is someone else than the user.
    void parkingHoldsAFewOverTheDay()
    {
        selectTab(QStringLiteral("Desktop"));
        HLMB_LinesContainerWidget *lines = w()->linesPanel();
        const tLinesGroup &parking = lines->parkingGroup();
        QTRY_VERIFY_WITH_TIMEOUT(parking.inUse, 30000);
        const QString number = QString::fromLatin1(PeerDemo::Parking);
        const PeerDemoBook::Person own = m_demo->book().own();
        QStringList parkers;
        for (const PeerDemoBook::Person &p : m_demo->parkers()) {
            QVERIFY(p.id != own.id);
            parkers << QStringLiteral("From: ") + p.name;
        }
        int least = PeerDemo::ParkingSpaces;
        int most = 0;
        int changes = 0;
        QList<int> before = m_demo->park()->takenSpaces(number);
        for (int step = 1; step <= 240; ++step) {
            m_demo->agentStep();
            const QList<int> taken = m_demo->park()->takenSpaces(number);
            changes += taken != before ? 1 : 0;
            before = taken;
            least = qMin(least, int(taken.size()));
            most = qMax(most, int(taken.size()));
            if (step % 40 != 0)
                continue;
            // the panel follows: as many calls as the peer holds, each from a colleague
            QTRY_COMPARE_WITH_TIMEOUT(parking.button->callsCounter(),
                                      QStringLiteral("%1/%2").arg(taken.size()).arg(PeerDemo::ParkingSpaces), 30000);
            for (const tSingleCall *line : parking.lines) {
                if (line->free)
                    continue;
                QVERIFY2(parkers.contains(line->tile()->parkerText()), qPrintable(line->tile()->parkerText()));
                QVERIFY2(line->name != own.name && line->number != own.extension, qPrintable(line->name));
            }
        }
        QVERIFY2(least >= PeerDemo::ParkedFew && most <= PeerDemo::ParkedMost && most < PeerDemo::ParkingSpaces,
                 qPrintable(QStringLiteral("%1 to %2").arg(least).arg(most)));
        // calls were parked and taken all along, not once
        QVERIFY2(changes >= 20, qPrintable(QString::number(changes)));
    }

    // The first desktop shows colleagues from the book with their names and extensions, each
    // department in rows of its own, the departments in the book's order from the top; the user
    // is not among them. The grid of this screen shows at least four departments.
    void firstDesktopShowsColleaguesByDepartment()
    {
        selectTab(QStringLiteral("Desktop"));
        HLMB_DesktopWidget *desk = w()->desktopManager()->desktop(0);
        QVERIFY(desk);
        const PeerDemoBook &book = m_demo->book();
        const auto occupied = [desk] {
            QVector<WidgetForDesktop *> tiles;
            const QSize grid = desk->getColsAndRows();
            for (int y = 0; y < grid.height(); ++y)
                for (int x = 0; x < grid.width(); ++x)
                    if (WidgetForDesktop *tile = desk->tileAt(x, y); tile && !tile->isFree())
                        tiles << tile;
            return tiles;
        };
        QTRY_VERIFY_WITH_TIMEOUT(occupied().size() >= 12, 30000);
        QVector<int> departmentOfRow(desk->getColsAndRows().height(), 0);
        for (WidgetForDesktop *tile : occupied()) {
            const PeerDemoBook::Person p = book.byExtension(tile->getNumber());
            QVERIFY2(!p.isNull(), qPrintable(tile->getNumber()));
            QVERIFY(p.id != book.own().id);
            QCOMPARE(tile->getName(), p.name);
            QVERIFY(tile->isVisible());
            // the book's contact, so that the tile shows the colleague's presence
            QCOMPARE(tile->getContactId(), QString::number(p.id));
            int &department = departmentOfRow[tile->getPosition().y()];
            QVERIFY2(department == 0 || department == p.department, qPrintable(tile->getName()));
            department = p.department;
        }
        QList<int> order;
        for (int department : departmentOfRow)
            if (department != 0 && (order.isEmpty() || order.last() != department))
                order << department;
        QVERIFY2(order.size() >= 4, qPrintable(QString::number(order.size())));
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(order.at(i), i + 1);
        shot(QStringLiteral("demo-console-desktop"));
    }

    // The rooms tab shows the two conference rooms on its first two places, the first one open
    // with its members.
    void roomsTabShowsTheRooms()
    {
        HLMB_staticConferencesWidget *rooms = w()->rooms();
        selectTabOf(rooms);
        const QStringList ids = PeerDemoDesk::rooms();
        for (int place = 0; place < ids.size(); ++place) {
            HLMB_SingleStaticConferenceContainer *slot = rooms->slotAt(place);
            QTRY_VERIFY_WITH_TIMEOUT(!slot->isFree(), 30000);
            QCOMPARE(slot->getConferenceId(), ids.at(place));
            QCOMPARE(slot->getConferenceName(), m_demo->rooms()->room(ids.at(place))->name);
        }
        QVERIFY(rooms->slotAt(ids.size())->isFree());
        QTRY_VERIFY(rooms->slotAt(0)->isSelected());
        // the open room's page shows its members
        HLMB_SingleStaticConferencePageWidget *page = rooms->slotAt(0)->getPageWidget();
        // the six pages build their 300 tiles each a slice at a time from the console's start:
        // some 13 s of a quiet machine's Debug build, past a minute on a loaded one
        WAIT_VERIFY2(page->isDesktopComplete(), "the open room's page never finished its tiles");
        const QList<PeerRooms::Member> members = m_demo->rooms()->room(ids.first())->members;
        QVERIFY(!members.isEmpty());
        for (const PeerRooms::Member &member : members)
            QTRY_VERIFY2_WITH_TIMEOUT(page->tileOfMember(member.number), qPrintable(member.number), 30000);
        shot(QStringLiteral("demo-console-rooms"));
    }

    // Under "Internal numbers" the departments come in the PBX's order, and the book shows the
    // colleagues by name.
    void bookListsTheDepartments()
    {
        selectTab(QStringLiteral("Book"));
        auto *tree = w()->book()->findChild<QTreeWidget *>(QStringLiteral("treeWidget_groups"));
        QVERIFY(tree);
        const auto departments = [tree] {
            QStringList names;
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem *top = tree->topLevelItem(i);
                if (top->text(0) != QLatin1String("Internal numbers"))
                    continue;
                for (int c = 0; c < top->childCount(); ++c)
                    names << top->child(c)->text(0);
            }
            return names;
        };
        QTRY_COMPARE_WITH_TIMEOUT(departments(), PeerDemoBook::departments(), 30000);
        shot(QStringLiteral("demo-console-book"));
    }

    // A caller enters one of the user's queues and shows on the queue's page of the lines panel; a
    // click on the caller takes the call: the PBX puts it through and the call box shows the
    // conversation. Its park button parks the call on the user's parking, where the lines panel
    // shows it parked by the user; the call button of its space takes it back. "Transfer" holds it,
    // a click on a colleague's tile calls the colleague, and "Transfer" again hands the caller on:
    // the call box empties and the colleague's tile shows the call.
    void queueCallTakenParkedAndHandedOn()
    {
        const QString number = QStringLiteral("600987654");
        const QString name = PeerDemoBook::callerName(77);
        STEP(takeQueueCall(number, name, true));
        CallWidget *call = w()->getCallWidget();

        // parked on the user's parking, by the user
        auto *park = call->findChild<QPushButton *>(QStringLiteral("pushButton_park"));
        QVERIFY(park);
        QTRY_VERIFY_WITH_TIMEOUT(park->isVisible(), 30000);
        const int parks = requests("Calls", "ParkInto_REQ");
        QTest::mouseClick(park, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ParkInto_REQ"), TiedProcess::kEventLimitMs, parks + 1));
        QCOMPARE(lastValue("Calls", "ParkInto_REQ", "Parking"), QString::fromLatin1(PeerDemo::Parking));
        QTRY_VERIFY_WITH_TIMEOUT(call->getCalledNumber().isEmpty(), 30000);
        HLMB_LinesContainerWidget *lines = w()->linesPanel();
        const tLinesGroup &parking = lines->parkingGroup();
        const auto parked = [&parking, &number]() -> tSingleCall * {
            for (tSingleCall *line : parking.lines)
                if (!line->free && line->number == number)
                    return line;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(parked(), 30000);
        QCOMPARE(parked()->tile()->nameText(), name);
        QCOMPARE(parked()->tile()->parkerText(), QStringLiteral("From: ") + m_demo->book().own().name);
        QTest::mouseClick(parking.button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(lines->selectedGroup(), parking.number, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(parked()->tile()->isVisible(), 30000);
        shot(QStringLiteral("demo-console-parked"));

        // taken back with the call button of its space
        const QString space = parked()->space;
        auto *takeBack = parked()->tile()->findChild<QPushButton *>(QStringLiteral("pushButton_call_parking"));
        QVERIFY(takeBack);
        QTRY_VERIFY_WITH_TIMEOUT(takeBack->isVisible(), 30000);
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        const int dials = requests("Calls", "Dial_REQ");
        QTest::mouseClick(takeBack, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), TiedProcess::kEventLimitMs, dials + 1));
        QCOMPARE(lastValue("Calls", "Dial_REQ", "Number"), space);
        QTRY_COMPARE_WITH_TIMEOUT(call->callState(), int(Connect_ST), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledNumber(), number, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!parked(), 30000);

        // handed on to a colleague of the first desktop
        WidgetForDesktop *colleague = quietColleague();
        QVERIFY(colleague);
        QString heldCr;
        STEP(holdAndCall(colleague, &heldCr));
        auto *join = call->findChild<QPushButton *>(QStringLiteral("pushButton_transferMiddle"));
        QVERIFY(join);
        QTRY_VERIFY_WITH_TIMEOUT(join->isVisible(), 30000);
        shot(QStringLiteral("demo-console-transfer"));
        const int transfers = requests("Calls", "Transfer_REQ");
        QTest::mouseClick(join, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Transfer_REQ"), TiedProcess::kEventLimitMs, transfers + 1));
        QCOMPARE(lastValue("Calls", "Transfer_REQ", "Holded/CR"), heldCr);
        STEP(checkHandedOn(colleague));
        shot(QStringLiteral("demo-console-handed-on"));
    }

    // The other ways a call leaves the call box or comes back: "End" while a caller is held hands
    // the caller on to the second call's colleague; "Return to holded" ends the second call and
    // takes the caller back; a colleague's ringing call goes on to another colleague with
    // "Transfer on ring" and a click on the tile.
    void callsHandedOnOrTakenBack_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("End") << QStringLiteral("End");
        QTest::newRow("Return to holded") << QStringLiteral("Return to holded");
        QTest::newRow("Transfer on ring") << QStringLiteral("Transfer on ring");
    }
    void callsHandedOnOrTakenBack()
    {
        QFETCH(QString, way);
        CallWidget *call = w()->getCallWidget();
        auto *end = call->findChild<QPushButton *>(QStringLiteral("pushButton_hangUp"));
        QVERIFY(end);
        WidgetForDesktop *colleague = quietColleague();
        QVERIFY(colleague);
        if (way == QLatin1String("Transfer on ring")) {
            selectTab(QStringLiteral("Desktop"));
            const QString cr = m_demo->calls()->ringUser();
            QVERIFY(!cr.isEmpty());
            QTRY_COMPARE_WITH_TIMEOUT(call->callState(), int(NewCall_ST), 30000);
            auto *onRing = call->findChild<QPushButton *>(QStringLiteral("pushButton_current"));
            QVERIFY(onRing);
            QTRY_VERIFY_WITH_TIMEOUT(onRing->isVisible() && onRing->text() == QLatin1String("Transfer on ring"), 30000);
            QTest::mouseClick(onRing, Qt::LeftButton);
            QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
            const int redirects = requests("Calls", "Redirect_REQ");
            QTest::mouseClick(colleague, Qt::LeftButton);
            QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Redirect_REQ"), TiedProcess::kEventLimitMs, redirects + 1));
            QCOMPARE(lastValue("Calls", "Redirect_REQ", "CR"), cr);
            QCOMPARE(lastValue("Calls", "Redirect_REQ", "Number"), colleague->getNumber());
            STEP(checkHandedOn(colleague));
            return;
        }
        const QString number = QStringLiteral("600987655");
        STEP(takeQueueCall(number, PeerDemoBook::callerName(78), false));
        QString heldCr;
        STEP(holdAndCall(colleague, &heldCr));
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        if (way == QLatin1String("End")) {
            const int ends = requests("Calls", "CallEnd_REQ");
            QTest::mouseClick(end, Qt::LeftButton);
            QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ"), TiedProcess::kEventLimitMs, ends + 1));
            QCOMPARE(lastValue("Calls", "CallEnd_REQ", "RelCause"), QStringLiteral("new_call"));
            STEP(checkHandedOn(colleague));
            return;
        }
        auto *back = call->findChild<QPushButton *>(QStringLiteral("pushButton_holded"));
        QVERIFY(back);
        QTRY_VERIFY_WITH_TIMEOUT(back->isVisible() && back->isEnabled(), 30000);
        const int retrieves = requests("Calls", "Retrieve_REQ");
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Retrieve_REQ"), TiedProcess::kEventLimitMs, retrieves + 1));
        QCOMPARE(lastValue("Calls", "Retrieve_REQ", "CR"), heldCr);
        // the caller in the call box again, the second call ended and the colleague's phone free
        QTRY_VERIFY_WITH_TIMEOUT(call->isHoldedCleared(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(call->callState(), int(Connect_ST), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledNumber(), number, 30000);
        QCOMPARE(m_demo->calls()->calls(), QStringList{heldCr});
        QTRY_COMPARE_WITH_TIMEOUT(colleague->phoneState(), QStringLiteral("FREE"), 30000);
        // and ended by the user
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        const int ends = requests("Calls", "CallEnd_REQ");
        QTest::mouseClick(end, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ"), TiedProcess::kEventLimitMs, ends + 1));
        QTRY_VERIFY_WITH_TIMEOUT(call->getCalledNumber().isEmpty() && m_demo->calls()->calls().isEmpty(), 30000);
    }

    // A caller taken from a queue stays on the line as long as the user serves it: the demo's talk
    // time, after which a colleague the user called hangs up, passes twice (a colleague's phone
    // that the peer frees after that time, seen on the tile, marks it) and the caller is still in
    // the call box; so is a caller taken back from the parking. The user ends each call with End.
    void servedCallerStaysPastTheTalkTime()
    {
        PeerDemoCalls *calls = m_demo->calls();
        const PeerDemoCalls::Timing kept = calls->timing();
        const auto restore = qScopeGuard([calls, kept] { calls->setTiming(kept); });
        PeerDemoCalls::Timing shortTalk = kept;
        shortTalk.talkMs = 1500;
        calls->setTiming(shortTalk);
        CallWidget *call = w()->getCallWidget();
        auto *end = call->findChild<QPushButton *>(QStringLiteral("pushButton_hangUp"));
        QVERIFY(end);
        const QString number = QStringLiteral("600987656");
        STEP(takeQueueCall(number, PeerDemoBook::callerName(79), false));
        const QStringList served = calls->calls();
        QCOMPARE(served.size(), 1);
        STEP(talkTimePassesTwice());
        QCOMPARE(calls->calls(), served);
        QCOMPARE(call->callState(), int(Connect_ST));
        QCOMPARE(call->getCalledNumber(), number);
        QVERIFY(call->isCallTimerRunning());

        // parked and taken back: the same again
        auto *park = call->findChild<QPushButton *>(QStringLiteral("pushButton_park"));
        QVERIFY(park);
        QTRY_VERIFY_WITH_TIMEOUT(park->isVisible(), 30000);
        const int parks = requests("Calls", "ParkInto_REQ");
        QTest::mouseClick(park, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ParkInto_REQ"), TiedProcess::kEventLimitMs, parks + 1));
        QTRY_VERIFY_WITH_TIMEOUT(call->getCalledNumber().isEmpty() && calls->calls().isEmpty(), 30000);
        const tLinesGroup &parking = w()->linesPanel()->parkingGroup();
        const auto parked = [&parking, &number]() -> tSingleCall * {
            for (tSingleCall *line : parking.lines)
                if (!line->free && line->number == number)
                    return line;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(parked(), 30000);
        QTest::mouseClick(parking.button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(parked()->tile()->isVisible(), 30000);
        auto *takeBack = parked()->tile()->findChild<QPushButton *>(QStringLiteral("pushButton_call_parking"));
        QVERIFY(takeBack);
        QTRY_VERIFY_WITH_TIMEOUT(takeBack->isVisible(), 30000);
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        QTest::mouseClick(takeBack, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(call->callState(), int(Connect_ST), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledNumber(), number, 30000);
        const QStringList takenBack = calls->calls();
        QCOMPARE(takenBack.size(), 1);
        STEP(talkTimePassesTwice());
        QCOMPARE(calls->calls(), takenBack);
        QCOMPARE(call->getCalledNumber(), number);

        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        const int ends = requests("Calls", "CallEnd_REQ");
        QTest::mouseClick(end, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ"), TiedProcess::kEventLimitMs, ends + 1));
        QTRY_VERIFY_WITH_TIMEOUT(call->getCalledNumber().isEmpty() && calls->calls().isEmpty(), 30000);
    }

    // A colleague's call rings the user, who takes a caller from a queue meanwhile: the PBX puts
    // the caller through at once, and the colleague's call stops ringing the user and is a missed
    // call. The user ends the caller's call with End.
    void queueCallTakenWhileACallRings()
    {
        selectTab(QStringLiteral("Desktop"));
        CallWidget *call = w()->getCallWidget();
        auto *end = call->findChild<QPushButton *>(QStringLiteral("pushButton_hangUp"));
        QVERIFY(end);
        const int rowsBefore = m_demo->sync()->count(PeerSync::HistoryCall);
        QSignalSpy states(m_demo->calls(), &PeerDemoCalls::stateSent);
        const QString ringing = m_demo->calls()->ringUser();
        QVERIFY(!ringing.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(call->callState(), int(NewCall_ST), 30000);
        const QString number = QStringLiteral("600987657");
        STEP(takeQueueCall(number, PeerDemoBook::callerName(80), false));
        QCOMPARE(m_demo->calls()->calls().size(), 1);
        // the ringing call ended, as one nobody took: a row of the history
        QVERIFY(states.contains({ringing, QStringLiteral("Release_ST")}));
        QCOMPARE(m_demo->sync()->count(PeerSync::HistoryCall), rowsBefore + 1);
        shot(QStringLiteral("demo-console-call-after-ringing"));

        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        const int ends = requests("Calls", "CallEnd_REQ");
        QTest::mouseClick(end, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ"), TiedProcess::kEventLimitMs, ends + 1));
        QVERIFY(lastValue("Calls", "CallEnd_REQ", "CR") != ringing);
        QTRY_VERIFY_WITH_TIMEOUT(call->getCalledNumber().isEmpty() && m_demo->calls()->calls().isEmpty(), 30000);
    }

    // A caller rings a colleague of the first desktop, as the demo has one now and then: the tile
    // shows the ringing phone, then the call once the colleague answers.
    void callerRingsAColleaguesTile()
    {
        selectTab(QStringLiteral("Desktop"));
        QTRY_VERIFY_WITH_TIMEOUT(!occupiedTiles().isEmpty(), 30000);
        WidgetForDesktop *colleague = nullptr;
        for (WidgetForDesktop *tile : occupiedTiles())
            if (!colleague && !tile->getContactId().isEmpty() && tile->phoneState() != QLatin1String("RING")
                && tile->phoneState() != QLatin1String("CALL"))
                colleague = tile;
        QVERIFY(colleague);
        QVERIFY(m_demo->ringColleague(colleague->getNumber(), true));
        QTRY_COMPARE_WITH_TIMEOUT(colleague->phoneState(), QStringLiteral("RING"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(colleague->phoneState(), QStringLiteral("CALL"), 30000);
        // the user's own number rings no tile
        QVERIFY(!m_demo->ringColleague(m_demo->book().own().extension, true));
    }

    // A colleague's presence changes at the PBX: the colleague's tile on the first desktop follows.
    void colleaguePresenceReachesTheTile()
    {
        selectTab(QStringLiteral("Desktop"));
        HLMB_DesktopWidget *desk = w()->desktopManager()->desktop(0);
        QVERIFY(desk);
        const auto colleague = [desk]() -> WidgetForDesktop * {
            const QSize grid = desk->getColsAndRows();
            for (int y = 0; y < grid.height(); ++y)
                for (int x = 0; x < grid.width(); ++x)
                    if (WidgetForDesktop *tile = desk->tileAt(x, y); tile && !tile->isFree() && !tile->getContactId().isEmpty())
                        return tile;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(colleague(), 30000);
        WidgetForDesktop *tile = colleague();
        const QString id = tile->getContactId();
        const auto shown = [](const WidgetForDesktop &t) { return QStringLiteral("%1 dnd=%2").arg(t.phoneState()).arg(t.isDnd()); };
        // what the reader relays, taken in this thread (a spy would write from the reader's)
        QVector<QSharedPointer<StatusItem>> records;
        QObject recorder;
        connect(m_controller->reader(), &PBXReader::statusChanged, &recorder,
                [&records](QSharedPointer<StatusItem> item) { records << item; }, Qt::QueuedConnection);
        const auto recordOf = [&records, &id](int from) -> QSharedPointer<StatusItem> {
            for (int i = records.size() - 1; i >= from; --i)
                if (records.at(i) && records.at(i)->id == id)
                    return records.at(i);
            return {};
        };
        // the seed may give a change the tile does not show (the application's state alone): the
        // next one then
        bool followed = false;
        for (int round = 0; round < 10 && !followed; ++round) {
            const QString before = shown(*tile);
            const int seen = records.size();
            m_demo->status()->changeSubscriber(id);
            QTRY_VERIFY_WITH_TIMEOUT(recordOf(seen), 30000);
            const QSharedPointer<StatusItem> item = recordOf(seen);
            WidgetForDesktop reference;
            reference.setPhoneState(item->state, item->dndStat);
            if (shown(reference) == before)
                continue;
            QTRY_COMPARE_WITH_TIMEOUT(shown(*tile), shown(reference), 30000);
            followed = true;
        }
        QVERIFY(followed);
    }

    // the dial pad's tab, with the queues' waiting callers beside it
    void phoneTab()
    {
        selectTab(QStringLiteral("Phone"));
        shot(QStringLiteral("demo-console-phone"));
    }
};

QTEST_MAIN(TestConsoleDemo)
#include "tst_consoledemo.moc"
