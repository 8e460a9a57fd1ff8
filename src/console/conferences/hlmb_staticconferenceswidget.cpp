/*
 * Shows a fixed set of conference rooms as a row of cards above a stack of pages, and passes
 * requests and events between the cards and the rest of the program. Rooms from the PBX list go to
 * the place stored for them or are offered in the chooser; m_roomSlots then maps a room id to its
 * slot, and events reach a card through that map. Editing needs a lock from the PBX:
 * m_pendingEditRoomId names the room from the request to the end of the edit, while
 * m_lockAnswersDue queues the rooms whose answers are still open. A lost link clears all of this,
 * but not the stored places.
 */
#include "hlmb_staticconferenceswidget.h"

#include "favoriteroomstore.h"

#include "appglobals.h"
#include "hlmb_singlestaticconferencecontainer.h"
#include "hlmb_staticconferenceslistallwidget.h"
#include "qmessageboxmultilang.h"

#include <algorithm>

#include <QDebug>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

using Slot = HLMB_SingleStaticConferenceContainer;

HLMB_staticConferencesWidget::HLMB_staticConferencesWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HLMB_staticConferencesWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(761, 499);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frameTabs = new QFrame;
    m_frameTabs->setObjectName(QStringLiteral("frame_tabs"));
    m_frameTabs->setFrameShape(QFrame::NoFrame);
    m_frameTabs->setFrameShadow(QFrame::Raised);
    auto *cards = new QHBoxLayout(m_frameTabs);
    cards->setObjectName(QStringLiteral("horizontalLayout"));
    cards->setSpacing(3);
    cards->setContentsMargins(3, 3, 3, 3);
    if (!AppGlobals::isDarkMode())
        m_frameTabs->setStyleSheet(QStringLiteral("background-color:white;"));
    // six cards keep the width their texts need: where the tab is narrower (a small screen, a
    // large scale, the left column beside it) the row scrolls sideways instead of cutting them
    m_cardsArea = new QScrollArea;
    m_cardsArea->setObjectName(QStringLiteral("scrollArea_cards"));
    m_cardsArea->setFrameShape(QFrame::NoFrame);
    m_cardsArea->setWidgetResizable(true);
    m_cardsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cardsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The frame has its layout before it is handed to the scroll area, as QScrollArea needs in
    // order to show and size the cards.
    m_cardsArea->setWidget(m_frameTabs);
    layout->addWidget(m_cardsArea);
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("stackedWidget_pages"));
    m_pages->setAutoFillBackground(true);
    layout->addWidget(m_pages, 1);
    m_emptyPage = new QWidget;

    for (int i = 0; i < kSlots; ++i) {
        m_slots[i] = std::make_unique<Slot>();
        m_slots[i]->setParentWidget(this);
        m_slots[i]->setSlotIndex(i);
        wireSlot(m_slots[i].get());
    }
    // An edit lock is waited for at most 5 seconds; after that onEditLockTimeout() gives it up.
    m_editLockTimer.setSingleShot(true);
    m_editLockTimer.setInterval(5000);
    connect(&m_editLockTimer, &QTimer::timeout, this, &HLMB_staticConferencesWidget::onEditLockTimeout);
    m_chooser = new HLMB_StaticConferencesListAllWidget(this);
    m_chooser->setVisible(false);
    // a PBX that never answers the list must not keep the chooser loading
    m_listTimer.setSingleShot(true);
    m_listTimer.setInterval(ListWaitMs);
    connect(&m_listTimer, &QTimer::timeout, this, [this] {
        qWarning() << "HLMB_staticConferencesWidget" << "no answer to the room list in" << ListWaitMs << "ms";
        staticConferencesListEnded();
    });
}

// Defined here, where the slot type is complete, because the unique_ptr members need the full type
// to delete their slots.
HLMB_staticConferencesWidget::~HLMB_staticConferencesWidget() = default;

