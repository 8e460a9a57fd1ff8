#pragma once
// Makes a top-level window frameless while keeping it movable (drag its inside) and resizable
// (drag its edges and corners, with the matching cursors). Attached as the window's event
// filter and parented to it, so it lives as long as the window.

#include <QObject>
#include <QPoint>
#include <QRect>

class QHoverEvent;
class QMouseEvent;
class QWidget;

class FrameLess : public QObject
{
    Q_OBJECT
public:
    enum Edge {
        None = 0x0,
        Left = 0x1,
        Top = 0x2,
        Right = 0x4,
        Bottom = 0x8,
        TopLeft = 0x10,
        TopRight = 0x20,
        BottomLeft = 0x40,
        BottomRight = 0x80,
    };
    Q_ENUM(Edge)
    Q_DECLARE_FLAGS(Edges, Edge)

    FrameLess(QWidget* target, int borderWidth);

    // Edge or corner of `frame` under the screen point `p` for a grip zone `border` wide.
    static Edge edgeAt(const QPoint& p, const QRect& frame, int border);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void resetMouseCoursor();

private:
    void updateCursor(const QPoint& globalPos);
    void mousePress(QMouseEvent* e);
    void mouseMove(QMouseEvent* e);

    QWidget* m_target;
    QRect m_resizeRect;
    bool m_cursorChanged = false;
    bool m_pressed = false;
    Edges m_pressEdges = None;
    Edges m_hoverEdges = None;
    int m_border;
    QPoint m_dragStart;
    bool m_dragging = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FrameLess::Edges)
