#include "chatterlysql.h"

#include "phonebookstore.h"
#include "batchlookups.h"
#include "callhistorystore.h"
#include "messagehistorystore.h"
#include "readstate.h"
#include "databaseidentity.h"

#include "contacts.h"
#include "dbconnection.h"
#include "dbschema.h"
#include "group_names.h"
#include "grouplist.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "historypackage.h"
#include "historyrowvalues.h"
#include "historytableupgrade.h"
#include "package.h"
#include "phones.h"
#include "schemamigration.h"

// history
#include "appglobals.h"
#include "attachmentblocks.h"
#include "attachmentrows.h"
#include "historyhousekeeping.h"
#include "mapattachmentstore.h"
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

const QLatin1String kGroupConversation("UCONF");
const QStringList kBookTables = {QStringLiteral("group_names"), QStringLiteral("contacts"),
                                 QStringLiteral("phones"), QStringLiteral("groups")};

} // namespace

ChatterlySql::ChatterlySql(QObject *parent)
    : QObject(parent)
    , lastMsgDate(kNoDate)
    , lastCallDate(kNoDate)
    , phoneBook(std::make_unique<PhoneBookStore>(*this))
    , batchLookUps(std::make_unique<BatchLookUps>(*this))
    , callHistory(std::make_unique<CallHistoryStore>(*this))
    , messageHistory(std::make_unique<MessageHistoryStore>(*this))
    , readState(std::make_unique<ReadState>(*this))
    , databaseIdentity(std::make_unique<DatabaseIdentity>(*this))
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
        // The names of a batch's numbers are read from all over a big phone book, a few pages
        // for each: read through a mapping, a page the system holds already costs no system call
        // and no copy. Only reading goes through it; the pages are the system's file cache, not
        // memory of ours.
        if (!query.exec(QStringLiteral("PRAGMA mmap_size=268435456;")))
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
    queueUnfinishedMaps();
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
        noteStoreProblem(query.lastError());
    }
}

void ChatterlySql::noteStoreProblem(const QSqlError &error)
{
    const DBConnection::StorageProblem problem = DBConnection::storageProblem(error);
    if (problem == DBConnection::StorageProblem::None)
        return;
    storeFailed = true;
    storeNotWritable = storeNotWritable || problem == DBConnection::StorageProblem::NotWritable;
    // the user hears of a store that refuses writes once, from whichever part met it first
    DBConnection::noteWriteFailure(error, database.databaseName());
}

void ChatterlySql::packageStarted()
{
    packageFailed = false;
    storeFailed = false;
    storeNotWritable = false;
}

void ChatterlySql::packageEnded(const QSqlError &commitOrBegin)
{
    if (packageFailed)
        noteStoreProblem(commitOrBegin);
    else
        storeFailureTold = false;
}

void ChatterlySql::reportNotApplied(const QString &kind, const QString &storedMarker)
{
    if (!storeFailed) {
        emit packageNotApplied(kind, storedMarker);
        return;
    }
    qWarning() << "ChatterlySql::reportNotApplied" << kind
               << (storeNotWritable ? "the store refuses writes" : "the store has no room") << "- nothing of it was stored";
    emit storeWriteFailed(kind, storedMarker);
    // a store that refuses writes was told of when the write failed (DBConnection::noteWriteFailure)
    if (!storeFailureTold && !storeNotWritable) {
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
        batchLookUps->startNumberNames();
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

static const char *const kNotHandled = "Not handeled by whatToDoWithPackage(QVector<HistoryItem*> &histList)";

// The row kinds that calls and messages treat alike.
template <typename Item>
void ChatterlySql::applyOtherRowKind(int rowType, QVector<Item *> &rows)
{
    constexpr bool calls = std::is_same<Item, HistoryItemCall>::value;
    switch (rowType) {
    case AbstractPackage::AddField:
    case AbstractPackage::DelField:
        qDebug() << (rowType == AbstractPackage::AddField ? "HistoryPackage::AddField!!!!!"
                                                          : "HistoryPackage::DelField!!!!!")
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

// the call and message stores share it
template void ChatterlySql::applyOtherRowKind<HistoryItemCall>(int, QVector<HistoryItemCall *> &);
template void ChatterlySql::applyOtherRowKind<HistoryItemMsg>(int, QVector<HistoryItemMsg *> &);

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

// ==== the helpers' slots and the calls between them ====

// ---- PhoneBookStore ----

void ChatterlySql::receivePackageForParsing(QSharedPointer<Package> package)
{
    phoneBook->receivePackageForParsing(package);
}

void ChatterlySql::releaseBookRecords()
{
    phoneBook->releaseBookRecords();
}

void ChatterlySql::appendDataToTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                      QVector<Phones *> &phones)
{
    phoneBook->appendDataToTables(groups, contacts, phones);
}

void ChatterlySql::addFieldToTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                    QVector<Phones *> &phones)
{
    phoneBook->addFieldToTables(groups, contacts, phones);
}

void ChatterlySql::deleteRowInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                     QVector<Phones *> &phones)
{
    phoneBook->deleteRowInTables(groups, contacts, phones);
}

void ChatterlySql::deleteFieldInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                       QVector<Phones *> &phones)
{
    phoneBook->deleteFieldInTables(groups, contacts, phones);
}

