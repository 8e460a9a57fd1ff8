#pragma once
// What a clicked row of a list tells about itself: the contact card is filled from it and placed
// at the height of the click, and the row delegates dial, open a conversation or add the row to a
// conference from it. Made once by the row, handed on as a shared pointer and never changed.

#include <QMetaType>
#include <QPoint>
#include <QString>

#include <memory>

class LMBWidgetPackage
{
public:
    // subscriber and history rows
    LMBWidgetPackage(const QPoint &position, const QString &name, const QString &numberKind, const QString &number,
                     const QString &contactId, const QString &itemText, bool doorPhone, int historyType,
                     bool localizationAvailable);
    // lost-call rows of the call centre
    LMBWidgetPackage(const QPoint &position, const QString &name, const QString &numberKind, const QString &number,
                     const QString &contactId, const QString &itemText, int tries, const QString &dateFirst,
                     const QString &dateLast);

    QPoint getPosition() const { return position; }
    QString getName() const { return name; }
    QString getNumber() const { return number; }
    QString getItemText() const { return itemText; }
    QString getContactId() const { return contactId; }
    bool isDoorPhone() const { return doorPhone; }
    int getHistoryType() const { return historyType; }
    bool isLocalizationAvailable() const { return localizationAvailable; }
    QString getDateFirst() const { return dateFirst; }
    QString getDateLast() const { return dateLast; }
    int getTries() const { return tries; }
    QString getNumberKind() const { return numberKind; }

private:
    QPoint position;
    QString name;
    QString number;
    QString itemText;
    QString contactId;
    bool doorPhone = false;
    int historyType = 0;
    bool localizationAvailable = false;
    QString dateFirst;
    QString dateLast;
    int tries = 0;
    QString numberKind;
};

Q_DECLARE_METATYPE(std::shared_ptr<LMBWidgetPackage>)
