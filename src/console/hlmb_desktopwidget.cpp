/*
 * Draws one console desktop as a grid of tiles whose contents live in database rows keyed by
 * desktop number and cell. The grid is made once, when both a database and a request to initialise
 * are there: rows are read, cells measured, tiles created and filled. Later layouts only resize,
 * hide or scroll those tiles, comparing what was last placed with what is wanted now. Edits, drops
 * and imports change both the tiles and the table, then refresh the signals about hidden tiles.
 * Presence reaches tiles through an index by contact id, rebuilt when it is out of date.
 */
#include "hlmb_desktopwidget.h"
#include "ui_hlmb_desktopwidget.h"

#include "appglobals.h"
#include "dbconnection.h"
#include "iconchooser.h"
#include "qmessageboxmultilang.h"
#include "smsid.h"
#include "statusitem.h"

#include <QApplication>
#include <QDebug>
#include <QDragEnterEvent>
#include <QMetaEnum>
#include <QMimeData>
#include <QPainter>
#include <QProgressDialog>
#include <QScrollBar>
#include <QSqlError>
#include <QStyleOption>
#include <QTimer>
#include <QWheelEvent>
#include <QXmlStreamReader>

namespace {

// The comma keeps neighbouring numbers apart: cell (1, 12) gives "1,12" and cell (11, 2) gives
// "11,2", where plain joining would give "112" for both.
QString cellKey(int x, int y)
{
    return QString::number(x) + QLatin1Char(',') + QString::number(y);
}

// The fallback counts only when the attribute is absent. One that is present but not a number
// gives 0, so a microphoneMode left out becomes 1 while microphoneMode="abc" becomes 0.
int intAttribute(const QXmlStreamAttributes &attributes, const char *name, int missing)
{
    if (!attributes.hasAttribute(QLatin1String(name)))
        return missing;
    bool ok = false;
    const int value = attributes.value(QLatin1String(name)).toString().toInt(&ok);
    return ok ? value : 0;
}

QString textAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString();
}

// The null button text leaves the dialog without a cancel button, and the close button is taken
// off its title bar. Closing and resetting at the maximum are switched off, so the caller must
// close and delete the dialog itself.
QProgressDialog *openProgress(QWidget *parent, const QString &text, int maximum)
{
    auto *dialog = new QProgressDialog(text, QString(), 0, maximum, parent);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(QStringLiteral("Nimbletalker"));
    dialog->setWindowFlags((dialog->windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint &
                           ~Qt::WindowContextHelpButtonHint);
    dialog->setMinimumWidth(400);
    // Without this the dialog would wait to see whether the work is long enough to be worth
    // showing.
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->show();
    return dialog;
}

} // namespace

// Without a shared icon chooser the desktop makes its own, as its child. No tiles are made here:
// they wait for a database and for initDesktop or the first paint.
HLMB_DesktopWidget::HLMB_DesktopWidget(QWidget *parent, IconChooser *icons)
    : QWidget(parent)
    , ui(new Ui::HLMB_DesktopWidget)
    , m_icons(icons ? icons : new IconChooser(this))
{
    ui->setupUi(this);
    setAcceptDrops(true);
    // shown only while the tiles stored reach below the rows in sight
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("scrollBar_rows"));
    // The keyboard moves from tile to tile and scrolls the rows itself, so the bar must not become
    // a stop on its way.
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &HLMB_DesktopWidget::scrollTo);
    // white under the tiles in the light look; a palette, not a style sheet, which every tile and
    // label below would have to be matched against
    if (!AppGlobals::isDarkMode()) {
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
    }
}

HLMB_DesktopWidget::~HLMB_DesktopWidget()
{
    delete ui;
}

bool HLMB_DesktopWidget::hasDatabase() const
{
    return m_db && m_db->isOpen();
}

