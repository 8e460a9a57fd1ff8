#pragma once
// The mode of a video controller and its window (1 the door window, 2 the call window), whether
// the window has made its players, and the door phone that the next stream links belong to.

#include <QMutex>
#include <QString>

class VidMode
{
public:
    enum { DoorWindow = 1, CallWindow = 2 };

    explicit VidMode(bool forCalls);

    int getMode() const { return mode; }
    void setMode(int m);
    bool isCallWindow() const { return mode == CallWindow; }
    bool getPlayersCreated() const { return playersCreated; }
    void setPlayersCreated(bool created);
    QString getDoorIdExtNo() const { return doorIdExtNo; }
    void setDoorIdExtNo(const QString &idExtNo) { doorIdExtNo = idExtNo; }

private:
    int mode;
    bool playersCreated = false;
    QString doorIdExtNo;
    QMutex mutex;
};
