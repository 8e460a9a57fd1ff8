// The call status strip: what its band says and in which colour, when it hides itself, its two
// buttons, and how it looks in both looks at the width of the user panel.
#include "../common/timerpass.h"
#include "dynamicwidget.h"
#include "ntresources.h"
#include "startup.h"
#include "windowshots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// the two lines of the band as a person reads them
QString shownText(const DynamicWidget &strip)
{
    QTextDocument doc;
    doc.setHtml(strip.statusText());
    return doc.toPlainText();
}

QRgb bandColour(DynamicWidget &strip)
{
    auto *band = strip.findChild<QFrame *>(QStringLiteral("frame_stat"));
    const QImage shot = strip.grab().toImage();
    const QPoint inside = band->mapTo(&strip, QPoint(2, band->height() / 2));
    return shot.pixel(inside) & 0xffffff;
}

// the strip where the user panel puts it: a row across the panel
struct Panel
{
    QWidget window;
    DynamicWidget *strip;
    Panel()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(4, 4, 4, 4);
        strip = new DynamicWidget;
        layout->addWidget(strip);
        window.resize(320, 80);
    }
};

} // namespace

class TestDynamicWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(ntResourcesAvailable());
        StartUp::applyFont(*qApp);
    }

    void showsTheStatus_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("shown");
        QTest::newRow("damaged line") << "Damaged:" << "Phone or line damaged." << "" << true
                                      << "Damaged:\nPhone or line damaged.";
        QTest::newRow("nothing known") << "Incoming call:" << "" << "" << false << "Incoming call:\nUnknown";
        QTest::newRow("number only, twice") << "Activ call:" << "" << "123" << false << "Activ call:\n123 (123)";
        QTest::newRow("name and number") << "Ringing to:" << "Anna Nowak" << "201" << false
                                         << "Ringing to:\nAnna Nowak (201)";
        // the PBX's texts are shown as they are, never read as mark-up
        QTest::newRow("mark-up in the texts")
            << "<i>Incoming</i> call:" << "<img src=x onerror=y>Anna & Co" << "<b>201</b>" << false
            << "<i>Incoming</i> call:\n<img src=x onerror=y>Anna & Co (<b>201</b>)";
    }
    void showsTheStatus()
    {
        QFETCH(QString, head);
        QFETCH(QString, comment);
        QFETCH(QString, number);
        QFETCH(bool, warning);
        QFETCH(QString, shown);
        Panel panel;
        panel.window.show();
        QVERIFY(NtTry::exposed(&panel.window));
        panel.strip->showStatusForCall(head, comment, number, warning);
        QVERIFY(panel.strip->isVisible());
        QCOMPARE(shownText(*panel.strip), shown);
        QCOMPARE(QColor(bandColour(*panel.strip)).name(),
                 warning ? QStringLiteral("#ff0000") : QStringLiteral("#1bb73a"));
    }

    // Two delayed hides count from the first; a new status cancels a pending hide; a longer hide
    // timer replaces a pending one.
    void hidesItself()
    {
        Panel panel;
        panel.window.show();
        DynamicWidget *strip = panel.strip;

        // The second request comes 800 ms in, as a later call's end does; the strip's hide (1 s)
        // counts from the first, so it comes before a mark at 1.4 s, which a hide counted from the
        // second (1.8 s) would follow. Timers run in the order they fall due however late the
        // loop comes to them, so the order holds on a busy machine.
        strip->showStatusForCall(QStringLiteral("Activ call:"), QStringLiteral("Anna"), QStringLiteral("201"));
        strip->hideStatus(true);
        bool visibleAtSecond = false;
        QTimer::singleShot(800, Qt::PreciseTimer, strip, [strip, &visibleAtSecond] {
            visibleAtSecond = strip->isVisible();
            strip->hideStatus(true);
        });
        bool marked = false;
        bool visibleAtMark = true;
        QTimer::singleShot(1400, Qt::PreciseTimer, strip, [strip, &marked, &visibleAtMark] {
            visibleAtMark = strip->isVisible();
            marked = true;
        });
        QTRY_VERIFY(marked);
        QVERIFY(visibleAtSecond);
        QVERIFY(!visibleAtMark);

        strip->showStatusForCall(QStringLiteral("Activ call:"), QStringLiteral("Anna"), QStringLiteral("201"));
        strip->hideStatus(true);
        strip->showStatusForCall(QStringLiteral("Ringing to:"), QStringLiteral("Bert"), QStringLiteral("202"));
        QVERIFY(!strip->isTimerActive());
        // the delayed hide, had it been started, would surely have run
        QVERIFY(passTimersOf(1000));
        QVERIFY(strip->isVisible());

        strip->hideStatus(true);
        QElapsedTimer clock;
        clock.start();
        strip->startHideTimer(3000);
        // timed from before the timer starts: a busy machine can only make the hide later
        QTRY_VERIFY_WITH_TIMEOUT(!strip->isVisible(), 30000);
        QVERIFY2(clock.elapsed() >= 2700, qPrintable(QString::number(clock.elapsed())));
    }

    // After a hide both buttons stay hidden until the panel asks for one; a click on the band asks
    // for the call window, the cancel button for the end of the transfer.
    void buttons()
    {
        Panel panel;
        panel.window.show();
        DynamicWidget *strip = panel.strip;
        auto *showButton = strip->findChild<QPushButton *>(QStringLiteral("pushButton_showCallWidget"));
        auto *cancelButton = strip->findChild<QPushButton *>(QStringLiteral("pushButton_cancelHold"));
        QSignalSpy show(strip, &DynamicWidget::showCallWidgetButtonReleased);
        QSignalSpy cancel(strip, &DynamicWidget::cancelHold);

        strip->showStatusForCall(QStringLiteral("Transfer:"), QStringLiteral("Choose number to transfer"), QString(),
                                 true);
        strip->setShowCallWidgetButtonVisible(false);
        strip->setCancelHoldButtonVisible(true);
        QVERIFY(cancelButton->isVisible());
        QVERIFY(!showButton->isVisible());
        QTest::mouseClick(cancelButton, Qt::LeftButton);
        QCOMPARE(cancel.count(), 1);
        QCOMPARE(show.count(), 0);

        strip->hideStatus(false);
        strip->showStatusForCall(QStringLiteral("Activ call:"), QStringLiteral("Anna"), QStringLiteral("201"));
        QVERIFY(!cancelButton->isVisible());
        QVERIFY(!showButton->isVisible());
        strip->setCancelHoldButtonVisible(true);
        strip->setShowCallWidgetButtonVisible(true);
        QVERIFY(showButton->isVisible());
        QVERIFY(!cancelButton->isVisible());
        QTest::mouseClick(showButton, Qt::LeftButton);
        QCOMPARE(show.count(), 1);
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseClick(strip, Qt::RightButton, Qt::NoModifier, QPoint(30, 20));
        QCOMPARE(show.count(), 3);
        QCOMPARE(cancel.count(), 1);
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        WindowShots::applyLook(dark);
        for (const bool warning : {false, true}) {
            Panel panel;
            panel.strip->showStatusForCall(warning ? QStringLiteral("Damaged:") : QStringLiteral("Activ call:"),
                                           warning ? QStringLiteral("Phone or line damaged.")
                                                   : QStringLiteral("Anna Nowak-Wiśniewska"),
                                           warning ? QString() : QStringLiteral("+48 22 123 45 67"), warning);
            panel.strip->setShowCallWidgetButtonVisible(true);
            if (warning)
                panel.strip->setCancelHoldButtonVisible(true);
            // the panel's row is as high as the strip asks for at the panel's width
            panel.window.resize(320, panel.window.heightForWidth(320));
            panel.window.show();
            QVERIFY(NtTry::exposed(&panel.window));
            WindowShots::save(&panel.window, warning ? QStringLiteral("callstrip-red") : QStringLiteral("callstrip-green"),
                              dark);
            const QStringList clipped = WindowShots::clippedTexts(&panel.window);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        }
        WindowShots::applyLook(false);
    }
};

QTEST_MAIN(TestDynamicWidget)
#include "tst_dynamicwidget.moc"
