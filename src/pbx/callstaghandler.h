#pragma once
// Reader of the "Calls" module: call events into CallItem records, answers to the request
// tracker, the small call events as texts, and the camera request of a door-phone call.

#include "callitem.h"
#include "pbxtaghandler.h"
#include "tcallfor3py.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>

#include <functional>

class CallsTagHandler : public PBXTagHandler
{
    Q_OBJECT
public:
    enum Calls {
        RegisterInfo_ANS, LineList_ANS, CallList_ANS, Change_EV, HookOff_EV, Record_EV, Facility_EV,
        CallCallBack_EV, Refresh_EV, Group_EV, CTIDisplay_EV, Answer, Src_Id, Channel, Dst_Id, CallsState,
        CR, Called, Calling, Suspended, Colp, AutoDial, ExLock, _3PTY, CTIVoIP, MobilePhone, NewCR, RelCause,
        RelSource, HId, Group_Id, Member_Id, ExtNo, Id, Comment, ChannelIn, ChannelMax, Conf, LineStatus, CId,
        Line, RecId, State, Link, Supervisor, Number, Name, PrivNumber, PrivComment, TerminalType, Group,
        Joined, Joining, ClirType, AreaCode, VIP, Duration, User_Id, Type, Data, Call, Error, AccousticsType,
        Join, Action, Denoise, DropSilence, DetectTalk, TalkingThreshold, SilenceThreshold, TalkState,
        Conferences_ANS, ConferenceMembers_ANS, Conference_EV, ConferenceMember_EV, ConferenceMembers_EV,
        ConferenceMembersDefault_EV, ConferenceCall_EV, ConferenceCalls_EV, ConferenceSettings_EV,
        Conference_Id, Member, Conference, Dialing, Bridged, Locked, EditLocked, Initial, Remove, Volume,
        Muted, Call_Id, Talking, Language, WelcomeSound, WelcomeSoundEnabled, NewSoundEnabled, NewSoundType,
        Melody, MelodyEmpty, AdminsOnly, AdminsHangup, AdminsMute, Paused, Members, Auto_Ringing, Button,
        Visible, PosX, PosY, Nazwa, Pin, IsAdmin, ButtonsSize, Filter, VisibleButtons, AutoMuted,
    };
    Q_ENUM(Calls)

    CallsTagHandler(REQ_ANS_Manager *manager, QObject *parent);

    QString lastPartyNumber() const { return m_lastPartyNumber; }

public slots:
    void readFromPBXReader(QXmlStreamReader &xml) override;
    void appendIdExtNoToMap(const QString &number, const QString &idExtNo);
    void clearVectorOfExtNo();

signals:
    void callHasBeenRead(QSharedPointer<CallItem> item);
    void requestCameraStreamForCall(QString idExtNo);
    void videoCallEnded();
    void recvCallCallBack_EV(QString cr, QString number);
    void refreshCallInfo(QSharedPointer<CallItem> item, bool isHolded = false);
    void groupConferenceChangeState(QString groupId, QString conferenceId, QString state, QString dstId);
    void disconnectVoIP();
    void recvUserTag_EV(QString cr, QString data);
    void callsListFor3PY(QString number, QList<tCallFor3PY> calls);
    void recvFacility_EV(QString cr, QString join_cr, QString join_action, QString join_number,
                         QString join_comment);

private:
    using Fields = QHash<int, QString *>;
    // handles one child by its key (-1 for names the enum lacks); false when it is not its
    using Extra = std::function<bool(int key)>;

    // Reads the children of the current element into the fields; children that are neither a
    // field nor taken by `extra` nor in `passedOver` are logged with `prefix`.
    // true when the element ended whole
    bool readFields(QXmlStreamReader &xml, const Fields &fields, const char *prefix,
                    const Extra &extra = Extra(), const QList<int> &passedOver = QList<int>());
    bool readPartyGroup(QXmlStreamReader &xml, int key, CallItem &item, bool withSuspended, const char *prefix);

    bool readChange_EV(QXmlStreamReader &xml, CallItem &item);
    bool readRefresh_EV(QXmlStreamReader &xml, const QSharedPointer<CallItem> &item);
    void readAnswer(QXmlStreamReader &xml);
    void readRegisterInfo_ANS(QXmlStreamReader &xml);
    void readCallCallBack_EV(QXmlStreamReader &xml);
    void readCTIDisplay_EV(QXmlStreamReader &xml);
    void readFacility_EV(QXmlStreamReader &xml);
    void readCallList_ANS(QXmlStreamReader &xml);
    void readGroup_EV(QXmlStreamReader &xml);
    void applyCallState(const QSharedPointer<CallItem> &item);

    QMetaEnum m_keys;
    QString m_lastPartyNumber;
    QHash<QString, QString> m_cameraExtNoMap;

    // ---- static conferences and group calls
};
