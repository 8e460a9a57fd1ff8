#include "hlmb_historywidget.h"
#include "ui_hlmb_historywidget.h"

#include "appglobals.h"
#include "bookcontactsitemdelegate.h"
#include "consolehistorystore.h"
#include "consolerowloader.h"
#include "tableplace.h"
#include "hlmb_bookitemform.h"
#include "hlmb_bookwidget.h"
#include "hlmb_historyitemdelegate.h"
#include "hlmbi_moreinfoform.h"
#include "mytableview.h"
#include "wrappingheaderview.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDebug>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kFirstPieceRows = 40;
constexpr int kPieceRows = 500;
const char *const kTimeFormat = "yyyy-MM-dd HH:mm:ss";
// the width a name takes when the table has the room
constexpr int kNameWidth = 220;
// below these a name or an information breaks into too many lines
constexpr int kNameMinimum = 56;
// a name of two usual words, each on a line of its own
constexpr int kNameComfort = 110;
constexpr int kNumberMinimum = 80;
constexpr int kInfoMinimum = 60;

QString baseColour(const QWidget *widget, bool lighter)
{
    if (!AppGlobals::isDarkMode())
        return lighter ? QStringLiteral("#e6f5ff") : QStringLiteral("white");
    const QColor base = widget->palette().base().color();
    return (lighter ? base.lighter(150) : base).name();
}

QString monthStart(const QDate &day)
{
    return QDateTime(QDate(day.year(), day.month(), 1), QTime(0, 0)).toString(QLatin1String(kTimeFormat));
}

ConsoleRowLoader::Row historyRow(const tConsoleHistoryRow &call)
{
    const QString name = call.cname.isEmpty() ? call.name : call.cname;
    ConsoleRowLoader::Row row;
    row << new QStandardItem(call.htype) << new QStandardItem(name);
    auto *number = new QStandardItem(call.cnumber);
    number->setData(name, HLMB_HistoryItemDelegate::NameRole);
    number->setData(call.htype, HLMB_HistoryItemDelegate::HTypeRole);
    number->setData(!call.contactid.isNull() && !call.contactid.toString().isEmpty(),
                    HLMB_HistoryItemDelegate::InBookRole);
    row << number << new QStandardItem(call.startTime) << new QStandardItem(call.duration);
    auto *record = new QStandardItem(call.record);
    record->setData(call.hid, HLMB_HistoryItemDelegate::HIdRole);
    row << record << new QStandardItem(call.info);
    for (QStandardItem *item : qAsConst(row))
        item->setEditable(false);
    return row;
}

} // namespace

