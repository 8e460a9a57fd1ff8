#pragma once
// One cell of the ad-hoc conference desktop: empty, or one member with name and number. While
// the operator's own leg of the group conference is up (the tile is live) it shows the member's
// leg: connect or disconnect, the microphone, and a colour for connected or not; otherwise name,
// number and a delete button. Members move between cells by dragging. Requests leave as signals
// that the desktop turns into requests for the whole group; log lines through
// sendToConferenceLogs.

#include "conferencemembertile.h"
#include "tconf_log_cmd.h"

#include <QString>
#include <QTimer>

class QFrame;
class QLabel;
class QPushButton;

// the content of a tile as one value, for moving members between cells
struct tCONF_MEMBER_DATA : ConferenceMemberData
{
    bool reserved = false;
    bool live = false;
    bool micVisible = false;
    QString channel;
    QString micMode = QStringLiteral("Normal");
    int lastLogged = 9;
    int callState = 13;
    int connectIcon = 1;
};

class HLMB_WidgetForSingleConfMember : public ConferenceMemberTile
{
    Q_OBJECT
public:
    // the state of a tile whose member has had no call yet
    static constexpr int NoCall = 13;
    static constexpr int ConfirmMs = 5000;

    explicit HLMB_WidgetForSingleConfMember(QWidget *parent = nullptr);

    void setPartName(const QString &name) override;
    void setPartNumber(const QString &number) override;
    void setMomentary(bool momentary);
    void setConferenceLive(bool live);
    void setChannel(const QString &channel) { m_channel = channel; }
    void setMicMode(const QString &mode);
    // returns whether the member's leg counts as in the conference
    bool setCallState(int state, const QString &releaseCause, const QString &releaseSource);
    void setTalking(bool talking);
    void muteIfMicOn();
    void clearMember();
    // the member stays, the leg is forgotten without a log line: its state is no longer known
    void forgetLeg();
    void setEmpty(bool empty);

    bool isLive() const { return m_live; }
    QString getChannel() const { return m_channel; }
    QString getMicMode() const { return m_micMode; }
    int getCallState() const { return m_callState; }
    int connectIcon() const { return m_connectIcon; }
    tCONF_MEMBER_DATA getMemberData() const;
    void setMemberData(const tCONF_MEMBER_DATA &data);

signals:
    void deletePart(QString number);
    void addToConference(QString number);
    void callInConference(QString channel);
    void disconnectInConference(QString channel);
    void setAcousticInConference(QString mic, QString channel);
    void sendToConferenceLogs(QString name, QString number, tCONF_LOG_CMD cmd, QString data);
    void micOn(QString number);

public slots:
    void on_pushButton_del_released();
    void on_pushButton_connect_released();
    void on_pushButton_diconnect_released();
    void on_pushButton_micMute_released();
    void on_pushButton_disconnectConfirm_released();
    void on_pushButton_disconnectCancel_released();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildForm();
    void onConfirmTimeout();
    void refreshButtons();
    void refreshLook();
    void refreshMicIcon();
    void setConnectIcon(int icon);
    void log(tCONF_LOG_CMD cmd, const QString &data = QString());

    QWidget *m_pageDisconnect = nullptr;
    QFrame *m_frameName = nullptr;
    QLabel *m_labelName = nullptr;
    QLabel *m_labelNumber = nullptr;
    QPushButton *m_mic = nullptr;
    QPushButton *m_del = nullptr;
    QPushButton *m_connect = nullptr;
    QPushButton *m_disconnect = nullptr;
    QTimer m_confirmTimer;

    bool m_live = false;
    bool m_micVisible = false;
    QString m_channel;
    QString m_micMode = QStringLiteral("Normal");
    int m_lastLogged = 9;
    int m_callState = NoCall;
    int m_connectIcon = 1;
    bool m_styled = false;
};
