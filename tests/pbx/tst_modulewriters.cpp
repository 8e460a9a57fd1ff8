/*
 * Checks, byte for byte, the XML request documents that the tag writers produce. The data
 * functions call the writers while they add rows, so each row already holds a finished document
 * next to the one expected, and the test slots merely compare the two. Expected documents are
 * built from the inside out: text() makes a leaf, request() wraps leaves and the id, doc() adds
 * the header and the module element. Code page and terminal type are process-wide settings read
 * during writing, so they have to be set in the data function ahead of the rows that depend on
 * them.
 */
#include "callstagwriter.h"
#include "pbxinfo.h"
#include "qcctagwriter.h"
#include "servicetagwriter.h"
#include "statustagwriter.h"
#include "termtagwriter.h"
#include "userinfo.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

namespace {

// The whole document of one request: `lines` are the request element and its children,
// indented relative to the request element.
QByteArray doc(const char *module, const QStringList &lines)
{
    // The header names IBM852, yet the text is appended as UTF-8. The two give the same bytes
    // because the expected texts here are plain ASCII; a row with an accented letter would need
    // its expected bytes encoded in IBM852.
    QByteArray out = "<?xml version=\"1.0\" encoding=\"IBM852\"?>\n<VEXIL>\n    <" + QByteArray(module) + ">\n";
    // Eight spaces put the request element at the third level. Deeper levels come from the spaces
    // a line already carries: a child from request() has four of its own, so it ends up at twelve.
    for (const QString &line : lines)
        out += "        " + line.toUtf8() + "\n";
    return out + "    </" + QByteArray(module) + ">\n</VEXIL>\n";
}

// request element with "CId" and the given children, each one line deeper
QStringList request(const QString &name, uint cId, const QStringList &children = QStringList())
{
    // CId is placed first, so a request that carries its id elsewhere can't be built with this
    // helper; the speaker rows write their lines out for that reason. A nested element is passed
    // as flat lines, its inner ones already indented by four spaces.
    QStringList lines{QStringLiteral("<%1>").arg(name), QStringLiteral("    <CId>%1</CId>").arg(cId)};
    for (const QString &child : children)
        lines << QStringLiteral("    ") + child;
    return lines << QStringLiteral("</%1>").arg(name);
}

// One leaf element on one line. Nothing is escaped, so a row has to spell entities itself, such as
// "&amp;amp;" in the expected text where the writer was given a bare ampersand. An empty value
// gives an opening and a closing tag, not the short form "<Id/>".
QString text(const QString &element, const QString &value)
{
    return QStringLiteral("<%1>%2</%1>").arg(element, value);
}

// The names and types must match the QFETCH lines in compare(), and every row has to stream the
// written document first and the expected one second.
void addColumns()
{
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QByteArray>("expected");
}

// A time written as "now" becomes the word NOW, once it is checked to be the current time.
QByteArray withNow(QByteArray document)
{
    // Only a complete time with date and seconds matches. Anything else in AppInfoTime stays as it
    // is, so a wrongly formatted time shows up as a difference in the comparison.
    static const QRegularExpression time(QStringLiteral("<AppInfoTime>(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)</AppInfoTime>"));
    QString textDoc = QString::fromUtf8(document);
    const QRegularExpressionMatch m = time.match(textDoc);
    if (!m.hasMatch())
        return document;
    // The text has no time zone, so it is read as local time, the same as currentDateTime() below.
    const QDateTime written = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The document is written when the row is added and looked at only when the row runs, so some
    // seconds may lie between. A difference of up to 60 seconds either way counts as now; at 61
    // the digits stay and a row expecting NOW fails.
    if (qAbs(written.secsTo(QDateTime::currentDateTime())) > 60)
        return document;
    // The positions count characters of the decoded string, so the replacement is made there and
    // not in the byte array.
    textDoc.replace(m.capturedStart(1), m.capturedLength(1), QStringLiteral("NOW"));
    return textDoc.toUtf8();
}

} // namespace

// Qt Test pairs each slot with the data function of the same name plus "_data" and runs the slot
// once per row. A new writer therefore needs both: a data function with the rows and a slot that
// calls compare().
class tst_ModuleWriters : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each row, but after the data function has already produced the documents. It
    // cannot replace the setCodePage() calls in the data functions.
    void init() { PBXInfo::setCodePage(QStringLiteral("IBM852")); }

    void status_data();
    void status() { compare(); }
    void calls_data();
    void calls() { compare(); }
    void service_data();
    void service() { compare(); }
    void qcc_data();
    void qcc() { compare(); }
    void term_data();
    void term() { compare(); }
    void facilityRefusesWhatIsNoElementName();

