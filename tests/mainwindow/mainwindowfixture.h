#pragma once
// Shared by the main window's tests: private folders, a user database per test as the preferences
// prepare it, looks into its geometry columns, and screens other than the desktop's.

#include "../database/testsupport.h"
#include "appglobals.h"
#include "dbconnection.h"
#include "windowgeometry.h"
#include "mainwindow.h"
#include "traycontroller.h"
#include "startup.h"
#include "userdatabasepreparation.h"
#include "userinfo.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRect>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace MainWindowFixture {

inline void useRunFolders(const QTemporaryDir &dir)
{
    TestSupport::useFolders(dir);
    AppGlobals::initAlertSettings();
    StartUp::applyFont(*qApp);
}

// A user not seen before in the run, with the database the preferences prepare for an account.
class User
{
public:
    User()
    {
        static int next = 300;
        id = QString::number(++next);
        UserInfo::setCatalogNumber(id);
        UserDatabasePreparation::connectToDatabase(db, id, true);
        // an account whose first synchronisation is over: the lists show, not the panel
        QSqlQuery(db).exec(QStringLiteral("UPDATE user_settings SET full_sync_mode = 0 WHERE id = 1;"));
    }
    ~User()
    {
        db = QSqlDatabase();
        DBConnection::removeThreadConnection();
    }

    // a rectangle of four columns (prefix X, Y, W, H) of a one-row table, empty when unset
    QRect rect(const QString &table, const QString &prefix) const
    {
        Probe probe(id);
        QSqlQuery query(probe.db);
        if (!query.exec(QStringLiteral("SELECT %1X, %1Y, %1W, %1H FROM %2 WHERE id = 1").arg(prefix, table)) ||
            !query.next() || query.isNull(0))
            return QRect();
        const QRect r(query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt());
        query.finish();
        return r;
    }
    QRect lastGeometry() const { return rect(QStringLiteral("user_data"), QStringLiteral("wRect")); }
    QRect defaultGeometry() const { return rect(QStringLiteral("user_settings"), QStringLiteral("dafault_w_rect")); }

    void store(const QString &table, const QString &prefix, const QRect &r)
    {
        // the settings object adds the columns on its first read
        Probe probe(id);
        QSqlQuery query(probe.db);
        for (const char *c : {"X", "Y", "W", "H"})
            query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2%3 INTEGER").arg(table, prefix, QLatin1String(c)));
        QVERIFY(query.prepare(QStringLiteral("UPDATE %1 SET %2X = ?, %2Y = ?, %2W = ?, %2H = ? WHERE id = 1")
                                  .arg(table, prefix)));
        for (int v : {r.x(), r.y(), r.width(), r.height()})
            query.addBindValue(v);
        QVERIFY(query.exec());
    }
    void storeLast(const QRect &r) { store(QStringLiteral("user_data"), QStringLiteral("wRect"), r); }
    void storeDefault(const QRect &r) { store(QStringLiteral("user_settings"), QStringLiteral("dafault_w_rect"), r); }

    QString id;
    QSqlDatabase db;

private:
    // a connection of the test's own, so that the window's letting go of the file does not matter
    struct Probe
    {
        explicit Probe(const QString &id)
        {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
            db.setDatabaseName(DBConnection::databasePath(id));
            db.open();
        }
        ~Probe()
        {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("probe"));
        }
        QSqlDatabase db;
    };
};

// screens for the geometry rules: a whole area and the part windows may use
enum class Layout { Desktop, PanelOnTop, SideBySide, OneBelowAnother, Tiny };

inline QVector<WindowGeometry::ScreenArea> screensOf(Layout layout)
{
    using S = WindowGeometry::ScreenArea;
    const QRect first(0, 0, 1280, 1024);
    switch (layout) {
    case Layout::PanelOnTop:
        return {S{first, QRect(0, 30, 1280, 994)}};
    case Layout::SideBySide:
        return {S{first, QRect(0, 30, 1280, 994)}, S{QRect(1280, 0, 1920, 1080), QRect(1280, 0, 1920, 1040)}};
    case Layout::OneBelowAnother:
        return {S{first, first}, S{QRect(0, 1024, 1920, 1080), QRect(0, 1054, 1920, 1050)}};
    case Layout::Tiny:
        return {S{QRect(0, 0, 200, 300), QRect(0, 0, 200, 300)}};
    case Layout::Desktop:
        break;
    }
    return {};
}

// the action of the tray's menu whose text, without its shortcut mark, is text (English): the
// menu works as the tray's own, also where the desktop shows no tray
inline QAction *trayAction(MainWindow *w, const QString &text)
{
    for (QAction *action : w->trayController()->menu()->actions())
        if (!action->isSeparator() && action->text().remove(QLatin1Char('&')) == text)
            return action;
    return nullptr;
}

inline void useScreens(Layout layout)
{
    if (layout == Layout::Desktop) {
        WindowGeometry::setScreenLayout({});
        return;
    }
    WindowGeometry::setScreenLayout([layout] { return screensOf(layout); });
}

} // namespace MainWindowFixture
