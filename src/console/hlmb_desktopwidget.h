#pragma once
// One console desktop: a fixed grid of speed-dial tiles (contacts or saved conferences) kept in
// the table "hlmb_desktop_contacts" of the user's database, one row per occupied cell. It builds
// the grid from the space it is given, answers the buttons of its tiles, moves tiles by drag and
// drop, copies saved conferences, applies presence to its contact tiles and takes the tiles of one
// desktop of an import file. It never talks to the PBX: a click leaves as callNumber or
// showConference.
//
// Every statement binds its values. Presence finds its tiles through an index from contact id to
// tiles, rebuilt after the tiles changed. A grid too small for one tile builds no tile, and a
// position outside the grid (a drop, an imported button) is ignored. Tiles stored beyond the
// columns of the normal tile width get narrower columns where those fit them; tiles stored below
// the rows the height holds get rows of their own, and the desktop then scrolls up and down by
// whole rows (a scroll bar at its right, the wheel, the arrow keys) rather than hide them.

#include <functional>
#include "desktopstore.h"
#include "widgetfordesktop.h"

#include <QHash>
#include <QPoint>
#include <QSharedPointer>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <QWidget>

class IconChooser;
class QMimeData;
class QScrollBar;
class QXmlStreamAttributes;
class StatusItem;

namespace Ui {
class HLMB_DesktopWidget;
}

// one presence report as a tile takes it
struct tTilePresence
{
    QString state;
    QString dnd;
    int customState = 260; // 260: no custom state reported
};

class HLMB_DesktopWidget : public QWidget
{
    Q_OBJECT

public:
    // element names of the desktop files
    enum XMLTags { DESKTOP = 0, CUSTOM_DESKTOP = 1, VERSION = 2, BUTTON = 3 };
    Q_ENUM(XMLTags)

    static constexpr int CellWidth = 280;
    static constexpr int CellHeight = 50;
    static constexpr int MaxNameLength = 26;
    // the letters of a name that a narrower tile of a desktop arranged on a wider screen shows
    static constexpr int EnoughLetters = 8;
    // the rows a desktop makes tiles for at most: a row stored further down stays in the table,
    // unseen (an imported file may name any row)
    static constexpr int MaxGridRows = 100;

    // the tiles of an import, checked against the grid and ready to be written and shown
    struct ImportPlan
    {
        QVector<tDesktopTileRow> rows;
        int skipped = 0;
    };

    explicit HLMB_DesktopWidget(QWidget *parent = nullptr, IconChooser *icons = nullptr);
    ~HLMB_DesktopWidget() override;

    void setDesktopNumber(int number) { m_desktopNumber = number; }
    int getDesktopNumber() const { return m_desktopNumber; }
    void setDesktopName(const QString &name) { m_desktopName = name; }
    QString getDesktopName() const { return m_desktopName; }
    int getDesktopScale() const { return m_scale; }
    void setDatabase(QSqlDatabase *db);
    void setReferenceSize(const QSize &size) { m_referenceSize = size; }
    QSize getReferenceSize() const { return m_referenceSize; }
    // the columns and rows shown now
    QSize getColsAndRows() const { return QSize(m_cols, m_rows); }
    QSize getBaseColsAndRows() const { return QSize(m_baseCols, m_baseRows); }
    // the rows that have tiles, the base rows and those stored below them
    int gridRows() const { return m_gridRows; }
    // the first row in sight while the desktop scrolls (0 when it does not)
    int firstRowInSight() const { return m_firstRow; }
    int getBiggerRows() const { return m_biggerRows; }
    // the tiles of this desktop that the grid shown now leaves out (beyond its columns or rows)
    int hiddenTileCount() const { return m_hiddenTiles; }
    QSize getCellSize() const { return m_cellSize; }
    void setExtraHeight(int height);
    bool isInitialised() const { return m_initialised; }
    bool isEditMode() const { return m_editMode; }
    void conferenceChanged(QPoint pos, QString confId, QString name);
    void applyStatusItem(QSharedPointer<StatusItem> item);
    // presence reports of one subscriber, oldest first
    void applyPresence(const QString &contactId, const QVector<tTilePresence> &reports);
    void setAddToConferenceVisible(bool on);

    WidgetForDesktop *tileAt(int x, int y) const;
    WidgetForDesktop *tileAt(const QPoint &pos) const { return tileAt(pos.x(), pos.y()); }
    // the tile that is this desktop's stop in the Tab chain (the one the keyboard was last on)
    WidgetForDesktop *keyboardTile() const { return tileAt(m_keyboardCell); }
    // the keyboard on that tile; false while the desktop has no tile there
    bool focusKeyboardTile();
    // a drop of a dragged tile at a point of this desktop; true when it was taken
    bool handleDrop(QObject *source, const QMimeData *mime, const QPoint &point);

