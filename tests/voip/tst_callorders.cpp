// The softphone manager and its call window over orders of the PBX's call events and the
// answers to the user's requests that the other tests leave out: calls that end while a request
// about them is in flight, answers that come after the events they caused, calls that end in
// another order than they began, references used again. After every step one checker per rule
// looks at what the user sees.

#include "../database/testsupport.h"
#include "appglobals.h"
#include "bookgenerator.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "fakehiddevices.h"
#include "fakenetworkwatch.h"
#include "modalscript.h"
#include "pbxinfo.h"
#include "pbxreader.h"
#include "req_ans_manager.h"
#include "startup.h"
#include "timerpass.h"
#include "userinfo.h"

#include <QFrame>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

const QString Me = QStringLiteral("201");

struct Party
{
    QString number;
    QString name;
};

// the other party of each call reference
Party partyOf(const QString &cr)
{
    if (cr == QLatin1String("11"))
        return {QStringLiteral("203"), QStringLiteral("Cyril Lis")};
    if (cr == QLatin1String("12"))
        return {QStringLiteral("205"), QStringLiteral("Dana Wrona")};
    return {QStringLiteral("202"), QStringLiteral("Bert Kowal")};
}

const QStringList StateNames{"MakeCall", "NewCall", "NewCW", "Release", "Park", "Connect",
                             "Alerting", "Echo", "Proceeding", "Disconnect", "HoldOn"};

// One "Calls"/"Change_EV" document of the PBX: "<state> <cr>" of a call between the user and
// the party of that reference; the dialling states are the user's own call to the party.
QByteArray changeDocument(const QString &state, const QString &cr)
{
    static const QStringList dialling{"MakeCall", "Echo", "Proceeding", "Alerting"};
    const Party party = partyOf(cr);
    QString inner = QStringLiteral("<CR>%1</CR><CallsState>%2_ST</CallsState>").arg(cr, state);
    if (dialling.contains(state))
        inner += QStringLiteral("<Calling><Number>%1</Number></Calling>"
                                "<Called><Number>%2</Number><Comment>%3</Comment></Called>").arg(Me, party.number, party.name);
    else
        inner += QStringLiteral("<Calling><Number>%1</Number><Comment>%2</Comment></Calling>"
                                "<Called><Number>%3</Number></Called>").arg(party.number, party.name, Me);
    return QStringLiteral("<VEXIL><Calls><Change_EV>%1</Change_EV></Calls></VEXIL>").arg(inner).toUtf8();
}

} // namespace

class TestCallOrders : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<FakeHidDevices> m_hid;
    std::unique_ptr<FakeNetworkWatch> m_network;
    std::unique_ptr<ChatterlyVoIP> m_voip;
    QThread m_neverStarted;
    QMutex m_socketMutex;
    std::unique_ptr<REQ_ANS_Manager> m_manager;
    std::unique_ptr<PBXReader> m_reader;
    // the last state of each reference the PBX reported
    QHash<QString, QString> m_last;
    // the two calls of the transfer the user asked for
    QStringList m_transferred;
    // the calls shown when the user last pressed a button
    QStringList m_asked;

    ChatterlyVoIP &voip() { return *m_voip; }
    CallWidget *window() { return m_voip->callWidget(); }
    QPushButton *button(const char *name) { return window()->findChild<QPushButton *>(QLatin1String(name)); }
    QLabel *label(const char *name) { return window()->findChild<QLabel *>(QLatin1String(name)); }
    bool shown(QWidget *w) { return window()->isVisible() && w->isVisibleTo(window()); }

    void feed(const QString &state, const QString &cr)
    {
        m_reader->parseDataStream(changeDocument(state, cr));
        QCoreApplication::processEvents();
        m_last.insert(cr, state);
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
        QVERIFY(m_dir.isValid());
        StartUp::applyFont(*qApp);
        TestSupport::useFolders(m_dir);
        QStandardPaths::setTestModeEnabled(true);
        QSqlDatabase db;
        QVERIFY(BookGenerator::openGeneratedBook(db, Me, 3));
        db = QSqlDatabase();
    }

    void init()
    {
        UserInfo::setCatalogNumber(Me);
        UserInfo::setUserId(QStringLiteral("u201"));
        UserInfo::setPassword(QStringLiteral("secret"));
        UserInfo::setVoipAllowed(true);
        AppGlobals::setSoftphoneEnabled(true);
        AppGlobals::setCurrentCallId(QString());
        AppGlobals::setShowCallWidget(true);
        AppGlobals::setSipServer(QStringLiteral("127.0.0.1"));
        m_hid = std::make_unique<FakeHidDevices>();
        m_network = std::make_unique<FakeNetworkWatch>();
        m_voip = std::make_unique<ChatterlyVoIP>(nullptr, *m_hid, m_network.get());
        voip().setCallWidget(nullptr, nullptr);
        voip().resetOldConnection(Me);
        voip().connectionInfo_changeToLoggedIn();
        m_manager = std::make_unique<REQ_ANS_Manager>();
        m_reader = std::make_unique<PBXReader>();
        m_reader->setupThread(&m_neverStarted, m_manager.get(), &m_socketMutex);
        m_reader->initHandlers();
        connect(m_reader.get(), &PBXReader::callHasBeenReadFromHandler, &voip(), &ChatterlyVoIP::readCall);
        m_last.clear();
        m_transferred.clear();
        m_asked.clear();
        PBXInfo::setTransferEnabled(QByteArray(QTest::currentDataTag()).startsWith("transfer"));
    }

    void cleanup()
    {
        m_reader.reset();
        m_manager.reset();
        m_voip.reset();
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
        ModalScript boxes;
        QStringList report;
        connect(&voip(), &ChatterlyVoIP::endCall, this, [&](const QString &cr, const QString &cause) {
            if (!m_asked.contains(cr))
                report << QStringLiteral("ends call %1 (%2)").arg(cr, cause);
        });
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
                if (arg.toInt()) boxes.then(ModalScript::press(QMessageBox::Ok, &boxes));
                voip().onTransferCallConfirmed(arg.toInt());
            } else if (word == QLatin1String("wait")) {
                QVERIFY(passTimersOf(2000));
            } else if (word == QLatin1String("hold")) {
                if (arg.toInt()) boxes.then(ModalScript::press(QMessageBox::Ok, &boxes));
                voip().onHold_REQerror(arg.toInt());
            } else {
                feed(word, arg);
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
