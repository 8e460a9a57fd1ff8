#pragma once
// Presence in the lists: the last record of every extension, merged and written into the rows of
// both lists and the user's own row a slice at a time, the door phones and cameras it reports, and
// the console's desktops told of it. It keeps the records, the indexes of the rows by extension,
// the extensions still to write and the repaint that follows a burst.

#include "mainwindow.h"

#include <QHash>
#include <QSet>
#include <QSignalBlocker>
#include <QStringList>

class PresenceIndex;

class PresenceWriter
{
public:
    explicit PresenceWriter(MainWindow *window);

    // the indexes of both lists' rows by extension; a row that arrives takes the known presence
    void createIndexes(QStandardItemModel *book, QStandardItemModel *history);
    // the last presence of every extension that reported one, by extension number; the messaging
    // window reads it through its address for the whole run
    const QHash<int, QSharedPointer<StatusItem>> &records() const { return presenceMap; }
    QHash<int, QSharedPointer<StatusItem>> *sharedRecords() { return &presenceMap; }
    // presence records merged but not yet written into the rows of the lists
    int writesPending() const { return presenceQueue.size(); }

    void readStatusItem(QSharedPointer<StatusItem> item);
    void readStatusItemToMap(const QSharedPointer<StatusItem> &item);
    void writePresence(QStandardItem *row, const StatusItem &record);
    void writePresenceToOwnItem(const StatusItem &record);
    void writePresenceToRows(const QList<QStandardItem *> &rows);
    void queuePresence(const QString &id);
    void writeQueuedPresence();
    void refreshAllStatusesInModels(bool ignoreHmodelChanging, bool ignoreBmodelChanging);
    void changeAllStatusUnavailable();
    void onNotificationSilenceChange(QString cid, bool isSilence);
    void onRefreshStatusUserOnDesktop(QString idExtNo);
    // another account: no record of the last one stays
    void forgetPresence();

private:
    // the widget of the row under the mouse is filled when it opens; the lists take presence
    // without telling their views, so it is filled again here
    void refreshOpenEditor(QStandardItem *row);

    // while it lives, both list models write their rows without announcing them; at its end
    // both lists repaint
    struct QuietLists
    {
        explicit QuietLists(MainWindow *window);
        ~QuietLists();
        MainWindow *window;
        QSignalBlocker book;
        QSignalBlocker history;
    };

    MainWindow *const w;
    QTimer *const viewsRepaintTimer;
    QHash<int, QSharedPointer<StatusItem>> presenceMap;
    PresenceIndex *bookIndex = nullptr;
    PresenceIndex *historyIndex = nullptr;
    QStringList presenceQueue;
    QSet<QString> presenceQueued;
    bool presenceWriteScheduled = false;
};
