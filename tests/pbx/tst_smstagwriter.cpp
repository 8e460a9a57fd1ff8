/*
 * Calls SMSTagWriter for each kind of SMS request and compares the returned document byte by byte
 * with the expected one, indentation included. message() supplies a baseline chat message that a
 * row's lambda alters, and request() wraps the expected child elements in the fixed envelope.
 * init() sets the global code page and protocol version, which the writer's output depends on.
 * Because whole documents are compared, a changed element order or blank in the writer shows up as
 * a failing row.
 */
#include "message.h"
#include "pbxinfo.h"
#include "smsid.h"
#include "smstagwriter.h"
#include "smswire.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

// One SMS request document as the writer indents it.
QByteArray request(const QByteArray &name, std::initializer_list<QByteArray> children)
{
    // The encoding named here has to agree with the code page set in init().
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"IBM852\"?>\n<VEXIL>\n    <SMS>\n        <" + name + ">\n";
    // Children are copied unescaped, one per line, so a row must spell them exactly as they appear
    // on the wire.
    for (const QByteArray &child : children)
        doc += "            " + child + "\n";
    return doc + "        </" + name + ">\n    </SMS>\n</VEXIL>\n";
}

// The lambda runs last, so it can override the defaults as well as add fields. Each call makes a
// new object, so rows do not influence each other.
QSharedPointer<Message> message(const std::function<void(Message &)> &fill)
{
    QSharedPointer<Message> m(new Message());
    m->setSMSId(QStringLiteral("18BCFE56800000a"));
    m->setNumber(QStringLiteral("201"));
    m->setType(QStringLiteral("Internal"));
    m->setText(QStringLiteral("hello"));
    fill(*m);
    return m;
}

// Called first in a row's lambda, so that later setters can replace single fields. The number
// stays 201, and the writer joins it with the group id to "201@17".
void groupOf17(Message &m)
{
    m.setConferenceId(QStringLiteral("17"));
    // The rows show the word written for each value: 1 gives Conference, 2 VoiceConference and 3
    // Notice.
    m.setConferenceType(1);
    m.setConferenceMsgId(QStringLiteral("m1"));
    m.setConferenceName(QStringLiteral("Team"));
    m.setConferenceParts(QStringLiteral("201,202"));
}

// Matches the request id 7 that the tests pass to the writer calls.
const QByteArray kHead = "<CId>7</CId>";
// Must stay equal to the id that message() sets.
const QByteArray kSmsId = "<SMSId>18BCFE56800000a</SMSId>";

} // namespace

class tst_SMSTagWriter : public QObject
{
    Q_OBJECT
private slots:
    // These settings are global and readNoticeCarriesFreshId() changes the version, so they are
    // set again before each test.
    void init()
    {
        PBXInfo::setCodePage(QStringLiteral("IBM852"));
        PBXInfo::setXmlVersion(QStringLiteral("3.9"));
    }

    void sendRequest_data();
    void sendRequest();
    void notices_data();
    void notices();
    void readNoticeCarriesFreshId();
    void unknownFileStateIsLoggedAndSent();
};

