#include "singlemapwidget.h"
#include "ui_singlemapwidget.h"

#include "conversationlook.h"

#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <functional>

namespace {

const char *const kPage = ":/location_HTML/map.html";
const char *const kBaseUrl = "qrc:/location_HTML/";
const char *const kTilesLoaded = "nt:tiles-loaded";
const char *const kTilesFailed = "nt:tiles-failed";
const char *const kGroup = "User_maps";

// a page that tells when its tile layer has loaded (or failed) every tile in view
class MapPage : public QWebEnginePage
{
public:
    MapPage(std::function<void(bool complete)> tilesLoaded, QObject *parent)
        : QWebEnginePage(parent), m_tilesLoaded(std::move(tilesLoaded))
    {
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override
    {
        if (message == QLatin1String(kTilesLoaded) || message == QLatin1String(kTilesFailed)) {
            m_tilesLoaded(message == QLatin1String(kTilesLoaded));
            return;
        }
        if (level == ErrorMessageLevel)
            qDebug() << "singleMapWidget: page:" << message << source << line;
    }

private:
    std::function<void(bool complete)> m_tilesLoaded;
};

// a decimal coordinate within its range, written back the way QString::number writes it
bool coordinate(const QString &text, double limit, QString *written)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !qIsFinite(value) || value < -limit || value > limit)
        return false;
    *written = QString::number(value, 'g', 12);
    return true;
}

// a JavaScript string literal of any text
QString literal(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // "[...]" around the one string; "<" written as an escape, so no text can end the script
    return QString::fromUtf8(json.mid(1, json.size() - 2)).replace(QLatin1String("<"), QLatin1String("\\u003c"));
}

QString pageTemplate()
{
    static QString text;
    if (text.isEmpty()) {
        QFile file{QString::fromLatin1(kPage)};
        if (file.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(file.readAll());
        else
            qDebug() << "singleMapWidget::singleMapWidget" << "ERROR: problem z zaladowaniem pliku mapy!!";
    }
    return text;
}

QString setting(const char *key, const QString &fallback)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    return settings.value(QLatin1String(key), fallback).toString().trimmed();
}

} // namespace

singleMapWidget::singleMapWidget(QWidget *parent) : QWidget(parent), ui(new Ui::singleMapWidget)
{
    ui->setupUi(this);
    ui->spinBox_zoom->hide();
    if (ConversationLook::isDark(this)) {
        ui->pushButton_shareToExternal->setIcon(QIcon(QStringLiteral(":/Icons/darkMode/ic_arrow_forward_24dp.png")));
        ui->pushButton_center->setIcon(QIcon(QStringLiteral(":/Icons/darkMode/ic_center_focus_weak_24dp.png")));
        ui->pushButton_close->setIcon(QIcon(QStringLiteral(":/Icons/darkMode/ic_clear_24dp.png")));
    }
    m_tilesTimer.setSingleShot(true);
    m_tilesTimer.setInterval(TilesWaitMs);
    connect(&m_tilesTimer, &QTimer::timeout, this, [this] {
        qDebug() << "singleMapWidget" << "the tiles did not load within" << TilesWaitMs << "ms; the map is taken as it is";
        onTilesLoaded(false);
    });
    pageTemplate();
}

singleMapWidget::~singleMapWidget()
{
    delete ui;
}

QString singleMapWidget::tileServer()
{
    QString server = setting("TileServer", QStringLiteral("https://tile.openstreetmap.org"));
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    const QUrl url(server, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        || url.host().isEmpty()) {
        qDebug() << "singleMapWidget::tileServer" << "not a tile server:" << server;
        return QString();
    }
    return server;
}

QString singleMapWidget::pageFor(const QString &latitude, const QString &longitude, const QString &name,
                                 const QString &time, int zoom)
{
    QString lat;
    QString lon;
    if (!coordinate(latitude, 90, &lat) || !coordinate(longitude, 180, &lon))
        return QString();
    // one pass: nothing the texts bring can be taken for a placeholder
    return pageTemplate().arg(lat, lon, literal(name), literal(time), QString::number(zoom), literal(tileServer()));
}

