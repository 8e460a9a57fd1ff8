#include "message.h"
#include "pbxconnect.h"
#include "pbxinfo.h"
#include "req_ans_manager.h"

#include <QMutex>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

// The link's SMS request slots: which documents leave, each with its own tracked id.
class tst_SMSLink : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void requestSlots_data();
    void requestSlots();
    void groupTypingGoesToEveryParticipant();
    void missingMessageSendsNothing();
    void applicationStateRegistersForMessages_data();
    void applicationStateRegistersForMessages();

private:
    QThread m_thread;
    QMutex m_mutex;
    REQ_ANS_Manager *m_manager = nullptr;
    PBXConnect *m_link = nullptr;
    // the documents the link wrote, as logged
    QStringList m_sent;
};

void tst_SMSLink::init()
{
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    PBXInfo::setXmlVersion(QStringLiteral("3.9"));
    m_manager = new REQ_ANS_Manager;
    m_link = new PBXConnect;
    m_link->setupThread(&m_thread, m_manager, &m_mutex);
    m_sent.clear();
    connect(m_link, &PBXConnect::writeToLogger, this, [this](const QString &text, bool out) {
        if (out)
            m_sent << text;
    });
}

void tst_SMSLink::cleanup()
{
    delete m_link;
    delete m_manager;
}

void tst_SMSLink::requestSlots_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("content");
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
        m_link->sendSMS_Send_REQ_Notify(QStringLiteral("201"));
    } else if (slot == "ack") {
        m_link->sendACKBufferedRead(QStringLiteral("ABC0001"));
    } else if (slot == "typing") {
        m_link->onMessageTextIsBeingWritten(QStringLiteral("201"));
    } else if (slot == "register") {
        m_link->sendSMSRegister_REQ();
    } else if (slot == "unregister") {
        m_link->sendSMSUnregister_REQ();
    } else {
        QSharedPointer<Message> m(new Message);
        m->setNumber(QStringLiteral("201"));
        m->setType(QStringLiteral("Internal"));
        m->setText(QStringLiteral("hi"));
        m->calculateSMSId();
        m_link->sendSMS_Send_REQ(m);
    }
    QCOMPARE(m_sent.size(), 1);
    const QString doc = m_sent.first();
    QVERIFY2(doc.contains("<SMS>\n        <" + request + ">\n            <CId>1</CId>"), qPrintable(doc));
    QVERIFY2(doc.contains(content), qPrintable(doc));
    QVERIFY(m_manager->isPending(1));
}

void tst_SMSLink::groupTypingGoesToEveryParticipant()
{
    m_link->onMessageTextIsBeingWrittenInConference(QStringLiteral("UCONF17"),
                                                    {QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")});
    QCOMPARE(m_sent.size(), 3);
    const QRegularExpression shape(QStringLiteral("<CId>(\\d+)</CId>\\s*<Number>(\\d+)</Number>"));
    QStringList seen;
    for (const QString &doc : qAsConst(m_sent)) {
        const QRegularExpressionMatch match = shape.match(doc);
        QVERIFY2(match.hasMatch(), qPrintable(doc));
        seen << match.captured(1) + QLatin1Char(':') + match.captured(2);
        QVERIFY(doc.contains(QLatin1String("&lt;Id&gt;17&lt;/Id&gt;")));
    }
    QCOMPARE(seen, (QStringList{"1:201", "2:202", "3:203"}));
    QCOMPARE(m_manager->pendingCount(), 3);

    m_link->onMessageTextIsBeingWrittenInConference(QStringLiteral("17"), {});
    QCOMPARE(m_sent.size(), 3);
}

void tst_SMSLink::missingMessageSendsNothing()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^PBXConnect::sendSMS_Send_REQ : no message"));
    m_link->sendSMS_Send_REQ(QSharedPointer<Message>());
    QCOMPARE(m_sent.size(), 0);
    QCOMPARE(m_manager->pendingCount(), 0);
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
    m_link->sendUpdate_REQ_onlyAppState(index);
    QCOMPARE(m_sent.size(), 2);
    QVERIFY2(m_sent.at(0).contains("<SMS>\n        <" + smsRequest + ">"), qPrintable(m_sent.at(0)));
    QVERIFY2(m_sent.at(1).contains("<Status>"), qPrintable(m_sent.at(1)));
}

QTEST_GUILESS_MAIN(tst_SMSLink)
#include "tst_smslink.moc"
