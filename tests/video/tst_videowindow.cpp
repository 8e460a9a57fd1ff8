// The video window on a real X server with a window manager: its flags, keys and menus in the
// door and the call window, the address dialog, the door button over a playing area, the
// places kept per layout, and screenshots of the layouts and the door button's states in both
// looks.

#include "baseforvlcwidget.h"
#include "chatterlyvid.h"
#include "chatterlyvidprocesshandler.h"
#include "iconchooser.h"
#include "languagesetter.h"
#include "instancewrapforvlc.h"
#include "mainvidwindow.h"
#include "modalscript.h"
#include "../common/freeports.h"
#include "../common/layoutchecks.h"
#include "../common/ownxserver.h"
#include "../common/xserverinput.h"
#include "ntresources.h"
#include "screennumber.h"
#include "statusitem.h"
#include "videocallsprocesshandler.h"
#include "videofixture.h"
#include "vidmode.h"
#include "vlcwidgetvideo.h"
#include "windowshots.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <memory>

using VideoFixture::ground;
using VideoFixture::shareOf;

namespace {

QSharedPointer<StatusItem> doorState(const QString &id, const QString &door)
{
    QSharedPointer<StatusItem> item(new StatusItem);
    item->id = id;
    item->doorStateFromStr(door);
    return item;
}

void hover(QWidget *w, bool in)
{
    QEvent event(in ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

bool areaShows(MainVidWindow *window, int area, QRgb colour)
{
    VlcWidgetVideo *video = window->videoWidget(area);
    return video->hasFrame() && shareOf(video->grab().toImage(), colour) > 0.5;
}

} // namespace

class TestVideoWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<RtspServerProcess> m_server;
    // streams of 1920 x 1080, far larger than any area
    std::unique_ptr<RtspServerProcess> m_bigServer;

    QString cam(int n) const { return m_server->url(QStringLiteral("/cam%1").arg(n)); }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(ntResourcesAvailable());
        StartUp::applyFont(*qApp);
        VideoFixture::prepare(m_dir);
        m_server = std::make_unique<RtspServerProcess>();
        QVERIFY(m_server->start());
        // the window in another language (its longer words) with NT_CONSOLE_LANGUAGE set, as the
        // program loads one at its start
        const QString language = qEnvironmentVariable("NT_CONSOLE_LANGUAGE");
        if (!language.isEmpty()) {
            static LanguageSetter setter;
            LanguageSetter::setTranslationsFolder(BuildPaths::binaryDir());
            setter.setLanguage(language);
        }
    }

    void init()
    {
        VideoFixture::clearSettings();
        // the pointer away from the windows: hovering is what the tests do themselves
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCursor::setPos(screen.left(), screen.bottom());
    }

