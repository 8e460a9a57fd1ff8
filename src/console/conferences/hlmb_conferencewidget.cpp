/*
 * Builds a grid of tiles inside a scroll area and keeps the members of one conference on it. Two
 * hashes share the tiles: one finds a tile by its cell and is filled once when the grid is built,
 * the other finds it by member number and changes as members come, go or are dragged. The grid
 * must exist before members are added or loaded, since both look for an empty tile in it. Tile
 * requests leave as signals completed with the group id and audio settings kept here, while
 * incoming events are dropped unless they carry the watched conference id.
 */
#include "hlmb_conferencewidget.h"

#include "appglobals.h"
#include "conferencetilelook.h"
#include "pbxinfo.h"
#include "tfindcontactname.h"
#include "userinfo.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QVBoxLayout>

#include "desktopstore.h"

namespace {
// Stands between a member's number and its cell in a saved list: "201##p##0,2" is member 201 in
// column 0, row 2. The reader and the writer of the list both use it, so changing it makes lists
// already saved unreadable.
const QString kPositionMark = QStringLiteral("##p##");
} // namespace

HLMB_ConferenceWidget::HLMB_ConferenceWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLMB_ConferenceWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(649, 399);
    setAutoFillBackground(true);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(AppGlobals::isDarkMode() ? QStringLiteral("#HLMB_ConferenceWidget { background-color: #2b2b2b; }")
                                           : QStringLiteral("#HLMB_ConferenceWidget { background-color: white; }"));
    setAcceptDrops(true);
    // The grid is built once, for the room the console guessed at its first layout; the tab may
    // turn out smaller (a large scale on a small screen). The tiles then share the room the tab
    // has, never below what a tile needs, and the rest scrolls up and down inside the tab.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("scrollArea_desktop"));
    m_area->setFrameShape(QFrame::NoFrame);
    // The canvas gets its size from the code that lays out the tiles; a resizable area would
    // stretch it to the viewport instead.
    m_area->setWidgetResizable(false);
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("widget_tiles"));
    m_area->setWidget(m_canvas);
    // the desktop's own background shows through
    m_canvas->setAutoFillBackground(false);
    m_area->setAutoFillBackground(false);
    m_area->viewport()->setAutoFillBackground(false);
    // The viewport can change size by itself, for example when a scroll bar appears, so its own
    // resize events are watched.
    m_area->viewport()->installEventFilter(this);
    layout->addWidget(m_area);
}

// Before the grid exists the row and column counts are 0 and the fitting would divide by them,
// hence the check of m_initialised. The event is passed on in either case, so the area still
// handles its resize.
bool HLMB_ConferenceWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_area && watched == m_area->viewport() && event->type() == QEvent::Resize && m_initialised)
        fitToArea();
    return QWidget::eventFilter(watched, event);
}

// Shares the present room among a fixed number of rows and columns. With 10 rows, 300 pixels of
// height and a least height of 50, the share of 30 is raised to 50; the grid then needs 500, so
// the width gives up the scroll bar's part before it is divided.
void HLMB_ConferenceWidget::fitToArea()
{
    // This is the viewport's size as if no scroll bar were shown. Using the actual size would let
    // the bar's appearance change the result that made it appear, and the layout could flip back
    // and forth.
    const QSize room = m_area->maximumViewportSize();
    if (room.isEmpty() || room == m_fittedTo)
        return;
    m_fittedTo = room;
    const QSize &least = m_leastTile;
    int width = room.width();
    int height = qMax(room.height() / m_rows, least.height());
    if (height * m_rows > room.height())
        width -= m_area->verticalScrollBar()->sizeHint().width();
    const QSize tile(qMax(width / m_columns, least.width()), height);
    if (tile == m_tileSize)
        return;
    m_tileSize = tile;
    layOutTiles();
}

// Each tile knows its cell, so its pixel position is simply cell times tile size. The canvas must
// be resized along with the tiles, because its size sets the scroll range.
void HLMB_ConferenceWidget::layOutTiles()
{
    for (auto *tile : qAsConst(m_positions)) {
        const QPoint p = tile->getPosition();
        tile->setFixedSize(m_tileSize);
        tile->move(p.x() * m_tileSize.width(), p.y() * m_tileSize.height());
    }
    m_canvas->setFixedSize(m_columns * m_tileSize.width(), m_rows * m_tileSize.height());
}

