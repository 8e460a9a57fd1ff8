// The request slots of the link for calls, presence, services, the call centre and door
// phones: which documents each one sends, in which order, and under which kind its request id
// is tracked. The documents leave through the link's socket writer, which logs each of them.

#include "offlinelink.h"
#include "pbxinfo.h"
#include "requestshape.h"
#include "userinfo.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>

using Action = std::function<void(PBXConnect &)>;
// Lets the data table hold an Action, which addColumn and QFETCH look up by its meta-type. Without
// the declaration neither would compile.
Q_DECLARE_METATYPE(Action)

namespace {

// "Module/Request: children" of one logged document, its id left out; "log: text" for the rest
QString summary(const QString &document)
{
    // The link's log lines are collected in the same list as the documents. Only documents begin
    // with an XML declaration, so that is enough to tell them apart.
    if (!document.startsWith(QLatin1String("<?xml")))
        return QStringLiteral("log: ") + document;
    QXmlStreamReader xml(document);
    // The first step enters the root element and the second its first child, which is the module,
    // such as Status or Calls.
    xml.readNextStartElement();
    xml.readNextStartElement();
    const QString module = xml.name().toString();
    QString request = requestshape::of(document, module);
    // Takes the space after the id with it: "Update_REQ: CId=1 AppState=BUSY" becomes "Update_REQ:
    // AppState=BUSY". The ids are checked in tests of their own.
    static const QRegularExpression cId(QStringLiteral("CId=\\d+ ?"));
    request.remove(cId);
    // a time the link wrote itself is the current time
    static const QRegularExpression time(QStringLiteral("AppInfoTime=(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)"));
    const QRegularExpressionMatch m = time.match(request);
    // Only a time less than a minute from now, on either side, is replaced. A time the caller
    // passed in, like the fixed one in the preferences row, stays readable and is compared
    // literally.
    if (m.hasMatch()
        && qAbs(QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                    .secsTo(QDateTime::currentDateTime())) < 60)
        request.replace(m.capturedStart(1), m.capturedLength(1), QStringLiteral("now"));
    // When the id was the only child, a space is left after the colon; trimming it gives
    // "Update_REQ:", as the expected lines have it.
    return module + QLatin1Char('/') + request.trimmed();
}

// ids of the documents in the order they were sent
QList<int> ids(const QStringList &documents)
{
    // Entries without a CId, such as log lines, are skipped, so the result can be shorter than the
    // input and its positions need not match.
    QList<int> out;
    static const QRegularExpression cId(QStringLiteral("<CId>(\\d+)</CId>"));
    for (const QString &d : documents) {
        const QRegularExpressionMatch m = cId.match(d);
        if (m.hasMatch())
            out << m.captured(1).toInt();
    }
    return out;
}

// Turns all that was sent into lines that a row can list, documents and log texts alike. Making
// the report answers the requests, so their ids are no longer pending afterwards.
struct Link : OfflineLink
{
    // what went out, each line with the kind its id is tracked under
    QStringList report()
    {
        QStringList lines;
        QString kind;
        // The connection is kept so that it can be cut before returning. The lambda refers to the
        // local `kind`, and report() may be called again on the same link.
        const auto connection = QObject::connect(&manager, &REQ_ANS_Manager::REQ_ANS_Received,
                                                 [&kind](QString name, int, int) { kind = name; });
        for (const QString &document : sent) {
            // Cleared for every entry, otherwise a log line would be shown with the kind of the
            // document before it.
            kind.clear();
            const QList<int> id = ids({document});
            // Answering the id makes the manager emit its kind, which the lambda stores before the
            // call returns.
            if (!id.isEmpty())
                manager.setREQ_ANS_received(id.first(), 0);
            // With no kind reported the line has no prefix, which is how the log lines appear in
            // the expected lists.
            lines << (kind.isEmpty() ? QString() : kind + QLatin1Char(' ')) + summary(document);
        }
        QObject::disconnect(connection);
        return lines;
    }
};

} // namespace

// Most cases are rows of requests(), which compares whole reports. The separate tests cover what a
// report hides or cannot show: the ids, the remembered state and the moment a signal is emitted.
class tst_LinkRequests : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each row as well, so every row starts from the same code page and terminal type.
    void init()
    {
        PBXInfo::setCodePage(QStringLiteral("IBM852"));
        UserInfo::setTerminalType(QString());
    }
    void requests_data();
    void requests();
    void everyRequestHasItsOwnId();
    void appStateMenuAlsoSwitchesMessages_data();
    void appStateMenuAlsoSwitchesMessages();
    void cameraForACallIsAnnouncedBeforeItLeaves();
};

