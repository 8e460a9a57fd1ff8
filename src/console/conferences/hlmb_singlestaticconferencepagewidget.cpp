/*
 * Shows a conference room as a grid of member tiles, stacked with pages for the event log, the
 * member table and the settings. initConferenceDesktop starts a timer that builds the tiles in
 * slices; events that touch tiles wait in m_pending until the grid is complete and then run in the
 * order they came. Tiles are found by cell, by member number and by call id, and code that changes
 * what a tile holds must keep the last two indexes in step. Saved edits go out as signals, while
 * the member records and settings kept here change when the matching events come in.
 */
#include "hlmb_singlestaticconferencepagewidget.h"

#include "appglobals.h"
#include "conferencetilelook.h"
#include "grouptitle.h"
#include "hlmb_staticconferencesettingswidget.h"
#include "hlmb_staticconferencewidgetforsingleconfmember.h"
#include "qmessageboxmultilang.h"
#include "roomsettingsmerge.h"
#include "tstatic_member_full.h"
#include "userinfo.h"
#include "widewatch.h"
#include "pbxonoff.h"
#include "platformuser.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// Each tile carries this object name, and dropEvent climbs from a nested child to its tile by
// comparing with it, so both sides have to use the same string.
const char *const kTileName = "HLMB_StaticConferenceWidgetForSingleConfMember";
// Data role that holds the pin state of a member row. The cell shows just an icon and has no text,
// so clicks and saving read the state from here.
constexpr int kPinnedRole = Qt::UserRole + 1;
// the longest a slice of the desktop's build works before the event loop gets its turn (ms)
constexpr int kSliceMs = 8;
// the longest call events of one turn of the event loop are applied before the tiles they changed
// repaint: the repaint takes several times as long as the change (ms)
constexpr int kBurstSliceMs = 3;
// a burst is this many call events in one turn: fewer are always applied at once
constexpr int kBurstEvents = 16;

// Callers test for an empty text first: in the events an empty field means that nothing was
// reported, which must not be read as off.
bool isOnText(const QString &text)
{
    return PbxOnOff::isOn(text);
}

// Compares the beginning without regard to case, so "true" and "True" both pass. An empty text
// gives false, so a caller that has to tell an absent filter from a false one checks for emptiness
// itself.
bool isTrueText(const QString &text)
{
    return text.startsWith(QLatin1String("True"), Qt::CaseInsensitive);
}

// The comma keeps cells apart whose digits would run together: (1,12) gives "1,12" and (11,2)
// gives "11,2", while both would be "112" without it.
QString cellKey(int x, int y)
{
    return QString::number(x) + QLatin1Char(',') + QString::number(y);
}

// The object name is more than a label: connectSlotsByName ties a button to the slot named on_,
// the object name and _released. Renaming one without the other leaves the button without effect.
QPushButton *pageButton(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setStyleSheet(QStringLiteral("padding-left:20;\npadding-right:20;"));
    b->setMinimumHeight(32);
    return b;
}

// The selector names the page by its object name, so the border stays off the widgets inside it.
// The argument has to equal the name set on the page.
QString redFrame(const char *page)
{
    return QStringLiteral("QWidget#%1 { border: 2px solid red; border-radius: 10px; }").arg(QLatin1String(page));
}

// Has no parent yet; the layout it is added to takes care of that. The members and settings pages
// turn the line into a horizontal one when their parts stand above each other.
QFrame *verticalLine()
{
    auto *f = new QFrame;
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// An edit page scrolls where the tab is smaller than its form: a hidden page of the stack would
// otherwise ask the whole tab for its size, and on a small screen the cards and the desktop above
// it would be pushed over each other.
QScrollArea *scrolling(QWidget *page, const char *name)
{
    auto *area = new QScrollArea;
    area->setObjectName(QLatin1String(name));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // Takes ownership of the page and switches the page's background filling on, so switching it
    // off has to come after this call. From here on the stack holds the area, and the area is what
    // must be passed to setCurrentWidget.
    area->setWidget(page);
    // the page's own background shows through, as on the desktop
    page->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

} // namespace

// Sets up the pages, the enlarged copy of a tile and the build timer, but no grid tile: those come
// after initConferenceDesktop has given a size.
HLMB_SingleStaticConferencePageWidget::HLMB_SingleStaticConferencePageWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HLMB_SingleStaticConferencePageWidget"));
    setWindowTitle(QStringLiteral("Form"));
    buildForm();
    // Needs m_pageDesktop from buildForm as its parent. It has no entry in m_positionIndex, so
    // loops over the grid pass it by, and code that changes a tile has to update this copy
    // separately. computeGrid also asks it for the smallest face.
    m_temporaryTile = new Tile(m_pageDesktop);
    m_temporaryTile->setObjectName(QLatin1String(kTileName));
    m_temporaryTile->setVisible(false);
    m_temporaryTile->setHighlighted(true);
    // The copy's buttons act like those of a grid tile. Its mute changes are not connected to the
    // log, which would otherwise get the same change twice.
    connectMemberTile(m_temporaryTile);
    connect(m_temporaryTile, &Tile::closeTemporaryWidget, this, &HLMB_SingleStaticConferencePageWidget::hideTemporaryTile);
    setAcceptDrops(true);
    m_stack->setCurrentWidget(m_desktopArea);
    // With an interval of 0 the timer fires once per turn of the event loop, so input and painting
    // get their turn between two slices.
    m_buildTimer.setInterval(0);
    connect(&m_buildTimer, &QTimer::timeout, this, &HLMB_SingleStaticConferencePageWidget::buildTileSlice);
}

HLMB_SingleStaticConferencePageWidget::~HLMB_SingleStaticConferencePageWidget()
{
    // The member records are plain structures without a Qt parent, so they are deleted by hand;
    // the tiles and pages go with their parent widgets.
    qDeleteAll(m_permanentMembers);
}

// Builds the stack with the desktop as its first page and the three edit pages behind it. The
// pages must exist before the connects below, which use the settings form.
void HLMB_SingleStaticConferencePageWidget::buildForm()
{
    const bool dark = AppGlobals::isDarkMode();
    const QString theme = AppGlobals::themeIconFolder();
    // the page's own background only: a bare rule would reach every tile and control on it
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#HLMB_SingleStaticConferencePageWidget { background-color: %1; }")
                      .arg(dark ? QApplication::palette().color(QPalette::Window).name() : QStringLiteral("white")));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(3);
    outer->setContentsMargins(3, 0, 3, 0);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    outer->addWidget(m_stack);

    m_pageDesktop = new QWidget;
    m_pageDesktop->setObjectName(QStringLiteral("page_desktop"));
    m_pageDesktop->setStyleSheet(Tile::pageStyleSheet());
    // where the rows of the font's height need more room than the page has, the desktop scrolls:
    // tiles never shrink below what their names and buttons need
    m_desktopArea = new QScrollArea;
    m_desktopArea->setObjectName(QStringLiteral("scrollArea_desktop"));
    m_desktopArea->setFrameShape(QFrame::NoFrame);
    // The desktop's size comes from computeGrid through setFixedSize; the area must not stretch
    // the page to its own size.
    m_desktopArea->setWidgetResizable(false);
    m_desktopArea->setWidget(m_pageDesktop);
    m_desktopArea->setAutoFillBackground(false);
    m_desktopArea->viewport()->setAutoFillBackground(false);
    // A resize of the viewport, not of this widget, tells how much room the tiles have;
    // eventFilter passes it on to fitToArea.
    m_desktopArea->viewport()->installEventFilter(this);
    m_stack->addWidget(m_desktopArea);

    const QIcon removeIcon(dark ? theme + QStringLiteral("baseline_delete_forever_24dp.png")
                                : QStringLiteral(":/Icons/dialquin/Resources/UI/baseline_delete_forever_black_24dp.png"));
    const QIcon saveIcon(dark ? theme + QStringLiteral("outline_save_alt_24dp.png")
                              : QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_save_alt_black_24dp.png"));
    buildLogsPage(removeIcon, saveIcon);
    buildMembersPage(saveIcon);
    buildSettingsPage(saveIcon);

    // While the form reports its announcement view as open, the frame with Save and Cancel is
    // disabled, and it is enabled again when the form reports false.
    connect(m_settingsForm, &HLMB_StaticConferenceSettingsWidget::setAnnouncementView, this,
            [this](bool view) { m_frameButtons->setEnabled(!view); });
    connect(m_settingsForm, &HLMB_StaticConferenceSettingsWidget::uploadAnnouncementBeginProcedure, this,
            &HLMB_SingleStaticConferencePageWidget::uploadAnnouncementBeginProcedure);
    connect(m_settingsForm, &HLMB_StaticConferenceSettingsWidget::downloadAnnouncementBeginProcedure, this,
            &HLMB_SingleStaticConferencePageWidget::downloadAnnouncementBeginProcedure);
    connect(m_settingsForm, &HLMB_StaticConferenceSettingsWidget::ttsAnnouncementBeginProcedure, this,
            &HLMB_SingleStaticConferencePageWidget::ttsAnnouncementBeginProcedure);
    // Searches the children that exist at this moment, by name. It has to stay last, as a button
    // created after it would not find its slot.
    QMetaObject::connectSlotsByName(this);
}