// Accepts null and then does nothing. Margins of 0 keep the scrolling to the least that brings the
// tile into view.
void HLMB_ConferenceWidget::showTile(HLMB_WidgetForSingleConfMember *tile)
{
    if (tile)
        m_area->ensureWidgetVisible(tile, 0, 0);
}

// Builds the grid once; later calls return at once, whatever size they bring. With a least tile of
// 180 x 50, a room of 649 x 399 gives 3 columns and 7 rows, and tiles of 216 x 57 after the
// remainder is dropped. A call that finds no room leaves m_initialised false, so a later one can
// still succeed.
void HLMB_ConferenceWidget::initConferenceDesktop(int width, int height)
{
    if (m_initialised)
        return;
    // a tile's least size: the designed one, or what its look asks for where that is more (its
    // least width is set in ems), so that no column ends beyond the tab
    {
        HLMB_WidgetForSingleConfMember probe;
        // Minimum sizes from a style sheet are applied when a widget is polished, which normally
        // waits until it is shown; the probe never is.
        probe.ensurePolished();
        m_leastTile = probe.minimumSize().expandedTo(QSize(MinTileWidth, MinTileHeight));
    }
    const int columns = width / m_leastTile.width();
    const int rows = height / m_leastTile.height();
    // too small for one tile: no grid until a size that holds one
    if (columns <= 0 || rows <= 0) {
        qDebug() << "HLMB_ConferenceWidget::initConferenceDesktop" << "no room for a tile" << width << height;
        return;
    }
    m_initialised = true;
    m_columns = columns;
    m_rows = rows;
    m_tileSize = QSize(width / columns, height / rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            auto *tile = new HLMB_WidgetForSingleConfMember(m_canvas);
            tile->setPosition(x, y);
            tile->setFixedSize(m_tileSize);
            tile->move(x * m_tileSize.width(), y * m_tileSize.height());
            tile->show();
            connectTile(tile);
            m_positions.insert(positionKey(x, y), tile);
        }
    }
    m_canvas->setFixedSize(m_columns * m_tileSize.width(), m_rows * m_tileSize.height());
    // Records the room just used, so that the fitting below returns early unless the tab really
    // has a different one.
    m_fittedTo = QSize(width, height);
    if (m_area->isVisible())
        fitToArea();
    // This also empties the conference id, so a conference has to be loaded after the grid is
    // built, not before.
    clearConferenceDesktop();
}

// The lambdas read the group id, name and audio settings when the signal fires, not when the tile
// is connected. Tiles can therefore be wired once, long before a group exists, and still send the
// current values.
void HLMB_ConferenceWidget::connectTile(HLMB_WidgetForSingleConfMember *tile)
{
    using Tile = HLMB_WidgetForSingleConfMember;
    connect(tile, &Tile::callInConference, this,
            [this](const QString &channel) { emit callConference(m_groupId, m_conferenceName, channel.toInt()); });
    connect(tile, &Tile::deletePart, this, &HLMB_ConferenceWidget::onDeletePart);
    connect(tile, &Tile::addToConference, this, [this](const QString &number) {
        emit conferenceGroupAddMember(m_groupId, {number}, m_denoise, m_dropSilence, m_talkingThreshold,
                                      m_silenceThreshold, microphoneModeName(m_micMode));
    });
    connect(tile, &Tile::disconnectInConference, this,
            [this](const QString &channel) { emit conferenceGroupDelMember(m_groupId, channel); });
    connect(tile, &Tile::setAcousticInConference, this,
            [this](const QString &mic, const QString &channel) { emit setAcousticInConference(m_groupId, mic, channel); });
    connect(tile, &Tile::micOn, this, [this](const QString &number) {
        // only the member just given the floor speaks
        if (m_micMode != MicMode_Broadcast)
            return;
        // Members whose mode is other than "Normal" are left alone, as is the one whose microphone
        // was just switched on.
        for (auto it = m_members.cbegin(); it != m_members.cend(); ++it) {
            if (it.key() != number && it.value()->getMicMode() == QLatin1String("Normal"))
                it.value()->muteIfMicOn();
        }
    });
    connect(tile, &Tile::sendToConferenceLogs, this, &HLMB_ConferenceWidget::sendToConferenceLogs);
}

HLMB_WidgetForSingleConfMember *HLMB_ConferenceWidget::tileAt(int x, int y) const
{
    return m_positions.value(positionKey(x, y));
}

