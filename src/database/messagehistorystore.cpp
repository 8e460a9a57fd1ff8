/*
 * Keeps the messages of the history table in step with the PBX and with what the user sends, and
 * tells the rest of the program what changed. Package rows go through the shared transaction and
 * queue their signals with emitLater; the methods that mark locally stored messages emit at once.
 * A row the PBX knows carries an MId, a row made here has none until the PBX's copy, matched by
 * smsId, takes it over. An insert looks up names and stored rows for the whole batch, stores each
 * attachment before its row, and queues the announcements last.
 */
#include "messagehistorystore.h"

#include "chatterlysql.h"

#include "packagetransaction.h"
#include "preparedstatements.h"
#include "readstate.h"

#include "dbconnection.h"
#include "historyitemmsg.h"
#include "historyrowvalues.h"
#include "package.h"

#include "appglobals.h"
#include "attachmentblocks.h"
#include "attachmentrows.h"
#include "historyhousekeeping.h"
#include "message.h"
#include "pbxinfo.h"
#include "richtext.h"
#include "userinfo.h"

#include <QDateTime>
#include <QSet>

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVarLengthArray>

MessageHistoryStore::~MessageHistoryStore() = default;

// Returns true for the two row types handled here and false for others. The group types are
// corrected before the switch, so this happens whatever the row type is.
bool MessageHistoryStore::whatToDoWithPackage(QVector<HistoryItemMsg *> &msgs)
{
    for (HistoryItemMsg *msg : qAsConst(msgs)) {
        if (!msg->conference.Id.isEmpty())
            HistoryHousekeeping::fixConferenceType(transaction.database(), msg->conference.Id, msg->conference.type);
    }
    switch (msgRound.rowType) {
    case AbstractPackage::AddRow:
        // Only the last message of the batch is compared, so a batch reports its date once at
        // most. The text comes from msgRound.lastDate, not from the message, so laterDate has to
        // be called first.
        if (!msgs.isEmpty() && laterDate(msgs.last()->Date, msgRound.lastDate)) {
            const QString text = msgRound.lastDate.toString(QStringLiteral("dd-MM-yyyy"));
            transaction.emitLater([this, text] { emit q.parsingMsgDate(text); });
        }
        {
            QVector<QString> numbers;
            for (const HistoryItemMsg *msg : qAsConst(msgs))
                numbers << msg->number;
            // Held in batchNumbers for insertToTableHistory_Msg, called further down, which then
            // looks up only the numbers that are absent here.
            batchNumbers = batchLookUps.lookUpNumbers(numbers, true);
        }
        {
            // whoever writes to us is free again: the availability alert has done its work (once
            // for each contact of the batch)
            QSet<QString> writers;
            for (const HistoryItemMsg *msg : qAsConst(msgs)) {
                // A notice of availability does not count as the contact writing to us, so it
                // leaves the alert in place.
                if (msg->TypeMsg == HistoryItemMsg::availabilityNotice)
                    continue;
                const QString idExtNo = batchNumbers.value(msg->number).idExtNo;
                // A number that belongs to no contact has an empty idExtNo and is passed over. Two
                // numbers of one contact share an idExtNo, so the alert is removed once.
                if (!idExtNo.isEmpty() && !writers.contains(idExtNo)) {
                    writers.insert(idExtNo);
                    transaction.emitLater([idExtNo] { AppGlobals::removeStatusAlert(idExtNo); });
                }
            }
        }
        if (!msgs.isEmpty())
            insertToTableHistory_Msg(msgs);
        // The names hold for this batch only. Left in place, they would be taken for current by
        // the next insert, which copies batchNumbers before it looks anything up.
        batchNumbers.clear();
        transaction.emitLater([this] { emit q.updateHistoryModel(); });
        return true;
    case AbstractPackage::RowEnd:
        transaction.emitLater([this] { emit q.updateHistoryModel(); });
        // The next round starts its date comparison from nothing. Without the reset it would be
        // measured against the last date of this round.
        msgRound.lastDate = kNoDate;
        transaction.emitLater([this] { emit q.parsingMsgFinished(); });
        return true;
    default:
        return false;
    }
}

// Nothing has filled batchNumbers on this path, so insertToTableHistory_Msg looks up all the names
// itself. The round's rows are cleared also when the batch was empty.
void MessageHistoryStore::appendDataToTables(QVector<HistoryItemMsg *> &msgs)
{
    if (!msgs.isEmpty())
        insertToTableHistory_Msg(msgs);
    msgRound.clearRows();
}

// Deletes by MId alone. A row stored here that the PBX has not confirmed has a NULL MId, which no
// comparison with = matches, so it survives.
void MessageHistoryStore::deleteRowInTables(QVector<HistoryItemMsg *> &msgs)
{
    QVector<int> ids;
    for (const HistoryItemMsg *msg : qAsConst(msgs))
        ids << msg->MId;
    transaction.runForEachId("DELETE FROM history WHERE MId = ?", ids);
}

// The meaning of "read" turns on this: a message of the user's is read when the other side
// displayed it, a received one when the user has read it.
static bool isOwnMessage(int kind)
{
    return kind == HistoryItemMsg::ChatOut || kind == HistoryItemMsg::SmsOut;
}

// the folder a received file is saved in: one per message, under the user's own folder
static QString newDownloadFolder()
{
    // Without a folder for the user the general data folder serves as the base, so the path is not
    // left starting at the root.
    QString base = DBConnection::userFolder(UserInfo::catalogNumber());
    if (base.isEmpty())
        base = DBConnection::dataFolder();
    // Only the name is made here, from the current time in milliseconds; no folder is created.
    return base + QStringLiteral("/attachments/files/") + QString::number(QDateTime::currentMSecsSinceEpoch());
}

// Shared by stored messages and by notices, so a group field added here reaches both kinds of
// record.
static void putConference(Message &message, const tATTACHMENT_CONFERENCE &conference)
{
    message.setConferenceId(conference.Id);
    message.setConferenceParts(conference.Parts);
    message.setConferenceName(conference.Name);
    message.setConferenceMsgId(conference.MSGId);
    message.setSystemMsg(conference.SystemMsg);
    message.setConferenceType(conference.type);
}

