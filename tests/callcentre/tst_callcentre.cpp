// The call-centre view: the code of a custom agent button, the buttons' requests and the way the
// PBX's agent events light them, the agent-state machine of the queue tabs with the "ALL"
// aggregation, the call-back lists and their rows, the removal of every queue on link loss; and
// the same view over the real link against the PBX test peer, whose call-centre and parking
// modules answer as a PBX does. Screenshots of the tab in both looks.

#include "../common/tiedprocess.h"
#include "../common/linkroundtrip.h"
#include "../common/timerpass.h"
#include "appglobals.h"
#include "ccbuttoncode.h"
#include "cccustombuttonbar.h"
#include "ccitemdelegatelost.h"
#include "ccmainwidget.h"
#include "cclostitemform.h"
#include "cclostitemrole.h"
#include "mytreeview.h"
#include "peerlink.h"
#include "peerlogin.h"
#include "peerpark.h"
#include "peerqcc.h"
#include "peersync.h"
#include "startup.h"
#include "userinfo.h"
#include "widgetbehindbuttonscc.h"
#include "windowshots.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

PBXConnect::Intervals loginIntervals()
{
    PBXConnect::Intervals i;
    i.reconnect = 200;
    i.greetingRetry = 200;
    i.login = 5000;
    i.noAnswer = 5000;
    i.connectWait = 2000;
    return i;
}

// the four buttons the page would hand over
struct Config
{
    QString texts[4];
    QString codes[4];
};

void configure(ccmainwidget *view, const QStringList &codes)
{
    Config c;
    for (int i = 0; i < codes.size() && i < 4; ++i) {
        c.codes[i] = codes.at(i);
        c.texts[i] = QStringLiteral("B%1").arg(i);
    }
    view->onSetCustomButtonsInMainWindow(codes.size(), c.texts, c.codes);
}

// the lit state of each button in use: "1" on, "0" off
QString lit(const ccmainwidget *view)
{
    QString s;
    for (int i = 0; i < view->customButtons()->count(); ++i)
        s += view->customButtons()->button(i).isActive ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QString tabStyle(const ccmainwidget *view, int key)
{
    return view->queues().value(key).button->styleSheet();
}

void addRow(ccmainwidget *view, const QString &queue, const QString &date, const QString &number,
            const QString &comment, const QString &tries = QStringLiteral("1"))
{
    view->onAddCallToCallBack(queue, date, date, tries, number, comment, QStringLiteral("External"));
}

} // namespace

class tst_CallCentre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // alone
    void buttonCodes_data();
    void buttonCodes();
    void buttonRequests_data();
    void buttonRequests();
    void defaultsAndTooManyButtons();
    void buttonFollowsOnlyTheAgentEvents();
    void agentStateMachineAndAllAggregation();
    void queuesCountsAndTabs();
    void rowHeadline_data();
    void rowHeadline();
    void callBackListLoadsSortsAndReloads();
    void linkLossRemovesEveryQueue();
    void doubleClickFollowsThePreference();
    void rowClickHandsItsPackageOn();
    // over the link against the peer
    void agentAgainstThePeer();
    void callBackListAnswersOverlap_data();
    void callBackListAnswersOverlap();
    void agentAndQueueStatesFollowThePbx_data();
    void agentAndQueueStatesFollowThePbx();
    void peerQueueCallsAndParking();
    void tabShots();

private:
    bool startPeer();
    Link *logIn();
    // the view wired to the link as the program wires it
    void wire(ccmainwidget *view, Link *client);

    QTemporaryDir m_dir;
    std::unique_ptr<PeerLink> m_peerLink;
    PeerLogin *m_login = nullptr;
    PeerQcc *m_qcc = nullptr;
    PeerPark *m_park = nullptr;
};

void tst_CallCentre::initTestCase()
{
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, QStringLiteral("tst_callcentre"));
    StartUp::applyFont(*qApp);
    qRegisterMetaType<QccCallEvItem>("QccCallEvItem");
    qRegisterMetaType<ParkCallEvItem>("ParkCallEvItem");
}

void tst_CallCentre::cleanupTestCase()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

void tst_CallCentre::init()
{
    AppGlobals::setDoubleClickFunction(0);
    AppGlobals::setCallCentreView(false);
    UserInfo::setCcAgent(false);
}

void tst_CallCentre::cleanup()
{
    m_peerLink.reset();
}

// ---------------------------------------------------------------------------------------------
// Alone

void tst_CallCentre::buttonCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("isPause");
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("pauseCode");
    QTest::newRow("p5q101") << "p5q101" << true << true << "101" << "5";
    QTest::newRow("qALL") << "qALL" << true << false << "ALL" << "";
    QTest::newRow("pWqALL") << "pWqALL" << true << true << "ALL" << "W";
    QTest::newRow("p1p2q7: code 12") << "p1p2q7" << true << true << "7" << "12";
    QTest::newRow("q300") << "q300" << true << false << "300" << "";
    QTest::newRow("empty: all queues") << "" << true << false << "" << "";
    QTest::newRow("pause without queue") << "p5" << false << false << "" << "";
}

void tst_CallCentre::buttonCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QFETCH(bool, isPause);
    QFETCH(QString, queue);
    QFETCH(QString, pauseCode);
    const CcButtonCode parsed = CcButtonCode::parse(code);
    QCOMPARE(parsed.valid, valid);
    QCOMPARE(parsed.isPause, isPause);
    QCOMPARE(parsed.queue, queue);
    QCOMPARE(parsed.pauseCode, pauseCode);
}

void tst_CallCentre::buttonRequests_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("lightFirst");
    QTest::addColumn<QString>("request");
    QTest::newRow("inactive login ALL") << "qALL" << false << "state Login ''";
    QTest::newRow("active login ALL") << "qALL" << true << "state Logout ''";
    QTest::newRow("inactive login 301") << "q301" << false << "state Login '301'";
    QTest::newRow("inactive W pause ALL") << "pWqALL" << false << "pause On '' ''";
    QTest::newRow("active W pause ALL") << "pWqALL" << true << "pause Off '' ''";
    QTest::newRow("active pause 5 in 300") << "p5q300" << true << "pause Off '300' '5'";
}

