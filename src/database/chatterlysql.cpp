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

// history
#include "appglobals.h"
#include "attachmentblocks.h"
#include "attachmentrows.h"
#include "historyhousekeeping.h"
#include "message.h"
#include "pbxinfo.h"
#include "richtext.h"
#include "userinfo.h"

#include <QDateTime>
#include <QSet>
#include <QTimer>

#include <type_traits>
#include <utility>

#include <QDebug>
#include <QDir>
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
    : QObject(parent)
    , lastMsgDate(kNoDate)
    , lastCallDate(kNoDate)
{
    registerMetaTypes();
    // the PBX's message history has been read (below 3.6 there is none: the call history ends the
    // synchronisation)
    connect(this, &ChatterlySql::parsingMsgFinished, this, &ChatterlySql::settleMessagesLeftSending);
    connect(this, &ChatterlySql::parsingCallFinished, this, [this] {
        if (!PBXInfo::isXmlVersion36())
            settleMessagesLeftSending();
    });
    qDebug() << "ChatterlySql : constructor";
}

ChatterlySql::~ChatterlySql()
{
    releaseBookRecords();
    qDeleteAll(historyCalls);
    qDeleteAll(historyMsgs);
    historyStatements.clear();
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
    historyStatements.clear();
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
    // history housekeeping (the history table may not exist yet on a new file: logged, harmless)
    lookupIndexesChecked = false;
    releasedRows[0] = releasedRows[1] = -1;
    checkHistoryTableSize(true);
    removeOldiestNotes();
    initializeUserDataTable();
    initializeTables();
    initializeHistoryTable();
    verifyDBversion();
    noteMessagesLeftSending();
}

void ChatterlySql::clearOldDBConnection(QString connectionName)
{
    // The name is the one the account hand-over announces; this object's connection is its
    // thread's own, and while that stays registered the account's data cannot be removed.
    Q_UNUSED(connectionName)
    historyStatements.clear();
    if (database.isOpen())
        database.close();
    database = QSqlDatabase();
    DBConnection::removeThreadConnection();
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
    packageStarted();
    pendingAnnouncements.clear();
    QSqlError transactionError;
    if (DBConnection::beginWriteTransaction(database, &transactionError)) {
        whatToDoWithPackage();
        if (!packageFailed && !database.commit()) {
            transactionError = database.lastError();
            qDebug() << "ChatterlySql::receivePackageForParsing" << "commit failed" << transactionError.text();
            packageFailed = true;
        }
    } else {
        qDebug() << "ChatterlySql::receivePackageForParsing" << "no transaction"
                 << database.lastError().text();
        packageFailed = true;
        releaseBookRecords();
    }
    inPackage = false;
    packageEnded(transactionError);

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
        reportNotApplied(QStringLiteral("Book"), stored);
        if (rowType == AbstractPackage::RowEnd)
            emit parsingBookFinished();
        return;
    }
    const QVector<Announcement> announcements = pendingAnnouncements;
    pendingAnnouncements.clear();
    for (Announcement signal : announcements)
        (this->*signal)();
}

void ChatterlySql::syncRoundRestarted(QString kind)
{
    QMutexLocker lock(&receiveMutex);
    qDebug() << "ChatterlySql::syncRoundRestarted" << kind << "asked again from the stored marker";
    if (kind == QLatin1String("Book"))
        bookCycleSpoilt = false;
    else if (kind == QLatin1String("HistoryCall"))
        callCycleSpoilt = false;
    else if (kind == QLatin1String("HistoryMsg"))
        msgCycleSpoilt = false;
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

bool ChatterlySql::skipAfterFailure() const
{
    // After a full disk or an I/O error SQLite may already have rolled the whole transaction
    // back: a later statement of the package would then be committed on its own, the marker
    // among them, and the rows before it would never come again.
    return inPackage && packageFailed;
}

bool ChatterlySql::forgetValues(QSqlQuery &query)
{
    // A statement that is not run keeps the values bound to it, and a kept statement would take
    // its next values after them: prepared again, it starts from its first placeholder.
    query.prepare(query.lastQuery());
    return false;
}

bool ChatterlySql::run(QSqlQuery &query, const char *head, int site, bool errorWord)
{
    if (skipAfterFailure())
        return forgetValues(query);
    if (query.exec())
        return true;
    logFailure(query, head, site, errorWord);
    return false;
}

bool ChatterlySql::runBatch(QSqlQuery &query, const char *head, int site)
{
    if (skipAfterFailure())
        return forgetValues(query);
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
    if (inPackage) {
        packageFailed = true;
        storeFailed = storeFailed || DBConnection::isStorageError(query.lastError());
    }
}

void ChatterlySql::packageStarted()
{
    packageFailed = false;
    storeFailed = false;
}

void ChatterlySql::packageEnded(const QSqlError &commitOrBegin)
{
    if (packageFailed)
        storeFailed = storeFailed || DBConnection::isStorageError(commitOrBegin);
    else
        storeFailureTold = false;
}

void ChatterlySql::reportNotApplied(const QString &kind, const QString &storedMarker)
{
    if (!storeFailed) {
        emit packageNotApplied(kind, storedMarker);
        return;
    }
    qWarning() << "ChatterlySql::reportNotApplied" << kind << "the store could not be written";
    emit storeWriteFailed(kind, storedMarker);
    if (!storeFailureTold) {
        storeFailureTold = true;
        emit storeCannotBeWritten();
    }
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
    return nameOfNumber(database, number);
}

// ==== history: package application (calls and messages) ====
//
// A history package and its marker are one transaction, like a phone-book package: a failure
// rolls the package back, keeps the stored marker and drops the rest of that kind's cycle, whose
// rows come again from the stored marker. Notices of the package (new calls and messages, file
// transfers, read reports) go out only after the commit. A call or message whose PBX id is
// stored already updates its row, so a batch that comes twice does not double the history.

void ChatterlySql::emitLater(std::function<void()> emission)
{
    if (inPackage)
        pendingHistorySignals << std::move(emission);
    else
        emission();
}

void ChatterlySql::receiveHistoryPackageForParsing(QSharedPointer<HistoryPackage> package)
{
    QMutexLocker lock(&receiveMutex);
    if (!package)
        return;
    const QString keptCallMarker = historyCallMarker;
    const QString keptMsgMarker = historyMsgMarker;
    const QDate keptCallDate = lastCallDate;
    const QDate keptMsgDate = lastMsgDate;
    takeHistoryPackage(*package);
    const int rowType = package->getRowType();
    bool runCalls = !historyCalls.isEmpty() || callRowType == AbstractPackage::RowEnd
                    || rowType == AbstractPackage::DelAll;
    bool runMsgs = !historyMsgs.isEmpty() || msgRowType == AbstractPackage::RowEnd
                   || rowType == AbstractPackage::DelAll;

    // a full synchronisation of a kind starts that kind afresh
    if (callRowType == AbstractPackage::DelAll)
        callCycleSpoilt = false;
    if (msgRowType == AbstractPackage::DelAll)
        msgCycleSpoilt = false;
    if (runCalls && callCycleSpoilt) {
        qDebug() << "ChatterlySql::receiveHistoryPackageForParsing"
                 << "a call package of this cycle was not applied - dropping row type" << callRowType;
        runCalls = false;
        historyCallMarker = keptCallMarker;
        clearHistoryCalls();
        if (callRowType == AbstractPackage::RowEnd) {
            callCycleSpoilt = false;
            lastCallDate = kNoDate;
            emit parsingCallFinished();
        }
    }
    if (runMsgs && msgCycleSpoilt) {
        qDebug() << "ChatterlySql::receiveHistoryPackageForParsing"
                 << "a message package of this cycle was not applied - dropping row type" << msgRowType;
        runMsgs = false;
        historyMsgMarker = keptMsgMarker;
        clearHistoryMsgs();
        if (msgRowType == AbstractPackage::RowEnd) {
            msgCycleSpoilt = false;
            lastMsgDate = kNoDate;
            emit parsingMsgFinished();
        }
    }
    if (!runCalls && !runMsgs) {
        clearHistoryCalls();
        clearHistoryMsgs();
        return;
    }

    // Once per connection and per synchronisation cycle: a full phone-book synchronisation,
    // which runs before the history cycle, rebuilds its tables without them.
    if (!lookupIndexesChecked && database.isOpen()) {
        HistoryHousekeeping::ensureLookupIndexes(database);
        lookupIndexesChecked = true;
    }
    if (callRowType == AbstractPackage::RowEnd || msgRowType == AbstractPackage::RowEnd)
        lookupIndexesChecked = false;
    inPackage = true;
    packageStarted();
    pendingHistorySignals.clear();
    QSqlError transactionError;
    if (DBConnection::beginWriteTransaction(database, &transactionError)) {
        if (runCalls)
            whatToDoWithPackage(historyCalls);
        if (runMsgs)
            whatToDoWithPackage(historyMsgs);
        if (!packageFailed && !database.commit()) {
            transactionError = database.lastError();
            qDebug() << "ChatterlySql::receiveHistoryPackageForParsing" << "commit failed" << transactionError.text();
            packageFailed = true;
        }
    } else {
        qDebug() << "ChatterlySql::receiveHistoryPackageForParsing" << "no transaction"
                 << database.lastError().text();
        packageFailed = true;
    }
    inPackage = false;
    packageEnded(transactionError);
    clearHistoryCalls();
    clearHistoryMsgs();

    if (packageFailed) {
        if (database.isOpen())
            database.rollback();
        pendingHistorySignals.clear();
        historyCallMarker = keptCallMarker;
        historyMsgMarker = keptMsgMarker;
        lastCallDate = keptCallDate;
        lastMsgDate = keptMsgDate;
        if (runCalls) {
            const QString stored = storedHistoryMarker("LastHistoryMarker");
            qWarning() << "ChatterlySql::receiveHistoryPackageForParsing" << "call package not applied, row type"
                       << callRowType << "- the stored marker stays" << stored;
            callCycleSpoilt = callRowType != AbstractPackage::RowEnd;
            reportNotApplied(QStringLiteral("HistoryCall"), stored);
            if (callRowType == AbstractPackage::RowEnd) {
                lastCallDate = kNoDate;
                emit parsingCallFinished();
            }
        }
        if (runMsgs) {
            const QString stored = storedHistoryMarker("lastHistMsgMarker");
            qWarning() << "ChatterlySql::receiveHistoryPackageForParsing" << "message package not applied, row type"
                       << msgRowType << "- the stored marker stays" << stored;
            msgCycleSpoilt = msgRowType != AbstractPackage::RowEnd;
            reportNotApplied(QStringLiteral("HistoryMsg"), stored);
            if (msgRowType == AbstractPackage::RowEnd) {
                lastMsgDate = kNoDate;
                emit parsingMsgFinished();
            }
        }
        return;
    }
    const QVector<std::function<void()>> emissions = std::move(pendingHistorySignals);
    pendingHistorySignals.clear();
    for (const auto &emission : emissions)
        emission();
}

// ---- batch look-ups: a package asks once for all its rows, not once per row ----
//
// A look-up takes up to kLookUpWidth values (a batch of the PBX) in one statement of one text,
// prepared once per connection; places past the batch are bound to NULL, which matches nothing.
// The values come as a list of rows joined to the table's index, not as an IN list: SQLite builds
// a temporary table for an IN list at every run, which costs more than the look-up itself.

static constexpr int kLookUpWidth = 32;

// "WITH wanted(value) AS (VALUES (?), (?), ...) "
static const QString &wantedValues()
{
    static const QString text = [] {
        QStringList rows;
        for (int i = 0; i < kLookUpWidth; ++i)
            rows << QStringLiteral("(?)");
        return QStringLiteral("WITH wanted(value) AS (VALUES ") + rows.join(QStringLiteral(", "))
               + QStringLiteral(") ");
    }();
    return text;
}

// binds values [first, first + kLookUpWidth) of values, NULL (of the values' type) past the end
template <typename T>
static void bindWantedValues(QSqlQuery &query, const QVector<T> &values, int first)
{
    for (int i = first; i < first + kLookUpWidth; ++i)
        query.addBindValue(i < values.size() ? QVariant(values.at(i)) : QVariant(QVariant(T()).type()));
}

// Names of phone numbers, (number, name) rows ordered by number and name, so that the first row
// of a number holds its name. A contact answers to the number of its default phone when that phone
// exists with a number, else to each of its own numbers; a default phone (of any contact) found by
// the number leads to its contact through the default's index, the other numbers through the
// contact's, so no statement reads the book beyond the contacts of the numbers asked.
static QString phoneNameStatement(const QString &wanted)
{
    return wanted
           + QStringLiteral(
               "SELECT wanted.value, ct.name FROM wanted CROSS JOIN phones d ON d.phone_no = wanted.value CROSS JOIN "
               "contacts ct ON ct.defaultphoneid = d.phoneoid UNION ALL SELECT wanted.value, ct.name FROM wanted "
               "CROSS JOIN phones ph ON ph.phone_no = wanted.value CROSS JOIN contacts ct ON ct.contactid = "
               "ph.contactid WHERE NOT EXISTS (SELECT 1 FROM phones d WHERE d.phoneoid = ct.defaultphoneid AND "
               "d.phone_no IS NOT NULL) OR EXISTS (SELECT 1 FROM phones d WHERE d.phoneoid = ct.defaultphoneid AND "
               "d.phone_no IS NULL) ORDER BY 1, 2");
}

// the first name of each number the executed statement found; false when it failed
static bool takePhoneNames(QSqlQuery &query, QHash<QString, QVariant> &names)
{
    if (!query.exec()) {
        qDebug() << "ChatterlySql::phoneNames" << query.executedQuery() << query.lastError();
        return false;
    }
    while (query.next()) {
        const QString number = query.value(0).toString();
        if (!names.contains(number))
            names.insert(number, query.value(1));
    }
    query.finish();
    return true;
}

QVariant ChatterlySql::nameOfNumber(QSqlDatabase &db, const QString &number)
{
    if (!db.isOpen())
        return QVariant();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT name FROM contacts WHERE extno = ? ORDER BY rowid LIMIT 1"));
    query.addBindValue(number);
    if (!query.exec()) {
        qDebug() << "ChatterlySql::nameOfNumber" << query.executedQuery() << query.lastError();
        return QVariant();
    }
    if (query.next())
        return query.value(0);
    query.finish();
    static const QString sql = phoneNameStatement(QStringLiteral("WITH wanted(value) AS (VALUES (?)) "));
    query.prepare(sql);
    query.addBindValue(number);
    QHash<QString, QVariant> names;
    takePhoneNames(query, names);
    return names.value(number);
}

QHash<QString, ChatterlySql::NumberFacts> ChatterlySql::lookUpNumbers(QVector<QString> numbers, bool withIdExtNo)
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QHash<QString, NumberFacts> facts;
    if (numbers.isEmpty())
        return facts;
    // The first contact with the number as its extension, else the first one with it among its
    // phone numbers, as the look-ups of one number find them: all extension rows come first.
    static const QString sql =
        wantedValues()
        + QStringLiteral("SELECT 0, ct.extno, ct.name, ct.contactid, ct.idextno FROM wanted CROSS JOIN contacts ct "
                         "ON ct.extno = wanted.value UNION ALL SELECT 1, ph.phone_no, NULL, ph.contactid, (SELECT "
                         "idextno FROM contacts ct WHERE ct.contactid = ph.contactid LIMIT 1) FROM wanted CROSS JOIN "
                         "phones ph ON ph.phone_no = wanted.value");
    QSqlQuery &query = historyStatements.get(sql);
    query.setForwardOnly(true);
    QVector<QString> onlyPhone;
    for (int first = 0; first < numbers.size(); first += kLookUpWidth) {
        bindWantedValues(query, numbers, first);
        if (!query.exec()) {
            qDebug() << "ChatterlySql::lookUpNumbers" << query.executedQuery() << query.lastError();
            facts.clear();
            for (const QString &number : qAsConst(numbers)) // one by one, each logging its own failure
                facts.insert(number, {getContactNameForNumber(number), getContactIdForNumber(number),
                                      withIdExtNo ? getIdExtNoFromNumber(number) : QString()});
            return facts;
        }
        while (query.next()) {
            const QString number = query.value(1).toString();
            if (facts.contains(number))
                continue; // an extension wins over a phone number, the first row over later ones
            const bool phone = query.value(0).toInt() == 1;
            facts.insert(number,
                         {phone ? QVariant() : query.value(2), query.value(3).toString(), query.value(4).toString()});
            if (phone)
                onlyPhone << number;
        }
        query.finish();
    }
    // a number known only as a phone number is named by the default numbers of the contacts
    static const QString namesSql = phoneNameStatement(wantedValues());
    QSqlQuery &names = historyStatements.get(namesSql);
    names.setForwardOnly(true);
    QHash<QString, QVariant> phoneNames;
    for (int first = 0; first < onlyPhone.size(); first += kLookUpWidth) {
        bindWantedValues(names, onlyPhone, first);
        if (!takePhoneNames(names, phoneNames)) {
            for (const QString &number : qAsConst(onlyPhone)) // one by one, each logging its own failure
                phoneNames.insert(number, getContactNameForNumber(number));
            break;
        }
    }
    for (const QString &number : qAsConst(onlyPhone))
        facts[number].name = phoneNames.value(number);
    // a number of no contact was asked for too: a later look-up of the batch need not ask again
    for (const QString &number : qAsConst(numbers)) {
        if (!facts.contains(number))
            facts.insert(number, NumberFacts());
    }
    return facts;
}

