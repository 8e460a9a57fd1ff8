#include "lineedit_entersensitive.h"

#include <QKeyEvent>

void LineEdit_EnterSensitive::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return: {
        const Qt::KeyboardModifiers mods = event->modifiers();
        if (mods == Qt::ShiftModifier) {
            QKeyEvent plain(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, event->text(),
                            event->isAutoRepeat(), ushort(event->count()));
            QLineEdit::keyPressEvent(&plain);
        } else if (mods == Qt::ControlModifier) {
            if (m_returnFlag)
                QLineEdit::keyPressEvent(event);
            else
                emit extraKeyPressed(event);
        } else if (m_returnFlag) {
            emit extraKeyPressed(event);
        } else {
            QLineEdit::keyPressEvent(event);
        }
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        emit extraKeyPressed(event);
        return;
    case Qt::Key_Escape:
        emit escapePressed();
        QLineEdit::keyPressEvent(event);
        clear();
        clearFocus();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}
