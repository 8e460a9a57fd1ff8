/*
 * Sets Unread to 0 in the history table and queues the signals that refresh the windows and report
 * reads to the PBX. Reads made here, reads the PBX reports and displays by the peer take separate
 * paths, each with its own signals. Statements run on the connection of the shared transaction
 * object, and signals about changed rows go through its emitLater. Whatever depends on the unread
 * rows, such as the checks and the members to report, is collected before the update that clears
 * them.
 */
#include "readstate.h"

#include "chatterlysql.h"
#include "packagetransaction.h"

#include "historyhousekeeping.h"
#include "message.h"
#include "pbxinfo.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// ==== history: read state ====
//
// Reads made here are reported to the PBX (so that the user's other devices follow); reads the
// PBX reports are never reported back. The user's own messages (HType 18 and 20) carry in Unread
// whether the peer has displayed them, so no read made here touches them.

static const QString kConferencePrefix = QStringLiteral("UCONF");

// A report that the other side read the user's messages reads only those the PBX holds: a row this
// program stored when the user sent it (no MId yet) that still waits for the PBX's answer (Status
// 1) or that the PBX never took (Status 3, not sent) was never delivered to be read. Appended to
// every statement that marks the user's own messages read.
static const QString kHeldByThePbx = QStringLiteral(" AND (MId IS NOT NULL OR Status IS NULL OR Status NOT IN (1, 3))");

// the statement with the condition above added to its WHERE clause (before a closing ";")
static QString heldByThePbx(QString statement)
{
    // The condition is joined with AND to the end of the statement, so an OR list in the WHERE
    // clause must already stand in parentheses. Status IS NULL is tested separately because NOT IN
    // yields NULL for a NULL status, which would drop the row. A row with no MId is thus left
    // alone at Status 3 and marked at Status 2 or NULL.
    statement = statement.trimmed();
    if (statement.endsWith(QLatin1Char(';')))
        statement.chop(1);
    return statement + kHeldByThePbx + QLatin1Char(';');
}

// Runs a bound update and tells the caller whether its signals may follow. A null success text
// only silences the log line. __LINE__ is taken here, so it is the same for all callers and who is
// what tells them apart.
bool ReadState::readStateUpdate(QSqlQuery &query, const char *who, const char *success)
{
    if (!transaction.run(query, who, __LINE__, true))
        return false;
    if (success)
        qDebug() << who << success;
    return true;
}

// Splits "n@c" into the member's number (before the first "@") and the conference id (after the
// last "@").
static void splitMember(const QString &text, QString &number, QString &conferenceId)
{
    // "12@345" gives 12 and 345, and "12@a@345" gives the same pair, the middle being dropped.
    // Without an "@" both outputs become the whole text, so callers test for the "@" first.
    number = text.left(text.indexOf(QLatin1Char('@')));
    conferenceId = text.mid(text.lastIndexOf(QLatin1Char('@')) + 1);
}

void ReadState::onChangeAllHistoryItemsUnreadToFalse()
{
    // With nothing unread neither signal is queued. A failed check counts as unread, so the update
    // is still tried then.
    if (isAllHistoryRead())
        return;
    QSqlQuery query(transaction.database());
    // The user's own chat rows keep what the peer displayed; own SMS rows have no such report.
    query.prepare(QStringLiteral("UPDATE history SET Unread = 0 WHERE HType != 18 AND HType != 20;"));
    if (query.exec()) {
        qDebug() << "ChatterlySql::onChangeAllHistoryItemsUnreadToFalse : update successful";
        transaction.emitLater([this] { emit q.allHistoryCallsAreRead(); });
    } else {
        transaction.logFailure(query, nullptr, 0, false);
    }
    // The model is refreshed even when the update failed; only the signal that all is read depends
    // on its success.
    transaction.emitLater([this] { emit q.updateHistoryModel(); });
}

// send decides only whether allHistoryCallsAreRead is queued after a successful update; the rows
// are changed and the model refreshed either way.
void ReadState::onChangeAllHistoryItemsUnreadToFalse_CallsOnly(bool send)
{
    QSqlQuery query(transaction.database());
    query.prepare(QStringLiteral("UPDATE history SET Unread = 0 WHERE source = 1;"));
    if (readStateUpdate(query, "ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_CallsOnly", ": update successful")
        && send)
        transaction.emitLater([this] { emit q.allHistoryCallsAreRead(); });
    transaction.emitLater([this] { emit q.updateHistoryModel(); });
}

