/*
 * Decides whether the tabs fit the bar, shows the corner button when they do not, and fills and
 * places the list that the button opens. Fit is measured from the tabs' rectangles, and the same
 * test chooses the button's icon. The list is rebuilt at each opening with one row per tab, so a
 * row number equals a tab index at that moment; once tabs close or move, fill has to run again.
 */
#include "chatterlytablist.h"

#include "chatterlytabbackground.h"
#include "singlealltablistform.h"
#include "tabbarform.h"

#include <QDebug>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

// The window becomes the QObject parent and deletes this object. The widgets passed in are used
// but not owned.
ChatterlyTabList::ChatterlyTabList(QTabWidget *tabs, QWidget *window, QWidget *list, QTableWidget *table,
                                   QWidget *corner, QPushButton *button)
    : QObject(window), tabs(tabs), window(window), listFrame(list), table(table), corner(corner), button(button)
{
    listFrame->hide();
    table->setColumnCount(1);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    corner->hide();
    connect(button, &QPushButton::released, this, &ChatterlyTabList::toggleList);
    table->setColumnWidth(0, table->width());
    listFrame->setFixedHeight(100);
    table->setFixedWidth(listFrame->width() - 2);
    // Selected cells get the colours of plain ones in all three colour groups, so a clicked row
    // does not stay marked.
    QPalette plain = table->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        plain.setColor(group, QPalette::Highlight, plain.color(group, QPalette::Base));
        plain.setColor(group, QPalette::HighlightedText, plain.color(group, QPalette::Text));
    }
    table->setPalette(plain);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(30);
    connect(table, &QTableWidget::cellClicked, this, [this](int row, int) { emit tabChosen(row); });
}

void ChatterlyTabList::hideList()
{
    listFrame->hide();
}

// A tab scrolled off to the left has a negative left edge. In a bar 400 wide, a tab from 350 to
// 449 is not wholly visible, since 449 is beyond 400.
bool ChatterlyTabList::isTabWhollyVisible(int index) const
{
    const QRect rect = tabs->tabBar()->tabRect(index);
    const int width = tabs->tabBar()->width();
    return !(rect.left() < 0 || rect.left() > width || rect.right() > width);
}

bool ChatterlyTabList::showCornerIfNeeded()
{
    if (!corner) {
        qWarning() << "ERROR: cornerWidget = null !!!";
        return false;
    }
    // The corner widget narrows the bar, so it is taken out before measuring; otherwise it could
    // itself be the reason why a tab does not fit.
    tabs->setCornerWidget(nullptr, Qt::TopRightCorner);
    bool hidden = false;
    for (int i = 0; i < tabs->count() && !hidden; ++i)
        hidden = !isTabWhollyVisible(i);
    // A single tab gets no corner button, however wide it is.
    if (tabs->count() >= 2 && hidden) {
        tabs->setCornerWidget(corner, Qt::TopRightCorner);
        corner->show();
        return true;
    }
    listFrame->hide();
    corner->hide();
    return false;
}

void ChatterlyTabList::refreshUnread()
{
    if (!tabs->cornerWidget(Qt::TopRightCorner))
        return;
    bool unreadHidden = false;
    for (int i = 0; i < tabs->count() && !unreadHidden; ++i) {
        if (isTabWhollyVisible(i))
            continue;
        auto *page = qobject_cast<ChatterlyTabBackground *>(tabs->widget(i));
        unreadHidden = page && page->getTabBarForm() && page->getTabBarForm()->getUnreadCount() > 0;
    }
    button->setIcon(QIcon(unreadHidden ? QStringLiteral(":/Icons/mobile/drawable-mdpi/expand36rd.png")
                                       : QStringLiteral(":/Icons/mobile/drawable-mdpi/expand36.png")));
}

void ChatterlyTabList::toggleList()
{
    if (listFrame->isVisible()) {
        listFrame->hide();
        return;
    }
    for (int row = 0; row < table->rowCount(); ++row)
        table->removeCellWidget(row, 0);
    const QSize filled = fill();
    // the list hangs 5 pixels below the corner button, its right edge under the button's
    const QPoint cornerTopLeft = corner->mapTo(window, QPoint(0, 0));
    const int top = cornerTopLeft.y() + corner->height() + 5;
    const int tableTop = top + table->y();
    // The height changes when the rows need more than the frame has. In a window 600 high with
    // tableTop 80 the limit is 490: rows of 300 give a frame of 305, rows of 700 give 495.
    if (listFrame->height() < filled.height()) {
        const int h = filled.height();
        const int room = window->height();
        listFrame->setFixedHeight(h < room - tableTop - 30 ? h + 5 : room - tableTop - 25);
    }
    listFrame->setFixedWidth(filled.width());
    table->setFixedWidth(filled.width() - 2);
    listFrame->move(cornerTopLeft.x() + corner->width() - listFrame->width(), top);
    // Puts the list above its sibling widgets, which would otherwise cover it.
    listFrame->raise();
    listFrame->show();
}

// Replaces all rows and returns the widest need, at least 130, with the sum of the row heights.
QSize ChatterlyTabList::fill()
{
    table->setRowCount(0);
    int width = 130;
    int height = 0;
    QList<SingleAllTabListForm *> rows;
    for (int i = 0; i < tabs->count(); ++i) {
        auto *page = qobject_cast<ChatterlyTabBackground *>(tabs->widget(i));
        auto *row = new SingleAllTabListForm(table);
        connect(row, &SingleAllTabListForm::closeTab, this, &ChatterlyTabList::closeRequested);
        const int need = row->setTabText(page ? page->getTabName() : QString());
        row->setUnreadCount(page && page->getTabBarForm() ? page->getTabBarForm()->getUnreadCount() : 0);
        row->setIndex(i);
        table->setRowCount(i + 1);
        table->setCellWidget(i, 0, row);
        width = qMax(width, need);
        height += table->rowHeight(i);
        rows << row;
    }
    // The common width is known once every row has been measured, hence the second pass.
    for (SingleAllTabListForm *row : qAsConst(rows))
        row->setFixedWidth(width);
    return QSize(width, height);
}
