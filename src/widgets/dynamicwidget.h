#pragma once
// The call status strip of the user panel: two lines of white text on a green band (red for a
// warning) telling what the user's phone is doing, a button that asks for the call window and a
// button that cancels a pending transfer. A click anywhere else on the strip also asks for the
// call window. The panel drives it; the strip knows nothing of calls.

#include <QWidget>

class QTimer;

namespace Ui {
class DynamicWidget;
}

class DynamicWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DynamicWidget(QWidget *parent = nullptr);
    ~DynamicWidget() override;

    // shows or hides the call-window button; the cancel-transfer button goes in any case
    void setShowCallWidgetButtonVisible(bool visible);
    void setCancelHoldButtonVisible(bool visible);

    // the rich text of the two lines, as the band shows them
    QString statusText() const;

signals:
    void showCallWidgetButtonReleased();
    void cancelHold();

public slots:
    // The head is the first line; the second is the comment, else the number, else "Unknown",
    // followed by the number in parentheses when there is one. Cancels a pending hide.
    void showStatusForCall(const QString &head, const QString &comment, const QString &number, bool warning);
    void showStatusForCall(const QString &head, const QString &comment, const QString &number);
    // delayed: hides 1000 ms after the first of several calls; otherwise at once
    void hideStatus(bool delayed);
    void startHideTimer(int ms);
    bool isTimerActive();

    void on_pushButton_showCallWidget_released();
    void on_pushButton_cancelHold_released();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Ui::DynamicWidget *ui;
    QTimer *m_hideTimer;
};
