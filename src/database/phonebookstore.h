#pragma once
// The phone-book packages of the database object: groups, contacts and their numbers added,
// changed and removed in the package's transaction, and the book's marker.
// It holds the package being applied and the state of the book's synchronisation cycle; it writes
// through the running package's transaction and announces through the database object's signals.

#include "chatterlysql.h"

#include <QSet>

#include <functional>
#include <utility>

class PackageTransaction;

class PhoneBookStore
{
public:
    // packageLock: held while a package is applied; tablesDropped: called when a full
    // synchronisation dropped the book's tables
    PhoneBookStore(ChatterlySql &owner, PackageTransaction &write, QMutex &packageLock,
                   std::function<void()> onTablesDropped)
        : q(owner), transaction(write), receiveMutex(packageLock), tablesDropped(std::move(onTablesDropped))
    {
    }
    ~PhoneBookStore();

    // the book's cycle is asked again from the stored marker (or the connection is new); whether
    // a refused package had spoilt it
    bool restartCycle();
    // the book's tables have their look-up indexes: a stored contact is found by asking
    void lookupIndexesMade();
    // the book's tables made when missing; announced after the running package
    void initializeTables();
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
    // what the book holds already of the rows a package adds goes first: the rows come whole
    void dropStoredGroups(const QVector<Group_Names *> &groups);
    void dropStoredContacts(const QVector<Contacts *> &contacts);
    void dropStoredPhones(const QVector<Phones *> &phones);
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
    using Announcement = void (ChatterlySql::*)();
    // Emits at once, or after the running package's transaction.
    void announce(Announcement signal);

    ChatterlySql &q;
    PackageTransaction &transaction;
    QMutex &receiveMutex;
    std::function<void()> tablesDropped;
    // the package being applied: its records (owned here), row type and marker
    QVector<Group_Names *> bookGroups;
    QVector<Contacts *> bookContacts;
    QVector<Phones *> bookPhones;
    int bookRowType = 0;
    QString bookMarker;
    // a full synchronisation dropped and made the tables anew: their commit is announced once
    bool bookTablesRebuilt = false;
    bool skipModelUpdateAtRowEnd = true;
    // a package of this cycle was rolled back: drop the rest until the cycle ends
    bool bookCycleSpoilt = false;
    // The tables were made anew by a full synchronisation (or were empty), without their look-up
    // indexes: a contact is stored already only if it came since, and those are the ids kept here,
    // until the indexes are made. Otherwise the store is asked.
    bool freshTables = false;
    QSet<int> freshContactIds;
    QVector<Announcement> pendingAnnouncements;
};
