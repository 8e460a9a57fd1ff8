// The console test's fixture: the controller in console mode logged in to the PBX test peer with a
// queue, a room of eight members and the group calls of ad-hoc conferences, a private directory
// behind a proxy that can hold its connections; and the operator's own steps on the console window
// (tabs clicked, calls rung and ended, a room chosen, an ad-hoc conference opened and closed).
#pragma once

#include "../common/boxcloser.h"
#include "consolestart.h"
#include "consolelayoutchecks.h"
#include "../common/holdingproxy.h"
#include "../common/modalscript.h"
#include "../common/ownxserver.h"
#include "../common/richtextlinks.h"
#include "../common/slapdprocess.h"
#include "../common/windowshots.h"
#include "../common/xserverinput.h"
#include "../database/testsupport.h"
#include "../pbx/peerfixture.h"
#include "appglobals.h"
#include "bookcontactsitemdelegate.h"
#include "bookheaderview.h"
#include "consoletabwidget.h"
#include "callwidget.h"
#include "hlmb_addnewtodesktopwidget.h"
#include "hlmb_bookwidget.h"
#include "hlmb_clockwidget.h"
#include "hlmb_confbuttonwidget.h"
#include "hlmb_conferencewidget.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "hlmb_ldapwidget.h"
#include "hlmb_linescontainerwidget.h"
#include "hlmb_maintabscornerwidget.h"
#include "hlmb_minicallwidget.h"
#include "hlmb_singlestaticconferencecontainer.h"
#include "hlmb_singlestaticconferencepagewidget.h"
#include "hlmb_staticconferenceslistallwidget.h"
#include "hlmb_staticconferenceswidget.h"
#include "hlmb_staticconferencewidgetforsingleconfmember.h"
#include "hlmb_widgetforsingleconfmember.h"
#include "ldapsettings.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "mytableview.h"
#include "nimbletalker.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "peergroupcall.h"
#include "peerqcc.h"
#include "peerrooms.h"
#include "peersync.h"
#include "startup.h"
#include "tconferencecontainerhlmb.h"
#include "transparentbuttonwidget.h"
#include "userinfo.h"
#include "widgetfordesktop.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QToolButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QToolTip>
#include <QtTest>

#include <memory>

using TestSupport::LogCapture;
using namespace ConsoleLayoutChecks;

namespace {

const char *const kLongName = "Aleksandra Konstantynopolitańczykiewiczówna-Brzęczyszczykiewicz";

} // namespace

class ConsoleSteadyFixture : public QObject
{
protected:
    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    PeerGroupCall *m_group = nullptr;
    PeerRooms *m_rooms = nullptr;
    SlapdProcess m_slapd;
    HoldingProxy m_proxy;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    int m_nextCall = 900;
    // the call a test let ring and has not ended yet
    QString m_openCall;
    QString m_openCaller;

