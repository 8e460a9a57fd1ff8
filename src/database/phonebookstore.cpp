/*
 * Applies the packages of a phone-book synchronisation to the tables group_names, contacts, phones
 * and groups, one write transaction for each package. receivePackageForParsing takes over the
 * records, whatToDoWithPackage picks the change by row type, and the marker is stored in the same
 * transaction, so rows and marker are committed or rolled back together. Signals announced
 * meanwhile wait in a queue until the commit. Row changes go through PackageTransaction, which
 * runs none after the first failure. A failed package spoils its cycle: later packages are dropped
 * until a RowEnd, a DelAll or restartCycle clears the flag.
 */
#include "phonebookstore.h"

#include "chatterlysql.h"

#include "contacts.h"
#include "dbconnection.h"
#include "dbschema.h"
#include "group_names.h"
#include "package.h"
#include "packagetransaction.h"
#include "phones.h"
#include "preparedstatements.h"

#include <QDebug>
#include <QHash>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

namespace {

// initializeTables looks for these names after the tables were made; a missing one spoils the
// running package.
const QStringList kBookTables = {QStringLiteral("group_names"), QStringLiteral("contacts"),
                                 QStringLiteral("phones"), QStringLiteral("groups")};

// the stored default of a private/favourite/owner flag a row did not carry
int flagOrZero(int value)
{
    // Values up to 2 pass unchanged and a greater one is taken as not sent: 1 stays 1, 3 becomes
    // 0. An update tests the same bound but then keeps the stored value instead of writing 0.
    return value <= 2 ? value : 0;
}

int notSentAsZero(int value)
{
    // Only the exact marker is replaced; unlike in flagOrZero, another value above 2 is stored as
    // it came.
    return value == Group_Names::notSent ? 0 : value;
}

// the records of a package with each id once, the one that came last in its place
template <typename Record>
QVector<Record *> latestOf(const QVector<Record *> &records, int (Record::*id)() const)
{
    // A later record overwrites the index of an earlier one with the same id: the ids 5, 9, 5 give
    // index 2 for 5 and index 1 for 9.
    QHash<int, int> last;
    for (int i = 0; i < records.size(); ++i)
        last.insert((records.at(i)->*id)(), i);
    if (last.size() == records.size())
        return records;
    // For 5, 9, 5 the record at index 0 is left out and the result is 9, 5. Only pointers are
    // copied: the record left out stays in the caller's list and is freed with it.
    QVector<Record *> latest;
    latest.reserve(last.size());
    for (int i = 0; i < records.size(); ++i) {
        if (last.value((records.at(i)->*id)()) == i)
            latest << records.at(i);
    }
    return latest;
}

} // namespace

PhoneBookStore::~PhoneBookStore()
{
    releaseBookRecords();
}

// Reads and clears the flag in one go: true tells the caller that a package of the cycle was not
// applied, and the next package is then applied again instead of dropped.
bool PhoneBookStore::restartCycle()
{
    return std::exchange(bookCycleSpoilt, false);
}

// After this, dropStoredContacts no longer relies on its list of ids added to fresh tables: it
// deletes each incoming contact first, unless it finds the contacts table empty.
void PhoneBookStore::lookupIndexesMade()
{
    freshTables = false;
    freshContactIds = QSet<int>();
}

void PhoneBookStore::initializeTables()
{
    DBSchema::initializeTables(transaction.database());
    // DBSchema gets the bare connection, not the transaction, so the result is checked here: a
    // commit without one of the tables would leave later rows with no place to go.
    if (transaction.running()) {
        const QStringList present = transaction.database().tables();
        for (const QString &table : kBookTables) {
            if (!present.contains(table))
                transaction.spoil();
        }
    }
    announce(&ChatterlySql::databaseInitiated);
    // Set by deleteAllDataInTables: clearBookLists held back its commit notice while the tables
    // were gone, and it follows here, once they exist again.
    if (bookTablesRebuilt) {
        bookTablesRebuilt = false;
        announce(&ChatterlySql::dataCommitedFromReader);
    }
}

void PhoneBookStore::announce(Announcement signal)
{
    // Inside a package the signal waits, since its listeners would otherwise hear of rows that may
    // still be rolled back; outside one it goes out at once.
    if (transaction.running())
        pendingAnnouncements << signal;
    else
        (q.*signal)();
}

// ---- phone-book packages ----

