#pragma once
// Where the free call window stands: kept in the user's settings when it was moved, put back
// there at the next start while its title row can still be taken with the mouse on some screen,
// and moved to the top right corner of the screen on request. The console's part moves with the
// console and has no place of its own.

class ChatterlySettings;
class QWidget;

class CallWindowPlace
{
public:
    static void save(QWidget *window, ChatterlySettings *settings);
    static void restore(QWidget *window, ChatterlySettings *settings);
    static void reset(QWidget *window);
};
