/*
 * Draws maps in hidden-away web views and turns each into a PNG recorded in the database. A
 * request enters through addMapToGet, which either queues the id or hands it to draw; the view's
 * load signal leads, after a short delay, to grab, which saves the picture and schedules release.
 * Release frees the view and starts waiting ids. The steps are joined by timers and carry only the
 * id, so they look it up again in m_transfers and do nothing when it has gone.
 */
#include "maptransfermanagerwidget.h"

#include "dbconnection.h"
#include "mapattachmentstore.h"
#include "singlemapwidget.h"
#include "userinfo.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSqlDatabase>
#include <QTimer>
#include <QWebEngineView>

mapTransferManagerWidget::mapTransferManagerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mapTransferManagerWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(62, 56);
    move(-1000, -1000);
}

// The maps and timers are created without a parent, so those still in the list have to be deleted
// by hand here.
mapTransferManagerWidget::~mapTransferManagerWidget()
{
    qDebug() << "mapTransferManagerWidget::~mapTransferManagerWidget";
    for (const tMAP_TRANSFER &t : qAsConst(m_transfers)) {
        delete t.map;
        delete t.timer;
    }
}

int mapTransferManagerWidget::indexOf(qint64 id) const
{
    for (int i = 0; i < m_transfers.size(); ++i) {
        if (m_transfers.at(i).id == id)
            return i;
    }
    return -1;
}

// An id that is already being drawn goes through even when both places are taken, because draw
// replaces its map instead of adding one. Any other id waits in the queue, where it stands at most
// once.
void mapTransferManagerWidget::addMapToGet(int id)
{
    qDebug() << "mapTransferManagerWidget::addMapToGet" << "Bede pobieral mape o id:" << id;
    if (indexOf(id) < 0 && m_transfers.size() >= MaxDrawnAtOnce) {
        // many maps at once (those a start finds unfinished): one web view each would swamp the machine
        if (!m_waiting.contains(id))
            m_waiting.enqueue(id);
        return;
    }
    m_waiting.removeAll(id);
    draw(id);
}

// Every early return leaves no new entry in m_transfers, so a failed start takes up no place and
// release can go on to the next waiting id.
void mapTransferManagerWidget::draw(int id)
{
    // handles for one step only: the thread's connection can go at an account change
    QSqlDatabase db;
    if (!DBConnection::openDBConnection(db, DBConnection::noUserId)) {
        qDebug() << "mapTransferManagerWidget::addMapToGet" << "ERROR: niepobiore mapy bo nie moge polaczyc sie z baza!!";
        return;
    }
    QString latitude;
    QString longitude;
    bool found = false;
    if (!MapAttachmentStore(db).readPosition(id, &latitude, &longitude, &found))
        return;
    // A position for which pageFor gives no page is treated like a missing row: there would be
    // nothing to load.
    if (!found || singleMapWidget::pageFor(latitude, longitude, QString(), QString(), 15).isEmpty()) {
        qDebug() << "mapTransferManagerWidget::addMapToGet" << "ERROR: Mam pobrac plik o id:" << id
                 << " ale nie odnalazlem takiego w bazie!!!" << latitude << longitude;
        return;
    }
    // A second request for a running id starts over with the position just read and a fresh time
    // limit.
    if (indexOf(id) >= 0)
        drop(id);

    tMAP_TRANSFER t;
    t.id = id;
    t.map = new singleMapWidget(nullptr);
    // drawn like a window, but never in the user's way: no focus, no task-bar entry, its corner
    // at the last pixel of the screen
    t.map->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    t.map->setAttribute(Qt::WA_ShowWithoutActivating);
    connect(t.map, &singleMapWidget::mapLoadFinished, this, &mapTransferManagerWidget::onMapLoadFinished);
    t.timer = new QTimer;
    t.timer->setSingleShot(true);
    connect(t.timer, &QTimer::timeout, this, [this, id] {
        qDebug() << "mapTransferManagerWidget" << "the map of" << id << "did not load; given up";
        release(id);
    });
    t.map->resize(490, 300);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    t.map->move(screen.width() - 1, screen.height() - 1);
    t.map->show();
    // The entry must be in the list before showLocation runs: drop finds the map through it on
    // failure, and onMapLoadFinished ignores ids that are not listed.
    m_transfers.append(t);
    if (!t.map->showLocation(QString(), latitude, longitude, QString(), id)) {
        drop(id);
        return;
    }
    t.timer->start(GiveUpMs);
}

