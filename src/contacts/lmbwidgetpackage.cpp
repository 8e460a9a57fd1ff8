#include "lmbwidgetpackage.h"

LMBWidgetPackage::LMBWidgetPackage(const QPoint &position, const QString &name, const QString &numberKind,
                                   const QString &number, const QString &contactId, const QString &itemText,
                                   bool doorPhone, int historyType, bool localizationAvailable)
    : position(position)
    , name(name)
    , number(number)
    , itemText(itemText)
    , contactId(contactId)
    , doorPhone(doorPhone)
    , historyType(historyType)
    , localizationAvailable(localizationAvailable)
    , numberKind(numberKind)
{
}

LMBWidgetPackage::LMBWidgetPackage(const QPoint &position, const QString &name, const QString &numberKind,
                                   const QString &number, const QString &contactId, const QString &itemText,
                                   int tries, const QString &dateFirst, const QString &dateLast)
    : position(position)
    , name(name)
    , number(number)
    , itemText(itemText)
    , contactId(contactId)
    , dateFirst(dateFirst)
    , dateLast(dateLast)
    , tries(tries)
    , numberKind(numberKind)
{
}

namespace {
// the rows' signals carry the package to receivers in other threads and through queued calls
const int registered = qRegisterMetaType<std::shared_ptr<LMBWidgetPackage>>("std::shared_ptr<LMBWidgetPackage>");
} // namespace
