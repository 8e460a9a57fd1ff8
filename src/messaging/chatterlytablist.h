#pragma once
// The corner button of the messaging window's tab bar, shown while some tab does not fit, and the
// list of all tabs that it opens under itself. The button's arrow turns red while a tab out of
// sight holds unread messages.

#include <QObject>
#include <QSize>

class QPushButton;
class QTableWidget;
class QTabWidget;
class QWidget;

class ChatterlyTabList : public QObject
{
    Q_OBJECT
public:
    // list: the frame of the table; corner: the frame of the button; window: what they lie in
    ChatterlyTabList(QTabWidget *tabs, QWidget *window, QWidget *list, QTableWidget *table, QWidget *corner,
                     QPushButton *button);

    QWidget *list() const { return listFrame; }
    void hideList();
    // the corner button when a tab does not fit; true when it shows
    bool showCornerIfNeeded();
    void refreshUnread();
    // opens the list under the corner button, or closes it
    void toggleList();
    // one row per tab; the size the rows need
    QSize fill();

signals:
    void tabChosen(int index);
    void closeRequested(int index);

private:
    bool isTabWhollyVisible(int index) const;

    QTabWidget *tabs;
    QWidget *window;
    QWidget *listFrame;
    QTableWidget *table;
    QWidget *corner;
    QPushButton *button;
};
