/*
 * Joins the two widgets of one conference slot, a card and a page, and speaks for them to the
 * outside. Their signals are sent on with this object or its conference id added, and incoming
 * events go to the widget that shows them, some to both. The edit type, the free flag and the
 * count of bridged calls are kept here so that card and page change together. Announcement
 * transfers take two steps: the request is stored and a web token asked for, and the transfer
 * starts when the token arrives.
 */
#include "hlmb_singlestaticconferencecontainer.h"

#include "hlmb_announcementfilesmanager.h"
#include "hlmb_staticconferencesettingswidget.h"
#include "weburlbuilder.h"

#include <QDebug>
#include <QPushButton>

namespace {

enum Transfer { NoTransfer = 0, Upload = 3, TextToSpeech = 5, Download = 6 };

} // namespace

HLMB_SingleStaticConferenceContainer::HLMB_SingleStaticConferenceContainer(QObject *parent)
    : QObject(parent)
    , m_announcements(new HLMB_AnnouncementFilesManager)
{
    m_page.setVisible(false);
    using Card = HLMB_SingleStaticConferenceTabWidget;
    using Page = HLMB_SingleStaticConferencePageWidget;
    // The card does not know its container, so each of these signals is sent on with this object
    // as the argument, telling the receiver which slot is meant.
    connect(&m_card, &Card::setMeSelected, this, [this] { emit setMeSelected(this); });
    connect(&m_card, &Card::setMeStaticConfeence, this, [this] { emit setMeStaticConfeence(this); });
    connect(&m_card, &Card::setMeFree, this, [this] { emit setMeFree(this); });
    connect(&m_card, &Card::staticConferenceDialAll, this,
            [this] { emit staticConferenceCallOrKickMember(m_conferenceId, CallInConf_DialAllOnDesktop, {}); });
    connect(&m_card, &Card::staticConferenceDisconnectAll, this,
            [this] { emit staticConferenceCallOrKickMember(m_conferenceId, CallInConf_KickAll, {}); });
    connect(&m_card, &Card::staticConferenceDialMe, this, [this] { emit staticConferenceDialMe(this); });
    connect(&m_card, &Card::staticConferenceSetMicToAll, this,
            [this](bool micOn) { emit staticConferenceSetMicToAll(this, micOn); });
    // The record is taken by value, so the conference id can be filled in before it goes out; the
    // page's member records below are handled alike.
    connect(&m_card, &Card::sendConferenceSetMembers, this, [this](tStaticConferenceMembersEV r) {
        r.conferenceId = m_conferenceId;
        emit sendConferenceSetMembers(r);
    });
    // call events that waited for their turn are applied now: "Join me" follows them
    connect(&m_page, &Page::desktopComplete, this,
            [this] { m_card.setJoinEnabled(!m_page.isOperatorInConference()); });
    connect(&m_page, &Page::staticConferenceDelMember, this,
            [this](const QString &number) { emit staticConferenceDelMember(m_conferenceId, number); });
    connect(&m_page, &Page::staticConferenceAddMember, this, [this](tStaticConferenceMemberEV r) {
        r.conferenceId = m_conferenceId;
        emit staticConferenceAddMember(r);
    });
    connect(&m_page, &Page::staticConferenceSetMember, this, [this](tStaticConferenceMemberEV r) {
        r.conferenceId = m_conferenceId;
        emit staticConferenceSetMember(r);
    });
    connect(&m_page, &Page::uploadAnnouncementBeginProcedure, this,
            [this](const QString &file, const QString &lang) { startTransfer(Upload, file, lang); });
    connect(&m_page, &Page::downloadAnnouncementBeginProcedure, this,
            [this](const QString &file, const QString &lang) { startTransfer(Download, file, lang); });
    connect(&m_page, &Page::ttsAnnouncementBeginProcedure, this,
            [this](const QString &text, const QString &lang) { startTransfer(TextToSpeech, text, lang); });
    connect(&m_card, &Card::sendConferenceEditLockRequest, this, [this](tStaticConferenceEditType type) {
        // the event log is the room's own: no lock from the PBX
        if (type == StaticConfEdit_Logs)
            setEditType(StaticConfEdit_Logs);
        else
            emit sendConferenceEditLockRequest(m_conferenceId, type);
    });
    // The single parameter is wrapped in a list because the outgoing signal also serves the card's
    // commands to all, which send an empty one.
    connect(&m_page, &Page::snedMemberCallOrKickCmd, this, [this](tCallInConferenceCmd cmd, const QString &param) {
        emit staticConferenceCallOrKickMember(m_conferenceId, cmd, QStringList{param});
    });
    connect(&m_page, &Page::addToEditedOtherConference, this, &HLMB_SingleStaticConferenceContainer::addToEditedOtherConference);
    connect(&m_page, &Page::sendMemberOrCallMicState, this, [this](const QString &number, bool isMuted, bool callOnly) {
        emit sendMemberOrCallMicState(m_conferenceId, number, isMuted, callOnly);
    });
    // Cancelling from the card and from the page ends in the same slot, so both leave the edit
    // mode the same way.
    connect(&m_card, &Card::sendConferenceEditCancel, this, &HLMB_SingleStaticConferenceContainer::onSendConferenceEditCancel);
    connect(&m_page, &Page::sendCancelConferenceEdit, this, &HLMB_SingleStaticConferenceContainer::onSendConferenceEditCancel);
    connect(&m_page, &Page::sendConferencEditUnlockReq, this, &HLMB_SingleStaticConferenceContainer::onConferencEditUnlockReq);
    connect(&m_page, &Page::sendConferenceAndMembersSettingsToPBX, this,
            &HLMB_SingleStaticConferenceContainer::onSendConferenceAndMembersSettingsToPBX);
    connect(&m_page, &Page::sendConferenceNoChangeSettingsToPBX, this,
            &HLMB_SingleStaticConferenceContainer::onSendConferenceNoChangeSettingsToPBX);
    connect(&m_page, &Page::staticConferenceDesktopEditOpen, this,
            &HLMB_SingleStaticConferenceContainer::staticConferenceDesktopEditOpen);
    connect(m_announcements, &HLMB_AnnouncementFilesManager::annTransferFinished, this,
            [this](int errCode, const QString &errTxt) { m_page.onAnnTransferFinished(errCode, errTxt); });
    connect(m_announcements, &HLMB_AnnouncementFilesManager::annTransferStarted, this,
            [this] { m_page.settingsForm()->showTransferStarted(); });
    // Brings the stored edit type, the card and the page to the same starting point, with nothing
    // being edited.
    setEditType(0);
}

