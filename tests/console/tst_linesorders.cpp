// The console's lines panel under event orders one step beside the usual ones, as the operator
// meets them: the console window logged in at the PBX test peer as an agent of two queues with a
// parking chosen in the settings. Calls enter and leave the queues and the parking at the peer
// and reach the panel through the real link; the operator clicks the tiles of the real window;
// the link drops and comes back while calls come and go. After every step one checker compares
// the panel with what the PBX holds: every tile stands for a call the PBX still has, once, in the
// queue's order; no tile of an ended call; each click asked the PBX about the call it showed,
// once; the counts on the group buttons match the tiles; one group chosen, its page shown. The
// corner's mini call widget is checked beside it through the operator's own calls.
//
// The same panel with many calls at 150 % on a 1024x768 screen in Polish, in both looks (entries
// of their own): texts whole, everything inside the window; screenshots.

#include "../common/linkroundtrip.h"
#include "../common/timerpass.h"
#include "../common/boxcloser.h"
#include "../common/layoutchecks.h"
#include "../common/windowshots.h"
#include "../common/xserverinput.h"
#include "../pbx/peerfixture.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "consolestart.h"
#include "hlmb_ccbuttonwidget.h"
#include "hlmb_linescontainerwidget.h"
#include "hlmb_maintabscornerwidget.h"
#include "hlmb_minicallwidget.h"
#include "hlmb_widgetforsinglecall.h"
#include "mainwindowhelmsboard.h"
#include "nimbletalker.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "peerpark.h"
#include "peerqcc.h"
#include "tlinesgroup.h"
#include "tsinglecall.h"
#include "userinfo.h"

#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kParking = QStringLiteral("700");
constexpr int kSpaceStart = 701;
constexpr int kSpaces = 6;
const QStringList kQueues = {QStringLiteral("300"), QStringLiteral("301")};

} // namespace

class TestLinesOrders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void panelFollowsThePbx_data();
    void panelFollowsThePbx();
    void screenshots();

private:
    MainWindowHelmsboard *w() const { return m_controller->console(); }
    HLMB_LinesContainerWidget *lines() const { return w()->linesPanel(); }
    HLMB_MiniCallWidget *mini() const { return w()->cornerWidget()->getMiniCallWidget(); }
    // one step of a row; false when it could not be taken (the reason in m_why)
    bool step(const QString &text);
    // what differs between the panel (and the mini call widget) and the PBX; empty when nothing
    QString differs() const;
    // the step's requests arrived at the peer, and no more than these
    QString requestsDiffer();
    bool chooseGroup(const QString &number);
    tSingleCall *waitingLine(const QString &alias) const;
    tSingleCall *parkedLine(int space) const;
    void sendCall(const QString &state, const QString &cr, const QString &number, const QString &comment);
    int received(const char *module, const char *request) const
    {
        return m_peer.received(QLatin1String(module), QLatin1String(request)).size();
    }
    bool waitingAnyCall() const;

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    PeerQcc *m_qcc = nullptr;
    PeerPark *m_park = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;

    // the row's callers: alias -> queue and CW_Id
    QHash<QString, QPair<QString, int>> m_callers;
    // what the operator's clicks asked of the PBX in this row: CW_Ids, dialled spaces
    QStringList m_askedCalls;
    QStringList m_dialled;
    int m_agentRequestsBefore = 0;
    int m_dialsBefore = 0;
    // the operator's own call as the PBX reported it: its party's name, empty without a call
    QString m_ownCall;
    bool m_ownCallTalking = false;
    int m_logins = 0;
    // the group the operator chose last
    QString m_chosen;
    // what the mini call widget's buttons asked of the call window in this row, and what the
    // operator clicked there
    QStringList m_miniAsked;
    QStringList m_miniClicked;
    QString m_why;
};