// This page goes into the stack without a scroll area, which is why setIsInEdit selects m_pageLogs
// itself and not an area around it.
void HLMB_SingleStaticConferencePageWidget::buildLogsPage(const QIcon &removeIcon, const QIcon &saveIcon)
{
    // event log
    m_pageLogs = new QWidget;
    m_pageLogs->setObjectName(QStringLiteral("page_logs"));
    m_pageLogs->setStyleSheet(redFrame("page_logs"));
    auto *logs = new QHBoxLayout(m_pageLogs);
    auto *logBox = new QGroupBox(tr("Event log:"));
    logBox->setObjectName(QStringLiteral("groupBox_logs"));
    auto *lb = new QVBoxLayout(logBox);
    m_logs = new QTextBrowser;
    m_logs->setObjectName(QStringLiteral("textBrowser_logs"));
    m_logs->setFrameShape(QFrame::NoFrame);
    m_logs->setMaximumHeight(1000);
    lb->addWidget(m_logs);
    logs->addWidget(logBox, 1);
    logs->addWidget(verticalLine());
    auto *logButtons = new QVBoxLayout;
    auto *clear = pageButton("pushButton_clearLogs", tr("Clear"), m_pageLogs);
    clear->setIcon(removeIcon);
    auto *save = pageButton("pushButton_saveLogs", tr("Save"), m_pageLogs);
    save->setIcon(saveIcon);
    save->setToolTip(tr("Save event log to file"));
    save->setCursor(Qt::PointingHandCursor);
    auto *close = pageButton("pushButton_closeLogs", tr("Close"), m_pageLogs);
    for (QPushButton *b : {clear, save, close}) {
        b->setFixedHeight(32);
        logButtons->addWidget(b);
    }
    clear->setMinimumWidth(40);
    save->setMinimumWidth(40);
    logButtons->addStretch();
    logs->addLayout(logButtons);
    m_stack->addWidget(m_pageLogs);
}

void HLMB_SingleStaticConferencePageWidget::buildMembersPage(const QIcon &saveIcon)
{
    const bool dark = AppGlobals::isDarkMode();
    // permanent members
    m_pageMembers = new QWidget;
    m_pageMembers->setObjectName(QStringLiteral("page_membersEdit"));
    m_pageMembers->setStyleSheet(redFrame("page_membersEdit"));
    auto *members = new QHBoxLayout(m_pageMembers);
    auto *memberBox = new QGroupBox(tr("Permanent members list"));
    memberBox->setObjectName(QStringLiteral("groupBox_members"));
    auto *mb = new QVBoxLayout(memberBox);
    // The object name "tableWidget" ties the table's cellClicked signal to
    // on_tableWidget_cellClicked; pinning and removing rows depend on it.
    m_table = new QTableWidget(0, 4);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    // the arrows move between the cells; Tab leaves the table for the page's buttons
    m_table->setTabKeyNavigation(false);
    m_table->setHorizontalHeaderLabels(
        {tr("Name"), tr("Number"), tr("Pin to conference\ndesktop"), tr("Remove")});
    for (int c = 0; c < 3; ++c)
        m_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setSortingEnabled(true);
    m_table->horizontalHeader()->setSortIndicatorShown(true);
    m_table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::down-arrow { image: url(:/Icons/mobile/drawable-hdpi/outline_keyboard_arrow_down_black_24dp.png); "
                       "width: 24px; height:24px; }QHeaderView::up-arrow { image: "
                       "url(:/Icons/mobile/drawable-hdpi/outline_keyboard_arrow_up_black_24dp.png); width: 24px; "
                       "height:24px;} "));
    if (!dark)
        m_table->setStyleSheet(QStringLiteral("QTableWidget::item:selected{ background-color: white; color: black; "
                                              "}QTableWidget::item:focus { background-color:transparent; border: 0px }"));
    // the header's own sorting is replaced by ours, which keeps the pin and remove columns out
    m_table->horizontalHeader()->setSectionsClickable(true);
    // Drops all receivers of this signal, so it has to stand before the connect that follows, or
    // it would cut our own handler as well.
    disconnect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, nullptr, nullptr);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &HLMB_SingleStaticConferencePageWidget::onHeaderClicked);
    mb->addWidget(m_table);
    members->addWidget(memberBox, 1);
    GroupTitle::keepWhole(memberBox);
    QFrame *line = verticalLine();
    members->addWidget(line);
    auto *mbuttons = new QVBoxLayout;
    auto *saveMembers = pageButton("pushButton_saveToPBX_members", tr("Save and send to PBX"), m_pageMembers);
    saveMembers->setIcon(saveIcon);
    auto *cancelMembers = pageButton("pushButton_cancel_membersEdit", tr("Cancel"), m_pageMembers);
    auto *buttonRow = new QBoxLayout(QBoxLayout::TopToBottom);
    buttonRow->addWidget(saveMembers);
    buttonRow->addWidget(cancelMembers);
    mbuttons->addLayout(buttonRow);
    mbuttons->addStretch();
    auto *hline = new QFrame;
    hline->setFrameShape(QFrame::HLine);
    hline->setFrameShadow(QFrame::Sunken);
    mbuttons->addWidget(hline);
    auto *help = new QLabel(tr("In this table you can see all static members of this conference. If you want to: ") +
                            QLatin1Char('\n') +
                            tr(" - add more members go to any place in app (book, history, phone...) and click on "
                               "number; ") +
                            QLatin1Char('\n') +
                            tr(" - add or delete member to/from conference desktop use checkbox in table.  "));
    help->setObjectName(QStringLiteral("label"));
    help->setTextFormat(Qt::PlainText);
    help->setWordWrap(true);
    help->setMaximumWidth(saveMembers->sizeHint().width() + 100);
    mbuttons->addWidget(help);
    members->addLayout(mbuttons);
    // as on the settings page: the buttons and the help beside the table where the page has the
    // width for the table's columns, above it where not
    WideWatch::follow(
        m_pageMembers,
        [this, members, line, saveMembers, cancelMembers] {
            // Width the table needs: the row header, the frame on both sides and for each column
            // the width its header text asks for. Cell contents do not count.
            int table = m_table->verticalHeader()->sizeHint().width() + 2 * m_table->frameWidth();
            for (int c = 0; c < m_table->columnCount(); ++c)
                table += m_table->horizontalHeader()->sectionSizeHint(c);
            const QMargins margins = members->contentsMargins();
            // The 100 matches the extra width the help text is allowed below the buttons. With a
            // wider button of 180 the text may grow to 280, and 280 is what is reserved here;
            // change both together.
            const int buttons = qMax(saveMembers->sizeHint().width(), cancelMembers->sizeHint().width()) + 100;
            return table + 24 + line->sizeHint().width() + buttons + 2 * members->spacing() + margins.left() +
                   margins.right();
        },
        [members, buttonRow, line, help, saveMembers](bool wide) {
            members->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::BottomToTop);
            buttonRow->setDirection(wide ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
            line->setFrameShape(wide ? QFrame::VLine : QFrame::HLine);
            // In the narrow arrangement the help stands above the table and may take the full
            // width, so its limit is lifted; the wide arrangement sets it again.
            help->setMaximumWidth(wide ? saveMembers->sizeHint().width() + 100 : QWIDGETSIZE_MAX);
        });
    m_membersArea = scrolling(m_pageMembers, "scrollArea_members");
    m_stack->addWidget(m_membersArea);
}

void HLMB_SingleStaticConferencePageWidget::buildSettingsPage(const QIcon &saveIcon)
{
    // settings
    m_pageSettings = new QWidget;
    m_pageSettings->setObjectName(QStringLiteral("page_settings"));
    m_pageSettings->setStyleSheet(redFrame("page_settings"));
    auto *settings = new QHBoxLayout(m_pageSettings);
    m_settingsForm = new HLMB_StaticConferenceSettingsWidget;
    m_settingsForm->setObjectName(QStringLiteral("widget_forSettings"));
    settings->addWidget(m_settingsForm, 1);
    QFrame *line = verticalLine();
    settings->addWidget(line);
    // A frame of their own lets the two buttons be disabled together while the form shows its
    // announcement view.
    m_frameButtons = new QFrame;
    m_frameButtons->setObjectName(QStringLiteral("frame_buttons"));
    auto *fb = new QVBoxLayout(m_frameButtons);
    fb->setContentsMargins(0, 0, 0, 0);
    auto *saveSettings = pageButton("pushButton_saveToPBX", tr("Save and send to PBX"), m_frameButtons);
    saveSettings->setIcon(saveIcon);
    fb->addWidget(saveSettings);
    auto *cancelSettings = pageButton("pushButton_cancel", tr("Cancel"), m_frameButtons);
    fb->addWidget(cancelSettings);
    fb->addStretch();
    settings->addWidget(m_frameButtons);
    // The buttons stand beside the form where the page has the width for both, and in a row above
    // it where not (the last of the items comes first from the bottom up), so that neither is
    // pushed out sideways on a small screen or at a large scale.
    WideWatch::follow(
        m_pageSettings,
        [this, settings, line, saveSettings, cancelSettings] {
            const QMargins margins = settings->contentsMargins();
            const int buttons = qMax(saveSettings->sizeHint().width(), cancelSettings->sizeHint().width());
            // Adds up what stands side by side. A form column of 600, a line of 3, buttons of 180,
            // spacing of 6 twice and margins of 9 on each side ask for 813 pixels; a narrower page
            // gets the stacked arrangement.
            return m_settingsForm->columnWidth() + line->sizeHint().width() + buttons +
                   2 * settings->spacing() + margins.left() + margins.right();
        },
        [settings, fb, line](bool wide) {
            settings->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::BottomToTop);
            fb->setDirection(wide ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
            line->setFrameShape(wide ? QFrame::VLine : QFrame::HLine);
        });
    m_settingsArea = scrolling(m_pageSettings, "scrollArea_settings");
    m_stack->addWidget(m_settingsArea);
}

// ---- grid --------------------------------------------------------------------------------------

void HLMB_SingleStaticConferencePageWidget::initConferenceDesktop(int width, int height)
{
    // The first call counts and later ones are ignored, so that the tiles are not built twice.
    // Changes of size after that arrive through fitToArea.
    if (m_initialised)
        return;
    m_desktopSize = QSize(width, height);
    m_initialised = true;
    // The room's button size is not known yet, so the desktop starts with the small grid; a
    // settings event with buttonsSize changes it.
    m_smallTiles = true;
    computeGrid(true);
    m_built = 0;
    m_buildTimer.start();
    // already shown: the room it has wins over the size given
    if (m_desktopArea->isVisible())
        fitToArea();
}

