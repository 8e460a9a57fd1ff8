/*
 * Rebuilds table history when a probe shows that a column is missing, and turns kinds stored as
 * words into numbers. Each rebuild copies the rows into history_backup, creates history anew and
 * copies them back; the statements are collected first and then run by rebuild() in one
 * transaction. Columns added by migration steps are looked up beforehand so that they survive. The
 * ReadDate rebuild reads MId and SendDate from the old table, so a table without MId has to go
 * through the other rebuild first.
 */
#include "historytableupgrade.h"

#include "dbconnection.h"
#include "dbschema.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Serves as target list and as select list, which keeps both in step. Its order must also match
// the columns of createHistoryBackupBasic, because the copy into that table names no target
// columns.
const QString kBasicColumns = QStringLiteral(
    "idX, source, HId, StartTime , HType    , CNumber  , CName    , CClir    , CType    , DialNumber , "
    "DialName , ColpNumber , ColpName , InfoType , InfoNumber , InfoName , InfoClir , DurationTime , "
    "Unread   , Record   , Attempts , number , smsId , type , typeSMS , text , recvTime , time , buffered");

// Columns that the numbered migration steps add to history. A file whose history already has
// some of them must keep them through a rebuild: the file's schema version says they exist, so
// no step would add them again, and their values (attachments, group conversations) would be lost.
struct MigratedColumn
{
    const char *name;
    const char *definition;
};
const MigratedColumn kMigratedColumns[] = {
    {"attachmentID", "attachmentID INTEGER DEFAULT 1"},
    {"conferenceID", "conferenceID TEXT DEFAULT NULL"},
    {"conferenceMSGId", "conferenceMSGId TEXT DEFAULT NULL"},
    {"conferenceParts", "conferenceParts TEXT DEFAULT NULL"},
    {"conferenceName", "conferenceName TEXT DEFAULT NULL"},
    {"conferenceType", "conferenceType INTEGER DEFAULT NULL"},
};

// The result follows the order of kMigratedColumns, not that of the table, so definitions and
// column lists built from it agree. The pointers refer to the static array and stay valid.
QList<const MigratedColumn *> migratedColumnsPresent(QSqlDatabase &db)
{
    QStringList present;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA table_info(history);"))) {
        // Column 1 of table_info is the column's name.
        while (query.next())
            present << query.value(1).toString();
    }
    QList<const MigratedColumn *> result;
    for (const MigratedColumn &column : kMigratedColumns) {
        if (present.contains(QLatin1String(column.name)))
            result << &column;
    }
    return result;
}

// A statement naming an unknown column fails, and any failure counts as missing. An empty table
// that has the column gives false.
bool probeColumnMissing(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        qDebug() << query.lastQuery() << query.lastError().text();
        return true;
    }
    if (query.next())
        qDebug() << statement;
    else
        qDebug() << "No data for '" + statement + "'";
    return false;
}

// The frame both rebuilds share: a fresh connection state, one transaction around the copy, and
// the backup dropped after the commit.
bool rebuild(QSqlDatabase &db, const QStringList &statements)
{
    // Closing also removes temporary tables, such as a history_backup that an earlier XML36
    // rebuild left on this connection.
    db.close();
    if (!db.open()) {
        qDebug() << "HistoryTableUpgrade" << db.lastError().text();
        return false;
    }
    qDebug() << "_chatterlyDB.transaction() = " << DBConnection::beginWriteTransaction(db);
    QSqlQuery query(db);
    bool ok = true;
    // Stops at the first failure. SQLite includes DROP and CREATE in the transaction, so the
    // rollback below brings the old history table back.
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            ok = false;
            break;
        }
    }
    if (ok) {
        query.finish();
        // a commit that fails (file busy) must not count as a done conversion
        ok = db.commit();
        if (!ok) {
            qDebug() << "COMMIT" << db.lastError().text();
            db.rollback();
            return false;
        }
        ok = query.exec(QStringLiteral("DROP TABLE history_backup;"));
    }
    if (!ok) {
        qDebug() << query.lastQuery() << query.lastError().text();
        db.rollback();
    }
    return ok;
}

// The rows must already be in history_backup when these statements run, since the first one drops
// history. The extra columns are added one by one after the table is created.
QStringList recreateHistory(const QList<const MigratedColumn *> &extras)
{
    QStringList statements{QStringLiteral("DROP TABLE history; "), QString::fromLatin1(DBSchema::createHistory)};
    for (const MigratedColumn *column : extras)
        statements << QStringLiteral("ALTER TABLE history ADD ") + QLatin1String(column->definition) + QLatin1Char(';');
    return statements;
}

// Each name is preceded by a comma so the text can follow a column list directly: attachmentID and
// conferenceID give " , attachmentID , conferenceID", and no extras give an empty text.
QString extraColumnList(const QList<const MigratedColumn *> &extras)
{
    QString list;
    for (const MigratedColumn *column : extras)
        list += QStringLiteral(" , ") + QLatin1String(column->name);
    return list;
}

} // namespace

