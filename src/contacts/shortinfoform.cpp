#include "shortinfoform.h"
#include "ui_shortinfoform.h"

#include <QPainter>

shortInfoForm::shortInfoForm(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::shortInfoForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(300, 200);
    setStyleSheet(QStringLiteral(
        "QWidget#widget { background : #e6f5ff ;} QPushButton#pushButton_ok { min-width : 100px ;}"));
}

shortInfoForm::~shortInfoForm()
{
    delete ui;
}

void shortInfoForm::setInfoText(const QString &text)
{
    ui->label_info->clear();
    ui->label_info->setText(text);
}

QString shortInfoForm::infoText() const
{
    return ui->label_info->text();
}

void shortInfoForm::paintEvent(QPaintEvent *e)
{
    QDialog::paintEvent(e);
    QPainter painter(this);
    painter.drawRect(3, 3, width() - 8, height() - 8);
}

void shortInfoForm::on_pushButton_ok_released()
{
    hide();
}
