#include "chatterlysql.h"

#include "contacts.h"
#include "dbconnection.h"
#include "dbschema.h"
#include "group_names.h"
#include "grouplist.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "historypackage.h"
#include "historytableupgrade.h"
#include "package.h"
#include "phones.h"
#include "schemamigration.h"

#include <QDebug>
#include <QMetaType>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QDate kNoDate = QDate::fromString(QStringLiteral("1980-01-01"), QStringLiteral("yyyy-MM-dd"));
const QLatin1String kGroupConversation("UCONF");
const QStringList kBookTables = {QStringLiteral("group_names"), QStringLiteral("contacts"),
                                 QStringLiteral("phones"), QStringLiteral("groups")};

// the stored default of a private/favourite/owner flag a row did not carry
int flagOrZero(int value)
{
    return value <= 2 ? value : 0;
}

int notSentAsZero(int value)
{
    return value == Group_Names::notSent ? 0 : value;
}

} // namespace

ChatterlySql::ChatterlySql(QObject *parent)
    : QObject(parent), lastMsgDate(kNoDate), lastCallDate(kNoDate)
{
    registerMetaTypes();
    qDebug() << "ChatterlySql : constructor";
}

ChatterlySql::~ChatterlySql()
{
    releaseBookRecords();
    qDeleteAll(historyCalls);
    qDeleteAll(historyMsgs);
    if (database.isOpen()) {
        const QString name = database.connectionName();
        database.commit();
        database.close();
        qDebug() << "ChatterlySql::~ChatterlySql" << "Proba zamykania polaczenia do bazy..." << name;
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
}

void ChatterlySql::registerMetaTypes()
{
    qRegisterMetaType<QSharedPointer<Package>>("QSharedPointer<Package>");
    qRegisterMetaType<QSharedPointer<HistoryPackage>>("QSharedPointer<HistoryPackage>");
    qRegisterMetaType<GroupList>("GroupList");
}

// ---- connection ----

void ChatterlySql::connectToDatabase(QString id)
{
    Q_UNUSED(id)
    // the book cycle that a failure spoilt ends with the connection: the next one asks again
    bookCycleSpoilt = false;
    if (!DBConnection::openDBConnection(database, DBConnection::noUserId)) {
        emit errorWhileConnecting();
        return;
    }
    {
        // Each package commits with its marker, so a commit lost to a power cut costs only a
        // repeated request for its rows: the synchronisation need not wait for the disk at
        // every package (the write-ahead log still keeps the file consistent).
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("PRAGMA synchronous=NORMAL;")))
            qDebug() << "ChatterlySql::connectToDatabase" << query.lastError();
    }
    qDebug() << "ChatterlySql::connectToDatabase" << "Connected to database chatterlyDB.";
    emit databaseConnected();
    notYet("checkHistoryTableSize/removeOldiestNotes");
    initializeUserDataTable();
    initializeTables();
    initializeHistoryTable();
    verifyDBversion();
}

void ChatterlySql::clearOldDBConnection(QString connectionName)
{
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    emit cleared(componentId);
}

void ChatterlySql::resetOldConnection(QString id)
{
    connectToDatabase(id);
    userId = id;
    emit restarted(componentId);
}

// ---- creation layer ----

void ChatterlySql::initializeUserDataTable()
{
    DBSchema::initializeUserDataTable(database, "ChatterlySql", false);
}

void ChatterlySql::initializeTables()
{
    DBSchema::initializeTables(database);
    if (inPackage) {
        const QStringList present = database.tables();
        for (const QString &table : kBookTables) {
            if (!present.contains(table))
                packageFailed = true;
        }
    }
    announce(&ChatterlySql::databaseInitiated);
    if (bookTablesRebuilt) {
        bookTablesRebuilt = false;
        announce(&ChatterlySql::dataCommitedFromReader);
    }
}

void ChatterlySql::initializeHistoryTable()
{
    if (DBSchema::initializeHistoryTable(database))
        emit updateHistoryModel();
}

bool ChatterlySql::checkIfAlterHistoryTable()
{
    return HistoryTableUpgrade::checkIfAlterHistoryTable(database);
}

bool ChatterlySql::alterHistoryTable()
{
    return HistoryTableUpgrade::alterHistoryTable(database);
}

bool ChatterlySql::checkIfAlterHistoryTableXML36()
{
    return HistoryTableUpgrade::checkIfAlterHistoryTableXML36(database);
}