    void flagsKeysAndMenusOfBothWindows()
    {
        ChatterlyVID door(nullptr, false);
        ChatterlyVID call(nullptr, true);
        MainVidWindow *d = door.getWindow();
        MainVidWindow *c = call.getWindow();
        QCOMPARE(int(d->windowFlags()), 0x801);
        QCOMPARE(int(c->windowFlags()), 0x40C01);
        QVERIFY(c->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(d->windowTitle(), QStringLiteral("Nimbletalker Cameras"));

        // the lock is the door window's: not in the call window's menu, no Ctrl+4 there
        const auto names = [](MainVidWindow *w) {
            QStringList n;
            for (QAction *a : w->actions())
                n << a->objectName();
            return n;
        };
        QCOMPARE(names(d), QStringList({"closeTransmission1", "closeTransmission2", "closeTransmission3",
                                        "closeTransmission4", "lockOn4Action", "maximizeAction", "closeAction"}));
        QVERIFY(!names(c).contains(QStringLiteral("lockOn4Action")));
        QCOMPARE(c->findChild<QAction *>("lockOn4Action")->shortcut(), QKeySequence());
        QCOMPARE(d->findChild<QAction *>("lockOn4Action")->shortcut(), QKeySequence(QStringLiteral("Ctrl+4")));
        QVERIFY(!c->findChild<QPushButton *>("pushButton_One_Four")->isEnabled());
        for (int i = 1; i <= 4; ++i)
            QVERIFY(!d->findChild<QAction *>(QStringLiteral("closeTransmission%1").arg(i))->isEnabled());

        // Ctrl+Alt+K shows and hides menu bar and tool bar together
        d->show();
        d->activateWindow();
        QVERIFY(NtTry::active(d));
        auto *menu = d->findChild<QMenuBar *>("menuBar");
        auto *tools = d->findChild<QToolBar *>("mainToolBar");
        QVERIFY(!menu->isVisible() && !tools->isVisible());
        QTest::keyClick(d, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        QTRY_VERIFY(menu->isVisible() && tools->isVisible());
        QTest::keyClick(d, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        QTRY_VERIFY(!menu->isVisible() && !tools->isVisible());

        // the call window never takes the focus from the window the user works in
        QLineEdit other;
        other.show();
        other.activateWindow();
        QVERIFY(NtTry::active(&other));
        QTRY_VERIFY_WITH_TIMEOUT(XServerInput::xFocusIsOn(&other), 10000);
        c->show();
        QVERIFY(NtTry::exposed(c));
        // a key typed once the call window shows still reaches the field: a focus the showing
        // took would have taken the key
        QVERIFY(XServerInput::typeText(QStringLiteral("x")));
        QTRY_COMPARE(other.text(), QStringLiteral("x"));
        QVERIFY(other.isActiveWindow());
        QVERIFY(!c->isActiveWindow());
    }

    // A typed address opens its area with "FROMURL" + area and never offers a door; an empty
    // one is refused and the dialog stays.
    void typedAddresses()
    {
        ChatterlyVID door(nullptr, false);
        MainVidWindow *w = door.getWindow();
        QSignalSpy doors(w, &MainVidWindow::doDefaultStuffWithTheDoor);
        ModalScript boxes;
        boxes.then(ModalScript::press(QMessageBox::Ok, &boxes));
        w->show();
        w->findChild<QAction *>("actionOkno_nr_2")->trigger();
        auto *dialog = w->findChild<QDialog *>("DialogForURL");
        QTRY_VERIFY(dialog->isVisible());
        auto *edit = dialog->findChild<QLineEdit *>("lineEdit");
        auto *buttons = dialog->findChild<QDialogButtonBox *>("buttonBox");
        edit->setText(QStringLiteral("   "));
        buttons->button(QDialogButtonBox::Ok)->click();
        QTRY_VERIFY(boxes.done());
        QCOMPARE(boxes.titles(), QStringList{QStringLiteral("Warning!")});
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Provide an URL or choose 'Cancel'.")});
        QVERIFY(dialog->isVisible());
        WindowShots::save(dialog, QStringLiteral("video-url-dialog"), false);

        edit->setText(cam(2));
        buttons->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(w->areaIdExtNo(2), QStringLiteral("FROMURL2"));
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(w, 2, ground(2)), 5000);
        // area 1 has no stream: it shows the camera logo; menu and tool bar for the picture
        QVERIFY(!w->videoWidget(1)->hasFrame());
        w->activateWindow();
        QVERIFY(NtTry::active(w));
        QTest::keyClick(w, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            WindowShots::save(w, QStringLiteral("video-window-idle-area-and-menus"), dark);
        }
        WindowShots::applyLook(false);
        QTest::keyClick(w, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        BaseForVlcWidget *overlay = w->overlay(2);
        hover(overlay, true);
        QVERIFY(!overlay->doorButton()->isVisible());
        w->onDoorStateChanged(doorState(QStringLiteral("FROMURL2"), QStringLiteral("Open")));
        QVERIFY(!overlay->doorButton()->isVisible());
        emit overlay->doorButtonPressed();
        QMetaObject::invokeMethod(w, "openAllDoors");
        QCOMPARE(doors.count(), 0);
        // the dialog keeps what was typed
        w->findChild<QAction *>("actionokno_nr_1")->trigger();
        QCOMPARE(edit->text(), cam(2));
        dialog->reject();
    }

    void doorButton()
    {
        ChatterlyVidProcessHandler owner;
        owner.setApropriateModeForIncomingLinks(QStringLiteral("50"), true);
        owner.startTransmissionInChatterlyVID({cam(3)});
        MainVidWindow *w = owner.controller()->getWindow();
        QSignalSpy doors(&owner, &ChatterlyVidProcessHandler::doDefaultStuffWithTheDoor);
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(w, 1, ground(3)), 5000);
        BaseForVlcWidget *overlay = w->overlay(1);
        QWidget *button = overlay->doorButton();
        QVERIFY(!button->isVisible());
        QCOMPARE(button->pos(), QPoint(overlay->width() - 38, overlay->height() - 38));
        w->resize(w->width() + 64, w->height() + 36);
        QTRY_COMPARE(button->pos(), QPoint(overlay->width() - 38, overlay->height() - 38));

        hover(overlay, true);
        QVERIFY(button->isVisible());
        hover(overlay, false);
        QVERIFY(!button->isVisible());

        IconChooser icons;
        const auto showsIcon = [&](int state) {
            auto *push = qobject_cast<QPushButton *>(button);
            return push->icon().pixmap(24).toImage() == icons.doorIcon(state)->pixmap(24).toImage();
        };
        // open and alarm keep the button after the mouse leaves; closed lets it go
        for (const auto &[text, state] : {std::pair<QString, int>{QStringLiteral("Open"), 2}, {QStringLiteral("Alarm"), 4}}) {
            owner.readStatusItem(doorState(QStringLiteral("50"), text));
            QVERIFY(showsIcon(state));
            hover(overlay, false);
            QVERIFY(button->isVisible());
            const QString name = QStringLiteral("video-door-%1").arg(text.toLower());
            for (bool dark : {false, true}) {
                WindowShots::applyLook(dark);
                WindowShots::save(w, name, dark);
            }
            WindowShots::applyLook(false);
        }
        owner.readStatusItem(doorState(QStringLiteral("50"), QStringLiteral("Closed")));
        QVERIFY(showsIcon(1));
        QVERIFY(!button->isVisible());
        owner.readStatusItem(doorState(QStringLiteral("51"), QStringLiteral("Open")));
        QVERIFY(!button->isVisible());

        // a press, or keypad Enter while the button shows, opens the area's door
        hover(overlay, true);
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            WindowShots::save(w, QStringLiteral("video-door-closed"), dark);
        }
        WindowShots::applyLook(false);
        qobject_cast<QPushButton *>(button)->click();
        w->activateWindow();
        QVERIFY(NtTry::active(w));
        QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(doors.count(), 2);
        QCOMPARE(doors.at(0).at(0).toString(), QStringLiteral("50"));
        QCOMPARE(doors.at(1).at(0).toString(), QStringLiteral("50"));
    }

    void callWindowShowsDoorButtonAlways()
    {
        VideoCallsProcessHandler owner;
        owner.setApropriateModeForIncomingLinks(QStringLiteral("50"), true);
        owner.openCammeraStreamCall({QStringLiteral("-forCalls"), QStringLiteral("50"), cam(1)});
        MainVidWindow *w = owner.controller()->getWindow();
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(w, 1, ground(1)), 5000);
        QWidget *button = w->overlay(1)->doorButton();
        QTRY_VERIFY(button->isVisible());
        hover(w->overlay(1), false);
        QVERIFY(button->isVisible());
        owner.readStatusItem(doorState(QStringLiteral("50"), QStringLiteral("Closed")));
        QVERIFY(button->isVisible());
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            WindowShots::save(w, QStringLiteral("video-call-window"), dark);
        }
        WindowShots::applyLook(false);
    }

    // the three layouts with their streams, as a person sees them
    void layouts_data()
    {
        QTest::addColumn<int>("streams");
        QTest::addColumn<int>("layout");
        QTest::newRow("one area") << 1 << 1;
        QTest::newRow("two areas") << 2 << 2;
        QTest::newRow("four areas") << 4 << 4;
    }
    void layouts()
    {
        QFETCH(int, streams);
        QFETCH(int, layout);
        ChatterlyVidProcessHandler owner;
        QStringList links;
        for (int i = 1; i <= streams; ++i)
            links << cam(i);
        owner.startTransmissionInChatterlyVID(links);
        MainVidWindow *w = owner.controller()->getWindow();
        QCOMPARE(owner.controller()->getScreenNumber()->getScreenNumber(), layout);
        for (int i = 1; i <= streams; ++i)
            QTRY_VERIFY_WITH_TIMEOUT(areaShows(w, i, ground(i)), 5000);
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(w->videoWidget(i)->isVisible(), i <= streams);
            if (i <= streams)
                QVERIFY2(w->videoWidget(i)->width() > w->width() / (layout == 1 ? 2 : 3),
                         qPrintable(QStringLiteral("area %1 is %2 wide").arg(i).arg(w->videoWidget(i)->width())));
        }
        QVERIFY(w->frameGeometry().intersects(w->screen()->availableGeometry()));
        QVERIFY2(WindowShots::clippedTexts(w).isEmpty(), qPrintable(WindowShots::clippedTexts(w).join('\n')));
        const QString name = QStringLiteral("video-window-%1").arg(streams);
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            WindowShots::save(w, name, dark);
        }
        WindowShots::applyLook(false);
    }

    // The door window as a person sees it at this entry's scale, screen and language: one, two
    // and four pictures, one of them a stream far larger than its area and, with four, a camera
    // that cannot be reached (its notice over the area), the door buttons showing (the door is
    // reported open). Every shown area with its picture, notice and door button lies inside the
    // window, the window inside the screen, nothing over another or cut.
    void sweep_data()
    {
        // "big": the large stream; "gone": a camera nobody answers for; else a path of the server
        QTest::addColumn<QStringList>("streams");
        QTest::newRow("one picture larger than its area") << QStringList{"big"};
        QTest::newRow("two pictures") << QStringList{"big", "/cam2"};
        QTest::newRow("four pictures, one camera not reachable") << QStringList{"big", "/cam2", "/cam3", "gone"};
    }
    void sweep()
    {
        QFETCH(QStringList, streams);
        // the program's look, as it always runs with one
        WindowShots::applyLook(false);
        if (!m_bigServer) {
            m_bigServer = std::make_unique<RtspServerProcess>(QStringList{"--size", "1920x1080"});
            QVERIFY(m_bigServer->start());
        }
        const quint16 nobody = FreePorts::udpAndTcp();
        QVERIFY(nobody);
        QStringList links;
        QHash<QString, int> colourOf; // the stream's camera, 0 for the one that cannot be reached
        for (const QString &stream : qAsConst(streams)) {
            const QString url = stream == QLatin1String("big") ? m_bigServer->url(QStringLiteral("/cam1"))
                                : stream == QLatin1String("gone")
                                    ? QStringLiteral("rtsp://127.0.0.1:%1/cam").arg(nobody)
                                    : m_server->url(stream);
            links << url;
            colourOf.insert(url, stream == QLatin1String("big") ? 1 : stream == QLatin1String("gone") ? 0 : stream.right(1).toInt());
        }
        ChatterlyVidProcessHandler owner;
        owner.setApropriateModeForIncomingLinks(QStringLiteral("50"), true);
        owner.startTransmissionInChatterlyVID(links);
        MainVidWindow *w = owner.controller()->getWindow();
        QVERIFY(NtTry::exposed(w));
        for (int area = 1; area <= links.size(); ++area) {
            const int cam = colourOf.value(w->areaUrl(area), -1);
            QVERIFY2(cam >= 0, qPrintable(QStringLiteral("area %1 plays %2").arg(area).arg(w->areaUrl(area))));
            // a wide picture in a narrow area fills a part of it between black bars
            VlcWidgetVideo *video = w->videoWidget(area);
            if (cam > 0)
                QTRY_VERIFY_WITH_TIMEOUT(video->hasFrame() && shareOf(video->grab().toImage(), ground(cam)) > 0.25, 10000);
            else
                QTRY_VERIFY_WITH_TIMEOUT(!w->overlay(area)->noticeText().isEmpty(), 15000);
        }
        owner.readStatusItem(doorState(QStringLiteral("50"), QStringLiteral("Open")));
        LayoutChecks::settle();

        // the door button and the notice lie over the picture by design; they keep clear of each
        // other and of the area's edges (below)
        static const QRegularExpression overPicture(QStringLiteral("^videoWidget_\\d .* over (buttonWidget|frame_notice) "));
        QStringList faults;
        for (const QString &fault : LayoutChecks::windowFaults(w)) {
            if (!overPicture.match(fault).hasMatch())
                faults << fault;
        }
        const QRect window = w->rect();
        const auto within = [&](QWidget *part, QWidget *in, const QString &what, int area) {
            const QRect r(part->mapTo(w, QPoint(0, 0)), part->size());
            const QRect outer(in->mapTo(w, QPoint(0, 0)), in->size());
            if (!outer.contains(r) || !window.contains(r))
                faults << QStringLiteral("area %1: %2 at %3 is not inside %4 (window %5)")
                              .arg(area)
                              .arg(what, LayoutChecks::rectText(r), LayoutChecks::rectText(outer),
                                   LayoutChecks::rectText(window));
        };
        for (int area = 1; area <= 4; ++area) {
            BaseForVlcWidget *overlay = w->overlay(area);
            const bool playing = area <= links.size();
            if (overlay->isVisible() != playing || w->videoWidget(area)->isVisible() != playing) {
                faults << QStringLiteral("area %1 is %2").arg(area).arg(playing ? "hidden" : "shown without a picture");
                continue;
            }
            if (!playing)
                continue;
            within(overlay, w->centralWidget(), QStringLiteral("the area"), area);
            within(w->videoWidget(area), overlay, QStringLiteral("the picture"), area);
            if (!overlay->doorButton()->isVisible())
                faults << QStringLiteral("area %1: no door button").arg(area);
            else
                within(overlay->doorButton(), overlay, QStringLiteral("the door button"), area);
            if (overlay->noticeFrame()->isVisible()) {
                within(overlay->noticeFrame(), overlay, QStringLiteral("the notice"), area);
                if (overlay->noticeFrame()->geometry().intersects(overlay->doorButton()->geometry()))
                    faults << QStringLiteral("area %1: the notice lies under the door button").arg(area);
            }
        }
        // the pictures as a person sees them, in both looks, nothing cut
        const QString screen = qEnvironmentVariableIsSet("NT_VIDEO_SCREEN")
                                   ? QLatin1Char('-') + qEnvironmentVariable("NT_VIDEO_SCREEN").section(QLatin1Char('x'), 0, 1)
                                   : QString();
        const QString language = qEnvironmentVariableIsSet("NT_CONSOLE_LANGUAGE")
                                     ? QLatin1Char('-') + qEnvironmentVariable("NT_CONSOLE_LANGUAGE")
                                     : QString();
        faults << WindowShots::saveInBothLooks(
            w, QStringLiteral("video-window-sweep-%1").arg(links.size()) + screen + language);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // More pictures than the call window has areas: a door phone with five cameras, or a third
    // door phone while two others show two pictures each. The new call's pictures take the
    // window in place of the others; every area that shows plays, no picture plays where it
    // cannot be seen, and nothing lies over another or outside the window.
    void morePicturesThanAreas_data()
    {
        // each answer: the door phone's extension, then its cameras ("P": the colour bars)
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("shown");
        // the fifth in address order ("/pattern") goes to area 1 again, in place of the first
        QTest::newRow("a door phone with five cameras") << QStringList{"50:1,2,3,4,P"} << QStringList{"P", "2", "3", "4"};
        QTest::newRow("a third door phone beside two with two cameras each")
            << QStringList{"50:1,2", "51:3,4", "52:P"} << QStringList{"P"};
    }
    void morePicturesThanAreas()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, shown);
        const auto urlOf = [this](const QString &camera) {
            return camera == QLatin1String("P") ? m_server->url(QStringLiteral("/pattern")) : cam(camera.toInt());
        };
        VideoCallsProcessHandler owner;
        for (const QString &answer : qAsConst(answers)) {
            const QString door = answer.section(QLatin1Char(':'), 0, 0);
            owner.setApropriateModeForIncomingLinks(door, true);
            QStringList arguments{QStringLiteral("-forCalls"), door};
            for (const QString &camera : answer.section(QLatin1Char(':'), 1).split(QLatin1Char(',')))
                arguments << urlOf(camera);
            owner.openCammeraStreamCall(arguments);
        }
        MainVidWindow *w = owner.controller()->getWindow();
        QVERIFY(NtTry::exposed(w));
        QStringList expected;
        for (const QString &camera : qAsConst(shown))
            expected << urlOf(camera);
        expected.sort();
        // the areas that play, and what each shows
        const auto playing = [w] {
            QStringList urls;
            for (int area = 1; area <= 4; ++area) {
                InstanceWrapForVLC *player = w->getInstance(area);
                if (player && player->isActive())
                    urls << w->areaUrl(area) + (w->videoWidget(area)->isVisible() ? QString() : QStringLiteral(" (hidden)"));
            }
            urls.sort();
            return urls;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(playing() == expected,
                                  qPrintable(QStringLiteral("plays %1, not %2").arg(playing().join(", "), expected.join(", "))),
                                  10000);
        for (int area = 1; area <= 4; ++area) {
            InstanceWrapForVLC *player = w->getInstance(area);
            if (player && player->isActive() && !w->areaUrl(area).endsWith(QLatin1String("/pattern")))
                QTRY_VERIFY_WITH_TIMEOUT(areaShows(w, area, ground(w->areaUrl(area).right(1).toInt())), 10000);
        }
        LayoutChecks::settle();
        static const QRegularExpression overPicture(QStringLiteral("^videoWidget_\\d .* over (buttonWidget|frame_notice) "));
        QStringList faults;
        for (const QString &fault : LayoutChecks::windowFaults(w)) {
            if (!overPicture.match(fault).hasMatch())
                faults << fault;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // still what it was once every picture came and the layout settled: no stopped area
        // came back
        QCOMPARE(playing(), expected);
    }

    // The place a session at 100 % on a 1280 x 1024 screen stored at its far corner: the window
    // that plays a stream opens wholly inside the usable area of this run's screen and scale.
    void opensInsideTheScreen()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("User_VID/WindowPos"), QRect(1280 - 920, 1024 - 522, 920, 522));
        settings.sync();
        ChatterlyVidProcessHandler owner;
        owner.startTransmissionInChatterlyVID({cam(1)});
        MainVidWindow *w = owner.controller()->getWindow();
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(w, 1, ground(1)), 5000);
        QVERIFY(NtTry::exposed(w));
        const QRect available = w->screen()->availableGeometry();
        QTRY_VERIFY2(available.contains(w->frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w->frameGeometry().x()).arg(w->frameGeometry().y())
                                    .arg(w->frameGeometry().width()).arg(w->frameGeometry().height())));
        const QString size = qEnvironmentVariableIsSet("NT_VIDEO_SCREEN")
                                 ? QLatin1Char('-') + qEnvironmentVariable("NT_VIDEO_SCREEN").section(QLatin1Char('x'), 0, 1)
                                 : QString();
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            WindowShots::save(w, QStringLiteral("video-window-placed") + size, dark);
        }
        WindowShots::applyLook(false);
    }

    // each layout keeps its own place; a place on no screen is replaced; a reset forgets the
    // window's own places only
    void placesPerLayout()
    {
        ChatterlyVID door(nullptr, false);
        ChatterlyVID call(nullptr, true);
        MainVidWindow *w = door.getWindow();
        ScreenNumber *layout = door.getScreenNumber();
        w->show();
        QVERIFY(NtTry::exposed(w));
        const QRect one(100, 120, 640, 360);
        const QRect four(200, 150, 800, 450);
        QSettings settings;
        settings.setValue(QStringLiteral("User_VID/WindowPos"), one);
        settings.setValue(QStringLiteral("User_VID/WindowPos4"), four);
        settings.setValue(QStringLiteral("User_VID/WindowPos2"), QRect(-5000, -5000, 300, 200));
        settings.setValue(QStringLiteral("User_Call/WindowPos"), QRect(10, 10, 300, 200));
        settings.sync();

        layout->setScreenNumber(4);
        w->moveMainWindowToLastPos(false);
        QTRY_COMPARE(w->size(), four.size());
        QTRY_COMPARE(w->frameGeometry().topLeft(), four.topLeft());
        layout->setScreenNumber(1);
        w->moveMainWindowToLastPos(false);
        QTRY_COMPARE(w->size(), one.size());

        layout->setScreenNumber(2);
        w->moveMainWindowToLastPos(false);
        const QRect available = QGuiApplication::screenAt(QCursor::pos())
                                    ? QGuiApplication::screenAt(QCursor::pos())->availableGeometry()
                                    : QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_COMPARE(w->size(), QSize(MainVidWindow::defaultWidth, MainVidWindow::defaultHeight));
        QTRY_COMPARE(w->frameGeometry().topLeft(), QPoint(available.right() - (w->width() + 300), 100));
        settings.sync();
        QCOMPARE(settings.value(QStringLiteral("User_VID/WindowPos2")).toRect(),
                 QRect(w->frameGeometry().topLeft(), w->size()));

        // moving the window stores the new place under the current layout after a second
        w->move(w->frameGeometry().topLeft() + QPoint(-40, 30));
        QTRY_COMPARE_WITH_TIMEOUT(settings.value(QStringLiteral("User_VID/WindowPos2")).toRect().topLeft(),
                                  w->frameGeometry().topLeft(), 3000);

        emit door.resetWindowPosReq();
        settings.sync();
        QVERIFY(!settings.contains(QStringLiteral("User_VID/WindowPos4")));
        QVERIFY(settings.contains(QStringLiteral("User_Call/WindowPos")));
        QCOMPARE(w->size(), QSize(MainVidWindow::defaultWidth, MainVidWindow::defaultHeight));
    }
};

int main(int argc, char **argv)
{
    // another screen size than the session's: an X server of the test's own, with its window
    // manager
    std::unique_ptr<OwnXServer> server;
    if (!OwnXServer::startFor("NT_VIDEO_SCREEN", server))
        return 1;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestVideoWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_videowindow.moc"
