// The XML traffic window fed by the real traffic logger in its own thread: redacted entries,
// the block limit (also for traffic logged while the window is hidden), halt and resume, find,
// find all and clear, the link-state icon and the softphone's call states.

#include "appglobals.h"
#include "loggerxml.h"
#include "modalscript.h"
#include "startup.h"
#include "windowshots.h"
#include "maintenancewiring.h"
#include "xmlwindow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QThread>

namespace {
QPlainTextEdit *pane(XMLWindow &w) { return w.findChild<QPlainTextEdit *>("plainTextEdit"); }
QPushButton *button(XMLWindow &w, const char *name) { return w.findChild<QPushButton *>(name); }

// the logger in its thread, wired to the window with the controller's own function (held: the
// logger also holds the entries while the window is hidden)
struct LoggedTraffic
{
    explicit LoggedTraffic(XMLWindow *window, bool held = false)
    {
        logger.moveToThread(&thread);
        if (held) {
            wireLogWindow(&logger, window);
        } else {
            // what the window makes of each entry that reaches it, without the logger's holding
            // (loggerHoldsTrafficWhileHidden takes the program's wiring)
            QObject::connect(&logger, &LoggerXML::appendToXMLWidget, window, &XMLWindow::appendXmlLine);
        }
        thread.start();
    }
    ~LoggedTraffic()
    {
        thread.quit();
        thread.wait();
    }
    void write(const QString &text, bool out = true)
    {
        QMetaObject::invokeMethod(
            &logger, [this, text, out] { logger.write(text, out); }, Qt::BlockingQueuedConnection);
    }
    LoggerXML logger;
    QThread thread;
};

// characters of the pane that carry the Find All marking
QString marked(QPlainTextEdit *edit)
{
    QString out;
    QTextCursor c(edit->document());
    const QString text = edit->toPlainText();
    for (int i = 0; i < text.size(); ++i) {
        c.setPosition(i + 1);
        if (text.at(i) == QLatin1Char('\n'))
            out += text.at(i);
        else
            out += c.charFormat().background().color() == Qt::yellow ? text.at(i) : QLatin1Char('.');
    }
    return out;
}

QImage iconImage(const QIcon &icon) { return icon.pixmap(16, 16).toImage(); }
} // namespace

class TestXmlWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { StartUp::applyFont(*qApp); }

    // What reaches the window is what the log file got: secrets replaced, also while hidden.
    void showsRedactedTraffic_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::newRow("window open") << true;
        QTest::newRow("window hidden") << false;
    }
    void showsRedactedTraffic()
    {
        QFETCH(bool, visible);
        XMLWindow w;
        w.setTextEditWindowVisible(visible);
        LoggedTraffic traffic(&w);
        traffic.write(QStringLiteral("<VEXIL><Log><Login_REQ><CId>1</CId><Pass>Sup3rSecret</Pass></Login_REQ></Log>"
                                     "</VEXIL>"));
        traffic.write(QStringLiteral("<VEXIL><Log><Token>tok-123</Token></Log></VEXIL>"), false);
        // the logger has emitted both: they arrive here, hidden or not
        QCoreApplication::processEvents();
        w.setTextEditWindowVisible(true);
        const QString text = pane(w)->toPlainText();
        QVERIFY2(text.contains("<Pass>***</Pass>") && text.contains("<Token>***</Token>"), qPrintable(text));
        QVERIFY(!text.contains("Sup3rSecret"));
        QVERIFY(!text.contains("tok-123"));
        QVERIFY(text.indexOf("To PBX") < text.indexOf("From PBX"));
    }

    // At most 10000 lines stay, the newest ones, however the traffic came.
    void keepsTheNewestBlocks_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("linesPerEntry");
        QTest::newRow("open, one-line entries") << true << 1;
        QTest::newRow("hidden, one-line entries") << false << 1;
        QTest::newRow("hidden, three-line entries") << false << 3;
    }
    void keepsTheNewestBlocks()
    {
        QFETCH(bool, visible);
        QFETCH(int, linesPerEntry);
        XMLWindow w;
        w.setTextEditWindowVisible(visible);
        const int entries = 12000 / linesPerEntry;
        for (int i = 0; i < entries; ++i) {
            QStringList lines;
            for (int l = 0; l < linesPerEntry; ++l)
                lines << QStringLiteral("entry %1 line %2").arg(i).arg(l);
            w.appendXmlLine(lines.join('\n'));
        }
        w.setTextEditWindowVisible(true);
        QTextDocument *doc = pane(w)->document();
        QCOMPARE(doc->blockCount(), XMLWindow::maxBlocks);
        QCOMPARE(doc->lastBlock().text(),
                 QStringLiteral("entry %1 line %2").arg(entries - 1).arg(linesPerEntry - 1));
        const int first = entries * linesPerEntry - XMLWindow::maxBlocks;
        QCOMPARE(doc->firstBlock().text(),
                 QStringLiteral("entry %1 line %2").arg(first / linesPerEntry).arg(first % linesPerEntry));
    }

    // Large frames logged while hidden wait only up to the size bound: the newest ones, and the
    // newest one even when it alone is larger.
    void hiddenTrafficIsBoundedInSize_data()
    {
        QTest::addColumn<int>("entrySize");
        QTest::addColumn<int>("entries");
        QTest::newRow("400 frames of a large sync") << 139 * 1024 << 400;
        QTest::newRow("one entry over the bound") << XMLWindow::maxPendingChars + 10 << 2;
    }
    void hiddenTrafficIsBoundedInSize()
    {
        QFETCH(int, entrySize);
        QFETCH(int, entries);
        XMLWindow w;
        w.setTextEditWindowVisible(false);
        for (int i = 0; i < entries; ++i)
            w.appendXmlLine(QStringLiteral("entry %1 ").arg(i, 4, 10, QChar('0')).leftJustified(entrySize, 'x'));
        w.setTextEditWindowVisible(true);
        QTextDocument *doc = pane(w)->document();
        const int kept = qMax(1, XMLWindow::maxPendingChars / entrySize);
        QCOMPARE(doc->blockCount(), kept);
        QCOMPARE(doc->firstBlock().text().left(10), QStringLiteral("entry %1").arg(entries - kept, 4, 10, QChar('0')));
        QCOMPARE(doc->lastBlock().text().left(10), QStringLiteral("entry %1").arg(entries - 1, 4, 10, QChar('0')));
    }

    // Wired as the controller wires it, the logger holds the traffic while the window is hidden:
    // nothing is sent to the GUI thread until the window is shown; then the held entries come in
    // the order they were logged, later ones go straight in, and hidden again it holds again.
    void loggerHoldsTrafficWhileHidden()
    {
        XMLWindow w;
        LoggedTraffic traffic(&w, true);
        QSignalSpy sent(&traffic.logger, &LoggerXML::appendToXMLWidget);
        traffic.write(QStringLiteral("<VEXIL><First/></VEXIL>"));
        traffic.write(QStringLiteral("<VEXIL><Second><Pass>Sup3rSecret</Pass></Second></VEXIL>"), false);
        QCOMPARE(sent.count(), 0);
        w.setTextEditWindowVisible(true);
        QString text = pane(w)->toPlainText();
        QVERIFY2(text.indexOf("First") >= 0 && text.indexOf("First") < text.indexOf("Second"), qPrintable(text));
        QVERIFY(text.contains("<Pass>***</Pass>") && !text.contains("Sup3rSecret"));

        traffic.write(QStringLiteral("<VEXIL><Third/></VEXIL>"));
        QCOMPARE(sent.count(), 1);
        QTRY_VERIFY(pane(w)->toPlainText().contains("Third"));
        w.setTextEditWindowVisible(false);
        traffic.write(QStringLiteral("<VEXIL><Fourth/></VEXIL>"));
        QCOMPARE(sent.count(), 1);
        w.setTextEditWindowVisible(true);
        text = pane(w)->toPlainText();
        QVERIFY2(text.indexOf("Second") < text.indexOf("Third") && text.indexOf("Third") < text.indexOf("Fourth"),
                 qPrintable(text));
    }

    // What the logger holds is bounded as the hidden window's list: the newest entries, and the
    // newest one even when it alone is larger.
    void heldTrafficIsBounded_data()
    {
        QTest::addColumn<int>("entrySize");
        QTest::addColumn<int>("entries");
        QTest::newRow("400 frames of a large sync") << 139 * 1024 << 400;
        QTest::newRow("one entry over the bound") << int(LoggerXML::heldChars) + 10 << 2;
        QTest::newRow("12000 watchdog lines") << 40 << 12000;
    }
    void heldTrafficIsBounded()
    {
        QFETCH(int, entrySize);
        QFETCH(int, entries);
        LoggerXML logger;
        QCOMPARE(logger.exchangeWithWindow(false), QStringList());
        for (int i = 0; i < entries; ++i)
            logger.write(QStringLiteral("entry %1 ").arg(i, 5, 10, QChar('0')).leftJustified(entrySize, 'x'));
        const QStringList held = logger.exchangeWithWindow(true);
        QVERIFY(!held.isEmpty());
        QVERIFY(held.last().contains(QStringLiteral("entry %1").arg(entries - 1, 5, 10, QChar('0'))));
        int blocks = 0;
        qint64 chars = 0;
        for (const QString &entry : held) {
            blocks += entry.count('\n') + 1;
            chars += entry.size();
        }
        QVERIFY2(held.size() == 1 || (blocks <= LoggerXML::heldBlocks && chars <= LoggerXML::heldChars),
                 qPrintable(QStringLiteral("%1 entries, %2 lines, %3 characters").arg(held.size()).arg(blocks).arg(chars)));
        // the size bound drops only what it must: a large frame more would not fit
        if (held.size() < entries && held.size() > 1)
            QVERIFY(chars + entrySize > LoggerXML::heldChars || blocks + 2 > LoggerXML::heldBlocks);
        // handed over once: shown, the logger sends the next ones
        QSignalSpy sent(&logger, &LoggerXML::appendToXMLWidget);
        logger.write(QStringLiteral("live"));
        QCOMPARE(sent.count(), 1);
        QCOMPARE(logger.exchangeWithWindow(true), QStringList());
    }

    void haltedTrafficNeverAppears()
    {
        XMLWindow w;
        w.show();
        w.appendXmlLine(QStringLiteral("before"));
        button(w, "pushButton_halt")->click();
        QCOMPARE(button(w, "pushButton_halt")->text(), QString("Resume"));
        w.appendXmlLine(QStringLiteral("while halted"));
        w.hide();
        w.appendXmlLine(QStringLiteral("halted and hidden"));
        w.show();
        button(w, "pushButton_halt")->click();
        QCOMPARE(button(w, "pushButton_halt")->text(), QString("Halt"));
        w.appendXmlLine(QStringLiteral("after"));
        QCOMPARE(pane(w)->toPlainText(), QString("before\nafter"));
    }

    void findNextAndPrevious()
    {
        XMLWindow w;
        w.show();
        w.appendXmlLine(QStringLiteral("<Calls>one</Calls>"));
        w.appendXmlLine(QStringLiteral("<calls>two</calls>"));
        w.findChild<QLineEdit *>("lineEditFind")->setText(QStringLiteral("CALLS"));
        button(w, "pushButton_2")->click(); // to the beginning
        QCOMPARE(pane(w)->textCursor().position(), 0);
        QVector<int> hits;
        for (int i = 0; i < 5; ++i) {
            button(w, "pushButtonFind")->click();
            hits << pane(w)->textCursor().selectionStart();
        }
        // case and word parts do not matter; the last hit stays, nothing wraps around
        QCOMPARE(hits, (QVector<int>{1, 12, 20, 31, 31}));
        button(w, "pushButton")->click();
        QCOMPARE(pane(w)->textCursor().selectionStart(), 20);
        button(w, "pushButton_3")->click();
        QCOMPARE(pane(w)->textCursor().position(), pane(w)->toPlainText().size());
        QVERIFY(!pane(w)->textCursor().hasSelection());
    }

    // Only the last phrase is marked, up to the start of the next word; the marking goes with a
    // new Find All, an empty search or Clear.
    void findAll()
    {
        XMLWindow w;
        w.show();
        w.appendXmlLine(QStringLiteral("<Sync_REQ>RowStart next</Sync_REQ>"));
        w.appendXmlLine(QStringLiteral("rowstart end"));
        auto *field = w.findChild<QLineEdit *>("lineEditFind");
        ModalScript script;
        field->setText(QStringLiteral("sync"));
        button(w, "pushButton_4")->click();
        QCOMPARE(marked(pane(w)), QString(".Sync_REQ................Sync_REQ.\n............"));
        field->setText(QStringLiteral("ROWSTART"));
        button(w, "pushButton_4")->click();
        QCOMPARE(marked(pane(w)), QString("..........RowStart ...............\nrowstart ..."));
        QVERIFY(script.titles().isEmpty());

        script.then(ModalScript::press(QMessageBox::Ok, &script)).then(ModalScript::press(QMessageBox::Ok, &script));
        field->setText(QStringLiteral("Dial_REQ"));
        button(w, "pushButton_4")->click();
        QCOMPARE(marked(pane(w)), QString(34, QLatin1Char('.')) + "\n" + QString(12, QLatin1Char('.')));
        field->clear();
        button(w, "pushButton_4")->click();
        QCOMPARE(script.titles(), (QStringList{"Could not find the phrase", "Search field is empty"}));
        QCOMPARE(script.texts(), (QStringList{"The phrase you are looking for was not used in the XML.",
                                              "Provide a phrase to perform the search with."}));

        field->setText(QStringLiteral("row"));
        button(w, "pushButton_4")->click();
        button(w, "pushButton_clear")->click();
        QCOMPARE(pane(w)->toPlainText(), QString());
        w.appendXmlLine(QStringLiteral("row again"));
        QCOMPARE(marked(pane(w)), QString(9, QLatin1Char('.')));
    }

    void linkStateIcon()
    {
        XMLWindow w;
        const QImage grey = iconImage(QIcon(":/Icons/dialquin/Resources/appstreegray1.png"));
        const QImage green = iconImage(QIcon(":/Icons/dialquin/Resources/appstreegreen1.png"));
        QVERIFY(grey != green);
        QCOMPARE(iconImage(w.windowIcon()), grey);
        w.changeIconConnected();
        QCOMPARE(iconImage(w.windowIcon()), green);
        w.changeIconDisconected(); // a watchdog time-out
        QCOMPARE(iconImage(w.windowIcon()), grey);
        w.changeIconWDOKRead();
        QCOMPARE(iconImage(w.windowIcon()), green);
    }

    void softphoneStates()
    {
        XMLWindow w;
        w.setCurrentCR(QStringLiteral("17"));
        w.setCurrentState(QStringLiteral("Connect"));
        w.setHoldedCR(QStringLiteral("12"));
        w.setHoldedState(QStringLiteral("HoldOn"));
        w.setInCall(true);
        w.setInHold(false);
        const auto text = [&w](const char *name) { return w.findChild<QLabel *>(name)->text(); };
        QCOMPARE(text("label_currentCR"), QString("Current CR: 17"));
        QCOMPARE(text("label_currentState"), QString("Current state: Connect"));
        QCOMPARE(text("label_holdedCR"), QString("Holded CR: 12"));
        QCOMPARE(text("label_holdedState"), QString("Holded state: HoldOn"));
        QCOMPARE(text("label_inCall"), QString("In Call: true"));
        QCOMPARE(text("label_inHold"), QString("In Hold: false"));
        QVERIFY(w.findChild<QFrame *>("frame_calls")->isHidden());
    }

    void screenshots()
    {
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            AppGlobals::setConsoleMode(dark);
            AppGlobals::setDarkMode(dark);
            XMLWindow w;
            w.show();
            LoggedTraffic traffic(&w);
            traffic.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><VEXIL><Log><Login_REQ><CId>1</CId>"
                                         "<CatalogNumber>201</CatalogNumber><Pass>x</Pass></Login_REQ></Log></VEXIL>"));
            traffic.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><VEXIL><Log><Answer><CId>1</CId>"
                                         "<Result>OK</Result></Answer></Log></VEXIL>"),
                          false);
            traffic.write(QStringLiteral("<VEXIL><Sync><Sync_REQ><CId>2</CId><Marker>E1:0</Marker></Sync_REQ></Sync>"
                                         "</VEXIL>"));
            QTRY_VERIFY(pane(w)->toPlainText().contains("Sync_REQ"));
            w.findChild<QLineEdit *>("lineEditFind")->setText(QStringLiteral("CId"));
            button(w, "pushButton_4")->click();
            w.changeIconConnected();
            QApplication::processEvents();
            QVERIFY2(WindowShots::clippedTexts(&w).isEmpty(), qPrintable(WindowShots::clippedTexts(&w).join(", ")));
            WindowShots::save(&w, QStringLiteral("xmlwindow"), dark);
        }
        AppGlobals::setConsoleMode(false);
        AppGlobals::setDarkMode(false);
        WindowShots::applyLook(false);
    }
};

QTEST_MAIN(TestXmlWindow)
#include "tst_xmlwindow.moc"