// Connections between equal names hand a card's signal straight on, so that the outside deals with
// this widget and not with single cards. The on... targets add the room's data or a check first.
// sendConferenceEditLockRequest is such a case: connected straight through, it would bypass the
// admin check and the rule of one pending lock.
void HLMB_staticConferencesWidget::wireSlot(Slot *slot)
{
    connect(slot, &Slot::staticConferenceDialMe, this, &HLMB_staticConferencesWidget::onStaticConferenceDialMe);
    connect(slot, &Slot::staticConferenceSetMicToAll, this, &HLMB_staticConferencesWidget::onStaticConferenceSetMicToAll);
    connect(slot, &Slot::setMeSelected, this, &HLMB_staticConferencesWidget::onSetMeSelected);
    // Direct, so that each slot has already left the edit mode when the emitting card continues
    // after its signal.
    connect(slot, &Slot::resetMeInEditMode, this, &HLMB_staticConferencesWidget::onStaticConferenceCloseEdit,
            Qt::DirectConnection);
    connect(slot, &Slot::staticConferenceDelMember, this, &HLMB_staticConferencesWidget::staticConferenceDelMember);
    connect(slot, &Slot::staticConferenceAddMember, this, &HLMB_staticConferencesWidget::staticConferenceAddMember);
    connect(slot, &Slot::staticConferenceCallOrKickMember, this,
            &HLMB_staticConferencesWidget::staticConferenceCallOrKickMember);
    connect(slot, &Slot::sendMemberOrCallMicState, this, &HLMB_staticConferencesWidget::sendMemberOrCallMicState);
    connect(slot, &Slot::staticConferenceSetMember, this, &HLMB_staticConferencesWidget::staticConferenceSetMember);
    connect(slot, &Slot::getWebToken, this, &HLMB_staticConferencesWidget::getWebToken);
    connect(slot, &Slot::addToEditedOtherConference, this, &HLMB_staticConferencesWidget::addToEditedOtherConference);
    connect(slot, &Slot::staticConferenceDesktopEditOpen, this,
            &HLMB_staticConferencesWidget::staticConferenceDesktopEditOpen);
    connect(slot, &Slot::sendConferenceEditUnlockRequest, this,
            &HLMB_staticConferencesWidget::sendConferenceEditUnlockRequest);
    connect(slot, &Slot::sendConferenceSetMembers, this, &HLMB_staticConferencesWidget::sendConferenceSetMembers);
    connect(slot, &Slot::sendConferenceSetMembersDefault, this,
            &HLMB_staticConferencesWidget::sendConferenceSetMembersDefault);
    connect(slot, &Slot::sendConferenceSetMembersReset, this,
            &HLMB_staticConferencesWidget::sendConferenceSetMembersReset);
    connect(slot, &Slot::sendConferenceSetCalls, this, &HLMB_staticConferencesWidget::sendConferenceSetCalls);
    connect(slot, &Slot::sendConferenceSet, this, &HLMB_staticConferencesWidget::sendConferenceSet);
    connect(slot, &Slot::sendConferenceEditLockRequest, this,
            &HLMB_staticConferencesWidget::onSendConferenceEditLockRequest);
    // the chooser runs its own event loop: never inside the card's button handler
    connect(slot, &Slot::setMeStaticConfeence, this, &HLMB_staticConferencesWidget::chooseRoomFor,
            Qt::QueuedConnection);
    // Queued as well, so that resetSlot() runs after the card's own handler has returned.
    connect(slot, &Slot::setMeFree, this, &HLMB_staticConferencesWidget::freeSlot, Qt::QueuedConnection);
}

// Meant to run once, since it adds the pages and cards to their containers. The row of cards takes
// 200 pixels of the height and the pages are set up with the rest: a height of 700 leaves 500 for
// a page.
void HLMB_staticConferencesWidget::initStaticConferencesDesktop(int width, int height)
{
    QElapsedTimer took;
    took.start();
    m_desktopWidth = width;
    m_desktopHeight = height;
    // the scroll bar, when the cards need it, takes its height from the row, never from a card
    m_cardsArea->setFixedHeight(200 + m_cardsArea->horizontalScrollBar()->sizeHint().height());
    m_emptyPageIndex = m_pages->addWidget(m_emptyPage);
    for (int i = 0; i < kSlots; ++i) {
        Slot *slot = m_slots[i].get();
        slot->getPageWidget()->initConferenceDesktop(width, height - 200);
        slot->setStackIndex(m_pages->addWidget(slot->getPageWidget()));
        slot->setSlotIndex(i);
        m_frameTabs->layout()->addWidget(slot->getCardWidget());
    }
    m_pages->setCurrentWidget(m_emptyPage);
    qDebug() << "HLMB_staticConferencesWidget::initStaticConferencesDesktop" << took.elapsed() << "ms";
    update();
    emit sendLoadingWidgetsFinished();
    // Set before the list is asked for, because rooms can only be placed once the cards and pages
    // exist. If a listener of the signal above reports the conferences as available,
    // setStaticConferencesAvailable() just notes it, and the request goes out once, below.
    m_slotsBuilt = true;
    if (m_available && !m_listRequested) {
        m_listRequested = true;
        emit getStaticConferencesList();
    }
}