void PhoneBookStore::receivePackageForParsing(QSharedPointer<Package> package)
{
    // Held until the method returns, so that packages are applied one after another; slots
    // connected directly to the signals below run while it is locked.
    QMutexLocker lock(&receiveMutex);
    if (!package)
        return;
    takePackage(*package);
    emit q.dataTransferedFromReader();

    const int rowType = bookRowType;
    if (rowType == AbstractPackage::DelAll)
        bookCycleSpoilt = false; // a full synchronisation rebuilds everything from here on
    // Say packages A, B, C and a RowEnd come and B fails. C is dropped, because storing its marker
    // would move past B's rows; RowEnd then clears the flag, and the next round can go on from A's
    // marker.
    if (bookCycleSpoilt) {
        qDebug() << "ChatterlySql::receivePackageForParsing"
                 << "a package of this cycle was not applied - dropping row type" << rowType
                 << "marker" << bookMarker;
        releaseBookRecords(); // no commit notice: nothing was committed
        if (rowType == AbstractPackage::RowEnd) {
            bookCycleSpoilt = false;
            emit q.parsingBookFinished();
        }
        return;
    }

    // Comes before the database transaction is opened: spoil() and the error handed to end() count
    // only for a package that is running.
    transaction.begin();
    pendingAnnouncements.clear();
    QSqlError transactionError;
    if (DBConnection::beginWriteTransaction(transaction.database(), &transactionError)) {
        whatToDoWithPackage();
        // A failed statement does not stop the work above, it only marks the package, so the mark
        // is tested before the commit. The commit's error is copied at once, because later calls
        // on the connection can replace it.
        if (!transaction.failed() && !transaction.database().commit()) {
            transactionError = transaction.database().lastError();
            qDebug() << "ChatterlySql::receivePackageForParsing" << "commit failed" << transactionError.text();
            transaction.spoil();
        }
    } else {
        qDebug() << "ChatterlySql::receivePackageForParsing" << "no transaction"
                 << transaction.database().lastError().text();
        transaction.spoil();
        releaseBookRecords();
    }
    // Ends the running state before the outcome is reported, and the error passed in shows whether
    // the store itself was the cause. failed() keeps its answer until the next begin().
    transaction.end(transactionError);

    if (transaction.failed()) {
        if (transaction.database().isOpen())
            transaction.database().rollback();
        // The drop was rolled back with the rest, so the flag must go too: left set, it would make
        // the next clearBookLists hold back its commit notice.
        bookTablesRebuilt = false;
        pendingAnnouncements.clear();
        if (rowType == AbstractPackage::DelAll) {
            // the tables stayed as they were
            freshTables = false;
            freshContactIds = QSet<int>();
        }
        // Read after the rollback, so this is the last marker that was committed, the one from
        // which the rows have to come again. It stays empty when the row cannot be read.
        QString stored;
        {
            QSqlQuery query(transaction.database());
            if (query.exec(QStringLiteral("SELECT lastBookMarker FROM user_data WHERE id = 1;")) && query.next())
                stored = query.value(0).toString();
        }
        qWarning() << "ChatterlySql::receivePackageForParsing" << "package not applied, row type" << rowType
                   << "marker" << bookMarker << "- the stored marker stays" << stored;
        // the cycle goes on at the PBX: its later rows must come again from the stored marker
        bookCycleSpoilt = rowType != AbstractPackage::RowEnd;
        transaction.reportNotApplied(QStringLiteral("Book"), stored);
        // The notice queued for RowEnd was thrown away with the failed package, so the end of the
        // round is told directly.
        if (rowType == AbstractPackage::RowEnd)
            emit q.parsingBookFinished();
        return;
    }
    // The queue is moved out before the first emit, so the loop walks a list of its own; the
    // signals go out in the order in which they were announced.
    const QVector<Announcement> announcements = std::exchange(pendingAnnouncements, {});
    for (Announcement signal : announcements)
        (q.*signal)();
}

// Ownership passes here. The phones are collected from all of bookContacts, not only from the new
// ones, so the lists must be empty on entry: contacts left from an earlier package would put their
// phones in twice, and releaseBookRecords would delete them twice. Once a package is taken, each
// way through receivePackageForParsing therefore empties the lists.
void PhoneBookStore::takePackage(Package &package)
{
    bookRowType = package.getRowType();
    bookMarker = package.getMarker();
    bookGroups += package.groups;
    bookContacts += package.contacts;
    // the package keeps no pointer to what this object now owns
    package.groups.clear();
    package.contacts.clear();
    for (Contacts *contact : qAsConst(bookContacts))
        bookPhones += contact->getCont_phones();
}

