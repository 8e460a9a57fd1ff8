/*
 * Holds the kind of rows a package carries and empties it; clearList deletes both kinds of
 * records, so whoever keeps them must empty the vectors first.
 */
#include "historypackage.h"

#include "historyitemcall.h"
#include "historyitemmsg.h"

HistoryPackage::HistoryPackage(QObject *parent) : AbstractPackage(parent) {}

void HistoryPackage::setHistoryType(int &value)
{
    historyType = value;
}

int HistoryPackage::getHistoryType()
{
    return historyType;
}

void HistoryPackage::clearList()
{
    qDeleteAll(calls);
    calls.clear();
    qDeleteAll(messages);
    messages.clear();
    QString empty;
    setMarker(empty);
    clearRowType();
}