bool ChatterlySql::alterHistoryTableXML36()
{
    return HistoryTableUpgrade::alterHistoryTableXML36(database);
}

bool ChatterlySql::adjustHistoryTableXML36ToEnums()
{
    return HistoryTableUpgrade::adjustHistoryTableXML36ToEnums(database);
}

void ChatterlySql::verifyDBversion(QSqlDatabase *db)
{
    QMutexLocker lock(&migrationMutex);
    SchemaMigration::verifyDBversion(db ? *db : database);
}

void ChatterlySql::verifyDBversion()
{
    verifyDBversion(nullptr);
}

// ---- phone-book packages ----

void ChatterlySql::receivePackageForParsing(QSharedPointer<Package> package)
{
    QMutexLocker lock(&receiveMutex);
    if (!package)
        return;
    takePackage(*package);
    emit dataTransferedFromReader();

    const int rowType = bookRowType;
    if (rowType == AbstractPackage::DelAll)
        bookCycleSpoilt = false; // a full synchronisation rebuilds everything from here on
    if (bookCycleSpoilt) {
        qDebug() << "ChatterlySql::receivePackageForParsing"
                 << "a package of this cycle was not applied - dropping row type" << rowType
                 << "marker" << bookMarker;
        releaseBookRecords(); // no commit notice: nothing was committed
        if (rowType == AbstractPackage::RowEnd) {
            bookCycleSpoilt = false;
            emit parsingBookFinished();
        }
        return;
    }

    inPackage = true;
    packageFailed = false;
    pendingAnnouncements.clear();
    if (database.transaction()) {
        whatToDoWithPackage();
        if (!packageFailed && !database.commit()) {
            qDebug() << "ChatterlySql::receivePackageForParsing" << "commit failed"
                     << database.lastError().text();
            packageFailed = true;
        }
    } else {
        qDebug() << "ChatterlySql::receivePackageForParsing" << "no transaction"
                 << database.lastError().text();
        packageFailed = true;
        releaseBookRecords();
    }
    inPackage = false;

    if (packageFailed) {
        if (database.isOpen())
            database.rollback();
        bookTablesRebuilt = false;
        pendingAnnouncements.clear();
        QString stored;
        {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("SELECT lastBookMarker FROM user_data WHERE id = 1;")) && query.next())
                stored = query.value(0).toString();
        }
        qWarning() << "ChatterlySql::receivePackageForParsing" << "package not applied, row type" << rowType
                   << "marker" << bookMarker << "- the stored marker stays" << stored;
        // the cycle goes on at the PBX: its later rows must come again from the stored marker
        bookCycleSpoilt = rowType != AbstractPackage::RowEnd;
        emit packageNotApplied(QStringLiteral("Book"), stored);
        if (rowType == AbstractPackage::RowEnd)
            emit parsingBookFinished();
        return;
    }
    const QVector<Announcement> announcements = pendingAnnouncements;
    pendingAnnouncements.clear();
    for (Announcement signal : announcements)
        (this->*signal)();
}

void ChatterlySql::takePackage(Package &package)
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

void ChatterlySql::whatToDoWithPackage()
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
    case AbstractPackage::DelAll:
        deleteAllDataInTables();
        clearBookLists();
        initializeTables();
        skipModelUpdateAtRowEnd = true;
        announce(&ChatterlySql::updateModel);
        break;
    case AbstractPackage::Update:
        updateDataInTables(bookGroups, bookContacts, bookPhones);
        announce(&ChatterlySql::updateModel);
        break;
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
    if (!bookMarker.isEmpty())
        updateBookMarker(bookMarker);
}

void ChatterlySql::releaseBookRecords()
{
    qDeleteAll(bookPhones);
    bookPhones.clear();
    qDeleteAll(bookContacts);
    bookContacts.clear();
    qDeleteAll(bookGroups);
    bookGroups.clear();
}

void ChatterlySql::clearBookLists()
{
    releaseBookRecords();
    if (!bookTablesRebuilt)
        announce(&ChatterlySql::dataCommitedFromReader);
}

bool ChatterlySql::updateBookMarker(QString marker)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("UPDATE user_data SET LastBookMarker = ? WHERE id = 1;"));
    query.addBindValue(marker);
    return run(query, "ChatterlySql::updateBookMarker", 2962, true);
}

