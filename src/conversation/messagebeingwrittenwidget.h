#pragma once
// The round button over a conversation that scrolls to the bottom, or to the first unseen row
// while new rows wait below; a red badge shows how many (99 at most).

#include <QIcon>
#include <QWidget>

namespace Ui {
class MessageBeingWrittenWidget;
}

class MessageBeingWrittenWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MessageBeingWrittenWidget(QWidget *parent = nullptr);
    ~MessageBeingWrittenWidget() override;

    int unreadNumber() const { return m_unread; }
    bool goesToLast() const { return m_goToLast; }
    // the badge's text; empty while there is no unread row
    static QString badgeText(int unread);

signals:
    void goToUnseen();
    void goToLast();

public slots:
    void setUnreadNumber(int number);
    void setFunctionGoToLast(bool value);
    void on_pushButton_go_released();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::MessageBeingWrittenWidget *ui;
    int m_unread = 0;
    bool m_goToLast = true;
    QIcon m_arrowIcon;
    QIcon m_newIcon;
};
