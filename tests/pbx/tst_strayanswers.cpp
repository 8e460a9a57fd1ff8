// Answers the PBX sends late, twice or out of order, over a real link to the PBX test peer: an
// answer of a request that was already answered, that expired or whose connection went is not
// taken for the answer of a newer request of the same kind. What the program acts on is what the
// link and the request tracker report: a message accepted or not sent, a book change, a service
// setting, a hold or an agent's log-in confirmed or refused.
#include "appglobals.h"
#include "group_names.h"
#include "linkfixture.h"
#include "message.h"
#include "pbxinfo.h"
#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "qtextcodecibm852.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>

class tst_StrayAnswers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void strayAnswerLeavesTheNewRequestItsOwn_data();
    void strayAnswerLeavesTheNewRequestItsOwn();

private:
    struct Report
    {
        QString kind;
        int cId;
        int isError;
    };

    // sends one request of the kind through the link's slot, as the program's windows reach it
    void send(const QString &kind, const QSharedPointer<Message> &message);
    // the id the peer read in the count-th request of that element
    QString cIdOf(const QString &module, const QString &request, int count) const;

    QTemporaryDir m_dir;
    PbxPeer *m_peer = nullptr;
    Link *m_link = nullptr;
    // the tracker's clock, read in the link's thread too
    std::atomic<qint64> m_now{0};
    QList<Report> m_answers;
    QList<Report> m_expired;
};

namespace {

struct Kind
{
    QString module;
    QString request;
    // the name the tracker reports the request's answer under
    QString reported;
};

const QMap<QString, Kind> &kinds()
{
    static const QMap<QString, Kind> all = {
        {QStringLiteral("message"), {QStringLiteral("SMS"), QStringLiteral("Send_REQ"), QStringLiteral("SMS_Send")}},
        {QStringLiteral("book change"),
         {QStringLiteral("Sync"), QStringLiteral("SendChange_REQ"), QStringLiteral("EDIT_Group")}},
        {QStringLiteral("service"), {QStringLiteral("Service"), QStringLiteral("Set_REQ"), QStringLiteral("Set_REQ")}},
        {QStringLiteral("hold"), {QStringLiteral("Calls"), QStringLiteral("Hold_REQ"), QStringLiteral("Hold_REQ")}},
        {QStringLiteral("agent log-in"),
         {QStringLiteral("QCC"), QStringLiteral("AgentLog_REQ"), QStringLiteral("AgentLog_REQ")}},
    };
    return all;
}

QSharedPointer<Message> newMessage(const QString &smsId)
{
    QSharedPointer<Message> message(new Message);
    message->setSMSId(smsId);
    message->setNumber(QStringLiteral("201"));
    message->setType(QStringLiteral("Internal"));
    message->setText(QStringLiteral("Are you there?"));
    return message;
}

} // namespace

void tst_StrayAnswers::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QTextCodecIBM852::registerCodec();
    useRunFolders(m_dir, QStringLiteral("tst_strayanswers"));
    qRegisterMetaType<QSharedPointer<Message>>("QSharedPointer<Message>");
    qRegisterMetaType<QSharedPointer<Message_ACK>>("QSharedPointer<Message_ACK>");
}

void tst_StrayAnswers::cleanupTestCase()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

