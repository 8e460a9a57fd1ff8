#pragma once
// The account change: the window lets go of the old account's connection, lists and settings,
// and takes up the new account's. It opens and closes the window's connection and keeps whose
// database it is; the lists, presence, the synchronisation panel and the geometry it asks to
// start over.

#include <QSqlDatabase>
#include <QString>

class ContactLists;
class MainWindow;
class PresenceWriter;
class SyncPanel;
class WindowGeometry;

class AccountChange
{
public:
    // the window's component bit in the account-change handshake
    static constexpr int componentBit = 8;

    // db: the window's connection, which its settings and store read through
    AccountChange(MainWindow *window, QSqlDatabase *db, ContactLists *lists, PresenceWriter *presence,
                  SyncPanel *syncPanel, WindowGeometry *placement);

    void clearOldDBConnection(const QString &name);
    void resetOldConnection(const QString &id);
    QString userId() const { return userDbId; }

private:
    MainWindow *const w;
    QSqlDatabase *const db;
    ContactLists *const lists;
    PresenceWriter *const presence;
    SyncPanel *const syncPanel;
    WindowGeometry *const placement;
    QString userDbId;
};
