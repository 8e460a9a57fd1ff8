#pragma once
// The overlay picture on a window's task-bar button. The Linux desktops have no such overlay
// (their panels show the window icon only): there the layer keeps what it was given and draws
// nothing, and the tray icon and the window icon carry the picture alone.

#include <QIcon>
#include <QObject>

class QWindow;

class TaskbarButton : public QObject
{
    Q_OBJECT

public:
    explicit TaskbarButton(QObject *parent = nullptr);

    // whether the desktop draws overlays at all
    static bool isSupported();

    void setWindow(QWindow *window);
    QWindow *window() const { return m_window; }
    // an icon without a picture clears the overlay
    void setOverlayIcon(const QIcon &icon);
    void clearOverlayIcon() { setOverlayIcon(QIcon()); }
    QIcon overlayIcon() const { return m_overlay; }

private:
    QWindow *m_window = nullptr;
    QIcon m_overlay;
};