// Each case leaves the record lists empty, in the method it calls or directly, as takePackage
// needs. A failure is not returned from here; the transaction remembers it.
void PhoneBookStore::whatToDoWithPackage()
{
    switch (bookRowType) {
    case AbstractPackage::AddRow:
        appendDataToTables(bookGroups, bookContacts, bookPhones);
        announce(&ChatterlySql::updateModel);
        break;
    case AbstractPackage::AddField:
        addFieldToTables(bookGroups, bookContacts, bookPhones);
        announce(&ChatterlySql::updateModel);
        break;
    case AbstractPackage::DelRow:
        deleteRowInTables(bookGroups, bookContacts, bookPhones);
        announce(&ChatterlySql::updateModel);
        break;
    case AbstractPackage::DelField:
        deleteFieldInTables(bookGroups, bookContacts, bookPhones);
        announce(&ChatterlySql::updateModel);
        break;
    // The order matters: the drop marks the tables as rebuilt, which keeps clearBookLists silent,
    // and initializeTables then makes them anew and sends the notice. Records that came in this
    // package are freed, not stored.
    case AbstractPackage::DelAll:
        deleteAllDataInTables();
        clearBookLists();
        initializeTables();
        // Row packages announce updateModel themselves, so the RowEnd after a full synchronisation
        // does not repeat it: DelAll, AddRow, AddRow, RowEnd give three updates, not four.
        skipModelUpdateAtRowEnd = true;
        announce(&ChatterlySql::updateModel);
        break;
    case AbstractPackage::Update:
        updateDataInTables(bookGroups, bookContacts, bookPhones);
        announce(&ChatterlySql::updateModel);
        break;
    // Changes no rows: the records are freed and only the marker is stored.
    case AbstractPackage::UpdateAll:
        clearBookLists();
        break;
    case AbstractPackage::RowEnd:
        clearBookLists();
        if (skipModelUpdateAtRowEnd)
            skipModelUpdateAtRowEnd = false;
        else
            announce(&ChatterlySql::updateModel);
        announce(&ChatterlySql::parsingBookFinished);
        break;
    default:
        qDebug() << "In ChatterlySQL there is some Package::RowType that is not handled : " << bookRowType;
        clearBookLists();
        break;
    }
    // An empty marker leaves the stored one in place. After a failed statement the update is not
    // run at all, so the marker cannot move past rows that were not written.
    if (!bookMarker.isEmpty())
        updateBookMarker(bookMarker);
}

// bookPhones holds the phones of all the contacts, so they are deleted through it alone; a
// contact's own list points to freed records until the contact is deleted too.
void PhoneBookStore::releaseBookRecords()
{
    qDeleteAll(bookPhones);
    bookPhones.clear();
    qDeleteAll(bookContacts);
    bookContacts.clear();
    qDeleteAll(bookGroups);
    bookGroups.clear();
}

void PhoneBookStore::clearBookLists()
{
    releaseBookRecords();
    if (!bookTablesRebuilt)
        announce(&ChatterlySql::dataCommitedFromReader);
}

// Changes the row with id 1 and never inserts it. SQLite ignores letter case in column names, so
// this is the column that receivePackageForParsing reads as lastBookMarker.
bool PhoneBookStore::updateBookMarker(QString marker)
{
    QSqlQuery query(transaction.database());
    query.prepare(QStringLiteral("UPDATE user_data SET LastBookMarker = ? WHERE id = 1;"));
    query.addBindValue(marker);
    return transaction.run(query, "ChatterlySql::updateBookMarker", 2962, true);
}

