// The link's "Sync" requests for phone-book edits and history read marks: which documents go
// out and what they carry.

#include "contacts.h"
#include "group_names.h"
#include "pbxconnect.h"
#include "peerelement.h"
#include "phones.h"
#include "req_ans_manager.h"
#include "userinfo.h"

#include <QMutex>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QXmlStreamReader>

#include <functional>

namespace {

// the request elements of the documents the link wrote
class Sent
{
public:
    // Every text the link logs is parsed while the signal is being emitted, so a test can look at
    // `requests` straight after the call that sent them. The logger's bool is ignored. A text that
    // is no XML adds nothing: after a parse error atEnd() turns true and the loop stops.
    explicit Sent(PBXConnect *link)
    {
        QObject::connect(link, &PBXConnect::writeToLogger, [this](const QString &text, bool) {
            QXmlStreamReader xml(text);
            int depth = 0;
            while (!xml.atEnd()) {
                xml.readNext();
                // The depth grows on start tags only: the root is 1, the module 2, the request 3.
                // In <VEXIL><Sync><Sync_REQ>, the third tag is the one kept.
                if (xml.isStartElement() && ++depth == 3) {
                    requests << PeerElement::read(xml);
                    // read() takes the request up to its own end tag, which this loop then never
                    // sees, so its level is taken off by hand. Without this a second request in
                    // the same document would count as depth 4 and be missed.
                    --depth;
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
        });
    }
    // In the order written, growing until the test function or data row ends.
    QList<PeerElement> requests;
};

// Id 0 makes a number the PBX does not know yet, which an edit sends as an addition; any other id
// used here marks one it already has.
Phones *phone(int id, const QString &number)
{
    auto *p = new Phones;
    p->setPh_id(id);
    p->setPh_number(number);
    return p;
}

} // namespace

using SendChange = std::function<void(PBXConnect *)>;
// QTest keeps the values of a data row as QVariant, so the function type has to be declared before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(SendChange)

class tst_SyncRequests : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so every row starts with a new link and an
    // empty list of requests.
    void init();
    void cleanup();

