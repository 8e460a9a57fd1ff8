#include "appglobals.h"
#include "qtextcodecibm852.h"
#include "linkfixture.h"
#include "message.h"
#include "pbxinfo.h"
#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "smswire.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Messages over a real TCP link: what the client sends reaches the PBX as written, what the PBX
// sends comes out of the reader as the right record.
class tst_SMSOverLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void chatMessageReachesPeer();
    void messageOfAClosedConnectionIsNotSent();
    void peerMessagesArriveAsRecords();
    void userTextsReachThePeerAsWritten_data();
    void userTextsReachThePeerAsWritten();
    void groupNamesArriveWhole_data();
    void groupNamesArriveWhole();
    void strayAnswersLeaveTheMessageWaiting_data();
    void strayAnswersLeaveTheMessageWaiting();

private:
    QTemporaryDir m_dir;
    PbxPeer *m_peer = nullptr;
    Link *m_link = nullptr;
    // every document the peer received, as bytes
    QList<QByteArray> m_documents;
};

namespace {

QString received(const QString &number, const QString &inner)
{
    return QStringLiteral("<Receive_EV><SMSId>18BCFE5680A0001</SMSId><Number>%1</Number><Type>Internal</Type>%2"
                          "</Receive_EV>")
        .arg(number, inner);
}

} // namespace

void tst_SMSOverLink::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QTextCodecIBM852::registerCodec();
    useRunFolders(m_dir, QStringLiteral("tst_smsoverlink"));
    qRegisterMetaType<QSharedPointer<Message>>("QSharedPointer<Message>");
    qRegisterMetaType<QSharedPointer<Message_ACK>>("QSharedPointer<Message_ACK>");
}

void tst_SMSOverLink::cleanupTestCase()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

void tst_SMSOverLink::init()
{
    AppGlobals::setEncryptedXml(false);
    AppGlobals::setWatchdogDisabled(true);
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    m_documents.clear();
    m_peer = new PbxPeer;
    // rows named after the code page "IBM852" talk to a PBX that stays in it
    const bool ownCodePage = QByteArray(QTest::currentDataTag()).startsWith("IBM852");
    m_peer->setUtf8OnRequest(!ownCodePage);
    connect(m_peer, &PbxPeer::clientConnected, this, [this](PbxPeerSession *session) {
        connect(session, &PbxPeerSession::documentReceived, this, [this](const QByteArray &doc) { m_documents << doc; });
    });
    QVERIFY(m_peer->listen(PbxPeer::Transport::Tcp));
    QVERIFY(writeUserData(QStringLiteral("127.0.0.1:%1").arg(m_peer->port())));
    m_link = new Link(PBXConnect::Intervals());
    m_link->call(&PBXConnect::initConnection);
    QVERIFY(m_peer->waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get")));
    // the peer answers the greeting by switching to UTF-8, which the writers follow
    if (!ownCodePage)
        QTRY_COMPARE(PBXInfo::codePage(), QStringLiteral("UTF-8"));
}

void tst_SMSOverLink::cleanup()
{
    delete m_link;
    delete m_peer;
    AppGlobals::setWatchdogDisabled(false);
}

void tst_SMSOverLink::chatMessageReachesPeer()
{
    QStringList answers;
    connect(&m_link->manager, &REQ_ANS_Manager::REQ_ANS_Received, this,
            [&answers](const QString &kind, int cId, int isError) {
                answers << QStringLiteral("%1 %2 %3").arg(kind).arg(cId).arg(isError);
            });

    QSharedPointer<Message> message(new Message);
    message->setSMSId(QStringLiteral("18BCFE56800000a"));
    message->setNumber(QStringLiteral("201"));
    message->setType(QStringLiteral("Internal"));
    message->setText(QString::fromUtf8("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 <b> & ##SAVE_FILE##"));
    PBXConnect *link = m_link->link;
    QMetaObject::invokeMethod(link, [link, message] { link->sendSMS_Send_REQ(message); }, Qt::QueuedConnection);
    QVERIFY(m_peer->waitForRequest(QStringLiteral("SMS"), QStringLiteral("Send_REQ")));

    // as the peer cuts it out of the stream: up to the end tag, the writer's final newline aside
    QCOMPARE(m_documents.last(),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<VEXIL>\n"
                        "    <SMS>\n"
                        "        <Send_REQ>\n"
                        "            <CId>1</CId>\n"
                        "            <SMSId>18BCFE56800000a</SMSId>\n"
                        "            <Number>201</Number>\n"
                        "            <Type>Internal</Type>\n"
                        "            <Text>Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 &lt;b&gt; &amp; ##SAVE_FILE##</Text>\n"
                        "        </Send_REQ>\n"
                        "    </SMS>\n"
                        "</VEXIL>"));

    // the PBX refuses it: the request tracker hears of an error on a message, and the link
    // reports that message not sent
    QSignalSpy notSent(link, &PBXConnect::messageNotSent);
    m_peer->sendDocument(QStringLiteral("SMS"), QStringLiteral("<Answer><CId>1</CId><Error>NoRights</Error></Answer>"));
    QTRY_COMPARE(answers, QStringList{"SMS_Send 1 1"});
    QTRY_COMPARE(notSent.count(), 1);
    QCOMPARE(notSent.first().first().value<QSharedPointer<Message>>(), message);
}

