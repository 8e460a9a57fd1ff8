#include "contacts.h"

const QString Contacts::emptyInfo = QStringLiteral("A12F_CONTACT_EMPTY_INFO_MAGIQ");

Contacts::Contacts(QObject *parent) : QObject(parent) {}

void Contacts::setCont_extno(QString &value)
{
    extno = value;
    m_hasExtno = true;
}

void Contacts::setCont_type(QString value)
{
    type = value;
    m_hasType = true;
}

void Contacts::setCont_im(QString value)
{
    im = value;
    m_hasIm = true;
}

void Contacts::clearContactsItem()
{
    // the numbers stay alive: the list only drops its pointers; phonesToRemove is left as it is
    phones.clear();
    id = 0;
    name.clear();
    extno.clear();
    m_hasExtno = false;
    idExtno = 0;
    isPrivate = notSent;
    favorite = notSent;
    owner = notSent;
    type.clear();
    m_hasType = false;
    info.clear();
    im.clear();
    m_hasIm = false;
    stan = 0;
    defaultPhoneId = 0;
    groupId.clear();
}
