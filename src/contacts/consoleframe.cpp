/*
 * Serves windows in console mode, asking for the mode anew at each call.
 */
#include "consoleframe.h"

#include "appglobals.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

bool ConsoleFrame::deactivated(const QEvent *e)
{
    return e->type() == QEvent::WindowDeactivate && AppGlobals::isConsoleMode();
}

void ConsoleFrame::paintEdge(QWidget *window)
{
    if (!AppGlobals::isConsoleMode())
        return;
    QPainter painter(window);
    // The outline reaches one pixel past the given size: at width 300, 299 covers columns 0 to
    // 299.
    painter.drawRect(0, 0, window->width() - 1, window->height() - 1);
}
