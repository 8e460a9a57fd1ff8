/*
 * Shows call queues, parking spaces and an ad-hoc conference in one panel, where each group has a
 * button in a grid and a scrollable page of call lines. Adding a queue or parking creates button
 * and page together; incoming events then find their group by number, or their line by space, and
 * change its calls, figures or bell. Free lines pad a page, and the padding is redone after a
 * resize. The current choice survives the removal of its group by being remembered until a group
 * with the same number returns. Opening a conference hides the groups, and closing it restores the
 * chosen one.
 */
#include "hlmb_linescontainerwidget.h"
#include "pbxonoff.h"

#include "agentrequestnotice.h"

#include "appglobals.h"
#include "cccustombuttonbar.h"
#include "hlmb_ccbuttonwidget.h"
#include "hlmb_conferencewidget.h"
#include "tconferencecontainerhlmb.h"
#include "hlmb_widgetforsinglecall.h"
#include "tsinglecall.h"
#include "ui_hlmb_linescontainerwidget.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

HLMB_LinesContainerWidget::HLMB_LinesContainerWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HLMB_LinesContainerWidget)
    , m_refillTimer(new QTimer(this))
{
    // This has to come first: it fills the member pointers to the form's widgets that the
    // following lines use.
    setupForm();
    m_customWidget->hide();
    // Resizes of these two inner widgets are watched through eventFilter(), because they can
    // change size without this panel being resized, for example when a neighbour is shown or
    // hidden.
    m_stackFrame->installEventFilter(this);
    m_members->installEventFilter(this);
    m_grid = new QGridLayout(m_lines);
    m_info->clear();
    // Single shot with restart on every resize: one refill runs after the last resize of a series
    // instead of one per step.
    m_refillTimer->setSingleShot(true);
    m_refillTimer->setInterval(FirstRefillDelayMs);
    connect(m_refillTimer, &QTimer::timeout, this, &HLMB_LinesContainerWidget::firstRefill);
    m_customButtons = new CcCustomButtonBar(m_customWidget, ui->widget_forCCcustomLayout,
                                            QStringLiteral("Text-align:center"), 0,
                                            QStringLiteral("HLMB_LinesContainerWidget::onSetCustomCCButtons"));
    connect(m_customButtons, &CcCustomButtonBar::changeAgentStateInCcQueue, this,
            &HLMB_LinesContainerWidget::changeAgentStateInCcQueue);
    connect(m_customButtons, &CcCustomButtonBar::changeAgentPauseInCcQueue, this,
            &HLMB_LinesContainerWidget::changeAgentPauseInCcQueue);
    m_customButtons->setDefaultButtons();
    // a request waiting for the PBX, refused or left unanswered is said under the buttons until
    // the next request, agent event or lost link
    m_agentRefusal = new AgentRequestNotice(ui->widget_forCustoms);
    ui->verticalLayout_3->addWidget(m_agentRefusal);
    // The notice listens to this widget's own signals, which the button bar's signals are
    // forwarded to, so a request reaches both the outside receiver and the notice.
    connect(this, &HLMB_LinesContainerWidget::changeAgentStateInCcQueue, m_agentRefusal, &AgentRequestNotice::sayWaiting);
    connect(this, &HLMB_LinesContainerWidget::changeAgentPauseInCcQueue, m_agentRefusal, &AgentRequestNotice::sayWaiting);
    createConferenceSlot();
    applyStyle();
}

// The line objects are deleted by hand while the tiles and pages still exist; the child widgets go
// later, in the QWidget destructor. Deleting ui frees only the struct of pointers, not the widgets
// it points to.
HLMB_LinesContainerWidget::~HLMB_LinesContainerWidget()
{
    for (tLinesGroup &group : m_groups)
        qDeleteAll(group.lines);
    qDeleteAll(m_parking.lines);
    delete ui;
}

void HLMB_LinesContainerWidget::setupForm()
{
    ui->setupUi(this);
    m_frameMain = ui->frame_main;
    m_customWidget = ui->widget_forCCcustom;
    m_conference = ui->widget_forConference;
    m_conference->hide();
    m_lines = ui->widget_forLines;
    m_stackFrame = ui->widget_forStack;
    m_frameTop = ui->frame_top;
    m_info = ui->label_info;
    // the name of a group comes from the PBX: plain text
    m_info->setTextFormat(Qt::PlainText);
    m_members = ui->stackedWidget_forMembers;
    // a line of the chosen group stays in sight: a lower column scrolls instead
    m_members->setMinimumHeight(LineHeight);
}

