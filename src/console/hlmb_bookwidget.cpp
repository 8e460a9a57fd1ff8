#include "hlmb_bookwidget.h"
#include "ui_hlmb_bookwidget.h"

#include "addcontactform.h"
#include "appglobals.h"
#include "bookcontactsitemdelegate.h"
#include "consolerowloader.h"
#include "editgroupwidget.h"
#include "hlmbi_moreinfoform.h"
#include "modelseditor.h"
#include "mytableview.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QHeaderView>
#include <QScrollBar>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {

constexpr int kGroupKeyRole = Qt::UserRole + 100;
// rows handed to the GUI thread first (a screen), then in larger pieces
constexpr int kFirstPieceRows = 40;
constexpr int kPieceRows = 500;

QString baseColour(const QWidget *widget, bool lighter)
{
    if (!AppGlobals::isDarkMode())
        return lighter ? QStringLiteral("#e6f5ff") : QStringLiteral("white");
    const QColor base = widget->palette().base().color();
    return (lighter ? base.lighter(150) : base).name();
}

// one table row of a contact: [private, name, info, numbers]
ConsoleRowLoader::Row contactRow(QSqlQuery &contact, QSqlQuery &phones)
{
    const QVariant contactId = contact.value(0);
    const QString name = contact.value(1).toString();
    const QString extno = contact.value(2).toString();
    auto *numbers = new QStandardItem();
    int count = 0;
    if (!extno.isEmpty()) {
        numbers->setData(QStringList{HLMB_bookWidget::tr("Internal"), extno}, BookContactsItemDelegate::FirstEntryRole);
        count = 1;
    }
    numbers->setData(!extno.isEmpty(), BookContactsItemDelegate::HasInternalRole);
    phones.addBindValue(contactId);
    if (!phones.exec()) {
        qDebug() << "HLMB_bookWidget::buildContactsList"
                 << "ERROR sql." << phones.lastQuery() << phones.lastError();
    } else {
        numbers->setData(name, BookContactsItemDelegate::NameRole);
        while (phones.next()) {
            const QString number =
                phones.value(3).toInt() == 1 ? HLMB_bookWidget::tr("Restricted") : phones.value(0).toString();
            QString label = phones.value(1).toString();
            if (label.isEmpty())
                label = phones.value(2).toString();
            numbers->setData(QStringList{label, number}, BookContactsItemDelegate::FirstEntryRole + count);
            ++count;
        }
        phones.finish();
    }
    numbers->setData(count, BookContactsItemDelegate::EntryCountRole);
    numbers->setData(contactId.toInt(), BookContactsItemDelegate::ContactIdRole);
    auto *privateItem = new QStandardItem(contact.value(4).toString());
    auto *nameItem = new QStandardItem(name);
    auto *infoItem = new QStandardItem(contact.value(3).toString());
    for (QStandardItem *item : {privateItem, nameItem, infoItem}) {
        item->setData(name, BookContactsItemDelegate::NameRole);
        item->setEditable(false);
    }
    numbers->setEditable(false);
    return {privateItem, nameItem, infoItem, numbers};
}

} // namespace