void TestLinesOrders::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ConsoleStart::prepareProcess(m_dir);
    // the parking chosen in the settings, as the operator left it
    QSettings().setValue(QStringLiteral("User/useParking"), kParking);

    QVERIFY(m_peer.listen(PbxPeer::Transport::Tcp));
    m_modules.login = new PeerLogin(&m_peer);
    PeerLogin::User user;
    user.password = QStringLiteral("demo201");
    user.rights = QStringList{QStringLiteral("Agent"), QStringLiteral("Park"), QStringLiteral("Conferences")};
    m_modules.login->setUser(QStringLiteral("201"), user);
    m_modules.sync = new PeerSync(&m_peer);
    m_modules.sync->generate(20, 2, 5, 5);
    m_qcc = new PeerQcc(&m_peer);
    m_qcc->addQueue(QStringLiteral("Sales"), kQueues.at(0), 20);
    m_qcc->addQueue(QStringLiteral("Support"), kQueues.at(1), 10);
    m_qcc->addPause(QStringLiteral("5"), QStringLiteral("Lunch"));
    m_park = new PeerPark(&m_peer);
    m_park->addParking(kParking, kSpaceStart, kSpaces);

    m_boxes = std::make_unique<BoxCloser>();
    m_controller = std::make_unique<Nimbletalker>();
    const QString failed = ConsoleStart::logIn(m_controller.get(), m_dir, m_peer.port());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    connect(m_controller->reader(), &PBXReader::loggedIn, this, [this] { ++m_logins; }, Qt::QueuedConnection);
    connect(mini(), &HLMB_MiniCallWidget::answerCall, this, [this] { m_miniAsked << QStringLiteral("answer"); });
    connect(mini(), &HLMB_MiniCallWidget::hangUpCall, this, [this] { m_miniAsked << QStringLiteral("hangup"); });
    WAIT_VERIFY2(lines()->queueGroup(kQueues.at(0)) && lines()->queueGroup(kQueues.at(1)), "the queues never came");
    WAIT_VERIFY2(lines()->parkingGroup().inUse && lines()->parkingGroup().lines.size() == kSpaces,
                 "the parking never came");
    QVERIFY(NtTry::exposed(w()));
}

void TestLinesOrders::cleanupTestCase()
{
    m_controller.reset();
}

// every row starts from empty queues and an empty parking, the first queue's page chosen
void TestLinesOrders::init()
{
    for (const QString &queue : kQueues)
        for (const PeerQcc::WaitingCall &call : m_qcc->waitingCalls(queue))
            m_qcc->removeWaitingCall(queue, call.cwId);
    for (int space : m_park->takenSpaces(kParking))
        m_park->unpark(kParking, space);
    if (!m_ownCall.isEmpty())
        sendCall(QStringLiteral("Release_ST"), QStringLiteral("901"), QString(), QString());
    m_ownCall.clear();
    m_ownCallTalking = false;
    m_callers.clear();
    m_askedCalls.clear();
    m_dialled.clear();
    m_miniAsked.clear();
    m_miniClicked.clear();
    QVERIFY2(chooseGroup(kQueues.at(0)), qPrintable(m_why));
    QTRY_COMPARE_WITH_TIMEOUT(differs(), QString(), TiedProcess::kEventLimitMs);
    m_agentRequestsBefore = received("QCC", "CallAgent_REQ");
    m_dialsBefore = received("Calls", "Dial_REQ");
}

bool TestLinesOrders::chooseGroup(const QString &number)
{
    const tLinesGroup *group = number == kParking ? &lines()->parkingGroup() : lines()->queueGroup(number);
    if (!group || !group->button) {
        m_why = QStringLiteral("no group %1").arg(number);
        return false;
    }
    if (lines()->selectedGroup() != number)
        QTest::mouseClick(group->button, Qt::LeftButton);
    m_chosen = number;
    m_why = QStringLiteral("the group %1 was not chosen").arg(number);
    return lines()->selectedGroup() == number;
}

tSingleCall *TestLinesOrders::waitingLine(const QString &alias) const
{
    const auto caller = m_callers.value(alias);
    const tLinesGroup *group = lines()->queueGroup(caller.first);
    if (!group)
        return nullptr;
    for (tSingleCall *line : group->lines)
        if (!line->free && line->cwId == caller.second)
            return line;
    return nullptr;
}

tSingleCall *TestLinesOrders::parkedLine(int space) const
{
    for (tSingleCall *line : lines()->parkingGroup().lines)
        if (line->space == QString::number(space))
            return line;
    return nullptr;
}

void TestLinesOrders::sendCall(const QString &state, const QString &cr, const QString &number, const QString &comment)
{
    const QString calling = QStringLiteral("<Number>%1</Number>").arg(number.toHtmlEscaped()) +
                            (comment.isEmpty() ? QString()
                                               : QStringLiteral("<Comment>%1</Comment>").arg(comment.toHtmlEscaped()));
    m_peer.sendDocument(QStringLiteral("Calls"),
                        QStringLiteral("<Change_EV><Src_Id>%1</Src_Id><Dst_Id>%1</Dst_Id><CallsState>%2</CallsState>"
                                       "<CR>%3</CR><Calling>%4</Calling><Called><Number>201</Number></Called>"
                                       "</Change_EV>")
                            .arg(UserInfo::userId().toHtmlEscaped(), state, cr, calling));
}