void ChatterlySql::appendDataToTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                      QVector<Phones *> &phones)
{
    if (!groups.isEmpty())
        insertToTableGroupNames(groups);
    if (!contacts.isEmpty()) {
        insertToTableContacts(contacts);
        insertToTableGroups(contacts);
    }
    if (!phones.isEmpty())
        insertToTablePhones(phones);
    clearBookLists();
}

// Group links travel in a field package as contacts without a name; a named first contact means
// the package carries no links.
static bool carriesGroupLinks(const QVector<Contacts *> &contacts)
{
    return !contacts.isEmpty() && contacts.first()->getCont_name().isEmpty()
           && !contacts.first()->getCont_groupId().isEmpty();
}

void ChatterlySql::addFieldToTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                    QVector<Phones *> &phones)
{
    qDebug() << "addFieldToTables";
    if (!groups.isEmpty())
        insertToTableGroupNames(groups);
    if (carriesGroupLinks(contacts))
        insertToTableGroups(contacts);
    if (!phones.isEmpty())
        insertToTablePhones(phones);
    clearBookLists();
}

void ChatterlySql::deleteRowInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                     QVector<Phones *> &phones)
{
    qDebug() << "Calling function to delete row";
    if (!groups.isEmpty())
        deleteInTableGroupNames(groups);
    if (!contacts.isEmpty())
        deleteInTableContacts(contacts);
    if (!phones.isEmpty())
        deleteInTablePhones(phones);
    if (!contacts.isEmpty() || !groups.isEmpty())
        deleteInTableGroups(contacts, groups);
    clearBookLists();
}

void ChatterlySql::deleteFieldInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                       QVector<Phones *> &phones)
{
    if (!groups.isEmpty())
        deleteInTableGroupNames(groups);
    if (carriesGroupLinks(contacts))
        deleteFieldInTableGroups(contacts);
    if (!phones.isEmpty())
        deleteInTablePhones(phones);
    clearBookLists();
}

void ChatterlySql::updateDataInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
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

void ChatterlySql::deleteAllDataInTables()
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
    QSqlQuery query(database);
    for (const Drop &drop : drops) {
        query.prepare(QString::fromLatin1(drop.statement));
        const bool ok = run(query);
        if (drop.done)
            qDebug() << (ok ? drop.done : drop.failed);
    }
    bookTablesRebuilt = true;
}

// ---- batch inserts ----

void ChatterlySql::insertToTableGroupNames(QVector<Group_Names *> &groups)
{
    QVariantList id, name, favorite, isPrivate, owner, department;
    for (const Group_Names *group : qAsConst(groups)) {
        id << group->getGn_id();
        name << group->getGn_name();
        favorite << notSentAsZero(group->getGn_favourite());
        isPrivate << notSentAsZero(group->getGn_private());
        owner << notSentAsZero(group->getGn_owner());
        department << notSentAsZero(group->getGn_department());
    }
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT INTO group_names VALUES (?, ?, ?, ?, ?, ?)"));
    for (const QVariantList *column : {&id, &name, &favorite, &isPrivate, &owner, &department})
        query.addBindValue(*column);
    if (runBatch(query)) {
        qDebug() << " ---- aded all groups to table group_names ----";
        announce(&ChatterlySql::updateSortFilterWidget);
    }
}

void ChatterlySql::insertToTableContacts(QVector<Contacts *> &contacts)
{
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
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT INTO contacts VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariantList *column :
         {&id, &name, &extno, &idExtno, &isPrivate, &favorite, &owner, &type, &info, &im, &defaultPhoneId})
        query.addBindValue(*column);
    runBatch(query, "ChatterlySql::insertToTableContacts", 1334);
}

void ChatterlySql::insertToTableGroups(QVector<Contacts *> &contacts)
{
    QVariantList contactIds, groupIds;
    for (const Contacts *contact : qAsConst(contacts)) {
        const QList<int> ids = contact->getCont_groupId();
        for (int groupId : ids) {
            contactIds << contact->getCont_id();
            groupIds << groupId;
        }
    }
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT INTO groups (contactid, groupid) VALUES (?, ?)"));
    query.addBindValue(contactIds);
    query.addBindValue(groupIds);
    runBatch(query, "ChatterlySql::insertToTableGroups", 1402);
}

