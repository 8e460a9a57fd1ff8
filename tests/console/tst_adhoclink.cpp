// The console's ad-hoc conference over a link to the PBX that drops and comes back, and a "Call"
// pressed more than once: the controller in console mode logged in to the PBX test peer, the
// conference opened from a free desktop cell, members dialled in from the dial pad and the call
// started with the panel's buttons, as the operator does it. The link drops before or after the
// PBX answers the group's creation, the PBX keeps the conference or ends it while nobody hears,
// legs change while the link is down. After every step one checker compares the desktop and the
// panel with what the PBX holds: a live desktop only over the operator's own leg that is up,
// every member's tile as its leg stands (none ringing or talking of a conference gone), the
// counters with them, and as many group creations as the operator meant.

#include "../common/linkroundtrip.h"
#include "../common/modalscript.h"
#include "../common/timerpass.h"
#include "consolestart.h"
#include "hlmb_confbuttonwidget.h"
#include "hlmb_conferencewidget.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "hlmb_linescontainerwidget.h"
#include "hlmb_maintabscornerwidget.h"
#include "hlmb_widgetforsingleconfmember.h"
#include "peergroupcall.h"
#include "tconferencecontainerhlmb.h"
#include "transparentbuttonwidget.h"
#include "widgetfordesktop.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString kOperator = QStringLiteral("201");
const QStringList kMembers = {QStringLiteral("5551"), QStringLiteral("5552")};

} // namespace

class TestAdHocLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void desktopFollowsThePbx_data();
    void desktopFollowsThePbx();

private:
    MainWindowHelmsboard *w() const { return m_controller->console(); }
    HLMB_ConferenceWidget *desk() const { return w()->conferenceDesktop(); }
    HLMB_ConfButtonWidget *panel() const { return w()->linesPanel()->conferenceSlot()->controlPanel(); }
    template <typename T>
    T *child(QObject *in, const char *name) const
    {
        return in->findChild<T *>(QLatin1String(name));
    }
    int creates() const { return m_peer.received(QStringLiteral("Calls"), QStringLiteral("GroupCreate_REQ")).size(); }
    // the group the PBX holds for the open conference, empty when none
    QString heldGroup() const;
    bool openConference();
    bool click(QWidget *in, const char *button);
    bool relink(bool forget, const QString &leaves);
    bool step(const QString &text);
    QString differs() const;

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    PeerGroupCall *m_group = nullptr;
    std::unique_ptr<Nimbletalker> m_controller;
    int m_createsBefore = 0;
    QString m_why;
};

void TestAdHocLink::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ConsoleStart::prepareProcess(m_dir);
    // only the peer's drops end a connection
    AppGlobals::setWatchdogDisabled(true);
    const QString served = ConsoleStart::serveOperator(m_peer, m_modules);
    QVERIFY2(served.isEmpty(), qPrintable(served));
    m_group = new PeerGroupCall(&m_peer);
    m_group->setOperatorNumber(kOperator);
    m_controller = std::make_unique<Nimbletalker>();
    const QString failed = ConsoleStart::logIn(m_controller.get(), m_dir, m_peer.port());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    PBXConnect *link = m_controller->link();
    PBXConnect::Intervals quick = link->intervals();
    quick.reconnect = 200;
    QMetaObject::invokeMethod(link, [link, quick] { link->setIntervals(quick); }, Qt::BlockingQueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(desk()->isInitialised(), TiedProcess::kEventLimitMs);
}

void TestAdHocLink::cleanupTestCase()
{
    m_controller.reset();
}

// every row opens a new conference of two members on a free cell of the first desktop
void TestAdHocLink::init()
{
    m_group->setCreateAnswer(PeerGroupCall::CreateAnswer::Take);
    QVERIFY2(openConference(), qPrintable(m_why));
    m_createsBefore = creates();
}

// the PBX ends what it holds, the operator closes the conference without saving it
void TestAdHocLink::cleanup()
{
    if (!w()->isConferenceShown())
        return;
    m_group->setCreateAnswer(PeerGroupCall::CreateAnswer::Take);
    for (const QString &id : m_group->groupIds())
        m_group->endGroup(id);
    QTRY_VERIFY_WITH_TIMEOUT(!panel()->isInCall(), TiedProcess::kEventLimitMs);
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::No, &script));
    QVERIFY(click(panel(), "pushButton_close"));
    QTRY_VERIFY(script.done());
    QTRY_VERIFY(!w()->isConferenceShown());
    for (const QString &id : m_group->groupIds())
        m_group->forgetGroup(id);
}

