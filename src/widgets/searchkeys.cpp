#include "searchkeys.h"

#include <QKeyEvent>
#include <QKeySequence>

QString SearchKeys::searchText(const QKeyEvent *event)
{
    static const QString polishLetters = QStringLiteral("śŚćĆńŃęĘÓóąĄłŁżŻźŹ");
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool character = (key >= 48 && key <= 90) || (!event->text().isEmpty() && polishLetters.contains(event->text()));
    if (!character || mods == Qt::ControlModifier || mods == Qt::ShiftModifier || mods == Qt::AltModifier)
        return QString();
    return QKeySequence(key).toString(QKeySequence::PortableText);
}