// Clearing m_listRequested first makes each call with true ask for a fresh list, for example after
// a reconnect. Before the slots are built the call only leaves m_available set, and
// initStaticConferencesDesktop() sends the request later.
void HLMB_staticConferencesWidget::setStaticConferencesAvailable(bool available)
{
    m_available = false;
    m_listRequested = false;
    m_available = available;
    if (available && m_slotsBuilt && !m_listRequested) {
        m_listRequested = true;
        emit getStaticConferencesList();
    }
}

int HLMB_staticConferencesWidget::getTabForStaticConference(const QString &conferenceId)
{
    return FavoriteRoomStore(m_database).position(conferenceId);
}

void HLMB_staticConferencesWidget::setStaticConferenceTabPositionInDB(int position, const QString &conferenceId)
{
    FavoriteRoomStore(m_database).setPosition(position, conferenceId);
}

// Handles one record of the room list. A record with a non-empty finish carries no room and only
// marks the end of the list. Any other record updates m_roomList, may fill the place stored for
// the room, and may be offered in the chooser.
void HLMB_staticConferencesWidget::addStaticConference(const tStaticConferenceData &room)
{
    if (!room.finish.isEmpty()) {
        staticConferencesListEnded();
        return;
    }
    // a room the PBX names again (each list asked for, a room listed twice) is kept once
    auto known = std::find_if(m_roomList.begin(), m_roomList.end(),
                              [&room](const tStaticConferenceData &r) { return r.id == room.id; });
    if (known != m_roomList.end())
        *known = room;
    else
        m_roomList.append(room);
    const int position = getTabForStaticConference(room.id);
    // A position outside 0 to kSlots - 1 means the room has no place here. A place that is already
    // taken is left alone, so a repeated list neither reloads a shown room nor pushes out another
    // one.
    if (position >= 0 && position < kSlots && m_slots[position]->getConferenceId() != room.id &&
        m_slots[position]->isFree()) {
        fillSlot(m_slots[position].get(), room);
        selectFirstOccupied();
    }
    // Tested after the filling above, so a room that has just got its place is not offered as
    // well. Rooms without the admin mark never reach the chooser.
    if (!room.isAdmin.isEmpty() && !m_roomSlots.contains(room.id))
        m_chooser->addConference(room.id, room.name, room.number);
}

// Reached from the closing record of the list or from m_listTimer, whichever comes first. Stopping
// the timer here keeps a list that ended in time from being reported as unanswered.
void HLMB_staticConferencesWidget::staticConferencesListEnded()
{
    m_listTimer.stop();
    m_chooser->listComplete();
}

// The caller makes sure that the slot is free and the room has no other slot.
void HLMB_staticConferencesWidget::fillSlot(Slot *slot, const tStaticConferenceData &room)
{
    slot->setConferenceId(room.id);
    slot->setConferenceName(room.name);
    slot->setConferenceNumber(room.number);
    slot->setFree(false);
    // Entered before the requests below go out, because slotOf() drops members and events of a
    // room that is not in the map.
    m_roomSlots.insert(room.id, slot);
    slot->setSlotIndex(slot->getSlotIndex());
    emit getStaticConferenceMembersList(room.id);
    emit staticConferenceRegisterEventStream(room.id);
    emit setStaticConferenceEnable(true, room.id, room.name, room.number);
}

// Every slot is deselected first, so at most one card is selected at a time. A null slot selects
// none and shows the empty page.
void HLMB_staticConferencesWidget::select(Slot *slot)
{
    for (const auto &s : m_slots)
        s->setSelected(false);
    if (!slot) {
        m_pages->setCurrentWidget(m_emptyPage);
        return;
    }
    slot->setSelected(true);
    m_pages->setCurrentWidget(slot->getPageWidget());
    m_cardsArea->ensureWidgetVisible(slot->getCardWidget(), 0, 0);
}