// Works out columns, lines and tile size for the room in m_desktopSize. Small tiles in a room of
// 1000 by 605 with a smallest face of 80 by 18: ten columns, 30 lines, tiles of 100 by 20, and the
// 5 pixels left over go to the last five lines. In a room 500 wide only six fit side by side,
// which makes 50 lines of 18, or 900 pixels, and the desktop scrolls.
void HLMB_SingleStaticConferencePageWidget::computeGrid(bool small)
{
    m_columns = 10;
    m_rows = small ? 30 : 15;
    // Tiles are built for 30 rows in both sizes. The large size uses the first 15 and hides the
    // others, so a change of size creates and deletes nothing.
    m_maxRows = 30;
    // Never smaller than a face needs at the font in use. Where ten such tiles are wider than
    // the page, fewer stand side by side and the places wrap onto further lines in their order,
    // each keeping its own place in the room's grid; where the lines need more height than the
    // page has, the desktop scrolls up and down and its scroll bar takes from the width.
    const QSize least = m_temporaryTile->faceMinimumSize(small);
    QSize room = m_desktopSize;
    // a page narrower than even one tile: that tile scrolls sideways, the bar takes from the height
    if (room.width() < least.width())
        room.rheight() -= m_desktopArea->horizontalScrollBar()->sizeHint().height();
    // Sets m_shownColumns as a side effect and returns the lines that follow from it. The lower
    // bound of 1 keeps the later divisions from dividing by zero in a very narrow room.
    const auto fit = [this, &least](int width) {
        m_shownColumns = qBound(1, width / qMax(1, least.width()), m_columns);
        return shownLines();
    };
    int width = room.width();
    int lines = fit(width);
    if (lines * least.height() > room.height()) {
        // The scroll bar takes width, so the columns are counted again. Fewer columns can only
        // mean more lines, so the decision to scroll still holds after that.
        width -= m_desktopArea->verticalScrollBar()->sizeHint().width();
        fit(width);
        m_tileSize = QSize(width / m_shownColumns, least.height());
        m_tallRowsFrom = -1;
    } else {
        const int remainder = room.height() % lines;
        m_tallRowsFrom = remainder > 0 ? lines - remainder : -1;
        m_tileSize = QSize(width / m_shownColumns, room.height() / lines);
    }
    // Matters when the room is narrower than a single tile: there is one column then, and the tile
    // keeps its smallest width and scrolls sideways.
    m_tileSize.setWidth(qMax(m_tileSize.width(), least.width()));
    // The last place of the grid lies on the last line, so its lower edge is the height of the
    // whole desktop, taller lines included. QRect::bottom() is the last pixel inside, hence the 1
    // added below.
    const QRect last = cellGeometry(m_columns - 1, m_rows - 1);
    m_pageDesktop->setFixedSize(m_shownColumns * m_tileSize.width(), last.bottom() + 1);
}

// Divides rounding up, so a partly filled line counts. 300 places in 7 columns give 306 / 7 = 43
// lines, of which the last holds 6 places.
int HLMB_SingleStaticConferencePageWidget::shownLines() const
{
    return (m_rows * m_columns + m_shownColumns - 1) / m_shownColumns;
}

QPoint HLMB_SingleStaticConferencePageWidget::shownCell(int x, int y) const
{
    const int place = y * m_columns + x;
    return QPoint(place % m_shownColumns, place / m_shownColumns);
}

bool HLMB_SingleStaticConferencePageWidget::eventFilter(QObject *watched, QEvent *event)
{
    // the tiles fill the room the page has, which the console's first guess may not be
    if (m_desktopArea && watched == m_desktopArea->viewport() && event->type() == QEvent::Resize && m_initialised)
        fitToArea();
    // The resize is only observed; it goes on to the viewport as usual.
    return QWidget::eventFilter(watched, event);
}

void HLMB_SingleStaticConferencePageWidget::fitToArea()
{
    // This is the size the viewport would have without scroll bars. A bar that appears because of
    // the new layout does not change it, so the resize it causes ends at the comparison below and
    // does not start another round.
    const QSize room = m_desktopArea->maximumViewportSize();
    if (room == m_desktopSize || room.isEmpty())
        return;
    m_desktopSize = room;
    setDesktopSize(m_smallTiles);
}

QRect HLMB_SingleStaticConferencePageWidget::cellGeometry(int x, int y) const
{
    const QPoint at = shownCell(x, y);
    const int line = at.y();
    const bool tall = m_tallRowsFrom >= 0 && line >= m_tallRowsFrom;
    const int extraY = m_tallRowsFrom >= 0 && line > m_tallRowsFrom ? line - m_tallRowsFrom : 0;
    return QRect(at.x() * m_tileSize.width(), line * m_tileSize.height() + extraY, m_tileSize.width(),
                 m_tileSize.height() + (tall ? 1 : 0));
}

// Runs on each tick of the build timer and has two jobs: it creates the tiles that are still to
// come, then works off the waiting events. burstSliceSpent starts the same timer later for the
// second job alone.
void HLMB_SingleStaticConferencePageWidget::buildTileSlice()
{
    const int total = m_maxRows * m_columns;
    QElapsedTimer slice;
    slice.start();
    // m_built keeps its value between ticks, so the next slice goes on where this one stopped. 8
    // ms are checked before each tile, so a slice may run over by one tile.
    for (; m_built < total && slice.elapsed() < kSliceMs; ++m_built) {
        const int y = m_built / m_columns;
        const int x = m_built % m_columns;
        auto *tile = new Tile(m_pageDesktop);
        tile->setObjectName(QLatin1String(kTileName));
        connect(tile, &Tile::sendMuteChangeToLog, this,
                &HLMB_SingleStaticConferencePageWidget::sendMicStateToLogsFronConferenceCall_EV);
        tile->setPosition(x, y);
        tile->setFixedSize(cellGeometry(x, y).size());
        tile->move(cellGeometry(x, y).topLeft());
        tile->setSmall(m_smallTiles);
        connectMemberTile(tile);
        tile->setVisible(m_smallTiles || y < m_rows);
        // styled and laid out now, a slice at a time, not all 300 at once when the page is first shown
        tile->ensurePolished();
        tile->layout()->activate();
        // From here on tileAt finds the tile; for cells that are not built yet it returns null.
        m_positionIndex.insert(cellKey(x, y), tile);
    }
    if (m_built < total)
        return;
    // Tiles created later lie above their older siblings, and the copy is older than all of them.
    m_temporaryTile->raise();
    // events of the room that came while the desktop was built, in their order and a slice at a
    // time; they apply to the tiles now, and whatever comes meanwhile waits behind them
    m_complete = true;
    // Tells burstSliceSpent to let the replayed events through; it would otherwise send them back
    // to the queue they have just left.
    m_draining = true;
    while (!m_pending.isEmpty() && slice.elapsed() < kSliceMs)
        m_pending.takeFirst()();
    m_draining = false;
    // Closing the gate again makes new events join the end of the queue. If they were applied at
    // once, they would overtake older ones for the same call or member.
    if (!m_pending.isEmpty()) {
        m_complete = false;
        return;
    }
    // Also reached when a later burst has been worked off, so desktopComplete can be emitted more
    // than once and its receivers have to cope with that.
    m_buildTimer.stop();
    emit desktopComplete();
}

void HLMB_SingleStaticConferencePageWidget::applyWhenComplete(std::function<void()> step)
{
    // A step must hold its own copy of the event, because the reference the caller got is gone by
    // the time it runs. clearConferenceDesktop drops steps that have not run.
    m_pending.append(std::move(step));
}

// true once the call events of this turn of the event loop have taken a slice's time: the rest
// wait (with whatever follows them) and are applied in slices, so the tiles repaint between
bool HLMB_SingleStaticConferencePageWidget::burstSliceSpent()
{
    if (m_draining)
        return false;
    // Opens the count for this turn of the event loop. The single shot below closes it as soon as
    // control is back in the loop, so the next turn starts from zero.
    if (!m_burstOpen) {
        m_burstOpen = true;
        m_burstEvents = 0;
        m_burstClock.start();
        QTimer::singleShot(0, this, [this] { m_burstOpen = false; });
    }
    // The first 16 events of a turn pass whatever time they take. The 17th and later ones pass
    // while less than 3 ms have gone by since the first.
    if (++m_burstEvents <= kBurstEvents || m_burstClock.elapsed() < kBurstSliceMs)
        return false;
    // Sends the rest of the burst through the queue. The caller that gets true has to queue its
    // own event, which then stands at the front of those that follow.
    m_complete = false;
    m_buildTimer.start();
    return true;
}

// Passes a tile's requests on as signals of the page. It serves the grid tiles and the enlarged
// copy, so a new request signal of the tile needs connecting here once.
void HLMB_SingleStaticConferencePageWidget::connectMemberTile(Tile *tile)
{
    connect(tile, &Tile::showMeInTemporaryWidget, this, &HLMB_SingleStaticConferencePageWidget::onShowMeInTemporaryWidget);
    connect(tile, &Tile::snedMemberCallOrKickCmd, this, &HLMB_SingleStaticConferencePageWidget::snedMemberCallOrKickCmd);
    connect(tile, &Tile::addToEditedOtherConference, this,
            &HLMB_SingleStaticConferencePageWidget::addToEditedOtherConference);
    connect(tile, &Tile::sendMemberOrCallMicState, this, &HLMB_SingleStaticConferencePageWidget::sendMemberOrCallMicState);
}

// Null for a cell outside the grid, such as a position from the PBX that is too large, and for one
// not built yet; callers check for it.
HLMB_SingleStaticConferencePageWidget::Tile *HLMB_SingleStaticConferencePageWidget::tileAt(int x, int y) const
{
    return m_positionIndex.value(cellKey(x, y));
}