QString TestLinesOrders::differs() const
{
    QStringList out;
    const auto groupDiffers = [&out](const tLinesGroup *group, const QString &what, const QStringList &expected,
                                     const QString &counter) {
        QStringList shown;
        bool freeSeen = false;
        for (int i = 0; i < group->innerLayout->count() - 1; ++i) {
            auto *tile = qobject_cast<HLMB_WidgetForSingleCall *>(group->innerLayout->itemAt(i)->widget());
            const auto line = std::find_if(group->lines.cbegin(), group->lines.cend(),
                                           [tile](const tSingleCall *l) { return l->tile() == tile; });
            if (line == group->lines.cend()) {
                shown << QStringLiteral("a tile of no line");
                continue;
            }
            if ((*line)->free != tile->isFree() || tile->isHidden())
                shown << QStringLiteral("a tile out of step with its line (line %1, tile %2, hidden %3)")
                             .arg((*line)->free ? "free" : "taken", tile->isFree() ? "free" : "taken")
                             .arg(tile->isHidden())
                      + QStringLiteral(" at %1 of %2, line number %3, explicit %4, parent shown %5")
                            .arg(i).arg(group->innerLayout->count() - 1).arg(tile->lineNumber())
                            .arg(tile->testAttribute(Qt::WA_WState_ExplicitShowHide)).arg(group->inner->isVisible());
            if ((*line)->free) {
                freeSeen = true;
                continue;
            }
            // a queue's calls come before its free lines; the parking's spaces keep their order
            if (freeSeen && (*line)->space.isEmpty())
                shown << QStringLiteral("a call below a free line");
            shown << ((*line)->space.isEmpty() ? QString::number((*line)->cwId) : (*line)->space) + QLatin1Char(':') +
                         tile->nameText();
        }
        if (group->lines.size() != group->innerLayout->count() - 1)
            out << QStringLiteral("%1: %2 lines, %3 tiles").arg(what).arg(group->lines.size()).arg(group->innerLayout->count() - 1);
        if (shown != expected)
            out << QStringLiteral("%1 shows [%2], the PBX holds [%3]").arg(what, shown.join(' '), expected.join(' '));
        if (group->button->callsCounter() != counter)
            out << QStringLiteral("%1's button counts %2, the PBX %3").arg(what, group->button->callsCounter(), counter);
        if (group->button->bell() != !expected.isEmpty())
            out << QStringLiteral("%1's bell %2").arg(what).arg(group->button->bell());
    };
    for (const QString &number : kQueues) {
        const tLinesGroup *group = lines()->queueGroup(number);
        if (!group) {
            out << QStringLiteral("no queue %1").arg(number);
            continue;
        }
        QStringList expected;
        for (const PeerQcc::WaitingCall &call : m_qcc->waitingCalls(number))
            expected << QStringLiteral("%1:%2").arg(call.cwId).arg(call.name);
        groupDiffers(group, QStringLiteral("queue ") + number, expected,
                     QStringLiteral("%1/%2").arg(expected.size()).arg(number == kQueues.at(0) ? 20 : 10));
        // the page holds as many lines as it shows, or every call
        const int fit = lines()->membersStack()->height() / HLMB_LinesContainerWidget::LineHeight;
        if (group->lines.size() != qMax(fit, expected.size()))
            out << QStringLiteral("queue %1: %2 lines for %3 calls on a page of %4")
                       .arg(number)
                       .arg(group->lines.size())
                       .arg(expected.size())
                       .arg(fit);
    }
    const tLinesGroup &parking = lines()->parkingGroup();
    if (!parking.inUse || !parking.button) {
        out << QStringLiteral("no parking");
    } else {
        QStringList expected;
        for (int space : m_park->takenSpaces(kParking)) {
            QString number, name;
            m_park->parkedParty(kParking, space, &number, &name);
            expected << QStringLiteral("%1:%2").arg(space).arg(name.isEmpty() ? number : name);
        }
        groupDiffers(&parking, QStringLiteral("parking"), expected,
                     QStringLiteral("%1/%2").arg(expected.size()).arg(kSpaces));
        if (parking.lines.size() != kSpaces)
            out << QStringLiteral("the parking has %1 lines").arg(parking.lines.size());
    }
    // one group chosen: its button marked, its page shown, its name over it
    const QString selected = lines()->selectedGroup();
    QStringList marked;
    const tLinesGroup *chosen = nullptr;
    const auto look = [&](const tLinesGroup *group) {
        if (group && group->button && group->button->isSelected())
            marked << group->number;
        if (group && group->number == selected)
            chosen = group;
    };
    for (const QString &number : kQueues)
        look(lines()->queueGroup(number));
    if (parking.inUse)
        look(&parking);
    if (selected != m_chosen)
        out << QStringLiteral("the operator chose %1, the panel shows %2").arg(m_chosen, selected);
    if (!chosen || marked != QStringList{selected} || lines()->membersStack()->currentWidget() != chosen->page ||
        lines()->infoText() != chosen->name)
        out << QStringLiteral("chosen \"%1\", marked [%2], page %3, title \"%4\"")
                   .arg(selected, marked.join(' '))
                   .arg(chosen ? QString::number(lines()->membersStack()->indexOf(chosen->page)) : QStringLiteral("-"))
                   .arg(lines()->infoText());
    // the mini call widget shows the operator's call and nothing of one that ended
    HLMB_MiniCallWidget *m = mini();
    if (m_ownCall.isEmpty()) {
        if (m->isCallShown() || !m->isHidden() || !m->nameText().isEmpty() || !m->callTimeText().isEmpty() ||
            !m->callStatusText().isEmpty())
            out << QStringLiteral("the mini call widget without a call: shown %1, \"%2\" \"%3\" \"%4\"")
                       .arg(!m->isHidden())
                       .arg(m->nameText(), m->callTimeText(), m->callStatusText());
    } else if (m->isHidden() || m->nameText() != m_ownCall || m_ownCallTalking == m->callTimeText().isEmpty()) {
        out << QStringLiteral("the mini call widget for %1 (talking %2): shown %3, \"%4\" \"%5\"")
                   .arg(m_ownCall)
                   .arg(m_ownCallTalking)
                   .arg(!m->isHidden())
                   .arg(m->nameText(), m->callTimeText());
    }
    return out.join(QStringLiteral("; "));
}

