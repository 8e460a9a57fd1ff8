#include "changepassdialog.h"
#include "ui_changepassdialog.h"

#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

ChangePassDialog::ChangePassDialog(QWidget *parent) : QDialog(parent), ui(new Ui::ChangePassDialog)
{
    ui->setupUi(this);
    // no close button: the dialog ends with OK or Cancel (a window manager shows the close button
    // unless the title bar is customised)
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                   & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    setWindowTitle(QStringLiteral("Nimbletalker"));

    msgLength = tr("The password must be 8-16 characters long.");
    msgClasses = tr("The password not contains requirement characters.");
    msgForbidden = tr("The password contains forbidden character.");
    msgRules = tr("The password must be 8-16 characters long and must contain lowercase letters, uppercase "
                  "letters, numbers and at least one special character: ! @ # $ % ^ & *");
    msgMismatch = tr("Retyped password not match.");
    msgNotSent = tr("The connection to the PBX was lost before the new password was sent: your password has not "
                    "been changed. Try again once connected.");
    msgUnconfirmed = tr("The connection to the PBX was lost before it confirmed the new password: it may or may "
                        "not have been changed. Try again once connected; if your old password no longer logs you "
                        "in, use the new one.");

    showRules();
    ui->label_info->setWordWrap(true);
    savedStyleSheet = ui->lineEdit_newPass1->styleSheet();

    hintTimer = new QTimer(this);
    hintTimer->setObjectName(QStringLiteral("hintTimer"));
    hintTimer->setSingleShot(true);
    hintTimer->setInterval(hintMs);
    connect(hintTimer, &QTimer::timeout, this, &ChangePassDialog::showRules);
}

ChangePassDialog::~ChangePassDialog() { delete ui; }

QString ChangePassDialog::headText() const { return ui->label_head->text(); }
QString ChangePassDialog::hintText() const { return ui->label_info->text(); }
bool ChangePassDialog::isHintShowing() const { return hintTimer->isActive(); }

void ChangePassDialog::onShowChangePassDialogRequested(bool force)
{
    ui->lineEdit_newPass1->clear();
    ui->lineEdit_newPass2->clear();
    voluntary = force;
    // the news of an earlier change is over
    if (noticeShowing) {
        noticeShowing = false;
        showRules();
    }
    ui->label_head->setText(force ? tr("Change your password") : tr("Password change required"));
    show();
    raise();
    activateWindow();
    ui->lineEdit_newPass1->setFocus();
}

void ChangePassDialog::onChangeUnconfirmed(bool sent)
{
    qDebug() << "ChangePassDialog::onChangeUnconfirmed" << (sent ? "sent, unanswered" : "not sent");
    onShowChangePassDialogRequested(voluntary);
    hintTimer->stop();
    setInfo("red", sent ? msgUnconfirmed : msgNotSent);
    noticeShowing = true;
}

void ChangePassDialog::keyPressEvent(QKeyEvent *e)
{
    // Escape would reject the dialog and skip the postponement of a required change
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ChangePassDialog::closeEvent(QCloseEvent *e)
{
    if (closing) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
}

void ChangePassDialog::setInfo(const char *colour, const QString &text)
{
    infoColour = colour;
    infoText = text;
    renderInfo();
}

void ChangePassDialog::renderInfo()
{
    // black stays readable on a light window only; a dark look takes its own text colour
    QString name = QLatin1String(infoColour);
    if (name == QLatin1String("black") && palette().color(QPalette::Window).lightness() < 128)
        name = palette().color(QPalette::WindowText).name();
    ui->label_info->setText(QStringLiteral("<html><font color=\"%1\"><center>").arg(name)
                            + infoText.toHtmlEscaped() + QStringLiteral("</center></font></html>"));
}

void ChangePassDialog::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if ((e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) && !infoText.isEmpty())
        renderInfo();
}

void ChangePassDialog::showRules() { setInfo("black", msgRules); }

void ChangePassDialog::showHint(const QString &text)
{
    setInfo("red", text);
    hintTimer->start();
}

void ChangePassDialog::on_lineEdit_newPass1_textChanged(const QString &text)
{
    if (hintTimer->isActive() || noticeShowing) {
        hintTimer->stop();
        noticeShowing = false;
        showRules();
    }
    static const QRegularExpression classes[] = {
        QRegularExpression(QStringLiteral("[A-Z]+")), QRegularExpression(QStringLiteral("[a-z]+")),
        QRegularExpression(QStringLiteral("[0-9]+")), QRegularExpression(QStringLiteral("[!@#$%^&*]+"))};
    static const QRegularExpression forbidden(QStringLiteral("((?![A-Za-z0-9!@#$%^&*]).)+"));
    int found = 0;
    for (const QRegularExpression &re : classes)
        found += text.contains(re) ? 1 : 0;
    classesMissing = found < 4;
    forbiddenFound = text.contains(forbidden);
    if (forbiddenFound)
        qDebug() << "ChangePassDialog::on_lineEdit_newPass1_textChanged" << "a forbidden character was typed";
    lengthWrong = text.size() < 8 || text.size() > 16;
    passwordOk = !classesMissing && !forbiddenFound && !lengthWrong;
    if (passwordOk)
        ui->lineEdit_newPass1->setStyleSheet(QStringLiteral("border: 2px solid green"));
    else
        ui->lineEdit_newPass1->setStyleSheet(text.isEmpty() ? savedStyleSheet
                                                            : QStringLiteral("border: 2px solid red"));
}

void ChangePassDialog::on_pushButton_changePass_released()
{
    if (!passwordOk) {
        showHint(forbiddenFound ? msgForbidden : lengthWrong ? msgLength : msgClasses);
        return;
    }
    if (ui->lineEdit_newPass2->text() != ui->lineEdit_newPass1->text()) {
        showHint(msgMismatch);
        return;
    }
    qDebug() << "ChangePassDialog::on_pushButton_changePass_released" << "new password accepted";
    const QString newPass = ui->lineEdit_newPass1->text();
    closing = true;
    close();
    closing = false;
    emit newPasswordSignal(newPass);
    // the password is handed on: the hidden dialog keeps no copy of it
    ui->lineEdit_newPass1->clear();
    ui->lineEdit_newPass2->clear();
}

void ChangePassDialog::on_pushButton_cancel_released()
{
    if (!voluntary)
        emit newPasswordDelayed();
    closing = true;
    close();
    closing = false;
}
