// One layout sweep over the program's top-level windows, each in the state a user brings it to
// through the real main window and the controller's own wiring, logged in to the PBX test peer's
// demo on an X server of the test's own with a window manager: the main window with each of its
// tabs and its conference panel, a contact's card (Alt+Enter on the row), the new-message and
// missed-call pop-ups, a conversation (Ctrl+Enter on the row), the call window of a call the PBX
// announces, the about box and every page of the settings, with a secret store on the session bus
// and, in a run of its own, without one (the connection page's notice); in the console mode, busy as the
// demo's script makes it, each of its tabs and its tile editor, and every page of its settings. Every window is measured by one checker (layoutchecks.h): no two shown
// widgets of one parent over each other, no text cut, no control outside its window or the
// screen, the window inside the screen. A table of the windows and what each shows wrong ends
// the run; a picture of each, "sweep-<language>-<screen width>-<scale>-<window>-<look>", goes
// into the screenshots.
//
// The state is told by the environment, one program per process: NT_LANG ("en" or a shipped
// language), NT_LANG_SCREEN, NT_LANG_LOOK and QT_SCALE_FACTOR; CMake runs the table of screens,
// scales, looks and languages as entries of their own.
#include "../common/layoutchecks.h"
#include "../common/timerpass.h"
#include "../common/windowshots.h"
#include "aboutnimbletalker.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "chatterlywindow.h"
#include "conferencebuilder.h"
#include "controllerfixture.h"
#include "../console/consolebusy.h"
#include "../console/democonsole.h"
#include "historyitemrole.h"
#include "languagefixture.h"
#include "lmbwidget.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "messageboxsms.h"
#include "mytreeview.h"
#include "nimbletalker.h"
#include "peercolleagues.h"
#include "peerdemo.h"
#include "peerdemobook.h"
#include "preferenceswidget.h"
#include "../preferences/privatesecretservice.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

class TestLayoutSweep : public LanguageRunTest
{
    Q_OBJECT

    // the table: each window swept and what it shows wrong (nothing where it is right)
    QList<QPair<QString, QStringList>> m_table;
    // the session bus of the process, with or without a secret store: the connection page shows
    // a notice where none answers, so the state is the test's, never the machine's
    PrivateSecretService m_secrets;

    static QString scale()
    {
        return QString::number(qRound(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble() * 100));
    }

    static bool settled(QWidget *window)
    {
        const bool inside = window->screen() && window->screen()->availableGeometry().contains(window->frameGeometry());
        const QStringList before = LayoutChecks::layoutFaults(window);
        if (inside && before.isEmpty())
            return true;
        const QSize room = window->minimumSizeHint().expandedTo(window->minimumSize());
        if (!inside || window->width() < room.width() || window->height() < room.height())
            return false;
        return passPostedEvents() && LayoutChecks::layoutFaults(window) == before;
    }

    // the window as it shows now, measured and pictured
    void sweep(QWidget *window, const QString &name)
    {
        QVERIFY2(LanguageRun::shown(window), qPrintable(name));
        // A window whose texts changed just before it was shown (the notice of a missing secret
        // store) grows: the window manager gives it the room its layout asks for and places it,
        // later on a busy machine. What is wrong once it has both, and stays so over a pass of the
        // posted events, is a fault.
        (void)QTest::qWaitFor([window] { return settled(window); }, TiedProcess::kEventLimitMs);
        QStringList faults = LayoutChecks::windowFaults(window);
        faults.removeDuplicates();
        m_table << qMakePair(name, faults);
        WindowShots::save(window,
                          QStringLiteral("sweep-%1-%2-%3-%4")
                              .arg(LanguageRun::languageCode(), LanguageRun::screenWidth(), scale(), name),
                          LanguageRun::dark());
    }

    // the table of this state, written out; true where every window is right
    bool tableIsClean() const
    {
        bool clean = true;
        fprintf(stderr, "layout sweep %s, %s px, %s %%, %s:\n", qPrintable(LanguageRun::languageCode()),
                qPrintable(LanguageRun::screenWidth()), qPrintable(scale()),
                qPrintable(WindowShots::lookName(LanguageRun::dark())));
        for (const auto &row : m_table) {
            fprintf(stderr, "  %-32s %s\n", qPrintable(row.first),
                    row.second.isEmpty() ? "ok" : qPrintable(row.second.join(QStringLiteral("\n  %1 ").arg(QString(32, QLatin1Char(' '))))));
            clean = clean && row.second.isEmpty();
        }
        return clean;
    }