HLMB_HistoryWidget::HLMB_HistoryWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::HLMB_HistoryWidget), moreInfoForm(new HLMBi_MoreInfoForm()),
      tableView(new MyTableView(this)), delegate(new HLMB_HistoryItemDelegate(this)),
      loader(new ConsoleRowLoader(this)),
      place(new TablePlace(
          tableView, &HLMB_HistoryWidget::rowKey, [this](QStandardItemModel *rows) { showModel(rows); }, this)),
      searchTimer(new QTimer(this)), menu(new QMenu(this))
{
    ui->setupUi(this);
    moreInfoForm->hide();
    headerLabels << QString() << tr("Name") << tr("Number") << tr("Start time") << tr("Duration");
    //: the column of the call's recording (a noun)
    headerLabels << tr("Record") << tr("Additional information");
    layout()->addWidget(tableView);
    tableView->setItemDelegate(delegate);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *header = new WrappingHeaderView(tableView);
    tableView->setHorizontalHeader(header);
    tableView->verticalHeader()->hide();
    tableView->setMouseTracking(true);
    tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // where the cells cannot all fit, sideways by what is missing, not by whole columns
    tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->setStyleSheet(QStringLiteral("background-color:") + baseColour(this, false) + QLatin1Char(';'));
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section:horizontal {font: bold 10pt; background-color:") + baseColour(this, true)
        + QStringLiteral("; border-style: solid; border-width: 1px; padding:5px;}"));
    // the titles in the rows' family, which its narrow letters let stand whole in less room
    header->setFont(QFont(BookContactsItemDelegate::rowFont().family()));
    QFont titles = header->font();
    titles.setBold(true);
    titles.setPointSize(10);
    header->setTitleFont(titles);
    // the columns share the room the table has, sized here rather than stretched by the header:
    // a stretched section shrinks below its title when the scroll bar appears
    header->setStretchLastSection(false);
    // the direction's icon is narrower than a header's usual least section
    header->setMinimumSectionSize(HLMB_HistoryItemDelegate::contentWidth(0));
    tableView->viewport()->installEventFilter(this);
    // the keys of the rows: see tableKeyPressed()
    tableView->installEventFilter(this);
    // Tab leaves the table for the next control instead of walking its cells
    tableView->setTabKeyNavigation(false);
    menu->setObjectName(QStringLiteral("historyRowMenu"));
    connect(delegate, &HLMB_HistoryItemDelegate::callNumberRequested, this, &HLMB_HistoryWidget::callNumberRequested);
    connect(delegate, &HLMB_HistoryItemDelegate::playRec, this, &HLMB_HistoryWidget::playRec);
    connect(delegate, &HLMB_HistoryItemDelegate::addNumberToBook, this, &HLMB_HistoryWidget::addNumberToBook);
    connect(delegate, &HLMB_HistoryItemDelegate::showMoreInfo, this, &HLMB_HistoryWidget::onShowMoreInfo);
    connect(tableView->horizontalHeader(), &QHeaderView::sectionResized, this, &HLMB_HistoryWidget::onSectionResized);
    connect(tableView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        tableView->closeAllEditors();
        tableView->fitVisibleRows();
    });
    connect(loader, &ConsoleRowLoader::modelReady, place, &TablePlace::modelReady);
    // a wider number may have come
    connect(loader, &ConsoleRowLoader::rowsAppended, this, &HLMB_HistoryWidget::fitColumns);
    connect(loader, &ConsoleRowLoader::rowsAppended, place, &TablePlace::rowsAppended);
    connect(loader, &ConsoleRowLoader::finished, this, [this](bool ok) {
        place->loadEnded();
        if (!ok)
            qDebug() << "HLMB_HistoryWidget::loadAllHistory"
                     << "the table keeps what it had read";
        tableView->fitVisibleRows();
        // a reload while the table has the keys (after a call made from it) leaves them a row
        if (tableView->hasFocus() && !tableView->currentIndex().isValid() && model->rowCount() > 0)
            tableView->selectRow(0);
        emit historyLoaded();
    });

    clearAction = ui->lineEdit_search->addAction(
        QIcon(AppGlobals::isDarkMode() ? QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_backspace_white_18dp.png")
                                         : QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_backspace_black_36dp.png")),
        QLineEdit::TrailingPosition);
    connect(clearAction, &QAction::triggered, this, [this] {
        ui->lineEdit_search->clear();
        searchText.clear();
        loadAllHistory();
    });
    searchTimer->setSingleShot(true);
    connect(searchTimer, &QTimer::timeout, this, &HLMB_HistoryWidget::loadAllHistory);

    // the fillings must not load: no database yet
    const QSignalBlocker blockDates(ui->comboBox_dateRestriction);
    const QSignalBlocker blockTypes(ui->comboBox_typeRestriction);
    ui->comboBox_dateRestriction->addItem(tr("Last seven days"), int(LastSevenDays));
    ui->comboBox_dateRestriction->addItem(tr("This month"), int(ThisMonth));
    ui->comboBox_dateRestriction->addItem(QString(), int(MonthAgo1));
    ui->comboBox_dateRestriction->addItem(QString(), int(MonthAgo2));
    ui->comboBox_dateRestriction->addItem(QString(), int(MonthAgo3));
    //: the call history's filters: calls of any date, and calls of every kind ("Incoming", "Outgoing", "Missed")
    ui->comboBox_dateRestriction->addItem(tr("All"), int(AllTime));
    updateMonthNames(QDateTime::currentDateTime());
    QComboBox *types = ui->comboBox_typeRestriction;
    types->addItem(tr("All"), int(AllTypes));
    types->addItem(QIcon(QStringLiteral(":/Icons/dialquin/History/in.ico")), tr("Incoming"), int(Incoming));
    types->addItem(QIcon(QStringLiteral(":/Icons/dialquin/History/out.ico")), tr("Outgoing"), int(Outgoing));
    types->addItem(QIcon(QStringLiteral(":/Icons/dialquin/History/inx.ico")), tr("Missed"), int(Missed));
    types->addItem(QIcon(QStringLiteral(":/Icons/dialquin/History/ino.ico")), tr("Received by someone"),
                   int(ReceivedBySomeone));
    types->addItem(QIcon(QStringLiteral(":/Icons/dialquin/History/vmail.ico")), tr("Voice mail"), int(VoiceMail));
    types->addItem(QIcon(AppGlobals::isDarkMode() ? QStringLiteral(":/Icons/darkMode/ic_group_24dp.png")
                                                 : QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_group_black_24dp.png")),
                   tr("Conferences"),
                   int(Conferences));
    types->addItem(QIcon(QStringLiteral(":/Icons/recPlayer/play_red.png")), tr("Recorded"), int(Recorded));
    ui->comboBox_dateRestriction->setCurrentIndex(0);
    types->setCurrentIndex(0);
    // the filters, then the calls they choose
    setTabOrder(ui->lineEdit_search, tableView);
    showModel(newModel());
}

HLMB_HistoryWidget::~HLMB_HistoryWidget()
{
    delete moreInfoForm;
    delete ui;
}

bool HLMB_HistoryWidget::isLoading() const
{
    return loader->isLoading();
}

void HLMB_HistoryWidget::setDatabase(QSqlDatabase *db)
{
    database = db;
    loadAllHistory();
}

QString HLMB_HistoryWidget::monthName(const QDate &month)
{
    // the month on its own, as a calendar names it: "MMMM" takes the form a date uses, which
    // in Polish, Croatian and Slovak is another case ("grudnia 2026" for December)
    const QLocale locale;
    QString name = locale.standaloneMonthName(month.month(), QLocale::LongFormat) + QLatin1Char(' ')
                   + locale.toString(month, QStringLiteral("yyyy"));
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

void HLMB_HistoryWidget::updateMonthNames(const QDateTime &now)
{
    for (int k = 1; k <= 3; ++k)
        ui->comboBox_dateRestriction->setItemText(MonthAgo1 + k - 1, monthName(now.date().addMonths(-k)));
}

void HLMB_HistoryWidget::periodBounds(int period, const QDateTime &now, QString *from, QString *to)
{
    from->clear();
    to->clear();
    const QDate today = now.date();
    switch (period) {
    case LastSevenDays:
        *from = QDateTime(today.addDays(-7), QTime(0, 0)).toString(QLatin1String(kTimeFormat));
        break;
    case ThisMonth:
        *from = monthStart(today);
        break;
    case MonthAgo1:
    case MonthAgo2:
    case MonthAgo3: {
        const int k = period - MonthAgo1 + 1;
        *from = monthStart(today.addMonths(-k));
        *to = monthStart(today.addMonths(-k + 1));
        break;
    }
    default:
        break;
    }
}

void HLMB_HistoryWidget::on_comboBox_dateRestriction_currentIndexChanged(int)
{
    loadAllHistory();
}

void HLMB_HistoryWidget::on_comboBox_typeRestriction_currentIndexChanged(int)
{
    loadAllHistory();
}

void HLMB_HistoryWidget::on_lineEdit_search_textChanged(const QString &text)
{
    searchText = text;
    searchTimer->start(SearchDelayMs);
}

void HLMB_HistoryWidget::onUpdateHistory()
{
    reloadNext = true;
    loadAllHistory();
}

void HLMB_HistoryWidget::onShowMoreInfo(const QString &info)
{
    moreInfoForm->setHtml(info);
    moreInfoForm->move(QCursor::pos());
    moreInfoForm->show();
}

void HLMB_HistoryWidget::loadAllHistory()
{
    const bool sameCalls = reloadNext;
    reloadNext = false;
    if (!database)
        return;
    // the bounds and month names follow the clock: the console runs for weeks
    const QDateTime now = QDateTime::currentDateTime();
    updateMonthNames(now);
    // a chosen item of another length
    arrangeFilters();
    QString from;
    QString to;
    periodBounds(ui->comboBox_dateRestriction->currentData().toInt(), now, &from, &to);

    tConsoleHistoryFilter filter;
    filter.from = from;
    filter.to = to;
    const int type = ui->comboBox_typeRestriction->currentData().toInt();
    switch (type) {
    case AllTypes:
        break;
    case Recorded:
        filter.recordedOnly = true;
        break;
    default: {
        static const int kTypes[] = {0, 2, 1, 3, 4, 5, 72};
        filter.hType = kTypes[type];
        break;
    }
    }
    if (!searchText.isEmpty())
        filter.pattern = QLatin1Char('*') + HLMB_bookWidget::toCaseInsensitiveGlob(searchText) + QLatin1Char('*');

    loader->start(newModel(), [filter](QSqlDatabase &db, const ConsoleRowLoader::Deliver &deliver) {
        QList<ConsoleRowLoader::Row> rows;
        int handed = 0;
        bool stopped = false;
        const bool read = ConsoleHistoryStore(db).read(filter, [&](const tConsoleHistoryRow &call) {
            rows << historyRow(call);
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
    place->reloadStarted(sameCalls);
}

QString HLMB_HistoryWidget::rowKey(const QStandardItemModel *rows, int row)
{
    // the same call joined with another contact's number is another row
    QString key = rows->item(row, 5) ? rows->item(row, 5)->data(HLMB_HistoryItemDelegate::HIdRole).toString() : QString();
    for (int column = 0; column < rows->columnCount(); ++column) {
        key += QChar(0x1f);
        if (const QStandardItem *item = rows->item(row, column))
            key += item->text();
    }
    return key;
}

QStandardItemModel *HLMB_HistoryWidget::newModel()
{
    auto *fresh = new QStandardItemModel(this);
    fresh->setHorizontalHeaderLabels(headerLabels);
    // what a narrow table's record and information columns show in place of their titles
    fresh->horizontalHeaderItem(5)->setIcon(QIcon(QStringLiteral(":/Icons/recPlayer/play_red.png")));
    fresh->horizontalHeaderItem(6)->setIcon(
        QIcon(AppGlobals::isDarkMode() ? AppGlobals::themeIconFolder() + QStringLiteral("Info16.png")
                                       : QStringLiteral(":/Icons/Info16.png")));
    return fresh;
}

void HLMB_HistoryWidget::showModel(QStandardItemModel *shown)
{
    building = true;
    QStandardItemModel *old = model;
    QItemSelectionModel *oldSelection = tableView->selectionModel();
    tableView->closeAllEditors();
    model = shown;
    tableView->setModel(model);
    tableView->setEditorColumnCount(7);
    delete oldSelection;
    building = false;
    fitColumns();
    ConsoleRowLoader::retireModel(old);
}

bool HLMB_HistoryWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tableView || watched == tableView->viewport()) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == tableView && tableKeyPressed(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::ContextMenu: {
            // the right button on a row, or the menu key where the window system turns it into
            // a menu request of its own
            const auto *request = static_cast<QContextMenuEvent *>(event);
            if (request->reason() == QContextMenuEvent::Mouse) {
                const QPoint at = tableView->viewport()->mapFromGlobal(request->globalPos());
                const int row = tableView->rowAt(at.y());
                if (row >= 0)
                    tableView->selectRow(row);
                openRowMenu(row, false, request->globalPos());
            } else {
                openRowMenu(tableView->currentIndex().row(), true);
            }
            return true;
        }
        case QEvent::FocusIn:
            // The keys act on the current row, which shows as chosen: the table coming to the keys
            // by Tab chooses its first row (or marks the one it had) as the pointer chooses a row
            // it passes over.
            if (watched == tableView && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason
                && model && model->rowCount() > 0) {
                const QModelIndex current = tableView->currentIndex();
                if (!current.isValid())
                    tableView->selectRow(0);
                else if (!tableView->selectionModel()->isRowSelected(current.row(), QModelIndex()))
                    tableView->selectRow(current.row());
            }
            break;
        default:
            break;
        }
    }
    // the scroll bar coming or going changes the width as well
    // (after the event: the view may be in the middle of a change of its own, or of the widths)
    if (watched == tableView->viewport() && event->type() == QEvent::Resize
        && static_cast<QResizeEvent *>(event)->oldSize().width() != tableView->viewport()->width())
        QMetaObject::invokeMethod(this, &HLMB_HistoryWidget::fitColumns, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void HLMB_HistoryWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeFilters();
}

void HLMB_HistoryWidget::arrangeFilters()
{
    QBoxLayout *row = ui->horizontalLayout;
    // a closed choice shows its chosen item: that one whole, the others show in its list
    int need = 2 * row->spacing() + ui->lineEdit_search->minimumWidth();
    for (QComboBox *filter : {ui->comboBox_dateRestriction, ui->comboBox_typeRestriction}) {
        QStyleOptionComboBox option;
        option.initFrom(filter);
        option.currentText = filter->currentText();
        option.currentIcon = filter->itemIcon(filter->currentIndex());
        option.iconSize = filter->iconSize();
        const int icon = option.currentIcon.isNull() ? 0 : filter->iconSize().width() + 4;
        const QSize text(filter->fontMetrics().horizontalAdvance(option.currentText) + icon, filter->fontMetrics().height());
        const int width = qMin(filter->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, filter).width(),
                               filter->maximumWidth());
        if (filter->minimumWidth() != width)
            filter->setMinimumWidth(width);
        need += width;
    }
    // the room is the tab's, not the frame's: a row that does not fit makes the frame wider
    const int room = contentsRect().width() - layout()->contentsMargins().left() - layout()->contentsMargins().right();
    const auto direction = room >= need ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (row->direction() != direction)
        row->setDirection(direction);
}

void HLMB_HistoryWidget::fitColumns()
{
    auto *header = static_cast<WrappingHeaderView *>(tableView->horizontalHeader());
    if (building || header->count() < 7)
        return;
    const int room = tableView->viewport()->width();
    // the widest number shown, with its add link beside it when it is not in the book, and
    // alone (a narrow table puts the link under it)
    const QFontMetrics metrics(BookContactsItemDelegate::rowFont());
    QString widestInBook;
    QString widestOutside;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *number = model->item(row, 2);
        if (!number || number->data(HLMB_HistoryItemDelegate::HTypeRole).toInt() == 72)
            continue;
        QString &widest = number->data(HLMB_HistoryItemDelegate::InBookRole).toBool() ? widestInBook : widestOutside;
        if (metrics.horizontalAdvance(number->text()) > metrics.horizontalAdvance(widest))
            widest = number->text();
    }
    const int numbers = std::max({kNumberMinimum, HLMB_HistoryItemDelegate::numberWidth(widestInBook, false),
                              HLMB_HistoryItemDelegate::numberWidth(widestOutside, true)});
    const int numbersAlone = std::max({kNumberMinimum, HLMB_HistoryItemDelegate::numberWidth(widestInBook, false),
                                   HLMB_HistoryItemDelegate::numberWidth(widestOutside, false)});
    // What each column's cells need whole, and with its title whole (wrapped between words). A
    // table without that room shows the start's date over its time, then lets titles that are
    // wider than their cells end in "…" (their tool tips say them whole). Where a name has too
    // little room, it goes over its number, and where the cells do not fit even so, the duration
    // under the start, their titles joined; only cells that do not fit after that make it scroll
    // sideways.
    enum Fold { Wide, StartOnTwoLines, NameOverNumber, DurationUnderStart };
    int fold = Wide;
    QVector<int> cells(7);
    QVector<int> widths(7);
    QStringList titles = headerLabels;
    QVector<bool> hidden(7, false);
    int used = 0;
    int floor = 0;
    const auto measure = [&] {
        const bool twoLines = fold >= StartOnTwoLines;
        titles = headerLabels;
        hidden.fill(false);
        if (fold >= NameOverNumber) {
            titles[2] = headerLabels.at(1) + QStringLiteral(" / ") + headerLabels.at(2);
            hidden[1] = true;
        }
        if (fold >= DurationUnderStart) {
            titles[3] = headerLabels.at(3) + QStringLiteral(" / ") + headerLabels.at(4);
            hidden[4] = true;
        }
        cells = {HLMB_HistoryItemDelegate::contentWidth(0), kNameMinimum, twoLines ? numbersAlone : numbers,
                 HLMB_HistoryItemDelegate::contentWidth(3, twoLines), HLMB_HistoryItemDelegate::contentWidth(4),
                 HLMB_HistoryItemDelegate::contentWidth(5), kInfoMinimum};
        used = 0;
        floor = 0;
        for (int column = 0; column < 7; ++column) {
            if (hidden[column]) {
                cells[column] = widths[column] = 0;
                continue;
            }
            widths[column] = qMax(cells[column], header->wholeWidth(column, titles[column]));
            used += widths[column];
            floor += qMax(cells[column], header->leastWidth(column, titles[column]));
        }
    };
    measure();
    if (used > room) {
        fold = StartOnTwoLines;
        measure();
    }
    // a name that would not get the room of a usual word goes over its number rather than break
    // inside its words; the duration goes under the start only where nothing else fits
    if (fold == StartOnTwoLines && floor - cells[1] + kNameComfort > room) {
        fold = NameOverNumber;
        measure();
    }
    if (fold == NameOverNumber && floor > room) {
        fold = DurationUnderStart;
        measure();
    }
    // titles give back what they take beyond their cells when that spares the sideways scrolling
    // (which would show them whole): first those that show their icon instead, which also make
    // room for a name's usual word, then the widest
    const int names = fold >= NameOverNumber ? 2 : 1;
    for (int column : {5, 6, 4, 3, 2, 1}) {
        if (floor > room)
            break;
        const bool hasIcon = !model->headerData(column, Qt::Horizontal, Qt::DecorationRole).isNull();
        const int target = hasIcon ? room - qMax(0, kNameComfort - widths[names]) : room;
        if (hidden[column] || used <= target)
            continue;
        const int least = qMax(cells[column], header->leastWidth(column, titles[column]));
        const int less = qMin(widths[column] - least, used - target);
        if (less > 0) {
            widths[column] -= less;
            used -= less;
        }
    }
    // a title that shows its icon in place of itself needs no more than the icon: the rest goes
    // to the names below
    for (int column = 0; column < 7; ++column) {
        if (hidden[column])
            continue;
        const int least = qMax(cells[column], header->leastWidth(column, titles[column]));
        if (widths[column] < header->wholeWidth(column, titles[column]) && least < widths[column]
            && !model->headerData(column, Qt::Horizontal, Qt::DecorationRole).isNull()) {
            used -= widths[column] - least;
            widths[column] = least;
        }
    }
    // a table that has to scroll anyway need not break names inside their words
    if (used > room && widths[names] < kNameComfort) {
        used += kNameComfort - widths[names];
        widths[names] = kNameComfort;
    }
    // what is left first gives a name room for a usual word, then puts titles on one line, the
    // narrowest need first, then widens the name, then puts a number's add link beside it; the
    // information takes the rest
    const auto grow = [&widths, &used, &hidden, room](int column, int target) {
        if (hidden[column])
            return;
        const int more = qBound(0, target - widths[column], room - used);
        widths[column] += more;
        used += more;
    };
    grow(names, kNameComfort);
    QVector<int> order = {1, 2, 3, 4, 5, 6};
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return header->oneLineWidth(a, titles[a]) - widths[a] < header->oneLineWidth(b, titles[b]) - widths[b];
    });
    for (int column : qAsConst(order)) {
        // an icon standing for its title gains nothing from room that does not show the title
        const int whole = header->wholeWidth(column, titles[column]);
        if (widths[column] < whole && whole - widths[column] > room - used
            && !model->headerData(column, Qt::Horizontal, Qt::DecorationRole).isNull())
            continue;
        grow(column, header->oneLineWidth(column, titles[column]));
    }
    grow(names, kNameWidth);
    grow(2, numbers);
    widths[6] += qMax(0, room - used);

    bool changed = false;
    building = true;
    for (int column : {2, 3}) {
        if (model->headerData(column, Qt::Horizontal).toString() != titles[column]) {
            model->setHeaderData(column, Qt::Horizontal, titles[column]);
            changed = true;
        }
    }
    for (int column = 0; column < 7; ++column) {
        if (header->isSectionHidden(column) != hidden[column]) {
            header->setSectionHidden(column, hidden[column]);
            changed = true;
        }
        if (!hidden[column] && header->sectionSize(column) != widths[column]) {
            header->resizeSection(column, widths[column]);
            changed = true;
        }
    }
    building = false;
    const bool twoLines = fold >= StartOnTwoLines;
    const int numberWrap = twoLines ? widths[2] : 0;
    if (changed || delegate->infoWidth() != widths[6] || delegate->numberWidthSet() != numberWrap
        || delegate->startOnTwoLinesSet() != twoLines || delegate->nameOverNumber() != hidden[1]
        || delegate->durationUnderStart() != hidden[4]) {
        delegate->setFolds(hidden[1], hidden[4]);
        delegate->setStartOnTwoLines(twoLines);
        delegate->setNumberColumnWidth(numberWrap);
        delegate->setNameColumnWidth(widths[1]);
        delegate->setInfoColumnWidth(widths[6]);
        // an open editor has the old cell's size and text
        tableView->closeAllEditors();
        tableView->viewport()->update();
        // the titles' lines follow the widths
        header->updateGeometry();
    }
    tableView->fitVisibleRows();
}