WidgetForDesktop *HLMB_DesktopWidget::tileAt(int x, int y) const
{
    return m_tiles.value(cellKey(x, y), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Rows

bool HLMB_DesktopWidget::readRows(QVector<tDesktopTileRow> *rows) const
{
    return m_store.readRows(m_desktopNumber, rows);
}

// ---------------------------------------------------------------------------------------------
// Life and geometry

void HLMB_DesktopWidget::setDatabase(QSqlDatabase *db)
{
    m_db = db;
    m_store.setDatabase(db);
    if (!hasDatabase())
        return;
    // Done before the rows are read, so that the tiles are filled with the completed ids.
    m_store.fillMissingContactIds(m_desktopNumber);
    if (m_initialised) {
        // another account: its own tiles, not the previous account's
        reloadTiles();
        return;
    }
    // Does nothing yet if neither initDesktop nor a paint has asked for the desktop; the later of
    // the two, database or request, makes the tiles.
    __initDesktop();
}

void HLMB_DesktopWidget::initDesktop()
{
    m_initRequested = true;
    __initDesktop();
}

// Reached from setDatabase, initDesktop and the timer of the first paint, in whatever order they
// come. The three conditions let exactly one of these calls go through, and only once database and
// request are both there.
void HLMB_DesktopWidget::__initDesktop()
{
    if (!hasDatabase() || !m_initRequested || m_initialised)
        return;
    // Set before the work starts: the scale applied at the end is ignored on a desktop that is not
    // initialised, and a second call arriving while the build hook runs turns back at the check
    // above.
    m_initialised = true;
    // the rows are read once: the grid is measured by them and the tiles are filled from them
    QVector<tDesktopTileRow> rows;
    const bool read = readRows(&rows);
    // When the rows can't be read the grid is measured by the plain cell size, and the desktop
    // still gets its tiles, all of them free.
    calculateSizes(read ? &rows : nullptr);
    createTiles();
    if (read)
        fillTiles(rows);
    // the scale given before the tiles existed
    setDesktopScale(m_scale);
    qDebug() << "HLMB_DesktopWidget::__initDesktop" << "SIZE" << m_referenceSize << m_desktopNumber;
}

// Measures the base grid from the reference size. A size given beforehand is kept; otherwise the
// widget's present size is taken and m_measuredHere remembers that. Later layouts start from
// m_baseCols and m_baseRows and don't measure those again.
void HLMB_DesktopWidget::calculateSizes(const QVector<tDesktopTileRow> *stored)
{
    if (m_referenceSize.isEmpty()) {
        m_referenceSize = size();
        m_measuredHere = true;
    }
    const int w = m_referenceSize.width();
    const int h = m_referenceSize.height();
    if (w / CellWidth == 0 || h / CellHeight == 0) {
        // not even one tile fits: no grid at all
        qDebug() << "HLMB_DesktopWidget::calculateSizes" << "ERROR: za maly pulpit" << m_referenceSize;
        // Zero base columns is the sign of a desktop without a grid: the scale and layout methods
        // return on it, no tiles are made, and fillTiles counts every stored row as outside the
        // grid.
        m_baseCols = m_baseRows = m_cols = m_rows = m_gridRows = 0;
        m_biggerRows = 0;
        m_cellSize = QSize();
        return;
    }
    const QSize fits = stored ? gridForStoredTiles(w, h, *stored) : QSize(w / CellWidth, h / CellHeight);
    m_baseCols = fits.width();
    // A desktop that measured itself gets one row more than its height holds: 8 full rows make 9
    // base rows. The cell height below is still divided by 8, so the extra row starts out below
    // the measured height.
    m_baseRows = fits.height() + (m_measuredHere ? 1 : 0);
    // The number of rows shown at scale 1, six tenths of the full rows plus one, rounded down: 8
    // full rows give 9 * 6 / 10 = 5, and a single full row still gives 1.
    m_biggerRows = (h / CellHeight + 1) * 6 / 10;
    // The pixels left over are spread over the cells. Were CellWidth 150 and the width 1000, 6
    // columns would leave 100 pixels and each would get 16 more, so 166. A grid widened for stored
    // tiles has narrower cells and simply divides the width.
    if (fits == QSize(w / CellWidth, h / CellHeight))
        m_cellSize = QSize(CellWidth + (w % CellWidth) / m_baseCols, CellHeight + (h % CellHeight) / (h / CellHeight));
    else
        m_cellSize = QSize(w / fits.width(), h / fits.height());
    m_cols = m_baseCols;
    m_rows = m_baseRows;
    m_gridRows = m_baseRows;
}

// Returns the columns and rows to use and changes only the columns. For example, 1000 pixels with
// 6 normal columns, tiles stored up to column 9 and a least width of 120 give min(10, 1000 / 120)
// = 8 columns; tiles in columns 8 and 9 stay out of sight.
QSize HLMB_DesktopWidget::gridForStoredTiles(int w, int h, const QVector<tDesktopTileRow> &stored) const
{
    int cols = w / CellWidth;
    const int rows = h / CellHeight;
    if (stored.isEmpty())
        return QSize(cols, rows);
    // Tiles placed on a wider screen (or at a smaller scale) would stay out of sight although
    // narrower tiles would fit them: the grid takes as many more columns as the stored tiles use
    // and the width holds, each tile wide enough for the widest name in the rows shown or for a
    // dozen letters. (The height of a tile is what its two lines need already.)
    int usedCols = 0;
    for (const tDesktopTileRow &row : qAsConst(stored))
        usedCols = qMax(usedCols, row.posX + 1);
    if (usedCols <= cols)
        return QSize(cols, rows);
    // a name longer than a dozen letters may end with "…" (the tile's tool tip holds it whole)
    const WidgetForDesktop probe(nullptr, m_icons);
    // Only names in the rows that can be shown are measured, the possible extra row included, so a
    // long name far below doesn't widen the cells. If no stored tile lies in those rows the width
    // stays 0 and the columns are left as they were.
    int leastWidth = 0;
    for (const tDesktopTileRow &row : qAsConst(stored))
        if (row.posY < rows + 1)
            leastWidth = qMax(leastWidth, probe.leastSizeFor(row.name.left(MaxNameLength)).width());
    const int enough = probe.leastSizeFor(QString(EnoughLetters, QLatin1Char('n'))).width();
    // The least width is capped twice: by the normal cell, since the grid is only ever made denser
    // here, and by the width of EnoughLetters letters, so that one long name can't keep other
    // columns out.
    leastWidth = qMin(qMin<int>(CellWidth, leastWidth), enough);
    if (leastWidth > 0)
        cols = qMax(cols, qMin(usedCols, w / leastWidth));
    return QSize(cols, rows);
}

// Divides the reference size, with the extra height added, into the given counts. When a count
// isn't positive or a cell would be less than a pixel, the old counts and cell size stay as they
// are.
void HLMB_DesktopWidget::calculateNewSizes(int cols, int rows)
{
    if (m_referenceSize.isEmpty()) {
        qDebug() << "HLMB_DesktopWidget::calculateNewSizes" << "ERROR: brak rozmiaru pulpitu!!";
        return;
    }
    const int w = m_referenceSize.width();
    const int hx = m_referenceSize.height() + m_extraHeight;
    if (cols <= 0 || rows <= 0 || w / cols == 0 || hx / rows == 0)
        return;
    const int c = w / cols;
    const int r = hx / rows;
    m_cellSize = QSize(c + (w % c) / cols, r + (hx % r) / rows);
    m_cols = cols;
    m_rows = rows;
}

// Only notes the new height. Until setDesktopScale or setDesktopColsAndRows runs, the counts are
// -1 and placeTilesAgainIfMoved leaves the tiles where they are, so a caller has to follow this
// with one of the two.
void HLMB_DesktopWidget::setExtraHeight(int height)
{
    if (height == m_extraHeight)
        return;
    m_extraHeight = height;
    // the next layout measures the cells again, also when the counts stay
    m_cols = m_rows = -1;
}

void HLMB_DesktopWidget::setDesktopColsAndRows(int cols, int rows)
{
    if (!m_initialised || m_baseCols == 0 || cols <= 0 || rows <= 0)
        return;
    if (cols != m_cols || rows != m_rows) {
        qDebug() << "HLMB_DesktopWidget::setDesktopColsAndRows" << m_desktopNumber << "z" << m_cols << m_rows
                 << "na" << cols << rows;
        calculateNewSizes(cols, rows);
    }
    // The same counts are no proof that the tiles lie in them: the tiles just made stand in the
    // grid as measured, which a desktop shown at its final height (its database given after the
    // first layout) may not hold. No resize comes to put that right.
    placeTilesAgainIfMoved();
}

// Works out how many rows are in sight and how large a cell is, without moving anything. With 8
// rows of 100 pixels, a least tile height of 40 and a height of 700, all 8 rows stay at 87 pixels.
// At a height of 250 only 6 rows of 41 stay in sight and the rest is scrolled to.
QSize HLMB_DesktopWidget::cellInSight(int *rows) const
{
    *rows = m_rows;
    QSize cell = m_cellSize;
    // The widget's own height counts only while it is visible; a hidden desktop is laid out by its
    // measured size.
    if (isVisible() && cell.height() > 0 && m_rows > 0 && m_rows * cell.height() > height()) {
        // The grid is measured once. A desktop shown lower since (a notice under it) makes its
        // rows lower while their two lines still fit, and then scrolls to its last rows rather
        // than cut them in half.
        *rows = qBound(1, height() / qMax(1, m_leastTileHeight), m_rows);
        cell.setHeight(qMax(1, height() / *rows));
    }
    // the scroll bar takes its width from the columns
    if (m_cols > 0 && cell.width() > 0 && scrollRows(*rows) > *rows) {
        // Comes after the rows are settled, because whether the bar is needed depends on them.
        // With 1000 pixels, a bar of 16 and 6 columns, a cell of 166 shrinks to 984 / 6 = 164; a
        // cell that already fits is not widened.
        const int room = (isVisible() ? width() : m_referenceSize.width()) - m_scrollBar->sizeHint().width();
        cell.setWidth(qBound(1, room / m_cols, cell.width()));
    }
    return cell;
}

// The rows the desktop scrolls over: down to the last tile in use within the shown columns, never
// fewer than those in sight nor more than exist. With 8 in sight and the lowest used tile in row
// 10 it is 11; an empty desktop gives 8 and so needs no bar.
int HLMB_DesktopWidget::scrollRows(int rowsInSight) const
{
    // a grid waiting to be measured again keeps its columns
    const int cols = m_cols < 0 ? m_baseCols : m_cols;
    int last = -1;
    for (WidgetForDesktop *tile : qAsConst(m_tileList)) {
        const QPoint p = tile->getPosition();
        if (!tile->isFree() && p.x() < cols && p.y() > last)
            last = p.y();
    }
    return qMax(rowsInSight, qMin(m_gridRows, last + 1));
}

// Called by the scroll bar and by the keyboard. The row isn't checked here: placeTiles brings it
// into range and sets the bar to match.
void HLMB_DesktopWidget::scrollTo(int firstRow)
{
    if (firstRow == m_firstRow)
        return;
    m_firstRow = firstRow;
    placeTilesAgainIfMoved();
}

// An event not used here is ignored, so that it passes on to the parent widget.
void HLMB_DesktopWidget::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (!m_scrollBar->isVisible() || delta == 0) {
        event->ignore();
        return;
    }
    // a row for each notch, and at least one for a touch pad's small steps
    const int notches = delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : -1);
    m_scrollBar->setValue(m_scrollBar->value() - notches);
    event->accept();
}

