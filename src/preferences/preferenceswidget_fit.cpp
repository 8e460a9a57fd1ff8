// The settings' fit to their texts: the window grows to what its pages need in the language,
// and where the screen stops it, long tick box texts break into lines.

#include "preferenceswidget.h"
#include "ui_preferenceswidget.h"
#include "windowplacement.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>

bool PreferencesWidget::eventFilter(QObject *watched, QEvent *event)
{
    // the content is resized once the window has grown: rows are measured again in the new room
    const bool changed = event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize;
    if (changed && isVisible() && !m_widenQueued) {
        m_widenQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_widenQueued = false;
            widenForPages();
        });
    }
    return QWidget::eventFilter(watched, event);
}

// The pages scroll up and down on a low screen, but nobody should have to scroll sideways to
// read a line: where the language's texts make a page wider than the window gives it, the window
// grows, as far as its screen allows.
void PreferencesWidget::widenForPages()
{
    QScreen *screen = this->screen();
    if (!screen || !layout())
        return;
    layout()->activate();
    int missing = 0;
    for (int i = 0; i < ui->stackedWidget->count(); ++i) {
        QWidget *page = ui->stackedWidget->widget(i);
        auto *area = page->findChild<QScrollArea *>(page->objectName() + QStringLiteral("_scroll"),
                                                    Qt::FindDirectChildrenOnly);
        if (!area || !area->widget())
            continue;
        const int needs = area->widget()->minimumSizeHint().width()
                          + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                          + 2 * area->frameWidth();
        missing = qMax(missing, needs - ui->stackedWidget->contentsRect().width());
    }
    bool growing = false;
    if (missing > 0) {
        // the same room as the windows' placement gives, less the frame the window manager puts
        // around the window (which may come after this): a wider window would be shrunk again
        const QMargins margins = WindowPlacement::expectedFrameMargins(this);
        const int frame = margins.left() + margins.right();
        const QRect area = WindowPlacement::availableAreaFor(frameGeometry());
        const int widest = (area.isEmpty() ? screen->availableGeometry() : area).width() - frame;
        const int wanted = qMin(width() + missing, widest);
        if (wanted > width()) {
            // the window's usual bound gives way to what the texts need
            setMaximumWidth(qMax(maximumWidth(), wanted));
            resize(wanted, height());
            growing = true;
        }
    }
    // rows and texts change their shape only where the window cannot grow any more: the room
    // they are measured in is final then (the grown window's new size brings them back here)
    if (growing)
        return;
    if (isVisible())
        wrapShortRows();
    breakTickBoxTexts();
}

// Where the screen leaves the window too narrow for a tick box's text, the text breaks into lines
// at its spaces (a tick box draws each line of its text); it is whole again where it fits.
void PreferencesWidget::breakTickBoxTexts()
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int view = ui->stackedWidget->contentsRect().width() - bar;
    for (int i = 0; i < ui->stackedWidget->count(); ++i) {
        QWidget *page = ui->stackedWidget->widget(i);
        QWidget *content = page->findChild<QWidget *>(page->objectName() + QStringLiteral("_content"));
        // a page that has its width breaks nothing, whatever room a field's stretch leaves a box
        if (!content || !content->layout() || content->minimumSizeHint().width() <= view)
            continue;
        const int rightMargin = content->layout()->contentsMargins().right();
        for (QCheckBox *box : content->findChildren<QCheckBox *>()) {
            // a text broken here has its spaces back; one with line breaks of its own is left
            const bool broken = box->property("linesBroken").toBool();
            if (box->text().isEmpty() || (!broken && box->text().contains(QLatin1Char('\n'))))
                continue;
            const QString whole = QString(box->text()).replace(QLatin1Char('\n'), QLatin1Char(' '));
            const QFontMetrics metrics = box->fontMetrics();
            const int textWidth = metrics.size(Qt::TextShowMnemonic, box->text()).width();
            // what stands beside the box to its right (a field for the number it speaks of) and
            // the margins of the boxes around it keep their room
            int beside = 0;
            for (QWidget *up = box->parentWidget(); up && up != content; up = up->parentWidget())
                beside += up->layout() ? up->layout()->contentsMargins().right() : 0;
            for (QWidget *other : box->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                const QRect at = other->geometry();
                if (other != box && other->isVisibleTo(content) && at.left() >= box->geometry().right()
                    && at.top() < box->geometry().bottom() && at.bottom() > box->geometry().top())
                    beside += other->minimumSizeHint().width() + 6;
            }
            const int room = view - box->mapTo(content, QPoint(0, 0)).x() - rightMargin - beside
                             - (box->sizeHint().width() - textWidth) - 2;
            QStringList lines;
            for (const QString &word : whole.split(QLatin1Char(' '))) {
                const QString longer = lines.isEmpty() ? word : lines.last() + QLatin1Char(' ') + word;
                if (lines.isEmpty() || (room > 0 && metrics.size(Qt::TextShowMnemonic, longer).width() > room))
                    lines << word;
                else
                    lines.last() = longer;
            }
            const QString text = room > 0 ? lines.join(QLatin1Char('\n')) : whole;
            // only ever more lines while the window is open: a box beside others moves left as
            // its text breaks, and joining it again there would only break it once more
            if (text.count(QLatin1Char('\n')) > box->text().count(QLatin1Char('\n'))) {
                box->setProperty("linesBroken", true);
                box->setText(text);
            }
        }
    }
}

