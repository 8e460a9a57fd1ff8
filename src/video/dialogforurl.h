#pragma once
// Asks for the address of a stream to open in one area of the video window. Made once per
// window; it keeps the last text typed.

#include <QDialog>

namespace Ui {
class DialogForURL;
}

class DialogForURL : public QDialog
{
    Q_OBJECT
public:
    explicit DialogForURL(QWidget *parent = nullptr);
    ~DialogForURL() override;

    void setArea(int area) { this->area = area; }
    int getArea() const { return area; }

signals:
    void sendUrlToPlayer(int area, QString url);

private slots:
    void on_buttonBox_accepted();

private:
    Ui::DialogForURL *ui;
    int area = 1;
};
