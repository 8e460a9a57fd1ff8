/*
 * Runs the link's SQL statements over one QSqlDatabase handle that open() fills through
 * DBConnection and release() or the destructor lets go. The reading methods build their queries on
 * that handle, so open() has to succeed first. A failed statement is logged and gives the caller
 * the same false or empty result as a missing row.
 */
#include "linkdatabase.h"

#include "dbconnection.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The column order is tied to readUserData(), which reads by position: value(1) is CatalogNumber,
// value(4) is app_token.
const char *const kUserDataQuery = "SELECT SavePassword, CatalogNumber, Password, ServerIp, app_token FROM "
                                   "user_data";

} // namespace

LinkDatabase::~LinkDatabase()
{
    // After release() the handle is empty and not open, so the registered connection name is left
    // alone here.
    if (!m_db.isOpen())
        return;
    const QString name = m_db.connectionName();
    m_db.commit();
    m_db.close();
    qDebug() << "LinkDatabase::~LinkDatabase"
             << "Proba zamykania polaczenia do bazy...";
    // removeDatabase() needs every handle to the connection gone, so the member is emptied first;
    // the name was copied above because an empty handle no longer knows it.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

bool LinkDatabase::open(const QString &userId)
{
    m_userId = userId;
    return DBConnection::openDBConnection(m_db, userId);
}

bool LinkDatabase::isUsable() const
{
    return m_db.isOpen() && DBConnection::isStoreUsable(m_userId.isEmpty() ? DBConnection::noUserId : m_userId);
}

void LinkDatabase::release()
{
    if (!m_db.isValid())
        return;
    m_db.close();
    m_db = QSqlDatabase();
}

bool LinkDatabase::readUserData(UserData &data)
{
    QSqlQuery query(m_db);
    if (!query.exec(QLatin1String(kUserDataQuery))) {
        qWarning() << "LinkDatabase::readUserData" << query.lastQuery() << query.lastError().text();
        return false;
    }
    if (!query.next()) {
        qDebug() << "No data for 'SELECT SavePassword, CatalogNumber, Password, "
                    "ServerIp, app_token FROM "
                    "user_data'";
        return false;
    }
    // Only the number 1 counts as true; NULL, 0 or 2 all give false. The fields of data are first
    // written here, so a false return leaves them as the caller set them.
    data.savePassword = query.value(0).toInt() == 1;
    data.catalogNumber = query.value(1).toString();
    data.password = query.value(2).toString();
    data.serverIp = query.value(3).toString();
    data.appToken = query.value(4).toString();
    return true;
}

void LinkDatabase::forgetPassword()
{
    if (!m_db.isOpen())
        return;
    QSqlQuery query(m_db);
    // The row stays and only its password becomes NULL, which readUserData() then returns as an
    // empty string.
    if (!query.exec(QStringLiteral("UPDATE user_data SET Password = NULL WHERE id = 1;")))
        qWarning() << "LinkDatabase::forgetPassword"
                   << "ERROR sql query:" << query.lastQuery() << query.lastError().text();
}

QByteArray LinkDatabase::storedMarker(const char *statement, const char *head)
{
    QSqlQuery query(m_db);
    if (!query.exec(QLatin1String(statement))) {
        qWarning() << head << query.lastQuery() << query.lastError().text();
        return QByteArray();
    }
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

QString LinkDatabase::lastHistoryMsgMarker()
{
    QSqlQuery query(m_db);
    if (query.exec(QStringLiteral("SELECT lastHistMsgMarker FROM user_data WHERE id = 1;"))) {
        if (query.next()) {
            qDebug() << "LinkDatabase::lastHistoryMsgMarker" << query.lastQuery();
            return query.value(0).toString();
        }
        qDebug() << "LinkDatabase::lastHistoryMsgMarker"
                 << "No data for 'SELECT lastHistMsgMarker FROM user_data where id = 1'";
        return QString();
    }
    qWarning() << "LinkDatabase::lastHistoryMsgMarker" << query.lastQuery() << query.lastError().text();
    // Any failure of the SELECT leads here and is treated as a missing column. This call still
    // returns an empty string; once the column is added, the next call can read its default of 0.
    QSqlQuery alter(m_db);
    if (alter.prepare(QStringLiteral("ALTER TABLE user_data ADD lastHistMsgMarker TEXT DEFAULT 0;")) && alter.exec())
        qDebug() << "LinkDatabase::lastHistoryMsgMarker"
                 << "Adding lastHistMsgMarker to table user_data";
    else
        qWarning() << "LinkDatabase::lastHistoryMsgMarker" << alter.lastQuery() << alter.lastError().text();
    return QString();
}