void HLMB_HistoryWidget::fitInfoColumn()
{
    QHeaderView *header = tableView->horizontalHeader();
    if (building || header->count() < 7)
        return;
    int others = 0;
    for (int column = 0; column < 6; ++column)
        others += header->sectionSize(column);
    // never narrower than its title, which a narrower section would cut at both ends; the view
    // scrolls sideways instead
    const int size = qMax(header->sectionSizeHint(6), tableView->viewport()->width() - others);
    if (header->sectionSize(6) != size)
        header->resizeSection(6, size);
}

void HLMB_HistoryWidget::onSectionResized(int section, int, int newSize)
{
    if (section != 6) {
        if (section == 1 && !building)
            delegate->setNameColumnWidth(newSize);
        fitInfoColumn();
        return;
    }
    tableView->closeAllEditors();
    delegate->setInfoColumnWidth(newSize);
    if (!building)
        tableView->fitVisibleRows();
}

bool HLMB_HistoryWidget::tableKeyPressed(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int row = tableView->currentIndex().row();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        callRow(row);
        return true;
    }
    if ((key == Qt::Key_Menu && modifiers == Qt::NoModifier) || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        openRowMenu(row, true);
        return true;
    }
    return false;
}

void HLMB_HistoryWidget::callRow(int row)
{
    if (!model || row < 0 || row >= model->rowCount())
        return;
    const QStandardItem *number = model->item(row, 2);
    // a conference has no number to call, as its row shows no call link
    if (!number || number->text().isEmpty() || number->data(HLMB_HistoryItemDelegate::HTypeRole).toInt() == 72)
        return;
    emit callNumberRequested(number->text(), number->data(HLMB_HistoryItemDelegate::NameRole).toString());
}