void tst_StrayAnswers::init()
{
    AppGlobals::setEncryptedXml(false);
    AppGlobals::setWatchdogDisabled(true);
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    m_answers.clear();
    m_expired.clear();
    m_peer = new PbxPeer;
    QVERIFY(m_peer->listen(PbxPeer::Transport::Tcp));
    QVERIFY(writeUserData(QStringLiteral("127.0.0.1:%1").arg(m_peer->port())));
    m_link = new Link(shortIntervals());
    // ten minutes pass when the test says so, and only then: no request expires on a slow machine
    m_now = REQ_ANS_Manager::monotonicMs();
    m_link->manager.setClock([this] { return m_now.load(); });
    connect(&m_link->manager, &REQ_ANS_Manager::REQ_ANS_Received, this,
            [this](const QString &kind, int cId, int isError) { m_answers << Report{kind, cId, isError}; });
    connect(&m_link->manager, &REQ_ANS_Manager::REQ_Expired, this,
            [this](const QString &kind, int cId) { m_expired << Report{kind, cId, 0}; });
    m_link->call(&PBXConnect::initConnection);
    QVERIFY(m_peer->waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get")));
    QTRY_COMPARE(PBXInfo::codePage(), QStringLiteral("UTF-8"));
}

void tst_StrayAnswers::cleanup()
{
    delete m_link;
    m_link = nullptr;
    delete m_peer;
    m_peer = nullptr;
    AppGlobals::setWatchdogDisabled(false);
}

void tst_StrayAnswers::send(const QString &kind, const QSharedPointer<Message> &message)
{
    PBXConnect *link = m_link->link;
    if (kind == QLatin1String("message")) {
        QMetaObject::invokeMethod(link, [link, message] { link->sendSMS_Send_REQ(message); }, Qt::QueuedConnection);
    } else if (kind == QLatin1String("book change")) {
        QSharedPointer<Group_Names> group(new Group_Names);
        group->setGn_id(12);
        group->setGn_name(QStringLiteral("Sales"));
        QMetaObject::invokeMethod(link, [link, group] { link->updateGroupNamesGroup(group); }, Qt::QueuedConnection);
    } else if (kind == QLatin1String("service")) {
        QMetaObject::invokeMethod(link, [link] { link->onSendDndSettings(1); }, Qt::QueuedConnection);
    } else if (kind == QLatin1String("hold")) {
        QMetaObject::invokeMethod(link, [link] { link->holdCallWithCR(QStringLiteral("4711")); }, Qt::QueuedConnection);
    } else {
        QMetaObject::invokeMethod(
            link, [link] { link->onChangeAgentStateInCcQueue(QStringLiteral("Login"), QStringLiteral("300")); },
            Qt::QueuedConnection);
    }
}

QString tst_StrayAnswers::cIdOf(const QString &module, const QString &request, int count) const
{
    const QList<PeerElement> seen = m_peer->received(module, request);
    return seen.size() >= count ? seen.at(count - 1).value(QStringLiteral("CId")) : QString();
}

void tst_StrayAnswers::strayAnswerLeavesTheNewRequestItsOwn_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("kind");
    // duplicate: the PBX refused the first request and sends the refusal again after the second
    // went out; late: the first expired unanswered and its refusal comes after the second went
    // out; out of order: the same, the second's answer first; relink: the first went with a lost
    // connection and its refusal comes on the next one
    for (const char *order : {"duplicate", "late", "out of order", "relink"}) {
        for (auto it = kinds().cbegin(); it != kinds().cend(); ++it)
            QTest::addRow("%s, %s", order, qPrintable(it.key())) << QString::fromLatin1(order) << it.key();
    }
}

