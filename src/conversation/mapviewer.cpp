/*
 * Shows positions in a fixed row of map slots, where a slot is free when its number is empty.
 * openMapForUser fills a slot and asks for updates, onReceivedGPSData refreshes the slot with the
 * sender's number, and onCloseMap or closeEvent ends the updates and empties slots. Used slots are
 * kept together at the front, which the search for a free slot and the closing of the window rely
 * on. Moves and resizes go through one timer before the geometry is stored.
 */
#include "mapviewer.h"
#include "ui_mapviewer.h"

#include "chatterlysettings.h"
#include "dbconnection.h"
#include "message.h"
#include "singlemapwidget.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlDatabase>

namespace {
// Messages whose getGpsKind() differs from this value are ignored by onReceivedGPSData.
constexpr int kPositionKind = 7;
}

MapViewer::MapViewer(ChatterlySettings *settings, QObject *owner)
    : QWidget(nullptr), ui(new Ui::MapViewer), m_settings(settings)
{
    ui->setupUi(this);
    // the header frame holds nothing yet
    ui->frame->hide();
    m_slots = {ui->widget_map1, ui->widget_map2, ui->widget_map3, ui->widget_map4};
    for (int i = 0; i < m_slots.size(); ++i) {
        m_slots.at(i)->setIndex(i);
        m_slots.at(i)->hide();
        // The queued connection lets the map finish the code that sent the signal before
        // onCloseMap clears, refills or hides it.
        connect(m_slots.at(i), &singleMapWidget::closeMap, this, &MapViewer::onCloseMap, Qt::QueuedConnection);
    }
    m_geometryTimer.setSingleShot(true);
    m_geometryTimer.setInterval(1000);
    connect(&m_geometryTimer, &QTimer::timeout, this, &MapViewer::checkIfGeometryChanged);
    // The window has no parent widget that would delete it, so its life is tied to the owner by
    // this signal. With a null owner the creator must delete it.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    // the stored place is read when the window is first shown: the program makes the window
    // before it knows whose database to ask
}

MapViewer::~MapViewer()
{
    delete ui;
}

singleMapWidget *MapViewer::mapSlot(int index) const
{
    // An index outside the list gives a null pointer.
    return m_slots.value(index);
}

bool MapViewer::settingsReady()
{
    // the settings object works on this thread's connection to the user's database, which is
    // opened here when it is not yet (and not held: it can go at an account change)
    QSqlDatabase db;
    return m_settings && DBConnection::openDBConnection(db, DBConnection::noUserId);
}

void MapViewer::applyStoredGeometry()
{
    if (m_geometryApplied || !settingsReady())
        return;
    // Set only once the settings can be read, so an attempt made too early is repeated at the next
    // opening. Later openings leave the window where the user put it.
    m_geometryApplied = true;
    const QRect stored = m_settings->getMapViewerGeometryFromDB();
    if (stored.isEmpty())
        return;
    move(stored.x(), stored.y());
    resize(stored.width(), stored.height());
    // Cancels a save scheduled up to here, as the geometry has just come from the database.
    m_geometryTimer.stop();
}

void MapViewer::openMapForUser(const QString &ext, const QString &name, const QString &latitude,
                               const QString &longitude, const QString &time)
{
    emit startWatchingLocation(ext, true);
    applyStoredGeometry();
    // Takes the first slot that is free or already has this number. With 101 and 102 shown,
    // opening 102 again reuses slot 1 and opening 103 takes slot 2. If four other numbers fill the
    // window, slot stays -1 and no map is changed.
    int slot = -1;
    for (int i = 0; i < m_slots.size(); ++i) {
        const QString number = m_slots.at(i)->getNumber();
        if (number.isEmpty() || number == ext) {
            slot = i;
            break;
        }
    }
    QString lat = latitude;
    QString lon = longitude;
    QString shownTime = time;
    // An empty latitude alone decides that no position is known; both coordinates are then
    // replaced together.
    if (lat.isEmpty()) {
        lat = QString::number(DefaultLatitude, 'g', 12);
        lon = QString::number(DefaultLongitude, 'g', 12);
        shownTime = tr("Waiting for position...");
    }
    if (isMinimized()) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        show();
    } else if (isVisible()) {
        activateWindow();
    } else {
        show();
    }
    if (slot >= 0) {
        singleMapWidget *map = m_slots.at(slot);
        if (map->getNumber().isEmpty())
            map->setNumber(ext);
        map->showLocation(name, lat, lon, shownTime, -1);
        map->show();
    }
    updateCloseButtons();
}