// Searches down each column before moving right, the same order in which the lists are read out.
// Returns null when the grid is full or not built yet.
HLMB_WidgetForSingleConfMember *HLMB_ConferenceWidget::firstFreeTile() const
{
    for (int x = 0; x < m_columns; ++x) {
        for (int y = 0; y < m_rows; ++y) {
            HLMB_WidgetForSingleConfMember *tile = tileAt(x, y);
            if (tile && tile->isEmpty())
                return tile;
        }
    }
    return nullptr;
}

void HLMB_ConferenceWidget::log(const QString &name, const QString &number, tCONF_LOG_CMD cmd)
{
    emit sendToConferenceLogs(name, number, cmd, QString());
}

// An empty argument means "leave as it is", so the id and the name can be updated separately.
void HLMB_ConferenceWidget::changeNameOrId(const QString &id, const QString &name)
{
    if (!id.isEmpty())
        m_conferenceId = id;
    if (!name.isEmpty())
        m_conferenceName = name;
}

void HLMB_ConferenceWidget::setDropSilence(bool dropSilence, int talkingTh, int silenceTh)
{
    m_dropSilence = dropSilence;
    m_talkingThreshold = talkingTh;
    m_silenceThreshold = silenceTh;
}

// ---------------------------------------------------------------------------------------------
// Members

void HLMB_ConferenceWidget::addPartToConference(QString num, QString name, bool momentaryPart)
{
    // the operator is in every conference through the own leg, never on a tile
    if (m_members.contains(num) || num == UserInfo::catalogNumber()) {
        log(name, num, ConfLog_AlreadyInConference);
        return;
    }
    if (m_members.size() >= PBXInfo::maxConferenceMembers()) {
        log(name, num, ConfLog_MaxSizeCantAdd);
        return;
    }
    HLMB_WidgetForSingleConfMember *tile = firstFreeTile();
    if (!tile) {
        log(name, num, ConfLog_DesktopFull);
        return;
    }
    tile->setPartName(name);
    tile->setPartNumber(num);
    tile->setMomentary(momentaryPart);
    tile->setConferenceLive(m_live);
    m_members.insert(num, tile);
    log(name, num, momentaryPart ? ConfLog_AddMomentaryPart : ConfLog_AddPart);
    emit conferenceDesktopChanged();
}

// An unknown number touches no tile and writes no log, yet the desktop change is still announced.
void HLMB_ConferenceWidget::onDeletePart(QString number)
{
    if (HLMB_WidgetForSingleConfMember *tile = m_members.value(number)) {
        tile->clearMember();
        log(tile->getName(), number, ConfLog_DeletePart);
    }
    m_members.remove(number);
    emit conferenceDesktopChanged();
}

void HLMB_ConferenceWidget::clearConferenceDesktop()
{
    for (HLMB_WidgetForSingleConfMember *tile : qAsConst(m_members))
        tile->clearMember();
    m_members.clear();
    log(QString(), QString(), ConfLog_ClearLog);
    m_conferenceId.clear();
}

void HLMB_ConferenceWidget::linkLost()
{
    // With this false, a later group creation event may call the operator in again.
    m_live = false;
    for (HLMB_WidgetForSingleConfMember *tile : qAsConst(m_members))
        tile->forgetLeg();
}

// Callers have already checked that the tile is empty and the number is neither empty nor on the
// desktop; an insert with a known number would replace its hash entry and leave the earlier tile
// orphaned. Without a database the name stays empty.
void HLMB_ConferenceWidget::placeMember(HLMB_WidgetForSingleConfMember *tile, const QString &number)
{
    const QString name = m_db ? tFindContactName::findName(number, *m_db) : QString();
    tile->setPartName(name);
    tile->setPartNumber(number);
    tile->setMomentary(false);
    m_members.insert(number, tile);
}

