#pragma once
// The console's clock: time, weekday and date, refreshed every second (first after one second).
// It is as wide as its widest texts from the start, whatever the time and day.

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

protected:
    void changeEvent(QEvent *event) override;

private:
    void tick();
    void reserveRoom();

    QLabel *label_day;
    QLabel *label_date;
    QLabel *label_time;
    QTimer timer;
};
