#include "hlmb_historywidget.h"
#include "ui_hlmb_historywidget.h"

#include "appglobals.h"
#include "consolehistorystore.h"
#include "consolerowloader.h"
#include "hlmb_bookwidget.h"
#include "hlmb_historyitemdelegate.h"
#include "hlmbi_moreinfoform.h"
#include "mytableview.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>

namespace {

constexpr int kFirstPieceRows = 40;
constexpr int kPieceRows = 500;
const char *const kTimeFormat = "yyyy-MM-dd HH:mm:ss";
// widths of the columns before the stretching last one
const int kColumnWidths[] = {30, 220, 150, 170, 80, 60};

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
      loader(new ConsoleRowLoader(this)), searchTimer(new QTimer(this))
{
    ui->setupUi(this);
    moreInfoForm->hide();
    headerLabels << QString() << tr("Name") << tr("Number") << tr("Start time") << tr("Duration") << tr("Record")
                 << tr("Additional information");
    layout()->addWidget(tableView);
    tableView->setItemDelegate(delegate);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->verticalHeader()->hide();
    tableView->setMouseTracking(true);
    tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->setStyleSheet(QStringLiteral("background-color:") + baseColour(this, false) + QLatin1Char(';'));
    tableView->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section:horizontal {font: bold 10pt; background-color:") + baseColour(this, true)
        + QStringLiteral("; border-style: solid; border-width: 1px; padding:5px;}"));
    // the last column takes the room the others leave, sized here rather than stretched by the
    // header: a stretched section shrinks below its title when the scroll bar appears
    tableView->horizontalHeader()->setStretchLastSection(false);
    tableView->viewport()->installEventFilter(this);
    connect(delegate, &HLMB_HistoryItemDelegate::callNumberRequested, this, &HLMB_HistoryWidget::callNumberRequested);
    connect(delegate, &HLMB_HistoryItemDelegate::playRec, this, &HLMB_HistoryWidget::playRec);
    connect(delegate, &HLMB_HistoryItemDelegate::addNumberToBook, this, &HLMB_HistoryWidget::addNumberToBook);
    connect(delegate, &HLMB_HistoryItemDelegate::showMoreInfo, this, &HLMB_HistoryWidget::onShowMoreInfo);
    connect(tableView->horizontalHeader(), &QHeaderView::sectionResized, this, &HLMB_HistoryWidget::onSectionResized);
    connect(tableView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        tableView->closeAllEditors();
        tableView->fitVisibleRows();
    });
    connect(loader, &ConsoleRowLoader::modelReady, this, &HLMB_HistoryWidget::showModel);
    connect(loader, &ConsoleRowLoader::rowsAppended, tableView, &MyTableView::fitVisibleRows);
    connect(loader, &ConsoleRowLoader::finished, this, [this](bool ok) {
        if (!ok)
            qDebug() << "HLMB_HistoryWidget::loadAllHistory"
                     << "the table keeps what it had read";
        tableView->fitVisibleRows();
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
    QString name = QLocale().toString(month, QStringLiteral("MMMM yyyy"));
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
    if (!database)
        return;
    // the bounds and month names follow the clock: the console runs for weeks
    const QDateTime now = QDateTime::currentDateTime();
    updateMonthNames(now);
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
}

QStandardItemModel *HLMB_HistoryWidget::newModel()
{
    auto *fresh = new QStandardItemModel(this);
    fresh->setHorizontalHeaderLabels(headerLabels);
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
    QHeaderView *header = tableView->horizontalHeader();
    // wide enough for the rows and for the column's own title
    for (int column = 0; column < 6; ++column)
        header->resizeSection(column, qMax(kColumnWidths[column], header->sectionSizeHint(column)));
    building = false;
    fitInfoColumn();
    delegate->setInfoColumnWidth(header->sectionSize(6));
    ConsoleRowLoader::retireModel(old);
}

bool HLMB_HistoryWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tableView->viewport() && event->type() == QEvent::Resize)
        fitInfoColumn();
    return QWidget::eventFilter(watched, event);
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
        fitInfoColumn();
        return;
    }
    tableView->closeAllEditors();
    delegate->setInfoColumnWidth(newSize);
    if (!building)
        tableView->fitVisibleRows();
}
