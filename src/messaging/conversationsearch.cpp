/*
 * Keeps two cursors over the same model: a search hit, as a position in a list of item pointers,
 * and a day, as the row number of its separator. A search scans all rows, writes the highlight
 * roles and rebuilds the hit list, which next and previous walk as a ring. Pointers and row
 * numbers go stale when the model changes, so forgetRows has to follow an emptying of the rows and
 * rowsPrepended an insertion above them.
 */
#include "conversationsearch.h"
#include "ui_singlemessagingwidget.h"

#include "conversationitemrole.h"
#include "conversationrow.h"
#include "myfastlistview.h"

#include <QStandardItemModel>

ConversationSearch::ConversationSearch(Ui::SingleMessagingWidget *ui, QStandardItemModel *model, MyFastListView *list,
                                       QWidget *editor)
    : ui(ui), model(model), list(list), editor(editor)
{
}

void ConversationSearch::toggle()
{
    if (ui->widget_search->isVisible()) {
        // Searching for nothing removes the marks and also empties the stored text, so a later
        // refresh() does not bring them back.
        search(QString(), true);
        ui->calendarWidget->hide();
        ui->widget_search->hide();
        editor->setFocus(Qt::OtherFocusReason);
        currentDayRow = -1;
        ui->widget_find->focusAndClear();
        return;
    }
    ui->widget_search->show();
    ui->widget_find->focusAndClear();
}

void ConversationSearch::cancel()
{
    search(QString(), true);
    ui->calendarWidget->hide();
    ui->widget_search->hide();
    editor->setFocus(Qt::OtherFocusReason);
    currentDayRow = -1;
}

void ConversationSearch::search(const QString &txt, bool jump)
{
    hits.clear();
    text = txt;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row);
        const QString fileName = ConversationRow::fileNameOf(item->data(DirectoryRole).toString());
        // The empty text is ruled out first because contains() is true for it, which would make
        // every row a hit.
        const bool hit = !txt.isEmpty() && (item->data(TextRole).toString().contains(txt, Qt::CaseInsensitive) ||
                                            fileName.contains(txt, Qt::CaseInsensitive));
        if (hit) {
            item->setData(txt, SearchTextRole);
            hits << item;
        } else {
            // Marks are cleared only where they are set: writing a role that was unset counts as a
            // change and would notify the view for each row.
            if (!item->data(SearchTextRole).toString().isEmpty())
                item->setData(QString(), SearchTextRole);
            if (item->data(SearchCurrentRole).toBool())
                item->setData(false, SearchCurrentRole);
        }
    }
    if (jump) {
        currentHit = 0;
        if (hits.isEmpty()) {
            ui->widget_find->setFoundCount(0, 0);
            return;
        }
        showHit(true);
        return;
    }
    // The position is kept within the new hits without scrolling: with currentHit 4 and 3 hits
    // left it becomes 2, shown as 3 of 3. With no hits it is 0 and the count shows 0.
    currentHit = qBound(0, currentHit, qMax(0, hits.size() - 1));
    ui->widget_find->setFoundCount(hits.isEmpty() ? 0 : currentHit + 1, hits.size());
    list->requestUpdate();
}

void ConversationSearch::showHit(bool jump)
{
    // Needs a non-empty hit list and currentHit within it; the callers check for hits first.
    QStandardItem *hit = hits.at(currentHit);
    const QModelIndex index = hit->index();
    if (jump) {
        list->scrollTo(index, QAbstractItemView::PositionAtCenter);
        list->setCurrentIndex(index);
    }
    ui->widget_find->setFoundCount(currentHit + 1, hits.size());
    hit->setData(true, SearchCurrentRole);
    list->requestUpdate();
}

void ConversationSearch::next()
{
    if (hits.isEmpty())
        return;
    // The mark has to leave the old hit before currentHit moves, as showHit only sets the new one.
    hits.at(currentHit)->setData(false, SearchCurrentRole);
    currentHit = (currentHit + 1) % hits.size();
    showHit(true);
}

