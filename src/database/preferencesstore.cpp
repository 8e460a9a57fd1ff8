/*
 * Reads and writes the stored preferences: account data, custom buttons, button functions,
 * do-not-disturb and the SIP server. The methods share no state; they work on the connection the
 * caller passes in, which must be open. Reads that fill the caller's variables do so after a row
 * was found, so a false result leaves the earlier values in place. Failed statements go to the
 * log, and most writes give the caller no result; updateUserData does, and it also skips a write
 * that would change nothing.
 */
#include "preferencesstore.h"

#include "dbconnection.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Values are bound by position, so their order must follow the placeholders in sql. The log gets
// the statement with its question marks, not the bound values, under the caller's name given in
// who.
void runCustomButtonsUpdate(QSqlDatabase &db, const QString &sql, const QVariantList &values, const char *who)
{
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        qDebug() << who << sql << query.lastError().text();
        return;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (query.exec())
        qDebug() << who << sql;
    else
        qDebug() << who << sql << query.lastError().text();
}

} // namespace

// Takes the first row, as the query has no condition. A failed query is logged, while an empty
// table returns false silently.
bool PreferencesStore::readUserData(QSqlDatabase &db, UserData *data)
{
    QSqlQuery query(db);
    const bool ok = query.exec(QStringLiteral(
        "SELECT savePassword, catalogNumber, password, serverIp, encryptedXML, selfSignedCertyficate FROM user_data"));
    if (!ok)
        qWarning() << "PreferencesWidget::setupPrefDialog" << query.lastQuery() << query.lastError().text();
    if (!ok || !query.next())
        return false;
    // The indexes follow the SELECT list, so a column added there must go at the end or shift
    // them. savePassword counts as set for exactly 1: a stored 2 reads as false here, but as true
    // for the two toBool flags.
    data->savePassword = query.value(0).toInt() == 1;
    data->catalogNumber = query.value(1).toString();
    data->clearPassword = query.value(2).toString();
    data->serverIp = query.value(3).toString();
    data->encryptedXml = query.value(4).toBool();
    data->selfSignedCertificate = query.value(5).toBool();
    return true;
}

void PreferencesStore::enableSecureDelete(QSqlDatabase &db)
{
    QSqlQuery secureDelete(db);
    if (!secureDelete.exec(QStringLiteral("PRAGMA secure_delete = ON;")))
        qWarning() << "PreferencesWidget::setupPrefDialog" << secureDelete.lastError().text();
}

bool PreferencesStore::updateUserData(QSqlDatabase &db, const QString &sql, const QVariant &value)
{
    // The account's settings are written again at every start and every login: one that holds
    // its value already is left, so that a store another program holds for writing keeps
    // neither the window nor the login waiting. (The statements are this program's own.)
    static const QRegularExpression single(
        QStringLiteral("^UPDATE user_data SET +([A-Za-z_]+) = (\\?|NULL) WHERE id = 1;?$"));
    // For "UPDATE user_data SET password = NULL WHERE id = 1;" the captures are "password" and
    // "NULL", so the stored value is compared with a null QVariant and the value argument is
    // ignored; with "= ?" it is compared with value. A statement of another shape, such as one
    // setting two columns, does not match and is always executed. True therefore means the value
    // is stored, whether or not a write took place.
    const QRegularExpressionMatch match = single.match(sql);
    if (match.hasMatch()
        && DBConnection::storedValueIs(db, QStringLiteral("user_data"), match.captured(1),
                                       match.captured(2) == QLatin1String("NULL") ? QVariant() : value))
        return true;
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        qWarning() << "PreferencesWidget::updateUserData" << sql << query.lastError().text();
        return false;
    }
    // The NULL form has no placeholder, and binding a value to it would make the execution fail on
    // the parameter count. One value at most is bound, so the statement may hold a single question
    // mark.
    if (sql.contains(QLatin1Char('?')))
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << "PreferencesWidget::updateUserData" << query.lastQuery() << query.lastError().text();
        DBConnection::noteWriteFailure(query.lastError(), db.databaseName());
        return false;
    }
    return true;
}

// the default names are stored in English and shown in the program's language; a name the user
// gave stays as written
QString PreferencesStore::shownButtonName(const QString &stored)
{
    // The comparison is exact, so "all" is returned unchanged. The context in these markers must
    // equal the one passed to translate below, or the lookup finds nothing and the English text is
    // shown.
    static const char *const defaults[] = {QT_TRANSLATE_NOOP("ChatterlySql", "All"),
                                           QT_TRANSLATE_NOOP("ChatterlySql", "Working pause")};
    for (const char *name : defaults) {
        if (stored == QLatin1String(name))
            return QCoreApplication::translate("ChatterlySql", name);
    }
    return stored;
}

// The caller's count decides how many buttons are read, while the stored number goes out
// separately through number; the two need not be equal.
bool PreferencesStore::readCustomButtons(QSqlDatabase &db, int count, int *number, QStringList *codes,
                                         QStringList *texts)
{
    QSqlQuery query(db);
    const QString sql = QStringLiteral("SELECT * FROM ccCustomButtons WHERE id = 1;");
    if (!query.exec(sql)) {
        qDebug() << "ERROR nie moge Wczytac konfiguracji przyciskpw custom od CC" << sql << query.lastError().text();
        return false;
    }
    if (!query.next())
        return false;
    *number = query.value(1).toInt();
    // Cleared once the row is there, so repeated calls do not pile up entries and a failed read
    // keeps the old lists.
    codes->clear();
    texts->clear();
    for (int i = 0; i < count; ++i) {
        // From column 2 on, each button takes two columns, code then name: button index 0 reads
        // columns 2 and 3, index 2 reads 6 and 7. SELECT * makes this depend on the column order
        // of the table.
        codes->append(query.value(2 + 2 * i).toString());
        texts->append(shownButtonName(query.value(3 + 2 * i).toString()));
    }
    qDebug() << "PreferencesWidget::readCustomButtons" << query.value(0) << query.value(1) << query.value(2)
             << query.value(3);
    return true;
}

