#pragma once
// The two lists' views: their delegates, the card and the camera links of the rows, presses handed
// to the delegates, the call-centre view's requests, and the book's groups kept open as they
// arrive. It keeps nothing of its own: it connects the window's views, delegates and card.

#include "mainwindow.h"

class ListViews
{
public:
    explicit ListViews(MainWindow *window);

    void setUpViews();
    void setupBookView();
    void setupHistoryView();

private:
    MainWindow *const w;
};