bool singleMapWidget::showLocation(const QString &name, const QString &latitude, const QString &longitude,
                                   const QString &time, int attachmentId)
{
    m_attachmentId = attachmentId;
    m_imageAnnounced = false;
    m_longitude = longitude;
    m_latitude = latitude;
    if (!name.isEmpty())
        m_name = name;
    m_time = time.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : time;
    const QString page = pageFor(latitude, longitude, m_name, time, ui->spinBox_zoom->value());
    ui->label_name->setText(QStringLiteral("<b>") + m_name.toHtmlEscaped() + QStringLiteral("</b><br>") +
                            tr("Last uptade:") + QStringLiteral("&nbsp;") + m_time.toHtmlEscaped());
    if (page.isEmpty()) {
        qDebug() << "singleMapWidget::showLocation" << "not a location:" << latitude << longitude;
        releaseView();
        return false;
    }
    if (!m_view) {
        m_view = new QWebEngineView(ui->widget_mapArea);
        m_view->setObjectName(QStringLiteral("mapView"));
        m_view->setPage(new MapPage([this](bool complete) { onTilesLoaded(complete); }, m_view));
        // the compiled-in page fetches its tiles from the tile server
        m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        connect(m_view, &QWebEngineView::loadFinished, this, &singleMapWidget::onLoadFinished);
        ui->widget_mapArea->layout()->addWidget(m_view);
    }
    m_tilesTimer.stop();
    m_view->setHtml(page, QUrl(QLatin1String(kBaseUrl)));
    return true;
}

void singleMapWidget::releaseView()
{
    m_tilesTimer.stop();
    if (!m_view)
        return;
    m_view->disconnect(this);
    m_view->deleteLater();
    m_view = nullptr;
}

void singleMapWidget::clear()
{
    m_number.clear();
    m_name.clear();
    m_latitude.clear();
    m_longitude.clear();
    m_time.clear();
    releaseView();
}

void singleMapWidget::copyFrom(const singleMapWidget *other)
{
    m_number = other->m_number;
    m_name = other->m_name;
    m_latitude = other->m_latitude;
    m_longitude = other->m_longitude;
    m_time = other->m_time;
    showLocation(m_name, m_latitude, m_longitude, m_time, -1);
}

void singleMapWidget::setCloseButtonVisible(bool visible)
{
    ui->pushButton_close->setVisible(visible);
}

int singleMapWidget::headerHeight() const
{
    return ui->frame->height();
}

void singleMapWidget::onLoadFinished(bool ok)
{
    if (!ok) {
        qDebug() << "singleMapWidget::onLoadFinished" << "the map page did not load";
        return;
    }
    if (m_attachmentId != -1 && !m_imageAnnounced)
        m_tilesTimer.start();
}

void singleMapWidget::onTilesLoaded(bool complete)
{
    m_tilesTimer.stop();
    if (m_attachmentId == -1 || m_imageAnnounced)
        return;
    m_imageAnnounced = true;
    m_tilesComplete = complete;
    emit mapLoadFinished(m_attachmentId);
}

void singleMapWidget::on_pushButton_center_released()
{
    showLocation(m_name, m_latitude, m_longitude, m_time, -1);
}

void singleMapWidget::on_spinBox_zoom_valueChanged(int value)
{
    Q_UNUSED(value)
    showLocation(m_name, m_latitude, m_longitude, m_time, -1);
}

void singleMapWidget::on_pushButton_close_released()
{
    emit closeMap(m_index);
}

void singleMapWidget::on_pushButton_shareToExternal_released()
{
    QString lat;
    QString lon;
    if (!coordinate(m_latitude, 90, &lat) || !coordinate(m_longitude, 180, &lon))
        return;
    const QString site = setting("ExternalMapSite", QStringLiteral("www.google.com"));
    QDesktopServices::openUrl(QUrl::fromUserInput(QStringLiteral("https://") + site + QStringLiteral("/maps/place/") +
                                                  lat + QStringLiteral("N+") + lon + QStringLiteral("E/@") + lat +
                                                  QLatin1Char(',') + lon + QStringLiteral(",17z")));
}
