#pragma once
// Keeps what a widget chose for the program's look (light or dark) in step with the look in
// effect. A widget makes its look-dependent style sheets and pictures in one function; when the
// look turns while the widget exists (the application's style applied again at run time), that
// function runs again on the widget's next style, palette or polish event, so a window that is
// open at the switch stays readable: its own backgrounds follow the text colours the new look
// gives it.

#include <QObject>

#include <functional>

class QWidget;

class LookWatch : public QObject
{
public:
    // runs renew at once and again after every turn of the look; the watch lives with widget
    static void follow(QWidget *widget, std::function<void()> renew);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LookWatch(QWidget *widget, std::function<void()> renew);

    std::function<void()> m_renew;
    bool m_dark;
};