HLMB_bookWidget::HLMB_bookWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::HLMB_bookWidget), moreInfoForm(new HLMBi_MoreInfoForm()),
      tableView(new MyTableView(this)), delegate(new BookContactsItemDelegate(this)),
      header(new QHeaderView(Qt::Horizontal, this)), loader(new ConsoleRowLoader(this)), searchTimer(new QTimer(this)),
      refreshTimer(new QTimer(this))
{
    ui->setupUi(this);
    moreInfoForm->hide();
    headerLabels << tr("P") << tr("Name") << tr("Additional \nInformation") << tr("All numbers");
    ui->frame_contacts->layout()->addWidget(tableView);
    tableView->setHorizontalHeader(header);
    tableView->setItemDelegate(delegate);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->verticalHeader()->hide();
    tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    header->setSectionsClickable(false);
    ui->frame_buttonsForContacts->hide();
    ui->pushButton_bookLock->hide();
    ui->label_info->setStyleSheet(QStringLiteral("color: red"));
    ui->label_info->setFont(BookContactsItemDelegate::rowFont());
    ui->label_info->setTextFormat(Qt::RichText);

    const QString buttonStyle = QStringLiteral(
        "QToolButton { background-color: transparent; padding: 3px; }"
        "QToolButton:hover { border: 1px solid rgba(204, 230, 255, 250); padding: 2px; }"
        "QToolButton:pressed { border: 1px solid rgba(204, 230, 255, 250); padding: 2px; padding-top: 4px; }");
    const QString boxStyle = QStringLiteral(
        "QGroupBox { border: 2px solid red; border-radius: 8px; margin-top: 7px; }"
        "QGroupBox::title { color: red; subcontrol-origin: margin; left: 10px; }");
    for (QToolButton *button : {ui->pushButton_group_add, ui->pushButton_group_edit, ui->pushButton_group_del,
                                ui->pushButton_contact_add, ui->pushButton_contact_edit, ui->pushButton_contact_del})
        button->setStyleSheet(buttonStyle);
    ui->frame_buttonsForGroup->setStyleSheet(boxStyle);
    ui->frame_buttonsForContacts->setStyleSheet(boxStyle);
    if (AppGlobals::isDarkMode()) {
        const QString folder = AppGlobals::themeIconFolder();
        ui->pushButton_group_add->setIcon(QIcon(folder + QStringLiteral("AddItem.png")));
        ui->pushButton_contact_add->setIcon(QIcon(folder + QStringLiteral("AddItem.png")));
        ui->pushButton_group_del->setIcon(QIcon(folder + QStringLiteral("RemoveItem.png")));
        ui->pushButton_contact_del->setIcon(QIcon(folder + QStringLiteral("RemoveItem.png")));
        ui->pushButton_group_edit->setIcon(QIcon(folder + QStringLiteral("edit.png")));
        ui->pushButton_contact_edit->setIcon(QIcon(folder + QStringLiteral("edit.png")));
    }
    const QString background = QStringLiteral("background-color:") + baseColour(this, false) + QLatin1Char(';');
    tableView->setStyleSheet(background);
    ui->treeWidget_groups->setStyleSheet(background);
    header->setStyleSheet(QStringLiteral("QHeaderView::section:horizontal {font: bold 10pt; background-color:")
                          + baseColour(this, true) + QStringLiteral("; border-style: solid; border-width: 1px;}"));

    searchTimer->setObjectName(QStringLiteral("searchTimer"));
    searchTimer->setSingleShot(true);
    refreshTimer->setSingleShot(true);
    connect(searchTimer, &QTimer::timeout, this, &HLMB_bookWidget::searchNow);
    connect(refreshTimer, &QTimer::timeout, this, [this] {
        ui->lineEdit->clear();
        refreshGroups();
        loadGroupContacts(QStringLiteral("all"), true);
        selectFirstGroup();
    });
    connect(delegate, &BookContactsItemDelegate::onCallInternalRequestedExtNo, this,
            &HLMB_bookWidget::onCallInternalRequestedExtNo);
    connect(delegate, &BookContactsItemDelegate::onCallNationalRequested, this,
            &HLMB_bookWidget::onCallNationalRequested);
    connect(delegate, &BookContactsItemDelegate::showMoreInfo, this, &HLMB_bookWidget::onShowMoreInfo);
    connect(delegate, &BookContactsItemDelegate::setNumbersColumnWidthMin, this, [this](int min) {
        if (min > numbersColumnMinWidth) {
            qDebug() << "HLMB_bookWidget::setNumbersColumnWidthMin"
                     << "Nowe MIN=" << min;
            numbersColumnMinWidth = min;
        }
    });
    connect(header, &QHeaderView::sectionResized, this, &HLMB_bookWidget::onSectionResized);
    connect(tableView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        tableView->closeAllEditors();
        fitVisibleRows();
    });
    connect(tableView, &MyTableView::tabResized, this, [this] {
        if (widthsRestorePending) {
            widthsRestorePending = false;
            restoreColumnWidths();
        }
    });
    connect(ui->treeWidget_groups, &QTreeWidget::itemSelectionChanged, this, &HLMB_bookWidget::onItemSelectionChanged);
    connect(loader, &ConsoleRowLoader::modelReady, this, &HLMB_bookWidget::showModel);
    connect(loader, &ConsoleRowLoader::rowsAppended, this, &HLMB_bookWidget::fitVisibleRows);
    connect(loader, &ConsoleRowLoader::finished, this, &HLMB_bookWidget::onLoadFinished);

    clearAction = ui->lineEdit->addAction(QIcon(AppGlobals::isDarkMode() ? QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_backspace_white_18dp.png")
                                         : QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_backspace_black_36dp.png")),
                                          QLineEdit::TrailingPosition);
    connect(clearAction, &QAction::triggered, this, [this] {
        ui->lineEdit->clear();
        searchText.clear();
        searchNow();
    });

    ui->treeWidget_groups->setColumnCount(1);
    showModel(newModel());
    on_pushButton_bookLock_toggled(false);
}

