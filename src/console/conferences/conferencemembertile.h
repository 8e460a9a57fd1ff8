#pragma once
// What the member tiles of both kinds of conference hold alike: the member's name and number,
// whether the cell is empty, holds a momentary participant, is in the call or reserved, its place
// on the desktop, the stack of faces with the main face, and the drag that moves a filled tile to
// another cell. Each kind of tile builds the rest of its faces and drives its own buttons.

#include "conferencetilelook.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QStackedWidget;

// the part of a tile's content that both kinds of tile move between cells
struct ConferenceMemberData
{
    QString name;
    QString number;
    bool empty = true;
    bool momentary = false;
    bool connected = false;
};

class ConferenceMemberTile : public QWidget
{
    Q_OBJECT
public:
    virtual void setPartName(const QString &name) = 0;
    virtual void setPartNumber(const QString &number) = 0;
    void setReserved(bool reserved) { m_reserved = reserved; }
    void setPosition(int x, int y) { m_position = QPoint(x, y); }

    bool isEmpty() const { return m_empty; }
    bool isMomentary() const { return m_momentary; }
    bool isConnected() const { return m_connected; }
    bool isReserved() const { return m_reserved; }
    QString getNumber() const { return m_number; }
    QString getName() const { return m_name; }
    QPoint getPosition() const { return m_position; }

protected:
    explicit ConferenceMemberTile(QWidget *parent = nullptr);

    // the stack of faces filling the tile and its main face, the first in the stack; returns the
    // main face's row, with the given side margins
    QHBoxLayout *buildMainFace(int left, int right);
    // the frame of name and number in the main face's row, its column layout empty
    QFrame *addNameFrame(QHBoxLayout *row);

    // the common part of a tile's content into a record, and back: name and number through the
    // tile's own setters, so that its labels follow
    void storeMemberData(ConferenceMemberData &data) const;
    void restoreMemberData(const ConferenceMemberData &data);
    // the cell is empty again: no name, no number, no call, not reserved
    void forgetMember();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_pageMain = nullptr;
    QString m_name;
    QString m_number;
    bool m_empty = true;
    bool m_momentary = false;
    bool m_connected = false;
    bool m_reserved = false;

private:
    QPoint m_position;
    ConferenceTile::DragStart m_drag;
};