HLMB_SingleStaticConferenceContainer::~HLMB_SingleStaticConferenceContainer()
{
    // Created without a parent, so Qt's object tree does not delete it.
    delete m_announcements;
}

// QWidget::setParent hides the widget, so the page's visibility has to be set again after the
// move.
void HLMB_SingleStaticConferenceContainer::setParentWidget(QWidget *parent)
{
    m_page.setParent(parent);
    m_card.setParent(parent);
    m_page.setVisible(!m_isFree);
}

void HLMB_SingleStaticConferenceContainer::setConferenceName(const QString &name)
{
    m_conferenceName = name;
    m_card.setName(name);
}

void HLMB_SingleStaticConferenceContainer::setConferenceNumber(const QString &number)
{
    m_conferenceNumber = number;
    m_card.setNumber(number);
}

// The page is visible exactly while the slot is taken.
void HLMB_SingleStaticConferenceContainer::setFree(bool free)
{
    m_isFree = free;
    m_card.setFree(free);
    m_page.setVisible(!free);
}

void HLMB_SingleStaticConferenceContainer::setSelected(bool selected)
{
    m_selected = selected;
    m_card.setSelected(selected);
}

// The place where a mode is entered: the stored type, the card and the page are set in one go.
// Whether announcements are available is worked out anew each time the settings are opened, and an
// empty address means they are not.
void HLMB_SingleStaticConferenceContainer::setEditType(int type)
{
    m_editType = type;
    qDebug() << "HLMB_SingleStaticConferenceContainer::setEditType" << m_conferenceName << type;
    // announcements travel only to an encrypted web module; the form says so before anyone tries
    if (type == StaticConfEdit_Settings)
        m_page.settingsForm()->setAnnouncementsAvailable(
            !WebUrlBuilder::webModuleHttpsOnly(QStringLiteral("/api/ntkr/")).isEmpty());
    m_card.setEditType(type);
    m_page.setIsInEdit(type);
}

void HLMB_SingleStaticConferenceContainer::setLocked(bool locked)
{
    m_locked = locked;
    qDebug() << "HLMB_SingleStaticConferenceContainer::setLocked" << m_conferenceName << m_conferenceNumber << locked;
    m_card.setLockedByOther(locked);
}

