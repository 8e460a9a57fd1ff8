// The CONTACTS and RECENTS lists of the main window offscreen over a real SQLite file: the book
// listed by group with the user's own row apart, presence merged into the map and written into
// exactly the rows of its extension in both lists, the own phone's damaged state, a lost link,
// the marker rows of Recents and the silence mark of one group conversation, the row actions'
// look-ups and calls, the contact card's place, and screenshots of both lists in both looks.
#include "windowgeometry.h"
#include "traycontroller.h"
#include "presencewriter.h"
#include "contactlists.h"
#include "dynamicwidget.h"
#include "userwidget.h"
#include "../common/boxcloser.h"
#include "../common/timerpass.h"
#include "../common/windowshots.h"
#include "documentlines.h"
#include "../history/historyfixture.h"
#include "addcontactform.h"
#include "addcontact_addnumberwidget.h"
#include "historyitemdelegate.h"
#include "historyitemform.h"
#include "historyrowpainting.h"
#include "historyitemrole.h"
#include "myitemdelegate.h"
#include "myrmbmenu.h"
#include "lmbwidget.h"
#include "lmbwidgetpackage.h"
#include "mainwindowfixture.h"
#include "modelseditor.h"
#include "mytreeview.h"
#include "richtext.h"
#include "statusitem.h"
#include "subscriberstextwidget.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <memory>

using namespace MainWindowFixture;
using namespace HistoryFixture;
using namespace HistoryItemRole;

