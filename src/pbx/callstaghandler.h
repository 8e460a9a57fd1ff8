#pragma once
// Reader of the "Calls" module.

#include "pbxtaghandler.h"

#include "tstaticconferencecallev.h"
#include "tstaticconferencedata.h"
#include "tstaticconferenceev.h"
#include "tstaticconferencememberdata.h"
#include "tstaticconferencememberev.h"
#include "tstaticconferencemembersev.h"
#include "tstaticconferencesettingsev.h"

#include <QString>
#include <QVector>

#include <functional>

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
