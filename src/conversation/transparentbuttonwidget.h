#pragma once
// A round button that floats over a view: the date of the conversation rows in view (mode 3),
// or one action of an image viewer or a console desktop (the other modes, each with its icon,
// tool tip and look).

#include <QDate>
#include <QWidget>

class QPushButton;
namespace Ui {
class TransparentButtonWidget;
}

class TransparentButtonWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TransparentButtonWidget(QWidget *parent = nullptr);
    ~TransparentButtonWidget() override;

    void setDate(const QDate &d);
    // 0 save, 1 full size, 2 fit, 3 date header, 4 copy, 5..10 the console desktop's actions
    void setMode(int mode);
    QPushButton *button() const;
    // the round button's size (40 as made), its icon and its roundness with it
    void setDiameter(int diameter);

    // the text of setDate: "Today", "Yesterday" or the date with its weekday
    static QString dateText(const QDate &d);

signals:
    void buttonReleased();

public slots:
    void on_pushButton_released();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::TransparentButtonWidget *ui;
    // what setDate showed last, and on which day: a conversation sets its date on every move of
    // its bar
    QDate m_date;
    QDate m_dateToday;
    QString m_dateText;
};
