/*
 * Feeds hand-written PBX frames as bytes into a real PBXReader and checks which signals come out,
 * in what order, and what the Message or Message_ACK objects they carry contain. init() builds a
 * fresh manager, reader and Relays recorder for a test, feed() pushes one frame through
 * parseDataStream(), and the test reads the recorder straight afterwards without running an event
 * loop. The functions ending in _data fill the rows for the test of the same name. Some tests also
 * call the text conversions of SMSTagHandler directly, with no reader behind it.
 */
#include "message.h"
#include "pbxinfo.h"
#include "pbxreader.h"
#include "req_ans_manager.h"
#include "smstaghandler.h"
#include "smswire.h"

#include <QDateTime>
#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

// Plain concatenation without escaping, so the caller must pass markup that is already well formed
// on the wire.
QByteArray frame(const QByteArray &inner)
{
    return "<VEXIL><SMS>" + inner + "</SMS></VEXIL>";
}

// Puts the sender fields before the given elements, so a test that depends on field order controls
// what follows Type. Tests that need another number, or no SMSId, build their Receive_EV through
// frame() instead.
QByteArray receive(const QByteArray &inner)
{
    return frame("<Receive_EV><SMSId>18BCFE56800000a</SMSId><Number>201</Number><Type>Internal</Type>" + inner
                 + "</Receive_EV>");
}

// Every relay of the reader, in the order they fired.
struct Relays
{
    // Gets an entry for signals of both kinds, while the two lists below get one kind each, so
    // positions differ once reports are mixed in: after "text", "ack", "notify2" the last message
    // is messages.at(1).
    QStringList fired;
    // Shared pointers, not snapshots: a field written after the signal fired would show up here as
    // well.
    QList<QSharedPointer<Message>> messages;
    QList<QSharedPointer<Message_ACK>> acks;

    // The lambdas capture this object and have no context object, so the connections last as long
    // as the reader does. This object must not move after the call, and the reader must not emit
    // once it is deleted.
    void attach(PBXReader &reader)
    {
        // Builds a slot that records under the given name. Just the pointer is captured, which
        // works because the callers pass string literals.
        const auto keep = [this](const char *name) {
            return [this, name](QSharedPointer<Message> m) {
                fired << QLatin1String(name);
                messages << m;
            };
        };
        QObject::connect(&reader, &PBXReader::parsingSMSTextMessageFinished, keep("text"));
        QObject::connect(&reader, &PBXReader::parsingSMSUserDataNotifyFinished, keep("notify"));
        QObject::connect(&reader, &PBXReader::parsingSMSUserDataNotify2Finished, keep("notify2"));
        QObject::connect(&reader, &PBXReader::parsingSMSConferenceUserDataFinished, keep("conference"));
        QObject::connect(&reader, &PBXReader::parsingSMSGpsUserDataFinished, keep("gps"));
        QObject::connect(&reader, &PBXReader::parsingSMSAcknowledgeEVFinished, [this](QSharedPointer<Message_ACK> a) {
            fired << QStringLiteral("ack");
            acks << a;
        });
    }
};

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each row of a
// data-driven one, so rows do not see each other's reader or recorder.
class tst_SMSTagHandler : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void textMessage();
    void smsFromOutside();
    void richText_data();
    void richText();
    void userDataSignals_data();
    void userDataSignals();
    void groupMessage();
    void groupTypingNotice();
    void heldGroupMessageIsWholeWhenItLeaves();
    void groupTextTypedAsEntity();
    void markupEscapedTwice();
    void position();
    void positionIncomplete_data();
    void positionIncomplete();
    void deliveryReports();
    void answersReachTracker_data();
    void answersReachTracker();
    void twoEventsInOneFrame();

