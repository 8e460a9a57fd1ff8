/*
 * Owns one database connection and brings phone-book and history packages into it. The row work is
 * done by stores built in the constructor, and many methods only pass a call on to one of them;
 * kept here are the opening and preparing of the file, the transaction around each history package
 * with its marker, and the notices sent after the commit. A history package goes through
 * receiveHistoryPackageForParsing into one round per kind, then through whatToDoWithPackage; on
 * failure everything is rolled back and the old markers return. The phone-book and history stores
 * share one transaction object, so a failure noted by one of them spoils the whole package.
 * connectToDatabase has to come before the work with the data.
 */
#include "chatterlysql.h"
#include "walcheckpointer.h"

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
#include "historyround.h"
#include "historyrowvalues.h"
#include "historytableupgrade.h"
#include "package.h"
#include "phones.h"
#include "schemachanges.h"
#include "schemamigration.h"

// history
#include "appglobals.h"
#include "attachmentblocks.h"
#include "attachmentrows.h"
#include "historyhousekeeping.h"
#include "numbernames.h"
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

// Begins the key of a group conversation: conversationKeys puts it before the conference id, so
// "7" becomes "UCONF7". It starts with the same U that getContactIdWithExtNoOrNumber puts before
// an unknown number, so that method has to test for it before it adds the U.
const QLatin1String kGroupConversation("UCONF");

} // namespace

// The call and message stores take references to *batchLookUps and *readState, so those two must
// be built before them. C++ initialises members in the order of their declaration in the class,
// not in the order written here, so the declarations have to keep this order as well.
ChatterlySql::ChatterlySql(QObject *parent)
    : QObject(parent)
    , phoneBook(std::make_unique<PhoneBookStore>(*this, transaction, receiveMutex, [this] {
        // the look-up indexes and the table of the book's numbers went with the book's tables:
        // they are made again from the book's end on, or by the next history package
        lookupIndexesChecked = false;
        // Only noted here. receivePackageForParsing looks at it after each book package and starts
        // the steps that make the indexes once the book's end has come.
        bookMadeAnew = true;
    }))
    , batchLookUps(std::make_unique<BatchLookUps>(*this, transaction))
    , readState(std::make_unique<ReadState>(*this, transaction))
    , callHistory(std::make_unique<CallHistoryStore>(*this, transaction, *batchLookUps, *readState,
                                                      [this] { checkHistoryTableSize(false); }))
    , messageHistory(std::make_unique<MessageHistoryStore>(*this, transaction, *batchLookUps, *readState,
                                                            [this] { checkHistoryTableSize(false); }))
    , databaseIdentity(std::make_unique<DatabaseIdentity>(database, receiveMutex))
{
    registerMetaTypes();
    // the PBX's message history has been read (below 3.6 there is none: the call history ends the
    // synchronisation)
    connect(this, &ChatterlySql::parsingMsgFinished, this, &ChatterlySql::settleMessagesLeftSending);
    // The version is asked when the signal arrives, not when the object is built, so the answer is
    // the one known at the end of the call history.
    connect(this, &ChatterlySql::parsingCallFinished, this, [this] {
        if (!PBXInfo::isXmlVersion36())
            settleMessagesLeftSending();
    });
    qDebug() << "ChatterlySql : constructor";
}

ChatterlySql::~ChatterlySql()
{
    // Qt wants nothing to use a connection when its name is removed. So the cached statements go
    // first, the file is committed and closed, the member gives up its hold on the connection, and
    // removeDatabase comes last. The name is copied beforehand because the member no longer has it
    // after the assignment.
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

// Arguments of queued signals are copied through Qt's meta-type system, which looks them up by the
// name in the signature. Without the registration such a call is refused with a warning and the
// package would never arrive.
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
    phoneBook->restartCycle();
    // Statements prepared on the former connection must not outlive it, so they go before
    // openDBConnection gives the member a new one.
    historyStatements.clear();
    // When opening fails only errorWhileConnecting goes out: none of the tables is touched, and
    // databaseConnected is not emitted.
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
    // the log's pages go back into the file beside this thread's work (PackageTransaction)
    WalCheckpointer::backstop(database);
    qDebug() << "ChatterlySql::connectToDatabase" << "Connected to database chatterlyDB.";
    emit databaseConnected();
    // history housekeeping (the history table may not exist yet on a new file: logged, harmless)
    lookupIndexesChecked = false;
    // These flags speak of the file that was open before. Left set, they would start index steps
    // for a book that was not rebuilt in this one.
    bookMadeAnew = false;
    lookUpsAhead = false;
    batchLookUps->forgetDatabase();
    checkHistoryTableSize(true);
    removeOldiestNotes();
    initializeUserDataTable();
    initializeTables();
    initializeHistoryTable();
    // Comes after the three initialisers, so that on a new file the tables exist before the
    // version is checked and a migration works on them.
    verifyDBversion();
    // The first half of a pair: settleMessagesLeftSending, connected in the constructor to the end
    // of the history, does the second. It has to run before the first history package of this
    // connection.
    noteMessagesLeftSending();
    queueUnfinishedMaps();
}

