#pragma once
// What each number of the phone book stands for (the name, contact and extension id the history's
// look-up finds for it in the book), kept in a table of its own so that a history row's number
// costs one index descent instead of up to five in a big book.
//
// The book's own triggers keep it exact: every change of a contact or a phone writes the numbers
// whose answer it can change into "number_names_dirty", and the next look-up answers those again
// from the book before it reads the table. Book tables made anew (a full synchronisation drops
// them) come without the triggers; the table is then not used until it is filled again.
//
// A big book's table is filled, and many open numbers are answered again, a step at a time (each
// step its own transaction of a few small pieces, ending after stepMs or stepNumbers numbers,
// whichever comes first), so that whatever else the database thread has to do waits for one step
// at most, however busy the processor is; the look-ups read the book itself meanwhile. How
// far the filling has come is kept in "number_names_fill" (a row while it goes on), so that a
// program that ends in the middle goes on where it stopped.

#include "batchlookups.h"

#include <functional>

class PreparedStatements;

namespace NumberNames {

using NumberFacts = BatchLookUps::NumberFacts;
// answers for numbers read from the book itself (with the extension ids); false when it failed
using BookReader = std::function<bool(const QVector<QString> &numbers, QHash<QString, NumberFacts> &facts)>;

// numbers of the book a step answers at most, the numbers of one of its pieces, and the time
// after which a step ends with the piece it is in: on a busy machine a piece takes many times its
// processor time, and a live call queued behind the step waits for all of it
constexpr int stepNumbers = 500;
constexpr int pieceNumbers = 25;
constexpr int stepMs = 5;

// Whether the table, its list of open numbers and all the book's triggers are there, and the
// table filled.
bool complete(QSqlDatabase &db);
// Whether the table and the book's triggers are there (filled or being filled); the second form
// on statements kept prepared.
bool made(QSqlDatabase &db);
bool made(PreparedStatements &statements);
// Whether the table is being filled (false also when it is not there at all).
bool filling(QSqlDatabase &db);
bool filling(PreparedStatements &statements);
// Makes the table, its list of open numbers and the triggers when one is missing, and starts
// filling the table; true when they are there.
bool begin(QSqlDatabase &db);
enum class Step { Done, More, Failed };
// One step: the next numbers of a table being filled, else the next open numbers answered again.
Step step(QSqlDatabase &db, PreparedStatements &statements, const BookReader &read);
// begin() and every step at once; true when the table is complete.
bool ensure(QSqlDatabase &db, const BookReader &read);
// Answers again, from the book, the numbers its changes left open, when they are no more than a
// step answers: Done; Failed when that failed; More (nothing answered) when they are more.
Step refresh(QSqlDatabase &db, PreparedStatements &statements, const BookReader &read);
// Goes up whenever any connection of this program writes or removes an answer of the table (the
// filling, a number answered again, a table begun anew): a copy of answers read from the table
// holds while it stays and no other program committed to the file.
quint64 answersWritten();
// The statement that reads the table's answer for each number of a list "wanted(place, value)":
// the number's place in the list, the name, whether it has one, and the extension id if asked.
const QString &answerColumns(bool withIdExtNo);

} // namespace NumberNames