// Replaces the members on the desktop with a saved list. The old ones are cleared before the
// database is read, so a failed read leaves an empty desktop. In "201##p##0,2;202" member 201 gets
// column 0, row 2, and 202, having no cell, gets the first one still free, here column 0, row 0.
void HLMB_ConferenceWidget::loadConferenceFromDB(const QString &confId)
{
    for (HLMB_WidgetForSingleConfMember *tile : qAsConst(m_members))
        tile->clearMember();
    m_members.clear();
    if (!m_db)
        return;
    tDesktopTileRow row;
    int desktop = 0;
    bool found = false;
    if (!DesktopStore(m_db).readConference(confId, &row, &desktop, &found) || !found)
        return;
    m_conferenceId = confId;
    m_conferenceName = row.name.left(26);
    const QString number = row.number.trimmed();
    if (number.isEmpty())
        return;
    const QString own = UserInfo::catalogNumber();
    const QStringList pieces = number.split(QLatin1Char(';'));
    // members with a cell first: a bare number then takes a cell nobody holds
    QStringList bare;
    for (const QString &piece : pieces) {
        if (!piece.contains(kPositionMark)) {
            bare << piece;
            continue;
        }
        const QStringList parts = piece.split(kPositionMark);
        // value() yields an empty string for a missing piece, so a malformed cell fails the number
        // conversion instead of reading past the list.
        const QString member = parts.value(0);
        const QStringList xy = parts.value(1).split(QLatin1Char(','));
        bool okX = false;
        bool okY = false;
        const int x = xy.value(0).toInt(&okX);
        const int y = xy.value(1).toInt(&okY);
        if (member == own)
            continue;
        HLMB_WidgetForSingleConfMember *tile = okX && okY ? tileAt(x, y) : nullptr;
        // a cell outside the grid, a cell taken or a number placed twice places nothing
        if (!tile || !tile->isEmpty() || member.isEmpty() || m_members.contains(member)) {
            qDebug() << "HLMB_ConferenceWidget::loadConferenceFromDB" << "not placed:" << piece;
            continue;
        }
        placeMember(tile, member);
    }
    // One cursor serves all bare numbers. It only moves forward, down a column and then to the
    // next, since cells behind it are already taken. Once it has passed the last column, each
    // remaining number is logged as unplaced.
    int cursorX = 0;
    int cursorY = 0;
    for (const QString &piece : qAsConst(bare)) {
        if (piece == own || piece.isEmpty() || m_members.contains(piece))
            continue;
        HLMB_WidgetForSingleConfMember *tile = nullptr;
        while (!tile && cursorX < m_columns) {
            HLMB_WidgetForSingleConfMember *candidate = tileAt(cursorX, cursorY);
            if (++cursorY >= m_rows) {
                cursorY = 0;
                ++cursorX;
            }
            if (candidate && candidate->isEmpty())
                tile = candidate;
        }
        if (!tile) {
            qDebug() << "HLMB_ConferenceWidget::loadConferenceFromDB" << "no cell left for" << piece;
            continue;
        }
        placeMember(tile, piece);
    }
}

QStringList HLMB_ConferenceWidget::getPartsNumbers() const
{
    QStringList out;
    const QString own = UserInfo::catalogNumber();
    for (int x = 0; x < m_columns; ++x) {
        for (int y = 0; y < m_rows; ++y) {
            const HLMB_WidgetForSingleConfMember *tile = tileAt(x, y);
            if (tile && !tile->isEmpty() && tile->getNumber() != own)
                out << tile->getNumber();
        }
    }
    return out;
}

QStringList HLMB_ConferenceWidget::getPartsWithPositions() const
{
    // column by column, so that a saved list does not change with the hash's order
    QStringList out;
    for (int x = 0; x < m_columns; ++x) {
        for (int y = 0; y < m_rows; ++y) {
            const HLMB_WidgetForSingleConfMember *tile = tileAt(x, y);
            // The hash must point back to this very tile, so a tile that merely shows a number
            // without being its registered holder is not saved.
            if (tile && !tile->isEmpty() && m_members.value(tile->getNumber()) == tile)
                out << tile->getNumber() + kPositionMark + positionKey(x, y);
        }
    }
    return out;
}

// States that count as neither connected nor ringing still raise the total, so the two parts may
// add up to less than all.
void HLMB_ConferenceWidget::getPartsStats(int &all, int &ringing, int &connected) const
{
    all = ringing = connected = 0;
    for (const HLMB_WidgetForSingleConfMember *tile : m_members) {
        ++all;
        const int state = tile->getCallState();
        if (state == 5)
            ++connected;
        else if (state != 3 && state != 9 && state != HLMB_WidgetForSingleConfMember::NoCall && state != 14)
            ++ringing;
    }
}

// ---------------------------------------------------------------------------------------------
// PBX events

void HLMB_ConferenceWidget::onGroupConferenceChangeState(QString groupId, QString conferenceId, QString state,
                                                         QString dstId)
{
    if (conferenceId != m_conferenceId) {
        qDebug() << "HLMB_ConferenceWidget::onGroupConferenceChangeState" << "watching" << m_conferenceId
                 << "received" << conferenceId;
        return;
    }
    // Kept for every state of the watched conference, since the tiles' requests are sent with this
    // group id.
    m_groupId = groupId;
    // Only the user named in the event calls in, and only while the own leg is down, so that a
    // repeated event places no second call.
    if (state == QLatin1String("Create_ST") && dstId == UserInfo::userId() && !m_live) {
        qDebug() << "HLMB_ConferenceWidget::onGroupConferenceChangeState" << "group created, calling in" << groupId;
        emit callConference(groupId, m_conferenceName, 0);
    }
}

