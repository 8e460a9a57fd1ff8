/*
 * Call rows reach the history table along one path: new rows, appended rows and updates all end in
 * storeCalls, which names each call, decides between INSERT and UPDATE and queues its notices. An
 * update is first completed from the stored row, so that storeCalls can write a whole row. Signals
 * are not emitted directly but handed to transaction.emitLater, so the lambdas carry copies and
 * not pointers to calls. The methods that store or delete clear callRound's rows once they are
 * done with them, whereas read reports go to readState and leave the rows alone.
 */
#include "callhistorystore.h"

#include "chatterlysql.h"

#include "packagetransaction.h"
#include "preparedstatements.h"
#include "readstate.h"

#include "historyitemcall.h"
#include "historyrowvalues.h"
#include "package.h"

#include "pbxinfo.h"

#include <QDebug>
#include <QSqlQuery>

#include <iterator>

CallHistoryStore::~CallHistoryStore() = default;

bool CallHistoryStore::whatToDoWithPackage(QVector<HistoryItemCall *> &calls)
{
    // AddRow stores the batch at once, while RowEnd stores nothing and only closes the round.
    switch (callRound.rowType) {
    case AbstractPackage::AddRow:
        if (!calls.isEmpty() && laterDate(calls.last()->StartTime, callRound.lastDate)) {
            const QString text = callRound.lastDate.toString(QStringLiteral("dd-MM-yyyy"));
            // The text is formatted now and copied into the lambda, because RowEnd resets lastDate
            // and a later read could give another date.
            transaction.emitLater([this, text] { emit q.parsingCallDate(text); });
        }
        insertToTableHistory_Call(calls);
        callRound.clearRows();
        transaction.emitLater([this] { emit q.updateHistoryModel(); });
        return true;
    case AbstractPackage::RowEnd:
        transaction.emitLater([this] { emit q.updateHistoryModel(); });
        transaction.emitLater([this] { emit q.parsingCallFinished(); });
        callRound.lastDate = kNoDate;
        return true;
    default:
        return false;
    }
}

// Stores like AddRow, but queues neither the date progress nor updateHistoryModel.
void CallHistoryStore::appendDataToTables(QVector<HistoryItemCall *> &calls)
{
    if (!calls.isEmpty())
        insertToTableHistory_Call(calls);
    callRound.clearRows();
}

void CallHistoryStore::deleteRowInTables(QVector<HistoryItemCall *> &calls)
{
    QVector<int> ids;
    for (const HistoryItemCall *call : qAsConst(calls))
        ids << call->HId;
    // Rows are removed by their PBX id, not by idX, so a row that no longer carries its HId is not
    // matched.
    transaction.runForEachId("DELETE FROM history WHERE HId = ?", ids);
    callRound.clearRows();
}

void CallHistoryStore::insertToTableHistory_Call(QVector<HistoryItemCall *> &calls)
{
    // With false, a call that is already stored is rewritten without a second notice, and its read
    // state can survive.
    storeCalls(calls, false);
}