private:
    // Only the actual document goes through withNow(), so an expected document must contain the
    // word NOW itself. A failing QCOMPARE returns from this helper alone; the slots stop there too
    // because the call is all they do.
    void compare()
    {
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        QCOMPARE(withNow(actual), expected);
    }
};

void tst_ModuleWriters::status_data()
{
    addColumns();
    // Set here because the writers run while the rows below are being added, which is before
    // init().
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    StatusTagWriter w;
    const auto status = [](const QStringList &lines) { return doc("Status", lines); };
    QTest::newRow("register") << w.writeRegister_REQ(4) << status(request("Register_REQ", 4));
    QTest::newRow("unregister") << w.writeUnregister_REQ(5) << status(request("Unregister_REQ", 5));
    // With all arguments given, this row fixes the order of the children; Id comes last, as in the
    // argument list.
    QTest::newRow("update, all given")
        << w.writeUpdate_REQ(6, "FREE", "OFF", "AVAILABLE", "at lunch", "2026-01-02 12:00:00", "3", "100")
        << status(request("Update_REQ", 6,
                          {text("State", "FREE"), text("DndStat", "OFF"), text("AppState", "AVAILABLE"),
                           text("AppInfo", "at lunch"), text("AppInfoTime", "2026-01-02 12:00:00"),
                           text("CustomState", "3"), text("Id", "100")}));
    // Covers two rules at once: the three empty texts before the info leave no element behind, and
    // the markup characters in the info are escaped.
    QTest::newRow("update, info without time gets now")
        << w.writeUpdate_REQ(7, QString(), QString(), QString(), "back <soon> & well")
        << status(request("Update_REQ", 7,
                          {text("AppInfo", "back &lt;soon&gt; &amp; well"), text("AppInfoTime", "NOW")}));
    // With nothing but an id, the request holds CId alone; no time is added, since there is no
    // info to date.
    QTest::newRow("update, empty texts left out") << w.writeUpdate_REQ(8) << status(request("Update_REQ", 8));
    QTest::newRow("update, time without info is sent")
        << w.writeUpdate_REQ(9, QString(), QString(), QString(), QString(), "2026-01-02 12:00:00")
        << status(request("Update_REQ", 9, {text("AppInfoTime", "2026-01-02 12:00:00")}));
    // Unlike writeUpdate_REQ(), this method writes AppInfo even when it is empty, and the empty
    // time argument is filled with the current time.
    QTest::newRow("only info, empty info still sent with now")
        << w.writeUpdate_REQ_onlyAppInfo(10, QString(), QString())
        << status(request("Update_REQ", 10, {text("AppInfo", ""), text("AppInfoTime", "NOW")}));
    QTest::newRow("only info, own time")
        << w.writeUpdate_REQ_onlyAppInfo(11, "x", "2026-01-02 12:00:00")
        << status(request("Update_REQ", 11, {text("AppInfo", "x"), text("AppInfoTime", "2026-01-02 12:00:00")}));
    QTest::newRow("only state") << w.writeUpdate_REQ_onlyAppState(12, "BRB")
                                << status(request("Update_REQ", 12, {text("AppState", "BRB")}));
    // An empty state is left out here, in contrast to the empty info of the row above that uses
    // writeUpdate_REQ_onlyAppInfo().
    QTest::newRow("only state, empty") << w.writeUpdate_REQ_onlyAppState(13, QString())
                                       << status(request("Update_REQ", 13));
    QTest::newRow("camera") << w.writeCamera_REQ(14, "205") << status(request("Camera_REQ", 14, {text("Id", "205")}));
}