void mapTransferManagerWidget::onMapLoadFinished(int id)
{
    if (indexOf(id) < 0) {
        qDebug() << "mapTransferManagerWidget::onMapLoadFinished" << "Error : nie znalazlem na liscie transferu dla id="
                 << id;
        return;
    }
    // the last tiles are painted a moment after they arrived
    QTimer::singleShot(m_grabDelayMs, this, [this, id] { grab(id); });
}

// The map may have been given up during the delay before this call, hence the new lookup.
void mapTransferManagerWidget::grab(qint64 id)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    singleMapWidget *map = m_transfers.at(index).map;
    QString path = DBConnection::userFolder(UserInfo::catalogNumber()) + QStringLiteral("/attachments/maps/") +
                   QString::number(QDateTime::currentMSecsSinceEpoch());
    // With an empty user folder the path would begin at the root of the file system, so that test
    // comes first and mkpath is then not tried.
    if (DBConnection::userFolder(UserInfo::catalogNumber()).isEmpty() || !QDir().mkpath(path)) {
        qDebug() << "mapTransferManagerWidget::grab" << "ERROR: nie moge utworzyc sciezki do pliku mapy " << path;
        QTimer::singleShot(1, this, [this, id] { release(id); });
        return;
    }
    path += QStringLiteral("/map.png");
    // the map without its header and without 45 pixels on either side
    QRect area = map->rect();
    // For the 490 pixels set in draw, the columns 0 to 489 shrink to 45 to 444, which leaves a
    // picture 400 pixels wide.
    area.setLeft(area.left() + 45);
    area.setTop(area.top() + map->headerHeight());
    area.setRight(area.right() - 45);
    const bool saved = map->grab(area).save(path);
    const bool complete = map->tilesComplete();
    map->hide();
    if (!saved)
        qDebug() << "mapTransferManagerWidget::grab" << "cannot save" << path;
    QSqlDatabase db;
    if (saved && DBConnection::openDBConnection(db, DBConnection::noUserId)) {
        QString earlier;
        // a picture without all its tiles is known as such: a later start draws it again
        const QString missingTiles =
            complete ? QString() : tr("The map was drawn without all its tiles: the tile server could not be reached.");
        if (MapAttachmentStore(db).setPicture(id, path, missingTiles, &earlier)) {
            // the picture drawn without the network has been replaced
            const QString maps = DBConnection::userFolder(UserInfo::catalogNumber()) + QStringLiteral("/attachments/maps/");
            // Only a map.png below this user's own maps folder is deleted. Its directory was made
            // for that one picture, and rmdir removes it only when it is empty.
            if (earlier.startsWith(maps) && earlier.endsWith(QLatin1String("/map.png")) && QFile::remove(earlier))
                QDir().rmdir(QFileInfo(earlier).absolutePath());
            emit mapDownloadSuccess(int(id));
        }
    }
    // Release runs from the event loop, so the next map is not started in the middle of this
    // method.
    QTimer::singleShot(1, this, [this, id] { release(id); });
    if (complete) {
        m_refetches.remove(id);
        return;
    }
    // without the network the picture shows an empty map: it is drawn again later
    const int attempt = m_refetches.value(id) + 1;
    // The wait grows with the attempt: by default 120 s before the first redraw, 240 s before the
    // second and 1200 s before the tenth. After that the count is forgotten, so a later request
    // starts again from one.
    if (attempt > MaxRefetches) {
        m_refetches.remove(id);
        return;
    }
    m_refetches.insert(id, attempt);
    qDebug() << "mapTransferManagerWidget::grab" << "tiles missing for" << id << "- drawn again, attempt" << attempt;
    QTimer::singleShot(attempt * m_refetchDelayMs, this, [this, id] { addMapToGet(int(id)); });
}

// The loop continues past ids whose draw fails, until the places are filled or the queue is empty.
// Without it one bad id could leave the rest waiting.
void mapTransferManagerWidget::release(qint64 id)
{
    drop(id);
    while (!m_waiting.isEmpty() && m_transfers.size() < MaxDrawnAtOnce)
        draw(m_waiting.dequeue());
}

// Deletion is deferred because this can run inside the timeout signal of the very timer being
// removed. An unknown id is ignored.
void mapTransferManagerWidget::drop(qint64 id)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    const tMAP_TRANSFER t = m_transfers.takeAt(index);
    t.map->hide();
    t.map->deleteLater();
    t.timer->deleteLater();
}
