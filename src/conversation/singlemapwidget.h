#pragma once
// One map with a marker: a header (name and time of the last position, external map, centre,
// "Finish tracking") over the compiled-in map page, filled with one position. The web view is
// made on the first position and released when the map is cleared.
//
// The page and the map library are compiled in; only the tiles come from the tile server of the
// installation settings (group "User_maps", key "TileServer"). Coordinates reach the page only as
// checked numbers, the name and the time only as string literals.

#include <QString>
#include <QTimer>
#include <QWidget>

class QWebEngineView;

namespace Ui {
class singleMapWidget;
}

class singleMapWidget : public QWidget
{
    Q_OBJECT

public:
    // how long a map image waits for its tiles before it is taken as it is
    static constexpr int TilesWaitMs = 5000;

    explicit singleMapWidget(QWidget *parent = nullptr);
    ~singleMapWidget() override;

    // Renders the position; attachmentId is the row of a map image, -1 for a map on screen.
    // false (logged, no map shown) when latitude or longitude is no valid coordinate.
    bool showLocation(const QString &name, const QString &latitude, const QString &longitude, const QString &time,
                      int attachmentId);
    void clear();
    void copyFrom(const singleMapWidget *other);
    QString getNumber() const { return m_number; }
    void setNumber(const QString &number) { m_number = number; }
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    void setCloseButtonVisible(bool visible);
    QString name() const { return m_name; }
    QString latitude() const { return m_latitude; }
    QString longitude() const { return m_longitude; }
    QString time() const { return m_time; }
    // the web view, null while the map shows nothing
    QWebEngineView *view() const { return m_view; }
    // the header's height: what a map image leaves out
    int headerHeight() const;

    // the tile server of the installation settings ("https://..." or "http://...", no path)
    static QString tileServer();
    // every tile in view arrived for the last mapLoadFinished (none failed, none still missing)
    bool tilesComplete() const { return m_tilesComplete; }
    // the page filled with one position; empty when latitude or longitude is no coordinate
    static QString pageFor(const QString &latitude, const QString &longitude, const QString &name,
                           const QString &time, int zoom);

signals:
    void closeMap(int idx);
    // the map can be taken as a picture; tilesComplete() says whether every tile came
    void mapLoadFinished(int attachmentId);

public slots:
    void onLoadFinished(bool ok);

private slots:
    void on_pushButton_center_released();
    void on_spinBox_zoom_valueChanged(int value);
    void on_pushButton_close_released();
    void on_pushButton_shareToExternal_released();

private:
    void onTilesLoaded(bool complete);
    void releaseView();

    Ui::singleMapWidget *ui;
    QWebEngineView *m_view = nullptr;
    QString m_number;
    QString m_name;
    QString m_latitude;
    QString m_longitude;
    QString m_time;
    int m_index = 0;
    int m_attachmentId = -1;
    bool m_imageAnnounced = false;
    bool m_tilesComplete = false;
    QTimer m_tilesTimer;
};
