/*
 * Carries one conference from creation or loading through the group call to saving and closing.
 * The panel's signals come in here, are applied to the desktop widget if one is set, and go on as
 * this object's own signals. Two flags steer the flow: m_isNew decides between inserting and
 * updating a row, and m_groupAsked blocks a second group request. Loading and saving need the
 * database pointer to be set first.
 */
#include "tconferencecontainerhlmb.h"

#include "hlmb_conferencewidget.h"
#include "pbxinfo.h"
#include "qmessageboxmultilang.h"
#include "smsid.h"

#include <QDebug>
#include <QSqlDatabase>

#include "desktopstore.h"

tConferenceContainerHLMB::tConferenceContainerHLMB(QObject *parent)
    : QObject(parent)
{
    createControlPanel();
}

tConferenceContainerHLMB::~tConferenceContainerHLMB()
{
    // the lines panel's layout owns the control panel once it is placed
    if (m_panel && !m_panel->parent())
        delete m_panel;
}

void tConferenceContainerHLMB::createControlPanel()
{
    // Created without a parent, so until a layout takes it the destructor has to delete it; the
    // QPointer turns null if its later parent deletes it first.
    m_panel = new HLMB_ConfButtonWidget;
    using Panel = HLMB_ConfButtonWidget;
    connect(m_panel, &Panel::conferenceCall, this, &tConferenceContainerHLMB::onConferenceCall);
    // The desktop follows each change, but the request goes out only when the panel sets
    // sendToPBX.
    connect(m_panel, &Panel::conferenceDenoise, this, [this](bool denoise, bool sendToPBX) {
        if (m_desktop)
            m_desktop->setDenoise(denoise);
        if (sendToPBX)
            emit conferenceDenoise(denoise);
    });
    connect(m_panel, &Panel::conferenceDropSilence, this,
            [this](bool dropSilence, int talkingTh, int silenceTh, bool sendToPBX) {
                if (m_desktop)
                    m_desktop->setDropSilence(dropSilence, talkingTh, silenceTh);
                if (sendToPBX)
                    emit conferenceDropSilence(dropSilence, talkingTh, silenceTh);
            });
    connect(m_panel, &Panel::sendMicModeToConfDesktop, this, [this](tMICROPHONE_MODE mic) {
        if (m_desktop)
            m_desktop->setMicMode(mic);
    });
    // The direct connection runs the save to its end before the panel's emit returns.
    connect(m_panel, &Panel::saveToDb, this, &tConferenceContainerHLMB::onSaveConference, Qt::DirectConnection);
    connect(m_panel, &Panel::conferencePause, this, &tConferenceContainerHLMB::conferencePause);
    connect(m_panel, &Panel::closeConference, this, &tConferenceContainerHLMB::onCloseConference, Qt::DirectConnection);
    connect(m_panel, &Panel::hangUpButtonPressed, this, &tConferenceContainerHLMB::hangUpButtonPressed);
    connect(m_panel, &Panel::setAcousticInConference, this, [this](const QString &mic, const QString &channel) {
        emit setAcousticInConference(m_desktop ? m_desktop->groupId() : QString(), mic, channel);
    });
    connect(m_panel, &Panel::conferenceChnageName, this, [this](const QString &name) {
        // the group the PBX creates later carries the name as it is then
        if (!name.isEmpty())
            m_name = name;
        // The empty id marks a change of name alone; newConference() sends both.
        emit conferenceChnageNameOrId(QString(), name);
    });
    m_panel->hide();
}

void tConferenceContainerHLMB::setConferenceWidget(HLMB_ConferenceWidget *desktop)
{
    // A plain pointer that does not clear itself: null has to be passed here before the widget is
    // destroyed.
    m_desktop = desktop;
    if (!desktop)
        return;
    // the desktop starts with what the panel holds
    int talking = 0;
    int silence = 0;
    const bool drop = m_panel->getDropSilenceSettings(talking, silence);
    desktop->setDenoise(m_panel->isDenoiseChecked());
    desktop->setDropSilence(drop, talking, silence);
    desktop->setMicMode(m_panel->getMicModeName() == QLatin1String("Broadcast") ? MicMode_Broadcast : MicMode_Normal);
}

