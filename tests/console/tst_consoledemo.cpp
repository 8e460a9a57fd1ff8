// The test peer's demo of the operator console, through the controller started as the demo's
// script starts it: console mode and the peer's parking chosen in the settings. The History tab's
// default filter (the last seven days) shows the calls of the demo's history; the lines panel's
// parking shows the parked call; the book lists the departments in the PBX's order with the
// colleagues' names. Screenshots of the tabs with the demo's names, in the look this run builds the
// console in (NT_CONSOLE_DARK: the dark one).
#include "../common/boxcloser.h"
#include "../common/windowshots.h"
#include "../mainwindow/controllerfixture.h"
#include "appglobals.h"
#include "hlmb_bookwidget.h"
#include "hlmb_ccbuttonwidget.h"
#include "hlmb_historywidget.h"
#include "hlmb_linescontainerwidget.h"
#include "hlmb_widgetforsinglecall.h"
#include "mainwindowhelmsboard.h"
#include "nimbletalker.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "peerdemo.h"
#include "peerpark.h"
#include "peersync.h"
#include "startup.h"
#include "tlinesgroup.h"
#include "tsinglecall.h"

#include <QComboBox>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

class TestConsoleDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerDemo *m_demo = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;

    MainWindowHelmsboard *w() const { return m_controller->console(); }
    void selectTab(const QString &text)
    {
        for (int i = 0; i < w()->mainTabs()->count(); ++i)
            if (w()->mainTabs()->tabText(i) == text)
                w()->mainTabs()->setCurrentIndex(i);
    }
    void shot(const QString &name)
    {
        QTest::qWait(200); // paint settles before the screenshot
        WindowShots::save(w(), name, AppGlobals::isDarkMode());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        // what scripts/run.sh --console puts into the demo's settings
        QSettings settings;
        settings.setValue(QStringLiteral("User/consoleMode"), true);
        settings.setValue(QStringLiteral("User/useParking"), QString::fromLatin1(PeerDemo::Parking));
        settings.sync();
        AppGlobals::setConsoleMode(StartUp::isConsoleModeConfigured());
        QVERIFY(AppGlobals::isConsoleMode());
        // the look is chosen before the window is built, as the program does
        const bool dark = qEnvironmentVariableIsSet("NT_CONSOLE_DARK");
        AppGlobals::setDarkMode(dark);
        WindowShots::applyLook(dark);

        QVERIFY(m_peer.listen(PbxPeer::Transport::Tcp));
        PeerDemo::Options options;
        options.agent = true;
        options.rooms = true;
        // nothing moves but what a test moves
        options.presencePeriodMs = 0;
        options.chatterPeriodMs = 0;
        options.agentPeriodMs = 0;
        m_demo = new PeerDemo(&m_peer, options);

        m_boxes = std::make_unique<BoxCloser>();
        m_controller = std::make_unique<Nimbletalker>();
        m_controller->mainFunction();
        QVERIFY(w());
        QSignalSpy loggedIn(m_controller->reader(), &PBXReader::loggedIn);
        m_controller->readNewConfFromIniFileFunction(ControllerFixture::accountFile(m_dir, m_peer.port()));
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, 45000);
        QTRY_VERIFY_WITH_TIMEOUT(w()->isVisible(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(w()->database().isOpen(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(m_demo->sync()->rowsSent(PeerSync::HistoryCall) >= m_demo->sync()->count(PeerSync::HistoryCall),
                                 30000);
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // The History tab opens on the last seven days, and those hold every call of the demo's
    // history that started since the first of them.
    void historyDefaultFilterShowsRows()
    {
        selectTab(QStringLiteral("History"));
        HLMB_HistoryWidget *history = w()->history();
        auto *period = history->findChild<QComboBox *>(QStringLiteral("comboBox_dateRestriction"));
        QCOMPARE(period->currentData().toInt(), int(HLMB_HistoryWidget::LastSevenDays));
        QString from;
        QString to;
        HLMB_HistoryWidget::periodBounds(HLMB_HistoryWidget::LastSevenDays, QDateTime::currentDateTime(), &from, &to);
        int lastWeek = 0;
        for (int id = 1; m_demo->sync()->holdsCall(id); ++id)
            lastWeek += m_demo->sync()->callRow(id).start >= from ? 1 : 0;
        QVERIFY2(lastWeek >= 5, qPrintable(QString::number(lastWeek)));
        QTRY_COMPARE_WITH_TIMEOUT(history->historyModel()->rowCount(), lastWeek, 30000);
        QTRY_VERIFY(!history->isLoading());
        shot(QStringLiteral("demo-console-history"));
    }

    // The parking chosen in the settings has its button in the lines panel; its page shows the
    // parked call on its space with the parked party's name and who parked it.
    void parkingShowsTheParkedCall()
    {
        selectTab(QStringLiteral("Desktop"));
        HLMB_LinesContainerWidget *lines = w()->linesPanel();
        const tLinesGroup &parking = lines->parkingGroup();
        QTRY_VERIFY_WITH_TIMEOUT(parking.inUse, 30000);
        QCOMPARE(parking.number, QString::fromLatin1(PeerDemo::Parking));
        QCOMPARE(parking.lines.size(), PeerDemo::ParkingSpaces);
        QVERIFY(parking.button->isVisibleTo(w()));
        const auto parkedLine = [&parking]() -> const tSingleCall * {
            for (const tSingleCall *line : parking.lines)
                if (line->space == QString::number(PeerDemo::ParkedSpace))
                    return line;
            return nullptr;
        };
        QVERIFY(parkedLine());
        QTRY_VERIFY_WITH_TIMEOUT(!parkedLine()->free, 30000);
        const QString parked = PeerDemoBook::callerName(4);
        QCOMPARE(parkedLine()->name, parked);
        QCOMPARE(parkedLine()->tile()->nameText(), parked);
        QVERIFY2(parkedLine()->tile()->parkerText().contains(m_demo->book().own().name),
                 qPrintable(parkedLine()->tile()->parkerText()));
        QTRY_COMPARE(parking.button->callsCounter(), QStringLiteral("1/%1").arg(PeerDemo::ParkingSpaces));

        // the page of the parking, as a click on its button shows it
        QTest::mouseClick(parking.button, Qt::LeftButton);
        QTRY_COMPARE(lines->selectedGroup(), parking.number);
        QTRY_VERIFY(parkedLine()->tile()->isVisible());
        shot(QStringLiteral("demo-console-parking"));
    }

    // Under "Internal numbers" the departments come in the PBX's order, and the book shows the
    // colleagues by name.
    void bookListsTheDepartments()
    {
        selectTab(QStringLiteral("Book"));
        auto *tree = w()->book()->findChild<QTreeWidget *>(QStringLiteral("treeWidget_groups"));
        QVERIFY(tree);
        const auto departments = [tree] {
            QStringList names;
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem *top = tree->topLevelItem(i);
                if (top->text(0) != QLatin1String("Internal numbers"))
                    continue;
                for (int c = 0; c < top->childCount(); ++c)
                    names << top->child(c)->text(0);
            }
            return names;
        };
        QTRY_COMPARE_WITH_TIMEOUT(departments(), PeerDemoBook::departments(), 30000);
        shot(QStringLiteral("demo-console-book"));
    }

    // the dial pad's tab, with the queues' waiting callers beside it
    void phoneTab()
    {
        selectTab(QStringLiteral("Phone"));
        shot(QStringLiteral("demo-console-phone"));
    }
};

QTEST_MAIN(TestConsoleDemo)
#include "tst_consoledemo.moc"