void ReadState::onChangeAllHistoryItemsUnreadToFalse_MsgsOnly()
{
    const char *const who = "ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_MsgsOnly";
    QSqlQuery query(transaction.database());
    // The numbers are selected before the update, because the search goes by unread=1 and would
    // find nothing afterwards. GROUP BY leaves one row per number, so a number with five unread
    // messages is reported once.
    query.prepare(
        QStringLiteral("SELECT CNumber,MAX(MId) FROM history WHERE source = 2 AND HType != 18 AND HType != 20 "
                       "AND unread=1 GROUP BY CNumber;"));
    if (!transaction.run(query, who, __LINE__, true))
        return;
    qDebug() << who << "Szukam uzytkownikow do ktorych musze powiadomic o odczytaniu wiadomosci.";
    while (query.next()) {
        const QString number = query.value(0).toString();
        qDebug() << "Wysylam potwierdzenie odczytania wiadomosci do uzytkownika:" << number;
        transaction.emitLater([this, number] { emit q.historyMsgReadOnOurSideNumber(number); });
    }
    query.finish();
    query.prepare(QStringLiteral("UPDATE history SET Unread = 0 WHERE source = 2 AND HType != 18 AND HType != 20;"));
    if (transaction.run(query, who))
        qDebug() << who << ": update successful";
    transaction.emitLater([this] { emit q.updateHistoryModel(); });
}

// A read the PBX reported: the rows change and the conversation loses its new marks; nothing is
// reported back. An id below 0 is refused; key is the conversation's key, or the number it comes
// from when keyNumber is set.
void ReadState::markReadElsewhere(const char *who, int id, const char *statement, const QVariantList &values,
                                     const QString &key, bool keyNumber)
{
    if (id < 0) {
        qWarning() << who << ": no number given...";
        return;
    }
    QSqlQuery query(transaction.database());
    query.prepare(QString::fromLatin1(statement));
    // Bound by position: the caller lists the values in the order of the placeholders in its
    // statement.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!readStateUpdate(query, who, ": update successful"))
        return;
    // The key is looked up now and captured by value, so the queued signal needs no further query.
    const QString conversation = keyNumber ? q.getContactIdWithExtNoOrNumber(key) : key;
    transaction.emitLater([this, conversation] { emit q.messageReadOnOurSide(conversation); });
}

void ReadState::onChangeThisHistoryCallItemUnreadToFalseWhithHId(int hId)
{
    // The id is an upper limit, not a single row: with hId 40 the calls 12 and 40 and those
    // without an HId become read, while 41 stays unread. The number for the signal is fetched as
    // an argument, hence before the helper checks the id.
    markReadElsewhere("ChatterlySql::onChangeThisHistoryCallItemUnreadToFalseWhithHId", hId,
                      "UPDATE history SET Unread = 0 WHERE source = 1 AND (HId <= ? OR HId IS NULL) ;", {hId},
                      HistoryHousekeeping::getNumberFromHId(transaction.database(), hId), true);
}

void ReadState::onChangeThisHistoryCallItemUnreadToFalseWhithHIdAndNumber(int hId, QString number)
{
    // The same upper limit, but within one number: with hId 40 and number 201, an unread call 12
    // from 555 stays unread.
    markReadElsewhere("ChatterlySql::onChangeThisHistoryCallItemUnreadToFalseWhithHIdAndNumber", hId,
                      "UPDATE history SET Unread = 0 WHERE source = 1 AND (HId <= ? OR HId IS NULL) AND CNumber = ? ;",
                      {hId, number}, number, true);
}

void ReadState::onChangeThisHistoryCallItemUnreadToFalseWithNumber(QString number)
{
    // An empty number names no conversation, so neither an update nor a signal follows.
    if (number.isEmpty())
        return;
    // There is no id here; 0 is handed in because the helper refuses only ids below 0, and the
    // statement has no placeholder for it.
    markReadElsewhere("ChatterlySql::onChangeThisHistoryCallItemUnreadToFalseWithNumber", 0,
                      "UPDATE history SET Unread = 0 WHERE source = 1 AND CNumber = ? ;", {number}, number, true);
}

void ReadState::onChangeThisHistoryItemUnreadToFalseWhithMId(int mId)
{
    // An upper limit as for the calls, here on MId and across all numbers and conferences. Rows
    // without an MId are included, and the user's own messages are kept out by their HType.
    markReadElsewhere(
        "ChatterlySql::onChangeThisHistoryItemUnreadToFalseWhithMId", mId,
        "UPDATE history SET Unread = 0 WHERE source = 2 AND (MId <= ? OR MId IS NULL) AND HType != 18 AND "
        "HType != 20;",
        {mId}, HistoryHousekeeping::getNumberFromMId(transaction.database(), mId), true);
}

