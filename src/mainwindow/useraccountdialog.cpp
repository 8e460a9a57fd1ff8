/*
 * A dialog with two faces, chosen each time it is shown: entry fields for number and PIN when no
 * account is invoked, or the invoked account's number with a Revoke button. The single action
 * button reads invokeMode, which showEvent sets, and emits invokeRevokeAccount with "On" and the
 * entries or "Off" and empty strings. Nothing here changes the account itself.
 */
#include "useraccountdialog.h"
#include "ui_useraccountdialog.h"

#include "qmessageboxmultilang.h"
#include "userinfo.h"

#include <QDebug>

UserAccountDialog::UserAccountDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::UserAccountDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Pins the size the form has just been given, so setupUi must come first.
    setFixedSize(size());
    ui->label_Info->hide();
}

UserAccountDialog::~UserAccountDialog()
{
    delete ui;
}

void UserAccountDialog::showEvent(QShowEvent *event)
{
    // Read anew at each show, since the account may have changed while the dialog was hidden.
    // Clearing the fields in the other branch keeps an earlier PIN from reappearing.
    const QString account = UserInfo::serviceAccount();
    if (!account.isEmpty()) {
        ui->label_Info->setText(
            QStringLiteral("<html><center><font style=\"font-size:10pt;color=black\">") +
            tr("You already have invoked account number: ") +
            QStringLiteral("</font><br><br><font style=\"font-size:14pt;color=black\">") + account +
            QStringLiteral("</font></center></html>"));
        ui->label_Info->show();
        ui->frame_acc->hide();
        ui->pushButton_invokeRevoke->setText(tr("Revoke"));
        invokeMode = false;
    } else {
        ui->label_Info->hide();
        ui->frame_acc->show();
        ui->lineEdit_number->clear();
        ui->lineEdit_pin->clear();
        ui->pushButton_invokeRevoke->setText(tr("Invoke"));
        invokeMode = true;
        ui->lineEdit_number->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}

void UserAccountDialog::on_pushButton_cancel_released()
{
    close();
}

void UserAccountDialog::on_pushButton_invokeRevoke_released()
{
    if (!invokeMode) {
        qDebug() << "UserAccountDialog::on_pushButton_invokeRevoke_released" << "revoke";
        emit invokeRevokeAccount(QStringLiteral("Off"), QString(), QString());
        return;
    }
    const QString number = ui->lineEdit_number->text();
    const QString pin = ui->lineEdit_pin->text();
    // The dialog stays open after the message, with both entries kept for completing.
    if (number.isEmpty() || pin.isEmpty()) {
        QMessageBoxMultiLang::information(this, QStringLiteral("Nimbletalker"), tr("Both, number and pin are required."),
                                          QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    qDebug() << "UserAccountDialog::on_pushButton_invokeRevoke_released" << "invoke" << number;
    emit invokeRevokeAccount(QStringLiteral("On"), number, pin);
}