bool ChatterlySql::storedRowsOf(int source, const QVector<int> &ids, QHash<int, StoredRow> &rows)
{
    rows.clear();
    QVector<int> wanted;
    for (int id : ids) {
        if (id > 0 && !wanted.contains(id))
            wanted << id;
    }
    if (wanted.isEmpty())
        return true;
    static const QString sql[2] = {
        wantedValues()
            + QStringLiteral("SELECT h.HId, h.idX, h.Unread FROM wanted CROSS JOIN history h ON h.HId = "
                             "wanted.value WHERE h.source = ?"),
        wantedValues()
            + QStringLiteral("SELECT h.MId, h.idX, h.Unread FROM wanted CROSS JOIN history h ON h.MId = "
                             "wanted.value WHERE h.source = ?"),
    };
    QSqlQuery &query = historyStatements.get(sql[source == 1 ? 0 : 1]);
    query.setForwardOnly(true);
    for (int first = 0; first < wanted.size(); first += kLookUpWidth) {
        bindWantedValues(query, wanted, first);
        query.addBindValue(source);
        if (!run(query, "ChatterlySql::storedRowsOf", __LINE__, true))
            return false;
        // the first row of an id: the one the PBX's id was first stored with
        while (query.next()) {
            const int id = query.value(0).toInt();
            const int idX = query.value(1).toInt();
            auto known = rows.find(id);
            if (known == rows.end())
                rows.insert(id, {idX, query.value(2)});
            else if (idX < known->idX)
                *known = {idX, query.value(2)};
        }
        query.finish();
    }
    return true;
}

bool ChatterlySql::hasReleasedRows(int source)
{
    int &known = releasedRows[source == 1 ? 0 : 1];
    if (known < 0) {
        static const char *const sql[2] = {
            "SELECT EXISTS (SELECT 1 FROM history WHERE source = 1 AND HId IS NULL)",
            "SELECT EXISTS (SELECT 1 FROM history WHERE source = 2 AND MId IS NULL)",
        };
        QSqlQuery query(database);
        if (!query.exec(QLatin1String(sql[source == 1 ? 0 : 1])) || !query.next())
            return true; // not known: look
        known = query.value(0).toBool() ? 1 : 0;
    }
    return known == 1;
}

ChatterlySql::StoredRow ChatterlySql::releasedRow(int source, const QVariantList &key)
{
    if (!hasReleasedRows(source))
        return StoredRow();
    // the number first: its index narrows the search to a few rows
    static const QString sql[2] = {
        QStringLiteral("SELECT idX, Unread FROM history WHERE CNumber = ? AND StartTime = ? AND HType IS ? "
                       "AND source = 1 AND HId IS NULL ORDER BY idX LIMIT 1"),
        QStringLiteral("SELECT idX, Unread FROM history WHERE CNumber = ? AND StartTime = ? AND HType IS ? "
                       "AND text IS ? AND source = 2 AND MId IS NULL ORDER BY idX LIMIT 1"),
    };
    QSqlQuery &query = historyStatements.get(sql[source == 1 ? 0 : 1]);
    for (const QVariant &value : key)
        query.addBindValue(value);
    StoredRow row;
    if (!run(query, "ChatterlySql::releasedRow", __LINE__, true))
        return row;
    if (query.next())
        row = {query.value(0).toInt(), query.value(1)};
    query.finish();
    return row;
}

void ChatterlySql::takeHistoryPackage(HistoryPackage &package)
{
    const int rowType = package.getRowType();
    callRowType = 0;
    if (!package.calls.isEmpty()) {
        callRowType = rowType;
        historyCallMarker = package.getMarker();
        historyCalls += package.calls;
        package.calls.clear();
    }
    msgRowType = 0;
    if (!package.messages.isEmpty()) {
        msgRowType = rowType;
        historyMsgMarker = package.getMarker();
        historyMsgs += package.messages;
        package.messages.clear();
    }
    if (historyCalls.isEmpty() && historyMsgs.isEmpty()) {
        const bool calls = package.getHistoryType() == HistoryPackage::Calls;
        if (calls)
            callRowType = rowType;
        else
            msgRowType = rowType;
        // The end of a round carries the marker the next round starts from; a round resumed
        // after an interruption may bring no row before it, and its last row's marker would stay.
        if (rowType == AbstractPackage::RowEnd && !package.getMarker().isEmpty())
            (calls ? historyCallMarker : historyMsgMarker) = package.getMarker();
    }
}

QString ChatterlySql::storedHistoryMarker(const char *column)
{
    QSqlQuery query(database);
    if (query.exec(QStringLiteral("SELECT %1 FROM user_data WHERE id = 1;").arg(QLatin1String(column))) && query.next())
        return query.value(0).toString();
    return QString();
}

void ChatterlySql::clearHistoryCalls()
{
    qDeleteAll(historyCalls);
    historyCalls.clear();
}

void ChatterlySql::clearHistoryMsgs()
{
    qDeleteAll(historyMsgs);
    historyMsgs.clear();
}

// the date of "yyyy-MM-dd..."; read by hand for the usual form, which costs a fraction of the
// general parser (that one consults the time zone)
static QDate dateOfStamp(const QString &stamp)
{
    const auto digits = [&stamp](int from, int n) {
        int value = 0;
        for (int i = from; i < from + n; ++i) {
            const QChar c = stamp.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            value = value * 10 + (c.unicode() - '0');
        }
        return value;
    };
    if (stamp.size() >= 10 && stamp.at(4) == QLatin1Char('-') && stamp.at(7) == QLatin1Char('-')) {
        const int year = digits(0, 4);
        const int month = digits(5, 2);
        const int day = digits(8, 2);
        if (year > 0 && month >= 0 && day >= 0)
            return QDate(year, month, day);
    }
    return QDate::fromString(stamp.left(10), QStringLiteral("yyyy-MM-dd"));
}

// The date of the last row of a batch, when it is later than what this run reported.
static bool laterDate(const QString &stamp, QDate &last)
{
    const QDate date = dateOfStamp(stamp);
    if (!date.isValid() || date <= last)
        return false;
    last = date;
    return true;
}

static const char *const kNotHandled = "Not handeled by whatToDoWithPackage(QVector<HistoryItem*> &histList)";

// The row kinds that calls and messages treat alike.
template <typename Item>
void ChatterlySql::applyOtherRowKind(int rowType, QVector<Item *> &rows)
{
    constexpr bool calls = std::is_same<Item, HistoryItemCall>::value;
    switch (rowType) {
    case AbstractPackage::AddField:
    case AbstractPackage::DelField:
        qDebug() << (rowType == AbstractPackage::AddField ? "HistoryPackage::AddField!!!!!" : "HistoryPackage::DelField!!!!!")
                 << kNotHandled;
        emitLater([this] { emit updateHistoryModel(); });
        break;
    case AbstractPackage::DelRow:
        deleteRowInTables(rows);
        break;
    case AbstractPackage::DelAll:
        if (calls)
            deleteAllCallsInHistoryTable();
        else
            deleteAllMsgInHistoryTable();
        break;
    case AbstractPackage::Update:
        updateDataInTables(rows);
        emitLater([this] { emit updateHistoryModel(); });
        break;
    case AbstractPackage::UpdateAll:
        updateAllInHistory(rows);
        emitLater([this] { emit updateHistoryModel(); });
        break;
    default:
        if (!rows.isEmpty())
            qDebug() << "DEFAULT in switch!!!!!" << kNotHandled;
        break;
    }
}

void ChatterlySql::whatToDoWithPackage(QVector<HistoryItemCall *> &calls)
{
    switch (callRowType) {
    case AbstractPackage::AddRow:
        if (!calls.isEmpty() && laterDate(calls.last()->StartTime, lastCallDate)) {
            const QString text = lastCallDate.toString(QStringLiteral("dd-MM-yyyy"));
            emitLater([this, text] { emit parsingCallDate(text); });
        }
        insertToTableHistory_Call(calls);
        clearHistoryCalls();
        emitLater([this] { emit updateHistoryModel(); });
        break;
    case AbstractPackage::RowEnd:
        emitLater([this] { emit updateHistoryModel(); });
        emitLater([this] { emit parsingCallFinished(); });
        lastCallDate = kNoDate;
        break;
    default:
        applyOtherRowKind(callRowType, calls);
        break;
    }
    clearHistoryCalls();
    if (!historyCallMarker.isEmpty())
        updateHistoryCallMarker(historyCallMarker);
}

void ChatterlySql::appendDataToTables(QVector<HistoryItemCall *> &calls)
{
    if (!calls.isEmpty())
        insertToTableHistory_Call(calls);
    clearHistoryCalls();
}

