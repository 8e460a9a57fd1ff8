// Screenshots of a sample window in the light and the dark look, taken from a real X server.
// The pictures are saved under <build>/screenshots; the test checks that every kind of text
// stands out from what is behind it, and that every kind of control shows where the keyboard is.
#include "buildpaths.h"
#include "../common/textcontrast.h"
#include "paintwait.h"
#include "ntresources.h"
#include "startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

using TextContrast::luminance;
using TextContrast::measure;
using TextContrast::TextCheck;

// Builds one window with common controls, puts the light or the dark look on the application, and
// judges the pixels that come out. Text is measured in a picture read back from the screen; focus
// marks are found by comparing two grabs of the window, without and with the focus. The standard
// style and palette are recorded once before the tests, because the light look is restored from
// them. Each data row makes its own window after setting the look, while style, palette and sheet
// belong to the application and carry over to the next row.
struct Sample {
    QWidget window;
    QLabel* heading;
    QLabel* body;
    QLabel* disabled;
    QLineEdit* edit;
    QPushButton* button;
    QCheckBox* check;
    QComboBox* combo;
    QListWidget* list;
    QTabWidget* tabs;
    QLabel* tabText;
    QGroupBox* group;
    QLabel* groupText;

    // The widgets are made without a parent; adding them to the layouts and to the tab widget
    // hands them to the window, which deletes them with itself.
    Sample()
    {
        auto* l = new QVBoxLayout(&window);
        heading = new QLabel(QStringLiteral("<b>Nimbletalker</b>"));
        body = new QLabel(QStringLiteral("Anna Kowalska is available"));
        disabled = new QLabel(QStringLiteral("Call centre: not logged in"));
        disabled->setEnabled(false);
        edit = new QLineEdit(QStringLiteral("Search or dial 600 123"));
        button = new QPushButton(QStringLiteral("Call"));
        check = new QCheckBox(QStringLiteral("Ring on new message"));
        check->setChecked(true);
        combo = new QComboBox;
        combo->addItems({QStringLiteral("Available"), QStringLiteral("Busy")});
        list = new QListWidget;
        list->addItems({QStringLiteral("Connection"), QStringLiteral("General"), QStringLiteral("Notifications")});
        // Row 1 is selected and row 0 is not, so one picture shows both kinds of row that the
        // contrast check measures.
        list->setCurrentRow(1);
        list->setFixedHeight(80);
        tabs = new QTabWidget;
        tabText = new QLabel(QStringLiteral("Recent calls and messages"));
        tabs->addTab(tabText, QStringLiteral("Recents"));
        tabs->addTab(new QWidget, QStringLiteral("Contacts"));
        group = new QGroupBox(QStringLiteral("Forwarding"));
        groupText = new QLabel(QStringLiteral("Forward unanswered calls after 20 s"));
        (new QVBoxLayout(group))->addWidget(groupText);
        // The element type is spelled out because the pointers have different types and none could
        // be deduced. The texts inside the tab page and the group box already have a parent and
        // are left out.
        for (QWidget* w : std::initializer_list<QWidget*>{heading, body, disabled, edit, button, check, combo, list, tabs, group})
            l->addWidget(w);
        window.setWindowTitle(QStringLiteral("Looks"));
        window.setGeometry(40, 40, 360, 520);
    }

    // Gives the widget's rectangle in window coordinates, trimmed on each side to keep borders out
    // of the measurement. A 100 x 30 label at (10, 20) with inset 2 gives 96 x 26 at (12, 22).
    QRect areaOf(QWidget* w, int inset = 2) const
    {
        return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()).adjusted(inset, inset, -inset, -inset);
    }
    // Item rectangles are relative to the list's viewport, so they are mapped from there; mapping
    // from the list itself would be off by its frame.
    QRect itemArea(int row) const
    {
        const QRect r = list->visualItemRect(list->item(row));
        return QRect(list->viewport()->mapTo(&window, r.topLeft()), r.size()).adjusted(1, 1, -1, -1);
    }
};

} // namespace

class TestLooks : public QObject
{
    Q_OBJECT

    QString m_standardStyle;
    QPalette m_standardPalette;