// Builds the part of the record that every message has. Attachment and group fields are left
// unset: storeAttachment adds them for a stored message, noticeRecordOf for one that is only
// announced.
QSharedPointer<Message> MessageHistoryStore::recordOf(const HistoryItemMsg &hi)
{
    // The first date that is not empty wins, in the order Date, StatusDate, ReportDate. With an
    // empty Date and a StatusDate of "2020-01-02 10:00:00" the latter becomes the start; with all
    // three empty it stays empty. The same value is later written to StartTime.
    QString start = hi.Date;
    if (start.isEmpty())
        start = hi.StatusDate;
    if (start.isEmpty())
        start = hi.ReportDate;
    auto message = QSharedPointer<Message>::create();
    message->setRecvTime(start);
    message->setTime(start);
    message->setTime2(start);
    message->setMId(QString::number(hi.MId));
    message->setKind(hi.HType);
    message->setSMSId(hi.smsId);
    message->setNumber(hi.number);
    // a synchronised row brings the text as typed; the record holds it as the live reader does
    message->setText(RichText::fromPlain(hi.Text));
    message->setHistoryStatus(hi.Status);
    message->setHistoryReport(hi.Report);
    // For the user's own message displayed is turned round: displayed = true gives unread = false.
    // For a received one the flag is taken as it came.
    message->setUnread(isOwnMessage(hi.HType) ? !hi.displayed : hi.unread);
    return message;
}

// Says only whether the message is of a sort to be announced: received, unread and no transfer
// frame. Whether it is new to the store is for the caller to check, as insertToTableHistory_Msg
// does with existed.
bool MessageHistoryStore::announcedWhenNew(const HistoryItemMsg &hi)
{
    // the end or failure of a file's transfer has no row of its own
    const bool transferFrame = hi.file.stage == tATTACHMENT_FILE::End || hi.file.stage == tATTACHMENT_FILE::Fail;
    return !isOwnMessage(hi.HType) && hi.unread && !transferFrame;
}

// Describes a message from the item alone, without touching the database. The record therefore has
// no attachment id, no folder and no file hash, which storeAttachment sets once the attachment has
// a row.
QSharedPointer<Message> MessageHistoryStore::noticeRecordOf(const HistoryItemMsg &hi, const QString &groupParts)
{
    const QSharedPointer<Message> message = recordOf(hi);
    message->setUDataKind(hi.uDataKind);
    switch (hi.uDataKind) {
    // Kinds 1 and 4 both carry a file; 4 carries group data too, which the condition after the
    // switch adds.
    case 1:
    case 4:
        message->setFileType(hi.file.FileType);
        message->setFileState(hi.file.stage);
        message->setFileId(hi.file.FileID);
        message->setFileNameLong(hi.file.FileNameLong);
        message->setFileSize(hi.file.FileSize);
        break;
    case 2:
        message->setLocation(hi.gps.kind, hi.gps.period, hi.gps.Latitude, hi.gps.Longitude, hi.gps.time);
        break;
    default:
        break;
    }
    if (hi.uDataKind == 3 || hi.uDataKind == 4) {
        // Works on a copy, so the participants given by the caller reach the record while the item
        // keeps its own Parts.
        tATTACHMENT_CONFERENCE conference = hi.conference;
        conference.Parts = groupParts;
        putConference(*message, conference);
    }
    return message;
}

// Values of the message columns from MId to conferenceType, in the order of the insert.
enum MsgColumn {
    // Each name is the position of a bound value: ColMId is 0, ColConfType is 20, and MsgColumns,
    // at 21, is their count. Both SQL texts in storeMessageRow rely on this order, so a column
    // added or moved here must be added or moved there as well.
    ColMId, ColStart, ColHType, ColCName, ColCNumber, ColUnread, ColReadDate, ColSmsId, ColText, ColStatus,
    ColStatusDate, ColReport, ColReportDate, ColTypeMsg, ColDisplayedDate, ColAttachment, ColConfId, ColConfMsgId,
    ColConfParts, ColConfName, ColConfType, MsgColumns
};

