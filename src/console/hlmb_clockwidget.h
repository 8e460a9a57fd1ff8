#pragma once
// The console's clock: time, weekday and date, refreshed every second (first after one second).

#include <QTimer>
#include <QWidget>

class QLabel;

class hlmb_clockWidget : public QWidget
{
    Q_OBJECT

public:
    explicit hlmb_clockWidget(QWidget *parent = nullptr);

    QString timeText() const;
    QString dayText() const;
    QString dateText() const;

private:
    void tick();

    QLabel *label_day;
    QLabel *label_date;
    QLabel *label_time;
    QTimer timer;
};
