#pragma once
// The call history packages of the database object: call rows stored, updated and removed,
// and the notices of new and missed calls.
// It works on the database object's connection and state, for the database object alone.

#include "chatterlysql.h"

class CallHistoryStore
{
public:
    using NumberFacts = ChatterlySql::NumberFacts;
    using StoredRow = ChatterlySql::StoredRow;

    explicit CallHistoryStore(ChatterlySql &owner) : q(owner) {}

    void whatToDoWithPackage(QVector<HistoryItemCall *> &calls);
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
};