// Forwards the signals of the conference slot as signals of this widget, so that outside code
// connects only here. findFirstEmptyWidget differs from the rest because it returns a value: the
// lambda hands the result of the re-emitted signal back to the slot, which works only over a
// direct connection, as a queued one cannot carry a return value.
void HLMB_LinesContainerWidget::createConferenceSlot()
{
    using Slot = tConferenceContainerHLMB;
    m_conferenceSlot = new tConferenceContainerHLMB(this);
    ui->verticalLayout_4->addWidget(m_conferenceSlot->controlPanel());
    connect(m_conferenceSlot, &Slot::conferenceGroupCreate, this, &HLMB_LinesContainerWidget::conferenceGroupCreate);
    connect(m_conferenceSlot, &Slot::conferencePause, this, &HLMB_LinesContainerWidget::conferencePause);
    connect(m_conferenceSlot, &Slot::conferenceDenoise, this, &HLMB_LinesContainerWidget::conferenceDenoise);
    connect(m_conferenceSlot, &Slot::conferenceDropSilence, this, &HLMB_LinesContainerWidget::conferenceDropSilence);
    connect(m_conferenceSlot, &Slot::setAcousticInConference, this,
            &HLMB_LinesContainerWidget::setAcousticInConference);
    connect(m_conferenceSlot, &Slot::hangUpButtonPressed, this, &HLMB_LinesContainerWidget::hangUpButtonPressed);
    connect(m_conferenceSlot, &Slot::closeConference, this, &HLMB_LinesContainerWidget::onCloseConference);
    connect(m_conferenceSlot, &Slot::conferenceChanged, this, &HLMB_LinesContainerWidget::conferenceChanged);
    // answered at once by whoever holds the desktops
    connect(m_conferenceSlot, &Slot::findFirstEmptyWidget, this, [this] { return emit findFirstEmptyWidget(); },
            Qt::DirectConnection);
    m_conference->hide();
}

void HLMB_LinesContainerWidget::setDatabase(QSqlDatabase *db)
{
    m_conferenceSlot->setChatterlyDB(db);
}

void HLMB_LinesContainerWidget::setConferenceWidget(HLMB_ConferenceWidget *desktop)
{
    m_conferenceSlot->setConferenceWidget(desktop);
    connect(m_conferenceSlot, &tConferenceContainerHLMB::conferenceChnageNameOrId, desktop,
            &HLMB_ConferenceWidget::changeNameOrId);
}

void HLMB_LinesContainerWidget::setConferenceDesktopNumber(int desktop)
{
    m_conferenceSlot->setDesktopNumber(desktop);
}

// The dark sheet names frame_main and so touches that frame alone, while the light sheet has no
// selector and cascades to the child widgets too. Dark mode is read at the moment of the call, so
// a later switch needs another call.
void HLMB_LinesContainerWidget::applyStyle()
{
    if (AppGlobals::isDarkMode())
        setStyleSheet(QStringLiteral("QFrame#frame_main{border: 1px solid ") +
                      QApplication::palette().color(QPalette::Base).lighter(150).name() + QStringLiteral("}"));
    else
        setStyleSheet(QStringLiteral("background : #ffffff;"));
}

QString HLMB_LinesContainerWidget::infoText() const
{
    return m_info->text();
}