void HLMB_SingleStaticConferenceContainer::setConnected()
{
    m_card.setConnected(true);
}

// The reset signal goes out first, while the edit type and the page's contents are still in place
// for whoever handles it. The conference's name, number and id are kept, unlike in resetSlot(), so
// the slot still belongs to it.
void HLMB_SingleStaticConferenceContainer::onDisconnectedWithPBX()
{
    if (m_editType != 0)
        emit resetMeInEditMode(this);
    m_page.clearConferenceDesktop();
    m_card.setConnected(false);
    m_card.setActive(false);
}

// Returns the slot to the free state and forgets which conference it held. The edit type is reset
// before the name is cleared, so the debug line written there still names the conference.
void HLMB_SingleStaticConferenceContainer::resetSlot()
{
    m_isFree = true;
    m_card.setFree(true);
    m_page.setVisible(false);
    setEditType(0);
    m_selected = false;
    m_card.setSelected(false);
    m_conferenceName.clear();
    m_conferenceNumber.clear();
    m_card.resetView();
    m_conferenceId.clear();
    // Starting again from 0 lets the next conference in this slot log its own beginning.
    m_bridgedCount = 0;
    m_page.clearConferenceDesktop();
}

// Ends the waiting state that the card enters when settings are sent to the PBX.
void HLMB_SingleStaticConferenceContainer::setSyncFinished()
{
    m_card.setWaiting(false);
}

void HLMB_SingleStaticConferenceContainer::addStaticConferenceMember(const QString &conferenceId,
                                                                     const QString &memberId, const QString &number)
{
    tStaticConferenceMemberData d;
    d.conferenceId = conferenceId;
    d.memberId = memberId;
    d.number = number;
    m_page.addPermanentMember(d);
}

bool HLMB_SingleStaticConferenceContainer::addStaticConferenceMemberToSettings(const QString &unused,
                                                                               const QString &number,
                                                                               const QString &name)
{
    return m_page.addNumberToMembersList(unused, number, name);
}

// While the page still holds events back, its answer about the operator would be premature, so the
// join button is left alone; the page's desktopComplete signal updates it later.
void HLMB_SingleStaticConferenceContainer::setStaticConferenceCall_EV(const tStaticConferenceCallEV &ev)
{
    m_page.setStaticConferenceCall_EV(ev);
    if (m_page.isDesktopComplete())
        m_card.setJoinEnabled(!m_page.isOperatorInConference());
}

void HLMB_SingleStaticConferenceContainer::setStaticConferenceConferenceSettings_EV(const tStaticConferenceSettingsEV &ev)
{
    m_card.setStaticConferenceSettings(ev);
    m_page.setStaticConferenceConferenceSettings_EV(ev);
}

// Logs the beginning and the end of a conference from changes in the bridged count: 0 to 2 is a
// beginning, 2 to 3 logs nothing, 3 to 0 is the end. An empty count means the event does not
// report it and the old value stays, while text that is not a number reads as 0.
void HLMB_SingleStaticConferenceContainer::setStaticConferenceConference_EV(const tStaticConferenceEV &ev)
{
    if (!ev.bridged.isEmpty()) {
        const int c = ev.bridged.toInt();
        if (m_bridgedCount == 0 && c >= 1)
            m_page.addConferenceLog(QString(), QString(), ConfLog_ConferenceBegin, QString());
        else if (c == 0 && m_bridgedCount >= 1)
            m_page.addConferenceLog(QString(), QString(), ConfLog_ConferenceFinished, QString());
        m_bridgedCount = c;
    }
    m_card.setStaticConferenceState(ev);
}

void HLMB_SingleStaticConferenceContainer::setStaticConferenceMember_EV(const tStaticConferenceMemberEV &ev)
{
    m_page.modifyPermanentMember(ev);
}

void HLMB_SingleStaticConferenceContainer::setStaticConferenceMembers_EV(const tStaticConferenceMembersEV &ev)
{
    qDebug() << "HLMB_SingleStaticConferenceContainer::setStaticConferenceMembers_EV" << ev.conferenceId;
    m_page.setStaticConferenceMembers_EV(ev);
}

