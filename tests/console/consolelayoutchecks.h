// Layout checks of the console's pages shared by its window tests (the generic ones, shared with
// every window, are in layoutchecks.h): the rooms' desktop without sideways scrolling, and the ad-hoc
// conference panel's rows in sight with one scroll bar at most.
#pragma once

#include "../common/layoutchecks.h"
#include "../common/windowshots.h"
#include "hlmb_confbuttonwidget.h"
#include "hlmb_singlestaticconferencecontainer.h"
#include "hlmb_singlestaticconferencepagewidget.h"
#include "hlmb_staticconferenceswidget.h"
#include "hlmb_staticconferencewidgetforsingleconfmember.h"
#include "hlmb_widgetforsingleconfmember.h"
#include "mainwindowhelmsboard.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionGroupBox>
#include <QLineEdit>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace ConsoleLayoutChecks {

template <typename T> T *child(QObject *in, const char *name)
{
    return in->findChild<T *>(QLatin1String(name));
}

using LayoutChecks::onScreen;
using LayoutChecks::rectText;
using LayoutChecks::settle;
using LayoutChecks::layoutFaults;
using LayoutChecks::overlapsAndOverhangs;

// The chosen room's tab and desktop need no sideways scrolling: the tab asks for no more
// width than it has, the desktop is as wide as its area, and every place of the room's grid
// stands whole inside it, in the grid's order (a row's places side by side, wrapped onto
// further lines where fewer than ten fit). Where the desktop scrolls, it scrolls up and down
// to its last place; a small tile's full-size copy stays on the desktop.
inline void roomDesktopFitsSideways(MainWindowHelmsboard *console)
{
    HLMB_staticConferencesWidget *tab = console->rooms();
    HLMB_SingleStaticConferencePageWidget *page = console->rooms()->slotAt(0)->getPageWidget();
    QWidget *tabPage = console->mainTabs()->currentWidget();
    QVERIFY2(onScreen(tabPage).contains(onScreen(tab)), qPrintable(rectText(onScreen(tab))));
    // the six cards: where they do not fit side by side their row scrolls sideways; each card,
    // scrolled to, stands whole in the row with its texts whole, the chosen one in view
    auto *row = child<QScrollArea>(tab, "scrollArea_cards");
    QVERIFY(row);
    QVERIFY2(onScreen(tab).contains(onScreen(row)), qPrintable(rectText(onScreen(row))));
    QWidget *chosen = console->rooms()->slotAt(0)->getCardWidget();
    QVERIFY2(onScreen(row->viewport()).contains(onScreen(chosen)), qPrintable(rectText(onScreen(chosen))));
    for (int i = 0; i < HLMB_staticConferencesWidget::kSlots; ++i) {
        QWidget *card = console->rooms()->slotAt(i)->getCardWidget();
        row->ensureWidgetVisible(card, 0, 0);
        QTRY_VERIFY2(onScreen(row->viewport()).contains(onScreen(card)),
                     qPrintable(QStringLiteral("card %1 at %2 in %3")
                                    .arg(i)
                                    .arg(rectText(onScreen(card)), rectText(onScreen(row->viewport())))));
        QVERIFY2(WindowShots::clippedTexts(card).isEmpty(),
                 qPrintable(QStringLiteral("card %1: ").arg(i) + WindowShots::clippedTexts(card).join('|')));
    }
    for (const char *part : {"label_dialing", "label_bridged", "pushButton_join"}) {
        QWidget *p = child<QWidget>(chosen, part);
        QVERIFY2(p && p->isVisible(), part);
        QVERIFY2(onScreen(chosen).contains(onScreen(p)), part);
    }
    row->ensureWidgetVisible(chosen, 0, 0);
    auto *area = child<QScrollArea>(page, "scrollArea_desktop");
    QVERIFY(area);
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QWidget *desktop = area->widget();
    QVERIFY2(desktop->width() <= area->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(desktop->width()).arg(area->viewport()->width())));
    QVERIFY(page->shownColumns() >= 1 && page->shownColumns() <= page->columns());
    QRect before;
    for (int y = 0; y < page->rows(); ++y) {
        for (int x = 0; x < page->columns(); ++x) {
            const QRect g = page->tileAt(x, y)->geometry();
            QVERIFY2(desktop->rect().contains(g), qPrintable(QStringLiteral("place %1,%2 at %3 in %4")
                                                                 .arg(x).arg(y).arg(rectText(g),
                                                                                    rectText(desktop->rect()))));
            // the next place stands right of the one before on its line, or starts a line below it
            if (!before.isNull())
                QVERIFY2((g.top() == before.top() && g.left() == before.right() + 1) ||
                             (g.top() > before.top() && g.left() == 0),
                         qPrintable(QStringLiteral("place %1,%2 at %3 after %4").arg(x).arg(y).arg(
                             rectText(g), rectText(before))));
            before = g;
        }
    }
    HLMB_StaticConferenceWidgetForSingleConfMember *last = page->tileAt(page->columns() - 1, page->rows() - 1);
    area->ensureWidgetVisible(last, 0, 0);
    QTRY_VERIFY(last->visibleRegion().contains(last->rect()));
    area->ensureWidgetVisible(page->tileAt(0, 0), 0, 0);
    QTRY_VERIFY(page->tileAt(0, 0)->visibleRegion().contains(page->tileAt(0, 0)->rect()));

    // the member at the end of the first line opens its full-size copy: inside the desktop, the
    // whole name shown
    HLMB_StaticConferenceWidgetForSingleConfMember *end = nullptr;
    for (int i = 0; i < 8; ++i) {
        auto *t = page->tileOfMember(QString::number(3001 + i));
        if (t->y() == 0 && (!end || t->x() > end->x()))
            end = t;
    }
    QVERIFY(end);
    QTest::mouseClick(child<QLabel>(end, "label_nameOrNumber_small"), Qt::LeftButton);
    HLMB_StaticConferenceWidgetForSingleConfMember *copy = page->temporaryTile();
    QTRY_VERIFY(copy->isVisible());
    QVERIFY2(desktop->rect().contains(copy->geometry()),
             qPrintable(rectText(copy->geometry()) + QStringLiteral(" in ") + rectText(desktop->rect())));
    QCOMPARE(child<QLabel>(copy, "label_name")->text(), end->getName());
    QTest::mouseClick(child<QPushButton>(copy, "pushButton_close"), Qt::LeftButton);
    QTRY_VERIFY(!copy->isVisible());
}