// The link closes its connection itself and connects anew (the PBX did not answer the greeting or
// the login in time): a message still waiting for its answer on the old connection is reported
// not sent then, not ten minutes later when its request expires.
void tst_SMSOverLink::messageOfAClosedConnectionIsNotSent()
{
    QSharedPointer<Message> message(new Message);
    message->setSMSId(QStringLiteral("18BCFE56800000b"));
    message->setNumber(QStringLiteral("201"));
    message->setType(QStringLiteral("Internal"));
    message->setText(QStringLiteral("Anyone there?"));
    PBXConnect *link = m_link->link;
    QSignalSpy notSent(link, &PBXConnect::messageNotSent);
    QMetaObject::invokeMethod(link, [link, message] { link->sendSMS_Send_REQ(message); }, Qt::QueuedConnection);
    // the peer has no messages module: no answer comes
    QVERIFY(m_peer->waitForRequest(QStringLiteral("SMS"), QStringLiteral("Send_REQ")));
    QCOMPARE(notSent.count(), 0);
    m_link->call(&PBXConnect::initConnection);
    QVERIFY(m_peer->waitForConnections(2));
    QTRY_COMPARE(notSent.count(), 1);
    QCOMPARE(notSent.first().first().value<QSharedPointer<Message>>(), message);
}

void tst_SMSOverLink::peerMessagesArriveAsRecords()
{
    QStringList records;
    PBXReader *reader = m_link->reader;
    const auto keep = [&records](const char *signal, const std::function<QString(const Message &)> &fields) {
        return [&records, signal, fields](QSharedPointer<Message> m) {
            records << QLatin1String(signal) + QLatin1Char(' ') + fields(*m);
        };
    };
    connect(reader, &PBXReader::parsingSMSTextMessageFinished, this,
            keep("text", [](const Message &m) { return m.getNumber() + QLatin1Char(' ') + m.getText(); }));
    connect(reader, &PBXReader::parsingSMSConferenceUserDataFinished, this, keep("conference", [](const Message &m) {
                return QStringList{m.getNumber(), m.getConferenceId(), m.getConferenceMsgId(), m.getConferenceName(),
                                   m.getText(), m.getNotify2()}
                    .join(QLatin1Char(' '));
            }));
    connect(reader, &PBXReader::parsingSMSGpsUserDataFinished, this, keep("gps", [](const Message &m) {
                return QStringLiteral("%1 %2 %3 %4").arg(m.getNumber()).arg(m.getGpsKind()).arg(m.getLatitude(),
                                                                                                 m.getLongitude());
            }));
    connect(reader, &PBXReader::parsingSMSUserDataNotify2Finished, this,
            keep("typing", [](const Message &m) { return m.getNumber() + QLatin1Char(' ') + m.getNotify2(); }));
    connect(reader, &PBXReader::parsingSMSAcknowledgeEVFinished, this, [&records](QSharedPointer<Message_ACK> a) {
        records << QStringLiteral("ack %1 %2").arg(a->getSMSId()).arg(a->getStatus());
    });

    const QString sms = QStringLiteral("SMS");
    m_peer->sendDocument(sms, received(QStringLiteral("202"), QString::fromUtf8("<Text>Dzie\xc5\x84 dobry</Text>")));
    m_peer->sendDocument(
        sms, received(QStringLiteral("203"),
                      wireUserData(QStringLiteral("<ConferenceV2><Type>Conference</Type><Id>17</Id><Text>a##lt;b</Text>"
                                              "<MSGId>m1</MSGId><Name>Team</Name><Parts>201,203</Parts>"
                                              "</ConferenceV2>"))));
    m_peer->sendDocument(
        sms, received(QStringLiteral("203"),
                      wireUserData(QStringLiteral("<ConferenceV2><Type>Conference</Type><Id>17</Id><Text>file</Text>"
                                              "<MSGId>m2</MSGId><Name>Team</Name><Parts>201,203</Parts><Data><File>"
                                              "<Begin><FileID>F1</FileID><FileType>1</FileType><FileName>a.txt"
                                              "</FileName><FileSize>3</FileSize></Begin></File></Data>"
                                              "</ConferenceV2>"))));
    // a one-to-one file notice is taken up by the history, not here
    m_peer->sendDocument(sms, received(QStringLiteral("204"),
                                       wireUserData(QStringLiteral("<File><Fail><FileID>F2</FileID></Fail></File>"))));
    m_peer->sendDocument(
        sms, received(QStringLiteral("205"),
                      wireUserData(QStringLiteral("<GPS><Data><Latitude>52.23</Latitude><Longitude>21.01</Longitude>"
                                              "</Data></GPS>"))));
    m_peer->sendDocument(sms, received(QStringLiteral("206"), wireUserData(QStringLiteral("<Notify2>Write start</Notify2>"))));
    m_peer->sendDocument(sms, QStringLiteral("<Acknowledge_EV><SMSId>18BCFE56800000a</SMSId><Status>Delivered</Status>"
                                             "</Acknowledge_EV>"));

    QTRY_COMPARE(records, (QStringList{QString::fromUtf8("text 202 Dzie\xc5\x84&nbsp;dobry"),
                                       "conference 203 17 m1 Team a&lt;b ", "conference 203 17 m2 Team file ",
                                       "gps 205 7 52.23 21.01", "typing 206 Write start",
                                       "ack 18BCFE56800000a 3"}));
}

namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// the "Text" of a group message's markup as the PBX reads it: the fragment parsed, the markup's
// codes turned back
QString markupText(const QString &markup)
{
    QXmlStreamReader xml(markup);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Text"))
            return Message::unescapeMarkupValue(xml.readElementText());
    }
    return QStringLiteral("(no Text in the markup: %1)").arg(xml.errorString());
}

} // namespace

// What the user wrote reaches the PBX as written, as an SMS and inside a group message's markup,
// in both code pages, and the request after it arrives whole. Characters XML cannot carry at all
// (control characters, a half of a surrogate pair) are left out or stand as U+FFFD; they never
// break the request they are in.
void tst_SMSOverLink::userTextsReachThePeerAsWritten_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wireNumber");
    QTest::addColumn<QString>("wireText");
    const QString plain = QStringLiteral("+48 600 700 800");
    // (the markup's own codes, "##lt;" and its kin, typed as they are, come back as the characters
    // they stand for: the code is the markup's, other clients read it so)
    const QString markup = QStringLiteral("<b>x</b> &amp; ]]> \"'\" <![CDATA[ ##SAVE_FILE## &#65; ##");
    const QString emoji = utf8("\xf0\x9f\x98\x80 \xf0\x9f\x87\xb5\xf0\x9f\x87\xb1 e\xcc\x81 \xe2\x80\x8f\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d");
    const QString polish = utf8("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85 ja\xc5\xba\xc5\x84 \xe2\x80\x94 \xc5\x81\xc5\x9a\xc5\xbb");
    // Latin-1 letters whose bytes stand for other letters in the PBX's code page, and letters
    // it lacks
    const QString edges = utf8("\xc3\x84 \xc2\xa4 \xc2\xa5 \xc2\xbd \xc3\xbc\xc3\x9f \xe2\x82\xac \xc2\xa9 ~ \xc3\xbf");
    const QString lines = QStringLiteral("one\ntwo\tthree  four");
    const QString controls = QStringLiteral("a") + QChar(0x01) + QLatin1Char('b') + QChar(0x0B) + QLatin1Char('c')
                             + QChar(0x1B) + QLatin1Char('d') + QChar(0xFFFE) + QLatin1Char('e');
    const QString halfPair = QStringLiteral("x") + QChar(0xD83D) + QStringLiteral("y z") + QChar(0xDE00);
    const QString halfPairShown = QStringLiteral("x") + QChar(0xFFFD) + QStringLiteral("y z") + QChar(0xFFFD);
    const QString longText = QStringLiteral("0123456789").repeated(300) + utf8("\xf0\x9f\x98\x80");
    for (const char *page : {"UTF-8", "IBM852"}) {
        const auto row = [page](const char *name, const QString &number, const QString &text, const QString &wireNumber,
                                const QString &wireText) {
            QTest::addRow("%s %s", page, name) << number << text << wireNumber << wireText;
        };
        row("plain", plain, QStringLiteral("Hello"), plain, QStringLiteral("Hello"));
        row("the markup's own characters", QStringLiteral("600<&>700"), markup, QStringLiteral("600<&>700"), markup);
        row("emoji, a flag, an accent, right to left", plain, emoji, plain, emoji);
        row("Polish letters and the dash", plain, polish, plain, polish);
        row("letters at the code page's edges", plain, edges, plain, edges);
        row("lines, a tab, two blanks", plain, lines, plain, lines);
        row("control characters", plain, controls, plain, QStringLiteral("abcde"));
        row("halves of a surrogate pair", QStringLiteral("601") + QChar(0xD83D), halfPair,
            QStringLiteral("601") + QChar(0xFFFD), halfPairShown);
        row("a long text", QStringLiteral("0048600700800123456789012345678901234567890"), longText,
            QStringLiteral("0048600700800123456789012345678901234567890"), longText);
        row("letters in the number", QStringLiteral("  SERVICE 12 "), QStringLiteral("x"), QStringLiteral("  SERVICE 12 "),
            QStringLiteral("x"));
    }
}