// Takes the occupied slot with the lowest index, whatever was selected before. While the list
// comes in, a room placed at index 3 is selected first, and one placed later at index 1 then takes
// the selection over.
void HLMB_staticConferencesWidget::selectFirstOccupied()
{
    for (const auto &s : m_slots) {
        if (!s->isFree()) {
            select(s.get());
            return;
        }
    }
    select(nullptr);
}

// Runs the chooser for a free slot and fills it with the room picked. The call is queued, so the
// slot may have been filled since the click and is tested again.
void HLMB_staticConferencesWidget::chooseRoomFor(Slot *slot)
{
    if (!slot->isFree())
        return;
    m_chooser->clearList();
    m_listRequested = true;
    // Started before the request, so that an end of list arriving at once finds a running timer to
    // stop.
    m_listTimer.start();
    emit getStaticConferencesList();
    // exec() runs a nested event loop in which addStaticConference() fills the chooser. Other
    // events are handled there too, even a lost link, so nothing learned about the slot or the
    // rooms before this line can be relied on after it.
    const int result = m_chooser->exec();
    // A chooser closed before the list ended would otherwise be followed by a needless timeout
    // warning.
    m_listTimer.stop();
    // Cancel gives -1. Escape gives 0, which a room id could also give, so the empty id is what
    // shows that nothing was chosen.
    if (result == -1 || m_chooser->chosenId().isEmpty())
        return;
    const QString id = m_chooser->chosenId();
    for (const tStaticConferenceData &room : qAsConst(m_roomList)) {
        if (room.id != id)
            continue;
        // Tested again because the room may have been placed, or the slot filled, while the
        // chooser was open. If the link was lost after the choice, m_roomList no longer holds the
        // id and the loop ends without doing anything.
        if (m_roomSlots.contains(id) || !slot->isFree())
            return;
        fillSlot(slot, room);
        select(slot);
        setStaticConferenceTabPositionInDB(slot->getSlotIndex(), id);
        return;
    }
}

// Takes a room off its place for good: the stored place is emptied, the outside is told to disable
// the room, and the slot is reset. The id is fetched before the reset because the steps in between
// need it.
void HLMB_staticConferencesWidget::freeSlot(Slot *slot)
{
    qDebug() << "HLMB_staticConferencesWidget::freeSlot pages" << m_pages->count();
    if (slot->isFree())
        return;
    const QString id = slot->getConferenceId();
    // a room taken off its place while its edit lock is awaited: its answer comes as a late one,
    // so that a grant goes back at once and the next room can be asked for
    if (id == m_pendingEditRoomId && slot->getEditType() == 0) {
        m_editLockTimer.stop();
        m_pendingEditRoomId.clear();
    }
    setStaticConferenceTabPositionInDB(slot->getSlotIndex(), QString());
    emit setStaticConferenceEnable(false, id, QString(), QString());
    // Removed from the map before the new selection is made; events of this room that still arrive
    // are then dropped by slotOf().
    m_roomSlots.remove(id);
    // Read before the reset, so that the selection moves on only if the freed card was the one
    // shown.
    const bool wasSelected = slot->isSelected();
    slot->resetSlot();
    if (wasSelected)
        selectFirstOccupied();
    qDebug() << "HLMB_staticConferencesWidget::freeSlot pages" << m_pages->count();
}

// Finds the slot that shows a room, or gives null and logs the operation when no slot does. The
// callers drop the record in that case. memberRecord only chooses the wording of the log line.
Slot *HLMB_staticConferencesWidget::slotOf(const QString &conferenceId, const char *operation, bool memberRecord) const
{
    Slot *slot = m_roomSlots.value(conferenceId);
    if (!slot)
        qDebug() << operation
                 << (memberRecord ? "ERROR: Dostalem skladnik dla konferencji ktorej nie znam"
                                  : "ERROR: Dostalem EV dla konferencji ktorej nie znam")
                 << conferenceId;
    return slot;
}

void HLMB_staticConferencesWidget::addStaticConferenceMember(const tStaticConferenceMemberData &member)
{
    if (Slot *slot = slotOf(member.conferenceId, "HLMB_staticConferencesWidget::addStaticConferenceMember", true))
        slot->addStaticConferenceMember(member.conferenceId, member.memberId, member.number);
}

