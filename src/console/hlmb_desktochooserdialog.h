#pragma once
// Asks which desktop of a desktop file with several desktops is imported into one desktop.

#include <QDialog>
#include <QStringList>

namespace Ui {
class HLMB_DesktoChooserDialog;
}

class HLMB_DesktoChooserDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HLMB_DesktoChooserDialog(QWidget *parent = nullptr);
    ~HLMB_DesktoChooserDialog() override;

    // the index of the chosen name, -1 when the operator declined
    static int chooseDesktop(QWidget *parent, const QStringList &names);

private slots:
    void on_pushButton_ok_released();
    void on_pushButton_cancel_released();

private:
    Ui::HLMB_DesktoChooserDialog *ui;
    int m_result = -1;
};
