#pragma once
// One group of the console's lines panel, a call-centre queue or the parking, with its page of
// lines. The panel owns it and deletes its widgets and lines when it goes.

#include <QList>
#include <QString>

class HLMB_CCButtonWidget;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class tSingleCall;

struct tLinesGroup
{
    bool inUse = false;
    QString name;
    QString number;
    HLMB_CCButtonWidget *button = nullptr;
    QWidget *page = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *inner = nullptr;
    QVBoxLayout *innerLayout = nullptr;
    int pageIndex = -1;
    bool loggedIn = false;
    QString pauseCode;
    // calls first (ordered by their queue position), then the free lines
    QList<tSingleCall *> lines;
};
