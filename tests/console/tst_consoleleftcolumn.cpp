// The console's left column in its busy state on the screen, scale and language of the run
// (NT_CONSOLE_SCREEN, QT_SCALE_FACTOR, NT_CONSOLE_LANGUAGE), through the controller started as
// the demo's script starts it against the test peer's demo: the user an agent of two queues with
// waiting calls, a parking that holds a call, the first desktop full of colleagues. Idle, with the
// tile editor open and with a call ringing, no two parts of the column lie over each other or
// stick out, no text is cut, no control lies outside the window, nothing scrolls sideways; the
// desktop's tiles show their whole name in a tool tip. The desktop shows every tile placed, in
// narrower columns and scrolling to its lower rows; the Book's names are whole where the row has
// the room. Screenshots of each state.
#include "../common/boxcloser.h"
#include "../common/ownxserver.h"
#include "../common/windowshots.h"
#include "../common/buildpaths.h"
#include "../mainwindow/controllerfixture.h"
#include "appglobals.h"
#include "bookcontactsitemdelegate.h"
#include "hlmb_bookwidget.h"
#include "consolebusy.h"
#include "consolelayoutchecks.h"
#include "democonsole.h"
#include "hlmb_addnewtodesktopwidget.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "hlmb_linescontainerwidget.h"
#include "hlmb_maintabscornerwidget.h"
#include "languagesetter.h"
#include "mainwindowhelmsboard.h"
#include "nimbletalker.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "peerdemo.h"
#include "peerdemodesk.h"
#include "peerqcc.h"
#include "peersync.h"
#include "startup.h"
#include "transparentbuttonwidget.h"
#include "userinfo.h"
#include "mytableview.h"
#include "widgetfordesktop.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <memory>

using namespace ConsoleLayoutChecks;