// A request's answer comes from the PBX after a stray answer of an earlier request of the same kind:
// the new request is confirmed by its own answer, once, and the stray one changes nothing.
void tst_StrayAnswers::strayAnswerLeavesTheNewRequestItsOwn()
{
    QFETCH(QString, order);
    QFETCH(QString, kind);
    const Kind k = kinds().value(kind);
    PBXConnect *link = m_link->link;
    QSignalSpy accepted(link, &PBXConnect::messageAccepted);
    QSignalSpy notSent(link, &PBXConnect::messageNotSent);
    const QSharedPointer<Message> first = newMessage(QStringLiteral("18BCFE568000001"));
    const QSharedPointer<Message> second = newMessage(QStringLiteral("18BCFE568000002"));
    const auto reportsOf = [this, &k](int cId) {
        QList<int> errors;
        for (const Report &r : qAsConst(m_answers)) {
            if (r.kind == k.reported && r.cId == cId)
                errors << r.isError;
        }
        return errors;
    };

    send(kind, first);
    QVERIFY(m_peer->waitForRequest(k.module, k.request));
    const QString firstId = cIdOf(k.module, k.request, 1);
    QVERIFY(!firstId.isEmpty());
    const QString refusal = QStringLiteral("<Answer><CId>%1</CId><Error>NoRights</Error></Answer>").arg(firstId);

    if (order == QLatin1String("duplicate")) {
        m_peer->sendDocument(k.module, refusal);
        QTRY_COMPARE(reportsOf(firstId.toInt()), QList<int>{1});
    } else if (order == QLatin1String("relink")) {
        m_peer->dropClients();
        QVERIFY(m_peer->waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), 60000, 2));
        // the peer switches the new connection to UTF-8 as well: the link writes in it again
        QVERIFY(m_peer->waitForConnections(2));
    } else {
        m_now += REQ_ANS_Manager::ExpiryMs + 1;
        // a clock set forward has the tracker look at once
        m_link->manager.setClock([this] { return m_now.load(); });
        QTRY_VERIFY(std::any_of(m_expired.cbegin(), m_expired.cend(),
                                [&](const Report &r) { return r.kind == k.reported && r.cId == firstId.toInt(); }));
    }
    if (kind == QLatin1String("message")) {
        // the first message was refused, given up unanswered, or went with its connection
        QTRY_COMPARE(notSent.count(), 1);
        QCOMPARE(notSent.first().first().value<QSharedPointer<Message>>(), first);
    }
    const int answersBefore = m_answers.size();

    send(kind, second);
    QVERIFY(m_peer->waitForRequest(k.module, k.request, 60000, 2));
    const QString secondId = cIdOf(k.module, k.request, 2);
    QVERIFY(!secondId.isEmpty());
    const QString taken = QStringLiteral("<Answer><CId>%1</CId></Answer>").arg(secondId);
    if (order == QLatin1String("out of order")) {
        m_peer->sendDocument(k.module, taken);
        m_peer->sendDocument(k.module, refusal);
    } else {
        m_peer->sendDocument(k.module, refusal);
        m_peer->sendDocument(k.module, taken);
    }
    // a last request answered behind them: everything the peer sent before has been read when its
    // answer is reported
    QMetaObject::invokeMethod(link, [link] { link->getPauseList(); }, Qt::QueuedConnection);
    const int pauseLists = m_peer->received(QStringLiteral("QCC"), QStringLiteral("GetPauseCodes_REQ")).size() + 1;
    QVERIFY(m_peer->waitForRequest(QStringLiteral("QCC"), QStringLiteral("GetPauseCodes_REQ"), 60000, pauseLists));
    const QString lastId = cIdOf(QStringLiteral("QCC"), QStringLiteral("GetPauseCodes_REQ"), pauseLists);
    m_peer->sendDocument(QStringLiteral("QCC"), QStringLiteral("<Answer><CId>%1</CId></Answer>").arg(lastId));
    QTRY_VERIFY(std::any_of(m_answers.cbegin() + answersBefore, m_answers.cend(),
                            [&](const Report &r) { return r.cId == lastId.toInt(); }));

    // the second request is confirmed by its own answer, once, and never refused; an answered or
    // expired first request hears nothing more (one still waiting from the lost connection may
    // take its own answer)
    QStringList own, stray;
    for (int i = answersBefore; i < m_answers.size(); ++i) {
        const Report &r = m_answers.at(i);
        const QString line = QStringLiteral("%1 %2 %3").arg(r.kind).arg(r.cId).arg(r.isError);
        if (r.kind == k.reported && r.cId == secondId.toInt())
            own << line;
        else if (r.cId == firstId.toInt())
            stray << line;
    }
    QCOMPARE(own, QStringList{QStringLiteral("%1 %2 0").arg(k.reported, secondId)});
    if (order != QLatin1String("relink"))
        QCOMPARE(stray, QStringList());
    if (kind == QLatin1String("message")) {
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(accepted.first().first().value<QSharedPointer<Message>>(), second);
        QCOMPARE(notSent.count(), 1);
    }
}

QTEST_GUILESS_MAIN(tst_StrayAnswers)
#include "tst_strayanswers.moc"
