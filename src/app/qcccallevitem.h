#pragma once
// A call entering, moving in or leaving a call-centre queue ("Call_EV" of the "QCC" module).

#include <QMetaType>
#include <QString>

struct QccCallEvItem
{
    // no element fills stateFlag, pageFlag, extraText and extraNumber: the console copies them
    // into its call tile (state flag, tile page)
    bool stateFlag = false;
    bool initial = false;
    bool exit = false; // the call has left the queue
    bool pageFlag = false;
    QString queue;
    int cwId = -1;
    int position = -1;
    int priority = 0;
    QString number;
    QString name;
    int waitTime = -1;
    QString extraText;
    int extraNumber = -1;
};

Q_DECLARE_METATYPE(QccCallEvItem)
