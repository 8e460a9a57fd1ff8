#include "historyhousekeeping.h"

#include "attachmentblocks.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString kNote = QStringLiteral("note");

void logSqlError(const char *who, int site, const QSqlQuery &query)
{
    qDebug() << who << site << "ERROR sql:" << query.lastQuery() << query.lastError();
}

// the first value of a statement as an integer: 0 for NULL, no row or a failure
int firstInt(QSqlQuery &query)
{
    if (!query.exec() || !query.next())
        return 0;
    return query.value(0).toInt();
}

// "... (CNumber = ? OR CNumber = ? ...)" with the numbers bound in order
int latestId(QSqlDatabase &db, const char *head, const QVector<QString> &numbers)
{
    QString sql = QString::fromLatin1(head) + QStringLiteral("(CNumber = ? ");
    for (int i = 1; i < numbers.size(); ++i)
        sql += QStringLiteral("OR CNumber = ? ");
    sql += QLatin1Char(')');
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QString &number : numbers)
        query.addBindValue(number);
    return firstInt(query);
}

// Up to deleteAttempts tries; the last error goes to error.
bool runWithRetries(QSqlQuery &query, const QVariantList &values, QString &error)
{
    for (int attempt = 0; attempt < HistoryHousekeeping::deleteAttempts; ++attempt) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (query.exec())
            return true;
        error = QStringLiteral("ERROR sql: %1 %2").arg(query.lastQuery(), query.lastError().text());
    }
    return false;
}

// the notes up to idX (in the order they were written) go; false when they could not
bool deleteNotesUpTo(QSqlQuery &query, int idX)
{
    query.prepare(QStringLiteral("DELETE FROM history WHERE ( CNumber=? AND idX <= ? );"));
    query.addBindValue(kNote);
    query.addBindValue(idX);
    if (query.exec())
        return true;
    logSqlError("chatterlysql", __LINE__, query);
    return false;
}

// a statement that clears a whole part of the history, with the outcome in the log
bool clearReported(QSqlDatabase &db, const QString &sql, const char *done, const char *failed)
{
    QSqlQuery query(db);
    const bool ok = query.exec(sql);
    qDebug() << query.executedQuery();
    qDebug() << (ok ? done : failed);
    return ok;
}

// the number of the history row whose column (HId or MId) holds id
QString numberOfRow(QSqlDatabase &db, const QString &sql, int id)
{
    if (id <= 0) {
        qWarning() << "ChatterlySql::getNumberFromMId : no number given...";
        return QString();
    }
    QSqlQuery query(db);
    query.prepare(sql);
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

} // namespace

QString HistoryHousekeeping::bareConferenceId(QString conferenceId)
{
    if (conferenceId.startsWith(QLatin1String("UCONF")))
        conferenceId.remove(QStringLiteral("UCONF"));
    return conferenceId;
}