    // a BUTTON element of a desktop file as a row (missing values as the file format says)
    static tDesktopTileRow rowFromAttributes(const QXmlStreamAttributes &attributes);
    // the BUTTONs of a payload document that fit the grid shown now; the last of two for one
    // cell wins
    ImportPlan planImport(const QByteArray &payload) const;
    // writes the plan's rows in place of this desktop's rows; with ownTransaction in a
    // transaction of its own, else inside the caller's. Tiles are not touched.
    bool writeImport(const ImportPlan &plan, bool ownTransaction);
    // shows a written plan on the tiles and asks for the presence of its contacts
    void showImport(const ImportPlan &plan);
    // the tiles again as the table holds them
    void reloadTiles();
    // this desktop's rows in table order; false when the query failed
    bool readRows(QVector<tDesktopTileRow> *rows) const;

signals:
    void callNumber(QString number, QString name);
    void showConference(QString confId, QString name);
    void editWidgetDataAtPosition(QString name, QString number, QPoint position, bool isConf);
    void editWidgetDataAtPositionCancel();
    void refreshStatusUserOnDesktop(QString idExtNo);
    void setHiddenContactsOnBiggerSizeFlag(int desktopNum, bool hiddenContactsOnBiggerSize);
    // the count of tiles the grid leaves out changed
    void hiddenTilesChanged(int desktopNum, int count);

public slots:
    void changeDesktopEditMode(bool editMode);
    void onWidgetForDesktopButtonPressed(tWidgetForDesktopButton button, QPoint myPosition);
    void onCancelEditingDesktopWidget(QPoint pos);
    void onChangeDesktopWidget(QString name, QString number, QPoint pos, int isConference, bool import);
    void onChangeDesktopWidget(QString name, QString number, QPoint pos, int isConference);
    void onDeleteDesktopWidget(QPoint pos);
    bool onImportDesktop(QByteArray dataStrem);
    QPoint onFindFirstEmptyWidget();
    void clearDesktop(bool clearDb, bool showProgress);
    void initDesktop();
    // called now and then while the grid is built and filled (steps done, steps in all), so
    // that a caller can let its progress window repaint
    void setBuildStepHook(std::function<void(int, int)> hook) { m_buildStepHook = std::move(hook); }
    void setDesktopColsAndRows(int cols, int rows);
    void setDesktopScale(int scale);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void __initDesktop();
    // the arrows: the keyboard to the tile that many columns and rows away among those shown, on
    // to the next line at a line's end
    void moveKeyboard(QPoint from, int columns, int rows);
    void setKeyboardCell(const QPoint &cell);
    // the grid of the space given; stored: the desktop's rows (null when they could not be read)
    void calculateSizes(const QVector<tDesktopTileRow> *stored);
    // the columns and rows of a desktop of w x h: those of the normal tile size, more columns
    // where the stored tiles lie beyond them and narrower tiles fit them
    QSize gridForStoredTiles(int w, int h, const QVector<tDesktopTileRow> &stored) const;
    void calculateNewSizes(int cols, int rows);
    // the cell and the rows of the grid that the desktop's height holds whole now
    QSize cellInSight(int *rows) const;
    int rowsInSight() const;
    // each tile of the grid in its cell and shown, or hidden where it lies outside the sight
    void placeTiles();
    void placeTilesAgainIfMoved();
    void createTiles();
    // tiles for the rows from..to-1 of the base columns
    void makeTileRows(int from, int to);
    // the rows the desktop scrolls over: those in sight, or down to the last row that holds a
    // tile of the columns shown
    int scrollRows(int rowsInSight) const;
    void scrollTo(int firstRow);
    void readWidgetsFromDb();
    // the tiles of the grid filled from the desktop's rows
    void fillTiles(const QVector<tDesktopTileRow> &rows);
    void clearTileAt(int x, int y, bool keepEditMode);
    void cloneConference(int x, int y);
    void findAndSendLastColAndRowInUse();
    void countHiddenTiles();
    void tilesChanged() { m_indexDirty = true; }
    void rebuildPresenceIndex();
    bool hasDatabase() const;

    Ui::HLMB_DesktopWidget *ui;
    IconChooser *m_icons;
    std::function<void(int, int)> m_buildStepHook;
    int m_desktopNumber = 0;
    QString m_desktopName;
    QSqlDatabase *m_db = nullptr;
    // the table's rows, on the console's connection
    DesktopStore m_store;
    // every cell of the base grid, row by row; the key of a cell is "x,y"
    QHash<QString, WidgetForDesktop *> m_tiles;
    QVector<WidgetForDesktop *> m_tileList;
    QSize m_referenceSize;
    bool m_measuredHere = false;
    int m_extraHeight = 0;
    int m_baseCols = 0;
    int m_baseRows = 0;
    int m_biggerRows = 255;
    int m_cols = 0;
    int m_rows = 0;
    int m_rowsPlaced = -1;
    int m_gridRows = 0;
    int m_firstRow = 0;
    int m_firstRowPlaced = -1;
    int m_scrollRowsPlaced = -1;
    QScrollBar *m_scrollBar = nullptr;
    QSize m_shownCell;
    int m_leastTileHeight = CellHeight;
    QSize m_cellSize;
    int m_scale = 0;
    // rows of the table beyond the base grid (never given a tile) and all tiles left out now
    int m_rowsOutsideGrid = 0;
    int m_hiddenTiles = 0;
    bool m_editMode = false;
    QPoint m_keyboardCell;
    bool m_addToConferenceVisible = false;
    bool m_initRequested = false;
    bool m_initialised = false;
    QHash<QString, QVector<WidgetForDesktop *>> m_presenceIndex;
    bool m_indexDirty = true;
};
