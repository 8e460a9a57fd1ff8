/*
 * Sets the pictures, tips and enabled state of the microphone and music buttons from the flags the
 * caller passes. Nothing is stored here: showMute() and showMusic() each redraw their own button
 * and lock or free the other one, and reset() brings both back to the idle look.
 */
#include "callmicbuttons.h"
#include "ui_callwidget.h"

#include "hlmb_minicallwidget.h"

#include <QCoreApplication>

namespace {

const char kMicOff[] = ":/Icons/mobile/drawable-mdpi/outline_mic_off_black_18dp";
const char kMicOn[] = ":/Icons/mobile/drawable-mdpi/outline_mic_none_black_18dp";
const char kMusicOff[] = ":/Icons/mobile/drawable-mdpi/outline_music_off_black_18dp";
const char kMusicOn[] = ":/Icons/mobile/drawable-mdpi/outline_music_note_black_18dp";

// The window's own buttons take the path as it is, without a suffix.
QString iconPath(const char *path)
{
    return QString::fromLatin1(path);
}

// the console's panel names its pictures with their suffix
QString png(const char *path)
{
    return QString::fromLatin1(path) + QStringLiteral(".png");
}

} // namespace

void CallMicButtons::showMute(Ui::CallWidget *ui, HLMB_MiniCallWidget *mini, bool mute, bool mohFollows)
{
    ui->pushButton_mute->setIcon(QIcon(iconPath(mute ? kMicOff : kMicOn)));
    // The tip names what the next click does, so it is the opposite of the current state.
    ui->pushButton_mute->setToolTip(mute ? QCoreApplication::translate("CallWidget", "Unmute your microphone")
                                         : QCoreApplication::translate("CallWidget", "Mute your microphone"));
    ui->pushButton_mute->setIconSize(QSize(18, 18));
    if (mini)
        mini->changeMuteButtonIcon(png(mute ? kMicOff : kMicOn));
    // When mohFollows is false the music button keeps the enabled state it had, whatever the
    // microphone does.
    if (mohFollows)
        ui->pushButton_moh->setEnabled(!mute);
}

void CallMicButtons::showMusic(Ui::CallWidget *ui, bool moh)
{
    ui->pushButton_moh->setIcon(QIcon(iconPath(moh ? kMusicOff : kMusicOn)));
    ui->pushButton_moh->setToolTip(
        moh ? QCoreApplication::translate("CallWidget", "Unmute your microphone and stop the  music for the recipient")
            : QCoreApplication::translate("CallWidget", "Mute your microphone and play music for the recipient"));
    ui->pushButton_moh->setIconSize(QSize(18, 18));
    // The counterpart of the lock in showMute(): while music is on, the microphone button cannot
    // be used.
    ui->pushButton_mute->setEnabled(!moh);
}

void CallMicButtons::reset(Ui::CallWidget *ui, HLMB_MiniCallWidget *mini, bool visible)
{
    for (QPushButton *b : {ui->pushButton_mute, ui->pushButton_moh}) {
        // Enabling both also lifts a lock that showMute() or showMusic() left behind. Hidden
        // buttons are disabled as well.
        b->setEnabled(visible);
        b->setVisible(visible);
    }
    // Pictures and tips are reset even when the buttons are being hidden, so a muted look does not
    // survive until they are shown again.
    ui->pushButton_mute->setIcon(QIcon(iconPath(kMicOn)));
    ui->pushButton_mute->setToolTip(QCoreApplication::translate("CallWidget", "Mute your microphone"));
    ui->pushButton_moh->setIcon(QIcon(iconPath(kMusicOn)));
    ui->pushButton_moh->setToolTip(
        QCoreApplication::translate("CallWidget", "Mute your microphone and play music for the recipient"));
    if (mini) {
        mini->setMuteButtonVisible(visible);
        mini->changeMuteButtonIcon(png(kMicOn));
    }
}
