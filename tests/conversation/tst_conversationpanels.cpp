// The small windows around a conversation, headless: the tab label with its unread dot and
// delivery tick, the row of the all-tabs list, the close bar, the emoji picker with its three
// compiled-in pages, and the image viewer (fitting, panning, saving, copying, its geometry).
#include "../common/hostilepictures.h"
#include "../common/timerpass.h"
#include "closewidget.h"
#include "conversationfixture.h"
#include "formemojipicker.h"
#include "iconchooser.h"
#include "imageviewerwidget.h"
#include "modalscript.h"
#include "ntresources.h"
#include "reddotwidget.h"
#include "singlealltablistform.h"
#include "startup.h"
#include "tabbarform.h"
#include "transparentbuttonwidget.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImageWriter>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLabel>
#include <QLocale>
#include <QLayout>
#include <QLineEdit>
#include <QStandardPaths>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextTable>

using namespace ConversationFixture;

namespace {

// every link of a page: its target, in document order
QStringList links(const QTextDocument *document)
{
    // Neighbouring fragments with the same target count as one link, because Qt splits a link into
    // several fragments when its formatting changes inside. A target that returns after a
    // different one is listed again, so on the emoji pages the length of this list is a count of
    // links, not of fragments.
    QStringList found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && (found.isEmpty() || found.last() != format.anchorHref()))
                found << format.anchorHref();
        }
    }
    return found;
}

// the point of the browser's viewport over the link to that target, scrolled into view
QPoint linkPoint(QTextBrowser *browser, const QString &href)
{
    // Works by placing the browser's own cursor inside the link, so a call changes both the scroll
    // position and the text cursor. Take the point right before the click that uses it: a later
    // call for another link may scroll the page and make it stale.
    const QTextDocument *document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(browser->document());
            // One position past the start puts the cursor behind the link's first character, so
            // stepping back 4 pixels from the cursor's left edge lands on that character and not
            // beside it.
            cursor.setPosition(fragment.position() + 1);
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            // Read only after ensureCursorVisible(), since cursorRect() is in viewport coordinates
            // and changes with scrolling.
            const QRect r = browser->cursorRect(cursor);
            return QPoint(r.left() - 4, r.center().y());
        }
    }
    // An absent target gives a negative x, which the at.x() >= 0 checks look for.
    return QPoint(-1, -1);
}

QLabel *label(QWidget *w, const char *name)
{
    // The name is the label's object name in its form. The callers use the result without a null
    // check, so renaming a label in a form must be followed here.
    return w->findChild<QLabel *>(QLatin1String(name));
}

bool writePicture(const QString &path, int w, int h, QImageIOHandler::Transformations transformation = {})
{
    // The mark covers a quarter of each side: for 200 x 100 it is 50 x 25 pixels. Its colour is
    // far from the dark cyan ground, so it is still recognised after lossy JPEG compression.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // a mark in the top-left corner shows which way up the picture is
    for (int y = 0; y < h / 4; ++y)
        for (int x = 0; x < w / 4; ++x)
            image.setPixel(x, y, qRgb(250, 20, 20));
    // The format follows from the path's suffix. For a JPEG the transformation is stored as
    // orientation metadata and the pixels stay as drawn, so a reader has to apply it to show the
    // picture upright.
    QImageWriter writer(path);
    writer.setTransformation(transformation);
    return writer.write(image);
}

