// The main window on a real X server with a window manager: where it lands on a first start,
// that bringing it up activates it (also from the task bar), the live widgets over the contact
// list's rows under the mouse and their clicks, and that a later plain start of the program
// brings the running program's window forward and ends without a box.
#include "windowgeometry.h"
#include "presencewriter.h"
#include "contactlists.h"
#include "buildpaths.h"
#include "../common/boxcloser.h"
#include "../common/tiedprocess.h"
#include "../common/timerpass.h"
#include "../common/windowshots.h"
#include "../common/xserverinput.h"
#include "../history/historyfixture.h"
#include "../pbx/peerfixture.h"
#include "groupform.h"
#include "historyitemrole.h"
#include "lmbwidget.h"
#include "mainsortfilterwidget.h"
#include "mainwindowfixture.h"
#include "modelseditor.h"
#include "moreitemform.h"
#include "myitemdelegate.h"
#include "mytreeview.h"
#include "nimbletalker.h"
#include "pushbuttonowntooltip.h"
#include "statusitem.h"
#include "subscriberform.h"
#include "userwidget.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "singleinstance.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace MainWindowFixture;

class TestMainWindowX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // another program's window, which has the focus
    static std::unique_ptr<QWidget> otherWindow()
    {
        auto other = std::make_unique<QWidget>();
        other->setWindowTitle(QStringLiteral("other"));
        other->setGeometry(100, 100, 300, 200);
        other->show();
        other->activateWindow();
        return other;
    }

    static bool xdotool(const QStringList &arguments)
    {
        SpawnedTool tool;
        return tool.run(QStringLiteral("xdotool"), arguments, SpawnedTool::Events::Wait) && tool.succeeded();
    }

    // the window that holds the keyboard focus, as the X server says
    static qulonglong activeWindow()
    {
        SpawnedTool p;
        if (!p.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}, SpawnedTool::Events::Wait))
            return 0;
        return p.standardOutput().trimmed().toULongLong();
    }

    // a click of the left button at the widget's centre, as the X server delivers it
    static bool clickOn(QWidget *widget)
    {
        return XServerInput::clickAt(widget->mapToGlobal(widget->rect().center()));
    }

    // whether a list holds an entry row of that id
    static bool holds(QStandardItemModel *model, const QString &id)
    {
        const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, id, -1,
                                                   Qt::MatchExactly | Qt::MatchRecursive);
        for (const QModelIndex &index : found)
            if (index.data(HistoryItemRole::RowKind).toInt() != HistoryItemRole::GroupHeader)
                return true;
        return false;
    }

    // the windows of a process that the window manager shows under that title (without --all the
    // search takes any one of the process and the title as enough: the program's first-start
    // Settings window, still open while the log-in goes on, would count)
    static QStringList windowsOf(const QProcess &process, const QString &title)
    {
        SpawnedTool search;
        search.run(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(process.processId()), QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')},
                   SpawnedTool::Events::Wait);
        return QString::fromLatin1(search.standardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // A program that did not end: its log's last lines, whether its window is still shown and
    // active, and where each of its threads waits.
    static QString whyStillRunning(const QProcess &program, const QString &window, const QString &logPath)
    {
        QString report;
        QFile log(logPath);
        if (log.open(QIODevice::ReadOnly)) {
            const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
            report += QStringLiteral("--- the program's log, last lines:\n")
                      + lines.mid(qMax(0, lines.size() - 80)).join(QLatin1Char('\n')) + QLatin1Char('\n');
        } else {
            report += QStringLiteral("--- no log at %1\n").arg(logPath);
        }
        TiedProcess info;
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        info.waitForFinished(TiedProcess::kEventLimitMs);
        const QString mapState = QString::fromLatin1(info.readAllStandardOutput())
                                     .section(QStringLiteral("Map State: "), 1, 1)
                                     .section(QLatin1Char('\n'), 0, 0);
        report += QStringLiteral("--- window %1: map state %2, %3\n")
                      .arg(window, mapState.isEmpty() ? QStringLiteral("(gone)") : mapState,
                           activeWindow() == window.toULongLong() ? QStringLiteral("active") : QStringLiteral("not active"));
        if (!QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty()) {
            TiedProcess gdb;
            gdb.setProcessChannelMode(QProcess::MergedChannels);
            gdb.start(QStringLiteral("gdb"), {QStringLiteral("-p"), QString::number(program.processId()), QStringLiteral("-batch"),
                                              QStringLiteral("-ex"), QStringLiteral("thread apply all bt")});
            gdb.waitForFinished(90000);
            report += QStringLiteral("--- the program's threads:\n") + QString::fromLocal8Bit(gdb.readAll());
        }
        return report;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useRunFolders(m_dir);
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // On a first start the window opens at the bottom-right corner of the screen's usable area,
    // and the window manager leaves it there.
    void firstStartPlacement()
    {
        User user;
        MainWindow w(nullptr, nullptr);
        const QRect expected = WindowGeometry::builtInDefault(QGuiApplication::primaryScreen()->availableGeometry());
        QCOMPARE(w.geometry(), expected);
        w.show();
        QVERIFY(NtTry::exposed(&w));
        // the window manager handles the request for the focus after it has placed the window: a
        // move of its reaches the window before the focus does
        w.activateWindow();
        QVERIFY(NtTry::active(&w));
        QVERIFY(passPostedEvents());
        QCOMPARE(w.frameGeometry(), expected);
        QCOMPARE(w.geometry(), expected);
        QVERIFY(!w.findChild<QWidget *>(QStringLiteral("pushButtonResetPos"))->isVisible());
    }

    // Bringing the window up makes it the active window, also when another window had the focus
    // and when it was minimised.
    void showingActivates()
    {
        User user;
        MainWindow w(nullptr, nullptr);
        w.resetOldConnection(user.id);
        QVERIFY(NtTry::active(&w));
        auto other = otherWindow();
        QVERIFY(NtTry::active(other.get()));
        QVERIFY(w.myShowFunction(false));
        QTRY_COMPARE(QApplication::activeWindow(), &w);

        // minimised from the task bar, the window can be brought back
        w.showMinimized();
        QTRY_VERIFY(w.isMinimized());
        QVERIFY(w.isVisible());
        other->activateWindow();
        QVERIFY(NtTry::active(other.get()));
        w.onShowWindow();
        QTRY_VERIFY(!w.isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), &w);
    }

    // The mouse over CONTACTS: a contact row gets its SubscriberForm filled from its presence, a
    // header its GroupForm, the last row of a long list its MoreItemForm, which continues the
    // list. The row's buttons call, open the conversation 5 ms later, and a double click acts
    // by the preference.
    void rowWidgetsUnderTheMouse()
    {
        using namespace HistoryFixture;
        using namespace HistoryItemRole;
        User user;
        {
            QSqlQuery query(user.db);
            QVERIFY(query.exec(QStringLiteral("UPDATE user_data SET catalogNumber = %1 WHERE id = 1").arg(user.id)));
            user.db.transaction();
            contact(user.db, 1, "Ann Smith", "201", {"48221000201"});
            contact(user.db, 4, "Main gate", "204", {});
            group(user.db, 1, "Sales", true, {1, 4});
            // a favourite group longer than a page of the list
            QList<int> members;
            for (int id = 10; id < 10 + ModelsEditor::contactsPageRows + 5; ++id) {
                contact(user.db, id, QStringLiteral("Zed %1").arg(id, 5, 10, QLatin1Char('0')), QString::number(1000 + id),
                        {});
                members << id;
            }
            group(user.db, 2, "Zeds", true, members);
            user.db.commit();
        }
        MainWindow w(nullptr, nullptr);
        w.resetOldConnection(user.id);
        w.findChild<QPushButton *>(QStringLiteral("pushButtonBook"))->click();
        QVERIFY(NtTry::active(&w));
        MyTreeView *view = w.contactsView();
        const auto find = [&w](const QString &text, int kind) -> QModelIndex {
            const QModelIndexList found = w.contactsProxy()->match(w.contactsProxy()->index(0, 0), Qt::DisplayRole, text,
                                                                   -1, Qt::MatchExactly | Qt::MatchRecursive);
            for (const QModelIndex &index : found)
                if (index.data(RowKind).toInt() == kind || (kind == -1 && !index.data(Marker).toString().isEmpty()))
                    return index;
            return QModelIndex();
        };
        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("Sales"), GroupHeader).isValid(), 15000);
        QSharedPointer<StatusItem> ann(new StatusItem);
        ann->id = QStringLiteral("501");
        ann->state = QStringLiteral("FREE");
        ann->appState = QStringLiteral("BUSY");
        ann->mobile = 1;
        w.readStatusItem(ann);
        QSharedPointer<StatusItem> gate(new StatusItem);
        gate->id = QStringLiteral("504");
        gate->doorState = 2;
        w.readStatusItem(gate);
        QTRY_COMPARE(w.presenceWriter()->writesPending(), 0);
        // the lists' repaint a second after the last presence closes the row widgets: it goes first
        QVERIFY(passTimersOf(1000));

        const auto hover = [view](const QModelIndex &index) -> QWidget * {
            view->scrollTo(index);
            // the rows the scroll brought into view are laid out where they are drawn
            if (!passPostedEvents())
                return nullptr;
            const QRect rect = view->visualRect(index);
            // the view opens no widgets for a moment after a press: the mouse moves on until it does
            QWidget *editor = nullptr;
            int step = 0;
            (void)QTest::qWaitFor([&] {
                QTest::mouseMove(view->viewport(), rect.center() - QPoint(0, ++step % 2));
                if (!passPostedEvents())
                    return false;
                return (editor = view->indexWidget(index)) != nullptr;
            }, NtTry::limit(5000));
            return editor;
        };

        // a contact: its buttons (both shown in button order 1) and tool tip follow its presence
        AppGlobals::setButtonOrder(1);
        auto *annForm = qobject_cast<SubscriberForm *>(hover(find(QStringLiteral("501"), Entry)));
        QVERIFY(annForm);
        QCOMPARE(annForm->messageButton()->toolTipText(),
                 QString("Desktop: do not disturb\nMobile: available\n\nClick to open latest events window"));
        QSignalSpy internal(&w, &MainWindow::callInternalRequestedExtNo);
        QTest::mouseClick(annForm->callButton(), Qt::LeftButton);
        QTRY_COMPARE(internal.count(), 1);
        QCOMPARE(internal.first().first().toString(), QString("201"));
        QSignalSpy message(w.contactsDelegate(), &MyItemDelegate::buttonMessageClicked);
        QTest::mouseClick(annForm->messageButton(), Qt::LeftButton);
        QCOMPARE(message.count(), 0);
        QTRY_COMPARE(message.count(), 1);
        QCOMPARE(message.first().first().toString(), QString("1"));
        AppGlobals::setDoubleClickFunction(3);
        QSignalSpy callWindow(&w, &MainWindow::showCallWidgetCtId);
        QTest::mouseDClick(annForm, Qt::LeftButton, Qt::NoModifier, annForm->rect().center());
        QTest::mouseRelease(annForm, Qt::LeftButton, Qt::NoModifier, annForm->rect().center());
        QTRY_COMPARE(callWindow.count(), 1);
        QCOMPARE(callWindow.first(), (QVariantList{QStringLiteral("1"), false}));
        AppGlobals::setDoubleClickFunction(1);
        AppGlobals::setButtonOrder(3);

        // the door phone: its door in the message button
        auto *gateForm = qobject_cast<SubscriberForm *>(hover(find(QStringLiteral("504"), Entry)));
        QVERIFY(gateForm);
        QCOMPARE(gateForm->messageButton()->toolTipText(), QString("Doors opened\n\nClick to open latest events window"));
        // a press of the row (the list takes the right button for it) opens the contact's card
        QSignalSpy card(&w, &MainWindow::lmbMenuShowRequest);
        QTest::mouseClick(gateForm, Qt::RightButton, Qt::NoModifier, gateForm->rect().center());
        QTRY_VERIFY(card.count() >= 1);
        QCOMPARE(w.currentContact().toString(), QString("4"));
        // beside the window, whole on the screen, as the window manager leaves it
        QTRY_VERIFY(w.card()->isVisible());
        QVERIFY(NtTry::exposed(w.card()));
        QTRY_VERIFY(!w.card()->frameGeometry().intersects(w.frameGeometry()));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(w.card()->frameGeometry()));
        {
            const QRect both = w.frameGeometry().united(w.card()->frameGeometry());
            WindowShots::store(QGuiApplication::primaryScreen()
                                   ->grabWindow(0, both.x(), both.y(), both.width(), both.height())
                                   .toImage(),
                               QStringLiteral("mainwindow-card-beside"), false);
        }
        w.card()->hide();

        // a header; then the whole book, whose last row "Show more" continues the list past its
        // first page
        QVERIFY(qobject_cast<GroupForm *>(hover(find(QStringLiteral("Sales"), GroupHeader))));
        auto *lists = w.filterBar()->findChild<QComboBox *>(QStringLiteral("comboBoxChoseGroup"));
        QVERIFY(lists);
        lists->setCurrentIndex(lists->findText(QStringLiteral("All Contacts")));
        QTRY_VERIFY_WITH_TIMEOUT(find(HistoryItemRole::moreMarker(), -1).isValid(), 15000);
        auto *more = qobject_cast<MoreItemForm *>(hover(find(HistoryItemRole::moreMarker(), -1)));
        QVERIFY(more);
        for (bool dark : {false, true}) {
            AppGlobals::setDarkMode(dark);
            WindowShots::applyLook(dark);
            // the new look's repaint has been posted; the picture waits for the X server itself
            QVERIFY(passPostedEvents());
            WindowShots::save(&w, QStringLiteral("mainwindow-contacts-more"), dark);
        }
        AppGlobals::setDarkMode(false);
        WindowShots::applyLook(false);
        // the change of look may have closed the row's widget
        more = qobject_cast<MoreItemForm *>(hover(find(HistoryItemRole::moreMarker(), -1)));
        QVERIFY(more);
        emit more->loadMoreItems(false);
        QTRY_VERIFY_WITH_TIMEOUT(!find(HistoryItemRole::moreMarker(), -1).isValid(), 10000);
        QTRY_VERIFY(find(QStringLiteral("%1").arg(10 + ModelsEditor::contactsPageRows + 4 + 500), Entry).isValid());
    }

    // Typing right after a click on a tab starts one clean search, whichever list the tab shows
    // and whatever had the focus before: the first key and the rest typed, as typed,
    // into the search line, never a choice of the group drop-down; the list then shows what
    // matches. Typing into the user panel starts the same search.
    void typingAfterATabClick_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("startOnContacts");
        QTest::addColumn<QString>("focusFirst");
        QTest::addColumn<int>("tabNumber");
        QTest::newRow("CONTACTS") << "pushButtonBook" << false << "" << 2;
        QTest::newRow("CONTACTS, the group drop-down used before")
            << "pushButtonBook" << true << "comboBoxChoseGroup" << 2;
        QTest::newRow("RECENTS, the group drop-down used before")
            << "pushButtonHistory" << true << "comboBoxChoseGroup" << 1;
        QTest::newRow("RECENTS") << "pushButtonHistory" << false << "" << 1;
        QTest::newRow("no click, the user panel has the focus") << "" << false << "userWidget" << 1;
    }

    void typingAfterATabClick()
    {
        using namespace HistoryFixture;
        QFETCH(QString, tab);
        QFETCH(bool, startOnContacts);
        QFETCH(QString, focusFirst);
        QFETCH(int, tabNumber);
        User user;
        {
            QSqlQuery query(user.db);
            QVERIFY(query.exec(QStringLiteral("UPDATE user_data SET catalogNumber = %1 WHERE id = 1").arg(user.id)));
            user.db.transaction();
            contact(user.db, 1, "Ann Smith", "201", {"48221000201"});
            contact(user.db, 2, "Calvin Brown", "202", {"48221000202"});
            group(user.db, 1, "Sales", true, {1, 2});
            const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            history(user.db, now, 1, 3, "201", 0, "Ann Smith");
            history(user.db, now, 1, 1, "202", 0, "Calvin Brown");
            user.db.commit();
        }
        MainWindow w(nullptr, nullptr);
        w.resetOldConnection(user.id);
        QVERIFY(NtTry::active(&w));
        QTRY_VERIFY_WITH_TIMEOUT(holds(w.contactsModel(), QStringLiteral("501")), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(holds(w.recentsModel(), QStringLiteral("501")), 15000);
        auto *groups = w.filterBar()->findChild<QComboBox *>(QStringLiteral("comboBoxChoseGroup"));
        const QString group = groups->currentText();

        if (startOnContacts)
            w.findChild<QPushButton *>(QStringLiteral("pushButtonBook"))->click();
        if (!focusFirst.isEmpty()) {
            // the panel's own form renames it
            QWidget *first = focusFirst == QLatin1String("userWidget") ? w.findChild<UserWidget *>()
                                                                       : w.findChild<QWidget *>(focusFirst);
            QVERIFY(first);
            first->setFocus(Qt::MouseFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), first);
        }
        if (!tab.isEmpty())
            QVERIFY(clickOn(w.findChild<QPushButton *>(tab)));
        QTRY_COMPARE(w.currentTabNumber(), tabNumber);
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("cal")}));
        auto *line = w.findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
        QTRY_COMPARE(line->text(), QString("cal"));
        QCOMPARE(groups->currentText(), group);
        QTRY_COMPARE(w.contactLists()->currentSearchText(), QString("cal"));
        QStandardItemModel *shown = tabNumber == 2 ? w.contactsModel() : w.recentsModel();
        QTRY_VERIFY_WITH_TIMEOUT(!holds(shown, QStringLiteral("501")) && holds(shown, QStringLiteral("502")), 10000);
    }

    // Without a tray there is no way back to a hidden window: the program, logged in to the PBX
    // test peer, ends when the window manager closes its window, as it does from Quit, with its
    // account kept and its database whole.
    void closingWithoutATrayEndsTheProgram()
    {
        PbxPeer peer;
        PeerFixture::PeerModules modules = PeerFixture::servePeer(peer, QStringLiteral("201"), QStringLiteral("demo201"));
        QVERIFY(modules.login);
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        // an instance of its own: a program left by an earlier run that was cut off must not take
        // this run's start over as a second start of itself
        const QString instance = QStringLiteral("x11close%1").arg(QCoreApplication::applicationPid());
        const QString config = m_dir.filePath(QStringLiteral("close.korvel-config"));
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nlogin=201\npassword=demo201\n").arg(peer.port()).toUtf8());
        f.close();

        TiedProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.start(BuildPaths::binaryDir() + QStringLiteral("/nimbletalker"),
                      {QStringLiteral("-instance"), instance, QStringLiteral("-noUpdate"), QStringLiteral("-acf"), config});
        QVERIFY2(program.waitForStarted(TiedProcess::kEventLimitMs), qPrintable(program.errorString()));
        // a program started beside a full machine's load takes its time to log in and to end
        QTRY_VERIFY_WITH_TIMEOUT(modules.login->successfulLogins() >= 1, 120000);
        QStringList windows;
        QTRY_VERIFY_WITH_TIMEOUT(!(windows = windowsOf(program, QStringLiteral("Nimbletalker"))).isEmpty(), 20000);
        QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), windows.first()}));
        // the key goes to the window manager only once the window holds the focus
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == windows.first().toULongLong(), 20000);
        // the window manager's own close of the active window
        const QString pressed = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
        const QString folder = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Korvel/Nimbletalker_") + instance;
        // the exit sequence lets each thread finish its work: generous on a loaded machine
        if (!program.waitForEnd()) {
            // the log and the folder go with the test: what tells a lost key from a stuck exit
            // step is kept in the test's output
            qWarning("alt+F4 pressed at %s\n%s", qPrintable(pressed),
                     qPrintable(whyStillRunning(program, windows.first(), folder + QStringLiteral("/chatterlyLog.log"))));
            QFAIL(qPrintable(QStringLiteral("after the window manager's close: ") + QLatin1String(program.whyNotEnded())));
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        QFile log(folder + QStringLiteral("/chatterlyLog.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        const int exit = text.lastIndexOf(QStringLiteral("MainWindow::on_pushButtonClose_clicked()"));
        QVERIFY2(exit >= 0, qPrintable(text.right(3000)));
        QVERIFY(text.indexOf(QStringLiteral("Nimbletalker::~Nimbletalker"), exit) > exit);
        QVERIFY(text.indexOf(QStringLiteral("Zamykam wszystkie polaczenia z baza..."), exit) > exit);
        QSettings settings(QStringLiteral("Korvel"), QStringLiteral("Nimbletalker_") + instance);
        QCOMPARE(settings.value(QStringLiteral("User/CatalogNumber")).toString(), QString("201"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("closed"));
            db.setDatabaseName(folder + QStringLiteral("/201/memory.db"));
            QVERIFY(db.open());
            QSqlQuery check(db);
            QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
            QCOMPARE(check.value(0).toString(), QString("ok"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("closed"));
    }

    // The program's controller in this process, logged in to the PBX test peer, with the guard of
    // a running program: the program started a second time without arguments brings this
    // window forward and ends silently. (Last: the controller's end closes the database to the
    // rest of the process.)
    void secondStartBringsTheWindowForward()
    {
        PbxPeer peer;
        QVERIFY(PeerFixture::servePeer(peer, QStringLiteral("201"), QStringLiteral("demo201")).login);
        const QString instance = QStringLiteral("x11second");
        QCoreApplication::setApplicationName(QStringLiteral("Nimbletalker_") + instance);
        const QString config = m_dir.filePath(QStringLiteral("peer.korvel-config"));
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nlogin=201\npassword=demo201\n")
                    .arg(peer.port())
                    .toUtf8());
        f.close();

        // the program's own boxes on the way (no secret store here) are answered
        BoxCloser boxes;

        SingleInstance guard;
        auto controller = std::make_unique<Nimbletalker>();
        // main() makes this wire, not the controller; tst_singleinstance runs it in the program itself
        connect(&guard, &SingleInstance::showWindowRequested, controller.get(), &Nimbletalker::bringWindowForward,
                Qt::DirectConnection);
        guard.listen(QCoreApplication::applicationName());
        QVERIFY(guard.isListening());
        controller->mainFunction();
        QSignalSpy loggedIn(controller->reader(), &PBXReader::loggedIn);
        controller->readNewConfFromIniFileFunction(config);
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, 45000);
        MainWindow *window = controller->standardWindow();
        QTRY_VERIFY(window->isVisible());
        QTRY_VERIFY(!controller->preferencesWindow()->isVisible());

        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        auto other = otherWindow();
        QVERIFY(NtTry::active(other.get()));

        TiedProcess later;
        later.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        later.setStandardOutputFile(QProcess::nullDevice());
        later.start(BuildPaths::binaryDir() + QStringLiteral("/nimbletalker"), {QStringLiteral("-instance"), instance});
        // a box would wait for the user: the later start ends by itself (this process answers
        // it from its event loop meanwhile)
        QVERIFY2(later.waitForEnd(), later.whyNotEnded());
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 0);
        QTRY_VERIFY(!window->isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), window);

        controller.reset();
        guard.release();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
};

QTEST_MAIN(TestMainWindowX11)
#include "tst_mainwindowx11.moc"
