#pragma once
// Single settings of the logged-in user in the one-row tables user_settings and user_data, read
// and written synchronously over the caller's own connection. A reader gets a fallback when
// nothing usable is stored; five readers add their columns to an older table themselves.

#include <QMutex>
#include <QObject>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QSqlDatabase;
class QSqlQuery;

class ChatterlySettings : public QObject
{
    Q_OBJECT

public:
    // db must outlive the object and belong to the calling thread
    explicit ChatterlySettings(QSqlDatabase *db, QObject *parent = nullptr);

    bool getAccMode();
    void setAccMode(bool on);
    int getBRBDelayTime();
    void setBRBDelayTime(int seconds);
    bool getCallMultimediaButton();
    void setCallMultimediaButton(bool on);
    QString getCallShortcut();
    void setCallShortcut(QString shortcut);
    QRect getCallWidgetGeometryFromDB();
    void setCallWidgetGeometryToDB(QRect rect);
    QRect getDefaultMainWindowGeometryFromDB();
    void updateMainWindowDefaultPos(QRect rect);
    int getDoubleClickFunction();
    void setDoubleClickFunction(int function);
    bool getEnterSends();
    void setEnterSends(bool on);
    int getFulSyncMode();
    void setFulSyncMode(int mode);
    QString getGlobalShortcut();
    void setGlobalShortcut(QString shortcut);
    QRect getMapViewerGeometryFromDB();
    void setMapViewerGeometryToDB(QRect rect);
    QRect getChatterlyWindowGeometryFromDB();
    void setChatterlyWindowGeometryToDB(QRect rect);
    bool getShowCallWidget();
    void setShowCallWidget(bool on);
    bool getShowInfoInDB();
    void setShowConferenceInfoToDB(bool on);
    bool getStartMinimized();
    void setStartMinimized(bool on);
    QRect getWindowGeometryFromDB();
    void setWindowGeometryToDB(QRect rect);

    // attempts of setFulSyncMode before it gives up, each waiting at most 100 ms for the file
    static constexpr int fullSyncAttempts = 3;

private:
    // How a failed statement is logged: two lines (statement, then error), or one line headed by
    // the operation's name, optionally with a marker word before the statement.
    struct Failure
    {
        const char *who = nullptr;
        const char *word = nullptr;
    };
    enum class Read { Row, NoRow, Failed };

    Read select(QSqlQuery &query, const char *statement, Failure failure);
    // the first value of a one-row SELECT, or the fallback when the statement fails or finds no row
    QVariant readValue(const char *statement, Failure failure, const char *noRowHead, const char *noRowText,
                       bool logStatement, const QVariant &fallback);
    bool write(const char *statement, const QVariantList &values, const char *successText, Failure failure);
    void logFailure(const QSqlQuery &query, Failure failure) const;
    // the four geometry columns prefix+RectX..H, added to user_data; false at the first failure
    bool addGeometryColumns(QSqlQuery &query, const char *prefix);
    QRect readGeometry(const char *prefix, const char *noRowText, const char *doneText);
    void writeGeometry(const char *statement, const QRect &rect, const char *successText, Failure failure);
    static QRect rectFrom(const QSqlQuery &query);

    QSqlDatabase *db;
    QMutex geometryMutex;
};
