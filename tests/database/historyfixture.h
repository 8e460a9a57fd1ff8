/*
 * Free functions make call, message and phone-book packages in memory, with values derived from
 * the ids so that a test can predict what lands in the tables. Base gives each test function its
 * own database: init picks the next user, then creates the ChatterlySql object, the connection and
 * the schema in that order, and cleanup undoes it in reverse. Its helpers write rows straight
 * through m_db, past the ChatterlySql object, and read results back as text. The packages hold raw
 * pointers to items made with new.
 */
#pragma once
// Shared by the history tests: a real user database with the whole schema, a database object on
// it, and builders for the rows the PBX reader fills.

#include "appglobals.h"
#include "chatterlysql.h"
#include "contacts.h"
#include "dbconnection.h"
#include "dbschema.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "historypackage.h"
#include "message.h"
#include "package.h"
#include "phones.h"
#include "schemamigration.h"
#include "testsupport.h"
#include "pbxinfo.h"
#include "userinfo.h"

#include <QScopedPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace HistoryFixture {

inline HistoryItemCall *call(int hId, const QString &start, int kind, const QString &number, int unread = -1)
{
    auto *c = new HistoryItemCall;
    c->HId = hId;
    c->StartTime = start;
    c->HType = kind;
    c->CNumber = number;
    c->Unread = unread;
    return c;
}

// The text follows from the id, so message 5 reads "text 5" and a dumped row shows which message
// it came from.
inline HistoryItemMsg *msg(int mId, const QString &date, int kind, const QString &number, bool unread = false)
{
    auto *m = new HistoryItemMsg;
    m->MId = mId;
    m->Date = date;
    m->HType = kind;
    m->number = number;
    m->rawNumber = number;
    m->unread = unread;
    m->Text = QStringLiteral("text %1").arg(mId);
    return m;
}

inline QSharedPointer<HistoryPackage> package(const QString &kind, const QString &marker, QVector<HistoryItemCall *> calls,
                                              QVector<HistoryItemMsg *> msgs = {}, int historyType = -1)
{
    QSharedPointer<HistoryPackage> p(new HistoryPackage);
    QString k = kind;
    QString m = marker;
    p->setRowTypeFromString(k);
    p->setMarker(m);
    // An explicit type of 0 or more wins. Otherwise a single message makes it a Messages package,
    // even beside calls, and a package with neither counts as Calls.
    int type = historyType >= 0 ? historyType : (msgs.isEmpty() ? HistoryPackage::Calls : HistoryPackage::Messages);
    p->setHistoryType(type);
    p->calls = calls;
    p->messages = msgs;
    return p;
}

// A phone-book package as the reader hands it over: contacts first .. last, each with an
// extension and two numbers, the first its default.
inline QSharedPointer<Package> bookPackage(const QString &kind, const QString &marker, int first = 1, int last = 0)
{
    QSharedPointer<Package> p(new Package);
    QString k = kind;
    QString m = marker;
    p->setRowTypeFromString(k);
    p->setMarker(m);
    // With the default range 1 .. 0 the loop does not run, which gives a package without contacts.
    // Contact 3 gets extension 10003, default phone id 30, and phones 30 and 31 with the numbers
    // 4830 and 4831.
    for (int id = first; id <= last; ++id) {
        auto *c = new Contacts;
        c->setCont_id(id);
        QString name = QString("Contact %1").arg(id);
        c->setCont_name(name);
        QString extno = QString::number(10000 + id);
        c->setCont_extno(extno);
        c->setCont_idExtno(id);
        c->setCont_defaultPhoneId(id * 10);
        for (int n = 0; n < 2; ++n) {
            auto *phone = new Phones;
            phone->setPh_id(id * 10 + n);
            phone->setPh_contactId(id);
            phone->setPh_number(QString("48%1%2").arg(id).arg(n));
            phone->setPh_defaultNo(n == 0 ? 1 : 0);
            c->getCont_phones() << phone;
        }
        p->contacts << c;
    }
    return p;
}

// The type is passed explicitly because package() would take an empty message list for Calls.
inline QSharedPointer<HistoryPackage> msgPackage(const QString &kind, const QString &marker, QVector<HistoryItemMsg *> msgs)
{
    return package(kind, marker, {}, msgs, HistoryPackage::Messages);
}