void tst_LinkRequests::requests_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("expected");
    // Taking the arguments as Action and QStringList lets the rows pass a bare lambda and a braced
    // list, which the stream operator would not accept directly.
    const auto row = [](const char *name, Action a, const QStringList &expected) {
        QTest::newRow(name) << a << expected;
    };

    // presence
    row("status refresh after the phone book", [](PBXConnect &l) { l.getStatusUpdates(); },
        {"DEFAULT Status/Update_REQ: State=FREE DndStat=OFF AppState=AVAILABLE", "log: sent request getStatusUpdates"});
    // Id is the last element here and holds the 55 passed in, not the user's own id.
    row("status from the preferences",
        [](PBXConnect &l) { l.sendUpdate_REQ("BUSY", "ON", "BRB", "i", "2026-01-01 10:00:00", "2", "55"); },
        {"DEFAULT Status/Update_REQ: State=BUSY DndStat=ON AppState=BRB AppInfo=i AppInfoTime=2026-01-01 10:00:00 "
         "CustomState=2 Id=55"});
    row("info text, always with the current time", [](PBXConnect &l) { l.sendUpdate_REQ_onlyAppInfo("out"); },
        {"DEFAULT Status/Update_REQ: AppInfo=out AppInfoTime=now"});
    // The first call makes AVAILABLE the current state. Going to BRB does not overwrite it, so
    // coming back has a state to return to.
    row("be right back only from available",
        [](PBXConnect &l) {
            l.getStatusUpdates();
            l.sendUpdate_REQ_BRBState(true);
            l.sendUpdate_REQ_BRBState(false);
        },
        {"DEFAULT Status/Update_REQ: State=FREE DndStat=OFF AppState=AVAILABLE", "log: sent request getStatusUpdates",
         "DEFAULT Status/Update_REQ: AppState=BRB", "DEFAULT Status/Update_REQ: AppState=AVAILABLE"});
    // While the state is BUSY, both calls are expected to send nothing that says BRB. Just two
    // documents are expected from the three calls, the second one repeating BUSY.
    row("never be right back over busy",
        [](PBXConnect &l) {
            l.sendUpdate_REQ(QString(), QString(), "BUSY", QString(), QString(), QString(), QString());
            l.sendUpdate_REQ_BRBState(true);
            l.sendUpdate_REQ_BRBState(false);
        },
        {"DEFAULT Status/Update_REQ: AppState=BUSY", "DEFAULT Status/Update_REQ: AppState=BUSY"});
    // No state has been sent on this link yet, so there is none to restore and AppState is left
    // out.
    row("back before any state: the id alone", [](PBXConnect &l) { l.sendUpdate_REQ_BRBState(false); },
        {"DEFAULT Status/Update_REQ:"});
    row("camera", [](PBXConnect &l) { l.requestLinkForVideoStream("205"); }, {"DEFAULT Status/Camera_REQ: Id=205"});

    // calls
    row("dial", [](PBXConnect &l) {
            l.callNumberInternal("12");
            l.callNumberNational("0 12");
            l.callNumberInternational("+48 12");
        },
        {"DEFAULT Calls/Dial_REQ: Number=12", "DEFAULT Calls/Dial_REQ: Number=0 12 NrType=National",
         "DEFAULT Calls/Dial_REQ: Number=+48 12 NrType=International"});
    row("end", [](PBXConnect &l) { l.endCallWithCR("9", "reject_call"); },
        {"DEFAULT Calls/CallEnd_REQ: CR=9 RelCause=reject_call"});
    // Hold and transfer are tracked under their own request names instead of DEFAULT. In the
    // transfer, the second argument is the held call, nested as Holded{CR=7}.
    row("hold and transfer are typed", [](PBXConnect &l) {
            l.holdCallWithCR("9");
            l.transferCall("9", "7");
        },
        {"Hold_REQ Calls/Hold_REQ: CR=9", "Transfer_REQ Calls/Transfer_REQ: CR=9 Holded{CR=7}"});
    row("retrieve", [](PBXConnect &l) {
            l.retrieveCallWithCR("9", false);
            l.retrieveCallWithCR("9", true);
        },
        {"DEFAULT Calls/Retrieve_REQ: CR=9", "DEFAULT Calls/Retrieve_REQ: CR=9 JoinCall JoinSound"});
    row("redirect and park", [](PBXConnect &l) {
            l.redirectCallWithCR("9", "300");
            l.parkCallIntoWithCR("9", "801");
            l.parkCallWithCR("9");
        },
        {"DEFAULT Calls/Redirect_REQ: CR=9 Number=300", "DEFAULT Calls/ParkInto_REQ: CR=9 Parking=801",
         "DEFAULT Calls/Park_REQ: CR=9"});
    row("digits, call list, join", [](PBXConnect &l) {
            l.sendDigitWithCR("5", "9");
            l.onGetCallsListOfNumber("210");
            l.onJoin3PY("9", "Ann");
        },
        {"DEFAULT Calls/SendDigit_REQ: CR=9 Digits=5", "DEFAULT Calls/CallList_REQ: Number=210",
         "DEFAULT Calls/Join_REQ: CR=9 Comment=Ann JoinSound"});
    // Two calls but one expected line: the second text would not make a valid element name, and
    // nothing is sent for it.
    row("facility, and none for what is no command", [](PBXConnect &l) {
            l.onSendFacility3PY("9", "DiscNonTarget");
            l.onSendFacility3PY("9", "x/><y");
        },
        {"DEFAULT Calls/Facility_REQ: CR=9 Join{DiscNonTarget}"});

    // services
    row("dnd and account", [](PBXConnect &l) {
            l.onSendDndSettings(1);
            l.onSendAccState("Off", QString(), QString());
        },
        {"Set_REQ Service/Set_REQ: Dnd{OnOff=On}", "Set_REQ Service/Set_REQ: Acc{OnOff=Off Number Pass}"});
    // The first VUQ call puts three forwardings into one request, its arguments running in pairs
    // of switch and number with the ring time last. The three calls after it send one forwarding
    // each. Switches are written as On and Off, so 0 still gives an element.
    row("forwarding", [](PBXConnect &l) {
            l.onSendFwdSettingsToJOQ(1, "NoReply", "All", "300", 3);
            l.onSendFwdSettingsToVUQ(1, "1", 0, "2", 1, "3", 20);
            l.onSendFwdSettingsToVUQ_allOnly(0, "1");
            l.onSendFwdSettingsToVUQ_busyOnly(1, "2");
            l.onSendFwdSettingsToVUQ_noAnswerOnly(1, "3", 25);
        },
        {"Set_REQ Service/Set_REQ: Fwd{OnOff=On FwdStatus=NoReply FwdType=All RingCount=3 Number=300}",
         "Set_REQ Service/Set_REQ: FwdAll{OnOff=On Number=1} FwdOnBusy{OnOff=Off Number=2} "
         "FwdNoAnswer{OnOff=On Number=3 RingTime=20}",
         "Set_REQ Service/Set_REQ: FwdAll{OnOff=Off Number=1}", "Set_REQ Service/Set_REQ: FwdOnBusy{OnOff=On Number=2}",
         "Set_REQ Service/Set_REQ: FwdNoAnswer{OnOff=On Number=3 RingTime=25}"});

    // door phones
    row("door and speaker", [](PBXConnect &l) {
            l.sendDoorDefaultActionREQ(QString());
            l.turnSpeakerOn();
            l.turnSpeakerOff();
        },
        {"DEFAULT Term/Door_REQ: DoorId", "DEFAULT Term/Speaker_REQ: OnOff=On", "DEFAULT Term/Speaker_REQ: OnOff=Off"});

    // call centre
    row("agent start: queues, then pause codes", [](PBXConnect &l) {
            l.getCcList();
            l.getPauseList();
        },
        {"GetQueues_REQ_error QCC/GetQueues_REQ:", "DEFAULT QCC/GetPauseCodes_REQ:"});
    row("registration: agent, then queue", [](PBXConnect &l) { l.registerToQccStream(); },
        {"DEFAULT QCC/RegisterAgent_REQ:", "DEFAULT QCC/RegisterQueue_REQ:"});
    row("console queue calls", [](PBXConnect &l) {
            l.registerQueueCalls();
            l.callMeImmediately("77", "500", 12);
        },
        {"DEFAULT QCC/RegisterQueueCalls_REQ:", "DEFAULT QCC/CallAgent_REQ: Id=77 Queue=500 CW_Id=12"});
    // Empty arguments leave out their elements, Queue in the first call and Code in the second.
    // Code is written ahead of Queue although it is passed after it.
    row("agent state and pause", [](PBXConnect &l) {
            l.onChangeAgentStateInCcQueue("Login", QString());
            l.onChangeAgentPauseInCcQueue("On", "500", QString());
            l.onChangeAgentPauseInCcQueue("On", "500", "7");
        },
        {"AgentLog_REQ QCC/AgentLog_REQ: State=Login", "AgentPause_REQ QCC/AgentPause_REQ: OnOff=On Queue=500",
         "AgentPause_REQ QCC/AgentPause_REQ: OnOff=On Code=7 Queue=500"});
    row("calls to call back", [](PBXConnect &l) {
            l.onGetCallsToCallBack("500", 0, false);
            l.onSetCallAsCallBack("0601");
        },
        {"DEFAULT QCC/GetCallsToCallBack_REQ: Queue=500 OrderBy=Asc", "DEFAULT QCC/SetCallAsCallBack_REQ: Number=0601"});
}

