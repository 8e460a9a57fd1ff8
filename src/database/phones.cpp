/*
 * Turns number type keys into display text through one shared table, lists those keys for the
 * editor, and resets a number record for reuse.
 */
#include "phones.h"

#include <QCoreApplication>

Phones::Phones(QObject *parent) : QObject(parent) {}

namespace {

struct Type
{
    const char *key;
    const char *text;
};

// The row order is what numberTypeKeys returns. QT_TRANSLATE_NOOP merely marks the text for
// extraction; translateNumberType looks it up at run time, so both must keep the "Phones" context.
const Type kTypes[] = {
    {"Main", QT_TRANSLATE_NOOP("Phones", "Main")},
    {"Mobile", QT_TRANSLATE_NOOP("Phones", "Mobile")},
    {"Work", QT_TRANSLATE_NOOP("Phones", "Work")},
    {"Home", QT_TRANSLATE_NOOP("Phones", "Home")},
    {"WorkFax", QT_TRANSLATE_NOOP("Phones", "Work Fax")},
    {"HomeFax", QT_TRANSLATE_NOOP("Phones", "Home Fax")},
    {"MobilePhone", QT_TRANSLATE_NOOP("Phones", "MobilePhone")},
    {"Custom", QT_TRANSLATE_NOOP("Phones", "Custom")},
};

} // namespace

QString Phones::translateNumberType(QString key)
{
    for (const Type &type : kTypes) {
        // the PBX writes its types in any case ("mobile", "MOBILE")
        if (key.compare(QLatin1String(type.key), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("Phones", type.text);
    }
    return key;
}

QStringList Phones::numberTypeKeys()
{
    QStringList keys;
    for (const Type &type : kTypes)
        keys << QString::fromLatin1(type.key);
    return keys;
}

// Repeats the member initialisers of the class, line feed in cmtType included; a new field needs
// its default in both places.
void Phones::clearPhonesItem()
{
    id = 0;
    contactId = 0;
    number.clear();
    comment.clear();
    clir = 0;
    mobilephone = 0;
    serviceId = 0;
    cmtType = QStringLiteral("\n");
    vip = 0;
    defaultNo = 0;
}
