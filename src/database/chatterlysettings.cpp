/*
 * Reads and writes single columns of the row with id 1 in user_settings and user_data. The plain
 * getters hand a literal SELECT to readValue and convert the QVariant that comes back, and the
 * plain setters hand an UPDATE with its values to write; window rectangles go through rectFrom and
 * writeGeometry, for three of the windows also through readGeometry. The statements run at once on
 * the connection given to the constructor, and a failure is logged and answered with a fallback,
 * not passed on to the caller. The setters update and never insert, so a value is kept only if the
 * row with id 1 already exists.
 */
#include "chatterlysettings.h"

#include <QDebug>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// In seconds, like the argument of setBRBDelayTime. getBRBDelayTime answers with it when the
// statement fails or finds no row; a NULL in an existing row is not such a case and reads as 0.
const int kDefaultBRBDelay = 300;

} // namespace

ChatterlySettings::ChatterlySettings(QSqlDatabase *db, QObject *parent) : QObject(parent), db(db) {}

// ---- statements ----

ChatterlySettings::Read ChatterlySettings::select(QSqlQuery &query, const char *statement, Failure failure)
{
    // The query belongs to the caller because the value is read from it afterwards: on Row it
    // stands on the first record and value(0) may be taken, on the other two results there is no
    // record to read.
    if (!query.exec(QString::fromLatin1(statement))) {
        logFailure(query, failure);
        return Read::Failed;
    }
    return query.next() ? Read::Row : Read::NoRow;
}

// A failed statement has been logged by select already, so only a missing row is reported here.
// The two noRow texts are printed side by side when a head is given, otherwise the text stands
// alone.
QVariant ChatterlySettings::readValue(const char *statement, Failure failure, const char *noRowHead,
                                      const char *noRowText, bool logStatement, const QVariant &fallback)
{
    QSqlQuery query(*db);
    const Read read = select(query, statement, failure);
    if (read == Read::NoRow) {
        if (noRowHead)
            qDebug() << noRowHead << noRowText;
        else
            qDebug() << noRowText;
    }
    // Failed and NoRow end in the same fallback, so a getter built on this cannot tell its caller
    // which of them happened.
    if (read != Read::Row)
        return fallback;
    if (logStatement)
        qDebug() << statement;
    return query.value(0);
}

// Values are bound by position: their order in the list must be the order of the question marks.
// True means that the statement ran, not that a row changed; an UPDATE that matches no row also
// succeeds.
bool ChatterlySettings::write(const char *statement, const QVariantList &values, const char *successText,
                              Failure failure)
{
    QSqlQuery query(*db);
    query.prepare(QString::fromLatin1(statement));
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        logFailure(query, failure);
        return false;
    }
    if (successText)
        qDebug() << successText;
    return true;
}

// The fields of the Failure choose the form, and who is tested first, so a word without a who has
// no effect. For getCallShortcut the single line reads: its name, "ERROR:", the SQL, the error.
void ChatterlySettings::logFailure(const QSqlQuery &query, Failure failure) const
{
    if (!failure.who) {
        qDebug() << query.executedQuery();
        qDebug() << query.lastError();
    } else if (failure.word) {
        qDebug() << failure.who << failure.word << query.executedQuery() << query.lastError();
    } else {
        qDebug() << failure.who << query.executedQuery() << query.lastError();
    }
}

// Expects left, top, width and height in columns 0 to 3. The position is set before the size
// because setLeft and setTop move one edge and so change the size, while setWidth and setHeight
// count from the edges already set: 10, 20, 300, 200 gives right 309 and bottom 219. Four NULLs,
// as in columns just added, give right and bottom -1, which equals QRect().
QRect ChatterlySettings::rectFrom(const QSqlQuery &query)
{
    QRect rect;
    rect.setLeft(query.value(0).toInt());
    rect.setTop(query.value(1).toInt());
    rect.setWidth(query.value(2).toInt());
    rect.setHeight(query.value(3).toInt());
    return rect;
}

// Four statements, since SQLite's ALTER TABLE adds one column at a time. A name that exists
// already is refused by SQLite and ends the loop with false, so the columns are expected to be
// missing. After a false the query still holds the statement that failed, and callers log its
// error from there.
bool ChatterlySettings::addGeometryColumns(QSqlQuery &query, const char *prefix)
{
    for (const char *edge : {"X", "Y", "W", "H"}) {
        // The query comes in with the caller's failed SELECT on the first pass and with the
        // previous ALTER on the later ones; either is released before the next is prepared.
        query.clear();
        // the names are ours: prefix and edge are constants of this file
        query.prepare(QStringLiteral("ALTER TABLE user_data ADD COLUMN %1Rect%2 INTEGER; ")
                          .arg(QLatin1String(prefix), QLatin1String(edge)));
        if (!query.exec())
            return false;
    }
    return true;
}