void HistoryHousekeeping::trimHistory(QSqlDatabase &db, QVector<QPair<QString, QString>> *owners)
{
    const char *const who = "ChatterlySql::checkHistoryTableSize";
    QSqlQuery query(db);
    // COUNT(*) counts the rows from the smallest index, COUNT(idX) would read the table itself
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM history ;"))) {
        logSqlError(who, __LINE__, query);
        return;
    }
    if (!query.next())
        return;
    const int rows = query.value(0).toInt();
    if (rows <= maxHistoryRows)
        return;
    qDebug() << "chatterlysql" << "Tabela history ma wpisow=" << rows << "a max moze byc:" << maxHistoryRows
             << " bede skracal.";

    // The oldest rows by start time (calls, messages and notes alike), their attachments first;
    // idX breaks ties. The last row to go is found with one sort; the rows up to it in that
    // order (StartTime is never NULL) then go set-wise, so that a trim of thousands of rows costs
    // a few statements, not thousands, and no statement sorts the table again.
    const int excess = rows - maxHistoryRows;
    QSqlQuery last(db);
    last.prepare(QStringLiteral("SELECT StartTime, idX FROM history ORDER BY StartTime, idX LIMIT 1 OFFSET ?"));
    last.addBindValue(excess - 1);
    if (!last.exec()) {
        logSqlError(who, __LINE__, last);
        return;
    }
    if (!last.next())
        return;
    const QVariantList upTo = {last.value(0), last.value(1)};
    last.finish();
    const QString oldest = QStringLiteral("(StartTime, idX) <= (?, ?)");
    // the conversations the rows belong to are known only before they go
    QVector<QPair<QString, QString>> losing;
    QSqlQuery conversations(db);
    conversations.prepare(QStringLiteral("SELECT DISTINCT CNumber, conferenceID FROM history WHERE ") + oldest);
    for (const QVariant &value : upTo)
        conversations.addBindValue(value);
    // (the trimming goes on without them when they cannot be read)
    if (!conversations.exec())
        logSqlError(who, __LINE__, conversations);
    while (conversations.isActive() && conversations.next())
        losing.append({conversations.value(0).toString(), conversations.value(1).toString()});
    conversations.finish();
    QSqlQuery deleteAttachments(db);
    deleteAttachments.prepare(QStringLiteral("DELETE FROM attachments WHERE id > 1 AND id IN (SELECT attachmentID "
                                             "FROM history WHERE ")
                              + oldest + QStringLiteral(")"));
    QSqlQuery deleteRows(db);
    deleteRows.prepare(QStringLiteral("DELETE FROM history WHERE ") + oldest);
    QString error;
    if (!runWithRetries(deleteAttachments, upTo, error) || !runWithRetries(deleteRows, upTo, error)) {
        qDebug() << who << error;
        return;
    }
    qDebug() << who << "Tabela hisotory skrocona o " << deleteRows.numRowsAffected();
    if (owners)
        *owners = losing;
}

bool HistoryHousekeeping::checkNotesLimit(QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT COUNT(idX) FROM history WHERE CNumber=?;"));
    query.addBindValue(kNote);
    if (!query.exec()) {
        logSqlError("chatterlysql", __LINE__, query);
        return false;
    }
    if (!query.next())
        return false;
    const int notes = query.value(0).toInt();
    if (notes <= maxNotes)
        return false;
    // the (notes - maxNotes)-th oldest note is the newest one to go
    query.prepare(QStringLiteral("SELECT idX FROM history WHERE CNumber=? ORDER BY idX LIMIT 1 OFFSET ?;"));
    query.addBindValue(kNote);
    query.addBindValue(notes - maxNotes - 1);
    if (!query.exec()) {
        logSqlError("chatterlysql", __LINE__, query);
        return false;
    }
    if (!query.next())
        return false;
    const int limit = query.value(0).toInt();
    query.finish();
    qDebug() << "ChatterlySql::checkNotesLimit" << "Usuwam" << notes - maxNotes
             << "notatek starszych rownych od indexu: " << limit;
    return deleteNotesUpTo(query, limit);
}

void HistoryHousekeeping::removeOldiestNotes(QSqlDatabase &db, const QDateTime &now)
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT idX,StartTime FROM history WHERE CNumber=? ORDER BY idX;"));
    query.addBindValue(kNote);
    if (!query.exec()) {
        logSqlError("chatterlysql", __LINE__, query);
        return;
    }
    const QDateTime limit =
        QDateTime::fromString(now.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"), format)
            .addDays(-noteDays);
    int last = -1;
    while (query.next()) {
        const QDateTime start = QDateTime::fromString(query.value(1).toString(), format);
        // an unreadable date counts as old: such a note can never be shown in its place anyway
        if (start.isValid() && start >= limit)
            break;
        last = query.value(0).toInt();
    }
    query.finish();
    if (last < 0)
        return;
    qDebug() << "ChatterlySql::removeOldiestNotes" << "Usuwam notatki starsze od indexu: " << last;
    deleteNotesUpTo(query, last);
}

