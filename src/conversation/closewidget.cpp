#include "closewidget.h"
#include "ui_closewidget.h"

#include "conversationlook.h"

CloseWidget::CloseWidget(QWidget *parent) : QWidget(parent), ui(new Ui::CloseWidget)
{
    ui->setupUi(this);
    if (ConversationLook::isDark(this))
        ui->pushButton_close->setIcon(QIcon(ConversationLook::icon(this, QString(), QStringLiteral("ic_clear_24dp.png"))));
}

CloseWidget::~CloseWidget()
{
    delete ui;
}

void CloseWidget::on_pushButton_close_released()
{
    emit closeButtonReleased();
}
