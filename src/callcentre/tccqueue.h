#pragma once
// One queue of the call-centre view: its tab, its call-back list and the agent's state in it.

#include <QString>

class CcItemDelegateLost;
class MyTreeView;
class QPushButton;
class QStandardItemModel;

struct tCcQueue
{
    int index = 0;
    QString name;
    QString idExtNo;
    bool isPermanent = false;
    // owned by the view, deleted with the queue
    QPushButton *button = nullptr;
    MyTreeView *view = nullptr;
    CcItemDelegateLost *delegate = nullptr;
    QStandardItemModel *model = nullptr;
    int agentsAvailable = 0;
    int callsAwaiting = 0;
    bool isLogged = false;
    // empty: not paused; "W": the working pause; else the pause code
    QString pauseCode;
    bool sortDesc = true;
    int requestCount = 0;
    int lostCount = 0;
};