// An edit page of the chosen room (its settings, its announcements) needs no sideways scrolling:
// the page is no wider than its area, every shown control and text of it stands inside the
// area's width (up and down it may scroll), and no text is cut. Empty where all that holds.
inline QString roomEditPageFaults(QScrollArea *area)
{
    settle();
    QStringList faults;
    if (area->horizontalScrollBar()->isVisible())
        faults << QStringLiteral("scrolls sideways");
    QWidget *page = area->widget();
    if (page->width() > area->viewport()->width())
        faults << QStringLiteral("page %1 wide in %2").arg(page->width()).arg(area->viewport()->width());
    const QRect sight = onScreen(area->viewport());
    for (QWidget *w : page->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLabel *>(w) ||
                             qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) ||
                             qobject_cast<QSlider *>(w) || qobject_cast<QTabBar *>(w);
        if (!control || !w->isVisibleTo(page))
            continue;
        const QRect r = onScreen(w);
        if (r.left() < sight.left() || r.right() > sight.right())
            faults << QStringLiteral("%1 %2 outside %3").arg(w->objectName(), rectText(r), rectText(sight));
    }
    faults << WindowShots::clippedTexts(page);
    // a box's title, placed by the look beside its check box, inside the box
    for (QGroupBox *box : page->findChildren<QGroupBox *>()) {
        if (!box->isVisibleTo(page) || box->title().isEmpty())
            continue;
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel |
                          (box->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
        opt.textAlignment = box->alignment();
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
        if (label.right() >= box->width() ||
            label.width() < box->fontMetrics().horizontalAdvance(box->title()))
            faults << QStringLiteral("%1: title %2 in %3").arg(box->objectName(), rectText(label)).arg(box->width());
    }
    return faults.join(QStringLiteral("; "));
}

