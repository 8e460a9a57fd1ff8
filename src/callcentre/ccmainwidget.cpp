/*
 * Queues sit in one hash whose key is the queue's page number in the list stack; tab clicks, the
 * chosen queue and the dots of the strip use that key, while PBX events name a queue by its
 * idExtNo and go through keyOf. A call-back list is filled by a round trip: getCallsToCallBack
 * goes out, onCallsToCallBackAnswer empties the list, then onAddCallToCallBack appends the rows
 * one by one. An agent event first changes the stored state of its queue, then the states of all
 * queues are summed up for the buttons, the tab colours and refreshCcState.
 */
#include "ccmainwidget.h"
#include "pbxonoff.h"

#include "agentrequestnotice.h"
#include "cccustombuttonbar.h"
#include "ccitemdelegatelost.h"
#include "cclostitemrole.h"
#include "mytreeview.h"
#include "widgetbehindbuttonscc.h"
#include "ui_ccmainwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char *const kSortDescIcon = ":/Icons/cc/arrow_grey_up_20x20.png";
const char *const kSortAscIcon = ":/Icons/cc/arrow_grey_down_20x20.png";

// Starts from the given palette and replaces two roles, so the remaining colours still follow the
// look the button was made in.
QPalette tabPalette(const QPalette &base)
{
    QPalette palette = base;
    palette.setColor(QPalette::ButtonText, QColor(220, 220, 220));
    palette.setColor(QPalette::Button, QColor(255, 0, 0));
    return palette;
}

} // namespace

ccmainwidget::ccmainwidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ccmainwidget)
{
    // Has to come first: the button bar and the notice are built on the widgets that setupForm
    // takes out of the form.
    setupForm();
    m_customButtons = new CcCustomButtonBar(m_customButtonsWidget, ui->widget_forCustomButtonsLayout,
                                            // a white button keeps its dark text in the dark look too
                                            QStringLiteral("Text-align:center; background:white; color:#212121"), 8,
                                            QStringLiteral("ccmainwidget::onSetCustomButtonsInMainWindow"));
    connect(m_customButtons, &CcCustomButtonBar::changeAgentStateInCcQueue, this,
            &ccmainwidget::changeAgentStateInCcQueue);
    connect(m_customButtons, &CcCustomButtonBar::changeAgentPauseInCcQueue, this,
            &ccmainwidget::changeAgentPauseInCcQueue);
    m_customButtons->setDefaultButtons();
    // under the buttons, from the request until the agent event, refusal, expiry or lost link
    m_agentNotice = new AgentRequestNotice(this);
    // The place is found from the position of the button widget, so the notice stays right under
    // it even when the form gets more rows above.
    ui->verticalLayout->insertWidget(ui->verticalLayout->indexOf(m_customButtonsWidget) + 1, m_agentNotice);
    // The notice listens to this widget's own signals, which the bar's signals are chained to. A
    // request therefore reaches the outside and starts the waiting text by one and the same
    // emission.
    connect(this, &ccmainwidget::changeAgentStateInCcQueue, m_agentNotice, &AgentRequestNotice::sayWaiting);
    connect(this, &ccmainwidget::changeAgentPauseInCcQueue, m_agentNotice, &AgentRequestNotice::sayWaiting);
}

ccmainwidget::~ccmainwidget()
{
    // the models and delegates have no parent
    for (tCcQueue &queue : m_queues) {
        // The view goes before the model and the delegate it uses. The tab buttons are not deleted
        // here, since the strip is their parent and takes them along.
        delete queue.view;
        delete queue.model;
        delete queue.delegate;
    }
    delete ui;
}

