#pragma once
// Watches one button and reports a press of the right mouse button on it; the press goes on to
// the button unchanged.

#include <QObject>

class QAbstractButton;

class CRightClickEnabler : public QObject
{
    Q_OBJECT
public:
    explicit CRightClickEnabler(QAbstractButton *button);

signals:
    void RMBclicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
