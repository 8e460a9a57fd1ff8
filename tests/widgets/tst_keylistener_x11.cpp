// Shortcut fields on X: X reports the shifted symbol for Shift with a digit ("!" for
// Shift+1); the field must still show the digit, as the hot-key registration expects.
#include "lineedit_keylistener.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

// Feeds hand-built key presses, carrying X key codes and keysyms, to a fresh shortcut field and
// compares the text it then shows with the expected one. Each row of the data table is one press,
// and declaring Qt::Key as a metatype lets the table hold it.
Q_DECLARE_METATYPE(Qt::Key)

class TestKeyListenerX11 : public QObject
{
    Q_OBJECT
private slots:
    // The key codes in the table only mean these keys on X. If this check fails, Qt Test skips the
    // other test functions.
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void digitRowKeepsTheDigit_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("keycode");
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // key codes are the X server's: the digit row is 10 ("1") to 19 ("0")
        QTest::newRow("Shift+1") << Qt::Key_Exclam << int(Qt::ShiftModifier) << 10u << 0x21u << "!" << "Shift+1";
        QTest::newRow("Shift+0") << Qt::Key_ParenRight << int(Qt::ShiftModifier) << 19u << 0x29u << ")" << "Shift+0";
        QTest::newRow("Ctrl+Shift+3") << Qt::Key_NumberSign << int(Qt::ControlModifier | Qt::ShiftModifier) << 12u
                                      << 0x23u << "#" << "Ctrl+Shift+3";
        // Without Shift the key arrives as the digit itself, so nothing has to be mapped back.
        QTest::newRow("Alt+7") << Qt::Key_7 << int(Qt::AltModifier) << 16u << 0x37u << "7" << "Alt+7";
        QTest::newRow("Shift+A") << Qt::Key_A << int(Qt::ShiftModifier) << 38u << 0x41u << "A" << "Shift+A";
        QTest::newRow("Ctrl+F12") << Qt::Key_F12 << int(Qt::ControlModifier) << 96u << 0xffc9u << "" << "Ctrl+F12";
    }
    void digitRowKeepsTheDigit()
    {
        QFETCH(Qt::Key, key);
        QFETCH(int, modifiers);
        QFETCH(quint32, keycode);
        QFETCH(quint32, keysym);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        LineEdit_KeyListener field;
        QSignalSpy spy(&field, &LineEdit_KeyListener::globalShortcutSet);
        // For Shift+1 the event says Key_Exclam with key code 10, and the field must show
        // "Shift+1". The native modifiers are 0, so Shift is told only by the Qt modifiers.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), keycode, keysym, 0, text);
        // sendEvent returns after the field has handled the press, so the checks need no waiting.
        QApplication::sendEvent(&field, &press);
        QCOMPARE(field.text(), shown);
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TestKeyListenerX11)
#include "tst_keylistener_x11.moc"
