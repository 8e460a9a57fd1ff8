#pragma once
// The console's lines panel: up to four custom agent buttons, a grid of group buttons (one per
// call-centre queue of the operator, one for the parking) and the lines of the chosen group:
// calls waiting in the queue (by queue position) above free positions, or the spaces of the
// parking. Lines come and go with the PBX's queue-call and parked-call events; the page is kept
// filled with free lines to its height.
//
// Requests leave as signals that the console window connects: callMeImmediately (a waiting call
// put through to the operator), callNumber (a parked call's space dialled),
// changeAgentStateInCcQueue and changeAgentPauseInCcQueue (the custom buttons).
//
// While an ad-hoc conference is open the panel shows its control panel instead of the queue
// buttons and pages; the conference slot's requests leave as the panel's signals.

#include "parkcallevitem.h"
#include "tconf_log_cmd.h"
#include "qcccallevitem.h"
#include "tlinesgroup.h"

#include <QHash>
#include <QPoint>
#include <QStringList>
#include <QList>
#include <QString>
#include <QFrame>
#include <QWidget>

class CcCustomButtonBar;
class HLMB_ConferenceWidget;
class QSqlDatabase;
class tConferenceContainerHLMB;
class HLMB_CCButtonWidget;
class QFrame;
class QGridLayout;
class AgentRequestNotice;
class QLabel;
class QStackedWidget;
class QTimer;

namespace Ui {
class HLMB_LinesContainerWidget;
}

class HLMB_LinesContainerWidget : public QWidget
{
    Q_OBJECT
public:
    // one line needs this many pixels of the page's height
    static constexpr int LineHeight = 59;
    static constexpr int FirstRefillDelayMs = 300;

    explicit HLMB_LinesContainerWidget(QWidget *parent = nullptr);
    // the height the panel needs to show its agent buttons, its group cards and the first of
    // the chosen group's lines whole (the other lines scroll)
    int neededHeight() const;
    ~HLMB_LinesContainerWidget() override;

    int fillGroupLines(tLinesGroup &group, int height, bool isParking, const QString &spaceStart);
    void removeFreeLines(tLinesGroup &group, int from);
    void addLine(const QccCallEvItem &data, tLinesGroup &group);
    bool groupHasCalls(const tLinesGroup &group) const;
    void sortLinesByPosition(tLinesGroup &group);

    // for the console window and the tests
    const tLinesGroup *queueGroup(const QString &number) const;
    const tLinesGroup &parkingGroup() const { return m_parking; }
    int queueGroupCount() const { return m_groups.size(); }
    QString selectedGroup() const { return m_selected; }
    QStackedWidget *membersStack() const { return m_members; }
    QWidget *stackFrame() const { return m_stackFrame; }
    QGridLayout *buttonGrid() const { return m_grid; }
    const CcCustomButtonBar *customButtons() const { return m_customButtons; }
    QString infoText() const;
    // the words under the agent buttons after the PBX refused a request or left it unanswered;
    // empty while none shows
    QString agentRefusalText() const;