// A click sends the request the button's kind and state call for; ALL and W go as empty texts.
void tst_CallCentre::buttonRequests()
{
    QFETCH(QString, code);
    QFETCH(bool, lightFirst);
    QFETCH(QString, request);
    ccmainwidget view;
    view.addOrUpdateQueue(QStringLiteral("Sales"), QStringLiteral("300"), false);
    view.addOrUpdateQueue(QStringLiteral("Support"), QStringLiteral("301"), false);
    configure(&view, {code});
    if (lightFirst) {
        const QString pause = CcButtonCode::parse(code).pauseCode;
        for (const QString &q : {QStringLiteral("300"), QStringLiteral("301")})
            view.onRecvAgent_EV(q, QStringLiteral("Login"), code.startsWith('p') ? QStringLiteral("On") : QString(),
                                pause == QLatin1String("W") ? QString() : pause);
        QCOMPARE(lit(&view), QStringLiteral("1"));
    }
    QStringList sent;
    connect(&view, &ccmainwidget::changeAgentStateInCcQueue, this,
            [&sent](const QString &s, const QString &q) { sent << QStringLiteral("state %1 '%2'").arg(s, q); });
    connect(&view, &ccmainwidget::changeAgentPauseInCcQueue, this, [&sent](const QString &s, const QString &q,
                                                                           const QString &c) {
        sent << QStringLiteral("pause %1 '%2' '%3'").arg(s, q, c);
    });
    view.customButtons()->button(0).button->click();
    QCOMPARE(sent, QStringList{request});
    // the click itself changes nothing: only the PBX's answer does
    QCOMPARE(lit(&view), lightFirst ? QStringLiteral("1") : QStringLiteral("0"));
}

void tst_CallCentre::defaultsAndTooManyButtons()
{
    ccmainwidget view;
    const CcCustomButtonBar *bar = view.customButtons();
    QCOMPARE(bar->count(), 4);
    QStringList texts;
    for (int i = 0; i < 4; ++i)
        texts << bar->button(i).text;
    QCOMPARE(texts, (QStringList{QStringLiteral("WszystkieN"), QStringLiteral("Kolejka 01N"),
                                 QString::fromUtf8("ŚniadanieN"), QStringLiteral("InstrukcjeN")}));
    QCOMPARE(bar->button(2).isPause, true);

    Config c;
    for (int i = 0; i < 4; ++i) {
        c.codes[i] = QStringLiteral("q%1").arg(300 + i);
        c.texts[i] = QStringLiteral("Q%1").arg(i);
    }
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("ERROR: dostalem zla liczbe przyciskow custom.*\\( 5 \\)"));
    view.onSetCustomButtonsInMainWindow(5, c.texts, c.codes);
    QCOMPARE(bar->count(), 4);
    QCOMPARE(view.findChildren<QToolButton *>().size() - 1, 4); // and the sort button
    view.onSetCustomButtonsInMainWindow(0, c.texts, c.codes);
    QCOMPARE(bar->count(), 0);
    QCOMPARE(view.findChildren<QToolButton *>().size(), 1);

    // a pause code without its queue keeps the binding the entry had
    c.codes[0] = QStringLiteral("p5q300");
    view.onSetCustomButtonsInMainWindow(1, c.texts, c.codes);
    c.codes[0] = QStringLiteral("p7");
    view.onSetCustomButtonsInMainWindow(1, c.texts, c.codes);
    QCOMPARE(bar->button(0).queue, QStringLiteral("300"));
    QCOMPARE(bar->button(0).pauseCode, QStringLiteral("5"));
}

// A pause button stays lit through an event with only a login state; a logout puts it out.
void tst_CallCentre::buttonFollowsOnlyTheAgentEvents()
{
    ccmainwidget view;
    view.addOrUpdateQueue(QStringLiteral("Sales"), QStringLiteral("300"), false);
    configure(&view, {QStringLiteral("p5q300"), QStringLiteral("q300"), QString()});
    view.onRecvAgent_EV(QStringLiteral("300"), QStringLiteral("Login"), QStringLiteral("On"), QStringLiteral("5"));
    QCOMPARE(lit(&view), QStringLiteral("110"));
    // an event with only a login state leaves the pause button lit (the queue's tab shows no
    // pause any more: only the PBX's next pause data light or put out the button)
    view.onRecvAgent_EV(QStringLiteral("300"), QStringLiteral("Login"), QString(), QString());
    QCOMPARE(lit(&view), QStringLiteral("110"));
    QCOMPARE(view.queues().value(0).pauseCode, QString());
    view.onRecvAgent_EV(QStringLiteral("300"), QStringLiteral("Logout"), QString(), QString());
    // the button without a queue is never lit: every event names a queue
    QCOMPARE(lit(&view), QStringLiteral("000"));
}

void tst_CallCentre::agentStateMachineAndAllAggregation()
{
    ccmainwidget view;
    QSignalSpy state(&view, &ccmainwidget::refreshCcState);
    // with no queues every (zero) queue is logged in
    configure(&view, {QStringLiteral("qALL"), QStringLiteral("p5qALL"), QStringLiteral("pWqALL"),
                      QStringLiteral("p7qALL")});
    view.onRecvAgent_EV(QStringLiteral("999"), QString(), QString(), QString());
    QCOMPARE(lit(&view), QStringLiteral("1000"));
    QCOMPARE(state.takeLast(), (QVariantList{false, false}));

    view.addOrUpdateQueue(QStringLiteral("Sales"), QStringLiteral("300"), false);
    view.addOrUpdateQueue(QStringLiteral("Support"), QStringLiteral("301"), false);
    view.onRecvAgent_EV(QStringLiteral("300"), QStringLiteral("Login"), QStringLiteral("Off"), QString());
    QCOMPARE(lit(&view), QStringLiteral("0000"));
    QCOMPARE(tabStyle(&view, 0), QStringLiteral("Text-align:center; color: white"));
    QCOMPARE(tabStyle(&view, 1), QStringLiteral("Text-align:center; color: #9c9c9c"));
    view.onRecvAgent_EV(QStringLiteral("301"), QStringLiteral("Login"), QStringLiteral("Off"), QString());
    QCOMPARE(lit(&view), QStringLiteral("1000"));
    QCOMPARE(state.takeLast(), (QVariantList{true, false}));

    // the same code in both logged-in queues lights the "ALL" pause of that code
    view.onRecvAgent_EV(QStringLiteral("300"), QString(), QStringLiteral("On"), QStringLiteral("5"));
    view.onRecvAgent_EV(QStringLiteral("301"), QString(), QStringLiteral("On"), QStringLiteral("5"));
    QCOMPARE(lit(&view), QStringLiteral("1100"));
    QCOMPARE(tabStyle(&view, 0), QStringLiteral("Text-align:center; color: #Feef00"));
    QCOMPARE(state.takeLast(), (QVariantList{true, true}));
    // different codes switch every "ALL" pause off
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^mismatch"));
    view.onRecvAgent_EV(QStringLiteral("301"), QString(), QStringLiteral("On"), QStringLiteral("7"));
    QCOMPARE(lit(&view), QStringLiteral("1000"));
    // a pause without a code is the working pause "W"
    view.onRecvAgent_EV(QStringLiteral("300"), QString(), QStringLiteral("On"), QString());
    view.onRecvAgent_EV(QStringLiteral("301"), QString(), QStringLiteral("On"), QString());
    QCOMPARE(view.queues().value(0).pauseCode, QStringLiteral("W"));
    QCOMPARE(lit(&view), QStringLiteral("1010"));
    // an empty on/off clears the pause though the agent stays logged in
    view.onRecvAgent_EV(QStringLiteral("300"), QStringLiteral("Login"), QString(), QString());
    QCOMPARE(view.queues().value(0).pauseCode, QString());
    QCOMPARE(view.queues().value(0).isLogged, true);
    // a logout clears the pause; one queue out puts the "ALL" login out
    view.onRecvAgent_EV(QStringLiteral("301"), QStringLiteral("Logout"), QString(), QString());
    QCOMPARE(view.queues().value(1).pauseCode, QString());
    QCOMPARE(lit(&view), QStringLiteral("0000"));
    QCOMPARE(state.takeLast(), (QVariantList{true, false}));
}

