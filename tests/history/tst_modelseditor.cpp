// The history list and the contact list as ModelsEditor builds them from a real database file,
// filled by the benchmarks' generators at small sizes and by hand where a case needs it.

#include "../common/poolpass.h"
#include "appglobals.h"
#include "bookgenerator.h"
#include "dbconnection.h"
#include "historyfixture.h"
#include "historyitemrole.h"
#include "modelseditor.h"
#include "notificationsilencemonitor.h"
#include "testsupport.h"
#include "userinfo.h"

#include <QLocale>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace HistoryItemRole;

Q_DECLARE_METATYPE(QStandardItem *)

namespace {

const int kWait = 20000;

// the items of one history build, deleted with the holder
struct Build
{
    QList<QStandardItem *> items;
    bool showEmptyConference = false;
    ~Build() { qDeleteAll(items); }
    QStringList names() const
    {
        QStringList result;
        for (const QStandardItem *item : items)
            result << item->data(Name).toString();
        return result;
    }
    QStandardItem *byName(const QString &name) const
    {
        for (QStandardItem *item : items) {
            if (item->data(Name).toString() == name)
                return item;
        }
        return nullptr;
    }
};

// A contact-list row as a short text: "Name" for a contact, "[group]" for a header with its
// children after it, "MORE" and "EMPTY" for the markers.
QStringList describe(const QStandardItem *parent)
{
    QStringList rows;
    for (int r = 0; r < parent->rowCount(); ++r) {
        const QStandardItem *item = parent->child(r);
        const QString marker = item->data(Marker).toString();
        if (marker == moreMarker())
            rows << QStringLiteral("MORE");
        else if (marker == emptyMarker())
            rows << QStringLiteral("EMPTY");
        else if (item->data(RowKind).toInt() == GroupHeader)
            rows << QLatin1Char('[') + item->text() + QLatin1Char(']') << describe(item);
        else
            rows << item->data(Name).toString();
    }
    return rows;
}

} // namespace

class TestModelsEditor : public TestSupport::UserDatabaseTest
{
    Q_OBJECT

public:
    TestModelsEditor() : UserDatabaseTest(4000) {}

private:
    QDateTime m_start = QDateTime(QDate(2021, 3, 1), QTime(8, 0));

    void contact(int id, const QVariant &name, const QVariant &extno, const QStringList &numbers, int favorite = 0)
    {
        HistoryFixture::contact(m_db, id, name, extno, numbers, favorite);
    }

    // a history row, minutes after the start of the day of the fixture
    void history(int minute, int source, int type, const QString &number, int unread, const QString &name = QString(),
                 const QString &text = QString(), const QString &conference = QString(), int conferenceType = 0,
                 const QString &conferenceName = QString(), const QString &ctype = QString())
    {
        HistoryFixture::history(m_db, BookGenerator::startTimeOf(minute, m_start), source, type, number, unread, name,
                                text, conference, conferenceType, conferenceName, ctype);
    }

    // one finished build of the history list; the list is then appended
    void build(ModelsEditor &editor, Build &out, const QString &search = QString(), bool conferenceOnly = false,
               const QStringList &selected = {})
    {
        QSignalSpy spy(&editor, &ModelsEditor::appendHmodel);
        editor.setupHistoryModel(search, conferenceOnly, selected);
        QVERIFY(spy.wait(kWait));
        out.items = spy.at(0).at(0).value<QList<QStandardItem *>>();
        out.showEmptyConference = spy.at(0).at(1).toBool();
        editor.appendCompleted();
    }

    // a contact-list request, until its rows are in the model
    void fill(ModelsEditor &editor, QStandardItemModel &model, int group, ModelsEditor::ListKind list,
              const QString &search, int mode)
    {
        QSignalSpy spy(&editor, &ModelsEditor::contactsFilled);
        if (mode == ModelsEditor::NewFill)
            editor.clearContactModel(&model);
        editor.setContactsFromAllQueryToModel(&model, group, editor.listName(list), search, mode);
        QVERIFY(spy.wait(kWait));
    }

