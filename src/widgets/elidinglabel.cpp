/*
 * Keeps the whole text apart from the shown one and cuts it anew on each change of text, size,
 * font or style. Both size hints are measured from the whole text, so cutting it does not shrink
 * the room asked for.
 */
#include "elidinglabel.h"

#include <QEvent>
#include <QFontMetrics>

ElidingLabel::ElidingLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidingLabel::setFullText(const QString &text)
{
    // An empty text goes through even when nothing changed.
    if (text == m_full && !text.isEmpty())
        return;
    m_full = text;
    updateGeometry();
    refresh();
}

QSize ElidingLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    // The last pixel is spare room beyond the measured width.
    return QSize(metrics.horizontalAdvance(m_full) + m.left() + m.right() + 2 * margin() + 1,
                 metrics.height() + m.top() + m.bottom() + 2 * margin());
}

QSize ElidingLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    const int least = m_full.isEmpty() ? 0 : metrics.horizontalAdvance(QStringLiteral("…")) + 1;
    return QSize(least + m.left() + m.right() + 2 * margin(), metrics.height() + m.top() + m.bottom() + 2 * margin());
}

void ElidingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void ElidingLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        refresh();
}

void ElidingLabel::refresh()
{
    // Margins can exceed a very narrow label, hence the floor of zero below.
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, qMax(0, room));
    if (shown != text())
        QLabel::setText(shown);
    setToolTip(shown == m_full ? QString() : m_full);
}
