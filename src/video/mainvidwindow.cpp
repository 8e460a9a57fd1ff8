/*
 * Places up to four streams in numbered areas and fits the window's layout, place and size to the
 * number in use. openInArea is the way in for each stream: it records address and extension,
 * creates the players on first use, hands the address over by a signal and reveals the area. A
 * player that stops comes back through a queued slot to clearEmptyVideoWidgets, which may send the
 * remaining streams through openInArea again into lower areas. The layout number in ScreenNumber
 * steers both the layout and the settings key of the place, so it must be right before either is
 * used. Closing saves the list of streams first and stops the players afterwards.
 */
#include "mainvidwindow.h"

#include "cameracredentials.h"

#include "baseforvlcwidget.h"
#include "dialogforurl.h"
#include "frameless.h"
#include "instancewrapforvlc.h"
#include "screennumber.h"
#include "statusitem.h"
#include "ui_mainvidwindow.h"
#include "vidmode.h"
#include "vlcmediaplayer.h"
#include "vlcwidgetvideo.h"
#include "windowplacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTimer>

const QLatin1String MainVidWindow::typedUrlMark("FROMURL");

namespace {
const QString kIcons = QStringLiteral(":/ChatterlyVID/icons/");
} // namespace

// Order matters here: actions and timer are created first, setupUi then creates the widgets that
// overlay() and videoWidget() return, and only after that can areas be laid out. Players are not
// created here but by the first openInArea.
MainVidWindow::MainVidWindow(QWidget *parent, VidMode *vidMode, ScreenNumber *screenNumber)
    : QMainWindow(parent)
    , ui(new Ui::MainVidWindow)
    , frameLess(new FrameLess(this, 3))
    , fourIcon(kIcons + QStringLiteral("screen_chose_four_24dp.png"))
    , blankIcon(kIcons + QStringLiteral("screen_chose_blank_24dp.png"))
    , fourBlackIcon(kIcons + QStringLiteral("screen_chose_four_24dpBlack.png"))
    , blankBlackIcon(kIcons + QStringLiteral("$screen_chose_blank_24dpBlack.png"))
    , expandIcon(kIcons + QStringLiteral("WindowExpand_W.png"))
    , returnNormalIcon(kIcons + QStringLiteral("WindowReturnNormal_W.png"))
    , vidMode(vidMode)
    , screenNumber(screenNumber)
{
    for (int i = 0; i < 4; ++i) {
        areaIcons[i] = QIcon(kIcons + QStringLiteral("screen_chose_%1_24dp.png").arg(i + 1));
        closeTransmission[i] = new QAction(areaIcons[i], tr("Close transmission %1&").arg(i + 1), this);
        closeTransmission[i]->setObjectName(QStringLiteral("closeTransmission%1").arg(i + 1));
    }
    closeAction = new QAction(tr("C&lose"), this);
    closeAction->setObjectName(QStringLiteral("closeAction"));
    lockOn4Action = new QAction(blankBlackIcon, tr("L&ock on 4"), this);
    lockOn4Action->setObjectName(QStringLiteral("lockOn4Action"));
    maximizeAction = new QAction(tr("M&aximalize"), this);
    maximizeAction->setObjectName(QStringLiteral("maximizeAction"));
    menuShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K), this);
    menuShortcut->setContext(Qt::WindowShortcut);
    urlDialog = new DialogForURL(this);
    geometryTimer = new QTimer(this);

    // setupUi also connects the on_<object>_<signal> slots by object name, so no connect call for
    // them stands here. Renaming a widget or action in the form without its slot breaks that link
    // with no compile error.
    ui->setupUi(this);
    for (int area = 1; area <= 4; ++area)
        overlay(area)->setVidMode(vidMode);

    setWindowIcon(QIcon(kIcons + QStringLiteral("camera_present_logo.png")));
    // The flags are set before the window is first shown, since setWindowFlags hides a window that
    // is already visible.
    if (isCallWindow()) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
        setAttribute(Qt::WA_ShowWithoutActivating);
    } else {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    }

    ui->pushButton_One_Four->hide();
    setWindowTitle(tr("Nimbletalker Cameras"));
    ui->mainToolBar->hide();
    ui->menuBar->hide();
    ui->pushButton_4->hide();
    if (isCallWindow())
        ui->pushButton_One_Four->setEnabled(false);
    // the view-mode actions have nothing attached: not offered
    ui->actionWidoczne_okno_nr_1->setVisible(false);
    ui->actionWidoczne_cztery_okna->setVisible(false);
    ui->menuOpcje->menuAction()->setVisible(false);
    for (QAction *action : ui->mainToolBar->actions()) {
        if (action->isSeparator())
            action->setVisible(false);
    }
    // the strip's buttons are icons of 22 x 22: the program's padding and least height of push
    // buttons would make them taller than the strip that holds them
    ui->widget_Menu->setStyleSheet(
        QStringLiteral("QPushButton { padding: 0px; min-height: 0px; border: none; background: transparent; }"));
    // the area icons are white: the tool bar takes the window's blue in both looks
    ui->mainToolBar->setStyleSheet(QStringLiteral("QToolBar { background: #4459c3; border: none; }"));

    // The window starts with area 1 alone; openInArea brings the others in as streams arrive.
    applySingleAreaLayout();

    connect(urlDialog, &DialogForURL::sendUrlToPlayer, this, &MainVidWindow::reactToDialogsUrl);
    connect(menuShortcut, &QShortcut::activated, this, &MainVidWindow::toggleMenu);
    // moveEvent and resizeEvent start this timer again each time, so it fires about one second
    // after the last change and a drag gives one write to the settings, not hundreds.
    geometryTimer->setInterval(1000);
    geometryTimer->setTimerType(Qt::VeryCoarseTimer);
    connect(geometryTimer, &QTimer::timeout, this, &MainVidWindow::checkIfGeometryChanged);

    setShortcuts();

    // With ActionsContextMenu the window's own actions form its context menu, in the order they
    // are added. Adding them to the window also makes their shortcuts work while the menu is
    // closed.
    for (QAction *action : closeTransmission)
        addAction(action);
    if (!isCallWindow())
        addAction(lockOn4Action);
    addAction(maximizeAction);
    addAction(closeAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    setMyStyleSheet();
}

