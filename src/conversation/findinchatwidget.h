#pragma once
// The search bar over a conversation: every change of its text asks the conversation to mark
// the hits; the counter shows the current hit and their number; Up, Down, F3 and Shift+F3 step
// through the hits through the bar's previous and next buttons.

#include <QWidget>

class QKeyEvent;
namespace Ui {
class FindInChatWidget;
}

class FindInChatWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FindInChatWidget(QWidget *parent = nullptr);
    ~FindInChatWidget() override;

    void focusAndClear();
    void setFoundCount(int current, int all);
    // the keys the conversation does not handle itself while the bar is shown; true when used
    bool handleKey(QKeyEvent *event);

signals:
    void searchTextInChat(QString text, bool jump);
    void searchCancel();

public slots:
    void on_lineEdit_findText_textChanged(const QString &text);
    void on_pushButton_openClose_released();

private:
    Ui::FindInChatWidget *ui;
};
