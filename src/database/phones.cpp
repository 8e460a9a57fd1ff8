#include "phones.h"

#include <QCoreApplication>

Phones::Phones(QObject *parent) : QObject(parent) {}

QString Phones::translateNumberType(QString key)
{
    struct Type
    {
        const char *key;
        const char *text;
    };
    static const Type types[] = {
        {"Main", QT_TRANSLATE_NOOP("Phones", "Main")},
        {"Mobile", QT_TRANSLATE_NOOP("Phones", "Mobile")},
        {"Work", QT_TRANSLATE_NOOP("Phones", "Work")},
        {"Home", QT_TRANSLATE_NOOP("Phones", "Home")},
        {"WorkFax", QT_TRANSLATE_NOOP("Phones", "Work Fax")},
        {"HomeFax", QT_TRANSLATE_NOOP("Phones", "Home Fax")},
        {"MobilePhone", QT_TRANSLATE_NOOP("Phones", "MobilePhone")},
        {"Custom", QT_TRANSLATE_NOOP("Phones", "Custom")},
    };
    for (const Type &type : types) {
        if (key == QLatin1String(type.key))
            return QCoreApplication::translate("Phones", type.text);
    }
    return key;
}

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
