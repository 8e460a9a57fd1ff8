#pragma once
// Keeps the messaging window where the user left it: its place and size (without a group's info
// panel) are stored a moment after the last move or resize, and brought back onto a screen that
// exists when the account's database opens.

#include <QObject>

#include <functional>

class ChatterlySettings;
class QTimer;
class QWidget;

class ChatterlyWindowGeometry : public QObject
{
    Q_OBJECT
public:
    // infoPanelWidth: how much of the window's width the info panel takes now
    ChatterlyWindowGeometry(QWidget *window, ChatterlySettings *settings, int delayMs,
                            std::function<int()> infoPanelWidth);

    // the window moved or changed its size: stored once it rests
    void changed();
    void stop();
    void store();
    void restore();

private:
    QWidget *window;
    ChatterlySettings *settings;
    std::function<int()> infoPanelWidth;
    QTimer *timer;
};
