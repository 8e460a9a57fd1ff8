// Shared widgets, driven with synthetic events: frameless windows, the preferences list
// delegate, the tab marker strip and the two line edits; the clipboard helpers, the link opener
// and the place of a popup opened from a control.
#include "../common/timerpass.h"
#include "appglobals.h"
#include "clipboard.h"
#include "clipboardhelpers.h"
#include "linkopener.h"
#include "frameless.h"
#include "lineedit_entersensitive.h"
#include "lineedit_keylistener.h"
#include "listviewdelegate.h"
#include "ntresources.h"
#include "widgetbehindbuttons.h"
#include "windowplacement.h"
#include "wrapcheckbox.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPainter>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// The data tables hold these enums under their own types, and addColumn<T>() and QFETCH need a
// declared metatype for that.
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::Key)

namespace {

// QRect counts its last pixel in, so the window covers columns 100 to 499 and rows 100 to 399. The
// global positions in the FrameLess tables are worked out from these limits.
const QRect kWindow(100, 100, 400, 300);

// receives the links that QDesktopServices would hand to the desktop
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Links in order of arrival. The link test reads both their number and the first entry, so a
    // link delivered twice would show.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by name through the meta-object, so it has to stay an invokable
    // slot named "open" that takes one QUrl.
    void open(const QUrl &url) { opened << url; }
};

// Takes a global position, as the tables give it, and maps it at the moment of sending, so it
// stays right after the window has moved or been resized. sendEvent() delivers at once, so the
// cursor can be checked on the next line.
void hover(QWidget* w, const QPoint& global)
{
    const QPoint local = w->mapFromGlobal(global);
    QHoverEvent e(QEvent::HoverMove, local, local);
    QApplication::sendEvent(w, &e);
}

// Here "button" is the one that caused the event and "held" the state after it: a press passes the
// button in both, a move passes Qt::NoButton and the held button, a release passes the button and
// Qt::NoButton. The local position is mapped anew for each event because a drag shifts the window
// under the cursor.
void mouse(QWidget* w, QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, w->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// a window whose cursor was unset shows the arrow
int cursorOf(const QWidget* w)
{
    return int(w->cursor().shape());
}
const int kNoResize = int(Qt::ArrowCursor);

// Tells the marker colour (255, 64, 129) from the rest of the strip. Each channel may be off by up
// to 7, which leaves room for rounding when the strip is painted and grabbed.
bool isMark(QRgb p)
{
    return qAbs(qRed(p) - 0xff) < 8 && qAbs(qGreen(p) - 0x40) < 8 && qAbs(qBlue(p) - 0x81) < 8;
}

} // namespace

class TestSharedWidgets : public QObject
{
    Q_OBJECT
private slots:
    // A failure here makes QtTest skip all the test functions, so missing resources show up once
    // and not as a series of unrelated failures.
    void initTestCase() { QVERIFY(ntResourcesAvailable()); }

    // ---- FrameLess ----------------------------------------------------------------------------

