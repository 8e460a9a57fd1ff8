/*
 * Turns the mouse events of the target window into moving, resizing and cursor changes. A left
 * press stores the zone that edgeAt finds and, inside the border, the grab point; the following
 * moves act on that state until a release clears it. While nothing is pressed, moves and hovers
 * pick the cursor instead. Zones are tested in screen coordinates, the grab point is kept in
 * window coordinates.
 */
#include "frameless.h"

#include <QEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QWidget>

FrameLess::FrameLess(QWidget* target, int borderWidth)
    : QObject(target)
    , m_target(target)
    , m_border(borderWidth)
{
    m_target->setMouseTracking(true);
    // Replaces the window flags set before, and Qt hides a window whose flags change, so the
    // filter belongs on the window before it is shown.
    m_target->setWindowFlags(Qt::FramelessWindowHint);
    m_target->setAttribute(Qt::WA_Hover);
    m_target->installEventFilter(this);
}

FrameLess::Edge FrameLess::edgeAt(const QPoint& p, const QRect& frame, int b)
{
    // With a frame at (100, 100) sized 400 x 300 and b = 5, (97, 200) is Left, as that band also
    // reaches 5 pixels outside the frame. (498, 398) misses every side band and ends as
    // BottomRight.
    const int x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    auto in = [&p](int x1, int x2, int y1, int y2) {
        return p.x() >= x1 && p.x() <= x2 && p.y() >= y1 && p.y() <= y2;
    };
    // the sides are tested before the corners, so a corner only wins outside the side bands
    if (in(x - b, x + b, y + b, y + h - b))
        return Left;
    if (in(x + w - b, x + w, y + b, y + h - b))
        return Right;
    if (in(x + b, x + w - b, y + h - b, y + h))
        return Bottom;
    if (in(x + b, x + w - b, y, y + b))
        return Top;
    if (in(x, x + b, y + h - b, y + h))
        return BottomLeft;
    if (in(x + w - b, x + w, y + h - b, y + h))
        return BottomRight;
    if (in(x + w - b, x + w, y, y + b))
        return TopRight;
    if (in(x, x + b, y, y + b))
        return TopLeft;
    return None;
}

bool FrameLess::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            mousePress(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            // m_pressEdges may stay set: mouseMove doesn't read it until the next left press has
            // stored a new value.
            m_pressed = false;
            m_dragging = false;
            return true;
        case QEvent::MouseMove:
            mouseMove(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::Leave:
            if (!m_pressed)
                m_target->unsetCursor();
            return true;
        case QEvent::HoverMove:
            updateCursor(m_target->mapToGlobal(static_cast<QHoverEvent*>(event)->pos()));
            return true;
        default:
            break;
        }
    }
    return m_target->eventFilter(watched, event);
}

void FrameLess::resetMouseCoursor()
{
    m_cursorChanged = false;
    m_target->unsetCursor();
}

void FrameLess::updateCursor(const QPoint& globalPos)
{
    if (m_target->isFullScreen() || m_target->isMaximized()) {
        if (m_cursorChanged)
            m_target->unsetCursor();
        return;
    }
    if (m_pressed)
        return;
    m_hoverEdges = edgeAt(globalPos, m_target->frameGeometry(), m_border);
    m_cursorChanged = true;
    // Corners have bits of their own: TopLeft is 0x10, not Left | Top (0x3), so the side tests
    // here don't catch them.
    if (m_hoverEdges & (Top | Bottom)) {
        m_target->setCursor(Qt::SizeVerCursor);
    } else if (m_hoverEdges & (Left | Right)) {
        m_target->setCursor(Qt::SizeHorCursor);
    } else if (m_hoverEdges & (TopLeft | BottomRight)) {
        m_target->setCursor(Qt::SizeFDiagCursor);
    } else if (m_hoverEdges & (TopRight | BottomLeft)) {
        m_target->setCursor(Qt::SizeBDiagCursor);
    } else {
        m_target->unsetCursor();
        m_cursorChanged = false;
    }
}

void FrameLess::mousePress(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_pressEdges = edgeAt(e->globalPos(), m_target->frameGeometry(), m_border);
    if (m_pressEdges != None)
        m_resizeRect = m_target->frameGeometry();
    // the inner area and the grip zones cover the window between them: every press either
    // moves or resizes
    const QRect inner = m_target->rect().adjusted(m_border + 1, m_border + 1, -m_border, -m_border);
    // For a width of 400 and a border of 5 the inner x runs from 6 to 394, while the grips take 0
    // to 5 and 395 upwards.
    if (inner.contains(e->pos())) {
        m_dragging = true;
        m_dragStart = e->pos();
    }
}

void FrameLess::mouseMove(QMouseEvent* e)
{
    if (!m_pressed) {
        updateCursor(e->globalPos());
        return;
    }
    if (!(e->buttons() & Qt::LeftButton))
        return;
    // The move brings the grabbed point back under the pointer, so m_dragStart stays valid:
    // grabbed at x = 50 and now at 60, the window shifts by 10.
    if (m_dragging)
        m_target->move(m_target->frameGeometry().topLeft() + (e->pos() - m_dragStart));
    if (m_pressEdges == None)
        return;

    int left = m_resizeRect.left(), top = m_resizeRect.top();
    int right = m_resizeRect.right(), bottom = m_resizeRect.bottom();
    const QPoint g = e->globalPos();
    if (m_pressEdges & (Left | TopLeft | BottomLeft))
        left = g.x();
    if (m_pressEdges & (Right | TopRight | BottomRight))
        right = g.x();
    if (m_pressEdges & (Top | TopLeft | TopRight))
        top = g.y();
    if (m_pressEdges & (Bottom | BottomLeft | BottomRight))
        bottom = g.y();

    // QRect counts its right and bottom pixels as inside, as right() and bottom() above do, so
    // sides that aren't dragged don't creep.
    QRect r(QPoint(left, top), QPoint(right, bottom));
    // a window dragged below its minimum keeps the edge that was being dragged where it was
    if (r.width() < m_target->minimumWidth())
        r.setLeft(m_target->frameGeometry().left());
    else if (r.height() < m_target->minimumHeight())
        r.setTop(m_target->frameGeometry().top());
    m_target->setGeometry(r);
    m_resizeRect = r;
}
