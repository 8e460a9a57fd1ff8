#pragma once
// A 16 x 16 badge beside a conversation's name: a red dot with the number of unread messages
// (9 stands for nine or more), or, when nothing is unread, the delivery tick of the last message
// the user sent.

#include <QImage>
#include <QWidget>

namespace Ui {
class RedDotWidget;
}

class RedDotWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RedDotWidget(QWidget *parent = nullptr);
    ~RedDotWidget() override;

    void setCount(int n);
    int count() const { return m_count; }
    // status and report are the history codes of the message (status 1 being sent, 2 sent,
    // 3 not sent, 4 rejected; report 1 delivered, 2 not delivered)
    void setConfirmation(int status, int report, bool unread, bool isSms);
    void clearConfirmation();
    bool hasContent() const;
    // resource path of the tick shown when nothing is unread, empty when none
    QString tickPath() const { return m_tickPath; }

    // the tick of a message in that state, empty for none
    static QString tickFor(int status, int report, bool unread, bool isSms);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::RedDotWidget *ui;
    int m_count = 0;
    QString m_tickPath;
    QImage m_tick;
};