    // every page of the settings, chosen with the keys in its page list
    void sweepSettingsPages(PreferencesWidget *preferences, const QString &prefix)
    {
        auto *list = preferences->findChild<QListView *>(QStringLiteral("listView"));
        auto *stack = preferences->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        QVERIFY(list && stack);
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Home);
        QTRY_COMPARE(list->currentIndex().row(), 0);
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            if (r > 0)
                QTest::keyClick(list, Qt::Key_Down);
            QTRY_COMPARE(list->currentIndex().row(), r);
            sweep(preferences, QStringLiteral("%1-%2").arg(prefix).arg(r));
        }
    }

private slots:
    void standardWindows()
    {
        QVERIFY2(m_secrets.start(true), "no private session bus with a secret store");
        const QString problem = m_run.start(LanguageRun::languageCode(), false);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        MainWindow *window = m_run.controller->standardWindow();
        window->show();
        QVERIFY(NtTry::exposed(window));
        QTRY_VERIFY_WITH_TIMEOUT(window->recentsView()->model()->rowCount() > 0, 30000);
        const auto button = [window](const char *name) { return window->findChild<QPushButton *>(QLatin1String(name)); };

        // the pop-ups, kept until dealt with as the notification settings allow: a missed call
        // of one colleague, then a colleague's message, each dismissed by its button; then
        // announcements of several colleagues at once, which make the pop-up compact
        MessageBoxSMS *popup = m_run.controller->newMessagePopup();
        const QString unchosen = ControllerFixture::chooseBubble(*m_run.controller, 1, MessageBoxSMS::untilClicked);
        QVERIFY2(unchosen.isEmpty(), qPrintable(unchosen));
        auto *dismiss = popup->findChild<QPushButton *>(QStringLiteral("pushButton"));
        QVERIFY(dismiss);
        const auto dismissPopup = [popup, dismiss] {
            QTRY_VERIFY(dismiss->isVisible());
            QTest::mouseClick(dismiss, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 20000);
        };
        m_run.demo->colleagues()->callMissed();
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible() && popup->missedCallCount() > 0, 30000);
        QVERIFY(!popup->isCompact());
        sweep(popup, QStringLiteral("popup-missed"));
        dismissPopup();
        m_run.demo->colleagues()->writeFirst();
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible() && popup->messageCount() > 0, 30000);
        QVERIFY(!popup->isCompact());
        sweep(popup, QStringLiteral("popup-message"));
        // (the demo's colleague is chosen by chance: the next one may be the same)
        for (int i = 0; i < 10 && !popup->isCompact(); ++i) {
            const int before = popup->missedCallCount();
            m_run.demo->colleagues()->callMissed();
            QTRY_VERIFY_WITH_TIMEOUT(popup->missedCallCount() > before || popup->isCompact(), 30000);
        }
        QVERIFY(popup->isCompact());
        sweep(popup, QStringLiteral("popup-compact"));
        if (dismiss->isVisible())
            dismissPopup();
        else
            popup->hide();

        // the main window's tabs, by their buttons
        QTest::mouseClick(button("pushButtonHistory"), Qt::LeftButton);
        QTRY_VERIFY(window->isRecentsActive());
        sweep(window, QStringLiteral("mainwindow-recents"));
        QTest::mouseClick(button("pushButtonBook"), Qt::LeftButton);
        QTRY_VERIFY(!window->isRecentsActive());
        const PeerDemoBook::Person talker = m_run.demo->book().talkers(1).first();
        const auto talkerRow = [window, &talker] {
            return ControllerFixture::entryOf(window->contactsView()->model(), HistoryItemRole::Name, talker.name);
        };
        QTRY_VERIFY_WITH_TIMEOUT(talkerRow().isValid(), 30000);
        sweep(window, QStringLiteral("mainwindow-contacts"));
        if (QPushButton *cc = button("pushButtonCC"); cc && cc->isVisible()) {
            QTest::mouseClick(cc, Qt::LeftButton);
            QTRY_COMPARE(window->tabStack()->currentIndex(), 2);
            sweep(window, QStringLiteral("mainwindow-callcentre"));
            QTest::mouseClick(button("pushButtonBook"), Qt::LeftButton);
            QTRY_VERIFY(!window->isRecentsActive());
        }
        // the conference panel, opened and closed by its button where the PBX offers conferences
        if (QPushButton *conference = button("pushButton_newConference"); conference && conference->isVisible()) {
            QTest::mouseClick(conference, Qt::LeftButton);
            QTRY_VERIFY(window->conferenceBuilder()->isConferencePanelOpen());
            sweep(window, QStringLiteral("mainwindow-conference"));
            QTest::mouseClick(conference, Qt::LeftButton);
            QTRY_VERIFY(!window->conferenceBuilder()->isConferencePanelOpen());
            QTest::mouseClick(button("pushButtonBook"), Qt::LeftButton);
            QTRY_VERIFY(!window->isRecentsActive());
        }

        // the talker's card and conversation, from the row chosen in the contacts; the list may
        // have been loaded again meanwhile: the row as it is once it is back
        QModelIndex row;
        QTRY_VERIFY_WITH_TIMEOUT((row = talkerRow()).isValid(), 30000);
        window->contactsView()->setFocus();
        window->contactsView()->setCurrentIndex(row);
        QTest::keyClick(window->contactsView(), Qt::Key_Return, Qt::AltModifier);
        sweep(window->card(), QStringLiteral("card"));
        QTest::keyClick(window->card(), Qt::Key_Escape);
        QTRY_VERIFY(!window->card()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT((row = talkerRow()).isValid(), 30000);
        window->contactsView()->setFocus();
        window->contactsView()->setCurrentIndex(row);
        QTest::keyClick(window->contactsView(), Qt::Key_Return, Qt::ControlModifier);
        ChatterlyWindow *chat = m_run.controller->messagingWindow();
        sweep(chat, QStringLiteral("conversation"));
        chat->close();

        // a call the PBX announces
        m_run.peer.sendDocument(QStringLiteral("Calls"),
                                QStringLiteral("<Change_EV><CR>77</CR><CallsState>NewCall_ST</CallsState>"
                                               "<Calling><Number>%1</Number></Calling></Change_EV>")
                                    .arg(talker.extension));
        CallWidget *call = m_run.controller->softphoneManager()->callWidget();
        QVERIFY(call);
        sweep(call, QStringLiteral("callwindow"));
        m_run.peer.sendDocument(QStringLiteral("Calls"),
                                QStringLiteral("<Change_EV><CR>77</CR><CallsState>Release_ST</CallsState></Change_EV>"));

        // the about box from the product's button
        window->show();
        QTest::mouseClick(button("pushButton_korvel"), Qt::LeftButton);
        AboutNimbletalker *about = m_run.controller->aboutDialog();
        sweep(about, QStringLiteral("about"));
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(!about->isVisible());

        // the settings through the gear, every page
        QTest::mouseClick(button("pushButton_settings"), Qt::LeftButton);
        PreferencesWidget *preferences = m_run.controller->preferencesWindow();
        QVERIFY(LanguageRun::shown(preferences));
        sweepSettingsPages(preferences, QStringLiteral("settings"));

        // the secret store goes away while the settings stand open: Connect with the password to
        // be remembered is refused by it, and the open connection page shows its notice
        m_secrets.stopKeyring();
        auto *notice = preferences->findChild<QLabel *>(QStringLiteral("labelNoSecretStore"));
        auto *remember = preferences->findChild<QCheckBox *>(QStringLiteral("checkBoxPassRem"));
        auto *buttons = preferences->findChild<QWidget *>(QStringLiteral("widget_connectionButtons"));
        auto *connectButton = buttons ? buttons->findChild<QPushButton *>(QStringLiteral("pushButton")) : nullptr;
        QVERIFY(notice && remember && connectButton);
        QVERIFY(notice->isHidden());
        QVERIFY(LanguageRun::showPageOf(preferences, remember));
        if (!remember->isChecked())
            QTest::mouseClick(remember, Qt::LeftButton, Qt::NoModifier, QPoint(remember->height() / 2, remember->height() / 2));
        QVERIFY(remember->isChecked());
        QSignalSpy loggedIn(m_run.controller->reader(), &PBXReader::loggedIn);
        QVERIFY(LanguageRun::showPageOf(preferences, connectButton));
        QTest::mouseClick(connectButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isHidden(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, 30000);
        // the settings close with the login; the user opens them again to read it
        QTRY_VERIFY(!preferences->isVisible());
        QTest::mouseClick(button("pushButton_settings"), Qt::LeftButton);
        QVERIFY(LanguageRun::shown(preferences));
        QVERIFY(LanguageRun::showPageOf(preferences, notice));
        sweep(preferences, QStringLiteral("settings-0-nostore"));
        preferences->hide();

        QVERIFY2(tableIsClean(), "layout faults: see the table above");
    }

    // Where no secret store answers, the first login cannot remember the password, and the
    // connection page says so under its fields: every page of the settings in that state.
    void settingsNoSecretStore()
    {
        QVERIFY2(m_secrets.start(false), "no private session bus");
        const QString problem = m_run.start(LanguageRun::languageCode(), false);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        MainWindow *window = m_run.controller->standardWindow();
        window->show();
        QVERIFY(NtTry::exposed(window));
        PreferencesWidget *preferences = m_run.controller->preferencesWindow();
        auto *notice = preferences->findChild<QLabel *>(QStringLiteral("labelNoSecretStore"));
        QVERIFY(notice);
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isHidden(), 30000);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pushButton_settings")), Qt::LeftButton);
        QVERIFY(LanguageRun::shown(preferences));
        sweepSettingsPages(preferences, QStringLiteral("settings-nostore"));
        // the notice was there all along: the rows above are of the page with it
        QVERIFY(!notice->isHidden());
        preferences->hide();
        QVERIFY2(tableIsClean(), "layout faults: see the table above");
    }

    // The console in its busy state, as the demo's script starts it (the user an agent of two
    // queues with waiting calls, a parking that holds a call, the first desktop full of
    // colleagues): each main tab chosen on its tab, then the tile editor opened on a free tile.
    void consoleWindow()
    {
        DemoConsole::writeScriptSettings();
        m_run.demoOptions = DemoConsole::options(false);
        m_run.beforeProgram = [this](PeerDemo *demo) { return DemoConsole::arrange(demo, m_run.demoOptions.login); };
        const QString problem = m_run.start(LanguageRun::languageCode(), true);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        MainWindowHelmsboard *console = m_run.controller->console();
        QTRY_VERIFY_WITH_TIMEOUT(console->isVisible(), 20000);
        QVERIFY(NtTry::exposed(console));
        const QString busy = ConsoleBusy::waitUntilBusy(m_run.demo);
        QVERIFY2(busy.isEmpty(), qPrintable(busy));
        QTabWidget *tabs = console->mainTabs();
        for (int i = 0; i < tabs->count(); ++i) {
            QVERIFY(ConsoleBusy::clickTabOf(console, tabs->widget(i)));
            sweep(console, QStringLiteral("console-%1").arg(tabs->widget(i)->objectName()));
        }
        QVERIFY(ConsoleBusy::openTileEditor(console));
        sweep(console, QStringLiteral("console-tile-editor"));
        QVERIFY(ConsoleBusy::closeTileEditor(console));
        QVERIFY2(tableIsClean(), "layout faults: see the table above");
    }

    // The console's settings, through its gear: every page, the LDAP and desktop pages among them.
    void consoleSettings()
    {
        const QString problem = m_run.start(LanguageRun::languageCode(), true);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        MainWindowHelmsboard *console = m_run.controller->console();
        QTRY_VERIFY_WITH_TIMEOUT(console->isVisible(), 20000);
        QVERIFY(NtTry::exposed(console));
        auto *gear = console->findChild<QPushButton *>(QStringLiteral("pushButton_preferences"));
        QVERIFY(gear);
        QTest::mouseClick(gear, Qt::LeftButton);
        PreferencesWidget *preferences = m_run.controller->preferencesWindow();
        QVERIFY(LanguageRun::shown(preferences));
        sweepSettingsPages(preferences, QStringLiteral("console-settings"));
        preferences->hide();
        QVERIFY2(tableIsClean(), "layout faults: see the table above");
    }
};

NT_LANGUAGE_TEST_MAIN(TestLayoutSweep)

#include "tst_layoutsweep.moc"
