// The console window test's fixture: the controller in console mode logged in to the PBX test
// peer (a queue, the group calls of ad-hoc conferences, two screens side by side), and the
// operator's own steps on the console window.
#pragma once

#include "../common/paintwait.h"
#include "../common/boxcloser.h"
#include "../preferences/preferencestestsupport.h"
#include "../common/linkroundtrip.h"
#include "../common/timerpass.h"
#include "consolestart.h"
#include "../common/loopwatch.h"
#include "../common/modalscript.h"
#include "../common/ownxserver.h"
#include "../common/richtextlinks.h"
#include "../common/slapdprocess.h"
#include "../common/windowshots.h"
#include "../common/xserverinput.h"
#include "../database/testsupport.h"
#include "../pbx/peerfixture.h"
#include "addcontact_addnumberwidget.h"
#include "addcontactform.h"
#include "appglobals.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "hlmb_addnewtodesktopwidget.h"
#include "hlmb_bookwidget.h"
#include "hlmb_confbuttonwidget.h"
#include "hlmb_conferencewidget.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "hlmb_historywidget.h"
#include "mytableview.h"
#include "hlmb_ldapwidget.h"
#include "hlmb_linescontainerwidget.h"
#include "hlmb_maintabscornerwidget.h"
#include "hlmb_minicallwidget.h"
#include "hlmb_clockwidget.h"
#include "hlmb_staticconferenceswidget.h"
#include "hlmb_widgetforsingleconfmember.h"
#include "transparentbuttonwidget.h"
#include "widgetfordesktop.h"
#include "xmlwindow.h"
#include "hlmbi_moreinfoform.h"
#include "ldapsettings.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "req_ans_manager.h"
#include "playwidget.h"
#include "peergroupcall.h"
#include "peerqcc.h"
#include "peersync.h"
#include "tconferencecontainerhlmb.h"
#include "preferenceswidget.h"
#include "startup.h"
#include "userinfo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolTip>
#include <QWidgetAction>
#include <QtTest>

#include <cstdio>
#include <memory>

using TestSupport::LogCapture;

class ConsoleWindowFixture : public QObject
{
protected:
    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    PeerQcc *m_qcc = nullptr;
    PeerGroupCall *m_group = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;

