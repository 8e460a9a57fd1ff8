#pragma once
// The call history packages of the database object: call rows stored, updated and removed,
// and the notices of new and missed calls.
// It keeps the calls' side of the synchronisation cycle; it writes through the running package's
// transaction, asks the batch look-ups what numbers and ids mean and the read state for reads
// the PBX reports, and announces through the database object's signals.

#include "batchlookups.h"
#include "chatterlysql.h"
#include "historyround.h"

#include <functional>
#include <utility>

class CallHistoryStore
{
public:
    using NumberFacts = BatchLookUps::NumberFacts;
    using StoredRow = BatchLookUps::StoredRow;

    // rowsStored: called after a batch stored rows (the history's size is checked now and then)
    CallHistoryStore(ChatterlySql &owner, PackageTransaction &write, BatchLookUps &lookUps, ReadState &reads,
                     std::function<void()> onRowsStored)
        : q(owner), transaction(write), batchLookUps(lookUps), readState(reads), rowsStored(std::move(onRowsStored))
    {
    }
    ~CallHistoryStore();

    HistoryRound<HistoryItemCall> &round() { return callRound; }

    // the row kinds of calls alone (a new row, a round's end); false for the kinds that calls and
    // messages treat alike, which the caller applies
    bool whatToDoWithPackage(QVector<HistoryItemCall *> &calls);
    void appendDataToTables(QVector<HistoryItemCall *> &calls);
    void deleteRowInTables(QVector<HistoryItemCall *> &calls);
    void insertToTableHistory_Call(QVector<HistoryItemCall *> &calls);
    // isUpdate: the rows repeat a call (an "Update"), so their read state and notices are new
    void storeCalls(QVector<HistoryItemCall *> &calls, bool isUpdate);
    void updateDataInTables(QVector<HistoryItemCall *> &calls);
    void getDataForHistoryUpdateCall(QSqlQuery &query, HistoryItemCall *call);
    void updateAllCallsInHistory(QVector<HistoryItemCall *> &calls);

private:
    ChatterlySql &q;
    PackageTransaction &transaction;
    BatchLookUps &batchLookUps;
    ReadState &readState;
    std::function<void()> rowsStored;
    HistoryRound<HistoryItemCall> callRound;
};