void ChatterlySql::deleteHistoryRows(const char *statement, const QVector<int> &ids)
{
    QSqlQuery query(database);
    query.prepare(QString::fromLatin1(statement));
    for (int id : ids) {
        query.addBindValue(id);
        if (run(query))
            qDebug() << query.executedQuery() << " ---- deleted one contact from table contacts ----";
    }
}

void ChatterlySql::deleteRowInTables(QVector<HistoryItemCall *> &calls)
{
    QVector<int> ids;
    for (const HistoryItemCall *call : qAsConst(calls))
        ids << call->HId;
    deleteHistoryRows("DELETE FROM history WHERE HId = ?", ids);
    clearHistoryCalls();
}

void ChatterlySql::insertToTableHistory_Call(QVector<HistoryItemCall *> &calls)
{
    storeCalls(calls, false);
}

// NULL for a kind or state the row did not carry
static QVariant positiveOrNull(int value)
{
    return value >= 1 ? QVariant(value) : QVariant(QVariant::Int);
}

void ChatterlySql::storeCalls(QVector<HistoryItemCall *> &calls, bool isUpdate)
{
    if (calls.isEmpty())
        return;
    static const QString columns = QStringLiteral(
        "HId, StartTime , HType    , CNumber  , CName    , CClir    , CType    , DialNumber , DialName , "
        "ColpNumber , ColpName , InfoType , InfoNumber , InfoName , InfoClir , DurationTime , Unread   , Record   , "
        "Attempts ,conferenceID ,conferenceMSGId");
    QVector<QString> numbers;
    QVector<int> ids;
    for (const HistoryItemCall *call : qAsConst(calls)) {
        if (call->CName.isEmpty())
            numbers << call->CNumber;
        ids << call->HId;
    }
    const QHash<QString, NumberFacts> facts = lookUpNumbers(numbers, false);
    QHash<int, StoredRow> storedRows;
    if (!storedRowsOf(1, ids, storedRows))
        return;
    static const QString insertSql =
        QStringLiteral("INSERT INTO history (  source, ") + columns
        + QStringLiteral(") VALUES ( 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    static const QString updateSql = QStringLiteral(
        "UPDATE history SET HId = ?, StartTime = ?, HType = ?, CNumber = ?, CName = ?, CClir = ?, CType = ?, "
        "DialNumber = ?, DialName = ?, ColpNumber = ?, ColpName = ?, InfoType = ?, InfoNumber = ?, InfoName = ?, "
        "InfoClir = ?, DurationTime = ?, Unread = ?, Record = ?, Attempts = ?, conferenceID = ?, "
        "conferenceMSGId = ? WHERE idX = ?");

    QSqlQuery &insert = historyStatements.get(insertSql);
    const QString restricted = tr("Restricted number");
    QVector<QPair<QString, QString>> missed; // name, number
    QVector<const HistoryItemCall *> announced;
    bool stored = false;
    for (const HistoryItemCall *call : qAsConst(calls)) {
        if (call->StartTime.isEmpty() || call->CNumber.isEmpty()) {
            qDebug() << "ChatterlySql::insertToTableHistory_Call" << "no start time or number - not stored, HId"
                     << call->HId;
            continue;
        }
        const bool hidden = call->CClir.startsWith(QLatin1String("Restricted"));
        QVariant name;
        if (hidden)
            name = restricted;
        else if (!call->CName.isEmpty())
            name = call->CName;
        else
            name = facts.value(call->CNumber).name;

        StoredRow known = call->HId > 0 ? storedRows.value(call->HId) : StoredRow();
        if (known.idX < 0 && call->HId > 0) {
            known = releasedRow(1, {hidden ? QStringLiteral("XXXX") : call->CNumber, call->StartTime,
                                    positiveOrNull(call->HType)});
            if (packageFailed)
                return;
            if (known.idX >= 0)
                storedRows.insert(call->HId, known);
        }
        const int storedRow = known.idX;
        const QVariant storedUnread = known.unread;
        const bool existed = storedRow >= 0;
        // a row read here stays read when the same call comes again
        QVariant unread = call->Unread;
        if (existed && !isUpdate && !storedUnread.isNull() && (storedUnread.toInt() == 0 || call->Unread < 0))
            unread = storedUnread;
        const bool conference = !call->ConfId.isEmpty();
        const QVariantList values = {
            call->HId, call->StartTime, positiveOrNull(call->HType),
            hidden ? QStringLiteral("XXXX") : call->CNumber, name,
            call->CClir, call->CType, call->DialNumber, call->DialName, call->ColpNumber, call->ColpName,
            call->InfoType, call->InfoNumber, call->InfoName, call->InfoClir, call->DurationTime, unread,
            call->Record, call->Attempts,
            conference ? QVariant(call->ConfId) : QVariant(QVariant::String),
            conference ? QVariant(QString::number(call->HId)) : QVariant(QVariant::String),
        };
        QSqlQuery &write = existed ? historyStatements.get(updateSql) : insert;
        for (const QVariant &value : values)
            write.addBindValue(value);
        if (existed)
            write.addBindValue(storedRow);
        if (!run(write, "ChatterlySql::insertToTableHistory_Call", __LINE__, true))
            return; // the package rolls back as a whole
        stored = true;
        if (!existed && call->HId > 0) // the same call later in this batch finds this row
            storedRows.insert(call->HId, {write.lastInsertId().toInt(), unread});
        if (existed && !isUpdate)
            continue; // the same row again: it was announced when it came first
        if (unread.toInt() > 0)
            missed.append({name.toString(), call->CNumber});
        announced << call;
    }
    for (const auto &call : qAsConst(missed)) {
        const QPair<QString, QString> copy = call;
        emitLater([this, copy] { emit newMissedCall(copy.first, copy.second); });
    }
    for (const HistoryItemCall *call : qAsConst(announced)) {
        const int hId = call->HId;
        const QString number = call->CNumber;
        const QString confId = call->ConfId;
        emitLater([this, hId, number, confId] { emit newCallInDb(hId, number, confId); });
    }
    if (stored)
        checkHistoryTableSize(false);
}

void ChatterlySql::updateDataInTables(QVector<HistoryItemCall *> &calls)
{
    for (HistoryItemCall *call : qAsConst(calls)) {
        QSqlQuery query(database);
        getDataForHistoryUpdateCall(query, call);
    }
    storeCalls(calls, true);
    clearHistoryCalls();
}

void ChatterlySql::getDataForHistoryUpdateCall(QSqlQuery &query, HistoryItemCall *call)
{
    query.prepare(QStringLiteral(
        "SELECT HType , CNumber  , CName    , CClir    , CType    , DialNumber , DialName , ColpNumber , ColpName , "
        "InfoType , InfoNumber , InfoName , InfoClir , Record FROM history WHERE HId = ?"));
    query.addBindValue(call->HId);
    if (!run(query))
        return;
    if (!query.next()) {
        qWarning() << "ChatterlySql::getDataForHistoryUpdateCall : Found no record with HId =" << call->HId;
        return;
    }
    call->HType = query.value(0).toInt();
    QString *const texts[] = {&call->CNumber,   &call->CName,    &call->CClir,      &call->CType,
                              &call->DialNumber, &call->DialName, &call->ColpNumber, &call->ColpName,
                              &call->InfoType,   &call->InfoNumber, &call->InfoName, &call->InfoClir};
    for (int i = 0; i < 12; ++i)
        *texts[i] = query.value(i + 1).toString();
    call->Record = query.value(13).toInt();
    if (call->HType == HistoryItemCall::Missed)
        call->Unread = 1;
    qDebug() << "ChatterlySql::getDataForHistoryUpdateCall : changing update to a new call on one contact : HId ="
             << call->HId;
}

void ChatterlySql::updateAllCallsInHistory(QVector<HistoryItemCall *> &calls)
{
    if (calls.isEmpty())
        return;
    if (PBXInfo::isXmlVersion36()) {
        for (const HistoryItemCall *call : qAsConst(calls)) {
            qDebug() << "ChatterlySql::updateAllInHistory : unread" << call->Unread;
            if (call->Unread != 0)
                continue;
            const bool hasId = call->HId > 0;
            const bool hasNumber = !call->CNumber.isEmpty();
            if (!hasId && !hasNumber)
                onChangeAllHistoryItemsUnreadToFalse_CallsOnly(false);
            else if (!hasId)
                onChangeThisHistoryCallItemUnreadToFalseWithNumber(call->CNumber);
            else if (!hasNumber)
                onChangeThisHistoryCallItemUnreadToFalseWhithHId(call->HId);
            else
                onChangeThisHistoryCallItemUnreadToFalseWhithHIdAndNumber(call->HId, call->CNumber);
            if (isAllHistoryCallsRead())
                emitLater([this] { emit unreadCallsCleared(); });
        }
        return;
    }
    bool anyRead = false;
    for (const HistoryItemCall *call : qAsConst(calls)) {
        qDebug() << "ChatterlySql::updateAllInHistory : unread" << call->Unread;
        anyRead = anyRead || call->Unread == 0;
    }
    if (anyRead && !isAllHistoryCallsRead()) {
        onChangeAllHistoryItemsUnreadToFalse_CallsOnly(false);
        emitLater([this] { emit unreadCallsCleared(); });
    }
}

void ChatterlySql::storeMarker(const QString &statement, const QString &marker, const char *who)
{
    QSqlQuery &query = historyStatements.get(statement);
    query.addBindValue(marker);
    run(query, who, __LINE__, true);
}

void ChatterlySql::updateHistoryCallMarker(QString marker)
{
    static const QString sql = QStringLiteral("UPDATE user_data SET LastHistoryMarker = ? WHERE id = 1;");
    storeMarker(sql, marker, "ChatterlySql::updateHistoryCallMarker");
}

void ChatterlySql::updateHistoryMsgMarker(QString marker)
{
    static const QString sql = QStringLiteral("UPDATE user_data SET lastHistMsgMarker = ? WHERE id = 1;");
    storeMarker(sql, marker, "ChatterlySql::updateHistoryMsgMarker");
}

void ChatterlySql::whatToDoWithPackage(QVector<HistoryItemMsg *> &msgs)
{
    for (HistoryItemMsg *msg : qAsConst(msgs)) {
        if (!msg->conference.Id.isEmpty())
            fixConferenceType(msg->conference.Id, msg->conference.type);
    }
    switch (msgRowType) {
    case AbstractPackage::AddRow:
        if (!msgs.isEmpty() && laterDate(msgs.last()->Date, lastMsgDate)) {
            const QString text = lastMsgDate.toString(QStringLiteral("dd-MM-yyyy"));
            emitLater([this, text] { emit parsingMsgDate(text); });
        }
        {
            QVector<QString> numbers;
            for (const HistoryItemMsg *msg : qAsConst(msgs))
                numbers << msg->number;
            batchNumbers = lookUpNumbers(numbers, true);
        }
        for (const HistoryItemMsg *msg : qAsConst(msgs)) {
            if (msg->TypeMsg == HistoryItemMsg::availabilityNotice)
                continue;
            // whoever writes to us is free again: the availability alert has done its work
            const QString idExtNo = batchNumbers.value(msg->number).idExtNo;
            if (!idExtNo.isEmpty())
                emitLater([idExtNo] { AppGlobals::removeStatusAlert(idExtNo); });
        }
        if (!msgs.isEmpty())
            insertToTableHistory_Msg(msgs);
        batchNumbers.clear();
        emitLater([this] { emit updateHistoryModel(); });
        break;
    case AbstractPackage::RowEnd:
        emitLater([this] { emit updateHistoryModel(); });
        lastMsgDate = kNoDate;
        emitLater([this] { emit parsingMsgFinished(); });
        break;
    default:
        applyOtherRowKind(msgRowType, msgs);
        break;
    }
    if (!historyMsgMarker.isEmpty())
        updateHistoryMsgMarker(historyMsgMarker);
    clearHistoryMsgs();
}

void ChatterlySql::appendDataToTables(QVector<HistoryItemMsg *> &msgs)
{
    if (!msgs.isEmpty())
        insertToTableHistory_Msg(msgs);
    clearHistoryMsgs();
}

void ChatterlySql::deleteRowInTables(QVector<HistoryItemMsg *> &msgs)
{
    QVector<int> ids;
    for (const HistoryItemMsg *msg : qAsConst(msgs))
        ids << msg->MId;
    deleteHistoryRows("DELETE FROM history WHERE MId = ?", ids);
}

static bool isOwnMessage(int kind)
{
    return kind == HistoryItemMsg::ChatOut || kind == HistoryItemMsg::SmsOut;
}

// the folder a received file is saved in: one per message, under the user's own folder
static QString newDownloadFolder()
{
    QString base = DBConnection::userFolder(UserInfo::catalogNumber());
    if (base.isEmpty())
        base = DBConnection::dataFolder();
    return base + QStringLiteral("/attachments/files/") + QString::number(QDateTime::currentMSecsSinceEpoch());
}

static void putConference(Message &message, const tATTACHMENT_CONFERENCE &conference)
{
    message.setConferenceId(conference.Id);
    message.setConferenceParts(conference.Parts);
    message.setConferenceName(conference.Name);
    message.setConferenceMsgId(conference.MSGId);
    message.setSystemMsg(conference.SystemMsg);
    message.setConferenceType(conference.type);
}

