#pragma once
// Keeps the history table within its limits and answers the small questions about it that the
// read-state and synchronisation operations ask. Everything runs on the caller's connection.

#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class QSqlDatabase;

class HistoryHousekeeping
{
public:
    static constexpr int maxHistoryRows = 10000;
    static constexpr int sizeCheckEvery = 100;
    static constexpr int maxNotes = 30;
    static constexpr int noteDays = 30;
    static constexpr int deleteAttempts = 20;

    // Deletes the oldest rows (by start time) beyond maxHistoryRows, with their attachments.
    // owners: the CNumber and conferenceID of each conversation that lost rows (once each).
    static void trimHistory(QSqlDatabase &db, QVector<QPair<QString, QString>> *owners = nullptr);
    // Keeps the maxNotes newest notes; true when older ones went.
    static bool checkNotesLimit(QSqlDatabase &db);
    // Deletes the leading run of notes older than noteDays before the midnight of now's day.
    static void removeOldiestNotes(QSqlDatabase &db, const QDateTime &now = QDateTime::currentDateTime());

    // "DelAll" unbinds the local rows from the PBX's ids instead of deleting them.
    static bool deleteAllCalls(QSqlDatabase &db);
    static bool deleteAllMsgs(QSqlDatabase &db);
    static bool deleteAllData(QSqlDatabase &db);

    // Indexes that let a re-delivered HId or MId, and the rows of a number, be found without a
    // scan of the table, and that let the contact and history lists read the phone book page by
    // page in name order.
    static void ensureLookupIndexes(QSqlDatabase &db);
    // The same one index at a time: makes the first missing one that can be made; false when none
    // was made (none missing, or none of them could be made).
    static bool createNextLookupIndex(QSqlDatabase &db);

    // A group keeps the type it was first stored with.
    static void fixConferenceType(QSqlDatabase &db, const QString &conferenceId, int &conferenceType);
    // The name of a group conversation (with or without its "UCONF" prefix): the name of its
    // group-name attachment, else the newest stored conference name, else the sender's name of
    // that row; empty when none is known. A failed statement is logged and the next one tried.
    static QString findConferenceName(QSqlDatabase &db, const QString &conferenceId);
    // The participants of a group conversation (with or without its "UCONF" prefix), each
    // followed by ";": those of its newest message, less the numbers that message's event
    // removed ("DEL", "ABB"); empty when the group has no message or a statement fails.
    static QString findConferenceParts(QSqlDatabase &db, const QString &conferenceId);
    // The owner of a group: the number of the "l" entry of the participants first stored for
    // it; empty when none is stored.
    static QString findConferenceOwner(QSqlDatabase &db, const QString &conferenceId);
    // The PBX keeps no groups, so the receiver checks a group's rules: only the owner (the "l"
    // entry first stored for the group) adds, removes or renames, or changes the participants;
    // a participant who leaves takes out only themself; a number that is not a participant
    // writes nothing to the group, nor does anyone but the owner to a Notice group. False for a
    // message that is not taken; a participants text a non-owner changed is put back.
    static bool acceptGroupMessage(QSqlDatabase &db, const QString &conferenceId, const QString &sender,
                                   const QString &systemMsg, int type, QString &parts);
    // a participants entry without the owner's "l" prefix
    static QString bareParticipant(const QString &entry);

    static QString getNumberFromHId(QSqlDatabase &db, int hId);
    static QString getNumberFromMId(QSqlDatabase &db, int mId);
    static int getLatestHIdFromNumbers(QSqlDatabase &db, const QVector<QString> &numbers);
    static int getLatestMIdForNumbers(QSqlDatabase &db, const QVector<QString> &numbers);
    static int getLatestMIdFromNumbers(QSqlDatabase &db, const QString &number);
    static int getLatestMIdForNumberConference(QSqlDatabase &db, QString conferenceId, const QString &number);
    static QStringList getUnreadNumbersOfConference(QSqlDatabase &db, QString conferenceId);

    // a group conversation id without its "UCONF" prefix
    static QString bareConferenceId(QString conferenceId);

private:
    HistoryHousekeeping() = delete;
};
