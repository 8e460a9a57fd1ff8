#include "dbconnection.h"

#include "accountsettings.h"
#include "dbschema.h"
#include "schemamigration.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QThread>
#include <QThreadStorage>
#include <QSet>
#include <QVector>
#include <QPair>

#include <atomic>

const QString DBConnection::noUserId = QStringLiteral("##NO_ID##");

namespace {

const QString kDriver = QStringLiteral("QSQLITE");
const QString kConnectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000");
const QString kFileName = QStringLiteral("/memory.db");

std::atomic<bool> s_closing{false};
std::atomic<bool> s_integrityDone{false};

// What this class registered: the file a connection was made for and the thread that owns it.
// Qt's own registry cannot tell either for a connection of another thread.
struct Registered
{
    QString path;
    QThread *owner = nullptr;
    QPointer<QThread> alive;
};

QMutex s_registryMutex;
QHash<QString, Registered> s_registered;
// the file whose folder is being deleted: no new connection to it meanwhile (guarded by the mutex)
QString s_removingPath;
// how long a deletion waits for pool jobs that read the file to finish
constexpr int kPoolJobWaitMs = 3000;

// Closes the thread's connection when the thread ends, so that a later thread that gets the same
// native id does not find a connection whose driver belongs to a dead thread, and so that the
// file is not held open by nobody.
struct ThreadConnectionReleaser
{
    ~ThreadConnectionReleaser() { DBConnection::removeThreadConnection(); }
};

QThreadStorage<ThreadConnectionReleaser *> &threadReleasers()
{
    static QThreadStorage<ThreadConnectionReleaser *> storage;
    return storage;
}

bool isMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || app->thread() == QThread::currentThread();
}

QString resolveUserId(const QString &userId)
{
    return userId == DBConnection::noUserId ? UserInfo::catalogNumber() : userId;
}

// caller holds s_registryMutex
void dropConnection(const QString &name, bool ownedByCaller)
{
    if (ownedByCaller) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen()) {
            db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    s_registered.remove(name);
}

// The stores checked in this run, and what to tell of one that was replaced.
QMutex s_checkMutex;
QSet<QString> s_checked;
std::function<void(const DBConnection::StoreReplaced &)> s_replacedHandler;
QVector<DBConnection::StoreReplaced> s_replacedUntold;
// the stores found not writable in this run: each is told once
QSet<QString> s_notWritable;
// the stores found in this run to refuse even reads (guarded by s_checkMutex)
QSet<QString> s_unusable;
std::function<void(const QString &)> s_notWritableHandler;
QStringList s_notWritableUntold;

// caller holds s_checkMutex
void tellNotWritable(const QString &path, const QString &reason, bool tell = true)
{
    if (s_notWritable.contains(path))
        return;
    s_notWritable.insert(path);
    const QString folder = QFileInfo(path).absolutePath();
    qWarning() << "DBConnection::noteWriteFailure" << "the store cannot be written:" << reason << "- folder" << folder;
    if (!tell)
        return;
    if (s_notWritableHandler)
        s_notWritableHandler(folder);
    else
        s_notWritableUntold << folder;
}

// the local settings of a store: its single rows, without what the PBX hands out again
const char *const kSettingsTables[] = {"user_data", "user_audio", "user_settings"};
const char *const kFromThePbx[] = {"lastBookMarker", "lastHistoryMarker", "lastHistMsgMarker", "DBId"};

using SavedRows = QVector<QPair<QString, QSqlRecord>>;

// Runs work on a connection of its own to the file, closed and forgotten afterwards.
template <typename Work>
void withFile(const QString &path, const QString &options, Work work)
{
    const QString name = QStringLiteral("storeCheck_") + DBConnection::threadConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
        db.setConnectOptions(options);
        db.setDatabaseName(path);
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A file that holds nothing: a store whose every write was lost (a full disk, a copy that never
// started). SQLite reads it as a new, empty database and would pass it; the account in it is gone.
bool isEmptyFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != 0)
        return false;
    // a store whose pages are all still in its journal is not empty
    const QFileInfo wal(path + QStringLiteral("-wal"));
    return !wal.exists() || wal.size() == 0;
}

