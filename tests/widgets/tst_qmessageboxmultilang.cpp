/*
 * Checks the message box's button texts, language, widths, result, icon and text colour. Tests
 * that only need the texts call `prepare` on a local box and read its buttons without showing it.
 * Tests of the static calls block until the box is answered, so they first queue a zero timer
 * whose callback finds the active modal box, reads from it if needed, and presses a button. The
 * translations folder and the application palette are shared by the whole run, so a test that
 * changes the palette puts it back.
 */
#include "buildpaths.h"
#include "languagesetter.h"
#include "qmessageboxmultilang.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Qt Test runs the private slots as tests, in the order they are declared; `pressWhenShown` stays
// outside that section so that it is not taken for one.
class TestQMessageBoxMultiLang : public QObject
{
    Q_OBJECT

    // presses `which` on the modal box as soon as it runs
    static void pressWhenShown(QMessageBox::StandardButton which)
    {
        // Must be queued before the blocking call: the timer fires inside the box's own event
        // loop, when the box is already the active modal widget.
        QTimer::singleShot(0, [which] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // `NoButton` stands for the Return key, so the box itself has to choose its default
            // button.
            if (which == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Return);
            else
                box->button(which)->click();
        });
    }

private slots:
    // Runs once before the other tests, so the folder is set by the time `followsTheLanguage` asks
    // for Polish.
    void initTestCase() { LanguageSetter::setTranslationsFolder(BuildPaths::binaryDir()); }

    void buttonTextsOfTheProgram()
    {
        QMessageBoxMultiLang box;
        box.prepare(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save | QMessageBox::Retry,
                    QMessageBox::NoButton);
        // "Ok" here and "Save and exit" below differ from the toolkit's "OK" and "Save", so a box
        // that kept the toolkit's texts would fail.
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("Ok"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
        QCOMPARE(box.button(QMessageBox::Save)->text(), QStringLiteral("Save and exit"));
        // not in the program's list: the toolkit's own text
        QCOMPARE(box.button(QMessageBox::Retry)->text(), QStringLiteral("Retry"));
        // Pins the size of the list: adding or removing a text means changing this number too.
        QCOMPARE(QMessageBoxMultiLang::buttonTexts().size(), 10);
    }

    void followsTheLanguage()
    {
        {
            // Declared before the box, so it outlives it; the inner scope ends both before the
            // second box is prepared.
            LanguageSetter polish;
            polish.setLanguage(QStringLiteral("pl"));
            QMessageBoxMultiLang box;
            box.prepare(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"),
                        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save, QMessageBox::Ok);
            QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Anuluj"));
            QCOMPARE(box.button(QMessageBox::Save)->text(), QString::fromUtf8("Zapisz i zakończ"));
        }
        // the translator is gone with its setter: the next box shows the source texts again
        QMessageBoxMultiLang box;
        box.prepare(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Cancel, QMessageBox::NoButton);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
    }

    void buttonsAreAtLeast100PixelsWide()
    {
        QMessageBoxMultiLang box;
        box.prepare(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::No, QMessageBox::Ok);
        // Widths are final only after the layout has run, so the box is shown and exposed before
        // they are read.
        box.show();
        QVERIFY(NtTry::exposed(&box));
        QVERIFY(box.button(QMessageBox::Ok)->width() >= 100);
        QVERIFY(box.button(QMessageBox::No)->width() >= 100);
    }

    void returnsThePressedButton_data()
    {
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << int(QMessageBox::Cancel);
        QTest::newRow("Ok") << int(QMessageBox::Ok) << int(QMessageBox::Ok);
        // `NoButton` makes the helper send Return; the call below names Cancel as default, so
        // Cancel must come back, although Ok is also offered.
        QTest::newRow("Return takes the default") << int(QMessageBox::NoButton) << int(QMessageBox::Cancel);
    }
    void returnsThePressedButton()
    {
        QFETCH(int, press);
        QFETCH(int, result);
        pressWhenShown(QMessageBox::StandardButton(press));
        const auto rv = QMessageBoxMultiLang::question(nullptr, QStringLiteral("t"), QStringLiteral("x"),
                                                       QMessageBox::Ok | QMessageBox::Cancel,
                                                       QMessageBox::Cancel);
        QCOMPARE(int(rv), result);
    }

    void staticOperationsSetTheIcon()
    {
        // Starts as a value the test does not expect, so a callback that never ran fails the
        // comparison.
        QMessageBox::Icon seen = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Read while the box is open, since the static call returns only the pressed button.
            seen = box->icon();
            QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("Ok"));
            box->button(QMessageBox::Ok)->click();
        });
        QMessageBoxMultiLang::critical(nullptr, QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Ok,
                                       QMessageBox::NoButton);
        QCOMPARE(seen, QMessageBox::Critical);
    }

    // A box asked for by a panel whose style sheet keeps its own texts dark for its light ground,
    // in the dark look: the box's question is drawn in the look's light text colour, readable on
    // the box's dark ground.
    void takesTheLooksTextColour()
    {
        const QPalette previous = QApplication::palette();
        QPalette dark = previous;
        dark.setColor(QPalette::Window, QColor(53, 53, 53));
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        QWidget panel;
        // A child inherits its parent's style sheet, so the box's label would take #202020 (32,
        // 32, 32) on a ground of (53, 53, 53).
        panel.setStyleSheet(QStringLiteral("QLabel { color: #202020; background: transparent; }"));
        panel.show();
        QColor ink;
        QColor ground;
        QTimer::singleShot(0, [&ink, &ground] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            // what the label paints with, once its style sheets are applied
            label->ensurePolished();
            ink = label->palette().color(label->foregroundRole());
            ground = box->palette().color(box->backgroundRole());
            box->button(QMessageBox::No)->click();
        });
        QMessageBoxMultiLang::warning(&panel, QStringLiteral("Warning"),
                                      QStringLiteral("The conference is modified. Save changes?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // Restored before the comparisons, because a failing `QCOMPARE` returns at once and would
        // leave the dark palette to later tests.
        QApplication::setPalette(previous);
        QCOMPARE(ink, QColor(Qt::white));
        QCOMPARE(ground, QColor(53, 53, 53));
    }
};

QTEST_MAIN(TestQMessageBoxMultiLang)
#include "tst_qmessageboxmultilang.moc"
