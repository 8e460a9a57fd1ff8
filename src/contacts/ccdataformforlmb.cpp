#include "ccdataformforlmb.h"
#include "ui_ccdataformforlmb.h"

ccDataFormForLMB::ccDataFormForLMB(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ccDataFormForLMB)
{
    ui->setupUi(this);
    // the card keeps the focus: it hides itself when it loses it
    setFocusPolicy(Qt::NoFocus);
    ui->pushButton_call->setFocusPolicy(Qt::NoFocus);
    // the dates come from the PBX as they are
    ui->label_dateFirst->setTextFormat(Qt::PlainText);
    ui->label_dateLast->setTextFormat(Qt::PlainText);
}

ccDataFormForLMB::~ccDataFormForLMB()
{
    delete ui;
}

void ccDataFormForLMB::setCcCallData(int tries, const QString &dateFirst, const QString &dateLast)
{
    ui->groupBox_history->setTitle(tr("Call attempts:") + QStringLiteral("  ") + QString::number(tries));
    ui->label_dateFirst->setText(dateFirst);
    ui->label_dateLast->setText(dateLast);
    const bool once = tries == 1;
    ui->label_dateLast->setVisible(!once);
    ui->label_last->setVisible(!once);
}

void ccDataFormForLMB::on_pushButton_call_released()
{
    emit callCC();
}
