#pragma once
// The dialog "Account" of the full main window: invokes another PBX account by its number and PIN
// or, while one is invoked, gives it back. It stays open after the request; the main window closes
// it when the PBX reports the new account state.

#include <QDialog>

namespace Ui {
class UserAccountDialog;
}

class UserAccountDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UserAccountDialog(QWidget *parent = nullptr);
    ~UserAccountDialog() override;

    bool isInvokeMode() const { return invokeMode; }

signals:
    void invokeRevokeAccount(QString state, QString number, QString pin);

public slots:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_cancel_released();
    void on_pushButton_invokeRevoke_released();

private:
    Ui::UserAccountDialog *ui;
    bool invokeMode = true;
};