void ReadState::onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber(int mId, QString number)
{
    const char *const who = "ChatterlySql::onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber";
    // A plain number means the one-to-one chat. The test for a NULL conferenceID keeps messages
    // the same person wrote in a conference unread.
    if (!number.contains(QLatin1Char('@'))) {
        markReadElsewhere(
            who, mId,
            "UPDATE history SET Unread = 0 WHERE source = 2 AND (MId <= ? OR MId IS NULL) AND CNumber = ? "
            "AND HType != 18 AND HType != 20 AND conferenceID IS NULL;",
            {mId, number}, number, true);
        return;
    }
    // For "12@345" the rows of member 12 in conference 345 are marked, and the windows are told of
    // the key "UCONF345". The member is bound before the id here, the reverse of the statement
    // above.
    QString member, conferenceId;
    splitMember(number, member, conferenceId);
    markReadElsewhere(
        who, mId,
        "UPDATE history SET Unread = 0 WHERE source = 2 AND CNumber = ? AND (MId <= ? OR MId IS NULL) AND "
        "conferenceID = ? AND HType != 18 AND HType != 20;",
        {member, mId, conferenceId}, kConferencePrefix + conferenceId, false);
}

// Collects the extension and all phones of a contact, extension first. ok tells whether the query
// ran and hadRow whether the contact exists, so an existing contact without any number gives
// hadRow true and an empty list. Extension 201 with phones 555 and 556 gives 201, 555, 556.
QVector<QString> ReadState::numbersOfContact(const QString &contactId, const char *who, bool &ok, bool &hadRow)
{
    QVector<QString> numbers;
    QSqlQuery query(transaction.database());
    query.prepare(
        QStringLiteral("SELECT ct.extno,  ph.phone_no FROM  contacts ct LEFT JOIN phones ph ON ph.contactid = ? "
                       "WHERE ct.contactid = ?; "));
    // The id is bound twice, once for the join and once for the WHERE clause. The LEFT JOIN keeps
    // a contact that has no phones: it comes back as one row with a NULL phone_no.
    query.addBindValue(contactId);
    query.addBindValue(contactId);
    ok = transaction.run(query, who, __LINE__, true);
    hadRow = false;
    if (!ok)
        return numbers;
    while (query.next()) {
        const QString extno = query.value(0).toString();
        const QString phone = query.value(1).toString();
        qDebug() << who << extno << phone;
        // The join repeats the extension in every phone's row, so it is taken from the first row
        // only.
        if (!hadRow && !extno.isEmpty())
            numbers << extno;
        if (!phone.isEmpty())
            numbers << phone;
        hadRow = true;
    }
    return numbers;
}

// extNoId is ignored, because the extension is read from the contacts table by the contact's id.
void ReadState::onChangeThisHistoryItemUnreadToFalse(QVariant id, QVariant extNoId, QVariant phoneNo)
{
    Q_UNUSED(extNoId)
    readConversationHere(id, phoneNo, true);
}

void ReadState::onChangeThisHistoryItemUnreadToFalse_newXML(QVariant id, QVariant extNoId, QVariant phoneNo)
{
    Q_UNUSED(extNoId)
    readConversationHere(id, phoneNo, false);
}