bool TestAdHocLink::click(QWidget *in, const char *button)
{
    auto *b = child<QPushButton>(in, button);
    m_why = QStringLiteral("no button %1 to press").arg(QLatin1String(button));
    if (!b || !b->isVisible() || !b->isEnabled())
        return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

bool TestAdHocLink::openConference()
{
    HLMB_MainTabsCornerWidget *corner = w()->cornerWidget();
    w()->mainTabs()->setCurrentIndex(0);
    if (!corner->isLocked() || !click(corner, "pushButton_editDesktopMode") || !w()->isDesktopEdit()) {
        m_why = QStringLiteral("the desktop did not unlock");
        return false;
    }
    HLMB_DesktopWidget *desktop = w()->desktopManager()->desktop(0);
    WidgetForDesktop *tile = nullptr;
    for (int y = 0; y < 10 && !tile; ++y)
        for (int x = 0; x < 10 && !tile; ++x)
            if (WidgetForDesktop *t = desktop->tileAt(x, y); t && t->isFree() && t->isVisible())
                tile = t;
    TransparentButtonWidget *offer = tile ? tile->overlayButton(6) : nullptr;
    m_why = QStringLiteral("no free cell offers a conference");
    if (!offer || !offer->isVisible())
        return false;
    QTest::mouseClick(offer->button(), Qt::LeftButton);
    m_why = QStringLiteral("the conference did not open");
    if (!QTest::qWaitFor([this] { return w()->isConferenceShown() && panel()->isVisible(); }, NtTry::limit(20000)))
        return false;
    // the members typed on the dial pad of the Phone tab, chosen on the tab bar
    QTabBar *bar = w()->mainTabs()->tabBar();
    int phone = -1;
    for (int i = 0; i < bar->count(); ++i)
        if (w()->mainTabs()->widget(i)->isAncestorOf(w()->digits()))
            phone = i;
    m_why = QStringLiteral("no Phone tab");
    if (phone < 0)
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(phone).center());
    m_why = QStringLiteral("the Phone tab did not open");
    if (!QTest::qWaitFor([this] { return w()->digits()->isVisible(); }, NtTry::limit(20000)))
        return false;
    for (const QString &number : kMembers) {
        w()->digits()->clear();
        QTest::keyClicks(w()->digits(), number);
        if (!click(w(), "pushButton_dial"))
            return false;
    }
    m_why = QStringLiteral("the desktop holds %1").arg(desk()->getPartsNumbers().join(' '));
    return desk()->getPartsNumbers() == kMembers;
}

QString TestAdHocLink::heldGroup() const
{
    const QString id = w()->linesPanel()->conferenceSlot()->confId();
    return id.isEmpty() ? QString() : m_group->groupOf(id);
}

bool TestAdHocLink::relink(bool forget, const QString &leaves)
{
    QSignalSpy loggedIn(m_controller->reader(), &PBXReader::loggedIn);
    const QString group = heldGroup();
    // in one turn: the link drops, and what changes at the PBX meanwhile is told to nobody
    m_peer.dropClients();
    if (!leaves.isEmpty())
        m_group->setLegState(group, leaves, QStringLiteral("Release_ST"));
    if (forget)
        m_group->forgetGroup(group);
    m_why = QStringLiteral("the program did not log in again");
    return loggedIn.wait(TiedProcess::kEventLimitMs) || loggedIn.count() > 0;
}