void ChatterlySql::clearOldDBConnection(QString connectionName)
{
    // The name is the one the account hand-over announces; this object's connection is its
    // thread's own, and while that stays registered the account's data cannot be removed.
    Q_UNUSED(connectionName)
    historyStatements.clear();
    // Closing comes before the member is emptied, and the member is emptied before the thread's
    // connection is removed, since Qt expects no QSqlDatabase object to refer to a connection that
    // is being removed. cleared is emitted even if no database was open, so whoever waits for this
    // component is answered.
    if (database.isOpen())
        database.close();
    database = QSqlDatabase();
    DBConnection::removeThreadConnection();
    emit cleared(componentId);
}

void ChatterlySql::resetOldConnection(QString id)
{
    // The id is not used for opening the file, only remembered below. restarted goes out after a
    // failed opening too; in that case errorWhileConnecting has been emitted before it.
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
    phoneBook->initializeTables();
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
    // Migrations started through this object run one after the other, even when they work on
    // different connections. A null pointer stands for the object's own connection.
    QMutexLocker lock(&migrationMutex);
    SchemaMigration::verifyDBversion(db ? *db : database);
}

void ChatterlySql::verifyDBversion()
{
    verifyDBversion(nullptr);
}

void ChatterlySql::syncRoundRestarted(QString kind)
{
    // The rounds and their cycleSpoilt flags are otherwise changed while a package is applied
    // under this mutex, so it is needed here too. The flag must fall when the rows are asked for
    // again: left set, receiveHistoryPackageForParsing would drop the repeated rows up to the next
    // RowEnd. A kind that is none of the three changes nothing.
    QMutexLocker lock(&receiveMutex);
    bool wasSpoilt = false;
    if (kind == QLatin1String("Book"))
        wasSpoilt = phoneBook->restartCycle();
    else if (kind == QLatin1String("HistoryCall"))
        wasSpoilt = std::exchange(callHistory->round().cycleSpoilt, false);
    else if (kind == QLatin1String("HistoryMsg"))
        wasSpoilt = std::exchange(messageHistory->round().cycleSpoilt, false);
    qDebug() << "ChatterlySql::syncRoundRestarted" << kind << "asked again from the stored marker"
             << (wasSpoilt ? "- the refused cycle's drop ends" : "");
}

// ---- statements ----

void ChatterlySql::notYet(const char *what) const
{
    qDebug() << "ChatterlySql::" << what << "not yet";
}

// ---- look-ups ----