HLMB_bookWidget::~HLMB_bookWidget()
{
    delete moreInfoForm;
    delete ui;
}

QString HLMB_bookWidget::toCaseInsensitiveGlob(const QString &text)
{
    return ModelsEditor::globPattern(text);
}

bool HLMB_bookWidget::isLoading() const
{
    return loader->isLoading();
}

void HLMB_bookWidget::setDatabase(QSqlDatabase *db)
{
    database = db;
    if (!database)
        return;
    refreshGroups();
    loadGroupContacts(QStringLiteral("all"), true);
    selectFirstGroup();
}

void HLMB_bookWidget::setContactEditor(AddContactForm *form)
{
    contactEditor = form;
    if (!form)
        return;
    form->setConsoleMode();
    connect(form, &AddContactForm::turnOffBookEditMode, this, &HLMB_bookWidget::turnOffBookEditMode);
}

void HLMB_bookWidget::setGroupEditor(EditGroupWidget *widget)
{
    groupEditor = widget;
    if (widget)
        widget->setConsoleMode();
}

// ---- group tree ----

void HLMB_bookWidget::refreshGroups()
{
    QTreeWidget *tree = ui->treeWidget_groups;
    tree->clear();
    tree->resizeColumnToContents(0);
    tree->setColumnWidth(0, 10);
    if (!database)
        return;
    const auto topItem = [tree](const QString &text, const char *key) {
        auto *item = new QTreeWidgetItem(tree, QStringList{text, QString()});
        item->setData(0, kGroupKeyRole, QString::fromLatin1(key));
        return item;
    };
    const auto addGroups = [this](QTreeWidgetItem *parent, const char *sql) {
        QSqlQuery query(*database);
        if (!query.exec(QString::fromLatin1(sql))) {
            qDebug() << "HLMB_bookWidget::refreshGroups"
                     << "ERROR sql." << sql << query.lastError();
            return false;
        }
        while (query.next())
            new QTreeWidgetItem(parent, QStringList{query.value(QStringLiteral("name")).toString(),
                                                    query.value(QStringLiteral("id")).toString()});
        return true;
    };
    topItem(tr("All contacts"), "all");
    QTreeWidgetItem *internal = topItem(tr("Internal numbers"), "internal");
    bool ok = addGroups(internal, "select * from group_names where department !=0;");
    if (ok) {
        QTreeWidgetItem *open = topItem(tr("Public"), "public");
        ok = addGroups(open, "select * from group_names where (department =0 AND private=0);");
    }
    if (ok) {
        QTreeWidgetItem *closed = topItem(tr("Private"), "private");
        addGroups(closed, "select * from group_names where private !=0;");
    }
    tree->expandAll();
    tree->resizeColumnToContents(0);
}

void HLMB_bookWidget::selectFirstGroup()
{
    QTreeWidgetItem *first = ui->treeWidget_groups->itemAt(QPoint(0, 0));
    if (!first)
        first = ui->treeWidget_groups->topLevelItem(0);
    if (first)
        ui->treeWidget_groups->setCurrentItem(first);
}

void HLMB_bookWidget::on_treeWidget_groups_itemClicked(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    const QString groupId = item->text(1);
    if (!groupId.isEmpty())
        loadGroupContacts(groupId, false);
    else
        loadGroupContacts(item->data(0, kGroupKeyRole).toString(), true);
}

void HLMB_bookWidget::on_treeWidget_groups_itemActivated(QTreeWidgetItem *item, int column)
{
    qDebug() << "HLMB_bookWidget::on_treeWidget_groups_itemActivated" << (item ? item->text(1) : QString()) << column;
}