void tst_CallCentre::queuesCountsAndTabs()
{
    ccmainwidget view;
    QSignalSpy asks(&view, &ccmainwidget::getCallsToCallBack);
    view.addOrUpdateQueue(QStringLiteral("Sales"), QStringLiteral("300"), false);
    view.addOrUpdateQueue(QStringLiteral("Support"), QStringLiteral("301"), true);
    QCOMPARE(view.currentQueue(), 0);
    QCOMPARE(asks.size(), 2);
    QCOMPARE(asks.at(0), (QVariantList{QStringLiteral("300"), 0, true}));
    // a known number renames the queue, not its tab, and adds no tab
    view.addOrUpdateQueue(QStringLiteral("Sales B"), QStringLiteral("300"), true);
    QCOMPARE(view.queueCount(), 2);
    QCOMPARE(view.queues().value(0).name, QStringLiteral("Sales B"));
    QCOMPARE(view.queues().value(0).button->text(), QStringLiteral("Sales"));
    QCOMPARE(view.tabStrip()->buttonCount(), 2);

    view.onRecvQueue_EV(QStringLiteral("300"), 3, 7);
    QCOMPARE(view.waitingText(), QStringLiteral("7"));
    QCOMPARE(view.agentsText(), QStringLiteral("3"));
    // a count the event lacks stays; a queue the view does not hold changes nothing
    view.onRecvQueue_EV(QStringLiteral("300"), -1, 2);
    QCOMPARE(view.agentsText(), QStringLiteral("3"));
    QCOMPARE(view.waitingText(), QStringLiteral("2"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Cos poszlo nie tak - nie mam kolejki o idExtNo: \"999\""));
    view.onRecvQueue_EV(QStringLiteral("999"), 9, 9);
    // the other tab shows its own counts
    view.onRecvQueue_EV(QStringLiteral("301"), 1, 0);
    view.queues().value(1).button->click();
    QCOMPARE(view.currentQueue(), 1);
    QCOMPARE(view.tabStrip()->selectedButton(), 1);
    QCOMPARE(view.listStack()->currentIndex(), 1);
    QCOMPARE(view.waitingText(), QStringLiteral("0"));
    QCOMPARE(view.agentsText(), QStringLiteral("1"));
    // the tab strip's bar lies under the chosen tab and a dot marks a queue with calls to call back
    const QRect bar = WidgetBehindButtonsCc::barRect(QRect(0, 0, 400, 28), 2, 1);
    QVERIFY2(bar.left() >= 200 && bar.right() <= 400, qPrintable(QStringLiteral("bar %1..%2").arg(bar.left()).arg(bar.right())));
    QCOMPARE(WidgetBehindButtonsCc::dotRect(400, 2, 0), QRect(188, 5, 7, 7));
}

void tst_CallCentre::rowHeadline_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("tries");
    QTest::addColumn<QString>("plain");
    QTest::newRow("three tries") << "Anna" << "600100200" << 3 << "Anna (x3)   600100200";
    QTest::newRow("one try") << "Anna" << "600100200" << 1 << "Anna   600100200";
    QTest::newRow("no comment: the number twice") << "" << "600" << 1 << "600   600";
    QTest::newRow("mark-up in the comment stays text") << "<b>A&B</b>" << "1" << 2 << "<b>A&B</b> (x2)   1";
}

void tst_CallCentre::rowHeadline()
{
    QFETCH(QString, comment);
    QFETCH(QString, number);
    QFETCH(int, tries);
    QFETCH(QString, plain);
    QTextDocument document;
    document.setHtml(CcItemDelegateLost::rowHtml(comment, number, tries));
    QCOMPARE(document.toPlainText().simplified(), plain.simplified());
}

void tst_CallCentre::callBackListLoadsSortsAndReloads()
{
    ccmainwidget view;
    view.addOrUpdateQueue(QStringLiteral("Sales"), QStringLiteral("300"), false);
    view.addOrUpdateQueue(QStringLiteral("Support"), QStringLiteral("301"), false);
    QSignalSpy unread(&view, &ccmainwidget::refreshCcUnread);
    QSignalSpy asks(&view, &ccmainwidget::getCallsToCallBack);
    addRow(&view, QStringLiteral("300"), QStringLiteral("2026-12-01 10:00"), QStringLiteral("600"),
           QStringLiteral("Anna"), QStringLiteral("3"));
    addRow(&view, QStringLiteral("300"), QStringLiteral("2026-12-02 10:00"), QStringLiteral("601"), QString());
    QCOMPARE(unread.takeLast(), QVariantList{true});
    QStandardItemModel *model = view.queues().value(0).model;
    QCOMPARE(model->rowCount(), 2);
    const QModelIndex first = model->index(0, 0);
    QCOMPARE(first.data().toString(), QStringLiteral("600"));
    QCOMPARE(first.data(LostTriesRole).toString(), QStringLiteral("3"));
    QCOMPARE(first.data(LostNumberRole).toString(), QStringLiteral("600"));
    QCOMPARE(first.data(LostCommentRole).toString(), QStringLiteral("Anna"));
    QCOMPARE(first.data(LostNrTypeRole).toString(), QStringLiteral("External"));
    QCOMPARE(first.data(LostDateRole).toString(), QStringLiteral("2026-12-01 10:00"));
    QCOMPARE(view.queues().value(0).lostCount, 2);
    // a row for a queue the view does not hold changes no count
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("ERROR - cos poszlo nie tak, nie mam kolejki +\"999\""));
    addRow(&view, QStringLiteral("999"), QString(), QStringLiteral("1"), QString());
    QCOMPARE(view.queues().value(0).lostCount, 2);

    // the sort toggle empties the list at once, switches the arrow and asks in the other order
    const qint64 descIcon = view.sortButton()->icon().cacheKey();
    view.sortButton()->click();
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(unread.takeLast(), QVariantList{false});
    QCOMPARE(asks.takeLast(), (QVariantList{QStringLiteral("300"), 0, false}));
    QVERIFY(view.sortButton()->icon().cacheKey() != descIcon);
    QCOMPARE(view.queues().value(0).sortDesc, false);

    // the list's change at the PBX clears and asks again, in the queue's order
    addRow(&view, QStringLiteral("300"), QString(), QStringLiteral("601"), QString());
    view.onRecvCallsToCallBack_EV(QStringLiteral("300"));
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(asks.takeLast(), (QVariantList{QStringLiteral("300"), 0, false}));
}