void tst_SMSTagWriter::sendRequest_data()
{
    QTest::addColumn<QSharedPointer<Message>>("msg");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("chat") << message([](Message &) {})
                          << request("Send_REQ", {kHead, kSmsId, "<Number>201</Number>", "<Type>Internal</Type>",
                                                  "<Text>hello</Text>"});
    // The flag goes between the id and the number and carries a value. Typing notices write it as
    // an empty element after Type instead.
    QTest::newRow("chat, not buffered")
        << message([](Message &m) { m.setDontBuffer(1); })
        << request("Send_REQ", {kHead, kSmsId, "<DontBuffer>1</DontBuffer>", "<Number>201</Number>",
                                "<Type>Internal</Type>", "<Text>hello</Text>"});
    // Text outside user data gets ordinary XML escaping once, without the "##" form used in
    // groups.
    QTest::newRow("chat with markup characters")
        << message([](Message &m) { m.setText(QStringLiteral("a<b & \"c\"")); })
        << request("Send_REQ", {kHead, kSmsId, "<Number>201</Number>", "<Type>Internal</Type>",
                                "<Text>a&lt;b &amp; &quot;c&quot;</Text>"});
    // TypeSMS and Time are written when they are set. The baseline leaves them empty, so the chat
    // rows lack both elements.
    QTest::newRow("SMS to an outside number")
        << message([](Message &m) {
               m.setNumber(QStringLiteral("+48600100200"));
               m.setType(QStringLiteral("External"));
               m.setTypeSMS(QStringLiteral("Normal"));
               m.setTime(QStringLiteral("2026-12-12 10:00:00"));
           })
        << request("Send_REQ", {kHead, kSmsId, "<Number>+48600100200</Number>", "<Type>External</Type>",
                                "<TypeSMS>Normal</TypeSMS>", "<Text>hello</Text>", "<Time>2026-12-12 10:00:00</Time>"});
    // Two layers are at work: "a<b" first becomes "a##lt;b", then the whole ConferenceV2 block is
    // XML-escaped. The result is spelled out by hand, so this row checks the wire form without
    // relying on wireUserData(). A group message has no Text element of its own outside the user
    // data.
    QTest::newRow("group message, text and name escaped")
        << message([](Message &m) {
               groupOf17(m);
               m.setText(QStringLiteral("a<b"));
               m.setConferenceName(QStringLiteral("R&D"));
           })
        << request("Send_REQ",
                   {kHead, kSmsId, "<Number>201@17</Number>", "<Type>Internal</Type>",
                    "<UserData>&lt;ConferenceV2&gt;&lt;Type&gt;Conference&lt;/Type&gt;&lt;Id&gt;17&lt;/Id&gt;"
                    "&lt;Text&gt;a##lt;b&lt;/Text&gt;&lt;MSGId&gt;m1&lt;/MSGId&gt;&lt;Name&gt;R##amp;D&lt;/Name&gt;"
                    "&lt;Parts&gt;201,202&lt;/Parts&gt;&lt;/ConferenceV2&gt;</UserData>"});
    QTest::newRow("group system message and participants escaped")
        << message([](Message &m) {
               groupOf17(m);
               m.setConferenceType(3);
               m.setSystemMsg(QStringLiteral("CHNAME <b>x</b>"));
               // Written as it stands, this value would close Parts and add a second Id. It has to
               // come out as text within the one Parts element.
               m.setConferenceParts(QStringLiteral("201</Parts><Id>9"));
           })
        << request("Send_REQ",
                   {kHead, kSmsId, "<Number>201@17</Number>", "<Type>Internal</Type>",
                    wireUserData("<ConferenceV2><Type>Notice</Type><Id>17</Id><Text>hello</Text><MSGId>m1</MSGId>"
                             "<Name>Team</Name><SystemMsg>CHNAME ##lt;b##gt;x##lt;/b##gt;</SystemMsg>"
                             "<Parts>201##lt;/Parts##gt;##lt;Id##gt;9</Parts></ConferenceV2>")});
    // In a group the file notice goes into the Data element of the conference markup, not into
    // user data of its own. State 1 selects Begin, and the file name gets the same "##" escaping
    // as the text.
    QTest::newRow("group message with a file")
        << message([](Message &m) {
               groupOf17(m);
               m.setConferenceType(2);
               m.setFileState(1);
               m.setFileId(QStringLiteral("F1"));
               m.setFileType(3);
               m.setFileName(QStringLiteral("a&b<1>.txt"));
               m.setFileSize(QStringLiteral("1024"));
           })
        << request("Send_REQ",
                   {kHead, kSmsId, "<Number>201@17</Number>", "<Type>Internal</Type>",
                    wireUserData("<ConferenceV2><Type>VoiceConference</Type><Id>17</Id><Text>hello</Text>"
                             "<MSGId>m1</MSGId><Name>Team</Name><Parts>201,202</Parts><Data><File><Begin>"
                             "<FileID>F1</FileID><FileType>3</FileType><FileName>a##amp;b##lt;1##gt;.txt</FileName>"
                             "<FileSize>1024</FileSize></Begin></File></Data></ConferenceV2>")});
    // State 2 selects End. Outside a group the notice is separate user data after the Text, which
    // is still sent.
    QTest::newRow("file transfer ended")
        << message([](Message &m) {
               m.setFileState(2);
               m.setFileId(QStringLiteral("F1"));
               m.setFileNameLong(QStringLiteral("2026/F1_report.pdf"));
               m.setFileHash(QStringLiteral("abc123"));
           })
        << request("Send_REQ", {kHead, kSmsId, "<Number>201</Number>", "<Type>Internal</Type>", "<Text>hello</Text>",
                                wireUserData("<File><End><FileID>F1</FileID><FileNameLong>2026/F1_report.pdf"
                                         "</FileNameLong><Hash>abc123</Hash></End></File>")});
    // State 3 selects Fail, which carries nothing but the file id.
    QTest::newRow("file transfer failed")
        << message([](Message &m) {
               m.setFileState(3);
               m.setFileId(QStringLiteral("F2"));
           })
        << request("Send_REQ", {kHead, kSmsId, "<Number>201</Number>", "<Type>Internal</Type>", "<Text>hello</Text>",
                                wireUserData("<File><Fail><FileID>F2</FileID></Fail></File>")});
    // Kind 1 is the location row whose markup has content: the period, and a User element that
    // stays empty.
    QTest::newRow("location share request")
        << message([](Message &m) {
               m.setGpsKind(1);
               m.setGpsPeriod(30);
           })
        << request("Send_REQ", {kHead, kSmsId, "<Number>201</Number>", "<Type>Internal</Type>", "<Text>hello</Text>",
                                wireUserData("<GPS><ShareReq><Period>30</Period><User/></ShareReq></GPS>")});
    QTest::newRow("location data request start")
        << message([](Message &m) { m.setGpsKind(5); })
        << request("Send_REQ", {kHead, kSmsId, "<Number>201</Number>", "<Type>Internal</Type>", "<Text>hello</Text>",
                                wireUserData("<GPS><DataReqStart/></GPS>")});
    QTest::newRow("location data request stop")
        << message([](Message &m) { m.setGpsKind(6); })
        << request("Send_REQ", {kHead, kSmsId, "<Number>201</Number>", "<Type>Internal</Type>", "<Text>hello</Text>",
                                wireUserData("<GPS><DataReqStop/></GPS>")});
    QTest::newRow("location data acknowledged")
        << message([](Message &m) { m.setGpsKind(8); })
        << request("Send_REQ", {kHead, kSmsId, "<Number>201</Number>", "<Type>Internal</Type>", "<Text>hello</Text>",
                                wireUserData("<GPS><DataOk/></GPS>")});
    // Kind 7 is what the reader assigns to a received position. Here it adds no user data, so the
    // message goes out as an ordinary chat.
    QTest::newRow("location kind the client never sends")
        << message([](Message &m) { m.setGpsKind(7); })
        << request("Send_REQ", {kHead, kSmsId, "<Number>201</Number>", "<Type>Internal</Type>", "<Text>hello</Text>"});
    // With both set, the location is dropped rather than sent as a second element.
    QTest::newRow("file notice wins over location")
        << message([](Message &m) {
               m.setGpsKind(5);
               m.setFileState(3);
               m.setFileId(QStringLiteral("F3"));
           })
        << request("Send_REQ", {kHead, kSmsId, "<Number>201</Number>", "<Type>Internal</Type>", "<Text>hello</Text>",
                                wireUserData("<File><Fail><FileID>F3</FileID></Fail></File>")});
    // Unlike a file notice, a location is not placed inside the conference markup. It gets user
    // data of its own, ahead of the group's.
    QTest::newRow("group message with location: two user data, location first")
        << message([](Message &m) {
               groupOf17(m);
               m.setGpsKind(6);
           })
        << request("Send_REQ",
                   {kHead, kSmsId, "<Number>201@17</Number>", "<Type>Internal</Type>",
                    wireUserData("<GPS><DataReqStop/></GPS>"),
                    wireUserData("<ConferenceV2><Type>Conference</Type><Id>17</Id><Text>hello</Text><MSGId>m1</MSGId>"
                             "<Name>Team</Name><Parts>201,202</Parts></ConferenceV2>")});
}

