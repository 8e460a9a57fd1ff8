/*
 * Compares the database id received from the PBX with the one stored in row 1 of user_data and
 * brings the local data in line with it. An equal id changes nothing, and an empty stored one is
 * just filled in. A different id clears the history, attachment rows and markers in the same write
 * transaction that stores the new id. Attachment folders on disk go last, once that commit has
 * succeeded.
 */
#include "databaseidentity.h"

#include "dbconnection.h"

#include "userinfo.h"

#include <QDebug>
#include <QDir>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// ---- database identity ----

void DatabaseIdentity::onReceivedDBId(QString dbId)
{
    qDebug() << "ChatterlySql::onReceivedDBId" << "DBId from pbx=" << dbId;
    if (dbId.isEmpty() || dbId.toLower() == QLatin1String("unknown")) {
        qDebug() << "ChatterlySql::onReceivedDBId" << "brak DBId - nic do zrobienia";
        return;
    }
    // noUserId resolves to the current catalog number, so this opens the logged-in user's file.
    if (!DBConnection::openDBConnection(database, DBConnection::noUserId)) {
        qDebug() << "ChatterlySql::onReceivedDBId"
                 << "ERROR Nie udalo mi sie otworzyc bazy - nie moge zweryfikowac DBId!";
        return;
    }
    QMutexLocker lock(&receiveMutex);

    // The marker tells a failed read or a missing row from an empty DBId: the first must stop
    // here, the second means that no id was stored yet.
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

    // BEGIN IMMEDIATE takes SQLite's write lock up front, so a busy database stops the change
    // before anything is deleted.
    if (!DBConnection::beginWriteTransaction(database)) {
        qDebug() << "ChatterlySql::onReceivedDBId" << "no transaction" << database.lastError().text();
        return;
    }
    struct Step
    {
        const char *sql;
        const char *error;
    };
    // Attachment rows with an id of 1 or lower stay.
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
    // The id is written after the clearing; if any step fails, the rollback keeps the old id, so
    // receiving the new one again repeats the whole change.
    if (ok) {
        QSqlQuery query(database);
        query.prepare(QStringLiteral("UPDATE user_data SET DBId=? WHERE id=1;"));
        query.addBindValue(dbId);
        if (!query.exec()) {
            qDebug() << "ChatterlySql::onReceivedDBId"
                     << "ERROR nieudany zapis DBId do bazy!!" << query.lastError().text();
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
    // An invalid catalog number gives an empty folder; without this return the path below would
    // become "/attachments/files/" at the filesystem root.
    if (userFolder.isEmpty())
        return;
    QDir files(userFolder + QStringLiteral("/attachments/files/"));
    const QStringList folders = files.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        if (!QDir(files.filePath(folder)).removeRecursively())
            qDebug() << "ChatterlySql::onReceivedDBId" << "nie udalo sie usunac" << files.filePath(folder);
    }
}