bool TestAdHocLink::step(const QString &text)
{
    const QStringList a = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = a.value(0);
    const QString group = heldGroup();
    m_why = QStringLiteral("no such step");
    if (verb == QLatin1String("call")) {
        // "call [N]": the operator starts the call, N times in a row (one after the other, before
        // anything of the PBX can come)
        for (int i = 0; i < qMax(1, a.value(1).toInt()); ++i)
            if (!click(panel(), "pushButton_call") || !click(panel(), "pushButton_ConnectConfirm"))
                return false;
        return true;
    }
    if (verb == QLatin1String("creates")) {
        // "creates N": N creations of this row reached the PBX, and nothing sent before a round
        // trip through the link is still on its way
        const int expected = a.value(1).toInt();
        m_why = QStringLiteral("the PBX was asked to create the group %1 times, not %2").arg(creates() - m_createsBefore).arg(expected);
        if (expected > 0 && !m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupCreate_REQ"),
                                                   TiedProcess::kEventLimitMs, m_createsBefore + expected))
            return false;
        if (!linkRoundTrip(m_controller->link(), m_peer))
            return false;
        m_why = QStringLiteral("the PBX was asked to create the group %1 times, not %2").arg(creates() - m_createsBefore).arg(expected);
        return creates() - m_createsBefore == expected;
    }
    if (verb == QLatin1String("refuse") || verb == QLatin1String("ignore") || verb == QLatin1String("take")) {
        m_group->setCreateAnswer(verb == QLatin1String("refuse")   ? PeerGroupCall::CreateAnswer::Refuse
                                 : verb == QLatin1String("ignore") ? PeerGroupCall::CreateAnswer::Ignore
                                                                   : PeerGroupCall::CreateAnswer::Take);
        return true;
    }
    if (verb == QLatin1String("paused")) {
        // the conference starts paused, as the panel shows it: the PBX was asked to pause the
        // group it holds for it
        m_why = QStringLiteral("the PBX's group %1 of the conference was not paused").arg(group);
        return QTest::qWaitFor([&] { return !heldGroup().isEmpty() && m_group->group(heldGroup()).paused; },
                               NtTry::limit(20000));
    }
    if (verb == QLatin1String("shot")) {
        // "shot <name>": a picture of the console window with the conference as it stands
        m_why = QStringLiteral("no picture saved");
        return !WindowShots::save(w(), QStringLiteral("adhoc-link-") + a.value(1), AppGlobals::isDarkMode()).isEmpty();
    }
    if (verb == QLatin1String("told")) {
        // "told lost|refused|unanswered": the panel's event log says so, in the program's language
        const QHash<QString, QString> lines = {
            {QStringLiteral("lost"), HLMB_ConfButtonWidget::tr("Connection to the PBX lost: the conference's state is not known")},
            {QStringLiteral("refused"), HLMB_ConfButtonWidget::tr("The PBX refused to start the conference")},
            {QStringLiteral("unanswered"), HLMB_ConfButtonWidget::tr("The PBX did not answer: the conference was not started")}};
        const QString words = lines.value(a.value(1));
        m_why = QStringLiteral("no such line \"%1\"").arg(a.value(1));
        if (words.isEmpty())
            return false;
        m_why = QStringLiteral("the event log does not say \"%1\": %2").arg(words, panel()->logText());
        return QTest::qWaitFor([&] { return panel()->logText().contains(words); }, NtTry::limit(60000));
    }
    // the legs: "up" the operator's, "ring N", "talk N", "leave N" a member's
    const QHash<QString, QString> legs = {{QStringLiteral("up"), QStringLiteral("Connect_ST")},
                                          {QStringLiteral("ring"), QStringLiteral("Alerting_ST")},
                                          {QStringLiteral("talk"), QStringLiteral("Connect_ST")},
                                          {QStringLiteral("leave"), QStringLiteral("Release_ST")}};
    if (legs.contains(verb)) {
        m_why = QStringLiteral("the PBX holds no group or leg for \"%1\"").arg(text);
        return m_group->setLegState(group, verb == QLatin1String("up") ? kOperator : a.value(1), legs.value(verb));
    }
    // "drop [leaves N]": the link drops and comes back, the PBX keeps the conference; "gone":
    // the PBX ends it while the link is down
    if (verb == QLatin1String("drop"))
        return relink(false, a.value(2));
    if (verb == QLatin1String("gone"))
        return relink(true, QString());
    return false;
}