// Searches the queues only, not the parking, and returns null for an unknown number. The pointer
// leads into m_groups, so it must not be kept across adding or removing groups.
const tLinesGroup *HLMB_LinesContainerWidget::queueGroup(const QString &number) const
{
    for (const tLinesGroup &group : m_groups) {
        if (group.number == number)
            return &group;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Pages and lines

void HLMB_LinesContainerWidget::createPage(tLinesGroup &group)
{
    // The page has no layout of its own. Its scroll area gets a fixed size from layoutGroups(), so
    // a newly created page needs a layout pass before it fits the panel.
    group.page = new QWidget(m_members);
    group.scrollArea = new QScrollArea(group.page);
    group.scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    group.scrollArea->setFrameShape(QFrame::NoFrame);
    group.scrollArea->setWidgetResizable(true);
    // the lines are as wide as the page: they never scroll sideways under a bar of their own
    group.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent, because setWidget() below makes the scroll area its owner.
    group.inner = new QWidget;
    group.inner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    group.innerLayout = new QVBoxLayout(group.inner);
    group.innerLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the lines to the top and must stay the last item of the layout: addLine()
    // inserts in front of it, and the index of a tile in the layout equals the index of its line
    // in group.lines.
    group.innerLayout->addStretch(100);
    group.scrollArea->setWidget(group.inner);
    group.pageIndex = m_members->addWidget(group.page);
}

// Brings a group to the given number of lines by trimming or adding free ones, and returns how
// many were added. A negative height means as many lines as fit in the visible area: with a
// LineHeight of 50, for example, 270 pixels give 5. Calls count towards the height, so 7 calls at
// height 5 stay 7 lines and nothing is added.
int HLMB_LinesContainerWidget::fillGroupLines(tLinesGroup &group, int height, bool isParking, const QString &spaceStart)
{
    if (height < 0)
        height = m_members->height() / LineHeight;
    // The free lines are numbered anew from their present place, since calls that came or left
    // before them have shifted them. Numbers start at 1.
    for (int i = 0; i < group.lines.size(); ++i) {
        if (group.lines.at(i)->free)
            group.lines.at(i)->tile()->setLineNumber(i + 1);
    }
    if (group.lines.size() > height)
        removeFreeLines(group, height);
    int added = 0;
    while (group.lines.size() < height) {
        QccCallEvItem free;
        free.queue = group.number;
        free.stateFlag = true;
        // The values of -1 mark a line without a call and without a queue position.
        free.cwId = -1;
        free.position = -1;
        free.extraNumber = group.lines.size() + 1;
        // A parking line stands for a fixed space, counted up from the start: with spaceStart 701
        // the first line gets 701 and the third, added when two exist, gets 703. A spaceStart that
        // is not a number counts as 0.
        if (isParking) {
            free.pageFlag = true;
            free.extraText = QString::number(group.lines.size() + spaceStart.toInt());
        }
        addLine(free, group);
        ++added;
    }
    // calls are never removed here: the page then holds more lines than fit and scrolls
    return added;
}

// Removes the free lines at index from and above, leaving calls in place wherever they stand.
// Passing 0 clears every free line of the group.
void HLMB_LinesContainerWidget::removeFreeLines(tLinesGroup &group, int from)
{
    // Going from the end keeps the indexes still to be visited valid while entries are taken out.
    for (int i = group.lines.size() - 1; i >= qMax(from, 0); --i) {
        tSingleCall *line = group.lines.at(i);
        if (!line->free)
            continue;
        group.lines.removeAt(i);
        group.innerLayout->removeWidget(line->tile());
        // The line is destroyed only once control is back in the event loop, so its tile is hidden
        // now to vanish from the page at once.
        line->tile()->hide();
        line->deleteLater();
    }
}

// Makes the line object with its tile and puts both at the end of the group, the tile just before
// the closing stretch. The caller moves them if they belong elsewhere, and must move both, since
// list and layout share the same order.
void HLMB_LinesContainerWidget::addLine(const QccCallEvItem &data, tLinesGroup &group)
{
    auto *tile = new HLMB_WidgetForSingleCall(group.inner);
    auto *line = new tSingleCall(tile);
    line->queue = data.queue;
    line->cwId = data.cwId;
    line->position = data.position;
    line->priority = data.priority;
    line->free = data.stateFlag;
    line->number = data.number;
    line->name = data.name;
    line->space = data.extraText;
    line->waitTime = data.waitTime;
    tile->setFree(line->free);
    tile->setPriority(line->priority);
    tile->setName(line->name);
    tile->setNumber(line->number);
    // A free line has no call whose waiting could be shown.
    if (!line->free)
        tile->setWaitTime(line->waitTime);
    tile->setPosition(line->position);
    tile->setParking(data.pageFlag);
    tile->setLineNumber(data.extraNumber);
    connect(line, &tSingleCall::callMeImmediately, this, &HLMB_LinesContainerWidget::callMeImmediately);
    connect(line, &tSingleCall::callNumber, this, &HLMB_LinesContainerWidget::callNumber);
    group.lines.append(line);
    group.innerLayout->insertWidget(group.innerLayout->count() - 1, tile);
}

bool HLMB_LinesContainerWidget::groupHasCalls(const tLinesGroup &group) const
{
    return std::any_of(group.lines.cbegin(), group.lines.cend(), [](const tSingleCall *l) { return !l->free; });
}

void HLMB_LinesContainerWidget::sortLinesByPosition(tLinesGroup &group)
{
    // the calls by their queue position (a call without one after them), then the free lines
    // in their order
    const auto before = [](const tSingleCall *a, const tSingleCall *b) {
        // Calls come before free lines. Other code depends on this: the search in
        // onRecvQccCallEv() stops at the first free line, and trimming from the end meets the free
        // lines first.
        if (a->free != b->free)
            return !a->free;
        // Two free lines count as equal, and the stable sort then leaves them in the order they
        // had.
        if (a->free)
            return false;
        // A missing position is treated as the largest one: calls with positions 3, -1 and 1 end
        // up as 1, 3, -1.
        const int pa = a->position < 0 ? INT_MAX : a->position;
        const int pb = b->position < 0 ? INT_MAX : b->position;
        return pa < pb;
    };
    // the calls behind one that left move up one by one and stay in order: nothing to move
    if (std::is_sorted(group.lines.cbegin(), group.lines.cend(), before))
        return;
    std::stable_sort(group.lines.begin(), group.lines.end(), before);
    // The layout is brought into line with the list from the top down. All tiles below index i are
    // already in place, so a tile found elsewhere can only come from further down and moving it
    // does not disturb them.
    for (int i = 0; i < group.lines.size(); ++i) {
        HLMB_WidgetForSingleCall *tile = group.lines.at(i)->tile();
        if (group.innerLayout->indexOf(tile) != i) {
            group.innerLayout->removeWidget(tile);
            group.innerLayout->insertWidget(i, tile);
        }
    }
}

// Takes a line out of layout and list before deleting it at once. The caller must not use the
// pointer afterwards and has to refill the page, which is now one line shorter.
void HLMB_LinesContainerWidget::removeLine(tLinesGroup &group, tSingleCall *line)
{
    group.innerLayout->removeWidget(line->tile());
    group.lines.removeOne(line);
    line->tile()->hide();
    delete line;
}

// Applies a queue call event to the group whose number matches; an event for an unknown queue
// changes nothing. The call is identified by cwId within its group, and the event then means one
// of three things: the call left, it is new, or its data changed.
void HLMB_LinesContainerWidget::onRecvQccCallEv(QccCallEvItem ev)
{
    for (tLinesGroup &group : m_groups) {
        if (group.number != ev.queue)
            continue;
        tSingleCall *found = nullptr;
        for (tSingleCall *line : qAsConst(group.lines)) {
            // The calls stand before the free lines, so from here on no call can follow.
            if (line->free)
                break;
            if (line->cwId == ev.cwId) {
                found = line;
                break;
            }
        }
        // An exit for a call that is not on the page leaves the lines alone. After a real one the
        // refill adds a free line at the bottom if the page has become too short.
        if (ev.exit) {
            if (found) {
                removeLine(group, found);
                fillGroupLines(group, -1, false, QString());
            }
            // The bell stays on as long as another call of the group remains.
            group.button->setBell(groupHasCalls(group));
        } else if (!found) {
            // the new call goes after the calls already there, before the free lines; the free
            // lines that no longer fit go from the end. (Dropping every free line and making
            // them anew gives the same page, at the cost of a page of new tiles per call.)
            const int calls = int(std::count_if(group.lines.cbegin(), group.lines.cend(),
                                                [](const tSingleCall *l) { return !l->free; }));
            addLine(ev, group);
            // addLine() has appended the call after the free lines. With 2 calls and 3 free lines
            // it sits at index 5 and is moved to index 2, first in the list and then in the
            // layout, so that both keep the same order.
            group.lines.move(group.lines.size() - 1, calls);
            group.innerLayout->removeWidget(group.lines.at(calls)->tile());
            group.innerLayout->insertWidget(calls, group.lines.at(calls)->tile());
            group.button->setBell(true);
            // The page is now one line longer, so the refill renumbers the free lines and drops
            // the surplus from the end.
            fillGroupLines(group, -1, false, QString());
        } else {
            // A known call keeps its line and tile and only gets the new data. The wait time is
            // not set again here.
            found->cwId = ev.cwId;
            found->free = false;
            found->name = ev.name;
            found->number = ev.number;
            found->position = ev.position;
            found->priority = ev.priority;
            HLMB_WidgetForSingleCall *tile = found->tile();
            tile->setFree(false);
            tile->setName(ev.name);
            tile->setNumber(ev.number);
            tile->setPriority(ev.priority);
            tile->setPosition(ev.position);
        }
        // Runs after all three cases, because a departure, an arrival and a changed position can
        // each alter the order.
        sortLinesByPosition(group);
    }
}

// Parking lines are matched by space and not by call, and they are neither added, removed nor
// sorted here: a parked call occupies the line of its space, and its removal only marks that line
// free again. Events are dropped while no parking is set up.
void HLMB_LinesContainerWidget::onRecvParkedCallEv(ParkCallEvItem ev)
{
    if (!m_parking.inUse)
        return;
    for (int i = m_parking.lines.size() - 1; i >= 0; --i) {
        tSingleCall *line = m_parking.lines.at(i);
        if (line->space != ev.space)
            continue;
        HLMB_WidgetForSingleCall *tile = line->tile();
        if (ev.remove) {
            line->free = true;
            tile->setFree(true);
            continue;
        }
        // Without a name the number stands in for it, so the tile's name is blank only if both are
        // empty.
        const QString display = ev.parkedName.isEmpty() ? ev.parkedNumber : ev.parkedName;
        line->free = false;
        line->name = display;
        line->number = ev.parkedNumber;
        tile->setFree(false);
        tile->setName(display);
        tile->setNumber(ev.parkedNumber);
        tile->setParker(ev.parkerName, ev.parkerNumber);
        tile->setPriority(0);
        tile->setWaitTime(ev.waitTime);
    }
    if (m_parking.button)
        m_parking.button->setBell(groupHasCalls(m_parking));
}

// Selects the group with this number and deselects all others, parking included. An empty or
// unknown number deselects every button but leaves m_selected, the info text and the current page
// as they were; the conference code uses this with an empty number.
void HLMB_LinesContainerWidget::onCCButtonWidgetPressed(const QString &queue)
{
    if (!queue.isEmpty())
        m_stackFrame->show();
    const auto choose = [this, &queue](tLinesGroup &group) {
        if (group.number == queue && !queue.isEmpty()) {
            qDebug() << "HLMB_LinesContainerWidget::onCCButtonWidgetPressed" << queue;
            m_selected = queue;
            group.button->setSelected(true);
            // The index is looked up anew, because removing a page from the stack shifts the ones
            // behind it and would make the stored pageIndex wrong.
            m_members->setCurrentIndex(m_members->indexOf(group.page));
            m_info->setText(group.name);
        } else {
            group.button->setSelected(false);
        }
    };
    if (m_parking.inUse)
        choose(m_parking);
    for (tLinesGroup &group : m_groups)
        choose(group);
}

// ---------------------------------------------------------------------------------------------
// Groups

void HLMB_LinesContainerWidget::addCCqueue(const QString &name, const QString &idExtNo, bool isPermanent, int capacity)
{
    m_customWidget->show();
    // A queue that is already there is only renamed. Its page, calls and capacity stay, and the
    // heading follows if it is the chosen one.
    for (tLinesGroup &group : m_groups) {
        if (group.number == idExtNo) {
            group.name = name;
            if (m_selected == idExtNo)
                m_info->setText(name);
            return;
        }
    }
    _addCCqueue(name, idExtNo, isPermanent, capacity);
}

// Builds a new queue in a local group and copies it into m_groups once its page, button and lines
// exist. Since the copy carries only the pointers, the entry in m_groups is the one to use from
// then on.
void HLMB_LinesContainerWidget::_addCCqueue(const QString &name, const QString &idExtNo, bool isPermanent,
                                            int capacity)
{
    Q_UNUSED(isPermanent)
    qDebug() << "HLMB_LinesContainerWidget::_addCCqueue" << name << idExtNo << capacity;
    tLinesGroup group;
    group.inUse = true;
    createPage(group);
    group.button = new HLMB_CCButtonWidget(m_lines);
    group.button->setName(name);
    group.button->setNumber(idExtNo);
    group.button->setCapacity(capacity);
    connect(group.button, &HLMB_CCButtonWidget::CCButtonWidgetPressed, this,
            &HLMB_LinesContainerWidget::onGroupButtonPressed);
    m_gridOrder.append(group.button);
    placeButtons();
    group.number = idExtNo;
    group.name = name;
    // The present choice is kept only if its group still exists; otherwise the new queue becomes
    // the chosen one. Adding queues 10 and then 20 therefore leaves 10 selected.
    const QString before = hasGroup(m_selected) ? m_selected : QString();
    // The group is not in m_groups yet, so this call shows the stack frame and deselects the other
    // buttons but cannot select the new one. The choice proper follows after the insertion.
    onCCButtonWidgetPressed(idExtNo);
    // Five lines are a start only; the refill after a resize adapts the number to the real height.
    fillGroupLines(group, 5, false, QString());
    m_groups.insert(m_nextKey++, group);
    // the group the operator had open before the link dropped is chosen again when it is back
    if (!m_chosenBeforeClean.isEmpty() && m_chosenBeforeClean == idExtNo) {
        m_chosenBeforeClean.clear();
        onCCButtonWidgetPressed(idExtNo);
    } else {
        onCCButtonWidgetPressed(before.isEmpty() ? idExtNo : before);
    }
    layoutGroups();
}

// Covers queues and a parking in use. An empty number counts as no group, even if a group had an
// empty number.
bool HLMB_LinesContainerWidget::hasGroup(const QString &number) const
{
    return !number.isEmpty() && (queueGroup(number) || (m_parking.inUse && m_parking.number == number));
}

void HLMB_LinesContainerWidget::onGroupButtonPressed(const QString &number)
{
    // A deliberate press outranks the remembered choice: a queue that returns later must not pull
    // the operator away from the group just opened.
    m_chosenBeforeClean.clear();
    onCCButtonWidgetPressed(number);
}

// Lays the buttons out again in the order of m_gridOrder. They are all taken out first, so that no
// gap remains after a removal or a change of columns; with two columns, index 3 lands in row 1,
// column 1, counted from 0.
void HLMB_LinesContainerWidget::placeButtons()
{
    for (HLMB_CCButtonWidget *button : qAsConst(m_gridOrder))
        m_grid->removeWidget(button);
    for (int i = 0; i < m_gridOrder.size(); ++i)
        m_grid->addWidget(m_gridOrder.at(i), i / m_gridColumns, i % m_gridColumns);
}

// A negative figure means that the event does not carry it, and the button then keeps its old
// value. Zero is a real value and is shown.
void HLMB_LinesContainerWidget::onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting,
                                               int capacity)
{
    for (tLinesGroup &group : m_groups) {
        if (group.number != queue)
            continue;
        if (capacity >= 0)
            group.button->setCapacity(capacity);
        if (agentsAvailable >= 0)
            group.button->setAgentsAvailable(agentsAvailable);
        if (callsAwaiting >= 0)
            group.button->setCallsCount(callsAwaiting);
    }
}

QString HLMB_LinesContainerWidget::agentRefusalText() const
{
    return m_agentRefusal->shownText();
}

void HLMB_LinesContainerWidget::agentRequestRefused(bool pause, const QString &reason)
{
    m_agentRefusal->sayRefused(pause, reason);
}

void HLMB_LinesContainerWidget::agentRequestAnswered()
{
    m_agentRefusal->stopWaiting();
}

void HLMB_LinesContainerWidget::agentRequestUnanswered(bool pause)
{
    m_agentRefusal->sayUnanswered(pause);
}

void HLMB_LinesContainerWidget::clearAgentNotice()
{
    m_agentRefusal->hide();
}

void HLMB_LinesContainerWidget::onRecvAgent_EV(const QString &queue, const QString &agentLog,
                                               const QString &agentPauseOnOff, const QString &agentPauseCode)
{
    m_agentRefusal->hide();
    qDebug() << "HLMB_LinesContainerWidget::onRecvAgent_EV" << queue << agentLog << agentPauseOnOff << agentPauseCode;
    QString code = agentPauseCode;
    // A pause without a code is recorded as W, so that an empty pauseCode can mean that the agent
    // is not paused. The queue's button still gets the code as it was received.
    if (PbxOnOff::isOn(agentPauseOnOff) && code.isEmpty())
        code = QStringLiteral("W");
    for (tLinesGroup &group : m_groups) {
        if (group.number != queue)
            continue;
        group.button->setAgentState(agentLog, agentPauseOnOff, agentPauseCode);
        // An empty agentLog says nothing about the login and leaves loggedIn unchanged; a text
        // other than exactly Login counts as logged out.
        if (!agentLog.isEmpty()) {
            group.loggedIn = agentLog == QLatin1String("Login");
            if (!group.loggedIn)
                group.pauseCode.clear();
        }
        group.pauseCode = PbxOnOff::isOn(agentPauseOnOff) ? code : QString();
    }
    QVector<QPair<bool, QString>> states;
    // Walking the keys upwards gives the states in the order in which the queues were added. Keys
    // without a group are skipped.
    for (int key = 0; key < m_nextKey; ++key) {
        const auto it = m_groups.constFind(key);
        if (it != m_groups.cend())
            states.append({it->loggedIn, it->pauseCode});
    }
    m_customButtons->refreshAllQueues(states);
    m_customButtons->refreshCustomButtons(queue, agentLog, agentPauseOnOff, code);
}

// Sets up the parking on the first call; later calls reuse page and button and only renew name,
// number and lines. The number may be empty, which hides the button while the parking stays in
// use.
void HLMB_LinesContainerWidget::useParking(const QString &number, const QString &spaceStart, int capacity)
{
    if (!m_parking.inUse) {
        createPage(m_parking);
        m_parking.scrollArea->setFixedSize(qMax(0, m_stackFrame->width() - 20), m_stackFrame->height());
        m_parking.button = new HLMB_CCButtonWidget(m_lines);
        connect(m_parking.button, &HLMB_CCButtonWidget::CCButtonWidgetPressed, this,
                &HLMB_LinesContainerWidget::onGroupButtonPressed);
        m_gridOrder.append(m_parking.button);
        placeButtons();
        m_parking.button->setParkingMode();
        m_parking.button->setCapacity(capacity);
        m_parking.inUse = true;
    }
    m_parking.name = tr("Parking");
    m_parking.button->setName(m_parking.name);
    m_parking.number = number;
    m_parking.button->setNumber(number);
    // The free lines are made anew because their spaces derive from spaceStart, which may have
    // changed since the last call.
    removeFreeLines(m_parking, 0);
    fillGroupLines(m_parking, capacity, true, spaceStart);
    m_parking.button->setVisible(!number.isEmpty());
    if (!number.isEmpty())
        m_parking.button->setButtonSize(m_parking.button->buttonSize());
    // Reopens the parking if it was the chosen group before cleanParkModule() removed it.
    if (!number.isEmpty() && m_chosenBeforeClean == number) {
        m_chosenBeforeClean.clear();
        onCCButtonWidgetPressed(number);
    }
    layoutGroups();
}

void HLMB_LinesContainerWidget::onRecvPark_EV(const QString &parking, int callsParked, int capacity,
                                              const QString &spaceStart)
{
    Q_UNUSED(parking)
    Q_UNUSED(spaceStart)
    if (!m_parking.button)
        return;
    m_parking.button->setCapacity(capacity);
    m_parking.button->setCallsCount(callsParked);
}

// Removes everything that belongs to a group. The lines are deleted before the page, whose inner
// widget is the parent of their tiles.
void HLMB_LinesContainerWidget::deleteGroup(tLinesGroup &group)
{
    m_members->removeWidget(group.page);
    m_gridOrder.removeOne(group.button);
    m_grid->removeWidget(group.button);
    qDeleteAll(group.lines);
    group.lines.clear();
    delete group.button;
    delete group.page; // with its scroll area, inner widget and layout
    // Drops the pointers to the deleted objects. This matters for m_parking, which outlives the
    // call and is tested again through inUse and button.
    group = tLinesGroup();
}

// Removes all queues but keeps the parking with its calls. The chosen queue is remembered first,
// so that _addCCqueue() can select it when it returns.
void HLMB_LinesContainerWidget::cleanCCmodule()
{
    m_agentRefusal->hide();
    // Only a selected queue that still exists is remembered, so a second clean in a row does not
    // wipe the number saved by the first.
    if (queueGroup(m_selected))
        m_chosenBeforeClean = m_selected;
    for (auto it = m_groups.begin(); it != m_groups.end(); it = m_groups.erase(it))
        deleteGroup(*it);
    // the parking, if any, keeps its button: the grid closes up behind it
    m_nextKey = 0;
    placeButtons();
    // The choice is cleared unless it is the parking, whose page is still there.
    if (!m_parking.inUse || m_selected != m_parking.number)
        m_selected.clear();
    m_info->clear();
}

void HLMB_LinesContainerWidget::cleanParkModule()
{
    if (m_parking.inUse && !m_selected.isEmpty() && m_selected == m_parking.number) {
        m_chosenBeforeClean = m_selected;
        m_selected.clear();
    }
    if (m_parking.inUse)
        deleteGroup(m_parking);
    // the queues keep their keys and places; a new queue comes after the last of them
    int next = 0;
    // With keys 0, 1 and 2 the next key is 3; without queues it is 0.
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        next = qMax(next, it.key() + 1);
    m_nextKey = next;
    placeButtons();
    m_info->clear();
}

// ---------------------------------------------------------------------------------------------
// Custom buttons

void HLMB_LinesContainerWidget::onSetCustomCCButtons(int number, QString *pbCustomTextTab, QString *pbCustomCodeTab)
{
    m_customButtons->applyConfiguration(number, pbCustomTextTab, pbCustomCodeTab);
}

void HLMB_LinesContainerWidget::setCustomButtonsForCC(int cbNumber)
{
    m_customButtons->setupButtons(cbNumber);
}

// ---------------------------------------------------------------------------------------------
// Layout

void HLMB_LinesContainerWidget::layoutGroups()
{
    // While the conference is shown the groups are hidden, so there is nothing to size.
    // onCloseConference() calls this again once the conference is hidden.
    if (m_conference->isVisible())
        return;
    // the grid's own margins and the gap between its two columns come off the width, or the
    // buttons would widen the panel at every pass
    const QMargins lines = m_grid->contentsMargins();
    const QMargins stack = m_stackFrame->contentsMargins();
    // 60 pixels high, or what its three lines of text need at a larger scale
    int buttonHeight = 60;
    int widest = 0;
    for (const HLMB_CCButtonWidget *button : qAsConst(m_gridOrder)) {
        buttonHeight = qMax(buttonHeight, button->layout()->minimumSize().height());
        widest = qMax(widest, button->layout()->minimumSize().width());
    }
    // the cards side by side only where each shows its texts whole (longer words, a larger scale)
    const int room = m_lines->width() - lines.left() - lines.right();
    // With a room of 282 and a spacing of 6 each of two columns gets 138 pixels: cards needing 130
    // go side by side, cards needing 150 go below each other at the full 282.
    const int columns = (room - m_grid->spacing()) / 2 >= widest ? 2 : 1;
    if (columns != m_gridColumns) {
        m_gridColumns = columns;
        placeButtons();
    }
    // The lower bound of 0 here and for the page avoids negative sizes while the panel is very
    // small or not laid out yet.
    const QSize buttonSize(qMax(0, columns == 2 ? (room - m_grid->spacing()) / 2 : room), buttonHeight);
    const QSize pageSize(qMax(0, m_stackFrame->width() - stack.left() - stack.right() - 5),
                         qMax(0, m_stackFrame->height() - stack.top() - stack.bottom() - m_frameTop->height() - 9));
    const auto apply = [&](tLinesGroup &group) {
        group.button->setButtonSize(buttonSize);
        group.scrollArea->setFixedSize(pageSize);
    };
    for (tLinesGroup &group : m_groups)
        apply(group);
    if (m_parking.inUse)
        apply(m_parking);
}

// Adds up the least height of the visible parts: the custom buttons, the button grid and, with at
// least one group, the heading plus a single line, as the rest of a page can scroll. isVisible()
// also requires visible parents, so the result is 0 until the panel itself is on screen, and 0 as
// well during a conference.
int HLMB_LinesContainerWidget::neededHeight() const
{
    if (m_conference->isVisible())
        return 0;
    int needed = 0;
    if (ui->widget_forCustoms->isVisible())
        needed += ui->widget_forCustoms->minimumSizeHint().height();
    if (m_lines->isVisible() && m_lines->layout())
        needed += m_lines->layout()->minimumSize().height();
    if (m_stackFrame->isVisible() && (!m_groups.isEmpty() || m_parking.inUse)) {
        const QMargins stack = m_stackFrame->contentsMargins();
        // The 9 pixels are the same allowance that layoutGroups() takes off the page height, so
        // the two have to change together.
        needed += stack.top() + stack.bottom() + m_frameTop->sizeHint().height() + 9 + LineHeight;
    }
    return needed;
}

void HLMB_LinesContainerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutGroups();
}