int HLMB_DesktopWidget::rowsInSight() const
{
    int rows = 0;
    cellInSight(&rows);
    return rows;
}

// The one place where existing tiles are moved, sized, shown and hidden for a layout. It also
// records the cell, rows, scroll length and first row it used, which placeTilesAgainIfMoved
// compares to tell whether another pass is needed.
void HLMB_DesktopWidget::placeTiles()
{
    int rows = 0;
    m_shownCell = cellInSight(&rows);
    m_rowsPlaced = rows;
    const int scrolled = scrollRows(rows);
    m_scrollRowsPlaced = scrolled;
    // The rows to scroll over may have become fewer since the last pass. With 8 in sight and 11
    // reduced to 9, a first row of 3 comes back to 1.
    m_firstRow = qBound(0, m_firstRow, scrolled - rows);
    m_firstRowPlaced = m_firstRow;
    {
        // A new range can change the bar's value, and its signal would lead through scrollTo back
        // into this method halfway through the pass.
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setRange(0, scrolled - rows);
        m_scrollBar->setPageStep(rows);
        m_scrollBar->setSingleStep(1);
        m_scrollBar->setValue(m_firstRow);
    }
    const int barWidth = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(width() - barWidth, 0, barWidth, height());
    m_scrollBar->setVisible(scrolled > rows);
    for (WidgetForDesktop *tile : qAsConst(m_tileList)) {
        const QPoint p = tile->getPosition();
        // Tiles outside the columns or the rows in sight are hidden but keep their contents. With
        // a first row of 3, a tile of row 5 stands two cell heights from the top.
        if (p.x() < m_cols && p.y() >= m_firstRow && p.y() < m_firstRow + rows) {
            tile->setTileSize(m_shownCell);
            tile->move(p.x() * m_shownCell.width(), (p.y() - m_firstRow) * m_shownCell.height());
            tile->show();
        } else {
            tile->hide();
        }
    }
    // The tile that holds the keyboard stop must be one that can be scrolled to, otherwise the Tab
    // key could no longer reach the grid.
    if (m_keyboardCell.x() >= m_cols || m_keyboardCell.y() >= scrolled)
        setKeyboardCell(QPoint(0, 0));
    countHiddenTiles();
}

// Cheap enough to call after any change: it computes the layout and places the tiles only if
// something differs from the last pass. Setting m_rowsPlaced to -1 forces a pass, since no layout
// has that many rows.
void HLMB_DesktopWidget::placeTilesAgainIfMoved()
{
    if (!m_initialised || m_cols <= 0 || m_rows <= 0)
        return;
    int rows = 0;
    const QSize cell = cellInSight(&rows);
    if (rows != m_rowsPlaced || cell != m_shownCell || scrollRows(rows) != m_scrollRowsPlaced ||
        m_firstRow != m_firstRowPlaced)
        placeTiles();
}

void HLMB_DesktopWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The bar has to follow the right edge even when the cells stay as they are, in which case
    // placeTiles isn't run.
    if (m_scrollBar->isVisible())
        m_scrollBar->setGeometry(width() - m_scrollBar->width(), 0, m_scrollBar->width(), height());
    placeTilesAgainIfMoved();
}

// While hidden, the desktop was laid out by its measured size. Its real height and width count
// from now on and may ask for other cells.
void HLMB_DesktopWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeTilesAgainIfMoved();
}

// May be called before the tiles exist: the scale is then only kept, and __initDesktop applies it
// at the end.
void HLMB_DesktopWidget::setDesktopScale(int scale)
{
    m_scale = scale;
    if (!m_initialised || m_baseCols == 0)
        return;
    // With 8 full rows measured here the base is 9 rows. Scale 1 shows 5 larger ones; any other
    // scale shows 9, except on desktop 0 without extra height, which drops the added row and shows
    // 8.
    int rows = m_baseRows;
    if (scale == 1)
        rows = m_biggerRows;
    else if (m_desktopNumber == 0 && m_extraHeight == 0 && m_measuredHere)
        rows = m_baseRows - 1;
    setDesktopColsAndRows(m_baseCols, qMax(1, rows));
    for (WidgetForDesktop *tile : qAsConst(m_tileList))
        tile->setScale(scale);
}

