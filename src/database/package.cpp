/*
 * Frees the records a package still holds, each contact's phones before the contact whose list
 * leads to them.
 */
#include "package.h"

#include "contacts.h"
#include "group_names.h"
#include "phones.h"

Package::Package(QObject *parent) : AbstractPackage(parent) {}

void Package::clearLists()
{
    for (Contacts *contact : qAsConst(contacts)) {
        qDeleteAll(contact->getCont_phones());
        delete contact;
    }
    contacts.clear();
    qDeleteAll(groups);
    groups.clear();
    clearRowType();
}