// The prefix makes the column names: "cw" reads cwRectX, cwRectY, cwRectW and cwRectH. Works on
// user_data only. QRect() is returned whenever nothing usable is stored, so callers should test
// the result before placing a window with it.
QRect ChatterlySettings::readGeometry(const char *prefix, const char *noRowText, const char *doneText)
{
    const QString statement = QStringLiteral("SELECT %1RectX, %1RectY, %1RectW, %1RectH FROM user_data WHERE id = 1;")
                                  .arg(QLatin1String(prefix));
    QSqlQuery query(*db);
    // Every failure is taken for missing columns; the kind of error is not examined. The SELECT is
    // not repeated after the columns are added, because they hold NULL then and would give the
    // same QRect().
    if (!query.exec(statement)) {
        // an older table without the columns: add them, the next read finds them
        logFailure(query, {});
        if (addGeometryColumns(query, prefix)) {
            const QString p = QLatin1String(prefix);
            const QString report = QStringLiteral("Succesful ALTER TABLE user_data ADD %1RectX; %1RectY; %1RectW; %1RectH; ").arg(p);
            qDebug().noquote() << (doneText ? QString::fromLatin1(doneText) + report : report);
        } else {
            logFailure(query, {});
        }
        return QRect();
    }
    if (!query.next()) {
        qDebug() << noRowText;
        return QRect();
    }
    const QRect rect = rectFrom(query);
    if (doneText)
        qDebug() << doneText << statement << "wRect : " << rect;
    else
        qDebug() << statement;
    return rect;
}

void ChatterlySettings::writeGeometry(const char *statement, const QRect &rect, const char *successText,
                                      Failure failure)
{
    // Held for the whole write, so rectangles written through this object go one after the other.
    // The mutex is not recursive, so nothing called from write may come back to writeGeometry. The
    // reading methods do not take it.
    QMutexLocker lock(&geometryMutex);
    // Left, top, width and height, in the order of the question marks of every geometry statement
    // and the order in which rectFrom reads them. They are bound as text; a column declared
    // INTEGER turns the digits into numbers when it stores them.
    write(statement,
          {QString::number(rect.left()), QString::number(rect.top()), QString::number(rect.width()),
           QString::number(rect.height())},
          successText, failure);
}

// ---- settings ----

bool ChatterlySettings::getAccMode()
{
    // Any value other than 0 counts as on, the setter stores 1 or 0, and a failed read or a
    // missing row means off. The other boolean getters that use readValue follow the same rule.
    return readValue("SELECT acc_mode FROM user_settings WHERE id = 1;", {}, nullptr,
                     "No data for 'SELECT acc_mode FROM user_settings where id = 1'", false, false)
               .toInt() != 0;
}

void ChatterlySettings::setAccMode(bool on)
{
    write("UPDATE user_settings SET acc_mode = ? WHERE id = 1;", {on ? 1 : 0}, nullptr, {});
}

int ChatterlySettings::getBRBDelayTime()
{
    return readValue("SELECT BRBDelay FROM user_data WHERE id = 1;", {"ChatterlySettings::getBRBDelayTime", "ERROR sql:"},
                     "ChatterlySettings::getBRBDelayTime", "No data for 'SELECT BRBDelay FROM user_data where id = 1'",
                     false, kDefaultBRBDelay)
        .toInt();
}

void ChatterlySettings::setBRBDelayTime(int seconds)
{
    // No success text is passed, because the report is to carry the new value and write prints
    // only a fixed text; it is printed here once the write has succeeded.
    if (write("UPDATE user_data SET BRBDelay = ? WHERE id = 1;", {seconds}, nullptr,
              {"ChatterlySettings::setBRBDelayTime", "ERROR sql:"}))
        qDebug() << "ChatterlySettings::setBRBDelayTime" << " BRBDelay zmieniony na " << seconds;
}

bool ChatterlySettings::getCallMultimediaButton()
{
    return readValue("SELECT call_mltmButton FROM user_settings WHERE id = 1;",
                     {"ChatterlySettings::getCallMultimediaButton", "ERROR:"}, nullptr,
                     "ERROR: No data for 'SELECT call_mltmButton FROM user_settings where id = 1'", true, false)
               .toInt() != 0;
}

