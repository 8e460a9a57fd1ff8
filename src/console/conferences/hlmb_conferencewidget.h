#pragma once
// The working surface of the console's ad-hoc conference: a fixed grid of member tiles on which
// the operator collects the members of one PBX group conference, arranges them by drag and
// drop, calls them into the group, mutes and disconnects them. It never talks to the PBX link:
// every request leaves as a signal that the console window relays, and the PBX's events reach it
// through the window.

#include "hlmb_widgetforsingleconfmember.h"
#include "tconf_log_cmd.h"
#include "tmicrophone_mode.h"

#include <QHash>
#include <QSize>
#include <QStringList>
#include <QWidget>

class QScrollArea;
class QSqlDatabase;

class HLMB_ConferenceWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinTileWidth = 180;
    static constexpr int MinTileHeight = 50;

    explicit HLMB_ConferenceWidget(QWidget *parent = nullptr);

    void setChatterlyDB(QSqlDatabase *db) { m_db = db; }
    void changeNameOrId(const QString &id, const QString &name);
    void setDenoise(bool denoise) { m_denoise = denoise; }
    void setDropSilence(bool dropSilence, int talkingTh, int silenceTh);
    void setMicMode(tMICROPHONE_MODE mode) { m_micMode = mode; }
    void clearConferenceDesktop();
    // the link to the PBX is lost: the members stay, but neither the operator's leg nor theirs
    // is known any more; what the PBX still holds it reports after the next login
    void linkLost();
    void loadConferenceFromDB(const QString &confId);
    QStringList getPartsNumbers() const;
    QStringList getPartsWithPositions() const;
    void getPartsStats(int &all, int &ringing, int &connected) const;
    // one PBX call record's conference fields; returns whether the operator's own leg is up
    bool onSetChannelInConference(const QString &conferenceId, const QString &number, const QString &channel,
                                  int callState, const QString &releaseCause, const QString &releaseSource,
                                  const QString &acousticsType, const QString &talkState, bool &memberConnected);

    // for the slot and the tests
    bool isInitialised() const { return m_initialised; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    QSize tileSize() const { return m_tileSize; }
    HLMB_WidgetForSingleConfMember *tileAt(int x, int y) const;
    HLMB_WidgetForSingleConfMember *memberTile(const QString &number) const { return m_members.value(number); }
    QString conferenceId() const { return m_conferenceId; }
    QString conferenceName() const { return m_conferenceName; }
    QString groupId() const { return m_groupId; }
    bool isConferenceLive() const { return m_live; }
    // a tile of this desktop dropped at a point of its grid; false when nothing moved
    bool dropTile(HLMB_WidgetForSingleConfMember *source, const QPoint &pos);
    // scrolls the tab to the tile where the tab is lower than the grid
    void showTile(HLMB_WidgetForSingleConfMember *tile);

public slots:
    void initConferenceDesktop(int width, int height);
    void onGroupConferenceChangeState(QString groupId, QString conferenceId, QString state, QString dstId);
    void addPartToConference(QString num, QString name, bool momentaryPart);
    void onDeletePart(QString number);

signals:
    void callConference(QString groupId, QString conferenceName, int channel);
    void conferenceGroupAddMember(QString groupId, QStringList parts, bool denoise, bool dropSilence, int talkingTh,
                                  int silenceTh, QString micMode);
    void conferenceGroupDelMember(QString groupId, QString channel);
    void setAcousticInConference(QString groupId, QString mic, QString channel);
    void sendToConferenceLogs(QString name, QString number, tCONF_LOG_CMD cmd, QString data);
    void conferenceDesktopChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static QString positionKey(int x, int y) { return QString::number(x) + QLatin1Char(',') + QString::number(y); }
    void connectTile(HLMB_WidgetForSingleConfMember *tile);
    HLMB_WidgetForSingleConfMember *firstFreeTile() const;
    void placeMember(HLMB_WidgetForSingleConfMember *tile, const QString &number);
    void log(const QString &name, const QString &number, tCONF_LOG_CMD cmd);
    // the tiles' size from the room the tab has now
    void fitToArea();
    void layOutTiles();

    bool m_initialised = false;
    int m_columns = 0;
    int m_rows = 0;
    QSize m_tileSize;
    QSize m_leastTile;
    // the room the tiles were last sized for
    QSize m_fittedTo;
    QScrollArea *m_area = nullptr;
    QWidget *m_canvas = nullptr;
    QHash<QString, HLMB_WidgetForSingleConfMember *> m_positions;
    QHash<QString, HLMB_WidgetForSingleConfMember *> m_members;
    QSqlDatabase *m_db = nullptr;
    QString m_conferenceId;
    QString m_groupId;
    QString m_conferenceName;
    bool m_denoise = false;
    bool m_dropSilence = false;
    int m_talkingThreshold = 0;
    int m_silenceThreshold = 0;
    tMICROPHONE_MODE m_micMode = MicMode_Normal;
    bool m_live = false;
};
