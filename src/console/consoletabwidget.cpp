#include "consoletabwidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHelpEvent>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QToolTip>

namespace {

// the narrowest a tab is drawn: a few letters and the "…"
constexpr int kNarrowestTab = 44;
// between the widgets beside the pages and the pages' frame
constexpr int kBesideGap = 2;

class LimitedTabBar : public QTabBar
{
public:
    explicit LimitedTabBar(QWidget *parent) : QTabBar(parent) {}

    int natural(int index) const { return QTabBar::tabSizeHint(index).width(); }
    int limit() const { return m_limit; }
    void setLimit(int limit)
    {
        if (limit == m_limit)
            return;
        m_limit = limit;
        // the bar lays its tabs out again only when something of its own changes
        setElideMode(elideMode());
        updateGeometry();
        update();
    }
    // The title whole in its tab: the tab neither narrowed nor as wide as the bar's style sheet
    // lets a tab be (the bar would cut its title itself).
    bool whole(int index) const
    {
        const int tab = natural(index);
        return (m_limit <= 0 || tab <= m_limit) && (widest <= 0 || tab < widest);
    }
    bool allWhole() const
    {
        for (int i = 0; i < count(); ++i)
            if (!whole(i))
                return false;
        return true;
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        if (m_limit > 0)
            size.setWidth(qMin(size.width(), m_limit));
        return size;
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent *event) override
    {
        // All whole, the bar draws itself. Else each line of a title is cut with "…" on its
        // own (the bar's own cutting would join a title's two lines into one); the chosen tab is
        // drawn last, over its neighbours, as the bar does.
        if (allWhole()) {
            QTabBar::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        const int chosen = currentIndex();
        for (int i = 0; i < count(); ++i)
            if (i != chosen)
                drawTab(painter, i);
        if (chosen >= 0)
            drawTab(painter, chosen);
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip) {
            const auto *help = static_cast<QHelpEvent *>(event);
            const int index = tabAt(help->pos());
            // a title cut short shows whole; one that shows whole needs no tool tip
            if (index >= 0 && tabToolTip(index).isEmpty()) {
                if (!whole(index))
                    QToolTip::showText(help->globalPos(), tabText(index).simplified(), this, tabRect(index));
                else
                    QToolTip::hideText();
                return true;
            }
        }
        return QTabBar::event(event);
    }

private:
    void drawTab(QStylePainter &painter, int index) const
    {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        if (!option.rect.intersects(rect()))
            return;
        option.text = shown(index);
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }

public:
    QString shown(int index) const
    {
        if (whole(index))
            return tabText(index);
        const QFontMetrics metrics(titleFont);
        const int room = tabRect(index).width() - titleSides;
        QStringList lines = tabText(index).split(QLatin1Char('\n'));
        for (QString &line : lines)
            line = metrics.elidedText(line, Qt::ElideRight, room, Qt::TextShowMnemonic);
        return lines.join(QLatin1Char('\n'));
    }

private:
    int m_limit = 0;

public:
    QFont titleFont;
    int titleSides = 0;
    int widest = 0;
};

} // namespace

ConsoleTabWidget::ConsoleTabWidget(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new LimitedTabBar(this));
    m_stack = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // the tab widget lays its pages out over the whole room under the tabs on many occasions of
    // its own: each time the pages go back beside the widgets kept there
    if (m_stack)
        m_stack->installEventFilter(this);
}

void ConsoleTabWidget::setBesidePages(QWidget *side, QWidget *top, const QSize &topFoot)
{
    for (QWidget *w : {side, top}) {
        if (w && w->parentWidget() != this)
            w->setParent(this);
    }
    m_side = side;
    m_top = top;
    // Side stands right under the tabs where top, at the right, leaves it the room; else beside
    // top's narrower foot, under the rest of top, where the foot leaves it the room; else under
    // top. Decided here, for this width and these widgets, so that what top shows later never
    // moves side.
    m_sideDown = 0;
    const auto leavesRoom = [this, side](int topWidth) {
        return width() - qMin(width(), topWidth) >= side->width() + kBesideGap;
    };
    if (side && top && !leavesRoom(top->sizeHint().width())) {
        const int topHeight = top->sizeHint().height();
        const bool besideFoot = topFoot.isValid() && topFoot.height() < topHeight && leavesRoom(topFoot.width());
        m_sideDown = (besideFoot ? topHeight - topFoot.height() : topHeight) + kBesideGap;
    }
    // the tab widget lays its tabs and pages out again, and the pages go beside these
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
    for (QWidget *w : {side, top}) {
        if (w)
            w->show();
    }
}

