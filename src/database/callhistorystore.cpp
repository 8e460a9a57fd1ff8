#include "callhistorystore.h"

#include "chatterlysql.h"

#include "historyitemcall.h"
#include "historyrowvalues.h"
#include "package.h"

#include "pbxinfo.h"

#include <QDebug>
#include <QSqlQuery>

void CallHistoryStore::whatToDoWithPackage(QVector<HistoryItemCall *> &calls)
{
    switch (q.callRowType) {
    case AbstractPackage::AddRow:
        if (!calls.isEmpty() && laterDate(calls.last()->StartTime, q.lastCallDate)) {
            const QString text = q.lastCallDate.toString(QStringLiteral("dd-MM-yyyy"));
            q.transaction.emitLater([this, text] { emit q.parsingCallDate(text); });
        }
        insertToTableHistory_Call(calls);
        q.clearHistoryCalls();
        q.transaction.emitLater([this] { emit q.updateHistoryModel(); });
        break;
    case AbstractPackage::RowEnd:
        q.transaction.emitLater([this] { emit q.updateHistoryModel(); });
        q.transaction.emitLater([this] { emit q.parsingCallFinished(); });
        q.lastCallDate = kNoDate;
        break;
    default:
        q.applyOtherRowKind(q.callRowType, calls);
        break;
    }
    q.clearHistoryCalls();
    if (!q.historyCallMarker.isEmpty())
        q.updateHistoryCallMarker(q.historyCallMarker);
}

void CallHistoryStore::appendDataToTables(QVector<HistoryItemCall *> &calls)
{
    if (!calls.isEmpty())
        insertToTableHistory_Call(calls);
    q.clearHistoryCalls();
}

void CallHistoryStore::deleteRowInTables(QVector<HistoryItemCall *> &calls)
{
    QVector<int> ids;
    for (const HistoryItemCall *call : qAsConst(calls))
        ids << call->HId;
    q.deleteHistoryRows("DELETE FROM history WHERE HId = ?", ids);
    q.clearHistoryCalls();
}

void CallHistoryStore::insertToTableHistory_Call(QVector<HistoryItemCall *> &calls)
{
    storeCalls(calls, false);
}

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
        if (call->CName.isEmpty())
            numbers << call->CNumber;
        ids << call->HId;
    }
    const QHash<QString, NumberFacts> facts = q.lookUpNumbers(numbers, false);
    QHash<int, StoredRow> storedRows;
    if (!q.storedRowsOf(1, ids, storedRows))
        return;
    static const QString insertSql =
        QStringLiteral("INSERT INTO history (  source, ") + columns
        + QStringLiteral(") VALUES ( 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    static const QString updateSql = QStringLiteral(
        "UPDATE history SET HId = ?, StartTime = ?, HType = ?, CNumber = ?, CName = ?, CClir = ?, CType = ?, "
        "DialNumber = ?, DialName = ?, ColpNumber = ?, ColpName = ?, InfoType = ?, InfoNumber = ?, InfoName = ?, "
        "InfoClir = ?, DurationTime = ?, Unread = ?, Record = ?, Attempts = ?, conferenceID = ?, "
        "conferenceMSGId = ? WHERE idX = ?");

    QSqlQuery &insert = q.historyStatements.get(insertSql);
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
        const bool hidden = call->CClir.startsWith(QLatin1String("Restricted"));
        QVariant name;
        if (hidden)
            name = restricted;
        else if (!call->CName.isEmpty())
            name = call->CName;
        else
            name = facts.value(call->CNumber).name;

        StoredRow known = call->HId > 0 ? storedRows.value(call->HId) : StoredRow();
        if (known.idX < 0 && call->HId > 0) {
            known = q.releasedRow(1, {hidden ? QStringLiteral("XXXX") : call->CNumber, call->StartTime,
                                    positiveOrNull(call->HType)});
            if (q.transaction.failed())
                return;
            if (known.idX >= 0)
                storedRows.insert(call->HId, known);
        }
        const int storedRow = known.idX;
        const QVariant storedUnread = known.unread;
        const bool existed = storedRow >= 0;
        // a row read here stays read when the same call comes again
        QVariant unread = call->Unread;
        if (existed && !isUpdate && !storedUnread.isNull() && (storedUnread.toInt() == 0 || call->Unread < 0))
            unread = storedUnread;
        const bool conference = !call->ConfId.isEmpty();
        const QVariantList values = {
            call->HId, call->StartTime, positiveOrNull(call->HType),
            hidden ? QStringLiteral("XXXX") : call->CNumber, name,
            call->CClir, call->CType, call->DialNumber, call->DialName, call->ColpNumber, call->ColpName,
            call->InfoType, call->InfoNumber, call->InfoName, call->InfoClir, call->DurationTime, unread,
            call->Record, call->Attempts,
            conference ? QVariant(call->ConfId) : QVariant(QVariant::String),
            conference ? QVariant(QString::number(call->HId)) : QVariant(QVariant::String),
        };
        QSqlQuery &write = existed ? q.historyStatements.get(updateSql) : insert;
        for (const QVariant &value : values)
            write.addBindValue(value);
        if (existed)
            write.addBindValue(storedRow);
        if (!q.transaction.run(write, "ChatterlySql::insertToTableHistory_Call", __LINE__, true))
            return; // the package rolls back as a whole
        stored = true;
        if (!existed && call->HId > 0) // the same call later in this batch finds this row
            storedRows.insert(call->HId, {write.lastInsertId().toInt(), unread});
        if (existed && !isUpdate)
            continue; // the same row again: it was announced when it came first
        if (unread.toInt() > 0)
            missed.append({name.toString(), call->CNumber});
        announced << call;
    }
    for (const auto &call : qAsConst(missed)) {
        const QPair<QString, QString> copy = call;
        q.transaction.emitLater([this, copy] { emit q.newMissedCall(copy.first, copy.second); });
    }
    for (const HistoryItemCall *call : qAsConst(announced)) {
        const int hId = call->HId;
        const QString number = call->CNumber;
        const QString confId = call->ConfId;
        q.transaction.emitLater([this, hId, number, confId] { emit q.newCallInDb(hId, number, confId); });
    }
    if (stored)
        q.checkHistoryTableSize(false);
}