void ChatterlySql::updateDataInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                      QVector<Phones *> &phones)
{
    phoneBook->updateDataInTables(groups, contacts, phones);
}

void ChatterlySql::deleteAllDataInTables()
{
    phoneBook->deleteAllDataInTables();
}

void ChatterlySql::insertToTableGroupNames(QVector<Group_Names *> &groups)
{
    phoneBook->insertToTableGroupNames(groups);
}

void ChatterlySql::insertToTableContacts(QVector<Contacts *> &contacts)
{
    phoneBook->insertToTableContacts(contacts);
}

void ChatterlySql::insertToTableGroups(QVector<Contacts *> &contacts)
{
    phoneBook->insertToTableGroups(contacts);
}

void ChatterlySql::insertToTablePhones(QVector<Phones *> &phones)
{
    phoneBook->insertToTablePhones(phones);
}

void ChatterlySql::deleteInTableGroupNames(QVector<Group_Names *> &groups)
{
    phoneBook->deleteInTableGroupNames(groups);
}

void ChatterlySql::deleteInTableContacts(QVector<Contacts *> &contacts)
{
    phoneBook->deleteInTableContacts(contacts);
}

void ChatterlySql::deleteInTablePhones(QVector<Phones *> &phones)
{
    phoneBook->deleteInTablePhones(phones);
}

void ChatterlySql::deleteInTableGroups(QVector<Contacts *> &contacts, QVector<Group_Names *> &groups)
{
    phoneBook->deleteInTableGroups(contacts, groups);
}

void ChatterlySql::deleteFieldInTableGroups(QVector<Contacts *> &contacts)
{
    phoneBook->deleteFieldInTableGroups(contacts);
}

void ChatterlySql::updateInTableGroupNames(QVector<Group_Names *> &groups)
{
    phoneBook->updateInTableGroupNames(groups);
}

void ChatterlySql::updateInTableContacts(QVector<Contacts *> &contacts)
{
    phoneBook->updateInTableContacts(contacts);
}

void ChatterlySql::updateInTableGroups(QVector<Contacts *> &contacts)
{
    phoneBook->updateInTableGroups(contacts);
}

void ChatterlySql::updateInTablePhones(QVector<Phones *> &phones)
{
    phoneBook->updateInTablePhones(phones);
}

// ---- BatchLookUps ----

QVariant ChatterlySql::nameOfNumber(QSqlDatabase &db, const QString &number)
{
    return BatchLookUps::nameOfNumber(db, number);
}

QHash<QString, ChatterlySql::NumberFacts> ChatterlySql::lookUpNumbers(QVector<QString> numbers, bool withIdExtNo)
{
    return batchLookUps->lookUpNumbers(numbers, withIdExtNo);
}

bool ChatterlySql::storedRowsOf(int source, const QVector<int> &ids, QHash<int, StoredRow> &rows)
{
    return batchLookUps->storedRowsOf(source, ids, rows);
}

ChatterlySql::StoredRow ChatterlySql::releasedRow(int source, const QVariantList &key)
{
    return batchLookUps->releasedRow(source, key);
}

// ---- CallHistoryStore ----

void ChatterlySql::whatToDoWithPackage(QVector<HistoryItemCall *> &calls)
{
    callHistory->whatToDoWithPackage(calls);
}

void ChatterlySql::appendDataToTables(QVector<HistoryItemCall *> &calls)
{
    callHistory->appendDataToTables(calls);
}

void ChatterlySql::deleteRowInTables(QVector<HistoryItemCall *> &calls)
{
    callHistory->deleteRowInTables(calls);
}

void ChatterlySql::insertToTableHistory_Call(QVector<HistoryItemCall *> &calls)
{
    callHistory->insertToTableHistory_Call(calls);
}

void ChatterlySql::updateDataInTables(QVector<HistoryItemCall *> &calls)
{
    callHistory->updateDataInTables(calls);
}

void ChatterlySql::updateAllCallsInHistory(QVector<HistoryItemCall *> &calls)
{
    callHistory->updateAllCallsInHistory(calls);
}

// ---- MessageHistoryStore ----

