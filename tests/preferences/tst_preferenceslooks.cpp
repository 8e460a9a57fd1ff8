// The real preferences window in the light and the dark look, at the scale of the run (CTest
// runs it at 100 % and at 150 %, QT_SCALE_FACTOR): no text of any page is cut off, the
// connection state panel shows each of its states whole inside the window, and a screenshot of
// every page lands in <build>/screenshots.

#include "appglobals.h"
#include "ntresources.h"
#include "preferencestestsupport.h"
#include "preferenceswidget.h"
#include "preferenceswidget_conncetioninfo.h"
#include "startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>

#include <memory>

using namespace PrefsTest;

namespace {

QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

// The widgets of a page whose text does not fit the room the layout gave them, and those cut
// off by a parent.
QStringList clippedTexts(QWidget *page)
{
    QStringList found;
    const auto report = [&found](const QWidget *w, const QString &text, const QSize &has, const QSize &needs) {
        found << QStringLiteral("%1 \"%2\": %3x%4, needs %5x%6")
                     .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
                          text.left(40))
                     .arg(has.width())
                     .arg(has.height())
                     .arg(needs.width())
                     .arg(needs.height());
    };
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(page) || w->window() != page->window())
            continue;
        QString text;
        QSize needs;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            text = label->text();
            if (text.isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
                continue;
            if (label->wordWrap()) {
                needs = QSize(0, label->heightForWidth(label->width()));
            } else {
                const QSize hint = label->sizeHint();
                // Qt's own margins around plain text are not text
                needs = QSize(hint.width() - 2, hint.height() - 2);
            }
        } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
            text = box->text();
            needs = box->sizeHint() - QSize(2, 2);
        } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            text = radio->text();
            needs = radio->sizeHint() - QSize(2, 2);
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            text = plain(button->text());
            if (text.isEmpty())
                continue;
            const QFontMetrics fm(button->font());
            // the text and a little air: a button may be narrower than its hint, not than its words
            needs = QSize(fm.horizontalAdvance(text) + 6, fm.height());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            text = group->title();
            if (text.isEmpty())
                continue;
            const QFontMetrics fm(group->font());
            needs = QSize(fm.horizontalAdvance(plain(text)) + (group->isCheckable() ? 20 : 0), fm.height());
        } else {
            continue;
        }
        if (w->width() < needs.width() || w->height() < needs.height()) {
            report(w, text, w->size(), needs);
            continue;
        }
        // inside every parent up to the page
        const QRect own(w->mapTo(page, QPoint(0, 0)), w->size());
        for (QWidget *p = w->parentWidget(); p && p != page->parentWidget(); p = p->parentWidget()) {
            const QRect room(p->mapTo(page, QPoint(0, 0)), p->size());
            if (!room.contains(own)) {
                report(w, text, own.size(), room.intersected(own).size());
                break;
            }
        }
    }
    return found;
}

// lets the layouts settle, as the event loop does before a window is painted
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

QString scaleName()
{
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    return scale.isEmpty() ? QStringLiteral("100") : QString::number(qRound(scale.toDouble() * 100));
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

private:
    // the look of the program: light (standard mode) or dark (console mode with dark mode on)
    std::unique_ptr<PreferencesWidget> window(bool dark);

    QTemporaryDir m_root;
    // the look of a fresh process: the dark one replaces style and palette, the light one only
    // sets its style sheet on them
    QString m_style;
    QPalette m_palette;
};

void TestPreferencesLooks::initTestCase()
{
    QVERIFY(m_root.isValid());
    useFolders(m_root.path());
    forgetEverything();
    QVERIFY(ntResourcesAvailable());
    StartUp::applyFont(*qApp);
    QCOMPARE(QApplication::font().family(), QStringLiteral("Roboto"));
    m_style = QApplication::style()->objectName();
    m_palette = QApplication::palette();
}

void TestPreferencesLooks::cleanup()
{
    AppGlobals::setConsoleMode(false);
    AppGlobals::setDarkMode(false);
    QApplication::setStyle(m_style);
    QApplication::setPalette(m_palette);
}

std::unique_ptr<PreferencesWidget> TestPreferencesLooks::window(bool dark)
{
    AppGlobals::setConsoleMode(dark);
    AppGlobals::setDarkMode(dark);
    StartUp::applyStyle(*qApp, dark, dark);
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
    const QString dir = QStringLiteral(NT_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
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
        const QString file = QStringLiteral("%1/preferences-%2-%3-%4.png")
                                 .arg(dir, dark ? QStringLiteral("dark") : QStringLiteral("light"), scaleName())
                                 .arg(row, 2, 10, QLatin1Char('0'));
        QVERIFY(w->grab().save(file));
        for (const QString &problem : clippedTexts(stack->currentWidget()))
            problems << page + QStringLiteral(": ") + problem;
        // the page list itself
        for (const QString &problem : clippedTexts(w->findChild<QListView *>(QStringLiteral("listView"))->parentWidget()))
            if (!problems.contains(problem))
                problems << problem;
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
    const QString shot = QStringLiteral(NT_BINARY_DIR "/screenshots/preferences-panel-%1-%2.png").arg(scaleName(), QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QDir().mkpath(QStringLiteral(NT_BINARY_DIR "/screenshots"));
    QVERIFY(w->grab().save(shot));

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
    const QStringList problems = clippedTexts(page);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The window opens at the size its screen gives it (700 x 526 on a screen of that room), or as
// large as its pages need where that is more: never squeezed below what they need.
void TestPreferencesLooks::windowTakesWhatItsPagesNeed()
{
    auto w = window(false);
    const QSize needed = w->minimumSizeHint().expandedTo(w->minimumSize());
    const QSize wanted = PreferencesWidget::windowSizeFor(w->screen()->availableGeometry().size());
    QCOMPARE(w->size(), wanted.expandedTo(needed));
    QVERIFY2(w->width() < 900 && w->height() < 600,
             qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
}

QTEST_MAIN(TestPreferencesLooks)
#include "tst_preferenceslooks.moc"