void tst_CallCentre::linkLossRemovesEveryQueue()
{
    ccmainwidget view;
    configure(&view, {QStringLiteral("qALL")});
    view.addOrUpdateQueue(QStringLiteral("Sales"), QStringLiteral("300"), false);
    view.addOrUpdateQueue(QStringLiteral("Support"), QStringLiteral("301"), false);
    view.queues().value(1).button->click();
    view.deleteAllQueues();
    QCOMPARE(view.queues().size(), 0);
    QCOMPARE(view.listStack()->count(), 0);
    QCOMPARE(view.findChildren<QPushButton *>().size(), 0);
    QVERIFY(!view.currentQueueViewIndex().isValid());
    // the agent buttons stay; the next queue gets key 0 and is chosen
    QCOMPARE(view.customButtons()->count(), 1);
    view.addOrUpdateQueue(QStringLiteral("Other"), QStringLiteral("302"), false);
    QCOMPARE(view.queues().keys(), QList<int>{0});
    QCOMPARE(view.currentQueue(), 0);
    QCOMPARE(view.queues().value(0).isLogged, false);
}

void tst_CallCentre::doubleClickFollowsThePreference()
{
    CcItemDelegateLost delegate;
    QSignalSpy unknown(&delegate, &CcItemDelegateLost::showCallWidgetForUnknown);
    auto package = std::make_shared<LMBWidgetPackage>(QPoint(), QStringLiteral("Anna"), QString(),
                                                      QStringLiteral("600"), QString(), QString(), 2,
                                                      QStringLiteral("a"), QStringLiteral("b"));
    AppGlobals::setDoubleClickFunction(1);
    delegate.onMouseDoubleClicked_pckg(package);
    QCOMPARE(unknown.size(), 0);
    AppGlobals::setDoubleClickFunction(0);
    delegate.onMouseDoubleClicked_pckg(package);
    QCOMPARE(unknown.takeFirst(), (QVariantList{QStringLiteral("600"), QStringLiteral("Anna")}));
}

// A press on the row under the pointer reaches the view as the package the contact card's
// call-centre box shows (attempts and both dates); a press elsewhere closes the row's widget.
void tst_CallCentre::rowClickHandsItsPackageOn()
{
    ccmainwidget view;
    view.resize(403, 500);
    view.addOrUpdateQueue(QStringLiteral("Sales"), QStringLiteral("300"), false);
    view.onAddCallToCallBack(QStringLiteral("300"), QStringLiteral("2026-12-02 10:00"), QStringLiteral("2026-12-01 09:00"),
                             QStringLiteral("3"), QStringLiteral("600"), QStringLiteral("Anna"), QStringLiteral("External"));
    view.show();
    QVERIFY(NtTry::exposed(&view));
    std::shared_ptr<LMBWidgetPackage> received;
    connect(&view, &ccmainwidget::LMBclickedOnItem_signal, this,
            [&received](std::shared_ptr<LMBWidgetPackage> p) { received = p; });
    auto *list = qobject_cast<MyTreeView *>(view.listStack()->currentWidget());
    const QModelIndex row = view.queues().value(0).model->index(0, 0);
    list->openPersistentEditor(row);
    auto *form = qobject_cast<CcLostItemForm *>(list->indexWidget(row));
    QVERIFY(form);
    const QPoint inside = form->mapToGlobal(form->rect().center());
    emit list->mousePressEvent_LMB(inside);
    QVERIFY(received);
    QCOMPARE(received->getNumber(), QStringLiteral("600"));
    QCOMPARE(received->getName(), QStringLiteral("Anna"));
    QCOMPARE(received->getTries(), 3);
    QCOMPARE(received->getDateFirst(), QStringLiteral("2026-12-01 09:00"));
    QCOMPARE(received->getDateLast(), QStringLiteral("2026-12-02 10:00"));
    QVERIFY(form->isPressed());
    emit list->mousePressEvent_LMB(form->mapToGlobal(QPoint(-50, -50)));
    QVERIFY(form->isHidden());
}

// ---------------------------------------------------------------------------------------------
// Over the link

bool tst_CallCentre::startPeer()
{
    m_peerLink = std::make_unique<PeerLink>();
    PbxPeer &peer = m_peerLink->peer;
    m_login = new PeerLogin(&peer);
    PeerLogin::User user;
    user.password = QStringLiteral("secret");
    user.rights << QStringLiteral("Agent") << QStringLiteral("Park");
    m_login->setUser(QString::fromLatin1(kCatalogNumber), user);
    auto *sync = new PeerSync(&peer);
    sync->generate(3, 1, 0, 0);
    m_qcc = new PeerQcc(&peer);
    m_qcc->addQueue(QStringLiteral("Sales"), QStringLiteral("300"), 10);
    m_qcc->addQueue(QStringLiteral("Support"), QStringLiteral("301"), 8, true);
    m_qcc->addPause(QStringLiteral("5"), QStringLiteral("Lunch"));
    m_qcc->addPause(QStringLiteral("7"), QStringLiteral("Training"));
    m_qcc->addCallBack(QStringLiteral("300"), {QStringLiteral("2026-12-01 10:00:00"), QStringLiteral("2026-12-01 09:00:00"),
                                               3, QStringLiteral("600100200"), QStringLiteral("Anna"),
                                               QStringLiteral("External")});
    m_qcc->addCallBack(QStringLiteral("300"), {QStringLiteral("2026-12-02 10:00:00"), QStringLiteral("2026-12-02 10:00:00"),
                                               1, QStringLiteral("600100201"), QString(), QStringLiteral("External")});
    m_park = new PeerPark(&peer);
    m_park->addParking(QStringLiteral("700"), 701, 10);
    return m_peerLink->listen(PbxPeer::Transport::Tcp, m_dir.filePath(QStringLiteral("tls")));
}

