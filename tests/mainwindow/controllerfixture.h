#pragma once
// Shared by the main window's tests that run the controller against the PBX test peer: the
// process-wide set-up and the account file a PBX administrator hands out, pointing at the peer.

#include "../common/boxcloser.h"
#include "../common/tiedprocess.h"
#include "../database/testsupport.h"
#include "../pbx/peerfixture.h"
#include "appglobals.h"
#include "chatterlysql.h"
#include "dbconnection.h"
#include "historyitemrole.h"
#include "syncpanel.h"
#include "mainwindow.h"
#include "messageboxsms.h"
#include "mytreeview.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "peersms.h"
#include "peerstatus.h"
#include "peersync.h"
#include "preferenceswidget.h"
#include "startup.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace ControllerFixture {

// folder: kept from one run of a program to the next (a restart), or a temporary one
inline void useRunFolders(const QString &folder)
{
    TestSupport::useFolders(folder);
    AppGlobals::initAlertSettings();
    AppGlobals::initGpsPermissionSettings();
    StartUp::applyFont(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
    // The test peer answers in this thread, which also paints the windows and takes their
    // screenshots: on a loaded machine it misses the watchdog's deadline, and the link it drops
    // takes the requests in flight with it. Only the peer's own drops end a connection here.
    AppGlobals::setWatchdogDisabled(true);
}
inline void useRunFolders(const QTemporaryDir &dir)
{
    useRunFolders(dir.path());
}

// an account at the peer's port, the demo account (201, "demo201") unless told; returns the file's path
inline QString accountFile(const QTemporaryDir &dir, quint16 port, const QString &login = QStringLiteral("201"),
                           const QString &password = QStringLiteral("demo201"))
{
    const QString file = dir.filePath(QStringLiteral("peer.korvel-config"));
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nlogin=%2\npassword=%3\n")
                    .arg(port)
                    .arg(login, password)
                    .toUtf8());
    return file;
}

// the peer serves the user login with that password, whose PBX id is id and number the login
inline PeerFixture::PeerModules servePeerAs(PbxPeer &peer, const QString &login, const QString &password,
                                            const QString &id)
{
    PeerFixture::PeerModules modules = PeerFixture::servePeer(peer, login, password);
    if (modules.login) {
        PeerLogin::User user = modules.login->user(login);
        user.id = id;
        user.number = login;
        modules.login->setUser(login, user);
    }
    return modules;
}

// The PBX test peer answers in the test's thread, which builds, lays out, paints and shoots the
// windows meanwhile and waits for xdotool: on a busy machine its answers to the greeting, the
// login and the watchdog's probes come later than the link's 5 to 8 s. The link would then drop the
// session, log in again, give that login up too and say the password is wrong (the preferences
// opening over the window the test works in). The link waits for the peer as long as the test
// waits for an event; a closed connection is still seen at once.
inline void linkWaitsForThePeer(PBXConnect *link)
{
    PBXConnect::Intervals patient = link->intervals();
    patient.noAnswer = patient.login = patient.wdOk = TiedProcess::kEventLimitMs;
    QMetaObject::invokeMethod(link, [link, patient] { link->setIntervals(patient); },
                              link->thread() == QThread::currentThread() ? Qt::DirectConnection
                                                                          : Qt::BlockingQueuedConnection);
}

// The started controller reads the account file and logs in; empty once it is logged in and the
// first synchronisation of both histories is over, else the event that never came. Each event
// may take long on a loaded machine (a Debug controller starting its softphone among other
// tests): a test's hang limit, not a guess of its time, bounds the wait.
inline QString logInFailure(Nimbletalker &controller, const QString &accountFile)
{
    linkWaitsForThePeer(controller.link());
    QSignalSpy loggedIn(controller.reader(), &PBXReader::loggedIn);
    QSignalSpy callsEnded(controller.database(), &ChatterlySql::parsingCallFinished);
    QSignalSpy messagesEnded(controller.database(), &ChatterlySql::parsingMsgFinished);
    controller.readNewConfFromIniFileFunction(accountFile);
    MainWindow *window = controller.standardWindow();
    if (!QTest::qWaitFor([&] { return loggedIn.count() >= 1; }, TiedProcess::kEventLimitMs))
        return QStringLiteral("the program did not log in");
    if (!QTest::qWaitFor([&] { return callsEnded.count() >= 1 && messagesEnded.count() >= 1; },
                         TiedProcess::kEventLimitMs))
        return QStringLiteral("the program logged in, but the first synchronisation of the histories did not end");
    if (!QTest::qWaitFor([sync = window->syncPanel()] { return !sync->isMsgRunning() && !sync->isCallRunning(); },
                         TiedProcess::kEventLimitMs))
        return QStringLiteral("the main window's synchronisation panel still shows a synchronisation");
    return QString();
}