// Also used when just the room changes and the tile size stays. Tiles in rows the new size does
// not use are hidden but keep their contents and their index entries.
void HLMB_SingleStaticConferencePageWidget::setDesktopSize(bool small)
{
    m_smallTiles = small;
    computeGrid(small);
    for (Tile *tile : qAsConst(m_positionIndex)) {
        const QPoint p = tile->getPosition();
        const QRect g = cellGeometry(p.x(), p.y());
        tile->setFixedSize(g.size());
        tile->move(g.topLeft());
        tile->setSmall(small);
        tile->setVisible(small || p.y() < m_rows);
    }
}

// Searches row by row from the top left. wholeDesktop takes in all 30 rows, including those the
// large size hides; without it the search stays within the rows in use. Returns null when nothing
// is free.
HLMB_SingleStaticConferencePageWidget::Tile *HLMB_SingleStaticConferencePageWidget::findFreeTile(bool wholeDesktop,
                                                                                                 bool takeMomentary)
{
    Tile *momentary = nullptr;
    const int rowEnd = wholeDesktop ? m_maxRows : m_rows;
    for (int y = 0; y < rowEnd; ++y) {
        for (int x = 0; x < m_columns; ++x) {
            Tile *t = tileAt(x, y);
            if (!t)
                continue;
            // A reserved tile is empty but promised to a member whose event has not come back yet,
            // so it must not be given away a second time.
            if (t->isEmpty() && !t->isReserved())
                return t;
            if (!t->isEmpty() && t->isMomentary())
                momentary = t;
        }
    }
    // With takeMomentary a tile that shows a momentary participant is given up when none is free,
    // the last one in search order. Its call id leaves the index first, since clearing the tile
    // may take the id with it. A later event for that call finds no tile and is treated as a new
    // one.
    if (takeMomentary && momentary) {
        m_callIndex.remove(momentary->getCallId());
        momentary->clearMember(true);
        return momentary;
    }
    return nullptr;
}

// Exchanges contents, not widgets: both tiles stay in their cells and m_positionIndex is left
// alone. Nothing happens if a cell has no tile or both are the same.
void HLMB_SingleStaticConferencePageWidget::swapTiles(const QPoint &a, const QPoint &b)
{
    Tile *ta = tileAt(a.x(), a.y());
    Tile *tb = tileAt(b.x(), b.y());
    if (!ta || !tb || ta == tb)
        return;
    const tSTATIC_CONF_MEMBER_DATA da = ta->getMemberData();
    const tSTATIC_CONF_MEMBER_DATA db = tb->getMemberData();
    // All four old keys go before new ones are inserted. Done tile by tile, the removal for the
    // second could delete the entry just written for the first.
    m_memberIndex.remove(da.number);
    m_memberIndex.remove(db.number);
    m_callIndex.remove(da.callId);
    m_callIndex.remove(db.callId);
    ta->setMemberData(db);
    tb->setMemberData(da);
    for (Tile *t : {ta, tb}) {
        if (t->isEmpty())
            continue;
        // Calls are indexed for every tile that holds one, members only for tiles that are not
        // momentary, so a momentary participant is not found as a member by its number.
        if (!t->getCallId().isEmpty())
            m_callIndex.insert(t->getCallId(), t);
        if (!t->isMomentary())
            m_memberIndex.insert(t->getNumber(), t);
    }
}

// the member's tile stops being a member tile: a call on it goes on as a momentary participant
void HLMB_SingleStaticConferencePageWidget::releaseMemberTile(const QString &number)
{
    // Takes the entry out of the index at once, whatever happens to the tile. The call index is
    // left as it is, so events of a running call still reach the tile.
    Tile *t = m_memberIndex.take(number);
    if (!t)
        return;
    if (t->isConnected())
        t->setMomentary(true);
    else
        t->clearMember(true);
}

// ---- members -----------------------------------------------------------------------------------

void HLMB_SingleStaticConferencePageWidget::addPermanentMember(const tStaticConferenceMemberData &data)
{
    // Makes a record with number and member id only, and does so even while the grid is being
    // built, since no tile is touched. modifyPermanentMember fills in the rest.
    auto *m = new tSTATIC_MEMBER_FULL;
    m->number = data.number;
    m->memberId = data.memberId;
    // A number that is announced again replaces its record, so pointers to records must not be
    // kept across events. Deleting null for a new number does no harm.
    delete m_permanentMembers.value(data.number);
    m_permanentMembers.insert(data.number, m);
}

// The empty number is ruled out because a tile without one would otherwise match a copy without
// one.
bool HLMB_SingleStaticConferencePageWidget::temporaryShows(const QString &number) const
{
    return m_temporaryTile->isVisible() && !number.isEmpty() && m_temporaryTile->getNumber() == number;
}

void HLMB_SingleStaticConferencePageWidget::modifyPermanentMember(const tStaticConferenceMemberEV &e)
{
    if (!m_complete) {
        applyWhenComplete([this, e] { modifyPermanentMember(e); });
        return;
    }
    // The record leaves the map while it is changed and returns under its number further down.
    // Each early exit before that has to delete it, as the removal here does.
    tSTATIC_MEMBER_FULL *member = m_permanentMembers.take(e.number);
    if (member && !e.remove.isEmpty()) {
        releaseMemberTile(e.number);
        delete member;
        return;
    }
    if (!member)
        member = new tSTATIC_MEMBER_FULL;
    // An empty field means not reported, so the record keeps its value. An event that carries only
    // a new position leaves name, volume and the other settings as they were.
    if (!e.number.isEmpty())
        member->number = e.number;
    if (!e.memberId.isEmpty())
        member->memberId = e.memberId;
    if (!e.autoRinging.isEmpty())
        member->autoRinging = isOnText(e.autoRinging);
    if (!e.volume.isEmpty())
        member->volume = e.volume.toInt();
    if (!e.muted.isEmpty())
        member->muted = isOnText(e.muted);
    if (!e.denoise.isEmpty())
        member->denoise = isOnText(e.denoise);
    if (!e.dropSilence.isEmpty())
        member->dropSilence = isOnText(e.dropSilence);
    if (!e.detectTalk.isEmpty())
        member->detectTalk = isOnText(e.detectTalk);
    if (!e.talkingThreshold.isEmpty())
        member->talkingThreshold = e.talkingThreshold.toInt();
    if (!e.silenceThreshold.isEmpty())
        member->silenceThreshold = e.silenceThreshold.toInt();
    if (!e.buttonVisible.isEmpty())
        member->visible = isOnText(e.buttonVisible);
    if (!e.buttonPosX.isEmpty())
        member->posX = e.buttonPosX.toInt();
    if (!e.buttonPosY.isEmpty())
        member->posY = e.buttonPosY.toInt();
    if (!e.buttonName.isEmpty())
        member->name = e.buttonName;
    m_permanentMembers.insert(member->number, member);
    if (!e.remove.isEmpty()) {
        // a removal of a number that was no permanent member leaves nothing behind
        delete m_permanentMembers.take(member->number);
        return;
    }

    // A member that is not pinned to the desktop keeps its record but gives up its tile.
    if (!member->visible) {
        releaseMemberTile(member->number);
        return;
    }
    // In the large size a member placed in row 15 or below gets no tile, nor does one whose column
    // lies outside the grid; the record is kept all the same.
    Tile *t = member->posY < m_rows ? tileAt(member->posX, member->posY) : nullptr;
    if (!t)
        return;
    // A member moved by the PBX leaves its former cell. Moved onto another member's cell, it
    // trades cells with that one, as a drop in layout editing does; where it had no cell, the other
    // takes the first free one. So a member keeps a tile until its own event places it: the PBX
    // tells each member's cell apart, and an answer to an earlier move may come after a later one.
    Tile *former = m_memberIndex.value(member->number);
    // Momentary participants do not count as taken here, because their tile is dealt with further
    // down by moving the call away.
    const bool taken = !t->isEmpty() && !t->isMomentary() && t->getNumber() != member->number;
    // If A moves from (0,0) to (1,0), where B stands, the two tiles trade contents. B is then
    // shown at (0,0) until an event of its own places it.
    if (taken && former && former != t) {
        swapTiles(former->getPosition(), t->getPosition());
    } else {
        if (former && former != t)
            releaseMemberTile(member->number);
        // Searched only when another member is in the way. The tile found is empty, so the swap
        // leaves the wanted cell empty and the other member in the free one, with the indexes
        // updated.
        Tile *f = taken ? findFreeTile(false, false) : nullptr;
        if (f)
            swapTiles(f->getPosition(), t->getPosition());
        else if (taken)
            qDebug() << "HLMB_SingleStaticConferencePageWidget::modifyPermanentMember no free tile for" << t->getNumber()
                     << "whose cell" << member->number << "takes";
    }
    // The cell shows a momentary call that must not be lost. The member is first set up in a free
    // tile, then both trade places: the member arrives in its cell and the call goes on in the
    // other one.
    if (!t->isEmpty() && t->isMomentary()) {
        Tile *f = findFreeTile(false, false);
        // With no free tile the call stays where it is and the member is left without a tile; its
        // record has been updated by then.
        if (!f) {
            qDebug() << "HLMB_SingleStaticConferencePageWidget::modifyPermanentMember no free tile to move the call"
                     << "away from the cell of" << member->number;
            return;
        }
        f->setPartName(member->name);
        f->setPartNumber(member->number);
        f->setEmpty(false);
        f->setMomentary(false);
        f->setMuted(member->muted, false);
        f->setSmall(m_smallTiles);
        // The entry has to exist before the swap, which then moves it to the tile the member ends
        // up in.
        m_memberIndex.insert(member->number, f);
        qDebug() << "HLMB_SingleStaticConferencePageWidget::modifyPermanentMember swap" << f->getPosition()
                 << t->getPosition();
        swapTiles(f->getPosition(), t->getPosition());
        return;
    }
    // The enlarged copy is not part of the grid, so it has to be told separately if it shows this
    // member.
    if (temporaryShows(member->number)) {
        m_temporaryTile->setPartName(member->name);
        m_temporaryTile->setPartNumber(member->number);
        m_temporaryTile->setEmpty(false);
        m_temporaryTile->setMomentary(false);
        if (!t->isConnected())
            m_temporaryTile->setMuted(member->muted, true);
    }
    // Applies when no free tile was found for the member that stood here: its entry must go, or
    // its number would lead to a tile that now shows someone else.
    if (!t->isEmpty() && !t->isMomentary() && t->getNumber() != member->number)
        m_memberIndex.remove(t->getNumber());
    t->setPartName(member->name);
    t->setPartNumber(member->number);
    t->setEmpty(false);
    t->setMomentary(false);
    // Ends the promise made when a newly pinned member was saved; from here on the tile counts as
    // taken because it is no longer empty.
    t->setReserved(false);
    // During a call the tile shows the microphone state of the call, which the member's stored
    // setting must not overwrite.
    if (!t->isConnected())
        t->setMuted(member->muted, false);
    t->setSmall(m_smallTiles);
    m_memberIndex.insert(member->number, t);
}