    // the dark look replaces style and palette; the light one is the standard style and palette
    // with the light sheet, also after the dark one
    void look(bool dark)
    {
        if (!dark) {
            // A new style is created by name each time, since the application owns the style it is
            // given and deletes it when another replaces it.
            QApplication::setStyle(QStyleFactory::create(m_standardStyle));
            // Set after the style, so that the saved palette is the one that stands whatever the
            // style change did to it.
            QApplication::setPalette(m_standardPalette);
        }
        StartUp::applyStyle(*qApp, true, dark);
    }

private slots:
    void initTestCase()
    {
        // Must be read before the first call of look(), or the light look would be restored from
        // an already changed application.
        m_standardStyle = QApplication::style()->objectName();
        m_standardPalette = QApplication::palette();
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(ntResourcesAvailable());
        StartUp::applyFont(*qApp);
        QCOMPARE(QApplication::font().family(), QStringLiteral("Roboto"));
    }

    // light first: the dark look replaces style and palette, the light one only the sheet
    void textIsReadable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void textIsReadable()
    {
        QFETCH(bool, dark);
        look(dark);
        Sample s;
        s.window.show();
        QVERIFY(NtTry::exposed(&s.window));
        // the window's pixels go to the X server when it paints, ahead of the request that reads
        // them back on the same connection
        QVERIFY(PaintWait::paintedAgain(&s.window));

        const QRect g = s.window.geometry();
        // Window 0 is the whole screen, cut to the window's area without its frame. Point (0, 0)
        // of the window is therefore pixel (0, 0) of the picture, as the areas below assume.
        const QImage shot = s.window.screen()->grabWindow(0, g.x(), g.y(), g.width(), g.height()).toImage();
        // The areas are in logical units but used as pixel positions, which holds only when the
        // picture has one pixel per unit.
        QCOMPARE(shot.size(), g.size());
        const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        const QString file = dir + (dark ? "/looks-dark.png" : "/looks-light.png");
        // Saved ahead of the contrast checks, so a failed one still leaves a picture to look at.
        QVERIFY(shot.save(file));
        qInfo() << "screenshot:" << file;

        // the look itself: a light or a dark window
        const double windowLum = luminance(measure(shot, s.areaOf(s.body)).background);
        // The two limits leave a gap: a middling background of 0.3 fails in either look.
        if (dark)
            QVERIFY2(windowLum < 0.05, qPrintable(QString::number(windowLum)));
        else
            QVERIFY2(windowLum > 0.7, qPrintable(QString::number(windowLum)));

        struct Case {
            const char* what;
            QRect area;
            double minimum;
        };
        // This is the rectangle of the first tab in the tab bar's own coordinates; the table below
        // maps it to the window.
        const QRect tabBar = s.tabs->tabBar()->tabRect(0);
        // Indicators must not count as text: the check box area starts 22 px from its left edge
        // (inset 2 plus 20), and the combo box area gives up 24 px more at the right for the
        // arrow. The disabled label may be fainter, with 2.0 instead of 4.5.
        const Case cases[] = {
            {"heading", s.areaOf(s.heading), 4.5},
            {"label", s.areaOf(s.body), 4.5},
            {"disabled label", s.areaOf(s.disabled), 2.0},
            {"line edit", s.areaOf(s.edit, 4), 4.5},
            {"button", s.areaOf(s.button, 4), 4.5},
            {"check box", s.areaOf(s.check).adjusted(20, 0, 0, 0), 4.5},
            {"combo box", s.areaOf(s.combo, 4).adjusted(0, 0, -24, 0), 4.5},
            {"list row", s.itemArea(0), 4.5},
            {"selected list row", s.itemArea(1), 4.5},
            {"tab", QRect(s.tabs->tabBar()->mapTo(&s.window, tabBar.topLeft()), tabBar.size()).adjusted(3, 3, -3, -3), 4.5},
            {"tab page", s.areaOf(s.tabText), 4.5},
            {"group box text", s.areaOf(s.groupText), 4.5},
        };
        for (const Case& c : cases) {
            const TextCheck t = measure(shot, c.area);
            const QString msg = QStringLiteral("%1: %2 on %3, contrast %4, %5 ink pixels")
                                    .arg(c.what, QColor(t.ink).name(), QColor(t.background).name())
                                    .arg(t.ratio, 0, 'f', 2)
                                    .arg(t.inkPixels);
            // Checked before the ratio, which says little when hardly any text pixels were found;
            // at least 16 are needed.
            QVERIFY2(t.inkPixels > 15, qPrintable(msg));
            QVERIFY2(t.ratio >= c.minimum, qPrintable(msg));
        }
    }