// The actions, timer, shortcut and dialog are children of the window and go with it. ui is a plain
// struct without a parent and must be deleted by hand.
MainVidWindow::~MainVidWindow()
{
    geometryTimer->stop();
    delete ui;
}

bool MainVidWindow::isCallWindow() const
{
    return vidMode->isCallWindow();
}

int MainVidWindow::getVidMode() const
{
    return vidMode->getMode();
}

QString MainVidWindow::settingsGroup() const
{
    return isCallWindow() ? QStringLiteral("User_Call") : QStringLiteral("User_VID");
}

// Each layout remembers its own place and size: layout 2 under WindowPos2, layout 4 under
// WindowPos4, and 1 or another number under WindowPos.
QString MainVidWindow::geometryKey() const
{
    switch (screenNumber->getScreenNumber()) {
    case 2: return QStringLiteral("WindowPos2");
    case 4: return QStringLiteral("WindowPos4");
    default: return QStringLiteral("WindowPos");
    }
}

// An empty text and a marked one such as "FROMURL2" give false; an extension such as "204" gives
// true.
bool MainVidWindow::isDoorExtension(const QString &idExtNo)
{
    return !idExtNo.isEmpty() && !idExtNo.startsWith(typedUrlMark);
}

// Null for an area outside 1 to 4, and also for a valid area until setupVlcPlayers has run, so
// callers must test the result.
InstanceWrapForVLC *MainVidWindow::getInstance(int area) const
{
    return area >= 1 && area <= 4 ? players[area - 1] : nullptr;
}

// The last address handed to the area. It is kept after the stream stops, so code that wants what
// is playing must also ask the player's isActive.
QString MainVidWindow::areaUrl(int area) const
{
    return area >= 1 && area <= 4 ? areaUrls[area - 1] : QString();
}

QString MainVidWindow::areaIdExtNo(int area) const
{
    return area >= 1 && area <= 4 ? areaIdExtNos[area - 1] : QString();
}

BaseForVlcWidget *MainVidWindow::overlay(int area) const
{
    switch (area) {
    case 1: return ui->widget_1;
    case 2: return ui->widget_2;
    case 3: return ui->widget_3;
    case 4: return ui->widget_4;
    default: return nullptr;
    }
}