Link *tst_CallCentre::logIn()
{
    PbxPeer &peer = m_peerLink->peer;
    std::unique_ptr<Link> client = m_peerLink->connectClient(Link::Login::Real, QString::fromLatin1(kCatalogNumber),
                                                             loginIntervals());
    if (!client)
        return nullptr;
    // what the controller wires for an agent
    wireServicesWithLink(client->link, client->reader);
    if (!peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("GetPermission_REQ"), NtTry::limit(15000)))
        return nullptr;
    m_peerLink->clients.push_back(std::move(client));
    return m_peerLink->clients.back().get();
}

// The view stands alone here, with the main window's relays between it and the link in the
// program: its area comes before the main window's. tst_mainwindowservices (callCentreOfAnAgent,
// relaysReachThePbx, agentRequestsAreAnswered) runs these wires through the controller.
void tst_CallCentre::wire(ccmainwidget *view, Link *client)
{
    const auto q = Qt::QueuedConnection;
    connect(client->reader, &PBXReader::addCcQueue, view,
            [view](const QString &name, const QString &number, bool permanent, int) {
                view->addOrUpdateQueue(name, number, permanent);
            }, q);
    connect(client->reader, &PBXReader::recvAgent_EV, view, &ccmainwidget::onRecvAgent_EV, q);
    connect(client->reader, &PBXReader::recvQueue_EV, view,
            [view](const QString &queue, int agents, int calls, int) { view->onRecvQueue_EV(queue, agents, calls); }, q);
    connect(client->reader, &PBXReader::callsToCallBackAnswer, view, &ccmainwidget::onCallsToCallBackAnswer, q);
    connect(client->reader, &PBXReader::addCallToCallBack, view, &ccmainwidget::onAddCallToCallBack, q);
    connect(client->reader, &PBXReader::recvCallsToCallBack_EV, view, &ccmainwidget::onRecvCallsToCallBack_EV, q);
    connect(view, &ccmainwidget::changeAgentStateInCcQueue, client->link, &PBXConnect::onChangeAgentStateInCcQueue);
    connect(view, &ccmainwidget::changeAgentPauseInCcQueue, client->link, &PBXConnect::onChangeAgentPauseInCcQueue);
    connect(view, &ccmainwidget::getCallsToCallBack, client->link, &PBXConnect::onGetCallsToCallBack);
}

// An agent logs in: two tabs, the first chosen with its call-back list in descending order;
// the "ALL" buttons send their requests and light only with the peer's agent events.
void tst_CallCentre::agentAgainstThePeer()
{
    QVERIFY(startPeer());
    ccmainwidget view;
    configure(&view, {QStringLiteral("qALL"), QStringLiteral("pWqALL"), QStringLiteral("p5qALL"),
                      QStringLiteral("p5q300")});
    PbxPeer &peer = m_peerLink->peer;
    Link *client = nullptr;
    {
        // wire before the queues can arrive: the view must see the first list
        std::unique_ptr<Link> c = m_peerLink->connectClient(Link::Login::Real, QString::fromLatin1(kCatalogNumber),
                                                            loginIntervals());
        QVERIFY(c);
        wireServicesWithLink(c->link, c->reader);
        wire(&view, c.get());
        m_peerLink->clients.push_back(std::move(c));
        client = m_peerLink->clients.back().get();
    }
    QTRY_COMPARE_WITH_TIMEOUT(view.queueCount(), 2, 15000);
    QVERIFY(UserInfo::isCcAgent());
    QVERIFY(AppGlobals::isCallCentreView());
    QCOMPARE(view.currentQueue(), 0);
    QTRY_COMPARE(view.queues().value(0).model->rowCount(), 2);
    QCOMPARE(peer.received(QStringLiteral("QCC"), QStringLiteral("GetCallsToCallBack_REQ")).first().value(QStringLiteral("OrderBy")),
             QStringLiteral("Desc"));
    QCOMPARE(view.queues().value(0).model->index(0, 0).data().toString(), QStringLiteral("600100201"));
    // the registrations bring the initial states: logged out everywhere, counts of the queues
    QTRY_COMPARE(view.agentsText(), QStringLiteral("1"));
    QTRY_COMPARE(tabStyle(&view, 0), QStringLiteral("Text-align:center; color: #9c9c9c"));

    view.customButtons()->button(0).button->click();
    QVERIFY(peer.waitForRequest(QStringLiteral("QCC"), QStringLiteral("AgentLog_REQ")));
    QCOMPARE(peer.received(QStringLiteral("QCC"), QStringLiteral("AgentLog_REQ")).last().has(QStringLiteral("Queue")),
             false);
    QTRY_COMPARE(lit(&view), QStringLiteral("1000"));
    QVERIFY(m_qcc->isLoggedIn(QStringLiteral("301")));
    QTRY_COMPARE(view.agentsText(), QStringLiteral("2"));

    view.customButtons()->button(1).button->click();
    QTRY_COMPARE(lit(&view), QStringLiteral("1100"));
    QCOMPARE(tabStyle(&view, 1), QStringLiteral("Text-align:center; color: #Feef00"));
    view.customButtons()->button(1).button->click();
    QTRY_COMPARE(lit(&view), QStringLiteral("1000"));

    // the PBX pauses the queues with different codes, then with one
    m_qcc->sendAgentEvent(QStringLiteral("300"), QStringLiteral("Login"), QStringLiteral("On"), QStringLiteral("5"));
    QTRY_COMPARE(lit(&view), QStringLiteral("1001"));
    m_qcc->sendAgentEvent(QStringLiteral("301"), QStringLiteral("Login"), QStringLiteral("On"), QStringLiteral("5"));
    QTRY_COMPARE(lit(&view), QStringLiteral("1011"));

    // sorting asks the peer in ascending order, which answers oldest first
    view.sortButton()->click();
    QTRY_COMPARE(view.queues().value(0).model->rowCount(), 2);
    QCOMPARE(peer.received(QStringLiteral("QCC"), QStringLiteral("GetCallsToCallBack_REQ")).last().value(QStringLiteral("OrderBy")),
             QStringLiteral("Asc"));
    QCOMPARE(view.queues().value(0).model->index(0, 0).data().toString(), QStringLiteral("600100200"));

    // a number called back leaves the list at the PBX, which announces the change
    QMetaObject::invokeMethod(client->link, [client] { client->link->onSetCallAsCallBack(QStringLiteral("600100200")); },
                              Qt::QueuedConnection);
    QTRY_COMPARE(view.queues().value(0).model->rowCount(), 1);
    QCOMPARE(view.queues().value(0).model->index(0, 0).data().toString(), QStringLiteral("600100201"));
}

