// PreferencesWidget: the "Notifications" page and the notification sound player it owns. Every
// choice is stored at once in user_audio and passed to the player, which runs in the thread
// "audioThread" and is reached through queued calls only.

#include "preferenceswidget.h"
#include "ui_preferenceswidget.h"

#include "appglobals.h"
#include "audiosettings.h"
#include "notificationplayer.h"
#include "qmessageboxmultilang.h"
#include "sounddevicelist.h"
#include "wavfile.h"
#include "platformuser.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

namespace {

// index of the periodic-reminder list -> milliseconds
const QList<int> kReminderTimes{0, 60000, 180000, 300000, 600000, 900000, 1800000, 3600000};
// index of the bubble list -> what the new-message pop-up is told (0 never, 1 until closed, ms)
const QList<int> kBubbleDurations{0, 1, 10000};
// Position of "From file" in the ring tone list that setUpNotificationPlayer fills. The same
// number is stored as the ring tone type and sent to the player, so an entry put before it would
// shift both this constant and the meaning of values already stored.
constexpr int kOwnRingtoneIndex = 3;

} // namespace

// Must run before the other functions of the page: they use the player and its thread without a
// null check, and loading selects rows in the lists filled at the end of this function.
void PreferencesWidget::setUpNotificationPlayer()
{
    m_ownRingtonePath =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/ownRing.wav");
    // Created without a parent because Qt refuses to move an object with a parent to another
    // thread. The widget therefore deletes it by hand in tearDownNotificationPlayer.
    m_notificationPlayer = new NotificationPlayer;
    // A direct call is still possible here, as the player lives in this thread until moveToThread
    // below.
    m_notificationPlayer->setOwnRingtonePath(m_ownRingtonePath);

    NotificationPlayer *player = m_notificationPlayer;
    const auto q = Qt::QueuedConnection;
    connect(this, &PreferencesWidget::newMessageFromExistingContactArrived, player,
            &NotificationPlayer::playNewMessage, q);
    connect(this, &PreferencesWidget::newMessageFromNewContactArrived, player, &NotificationPlayer::playNewMessage, q);
    connect(this, &PreferencesWidget::soundInputChanged, player, &NotificationPlayer::setUserSoundInput, q);
    connect(this, &PreferencesWidget::soundOutputChanged, player, &NotificationPlayer::setUserSoundOutput, q);
    connect(ui->horizontalSlider_soundLevel, &QSlider::valueChanged, player,
            &NotificationPlayer::setUserSoundVolume, q);
    // The slider has two listeners: the player gets the level through its queue, while this direct
    // connection writes it to the database in the window's own thread.
    connect(ui->horizontalSlider_soundLevel, &QSlider::valueChanged, this, &PreferencesWidget::setUserSoundVolume);
    connect(ui->pushButton_soundTest, &QPushButton::released, player, &NotificationPlayer::playRinging, q);
    connect(this, &PreferencesWidget::newCallIncomming, player, &NotificationPlayer::playRinging, q);
    connect(this, &PreferencesWidget::callAccepted, player, &NotificationPlayer::stopNotification, q);
    connect(this, &PreferencesWidget::stopNotification, player, &NotificationPlayer::stopNotification, q);
    connect(ui->pushButton_playRingtone, &QPushButton::released, player, &NotificationPlayer::playTestRingtone, q);
    connect(ui->pushButton_playNewMessage, &QPushButton::released, player, &NotificationPlayer::playTestNewMessage,
            q);
    connect(this, &PreferencesWidget::changeUserRingtone, player, &NotificationPlayer::setUserRingtoneType, q);
    connect(this, &PreferencesWidget::changeNewMessageRingtone, player,
            &NotificationPlayer::setNewMessageRingtoneType, q);
    connect(this, &PreferencesWidget::extraNotificationCounterSignal, player,
            &NotificationPlayer::extraNotificationCounter, q);

    m_audioThread = new QThread(this);
    m_audioThread->setObjectName(QStringLiteral("audioThread"));
    player->moveToThread(m_audioThread);
    m_audioThread->start(QThread::InheritPriority);

    if (AppGlobals::isDarkMode()) {
        // the form's black glyph is lost on the dark look
        const QIcon play(AppGlobals::themeIconFolder() + QStringLiteral("ic_volume_down_24dp.png"));
        ui->pushButton_playRingtone->setIcon(play);
        ui->pushButton_playNewMessage->setIcon(play);
    }
    // "Korvel" and "Ding dong" are the names of their sounds; the others say what they sound like
    //: the name of a ring tone and of a new-message sound
    const QString digital = tr("Digital");
    //: the name of a ring tone
    const QString analog = tr("Analog");
    // The order of the entries is a contract, since the row number itself is stored and sent to
    // the player. Filling the lists stores nothing: the activated signal comes only from a choice
    // by the user.
    ui->comboBox_ringtone->addItems({QStringLiteral("Korvel"), digital, analog, tr("From file")});
    ui->comboBox_newMessageRingtone->addItems({QStringLiteral("Ding dong"), digital});
    // Row for row the same order as kReminderTimes: row 2, "3 min", stands for 180000 ms. The
    // bubble list below pairs with kBubbleDurations in the same way.
    ui->comboBox_periodicReminder->addItems({tr("Never"), tr("1 min"), tr("3 min"), tr("5 min"), tr("10 min"),
                                             tr("15 min"), tr("30 min"), tr("60 min")});
    ui->comboBox_bubble->addItems({tr("Never"), tr("Until close"), tr("10 seconds")});
}

