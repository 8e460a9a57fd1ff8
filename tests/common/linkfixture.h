#pragma once
// The link and the reader on loopback against the PBX test peer, as the tests of the link and
// of its modules set them up: the user's connection data and a Connection Thread placed and wired
// with the application controller's own functions.

#include "dbconnection.h"
#include "linkwiring.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "req_ans_manager.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr const char *kCatalogNumber = "100";

// Settings and data in folders of this run only, so that runs side by side do not meet, and
// the link's user logged in as far as the link needs to know.
inline void useRunFolders(const QTemporaryDir &dir, const QString &testName)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(QStringLiteral("KorvelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("%1_%2").arg(testName).arg(QCoreApplication::applicationPid()));
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    UserInfo::setCatalogNumber(QString::fromLatin1(kCatalogNumber));
}

// user_data of the link's database, written the way the preferences leave it; a user other
// than the run's own needs a link that opened that user's database (resetOldConnection)
inline bool writeUserData(const QString &serverIp, int savePassword = 1, const QString &password = QStringLiteral("secret"),
                          const QString &catalogNumber = QString::fromLatin1(kCatalogNumber))
{
    QDir().mkpath(DBConnection::userFolder(catalogNumber));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(DBConnection::databasePath(catalogNumber));
        ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS user_data (id INTEGER PRIMARY KEY, SavePassword "
                                         "INTEGER, CatalogNumber TEXT, Password TEXT, ServerIp TEXT, app_token TEXT)"));
        ok = ok && q.exec(QStringLiteral("DELETE FROM user_data"));
        // the link adds columns of its own (the message-history marker)
        q.prepare(QStringLiteral("INSERT INTO user_data (id, SavePassword, CatalogNumber, Password, ServerIp, "
                                 "app_token) VALUES (1, ?, ?, ?, ?, ?)"));
        q.addBindValue(savePassword);
        q.addBindValue(catalogNumber);
        q.addBindValue(password);
        q.addBindValue(serverIp);
        q.addBindValue(QStringLiteral("token"));
        ok = ok && q.exec();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

inline PBXConnect::Intervals shortIntervals()
{
    PBXConnect::Intervals i;
    i.wdTest = 100;
    i.wdOk = 400;
    i.reconnect = 200;
    i.noAnswer = 600;
    i.login = 600;
    i.greetingRetry = 200;
    i.connectWait = 2000;
    return i;
}

// The link and the reader in their own Connection Thread, wired with the controller's functions.
// With the stand-in login the watchdog starts as soon as the PBX has described itself; with the
// real one the link asks for the salt and logs in.
class Link
{
public:
    enum class Login { StandIn, Real };

    explicit Link(const PBXConnect::Intervals &intervals, Login login = Login::StandIn)
        : link(new PBXConnect)
        , reader(new PBXReader)
    {
        thread.setObjectName(QStringLiteral("Connection Thread"));
        link->setIntervals(intervals);
        placeLinkInThread(link, reader, &thread, &manager, &mutex);
        wireReaderWithLink(link, reader);
        if (login == Login::Real)
            wireLoginWithLink(link, reader);
        else
            // a stand-in the program never wires: the tests of the link's modules need no account
            QObject::connect(reader, &PBXReader::loginWithSalt, link, &PBXConnect::startWatchdog,
                             Qt::QueuedConnection);
        thread.start();
    }

    ~Link()
    {
        // as the controller does at exit: straight from its own thread
        link->deleteTimers();
        PBXConnect *l = link;
        PBXReader *r = reader;
        QMetaObject::invokeMethod(
            link,
            [l, r] {
                delete r;
                delete l;
            },
            Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait(5000);
    }

    void call(void (PBXConnect::*slot)()) { QMetaObject::invokeMethod(link, slot, Qt::QueuedConnection); }

    QThread thread;
    QMutex mutex;
    REQ_ANS_Manager manager;
    PBXConnect *link;
    PBXReader *reader;
};

} // namespace