// One conversation read: report marks whether the read was made here (and goes to the PBX) or
// came from the PBX (and only updates the rows and the windows).
void ReadState::readConversationHere(const QVariant &id, const QVariant &phoneNo, bool report)
{
    const char* const who = report ? "ChatterlySql::onChangeThisHistoryItemUnreadToFalse"
                                   : "ChatterlySql::onChangeThisHistoryItemUnreadToFalse_newXML";
    // Leaves without any signal, not even the model refresh that ends the other paths.
    if (isAllHistoryRead())
        return;
    const QString key = id.toString();
    const bool below36 = PBXInfo::isXmlVersionBelow36();
    bool callsUnread = false;

    // Only a reported read takes the conference branch. With report false a conference key goes to
    // the other branch, where its leading U prevents a contact look-up and phoneNo is the only
    // source of a number.
    if (report && key.startsWith(kConferencePrefix)) {
        if (!isAllHistoryReadForConference(key)) {
            const QString conferenceId = QString(key).remove(kConferencePrefix);
            // The members are asked for before the update below, since afterwards the conference
            // has no unread received rows to go by. Each member is reported separately with an id
            // of its own.
            const QStringList members = HistoryHousekeeping::getUnreadNumbersOfConference(transaction.database(), conferenceId);
            for (const QString &member : members) {
                const int mId = HistoryHousekeeping::getLatestMIdForNumberConference(transaction.database(), conferenceId, member);
                // The same "number@conference" form that splitMember takes apart, for example
                // "12@345".
                const QString text = member + QLatin1Char('@') + conferenceId;
                transaction.emitLater([this, mId, text] { emit q.historyMsgReadOnOurSideMIdNumber(mId, text); });
            }
            changeHistoryItemUnreadToFalseIfConference(conferenceId);
        }
    } else {
        QVector<QString> numbers;
        // A key starting with U belongs to no contact and has no stored numbers. ok and hadRow are
        // not consulted: a failed look-up leaves the list empty, and phoneNo can still supply a
        // number.
        if (!key.isEmpty() && !key.startsWith(QLatin1Char('U'))) {
            bool ok = false, hadRow = false;
            numbers = numbersOfContact(key, who, ok, hadRow);
        }
        const QString extra = phoneNo.toString();
        // A number already in the contact's list is not added again, so it is neither checked nor
        // bound twice.
        if (!extra.isEmpty() && !numbers.contains(extra)) {
            qDebug() << "Vector:" << numbers << " dodaje:" << extra;
            numbers << extra;
        }
        if (numbers.isEmpty()) {
            qDebug() << who << __LINE__
                     << "Straszna sprawa - cos nie zagralo i nie mam na liscie numerow do sprawdzenia" << id << phoneNo
                     << extra;
            // A read that came from the PBX still refreshes the model when no number was found; a
            // read made here ends without a signal.
            if (!report)
                transaction.emitLater([this] { emit q.updateHistoryModel(); });
            return;
        }
        // Both answers are needed before the update: it clears calls and messages together, and
        // afterwards nothing would show which of the two had been unread.
        callsUnread = !isAllHistoryCallsReadForNumbers(numbers);
        const bool msgsUnread = !isAllHistoryMsgsReadForNumbers(numbers);
        if (callsUnread || msgsUnread) {
            changeHistoryItemUnreadToFalseIfKnown(numbers);
            // All numbers of the contact are marked, but the signals name only the first, which is
            // the extension when the contact has one.
            const QString first = numbers.first();
            if (callsUnread) {
                if (report && !below36) {
                    // With numbers 201 and 555 and a latest id of 87, the report is id 87 with
                    // number 201. An id of 0 means none was found, and the report then carries the
                    // number alone.
                    const int hId = HistoryHousekeeping::getLatestHIdFromNumbers(transaction.database(), numbers);
                    if (hId != 0)
                        transaction.emitLater([this, hId, first] { emit q.historyCallReadOnOurSideMIdNumber(hId, first); });
                    else
                        transaction.emitLater([this, first] { emit q.historyCallReadOnOurSideNumber(first); });
                }
                transaction.emitLater([this] { emit q.unreadCallsCleared(); });
            }
            if (msgsUnread) {
                if (report && !below36) {
                    // Messages are reported by the same rule as calls: id and first number, or the
                    // number alone when the id is 0.
                    const int mId = HistoryHousekeeping::getLatestMIdForNumbers(transaction.database(), numbers);
                    if (mId != 0)
                        transaction.emitLater([this, mId, first] { emit q.historyMsgReadOnOurSideMIdNumber(mId, first); });
                    else
                        transaction.emitLater([this, first] { emit q.historyMsgReadOnOurSideNumber(first); });
                }
                // The windows are told of read messages whether or not the read is reported and
                // whatever the XML version.
                const QString firstKey = q.getContactIdWithExtNoOrNumber(first);
                transaction.emitLater([this, firstKey] { emit q.messageReadOnOurSide(firstKey); });
            }
        }
    }
    // Below version 36 a single conversation's read is not reported. Instead, once its calls have
    // been cleared, this check queues the signal that all calls are read if none is left unread.
    // callsUnread still holds the state from before the update.
    if (report && below36 && callsUnread)
        checkIfAllHistoryCallsAreRead();
    transaction.emitLater([this] { emit q.updateHistoryModel(); });
}

void ReadState::onChangeThisHistoryItemUnreadToFalseWithNumber_click(QString number)
{
    const QString key = q.getContactIdWithExtNoOrNumber(number);
    // A number of no contact has no numbers to look up: the number itself is what was read.
    const bool known = !key.startsWith(QLatin1Char('U'));
    // From version 36 on the clicked number goes along even for a known contact, and
    // readConversationHere adds it when the contact's stored numbers lack it.
    if (PBXInfo::isXmlVersionBelow36() && known)
        onChangeThisHistoryItemUnreadToFalse(key, QVariant(0), QVariant(0));
    else
        onChangeThisHistoryItemUnreadToFalse(key, QVariant(0), number);
}

void ReadState::onChangeThisHistoryItemUnreadToFalseWithNumber_newXML(QString number)
{
    // A number of no contact has no numbers to look up: the number itself is what was read.
    const QString key = q.getContactIdWithExtNoOrNumber(number);
    // Unlike the click variant, a known contact's number is not passed on at any version.
    const bool known = !key.startsWith(QLatin1Char('U'));
    onChangeThisHistoryItemUnreadToFalse_newXML(key, QVariant(0), known ? QVariant(0) : QVariant(number));
}

