#pragma once
// Phone books, groups and history rows written straight into a user's database: the fixtures of
// the benchmarks, and of the tests at small sizes. Contact id i is "Contact i" with extension
// 10000 + i and numbers numberOf(i, 0..n-1), the first of them its default number.

#include "dbconnection.h"
#include "dbschema.h"
#include "historypackage.h"
#include "schemamigration.h"
#include "userinfo.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <cstdio>

namespace BookGenerator {

inline QString numberOf(int contact, int n)
{
    return QStringLiteral("48%1%2").arg(contact, 7, 10, QLatin1Char('0')).arg(n);
}

inline QString extensionOf(int contact)
{
    return QString::number(10000 + contact);
}

// a number that no contact has
inline QString strangerNumber(int i)
{
    return QStringLiteral("77%1").arg(i, 7, 10, QLatin1Char('0'));
}

// every table a user's database has
inline void prepareSchema(QSqlDatabase &db)
{
    DBSchema::initializeUserDataTable(db, "bench", true);
    DBSchema::initializeTables(db);
    DBSchema::initializeHistoryTable(db);
    SchemaMigration::verifyDBversion(db);
}

// rows of a table (-1 when it cannot be read), to hold a side's work against what it was given
inline int rowsIn(QSqlDatabase &db, const QString &table)
{
    QSqlQuery count(db);
    return count.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && count.next() ? count.value(0).toInt() : -1;
}

inline bool run(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (query.exec())
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(query.lastQuery()), qPrintable(query.lastError().text()));
    return false;
}

