// The windows around a conversation on a real X server with a window manager, in both looks:
// screenshots of the tab labels with the all-tabs list and the close bar, of the emoji picker and
// of the image viewer; the picker hiding when another window takes the focus; the viewer's keys
// and its hover buttons from the X server's own input.
#include "../common/timerpass.h"
#include "../common/xserverinput.h"
#include "closewidget.h"
#include "conferencedatawidget.h"
#include "conferencepartrole.h"
#include "conversationfixture.h"
#include "formemojipicker.h"
#include "iconchooser.h"
#include "mytreeview.h"
#include "pbxinfo.h"
#include "imageviewerwidget.h"
#include "ntresources.h"
#include "singlealltablistform.h"
#include "startup.h"
#include "tabbarform.h"
#include "transparentbuttonwidget.h"
#include "windowshots.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

using namespace ConversationFixture;

namespace {

// Blocks until the tool has ended. QProcess::execute gives the exit code, or a negative number
// when the program cannot be started or crashes, so a machine without xdotool makes the caller's
// QVERIFY fail instead of skipping the input unnoticed.
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// the X server's pointer to that place (xdotool's wait for the move would never end when the
// pointer is there already)
bool pointerTo(const QPoint &global)
{
    if (QCursor::pos() == global)
        return true;
    // the X server counts device pixels, the program logical ones (150 % scale)
    const QPoint device = global * QGuiApplication::primaryScreen()->devicePixelRatio();
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(device.x()),
                    QString::number(device.y())});
}

// Looks through all descendants, not just the direct children, and gives null when no QPushButton
// bears that object name. The caller clicks the result unchecked, so the name has to match the one
// in the form.
QPushButton *child(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}

// The key goes to whichever window holds the X server's focus, not to a widget chosen here. Wait
// until the wanted window is active before calling this, or the key lands elsewhere.
bool pressKey(const QString &key)
{
    return xdotool({QStringLiteral("key"), key});
}

// a conversation tab bar as the messaging window builds it: one label per tab
struct TabsWindow {
    // The one member held by value. The tabs, the list and the close bar start without a parent
    // and are taken over by this window once their layouts are attached in the constructor, so
    // they are deleted with it. The two lists below hold plain pointers and own nothing.
    QWidget window;
    QTabWidget *tabs = new QTabWidget;
    QTableWidget *list = new QTableWidget;
    CloseWidget *close = new CloseWidget;
    QList<TabBarForm *> labels;
    QList<SingleAllTabListForm *> rows;

    TabsWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(tabs);
        auto *below = new QHBoxLayout;
        below->addWidget(list);
        auto *closeColumn = new QVBoxLayout;
        closeColumn->addWidget(new QLabel(QStringLiteral("Files of the conversation")));
        close->setFixedSize(24, 24);
        closeColumn->addWidget(close);
        // The stretch takes the spare height of the column, which keeps the caption and the close
        // bar together at the top beside the list.
        closeColumn->addStretch();
        below->addLayout(closeColumn);
        layout->addLayout(below);
        IconChooser icons;

        // The fullest of the three labels: name, number, status, phone state, info line, red dot
        // and a two-digit count are set together and have to fit side by side without being cut.
        // The tab bar is the parent, so the label's geometry is in tab bar coordinates, which the
        // test relies on.
        auto *person = new TabBarForm(tabs->tabBar(), false);
        person->setContactName(QStringLiteral("Anna Kowalska"));
        person->setNumberText(QStringLiteral("201"), true);
        person->setStatusIcon(icons.choseMessageIconForSubscriberWdg(QStringLiteral("AVAILABLE"), false));
        person->setCustomStateIcon(3);
        person->setPhoneState(QStringLiteral("BUSY"), QString());
        person->setInfoText(QStringLiteral("In a meeting until 15:00, then at www.example.com"));
        person->setRedDotVisible(true);
        person->setUnreadCount(12);
        person->setCurrent(true);