bool HistoryHousekeeping::deleteAllCalls(QSqlDatabase &db)
{
    return clearReported(db, QStringLiteral("UPDATE history SET HId = NULL WHERE source = 1"),
                         "HId's in table history deleted.", "Error during clearing table history of HId's.");
}

bool HistoryHousekeeping::deleteAllMsgs(QSqlDatabase &db)
{
    return clearReported(db, QStringLiteral("UPDATE history SET MId = NULL "), "MId's in table history deleted.",
                         "Error during clearing table history of MId's.");
}

bool HistoryHousekeeping::deleteAllData(QSqlDatabase &db)
{
    qDebug() << "Delete All Data in History Table";
    return clearReported(db, QStringLiteral("DROP TABLE IF EXISTS history"), "Table history deleted.",
                         "Error during delete All Data in History Table.");
}

namespace {

struct Index
{
    const char *name;
    const char *create;
};
const Index kLookupIndexes[] = {
    // partial: a call row has no MId and a message row no HId, so neither pays for the other
    {"history_HId", "CREATE INDEX IF NOT EXISTS history_HId ON history (HId) WHERE HId IS NOT NULL"},
    {"history_MId", "CREATE INDEX IF NOT EXISTS history_MId ON history (MId) WHERE MId IS NOT NULL"},
    // the read state works by number
    {"history_CNumber", "CREATE INDEX IF NOT EXISTS history_CNumber ON history (CNumber)"},
    // the history list asks several questions of every group conversation it shows
    {"history_conferenceID",
     "CREATE INDEX IF NOT EXISTS history_conferenceID ON history (conferenceID) WHERE conferenceID IS NOT NULL"},
    // the read state of a group message gathers the rows of all its recipients
    {"history_conferenceMSGId", "CREATE INDEX IF NOT EXISTS history_conferenceMSGId ON history (conferenceMSGId) "
                                "WHERE conferenceMSGId IS NOT NULL"},
    // what a number stands for is read from the phone book when the table of the book's
    // numbers is filled or answers again for changed numbers, and while it is missing; that
    // reading needs only the indexes (a contact's extension is read from its row: the first
    // of two contacts with one extension is the first stored)
    {"contacts_extno", "CREATE INDEX IF NOT EXISTS contacts_extno ON contacts (extno)"},
    {"phones_number", "CREATE INDEX IF NOT EXISTS phones_number ON phones (phone_no, contactid, phoneoid)"},
    {"contacts_default", "CREATE INDEX IF NOT EXISTS contacts_default ON contacts (defaultphoneid, name)"},
    {"contacts_id", "CREATE INDEX IF NOT EXISTS contacts_id ON contacts (contactid, defaultphoneid, name)"},
    {"phones_oid", "CREATE INDEX IF NOT EXISTS phones_oid ON phones (phoneoid, phone_no)"},
    // the contact list reads the book in name order, a page at a time, with each contact's
    // default and other numbers and its groups
    {"contacts_name", "CREATE INDEX IF NOT EXISTS contacts_name ON contacts (name, contactid)"},
    {"phones_contactid", "CREATE INDEX IF NOT EXISTS phones_contactid ON phones (contactid)"},
    {"groups_contactid", "CREATE INDEX IF NOT EXISTS groups_contactid ON groups (contactid)"},
    {"groups_groupid", "CREATE INDEX IF NOT EXISTS groups_groupid ON groups (groupid)"},
};
const int kWantedIndexes = int(sizeof kLookupIndexes / sizeof kLookupIndexes[0]);

// the names of the look-up indexes the file has; read: whether they could be read
QStringList presentLookupIndexes(QSqlQuery &query, bool *read = nullptr)
{
    static const QString look = [] {
        QString text = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name IN (?");
        for (int i = 1; i < kWantedIndexes; ++i)
            text += QStringLiteral(", ?");
        return text + QLatin1Char(')');
    }();
    QStringList present;
    query.prepare(look);
    for (const Index &index : kLookupIndexes)
        query.addBindValue(QString::fromLatin1(index.name));
    if (!query.exec()) {
        qDebug() << "HistoryHousekeeping::ensureLookupIndexes" << query.lastQuery() << query.lastError();
        if (read)
            *read = false;
        return present;
    }
    while (query.next())
        present << query.value(0).toString();
    query.finish();
    if (read)
        *read = true;
    return present;
}

// the narrower indexes of earlier versions, which the look-up indexes begin with
void dropNarrowerIndexes(QSqlQuery &query)
{
    for (const char *narrower : {"phones_phone_no", "contacts_defaultphoneid", "contacts_contactid", "phones_phoneoid"}) {
        if (!query.exec(QStringLiteral("DROP INDEX IF EXISTS ") + QLatin1String(narrower)))
            qDebug() << "HistoryHousekeeping::ensureLookupIndexes" << query.lastQuery() << query.lastError();
    }
}

bool createIndex(QSqlQuery &query, const Index &index)
{
    if (query.exec(QString::fromLatin1(index.create)))
        return true;
    qDebug() << "HistoryHousekeeping::ensureLookupIndexes" << query.lastQuery() << query.lastError();
    return false;
}

} // namespace

void HistoryHousekeeping::ensureLookupIndexes(QSqlDatabase &db)
{
    QSqlQuery query(db);
    // one look when all are there (the usual case); a rebuilt phone book lost its own
    if (presentLookupIndexes(query).size() == kWantedIndexes)
        return;
    dropNarrowerIndexes(query);
    for (const Index &index : kLookupIndexes)
        createIndex(query, index);
}

bool HistoryHousekeeping::createNextLookupIndex(QSqlDatabase &db)
{
    QSqlQuery query(db);
    bool read = false;
    const QStringList present = presentLookupIndexes(query, &read);
    if (!read || present.size() == kWantedIndexes)
        return false;
    dropNarrowerIndexes(query);
    // one that cannot be made (a new file's history table not there yet) does not hold up the next
    for (const Index &index : kLookupIndexes) {
        if (!present.contains(QLatin1String(index.name)) && createIndex(query, index))
            return true;
    }
    return false;
}

void HistoryHousekeeping::fixConferenceType(QSqlDatabase &db, const QString &conferenceId, int &conferenceType)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select conferenceType from history where conferenceID=? order by idX limit 1;"));
    query.addBindValue(conferenceId);
    if (!query.exec()) {
        qDebug() << "ChatterlySql::fixConferenceType" << " : query error" << query.executedQuery() << query.lastQuery()
                 << query.lastError();
        return;
    }
    if (!query.next() || query.isNull(0))
        return;
    const int stored = query.value(0).toInt();
    if (stored != conferenceType) {
        qDebug() << "ChatterlySql::fixConferenceType" << "WARNING: naprawiam ogloszenie id=" << conferenceId
                 << " poniewaz dostalem ramke ze to konferencja!! (mantis 46122)";
        conferenceType = stored;
    }
}