void ccmainwidget::setupForm()
{
    ui->setupUi(this);
    m_customButtonsWidget = ui->widget_forCustomButtons;
    m_tabStrip = ui->widgetForButtons;
    m_tabLayout = ui->horizontalLayout_buttons;
    m_statsStack = ui->stackedWidget_forCCStats;
    m_waiting = ui->label_ccWaiting;
    m_agents = ui->label_agentsAvailable;
    // the tab texts are light in both looks (grey, yellow, white by the agent's state)
    m_tabStrip->setAttribute(Qt::WA_StyledBackground, true);
    // The attribute above lets a QWidget subclass paint the background of its style sheet. The
    // type selector keeps the colour on the strip; without it the rule would also reach the tab
    // buttons inside.
    m_tabStrip->setStyleSheet(QStringLiteral("WidgetBehindButtonsCc{background:#4459c3;}"));

    ui->widget_listHeader->setAttribute(Qt::WA_StyledBackground, true);
    m_sortButton = ui->buttonLostSort;
    m_sortButton->setIcon(QIcon(QLatin1String(kSortDescIcon)));
    m_listStack = ui->stackedWidget_lists;
}

// Searches all queues, as the hash is keyed by page and not by number. Callers must test for a
// negative result before they write m_queues[key]: operator[] would insert an empty queue with
// null view, model and button for an unknown key.
int ccmainwidget::keyOf(const QString &idExtNo) const
{
    for (auto it = m_queues.cbegin(); it != m_queues.cend(); ++it) {
        if (it->idExtNo == idExtNo)
            return it.key();
    }
    return -1;
}

void ccmainwidget::addOrUpdateQueue(const QString &name, const QString &idExtNo, bool isPermanent)
{
    const int key = keyOf(idExtNo);
    if (key >= 0) {
        // the tab keeps the name it was made with
        m_queues[key].name = name;
        m_queues[key].isPermanent = isPermanent;
    } else {
        _addCCqueue(name, idExtNo, isPermanent);
    }
    // Needed after an update as well as after an addition: the strip divides its width by the
    // count and has to repaint.
    m_tabStrip->setButtonsOnWidget(&m_queues, m_queueCount);
}

void ccmainwidget::_addCCqueue(const QString &name, const QString &idExtNo, bool isPermanent)
{
    qDebug() << "ccmainwidget::_addCCqueue" << name << idExtNo;
    ++m_queueCount;
    // Taken before addWidget, so it equals the index the new page will get. With two pages in the
    // stack the key is 2, and buttonClicked(2) can use it directly as the page number. Keys stay
    // valid because queues are removed only all together, in deleteAllQueues.
    const int key = m_listStack->count();

    tCcQueue queue;
    queue.index = key;
    queue.name = name;
    queue.idExtNo = idExtNo;
    queue.isPermanent = isPermanent;
    queue.view = new MyTreeView(m_listStack);
    queue.view->setHeaderHidden(true);
    queue.view->setIndentation(0);
    queue.model = new QStandardItemModel();
    queue.delegate = new CcItemDelegateLost();
    m_listStack->addWidget(queue.view);
    queue.view->setModel(queue.model);
    queue.view->setItemDelegate(queue.delegate);
    CcItemDelegateLost *delegate = queue.delegate;
    // The signal carries a pointer that the delegate fills in. The direct connection makes the
    // lambda run inside the emit, so the view can read the index on the next line; a queued call
    // would write to it too late.
    connect(queue.view, &MyTreeView::getCurrentIndexFromDelegate, delegate,
            [delegate](QModelIndex *index) { *index = delegate->getCurrentIndex(); }, Qt::DirectConnection);
    connect(queue.view, &MyTreeView::mousePressEvent_LMB, delegate, &CcItemDelegateLost::mousePressEvent_LMB);
    connect(delegate, &CcItemDelegateLost::LMBclickedOnItem, this, &ccmainwidget::LMBclickedOnItem);
    connect(delegate, &CcItemDelegateLost::showCallWidgetCtId, this, &ccmainwidget::showCallWidgetCtId);
    connect(delegate, &CcItemDelegateLost::showCallWidgetForUnknown, this, &ccmainwidget::showCallWidgetForUnknown);

    queue.button = new QPushButton(name, m_tabStrip);
    queue.button->setFlat(true);
    queue.button->setCursor(Qt::PointingHandCursor);
    queue.button->setMinimumHeight(26);
    queue.button->setIconSize(QSize(15, 15));
    queue.button->setStyleSheet(QStringLiteral("Text-align:left;"));
    QFont font = queue.button->font();
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    queue.button->setFont(font);
    queue.button->setPalette(tabPalette(queue.button->palette()));
    m_tabLayout->addWidget(queue.button);
    // The key is captured by value, as the local queue is gone when the click comes.
    connect(queue.button, &QPushButton::clicked, this, [this, key] { buttonClicked(key); });
    // the first queue is the chosen one; its counts follow with the next refresh
    if (key == 0)
        queue.button->click();
    // The hash keeps a copy of the struct, with the same pointers. Later changes of state must go
    // to the entry in the hash; the local one only serves the request below.
    m_queues.insert(key, queue);
    emit getCallsToCallBack(idExtNo, queue.requestCount, queue.sortDesc);
}

