#pragma once
// Reader of the "Calls" module: call events into CallItem records, answers to the request
// tracker, the small call events as texts, and the camera request of a door-phone call.

#include "callitem.h"
#include "pbxtaghandler.h"
#include "tcallfor3py.h"

#include "tstaticconferencecallev.h"
#include "tstaticconferencedata.h"
#include "tstaticconferenceev.h"
#include "tstaticconferencememberdata.h"
#include "tstaticconferencememberev.h"
#include "tstaticconferencemembersev.h"
#include "tstaticconferencesettingsev.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <functional>

class QTimer;

class CallsTagHandler : public PBXTagHandler
{
    Q_OBJECT
public:
    // "3PTY" cannot be a key; it is compared as text where it matters
    enum Calls {
        RegisterInfo_ANS, LineList_ANS, CallList_ANS, Change_EV, HookOff_EV, Record_EV, Facility_EV,
        CallCallBack_EV, Refresh_EV, Group_EV, CTIDisplay_EV, Answer, Src_Id, Channel, Dst_Id, CallsState, CR,
        Called, Calling, Suspended, Colp, AutoDial, ExLock, _3PTY, CTIVoIP, MobilePhone, NewCR, RelCause,
        RelSource, HId, Group_Id, Member_Id, ExtNo, Id, Comment, ChannelIn, ChannelMax, Conf, LineStatus, CId,
        Line, RecId, State, Link, Supervisor, Number, Name, PrivNumber, PrivComment, TerminalType, Group, Joined,
        Joining, ClirType, AreaCode, VIP, Duration, User_Id, Type, Data, Call, Error, AccousticsType, Join, Action,
        Denoise, DropSilence, DetectTalk, TalkingThreshold, SilenceThreshold, TalkState, Conferences_ANS,
        ConferenceMembers_ANS, Conference_EV, ConferenceMember_EV, ConferenceMembers_EV,
        ConferenceMembersDefault_EV, ConferenceCall_EV, ConferenceCalls_EV, ConferenceSettings_EV, Conference_Id,
        Member, Conference, Dialing, Bridged, Locked, EditLocked, Initial, Remove, Volume, Muted, Call_Id, Talking,
        Language, WelcomeSound, WelcomeSoundEnabled, NewSoundEnabled, NewSoundType, Melody, MelodyEmpty,
        AdminsOnly, AdminsHangup, AdminsMute, Paused, Members, Auto_Ringing, Button, Visible, PosX, PosY, Nazwa,
        Pin, IsAdmin, ButtonsSize, Filter, VisibleButtons, AutoMuted
    };
    Q_ENUM(Calls)

    CallsTagHandler(REQ_ANS_Manager *manager, QObject *parent);

public slots:
    void readFromPBXReader(QXmlStreamReader &xml) override;
    void appendIdExtNoToMap(const QString &number, const QString &idExtNo);
    // the account's hand-over: the extensions with a camera are learnt anew from presence
    void clearVectorOfExtNo();
    // a login was made: the live door calls of another account end
    void followLogin();
    // the connection to the PBX is gone: what became of its door calls meanwhile is heard
    // again after the next registration for calls (or never)
    void linkLost();

signals:
    void callHasBeenRead(QSharedPointer<CallItem> item);
    void requestCameraStreamForCall(QString idExtNo);
    // the call with the camera of this extension ended, and no other call of it lives
    void videoCallEnded(QString idExtNo);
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
    // field nor taken by `extra` nor in `passedOver` are logged with `prefix`. True when the
    // element ended whole.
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
    // the call of that reference ends: its camera's video ends with it unless another call of
    // the same extension still lives
    void endCameraCall(const QString &cr);

    QMetaEnum m_keys;
    QString m_lastPartyNumber;
    QHash<QString, QString> m_cameraExtNoMap;
    // a call whose other party sends camera video: that party's number and extension id
    struct CameraCall
    {
        QString number;
        QString idExtNo;
    };
    // the calls with a camera that live, by call reference
    QHash<QString, CameraCall> m_cameraCalls;
    // the account (login and PBX) whose calls those are
    QString m_cameraCallsAccount;
    static QString currentAccount();
    // the calls with a camera that the PBX has not told of since the link was lost, by reference;
    // those it does not tell of again after the next registration for calls ended meanwhile
    QSet<QString> m_untoldCameraCalls;
    QTimer *m_untoldTimer = nullptr;
    void untoldCallsEnded();

public:
    // how long after its answer to the registration for calls the PBX has to tell again the
    // calls that live
    static constexpr int retellWaitMs = 3000;

private:

    // ---- static conferences and group calls
public:
    // Reads the static-conference answer or event the reader stands on (its start element,
    // looked up as key); false when key is none of them.
    bool readStaticConferenceElement(int key, QXmlStreamReader &xml);

signals:
    void addStaticConference(tStaticConferenceData conf);
    void addStaticConferenceMember(tStaticConferenceMemberData data);
    void setStaticConference_Confernece_EV(tStaticConferenceEV ev);
    void setStaticConference_ConferneceSettings_EV(tStaticConferenceSettingsEV ev);
    void setStaticConference_ConferneceMember_EV(tStaticConferenceMemberEV ev);
    void setStaticConference_ConferneceMembers_EV(tStaticConferenceMembersEV ev);
    void setStaticConference_ConferneceCall_EV(tStaticConferenceCallEV ev);

private:
    // a child element read into a record: its text, or the fixed word of a flag
    struct ConferenceField
    {
        int key;
        QString *target;
        const char *flag;
    };
    using ConferenceGroupReader = std::function<bool(int key)>;

    // Reads the children of the element the reader stands on into fields until its end
    // element; special takes the keys it handles (groups, values with a twist) first.
    // False when the document ended or failed before the end element.
    bool readConferenceFields(QXmlStreamReader &xml, const char *prefix, const QVector<ConferenceField> &fields,
                              const ConferenceGroupReader &special = nullptr);
    // special for a nested group read into fields of its own
    ConferenceGroupReader conferenceGroup(QXmlStreamReader &xml, int groupKey, const char *prefix,
                                          const QVector<ConferenceField> &fields);
    void readConferences_ANS(QXmlStreamReader &xml);
    void readConferenceMembers_ANS(QXmlStreamReader &xml);
    void readConference_EV(QXmlStreamReader &xml);
    void readConferenceMember_EV(QXmlStreamReader &xml);
    void readConferenceMembers_EV(QXmlStreamReader &xml, bool isDefault);
    void readConferenceCall_EV(QXmlStreamReader &xml, bool allCalls);
    void readConferenceSettings_EV(QXmlStreamReader &xml);
};