    bool hasIndex(const QString &name)
    {
        QSqlQuery query(m_db);
        query.prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?");
        query.addBindValue(name);
        return query.exec() && query.next() && query.value(0).toInt() == 1;
    }

    // names of contacts 1 .. count of the generator, in the list's order
    static QStringList generatedNames(int count)
    {
        QStringList names;
        for (int i = 1; i <= count; ++i)
            names << QStringLiteral("Contact %1").arg(i);
        std::sort(names.begin(), names.end());
        return names;
    }

private slots:
    void initTestCase()
    {
        UserDatabaseTest::initTestCase();
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<QList<QStandardItem *>>("QList<QStandardItem*>");
    }

    void init()
    {
        nextUser();
        AppGlobals::setConferenceSelectionMode(false);
        QVERIFY(DBConnection::openDBConnection(m_db));
        BookGenerator::prepareSchema(m_db);
    }

    // ---- history list ----

    // Requests made while a build runs or is being appended are kept; only the newest is built,
    // and it is built even when it came during the append.
    void historyPendingRequests_data()
    {
        QTest::addColumn<QStringList>("quick");
        QTest::addColumn<QString>("duringAppend");
        QTest::addColumn<QStringList>("appended");
        QTest::newRow("two quick requests") << QStringList{"ann", "bert"} << QString() << QStringList{"Bert Kowal"};
        QTest::newRow("three quick requests")
            << QStringList{"ann", "bert", "cyr"} << QString() << QStringList{"Cyril Lis"};
        QTest::newRow("a request while the rows are appended")
            << QStringList{"ann"} << QString("cyr") << QStringList{"Anna Nowak", "Cyril Lis"};
    }

    void historyPendingRequests()
    {
        QFETCH(QStringList, quick);
        QFETCH(QString, duringAppend);
        QFETCH(QStringList, appended);
        contact(1, "Anna Nowak", "201", {"600100200"});
        contact(2, "Bert Kowal", "202", {"600100300"});
        contact(3, "Cyril Lis", "203", {"600100400"});
        history(1, 1, 2, "201", 0, "Anna Nowak");
        history(2, 1, 2, "202", 0, "Bert Kowal");
        history(3, 1, 2, "203", 0, "Cyril Lis");

        ModelsEditor editor;
        QSignalSpy spy(&editor, &ModelsEditor::appendHmodel);
        for (const QString &search : quick)
            editor.setupHistoryModel(search, false, {});
        QVERIFY(spy.wait(kWait));
        if (!duringAppend.isEmpty()) {
            editor.setupHistoryModel(duringAppend, false, {});
            QVERIFY(passPoolRuns());
            QCOMPARE(spy.count(), 1); // not while the main window appends
            editor.appendCompleted();
            QVERIFY(spy.wait(kWait));
        }
        editor.appendCompleted();
        QVERIFY(passPoolRuns()); // nothing else is pending
        QCOMPARE(spy.count(), appended.size());
        for (int i = 0; i < spy.count(); ++i) {
            Build b;
            b.items = spy.at(i).at(0).value<QList<QStandardItem *>>();
            QCOMPARE(b.items.size(), 1);
            QCOMPARE(b.items.first()->data(Name).toString(), appended.at(i));
        }
    }

