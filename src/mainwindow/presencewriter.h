#pragma once
// Presence in the lists: the last record of every extension, merged and written into the rows of
// both lists and the user's own row a slice at a time, the door phones and cameras it reports, and
// the console's desktops told of it. It works on the main window's members.

#include "mainwindow.h"

class PresenceWriter
{
public:
    explicit PresenceWriter(MainWindow *window);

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

private:
    // the widget of the row under the mouse is filled when it opens; the lists take presence
    // without telling their views, so it is filled again here
    void refreshOpenEditor(QStandardItem *row);

    MainWindow *const w;
};