// Makes the tiles of rows from up to, but not including, to. Rows of the base grid are shown at
// once where they were measured; later ones take over the present scale and edit mode and stay
// hidden until the next placing.
void HLMB_DesktopWidget::makeTileRows(int from, int to)
{
    // rows below the base grid come after the first layout: out of sight until they are placed
    const bool later = from >= m_baseRows;
    for (int i = from; i < to; ++i) {
        for (int j = 0; j < m_baseCols; ++j) {
            auto *tile = new WidgetForDesktop(this, m_icons);
            connect(tile, &WidgetForDesktop::widgetForDesktopButtonPressed, this,
                    &HLMB_DesktopWidget::onWidgetForDesktopButtonPressed);
            connect(tile, &WidgetForDesktop::keyboardMove, this, &HLMB_DesktopWidget::moveKeyboard);
            tile->setEditMode(later && m_editMode);
            tile->setPosition(QPoint(j, i));
            tile->setTileSize(m_cellSize);
            tile->move(j * m_cellSize.width(), i * m_cellSize.height());
            if (later) {
                tile->setScale(m_scale);
                tile->hide();
            } else {
                tile->show();
            }
            m_tiles.insert(cellKey(j, i), tile);
            m_tileList.append(tile);
        }
    }
    m_gridRows = qMax(m_gridRows, to);
    // Makes the next placeTilesAgainIfMoved do a full pass, which shows the new tiles if they are
    // in sight.
    if (later)
        m_rowsPlaced = -1;
}

void HLMB_DesktopWidget::createTiles()
{
    m_tileList.reserve(m_baseCols * m_baseRows);
    for (int i = 0; i < m_baseRows; ++i) {
        makeTileRows(i, i + 1);
        // Making the tiles is the first half of the progress and fillTiles reports the second,
        // hence twice the rows as the total.
        if (m_buildStepHook)
            m_buildStepHook(i + 1, 2 * m_baseRows);
    }
    // placed in the grid as measured: the first layout after them fits them to the height
    m_rowsPlaced = -1;
    m_shownCell = QSize();
    tilesChanged();
    // The height a tile needs with no name at all. cellInSight won't make rows lower than this as
    // long as there is room for one.
    if (!m_tileList.isEmpty())
        m_leastTileHeight = qMin<int>(CellHeight, m_tileList.first()->leastSizeFor(QString()).height());
    if (WidgetForDesktop *first = tileAt(0, 0)) {
        m_keyboardCell = QPoint(0, 0);
        first->setKeyboardStop(true);
    }
}

// Only one tile at a time is the keyboard's stop, so the grid is entered and left as one item. A
// cell without a tile changes nothing, and the old stop remains.
void HLMB_DesktopWidget::setKeyboardCell(const QPoint &cell)
{
    WidgetForDesktop *next = tileAt(cell);
    if (!next)
        return;
    if (WidgetForDesktop *was = tileAt(m_keyboardCell); was && was != next)
        was->setKeyboardStop(false);
    m_keyboardCell = cell;
    next->setKeyboardStop(true);
}

// Steps past either end of a row go on in the next or previous one. With 6 columns, a step right
// from (5, 0) leads to (0, 1) and a step left from (0, 2) to (5, 1). At the first and the last
// cell there is no row to go on to, and the keyboard stays.
void HLMB_DesktopWidget::moveKeyboard(QPoint from, int columns, int rows)
{
    // Counts the rows that can be scrolled to, not just those in sight, so that the arrows can
    // lead below the lower edge.
    const int shownRows = scrollRows(rowsInSight());
    if (m_cols <= 0 || shownRows <= 0)
        return;
    int x = from.x() + columns;
    int y = from.y() + rows;
    if (x < 0 && y > 0) {
        x = m_cols - 1;
        --y;
    } else if (x >= m_cols && y < shownRows - 1) {
        x = 0;
        ++y;
    }
    x = qBound(0, x, m_cols - 1);
    y = qBound(0, y, shownRows - 1);
    setKeyboardCell(QPoint(x, y));
    focusKeyboardTile();
}

// Scrolls just far enough to show the tile: with 8 rows in sight from row 0, a keyboard in row 9
// makes row 2 the first. Returns whether the tile really has the focus, which a desktop that isn't
// shown can't give.
bool HLMB_DesktopWidget::focusKeyboardTile()
{
    // a grid made smaller since (a larger scale) may hide the tile the keyboard was on
    const int rows = rowsInSight();
    if (m_keyboardCell.x() >= m_cols || m_keyboardCell.y() >= scrollRows(rows))
        setKeyboardCell(QPoint(0, 0));
    // the row of the keyboard's tile scrolled into sight
    if (m_keyboardCell.y() < m_firstRow)
        scrollTo(m_keyboardCell.y());
    else if (m_keyboardCell.y() >= m_firstRow + rows)
        scrollTo(m_keyboardCell.y() - rows + 1);
    WidgetForDesktop *tile = keyboardTile();
    if (!tile || !tile->isVisible())
        return false;
    tile->setFocus(Qt::TabFocusReason);
    return tile->hasFocus();
}

void HLMB_DesktopWidget::readWidgetsFromDb()
{
    QVector<tDesktopTileRow> rows;
    if (readRows(&rows))
        fillTiles(rows);
}

// Writes stored rows into the tiles and touches only cells that have a row. Tiles of another
// account must therefore be cleared beforehand, as reloadTiles does.
void HLMB_DesktopWidget::fillTiles(const QVector<tDesktopTileRow> &rows)
{
    int done = 0;
    m_rowsOutsideGrid = 0;
    // rows stored below the base grid get tiles of their own (the desktop scrolls to them)
    int needed = m_gridRows;
    for (const tDesktopTileRow &row : qAsConst(rows))
        if (row.posX >= 0 && row.posX < m_baseCols && row.posY >= needed && row.posY < MaxGridRows)
            needed = row.posY + 1;
    if (m_baseCols > 0 && needed > m_gridRows)
        makeTileRows(m_gridRows, needed);
    for (const tDesktopTileRow &row : qAsConst(rows)) {
        // Reports every sixteenth row in the upper half of the progress: with 8 base rows and 32
        // stored ones, the sixteenth gives 8 + 16 * 8 / 32 = 12 of 16.
        if (m_buildStepHook && ++done % 16 == 0)
            m_buildStepHook(m_baseRows + done * m_baseRows / rows.size(), 2 * m_baseRows);
        // rows beyond this grid stay in the table, unseen
        WidgetForDesktop *tile = tileAt(row.posX, row.posY);
        if (!tile) {
            ++m_rowsOutsideGrid;
            continue;
        }
        // Only the tile's name is cut; the table keeps the whole one.
        tile->setName(row.name.left(MaxNameLength));
        tile->setNumber(row.number);
        tile->setConference(row.isConference != 0);
        // The contactid column holds a conference's id or a contact's, depending on isConference.
        // The other id is emptied, because a contact id left on a conference would bring it into
        // the presence index.
        if (row.isConference) {
            tile->setConferenceId(row.contactid);
            tile->setContactId(QString());
        } else {
            tile->setContactId(row.contactid);
            tile->setConferenceId(QString());
        }
    }
    qDebug() << "HLMB_DesktopWidget::readWidgetsFromDb" << "desktop" << m_desktopNumber << "rows" << rows.size()
             << "outside the grid" << m_rowsOutsideGrid;
    tilesChanged();
    findAndSendLastColAndRowInUse();
}