inline bool logIn(Nimbletalker &controller, const QString &accountFile)
{
    return logInFailure(controller, accountFile).isEmpty();
}

// The controller started as the program starts it, reading the account file and logged in; its
// main window, or nullptr when it has none or did not log in (what went wrong in *why).
inline MainWindow *startLoggedIn(std::unique_ptr<Nimbletalker> &controller, const QString &accountFile,
                                 QString *why = nullptr)
{
    controller = std::make_unique<Nimbletalker>();
    controller->mainFunction();
    MainWindow *window = controller->standardWindow();
    const QString failure = window ? logInFailure(*controller, accountFile) : QStringLiteral("no main window");
    if (why)
        *why = failure;
    return failure.isEmpty() ? window : nullptr;
}

// The first row of a statement on the user's store, read over a connection of the test's own;
// empty when it cannot be read (sql: the test's own text, never outside text)
inline QVariantList storedRow(const QString &userId, const QString &sql)
{
    QVariantList row;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(DBConnection::databasePath(userId));
        QSqlQuery query(db);
        if (db.open() && query.exec(sql) && query.next()) {
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return row;
}

// The account's synchronisation over, waiting for it: every set's last marker the peer has given
// stored, and the window's tabs taking clicks again. While a full synchronisation runs the window
// shows its progress, and its tabs, its search line and its status buttons are greyed out: a
// click or a key there does nothing, as for the user.
inline bool synchronised(MainWindow *window, const PeerSync &sync, const QString &userId)
{
    const auto markersStored = [&] {
        const QVariantList peer{sync.marker(PeerSync::Book), sync.marker(PeerSync::HistoryCall),
                                sync.marker(PeerSync::HistoryMsg)};
        return storedRow(userId, QStringLiteral("SELECT lastBookMarker, lastHistoryMarker, lastHistMsgMarker "
                                                "FROM user_data WHERE id = 1"))
               == peer;
    };
    auto *tabs = window->findChild<QWidget *>(QStringLiteral("widget_switchView"));
    return tabs && QTest::qWaitFor([&] { return markersStored() && tabs->isEnabled(); }, NtTry::limit(30000));
}

// a column of the user's settings row as the program stored it, read over a connection of the
// test's own; -1 when it cannot be read (column: a name of the test's, never outside text)
inline int storedSetting(const QString &userId, const QString &column)
{
    const QVariantList row =
        storedRow(userId, QStringLiteral("SELECT %1 FROM user_settings WHERE id = 1").arg(column));
    return row.isEmpty() ? -1 : row.first().toInt();
}

// The subscribers of the peer's book other than the user and the door phones that `shown`
// accepts (a row the lists show already, say), in the peer's order.
template <typename Shown>
QStringList colleagues(const PeerSync &sync, const QString &ownId, Shown shown)
{
    QStringList ids;
    for (const QString &id : sync.subscriberIds())
        if (id != ownId && !PeerStatus::isDoorPhone(id) && shown(id))
            ids << id;
    return ids;
}

// the first entry row of a list of the main window (or of its groups) whose role holds the value
inline QModelIndex entryOf(const QAbstractItemModel *model, int role, const QString &value,
                           const QModelIndex &parent = QModelIndex())
{
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        if (index.data(role).toString() == value && HistoryItemRole::rowType(index) == HistoryItemRole::RowType::Entry)
            return index;
        const QModelIndex inside = entryOf(model, role, value, index);
        if (inside.isValid())
            return inside;
    }
    return QModelIndex();
}

