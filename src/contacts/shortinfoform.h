#pragma once
// The small frameless notice of the contact editor (a refused name, a sixth number from the
// history): a title, the text and an OK button.

#include <QDialog>

namespace Ui {
class shortInfoForm;
}

class shortInfoForm : public QDialog
{
    Q_OBJECT

public:
    explicit shortInfoForm(QWidget *parent = nullptr);
    ~shortInfoForm() override;

    void setInfoText(const QString &text);
    QString infoText() const;

protected:
    void paintEvent(QPaintEvent *e) override;

private slots:
    void on_pushButton_ok_released();

private:
    Ui::shortInfoForm *ui;
};