// Opens a picture in the viewer as the conversation does and waits until it is decoded or refused,
// which never happens on the GUI thread; false when it does not come.
bool openAndWait(ImageViewerWidget &viewer, const QString &path)
{
    // The wait runs the event loop, which lets the result of the decoding arrive. True means only
    // that the state has left Pending: a refused picture gives true as well, so tests that need
    // the picture check its size or pixels afterwards.
    viewer.openImage(path);
    return QTest::qWaitFor([&viewer] { return viewer.pictureState() != PictureBound::State::Pending; }, NtTry::limit(20000));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() first and
// cleanupTestCase() last. The tests share one temporary folder, so each picture test uses file
// names of its own. A slot ending in _data fills the table for the test of the same name, which
// then runs once per row.
class TestConversationPanels : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Held for the whole run, so that the connection opened in initTestCase() stays referenced
    // until cleanupTestCase() lets it go.
    QSqlDatabase m_db;

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase() makes Qt Test skip all the tests, so what they depend
        // on is verified here once.
        QVERIFY(ntResourcesAvailable());
        // Set before any test builds a widget, because many expected widths are measured with the
        // labels' own font metrics.
        StartUp::applyFont(*qApp);
        QVERIFY(m_dir.isValid());
        QVERIFY(openDatabase(m_dir.path(), QStringLiteral("202"), m_db));
        // the viewer proposes the download folder: one of the test's own
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("downloads"))));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("config"))));
        // On Linux QStandardPaths takes the download folder from user-dirs.dirs in the
        // configuration folder. The comparison below proves that this file is the one being read;
        // otherwise the save test would be offered a folder outside the temporary one.
        QFile dirs(m_dir.filePath(QStringLiteral("config/user-dirs.dirs")));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOWNLOAD_DIR=\"" + m_dir.filePath(QStringLiteral("downloads")).toUtf8() + "\"\n");
        // Closed before the lookup, so that the line is on disk when QStandardPaths reads it.
        dirs.close();
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                 m_dir.filePath(QStringLiteral("downloads")));
    }

    void cleanupTestCase()
    {
        // The member is emptied before the connection is removed, because Qt warns about a
        // connection still in use while a QSqlDatabase object refers to it.
        m_db = QSqlDatabase();
        DBConnection::removeThreadConnection();
    }

    // ---- the unread dot and the delivery tick ----

    void redDotTick_data()
    {
        // The rows build up the choice step by step: unread false gives no tick at all, status 1,
        // 3 and 4 each have their own result, and at status 2 the report decides. An empty path
        // stands for no tick.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("report");
        QTest::addColumn<bool>("unread");
        QTest::addColumn<bool>("isSms");
        QTest::addColumn<QString>("tick");
        const QString single = QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_single_gray_tick.png");
        const QString none = QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_single_notick.png");
        const QString twice = QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_double_gray_tick.png");
        QTest::newRow("read: no tick whatever the status") << 2 << 1 << false << false << QString();
        QTest::newRow("waiting for the PBX's answer") << 1 << 0 << true << false
                                                       << QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_single_clock.png");
        QTest::newRow("sent") << 2 << 0 << true << false << single;
        QTest::newRow("not sent") << 3 << 0 << true << false << none;
        QTest::newRow("rejected") << 4 << 0 << true << false << none;
        QTest::newRow("unknown status") << 7 << 0 << true << false << QString();
        QTest::newRow("delivered chat") << 2 << 1 << true << false << twice;
        // Differs from the row above only in isSms: the same delivery shows the double tick for a
        // chat and nothing for an SMS. The next row shows that a failed delivery is still marked
        // for an SMS.
        QTest::newRow("delivered SMS") << 2 << 1 << true << true << QString();
        QTest::newRow("not delivered") << 2 << 2 << true << true << none;
        QTest::newRow("unknown report") << 2 << 5 << true << false << QString();
    }

    void redDotTick()
    {
        QFETCH(int, status);
        QFETCH(int, report);
        QFETCH(bool, unread);
        QFETCH(bool, isSms);
        QFETCH(QString, tick);
        RedDotWidget dot;
        // Without a tick to replace, the rows that expect an empty path would also pass if the
        // second call did nothing.
        dot.setConfirmation(2, 1, true, false); // an earlier tick goes
        dot.setConfirmation(status, report, unread, isSms);
        QCOMPARE(dot.tickPath(), tick);
        // No count is set in this test, so the tick alone decides whether the dot has content.
        QCOMPARE(dot.hasContent(), !tick.isEmpty());
    }

    // count up to 9, painted in preference to the tick
    void redDotPaintsCountOrTick()
    {
        RedDotWidget dot;
        dot.setConfirmation(2, 1, true, false);
        // Kept as the reference picture: the same image must come back when the count returns to
        // 0.
        const QImage tickOnly = dot.grab().toImage();
        dot.setCount(12);
        // The dot caps the number it holds, so 12 reads back as 9.
        QCOMPARE(dot.count(), 9);
        const QImage counted = dot.grab().toImage();
        // The pixel at (5, 8) lies on the coloured ground of the count. Strong red with little
        // green tells it apart from a tick, and the limits leave room for small drawing
        // differences.
        QVERIFY(QColor(counted.pixel(5, 8)).red() > 200 && QColor(counted.pixel(5, 8)).green() < 60);
        QVERIFY(counted != tickOnly);
        dot.setCount(0);
        // Setting a count leaves the tick stored beneath it, so a count of 0 uncovers the tick
        // without another setConfirmation().
        QCOMPARE(dot.grab().toImage(), tickOnly);
        dot.clearConfirmation();
        QVERIFY(!dot.hasContent());
    }

    // ---- the tab label ----

    void tabWidthFollowsNameAndNumber()
    {
        TabBarForm presence(nullptr, false);
        TabBarForm group(nullptr, true);
        // The second constructor argument selects the group form, whose fixed part is narrower by
        // 16 + 12. The sums 72 and 44 come back in the widths expected below.
        QCOMPARE(presence.baseWidth(), 24 + 20 + 16 + 12);
        QCOMPARE(group.baseWidth(), 24 + 20);

        presence.setContactName(QStringLiteral("Anna Kowalska"));
        presence.setNumberText(QStringLiteral("201"), true);
        // Each label is measured with its own metrics, since the name and the number need not have
        // the same font.
        const int nameWidth = label(&presence, "label_name")->fontMetrics().horizontalAdvance(QStringLiteral("Anna Kowalska"));
        const int numberWidth = label(&presence, "label_number")->fontMetrics().horizontalAdvance(QStringLiteral("201"));
        // The number stands beside the name here, so both widths add up: a name of 90 and a number
        // of 25 pixels would give 90 + 25 + 72 + 10 = 197.
        QCOMPARE(presence.width(), nameWidth + numberWidth + 72 + 10);
        QCOMPARE(presence.redDot()->pos(), QPoint(presence.width() - 20 - 20, presence.height() - 16));

        // a number below the name: the wider of the two counts
        // names are shown as written, also when they look like mark-up
        group.setContactName(QStringLiteral("<b>Team</b>"));
        QCOMPARE(label(&group, "label_name")->textFormat(), Qt::PlainText);
        // With false the number goes into the label below the name, which takes the place of the
        // status line. The text is much longer than the name, so it alone sets the width.
        group.setNumberText(QStringLiteral("Conference of the sales department"), false);
        QLabel *down = label(&group, "label_numberDown");
        QVERIFY(!down->isHidden());
        QVERIFY(label(&group, "label_appInfo")->isHidden());
        // with room for the dot at the lower right, which would otherwise cover the number's end
        group.layout()->activate();
        // The layout is activated by hand first, because the tab is never shown and its labels
        // would otherwise have no final positions. A number 200 pixels wide gives 200 + 44 + 10 +
        // 20 = 274, the last 20 being the room for the dot.
        QCOMPARE(group.width(), down->fontMetrics().horizontalAdvance(down->text()) + 44 + 10 + 20);
        QVERIFY(group.redDot()->x() >= down->x() + down->fontMetrics().horizontalAdvance(down->text()));
    }

    void tabStatusLineAndUnread()
    {
        TabBarForm tab(nullptr, false);
        QSignalSpy unread(&tab, &TabBarForm::unreadChanged);
        tab.setContactName(QStringLiteral("Anna"));
        tab.setNumberText(QStringLiteral("201"), true);
        tab.setRedDotVisible(true);
        const QString info = QStringLiteral("<b>Out</b> of office until Monday, call my mobile in emergencies");
        // The setter expects text that is already escaped. The label must show it unescaped, while
        // the tool tip keeps the escaped form, because its FONT tags make Qt treat it as rich
        // text.
        tab.setInfoText(info.toHtmlEscaped()); // as the status reader keeps it
        QLabel *appInfo = label(&tab, "label_appInfo");
        // elided at the right, the whole text (as text, not mark-up) in the tool tip
        QVERIFY(appInfo->text().endsWith(QChar(0x2026)));
        // chopped(1) takes off the ellipsis. What is left must be the beginning of the original
        // text, with the tags as visible characters.
        QVERIFY(info.startsWith(appInfo->text().chopped(1)));
        QCOMPARE(appInfo->toolTip(), QStringLiteral("<FONT>") + info.toHtmlEscaped() + QStringLiteral("</FONT>"));
        // The width of the line with no dot showing is the reference for the narrowing and the
        // restoring checked below.
        const int freeWidth = appInfo->width();
        QCOMPARE(freeWidth, tab.width() - 24 - 10);

        tab.setUnreadCount(12);
        // The tab keeps the true number and only the dot is capped, so code that needs the real
        // count has to ask the tab.
        QCOMPARE(tab.getUnreadCount(), 12);
        QCOMPARE(tab.redDot()->count(), 9);
        QCOMPARE(unread.count(), 1);
        // the dot's place is kept free of the status text, wherever the layout puts the line
        const auto clearOfDot = [&tab, appInfo, freeWidth] {
            // Three things must hold: the line still has a width, it gave up at least the strip
            // from the dot's left edge to the tab's right edge, and it ends before the dot. With
            // the dot 40 pixels from the right edge, a line of 150 may be at most 110 wide.
            tab.layout()->activate();
            return appInfo->width() > 0 && appInfo->width() <= freeWidth - (tab.width() - tab.redDot()->x()) &&
                   appInfo->x() + appInfo->width() <= tab.redDot()->x();
        };
        const auto places = [&tab, appInfo] {
            // Puts the actual positions into the failure message, since a bare false would not
            // tell which of the conditions broke.
            return QStringLiteral("line %1 + %2, dot at %3").arg(appInfo->x()).arg(appInfo->width()).arg(tab.redDot()->x());
        };
        QVERIFY2(clearOfDot(), qPrintable(places()));

        // The tick is set while the count still covers it, so dropping the count to 0 swaps one
        // content for the other. The line has to stay narrow through that change and may widen
        // only after resetConfirmation().
        tab.setConfirmation(2, 1, true, false);
        tab.setUnreadCount(0);
        QVERIFY(tab.redDot()->hasContent()); // the tick shows now
        QVERIFY2(clearOfDot(), qPrintable(places()));
        tab.resetConfirmation();
        QCOMPARE(appInfo->width(), freeWidth);

        tab.setInfoText(QString());
        QVERIFY(appInfo->toolTip().isEmpty());
    }

    void tabPhoneStateWithDnd_data()
    {
        // each step: phone text, dnd text; then whether DND shows and which state the label shows
        QTest::addColumn<QStringList>("steps");
        // The steps are a flat list read in pairs, one pair per setPhoneState() call. An empty
        // string in either place leaves that part as it was.
        QTest::addColumn<bool>("dnd");
        QTest::addColumn<QString>("shown"); // "" for a cleared label
        QTest::newRow("busy") << QStringList{"BUSY", ""} << false << "BUSY";
        QTest::newRow("free clears") << QStringList{"BUSY", "", "FREE", ""} << false << "";
        QTest::newRow("off clears") << QStringList{"BUSY", "", "OFFLINE", ""} << false << "";
        QTest::newRow("dnd on") << QStringList{"FREE", "On"} << true << "DND";
        QTest::newRow("dnd keeps its image over busy") << QStringList{"", "On", "BUSY", ""} << true << "DND";
        // DND goes on, BUSY arrives and is only remembered, then Off removes DND and BUSY is
        // drawn. The next row follows the same path with FREE, which clears the label, and writes
        // "off" in lower case to show that case does not matter.
        QTest::newRow("dnd off shows the remembered state")
            << QStringList{"", "On", "BUSY", "", "", "Off"} << false << "BUSY";
        QTest::newRow("dnd off to free clears") << QStringList{"", "On", "FREE", "", "", "off"} << false << "";
        // Both values come in one call: DND was never on, so Off has nothing to remove and must
        // not keep BUSY from replacing RING.
        QTest::newRow("off while dnd is not shown lets the phone state show")
            << QStringList{"RING", "", "BUSY", "Off"} << false << "BUSY";
        QTest::newRow("off alone while dnd is not shown changes nothing")
            << QStringList{"RING", "", "", "Off"} << false << "RING";
        QTest::newRow("other dnd text while shown changes nothing")
            << QStringList{"", "On", "BUSY", "On"} << true << "DND";
    }

    void tabPhoneStateWithDnd()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, dnd);
        QFETCH(QString, shown);
        TabBarForm tab(nullptr, false);
        // Takes two entries per turn; the condition i + 1 < size keeps the second access within
        // the list.
        for (int i = 0; i + 1 < steps.size(); i += 2)
            tab.setPhoneState(steps.at(i), steps.at(i + 1));
        QCOMPARE(tab.isDndShown(), dnd);
        QLabel *phone = label(&tab, "label_phoneState");
        const QPixmap pixmap = phone->pixmap(Qt::ReturnByValue);
        // A cleared label has a null pixmap, so there is no icon to compare with and the row ends
        // here.
        if (shown.isEmpty()) {
            QVERIFY(pixmap.isNull());
            return;
        }
        IconChooser icons;
        // The DND icon comes from a different IconChooser method, which returns an image by
        // pointer, while the other states come as pixmaps. Both are brought to QImage so that one
        // comparison serves all rows.
        const QImage expected = shown == QLatin1String("DND")
                                    ? *icons.chosePhoneStateImageForSubscriber(shown)
                                    : icons.chosePhonePixmapForSubscriber(shown)->toImage();
        // The pixels are compared exactly, so the expected icon goes through the same scaling to
        // 16 x 16 with the same filter. Both sides are converted to one format because images of
        // different formats do not compare equal.
        QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
                 QPixmap::fromImage(expected)
                     .scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32));
    }

    void tabCloseButton()
    {
        TabBarForm tab(nullptr, true);
        QSignalSpy touched(&tab, &TabBarForm::touchThisTab);
        auto *close = tab.findChild<QPushButton *>(QStringLiteral("pushButton_close"));
        // The references are drawn through QIcon at the same size as the button's icon, so the
        // images can be compared directly.
        const QImage normal = QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/close14.png")).pixmap(18).toImage();
        const QImage grey = QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/close14g.png")).pixmap(18).toImage();
        const auto shown = [close] { return close->icon().pixmap(18).toImage(); };

        // Hover is simulated by sending the events straight to the button, which works before the
        // tab is shown and does not depend on where the real pointer is.
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QApplication::sendEvent(close, &enter);
        QCOMPARE(shown(), normal);
        QApplication::sendEvent(close, &leave);
        QCOMPARE(shown(), grey);
        // On the current tab the button keeps its normal icon after the pointer leaves; on any
        // other tab it turns grey.
        tab.setCurrent(true);
        QApplication::sendEvent(close, &enter);
        QApplication::sendEvent(close, &leave);
        QCOMPARE(shown(), normal);

        tab.show();
        QVERIFY(NtTry::exposed(&tab));
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(touched.count(), 1);
        // The signal carries the tab itself, so one receiver can serve several tabs, and true as
        // its second argument for a press of the close button.
        QCOMPARE(touched.first().at(0).value<TabBarForm *>(), &tab);
        QCOMPARE(touched.first().at(1).toBool(), true);
    }

    // ---- the all-tabs list and the close bar ----

    void tabListRowAndCloseBar()
    {
        SingleAllTabListForm row;
        auto *name = label(&row, "label_name");
        // the width a row needs: its text plus the badge and the button
        QString text = QStringLiteral("W");
        // The text grows by a narrow letter until it is at least 100 pixels wide. The exact width
        // depends on the font, so the check below uses the measured width plus 55 and no fixed
        // number.
        while (name->fontMetrics().horizontalAdvance(text) < 100)
            text += QLatin1Char('i');
        QCOMPARE(row.setTabText(text), name->fontMetrics().horizontalAdvance(text) + 55);
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QFont probe = name->font();
        QCOMPARE(probe.pointSize(), 11);

        auto *frame = row.findChild<QFrame *>(QStringLiteral("frame_forRdot"));
        // isHidden() is used because the row has not been shown yet: isVisible() would be false in
        // both states and prove nothing.
        QVERIFY(frame->isHidden());
        row.setUnreadCount(3);
        QVERIFY(!frame->isHidden());
        QCOMPARE(row.redDot()->count(), 3);
        row.setUnreadCount(0);
        QVERIFY(frame->isHidden());

        // The row remembers its index and sends it with closeTab, which is how the receiver knows
        // which tab to close.
        row.setIndex(4);
        QSignalSpy closed(&row, &SingleAllTabListForm::closeTab);
        row.show();
        QVERIFY(NtTry::exposed(&row));
        QTest::mouseClick(row.findChild<QPushButton *>(QStringLiteral("pushButton_close")), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().at(0).toInt(), 4);

        CloseWidget bar;
        QSignalSpy back(&bar, &CloseWidget::closeButtonReleased);
        bar.show();
        QVERIFY(NtTry::exposed(&bar));
        QTest::mouseClick(bar.findChild<QPushButton *>(), Qt::LeftButton);
        QCOMPARE(back.count(), 1);
    }

    // 100 pixels of text need a row of 155
    void tabListWidthForAHundredPixels()
    {
        SingleAllTabListForm row;
        const QFontMetrics metrics = label(&row, "label_name")->fontMetrics();
        // a text exactly 100 pixels wide in the label's font, made of wide and narrow letters
        for (int wide = 0; wide < 20; ++wide) {
            for (int narrow = 0; narrow < 60; ++narrow) {
                const QString text = QString(wide, QLatin1Char('W')) + QString(narrow, QLatin1Char('i'));
                if (metrics.horizontalAdvance(text) == 100) {
                    QCOMPARE(row.setTabText(text), 155);
                    return;
                }
            }
        }
        // Reached only when no mix fits. Failing here keeps the test from passing without having
        // compared anything.
        QFAIL("no text of exactly 100 pixels in the label's font");
    }

    // ---- the emoji picker ----

    void emojiPagesAndPicks()
    {
        FormEmojiPicker picker;
        QTextBrowser *browser = picker.browser();
        QSignalSpy picked(&picker, &FormEmojiPicker::emojiPicked);
        picker.show();
        QVERIFY(NtTry::exposed(&picker));
        QCOMPARE(browser->source(), QUrl(FormEmojiPicker::firstPage));

        // The order matters twice: it is the order of the tab links on each page and of the cells
        // in the tab table. The counts describe the compiled-in pages, so adding or removing an
        // emoji there means changing the number here.
        const struct {
            const char *tab;
            int count;
        } pages[] = {{"smile.html", 88}, {"gesture.html", 51}, {"other.html", 205}};
        for (const auto &page : pages) {
            // A page that is already open is not clicked, which lets the loop begin on the page
            // the picker starts with.
            if (!browser->source().toString().endsWith(QLatin1String(page.tab))) {
                // the page is changed with its tab, in the same window
                const QPoint at = linkPoint(browser, QLatin1String(page.tab));
                QVERIFY(at.x() >= 0);
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
                QTRY_VERIFY(browser->source().toString().endsWith(QLatin1String(page.tab)));
            }
            const QStringList targets = links(browser->document());
            // Every page begins with the three tab links, so the emoji start at the fourth entry.
            QCOMPARE(targets.mid(0, 3), (QStringList{"smile.html", "gesture.html", "other.html"}));
            QStringList emoji = targets.mid(3);
            QCOMPARE(emoji.size(), page.count);
            // Filtering by the marker must leave the size unchanged, which proves that each link
            // after the tabs carries it.
            QCOMPARE(emoji.filter(QStringLiteral("##EMOJI##")).size(), page.count);
            // the page's own tab is the marked one
            QTextTable *tabs = nullptr;
            // The tabs are the first table among the top-level frames. The cast gives null for a
            // frame that is not a table, so the pointer stays null when there is none and the
            // check below catches it.
            for (QTextFrame *frame : browser->document()->rootFrame()->childFrames())
                if ((tabs = qobject_cast<QTextTable *>(frame)))
                    break;
            QVERIFY(tabs);
            for (int c = 0; c < 3; ++c) {
                // Column c belongs to pages[c], so exactly one of the three cells may be yellow:
                // the one for the page now open.
                const bool own = QLatin1String(pages[c].tab) == QLatin1String(page.tab);
                QCOMPARE(tabs->cellAt(0, c).format().background().color() == QColor(Qt::yellow), own);
            }
        }

        // emoji of several code points arrive whole, from a real click
        const QString eye = QString::fromUtf8("\xF0\x9F\x91\x81\xE2\x80\x8D\xF0\x9F\x97\xA8");
        const QString copyright = QString::fromUtf8("\xC2\xA9\xEF\xB8\x8F");
        // The loop above ended on other.html, so both of these links have to be on that page.
        for (const QString &e : {eye, copyright}) {
            const QPoint at = linkPoint(browser, QStringLiteral("##EMOJI##") + e);
            QVERIFY2(at.x() >= 0, qPrintable(e));
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
        }
        // and so does one of the first page after the picker was shown again
        picker.hide();
        picker.show();
        // The picker was hidden on other.html. Shown again, it must be back on its first page, or
        // the two links clicked next would not be found.
        QTRY_COMPARE(browser->source(), QUrl(FormEmojiPicker::firstPage));
        const QString frowning = QString::fromUtf8("\xE2\x98\xB9\xEF\xB8\x8F");
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                          linkPoint(browser, QStringLiteral("##EMOJI##") + QString::fromUtf8("\xF0\x9F\x98\x80")));
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, linkPoint(browser, QStringLiteral("##EMOJI##") + frowning));
        // Two picks from the last page and two from the first, recorded in the order of the
        // clicks. The clicks on tabs must not have been reported as picks.
        QCOMPARE(picked.count(), 4);
        // toString() gives the link back with its non-ASCII characters readable, so it can be
        // compared with plain text.
        const QStringList texts = {picked.at(0).at(0).toUrl().toString(), picked.at(1).at(0).toUrl().toString(),
                                   picked.at(2).at(0).toUrl().toString(), picked.at(3).at(0).toUrl().toString()};
        QCOMPARE(texts, (QStringList{QStringLiteral("##EMOJI##") + eye, QStringLiteral("##EMOJI##") + copyright,
                                     QStringLiteral("##EMOJI##") + QString::fromUtf8("\xF0\x9F\x98\x80"),
                                     QStringLiteral("##EMOJI##") + frowning}));
        // what the conversation widget inserts: the text after the marker, nothing else
        QCOMPARE(QString(texts.at(3)).remove(QStringLiteral("##EMOJI##")), frowning);
        // a pick never hides the picker
        QVERIFY(picker.isVisible());
    }

    // ---- the image viewer ----

    void viewerFitsOrShowsUnscaled()
    {
        const QString small = m_dir.filePath(QStringLiteral("small.png"));
        const QString large = m_dir.filePath(QStringLiteral("large.png"));
        QVERIFY(writePicture(small, 200, 100));
        QVERIFY(writePicture(large, 4000, 3000));
        ImageViewerWidget viewer;
        // Sized before the picture is opened, so that the small one fits with room to spare and
        // the large one has to be reduced.
        viewer.resize(657, 481);
        QVERIFY(openAndWait(viewer, small));
        QVERIFY(NtTry::exposed(&viewer));
        QCOMPARE(viewer.windowTitle(), QStringLiteral("small.png"));
        auto *view = viewer.findChild<QLabel *>(QStringLiteral("label_view"));
        QCOMPARE(view->pixmap(Qt::ReturnByValue).size(), QSize(200, 100));
        QVERIFY(!viewer.isScaledDown());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&viewer, &enter);
        QVERIFY(viewer.saveButton()->isVisible());
        QVERIFY(viewer.copyButton()->isVisible());
        QVERIFY(!viewer.sizeButton()->isVisible());
        // QRect counts its right edge as x + width - 1, hence the extra 1 here and in the next
        // line. The button has a margin of 10 pixels on the right, and 5 pixels lie between two
        // buttons.
        QCOMPARE(viewer.saveButton()->geometry().topRight(), QPoint(viewer.width() - 10 - 1, 14));
        QCOMPARE(viewer.copyButton()->geometry().right(), viewer.saveButton()->x() - 5 - 1);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&viewer, &leave);
        QVERIFY(!viewer.saveButton()->isVisible() && !viewer.copyButton()->isVisible());

        QVERIFY(openAndWait(viewer, large));
        QVERIFY(viewer.isScaledDown());
        const QSize area = viewer.findChild<QScrollArea *>()->size();
        const QSize fitted = view->pixmap(Qt::ReturnByValue).size();
        QVERIFY(fitted.width() <= area.width() && fitted.height() <= area.height());
        // Fitting inside is not enough, as a tiny picture would pass too: one side must reach the
        // edge. In an area of 657 x 481 a picture of 4000 x 3000 becomes 641 x 481, limited by the
        // height.
        QVERIFY(fitted.width() == area.width() || fitted.height() == area.height());
        QApplication::sendEvent(&viewer, &enter);
        QVERIFY(viewer.sizeButton()->isVisible());
        QCOMPARE(viewer.sizeButton()->geometry().right(), viewer.copyButton()->x() - 5 - 1);
        // The mode follows the view: 1 while the picture is fitted, 2 at full size.
        QCOMPARE(viewer.sizeButtonMode(), 1);

        // double click: full size and back
        QTest::mouseDClick(&viewer, Qt::LeftButton, {}, QPoint(100, 100));
        // The release leaves no button held, so the cursor checked below is the open hand and not
        // the closed one of a drag.
        QTest::mouseRelease(&viewer, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(viewer.isFullSize());
        QCOMPARE(view->pixmap(Qt::ReturnByValue).size(), QSize(4000, 3000));
        QCOMPARE(viewer.sizeButtonMode(), 2);
        QCOMPARE(viewer.cursor().shape(), Qt::OpenHandCursor);
        // a resize always returns to the fitted view
        viewer.resize(700, 500);
        QTRY_VERIFY(!viewer.isFullSize());
        QCOMPARE(viewer.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(viewer.sizeButtonMode(), 1);
    }

    void viewerTurnsPhotosUpright()
    {
        const QString photo = m_dir.filePath(QStringLiteral("turned.jpg"));
        // The stored pixels are 200 x 100 with the mark at the top left. Turned a quarter
        // clockwise they become 100 x 200, with the mark 25 wide and 50 high at the top right.
        QVERIFY(writePicture(photo, 200, 100, QImageIOHandler::TransformationRotate90));
        ImageViewerWidget viewer;
        QVERIFY(openAndWait(viewer, photo));
        QCOMPARE(viewer.image().size(), QSize(100, 200));
        // the red corner of the picture as it was taken is now at the top right
        const QImage shown = viewer.image();
        // The limits are wide because JPEG changes colours slightly: the mark has red 250 and the
        // ground has red 0.
        QVERIFY(QColor(shown.pixel(shown.width() - 5, 5)).red() > 200);
        QVERIFY(QColor(shown.pixel(5, 5)).red() < 100);
    }

    void viewerPansWithinThePicture()
    {
        // One picture is larger than the window in both directions and the other only in height,
        // so the two directions can be tested apart.
        const QString wide = m_dir.filePath(QStringLiteral("wide.png"));
        const QString narrow = m_dir.filePath(QStringLiteral("narrow.png"));
        QVERIFY(writePicture(wide, 3000, 2000));
        QVERIFY(writePicture(narrow, 300, 2000));
        ImageViewerWidget viewer;
        viewer.resize(657, 481);
        QVERIFY(openAndWait(viewer, wide));
        QVERIFY(NtTry::exposed(&viewer));
        viewer.setFullSize(true);
        // the full size's layout has run
        QVERIFY(passPostedEvents());
        auto *area = viewer.findChild<QScrollArea *>()->viewport();
        auto *view = viewer.findChild<QLabel *>(QStringLiteral("label_view"));
        // The picture's top left corner as seen from the visible area: (0, 0) at the start, and
        // negative once the picture has been moved left or up.
        const auto offset = [&] { return view->mapTo(area, QPoint(0, 0)); };
        const auto drag = [&](QPoint from, QPoint to) {
            QTest::mousePress(&viewer, Qt::LeftButton, {}, from);
            QCOMPARE(viewer.cursor().shape(), Qt::ClosedHandCursor);
            // The way is split into ten moves, as a real drag arrives in pieces. From x 600 to
            // -5000 each move is -560.
            const QPoint step = (to - from) / 10;
            for (int i = 1; i <= 10; ++i) {
                // Built by hand so that the event reports the left button as held, and sent
                // directly so that it reaches the viewer even for points far outside the window.
                QMouseEvent move(QEvent::MouseMove, from + step * i, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&viewer, &move);
            }
            QTest::mouseRelease(&viewer, Qt::LeftButton, {}, to);
            QCOMPARE(viewer.cursor().shape(), Qt::OpenHandCursor);
        };
        QCOMPARE(offset(), QPoint(0, 0));
        // far to the left: stops where the picture's right edge meets the window's
        drag(QPoint(600, 300), QPoint(-5000, 300));
        // The drag asks for -5600 but stops earlier: with a visible width of 657 the offset ends
        // at 657 - 3000 = -2343. Nothing was dragged vertically, so y stays 0.
        QCOMPARE(offset(), QPoint(area->width() - 3000, 0));
        // up and back to the left edge: never uncovers the area
        drag(QPoint(100, 400), QPoint(9000, -9000));
        // Both directions meet their limit in one drag: x returns from its left limit to 0, and y
        // stops at the visible height minus 2000.
        QCOMPARE(offset(), QPoint(0, area->height() - 2000));

        // narrower than the window: only vertical moves
        QVERIFY(openAndWait(viewer, narrow));
        viewer.setFullSize(true);
        QVERIFY(passPostedEvents());
        // A picture narrower than the area stands away from the left edge, so its starting x is
        // measured and not assumed. The drag moves 200 pixels both ways, and only the vertical
        // part may take effect.
        const int x = offset().x();
        QVERIFY(x > 0);
        drag(QPoint(300, 400), QPoint(100, 200));
        QCOMPARE(offset(), QPoint(x, -200));
    }

    void viewerEscapeStepsBack()
    {
        const QString large = m_dir.filePath(QStringLiteral("escape.png"));
        QVERIFY(writePicture(large, 2000, 1500));
        ImageViewerWidget viewer;
        QSignalSpy focus(&viewer, &ImageViewerWidget::setFocusToWriteMessage);
        QVERIFY(openAndWait(viewer, large));
        QVERIFY(NtTry::exposed(&viewer));
        viewer.setFullSize(true);
        // Another key must leave the full size alone; only Escape steps back.
        QTest::keyClick(&viewer, Qt::Key_A);
        QVERIFY(viewer.isFullSize());
        QTest::keyClick(&viewer, Qt::Key_Escape);
        QVERIFY(!viewer.isFullSize());
        QVERIFY(viewer.isVisible());
        // Leaving full size keeps the window open, so the focus must not yet go back to the
        // message field. The signal comes with the second Escape, which hides the window.
        QCOMPARE(focus.count(), 0);
        QTest::keyClick(&viewer, Qt::Key_Escape);
        QVERIFY(!viewer.isVisible());
        QCOMPARE(focus.count(), 1);
        // the next picture reuses the window
        QVERIFY(openAndWait(viewer, large));
        QVERIFY(viewer.isVisible());
    }

    void viewerSavesAnIdenticalCopy()
    {
        // a picture with bytes that re-encoding would change: a JPEG with a comment
        const QString source = m_dir.filePath(QStringLiteral("photo 1.jpg"));
        QVERIFY(writePicture(source, 320, 240));
        {
            QFile f(source);
            QVERIFY(f.open(QIODevice::Append));
            // A JPEG decoder stops at the end of the picture, so the file still opens, but
            // decoding and encoding it again would drop these bytes. The block closes the file
            // before it is read below.
            f.write("trailing bytes that only a byte copy keeps");
        }
        QFile in(source);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray original = in.readAll();
        const QString target = m_dir.filePath(QStringLiteral("saved.jpg"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Filler of a known length: after the cancelled dialog the size alone shows that the file
        // was not touched, and after the real save any remainder of it would break the comparison.
        old.write(QByteArray(100000, 'x'));
        old.close();

        ImageViewerWidget viewer;
        QVERIFY(openAndWait(viewer, source));
        QVERIFY(NtTry::exposed(&viewer));

        // cancelled: nothing changes
        {
            // The script is set up before saveImageAs(), because that call does not return until
            // its dialog has been answered.
            ModalScript cancel;
            cancel.then(ModalScript::on<QFileDialog>([](QFileDialog *d) {
                // The rejection is queued, not called at once, so it runs from the event loop
                // after this step has returned.
                QTimer::singleShot(0, d, &QDialog::reject);
                return true;
            }));
            viewer.saveImageAs();
            QVERIFY(cancel.done());
        }
        QCOMPARE(QFileInfo(target).size(), 100000);

        // chosen over an existing file: replaced by the picture's own bytes
        ModalScript save;
        QString proposed;
        // Two steps in order: the file dialog gets the target's name, then the question about the
        // existing file is answered with Yes. The path the dialog had proposed is stored in
        // proposed.
        save.then(ModalScript::saveAs(target, &proposed))
            .then(ModalScript::press(QMessageBox::Yes, &save));
        viewer.saveImageAs();
        QVERIFY2(save.done(), qPrintable(save.titles().join(",")));
        QCOMPARE(proposed, m_dir.filePath(QStringLiteral("downloads/photo 1.jpg")));
        QFile copy(target);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original);

        // saved onto its own file: the picture is still there, whole
        QVERIFY(viewer.saveCopyTo(source));
        // The first readAll() left the position at the end; without going back, the second would
        // return nothing.
        in.seek(0);
        QCOMPARE(in.readAll(), original);
        // a folder that cannot be written: a reason, and the file in place is kept
        QString error;
        QVERIFY(!viewer.saveCopyTo(m_dir.filePath(QStringLiteral("no/such/folder/x.jpg")), &error));
        QVERIFY(!error.isEmpty());
    }

    void viewerCopiesTheFileUrl()
    {
        // The space, the # and the non-ASCII letter all need encoding in a URL; a bare # would cut
        // the name off as a fragment. The literal is split because c is a hex digit and would
        // otherwise be read as part of the escape before it.
        const QString odd = m_dir.filePath(QString::fromUtf8("zdj\xC4\x99" "cie #1 z wakacji.png"));
        QVERIFY(writePicture(odd, 50, 50));
        ImageViewerWidget viewer;
        QVERIFY(openAndWait(viewer, odd));
        viewer.copyToClipboard();
        const QMimeData *data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        QVERIFY(data->hasFormat(QStringLiteral("text/uri-list")));
        const QByteArray list = data->data(QStringLiteral("text/uri-list"));
        QVERIFY(list.startsWith("file:///"));
        // Entries of a URI list end with a line break, which trimmed() removes. Decoding must then
        // give back the exact path.
        QCOMPARE(QUrl::fromEncoded(list.trimmed()).toLocalFile(), odd);
    }

    void viewerRemembersItsPlace()
    {
        QSettings settings;
        // Every new viewer with nothing stored writes its geometry at once, so earlier tests leave
        // values behind. They are removed to begin from the default.
        settings.remove(QStringLiteral("User_viewer"));
        {
            // nothing stored: the first geometry is written at once
            ImageViewerWidget viewer;
            QCOMPARE(QSettings().value(QStringLiteral("User_viewer/WindowPos")).toRect().size(), QSize(657, 481));
            viewer.show();
            QVERIFY(NtTry::exposed(&viewer));
            viewer.move(120, 90);
            viewer.resize(500, 400);
            // Moving and resizing only start the timer; the geometry is written when it runs out
            // after a second. A drag of the window thus does not write the settings at each step.
            QVERIFY(viewer.positionTimer()->isActive());
            QCOMPARE(viewer.positionTimer()->interval(), 1000);
            QTRY_VERIFY_WITH_TIMEOUT(!viewer.positionTimer()->isActive(), 3000);
            // The position is taken from the window and not from the 120, 90 asked for, as a
            // window manager may place it elsewhere.
            QCOMPARE(QSettings().value(QStringLiteral("User_viewer/WindowPos")).toRect(),
                     QRect(viewer.pos(), QSize(500, 400)));
        }
        const QRect stored = QSettings().value(QStringLiteral("User_viewer/WindowPos")).toRect();
        ImageViewerWidget again;
        // The second viewer is never shown, so its size and position can only come from what its
        // constructor read.
        QCOMPARE(again.size(), stored.size());
        QCOMPARE(again.pos(), stored.topLeft());
    }

    // Files that cannot be shown as pictures, hostile ones among them: the window opens before any
    // decode (none runs on the GUI thread), then shows the file as a file, its icon, name and size,
    // with nothing to zoom; the small valid picture is shown.
    void viewerShowsRefusedPicturesAsFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("text file") << QByteArray("not a picture at all") << "notes.png" << false;
        // The length is given because the data contains zero bytes, at which QByteArray would
        // otherwise stop. The 20 bytes end inside the first chunk, before the picture's
        // description is complete.
        QTest::newRow("cut-off PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x10\0", 20) << "cut.png" << false;
        QTest::newRow("empty") << QByteArray() << "empty.jpg" << false;
        // An empty name tells the test to write no file and to keep the path that does not exist.
        QTest::newRow("missing") << QByteArray() << "" << false;
        for (const HostilePictures::Picture &p : HostilePictures::all())
            QTest::newRow(qPrintable(p.name)) << p.bytes << QStringLiteral("hostile-") + p.name << p.shown;
    }

    void viewerShowsRefusedPicturesAsFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(bool, shown);
        QString path = m_dir.filePath(QStringLiteral("does-not-exist.png"));
        if (!name.isEmpty()) {
            path = m_dir.filePath(name);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        ImageViewerWidget viewer;
        viewer.openImage(path);
        // Checked before the event loop runs again, so it shows that openImage() came back with
        // the window open and the decoding still outstanding.
        QCOMPARE(viewer.pictureState(), PictureBound::State::Pending);
        QVERIFY(viewer.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(viewer.pictureState() != PictureBound::State::Pending, 20000);
        auto *view = viewer.findChild<QLabel *>(QStringLiteral("label_view"));
        if (shown) {
            QCOMPARE(viewer.pictureState(), PictureBound::State::Ready);
            QCOMPARE(viewer.image().size(), QSize(64, 48));
            return;
        }
        QCOMPARE(viewer.pictureState(), PictureBound::State::Refused);
        QVERIFY(viewer.image().isNull());
        QVERIFY(view->pixmap(Qt::ReturnByValue).isNull());
        // The shown text is HTML in which special characters of a file name may be escaped, so it
        // is turned back into plain text before the search.
        const QString text = QTextDocumentFragment::fromHtml(viewer.shownText()).toPlainText();
        const QString fileName = name.isEmpty() ? QStringLiteral("does-not-exist.png") : name;
        // The size is expected for the missing file too: its bytes are empty, so it appears as a
        // file of size 0.
        QVERIFY2(text.contains(fileName) && text.contains(QLocale().formattedDataSize(bytes.size())), qPrintable(text));
        QVERIFY(viewer.shownText().contains(QLatin1String("<img src=")));
        // Neither asking for full size nor a double click may bring up the size button, as there
        // is no picture to enlarge.
        viewer.setFullSize(true);
        QTest::mouseDClick(&viewer, Qt::LeftButton);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&viewer, &enter);
        QVERIFY(!viewer.sizeButton()->isVisible());
    }
};

// Creates the QApplication before the test class runs, which is why initTestCase() can use qApp.
// The .moc file is included below because the class with Q_OBJECT is declared in a source file,
// not in a header.
QTEST_MAIN(TestConversationPanels)
#include "tst_conversationpanels.moc"