// The number decides the path: a member's record updates its tile, while the operator's own, which
// never has a tile, switches the whole desktop between live and not live. Records for another
// conference or without a channel change nothing, and the current live state is returned.
bool HLMB_ConferenceWidget::onSetChannelInConference(const QString &conferenceId, const QString &number,
                                                     const QString &channel, int callState,
                                                     const QString &releaseCause, const QString &releaseSource,
                                                     const QString &acousticsType, const QString &talkState,
                                                     bool &memberConnected)
{
    memberConnected = false;
    if (conferenceId != m_conferenceId) {
        qDebug() << "HLMB_ConferenceWidget::onSetChannelInConference" << "watching" << m_conferenceId << "received"
                 << conferenceId;
        return m_live;
    }
    if (channel.isEmpty())
        return m_live;
    HLMB_WidgetForSingleConfMember *tile = m_members.value(number);
    if (tile && tile->getNumber() == number) {
        tile->setChannel(channel);
        tile->setMicMode(acousticsType);
        memberConnected = tile->setCallState(callState, releaseCause, releaseSource);
        // An empty talk state means the record says nothing about talking, so the tile keeps what
        // it shows.
        if (!talkState.isEmpty())
            tile->setTalking(talkState == QLatin1String("Talking"));
        return m_live;
    }
    if (number == UserInfo::catalogNumber()) {
        // State 3 is the one that takes the operator's leg down; any other counts as live. Going
        // down also releases the tiles' reservation.
        m_live = callState != 3;
        for (HLMB_WidgetForSingleConfMember *t : qAsConst(m_members)) {
            t->setConferenceLive(m_live);
            if (callState == 3)
                t->setReserved(false);
        }
    }
    return m_live;
}

// ---------------------------------------------------------------------------------------------
// Drag and drop

void HLMB_ConferenceWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(ConferenceTile::DragFormat))) {
        qDebug() << "HLMB_ConferenceWidget::dragEnterEvent" << "DRAG";
        event->acceptProposedAction();
    }
}

void HLMB_ConferenceWidget::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(ConferenceTile::DragFormat)))
        return;
    qDebug() << "HLMB_ConferenceWidget::dropEvent" << "DROP";
    auto *source = qobject_cast<HLMB_WidgetForSingleConfMember *>(event->source());
    // The event's position is relative to this widget, and mapping it to the canvas takes the
    // scroll offset into account. A drop that comes from a tile is accepted even when nothing
    // moves.
    if (dropTile(source, m_canvas->mapFrom(this, event->pos())) || source)
        event->acceptProposedAction();
}

bool HLMB_ConferenceWidget::dropTile(HLMB_WidgetForSingleConfMember *source, const QPoint &pos)
{
    // Negative positions are refused here because integer division rounds toward zero: -5 / 216 is
    // 0 and would pass for the first column.
    if (!m_initialised || !source || pos.x() < 0 || pos.y() < 0)
        return false;
    // With tiles of 216 x 57, a drop at 450, 60 falls on column 2, row 1.
    HLMB_WidgetForSingleConfMember *target = tileAt(pos.x() / m_tileSize.width(), pos.y() / m_tileSize.height());
    // a drop past the last column or row, or of a tile from elsewhere, moves nothing
    if (!target || target == source || tileAt(source->getPosition().x(), source->getPosition().y()) != source)
        return false;
    // Both sets of data are copied before either tile is written, as the first write would
    // otherwise destroy what the second needs. An empty target turns the swap into a plain move.
    const tCONF_MEMBER_DATA targetData = target->getMemberData();
    const tCONF_MEMBER_DATA sourceData = source->getMemberData();
    target->setMemberData(sourceData);
    source->setMemberData(targetData);
    // After the swap the two tiles still hold the same pair of numbers, so these removals drop
    // both old entries. Both must go before the inserts, or the second removal could delete an
    // entry just made.
    m_members.remove(target->getNumber());
    m_members.remove(source->getNumber());
    for (HLMB_WidgetForSingleConfMember *t : {target, source}) {
        if (!t->isEmpty())
            m_members.insert(t->getNumber(), t);
    }
    emit conferenceDesktopChanged();
    return true;
}