void tst_SMSOverLink::userTextsReachThePeerAsWritten()
{
    QFETCH(QString, number);
    QFETCH(QString, text);
    QFETCH(QString, wireNumber);
    QFETCH(QString, wireText);
    PBXConnect *link = m_link->link;
    const auto send = [link](const QSharedPointer<Message> &m) {
        QMetaObject::invokeMethod(link, [link, m] { link->sendSMS_Send_REQ(m); }, Qt::QueuedConnection);
    };
    QSharedPointer<Message> sms(new Message);
    sms->setSMSId(QStringLiteral("18BCFE568000001"));
    sms->setNumber(number);
    sms->setType(QStringLiteral("External"));
    sms->setTypeSMS(QStringLiteral("Normal"));
    sms->setTime(QStringLiteral("35"));
    sms->setText(text);
    QSharedPointer<Message> group(new Message);
    group->setSMSId(QStringLiteral("18BCFE568000002"));
    group->setNumber(number);
    group->setType(QStringLiteral("Internal"));
    group->setText(text);
    group->setConferenceId(QStringLiteral("17"));
    group->setConferenceMsgId(QStringLiteral("18BCFE568000003"));
    group->setConferenceName(text.left(26));
    group->setConferenceParts(QStringLiteral("l201;") + number);
    group->setConferenceType(1);
    QSharedPointer<Message> next(new Message);
    next->setSMSId(QStringLiteral("18BCFE568000004"));
    next->setNumber(QStringLiteral("201"));
    next->setType(QStringLiteral("Internal"));
    next->setText(QStringLiteral("next"));
    send(sms);
    send(group);
    send(next);

    const QString sms_ = QStringLiteral("SMS");
    const QString req = QStringLiteral("Send_REQ");
    QVERIFY2(m_peer->waitForRequest(sms_, req, 60000, 3),
             qPrintable(QStringLiteral("%1 of 3 requests read whole").arg(m_peer->received(sms_, req).size())));
    const QList<PeerElement> wire = m_peer->received(sms_, req);
    QCOMPARE(wire.size(), 3);
    QCOMPARE(wire.at(0).value(QStringLiteral("SMSId")), sms->getSMSId());
    QCOMPARE(wire.at(0).value(QStringLiteral("Number")), wireNumber);
    QCOMPARE(wire.at(0).value(QStringLiteral("Text")), wireText);
    QCOMPARE(wire.at(1).value(QStringLiteral("Number")), wireNumber + QStringLiteral("@17"));
    QCOMPARE(markupText(wire.at(1).value(QStringLiteral("UserData"))), wireText);
    QCOMPARE(wire.at(2).value(QStringLiteral("Text")), QStringLiteral("next"));
}