// Gives false both for a room that has no slot and when the slot itself answers false.
bool HLMB_staticConferencesWidget::addStaticConferenceMemberToSettings(const QString &conferenceId,
                                                                       const QString &unused, const QString &number,
                                                                       const QString &name)
{
    Slot *slot = slotOf(conferenceId, "HLMB_staticConferencesWidget::addStaticConferenceMemberToSettings", true);
    return slot && slot->addStaticConferenceMemberToSettings(unused, number, name);
}

void HLMB_staticConferencesWidget::setStaticConferenceConference_EV(const tStaticConferenceEV &ev)
{
    if (Slot *slot = slotOf(ev.conferenceId, "HLMB_staticConferencesWidget::setStaticConferenceConference_EV"))
        slot->setStaticConferenceConference_EV(ev);
}

void HLMB_staticConferencesWidget::setStaticConferenceConferenceSettings_EV(const tStaticConferenceSettingsEV &ev)
{
    if (Slot *slot = slotOf(ev.conferenceId, "HLMB_staticConferencesWidget::setStaticConferenceConferenceSettings_EV"))
        slot->setStaticConferenceConferenceSettings_EV(ev);
}

void HLMB_staticConferencesWidget::setStaticConferenceMember_EV(const tStaticConferenceMemberEV &ev)
{
    if (Slot *slot = slotOf(ev.conferenceId, "HLMB_staticConferencesWidget::setStaticConferenceMember_EV"))
        slot->setStaticConferenceMember_EV(ev);
}

void HLMB_staticConferencesWidget::setStaticConferenceMembers_EV(const tStaticConferenceMembersEV &ev)
{
    qDebug() << "HLMB_staticConferencesWidget::setStaticConferenceMembers_EV" << ev.conferenceId;
    if (Slot *slot = slotOf(ev.conferenceId, "HLMB_staticConferencesWidget::setStaticConferenceMembers_EV"))
        slot->setStaticConferenceMembers_EV(ev);
}

void HLMB_staticConferencesWidget::setStaticConferenceCall_EV(const tStaticConferenceCallEV &ev)
{
    if (Slot *slot = slotOf(ev.conferenceId, "HLMB_staticConferencesWidget::setStaticConferenceCall_EV"))
        slot->setStaticConferenceCall_EV(ev);
}

// Without a selected card the focus goes to the first one, even if its slot is free.
void HLMB_staticConferencesWidget::focusChosenCard()
{
    Slot *chosen = m_slots[0].get();
    for (const auto &slot : m_slots) {
        if (slot->isSelected()) {
            chosen = slot.get();
            break;
        }
    }
    chosen->getCardWidget()->setFocus(Qt::TabFocusReason);
}

void HLMB_staticConferencesWidget::onSetMeSelected(Slot *slot)
{
    select(slot);
}

void HLMB_staticConferencesWidget::onStaticConferenceDialMe(Slot *slot)
{
    emit staticConferenceCall(slot->getConferenceNumber());
}

void HLMB_staticConferencesWidget::onStaticConferenceSetMicToAll(Slot *slot, bool micOn)
{
    emit staticConferenceMute(slot->getConferenceId(), micOn, true, QStringList());
}

// Gives the id of the selected slot and its edit state. With nothing selected the id is empty and
// inEdit keeps the value the caller put in, so it should be set beforehand.
QString HLMB_staticConferencesWidget::getCurrentConference(tStaticConferenceEditType &inEdit)
{
    for (const auto &s : m_slots) {
        if (!s->isSelected())
            continue;
        // The lock goes before the slot's own type: while another room's members are edited, this
        // slot carries StaticConfEdit_MembersSource but is reported as StaticConfEdit_OtherRoom.
        inEdit = s->isLocked() ? StaticConfEdit_OtherRoom : static_cast<tStaticConferenceEditType>(s->getEditType());
        return s->getConferenceId();
    }
    return QString();
}

// The token carries no room id, so it goes to each slot whose edit type is not 0.
void HLMB_staticConferencesWidget::onFileSvTokenAquired(const QString &token, const QString &address, int maxSize)
{
    for (const auto &s : m_slots) {
        if (s->getEditType() != 0)
            s->onFileSvTokenAquired(token, address, maxSize);
    }
}