// Handles a tab click, also the one _addCCqueue makes for the first queue. The strip's bar marks
// the chosen tab, while the palettes are set alike for all tabs. The statistics have one page for
// all queues, and refreshCounts puts the numbers of the chosen queue on it.
void ccmainwidget::buttonClicked(int index)
{
    m_currentQueue = index;
    m_tabStrip->setSelectedButton(index);
    m_statsStack->setCurrentIndex(0);
    for (auto it = m_queues.cbegin(); it != m_queues.cend(); ++it) {
        qDebug() << "ccmainwidget::buttonClicked" << it.key() << it->idExtNo << it->name;
        it->button->setPalette(tabPalette(it->button->palette()));
    }
    int page = index;
    if (page > m_listStack->count()) {
        qDebug() << "ERROR: Za duzy nr zakladki!! new=" << page << "max=" << m_listStack->count();
        page = m_listStack->count();
    }
    m_listStack->setCurrentIndex(page);
    refreshCounts();
}

// Shows the stored numbers and sort order of the chosen queue. It does nothing when no queue is
// chosen (-1) or when the chosen key is not in the hash yet, as during the first click in
// _addCCqueue.
void ccmainwidget::refreshCounts()
{
    const auto it = m_queues.constFind(m_currentQueue);
    if (it == m_queues.cend())
        return;
    m_waiting->setText(QString::number(it->callsAwaiting));
    m_agents->setText(QString::number(it->agentsAvailable));
    m_sortButton->setIcon(QIcon(QLatin1String(it->sortDesc ? kSortDescIcon : kSortAscIcon)));
}

QString ccmainwidget::waitingText() const
{
    return m_waiting->text();
}

QString ccmainwidget::agentsText() const
{
    return m_agents->text();
}

void ccmainwidget::onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting)
{
    const int key = keyOf(queue);
    if (key < 0) {
        qDebug() << "Cos poszlo nie tak - nie mam kolejki o idExtNo:" << queue;
        return;
    }
    // a count the event did not carry comes as -1 and changes nothing
    if (callsAwaiting >= 0)
        m_queues[key].callsAwaiting = callsAwaiting;
    if (agentsAvailable >= 0)
        m_queues[key].agentsAvailable = agentsAvailable;
    refreshCounts();
}