bool storeIsSound(const QString &path, SavedRows &saved)
{
    if (isEmptyFile(path)) {
        qWarning() << "DBConnection::checkStore" << "the store is an empty file";
        return false;
    }
    bool sound = false;
    withFile(path, kConnectOptions, [&](QSqlDatabase &db) {
        if (!db.open()) {
            qWarning() << "DBConnection::checkStore" << "cannot open" << db.lastError().text();
            return;
        }
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA quick_check;"))) {
            qWarning() << "DBConnection::checkStore" << query.lastError().text();
        } else {
            QStringList findings;
            while (query.next() && findings.size() < 10)
                findings << query.value(0).toString();
            sound = findings == QStringList{QStringLiteral("ok")};
            if (!sound)
                qWarning() << "DBConnection::checkStore" << "check failed:" << findings;
        }
        if (sound)
            return;
        // A file cut short (a full disk, a copy that stopped) is shorter than its header says,
        // and SQLite then refuses every read, even of the first pages where the account lives.
        // A connection that may touch the schema reads what is still there; it only reads.
        QSqlQuery tolerant(db);
        if (!tolerant.exec(QStringLiteral("PRAGMA writable_schema = ON;")))
            qWarning() << "DBConnection::checkStore" << tolerant.lastError().text();
        for (const char *table : kSettingsTables) {
            QSqlQuery rows(db);
            if (rows.exec(QStringLiteral("SELECT * FROM %1 WHERE id = 1").arg(QLatin1String(table))) && rows.next())
                saved.append({QLatin1String(table), rows.record()});
        }
    });
    return sound;
}

// A store that reads well may still refuse every write (a read-only file or folder, another
// owner): one write that changes nothing tells, before the program relies on storing anything.
// Caller holds s_checkMutex.
void probeWritable(const QString &path)
{
    QSqlError failure;
    // the store's own pages could not be read: a folder that cannot hold the files a reader
    // needs beside the store
    bool unreadable = false;
    withFile(path, kConnectOptions, [&](QSqlDatabase &db) {
        if (!db.open()) {
            failure = db.lastError();
            unreadable = true;
            return;
        }
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
            failure = query.lastError();
            unreadable = true;
            return;
        }
        const int version = query.value(0).toInt();
        query.finish();
        if (!DBConnection::beginWriteTransaction(db, &failure))
            return;
        // the number stays as it is: only its page is written again
        if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version))) {
            failure = query.lastError();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return;
        }
        QSqlQuery commit(db);
        if (!commit.exec(QStringLiteral("COMMIT")))
            failure = commit.lastError();
    });
    if (DBConnection::storageProblem(failure) == DBConnection::StorageProblem::NotWritable) {
        if (unreadable)
            s_unusable.insert(path);
        tellNotWritable(path, failure.databaseText());
    }
    else if (failure.type() != QSqlError::NoError)
        qWarning() << "DBConnection::checkStore" << "write probe:" << failure.text();
}

QString moveAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".broken-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, target)) {
        qWarning() << "DBConnection::checkStore" << "cannot move the damaged store aside";
        return QString();
    }
    // the journal belongs to the damaged file and would spoil the new one
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString part = path + QLatin1String(suffix);
        if (QFileInfo::exists(part) && !QFile::rename(part, target + QLatin1String(suffix)))
            QFile::remove(part);
    }
    return target;
}

// The account as the installation settings keep it goes over what could still be read of the
// damaged file: it is what the user last connected with, and it is there whatever the damage.
void seedAccount(QSqlDatabase &db, const QString &userId)
{
    const AccountSettings account = AccountSettings::read();
    if (account.login != userId)
        return;
    QStringList assignments{QStringLiteral("catalogNumber = ?"), QStringLiteral("savePassword = ?")};
    QVariantList values{account.login, account.savePassword};
    if (!account.address.isEmpty()) {
        assignments << QStringLiteral("serverIp = ?");
        values << account.address;
    }
    if (account.hasLinkOptions) {
        assignments << QStringLiteral("encryptedXML = ?") << QStringLiteral("selfSignedCertyficate = ?");
        values << account.encrypted << account.selfSigned;
    }
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE user_data SET %1 WHERE id = 1").arg(assignments.join(QStringLiteral(", "))));
    for (const QVariant &value : qAsConst(values))
        update.addBindValue(value);
    if (!update.exec())
        qWarning() << "DBConnection::checkStore" << "the account was not kept" << update.lastError().text();
}