    void framelessCursor_data()
    {
        // Each row gives the border width passed to FrameLess, the global hover position and the
        // expected cursor shape. The window spans 100 to 499 by 100 to 399, so 101 is the second
        // column or row, 498 the last column but one and 398 the last row but one.
        QTest::addColumn<int>("border");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("cursor");
        QTest::newRow("left edge") << 3 << QPoint(101, 250) << int(Qt::SizeHorCursor);
        QTest::newRow("top-left corner") << 3 << QPoint(101, 101) << int(Qt::SizeFDiagCursor);
        QTest::newRow("inside") << 3 << QPoint(250, 250) << kNoResize;
        QTest::newRow("top edge") << 3 << QPoint(250, 101) << int(Qt::SizeVerCursor);
        QTest::newRow("bottom edge") << 3 << QPoint(250, 398) << int(Qt::SizeVerCursor);
        QTest::newRow("right edge") << 3 << QPoint(498, 250) << int(Qt::SizeHorCursor);
        QTest::newRow("bottom-right corner") << 3 << QPoint(499, 399) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right corner") << 3 << QPoint(499, 101) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom-left corner") << 3 << QPoint(101, 399) << int(Qt::SizeBDiagCursor);
        // With a border of 0 the first column and the first row still count as edges, while the
        // last column, 499, does not. The drag table has the matching case: a press on column 499
        // moves the window.
        QTest::newRow("border 0: first column") << 0 << QPoint(100, 250) << int(Qt::SizeHorCursor);
        QTest::newRow("border 0: first row") << 0 << QPoint(250, 100) << int(Qt::SizeVerCursor);
        QTest::newRow("border 0: last column") << 0 << QPoint(499, 250) << kNoResize;
    }
    void framelessCursor()
    {
        QFETCH(int, border);
        QFETCH(QPoint, at);
        QFETCH(int, cursor);
        QWidget w;
        // FrameLess works on the widget it is given: the next check expects the window flags to be
        // in place before the widget is first shown.
        new FrameLess(&w, border);
        QCOMPARE(w.windowFlags(), Qt::Window | Qt::FramelessWindowHint);
        w.setGeometry(kWindow);
        w.show();
        QVERIFY(NtTry::exposed(&w));
        // The hover positions are global and assume that the window sits exactly at kWindow. If
        // the platform placed it elsewhere, this fails here and not as a puzzling cursor mismatch.
        QCOMPARE(w.frameGeometry(), kWindow);
        hover(&w, at);
        QCOMPARE(cursorOf(&w), cursor);
        // moving back inside drops a resize cursor again
        hover(&w, QPoint(250, 250));
        QCOMPARE(cursorOf(&w), kNoResize);
    }

    void framelessDrag_data()
    {
        // Each row describes one press and one move. The result is the frame geometry expected
        // while the button is still down, and again after the release.
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("minimumWidth");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("result");
        // The edge lands on the cursor itself and does not keep the one pixel between the press at
        // 101 and the edge at 100. The left becomes 60, the right stays at 499, and the width is
        // 499 - 60 + 1 = 440.
        QTest::newRow("left edge follows the cursor") << 3 << 0 << Qt::LeftButton << QPoint(101, 250)
                                                      << QPoint(60, 250) << QRect(60, 100, 440, 300);
        // The last column and row follow the cursor to 549 and 419, with the top-left corner
        // fixed: 549 - 100 + 1 = 450 wide and 419 - 100 + 1 = 320 high.
        QTest::newRow("bottom-right corner") << 3 << 0 << Qt::LeftButton << QPoint(499, 399) << QPoint(549, 419)
                                             << QRect(100, 100, 450, 320);
        // A left edge at 300 would leave columns 300 to 499, a width of 200 and less than the
        // minimum of 300. The window then keeps its whole geometry; it is not shrunk to the
        // minimum.
        QTest::newRow("left edge past the minimum stays") << 3 << 300 << Qt::LeftButton << QPoint(101, 250)
                                                          << QPoint(300, 250) << kWindow;
        // A press away from the edges moves the window by the cursor's travel, here (50, 20), and
        // leaves the size alone.
        QTest::newRow("inside moves") << 3 << 0 << Qt::LeftButton << QPoint(300, 250) << QPoint(350, 270)
                                      << QRect(150, 120, 400, 300);
        QTest::newRow("right button does nothing") << 3 << 0 << Qt::RightButton << QPoint(300, 250)
                                                   << QPoint(350, 270) << kWindow;
        QTest::newRow("right button on an edge does nothing") << 3 << 0 << Qt::RightButton << QPoint(101, 250)
                                                              << QPoint(60, 250) << kWindow;
        // Column 499 is no edge with a border of 0, so the press drags the whole window 10 pixels
        // to the right and does not widen it.
        QTest::newRow("border 0: last column moves") << 0 << 0 << Qt::LeftButton << QPoint(499, 250)
                                                     << QPoint(509, 250) << QRect(110, 100, 400, 300);
    }
    void framelessDrag()
    {
        QFETCH(int, border);
        QFETCH(int, minimumWidth);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, press);
        QFETCH(QPoint, to);
        QFETCH(QRect, result);
        QWidget w;
        new FrameLess(&w, border);
        // The minimum is set before the geometry and the drag, since the resize has to respect it.
        // A value of 0 sets no limit.
        w.setMinimumWidth(minimumWidth);
        w.setGeometry(kWindow);
        w.show();
        QVERIFY(NtTry::exposed(&w));
        // No hover comes before the press, so the press has to find out by itself whether it hit
        // an edge.
        mouse(&w, QEvent::MouseButtonPress, press, button, button);
        mouse(&w, QEvent::MouseMove, to, Qt::NoButton, button);
        QCOMPARE(w.frameGeometry(), result);
        mouse(&w, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
        // after the release a move only updates the cursor
        mouse(&w, QEvent::MouseMove, to + QPoint(30, 30), Qt::NoButton, Qt::NoButton);
        QCOMPARE(w.frameGeometry(), result);
    }

    void framelessMaximisedShowsNoResizeCursor()
    {
        QWidget w;
        new FrameLess(&w, 3);
        w.showMaximized();
        QVERIFY(NtTry::exposed(&w));
        const QRect g = w.frameGeometry();
        // One pixel inside the left edge, at half height: on a window of normal size with this
        // border the same place gives the horizontal resize cursor.
        hover(&w, QPoint(g.left() + 1, g.center().y()));
        QCOMPARE(cursorOf(&w), kNoResize);
    }

    void framelessCursorStaysWhilePressed()
    {
        QWidget w;
        auto* f = new FrameLess(&w, 3);
        w.setGeometry(kWindow);
        w.show();
        QVERIFY(NtTry::exposed(&w));
        // The hover sets the resize cursor that the press then has to hold on to.
        hover(&w, QPoint(101, 250));
        mouse(&w, QEvent::MouseButtonPress, QPoint(101, 250), Qt::LeftButton, Qt::LeftButton);
        // Neither a hover over the inside nor a Leave event may change the cursor while the button
        // is down. In a fast drag the pointer can run ahead of the edge, and the cursor would
        // flicker.
        hover(&w, QPoint(250, 250));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&w, &leave);
        QCOMPARE(cursorOf(&w), int(Qt::SizeHorCursor));
        // No release has been sent at this point, so the reset is shown to work on its own, even
        // in the middle of a press.
        f->resetMouseCoursor();
        QCOMPARE(cursorOf(&w), kNoResize);
    }

    // ---- ListViewDelegate ----------------------------------------------------------------------

    void delegateRowSize()
    {
        ListViewDelegate d;
        QStandardItemModel m;
        m.appendRow(new QStandardItem(QStringLiteral("VoIP")));
        m.appendRow(new QStandardItem(QString(300, QLatin1Char('x'))));
        // A short text and one of 300 characters give the same size, so the row height does not
        // depend on the content. Long texts have to fit by wrapping within the row.
        QCOMPARE(d.sizeHint(QStyleOptionViewItem(), m.index(0, 0)), QSize(200, 35));
        QCOMPARE(d.sizeHint(QStyleOptionViewItem(), m.index(1, 0)), QSize(200, 35));
    }

    void delegateBackground_data()
    {
        // An invalid QColor() in the fill column means that no background is painted. The state is
        // kept as an int so that flags can be combined freely in the rows.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("fill");
        const QColor active = QColor::fromRgbF(0.5, 0.7, 1.0, 0.4);
        const QColor inactive = QColor::fromRgbF(0.6, 0.8, 1.0, 0.4);
        const QColor hovered = QColor::fromRgbF(0.6, 0.8, 1.0, 0.2);
        const int S = QStyle::State_Selected, A = QStyle::State_Active, F = QStyle::State_HasFocus,
                  H = QStyle::State_MouseOver;
        QTest::newRow("selected, active") << (S | A) << false << active;
        // For a selected row in an active window neither the dark mode nor the hover changes the
        // fill: the selection is decided first.
        QTest::newRow("selected, active, dark") << (S | A | H) << true << active;
        QTest::newRow("selected, inactive") << S << false << inactive;
        // Focus without the active state suppresses the selection fill. The hover fill still
        // applies in that case, as the next row shows.
        QTest::newRow("selected, inactive with focus") << (S | F) << false << QColor();
        QTest::newRow("selected, inactive with focus, hovered") << (S | F | H) << false << hovered;
        QTest::newRow("hovered") << (A | H) << false << hovered;
        // The hover fill belongs to the light mode; in dark mode a hovered row that is not
        // selected stays without one.
        QTest::newRow("hovered, dark") << (A | H) << true << QColor();
        QTest::newRow("plain") << A << false << QColor();
    }
    void delegateBackground()
    {
        QFETCH(int, state);
        QFETCH(bool, dark);
        QFETCH(QColor, fill);
        QCOMPARE(ListViewDelegate::backgroundFor(QStyle::State(state), dark), fill);
    }

    void delegatePaintsBoldWrappedTextOnTheSelection()
    {
        // The mode is shared by the whole application, so it is set here and not taken over from
        // whatever ran before. The checks below look for dark text on a light fill.
        AppGlobals::setDarkMode(false);
        ListViewDelegate d;
        QStandardItemModel m;
        m.appendRow(new QStandardItem(QStringLiteral("Notifications and sounds of new messages and calls")));
        // The image is 80 columns wider than the row painted into it. Those spare columns show
        // whether text runs past the row's right edge.
        QImage img(200, 70, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QStyleOptionViewItem opt;
        opt.rect = QRect(0, 0, 120, 70);
        opt.state = QStyle::State_Selected | QStyle::State_Active | QStyle::State_Enabled;
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&img);
            d.paint(&p, opt, m.index(0, 0));
        }
        // 40 % of (0.5, 0.7, 1.0) over white
        const QRgb bg = img.pixel(118, 68);
        // Red is 255 * (0.4 * 0.5 + 0.6) = 204 and green 255 * (0.4 * 0.7 + 0.6) = 224.4; blue is
        // full in both layers and stays at 255. The sample lies close to the row's bottom-right
        // corner, where no text is expected.
        QVERIFY2(qAbs(qRed(bg) - 204) <= 2 && qAbs(qGreen(bg) - 224) <= 2 && qBlue(bg) == 255,
                 qPrintable(QColor(bg).name()));
        // Collects the rows that hold a dark pixel in the columns from x0 up to, but not
        // including, x1. The selection fill has a grey value of about 221, far above the limit of
        // 100, so only text counts as ink.
        auto inkRows = [&img](int x0, int x1) {
            QSet<int> rows;
            for (int y = 0; y < img.height(); ++y)
                for (int x = x0; x < x1; ++x)
                    if (qGray(img.pixel(x, y)) < 100)
                        rows.insert(y);
            return rows;
        };
        const QSet<int> rows = inkRows(0, 120);
        // This has to come first: the minimum and maximum below are dereferenced and need at least
        // one element.
        QVERIFY(!rows.isEmpty());
        // wrapped onto more than one line, and nothing drawn past the row's width
        QVERIFY2(*std::max_element(rows.begin(), rows.end()) - *std::min_element(rows.begin(), rows.end()) > 20,
                 "text did not wrap");
        QVERIFY(inkRows(120, 200).isEmpty());
    }

    void delegateShowsMarkupAsText()
    {
        // The item text goes into an HTML paragraph, so its angle brackets must be escaped.
        // Otherwise "<i>" would act as a tag and vanish from the row.
        QCOMPARE(ListViewDelegate::rowHtml(QStringLiteral("A <i>b</i>")),
                 QStringLiteral("<p style=\" white-space: pre-wrap; font-size:10pt; font-weight:400; "
                                "font-style:normal; text-decoration:none;\"> <b>A &lt;i&gt;b&lt;/i&gt;</b></p>"));
    }

    // ---- WidgetBehindButtons ----------------------------------------------------------------------

    void tabMarkerBar_data()
    {
        // The columns "first" and "last" are the outermost marked pixels of the bar, both
        // included, on a strip 300 pixels wide.
        QTest::addColumn<bool>("three");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // The order of pages is not the order of buttons. In thirds of 100 pixels, page 0 is
        // marked in the middle, page 1 on the left and page 2 on the right.
        QTest::newRow("three buttons, page 0") << true << 0 << 102 << 198;
        QTest::newRow("three buttons, page 1") << true << 1 << 1 << 98;
        QTest::newRow("three buttons, page 2") << true << 2 << 202 << 299;
        // With two buttons each half is 150 pixels wide. Page 0 takes the right half, and pages 1
        // and 2 share the left one.
        QTest::newRow("two buttons, page 0") << false << 0 << 152 << 299;
        QTest::newRow("two buttons, page 1") << false << 1 << 1 << 148;
        QTest::newRow("two buttons, page 2") << false << 2 << 1 << 148;
    }
    void tabMarkerBar()
    {
        QFETCH(bool, three);
        QFETCH(int, page);
        QFETCH(int, first);
        QFETCH(int, last);
        QStackedWidget stack;
        for (int i = 0; i < 3; ++i)
            stack.addWidget(new QWidget);
        stack.setCurrentIndex(page);
        // The strip gets the address of this flag for both dots, so it has to outlive the strip.
        // While it is false no dot is drawn that could be mistaken for the bar.
        bool none = false;
        WidgetBehindButtons strip;
        strip.resize(300, 30);
        strip.init(&stack, &none, &none);
        strip.setCcTabVisible(three);
        const QImage img = strip.grab().toImage();
        // On a strip 30 pixels high these are the top and bottom rows of a bar three pixels thick.
        // Row 26, checked after the loop, must already be clear.
        for (int y : {27, 29}) {
            // The neighbour is checked only if it lies inside the image; the same goes for column
            // 300 when the bar ends at 299.
            if (first > 0)
                QVERIFY2(!isMark(img.pixel(first - 1, y)), qPrintable(QString::number(first - 1)));
            QVERIFY2(isMark(img.pixel(first, y)), qPrintable(QString::number(first)));
            QVERIFY2(isMark(img.pixel(last, y)), qPrintable(QString::number(last)));
            if (last < 299)
                QVERIFY2(!isMark(img.pixel(last + 1, y)), qPrintable(QString::number(last + 1)));
        }
        QVERIFY(!isMark(img.pixel(first, 26)));
    }

    void tabMarkerDots_data()
    {
        QTest::addColumn<bool>("three");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QList<int>>("dotColumns");
        // The dots sit near the right end of a button: 91 and 291 are 9 pixels short of 100 and
        // 300, the ends of the first and last third.
        QTest::newRow("three buttons, both") << true << true << true << QList<int>{91, 291};
        QTest::newRow("three buttons, second") << true << false << true << QList<int>{291};
        // Two buttons show a single dot even with both flags set, 9 pixels short of the middle at
        // 150.
        QTest::newRow("two buttons, both") << false << true << true << QList<int>{141};
        QTest::newRow("none") << true << false << false << QList<int>{};
    }
    void tabMarkerDots()
    {
        QFETCH(bool, three);
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(QList<int>, dotColumns);
        QStackedWidget stack;
        stack.addWidget(new QWidget);
        WidgetBehindButtons strip;
        strip.resize(300, 30);
        strip.init(&stack, &first, &second);
        strip.setCcTabVisible(three);
        const QImage img = strip.grab().toImage();
        QList<int> found;
        // Row 12 cuts through the dots and lies well above the bar, so each marked pixel found
        // here belongs to a dot.
        for (int x = 0; x < 300; ++x)
            if (isMark(img.pixel(x, 12)))
                found << x;
        // Holds the left edge of each run of marked pixels, not its centre.
        QList<int> centres;
        for (int x : found)
            if (!found.contains(x - 1)) // first column of each dot
                centres << x;
        // The sizes must agree before the loop below uses one index for both lists.
        QCOMPARE(centres.size(), dotColumns.size());
        // The left edge may lie from 4 pixels before the listed column up to the column itself:
        // for 91 that is 87 to 91. This allows for differences in how the round shape is
        // rasterised.
        for (int i = 0; i < centres.size(); ++i)
            QVERIFY2(qAbs(centres[i] - dotColumns[i] + 2) <= 2, qPrintable(QString::number(centres[i])));
    }

    // ---- LineEdit_EnterSensitive ---------------------------------------------------------------

    void enterSensitive_data()
    {
        // In each row exactly one side gets the key: either the owner through extraKeyPressed, or
        // the line edit, which then emits returnPressed.
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("returnFlag");
        QTest::addColumn<bool>("toOwner");
        QTest::addColumn<bool>("editorReturn");
        QTest::newRow("Return") << Qt::Key_Return << int(Qt::NoModifier) << true << true << false;
        QTest::newRow("Return, flag off") << Qt::Key_Return << int(Qt::NoModifier) << false << false << true;
        // Shift+Return goes to the editor whatever the flag says.
        QTest::newRow("Shift+Return") << Qt::Key_Return << int(Qt::ShiftModifier) << true << false << true;
        QTest::newRow("Shift+Return, flag off") << Qt::Key_Return << int(Qt::ShiftModifier) << false << false << true;
        // Ctrl reverses the flag: with it on, the editor gets the key; with it off, the owner
        // does.
        QTest::newRow("Ctrl+Return") << Qt::Key_Return << int(Qt::ControlModifier) << true << false << true;
        QTest::newRow("Ctrl+Return, flag off") << Qt::Key_Return << int(Qt::ControlModifier) << false << true << false;
        QTest::newRow("Alt+Return") << Qt::Key_Return << int(Qt::AltModifier) << true << true << false;
        // Ctrl and Shift together go to the owner, although with the flag on either of them alone
        // leaves Return to the editor.
        QTest::newRow("Ctrl+Shift+Return") << Qt::Key_Return << int(Qt::ControlModifier | Qt::ShiftModifier) << true
                                           << true << false;
        // The arrow keys have no returnPressed of their own, yet they reach the owner with the
        // flag on or off, with or without Ctrl.
        QTest::newRow("Up") << Qt::Key_Up << int(Qt::NoModifier) << true << true << false;
        QTest::newRow("Ctrl+Down, flag off") << Qt::Key_Down << int(Qt::ControlModifier) << false << true << false;
        // Qt::Key_Enter is a different key from Qt::Key_Return, and the flag does not divert it to
        // the owner.
        QTest::newRow("keypad Enter") << Qt::Key_Enter << int(Qt::KeypadModifier) << true << false << true;
    }
    void enterSensitive()
    {
        QFETCH(Qt::Key, key);
        QFETCH(int, modifiers);
        QFETCH(bool, returnFlag);
        QFETCH(bool, toOwner);
        QFETCH(bool, editorReturn);
        LineEdit_EnterSensitive e;
        QVERIFY(e.returnFlag());
        e.setReturnFlag(returnFlag);
        e.setText(QStringLiteral("123"));
        QSignalSpy extra(&e, &LineEdit_EnterSensitive::extraKeyPressed);
        QSignalSpy editor(&e, &QLineEdit::returnPressed);
        int seenKey = 0;
        // The key is read while the signal is being delivered. The event belongs to the sender and
        // is gone once keyClick() returns, so a pointer kept for later, as in the spy, must not be
        // followed.
        connect(&e, &LineEdit_EnterSensitive::extraKeyPressed, this, [&seenKey](QKeyEvent* ev) { seenKey = ev->key(); });
        QTest::keyClick(&e, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(extra.count(), toOwner ? 1 : 0);
        QCOMPARE(editor.count(), editorReturn ? 1 : 0);
        if (toOwner)
            QCOMPARE(seenKey, int(key));
        // Whoever gets the key, the number typed so far must survive it.
        QCOMPARE(e.text(), QStringLiteral("123"));
    }

    void enterSensitiveEscapeClearsAndLeaves()
    {
        QWidget w;
        auto* e = new LineEdit_EnterSensitive(&w);
        new QVBoxLayout(&w);
        w.layout()->addWidget(e);
        w.show();
        // Focus is given only within an active window, so hasFocus() below would fail without this
        // wait.
        QVERIFY(NtTry::active(&w));
        e->setFocus();
        QVERIFY(e->hasFocus());
        QTest::keyClicks(e, QStringLiteral("600 1"));
        QCOMPARE(e->text(), QStringLiteral("600 1"));
        QString textWhenSignalled;
        // Records the text as a slot sees it during the signal. The signal has to come before the
        // clearing, so that an owner can still read what was typed.
        connect(e, &LineEdit_EnterSensitive::escapePressed, this, [&] { textWhenSignalled = e->text(); });
        QSignalSpy esc(e, &LineEdit_EnterSensitive::escapePressed);
        QTest::keyClick(e, Qt::Key_Escape);
        QCOMPARE(esc.count(), 1);
        QCOMPARE(textWhenSignalled, QStringLiteral("600 1"));
        QCOMPARE(e->text(), QString());
        QVERIFY(!e->hasFocus());
    }

    // ---- LineEdit_KeyListener -------------------------------------------------------------------

    void keyListener_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("announced");
        // The text the field holds before the key press. Rows that expect it show that the key was
        // ignored, while an empty string shows that it was refused and the field cleared.
        const QString before = QStringLiteral("F1");
        QTest::newRow("Ctrl+Alt+K") << Qt::Key_K << int(Qt::ControlModifier | Qt::AltModifier) << "Ctrl+Alt+K" << true;
        QTest::newRow("F5") << Qt::Key_F5 << int(Qt::NoModifier) << "F5" << true;
        QTest::newRow("Shift+1") << Qt::Key_1 << int(Qt::ShiftModifier) << "Shift+1" << true;
        // The text has a fixed order of modifiers, whatever the order in which they are combined
        // here.
        QTest::newRow("modifier order") << Qt::Key_A << int(Qt::ShiftModifier | Qt::MetaModifier | Qt::ControlModifier)
                                        << "Meta+Ctrl+Shift+A" << true;
        // The keypad modifier is dropped, so a digit gives the same shortcut text from either part
        // of the keyboard.
        QTest::newRow("keypad digit") << Qt::Key_5 << int(Qt::KeypadModifier | Qt::AltModifier) << "Alt+5" << true;
        // A refused key empties the field without announcing anything, so an owner that listens to
        // the signal alone is not told that the old text has gone.
        QTest::newRow("Shift+Del refused") << Qt::Key_Delete << int(Qt::ShiftModifier) << "" << false;
        QTest::newRow("Home refused") << Qt::Key_Home << int(Qt::NoModifier) << "" << false;
        QTest::newRow("Ctrl+Up refused") << Qt::Key_Up << int(Qt::ControlModifier) << "" << false;
        QTest::newRow("Return refused") << Qt::Key_Return << int(Qt::NoModifier) << "" << false;
        QTest::newRow("Insert refused") << Qt::Key_Insert << int(Qt::AltModifier) << "" << false;
        // Pressing a modifier is the first half of a combination, so it must neither clear the
        // field nor announce a shortcut.
        QTest::newRow("Ctrl alone") << Qt::Key_Control << int(Qt::ControlModifier) << before << false;
        QTest::newRow("Shift alone") << Qt::Key_Shift << int(Qt::ShiftModifier) << before << false;
        QTest::newRow("unknown key") << Qt::Key_unknown << int(Qt::NoModifier) << before << false;
    }
    void keyListener()
    {
        QFETCH(Qt::Key, key);
        QFETCH(int, modifiers);
        QFETCH(QString, shown);
        QFETCH(bool, announced);
        QWidget parent;
        auto* field = new LineEdit_KeyListener(&parent);
        parent.setFocusPolicy(Qt::StrongFocus);
        field->setText(QStringLiteral("F1"));
        QSignalSpy spy(field, &LineEdit_KeyListener::globalShortcutSet);
        // QTest cannot type a key without a name: deliver the event itself
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(field, &press);
        QCOMPARE(field->text(), shown);
        QCOMPARE(spy.count(), announced ? 1 : 0);
        if (announced)
            QCOMPARE(spy.first().first().toString(), shown);
    }

    void keyListenerHandsFocusToItsParent()
    {
        QWidget parent;
        parent.setFocusPolicy(Qt::StrongFocus);
        auto* field = new LineEdit_KeyListener(&parent);
        new QVBoxLayout(&parent);
        parent.layout()->addWidget(field);
        parent.show();
        // Both focus checks need an active window.
        QVERIFY(NtTry::active(&parent));
        field->setFocus();
        QVERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Home); // refused: still leaves the field
        QVERIFY(parent.hasFocus());
        // The refused key has moved the focus away, so the field needs it back before an accepted
        // key is tried.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(parent.hasFocus());
        QCOMPARE(field->text(), QStringLiteral("Ctrl+G"));
    }

    void keyListenerClickShowsHelpFirst()
    {
        QWidget parent;
        auto* field = new LineEdit_KeyListener(&parent);
        parent.show();
        QVERIFY(NtTry::exposed(&parent));
        QString title, text;
        // Queued before the click because the message box runs its own event loop inside
        // mouseClick(). The timer fires in that loop, reads the box and closes it; without it the
        // click would not return.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            box->done(QMessageBox::Ok);
        });
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("About adding shortcut"));
        QVERIFY2(text.startsWith(QLatin1String("You can use alphanumeric keys")), qPrintable(text));
    }

    // ---- clipboard helpers ----

    void clipboardCopiesUnicodeTextAndRefusesASecondCopy()
    {
        // Emptied first, so that text left from before cannot satisfy the comparison below.
        QGuiApplication::clipboard()->clear();
        // Mixes Polish letters, Chinese characters and an emoji, which takes two UTF-16 units, so
        // a conversion that loses any of them is noticed.
        const QString text = QStringLiteral("Zażółć gęślą jaźń \u4F60\u597D \U0001F600");
        copyTextToClipboard(text);
        copyTextToClipboard(QStringLiteral("second"));  // refused: the first is under way
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), text);
        // an attempt of the refused copy would have been due within the wait between attempts
        QVERIFY(passTimersOf(50));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);

        // a file path travels the same way, once the first copy has ended
        copyFileToClipboard(QStringLiteral("/tmp/some file.pdf"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("/tmp/some file.pdf"));
    }

    void clipboardEmptyTextLeavesNoCopyUnderWay()
    {
        // An empty text must not mark the helper as busy, or the copy that follows would be
        // refused like the second one in the test above.
        copyTextToClipboard(QString());
        copyTextToClipboard(QStringLiteral("after the empty one"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("after the empty one"));
    }

    // a clipboard held by another program: short holds are waited out, long ones give up
    void clipboardRetriesWhileBusy_data()
    {
        QTest::addColumn<int>("busyMs");
        QTest::addColumn<bool>("arrives");
        // If the attempts are 50 ms apart, as the wait used below suggests, ten of them span about
        // 450 ms: a hold of 200 ms ends in time, one of 1000 ms does not.
        QTest::newRow("busy 200 ms") << 200 << true;
        QTest::newRow("busy 1 s") << 1000 << false;
    }
    void clipboardRetriesWhileBusy()
    {
        QFETCH(int, busyMs);
        QFETCH(bool, arrives);
        QElapsedTimer held;
        held.start();
        int attempts = 0;
        QString written;
        // The replacement writer plays the busy clipboard: false means that it could not be opened
        // and asks for another attempt, true ends the copy. It holds references to the locals of
        // this test.
        Clipboard::replaceForTests([&](const QString &text) {
            ++attempts;
            if (held.elapsed() < busyMs)
                return false;
            written = text;
            return true;
        });
        copyTextToClipboard(QStringLiteral("number 600 123"));
        // the attempts end with the text written or with the last one, and none follows: a
        // further one would have been due within the wait between attempts
        QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty() || attempts >= 10, 10000);
        QVERIFY(passTimersOf(50));
        // The real clipboard is put back before the comparisons, because a failed one returns from
        // the test at once and the writer's references would be left dangling.
        Clipboard::replaceForTests({});
        if (arrives) {
            QCOMPARE(written, QStringLiteral("number 600 123"));
            // More than one attempt proves that the copy really waited, and did not succeed at the
            // first try.
            QVERIFY2(attempts > 1 && attempts <= 10, qPrintable(QString::number(attempts)));
        } else {
            QCOMPARE(written, QString());
            QCOMPARE(attempts, 10);
        }
        // the helper is idle again either way
        copyTextToClipboard(QStringLiteral("next"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("next"));
    }

    // ---- link opener ----

    void linkOpenerOpensOnlyWebAndMail_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened"); // empty: refused
        QTest::newRow("https") << "https://example.com/a?b=1" << "https://example.com/a?b=1";
        // Scheme and host are case-insensitive and come out in lower case.
        QTest::newRow("scheme in capitals") << "HTTP://Example.com" << "http://example.com";
        QTest::newRow("no scheme") << "www.example.com/page" << "http://www.example.com/page";
        // A dot is allowed in a URL scheme, so "pbx.local:" could be read as one. It has to be
        // recognised as a host with a port and given http.
        QTest::newRow("host and port") << "pbx.local:8080/x" << "http://pbx.local:8080/x";
        QTest::newRow("mailto") << "mailto:anna@example.com" << "mailto:anna@example.com";
        QTest::newRow("MailTo") << "MAILTO:anna@example.com" << "mailto:anna@example.com";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("custom handler") << "ms-settings:privacy" << "";
        // An allowed scheme is not enough: a web link needs a host, and a mail link, in the next
        // row, an address.
        QTest::newRow("web without host") << "http:///etc/passwd" << "";
        QTest::newRow("empty mailto") << "mailto:" << "";
        QTest::newRow("blank") << "   " << "";
    }
    void linkOpenerOpensOnlyWebAndMail()
    {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        // every scheme is caught here: a refused link must reach none of them
        const QStringList schemes{"http", "https", "mailto", "file", "javascript", "ms-settings"};
        UrlCatcher urls;
        for (const QString &scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &urls, "open");
        // The result is stored and the handlers are removed before anything is checked. A failed
        // check returns early, and the handlers would then point at a catcher that no longer
        // exists.
        const bool result = LinkOpener::openLink(link);
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(result, !opened.isEmpty());
        if (opened.isEmpty()) {
            QVERIFY(urls.opened.isEmpty());
        } else {
            QCOMPARE(urls.opened.size(), 1);
            QCOMPARE(urls.opened.first().toString(), opened);
        }
        // a parsed URL without a scheme takes the same road
        QCOMPARE(LinkOpener::openableUrl(link).toString(), opened);
    }

    // A popup opened from a control (a 20 x 20 mark) on two screens side by side: below the
    // control, left edges in line, unless the screen ends first.
    void popupBesideAControl_data()
    {
        QTest::addColumn<QRect>("control");
        QTest::addColumn<QPoint>("expected");
        // The control covers rows 200 to 219, so the popup starts at row 220. Its size is 120 x 50
        // in all rows.
        QTest::newRow("below") << QRect(300, 200, 20, 20) << QPoint(300, 220);
        // Below the control the popup would need rows 980 to 1029, but the first screen's usable
        // area ends at 984. It goes above instead: 960 - 50 = 910.
        QTest::newRow("above at the bottom edge") << QRect(300, 960, 20, 20) << QPoint(300, 910);
        // From 1250 the popup would reach past the screen's end at 1280, so it moves left to 1280
        // - 120 = 1160 and does not spill onto the second screen.
        QTest::newRow("moved in from the right edge") << QRect(1250, 200, 20, 20) << QPoint(1160, 220);
        QTest::newRow("on the second screen") << QRect(1290, 200, 20, 20) << QPoint(1290, 220);
        // Below, it would end at 760 + 50 = 810, past this screen's 768 though still within the
        // first screen's 984. The limits must come from the screen that holds the control: 740 -
        // 50 = 690.
        QTest::newRow("on the second screen's bottom edge") << QRect(1400, 740, 20, 20) << QPoint(1400, 690);
    }
    void popupBesideAControl()
    {
        QFETCH(QRect, control);
        QFETCH(QPoint, expected);
        // Fixed screens make the result independent of the machine's real ones. The first has a
        // usable area 40 pixels shorter than the screen itself.
        WindowPlacement::setScreenSource([] {
            return QVector<WindowPlacement::Screen>{{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 984), 1.0},
                                                    {QRect(1280, 0, 1024, 768), QRect(1280, 0, 1024, 768), 1.0}};
        });
        const QPoint at = WindowPlacement::popupBeside(control, QSize(120, 50));
        // The source is shared state, so it is reset before the comparison, which would leave the
        // test on a failure.
        WindowPlacement::setScreenSource({});
        QCOMPARE(at, expected);
    }

    // A check box in a column narrower than its text: the text breaks onto further lines and the
    // column gives it their height, a click on the last line toggles it as one on the first does,
    // and where the column is wide enough it stays one line high.
    void wrapCheckBoxBreaksItsText()
    {
        QWidget column;
        auto *layout = new QVBoxLayout(&column);
        auto *box = new WrapCheckBox(QStringLiteral("Users cannot talk until a conference admin is in the conference"));
        auto *after = new QCheckBox(QStringLiteral("Detect talk"));
        layout->addWidget(box);
        layout->addWidget(after);
        // The stretch takes up the spare height of the column, so the box is as high as its text
        // needs and not as high as the window allows.
        layout->addStretch();
        // A plain check box with a short text gives the height of one line in the current style
        // and font.
        const int oneLine = after->sizeHint().height();
        // The minimum width must be far below that of the unbroken text, or the layout would widen
        // the column and the text would not wrap.
        QVERIFY(box->minimumSizeHint().width() < box->sizeHint().width() / 3);

        // The 40 extra pixels leave room for the layout's margins on both sides.
        column.resize(box->minimumSizeHint().width() + 40, 400);
        column.show();
        QVERIFY(NtTry::exposed(&column));
        QTRY_VERIFY(box->height() > 2 * oneLine);
        QVERIFY(box->height() >= box->textHeight());
        // The next box must start below the last line; a layout that reserved one line only would
        // let the two overlap.
        QVERIFY(box->geometry().bottom() < after->geometry().top());
        // Three pixels above the bottom edge lies on the last line, a place that a click area of
        // one line's height would miss.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() - 3));
        QVERIFY(box->isChecked());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(!box->isChecked());

        // Wide enough for the whole text plus margins, so the box has to give the extra height
        // back.
        column.resize(box->sizeHint().width() + 40, 400);
        QTRY_COMPARE(box->height(), oneLine);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(TestSharedWidgets)
#include "tst_sharedwidgets.moc"