void ConversationSearch::previous()
{
    if (hits.isEmpty())
        return;
    hits.at(currentHit)->setData(false, SearchCurrentRole);
    // The size is added because the remainder of a negative number is negative in C++: from hit 0
    // of 3, (0 - 1 + 3) % 3 gives 2, the last.
    currentHit = (currentHit - 1 + hits.size()) % hits.size();
    showHit(true);
}

void ConversationSearch::clearHighlight(const QModelIndex &index)
{
    if (index.isValid())
        model->setData(index, false, SearchCurrentRole);
}

void ConversationSearch::selectDayRow(int row)
{
    // Remembered for calendar picks too, so the day buttons go on from the picked day.
    currentDayRow = row;
    const QModelIndex index = model->index(row, 0);
    list->scrollTo(index, QAbstractItemView::PositionAtTop);
    list->setCurrentIndex(index);
}

void ConversationSearch::nextDay()
{
    const int count = model->rowCount();
    if (count == 0)
        return;
    int start = currentDayRow + 1;
    if (start >= count)
        start = 0;
    // One full round, ending with the current day itself. With 10 rows, separators at 0 and 6 and
    // the current day at 6, it tries 7, 8, 9 and then finds 0.
    for (int i = 0; i < count; ++i) {
        const int row = (start + i) % count;
        if (model->item(row)->data(DaySeparatorRole).toInt() == 1) {
            selectDayRow(row);
            return;
        }
    }
}

void ConversationSearch::previousDay()
{
    const int count = model->rowCount();
    if (count == 0)
        return;
    // without a chosen day the newest day is passed over: it is the one in view
    bool skipFirst = currentDayRow < 0;
    int start = currentDayRow < 0 ? count - 1 : currentDayRow - 1;
    if (start < 0)
        start = count - 1;
    for (int i = 0; i < count; ++i) {
        // Adding count keeps the row in range when start - i is negative: start 2, i 5 and 10 rows
        // give -3, then 7.
        const int row = ((start - i) % count + count) % count;
        if (model->item(row)->data(DaySeparatorRole).toInt() != 1)
            continue;
        // With separators at 0 and 6 and no day chosen, 6 is passed over and 0 selected. If there
        // is only one day, nothing is selected.
        if (skipFirst) {
            skipFirst = false;
            continue;
        }
        selectDayRow(row);
        return;
    }
}

void ConversationSearch::toggleCalendar()
{
    ui->calendarWidget->clearDateRows();
    QDate first;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row);
        if (item->data(DaySeparatorRole).toInt() != 1)
            continue;
        const QVariant start = item->data(StartTimeRole);
        // The start time may be a QDateTime or text; of text, only the first ten characters are
        // read as the day.
        const QDate day = start.type() == QVariant::DateTime
                              ? start.toDateTime().date()
                              : QDate::fromString(start.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        ui->calendarWidget->addDateRow(day, row);
        // The first valid day in row order becomes the calendar's minimum, which relies on the
        // rows running from old to new.
        if (!first.isValid())
            first = day;
    }
    if (first.isValid())
        ui->calendarWidget->setMinimumDate(first);
    ui->calendarWidget->move(10, ui->widget_search->geometry().bottom() + 10);
    ui->calendarWidget->raise();
    ui->calendarWidget->setVisible(!ui->calendarWidget->isVisible());
}

void ConversationSearch::calendarClicked(const QDate &date)
{
    selectDayRow(ui->calendarWidget->rowForDate(date));
    ui->calendarWidget->hide();
}

void ConversationSearch::forgetRows()
{
    hits.clear();
    // The hit pointers would dangle once the model deletes its items. The searched text is kept,
    // so refresh() can mark the reloaded rows.
    currentHit = -1;
    currentDayRow = -1;
}

void ConversationSearch::rowsPrepended(int added)
{
    // Day row 4 becomes 54 when 50 rows are added; -1 has to stay, or it would turn into a chosen
    // day.
    if (currentDayRow >= 0)
        currentDayRow += added;
    refresh();
    // the calendar lists the days anew
    if (ui->calendarWidget->isVisible()) {
        // Hidden first because toggleCalendar flips the visibility and would otherwise close the
        // open calendar.
        ui->calendarWidget->hide();
        toggleCalendar();
    }
}

void ConversationSearch::refresh()
{
    if (!text.isEmpty())
        search(text, false);
}
