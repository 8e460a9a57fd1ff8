/*
 * Declares the state of a room slot as plain fields behind getters, with the card and the page
 * held by value next to them. Setters and event calls bring state in; signals take requests out,
 * some with the slot itself as argument, others with a conference id or an event structure. The
 * slots for saving and cancelling have the argument shapes the page emits, so the page can report
 * the end of an edit without knowing who sends it on.
 */
#pragma once
// One of the six room slots of the static conference rooms tab: it owns the room's card, page
// and announcement transfers, remembers which room it shows, feeds card and page with that
// room's events and turns their signals into requests that carry the room id.

#include "hlmb_singlestaticconferencepagewidget.h"
#include "hlmb_singlestaticconferencetabwidget.h"
#include "tcallinconferencecmd.h"
#include "tstaticconferencecallev.h"
#include "tstaticconferenceedittype.h"
#include "tstaticconferenceev.h"
#include "tstaticconferencememberev.h"
#include "tstaticconferencemembersev.h"
#include "tstaticconferencesettingsev.h"

#include <QObject>
#include <QStringList>

class HLMB_AnnouncementFilesManager;

class HLMB_SingleStaticConferenceContainer : public QObject
{
    Q_OBJECT
public:
    explicit HLMB_SingleStaticConferenceContainer(QObject *parent = nullptr);
    ~HLMB_SingleStaticConferenceContainer() override;

    void setParentWidget(QWidget *parent);
    QString getConferenceId() const { return m_conferenceId; }
    QString getConferenceNumber() const { return m_conferenceNumber; }
    QString getConferenceName() const { return m_conferenceName; }
    // Stores the id and does nothing else: no signal is emitted and nothing is redrawn here, so
    // the id has to be in place before a request that carries it goes out.
    void setConferenceId(const QString &id) { m_conferenceId = id; }
    void setConferenceName(const QString &name);
    void setConferenceNumber(const QString &number);
    void setFree(bool free);
    bool isFree() const { return m_isFree; }
    bool isSelected() const { return m_selected; }
    bool isLocked() const { return m_locked; }
    int getEditType() const { return m_editType; }
    int getSlotIndex() const { return m_slotIndex; }
    int getStackIndex() const { return m_stackIndex; }
    // Points into this object: the pointer is valid as long as the slot lives, and the caller must
    // not delete it. The same holds for the card below.
    HLMB_SingleStaticConferencePageWidget *getPageWidget() { return &m_page; }
    HLMB_SingleStaticConferenceTabWidget *getCardWidget() { return &m_card; }
    HLMB_AnnouncementFilesManager *announcements() const { return m_announcements; }
    void setSlotIndex(int i) { m_slotIndex = i; }
    void setStackIndex(int i) { m_stackIndex = i; }
    void setSelected(bool selected);
    void setEditType(int type);
    void setLocked(bool locked);
    void setConnected();
    void onDisconnectedWithPBX();
    void resetSlot();
    void setSyncFinished();
    void addStaticConferenceMember(const QString &conferenceId, const QString &memberId, const QString &number);
    bool addStaticConferenceMemberToSettings(const QString &unused, const QString &number, const QString &name);
    void setStaticConferenceCall_EV(const tStaticConferenceCallEV &ev);
    void setStaticConferenceConferenceSettings_EV(const tStaticConferenceSettingsEV &ev);
    void setStaticConferenceConference_EV(const tStaticConferenceEV &ev);
    void setStaticConferenceMember_EV(const tStaticConferenceMemberEV &ev);
    void setStaticConferenceMembers_EV(const tStaticConferenceMembersEV &ev);
    void onFileSvTokenAquired(const QString &token, const QString &address, int maxSize);
    int pendingTransfer() const { return m_pendingTransfer; }

signals:
    // The slot passes itself here, so that one receiver can serve several slots and ask the sender
    // for its id, number or index.
    void setMeSelected(HLMB_SingleStaticConferenceContainer *slot);
    void setMeStaticConfeence(HLMB_SingleStaticConferenceContainer *slot);
    void setMeFree(HLMB_SingleStaticConferenceContainer *slot);
    void staticConferenceDialMe(HLMB_SingleStaticConferenceContainer *slot);
    void staticConferenceSetMicToAll(HLMB_SingleStaticConferenceContainer *slot, bool micOn);
    void resetMeInEditMode(HLMB_SingleStaticConferenceContainer *slot);
    void staticConferenceDelMember(QString conferenceId, QString number);
    void staticConferenceAddMember(tStaticConferenceMemberEV data);
    void staticConferenceSetMember(tStaticConferenceMemberEV data);
    void sendConferenceSetMembers(tStaticConferenceMembersEV data);
    void sendConferenceSetMembersDefault(tStaticConferenceMembersEV data);
    void sendConferenceSetMembersReset(tStaticConferenceMembersEV data);
    void sendConferenceSetCalls(tStaticConferenceMembersEV data);
    void sendConferenceSet(tStaticConferenceSettingsEV data);
    void sendConferenceEditLockRequest(QString conferenceId, tStaticConferenceEditType type);
    void sendConferenceEditUnlockRequest(QString conferenceId);
    void staticConferenceCallOrKickMember(QString conferenceId, tCallInConferenceCmd cmd, QStringList param);
    void sendMemberOrCallMicState(QString conferenceId, QString number, bool isMuted, bool callOnly);
    void getWebToken();
    void staticConferenceDesktopEditOpen();
    void addToEditedOtherConference(QString number, QString name);

public slots:
    // Takes the room's settings and the member data as a pair, as the page fills both from its
    // settings form in a single save.
    void onSendConferenceAndMembersSettingsToPBX(const tStaticConferenceSettingsEV &cData,
                                                const tStaticConferenceMembersEV &mData);
    void onSendConferenceEditCancel();
    void onSendConferenceNoChangeSettingsToPBX();
    void onConferencEditUnlockReq();

private:
    void startTransfer(int kind, const QString &file, const QString &lang);

    // Card and page are members, not heap objects. A Qt parent deletes its children, so the slot
    // must be destroyed before any widget these two were put into; their destructors then take
    // them out of that parent.
    HLMB_SingleStaticConferenceTabWidget m_card;
    HLMB_SingleStaticConferencePageWidget m_page;
    HLMB_AnnouncementFilesManager *m_announcements = nullptr;
    // A new slot is free, unlocked and unselected, and its id, number and name are empty.
    bool m_isFree = true;
    int m_editType = 0;
    bool m_locked = false;
    QString m_conferenceId;
    QString m_conferenceNumber;
    QString m_conferenceName;
    int m_slotIndex = 0;
    int m_stackIndex = 0;
    bool m_selected = false;
    int m_bridgedCount = 0;
    // Starts at 0; pendingTransfer() hands the value out unchanged.
    int m_pendingTransfer = 0;
    QString m_transferFile;
    QString m_transferLang;
};
