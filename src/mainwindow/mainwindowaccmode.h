#pragma once
// The compact face of the main window in the account-only mode: while no account is invoked the
// user sees only this small frameless window, which takes an account's number and PIN and asks
// the PBX to invoke it. The main window creates it once, keeps it beside itself and relays its
// request to the link.

#include <QWidget>

class FrameLess;
class IconChooser;
class QStandardItem;

namespace Ui {
class MainWindowAccMode;
}

class MainWindowAccMode : public QWidget
{
    Q_OBJECT
public:
    static constexpr int fixedWidth = 300;
    static constexpr int fixedHeight = 235;

    explicit MainWindowAccMode(QWidget *parent = nullptr);
    ~MainWindowAccMode() override;

    // the link's state: the input is open only while connected
    void setConnectedWithPBX(bool connected);
    void setFocusOnNumber();
    // the user's own row: its messaging state picture
    void setupFromStandardItem(QStandardItem *userItem);
    void moveWindow(int x, int y);

signals:
    void invokeRevokeAccount(QString state, QString number, QString pin);
    void showAboutAppDialog();

protected:
    bool event(QEvent *event) override;

private slots:
    void on_pushButtonHide_released();
    void on_pushButton_invokeRevoke_released();

private:
    Ui::MainWindowAccMode *ui;
    IconChooser *iconChooser;
    FrameLess *frameLess;
};
