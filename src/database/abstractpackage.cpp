/*
 * Keeps a package's row kind as a plain int and its marker as text, and turns the textual row kind
 * into that number.
 */
#include "abstractpackage.h"

AbstractPackage::AbstractPackage(QObject *parent) : QObject(parent) {}

int AbstractPackage::getRowType()
{
    return rowType;
}

bool AbstractPackage::setRowTypeFromString(QString &text)
{
    // The order must match enum RowType from AddRow on, because index plus one becomes the value:
    // "DelRow" at index 2 gives 3.
    static const char *const kinds[] = {"AddRow",    "AddField", "DelRow",    "DelField",
                                        "DelAll",    "Update",   "UpdateAll", "RowEnd"};
    for (int i = 0; i < int(sizeof(kinds) / sizeof(kinds[0])); ++i) {
        if (text == QLatin1String(kinds[i])) {
            rowType = i + 1;
            return true;
        }
    }
    rowType = None;
    return false;
}

void AbstractPackage::setRowType(int &value)
{
    rowType = value;
}

void AbstractPackage::clearRowType()
{
    rowType = None;
}

QString AbstractPackage::getMarker()
{
    return marker;
}

void AbstractPackage::setMarker(QString &value)
{
    marker = value;
}