void ChatterlySql::insertToTablePhones(QVector<Phones *> &phones)
{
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
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT INTO phones VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariantList *column :
         {&id, &contactId, &number, &comment, &clir, &mobile, &serviceId, &cmtType, &vip, &defaultNo})
        query.addBindValue(*column);
    runBatch(query, "ChatterlySql::insertToTablePhones", 1372);
}

// ---- deletions ----

void ChatterlySql::deleteInTableGroupNames(QVector<Group_Names *> &groups)
{
    for (const Group_Names *group : qAsConst(groups)) {
        if (deleteRecord("DELETE FROM group_names WHERE id = ?", {group->getGn_id()}, nullptr))
            announce(&ChatterlySql::updateSortFilterWidget);
    }
}

void ChatterlySql::deleteInTableContacts(QVector<Contacts *> &contacts)
{
    for (const Contacts *contact : qAsConst(contacts)) {
        deleteRecord("DELETE FROM contacts WHERE contactid = ?", {contact->getCont_id()},
                     " ---- deleted one contact from table contacts ----");
        deleteRecord("DELETE FROM phones WHERE contactid = ?", {contact->getCont_id()},
                     " ---- deleted phone number from table phones ----");
    }
}

void ChatterlySql::deleteInTablePhones(QVector<Phones *> &phones)
{
    for (const Phones *phone : qAsConst(phones))
        deleteRecord("DELETE FROM phones WHERE phoneoid = ?", {phone->getPh_id()},
                     " ---- deleted phone number from table phones ----");
}

void ChatterlySql::deleteInTableGroups(QVector<Contacts *> &contacts, QVector<Group_Names *> &groups)
{
    for (const Group_Names *group : qAsConst(groups))
        deleteRecord("DELETE FROM groups WHERE groupid = ?", {group->getGn_id()},
                     " ---- deleted all conections to group in table groups ----", false);
    for (const Contacts *contact : qAsConst(contacts))
        deleteRecord("DELETE FROM groups WHERE contactid = ?", {contact->getCont_id()},
                     " ---- deleted all conections to contact from table groups ----");
}

void ChatterlySql::deleteFieldInTableGroups(QVector<Contacts *> &contacts)
{
    for (const Contacts *contact : qAsConst(contacts)) {
        const QList<int> ids = contact->getCont_groupId();
        for (int groupId : ids)
            deleteRecord("DELETE FROM groups WHERE (contactid = ? AND groupid = ?)", {contact->getCont_id(), groupId},
                         " ---- deleted one connection group-contact from table groups ----");
    }
}

bool ChatterlySql::deleteRecord(const char *statement, const QVariantList &values, const char *doneText,
                                bool withStatement)
{
    QSqlQuery query(database);
    query.prepare(QString::fromLatin1(statement));
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!run(query))
        return false;
    if (doneText && withStatement)
        qDebug() << query.executedQuery() << doneText;
    else if (doneText)
        qDebug() << doneText;
    return true;
}

// ---- updates ----

void ChatterlySql::updateInTableGroupNames(QVector<Group_Names *> &groups)
{
    for (const Group_Names *group : qAsConst(groups)) {
        QSqlQuery query(database);
        query.prepare(QStringLiteral(
            "SELECT name, favorite, private, owner, department FROM group_names WHERE id = ?"));
        query.addBindValue(group->getGn_id());
        if (!run(query) || !query.next())
            continue;
        const auto keep = [&query](int index, int value) -> QVariant {
            return value <= 2 ? QVariant(value) : query.value(index);
        };
        const QVariantList values = {
            group->getGn_name().isEmpty() ? query.value(0) : QVariant(group->getGn_name()),
            keep(1, group->getGn_favourite()),
            keep(2, group->getGn_private()),
            keep(3, group->getGn_owner()),
            keep(4, group->getGn_department()),
            group->getGn_id(),
        };
        query.finish();
        query.prepare(QStringLiteral("UPDATE group_names SET name = ?, favorite = ?, private = ?, owner = ?, "
                                     "department = ? WHERE id = ?"));
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (run(query)) {
            qDebug() << " ---- updated one group in table group_names ----";
            announce(&ChatterlySql::updateSortFilterWidget);
        }
    }
}

