#pragma once
// Rows written by hand into a user's database for the history tests, where a case needs names,
// numbers and kinds of its own rather than the generators' ones.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>
#include <QVariant>

namespace HistoryFixture {

// A contact with its numbers, the first of them its default number; its id in the presence
// updates (idextno) is id + 500.
inline void contact(QSqlDatabase &db, int id, const QVariant &name, const QVariant &extno, const QStringList &numbers,
                    int favorite = 0, const QString &type = QStringLiteral("Subscriber"))
{
    QSqlQuery query(db);
    query.prepare("INSERT INTO contacts (contactid, name, extno, idextno, favorite, private, type, "
                  "defaultphoneid) VALUES (?, ?, ?, ?, ?, 0, ?, ?)");
    query.addBindValue(id);
    query.addBindValue(name);
    query.addBindValue(extno);
    query.addBindValue(QString::number(id + 500));
    query.addBindValue(favorite);
    query.addBindValue(type);
    query.addBindValue(id * 100);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    for (int n = 0; n < numbers.size(); ++n) {
        query.prepare("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (?, ?, ?)");
        query.addBindValue(id * 100 + n);
        query.addBindValue(id);
        query.addBindValue(numbers.at(n));
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
}

// A group of contacts, favourite or not.
inline void group(QSqlDatabase &db, int id, const QString &name, bool favorite, const QList<int> &members)
{
    QSqlQuery query(db);
    query.prepare("INSERT INTO group_names (id, name, favorite, private) VALUES (?, ?, ?, 0)");
    query.addBindValue(id);
    query.addBindValue(name);
    query.addBindValue(favorite ? 1 : 0);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    for (int member : members) {
        query.prepare("INSERT INTO groups (contactid, groupid) VALUES (?, ?)");
        query.addBindValue(member);
        query.addBindValue(id);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
}

inline QVariant textOrNull(const QString &text)
{
    return text.isNull() ? QVariant(QVariant::String) : QVariant(text);
}

// one history row (a call for source 1, a message for source 2)
inline void history(QSqlDatabase &db, const QString &startTime, int source, int type, const QString &number,
                    int unread, const QString &name = QString(), const QString &text = QString(),
                    const QString &conference = QString(), int conferenceType = 0,
                    const QString &conferenceName = QString(), const QString &ctype = QString())
{
    QSqlQuery query(db);
    query.prepare("INSERT INTO history (source, StartTime, HType, CNumber, Unread, CName, text, conferenceID, "
                  "conferenceType, conferenceName, CType, attachmentID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "?, 1)");
    query.addBindValue(source);
    query.addBindValue(startTime);
    query.addBindValue(type);
    query.addBindValue(number);
    query.addBindValue(unread);
    query.addBindValue(textOrNull(name));
    query.addBindValue(textOrNull(text));
    query.addBindValue(conference.isEmpty() ? QVariant(QVariant::String) : QVariant(conference));
    query.addBindValue(conferenceType ? QVariant(conferenceType) : QVariant(QVariant::Int));
    query.addBindValue(textOrNull(conferenceName));
    query.addBindValue(textOrNull(ctype));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

} // namespace HistoryFixture