bool HLMB_LinesContainerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // The buttons and pages follow the frame at once, whereas refilling lines creates and
        // deletes tiles and therefore waits for the timer.
        if (watched == m_stackFrame)
            layoutGroups();
        // every new height refills the free lines (the tile editor shortens the panel for a
        // while), once the resizing has settled
        else if (watched == m_members && (!m_groups.isEmpty() || m_parking.inUse))
            m_refillTimer->start();
    }
    // The event is only observed; passing it on lets the watched widget handle its own resize.
    return QWidget::eventFilter(watched, event);
}

// Despite the name this runs after every settled resize, not just the first. Queues are filled to
// the visible height, but the parking keeps one line per space up to its capacity, whatever the
// height.
void HLMB_LinesContainerWidget::firstRefill()
{
    m_refillTimer->stop();
    for (tLinesGroup &group : m_groups)
        fillGroupLines(group, -1, false, QString());
    // The space of the first line serves as the start number, so lines added here continue the
    // existing numbering.
    if (m_parking.inUse && !m_parking.lines.isEmpty())
        fillGroupLines(m_parking, m_parking.button->getCapacity(), true, m_parking.lines.first()->space);
    m_firstRefillDone = true;
}

// ---------------------------------------------------------------------------------------------
// The ad-hoc conference