    // One row per partner, newest first: a contact by extension, a contact through one of its
    // numbers, a number nobody has, a group conversation once with its type repaired; unread
    // counts, previews, conference marks and silence.
    void historyRows()
    {
        contact(1, "Anna Nowak", "201", {"600100200", "600100201"});
        contact(2, "Bert Kowal", QVariant(QVariant::String), {"500500500"});
        history(0, 1, 2, "201", 0);
        history(1, 1, 3, "201", 1);
        history(2, 1, 2, "500500500", 0, QString(), QString(), QString(), 0, QString(), "External");
        history(3, 2, 17, "777888999", 1, "Stranger", "  Hello there, this is a long message  ");
        history(4, 2, 17, "202", 1, QString(), "first", "g1", 2, "Team");
        history(5, 2, 18, "201", 1, QString(), "mine", "g1", 1, "Team");
        history(6, 1, 2, "note", 0);

        NotificationSilenceMonitor monitor;
        monitor.onSetNotificationSilence("UCONFg1", QDateTime::currentDateTime().addSecs(3600).toString(
                                                         NotificationSilenceMonitor::timeFormat));
        ModelsEditor editor;
        // the editor alone: the main window (a later area) relays its question to the monitor
        connect(&editor, &ModelsEditor::isSilecne, &monitor, &NotificationSilenceMonitor::isSilenceNotification,
                Qt::DirectConnection);
        Build b;
        build(editor, b, QString(), false, {"9201", "other"});
        QCOMPARE(b.names(), (QStringList{"Team", "Stranger", "Bert Kowal", "Anna Nowak"}));
        QVERIFY(!b.showEmptyConference);

        const QStandardItem *group = b.items.at(0);
        QCOMPARE(group->text(), QString("g1"));
        QCOMPARE(group->data(ContactId).toString(), QString("UCONFg1"));
        QCOMPARE(group->data(ConferenceType).toInt(), 2); // the oldest row's type
        QCOMPARE(TestSupport::dump(m_db, "SELECT DISTINCT conferenceType FROM history WHERE conferenceID = 'g1'"),
                 QString("2"));
        QCOMPARE(group->data(Unread).toString(), QString("1")); // own message not read yet
        QCOMPARE(group->data(UnreadCount).toInt(), 1);          // the incoming one
        QCOMPARE(group->data(Silenced).toBool(), true);
        QCOMPARE(group->data(ConferenceSelected).toBool(), false);

        const QStandardItem *stranger = b.items.at(1);
        QVERIFY(stranger->data(ContactId).isNull());
        QCOMPARE(stranger->text(), QString());
        QCOMPARE(stranger->data(PhoneNumber0).toString(), QString("777888999"));
        QCOMPARE(stranger->data(MessageText).toString(), QString("Hello there, this i..."));
        QCOMPARE(stranger->data(UnreadCount).toInt(), 1);
        QVERIFY(!stranger->data(CType).isValid());

        const QStandardItem *bert = b.items.at(2);
        QCOMPARE(bert->text(), QString("502"));
        QCOMPARE(bert->data(CType).toString(), QString("External")); // found through its number
        QCOMPARE(bert->data(UnreadCount).toInt(), 0);

        const QStandardItem *anna = b.items.at(3);
        QCOMPARE(anna->data(HType).toInt(), 3); // the newest row of the partner
        QCOMPARE(anna->data(CNumber).toString(), QString("201"));
        QCOMPARE(anna->data(PhoneNumber0).toString(), QString("600100200"));
        QVERIFY(!anna->data(CType).isValid());
        QCOMPARE(anna->data(UnreadCount).toInt(), 1);
        QCOMPARE(anna->data(ConferenceSelected).toBool(), true);

        // while participants are picked, calls and the own group message count as read
        AppGlobals::setConferenceSelectionMode(true);
        Build picking;
        build(editor, picking);
        QCOMPARE(picking.byName("Anna Nowak")->data(UnreadCount).toInt(), 0);
        QCOMPARE(picking.byName("Stranger")->data(UnreadCount).toInt(), 1);
        QCOMPARE(picking.byName("Team")->data(Unread).toString(), QString("0"));
        AppGlobals::setConferenceSelectionMode(false);

        Build conferences;
        build(editor, conferences, QString(), true);
        QCOMPARE(conferences.names(), QStringList{"Team"});
        Build none;
        build(editor, none, "nobody", true);
        QVERIFY(none.items.isEmpty());
        QVERIFY(none.showEmptyConference);
    }