// Ends the player in a fixed order: stop the sound, end the event loop, wait for the thread,
// delete. It must be called from outside the audio thread, because a blocking call from that
// thread to itself would never return.
void PreferencesWidget::tearDownNotificationPlayer()
{
    // the player stops its sound in its own thread and goes after the thread has ended
    if (m_audioThread->isRunning()) {
        QMetaObject::invokeMethod(m_notificationPlayer, &NotificationPlayer::stopNotification,
                                  Qt::BlockingQueuedConnection);
        m_audioThread->quit();
        m_audioThread->wait();
    }
    // Deleting from this thread is allowed only because wait() has returned and no event can reach
    // the player any more.
    delete m_notificationPlayer;
    m_notificationPlayer = nullptr;
}

// Runs a call in the player's thread and returns when it is done, for steps whose order matters to
// the caller. Queued signals sent earlier from this thread are handled first. Without a running
// thread the call is made directly. Calling this from the audio thread would deadlock.
void PreferencesWidget::callPlayerAndWait(const std::function<void(NotificationPlayer *)> &call)
{
    NotificationPlayer *player = m_notificationPlayer;
    if (m_audioThread->isRunning())
        QMetaObject::invokeMethod(player, [player, call] { call(player); }, Qt::BlockingQueuedConnection);
    else
        call(player);
}

// ---------------------------------------------------------------------------------------------
// Controls

void PreferencesWidget::applyRingtoneEnabled(bool on)
{
    // Updates the mirror and the controls but not the database, so that loading can use it as
    // well. The check box must already have its new state, because the two functions called below
    // read the box and not the argument.
    AppGlobals::setRingtoneSound(on);
    ui->comboBox_ringtone->setEnabled(on);
    setFromFileRingtne(ui->comboBox_ringtone->currentIndex() == kOwnRingtoneIndex);
    updateReminderListEnabled();
}

void PreferencesWidget::applyNewMessageEnabled(bool on)
{
    AppGlobals::setNewMessageSound(on);
    ui->comboBox_newMessageRingtone->setEnabled(on);
    ui->pushButton_playNewMessage->setEnabled(on);
    updateReminderListEnabled();
}

// The reminder list is usable while at least one of the two sounds is on. In console mode its
// enabled state is left as it is.
void PreferencesWidget::updateReminderListEnabled()
{
    if (!m_consoleWorkingMode)
        ui->comboBox_periodicReminder->setEnabled(ui->checkBox_ringtone->isChecked() ||
                                                  ui->checkBox_newMessage->isChecked());
    update();
}

void PreferencesWidget::on_checkBox_ringtone_stateChanged(int state)
{
    // Qt reports 0 for an unchecked box, 1 for a partly checked one and 2 for a checked one, so
    // every state but 0 counts as on.
    const bool on = state != 0;
    applyRingtoneEnabled(on);
    AudioSettings(m_database).setRingtonesEnabled(on);
}