void HLMB_bookWidget::onItemSelectionChanged()
{
    const QList<QTreeWidgetItem *> selected = ui->treeWidget_groups->selectedItems();
    if (!selected.isEmpty()) {
        const bool group = !selected.first()->text(1).isEmpty();
        ui->pushButton_group_edit->setEnabled(group);
        ui->pushButton_group_del->setEnabled(group);
    }
    updateContactButtons();
}

// ---- loading ----

void HLMB_bookWidget::loadGroupContacts(const QString &key, bool special)
{
    const QString columns = QStringLiteral("SELECT c.contactid, c.name, c.extno, c.info, c.private FROM contacts c ");
    Statement st;
    if (!special) {
        st.sql = columns + QStringLiteral("JOIN groups g ON g.contactid = c.contactid WHERE g.groupid = ? ");
        st.values << key;
    } else if (key == QLatin1String("internal")) {
        st.sql = columns + QStringLiteral("WHERE c.extno != 0 ");
    } else if (key == QLatin1String("public")) {
        st.sql = columns + QStringLiteral("WHERE (c.private = 0 AND c.idextno = 0) ");
    } else if (key == QLatin1String("private")) {
        st.sql = columns + QStringLiteral("WHERE c.private = 1 ");
    } else {
        st.sql = columns;
    }
    st.sql += QStringLiteral("ORDER BY c.name, c.contactid;");
    startLoad(st);
}

void HLMB_bookWidget::on_lineEdit_textChanged(const QString &text)
{
    searchText = text;
    searchTimer->start(SearchDelayMs);
}

void HLMB_bookWidget::searchNow()
{
    const QString pattern = QLatin1Char('*') + toCaseInsensitiveGlob(searchText) + QLatin1Char('*');
    Statement st;
    // A contact with a default number is found by that number, any other by any of its numbers.
    // The matching numbers are read once: a search looks at every number of the book.
    st.sql = QStringLiteral(
        "WITH m AS MATERIALIZED (SELECT phoneoid, contactid FROM phones WHERE phone_no GLOB ?) SELECT c.contactid, "
        "c.name, c.extno, c.info, c.private FROM contacts c WHERE (c.name GLOB ? OR c.extno GLOB ? OR c.info GLOB ? "
        "OR c.defaultphoneid IN (SELECT phoneoid FROM m) OR (c.contactid IN (SELECT contactid FROM m) AND NOT EXISTS "
        "(SELECT 1 FROM phones d WHERE d.phoneoid = c.defaultphoneid AND d.phone_no IS NOT NULL))) ORDER BY c.name, "
        "c.contactid;");
    for (int i = 0; i < 4; ++i)
        st.values << pattern;
    qDebug() << "HLMB_bookWidget::searchNow" << st.sql << pattern;
    startLoad(st);
}

void HLMB_bookWidget::showModel(QStandardItemModel *shown)
{
    building = true;
    QStandardItemModel *old = model;
    QItemSelectionModel *oldSelection = tableView->selectionModel();
    tableView->closeAllEditors();
    model = shown;
    tableView->setModel(model);
    tableView->setEditorColumnCount(4);
    connect(tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLMB_bookWidget::slotLoadTransaction);
    delete oldSelection;
    header->resizeSection(0, 30);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setMinimumSectionSize(30);
    header->setStretchLastSection(true);
    numbersColumnMinWidth = 30;
    building = false;
    if (!widthsRestorePending)
        restoreColumnWidths();
    for (int column = 1; column < 4; ++column)
        delegate->setColumnWidth(column, header->sectionSize(column));
    ConsoleRowLoader::retireModel(old);
    updateContactButtons();
}

QStandardItemModel *HLMB_bookWidget::newModel()
{
    auto *fresh = new QStandardItemModel(this);
    fresh->setHorizontalHeaderLabels(headerLabels);
    return fresh;
}