// Clears before reading, since fillTiles leaves cells without a row alone. The grid itself isn't
// measured again for the new rows.
void HLMB_DesktopWidget::reloadTiles()
{
    for (WidgetForDesktop *tile : qAsConst(m_tileList)) {
        if (!tile->isFree())
            tile->clearTile(true);
    }
    readWidgetsFromDb();
}

void HLMB_DesktopWidget::paintEvent(QPaintEvent *)
{
    if (!m_initRequested) {
        // never inside the paint: the tiles are made once the paint is over
        m_initRequested = true;
        QTimer::singleShot(0, this, &HLMB_DesktopWidget::__initDesktop);
    }
    // A subclass of QWidget has to draw this itself for a style sheet's background to show.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// ---------------------------------------------------------------------------------------------
// Tiles

void HLMB_DesktopWidget::onWidgetForDesktopButtonPressed(tWidgetForDesktopButton button, QPoint myPosition)
{
    qDebug() << "HLMB_DesktopWidget::onWidgetForDesktopButtonPressed" << "BUTTON:" << int(button) << myPosition;
    WidgetForDesktop *tile = tileAt(myPosition);
    // Outside edit mode a free tile has nothing to call or open, so its presses end here.
    if (!tile || (tile->isFree() && !m_editMode))
        return;
    switch (button) {
    case ButtonPress:
        if (tile->isConference())
            emit showConference(tile->getConferenceId(), tile->getName());
        else
            emit callNumber(tile->getNumber(), tile->getName());
        break;
    case ButtonAddContact:
    case ButtonEdit:
        // A contact and a conference go to the editor by the same signal, told apart by its last
        // argument. The mark stays until the edit is saved or cancelled.
        emit editWidgetDataAtPosition(tile->getName(), tile->getNumber(), myPosition, tile->isConference());
        tile->setEditedMark(true);
        break;
    case ButtonCopyConference:
        cloneConference(myPosition.x(), myPosition.y());
        break;
    case ButtonRemove:
        clearTileAt(myPosition.x(), myPosition.y(), true);
        break;
    case ButtonNewConference:
        // The cell becomes a named conference before the editor hears of it, so the signal already
        // carries the conference name. This branch itself writes no row.
        tile->setEditedMark(false);
        tile->setFree(false);
        tile->setName(tr("Conference"));
        tile->setConference(true);
        emit editWidgetDataAtPosition(tile->getName(), tile->getNumber(), myPosition, true);
        break;
    default:
        qDebug() << "HLMB_DesktopWidget::onWidgetForDesktopButtonPressed" << "Niezny przycisk na WidgetForDesktop kod="
                 << int(button);
        break;
    }
}

// Empties the tile and deletes its row, then brings the index and the hidden tile signals up to
// date. The tile's own remove button keeps it in edit mode; removals coming from outside the tile
// take it out.
void HLMB_DesktopWidget::clearTileAt(int x, int y, bool keepEditMode)
{
    WidgetForDesktop *tile = tileAt(x, y);
    if (!tile)
        return;
    tile->clearTile(keepEditMode);
    m_store.deleteRow(m_desktopNumber, x, y);
    tilesChanged();
    findAndSendLastColAndRowInUse();
}

void HLMB_DesktopWidget::onDeleteDesktopWidget(QPoint pos)
{
    clearTileAt(pos.x(), pos.y(), false);
}

void HLMB_DesktopWidget::onCancelEditingDesktopWidget(QPoint pos)
{
    if (WidgetForDesktop *tile = tileAt(pos))
        tile->setEditedMark(false);
}

void HLMB_DesktopWidget::onChangeDesktopWidget(QString name, QString number, QPoint pos, int isConference)
{
    onChangeDesktopWidget(name, number, pos, isConference, false);
}

// Saves what the editor or an import gives for one cell, in the tile and in the table. An empty
// name together with an empty number means that the cell is to be cleared.
void HLMB_DesktopWidget::onChangeDesktopWidget(QString name, QString number, QPoint pos, int isConference,
                                               bool import)
{
    if (name.isEmpty() && number.isEmpty()) {
        clearTileAt(pos.x(), pos.y(), false);
        return;
    }
    WidgetForDesktop *tile = tileAt(pos);
    if (!tile) {
        qDebug() << "HLMB_DesktopWidget::onChangeDesktopWidget" << "ERROR:  nie znalazlem widgetu ktory mam zmienic!!"
                 << pos;
        return;
    }
    // The id comes from the number. Presence must be compared with it before the tile gets its new
    // values, since afterwards the old subscriber can't be told from the new one.
    const QString found = m_store.findIdExtNo(number);
    // a saved conference is found again by its own id: an edit keeps it
    const QString id = isConference && !tile->getConferenceId().isEmpty() ? tile->getConferenceId() : found;
    // what the tile shows of presence is its subscriber's: another subscriber (or a conference)
    // shows none until its own presence comes
    if (isConference || tile->isConference() || tile->getContactId() != id)
        tile->clearPresence();
    tile->setEditedMark(false);
    tile->setName(name);
    tile->setConference(isConference != 0);
    tile->setNumber(number);
    tile->setFree(false);
    if (isConference) {
        tile->setConferenceId(id);
        tile->setContactId(QString());
        tile->setEditMode(false);
    } else {
        tile->setContactId(id);
        tile->setConferenceId(QString());
        tile->setEditMode(!import);
    }
    bool present = false;
    tDesktopTileRow row;
    // A cell that already has a row is updated with id, name, number and kind only, and the
    // conference settings are not part of that call. Only a cell without a row gets a new one,
    // with these settings at 0.
    if (m_store.readRow(m_desktopNumber, pos.x(), pos.y(), &row, &present)) {
        if (present) {
            m_store.updateRow(m_desktopNumber, pos, id, name, number, isConference);
        } else {
            tDesktopTileRow added;
            added.contactid = id;
            added.name = name;
            added.number = number;
            added.posX = pos.x();
            added.posY = pos.y();
            added.isConference = isConference ? 1 : 0;
            added.microphoneMode = added.joinMicrophoneMode = added.denoising = added.muteBackground =
                added.voiceLevel = added.silenceTime = 0;
            m_store.addRow(m_desktopNumber, added);
        }
    }
    tilesChanged();
    findAndSendLastColAndRowInUse();
    // A cleared or changed tile shows no presence, so the subscriber's status is asked for.
    // Conferences and numbers without a known subscriber have none to ask for.
    if (!isConference && !id.isEmpty() && id != QLatin1String("none"))
        emit refreshStatusUserOnDesktop(id);
}

// Updates the tile alone: the row is the caller's concern, as in cloneConference, which stores it
// first. An empty id means the conference is gone and clears the cell together with its row.
void HLMB_DesktopWidget::conferenceChanged(QPoint pos, QString confId, QString name)
{
    WidgetForDesktop *tile = tileAt(pos);
    if (!tile) {
        qDebug() << "HLMB_DesktopWidget::conferenceChanged" << "ERROR:  nie znalazlem widgetu ktory mam zmienic!!"
                 << pos;
        return;
    }
    if (confId.isEmpty()) {
        clearTileAt(pos.x(), pos.y(), false);
        return;
    }
    tile->setName(name.left(MaxNameLength));
    tile->setConference(true);
    tile->setConferenceId(confId);
    tile->setContactId(QString());
    // a conference shows no presence, also in a cell that held a contact
    tile->clearPresence();
    tile->setEditMode(m_editMode);
    tilesChanged();
    findAndSendLastColAndRowInUse();
}

// Copies the stored row rather than the tile, because the row also holds the microphone, noise and
// other conference settings. Only the id, the name and the cell are new.
void HLMB_DesktopWidget::cloneConference(int x, int y)
{
    tDesktopTileRow original;
    bool found = false;
    if (!m_store.readRow(m_desktopNumber, x, y, &original, &found) || !found) {
        qDebug() << "HLMB_DesktopWidget::cloneConference" << "ERROR while copy conference - cant find oryginal in db! "
                 << x << y;
        return;
    }
    const QString id = SMSId::next();
    const QPoint target = onFindFirstEmptyWidget();
    if (target == QPoint(-1, -1)) {
        QMessageBoxMultiLang::critical(this, tr("Copy error"), tr("Can't copy conference because desktop is full."),
                                       QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    tDesktopTileRow copy = original;
    copy.contactid = id;
    copy.isConference = 1;
    copy.name = tr("Copy of:") + QLatin1Char(' ') + original.name;
    copy.posX = target.x();
    copy.posY = target.y();
    // The tile changes only once the row is stored, so a failed write leaves the cell free.
    if (m_store.addRow(m_desktopNumber, copy))
        conferenceChanged(target, id, copy.name);
}

// Searches down each column before going to the next: (0, 0), (0, 1) and so on. Only the present
// grid is searched, not the added rows below it. The answer (-1, -1) means that it is full.
QPoint HLMB_DesktopWidget::onFindFirstEmptyWidget()
{
    for (int x = 0; x < m_cols; ++x) {
        for (int y = 0; y < m_rows; ++y) {
            WidgetForDesktop *tile = tileAt(x, y);
            if (tile && tile->isFree())
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

// Leaving edit mode also cancels an edit still open in the tile editor. The mode is kept for tiles
// made or filled later.
void HLMB_DesktopWidget::changeDesktopEditMode(bool editMode)
{
    for (WidgetForDesktop *tile : qAsConst(m_tileList))
        tile->setEditMode(editMode);
    m_editMode = editMode;
    if (!editMode)
        emit editWidgetDataAtPositionCancel();
    findAndSendLastColAndRowInUse();
}

// The value is kept as well as passed on, because showImport gives it again to the tiles it fills.
void HLMB_DesktopWidget::setAddToConferenceVisible(bool on)
{
    m_addToConferenceVisible = on;
    for (WidgetForDesktop *tile : qAsConst(m_tileList))
        tile->setAddToConferenceVisible(on);
}

// Run after each change of the tiles' contents. The flag tells whether scale 1 would leave a used
// tile below its rows: with 5 such rows, a tile in row 5 sets it and one in row 4 doesn't.
void HLMB_DesktopWidget::findAndSendLastColAndRowInUse()
{
    bool hidden = false;
    for (WidgetForDesktop *tile : qAsConst(m_tileList)) {
        if (!tile->isFree() && tile->getPosition().y() >= m_biggerRows) {
            hidden = true;
            break;
        }
    }
    qDebug() << "HLMB_DesktopWidget::findAndSendLastColAndRowInUse" << m_desktopNumber << "ukryte:" << hidden;
    emit setHiddenContactsOnBiggerSizeFlag(m_desktopNumber, hidden);
    // a tile placed or taken away may lengthen or shorten the rows the desktop scrolls over
    placeTilesAgainIfMoved();
    // placeTiles counts too, but it doesn't run when the layout is the same, and a tile may have
    // been filled or emptied all the same.
    countHiddenTiles();
}

// Adds the stored rows that have no tile to the used tiles beyond the columns or below the last
// row that can be scrolled to. The signal is sent only when the sum changes, so this may be called
// freely.
void HLMB_DesktopWidget::countHiddenTiles()
{
    // a grid waiting to be measured again still shows its last counts
    // rows below those in sight are no more hidden than the rows the desktop scrolls to
    const int cols = m_cols < 0 ? m_baseCols : m_cols;
    const int rows = scrollRows(m_rows < 0 ? m_baseRows : rowsInSight());
    int hidden = m_rowsOutsideGrid;
    for (WidgetForDesktop *tile : qAsConst(m_tileList)) {
        const QPoint p = tile->getPosition();
        if (!tile->isFree() && (p.x() >= cols || p.y() >= rows))
            ++hidden;
    }
    if (hidden == m_hiddenTiles)
        return;
    m_hiddenTiles = hidden;
    emit hiddenTilesChanged(m_desktopNumber, hidden);
}

// With clearDb false only the tiles are emptied: the table keeps its rows, and the count of those
// outside the grid stays valid.
void HLMB_DesktopWidget::clearDesktop(bool clearDb, bool showProgress)
{
    qDebug() << "HLMB_DesktopWidget::clearDesktop" << "usuwam wszystkie wpisy z pulpitu numer" << m_desktopNumber;
    if (clearDb && hasDatabase()) {
        // the rows first: a failure leaves the tiles showing what the table still holds
        if (!m_store.deleteDesktop(m_desktopNumber))
            return;
        m_rowsOutsideGrid = 0;
    }
    QProgressDialog *progress = nullptr;
    if (showProgress) {
        progress = openProgress(this, tr("Preparing application. Please wait..."), m_tileList.size());
        // Lets the dialog paint before the loop keeps the event loop busy.
        QCoreApplication::processEvents();
    }
    int visited = 0;
    for (WidgetForDesktop *tile : qAsConst(m_tileList)) {
        if (!tile->isFree())
            tile->clearTile(true);
        // Free tiles count as well, as the maximum is the number of all tiles and the bar would
        // otherwise stop short of its end.
        if (progress)
            progress->setValue(++visited);
    }
    if (progress) {
        progress->close();
        progress->deleteLater();
    }
    tilesChanged();
    findAndSendLastColAndRowInUse();
    qDebug() << "HLMB_DesktopWidget::clearDesktop" << "Pulpitu numer" << m_desktopNumber << "czyszczenie zakonczone";
}

// ---------------------------------------------------------------------------------------------
// Drag and drop

void HLMB_DesktopWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(WidgetForDesktop::dragMimeType)))
        event->acceptProposedAction();
}

void HLMB_DesktopWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(WidgetForDesktop::dragMimeType)))
        event->acceptProposedAction();
}

