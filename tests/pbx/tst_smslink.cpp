/*
 * Calls the SMS request slots of PBXConnect directly on an OfflineLink, with no peer at the other
 * end. What a slot writes is collected in the link's sent list, and the tests match fragments of
 * that XML as well as the ids its manager holds as pending. The link is rebuilt before a test or
 * data row, so the expected ids and counts start afresh.
 */
#include "message.h"
#include "offlinelink.h"
#include "pbxinfo.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The link's SMS request slots: which documents leave, each with its own tracked id.
class tst_SMSLink : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before, and cleanup after, a test function, and around each row of a
    // data-driven one.
    void init();
    void cleanup();

    void requestSlots_data();
    void requestSlots();
    void groupTypingGoesToEveryParticipant();
    void missingMessageSendsNothing();
    void applicationStateRegistersForMessages_data();
    void applicationStateRegistersForMessages();

private:
    std::unique_ptr<OfflineLink> m_link;
};

void tst_SMSLink::init()
{
    // These are static settings, not part of the link, so they outlive it and are set again here.
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    PBXInfo::setXmlVersion(QStringLiteral("3.9"));
    m_link = std::make_unique<OfflineLink>();
}

void tst_SMSLink::cleanup()
{
    m_link.reset();
}

void tst_SMSLink::requestSlots_data()
{
    // The key picks the branch in requestSlots. A key without a branch there runs as "message", so
    // a new slot needs both a row and a branch.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("content");
    // The notice is expected escaped because it travels as text inside the outer document, unlike
    // the plain elements of the other requests.
    QTest::newRow("read notice") << "notify" << "Send_REQ" << "&lt;Notify&gt;Message displayed&lt;/Notify&gt;";
    QTest::newRow("buffered receipt") << "ack" << "ReceiveACK_REQ" << "<SMSId>ABC0001</SMSId>";
    QTest::newRow("typing") << "typing" << "Send_REQ" << "&lt;Notify2&gt;Write start&lt;/Notify2&gt;";
    QTest::newRow("register") << "register" << "Register_REQ" << "<Sync />";
    QTest::newRow("unregister") << "unregister" << "Unregister_REQ" << "<CId>1</CId>";
    QTest::newRow("message") << "message" << "Send_REQ" << "<Text>hi</Text>";
}

void tst_SMSLink::requestSlots()
{
    QFETCH(QString, slot);
    QFETCH(QString, request);
    QFETCH(QString, content);
    if (slot == "notify") {
        m_link->link.sendSMS_Send_REQ_Notify(QStringLiteral("201"));
    } else if (slot == "ack") {
        m_link->link.sendACKBufferedRead(QStringLiteral("ABC0001"));
    } else if (slot == "typing") {
        m_link->link.onMessageTextIsBeingWritten(QStringLiteral("201"));
    } else if (slot == "register") {
        m_link->link.sendSMSRegister_REQ();
    } else if (slot == "unregister") {
        m_link->link.sendSMSUnregister_REQ();
    } else {
        QSharedPointer<Message> m(new Message);
        m->setNumber(QStringLiteral("201"));
        m->setType(QStringLiteral("Internal"));
        m->setText(QStringLiteral("hi"));
        m->calculateSMSId();
        // this link has no socket: the message does not go out and is reported at once
        QSignalSpy notSent(&m_link->link, &PBXConnect::messageNotSent);
        // The call is direct and no event loop runs before the count is checked, so the spy has to
        // be attached first.
        m_link->link.sendSMS_Send_REQ(m);
        QCOMPARE(notSent.count(), 1);
        QCOMPARE(notSent.first().first().value<QSharedPointer<Message>>(), m);
    }
    QCOMPARE(m_link->sent.size(), 1);
    const QString doc = m_link->sent.first();
    // The line breaks and indentation are part of the match: they pin the request directly under
    // SMS with CId as its first child.
    QVERIFY2(doc.contains("<SMS>\n        <" + request + ">\n            <CId>1</CId>"), qPrintable(doc));
    QVERIFY2(doc.contains(content), qPrintable(doc));
    // This holds for the "message" row too: its id stays pending although the message was reported
    // as not sent.
    QVERIFY(m_link->manager.isPending(1));
}

void tst_SMSLink::groupTypingGoesToEveryParticipant()
{
    m_link->link.onMessageTextIsBeingWrittenInConference(
        QStringLiteral("UCONF17"), {QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")});
    QCOMPARE(m_link->sent.size(), 3);
    const QRegularExpression shape(QStringLiteral("<CId>(\\d+)</CId>\\s*<Number>(\\d+)</Number>"));
    QStringList seen;
    for (const QString &doc : qAsConst(m_link->sent)) {
        const QRegularExpressionMatch match = shape.match(doc);
        QVERIFY2(match.hasMatch(), qPrintable(doc));
        // Pairs id with recipient, so the first document gives "1:201".
        seen << match.captured(1) + QLatin1Char(':') + match.captured(2);
        // The conference went in as "UCONF17", yet the markup carries only 17.
        QVERIFY(doc.contains(QLatin1String("&lt;Id&gt;17&lt;/Id&gt;")));
    }
    QCOMPARE(seen, (QStringList{"1:201", "2:202", "3:203"}));
    QCOMPARE(m_link->manager.pendingCount(), 3);

    // An empty participant list adds no document, so the count stays at 3.
    m_link->link.onMessageTextIsBeingWrittenInConference(QStringLiteral("17"), {});
    QCOMPARE(m_link->sent.size(), 3);
}

void tst_SMSLink::missingMessageSendsNothing()
{
    // Must precede the call; the test also fails if this warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^PBXConnect::sendSMS_Send_REQ : no message"));
    m_link->link.sendSMS_Send_REQ(QSharedPointer<Message>());
    QCOMPARE(m_link->sent.size(), 0);
    QCOMPARE(m_link->manager.pendingCount(), 0);
}

void tst_SMSLink::applicationStateRegistersForMessages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("smsRequest");
    QTest::newRow("unavailable, no messages") << 4 << "Unregister_REQ";
    QTest::newRow("available") << 7 << "Register_REQ";
    QTest::newRow("busy") << 1 << "Register_REQ";
}

void tst_SMSLink::applicationStateRegistersForMessages()
{
    QFETCH(int, index);
    QFETCH(QString, smsRequest);
    m_link->link.sendUpdate_REQ_onlyAppState(index);
    QCOMPARE(m_link->sent.size(), 2);
    // One call sends two documents, and the order matters: the SMS registration first, then the
    // status.
    QVERIFY2(m_link->sent.at(0).contains("<SMS>\n        <" + smsRequest + ">"), qPrintable(m_link->sent.at(0)));
    QVERIFY2(m_link->sent.at(1).contains("<Status>"), qPrintable(m_link->sent.at(1)));
}

QTEST_GUILESS_MAIN(tst_SMSLink)
#include "tst_smslink.moc"
