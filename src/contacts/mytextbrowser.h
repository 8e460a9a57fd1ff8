#pragma once
// The text of a list row: a read-only rich-text browser that never scrolls and hands mouse
// presses on to the row it sits in, so that a press on the text counts as a press on the row.

#include <QTextBrowser>

class MyTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit MyTextBrowser(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
};