void ChatterlySettings::setCallMultimediaButton(bool on)
{
    // The bool is bound as it is. Qt's SQLite driver stores it as 1 or 0, which is what the
    // getter's toInt() expects.
    write("UPDATE user_settings SET call_mltmButton = ? WHERE id = 1;", {on},
          "UPDATE user_settings SET call_mltmButton successful.", {"ChatterlySettings::setCallMultimediaButton", "ERROR:"});
}

QString ChatterlySettings::getCallShortcut()
{
    // An empty string can mean a failed statement, no row, a NULL or an empty shortcut that was
    // stored; for the caller all four are "no shortcut". getGlobalShortcut behaves alike.
    return readValue("SELECT call_shortcut FROM user_settings WHERE id = 1;",
                     {"ChatterlySettings::getCallShortcut", "ERROR:"}, nullptr,
                     "ERROR: No data for 'SELECT call_shortcut FROM user_settings where id = 1'", true, QString())
        .toString();
}

void ChatterlySettings::setCallShortcut(QString shortcut)
{
    write("UPDATE user_settings SET call_shortcut = ? WHERE id = 1;", {shortcut},
          "UPDATE user_settings SET call_shortcut successful.", {"ChatterlySettings::setCallShortcut", "ERROR:"});
}

QRect ChatterlySettings::getCallWidgetGeometryFromDB()
{
    return readGeometry("cw", "No data for 'SELECT cwRectX, cwRectY, cwRectW, cwRectH FROM user_data WHERE id = 1;'",
                        nullptr);
}

void ChatterlySettings::setCallWidgetGeometryToDB(QRect rect)
{
    // writeGeometry binds by position, so the columns must be listed as X, Y, W, H; in another
    // order the values would land in the wrong columns without an error.
    writeGeometry("UPDATE user_data SET cwRectX = ?, cwRectY = ?, cwRectW = ?, cwRectH = ? WHERE id = 1;", rect,
                  "UPDATE user_data SET cwRectX, cwRectY, cwRectW, cwRectH successful.", {});
}

QRect ChatterlySettings::getDefaultMainWindowGeometryFromDB()
{
    // These columns are in user_settings, whereas readGeometry reads from user_data and adds
    // columns there, so the read is written out here. A failure ends with a warning and QRect(),
    // and no column is added. The column names are spelled as updateMainWindowDefaultPos writes
    // them; a change on one side only would separate the pair.
    const char *statement = "SELECT dafault_w_rectX, dafault_w_rectY, dafault_w_rectW, dafault_w_rectH FROM "
                            "user_settings WHERE id = 1;";
    QSqlQuery query(*db);
    if (!query.exec(QString::fromLatin1(statement))) {
        qWarning() << "ChatterlySettings::getDefaultMainWindowGeometryFromDB FAILED!";
        return QRect();
    }
    if (!query.next()) {
        qDebug() << "ChatterlySettings::getDefaultMainWindowGeometryFromDB : No data for '" << statement << "'";
        return QRect();
    }
    const QRect rect = rectFrom(query);
    qDebug() << "ChatterlySettings::getDefaultMainWindowGeometryFromDB : " << statement << " wRect : " << rect;
    return rect;
}

void ChatterlySettings::updateMainWindowDefaultPos(QRect rect)
{
    qDebug() << "ChatterlySettings::updateMainWindowDefaultPos : wRect = " << rect;
    writeGeometry("UPDATE user_settings SET dafault_w_rectX = ?, dafault_w_rectY = ?, dafault_w_rectW = ?, "
                  "dafault_w_rectH = ? WHERE id = 1;",
                  rect,
                  "UPDATE user_settings SET dafault_w_rectX, dafault_w_rectY, dafault_w_rectW, dafault_w_rectH "
                  "successful.",
                  {});
}

int ChatterlySettings::getDoubleClickFunction()
{
    return readValue("SELECT double_click_function FROM user_settings WHERE id = 1;", {}, nullptr,
                     "No data for 'SELECT double_click_function FROM user_settings where id = 1'", true, 0)
        .toInt();
}

void ChatterlySettings::setDoubleClickFunction(int function)
{
    write("UPDATE user_settings SET double_click_function = ? WHERE id = 1;", {function},
          "UPDATE user_settings SET double_click_function successful.", {});
}

