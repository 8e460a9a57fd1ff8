/*
 * Declares a plain class, not a QObject, whose methods run in the thread of whoever calls them.
 * The callable given at construction is the way out to the link, and the manager is added later
 * through setManager(). Each request returns void, so a caller cannot tell from the call itself
 * whether the document was written, and no answer comes back through this interface.
 */
#pragma once
// The Calls module's requests for static conference rooms and group calls:
// checks what a request needs, takes its id and hands the document to the link.
// The link's slots of the same names delegate here.

#include "tcallinconferencecmd.h"
#include "tstaticconferenceedittype.h"
#include "tstaticconferencememberev.h"
#include "tstaticconferencemembersev.h"
#include "tstaticconferencesettingsev.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class REQ_ANS_Manager;

class ConferenceRequests
{
public:
    // the link's writer: false when the document did not reach a connected link
    using Send = std::function<bool(const QByteArray &)>;

    // Whatever the callable captures by pointer or reference must stay alive for as long as
    // requests can be made.
    explicit ConferenceRequests(Send send);
    void setManager(REQ_ANS_Manager *manager);

    // -- static conference rooms
    void getStaticConferencesList();
    void getStaticConferenceMembersList(const QString &conferenceId);
    void staticConferenceRegisterEventStream(const QString &conferenceId);
    void onSendConferenceEditLockRequest(const QString &conferenceId, tStaticConferenceEditType type);
    void onSendConferenceEditUnlockRequest(const QString &conferenceId);
    void onSendStaticConferenceSet(const tStaticConferenceSettingsEV &cData);
    void staticConferenceAddMember(const tStaticConferenceMemberEV &data);
    void staticConferenceSetMember(const tStaticConferenceMemberEV &data);
    void staticConferenceDelMember(const QString &conferenceID, const QString &number);
    // This method and the next three take the same event type, so the compiler cannot catch a call
    // to the wrong one.
    void onSendStaticConferenceSetMembers(const tStaticConferenceMembersEV &mData);
    void onSendStaticConferenceSetMembersDefault(const tStaticConferenceMembersEV &mData);
    void onSendConferenceSetMembersReset(const tStaticConferenceMembersEV &mData);
    void onSendConferenceSetCalls(const tStaticConferenceMembersEV &mData);
    void staticConferenceCallOrKickMember(const QString &conferenceId, tCallInConferenceCmd cmd,
                                          const QStringList &param);
    // The flag is named for an open microphone, while the one of sendMemberOrCallMicState() is
    // named for a muted one; do not pass one value to both unchanged.
    void staticConferenceMute(const QString &conferenceId, bool micOn, bool allMembers,
                              const QStringList &listOfNumbers);
    void sendMemberOrCallMicState(const QString &conferenceId, const QString &number, bool isMuted, bool callOnly);

    // -- group calls
    void conferenceGroupCreate(const QString &conferenceId, const QString &name, const QStringList &partsList,
                               bool denoise, bool dropSilence, int talkingTh, int silenceTh, const QString &micMode);
    void conferenceGroupAddMember(const QString &groupId, const QStringList &parts, bool denoise, bool dropSilence,
                                  int talkingTh, int silenceTh, const QString &micMode);
    void conferenceGroupDelMember(const QString &groupId, const QString &channel);
    void callConference(const QString &groupId, const QString &conferenceName, int channel);
    void setConferencePause(const QString &groupId, bool pause);
    void conferenceGroupSetAcoustic(const QString &groupId, const QString &mic, const QString &channel);
    void setConferenceDenoise(const QString &groupId, bool denoise);
    // The two ints follow dropSilence in the order used by the group methods above; swapped
    // arguments would still compile.
    void setConferenceDropSilence(const QString &groupId, bool dropSilence, int tTh, int sTh);

private:
    Send m_send;
    // Not owned: null until setManager() is called, and null again once the manager is destroyed.
    QPointer<REQ_ANS_Manager> m_manager;
};
