#pragma once
// The tab bar of the messaging window: bold labels, mouse tracking, and grey scroll buttons.

#include <QTabBar>

class ChatterlyTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit ChatterlyTabBar(QWidget *parent = nullptr);
};
