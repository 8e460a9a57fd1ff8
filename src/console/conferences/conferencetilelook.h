#pragma once
// What the member tiles of both kinds of conference share: the one look property of the five
// that is set (a style sheet tests them), their square call buttons, their name and number
// labels, and the drag that moves a member to another cell (an empty payload under the tiles' own
// MIME format; the drop target finds the tile through the drop event's source).

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QString>
#include <QStyle>
#include <QWidget>

namespace ConferenceTile {

constexpr const char *DragFormat = "application/x-draggable-widget";

// the colours of a tile in the light or the dark look: plain and under the pointer, the same two
// for a member in the call, and its texts
struct Colours
{
    QString plain;
    QString hover;
    QString connected;
    QString connectedHover;
    QString text;
};
inline Colours colours(bool dark)
{
    if (dark)
        return {QStringLiteral("#3c3c3c"), QStringLiteral("#4f4f4f"), QStringLiteral("#600000"),
                QStringLiteral("#800000"), QStringLiteral("#e6e6e6")};
    return {QStringLiteral("#f2f2f2"), QStringLiteral("#e6e6e6"), QStringLiteral("#ffd6cc"), QStringLiteral("#ffc2b3"),
            QStringLiteral("#202020")};
}

// sets "on" and clears the other look properties; re-polishes the tile when one changed and its
// style sheet is already set
inline void setLook(QWidget *tile, const char *on, bool styled)
{
    bool changed = false;
    for (const char *p : {"qp_empty", "qp_normalPart", "qp_momentaryPart", "qp_connected", "qp_disconnected"}) {
        const bool value = qstrcmp(p, on) == 0;
        if (!tile->property(p).isValid() || tile->property(p).toBool() != value) {
            tile->setProperty(p, value);
            changed = true;
        }
    }
    if (changed && styled) {
        tile->style()->unpolish(tile);
        tile->style()->polish(tile);
        tile->update();
    }
}

// a square button of a tile: never takes the focus from the operator's dial pad
inline QPushButton *button(const char *name, QWidget *parent, int side, int iconSide, bool flat)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(side, side);
    // the look's padding and least height of buttons would make a small square taller than the row
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; min-height: 0px; min-width: 0px; }"));
    b->setIconSize(QSize(iconSide, iconSide));
    b->setFlat(flat);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// the member's name (bold) and number: names and numbers come from the book, the PBX and the
// dial pad, never markup; on a narrow cell they give way to the buttons, never the other way round
inline void nameLabels(QLabel *name, QLabel *number)
{
    name->setObjectName(QStringLiteral("label_name"));
    number->setObjectName(QStringLiteral("label_number"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    for (QLabel *l : {name, number}) {
        l->setTextFormat(Qt::PlainText);
        l->setMinimumWidth(1);
    }
}

// a drag of the tile once the mouse, held since pressed, has moved far enough
inline void dragIfMoved(QWidget *tile, const QPoint &pressed, const QPoint &now)
{
    if ((now - pressed).manhattanLength() < QApplication::startDragDistance())
        return;
    auto *drag = new QDrag(tile);
    auto *data = new QMimeData;
    data->setData(QLatin1String(DragFormat), QByteArray());
    drag->setMimeData(data);
    drag->setDragCursor(tile->grab(), Qt::MoveAction);
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}

// where the left button went down on a tile, and the drag that follows: a filled tile only
class DragStart
{
public:
    void press(const QMouseEvent *event)
    {
        if (event->button() == Qt::LeftButton)
            m_pressed = event->pos();
    }
    void move(QWidget *tile, const QMouseEvent *event, bool empty) const
    {
        if (!(event->buttons() & Qt::LeftButton) || empty)
            return;
        dragIfMoved(tile, m_pressed, event->pos());
    }

private:
    QPoint m_pressed;
};

} // namespace ConferenceTile