QString TestAdHocLink::differs() const
{
    QStringList out;
    const QString id = heldGroup();
    const PeerGroupCall::Group g = m_group->group(id);
    QHash<QString, QString> state;
    for (const PeerGroupCall::Leg &l : g.legs)
        state.insert(l.number, l.state);
    // the operator's leg in the group, ringing or up, makes the desktop live
    const bool live = !state.value(kOperator).isEmpty() && state.value(kOperator) != QLatin1String("Release_ST");
    if (desk()->isConferenceLive() != live)
        out << QStringLiteral("the desktop is %1, the operator's leg %2").arg(desk()->isConferenceLive() ? "live" : "not live",
                                                                               state.value(kOperator, QStringLiteral("none")));
    if (panel()->isInCall() != live)
        out << QStringLiteral("the panel is %1").arg(panel()->isInCall() ? "in the call" : "not in the call");
    int ringing = 0, connected = 0;
    for (const QString &number : kMembers) {
        const QString leg = state.value(number);
        HLMB_WidgetForSingleConfMember *tile = desk()->memberTile(number);
        if (!tile) {
            out << QStringLiteral("no tile of %1").arg(number);
            continue;
        }
        const int expected = leg == QLatin1String("Connect_ST") ? 5 : leg == QLatin1String("Alerting_ST") ? 6 : 0;
        ringing += expected == 6;
        connected += expected == 5;
        const int shown = tile->getCallState();
        const int acting = shown == 5 || shown == 6 || shown == 8 ? (shown == 5 ? 5 : 6) : 0;
        if (acting != expected)
            out << QStringLiteral("%1's tile is in state %2, the PBX's leg %3").arg(number).arg(shown).arg(leg.isEmpty() ? QStringLiteral("none") : leg);
        if (tile->isLive() != live)
            out << QStringLiteral("%1's tile is %2").arg(number, tile->isLive() ? "live" : "not live");
    }
    const QString shownRinging = child<QLabel>(panel(), "label_statRingingValue")->text();
    const QString shownConnected = child<QLabel>(panel(), "label_statConnectedValue")->text();
    if (shownRinging != QString::number(ringing) || shownConnected != QString::number(connected))
        out << QStringLiteral("the counters show %1 ringing and %2 connected, the PBX %3 and %4")
                   .arg(shownRinging, shownConnected)
                   .arg(ringing)
                   .arg(connected);
    return out.join(QStringLiteral("; "));
}

void TestAdHocLink::desktopFollowsThePbx_data()
{
    QTest::addColumn<QStringList>("steps");
    const auto row = [](const char *name, const QStringList &steps) { QTest::newRow(name) << steps; };
    row("drop after the answer, the PBX keeps it",
        {"call", "creates 1", "up", "ring 5551", "talk 5552", "drop", "leave 5551", "creates 1"});
    row("drop after the answer, a member leaves meanwhile",
        {"call", "creates 1", "up", "talk 5551", "talk 5552", "drop leaves 5551", "creates 1"});
    row("drop after the answer, the PBX ends it meanwhile",
        {"call", "creates 1", "paused", "up", "ring 5551", "talk 5552", "gone", "told lost", "shot lost", "call", "creates 2", "paused", "up", "talk 5551"});
    row("drop before the operator is up, the PBX ends it meanwhile",
        {"call", "creates 1", "ring 5551", "gone", "call", "creates 2", "paused", "up"});
    row("drop before the answer", {"ignore", "call", "creates 1", "drop", "take", "call", "creates 2", "up"});
    row("pressed twice", {"call 2", "creates 1", "up", "talk 5551"});
    row("pressed three times", {"call 3", "creates 1", "up"});
    row("pressed again while unanswered", {"ignore", "call", "call", "creates 1"});
    row("pressed three times while unanswered", {"ignore", "call 3", "call", "creates 1"});
    row("refused, pressed again", {"refuse", "call", "creates 1", "told refused", "shot refused", "take", "call 2", "creates 2", "up"});
    row("unanswered, pressed again",
        {"ignore", "call", "creates 1", "told unanswered", "take", "call", "creates 2", "up", "ring 5552"});
    row("drop while the operator's leg rings, the PBX keeps it", {"call", "creates 1", "ring 5552", "drop", "creates 1", "up"});
}

void TestAdHocLink::desktopFollowsThePbx()
{
    QFETCH(QStringList, steps);
    for (int i = 0; i < steps.size(); ++i) {
        const QString where = QStringLiteral("step %1 \"%2\"").arg(i + 1).arg(steps.at(i));
        QVERIFY2(step(steps.at(i)), qPrintable(where + QStringLiteral(": ") + m_why));
        // the PBX's events have arrived once the desktop agrees with it; the last look is the verdict
        // (a start goes there and back twice: the creation, then the operator called in)
        for (int trip = 0; trip < 2; ++trip)
            QVERIFY(peerRoundTrip(m_controller->link(), m_controller->reader(), m_peer, this));
        (void)QTest::qWaitFor([this] { return differs().isEmpty(); }, NtTry::limit(20000));
        QVERIFY(peerRoundTrip(m_controller->link(), m_controller->reader(), m_peer, this));
        QVERIFY(passPostedEvents());
        const QString shown = differs();
        QVERIFY2(shown.isEmpty(), qPrintable(where + QStringLiteral(": ") + shown));
    }
}

QTEST_MAIN(TestAdHocLink)
#include "tst_adhoclink.moc"