    // Each kind of control that takes the keyboard marks it in both looks: between its picture
    // without and with the focus, enough of its pixels change by a contrast of 3 or more, and
    // its size stays.
    void focusIsMarked_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void focusIsMarked()
    {
        QFETCH(bool, dark);
        look(dark);
        Sample s;
        auto *more = new QWidget;
        auto *grid = new QGridLayout(more);
        auto *flat = new QPushButton(QStringLiteral("Flat"));
        flat->setFlat(true);
        auto *tool = new QToolButton;
        tool->setText(QStringLiteral("Tool"));
        auto *radio = new QRadioButton(QStringLiteral("Hidden"));
        auto *spin = new QSpinBox;
        auto *slider = new QSlider(Qt::Horizontal);
        auto *text = new QTextEdit(QStringLiteral("Note"));
        text->setFixedHeight(40);
        const QList<QWidget *> extra = {flat, tool, radio, spin, slider, text};
        // Three to a row: the slider, index 4, lands in row 1, column 1.
        for (int i = 0; i < extra.size(); ++i)
            grid->addWidget(extra.at(i), i / 3, i % 3);
        s.window.layout()->addWidget(more);
        s.window.setGeometry(40, 40, 360, 640);
        // with the window itself holding the keyboard no control has it
        s.window.setFocusPolicy(Qt::StrongFocus);
        s.window.show();
        // Being exposed is not enough here, as hasFocus() is true only in the active window.
        QVERIFY(NtTry::active(&s.window));

        // The tab bar is listed rather than the tab widget, because the tab widget passes the
        // focus on to it.
        const QList<QWidget *> controls = QList<QWidget *>{s.edit, s.button, s.check, s.combo, s.list,
                                                           s.tabs->tabBar()} + extra;
        // every control in its focused look, in one picture of the window's own pixels
        QImage marked;
        for (QWidget *control : controls) {
            // Takes the focus away from the previous control too, so the first grab shows none of
            // them marked.
            s.window.setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(s.window.hasFocus());
            const QSize size = control->size();
            const QImage before = s.window.grab().toImage();
            // The first unfocused grab becomes the canvas for the combined picture. Its pixel
            // ratio is set to 1 so that later pieces can be placed by device pixels.
            if (marked.isNull()) {
                marked = before.copy();
                marked.setDevicePixelRatio(1);
            }
            // The Tab reason makes Qt treat this as a keyboard focus change; some styles draw the
            // focus frame only then.
            control->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(control->hasFocus());
            const QImage after = s.window.grab().toImage();
            QCOMPARE(control->size(), size);
            const qreal ratio = after.devicePixelRatio();
            // Widened by 3 on each side to take in a mark drawn just outside the control.
            const QRect logical = QRect(control->mapTo(&s.window, QPoint(0, 0)), size).adjusted(-3, -3, 3, 3);
            // Turns logical units into pixels of the grab and clips to the picture, so pixel() is
            // never asked outside it. At ratio 1.5 a 100 x 30 control at (11, 23) widens to 106 x
            // 36 at (8, 20) and becomes 159 x 54 at (12, 30).
            const QRect area = QRect(logical.topLeft() * ratio, logical.size() * ratio).intersected(after.rect());
            int changed = 0;
            // bottom() and right() are the last row and column inside the rectangle, hence <=.
            // Each comparison adds 1 or 0 to the count.
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    changed += TextContrast::contrast(before.pixel(x, y), after.pixel(x, y)) >= 3.0;
            QVERIFY2(changed >= 20, qPrintable(QStringLiteral("%1: %2 pixels marked")
                                                   .arg(QString::fromLatin1(control->metaObject()->className()))
                                                   .arg(changed)));
            QImage piece = after.copy(area);
            // With its ratio left at 1.5 the piece would be drawn smaller than the area it was cut
            // from.
            piece.setDevicePixelRatio(1);
            // The temporary painter ends with this statement, leaving the picture free for the
            // next round and for saving.
            QPainter(&marked).drawImage(area.topLeft(), piece);
        }
        const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        // An unset variable counts as 1. A scaled run gets its own file name and does not
        // overwrite the pictures of the plain one.
        const bool scaled = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")) != QLatin1String("1");
        QVERIFY(marked.save(dir + (dark ? "/looks-focus-dark" : "/looks-focus-light") +
                            (scaled ? QStringLiteral("-150.png") : QStringLiteral(".png"))));
    }
};

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
