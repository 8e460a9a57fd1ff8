// A data folder that cannot hold the user's store, empty or with a store already in it (which
// opens, while every statement on it fails), with the program's objects as the controller makes
// and wires them, against the PBX test peer: the main window says that the book and the history
// cannot be kept instead of loading them for ever, the user is told once, the window shows the
// presence the PBX reports, and the link does not ask again and again for what cannot be stored.
// A store that stops taking writes while the program runs: the main window says so once and
// keeps its rows, and a message the user sends then is not sent unsaved (its text stays).
// One controller per process (its shutdown closes the database to the rest of the process): each
// case runs in a process of its own.
#include "../common/boxcloser.h"
#include "../common/caseinprocess.h"
#include "../common/windowshots.h"
#include "../common/tiedprocess.h"
#include "../database/testsupport.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "appglobals.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conversationitemrole.h"
#include "dbconnection.h"
#include "dbschema.h"
#include "mainwindow.h"
#include "modelseditor.h"
#include "messagingtabwidget.h"
#include "myfastlistview.h"
#include "mytextedit.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "peerstatus.h"
#include "peersync.h"
#include "presencewriter.h"
#include "statusitem.h"
#include "peerelement.h"
#include "peersms.h"
#include "schemamigration.h"
#include "singlemessagingwidget.h"
#include "syncpanel.h"

#include <QApplication>
#include <QDir>
#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDirIterator>
#include <QStandardItemModel>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Flags of the file system that no owner, not even root, gets past (a write to a file already
// open fails as well); taken off again however the test ends, or the test's folder could not be
// removed.
struct Immutable
{
    QStringList paths;
    bool set(const QString &p)
    {
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), p}) != 0)
            return false;
        paths << p;
        return true;
    }
    void clear()
    {
        for (const QString &path : qAsConst(paths))
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        paths.clear();
    }
    ~Immutable() { clear(); }
};

// the entries (not the groups' headers) a list model holds, at any depth
int entries(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    int count = 0;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        count += model->rowCount(index) > 0 ? entries(model, index) : 1;
    }
    return count;
}

// The store a run of the program leaves for the account, in the program's own layout and journal
// mode, naming the account at the peer.
bool makeStore(const QString &login, quint16 port)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("made"));
        db.setDatabaseName(DBConnection::databasePath(login));
        ok = db.open() && QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        DBSchema::initializeUserDataTable(db, "TestMainWindowStoreless", true);
        DBSchema::initializeTables(db);
        ok = ok && DBSchema::initializeHistoryTable(db);
        SchemaMigration::verifyDBversion(db);
        QSqlQuery account(db);
        ok = ok && account.prepare(QStringLiteral("UPDATE user_data SET catalogNumber = ?, serverIp = ? WHERE id = 1"));
        account.addBindValue(login);
        account.addBindValue(QStringLiteral("127.0.0.1:%1").arg(port));
        ok = ok && account.exec() && account.numRowsAffected() == 1;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("made"));
    return ok;
}

// The user's store folder and every file in it made immutable, as a store that takes no writes;
// false when the file system takes no such flag. The write-ahead log's index ("-shm") is left
// alone: it is the open connections' shared memory, not stored data, and the kernel answers a
// write into the mapping of an immutable file with SIGBUS, which ended the program whenever the
// system had written that page back before the store's next write (a store whose disk is full or
// read-only refuses write calls, never the shared memory).
bool freezeStore(Immutable &readOnly, const QString &login)
{
    const QString folder = DBConnection::userFolder(login);
    QDirIterator files(folder, QDir::Files | QDir::Hidden);
    while (files.hasNext()) {
        const QString file = files.next();
        if (!file.endsWith(QLatin1String("-shm")) && !readOnly.set(file))
            return false;
    }
    return readOnly.set(folder);
}

// a count in the user's store, read over a connection of the test's own (-1: not read)
int storedCount(const QString &statement)
{
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(DBConnection::databasePath(QStringLiteral("2003")));
        QSqlQuery query(db);
        if (db.open() && query.exec(statement) && query.next())
            count = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return count;
}

} // namespace

