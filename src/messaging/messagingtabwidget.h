#pragma once
// The tab widget of the messaging window, one tab per conversation. It reports every mouse press
// and paints the background its style sheet gives it.

#include <QTabWidget>

class ChatterlyTabBar;

class MessagingTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit MessagingTabWidget(QWidget *parent = nullptr);

    ChatterlyTabBar *chatterlyTabBar() const { return bar; }

signals:
    void mouseClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ChatterlyTabBar *bar;
};