void tst_ModuleWriters::calls_data()
{
    addColumns();
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    CallsTagWriter w;
    const auto calls = [](const QStringList &lines) { return doc("Calls", lines); };
    // Dialling depends on the terminal type in force when the writer is called. The dial rows up
    // to the next change expect no SpkOn element.
    UserInfo::setTerminalType(QStringLiteral("SIP"));
    QTest::newRow("register") << w.writeRegister_REQ(1) << calls(request("Register_REQ", 1, {"<Refresh/>"}));
    // An internal call carries no NrType. The number keeps its plus sign, blanks and brackets; the
    // writer does not reduce it to digits.
    QTest::newRow("dial internal") << w.writeDial_REQ(2, "+48 (12) 345", InternalCall)
                                   << calls(request("Dial_REQ", 2, {text("Number", "+48 (12) 345")}));
    QTest::newRow("dial national")
        << w.writeDial_REQ(3, "+48 (12) 345", NationalCall)
        << calls(request("Dial_REQ", 3, {text("Number", "+48 (12) 345"), text("NrType", "National")}));
    QTest::newRow("dial international")
        << w.writeDial_REQ(4, "+48 (12) 345", InternationalCall)
        << calls(request("Dial_REQ", 4, {text("Number", "+48 (12) 345"), text("NrType", "International")}));
    // The same national call as before now gets SpkOn after NrType, so the terminal type alone
    // makes the difference.
    UserInfo::setTerminalType(QStringLiteral("YFX 30"));
    QTest::newRow("dial from a system phone turns the speaker on")
        << w.writeDial_REQ(5, "12", NationalCall)
        << calls(request("Dial_REQ", 5, {text("Number", "12"), text("NrType", "National"), "<SpkOn/>"}));
    // The setting is static and would outlive this function, so it is emptied before the remaining
    // rows are written.
    UserInfo::setTerminalType(QString());
    QTest::newRow("end") << w.writeCallEnd_REQ(6, "0x1f", "normal")
                         << calls(request("CallEnd_REQ", 6, {text("CR", "0x1f"), text("RelCause", "normal")}));
    // An empty cause still yields its element, so RelCause is present in both rows.
    QTest::newRow("end, empty cause still sent")
        << w.writeCallEnd_REQ(7, "0x1f", QString())
        << calls(request("CallEnd_REQ", 7, {text("CR", "0x1f"), text("RelCause", "")}));
    QTest::newRow("hold") << w.writeHold_REQ(8, "9") << calls(request("Hold_REQ", 8, {text("CR", "9")}));
    QTest::newRow("retrieve") << w.writeRetrieve_REQ(9, "9", false)
                              << calls(request("Retrieve_REQ", 9, {text("CR", "9")}));
    // The flag adds two empty elements after the call reference, JoinCall before JoinSound.
    QTest::newRow("retrieve and join")
        << w.writeRetrieve_REQ(10, "9", true)
        << calls(request("Retrieve_REQ", 10, {text("CR", "9"), "<JoinCall/>", "<JoinSound/>"}));
    // The first reference stands directly in the request, the second inside Holded. Its line gets
    // 4 spaces here, 4 from request() and 8 from doc(), 16 in all.
    QTest::newRow("transfer") << w.writeTransfer_REQ(11, "9", "7")
                              << calls(request("Transfer_REQ", 11,
                                               {text("CR", "9"), "<Holded>", "    " + text("CR", "7"), "</Holded>"}));
    QTest::newRow("redirect") << w.writeRedirect_REQ(12, "9", "300")
                              << calls(request("Redirect_REQ", 12, {text("CR", "9"), text("Number", "300")}));
    QTest::newRow("park") << w.writePark_REQ(13, "9") << calls(request("Park_REQ", 13, {text("CR", "9")}));
    QTest::newRow("park into") << w.writeParkInto_REQ(14, "9", "801")
                               << calls(request("ParkInto_REQ", 14, {text("CR", "9"), text("Parking", "801")}));
    // The arguments come as digits, then reference, but the document has them the other way round.
    QTest::newRow("digits: call reference first")
        << w.writeSendDigit_REQ(15, "*1#", "9")
        << calls(request("SendDigit_REQ", 15, {text("CR", "9"), text("Digits", "*1#")}));
    QTest::newRow("calls of a number") << w.writeCallList_REQ(16, "204")
                                       << calls(request("CallList_REQ", 16, {text("Number", "204")}));
    QTest::newRow("join") << w.writeJoin_REQ(17, "9", "Anna & Co")
                          << calls(request("Join_REQ", 17,
                                           {text("CR", "9"), text("Comment", "Anna &amp; Co"), "<JoinSound/>"}));
    // The command becomes an element name, not a text, so escaping cannot make an arbitrary string
    // fit. The last test covers the names that are refused.
    QTest::newRow("facility") << w.writeFacility_REQ(18, "9", "DiscNonTarget")
                              << calls(request("Facility_REQ", 18,
                                               {text("CR", "9"), "<Join>", "    <DiscNonTarget/>", "</Join>"}));
    // 65535 is the largest unsigned 16-bit value. It has to appear in full; held in a signed
    // 16-bit number it would come out as -1.
    QTest::newRow("highest id") << w.writeHold_REQ(65535, "1")
                                << calls(request("Hold_REQ", 65535, {text("CR", "1")}));
}