void ChatterlySql::updateInTableContacts(QVector<Contacts *> &contacts)
{
    for (const Contacts *contact : qAsConst(contacts)) {
        QSqlQuery query(database);
        query.prepare(QStringLiteral("SELECT name, extno, idextno, private, favorite, owner, type, info, im, "
                                     "defaultphoneid FROM contacts WHERE contactid = ?"));
        query.addBindValue(contact->getCont_id());
        if (!run(query) || !query.next())
            continue; // an update never inserts
        // A contact with a name is sent whole; without one, only the fields that changed came.
        const bool whole = !contact->getCont_name().isEmpty();
        const auto flag = [&query](int index, int value) -> QVariant {
            return value <= 2 ? QVariant(value) : query.value(index);
        };
        const auto id = [&query, whole](int index, int value) -> QVariant {
            return (whole ? value > 0 : value != 0) ? QVariant(value) : query.value(index);
        };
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
        query.finish();
        query.prepare(QStringLiteral("UPDATE contacts SET name = ?, extno = ?, idextno = ?, private = ?, "
                                     "favorite = ?, owner = ?, type = ?, info = ?, im = ?, defaultphoneid = ? "
                                     "WHERE contactid = ?"));
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (run(query)) {
            qDebug() << query.executedQuery()
                     << (whole ? " ---- updated one whole contact in table contacts ----"
                               : " ---- updated one contact in table contacts, but only wat is changed----");
        }
    }
}

void ChatterlySql::updateInTableGroups(QVector<Contacts *> &contacts)
{
    Q_UNUSED(contacts)
    qDebug() << " -- here should be handled the updateInTableGroups but I do not think it will be needed -- ";
}

void ChatterlySql::updateInTablePhones(QVector<Phones *> &phones)
{
    qDebug() << "updateInTablePhones";
    for (const Phones *phone : qAsConst(phones)) {
        QSqlQuery query(database);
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
        if (run(query))
            qDebug() << query.executedQuery() << " ---- updated phone number in table phones ----";
    }
}

// ---- statements ----

bool ChatterlySql::run(QSqlQuery &query, const char *head, int site, bool errorWord)
{
    if (query.exec())
        return true;
    logFailure(query, head, site, errorWord);
    return false;
}

bool ChatterlySql::runBatch(QSqlQuery &query, const char *head, int site)
{
    if (query.execBatch())
        return true;
    logFailure(query, head, site, false);
    return false;
}

void ChatterlySql::logFailure(const QSqlQuery &query, const char *head, int site, bool errorWord)
{
    if (head) {
        if (errorWord)
            qDebug() << head << site << "ERROR:";
        else
            qDebug() << head << site;
    }
    qDebug() << query.executedQuery();
    qDebug() << query.lastError();
    if (inPackage)
        packageFailed = true;
}

void ChatterlySql::announce(Announcement signal)
{
    if (inPackage)
        pendingAnnouncements << signal;
    else
        (this->*signal)();
}

void ChatterlySql::notYet(const char *what) const
{
    qDebug() << "ChatterlySql::" << what << "not yet";
}

// ---- look-ups ----

QString ChatterlySql::firstContactId(const QString &statement, const QString &number, const char *head, int site)
{
    if (!database.isOpen())
        return QString();
    QSqlQuery query(database);
    query.prepare(statement);
    query.addBindValue(number);
    if (!query.exec()) {
        qDebug() << head << site << "ERROR:";
        qDebug() << query.executedQuery();
        qDebug() << query.lastError();
        return QString();
    }
    return query.next() ? query.value(0).toString() : QString();
}

QString ChatterlySql::getContactIdWithExtNo(QString number)
{
    return firstContactId(QStringLiteral("SELECT contactid FROM contacts WHERE extno = ?; "), number,
                          "ChatterlySql::getContactIdWithExtNo", 3480);
}

QString ChatterlySql::getContactIdWithNumber(QString number)
{
    return firstContactId(QStringLiteral("SELECT phones.contactid FROM phones WHERE phones.phone_no = ?; "),
                          number, "ChatterlySql::getContactIdWithNumber", 3500);
}

QString ChatterlySql::getContactIdWithExtNoOrNumber(QString number)
{
    QString id = getContactIdWithExtNo(number);
    if (!id.isEmpty())
        return id;
    id = getContactIdWithNumber(number);
    if (number.startsWith(kGroupConversation))
        return number;
    return id.isEmpty() ? QStringLiteral("U") + number : id;
}