// Values of the message columns from MId to conferenceType, in the order of the insert.
enum MsgColumn {
    ColMId, ColStart, ColHType, ColCName, ColCNumber, ColUnread, ColReadDate, ColSmsId, ColText, ColStatus,
    ColStatusDate, ColReport, ColReportDate, ColTypeMsg, ColDisplayedDate, ColAttachment, ColConfId, ColConfMsgId,
    ColConfParts, ColConfName, ColConfType, MsgColumns
};

void ChatterlySql::insertToTableHistory_Msg(QVector<HistoryItemMsg *> &msgs)
{
    if (msgs.isEmpty())
        return;
    const bool syncing = AppGlobals::isSyncInProgress();
    QVector<QPair<QSharedPointer<Message>, bool>> pending; // message, is new
    QVector<int> reports;
    bool notes = false;
    bool stored = false;
    // names of the batch's numbers: the dispatch may have looked them up already
    QHash<QString, NumberFacts> facts = batchNumbers;
    QVector<int> ids;
    {
        QVector<QString> numbers;
        for (const HistoryItemMsg *hi : qAsConst(msgs)) {
            if (!facts.contains(hi->number))
                numbers << hi->number;
            ids << hi->MId;
        }
        const QHash<QString, NumberFacts> more = lookUpNumbers(numbers, false);
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            facts.insert(it.key(), it.value());
    }
    QHash<int, StoredRow> storedRows;
    if (!storedRowsOf(2, ids, storedRows))
        return;

    for (HistoryItemMsg *hi : qAsConst(msgs)) {
        if ((hi->uDataKind == 3 || hi->uDataKind == 4) && !isOwnMessage(hi->HType)
            && !HistoryHousekeeping::acceptGroupMessage(database, hi->conference.Id, hi->number,
                                                        hi->conference.SystemMsg, hi->conference.type,
                                                        hi->conference.Parts)) {
            qWarning() << "ChatterlySql::insertToTableHistory_Msg : a group message against the group's rules, not stored"
                       << hi->MId << hi->number << hi->conference.Id << hi->conference.SystemMsg;
            continue;
        }
        const bool transferFrame =
            hi->file.stage == tATTACHMENT_FILE::End || hi->file.stage == tATTACHMENT_FILE::Fail;
        const bool hasRow = !transferFrame;
        if (!hasRow && !syncing)
            qDebug() << "To inf o zakonczeniu transferu lub niepowodzeniu -  nie bede dodawal do tablicy history!!!";
        QString start = hi->Date;
        if (start.isEmpty())
            start = hi->StatusDate;
        if (start.isEmpty())
            start = hi->ReportDate;

        auto message = QSharedPointer<Message>::create();
        message->setRecvTime(start);
        message->setTime(start);
        message->setTime2(start);
        message->setMId(QString::number(hi->MId));
        message->setKind(hi->HType);
        message->setSMSId(hi->smsId);
        message->setNumber(hi->number);
        // a synchronised row brings the text as typed; the record holds it as the live reader does
        message->setText(RichText::fromPlain(hi->Text));
        message->setHistoryStatus(hi->Status);
        message->setHistoryReport(hi->Report);
        if (hasRow && hi->number == QLatin1String("note"))
            notes = true;

        QVariantList values;
        values.reserve(MsgColumns);
        for (int i = 0; i < MsgColumns; ++i)
            values << QVariant(QVariant::String);
        int attachmentId = 1;
        const auto setConferenceColumns = [&values, hi, &message] {
            values[ColConfId] = hi->conference.Id;
            values[ColConfParts] = hi->conference.Parts;
            values[ColConfMsgId] = hi->conference.MSGId;
            values[ColConfName] = hi->conference.Name;
            values[ColConfType] = hi->conference.type;
            putConference(*message, hi->conference);
        };

        switch (hi->uDataKind) {
        case 1:
        case 4: {
            bool upload = false;
            const int id = insertToTableAttachments_FILE_MSG(&hi->file, newDownloadFolder(), upload);
            if (packageFailed)
                return;
            if (id <= 1)
                break;
            attachmentId = id;
            QSqlQuery path(database);
            path.prepare(QStringLiteral("SELECT directory FROM attachments WHERE id = ?"));
            path.addBindValue(id);
            const QString directory = path.exec() && path.next() ? path.value(0).toString() : QString();
            message->setUDataKind(hi->uDataKind);
            message->setAttachmentId(id);
            message->setFileName(directory);
            message->setFileType(hi->file.FileType);
            message->setFilePath(hi->file.localPath);
            message->setFileState(hi->file.stage);
            message->setFileId(hi->file.FileID);
            message->setFileNameLong(hi->file.FileNameLong);
            message->setFileHash(hi->file.Hash);
            message->setFileSize(hi->file.FileSize);
            if (hi->file.stage == tATTACHMENT_FILE::Begin && upload)
                emitLater([this, message] { emit uploadFileToServer(message); });
            else if (hi->file.stage == tATTACHMENT_FILE::End)
                emitLater([this, id] { emit addFileToGet(id); });
            else if (hi->file.stage == tATTACHMENT_FILE::Fail)
                emitLater([this, id] { emit refrshMessagingWidgetAfterFail(id); });
            if (hi->uDataKind == 4)
                setConferenceColumns();
            break;
        }
        case 2: {
            const int id = insertToTableAttachments_GPS_MSG(&hi->gps);
            if (packageFailed)
                return;
            refreshGpsPermissions(hi);
            if (id > 1) {
                message->setUDataKind(hi->uDataKind);
                message->setAttachmentId(id);
                message->setLocation(hi->gps.kind, hi->gps.period, hi->gps.Latitude, hi->gps.Longitude, hi->gps.time);
                if (hi->gps.kind == 7)
                    emitLater([this, id] { emit addMapToGet(id); });
                attachmentId = id;
            }
            break;
        }
        case 3: {
            setConferenceColumns();
            message->setUDataKind(hi->uDataKind);
            const QString systemMsg = hi->conference.SystemMsg;
            if (systemMsg.isEmpty())
                break;
            const int id = insertToTableAttachments_Conference_MSG(hi->conference.Id, hi->conference.Name, systemMsg);
            if (packageFailed)
                return;
            if (id > 1)
                attachmentId = id;
            else
                qDebug() << "ERROR" << "ChatterlySql::insertToTableHistory_Msg"
                         << "Nie dodam zmian w konferencji do tabeli attachment!!";
            if (systemMsg.startsWith(QLatin1String("ADD")) && hi->HType == HistoryItemMsg::ChatOut) {
                QString parts = systemMsg;
                const QStringList list = parts.remove(QStringLiteral("ADD")).trimmed().split(QLatin1Char(';'));
                const QString conferenceId = hi->conference.Id;
                emitLater([this, conferenceId, list] { emit partsAddedToChatConference(conferenceId, list); });
            }
            break;
        }
        default:
            break;
        }

        const bool own = isOwnMessage(hi->HType);
        const bool unread = own ? !hi->displayed : hi->unread;
        message->setUnread(unread);
        if (!own && hi->Report != 1)
            reports << hi->MId;

        bool existed = false;
        if (hasRow) {
            values[ColMId] = hi->MId;
            values[ColStart] = start;
            values[ColHType] = positiveOrNull(hi->HType);
            values[ColCName] = facts.value(hi->number).name;
            values[ColCNumber] = hi->number;
            values[ColUnread] = unread ? 1 : 0;
            values[ColReadDate] = hi->ReadDate;
            values[ColSmsId] = hi->smsId;
            values[ColText] = hi->Text;
            values[ColStatus] = positiveOrNull(hi->Status);
            values[ColStatusDate] = hi->StatusDate;
            values[ColReport] = positiveOrNull(hi->Report);
            values[ColReportDate] = hi->ReportDate;
            values[ColTypeMsg] = positiveOrNull(hi->TypeMsg);
            values[ColDisplayedDate] = hi->DisplayedDate;
            values[ColAttachment] = attachmentId;
            if (!storeMessageRow(hi, values, storedRows, existed))
                return; // the package rolls back as a whole
            stored = true;
            if (own && hi->displayed && !syncing)
                updateMsgConfirmationInHistory(hi);
        }
        // a message that came again was announced when it came first
        pending.append({message, !own && unread && hasRow && !existed});
    }

    if (!stored)
        return;
    for (const auto &entry : qAsConst(pending)) {
        const QSharedPointer<Message> message = entry.first;
        if (entry.second)
            emitLater([this, message] { emit newIncommingMsg(message); });
        else
            emitLater([this, message] { emit incommingMsg(message); });
    }
    for (int mId : qAsConst(reports))
        emitLater([this, mId] { emit updateReportDelivered(mId); });
    checkHistoryTableSize(false);
    if (notes)
        checkNotesLimit();
}

bool ChatterlySql::storeMessageRow(HistoryItemMsg *msg, const QVariantList &values, QHash<int, StoredRow> &stored,
                                   bool &existed)
{
    static const char *const who = "ChatterlySql::insertToTableHistory_Msg";
    static const QString insertSql = QStringLiteral(
        "INSERT INTO history ( source, MId, StartTime , HType    , CName  , CNumber  , Unread   , ReadDate , smsId , "
        "text , Status , StatusDate , Report , ReportDate , TypeMsg , DisplayedDate ,attachmentID , conferenceID , "
        "conferenceMSGId , conferenceParts ,conferenceName ,conferenceType  ) VALUES ( 2, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? ,? ,? )");
    // The same message again: what it does not carry (delivery state, attachment, a read here)
    // stays as stored.
    static const QString updateSql = QStringLiteral(
        "UPDATE history SET MId = ?, StartTime = ?, HType = COALESCE(?, HType), CName = ?, CNumber = ?, Unread = ?, "
        "ReadDate = ?, smsId = ?, text = ?, Status = COALESCE(?, Status), StatusDate = ?, "
        "Report = COALESCE(?, Report), ReportDate = ?, TypeMsg = COALESCE(?, TypeMsg), DisplayedDate = ?, "
        "attachmentID = CASE WHEN ? > 1 THEN ? ELSE attachmentID END, conferenceID = COALESCE(?, conferenceID), "
        "conferenceMSGId = COALESCE(?, conferenceMSGId), conferenceParts = COALESCE(?, conferenceParts), "
        "conferenceName = COALESCE(?, conferenceName), conferenceType = COALESCE(?, conferenceType) WHERE idX = ?");
    StoredRow known = msg->MId > 0 ? stored.value(msg->MId) : StoredRow();
    if (known.idX < 0 && msg->MId > 0) {
        known = releasedRow(2, {values.at(ColCNumber), values.at(ColStart), values.at(ColHType), values.at(ColText)});
        if (packageFailed)
            return false;
        if (known.idX >= 0)
            stored.insert(msg->MId, known);
    }
    // A message of ours that this program stored itself (when it was sent, or marked not sent)
    // comes back from the PBX: the PBX's record replaces the local one, the mark goes.
    if (known.idX < 0 && isOwnMessage(msg->HType) && !msg->smsId.isEmpty()) {
        QSqlQuery &local = historyStatements.get(
            QStringLiteral("SELECT idX, Unread FROM history WHERE smsId = ? AND MId IS NULL AND source = 2"));
        local.addBindValue(msg->smsId);
        if (!run(local, who, __LINE__, true))
            return false;
        if (local.next()) {
            known = {local.value(0).toInt(), local.value(1)};
            local.finish();
            QSqlQuery &clear =
                historyStatements.get(QStringLiteral("UPDATE history SET Status = NULL WHERE idX = ? AND Status IN (1, 3)"));
            clear.addBindValue(known.idX);
            if (!run(clear, who, __LINE__, true))
                return false;
            if (msg->MId > 0)
                stored.insert(msg->MId, known);
        }
    }
    existed = known.idX >= 0;
    if (!existed) {
        QSqlQuery &insert = historyStatements.get(insertSql);
        for (const QVariant &value : values)
            insert.addBindValue(value);
        if (!run(insert, who, __LINE__, true))
            return false;
        if (msg->MId > 0) // the same message later in this batch finds this row
            stored.insert(msg->MId, {insert.lastInsertId().toInt(), values.at(ColUnread)});
        return true;
    }
    QVariantList changed = values;
    if (!known.unread.isNull() && known.unread.toInt() == 0)
        changed[ColUnread] = 0;
    QSqlQuery &update = historyStatements.get(updateSql);
    update.addBindValue(changed[ColMId]);
    for (int i = ColStart; i < MsgColumns; ++i) {
        update.addBindValue(changed[i]);
        if (i == ColAttachment)
            update.addBindValue(changed[i]);
    }
    update.addBindValue(known.idX);
    return run(update, who, __LINE__, true);
}

void ChatterlySql::updateDataInTables(QVector<HistoryItemMsg *> &msgs)
{
    for (HistoryItemMsg *msg : qAsConst(msgs)) {
        QSqlQuery query(database);
        getDataForHistoryUpdateMsg(query, msg);
    }
    clearHistoryMsgs();
}