void tst_SMSTagWriter::sendRequest()
{
    QFETCH(QSharedPointer<Message>, msg);
    QFETCH(QByteArray, expected);
    SMSTagWriter writer;
    // The comparison covers the full document, so a change to the envelope fails each row at once.
    QCOMPARE(writer.writeSend_REQ(7, msg), expected);
}

void tst_SMSTagWriter::notices_data()
{
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QByteArray>("expected");
    // A typing notice has no SMSId and asks not to be buffered through an empty element. The rows
    // differ in the user data alone.
    const auto typing = [](const QByteArray &markup) {
        return request("Send_REQ", {kHead, "<Number>202</Number>", "<Type>Internal</Type>", "<DontBuffer/>",
                                    wireUserData(markup)});
    };
    // One writer produces the documents of all rows in turn, so each call must start afresh and
    // carry nothing over from the previous one.
    SMSTagWriter w;
    QTest::newRow("typing") << w.writeSend_REQ_typing(7, QStringLiteral("202"))
                            << typing("<Notify2>Write start</Notify2>");
    // The prefix is removed at the start only: "UCONF17" becomes 17, while "17UCONF" in the next
    // row stays as it is.
    QTest::newRow("typing in a group, UCONF removed")
        << w.writeSend_REQ_typingConference(7, QStringLiteral("202"), QStringLiteral("UCONF17"))
        << typing("<ConferenceV2><Id>17</Id><Notify2>Write start</Notify2></ConferenceV2>");
    QTest::newRow("typing in a group, plain id")
        << w.writeSend_REQ_typingConference(7, QStringLiteral("202"), QStringLiteral("17UCONF"))
        << typing("<ConferenceV2><Id>17UCONF</Id><Notify2>Write start</Notify2></ConferenceV2>");
    // Repeats the id of the message that was read, so no number is needed to identify it.
    QTest::newRow("buffered message read")
        << w.writeReceiveACK_REQ(7, QStringLiteral("18BCFE56800000a"))
        << request("ReceiveACK_REQ", {kHead, kSmsId});
    QTest::newRow("unregister") << w.writeUnregister_REQ(7) << request("Unregister_REQ", {kHead});
}