VlcWidgetVideo *MainVidWindow::videoWidget(int area) const
{
    switch (area) {
    case 1: return ui->videoWidget_1;
    case 2: return ui->videoWidget_2;
    case 3: return ui->videoWidget_3;
    case 4: return ui->videoWidget_4;
    default: return nullptr;
    }
}

// Tests each pointer first, because the array holds nulls until the first stream is opened. Before
// that the count is 0.
int MainVidWindow::activePlayersCount() const
{
    int count = 0;
    for (InstanceWrapForVLC *player : players)
        count += player && player->isActive() ? 1 : 0;
    return count;
}

// Connects the actions and gives them their keys, which pass through tr so that a translation can
// change them. The call window gets no lock on four areas.
void MainVidWindow::setShortcuts()
{
    closeAction->setShortcut(QKeySequence(tr("Ctrl+Q")));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    maximizeAction->setShortcut(QKeySequence(tr("Ctrl+M")));
    connect(maximizeAction, &QAction::triggered, this, &MainVidWindow::toggleMaximized);
    if (!isCallWindow()) {
        lockOn4Action->setShortcut(QKeySequence(tr("Ctrl+4")));
        lockOn4Action->setCheckable(true);
        lockOn4Action->setChecked(false);
        connect(lockOn4Action, &QAction::triggered, this, &MainVidWindow::toggleLock4);
    }
    // There is nothing to close yet; openInArea enables the action of the area it fills.
    for (QAction *action : closeTransmission)
        action->setEnabled(false);
}

void MainVidWindow::setMyStyleSheet()
{
    setStyleSheet(QStringLiteral("QMainWindow { background: #4459c3;selection-background-color: lightgray}"));
}

// ---- areas and layout

void MainVidWindow::showArea(int area, bool show)
{
    // the area's overlay goes with its video widget, so a hidden area leaves no grey patch
    overlay(area)->setVisible(show);
    videoWidget(area)->setVisible(show);
}

// Besides hiding areas 2 to 4, this sets the stretch of the second column and second row to 0, so
// that they claim no share of the space and area 1 can fill the window.
void MainVidWindow::applySingleAreaLayout()
{
    for (int area = 2; area <= 4; ++area)
        showArea(area, false);
    ui->horizontalLayout_3->setEnabled(false);
    ui->horizontalLayout_2->setStretch(1, 0);
    ui->verticalLayout->setStretch(1, 0);
}

// An empty address or an area outside 1 to 4 leaves everything as it was. An area already in use
// simply gets the new address. The layout branches read the number in ScreenNumber, so the caller
// must have it set beforehand.
void MainVidWindow::openInArea(int area, const QString &url, const QString &idExtNo)
{
    if (url.isEmpty() || area < 1 || area > 4)
        return;
    areaUrls[area - 1] = url;
    areaIdExtNos[area - 1] = idExtNo;
    // Must come before the signals below: their connections to the players are made in this call,
    // and the first address would otherwise reach nobody.
    setupVlcPlayers();
    overlay(area)->setHasDoor(isDoorExtension(idExtNo));
    switch (area) {
    case 1: emit sendingUrlToInstance1(url); break;
    case 2: emit sendingUrlToInstance2(url); break;
    case 3: emit sendingUrlToInstance3(url); break;
    default: emit sendingUrlToInstance4(url); break;
    }
    closeTransmission[area - 1]->setEnabled(true);
    switch (area) {
    case 1:
        showArea(1, true);
        // With another layout number the other areas stay as they are, since they may be showing
        // streams of their own.
        if (screenNumber->getScreenNumber() == 1)
            applySingleAreaLayout();
        break;
    case 2:
        // Gives the second column its width back after applySingleAreaLayout has set its stretch
        // to 0.
        ui->horizontalLayout_2->setStretch(1, 10);
        showArea(2, true);
        // In the layout of two the lower row is folded away, which undoes what an earlier area 3
        // or 4 had set up.
        if (screenNumber->getScreenNumber() == 2) {
            ui->horizontalLayout_3->setEnabled(false);
            ui->verticalLayout->setStretch(1, 0);
            showArea(3, false);
            showArea(4, false);
        }
        break;
    case 3:
        // Area 3 is the one that opens the lower row: it enables the row's layout and gives it its
        // stretch. The branch of area 4 shows its widgets and leaves both settings alone.
        ui->horizontalLayout_3->setEnabled(true);
        ui->verticalLayout->setStretch(1, 100);
        showArea(3, true);
        break;
    default:
        showArea(4, true);
        break;
    }
    show();
    raise();
    activateWindow();
}

