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
    QHash<QString, NumberFacts> lookUpNumbers(QVector<QString> numbers, bool withIdExtNo);
    bool storedRowsOf(int source, const QVector<int> &ids, QHash<int, StoredRow> &rows);
    bool hasReleasedRows(int source);
    StoredRow releasedRow(int source, const QVariantList &key);

private:
    ChatterlySql &q;
};