// Contacts first .. first + count - 1 with numbersPerContact numbers each, one transaction of
// prepared inserts; every seventh is a favourite.
inline bool fillPhoneBook(QSqlDatabase &db, int count, int numbersPerContact = 3, int first = 1)
{
    db.transaction();
    QSqlQuery contact(db);
    contact.prepare(QStringLiteral("INSERT INTO contacts VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery phone(db);
    phone.prepare(QStringLiteral("INSERT INTO phones VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    bool ok = true;
    for (int id = first; id < first + count; ++id) {
        ok = run(contact, {id, QStringLiteral("Contact %1").arg(id), extensionOf(id), id, 0, id % 7 == 0 ? 1 : 0, 0,
                           QStringLiteral("Subscriber"), QString(""), QString(), id * 10})
             && ok;
        for (int n = 0; n < numbersPerContact; ++n)
            ok = run(phone, {id * 10 + n, id, numberOf(id, n), QString(), 0, 0, 0, QStringLiteral("Work"), 0, 0}) && ok;
    }
    return db.commit() && ok;
}

// The database of a user of its own (in the folder the bench or test chose) with every table and
// a phone book of count contacts; false (and said) when it cannot be opened.
inline bool openGeneratedBook(QSqlDatabase &db, const QString &user, int count)
{
    UserInfo::setCatalogNumber(user);
    if (!DBConnection::openDBConnection(db)) {
        std::fprintf(stderr, "cannot open the database of user %s\n", qPrintable(user));
        return false;
    }
    prepareSchema(db);
    return fillPhoneBook(db, count);
}

// Groups 1 .. groups ("Group g", the odd ones favourite), each with the contacts
// g, g + groups, g + 2 * groups, ... up to membersEach of them.
inline bool fillGroups(QSqlDatabase &db, int groups, int membersEach)
{
    db.transaction();
    QSqlQuery name(db);
    name.prepare(QStringLiteral("INSERT INTO group_names (id, name, favorite, private) VALUES (?, ?, ?, 0)"));
    QSqlQuery member(db);
    member.prepare(QStringLiteral("INSERT INTO groups (contactid, groupid) VALUES (?, ?)"));
    bool ok = true;
    for (int g = 1; g <= groups; ++g) {
        ok = run(name, {g, QStringLiteral("Group %1").arg(g), g % 2}) && ok;
        for (int m = 0; m < membersEach; ++m)
            ok = run(member, {g + m * groups, g}) && ok;
    }
    return db.commit() && ok;
}

// A start time: row i is i minutes after the first, so the last row is the newest.
inline QString startTimeOf(int i, const QDateTime &first)
{
    return first.addSecs(i * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// History rows 0 .. rows - 1 written directly: calls and messages in turn, with the partners
// taken in turn from the extensions and the second numbers of contacts 1 .. contacts and from
// numbers nobody has; every tenth row a message of one of `conferences` group conversations
// ("conf<k>"), whose rows carry type 1 or 2 in turn (mixed, as damaged files hold them). Every
// third row is unread.
inline bool fillHistory(QSqlDatabase &db, int rows, int contacts, int conferences, const QDateTime &first)
{
    db.transaction();
    QSqlQuery call(db);
    call.prepare(QStringLiteral("INSERT INTO history (source, HId, StartTime, HType, CNumber, CName, Unread, CType) "
                                "VALUES (1, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery msg(db);
    msg.prepare(QStringLiteral("INSERT INTO history (source, MId, StartTime, HType, CNumber, CName, Unread, text, "
                               "attachmentID, conferenceID, conferenceName, conferenceType) VALUES (2, ?, ?, ?, ?, ?, "
                               "?, ?, 1, ?, ?, ?)"));
    bool ok = true;
    for (int i = 0; i < rows; ++i) {
        const QString start = startTimeOf(i, first);
        const int unread = i % 3 == 0 ? 1 : 0;
        if (conferences > 0 && i % 10 == 9) {
            const int k = (i / 10) % conferences;
            ok = run(msg, {i + 1, start, i % 20 == 9 ? 17 : 18, extensionOf(1 + i % qMax(1, contacts)), QString(),
                           unread, QStringLiteral("Group message %1").arg(i), QStringLiteral("conf%1").arg(k),
                           QStringLiteral("Conference %1").arg(k), 1 + (i / 10) % 2})
                 && ok;
            continue;
        }
        const int partner = i % 3;
        const int contact = 1 + (i / 3) % qMax(1, contacts);
        const QString number = partner == 0 ? extensionOf(contact)
                               : partner == 1 ? numberOf(contact, 1)
                                              : strangerNumber(i % 5000);
        const QString name = partner == 2 ? QStringLiteral("Caller %1").arg(i % 5000) : QString();
        if (i % 2 == 0)
            ok = run(call, {i + 1, start, i % 5 == 0 ? 3 : 2, number, name, unread, QStringLiteral("External")}) && ok;
        else
            ok = run(msg, {i + 1, start, i % 4 == 1 ? 17 : 18, number, name, unread,
                           QStringLiteral("Message number %1 with some text in it").arg(i), QVariant(QVariant::String),
                           QVariant(QVariant::String), QVariant(QVariant::Int)})
                 && ok;
    }
    return db.commit() && ok;
}

// A package of added history rows first .. first + n - 1 as the reader forwards it: calls made by
// makeCall(i) or messages made by makeMsg(i), its marker the number after the last row.
template <typename MakeCall, typename MakeMsg>
inline QSharedPointer<HistoryPackage> historyBatch(bool calls, int first, int n, MakeCall makeCall, MakeMsg makeMsg)
{
    QSharedPointer<HistoryPackage> p(new HistoryPackage);
    QString kind = QStringLiteral("AddRow");
    p->setRowTypeFromString(kind);
    QString marker = QString::number(first + n);
    p->setMarker(marker);
    int type = calls ? HistoryPackage::Calls : HistoryPackage::Messages;
    p->setHistoryType(type);
    for (int i = first; i < first + n; ++i) {
        if (calls)
            p->calls << makeCall(i);
        else
            p->messages << makeMsg(i);
    }
    return p;
}

// rows [0, rows) as the PBX sends them: batches of perBatch, calls and messages in turn
template <typename MakeCall, typename MakeMsg>
inline QVector<QSharedPointer<HistoryPackage>> historyBatches(int rows, int perBatch, MakeCall makeCall, MakeMsg makeMsg)
{
    QVector<QSharedPointer<HistoryPackage>> packages;
    for (int first = 0; first < rows; first += perBatch)
        packages << historyBatch((first / perBatch) % 2 == 0, first, qMin(perBatch, rows - first), makeCall, makeMsg);
    return packages;
}

} // namespace BookGenerator
