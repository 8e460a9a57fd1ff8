#pragma once
// The search bar of a conversation: the rows whose text or file name holds the searched text are
// marked, one of them current; the day buttons and the calendar go from day to day of the rows.

#include <QList>
#include <QString>

class MyFastListView;
class QDate;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QWidget;

namespace Ui {
class SingleMessagingWidget;
}

class ConversationSearch
{
public:
    // editor: takes the focus when the bar closes
    ConversationSearch(Ui::SingleMessagingWidget *ui, QStandardItemModel *model, MyFastListView *list,
                       QWidget *editor);

    // opens the bar, or closes it as cancel() does
    void toggle();
    void cancel();
    // marks the rows holding text; jump: the first of them is current and in view
    void search(const QString &text, bool jump);
    void next();
    void previous();
    void clearHighlight(const QModelIndex &index);
    void nextDay();
    void previousDay();
    void toggleCalendar();
    void calendarClicked(const QDate &date);

    // the rows were emptied for a full refresh
    void forgetRows();
    // added rows were put above the shown ones: the marks and the calendar follow
    void rowsPrepended(int added);
    // the rows changed: the searched text is marked anew
    void refresh();

private:
    void showHit(bool jump);
    void selectDayRow(int row);

    Ui::SingleMessagingWidget *ui;
    QStandardItemModel *model;
    MyFastListView *list;
    QWidget *editor;
    QList<QStandardItem *> hits;
    int currentHit = -1;
    QString text;
    int currentDayRow = -1;
};
