#pragma once
// The console's "History" tab: the calls of the user's history, newest first, in a seven-column
// table filtered by a period, a call type and a search text. A row's hover editor calls the
// number, plays the call's recordings, adds a number that is not in the book, or shows the
// contact's whole information. The same four are the actions of the current row for the keys: Enter
// calls its number, the menu key (or Shift+F10, or the right button) opens the row's menu. The
// history is read on a connection of its own off the GUI thread and fills the table in slices; it
// is never written here.
//
// What the console window connects: setDatabase() for every new user database, onUpdateHistory()
// after history changes, and the three request signals (a call, the recordings player of a
// history id, the book's add flow).

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class ConsoleRowLoader;
class TablePlace;
class HLMB_HistoryItemDelegate;
class HLMBi_MoreInfoForm;
class MyTableView;
class QAction;
class QKeyEvent;
class QMenu;
class QStandardItemModel;
class QTimer;

namespace Ui {
class HLMB_HistoryWidget;
}

class HLMB_HistoryWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SearchDelayMs = 300;
    enum Period { LastSevenDays = 0, ThisMonth, MonthAgo1, MonthAgo2, MonthAgo3, AllTime };
    enum TypeFilter { AllTypes = 0, Incoming, Outgoing, Missed, ReceivedBySomeone, VoiceMail, Conferences, Recorded };

    explicit HLMB_HistoryWidget(QWidget *parent = nullptr);
    ~HLMB_HistoryWidget() override;

    // db: the console's connection of the GUI thread (only tells that a user database is open);
    // the table reads on a connection of its own
    void setDatabase(QSqlDatabase *db);

    // The start times a period covers, as "yyyy-MM-dd HH:mm:ss" texts: from (inclusive) and to
    // (exclusive); an empty text is no bound.
    static void periodBounds(int period, const QDateTime &now, QString *from, QString *to);
    // the name of a month item in the language: "March 2021", "Marzec 2021", first letter
    // upper-case
    static QString monthName(const QDate &month);

    MyTableView *table() const { return tableView; }
    QStandardItemModel *historyModel() const { return model; }
    bool isLoading() const;
    // the menu of a row's actions, open while it shows
    QMenu *rowMenu() const { return menu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void onUpdateHistory();
    void loadAllHistory();
    void onShowMoreInfo(const QString &info);

signals:
    void callNumberRequested(QString number, QString name);
    void playRec(QString HId);
    void addNumberToBook(QString number);
    // the rows of the last load are all in the table
    void historyLoaded();

private slots:
    void on_comboBox_dateRestriction_currentIndexChanged(int index);
    void on_comboBox_typeRestriction_currentIndexChanged(int index);
    void on_lineEdit_search_textChanged(const QString &text);

private:
    QStandardItemModel *newModel();
    void showModel(QStandardItemModel *shown);
    void onSectionResized(int section, int oldSize, int newSize);
    // every column's width from the room the table has: cells and titles whole (titles wrap),
    // the name and the number as wide as they like when there is room, the rest for the
    // information
    void fitColumns();
    // after the user widened or narrowed a column: the information takes what is left
    void fitInfoColumn();
    // the period, the type and the search beside each other where they fit whole, else one
    // under the other
    void arrangeFilters();
    void updateMonthNames(const QDateTime &now);
    // what the keys do on the table: Enter calls, the menu key opens the row's menu
    bool tableKeyPressed(QKeyEvent *event);
    // the row's actions under its number (from the keys) or at the pointer
    void openRowMenu(int row, bool fromKeys, const QPoint &globalPos = QPoint());
    void callRow(int row);
    // a call's row across two loads: a reload of the same calls (the PBX changed the history)
    // keeps the operator's place (TablePlace)
    static QString rowKey(const QStandardItemModel *rows, int row);

    QSqlDatabase *database = nullptr;
    Ui::HLMB_HistoryWidget *ui;
    HLMBi_MoreInfoForm *moreInfoForm;
    MyTableView *tableView;
    QStandardItemModel *model = nullptr;
    HLMB_HistoryItemDelegate *delegate;
    ConsoleRowLoader *loader;
    TablePlace *place;
    QStringList headerLabels;
    QTimer *searchTimer;
    QString searchText;
    QAction *clearAction;
    QMenu *menu;
    bool building = false;
    // the next load is a reload of the same calls
    bool reloadNext = false;
};