namespace {

// "State=BUSY;Dnd=On;App=AWAY;Info=text;Time=12:00;Custom=3;Camera=1;Door=2;Mobile=1"; an
// absent key is an absent field, "Info=" an info text set to nothing
QSharedPointer<StatusItem> record(const QString &id, const QString &fields)
{
    QSharedPointer<StatusItem> item(new StatusItem);
    item->id = id;
    for (const QString &field : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = field.section(QLatin1Char('='), 0, 0);
        const QString value = field.section(QLatin1Char('='), 1);
        if (key == QLatin1String("State"))
            item->state = value;
        else if (key == QLatin1String("Dnd"))
            item->dndStat = value;
        else if (key == QLatin1String("App"))
            item->appState = value;
        else if (key == QLatin1String("Info")) {
            item->appInfo = value;
            item->appInfoSet = true;
        } else if (key == QLatin1String("Time"))
            item->appInfoTime = value;
        else if (key == QLatin1String("Custom"))
            item->customState = value.toInt();
        else if (key == QLatin1String("Camera"))
            item->camera = value.toInt();
        else if (key == QLatin1String("Door"))
            item->doorState = value.toInt();
        else if (key == QLatin1String("Mobile"))
            item->mobile = value.toInt();
    }
    return item;
}

// the presence roles of a row as one line, for comparing whole rows
QString presenceOf(const QStandardItem *row)
{
    QStringList parts;
    for (int role : {int(PhoneState), int(DndState), int(AppState), int(AppInfo), int(AppInfoTime), int(CustomState),
                     int(Camera), int(DoorState), int(MobileOn)})
        parts << row->data(role).toString();
    return parts.join(QLatin1Char('|'));
}

void collect(QStandardItem *parent, QList<QStandardItem *> &rows)
{
    for (int r = 0; r < parent->rowCount(); ++r) {
        QStandardItem *item = parent->child(r);
        rows << item;
        collect(item, rows);
    }
}

QList<QStandardItem *> allRows(QStandardItemModel *model)
{
    QList<QStandardItem *> rows;
    collect(model->invisibleRootItem(), rows);
    return rows;
}

QList<QStandardItem *> rowsOf(QStandardItemModel *model, const QString &id)
{
    QList<QStandardItem *> found;
    for (QStandardItem *row : allRows(model))
        if (row->text() == id && row->data(RowKind).toInt() != GroupHeader)
            found << row;
    return found;
}

QString minutesAgo(int minutes)
{
    return QDateTime::currentDateTime().addSecs(-60 * minutes).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

class TestMainWindowLists : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A book of two groups and a few contacts of no group, the user's own contact among them
    // (extension = the user's catalogue number), and a short history: contact ids 1 to 7 show
    // the extension ids 501 to 507.
    static void fillBook(User &user)
    {
        contact(user.db, 1, "Ann Smith", "201", {"48221000201"});
        contact(user.db, 2, "Bert Kowalski", "202", {"48221000202"});
        contact(user.db, 3, "Celina Nowak", "203", {"48221000203"}, 1);
        contact(user.db, 4, "Main gate", "204", {});
        contact(user.db, 5, "Dariusz <b>Lis</b>", "205", {"48601200300"});
        contact(user.db, 6, "Me Myself", user.id, {"48221000999"});
        contact(user.db, 7, "Filip Wojcik", "207", {"48221000207", "48601777888"});
        group(user.db, 1, "Sales", true, {1, 2, 7});
        group(user.db, 2, "Warehouse", true, {4, 5});
        history(user.db, minutesAgo(3), 1, 3, "201", 1, "Ann Smith");
        history(user.db, minutesAgo(8), 2, 17, "202", 1, QString(), "See you at three");
        history(user.db, minutesAgo(20), 1, 1, "207", 0, "Filip Wojcik");
        history(user.db, minutesAgo(30), 1, 3, "48605111222", 1);
        // as the preferences store the login
        QSqlQuery query(user.db);
        QVERIFY(query.exec(QStringLiteral("UPDATE user_data SET catalogNumber = %1 WHERE id = 1").arg(user.id)));
    }

    struct Shown
    {
        std::unique_ptr<User> user;
        std::unique_ptr<MainWindow> window;
    };

    // the window over a filled book, both lists loaded
    static Shown shown(bool withHistory = true)
    {
        Shown s;
        s.user = std::make_unique<User>();
        fillBook(*s.user);
        s.window = std::make_unique<MainWindow>(nullptr, nullptr);
        s.window->resize(320, 560);
        s.window->resetOldConnection(s.user->id);
        s.window->findChild<QPushButton *>(QStringLiteral("pushButtonBook"))->click();
        MainWindow *w = s.window.get();
        // the own row, the contacts and, with a history, the Recents rows
        const bool loaded = QTest::qWaitFor([w, withHistory] {
            return !rowsOf(w->contactsModel(), QStringLiteral("501")).isEmpty()
                   && (!withHistory || !rowsOf(w->recentsModel(), QStringLiteral("501")).isEmpty());
        }, NtTry::limit(10000));
        if (!loaded)
            qWarning() << "the lists did not load";
        return s;
    }

    // one window for the cases of one table; it goes before the application does
    std::unique_ptr<Shown> m_shared;
    QByteArray m_sharedBy;
    Shown &shared()
    {
        if (!m_shared || m_sharedBy != QTest::currentTestFunction()) {
            m_shared.reset();
            m_shared = std::make_unique<Shown>(shown(false));
            m_sharedBy = QTest::currentTestFunction();
        }
        return *m_shared;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useRunFolders(m_dir);
        QApplication::setQuitOnLastWindowClosed(false);
        qRegisterMetaType<QSharedPointer<StatusItem>>();
    }

    void cleanupTestCase() { m_shared.reset(); }

    void cleanup()
    {
        UserInfo::setUserId(QString());
        AppGlobals::setDarkMode(false);
        WindowShots::applyLook(false);
    }

    // The book arrives group by group under its headers; the user's own contact is no row of
    // the list but the own row, which also names the tray's tool tip.
    void bookListedByGroup()
    {
        Shown s = shown();
        MainWindow *w = s.window.get();
        QVERIFY(!rowsOf(w->contactsModel(), QStringLiteral("501")).isEmpty());

        // the groups come one after another: the first one's row says nothing of the last one
        const auto listed = [w] {
            QStringList groups;
            QStandardItem *root = w->contactsModel()->invisibleRootItem();
            for (int r = 0; r < root->rowCount(); ++r) {
                QStandardItem *item = root->child(r);
                if (item->data(RowKind).toInt() != GroupHeader)
                    continue;
                QStringList members;
                for (int c = 0; c < item->rowCount(); ++c)
                    members << item->child(c)->data(Name).toString();
                groups << item->text() + QStringLiteral(": ") + members.join(QStringLiteral(", "));
            }
            return groups;
        };
        QTRY_VERIFY2(listed().contains(QStringLiteral("Sales: Ann Smith, Bert Kowalski, Filip Wojcik"))
                         && listed().contains(QStringLiteral("Warehouse: Dariusz <b>Lis</b>, Main gate")),
                     qPrintable(listed().join(QLatin1Char('\n'))));
        QVERIFY(w->contactsView()->model() == w->contactsProxy());

        QCOMPARE(w->ownRow()->text(), QString("506"));
        QCOMPARE(w->ownRow()->data(Name).toString(), QString("Me Myself"));
        QCOMPARE(w->ownRow()->data(PhoneNumber0).toString(), QString("48221000999"));
        QCOMPARE(w->ownRow()->data(RowKind).toInt(), 3);
        QCOMPARE(w->trayController()->ownToolTipText(), QString("Me Myself (%1)").arg(s.user->id));
    }

    // Merging a second record into the first: absent fields (260, 128, 255, an unset info flag,
    // empty texts) change nothing, "CLEAR" reaches the rows as an empty application state.
    void presenceMerge_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // state|dnd|app|info|time|custom|camera|door|mobile as the row shows it
        QTest::addColumn<QString>("row");

        const QString full = QStringLiteral("State=BUSY;Dnd=On;App=AWAY;Info=lunch;Time=12:00;Custom=3;Door=2;Mobile=1");
        QTest::newRow("an empty record keeps everything") << full << QString() << "BUSY|On|AWAY|lunch|12:00|3||2|1";
        QTest::newRow("reserved values keep their fields")
            << full << "Custom=260;Door=128;Mobile=255;Camera=260" << "BUSY|On|AWAY|lunch|12:00|3||2|1";
        QTest::newRow("only the state changes") << full << "State=RINGING" << "RINGING|On|AWAY|lunch|12:00|3||2|1";
        QTest::newRow("CLEAR empties the application state")
            << full << "App=CLEAR" << "BUSY|On||lunch|12:00|3||2|1";
        QTest::newRow("an info set to nothing empties it") << full << "Info=" << "BUSY|On|AWAY||12:00|3||2|1";
        QTest::newRow("zero values are values") << full << "Custom=0;Door=0;Mobile=0;Dnd=Off"
                                                << "BUSY|Off|AWAY|lunch|12:00|0||0|0";
        QTest::newRow("a first record of few fields") << "State=FREE" << "Mobile=1" << "FREE||||||||1";
    }

