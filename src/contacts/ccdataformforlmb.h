#pragma once
// The call-centre box of the contact card: how often a caller tried, when first and when last,
// and a button that calls the number back. It lives beside the card that holds it.

#include <QWidget>

namespace Ui {
class ccDataFormForLMB;
}

class ccDataFormForLMB : public QWidget
{
    Q_OBJECT

public:
    explicit ccDataFormForLMB(QWidget *parent = nullptr);
    ~ccDataFormForLMB() override;

    void setCcCallData(int tries, const QString &dateFirst, const QString &dateLast);

signals:
    void callCC();

private slots:
    void on_pushButton_call_released();

private:
    Ui::ccDataFormForLMB *ui;
};