QString ChatterlySql::firstContactId(const QString &statement, const QString &number, const char *head, int site)
{
    // An empty string means a closed database, a failed statement or no match. The callers'
    // statements have no ORDER BY, so if several contacts share a number, the one SQLite returns
    // first is taken. The head and the site serve only the log.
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

// Gives a key even for a number nobody has. An extension wins over a phone number; then a number
// that starts with "UCONF" is returned as it is, whatever the phones say; then comes the contact
// with that phone. Otherwise the number gets a "U": "123" without a contact becomes "U123".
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

// Also looks at extensions before phones, but answers with an empty string for an unknown number
// instead of making up a key. An error in the first statement ends the search; the phones are not
// tried then.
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

void ChatterlySql::receiveHistoryPackageForParsing(QSharedPointer<HistoryPackage> package)
{
    // Held until the method returns, the notices at the end included, so two packages never share
    // the rounds or the transaction object.
    QMutexLocker lock(&receiveMutex);
    if (!package)
        return;
    HistoryRound<HistoryItemCall> &callRound = callHistory->round();
    HistoryRound<HistoryItemMsg> &msgRound = messageHistory->round();
    // Copied before takeHistoryPackage overwrites them. After a rollback they are put back, so
    // that the markers in memory do not run ahead of the one in the database, which would skip the
    // rows that were lost.
    const QString keptCallMarker = callRound.marker;
    const QString keptMsgMarker = msgRound.marker;
    const QDate keptCallDate = callRound.lastDate;
    const QDate keptMsgDate = msgRound.lastDate;
    takeHistoryPackage(*package);
    const int rowType = package->getRowType();
    // A kind is worked on if it has rows, or if its round ended without any, since the end still
    // carries a marker to store. DelAll is taken from the package itself and lets both kinds run,
    // although takeHistoryPackage gives the row type to one of them only.
    bool runCalls = !callRound.rows.isEmpty() || callRound.rowType == AbstractPackage::RowEnd
                    || rowType == AbstractPackage::DelAll;
    bool runMsgs = !msgRound.rows.isEmpty() || msgRound.rowType == AbstractPackage::RowEnd
                   || rowType == AbstractPackage::DelAll;

    // a full synchronisation of a kind starts that kind afresh
    if (callRound.rowType == AbstractPackage::DelAll)
        callRound.cycleSpoilt = false;
    if (msgRound.rowType == AbstractPackage::DelAll)
        msgRound.cycleSpoilt = false;
    // Applying the rest of a spoilt cycle would store a later marker, and the rows that failed
    // would never be asked for again. If the second of three packages fails, the third is dropped
    // here, the marker of the first stays stored, and the next request starts from there.
    if (runCalls && callRound.cycleSpoilt) {
        qDebug() << "ChatterlySql::receiveHistoryPackageForParsing"
                 << "a call package of this cycle was not applied - dropping row type" << callRound.rowType;
        runCalls = false;
        callRound.marker = keptCallMarker;
        callRound.clearRows();
        // The end of the cycle ends the drop, so the next one is applied again. The signal is sent
        // although nothing was stored, because it reports that the kind is finished, and the
        // settling of messages left sending hangs on it.
        if (callRound.rowType == AbstractPackage::RowEnd) {
            callRound.cycleSpoilt = false;
            callRound.lastDate = kNoDate;
            emit parsingCallFinished();
        }
    }
    // Judged separately from the calls: a spoilt call cycle does not stop messages from being
    // applied, nor the other way round.
    if (runMsgs && msgRound.cycleSpoilt) {
        qDebug() << "ChatterlySql::receiveHistoryPackageForParsing"
                 << "a message package of this cycle was not applied - dropping row type" << msgRound.rowType;
        runMsgs = false;
        msgRound.marker = keptMsgMarker;
        msgRound.clearRows();
        if (msgRound.rowType == AbstractPackage::RowEnd) {
            msgRound.cycleSpoilt = false;
            msgRound.lastDate = kNoDate;
            emit parsingMsgFinished();
        }
    }
    // Nothing is left to write, either because the rows were dropped or because the package
    // brought nothing to do, so no transaction is opened.
    if (!runCalls && !runMsgs) {
        callRound.clearRows();
        msgRound.clearRows();
        return;
    }

    // Once per connection and per synchronisation cycle: a full phone-book synchronisation,
    // which runs before the history cycle, rebuilds its tables without them.
    if (!lookupIndexesChecked && database.isOpen()) {
        // what the book's end began and did not finish yet
        lookUpsAhead = false;
        // Done before the write transaction begins, so that a package that is rolled back does not
        // take the new indexes with it.
        HistoryHousekeeping::ensureLookupIndexes(database);
        phoneBook->lookupIndexesMade();
        batchLookUps->startNumberNames();
        lookupIndexesChecked = true;
        tellSchemaChange();
    }
    // Cleared only after the check above, so the closing package itself still finds its indexes
    // made, and the first package of the next cycle looks again.
    if (callRound.rowType == AbstractPackage::RowEnd || msgRound.rowType == AbstractPackage::RowEnd)
        lookupIndexesChecked = false;
    // Notices left from earlier work are thrown away first; what is sent at the end belongs to
    // this package alone.
    transaction.begin();
    transaction.dropLater();
    QSqlError transactionError;
    // Calls and messages of one package share this transaction: if either kind fails, the rows and
    // the marker of both are undone.
    if (DBConnection::beginWriteTransaction(database, &transactionError)) {
        if (runCalls)
            whatToDoWithPackage(callRound.rows);
        if (runMsgs)
            whatToDoWithPackage(msgRound.rows);
        // A package in which some statement failed is not even offered for commit. A commit that
        // fails is treated like a failed statement and leads to the rollback below.
        if (!transaction.failed() && !database.commit()) {
            transactionError = database.lastError();
            qDebug() << "ChatterlySql::receiveHistoryPackageForParsing" << "commit failed" << transactionError.text();
            transaction.spoil();
        }
    } else {
        qDebug() << "ChatterlySql::receiveHistoryPackageForParsing" << "no transaction"
                 << database.lastError().text();
        transaction.spoil();
    }
    transaction.end(transactionError);
    callRound.clearRows();
    msgRound.clearRows();

    if (transaction.failed()) {
        if (database.isOpen())
            database.rollback();
        // The queued notices speak of rows that the rollback has just removed, so they must not go
        // out.
        transaction.dropLater();
        callRound.marker = keptCallMarker;
        msgRound.marker = keptMsgMarker;
        callRound.lastDate = keptCallDate;
        msgRound.lastDate = keptMsgDate;
        if (runCalls) {
            // Read after the rollback, so it is the last committed marker and not the one this
            // package tried to store.
            const QString stored = storedHistoryMarker("LastHistoryMarker");
            qWarning() << "ChatterlySql::receiveHistoryPackageForParsing" << "call package not applied, row type"
                       << callRound.rowType << "- the stored marker stays" << stored;
            // A failure in the middle spoils what still follows in this cycle. If RowEnd itself
            // failed, nothing follows, and a flag left set would swallow the next cycle, the one
            // that is to bring the rows again.
            callRound.cycleSpoilt = callRound.rowType != AbstractPackage::RowEnd;
            transaction.reportNotApplied(QStringLiteral("HistoryCall"), stored);
            if (callRound.rowType == AbstractPackage::RowEnd) {
                callRound.lastDate = kNoDate;
                emit parsingCallFinished();
            }
        }
        // Reported as well when only the calls failed, because the rollback has undone both kinds.
        if (runMsgs) {
            const QString stored = storedHistoryMarker("lastHistMsgMarker");
            qWarning() << "ChatterlySql::receiveHistoryPackageForParsing" << "message package not applied, row type"
                       << msgRound.rowType << "- the stored marker stays" << stored;
            msgRound.cycleSpoilt = msgRound.rowType != AbstractPackage::RowEnd;
            transaction.reportNotApplied(QStringLiteral("HistoryMsg"), stored);
            if (msgRound.rowType == AbstractPackage::RowEnd) {
                msgRound.lastDate = kNoDate;
                emit parsingMsgFinished();
            }
        }
        return;
    }
    // The commit is done, so a listener that reads the database on hearing a notice finds the rows
    // it speaks of. They run in the order in which they were queued.
    const QVector<std::function<void()>> emissions = transaction.takeLater();
    for (const auto &emission : emissions)
        emission();
}

void ChatterlySql::takeHistoryPackage(HistoryPackage &package)
{
    HistoryRound<HistoryItemCall> &callRound = callHistory->round();
    HistoryRound<HistoryItemMsg> &msgRound = messageHistory->round();
    const int rowType = package.getRowType();
    // The rounds live longer than a package. Without this reset, and the one for messages, a kind
    // that has no part in this package would keep the type of the last one, and an old RowEnd
    // would end its cycle a second time.
    callRound.rowType = 0;
    callRound.missedAnnounced = package.missedCallsAnnounced;
    if (!package.calls.isEmpty()) {
        callRound.rowType = rowType;
        callRound.marker = package.getMarker();
        // The row pointers are added to what the round holds, and the package's own list is
        // emptied after it, so that only one of the two refers to them from now on.
        callRound.rows += package.calls;
        package.calls.clear();
    }
    msgRound.rowType = 0;
    if (!package.messages.isEmpty()) {
        msgRound.rowType = rowType;
        msgRound.marker = package.getMarker();
        msgRound.rows += package.messages;
        package.messages.clear();
    }
    // Without rows there is nothing to show which kind is meant, so the package's history type
    // decides. This is how a bare RowEnd or DelAll reaches its round.
    if (callRound.rows.isEmpty() && msgRound.rows.isEmpty()) {
        const bool calls = package.getHistoryType() == HistoryPackage::Calls;
        if (calls)
            callRound.rowType = rowType;
        else
            msgRound.rowType = rowType;
        // The end of a round carries the marker the next round starts from; a round resumed
        // after an interruption may bring no row before it, and its last row's marker would stay.
        if (rowType == AbstractPackage::RowEnd && !package.getMarker().isEmpty())
            (calls ? callRound.marker : msgRound.marker) = package.getMarker();
    }
}

QString ChatterlySql::storedHistoryMarker(const char *column)
{
    // A column name cannot be bound as a value, so it is put into the SQL text; the callers pass
    // literals. A failed query and a missing row both give an empty string.
    QSqlQuery query(database);
    if (query.exec(QStringLiteral("SELECT %1 FROM user_data WHERE id = 1;").arg(QLatin1String(column))) && query.next())
        return query.value(0).toString();
    return QString();
}

// These two overloads let the template applyOtherRowKind ask for the row's id without knowing
// whether it holds calls, which are known by HId, or messages, known by MId.
static int rowIdOf(const HistoryItemCall &call)
{
    return call.HId;
}

static int rowIdOf(const HistoryItemMsg &msg)
{
    return msg.MId;
}

// Has to run while the rows still exist, since their number and conference are read from the
// table. The ids of SMS messages are gathered on the way if the caller wants them. The order of
// the keys follows the order of the ids.
QStringList ChatterlySql::conversationsOfRows(const char *idColumn, const QVector<int> &ids, QStringList *smsIds)
{
    QVector<QPair<QString, QString>> owners;
    QSqlQuery query(transaction.database());
    query.prepare(
        QStringLiteral("SELECT CNumber, conferenceID, smsId FROM history WHERE %1 = ?").arg(QLatin1String(idColumn)));
    // The statement is prepared once; after each exec the positional binding starts again at the
    // first question mark. An id whose query fails is logged and passed over, so its conversation
    // may be absent from the result while the others are still found.
    for (int id : ids) {
        query.addBindValue(id);
        if (!query.exec()) {
            qDebug() << "ChatterlySql::conversationsOfRows ERROR" << query.executedQuery() << query.lastError();
            continue;
        }
        while (query.next()) {
            owners.append({query.value(0).toString(), query.value(1).toString()});
            if (smsIds && !query.value(2).toString().isEmpty())
                smsIds->append(query.value(2).toString());
        }
    }
    // Closes the SELECT before the look-ups of conversationKeys and the deletion of the rows that
    // follow on the same connection.
    query.finish();
    return conversationKeys(owners);
}

// Each pair is the number and the conference id of a row. A conference id decides alone: ("123",
// "7") gives "UCONF7". Without one the number is looked up, so ("123", "") gives the contact's id
// or "U123". Several rows of one conversation give one key, which spares the listeners repeated
// work.
QStringList ChatterlySql::conversationKeys(const QVector<QPair<QString, QString>> &owners)
{
    // keyed as the messaging window keys its conversations
    QStringList keys;
    for (const auto &owner : qAsConst(owners)) {
        const QString key = owner.second.isEmpty() ? getContactIdWithExtNoOrNumber(owner.first)
                                                   : kGroupConversation + owner.second;
        if (!key.isEmpty() && !keys.contains(key))
            keys << key;
    }
    return keys;
}

static const char *const kNotHandled = "Not handeled by whatToDoWithPackage(QVector<HistoryItem*> &histList)";

// The row kinds that calls and messages treat alike.
template <typename Item>
void ChatterlySql::applyOtherRowKind(int rowType, QVector<Item *> &rows)
{
    // Known at compile time, but the tests below are ordinary ifs: both branches are compiled for
    // both item types and must be valid for each. The functions called with rows are overloaded,
    // and the item type picks the one for calls or for messages.
    constexpr bool calls = std::is_same<Item, HistoryItemCall>::value;
    switch (rowType) {
    case AbstractPackage::AddField:
    case AbstractPackage::DelField:
        qDebug() << (rowType == AbstractPackage::AddField ? "HistoryPackage::AddField!!!!!"
                                                          : "HistoryPackage::DelField!!!!!")
                 << kNotHandled;
        // Fields are not added to or removed from the history table here. The views are only told
        // to read again, and that after the commit.
        transaction.emitLater([this] { emit updateHistoryModel(); });
        break;
    case AbstractPackage::DelRow: {
        // the conversations the rows belong to are known only before they go
        QVector<int> ids;
        // The same ids as in the list of numbers, but as text, which is the form
        // historyMessagesRemoved takes. They are collected for calls too and used for messages
        // only.
        QStringList mIds;
        for (const Item *row : qAsConst(rows)) {
            ids << rowIdOf(*row);
            mIds << QString::number(rowIdOf(*row));
        }
        QStringList smsIds;
        const QStringList keys = conversationsOfRows(calls ? "HId" : "MId", ids, &smsIds);
        // Must stay after conversationsOfRows: once the rows are gone there is no telling which
        // conversations they belonged to. The notice below captures copies of the lists, since it
        // runs after the rows have been released.
        deleteRowInTables(rows);
        // the open conversations, their tabs and the lists of recent calls and messages follow,
        // and a pop-up that announces one of the messages takes it back
        transaction.emitLater([this, keys, smsIds, mIds] {
            for (const QString &key : keys)
                emit historyRowsRemoved(key);
            if (!calls)
                emit historyMessagesRemoved(smsIds, mIds);
            emit updateHistoryModel();
        });
        break;
    }
    case AbstractPackage::DelAll:
        if (calls)
            deleteAllCallsInHistoryTable();
        else
            deleteAllMsgInHistoryTable();
        break;
    case AbstractPackage::Update:
        updateDataInTables(rows);
        transaction.emitLater([this] { emit updateHistoryModel(); });
        break;
    case AbstractPackage::UpdateAll:
        updateAllInHistory(rows);
        transaction.emitLater([this] { emit updateHistoryModel(); });
        break;
    default:
        if (!rows.isEmpty())
            qDebug() << "DEFAULT in switch!!!!!" << kNotHandled;
        break;
    }
}

void ChatterlySql::storeMarker(const QString &statement, const QString &marker, const char *who)
{
    const QVariant value(marker);
    // Runs inside the package's transaction like the rows themselves, so the marker moves on only
    // if they are kept. The prepared statement is kept in historyStatements under its text and
    // used again for the next package.
    transaction.runValues(historyStatements.get(statement), &value, 1, who, __LINE__, true);
}

void ChatterlySql::updateHistoryCallMarker(QString marker)
{
    // The column must be the one that receiveHistoryPackageForParsing names to storedHistoryMarker
    // for calls, otherwise the marker reported after a failure would not be the one stored here.
    // The same holds for the message marker below.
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
    // The stores call this as rows come in, and the table is looked at only every
    // sizeCheckEvery-th time: with a value of N the first N - 1 calls return here. With force the
    // counter is not raised, but the line below still sets it back, so the count starts anew.
    if (!force && ++sizeCheckCounter < HistoryHousekeeping::sizeCheckEvery)
        return;
    sizeCheckCounter = 0;
    QVector<QPair<QString, QString>> owners;
    // trimHistory fills owners with the number and conference id of what it removed. If the list
    // stays empty, no open conversation has to follow and no notice is queued.
    HistoryHousekeeping::trimHistory(database, &owners);
    if (owners.isEmpty())
        return;
    // the open conversations that showed the oldest rows, their tabs and the lists of recent
    // calls and messages follow, as after the PBX's deletions
    const QStringList keys = conversationKeys(owners);
    transaction.emitLater([this, keys] {
        for (const QString &key : keys)
            emit historyRowsRemoved(key);
        emit updateHistoryModel();
    });
}

void ChatterlySql::removeOldiestNotes()
{
    HistoryHousekeeping::removeOldiestNotes(database);
}

void ChatterlySql::deleteAllCallsInHistoryTable()
{
    batchLookUps->rowsReleased(1);
    // A failed deletion spoils the package, so it is rolled back together with its marker and the
    // full synchronisation cannot go on upon rows that should be gone. Messages are treated the
    // same way below.
    if (!HistoryHousekeeping::deleteAllCalls(database))
        transaction.spoil();
}

void ChatterlySql::deleteAllMsgInHistoryTable()
{
    batchLookUps->rowsReleased(2);
    if (!HistoryHousekeeping::deleteAllMsgs(database))
        transaction.spoil();
}

void ChatterlySql::deleteAllDataInHistoryTable()
{
    if (HistoryHousekeeping::deleteAllData(database))
        initializeHistoryTable();
}

QString ChatterlySql::getIdExtNoFromNumber(QString number)
{
    // Goes by way of the contact, so the number may be an extension or any of the contact's
    // phones. An unknown number, a failed query and a contact without an idextno all give an empty
    // string.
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
    messageHistory->refreshGpsPermissions(hi);
}

// ==== history: availability notice ====

void ChatterlySql::informAboutAvailability(QString idextno, bool delayFlag)
{
    // The timer belongs to this object: a wait still pending when it goes is dropped with it.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    // A coarse timer may be off by a few percent, which does not matter for the long wait; the
    // immediate check takes the precise one.
    timer->setTimerType(delayFlag ? Qt::CoarseTimer : Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer, idextno, delayFlag] {
        // The timer is still sending its signal here, so it may not be deleted directly;
        // deleteLater removes it once control is back in the event loop.
        timer->deleteLater();
        checkAvailabilityAndNotify(idextno, delayFlag);
    });
    // Even without a delay the check runs from the event loop a millisecond later, so the caller
    // has returned before anything is written.
    timer->start(delayFlag ? availabilityDelay : 1);
}