void ChatterlySql::getDataForHistoryUpdateMsg(QSqlQuery &query, HistoryItemMsg *msg)
{
    query.prepare(QStringLiteral(
        "SELECT MId, StartTime , HType    , CNumber  , Unread   , ReadDate , smsId , text , Status , StatusDate , "
        "Report , ReportDate , TypeMsg , DisplayedDate , conferenceID FROM history WHERE MId = ?"));
    query.addBindValue(msg->MId);
    if (!run(query))
        return;
    if (!query.next()) {
        qWarning() << "ChatterlySql::getDataForHistoryUpdateMsg : Found no record with MId =" << msg->MId;
        return;
    }
    const auto fill = [&query](QString &field, int column) {
        if (field.isEmpty())
            field = query.value(column).toString();
    };
    fill(msg->Date, 1);
    if (msg->HType == 0)
        msg->HType = query.value(2).toInt();
    fill(msg->number, 3);
    fill(msg->ReadDate, 5);
    fill(msg->smsId, 6);
    fill(msg->Text, 7);
    fill(msg->StatusDate, 9);
    fill(msg->ReportDate, 11);
    if (msg->TypeMsg == 0)
        msg->TypeMsg = query.value(12).toInt();
    fill(msg->DisplayedDate, 13);
    // an update that carries no delivery state keeps the stored one
    if (msg->Status == 0)
        msg->Status = query.value(8).toInt();
    if (msg->Report == 0)
        msg->Report = query.value(10).toInt();
    const int storedUnread = query.value(4).toInt();
    const QString storedConference = query.value(14).toString();
    query.finish();

    if (msg->displayed) {
        updateMsgConfirmationInHistory(msg);
        msg->unread = false;
    } else if (msg->unread) {
        msg->unread = storedUnread != 0;
    }
    qDebug() << "ChatterlySql::getDataForHistoryUpdateMsg : changing update to a new Msg on one contact : MId ="
             << msg->MId;
    QVector<HistoryItemMsg *> one{msg};
    insertUpdateToTableHistory_Msg(one);
    reportMessageChange(msg->number, storedConference, msg->MId, false, "ChatterlySql::getDataForHistoryUpdateMsg");
}

void ChatterlySql::reportMessageChange(const QString &number, const QString &conferenceId, int mId,
                                       bool includeOlder, const char *who)
{
    if (conferenceId.isEmpty()) {
        QString key = getContactIdWithExtNoOrNumber(number);
        if (key.isEmpty())
            key = QStringLiteral("U") + number;
        const QString text = QString::number(mId);
        emitLater([this, key, text, includeOlder] { emit messageChanged(key, false, text, includeOlder); });
        return;
    }
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT conferenceMSGId FROM history WHERE mId=?"));
    query.addBindValue(mId);
    if (!query.exec()) {
        qDebug() << who << "ERROR" << query.executedQuery() << query.lastError();
        return;
    }
    if (!query.next())
        return;
    const QString conferenceMsgId = query.value(0).toString();
    qDebug() << "MAM msgid:" << conferenceMsgId;
    const QString key = QStringLiteral("UCONF") + conferenceId;
    emitLater([this, key, conferenceMsgId, includeOlder] {
        emit messageChanged(key, true, conferenceMsgId, includeOlder);
    });
}

void ChatterlySql::insertUpdateToTableHistory_Msg(QVector<HistoryItemMsg *> &msgs)
{
    for (const HistoryItemMsg *msg : qAsConst(msgs)) {
        QSqlQuery query(database);
        query.prepare(QStringLiteral(
            "UPDATE history SET StartTime = ? , HType   = ? , CNumber = ? , Unread  = ? , ReadDate= ? , smsId = ? , "
            "text = ? , Status = COALESCE(?, Status) , StatusDate = ? , Report = COALESCE(?, Report) , "
            "ReportDate = ? , TypeMsg = ? , DisplayedDate = ? WHERE MId = ? "));
        for (const QVariant &value :
             {QVariant(msg->Date), positiveOrNull(msg->HType), QVariant(msg->number), QVariant(msg->unread ? 1 : 0),
              QVariant(msg->ReadDate), QVariant(msg->smsId), QVariant(msg->Text), positiveOrNull(msg->Status),
              QVariant(msg->StatusDate), positiveOrNull(msg->Report), QVariant(msg->ReportDate),
              positiveOrNull(msg->TypeMsg), QVariant(msg->DisplayedDate), QVariant(msg->MId)})
            query.addBindValue(value);
        if (run(query, "ChatterlySql::insertUpdateToTableHistory_Msg", __LINE__, true))
            qDebug() << " ---- ChatterlySql::insertUpdateToTableHistory_Msg : updated item " << msg->MId << " ----";
    }
}

void ChatterlySql::updateAllMsgsInHistory(QVector<HistoryItemMsg *> &msgs)
{
    for (HistoryItemMsg *msg : qAsConst(msgs)) {
        updateMsgConfirmationInHistory(msg);
        const int at = msg->rawNumber.indexOf(QLatin1Char('@'));
        if (at < 0) {
            reportMessageChange(msg->number, QString(), msg->MId, true, "ChatterlySql::updateAllMsgsInHistory");
            continue;
        }
        const int next = msg->rawNumber.indexOf(QLatin1Char('@'), at + 1);
        const QString conferenceId = msg->rawNumber.mid(at + 1, next < 0 ? -1 : next - at - 1);
        reportMessageChange(msg->number, conferenceId, msg->MId, true, "ChatterlySql::updateAllMsgsInHistory");
    }
}

void ChatterlySql::updateMsgConfirmationInHistory(HistoryItemMsg *msg)
{
    const int idx = (msg->rawNumber.isEmpty() ? 0 : 1) + (msg->MId > 0 ? 2 : 0);
    if (!msg->unread) {
        if (isOwnMessage(msg->HType)) {
            switch (idx) {
            case 0: onChangeAllHistoryItemReadOutside(QString()); break;
            case 1: onChangeThisHistoryItemReadOutsideWhithNumber(msg->number, QString()); break;
            case 2: onChangeThisHistoryItemReadOutsideWhithMId(msg->MId, QString()); break;
            default: onChangeThisHistoryItemReadOutsideWhithMIdAndNumber(msg->MId, msg->rawNumber, QString()); break;
            }
        } else {
            switch (idx) {
            case 0: onChangeAllHistoryItemReadOutside(QString()); break;
            case 1: onChangeThisHistoryItemUnreadToFalseWithNumber_newXML(msg->number); break;
            case 2: onChangeThisHistoryItemUnreadToFalseWhithMId(msg->MId); break;
            default: onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber(msg->MId, msg->rawNumber); break;
            }
            if (msg->HType < HistoryItemMsg::ChatIn || msg->HType > HistoryItemMsg::SmsOut)
                qDebug() << "ChatterlySql::updateAllInHistory : ELSE : unread" << msg->unread;
        }
        return;
    }
    if (!msg->displayed)
        return;
    QString date = msg->DisplayedDate;
    if (date.isEmpty())
        date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    switch (idx) {
    case 0: onChangeAllHistoryItemReadOutside(QString()); break;
    case 1: onChangeThisHistoryItemReadOutsideWhithNumber(msg->number, date); break;
    case 2: onChangeThisHistoryItemReadOutsideWhithMId(msg->MId, date); break;
    default: onChangeThisHistoryItemReadOutsideWhithMIdAndNumber(msg->MId, msg->rawNumber, date); break;
    }
}

int ChatterlySql::insertMessageRow(QSqlDatabase &db, const Message &message, const QVariant &name)
{
    const QString time = message.getTime().isEmpty() ? message.getRecvTime() : message.getTime();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO history (source, CName, CNumber, smsId, type, typeSMS, text , StartTime "
                                 ",buffered, Unread, HType) VALUES (2,?,?,?,?,?,?,?,?,?,?);"));
    for (const QVariant &value : {name, QVariant(message.getNumber()), QVariant(message.getSMSId()),
                                  QVariant(message.getType()), QVariant(message.getTypeSMS()),
                                  QVariant(message.getText()), QVariant(time), QVariant(message.getBuffered()),
                                  QVariant(message.getUnread() ? 1 : 0), positiveOrNull(message.getKind())})
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << "ChatterlySql::insertMessageRow :" << query.executedQuery() << query.lastError().text();
        return -1;
    }
    return query.lastInsertId().toInt();
}

void ChatterlySql::insertToTableHistory_Messages(QSharedPointer<Message> message)
{
    if (!message || PBXInfo::isXmlVersion36())
        return; // the message comes back through the synchronisation
    const QString time = message->getTime().isEmpty() ? message->getRecvTime() : message->getTime();
    if (time.isEmpty())
        return;
    QVariant name = message->getConferenceName();
    if (message->getConferenceName().isEmpty())
        name = getContactNameForNumber(message->getNumber());
    qDebug() << "ChatterlySql::insertToTableHistory_Messages (table history" << time;
    if (insertMessageRow(database, *message, name) < 0)
        return;
    qDebug() << " ---- aded new message to table history ----";
    emit updateHistoryModel();
    checkHistoryTableSize(false);
}

int ChatterlySql::insertOwnMessageRow(QSqlDatabase &db, const Message &message, const QVariant &name, int status)
{
    // the moment the user sent it; messages made outside the messaging window may carry none
    QString time = message.getTime2().isEmpty() ? message.getTime() : message.getTime2();
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (time.isEmpty() || time == QLatin1String("35"))
        time = now;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "INSERT INTO history (source, CName, CNumber, smsId, type, typeSMS, text, StartTime, buffered, Unread, HType, "
        "Status, StatusDate, conferenceID, conferenceMSGId, conferenceParts, conferenceName, conferenceType) "
        "VALUES (2,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);"));
    const auto textOrNull = [](const QString &v) { return v.isEmpty() ? QVariant(QVariant::String) : QVariant(v); };
    const bool group = !message.getConferenceId().isEmpty();
    for (const QVariant &value :
         {name, QVariant(message.getNumber()), QVariant(message.getSMSId()), QVariant(message.getType()),
          QVariant(message.getTypeSMS()), QVariant(message.getText()), QVariant(time), QVariant(message.getBuffered()),
          QVariant(message.getUnread() ? 1 : 0), positiveOrNull(message.getKind()), QVariant(status), QVariant(now),
          textOrNull(message.getConferenceId()), textOrNull(message.getConferenceMsgId()),
          textOrNull(message.getConferenceParts()), textOrNull(message.getConferenceName()),
          group ? QVariant(message.getConferenceType()) : QVariant(QVariant::Int)})
        insert.addBindValue(value);
    if (!insert.exec()) {
        qWarning() << "ChatterlySql::insertOwnMessageRow :" << insert.lastError().text();
        return -1;
    }
    return insert.lastInsertId().toInt();
}

