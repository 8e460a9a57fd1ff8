#pragma once
// Tells a single click on a row from a double click by time, for the rows of the book and of
// Recents, the forms laid over them and the views that forward presses to those forms. A single
// click waits one double-click interval for a second press before it counts. One physical click
// can reach a row twice (the view forwards its press, then the form gets its own): the cool-down
// that follows a handled press lets the second count for nothing. A single click left waiting
// while nothing happens on the row for four intervals is dropped.

#include <QTimer>

#include <functional>

class ClickTimers
{
public:
    explicit ClickTimers(int intervalMs);
    ClickTimers();
    ClickTimers(const ClickTimers &) = delete;
    ClickTimers &operator=(const ClickTimers &) = delete;

    // runs when a pending single click was not followed by a second press in time
    void onSingleClick(std::function<void()> handler);
    // runs when the cool-down ends by itself
    void onCooldownOver(std::function<void()> handler);

    void startClick();
    void cancelClick();
    bool isClickPending() const { return click.isActive(); }
    void startCooldown();
    bool isCoolingDown() const { return cooldown.isActive(); }
    // something happened on the row: a pending click stays wanted for a while longer
    void touch();
    // a click is still being decided
    bool isDeciding() const { return click.isActive() || cooldown.isActive() || stale.isActive(); }
    void stopAll();

private:
    QTimer click;
    QTimer cooldown;
    QTimer stale;
    std::function<void()> singleClickHandler;
    std::function<void()> cooldownOverHandler;
};
