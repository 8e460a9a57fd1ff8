#pragma once
// A push button with a tool tip of its own: shown a second after the mouse entered, at the point
// where it entered, and not at all when the mouse leaves before. The list rows use it, where the
// standard tool tip would follow the mouse over a row that redraws itself.

#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QTimer>

class PushButtonOwnToolTip : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int delayMs = 1000;

    explicit PushButtonOwnToolTip(QWidget *parent = nullptr);

    void setToolTipText(const QString &text) { m_toolTipText = text; }
    QString toolTipText() const { return m_toolTipText; }

public slots:
    void timerTooltipTimeout();

protected:
    bool event(QEvent *e) override;

private:
    QString m_toolTipText;
    QPoint m_enterPosition;
    QTimer m_timer;
};
