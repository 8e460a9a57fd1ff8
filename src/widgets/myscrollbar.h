#pragma once
// The thin vertical scroll bar of the program's lists.

#include <QScrollBar>

class MyScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    using QScrollBar::QScrollBar;

    QSize sizeHint() const override { return QSize(12, 52); }
};
