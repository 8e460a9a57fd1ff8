#pragma once
// The close button of a conversation's file and image page, which takes the user back to the
// conversation.

#include <QWidget>

namespace Ui {
class CloseWidget;
}

class CloseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CloseWidget(QWidget *parent = nullptr);
    ~CloseWidget() override;

signals:
    void closeButtonReleased();

private slots:
    void on_pushButton_close_released();

private:
    Ui::CloseWidget *ui;
};