namespace {

// Puts the rows' controls into lines of at most room's width, in their order; each line keeps to
// the left. The row's box turns from a row into a column of those lines.
void wrapRow(QBoxLayout *row, int room)
{
    QList<QLayoutItem *> items;
    while (QLayoutItem *item = row->takeAt(0)) {
        if (item->widget())
            items << item; // a hidden one too, keeping its place should it be shown later
        else
            delete item; // the spacers that pushed controls apart in one line
    }
    row->setDirection(QBoxLayout::TopToBottom);
    const int spacing = qMax(0, row->spacing());
    QHBoxLayout *line = nullptr;
    int used = 0;
    for (QLayoutItem *item : items) {
        QWidget *w = item->widget();
        delete item;
        const int width = w->isHidden() ? 0 : qMax(w->minimumSizeHint().width(), w->sizeHint().width());
        if (!line || (used > 0 && used + spacing + width > room)) {
            if (line)
                line->addStretch(1);
            line = new QHBoxLayout;
            row->addLayout(line);
            used = 0;
        }
        line->addWidget(w);
        used += (used > 0 ? spacing : 0) + width;
    }
    if (line)
        line->addStretch(1);
}

// A grid's tick boxes beside their fields go under them, sharing the fields' and their column.
void boxesUnderFields(QGridLayout *grid, const QList<QPair<QWidget *, QWidget *>> &pairs)
{
    for (const auto &pair : pairs) {
        const int index = grid->indexOf(pair.first);
        if (index < 0)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        grid->removeWidget(pair.first);
        grid->removeWidget(pair.second);
        auto *under = new QVBoxLayout;
        grid->addLayout(under, row, column, 1, 2);
        under->addWidget(pair.first);
        under->addWidget(pair.second);
    }
}

} // namespace

// Rows of controls side by side that the window cannot give their width (a small screen at a
// large scale, a language with long words) break into lines, so that no page scrolls sideways.
// Once broken they stay so while the window is open, as the tick boxes' texts do.
void PreferencesWidget::wrapShortRows()
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int view = ui->stackedWidget->contentsRect().width() - bar;
    auto room = [view](QWidget *row) {
        QWidget *content = row;
        while (content->parentWidget() && !content->objectName().endsWith(QLatin1String("_content")))
            content = content->parentWidget();
        const int right = content->layout() ? content->layout()->contentsMargins().right() : 0;
        return view - row->mapTo(content, QPoint(0, 0)).x() - right;
    };
    auto tooWide = [&room](QWidget *row) {
        return !row->property("rowWrapped").toBool() && row->layout()
               && row->layout()->minimumSize().width() > room(row);
    };

    // a grid's tick boxes and the fields beside them, one under the other; their own column's width
    // gives the tick boxes their texts whole again, to be broken anew only if that is still too narrow
    const auto stack = [&tooWide](QWidget *row, QGridLayout *grid, const QList<QPair<QWidget *, QWidget *>> &pairs) {
        if (!tooWide(row))
            return;
        row->setProperty("rowWrapped", true);
        boxesUnderFields(grid, pairs);
        // placed now, so that the tick boxes' texts are measured where they stand
        grid->activate();
        for (const auto &pair : pairs) {
            for (QWidget *w : {pair.first, pair.second}) {
                auto *box = qobject_cast<QCheckBox *>(w);
                if (box && box->property("linesBroken").toBool()) {
                    box->setText(box->text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
                    box->setProperty("linesBroken", false);
                }
            }
        }
    };
    stack(ui->widget_connectionFields, ui->gridLayout_connection,
          {{ui->lineEditPassword, ui->checkBoxPassRem}, {ui->lineEditServerIp, ui->checkBox_encrypted}});
    stack(ui->groupBox_noAnswer, ui->gridLayout_50, {{ui->checkBox_fwdNoAnswer, ui->lineEdit_fwdNoAnswerNumber}});
    // the rows of a page: controls side by side in a row of the page's own column
    for (int i = 0; i < ui->stackedWidget->count(); ++i) {
        QWidget *page = ui->stackedWidget->widget(i);
        QWidget *content = page->findChild<QWidget *>(page->objectName() + QStringLiteral("_content"));
        if (!content || !content->layout())
            continue;
        for (int at = 0; at < content->layout()->count(); ++at) {
            QWidget *row = content->layout()->itemAt(at)->widget();
            auto *box = row ? qobject_cast<QBoxLayout *>(row->layout()) : nullptr;
            if (!box || box->direction() != QBoxLayout::LeftToRight || row->isHidden() || !tooWide(row))
                continue;
            row->setProperty("rowWrapped", true);
            const QMargins margins = box->contentsMargins();
            wrapRow(box, room(row) - margins.left() - margins.right());
            box->activate();
        }
        content->layout()->activate();
    }
}
