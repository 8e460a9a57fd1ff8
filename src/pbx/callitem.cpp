#include "callitem.h"

#include <QCoreApplication>
#include <utility>

CallItem::CallItem(QObject *parent)
    : QObject(parent)
{
}

int CallItem::stateFromText(const QString &callsState)
{
    // tried in this order; no text is a prefix of another, so only longer texts care
    static const std::pair<const char *, CallState> map[] = {
        {"Release_ST", Release_ST},   {"MakeCall_ST", MakeCall_ST},     {"Proceeding_ST", Proceeding_ST},
        {"Alerting_ST", Alerting_ST}, {"Connect_ST", Connect_ST},       {"NewCall_ST", NewCall_ST},
        {"Disconnect_ST", Disconnect_ST}, {"NewCW_ST", NewCW_ST},       {"Park_ST", Park_ST},
        {"Echo_ST", Echo_ST},         {"HoldOn_ST", HoldOn_ST},         {"Transfered_ST", Transfered_ST},
        {"Reserve_ST", Reserve_ST},
    };
    for (const auto &entry : map) {
        if (callsState.startsWith(QLatin1String(entry.first)))
            return entry.second;
    }
    return NoState;
}

QString CallItem::releaseReasonText() const
{
    if (relCause == QLatin1String("busy_called"))
        //: why a call ended: the called number was busy (a state, said of the line)
        return tr("Busy");
    if (relCause == QLatin1String("reject_call"))
        //: why a call ended: the called party rejected it (a state, not a command)
        return tr("Reject");
    if (relCause == QLatin1String("damaged_called"))
        return tr("Damaged");
    return QString();
}
