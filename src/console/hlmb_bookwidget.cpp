#include "hlmb_bookwidget.h"
#include "qmessageboxmultilang.h"
#include "ui_hlmb_bookwidget.h"

#include "addcontactform.h"
#include "appglobals.h"
#include "bookcontactsitemdelegate.h"
#include "bookheaderview.h"
#include "consolebookstore.h"
#include "consolerowloader.h"
#include "tableplace.h"
#include "editgroupwidget.h"
#include "hlmbi_moreinfoform.h"
#include "modelseditor.h"
#include "mytableview.h"
#include "phones.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTreeWidgetItemIterator>
#include <QHeaderView>
#include <QScrollBar>
#include <QSettings>
#include <QTextDocument>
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
ConsoleRowLoader::Row contactRow(const ConsoleBookStore::Contact &contact)
{
    const QVariant contactId = contact.contactId;
    const QString name = contact.name;
    const QString extno = contact.extno;
    auto *numbers = new QStandardItem();
    int count = 0;
    if (!extno.isEmpty()) {
        numbers->setData(QStringList{HLMB_bookWidget::tr("Internal"), extno}, BookContactsItemDelegate::FirstEntryRole);
        count = 1;
    }
    numbers->setData(!extno.isEmpty(), BookContactsItemDelegate::HasInternalRole);
    if (contact.numbersRead) {
        numbers->setData(name, BookContactsItemDelegate::NameRole);
        for (const ConsoleBookStore::Number &phone : contact.numbers) {
            const QString number = phone.clir == 1 ? HLMB_bookWidget::tr("Restricted") : phone.number;
            QString label = phone.comment;
            if (label.isEmpty())
                label = Phones::translateNumberType(phone.cmtType);
            numbers->setData(QStringList{label, number}, BookContactsItemDelegate::FirstEntryRole + count);
            ++count;
        }
    }
    numbers->setData(count, BookContactsItemDelegate::EntryCountRole);
    numbers->setData(contactId.toInt(), BookContactsItemDelegate::ContactIdRole);
    auto *privateItem = new QStandardItem(contact.privateMark);
    auto *nameItem = new QStandardItem(name);
    auto *infoItem = new QStandardItem(contact.info);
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
      header(new BookHeaderView(this)), loader(new ConsoleRowLoader(this)),
      place(new TablePlace(
          tableView,
          [](const QStandardItemModel *rows, int row) {
              // a contact keeps its id through a new name or new numbers
              return rows->index(row, 3).data(BookContactsItemDelegate::ContactIdRole).toString();
          },
          [this](QStandardItemModel *rows) { showModel(rows); }, this)),
      searchTimer(new QTimer(this)),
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
    // Tab leaves the table for the next control instead of walking its cells (a row is chosen
    // whole, and walking the cells moved the chosen row on at each row's end)
    tableView->setTabKeyNavigation(false);
    header->setSectionsClickable(false);
    ui->frame_buttonsForContacts->hide();
    ui->pushButton_bookLock->hide();
    ui->label_info->setStyleSheet(QStringLiteral("color: red"));
    ui->label_info->setFont(BookContactsItemDelegate::rowFont());
    ui->label_info->setTextFormat(Qt::RichText);

    const QString buttonStyle = QStringLiteral(
        "QToolButton { background-color: transparent; padding: 3px; }"
        "QToolButton:hover { border: 1px solid rgba(204, 230, 255, 250); padding: 2px; }"
        // the button the keys are on shows which it is
        "QToolButton:focus { border: 1px solid palette(highlight); padding: 2px; }"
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
    // the headings' font is the header's own, so that they are cut by what is drawn
    QFont headings = header->font();
    headings.setBold(true);
    headings.setPointSize(10);
    header->setFont(headings);
    header->setStyleSheet(QStringLiteral("QHeaderView::section:horizontal {background-color:")
                          + baseColour(this, true) + QStringLiteral("; border-style: solid; border-width: 1px;}"));

    searchTimer->setObjectName(QStringLiteral("searchTimer"));
    searchTimer->setSingleShot(true);
    refreshTimer->setSingleShot(true);
    connect(searchTimer, &QTimer::timeout, this, &HLMB_bookWidget::searchNow);
    connect(refreshTimer, &QTimer::timeout, this, [this] {
        // the cleared line is no search of its own: the group's load below is the only one
        ui->lineEdit->clear();
        searchTimer->stop();
        refreshGroups();
        // the same contacts again when the table showed them all: the operator's place stays
        reloadNext = true;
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
    // the columns follow the room the table has (the screen, the scale, the window's layout)
    connect(tableView, &MyTableView::tabResized, this, [this] {
        widthsRestorePending = false;
        restoreColumnWidths();
    });
    connect(ui->treeWidget_groups, &QTreeWidget::itemSelectionChanged, this, &HLMB_bookWidget::onItemSelectionChanged);
    connect(loader, &ConsoleRowLoader::modelReady, place, &TablePlace::modelReady);
    connect(loader, &ConsoleRowLoader::rowsAppended, place, &TablePlace::rowsAppended);
    connect(loader, &ConsoleRowLoader::rowsAppended, this, &HLMB_bookWidget::fitVisibleRows);
    connect(loader, &ConsoleRowLoader::finished, this, &HLMB_bookWidget::onLoadFinished);

    clearAction = ui->lineEdit->addAction(QIcon(AppGlobals::isDarkMode() ? QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_backspace_white_18dp.png")
                                         : QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_backspace_black_36dp.png")),
                                          QLineEdit::TrailingPosition);
    connect(clearAction, &QAction::triggered, this, [this] {
        ui->lineEdit->clear();
        searchText.clear();
        searchTimer->stop();
        searchNow();
    });

    ui->treeWidget_groups->setColumnCount(1);
    // a group's name longer than the tree is wide ends with "…" (its whole name in the tool tip);
    // the tree never scrolls sideways
    ui->treeWidget_groups->header()->setStretchLastSection(true);
    ui->treeWidget_groups->setTextElideMode(Qt::ElideRight);
    ui->treeWidget_groups->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->treeWidget_groups->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The header is hidden, and a hidden header is never stretched: the names' column is made as
    // wide as the tree shows, so that a name too long ends with "…" at the tree's edge rather
    // than past it.
    ui->treeWidget_groups->header()->setMinimumSectionSize(20);
    ui->treeWidget_groups->viewport()->installEventFilter(this);
    showModel(newModel());
    on_pushButton_bookLock_toggled(false);
}

void HLMB_bookWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // the contacts' columns, above all the numbers the operator clicks, get the room: the groups
    // take a quarter of a narrow tab (their names end with "…" and show whole in tool tips), at
    // most their designed width; the search line narrows with them
    ui->frame_groups->setMaximumWidth(qBound(80, width() / 4, 320));
    ui->lineEdit->setMinimumWidth(qBound(120, width() / 3, 250));
}

bool HLMB_bookWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->treeWidget_groups->viewport() && event->type() == QEvent::Resize)
        ui->treeWidget_groups->header()->resizeSection(0, static_cast<QResizeEvent *>(event)->size().width());
    return QWidget::eventFilter(watched, event);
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
    if (!database)
        return;
    const auto topItem = [tree](const QString &text, const char *key) {
        auto *item = new QTreeWidgetItem(tree, QStringList{text, QString()});
        item->setData(0, kGroupKeyRole, QString::fromLatin1(key));
        return item;
    };
    const auto addGroups = [this](QTreeWidgetItem *parent, ConsoleBookStore::GroupKind kind) {
        QVector<QPair<QString, QString>> groups;
        if (!ConsoleBookStore::groups(*database, kind, &groups))
            return false;
        for (const auto &group : qAsConst(groups))
            new QTreeWidgetItem(parent, QStringList{group.first, group.second});
        return true;
    };
    topItem(tr("All contacts"), "all");
    QTreeWidgetItem *internal = topItem(tr("Internal numbers"), "internal");
    bool ok = addGroups(internal, ConsoleBookStore::Departments);
    if (ok) {
        //: the groups of the phone book that everyone sees (an adjective for "groups")
        QTreeWidgetItem *open = topItem(tr("Public"), "public");
        ok = addGroups(open, ConsoleBookStore::PublicGroups);
    }
    if (ok) {
        //: the user's own groups of the phone book (an adjective for "groups")
        QTreeWidgetItem *closed = topItem(tr("Private"), "private");
        addGroups(closed, ConsoleBookStore::PrivateGroups);
    }
    tree->expandAll();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        (*it)->setToolTip(0, (*it)->text(0));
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
    startLoad(ConsoleBookStore::group(key, special));
}

void HLMB_bookWidget::on_lineEdit_textChanged(const QString &text)
{
    searchText = text;
    searchTimer->start(SearchDelayMs);
}

void HLMB_bookWidget::searchNow()
{
    const QString pattern = QLatin1Char('*') + toCaseInsensitiveGlob(searchText) + QLatin1Char('*');
    const ConsoleBookStore::Selection st = ConsoleBookStore::search(pattern);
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
    nameColumnWanted = 0;
    delegate->forgetWidestNumber();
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
    // a heading cut by a narrow column shows whole in its tool tip
    for (int column = 0; column < headerLabels.size(); ++column)
        fresh->setHeaderData(column, Qt::Horizontal, headerLabels.at(column).simplified(), Qt::ToolTipRole);
    return fresh;
}

void HLMB_bookWidget::startLoad(const ConsoleBookStore::Selection &selection)
{
    const bool sameContacts = reloadNext && loadedSelection.sql == selection.sql
                              && loadedSelection.values == selection.values;
    reloadNext = false;
    if (!database)
        return;
    loadedSelection = selection;
    loader->start(newModel(), [selection](QSqlDatabase &db, const ConsoleRowLoader::Deliver &deliver) {
        QList<ConsoleRowLoader::Row> rows;
        int handed = 0;
        bool stopped = false;
        const bool read = ConsoleBookStore::contacts(db, selection, [&](const ConsoleBookStore::Contact &contact) {
            rows << contactRow(contact);
            if (rows.size() >= (handed == 0 ? kFirstPieceRows : kPieceRows)) {
                handed += rows.size();
                stopped = !deliver(rows);
            }
            return !stopped;
        });
        if (!read)
            return false;
        if (!stopped && !rows.isEmpty())
            deliver(rows);
        return true;
    });
    place->reloadStarted(sameContacts);
}

void HLMB_bookWidget::onLoadFinished(bool ok)
{
    place->loadEnded();
    if (!ok)
        qDebug() << "HLMB_bookWidget::onLoadFinished"
                 << "the table keeps what it had read";
    fitVisibleRows();
    updateContactButtons();
    emit contactsLoaded();
}

// ---- column widths and rows ----

HLMB_bookWidget::ColumnRoom HLMB_bookWidget::columnRoom() const
{
    ColumnRoom room;
    room.total = qMax(0, tableView->viewport()->width() - header->sectionSize(0));
    // the numbers keep two fifths of the row, or what their widest entry needs up to three fifths
    room.numbers = qMin(qMax(numbersColumnMinWidth, room.total * 2 / 5), room.total * 3 / 5);
    // a narrow table (a small screen, a large scale) lets the name and the information narrow too
    room.leastName = qMin(100, room.total / 4);
    room.leastInfo = qMin(100, room.total / 6);
    // where the names in sight want more, the numbers give way down to what the widest number
    // needs with its label on a line of its own
    const int forNames = room.total - room.leastInfo - nameColumnWanted;
    if (nameColumnWanted > 0 && forNames < room.numbers)
        room.numbers = qMax(qMin(room.numbers, qMax(delegate->leastNumbersWidth(), room.total / 4)), forNames);
    // the names as wide as their text wants where the row has that room (the information
    // narrows for them), elided only where it has not
    room.mostName = qMax(room.leastName, qMin(qMax(250, nameColumnWanted), room.total - room.numbers - room.leastInfo));
    return room;
}

void HLMB_bookWidget::fitColumns()
{
    const ColumnRoom room = columnRoom();
    if (room.total <= 0)
        return;
    // the widths the operator chose, or else shares of the row: squeezed, never stored
    QSettings settings;
    settings.beginGroup(QStringLiteral("User"));
    settings.beginGroup(QStringLiteral("hlmb_book"));
    int name = settings.value(QStringLiteral("book_colW_1"), qMax(room.total * 3 / 10, nameColumnWanted)).toInt();
    int info = settings.value(QStringLiteral("book_colW_2"), room.total / 4).toInt();
    name = qBound(room.leastName, name, room.mostName);
    info = qMax(room.leastInfo, qMin(info, room.total - room.numbers - name));
    fitting = true;
    header->resizeSection(1, name);
    header->resizeSection(2, info);
    fitting = false;
    for (int column = 1; column < 4; ++column)
        delegate->setColumnWidth(column, header->sectionSize(column));
    tableView->closeAllEditors();
    fitVisibleRows();
}

void HLMB_bookWidget::onSectionResized(int section, int, int newSize)
{
    if (building || section < 1)
        return;
    tableView->closeAllEditors();
    int w = newSize;
    const ColumnRoom room = columnRoom();
    if (section == 1) {
        w = qBound(room.leastName, w, room.mostName);
    } else if (section == 2) {
        const int most = room.total - room.numbers - header->sectionSize(1);
        w = qMax(qMin(w, most), room.leastInfo);
    } else if (section == 3) {
        w = qMax(w, qMin(numbersColumnMinWidth, room.numbers));
    }
    if (w != newSize && section < 3) {
        // the last section stretches: it takes what the view gives it
        header->resizeSection(section, w);
        return; // the resize comes back here with w
    }
    delegate->setColumnWidth(section, w);
    tableView->closeAllEditors();
    if (!fitting)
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
    fitColumns();
}

void HLMB_bookWidget::fitVisibleRows()
{
    // the names in sight say how wide the name column would like to be: it grows for them (never
    // shrinks while the same rows are shown, so that scrolling does not make the columns jump)
    const int wanted = widestNameInSight();
    if (wanted > nameColumnWanted) {
        nameColumnWanted = wanted;
        if (!building && !fitting && !header->isSectionHidden(1) && header->sectionSize(1) < wanted) {
            fitColumns();
            return; // fitColumns fits the rows
        }
    }
    tableView->fitVisibleRows();
}

int HLMB_bookWidget::widestNameInSight() const
{
    if (!model)
        return 0;
    const QFontMetrics metrics(BookContactsItemDelegate::rowFont());
    // the cell's text has the document's margins on both sides (nameText)
    const int margins = 2 * int(QTextDocument().documentMargin()) + 4;
    const int rows = model->rowCount();
    const int bottom = tableView->viewport()->height();
    int widest = 0;
    for (int row = qMax(0, tableView->rowAt(0)); row < rows; ++row) {
        if (tableView->rowViewportPosition(row) > bottom)
            break;
        widest = qMax(widest, metrics.horizontalAdvance(model->index(row, 1).data(Qt::DisplayRole).toString()));
    }
    return widest > 0 ? widest + margins : 0;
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
        contactEditor->setAvailableGroups(*database);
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
    if (!contactEditor->setupEditContact(*database, ctId)) {
        tellContactGone();
        return;
    }
    contactEditor->setAvailableGroups(*database);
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
    if (!contactEditor->setupDeleteContact(*database, ctId)) {
        tellContactGone();
        return;
    }
    contactEditor->setAvailableGroups(*database);
    contactEditor->show();
    contactEditorShownOnce = true;
    contactEditor->activateWindow();
}

void HLMB_bookWidget::tellContactGone()
{
    // the list showed the contact a moment before the PBX removed it
    QMessageBoxMultiLang::warning(this, tr("Phone book"), AddContactForm::contactGoneText(), QMessageBox::Ok,
                                  QMessageBox::NoButton);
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
    groupEditor->setupEditGroup(cID, *database);
}

void HLMB_bookWidget::onDeleteGroupChosen(const QString &cID)
{
    if (!groupEditor || !database || cID.isEmpty())
        return;
    groupEditor->setupDeleteGroup(cID, *database);
}

void HLMB_bookWidget::onAddNumberToBook(const QString &number)
{
    ui->label_info->setText(tr("You are adding number: <b>%1</b> to contacts book. <br>Create new contact or choose "
                               "one from a list and edit it to add number from history.")
                                .arg(number.toHtmlEscaped()));
    qDebug() << "HLMB_bookWidget::onAddNumberToBook" << number;
    pendingHistoryNumber = number;
    // the next step is a new contact or a chosen one: the keys start on the new one's button
    if (ui->pushButton_contact_add->isVisible())
        ui->pushButton_contact_add->setFocus(Qt::OtherFocusReason);
}

void HLMB_bookWidget::onUpdateBook()
{
    refreshTimer->start(RefreshDelayMs);
}