QString TestLinesOrders::requestsDiffer()
{
    const auto asked = [this](const char *module, const char *request, const char *value, int before) {
        QStringList values;
        const QList<PeerElement> all = m_peer.received(QLatin1String(module), QLatin1String(request));
        for (int i = before; i < all.size(); ++i)
            values << all.at(i).value(QLatin1String(value));
        return values;
    };
    (void)QTest::qWaitFor(
        [&] {
            return asked("QCC", "CallAgent_REQ", "CW_Id", m_agentRequestsBefore).size() >= m_askedCalls.size() &&
                   asked("Calls", "Dial_REQ", "Number", m_dialsBefore).size() >= m_dialled.size();
        },
        TiedProcess::kEventLimitMs);
    // nothing more on its way from the clicks, and what the PBX sent about them has arrived and
    // been shown
    if (!peerRoundTrip(m_controller->link(), m_controller->reader(), m_peer, this) || !passPostedEvents())
        return QStringLiteral("no round trip through the link");
    QStringList out;
    const QStringList calls = asked("QCC", "CallAgent_REQ", "CW_Id", m_agentRequestsBefore);
    if (calls != m_askedCalls)
        out << QStringLiteral("asked for the calls [%1], clicked [%2]").arg(calls.join(' '), m_askedCalls.join(' '));
    if (m_miniAsked != m_miniClicked)
        out << QStringLiteral("the mini call widget asked [%1], clicked [%2]")
                   .arg(m_miniAsked.join(' '), m_miniClicked.join(' '));
    const QStringList dials = asked("Calls", "Dial_REQ", "Number", m_dialsBefore);
    if (dials != m_dialled)
        out << QStringLiteral("dialled [%1], clicked [%2]").arg(dials.join(' '), m_dialled.join(' '));
    for (const PeerElement &request : m_peer.received(QStringLiteral("QCC"), QStringLiteral("CallAgent_REQ")).mid(m_agentRequestsBefore))
        if (request.value(QStringLiteral("Id")) != UserInfo::userId() || !kQueues.contains(request.value(QStringLiteral("Queue"))))
            out << QStringLiteral("asked for a call as %1 in %2")
                       .arg(request.value(QStringLiteral("Id")), request.value(QStringLiteral("Queue")));
    return out.join(QStringLiteral("; "));
}

