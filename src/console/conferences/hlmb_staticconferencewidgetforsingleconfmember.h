#pragma once
// One cell of a static room's member desktop: a permanent member of the room, a call in the room
// (a momentary participant) or nothing. It shows name, number, a bell while the call dials, the
// microphone and the buttons to dial and disconnect; its colour tells the call state. The room
// page places, fills and drives the tiles; a small tile opens the page's full-size copy when
// clicked, and a filled tile can be dragged while the desktop's layout is edited.

#include "conferencemembertile.h"
#include "tcallinconferencecmd.h"
#include "tstaticconferencecallev.h"

#include <QString>

class ElidingLabel;
class QFrame;
class QLabel;
class QPushButton;

// the content of a tile as one record, for swapping tiles and for the full-size copy
struct tSTATIC_CONF_MEMBER_DATA : ConferenceMemberData
{
    bool small = false;
    bool inCall = false;
    bool dialing = false;
    bool editMode = false;
    bool talking = false;
    bool muted = false;
    bool autoMuted = false;
    QString callId;
};

class HLMB_StaticConferenceWidgetForSingleConfMember : public ConferenceMemberTile
{
    Q_OBJECT
public:
    explicit HLMB_StaticConferenceWidgetForSingleConfMember(QWidget *parent = nullptr);

    void clearMember(bool refresh);
    void setEmpty(bool e);
    void setMomentary(bool m);
    void setInCall(bool c);
    void setConnected(bool c);
    void setDialing(bool d);
    void setEditMode(bool e);
    void setAddToOtherMode(bool a);
    void setAutoMuted(bool a);
    void setSmall(bool s);
    // the least room a face needs to show a few letters of its name beside the two buttons a
    // call offers at once, at the font in use
    QSize faceMinimumSize(bool small) const;
    void setHighlighted(bool h);
    void setTalking(bool t);
    void setMuted(bool muted, bool quiet, bool force = false);
    void setPartName(const QString &name) override;
    void setPartNumber(const QString &number) override;
    void setCallId(const QString &callId) { m_callId = callId; }
    void applyCallData(const tStaticConferenceCallEV &e);
    tSTATIC_CONF_MEMBER_DATA getMemberData() const;
    void setMemberData(const tSTATIC_CONF_MEMBER_DATA &r);

    QString getCallId() const { return m_callId; }
    bool isDialing() const { return m_dialing; }
    bool isAutoMuted() const { return m_autoMuted; }
    bool isMuted() const { return m_muted; }
    bool isTalking() const { return m_talking; }
    bool isSmall() const { return m_small; }
    bool isEditMode() const { return m_editMode; }
    bool isAddMode() const { return m_addMode; }

    // the look of every tile of a page: set once on the tiles' parent rather than on each tile,
    // so that the rules are read once per page; the tile's state picks its rule by the "qp_"
    // properties
    static QString pageStyleSheet();

signals:
    void snedMemberCallOrKickCmd(tCallInConferenceCmd cmd, QString param);
    void addToEditedOtherConference(QString number, QString name);
    void sendMemberOrCallMicState(QString number, bool isMuted, bool callOnly);
    void sendMuteChangeToLog(tStaticConferenceCallEV data);
    void showMeInTemporaryWidget(HLMB_StaticConferenceWidgetForSingleConfMember *tile);
    void closeTemporaryWidget();

public slots:
    void on_pushButton_connect_released();
    void on_pushButton_diconnect_released();
    void on_pushButton_micMute_released();
    void on_pushButton_close_released();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildForm();
    void refreshButtons();
    void refreshLook(bool force = false);
    void refreshMicIcons();

    QWidget *m_pageSmall = nullptr;
    ElidingLabel *m_labelName = nullptr;
    ElidingLabel *m_labelNumber = nullptr;
    QLabel *m_bell = nullptr;
    ElidingLabel *m_labelSmall = nullptr;
    QLabel *m_bellSmall = nullptr;
    QFrame *m_frameCall = nullptr;
    QFrame *m_frameExtra = nullptr;
    QPushButton *m_mic = nullptr;
    QPushButton *m_disconnect = nullptr;
    QPushButton *m_connect = nullptr;
    QPushButton *m_micSmall = nullptr;
    QPushButton *m_disconnectSmall = nullptr;
    QPushButton *m_connectSmall = nullptr;
    QPushButton *m_close = nullptr;

    QString m_callId;
    bool m_editMode = false;
    bool m_inCall = false;
    bool m_dialing = false;
    bool m_small = false;
    bool m_highlighted = false;
    bool m_autoMuted = false;
    bool m_talking = false;
    bool m_muted = false;
    bool m_addMode = false;
};