QString HistoryHousekeeping::findConferenceName(QSqlDatabase &db, const QString &conferenceId)
{
    const QString id = bareConferenceId(conferenceId);
    QString name;
    QSqlQuery query(db);
    // the group's name travels as an attachment whose hash is the conference id
    query.prepare(QStringLiteral("SELECT MAX(id), name, subType FROM attachments WHERE hash = ? AND subType = 1;"));
    query.addBindValue(id);
    if (!query.exec())
        qDebug() << "HistoryHousekeeping::findConferenceName" << query.lastQuery() << query.lastError();
    else if (query.next())
        name = query.value(1).toString().remove(QRegularExpression(QStringLiteral("^.*NAME."))).trimmed();
    if (!name.isEmpty())
        return name;
    query.prepare(QStringLiteral("SELECT MAX(idX), CName, conferenceName FROM history WHERE conferenceID = ? AND "
                                 "(HType = 17 OR HType = 18 OR HType = 72) AND (conferenceName IS NOT NULL);"));
    query.addBindValue(id);
    if (!query.exec()) {
        qDebug() << "HistoryHousekeeping::findConferenceName" << query.lastQuery() << query.lastError();
        return QString();
    }
    if (!query.next())
        return QString();
    name = query.value(2).toString().trimmed();
    return name.isEmpty() ? query.value(1).toString().trimmed() : name;
}

