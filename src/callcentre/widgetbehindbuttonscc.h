#pragma once
// The strip behind the queue tabs of the call-centre view: a bar under the chosen tab and a dot
// on every tab whose queue holds calls to call back.

#include "tccqueue.h"

#include <QHash>
#include <QWidget>

class WidgetBehindButtonsCc : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // the table belongs to the view and outlives the strip
    void setButtonsOnWidget(const QHash<int, tCcQueue> *queues, int count);
    void setSelectedButton(int selected);
    int selectedButton() const { return m_selected; }
    int buttonCount() const { return m_count; }

    // the bar under the chosen tab and the dot of a tab, for a strip of that size
    static QRect barRect(const QRect &strip, int count, int selected);
    static QRect dotRect(int width, int count, int key);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QHash<int, tCcQueue> *m_queues = nullptr;
    int m_count = 0;
    int m_selected = 0;
};
