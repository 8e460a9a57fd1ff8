/*
 * Turns a hot-key text or key list into one desktop key grab per id and passes its presses on as
 * activated(id). A text goes through UKeySequence first, then the keys are folded into a modifier
 * mask and a single main key. registeredIds holds the ids whose grab succeeded, and the destructor
 * releases exactly those.
 */
#include "uglobalhotkeys.h"

#include "globalkeygrab.h"
#include "uexception.h"
#include "ukeysequence.h"

#include <QDebug>

UGlobalHotkeys::UGlobalHotkeys(QWidget *parent)
    : QWidget(parent)
    , grabs(new GlobalKeyGrab(this))
{
    connect(grabs, &GlobalKeyGrab::pressed, this, &UGlobalHotkeys::activated);
}

UGlobalHotkeys::~UGlobalHotkeys()
{
    // A copy, because unregisterHotkey removes ids from registeredIds during the loop.
    const QSet<size_t> ids = registeredIds;
    for (size_t id : ids)
        unregisterHotkey(id);
}

void UGlobalHotkeys::registerHotkey(const QString &keySeq, size_t id)
{
    const UKeySequence sequence(keySeq);
    registerHotkey(sequence, id);
}

void UGlobalHotkeys::registerHotkey(const UKeySequence &keySeq, size_t id)
{
    if (keySeq.size() == 0)
        throw UException(QStringLiteral("Empty hotkeys"));
    // An id holds one combination: the old grab goes first, so if the new one is refused the id
    // ends up unregistered.
    if (registeredIds.contains(id))
        unregisterHotkey(id);

    // modifiers alone stand for F2; of several other keys the last one counts
    int modifiers = 0;
    int key = Qt::Key_F2;
    for (int i = 0; i < keySeq.size(); ++i) {
        switch (const int k = keySeq.getKeyAt(i)) {
        case Qt::Key_Control:
            modifiers |= GlobalKeyGrab::Control;
            break;
        case Qt::Key_Alt:
            modifiers |= GlobalKeyGrab::Alt;
            break;
        case Qt::Key_Shift:
            modifiers |= GlobalKeyGrab::Shift;
            break;
        case Qt::Key_Meta:
            modifiers |= GlobalKeyGrab::Meta;
            break;
        default:
            key = k;
        }
    }
    if (grabs->grab(id, modifiers, key)) {
        qDebug() << "UGlobalHotkeys::registerHotkey" << id << modifiers << key;
        registeredIds.insert(id);
    } else {
        qWarning() << "Error activating hotkey!";
    }
}

void UGlobalHotkeys::unregisterHotkey(size_t id)
{
    grabs->release(id);
    registeredIds.remove(id);
}
