// The hot-key texts of the preferences as key lists, and their refusals; without a desktop that
// grabs keys every registration is refused and only logged.
#include "uexception.h"
#include "uglobalhotkeys.h"
#include "ukeysequence.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

// Runs hot-key texts through the UKeySequence constructor and compares the keys it yields, or the
// text of the UException it throws, with a table; a last test hands a well-formed text to
// UGlobalHotkeys. QTest pairs parses_data() with parses() by name and calls parses() once for each
// row. An empty error column marks a row that must parse.
class TestHotkeyTexts : public QObject
{
    Q_OBJECT

private slots:
    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVector<int>>("keys");
        QTest::addColumn<QString>("error");
        // Stands in the rows that must be refused; the constructor throws before the keys are
        // compared.
        const QVector<int> none;
        QTest::newRow("ctrl+alt+K") << "ctrl+alt+K"
                                    << QVector<int>{Qt::Key_Control, Qt::Key_Alt, Qt::Key_K} << QString();
        QTest::newRow("Ctrl+Shift+F5") << "Ctrl+Shift+F5"
                                       << QVector<int>{Qt::Key_Control, Qt::Key_Shift, Qt::Key_F5} << QString();
        QTest::newRow("modifiers only") << "CONTROL+Alt" << QVector<int>{Qt::Key_Control, Qt::Key_Alt} << QString();
        // Both spellings give the same modifier, which is kept once: three parts, two keys.
        QTest::newRow("shift named twice") << "Shift+shft+A" << QVector<int>{Qt::Key_Shift, Qt::Key_A} << QString();
        QTest::newRow("win and meta") << "win+meta+9" << QVector<int>{Qt::Key_Meta, Qt::Key_9} << QString();
        QTest::newRow("media key")
            << QKeySequence(Qt::Key_MediaTogglePlayPause).toString(QKeySequence::PortableText)
            << QVector<int>{Qt::Key_MediaTogglePlayPause} << QString();
        QTest::newRow("empty part") << "ctrl++K" << none << "Wrong key";
        QTest::newRow("comma") << "ctrl+K,L" << none << "Wrong key";
        QTest::newRow("trailing plus") << "alt+" << none << "Wrong key";
        QTest::newRow("not one key") << "ctrl+Banana" << none << "Wrong key";
        QTest::newRow("empty text") << "" << none << "Wrong key";
    }
    void parses()
    {
        QFETCH(QString, text);
        QFETCH(QVector<int>, keys);
        QFETCH(QString, error);
        try {
            const UKeySequence sequence(text);
            QVERIFY2(error.isEmpty(), "a malformed text was accepted");
            QVector<int> got;
            for (int i = 0; i < sequence.size(); ++i)
                got << sequence.getKeyAt(i);
            QCOMPARE(got, keys);
            // Needs its own try, or the outer handler would compare this exception with the row's
            // empty error. For ctrl+alt+K the size is 3, so indexes 0 to 2 answer and 3 must
            // throw.
            try {
                sequence.getKeyAt(sequence.size());
                QFAIL("an index past the end was answered");
            } catch (const UException &e) {
                QCOMPARE(QString::fromLocal8Bit(e.what()), QStringLiteral("Out of bounds"));
            }
        } catch (const UException &e) {
            QCOMPARE(QString::fromLocal8Bit(e.what()), error);
        }
    }

    // Without a desktop that grabs keys a sound text is only logged as refused.
    void registrationWithoutDesktop()
    {
        UGlobalHotkeys hotkeys;
        // Has to precede the call that logs; the test fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, "Error activating hotkey!");
        hotkeys.registerHotkey(QStringLiteral("ctrl+alt+F12"), 1);
        QVERIFY(!hotkeys.isRegistered(1));
        // Releasing an id whose registration was refused must not throw either.
        hotkeys.unregisterHotkey(1);
    }
};

QTEST_MAIN(TestHotkeyTexts)
#include "tst_hotkeytexts.moc"