void ReadState::changeHistoryItemUnreadToFalseIfKnown(QVector<QString> &vectorOfNumbers)
{
    const char *const who = "ChatterlySql::changeHistoryItemUnreadToFalseIfKnown";
    // The statement starts with one fixed placeholder, so it needs at least one number to bind.
    if (vectorOfNumbers.isEmpty()) {
        qWarning() << who << ": no number given...";
        return;
    }
    // Three numbers give "(CNumber = ? OR CNumber = ? OR CNumber = ? )". The parentheses are
    // needed because AND binds tighter than OR; without them the HType test would guard the first
    // number only. There is no test on source, so calls and messages are cleared together, while
    // conference rows are left out.
    QString sql = QStringLiteral("UPDATE history SET Unread = 0 WHERE HType != 18 AND HType != 20 AND (CNumber = ? ");
    for (int i = 1; i < vectorOfNumbers.size(); ++i)
        sql += QStringLiteral("OR CNumber = ? ");
    sql += QStringLiteral(") AND (conferenceID IS NULL)");
    QSqlQuery query(transaction.database());
    query.prepare(sql);
    for (const QString &number : qAsConst(vectorOfNumbers))
        query.addBindValue(number);
    readStateUpdate(query, who, ": update successful (w bazie)");
}

// Marks all received rows of one number, calls and messages alike, including those written in a
// conference, as the statement does not look at conferenceID.
void ReadState::changeHistoryItemUnreadToFalseIfUnknown(QVariant phoneNo)
{
    const char *const who = "ChatterlySql::changeHistoryItemUnreadToFalseIfUnknown";
    if (phoneNo.isNull()) {
        qWarning() << who << ": no number given...";
        return;
    }
    const QString number = phoneNo.toString();
    // A conference key is not a number and is passed over without a warning.
    if (number.startsWith(kConferencePrefix))
        return;
    QSqlQuery query(transaction.database());
    query.prepare(QStringLiteral("UPDATE history SET Unread = 0 WHERE CNumber = ? AND HType != 18 AND HType != 20;"));
    query.addBindValue(number);
    if (!readStateUpdate(query, who, " : update successful"))
        return;
    // Below version 36 only the windows are told. From 36 on the read is reported instead, by the
    // latest message id, or by the number when that id is 0.
    if (PBXInfo::isXmlVersionBelow36()) {
        const QString key = q.getContactIdWithExtNoOrNumber(number);
        transaction.emitLater([this, key] { emit q.messageReadOnOurSide(key); });
        return;
    }
    const int mId = HistoryHousekeeping::getLatestMIdFromNumbers(transaction.database(), number);
    if (mId != 0)
        transaction.emitLater([this, mId] { emit q.historyMsgReadOnOurSideMId(mId); });
    else
        transaction.emitLater([this, number] { emit q.historyMsgReadOnOurSideNumber(number); });
}

// Changes the rows only; the reports and the model refresh are queued by readConversationHere,
// which must collect the unread members before calling this.
void ReadState::changeHistoryItemUnreadToFalseIfConference(QString cID)
{
    QSqlQuery query(transaction.database());
    query.prepare(
        QStringLiteral("UPDATE history SET Unread = 0 WHERE HType != 18 AND HType != 20 AND (conferenceID = ? );"));
    query.addBindValue(HistoryHousekeeping::bareConferenceId(cID));
    if (query.exec()) {
        qDebug() << "ChatterlySql::changeHistoryItemUnreadToFalseIfConference" << " : update successful";
    } else {
        qDebug() << "ChatterlySql::changeHistoryItemUnreadToFalseIfConference" << " ERROR" << query.executedQuery()
                 << query.lastError();
        // The statement runs directly instead of through transaction.run, so this branch logs the
        // error and calls spoil() itself.
        transaction.spoil();
    }
}

// Unlike the other ReadOutside methods this one marks the received rows, not the user's own
// messages, so the condition on what the PBX holds is not added. No signal is queued.
void ReadState::onChangeAllHistoryItemReadOutside(QString displayedDate)
{
    QSqlQuery query(transaction.database());
    if (displayedDate.isEmpty()) {
        query.prepare(QStringLiteral("UPDATE history SET Unread = 0 WHERE HType != 18 AND HType != 20;"));
    } else {
        // Unread = 1 limits the change to rows that become read now; rows read earlier keep the
        // DisplayedDate they have.
        query.prepare(QStringLiteral(
            "UPDATE history SET Unread = 0, DisplayedDate = ? WHERE Unread = 1 AND HType != 18 AND HType != 20;"));
        query.addBindValue(displayedDate);
    }
    if (transaction.run(query, "ChatterlySql::onChangeAllHistoryItemReadOutside", __LINE__, true))
        qDebug() << "ChatterlySql::onChangeThisHistoryItemUnreadToFalseWhithMId : update successful";
}

// Binds the displayed date first when there is one.
static void prepareReadOutside(QSqlQuery &query, const QString &withDate, const QString &withoutDate,
                               const QString &displayedDate)
{
    // The date's placeholder stands in the SET part, ahead of those in WHERE, so it has to be
    // bound before the caller adds its own values. With a date and id 50 the date is value one and
    // 50 value two; without a date 50 is value one.
    if (displayedDate.isEmpty()) {
        query.prepare(withoutDate);
        return;
    }
    query.prepare(withDate);
    query.addBindValue(displayedDate);
}