void tst_ModuleWriters::service_data()
{
    addColumns();
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    ServiceTagWriter w;
    const auto service = [](const QStringList &lines) { return doc("Service", lines); };
    // Wraps leaves in one named element and returns flat lines, so groups can be joined with + and
    // handed to request() as siblings.
    const auto group = [](const QString &name, const QStringList &children) {
        QStringList lines{QStringLiteral("<%1>").arg(name)};
        for (const QString &c : children)
            lines << QStringLiteral("    ") + c;
        return lines << QStringLiteral("</%1>").arg(name);
    };
    QTest::newRow("register") << w.writeRegister_REQ(1) << service(request("Register_REQ", 1));
    // Passing 2 shows that the number is tested against zero and not compared with 1.
    QTest::newRow("dnd, any non-zero is On")
        << w.writeSetDnd_REQ(2, 2) << service(request("Set_REQ", 2, group("Dnd", {text("OnOff", "On")})));
    QTest::newRow("dnd off") << w.writeSetDnd_REQ(3, 0)
                             << service(request("Set_REQ", 3, group("Dnd", {text("OnOff", "Off")})));
    // The empty number and password are still written, so the Acc group keeps its three elements.
    QTest::newRow("revoke account")
        << w.writeAccState_REQ(4, "Off", QString(), QString())
        << service(request("Set_REQ", 4, group("Acc", {text("OnOff", "Off"), text("Number", ""), text("Pass", "")})));
    // The number is passed before the ring count, but RingCount precedes Number in the document.
    QTest::newRow("forwarding, one group")
        << w.writeSetFwdJOQ_REQ(5, 1, "Busy", "Inside", "300", 4)
        << service(request("Set_REQ", 5,
                           group("Fwd", {text("OnOff", "On"), text("FwdStatus", "Busy"), text("FwdType", "Inside"),
                                         text("RingCount", "4"), text("Number", "300")})));
    // The arguments are pairs of switch and number, 1/301, 0/302 and 1/303, followed by the ring
    // time 20, which goes to the last group only. A group switched off still sends its number.
    QTest::newRow("forwarding, three groups")
        << w.writeSetFwdVUQ_REQ(6, 1, "301", 0, "302", 1, "303", 20)
        << service(request("Set_REQ", 6,
                           group("FwdAll", {text("OnOff", "On"), text("Number", "301")})
                               + group("FwdOnBusy", {text("OnOff", "Off"), text("Number", "302")})
                               + group("FwdNoAnswer",
                                       {text("OnOff", "On"), text("Number", "303"), text("RingTime", "20")})));
    // This row and the next two send a single group each; the groups not asked for must be absent,
    // not sent as Off.
    QTest::newRow("forwarding, all only")
        << w.writeSetFwdVUQ_allOnly_REQ(7, 0, "301")
        << service(request("Set_REQ", 7, group("FwdAll", {text("OnOff", "Off"), text("Number", "301")})));
    QTest::newRow("forwarding, busy only")
        << w.writeSetFwdVUQ_busyOnly_REQ(8, 1, "302")
        << service(request("Set_REQ", 8, group("FwdOnBusy", {text("OnOff", "On"), text("Number", "302")})));
    QTest::newRow("forwarding, no answer only")
        << w.writeSetFwdVUQ_noAnswerOnly_REQ(9, 1, "303", 15)
        << service(request("Set_REQ", 9,
                           group("FwdNoAnswer", {text("OnOff", "On"), text("Number", "303"), text("RingTime", "15")})));
}

