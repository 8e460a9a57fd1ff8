/*
 * Makes tabs blink for new messages and new calls. Each kind has its own timer and its own pages
 * by key; indicate adds a page and starts the timer, and each tick of toggle switches the colour,
 * using the flags kept in the page. toggle uses the pages unchecked, so a key has to be removed
 * before its page is deleted.
 */
#include "chatterlytabblinker.h"

#include "chatterlytabbackground.h"
#include "messaginglook.h"
#include "tabbarform.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

ChatterlyTabBlinker::ChatterlyTabBlinker(QTabWidget *tabs, int intervalMs, QObject *parent)
    : QObject(parent), tabs(tabs), intervalMs(intervalMs)
{
    for (Kind kind : {NewMessage, NewCall}) {
        timers[kind] = new QTimer(this);
        timers[kind]->setTimerType(Qt::CoarseTimer);
        // kind is captured by value, since the loop variable is gone when the timer fires.
        connect(timers[kind], &QTimer::timeout, this, [this, kind] { toggle(kind); });
    }
}

// A known key keeps the page it was first given, and the page argument is then ignored. A page of
// another type is not entered.
void ChatterlyTabBlinker::indicate(Kind kind, const QString &key, QWidget *page)
{
    ChatterlyTabBackground *tab = pages[kind].value(key);
    if (!tab) {
        tab = qobject_cast<ChatterlyTabBackground *>(page);
        if (!tab)
            return;
        pages[kind].insert(key, tab);
    }
    if (kind == NewMessage)
        tab->addNewMessageState();
    else
        tab->addNewCallState();
    // A running timer is left alone, as starting it again with each message would put off the next
    // tick.
    if (!timers[kind]->isActive())
        timers[kind]->start(intervalMs);
}

bool ChatterlyTabBlinker::isBlinking(Kind kind) const
{
    return timers[kind]->isActive();
}

void ChatterlyTabBlinker::paintNormal(QWidget *page)
{
    setTabTextColour(page, false);
}

bool ChatterlyTabBlinker::forget(const QString &key)
{
    // The sum makes both removals run; "||" would skip the second whenever the first found
    // something. The timers run on until stopIdle or restartWithout.
    return pages[NewMessage].remove(key) + pages[NewCall].remove(key) > 0;
}

void ChatterlyTabBlinker::stopIdle()
{
    for (Kind kind : {NewMessage, NewCall}) {
        if (pages[kind].isEmpty())
            timers[kind]->stop();
    }
}

void ChatterlyTabBlinker::restartWithout(const QString &key)
{
    forget(key);
    for (Kind kind : {NewMessage, NewCall}) {
        timers[kind]->stop();
        if (!pages[kind].isEmpty())
            timers[kind]->start(intervalMs);
    }
}

void ChatterlyTabBlinker::clear()
{
    for (Kind kind : {NewMessage, NewCall}) {
        pages[kind].clear();
        timers[kind]->stop();
    }
}

void ChatterlyTabBlinker::toggle(Kind kind)
{
    for (ChatterlyTabBackground *page : qAsConst(pages[kind])) {
        const bool both = page->tabState() == ChatterlyTabBackground::NEWMESSAGEandCALL;
        // A tab with both kinds is left to the message timer, so that two timers do not switch one
        // colour against each other.
        if (kind == NewCall && both)
            continue;
        const bool lit = kind == NewMessage ? page->isNewMessageIndicated() : page->isNewCallIndicated();
        if (lit) {
            const bool callLit = kind == NewMessage && both && page->isNewCallIndicated();
            setTabTextColour(page, callLit);
            page->setNewMessageIndicated(false);
            if (kind == NewCall)
                page->setNewCallIndicated(false);
        } else {
            setTabTextColour(page, true);
            if (kind == NewMessage)
                page->setNewMessageIndicated(true);
            else
                page->setNewCallIndicated(true);
        }
    }
    tabs->update();
}

void ChatterlyTabBlinker::setTabTextColour(QWidget *page, bool lit)
{
    const int index = tabs->indexOf(page);
    // The page may have been taken out of the tab widget while it is still entered here.
    if (index < 0)
        return;
    // an invalid colour is the tab bar's own
    const QColor colour = lit ? QColor(MessagingLook::colours().blink) : QColor();
    tabs->tabBar()->setTabTextColor(index, colour);
    // the tab's text is its label: its name takes the colour too
    auto *tabPage = qobject_cast<ChatterlyTabBackground *>(page);
    if (TabBarForm *label = tabPage ? tabPage->getTabBarForm() : nullptr)
        label->setNameColor(colour);
}