// Marks the user's own messages up to mId as displayed, whoever they were sent to. No signal is
// queued, since no single conversation is concerned.
void ReadState::onChangeThisHistoryItemReadOutsideWhithMId(int mId, QString displayedDate)
{
    if (mId < 0) {
        qWarning() << "ChatterlySql::onChangeThisHistoryItemUnreadToFalseWhithMId : no number given...";
        return;
    }
    QSqlQuery query(transaction.database());
    prepareReadOutside(
        query,
        heldByThePbx(QStringLiteral("UPDATE history SET Unread = 0, DisplayedDate = ? WHERE Unread = 1 AND source = 2 "
                       "AND (MId <= ? OR MId IS NULL) AND  ( HType = 18 OR HType = 20 );")),
        heldByThePbx(QStringLiteral("UPDATE history SET Unread = 0 WHERE source = 2 AND (MId <= ? OR MId IS NULL) AND "
                       " ( HType = 18 OR HType = 20 );")),
        displayedDate);
    query.addBindValue(mId);
    transaction.run(query, "ChatterlySql::onChangeThisHistoryItemReadOutsideWhithMId", __LINE__, true);
}

// Marks the user's own messages up to mId in one chat or for one conference member, then tells the
// windows of that conversation. For "12@345" the key is "UCONF345"; for a plain number it is
// looked up.
void ReadState::onChangeThisHistoryItemReadOutsideWhithMIdAndNumber(int mId, QString number, QString displayedDate)
{
    const char *const who = "ChatterlySql::onChangeThisHistoryItemReadOutsideWhithMIdAndNumber";
    if (mId < 0) {
        qWarning() << who << ": no number given...";
        return;
    }
    QSqlQuery query(transaction.database());
    QString key;
    if (number.contains(QLatin1Char('@'))) {
        QString member, conferenceId;
        splitMember(number, member, conferenceId);
        prepareReadOutside(
            query,
            heldByThePbx(QStringLiteral("UPDATE history SET Unread = 0, DisplayedDate = ? WHERE Unread = 1 AND source = "
                           "2 AND CNumber = ? AND (MId <= ? OR MId IS NULL) AND conferenceID = ? AND ( "
                           "HType = 18 OR HType = 20 );")),
            heldByThePbx(QStringLiteral("UPDATE history SET Unread = 0 WHERE source = 2 AND CNumber = ? AND (MId <= ? "
                           "OR MId IS NULL) AND conferenceID = ? AND ( HType = 18 OR HType = 20 );")),
            displayedDate);
        // The order follows the conference statement: member, id, conference. The plain statement
        // below takes the id first and then the number.
        query.addBindValue(member);
        query.addBindValue(mId);
        query.addBindValue(conferenceId);
        key = kConferencePrefix + conferenceId;
    } else {
        prepareReadOutside(
            query,
            heldByThePbx(QStringLiteral("UPDATE history SET Unread = 0, DisplayedDate = ? WHERE Unread = 1 AND source = "
                           "2 AND (MId <= ? OR MId IS NULL) AND CNumber = ? AND ( HType = 18 OR HType = "
                           "20 );")),
            heldByThePbx(QStringLiteral("UPDATE history SET Unread = 0 WHERE source = 2 AND (MId <= ? OR MId IS NULL) "
                           "AND CNumber = ? AND ( HType = 18 OR HType = 20 );")),
            displayedDate);
        query.addBindValue(mId);
        query.addBindValue(number);
    }
    if (!transaction.run(query, who, __LINE__, true))
        return;
    // The key is still empty only for a plain number; the look-up waits until the update has
    // succeeded.
    if (key.isEmpty())
        key = q.getContactIdWithExtNoOrNumber(number);
    transaction.emitLater([this, key] { emit q.messageReadOnOtherSide(key); });
}

// Marks all of the user's own messages to one number, with no limit by id, and queues the signal
// itself. The version for several numbers leaves the signal to its caller.
void ReadState::changeHistoryItemReadOutsideForSingleNumber(QString number, QString displayedDate)
{
    const char *const who = "ChatterlySql::changeHistoryItemReadOutsideForSingleNumber";
    QSqlQuery query(transaction.database());
    prepareReadOutside(
        query,
        heldByThePbx(QStringLiteral("UPDATE history SET Unread = 0, DisplayedDate = ? WHERE Unread = 1 AND CNumber = ? "
                       "AND ( HType = 18 OR HType = 20 );")),
        heldByThePbx(QStringLiteral("UPDATE history SET Unread = 0 WHERE CNumber = ? AND ( HType = 18 OR HType = 20 );")),
        displayedDate);
    query.addBindValue(number);
    if (!readStateUpdate(query, who, ": update successful"))
        return;
    const QString key = q.getContactIdWithExtNoOrNumber(number);
    transaction.emitLater([this, key] { emit q.messageReadOnOtherSide(key); });
}