    void editedContact_data();
    void editedContact();
    void newContactKeepsWhatWasNeverSet();
    void favouriteToggles();
    void changesAreTrackedByKind_data();
    void changesAreTrackedByKind();
    void vipNumbersNeedThePermission();
    void groupConversationReadMarks();
    void messageHistoryWithoutMarker();

private:
    // Shared by the links of all rows: each link registers its requests here, and the answers are
    // fed in by hand.
    REQ_ANS_Manager m_manager;
    QMutex m_mutex;
    PBXConnect *m_link = nullptr;
    Sent *m_sent = nullptr;
};

void tst_SyncRequests::init()
{
    m_link = new PBXConnect;
    m_link->setupThread(QThread::currentThread(), &m_manager, &m_mutex);
    m_sent = new Sent(m_link);
    // The flag is static and outlives a test; vipNumbersNeedThePermission() leaves it true, which
    // would otherwise reach the tests after it.
    UserInfo::setHasVipBook(false);
}

void tst_SyncRequests::cleanup()
{
    delete m_sent;
    delete m_link;
}

void tst_SyncRequests::editedContact_data()
{
    QTest::addColumn<QString>("extno");
    QTest::addColumn<bool>("withNewNumber");
    QTest::addColumn<int>("removed");
    // The RowType of each expected request, in order; an empty list means that nothing may be
    // sent.
    QTest::addColumn<QStringList>("documents");
    // Here number 111 (id 5) travels in Update, 222 (id 0) in AddField, and ids 7 and 8 in
    // DelField.
    QTest::newRow("private contact, new and removed numbers")
        << QString() << true << 2 << QStringList({"Update", "AddField", "DelField"});
    QTest::newRow("private contact, numbers all known") << QString() << false << 0 << QStringList({"Update"});
    QTest::newRow("subscriber: only numbers travel") << QStringLiteral("201") << true << 1
                                                     << QStringList({"AddField", "DelField"});
    QTest::newRow("subscriber, nothing added or removed") << QStringLiteral("201") << false << 0 << QStringList();
}

void tst_SyncRequests::editedContact()
{
    QFETCH(QString, extno);
    QFETCH(bool, withNewNumber);
    QFETCH(int, removed);
    QFETCH(QStringList, documents);
    auto *contact = new Contacts;
    contact->setCont_id(12);
    QString name = QStringLiteral("Ann");
    contact->setCont_name(name);
    if (!extno.isEmpty())
        contact->setCont_extno(extno);
    contact->getCont_phones() << phone(5, QStringLiteral("111"));
    if (withNewNumber)
        contact->getCont_phones() << phone(0, QStringLiteral("222"));
    // The removed numbers share the text "9" and differ by id alone: 7, then 8.
    for (int i = 0; i < removed; ++i)
        contact->getCont_phonesToRemove() << phone(7 + i, QStringLiteral("9"));
    m_link->updateSubscriberInPBX(contact);

    QStringList kinds;
    for (const PeerElement &r : qAsConst(m_sent->requests))
        kinds << r.value("Row/RowType");
    // Checked before the loop below, which would pass unnoticed over a document that was not sent,
    // and has nothing to check in the row without documents.
    QCOMPARE(kinds, documents);
    for (const PeerElement &r : qAsConst(m_sent->requests)) {
        const PeerElement object = r.child("Row").child("Contact");
        QCOMPARE(object.value("ContactId"), QStringLiteral("12"));
        // A phone is noted by its number, or by its PhoneId where the element has no Number. For
        // DelField only the count is compared.
        QStringList numbers;
        for (const PeerElement &c : object.children)
            if (c.name == QLatin1String("Phone"))
                numbers << (c.has("Number") ? c.value("Number") : c.value("PhoneId"));
        if (r.value("Row/RowType") == QLatin1String("Update"))
            QCOMPARE(numbers, QStringList({"111"}));
        else if (r.value("Row/RowType") == QLatin1String("AddField"))
            QCOMPARE(numbers, QStringList({"222"}));
        else
            QCOMPARE(numbers.size(), removed);
    }
}

void tst_SyncRequests::newContactKeepsWhatWasNeverSet()
{
    auto *contact = new Contacts;
    // The second phone has no number and must be left out, hence the single Phone element expected
    // at the end.
    contact->getCont_phones() << phone(0, QStringLiteral("333")) << phone(0, QString());
    m_link->addNewSubscriberToPBX(contact);
    QCOMPARE(m_sent->requests.size(), 1);
    const PeerElement object = m_sent->requests.first().child("Row").child("Contact");
    QVERIFY(!object.has("Name"));
    QCOMPARE(object.value("Favourite"), QStringLiteral("9999999"));
    // A null and an empty QString compare equal, so has() is needed to prove that Info is sent
    // empty, in contrast to Name, which is not sent.
    QVERIFY(object.has("Info"));
    QCOMPARE(object.value("Info"), QString());
    int numbers = 0;
    for (const PeerElement &c : object.children)
        numbers += c.name == QLatin1String("Phone");
    QCOMPARE(numbers, 1);
}

// The value sent is the reverse of the argument: 1 goes out as "0" and 0 as "1", for contacts and
// groups alike.
void tst_SyncRequests::favouriteToggles()
{
    m_link->updateContactsFavoriteStatus(QStringLiteral("12"), 1);
    m_link->updateGroupNamesFavoriteStatus(QStringLiteral("3"), 0);
    QCOMPARE(m_sent->requests.size(), 2);
    QCOMPARE(m_sent->requests.at(0).value("Row/Contact/Favourite"), QStringLiteral("0"));
    QCOMPARE(m_sent->requests.at(1).value("Row/Group/Favourite"), QStringLiteral("1"));
    QCOMPARE(m_sent->requests.at(1).value("Row/Group/GroupId"), QStringLiteral("3"));
}

void tst_SyncRequests::changesAreTrackedByKind_data()
{
    using Send = SendChange;
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("kind");
    // Builds a fresh contact on each call. The rows run after this function has returned, so they
    // capture the builder by value.
    const auto contact = [] {
        auto *c = new Contacts;
        c->setCont_id(12);
        QString name = QStringLiteral("Ann");
        c->setCont_name(name);
        // With a group, a new number and a removed one, the same contact gives each kind of edit
        // something to send.
        c->setCont_appendGroupId(3);
        c->getCont_phones() << phone(0, QStringLiteral("111"));
        c->getCont_phonesToRemove() << phone(7, QString());
        return c;
    };
    const auto group = [] {
        QSharedPointer<Group_Names> g(new Group_Names);
        g->setGn_id(4);
        g->setGn_name(QStringLiteral("Sales"));
        return g;
    };
    QTest::newRow("new contact") << Send([=](PBXConnect *l) { l->addNewSubscriberToPBX(contact()); })
                                 << "ADD_Contact";
    // One edit sends several documents, and each of them must be tracked under the same name.
    QTest::newRow("edit: every document") << Send([=](PBXConnect *l) { l->updateSubscriberInPBX(contact()); })
                                          << "EDIT_Contact";
    QTest::newRow("edit: groups added") << Send([=](PBXConnect *l) { l->addGroupIdToContact(contact()); })
                                        << "EDIT_Contact";
    QTest::newRow("edit: groups removed") << Send([=](PBXConnect *l) { l->delGroupIdFormContact(contact()); })
                                          << "EDIT_Contact";
    QTest::newRow("deleted contact") << Send([=](PBXConnect *l) { l->deleteSubscriberInPBX(contact()); })
                                     << "DELETE_Contact";
    QTest::newRow("new group") << Send([=](PBXConnect *l) { l->addNewGroupNamesGroup(group()); }) << "ADD_Group";
    QTest::newRow("edited group") << Send([=](PBXConnect *l) { l->updateGroupNamesGroup(group()); }) << "EDIT_Group";
    QTest::newRow("deleted group") << Send([=](PBXConnect *l) { l->deleteGroupNamesGroup(group()); })
                                   << "DELETE_Group";
}

// A refusal of the PBX is reported under the name of the change, so that it can be shown.
void tst_SyncRequests::changesAreTrackedByKind()
{
    QFETCH(SendChange, send);
    QFETCH(QString, kind);
    send(m_link);
    // With no request the comparisons below would hold for zero answers and prove nothing.
    QVERIFY(!m_sent->requests.isEmpty());
    QSignalSpy answers(&m_manager, &REQ_ANS_Manager::REQ_ANS_Received);
    // The CId written in the request is what the manager finds the change by. Answering it with
    // code 1 must give one signal per request, with the change's name as the first argument and
    // the code as the third.
    for (const PeerElement &r : qAsConst(m_sent->requests))
        m_manager.setREQ_ANS_received(r.value("CId").toInt(), 1);
    QCOMPARE(answers.count(), m_sent->requests.size());
    for (const QList<QVariant> &answer : qAsConst(answers)) {
        QCOMPARE(answer.at(0).toString(), kind);
        QCOMPARE(answer.at(2).toInt(), 1);
    }
}

void tst_SyncRequests::vipNumbersNeedThePermission()
{
    for (bool vip : {false, true}) {
        UserInfo::setHasVipBook(vip);
        auto *contact = new Contacts;
        contact->getCont_phones() << phone(0, QStringLiteral("444"));
        m_link->addNewSubscriberToPBX(contact);
        // Both rounds use the same link and the list keeps growing, so the request of this round
        // is the last one.
        QCOMPARE(m_sent->requests.last().has("Row/Contact/Phone/VIP"), vip);
    }
}

void tst_SyncRequests::groupConversationReadMarks()
{
    UserInfo::setCatalogNumber(QStringLiteral("100"));
    // Of the four entries, L201 loses its L and becomes 201@C1, the empty one is skipped, 202
    // becomes 202@C1, and 100 is the user's own number and gets no request. That leaves two, in
    // list order.
    m_link->sendUpdateAllHistoryConferenceMsgMIdNumber(5, QStringLiteral("C1"), QStringLiteral("L201;;202;100"));
    QCOMPARE(m_sent->requests.size(), 2);
    QCOMPARE(m_sent->requests.at(0).value("Row/HistoryMsg/Number"), QStringLiteral("201@C1"));
    QCOMPARE(m_sent->requests.at(1).value("Row/HistoryMsg/Number"), QStringLiteral("202@C1"));
    QCOMPARE(m_sent->requests.at(0).value("Row/HistoryMsg/MId"), QStringLiteral("5"));
    QCOMPARE(m_sent->requests.at(0).value("Row/RowType"), QStringLiteral("UpdateAll"));
}

void tst_SyncRequests::messageHistoryWithoutMarker()
{
    // no database: the stored marker cannot be read, the request still goes out
    m_link->sendHistoryMsgSync_REQ(QString());
    QCOMPARE(m_sent->requests.size(), 1);
    const PeerElement request = m_sent->requests.first();
    // The marker element has to be present even when empty; its value alone would not show that.
    QVERIFY(request.has("Marker"));
    QCOMPARE(request.value("Marker"), QString());
    QCOMPARE(request.value("SyncType"), QStringLiteral("HistoryMsg"));
    QCOMPARE(request.value("Limit"), QStringLiteral("30"));
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_SyncRequests)
#include "tst_syncrequests.moc"