bool TestLinesOrders::step(const QString &text)
{
    const QStringList a = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = a.value(0);
    m_why = QStringLiteral("no such step");
    if (verb == QLatin1String("q")) {
        // "q 300 A [priority] [number]": a caller enters the queue at its end
        const QString alias = a.value(2);
        const QString number = a.value(4, QStringLiteral("60010%1").arg(m_callers.size(), 2, 10, QLatin1Char('0')));
        const int cwId = m_qcc->addWaitingCall(a.value(1), number, QStringLiteral("Caller ") + alias, a.value(3).toInt());
        m_callers.insert(alias, {a.value(1), cwId});
        m_why = QStringLiteral("the peer has no queue %1").arg(a.value(1));
        return cwId > 0;
    }
    if (verb == QLatin1String("x")) {
        // "x A": the caller leaves the queue (another agent answered, or the caller hung up)
        const auto caller = m_callers.value(a.value(1));
        m_why = QStringLiteral("%1 was not waiting").arg(a.value(1));
        return m_qcc->removeWaitingCall(caller.first, caller.second);
    }
    if (verb == QLatin1String("click")) {
        // "click A": the operator clicks the caller's tile on its queue's page
        const auto caller = m_callers.value(a.value(1));
        if (!chooseGroup(caller.first))
            return false;
        tSingleCall *line = waitingLine(a.value(1));
        m_why = QStringLiteral("no tile of %1").arg(a.value(1));
        if (!line)
            return false;
        lines()->queueGroup(caller.first)->scrollArea->ensureWidgetVisible(line->tile());
        m_askedCalls << QString::number(caller.second);
        QTest::mouseClick(line->tile(), Qt::LeftButton, Qt::NoModifier, QPoint(8, line->tile()->height() / 2));
        return true;
    }
    if (verb == QLatin1String("p")) {
        // "p 702 A [number]": a colleague parks a caller on the space
        const int space = a.value(1).toInt();
        m_why = QStringLiteral("the space %1 is taken").arg(space);
        return m_park->park(kParking, space, a.value(3, QStringLiteral("60020%1").arg(space)), QStringLiteral("Parked ") + a.value(2),
                            QStringLiteral("205"), QStringLiteral("Colleague"));
    }
    if (verb == QLatin1String("u")) {
        // "u 702": the parked call leaves its space (taken back elsewhere, or its caller hung up)
        m_why = QStringLiteral("the space %1 is free").arg(a.value(1));
        return m_park->unpark(kParking, a.value(1).toInt());
    }
    if (verb == QLatin1String("pclick")) {
        // "pclick 702": the operator presses the call button of the space's tile
        if (!chooseGroup(kParking))
            return false;
        tSingleCall *line = parkedLine(a.value(1).toInt());
        auto *button = line ? line->tile()->findChild<QPushButton *>(QStringLiteral("pushButton_call_parking")) : nullptr;
        m_why = QStringLiteral("no call button on the space %1").arg(a.value(1));
        if (!button || !button->isVisible())
            return false;
        lines()->parkingGroup().scrollArea->ensureWidgetVisible(line->tile());
        m_dialled << a.value(1);
        QTest::mouseClick(button, Qt::LeftButton);
        // the softphone takes a second dial within its debounce time for a repeated press
        QTest::qWait(ChatterlyVoIP::DebounceMs + 100);
        return true;
    }
    if (verb == QLatin1String("press") || verb == QLatin1String("ppress")) {
        // "press A" / "ppress 702": the operator presses the mouse button on the caller's tile or
        // on the call button of the space's tile, through the X server, and holds it
        const bool parked = verb == QLatin1String("ppress");
        const QString group = parked ? kParking : m_callers.value(a.value(1)).first;
        if (!chooseGroup(group))
            return false;
        tSingleCall *line = parked ? parkedLine(a.value(1).toInt()) : waitingLine(a.value(1));
        QWidget *target = !line ? nullptr
                          : parked ? line->tile()->findChild<QPushButton *>(QStringLiteral("pushButton_call_parking"))
                                   : static_cast<QWidget *>(line->tile());
        m_why = QStringLiteral("nothing to press for %1").arg(a.value(1));
        if (!target || !target->isVisible())
            return false;
        const tLinesGroup *g = parked ? &lines()->parkingGroup() : lines()->queueGroup(group);
        g->scrollArea->ensureWidgetVisible(line->tile());
        if (auto *column = w()->findChild<QScrollArea *>(QStringLiteral("scrollArea_lines")))
            column->ensureWidgetVisible(line->tile());
        QApplication::processEvents();
        const QPoint at = target->mapToGlobal(parked ? target->rect().center() : QPoint(8, target->height() / 2));
        const QPoint pixel = (QPointF(at) * QGuiApplication::primaryScreen()->devicePixelRatio()).toPoint();
        m_why = QStringLiteral("xdotool did not press");
        return XServerInput::xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(pixel.x()),
                                      QString::number(pixel.y()), QStringLiteral("mousedown"), QStringLiteral("1")});
    }
    if (verb == QLatin1String("mpress")) {
        // "mpress answer" / "mpress hangup": the operator presses that button of the mini call
        // widget in the corner and holds it
        auto *button = mini()->findChild<QPushButton *>(a.value(1) == QLatin1String("answer")
                                                             ? QStringLiteral("pushButton_answer")
                                                             : QStringLiteral("pushButton_hangUp"));
        m_why = QStringLiteral("the mini call widget offers no %1").arg(a.value(1));
        if (!button || !button->isVisible())
            return false;
        const QPoint at = button->mapToGlobal(button->rect().center());
        const QPoint pixel = (QPointF(at) * QGuiApplication::primaryScreen()->devicePixelRatio()).toPoint();
        m_why = QStringLiteral("xdotool did not press");
        return XServerInput::xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(pixel.x()),
                                      QString::number(pixel.y()), QStringLiteral("mousedown"), QStringLiteral("1")});
    }
    if (verb == QLatin1String("release")) {
        // "release": the held button let go where the pointer is; "release A" / "release 702":
        // and that is a click on the caller's tile or the space's call button
        if (a.value(1) == QLatin1String("answer") || a.value(1) == QLatin1String("hangup"))
            m_miniClicked << a.value(1);
        else if (!a.value(1).isEmpty()) {
            if (m_callers.contains(a.value(1)))
                m_askedCalls << QString::number(m_callers.value(a.value(1)).second);
            else
                m_dialled << a.value(1);
        }
        m_why = QStringLiteral("xdotool did not release");
        const bool released = XServerInput::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        // the pointer's last press and release came from here: the next click waits its time
        XServerInput::lastClick().at = QCursor::pos();
        XServerInput::lastClick().since.start();
        if (a.value(1).toInt() > 0 && !m_callers.contains(a.value(1)))
            QTest::qWait(ChatterlyVoIP::DebounceMs + 100);
        return released;
    }
    if (verb == QLatin1String("drop")) {
        // the link drops; the steps joined to it come before the program connects again
        m_logins = 0;
        m_peer.dropClients();
        return true;
    }
    if (verb == QLatin1String("back")) {
        // the program logged in again and registered for its queues' calls and its parking
        const int queueRegistrations = received("QCC", "RegisterQueueCalls_REQ");
        const int parkRegistrations = received("Park", "Register_REQ");
        m_why = QStringLiteral("the program did not log in again");
        if (!QTest::qWaitFor([this] { return m_logins >= 1; }, TiedProcess::kEventLimitMs))
            return false;
        if (!QTest::qWaitFor(
                [&] {
                    return received("QCC", "RegisterQueueCalls_REQ") > queueRegistrations &&
                           received("Park", "Register_REQ") > parkRegistrations;
                },
                TiedProcess::kEventLimitMs)) {
            m_why = QStringLiteral("the program did not register again (queue calls %1 then %2, parking %3 then %4)")
                        .arg(queueRegistrations)
                        .arg(received("QCC", "RegisterQueueCalls_REQ"))
                        .arg(parkRegistrations)
                        .arg(received("Park", "Register_REQ"));
            return false;
        }
        // the answers to the registrations came back behind a round trip
        return peerRoundTrip(m_controller->link(), m_controller->reader(), m_peer, this) && passPostedEvents();
    }
    if (verb == QLatin1String("ring") || verb == QLatin1String("talk") || verb == QLatin1String("end")) {
        // "ring 901 Anna": the operator's own extension rings; "talk": answered; "end": released
        if (verb == QLatin1String("end")) {
            sendCall(QStringLiteral("Release_ST"), QStringLiteral("901"), QString(), QString());
            m_ownCall.clear();
            m_ownCallTalking = false;
            return true;
        }
        if (verb == QLatin1String("ring"))
            m_ownCall = a.value(1);
        m_ownCallTalking = verb == QLatin1String("talk");
        sendCall(m_ownCallTalking ? QStringLiteral("Connect_ST") : QStringLiteral("NewCall_ST"), QStringLiteral("901"),
                 QStringLiteral("600999"), m_ownCall);
        return true;
    }
    return false;
}

