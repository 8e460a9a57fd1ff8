#pragma once
// One line of the console's lines panel: a call waiting in a call-centre queue, a parked call,
// or a free position of a queue or of the parking. It counts the waiting time up once a second
// and marks VIP calls; a click on a queue tile, or the call button of a parking tile, emits
// callMeImmediately(), which the line that owns the tile interprets.

#include <QTime>
#include <QWidget>

class ElidingLabel;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace Ui {
class HLMB_WidgetForSingleCall;
}

class HLMB_WidgetForSingleCall : public QWidget
{
    Q_OBJECT
public:
    explicit HLMB_WidgetForSingleCall(QWidget *parent = nullptr);
    ~HLMB_WidgetForSingleCall() override;

    void setFree(bool free);
    bool isFree() const { return m_free; }
    void setLineNumber(int number);
    int lineNumber() const { return m_lineNumber; }
    void setName(const QString &name);
    void setNumber(const QString &number);
    void setParker(const QString &name, const QString &number);
    void setParking(bool parking);
    bool isParking() const { return m_parking; }
    void setPriority(int priority);
    int priority() const { return m_priority; }
    void setWaitTime(int seconds);
    void setPosition(int position) { m_position = position; }
    int getPosition() const { return m_position; }

    // what the tile shows, for the tests
    QString timeText() const;
    QString vipText() const;
    QString nameText() const;
    QString numberText() const;
    QString parkerText() const;
    bool isCounting() const;
    QString backgroundStyle() const;

signals:
    void callMeImmediately();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refreshColours();
    void showTime();

    Ui::HLMB_WidgetForSingleCall *ui;
    QTimer *m_timer;
    QTime m_waited = QTime(0, 0, 0);
    bool m_free = true;
    int m_lineNumber = 0;
    int m_position = -1;
    int m_priority = 0;
    bool m_parking = false;

    QStackedWidget *m_stack;
    QWidget *m_pageCc;
    QWidget *m_pageParking;
    QLabel *m_bell;
    QFrame *m_emptyFrameCc;
    QLabel *m_emptyNumberCc;
    ElidingLabel *m_name;
    QLabel *m_number;
    QLabel *m_vip;
    QLabel *m_time;
    QLabel *m_parkingIcon;
    QFrame *m_emptyFrame;
    QLabel *m_emptyNumber;
    ElidingLabel *m_nameParking;
    QLabel *m_numberParking;
    ElidingLabel *m_parker;
    QLabel *m_timeParking;
    QPushButton *m_callParking;
};
