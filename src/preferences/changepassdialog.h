#pragma once
// The new password for the PBX account, in the mode the PBX demands it (required) or the user asks
// for it (voluntary). The text is checked against the PBX's password rules while it is typed and
// compared with the retyped copy; only an accepted password leaves the dialog, and the fields are
// emptied as soon as it has been handed on. Not modal; it closes on OK or Cancel only.

#include <QDialog>
#include <QString>

class QKeyEvent;
class QTimer;

namespace Ui {
class ChangePassDialog;
}

class ChangePassDialog : public QDialog
{
    Q_OBJECT

public:
    // how long a red hint stays before the rules come back
    static constexpr int hintMs = 5000;

    explicit ChangePassDialog(QWidget *parent = nullptr);
    ~ChangePassDialog() override;

    bool isVoluntary() const { return voluntary; }
    bool isPasswordOk() const { return passwordOk; }
    QString headText() const;
    QString hintText() const;
    bool isHintShowing() const;

public slots:
    // true: the user asked for a change; false: the PBX requires one
    void onShowChangePassDialogRequested(bool force);
    // The connection to the PBX went before it confirmed the password given here (sent: the
    // change had gone out, so it may have been made): the dialog opens again in the same mode,
    // empty, and says so until the user types.
    void onChangeUnconfirmed(bool sent);

signals:
    void newPasswordSignal(QString newPass);
    // the user postponed a required change
    void newPasswordDelayed();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private slots:
    void on_lineEdit_newPass1_textChanged(const QString &text);
    void on_pushButton_changePass_released();
    void on_pushButton_cancel_released();

private:
    void showRules();
    void showHint(const QString &text);
    void setInfo(const char *colour, const QString &text);
    // writes the hint line in its colour for the current look
    void renderInfo();

    Ui::ChangePassDialog *ui;
    bool passwordOk = false;
    QString savedStyleSheet;
    QString msgLength;
    QString msgClasses;
    QString msgForbidden;
    QString msgRules;
    QString msgMismatch;
    QString msgNotSent;
    QString msgUnconfirmed;
    // the news of an unconfirmed change is shown: it stays until the user types
    bool noticeShowing = false;
    bool lengthWrong = false;
    bool classesMissing = false;
    bool forbiddenFound = false;
    bool voluntary = false;
    // set while OK or Cancel closes the dialog: other close requests are refused
    bool closing = false;
    const char *infoColour = "black";
    QString infoText;
    QTimer *hintTimer;
};
