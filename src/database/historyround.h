#pragma once
// One kind's side of the history synchronisation (calls or messages), kept by that kind's store:
// the rows of the package being applied (owned here), its row type and marker, the date last
// announced while the cycle runs, and whether a package of the running cycle was rolled back.

#include "historyrowvalues.h"

#include <QDate>
#include <QString>
#include <QVector>

template <typename Item>
struct HistoryRound
{
    HistoryRound() = default;
    HistoryRound(const HistoryRound &) = delete;
    HistoryRound &operator=(const HistoryRound &) = delete;
    ~HistoryRound() { clearRows(); }

    void clearRows()
    {
        qDeleteAll(rows);
        rows.clear();
    }

    QVector<Item *> rows;
    int rowType = 0;
    QString marker;
    QDate lastDate = kNoDate;
    // a package of this cycle was rolled back: the rest of the cycle is dropped until it ends
    bool cycleSpoilt = false;
    // the package's new missed calls were announced as it arrived
    bool missedAnnounced = false;
};
