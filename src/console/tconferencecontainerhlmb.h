#pragma once
// The lines panel's slot for the one ad-hoc conference the operator runs at a time: it owns the
// control panel, knows the conference's id, name and desktop cell, creates the PBX group
// conference when the operator starts the call, relays the panel's requests, and loads and saves
// the conference as a row of the desktop table with isConference set, so that a saved conference
// is a tile of a console desktop.

#include "hlmb_confbuttonwidget.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

class HLMB_ConferenceWidget;
class QSqlDatabase;

class tConferenceContainerHLMB : public QObject
{
    Q_OBJECT
public:
    explicit tConferenceContainerHLMB(QObject *parent = nullptr);
    ~tConferenceContainerHLMB() override;

    HLMB_ConfButtonWidget *controlPanel() const { return m_panel; }
    void setConferenceWidget(HLMB_ConferenceWidget *desktop);
    HLMB_ConferenceWidget *conferenceWidget() const { return m_desktop; }
    // the desktop that holds the conference's tile; new and copied conferences are stored there
    void setDesktopNumber(int desktop) { m_desktopNum = desktop; }
    void setDesktopPosition(QPoint pos);
    QString confId() const { return m_confId; }
    QString name() const { return m_name; }
    QPoint position() const { return QPoint(m_posX, m_posY); }
    bool isNew() const { return m_isNew; }

    void loadConferenceFromDB(const QString &contactId);
    void newConference();

    // The PBX's group for this conference: asked for (its creation not yet answered) or held.
    // While it is, "Call" asks for no second group, whose members would be dialled twice.
    bool isGroupAsked() const { return m_groupAsked; }
    // the PBX refused the creation, or left it unanswered: the operator may start again
    void groupCreateAnswered(bool refused, bool unanswered);
    // the PBX reports the group held (a call record of the conference) or ended
    void setGroupHeld(bool held) { m_groupAsked = held; }
    // the link is lost: what the PBX holds is no longer known; the panel leaves the call
    void linkLost();

public slots:
    void onConferenceCall();
    void onCloseConference();
    bool onSaveConference(bool saveAsNewCopy = false, QString newName = QString());
    void conferenceDesktopChanged();
    void setChatterlyDB(QSqlDatabase *chatterlyDB) { m_db = chatterlyDB; }

signals:
    void conferenceGroupCreate(QString conferenceId, QString name, QStringList parts, bool startPaused, bool denoise,
                               bool dropSilence, int talkingTh, int silenceTh, QString micMode);
    void conferenceDenoise(bool denoise);
    void conferenceDropSilence(bool dropSilence, int talkingTh, int silenceTh);
    void conferencePause(bool pause);
    void setAcousticInConference(QString groupId, QString mic, QString channel);
    void hangUpButtonPressed();
    void closeConference();
    void conferenceChanged(QPoint pos, QString confId, QString name);
    void conferenceChnageNameOrId(QString confId, QString name);
    QPoint findFirstEmptyWidget();

private:
    void createControlPanel();

    QString m_confId;
    QString m_name;
    QSqlDatabase *m_db = nullptr;
    QPointer<HLMB_ConfButtonWidget> m_panel;
    int m_posX = -1;
    int m_posY = -1;
    int m_desktopNum = 0;
    bool m_isNew = false;
    bool m_groupAsked = false;
    HLMB_ConferenceWidget *m_desktop = nullptr;
};