using TestSupport::dump;

// Logs a failure and returns false, leaving the verdict to the caller, whereas TestSupport::exec
// fails the test itself.
inline bool exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        qWarning() << sql << query.lastError().text();
        return false;
    }
    return true;
}

// Base of the history test classes: a fresh user (and file) for every test function.
class Base : public TestSupport::UserDatabaseTest
{
    Q_OBJECT

protected:
    // nextUser() increments before use, so the first test function runs as user 701.
    Base() : UserDatabaseTest(700) {}

    QScopedPointer<ChatterlySql> m_sql;

    QString rows(const QString &sql) { return dump(m_db, sql); }
    bool sql(const QString &statement) { return exec(m_db, statement); }
    int count(const QString &where = QStringLiteral("1"))
    {
        // A failing statement also counts as 0, because dump() then returns an error text that
        // toInt() cannot convert.
        return dump(m_db, "SELECT COUNT(*) FROM history WHERE " + where).toInt();
    }
    // a call or message row put in directly
    void row(int source, int id, const QString &start, int kind, const QString &number, int unread,
             const QString &conferenceId = QString())
    {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("INSERT INTO history (source, HId, MId, StartTime, HType, CNumber, Unread, "
                                     "conferenceID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        query.addBindValue(source);
        // Source 1 fills HId and source 2 fills MId; the other id stays NULL, and any other source
        // leaves both NULL.
        query.addBindValue(source == 1 ? QVariant(id) : QVariant(QVariant::Int));
        query.addBindValue(source == 2 ? QVariant(id) : QVariant(QVariant::Int));
        query.addBindValue(start);
        query.addBindValue(kind);
        query.addBindValue(number);
        query.addBindValue(unread);
        // An empty conference id is stored as NULL, not as an empty string.
        query.addBindValue(conferenceId.isEmpty() ? QVariant(QVariant::String) : QVariant(conferenceId));
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    // contact id, name, extension, idextno and phone numbers
    void contact(int id, const QString &name, const QString &extno, int idExtNo, const QStringList &phones = {})
    {
        QSqlQuery query(m_db);
        query.prepare("INSERT INTO contacts (contactid, name, extno, idextno) VALUES (?, ?, ?, ?)");
        query.addBindValue(id);
        query.addBindValue(name);
        query.addBindValue(extno);
        query.addBindValue(idExtNo);
        QVERIFY(query.exec());
        // Incremented before each insert: contact 3 gets phone ids 301, 302 and so on. Ids stay
        // distinct between contacts up to 100 numbers each.
        int phoneId = id * 100;
        for (const QString &phone : phones) {
            query.prepare("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (?, ?, ?)");
            query.addBindValue(++phoneId);
            query.addBindValue(id);
            query.addBindValue(phone);
            QVERIFY(query.exec());
        }
    }

private slots:
    void initTestCase()
    {
        // Must come first, since it points the data and settings locations into the temporary
        // folder before the settings below are initialised.
        UserDatabaseTest::initTestCase();
        qRegisterMetaType<QSharedPointer<Message>>("QSharedPointer<Message>");
        AppGlobals::initAlertSettings();
        AppGlobals::initGpsPermissionSettings();
    }

    void init()
    {
        // The user has to change before anything connects, as the database file belongs to the
        // current user.
        nextUser();
        PBXInfo::setXmlVersion(QStringLiteral("3.6"));
        m_sql.reset(new ChatterlySql);
        m_sql->connectToDatabase(QStringLiteral("ignored"));
        QVERIFY(DBConnection::openDBConnection(m_db));
        DBSchema::initializeUserDataTable(m_db, "TestHistory", true); // the settings object makes user_settings
        SchemaMigration::verifyDBversion(m_db);
        // Stops here if the schema steps left the column out; Qt Test then does not run the test
        // function.
        QVERIFY(TestSupport::columnsOf(m_db, "history").contains("conferenceType"));
    }

    void cleanup()
    {
        // The object goes before the base class removes the thread's connection, so it never
        // outlives the database it was connected to.
        m_sql.reset();
        UserDatabaseTest::cleanup();
    }
};

} // namespace HistoryFixture