    MainWindowHelmsboard *w() const { return m_controller->console(); }
    HLMB_MainTabsCornerWidget *corner() const { return w()->cornerWidget(); }
    HLMB_MiniCallWidget *mini() const { return corner()->getMiniCallWidget(); }
    template <typename T> static T *child(QObject *in, const char *name)
    {
        return in->findChild<T *>(QLatin1String(name));
    }
    QPushButton *lockButton() const { return child<QPushButton>(corner(), "pushButton_editDesktopMode"); }
    HLMB_SingleStaticConferenceContainer *roomSlot() const { return w()->rooms()->slotAt(0); }
    HLMB_SingleStaticConferencePageWidget *roomPage() const { return roomSlot()->getPageWidget(); }
    // a tab's title as the program shows it in the language of the run
    static QString shown(const QString &text)
    {
        return QCoreApplication::translate("MainWindowHelmsboard", text.toUtf8().constData());
    }
    int tabIndex(const QString &text) const
    {
        for (int i = 0; i < w()->mainTabs()->count(); ++i)
            if (w()->mainTabs()->tabText(i) == shown(text))
                return i;
        return -1;
    }
    // a tab chosen as the operator chooses it: a click on it in the tab bar
    void clickTab(int index)
    {
        QTabBar *bar = w()->mainTabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        QTRY_COMPARE(w()->mainTabs()->currentIndex(), index);
    }
    void clickTab(const QString &text)
    {
        const int index = tabIndex(text);
        QVERIFY2(index >= 0, qPrintable(text));
        clickTab(index);
    }
    // screenshots named after the screen of the run where it is not the session's, and after the
    // language where it is not English
    void shots(const QString &name, QWidget *window = nullptr)
    {
        QString full = name;
        const QString screen = qEnvironmentVariable("NT_CONSOLE_SCREEN").section(QLatin1Char('x'), 0, 1);
        if (!screen.isEmpty())
            full += QLatin1Char('-') + screen;
        const QString language = qEnvironmentVariable("NT_CONSOLE_LANGUAGE");
        if (!language.isEmpty())
            full += QLatin1Char('-') + language;
        WindowShots::save(window ? window : w(), full, AppGlobals::isDarkMode());
    }
    // a call of the operator's extension as the PBX sends it: it rings, connects or ends
    void sendCall(const QString &state, const QString &cr, const QString &number)
    {
        if (state == QLatin1String("NewCall_ST")) {
            m_openCall = cr;
            m_openCaller = number;
        }
        m_peer.sendDocument(QStringLiteral("Calls"),
                            QStringLiteral("<Change_EV><Src_Id>%1</Src_Id><Dst_Id>%1</Dst_Id><CallsState>%2</CallsState>"
                                           "<CR>%3</CR><Calling><Number>%4</Number></Calling><Called><Number>201</Number>"
                                           "</Called></Change_EV>")
                                .arg(UserInfo::userId().toHtmlEscaped(), state, cr, number));
    }
    void endCall(const QString &cr, const QString &number)
    {
        sendCall(QStringLiteral("Release_ST"), cr, number);
        m_openCall.clear();
        QTRY_VERIFY_WITH_TIMEOUT(w()->getCallWidget()->getCalledNumber().isEmpty(), kPeerWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!mini()->isCallShown(), kPeerWaitMs);
    }
    // a call event on its way from the peer through the link and the softphone, on a busy machine
    static constexpr int kPeerWaitMs = NtTry::kShortestLimitMs;