class TestMainWindowStoreless : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    PeerStatus *m_status = nullptr;
    PeerSms *m_sms = nullptr;

    int requests(const QString &module, const QString &request) const { return m_peer.received(module, request).size(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        m_modules = ControllerFixture::servePeerAs(m_peer, QStringLiteral("2003"), QStringLiteral("demo201"),
                                                   QStringLiteral("3"));
        QVERIFY(m_modules.login);
        m_modules.sync->generate(300, 4, 40, 20);
        m_status = new PeerStatus(&m_peer, m_modules.sync, m_modules.login, 11);
        m_sms = new PeerSms(&m_peer, m_modules.sync, m_modules.login);
    }

    void bookAndHistoryCannotBeKept_data()
    {
        QTest::addColumn<bool>("storeInFolder");
        QTest::newRow("empty folder") << false;
        QTest::newRow("a store already in it") << true;
    }

    void bookAndHistoryCannotBeKept()
    {
        QFETCH(bool, storeInFolder);
        bool here = false;
        CaseInProcess::runAlone("TestMainWindowStoreless", &here);
        if (!here || QTest::currentTestFailed())
            return;
        const QString folder = DBConnection::userFolder(QStringLiteral("2003"));
        QVERIFY(QDir().mkpath(folder));
        if (storeInFolder)
            QVERIFY(makeStore(QStringLiteral("2003"), m_peer.port()));
        Immutable readOnly;
        if (!readOnly.set(folder))
            QSKIP("the file system takes no immutable flag here");

        BoxCloser boxes;
        auto controller = std::make_unique<Nimbletalker>();
        controller->mainFunction();
        MainWindow *window = controller->standardWindow();
        QVERIFY(window);
        QSignalSpy loggedIn(controller->reader(), &PBXReader::loggedIn);
        controller->readNewConfFromIniFileFunction(
            ControllerFixture::accountFile(m_dir, m_peer.port(), QStringLiteral("2003")));
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, 45000);
        // said in place of the loading, once the account's store proved impossible
        auto *info = window->findChild<QLabel *>(QStringLiteral("label_syncInfo"));
        QTRY_VERIFY_WITH_TIMEOUT(info->text().contains(QStringLiteral("cannot be kept")), 30000);
        QVERIFY(info->isVisibleTo(window));
        QVERIFY(!info->text().contains(QStringLiteral("Loading")));
        QVERIFY(window->syncPanel()->isStoreUnavailable());
        QVERIFY(!AppGlobals::isSyncInProgress());
        // the window works with what happens live: its lists, search and buttons are there
        QVERIFY(window->tabStack()->isVisibleTo(window));
        for (const char *name : {"pushButtonDND", "pushButtonFWD", "widget_switchView"})
            QVERIFY2(window->findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
        QVERIFY(!window->findChild<QLabel *>(QStringLiteral("label_gif"))->isVisibleTo(window));

        // presence is asked for without the book, and a colleague's change reaches the window
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Status"), QStringLiteral("Register_REQ"), TiedProcess::kEventLimitMs));
        const QString colleague = ControllerFixture::colleagues(*m_modules.sync, QStringLiteral("3"), [](const QString &) {
                                      return true;
                                  }).value(5);
        QVERIFY(!colleague.isEmpty());
        const auto recorded = [window, colleague] {
            const QSharedPointer<StatusItem> item = window->presenceWriter()->records().value(colleague.toInt());
            return item ? item->state : QString();
        };
        const QString was = recorded();
        QString expected = was;
        for (int tries = 0; tries < 10 && expected == was; ++tries)
            expected = m_status->changeSubscriber(colleague).fields.value(QStringLiteral("State"));
        QVERIFY(expected != was);
        QTRY_COMPARE_WITH_TIMEOUT(recorded(), expected, 30000);

        // the change reached the window after every request of the login had gone out: nothing of
        // the book or the histories was asked for, nor their change notices
        const auto syncRequests = [this] {
            QStringList kinds;
            for (const PeerElement &request : m_peer.received(QStringLiteral("Sync"), QStringLiteral("Sync_REQ")))
                kinds << request.value(QStringLiteral("SyncType"));
            for (const PeerElement &request : m_peer.received(QStringLiteral("Sync"), QStringLiteral("Register_REQ")))
                kinds << QStringLiteral("register ") + request.value(QStringLiteral("SyncType"));
            return kinds;
        };
        QCOMPARE(syncRequests(), QStringList());
        // a round trip later the same
        const int registrations = requests(QStringLiteral("Status"), QStringLiteral("Register_REQ"));
        m_peer.dropClients();
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Status"), QStringLiteral("Register_REQ"), TiedProcess::kEventLimitMs, registrations + 1));
        QCOMPARE(syncRequests(), QStringList());
        QVERIFY(info->text().contains(QStringLiteral("cannot be kept")));
        QVERIFY(!info->text().contains(QStringLiteral("Loading")));
        // told once, in one notice, after a login, a drop and a login again
        QVERIFY2(boxes.texts.size() == 1, qPrintable(boxes.texts.join(QStringLiteral(" | "))));

        window->show();
        const QStringList clipped = WindowShots::saveInBothLooks(
            window, storeInFolder ? QStringLiteral("mainwindow-store-unwritable") : QStringLiteral("mainwindow-store-unavailable"));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        window->hide();
        controller.reset();
    }

    // A store that worked when the program started stops taking writes while it runs (its folder
    // and files made read-only for everyone, root included: a write to the open files fails as
    // on a full disk). A change of the book that arrives then cannot be kept: the main window says
    // so once, in its own notice above the lists, with no box; the lists keep every row they
    // showed; the change is asked again later. Once the folder can be written again, the change
    // is stored, its contacts appear and the notice goes.
    void storeThatStopsTakingWritesWhileRunning()
    {
        bool here = false;
        CaseInProcess::runAlone("TestMainWindowStoreless", &here);
        if (!here || QTest::currentTestFailed())
            return;
        BoxCloser boxes;
        std::unique_ptr<Nimbletalker> controller;
        MainWindow *window = ControllerFixture::startLoggedIn(
            controller, ControllerFixture::accountFile(m_dir, m_peer.port(), QStringLiteral("2003")));
        QVERIFY(window);
        // a round in the test's time: the first wait before asking again is a second
        QMetaObject::invokeMethod(
            controller->reader(), [r = controller->reader()] { r->setSyncWaits(30000, 1000); }, Qt::BlockingQueuedConnection);
        QStandardItemModel *book = window->contactsModel();
        ModelsEditor *builder = window->listBuilder();
        auto *info = window->findChild<QLabel *>(QStringLiteral("label_syncInfo"));
        const auto settled = [builder] { return !builder->isFillingContacts() && !AppGlobals::isSyncInProgress(); };
        QTRY_VERIFY_WITH_TIMEOUT(entries(book) > 1 && settled(), 60000);
        QVERIFY(!info->isVisibleTo(window));
        const int shown = entries(book);
        const int stored = storedCount(QStringLiteral("SELECT COUNT(*) FROM contacts"));
        QVERIFY(stored > 0);

        Immutable readOnly;
        if (!freezeStore(readOnly, QStringLiteral("2003")))
            QSKIP("the file system takes no immutable flag here");
        QSignalSpy failed(controller->database(), &ChatterlySql::storeWriteFailed);
        QSignalSpy again(controller->database(), &ChatterlySql::storeWritesAgain);
        m_modules.sync->addContacts(6);
        m_modules.sync->announceChange(PeerSync::Book);
        QTRY_VERIFY_WITH_TIMEOUT(info->isVisibleTo(window), 60000);
        QVERIFY2(info->text().contains(QStringLiteral("Changes are not being saved")), qPrintable(info->text()));
        QVERIFY(window->syncPanel()->isStoreNotSaving());
        // the lists stay, with every row they showed, and work
        QVERIFY(window->tabStack()->isVisibleTo(window));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 30000);
        QCOMPARE(entries(book), shown);
        for (const char *name : {"pushButtonDND", "pushButtonFWD", "widget_switchView"})
            QVERIFY2(window->findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
        // asked again and failed again: still said once, and no box
        QTRY_VERIFY_WITH_TIMEOUT(failed.count() >= 2, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 30000);
        QCOMPARE(entries(book), shown);
        QVERIFY(info->isVisibleTo(window));
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QStringLiteral(" | "))));
        window->show();
        const QStringList clipped = WindowShots::saveInBothLooks(window, QStringLiteral("mainwindow-store-notsaving"));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        window->hide();

        // writable again: the next retry stores the change and the notice goes
        readOnly.clear();
        QTRY_VERIFY_WITH_TIMEOUT(again.count() >= 1, 120000);
        QTRY_VERIFY_WITH_TIMEOUT(!info->isVisibleTo(window), 30000);
        QVERIFY(!window->syncPanel()->isStoreNotSaving());
        QTRY_COMPARE_WITH_TIMEOUT(storedCount(QStringLiteral("SELECT COUNT(*) FROM contacts")), stored + 6, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 30000);
        QVERIFY(entries(book) >= shown);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QStringLiteral(" | "))));
        controller.reset();
    }

    // The user sends a chat message, or an SMS to a number outside the book, while the store takes
    // no writes (made read-only while the program runs, or its write lock held by another program
    // for longer than a write waits). The message is what the conversation
    // shows and what the PBX's answer marks sent or not sent: one that cannot be saved is not
    // sent, and nothing claims it was. The conversation shows no row for it, the PBX gets
    // nothing, the user is told in plain words and the text stays in the box. Once the store
    // takes writes again, the same text sent again goes out once, is stored and shows.
    void ownMessageWhileTheStoreTakesNoWrites_data()
    {
        QTest::addColumn<bool>("sms");
        QTest::addColumn<bool>("held");
        QTest::newRow("chat, read-only") << false << false;
        QTest::newRow("SMS, read-only") << true << false;
        QTest::newRow("chat, held by another program") << false << true;
    }

    void ownMessageWhileTheStoreTakesNoWrites()
    {
        QFETCH(bool, sms);
        QFETCH(bool, held);
        bool here = false;
        CaseInProcess::runAlone("TestMainWindowStoreless", &here);
        if (!here || QTest::currentTestFailed())
            return;
        BoxCloser boxes;
        std::unique_ptr<Nimbletalker> controller;
        MainWindow *window = ControllerFixture::startLoggedIn(
            controller, ControllerFixture::accountFile(m_dir, m_peer.port(), QStringLiteral("2003")));
        QVERIFY(window);
        ChatterlyWindow *chat = controller->messagingWindow();
        QString key;
        if (sms) {
            window->onOpenSendSMSforNumber(QStringLiteral("0601234567"));
            key = QStringLiteral("U0601234567");
        } else {
            const auto listed = [window](const QString &id) {
                return ControllerFixture::entryOf(window->contactsView()->model(), Qt::DisplayRole, id).isValid();
            };
            QStringList colleagues;
            QTRY_VERIFY_WITH_TIMEOUT(
                !(colleagues = ControllerFixture::colleagues(*m_modules.sync, QStringLiteral("3"), listed)).isEmpty(), 30000);
            key = ControllerFixture::entryOf(window->contactsView()->model(), Qt::DisplayRole, colleagues.first())
                      .data(HistoryItemRole::ContactId)
                      .toString();
            chat->createNewMessagingTabFromContactList(key);
        }
        SingleMessagingWidget *conversation = chat->conversation(key);
        QVERIFY(conversation);
        QCOMPARE(conversation->getIsSmsMode(), sms);
        QTRY_VERIFY_WITH_TIMEOUT(chat->isConnected(), 30000);
        auto *button = conversation->findChild<QAbstractButton *>(QStringLiteral("pushButtonSend"));
        QVERIFY(button);
        const QString text = QStringLiteral("Written while nothing is saved %1").arg(QLatin1String(QTest::currentDataTag()));
        const auto shownRows = [conversation, &text] {
            int rows = 0;
            for (int r = 0; r < conversation->model()->rowCount(); ++r)
                rows += conversation->model()->index(r, 0).data(TextRole).toString().contains(text) ? 1 : 0;
            return rows;
        };
        const auto sentToPbx = [this, &text] {
            int sent = 0;
            for (const PeerElement &request : m_peer.received(QStringLiteral("SMS"), QStringLiteral("Send_REQ")))
                sent += request.value(QStringLiteral("Text")) == text ? 1 : 0;
            return sent;
        };
        const QString stored = QStringLiteral("SELECT COUNT(*) FROM history WHERE text = '%1'").arg(text);
        chat->tabs()->setCurrentWidget(conversation->getTabBackground());

        // a message the PBX refused before, marked not sent
        const QString refused = QStringLiteral("Refused before %1").arg(QLatin1String(QTest::currentDataTag()));
        const auto refusedRow = [conversation, &refused] {
            for (int r = conversation->model()->rowCount() - 1; r >= 0; --r) {
                const QModelIndex row = conversation->model()->index(r, 0);
                if (row.data(TextRole).toString().contains(refused))
                    return row;
            }
            return QModelIndex();
        };
        const auto refusedSent = [this, &refused] {
            int sent = 0;
            for (const PeerElement &request : m_peer.received(QStringLiteral("SMS"), QStringLiteral("Send_REQ")))
                sent += request.value(QStringLiteral("Text")) == refused ? 1 : 0;
            return sent;
        };
        m_sms->playNextSend(PeerSms::SendPlay::Refuse);
        QTest::keyClicks(conversation->getTextEdit(), refused);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(SingleMessagingWidget::canResend(refusedRow()), 20000);
        QCOMPARE(refusedSent(), 1);
        // "Send again" from the row's context menu, chosen with the keys
        const auto sendAgain = [conversation, &refusedRow] {
            QTimer choose;
            choose.setInterval(20);
            QObject::connect(&choose, &QTimer::timeout, [&choose] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu || !menu->isVisible())
                    return;
                choose.stop();
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            });
            choose.start();
            QWidget *viewport = conversation->listView()->viewport();
            conversation->listView()->scrollTo(refusedRow());
            const QPoint at = conversation->listView()->visualRect(refusedRow()).center();
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &click);
        };

        Immutable readOnly;
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        const auto letGo = [&readOnly, &holder] {
            readOnly.clear();
            if (holder.isOpen()) {
                QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
                holder.close();
            }
        };
        const auto release = qScopeGuard(letGo);
        if (held) {
            holder.setDatabaseName(DBConnection::databasePath(QStringLiteral("2003")));
            QVERIFY(holder.open());
            QSqlQuery hold(holder);
            QVERIFY2(hold.exec(QStringLiteral("BEGIN IMMEDIATE")), qPrintable(hold.lastError().text()));
        } else if (!freezeStore(readOnly, QStringLiteral("2003"))) {
            QSKIP("the file system takes no immutable flag here");
        }
        QTest::keyClicks(conversation->getTextEdit(), text);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 20000);
        QVERIFY2(boxes.texts.first().contains(QStringLiteral("could not be saved")), qPrintable(boxes.texts.first()));
        QCOMPARE(conversation->getTextEdit()->toPlainText(), text);
        QCOMPARE(shownRows(), 0);
        // sent again, the refused one would go with nothing to show the PBX's answer on: it stays
        // marked not sent, and the user is told
        sendAgain();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 2, 20000);
        QVERIFY2(boxes.texts.last().contains(QStringLiteral("did not send the message again")), qPrintable(boxes.texts.last()));
        QVERIFY(SingleMessagingWidget::canResend(refusedRow()));

        // the store takes writes again: the text in the box goes out once, stored and shown
        letGo();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shownRows(), 1, 20000);
        QCOMPARE(conversation->getTextEdit()->toPlainText(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(sentToPbx(), 1, 20000);
        // (the requests go in order: the refused one was not sent again while the store failed)
        QCOMPARE(refusedSent(), 1);
        sendAgain();
        QTRY_COMPARE_WITH_TIMEOUT(refusedSent(), 2, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!SingleMessagingWidget::canResend(refusedRow()), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(storedCount(stored), 1, 20000);
        // the PBX's history of the message joins the row shown, and nothing was sent twice
        m_modules.sync->announceChange(PeerSync::HistoryMsg);
        const auto pbxRecord = [conversation, &text] {
            for (int r = 0; r < conversation->model()->rowCount(); ++r) {
                const QModelIndex row = conversation->model()->index(r, 0);
                if (row.data(TextRole).toString().contains(text))
                    return row.data(MIdRole).toString();
            }
            return QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!pbxRecord().isEmpty(), 30000);
        QCOMPARE(sentToPbx(), 1);
        QCOMPARE(shownRows(), 1);
        QCOMPARE(storedCount(stored), 1);
        QCOMPARE(boxes.texts.size(), 2);
        controller.reset();
    }
};

QTEST_MAIN(TestMainWindowStoreless)
#include "tst_mainwindowstoreless.moc"