// The call-back list is asked for again while the answer to the last request is still on its
// way: the agent switches the order, or the PBX announces changes, before it answers; and the
// PBX's list changes between its answers, so that an earlier answer lists numbers that a later one
// no longer lists (called back elsewhere) or lacks one it lists. The steps before "|" are taken
// one after the other without waiting: "s" the sort button, "c" a new lost call at the PBX, "r"
// the first number of the PBX's list called back elsewhere (each change announced with
// "CallsToCallBack_EV"). After "|", one character per request the PBX receives from then on,
// taken at the PBX just before it answers that request: "." nothing, "c" and "r" as before, "R"
// every number called back. After every change of a list the checker looks at every queue: each
// number once, the count of the rows that the tab's dot and the tray count on; once every
// request is answered the list is the PBX's, in the order asked last, with its count.
void tst_CallCentre::callBackListAnswersOverlap_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("sort twice") << "ss|";
    QTest::newRow("sort three times") << "sss|";
    QTest::newRow("two changes") << "cc|";
    QTest::newRow("change, then sort") << "cs|";
    QTest::newRow("sort, then change") << "sc|";
    QTest::newRow("change, sort, change") << "csc|";
    QTest::newRow("sort twice, a number leaves before the second answer") << "ss|.r";
    QTest::newRow("sort twice, a number leaves before the first answer") << "ss|r";
    QTest::newRow("sort three times, a number leaves before the last answer") << "sss|..r";
    QTest::newRow("sort twice, a call comes before the second answer") << "ss|.c";
    QTest::newRow("sort twice, the list empties before the second answer") << "ss|.R";
    QTest::newRow("two changes, a number leaves before the second answer") << "cc|.r";
    QTest::newRow("number leaves, then sort, another leaves before the second answer") << "rs|.r";
    QTest::newRow("two numbers leave one after the other") << "rr|";
    QTest::newRow("sort, then change, the list empties before the second answer") << "sc|.R.";
    QTest::newRow("sort twice, calls come and numbers leave between all answers") << "ss|.rcr";
}

void tst_CallCentre::callBackListAnswersOverlap()
{
    QFETCH(QString, steps);
    const QString queue = QStringLiteral("300");
    QVERIFY(startPeer());
    ccmainwidget view;
    PbxPeer &peer = m_peerLink->peer;
    Link *client = nullptr;
    // the requests of the view and the answers, events and rows that reached it, for queue 300
    int asked = 0;
    int answers = 0;
    int changes = 0;
    {
        std::unique_ptr<Link> c = m_peerLink->connectClient(Link::Login::Real, QString::fromLatin1(kCatalogNumber),
                                                            loginIntervals());
        QVERIFY(c);
        wireServicesWithLink(c->link, c->reader);
        wire(&view, c.get());
        // queued after the view's own, so the view has each of them first
        connect(&view, &ccmainwidget::getCallsToCallBack, this, [&asked, queue](const QString &q) { asked += q == queue; });
        connect(c->reader, &PBXReader::callsToCallBackAnswer, &view,
                [&answers, queue](const QString &q) { answers += q == queue; }, Qt::QueuedConnection);
        connect(c->reader, &PBXReader::recvCallsToCallBack_EV, &view,
                [&changes, queue](const QString &q) { changes += q == queue; }, Qt::QueuedConnection);
        m_peerLink->clients.push_back(std::move(c));
        client = m_peerLink->clients.back().get();
    }
    QTRY_COMPARE_WITH_TIMEOUT(view.queueCount(), 2, 15000);
    QTRY_COMPARE(answers, 1);
    QTRY_COMPARE(view.queues().value(0).model->rowCount(), 2);
    QVERIFY(peer.waitForRequest(QStringLiteral("QCC"), QStringLiteral("RegisterAgent_REQ")));

    QString broken;
    connect(&view, &ccmainwidget::refreshCcUnread, this, [&view, &broken](bool someUnread) {
        if (!broken.isEmpty())
            return;
        bool anyRows = false;
        for (const tCcQueue &q : view.queues()) {
            QStringList numbers;
            for (int row = 0; row < q.model->rowCount(); ++row)
                numbers << q.model->index(row, 0).data(LostNumberRole).toString();
            const QString shown = numbers.join(QLatin1Char(' '));
            if (numbers.removeDuplicates() > 0)
                broken = QStringLiteral("queue %1 shows a number twice: %2").arg(q.idExtNo, shown);
            else if (q.lostCount != q.model->rowCount())
                broken = QStringLiteral("queue %1 counts %2 rows, shows %3").arg(q.idExtNo).arg(q.lostCount).arg(q.model->rowCount());
            anyRows = anyRows || q.lostCount != 0;
        }
        if (broken.isEmpty() && anyRows != someUnread)
            broken = QStringLiteral("unread summary %1 with rows %2").arg(someUnread).arg(anyRows);
    });

    int added = 0;
    int announced = 0;
    // a change at the PBX, announced to the view
    const auto change = [&](QChar what) {
        if (what == QLatin1Char('c')) {
            ++added;
            m_qcc->addCallBack(queue, {QStringLiteral("2026-12-1%1 10:00:00").arg(added), QStringLiteral("2026-12-10 09:00:00"),
                                       1, QStringLiteral("60010030%1").arg(added), QString(), QStringLiteral("External")});
            ++announced;
        } else if (what == QLatin1Char('r') || what == QLatin1Char('R')) {
            const QVector<PeerQcc::CallBack> listed = m_qcc->callBacks(queue);
            for (int i = 0; i < (what == QLatin1Char('r') ? qMin(1, listed.size()) : listed.size()); ++i)
                announced += m_qcc->removeCallBack(queue, listed.at(i).number);
        }
    };
    const QString now = steps.section(QLatin1Char('|'), 0, 0);
    const QString beforeAnswers = steps.section(QLatin1Char('|'), 1);
    // the PBX takes the changes after "|" as the requests come, before it answers them
    int received = 0;
    connect(&peer, &PbxPeer::requestReceived, this, [&](PbxPeerSession *, const PeerElement &request) {
        if (request.name != QLatin1String("GetCallsToCallBack_REQ") || request.value(QStringLiteral("Queue")) != queue)
            return;
        if (received < beforeAnswers.size())
            change(beforeAnswers.at(received));
        ++received;
    });

    const int askedBefore = asked;
    const int answersBefore = answers;
    bool desc = true;
    for (const QChar step : now) {
        if (step == QLatin1Char('s')) {
            view.sortButton()->click();
            desc = !desc;
        } else {
            change(step);
        }
    }
    // every request answered, every change announced reached the view, and the rows of the last
    // answer behind it
    QTRY_VERIFY2_WITH_TIMEOUT(received >= beforeAnswers.size(), qPrintable(QString::number(received)), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(changes == announced && answers - answersBefore == asked - askedBefore
                                 && passTimersIn(client->reader, 0),
                             30000);
    QCOMPARE(answers - answersBefore, asked - askedBefore);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));

    QVector<PeerQcc::CallBack> expected = m_qcc->callBacks(queue);
    std::stable_sort(expected.begin(), expected.end(), [desc](const PeerQcc::CallBack &a, const PeerQcc::CallBack &b) {
        return desc ? a.date > b.date : a.date < b.date;
    });
    QStringList want;
    for (const PeerQcc::CallBack &c : qAsConst(expected))
        want << c.number;
    QStringList shown;
    const QStandardItemModel *model = view.queues().value(0).model;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 0).data(LostNumberRole).toString();
    QCOMPARE(shown, want);
    QCOMPARE(view.queues().value(0).lostCount, want.size());
    QCOMPARE(view.queues().value(0).sortDesc, desc);
    // the other queue's list stays as its own answer left it
    QCOMPARE(view.queues().value(1).model->rowCount(), m_qcc->callBacks(QStringLiteral("301")).size());
}

