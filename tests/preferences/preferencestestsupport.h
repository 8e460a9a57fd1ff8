#pragma once
// Shared by the preferences tests: private folders, the controller's side of the account
// hand-over, answers to the window's modal boxes, and looks into the user's database.

#include "dbconnection.h"
#include "dialogpasswordask.h"
#include "modalscript.h"
#include "preferenceswidget.h"
#include "rowclicks.h"
#include "timerpass.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace PrefsTest {

// a page opened as the user opens it: a click on its row in the window's list
inline bool openPage(PreferencesWidget *preferences, const QString &row)
{
    const QModelIndexList rows =
        preferences->pageModel()->match(preferences->pageModel()->index(0, 0), Qt::DisplayRole, row);
    return rows.size() == 1 && clickRow(preferences->findChild<QListView *>(QStringLiteral("listView")), rows.first());
}

inline void useFolders(const QString &root)
{
    qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    QCoreApplication::setOrganizationName("Korvel");
    QCoreApplication::setApplicationName("NimbletalkerTest");
}

// every installation setting, every user folder
inline void forgetEverything()
{
    QSettings().clear();
    QSettings().sync();
    QDir(DBConnection::dataFolder()).removeRecursively();
}

inline QString setting(const QString &key)
{
    QSettings settings;
    return settings.value(QStringLiteral("User/") + key).toString();
}

inline void setSetting(const QString &key, const QVariant &value)
{
    QSettings settings;
    settings.setValue(QStringLiteral("User/") + key, value);
}

// a row of the user's user_data, read on a connection of its own
inline QVariantList userDataRow(const QString &login, const QString &columns)
{
    QVariantList values;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(DBConnection::databasePath(login));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM user_data WHERE id = 1")) &&
                query.next()) {
                for (int i = 0; i < columns.count(QLatin1Char(',')) + 1; ++i)
                    values << query.value(i);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return values;
}

// runs one statement with one bound value on the user's database
inline bool execOnUserData(const QString &login, const QString &sql, const QVariant &value)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(DBConnection::databasePath(login));
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.prepare(sql);
            if (value.isValid())
                query.addBindValue(value);
            ok = ok && query.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    return ok;
}

// the first value of a statement on the user's database, read on a connection of its own
inline QVariant dbValue(const QString &login, const QString &sql)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(DBConnection::databasePath(login));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                value = query.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return value;
}

// files under root that hold the text, in UTF-8 or UTF-16
inline QStringList filesContaining(const QString &root, const QString &text)
{
    QStringList found;
    const QByteArray utf8 = text.toUtf8();
    const QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.contains(utf8) || bytes.contains(utf16))
            found << file.fileName();
    }
    return found;
}

// The controller's side of the account hand-over: every component "closes" its connection at
// once, and the connect signals are recorded.
class HandOver : public QObject
{
public:
    explicit HandOver(PreferencesWidget *window) : w(window)
    {
        connect(w, &PreferencesWidget::cleanOldDBConnections, this, [this] {
            ++cleaned;
            QTimer::singleShot(0, w, &PreferencesWidget::doAfterClearingOldDB);
        });
        connect(w, &PreferencesWidget::connectToServerPressed, this,
                [this](const QString &id) { remembered << id; });
        connect(w, &PreferencesWidget::connectToServerPressedNoSavePass, this,
                [this](const QString &password, const QString &id) { typed << qMakePair(password, id); });
        connect(w, &PreferencesWidget::disconnectPBX, this, [this] { ++disconnects; });
        connect(w, &PreferencesWidget::removeAccount, this, [this] { ++removals; });
    }

    int connects() const { return remembered.size() + typed.size(); }

    PreferencesWidget *w;
    int cleaned = 0;
    int disconnects = 0;
    int removals = 0;
    QStringList remembered;
    QList<QPair<QString, QString>> typed;
};

template <typename T>
T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

// types the account into the connection page
inline void fillAccount(QWidget *window, const QString &login, const QString &password, const QString &address)
{
    child<QLineEdit>(window, "lineEditCatalogNum")->setText(login);
    child<QLineEdit>(window, "lineEditPassword")->setText(password);
    child<QLineEdit>(window, "lineEditServerIp")->setText(address);
}

} // namespace PrefsTest
