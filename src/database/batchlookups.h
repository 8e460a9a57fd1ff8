#pragma once
// The look-ups a history package makes once for all its rows: what its numbers mean in the
// phone book, and which of its PBX ids are stored already.
// It reads on the running package's connection and keeps what it learnt of the history's rows and
// of the table of the book's numbers; single numbers it asks the database object.

#include "chatterlysql.h"

class BatchLookUps
{
public:
    // what a number means in the phone book (the single look-ups, made for a whole batch); the
    // history's look-ups (lookUpNumbers) tell no contact id: no row needs it
    struct NumberFacts
    {
        QVariant name;
        QString contactId;
        QString idExtNo;
    };
    // the row of a PBX id (HId for source 1, MId for source 2) already stored
    struct StoredRow
    {
        int idX = -1;
        QVariant unread;
    };

    BatchLookUps(ChatterlySql &owner, PackageTransaction &write) : q(owner), transaction(write) {}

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
    // Once a phone-book package has been applied: the table of the book's numbers read once
    // through this connection, by a step of its own on the database thread, behind what it was
    // handed meanwhile (see mapNumberNames).
    void mapNumberNamesLater();
    // The names of the numbers, and their extension ids when asked (else empty); no contact ids.
    QHash<QString, NumberFacts> lookUpNumbers(QVector<QString> numbers, bool withIdExtNo);
    bool storedRowsOf(int source, const QVector<int> &ids, QHash<int, StoredRow> &rows);
    bool hasReleasedRows(int source);
    // A full synchronisation ("DelAll") releases the stored rows from their PBX ids, and the round
    // sends them again: a call is the released row with its number, start and kind, a message the
    // one that also has its text. The row takes the id back and keeps its read state and
    // attachment, so the history is not doubled. key: number, start, kind[, text].
    StoredRow releasedRow(int source, const QVariantList &key);
    // a full synchronisation of that source released its rows; a new connection knows nothing yet
    // (of released rows, nor of the table of the book's numbers)
    void rowsReleased(int source) { releasedRows[source == 1 ? 0 : 1] = 1; }
    void forgetDatabase()
    {
        releasedRows[0] = releasedRows[1] = -1;
        checkedSchema = -1;
        learnt.clear();
        numberNamesMapped = false;
        mapLookedAt = 0;
    }

private:
    // whether the table of the book's numbers is there with its triggers, its open numbers
    // answered
    bool numberNamesUsable();
    // the table's answers for the numbers (the names, the extension ids when asked; each column
    // read costs as much as the look-up's index); the numbers it has no answer for are answered
    // as numbers of nothing
    bool readNumberNames(const QVector<QString> &numbers, bool withIdExtNo, QHash<QString, NumberFacts> &facts);
    // what the table answered before for some of the numbers, the others read from it and kept
    bool answerFromTable(const QVector<QString> &numbers, bool withIdExtNo, QHash<QString, NumberFacts> &facts);
    void continueNumberNames();
    void mapNumberNames();
    void postNumberNamesStep();
    bool readBookForNumberNames(const QVector<QString> &numbers, QHash<QString, NumberFacts> &facts);

    ChatterlySql &q;
    PackageTransaction &transaction;
    // calls, messages: whether rows released by a full synchronisation exist (-1: not looked yet)
    int releasedRows[2] = {-1, -1};
    qint64 checkedSchema = -1;
    bool numberNamesMade = false;
    // the table was seen filled at checkedSchema
    bool numberNamesFilled = false;
    bool numberNamesStepPosted = false;
    // the table was read once through this connection; a step to read it is posted; the answers
    // written (NumberNames::answersWritten) when a step last found it not complete, plus one
    bool numberNamesMapped = false;
    bool mapPosted = false;
    quint64 mapLookedAt = 0;
    // What the table answered for the numbers asked lately (the same colleagues call and write
    // again and again), forgotten when it may no longer be the table's answer: the table written by
    // this program (NumberNames::answersWritten) or committed to by another one (the file's data
    // version), or not usable, or made anew. At most kLearnt numbers.
    // An answer read without the extension id does not answer a look-up that asks for it.
    static constexpr int kLearnt = 4096;
    struct Learnt
    {
        NumberFacts facts;
        bool withIdExtNo = false;
    };
    QHash<QString, Learnt> learnt;
    quint64 learntAt = 0;
    qint64 seenDataVersion = -1;
};