void CallHistoryStore::updateDataInTables(QVector<HistoryItemCall *> &calls)
{
    for (HistoryItemCall *call : qAsConst(calls)) {
        QSqlQuery query(q.database);
        getDataForHistoryUpdateCall(query, call);
    }
    storeCalls(calls, true);
    q.clearHistoryCalls();
}

void CallHistoryStore::getDataForHistoryUpdateCall(QSqlQuery &query, HistoryItemCall *call)
{
    query.prepare(QStringLiteral(
        "SELECT HType , CNumber  , CName    , CClir    , CType    , DialNumber , DialName , ColpNumber , ColpName , "
        "InfoType , InfoNumber , InfoName , InfoClir , Record FROM history WHERE HId = ?"));
    query.addBindValue(call->HId);
    if (!q.transaction.run(query))
        return;
    if (!query.next()) {
        qWarning() << "ChatterlySql::getDataForHistoryUpdateCall : Found no record with HId =" << call->HId;
        return;
    }
    call->HType = query.value(0).toInt();
    QString *const texts[] = {&call->CNumber,   &call->CName,    &call->CClir,      &call->CType,
                              &call->DialNumber, &call->DialName, &call->ColpNumber, &call->ColpName,
                              &call->InfoType,   &call->InfoNumber, &call->InfoName, &call->InfoClir};
    for (int i = 0; i < 12; ++i)
        *texts[i] = query.value(i + 1).toString();
    call->Record = query.value(13).toInt();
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
            if (call->Unread != 0)
                continue;
            const bool hasId = call->HId > 0;
            const bool hasNumber = !call->CNumber.isEmpty();
            if (!hasId && !hasNumber)
                q.onChangeAllHistoryItemsUnreadToFalse_CallsOnly(false);
            else if (!hasId)
                q.onChangeThisHistoryCallItemUnreadToFalseWithNumber(call->CNumber);
            else if (!hasNumber)
                q.onChangeThisHistoryCallItemUnreadToFalseWhithHId(call->HId);
            else
                q.onChangeThisHistoryCallItemUnreadToFalseWhithHIdAndNumber(call->HId, call->CNumber);
            if (q.isAllHistoryCallsRead())
                q.transaction.emitLater([this] { emit q.unreadCallsCleared(); });
        }
        return;
    }
    bool anyRead = false;
    for (const HistoryItemCall *call : qAsConst(calls)) {
        qDebug() << "ChatterlySql::updateAllInHistory : unread" << call->Unread;
        anyRead = anyRead || call->Unread == 0;
    }
    if (anyRead && !q.isAllHistoryCallsRead()) {
        q.onChangeAllHistoryItemsUnreadToFalse_CallsOnly(false);
        q.transaction.emitLater([this] { emit q.unreadCallsCleared(); });
    }
}