// A row comes whole: a group or a contact the book holds already (the same contact twice in one
// package, a contact added while the PBX sent the whole book and then again as the change it was)
// takes the place of what is stored, with its numbers and groups, so that nothing is listed twice.
void PhoneBookStore::appendDataToTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                      QVector<Phones *> &phones)
{
    // Stored rows are dropped before the new ones are inserted; the other way round the delete
    // would take the new rows as well.
    QVector<Group_Names *> latestGroups = latestOf(groups, &Group_Names::getGn_id);
    if (!latestGroups.isEmpty()) {
        dropStoredGroups(latestGroups);
        insertToTableGroupNames(latestGroups);
    }
    QVector<Contacts *> latestContacts = latestOf(contacts, &Contacts::getCont_id);
    if (!latestContacts.isEmpty()) {
        dropStoredContacts(latestContacts);
        insertToTableContacts(latestContacts);
        insertToTableGroups(latestContacts);
    }
    QVector<Phones *> latestPhones;
    // The phones passed in include those of repeated contacts. When contact 7 came twice, each
    // time with phone 70, two contacts shrink to one and only the last copy's phone is inserted;
    // without repeats the list can be used as it is.
    if (latestContacts.size() == contacts.size()) {
        latestPhones = phones;
    } else {
        for (Contacts *contact : qAsConst(latestContacts))
            latestPhones += contact->getCont_phones();
    }
    if (!latestPhones.isEmpty())
        insertToTablePhones(latestPhones);
    clearBookLists();
}

void PhoneBookStore::dropStoredGroups(const QVector<Group_Names *> &groups)
{
    // Takes only the groups' own rows; the links of contacts to them in the table groups stay,
    // since each group comes back under the same id.
    QVariantList ids;
    for (const Group_Names *group : groups)
        ids << group->getGn_id();
    QSqlQuery &query = transaction.statements().get(QStringLiteral("DELETE FROM group_names WHERE id = ?"));
    // The whole list is bound to one placeholder, and runBatch runs the statement once for each id
    // in it.
    query.addBindValue(ids);
    transaction.runBatch(query, "ChatterlySql::dropStoredGroups", __LINE__);
}

// Deletes what the book holds of these contacts and skips deletes that could find nothing.
// freshTables means that the book started empty and that contacts added since are in
// freshContactIds. With fresh tables, a first package with contacts 4 and 8 deletes nothing, and a
// second with 8 and 12 deletes only 8.
void PhoneBookStore::dropStoredContacts(const QVector<Contacts *> &contacts)
{
    if (!freshTables) {
        // an empty book (the first synchronisation of a new store) holds none of them, nor of
        // the contacts after them: they are kept here from now on, as after a full one
        QSqlQuery &any = transaction.statements().get(QStringLiteral("SELECT 1 FROM contacts LIMIT 1"));
        // On a failure the running package is spoilt, so the inserts that follow in the caller are
        // not run either.
        if (!transaction.run(any, "ChatterlySql::dropStoredContacts", __LINE__))
            return;
        freshTables = !any.next();
        // The statement is kept for later packages, so its open read has to be ended here: SQLite
        // refuses to drop a table while a SELECT is still active.
        any.finish();
    }
    QVariantList ids;
    for (const Contacts *contact : contacts) {
        const int id = contact->getCont_id();
        if (!freshTables || freshContactIds.contains(id))
            ids << id;
        // An id stays listed even if its package is rolled back. That costs a delete that finds
        // nothing, while a missing id would let an insert meet a stored row of the same contact.
        if (freshTables)
            freshContactIds.insert(id);
    }
    if (ids.isEmpty())
        return;
    // Numbers and group links go with the contact, because the new record brings its own: one that
    // is no longer sent would otherwise stay.
    for (const char *statement : {"DELETE FROM contacts WHERE contactid = ?", "DELETE FROM phones WHERE contactid = ?",
                                  "DELETE FROM groups WHERE contactid = ?"}) {
        QSqlQuery &query = transaction.statements().get(QString::fromLatin1(statement));
        query.addBindValue(ids);
        transaction.runBatch(query, "ChatterlySql::dropStoredContacts", __LINE__);
    }
}

// Goes by the number's own id, so the other numbers of the same contact stay.
void PhoneBookStore::dropStoredPhones(const QVector<Phones *> &phones)
{
    QVariantList ids;
    for (const Phones *phone : phones)
        ids << phone->getPh_id();
    QSqlQuery &query = transaction.statements().get(QStringLiteral("DELETE FROM phones WHERE phoneoid = ?"));
    query.addBindValue(ids);
    transaction.runBatch(query, "ChatterlySql::dropStoredPhones", __LINE__);
}

// Group links travel in a field package as contacts without a name; a named first contact means
// the package carries no links.
static bool carriesGroupLinks(const QVector<Contacts *> &contacts)
{
    // Only the first contact is looked at, and its answer is used for the whole package.
    return !contacts.isEmpty() && contacts.first()->getCont_name().isEmpty()
           && !contacts.first()->getCont_groupId().isEmpty();
}