// Rows: the steps of one order; a step after which the checks must wait (the next step comes
// before the program heard of this one) is followed by one starting with '&'.
void TestLinesOrders::panelFollowsThePbx_data()
{
    QTest::addColumn<QStringList>("steps");
    const auto row = [](const char *name, const QStringList &steps) { QTest::newRow(name) << steps; };
    row("queue calls in and out", {"q 300 A", "q 300 B 2", "q 301 C", "x A", "q 300 D", "x D", "x B", "x C"});
    row("the operator takes a call", {"q 300 A", "q 300 B", "click B", "click A"});
    row("answered elsewhere while clicked", {"q 300 A", "q 300 B", "x A", "&click A", "click B"});
    row("abandoned while clicked, the next behind it", {"q 300 A", "q 300 B", "q 300 C", "x B", "&click B", "click C"});
    row("two calls of one caller", {"q 300 A 0 600555", "q 300 B 0 600555", "q 301 C 0 600555", "click A", "x B",
                                    "click C"});
    row("many calls and their order",
        {"q 300 A", "q 300 B", "q 300 C", "q 300 D", "q 300 E", "q 300 F", "q 300 G", "q 300 H", "q 300 I", "q 300 J",
         "q 300 K", "q 300 L", "q 300 M", "q 300 N", "x B", "x M", "click N", "x A", "x C", "x D", "x E", "x F", "x G",
         "x H", "x I"});
    row("parked, taken back elsewhere", {"p 702 A", "p 704 B", "u 702", "pclick 704", "u 704"});
    row("parked, released by its caller while clicked", {"p 703 A", "pclick 703", "u 703", "&pclick 703"});
    row("parked again on the same space", {"p 701 A", "u 701", "&p 701 B", "pclick 701", "u 701", "p 701 A"});
    row("two parked calls of one caller", {"p 701 A 600555", "p 702 B 600555", "u 701", "pclick 702"});
    row("the link drops: ended calls go", {"q 300 A", "q 300 B", "q 301 C", "p 702 D", "p 703 E", "drop", "&x A",
                                           "&u 702", "&x C", "&back", "click B"});
    row("the link drops: live calls stay once",
        {"q 300 A", "q 301 B", "p 701 C", "drop", "&q 300 D", "&p 705 E", "&back", "x A", "u 705", "click D"});
    row("the link drops twice", {"q 300 A", "p 701 B", "drop", "&back", "q 300 C", "drop", "&x A", "&u 701", "&back"});
    row("the link drops with the parking's page open",
        {"q 300 A", "p 701 B", "pclick 701", "drop", "&back", "pclick 701", "click A"});
    row("the link drops with the second queue's page open",
        {"q 301 A", "q 300 B", "click A", "q 301 C", "drop", "&back", "click C", "click B"});
    row("a call leaves while pressed, the next moves under the pointer", {"q 300 A", "q 300 B", "press A", "x A", "release"});
    row("a call answered elsewhere while pressed, pressed again", {"q 300 A", "q 300 B", "press B", "x B", "release", "click A"});
    row("pressed and let go on the same call", {"q 300 A", "q 300 B", "press B", "release B"});
    row("a parked call leaves while pressed", {"p 702 A", "p 703 B", "ppress 702", "u 702", "release"});
    row("the operator's call answered elsewhere while its answer button is pressed",
        {"ring Anna", "mpress answer", "talk", "release", "end"});
    row("the operator's call ends while its hang-up button is pressed",
        {"ring Anna", "talk", "mpress hangup", "end", "release"});
    row("the operator's call answered in the corner", {"ring Anna", "mpress answer", "release answer", "talk", "end"});
    row("the operator hangs up in the corner", {"ring Anna", "talk", "mpress hangup", "release hangup", "&end"});
    row("the operator's call ends", {"ring Anna", "q 300 A", "talk", "end", "ring Bert", "end"});
}