// The user's choice of how the new-message pop-up shows, made as the user makes it: the gear of
// the main window, the notifications page chosen in the settings' list, the bubble list opened
// with a click and its entry (0 "Never", 1 "Until close", 2 "10 seconds") taken with the keys,
// the settings closed again. Returns what went wrong, empty once the pop-up follows the choice.
inline QString chooseBubble(Nimbletalker &controller, int entry, int duration)
{
    MainWindow *window = controller.standardWindow();
    PreferencesWidget *preferences = controller.preferencesWindow();
    auto *gear = window ? window->findChild<QPushButton *>(QStringLiteral("pushButton_settings")) : nullptr;
    auto *pages = preferences ? preferences->findChild<QListView *>(QStringLiteral("listView")) : nullptr;
    auto *bubble = preferences ? preferences->findChild<QComboBox *>(QStringLiteral("comboBox_bubble")) : nullptr;
    if (!gear || !pages || !bubble)
        return QStringLiteral("no gear, list of pages or bubble list");
    QTest::mouseClick(gear, Qt::LeftButton);
    if (!QTest::qWaitFor([preferences] { return preferences->isVisible(); }, NtTry::limit(20000)))
        return QStringLiteral("the gear did not show the settings");
    for (int r = 0; r < pages->model()->rowCount() && !bubble->isVisible(); ++r) {
        const QModelIndex page = pages->model()->index(r, 0);
        pages->scrollTo(page);
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, Qt::NoModifier, pages->visualRect(page).center());
        (void)QTest::qWaitFor([pages, r] { return pages->currentIndex().row() == r; }, NtTry::limit(5000));
    }
    if (!bubble->isVisible() || !bubble->isEnabled())
        return QStringLiteral("no page shows the bubble list");
    QTest::mouseClick(bubble, Qt::LeftButton);
    if (!QTest::qWaitFor([bubble] { return bubble->view()->isVisible(); }, NtTry::limit(5000)))
        return QStringLiteral("the bubble list did not open");
    QTest::keyClick(bubble->view(), Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        QTest::keyClick(bubble->view(), Qt::Key_Down);
    QTest::keyClick(bubble->view(), Qt::Key_Return);
    MessageBoxSMS *popup = controller.newMessagePopup();
    const bool followed = QTest::qWaitFor(
        [bubble, popup, entry, duration] {
            return !bubble->view()->isVisible() && bubble->currentIndex() == entry && popup->showDuration() == duration;
        },
        NtTry::limit(20000));
    preferences->close();
    return followed ? QString()
                    : QStringLiteral("the pop-up shows for %1 after entry %2 (\"%3\") was chosen")
                          .arg(popup->showDuration())
                          .arg(bubble->currentIndex())
                          .arg(bubble->currentText());
}

// The user of a test peer that serves a generated book, its histories and chat messages, logged in
// through the controller as the program starts it, while the message boxes the windows open on
// their way are closed. A test class takes it as a base, so that its cases reach the peer and the
// program by these names.
struct LoggedInUser
{
    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    // owned by the peer
    PeerSms *m_sms = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    MainWindow *m_window = nullptr;
    // PBX ids of the colleagues the start waited for, in the peer's order
    QStringList m_colleagues;

    // what the peer generates, as PeerSync::generate takes it
    struct Generated
    {
        int contacts;
        int groups;
        int calls;
        int messages;
    };

    // The run folders, the peer serving login (PBX id ownId, the demo password "demo" + login)
    // and the program logged in; then waits until at least `awaited` colleagues of the book pass
    // `shown` (listed in the contacts, say). Returns what went wrong, empty when nothing did.
    template <typename Shown>
    QString start(const QString &login, const QString &ownId, Generated generated, int awaited, Shown shown)
    {
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        useRunFolders(m_dir);
        const QString password = QStringLiteral("demo") + login;
        m_modules = servePeerAs(m_peer, login, password, ownId);
        if (!m_modules.login)
            return QStringLiteral("the peer does not listen");
        m_modules.sync->generate(generated.contacts, generated.groups, generated.calls, generated.messages);
        m_sms = new PeerSms(&m_peer, m_modules.sync, m_modules.login);
        m_boxes = std::make_unique<BoxCloser>();
        QString why;
        m_window = startLoggedIn(m_controller, accountFile(m_dir, m_peer.port(), login, password), &why);
        if (!m_window)
            return why;
        const bool found = QTest::qWaitFor(
            [&] {
                m_colleagues = colleagues(*m_modules.sync, ownId, shown);
                return m_colleagues.size() >= awaited;
            },
            NtTry::limit(30000));
        if (!found)
            return QStringLiteral("%1 colleagues, %2 awaited").arg(m_colleagues.size()).arg(awaited);
        return synchronised(m_window, *m_modules.sync, login) ? QString()
                                                               : QStringLiteral("the synchronisation did not end");
    }

    // the contact id of the contacts list's row of a PBX id, empty while it lists none
    QString contactIdOf(const QString &id) const
    {
        return entryOf(m_window->contactsView()->model(), Qt::DisplayRole, id)
            .data(HistoryItemRole::ContactId)
            .toString();
    }
};

} // namespace ControllerFixture