void PreferencesStore::saveCustomButtonsNumber(QSqlDatabase &db, int number)
{
    runCustomButtonsUpdate(db, QStringLiteral("UPDATE ccCustomButtons SET buttonsNumber= ?  WHERE id = 1;"), {number},
                           "PreferencesWidget::saveCustomButtonsNumber");
}

// SQL cannot bind column names, hence the assembled text: button 2 gives "SET button2code= ?,
// button2name= ?". The index must name a pair of columns the table has, otherwise prepare fails
// and nothing is stored.
void PreferencesStore::saveCustomButton(QSqlDatabase &db, int button, const QString &code, const QString &name)
{
    // the column names are built from the button's index only; the values are bound
    const QString sql = QStringLiteral("UPDATE ccCustomButtons SET ") + QStringLiteral("button") +
                        QString::number(button) + QStringLiteral("code") + QStringLiteral("= ?, ") +
                        QStringLiteral("button") + QString::number(button) + QStringLiteral("name") +
                        QStringLiteral("= ?  WHERE id = 1;");
    runCustomButtonsUpdate(db, sql, {code, name}, "PreferencesWidget::saveCustomButton");
}

// Runs the statement as it stands, without binding, and takes the first column of the first row.
// An error, a missing row and a NULL all give 0, which the caller cannot tell from a stored 0.
int PreferencesStore::readButtonFunction(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        qDebug() << "PreferencesWidget::readButtonFunction" << "ERROR: " << query.executedQuery() << "error str:"
                 << query.lastError().text();
        return 0;
    }
    if (!query.next()) {
        qDebug() << "PreferencesWidget::readButtonFunction" << "No data for " << statement;
        return 0;
    }
    return query.value(0).toInt();
}

// The caller supplies the whole statement, with one value for each placeholder in the same order.
// A failure shows up in the log alone.
void PreferencesStore::writeSettings(QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery query(db);
    query.prepare(statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        qDebug() << "PreferencesWidget::writeSettings" << "ERROR save to database:" << query.executedQuery()
                 << query.lastError().text();
}

bool PreferencesStore::readDnd(QSqlDatabase &db, Dnd *dnd)
{
    QSqlQuery query(db);
    const QString statement = QStringLiteral("SELECT * FROM user_dnd WHERE id = 1;");
    if (!query.exec(statement)) {
        qDebug() << "PreferencesWidget::setupDND" << "ERROR: " << query.executedQuery() << "error str:"
                 << query.lastError().text();
        return false;
    }
    if (!query.next()) {
        qDebug() << "PreferencesWidget::setupDND" << "No data for " << statement;
        return false;
    }
    // Read by position from SELECT *, so a column inserted ahead of these in user_dnd would shift
    // them. Any nonzero number switches a flag on.
    dnd->onInactivity = query.value(1).toInt() != 0;
    dnd->inactivityTime = query.value(2).toInt();
    dnd->afterExit = query.value(3).toInt() != 0;
    return true;
}

// The flag is stored as 1 or 0. An UPDATE that matches no row still succeeds, so the success line
// tells that the statement ran, not that a row with id 1 exists.
void PreferencesStore::saveEnableVoipIfAvailable(QSqlDatabase &db, bool on)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE user_data SET enableVoipIfAvailable = ? WHERE id = 1;"));
    query.addBindValue(on ? 1 : 0);
    if (query.exec())
        qDebug() << "UPDATE user_data SET enableVoipIfAvailable successful.";
    else
        qWarning() << "PreferencesWidget::saveEnableVoipIfAvailable" << query.lastQuery() << query.lastError().text();
}

// True means the row exists, not that a server is set: NULL columns come back as empty strings.
// The port is handled as text, here and when saved.
bool PreferencesStore::readSipServer(QSqlDatabase &db, QString *address, QString *port)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT sipServer, sipPort FROM user_data WHERE id = 1;"))) {
        qWarning() << "PreferencesWidget::loadSipServerSettings" << "SQL ERROR:" << query.lastQuery()
                   << query.lastError().text();
        return false;
    }
    if (!query.next()) {
        qWarning() << "PreferencesWidget::loadSipServerSettings"
                   << "No data for 'SELECT sipServer, sipPort FROM user_data WHERE id = 1'";
        return false;
    }
    *address = query.value(0).toString();
    *port = query.value(1).toString();
    return true;
}

// Address and port go in one statement, so a failure cannot leave a new address beside an old
// port.
void PreferencesStore::saveSipServer(QSqlDatabase &db, const QString &address, const QString &port)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE user_data SET sipServer = ?, sipPort = ? WHERE id = 1;"));
    query.addBindValue(address);
    query.addBindValue(port);
    if (!query.exec())
        qWarning() << "PreferencesWidget::saveSipServerSettings" << "SQL error: " << query.lastQuery()
                   << query.lastError().text();
}
