#include "wrapcheckbox.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

const int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

WrapCheckBox::WrapCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    // a check box is made neither narrower than its one line nor taller than it by default
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    policy.setVerticalPolicy(QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrapCheckBox::textLeft() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.rect = QRect(QPoint(0, 0), QCheckBox::sizeHint());
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this).left();
}

int WrapCheckBox::lineHeight() const
{
    // the height of a one-line check box in this style: the indicator's row
    return QCheckBox::sizeHint().height();
}

int WrapCheckBox::textHeightFor(int width) const
{
    const int room = qMax(1, width - textLeft());
    return fontMetrics().boundingRect(QRect(0, 0, room, 1 << 20), kTextFlags, text()).height();
}

int WrapCheckBox::textHeight() const
{
    return textHeightFor(width());
}

QSize WrapCheckBox::minimumSizeHint() const
{
    // the longest word on a line of its own
    const QFontMetrics metrics = fontMetrics();
    int word = 0;
    for (const QString &w : text().split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        word = qMax(word, metrics.horizontalAdvance(QString(w).remove(QLatin1Char('&'))));
    const int width = qMin(QCheckBox::sizeHint().width(), textLeft() + word + 2);
    // the height of one line: the layout asks for the height at the width it gives
    return QSize(width, lineHeight());
}

int WrapCheckBox::heightForWidth(int width) const
{
    const int line = lineHeight();
    const int extra = textHeightFor(width) - fontMetrics().height();
    return extra > 0 ? line + extra : line;
}

void WrapCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const bool focused = opt.state & QStyle::State_HasFocus;
    // the indicator alone, in the first line's row
    opt.text.clear();
    opt.state &= ~QStyle::State_HasFocus;
    opt.rect.setHeight(qMin(rect().height(), lineHeight()));
    p.drawControl(QStyle::CE_CheckBox, opt);

    const QFontMetrics metrics = fontMetrics();
    const int top = (opt.rect.height() - metrics.height()) / 2;
    QRect textRect(textLeft(), top, width() - textLeft(), height() - top);
    textRect = metrics.boundingRect(textRect, kTextFlags, text()) & rect();
    style()->drawItemText(&p, textRect, kTextFlags, opt.palette, isEnabled(), text(), foregroundRole());
    if (focused) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = textRect.adjusted(-1, 0, 1, 0);
        frame.backgroundColor = palette().color(backgroundRole());
        p.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
}

bool WrapCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
