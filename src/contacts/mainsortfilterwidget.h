#pragma once
// The bar above the contact list: a drop-down of "Favorites", "All Contacts", "Internal Numbers",
// "Public" and "Private" with the phone book's groups under the last three. A choice tells the
// main window which contacts to show and is remembered as the entry itself (a fixed entry or a
// group id), so that the same entry is chosen again after the groups changed. A right click on an
// entry of the opened list offers to add a group, or to edit, delete or (un)favour the group.
// Typing while it has the keyboard searches the lists, as it does anywhere in the main window.
//
// It reads the groups over a database connection of its own and never writes: group changes go
// to the group editor, favourite changes to the PBX link.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QWidget>

class EditGroupWidget;
class QAction;
class QMenu;

namespace Ui {
class MainSortFilterWidget;
}

class MainSortFilterWidget : public QWidget
{
    Q_OBJECT

public:
    // the five fixed entries, in list order
    enum Fixed { Favorites = 0, AllContacts, InternalNumbers, PublicContacts, PrivateContacts, FixedCount };

    explicit MainSortFilterWidget(QWidget *parent = nullptr);
    ~MainSortFilterWidget() override;

    void setEditGroupWidget(EditGroupWidget *editor) { m_editGroup = editor; }
    void resetOldConnection(const QString &dbName);
    void clearOldDBConnection(const QString &dbName);
    void setupGroupComboBox();
    void restoreGroupIndex();

    // row of a fixed entry in the list as it is now
    int fixedIndex(Fixed entry) const { return m_fixedIndex[entry]; }
    QMenu *groupMenu() const { return m_groupMenu; }
    QMenu *fixedEntryMenu() const { return m_fixedMenu; }
    QAction *favoriteAction() const { return m_favoriteAction; }

public slots:
    void on_comboBoxChoseGroup_currentIndexChanged(int index);
    void onCustomMenuRequested(const QPoint &pos);
    void onAddGroupChosen(bool checked);
    void onAddToFavoriteChosen(bool checked);
    void onEditGroupChosen(bool checked);
    void onDeleteGroupChosen(bool checked);

signals:
    void sendFilterUpdate(QVariant &groupId, QString &entryText);
    void sendUpdateOfGroupsFavoriteProperty(QString groupId, int currentFavorite);
    void errorWhileConnecting();
    // a key typed while the drop-down has the keyboard: it starts a search of the lists
    void searchForText(QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // kind: a GroupStore::Kind
    void insertGroups(int kind);
    void applyStoredSelection();
    int storedRow();
    // "fixed:<entry>" or "group:<id>" of a row
    QString entryOf(int row) const;
    int fixedEntryAt(int row) const;

    Ui::MainSortFilterWidget *ui;
    int m_fixedIndex[FixedCount] = {0, 1, 2, 3, 4};
    int m_entryCount = 0;
    bool m_rebuilding = false;
    int m_menuRow = 99999999;
    QString m_menuGroupId;
    int m_menuGroupFavorite = 99999999;
    QSqlDatabase m_db;
    QString m_dbName;
    EditGroupWidget *m_editGroup = nullptr;
    QMenu *m_groupMenu;
    QMenu *m_fixedMenu;
    QAction *m_favoriteAction;
};