// The attachment of a message (a file, a location, a group's change) stored, with its columns of
// the row and its part of the message's record; false when the package failed.
bool MessageHistoryStore::storeAttachment(HistoryItemMsg *hi, const QSharedPointer<Message> &message,
                                          QVector<QVariant> &values, int &attachmentId)
{
    // Fills the row's values and the record together so that they agree. Where it is not called,
    // the five group columns stay NULL, which the update of an existing row takes as "keep what is
    // stored".
    const auto setConferenceColumns = [&values, hi, &message] {
        values[ColConfId] = hi->conference.Id;
        values[ColConfParts] = hi->conference.Parts;
        values[ColConfMsgId] = hi->conference.MSGId;
        values[ColConfName] = hi->conference.Name;
        values[ColConfType] = hi->conference.type;
        putConference(*message, hi->conference);
    };

    switch (hi->uDataKind) {
    case 1:
    case 4: {
        bool upload = false;
        const int id = insertToTableAttachments_FILE_MSG(&hi->file, newDownloadFolder(), upload);
        // A failed transaction has to end the whole batch, while an id of 1 or less just means
        // that this message has no attachment row. The failure is therefore tested first, and only
        // it returns false.
        if (transaction.failed())
            return false;
        if (id <= 1)
            break;
        attachmentId = id;
        QSqlQuery path(transaction.database());
        // The folder is read back from the attachment row, so the record shows what the store
        // holds and not the name just proposed. If the query fails or finds nothing, the file name
        // stays empty and the package goes on.
        path.prepare(QStringLiteral("SELECT directory FROM attachments WHERE id = ?"));
        path.addBindValue(id);
        const QString directory = path.exec() && path.next() ? path.value(0).toString() : QString();
        message->setUDataKind(hi->uDataKind);
        message->setAttachmentId(id);
        message->setFileName(directory);
        message->setFileType(hi->file.FileType);
        message->setFilePath(hi->file.localPath);
        message->setFileState(hi->file.stage);
        message->setFileId(hi->file.FileID);
        message->setFileNameLong(hi->file.FileNameLong);
        message->setFileHash(hi->file.Hash);
        message->setFileSize(hi->file.FileSize);
        // At most one of these signals is queued for a file. A Begin stage asks for an upload only
        // when insertFile set the flag; End asks for the file to be fetched, Fail refreshes the
        // view. The queued upload shares the record, so group fields set just below are in it too.
        if (hi->file.stage == tATTACHMENT_FILE::Begin && upload)
            transaction.emitLater([this, message] { emit q.uploadFileToServer(message); });
        else if (hi->file.stage == tATTACHMENT_FILE::End)
            transaction.emitLater([this, id] { emit q.addFileToGet(id); });
        else if (hi->file.stage == tATTACHMENT_FILE::Fail)
            transaction.emitLater([this, id] { emit q.refrshMessagingWidgetAfterFail(id); });
        if (hi->uDataKind == 4)
            setConferenceColumns();
        break;
    }
    case 2: {
        const int id = insertToTableAttachments_GPS_MSG(&hi->gps);
        if (transaction.failed())
            return false;
        // Runs whenever the location was stored without a failure, also when no attachment id
        // above 1 came back: starting or stopping to share must take effect either way.
        refreshGpsPermissions(hi);
        if (id > 1) {
            message->setUDataKind(hi->uDataKind);
            message->setAttachmentId(id);
            message->setLocation(hi->gps.kind, hi->gps.period, hi->gps.Latitude, hi->gps.Longitude, hi->gps.time);
            // Only a location of kind 7 asks for a map, and it needs the attachment id, hence its
            // place inside the id test.
            if (hi->gps.kind == 7)
                transaction.emitLater([this, id] { emit q.addMapToGet(id); });
            attachmentId = id;
        }
        break;
    }
    case 3: {
        // Done before the system message is examined, so an ordinary group message, which has
        // none, still gets its group columns and leaves by the break below with attachment 1.
        setConferenceColumns();
        message->setUDataKind(hi->uDataKind);
        const QString systemMsg = hi->conference.SystemMsg;
        if (systemMsg.isEmpty())
            break;
        const int id = insertToTableAttachments_Conference_MSG(hi->conference.Id, hi->conference.Name, systemMsg);
        if (transaction.failed())
            return false;
        // Without an attachment id the change is only logged; the message itself is still stored,
        // with the default attachment.
        if (id > 1)
            attachmentId = id;
        else
            qDebug() << "ERROR" << "ChatterlySql::insertToTableHistory_Msg"
                     << "Nie dodam zmian w konferencji do tabeli attachment!!";
        // Only an addition made by the user through chat is passed on. "ADD 12;15" loses its word
        // and the blank, then splits into "12" and "15".
        if (systemMsg.startsWith(QLatin1String("ADD")) && hi->HType == HistoryItemMsg::ChatOut) {
            QString parts = systemMsg;
            const QStringList list = parts.remove(QStringLiteral("ADD")).trimmed().split(QLatin1Char(';'));
            const QString conferenceId = hi->conference.Id;
            transaction.emitLater(
                [this, conferenceId, list] { emit q.partsAddedToChatConference(conferenceId, list); });
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// Stores a batch in three steps: look-ups for all messages, then attachment and row of each, then
// the announcements. A failed statement returns at once, before any message of the batch is
// announced. A message refused by the group's rules is skipped alone and the others go on.
void MessageHistoryStore::insertToTableHistory_Msg(QVector<HistoryItemMsg *> &msgs)
{
    if (msgs.isEmpty())
        return;
    // Asked once, so the whole batch is treated alike even if the synchronisation ends meanwhile.
    const bool syncing = AppGlobals::isSyncInProgress();
    // Chooses the signal for each record further down: New gives newIncommingMsg, Stored gives
    // announcedMsgStored, None gives incommingMsg.
    enum class Notice { None, New, Stored };
    QVector<QPair<QSharedPointer<Message>, Notice>> pending;
    QVector<int> reports;
    bool notes = false;
    bool stored = false;
    // names of the batch's numbers: the dispatch may have looked them up already
    QHash<QString, NumberFacts> facts = batchNumbers;
    QVector<int> ids;
    {
        QVector<QString> numbers;
        for (const HistoryItemMsg *hi : qAsConst(msgs)) {
            // Names the dispatch found already are not asked for again; called from
            // appendDataToTables, the map is empty and every number is looked up.
            if (!facts.contains(hi->number))
                numbers << hi->number;
            ids << hi->MId;
        }
        const QHash<QString, NumberFacts> more = batchLookUps.lookUpNumbers(numbers, false);
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            facts.insert(it.key(), it.value());
    }
    QHash<int, StoredRow> storedRows;
    // Existing rows are fetched for all ids in one go. storeMessageRow adds to this map as it
    // works, which is how a message occurring twice in a batch is written once and then updated.
    if (!batchLookUps.storedRowsOf(2, ids, storedRows))
        return;

    for (HistoryItemMsg *hi : qAsConst(msgs)) {
        // Only received group messages are put to the group's rules; the user's own pass without
        // the call. The skip comes before the attachment and the delivery report, so a refused
        // message causes neither.
        if ((hi->uDataKind == 3 || hi->uDataKind == 4) && !isOwnMessage(hi->HType)
            && !HistoryHousekeeping::acceptGroupMessage(transaction.database(), hi->conference.Id, hi->number,
                                                        hi->conference.SystemMsg, hi->conference.type,
                                                        hi->conference.Parts)) {
            qWarning()
                << "ChatterlySql::insertToTableHistory_Msg : a group message against the group's rules, not stored"
                << hi->MId << hi->number << hi->conference.Id << hi->conference.SystemMsg;
            continue;
        }
        // The end or failure of a transfer changes an attachment but is no message of its own. It
        // still passes through storeAttachment and the list of records, but no history row is
        // written for it.
        const bool transferFrame =
            hi->file.stage == tATTACHMENT_FILE::End || hi->file.stage == tATTACHMENT_FILE::Fail;
        const bool hasRow = !transferFrame;
        if (!hasRow && !syncing)
            qDebug() << "To inf o zakonczeniu transferu lub niepowodzeniu -  nie bede dodawal do tablicy history!!!";
        const QSharedPointer<Message> message = recordOf(*hi);
        // Taken from the record so that StartTime and the announced time are the same, including
        // the fallback to the status or report date.
        const QString start = message->getTime();
        if (hasRow && hi->number == QLatin1String("note"))
            notes = true;

        // one block for the row's values, not one for each
        QVector<QVariant> values(MsgColumns, QVariant(QVariant::String));
        // 1 stands for "no attachment". Real ids are above it, and the update of an existing row
        // replaces its attachment only when the new value is greater than 1.
        int attachmentId = 1;
        // The attachment comes first because the row holds its id. A failure here leaves the
        // method, not just this message.
        if (!storeAttachment(hi, message, values, attachmentId))
            return;

        const bool own = isOwnMessage(hi->HType);
        const bool unread = message->getUnread();
        // Received messages whose delivery has not been reported yet; the reports are queued after
        // the loop, once the rows are written.
        if (!own && hi->Report != 1)
            reports << hi->MId;

        bool existed = false;
        if (hasRow) {
            values[ColMId] = hi->MId;
            values[ColStart] = start;
            // positiveOrNull can yield NULL, and the update of an existing row then keeps the kind
            // it has. Status, Report and TypeMsg below work the same way.
            values[ColHType] = positiveOrNull(hi->HType);
            values[ColCName] = facts.value(hi->number).name;
            values[ColCNumber] = hi->number;
            values[ColUnread] = unread ? 1 : 0;
            values[ColReadDate] = hi->ReadDate;
            values[ColSmsId] = hi->smsId;
            // The table keeps the text as it was typed, while the record announced to the windows
            // holds the form made by RichText::fromPlain.
            values[ColText] = hi->Text;
            values[ColStatus] = positiveOrNull(hi->Status);
            values[ColStatusDate] = hi->StatusDate;
            values[ColReport] = positiveOrNull(hi->Report);
            values[ColReportDate] = hi->ReportDate;
            values[ColTypeMsg] = positiveOrNull(hi->TypeMsg);
            values[ColDisplayedDate] = hi->DisplayedDate;
            values[ColAttachment] = attachmentId;
            if (!storeMessageRow(hi, values, storedRows, existed))
                return; // the package rolls back as a whole
            stored = true;
            // An own message arriving as already displayed also updates the read state through the
            // read-confirmation path, but not while a synchronisation is running.
            if (own && hi->displayed && !syncing)
                updateMsgConfirmationInHistory(hi);
        }
        // a message that came again was announced when it came first; one the look-ups
        // announced as its package arrived is only shown
        Notice notice = Notice::None;
        // A first unread message from a contact gives New, or Stored when it was announced on
        // arrival. The same MId a second time finds existed = true and stays None, so it is not
        // announced as new twice.
        if (hasRow && !existed && announcedWhenNew(*hi))
            notice = hi->announced ? Notice::Stored : Notice::New;
        pending.append({message, notice});
    }

    // A batch that wrote no row, such as one holding only ends of transfers, queues neither
    // message signals nor reports here. The signals storeAttachment queued are separate from this.
    if (!stored)
        return;
    // Queued after the loop, in the order of the batch, and ahead of the delivery reports, so that
    // a message is made known before its report is dealt with.
    for (const auto &entry : qAsConst(pending)) {
        const QSharedPointer<Message> message = entry.first;
        if (entry.second == Notice::New)
            transaction.emitLater([this, message] { emit q.newIncommingMsg(message); });
        else if (entry.second == Notice::Stored)
            transaction.emitLater([this, message] { emit q.announcedMsgStored(message); });
        else
            transaction.emitLater([this, message] { emit q.incommingMsg(message); });
    }
    for (int mId : qAsConst(reports))
        transaction.emitLater([this, mId] { emit q.updateReportDelivered(mId); });
    rowsStored();
    // The limit is checked after the whole batch is in, and only when a note was among its rows.
    // The order of the two conditions spares other batches the check.
    if (notes && HistoryHousekeeping::checkNotesLimit(transaction.database())) {
        // the notes' conversation, when open, loses the oldest notes as the store does
        const QString key = q.getContactIdWithExtNoOrNumber(QStringLiteral("note"));
        // The open conversation drops its rows before the history model is told to refresh; both
        // happen in one queued step.
        transaction.emitLater([this, key] {
            emit q.historyRowsRemoved(key);
            emit q.updateHistoryModel();
        });
    }
}

// Looks for an existing row in three ways, each tried only if the one before found nothing: by
// MId, as a released row, and, for the user's own messages, by smsId among rows without an MId. A
// hit is updated, otherwise a row is inserted. existed tells the caller which it was; false means
// that a statement failed.
bool MessageHistoryStore::storeMessageRow(HistoryItemMsg *msg, const QVector<QVariant> &values,
                                          QHash<int, StoredRow> &stored, bool &existed)
{
    static const char *const who = "ChatterlySql::insertToTableHistory_Msg";
    static const QString insertSql = QStringLiteral(
        "INSERT INTO history ( source, MId, StartTime , HType    , CName  , CNumber  , Unread   , ReadDate , smsId , "
        "text , Status , StatusDate , Report , ReportDate , TypeMsg , DisplayedDate ,attachmentID , conferenceID , "
        "conferenceMSGId , conferenceParts ,conferenceName ,conferenceType  ) VALUES ( 2, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? ,? ,? )");
    // The same message again: what it does not carry (delivery state, attachment, a read here)
    // stays as stored.
    static const QString updateSql = QStringLiteral(
        "UPDATE history SET MId = ?, StartTime = ?, HType = COALESCE(?, HType), CName = ?, CNumber = ?, Unread = ?, "
        "ReadDate = ?, smsId = ?, text = ?, Status = COALESCE(?, Status), StatusDate = ?, "
        "Report = COALESCE(?, Report), ReportDate = ?, TypeMsg = COALESCE(?, TypeMsg), DisplayedDate = ?, "
        "attachmentID = CASE WHEN ? > 1 THEN ? ELSE attachmentID END, conferenceID = COALESCE(?, conferenceID), "
        "conferenceMSGId = COALESCE(?, conferenceMSGId), conferenceParts = COALESCE(?, conferenceParts), "
        "conferenceName = COALESCE(?, conferenceName), conferenceType = COALESCE(?, conferenceType) WHERE idX = ?");
    // An idX below 0 stands for "no row known". Messages without a positive MId are kept out of
    // the map, since they would all meet under the same key.
    StoredRow known = msg->MId > 0 ? stored.value(msg->MId) : StoredRow();
    // A row that is no longer held under this MId may still be the same message; number, start
    // time, kind and text are given to recognise it.
    if (known.idX < 0 && msg->MId > 0) {
        known = batchLookUps.releasedRow(
            2, {values.at(ColCNumber), values.at(ColStart), values.at(ColHType), values.at(ColText)});
        if (transaction.failed())
            return false;
        if (known.idX >= 0)
            stored.insert(msg->MId, known);
    }
    // A message of ours that this program stored itself (when it was sent, or marked not sent)
    // comes back from the PBX: the PBX's record replaces the local one, the mark goes.
    if (known.idX < 0 && isOwnMessage(msg->HType) && !msg->smsId.isEmpty()) {
        QSqlQuery &local = transaction.statements().get(
            QStringLiteral("SELECT idX, Unread FROM history WHERE smsId = ? AND MId IS NULL AND source = 2"));
        local.addBindValue(msg->smsId);
        if (!transaction.run(local, who, __LINE__, true))
            return false;
        if (local.next()) {
            // The stored Unread comes along with the row, as the update below needs it to keep a
            // message read.
            known = {local.value(0).toInt(), local.value(1)};
            // The statement is a shared, prepared one, so its result is closed before the same
            // table is changed.
            local.finish();
            // The local mark has to go before the update. That update uses COALESCE(?, Status), so
            // with a local Status of 3 and none from the PBX the row would otherwise keep the 3.
            QSqlQuery &clear = transaction.statements().get(
                QStringLiteral("UPDATE history SET Status = NULL WHERE idX = ? AND Status IN (1, 3)"));
            clear.addBindValue(known.idX);
            if (!transaction.run(clear, who, __LINE__, true))
                return false;
            // From here on the row can be found by its MId too, should the message occur again in
            // this batch.
            if (msg->MId > 0)
                stored.insert(msg->MId, known);
        }
    }
    existed = known.idX >= 0;
    if (!existed) {
        QSqlQuery &insert = transaction.statements().get(insertSql);
        qint64 row = -1;
        if (!transaction.runValues(insert, values.constData(), values.size(), who, __LINE__, true, &row))
            return false;
        // Keeps the Unread just written with the new row id, so that a repeat later in the batch
        // is judged by the same rule as a row stored long ago.
        if (msg->MId > 0) // the same message later in this batch finds this row
            stored.insert(msg->MId, {int(row), values.at(ColUnread)});
        return true;
    }
    // the columns in their order, the attachment's twice (its test and its value), the row last
    QVarLengthArray<QVariant, MsgColumns + 2> changed;
    // Gives 23 values: the 21 columns, the attachment once more, and idX for the WHERE. That is
    // one for each placeholder of the update, in the same order.
    for (int i = ColMId; i < MsgColumns; ++i) {
        // A message once read stays read. Stored 0 and incoming 1 give 0; stored 1 and incoming 0
        // give 0 as well; a stored NULL takes whatever came.
        changed.append(i == ColUnread && !known.unread.isNull() && known.unread.toInt() == 0 ? QVariant(0)
                                                                                               : values.at(i));
        // The first copy is tested and the second is stored: 7 replaces the old attachment, while
        // 1 fails the test and leaves it.
        if (i == ColAttachment)
            changed.append(values.at(i));
    }
    changed.append(known.idX);
    QSqlQuery &update = transaction.statements().get(updateSql);
    return transaction.runValues(update, changed.constData(), changed.size(), who, __LINE__, true);
}

// Each message is completed and written by itself, so one whose row is missing does not hold up
// the others.
void MessageHistoryStore::updateDataInTables(QVector<HistoryItemMsg *> &msgs)
{
    for (HistoryItemMsg *msg : qAsConst(msgs)) {
        QSqlQuery query(transaction.database());
        getDataForHistoryUpdateMsg(query, msg);
    }
    msgRound.clearRows();
}

// An update may carry only some fields. Those left empty are filled from the stored row, then the
// read state is settled, the row written and the change reported. The message object itself is
// altered on the way.
void MessageHistoryStore::getDataForHistoryUpdateMsg(QSqlQuery &query, HistoryItemMsg *msg)
{
    query.prepare(QStringLiteral(
        "SELECT MId, StartTime , HType    , CNumber  , Unread   , ReadDate , smsId , text , Status , StatusDate , "
        "Report , ReportDate , TypeMsg , DisplayedDate , conferenceID FROM history WHERE MId = ?"));
    query.addBindValue(msg->MId);
    if (!transaction.run(query))
        return;
    // Nothing is inserted for an unknown MId: the update is logged and dropped.
    if (!query.next()) {
        qWarning() << "ChatterlySql::getDataForHistoryUpdateMsg : Found no record with MId =" << msg->MId;
        return;
    }
    // Only empty fields are filled, so an update can change a text but cannot clear it. The column
    // numbers below are positions in the SELECT above, counted from 0, and must follow any change
    // to it.
    const auto fill = [&query](QString &field, int column) {
        if (field.isEmpty())
            field = query.value(column).toString();
    };
    fill(msg->Date, 1);
    // For the numeric fields 0 means "not given", as an empty string does for the texts.
    if (msg->HType == 0)
        msg->HType = query.value(2).toInt();
    fill(msg->number, 3);
    fill(msg->ReadDate, 5);
    fill(msg->smsId, 6);
    fill(msg->Text, 7);
    fill(msg->StatusDate, 9);
    fill(msg->ReportDate, 11);
    if (msg->TypeMsg == 0)
        msg->TypeMsg = query.value(12).toInt();
    fill(msg->DisplayedDate, 13);
    // an update that carries no delivery state keeps the stored one
    if (msg->Status == 0)
        msg->Status = query.value(8).toInt();
    if (msg->Report == 0)
        msg->Report = query.value(10).toInt();
    // Both values are needed after the query is closed, so they are copied out first.
    const int storedUnread = query.value(4).toInt();
    const QString storedConference = query.value(14).toString();
    // Ends the SELECT before the statements below write to the same table.
    query.finish();

    if (msg->displayed) {
        // Must come before unread is cleared: updateMsgConfirmationInHistory chooses its branch by
        // that flag and uses DisplayedDate only while it is set.
        updateMsgConfirmationInHistory(msg);
        msg->unread = false;
    } else if (msg->unread || isOwnMessage(msg->HType)) {
        // A message of the user's is read when the PBX says the other side displayed it. The
        // "Unread" of its row is the user's own flag, which every row of the user's own messages
        // carries as read: a delivery report must not make the message look read.
        msg->unread = storedUnread != 0;
    }
    qDebug() << "ChatterlySql::getDataForHistoryUpdateMsg : changing update to a new Msg on one contact : MId ="
             << msg->MId;
    QVector<HistoryItemMsg *> one{msg};
    // All the fields are complete by now. Written earlier, the row would lose what the update left
    // out, since most columns are simply overwritten.
    insertUpdateToTableHistory_Msg(one);
    // The other side displayed a message of the user's: the store has read the earlier ones it
    // holds up to it as well (above), and an open conversation shows them so. In a group one
    // member's read says nothing of the others'.
    const bool readUpToIt = msg->displayed && isOwnMessage(msg->HType) && storedConference.isEmpty();
    reportMessageChange(msg->number, storedConference, msg->MId, readUpToIt, "ChatterlySql::getDataForHistoryUpdateMsg");
}

// Tells an open conversation that a message changed. A contact's message is named by its MId, a
// group's by its conferenceMSGId, and the bool in the signal says which of the two the text is.
void MessageHistoryStore::reportMessageChange(const QString &number, const QString &conferenceId, int mId,
                                       bool includeOlder, const char *who)
{
    if (conferenceId.isEmpty()) {
        // The contact's key is preferred; a number without one gets a key of its own. For 105 with
        // no contact and MId 42 the signal carries "U105", false and "42".
        QString key = q.getContactIdWithExtNoOrNumber(number);
        if (key.isEmpty())
            key = QStringLiteral("U") + number;
        const QString text = QString::number(mId);
        transaction.emitLater(
            [this, key, text, includeOlder] { emit q.messageChanged(key, false, text, includeOlder); });
        return;
    }
    QSqlQuery query(transaction.database());
    query.prepare(QStringLiteral("SELECT conferenceMSGId FROM history WHERE mId=?"));
    query.addBindValue(mId);
    // If the group's message id cannot be read, or the row is missing, no change is reported; the
    // stored data are not affected.
    if (!query.exec()) {
        qDebug() << who << "ERROR" << query.executedQuery() << query.lastError();
        return;
    }
    if (!query.next())
        return;
    const QString conferenceMsgId = query.value(0).toString();
    qDebug() << "MAM msgid:" << conferenceMsgId;
    const QString key = QStringLiteral("UCONF") + conferenceId;
    // The strings are copied into the queued call, as the query and the arguments are gone when it
    // runs.
    transaction.emitLater([this, key, conferenceMsgId, includeOlder] {
        emit q.messageChanged(key, true, conferenceMsgId, includeOlder);
    });
}

// Overwrites the rows with what the messages hold. HType and TypeMsg have no COALESCE, so the
// caller must have completed the messages, as getDataForHistoryUpdateMsg does. Name, attachment
// and group columns are not touched.
void MessageHistoryStore::insertUpdateToTableHistory_Msg(QVector<HistoryItemMsg *> &msgs)
{
    for (const HistoryItemMsg *msg : qAsConst(msgs)) {
        QSqlQuery query(transaction.database());
        query.prepare(QStringLiteral(
            "UPDATE history SET StartTime = ? , HType   = ? , CNumber = ? , Unread  = ? , ReadDate= ? , smsId = ? , "
            "text = ? , Status = COALESCE(?, Status) , StatusDate = ? , Report = COALESCE(?, Report) , "
            "ReportDate = ? , TypeMsg = ? , DisplayedDate = ? WHERE MId = ? "));
        // The 14 values follow the placeholders exactly, with MId last for the WHERE.
        for (const QVariant &value :
             {QVariant(msg->Date), positiveOrNull(msg->HType), QVariant(msg->number), QVariant(msg->unread ? 1 : 0),
              QVariant(msg->ReadDate), QVariant(msg->smsId), QVariant(msg->Text), positiveOrNull(msg->Status),
              QVariant(msg->StatusDate), positiveOrNull(msg->Report), QVariant(msg->ReportDate),
              positiveOrNull(msg->TypeMsg), QVariant(msg->DisplayedDate), QVariant(msg->MId)})
            query.addBindValue(value);
        // A failure does not end the loop; the remaining messages are still tried.
        if (transaction.run(query, "ChatterlySql::insertUpdateToTableHistory_Msg", __LINE__, true))
            qDebug() << " ---- ChatterlySql::insertUpdateToTableHistory_Msg : updated item " << msg->MId << " ----";
    }
}

// Applies read confirmations and reports each one with includeOlder set, so that earlier messages
// of the conversation can be shown as read too. rawNumber tells whether the confirmation concerns
// a contact or a group.
void MessageHistoryStore::updateAllMsgsInHistory(QVector<HistoryItemMsg *> &msgs)
{
    for (HistoryItemMsg *msg : qAsConst(msgs)) {
        updateMsgConfirmationInHistory(msg);
        const int at = msg->rawNumber.indexOf(QLatin1Char('@'));
        if (at < 0) {
            reportMessageChange(msg->number, QString(), msg->MId, true, "ChatterlySql::updateAllMsgsInHistory");
            continue;
        }
        const int next = msg->rawNumber.indexOf(QLatin1Char('@'), at + 1);
        // The group id lies between the first and the second @. For "105@G7@x" these are at 3 and
        // 6, so two characters from position 4 give "G7". Without a second @ the length is -1 and
        // mid takes the rest.
        const QString conferenceId = msg->rawNumber.mid(at + 1, next < 0 ? -1 : next - at - 1);
        reportMessageChange(msg->number, conferenceId, msg->MId, true, "ChatterlySql::updateAllMsgsInHistory");
    }
}

// Hands a confirmation to readState, choosing the call by what identifies the messages, by whose
// they are, and by whether unread is still set. A message that is unread and not displayed changes
// nothing.
void MessageHistoryStore::updateMsgConfirmationInHistory(HistoryItemMsg *msg)
{
    // Two flags in one number: 1 when a raw number is given, 2 when there is an MId. MId 42 with
    // raw number "105" gives 3, the default branch; MId 42 alone gives 2.
    const int idx = (msg->rawNumber.isEmpty() ? 0 : 1) + (msg->MId > 0 ? 2 : 0);
    // Here the message counts as read already. For the user's own messages the calls get an empty
    // date; received ones go to the calls that clear Unread.
    if (!msg->unread) {
        if (isOwnMessage(msg->HType)) {
            switch (idx) {
            case 0: readState.onChangeAllHistoryItemReadOutside(QString()); break;
            case 1: readState.onChangeThisHistoryItemReadOutsideWhithNumber(msg->number, QString()); break;
            case 2: readState.onChangeThisHistoryItemReadOutsideWhithMId(msg->MId, QString()); break;
            default:
                readState.onChangeThisHistoryItemReadOutsideWhithMIdAndNumber(msg->MId, msg->rawNumber, QString());
                break;
            }
        } else {
            switch (idx) {
            case 0: readState.onChangeAllHistoryItemReadOutside(QString()); break;
            case 1: readState.onChangeThisHistoryItemUnreadToFalseWithNumber_newXML(msg->number); break;
            case 2: readState.onChangeThisHistoryItemUnreadToFalseWhithMId(msg->MId); break;
            default:
                readState.onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber(msg->MId, msg->rawNumber);
                break;
            }
            if (msg->HType < HistoryItemMsg::ChatIn || msg->HType > HistoryItemMsg::SmsOut)
                qDebug() << "ChatterlySql::updateAllInHistory : ELSE : unread" << msg->unread;
        }
        return;
    }
    if (!msg->displayed)
        return;
    QString date = msg->DisplayedDate;
    // A confirmation without a date of its own counts as displayed now.
    if (date.isEmpty())
        date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    switch (idx) {
    case 0: readState.onChangeAllHistoryItemReadOutside(QString()); break;
    case 1: readState.onChangeThisHistoryItemReadOutsideWhithNumber(msg->number, date); break;
    case 2: readState.onChangeThisHistoryItemReadOutsideWhithMId(msg->MId, date); break;
    default: readState.onChangeThisHistoryItemReadOutsideWhithMIdAndNumber(msg->MId, msg->rawNumber, date); break;
    }
}

// Adds a message with no MId, which leaves the column NULL and marks the row as one the PBX has
// not confirmed. Returns the id of the new row, or -1 after logging the error. It runs on the
// connection it is given and does not check for an empty time; the caller has to.
int MessageHistoryStore::insertMessageRow(QSqlDatabase &db, const Message &message, const QVariant &name)
{
    const QString time = message.getTime().isEmpty() ? message.getRecvTime() : message.getTime();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO history (source, CName, CNumber, smsId, type, typeSMS, text , StartTime "
                                 ",buffered, Unread, HType) VALUES (2,?,?,?,?,?,?,?,?,?,?);"));
    for (const QVariant &value : {name, QVariant(message.getNumber()), QVariant(message.getSMSId()),
                                  QVariant(message.getType()), QVariant(message.getTypeSMS()),
                                  QVariant(message.getText()), QVariant(time), QVariant(message.getBuffered()),
                                  QVariant(message.getUnread() ? 1 : 0), positiveOrNull(message.getKind())})
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << "ChatterlySql::insertMessageRow :" << query.executedQuery() << query.lastError().text();
        return -1;
    }
    return query.lastInsertId().toInt();
}

// Stores a message at once, outside a package, so its signal is emitted directly and not queued. A
// message with neither of its two times is dropped.
void MessageHistoryStore::insertToTableHistory_Messages(QSharedPointer<Message> message)
{
    if (!message || PBXInfo::isXmlVersion36())
        return; // the message comes back through the synchronisation
    const QString time = message->getTime().isEmpty() ? message->getRecvTime() : message->getTime();
    if (time.isEmpty())
        return;
    // A group's message is filed under the group's name; otherwise the contact's name is looked up
    // by number.
    QVariant name = message->getConferenceName();
    if (message->getConferenceName().isEmpty())
        name = q.getContactNameForNumber(message->getNumber());
    qDebug() << "ChatterlySql::insertToTableHistory_Messages (table history" << time;
    if (insertMessageRow(transaction.database(), *message, name) < 0)
        return;
    qDebug() << " ---- aded new message to table history ----";
    emit q.updateHistoryModel();
    rowsStored();
}

// Stores a message of the user's together with its sending status. The row has no MId, and its
// smsId is what later lets the mark methods, and the PBX's own copy, find it.
int MessageHistoryStore::insertOwnMessageRow(QSqlDatabase &db, const Message &message, const QVariant &name, int status)
{
    // the moment the user sent it; messages made outside the messaging window may carry none
    QString time = message.getTime2().isEmpty() ? message.getTime() : message.getTime2();
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // An empty time and the text "35" are both replaced by the current time, so StartTime is
    // filled in either case.
    if (time.isEmpty() || time == QLatin1String("35"))
        time = now;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "INSERT INTO history (source, CName, CNumber, smsId, type, typeSMS, text, StartTime, buffered, Unread, HType, "
        "Status, StatusDate, conferenceID, conferenceMSGId, conferenceParts, conferenceName, conferenceType) "
        "VALUES (2,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);"));
    // Missing group texts become NULL and not empty strings. The group type, a number, cannot show
    // that it is missing, so the test on the group id decides whether it is stored.
    const auto textOrNull = [](const QString &v) { return v.isEmpty() ? QVariant(QVariant::String) : QVariant(v); };
    const bool group = !message.getConferenceId().isEmpty();
    for (const QVariant &value :
         {name, QVariant(message.getNumber()), QVariant(message.getSMSId()), QVariant(message.getType()),
          QVariant(message.getTypeSMS()), QVariant(message.getText()), QVariant(time), QVariant(message.getBuffered()),
          QVariant(message.getUnread() ? 1 : 0), positiveOrNull(message.getKind()), QVariant(status), QVariant(now),
          textOrNull(message.getConferenceId()), textOrNull(message.getConferenceMsgId()),
          textOrNull(message.getConferenceParts()), textOrNull(message.getConferenceName()),
          group ? QVariant(message.getConferenceType()) : QVariant(QVariant::Int)})
        insert.addBindValue(value);
    if (!insert.exec()) {
        qWarning() << "ChatterlySql::insertOwnMessageRow :" << insert.lastError().text();
        return -1;
    }
    return insert.lastInsertId().toInt();
}