void PreferencesWidget::on_checkBox_newMessage_stateChanged(int state)
{
    const bool on = state != 0;
    applyNewMessageEnabled(on);
    AudioSettings(m_database).setNewMessageEnabled(on);
}

void PreferencesWidget::on_comboBox_ringtone_activated(int index)
{
    setFromFileRingtne(index == kOwnRingtoneIndex);
    emit changeUserRingtone(index);
    AudioSettings(m_database).setRingtoneType(index);
}

// Shows the file button for the "From file" tone and decides whether the tone can be played. A
// built-in tone needs only the ring tone box checked; the user's own tone also needs its copy on
// disk. With the box checked, "From file" chosen and no copy, the play button stays disabled.
void PreferencesWidget::setFromFileRingtne(bool set)
{
    ui->pushButton_readFile->setVisible(set);
    ui->pushButton_playRingtone->setEnabled(ui->checkBox_ringtone->isChecked() &&
                                            (!set || QFile::exists(m_ownRingtonePath)));
}

// Leave check of the page, run by showListRow. It repairs instead of refusing: "From file" without
// a copy becomes the first tone, and the result is true in either case, so the page can be left.
bool PreferencesWidget::verifyOwnRingtone()
{
    if (ui->comboBox_ringtone->currentIndex() == kOwnRingtoneIndex && !QFile::exists(m_ownRingtonePath))
        fallBackToFirstRingtone();
    return true;
}

// Setting the row by program does not emit activated, so the steps of
// on_comboBox_ringtone_activated are repeated here for row 0. Without them the player and the
// database would keep the old type.
void PreferencesWidget::fallBackToFirstRingtone()
{
    ui->comboBox_ringtone->setCurrentIndex(0);
    setFromFileRingtne(false);
    emit changeUserRingtone(0);
    AudioSettings(m_database).setRingtoneType(0);
}

// Copies the chosen file to the player's path. On failure it returns false with the reason in
// error, which must not be null, and the earlier copy remains in place.
bool PreferencesWidget::copyOwnRingtone(const QString &chosen, QString *error)
{
    QFile source(chosen);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
    // QSaveFile does not create missing folders, and the application's data folder may not exist
    // yet.
    QDir().mkpath(QFileInfo(m_ownRingtonePath).absolutePath());
    // written beside the old copy and put in its place only when complete
    QSaveFile target(m_ownRingtonePath);
    if (!target.open(QIODevice::WriteOnly)) {
        *error = target.errorString();
        return false;
    }
    while (!source.atEnd()) {
        // Blocks of 65536 bytes keep memory use small: a file of 150000 bytes is read as 65536,
        // 65536 and 18928. An empty block before the end of the file means a read error, which is
        // why the check below takes the message from the source in that case.
        const QByteArray block = source.read(1 << 16);
        if (block.isEmpty() || target.write(block) != block.size()) {
            *error = block.isEmpty() ? source.errorString() : target.errorString();
            target.cancelWriting();
            return false;
        }
    }
    // Only commit replaces the old copy. It also reports write errors that show up late, when the
    // buffered data is flushed, so its result counts as much as that of each write.
    if (!target.commit()) {
        *error = target.errorString();
        return false;
    }
    return true;
}