// the new store knows whom to log in, and where
bool hasAccount(QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT catalogNumber, serverIp FROM user_data WHERE id = 1")) && query.next()
        && !query.value(0).toString().isEmpty() && !query.value(1).toString().isEmpty();
}

bool makeStore(const QString &path, const QString &userId, const SavedRows &saved)
{
    bool accountKept = false;
    withFile(path, kConnectOptions, [&](QSqlDatabase &db) {
        if (!db.open()) {
            qWarning() << "DBConnection::checkStore" << "cannot make a new store" << db.lastError().text();
            return;
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL;"));
        DBSchema::initializeUserDataTable(db, "DBConnection::checkStore", true);
        DBSchema::initializeTables(db);
        DBSchema::initializeHistoryTable(db);
        SchemaMigration::verifyDBversion(db);
        for (const auto &row : saved) {
            // only the columns the new table has: the names come from this program's schema
            const QSqlRecord columns = db.record(row.first);
            QStringList assignments;
            QVariantList values;
            for (int i = 0; i < row.second.count(); ++i) {
                const QString column = row.second.fieldName(i);
                bool fromThePbx = column.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
                for (const char *pbx : kFromThePbx)
                    fromThePbx = fromThePbx || column.compare(QLatin1String(pbx), Qt::CaseInsensitive) == 0;
                const int index = columns.indexOf(column);
                if (fromThePbx || index < 0)
                    continue;
                assignments << db.driver()->escapeIdentifier(columns.fieldName(index), QSqlDriver::FieldName)
                                   + QStringLiteral(" = ?");
                values << row.second.value(i);
            }
            if (assignments.isEmpty())
                continue;
            QSqlQuery update(db);
            update.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE id = 1").arg(row.first, assignments.join(QStringLiteral(", "))));
            for (const QVariant &value : qAsConst(values))
                update.addBindValue(value);
            if (!update.exec())
                qWarning() << "DBConnection::checkStore" << "settings of" << row.first << "not kept"
                           << update.lastError().text();
        }
        seedAccount(db, userId);
        accountKept = hasAccount(db);
    });
    return accountKept;
}

// What a sound store says of itself: the account it names (login, PBX address; empty when it
// names none) and the version of its layout.
struct StoreIdentity
{
    QString login;
    QString address;
    int version = 0;
};

StoreIdentity storeIdentity(const QString &path)
{
    StoreIdentity identity;
    withFile(path, kConnectOptions, [&](QSqlDatabase &db) {
        if (!db.open())
            return;
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
            identity.version = query.value(0).toInt();
        query.finish();
        if (query.exec(QStringLiteral("SELECT catalogNumber, serverIp FROM user_data WHERE id = 1")) && query.next()) {
            identity.login = query.value(0).toString().trimmed();
            identity.address = query.value(1).toString();
        }
    });
    return identity;
}

// Two PBX addresses as the connection page takes them ("host" or "host:port") name the same PBX:
// the case of a host name does not count.
bool sameAddress(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The address the installation settings keep for this login; empty when they keep none for it.
QString installationAddress(const QString &userId)
{
    const AccountSettings account = AccountSettings::read();
    return account.login == userId ? account.address.trimmed() : QString();
}

// Once a run for each file, before anybody opens it.
void checkStore(const QString &path, const QString &userId)
{
    QMutexLocker lock(&s_checkMutex);
    if (s_checked.contains(path))
        return;
    s_checked.insert(path);
    if (!QFileInfo::exists(path))
        return;
    SavedRows saved;
    DBConnection::StoreReplaced replaced;
    if (storeIsSound(path, saved)) {
        // A store of another account in this account's folder (copied or restored over it) would
        // log in as that account and show its data; its settings are that account's too.
        const StoreIdentity identity = storeIdentity(path);
        const QString address = installationAddress(userId);
        if (!identity.login.isEmpty() && identity.login != userId) {
            qWarning() << "DBConnection::checkStore" << "the store of" << userId << "holds the account" << identity.login
                       << "at" << identity.address;
            replaced.otherLogin = identity.login;
            replaced.otherAddress = identity.address;
        } else if (!identity.login.isEmpty() && !address.isEmpty() && !identity.address.trimmed().isEmpty()
                   && !sameAddress(identity.address, address)) {
            // The same login at another PBX is another account: its book, histories and markers
            // are that PBX's, and its address would take the link there instead of to this
            // installation's.
            qWarning() << "DBConnection::checkStore" << "the store of" << userId << "was made at" << identity.address
                       << "- the installation's PBX is" << address;
            replaced.otherAddress = identity.address;
            replaced.otherPbx = true;
            replaced.installationAddress = address;
        } else if (identity.version > SchemaMigration::currentVersion) {
            // its tables are not this version's to change, nor to read as this version's
            qWarning() << "DBConnection::checkStore" << "the store was made by a newer version: user_version"
                       << identity.version << "above" << SchemaMigration::currentVersion;
            replaced.newerVersion = true;
        } else {
            probeWritable(path);
            return;
        }
        saved.clear();
    }
    const QString movedTo = moveAside(path);
    if (movedTo.isEmpty()) {
        // a file that can be neither read nor moved lies in a folder that cannot be written
        s_unusable.insert(path);
        tellNotWritable(path, QStringLiteral("the store can be neither read nor moved aside"));
        return;
    }
    qWarning() << "DBConnection::checkStore"
               << (!replaced.otherLogin.isEmpty() ? "the other account's store was moved to"
                   : replaced.otherPbx         ? "the other PBX's store was moved to"
                   : replaced.newerVersion     ? "the newer version's store was moved to"
                                               : "the damaged store was moved to")
               << movedTo << "- a new one is made; settings kept from" << saved.size() << "tables";
    replaced.movedTo = movedTo;
    replaced.accountKept = makeStore(path, userId, saved);
    qWarning() << "DBConnection::checkStore" << (replaced.accountKept ? "the account was kept" : "no account could be kept");
    if (s_replacedHandler)
        s_replacedHandler(replaced);
    else
        s_replacedUntold.append(replaced);
}

} // namespace

void DBConnection::setStoreReplacedHandler(std::function<void(const StoreReplaced &replaced)> handler)
{
    QMutexLocker lock(&s_checkMutex);
    s_replacedHandler = std::move(handler);
    if (!s_replacedHandler)
        return;
    for (const auto &untold : qAsConst(s_replacedUntold))
        s_replacedHandler(untold);
    s_replacedUntold.clear();
}

bool DBConnection::isValidUserId(const QString &userId)
{
    if (userId.isEmpty())
        return false;
    for (const QChar ch : userId) {
        if (!ch.isLetterOrNumber() && ch != QLatin1Char('_') && ch != QLatin1Char('-'))
            return false;
    }
    return true;
}

QString DBConnection::dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString DBConnection::userFolder(const QString &userId)
{
    if (!isValidUserId(userId))
        return QString();
    return dataFolder() + QLatin1Char('/') + userId;
}

QString DBConnection::databasePath(const QString &userId)
{
    const QString folder = userFolder(userId);
    return folder.isEmpty() ? QString() : folder + kFileName;
}

QString DBConnection::threadConnectionName()
{
    const auto id = reinterpret_cast<quintptr>(QThread::currentThreadId());
    return QStringLiteral("myConnection_") + QString::number(id, 16);
}

bool DBConnection::getDBConnection(QSqlDatabase &db, QString userId)
{
    const QString name = threadConnectionName();
    QThread *self = QThread::currentThread();
    if (!self->objectName().isEmpty()) {
        qDebug() << "DBConnection::getDBConnection"
                 << "Watek: " << self->objectName() << " dostaje polaczenie do bazy: " << name;
    }
    userId = resolveUserId(userId);
    const QString wantedPath = databasePath(userId);

    QMutexLocker lock(&s_registryMutex);
    if (QSqlDatabase::contains(name)) {
        const auto it = s_registered.constFind(name);
        const bool ours = it != s_registered.constEnd() && it->owner == self;
        if (ours && !wantedPath.isEmpty() && it->path == wantedPath) {
            db = QSqlDatabase::database(name, false);
            return true;
        }
        // A connection to another user's file (the user changed) or one left by an ended thread
        // with the same native id: never hand it out.
        qDebug() << "DBConnection::getDBConnection" << "Usuwam nieaktualne polaczenie:" << name;
        if (db.connectionName() == name)
            db = QSqlDatabase();
        dropConnection(name, ours);
    }

    qDebug() << "Tworze polaczenie do bazy:" << name;
    if (!wantedPath.isEmpty() && wantedPath == s_removingPath) {
        qDebug() << "DBConnection::getDBConnection" << "Dane usera sa wlasnie usuwane - nie otwieram bazy:" << userId;
        return false;
    }
    if (userId.isEmpty()) {
        qDebug() << "DBConnection::getDBConnection"
                 << "Nie znam jeszcze id usera - nie moge jeszcze otworzyc bazy.";
        return false;
    }
    if (wantedPath.isEmpty()) {
        qWarning() << "DBConnection::getDBConnection"
                   << "Niepoprawny numer katalogowy - nie otwieram bazy:" << userId;
        return false;
    }

    const QString folder = userFolder(userId);
    if (QDir().mkpath(folder)) {
        // the folder holds the user's messages and stored password: owner only
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QSqlDatabase created = QSqlDatabase::addDatabase(kDriver, name);
    created.setConnectOptions(kConnectOptions);
    qDebug() << "DBConnection::getDBConnection"
             << "Sciezka do bazy:" << folder << "(connection:" << name
             << " thread:" << self->objectName() << QThread::currentThreadId() << ")";
    created.setDatabaseName(wantedPath);
    s_registered.insert(name, Registered{wantedPath, self, QPointer<QThread>(self)});
    lock.unlock();

    if (!isMainThread() && !threadReleasers().hasLocalData())
        threadReleasers().setLocalData(new ThreadConnectionReleaser);
    db = created;
    return true;
}

bool DBConnection::openDBConnection(QSqlDatabase &db, QString userId)
{
    if (s_closing.load())
        return false;
    if (db.isOpen() && db.connectionName() == threadConnectionName()) {
        const QString wantedPath = databasePath(resolveUserId(userId));
        if (!wantedPath.isEmpty() && db.databaseName() == wantedPath)
            return true;
    }
    {
        const QString id = resolveUserId(userId);
        const QString path = databasePath(id);
        if (!path.isEmpty())
            checkStore(path, id);
    }
    if (!getDBConnection(db, userId))
        return false;
    if (!db.isOpen() && !db.open()) {
        // a connection that never opened is not kept: it would count as holding the file
        qWarning() << "DBConnection::openDBConnection" << db.lastError().text();
        db = QSqlDatabase();
        removeThreadConnection();
        return false;
    }
    QFile::setPermissions(db.databaseName(), QFile::ReadOwner | QFile::WriteOwner);

    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL;")))
        qDebug() << "Error during PRAGMA journal_mode=WAL;";

    if (!s_integrityDone.exchange(true)) {
        if (query.exec(QStringLiteral("PRAGMA integrity_check;"))) {
            qDebug() << "DB integrity check:";
            while (query.next())
                qDebug() << " =ic=>> " << query.value(0).toString();
        } else {
            qDebug() << "Error during PRAGMA integrity_check;";
        }
    }
    return true;
}

bool DBConnection::beginWriteTransaction(QSqlDatabase &db, QSqlError *error)
{
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    qDebug() << "DBConnection::beginWriteTransaction" << query.lastError().text();
    if (error)
        *error = query.lastError();
    return false;
}

bool DBConnection::storedValueIs(QSqlDatabase &db, const QString &table, const QString &column, const QVariant &value)
{
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 WHERE id = 1").arg(column, table)) || !query.next())
        return false;
    const QVariant stored = query.value(0);
    if (value.isNull() || stored.isNull())
        return value.isNull() && stored.isNull();
    switch (value.type()) {
    case QVariant::Bool:
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
    case QVariant::ULongLong: {
        bool ok = false;
        const qlonglong number = stored.toLongLong(&ok);
        return ok && stored.type() != QVariant::String && number == value.toLongLong();
    }
    case QVariant::String:
        return stored.type() == QVariant::String && stored.toString() == value.toString();
    default:
        return false;
    }
}

DBConnection::StorageProblem DBConnection::storageProblem(const QSqlError &error)
{
    // SQLite's primary result codes
    enum { Perm = 3, Busy = 5, Locked = 6, ReadOnly = 8, IoErr = 10, Full = 13, CantOpen = 14 };
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (ok) {
        if (code == Busy || code == Locked)
            return StorageProblem::Busy;
        if (code == IoErr || code == Full)
            return StorageProblem::NoRoom;
        if (code == ReadOnly || code == CantOpen || code == Perm)
            return StorageProblem::NotWritable;
    }
    const QString text = error.databaseText();
    if (text.contains(QLatin1String("disk is full")) || text.contains(QLatin1String("disk I/O error")))
        return StorageProblem::NoRoom;
    if (text.contains(QLatin1String("readonly database")) || text.contains(QLatin1String("unable to open database file"))
        || text.contains(QLatin1String("access permission denied")))
        return StorageProblem::NotWritable;
    if (text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("database table is locked")))
        return StorageProblem::Busy;
    return StorageProblem::None;
}

bool DBConnection::isStorageError(const QSqlError &error)
{
    const StorageProblem problem = storageProblem(error);
    return problem == StorageProblem::NoRoom || problem == StorageProblem::NotWritable;
}

void DBConnection::noteWriteFailure(const QSqlError &error, const QString &path, bool tell)
{
    if (storageProblem(error) != StorageProblem::NotWritable)
        return;
    const QString file = path.isEmpty() ? databasePath(UserInfo::catalogNumber()) : path;
    if (file.isEmpty())
        return;
    QMutexLocker lock(&s_checkMutex);
    tellNotWritable(file, error.databaseText(), tell);
}

void DBConnection::noteWriteRecovered(const QString &path)
{
    QMutexLocker lock(&s_checkMutex);
    s_notWritable.remove(path);
}

void DBConnection::setStoreNotWritableHandler(std::function<void(const QString &folder)> handler)
{
    QMutexLocker lock(&s_checkMutex);
    s_notWritableHandler = std::move(handler);
    if (!s_notWritableHandler)
        return;
    for (const QString &folder : qAsConst(s_notWritableUntold))
        s_notWritableHandler(folder);
    s_notWritableUntold.clear();
}

bool DBConnection::isStoreUsable(const QString &userId)
{
    const QString path = databasePath(resolveUserId(userId));
    QMutexLocker lock(&s_checkMutex);
    return !s_unusable.contains(path);
}

void DBConnection::disableDBConnections()
{
    s_closing.store(true);
}

bool DBConnection::isDisabled()
{
    return s_closing.load();
}

bool DBConnection::closeDBConnections()
{
    qDebug() << "Zamykam wszystkie polaczenia z baza...";
    QThread *self = QThread::currentThread();
    {
        QMutexLocker lock(&s_registryMutex);
        const QStringList names = QSqlDatabase::connectionNames();
        for (const QString &name : names) {
            // Qt refuses to hand out another thread's connection; removing it still closes the
            // file, and the worker threads are stopped by now.
            const auto it = s_registered.constFind(name);
            const bool ours = it == s_registered.constEnd() || it->owner == self;
            dropConnection(name, ours);
            qDebug() << "DBConnection::closeDBConnections" << "zamykam:" << name;
        }
    }
    const bool allClosed = QSqlDatabase::connectionNames().isEmpty();
    verifyDBFileHash(false);
    return allClosed;
}

void DBConnection::removeThreadConnection()
{
    const QString name = threadConnectionName();
    QMutexLocker lock(&s_registryMutex);
    if (!QSqlDatabase::contains(name))
        return;
    const auto it = s_registered.constFind(name);
    const bool ours = it != s_registered.constEnd() && it->owner == QThread::currentThread();
    dropConnection(name, ours);
}

bool DBConnection::removeUserData(QString userId, QString *error)
{
    if (userId.isEmpty())
        userId = UserInfo::catalogNumber();
    const QString folder = userFolder(userId);
    const QString path = databasePath(userId);
    const QString root = QDir::cleanPath(dataFolder());
    if (folder.isEmpty() || root.isEmpty() || !QDir::cleanPath(folder).startsWith(root + QLatin1Char('/'))) {
        if (error)
            *error = QStringLiteral("invalid user id");
        qWarning() << "DBConnection::removeUserData" << "Niepoprawny numer katalogowy:" << userId;
        return false;
    }

    QThread *self = QThread::currentThread();
    QMutexLocker lock(&s_registryMutex);
    s_removingPath = path;
    QStringList stillOpen;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        stillOpen.clear();
        bool onlyPoolJobs = true;
        const QStringList names = QSqlDatabase::connectionNames();
        for (const QString &name : names) {
            const auto it = s_registered.constFind(name);
            if (it == s_registered.constEnd() || it->owner == self) {
                dropConnection(name, true);
            } else if (it->alive.isNull() || it->alive->isFinished()) {
                dropConnection(name, false);
            } else if (it->path == path) {
                // On Linux the file of an open connection can be deleted under it, and the thread
                // would go on writing into a file nobody sees; refuse instead.
                stillOpen << QStringLiteral("%1 (%2 %3)").arg(name, it->alive->objectName(),
                                                              QLatin1String(it->alive->metaObject()->className()));
                onlyPoolJobs = onlyPoolJobs && it->alive->inherits("QThreadPoolThread");
            }
        }
        // A pool job (a list being read) lets go of its connection when it ends, and none can
        // open a new one meanwhile: wait a little for it rather than refuse.
        if (stillOpen.isEmpty() || !onlyPoolJobs || waited.elapsed() > kPoolJobWaitMs)
            break;
        lock.unlock();
        QThread::msleep(10);
        lock.relock();
    }
    if (!stillOpen.isEmpty()) {
        s_removingPath.clear();
        qWarning() << "DBConnection::removeUserData" << "Baza wciaz otwarta w watkach:" << stillOpen;
        if (error)
            *error = QStringLiteral("database still open in other threads");
        return false;
    }

    // the registry lock keeps every thread from recreating the folder while it goes
    const QFileInfo info(folder);
    bool removed = true;
    if (info.isSymLink())
        removed = QFile::remove(folder);
    else if (info.exists())
        removed = QDir(folder).removeRecursively();
    s_removingPath.clear();
    if (!removed) {
        qWarning() << "DBConnection::removeUserData" << "Nie moge usunac folderu:" << folder;
        if (error)
            *error = QStringLiteral("folder could not be deleted");
    }
    return removed;
}

