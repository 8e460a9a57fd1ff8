#pragma once
// A conversation put together as the conversation widget of the messaging window arranges it:
// the search bar above the list, the date header and the scroll-down button floating over the
// list, the calendar at its top right. Only the wiring that the overlays need to be seen and
// driven is here: marking the search hits, stepping through them, the date of the rows in view,
// the calendar's jump.

#include "conversationitemdelegate.h"
#include "conversationitemrole.h"
#include "findinchatwidget.h"
#include "messagebeingwrittenwidget.h"
#include "myfastlistview.h"
#include "mycalendarwidget.h"
#include "transparentbuttonwidget.h"

#include <QDateTime>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

class ConversationHarness : public QWidget
{
public:
    ConversationHarness(QStandardItemModel *model, const QSqlDatabase &db, const QString &partner)
        : m_model(model)
    {
        delegate = new ConversationItemDelegate(db, this);
        setWindowTitle(QStringLiteral("Anna Nowak"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        search = new FindInChatWidget(this);
        layout->addWidget(search);
        list = new MyFastListView(this, delegate);
        list->setModel(model);
        layout->addWidget(list);
        delegate->setPartnerNumber(partner);
        // the conversation widget's own wire (a later area): the harness stands in for that widget
        connect(delegate, &ConversationItemDelegate::setLockEditors, list, &MyFastListView::onSetLockEditors,
                Qt::DirectConnection);

        dateHeader = new TransparentButtonWidget(list);
        dateHeader->setMode(3);
        scrollDown = new MessageBeingWrittenWidget(list);
        scrollDown->hide();
        calendar = new MyCalendarWidget(this);
        calendar->hide();

        connect(search, &FindInChatWidget::searchTextInChat, this, &ConversationHarness::mark);
        connect(search->findChild<QPushButton *>(QStringLiteral("pushButton_next")), &QPushButton::released, this,
                [this] { step(1); });
        connect(search->findChild<QPushButton *>(QStringLiteral("pushButton_prev")), &QPushButton::released, this,
                [this] { step(-1); });
        connect(list, &MyFastListView::scrollOnBottom, this, [this](bool onBottom, bool) {
            scrollDown->setVisible(!onBottom);
            showDate();
        });
        connect(scrollDown, &MessageBeingWrittenWidget::goToLast, list, &QAbstractItemView::scrollToBottom);
        connect(calendar, &QCalendarWidget::clicked, this, [this](const QDate &date) {
            list->scrollTo(m_model->index(calendar->rowForDate(date), 0), QAbstractItemView::PositionAtTop);
            calendar->hide();
        });
    }

    // the calendar with every day of the conversation, as its button fills it
    void openCalendar()
    {
        calendar->clearDateRows();
        QDate first;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QModelIndex index = m_model->index(row, 0);
            if (!index.data(DaySeparatorRole).toBool())
                continue;
            const QDate day = QDate::fromString(index.data(StartTimeRole).toString().left(10), QStringLiteral("yyyy-MM-dd"));
            calendar->addDateRow(day, row);
            if (!first.isValid())
                first = day;
        }
        calendar->setMinimumDate(first);
        calendar->setSelectedDate(first);
        calendar->raise();
        calendar->show();
    }

    int currentHit() const { return m_current; }
    QList<int> hits() const { return m_hits; }

    ConversationItemDelegate *delegate;
    MyFastListView *list;
    FindInChatWidget *search;
    MyCalendarWidget *calendar;
    TransparentButtonWidget *dateHeader;
    MessageBeingWrittenWidget *scrollDown;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const QRect area = list->geometry();
        dateHeader->move((area.width() - dateHeader->width()) / 2, 6);
        scrollDown->move(area.width() - scrollDown->width() - 22, area.height() - scrollDown->height() - 6);
        calendar->setGeometry(width() - 300, area.top() + 4, 290, 220);
    }

private:
    void mark(const QString &text, bool jump)
    {
        m_hits.clear();
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QModelIndex index = m_model->index(row, 0);
            const QString file = index.data(DirectoryRole).toString().section(QLatin1Char('/'), -1);
            const bool hit = !text.isEmpty() && (index.data(TextRole).toString().contains(text, Qt::CaseInsensitive) ||
                                                 file.contains(text, Qt::CaseInsensitive));
            m_model->setData(index, hit ? text : QString(), SearchTextRole);
            m_model->setData(index, false, SearchCurrentRole);
            if (hit)
                m_hits << row;
        }
        m_current = m_hits.size() - 1;
        showHit(jump);
    }

    void step(int by)
    {
        if (m_hits.isEmpty())
            return;
        m_model->setData(m_model->index(m_hits.at(m_current), 0), false, SearchCurrentRole);
        m_current = qBound(0, m_current + by, m_hits.size() - 1);
        showHit(true);
    }

    void showHit(bool jump)
    {
        search->setFoundCount(m_hits.isEmpty() ? 0 : m_current + 1, m_hits.size());
        if (m_hits.isEmpty())
            return;
        const QModelIndex index = m_model->index(m_hits.at(m_current), 0);
        m_model->setData(index, true, SearchCurrentRole);
        if (jump)
            list->scrollTo(index, QAbstractItemView::PositionAtCenter);
        list->requestUpdate();
    }

    void showDate()
    {
        const QModelIndex top = list->indexAt(QPoint(10, 10));
        const QString start = top.data(StartTimeRole).toString();
        if (!start.isEmpty())
            dateHeader->setDate(QDate::fromString(start.left(10), QStringLiteral("yyyy-MM-dd")));
    }

    QStandardItemModel *m_model;
    QList<int> m_hits;
    int m_current = -1;
};
