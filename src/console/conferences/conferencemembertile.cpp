/*
 * Keeps the state common to conference tiles and lays out the shared part of their main face.
 * buildMainFace() has to run before addNameFrame(), which parents its frame to the page made
 * there. Storing and restoring carry the state through a ConferenceMemberData record, and the
 * mouse handlers pass the press position and later moves to the drag helper.
 */
#include "conferencemembertile.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

ConferenceMemberTile::ConferenceMemberTile(QWidget *parent)
    : QWidget(parent)
{
}

QHBoxLayout *ConferenceMemberTile::buildMainFace(int left, int right)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    outer->addWidget(m_stack);

    m_pageMain = new QWidget;
    m_pageMain->setObjectName(QStringLiteral("page_main"));
    auto *row = new QHBoxLayout(m_pageMain);
    row->setContentsMargins(left, 2, right, 2);
    row->setSpacing(2);
    m_stack->addWidget(m_pageMain);
    return row;
}

QFrame *ConferenceMemberTile::addNameFrame(QHBoxLayout *row)
{
    auto *frame = new QFrame(m_pageMain);
    frame->setObjectName(QStringLiteral("frame_name"));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row->addWidget(frame, 1);
    return frame;
}

void ConferenceMemberTile::storeMemberData(ConferenceMemberData &data) const
{
    data.name = m_name;
    data.number = m_number;
    data.empty = m_empty;
    data.momentary = m_momentary;
    data.connected = m_connected;
}

// An empty name or number in the record skips its setter and leaves the tile's present value
// standing. The record's empty flag is not copied here. The two call flags come after the setters,
// so the record's values stand whatever a setter does to them.
void ConferenceMemberTile::restoreMemberData(const ConferenceMemberData &data)
{
    if (!data.name.isEmpty())
        setPartName(data.name);
    if (!data.number.isEmpty())
        setPartNumber(data.number);
    m_momentary = data.momentary;
    m_connected = data.connected;
}

void ConferenceMemberTile::forgetMember()
{
    m_name.clear();
    m_number.clear();
    m_empty = true;
    m_momentary = m_connected = m_reserved = false;
}

void ConferenceMemberTile::mousePressEvent(QMouseEvent *event)
{
    m_drag.press(event);
    QWidget::mousePressEvent(event);
}

void ConferenceMemberTile::mouseMoveEvent(QMouseEvent *event)
{
    m_drag.move(this, event, m_empty);
}
