#pragma once
// Conversations whose notifications the user silenced for a while: kept in user_silence with
// their end time and in memory for the synchronous questions of the windows; silences whose time
// is over are removed at the thread's minute tick and announced as ended.

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

class NotificationSilenceMonitor : public QObject
{
    Q_OBJECT

public:
    // end time of a silence as the callers write it
    static const QString timeFormat;
    // onTime that ends a silence now
    static const QString never;

    explicit NotificationSilenceMonitor(QObject *parent = nullptr);

signals:
    void notificationSilenceChange(QString cid, bool isSilence);

public slots:
    void readDBtoMap();
    void onSetNotificationSilence(QString cid, QString onTime);
    void onRefreshSilenceSet(QString cid);
    // answered at once: the windows connect to it directly, and the history list builder asks
    // from its pool thread
    void isSilenceNotification(QString cid, bool *rv);
    void onRefreshAllSilenceSet();

private slots:
    void checkTimerTimeout();

private:
    bool isSilence(QString cid);
    bool deleteRow(QSqlDatabase &db, const QString &cid, const char *who);

    // written in the monitor's thread, read from any thread: every access holds silencesLock,
    // and no signal is emitted while it is held
    mutable QMutex silencesLock;
    QMap<QString, QDateTime> silences;
    // The thread's database connection is taken for each use and not kept: the preferences
    // window closes and removes it at an account change and at exit.
    bool ready = false;
};
