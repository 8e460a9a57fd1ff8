#pragma once
// The look-ups a history package makes once for all its rows: what its numbers mean in the
// phone book, and which of its PBX ids are stored already.
// It works on the database object's connection and state, for the database object alone.

#include "chatterlysql.h"

class BatchLookUps
{
public:
    using NumberFacts = ChatterlySql::NumberFacts;
    using StoredRow = ChatterlySql::StoredRow;

    explicit BatchLookUps(ChatterlySql &owner) : q(owner) {}

    static QVariant nameOfNumber(QSqlDatabase &db, const QString &number);
    // What the numbers stand for, read from the book itself, into facts (numbers of nothing left
    // out); false when the book could not be read.
    static bool readFromBook(PreparedStatements &statements, QVector<QString> numbers, bool withIdExtNo,
                             QHash<QString, NumberFacts> &facts);
    // The table of the book's numbers, made and filled at once when the book has not got it.
    static bool prepareNumberNames(QSqlDatabase &db);
    // The same on the database object's connection, a step now (a small book's whole table) and
    // the rest in steps of their own on the database thread: a live call or message that comes
    // meanwhile waits for one step at most, and is named from the book itself.
    void startNumberNames();
    QHash<QString, NumberFacts> lookUpNumbers(QVector<QString> numbers, bool withIdExtNo);
    bool storedRowsOf(int source, const QVector<int> &ids, QHash<int, StoredRow> &rows);
    bool hasReleasedRows(int source);
    StoredRow releasedRow(int source, const QVariantList &key);

private:
    // whether the table of the book's numbers is there with its triggers, its open numbers
    // answered
    bool numberNamesUsable();
    bool readNumberNames(const QVector<QString> &numbers, bool withIdExtNo, QHash<QString, NumberFacts> &facts);
    void continueNumberNames();
    void postNumberNamesStep();
    bool readBookForNumberNames(const QVector<QString> &numbers, QHash<QString, NumberFacts> &facts);

    ChatterlySql &q;
    int checkedSchema = -1;
    bool numberNamesMade = false;
    bool numberNamesStepPosted = false;
};
