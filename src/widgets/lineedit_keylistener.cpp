#include "lineedit_keylistener.h"

#include "qmessageboxmultilang.h"

#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

int LineEdit_KeyListener::shortcutKey(const QKeyEvent* event)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("windows")) {
        // virtual-key codes of digits and letters equal their ASCII codes, as Qt's keys do
        const quint32 vk = event->nativeVirtualKey();
        if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
            return int(vk);
        if (vk >= 0x70 && vk <= 0x87) // F1 .. F24
            return Qt::Key_F1 + int(vk - 0x70);
    } else if (platform == QLatin1String("xcb")) {
        // X reports the shifted symbol ("!" for Shift+1); the key code names the key itself:
        // the digit row is codes 10 ("1") to 19 ("0") whatever the layout
        const quint32 code = event->nativeScanCode();
        if (code >= 10 && code <= 18)
            return Qt::Key_1 + int(code - 10);
        if (code == 19)
            return Qt::Key_0;
    }
    return event->key();
}

QString LineEdit_KeyListener::shortcutText(int key, Qt::KeyboardModifiers modifiers)
{
    const int mods = int(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return QKeySequence(key | mods).toString(QKeySequence::PortableText);
}

bool LineEdit_KeyListener::isRefused(const QString& text)
{
    static const char* const refused[] = {"Return", "Backspace", "ScrollLock", "PgDown", "PgUp",
                                          "End",    "Home",      "Ins",        "Del",    "Esc",
                                          "CapsLock", "Up",      "Down",       "Left",   "Right"};
    for (const char* word : refused)
        if (text.contains(QLatin1String(word)))
            return true;
    return false;
}

bool LineEdit_KeyListener::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void LineEdit_KeyListener::keyPressEvent(QKeyEvent* event)
{
    qDebug() << "LineEdit_KeyListener::keyPressEvent" << "Pressed Key:" << event->text() << event->key()
             << event->nativeScanCode() << event->nativeVirtualKey();
    const int key = event->key();
    if (key == Qt::Key_unknown) {
        qDebug() << "Unknown key from a macro probably";
        return;
    }
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta) {
        qDebug() << "Single click of special key: Ctrl, Shift, Alt or Meta";
        qDebug() << "New KeySequence:" << QKeySequence(key).toString(QKeySequence::PortableText);
        return;
    }
    const QString text = shortcutText(shortcutKey(event), event->modifiers());
    qDebug() << "LineEdit_KeyListener::keyPressEvent New KeySequence:" << text;
    if (isRefused(text)) {
        clear();
    } else {
        setText(text);
        emit globalShortcutSet(text);
    }
    if (parentWidget())
        parentWidget()->setFocus();
}

void LineEdit_KeyListener::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    QMessageBoxMultiLang::warning(this, tr("About adding shortcut"),
                     tr("You can use alphanumeric keys (A to Z and 0 to 9) and function keys (F1 to F12) "
                        "alone or combined with Shift, Ctrl or Alt, to create a shortcut for the application's "
                        "main window."),
                     QMessageBox::Ok, QMessageBox::NoButton);
}
