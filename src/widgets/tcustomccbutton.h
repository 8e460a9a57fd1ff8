#pragma once
// One configurable agent button of the call-centre view and of the console's lines panel.

#include <QString>

class QIcon;
class QToolButton;

struct tCustomCCButton
{
    int id = 0;
    QString text;
    // shared icons of the owner, not owned
    const QIcon *iconOn = nullptr;
    const QIcon *iconOff = nullptr;
    bool isPause = false;
    bool isActive = false;
    // queue number, or "ALL" for all queues
    QString queue;
    // pause code of a pause button; "W" for the working pause
    QString pauseCode;
    // the widget, owned by the row that shows it; null while the entry is not in use
    QToolButton *button = nullptr;
};
