#pragma once
// What each number of the phone book stands for (the name, contact and extension id the history's
// look-up finds for it in the book), kept in a table of its own so that a history row's number
// costs one index descent instead of up to five in a big book.
//
// The book's own triggers keep it exact: every change of a contact or a phone writes the numbers
// whose answer it can change into "number_names_dirty", and the next look-up answers those again
// from the book before it reads the table. Book tables made anew (a full synchronisation drops
// them) come without the triggers; the table is then not used until it is filled again.

#include "batchlookups.h"

#include <functional>

class PreparedStatements;

namespace NumberNames {

using NumberFacts = BatchLookUps::NumberFacts;
// answers for numbers read from the book itself (with the extension ids); false when it failed
using BookReader = std::function<bool(const QVector<QString> &numbers, QHash<QString, NumberFacts> &facts)>;

// Whether the table, its list of open numbers and all the book's triggers are there.
bool complete(QSqlDatabase &db);
// Makes them when one is missing and fills the table from the whole book, all or nothing; true
// when they are there.
bool ensure(QSqlDatabase &db, const BookReader &read);
// Answers again, from the book, for the numbers its changes left open; false when it failed.
bool refresh(QSqlDatabase &db, PreparedStatements &statements, const BookReader &read);
// The statement that reads the table's answer for each number of a list "wanted": the number,
// the name, whether it has one, the contact id and the extension id.
const QString &answerColumns();

} // namespace NumberNames