// Applies one change to many members at once: to the defaults for new values, or to the existing
// records that pass the filters.
void HLMB_SingleStaticConferencePageWidget::setStaticConferenceMembers_EV(const tStaticConferenceMembersEV &e)
{
    if (!m_complete) {
        applyWhenComplete([this, e] { setStaticConferenceMembers_EV(e); });
        return;
    }
    // Copies only the reported fields and keeps them as text, because the settings form is later
    // given the structure in this shape.
    const auto take = [&e](auto &target) {
        if (!e.autoRinging.isEmpty())
            target.autoRinging = e.autoRinging;
        if (!e.volume.isEmpty())
            target.volume = e.volume;
        if (!e.muted.isEmpty())
            target.muted = e.muted;
        if (!e.denoise.isEmpty())
            target.denoise = e.denoise;
        if (!e.dropSilence.isEmpty())
            target.dropSilence = e.dropSilence;
        if (!e.detectTalk.isEmpty())
            target.detectTalk = e.detectTalk;
        if (!e.talkingThreshold.isEmpty())
            target.talkingThreshold = e.talkingThreshold;
        if (!e.silenceThreshold.isEmpty())
            target.silenceThreshold = e.silenceThreshold;
    };
    // An event marked as default touches neither records nor tiles; loadSettingsPage shows these
    // values the next time the settings open.
    if (!e.isDefault.isEmpty()) {
        take(m_membersDefault);
        return;
    }
    for (tSTATIC_MEMBER_FULL *m : qAsConst(m_permanentMembers)) {
        // A filter on visible buttons asks for a tile as well. With the filter "True", an
        // auto-mute filter "False" and muted "On", the members muted are those pinned, holding a
        // tile and not muted automatically; the others are skipped together with all their fields.
        if (!e.filterVisibleButtons.isEmpty()) {
            Tile *t = m_memberIndex.value(m->number);
            if (m->visible != isTrueText(e.filterVisibleButtons) || !t)
                continue;
            if (!e.filterAutoMuted.isEmpty() && t->isAutoMuted() != isTrueText(e.filterAutoMuted))
                continue;
            // A tile without a call shows the member's own setting and follows it at once. A
            // connected tile waits for its call event.
            if (!t->isConnected() && !e.muted.isEmpty()) {
                t->setMuted(isOnText(e.muted), false);
                if (temporaryShows(m->number))
                    m_temporaryTile->setMuted(isOnText(e.muted), true);
            }
        }
        if (!e.autoRinging.isEmpty())
            m->autoRinging = isOnText(e.autoRinging);
        if (!e.volume.isEmpty())
            m->volume = e.volume.toInt();
        if (!e.muted.isEmpty())
            m->muted = isOnText(e.muted);
        if (!e.denoise.isEmpty())
            m->denoise = isOnText(e.denoise);
        if (!e.dropSilence.isEmpty())
            m->dropSilence = isOnText(e.dropSilence);
        if (!e.detectTalk.isEmpty())
            m->detectTalk = isOnText(e.detectTalk);
        if (!e.talkingThreshold.isEmpty())
            m->talkingThreshold = e.talkingThreshold.toInt();
        if (!e.silenceThreshold.isEmpty())
            m->silenceThreshold = e.silenceThreshold.toInt();
    }
}

// ---- calls -------------------------------------------------------------------------------------

void HLMB_SingleStaticConferencePageWidget::setStaticConferenceCall_EV(const tStaticConferenceCallEV &e)
{
    // The order of the two tests matters: the burst is counted only for events that could be
    // applied now, not for those that have to wait anyway.
    if (!m_complete || burstSliceSpent()) {
        applyWhenComplete([this, e] { setStaticConferenceCall_EV(e); });
        return;
    }
    // An event with a scope speaks for the whole room and names no call. Only its microphone state
    // is used, and only tiles with a call take it.
    if (!e.scope.isEmpty()) {
        if (e.muted.isEmpty())
            return;
        const bool filtered = !e.filterAutoMuted.isEmpty();
        const bool filter = isTrueText(e.filterAutoMuted);
        const bool muted = isOnText(e.muted);
        for (Tile *t : qAsConst(m_positionIndex)) {
            // Without an auto-mute filter all connected tiles are changed; with "False", for
            // example, those that were muted automatically keep their state.
            if (!t->isConnected() || (filtered && t->isAutoMuted() != filter))
                continue;
            t->setMuted(muted, false);
            if (temporaryShows(t->getNumber()))
                m_temporaryTile->setMuted(muted, true);
        }
        return;
    }

    // The call id comes first, since it is unique to a call. The number is the second choice, for
    // the first event of a member's call, when the tile has no call id yet.
    const QString &c = e.callId;
    Tile *t = m_callIndex.value(c);
    bool enterCall = false;
    if (!t) {
        t = m_memberIndex.value(e.number);
        // A second call from the same number must not replace the one shown on the member's tile.
        // It is treated as unknown and gets a momentary tile of its own.
        if (t && !t->getCallId().isEmpty() && t->getCallId() != c) {
            qDebug() << "Numer w kafelku sie zgadza ale mam juz w nim inne call id" << e.number << t->getCallId() << c;
            t = nullptr;
        } else if (t) {
            // Remembers that the tile was found by number, so that the call id is put into the
            // index at the end. Later events then find the tile directly.
            enterCall = true;
        }
    }
    // Name for the log: the one in the event, otherwise the one on the tile. If both are empty,
    // addConferenceLog writes the number.
    const auto who = [&e](Tile *tile) { return e.name.isEmpty() && tile ? tile->getName() : e.name; };
    if (!t) {
        if (!e.remove.isEmpty()) {
            // a call that leaves before the desktop knew it leaves nothing behind
            qDebug() << "HLMB_SingleStaticConferencePageWidget::setStaticConferenceCall_EV release of an unknown call" << c;
            return;
        }
        // Returns null when the whole desktop is full; the event then has no effect and writes no
        // log line.
        Tile *n = addMomentaryPartToConference(c, e.number, e.name, true);
        if (n) {
            n->setConnected(true);
            n->applyCallData(e);
            addConferenceLog(who(n), e.number, ConfLog_PartConnect, QString());
        }
        return;
    }
    // A call has ended. The log line comes first, because name, number and dialing state are read
    // from the tile before it is reset.
    if (!e.remove.isEmpty()) {
        addConferenceLog(who(t), e.number.isEmpty() ? t->getNumber() : e.number,
                         t->isDialing() ? ConfLog_PartReleasedWhileDialing : ConfLog_PartReleased, QString());
        // Kept in a variable because the steps below reset the tile, while the record and the
        // enlarged copy are looked up by number.
        const QString number = t->getNumber();
        t->setConnected(false);
        // With the call gone the tile shows the member's stored microphone setting again instead
        // of the last state of the call.
        if (const tSTATIC_MEMBER_FULL *m = m_permanentMembers.value(number))
            t->setMuted(m->muted, false);
        if (temporaryShows(number)) {
            m_temporaryTile->setConnected(false);
            if (t->isMomentary()) {
                m_temporaryTile->clearMember(true);
                m_temporaryTile->setVisible(false);
            }
        }
        // A momentary participant has no place on the desktop without a call, so its tile becomes
        // free. A permanent member's tile stays, and only the call id is forgotten.
        if (t->isMomentary()) {
            // the call id was cleared with the connection: the index still knows the tile
            m_callIndex.remove(c);
            t->clearMember(true);
        } else {
            m_callIndex.remove(c);
        }
        return;
    }
    bool dialing = t->isDialing();
    if (!e.dialing.isEmpty()) {
        // Written on the change to dialing only, so repeated events while the phone rings add no
        // further lines.
        if (!t->isDialing())
            addConferenceLog(who(t), e.number.isEmpty() ? t->getNumber() : e.number, ConfLog_PartDialing, QString());
        dialing = true;
    } else {
        // Logs the moment of connecting: either the tile had no call before, or it was dialing
        // until now. Further events of a running call add nothing.
        if (!t->isConnected() || t->isDialing())
            addConferenceLog(who(t), e.number.isEmpty() ? t->getNumber() : e.number, ConfLog_PartConnect, QString());
        dialing = false;
    }
    t->setDialing(dialing);
    // Connected is set for a dialing tile too: on a tile it means that there is a call, answered
    // or not. releaseMemberTile relies on this to keep such calls visible.
    t->setConnected(true);
    t->setCallId(c);
    t->applyCallData(e);
    t->setAutoMuted(!e.autoMuted.isEmpty());
    t->setTalking(e.talkState.startsWith(QLatin1String("Talking"), Qt::CaseInsensitive));
    // Repeats the same steps on the enlarged copy, which would otherwise show an outdated state
    // while it is open.
    if (temporaryShows(t->getNumber())) {
        m_temporaryTile->setDialing(dialing);
        m_temporaryTile->setConnected(true);
        m_temporaryTile->setCallId(c);
        m_temporaryTile->applyCallData(e);
        m_temporaryTile->setTalking(t->isTalking());
    }
    if (enterCall)
        m_callIndex.insert(c, t);
}