bool HLMB_LinesContainerWidget::addConference(QString confId)
{
    HLMB_ConfButtonWidget *panel = m_conferenceSlot->controlPanel();
    // If the panel reports that it closed a conference, nothing new is opened and the caller gets
    // true. A return of false means that a conference has been opened.
    if (panel->tryToCloseConference())
        return true;
    m_customWidget->hide();
    m_lines->hide();
    m_stackFrame->hide();
    // the members come with the desktop's own loading, which the console window starts
    if (!confId.isEmpty()) {
        m_conferenceSlot->loadConferenceFromDB(confId);
    } else {
        m_conferenceSlot->newConference();
    }
    panel->show();
    // Must follow the loading or creation above, as the slot's conference id is read here.
    onConfButtonWidgetPressed(m_conferenceSlot->confId());
    m_conference->show();
    layoutGroups();
    return false;
}

void HLMB_LinesContainerWidget::onConfButtonWidgetPressed(QString confId)
{
    Q_UNUSED(confId)
    m_stackFrame->hide();
    m_frameTop->hide();
    // Saved and put back around the deselection, so that m_selected holds the group to return to
    // whatever the selecting code does with an empty number.
    const QString selected = m_selected;
    onCCButtonWidgetPressed(QString());
    // the group chosen before comes back when the conference closes
    m_selected = selected;
    m_info->setText(tr("Conference parts"));
    m_conferenceSlot->controlPanel()->setButtonState(true);
}