void tConferenceContainerHLMB::setDesktopPosition(QPoint pos)
{
    // A negative coordinate means that the conference has no cell.
    m_posX = pos.x();
    m_posY = pos.y();
}

void tConferenceContainerHLMB::newConference()
{
    // The id is drawn before any row exists, so that the group request and the first save carry
    // the same one.
    m_confId = SMSId::next();
    m_isNew = true;
    m_name = tr("Conference");
    m_panel->setConferenceName(m_name);
    m_panel->setConferenceModified();
    emit conferenceChnageNameOrId(m_confId, m_name);
}

void tConferenceContainerHLMB::loadConferenceFromDB(const QString &contactId)
{
    if (!m_db)
        return;
    tDesktopTileRow row;
    int desktop = 0;
    bool found = false;
    // Nothing has been assigned yet, so a failed or empty read leaves the current conference as it
    // was.
    if (!DesktopStore(m_db).readConference(contactId, &row, &desktop, &found) || !found)
        return;
    m_name = row.name.left(HLMB_ConfButtonWidget::NameMaxLength);
    m_panel->setConferenceName(m_name);
    // m_isNew is not touched here: the load relies on it being false, as it is at the start and
    // after a close, so that the next save updates this row.
    m_confId = contactId;
    m_posX = row.posX;
    m_posY = row.posY;
    m_desktopNum = desktop;
    tConferenceSettings settings;
    settings.microphoneMode = row.microphoneMode;
    settings.joinMicrophoneMode = row.joinMicrophoneMode;
    settings.denoising = row.denoising != 0;
    settings.muteBackground = row.muteBackground != 0;
    settings.voiceLevel = row.voiceLevel;
    settings.silenceTime = row.silenceTime;
    m_panel->setConferenceSettings(settings);
}

void tConferenceContainerHLMB::groupCreateAnswered(bool refused, bool unanswered)
{
    // With both flags false the creation succeeded: m_groupAsked stays set and keeps "Call"
    // blocked until the group ends. An answer that comes when nothing is asked for is ignored.
    if (!m_groupAsked || (!refused && !unanswered))
        return;
    m_groupAsked = false;
    m_panel->addConferenceLog(QString(), QString(), refused ? ConfLog_CreateRefused : ConfLog_CreateUnanswered);
}

void tConferenceContainerHLMB::linkLost()
{
    // Read before the flag is cleared, or a group still being created would not count as running.
    const bool running = m_groupAsked || m_panel->isInCall();
    m_groupAsked = false;
    m_panel->leaveCallForLostLink(running && !m_confId.isEmpty());
}

void tConferenceContainerHLMB::onConferenceCall()
{
    if (m_groupAsked) {
        qDebug() << "tConferenceContainerHLMB::onConferenceCall" << m_confId
                 << "the group is asked for already: not asked again";
        return;
    }
    const QStringList parts = m_desktop ? m_desktop->getPartsNumbers() : QStringList();
    // A desktop with exactly the maximum still passes: with a limit of 10, 10 members are called
    // and 11 only write a log entry. An empty desktop does neither.
    if (parts.size() > PBXInfo::maxConferenceMembers()) {
        m_panel->addConferenceLog(QString(), QString(), ConfLog_MaxSizeCantCall);
    } else if (!parts.isEmpty()) {
        // Has to come before the emit below, which reads isPaused() for the group's starting
        // state.
        m_panel->setPauseState(true);
        int talking = 0;
        int silence = 0;
        const bool drop = m_panel->getDropSilenceSettings(talking, silence);
        // Set before the emit, because a directly connected receiver may report a refusal at once,
        // and groupCreateAnswered() ignores answers while the flag is false.
        m_groupAsked = true;
        emit conferenceGroupCreate(m_confId, m_name, parts, m_panel->isPaused(), m_panel->isDenoiseChecked(), drop,
                                   talking, silence, m_panel->getMicModeName());
    }
    qDebug() << "tConferenceContainerHLMB::onConferenceCall" << m_confId << m_name << parts;
}

