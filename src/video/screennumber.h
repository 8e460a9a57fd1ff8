#pragma once
// The layout of a video window: 0 (nothing), 1, 2 or 4 areas, and the user's lock on four.
// Shared by the window and its controller's argument receiver.

#include <QMutex>

class ScreenNumber
{
public:
    int getScreenNumber() const { return screenNumber; }
    void setScreenNumber(int number);
    // the layout for n streams: 0, 1, 2, or 4 for three and four; more than 4 keeps the layout
    void checkHowManyScreensYouNeed(int n);

    bool getIsFourScreensForced() const { return isFourScreensForced; }
    void setIsFourScreensForced(bool forced) { isFourScreensForced = forced; }

private:
    int screenNumber = 1;
    bool isFourScreensForced = false;
    QMutex mutex;
};