// One save becomes four requests, all stamped with this slot's conference id: the members'
// defaults, a reset of the members' own values, the values for calls, and last the conference
// settings. The arguments are constant, so copies are made to take the id.
void HLMB_SingleStaticConferenceContainer::onSendConferenceAndMembersSettingsToPBX(const tStaticConferenceSettingsEV &cData,
                                                                                   const tStaticConferenceMembersEV &mData)
{
    m_card.setWaiting(true);
    tStaticConferenceSettingsEV c = cData;
    tStaticConferenceMembersEV m = mData;
    c.conferenceId = m_conferenceId;
    m.conferenceId = m_conferenceId;
    emit sendConferenceSetMembersDefault(m);
    tStaticConferenceMembersEV reset;
    // A text value, not a number: seven fields carry the word "Reset" in place of a setting.
    reset.conferenceId = m_conferenceId;
    const QString r = QStringLiteral("Reset");
    reset.autoRinging = reset.volume = reset.denoise = reset.dropSilence = reset.detectTalk = reset.talkingThreshold =
        reset.silenceThreshold = r;
    emit sendConferenceSetMembersReset(reset);
    // Only the noise, silence and talk detection values are passed on to calls; automatic ringing
    // and volume stay unset in this record.
    tStaticConferenceMembersEV calls;
    calls.conferenceId = m_conferenceId;
    calls.denoise = m.denoise;
    calls.dropSilence = m.dropSilence;
    calls.detectTalk = m.detectTalk;
    calls.talkingThreshold = m.talkingThreshold;
    calls.silenceThreshold = m.silenceThreshold;
    emit sendConferenceSetCalls(calls);
    emit sendConferenceSet(c);
}

// Sends only the id and the current name, so a save without changes still goes through the same
// final request and puts the card into waiting.
void HLMB_SingleStaticConferenceContainer::onSendConferenceNoChangeSettingsToPBX()
{
    m_card.setWaiting(true);
    tStaticConferenceSettingsEV c;
    c.conferenceId = m_conferenceId;
    c.name = m_conferenceName;
    emit sendConferenceSet(c);
}

// The log view is opened without a lock from the PBX, so the card is switched back right here; for
// the other types the card's mode is not touched. The stored type must be tested before it is set
// to 0. The page receives the separate leave value, which is why setEditType(0) is not used.
void HLMB_SingleStaticConferenceContainer::onSendConferenceEditCancel()
{
    if (m_editType == StaticConfEdit_Logs)
        m_card.setEditType(0);
    m_page.setIsInEdit(StaticConfEdit_Leave);
    m_editType = 0;
}

void HLMB_SingleStaticConferenceContainer::onConferencEditUnlockReq()
{
    emit sendConferenceEditUnlockRequest(m_conferenceId);
}

// Remembers one transfer until the token comes. A second request made before that replaces the
// first. For speech synthesis the file argument carries the text to be spoken.
void HLMB_SingleStaticConferenceContainer::startTransfer(int kind, const QString &file, const QString &lang)
{
    m_pendingTransfer = kind;
    m_transferFile = file;
    m_transferLang = lang;
    emit getWebToken();
}

// Runs the stored transfer with the token just received. The welcome sound is read from the page
// now, not when the transfer was requested, so a change made in between counts.
void HLMB_SingleStaticConferenceContainer::onFileSvTokenAquired(const QString &token, const QString &address, int)
{
    const QString sound = m_page.getWelcomeSound();
    switch (m_pendingTransfer) {
    case Upload:
        qDebug() << "HLMB_SingleStaticConferenceContainer::onFileSvTokenAquired upload" << m_transferFile << m_transferLang;
        m_announcements->uploadAnnouncement(token, address, sound, m_transferFile, m_transferLang);
        break;
    case TextToSpeech:
        qDebug() << "HLMB_SingleStaticConferenceContainer::onFileSvTokenAquired tts" << m_transferLang;
        m_announcements->uploadTTS(token, address, sound, m_transferFile, m_transferLang);
        break;
    case Download:
        qDebug() << "HLMB_SingleStaticConferenceContainer::onFileSvTokenAquired download" << m_transferFile
                 << m_transferLang;
        m_announcements->downloadAnnouncement(token, address, sound, m_transferFile, m_transferLang);
        break;
    // A token that nobody here is waiting for starts nothing.
    default:
        qDebug() << "HLMB_SingleStaticConferenceContainer::onFileSvTokenAquired" << "Dostalem WebToken ale nie wiem po co...";
        return;
    }
    // Cleared once the transfer is handed over, so a further token does not start the same one
    // again.
    m_pendingTransfer = NoTransfer;
}
