#include "dialogpasswordask.h"
#include "ui_dialogpasswordask.h"

#include "qmessageboxmultilang.h"

#include <QPushButton>

DialogPasswordAsk::DialogPasswordAsk(const QString &password, QWidget *parent)
    : QDialog(parent), ui(new Ui::DialogPasswordAsk), m_password(password)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Nimbletalker"));
    setFixedSize(formWidth, formHeight);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::WindowModal);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Ok"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
}

DialogPasswordAsk::~DialogPasswordAsk() { delete ui; }

void DialogPasswordAsk::setPassword(const QString &password)
{
    m_password = password;
    ui->lineEdit->clear();
}

int DialogPasswordAsk::askPassword(int mode)
{
    if (mode == OpenWindow)
        ui->label->setText(tr("The preferences window is locked. Enter the password or contact with administrator."));
    else
        ui->label->setText(tr("You must enter your current password to enable this option."));
    // as high as the request's lines need at the dialog's width in the language shown
    setFixedHeight(qMax(formHeight, layout()->totalHeightForWidth(formWidth)));
    ui->lineEdit->setFocus();
    return exec();
}

void DialogPasswordAsk::on_buttonBox_accepted()
{
    // Ok alone never accepts: only the right password does
    if (ui->lineEdit->text() == m_password) {
        accept();
        return;
    }
    QMessageBoxMultiLang::information(this, tr("Error"), tr("Incorrect password."), QMessageBox::Ok,
                                      QMessageBox::Ok);
    reject();
}