// Creates the four players together, once. The flag that guards this lives in VidMode and not in
// the window, so each window needs a VidMode of its own: with the flag already set, its players
// would stay null.
void MainVidWindow::setupVlcPlayers()
{
    if (vidMode->getPlayersCreated())
        return;
    vidMode->setPlayersCreated(true);
    for (int area = 1; area <= 4; ++area) {
        auto *player = new InstanceWrapForVLC(this, this, videoWidget(area));
        players[area - 1] = player;
        videoWidget(area)->setMediaPlayer(player->getPlayer());
    }
    // An area's player takes its address at once: an area handed a stream counts as taken for
    // the next answer placed in the same turn (two door phones' answers read together), and a
    // close that follows (a stream moved, a layout shrunk) is not undone by a late opening.
    connect(this, &MainVidWindow::sendingUrlToInstance1, players[0], &InstanceWrapForVLC::openUrl, Qt::DirectConnection);
    connect(this, &MainVidWindow::sendingUrlToInstance2, players[1], &InstanceWrapForVLC::openUrl, Qt::DirectConnection);
    connect(this, &MainVidWindow::sendingUrlToInstance3, players[2], &InstanceWrapForVLC::openUrl, Qt::DirectConnection);
    connect(this, &MainVidWindow::sendingUrlToInstance4, players[3], &InstanceWrapForVLC::openUrl, Qt::DirectConnection);
    for (int area = 1; area <= 4; ++area) {
        InstanceWrapForVLC *player = players[area - 1];
        QAction *close = closeTransmission[area - 1];
        // The stop is queued, so it runs after the menu's click has been handled, while the next
        // connection greys the action out at once.
        connect(close, &QAction::triggered, player, &InstanceWrapForVLC::closeTransmission, Qt::QueuedConnection);
        connect(close, &QAction::triggered, this, [this, area] { disableActionCloseTransmission(area); });
        // Connected before the slot below so that it also runs before it. If area 1 stops while
        // area 3 plays, the action of area 1 is disabled here first, and the move of stream 3 into
        // area 1 then enables it again.
        connect(
            player, &InstanceWrapForVLC::playerStoped, this, [this, area] { disableActionCloseTransmission(area); },
            Qt::QueuedConnection);
        connect(
            player, &InstanceWrapForVLC::playerStoped, this,
            [this, area] {
                // a stream that moved to a lower area stops here without a new round of moves
                if (!movedAway.remove(area))
                    clearEmptyVideoWidgets();
            },
            Qt::QueuedConnection);
        connect(overlay(area), &BaseForVlcWidget::doorButtonPressed, this, [this, area] { pressDoorOfArea(area); });
        overlay(area)->setCallMode(isCallWindow());
    }
}

void MainVidWindow::pressDoorOfArea(int area)
{
    const QString idExtNo = areaIdExtNo(area);
    // a camera address typed by the user belongs to no door phone
    if (!isDoorExtension(idExtNo))
        return;
    emit doDefaultStuffWithTheDoor(idExtNo);
}

// Stops the areas above n: 2 stops areas 3 and 4, 0 stops all four, and 4 stops none. qMax keeps a
// negative n from starting below area 1.
void MainVidWindow::stopUnnesessaryWidgets(int n)
{
    for (int area = qMax(1, n + 1); area <= 4; ++area)
        stopWidget(area);
}

void MainVidWindow::stopWidget(int n)
{
    InstanceWrapForVLC *player = getInstance(n);
    if (player && player->isActive())
        player->closeTransmission();
}

void MainVidWindow::disableActionCloseTransmission(int area)
{
    if (area >= 1 && area <= 4)
        closeTransmission[area - 1]->setEnabled(false);
}

