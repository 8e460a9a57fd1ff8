// The PBX's answer to the user's transfer in the running program: the application controller
// logged in at the PBX test peer, which releases the transfer's two calls before or after it
// answers. Whichever comes first, the next call shows in the call window as any call does, and
// the transfer's own hang-up never ends it.

#include "../common/timerpass.h"
#include "../mainwindow/controllerfixture.h"
#include "callchanges.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "pbxinfo.h"
#include "pbxpeer.h"
#include "peerelement.h"
#include "peerlogin.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CallChanges;

namespace {

// "<state> <cr>": the call of that reference in that state
QString changeEvent(const QString &step)
{
    return CallChanges::changeEvent(step.section(QLatin1Char(' '), 0, 0), step.section(QLatin1Char(' '), 1, 1));
}

} // namespace

class TestTransferAnswer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;

    ChatterlyVoIP *voip() const { return m_controller->softphone(); }
    CallWidget *window() const { return voip()->callWidget(); }
    QString caption() const { return window()->findChild<QLabel *>(QStringLiteral("label_currentState"))->text(); }
    QPushButton *button(const char *name) const { return window()->findChild<QPushButton *>(QLatin1String(name)); }

    void send(const QStringList &steps)
    {
        for (const QString &step : steps)
            m_peer.sendDocument(QStringLiteral("Calls"), changeEvent(step));
    }

private slots:
    void initTestCase()
    {
        m_boxes = std::make_unique<BoxCloser>();
        QString why;
        QVERIFY2(startAtThePeer(m_dir, m_peer, m_controller, &why), qPrintable(why));
        // the "-transfer" option: the window offers "Transfer callers" beside a held call
        PBXInfo::setTransferEnabled(true);
        AppGlobals::setShowCallWidget(true);
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // The PBX answers the transfer before or after it releases the two calls; then a call
    // rings, or the user raises the handset and dials, within the 2 s after the press.
    void nextCallAfterTheAnswer_data()
    {
        QTest::addColumn<bool>("answerFirst");
        QTest::addColumn<bool>("rings");
        QTest::newRow("answer, releases, a call rings") << true << true;
        QTest::newRow("releases, answer, a call rings") << false << true;
        QTest::newRow("answer, releases, the user dials") << true << false;
        QTest::newRow("releases, answer, the user dials") << false << false;
    }
    void nextCallAfterTheAnswer()
    {
        QFETCH(bool, answerFirst);
        QFETCH(bool, rings);
        QSignalSpy answered(m_controller.get(), &Nimbletalker::transferCallConfirmed);
        m_peer.setHandler(QStringLiteral("Calls"), QStringLiteral("Transfer_REQ"),
                          [this, answerFirst](PbxPeerSession *session, const PeerElement &request) {
            if (answerFirst)
                m_peer.sendAnswer(session, QStringLiteral("Calls"), request.value(QStringLiteral("CId")));
            send({"Release 11", "Release 10"});
            if (!answerFirst)
                m_peer.sendAnswer(session, QStringLiteral("Calls"), request.value(QStringLiteral("CId")));
        });
        const auto handler = qScopeGuard([this] { m_peer.removeHandler(QStringLiteral("Calls"), QStringLiteral("Transfer_REQ")); });

        // Bert Kowal held, Cyril Lis called and connected: the window offers the transfer
        send({"NewCall 10", "Connect 10", "HoldOn 10", "MakeCall 11", "Alerting 11", "Connect 11"});
        QPushButton *transfer = button("pushButton_transferMiddle");
        QTRY_VERIFY_WITH_TIMEOUT(window()->isVisible() && transfer->isVisible() && window()->getCalledNumber() == "203",
                                 TiedProcess::kEventLimitMs);
        QSignalSpy ends(voip(), &ChatterlyVoIP::endCall);
        QTest::mouseClick(transfer, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!answered.isEmpty(), TiedProcess::kEventLimitMs);
        QCOMPARE(answered.first().first().toInt(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!window()->isVisible(), TiedProcess::kEventLimitMs);
        QVERIFY(voip()->currentCallReference().isEmpty() && voip()->heldCallReference().isEmpty());

        if (rings) {
            send({"NewCall 12"});
            QTRY_VERIFY_WITH_TIMEOUT(window()->isVisible() && window()->getCalledNumber() == "205", TiedProcess::kEventLimitMs);
            QCOMPARE(caption(), QStringLiteral("Calling:"));
            QCOMPARE(window()->getCalledComment(), QStringLiteral("Dana Wrona"));
            QCOMPARE(button("pushButton_call")->text(), QStringLiteral("Answer"));
            QVERIFY(button("pushButton_call")->isEnabled());
            send({"Connect 12"});
            QTRY_COMPARE_WITH_TIMEOUT(caption(), QStringLiteral("Conversation with:"), TiedProcess::kEventLimitMs);
            QVERIFY(!button("pushButton_call")->isEnabled());
            QVERIFY(button("pushButton_hangUp")->isEnabled());
            QVERIFY(button("pushButton_dialPadEnable")->isEnabled());
        } else {
            send({"MakeCall 12"});
            QTRY_VERIFY_WITH_TIMEOUT(window()->isVisible() && voip()->currentCallReference() == "12", TiedProcess::kEventLimitMs);
            QCOMPARE(caption(), QStringLiteral("Handset raised"));
            // the transfer's hang-up was due 2 s after the press
            QVERIFY(passTimersOf(2000));
            send({"Alerting 12"});
            QTRY_COMPARE_WITH_TIMEOUT(caption(), QStringLiteral("Calling to:"), TiedProcess::kEventLimitMs);
            QCOMPARE(window()->getCalledNumber(), QStringLiteral("205"));
        }
        QCOMPARE(ends.count(), 0);
        send({"Release 12"});
        QTRY_VERIFY_WITH_TIMEOUT(!window()->isVisible() && voip()->currentCallReference().isEmpty(), TiedProcess::kEventLimitMs);
    }
};

QTEST_MAIN(TestTransferAnswer)
#include "tst_transferanswer.moc"
