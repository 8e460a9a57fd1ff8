#pragma once
// The calls of the table "history" as the console's history tab lists them: newest first, each
// with the first book contact owning its number (as an extension or a phone), narrowed by kind,
// period and a search pattern. Read on the connection of the caller's thread (the console's row
// loader has its own); every value is bound, never written into the statement.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

// one listed call; contactid stays a variant: a NULL one means no contact owns the number
struct tConsoleHistoryRow
{
    QString hid;
    QString htype;
    QString cname;
    QString cnumber;
    QString startTime;
    QString duration;
    QString record;
    QString info;
    QVariant contactid;
    QString name;
};

struct tConsoleHistoryFilter
{
    bool recordedOnly = false;
    // the one HType listed; negative: every kind the console shows
    int hType = -1;
    // "yyyy-MM-dd HH:mm:ss" bounds of the start time, from inclusive, to exclusive; empty: open
    QString from;
    QString to;
    // a GLOB pattern matched against the call's and the contact's name and number; empty: all
    QString pattern;
};

class ConsoleHistoryStore
{
public:
    // false from each stops the reading (not a failure)
    using EachRow = std::function<bool(const tConsoleHistoryRow &row)>;

    // db: a handle of the caller's connection
    explicit ConsoleHistoryStore(const QSqlDatabase &db) : m_db(db) {}

    // the filtered calls, newest first; false when the statement failed
    bool read(const tConsoleHistoryFilter &filter, const EachRow &each) const;

private:
    QSqlDatabase m_db;
};