// Undoes what addConference() and onConfButtonWidgetPressed() hid. The stack frame comes back only
// through the selection of the former group, so with no group chosen it stays hidden until one is
// pressed.
void HLMB_LinesContainerWidget::onCloseConference()
{
    m_frameTop->show();
    m_info->clear();
    m_lines->show();
    // The custom buttons act on queues, so without a queue they stay hidden.
    if (!m_groups.isEmpty())
        m_customWidget->show();
    // Has to happen before layoutGroups() below, which returns at once while the conference is
    // visible.
    m_conference->hide();
    if (!m_selected.isEmpty())
        onCCButtonWidgetPressed(m_selected);
    emit closeConference();
    layoutGroups();
}

void HLMB_LinesContainerWidget::setDesktopPosition(QPoint pos)
{
    m_conferenceSlot->setDesktopPosition(pos);
}

bool HLMB_LinesContainerWidget::tryToCloseConference()
{
    return m_conferenceSlot->controlPanel()->tryToCloseConference();
}

void HLMB_LinesContainerWidget::conferecnceStats(int allParts, int ringing, int connected)
{
    m_conferenceSlot->controlPanel()->setConferenceStats(allParts, ringing, connected);
}

void HLMB_LinesContainerWidget::conferenceDesktopChanged()
{
    m_conferenceSlot->conferenceDesktopChanged();
}