// The agent's state in each queue and each queue's counts come only as events, each with the
// whole state of its queue; the registration, renewed whenever the agent buttons change, brings
// them all again. Steps taken one after the other without waiting, so that requests, their
// answers, renewed registrations and the PBX's own events overlap: "L" the "ALL" log-in button,
// "P" the "ALL" working-pause button, "Q" the button of pause 5 in queue 300, "g" the registration
// renewed, "w" a call enters queue 300, "x" the first call waiting there leaves, "a" one more
// agent available in queue 301. Once the link is through, the checker compares every queue with
// the PBX: log-in, pause and its code, the tab's colour, the calls waiting and the agents
// available (with the chosen queue's labels), and the state summary for the tray icon.
void tst_CallCentre::agentAndQueueStatesFollowThePbx_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("registration renewed twice") << "gg";
    QTest::newRow("log-in, renewed before its events") << "Lg";
    QTest::newRow("renewed, then log-in") << "gL";
    QTest::newRow("log-in clicked twice, renewed") << "LLg";
    QTest::newRow("log-in, renewed, pause") << "LgP";
    QTest::newRow("log-in, pause, renewed") << "LPg";
    QTest::newRow("log-in, pause 5 in 300, renewed, working pause") << "LQgP";
    QTest::newRow("pause clicked twice, renewed between") << "LPgPg";
    QTest::newRow("call enters, renewed, call leaves") << "wgx";
    QTest::newRow("two calls, one leaves, renewed") << "wwxg";
    QTest::newRow("renewed, call in and out, agent joins") << "gwxa";
    QTest::newRow("everything interleaved") << "LwPgxaQg";
}

void tst_CallCentre::agentAndQueueStatesFollowThePbx()
{
    QFETCH(QString, steps);
    QVERIFY(startPeer());
    ccmainwidget view;
    configure(&view, {QStringLiteral("qALL"), QStringLiteral("pWqALL"), QStringLiteral("p5q300")});
    PbxPeer &peer = m_peerLink->peer;
    QSignalSpy summary(&view, &ccmainwidget::refreshCcState);
    Link *client = nullptr;
    {
        std::unique_ptr<Link> c = m_peerLink->connectClient(Link::Login::Real, QString::fromLatin1(kCatalogNumber),
                                                            loginIntervals());
        QVERIFY(c);
        wireServicesWithLink(c->link, c->reader);
        wire(&view, c.get());
        m_peerLink->clients.push_back(std::move(c));
        client = m_peerLink->clients.back().get();
    }
    QTRY_COMPARE_WITH_TIMEOUT(view.queueCount(), 2, 15000);
    QVERIFY(peer.waitForRequest(QStringLiteral("QCC"), QStringLiteral("RegisterQueue_REQ")));
    QVERIFY(peerRoundTrip(client->link, client->reader, peer, this));
    QTRY_COMPARE(view.agentsText(), QStringLiteral("1"));

    QMap<QString, int> otherAgents{{QStringLiteral("300"), 1}, {QStringLiteral("301"), 1}};
    int calls = 0;
    for (const QChar step : steps) {
        switch (step.unicode()) {
        case 'L': view.customButtons()->button(0).button->click(); break;
        case 'P': view.customButtons()->button(1).button->click(); break;
        case 'Q': view.customButtons()->button(2).button->click(); break;
        case 'g': client->call(&PBXConnect::registerToQccStream); break;
        case 'w':
            QVERIFY(m_qcc->addWaitingCall(QStringLiteral("300"), QStringLiteral("60020030%1").arg(++calls), QString()) > 0);
            break;
        case 'x': QVERIFY(m_qcc->removeWaitingCall(QStringLiteral("300"), m_qcc->waitingCalls(QStringLiteral("300")).value(0).cwId)); break;
        case 'a': m_qcc->setOtherAgents(QStringLiteral("301"), ++otherAgents[QStringLiteral("301")]); break;
        default: QFAIL("unknown step");
        }
    }
    // the requests handed to the link have been answered, and all the PBX sent before has arrived
    QVERIFY(peerRoundTrip(client->link, client->reader, peer, this));

    bool someLogged = false;
    bool somePause = false;
    for (const tCcQueue &q : view.queues()) {
        const QString n = q.idExtNo;
        const bool logged = m_qcc->isLoggedIn(n);
        const bool paused = m_qcc->isPaused(n);
        const QString code = paused ? (m_qcc->pauseCode(n).isEmpty() ? QStringLiteral("W") : m_qcc->pauseCode(n)) : QString();
        QVERIFY2(q.isLogged == logged, qPrintable(n));
        QCOMPARE(q.pauseCode, code);
        QCOMPARE(q.button->styleSheet(), !logged ? QStringLiteral("Text-align:center; color: #9c9c9c")
                                         : paused ? QStringLiteral("Text-align:center; color: #Feef00")
                                                  : QStringLiteral("Text-align:center; color: white"));
        QCOMPARE(q.callsAwaiting, m_qcc->waitingCalls(n).size());
        QCOMPARE(q.agentsAvailable, otherAgents.value(n) + ((logged && !paused) ? 1 : 0));
        someLogged = someLogged || logged;
        somePause = somePause || (logged && paused);
    }
    QCOMPARE(view.waitingText(), QString::number(view.queues().value(view.currentQueue()).callsAwaiting));
    QCOMPARE(view.agentsText(), QString::number(view.queues().value(view.currentQueue()).agentsAvailable));
    QVERIFY(!summary.isEmpty());
    QCOMPARE(summary.last().at(0).toBool(), someLogged);
    QCOMPARE(summary.last().at(1).toBool(), somePause);
}