void ReadState::changeHistoryItemReadOutsideForVector(QVector<QString> vectorOfNumbers, QString displayedDate)
{
    const char *const who = "ChatterlySql::changeHistoryItemReadOutsideForVector";
    if (vectorOfNumbers.isEmpty()) {
        qWarning() << who << ": no number given...";
        return;
    }
    // The number list is closed by a parenthesis before heldByThePbx adds its AND condition, which
    // therefore applies to every number and not just the last. The text has no semicolon here;
    // heldByThePbx supplies it.
    QString sql =
        displayedDate.isEmpty()
            ? QStringLiteral("UPDATE history SET Unread = 0 WHERE ( HType = 18 OR HType = 20 ) AND (CNumber = ? ")
            : QStringLiteral("UPDATE history SET Unread = 0, DisplayedDate = ? WHERE Unread = 1 AND ( HType = "
                             "18 OR HType = 20 ) AND (CNumber = ? ");
    for (int i = 1; i < vectorOfNumbers.size(); ++i)
        sql += QStringLiteral("OR CNumber = ? ");
    sql += QLatin1Char(')');
    QSqlQuery query(transaction.database());
    query.prepare(heldByThePbx(sql));
    // The date, when there is one, is the first placeholder in the text; the numbers follow, one
    // for each CNumber test.
    if (!displayedDate.isEmpty())
        query.addBindValue(displayedDate);
    for (const QString &number : qAsConst(vectorOfNumbers))
        query.addBindValue(number);
    transaction.run(query, who, __LINE__, true);
}

void ReadState::onChangeThisHistoryItemReadOutsideWhithNumber(QString number, QString displayedDate)
{
    const char *const who = "ChatterlySql::onChangeThisHistoryItemReadOutsideWhithNumber";
    const QString key = q.getContactIdWithExtNoOrNumber(number);
    if (key.startsWith(QLatin1Char('U'))) {
        // a number of no contact (or a group): the number itself is what the peer displayed
        changeHistoryItemReadOutsideForSingleNumber(number, displayedDate);
        return;
    }
    bool ok = false, hadRow = false;
    // The peer's report names one number, but messages to all stored numbers of the contact are
    // marked: a report for 201 also covers those sent to the contact's phone 555.
    const QVector<QString> numbers =
        numbersOfContact(key, "MainWindow::onChangeThisHistoryItemReadOutsideWhithNumber", ok, hadRow);
    if (!ok) {
        qDebug() << who;
        return;
    }
    // No contact row means there are no numbers to mark, so neither an update nor a signal
    // follows.
    if (!hadRow)
        return;
    changeHistoryItemReadOutsideForVector(numbers, displayedDate);
    transaction.emitLater([this, key] { emit q.messageReadOnOtherSide(key); });
}

// Handles two independent notices that one message may carry: that the peer displayed the user's
// messages, and that the peer has begun to write. Without a number neither can be assigned to a
// conversation.
void ReadState::readAnyOtherMessage_MsgRead(QSharedPointer<Message> message)
{
    const char *const who = "ChatterlySql::readAnyOtherMessage_MsgRead";
    qDebug() << who;
    if (!message)
        return;
    const QString number = message->getNumber(false);
    if (number.isEmpty()) {
        qWarning() << who << ": no number given...";
        return;
    }
    // The notice is applied without an id, so all own messages of HType 18 to this number that the
    // PBX holds become read, not just the latest.
    if (message->getNotify() == QLatin1String("Message displayed")) {
        QSqlQuery query(transaction.database());
        query.prepare(heldByThePbx(QStringLiteral("UPDATE history SET Unread = 0 WHERE CNumber = ? AND HType = '18' ")));
        query.addBindValue(number);
        if (readStateUpdate(query, who, " : update successful")) {
            const QString key = q.getContactIdWithExtNoOrNumber(number);
            transaction.emitLater([this, key] { emit q.messageReadOnOtherSide(key); });
        }
    }
    // These signals are emitted at once and not through emitLater, because they concern no row of
    // the database.
    if (message->getNotify2() == QLatin1String("Write start")) {
        if (!message->getConferenceId().isEmpty())
            emit q.messageIsBeingWritenOnTheOtherSideInConference(message->getConferenceId(), number);
        else
            emit q.messageIsBeingWritenOnTheOtherSide(q.getContactIdWithExtNoOrNumber(number));
    }
}

