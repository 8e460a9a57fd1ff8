#pragma once
// Call-history or message-history rows of one part of a synchronisation answer. The package does
// not own its records: whoever takes them over (the database object) deletes them, or clearList.

#include "abstractpackage.h"

#include <QSharedPointer>
#include <QVector>

class HistoryItemCall;
class HistoryItemMsg;

class HistoryPackage : public AbstractPackage
{
    Q_OBJECT

public:
    enum HistoryType { Calls = 0, Messages = 1 };

    explicit HistoryPackage(QObject *parent = nullptr);

    virtual void setHistoryType(int &value);
    virtual int getHistoryType();

    QVector<HistoryItemCall *> calls;
    QVector<HistoryItemMsg *> messages;
    // the new missed calls among the calls were announced as the package arrived (LiveCallNotices)
    bool missedCallsAnnounced = false;

public slots:
    // deletes the records and empties the marker
    void clearList();

private:
    int historyType = Calls;
};
