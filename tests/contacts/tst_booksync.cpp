// The phone book of the main window while the PBX changes it in orders the synchronisation meets:
// a contact added, renamed, given another number or removed between two answers of a round that
// sends the whole book anew (announced at once, or after the round), presence for a subscriber
// the store does not hold yet, a subscriber removed as its presence changes, a contact renamed
// while a search shows it, the whole book again while the list is scrolled. The program's objects
// are the controller's, against the PBX test peer; the user's own contact comes from the contact
// editor as the user fills it in.
//
// One checker per invariant, after every step: every contact is listed once; once the program has
// caught up with the PBX, the lists are in front again (no synchronisation panel stands in for
// them), every row shows the contact's latest name and default number and the presence the PBX
// sent last, nothing is shown of a removed contact, and the list holds what the book holds: every
// contact in "All Contacts", exactly those the search finds while one is typed.
#include "../common/boxcloser.h"
#include "../mainwindow/bookrows.h"
#include "../common/tiedprocess.h"
#include "../mainwindow/controllerfixture.h"
#include "../pbx/peerfixture.h"
#include "addcontact_addnumberwidget.h"
#include "addcontactform.h"
#include "chatterlysql.h"
#include "historyitemrole.h"
#include "mainsortfilterwidget.h"
#include "mainwindow.h"
#include "modelseditor.h"
#include "mytreeview.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "peerstatus.h"
#include "peersync.h"
#include "presencewriter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <memory>

using namespace HistoryItemRole;
using namespace BookRows;

namespace {

const QString kLogin = QStringLiteral("2003");
// the user is contact 3 of the generated book, extension 2003
const QString kOwnId = QStringLiteral("3");

} // namespace