bool ChatterlySettings::getEnterSends()
{
    // The query is kept here instead of using readValue, because after a failure it is needed
    // again to add the column.
    QSqlQuery query(*db);
    const char *statement = "SELECT enterSends FROM user_data WHERE id = 1;";
    const Read read = select(query, statement, {});
    if (read == Read::Failed) {
        // an older table without the column: add it with its default, which is the answer
        query.clear();
        // SQLite gives the default of an added column to the rows that exist already, so the next
        // SELECT would find 1. That is why true can be answered without reading again.
        query.prepare(QStringLiteral("ALTER TABLE user_data ADD enterSends INTEGER DEFAULT 1;"));
        if (query.exec())
            return true;
        logFailure(query, {});
        return false;
    }
    // A missing row answers false, unlike the true given for a column that was just added.
    if (read == Read::NoRow) {
        qDebug() << "No data for 'SELECT enterSends FROM user_data where id = 1'";
        return false;
    }
    qDebug() << statement;
    return query.value(0).toInt() != 0;
}

void ChatterlySettings::setEnterSends(bool on)
{
    write("UPDATE user_data SET enterSends = ? WHERE id = 1;", {on ? 1 : 0},
          "UPDATE user_data SET enterSends successful.", {});
}

int ChatterlySettings::getFulSyncMode()
{
    // no connection: answer as for an account that is not configured yet
    if (!db || !db->isValid())
        return 1;
    // isValid() asks whether the connection has a driver, not whether the file is open. On a
    // closed connection the SELECT is still tried, fails and gives 0, as a missing row does; the 1
    // above is given only without a usable connection.
    return readValue("SELECT full_sync_mode FROM user_settings WHERE id = 1;", {}, nullptr,
                     "No data for 'SELECT full_sync_mode FROM user_settings where id = 1'", false, 0)
        .toInt();
}

void ChatterlySettings::setFulSyncMode(int mode)
{
    // Another connection may hold the file for a moment (a package being applied): a few tries,
    // each waiting a short while instead of the connection's long busy wait, since the caller is
    // the GUI thread.
    QSqlQuery query(*db);
    // The time-out is a setting of the connection, not of this query: it would stay for every
    // later statement on it, which is why it is set back after the loop however the loop ends.
    query.exec(QStringLiteral("PRAGMA busy_timeout = 100;"));
    // Counts the failed tries and so tells the outcomes apart: 0 means stored at once, 1 or 2
    // stored on the second or third try, and fullSyncAttempts, which is 3, not stored at all.
    // Waiting for a lock takes about 3 × 100 ms at the longest.
    int failed = 0;
    for (; failed < fullSyncAttempts; ++failed) {
        query.clear();
        query.prepare(QStringLiteral("UPDATE user_settings SET full_sync_mode = ? WHERE id = 1;"));
        query.addBindValue(mode);
        if (query.exec())
            break;
    }
    // back to the wait every connection of the program has (DBConnection's connect options)
    query.exec(QStringLiteral("PRAGMA busy_timeout = 1000;"));
    // The usual case stays silent; only a late or a lost write is worth a line in the log.
    if (failed == 0)
        return;
    if (failed < fullSyncAttempts)
        qDebug() << "ChatterlySettings::setFulSyncMode" << "Zapis w probie:" << failed << " val=" << mode;
    else
        qDebug() << "ChatterlySettings::setFulSyncMode" << "ERROR: Zapis nieudany! val=" << mode;
}

QString ChatterlySettings::getGlobalShortcut()
{
    return readValue("SELECT global_shortcut FROM user_settings WHERE id = 1;", {}, nullptr,
                     "No data for 'SELECT global_shortcut FROM user_settings where id = 1'", true, QString())
        .toString();
}

void ChatterlySettings::setGlobalShortcut(QString shortcut)
{
    write("UPDATE user_settings SET global_shortcut = ? WHERE id = 1;", {shortcut},
          "UPDATE user_settings SET global_shortcut successful.", {});
}

QRect ChatterlySettings::getMapViewerGeometryFromDB()
{
    const char *statement = "SELECT mvRectX, mvRectY, mvRectW, mvRectH FROM user_data WHERE id = 1;";
    QSqlQuery query(*db);
    if (!query.exec(QString::fromLatin1(statement))) {
        qDebug() << "ChatterlySettings::getMapViewerGeometryFromDB"
                 << "Brak w tabeli pol z rozmiarem okna MapViewer - dodaje";
        // The query was used for the failed SELECT and is now used for the ALTERs, so the error
        // printed on failure is that of the column that could not be added. The caller gets
        // QRect() either way, and the next call finds the columns if they could be added.
        if (!addGeometryColumns(query, "mv"))
            qDebug() << "ChatterlySettings::getMapViewerGeometryFromDB"
                     << "ERROR: Nieudane dodanie pol rozmiaru okna MapViewer do tabeli user_data err:"
                     << query.lastError();
        return QRect();
    }
    if (!query.next()) {
        qDebug() << "ChatterlySettings::getMapViewerGeometryFromDB" << " No data for query:" << statement;
        return QRect();
    }
    const QRect rect = rectFrom(query);
    qDebug() << "ChatterlySettings::getMapViewerGeometryFromDB" << "query:" << statement << "wRect : " << rect;
    return rect;
}