// Gives a participant who is no pinned member the first free tile and indexes it by call id, so
// that later events of the call find it.
HLMB_SingleStaticConferencePageWidget::Tile *
HLMB_SingleStaticConferencePageWidget::addMomentaryPartToConference(const QString &callid, const QString &num,
                                                                    const QString &name, bool momentaryPart)
{
    qDebug() << "HLMB_SingleStaticConferencePageWidget::addMomentaryPartToConference" << num << name << momentaryPart
             << callid;
    // Asking twice for the same call returns the tile it has, so a call cannot take up two of
    // them.
    if (Tile *known = m_callIndex.value(callid))
        return known;
    // Looks in all built rows but does not push another momentary participant out; without a free
    // tile the caller gets null.
    Tile *t = findFreeTile(true, false);
    if (!t)
        return nullptr;
    t->setPartName(name);
    t->setPartNumber(num);
    t->setMomentary(momentaryPart);
    t->setInCall(false);
    t->setCallId(callid);
    t->setSmall(m_smallTiles);
    m_callIndex.insert(callid, t);
    return t;
}

// The argument is used as a call id, since it is looked up in m_callIndex; a phone number would
// find nothing there. An unknown id is ignored.
void HLMB_SingleStaticConferencePageWidget::onDeleteMomentaryPart(const QString &number)
{
    if (Tile *t = m_callIndex.take(number)) {
        qDebug() << "czyszcze widget" << t->getPosition();
        t->clearMember(true);
    }
}

// Goes through the tiles with a call only, so the operator's own pinned tile without a call does
// not count. Without an own number the answer is false.
bool HLMB_SingleStaticConferencePageWidget::isOperatorInConference() const
{
    const QString own = UserInfo::catalogNumber();
    for (Tile *t : qAsConst(m_callIndex)) {
        if (!own.isEmpty() && t->getNumber() == own)
            return true;
    }
    return false;
}

void HLMB_SingleStaticConferencePageWidget::sendMicStateToLogsFronConferenceCall_EV(const tStaticConferenceCallEV &e)
{
    if (e.muted.isEmpty())
        return;
    // The event tells whether the participant is muted, the log whether the microphone is on, so
    // the meaning is turned round: muted off becomes microphone on.
    const bool on = PbxOnOff::isOff(e.muted);
    tCONF_LOG_CMD cmd = on ? ConfLog_MicOn : ConfLog_MicOff;
    if (!e.scope.isEmpty())
        cmd = on ? ConfLog_MicOnAll : ConfLog_MicOffAll;
    addConferenceLog(e.name, e.number, cmd, QString());
}

// Writes one line with the current time. The last argument is not used. Commands that concern the
// whole room leave out the participant.
void HLMB_SingleStaticConferencePageWidget::addConferenceLog(const QString &name, const QString &number,
                                                             tCONF_LOG_CMD cmd, const QString &)
{
    QString text;
    bool namesParticipant = true;
    switch (cmd) {
    case ConfLog_Unknown: text = tr("Unknown commwnd for"); break;
    case ConfLog_MicOffAll: text = tr("Mic off: for all"); namesParticipant = false; break;
    case ConfLog_MicOnAll: text = tr("Mic on: for all"); namesParticipant = false; break;
    case ConfLog_MicOff: text = tr("Mic off"); break;
    case ConfLog_MicOn: text = tr("Mic on"); break;
    case ConfLog_PartConnect: text = tr("Part connect"); break;
    case ConfLog_ConferenceBegin: text = tr("Conference begin"); namesParticipant = false; break;
    case ConfLog_ConferenceFinished: text = tr("Conference finished"); namesParticipant = false; break;
    case ConfLog_PartDialing: text = tr("Part dialing"); break;
    case ConfLog_PartReleased: text = tr("Part released"); break;
    case ConfLog_PartReleasedWhileDialing: text = tr("Part released while dialing"); break;
    default: text = tr("Unknown commwnd for"); break; // the ad-hoc conference's own commands
    }
    // The time format ends in a space and another one follows, which gives for example "14:05:09
    // Part connect: 203" when no name is known.
    QString line = QTime::currentTime().toString(QStringLiteral("hh:mm:ss ")) + QLatin1Char(' ') + text;
    if (namesParticipant)
        line += QStringLiteral(": ") + (name.isEmpty() ? number : name);
    // names come from the PBX and the log is rich text
    m_logs->append(line.toHtmlEscaped());
}

QString HLMB_SingleStaticConferencePageWidget::logText() const
{
    return m_logs->toPlainText();
}

// ---- temporary tile, drag and drop -------------------------------------------------------------

void HLMB_SingleStaticConferencePageWidget::onShowMeInTemporaryWidget(HLMB_StaticConferenceWidgetForSingleConfMember *w)
{
    // While the copy is open, any request closes it, also one from another tile; it takes a second
    // one to open the copy there.
    if (m_temporaryTile->isVisible()) {
        hideTemporaryTile();
        return;
    }
    if (!w || w->isEmpty() || w == m_temporaryTile)
        return;
    tSTATIC_CONF_MEMBER_DATA data = w->getMemberData();
    // The copy uses the large face even when the desktop shows small tiles.
    data.small = false;
    {
        // the copy shows the tile's state; its own changes are no events of the room
        const QSignalBlocker quiet(m_temporaryTile);
        m_temporaryTile->setMemberData(data);
    }
    // its form's size, unless the desktop is narrower: then the desktop's width, as far as the face allows
    const QSize face = m_temporaryTile->faceMinimumSize(false);
    // Aims at 360 wide, no wider than the desktop, but at least as wide as the face needs. For a
    // face of 120, a desktop of 1000 gives 360, one of 300 gives 300 and one of 90 gives 120.
    m_temporaryTile->setFixedSize(qMax(face.width(), qMin(360, m_pageDesktop->width())), qMax(face.height(), 59));
    QPoint at = w->pos();
    const QPoint shown = shownCell(w->getPosition().x(), w->getPosition().y());
    // In the last column the copy grows to the left. A tile at 900 with a width of 100 puts a copy
    // of 360 at 640, so both end at 1000.
    if (shown.x() == m_shownColumns - 1)
        at.rx() -= m_temporaryTile->width() - w->width();
    if (shown.y() == shownCell(m_columns - 1, m_maxRows - 1).y())
        at.ry() -= m_temporaryTile->height() - w->height();
    // wrapped lines end at other places than the grid's rows: the copy stays on the desktop
    at.setX(qMax(0, qMin(at.x(), m_pageDesktop->width() - m_temporaryTile->width())));
    // The lower limit is applied last: a copy larger than the desktop starts at 0 and shows its
    // beginning.
    at.setY(qMax(0, qMin(at.y(), m_pageDesktop->height() - m_temporaryTile->height())));
    m_temporaryTile->move(at);
    m_temporaryTile->setVisible(true);
    m_temporaryTile->raise();
}

// The contents stay in the hidden copy. That does no harm, as temporaryShows looks at the
// visibility first and updates stop reaching it.
void HLMB_SingleStaticConferencePageWidget::hideTemporaryTile()
{
    m_temporaryTile->setVisible(false);
}

void HLMB_SingleStaticConferencePageWidget::leaveEvent(QEvent *event)
{
    hideTemporaryTile();
    QWidget::leaveEvent(event);
}

void HLMB_SingleStaticConferencePageWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Tiles can be moved only in state 2, layout editing. Both this handler and dragMoveEvent have
    // to accept, or the drop is refused.
    if (event->mimeData()->hasFormat(QLatin1String(ConferenceTile::DragFormat)) && m_editState == 2) {
        qDebug() << "DRAG";
        event->acceptProposedAction();
    }
}

void HLMB_SingleStaticConferencePageWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(ConferenceTile::DragFormat)) && m_editState == 2)
        event->acceptProposedAction();
}

void HLMB_SingleStaticConferencePageWidget::dropEvent(QDropEvent *event)
{
    qDebug() << "DROP";
    if (!event->mimeData()->hasFormat(QLatin1String(ConferenceTile::DragFormat)))
        return;
    event->acceptProposedAction();
    // childAt returns the innermost widget under the mouse, often a label or button within a tile,
    // so the loop climbs until it meets a tile. Beside the tiles it ends with null, which
    // dropTileOn turns down.
    QWidget *hit = m_pageDesktop->childAt(m_pageDesktop->mapFrom(this, event->pos()));
    while (hit && hit->objectName() != QLatin1String(kTileName))
        hit = hit->parentWidget();
    dropTileOn(qobject_cast<Tile *>(event->source()), qobject_cast<Tile *>(hit));
}

// Both pointers may be null, for instance when the drag came from elsewhere or ended beside the
// tiles; nothing is changed then.
void HLMB_SingleStaticConferencePageWidget::dropTileOn(Tile *source, Tile *target)
{
    // The last condition turns away a tile from another room's page: it has a position too, but
    // the tile at that position here is a different object.
    if (!source || !target || source == m_temporaryTile || target == m_temporaryTile || m_editState != 2 ||
        tileAt(source->getPosition().x(), source->getPosition().y()) != source)
        return;
    const QPoint a = source->getPosition();
    const QPoint b = target->getPosition();
    if (a == b)
        return;
    // The tiles trade places at once, without waiting for the PBX. The requests below report the
    // new cells, one for each tile with a number, so moving a member to an empty cell sends one
    // and a trade sends two.
    swapTiles(a, b);
    for (const QPoint &cell : {a, b}) {
        Tile *t = tileAt(cell.x(), cell.y());
        if (!t || t->getNumber().isEmpty())
            continue;
        // Carries number and position only; the empty fields leave the rest of the member as it
        // is.
        tStaticConferenceMemberEV m;
        m.number = t->getNumber();
        m.buttonPosX = QString::number(cell.x());
        m.buttonPosY = QString::number(cell.y());
        emit staticConferenceSetMember(m);
    }
}

