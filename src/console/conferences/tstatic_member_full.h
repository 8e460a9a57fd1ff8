#pragma once
// One permanent member of a static room as the room page keeps it.

#include <QObject>
#include <QString>

class tSTATIC_MEMBER_FULL : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString number;
    QString memberId;
    bool autoRinging = false;
    bool muted = false;
    int volume = 0;
    bool denoise = false;
    bool dropSilence = false;
    bool detectTalk = false;
    int talkingThreshold = 0;
    int silenceThreshold = 0;
    bool visible = false; // pinned to the room desktop
    int posX = 0;
    int posY = 0;
    QString name;
};