// The ad-hoc conference panel's scrolling: no scrolling area of rows inside another's, and
// never more than one scroll bar at a time (the log's own lines scroll only while the panel
// does not); empty where both hold.
inline QString nestedScrolling(HLMB_ConfButtonWidget *panel)
{
    QStringList faults;
    QStringList bars;
    for (QAbstractScrollArea *area : panel->findChildren<QAbstractScrollArea *>()) {
        for (QWidget *up = area->parentWidget(); up && up != panel; up = up->parentWidget())
            if (qobject_cast<QScrollArea *>(area) && qobject_cast<QScrollArea *>(up))
                faults << area->objectName() + QStringLiteral(" inside ") + up->objectName();
        for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            if (bar->isVisible())
                bars << area->objectName();
    }
    if (bars.size() > 1)
        faults << QStringLiteral("scroll bars of ") + bars.join(QStringLiteral(", "));
    return faults.join(QStringLiteral("; "));
}
// the panel's widgets named (those in the part given) that show whole where the panel shows,
// without scrolling it
inline QString outOfSight(HLMB_ConfButtonWidget *panel, const QStringList &names, QWidget *part = nullptr)
{
    auto *whole = child<QScrollArea>(panel, "scrollArea_panelWhole");
    if (!whole)
        return QStringLiteral("no scrollArea_panelWhole");
    const QRect sight = onScreen(whole->viewport()).intersected(onScreen(panel));
    QStringList out;
    if (whole->verticalScrollBar()->value() != 0)
        out << QStringLiteral("scrolled to %1").arg(whole->verticalScrollBar()->value());
    for (const QString &name : names) {
        auto *widget = (part ? part : panel)->findChild<QWidget *>(name);
        if (!widget || !widget->isVisible())
            out << name + QStringLiteral(" not shown");
        else if (!sight.contains(onScreen(widget)))
            out << name + QLatin1Char(' ') + rectText(onScreen(widget)) + QStringLiteral(" outside ") + rectText(sight);
    }
    return out.join(QStringLiteral("; "));
}
// A confirmation row shown: its question whole (every line of it drawn in the label's
// height) and its buttons inside the panel's visible part, none over another.
inline void checkConfirmRow(HLMB_ConfButtonWidget *panel, const char *page, const QString &question,
                     const QStringList &buttons)
{
    auto *row = child<QStackedWidget>(panel, "stackedWidget");
    QVERIFY(row);
    QTRY_COMPARE(row->currentWidget()->objectName(), QLatin1String(page));
    settle();
    auto *label = child<QLabel>(row->currentWidget(), "label_question");
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), question);
    QVERIFY2(label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                               : label->sizeHint().width() <= label->width(),
             qPrintable(QStringLiteral("%1 in %2").arg(question, rectText(onScreen(label)))));
    const QFontMetrics metrics(label->font());
    for (const QString &word : question.split(QLatin1Char(' ')))
        QVERIFY2(metrics.horizontalAdvance(word) <= label->contentsRect().width(), qPrintable(word));
    QStringList names{QStringLiteral("label_question")};
    names << buttons;
    QVERIFY2(outOfSight(panel, names, row->currentWidget()).isEmpty(),
             qPrintable(outOfSight(panel, names, row->currentWidget())));
    QList<QRect> places;
    for (const QString &name : names)
        places << onScreen(row->currentWidget()->findChild<QWidget *>(name));
    for (int i = 0; i < places.size(); ++i)
        for (int j = i + 1; j < places.size(); ++j)
            QVERIFY2(!places[i].intersects(places[j]), qPrintable(names[i] + QStringLiteral(" over ") + names[j]));
    QVERIFY2(WindowShots::clippedTexts(row).isEmpty(), qPrintable(WindowShots::clippedTexts(row).join('|')));
    QTRY_VERIFY2(nestedScrolling(panel).isEmpty(), qPrintable(nestedScrolling(panel)));
}

// what lies on top at the middle of a widget, as the X server's pointer would find it
inline QString topmostAt(QWidget *target)
{
    const QPoint centre = target->mapToGlobal(target->rect().center());
    QWidget *hit = QApplication::widgetAt(centre);
    if (hit == target || (hit && target->isAncestorOf(hit)))
        return QString();
    return hit ? QStringLiteral("%1 (%2) at %3 over %4 at %5")
                     .arg(hit->objectName(), QLatin1String(hit->metaObject()->className()), rectText(onScreen(hit)),
                          target->objectName(), rectText(onScreen(target)))
               : QStringLiteral("nothing");
}

} // namespace ConsoleLayoutChecks
