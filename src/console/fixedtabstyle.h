#pragma once
// The style of the desktop tabs: a title is drawn a little wider than the tab's text rectangle,
// at most 300 pixels wide, and elided on the right when it does not fit.

#include <QProxyStyle>

class FixedTabStyle : public QProxyStyle
{
    Q_OBJECT

public:
    static constexpr int MaxTitleWidth = 300;

    FixedTabStyle();

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

    // the text and the rectangle a title is drawn with
    static QRect titleRect(const QRect &rect);
    static QString titleText(const QFontMetrics &metrics, const QString &text, const QRect &rect);
};