class TestBookSync : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    PeerStatus *m_status = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    MainWindow *m_window = nullptr;
    // the search the list shows; empty: "All Contacts" as it is
    QString m_search;
    // the presence fields the PBX sent of each subscriber, merged as they came
    QMap<QString, QMap<QString, QString>> m_sentPresence;

    PeerSync *sync() const { return m_modules.sync; }
    QStandardItemModel *book() const { return m_window->contactsModel(); }

    // What the link's and the database object's threads sent here before now has run.
    bool passComponentThreads()
    {
        for (QObject *component :
             {static_cast<QObject *>(m_controller->link()), static_cast<QObject *>(m_controller->database())}) {
            if (!QMetaObject::invokeMethod(component, [] {}, Qt::BlockingQueuedConnection))
                return false;
        }
        bool passed = false;
        QMetaObject::invokeMethod(qApp, [&passed] { passed = true; }, Qt::QueuedConnection);
        return QTest::qWaitFor([&passed] { return passed; }, TiedProcess::kEventLimitMs);
    }

    // the list is built from what the store holds now, and every presence record is written
    bool listIdle()
    {
        if (!passComponentThreads())
            return false;
        auto *reload = m_window->findChild<QTimer *>(QStringLiteral("bookModelTimer"));
        return QTest::qWaitFor(
            [&] {
                return !reload->isActive() && !m_window->listBuilder()->isFillingContacts()
                       && m_window->presenceWriter()->writesPending() == 0;
            },
            TiedProcess::kEventLimitMs);
    }

    // the program has everything the PBX holds, and its list shows it
    bool caughtUp()
    {
        const auto stored = [this] {
            return ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT lastBookMarker FROM user_data WHERE id = 1"))
                   == QVariantList{sync()->marker(PeerSync::Book)};
        };
        return QTest::qWaitFor(stored, TiedProcess::kEventLimitMs) && listIdle();
    }

    // ---- the checkers ----

    // every contact listed once
    QString listedTwice() const
    {
        QMap<QString, int> seen;
        for (QStandardItem *row : contactRows(book()))
            seen[row->data(ContactId).toString()] += 1;
        QStringList twice;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            if (it.value() > 1)
                twice << QStringLiteral("contact %1 listed %2 times").arg(it.key()).arg(it.value());
        return twice.join(QLatin1String("; "));
    }

    // every row shows its contact's latest name and default number; nothing of a removed contact
    QString notLatest() const
    {
        const QMap<int, QString> names = sync()->contactNames();
        QStringList wrong;
        for (QStandardItem *row : contactRows(book())) {
            const int id = row->data(ContactId).toInt();
            if (!names.contains(id)) {
                wrong << QStringLiteral("removed contact %1 shown as \"%2\"").arg(id).arg(row->data(Name).toString());
                continue;
            }
            if (row->data(Name).toString() != names.value(id))
                wrong << QStringLiteral("contact %1 shown as \"%2\", not \"%3\"")
                             .arg(id)
                             .arg(row->data(Name).toString(), names.value(id));
            if (row->data(PhoneNumber0).toString() != sync()->defaultNumberOf(id))
                wrong << QStringLiteral("contact %1 shown with %2, not %3")
                             .arg(id)
                             .arg(row->data(PhoneNumber0).toString(), sync()->defaultNumberOf(id));
        }
        return wrong.join(QLatin1String("; "));
    }

    // every subscriber's row shows the presence the PBX sent last (nothing, where it sent none)
    QString presenceNotLatest() const
    {
        QStringList wrong;
        for (QStandardItem *row : contactRows(book())) {
            if (!sync()->holdsSubscriber(row->text()))
                continue;
            const QString sent = sentPresence(PeerStatus::Presence{row->text(), m_sentPresence.value(row->text())});
            if (shownPresence(row) != sent)
                wrong << QStringLiteral("subscriber %1 shows %2, not %3").arg(row->text(), shownPresence(row), sent);
        }
        return wrong.join(QLatin1String("; "));
    }

    // the list holds what the book holds: every contact without a search, and with one exactly
    // the contacts whose names hold the searched text (the tests search no digits)
    QString notAsTheBook() const
    {
        QSet<int> listed;
        for (QStandardItem *row : contactRows(book()))
            listed.insert(row->data(ContactId).toInt());
        QStringList absent;
        QStringList extra;
        const QMap<int, QString> names = sync()->contactNames();
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            const bool found = m_search.isEmpty() || it.value().contains(m_search, Qt::CaseInsensitive);
            if (found && !listed.contains(it.key()))
                absent << QString::number(it.key());
            if (!found && listed.contains(it.key()))
                extra << QString::number(it.key());
        }
        QStringList wrong;
        if (!absent.isEmpty())
            wrong << QStringLiteral("contacts not listed: ") + absent.join(QLatin1String(", "));
        if (!extra.isEmpty())
            wrong << QStringLiteral("contacts listed outside the search: ") + extra.join(QLatin1String(", "));
        return wrong.join(QLatin1String("; "));
    }

    // the lists are in front and take clicks: no synchronisation panel stands in for them
    QString listsHidden() const
    {
        const auto *tabs = m_window->findChild<QWidget *>(QStringLiteral("widget_switchView"));
        if (!tabs->isEnabled() || !m_window->tabStack()->isVisibleTo(m_window))
            return QStringLiteral("the synchronisation panel still stands in for the lists");
        return QString();
    }

    // the checkers that hold at every step, also while the program is behind the PBX
    QString checkAnyTime()
    {
        if (!listIdle())
            return QStringLiteral("the list did not come to rest");
        return listedTwice();
    }

    // all checkers, once the program has caught up
    QString checkCaughtUp()
    {
        if (!caughtUp())
            return QStringLiteral("the program did not catch up with the PBX");
        QStringList failures;
        for (const QString &failure : {listsHidden(), listedTwice(), notLatest(), presenceNotLatest(), notAsTheBook()})
            if (!failure.isEmpty())
                failures << failure;
        return failures.join(QLatin1String("\n"));
    }

    // ---- the PBX's orders ----

    // The PBX sends the whole book anew; `between` runs at the PBX between its first and its
    // second answer. Its change is announced at once, or after the round.
    QString roundWith(const std::function<void()> &between, bool announceAtOnce)
    {
        sync()->forgetMarkers();
        sync()->holdAnswers(PeerSync::Book);
        sync()->announceChange(PeerSync::Book);
        if (!QTest::qWaitFor([this] { return sync()->answersHeld(PeerSync::Book) >= 1; }, TiedProcess::kEventLimitMs))
            return QStringLiteral("the program did not ask for the book");
        sync()->releaseAnswers(PeerSync::Book);
        sync()->holdAnswers(PeerSync::Book);
        if (!QTest::qWaitFor([this] { return sync()->answersHeld(PeerSync::Book) >= 1; }, TiedProcess::kEventLimitMs))
            return QStringLiteral("the program did not ask for the book's second answer");
        const QString halfway = checkAnyTime();
        if (!halfway.isEmpty())
            return QStringLiteral("after the first answer: ") + halfway;
        // the marker that ends the round: the PBX's changes from here on come after it
        const QString roundEnd = sync()->marker(PeerSync::Book);
        between();
        if (announceAtOnce)
            sync()->announceChange(PeerSync::Book);
        sync()->releaseAnswers(PeerSync::Book);
        if (!announceAtOnce) {
            const auto ended = [&roundEnd] {
                return ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT lastBookMarker FROM user_data WHERE id = 1"))
                       == QVariantList{roundEnd};
            };
            if (!QTest::qWaitFor(ended, TiedProcess::kEventLimitMs))
                return QStringLiteral("the round did not end");
            const QString after = checkAnyTime();
            if (!after.isEmpty())
                return QStringLiteral("after the round: ") + after;
            sync()->announceChange(PeerSync::Book);
        }
        return QString();
    }

    // the next contact id the book gives
    int nextId() const { return sync()->contactNames().lastKey() + 1; }

    // a shown, listed subscriber other than the user
    QString someSubscriber() const
    {
        QStringList ids;
        for (QStandardItem *row : contactRows(book()))
            if (sync()->holdsSubscriber(row->text()) && row->text() != kOwnId && !PeerStatus::isDoorPhone(row->text()))
                ids << row->text();
        std::sort(ids.begin(), ids.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        return ids.value(0);
    }

    // the subscriber's next presence, as the PBX announces it
    void changePresence(const QString &id)
    {
        const PeerStatus::Presence sent = m_status->changeSubscriber(id);
        for (auto it = sent.fields.cbegin(); it != sent.fields.cend(); ++it)
            m_sentPresence[id].insert(it.key(), it.value());
    }

    // types the search into the search line; an empty one takes the text out of the line
    void search(const QString &text)
    {
        m_search = text;
        auto *line = m_window->findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
        QTRY_VERIFY_WITH_TIMEOUT(line->isEnabled(), TiedProcess::kEventLimitMs);
        QTest::mouseClick(line, Qt::LeftButton);
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        QCOMPARE(line->text(), text);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        m_modules = ControllerFixture::servePeerAs(m_peer, kLogin, QStringLiteral("demo") + kLogin, kOwnId);
        QVERIFY(m_modules.login);
        sync()->generate(60, 3, 0, 0);
        m_status = new PeerStatus(&m_peer, sync(), m_modules.login, 7);
        m_boxes = std::make_unique<BoxCloser>();
        QString why;
        m_window = ControllerFixture::startLoggedIn(
            m_controller, ControllerFixture::accountFile(m_dir, m_peer.port(), kLogin, QStringLiteral("demo") + kLogin),
            &why);
        QVERIFY2(m_window, qPrintable(why));
        QVERIFY(ControllerFixture::synchronised(m_window, *sync(), kLogin));
        m_window->show();
        m_window->findChild<QPushButton *>(QStringLiteral("pushButtonBook"))->click();
        // "All Contacts", chosen by keys on the drop-down
        auto *groups = m_window->filterBar()->findChild<QComboBox *>(QStringLiteral("comboBoxChoseGroup"));
        const int all = m_window->filterBar()->fixedIndex(MainSortFilterWidget::AllContacts);
        groups->setFocus(Qt::TabFocusReason);
        while (groups->currentIndex() < all) {
            const int was = groups->currentIndex();
            QTest::keyClick(groups, Qt::Key_Down);
            QVERIFY(groups->currentIndex() > was);
        }
        QCOMPARE(groups->currentIndex(), all);
        QTRY_VERIFY_WITH_TIMEOUT(m_status->refreshesSent() >= m_status->subscribers().size() - 1, 30000);
        for (const QString &id : m_status->subscribers())
            m_sentPresence.insert(id, m_status->presence(id).fields);
        const QString start = checkCaughtUp();
        QVERIFY2(start.isEmpty(), qPrintable(start));
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    void ordersOfTheBook_data()
    {
        QTest::addColumn<QString>("order");
        for (const char *order :
             {"added between two answers of a round, announced at once", "added between two answers of a round, announced after it",
              "renamed between two answers of a round", "given another number between two answers of a round",
              "removed between two answers of a round", "presence before the book stores the subscriber",
              "removed as its presence changes", "renamed and given another number while a search shows it",
              "added between two answers of a round while a search shows it", "the whole book again while the list is scrolled",
              "the user's new contact applied between two answers of a round"})
            QTest::newRow(order) << QString::fromLatin1(order);
    }

    // the orders run one after the other on one book, each leaving it caught up
    void ordersOfTheBook()
    {
        QFETCH(QString, order);
        QString failure;
        if (order == QLatin1String("added between two answers of a round, announced at once")) {
            failure = roundWith([this] { sync()->addContacts(1); }, true);
        } else if (order == QLatin1String("added between two answers of a round, announced after it")) {
            failure = roundWith([this] { sync()->addContacts(2); }, false);
        } else if (order == QLatin1String("renamed between two answers of a round")) {
            // one the first answer brought, one the second brings
            failure = roundWith(
                [this] {
                    sync()->renameContact(5, QStringLiteral("Early Renamed"));
                    sync()->renameContact(50, QStringLiteral("Late Renamed"));
                },
                true);
        } else if (order == QLatin1String("given another number between two answers of a round")) {
            failure = roundWith(
                [this] {
                    sync()->renumberContact(7, QStringLiteral("+48610000777"));
                    sync()->renumberContact(52, QStringLiteral("+48610000552"));
                },
                true);
        } else if (order == QLatin1String("removed between two answers of a round")) {
            failure = roundWith(
                [this] {
                    sync()->deleteContact(8);
                    sync()->deleteContact(53);
                },
                true);
        } else if (order == QLatin1String("presence before the book stores the subscriber")) {
            // the next subscriber's presence comes before its row
            int id = nextId();
            const int first = id;
            while (!PeerSync::isSubscriber(id) || PeerStatus::isDoorPhone(QString::number(id)))
                ++id;
            sync()->addContacts(id - first + 1);
            changePresence(QString::number(id));
            failure = checkAnyTime();
            if (failure.isEmpty())
                sync()->announceChange(PeerSync::Book);
        } else if (order == QLatin1String("removed as its presence changes")) {
            const QString id = someSubscriber();
            sync()->deleteContact(id.toInt());
            sync()->announceChange(PeerSync::Book);
            changePresence(id);
        } else if (order == QLatin1String("renamed and given another number while a search shows it")) {
            search(QStringLiteral("ntact"));
            failure = checkAnyTime();
            if (failure.isEmpty()) {
                sync()->renameContact(21, QStringLiteral("Contact renamed"));
                sync()->renumberContact(22, QStringLiteral("+48610000222"));
                sync()->renameContact(23, QStringLiteral("Renamed out"));
                sync()->announceChange(PeerSync::Book);
            }
        } else if (order == QLatin1String("added between two answers of a round while a search shows it")) {
            failure = roundWith([this] { sync()->addContacts(1); }, true);
            if (failure.isEmpty())
                failure = checkCaughtUp();
            search(QString());
        } else if (order == QLatin1String("the whole book again while the list is scrolled")) {
            // the wheel turned down over the list, to its end
            QScrollBar *bar = m_window->contactsView()->verticalScrollBar();
            QWidget *viewport = m_window->contactsView()->viewport();
            const QPoint at(viewport->width() / 2, viewport->height() / 2);
            for (int turn = 0; turn < 100 && bar->value() < bar->maximum(); ++turn) {
                QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(viewport, &wheel);
            }
            QVERIFY(bar->maximum() > 0);
            QCOMPARE(bar->value(), bar->maximum());
            failure = roundWith([this] { sync()->addContacts(1); }, false);
        } else if (order == QLatin1String("the user's new contact applied between two answers of a round")) {
            failure = roundWith(
                [this] {
                    // the user adds a contact in the editor; the PBX applies it at once
                    QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("pushButton_AddContact")),
                                      Qt::LeftButton);
                    AddContactForm *form = m_window->contactForm();
                    QTRY_VERIFY(form->isVisible());
                    auto *name = form->findChild<QLineEdit *>(QStringLiteral("lineEditContactsName"));
                    QTest::keyClicks(name, QStringLiteral("Added By User"));
                    auto *number = form->findChild<addContact_addNumberWidget *>(QStringLiteral("numberRow1"))
                                       ->findChild<QLineEdit *>(QStringLiteral("lineEditNumber"));
                    QTest::keyClicks(number, QStringLiteral("600700800"));
                    const int applied = sync()->changesApplied();
                    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("pushButton_5")), Qt::LeftButton);
                    QTRY_VERIFY_WITH_TIMEOUT(sync()->changesApplied() > applied, TiedProcess::kEventLimitMs);
                },
                true);
            if (failure.isEmpty() && !sync()->contactNames().values().contains(QStringLiteral("Added By User")))
                failure = QStringLiteral("the user's contact did not reach the PBX");
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString caught = checkCaughtUp();
        QVERIFY2(caught.isEmpty(), qPrintable(caught));
    }
};

QTEST_MAIN(TestBookSync)
#include "tst_booksync.moc"