        auto *group = new TabBarForm(tabs->tabBar(), true);
        group->setContactName(QStringLiteral("Sales team"));
        group->setNumberText(QStringLiteral("Conference"), false);
        group->setConferenceIcon(1, true);
        group->setRedDotVisible(true);
        group->setConfirmation(2, 1, true, false);

        // Here the phone state is empty and the second argument is "On", the reverse of the first
        // label, so both ways of filling setPhoneState are laid out.
        auto *door = new TabBarForm(tabs->tabBar(), false);
        door->setContactName(QStringLiteral("Gate"));
        door->setNumberText(QStringLiteral("299"), true);
        door->setStatusIconByState(2);
        door->setPhoneState(QString(), QStringLiteral("On"));
        door->setInfoText(QStringLiteral("Back entrance"));
        door->setRedDotVisible(true);

        labels = {person, group, door};
        for (TabBarForm *label : qAsConst(labels)) {
            // The tab's own text stays empty because the label put at its left side carries all
            // the text. The index returned by addTab ties the label to its tab.
            const int i = tabs->addTab(new QWidget, QString());
            tabs->tabBar()->setTabButton(i, QTabBar::LeftSide, label);
        }

        list->setColumnCount(1);
        list->setRowCount(labels.size());
        list->horizontalHeader()->hide();
        list->verticalHeader()->hide();
        list->setShowGrid(false);
        // Runs parallel to labels: row i takes its text from here and its unread count from
        // labels.at(i), so the two lists must keep the same order and length.
        const QStringList texts = {QStringLiteral("Anna Kowalska"), QStringLiteral("Sales team"), QStringLiteral("Gate")};
        // setTabText returns the width a row needs for its text. The loop keeps the largest and
        // adds up the heights: rows reporting 120, 95 and 60 with a height of 28 each would give a
        // column of 120 and a table of 122 by 86.
        int widest = 0;
        int height = 0;
        for (int i = 0; i < labels.size(); ++i) {
            auto *row = new SingleAllTabListForm;
            widest = qMax(widest, row->setTabText(texts.at(i)));
            row->setUnreadCount(labels.at(i)->getUnreadCount());
            // The index given here comes back as the argument of closeTab; the test expects 1 from
            // the second row.
            row->setIndex(i);
            list->setCellWidget(i, 0, row);
            list->setRowHeight(i, row->height());
            height += row->height();
            rows << row;
        }
        // A second pass, because the widest row is known only after all of them have been
        // measured.
        for (SingleAllTabListForm *row : qAsConst(rows))
            row->setFixedWidth(widest);
        list->setColumnWidth(0, widest);
        list->setFixedSize(widest + 2, height + 2);
        window.resize(720, 320);
        window.move(30, 30);
    }
};

// Gives the image viewer a file to open. The ellipse has its centre on the bottom edge, so only
// its upper half shows: at 1600 by 1200 the centre is (533, 1200) with radii 800 and 400. The file
// format follows from the suffix of the path, and false means that the file could not be written.
bool writePicture(const QString &path, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(90, 160, 230));
    sky.setColorAt(1, QColor(240, 200, 120));
    // A new QImage has undefined pixels; filling the whole rectangle first gives each of them a
    // value before the ellipse goes on top.
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(40, 110, 60));
    painter.drawEllipse(QPoint(w / 3, h), w / 2, h / 3);
    painter.end();
    return image.save(path);
}

} // namespace

// QtTest runs initTestCase first, the test slots in the order of their declaration, and
// cleanupTestCase last wherever it stands. Each test goes through the light and the dark look and
// creates its windows inside the loop, after applyLook, so they are built in the new look and gone
// before the next one is applied.
class TestConversationPanelsWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // A handle to the connection opened in initTestCase. It has to be emptied before that
    // connection is removed.
    QSqlDatabase m_db;