void TestLinesOrders::panelFollowsThePbx()
{
    QFETCH(QStringList, steps);
    for (int i = 0; i < steps.size(); ++i) {
        QString text = steps.at(i);
        text.remove(QLatin1Char('&'));
        const QString where = QStringLiteral("step %1 \"%2\"").arg(i + 1).arg(text);
        QVERIFY2(step(text), qPrintable(where + QStringLiteral(": ") + m_why));
        if (i + 1 < steps.size() && steps.at(i + 1).startsWith(QLatin1Char('&')))
            continue;
        // the PBX's events have arrived once the panel agrees with it; the last look is the verdict
        (void)QTest::qWaitFor([this] { return differs().isEmpty(); }, NtTry::limit(20000));
        const QString requests = requestsDiffer();
        QVERIFY2(requests.isEmpty(), qPrintable(where + QStringLiteral(": ") + requests));
        // the answers to the clicks came back and changed nothing beside what the PBX holds
        const QString panel = differs();
        QVERIFY2(panel.isEmpty(), qPrintable(where + QStringLiteral(": ") + panel));
    }
}

bool TestLinesOrders::waitingAnyCall() const
{
    return std::any_of(kQueues.cbegin(), kQueues.cend(), [this](const QString &q) { return !m_qcc->waitingCalls(q).isEmpty(); });
}