void HLMB_HistoryWidget::openRowMenu(int row, bool fromKeys, const QPoint &globalPos)
{
    if (!model || row < 0 || row >= model->rowCount())
        return;
    const QStandardItem *numberItem = model->item(row, 2);
    const QStandardItem *recordItem = model->item(row, 5);
    const QStandardItem *infoItem = model->item(row, 6);
    if (!numberItem || !recordItem || !infoItem)
        return;
    // the row's values as they are now: a reload while the menu is open replaces the items
    const QString number = numberItem->text();
    const QString name = numberItem->data(HLMB_HistoryItemDelegate::NameRole).toString();
    const bool conference = numberItem->data(HLMB_HistoryItemDelegate::HTypeRole).toInt() == 72;
    const bool inBook = numberItem->data(HLMB_HistoryItemDelegate::InBookRole).toBool();
    const QString hId = recordItem->data(HLMB_HistoryItemDelegate::HIdRole).toString();
    const bool recorded = recordItem->text().toInt() != 0;
    const QString info = infoItem->text();

    menu->clear();
    QString shownNumber = number;
    shownNumber.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // the key that does the same without the menu, in the column of a menu's shortcuts
    QAction *call = menu->addAction(QIcon(QStringLiteral(":/Icons/32x32/PNG/32x32-29.png")),
                                    tr("&Call %1").arg(shownNumber) + QLatin1Char('\t')
                                        + QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText));
    call->setObjectName(QStringLiteral("historyCallAction"));
    call->setEnabled(!conference && !number.isEmpty());
    connect(call, &QAction::triggered, this, [this, number, name] { emit callNumberRequested(number, name); });
    menu->setDefaultAction(call);
    QAction *add = menu->addAction(
        QIcon(AppGlobals::isDarkMode() ? QStringLiteral(":/Icons/darkMode/ic_add_box_24dp.png")
                                       : QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_add_box_black_24dp.png")),
        tr("&Add the number to the book"));
    add->setObjectName(QStringLiteral("historyAddAction"));
    add->setEnabled(!conference && !inBook && !number.isEmpty());
    connect(add, &QAction::triggered, this, [this, number] { emit addNumberToBook(number); });
    QAction *play = menu->addAction(QIcon(QStringLiteral(":/Icons/recPlayer/play_red.png")), tr("&Play the recording"));
    play->setObjectName(QStringLiteral("historyPlayAction"));
    play->setEnabled(recorded && !hId.isEmpty());
    connect(play, &QAction::triggered, this, [this, hId] { emit playRec(hId); });
    QAction *more = menu->addAction(
        QIcon(AppGlobals::isDarkMode() ? AppGlobals::themeIconFolder() + QStringLiteral("Info16.png")
                                       : QStringLiteral(":/Icons/Info16.png")),
        tr("Show the whole additional &information"));
    more->setObjectName(QStringLiteral("historyInfoAction"));
    // as the row offers it: only an information of more than one line is shortened
    more->setEnabled(info.contains(QLatin1Char('\n')));
    connect(more, &QAction::triggered, this, [this, info] {
        onShowMoreInfo(Hlmb_bookItemForm::moreInfoHtml(BookContactsItemDelegate::linkPayload(info)));
    });

    QPoint at = globalPos;
    if (fromKeys) {
        // under the row's number, where the keys have put the row
        const QModelIndex cell = model->index(row, 2);
        tableView->scrollTo(cell);
        const QRect rect = tableView->visualRect(cell);
        at = tableView->viewport()->mapToGlobal(QPoint(rect.left(), rect.bottom()));
        // the whole information opens beside its row rather than where the pointer was left
        connect(more, &QAction::triggered, this, [this, at] { moreInfoForm->move(at); });
    }
    menu->popup(at);
    // from the keys, the first thing the row offers is chosen: Enter takes it, the arrows go on
    if (fromKeys) {
        for (QAction *action : menu->actions()) {
            if (action->isEnabled()) {
                menu->setActiveAction(action);
                break;
            }
        }
    }
}