// Applies a log-in, log-out or pause event to its queue, then works out the state over all queues.
// The order matters: the sums, the tab colours and the bar read what the first loop has just
// stored.
void ccmainwidget::onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff,
                                  const QString &agentPauseCode)
{
    qDebug() << "MAM SLOT" << queue << agentLog << agentPauseOnOff << agentPauseCode;
    // An agent event ends the wait for a request, whichever queue it names.
    m_agentNotice->hide();
    QString pauseCode = agentPauseCode;
    for (auto it = m_queues.begin(); it != m_queues.end(); ++it) {
        qDebug() << "ccmainwidget::onRecvAgent_EV" << it.key() << it->name << it->idExtNo;
        if (it->idExtNo != queue)
            continue;
        // An empty agentLog means the event says nothing about logging in, so the stored state
        // stays. Any text other than "Login" logs the agent out and drops the pause.
        if (!agentLog.isEmpty()) {
            it->isLogged = agentLog == QLatin1String("Login");
            if (!it->isLogged)
                it->pauseCode.clear();
        }
        // The pause is set or cleared by each event for the queue, also by one that only reports a
        // log-in: without a pause switched on, the old code goes.
        if (PbxOnOff::isOn(agentPauseOnOff)) {
            if (agentPauseCode.isEmpty()) {
                qDebug() << "==Ustawiam pauze W dla " << it->name;
                pauseCode = QStringLiteral("W");
            } else {
                qDebug() << "==Ustawiam pauze" << agentPauseCode << "  dla " << it->name;
            }
            it->pauseCode = pauseCode;
        } else {
            it->pauseCode.clear();
        }
    }
    // a pause without a code counts as the working pause also for the buttons of that queue
    if (PbxOnOff::isOn(agentPauseOnOff) && agentPauseCode.isEmpty())
        pauseCode = QStringLiteral("W");

    QVector<QPair<bool, QString>> states;
    bool someLogged = false;
    bool somePause = false;
    // The states are listed in the order of the hash, which need not be the order of the tabs, and
    // carry no queue number.
    for (auto it = m_queues.cbegin(); it != m_queues.cend(); ++it) {
        states.append({it->isLogged, it->pauseCode});
        someLogged = someLogged || it->isLogged;
        // A pause code counts only where the agent is logged in. With one queue logged in without
        // a pause and a second one logged out with code "W", someLogged is true and somePause
        // false.
        somePause = somePause || (it->isLogged && !it->pauseCode.isEmpty());
    }
    m_customButtons->refreshAllQueues(states);
    emit refreshCcState(someLogged, somePause);
    // Logged out is tested first, so grey wins over the yellow of a pause. The colour of the style
    // sheet also wins over the text colour from tabPalette.
    for (const tCcQueue &q : qAsConst(m_queues)) {
        if (!q.isLogged)
            q.button->setStyleSheet(QStringLiteral("Text-align:center; color: #9c9c9c"));
        else if (!q.pauseCode.isEmpty())
            q.button->setStyleSheet(QStringLiteral("Text-align:center; color: #Feef00"));
        else
            q.button->setStyleSheet(QStringLiteral("Text-align:center; color: white"));
    }
    m_customButtons->refreshCustomButtons(queue, agentLog, agentPauseOnOff, pauseCode);
}

// Appends one row of an answer. Nothing is sorted here: the order was asked for with the desc flag
// of the request, and rows stay as they arrive. The model takes ownership of the item.
void ccmainwidget::onAddCallToCallBack(const QString &queue, const QString &date, const QString &dateCreated,
                                       const QString &tries, const QString &number, const QString &comment,
                                       const QString &nrType)
{
    const int key = keyOf(queue);
    if (key < 0) {
        qDebug() << "ERROR - cos poszlo nie tak, nie mam kolejki " << queue;
        return;
    }
    tCcQueue &q = m_queues[key];
    auto *item = new QStandardItem(number);
    item->setEditable(false);
    item->setData(date, LostDateRole);
    item->setData(dateCreated, LostDateCreatedRole);
    item->setData(tries, LostTriesRole);
    item->setData(number, LostNumberRole);
    item->setData(comment, LostCommentRole);
    item->setData(nrType, LostNrTypeRole);
    q.model->appendRow(item);
    // Must move together with the rows, as the dots and refreshCcUnread go by this number and not
    // by the model.
    ++q.lostCount;
    refreshUnread();
}

void ccmainwidget::onCallsToCallBackAnswer(const QString &queue)
{
    const int key = keyOf(queue);
    if (key < 0) {
        qDebug() << "ERROR - cos poszlo nie tak, nie mam kolejki " << queue;
        return;
    }
    // Requests asked close together (two changes at the PBX, two switches of the order) are
    // answered in the order they were asked, each with the whole list: the last answer holds the
    // list of the latest request, whatever the earlier ones listed.
    clearList(m_queues[key]);
}

// Empties the list and its count together. The view is told before and after that its model is
// changing, so the two calls must stay around clear(). The clear also drops the column, which the
// next appendRow makes again.
void ccmainwidget::clearList(tCcQueue &queue)
{
    queue.view->setModelChanging(true);
    queue.model->clear();
    queue.view->setModelChanging(false);
    queue.lostCount = 0;
    refreshUnread();
}