void tst_ModuleWriters::qcc_data()
{
    addColumns();
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    QccTagWriter w;
    const auto qcc = [](const QStringList &lines) { return doc("QCC", lines); };
    QTest::newRow("register queue") << w.writeRegisterQueue_REQ(1) << qcc(request("RegisterQueue_REQ", 1));
    QTest::newRow("register agent") << w.writeRegisterAgent_REQ(2) << qcc(request("RegisterAgent_REQ", 2));
    QTest::newRow("register queue calls") << w.writeRegisterQueueCalls_REQ(3)
                                          << qcc(request("RegisterQueueCalls_REQ", 3));
    QTest::newRow("pause codes") << w.writeGetPauseCodes_REQ(4) << qcc(request("GetPauseCodes_REQ", 4));
    QTest::newRow("queues") << w.writeGetQueues_REQ(65535) << qcc(request("GetQueues_REQ", 65535));
    QTest::newRow("calls to call back")
        << w.writeGetCallsToCallBack_REQ(5, "500", 20, true)
        << qcc(request("GetCallsToCallBack_REQ", 5, {text("Queue", "500"), text("Count", "20"), text("OrderBy", "Desc")}));
    // A count of zero drops the Count element, while an empty queue is still sent as an empty
    // element.
    QTest::newRow("calls to call back, no count, empty queue, ascending")
        << w.writeGetCallsToCallBack_REQ(6, QString(), 0, false)
        << qcc(request("GetCallsToCallBack_REQ", 6, {text("Queue", ""), text("OrderBy", "Asc")}));
    // A negative count is treated like zero, so the limit is written only when it is positive.
    QTest::newRow("calls to call back, negative count")
        << w.writeGetCallsToCallBack_REQ(7, "500", -3, false)
        << qcc(request("GetCallsToCallBack_REQ", 7, {text("Queue", "500"), text("OrderBy", "Asc")}));
    QTest::newRow("set call as called back")
        << w.writeSetCallAsCallBack_REQ(8, "0601") << qcc(request("SetCallAsCallBack_REQ", 8, {text("Number", "0601")}));
    QTest::newRow("agent log, one queue") << w.writeAgentLog_REQ(9, "Login", "500")
                                          << qcc(request("AgentLog_REQ", 9, {text("State", "Login"), text("Queue", "500")}));
    // Here an empty queue leaves the element out, unlike in the call-back request above, so the
    // two methods must not share one rule for empty queues.
    QTest::newRow("agent log, all queues") << w.writeAgentLog_REQ(10, "Logout", QString())
                                           << qcc(request("AgentLog_REQ", 10, {text("State", "Logout")}));
    QTest::newRow("pause with code and queue")
        << w.writeAgentPause_REQ(11, "On", "7", "500")
        << qcc(request("AgentPause_REQ", 11, {text("OnOff", "On"), text("Code", "7"), text("Queue", "500")}));
    // Code and queue are left out independently: dropping the code keeps the queue in place.
    QTest::newRow("pause without code")
        << w.writeAgentPause_REQ(12, "On", QString(), "500")
        << qcc(request("AgentPause_REQ", 12, {text("OnOff", "On"), text("Queue", "500")}));
    QTest::newRow("pause end, nothing else") << w.writeAgentPause_REQ(13, "Off", QString(), QString())
                                             << qcc(request("AgentPause_REQ", 13, {text("OnOff", "Off")}));
    // The element is CallAgent_REQ although the method is named otherwise, and -1 is written as it
    // stands instead of being left out.
    QTest::newRow("call me at once, no waiting call")
        << w.writeCallMeImmediately(14, "77", "500", -1)
        << qcc(request("CallAgent_REQ", 14, {text("Id", "77"), text("Queue", "500"), text("CW_Id", "-1")}));
}

void tst_ModuleWriters::term_data()
{
    addColumns();
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    TermTagWriter w;
    const auto term = [](const QStringList &lines) { return doc("Term", lines); };
    QTest::newRow("door") << w.writeDoor_REQ(1, "210") << term(request("Door_REQ", 1, {text("DoorId", "210")}));
    QTest::newRow("door, empty id") << w.writeDoor_REQ(2, QString())
                                    << term(request("Door_REQ", 2, {text("DoorId", "")}));
    QTest::newRow("door of a typed-in stream") << w.writeDoor_REQ(3, "FROMURL4")
                                               << term(request("Door_REQ", 3, {text("DoorId", "FROMURL4")}));
    // CId follows OnOff in this request, so request() can't be used and the lines carry their own
    // indentation.
    QTest::newRow("speaker on: id after the switch")
        << w.writeSpeaker_REQ(4, true)
        << term({"<Speaker_REQ>", "    " + text("OnOff", "On"), "    " + text("CId", "4"), "</Speaker_REQ>"});
    QTest::newRow("speaker off")
        << w.writeSpeaker_REQ(5, false)
        << term({"<Speaker_REQ>", "    " + text("OnOff", "Off"), "    " + text("CId", "5"), "</Speaker_REQ>"});
}

// An invalid command must produce no document at all, not a document without the command. The
// cases are an empty name, one that would close the element and open another, one starting with a
// digit and one containing a blank.
void tst_ModuleWriters::facilityRefusesWhatIsNoElementName()
{
    CallsTagWriter w;
    for (const QString &command : {QString(), QStringLiteral("a/><Evil"), QStringLiteral("1st"), QStringLiteral("a b")}) {
        QVERIFY2(!CallsTagWriter::isValidCommandName(command), qPrintable(command));
        QCOMPARE(w.writeFacility_REQ(1, "9", command), QByteArray());
    }
    // Guards against a check that refuses everything, which would pass the loop above.
    QVERIFY(CallsTagWriter::isValidCommandName(QStringLiteral("DiscNonTarget")));
}

QTEST_GUILESS_MAIN(tst_ModuleWriters)
#include "tst_modulewriters.moc"