private slots:
    void initTestCase()
    {
        QVERIFY(ntResourcesAvailable());
        StartUp::applyFont(*qApp);
        QVERIFY(m_dir.isValid());
        QVERIFY(openDatabase(m_dir.path(), QStringLiteral("202"), m_db));
        const QStringList names = {QStringLiteral("Anna Kowalska"), QStringLiteral("Bartosz Nowak"),
                                   QStringLiteral("Celina Wiśniewska-Zielińska"), QStringLiteral("Dorota <Dział IT>")};
        // Contact ids run from 1 to 4 and the numbers leave out 202, the number the database is
        // opened with: i = 0 gives 201, i = 1 gives 203, i = 2 gives 204 and i = 3 gives 205.
        // groupPanel depends on these pairs.
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(contact(m_db, i + 1, names.at(i), QString::number(201 + (i == 0 ? 0 : i + 1))));
        PBXInfo::setXmlVersion(QStringLiteral("3.9"));
    }

    void cleanupTestCase()
    {
        WindowShots::applyLook(false);
        // Assigning an empty handle drops this object's hold on the connection. Qt wants no
        // QSqlDatabase copy left in use when a connection is removed, so the order of these two
        // lines matters.
        m_db = QSqlDatabase();
        DBConnection::removeThreadConnection();
    }

    void tabLabelsAndTabList()
    {
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            TabsWindow w;
            w.window.show();
            QVERIFY(NtTry::exposed(&w.window));
            // Taken ahead of the checks, since a failing QVERIFY leaves the function at once and
            // the picture is most useful then.
            WindowShots::save(&w.window, QStringLiteral("conversation-tabs"), dark);
            const QStringList clipped = WindowShots::clippedTexts(&w.window);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(" | "))));
            // every label fits its tab, the status line inside the label
            for (TabBarForm *label : qAsConst(w.labels)) {
                // Finds the tab lying under the label's centre and asks for its rectangle. If the
                // label sits on no tab, tabAt gives -1, the rectangle is empty and the check below
                // fails.
                const QRect tab = w.tabs->tabBar()->tabRect(w.tabs->tabBar()->tabAt(label->geometry().center()));
                QVERIFY(tab.contains(label->geometry()));
                auto *info = label->findChild<QLabel *>(QStringLiteral("label_appInfo"));
                // The info line's geometry is relative to its own parent, which may be nested
                // inside the label; it is shifted into the label's coordinates before the
                // comparison. A hidden line has no place to check.
                if (info->isVisible())
                    QVERIFY(label->rect().contains(info->geometry().translated(info->parentWidget()->mapTo(label, QPoint()))));
            }
            WindowShots::save(&w.window, QStringLiteral("conversation-tabs"), dark);

            // the row under the mouse lights up; the close button of a row closes its tab
            SingleAllTabListForm *row = w.rows.at(1);
            QVERIFY(pointerTo(row->mapToGlobal(QPoint(10, row->height() / 2))));
            // The hover reaches the program through the X server and the event loop, so the style
            // is polled for instead of being read once.
            QTRY_COMPARE(row->styleSheet(), QStringLiteral("background: #f5f5f5;"));
            QSignalSpy closed(row, &SingleAllTabListForm::closeTab);
            auto *button = row->findChild<QPushButton *>(QStringLiteral("pushButton_close"));
            QVERIFY(XServerInput::clickAt(button->mapToGlobal(button->rect().center())));
            QTRY_COMPARE(closed.count(), 1);
            QCOMPARE(closed.first().at(0).toInt(), 1);
            // A point well below the window, which starts at (30, 30) and is 320 high, so the row
            // loses the pointer and must turn white again.
            QVERIFY(pointerTo(QPoint(700, 900)));
            QTRY_COMPARE(row->styleSheet(), QStringLiteral("background: white;"));
        }
    }

    void groupPanel()
    {
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            // the side frame of the messaging window: 300 pixels wide
            QWidget window;
            auto *layout = new QHBoxLayout(&window);
            layout->setContentsMargins(1, 1, 1, 1);
            layout->setSpacing(1);
            auto *conversation = new QLabel(QStringLiteral("Conversation"));
            conversation->setAlignment(Qt::AlignCenter);
            layout->addWidget(conversation, 1);
            auto *frame = new QWidget;
            frame->setFixedWidth(300);
            auto *frameLayout = new QVBoxLayout(frame);
            frameLayout->setContentsMargins(1, 1, 1, 1);
            frameLayout->setSpacing(1);
            auto *panel = new ConferenceDataWidget;
            panel->setConferenceId(QStringLiteral("UCONF9"));
            panel->setPlaceholderText(QStringLiteral("Sales team"));
            panel->setConferenceType(1);
            frameLayout->addWidget(panel);
            panel->setInfoPanel(frame);
            layout->addWidget(frame);
            panel->setParts(QStringLiteral("201;l202;203;204;205"));
            // Contact ids as text. The state and info setters take the id, whereas the writing,
            // read and call setters take the phone number: id 1 is 201, id 2 is 203 and id 3 is
            // 204, as set up in initTestCase.
            const auto id = [](int n) { return QString::number(n); };
            panel->setPartAppState(id(1), QStringLiteral("AVAILABLE"));
            panel->setPartPhoneState(id(1), QStringLiteral("BUSY"));
            panel->setPartAppInfo(id(1), QStringLiteral("Working from home, see www.example.com/plan"));
            panel->setPartAppState(id(2), QStringLiteral("BRB"));
            panel->setPartCustomState(id(2), 3);
            panel->setPartAppState(id(3), QStringLiteral("BUSY"));
            panel->setPartDndState(id(3), QStringLiteral("On"));
            panel->setPartAppInfo(id(3), QStringLiteral("On holiday until the 15th of the month, then back in the office"));
            panel->setPartIsWriting(true, QStringLiteral("203"));
            panel->setPartReadState(QStringLiteral("201"), 3);
            panel->setPartReadState(QStringLiteral("203"), 2);
            panel->setPartReadState(QStringLiteral("204"), 1);
            panel->setPartCallState(QStringLiteral("202"), 5);
            panel->setPartCallState(QStringLiteral("201"), 5);
            panel->setPartCallState(QStringLiteral("204"), 6);
            window.resize(620, 540);
            window.move(30, 30);
            window.show();
            QVERIFY(NtTry::exposed(&window));
            QCOMPARE(WindowShots::clippedTexts(&window), QStringList());
            WindowShots::save(&window, QStringLiteral("group-panel"), dark);

            // a row's menu from the X server's own pointer and button
            QStandardItemModel *model = panel->model();
            // The row is found by its exact text in the model's first column. Number 204 was given
            // call state 6 above, and the menu entry expected further down belongs to this row.
            // first() needs at least one hit.
            const QModelIndex ringing = model->indexFromItem(model->findItems(QStringLiteral("204")).first());
            MyTreeView *view = panel->view();
            const QPoint at = view->viewport()->mapToGlobal(view->visualRect(ringing).center());
            // Two moves, the first stopping 2 pixels short, so that the view gets a real motion
            // over the row. pointerTo sends nothing when the pointer is already at its target.
            QVERIFY(pointerTo(at - QPoint(2, 0)));
            QVERIFY(pointerTo(at));
            // The row under the pointer gets its editor through the hover. The right click must
            // wait for it, because the editor then covers the row.
            QTRY_VERIFY(view->isPersistentEditorOpen(ringing));
            QStringList entries;
            // the menu runs its own event loop: it is looked for until it shows (a busy machine
            // may take longer than the first look), then read and closed
            std::function<void()> readMenu;
            // Limits the search: the hundredth look without a menu gives up. With the first look
            // after 300 ms and 100 ms between looks, that is about ten seconds.
            int looks = 0;
            // The function schedules itself again through the variable it is stored in, which is
            // why readMenu is declared before it is assigned. All the locals are captured by
            // reference.
            readMenu = [&] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu) {
                    if (++looks < 100)
                        QTimer::singleShot(100, this, readMenu);
                    return;
                }
                for (QAction *a : menu->actions())
                    entries << a->text();
                QTest::qWait(100); // the X server draws after the event loop has flushed
                // The menu may reach beyond the window, so the picture covers both rectangles with
                // a margin of 4 pixels.
                const QRect area = window.frameGeometry().united(menu->geometry()).adjusted(-4, -4, 4, 4);
                // Window id 0 stands for the whole screen. The menu is a top-level window of its
                // own, so grabbing the panel's window would leave it out.
                const QImage shot = QGuiApplication::primaryScreen()
                                        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                        .toImage();
                // An unset variable counts as "1". A scaled run adds "-150" to the file name and
                // so does not overwrite the picture of the unscaled run.
                const bool scaled = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")) != QLatin1String("1");
                shot.save(WindowShots::folder() + QStringLiteral("/group-panel-menu-") + WindowShots::lookName(dark) +
                          (scaled ? QStringLiteral("-150") : QString()) + QStringLiteral(".png"));
                menu->close();
            };
            // Armed before the click: while the menu runs its own loop the code after the click
            // may not get its turn, but timers still fire.
            QTimer::singleShot(300, this, readMenu);
            // Button 3 is the right button in X11's numbering.
            QVERIFY(XServerInput::clickAt(at, 3));
            QTRY_COMPARE(entries, (QStringList{QString(), QStringLiteral("Join to conference call")}));
            QTRY_VERIFY(!QApplication::activePopupWidget());

            // the settings page of a participant
            panel->setSilenceState(true);
            child(panel, "pushButton_settings")->click();
            // the page's layout has run before the texts are measured
            QVERIFY(passPostedEvents());
            QCOMPARE(WindowShots::clippedTexts(&window), QStringList());
            WindowShots::save(&window, QStringLiteral("group-panel-settings"), dark);
            // The settings page is still open here, so the same page is measured a second time
            // with silence off and the adding mode on.
            panel->setSilenceState(false);
            panel->setAddingPartsMode(true);
            QVERIFY(passPostedEvents());
            QCOMPARE(WindowShots::clippedTexts(&window), QStringList());
            WindowShots::save(&window, QStringLiteral("group-panel-settings-adding"), dark);
        }
    }

    void emojiPicker()
    {
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            QWidget host;
            auto *edit = new QLineEdit(&host);
            edit->setGeometry(10, 10, 300, 30);
            host.setGeometry(30, 400, 500, 360);
            host.show();
            QVERIFY(NtTry::exposed(&host));
            FormEmojiPicker picker;
            // Puts the picker into the host's lower right corner, at (529, 759) for this geometry,
            // away from the line edit at the upper left that is clicked at the end.
            picker.move(host.geometry().bottomRight() - QPoint(picker.width(), picker.height()));
            picker.show();
            QVERIFY(NtTry::exposed(&picker));
            // Hiding on a loss of focus can be tested only after the picker has really had the
            // focus.
            QTRY_VERIFY(picker.isActiveWindow());
            QCOMPARE(picker.browser()->source(), QUrl(FormEmojiPicker::firstPage));
            WindowShots::save(&picker, QStringLiteral("emoji-picker"), dark);
            // the emoji are drawn in colour
            const QImage shot = picker.grab().toImage();
            // Samples every third pixel in both directions, leaving out the top 40 rows. A sample
            // counts when saturation and value are both above 120 of 255, which grey, black or
            // white drawing never reaches.
            int coloured = 0;
            for (int y = 40; y < shot.height(); y += 3)
                for (int x = 0; x < shot.width(); x += 3) {
                    const QColor c = shot.pixelColor(x, y);
                    coloured += c.saturation() > 120 && c.value() > 120;
                }
            // Each sample stands for a block of 3 by 3 pixels, so 200 of them make about 1800
            // strongly coloured pixels.
            QVERIFY2(coloured > 200, qPrintable(QString::number(coloured)));

            // Leaving the first page also prepares the check below that a picker shown again
            // starts over; without the change that comparison would prove nothing.
            picker.browser()->setSource(QUrl(QStringLiteral("qrc:/emoij/other.html")));
            // the new page's layout has run; the picture waits for the X server's drawing itself
            QVERIFY(passPostedEvents());
            WindowShots::save(&picker, QStringLiteral("emoji-picker-other"), dark);

            // another window takes the focus: the picker goes
            host.activateWindow();
            QTRY_VERIFY(!picker.isVisible());
            // shown again, it opens on its first page
            picker.show();
            QTRY_VERIFY(picker.isActiveWindow());
            QCOMPARE(picker.browser()->source(), QUrl(FormEmojiPicker::firstPage));
            // a real click elsewhere closes it too
            QVERIFY(XServerInput::clickAt(edit->mapToGlobal(edit->rect().center())));
            QTRY_VERIFY(!picker.isVisible());
        }
    }

    void imageViewer()
    {
        const QString path = m_dir.filePath(QStringLiteral("holiday photo.png"));
        // Much larger than the 657 by 481 viewer, so the fitted view and the full size are two
        // different states.
        QVERIFY(writePicture(path, 1600, 1200));
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            QWidget conversation;
            // Starts at x = 700, to the right of the viewer, which ends at 676, so the two windows
            // do not cover each other.
            conversation.setGeometry(700, 40, 300, 200);
            conversation.show();
            QVERIFY(NtTry::exposed(&conversation));
            ImageViewerWidget viewer;
            QSignalSpy focusBack(&viewer, &ImageViewerWidget::setFocusToWriteMessage);
            viewer.resize(657, 481);
            viewer.move(20, 20);
            viewer.openImage(path);
            QVERIFY(NtTry::exposed(&viewer));
            // decoded off the GUI thread
            QTRY_VERIFY(viewer.pictureState() == PictureBound::State::Ready);
            QTRY_VERIFY(viewer.isActiveWindow());
            // the pointer over the picture brings the buttons
            const QPoint onPicture = viewer.mapToGlobal(QPoint(300, 240));
            QVERIFY(pointerTo(onPicture));
            QTRY_VERIFY(viewer.saveButton()->isVisible());
            QVERIFY(viewer.copyButton()->isVisible());
            QVERIFY(viewer.sizeButton()->isVisible());
            QCOMPARE(WindowShots::clippedTexts(&viewer), QStringList());
            WindowShots::save(&viewer, QStringLiteral("image-viewer"), dark);

            QVERIFY(XServerInput::doubleClickAt(onPicture));
            QTRY_VERIFY(viewer.isFullSize());
            WindowShots::save(&viewer, QStringLiteral("image-viewer-full"), dark);
            // Escape from the keyboard: back to the fitted view, then the window goes
            QVERIFY(pressKey(QStringLiteral("Escape")));
            QTRY_VERIFY(!viewer.isFullSize());
            // The first Escape may only leave the full size. Without this check a viewer that
            // closed at once would pass too.
            QVERIFY(viewer.isVisible());
            QVERIFY(pressKey(QStringLiteral("Escape")));
            QTRY_VERIFY(!viewer.isVisible());
            // One signal for two Escapes: leaving the full size must not hand the focus back,
            // closing must.
            QCOMPARE(focusBack.count(), 1);
            // the pointer leaving takes the buttons away
            viewer.openImage(path);
            QTRY_VERIFY(viewer.pictureState() == PictureBound::State::Ready);
            QTRY_VERIFY(viewer.isActiveWindow());
            QVERIFY(pointerTo(viewer.mapToGlobal(QPoint(300, 240))));
            QTRY_VERIFY(viewer.saveButton()->isVisible());
            // Far outside the viewer, which covers x from 20 to 676 and y from 20 to 500.
            QVERIFY(pointerTo(QPoint(1200, 1000)));
            QTRY_VERIFY(!viewer.saveButton()->isVisible());
        }
    }
};

// Supplies main() with a QApplication and runs the class. The .moc include has to follow, because
// a class with Q_OBJECT defined in a .cpp file gets its meta-object code from there.
QTEST_MAIN(TestConversationPanelsWindow)
#include "tst_conversationpanelswindow.moc"
