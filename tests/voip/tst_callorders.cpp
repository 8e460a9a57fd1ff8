// The softphone manager and its call window over orders of the PBX's call events and the
// answers to the user's requests that the other tests leave out: calls that end while a request
// about them is in flight, answers that come after the events they caused, calls that end in
// another order than they began, references used again. The application controller runs logged
// in at the PBX test peer: the events and the answers come over the link as the PBX sends them,
// and the user's buttons send their requests to the peer. After every step one checker per rule
// looks at what the user sees.

#include "../common/linkroundtrip.h"
#include "../common/timerpass.h"
#include "../mainwindow/controllerfixture.h"
#include "callchanges.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "pbxinfo.h"
#include "pbxpeer.h"
#include "peerelement.h"
#include "peerlogin.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace CallChanges;

namespace {

const QStringList StateNames{"MakeCall", "NewCall", "NewCW", "Release", "Park", "Connect",
                             "Alerting", "Echo", "Proceeding", "Disconnect", "HoldOn"};

} // namespace

class TestCallOrders : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    // the last state of each reference the PBX reported
    QHash<QString, QString> m_last;
    // the two calls of the transfer the user asked for
    QStringList m_transferred;
    // the calls shown when the user last pressed a button
    QStringList m_asked;
    // the user's hold and transfer requests the peer has not answered yet
    struct Pending
    {
        QPointer<PbxPeerSession> session;
        QString cId;
    };
    QHash<QString, Pending> m_pending;
    // the CallEnd_REQ requests looked at so far
    int m_endsSeen = 0;

    ChatterlyVoIP &voip() { return *m_controller->softphone(); }
    CallWidget *window() { return voip().callWidget(); }
    QPushButton *button(const char *name) { return window()->findChild<QPushButton *>(QLatin1String(name)); }
    QLabel *label(const char *name) { return window()->findChild<QLabel *>(QLatin1String(name)); }
    bool shown(QWidget *w) { return window()->isVisible() && w->isVisibleTo(window()); }

    void feed(const QString &state, const QString &cr)
    {
        m_peer.sendDocument(Calls, changeEvent(state, cr));
        m_last.insert(cr, state);
    }

    // the PBX answers the user's oldest unanswered request of that kind, with an error or not
    bool answer(const QString &request, bool error)
    {
        const Pending pending = m_pending.take(request);
        if (!pending.session)
            return false;
        m_peer.sendAnswer(pending.session, Calls, pending.cId, error ? QStringLiteral("NoResources") : QString());
        return true;
    }

    // the request reached the peer, and what the peer sent since reached the window
    bool roundTrip()
    {
        return peerRoundTrip(m_controller->link(), m_controller->reader(), m_peer, this, TiedProcess::kEventLimitMs);
    }

    bool live(const QString &cr) const { return m_last.contains(cr) && m_last.value(cr) != QLatin1String("Release"); }

    QStringList violations()
    {
        QStringList found;
        const QString current = voip().currentCallReference();
        const QString held = voip().heldCallReference();
        const QString parked = voip().parkedCallReference();
        // 1. a followed call is live, and followed once
        for (const QString &cr : {current, held, parked})
            if (!cr.isEmpty() && !live(cr))
                found << QStringLiteral("follows the ended call %1").arg(cr);
        if ((!current.isEmpty() && (current == held || current == parked)) || (!held.isEmpty() && held == parked))
            found << QStringLiteral("one call in two places");
        // 2. what the window shows: the current pane the current call, the held pane the held one
        const bool anyCall = !current.isEmpty() || !held.isEmpty() || !parked.isEmpty();
        // the outcome of a transfer stands for the transfer's two calls until the window closes
        if (window()->isTransferred()) {
            for (const QString &cr : {current, held})
                if (!cr.isEmpty() && !m_transferred.contains(cr))
                    found << QStringLiteral("the transfer's outcome stands over call %1").arg(cr);
            return found;
        }
        // the user ended the call: the window closes
        if (voip().isCloseTimerActive())
            return found;
        if (!anyCall && window()->isVisible() && !voip().isCloseTimerActive())
            found << QStringLiteral("window shown without a call");
        const QString shownNumber = window()->getCalledNumber();
        if (window()->isVisible() && !current.isEmpty() && shownNumber != partyOf(current).number)
            found << QStringLiteral("current pane shows \"%1\" for call %2").arg(shownNumber, current);
        if (window()->isVisible())
            for (auto it = m_last.cbegin(); it != m_last.cend(); ++it)
                if (it.value() == QLatin1String("Release") && current.isEmpty() && !shownNumber.isEmpty()
                    && shownNumber == partyOf(it.key()).number)
                    found << QStringLiteral("current pane shows the ended call %1").arg(it.key());
        auto *heldPane = window()->findChild<QFrame *>(QStringLiteral("frame_holded"));
        const QString heldOrParked = !held.isEmpty() ? held : parked;
        const bool heldEnding = m_last.value(heldOrParked) == QLatin1String("Disconnect");
        if (shown(heldPane) != !heldOrParked.isEmpty() && !heldEnding)
            found << QStringLiteral("held pane %1 with held \"%2\"").arg(shown(heldPane) ? "shown" : "hidden", heldOrParked);
        if (shown(heldPane) && !heldOrParked.isEmpty()
            && label("label_CalledNumber_holded")->text() != partyOf(heldOrParked).number)
            found << QStringLiteral("held pane shows \"%1\" for call %2").arg(label("label_CalledNumber_holded")->text(), heldOrParked);
        // 3. the buttons of the current call's state
        if (window()->isVisible() && !current.isEmpty()) {
            const QString state = m_last.value(current);
            const bool answer = state == QLatin1String("NewCall");
            if (button("pushButton_call")->isEnabled() != (answer || state == QLatin1String("Echo")))
                found << QStringLiteral("call button %1 in %2").arg(button("pushButton_call")->isEnabled() ? "enabled" : "disabled", state);
            if (answer && button("pushButton_call")->text() != QLatin1String("Answer"))
                found << QStringLiteral("call button says \"%1\" while ringing").arg(button("pushButton_call")->text());
            if (!button("pushButton_hangUp")->isEnabled() && state != QLatin1String("HoldOn"))
                found << QStringLiteral("hang-up disabled in %1").arg(state);
            if (label("label_currentState")->text().isEmpty())
                found << QStringLiteral("no caption in %1").arg(state);
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        m_boxes = std::make_unique<BoxCloser>();
        QString why;
        QVERIFY2(startAtThePeer(m_dir, m_peer, m_controller, &why), qPrintable(why));
        AppGlobals::setShowCallWidget(true);
        // the hold and the transfer wait for the row's word; the end of a call is only noted
        for (const QString &request : {QStringLiteral("Hold_REQ"), QStringLiteral("Transfer_REQ")})
            m_peer.setHandler(Calls, request, [this, request](PbxPeerSession *session, const PeerElement &r) {
                m_pending.insert(request, Pending{session, r.value(QStringLiteral("CId"))});
            });
        m_peer.setHandler(Calls, QStringLiteral("CallEnd_REQ"), [](PbxPeerSession *, const PeerElement &) {});
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    void init()
    {
        m_last.clear();
        m_transferred.clear();
        m_asked.clear();
        m_pending.clear();
        m_endsSeen = m_peer.received(Calls, QStringLiteral("CallEnd_REQ")).size();
        // the "-transfer" option: the window's Transfer holds a call and Transfer callers joins
        // two (without it Transfer redirects, and no hold is asked for)
        const QByteArray tag(QTest::currentDataTag());
        PBXInfo::setTransferEnabled(tag.startsWith("transfer") || tag.startsWith("hold"));
    }

    void cleanup()
    {
        // the PBX releases what is left; the window closes
        for (auto it = m_last.cbegin(); it != m_last.cend(); ++it)
            if (it.value() != QLatin1String("Release"))
                m_peer.sendDocument(Calls, changeEvent(QStringLiteral("Release"), it.key()));
        QTRY_VERIFY_WITH_TIMEOUT(!window()->isVisible() && voip().currentCallReference().isEmpty()
                                     && voip().heldCallReference().isEmpty() && voip().parkedCallReference().isEmpty(),
                                 TiedProcess::kEventLimitMs);
    }

    void orders_data()
    {
        QTest::addColumn<QStringList>("steps");
        const QStringList consult{"NewCall 10", "Connect 10", "HoldOn 10", "MakeCall 11", "Alerting 11", "Connect 11"};
        QTest::newRow("consult, consulted ends first") << consult + QStringList{"Disconnect 11", "Release 11", "Connect 10", "Release 10"};
        QTest::newRow("consult, consulted released without disconnect") << consult + QStringList{"Release 11", "Release 10"};
        QTest::newRow("consult, held ends first") << consult + QStringList{"Disconnect 10", "Release 10", "Release 11"};
        QTest::newRow("transfer ok, answer first") << consult + QStringList{"click Transfer callers", "transfer 0", "Release 11", "Release 10", "NewCall 12", "Connect 12"};
        QTest::newRow("transfer ok, answer between") << consult + QStringList{"click Transfer callers", "Release 11", "transfer 0", "Release 10", "NewCall 12", "Connect 12"};
        QTest::newRow("transfer ok, answer last") << consult + QStringList{"click Transfer callers", "Release 11", "Release 10", "transfer 0", "NewCall 12", "Connect 12", "Release 12"};
        QTest::newRow("transfer ok, answer last, handset raised") << consult + QStringList{"click Transfer callers", "Release 11", "Release 10", "transfer 0", "MakeCall 12", "wait", "Echo 12", "Alerting 12"};
        QTest::newRow("transfer ok, handset raised") << consult + QStringList{"click Transfer callers", "transfer 0", "Release 11", "Release 10", "MakeCall 12", "wait", "Echo 12", "Alerting 12"};
        QTest::newRow("hold, far end hangs up in flight") << QStringList{"NewCall 10", "Connect 10", "click Transfer", "Disconnect 10", "Release 10", "hold 1", "NewCall 11", "Connect 11"};
        QTest::newRow("hold refused, call goes on") << QStringList{"NewCall 10", "Connect 10", "click Transfer", "hold 1", "NewCall 11", "Connect 10"};
        QTest::newRow("three calls, the middle one ends first") << QStringList{"NewCall 10", "Connect 10", "HoldOn 10", "MakeCall 11", "Connect 11", "NewCall 12", "Release 11", "NewCall 12", "Connect 12"};
        QTest::newRow("reused reference") << QStringList{"NewCall 10", "Connect 10", "Release 10", "NewCall 10", "Connect 10", "HoldOn 10", "Release 10", "MakeCall 10", "Connect 10"};
        QTest::newRow("user ends, late connect") << QStringList{"NewCall 10", "click Reject", "Connect 10", "Release 10"};
        QTest::newRow("held released before consult connects") << QStringList{"NewCall 10", "Connect 10", "HoldOn 10", "MakeCall 11", "Alerting 11", "Release 10", "Connect 11", "Release 11"};
        QTest::newRow("retrieve, then held released") << consult + QStringList{"click Return to holded", "Release 10", "Release 11"};
    }
    void orders()
    {
        QFETCH(QStringList, steps);
        QStringList report;
        for (const QString &step : steps) {
            const QString word = step.section(QLatin1Char(' '), 0, 0);
            const QString arg = step.section(QLatin1Char(' '), 1);
            if (word == QLatin1String("click")) {
                QPushButton *b = nullptr;
                for (QPushButton *c : window()->findChildren<QPushButton *>())
                    if (c->text() == arg && c->isVisibleTo(window()) && c->isEnabled())
                        b = c;
                if (!b) { report << step + QStringLiteral(": no button"); continue; }
                m_asked = QStringList{voip().currentCallReference(), voip().heldCallReference()};
                if (arg == QLatin1String("Transfer callers"))
                    m_transferred = m_asked;
                QTest::mouseClick(b, Qt::LeftButton);
            } else if (word == QLatin1String("transfer")) {
                if (!answer(QStringLiteral("Transfer_REQ"), arg.toInt()))
                    report << step + QStringLiteral(": no transfer asked for");
            } else if (word == QLatin1String("wait")) {
                QVERIFY(passTimersOf(2000));
            } else if (word == QLatin1String("hold")) {
                if (!answer(QStringLiteral("Hold_REQ"), arg.toInt()))
                    report << step + QStringLiteral(": no hold asked for");
            } else {
                feed(word, arg);
            }
            QVERIFY(roundTrip());
            // an error's box was closed, and what closing it let run has run
            QVERIFY(passPostedEvents());
            const QList<PeerElement> ends = m_peer.received(Calls, QStringLiteral("CallEnd_REQ"));
            for (; m_endsSeen < ends.size(); ++m_endsSeen) {
                const QString cr = ends.at(m_endsSeen).value(QStringLiteral("CR"));
                if (!m_asked.contains(cr))
                    report << QStringLiteral("ends call %1 (%2)").arg(cr, ends.at(m_endsSeen).value(QStringLiteral("RelCause")));
            }
            const QStringList v = violations();
            if (!v.isEmpty())
                report << step + QStringLiteral(": ") + v.join(QLatin1String("; "));
        }
        QVERIFY2(report.isEmpty(), qPrintable(QLatin1Char('\n') + report.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestCallOrders)
#include "tst_callorders.moc"