void HLMB_bookWidget::startLoad(const Statement &statement)
{
    if (!database)
        return;
    loader->start(newModel(), [statement](QSqlDatabase &db, const ConsoleRowLoader::Deliver &deliver) {
        QSqlQuery contacts(db);
        contacts.setForwardOnly(true);
        QSqlQuery phones(db);
        phones.setForwardOnly(true);
        if (!contacts.prepare(statement.sql)
            || !phones.prepare(QStringLiteral(
                "SELECT phone_no, comment, cmt_type, clir FROM phones WHERE contactid = ? ORDER BY rowid;"))) {
            qDebug() << "HLMB_bookWidget::loadGroupContacts"
                     << "ERROR sql." << statement.sql << contacts.lastError() << phones.lastError();
            return false;
        }
        for (const QVariant &value : statement.values)
            contacts.addBindValue(value);
        if (!contacts.exec()) {
            qDebug() << "HLMB_bookWidget::loadGroupContacts"
                     << "ERROR sql." << statement.sql << statement.values << contacts.lastError();
            return false;
        }
        QList<ConsoleRowLoader::Row> rows;
        int handed = 0;
        while (contacts.next()) {
            rows << contactRow(contacts, phones);
            if (rows.size() >= (handed == 0 ? kFirstPieceRows : kPieceRows)) {
                handed += rows.size();
                if (!deliver(rows))
                    return true;
            }
        }
        if (!rows.isEmpty())
            deliver(rows);
        return true;
    });
}

void HLMB_bookWidget::onLoadFinished(bool ok)
{
    if (!ok)
        qDebug() << "HLMB_bookWidget::onLoadFinished"
                 << "the table keeps what it had read";
    fitVisibleRows();
    updateContactButtons();
    emit contactsLoaded();
}

// ---- column widths and rows ----

void HLMB_bookWidget::onSectionResized(int section, int, int newSize)
{
    if (building || section < 1)
        return;
    tableView->closeAllEditors();
    int w = newSize;
    if (section == 1) {
        w = qBound(100, w, 250);
    } else if (section == 2) {
        const int room = tableView->viewport()->width() - numbersColumnMinWidth - header->sectionSize(0)
                         - header->sectionSize(1);
        w = qMax(qMin(w, room), 100);
    } else if (section == 3) {
        w = qMax(w, numbersColumnMinWidth);
    }
    if (w != newSize && section < 3) {
        // the last section stretches: it takes what the view gives it
        header->resizeSection(section, w);
        return; // the resize comes back here with w
    }
    delegate->setColumnWidth(section, w);
    tableView->closeAllEditors();
    saveColumnWidth(section, w);
    fitVisibleRows();
}

void HLMB_bookWidget::saveColumnWidth(int column, int width)
{
    if (widthsRestorePending)
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("User"));
    settings.beginGroup(QStringLiteral("hlmb_book"));
    settings.setValue(QStringLiteral("book_colW_") + QString::number(column), width);
}

void HLMB_bookWidget::restoreColumnWidths()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("User"));
    settings.beginGroup(QStringLiteral("hlmb_book"));
    for (int n = 1; n <= header->count() - 2; ++n) {
        const int w = settings.value(QStringLiteral("book_colW_") + QString::number(n), 100).toInt();
        header->resizeSection(n, w);
        delegate->setColumnWidth(n, header->sectionSize(n));
    }
}

void HLMB_bookWidget::fitVisibleRows()
{
    tableView->fitVisibleRows();
}

// ---- edit mode and selection ----

void HLMB_bookWidget::on_pushButton_bookLock_toggled(bool checked)
{
    editMode = checked;
    tableView->closeAllEditors();
    tableView->setMouseTracking(!checked);
    delegate->setEditMode(checked);
    tableView->clearSelection();
    if (!checked) {
        ui->label_info->clear();
        pendingHistoryNumber.clear();
    }
    ui->frame_buttonsForGroup->setVisible(checked);
    ui->frame_buttonsForContacts->setVisible(checked);
    tableView->viewport()->update();
    updateContactButtons();
}

void HLMB_bookWidget::slotLoadTransaction(const QItemSelection &, const QItemSelection &)
{
    tableView->closeAllEditors();
    const QModelIndexList selected = tableView->selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        tableView->openEditorAt(selected.first());
    updateContactButtons();
}

void HLMB_bookWidget::updateContactButtons()
{
    const bool selected = tableView->selectionModel() && tableView->selectionModel()->hasSelection();
    ui->pushButton_contact_del->setEnabled(selected);
    ui->pushButton_contact_edit->setEnabled(selected);
}

QString HLMB_bookWidget::currentContactId() const
{
    const QModelIndexList rows = tableView->selectionModel()->selectedRows(3);
    const QModelIndex index = rows.isEmpty() ? model->index(tableView->currentIndex().row(), 3) : rows.first();
    if (!index.isValid())
        return QString();
    return QString::number(index.data(BookContactsItemDelegate::ContactIdRole).toInt());
}