void tst_LinkRequests::requests()
{
    QFETCH(Action, action);
    QFETCH(QStringList, expected);
    Link l;
    action(l.link);
    // This has to come before the check of pendingCount(), because report() is what answers the
    // ids. An id that was taken without sending a document would still be pending then.
    QCOMPARE(l.report(), expected);
    // every id was taken from the tracker and answered above
    QCOMPARE(l.manager.pendingCount(), 0);
}

void tst_LinkRequests::everyRequestHasItsOwnId()
{
    Link l;
    l.link.registerToQccStream();
    const QList<int> sent = ids(l.sent);
    // The reports leave the ids out, so two requests sharing one id would go unnoticed there. The
    // extra parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(sent, (QList<int>{1, 2}));
}

// The user's state menu: the fifth entry also stops messages; any other entry takes them.
void tst_LinkRequests::appStateMenuAlsoSwitchesMessages_data()
{
    // `index` is the position in the menu, counted from 0. Entries 3 and 4 give the same state and
    // differ only in the message request; 7 lies outside and is expected to act like the first
    // entry.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("smsRequest");
    QTest::newRow("available") << 0 << "AVAILABLE" << "SMS/Register_REQ";
    QTest::newRow("busy") << 1 << "BUSY" << "SMS/Register_REQ";
    QTest::newRow("be right back") << 2 << "BRB" << "SMS/Register_REQ";
    QTest::newRow("unavailable") << 3 << "UNAVAILABLE" << "SMS/Register_REQ";
    QTest::newRow("unavailable, no messages") << 4 << "UNAVAILABLE" << "SMS/Unregister_REQ";
    QTest::newRow("out of the menu") << 7 << "AVAILABLE" << "SMS/Register_REQ";
}