void PhoneBookStore::addFieldToTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                    QVector<Phones *> &phones)
{
    qDebug() << "addFieldToTables";
    QVector<Group_Names *> latestGroups = latestOf(groups, &Group_Names::getGn_id);
    if (!latestGroups.isEmpty()) {
        dropStoredGroups(latestGroups);
        insertToTableGroupNames(latestGroups);
    }
    // The contacts are only carriers here: their ids and group ids make links, and the table
    // contacts is not touched.
    if (carriesGroupLinks(contacts))
        insertToTableGroups(contacts);
    // a number the contact has already is stored once, as it came last
    QVector<Phones *> latestPhones = latestOf(phones, &Phones::getPh_id);
    if (!latestPhones.isEmpty()) {
        dropStoredPhones(latestPhones);
        insertToTablePhones(latestPhones);
    }
    clearBookLists();
}

void PhoneBookStore::deleteRowInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                     QVector<Phones *> &phones)
{
    qDebug() << "Calling function to delete row";
    if (!groups.isEmpty())
        deleteInTableGroupNames(groups);
    if (!contacts.isEmpty())
        deleteInTableContacts(contacts);
    if (!phones.isEmpty())
        deleteInTablePhones(phones);
    // Links go from both ends, by contact and by group, so that none is left pointing to a record
    // deleted above.
    if (!contacts.isEmpty() || !groups.isEmpty())
        deleteInTableGroups(contacts, groups);
    clearBookLists();
}

void PhoneBookStore::deleteFieldInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                       QVector<Phones *> &phones)
{
    if (!groups.isEmpty())
        deleteInTableGroupNames(groups);
    // The contacts themselves stay in the book: only their links to the named groups are removed.
    if (carriesGroupLinks(contacts))
        deleteFieldInTableGroups(contacts);
    if (!phones.isEmpty())
        deleteInTablePhones(phones);
    clearBookLists();
}

// An update changes only rows that exist: a record the book does not hold is passed over without
// an error, and the package goes on.
void PhoneBookStore::updateDataInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                      QVector<Phones *> &phones)
{
    qDebug() << "updateDataInTables";
    if (!groups.isEmpty())
        updateInTableGroupNames(groups);
    if (!contacts.isEmpty()) {
        updateInTableContacts(contacts);
        updateInTableGroups(contacts);
    }
    if (!phones.isEmpty())
        updateInTablePhones(phones);
    clearBookLists();
}

// Drops the tables instead of emptying them; in SQLite their indexes and triggers go with them.
// initializeTables has to follow in the same package, or later rows find no table.
void PhoneBookStore::deleteAllDataInTables()
{
    qDebug() << "Delete All Data in Table";
    struct Drop
    {
        const char *statement;
        const char *done;
        const char *failed;
    };
    static const Drop drops[] = {
        {"DROP TABLE IF EXISTS group_names", "Table group_names deleted.", "Error during creating table group_names."},
        {"DROP TABLE IF EXISTS contacts", "Table contacts deleted.", "Error during creating table contacts."},
        {"DROP TABLE IF EXISTS phones", "Table phones deleted.", "Error during creating table phones."},
        {"DROP TABLE IF EXISTS groups", nullptr, nullptr},
    };
    QSqlQuery query(transaction.database());
    // IF EXISTS makes a missing table no failure. After one failed drop the remaining ones are not
    // run, and the whole package is rolled back.
    for (const Drop &drop : drops) {
        query.prepare(QString::fromLatin1(drop.statement));
        const bool ok = transaction.run(query);
        if (drop.done)
            qDebug() << (ok ? drop.done : drop.failed);
    }
    // Set before the commit; receivePackageForParsing takes these three back when the package
    // fails.
    bookTablesRebuilt = true;
    freshTables = true;
    freshContactIds = QSet<int>();
    tablesDropped();
}

// ---- batch inserts ----

void PhoneBookStore::insertToTableGroupNames(QVector<Group_Names *> &groups)
{
    // One list for each column, filled in step: the values at the same index make one row, so each
    // list must get an entry for each group.
    QVariantList id, name, favorite, isPrivate, owner, department;
    for (const Group_Names *group : qAsConst(groups)) {
        id << group->getGn_id();
        name << group->getGn_name();
        favorite << notSentAsZero(group->getGn_favourite());
        isPrivate << notSentAsZero(group->getGn_private());
        owner << notSentAsZero(group->getGn_owner());
        department << notSentAsZero(group->getGn_department());
    }
    QSqlQuery query(transaction.database());
    query.prepare(QStringLiteral("INSERT INTO group_names VALUES (?, ?, ?, ?, ?, ?)"));
    // The INSERT names no columns, so the lists have to be bound in the order of the table's
    // columns.
    for (const QVariantList *column : {&id, &name, &favorite, &isPrivate, &owner, &department})
        query.addBindValue(*column);
    if (transaction.runBatch(query)) {
        qDebug() << " ---- aded all groups to table group_names ----";
        announce(&ChatterlySql::updateSortFilterWidget);
    }
}

