#pragma once
// The console's "Book" tab: a tree of contact groups beside a four-column table of the chosen
// group's contacts, a search over the whole book 300 ms after the last keystroke, and, while the
// operator has unlocked the book, buttons that open the program's contact and group editors. The
// book never writes the phone book: the editors send changes to the PBX, and the synchronised
// result comes back with onUpdateBook.
//
// The contacts are read on a connection of their own off the GUI thread and fill the table in
// slices. What the console window connects: setDatabase() for every new user database,
// onUpdateBook() after a synchronisation, on_pushButton_bookLock_toggled() from its lock,
// onAddNumberToBook() from the history, and the three signals below.

#include "consolebookstore.h"

#include <QItemSelection>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class AddContactForm;
class BookContactsItemDelegate;
class ConsoleRowLoader;
class TablePlace;
class EditGroupWidget;
class HLMBi_MoreInfoForm;
class MyTableView;
class QAction;
class QHeaderView;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QTreeWidgetItem;

namespace Ui {
class HLMB_bookWidget;
}

class HLMB_bookWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SearchDelayMs = 300;
    static constexpr int RefreshDelayMs = 300;

    explicit HLMB_bookWidget(QWidget *parent = nullptr);
    ~HLMB_bookWidget() override;

    // db: the console's connection of the GUI thread, used by the editors; the table reads on a
    // connection of its own
    void setDatabase(QSqlDatabase *db);
    void setContactEditor(AddContactForm *form);
    void setGroupEditor(EditGroupWidget *widget);

    // the search text as a case-blind GLOB pattern in which "*", "?" and "[" match themselves
    static QString toCaseInsensitiveGlob(const QString &text);

    MyTableView *table() const { return tableView; }
    QStandardItemModel *contactsModel() const { return model; }
    bool isLoading() const;
    bool isEditMode() const { return editMode; }
    QString pendingNumber() const { return pendingHistoryNumber; }

public slots:
    void onUpdateBook();
    void onContactAdd(const QString &newName, const QStringList &newNumbers);
    void onContactAdd(const QString &newName) { onContactAdd(newName, QStringList()); }
    void onContactAdd() { onContactAdd(QString(), QStringList()); }
    void onContactEdit(const QString &ctId);
    void onContactDelete(const QString &ctId);
    void onAddGroupChosen();
    void onEditGroup(const QString &cID);
    void onDeleteGroupChosen(const QString &cID);
    void on_pushButton_bookLock_toggled(bool checked);
    void onShowMoreInfo(const QString &info);
    void onAddNumberToBook(const QString &number);

signals:
    void onCallInternalRequestedExtNo(QString number, QString name);
    void onCallNationalRequested(QString number, QString name);
    void turnOffBookEditMode();
    // the rows of the last load or search are all in the table
    void contactsLoaded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_treeWidget_groups_itemClicked(QTreeWidgetItem *item, int column);
    void on_treeWidget_groups_itemActivated(QTreeWidgetItem *item, int column);
    void on_lineEdit_textChanged(const QString &text);
    void on_pushButton_contact_add_released();
    void on_pushButton_contact_edit_released();
    void on_pushButton_contact_del_released();
    void on_pushButton_group_add_released();
    void on_pushButton_group_edit_released();
    void on_pushButton_group_del_released();
    void onItemSelectionChanged();
    void slotLoadTransaction(const QItemSelection &selected, const QItemSelection &deselected);
    void searchNow();

private:
    // the contact the list showed was removed on the PBX meanwhile
    void tellContactGone();
    void refreshGroups();
    void loadGroupContacts(const QString &key, bool special);
    void startLoad(const ConsoleBookStore::Selection &selection);
    void onLoadFinished(bool ok);
    QStandardItemModel *newModel();
    void showModel(QStandardItemModel *shown);
    void onSectionResized(int section, int oldSize, int newSize);
    void restoreColumnWidths();
    // the room of the table's columns after the fixed first one: the whole, what the numbers keep
    // at least, and the bounds of the name and information columns
    struct ColumnRoom
    {
        int total = 0;
        int numbers = 0;
        int leastName = 0;
        int mostName = 0;
        int leastInfo = 0;
    };
    ColumnRoom columnRoom() const;
    // the name and information columns as the operator left them, within the room the table has
    void fitColumns();
    void saveColumnWidth(int column, int width);
    void fitVisibleRows();
    int widestNameInSight() const;
    void selectFirstGroup();
    void updateContactButtons();
    QString currentContactId() const;

    QSqlDatabase *database = nullptr;
    Ui::HLMB_bookWidget *ui;
    HLMBi_MoreInfoForm *moreInfoForm;
    MyTableView *tableView;
    QStandardItemModel *model = nullptr;
    BookContactsItemDelegate *delegate;
    QHeaderView *header;
    ConsoleRowLoader *loader;
    // a refresh after a change from the PBX keeps the operator's chosen contact and scroll place
    TablePlace *place;
    // the next load is the refresh's, and what the table's last load chose
    bool reloadNext = false;
    ConsoleBookStore::Selection loadedSelection;
    QStringList headerLabels;
    QTimer *searchTimer;
    QTimer *refreshTimer;
    QString searchText;
    QString pendingHistoryNumber;
    AddContactForm *contactEditor = nullptr;
    EditGroupWidget *groupEditor = nullptr;
    bool contactEditorShownOnce = false;
    int numbersColumnMinWidth = 30;
    // what the widest name seen in this model needs, with the cell's margins
    int nameColumnWanted = 0;
    bool building = false;
    bool editMode = false;
    bool widthsRestorePending = true;
    // the columns are being fitted to the room: their widths are not the operator's choice
    bool fitting = false;
    QAction *clearAction;
};