void tst_LinkRequests::appStateMenuAlsoSwitchesMessages()
{
    QFETCH(int, index);
    QFETCH(QString, state);
    QFETCH(QString, smsRequest);
    Link l;
    l.link.sendUpdate_REQ_onlyAppState(index);
    QStringList report = l.report();
    const QString update = QStringLiteral("DEFAULT Status/Update_REQ: AppState=%1").arg(state);
    QCOMPARE(report.last(), update);
    // the message module's request goes first
    QCOMPARE(report.size(), 2);
    // Looks only for the module and request name, so the kind in front of it and any elements
    // after it are not fixed here.
    QVERIFY2(report.first().contains(smsRequest), qPrintable(report.first()));
    // the state sticks: leaving be-right-back restores it
    l.sent.clear();
    // The list was emptied first, so the report holds this one request. For the BRB entry the
    // expected state is BRB again, since a state chosen in the menu is itself the one remembered.
    l.link.sendUpdate_REQ_BRBState(false);
    QCOMPARE(l.report(), QStringList{update});
}

void tst_LinkRequests::cameraForACallIsAnnouncedBeforeItLeaves()
{
    Link l;
    QStringList order;
    // Notes how many documents had left when the signal came. That count is the only evidence of
    // the order, since afterwards both have happened.
    QObject::connect(&l.link, &PBXConnect::cameraRequestForCallSent, [&](uint cId, QString extNo) {
        order << QStringLiteral("announced %1 %2 after %3 documents").arg(cId).arg(extNo).arg(l.sent.size());
    });
    l.link.requestLinkForVideoStreamToCalls(QStringLiteral("210"));
    // The 1 is the id the request is about to use, so a listener knows it before any answer can
    // arrive.
    QCOMPARE(order, QStringList{"announced 1 210 after 0 documents"});
    QCOMPARE(l.report(), QStringList{"DEFAULT Status/Camera_REQ: Id=210"});
}

// No GUI application is needed, only the core one this macro creates.
QTEST_GUILESS_MAIN(tst_LinkRequests)
#include "tst_linkrequests.moc"