void ChatterlySettings::setMapViewerGeometryToDB(QRect rect)
{
    qDebug() << "ChatterlySettings::setMapViewerGeometryToDB" << " wRect = " << rect;
    writeGeometry("UPDATE user_data SET mvRectX = ?, mvRectY = ?, mvRectW = ?, mvRectH = ? WHERE id = 1;", rect,
                  nullptr, {"ChatterlySettings::setMapViewerGeometryToDB", "ERROR sql:"});
}

QRect ChatterlySettings::getChatterlyWindowGeometryFromDB()
{
    return readGeometry("mw", "No data for 'SELECT mwRectX, mwRectY, mwRectW, mwRectH FROM user_data WHERE id = 1;'",
                        nullptr);
}

void ChatterlySettings::setChatterlyWindowGeometryToDB(QRect rect)
{
    writeGeometry("UPDATE user_data SET mwRectX = ?, mwRectY = ?, mwRectW = ?, mwRectH = ? WHERE id = 1;", rect,
                  "UPDATE user_data SET mwRectX, mwRectY, mwRectW, mwRectH successful.", {});
}

bool ChatterlySettings::getShowCallWidget()
{
    return readValue("SELECT show_call_widget FROM user_settings WHERE id = 1;", {}, nullptr,
                     "No data for 'SELECT show_call_widget FROM user_settings WHERE id = 1;'", true, false)
               .toInt() != 0;
}

void ChatterlySettings::setShowCallWidget(bool on)
{
    write("UPDATE user_settings SET show_call_widget = ? WHERE id = 1;", {on ? 1 : 0},
          "UPDATE user_settings SET show_call_widget successful.", {});
}

bool ChatterlySettings::getShowInfoInDB()
{
    return readValue("SELECT show_info FROM user_settings WHERE id = 1;", {"ChatterlySettings::getShowInfoInDB"},
                     "ChatterlySettings::getShowInfoInDB", "No data for", true, false)
               .toInt() != 0;
}

void ChatterlySettings::setShowConferenceInfoToDB(bool on)
{
    // Writes show_conference_info, which is a different column from the show_info that
    // getShowInfoInDB reads; setting one does not change the other.
    write("UPDATE user_settings SET show_conference_info = ? WHERE id = 1;", {on ? 1 : 0}, nullptr,
          {"ChatterlySettings::setShowConferenceInfoToDB"});
}

bool ChatterlySettings::getStartMinimized()
{
    return readValue("SELECT start_minimized FROM user_settings WHERE id = 1;", {}, nullptr,
                     "No data for 'SELECT start_minimized FROM user_settings where id = 1'", true, false)
               .toInt() != 0;
}

void ChatterlySettings::setStartMinimized(bool on)
{
    write("UPDATE user_settings SET start_minimized = ? WHERE id = 1;", {on ? 1 : 0},
          "UPDATE user_settings SET startMinimized successful.", {});
}

QRect ChatterlySettings::getWindowGeometryFromDB()
{
    // The prefix "w" gives wRectX to wRectH. With a doneText the rectangle is logged along with
    // the statement, and the same text heads the report when the columns had to be added.
    return readGeometry("w",
                        "ChatterlySettings::getWindowGeometryFromDB : No data for 'SELECT wRectX, wRectY, wRectW, "
                        "wRectH FROM user_data WHERE id = 1;'",
                        "ChatterlySettings::getWindowGeometryFromDB : ");
}

void ChatterlySettings::setWindowGeometryToDB(QRect rect)
{
    qDebug() << "ChatterlySettings::setWindowGeometryToDB : wRect = " << rect;
    writeGeometry("UPDATE user_data SET wRectX = ?, wRectY = ?, wRectW = ?, wRectH = ? WHERE id = 1;", rect,
                  "UPDATE user_data SET wRectX, wRectY, wRectW, wRectH successful.",
                  {"ChatterlySettings::setWindowGeometryToDB", "ERROR sql:"});
}
