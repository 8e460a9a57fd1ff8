#include "lookwatch.h"

#include "appglobals.h"

#include <QEvent>
#include <QWidget>

LookWatch::LookWatch(QWidget *widget, std::function<void()> renew)
    : QObject(widget), m_renew(std::move(renew)), m_dark(AppGlobals::isDarkMode())
{
    widget->installEventFilter(this);
}

void LookWatch::follow(QWidget *widget, std::function<void()> renew)
{
    renew();
    new LookWatch(widget, std::move(renew));
}

bool LookWatch::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::Polish:
    case QEvent::Show:
        // the flag is taken first: a style sheet that renew sets sends this event again
        if (AppGlobals::isDarkMode() != m_dark) {
            m_dark = AppGlobals::isDarkMode();
            m_renew();
        }
        break;
    default:
        break;
    }
    return false;
}