// Sends a lock request only for a room with the admin right, and only while no other room is
// pending. The request is noted in m_lockAnswersDue before it is sent, because the answer is
// matched against that queue.
void HLMB_staticConferencesWidget::onSendConferenceEditLockRequest(const QString &conferenceId,
                                                                  tStaticConferenceEditType type)
{
    Slot *slot = m_roomSlots.value(conferenceId);
    // every edit of a room needs the admin right, the desktop layout too
    if (!slot || !slot->getCardWidget()->settings().isAdmin.toLower().startsWith(QLatin1String("isadmin"))) {
        qDebug() << "HLMB_staticConferencesWidget::onSendConferenceEditLockRequest no admin right for" << conferenceId;
        QMessageBoxMultiLang::warning(window(), tr("Warning!"),
                                      tr("You can't edit this conference because you are not an admin."),
                                      QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (!m_pendingEditRoomId.isEmpty()) {
        qDebug() << "HLMB_staticConferencesWidget::onSendConferenceEditLockRequest pending for" << m_pendingEditRoomId
                 << "not sending for" << conferenceId;
        // The refused request does not lengthen a wait that is already running.
        if (!m_editLockTimer.isActive())
            m_editLockTimer.start();
        return;
    }
    m_pendingEditRoomId = conferenceId;
    m_editLockTimer.start();
    // the room's earlier request, given up by the wait, is still unanswered: its answer is the one
    // to wait for, and a second lock of the same room would cross a late grant's release
    if (m_lockAnswersDue.contains(conferenceId)) {
        qDebug() << "HLMB_staticConferencesWidget::onSendConferenceEditLockRequest waiting again for the answer of"
                 << conferenceId;
        return;
    }
    m_lockAnswersDue << conferenceId;
    emit sendConferenceEditLockRequest(conferenceId, type);
}

// Gives up the wait but leaves the room in m_lockAnswersDue, which is how its answer is later
// recognised as late. The pending id is cleared before the message, so an answer that arrives
// while the message is open already counts as late.
void HLMB_staticConferencesWidget::onEditLockTimeout()
{
    qDebug() << "HLMB_staticConferencesWidget::onEditLockTimeout no answer to the edit lock of" << m_pendingEditRoomId;
    m_pendingEditRoomId.clear();
    QMessageBoxMultiLang::warning(window(), tr("Warning"), tr("The PBX did not grant permission to edit. Please try again later."),
                                  QMessageBox::Ok, QMessageBox::Ok);
}

// The answer names no room, so it is taken to belong to the oldest open request. If room 12 timed
// out and room 15 was asked for next, the queue is 12, 15: the first answer belongs to 12 and is
// given back if granted, and the second opens the edit of 15.
void HLMB_staticConferencesWidget::setStaticConferenceEditLockConfirm(tStaticConferenceEditType type, bool isError)
{
    if (m_lockAnswersDue.isEmpty()) {
        qDebug() << "HLMB_staticConferencesWidget::setStaticConferenceEditLockConfirm no lock was asked for";
        return;
    }
    const QString answered = m_lockAnswersDue.takeFirst();
    if (answered != m_pendingEditRoomId) {
        // an answer after the wait, whatever the operator asked since: the operator was told no, so
        // a granted lock goes back at once
        if (!isError) {
            qDebug() << "HLMB_staticConferencesWidget::setStaticConferenceEditLockConfirm late lock released"
                     << answered;
            // Counted so that setStaticConferenceEditUnlockConfirm() can tell the answer to this
            // release from the one that ends a real edit.
            ++m_lateUnlocks;
            emit sendConferenceEditUnlockRequest(answered);
        }
        return;
    }
    m_editLockTimer.stop();
    if (isError) {
        m_pendingEditRoomId.clear();
        QMessageBoxMultiLang::warning(window(), tr("Warning!"), tr("Unable to edit conference."), QMessageBox::Ok,
                                      QMessageBox::Ok);
        return;
    }
    // After a grant m_pendingEditRoomId stays set. It blocks further lock requests and names the
    // room to unlock when the edit ends.
    Slot *slot = m_roomSlots.value(m_pendingEditRoomId);
    qDebug() << "HLMB_staticConferencesWidget::setStaticConferenceEditLockConfirm" << m_pendingEditRoomId << type
             << (slot != nullptr);
    if (slot)
        onSetMeInEditMode(slot, type, true);
}

// Puts one room into the edit and locks all other slots, the free ones too. When members are
// edited, the locked slots also become the source to take members from, and the outside is told
// which room is edited. Other edit types only lock.
void HLMB_staticConferencesWidget::onSetMeInEditMode(Slot *slot, tStaticConferenceEditType type, bool inEdit)
{
    if (!inEdit) {
        leaveEdit();
        return;
    }
    for (const auto &s : m_slots) {
        if (s.get() == slot || (!s->isFree() && s->getConferenceId() == slot->getConferenceId())) {
            s->setEditType(type);
            if (type == StaticConfEdit_Members)
                emit staticConferenceSetInEditState(s->getConferenceId(), s->getConferenceName(), type);
        } else {
            s->setLocked(true);
            if (type == StaticConfEdit_Members)
                s->setEditType(StaticConfEdit_MembersSource);
        }
    }
}

// Undoes the edit type and the lock on every slot, whichever room was edited. The pending room is
// not touched here; setStaticConferenceEditUnlockConfirm() clears it.
void HLMB_staticConferencesWidget::leaveEdit()
{
    for (const auto &s : m_slots) {
        s->setEditType(0);
        s->setLocked(false);
    }
    emit staticConferenceCloseInEditState();
}

void HLMB_staticConferencesWidget::onSendConferenceEditUnlockRequest(const QString &conferenceId)
{
    emit sendConferenceEditUnlockRequest(conferenceId);
}

void HLMB_staticConferencesWidget::onStaticConferenceCloseEdit()
{
    leaveEdit();
}

// Asks for the lock to be given back but keeps the edit open on screen; it ends when the unlock is
// answered.
void HLMB_staticConferencesWidget::setStaticConferenceSyncFinish()
{
    for (const auto &s : m_slots) {
        if (!s->isFree())
            s->setSyncFinished();
    }
    emit sendConferenceEditUnlockRequest(m_pendingEditRoomId);
}

// This answer names no room either. As long as late locks are being given back, each answer is
// counted against them: with m_lateUnlocks at 1, the first answer brings it to 0 and only the
// second one ends the edit.
void HLMB_staticConferencesWidget::setStaticConferenceEditUnlockConfirm(bool isError)
{
    // the answer to giving back a lock that came too late belongs to no edit
    if (m_lateUnlocks > 0) {
        --m_lateUnlocks;
        return;
    }
    if (isError)
        qDebug() << "HLMB_staticConferencesWidget::setStaticConferenceEditUnlockConfirm refused for" << m_pendingEditRoomId;
    // also after a refusal the edit ends here, so that the operator can ask for a lock again
    if (m_roomSlots.contains(m_pendingEditRoomId))
        leaveEdit();
    m_pendingEditRoomId.clear();
}

// Rooms that still hold a slot ask again for their members and events. After
// onDisconnectedWithPBX() the map is empty, and the rooms come back through addStaticConference()
// instead.
void HLMB_staticConferencesWidget::onConnectedToPBX()
{
    for (const auto &s : m_slots)
        s->setConnected();
    for (auto it = m_roomSlots.cbegin(); it != m_roomSlots.cend(); ++it) {
        if (it.value()->isFree())
            continue;
        emit getStaticConferenceMembersList(it.key());
        emit staticConferenceRegisterEventStream(it.key());
    }
}

// Forgets everything that belonged to the old link. Unlike freeSlot() it leaves the stored
// positions alone, so the next room list puts each room back in its place.
void HLMB_staticConferencesWidget::onDisconnectedWithPBX()
{
    m_roomList.clear();
    for (const auto &s : m_slots) {
        s->onDisconnectedWithPBX();
        s->resetSlot();
    }
    m_roomSlots.clear();
    m_pendingEditRoomId.clear();
    // Answers to requests of the old link are no longer expected. Left in the queue, they would be
    // matched with the first answers of the next link and shift every later one.
    m_lockAnswersDue.clear();
    m_lateUnlocks = 0;
    m_editLockTimer.stop();
    m_pages->setCurrentWidget(m_emptyPage);
    // an open chooser offered the rooms of the lost link: it waits for the list of the next one
    if (m_chooser->isVisible()) {
        m_chooser->clearList();
        // The wait starts anew, so that the chooser leaves the loading state even if no further
        // list comes.
        m_listTimer.start();
    }
}