// Closes the gaps that stopped streams leave. With one or two streams left they are packed from
// area 1 upwards; with three or four they stay where they are, as that layout shows every area.
// With areas 1 and 3 active, stream 1 is opened again in area 1 and stream 3 goes to area 2.
void MainVidWindow::clearEmptyVideoWidgets()
{
    QList<int> active;
    for (int area = 1; area <= 4; ++area) {
        if (players[area - 1] && players[area - 1]->isActive())
            active << area;
    }
    // Comes before the moves, because openInArea chooses its layout by the screen number, and
    // moveMainWindowToLastPos below chooses the stored place by it.
    screenNumber->checkHowManyScreensYouNeed(active.size());
    if (active.size() == 1 || active.size() == 2) {
        for (int i = 0; i < active.size(); ++i) {
            // The list is in ascending order, so a stream's target is never above its source, and
            // the address still to be read for the second stream has not been overwritten by the
            // first move.
            const int from = active.at(i);
            const int to = i + 1;
            openInArea(to, areaUrl(from), areaIdExtNo(from));
            if (from != to) {
                // stopped where it came from once its new area has opened it (the stop queued)
                movedAway.insert(from);
                QMetaObject::invokeMethod(players[from - 1], &InstanceWrapForVLC::closeTransmission,
                                          Qt::QueuedConnection);
            }
        }
    }
    // Another layout may have another stored place and size. With no stream left the window is not
    // moved or shown again.
    if (!active.isEmpty())
        moveMainWindowToLastPos(false);
}

// Emits one request per area with a door extension, in area order; areas with a typed address are
// passed over.
void MainVidWindow::openAllDoors()
{
    for (int area = 1; area <= 4; ++area) {
        if (isDoorExtension(areaIdExtNo(area)))
            emit doDefaultStuffWithTheDoor(areaIdExtNo(area));
    }
}

void MainVidWindow::onDoorStateChanged(QSharedPointer<StatusItem> item)
{
    if (!item)
        return;
    // The loop does not end at the first match: the same door phone may be in several areas, and
    // each of their overlays must show the new state.
    for (int area = 1; area <= 4; ++area) {
        if (!areaIdExtNo(area).isEmpty() && areaIdExtNo(area) == item->id)
            overlay(area)->setIconForDoorWidet(item);
    }
}

// ---- typed addresses

void MainVidWindow::askForUrl(int area)
{
    // One dialog serves all four areas. The area is set before it is shown and comes back with the
    // address in sendUrlToPlayer.
    urlDialog->setArea(area);
    urlDialog->show();
    urlDialog->raise();
    urlDialog->activateWindow();
}

void MainVidWindow::on_actionokno_nr_1_triggered() { askForUrl(1); }
void MainVidWindow::on_actionOkno_nr_2_triggered() { askForUrl(2); }
void MainVidWindow::on_actionOkno_nr_3_triggered() { askForUrl(3); }
void MainVidWindow::on_actionOkno_nr_4_triggered() { askForUrl(4); }

// The mark takes the place of an extension, giving for example "FROMURL3" for area 3, so the area
// shows the picture but is treated as having no door.
void MainVidWindow::reactToDialogsUrl(int area, QString url)
{
    if (area < 1 || area > 4)
        return;
    openInArea(area, url, typedUrlMark + QString::number(area));
}

// ---- menu, lock, maximising

void MainVidWindow::toggleMenu()
{
    menuVisible = !menuVisible;
    ui->mainToolBar->setVisible(menuVisible);
    ui->menuBar->setVisible(menuVisible);
}

// The argument is ignored: the state kept in ScreenNumber decides, so the menu action and the
// button, which passes a fixed false, behave alike. Unlocking packs the streams again and lets
// their number choose the layout; locking sets layout 4 and goes to that layout's place.
void MainVidWindow::toggleLock4(bool)
{
    if (screenNumber->getIsFourScreensForced()) {
        screenNumber->setIsFourScreensForced(false);
        clearEmptyVideoWidgets();
    } else {
        screenNumber->setIsFourScreensForced(true);
        screenNumber->setScreenNumber(4);
        moveMainWindowToLastPos(false);
    }
    refreshLockIcon();
}

void MainVidWindow::on_pushButton_One_Four_released()
{
    toggleLock4(false);
}