QString HistoryHousekeeping::findConferenceParts(QSqlDatabase &db, const QString &conferenceId)
{
    const QString id = bareConferenceId(conferenceId);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT MAX(idX),conferenceParts,attachmentID FROM history WHERE conferenceID=? AND "
                                 "(HType = 17 OR HType = 18);"));
    query.addBindValue(id);
    if (!query.exec()) {
        qWarning() << "HistoryHousekeeping::findConferenceParts" << query.lastError().text();
        return QString();
    }
    if (!query.next() || query.value(0).toInt() == 0) {
        qDebug() << "HistoryHousekeeping::findConferenceParts no participants for the group" << id;
        return QString();
    }
    QString parts = query.value(1).toString();
    const int attachmentId = query.value(2).toInt();
    if (attachmentId == 1)
        return parts.endsWith(QLatin1Char(';')) ? parts : parts + QLatin1Char(';');
    QSqlQuery event(db);
    event.prepare(QStringLiteral("SELECT subType,name FROM attachments WHERE id=?;"));
    event.addBindValue(attachmentId);
    if (!event.exec() || !event.next()) {
        qWarning() << "HistoryHousekeeping::findConferenceParts no event" << attachmentId << event.lastError().text();
        return QString();
    }
    QStringList removed;
    const int subType = event.value(0).toInt();
    QString text = event.value(1).toString();
    if (subType == 3)
        removed = text.remove(QStringLiteral("DEL")).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    else if (subType == 4)
        removed = QStringList{text.remove(QStringLiteral("ABB")).trimmed()};
    QString result;
    for (const QString &entry : parts.split(QLatin1Char(';'))) {
        if (!entry.isEmpty() && !removed.contains(bareParticipant(entry)) && !removed.contains(entry))
            result += entry + QLatin1Char(';');
    }
    return result;
}

QString HistoryHousekeeping::bareParticipant(const QString &entry)
{
    return entry.startsWith(QLatin1Char('l'), Qt::CaseInsensitive) ? entry.mid(1) : entry;
}

QString HistoryHousekeeping::findConferenceOwner(QSqlDatabase &db, const QString &conferenceId)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT conferenceParts FROM history WHERE conferenceID = ? AND conferenceParts IS NOT "
                                 "NULL AND conferenceParts != '' ORDER BY idX LIMIT 1;"));
    query.addBindValue(bareConferenceId(conferenceId));
    if (!query.exec() || !query.next())
        return QString();
    for (const QString &entry : query.value(0).toString().split(QLatin1Char(';'))) {
        if (entry.startsWith(QLatin1Char('l'), Qt::CaseInsensitive))
            return entry.mid(1);
    }
    return QString();
}