// A group's name is kept to its first 26 characters; a name whose 26th character is the first half
// of an emoji loses the whole emoji, never keeps half of it, which no request could carry back.
void tst_SMSOverLink::groupNamesArriveWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kept");
    const QString smile = utf8("\xf0\x9f\x98\x80");
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxy"); // 25
    QTest::newRow("26 letters") << letters + QStringLiteral("zZZ") << letters + QStringLiteral("z");
    QTest::newRow("an emoji across the end") << letters + smile + QStringLiteral("!") << letters;
    QTest::newRow("an emoji just before the end") << letters.left(24) + smile + QStringLiteral("!!")
                                                  << letters.left(24) + smile;
    QTest::newRow("the markup's characters") << QStringLiteral("a<b & c>d") << QStringLiteral("a<b & c>d");
}

void tst_SMSOverLink::groupNamesArriveWhole()
{
    QFETCH(QString, name);
    QFETCH(QString, kept);
    QStringList names;
    connect(m_link->reader, &PBXReader::parsingSMSConferenceUserDataFinished, this,
            [&names](QSharedPointer<Message> m) { names << m->getConferenceName(); });
    QString escaped = name;
    escaped.replace(QLatin1String("&"), QLatin1String("##amp;")).replace(QLatin1String("<"), QLatin1String("##lt;"))
        .replace(QLatin1String(">"), QLatin1String("##gt;"));
    m_peer->sendDocument(QStringLiteral("SMS"),
                         received(QStringLiteral("203"),
                                  wireUserData(QStringLiteral("<ConferenceV2><Type>Conference</Type><Id>17</Id>"
                                                              "<Text>hi</Text><MSGId>m1</MSGId><Name>%1</Name>"
                                                              "<Parts>201;203</Parts></ConferenceV2>")
                                                   .arg(escaped))));
    QTRY_COMPARE(names, QStringList{kept});
}

// Answers of the PBX that name no message of the link (no id, another id, an id that is no number)
// change nothing: the message waits for its own answer, which then marks it sent once.
void tst_SMSOverLink::strayAnswersLeaveTheMessageWaiting_data()
{
    QTest::addColumn<QStringList>("stray");
    QTest::newRow("no id") << QStringList{"<Answer></Answer>", "<Answer><Error>NoRights</Error></Answer>"};
    QTest::newRow("another id") << QStringList{"<Answer><CId>99</CId></Answer>",
                                               "<Answer><CId>98</CId><Error>NoRights</Error></Answer>"};
    QTest::newRow("an id that is no number") << QStringList{"<Answer><CId>one</CId><Error>NoRights</Error></Answer>",
                                                            "<Answer><CId>-1</CId><Error>x</Error></Answer>"};
}

void tst_SMSOverLink::strayAnswersLeaveTheMessageWaiting()
{
    QFETCH(QStringList, stray);
    PBXConnect *link = m_link->link;
    QSignalSpy notSent(link, &PBXConnect::messageNotSent);
    QSignalSpy accepted(link, &PBXConnect::messageAccepted);
    QSharedPointer<Message> message(new Message);
    message->setSMSId(QStringLiteral("18BCFE568000010"));
    message->setNumber(QStringLiteral("+48 600 700 800"));
    message->setType(QStringLiteral("External"));
    message->setTypeSMS(QStringLiteral("Normal"));
    message->setTime(QStringLiteral("35"));
    message->setText(QStringLiteral("Are you there?"));
    QMetaObject::invokeMethod(link, [link, message] { link->sendSMS_Send_REQ(message); }, Qt::QueuedConnection);
    QVERIFY(m_peer->waitForRequest(QStringLiteral("SMS"), QStringLiteral("Send_REQ")));
    const QString cId = m_peer->received(QStringLiteral("SMS"), QStringLiteral("Send_REQ")).last().value(QStringLiteral("CId"));
    for (const QString &answer : qAsConst(stray))
        m_peer->sendDocument(QStringLiteral("SMS"), answer);
    // the own answer after them: everything before it has been read when it is
    m_peer->sendDocument(QStringLiteral("SMS"), QStringLiteral("<Answer><CId>%1</CId></Answer>").arg(cId));
    QTRY_COMPARE(accepted.count(), 1);
    QCOMPARE(accepted.first().first().value<QSharedPointer<Message>>(), message);
    QCOMPARE(notSent.count(), 0);
}

QTEST_GUILESS_MAIN(tst_SMSOverLink)
#include "tst_smsoverlink.moc"
