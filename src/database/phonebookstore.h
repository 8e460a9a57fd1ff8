#pragma once
// The phone-book packages of the database object: groups, contacts and their numbers added,
// changed and removed in the package's transaction, and the book's marker.
// It works on the database object's connection and state, for the database object alone.

#include "chatterlysql.h"

class PhoneBookStore
{
public:
    explicit PhoneBookStore(ChatterlySql &owner) : q(owner) {}

    void receivePackageForParsing(QSharedPointer<Package> package);
    void takePackage(Package &package);
    void whatToDoWithPackage();
    void releaseBookRecords();
    void clearBookLists();
    bool updateBookMarker(QString marker);
    void appendDataToTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts, QVector<Phones *> &phones);
    void addFieldToTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts, QVector<Phones *> &phones);
    void deleteRowInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts, QVector<Phones *> &phones);
    void deleteFieldInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts, QVector<Phones *> &phones);
    void updateDataInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts, QVector<Phones *> &phones);
    void deleteAllDataInTables();
    void insertToTableGroupNames(QVector<Group_Names *> &groups);
    void insertToTableContacts(QVector<Contacts *> &contacts);
    void insertToTableGroups(QVector<Contacts *> &contacts);
    void insertToTablePhones(QVector<Phones *> &phones);
    void deleteInTableGroupNames(QVector<Group_Names *> &groups);
    void deleteInTableContacts(QVector<Contacts *> &contacts);
    void deleteInTablePhones(QVector<Phones *> &phones);
    void deleteInTableGroups(QVector<Contacts *> &contacts, QVector<Group_Names *> &groups);
    void deleteFieldInTableGroups(QVector<Contacts *> &contacts);
    // one deletion; on success the done text, after the executed statement when withStatement
    bool deleteRecord(const char *statement, const QVariantList &values, const char *doneText,
                      bool withStatement = true);
    void updateInTableGroupNames(QVector<Group_Names *> &groups);
    void updateInTableContacts(QVector<Contacts *> &contacts);
    void updateInTableGroups(QVector<Contacts *> &contacts);
    void updateInTablePhones(QVector<Phones *> &phones);

private:
    ChatterlySql &q;
};
