/*
 * Maps a number of streams to a window layout: 0, 1 and 2 are taken as they are, 3 and 4 both give
 * 4, and any other number, negative ones included, leaves the layout unchanged.
 */
#include "screennumber.h"

#include <QDebug>

void ScreenNumber::setScreenNumber(int number)
{
    QMutexLocker lock(&mutex);
    screenNumber = number;
}

void ScreenNumber::checkHowManyScreensYouNeed(int n)
{
    switch (n) {
    case 0:
    case 1:
    case 2:
        setScreenNumber(n);
        break;
    case 3:
    case 4:
        setScreenNumber(4);
        break;
    default:
        qDebug() << "ScreenNumber::checkHowManyScreensYouNeed : more streams than areas:" << n << "layout stays"
                 << screenNumber;
        return;
    }
    qDebug() << "ScreenNumber::checkHowManyScreensYouNeed : screenNumber =" << screenNumber;
}
