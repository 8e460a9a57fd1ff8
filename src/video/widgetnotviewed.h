#pragma once
// The invisible owner of a video window: the window is its child, so it is owned without being
// a child window of anything the user sees. It hides itself whenever something shows it.

#include <QWidget>

class WidgetNotViewed : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetNotViewed(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