    // The monitor answers the pool thread while the GUI thread changes its silences.
    void silenceAnsweredWhileChanging()
    {
        BookGenerator::fillHistory(m_db, 600, 20, 40, m_start);
        NotificationSilenceMonitor monitor;
        ModelsEditor editor;
        // the editor alone: the main window (a later area) relays its question to the monitor
        connect(&editor, &ModelsEditor::isSilecne, &monitor, &NotificationSilenceMonitor::isSilenceNotification,
                Qt::DirectConnection);
        int flips = 0;
        QTimer flipper;
        connect(&flipper, &QTimer::timeout, &monitor, [&] {
            const QString cid = QStringLiteral("UCONFconf%1").arg(flips % 40);
            const QString until = QDateTime::currentDateTime().addSecs(600).toString(NotificationSilenceMonitor::timeFormat);
            monitor.onSetNotificationSilence(cid, ++flips % 3 ? until : NotificationSilenceMonitor::never);
        });
        flipper.start(0);
        for (int i = 0; i < 15; ++i) {
            Build b;
            build(editor, b);
            QCOMPARE(b.items.size(), ModelsEditor::historyPartners);
        }
        flipper.stop();
        QVERIFY(flips > 0);
    }

    // ---- search texts, in the contact list and in the history's suggested contacts ----