    MainWindowHelmsboard *w() const { return m_controller->console(); }
    HLMB_MainTabsCornerWidget *corner() const { return w()->cornerWidget(); }
    QStringList tabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < w()->mainTabs()->count(); ++i)
            texts << w()->mainTabs()->tabText(i);
        return texts;
    }
    template <typename T> T *child(QObject *in, const char *name) const
    {
        return in->findChild<T *>(QLatin1String(name));
    }
    void selectTab(const QString &text)
    {
        for (int i = 0; i < w()->mainTabs()->count(); ++i)
            if (w()->mainTabs()->tabText(i) == text)
                w()->mainTabs()->setCurrentIndex(i);
    }
    QPushButton *lockButton() const { return child<QPushButton>(corner(), "pushButton_editDesktopMode"); }
    // an entry of a drop-down chosen with the keyboard: its list opened (F4), the entry reached
    // with the arrows and taken with Enter
    static void chooseFromList(QComboBox *list, int row)
    {
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_F4);
        QAbstractItemView *view = list->view();
        QTRY_VERIFY(view->isVisible());
        for (int presses = 0; view->currentIndex().row() != row && presses < list->count(); ++presses)
            QTest::keyClick(view, view->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(view->currentIndex().row(), row);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(list->currentIndex(), row);
    }
    QLabel *lockInfo() const { return child<QLabel>(corner(), "label_info"); }
    void addContact(int id, const QString &extNo, const QString &type)
    {
        QSqlQuery q(w()->database());
        q.prepare(QStringLiteral("INSERT INTO contacts (contactid, name, extno, type) VALUES (?, ?, ?, ?)"));
        q.addBindValue(id);
        q.addBindValue(QStringLiteral("Test %1").arg(extNo));
        q.addBindValue(extNo);
        q.addBindValue(type);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    int received(const char *module, const char *request) const
    {
        return m_peer.received(QLatin1String(module), QLatin1String(request)).size();
    }
    // a call event of the operator's extension, as the PBX sends it: a caller rings or the call ends
    void sendCall(const QString &state, const QString &cr, const QString &number = QString(),
                  const QString &comment = QString())
    {
        const QString calling = QStringLiteral("<Number>%1</Number>").arg(number.toHtmlEscaped()) +
                                (comment.isEmpty() ? QString()
                                                   : QStringLiteral("<Comment>%1</Comment>").arg(comment.toHtmlEscaped()));
        m_peer.sendDocument(QStringLiteral("Calls"),
                            QStringLiteral("<Change_EV><Src_Id>%1</Src_Id><Dst_Id>%1</Dst_Id><CallsState>%2</CallsState>"
                                           "<CR>%3</CR><Calling>%4</Calling><Called><Number>201</Number></Called>"
                                           "</Change_EV>")
                                .arg(UserInfo::userId().toHtmlEscaped(), state, cr, calling));
    }
    // the desktop tab, unlocked by its corner button, the conference desktop built
    void unlockDesktop()
    {
        QTRY_VERIFY(w()->conferenceDesktop()->isInitialised());
        selectTab(QStringLiteral("Desktop"));
        QVERIFY(corner()->isLocked());
        QTest::mouseClick(lockButton(), Qt::LeftButton);
        QVERIFY(w()->isDesktopEdit());
    }
    void endCall(const QString &cr)
    {
        sendCall(QStringLiteral("Release_ST"), cr);
        QTRY_VERIFY_WITH_TIMEOUT(w()->getCallWidget()->getCalledNumber().isEmpty(), kPeerWaitMs);
    }
    // the widget has the keys, as a person gives them to it: Tab from the window's controls
    bool tabTo(QWidget *widget)
    {
        w()->activateWindow();
        if (!QTest::qWaitFor([this] { return w()->isActiveWindow() && XServerInput::xFocusIsOn(w()); },
                             TiedProcess::kEventLimitMs))
            return false;
        for (int k = 0; k < 40 && QApplication::focusWidget() != widget; ++k) {
            if (!XServerInput::pressKey(QStringLiteral("Tab")) || !passPostedEvents())
                return false;
        }
        return QApplication::focusWidget() == widget;
    }
    // a point of the window in the X screen's pixels
    QPoint onScreen(const QPoint &global) const
    {
        return (QPointF(global) * w()->devicePixelRatioF()).toPoint();
    }
    bool pointerTo(const QPoint &global)
    {
        const QPoint at = onScreen(global);
        return XServerInput::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    }
    // the pointer off the tables, where it chooses no row
    bool pointerAside() { return pointerTo(w()->geometry().topLeft() + QPoint(2, 2)); }
    // a call event on its way from the peer through the link and the softphone, on a busy machine
    static constexpr int kPeerWaitMs = NtTry::kShortestLimitMs;

    // two screens side by side on the one X screen
    static void twoScreens()
    {
        const QRect whole = QGuiApplication::primaryScreen()->geometry();
        const int half = whole.width() / 2;
        PreferencesWidget::setScreenSourceForTests([whole, half] {
            return QList<PreferencesWidget::ScreenEntry>{
                {QStringLiteral("DP-1"), QRect(whole.x(), whole.y(), half, whole.height()), QStringLiteral("Unknown")},
                {QStringLiteral("DP-2"), QRect(whole.x() + half, whole.y(), half, whole.height()),
                 QStringLiteral("Maker Model")}};
        });
    }
    static QString rectText(const QRect &r)
    {
        return QStringLiteral(" %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    void shots(const QString &name, QWidget *window = nullptr)
    {
        WindowShots::save(window ? window : w(), name, AppGlobals::isDarkMode());
    }
    // the console started and logged in as the program starts it, with the peer serving it
    void startConsole()
    {
        QVERIFY(m_dir.isValid());
        // a second run of this test takes the dark look
        ConsoleStart::prepareProcess(m_dir);
        twoScreens();
        m_modules = PeerFixture::servePeer(m_peer, QStringLiteral("201"), QStringLiteral("demo201"));
        QVERIFY(m_modules.login);
        m_modules.sync->generate(20, 2, 5, 5);
        m_qcc = new PeerQcc(&m_peer);
        m_qcc->addQueue(QStringLiteral("Sales"), QStringLiteral("300"));
        m_group = new PeerGroupCall(&m_peer);
        m_group->setOperatorNumber(QStringLiteral("201"));

        m_boxes = std::make_unique<BoxCloser>();
        m_controller = std::make_unique<Nimbletalker>();
        const QString failed = ConsoleStart::logIn(m_controller.get(), m_dir, m_peer.port());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        // the first synchronisation empties the book before it fills it: the test's own rows come
        // after it
        const auto bookRows = [this] {
            QSqlQuery q(w()->database());
            return q.exec(QStringLiteral("SELECT COUNT(*) FROM contacts")) && q.next() ? q.value(0).toInt() : -1;
        };
        const int contacts = m_modules.sync->count(PeerSync::Book) - m_modules.sync->groupCount();
        QTRY_VERIFY_WITH_TIMEOUT(m_modules.sync->rowsSent(PeerSync::Book) >= m_modules.sync->count(PeerSync::Book), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(bookRows() >= contacts, 30000);
        addContact(9001, QStringLiteral("97001"), QStringLiteral("Subscriber"));
        addContact(9002, QStringLiteral("97002"), QStringLiteral("Queue"));
        // the boxes of these tests are answered by their own scripts
        m_boxes.reset();
    }
};
