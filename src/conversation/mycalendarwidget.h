#pragma once
// The calendar that jumps to a day of a conversation: days with rows are drawn blue and show a
// hand cursor, the others grey; it hides itself shortly after the mouse leaves it.

#include <QCalendarWidget>
#include <QMap>
#include <QTimer>

class QTableView;

class MyCalendarWidget : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit MyCalendarWidget(QWidget *parent = nullptr);

    // the row of the day separator of that date (inserted or replaced)
    void addDateRow(const QDate &date, int row);
    // 0, the first row, for a date that was never added
    int rowForDate(const QDate &date) const;
    void clearDateRows() { m_rows.clear(); }
    bool isHandCursorShown() const { return m_handCursor; }

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintCell(QPainter *painter, const QRect &rect, const QDate &date) const override;

private:
    void updateCursor(const QPoint &viewportPos);

    QMap<QDate, int> m_rows;
    QTableView *m_table = nullptr;
    bool m_handCursor = false;
    QTimer m_hideTimer;
};