// The console's side of the peer: calls waiting in a queue come with their positions, a
// "CallAgent_REQ" takes a call out of its queue, and a parking announces its parked calls.
void tst_CallCentre::peerQueueCallsAndParking()
{
    QVERIFY(startPeer());
    const int first = m_qcc->addWaitingCall(QStringLiteral("300"), QStringLiteral("600"), QStringLiteral("A"), 0, 75);
    m_park->park(QStringLiteral("700"), 703, QStringLiteral("601"), QStringLiteral("Parked"), QStringLiteral("201"),
                 QStringLiteral("Me"));
    Link *client = logIn();
    QVERIFY(client);
    QVector<QccCallEvItem> calls;
    QVector<ParkCallEvItem> parked;
    QStringList parkings;
    connect(client->reader, &PBXReader::recvQccCallEv, this, [&calls](const QccCallEvItem &c) { calls << c; });
    connect(client->reader, &PBXReader::recvParkedCallEv, this, [&parked](const ParkCallEvItem &c) { parked << c; });
    connect(client->reader, &PBXReader::addParking, this,
            [&parkings](const QString &n, const QString &s, int c) { parkings << QStringLiteral("%1 %2 %3").arg(n, s).arg(c); });
    client->call(&PBXConnect::registerQueueCalls);
    QTRY_COMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).initial, true);
    QCOMPARE(calls.at(0).position, 1);
    QVERIFY2(calls.at(0).waitTime >= 75, qPrintable(QString::number(calls.at(0).waitTime)));
    const int second = m_qcc->addWaitingCall(QStringLiteral("300"), QStringLiteral("602"), QString(), 2);
    QTRY_COMPARE(calls.size(), 2);
    QCOMPARE(calls.at(1).position, 2);
    QCOMPARE(calls.at(1).priority, 2);

    QMetaObject::invokeMethod(client->link, [client, first] {
        client->link->callMeImmediately(QStringLiteral("7001"), QStringLiteral("300"), first);
    }, Qt::QueuedConnection);
    // the taken call leaves, the one behind it moves up
    QTRY_COMPARE(calls.size(), 4);
    QCOMPARE(calls.at(2).exit, true);
    QCOMPARE(calls.at(2).cwId, first);
    QCOMPARE(calls.at(3).cwId, second);
    QCOMPARE(calls.at(3).position, 1);
    QCOMPARE(m_qcc->waitingCalls(QStringLiteral("300")).size(), 1);

    // the login with the parking right has asked for the parkings by itself, once
    PbxPeer &peer = m_peerLink->peer;
    QVERIFY(peer.waitForRequest(QStringLiteral("Park"), QStringLiteral("ParkingList_REQ"), TiedProcess::kEventLimitMs));
    QCOMPARE(peer.received(QStringLiteral("Park"), QStringLiteral("ParkingList_REQ")).size(), 1);
    // asked again, the answer reaches the reader (its first one may have come before the note above)
    client->call(&PBXConnect::getParkingList);
    QTRY_COMPARE(parkings.value(0), QStringLiteral("700 701 10"));
    QMetaObject::invokeMethod(client->link, [client] { client->link->writeParkingRegister_REQ(QStringLiteral("700")); },
                              Qt::QueuedConnection);
    QTRY_COMPARE(parked.size(), 1);
    QCOMPARE(parked.at(0).space, QStringLiteral("703"));
    QCOMPARE(parked.at(0).parkerName, QStringLiteral("Me"));
    QVERIFY(m_park->unpark(QStringLiteral("700"), 703));
    QTRY_COMPARE(parked.size(), 2);
    QCOMPARE(parked.at(1).remove, true);
}

void tst_CallCentre::tabShots()
{
    for (const bool dark : {false, true}) {
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        ccmainwidget view;
        view.resize(403, 520);
        configure(&view, {QStringLiteral("qALL"), QStringLiteral("pWqALL"), QStringLiteral("p5q300")});
        view.addOrUpdateQueue(QStringLiteral("Sales"), QStringLiteral("300"), false);
        view.addOrUpdateQueue(QStringLiteral("Support"), QStringLiteral("301"), false);
        view.addOrUpdateQueue(QStringLiteral("Back office"), QStringLiteral("302"), false);
        view.onRecvAgent_EV(QStringLiteral("300"), QStringLiteral("Login"), QStringLiteral("On"), QStringLiteral("5"));
        view.onRecvAgent_EV(QStringLiteral("301"), QStringLiteral("Login"), QStringLiteral("Off"), QString());
        view.onRecvQueue_EV(QStringLiteral("300"), 2, 4);
        addRow(&view, QStringLiteral("300"), QStringLiteral("2026-12-01 10:00"), QStringLiteral("600100200"),
               QStringLiteral("Anna Nowak"), QStringLiteral("3"));
        addRow(&view, QStringLiteral("300"), QStringLiteral("2026-12-01 09:12"), QStringLiteral("600100201"), QString());
        addRow(&view, QStringLiteral("301"), QStringLiteral("2026-12-01 08:00"), QStringLiteral("2010"),
               QStringLiteral("Front desk"), QStringLiteral("2"));
        view.show();
        QVERIFY(NtTry::exposed(&view));
        QCOMPARE(WindowShots::clippedTexts(&view), QStringList());
        WindowShots::save(&view, QStringLiteral("callcentre-tab"), dark);
    }
    WindowShots::applyLook(false);
    AppGlobals::setDarkMode(false);
}

QTEST_MAIN(tst_CallCentre)
#include "tst_callcentre.moc"