QString ChatterlySql::getContactIdForNumber(QString number)
{
    QSqlQuery query(database);
    for (const char *statement : {"SELECT contactid FROM  contacts WHERE extno = ?; ",
                                  "SELECT contactid FROM  phones WHERE phone_no = ?; "}) {
        query.prepare(QString::fromLatin1(statement));
        query.addBindValue(number);
        if (!query.exec()) {
            qDebug() << query.executedQuery();
            qDebug() << query.lastError();
            return QString();
        }
        if (query.next())
            return query.value(0).toString();
    }
    return QString();
}

QVariant ChatterlySql::getContactNameForNumber(QString number)
{
    QSqlQuery query(database);
    const char *const statements[] = {
        " SELECT name  FROM contacts  WHERE extno = ? ;",
        "SELECT contactid, name, phone_no  FROM ( SELECT contacts.contactid, contacts.name, CASE WHEN "
        "p2.phone_no IS NOT NULL THEN p2.phone_no ELSE phones.phone_no END AS phone_no FROM contacts LEFT "
        "OUTER JOIN phones ON contacts.contactid = phones.contactid  LEFT OUTER JOIN phones p2 ON "
        "contacts.defaultphoneid = p2.phoneoid  ORDER BY contacts.name ) a WHERE phone_no = ? ;",
    };
    const int nameColumn[] = {0, 1};
    for (int i = 0; i < 2; ++i) {
        query.clear();
        query.prepare(QString::fromLatin1(statements[i]));
        query.addBindValue(number);
        if (!query.exec()) {
            qDebug() << query.executedQuery();
            qDebug() << query.lastError();
            return QVariant();
        }
        if (query.next())
            return query.value(nameColumn[i]);
    }
    return QVariant();
}

// ---- history (applied by the history side of this object) ----

void ChatterlySql::receiveHistoryPackageForParsing(QSharedPointer<HistoryPackage> package)
{
    QMutexLocker lock(&receiveMutex);
    if (!package)
        return;
    // Neither rows nor markers are stored yet, so the PBX sends these rows again later.
    notYet("receiveHistoryPackageForParsing");
    package->clearList();
}

void ChatterlySql::insertToTableHistory_Messages(QSharedPointer<Message> message)
{
    Q_UNUSED(message)
    notYet("insertToTableHistory_Messages");
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_click(QString number)
{
    Q_UNUSED(number)
    notYet("onChangeThisHistoryItemUnreadToFalseWithNumber_click");
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_newXML(QString number)
{
    Q_UNUSED(number)
    notYet("onChangeThisHistoryItemUnreadToFalseWithNumber_newXML");
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalse(QVariant id, QVariant extNoId, QVariant phoneNo)
{
    Q_UNUSED(id)
    Q_UNUSED(extNoId)
    Q_UNUSED(phoneNo)
    notYet("onChangeThisHistoryItemUnreadToFalse");
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalse_newXML(QVariant id, QVariant extNoId, QVariant phoneNo)
{
    Q_UNUSED(id)
    Q_UNUSED(extNoId)
    Q_UNUSED(phoneNo)
    notYet("onChangeThisHistoryItemUnreadToFalse_newXML");
}

void ChatterlySql::onChangeAllHistoryItemsUnreadToFalse()
{
    notYet("onChangeAllHistoryItemsUnreadToFalse");
}

void ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_CallsOnly(bool send)
{
    Q_UNUSED(send)
    notYet("onChangeAllHistoryItemsUnreadToFalse_CallsOnly");
}

void ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_MsgsOnly()
{
    notYet("onChangeAllHistoryItemsUnreadToFalse_MsgsOnly");
}

void ChatterlySql::readAnyOtherMessage_MsgRead(QSharedPointer<Message> message)
{
    Q_UNUSED(message)
    notYet("readAnyOtherMessage_MsgRead");
}

bool ChatterlySql::get_fileTransferManager_q1(QString id, QString &subType, QString &nameLong, QString &hash,
                                              QString &directory)
{
    Q_UNUSED(id)
    Q_UNUSED(subType)
    Q_UNUSED(nameLong)
    Q_UNUSED(hash)
    Q_UNUSED(directory)
    notYet("get_fileTransferManager_q1");
    return false;
}

void ChatterlySql::informAboutAvailability(QString idextno, bool delayFlag)
{
    Q_UNUSED(idextno)
    Q_UNUSED(delayFlag)
    notYet("informAboutAvailability");
}
