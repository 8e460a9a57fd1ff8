#include "listviewdelegate.h"

#include "appglobals.h"

#include <QPainter>
#include <QTextDocument>

QColor ListViewDelegate::backgroundFor(QStyle::State state, bool darkMode)
{
    const bool selected = state & QStyle::State_Selected;
    const bool active = state & QStyle::State_Active;
    const bool focus = state & QStyle::State_HasFocus;
    if (selected && active)
        return QColor::fromRgbF(0.5, 0.7, 1.0, 0.4);
    if (selected && !active && !focus)
        return QColor::fromRgbF(0.6, 0.8, 1.0, 0.4);
    // a selected row of an inactive view that still has focus counts as unselected
    if ((state & QStyle::State_MouseOver) && !darkMode)
        return QColor::fromRgbF(0.6, 0.8, 1.0, 0.2);
    return QColor();
}

QString ListViewDelegate::rowHtml(const QString& text)
{
    return QStringLiteral("<p style=\" white-space: pre-wrap; font-size:10pt; font-weight:400; "
                          "font-style:normal; text-decoration:none;\"> <b>%1</b></p>")
        .arg(text.toHtmlEscaped());
}

void ListViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);

    const QColor bg = backgroundFor(opt.state, AppGlobals::isDarkMode());
    if (bg.isValid())
        painter->fillRect(opt.rect, bg);

    painter->translate(opt.rect.topLeft());
    QTextDocument doc;
    doc.setDefaultFont(opt.font);
    doc.setTextWidth(opt.rect.width());
    doc.setHtml(rowHtml(index.data(Qt::DisplayRole).toString()));
    doc.drawContents(painter, QRectF(QPointF(0, 0), doc.size()));
    painter->restore();
}

QSize ListViewDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(200, 35);
}

void ListViewDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
}
