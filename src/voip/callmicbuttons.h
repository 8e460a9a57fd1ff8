#pragma once
// The call window's microphone and music-on-hold buttons: their pictures and tips follow the
// state the softphone reports, and the console's small call panel mirrors the microphone. Music
// for the other party mutes the microphone, so each button is off while the other is on.

class HLMB_MiniCallWidget;

namespace Ui {
class CallWidget;
}

class CallMicButtons
{
public:
    // mini: the console's small call panel, or null; mohFollows: the music button is usable
    // again with the microphone (not during a call of three)
    static void showMute(Ui::CallWidget *ui, HLMB_MiniCallWidget *mini, bool mute, bool mohFollows);
    static void showMusic(Ui::CallWidget *ui, bool moh);
    // both buttons shown or hidden, with the microphone on and no music
    static void reset(Ui::CallWidget *ui, HLMB_MiniCallWidget *mini, bool visible);
};
