#pragma once
// The console tab of the PBX's static conference rooms: six room slots (a row of cards and a
// stack of room pages), which room goes into which slot (the operator's favourite positions in
// the user's database, and the room chooser), the routing of every room event to its slot, the
// PBX's edit lock for all six slots together, and the slots' requests passed on.
//
// What the console window connects: the link's room records and events to the operations of
// the same names; the answers of the tracked lock, unlock and settings requests to
// setStaticConferenceEditLockConfirm, setStaticConferenceEditUnlockConfirm and
// setStaticConferenceSyncFinish; the link's connect and disconnect to onConnectedToPBX and
// onDisconnectedWithPBX; and the request signals below to the link's slots of the same meaning.

#include "tcallinconferencecmd.h"
#include "tstaticconferencecallev.h"
#include "tstaticconferencedata.h"
#include "tstaticconferenceedittype.h"
#include "tstaticconferenceev.h"
#include "tstaticconferencememberdata.h"
#include "tstaticconferencememberev.h"
#include "tstaticconferencemembersev.h"
#include "tstaticconferencesettingsev.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class HLMB_SingleStaticConferenceContainer;
class HLMB_StaticConferencesListAllWidget;
class QFrame;
class QScrollArea;
class QStackedWidget;

class HLMB_staticConferencesWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlots = 6;
    // the chooser's list ends when the PBX has not answered the room list in this time
    static constexpr int ListWaitMs = 10000;

    explicit HLMB_staticConferencesWidget(QWidget *parent = nullptr);
    ~HLMB_staticConferencesWidget() override;

    void setDatabase(const QSqlDatabase &database) { m_database = database; }
    void initStaticConferencesDesktop(int width, int height);
    void setStaticConferencesAvailable(bool available);
    void addStaticConference(const tStaticConferenceData &room);
    void addStaticConferenceMember(const tStaticConferenceMemberData &member);
    bool addStaticConferenceMemberToSettings(const QString &conferenceId, const QString &unused, const QString &number,
                                             const QString &name);
    void setStaticConferenceConference_EV(const tStaticConferenceEV &ev);
    void setStaticConferenceConferenceSettings_EV(const tStaticConferenceSettingsEV &ev);
    void setStaticConferenceMember_EV(const tStaticConferenceMemberEV &ev);
    void setStaticConferenceMembers_EV(const tStaticConferenceMembersEV &ev);
    void setStaticConferenceCall_EV(const tStaticConferenceCallEV &ev);
    void setStaticConferenceEditLockConfirm(tStaticConferenceEditType type, bool isError);
    void setStaticConferenceEditUnlockConfirm(bool isError);
    void setStaticConferenceSyncFinish();
    // the PBX answered the room list request, with or without rooms, or refused it
    void staticConferencesListEnded();
    void onConnectedToPBX();
    void onDisconnectedWithPBX();

    HLMB_SingleStaticConferenceContainer *slotAt(int index) const { return m_slots[index].get(); }
    HLMB_StaticConferencesListAllWidget *chooser() const { return m_chooser; }
    QString pendingEditRoomId() const { return m_pendingEditRoomId; }
    // how long an edit lock's answer is waited for (5 s); tests that hold answers on a loaded
    // machine wait longer than their own steps take
    void setEditLockWaitMs(int ms) { m_editLockTimer.setInterval(ms); }
    bool isEditLockTimerActive() const { return m_editLockTimer.isActive(); }
    QStackedWidget *pages() const { return m_pages; }
    // the keyboard on the chosen room's card (the first card where none is chosen)
    void focusChosenCard();

public slots:
    void onSetMeSelected(HLMB_SingleStaticConferenceContainer *slot);
    void onStaticConferenceDialMe(HLMB_SingleStaticConferenceContainer *slot);
    void onStaticConferenceSetMicToAll(HLMB_SingleStaticConferenceContainer *slot, bool micOn);
    void onSetMeInEditMode(HLMB_SingleStaticConferenceContainer *slot, tStaticConferenceEditType type, bool inEdit);
    void onStaticConferenceCloseEdit();
    void onFileSvTokenAquired(const QString &token, const QString &address, int maxSize);
    QString getCurrentConference(tStaticConferenceEditType &inEdit);
    void onSendConferenceEditLockRequest(const QString &conferenceId, tStaticConferenceEditType type);
    void onSendConferenceEditUnlockRequest(const QString &conferenceId);

signals:
    void getStaticConferencesList();
    void getStaticConferenceMembersList(QString conferenceId);
    void staticConferenceRegisterEventStream(QString conferenceId);
    void staticConferenceMute(QString conferenceId, bool micOn, bool allMembers, QStringList listOfNumbers);
    void staticConferenceSetInEditState(QString conferenceId, QString conferenceName, tStaticConferenceEditType type);
    void staticConferenceCloseInEditState();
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
    void staticConferenceCall(QString number);
    void sendMemberOrCallMicState(QString conferenceId, QString number, bool isMuted, bool callOnly);
    void setStaticConferenceEnable(bool enable, QString id, QString name, QString number);
    void getWebToken();
    void sendLoadingWidgetsFinished();
    void staticConferenceDesktopEditOpen();
    void addToEditedOtherConference(QString number, QString name);

private:
    void wireSlot(HLMB_SingleStaticConferenceContainer *slot);
    int getTabForStaticConference(const QString &conferenceId);
    void setStaticConferenceTabPositionInDB(int position, const QString &conferenceId);
    void fillSlot(HLMB_SingleStaticConferenceContainer *slot, const tStaticConferenceData &room);
    void selectFirstOccupied();
    void select(HLMB_SingleStaticConferenceContainer *slot);
    void chooseRoomFor(HLMB_SingleStaticConferenceContainer *slot);
    void freeSlot(HLMB_SingleStaticConferenceContainer *slot);
    void leaveEdit();
    void onEditLockTimeout();
    HLMB_SingleStaticConferenceContainer *slotOf(const QString &conferenceId, const char *operation,
                                                 bool memberRecord = false) const;

    QSqlDatabase m_database;
    QString m_pendingEditRoomId;
    // the rooms whose edit lock was asked for and not answered yet, oldest first: the PBX answers
    // in that order, also where the wait for an answer has given up
    QStringList m_lockAnswersDue;
    int m_lateUnlocks = 0;
    QTimer m_editLockTimer;
    QTimer m_listTimer;
    QWidget *m_emptyPage = nullptr;
    int m_emptyPageIndex = -1;
    std::array<std::unique_ptr<HLMB_SingleStaticConferenceContainer>, kSlots> m_slots;
    QHash<QString, HLMB_SingleStaticConferenceContainer *> m_roomSlots;
    QList<tStaticConferenceData> m_roomList;
    int m_desktopWidth = 0;
    int m_desktopHeight = 0;
    bool m_available = false;
    bool m_listRequested = false;
    bool m_slotsBuilt = false;
    HLMB_StaticConferencesListAllWidget *m_chooser = nullptr;
    QFrame *m_frameTabs = nullptr;
    QScrollArea *m_cardsArea = nullptr;
    QStackedWidget *m_pages = nullptr;
};
