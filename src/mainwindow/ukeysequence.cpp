/*
 * Splits a hot-key text at the plus signs and collects the Qt key code of each part, in the order
 * written. "ctrl+alt+K" becomes Key_Control, Key_Alt, Key_K. A part that names no single key
 * throws UException.
 */
#include "ukeysequence.h"

#include "uexception.h"

#include <QDebug>
#include <QKeySequence>

UKeySequence::UKeySequence(const QString &text, QObject *parent)
    : QObject(parent)
{
    fromString(text);
}

void UKeySequence::fromString(const QString &text)
{
    // empty parts are kept: "ctrl++K" is refused, not read as ctrl+K
    const QStringList parts = text.split(QLatin1Char('+'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Keys are added to those already held. An empty text gives one empty part, which addKey
    // refuses.
    for (const QString &part : parts)
        addKey(part);
}

void UKeySequence::addKey(const QString &part)
{
    // QKeySequence reads a comma as the gap between successive combinations, so a part with one
    // could name several keys.
    if (part.contains(QLatin1Char('+')) || part.contains(QLatin1Char(',')))
        throw UException(QStringLiteral("Wrong key"));
    const QString name = part.toLower();
    if (name == QLatin1String("alt")) {
        addKey(Qt::Key_Alt);
    } else if (name == QLatin1String("shift") || name == QLatin1String("shft")) {
        addKey(Qt::Key_Shift);
    } else if (name == QLatin1String("control") || name == QLatin1String("ctrl")) {
        addKey(Qt::Key_Control);
    } else if (name == QLatin1String("win") || name == QLatin1String("meta")) {
        addKey(Qt::Key_Meta);
    } else {
        const QKeySequence sequence(part, QKeySequence::NativeText);
        // a name Qt does not know reads as one unknown key, which no keyboard can press
        if (sequence.count() != 1 || (sequence[0] & ~Qt::KeyboardModifierMask) == Qt::Key_unknown)
            throw UException(QStringLiteral("Wrong key"));
        addKey(sequence[0]);
    }
}

void UKeySequence::addKey(int key)
{
    // A repeated key is dropped without an error, so "ctrl+control+K" gives two keys.
    if (key < 1 || keys.contains(key))
        return;
    keys.append(key);
    qDebug() << "Key added: " << key;
}

int UKeySequence::getKeyAt(int index) const
{
    if (index < 0 || index >= keys.size())
        throw UException(QStringLiteral("Out of bounds"));
    return keys.at(index);
}