private:
    void feed(const QByteArray &bytes) { m_reader->parseDataStream(bytes); }

    // The thread and the mutex live as long as the test object and are shared by the tests, unlike
    // the three pointers below, which init() replaces.
    QThread m_thread;
    QMutex m_mutex;
    REQ_ANS_Manager *m_manager = nullptr;
    PBXReader *m_reader = nullptr;
    Relays *m_relays = nullptr;
};

// Order matters: the reader gets its thread, manager and mutex before its handlers are set up, and
// the recorder is attached before a test feeds bytes.
void tst_SMSTagHandler::init()
{
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    m_manager = new REQ_ANS_Manager;
    m_reader = new PBXReader;
    m_reader->setupThread(&m_thread, m_manager, &m_mutex);
    // Has to come before the call that logs. Qt Test also fails a test when an announced message
    // does not arrive, so this line requires the warning as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^PBXReader::initHandlers"));
    m_reader->initHandlers();
    m_relays = new Relays;
    m_relays->attach(*m_reader);
}

// The reader was given the manager's address in setupThread(), so it is deleted first.
void tst_SMSTagHandler::cleanup()
{
    delete m_relays;
    delete m_reader;
    delete m_manager;
}

void tst_SMSTagHandler::textMessage()
{
    feed(receive("<Buffered>1</Buffered><RecvTime>2026-12-12 10:00:00</RecvTime><Text>hello world</Text>"
                 "<Time>2026-12-12 09:59:59</Time><Status>Sent</Status>"));
    // Comparing the whole list shows that one signal fired and no other recorded one did. A
    // mismatch also leaves the function here, before first() is called on an empty list.
    QCOMPARE(m_relays->fired, QStringList{"text"});
    const QSharedPointer<Message> m = m_relays->messages.first();
    QCOMPARE(m->getKind(), 17);
    QCOMPARE(m->getUnread(), true);
    QCOMPARE(m->getNumber(), QStringLiteral("201"));
    QCOMPARE(m->getType(), QStringLiteral("Internal"));
    QCOMPARE(m->getSMSId(), QStringLiteral("18BCFE56800000a"));
    QCOMPARE(m->getBuffered(), 1);
    QCOMPARE(m->getRecvTime(), QStringLiteral("2026-12-12 10:00:00"));
    // The stored text is HTML, not the text from the wire: the blank has become a non-breaking
    // one.
    QCOMPARE(m->getText(), QStringLiteral("hello&nbsp;world"));
    // a received message has no time of its own, nor a status
    QCOMPARE(m->getTime(), QString());
    // "Sent" is a word the status parser knows, as twoEventsInOneFrame() shows for a report, so
    // NONE means that the element was not applied to the message.
    QCOMPARE(m->getStatus(), int(Message_ACK::NONE));
}

// The frame has no SMSId, Buffered or RecvTime, and the message must be relayed all the same. Its
// kind is 19, where the internal message in textMessage() gets 17.
void tst_SMSTagHandler::smsFromOutside()
{
    feed(frame("<Receive_EV><Number>+48600100200</Number><Type>External</Type><TypeSMS>Normal</TypeSMS>"
               "<Text>x</Text></Receive_EV>"));
    QCOMPARE(m_relays->fired, QStringList{"text"});
    QCOMPARE(m_relays->messages.first()->getKind(), 19);
    QCOMPARE(m_relays->messages.first()->getTypeSMS(), QStringLiteral("Normal"));
}

void tst_SMSTagHandler::richText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    // The doubled backslash in the source makes four characters, a, backslash, n and b. The "real
    // line feed" row holds an actual newline instead, which must pass through untouched.
    QTest::newRow("escaped line break") << "a\\nb" << "a<br>b";
    // The pair counts as one break. If CR were replaced on its own first, the result would be a
    // blank followed by a break.
    QTest::newRow("escaped CR LF") << "a\\r\\nb" << "a<br>b";
    QTest::newRow("escaped CR is a blank") << "a\\rb" << "a&nbsp;b";
    QTest::newRow("escaped tab") << "a\\tb" << "a&#9;b";
    QTest::newRow("real line feed unchanged") << "a\nb" << "a\nb";
    QTest::newRow("peer markup is text") << "<b>x</b> & \"y\"" << "&lt;b&gt;x&lt;/b&gt;&nbsp;&amp;&nbsp;&quot;y&quot;";
    QTest::newRow("entity typed by the peer") << "&lt;" << "&amp;lt;";
    // Each hash becomes a character reference, so text from a peer cannot produce the token in the
    // finished HTML.
    QTest::newRow("anchor token cannot be spelled") << "##SAVE_FILE##" << "&#35;&#35;SAVE_FILE&#35;&#35;";
}

