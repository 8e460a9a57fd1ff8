// The real preferences window in the light and the dark look, at the scale of the run (CTest
// runs it at 100 % and at 150 %): no text of any page is cut off, the connection state panel
// shows each of its states whole inside the window, and a screenshot of every page lands in
// <build>/screenshots.

#include "appglobals.h"
#include "ntresources.h"
#include "preferencestestsupport.h"
#include "preferenceswidget.h"
#include "preferenceswidget_conncetioninfo.h"
#include "startup.h"
#include "windowshots.h"
#include "xserverinput.h"

#include <QApplication>
#include <QListView>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace PrefsTest;

namespace {

// lets the layouts settle, as the event loop does before a window is painted
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

} // namespace

class TestPreferencesLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyPageShowsItsTextsWhole_data();
    void everyPageShowsItsTextsWhole();
    void connectionStatesShowWholeInTheWindow_data();
    void connectionStatesShowWholeInTheWindow();
    void windowTakesWhatItsPagesNeed();
    void windowStaysInsideTheScreen_data();
    void windowStaysInsideTheScreen();
    void everyPageByKeysAlone_data();
    void everyPageByKeysAlone();

private:
    // the look of the program: light (standard mode) or dark (console mode with dark mode on)
    std::unique_ptr<PreferencesWidget> window(bool dark);

    QTemporaryDir m_root;
};

void TestPreferencesLooks::initTestCase()
{
    QVERIFY(m_root.isValid());
    useFolders(m_root.path());
    forgetEverything();
    QVERIFY(ntResourcesAvailable());
    StartUp::applyFont(*qApp);
    QCOMPARE(QApplication::font().family(), QStringLiteral("Roboto"));
}

void TestPreferencesLooks::cleanup()
{
    AppGlobals::setConsoleMode(false);
    AppGlobals::setDarkMode(false);
    WindowShots::applyLook(false);
}

std::unique_ptr<PreferencesWidget> TestPreferencesLooks::window(bool dark)
{
    AppGlobals::setConsoleMode(dark);
    AppGlobals::setDarkMode(dark);
    WindowShots::applyLook(dark);
    auto w = std::make_unique<PreferencesWidget>();
    if (dark)
        w->setHelmsboardworkingMode();
    w->setupPageList(false);
    w->show();
    settle();
    return w;
}