// ---- clearing ----------------------------------------------------------------------------------

void HLMB_SingleStaticConferencePageWidget::clearConferenceDesktop()
{
    // Empties the page for another room. The tiles, their size and the log text are kept, so
    // nothing has to be built again.
    m_settingsForm->stopTransferWait();
    // Waiting events belong to the room being left and would otherwise fill the emptied tiles. A
    // grid still under construction goes on being built.
    m_pending.clear();
    for (Tile *t : qAsConst(m_positionIndex)) {
        t->clearMember(true);
        t->setEditMode(false);
        t->setAddToOtherMode(false);
    }
    hideTemporaryTile();
    // The indexes point at tiles that are empty now, so both are cleared along with them.
    m_memberIndex.clear();
    m_callIndex.clear();
    qDeleteAll(m_permanentMembers);
    m_permanentMembers.clear();
    m_settings = tStaticConferenceSettingsEV();
    m_membersDefault = tStaticConferenceMembersEV();
    // Set directly and not through setIsInEdit, which would ask about unsaved changes or emit
    // signals on the way out of an edit.
    m_editState = 0;
    m_stack->setCurrentWidget(m_desktopArea);
}

void HLMB_SingleStaticConferencePageWidget::onAnnTransferFinished(int errCode, const QString &errTxt)
{
    m_settingsForm->onAnnTransferFinished(errCode, errTxt);
}

// ---- settings ----------------------------------------------------------------------------------

void HLMB_SingleStaticConferencePageWidget::setStaticConferenceConferenceSettings_EV(const tStaticConferenceSettingsEV &e)
{
    // The settings are merged at once even while the grid is being built, because no tile is
    // involved; only the change of size below has to wait.
    takeReportedSettings(m_settings, e);
    if (!e.buttonsSize.isEmpty())
        m_settings.buttonsSize = e.buttonsSize;
    // Comes after the merge, so a clear request empties the pin whatever the event brought in its
    // other fields.
    if (!e.pinClear.isEmpty())
        m_settings.pin.clear();
    if (!e.buttonsSize.isEmpty()) {
        // Any value that does not begin with "small" means the large grid.
        const bool small = e.buttonsSize.startsWith(QLatin1String("small"), Qt::CaseInsensitive);
        if (m_complete)
            setDesktopSize(small);
        else
            applyWhenComplete([this, small] { setDesktopSize(small); });
    }
}

// ---- editing -----------------------------------------------------------------------------------

void HLMB_SingleStaticConferencePageWidget::setIsInEdit(int s)
{
    // Switches between the states: 2 moves tiles, 3 shows the settings, 4 the member table, 5
    // prepares tiles for adding to another conference and 6 shows the log. 0 and 1 lead back to
    // the desktop; 1 asks about unsaved changes first, while 0 discards them without a question.
    // Asking for the current state does nothing.
    if (s == m_editState)
        return;
    hideTemporaryTile();
    switch (s) {
    case 2:
        for (Tile *t : qAsConst(m_positionIndex))
            t->setEditMode(true);
        emit staticConferenceDesktopEditOpen();
        break;
    case 3:
        m_stack->setCurrentWidget(m_settingsArea);
        loadSettingsPage();
        break;
    case 4:
        m_stack->setCurrentWidget(m_membersArea);
        // Fills the table afresh from the records on each opening, so rows left from an earlier
        // edit do not show up again.
        fillMembersTable();
        m_membersChanged = false;
        break;
    case 5:
        for (Tile *t : qAsConst(m_positionIndex))
            t->setAddToOtherMode(true);
        break;
    case 6: m_stack->setCurrentWidget(m_pageLogs); break;
    case 0:
    case 1:
        if (m_editState == 2) {
            for (Tile *t : qAsConst(m_positionIndex))
                t->setEditMode(false);
            emit staticConferenceDesktopEditOpen();
        } else if (m_editState == 5) {
            for (Tile *t : qAsConst(m_positionIndex))
                t->setAddToOtherMode(false);
        } else if (s == 1) {
            // m_editState still holds the page being left, which hasUnsavedChanges and the choice
            // of the save slot below depend on.
            if (hasUnsavedChanges()) {
                const auto answer = QMessageBoxMultiLang::question(
                    this, tr("Unsaved changes"), tr("There are unsaved changes in conference. What do you want to do?"),
                    QMessageBox::Apply | QMessageBox::Discard, QMessageBox::Apply);
                if (answer == QMessageBox::Apply) {
                    qDebug() << "Zapis ustawien konf. stat. do centrali";
                    // Saving here takes the same path as the buttons on the pages, so both ways
                    // send the same requests.
                    if (m_editState == 3)
                        on_pushButton_saveToPBX_released();
                    else if (m_editState == 4)
                        on_pushButton_saveToPBX_members_released();
                } else {
                    qDebug() << "Anulowanie zapisu ustawien konf.stat.!";
                    emit sendConferencEditUnlockReq();
                }
            } else {
                qDebug() << "Nie ma potrzeby zapisu ustawien konf.stat. - brak zmian!";
                // Leaving the log sends no unlock request; leaving the other pages without changes
                // does.
                if (m_editState != 6)
                    emit sendConferencEditUnlockReq();
            }
            s = 0;
        }
        m_stack->setCurrentWidget(m_desktopArea);
        break;
    default: break;
    }
    // Written last, because the branches above compare with the state being left.
    m_editState = s;
}

// Only the member table and the settings form can hold unsaved input. Moved tiles are reported
// with each drop, so layout editing has nothing to save.
bool HLMB_SingleStaticConferencePageWidget::hasUnsavedChanges() const
{
    if (m_editState == 4)
        return m_membersChanged;
    if (m_editState == 3)
        return m_settingsForm->isChanged();
    return false;
}

// The large grid has rows 0 to 14 only. If a permanent member stands in rows 15 to 29, the form is
// told to lock the size, since that member would lose its visible place. Momentary participants do
// not count.
void HLMB_SingleStaticConferencePageWidget::loadSettingsPage()
{
    bool sizeLocked = false;
    if (m_smallTiles) {
        for (int y = 15; y < 30 && !sizeLocked; ++y) {
            for (int x = 0; x < m_columns; ++x) {
                Tile *t = tileAt(x, y);
                if (t && !t->isEmpty() && !t->isMomentary()) {
                    sizeLocked = true;
                    break;
                }
            }
        }
    }
    m_settingsForm->setSettings(m_settings, m_membersDefault, sizeLocked);
}

// Reads the form into two structures and sends them as one request. m_settings stays unchanged
// here; it follows when the settings event comes in.
void HLMB_SingleStaticConferencePageWidget::on_pushButton_saveToPBX_released()
{
    tStaticConferenceSettingsEV s;
    tStaticConferenceMembersEV m;
    m_settingsForm->getSettings(s, m);
    emit sendConferenceAndMembersSettingsToPBX(s, m);
    m_stack->setCurrentWidget(m_desktopArea);
    m_settingsForm->on_pushButton_annOk_released();
}

// Only asks for the edit to end. The page and m_editState stay as they are until setIsInEdit or
// clearConferenceDesktop is called; the cancel and close slots below work the same way.
void HLMB_SingleStaticConferencePageWidget::on_pushButton_cancel_released()
{
    m_settingsForm->on_pushButton_annOk_released();
    emit sendCancelConferenceEdit();
}

void HLMB_SingleStaticConferencePageWidget::on_pushButton_cancel_membersEdit_released()
{
    emit sendCancelConferenceEdit();
}

void HLMB_SingleStaticConferencePageWidget::on_pushButton_closeLogs_released()
{
    emit sendCancelConferenceEdit();
}

void HLMB_SingleStaticConferencePageWidget::on_pushButton_clearLogs_released()
{
    m_logs->clear();
}

// Characters other than ASCII letters, digits, underscore and hyphen are replaced, a whole run by
// one underscore: "Sala 1/A" becomes "Sala_1_A". Without a name the conference id is used, and
// without that the word room.
QString HLMB_SingleStaticConferencePageWidget::proposedLogFileName() const
{
    // the room's name, with what a file name cannot hold replaced
    QString room = m_settings.name;
    room.replace(QRegularExpression(QStringLiteral("[^\\w\\-]+")), QStringLiteral("_"));
    if (room.isEmpty())
        room = m_settings.conferenceId.isEmpty() ? QStringLiteral("room") : m_settings.conferenceId;
    return tr("Conference") + QLatin1Char('_') + room + QLatin1Char('_') +
           QDateTime::currentDateTime().toString(QStringLiteral("hhmmssddMMyyyy")) + QStringLiteral(".txt");
}

void HLMB_SingleStaticConferencePageWidget::on_pushButton_saveLogs_released()
{
    const QString start = QDir(PlatformUser::downloadFolder()).filePath(proposedLogFileName());
    const QString path = QFileDialog::getSaveFileName(this, tr("Save file as..."), start, tr("All Files (*)"));
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty())
        return;
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning() << "HLMB_SingleStaticConferencePageWidget::on_pushButton_saveLogs_released cannot write" << path
                   << file.errorString();
        return;
    }
    // Declared after the file and therefore destroyed before it, so the buffered text is written
    // while the file is still open. The codec is set before the first output, which would
    // otherwise use the system's encoding.
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << m_logs->toPlainText();
}