void HLMB_LinesContainerWidget::setConferenceInCallState(bool confInCall)
{
    m_conferenceSlot->controlPanel()->setConferenceInCallState(confInCall);
}

void HLMB_LinesContainerWidget::onSetConferencePauseState(bool pause)
{
    m_conferenceSlot->controlPanel()->setPauseState(pause);
}

void HLMB_LinesContainerWidget::setDenoise(bool denoise)
{
    HLMB_ConfButtonWidget *panel = m_conferenceSlot->controlPanel();
    // The checkbox is written only when the state differs, so a repeated report of the same state
    // leaves it untouched.
    if (panel->isDenoiseChecked() != denoise)
        panel->setDenoiseChecked(denoise);
}

void HLMB_LinesContainerWidget::setDropSilence(bool dropSilence, int tTh, int sTh)
{
    HLMB_ConfButtonWidget *panel = m_conferenceSlot->controlPanel();
    int talking = 0;
    int silence = 0;
    // The switch and both thresholds are compared as plain numbers, and only a real difference
    // reaches the panel. The setter takes the panel's own levels, hence the conversion of tTh and
    // sTh below.
    if (panel->getDropSilenceSettings(talking, silence) == dropSilence && talking == tTh && silence == sTh)
        return;
    panel->setDropSilence(dropSilence, HLMB_ConfButtonWidget::voiceLevelOf(tTh), HLMB_ConfButtonWidget::silenceTimeOf(sTh));
}

void HLMB_LinesContainerWidget::onSendToConferenceLogs(QString name, QString number, tCONF_LOG_CMD cmd, QString data)
{
    m_conferenceSlot->controlPanel()->addConferenceLog(name, number, cmd, data);
}