// The PBX reports that the queue's list has changed. The event brings no rows, so the old ones go
// at once and the whole list is asked for again in the queue's present order.
void ccmainwidget::onRecvCallsToCallBack_EV(const QString &queue)
{
    const int key = keyOf(queue);
    if (key < 0) {
        qDebug() << "ERROR - cos poszlo nie tak, nie mam kolejki " << queue;
        return;
    }
    tCcQueue &q = m_queues[key];
    clearList(q);
    emit getCallsToCallBack(q.idExtNo, q.requestCount, q.sortDesc);
}

// Connected by its name: setupUi links on_<object>_<signal> slots to the form's widgets, so
// renaming the slot or the button silently cuts the link. The order is kept per queue, and
// switching it needs a new request because the rows are not sorted locally.
void ccmainwidget::on_buttonLostSort_released()
{
    const auto it = m_queues.find(m_currentQueue);
    if (it == m_queues.end())
        return;
    it->sortDesc = !it->sortDesc;
    clearList(*it);
    emit getCallsToCallBack(it->idExtNo, it->requestCount, it->sortDesc);
    refreshCounts();
}

// The strip reads lostCount through its pointer to the hash, so a repaint is enough to move the
// dots. The signal sums up all queues: counts of 0 and 2 give true.
void ccmainwidget::refreshUnread()
{
    bool someUnread = false;
    for (const tCcQueue &q : qAsConst(m_queues))
        someUnread = someUnread || q.lostCount != 0;
    m_tabStrip->update();
    emit refreshCcUnread(someUnread);
}

void ccmainwidget::onSetCustomButtonsInMainWindow(int number, QString *pbCustomTextTab, QString *pbCustomCodeTab)
{
    m_customButtons->applyConfiguration(number, pbCustomTextTab, pbCustomCodeTab);
}

void ccmainwidget::LMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package)
{
    emit LMBclickedOnItem_signal(package);
}

QString ccmainwidget::agentNoticeText() const
{
    return m_agentNotice->shownText();
}

void ccmainwidget::agentRequestRefused(bool pause, const QString &reason)
{
    m_agentNotice->sayRefused(pause, reason);
}

void ccmainwidget::agentRequestAnswered()
{
    m_agentNotice->stopWaiting();
}

void ccmainwidget::agentRequestUnanswered(bool pause)
{
    m_agentNotice->sayUnanswered(pause);
}

void ccmainwidget::clearAgentNotice()
{
    m_agentNotice->hide();
}

// Brings the widget back to the state without queues. The view is deleted before its model and
// delegate, and erase returns the next entry, so the loop ends with an empty hash.
void ccmainwidget::deleteAllQueues()
{
    m_agentNotice->hide();
    for (auto it = m_queues.begin(); it != m_queues.end(); it = m_queues.erase(it)) {
        qDebug() << "CC delete index=" << it.key() << "name=" << it->name;
        delete it->button;
        delete it->view;
        delete it->model;
        delete it->delegate;
    }
    // A deleted view leaves the stack by itself; this takes out pages that remain, without
    // deleting them. The stack must end up empty, as _addCCqueue takes the next key from its count
    // and selects the first tab only for key 0.
    while (m_listStack->count() > 0)
        m_listStack->removeWidget(m_listStack->widget(0));
    m_queueCount = 0;
    m_currentQueue = -1;
    m_tabStrip->setButtonsOnWidget(&m_queues, 0);
    m_tabStrip->setSelectedButton(0);
}

// Goes through all queues, not just the chosen one, so no hidden list keeps a selection that would
// show when its tab is clicked. The viewport is repainted because the delegate holds a selection
// of its own.
void ccmainwidget::clearSelectedItem()
{
    for (tCcQueue &q : m_queues) {
        qDebug() << "czyszczenie kolejki " << q.name;
        q.view->hideFocus();
        q.delegate->clearSelectedItem();
        q.view->viewport()->update();
    }
}

// Gives an invalid index when no queue is chosen, so callers have to check isValid().
QModelIndex ccmainwidget::currentQueueViewIndex() const
{
    const auto it = m_queues.constFind(m_currentQueue);
    if (it == m_queues.cend())
        return QModelIndex();
    return it->view->currentIndex();
}

void ccmainwidget::keyPressEvent(QKeyEvent *event)
{
    // An ignored key event is passed on by Qt to the parent widget.
    event->ignore();
}