// Sorting has to be off when this is called. With sorting on, setting the name could move the row,
// and the following cells would land in another member's row.
void HLMB_SingleStaticConferencePageWidget::addMemberRow(const QString &name, const QString &number, bool pinned)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto *nameItem = new QTableWidgetItem(name);
    m_table->setItem(row, 0, nameItem);
    auto *numberItem = new QTableWidgetItem(number);
    numberItem->setData(Qt::DisplayRole, number);
    // The number identifies the member when the table is saved, so it cannot be edited; the name
    // cell stays editable.
    numberItem->setFlags(numberItem->flags() & ~Qt::ItemIsEditable);
    m_table->setItem(row, 1, numberItem);
    auto *pin = new QTableWidgetItem(QString());
    pin->setFlags(pin->flags() & ~Qt::ItemIsEditable);
    pin->setTextAlignment(Qt::AlignCenter);
    m_table->setItem(row, 2, pin);
    // Needs the pin item to be in the table already, because setPinned looks it up by row.
    setPinned(row, pinned);
    const bool dark = AppGlobals::isDarkMode();
    auto *remove = new QTableWidgetItem(
        QIcon(dark ? AppGlobals::themeIconFolder() + QStringLiteral("baseline_delete_forever_24dp.png")
                   : QStringLiteral(":/Icons/dialquin/Resources/UI/baseline_delete_forever_black_24dp.png")),
        QString());
    remove->setFlags(remove->flags() & ~Qt::ItemIsEditable);
    remove->setTextAlignment(Qt::AlignCenter);
    m_table->setItem(row, 3, remove);
}

void HLMB_SingleStaticConferencePageWidget::setPinned(int row, bool pinned)
{
    QTableWidgetItem *pin = m_table->item(row, 2);
    if (!pin)
        return;
    // State and icon are set together, so that what is saved is what the cell shows.
    pin->setData(kPinnedRole, pinned);
    pin->setIcon(QIcon(pinned ? QStringLiteral(":/Icons/dialquin/Resources/UI/book_on.png")
                              : QStringLiteral(":/Icons/dialquin/Resources/UI/book_off.png")));
}

void HLMB_SingleStaticConferencePageWidget::fillMembersTable()
{
    QElapsedTimer took;
    took.start();
    m_table->setRowCount(0);
    // Off while the rows are added, as addMemberRow requires, and on again afterwards. The table
    // opens sorted by name whatever order was chosen last time.
    m_table->setSortingEnabled(false);
    for (const tSTATIC_MEMBER_FULL *m : qAsConst(m_permanentMembers))
        addMemberRow(m->name, m->number, m->visible);
    m_table->setSortingEnabled(true);
    m_sortColumn = 0;
    m_sortOrder = Qt::AscendingOrder;
    m_table->sortItems(0, Qt::AscendingOrder);
    qDebug() << "HLMB_SingleStaticConferencePageWidget::fillMembersTable" << took.elapsed() << "ms";
}

// Adds a row to the open table, not pinned; nothing is sent until the members are saved. A number
// already listed is refused with false. The first argument is not used.
bool HLMB_SingleStaticConferencePageWidget::addNumberToMembersList(const QString &, const QString &number,
                                                                   const QString &name)
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, 1) && m_table->item(row, 1)->text() == number) {
            qDebug() << "Nie dodam numeru:" << number << "ponieważ jest już liscie!";
            return false;
        }
    }
    m_table->setSortingEnabled(false);
    addMemberRow(name, number, false);
    m_table->setSortingEnabled(true);
    // Puts the new row into its place in the order the user chose last.
    m_table->sortItems(m_sortColumn, m_sortOrder);
    m_membersChanged = true;
    return true;
}

// A click on the column in use turns the order round, a click on the other one starts ascending.
// After opening, sorted by name ascending, a click on the name gives descending and then one on
// the number gives ascending.
void HLMB_SingleStaticConferencePageWidget::onHeaderClicked(int c)
{
    m_table->setSortingEnabled(true);
    if (c == 0 || c == 1) {
        const Qt::SortOrder order = c == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                          : Qt::AscendingOrder;
        m_table->sortItems(c, order);
        m_sortColumn = c;
        m_sortOrder = order;
    } else {
        // The pin and remove columns have no order of their own; sorting by the remembered column
        // keeps the rows as they were.
        m_table->sortItems(m_sortColumn, m_sortOrder);
    }
}

void HLMB_SingleStaticConferencePageWidget::on_tableWidget_cellClicked(int row, int column)
{
    if (column == 2) {
        m_membersChanged = true;
        const bool pinned = m_table->item(row, 2)->data(kPinnedRole).toBool();
        if (!pinned) {
            int count = 0;
            for (int r = 0; r < m_table->rowCount(); ++r)
                count += m_table->item(r, 2)->data(kPinnedRole).toBool() ? 1 : 0;
            // The limit is the number of cells in the current size, 300 small or 150 large. Only
            // pinning is limited; taking a pin away is possible at any time.
            if (count >= m_rows * m_columns) {
                qDebug() << "nie można dodać wiecej do pulpitu!!";
                const QString text = tr("There in no more empty slots on conference desktop. ") + QLatin1Char('\n') +
                                     (m_smallTiles ? tr("You can change number of slots in options.")
                                                   : tr("Try to remove unnecessary members."));
                QMessageBoxMultiLang::warning(this, tr("Warning"), text, QMessageBox::Ok, QMessageBox::Ok);
                return;
            }
        }
        setPinned(row, !pinned);
    } else if (column == 3) {
        m_membersChanged = true;
        // Takes the row out of the table only. The member is deleted at the PBX when saving finds
        // its number missing.
        m_table->removeRow(row);
    }
}

void HLMB_SingleStaticConferencePageWidget::on_pushButton_saveToPBX_members_released()
{
    // Has to run before the table is filled again, as the changes exist only in its rows.
    findChangesInMembersAndSend();
    emit sendConferenceNoChangeSettingsToPBX();
    m_stack->setCurrentWidget(m_desktopArea);
    m_membersChanged = false;
}

// Compares the edited table with the member records and sends one request per difference. It
// empties the table on the way, so it must not run again before fillMembersTable: an empty table
// reads as all members deleted.
void HLMB_SingleStaticConferencePageWidget::findChangesInMembersAndSend()
{
    struct Row
    {
        QString name;
        QString number;
        bool pinned = false;
    };
    // The hash gives quick access by number but has no order; the list next to it keeps the order
    // of the table for the members to be added.
    QHash<QString, Row> edited;
    QStringList order;
    // Without sorting, row 0 stays the row being read until it is removed.
    m_table->setSortingEnabled(false);
    while (m_table->rowCount() > 0) {
        Row r;
        r.name = m_table->item(0, 0) ? m_table->item(0, 0)->text() : QString();
        r.number = m_table->item(0, 1) ? m_table->item(0, 1)->text() : QString();
        r.pinned = m_table->item(0, 2) && m_table->item(0, 2)->data(kPinnedRole).toBool();
        m_table->removeRow(0);
        if (!edited.contains(r.number))
            order << r.number;
        edited.insert(r.number, r);
    }
    m_table->setSortingEnabled(true);

    // the cell of a member that is pinned now: its tile, or a free cell promised to it
    const auto placeFor = [this](const QString &number, QPoint *cell) {
        if (Tile *t = m_memberIndex.value(number)) {
            *cell = t->getPosition();
            return true;
        }
        // For a new pin a momentary participant may lose its tile, as the permanent member comes
        // first.
        Tile *f = findFreeTile(false, true);
        if (!f) {
            qDebug() << "ERROR: to sie nie powinno prytrafic - nie znalazlem wolnego widgetu do dodania membersa!!";
            return false;
        }
        // The cell is marked at once, because the member appears on it only with the event from
        // the PBX. Without the mark the next pinned member in this run would get the same cell.
        f->setReserved(true);
        *cell = f->getPosition();
        return true;
    };

    // A copy of the list, so the loop does not depend on the map staying unchanged while the
    // signals below are handled.
    const QList<tSTATIC_MEMBER_FULL *> members = m_permanentMembers.values();
    for (const tSTATIC_MEMBER_FULL *p : members) {
        if (!edited.contains(p->number)) {
            qDebug() << "DEL" << p->number;
            emit staticConferenceDelMember(p->number);
            continue;
        }
        // Numbers found among the records leave both containers, so what remains after the loop
        // are the new members.
        const Row e = edited.take(p->number);
        order.removeOne(p->number);
        // Only pin and name can be changed in the table; if both are as before, nothing is sent.
        if (e.pinned == p->visible && e.name == p->name)
            continue;
        qDebug() << "Visible" << p->visible << e.pinned << p->number;
        tStaticConferenceMemberEV m;
        m.number = p->number;
        // Covers a new pin and a new name of a pinned member. The latter keeps its cell, because
        // placeFor finds its tile first.
        if (e.pinned) {
            QPoint cell;
            if (!placeFor(p->number, &cell))
                continue;
            m.buttonName = e.name;
            m.buttonVisible = QStringLiteral("On");
            m.buttonPosX = QString::number(cell.x());
            m.buttonPosY = QString::number(cell.y());
            emit staticConferenceSetMember(m);
            continue;
        }
        if (p->visible) {
            // unpinned: the PBX resets the member, its tile included
            tStaticConferenceMemberEV reset;
            reset.number = p->number;
            reset.resetScope = QStringLiteral("all");
            emit staticConferenceSetMember(reset);
        }
        // A pinned member 203 that is renamed and unpinned gets two requests: the reset of all,
        // then the new name with the button off. Without a new name the reset is enough.
        if (e.name != p->name) {
            // the new name goes after the reset, which would otherwise undo it
            m.buttonName = e.name;
            m.buttonVisible = QStringLiteral("Off");
            emit staticConferenceSetMember(m);
        }
    }
    for (const QString &number : qAsConst(order)) {
        const Row e = edited.value(number);
        qDebug() << "ADD" << number;
        tStaticConferenceMemberEV m;
        m.number = number;
        m.buttonName = e.name;
        m.buttonVisible = e.pinned ? QStringLiteral("On") : QStringLiteral("Off");
        if (e.pinned) {
            QPoint cell;
            // A new member to be pinned is left out altogether when no cell can be found; one
            // without a pin is added without a position.
            if (!placeFor(number, &cell))
                continue;
            m.buttonPosX = QString::number(cell.x());
            m.buttonPosY = QString::number(cell.y());
        }
        emit staticConferenceAddMember(m);
    }
}