void tst_SMSTagHandler::richText()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    // Both arguments are null, so the conversion must work without touching them.
    SMSTagHandler handler(nullptr, nullptr);
    QCOMPARE(handler.convertTextToHTML(text), html);
    // and the same through the wire
    QString wire = text.toHtmlEscaped();
    // toHtmlEscaped() adds one layer that XML parsing removes again, so the handler should see the
    // original text: a typed "&lt;" travels as "&amp;lt;" and arrives as "&lt;".
    feed(receive("<Text>" + wire.toUtf8() + "</Text>"));
    QCOMPARE(m_relays->fired, QStringList{"text"});
    QCOMPARE(m_relays->messages.first()->getText(), html);
    // Looks for a doubled hash because a single one is legitimate output: the tab row yields
    // "&#9;".
    QVERIFY(!m_relays->messages.first()->getText().contains(QLatin1String("##")));
}

void tst_SMSTagHandler::userDataSignals_data()
{
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<QStringList>("fired");
    QTest::newRow("read notice") << QByteArray("<Notify>Message displayed</Notify>") << QStringList{"notify"};
    QTest::newRow("typing notice") << QByteArray("<Notify2>Write start</Notify2>") << QStringList{"notify2"};
    QTest::newRow("file notice: nothing")
        << QByteArray("<File><Begin><FileID>F1</FileID><FileType>1</FileType><FileName>a.txt</FileName>"
                      "<FileSize>3</FileSize></Begin></File>")
        << QStringList{};
    QTest::newRow("location share request: nothing")
        << QByteArray("<GPS><ShareReq><Period>30</Period><User/></ShareReq></GPS>") << QStringList{};
    QTest::newRow("unknown element: nothing") << QByteArray("<Other>1</Other>") << QStringList{};
}

void tst_SMSTagHandler::userDataSignals()
{
    QFETCH(QByteArray, markup);
    QFETCH(QStringList, fired);
    // The frame also has a plain Text, yet no row expects "text": the presence of user data
    // suppresses the plain relay even when its element is unknown.
    feed(receive("<Text>t</Text>" + wireUserData(markup)));
    QCOMPARE(m_relays->fired, fired);
    // The rows that expect no signal must not get to first(), as the message list is then empty.
    if (fired == QStringList{"notify"})
        QCOMPARE(m_relays->messages.first()->getNotify(), QStringLiteral("Message displayed"));
    if (fired == QStringList{"notify2"})
        QCOMPARE(m_relays->messages.first()->getNotify2(), QStringLiteral("Write start"));
}