bool HistoryTableUpgrade::checkIfAlterHistoryTable(QSqlDatabase &db)
{
    return probeColumnMissing(db, QStringLiteral("SELECT MId FROM history ;"));
}

bool HistoryTableUpgrade::checkIfAlterHistoryTableXML36(QSqlDatabase &db)
{
    return probeColumnMissing(db, QStringLiteral("SELECT ReadDate FROM history ;"));
}

bool HistoryTableUpgrade::alterHistoryTable(QSqlDatabase &db)
{
    const auto extras = migratedColumnsPresent(db);
    // This constant leaves its column list open; the extra definitions and the closing bracket are
    // appended here.
    QString backup = QString::fromLatin1(DBSchema::createHistoryBackupBasic);
    for (const MigratedColumn *column : extras)
        backup += QStringLiteral(", ") + QLatin1String(column->definition);
    backup += QStringLiteral(" ); ");
    const QString columns = kBasicColumns + extraColumnList(extras);

    // The values go in by position: basic columns first, then the extras, in the order in which
    // the backup was just defined.
    QStringList statements{backup,
                           QStringLiteral("INSERT INTO history_backup SELECT ") + columns
                               + QStringLiteral(" FROM history;")};
    statements << recreateHistory(extras);
    // Columns of the new table that are not listed, MId among them, take their defaults.
    statements << QStringLiteral("INSERT INTO history ( ") + columns + QStringLiteral("  ) SELECT ") + columns
                      + QStringLiteral(" FROM history_backup ; ");
    return rebuild(db, statements);
}

bool HistoryTableUpgrade::alterHistoryTableXML36(QSqlDatabase &db)
{
    const auto extras = migratedColumnsPresent(db);
    const QString extra = extraColumnList(extras);
    // Taking over every column under its old name needs no table definition, and keeps SendDate
    // readable after history is dropped.
    QStringList statements{QStringLiteral("CREATE TEMPORARY TABLE history_backup AS SELECT * FROM history ;")};
    statements << recreateHistory(extras);
    // The two lists are matched by position, which is how the old SendDate ends up in StatusDate.
    // ReadDate is not listed and takes its default.
    statements << QStringLiteral("INSERT INTO history ( ") + kBasicColumns
                      + QStringLiteral(" , MId , Status , StatusDate , Report , ReportDate , TypeMsg ") + extra
                      + QStringLiteral(" ) SELECT ") + kBasicColumns
                      + QStringLiteral(" , MId , Status , SendDate , Report , ReportDate , TypeMsg ") + extra
                      + QStringLiteral(" FROM history_backup ; ");
    return rebuild(db, statements);
}

bool HistoryTableUpgrade::adjustHistoryTableXML36ToEnums(QSqlDatabase &db)
{
    struct Kind
    {
        int number;
        const char *text;
    };
    // Two sets of words lead to the same numbers: ChatIn and IN both become 17, SmsOut and OUTSMS
    // both become 20.
    static const Kind kinds[] = {
        {1, "OutCall"}, {2, "InCall"},  {3, "MissedCall"}, {4, "ReceivedBySomeone"}, {5, "VoiceMail"},
        {17, "ChatIn"}, {18, "ChatOut"}, {19, "SmsIn"},    {20, "SmsOut"},           {17, "IN"},
        {18, "OUT"},    {19, "INSMS"},  {20, "OUTSMS"},
    };
    // Only a store from before the numbered kinds holds rows that name their kind in words, and
    // only such a store is written: every start runs this, and a write waits for the store while
    // another program holds it for writing, ahead of the login the start leads to.
    QStringList marks;
    // One placeholder for each pair, 13 in all, to match the values bound below.
    for (int i = 0; i < int(sizeof kinds / sizeof kinds[0]); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT 1 FROM history WHERE HType IN (%1) LIMIT 1").arg(marks.join(QLatin1Char(','))));
    for (const Kind &kind : kinds)
        query.addBindValue(QString::fromLatin1(kind.text));
    // Leaves only when the probe ran and found nothing; if the probe itself fails, the updates are
    // still tried.
    if (query.exec() && !query.next())
        return true;
    // The probe may still stand on its one row; finishing it ends the read before the updates
    // start.
    query.finish();
    for (const Kind &kind : kinds) {
        // The new number is bound first, the old word second. A converted row matches none of the
        // later words, so the order of the pairs does not matter.
        query.prepare(QStringLiteral("UPDATE history SET HType = ? WHERE HType = ?"));
        query.addBindValue(kind.number);
        query.addBindValue(QString::fromLatin1(kind.text));
        if (!query.exec()) {
            qDebug() << "ChatterlySql::adjustHistoryTableXML36ToEnums" << __LINE__ << "ERROR sql"
                     << query.lastQuery() << query.lastError().text();
        }
    }
    return true;
}
