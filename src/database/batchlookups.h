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
    // The table of the book's numbers, made and filled when the book has not got it.
    static bool prepareNumberNames(QSqlDatabase &db);
    QHash<QString, NumberFacts> lookUpNumbers(QVector<QString> numbers, bool withIdExtNo);
    bool storedRowsOf(int source, const QVector<int> &ids, QHash<int, StoredRow> &rows);
    bool hasReleasedRows(int source);
    StoredRow releasedRow(int source, const QVariantList &key);

private:
    // whether the table of the book's numbers is there with its triggers, its open numbers
    // answered
    bool numberNamesUsable();
    bool readNumberNames(const QVector<QString> &numbers, bool withIdExtNo, QHash<QString, NumberFacts> &facts);

    ChatterlySql &q;
    int checkedSchema = -1;
    bool numberNamesComplete = false;
};