// Inside user data "##lt;" and "##amp;" stand for escaped characters, a second layer below the XML
// one. The file notice in Data adds no signal of its own.
void tst_SMSTagHandler::groupMessage()
{
    feed(receive(wireUserData("<ConferenceV2><Type>Conference</Type><Id>17</Id><Text>a##lt;b ##amp; c</Text>"
                          "<MSGId>m1</MSGId><Name>R##amp;D and a name that runs longer</Name>"
                          "<SystemMsg>CHNAME ##lt;new##gt;</SystemMsg><Parts>201,202</Parts>"
                          "<Data><File><End><FileID>F1</FileID><FileNameLong>x</FileNameLong><Hash>h</Hash></End>"
                          "</File></Data></ConferenceV2>")));
    QCOMPARE(m_relays->fired, QStringList{"conference"});
    const QSharedPointer<Message> m = m_relays->messages.first();
    QCOMPARE(m->getConferenceId(), QStringLiteral("17"));
    QCOMPARE(m->getConferenceMsgId(), QStringLiteral("m1"));
    // The message text is decoded and then escaped for HTML, whereas the name and the system
    // message below come out as plain text, with a bare "&" or "<".
    QCOMPARE(m->getText(), QStringLiteral("a&lt;b&nbsp;&amp;&nbsp;c"));
    // The cut to 26 characters comes after decoding: "##amp;" counts as one character, not six,
    // which is why the result reaches the "l" of "longer".
    QCOMPARE(m->getConferenceName(), QStringLiteral("R&D and a name that runs l"));
    QCOMPARE(m->getConferenceName().size(), SMSTagHandler::MaxConferenceNameLength);
    QCOMPARE(m->getSystemMsg(), QStringLiteral("CHNAME <new>"));
    QCOMPARE(m->getConferenceParts(), QStringLiteral("201,202"));
    QCOMPARE(m->getNumber(), QStringLiteral("201"));
    // With true the number identifies the group, "CONF" plus the id 17, instead of the member who
    // wrote.
    QCOMPARE(m->getNumber(true), QStringLiteral("CONF17"));
    QCOMPARE(m->getNotify2(), QString());
}

void tst_SMSTagHandler::groupTypingNotice()
{
    feed(receive(wireUserData("<ConferenceV2><Id>17</Id><Notify2>Write start</Notify2></ConferenceV2>")));
    QCOMPARE(m_relays->fired, (QStringList{"notify2", "conference"}));
    // Comparing shared pointers compares addresses, so both signals must carry the same object,
    // not two equal ones.
    QCOMPARE(m_relays->messages.at(0), m_relays->messages.at(1));
    QCOMPARE(m_relays->messages.first()->getConferenceId(), QStringLiteral("17"));
    QCOMPARE(m_relays->messages.first()->getNotify2(), QStringLiteral("Write start"));
}

// "Buffered" after "UserData", as the PBX may write it: the record leaves for another thread only
// once every field is in, and nothing is written into it afterwards
void tst_SMSTagHandler::heldGroupMessageIsWholeWhenItLeaves()
{
    QList<int> buffered;
    QStringList times;
    // Copies the values at the moment of the signal. Reading them later through the recorder would
    // hide a late write, because it holds the same object.
    connect(m_reader, &PBXReader::parsingSMSConferenceUserDataFinished, this,
            [&](QSharedPointer<Message> m) {
                buffered << m->getBuffered();
                times << m->getRecvTime();
            });
    feed(receive(wireUserData("<ConferenceV2><Id>17</Id><MSGId>m2</MSGId><Text>kept</Text></ConferenceV2>")
                 + "<Buffered>1</Buffered><RecvTime>2026-12-12 10:00:02</RecvTime>"));
    // A list with a single 1 shows both that the field was already set and that the signal fired
    // once.
    QCOMPARE(buffered, QList<int>{1});
    QCOMPARE(times, QStringList{QStringLiteral("2026-12-12 10:00:02")});
}

void tst_SMSTagHandler::groupTextTypedAsEntity()
{
    // the sender escaped the typed "&lt;" to "##amp;lt;"; it must come out as "&lt;" on screen
    feed(receive(wireUserData("<ConferenceV2><Id>17</Id><Text>##amp;lt;</Text></ConferenceV2>")));
    QCOMPARE(m_relays->fired, QStringList{"conference"});
    // Decoding "##amp;lt;" once gives the typed "&lt;", and HTML escaping turns its ampersand into
    // "&amp;". Decoding twice would put a "<" on screen.
    QCOMPARE(m_relays->messages.first()->getText(), QStringLiteral("&amp;lt;"));
}

