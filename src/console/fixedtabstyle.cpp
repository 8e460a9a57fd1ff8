#include "fixedtabstyle.h"

#include <QPainter>
#include <QStyleFactory>

FixedTabStyle::FixedTabStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion")))
{
}

QRect FixedTabStyle::titleRect(const QRect &rect)
{
    QRect r = rect.adjusted(-13, 0, 13, 0);
    if (r.width() > MaxTitleWidth)
        r.setWidth(MaxTitleWidth);
    return r;
}

QString FixedTabStyle::titleText(const QFontMetrics &metrics, const QString &text, const QRect &rect)
{
    return metrics.elidedText(text, Qt::ElideRight, rect.width());
}

void FixedTabStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                                 const QString &text, QPalette::ColorRole textRole) const
{
    const QRect r = titleRect(rect);
    painter->save();
    if (textRole != QPalette::NoRole)
        painter->setPen(enabled ? pal.color(textRole) : pal.color(QPalette::Disabled, textRole));
    painter->drawText(r, flags, titleText(painter->fontMetrics(), text, r));
    painter->restore();
}
