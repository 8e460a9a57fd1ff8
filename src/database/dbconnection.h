#pragma once
// Where a user's database lives and how each thread gets its own connection to it.

#include <QString>
#include <QVariant>
#include <QStringList>

#include <functional>

class QSqlDatabase;
class QSqlError;

class DBConnection
{
public:
    // user id that stands for the logged-in user
    static const QString noUserId;

    // Points the handle at the calling thread's connection (made when missing, not opened).
    static bool getDBConnection(QSqlDatabase &db, QString userId);
    // Points the handle at the calling thread's connection and opens it.
    static bool openDBConnection(QSqlDatabase &db, QString userId = noUserId);
    // From now on no thread gets an open connection again.
    static void disableDBConnections();
    static bool isDisabled();
    // Closes and removes every registered connection; records the file's digest.
    static bool closeDBConnections();
    // Logs the file's data and digest; start compares with the stored digest, stop stores it.
    static void verifyDBFileHash(bool start);

    // A user's store is checked once a run, before its first connection opens. One that fails
    // the check, is empty or cannot be opened is moved aside as "memory.db.broken-<time>" (kept
    // for support) and made anew, keeping the local settings that could still be read and the
    // account as the installation settings keep it; everything else comes again from the PBX.
    // A sound store that names another login than its folder's (another account's store put in
    // its place), or this login at another PBX address than the installation settings keep, or
    // that a newer version of the program made, is moved aside the same way, keeping none of its
    // settings.
    // The handler learns where the file went, whether the new store knows the account (login
    // and PBX address), and the other account where it was one; one set later still hears of a
    // store replaced before. It runs on the thread that opened the store.
    struct StoreReplaced
    {
        QString movedTo;
        bool accountKept = false;
        // the account the store named instead of its folder's; empty for a damaged store
        QString otherLogin;
        // the PBX address the store named, for another account or another PBX
        QString otherAddress;
        // the store was made for this login at another PBX (otherAddress) than the installation's
        // (installationAddress)
        bool otherPbx = false;
        QString installationAddress;
        // the store was made by a newer version of the program
        bool newerVersion = false;
    };
    static void setStoreReplacedHandler(std::function<void(const StoreReplaced &replaced)> handler);

    // Starts a write transaction that takes the write lock at once, waiting out the busy time.
    // A deferred one ("BEGIN") that reads first fails at its first write, without waiting, when
    // another connection committed in between ("database is locked").
    static bool beginWriteTransaction(QSqlDatabase &db, QSqlError *error = nullptr);
    // Whether the single row (id 1) of a settings table holds that value already (NULL for an
    // invalid or null value). A write of the same value still takes the store's write lock and
    // waits while another program holds it: the settings a start writes again are read first.
    // The table and column are this program's names, never outside text.
    static bool storedValueIs(QSqlDatabase &db, const QString &table, const QString &column, const QVariant &value);
    // Why the store itself could not take a write, as opposed to a refused statement: no room
    // (full disk or file system, I/O error) or no right to write (a read-only file or folder,
    // another owner). Either is worth asking again later.
    // Busy: another connection (of this program or another one) held the store's write lock
    // for longer than a write waits for it; nothing is wrong with the store
    enum class StorageProblem { None, NoRoom, NotWritable, Busy };
    static StorageProblem storageProblem(const QSqlError &error);
    static bool isStorageError(const QSqlError &error);
    // A write that failed because the store cannot be written is told once a run for each store
    // (path empty: the logged-in user's), through the handler, with the store's folder; the
    // store's check at the first open tries one write that changes nothing. Any thread; the
    // handler runs on the thread that noticed, and one set later still hears of it.
    // tell false: the caller tells the user itself; the store counts as told.
    static void noteWriteFailure(const QSqlError &error, const QString &path = QString(), bool tell = true);
    // a write to the store succeeded again: a later failure is told again
    static void noteWriteRecovered(const QString &path);
    static void setStoreNotWritableHandler(std::function<void(const QString &folder)> handler);
    // False once the check of the user's store (noUserId: the logged-in user's) found that it
    // cannot even be read: a folder that cannot be written, with a store already in it, lets the
    // store open while every statement on it fails (the files a reader needs beside it cannot be
    // made). Such a store is no better than none: whoever would fill it (the book, the
    // histories) asks this, not whether it is open. A store that reads and only refuses writes
    // (a read-only file) stays usable: what it holds is shown, and what cannot be stored is
    // asked for again later.
    static bool isStoreUsable(const QString &userId = noUserId);

    // Closes and forgets the calling thread's connection (for work that ends its use of the file).
    static void removeThreadConnection();
    // Deletes the user's data folder once no other running thread holds a connection to it; the
    // calling thread's connections are closed first. Empty userId: the logged-in user.
    static bool removeUserData(QString userId, QString *error = nullptr);

    // A catalog number becomes a folder name: letters, digits, "_" and "-" only, not empty.
    static bool isValidUserId(const QString &userId);
    static QString dataFolder();
    // empty when the user id is not valid
    static QString userFolder(const QString &userId);
    static QString databasePath(const QString &userId);
    static QString threadConnectionName();

private:
    DBConnection() = delete;
};