    void searchTexts_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("digits") << "50" << QStringList{"Fifty", "Ext 1050"};
        QTest::newRow("star is a star") << "r*b" << QStringList{"Star*Bar"};
        QTest::newRow("question mark is one") << "y?n" << QStringList{"Why?Not"};
        QTest::newRow("brackets are brackets") << "[x]" << QStringList{"[x] box"};
        QTest::newRow("quote") << "o'b" << QStringList{"O'Brien"};
        QTest::newRow("quote alone") << "'" << QStringList{"O'Brien"};
        QTest::newRow("underscore is one") << "A_" << QStringList{"A_B"};
        QTest::newRow("percent is one") << "0%" << QStringList{"100% sure"};
        QTest::newRow("polish capitals") << QString::fromUtf8("ŁÓDŹ") << QStringList{QString::fromUtf8("ŁÓDŹ Żółw"),
                                                                                       QString::fromUtf8("łódź żółw")};
        QTest::newRow("polish small") << QString::fromUtf8("żółw") << QStringList{QString::fromUtf8("ŁÓDŹ Żółw"),
                                                                                  QString::fromUtf8("łódź żółw")};
    }

    void searchTexts()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        const QStringList names = {"Fifty", "Ext 1050", "Star*Bar", "StarXBar", "Why?Not", "WhyXNot", "[x] box",
                                   "x box", "O'Brien", "Obrien", QString::fromUtf8("ŁÓDŹ Żółw"),
                                   QString::fromUtf8("łódź żółw"), "Lodz Zolw", "A_B", "AxB", "100% sure",
                                   "1000 sure"};
        for (int i = 0; i < names.size(); ++i) {
            const QString name = names.at(i);
            contact(i + 1, name, name == "Ext 1050" ? QVariant("1050") : QVariant(QString::number(300 + i)),
                    {name == "Fifty" ? "600500600" : QString("6001%1").arg(i, 2, 10, QChar('0'))});
        }
        ModelsEditor editor;
        QStandardItemModel model;
        fill(editor, model, 0, ModelsEditor::AllContacts, search, ModelsEditor::NewFill);
        QStringList expected = found;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(describe(model.invisibleRootItem()), expected + QStringList{"EMPTY"});

        // the history has no row of them: the search still suggests them
        Build b;
        build(editor, b, search);
        QCOMPARE(b.names(), QStringList{suggestedHeaderName()} + expected);
        QCOMPARE(b.items.first()->data(RowKind).toInt(), int(GroupHeader));
        QCOMPARE(b.items.last()->data(RowKind).toInt(), int(SuggestedEntry));
        QCOMPARE(b.items.last()->data(Suggested).toBool(), true);
    }

    // ---- contact list pages ----

    void contactPages_data()
    {
        QTest::addColumn<int>("contacts");
        QTest::addColumn<QString>("renamed"); // SQL that renames some contacts
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<QList<int>>("rows"); // contact rows after each request
        QTest::addColumn<QList<bool>>("more");
        const int more = ModelsEditor::MoreItems;
        const int all = ModelsEditor::AllItems;
        QTest::newRow("more, then all") << 2500 << QString() << QList<int>{more, all} << QList<int>{1000, 2000, 2500}
                                        << QList<bool>{true, true, false};
        QTest::newRow("exactly one page") << 1000 << QString() << QList<int>{all} << QList<int>{1000, 1000}
                                          << QList<bool>{true, false};
        QTest::newRow("equal names across the page boundary")
            << 1200 << QString("UPDATE contacts SET name = 'Same name' WHERE contactid BETWEEN 900 AND 1100")
            << QList<int>{more} << QList<int>{1000, 1200} << QList<bool>{true, false};
        QTest::newRow("contacts without a name across the page boundary")
            << 1200 << QString("UPDATE contacts SET name = NULL WHERE contactid <= 1100") << QList<int>{all}
            << QList<int>{1000, 1200} << QList<bool>{true, false};
    }

    void contactPages()
    {
        QFETCH(int, contacts);
        QFETCH(QString, renamed);
        QFETCH(QList<int>, modes);
        QFETCH(QList<int>, rows);
        QFETCH(QList<bool>, more);
        QVERIFY(BookGenerator::fillPhoneBook(m_db, contacts));
        if (!renamed.isEmpty())
            TestSupport::exec(m_db, renamed);
        QVERIFY(!hasIndex("contacts_name"));

        // the list's order, read the way a person would expect it
        QList<QPair<QString, int>> expected;
        QSqlQuery query(m_db);
        QVERIFY(query.exec("SELECT name, contactid FROM contacts ORDER BY name, contactid"));
        while (query.next())
            expected << qMakePair(query.value(0).toString(), query.value(1).toInt());

        ModelsEditor editor;
        QStandardItemModel model;
        fill(editor, model, 0, ModelsEditor::AllContacts, QString(), ModelsEditor::NewFill);
        QVERIFY(hasIndex("contacts_name"));
        QVERIFY(hasIndex("phones_contactid"));
        for (int step = 0; step < rows.size(); ++step) {
            if (step > 0)
                fill(editor, model, 0, ModelsEditor::AllContacts, QString(), modes.at(step - 1));
            const int last = model.rowCount() - 1;
            QCOMPARE(model.item(last)->data(Marker).toString(), more.at(step) ? moreMarker() : emptyMarker());
            QCOMPARE(last, rows.at(step));
        }
        // every contact once, in order, with its default number and its kind
        for (int r = 0; r < rows.last(); ++r) {
            const QStandardItem *item = model.item(r);
            QCOMPARE(item->data(ContactId).toInt(), expected.at(r).second);
            QCOMPARE(item->data(PhoneNumber0).toString(), BookGenerator::numberOf(expected.at(r).second, 0));
            QCOMPARE(item->data(RowKind).toInt(), int(Entry));
            QCOMPARE(item->text(), QString::number(expected.at(r).second));
        }
        // nothing more to read: "more" does nothing
        QSignalSpy spy(&editor, &ModelsEditor::contactsFilled);
        editor.onLoadMoreItems(false);
        // a run it started would have ended, and handed its rows over
        QVERIFY(passPoolRuns());
        QCOMPARE(spy.count(), 0);
        QCOMPARE(model.rowCount(), rows.last() + 1);
    }

    // Favourites: the favourite contacts, then the favourite groups with their contacts; a search
    // there adds the other matches under "Suggested contacts:"; a search in all contacts does not.
    void favouritesGroupsAndSuggested()
    {
        QVERIFY(BookGenerator::fillPhoneBook(m_db, 40));
        QVERIFY(BookGenerator::fillGroups(m_db, 4, 3));
        // "_" in the groups' search is a character like any other
        TestSupport::exec(m_db, "UPDATE contacts SET name = 'Star_Bar' WHERE contactid = 3");
        TestSupport::exec(m_db, "UPDATE contacts SET name = 'StarXBar' WHERE contactid = 7");
        ModelsEditor editor;
        editor.setItemsCheckable(true);
        QStandardItemModel model;
        fill(editor, model, 0, ModelsEditor::Favorites, QString(), ModelsEditor::NewFill);
        QCOMPARE(describe(model.invisibleRootItem()),
                 (QStringList{"Contact 14", "Contact 21", "Contact 28", "Contact 35", "StarXBar", "[Group 1]",
                              "Contact 1", "Contact 5", "Contact 9", "[Group 3]", "Contact 11", "StarXBar", "Star_Bar",
                              "EMPTY"}));
        const QStandardItem *header = model.item(5);
        QCOMPARE(header->data(Name).toInt(), 1);
        QCOMPARE(header->data(Favorite).toBool(), true);
        QCOMPARE(header->child(0)->data(RowKind).toInt(), int(Entry));
        QVERIFY(model.item(0)->isCheckable());

        fill(editor, model, 0, ModelsEditor::Favorites, "r_b", ModelsEditor::NewFill);
        QCOMPARE(describe(model.invisibleRootItem()),
                 (QStringList{"[Group 3]", "Star_Bar", "[Suggested contacts:]", "Star_Bar", "EMPTY"}));
        const QStandardItem *suggested = model.item(1);
        QCOMPARE(suggested->data(Name).toString(), suggestedHeaderName());
        QCOMPARE(suggested->data(RowKind).toInt(), int(GroupHeader));
        QVERIFY(suggested->child(0)->isCheckable());

        fill(editor, model, 0, ModelsEditor::AllContacts, "r_b", ModelsEditor::NewFill);
        QCOMPARE(describe(model.invisibleRootItem()), (QStringList{"Star_Bar", "EMPTY"}));

        // also as the search's last character, where any character would find every "Contact"
        TestSupport::exec(m_db, "UPDATE contacts SET name = 'A_B' WHERE contactid = 3");
        TestSupport::exec(m_db, "UPDATE contacts SET name = 'AxB' WHERE contactid = 7");
        fill(editor, model, 0, ModelsEditor::Favorites, "A_", ModelsEditor::NewFill);
        QCOMPARE(describe(model.invisibleRootItem()),
                 (QStringList{"[Group 3]", "A_B", "[Suggested contacts:]", "A_B", "EMPTY"}));

        // a group: its members, and the others found by the search below them
        fill(editor, model, 2, ModelsEditor::OtherList, "Contact 1", ModelsEditor::NewFill);
        QCOMPARE(describe(model.invisibleRootItem()),
                 (QStringList{"Contact 10", "[Suggested contacts:]", "Contact 1", "Contact 11", "Contact 12",
                              "Contact 13", "Contact 14", "Contact 15", "Contact 16", "Contact 17", "Contact 18",
                              "Contact 19", "EMPTY"}));
    }

    // Each list kind, and under a search the contacts it leaves out below "Suggested contacts:".
    void listKinds_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("rows");
        const QString suggested = "[Suggested contacts:]";
        QTest::newRow("internal numbers") << 0 << int(ModelsEditor::InternalNumbers) << QString()
                                          << QStringList{"Ada Intern", "EMPTY"};
        QTest::newRow("public") << 0 << int(ModelsEditor::Public) << QString()
                                << QStringList{"Bob Public", "Dan Grouped", "Eve Mixed", "EMPTY"};
        QTest::newRow("private, also through a group")
            << 0 << int(ModelsEditor::Private) << QString() << QStringList{"Cid Private", "Dan Grouped", "Eve Mixed", "EMPTY"};
        QTest::newRow("internal numbers, search")
            << 0 << int(ModelsEditor::InternalNumbers) << "e"
            << QStringList{"Ada Intern", suggested, "Cid Private", "Dan Grouped", "Eve Mixed", "Fay Zero", "EMPTY"};
        QTest::newRow("public, search") << 0 << int(ModelsEditor::Public) << "e"
                                        << QStringList{"Dan Grouped", "Eve Mixed", suggested, "Ada Intern", "Fay Zero",
                                                       "EMPTY"};
        // a contact in a private and in an open group is private: it is not suggested again
        QTest::newRow("private, search") << 0 << int(ModelsEditor::Private) << "i"
                                         << QStringList{"Cid Private", "Eve Mixed", suggested, "Bob Public", "EMPTY"};
        QTest::newRow("one group, search") << 11 << int(ModelsEditor::OtherList) << "e"
                                           << QStringList{"Eve Mixed", suggested, "Ada Intern", "Cid Private",
                                                          "Dan Grouped", "Fay Zero", "EMPTY"};
    }

    void listKinds()
    {
        QFETCH(int, group);
        QFETCH(int, list);
        QFETCH(QString, search);
        QFETCH(QStringList, rows);
        contact(1, "Ada Intern", "201", {"601"});
        contact(2, "Bob Public", QVariant(QVariant::String), {"602"});
        contact(3, "Cid Private", QVariant(QVariant::String), {"603"});
        contact(4, "Dan Grouped", QVariant(QVariant::String), {"604"});
        contact(5, "Eve Mixed", QVariant(QVariant::String), {"605"});
        contact(6, "Fay Zero", "0", {"606"});
        TestSupport::exec(m_db, "UPDATE contacts SET private = 1 WHERE contactid = 3");
        TestSupport::exec(m_db, "UPDATE contacts SET private = NULL WHERE contactid = 6");
        TestSupport::exec(m_db, "INSERT INTO group_names (id, name, favorite, private) VALUES (10, 'Secret', 0, 1), "
                                "(11, 'Open', 0, 0)");
        TestSupport::exec(m_db, "INSERT INTO groups (contactid, groupid) VALUES (4, 10), (5, 10), (5, 11)");
        ModelsEditor editor;
        QStandardItemModel model;
        fill(editor, model, group, ModelsEditor::ListKind(list), search, ModelsEditor::NewFill);
        QCOMPARE(describe(model.invisibleRootItem()), rows);
    }

    // A new fill while the last one still reads or inserts ("Show all" of a long list, then a
    // keystroke): only the new rows end in the model.
    void newFillReplacesRunningFill()
    {
        QVERIFY(BookGenerator::fillPhoneBook(m_db, 6000, 1));
        ModelsEditor editor;
        QStandardItemModel model;
        fill(editor, model, 0, ModelsEditor::AllContacts, QString(), ModelsEditor::NewFill);
        QSignalSpy rows(&model, &QAbstractItemModel::rowsInserted);
        editor.onLoadMoreItems(true);
        // the keystroke once the rest of the list is on its way: its first page is in the model
        QVERIFY(rows.wait(kWait));
        fill(editor, model, 0, ModelsEditor::AllContacts, "Contact 599", ModelsEditor::NewFill);
        QVERIFY(passPoolRuns());
        QCOMPARE(describe(model.invisibleRootItem()),
                 (QStringList{"Contact 599", "Contact 5990", "Contact 5991", "Contact 5992", "Contact 5993",
                              "Contact 5994", "Contact 5995", "Contact 5996", "Contact 5997", "Contact 5998",
                              "Contact 5999", "EMPTY"}));
    }

    // An editor that goes while its runs read: they end, and what they read is dropped.
    void destroyedWhileReading()
    {
        QVERIFY(BookGenerator::fillPhoneBook(m_db, 6000, 1));
        BookGenerator::fillHistory(m_db, 2000, 100, 10, m_start);
        QStandardItemModel model;
        auto editor = std::make_unique<ModelsEditor>();
        fill(*editor, model, 0, ModelsEditor::AllContacts, QString(), ModelsEditor::NewFill);
        editor->setupHistoryModel("Contact", false, {});
        QSignalSpy rows(&model, &QAbstractItemModel::rowsInserted);
        editor->onLoadMoreItems(true);
        // gone once its run reads: the first page of the rest of the list is in the model
        QVERIFY(rows.wait(kWait));
        editor.reset();
        QVERIFY(passPoolRuns());
        QVERIFY(model.rowCount() <= 6001);
        // the model is still usable by the next editor
        ModelsEditor next;
        fill(next, model, 0, ModelsEditor::AllContacts, "Contact 5999", ModelsEditor::NewFill);
        QCOMPARE(describe(model.invisibleRootItem()), (QStringList{"Contact 5999", "EMPTY"}));
    }

    // ---- texts ----

    void dateTexts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("text");
        QTest::newRow("today") << "en_US" << "2024-05-17 09:05:00" << "09:05";
        QTest::newRow("yesterday just before midnight") << "en_US" << "2024-05-16 23:59:59" << "yesterday";
        QTest::newRow("this year") << "en_US" << "2024-02-03 10:00:00" << "Feb 3 (Sat)";
        QTest::newRow("another year") << "en_US" << "2023-12-31 10:00:00" << "Dec 31, 2023 (Sun)";
        QTest::newRow("tomorrow is not yesterday") << "en_US" << "2024-05-18 08:00:00" << "May 18 (Sat)";
        // every weekday in Polish: the language's own abbreviations, never cut to two letters
        const char *polish[] = {"6 maj (pon.)", "7 maj (wt.)", "8 maj (śr.)", "9 maj (czw.)",
                                "10 maj (pt.)", "11 maj (sob.)", "12 maj (niedz.)"};
        for (int i = 0; i < 7; ++i)
            QTest::addRow("pl weekday %d", i + 1) << "pl_PL" << QStringLiteral("2024-05-%1 10:00:00").arg(6 + i, 2, 10, QLatin1Char('0'))
                                                  << QString::fromUtf8(polish[i]);
        QTest::newRow("pl another year") << "pl_PL" << "2023-05-01 10:00:00" << QString::fromUtf8("1 maj 2023 (pon.)");
        QTest::newRow("hr another year") << "hr_HR" << "2023-05-01 10:00:00" << QString::fromUtf8("1. svi 2023. (pon)");
        QTest::newRow("sl this year") << "sl_SI" << "2024-05-06 10:00:00" << QString::fromUtf8("6. maj (pon.)");
    }

    void dateTexts()
    {
        QFETCH(QString, locale);
        QFETCH(QString, start);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        QCOMPARE(ModelsEditor::formatHistoryDate(start, QDateTime(QDate(2024, 5, 17), QTime(12, 0))), text);
    }

    void messagePreviews_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("smsId");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("preview");
        QTest::newRow("chat fits") << "  exactly twenty-two c  " << QVariant() << 17 << "exactly twenty-two c";
        QTest::newRow("chat cut") << "a message of thirty characters" << QVariant() << 17 << "a message of thirty...";
        QTest::newRow("own chat") << "a message of thirty characters" << QVariant("5") << 18 << "Ja: a message of th...";
        QTest::newRow("sms cut") << "an sms that is long" << QVariant() << 19 << "SMS: an sms that is...";
        QTest::newRow("sms fits") << "short sms" << QVariant() << 20 << "SMS: short sms";
    }

    void messagePreviews()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, smsId);
        QFETCH(int, type);
        QFETCH(QString, preview);
        QCOMPARE(ModelsEditor::messagePreview(text, smsId, type), preview);
    }
};

QTEST_MAIN(TestModelsEditor)
#include "tst_modelseditor.moc"