// The panel with a page of queue calls (more than it shows) and the parking with parked calls,
// each page chosen with its button: texts whole, everything inside the window and the screen
void TestLinesOrders::screenshots()
{
    const QStringList names = {QStringLiteral("Małgorzata Brzęczyszczykiewicz"), QStringLiteral("Jan Kowalski"),
                               QStringLiteral("Zofia Wiśniewska-Grabowska"), QStringLiteral("Piotr Zieliński")};
    for (int i = 0; i < 14; ++i)
        m_qcc->addWaitingCall(kQueues.at(0), QStringLiteral("60030%1").arg(i, 2, 10, QLatin1Char('0')), names.at(i % names.size()),
                              i == 1 ? 2 : 0, 30 * i);
    m_qcc->addWaitingCall(kQueues.at(1), QStringLiteral("600400"), names.at(0), 0, 5);
    for (int space : {701, 703, 704, 706})
        m_park->park(kParking, space, QStringLiteral("600500%1").arg(space), names.at(space % names.size()),
                     QStringLiteral("205"), QStringLiteral("Krzysztof Szczepański"), 40);
    QTRY_COMPARE_WITH_TIMEOUT(differs(), QString(), TiedProcess::kEventLimitMs);
    QVERIFY(waitingAnyCall());
    QString suffix;
    if (!qEnvironmentVariable("NT_CONSOLE_SCREEN").isEmpty())
        suffix += QLatin1Char('-') + qEnvironmentVariable("NT_CONSOLE_SCREEN").section(QLatin1Char('x'), 1, 1);
    if (!qEnvironmentVariable("NT_CONSOLE_LANGUAGE").isEmpty())
        suffix += QLatin1Char('-') + qEnvironmentVariable("NT_CONSOLE_LANGUAGE");
    for (const QString &group : {kQueues.at(0), kParking}) {
        QVERIFY2(chooseGroup(group), qPrintable(m_why));
        // the column scrolled down to the page's first lines, as the operator scrolls it on a low
        // screen
        const tLinesGroup *shown = group == kParking ? &lines()->parkingGroup() : lines()->queueGroup(group);
        auto *column = w()->findChild<QScrollArea *>(QStringLiteral("scrollArea_lines"));
        QVERIFY(column && shown && !shown->lines.isEmpty());
        column->ensureWidgetVisible(shown->lines.at(qMin(2, shown->lines.size() - 1))->tile(), 0, 0);
        // the waiting times' once-a-second tick has shown them
        QTest::qWait(1100);
        const QStringList faults = LayoutChecks::layoutFaults(lines());
        QVERIFY2(faults.isEmpty(), qPrintable(group + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
        const QStringList window = LayoutChecks::windowFaults(w());
        QVERIFY2(window.isEmpty(), qPrintable(window.join(QStringLiteral("; "))));
        WindowShots::save(w(), QStringLiteral("console-lines-") + (group == kParking ? QStringLiteral("parking") : QStringLiteral("queue")) +
                                   suffix,
                          AppGlobals::isDarkMode());
    }
}

QTEST_MAIN(TestLinesOrders)
#include "tst_linesorders.moc"