// Asks again after a file that is no usable wave file, and ends when the user cancels or after one
// attempt to copy. The type is not stored here, since choosing "From file" has already done so.
void PreferencesWidget::on_pushButton_readFile_released()
{
    for (;;) {
        const QString chosen = QFileDialog::getOpenFileName(
            this, tr("Choose ringtone file..."), PlatformUser::downloadFolder(),
            tr("Waves (*.wav)"));
        // Cancelling keeps an existing copy in use. With none on disk, "From file" would have
        // nothing to play, so the first tone is chosen instead.
        if (chosen.isEmpty()) {
            if (!QFile::exists(m_ownRingtonePath)) {
                fallBackToFirstRingtone();
                ui->pushButton_playRingtone->setEnabled(ui->checkBox_ringtone->isChecked());
            }
            return;
        }
        WavFile wav;
        if (!wav.open(chosen)) {
            QMessageBoxMultiLang::warning(this, tr("Warning!"), tr("Unsupported file. Please find another wave file."),
                                          QMessageBox::Ok, QMessageBox::Ok);
            continue;
        }
        wav.close();
        // the player lets go of the old copy before it is replaced, and reads the new one after
        callPlayerAndWait([](NotificationPlayer *player) { player->releaseRingtoneFile(); });
        QString error;
        const bool copied = copyOwnRingtone(chosen, &error);
        if (!copied) {
            qWarning() << "PreferencesWidget::on_pushButton_readFile_released" << "copy failed:" << error;
            QMessageBoxMultiLang::warning(
                this, tr("Warning!"),
                tr("The ringtone file could not be copied (%1). The previous ringtone stays.").arg(error),
                QMessageBox::Ok, QMessageBox::Ok);
        }
        // Reached after a failed copy too: the play button then depends on whether an earlier copy
        // exists.
        ui->pushButton_readFile->show();
        ui->pushButton_playRingtone->setEnabled(ui->checkBox_ringtone->isChecked() &&
                                                QFile::exists(m_ownRingtonePath));
        // The player released its file before the copy, so it is given the type again in both
        // cases, to take up the new file or the previous one.
        callPlayerAndWait([](NotificationPlayer *player) { player->setUserRingtoneType(kOwnRingtoneIndex); });
        return;
    }
}

void PreferencesWidget::on_comboBox_newMessageRingtone_activated(int index)
{
    emit changeNewMessageRingtone(index);
    AudioSettings(m_database).setNewMessageRingtoneType(index);
}

void PreferencesWidget::on_comboBox_periodicReminder_activated(int index)
{
    // An index outside the list, such as -1, gives 0, which is "Never". Milliseconds are stored
    // and not the row: row 3 is stored as 300000.
    const int ms = kReminderTimes.value(index, 0);
    AudioSettings(m_database).setPeriodicReminder(ms);
    AppGlobals::setPeriodicReminder(ms);
}

void PreferencesWidget::extraNotificationCounter(int time, int type)
{
    // The row shown decides, not the mirrored value: with "Never" on display no counter is passed
    // on to the player.
    if (ui->comboBox_periodicReminder->currentIndex() != 0)
        emit extraNotificationCounterSignal(time, type);
}

void PreferencesWidget::setUserSoundVolume(int volume) { AudioSettings(m_database).setVolume(volume); }

void PreferencesWidget::on_checkBox_FirstMessage_stateChanged(int state)
{
    AudioSettings(m_database).setFirstMessageEnabled(state != 0);
}

void PreferencesWidget::on_checkBox_stateChanged(int state) { AppGlobals::setSoundsEnabled(state != 0); }

// Also called by setupNotyficationAudioDevices to apply the stored device. The player gets the
// device object kept with the row, while the database gets the name, by which the device is found
// again in a later list.
void PreferencesWidget::on_comboBox_audioOut_activated(int index)
{
    const QString name = ui->comboBox_audioOut->itemText(index);
    emit ringOutputChanged(name);
    emit soundOutputChanged(ui->comboBox_audioOut->itemData(index));
    AudioSettings(m_database).setAudioOut(name);
}

void PreferencesWidget::on_comboBox_audioIn_activated(int index)
{
    emit soundInputChanged(ui->comboBox_audioIn->itemData(index));
    AudioSettings(m_database).setAudioIn(ui->comboBox_audioIn->itemText(index));
}

void PreferencesWidget::on_comboBox_bubble_activated(int index)
{
    const int value = kBubbleDurations.value(index, 0);
    AudioSettings(m_database).setNotificationBubble(value);
    emit setBubbleDuration(value);
}

// ---------------------------------------------------------------------------------------------
// Devices and loading

void PreferencesWidget::onSoundDeviceListChanged()
{
    showDesktopNamesOfVoIPDevices();
    // before the login there is no stored choice to apply: the list is made at the login
    if (m_database.isOpen())
        setupNotyficationAudioDevices();
}

