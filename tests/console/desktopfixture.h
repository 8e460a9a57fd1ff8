/*
 * Writes and reads the rows of hlmb_desktop_contacts with plain SQL, so that what the tested
 * widgets stored is judged by the table itself. The folders and application names have to be set
 * first, because the database and the settings are looked up through them; then a user is opened,
 * and the filled connection goes into every row helper until it is closed again. The writing
 * helpers answer with a bool, while the reading ones put a failure into the text they return, so
 * it shows up in the test's comparison. The desktop settings go through QSettings and need no open
 * database.
 */
#pragma once
// Shared by the console desktop tests: private folders and settings, a user's database opened in
// the GUI thread as the console window holds it, and looks into the table of desktop tiles.

#include "dbconnection.h"
#include "userdatabasepreparation.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

namespace DesktopFixture {

// Has to run before the first standard path or QSettings is asked for. Qt builds these paths from
// the two XDG variables and from the organization and application names, so a later call would
// leave part of the data in the old place.
inline void useFolders(const QString &root)
{
    qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerDesktopTest"));
}

// the user's database as the preferences prepare it, on the GUI thread's connection
inline bool openUser(QSqlDatabase &db, const QString &login)
{
    UserInfo::setCatalogNumber(login);
    return UserDatabasePreparation::connectToDatabase(db, login, true);
}

// The caller's handle is emptied before the connection is removed, since Qt counts a connection as
// in use while a QSqlDatabase copy of it lives.
inline void closeUser(QSqlDatabase &db)
{
    db = QSqlDatabase();
    DBConnection::removeThreadConnection();
}

// The values are bound by position, the first one to the first question mark. The warning prints
// the statement and the driver's text, because the caller sees only false.
inline bool exec(QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (query.exec())
        return true;
    qWarning() << "DesktopFixture::exec" << sql << query.lastError().text();
    return false;
}

// the rows of a desktop, by row then column: "x,y id conf name number"
inline QStringList rows(QSqlDatabase &db, int desktop)
{
    QStringList out;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT posX, posY, contactid, isConference, name, number FROM "
                                 "hlmb_desktop_contacts WHERE desktopNum = ? ORDER BY posY, posX"));
    query.addBindValue(desktop);
    // A failed query comes back as one row beginning with ERROR, so it cannot pass for an empty
    // desktop.
    if (!query.exec())
        return {QStringLiteral("ERROR ") + query.lastError().text()};
    while (query.next())
        out << QStringLiteral("%1,%2 %3 %4 %5 %6")
                   .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString(), query.value(4).toString(), query.value(5).toString());
    return out;
}

// the six conference values of a row, joined by ","
inline QString conferenceValues(QSqlDatabase &db, int desktop, int x, int y)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT microphoneMode, joinMicrophoneMode, denoising, muteBackground, voiceLevel, "
                                 "silenceTime FROM hlmb_desktop_contacts WHERE desktopNum = ? AND posX = ? AND posY = ?"));
    query.addBindValue(desktop);
    query.addBindValue(x);
    query.addBindValue(y);
    // A query that fails and a cell without a row give the same text.
    if (!query.exec() || !query.next())
        return QStringLiteral("<none>");
    QStringList values;
    for (int i = 0; i < 6; ++i)
        values << query.value(i).toString();
    return values.join(QLatin1Char(','));
}

inline bool addTile(QSqlDatabase &db, int desktop, int x, int y, const QString &contactid, int isConference,
                    const QString &name, const QString &number)
{
    return exec(db,
                QStringLiteral("INSERT INTO hlmb_desktop_contacts (posX, posY, desktopNum, contactid, isConference, "
                               "name, number) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {x, y, desktop, contactid, isConference, name, number});
}

inline bool addConference(QSqlDatabase &db, int desktop, int x, int y, const QString &id, const QString &name,
                          const QString &members, const QString &values)
{
    // The values come in column order: "1,1,0,1,160,2500" stores 160 as voiceLevel and 2500 as
    // silenceTime. For a list that is too short, value(i) gives a null string for the rest.
    const QStringList v = values.split(QLatin1Char(','));
    return exec(db,
                QStringLiteral("INSERT INTO hlmb_desktop_contacts (posX, posY, desktopNum, contactid, isConference, "
                               "name, number, microphoneMode, joinMicrophoneMode, denoising, muteBackground, "
                               "voiceLevel, silenceTime) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {x, y, desktop, id, name, members, v.value(0), v.value(1), v.value(2), v.value(3), v.value(4),
                 v.value(5)});
}

// a phone-book contact whose PBX id is its contact id
inline bool addContact(QSqlDatabase &db, int id, const QString &name, const QString &extno)
{
    return exec(db, QStringLiteral("INSERT INTO contacts (contactid, name, extno, idextno) VALUES (?, ?, ?, ?)"),
                {id, name, extno, QString::number(id)});
}

inline QVariant desktopSetting(const QString &key)
{
    return QSettings().value(QStringLiteral("User/hlmb_desktops/") + key);
}

inline void setDesktopSetting(const QString &key, const QVariant &value)
{
    // QSettings objects of one process share their values, so desktopSetting sees this at once
    // through its own temporary object.
    QSettings().setValue(QStringLiteral("User/hlmb_desktops/") + key, value);
}

} // namespace DesktopFixture