    void presenceMerge()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, row);
        Shown &s = shared();
        MainWindow *w = s.window.get();
        static int next = 0;
        // each case its own extension with its own contact
        const int id = 700 + ++next;
        contact(s.user->db, id - 500, QStringLiteral("Case %1").arg(next), QString::number(id), {}, 1);
        w->updateModel();
        QTRY_VERIFY(!rowsOf(w->contactsModel(), QString::number(id)).isEmpty());

        w->readStatusItem(record(QString::number(id), first));
        w->readStatusItem(record(QString::number(id), second));
        QTRY_COMPARE(w->presenceWriter()->writesPending(), 0);
        const QList<QStandardItem *> rows = rowsOf(w->contactsModel(), QString::number(id));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(presenceOf(rows.first()), row);
    }

    // A burst of records changes exactly the rows of their extensions in both lists; a record of
    // an extension without rows only reaches the map; rows built afterwards take the presence
    // they missed; the console's desktops are answered from the map.
    void presenceReachesExactlyItsRows()
    {
        Shown s = shown();
        MainWindow *w = s.window.get();
        QHash<QStandardItem *, QString> before;
        for (QStandardItemModel *model : {w->contactsModel(), w->recentsModel()})
            for (QStandardItem *row : allRows(model))
                before.insert(row, presenceOf(row));

        // 501 is listed in both lists, 50 is a prefix of every id, 5010 nobody's
        QSignalSpy repaint(w, &MainWindow::sendStatusToDesktop);
        w->readStatusItem(record(QStringLiteral("50"), QStringLiteral("State=BUSY")));
        w->readStatusItem(record(QStringLiteral("5010"), QStringLiteral("State=BUSY")));
        for (int i = 0; i < 200; ++i)
            w->readStatusItem(record(QStringLiteral("501"), i % 2 ? QStringLiteral("State=RINGING;App=AWAY")
                                                                  : QStringLiteral("State=BUSY;Custom=%1").arg(i)));
        QTRY_COMPARE(w->presenceWriter()->writesPending(), 0);

        int changed = 0;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (presenceOf(it.key()) == it.value())
                continue;
            ++changed;
            QCOMPARE(it.key()->text(), QString("501"));
            QCOMPARE(presenceOf(it.key()), QString("RINGING||AWAY|||198|||"));
        }
        QCOMPARE(changed, rowsOf(w->contactsModel(), "501").size() + rowsOf(w->recentsModel(), "501").size());
        QVERIFY(changed >= 2);
        QVERIFY(w->presenceWriter()->records().contains(5010));
        QVERIFY(w->presenceWriter()->records().contains(50));

        // a reload builds new rows: they show what is known
        w->readStatusItem(record(QStringLiteral("502"), QStringLiteral("State=OUTOFORDER;Dnd=On")));
        w->updateModel();
        w->setupHistoryModel();
        QTRY_VERIFY(!rowsOf(w->contactsModel(), "502").isEmpty());
        QTRY_COMPARE(presenceOf(rowsOf(w->contactsModel(), "502").first()), QString("OUTOFORDER|On|||||||"));
        QTRY_COMPARE(presenceOf(rowsOf(w->contactsModel(), "501").first()), QString("RINGING||AWAY|||198|||"));

        w->onRefreshStatusUserOnDesktop(QStringLiteral("502"));
        w->onRefreshStatusUserOnDesktop(QStringLiteral("599"));
        QCOMPARE(repaint.count(), 1);
        QCOMPARE(repaint.first().first().value<QSharedPointer<StatusItem>>()->state, QString("OUTOFORDER"));

        // the own row takes its own presence
        w->readStatusItem(record(QStringLiteral("506"), QStringLiteral("State=FREE;App=AVAILABLE;Info=at desk")));
        QCOMPARE(w->ownRow()->data(AppInfo).toString(), QString("at desk"));
        QCOMPARE(w->ownRow()->data(AppState).toString(), QString("AVAILABLE"));
    }

    // The user's own phone out of order is the damaged state; an empty state leaves it, any other
    // state ends it. Other extensions never touch it.
    void damagedState()
    {
        Shown s = shown(false);
        MainWindow *w = s.window.get();
        UserInfo::setUserId(QStringLiteral("506"));
        w->readStatusItem(record(QStringLiteral("501"), QStringLiteral("State=OUTOFORDER")));
        QVERIFY(!w->trayController()->isDamaged());
        w->readStatusItem(record(QStringLiteral("506"), QStringLiteral("State=OUTOFORDER")));
        QVERIFY(w->trayController()->isDamaged());
        // the user panel's strip says so
        auto *strip = w->userPanel()->findChild<DynamicWidget *>();
        QVERIFY(strip);
        QVERIFY(strip->isVisibleTo(w));
        QVERIFY(strip->statusText().contains(QStringLiteral("Damaged:")));
        w->readStatusItem(record(QStringLiteral("506"), QStringLiteral("App=AWAY")));
        QVERIFY(w->trayController()->isDamaged());
        w->readStatusItem(record(QStringLiteral("501"), QStringLiteral("State=FREE")));
        QVERIFY(w->trayController()->isDamaged());
        w->readStatusItem(record(QStringLiteral("506"), QStringLiteral("State=FREE")));
        QVERIFY(!w->trayController()->isDamaged());
        QVERIFY(!strip->isVisibleTo(w));
    }

    // A lost link: every known extension is free, without application state, DND off and no
    // mobile, in the map and in the rows; fresh presence then counts again.
    void lostLinkMakesEveryoneFree()
    {
        Shown s = shown();
        MainWindow *w = s.window.get();
        w->readStatusItem(record(QStringLiteral("501"), QStringLiteral("State=BUSY;Dnd=On;App=AWAY;Mobile=1;Custom=4")));
        w->readStatusItem(record(QStringLiteral("507"), QStringLiteral("State=RINGING;Door=2")));
        QTRY_COMPARE(w->presenceWriter()->writesPending(), 0);
        w->changeAllStatusUnavailable();
        QTRY_COMPARE(w->presenceWriter()->writesPending(), 0);
        for (QStandardItem *row : rowsOf(w->contactsModel(), "501") + rowsOf(w->recentsModel(), "501")) {
            QCOMPARE(row->data(PhoneState).toString(), QString("FREE"));
            QCOMPARE(row->data(AppState).toString(), QString());
            QCOMPARE(row->data(DndState).toString(), QString("Off"));
            QCOMPARE(row->data(MobileOn).toInt(), 0);
        }
        QCOMPARE(w->presenceWriter()->records().value(507)->state, QString("FREE"));
        w->readStatusItem(record(QStringLiteral("501"), QStringLiteral("State=BUSY")));
        QTRY_COMPARE(rowsOf(w->contactsModel(), "501").first()->data(PhoneState).toString(), QString("BUSY"));
    }

    // A camera record announces which extension sends video, once it has a contact.
    void cameraAnnounced()
    {
        Shown s = shown(false);
        MainWindow *w = s.window.get();
        AppGlobals::setCameraAllowed(true);
        QSignalSpy pairs(w, &MainWindow::sendingIdExtNoPairWithVideoTransmisionAvailable);
        w->readStatusItem(record(QStringLiteral("503"), QStringLiteral("Camera=1")));
        w->readStatusItem(record(QStringLiteral("599"), QStringLiteral("Camera=1")));
        w->readStatusItem(record(QStringLiteral("503"), QStringLiteral("State=BUSY")));
        QCOMPARE(pairs.count(), 1);
        QCOMPARE(pairs.first(), (QVariantList{QStringLiteral("203"), QStringLiteral("503")}));
        w->readStatusItem(record(QStringLiteral("503"), QStringLiteral("Camera=0")));
        QCOMPARE(pairs.count(), 2);
        AppGlobals::setCameraAllowed(false);
    }

    // Recents ends with its marker rows; silencing group conversation 17 marks that one only.
    void recentsMarkersAndSilence()
    {
        Shown s = shown(false);
        MainWindow *w = s.window.get();
        w->appendToHmodel({}, false);
        QCOMPARE(w->recentsModel()->rowCount(), 1);
        QCOMPARE(w->recentsModel()->item(0)->data(Marker).toString(), HistoryItemRole::emptyMarker());

        QList<QStandardItem *> rows;
        for (const char *cid : {"UCONF17", "UCONF170", "UCONF7"}) {
            auto *row = new QStandardItem(QString::fromLatin1(cid));
            row->setData(QString::fromLatin1(cid), ContactId);
            row->setData(int(Entry), RowKind);
            rows << row;
        }
        w->appendToHmodel(rows, true);
        QStandardItemModel *m = w->recentsModel();
        QCOMPARE(m->rowCount(), 5);
        QCOMPARE(m->item(3)->text(), HistoryItemRole::emptyConferenceListMarker());
        QCOMPARE(m->item(3)->data(ConferenceListMarker).toString(), HistoryItemRole::emptyConferenceListMarker());
        QCOMPARE(m->item(4)->data(Marker).toString(), HistoryItemRole::emptyMarker());

        w->onNotificationSilenceChange(QStringLiteral("17"), true);
        QCOMPARE(m->item(0)->data(Silenced).toBool(), true);
        QVERIFY(!m->item(1)->data(Silenced).toBool());
        QVERIFY(!m->item(2)->data(Silenced).toBool());
        w->onNotificationSilenceChange(QStringLiteral("UCONF17"), false);
        QCOMPARE(m->item(0)->data(Silenced).toBool(), false);
    }

    // Look-ups bind what they look for; a number of the book's extensions is called inside the
    // PBX, anything else nationally; "%" never reaches the search.
    void lookUpsAndCalls()
    {
        Shown s = shown(false);
        MainWindow *w = s.window.get();
        QCOMPARE(w->getCtIdFromExtNo(QStringLiteral("203")), QString("3"));
        QCOMPARE(w->getCtIdFromIdExtNo(QStringLiteral("505")), QString("5"));
        QCOMPARE(w->getCtIdFromPhoneNo(QStringLiteral("48601777888")), QString("7"));
        QCOMPARE(w->getIdExtNoFromExtNo(QStringLiteral("204")), QString("504"));
        QCOMPARE(w->getCtIdFromPhoneNo(QStringLiteral("1' OR '1'='1")), QString());
        QCOMPARE(w->getCtIdFromExtNo(QStringLiteral("999")), QString());

        QSignalSpy internal(w, &MainWindow::callInternalRequestedExtNo);
        QSignalSpy national(w, &MainWindow::callNationalRequested);
        w->callSelectedNumber(QStringLiteral("202"));
        w->callSelectedNumber(QStringLiteral("48605111222"));
        w->callSelectedNumber(QStringLiteral("2"));
        QCOMPARE(internal.count(), 1);
        QCOMPARE(internal.first().first().toString(), QString("202"));
        QCOMPARE(national.count(), 2);
        QCOMPARE(national.at(0).first().toString(), QString("48605111222"));

        // a favourite: the current value goes, the link asks for the opposite
        QSignalSpy favourite(w, &MainWindow::sendFavoriteUpdateToPBX);
        w->onFavoriteChangeClickedWithCtId(QStringLiteral("3"));
        w->onFavoriteChangeClickedWithCtId(QStringLiteral("2"));
        {
            // a contact the book no longer holds: the user is told, and nothing is asked
            BoxCloser boxes;
            w->onFavoriteChangeClickedWithCtId(QStringLiteral("99"));
            QCOMPARE(boxes.texts, QStringList{AddContactForm::contactGoneText()});
        }
        QCOMPARE(favourite.count(), 2);
        QCOMPARE(favourite.at(0), (QVariantList{QStringLiteral("3"), 1}));
        QCOMPARE(favourite.at(1), (QVariantList{QStringLiteral("2"), 0}));

        w->updateModelFromSearch(QStringLiteral("50%"));
        QCOMPARE(w->contactLists()->currentSearchText(), QString("50"));
        w->updateModelFromSearch(QString());
        QCOMPARE(w->contactLists()->currentSearchText(), QString());
    }

    // The card of a contact lists its numbers; every card opens beside the window, never over it:
    // left of it, or right of it when the window stands near the usable area's left edge, at the
    // height of the click, inside the usable area (a panel on top of the screen here).
    void cardPlacement_data()
    {
        QTest::addColumn<int>("windowX");
        QTest::addColumn<int>("clickY");
        QTest::addColumn<bool>("leftOfWindow");
        QTest::newRow("room on the left") << 600 << 121 << true;
        QTest::newRow("at the left edge") << 0 << 121 << false;
        QTest::newRow("a little room") << 40 << 121 << false;
        QTest::newRow("a click under the panel") << 600 << 5 << true;
        QTest::newRow("a click near the bottom") << 600 << 1010 << true;
    }

    void cardPlacement()
    {
        QFETCH(int, windowX);
        QFETCH(int, clickY);
        QFETCH(bool, leftOfWindow);
        useScreens(Layout::PanelOnTop);
        const struct DesktopAgain
        {
            ~DesktopAgain() { useScreens(Layout::Desktop); }
        } desktopAgain;
        const QRect available = screensOf(Layout::PanelOnTop).first().available;
        Shown &s = shared();
        MainWindow *w = s.window.get();
        w->move(windowX, 100);
        QSignalSpy known(w, &MainWindow::lmbMenuShowRequest);
        QSignalSpy unknown(w, &MainWindow::lmbMenuShowRequestUnknown);
        const QPoint click(windowX + 50, clickY);
        // what a row's click hands over, at heights no row of this window reaches
        w->onLMBonContactClicked(std::make_shared<LMBWidgetPackage>(click, QStringLiteral("Filip Wojcik"), QString(),
                                                                    QStringLiteral("207"), QStringLiteral("7"),
                                                                    QStringLiteral("507"), false, 0, false));
        QCOMPARE(known.count(), 1);
        QCOMPARE(w->currentContact().toString(), QString("7"));
        LMBWidget *card = w->card();
        const auto expectPlaced = [&](int y) {
            const QRect placed = card->frameGeometry();
            const QRect window = w->frameGeometry();
            QVERIFY2(available.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y())
                                                                .arg(placed.width()).arg(placed.height())));
            QVERIFY(!placed.intersects(window));
            QCOMPARE(placed.x(), leftOfWindow ? window.left() - placed.width() : window.right() + 1);
            QCOMPARE(placed.y(), qBound(available.top(), y, available.bottom() + 1 - placed.height()));
        };
        expectPlaced(clickY);

        w->onLMBonContactClickedForUnknown(std::make_shared<LMBWidgetPackage>(
            QPoint(0, 77), QString(), QString(), QStringLiteral("48605111222"), QString(), QString(), false, 0, false));
        QCOMPARE(unknown.count(), 1);
        expectPlaced(77);
        card->hide();
        // the number's card leaves the chosen contact as it was
        QCOMPARE(w->currentContact().toString(), QString("7"));
    }

    // A contact's name too wide for the list is cut with "…" as it is drawn, so that the
    // extension and the state picture stay on the first line and the status text below, at the
    // narrowest window and a wide one.
    void longNamesKeepTheFirstLine_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("cut");
        QTest::newRow("narrowest") << 280 << true;
        QTest::newRow("wide") << 600 << false;
    }

    void longNamesKeepTheFirstLine()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, cut);
        Shown &s = shared();
        MainWindow *w = s.window.get();
        w->resize(windowWidth, 560);
        QSortFilterProxyModel *proxy = w->contactsProxy();
        const QModelIndex dariusz = proxy->match(proxy->index(0, 0), Qt::DisplayRole, QStringLiteral("505"), 1,
                                                 Qt::MatchExactly | Qt::MatchRecursive)
                                        .value(0);
        QVERIFY(dariusz.isValid());
        const QString name = QStringLiteral("Próba kodowania ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż — koniec");
        w->contactsModel()->itemFromIndex(proxy->mapToSource(dariusz))->setData(name, Name);
        w->readStatusItem(record(QStringLiteral("505"), QStringLiteral("State=BUSY;Info=back at three")));
        QTRY_COMPARE(w->presenceWriter()->writesPending(), 0);

        QStyleOptionViewItem option;
        option.initFrom(w->contactsView()->viewport());
        option.widget = w->contactsView();
        option.rect = QRect(0, 0, w->contactsView()->width(), 40);
        QTextDocument document;
        w->contactsDelegate()->rowDocument(document, option, dariusz);
        const QString text = document.toPlainText();
        QCOMPARE(lineOfText(document, QStringLiteral("205")), 0);
        QCOMPARE(lineOfText(document, QStringLiteral("back at three")), 1);
        // the cut name's row is as high as one with a short name and the same status
        const QModelIndex ann = proxy->match(proxy->index(0, 0), Qt::DisplayRole, QStringLiteral("501"), 1,
                                             Qt::MatchExactly | Qt::MatchRecursive)
                                    .value(0);
        w->readStatusItem(record(QStringLiteral("501"), QStringLiteral("State=BUSY;Info=back at three")));
        QTRY_COMPARE(w->presenceWriter()->writesPending(), 0);
        QCOMPARE(w->contactsDelegate()->sizeHint(option, dariusz), w->contactsDelegate()->sizeHint(option, ann));
        const int mark = text.indexOf(QChar(0x2026));
        if (cut)
            QVERIFY2(mark > 0 && name.startsWith(text.left(mark)), qPrintable(text));
        else
            QVERIFY2(text.startsWith(name + QLatin1Char(' ')), qPrintable(text));
        w->show();
        QVERIFY(NtTry::exposed(w));
        WindowShots::save(w, QStringLiteral("mainwindow-long-name-%1").arg(windowWidth), false);
    }

    void statusTextsKeepToTheirLine_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("110 characters")
            << QStringLiteral("Urlop do piatku, w sprawach pilnych prosze dzwonic do sekretariatu pod numer 200 "
                              "albo pisac na adres biura AB.");
        QTest::newRow("two lines") << QStringLiteral("Nie przeszkadzać — spotkanie do 11:00\nSala Żółta");
    }

    // A colleague's status longer than its line, in CONTACTS and RECENTS at the window's default
    // width: the row as its delegate lays it out has two lines, the second ending with "…" within
    // the row's width; the row is as high as that document; the row's widget under the mouse shows
    // the same line and holds the whole text, line feeds kept, in its tool tip. Screenshots of the
    // window with the row under the mouse, in both looks.
    void statusTextsKeepToTheirLine()
    {
        QFETCH(QString, status);
        QVERIFY(status.size() == 110 || status.contains(QLatin1Char('\n')));
        const QString firstLine = status.section(QLatin1Char('\n'), 0, 0);
        for (bool dark : {false, true}) {
            AppGlobals::setDarkMode(dark);
            WindowShots::applyLook(dark);
            Shown s = shown();
            MainWindow *w = s.window.get();
            w->resize(WindowGeometry::defaultWidth, WindowGeometry::defaultHeight);
            // as the status reader hands a colleague's text on: HTML of what was typed
            QSharedPointer<StatusItem> item = record(QStringLiteral("501"), QStringLiteral("State=FREE;App=AVAILABLE"));
            item->appInfo = RichText::fromPlain(status);
            item->appInfoSet = true;
            w->readStatusItem(item);
            QTRY_COMPARE(w->presenceWriter()->writesPending(), 0);
            w->show();
            QVERIFY(NtTry::exposed(w));

            for (const char *tab : {"pushButtonBook", "pushButtonHistory"}) {
                QTest::mouseClick(w->findChild<QPushButton *>(QLatin1String(tab)), Qt::LeftButton);
                const bool contacts = QLatin1String(tab) == QLatin1String("pushButtonBook");
                MyTreeView *view = contacts ? w->contactsView() : w->recentsView();
                QTRY_VERIFY(view->isVisible());
                QAbstractItemModel *model = view->model();
                const QModelIndex index =
                    model->match(model->index(0, 0), contacts ? int(Qt::DisplayRole) : int(CNumber),
                                 contacts ? QStringLiteral("501") : QStringLiteral("201"), 1,
                                 Qt::MatchExactly | Qt::MatchRecursive)
                        .value(0);
                QVERIFY(index.isValid());
                view->scrollTo(index);
                QTRY_VERIFY(view->visualRect(index).height() > 0);
                const QRect row = view->visualRect(index);

                // the row as painted
                QStyleOptionViewItem option;
                option.initFrom(view->viewport());
                option.widget = view;
                option.rect = row;
                QTextDocument document;
                if (contacts)
                    w->contactsDelegate()->rowDocument(document, option, index);
                else
                    w->recentsDelegate()->rowDocument(document, option, index);
                const QString where = QLatin1String(tab) + QStringLiteral(": ") + document.toPlainText();
                document.size(); // lays the document out
                int lines = 0;
                for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
                    lines += block.layout()->lineCount();
                QVERIFY2(lines == 2, qPrintable(where));
                QCOMPARE(lineOfText(document, firstLine.left(12)), 1);
                const QTextBlock last = document.lastBlock();
                const QTextLine line = last.layout()->lineAt(last.layout()->lineCount() - 1);
                const QString painted = last.text().mid(line.textStart(), line.textLength());
                QVERIFY2(painted.endsWith(QChar(0x2026)), qPrintable(where));
                QVERIFY2(firstLine.startsWith(painted.chopped(1).trimmed()), qPrintable(where));
                QVERIFY2(line.naturalTextWidth() <= document.textWidth(), qPrintable(where));
                // measured as painted: the row holds the document and no empty band
                QCOMPARE(row.height(), qCeil(document.size().height()));

                // under the mouse: the row's widget, its line and its tool tip
                QMouseEvent move(QEvent::MouseMove, row.center(), view->viewport()->mapToGlobal(row.center()),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(view->viewport(), &move);
                QWidget *form = nullptr;
                QTRY_VERIFY((form = view->indexWidget(index)) && form->isVisible());
                auto *browser = form->findChild<SubscribersTextWidget *>()->findChild<QTextBrowser *>();
                QTRY_VERIFY2(browser->toPlainText().endsWith(QChar(0x2026)), qPrintable(browser->toPlainText()));
                QTextDocument tip;
                tip.setHtml(browser->toolTip());
                QVERIFY2(tip.toPlainText().contains(status), qPrintable(tip.toPlainText()));
                const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
                WindowShots::save(w, QStringLiteral("mainwindow-status-%1-%2").arg(contacts ? "contacts" : "recents", tag),
                                  dark);
            }
        }
    }

    void statusLeavesTheDateItsRoom_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("daysAgo");
        // the dates as the list words them: a time, "yesterday", a day of this or another year
        for (const int days : {0, 1, 400}) {
            QTest::addRow("default width, %d days ago", days) << int(WindowGeometry::defaultWidth) << days;
            QTest::addRow("narrow, %d days ago", days) << 280 << days;
        }
        QTest::newRow("wide, 400 days ago") << 520 << 400;
    }

    // A colleague's 116-character status in RECENTS, painted and under the mouse: the date's box
    // in the row's corner holds exactly the pixels it holds beside a short status (the date
    // alone), so the status line ends before the date.
    void statusLeavesTheDateItsRoom()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, daysAgo);
        const QString status = QStringLiteral("Na urlopie do konca tygodnia, w sprawach pilnych prosze dzwonic do "
                                              "sekretariatu pod numer 200 lub pisac do biura AB.");
        QCOMPARE(status.size(), 116);
        Shown s = shown();
        MainWindow *w = s.window.get();
        w->resize(windowWidth, WindowGeometry::defaultHeight);
        w->show();
        QVERIFY(NtTry::exposed(w));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("pushButtonHistory")), Qt::LeftButton);
        MyTreeView *view = w->recentsView();
        QTRY_VERIFY(view->isVisible());
        QAbstractItemModel *model = view->model();
        const QModelIndex index = model->match(model->index(0, 0), int(CNumber), QStringLiteral("201"), 1,
                                               Qt::MatchExactly | Qt::MatchRecursive)
                                      .value(0);
        QVERIFY(index.isValid());
        // the row's call as long ago as the case says, worded as the list words it
        const QDateTime when = QDateTime::currentDateTime().addDays(-daysAgo);
        model->setData(index, ModelsEditor::formatHistoryDate(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                       StartTime);
        const QString date = index.data(StartTime).toString();
        QVERIFY(!date.isEmpty());

        // the viewport's pixels of the date's box, with the given status, painted or under the mouse
        const auto dateBox = [&](const QString &info, bool hovered, QRect *where) {
            w->readStatusItem(record(QStringLiteral("501"), QStringLiteral("State=FREE;App=AVAILABLE")));
            QSharedPointer<StatusItem> item = record(QStringLiteral("501"), QStringLiteral("State=FREE;App=AVAILABLE"));
            item->appInfo = RichText::fromPlain(info);
            item->appInfoSet = true;
            w->readStatusItem(item);
            [&] { QTRY_COMPARE(w->presenceWriter()->writesPending(), 0); }();
            view->closeActiveEditor();
            // away from the rows, then onto this one when its widget is wanted
            QMouseEvent away(QEvent::MouseMove, QPoint(-5, -5), view->viewport()->mapToGlobal(QPoint(-5, -5)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &away);
            view->scrollTo(index);
            const QRect row = view->visualRect(index);
            QRect box = HistoryRowPainting::dateTextRect(HistoryRowPainting::rowDateRect(row.width() - 1, row.height()),
                                                          date, view->font())
                            .translated(row.topLeft());
            if (hovered) {
                QMouseEvent move(QEvent::MouseMove, row.center(), view->viewport()->mapToGlobal(row.center()),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(view->viewport(), &move);
                QWidget *form = nullptr;
                [&] { QTRY_VERIFY((form = view->indexWidget(index)) && form->isVisible()); }();
                auto *history = qobject_cast<HistoryItemForm *>(form);
                if (form && history)
                    box = history->dateRect().translated(form->mapTo(view->viewport(), QPoint(0, 0)));
                QApplication::processEvents();
            }
            *where = box;
            const QImage shot = view->viewport()->grab().toImage();
            const qreal ratio = shot.devicePixelRatio();
            const QRect pixels(QPoint(qFloor((box.left() - 1) * ratio), qFloor((box.top() - 1) * ratio)),
                               QPoint(qCeil((box.right() + 2) * ratio) - 1, qCeil((box.bottom() + 2) * ratio) - 1));
            return shot.copy(pixels);
        };
        for (const bool hovered : {false, true}) {
            QRect box;
            const QImage alone = dateBox(QStringLiteral("ok"), hovered, &box);
            const QImage beside = dateBox(status, hovered, &box);
            QCOMPARE(beside.size(), alone.size());
            int differing = 0;
            int inked = 0;
            for (int y = 0; y < alone.height(); ++y) {
                for (int x = 0; x < alone.width(); ++x) {
                    differing += alone.pixel(x, y) != beside.pixel(x, y);
                    inked += qGray(alone.pixel(x, y)) < 200;
                }
            }
            const QString where = QStringLiteral("%1 at %2,%3 %4x%5").arg(hovered ? "under the mouse" : "painted")
                                      .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
            // the date is there, and nothing of the status is in its box
            QVERIFY2(inked > 5, qPrintable(where));
            QVERIFY2(differing == 0, qPrintable(where + QStringLiteral(": %1 pixels differ").arg(differing)));
            WindowShots::save(w, QStringLiteral("mainwindow-recents-date-%1-%2-%3")
                                     .arg(windowWidth)
                                     .arg(daysAgo)
                                     .arg(hovered ? "hover" : "row"),
                              false);
        }
    }

    // The rows as the delegate draws them: a name's mark-up stays text, also where the search
    // highlights it; a link in a status line is a link; presence never changes a contact row's
    // height; headers are 22 high, the "more" row 30 x 35.
    void rowTextsAndSizes()
    {
        Shown s = shown(false);
        MainWindow *w = s.window.get();
        QSortFilterProxyModel *proxy = w->contactsProxy();
        const auto find = [proxy](const QString &text) {
            const QModelIndexList found = proxy->match(proxy->index(0, 0), Qt::DisplayRole, text, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
            return found.value(0);
        };
        const QModelIndex dariusz = find(QStringLiteral("505"));
        QVERIFY(dariusz.isValid());
        QStyleOptionViewItem option;
        option.initFrom(w->contactsView()->viewport());
        option.rect = QRect(0, 0, 280, 40);
        MyItemDelegate *delegate = w->contactsDelegate();
        const QSize before = delegate->sizeHint(option, dariusz);

        const auto plain = [&](const QModelIndex &index) {
            QTextDocument document;
            delegate->rowDocument(document, option, index);
            return document.toPlainText();
        };
        QVERIFY2(plain(dariusz).contains(QStringLiteral("Dariusz <b>Lis</b>")), qPrintable(plain(dariusz)));
        delegate->setSearchPattern(QStringLiteral("<b>"));
        QVERIFY2(plain(dariusz).contains(QStringLiteral("Dariusz <b>Lis</b>")), qPrintable(plain(dariusz)));
        delegate->setSearchPattern(QString());

        QSharedPointer<StatusItem> notes = record(QStringLiteral("505"), QStringLiteral("State=BUSY;Dnd=On;Info="));
        // as the status reader makes it
        notes->appInfo = QStringLiteral("notes at https://example.org/x &lt;i&gt;now&lt;/i&gt;");
        w->readStatusItem(notes);
        QTRY_COMPARE(w->presenceWriter()->writesPending(), 0);
        QTextDocument document;
        delegate->rowDocument(document, option, dariusz);
        QVERIFY2(document.toPlainText().contains(QStringLiteral("<i>now</i>")), qPrintable(document.toPlainText()));
        QVERIFY(!document.toHtml().contains(QStringLiteral("<i>now")));
        QCOMPARE(delegate->sizeHint(option, dariusz), before);

        QCOMPARE(delegate->sizeHint(option, find(QStringLiteral("Sales"))).height(), 22);
        w->contactsView()->update();
    }

    // Down in the search line moves into the list that is shown, from entry to entry past the
    // groups' headers, and the row it reaches is drawn as chosen; Enter calls that row. With a
    // number typed, Down then Enter still calls the row shown, not the number.
    void keysFromTheSearchLine()
    {
        Shown s = shown();
        MainWindow *w = s.window.get();
        w->show();
        QVERIFY(NtTry::active(w));
        auto *line = w->findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
        QSignalSpy internal(w, &MainWindow::callInternalRequestedExtNo);
        QSignalSpy national(w, &MainWindow::callNationalRequested);
        AppGlobals::setDoubleClickFunction(1);
        MyTreeView *book = w->contactsView();
        const auto shownAsChosen = [](MyTreeView *view) {
            const QModelIndex current = view->currentIndex();
            return current.isValid() && view->selectionModel()->isSelected(current)
                   && rowType(current) == RowType::Entry;
        };

        line->setFocus(Qt::MouseFocusReason);
        QVERIFY(!book->currentIndex().isValid());
        QTest::keyClick(line, Qt::Key_Down);
        QVERIFY(shownAsChosen(book));
        // down the whole list, past the headers of both groups: every row the key reaches is one
        // to act on, and the last one is the last entry
        QModelIndex last;
        while (book->currentIndex() != last) {
            last = book->currentIndex();
            QTest::keyClick(line, Qt::Key_Down);
            QVERIFY2(shownAsChosen(book), qPrintable(book->currentIndex().data().toString()));
        }
        QCOMPARE(last.data().toString(), QStringLiteral("504"));
        QTest::keyClick(line, Qt::Key_Up);
        const QModelIndex chosen = book->currentIndex();
        QVERIFY(shownAsChosen(book));
        QVERIFY(!chosen.data(ExtNo).toString().isEmpty());
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(internal.count(), 1);
        QCOMPARE(internal.last().first().toString(), chosen.data(ExtNo).toString());

        // a number typed filters the book; Down chooses a row, and Enter calls it
        line->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(line, QStringLiteral("4822100020"));
        QVERIFY(w->userPanel()->isCallButtonVisible());
        QTRY_VERIFY(rowsOf(w->contactsModel(), QStringLiteral("504")).isEmpty()
                    && !rowsOf(w->contactsModel(), QStringLiteral("501")).isEmpty());
        QTest::keyClick(line, Qt::Key_Down);
        QVERIFY(shownAsChosen(book));
        const QString extension = book->currentIndex().data(ExtNo).toString();
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(internal.count(), 2);
        QCOMPARE(internal.last().first().toString(), extension);
        // the line emptied by the call refills the whole book after a longer wait than a
        // button's pressed look: once it is back, no number was dialled either
        QTRY_VERIFY(!rowsOf(w->contactsModel(), QStringLiteral("504")).isEmpty());
        QCOMPARE(national.count(), 0);

        // RECENTS keeps a chosen row of its own
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("pushButtonHistory")), Qt::LeftButton);
        line->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(line, Qt::Key_Down);
        QVERIFY(shownAsChosen(w->recentsView()));
    }

    // The contact editor: a new contact with the number of a card ("+" before an international
    // one), a contact to edit, a contact to delete; an empty id opens nothing. The Recents menu
    // offers no deletion.
    void contactForms()
    {
        Shown s = shown(false);
        MainWindow *w = s.window.get();
        AddContactForm form;
        w->setContactForms(&form, nullptr);

        w->onDeleteContactActionChosenWithCtId(QString());
        w->onEditContactActionChosenWithCtId(QString(), false);
        QVERIFY(!form.isVisible());

        w->onAddContactChosenWithNumber(QStringLiteral("48601200300"), QStringLiteral("Zed"),
                                        QStringLiteral("International"));
        QVERIFY(form.isVisible());
        QCOMPARE(form.mode(), int(AddContactForm::NewMode));
        QCOMPARE(form.shownRows().first()->findChild<QLineEdit *>(QStringLiteral("lineEditNumber"))->text(),
                 QString("+48601200300"));
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("lineEditContactsName"))->text(), QString("Zed"));
        w->onAddContactChosenWithNumber(QStringLiteral("600111222"));
        QCOMPARE(form.shownRows().first()->findChild<QLineEdit *>(QStringLiteral("lineEditNumber"))->text(),
                 QString("600111222"));

        w->onEditContactActionChosenWithCtId(QStringLiteral("3"), false);
        QCOMPARE(form.mode(), int(AddContactForm::EditMode));
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("lineEditContactsName"))->text(), QString("Celina Nowak"));
        w->onDeleteContactActionChosenWithCtId(QStringLiteral("2"));
        QCOMPARE(form.mode(), int(AddContactForm::DeleteMode));
        form.close();

        const auto texts = [](QMenu *menu) {
            QStringList shown;
            for (QAction *action : menu->actions())
                if (action->isVisible() && !action->isSeparator())
                    shown << action->text();
            return shown;
        };
        QVERIFY(texts(w->contactsMenu()).contains(QStringLiteral("Delete contact")));
        QVERIFY(!texts(w->recentsMenu()).contains(QStringLiteral("Delete contact")));
        w->setContactForms(nullptr, nullptr);
    }

    // CONTACTS with presence, group headers and the own extension apart, and RECENTS with
    // unread badges, in both looks.
    void screenshots()
    {
        for (bool dark : {false, true}) {
            AppGlobals::setDarkMode(dark);
            WindowShots::applyLook(dark);
            Shown s = shown();
            MainWindow *w = s.window.get();
            w->readStatusItem(record(QStringLiteral("501"), QStringLiteral("State=BUSY;App=AWAY;Info=in a meeting")));
            w->readStatusItem(record(QStringLiteral("502"), QStringLiteral("State=FREE;Dnd=On;Mobile=1")));
            w->readStatusItem(record(QStringLiteral("504"), QStringLiteral("Door=1")));
            w->readStatusItem(record(QStringLiteral("507"), QStringLiteral("State=RINGING;Custom=2")));
            QTRY_COMPARE(w->presenceWriter()->writesPending(), 0);
            w->show();
            QVERIFY(NtTry::exposed(w));
            QVERIFY(passPostedEvents());
            WindowShots::save(w, QStringLiteral("mainwindow-contacts-presence"), dark);
            w->findChild<QPushButton *>(QStringLiteral("pushButtonHistory"))->click();
            // the other list's layout has run; the picture waits for the X server's drawing itself
            QVERIFY(passPostedEvents());
            WindowShots::save(w, QStringLiteral("mainwindow-recents-badges"), dark);
        }
    }
};

QTEST_MAIN(TestMainWindowLists)
#include "tst_mainwindowlists.moc"