void DBConnection::verifyDBFileHash(bool start)
{
    const QString mode = start ? QStringLiteral("START") : QStringLiteral("STOP");
    const QString path = databasePath(UserInfo::catalogNumber());
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        qDebug() << "DB_INFO on " << mode << ": DB file not exist.";
        return;
    }
    const QString timePattern = QStringLiteral("hh:mm:ss dd-MM-yyyy");
    qDebug() << "DB_INFO on " << mode << ": DB file: " << path << "\n size:" << info.size()
             << " \n permissions:" << info.permissions();
    qDebug() << " mozna czytac:" << info.isReadable();
    qDebug() << " czy link:" << info.isSymLink();
    qDebug() << " cel linku:" << info.symLinkTarget();
    qDebug() << " utworzony:" << info.birthTime().toString(timePattern);
    qDebug() << " ostatnia modyfikacja:" << info.lastModified().toString(timePattern);
    qDebug() << " ostatni odczyt" << info.lastRead().toString(timePattern);

    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    qDebug() << "Otwarcie pliku bazy do sprwdzenia hasha zakonczone: " << opened;
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!opened || !hash.addData(&file))
        return;
    const QString digest = QString::fromLatin1(hash.result().toHex());
    qDebug() << "HASH pliku bazy utworzony na " << mode << ": " << digest;

    QSettings settings;
    settings.beginGroup(QStringLiteral("User"));
    if (start) {
        const QString stored = settings.value(QStringLiteral("dbHash")).toString();
        if (stored == digest)
            qDebug() << "===>>> Hash zamykajacy i otwierajacy sa takie same !! Wszystko OK. <<<===";
        else if (!stored.isEmpty())
            qDebug() << "=========>>> ERROR!! Hash zamykajacy i otwierajacy sa rozne!! Plik bazy "
                        "zmodyfikowany po za aplikacją!!";
        else
            qDebug() << "Obliczam pierwszy hash pliku db...";
    } else {
        settings.setValue(QStringLiteral("dbHash"), digest);
    }
}