    // the ad-hoc conference: the console window's database handle and conference desktop
    void setDatabase(QSqlDatabase *db);
    void setConferenceWidget(HLMB_ConferenceWidget *desktop);
    tConferenceContainerHLMB *conferenceSlot() const { return m_conferenceSlot; }
    // the desktop whose cells new conferences take
    void setConferenceDesktopNumber(int desktop);

public slots:
    void onRecvQccCallEv(QccCallEvItem callEv);
    void onRecvParkedCallEv(ParkCallEvItem callEV);
    void onCCButtonWidgetPressed(const QString &queue);
    void addCCqueue(const QString &name, const QString &idExtNo, bool isPermanent, int capacity);
    void onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting, int capacity);
    void onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff,
                        const QString &agentPauseCode);
    void useParking(const QString &number, const QString &spaceStart, int capacity);
    void onRecvPark_EV(const QString &parking, int callsParked, int capacity, const QString &spaceStart);
    void cleanCCmodule();
    void cleanParkModule();
    // the texts and codes are read during the call, never kept
    void onSetCustomCCButtons(int number, QString *pbCustomTextTab, QString *pbCustomCodeTab);
    void setCustomButtonsForCC(int cbNumber);
    // the PBX refused an agent's pause (pause) or login or logout request with its error name
    // (plain text, may be empty), took it, or never answered it
    void agentRequestRefused(bool pause, const QString &reason = QString());
    void agentRequestAnswered();
    void agentRequestUnanswered(bool pause);
    // the words about an agent request go with the link that carried it
    void clearAgentNotice();

    // true when refused (the open conference cannot be closed)
    bool addConference(QString confId);
    void onConfButtonWidgetPressed(QString confId);
    void onCloseConference();
    void setDesktopPosition(QPoint pos);
    bool tryToCloseConference();
    void conferecnceStats(int allParts, int ringing, int connected);
    void conferenceDesktopChanged();
    void setConferenceInCallState(bool confInCall);
    void onSetConferencePauseState(bool pause);
    void setDenoise(bool denoise);
    void setDropSilence(bool dropSilence, int tTh, int sTh);
    void onSendToConferenceLogs(QString name, QString number, tCONF_LOG_CMD cmd, QString data = QString());

signals:
    void conferenceGroupCreate(QString conferenceId, QString name, QStringList parts, bool startPaused, bool denoise,
                               bool dropSilence, int talkingTh, int silenceTh, QString micMode);
    void conferencePause(bool pause);
    void conferenceDenoise(bool denoise);
    void conferenceDropSilence(bool dropSilence, int talkingTh, int silenceTh);
    void setAcousticInConference(QString groupId, QString mic, QString channel);
    void hangUpButtonPressed();
    void closeConference();
    void conferenceChanged(QPoint pos, QString confId, QString name);
    QPoint findFirstEmptyWidget();

    void callMeImmediately(QString myId, QString queue, int cw_id);
    void callNumber(QString number);
    void changeAgentStateInCcQueue(QString state, QString queueNum);
    void changeAgentPauseInCcQueue(QString state, QString queueNum, QString pauseCode);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupForm();
    void createPage(tLinesGroup &group);
    void deleteGroup(tLinesGroup &group);
    void _addCCqueue(const QString &name, const QString &idExtNo, bool isPermanent, int capacity);
    bool hasGroup(const QString &number) const;
    // a group button pressed by the operator
    void onGroupButtonPressed(const QString &number);
    // the group buttons two per row, in the order they were added
    void placeButtons();
    void layoutGroups();
    void firstRefill();
    void removeLine(tLinesGroup &group, tSingleCall *line);
    void applyStyle();
    void createConferenceSlot();

    Ui::HLMB_LinesContainerWidget *ui;
    QHash<int, tLinesGroup> m_groups;
    tLinesGroup m_parking;
    QList<HLMB_CCButtonWidget *> m_gridOrder;
    // two cards side by side where their texts fit at half the width, else one under another
    int m_gridColumns = 2;
    QGridLayout *m_grid = nullptr;
    int m_nextKey = 0;
    QString m_selected;
    // the group that was chosen when its module was cleared (the link dropped): chosen again when
    // it comes back, unless the operator chose another one meanwhile
    QString m_chosenBeforeClean;
    CcCustomButtonBar *m_customButtons = nullptr;
    QTimer *m_refillTimer;
    bool m_firstRefillDone = false;

    QFrame *m_frameMain;
    QWidget *m_customWidget;
    QWidget *m_conference;
    QWidget *m_lines;
    QFrame *m_stackFrame;
    QFrame *m_frameTop;
    QLabel *m_info;
    AgentRequestNotice *m_agentRefusal = nullptr;
    QStackedWidget *m_members;
    tConferenceContainerHLMB *m_conferenceSlot = nullptr;
};
