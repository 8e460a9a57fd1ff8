// The program's objects as the controller makes and wires them, against the PBX test peer on
// loopback: the synchronised phone book is listed by group in CONTACTS, the presence the peer
// sends after the book reaches exactly the rows of its extensions, a subscriber's change moves
// only that subscriber's rows, a favourite goes to the peer and comes back through the
// synchronisation into the list, and a lost link leaves every extension free.
#include "iconchooser.h"
#include "../common/boxcloser.h"
#include "bookrows.h"
#include "../common/tiedprocess.h"
#include "../database/testsupport.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "appglobals.h"
#include "dbconnection.h"
#include "historyitemrole.h"
#include "presencewriter.h"
#include "mainwindow.h"
#include "nimbletalker.h"
#include "pbxreader.h"
#include "peerstatus.h"
#include "startup.h"
#include "userwidget.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace HistoryItemRole;
using namespace BookRows;

class TestMainWindowBook : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    PeerStatus *m_status = nullptr;

    QString configFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("peer.korvel-config"));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nlogin=2003\npassword=demo201\n")
                        .arg(m_peer.port())
                        .toUtf8());
        return file;
    }

    // the contact ids of a group as the synchronised database holds them, by group name
    static QMap<QString, QStringList> storedGroups()
    {
        QMap<QString, QStringList> groups;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(DBConnection::databasePath(QStringLiteral("2003")));
            if (db.open()) {
                QSqlQuery query(db);
                query.exec(QStringLiteral("SELECT g.name, c.contactid FROM groups gr JOIN group_names g ON g.id = "
                                          "gr.groupid JOIN contacts c ON c.contactid = gr.contactid WHERE g.favorite "
                                          "= 1 AND IFNULL(c.extno, '') <> '2003' ORDER BY c.contactid"));
                while (query.next())
                    groups[query.value(0).toString()] << query.value(1).toString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return groups;
    }

    static int storedFavourite(const QString &contactId)
    {
        int favourite = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(DBConnection::databasePath(QStringLiteral("2003")));
            if (db.open()) {
                QSqlQuery query(db);
                query.prepare(QStringLiteral("SELECT favorite FROM contacts WHERE contactid = ?"));
                query.addBindValue(contactId);
                if (query.exec() && query.next())
                    favourite = query.value(0).toInt();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return favourite;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestSupport::useFolders(m_dir);
        AppGlobals::initAlertSettings();
        AppGlobals::initGpsPermissionSettings();
        StartUp::applyFont(*qApp);
        QApplication::setQuitOnLastWindowClosed(false);
        // the peer answers in this thread, busy with the window: only its own drops end a connection
        AppGlobals::setWatchdogDisabled(true);
        // the user is subscriber 3 of the generated book, extension 2003, as a PBX's users are
        // in its book
        m_modules = PeerFixture::servePeer(m_peer, QStringLiteral("2003"), QStringLiteral("demo201"));
        QVERIFY(m_modules.login);
        PeerLogin::User user;
        user.password = QStringLiteral("demo201");
        user.id = QStringLiteral("3");
        user.number = QStringLiteral("2003");
        m_modules.login->setUser(QStringLiteral("2003"), user);
        m_modules.sync->generate(300, 4, 40, 20);
        m_status = new PeerStatus(&m_peer, m_modules.sync, m_modules.login, 11);
    }

    // One controller per process (its shutdown closes the database to the rest of the process).
    void bookPresenceAndFavourites()
    {
        BoxCloser boxes;
        auto controller = std::make_unique<Nimbletalker>();
        controller->mainFunction();
        MainWindow *window = controller->standardWindow();
        QVERIFY(window);
        QSignalSpy loggedIn(controller->reader(), &PBXReader::loggedIn);
        controller->readNewConfFromIniFileFunction(configFile());
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, 45000);
        QVERIFY(ControllerFixture::synchronised(window, *m_modules.sync, QStringLiteral("2003")));
        window->findChild<QPushButton *>(QStringLiteral("pushButtonBook"))->click();

        // the book: the favourite groups' members under their headers
        QTRY_VERIFY_WITH_TIMEOUT(m_status->refreshesSent() >= m_status->subscribers().size() - 1, 30000);
        QStandardItemModel *book = window->contactsModel();
        const auto listedGroups = [book] {
            QMap<QString, QStringList> listed;
            QStandardItem *root = book->invisibleRootItem();
            for (int r = 0; r < root->rowCount(); ++r) {
                QStandardItem *header = root->child(r);
                if (header->data(RowKind).toInt() != GroupHeader)
                    continue;
                QStringList ids;
                for (int c = 0; c < header->rowCount(); ++c)
                    ids << header->child(c)->data(ContactId).toString();
                std::sort(ids.begin(), ids.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
                listed.insert(header->text(), ids);
            }
            return listed;
        };
        // the store is read again each time: on a loaded machine the book may still be arriving
        QTRY_VERIFY_WITH_TIMEOUT(!storedGroups().isEmpty() && listedGroups() == storedGroups(), 15000);

        // the presence the peer sent reaches every listed subscriber's rows
        const auto mismatches = [this, book] {
            QStringList wrong;
            for (QStandardItem *row : contactRows(book)) {
                if (!m_modules.sync->holdsSubscriber(row->text()))
                    continue;
                if (shownPresence(row) != sentPresence(m_status->presence(row->text())))
                    wrong << row->text() + QLatin1Char(':') + shownPresence(row) + QStringLiteral(" not ")
                                 + sentPresence(m_status->presence(row->text()));
            }
            return wrong;
        };
        // (a list being built anew is empty for a moment)
        QTRY_VERIFY2_WITH_TIMEOUT(!contactRows(book).isEmpty() && mismatches().isEmpty(),
                                  qPrintable(mismatches().join(QLatin1Char('\n'))), 15000);
        int subscriberRows = 0;
        for (QStandardItem *row : contactRows(book))
            subscriberRows += m_modules.sync->holdsSubscriber(row->text()) ? 1 : 0;
        QVERIFY(subscriberRows >= 3);

        // one subscriber changes: its rows follow, no other row moves
        QString moving;
        for (QStandardItem *row : contactRows(book))
            if (m_modules.sync->holdsSubscriber(row->text()))
                moving = row->text();
        // rows by where they stand, not by their items: the window may build its list anew meanwhile
        const auto place = [](const QStandardItem *row) {
            return (row->parent() ? row->parent()->text() : QString()) + QLatin1Char('/')
                   + row->data(ContactId).toString() + QLatin1Char('/') + row->text();
        };
        const auto shownByPlace = [book, place] {
            QMap<QString, QString> rows;
            for (QStandardItem *row : contactRows(book))
                rows.insert(place(row), shownPresence(row));
            return rows;
        };
        const QMap<QString, QString> before = shownByPlace();
        // the peer's next state may repeat the present one: change until it differs
        const QString was = sentPresence(m_status->presence(moving));
        for (int tries = 0; tries < 10 && sentPresence(m_status->presence(moving)) == was; ++tries)
            m_status->changeSubscriber(moving);
        const QString expected = sentPresence(m_status->presence(moving));
        QVERIFY(expected != was);
        QTRY_COMPARE(window->presenceWriter()->writesPending(), 0);
        QTRY_VERIFY(shownByPlace().keys() == before.keys() && mismatches().isEmpty());
        const QMap<QString, QString> after = shownByPlace();
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key().endsWith(QLatin1Char('/') + moving))
                QCOMPARE(after.value(it.key()), expected);
            else
                QCOMPARE(after.value(it.key()), it.value());
        }

        // a favourite: the peer is asked, and the book shows the answer the synchronisation brings
        // (a member of a favourite group that is no favourite itself)
        QString ctId;
        for (QStandardItem *row : contactRows(book))
            if (row->data(Favorite).toInt() == 0 && row->parent() != nullptr)
                ctId = row->data(ContactId).toString();
        QVERIFY(!ctId.isEmpty());
        QCOMPARE(storedFavourite(ctId), 0);
        const int asked = m_peer.received(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")).size();
        window->onFavoriteChangeClickedWithCtId(ctId);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ"), TiedProcess::kEventLimitMs, asked + 1));
        QTRY_COMPARE_WITH_TIMEOUT(storedFavourite(ctId), 1, 15000);
        const auto favouriteShown = [book, ctId] {
            for (QStandardItem *row : contactRows(book))
                if (row->data(ContactId).toString() == ctId)
                    return row->data(Favorite).toInt();
            return -1;
        };
        QTRY_COMPARE_WITH_TIMEOUT(favouriteShown(), 1, 15000);

        // the user panel: "Available" and "Do not disturb" leave as the application states
        // AVAILABLE and BUSY
        auto *statusButton = window->userPanel()->findChild<QPushButton *>(QStringLiteral("statusButton"));
        QTRY_VERIFY(statusButton->isEnabled());
        const QList<QAction *> states = statusButton->menu()->actions();
        IconChooser icons(nullptr);
        for (const auto &[index, state] : {std::pair<int, const char *>{0, "AVAILABLE"}, {1, "BUSY"}}) {
            const int updates = m_peer.received(QStringLiteral("Status"), QStringLiteral("Update_REQ")).size();
            states.at(index)->trigger();
            QVERIFY(m_peer.waitForRequest(QStringLiteral("Status"), QStringLiteral("Update_REQ"), TiedProcess::kEventLimitMs, updates + 1));
            QCOMPARE(m_peer.received(QStringLiteral("Status"), QStringLiteral("Update_REQ")).last().value(
                         QStringLiteral("AppState")),
                     QLatin1String(state));
            // the icon follows only when the PBX brings the own state back
            const QImage expected = icons.choseMessageIconForUserWdg(QLatin1String(state))->pixmap(24).toImage();
            QTRY_COMPARE_WITH_TIMEOUT(statusButton->icon().pixmap(24).toImage(), expected, 10000);
        }

        // the link drops: every extension is free until presence comes again
        int busy = 0;
        for (QStandardItem *row : contactRows(book))
            busy += !row->data(PhoneState).toString().isEmpty() && row->data(PhoneState).toString() != "FREE" ? 1 : 0;
        QVERIFY(busy > 0);
        // and stays down, so that no new presence comes
        m_peer.close();
        QTRY_VERIFY_WITH_TIMEOUT(
            [book] {
                for (QStandardItem *row : contactRows(book))
                    if (!row->data(PhoneState).toString().isEmpty() && row->data(PhoneState).toString() != "FREE")
                        return false;
                return true;
            }(),
            10000);
        controller.reset();
    }
};

QTEST_MAIN(TestMainWindowBook)
#include "tst_mainwindowbook.moc"
