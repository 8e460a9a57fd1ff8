/*
 * Sends the typed address, trimmed, together with the area chosen through setArea; blank input
 * brings a warning and sends nothing, and after a successful send the dialog is only hidden.
 */
#include "dialogforurl.h"

#include "qmessageboxmultilang.h"
#include "ui_dialogforurl.h"

DialogForURL::DialogForURL(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogForURL)
{
    ui->setupUi(this);
}

DialogForURL::~DialogForURL()
{
    delete ui;
}

void DialogForURL::on_buttonBox_accepted()
{
    const QString url = ui->lineEdit->text().trimmed();
    if (url.isEmpty()) {
        QMessageBoxMultiLang::warning(this, tr("Warning!"), tr("Provide an URL or choose 'Cancel'."), QMessageBox::Ok,
                                      QMessageBox::NoButton);
        return;
    }
    emit sendUrlToPlayer(area, url);
    hide();
}
