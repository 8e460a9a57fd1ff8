/*
 * Three timers share one interval: one decides a single click, one runs the cool-down and one
 * drops a click left waiting. The caller starts and stops them as presses arrive. The handlers may
 * be left unset.
 */
#include "clicktimers.h"

#include <QApplication>

ClickTimers::ClickTimers() : ClickTimers(QApplication::doubleClickInterval()) {}

ClickTimers::ClickTimers(int intervalMs)
{
    for (QTimer *timer : {&click, &cooldown, &stale})
        timer->setTimerType(Qt::PreciseTimer);
    click.setInterval(intervalMs);
    // Stopped before the handler runs, as the timer repeats; the handler thus finds no click
    // pending and may start a new one.
    QObject::connect(&click, &QTimer::timeout, &click, [this] {
        click.stop();
        if (singleClickHandler)
            singleClickHandler();
    });
    cooldown.setInterval(intervalMs);
    QObject::connect(&cooldown, &QTimer::timeout, &cooldown, [this] {
        cooldown.stop();
        if (cooldownOverHandler)
            cooldownOverHandler();
    });
    // once: a row left alone afterwards has nothing to decide and no timer of its own running
    stale.setSingleShot(true);
    // Counted from the last touch(): with 400 ms, the limit is 1600 ms.
    stale.setInterval(4 * intervalMs);
    QObject::connect(&stale, &QTimer::timeout, &click, &QTimer::stop);
}

void ClickTimers::onSingleClick(std::function<void()> handler)
{
    singleClickHandler = std::move(handler);
}

void ClickTimers::onCooldownOver(std::function<void()> handler)
{
    cooldownOverHandler = std::move(handler);
}

void ClickTimers::startClick()
{
    click.start();
}

void ClickTimers::cancelClick()
{
    click.stop();
}

void ClickTimers::startCooldown()
{
    cooldown.start();
}

void ClickTimers::touch()
{
    stale.start();
}

void ClickTimers::stopAll()
{
    for (QTimer *timer : {&click, &cooldown, &stale})
        timer->stop();
}