bool ChatterlySql::setLocalMessageStatus(const QSharedPointer<Message> &message, int status)
{
    QSqlQuery query(database);
    // only the row stored here: the PBX's own record of the message is not ours to mark
    query.prepare(QStringLiteral(
        "UPDATE history SET Status = ?, StatusDate = ? WHERE smsId = ? AND source = 2 AND MId IS NULL;"));
    query.addBindValue(status);
    query.addBindValue(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    query.addBindValue(message->getSMSId());
    if (!run(query))
        return false;
    if (query.numRowsAffected() > 0 || status != MessageNotSent)
        return true;
    // a message sent from outside the messaging window has no row yet: the mark needs one
    QVariant name = message->getConferenceName();
    if (message->getConferenceName().isEmpty())
        name = getContactNameForNumber(message->getNumber());
    return insertOwnMessageRow(database, *message, name, status) >= 0;
}

void ChatterlySql::announceLocalMessage(const QSharedPointer<Message> &message)
{
    QString key;
    if (!message->getConferenceId().isEmpty()) {
        key = QStringLiteral("UCONF") + message->getConferenceId();
    } else {
        key = getContactIdWithExtNoOrNumber(message->getNumber());
        if (key.isEmpty())
            key = QStringLiteral("U") + message->getNumber();
    }
    const QString smsId = message->getSMSId();
    emit localMessageChanged(key, smsId);
    emit updateHistoryModel();
}

void ChatterlySql::markMessageNotSent(QSharedPointer<Message> message)
{
    if (!message || message->getSMSId().isEmpty())
        return;
    qWarning() << "ChatterlySql::markMessageNotSent :" << message->getSMSId();
    // The PBX's history brought the message already (its answer was lost, or came after the
    // link gave up on it): it did arrive.
    QSqlQuery held(database);
    held.prepare(QStringLiteral("SELECT 1 FROM history WHERE smsId = ? AND source = 2 AND MId IS NOT NULL LIMIT 1;"));
    held.addBindValue(message->getSMSId());
    if (run(held) && held.next()) {
        qWarning() << "ChatterlySql::markMessageNotSent : the PBX holds it, not marked" << message->getSMSId();
        return;
    }
    held.finish();
    if (setLocalMessageStatus(message, MessageNotSent))
        announceLocalMessage(message);
    else
        qWarning() << "ChatterlySql::markMessageNotSent : the mark was not stored" << message->getSMSId();
}

void ChatterlySql::markMessageAccepted(QSharedPointer<Message> message)
{
    if (!message || message->getSMSId().isEmpty())
        return;
    QSqlQuery query(database);
    // the PBX's record, once synchronised, carries its own state
    query.prepare(QStringLiteral(
        "UPDATE history SET Status = ?, StatusDate = ? WHERE smsId = ? AND source = 2 AND MId IS NULL AND Status = ?;"));
    query.addBindValue(MessageSent);
    query.addBindValue(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    query.addBindValue(message->getSMSId());
    query.addBindValue(MessageSending);
    if (run(query) && query.numRowsAffected() > 0)
        announceLocalMessage(message);
}

void ChatterlySql::noteMessagesLeftSending()
{
    leftSending.clear();
    QSqlQuery query(database);
    // the database opens before the first login: nothing of this run has been sent yet
    query.prepare(QStringLiteral("SELECT idX FROM history WHERE source = 2 AND MId IS NULL AND Status = ?;"));
    query.addBindValue(MessageSending);
    if (!run(query))
        return;
    while (query.next())
        leftSending << query.value(0).toInt();
    if (!leftSending.isEmpty())
        qWarning() << "ChatterlySql::noteMessagesLeftSending :" << leftSending.size()
                   << "messages were waiting for the PBX when the program last ended";
}

void ChatterlySql::settleMessagesLeftSending()
{
    if (leftSending.isEmpty())
        return;
    const QVector<int> rows = std::exchange(leftSending, {});
    // what the PBX's history brought has its MId by now; the rest never reached it
    QSqlQuery find(database);
    find.prepare(QStringLiteral("SELECT smsId, CNumber, conferenceID FROM history WHERE idX = ? AND source = 2 "
                                "AND MId IS NULL AND Status = ?;"));
    QSqlQuery mark(database);
    mark.prepare(QStringLiteral("UPDATE history SET Status = ?, StatusDate = ? WHERE idX = ?;"));
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (int idX : rows) {
        find.addBindValue(idX);
        find.addBindValue(MessageSending);
        if (!run(find) || !find.next())
            continue;
        QSharedPointer<Message> message(new Message);
        message->setSMSId(find.value(0).toString());
        message->setNumber(find.value(1).toString());
        message->setConferenceId(find.value(2).toString());
        find.finish();
        mark.addBindValue(MessageNotSent);
        mark.addBindValue(now);
        mark.addBindValue(idX);
        if (!run(mark))
            continue;
        qWarning() << "ChatterlySql::settleMessagesLeftSending : not sent" << message->getSMSId();
        announceLocalMessage(message);
    }
}

void ChatterlySql::markMessageResent(QSharedPointer<Message> message)
{
    if (!message || message->getSMSId().isEmpty())
        return;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("UPDATE history SET Status = ? WHERE smsId = ? AND source = 2 AND Status = ?;"));
    query.addBindValue(MessageResent);
    query.addBindValue(message->getSMSId());
    query.addBindValue(MessageNotSent);
    if (run(query) && query.numRowsAffected() > 0)
        announceLocalMessage(message);
}

// ==== history: attachment rows ====

int ChatterlySql::insertToTableAttachments_FILE_MSG(tATTACHMENT_FILE *f, QString folderName, bool &needToUpload)
{
    AttachmentRows rows(database);
    const int id = rows.insertFile(*f, folderName, needToUpload);
    if (rows.failed() && inPackage)
        packageFailed = true;
    return id;
}

int ChatterlySql::insertToTableAttachments_GPS_MSG(tATTACHMENT_GPS *gps)
{
    AttachmentRows rows(database);
    const int id = rows.insertLocation(*gps);
    if (rows.failed() && inPackage)
        packageFailed = true;
    return id;
}

int ChatterlySql::insertToTableAttachments_Conference_MSG(QString conferenceID, QString name, QString systemMsg)
{
    Q_UNUSED(name) // the system message names the change itself
    AttachmentRows rows(database);
    const int id = rows.insertSystemMessage(conferenceID, systemMsg);
    if (rows.failed() && inPackage)
        packageFailed = true;
    return id;
}

bool ChatterlySql::get_fileTransferManager_q1(QString id, QString &subType, QString &nameLong, QString &hash,
                                              QString &directory)
{
    return AttachmentRows(database).fileTransferRow(id, subType, nameLong, hash, directory);
}

// ==== history: read state ====
//
// Reads made here are reported to the PBX (so that the user's other devices follow); reads the
// PBX reports are never reported back. The user's own messages (HType 18 and 20) carry in Unread
// whether the peer has displayed them, so no read made here touches them.

static const QString kConferencePrefix = QStringLiteral("UCONF");

bool ChatterlySql::readStateUpdate(QSqlQuery &query, const char *who, const char *success)
{
    if (!run(query, who, __LINE__, true))
        return false;
    if (success)
        qDebug() << who << success;
    return true;
}

// Splits "n@c" into the member's number (before the first "@") and the conference id (after the
// last "@").
static void splitMember(const QString &text, QString &number, QString &conferenceId)
{
    number = text.left(text.indexOf(QLatin1Char('@')));
    conferenceId = text.mid(text.lastIndexOf(QLatin1Char('@')) + 1);
}

void ChatterlySql::onChangeAllHistoryItemsUnreadToFalse()
{
    if (isAllHistoryRead())
        return;
    QSqlQuery query(database);
    // The user's own chat rows keep what the peer displayed; own SMS rows have no such report.
    query.prepare(QStringLiteral("UPDATE history SET Unread = 0 WHERE HType != 18 AND HType != 20;"));
    if (query.exec()) {
        qDebug() << "ChatterlySql::onChangeAllHistoryItemsUnreadToFalse : update successful";
        emitLater([this] { emit allHistoryCallsAreRead(); });
    } else {
        logFailure(query, nullptr, 0, false);
    }
    emitLater([this] { emit updateHistoryModel(); });
}

void ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_CallsOnly(bool send)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("UPDATE history SET Unread = 0 WHERE source = 1;"));
    if (readStateUpdate(query, "ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_CallsOnly", ": update successful")
        && send)
        emitLater([this] { emit allHistoryCallsAreRead(); });
    emitLater([this] { emit updateHistoryModel(); });
}

void ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_MsgsOnly()
{
    const char *const who = "ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_MsgsOnly";
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT CNumber,MAX(MId) FROM history WHERE source = 2 AND HType != 18 AND HType != 20 "
                                 "AND unread=1 GROUP BY CNumber;"));
    if (!run(query, who, __LINE__, true))
        return;
    qDebug() << who << "Szukam uzytkownikow do ktorych musze powiadomic o odczytaniu wiadomosci.";
    while (query.next()) {
        const QString number = query.value(0).toString();
        qDebug() << "Wysylam potwierdzenie odczytania wiadomosci do uzytkownika:" << number;
        emitLater([this, number] { emit historyMsgReadOnOurSideNumber(number); });
    }
    query.finish();
    query.prepare(QStringLiteral("UPDATE history SET Unread = 0 WHERE source = 2 AND HType != 18 AND HType != 20;"));
    if (run(query, who))
        qDebug() << who << ": update successful";
    emitLater([this] { emit updateHistoryModel(); });
}

// A read the PBX reported: the rows change and the conversation loses its new marks; nothing is
// reported back. An id below 0 is refused; key is the conversation's key, or the number it comes
// from when keyNumber is set.
void ChatterlySql::markReadElsewhere(const char *who, int id, const char *statement, const QVariantList &values,
                                     const QString &key, bool keyNumber)
{
    if (id < 0) {
        qWarning() << who << ": no number given...";
        return;
    }
    QSqlQuery query(database);
    query.prepare(QString::fromLatin1(statement));
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!readStateUpdate(query, who, ": update successful"))
        return;
    const QString conversation = keyNumber ? getContactIdWithExtNoOrNumber(key) : key;
    emitLater([this, conversation] { emit messageReadOnOurSide(conversation); });
}

void ChatterlySql::onChangeThisHistoryCallItemUnreadToFalseWhithHId(int hId)
{
    markReadElsewhere("ChatterlySql::onChangeThisHistoryCallItemUnreadToFalseWhithHId", hId,
                      "UPDATE history SET Unread = 0 WHERE source = 1 AND (HId <= ? OR HId IS NULL) ;", {hId},
                      HistoryHousekeeping::getNumberFromHId(database, hId), true);
}

void ChatterlySql::onChangeThisHistoryCallItemUnreadToFalseWhithHIdAndNumber(int hId, QString number)
{
    markReadElsewhere("ChatterlySql::onChangeThisHistoryCallItemUnreadToFalseWhithHIdAndNumber", hId,
                      "UPDATE history SET Unread = 0 WHERE source = 1 AND (HId <= ? OR HId IS NULL) AND CNumber = ? ;",
                      {hId, number}, number, true);
}

