#pragma once
// The "Users location" window: up to four maps that follow the positions of four numbers. A
// number shown starts the location requests for it, a closed map stops them, and every position
// that arrives while the window is visible is confirmed to the sender. The window keeps its place
// and size in the user's settings.
//
// owner: the object whose end ends the window (the application controller); settings: the
// user's settings object, over a connection of the GUI thread.

#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

class ChatterlySettings;
class Message;
class singleMapWidget;

namespace Ui {
class MapViewer;
}

class MapViewer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Slots = 4;
    // shown before the first position of a number arrives
    static constexpr double DefaultLatitude = 52.2297;
    static constexpr double DefaultLongitude = 21.0122;

    MapViewer(ChatterlySettings *settings, QObject *owner = nullptr);
    ~MapViewer() override;

    void openMapForUser(const QString &ext, const QString &name, const QString &latitude, const QString &longitude,
                        const QString &time);
    singleMapWidget *mapSlot(int index) const;

signals:
    void startWatchingLocation(QString number, bool isStart);
    void confirmLocationDataRecv(QString number);

public slots:
    void onReceivedGPSData(QSharedPointer<Message> message);
    void onCloseMap(int index);
    void onResetWindowPosReq();
    void checkIfGeometryChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateCloseButtons();
    void applyStoredGeometry();
    bool settingsReady();

    Ui::MapViewer *ui;
    ChatterlySettings *m_settings;
    QList<singleMapWidget *> m_slots;
    QTimer m_geometryTimer;
    bool m_geometryApplied = false;
};