void ChatterlySql::checkAvailabilityAndNotify(QString idextno, bool delayFlag)
{
    QString state;
    // Several timers can be pending for one contact. The first whose notice is stored removes the
    // alert, and the later ones stop here, so the user is told once.
    if (!AppGlobals::statusAlert(idextno, &state)) {
        qDebug() << "NIE realizuje powiadomienia dla " << idextno
                 << " Prawdopodobnie w trakcie czekania zostalo zrealizowane.";
        return;
    }
    // Only a check after the wait insists on "FREE", since the contact may have become busy again
    // meanwhile. The immediate check does not look at the state. In both cases an alert that was
    // not fulfilled stays registered.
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
    // The message is made here and does not come from the PBX, so it has no id of its own there
    // and MId is 0. The item goes into the package below and from there into the message round.
    auto *item = new HistoryItemMsg;
    item->MId = 0;
    item->Date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    item->HType = HistoryItemMsg::ChatIn;
    item->unread = true;
    item->TypeMsg = HistoryItemMsg::availabilityNotice;
    item->number = query.value(0).toString();
    item->rawNumber = item->number;
    item->Text = tr("The contact is now available");
    // The number has been copied into the item, and the SELECT is closed before the package opens
    // its write transaction on the same connection.
    query.finish();

    QSharedPointer<HistoryPackage> package(new HistoryPackage);
    int type = HistoryPackage::Messages;
    package->setHistoryType(type);
    int rowType = AbstractPackage::AddRow;
    package->setRowType(rowType);
    package->messages.append(item);
    // The notice takes the same way as messages from the PBX: the same mutex, its own transaction,
    // and listeners told after the commit. It must therefore not be sent while receiveMutex is
    // already held here.
    receiveHistoryPackageForParsing(package);
    if (transaction.failed()) {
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
    // Determined before the store works on the package, and null is allowed: a null package is
    // never a book end, and it is still passed on to the store.
    const bool bookEnd = package && (package->roundEnd || package->getRowType() == AbstractPackage::RowEnd);
    const bool madeAnewBefore = bookMadeAnew;
    phoneBook->receivePackageForParsing(package);
    // The callback given to the store in the constructor sets bookMadeAnew during the call above.
    // A change from false to true therefore means that this very package made the tables anew.
    if (bookMadeAnew && !madeAnewBefore)
        tellSchemaChange();
    // the history's rows come next, once the PBX has answered
    if (bookEnd && std::exchange(bookMadeAnew, false)) {
        // The exchange in the condition is reached only at the book's end, so the flag survives
        // the packages in between and is cleared exactly when it is used: the steps are started
        // once for each rebuilding of the tables.
        lookUpsAhead = true;
        postLookUpsStep();
    }
    batchLookUps->mapNumberNamesLater();
}

// A full synchronisation of the book made its tables anew, without the history's look-up indexes
// and the table of its numbers. At the book's end the link registers for the live events and
// the PBX answers with every contact's presence before the history's first rows: this thread
// waits for them meanwhile, so that is where the indexes are made, one a step (a big book's
// take tens of milliseconds each), and the table begun, each step behind what the thread was
// handed: a package waits for one step at most. The history's first package then finds them
// there (one look at the schema) and starts the filling as it always did: filled at once, a big
// book's table takes longer than that wait, and its steps would take the processor from the
// link reading the presence. A history package that comes first does what is left itself and
// ends this.
void ChatterlySql::postLookUpsStep()
{
    // At most one step is waiting at a time. The call is queued even though it stays on the same
    // thread, so it runs behind the events that are already waiting, and it is dropped if this
    // object goes first.
    if (lookUpsStepPosted)
        return;
    lookUpsStepPosted = true;
    QMetaObject::invokeMethod(this, [this] { prepareLookUpsStep(); }, Qt::QueuedConnection);
}

void ChatterlySql::prepareLookUpsStep()
{
    // Cleared before the work, because postLookUpsStep would otherwise refuse to post the step
    // that follows this one.
    lookUpsStepPosted = false;
    // The flag may have fallen between posting and running: a history package has taken over the
    // work, or the connection was opened anew.
    if (!lookUpsAhead)
        return;
    // In these three cases the steps end for good instead of being tried again later. What is
    // missing is then left to the first history package, which makes the indexes itself while
    // lookupIndexesChecked is false.
    if (lookupIndexesChecked || !database.isOpen() || transaction.running()) {
        lookUpsAhead = false;
        return;
    }
    // True means that an index was made and more may be missing, so the step posts the next and
    // returns. With two indexes missing, two steps end here, and the third finds nothing to make
    // and goes on to begin the table of numbers.
    if (HistoryHousekeeping::createNextLookupIndex(database)) {
        tellSchemaChange();
        postLookUpsStep();
        return;
    }
    lookUpsAhead = false;
    NumberNames::begin(database);
    tellSchemaChange();
}

// The notices look up missed calls and new messages through a connection of their own. After a
// change of the schema SQLite reads it again there and prepares the statements anew, a few
// milliseconds, at their next run: told of a change this connection committed, they do it at once
// instead of in the next notice.
void ChatterlySql::tellSchemaChange()
{
    if (!database.isOpen())
        return;
    // SQLite keeps this number in the file and raises it with each change of the schema, so
    // comparing it with the last one seen costs one small read instead of a look at the tables.
    QSqlQuery &query = historyStatements.get(QStringLiteral("PRAGMA schema_version"));
    if (!query.exec() || !query.next())
        return;
    const qint64 version = query.value(0).toLongLong();
    // The statement stays in the cache, so it has to be ended by hand; left on its row it would
    // keep reading from the database.
    query.finish();
    // Compares and remembers in one step: 12 after 12 returns silently, 13 after 12 is stored and
    // told. Calling this too often is therefore harmless, and the callers need not know whether
    // they changed anything.
    if (version == std::exchange(seenSchemaVersion, version))
        return;
    SchemaChanges::tell();
}

void ChatterlySql::appendDataToTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                                      QVector<Phones *> &phones)
{
    phoneBook->appendDataToTables(groups, contacts, phones);
}