void ChatterlySql::onChangeThisHistoryCallItemUnreadToFalseWithNumber(QString number)
{
    if (number.isEmpty())
        return;
    markReadElsewhere("ChatterlySql::onChangeThisHistoryCallItemUnreadToFalseWithNumber", 0,
                      "UPDATE history SET Unread = 0 WHERE source = 1 AND CNumber = ? ;", {number}, number, true);
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalseWhithMId(int mId)
{
    markReadElsewhere("ChatterlySql::onChangeThisHistoryItemUnreadToFalseWhithMId", mId,
                      "UPDATE history SET Unread = 0 WHERE source = 2 AND (MId <= ? OR MId IS NULL) AND HType != 18 AND "
                      "HType != 20;",
                      {mId}, HistoryHousekeeping::getNumberFromMId(database, mId), true);
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber(int mId, QString number)
{
    const char *const who = "ChatterlySql::onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber";
    if (!number.contains(QLatin1Char('@'))) {
        markReadElsewhere(who, mId,
                          "UPDATE history SET Unread = 0 WHERE source = 2 AND (MId <= ? OR MId IS NULL) AND CNumber = ? "
                          "AND HType != 18 AND HType != 20 AND conferenceID IS NULL;",
                          {mId, number}, number, true);
        return;
    }
    QString member, conferenceId;
    splitMember(number, member, conferenceId);
    markReadElsewhere(who, mId,
                      "UPDATE history SET Unread = 0 WHERE source = 2 AND CNumber = ? AND (MId <= ? OR MId IS NULL) AND "
                      "conferenceID = ? AND HType != 18 AND HType != 20;",
                      {member, mId, conferenceId}, kConferencePrefix + conferenceId, false);
}

QVector<QString> ChatterlySql::numbersOfContact(const QString &contactId, const char *who, bool &ok, bool &hadRow)
{
    QVector<QString> numbers;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT ct.extno,  ph.phone_no FROM  contacts ct LEFT JOIN phones ph ON ph.contactid = ? "
                                 "WHERE ct.contactid = ?; "));
    query.addBindValue(contactId);
    query.addBindValue(contactId);
    ok = run(query, who, __LINE__, true);
    hadRow = false;
    if (!ok)
        return numbers;
    while (query.next()) {
        const QString extno = query.value(0).toString();
        const QString phone = query.value(1).toString();
        qDebug() << who << extno << phone;
        if (!hadRow && !extno.isEmpty())
            numbers << extno;
        if (!phone.isEmpty())
            numbers << phone;
        hadRow = true;
    }
    return numbers;
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalse(QVariant id, QVariant extNoId, QVariant phoneNo)
{
    Q_UNUSED(extNoId)
    readConversationHere(id, phoneNo, true);
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalse_newXML(QVariant id, QVariant extNoId, QVariant phoneNo)
{
    Q_UNUSED(extNoId)
    readConversationHere(id, phoneNo, false);
}

// One conversation read: report marks whether the read was made here (and goes to the PBX) or
// came from the PBX (and only updates the rows and the windows).
void ChatterlySql::readConversationHere(const QVariant &id, const QVariant &phoneNo, bool report)
{
    const char *const who =
        report ? "ChatterlySql::onChangeThisHistoryItemUnreadToFalse" : "ChatterlySql::onChangeThisHistoryItemUnreadToFalse_newXML";
    if (isAllHistoryRead())
        return;
    const QString key = id.toString();
    const bool below36 = PBXInfo::isXmlVersionBelow36();
    bool callsUnread = false;

    if (report && key.startsWith(kConferencePrefix)) {
        if (!isAllHistoryReadForConference(key)) {
            const QString conferenceId = QString(key).remove(kConferencePrefix);
            const QStringList members = HistoryHousekeeping::getUnreadNumbersOfConference(database, conferenceId);
            for (const QString &member : members) {
                const int mId = HistoryHousekeeping::getLatestMIdForNumberConference(database, conferenceId, member);
                const QString text = member + QLatin1Char('@') + conferenceId;
                emitLater([this, mId, text] { emit historyMsgReadOnOurSideMIdNumber(mId, text); });
            }
            changeHistoryItemUnreadToFalseIfConference(conferenceId);
        }
    } else {
        QVector<QString> numbers;
        if (!key.isEmpty() && !key.startsWith(QLatin1Char('U'))) {
            bool ok = false, hadRow = false;
            numbers = numbersOfContact(key, who, ok, hadRow);
        }
        const QString extra = phoneNo.toString();
        if (!extra.isEmpty() && !numbers.contains(extra)) {
            qDebug() << "Vector:" << numbers << " dodaje:" << extra;
            numbers << extra;
        }
        if (numbers.isEmpty()) {
            qDebug() << who << __LINE__
                     << "Straszna sprawa - cos nie zagralo i nie mam na liscie numerow do sprawdzenia" << id << phoneNo
                     << extra;
            if (!report)
                emitLater([this] { emit updateHistoryModel(); });
            return;
        }
        callsUnread = !isAllHistoryCallsReadForNumbers(numbers);
        const bool msgsUnread = !isAllHistoryMsgsReadForNumbers(numbers);
        if (callsUnread || msgsUnread) {
            changeHistoryItemUnreadToFalseIfKnown(numbers);
            const QString first = numbers.first();
            if (callsUnread) {
                if (report && !below36) {
                    const int hId = HistoryHousekeeping::getLatestHIdFromNumbers(database, numbers);
                    if (hId != 0)
                        emitLater([this, hId, first] { emit historyCallReadOnOurSideMIdNumber(hId, first); });
                    else
                        emitLater([this, first] { emit historyCallReadOnOurSideNumber(first); });
                }
                emitLater([this] { emit unreadCallsCleared(); });
            }
            if (msgsUnread) {
                if (report && !below36) {
                    const int mId = HistoryHousekeeping::getLatestMIdForNumbers(database, numbers);
                    if (mId != 0)
                        emitLater([this, mId, first] { emit historyMsgReadOnOurSideMIdNumber(mId, first); });
                    else
                        emitLater([this, first] { emit historyMsgReadOnOurSideNumber(first); });
                }
                const QString firstKey = getContactIdWithExtNoOrNumber(first);
                emitLater([this, firstKey] { emit messageReadOnOurSide(firstKey); });
            }
        }
    }
    if (report && below36 && callsUnread)
        checkIfAllHistoryCallsAreRead();
    emitLater([this] { emit updateHistoryModel(); });
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_click(QString number)
{
    const QString key = getContactIdWithExtNoOrNumber(number);
    // A number of no contact has no numbers to look up: the number itself is what was read.
    const bool known = !key.startsWith(QLatin1Char('U'));
    if (PBXInfo::isXmlVersionBelow36() && known)
        onChangeThisHistoryItemUnreadToFalse(key, QVariant(0), QVariant(0));
    else
        onChangeThisHistoryItemUnreadToFalse(key, QVariant(0), number);
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_newXML(QString number)
{
    // A number of no contact has no numbers to look up: the number itself is what was read.
    const QString key = getContactIdWithExtNoOrNumber(number);
    const bool known = !key.startsWith(QLatin1Char('U'));
    onChangeThisHistoryItemUnreadToFalse_newXML(key, QVariant(0), known ? QVariant(0) : QVariant(number));
}

void ChatterlySql::changeHistoryItemUnreadToFalseIfKnown(QVector<QString> &vectorOfNumbers)
{
    const char *const who = "ChatterlySql::changeHistoryItemUnreadToFalseIfKnown";
    if (vectorOfNumbers.isEmpty()) {
        qWarning() << who << ": no number given...";
        return;
    }
    QString sql = QStringLiteral("UPDATE history SET Unread = 0 WHERE HType != 18 AND HType != 20 AND (CNumber = ? ");
    for (int i = 1; i < vectorOfNumbers.size(); ++i)
        sql += QStringLiteral("OR CNumber = ? ");
    sql += QStringLiteral(") AND (conferenceID IS NULL)");
    QSqlQuery query(database);
    query.prepare(sql);
    for (const QString &number : qAsConst(vectorOfNumbers))
        query.addBindValue(number);
    readStateUpdate(query, who, ": update successful (w bazie)");
}

void ChatterlySql::changeHistoryItemUnreadToFalseIfUnknown(QVariant phoneNo)
{
    const char *const who = "ChatterlySql::changeHistoryItemUnreadToFalseIfUnknown";
    if (phoneNo.isNull()) {
        qWarning() << who << ": no number given...";
        return;
    }
    const QString number = phoneNo.toString();
    if (number.startsWith(kConferencePrefix))
        return;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("UPDATE history SET Unread = 0 WHERE CNumber = ? AND HType != 18 AND HType != 20;"));
    query.addBindValue(number);
    if (!readStateUpdate(query, who, " : update successful"))
        return;
    if (PBXInfo::isXmlVersionBelow36()) {
        const QString key = getContactIdWithExtNoOrNumber(number);
        emitLater([this, key] { emit messageReadOnOurSide(key); });
        return;
    }
    const int mId = HistoryHousekeeping::getLatestMIdFromNumbers(database, number);
    if (mId != 0)
        emitLater([this, mId] { emit historyMsgReadOnOurSideMId(mId); });
    else
        emitLater([this, number] { emit historyMsgReadOnOurSideNumber(number); });
}

void ChatterlySql::changeHistoryItemUnreadToFalseIfConference(QString cID)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("UPDATE history SET Unread = 0 WHERE HType != 18 AND HType != 20 AND (conferenceID = ? );"));
    query.addBindValue(HistoryHousekeeping::bareConferenceId(cID));
    if (query.exec()) {
        qDebug() << "ChatterlySql::changeHistoryItemUnreadToFalseIfConference" << " : update successful";
    } else {
        qDebug() << "ChatterlySql::changeHistoryItemUnreadToFalseIfConference" << " ERROR" << query.executedQuery()
                 << query.lastError();
        if (inPackage)
            packageFailed = true;
    }
}

void ChatterlySql::onChangeAllHistoryItemReadOutside(QString displayedDate)
{
    QSqlQuery query(database);
    if (displayedDate.isEmpty()) {
        query.prepare(QStringLiteral("UPDATE history SET Unread = 0 WHERE HType != 18 AND HType != 20;"));
    } else {
        query.prepare(QStringLiteral(
            "UPDATE history SET Unread = 0, DisplayedDate = ? WHERE Unread = 1 AND HType != 18 AND HType != 20;"));
        query.addBindValue(displayedDate);
    }
    if (run(query, "ChatterlySql::onChangeAllHistoryItemReadOutside", __LINE__, true))
        qDebug() << "ChatterlySql::onChangeThisHistoryItemUnreadToFalseWhithMId : update successful";
}

// Binds the displayed date first when there is one.
static void prepareReadOutside(QSqlQuery &query, const QString &withDate, const QString &withoutDate,
                               const QString &displayedDate)
{
    if (displayedDate.isEmpty()) {
        query.prepare(withoutDate);
        return;
    }
    query.prepare(withDate);
    query.addBindValue(displayedDate);
}

void ChatterlySql::onChangeThisHistoryItemReadOutsideWhithMId(int mId, QString displayedDate)
{
    if (mId < 0) {
        qWarning() << "ChatterlySql::onChangeThisHistoryItemUnreadToFalseWhithMId : no number given...";
        return;
    }
    QSqlQuery query(database);
    prepareReadOutside(query,
                       QStringLiteral("UPDATE history SET Unread = 0, DisplayedDate = ? WHERE Unread = 1 AND source = 2 "
                                      "AND (MId <= ? OR MId IS NULL) AND  ( HType = 18 OR HType = 20 );"),
                       QStringLiteral("UPDATE history SET Unread = 0 WHERE source = 2 AND (MId <= ? OR MId IS NULL) AND "
                                      " ( HType = 18 OR HType = 20 );"),
                       displayedDate);
    query.addBindValue(mId);
    run(query, "ChatterlySql::onChangeThisHistoryItemReadOutsideWhithMId", __LINE__, true);
}

void ChatterlySql::onChangeThisHistoryItemReadOutsideWhithMIdAndNumber(int mId, QString number, QString displayedDate)
{
    const char *const who = "ChatterlySql::onChangeThisHistoryItemReadOutsideWhithMIdAndNumber";
    if (mId < 0) {
        qWarning() << who << ": no number given...";
        return;
    }
    QSqlQuery query(database);
    QString key;
    if (number.contains(QLatin1Char('@'))) {
        QString member, conferenceId;
        splitMember(number, member, conferenceId);
        prepareReadOutside(query,
                           QStringLiteral("UPDATE history SET Unread = 0, DisplayedDate = ? WHERE Unread = 1 AND source = "
                                          "2 AND CNumber = ? AND (MId <= ? OR MId IS NULL) AND conferenceID = ? AND ( "
                                          "HType = 18 OR HType = 20 );"),
                           QStringLiteral("UPDATE history SET Unread = 0 WHERE source = 2 AND CNumber = ? AND (MId <= ? "
                                          "OR MId IS NULL) AND conferenceID = ? AND ( HType = 18 OR HType = 20 );"),
                           displayedDate);
        query.addBindValue(member);
        query.addBindValue(mId);
        query.addBindValue(conferenceId);
        key = kConferencePrefix + conferenceId;
    } else {
        prepareReadOutside(query,
                           QStringLiteral("UPDATE history SET Unread = 0, DisplayedDate = ? WHERE Unread = 1 AND source = "
                                          "2 AND (MId <= ? OR MId IS NULL) AND CNumber = ? AND ( HType = 18 OR HType = "
                                          "20 );"),
                           QStringLiteral("UPDATE history SET Unread = 0 WHERE source = 2 AND (MId <= ? OR MId IS NULL) "
                                          "AND CNumber = ? AND ( HType = 18 OR HType = 20 );"),
                           displayedDate);
        query.addBindValue(mId);
        query.addBindValue(number);
    }
    if (!run(query, who, __LINE__, true))
        return;
    if (key.isEmpty())
        key = getContactIdWithExtNoOrNumber(number);
    emitLater([this, key] { emit messageReadOnOtherSide(key); });
}

void ChatterlySql::changeHistoryItemReadOutsideForSingleNumber(QString number, QString displayedDate)
{
    const char *const who = "ChatterlySql::changeHistoryItemReadOutsideForSingleNumber";
    QSqlQuery query(database);
    prepareReadOutside(query,
                       QStringLiteral("UPDATE history SET Unread = 0, DisplayedDate = ? WHERE Unread = 1 AND CNumber = ? "
                                      "AND ( HType = 18 OR HType = 20 );"),
                       QStringLiteral("UPDATE history SET Unread = 0 WHERE CNumber = ? AND ( HType = 18 OR HType = 20 );"),
                       displayedDate);
    query.addBindValue(number);
    if (!readStateUpdate(query, who, ": update successful"))
        return;
    const QString key = getContactIdWithExtNoOrNumber(number);
    emitLater([this, key] { emit messageReadOnOtherSide(key); });
}

void ChatterlySql::changeHistoryItemReadOutsideForVector(QVector<QString> vectorOfNumbers, QString displayedDate)
{
    const char *const who = "ChatterlySql::changeHistoryItemReadOutsideForVector";
    if (vectorOfNumbers.isEmpty()) {
        qWarning() << who << ": no number given...";
        return;
    }
    QString sql = displayedDate.isEmpty()
                      ? QStringLiteral("UPDATE history SET Unread = 0 WHERE ( HType = 18 OR HType = 20 ) AND (CNumber = ? ")
                      : QStringLiteral("UPDATE history SET Unread = 0, DisplayedDate = ? WHERE Unread = 1 AND ( HType = "
                                       "18 OR HType = 20 ) AND (CNumber = ? ");
    for (int i = 1; i < vectorOfNumbers.size(); ++i)
        sql += QStringLiteral("OR CNumber = ? ");
    sql += QLatin1Char(')');
    QSqlQuery query(database);
    query.prepare(sql);
    if (!displayedDate.isEmpty())
        query.addBindValue(displayedDate);
    for (const QString &number : qAsConst(vectorOfNumbers))
        query.addBindValue(number);
    run(query, who, __LINE__, true);
}

void ChatterlySql::onChangeThisHistoryItemReadOutsideWhithNumber(QString number, QString displayedDate)
{
    const char *const who = "ChatterlySql::onChangeThisHistoryItemReadOutsideWhithNumber";
    const QString key = getContactIdWithExtNoOrNumber(number);
    if (key.startsWith(QLatin1Char('U'))) {
        // a number of no contact (or a group): the number itself is what the peer displayed
        changeHistoryItemReadOutsideForSingleNumber(number, displayedDate);
        return;
    }
    bool ok = false, hadRow = false;
    const QVector<QString> numbers = numbersOfContact(key, "MainWindow::onChangeThisHistoryItemReadOutsideWhithNumber", ok, hadRow);
    if (!ok) {
        qDebug() << who;
        return;
    }
    if (!hadRow)
        return;
    changeHistoryItemReadOutsideForVector(numbers, displayedDate);
    emitLater([this, key] { emit messageReadOnOtherSide(key); });
}

void ChatterlySql::readAnyOtherMessage_MsgRead(QSharedPointer<Message> message)
{
    const char *const who = "ChatterlySql::readAnyOtherMessage_MsgRead";
    qDebug() << who;
    if (!message)
        return;
    const QString number = message->getNumber(false);
    if (number.isEmpty()) {
        qWarning() << who << ": no number given...";
        return;
    }
    if (message->getNotify() == QLatin1String("Message displayed")) {
        QSqlQuery query(database);
        query.prepare(QStringLiteral("UPDATE history SET Unread = 0 WHERE CNumber = ? AND HType = '18' "));
        query.addBindValue(number);
        if (readStateUpdate(query, who, " : update successful")) {
            const QString key = getContactIdWithExtNoOrNumber(number);
            emitLater([this, key] { emit messageReadOnOtherSide(key); });
        }
    }
    if (message->getNotify2() == QLatin1String("Write start")) {
        if (!message->getConferenceId().isEmpty())
            emit messageIsBeingWritenOnTheOtherSideInConference(message->getConferenceId(), number);
        else
            emit messageIsBeingWritenOnTheOtherSide(getContactIdWithExtNoOrNumber(number));
    }
}

// A check is true when its statement ran and found no row.
static bool noRow(QSqlQuery &query, const char *who)
{
    if (!query.exec()) {
        qDebug() << who << "ERROR:";
        qDebug() << query.executedQuery();
        qDebug() << query.lastError();
        return false;
    }
    return !query.next();
}

bool ChatterlySql::isAllHistoryRead()
{
    if (!database.isOpen())
        return false;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND HType != 18 AND HType != 20;"));
    return noRow(query, "ChatterlySql::isAllHistoryRead");
}

bool ChatterlySql::isAllHistoryCallsRead()
{
    if (!database.isOpen())
        return false;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND source = 1 AND HType != 1;"));
    const bool read = noRow(query, "ChatterlySql::isAllHistoryCallsRead");
    qDebug() << "ChatterlySql::isAllHistoryCallsRead" << read;
    return read;
}

bool ChatterlySql::isAllHistoryReadForConference(QString id)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND conferenceID = ? AND HType != 1 AND "
                                 "HType != 18 AND HType != 20;"));
    query.addBindValue(QString(id).remove(kConferencePrefix));
    const bool read = noRow(query, "ChatterlySql::isAllHistoryReadForConference");
    if (read)
        qDebug() << "ChatterlySql::isAllHistoryReadForNumber";
    return read;
}

