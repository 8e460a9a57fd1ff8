#pragma once
// One row of the list of all open conversation tabs: the tab's text, its unread badge and a
// close button. The messaging window rebuilds the list each time it is opened.

#include <QIcon>
#include <QWidget>

class RedDotWidget;
namespace Ui {
class SingleAllTabListForm;
}

class SingleAllTabListForm : public QWidget
{
    Q_OBJECT
public:
    explicit SingleAllTabListForm(QWidget *parent = nullptr);
    ~SingleAllTabListForm() override;

    // shows the text; returns the width the row needs for it
    int setTabText(const QString &text);
    void setUnreadCount(int n);
    int unreadCount() const { return m_unreadCount; }
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    RedDotWidget *redDot() const { return m_redDot; }

signals:
    void closeTab(int idx);

private slots:
    void on_pushButton_close_released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::SingleAllTabListForm *ui;
    RedDotWidget *m_redDot;
    int m_index = 0;
    int m_unreadCount = 0;
    QIcon m_closeIcon;
    QIcon m_closeGreyIcon;
};