void tst_SMSTagWriter::notices()
{
    QFETCH(QByteArray, actual);
    QFETCH(QByteArray, expected);
    QCOMPARE(actual, expected);
}

void tst_SMSTagWriter::readNoticeCarriesFreshId()
{
    // Fixes the part of the id taken from the counter, so the generated id must end in 1234.
    SMSId::setCounter(0x1234);
    SMSTagWriter w;
    QByteArray doc = w.writeSend_REQ_displayed(7, QStringLiteral("202"));
    // The leading digits vary from run to run, so just their form is checked: at least 11
    // uppercase hex digits before the counter.
    const QRegularExpression id(QStringLiteral("<SMSId>([0-9A-F]{11,})1234</SMSId>"));
    const QRegularExpressionMatch match = id.match(QString::fromLatin1(doc));
    QVERIFY2(match.hasMatch(), doc.constData());
    // Replaces the variable id with X, so that the rest of the document can be compared exactly.
    doc.replace(match.captured(0).toLatin1(), "<SMSId>X</SMSId>");
    QCOMPARE(doc, request("Send_REQ", {kHead, "<SMSId>X</SMSId>", "<Number>202</Number>", "<Type>Internal</Type>",
                                       wireUserData("<Notify>Message displayed</Notify>")}));
    // One step from 0x1234 to 0x1235 shows that writing the notice used up exactly one id.
    QCOMPARE(SMSId::counter(), quint16(0x1235));

    // registration: the element the PBX of each protocol version expects
    PBXInfo::setXmlVersion(QStringLiteral("3.5"));
    QCOMPARE(w.writeRegister_REQ(7), request("Register_REQ", {kHead, "<HandleBuffAck />"}));
    PBXInfo::setXmlVersion(QStringLiteral("3.6"));
    // Versions 3.5 and 3.6 lie on either side of the switch, so moving it in either direction
    // fails one of the two comparisons. The blank before "/>" is part of the expected bytes,
    // although DontBuffer is written without one.
    QCOMPARE(w.writeRegister_REQ(7), request("Register_REQ", {kHead, "<Sync />"}));
}

void tst_SMSTagWriter::unknownFileStateIsLoggedAndSent()
{
    SMSTagWriter w;
    // State 4 has no element of its own, unlike 1, 2 and 3. Both log lines are announced before
    // the call, and the test fails if either is not produced.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^ERROR +SMSTagWriter::writeSend_REQ cos poszlo nie tak! zly stan "
                                            "wysylania pliku 4$"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^SMSTagWriter::writeSend_REQ userData:"));
    const QByteArray doc = w.writeSend_REQ(7, message([](Message &m) { m.setFileState(4); }));
    // The request still goes out, with an empty File element written as an opening and a closing
    // tag rather than in the short form.
    QCOMPARE(doc, request("Send_REQ", {kHead, kSmsId, "<Number>201</Number>", "<Type>Internal</Type>",
                                       "<Text>hello</Text>", wireUserData("<File></File>")}));
}

QTEST_GUILESS_MAIN(tst_SMSTagWriter)
#include "tst_smstagwriter.moc"
