#pragma once
// The prompt that guards the preferences window: the typed text must equal the account password.

#include <QDialog>

namespace Ui {
class DialogPasswordAsk;
}

class DialogPasswordAsk : public QDialog
{
    Q_OBJECT

public:
    enum Mode { OpenWindow = 1, EnableLock = 2 };

    explicit DialogPasswordAsk(const QString &password, QWidget *parent = nullptr);
    ~DialogPasswordAsk() override;

    void setPassword(const QString &password);
    // non-zero when the right password was given
    int askPassword(int mode);

private slots:
    void on_buttonBox_accepted();

private:
    static constexpr int formWidth = 330;
    static constexpr int formHeight = 130;
    Ui::DialogPasswordAsk *ui;
    QString m_password;
};