bool tConferenceContainerHLMB::onSaveConference(bool saveAsNewCopy, QString newName)
{
    if (!m_db) {
        qDebug() << "tConferenceContainerHLMB::onSaveConference"
                 << "ERROR - cant save conference settings to db. db pointer is null!!";
        return false;
    }
    const tConferenceSettings settings = m_panel->getConferenceSettings();
    const QString members = m_desktop ? m_desktop->getPartsWithPositions().join(QLatin1Char(';')) : QString();
    const DesktopStore store(m_db);
    // the panel's settings as both writes store them
    tDesktopTileRow row;
    row.isConference = 1;
    row.number = members;
    row.microphoneMode = settings.microphoneMode;
    row.joinMicrophoneMode = 1;
    row.denoising = settings.denoising ? 1 : 0;
    row.muteBackground = settings.muteBackground ? 1 : 0;
    row.voiceLevel = settings.voiceLevel;
    row.silenceTime = settings.silenceTime;
    QString newId;
    QPoint copyCell;
    if (m_isNew || saveAsNewCopy) {
        // a copy, and a new conference that was opened without a cell, need a free cell
        if (saveAsNewCopy || m_posX < 0 || m_posY < 0) {
            // The signal is used as a question: the connected slot's return value is the cell, and
            // a negative x means that none is free.
            copyCell = emit findFirstEmptyWidget();
            if (copyCell.x() < 0) {
                QMessageBoxMultiLang::critical(nullptr, tr("Save error"),
                                               tr("Can't save new conference because desktop is full."),
                                               QMessageBox::Ok, QMessageBox::Ok);
                return false;
            }
            // A copy's cell stays in local variables. A new conference takes the cell as its own,
            // so a retry after a failed insert uses it again.
            if (saveAsNewCopy)
                newId = SMSId::next();
            else
                setDesktopPosition(copyCell);
        }
        // Copying a conference at (2,1) when (4,0) is free writes a row with a new id at (4,0);
        // m_confId and the position stay with the original.
        row.contactid = saveAsNewCopy ? newId : m_confId;
        row.name = saveAsNewCopy ? newName : m_panel->getConferenceName();
        row.posX = saveAsNewCopy ? copyCell.x() : m_posX;
        row.posY = saveAsNewCopy ? copyCell.y() : m_posY;
        if (!store.addRow(m_desktopNum, row))
            return false;
    } else {
        row.contactid = m_confId;
        row.name = m_panel->getConferenceName();
        if (!store.updateConference(row))
            return false;
    }
    if (saveAsNewCopy) {
        emit conferenceChanged(copyCell, newId, newName);
        // an unsaved original has no row behind its cell; a saved one keeps its tile, and an
        // unsaved one stays unsaved (a later save inserts it)
        if (m_isNew && m_posX >= 0 && m_posY >= 0)
            emit conferenceChanged(QPoint(m_posX, m_posY), QString(), QString());
        return true;
    }
    m_name = m_panel->getConferenceName();
    if (m_posX >= 0 && m_posY >= 0)
        emit conferenceChanged(QPoint(m_posX, m_posY), m_confId, m_name);
    // From here on a save updates the row instead of inserting it.
    m_isNew = false;
    return true;
}

void tConferenceContainerHLMB::conferenceDesktopChanged()
{
    m_panel->setConferenceModified();
}

void tConferenceContainerHLMB::onCloseConference()
{
    // Has to run before the resets below, which wipe the flag and the cell it needs. The empty id
    // tells the receiver that no saved conference stands there.
    if (m_isNew && m_posX >= 0 && m_posY >= 0)
        emit conferenceChanged(QPoint(m_posX, m_posY), QString(), QString());
    m_panel->clearConference();
    m_isNew = false;
    m_groupAsked = false;
    m_name.clear();
    m_confId.clear();
    // the next conference gets its own cell, or none
    m_posX = m_posY = -1;
    m_panel->hide();
    // Emitted last, so a directly connected receiver finds the id and name already empty.
    emit closeConference();
}