void MainVidWindow::refreshLockIcon()
{
    // This runs waiting events, among them queued slots of the players, which can change the
    // layout. The lock is therefore read only afterwards, and callers should not rely on state
    // they read before calling.
    QCoreApplication::processEvents();
    const bool locked = screenNumber->getIsFourScreensForced();
    lockOn4Action->setIcon(locked ? fourBlackIcon : blankBlackIcon);
    // setChecked does not emit triggered, so bringing the mark up to date does not call
    // toggleLock4 again.
    lockOn4Action->setChecked(locked);
    ui->pushButton_One_Four->setIcon(locked ? fourIcon : blankIcon);
    ui->pushButton_One_Four->setChecked(locked);
    ui->pushButton_One_Four->repaint();
    ui->widget_Menu->repaint();
    repaint();
    updateGeometry();
    QCoreApplication::processEvents();
}

// The button's icon and the action's text name the next step, so they change together with the
// window's state. moveMainWindowToLastPos comes through here too, rather than calling showNormal
// alone, to keep them in step.
void MainVidWindow::toggleMaximized()
{
    if (isMaximized()) {
        showNormal();
        raise();
        ui->pushButton_Maximize->setIcon(expandIcon);
        maximizeAction->setText(tr("M&aximalize"));
    } else {
        showMaximized();
        raise();
        ui->pushButton_Maximize->setIcon(returnNormalIcon);
        maximizeAction->setText(tr("M&inimalize"));
    }
}

void MainVidWindow::on_pushButton_Maximize_released()
{
    // Goes through the action, so that button, menu and shortcut share one path.
    maximizeAction->trigger();
}

void MainVidWindow::on_pushButton_Quit_released()
{
    close();
}

// ---- place and size

void MainVidWindow::saveWindowGeometry()
{
    QSettings settings;
    settings.beginGroup(settingsGroup());
    // the place in the screen's own pixels: a change of the scale factor never moves the window
    const QRect frame = frameGeometry();
    // The position is that of the frame, but the size is the one without the frame. Code that
    // reads this rectangle must add the frame's margins before comparing it with a screen.
    settings.setValue(geometryKey(), QRect(WindowPlacement::toStored(frame.topLeft()), size()));
}

void MainVidWindow::moveMainWindowToLastPos()
{
    moveMainWindowToLastPos(false);
}

void MainVidWindow::moveMainWindowToLastPosDontStealFocus()
{
    moveMainWindowToLastPos(true);
}

// Restores the place stored for the current layout. Three cases: nothing valid stored, where the
// present place is saved; a place that no screen holds any more, where a default is used; and a
// usable place, which is pulled inside its screen if needed.
void MainVidWindow::moveMainWindowToLastPos(bool dontStealFocus)
{
    // A maximised window must return to its normal size first, since the stored place describes
    // the normal window.
    if (isMaximized())
        toggleMaximized();
    else
        showNormal();

    QRect stored;
    {
        // The inner block ends this settings object before saveWindowGeometry below opens its own.
        QSettings settings;
        settings.beginGroup(settingsGroup());
        stored = settings.value(geometryKey()).toRect();
    }
    if (!stored.isValid()) {
        saveWindowGeometry();
    } else {
        // the stored place with the frame the window has (none before the window manager drew it)
        const QMargins edges = WindowPlacement::frameMargins(this);
        // The stored size lacks the frame, so it is grown here: 920 x 522 with margins of 4 left,
        // right and below and 30 above becomes 928 x 556.
        const QRect frame(WindowPlacement::fromStored(stored.topLeft()),
                          stored.size().grownBy(edges));
        if (WindowPlacement::screenAreaOf(frame).isEmpty()) {
            resize(defaultWidth, defaultHeight);
            // width() already gives the default 920 here, so on a screen whose right edge is 1919
            // the window starts at 1919 - (920 + 300) = 699. The cursor's screen is used because
            // the stored one is of no help.
            move(WindowPlacement::availableAreaAt(QCursor::pos()).right() - (width() + 300), 100);
            WindowPlacement::keepInside(this);
            saveWindowGeometry();
        } else {
            // wholly on the screen that holds most of it
            resize(stored.size());
            move(frame.topLeft());
            WindowPlacement::keepInside(this);
            // Written back only if keepInside or a size limit changed something; otherwise the
            // stored value is already right.
            if (frameGeometry().topLeft() != frame.topLeft() || size() != stored.size())
                saveWindowGeometry();
        }
    }
    if (!dontStealFocus)
        show();
    if (isCallWindow()) {
        // The call window gets its overlays put in call mode again and is neither raised nor
        // activated here, so the user's typing is not interrupted.
        for (int area = 1; area <= 4; ++area)
            overlay(area)->setCallMode(true);
    } else if (!dontStealFocus) {
        raise();
        activateWindow();
    }
}

void MainVidWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    geometryTimer->start();
}

void MainVidWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    geometryTimer->start();
}

// The timer repeats by nature, so it is stopped here and gives one save for each burst of moves.
// The next move or resize starts it again.
void MainVidWindow::checkIfGeometryChanged()
{
    geometryTimer->stop();
    // a closed window stays closed; a maximised one keeps the place of its normal size
    if (!isVisible() || isMaximized() || isFullScreen() || isMinimized())
        return;
    showNormal();
    saveWindowGeometry();
}

// Forgets the places of all three layouts but writes a new one for the current layout only. The
// other two find no valid rectangle when they are next used, and moveMainWindowToLastPos then
// saves the place the window has at that time.
void MainVidWindow::onResetWindowPosReq()
{
    {
        QSettings settings;
        settings.beginGroup(settingsGroup());
        for (const char *key : {"WindowPos", "WindowPos2", "WindowPos4"})
            settings.remove(QLatin1String(key));
    }
    resize(defaultWidth, defaultHeight);
    // Without a primary screen the window keeps its position and only its size is reset.
    if (QScreen *primary = QGuiApplication::primaryScreen())
        move(primary->availableGeometry().right() - (width() + 300), 100);
    WindowPlacement::keepInside(this);
    saveWindowGeometry();
}

// ---- show and close

void MainVidWindow::showEvent(QShowEvent *event)
{
    event->accept();
    // The state starts as Closed and returns to it at each close. Setting Open here is what makes
    // the next closeEvent save and stop the streams again.
    closingState = Open;
    QMainWindow::showEvent(event);
}

// Saves and stops once per showing. A further close event, such as one from closeAllWindows after
// the user has closed the window, finds the state Closed and is simply accepted.
void MainVidWindow::closeEvent(QCloseEvent *event)
{
    geometryTimer->stop();
    if (closingState != Closed) {
        closingState = Closing;
        // Must come before the players are stopped: only active players are listed, so a later
        // call would store an empty list.
        saveSettings();
        for (InstanceWrapForVLC *player : players) {
            if (player && player->isActive())
                player->closeTransmission();
        }
        // The second pass calls every player that exists, whether active or not; the first took
        // only the active ones.
        for (InstanceWrapForVLC *player : players) {
            if (player)
                player->closeTransmission();
        }
        closingState = Closed;
    }
    event->accept();
}

void MainVidWindow::saveSettings()
{
    // In the Closed state the players have been stopped, and saving then would replace the list
    // written by closeEvent with an empty one.
    if (isCallWindow() || closingState == Closed)
        return;
    QVariantMap urls;
    for (int area = 1; area <= 4; ++area) {
        InstanceWrapForVLC *player = players[area - 1];
        if (player && player->isActive() && !areaUrl(area).isEmpty()) {
            // the credentials go to the secret store, the settings keep the address without them
            CameraCredentials::instance()->remember(areaUrl(area));
            // The map's key is the address without credentials, so two areas with the same camera
            // share one entry, and the extension of the higher area is the one kept.
            urls.insert(CameraCredentials::withoutCredentials(areaUrl(area)), areaIdExtNo(area));
        }
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("User_VID"));
    settings.setValue(QStringLiteral("listOfUrls"), urls);
    settings.setValue(QStringLiteral("isFourScreensForced"), screenNumber->getIsFourScreensForced());
}

void MainVidWindow::saveVidOpenedState()
{
    if (isCallWindow())
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("User_VID"));
    // Both Open and Closing count as opened; only a finished close, or a window never shown,
    // stores false.
    settings.setValue(QStringLiteral("wasPrevioslyOpened"), closingState != Closed);
}

// The opened state is saved first, because closeAllWindows sends this window a close event that
// turns its state to Closed, and false would be stored. A null clear is allowed; otherwise the
// shared number is set to 0 before the windows close.
void MainVidWindow::quitVidWindow(std::shared_ptr<int> clear)
{
    saveVidOpenedState();
    if (clear)
        *clear = 0;
    // Set before the windows are closed, so that closing the last of them ends the program.
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::closeAllWindows();
}