class TestConsoleLeftColumn : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerDemo *m_demo = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;

    MainWindowHelmsboard *w() const { return m_controller->console(); }
    static QString named(const QString &name)
    {
        QString full = name;
        const QString screen = qEnvironmentVariable("NT_CONSOLE_SCREEN").section(QLatin1Char('x'), 0, 1);
        if (!screen.isEmpty())
            full += QLatin1Char('-') + screen;
        const QString language = qEnvironmentVariable("NT_CONSOLE_LANGUAGE");
        if (!language.isEmpty())
            full += QLatin1Char('-') + language;
        return full;
    }
    // the main tab that holds a part, clicked
    void clickTabOf(QWidget *part) { QVERIFY(ConsoleBusy::clickTabOf(w(), part)); }
    void checkColumn(const QString &state)
    {
        settle();
        WindowShots::save(w(), named(QStringLiteral("console-left-column-") + state), AppGlobals::isDarkMode());
        const QStringList faults = layoutFaults(w()->leftColumn());
        QVERIFY2(faults.isEmpty(), qPrintable(state + QStringLiteral(": ") + faults.join(QStringLiteral("\n"))));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString prepared = DemoConsole::prepareProcess(m_dir);
        QVERIFY2(prepared.isEmpty(), qPrintable(prepared));
        const QString language = qEnvironmentVariable("NT_CONSOLE_LANGUAGE");
        if (!language.isEmpty()) {
            static LanguageSetter setter;
            LanguageSetter::setTranslationsFolder(BuildPaths::binaryDir());
            setter.setLanguage(language);
        }

        m_boxes = std::make_unique<BoxCloser>();
        const QString failed = DemoConsole::start(m_dir, m_peer, false, &m_demo, m_controller);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const QString busy = ConsoleBusy::waitUntilBusy(m_demo);
        QVERIFY2(busy.isEmpty(), qPrintable(busy));
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // The column as the agent finds it: the call part idle, the agent's panel, the queues with
    // waiting calls, the parking with a call.
    void busyColumnLaysOut()
    {
        QTRY_VERIFY_WITH_TIMEOUT(w()->linesPanel()->isVisible(), 15000);
        checkColumn(QStringLiteral("busy"));
    }

    // The tile editor opened on a free place of the unlocked desktop stands in the column with a
    // background of its own, over nothing.
    void tileEditorLaysOut()
    {
        HLMB_AddNewToDesktopWidget *editor = ConsoleBusy::openTileEditor(w());
        QVERIFY(editor);
        QVERIFY(editor->autoFillBackground() || editor->testAttribute(Qt::WA_StyledBackground));
        checkColumn(QStringLiteral("tile-editor"));
        QVERIFY(ConsoleBusy::closeTileEditor(w()));
    }

    // The demo's desktop, arranged three tiles wide on a larger screen, shows every tile placed:
    // narrower columns where the normal width holds fewer, names ending with "…" where the tile
    // is too narrow for them, and the rows below the height reached by the wheel. Side by side,
    // none over another, all inside the desktop, no text cut, at the top and at the bottom; a
    // name the tile has the width for is whole.
    void desktopShowsWhatFits()
    {
        clickTabOf(w()->desktopManager());
        HLMB_DesktopWidget *desktop = w()->desktopManager()->desktop(0);
        QTRY_VERIFY_WITH_TIMEOUT(desktop->isInitialised(), 30000);
        settle();
        QVector<tDesktopTileRow> stored;
        QVERIFY(desktop->readRows(&stored));
        int lastRow = 0;
        for (const tDesktopTileRow &row : qAsConst(stored))
            lastRow = qMax(lastRow, row.posY);
        const QSize grid = desktop->getColsAndRows();
        QVERIFY2(desktop->hiddenTileCount() == 0,
                 qPrintable(QStringLiteral("%1 of %2 hidden in %3x%4 of %5")
                                .arg(desktop->hiddenTileCount())
                                .arg(stored.size())
                                .arg(grid.width())
                                .arg(grid.height())
                                .arg(desktop->getReferenceSize().width())));
        QVERIFY(w()->desktopManager()->hiddenTilesText().isEmpty());
        for (WidgetForDesktop *tile : desktop->findChildren<WidgetForDesktop *>()) {
            if (!tile->isVisible() || tile->isFree())
                continue;
            auto *label = tile->findChild<QLabel *>(QStringLiteral("label_name"));
            if (tile->leastSizeFor(tile->getName()).width() <= tile->width())
                QVERIFY2(label->text() == tile->getName(),
                         qPrintable(QStringLiteral("%1 in %2 of a tile %3 wide").arg(label->text()).arg(label->width()).arg(
                             tile->width())));
        }
        settle();
        WindowShots::save(w(), named(QStringLiteral("console-desktop-fits")), AppGlobals::isDarkMode());
        QStringList faults = layoutFaults(desktop);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));

        // the last row, by the wheel where the rows reach below the desktop
        auto *bar = desktop->findChild<QScrollBar *>(QStringLiteral("scrollBar_rows"));
        QVERIFY(bar);
        QCOMPARE(bar->isVisible(), lastRow >= bar->pageStep());
        const auto wheel = [desktop](int delta) {
            const QPoint at(desktop->width() / 2, desktop->height() / 2);
            QWheelEvent event(at, desktop->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(desktop, &event);
        };
        for (int i = 0; i <= lastRow && desktop->firstRowInSight() + bar->pageStep() <= lastRow; ++i)
            wheel(-120);
        QCOMPARE(desktop->firstRowInSight() + bar->pageStep() > lastRow, true);
        int atTheBottom = 0;
        for (const tDesktopTileRow &row : qAsConst(stored)) {
            WidgetForDesktop *tile = desktop->tileAt(row.posX, row.posY);
            QVERIFY2(tile, qPrintable(row.name));
            if (row.posY == lastRow) {
                QVERIFY2(tile->isVisible(), qPrintable(row.name));
                ++atTheBottom;
            }
        }
        QVERIFY(atTheBottom > 0);
        settle();
        WindowShots::save(w(), named(QStringLiteral("console-desktop-scrolled")), AppGlobals::isDarkMode());
        faults = layoutFaults(desktop);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
        for (int i = 0; i <= lastRow && desktop->firstRowInSight() > 0; ++i)
            wheel(120);
        QCOMPARE(desktop->firstRowInSight(), 0);
    }

    // The Book's names column is as wide as the names in sight want where the row has the room;
    // on the small screen at 150 % the numbers keep what they need and the names break or end
    // with "…" (whole in the tool tip).
    void bookShowsWholeNames()
    {
        HLMB_bookWidget *book = w()->book();
        clickTabOf(book);
        MyTableView *table = book->table();
        QTRY_VERIFY_WITH_TIMEOUT(table->model() && table->model()->rowCount() > 5, 30000);
        settle();
        WindowShots::save(w(), named(QStringLiteral("console-book-names")), AppGlobals::isDarkMode());
        const int width = table->horizontalHeader()->sectionSize(1);
        const int bottom = table->viewport()->height();
        // 1024x768 at 150 %: the numbers and the groups leave the names less than a first name;
        // a name cut short tells itself whole in the tool tip over its cell
        if (w()->width() < 800) {
            int cut = 0;
            for (int row = qMax(0, table->rowAt(0)); row < table->model()->rowCount(); ++row) {
                if (table->rowViewportPosition(row) > bottom)
                    break;
                const QModelIndex index = table->model()->index(row, 1);
                const QString name = index.data().toString();
                if (BookContactsItemDelegate::nameText(name, width) == name)
                    continue;
                ++cut;
                const QPoint at = table->visualRect(index).center();
                QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
                QApplication::sendEvent(table->viewport(), &help);
                QTRY_COMPARE(QToolTip::text(), name);
            }
            QToolTip::hideText();
            QVERIFY(cut > 0);
            clickTabOf(w()->desktopManager());
            return;
        }
        int seen = 0;
        for (int row = qMax(0, table->rowAt(0)); row < table->model()->rowCount(); ++row) {
            if (table->rowViewportPosition(row) > bottom)
                break;
            const QString name = table->model()->index(row, 1).data().toString();
            QVERIFY2(BookContactsItemDelegate::nameText(name, width) == name,
                     qPrintable(QStringLiteral("%1 in %2 of %3 (%4 | %5)")
                                    .arg(name)
                                    .arg(width)
                                    .arg(table->viewport()->width())
                                    .arg(table->horizontalHeader()->sectionSize(2))
                                    .arg(table->horizontalHeader()->sectionSize(3))));
            ++seen;
        }
        QVERIFY(seen > 3);
        clickTabOf(w()->desktopManager());
    }

    // Every named tile of the first desktop tells its whole name in its tool tip.
    void tilesTellTheirWholeName()
    {
        HLMB_DesktopWidget *desktop = w()->desktopManager()->desktop(0);
        int named = 0;
        for (WidgetForDesktop *tile : desktop->findChildren<WidgetForDesktop *>()) {
            if (tile->isFree() || tile->getName().isEmpty())
                continue;
            ++named;
            QVERIFY2(tile->toolTip().contains(tile->getName()),
                     qPrintable(tile->getName() + QStringLiteral(" / ") + tile->toolTip()));
        }
        QVERIFY(named > 0);
    }
};

int main(int argc, char **argv)
{
    std::unique_ptr<OwnXServer> server;
    if (!OwnXServer::startFor("NT_CONSOLE_SCREEN", server))
        return 1;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestConsoleLeftColumn test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_consoleleftcolumn.moc"