// A single remaining map has no close button of its own; it goes when the window is closed.
void MapViewer::updateCloseButtons()
{
    int used = 0;
    for (const singleMapWidget *map : qAsConst(m_slots)) {
        if (!map->getNumber().isEmpty())
            ++used;
    }
    for (singleMapWidget *map : qAsConst(m_slots))
        map->setCloseButtonVisible(used != 1);
}

void MapViewer::onReceivedGPSData(QSharedPointer<Message> message)
{
    if (!message || message->getGpsKind() != kPositionKind)
        return;
    for (singleMapWidget *map : qAsConst(m_slots)) {
        if (map->getNumber().isEmpty() || map->getNumber() != message->getNumber())
            continue;
        qDebug() << "MapViewer::onReceivedGPSData" << "Dostalem odswiezenie polozenia GPS dla:" << message->getNumber();
        map->showLocation(QString(), message->getLatitude(), message->getLongitude(), message->getLocationTime(), -1);
        // Qt counts a minimized window as visible, so positions are confirmed then too.
        if (isVisible())
            emit confirmLocationDataRecv(map->getNumber());
    }
}

// Closing slot 0 of A, B, C copies B to slot 0 and C to slot 1, then empties and hides slot 2. The
// loop runs one step past the last slot, where value() gives null, so that slot 3 is emptied as
// well. The stop signal goes out before clear(), while the number can still be read.
void MapViewer::onCloseMap(int index)
{
    singleMapWidget *closing = m_slots.value(index);
    if (!closing)
        return;
    if (!closing->getNumber().isEmpty())
        emit startWatchingLocation(closing->getNumber(), false);
    closing->clear();
    // the later maps move up one place
    for (int next = index + 1; next <= m_slots.size(); ++next) {
        singleMapWidget *before = m_slots.at(next - 1);
        singleMapWidget *after = m_slots.value(next);
        if (after && !after->getNumber().isEmpty()) {
            before->copyFrom(after);
            before->show();
            after->clear();
            after->hide();
            continue;
        }
        before->clear();
        before->hide();
        break;
    }
    updateCloseButtons();
    // As used slots have no gaps, a map in the fourth slot would mean the first is used too, so
    // three checks are enough.
    if (m_slots.at(0)->getNumber().isEmpty() && m_slots.at(1)->getNumber().isEmpty()
        && m_slots.at(2)->getNumber().isEmpty())
        close();
}

void MapViewer::closeEvent(QCloseEvent *event)
{
    // every number shown stops being watched, the first slot first (as closing slot 0 four times)
    for (singleMapWidget *map : qAsConst(m_slots)) {
        if (!map->getNumber().isEmpty())
            emit startWatchingLocation(map->getNumber(), false);
        map->clear();
        map->hide();
    }
    updateCloseButtons();
    event->accept();
}

// Each event restarts the one-second timer, so dragging the window leads to one save after it
// comes to rest.
void MapViewer::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_geometryTimer.start();
}

void MapViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_geometryTimer.start();
}

void MapViewer::checkIfGeometryChanged()
{
    m_geometryTimer.stop();
    // These states are not stored, so the last normal place and size stay in the settings.
    if (isMaximized() || isFullScreen() || isMinimized() || !settingsReady())
        return;
    // The position includes the window frame and the size does not, matching what move() and
    // resize() expect when the values are applied again.
    m_settings->setMapViewerGeometryToDB(QRect(frameGeometry().x(), frameGeometry().y(), width(), height()));
}

// On a screen whose available area spans x 0 to 1919, a width of 750 gives x = 1919 - 300 - 750 =
// 869. The result is stored at once instead of after the timer.
void MapViewer::onResetWindowPosReq()
{
    resize(750, 450);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    move(available.right() - 300 - width(), 150);
    checkIfGeometryChanged();
}