void TestPreferencesLooks::everyPageShowsItsTextsWhole_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestPreferencesLooks::everyPageShowsItsTextsWhole()
{
    QFETCH(bool, dark);
    auto w = window(dark);
    // logged in, the forwarding and do-not-disturb pages are there as well
    w->setLoggedInState(true);
    settle();
    auto *stack = w->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QVERIFY(stack);
    QStandardItemModel *pages = w->pageModel();
    QVERIFY(pages->rowCount() >= 6);
    QStringList problems;
    for (int row = 0; row < pages->rowCount(); ++row) {
        // chosen with the mouse, as the user does
        const QModelIndex index = pages->index(row, 0);
        auto *list = w->findChild<QListView *>(QStringLiteral("listView"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        settle();
        QCOMPARE(stack->currentIndex(), index.data(PreferencesWidget::PageIndexRole).toInt());
        const QString page = index.data().toString();
        WindowShots::save(w.get(), QStringLiteral("preferences-page%1").arg(row, 2, 10, QLatin1Char('0')), dark);
        for (const QString &problem : WindowShots::clippedTexts(stack->currentWidget()))
            problems << page + QStringLiteral(": ") + problem;
    }
    w->setLoggedInState(false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestPreferencesLooks::connectionStatesShowWholeInTheWindow_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("wants"); // the width the state asks for
    QTest::newRow("connecting") << "setConnectionInfo_Connecting" << 200;
    QTest::newRow("no connection") << "setConnectionInfo_ErrorWhileConnectingToServer" << 300;
    QTest::newRow("no signal") << "setConnectionInfo_NotFrameFromPBX" << 300;
    QTest::newRow("not responding") << "setConnectionInfo_ServerNotResponding" << 300;
    QTest::newRow("wrong login") << "setConnectionInfo_WrongLoginOrPass" << 300;
    QTest::newRow("refused, stopped") << "refusedStopped" << 420;
    QTest::newRow("certificate for another name") << "certificate" << 420;
    QTest::newRow("password too long") << "passwordTooLong" << 420;
}

// The panel's words wrap within the width its state asks for and it grows downwards: the
// window's layout gives it that room, so no line is cut off.
void TestPreferencesLooks::connectionStatesShowWholeInTheWindow()
{
    QFETCH(QString, slot);
    QFETCH(int, wants);
    auto w = window(false);
    PreferencesWidget_conncetionInfo *panel = w->connectionInfoPanel();
    if (slot == QLatin1String("refusedStopped"))
        panel->setConnectionInfo_LoginRefused(false);
    else if (slot == QLatin1String("certificate"))
        panel->setConnectionInfo_CertificateRefused(3, QStringLiteral("\"pbx.example\", SHA-256 12:34:56:78:9A:BC:DE:F0..."));
    else if (slot == QLatin1String("passwordTooLong"))
        panel->setConnectionInfo_LoginNotSent(2);
    else
        QVERIFY(QMetaObject::invokeMethod(panel, slot.toLatin1().constData()));
    settle();
    WindowShots::save(w.get(), QStringLiteral("preferences-panel-") + QString::fromLatin1(QTest::currentDataTag())
                                   .replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')),
                      false);

    QVERIFY2(panel->width() >= wants, qPrintable(QString::number(panel->width())));
    QVERIFY2(panel->height() >= panel->heightForWidth(panel->width()),
             qPrintable(QStringLiteral("%1 < %2").arg(panel->height()).arg(panel->heightForWidth(panel->width()))));
    // wholly inside the connection page
    QWidget *page = w->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget();
    const QRect inPage(panel->mapTo(page, QPoint(0, 0)), panel->size());
    QVERIFY2(page->rect().contains(inPage), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(inPage.x())
                                                          .arg(inPage.y())
                                                          .arg(inPage.width())
                                                          .arg(inPage.height())));
    const QStringList problems = WindowShots::clippedTexts(page);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The window opens at the size its screen gives it (700 x 526 on a screen of that room), or as
// large as its pages need where that is more: never squeezed below what they need, and as wide
// as the widest page's lines (no page scrolls sideways) where the screen has the room.
void TestPreferencesLooks::windowTakesWhatItsPagesNeed()
{
    auto w = window(false);
    QSize needed = w->minimumSizeHint().expandedTo(w->minimumSize());
    auto *stack = w->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QVERIFY(stack);
    const int bar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w.get());
    for (QScrollArea *area : stack->findChildren<QScrollArea *>()) {
        if (area->objectName().endsWith(QLatin1String("_scroll")) && area->widget())
            needed.setWidth(qMax(needed.width(), w->width() - stack->contentsRect().width()
                                                     + area->widget()->minimumSizeHint().width() + bar));
    }
    const int room = w->screen()->availableGeometry().width() - (w->frameGeometry().width() - w->width());
    needed.setWidth(qMin(needed.width(), room));
    const QSize expected =
        PreferencesWidget::windowSizeFor(w->screen()->availableGeometry().size()).expandedTo(needed);
    // at a fractional scale the window manager's device pixels may round a pixel off
    const qreal ratio = w->devicePixelRatioF();
    const int slack = qFuzzyCompare(ratio, qreal(qRound(ratio))) ? 0 : 1;
    // (a page's need while the window was being shown may have been a little more: it never narrows)
    QVERIFY2(w->width() + slack >= expected.width() && w->width() <= qMax(expected.width(), room)
                 && qAbs(w->height() - expected.height()) <= slack,
             qPrintable(QStringLiteral("%1x%2, expected %3x%4")
                            .arg(w->width())
                            .arg(w->height())
                            .arg(expected.width())
                            .arg(expected.height())));
    QVERIFY2(w->width() < 900 && w->height() < 600,
             qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
}

// In both looks, also at 150 % on a small screen, the window and its OK button lie inside the
// screen's available area; pages that need more room than that scroll.
void TestPreferencesLooks::windowStaysInsideTheScreen_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark console") << true;
}

void TestPreferencesLooks::windowStaysInsideTheScreen()
{
    QFETCH(bool, dark);
    auto w = window(dark);
    QTRY_VERIFY(w->isVisible());
    settle();
    const QRect available = w->screen()->availableGeometry();
    const QRect inside(w->mapToGlobal(QPoint(0, 0)), w->size());
    QVERIFY2(available.contains(inside),
             qPrintable(QStringLiteral("window %1,%2 %3x%4 in %5x%6")
                            .arg(inside.x())
                            .arg(inside.y())
                            .arg(inside.width())
                            .arg(inside.height())
                            .arg(available.width())
                            .arg(available.height())));
    auto *ok = w->findChild<QPushButton *>(QStringLiteral("pushButton_7"));
    QVERIFY(ok && ok->isVisible());
    QVERIFY(w->rect().contains(QRect(ok->mapTo(w.get(), QPoint(0, 0)), ok->size())));
    WindowShots::save(w.get(), QStringLiteral("preferences-inside-the-screen"), dark);
}

void TestPreferencesLooks::everyPageByKeysAlone_data()
{
    QTest::addColumn<bool>("console");
    QTest::newRow("standard") << false;
    QTest::newRow("console") << true;
}

// The X server's keys alone: Tab reaches the page list, and End, Home, Down and Up show the page
// of the row they move to, every page of either mode in turn.
void TestPreferencesLooks::everyPageByKeysAlone()
{
    QFETCH(bool, console);
    auto w = window(console);
    w->setLoggedInState(true);
    settle();
    w->raise();
    w->activateWindow();
    QTRY_VERIFY(w->isActiveWindow() && XServerInput::xFocusIsOn(w.get()));
    auto *list = w->findChild<QListView *>(QStringLiteral("listView"));
    auto *stack = w->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QStandardItemModel *pages = w->pageModel();
    QVERIFY(pages->rowCount() >= (console ? 8 : 6));
    for (int i = 0; i < 80 && !list->hasFocus(); ++i)
        QVERIFY(XServerInput::pressKey(QStringLiteral("Tab")));
    QVERIFY(list->hasFocus());
    const auto pageOf = [pages](int row) { return pages->index(row, 0).data(PreferencesWidget::PageIndexRole).toInt(); };
    const auto showsRow = [&](int row) {
        return QTest::qWaitFor([&] { return stack->currentIndex() == pageOf(row); }, NtTry::limit(5000));
    };
    const int last = pages->rowCount() - 1;
    QVERIFY(XServerInput::pressKey(QStringLiteral("End")));
    QVERIFY2(showsRow(last), qPrintable(pages->item(last)->text()));
    QVERIFY(XServerInput::pressKey(QStringLiteral("Home")));
    QVERIFY2(showsRow(0), qPrintable(pages->item(0)->text()));
    for (int row = 1; row <= last; ++row) {
        QVERIFY(XServerInput::pressKey(QStringLiteral("Down")));
        QVERIFY2(showsRow(row), qPrintable(pages->item(row)->text()));
        QCOMPARE(list->currentIndex().row(), row);
    }
    WindowShots::save(w.get(), QStringLiteral("preferences-last-page-by-keys"), console);
    for (int row = last - 1; row >= 0; --row) {
        QVERIFY(XServerInput::pressKey(QStringLiteral("Up")));
        QVERIFY2(showsRow(row), qPrintable(pages->item(row)->text()));
    }
    // the keyboard stayed in the list all along
    QVERIFY(list->hasFocus());
    w->setLoggedInState(false);
}

QTEST_MAIN(TestPreferencesLooks)
#include "tst_preferenceslooks.moc"
