#pragma once
// Shared by the history tests: a real user database with the whole schema, a database object on
// it, and builders for the rows the PBX reader fills.

#include "appglobals.h"
#include "chatterlysql.h"
#include "dbconnection.h"
#include "dbschema.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "historypackage.h"
#include "message.h"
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
    int type = historyType >= 0 ? historyType : (msgs.isEmpty() ? HistoryPackage::Calls : HistoryPackage::Messages);
    p->setHistoryType(type);
    p->calls = calls;
    p->messages = msgs;
    return p;
}

inline QSharedPointer<HistoryPackage> msgPackage(const QString &kind, const QString &marker, QVector<HistoryItemMsg *> msgs)
{
    return package(kind, marker, {}, msgs, HistoryPackage::Messages);
}

// rows of a statement, columns joined by "|", rows by "; "
inline QString dump(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        return "ERROR " + query.lastError().text();
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.record().count(); ++i)
            cells << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
        rows << cells.join('|');
    }
    return rows.join("; ");
}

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
class Base : public QObject
{
    Q_OBJECT

protected:
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QScopedPointer<ChatterlySql> m_sql;

    QString rows(const QString &sql) { return dump(m_db, sql); }
    bool sql(const QString &statement) { return exec(m_db, statement); }
    int count(const QString &where = QStringLiteral("1"))
    {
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
        query.addBindValue(source == 1 ? QVariant(id) : QVariant(QVariant::Int));
        query.addBindValue(source == 2 ? QVariant(id) : QVariant(QVariant::Int));
        query.addBindValue(start);
        query.addBindValue(kind);
        query.addBindValue(number);
        query.addBindValue(unread);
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
        QVERIFY(m_dir.isValid());
        TestSupport::useFolders(m_dir);
        qRegisterMetaType<QSharedPointer<Message>>("QSharedPointer<Message>");
        AppGlobals::initAlertSettings();
        AppGlobals::initGpsPermissionSettings();
    }

    void init()
    {
        static int user = 700;
        UserInfo::setCatalogNumber(QString::number(++user));
        PBXInfo::setXmlVersion(QStringLiteral("3.6"));
        m_sql.reset(new ChatterlySql);
        m_sql->connectToDatabase(QStringLiteral("ignored"));
        QVERIFY(DBConnection::openDBConnection(m_db));
        DBSchema::initializeUserDataTable(m_db, "TestHistory", true); // the settings object makes user_settings
        SchemaMigration::verifyDBversion(m_db);
        QVERIFY(TestSupport::columnsOf(m_db, "history").contains("conferenceType"));
    }

    void cleanup()
    {
        m_db = QSqlDatabase();
        m_sql.reset();
        DBConnection::removeThreadConnection();
    }
};

} // namespace HistoryFixture