void HLMB_bookWidget::onShowMoreInfo(const QString &info)
{
    moreInfoForm->setHtml(info);
    moreInfoForm->move(QCursor::pos());
    moreInfoForm->show();
}

// ---- contacts and groups ----

void HLMB_bookWidget::on_pushButton_contact_add_released()
{
    if (!pendingHistoryNumber.isEmpty())
        onContactAdd(QString(), QStringList{pendingHistoryNumber});
    else
        onContactAdd();
}

void HLMB_bookWidget::onContactAdd(const QString &newName, const QStringList &newNumbers)
{
    if (!contactEditor || !database)
        return;
    const bool given = !newName.isEmpty() || !newNumbers.isEmpty();
    if (!contactEditor->isVisible() || !contactEditorShownOnce || given) {
        contactEditor->clearForm();
        QSqlQuery query(*database);
        contactEditor->setAvailableGroups(query);
        contactEditor->setupNewContact(newName, newNumbers, !pendingHistoryNumber.isEmpty());
        contactEditor->show();
        contactEditorShownOnce = true;
    }
    contactEditor->setupTab(false);
    contactEditor->setupNewContactFocus();
    contactEditor->activateWindow();
}

void HLMB_bookWidget::on_pushButton_contact_edit_released()
{
    onContactEdit(currentContactId());
}

void HLMB_bookWidget::on_pushButton_contact_del_released()
{
    onContactDelete(currentContactId());
}

void HLMB_bookWidget::onContactEdit(const QString &ctId)
{
    if (ctId.isEmpty() || !contactEditor || !database)
        return;
    contactEditor->clearForm();
    QSqlQuery query(*database);
    contactEditor->setupEditContact(query, ctId);
    contactEditor->setAvailableGroups(query);
    contactEditor->resizeToMainTab();
    contactEditor->show();
    contactEditorShownOnce = true;
    contactEditor->activateWindow();
    if (!pendingHistoryNumber.isEmpty())
        contactEditor->addNumberFromHistory(pendingHistoryNumber);
}

void HLMB_bookWidget::onContactDelete(const QString &ctId)
{
    if (ctId.isEmpty() || !contactEditor || !database)
        return;
    contactEditor->clearForm();
    QSqlQuery query(*database);
    contactEditor->setupDeleteContact(query, ctId);
    contactEditor->setAvailableGroups(query);
    contactEditor->show();
    contactEditorShownOnce = true;
    contactEditor->activateWindow();
}

void HLMB_bookWidget::on_pushButton_group_add_released()
{
    onAddGroupChosen();
}

void HLMB_bookWidget::on_pushButton_group_edit_released()
{
    QTreeWidgetItem *item = ui->treeWidget_groups->currentItem();
    if (item)
        onEditGroup(item->text(1));
}

void HLMB_bookWidget::on_pushButton_group_del_released()
{
    QTreeWidgetItem *item = ui->treeWidget_groups->currentItem();
    if (item)
        onDeleteGroupChosen(item->text(1));
}

void HLMB_bookWidget::onAddGroupChosen()
{
    if (groupEditor)
        groupEditor->setupAddGroup();
}

void HLMB_bookWidget::onEditGroup(const QString &cID)
{
    if (!groupEditor || !database || cID.isEmpty())
        return;
    QSqlQuery query(*database);
    groupEditor->setupEditGroup(cID, query);
}

void HLMB_bookWidget::onDeleteGroupChosen(const QString &cID)
{
    if (!groupEditor || !database || cID.isEmpty())
        return;
    QSqlQuery query(*database);
    groupEditor->setupDeleteGroup(cID, query);
}

void HLMB_bookWidget::onAddNumberToBook(const QString &number)
{
    ui->label_info->setText(tr("You are adding number: <b>%1</b> to contacts book. <br>Create new contact or choose "
                               "one from a list and edit it to add number from history.")
                                .arg(number.toHtmlEscaped()));
    qDebug() << "HLMB_bookWidget::onAddNumberToBook" << number;
    pendingHistoryNumber = number;
}

void HLMB_bookWidget::onUpdateBook()
{
    refreshTimer->start(RefreshDelayMs);
}