bool ChatterlySql::isAllHistoryReadForNumber(QString number)
{
    if (number.startsWith(kConferencePrefix))
        return isAllHistoryReadForConference(number);
    qDebug() << "ChatterlySql::isAllHistoryReadForNumber" << " sprawdzam dla:" << number;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND CNumber = ? AND HType != 1 AND "
                                 "HType != 18 AND HType != 20;"));
    query.addBindValue(number);
    const bool read = noRow(query, "ChatterlySql::isAllHistoryReadForNumber");
    qDebug() << "ChatterlySql::isAllHistoryReadForNumber" << (read ? "true" : "false");
    return read;
}

bool ChatterlySql::isHistoryCallReadForNumber(QString number)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND Source = 1 AND CNumber = ? AND HType "
                                 "!= 1 AND HType != 18 AND HType != 20;"));
    query.addBindValue(number);
    return noRow(query, "ChatterlySql::isHistoryCallReadForNumber");
}

bool ChatterlySql::isHistoryMsgReadForNumber(QString number)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND Source = 2 AND CNumber = ? AND HType "
                                 "!= 1 AND HType != 18 AND HType != 20 AND conferenceID IS NULL;"));
    query.addBindValue(number);
    return noRow(query, "ChatterlySql::isHistoryMsgReadForNumber");
}

bool ChatterlySql::isAllHistoryCallsReadForNumbers(QVector<QString> &numbers)
{
    bool read = true;
    for (const QString &number : qAsConst(numbers))
        read = isHistoryCallReadForNumber(number) && read;
    return read;
}

bool ChatterlySql::isAllHistoryMsgsReadForNumbers(QVector<QString> &numbers)
{
    bool read = true;
    for (const QString &number : qAsConst(numbers))
        read = isHistoryMsgReadForNumber(number) && read;
    return read;
}

void ChatterlySql::checkIfAllHistoryCallsAreRead()
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND source = 1;"));
    if (!query.exec()) {
        logFailure(query, "ChatterlySql::checkIfAllHistoryCallsAreRead", __LINE__, true);
        return;
    }
    qDebug() << "ChatterlySql::checkIfAllHistoryCallsAreRead";
    if (!query.next())
        emitLater([this] { emit allHistoryCallsAreRead(); });
}

// ==== history: housekeeping and look-ups ====

void ChatterlySql::checkHistoryTableSize(bool force)
{
    if (!force && ++sizeCheckCounter < HistoryHousekeeping::sizeCheckEvery)
        return;
    sizeCheckCounter = 0;
    HistoryHousekeeping::trimHistory(database);
}

void ChatterlySql::checkNotesLimit()
{
    HistoryHousekeeping::checkNotesLimit(database);
}

void ChatterlySql::removeOldiestNotes()
{
    HistoryHousekeeping::removeOldiestNotes(database);
}

void ChatterlySql::deleteAllCallsInHistoryTable()
{
    releasedRows[0] = 1;
    if (!HistoryHousekeeping::deleteAllCalls(database) && inPackage)
        packageFailed = true;
}

void ChatterlySql::deleteAllMsgInHistoryTable()
{
    releasedRows[1] = 1;
    if (!HistoryHousekeeping::deleteAllMsgs(database) && inPackage)
        packageFailed = true;
}

void ChatterlySql::deleteAllDataInHistoryTable()
{
    if (HistoryHousekeeping::deleteAllData(database))
        initializeHistoryTable();
}

void ChatterlySql::fixConferenceType(QString conferenceId, int &conferenceType)
{
    HistoryHousekeeping::fixConferenceType(database, conferenceId, conferenceType);
}

QString ChatterlySql::getIdExtNoFromNumber(QString number)
{
    const QString contactId = getContactIdForNumber(number);
    if (contactId.isEmpty())
        return QString();
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT idextno FROM  contacts WHERE contactid = ?; "));
    query.addBindValue(contactId);
    if (!query.exec()) {
        qDebug() << "ChatterlySql::getIdExtNoFromNumber" << "ERROR nie moge odczytac idextno z bazy."
                 << query.executedQuery() << query.lastError();
        return QString();
    }
    return query.next() ? query.value(0).toString() : QString();
}

void ChatterlySql::refreshGpsPermissions(HistoryItemMsg *hi)
{
    const QString number = hi->number;
    switch (hi->gps.kind) {
    case 3: { // sharing started
        const int period = hi->gps.period;
        const QString grantTime = hi->Date;
        const QString latitude = hi->gps.Latitude;
        const QString longitude = hi->gps.Longitude;
        const QString time = hi->gps.time;
        emitLater([number, period, grantTime, latitude, longitude, time] {
            AppGlobals::setGpsPermission(number, period, grantTime, latitude, longitude, time);
        });
        break;
    }
    case 4: // sharing stopped
    case 9: // sharing cancelled
        emitLater([number] { AppGlobals::removeGpsPermission(number); });
        break;
    default:
        break;
    }
}

// ==== history: availability notice ====

void ChatterlySql::informAboutAvailability(QString idextno, bool delayFlag)
{
    // The timer belongs to this object: a wait still pending when it goes is dropped with it.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(delayFlag ? Qt::CoarseTimer : Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer, idextno, delayFlag] {
        timer->deleteLater();
        checkAvailabilityAndNotify(idextno, delayFlag);
    });
    timer->start(delayFlag ? availabilityDelay : 1);
}

void ChatterlySql::checkAvailabilityAndNotify(QString idextno, bool delayFlag)
{
    QString state;
    if (!AppGlobals::statusAlert(idextno, &state)) {
        qDebug() << "NIE realizuje powiadomienia dla " << idextno
                 << " Prawdopodobnie w trakcie czekania zostalo zrealizowane.";
        return;
    }
    if (delayFlag && state != QLatin1String("FREE")) {
        qDebug() << "NIE realizuje powiadomienia dla " << idextno << " Nadal zajete po czasie czekania.";
        return;
    }
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT extno FROM contacts WHERE idextno=?"));
    query.addBindValue(idextno);
    if (!query.exec() || !query.next()) {
        qDebug() << "ChatterlySql::checkAvailabilityAndNotify" << "ERROR sql last err=" << query.lastError();
        return;
    }
    auto *item = new HistoryItemMsg;
    item->MId = 0;
    item->Date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    item->HType = HistoryItemMsg::ChatIn;
    item->unread = true;
    item->TypeMsg = HistoryItemMsg::availabilityNotice;
    item->number = query.value(0).toString();
    item->rawNumber = item->number;
    item->Text = tr("The contact is now available");
    query.finish();

    QSharedPointer<HistoryPackage> package(new HistoryPackage);
    int type = HistoryPackage::Messages;
    package->setHistoryType(type);
    int rowType = AbstractPackage::AddRow;
    package->setRowType(rowType);
    package->messages.append(item);
    receiveHistoryPackageForParsing(package);
    if (packageFailed) {
        qDebug() << "ChatterlySql::checkAvailabilityAndNotify" << "notice not stored for" << idextno;
        return; // the alert stays for the next change of the contact
    }
    AppGlobals::removeStatusAlert(idextno);
    qDebug() << "POWIADOMIENIE ZREALIZOWANE  dla " << idextno;
}

// ==== end of history ====

// ---- database identity ----

void ChatterlySql::onReceivedDBId(QString dbId)
{
    qDebug() << "ChatterlySql::onReceivedDBId" << "DBId from pbx=" << dbId;
    if (dbId.isEmpty() || dbId.toLower() == QLatin1String("unknown")) {
        qDebug() << "ChatterlySql::onReceivedDBId" << "brak DBId - nic do zrobienia";
        return;
    }
    if (!DBConnection::openDBConnection(database, DBConnection::noUserId)) {
        qDebug() << "ChatterlySql::onReceivedDBId" << "ERROR Nie udalo mi sie otworzyc bazy - nie moge zweryfikowac DBId!";
        return;
    }
    QMutexLocker lock(&receiveMutex);

    QString stored = QStringLiteral("##-1##");
    {
        QSqlQuery query(database);
        if (query.exec(QStringLiteral("SELECT DBId from user_data WHERE id=1;")) && query.next())
            stored = query.value(0).toString();
    }
    if (stored == QLatin1String("##-1##")) {
        qDebug() << "ChatterlySql::onReceivedDBId" << "ERROR nie moge odczytac zapisanego DBId"
                 << database.lastError().text();
        return;
    }
    if (stored == dbId)
        return;

    const bool first = stored.isEmpty();
    if (!first)
        qWarning() << "ChatterlySql::onReceivedDBId" << "zmiana bazy centrali z" << stored << "na" << dbId;

    if (!DBConnection::beginWriteTransaction(database)) {
        qDebug() << "ChatterlySql::onReceivedDBId" << "no transaction" << database.lastError().text();
        return;
    }
    struct Step
    {
        const char *sql;
        const char *error;
    };
    static const Step clearing[] = {
        {"DELETE FROM attachments WHERE id>1;", "ERROR nieudane czyszczenie tabeli attachments!!"},
        {"DELETE FROM history;", "ERROR nieudane czyszczenie tabeli history!!"},
        {"UPDATE user_data SET lastHistoryMarker='', lastHistMsgMarker='' WHERE id=1;",
         "ERROR nieudane czyszczenie markerow w bazie!!"},
    };
    bool ok = true;
    if (!first) {
        for (const Step &step : clearing) {
            QSqlQuery query(database);
            if (!query.exec(QString::fromLatin1(step.sql))) {
                qDebug() << "ChatterlySql::onReceivedDBId" << step.error << query.lastError().text();
                ok = false;
                break;
            }
        }
    }
    if (ok) {
        QSqlQuery query(database);
        query.prepare(QStringLiteral("UPDATE user_data SET DBId=? WHERE id=1;"));
        query.addBindValue(dbId);
        if (!query.exec()) {
            qDebug() << "ChatterlySql::onReceivedDBId" << "ERROR nieudany zapis DBId do bazy!!" << query.lastError().text();
            ok = false;
        }
    }
    if (!ok || !database.commit()) {
        qDebug() << "ChatterlySql::onReceivedDBId" << "zmiany wycofane" << database.lastError().text();
        database.rollback();
        return;
    }
    if (first) {
        qDebug() << "ChatterlySql::onReceivedDBId" << "Nowy DBId=" << dbId << " zapisany do bazy. Wczesniej byl pusty";
        return;
    }

    // The rows that named these files are gone; files left behind by a failed removal are
    // only orphans, so this comes after the commit.
    const QString userFolder = DBConnection::userFolder(UserInfo::catalogNumber());
    if (userFolder.isEmpty())
        return;
    QDir files(userFolder + QStringLiteral("/attachments/files/"));
    const QStringList folders = files.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        if (!QDir(files.filePath(folder)).removeRecursively())
            qDebug() << "ChatterlySql::onReceivedDBId" << "nie udalo sie usunac" << files.filePath(folder);
    }
}