QRect ConsoleTabWidget::pagesRoom(const QRect &underTabs) const
{
    QRect room = underTabs;
    if (m_side)
        room.setLeft(room.left() + m_side->width() + kBesideGap);
    if (m_top)
        room.setTop(room.top() + m_top->sizeHint().height() + kBesideGap);
    return room;
}

void ConsoleTabWidget::placeBesidePages()
{
    if ((!m_side && !m_top) || !m_stack || m_placing)
        return;
    m_placing = true;
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    m_pane = pagesRoom(style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this));
    m_pages = pagesRoom(style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this));
    m_stack->setGeometry(m_pages);
    const int under = tabBar()->geometry().bottom() + 1;
    const int top = under + (m_top ? m_sideDown : 0);
    if (m_top) {
        const QSize size(qMin(width(), m_top->sizeHint().width()), m_top->sizeHint().height());
        m_top->setGeometry(width() - size.width(), under, size.width(), size.height());
    }
    if (m_side)
        m_side->setGeometry(0, top, m_side->width(), height() - top);
    m_placing = false;
    update();
}

bool ConsoleTabWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_stack && (event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        (m_side || m_top) && !m_placing && m_stack->geometry() != m_pages)
        placeBesidePages();
    return QTabWidget::eventFilter(watched, event);
}

void ConsoleTabWidget::paintEvent(QPaintEvent *event)
{
    if (!m_side && !m_top) {
        QTabWidget::paintEvent(event);
        return;
    }
    // the pages' frame around the pages alone
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.rect = m_pane;
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

bool ConsoleTabWidget::event(QEvent *event)
{
    const bool handled = QTabWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        placeBesidePages();
    return handled;
}

void ConsoleTabWidget::resizeEvent(QResizeEvent *event)
{
    QTabWidget::resizeEvent(event);
    placeBesidePages();
}

void ConsoleTabWidget::showEvent(QShowEvent *event)
{
    QTabWidget::showEvent(event);
    placeBesidePages();
}

void ConsoleTabWidget::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    placeBesidePages();
}

void ConsoleTabWidget::tabRemoved(int index)
{
    QTabWidget::tabRemoved(index);
    placeBesidePages();
}

void ConsoleTabWidget::setTitleLook(const QFont &font, int sides, int widest)
{
    auto *bar = static_cast<LimitedTabBar *>(tabBar());
    bar->titleFont = font;
    bar->titleSides = sides;
    bar->widest = widest;
    bar->update();
}

int ConsoleTabWidget::naturalTabWidth(int index) const
{
    return static_cast<const LimitedTabBar *>(tabBar())->natural(index);
}

int ConsoleTabWidget::tabWidthLimit() const
{
    return static_cast<const LimitedTabBar *>(tabBar())->limit();
}

bool ConsoleTabWidget::isTabTextWhole(int index) const
{
    return static_cast<const LimitedTabBar *>(tabBar())->whole(index);
}

QString ConsoleTabWidget::shownTabText(int index) const
{
    return static_cast<const LimitedTabBar *>(tabBar())->shown(index);
}

int ConsoleTabWidget::fitTabs(int width, const QList<QWidget *> &optional, int optionalWidest)
{
    auto *bar = static_cast<LimitedTabBar *>(tabBar());
    QList<int> widths;
    int widest = qMax(kNarrowestTab, optional.isEmpty() ? 0 : optionalWidest);
    for (int i = 0; i < count(); ++i) {
        if (optional.contains(widget(i)))
            continue;
        widths << bar->natural(i);
        widest = qMax(widest, widths.last());
    }
    const int optionalTabs = optional.size();
    const auto needed = [&widths, optionalTabs, optionalWidest](int limit) {
        int sum = optionalTabs * qMin(limit, optionalWidest);
        for (int w : qAsConst(widths))
            sum += qMin(w, limit);
        return sum;
    };
    int limit = widest;
    while (limit > kNarrowestTab && needed(limit) > width)
        --limit;
    // where every tab fits as it is, none is limited
    const int chosen = needed(widest) <= width ? 0 : limit;
    qDebug() << "ConsoleTabWidget::fitTabs" << "width" << width << "tabs" << widths << "optional" << optionalTabs
             << "widest a tab may be" << chosen;
    bar->setLimit(chosen);
    return chosen;
}