bool HistoryHousekeeping::acceptGroupMessage(QSqlDatabase &db, const QString &conferenceId, const QString &sender,
                                             const QString &systemMsg, int type, QString &parts)
{
    if (conferenceId.isEmpty())
        return true;
    QString owner = findConferenceOwner(db, conferenceId);
    const QString stored = findConferenceParts(db, conferenceId);
    const bool known = !stored.isEmpty() || !owner.isEmpty();
    if (!known) {
        // the group's first message here names its owner and participants
        for (const QString &entry : parts.split(QLatin1Char(';'))) {
            if (entry.startsWith(QLatin1Char('l'), Qt::CaseInsensitive)) {
                owner = entry.mid(1);
                break;
            }
        }
    }
    const bool fromOwner = !owner.isEmpty() && sender == owner;
    QStringList participants;
    for (const QString &entry : (known ? stored : parts).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        participants << bareParticipant(entry);
    if (systemMsg.startsWith(QLatin1String("ABB")))
        return systemMsg.mid(3).trimmed() == sender && participants.contains(sender);
    if (systemMsg.startsWith(QLatin1String("ADD")) || systemMsg.startsWith(QLatin1String("DEL"))
        || systemMsg.startsWith(QLatin1String("CHNAME")))
        return fromOwner;
    if (!participants.contains(sender))
        return false;
    if (type == ATTACHMENT_NOTICE && !fromOwner)
        return false;
    if (known && !fromOwner)
        parts = stored;
    return true;
}

QString HistoryHousekeeping::getNumberFromHId(QSqlDatabase &db, int hId)
{
    return numberOfRow(db, QStringLiteral("SELECT CNumber FROM history WHERE HId = ? "), hId);
}

QString HistoryHousekeeping::getNumberFromMId(QSqlDatabase &db, int mId)
{
    return numberOfRow(db, QStringLiteral("SELECT CNumber FROM history WHERE MId = ? "), mId);
}

int HistoryHousekeeping::getLatestHIdFromNumbers(QSqlDatabase &db, const QVector<QString> &numbers)
{
    if (numbers.isEmpty()) {
        qWarning() << "ChatterlySql::getLatestHIdFromNumbers : no number given...";
        return 0;
    }
    return latestId(db, "SELECT MAX(HId) FROM history WHERE HType != 1 AND ", numbers);
}

int HistoryHousekeeping::getLatestMIdForNumbers(QSqlDatabase &db, const QVector<QString> &numbers)
{
    if (numbers.isEmpty()) {
        qWarning() << "ChatterlySql::changeHistoryItemUnreadToFalseIfKnown : no number given...";
        return 0;
    }
    return latestId(db, "SELECT MAX(MId) FROM history WHERE HType != 18 AND ", numbers);
}

int HistoryHousekeeping::getLatestMIdFromNumbers(QSqlDatabase &db, const QString &number)
{
    if (number.isEmpty()) {
        qWarning() << "ChatterlySql::getLatestMIdFromNumbers : no number given...";
        return 0;
    }
    return latestId(db, "SELECT MAX(MId) FROM history WHERE HType != 18 AND ", {number});
}

int HistoryHousekeeping::getLatestMIdForNumberConference(QSqlDatabase &db, QString conferenceId,
                                                         const QString &number)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT MAX(MId) FROM history WHERE Unread = 1 AND HType != 18 AND "
                                 "conferenceID = ? AND CNumber = ?;"));
    query.addBindValue(bareConferenceId(conferenceId));
    query.addBindValue(number);
    if (!query.exec()) {
        qDebug() << "ChatterlySql::getLatestMIdForNumberConference" << "Error SQL query:" << query.lastError();
        return 0;
    }
    return query.next() ? query.value(0).toInt() : 0;
}

QStringList HistoryHousekeeping::getUnreadNumbersOfConference(QSqlDatabase &db, QString conferenceId)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT CNumber FROM history WHERE Unread = 1 AND conferenceID=? GROUP BY CNumber;"));
    query.addBindValue(bareConferenceId(conferenceId));
    QStringList numbers;
    if (!query.exec()) {
        qDebug() << "chatterlysql" << __LINE__ << "ERROR sql:" << query.lastQuery() << query.lastError()
                 << int(db.isOpen());
        return numbers;
    }
    while (query.next())
        numbers << query.value(0).toString();
    return numbers;
}
