#include "appglobals.h"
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
    connect(m_peer, &PbxPeer::clientConnected, this, [this](PbxPeerSession *session) {
        connect(session, &PbxPeerSession::documentReceived, this, [this](const QByteArray &doc) { m_documents << doc; });
    });
    QVERIFY(m_peer->listen(PbxPeer::Transport::Tcp));
    QVERIFY(writeUserData(QStringLiteral("127.0.0.1:%1").arg(m_peer->port())));
    m_link = new Link(PBXConnect::Intervals());
    m_link->call(&PBXConnect::initConnection);
    QVERIFY(m_peer->waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get")));
    // the peer answers the greeting by switching to UTF-8, which the writers follow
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

QTEST_GUILESS_MAIN(tst_SMSOverLink)
#include "tst_smsoverlink.moc"