void ChatterlySql::whatToDoWithPackage(QVector<HistoryItemMsg *> &msgs)
{
    messageHistory->whatToDoWithPackage(msgs);
}

void ChatterlySql::appendDataToTables(QVector<HistoryItemMsg *> &msgs)
{
    messageHistory->appendDataToTables(msgs);
}

void ChatterlySql::deleteRowInTables(QVector<HistoryItemMsg *> &msgs)
{
    messageHistory->deleteRowInTables(msgs);
}

void ChatterlySql::insertToTableHistory_Msg(QVector<HistoryItemMsg *> &msgs)
{
    messageHistory->insertToTableHistory_Msg(msgs);
}

void ChatterlySql::updateDataInTables(QVector<HistoryItemMsg *> &msgs)
{
    messageHistory->updateDataInTables(msgs);
}

void ChatterlySql::insertUpdateToTableHistory_Msg(QVector<HistoryItemMsg *> &msgs)
{
    messageHistory->insertUpdateToTableHistory_Msg(msgs);
}

void ChatterlySql::updateAllMsgsInHistory(QVector<HistoryItemMsg *> &msgs)
{
    messageHistory->updateAllMsgsInHistory(msgs);
}

void ChatterlySql::updateMsgConfirmationInHistory(HistoryItemMsg *msg)
{
    messageHistory->updateMsgConfirmationInHistory(msg);
}

int ChatterlySql::insertMessageRow(QSqlDatabase &db, const Message &message, const QVariant &name)
{
    return MessageHistoryStore::insertMessageRow(db, message, name);
}

void ChatterlySql::insertToTableHistory_Messages(QSharedPointer<Message> message)
{
    messageHistory->insertToTableHistory_Messages(message);
}

int ChatterlySql::insertOwnMessageRow(QSqlDatabase &db, const Message &message, const QVariant &name, int status)
{
    return MessageHistoryStore::insertOwnMessageRow(db, message, name, status);
}

void ChatterlySql::markMessageNotSent(QSharedPointer<Message> message)
{
    messageHistory->markMessageNotSent(message);
}

void ChatterlySql::markMessageAccepted(QSharedPointer<Message> message)
{
    messageHistory->markMessageAccepted(message);
}

void ChatterlySql::noteMessagesLeftSending()
{
    messageHistory->noteMessagesLeftSending();
}

void ChatterlySql::queueUnfinishedMaps()
{
    QList<qint64> ids;
    if (!MapAttachmentStore(database).unfinishedMaps(&ids))
        return;
    if (!ids.isEmpty())
        qDebug() << "ChatterlySql::queueUnfinishedMaps" << ids.size() << "maps to draw again";
    for (qint64 id : qAsConst(ids))
        emit addMapToGet(int(id));
}

void ChatterlySql::settleMessagesLeftSending()
{
    messageHistory->settleMessagesLeftSending();
}

void ChatterlySql::markMessageResent(QSharedPointer<Message> message)
{
    messageHistory->markMessageResent(message);
}

int ChatterlySql::insertToTableAttachments_FILE_MSG(tATTACHMENT_FILE *f, QString folderName, bool &needToUpload)
{
    return messageHistory->insertToTableAttachments_FILE_MSG(f, folderName, needToUpload);
}

int ChatterlySql::insertToTableAttachments_GPS_MSG(tATTACHMENT_GPS *gps)
{
    return messageHistory->insertToTableAttachments_GPS_MSG(gps);
}

int ChatterlySql::insertToTableAttachments_Conference_MSG(QString conferenceID, QString name, QString systemMsg)
{
    return messageHistory->insertToTableAttachments_Conference_MSG(conferenceID, name, systemMsg);
}

bool ChatterlySql::get_fileTransferManager_q1(QString id, QString &subType, QString &nameLong, QString &hash,
                                              QString &directory)
{
    return messageHistory->get_fileTransferManager_q1(id, subType, nameLong, hash, directory);
}

// ---- ReadState ----

void ChatterlySql::onChangeAllHistoryItemsUnreadToFalse()
{
    readState->onChangeAllHistoryItemsUnreadToFalse();
}

void ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_CallsOnly(bool send)
{
    readState->onChangeAllHistoryItemsUnreadToFalse_CallsOnly(send);
}

void ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_MsgsOnly()
{
    readState->onChangeAllHistoryItemsUnreadToFalse_MsgsOnly();
}

void ChatterlySql::onChangeThisHistoryCallItemUnreadToFalseWhithHId(int hId)
{
    readState->onChangeThisHistoryCallItemUnreadToFalseWhithHId(hId);
}

void ChatterlySql::onChangeThisHistoryCallItemUnreadToFalseWhithHIdAndNumber(int hId, QString number)
{
    readState->onChangeThisHistoryCallItemUnreadToFalseWhithHIdAndNumber(hId, number);
}