    // The widgets whose place the operator aims at on the current tab: the tab bar, the page and
    // its tiles number 1, 50 and 200 (the last one where there are fewer), with where they are on
    // the screen.
    QMap<QString, QWidget *> aimedAt() const
    {
        QMap<QString, QWidget *> found;
        found.insert(QStringLiteral("tab bar"), w()->mainTabs()->tabBar());
        QWidget *page = w()->mainTabs()->currentWidget();
        found.insert(QStringLiteral("page"), page);
        const auto tiles = [&found](int columns, int rows, const std::function<QWidget *(int, int)> &at) {
            for (int n : {1, 50, 200}) {
                const int index = qMin(n, columns * rows) - 1;
                if (index >= 0)
                    found.insert(QStringLiteral("tile %1").arg(n), at(index % columns, index / columns));
            }
        };
        if (page == w()->conferenceDesktop()) {
            HLMB_ConferenceWidget *d = w()->conferenceDesktop();
            tiles(d->columns(), d->rows(), [d](int x, int y) { return static_cast<QWidget *>(d->tileAt(x, y)); });
        } else if (page->isAncestorOf(w()->desktopManager())) {
            HLMB_DesktopWidget *d = w()->desktopManager()->desktop(0);
            const QSize grid = d->getColsAndRows();
            tiles(grid.width(), grid.height(), [d](int x, int y) { return static_cast<QWidget *>(d->tileAt(x, y)); });
        } else if (page->isAncestorOf(w()->book())) {
            found.insert(QStringLiteral("book rows"), w()->book()->table()->viewport());
        } else if (page->isAncestorOf(w()->rooms())) {
            HLMB_SingleStaticConferencePageWidget *p = roomPage();
            tiles(p->columns(), p->rows(), [p](int x, int y) { return static_cast<QWidget *>(p->tileAt(x, y)); });
        }
        return found;
    }
    QMap<QString, QRect> places() const
    {
        QMap<QString, QRect> where;
        const QMap<QString, QWidget *> widgets = aimedAt();
        for (auto it = widgets.cbegin(); it != widgets.cend(); ++it)
            where.insert(it.key(), it.value() ? onScreen(it.value()) : QRect());
        return where;
    }
    static QString moved(const QMap<QString, QRect> &before, const QMap<QString, QRect> &now)
    {
        QStringList out;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (now.value(it.key()) != it.value())
                out << it.key() + QStringLiteral(": ") + rectText(it.value()) + QStringLiteral(" -> ") +
                           rectText(now.value(it.key()));
        }
        return out.join(QStringLiteral("; "));
    }
    // the corner's parts that show: none lies over another, and no text of it is cut
    QString cornerOverlaps() const
    {
        QList<QWidget *> parts;
        for (const char *name : {"pushButton_answer", "pushButton_hangUp", "pushButton_miconoff", "label_time",
                                 "label_name", "label_currentState"})
            if (QWidget *p = child<QWidget>(mini(), name); p && p->isVisible())
                parts << p;
        for (const char *name : {"frame_edit", "widget_staticConferenceEdit", "widget_clock", "pushButton_preferences",
                                 "pushButton_mainClose"})
            if (QWidget *p = child<QWidget>(corner(), name); p && p->isVisible())
                parts << p;
        QStringList found;
        for (int i = 0; i < parts.size(); ++i)
            for (int j = i + 1; j < parts.size(); ++j)
                if (onScreen(parts[i]).intersects(onScreen(parts[j])))
                    found << parts[i]->objectName() + QStringLiteral(" over ") + parts[j]->objectName();
        for (QWidget *p : parts) {
            if (!onScreen(corner()).contains(onScreen(p)))
                found << p->objectName() + QStringLiteral(" outside the corner");
            // the left column may stand beside the corner's row for a call, never under it
            if (w()->leftColumn()->isVisible() && onScreen(w()->leftColumn()).intersects(onScreen(p)))
                found << p->objectName() + QStringLiteral(" over the left column");
        }
        found << WindowShots::clippedTexts(corner());
        return found.join(QStringLiteral("; "));
    }

    // the room of eight chosen for the first place of the rooms tab through the chooser
    void chooseRoom()
    {
        if (!roomSlot()->isFree())
            return;
        clickTab(QStringLiteral("Conference\nrooms"));
        auto *add = child<QPushButton>(roomSlot()->getCardWidget(), "pushButton_addStaticConference");
        QVERIFY(add);
        // after a lost link the card says so until the console is logged in again; the room the
        // operator chose before then comes back to its place by itself
        QTRY_VERIFY_WITH_TIMEOUT(add->isVisible() || !roomSlot()->isFree(), 2 * kPeerWaitMs);
        if (!roomSlot()->isFree()) {
            WAIT_VERIFY2(roomPage()->tileOfMember(QStringLiteral("3008")) != nullptr,
                     "the chosen room's members never came from the PBX");
            return;
        }
        // The chooser lists the rooms the console knows: just after a new login it may open with
        // none yet. The operator then closes it and opens it again; the test does so too, rather
        // than wait on a chooser that stays empty (another box over it is closed likewise).
        for (int attempt = 0; attempt < 10 && roomSlot()->isFree(); ++attempt) {
            ModalScript script;
            bool chosen = false;
            int emptyTicks = 0;
            script.then([&chosen, &emptyTicks](QWidget *modal) {
                auto *chooser = qobject_cast<HLMB_StaticConferencesListAllWidget *>(modal);
                if (!chooser || chooser->list()->count() < 1) {
                    // a few seconds of the script's ticks
                    if (++emptyTicks < 300)
                        return false;
                    if (auto *dialog = qobject_cast<QDialog *>(modal))
                        QTimer::singleShot(0, dialog, &QDialog::reject);
                    return true;
                }
                chooser->list()->setCurrentRow(0);
                chosen = true;
                QTimer::singleShot(0, chooser, [chooser] {
                    QTest::mouseClick(child<QPushButton>(chooser, "pushButton_ok"), Qt::LeftButton);
                });
                return true;
            });
            QTRY_VERIFY_WITH_TIMEOUT(add->isVisible() || !roomSlot()->isFree(), 2 * kPeerWaitMs);
            if (!roomSlot()->isFree())
                break;
            QTest::mouseClick(add, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(script.done(), kPeerWaitMs);
            if (chosen)
                QTRY_VERIFY_WITH_TIMEOUT(!roomSlot()->isFree(), kPeerWaitMs);
            else
                (void)QTest::qWaitFor([this] { return !roomSlot()->isFree(); }, 2000);
        }
        QVERIFY2(!roomSlot()->isFree(), "the room chooser never listed a room");
        WAIT_VERIFY2(roomPage()->tileOfMember(QStringLiteral("3008")) != nullptr,
                     "the chosen room's members never came from the PBX");
        QTRY_VERIFY(roomSlot()->isSelected());
    }
    // the lock of the current tab clicked until the corner shows the wanted state
    void setUnlocked(bool unlocked)
    {
        if (corner()->isLocked() != unlocked)
            return;
        QTest::mouseClick(lockButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(corner()->isLocked() != unlocked, kPeerWaitMs);
    }
    // an ad-hoc conference opened as the operator opens one: on a free cell of the unlocked desktop
    void openAdHocConference()
    {
        if (w()->isConferenceShown())
            return;
        QTRY_VERIFY(w()->conferenceDesktop()->isInitialised());
        clickTab(QStringLiteral("Desktop"));
        setUnlocked(true);
        HLMB_DesktopWidget *desktop = w()->desktopManager()->desktop(0);
        WidgetForDesktop *tile = nullptr;
        for (int y = 0; y < 10 && !tile; ++y)
            for (int x = 0; x < 10 && !tile; ++x)
                if (WidgetForDesktop *t = desktop->tileAt(x, y); t && t->isFree() && t->isVisible())
                    tile = t;
        QVERIFY(tile);
        TransparentButtonWidget *addConference = tile->overlayButton(6);
        QVERIFY(addConference && addConference->isVisible());
        QTest::mouseClick(addConference->button(), Qt::LeftButton);
        QTRY_VERIFY(w()->isConferenceShown());
        QTRY_COMPARE(w()->mainTabs()->currentWidget(), static_cast<QWidget *>(w()->conferenceDesktop()));
        QVERIFY(corner()->isLocked());
    }
    void closeAdHocConference()
    {
        if (!w()->isConferenceShown())
            return;
        HLMB_ConfButtonWidget *panel = w()->linesPanel()->conferenceSlot()->controlPanel();
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::No, &script));
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_close"), Qt::LeftButton);
        QTRY_VERIFY(!w()->isConferenceShown());
    }
    // the operator's own search typed into the directory tab and started with its button
    void searchDirectory(const QString &text)
    {
        auto *field = child<QLineEdit>(w()->ldap(), "lineEdit_search");
        field->clear();
        QTest::keyClicks(field, text);
        QTest::mouseClick(child<QPushButton>(w()->ldap(), "pushButton_search"), Qt::LeftButton);
    }
    QString directoryState() const { return child<QLabel>(w()->ldap(), "label_state")->text(); }
    // a click through the X server on a widget that must be the one on top there
    void clickThroughServer(QWidget *target)
    {
        QTRY_VERIFY2(topmostAt(target).isEmpty(), qPrintable(target->objectName() + QStringLiteral(" under ") +
                                                             topmostAt(target)));
        QVERIFY(XServerInput::clickOn(target));
    }
    // a text field clicked through the X server until it has the keyboard's focus: on a busy
    // machine the field may still be moving into sight (the left column scrolls the tile editor
    // into view) when the pointer goes to it, so a second click follows a missed one
    void clickIntoField(QLineEdit *field)
    {
        const auto state = [field] {
            QWidget *focus = QApplication::focusWidget();
            return QStringLiteral("%1 at %2; focus on %3, active window %4")
                .arg(field->objectName(), rectText(onScreen(field)),
                     focus ? focus->objectName() : QStringLiteral("nothing"),
                     QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QStringLiteral("none"));
        };
        settle();
        clickThroughServer(field);
        if (!QTest::qWaitFor([field] { return field->hasFocus(); }, NtTry::limit(10000))) {
            qWarning("missed %s, clicking again", qPrintable(state()));
            settle();
            clickThroughServer(field);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(field->hasFocus(), qPrintable(state()), kPeerWaitMs);
    }
    // the pixels of each tab as the screen shows them, by the tab's text
    QMap<QString, QImage> tabPixels() const
    {
        QTabBar *bar = w()->mainTabs()->tabBar();
        const QPixmap screen = w()->screen()->grabWindow(0);
        const qreal ratio = screen.devicePixelRatio();
        QMap<QString, QImage> found;
        for (int i = 0; i < bar->count(); ++i) {
            const QRect r(bar->mapToGlobal(bar->tabRect(i).topLeft()), bar->tabRect(i).size());
            const QRect pixels((QRectF(r.topLeft() * ratio, r.size() * ratio)).toAlignedRect());
            found.insert(bar->tabText(i), screen.copy(pixels).toImage());
        }
        return found;
    }
    // the tabs whose places or pixels differ between two pictures, leaving out those named
    static QString changedTabs(const QMap<QString, QImage> &before, const QMap<QString, QImage> &now,
                               const QStringList &leftOut = {})
    {
        QStringList out;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (leftOut.contains(it.key()))
                continue;
            if (!now.contains(it.key()))
                out << it.key() + QStringLiteral(" gone");
            else if (now.value(it.key()) != it.value())
                out << it.key() + QStringLiteral(" changed");
        }
        return out.join(QStringLiteral("; "));
    }
    QMap<QString, QRect> tabPlaces() const
    {
        QTabBar *bar = w()->mainTabs()->tabBar();
        QMap<QString, QRect> where;
        for (int i = 0; i < bar->count(); ++i)
            where.insert(bar->tabText(i), QRect(bar->mapToGlobal(bar->tabRect(i).topLeft()), bar->tabRect(i).size()));
        return where;
    }
    void clickTabThroughServer(const QString &text)
    {
        QTabBar *bar = w()->mainTabs()->tabBar();
        const int index = tabIndex(text);
        QVERIFY2(index >= 0, qPrintable(text));
        // another window of the program over the tabs (the preferences, which open by themselves
        // when the link judges a login failed) would take the click
        QVERIFY2(XServerInput::clickOnTab(bar, index), qPrintable(text.simplified()));
        // the click comes back from the X server at its pace on a busy machine
        WAIT_COMPARE(w()->mainTabs()->currentIndex(), index);
    }

    // the tabs whose titles are neither whole nor begin with their first word whole, as drawn
    QString unreadableTabs() const
    {
        auto *tabs = qobject_cast<ConsoleTabWidget *>(w()->mainTabs());
        if (!tabs)
            return QStringLiteral("no console tab widget");
        QStringList out;
        for (int i = 0; i < tabs->count(); ++i) {
            const QString title = tabs->tabText(i);
            const QString drawn = tabs->shownTabText(i);
            const QString first = title.simplified().section(QLatin1Char(' '), 0, 0);
            if (drawn != title && !drawn.simplified().startsWith(first))
                out << title.simplified() + QStringLiteral(" drawn as ") + drawn.simplified();
            if (!tabs->tabBar()->rect().contains(tabs->tabBar()->tabRect(i)))
                out << title.simplified() + QStringLiteral(" outside the bar at ") + rectText(tabs->tabBar()->tabRect(i));
        }
        return out.join(QStringLiteral("; "));
    }

    // the console started and logged in as the program starts it, with the peer serving it
    void startConsole()
    {
        QVERIFY(m_dir.isValid());
        ConsoleStart::prepareProcess(m_dir);

        // the PBX: the operator's extension is a line of the PBX (no softphone), with rooms
        const QString serving = ConsoleStart::serveOperator(m_peer, m_modules);
        QVERIFY2(serving.isEmpty(), qPrintable(serving));
        auto *qcc = new PeerQcc(&m_peer);
        qcc->addQueue(QStringLiteral("Sales"), QStringLiteral("300"));
        m_group = new PeerGroupCall(&m_peer);
        m_group->setOperatorNumber(QStringLiteral("201"));
        m_rooms = new PeerRooms(&m_peer);
        PeerRooms::Room room;
        room.id = QStringLiteral("1");
        room.number = QStringLiteral("801");
        room.name = QStringLiteral("Morning briefing");
        for (int i = 0; i < 8; ++i) {
            PeerRooms::Member m;
            m.number = QString::number(3001 + i);
            m.name = i == 2 ? QString::fromUtf8(kLongName) : QStringLiteral("Member %1").arg(i + 1);
            m.visible = true;
            m.x = i % 4;
            m.y = i / 4;
            room.members << m;
        }
        m_rooms->addRoom(room);
        m_rooms->setLockAnswer(0);

        // the directory behind a proxy that can hold its connections
        m_slapd.addPerson(QStringLiteral("Jan Kowalski"), {QStringLiteral("2000")});
        // entries of hostile shape: a second name of 300,000 letters, 5,000 numbers (none ending
        // as a caller of the tests does), a name with control characters
        m_slapd.addPerson(QStringLiteral("Longname Test"), {QStringLiteral("8800009")}, {},
                          {QString(300000, QLatin1Char('x'))});
        QStringList many;
        for (int i = 0; i < 5000; ++i)
            many << QStringLiteral("88%1").arg(i, 4, 10, QLatin1Char('0')) + QLatin1Char('9');
        m_slapd.addPerson(QStringLiteral("Manynumbers Test"), many);
        m_slapd.addPerson(QStringLiteral("Ctrlname Test"), {QStringLiteral("8800019")}, {},
                          {QStringLiteral("Ctrlname") + QChar(0x01) + QStringLiteral("Bell") + QChar(0x07) +
                           QStringLiteral("Escape") + QChar(0x1b) + QStringLiteral("[31mRed")});
        for (int i = 0; i < 50; ++i)
            m_slapd.addPerson(QStringLiteral("Person %1").arg(i, 2, 10, QLatin1Char('0')), {QString::number(6000 + i)});
        QVERIFY(m_slapd.start());
        QVERIFY(m_proxy.listen(quint16(m_slapd.port())));
        ConsoleStart::writeDirectory(QStringLiteral("127.0.0.1"), m_proxy.port(), true);

        m_boxes = std::make_unique<BoxCloser>();
        m_controller = std::make_unique<Nimbletalker>();
        const QString failed = ConsoleStart::logIn(m_controller.get(), m_dir, m_peer.port());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QTRY_VERIFY_WITH_TIMEOUT(m_modules.sync->rowsSent(PeerSync::Book) >= m_modules.sync->count(PeerSync::Book), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(tabIndex(QStringLiteral("Conference\nrooms")) >= 0, 90000);
        QVERIFY(w()->mainTabs()->isTabEnabled(tabIndex(QStringLiteral("Conference\nrooms"))));
        QVERIFY(!UserInfo::isVoipAvailable());
        m_boxes.reset();
    }
};