// Returns false only when a statement failed. That no row matched is a success for any status but
// MessageNotSent, which has a row made to carry it.
bool MessageHistoryStore::setLocalMessageStatus(const QSharedPointer<Message> &message, int status)
{
    QSqlQuery query(transaction.database());
    // only the row stored here: the PBX's own record of the message is not ours to mark
    query.prepare(QStringLiteral(
        "UPDATE history SET Status = ?, StatusDate = ? WHERE smsId = ? AND source = 2 AND MId IS NULL;"));
    query.addBindValue(status);
    query.addBindValue(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    query.addBindValue(message->getSMSId());
    if (!transaction.run(query))
        return false;
    if (query.numRowsAffected() > 0 || status != ChatterlySql::MessageNotSent)
        return true;
    // a message sent from outside the messaging window has no row yet: the mark needs one
    QVariant name = message->getConferenceName();
    if (message->getConferenceName().isEmpty())
        name = q.getContactNameForNumber(message->getNumber());
    return insertOwnMessageRow(transaction.database(), *message, name, status) >= 0;
}

// Call it only after the row has been written, because the signals go out at once. The key is
// formed as in reportMessageChange, but the message is named by its smsId, since a local row has
// no MId.
void MessageHistoryStore::announceLocalMessage(const QSharedPointer<Message> &message)
{
    QString key;
    if (!message->getConferenceId().isEmpty()) {
        key = QStringLiteral("UCONF") + message->getConferenceId();
    } else {
        key = q.getContactIdWithExtNoOrNumber(message->getNumber());
        if (key.isEmpty())
            key = QStringLiteral("U") + message->getNumber();
    }
    const QString smsId = message->getSMSId();
    emit q.localMessageChanged(key, smsId);
    emit q.updateHistoryModel();
}

// Marks a message as failed unless the PBX turns out to hold it. The PBX's copy is recognised by
// its MId, so that check has to come before the mark.
void MessageHistoryStore::markMessageNotSent(QSharedPointer<Message> message)
{
    if (!message || message->getSMSId().isEmpty())
        return;
    qWarning() << "ChatterlySql::markMessageNotSent :" << message->getSMSId();
    // The PBX's history brought the message already (its answer was lost, or came after the
    // link gave up on it): it did arrive.
    QSqlQuery held(transaction.database());
    held.prepare(QStringLiteral("SELECT 1 FROM history WHERE smsId = ? AND source = 2 AND MId IS NOT NULL LIMIT 1;"));
    held.addBindValue(message->getSMSId());
    // Only a row that was found stops the marking. If the check itself fails, the message is still
    // marked.
    if (transaction.run(held) && held.next()) {
        qWarning() << "ChatterlySql::markMessageNotSent : the PBX holds it, not marked" << message->getSMSId();
        return;
    }
    held.finish();
    if (setLocalMessageStatus(message, ChatterlySql::MessageNotSent))
        announceLocalMessage(message);
    else
        qWarning() << "ChatterlySql::markMessageNotSent : the mark was not stored" << message->getSMSId();
}

// Moves a message from MessageSending to MessageSent and from no other state, so an answer that
// comes late does not overwrite a "not sent" mark. When no row changed, nothing is announced.
void MessageHistoryStore::markMessageAccepted(QSharedPointer<Message> message)
{
    if (!message || message->getSMSId().isEmpty())
        return;
    QSqlQuery query(transaction.database());
    // the PBX's record, once synchronised, carries its own state
    query.prepare(QStringLiteral("UPDATE history SET Status = ?, StatusDate = ? WHERE smsId = ? AND source = 2 AND MId "
                                 "IS NULL AND Status = ?;"));
    query.addBindValue(ChatterlySql::MessageSent);
    query.addBindValue(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    query.addBindValue(message->getSMSId());
    query.addBindValue(ChatterlySql::MessageSending);
    if (transaction.run(query) && query.numRowsAffected() > 0)
        announceLocalMessage(message);
}

// First half of a pair with settleMessagesLeftSending: remembers which rows still wait for an
// answer from the last run. It must run before anything is sent, or messages of this run would be
// counted among them.
void MessageHistoryStore::noteMessagesLeftSending()
{
    // Emptied first, so a failed query leaves nothing to settle rather than an old list.
    leftSending.clear();
    QSqlQuery query(transaction.database());
    // the database opens before the first login: nothing of this run has been sent yet
    query.prepare(QStringLiteral("SELECT idX FROM history WHERE source = 2 AND MId IS NULL AND Status = ?;"));
    query.addBindValue(ChatterlySql::MessageSending);
    if (!transaction.run(query))
        return;
    while (query.next())
        leftSending << query.value(0).toInt();
    if (!leftSending.isEmpty())
        qWarning() << "ChatterlySql::noteMessagesLeftSending :" << leftSending.size()
                   << "messages were waiting for the PBX when the program last ended";
}

// Marks the remembered messages as not sent if their state is still open. Call it only once the
// PBX's history has been brought in: earlier, a message that did arrive would have no MId yet and
// would be marked as failed.
void MessageHistoryStore::settleMessagesLeftSending()
{
    if (leftSending.isEmpty())
        return;
    // The list is taken and emptied in one step, so a second call finds nothing to do.
    const QVector<int> rows = std::exchange(leftSending, {});
    // what the PBX's history brought has its MId by now; the rest never reached it
    QSqlQuery find(transaction.database());
    // The conditions are tested again because the rows may have changed since they were noted: one
    // taken over by the PBX's copy has an MId, one answered meanwhile has another Status.
    find.prepare(QStringLiteral("SELECT smsId, CNumber, conferenceID FROM history WHERE idX = ? AND source = 2 "
                                "AND MId IS NULL AND Status = ?;"));
    QSqlQuery mark(transaction.database());
    mark.prepare(QStringLiteral("UPDATE history SET Status = ?, StatusDate = ? WHERE idX = ?;"));
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (int idX : rows) {
        find.addBindValue(idX);
        find.addBindValue(ChatterlySql::MessageSending);
        if (!transaction.run(find) || !find.next())
            continue;
        // Only the fields announceLocalMessage reads are filled; this is not a full record of the
        // message.
        QSharedPointer<Message> message(new Message);
        message->setSMSId(find.value(0).toString());
        message->setNumber(find.value(1).toString());
        message->setConferenceId(find.value(2).toString());
        // Closes the result before the update, and leaves the prepared query ready for the next
        // idX.
        find.finish();
        mark.addBindValue(ChatterlySql::MessageNotSent);
        mark.addBindValue(now);
        mark.addBindValue(idX);
        // A row that cannot be marked is not announced, and the loop goes on with the others.
        if (!transaction.run(mark))
            continue;
        qWarning() << "ChatterlySql::settleMessagesLeftSending : not sent" << message->getSMSId();
        announceLocalMessage(message);
    }
}

// Applies only to a message marked not sent, so a repeated call changes nothing and announces
// nothing. StatusDate is left alone and keeps the time of the earlier mark.
void MessageHistoryStore::markMessageResent(QSharedPointer<Message> message)
{
    if (!message || message->getSMSId().isEmpty())
        return;
    QSqlQuery query(transaction.database());
    query.prepare(QStringLiteral("UPDATE history SET Status = ? WHERE smsId = ? AND source = 2 AND Status = ?;"));
    query.addBindValue(ChatterlySql::MessageResent);
    query.addBindValue(message->getSMSId());
    query.addBindValue(ChatterlySql::MessageNotSent);
    if (transaction.run(query) && query.numRowsAffected() > 0)
        announceLocalMessage(message);
}

// Turns a stored location message into a change of the sender's sharing permission. The calls are
// queued with the transaction, and the values are copied first so that they do not depend on hi
// still being there.
void MessageHistoryStore::refreshGpsPermissions(HistoryItemMsg *hi)
{
    const QString number = hi->number;
    switch (hi->gps.kind) {
    case 3: { // sharing started
        const int period = hi->gps.period;
        const QString grantTime = hi->Date;
        const QString latitude = hi->gps.Latitude;
        const QString longitude = hi->gps.Longitude;
        const QString time = hi->gps.time;
        transaction.emitLater([number, period, grantTime, latitude, longitude, time] {
            AppGlobals::setGpsPermission(number, period, grantTime, latitude, longitude, time);
        });
        break;
    }
    case 4: // sharing stopped
    case 9: // sharing cancelled
        transaction.emitLater([number] { AppGlobals::removeGpsPermission(number); });
        break;
    default:
        break;
    }
}

// ==== history: attachment rows ====

int MessageHistoryStore::insertToTableAttachments_FILE_MSG(tATTACHMENT_FILE *f, QString folderName, bool &needToUpload)
{
    AttachmentRows rows(transaction.database());
    const int id = rows.insertFile(*f, folderName, needToUpload);
    if (rows.failed())
        transaction.spoil();
    return id;
}

int MessageHistoryStore::insertToTableAttachments_GPS_MSG(tATTACHMENT_GPS *gps)
{
    AttachmentRows rows(transaction.database());
    const int id = rows.insertLocation(*gps);
    if (rows.failed())
        transaction.spoil();
    return id;
}

// Returns the id of the row for the system message; storeAttachment accepts it only when above 1.
int MessageHistoryStore::insertToTableAttachments_Conference_MSG(QString conferenceID, QString name, QString systemMsg)
{
    Q_UNUSED(name) // the system message names the change itself
    AttachmentRows rows(transaction.database());
    const int id = rows.insertSystemMessage(conferenceID, systemMsg);
    if (rows.failed())
        transaction.spoil();
    return id;
}

// Only reads, through a short-lived rows object: the values come back in the reference arguments,
// and a failure does not spoil the transaction.
bool MessageHistoryStore::get_fileTransferManager_q1(QString id, QString &subType, QString &nameLong, QString &hash,
                                              QString &directory)
{
    return AttachmentRows(transaction.database()).fileTransferRow(id, subType, nameLong, hash, directory);
}
