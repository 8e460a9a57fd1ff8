#pragma once
// One number of a phone-book contact, as the PBX sends it and the phones table keeps it.

#include <QObject>
#include <QString>
#include <QStringList>

class Phones : public QObject
{
    Q_OBJECT

public:
    explicit Phones(QObject *parent = nullptr);

    int getPh_id() const { return id; }
    int getPh_contactId() const { return contactId; }
    QString getPh_number() const { return number; }
    QString getPh_comment() const { return comment; }
    int getPh_clir() const { return clir; }
    int getPh_mobilephone() const { return mobilephone; }
    int getPh_serviceId() const { return serviceId; }
    QString getPh_cmtType() const { return cmtType; }
    int getPh_vip() const { return vip; }
    int getPh_defaultNo() const { return defaultNo; }

    // Display text of a number type key; an unknown key comes back as it is.
    static QString translateNumberType(QString key);
    // the number type keys, in the order the editor offers them
    static QStringList numberTypeKeys();

public slots:
    void setPh_id(int value) { id = value; }
    void setPh_contactId(int value) { contactId = value; }
    void setPh_number(QString value) { number = value; }
    void setPh_comment(QString value) { comment = value; }
    void setPh_clir(int value) { clir = value; }
    void setPh_mobilephone(int value) { mobilephone = value; }
    void setPh_serviceId(int value) { serviceId = value; }
    void setPh_cmtType(QString value) { cmtType = value; }
    void setPh_vip(int value) { vip = value; }
    void setPh_defaultNo(int value) { defaultNo = value; }
    void clearPhonesItem();

private:
    int id = 0;
    int contactId = 0;
    QString number;
    QString comment;
    int clir = 0;
    int mobilephone = 0;
    int serviceId = 0;
    // a number made without a type carries one line feed, which the PBX treats as "no type"
    QString cmtType = QStringLiteral("\n");
    int vip = 0;
    int defaultNo = 0;
};