// Several names in this group exist again for calls and messages further down. The three lists
// make it the phone-book version; a single list of history items selects the other.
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

// ---- CallHistoryStore ----

void ChatterlySql::whatToDoWithPackage(QVector<HistoryItemCall *> &calls)
{
    // The list passed in is the round's own, so clearRows below empties the caller's list as well.
    // The row type has to be taken from the round before a new package resets it.
    HistoryRound<HistoryItemCall> &round = callHistory->round();
    // The store answers false for a row type it does not treat itself; those are the kinds that
    // calls and messages have in common.
    if (!callHistory->whatToDoWithPackage(calls))
        applyOtherRowKind(round.rowType, calls);
    round.clearRows();
    // An empty marker must not overwrite the stored one, or the next request would start from the
    // beginning. If a statement has failed before this, the transaction is spoilt and the marker
    // is rolled back with the rows.
    if (!round.marker.isEmpty())
        updateHistoryCallMarker(round.marker);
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
    HistoryRound<HistoryItemMsg> &round = messageHistory->round();
    if (!messageHistory->whatToDoWithPackage(msgs))
        applyOtherRowKind(round.rowType, msgs);
    // The marker is stored before the rows are released, the other way round than for calls. Both
    // orders work, since the marker is a field of the round apart from its rows.
    if (!round.marker.isEmpty())
        updateHistoryMsgMarker(round.marker);
    round.clearRows();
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

// Works on the connection passed in and not on this object's, so the caller decides in which
// connection, and in which transaction, the row is written. insertOwnMessageRow is used in the
// same way.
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
    // False means that the list could not be read; nothing is queued then, and the next connection
    // asks again.
    if (!MapAttachmentStore(database).unfinishedMaps(&ids))
        return;
    if (!ids.isEmpty())
        qDebug() << "ChatterlySql::queueUnfinishedMaps" << ids.size() << "maps to draw again";
    // Only announces the ids; nothing is drawn or stored here. Since connectToDatabase calls this
    // each time, a map that was interrupted is asked for again after a restart. The row ids have
    // 64 bits, the signal carries an int.
    for (qint64 id : qAsConst(ids))
        emit addMapToGet(int(id));
}

void ChatterlySql::settleMessagesLeftSending()
{
    // Reached by the connections made in the constructor: at the end of the message history, and
    // below version 3.6 also at the end of the call history.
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

// The read-state calls from here on go to ReadState, which was built on the same transaction
// object as the stores, so what it writes goes through the connection used for the packages.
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

// The date is passed on as text, just as it came; it is neither parsed nor checked on the way.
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

// This and the following questions are answered directly to the caller, through this object's
// connection. Qt allows a connection to be used only in the thread that opened it, so they have to
// be asked from there.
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
    // Gives nothing back, unlike isAllHistoryCallsRead; a caller that needs the answer at once has
    // to use that one.
    readState->checkIfAllHistoryCallsAreRead();
}

// ---- DatabaseIdentity ----

void ChatterlySql::onReceivedDBId(QString dbId)
{
    // The helper was given references to this object's connection and to receiveMutex, so it
    // follows a connection that is opened anew without being built again.
    databaseIdentity->onReceivedDBId(dbId);
}