void HLMB_DesktopWidget::dropEvent(QDropEvent *event)
{
    // The proposed action is accepted only when the swap succeeded or the tile was dropped on its
    // own cell.
    if (handleDrop(event->source(), event->mimeData(), event->pos()))
        event->acceptProposedAction();
}

// Swaps the contents of two cells of this desktop; the tile objects stay in their places. Returns
// false, with tiles and table as before, for a source from another desktop, a point outside the
// grid or a failed write.
bool HLMB_DesktopWidget::handleDrop(QObject *source, const QMimeData *mime, const QPoint &point)
{
    if (!mime || !mime->hasFormat(QLatin1String(WidgetForDesktop::dragMimeType))) {
        findAndSendLastColAndRowInUse();
        return false;
    }
    auto *from = qobject_cast<WidgetForDesktop *>(source);
    if (!from || m_cellSize.isEmpty() || point.x() < 0 || point.y() < 0 || from->parent() != this)
        return false;
    // The point has to be divided by the cell as it is placed now, not by the one measured. With
    // cells of 160 by 90 and a first row of 3, the point (350, 200) is cell (2, 2) in sight and so
    // (2, 5) in the grid.
    const QSize cell = m_shownCell.isEmpty() ? m_cellSize : m_shownCell;
    const int rows = m_rowsPlaced > 0 ? m_rowsPlaced : m_rows;
    const QPoint inSight(point.x() / cell.width(), point.y() / cell.height());
    const QPoint target(inSight.x(), inSight.y() + m_firstRow);
    if (target == from->getPosition())
        return true;
    // Strips to the right of the last column or under the last row in sight belong to no tile,
    // although a hidden tile may exist for that position.
    WidgetForDesktop *to = inSight.x() < m_cols && inSight.y() < rows ? tileAt(target) : nullptr;
    if (!to)
        return false;

    // the conference values travel with their conference
    tDesktopTileRow fromRow;
    // Both rows are read before anything changes; a failed read ends the drop with nothing to
    // undo.
    tDesktopTileRow toRow;
    bool fromFound = false;
    bool toFound = false;
    if (!m_store.readRow(m_desktopNumber, from->getPosition().x(), from->getPosition().y(), &fromRow, &fromFound) ||
        !m_store.readRow(m_desktopNumber, target.x(), target.y(), &toRow, &toFound))
        return false;

    const tWidgetForDesktopData fromData = from->getData();
    const tWidgetForDesktopData toData = to->getData();
    from->setData(toData);
    to->setData(fromData);

    // Starts from the row that came with the contents and sets the tile's own cell and values over
    // it. Without a row before, the remaining settings are those of a new tDesktopTileRow.
    const auto rowOf = [](const WidgetForDesktop *tile, const tDesktopTileRow &before, bool found) {
        tDesktopTileRow row = found ? before : tDesktopTileRow();
        row.posX = tile->getPosition().x();
        row.posY = tile->getPosition().y();
        row.isConference = tile->isConference() ? 1 : 0;
        row.contactid = tile->isConference() ? tile->getConferenceId() : tile->getContactId();
        row.name = tile->getName();
        row.number = tile->getNumber();
        return row;
    };
    // The tiles have already traded contents, so the source cell is built on the target's old row
    // and the other way round.
    const tDesktopTileRow newFrom = rowOf(from, toRow, toFound);
    const tDesktopTileRow newTo = rowOf(to, fromRow, fromFound);
    // both cells change together or not at all
    bool ok = DBConnection::beginWriteTransaction(*m_db);
    // Both rows go before either is added, so no two rows share a cell in between. A tile left
    // free by the swap gets no row.
    ok = ok && m_store.deleteRow(m_desktopNumber, from->getPosition().x(), from->getPosition().y()) &&
         m_store.deleteRow(m_desktopNumber, target.x(), target.y());
    ok = ok && (from->isFree() || m_store.addRow(m_desktopNumber, newFrom));
    ok = ok && (to->isFree() || m_store.addRow(m_desktopNumber, newTo));
    ok = ok && m_db->commit();
    if (!ok) {
        // The tiles were changed ahead of the table, so they get their old contents back along
        // with the rollback.
        m_db->rollback();
        from->setData(fromData);
        to->setData(toData);
        qDebug() << "HLMB_DesktopWidget::handleDrop" << "ERROR: nieudane przeniesienie" << from->getPosition() << target;
        return false;
    }
    tilesChanged();
    findAndSendLastColAndRowInUse();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Presence

void HLMB_DesktopWidget::rebuildPresenceIndex()
{
    // Maps a contact id to its tiles, as the same contact may stand in several cells. Free tiles
    // and those without a contact id, conferences among them, are left out.
    m_presenceIndex.clear();
    for (WidgetForDesktop *tile : qAsConst(m_tileList)) {
        if (!tile->isFree() && !tile->getContactId().isEmpty())
            m_presenceIndex[tile->getContactId()].append(tile);
    }
    m_indexDirty = false;
}

// A single report goes the same way as a queued batch, as a list of one.
void HLMB_DesktopWidget::applyStatusItem(QSharedPointer<StatusItem> item)
{
    if (!item)
        return;
    applyPresence(item->id, {{item->state, item->dndStat, item->customState}});
}

void HLMB_DesktopWidget::applyPresence(const QString &contactId, const QVector<tTilePresence> &reports)
{
    if (contactId.isEmpty())
        return;
    // Rebuilding waits until presence is needed, so many changes of tiles in a row cost one
    // rebuild.
    if (m_indexDirty)
        rebuildPresenceIndex();
    const auto it = m_presenceIndex.constFind(contactId);
    if (it == m_presenceIndex.constEnd())
        return;
    for (WidgetForDesktop *tile : it.value()) {
        // The reports are applied oldest first. The last phone state wins, but a custom state is
        // only replaced by one that is set: a report with a custom state followed by one without
        // leaves the newer phone state and the older custom state.
        for (const tTilePresence &p : reports) {
            tile->setPhoneState(p.state, p.dnd);
            if (p.customState != StatusItem::CustomStateNotSet)
                tile->setCustomState(p.customState);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Import

tDesktopTileRow HLMB_DesktopWidget::rowFromAttributes(const QXmlStreamAttributes &a)
{
    // Builds a table row from one button of a desktop file. An absent position means cell (0, 0),
    // and of the settings only microphoneMode has a default other than 0.
    tDesktopTileRow row;
    row.posX = intAttribute(a, "posX", 0);
    row.posY = intAttribute(a, "posY", 0);
    row.contactid = textAttribute(a, "contactid").trimmed();
    row.isConference = intAttribute(a, "isConference", 0) != 0 ? 1 : 0;
    row.name = textAttribute(a, "name").trimmed();
    // Tabs and line breaks become spaces first and all spaces are then removed, so "12 34  56" is
    // stored as "123456".
    row.number = textAttribute(a, "number").simplified().remove(QLatin1Char(' '));
    row.info = textAttribute(a, "info");
    row.microphoneMode = intAttribute(a, "microphoneMode", 1);
    row.joinMicrophoneMode = intAttribute(a, "joinMicrophoneMode", 0);
    row.denoising = intAttribute(a, "denoising", 0);
    row.muteBackground = intAttribute(a, "muteBackground", 0);
    row.voiceLevel = intAttribute(a, "voiceLevel", 0);
    row.silenceTime = intAttribute(a, "silenceTime", 0);
    return row;
}

// Only collects what would be imported and changes neither tiles nor table, so a caller can plan
// first and write afterwards.
HLMB_DesktopWidget::ImportPlan HLMB_DesktopWidget::planImport(const QByteArray &payload) const
{
    ImportPlan plan;
    QHash<QString, int> rowOfCell;
    const QString button = QString::fromLatin1(QMetaEnum::fromType<XMLTags>().valueToKey(BUTTON));
    QXmlStreamReader xml(payload);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != button)
            continue;
        const tDesktopTileRow row = rowFromAttributes(xml.attributes());
        // Measured against the grid at its present scale, so a button in a row that only a smaller
        // scale shows, or that would need scrolling, is skipped and counted.
        if (row.posX < 0 || row.posX >= m_cols || row.posY < 0 || row.posY >= m_rows) {
            qDebug() << "HLMB_DesktopWidget::planImport"
                     << " POMIJAM import kontaktu (nie miesci sie na pulpicie):" << row.name << row.number << row.posX
                     << row.posY << row.isConference;
            ++plan.skipped;
            continue;
        }
        // two buttons for one cell: the later one wins
        const QString key = cellKey(row.posX, row.posY);
        const auto it = rowOfCell.constFind(key);
        if (it != rowOfCell.constEnd()) {
            // The later button takes over the earlier one's place in the list, so the plan holds
            // one row for each cell and writing it never adds a cell twice.
            plan.rows[it.value()] = row;
        } else {
            rowOfCell.insert(key, plan.rows.size());
            plan.rows.append(row);
        }
    }
    return plan;
}

// Replaces all rows of the desktop by the plan. Without its own transaction it neither commits nor
// rolls back: the caller must have begun one and has to undo it when this returns false.
bool HLMB_DesktopWidget::writeImport(const ImportPlan &plan, bool ownTransaction)
{
    if (!hasDatabase())
        return false;
    if (ownTransaction && !DBConnection::beginWriteTransaction(*m_db)) {
        qDebug() << "HLMB_DesktopWidget::writeImport" << "ERROR sql." << m_db->lastError().text();
        return false;
    }
    bool ok = true;
    if (!m_store.deleteDesktop(m_desktopNumber))
        ok = false;
    // Stops at the first row that fails, since everything is rolled back in that case.
    for (int i = 0; ok && i < plan.rows.size(); ++i)
        ok = m_store.addRow(m_desktopNumber, plan.rows.at(i));
    if (ownTransaction) {
        if (ok)
            ok = m_db->commit();
        if (!ok)
            m_db->rollback();
    }
    return ok;
}

// Shows a plan that is already in the table; nothing is written here. All used tiles are emptied
// first, so cells missing from the plan end up free.
void HLMB_DesktopWidget::showImport(const ImportPlan &plan)
{
    // the written plan took the place of every row, those beyond the grid too
    m_rowsOutsideGrid = 0;
    for (WidgetForDesktop *tile : qAsConst(m_tileList)) {
        if (!tile->isFree())
            tile->clearTile(true);
    }
    QStringList contacts;
    for (const tDesktopTileRow &row : plan.rows) {
        WidgetForDesktop *tile = tileAt(row.posX, row.posY);
        if (!tile)
            continue;
        // The name is cut for the tile only; writeImport stored it whole.
        tile->setName(row.name.left(MaxNameLength));
        tile->setNumber(row.number);
        tile->setConference(row.isConference != 0);
        if (row.isConference) {
            tile->setConferenceId(row.contactid);
        } else {
            tile->setContactId(row.contactid);
            if (!row.contactid.isEmpty() && row.contactid != QLatin1String("none"))
                contacts << row.contactid;
        }
        tile->setEditMode(m_editMode);
        tile->setAddToConferenceVisible(m_addToConferenceVisible);
    }
    tilesChanged();
    findAndSendLastColAndRowInUse();
    qDebug() << "HLMB_DesktopWidget::showImport" << "import desktopu nr" << m_desktopNumber << " nazwa:" << m_desktopName
             << ". zaladowano:" << plan.rows.size() << " pominieto:" << plan.skipped;
    // Asked for only after every tile has its contact id and the change has been announced, so
    // that a status answered at once finds its tile.
    for (const QString &id : qAsConst(contacts))
        emit refreshStatusUserOnDesktop(id);
}

// Plans, writes and only then shows. A failed write is rolled back before any tile is touched, so
// the desktop and its rows stay as they were.
bool HLMB_DesktopWidget::onImportDesktop(QByteArray dataStrem)
{
    const ImportPlan plan = planImport(dataStrem);
    if (!writeImport(plan, true)) {
        qDebug() << "HLMB_DesktopWidget::onImportDesktop" << "ERROR: import nieudany, pulpit bez zmian" << m_desktopNumber;
        return false;
    }
    showImport(plan);
    return true;
}