// Rebuilds the output list and applies the stored choice again. It runs at loading, when the
// devices change and whenever the page is shown, so it must be harmless to repeat.
void PreferencesWidget::setupNotyficationAudioDevices()
{
    ui->comboBox_audioOut->clear();
    for (const QAudioDeviceInfo &device : SoundDeviceList::instance()->devices(QAudio::AudioOutput)) {
        qDebug() << "PreferencesWidget::setupNotyficationAudioDevices" << device.deviceName();
        ui->comboBox_audioOut->addItem(device.deviceName(), QVariant::fromValue(device));
    }
    const QString stored = AudioSettings(m_database).getAudioOut();
    qDebug() << "PreferencesWidget::setupNotyficationAudioDevices" << "stored:" << stored;
    if (stored.isEmpty())
        return;
    const int index = ui->comboBox_audioOut->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A stored device that is not present now, for example an unplugged headset, leaves the stored
    // name untouched, so it is chosen again once the list contains it.
    if (index < 0)
        return;
    ui->comboBox_audioOut->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the slot is called directly to tell the player
    // and the other listeners.
    on_comboBox_audioOut_activated(index);
}

// Brings the stored choices to the controls, the mirrors and the player. It needs the database
// open and the lists filled, as selecting a row in an empty list has no effect.
void PreferencesWidget::loadNotificationSettings()
{
    AudioSettings settings(m_database);

    const bool ringtones = settings.getRingtonesEnabled();
    {
        // Without the blocker, setChecked could run the box's slot and write back the value just
        // read. The effects on the controls follow through applyRingtoneEnabled further down.
        const QSignalBlocker blocker(ui->checkBox_ringtone);
        ui->checkBox_ringtone->setChecked(ringtones);
    }
    const int ringtoneType = settings.getRingtoneType();
    ui->comboBox_ringtone->setCurrentIndex(ringtoneType);
    setFromFileRingtne(ringtoneType == kOwnRingtoneIndex);
    emit changeUserRingtone(ringtoneType);

    const int messageType = settings.getNewMessageRingtoneType();
    ui->comboBox_newMessageRingtone->setCurrentIndex(messageType);
    emit changeNewMessageRingtone(messageType);

    {
        const QSignalBlocker first(ui->checkBox_FirstMessage);
        const QSignalBlocker message(ui->checkBox_newMessage);
        ui->checkBox_FirstMessage->setChecked(settings.getFirstMessageEnabled());
        ui->checkBox_newMessage->setChecked(settings.getNewMessageEnabled());
    }
    // Called only after both boxes are set, because the reminder list depends on the two together.
    applyRingtoneEnabled(ringtones);
    applyNewMessageEnabled(ui->checkBox_newMessage->isChecked());

    const int bubble = settings.getNotificationBubble();
    // indexOf gives -1 for a value not in the list, which qMax turns into row 0. A stored 10000
    // selects row 2; a stored 5000 shows "Never", yet 5000 is what is announced below.
    ui->comboBox_bubble->setCurrentIndex(qMax(0, kBubbleDurations.indexOf(bubble)));
    emit setBubbleDuration(bubble);

    const int reminder = settings.getPeriodicReminder();
    // a value the list does not offer shows "Never" while the mirror keeps it
    ui->comboBox_periodicReminder->setCurrentIndex(qMax(0, kReminderTimes.indexOf(reminder)));
    AppGlobals::setPeriodicReminder(reminder);

    // the last list serves (a list made when the window is shown follows when it differs)
    setupNotyficationAudioDevices();

    const int volume = settings.getVolume();
    if (ui->horizontalSlider_soundLevel->value() == volume) {
        // no change to announce: the player still gets the volume of this account
        QMetaObject::invokeMethod(m_notificationPlayer, "setUserSoundVolume", Qt::QueuedConnection,
                                  Q_ARG(float, float(volume)));
    } else {
        // The change of value reaches the player and the database through the slider's two
        // connections.
        ui->horizontalSlider_soundLevel->setValue(volume);
    }

    // These controls stay hidden after loading, although the first-message box was still given its
    // stored state above.
    ui->comboBox_audioIn->hide();
    ui->label_audioIn->hide();
    ui->checkBox_FirstMessage->hide();
    ui->pushButton_soundTest->hide();

    setupVoIPIO(sipEndpoint());
}
