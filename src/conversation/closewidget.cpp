#include "closewidget.h"
#include "ui_closewidget.h"

CloseWidget::CloseWidget(QWidget *parent) : QWidget(parent), ui(new Ui::CloseWidget)
{
    ui->setupUi(this);
}

CloseWidget::~CloseWidget()
{
    delete ui;
}

void CloseWidget::on_pushButton_close_released()
{
    emit closeButtonReleased();
}
