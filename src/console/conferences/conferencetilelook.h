#pragma once
// What the member tiles of both kinds of conference share: the one look property of the five
// that is set (a style sheet tests them), and the drag that moves a member to another cell (an
// empty payload under the tiles' own MIME format; the drop target finds the tile through the
// drop event's source).

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QStyle>
#include <QWidget>

namespace ConferenceTile {

constexpr const char *DragFormat = "application/x-draggable-widget";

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

} // namespace ConferenceTile