void PhoneBookStore::insertToTableContacts(QVector<Contacts *> &contacts)
{
    // A new row has nothing stored to fall back on, so what was not sent gets a default here: 0
    // for the three flags, empty text for the info. updateInTableContacts keeps the stored value
    // in the same cases.
    QVariantList id, name, extno, idExtno, isPrivate, favorite, owner, type, info, im, defaultPhoneId;
    for (const Contacts *contact : qAsConst(contacts)) {
        id << contact->getCont_id();
        name << contact->getCont_name();
        extno << contact->getCont_extno();
        idExtno << contact->getCont_idExtno();
        isPrivate << flagOrZero(contact->getCont_private());
        favorite << flagOrZero(contact->getCont_favorite());
        owner << flagOrZero(contact->getCont_owner());
        type << contact->getCont_type();
        info << (contact->getCont_info() == Contacts::emptyInfo ? QStringLiteral("") : contact->getCont_info());
        im << contact->getCont_im();
        defaultPhoneId << contact->getCont_defaultPhoneId();
    }
    // prepared once per connection, not once per package
    QSqlQuery &query = transaction.statements().get(QStringLiteral("INSERT INTO contacts VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Eleven lists for eleven placeholders, again in the order of the table's columns.
    for (const QVariantList *column :
         {&id, &name, &extno, &idExtno, &isPrivate, &favorite, &owner, &type, &info, &im, &defaultPhoneId})
        query.addBindValue(*column);
    transaction.runBatch(query, "ChatterlySql::insertToTableContacts", 1334);
}

void PhoneBookStore::insertToTableGroups(QVector<Contacts *> &contacts)
{
    // Flattens the contacts into pairs: contact 7 with groups 3 and 5 gives the rows (7, 3) and
    // (7, 5), and a contact without groups gives none.
    QVariantList contactIds, groupIds;
    for (const Contacts *contact : qAsConst(contacts)) {
        const QList<int> ids = contact->getCont_groupId();
        for (int groupId : ids) {
            contactIds << contact->getCont_id();
            groupIds << groupId;
        }
    }
    // prepared once per connection, not once per package
    QSqlQuery &query = transaction.statements().get(QStringLiteral("INSERT INTO groups (contactid, groupid) VALUES (?, ?)"));
    query.addBindValue(contactIds);
    query.addBindValue(groupIds);
    transaction.runBatch(query, "ChatterlySql::insertToTableGroups", 1402);
}

void PhoneBookStore::insertToTablePhones(QVector<Phones *> &phones)
{
    // Each phone names its contact itself, so the phones of many contacts can go into one batch.
    QVariantList id, contactId, number, comment, clir, mobile, serviceId, cmtType, vip, defaultNo;
    for (const Phones *phone : qAsConst(phones)) {
        id << phone->getPh_id();
        contactId << phone->getPh_contactId();
        number << phone->getPh_number();
        comment << phone->getPh_comment();
        clir << phone->getPh_clir();
        mobile << phone->getPh_mobilephone();
        serviceId << phone->getPh_serviceId();
        cmtType << phone->getPh_cmtType();
        vip << phone->getPh_vip();
        defaultNo << phone->getPh_defaultNo();
    }
    // prepared once per connection, not once per package
    QSqlQuery &query = transaction.statements().get(QStringLiteral("INSERT INTO phones VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariantList *column :
         {&id, &contactId, &number, &comment, &clir, &mobile, &serviceId, &cmtType, &vip, &defaultNo})
        query.addBindValue(*column);
    transaction.runBatch(query, "ChatterlySql::insertToTablePhones", 1372);
}

// ---- deletions ----

void PhoneBookStore::deleteInTableGroupNames(QVector<Group_Names *> &groups)
{
    for (const Group_Names *group : qAsConst(groups)) {
        // deleteRecord is true also when no row matched, and each group announces for itself:
        // three groups queue the signal three times.
        if (deleteRecord("DELETE FROM group_names WHERE id = ?", {group->getGn_id()}, nullptr))
            announce(&ChatterlySql::updateSortFilterWidget);
    }
}

void PhoneBookStore::deleteInTableContacts(QVector<Contacts *> &contacts)
{
    for (const Contacts *contact : qAsConst(contacts)) {
        deleteRecord("DELETE FROM contacts WHERE contactid = ?", {contact->getCont_id()},
                     " ---- deleted one contact from table contacts ----");
        // The contact's links to groups are not removed here but by deleteInTableGroups, which
        // deleteRowInTables calls afterwards.
        deleteRecord("DELETE FROM phones WHERE contactid = ?", {contact->getCont_id()},
                     " ---- deleted phone number from table phones ----");
    }
}

void PhoneBookStore::deleteInTablePhones(QVector<Phones *> &phones)
{
    for (const Phones *phone : qAsConst(phones))
        deleteRecord("DELETE FROM phones WHERE phoneoid = ?", {phone->getPh_id()},
                     " ---- deleted phone number from table phones ----");
}

void PhoneBookStore::deleteInTableGroups(QVector<Contacts *> &contacts, QVector<Group_Names *> &groups)
{
    for (const Group_Names *group : qAsConst(groups))
        deleteRecord("DELETE FROM groups WHERE groupid = ?", {group->getGn_id()},
                     " ---- deleted all conections to group in table groups ----", false);
    for (const Contacts *contact : qAsConst(contacts))
        deleteRecord("DELETE FROM groups WHERE contactid = ?", {contact->getCont_id()},
                     " ---- deleted all conections to contact from table groups ----");
}

void PhoneBookStore::deleteFieldInTableGroups(QVector<Contacts *> &contacts)
{
    // Removes just the named pairs: if contact 7 is in groups 3, 5 and 9 and the package names 5,
    // the links to 3 and 9 stay.
    for (const Contacts *contact : qAsConst(contacts)) {
        const QList<int> ids = contact->getCont_groupId();
        for (int groupId : ids)
            deleteRecord("DELETE FROM groups WHERE (contactid = ? AND groupid = ?)", {contact->getCont_id(), groupId},
                         " ---- deleted one connection group-contact from table groups ----");
    }
}

// Runs one delete with the values bound in their order. True means that the statement ran, not
// that it found a row; false means that it failed, or was skipped because the package had failed
// before.
bool PhoneBookStore::deleteRecord(const char *statement, const QVariantList &values, const char *doneText,
                                bool withStatement)
{
    QSqlQuery query(transaction.database());
    query.prepare(QString::fromLatin1(statement));
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!transaction.run(query))
        return false;
    if (doneText && withStatement)
        qDebug() << query.executedQuery() << doneText;
    else if (doneText)
        qDebug() << doneText;
    return true;
}

// ---- updates ----

void PhoneBookStore::updateInTableGroupNames(QVector<Group_Names *> &groups)
{
    // Reads the stored row, fills in what the package did not send and writes all the columns
    // back.
    for (const Group_Names *group : qAsConst(groups)) {
        QSqlQuery query(transaction.database());
        query.prepare(QStringLiteral(
            "SELECT name, favorite, private, owner, department FROM group_names WHERE id = ?"));
        query.addBindValue(group->getGn_id());
        if (!transaction.run(query) || !query.next())
            continue;
        // The index is the column's place in the SELECT above. With favourite 1 and private 3 in
        // the package, 1 is written and the stored private value stays.
        const auto keep = [&query](int index, int value) -> QVariant {
            return value <= 2 ? QVariant(value) : query.value(index);
        };
        // An empty name counts as not sent, so an update cannot clear a group's name.
        const QVariantList values = {
            group->getGn_name().isEmpty() ? query.value(0) : QVariant(group->getGn_name()),
            keep(1, group->getGn_favourite()),
            keep(2, group->getGn_private()),
            keep(3, group->getGn_owner()),
            keep(4, group->getGn_department()),
            group->getGn_id(),
        };
        // The stored values are already copied into the list; finish() and the new prepare()
        // discard the row they came from.
        query.finish();
        query.prepare(QStringLiteral("UPDATE group_names SET name = ?, favorite = ?, private = ?, owner = ?, "
                                     "department = ? WHERE id = ?"));
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (transaction.run(query)) {
            qDebug() << " ---- updated one group in table group_names ----";
            announce(&ChatterlySql::updateSortFilterWidget);
        }
    }
}

void PhoneBookStore::updateInTableContacts(QVector<Contacts *> &contacts)
{
    for (const Contacts *contact : qAsConst(contacts)) {
        QSqlQuery query(transaction.database());
        query.prepare(QStringLiteral("SELECT name, extno, idextno, private, favorite, owner, type, info, im, "
                                     "defaultphoneid FROM contacts WHERE contactid = ?"));
        query.addBindValue(contact->getCont_id());
        if (!transaction.run(query) || !query.next())
            continue; // an update never inserts
        // A contact with a name is sent whole; without one, only the fields that changed came.
        const bool whole = !contact->getCont_name().isEmpty();
        const auto flag = [&query](int index, int value) -> QVariant {
            return value <= 2 ? QVariant(value) : query.value(index);
        };
        // 0 keeps the stored id in both cases. A negative id counts only in a partial update: with
        // -1, a contact sent whole keeps the stored id, while one without a name gets -1 written.
        const auto id = [&query, whole](int index, int value) -> QVariant {
            return (whole ? value > 0 : value != 0) ? QVariant(value) : query.value(index);
        };
        // Where there is a hasCont_ method, it decides and not the value itself, so even an empty
        // extno is written when it says true. For the info the marker emptyInfo decides.
        const QVariantList values = {
            whole ? QVariant(contact->getCont_name()) : query.value(0),
            contact->hasCont_extno() ? QVariant(contact->getCont_extno()) : query.value(1),
            id(2, contact->getCont_idExtno()),
            flag(3, contact->getCont_private()),
            flag(4, contact->getCont_favorite()),
            flag(5, contact->getCont_owner()),
            contact->hasCont_type() ? QVariant(contact->getCont_type()) : query.value(6),
            contact->getCont_info() == Contacts::emptyInfo ? query.value(7) : QVariant(contact->getCont_info()),
            contact->hasCont_im() ? QVariant(contact->getCont_im()) : query.value(8),
            id(9, contact->getCont_defaultPhoneId()),
            contact->getCont_id(),
        };
        // As with the groups, whatever is needed from the stored row must have been read before
        // this line.
        query.finish();
        query.prepare(QStringLiteral("UPDATE contacts SET name = ?, extno = ?, idextno = ?, private = ?, "
                                     "favorite = ?, owner = ?, type = ?, info = ?, im = ?, defaultphoneid = ? "
                                     "WHERE contactid = ?"));
        // Ten values follow the order of the SET list; the contact's id comes last, for the WHERE.
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (transaction.run(query)) {
            qDebug() << query.executedQuery()
                     << (whole ? " ---- updated one whole contact in table contacts ----"
                               : " ---- updated one contact in table contacts, but only wat is changed----");
        }
    }
}

void PhoneBookStore::updateInTableGroups(QVector<Contacts *> &contacts)
{
    Q_UNUSED(contacts)
    qDebug() << " -- here should be handled the updateInTableGroups but I do not think it will be needed -- ";
}

void PhoneBookStore::updateInTablePhones(QVector<Phones *> &phones)
{
    qDebug() << "updateInTablePhones";
    // Unlike groups and contacts, a phone is not merged with its stored row: all nine columns are
    // overwritten with what the package holds. The contact id is one of them, so a number can move
    // to another contact.
    for (const Phones *phone : qAsConst(phones)) {
        QSqlQuery query(transaction.database());
        query.prepare(QStringLiteral("UPDATE phones SET contactid = ?, phone_no = ?, comment = ?, clir = ?, "
                                     "mobilephone = ?, service_id = ?, cmt_type = ?, vip = ?, DefaultNo = ? "
                                     "WHERE phoneoid = ?"));
        query.addBindValue(phone->getPh_contactId());
        query.addBindValue(phone->getPh_number());
        query.addBindValue(phone->getPh_comment());
        query.addBindValue(phone->getPh_clir());
        query.addBindValue(phone->getPh_mobilephone());
        query.addBindValue(phone->getPh_serviceId());
        query.addBindValue(phone->getPh_cmtType());
        query.addBindValue(phone->getPh_vip());
        query.addBindValue(phone->getPh_defaultNo());
        query.addBindValue(phone->getPh_id());
        if (transaction.run(query))
            qDebug() << query.executedQuery() << " ---- updated phone number in table phones ----";
    }
}