// A check is true when its statement ran and found no row.
static bool noRow(QSqlQuery &query, const char *who)
{
    // A failed statement answers false, which the callers take as "something is unread". They then
    // go on to the update instead of skipping it.
    if (!query.exec()) {
        qDebug() << who << "ERROR:";
        qDebug() << query.executedQuery();
        qDebug() << query.lastError();
        return false;
    }
    return !query.next();
}

// Covers calls, messages and conferences together, leaving out the user's own messages. A closed
// database answers false, just like a failed query.
bool ReadState::isAllHistoryRead()
{
    if (!transaction.database().isOpen())
        return false;
    QSqlQuery query(transaction.database());
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND HType != 18 AND HType != 20;"));
    return noRow(query, "ChatterlySql::isAllHistoryRead");
}

bool ReadState::isAllHistoryCallsRead()
{
    if (!transaction.database().isOpen())
        return false;
    QSqlQuery query(transaction.database());
    // Rows of HType 1 do not count here, whereas checkIfAllHistoryCallsAreRead counts them. An
    // unread call of that type alone gives true here but holds back the signal there.
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND source = 1 AND HType != 1;"));
    const bool read = noRow(query, "ChatterlySql::isAllHistoryCallsRead");
    qDebug() << "ChatterlySql::isAllHistoryCallsRead" << read;
    return read;
}

bool ReadState::isAllHistoryReadForConference(QString id)
{
    QSqlQuery query(transaction.database());
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND conferenceID = ? AND HType != 1 AND "
                                 "HType != 18 AND HType != 20;"));
    // The id may come with or without the prefix: "UCONF345" and "345" both look for conference
    // 345.
    query.addBindValue(QString(id).remove(kConferencePrefix));
    const bool read = noRow(query, "ChatterlySql::isAllHistoryReadForConference");
    if (read)
        qDebug() << "ChatterlySql::isAllHistoryReadForNumber";
    return read;
}

// Answers for calls and messages together, and for a plain number also counts what it wrote in
// conferences. A conference key is handed to the conference check.
bool ReadState::isAllHistoryReadForNumber(QString number)
{
    if (number.startsWith(kConferencePrefix))
        return isAllHistoryReadForConference(number);
    qDebug() << "ChatterlySql::isAllHistoryReadForNumber" << " sprawdzam dla:" << number;
    QSqlQuery query(transaction.database());
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND CNumber = ? AND HType != 1 AND "
                                 "HType != 18 AND HType != 20;"));
    query.addBindValue(number);
    const bool read = noRow(query, "ChatterlySql::isAllHistoryReadForNumber");
    qDebug() << "ChatterlySql::isAllHistoryReadForNumber" << (read ? "true" : "false");
    return read;
}

bool ReadState::isHistoryCallReadForNumber(QString number)
{
    QSqlQuery query(transaction.database());
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND Source = 1 AND CNumber = ? AND HType "
                                 "!= 1 AND HType != 18 AND HType != 20;"));
    query.addBindValue(number);
    return noRow(query, "ChatterlySql::isHistoryCallReadForNumber");
}

bool ReadState::isHistoryMsgReadForNumber(QString number)
{
    QSqlQuery query(transaction.database());
    // Conference rows are left out, as in changeHistoryItemUnreadToFalseIfKnown. Otherwise a
    // conference message would keep the chat unread after an update that does not touch it.
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND Source = 2 AND CNumber = ? AND HType "
                                 "!= 1 AND HType != 18 AND HType != 20 AND conferenceID IS NULL;"));
    query.addBindValue(number);
    return noRow(query, "ChatterlySql::isHistoryMsgReadForNumber");
}

// True only when no number has an unread call. An empty list gives true, so readConversationHere
// sorts that case out beforehand.
bool ReadState::isAllHistoryCallsReadForNumbers(QVector<QString> &numbers)
{
    bool read = true;
    for (const QString &number : qAsConst(numbers))
        read = isHistoryCallReadForNumber(number) && read;
    return read;
}

bool ReadState::isAllHistoryMsgsReadForNumbers(QVector<QString> &numbers)
{
    bool read = true;
    // The check stands left of &&, so it runs for each number even after one was found unread.
    // With 201 unread and 555 read the result is false.
    for (const QString &number : qAsConst(numbers))
        read = isHistoryMsgReadForNumber(number) && read;
    return read;
}

// Queues allHistoryCallsAreRead when no unread call is left, so it has to run after the update. A
// failed query is logged and queues nothing, so an error is not taken for "all read".
void ReadState::checkIfAllHistoryCallsAreRead()
{
    QSqlQuery query(transaction.database());
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND source = 1;"));
    if (!query.exec()) {
        transaction.logFailure(query, "ChatterlySql::checkIfAllHistoryCallsAreRead", __LINE__, true);
        return;
    }
    qDebug() << "ChatterlySql::checkIfAllHistoryCallsAreRead";
    if (!query.next())
        transaction.emitLater([this] { emit q.allHistoryCallsAreRead(); });
}