void ChatterlySql::onChangeThisHistoryCallItemUnreadToFalseWithNumber(QString number)
{
    readState->onChangeThisHistoryCallItemUnreadToFalseWithNumber(number);
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalseWhithMId(int mId)
{
    readState->onChangeThisHistoryItemUnreadToFalseWhithMId(mId);
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber(int mId, QString number)
{
    readState->onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber(mId, number);
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalse(QVariant id, QVariant extNoId, QVariant phoneNo)
{
    readState->onChangeThisHistoryItemUnreadToFalse(id, extNoId, phoneNo);
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalse_newXML(QVariant id, QVariant extNoId, QVariant phoneNo)
{
    readState->onChangeThisHistoryItemUnreadToFalse_newXML(id, extNoId, phoneNo);
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_click(QString number)
{
    readState->onChangeThisHistoryItemUnreadToFalseWithNumber_click(number);
}

void ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_newXML(QString number)
{
    readState->onChangeThisHistoryItemUnreadToFalseWithNumber_newXML(number);
}

void ChatterlySql::changeHistoryItemUnreadToFalseIfKnown(QVector<QString> &vectorOfNumbers)
{
    readState->changeHistoryItemUnreadToFalseIfKnown(vectorOfNumbers);
}

void ChatterlySql::changeHistoryItemUnreadToFalseIfUnknown(QVariant phoneNo)
{
    readState->changeHistoryItemUnreadToFalseIfUnknown(phoneNo);
}

void ChatterlySql::changeHistoryItemUnreadToFalseIfConference(QString cID)
{
    readState->changeHistoryItemUnreadToFalseIfConference(cID);
}

void ChatterlySql::onChangeAllHistoryItemReadOutside(QString displayedDate)
{
    readState->onChangeAllHistoryItemReadOutside(displayedDate);
}

void ChatterlySql::onChangeThisHistoryItemReadOutsideWhithMId(int mId, QString displayedDate)
{
    readState->onChangeThisHistoryItemReadOutsideWhithMId(mId, displayedDate);
}

void ChatterlySql::onChangeThisHistoryItemReadOutsideWhithMIdAndNumber(int mId, QString number, QString displayedDate)
{
    readState->onChangeThisHistoryItemReadOutsideWhithMIdAndNumber(mId, number, displayedDate);
}

void ChatterlySql::changeHistoryItemReadOutsideForSingleNumber(QString number, QString displayedDate)
{
    readState->changeHistoryItemReadOutsideForSingleNumber(number, displayedDate);
}

void ChatterlySql::changeHistoryItemReadOutsideForVector(QVector<QString> vectorOfNumbers, QString displayedDate)
{
    readState->changeHistoryItemReadOutsideForVector(vectorOfNumbers, displayedDate);
}

void ChatterlySql::onChangeThisHistoryItemReadOutsideWhithNumber(QString number, QString displayedDate)
{
    readState->onChangeThisHistoryItemReadOutsideWhithNumber(number, displayedDate);
}

void ChatterlySql::readAnyOtherMessage_MsgRead(QSharedPointer<Message> message)
{
    readState->readAnyOtherMessage_MsgRead(message);
}

bool ChatterlySql::isAllHistoryRead()
{
    return readState->isAllHistoryRead();
}

bool ChatterlySql::isAllHistoryCallsRead()
{
    return readState->isAllHistoryCallsRead();
}

bool ChatterlySql::isAllHistoryReadForConference(QString id)
{
    return readState->isAllHistoryReadForConference(id);
}

bool ChatterlySql::isAllHistoryReadForNumber(QString number)
{
    return readState->isAllHistoryReadForNumber(number);
}

bool ChatterlySql::isHistoryCallReadForNumber(QString number)
{
    return readState->isHistoryCallReadForNumber(number);
}

bool ChatterlySql::isHistoryMsgReadForNumber(QString number)
{
    return readState->isHistoryMsgReadForNumber(number);
}

bool ChatterlySql::isAllHistoryCallsReadForNumbers(QVector<QString> &numbers)
{
    return readState->isAllHistoryCallsReadForNumbers(numbers);
}

bool ChatterlySql::isAllHistoryMsgsReadForNumbers(QVector<QString> &numbers)
{
    return readState->isAllHistoryMsgsReadForNumbers(numbers);
}

void ChatterlySql::checkIfAllHistoryCallsAreRead()
{
    readState->checkIfAllHistoryCallsAreRead();
}

// ---- DatabaseIdentity ----

void ChatterlySql::onReceivedDBId(QString dbId)
{
    databaseIdentity->onReceivedDBId(dbId);
}