void tst_SMSTagHandler::markupEscapedTwice()
{
    // XML parsing removes one layer and leaves "&lt;Notify&gt;", so the second has to be undone
    // before the markup can be read.
    feed(receive("<UserData>&amp;lt;Notify&amp;gt;Message displayed&amp;lt;/Notify&amp;gt;</UserData>"));
    QCOMPARE(m_relays->fired, QStringList{"notify"});
    QCOMPARE(m_relays->messages.first()->getNotify(), QStringLiteral("Message displayed"));

    SMSTagHandler handler(nullptr, nullptr);
    // This text already starts with real markup, so its "&lt;" is content. Unescaping it would
    // leave a stray "<" inside Notify and break the parsing.
    QString once = QStringLiteral("<Notify>&lt;</Notify>");
    QCOMPARE(handler.convertUserData(once), once);
    // The leading blank must not stop the text from being recognised as escaped, and it is kept in
    // the result.
    QString twice = QStringLiteral(" &lt;Notify&gt;x&lt;/Notify&gt;");
    QCOMPARE(handler.convertUserData(twice), QStringLiteral(" <Notify>x</Notify>"));
}

void tst_SMSTagHandler::position()
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    feed(receive(wireUserData("<GPS><Data><Latitude>52.2297</Latitude><Longitude>21.0122</Longitude></Data></GPS>")));
    QCOMPARE(m_relays->fired, QStringList{"gps"});
    const QSharedPointer<Message> m = m_relays->messages.first();
    QCOMPARE(m->getGpsKind(), 7);
    QCOMPARE(m->getLatitude(), QStringLiteral("52.2297"));
    QCOMPARE(m->getLongitude(), QStringLiteral("21.0122"));
    const QDateTime at = QDateTime::fromString(m->getLocationTime(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY2(at.isValid(), qPrintable(m->getLocationTime()));
    // The frame carries no time, so the stamp must come from the clock. It has whole seconds,
    // hence the lower bound loses its milliseconds: started at 10:00:05.700, the bound is
    // 10:00:04.000 and a stamp of 10:00:05 passes.
    QVERIFY(at >= before.addMSecs(-before.time().msec()) && at <= QDateTime::currentDateTime());
}

void tst_SMSTagHandler::positionIncomplete_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("log");
    QTest::newRow("latitude only") << QByteArray("<Latitude>52.1</Latitude>") << QString();
    // The longitude is a valid number here, yet the test expects both fields empty: one bad
    // coordinate discards the pair.
    QTest::newRow("not numbers") << QByteArray("<Latitude>1');alert(1);//</Latitude><Longitude>2</Longitude>")
                                 << "^SMSTagHandler::readUData_GPS_Data : position is not a number";
    QTest::newRow("unknown child") << QByteArray("<Latitude>1</Latitude><Alt>3</Alt>")
                                   << "^SMSTagHandler::readUData_GPS_DataUData +Alt += +unmanaged atribute\\?";
}

void tst_SMSTagHandler::positionIncomplete()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, log);
    // An empty pattern means that no log line is announced. Otherwise the wording picks the
    // severity, and the row fails if the line does not appear with that severity.
    if (!log.isEmpty())
        QTest::ignoreMessage(log.contains("not a number") ? QtWarningMsg : QtDebugMsg, QRegularExpression(log));
    feed(receive(wireUserData("<GPS><Data>" + data + "</Data></GPS>")));
    // still reported, without a position
    QCOMPARE(m_relays->fired, QStringList{"gps"});
    QCOMPARE(m_relays->messages.first()->getLatitude(), QString());
    QCOMPARE(m_relays->messages.first()->getLongitude(), QString());
}