// Works in two passes: first the names and stored rows are looked up for the whole batch, then
// each call is written and its notices are collected. The notices are queued only after the last
// row, so a failed write leaves the method before any of this batch's are queued.
void CallHistoryStore::storeCalls(QVector<HistoryItemCall *> &calls, bool isUpdate)
{
    if (calls.isEmpty())
        return;
    static const QString columns = QStringLiteral(
        "HId, StartTime , HType    , CNumber  , CName    , CClir    , CType    , DialNumber , DialName , "
        "ColpNumber , ColpName , InfoType , InfoNumber , InfoName , InfoClir , DurationTime , Unread   , Record   , "
        "Attempts ,conferenceID ,conferenceMSGId");
    QVector<QString> numbers;
    QVector<int> ids;
    for (const HistoryItemCall *call : qAsConst(calls)) {
        // Only calls without a name of their own need the phone book; a name sent in the package
        // wins over it.
        if (call->CName.isEmpty())
            numbers << call->CNumber;
        ids << call->HId;
    }
    const QHash<QString, NumberFacts> facts = batchLookUps.lookUpNumbers(numbers, false);
    QHash<int, StoredRow> storedRows;
    if (!batchLookUps.storedRowsOf(1, ids, storedRows))
        return;
    static const QString insertSql =
        QStringLiteral("INSERT INTO history (  source, ") + columns
        + QStringLiteral(") VALUES ( 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The row is addressed by idX because HId is itself among the values set: a released row gets
    // its PBX id back through this statement.
    static const QString updateSql = QStringLiteral(
        "UPDATE history SET HId = ?, StartTime = ?, HType = ?, CNumber = ?, CName = ?, CClir = ?, CType = ?, "
        "DialNumber = ?, DialName = ?, ColpNumber = ?, ColpName = ?, InfoType = ?, InfoNumber = ?, InfoName = ?, "
        "InfoClir = ?, DurationTime = ?, Unread = ?, Record = ?, Attempts = ?, conferenceID = ?, "
        "conferenceMSGId = ? WHERE idX = ?");

    QSqlQuery &insert = transaction.statements().get(insertSql);
    const QString restricted = ChatterlySql::tr("Restricted number");
    QVector<QPair<QString, QString>> missed; // name, number
    QVector<const HistoryItemCall *> announced;
    bool stored = false;
    for (const HistoryItemCall *call : qAsConst(calls)) {
        if (call->StartTime.isEmpty() || call->CNumber.isEmpty()) {
            qDebug() << "ChatterlySql::insertToTableHistory_Call" << "no start time or number - not stored, HId"
                     << call->HId;
            continue;
        }
        // A hidden call is stored with the number XXXX and the restricted text as its name, even
        // when the package brought a name.
        const bool hidden = call->CClir.startsWith(QLatin1String("Restricted"));
        QVariant name;
        if (hidden)
            name = restricted;
        else if (!call->CName.isEmpty())
            name = call->CName;
        else
            name = facts.value(call->CNumber).name;

        // A call without a positive HId cannot be matched to a stored row, so it is inserted as
        // new each time it comes.
        StoredRow known = call->HId > 0 ? storedRows.value(call->HId) : StoredRow();
        if (known.idX < 0 && call->HId > 0) {
            // The key has to be built from the values as they are stored, hence XXXX for a hidden
            // number and positiveOrNull for the kind; the plain number would not find a hidden
            // call's row.
            known = batchLookUps.releasedRow(1, {hidden ? QStringLiteral("XXXX") : call->CNumber, call->StartTime,
                                                 positiveOrNull(call->HType)});
            if (transaction.failed())
                return;
            // Remembered under its id, so that a second call with the same HId in this batch
            // updates this row too.
            if (known.idX >= 0)
                storedRows.insert(call->HId, known);
        }
        const int storedRow = known.idX;
        const QVariant storedUnread = known.unread;
        const bool existed = storedRow >= 0;
        // a row read here stays read when the same call comes again
        QVariant unread = call->Unread;
        // Example: stored 0 and sent 1 stays 0; stored 1 and sent -1 stays 1; stored 1 and sent 0
        // becomes 0. An update skips this and takes the call's own value.
        if (existed && !isUpdate && !storedUnread.isNull() && (storedUnread.toInt() == 0 || call->Unread < 0))
            unread = storedUnread;
        // Outside a conference both conference columns get a null string; within one,
        // conferenceMSGId is the call's HId as text.
        const bool conference = !call->ConfId.isEmpty();
        // the row's values, and for an update the row's idX after them
        const QVariant values[] = {
            call->HId, call->StartTime, positiveOrNull(call->HType),
            hidden ? QStringLiteral("XXXX") : call->CNumber, name,
            call->CClir, call->CType, call->DialNumber, call->DialName, call->ColpNumber, call->ColpName,
            call->InfoType, call->InfoNumber, call->InfoName, call->InfoClir, call->DurationTime, unread,
            call->Record, call->Attempts,
            conference ? QVariant(call->ConfId) : QVariant(QVariant::String),
            conference ? QVariant(QString::number(call->HId)) : QVariant(QVariant::String),
            storedRow,
        };
        // The order must match both statements. The array has 22 values: the UPDATE binds them
        // all, with idX last for its WHERE, and the INSERT binds the first 21.
        const int count = int(std::size(values)) - (existed ? 0 : 1);
        QSqlQuery &write = existed ? transaction.statements().get(updateSql) : insert;
        qint64 insertedRow = -1;
        if (!transaction.runValues(write, values, count, "ChatterlySql::insertToTableHistory_Call", __LINE__, true,
                                   &insertedRow))
            return; // the package rolls back as a whole
        stored = true;
        if (!existed && call->HId > 0) // the same call later in this batch finds this row
            storedRows.insert(call->HId, {int(insertedRow), unread});
        if (existed && !isUpdate)
            continue; // the same row again: it was announced when it came first
        // a new call of a package that passed LiveCallNotices was announced there
        if (unread.toInt() > 0 && (isUpdate || !callRound.missedAnnounced))
            missed.append({name.toString(), call->CNumber});
        announced << call;
    }
    // Missed calls are queued before the general notices, so a call in both lists is reported as
    // missed first.
    for (const auto &call : qAsConst(missed)) {
        const QPair<QString, QString> copy = call;
        transaction.emitLater([this, copy] { emit q.newMissedCall(copy.first, copy.second); });
    }
    for (const HistoryItemCall *call : qAsConst(announced)) {
        const int hId = call->HId;
        const QString number = call->CNumber;
        const QString confId = call->ConfId;
        transaction.emitLater([this, hId, number, confId] { emit q.newCallInDb(hId, number, confId); });
    }
    // Runs once per batch, also when rows were only rewritten.
    if (stored)
        rowsStored();
}

void CallHistoryStore::updateDataInTables(QVector<HistoryItemCall *> &calls)
{
    // The stored values must be read before storeCalls runs, since it overwrites the whole row.
    // Start time, duration, attempts and conference id still come from the package.
    for (HistoryItemCall *call : qAsConst(calls)) {
        QSqlQuery query(transaction.database());
        getDataForHistoryUpdateCall(query, call);
    }
    storeCalls(calls, true);
    callRound.clearRows();
}

void CallHistoryStore::getDataForHistoryUpdateCall(QSqlQuery &query, HistoryItemCall *call)
{
    query.prepare(QStringLiteral(
        "SELECT HType , CNumber  , CName    , CClir    , CType    , DialNumber , DialName , ColpNumber , ColpName , "
        "InfoType , InfoNumber , InfoName , InfoClir , Record FROM history WHERE HId = ?"));
    query.addBindValue(call->HId);
    if (!transaction.run(query))
        return;
    // The call then keeps what the package gave it, and storeCalls can still insert it if it has a
    // start time and a number.
    if (!query.next()) {
        qWarning() << "ChatterlySql::getDataForHistoryUpdateCall : Found no record with HId =" << call->HId;
        return;
    }
    call->HType = query.value(0).toInt();
    // The order follows columns 1 to 12 of the SELECT; HType is column 0 and Record column 13. A
    // column added there moves these indexes.
    QString *const texts[] = {&call->CNumber,   &call->CName,    &call->CClir,      &call->CType,
                              &call->DialNumber, &call->DialName, &call->ColpNumber, &call->ColpName,
                              &call->InfoType,   &call->InfoNumber, &call->InfoName, &call->InfoClir};
    for (int i = 0; i < 12; ++i)
        *texts[i] = query.value(i + 1).toString();
    call->Record = query.value(13).toInt();
    // Being unread makes storeCalls announce the call as missed again, because an update does not
    // heed missedAnnounced.
    if (call->HType == HistoryItemCall::Missed)
        call->Unread = 1;
    qDebug() << "ChatterlySql::getDataForHistoryUpdateCall : changing update to a new call on one contact : HId ="
             << call->HId;
}

void CallHistoryStore::updateAllCallsInHistory(QVector<HistoryItemCall *> &calls)
{
    if (calls.isEmpty())
        return;
    if (PBXInfo::isXmlVersion36()) {
        for (const HistoryItemCall *call : qAsConst(calls)) {
            qDebug() << "ChatterlySql::updateAllInHistory : unread" << call->Unread;
            // Only 0 reports a read; other values change nothing here.
            if (call->Unread != 0)
                continue;
            const bool hasId = call->HId > 0;
            const bool hasNumber = !call->CNumber.isEmpty();
            // Id and number narrow what is marked: neither means all calls, one alone selects by
            // it, and both are passed together.
            if (!hasId && !hasNumber)
                readState.onChangeAllHistoryItemsUnreadToFalse_CallsOnly(false);
            else if (!hasId)
                readState.onChangeThisHistoryCallItemUnreadToFalseWithNumber(call->CNumber);
            else if (!hasNumber)
                readState.onChangeThisHistoryCallItemUnreadToFalseWhithHId(call->HId);
            else
                readState.onChangeThisHistoryCallItemUnreadToFalseWhithHIdAndNumber(call->HId, call->CNumber);
            // Checked after each change, so the signal can be queued more than once for a batch.
            if (readState.isAllHistoryCallsRead())
                transaction.emitLater([this] { emit q.unreadCallsCleared(); });
        }
        return;
    }
    bool anyRead = false;
    for (const HistoryItemCall *call : qAsConst(calls)) {
        qDebug() << "ChatterlySql::updateAllInHistory : unread" << call->Unread;
        anyRead = anyRead || call->Unread == 0;
    }
    // Here a single 0 marks all calls read, whatever its id or number. If all were read already,
    // nothing is written or signalled.
    if (anyRead && !readState.isAllHistoryCallsRead()) {
        readState.onChangeAllHistoryItemsUnreadToFalse_CallsOnly(false);
        transaction.emitLater([this] { emit q.unreadCallsCleared(); });
    }
}
