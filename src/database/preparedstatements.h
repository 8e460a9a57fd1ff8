#pragma once
// Statements kept prepared on one connection and reused, so that SQLite parses a text once per
// connection instead of once per package. A statement closed with its connection (a close
// finalises every statement of the driver) is prepared again on its next use.

#include <QHash>
#include <QSqlQuery>
#include <QString>

#include <unordered_map>

class QSqlDatabase;

class PreparedStatements
{
public:
    // db must outlive this object; a statement of an earlier connection of db is prepared anew
    explicit PreparedStatements(QSqlDatabase &db);

    // The statement of that text, inactive, ready for its values; the reference stays valid
    // until clear(). One that does not prepare is returned unprepared, so that its exec fails
    // and reports the error, as a statement prepared on the spot would.
    QSqlQuery &get(const QString &sql);
    // Forgets every statement, so that none outlives the connection it was prepared on.
    void clear();
    // After another connection changed the schema, SQLite reads it again and prepares each kept
    // statement anew at the statement's next run. This runs every kept statement that only reads
    // once with no values (each placeholder NULL, which a look-up by value finds nothing for), so
    // that the work is done here rather than in the next look-up someone waits for. Statements
    // that write are left alone.
    void takeInSchemaChange();

private:
    static bool isLive(const QSqlQuery &query);

    QSqlDatabase &m_db;
    struct Hash
    {
        size_t operator()(const QString &text) const { return qHash(text); }
    };
    // node-based: a statement in use stays where it is while others are added
    std::unordered_map<QString, QSqlQuery, Hash> m_queries;
    // The statements by the address of their text, for a caller that passes the same string each
    // time (a static text): found without hashing and comparing the whole text. Only a text whose
    // characters are the map's key is taken in, so the address stays that text's while it is kept.
    QHash<const QChar *, QSqlQuery *> m_byAddress;
};