void tst_SMSTagHandler::deliveryReports()
{
    feed(frame("<Acknowledge_EV><SMSId>18BCFE56800000a</SMSId><Status>Delivered</Status><ACKId>77</ACKId>"
               "<Buffered>1</Buffered><RecvTime>2026-12-12 10:00:01</RecvTime><Number>201</Number>"
               "</Acknowledge_EV>"));
    // Status words are case-sensitive: "delivered" logs this warning and leaves NONE, but the
    // report is still relayed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Message_ACK::setStatus : no such status"));
    feed(frame("<Acknowledge_EV><SMSId>2</SMSId><Status>delivered</Status></Acknowledge_EV>"));
    QCOMPARE(m_relays->fired, (QStringList{"ack", "ack"}));
    const QSharedPointer<Message_ACK> a = m_relays->acks.first();
    QCOMPARE(a->getSMSId(), QStringLiteral("18BCFE56800000a"));
    QCOMPARE(a->getStatus(), int(Message_ACK::Delivered));
    QCOMPARE(a->getACKId(), QStringLiteral("77"));
    QCOMPARE(a->getBuffered(), 1);
    QCOMPARE(a->getRecvTime(), QStringLiteral("2026-12-12 10:00:01"));
    QCOMPARE(m_relays->acks.at(1)->getStatus(), int(Message_ACK::NONE));
}

void tst_SMSTagHandler::answersReachTracker_data()
{
    QTest::addColumn<QByteArray>("inner");
    QTest::addColumn<int>("cId");
    QTest::addColumn<int>("isError");
    QTest::newRow("answer") << QByteArray("<Answer><CId>150</CId></Answer>") << 150 << 0;
    QTest::newRow("refused") << QByteArray("<Answer><CId>150</CId><Error>NoSuchNumber</Error></Answer>") << 150 << 1;
    // Error precedes the id and is empty, so its presence alone marks a refusal, and the answer
    // cannot be passed on before the id has been read.
    QTest::newRow("refused, error first") << QByteArray("<Answer><Error/><CId>3</CId></Answer>") << 3 << 1;
    QTest::newRow("bare id") << QByteArray("<CId>42</CId>") << 42 << 0;
}

void tst_SMSTagHandler::answersReachTracker()
{
    QFETCH(QByteArray, inner);
    QFETCH(int, cId);
    QFETCH(int, isError);
    // The rows answer ids 3, 42 and 150, so ids are drawn first to have them pending. The loop
    // count matches the highest id in the rows.
    for (int i = 0; i < 150; ++i)
        m_manager->getNewCId();
    QSignalSpy answered(m_manager, &REQ_ANS_Manager::REQ_ANS_Received);
    feed(frame(inner));
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first(), (QVariantList{QStringLiteral("DEFAULT"), cId, isError}));
    // Once answered, the id must have left the pending set.
    QVERIFY(!m_manager->isPending(uint(cId)));

    // an answer without an id reports nothing
    feed(frame("<Answer><Error>x</Error></Answer>"));
    QCOMPARE(answered.count(), 1);
}

// State must not leak between events of one frame: the third has no Text, and must be reported as
// a typing notice from 202, not with data of the first.
void tst_SMSTagHandler::twoEventsInOneFrame()
{
    feed(frame("<Receive_EV><Number>201</Number><Text>one</Text></Receive_EV>"
               "<Acknowledge_EV><SMSId>9</SMSId><Status>Sent</Status></Acknowledge_EV>"
               "<Receive_EV><Number>202</Number>" + wireUserData("<Notify2>Write start</Notify2>") + "</Receive_EV>"));
    QCOMPARE(m_relays->fired, (QStringList{"text", "ack", "notify2"}));
    QCOMPARE(m_relays->messages.at(0)->getText(), QStringLiteral("one"));
    QCOMPARE(m_relays->messages.at(1)->getNumber(), QStringLiteral("202"));
    QCOMPARE(m_relays->acks.first()->getStatus(), int(Message_ACK::Sent));
}

// Generates a main() without GUI support. The moc include below is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(tst_SMSTagHandler)
#include "tst_smstaghandler.moc"
