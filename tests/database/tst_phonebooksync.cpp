/*
 * Drives a ChatterlySql object with phone book packages and checks what it leaves in the user's
 * SQLite tables, what it emits and which marker it stores. The small builder functions make heap
 * records, package() wraps them with a row kind and a marker, and receivePackageForParsing() takes
 * the result just as it would from the link. Before a test runs, init() opens the test's own
 * handle m_db, creates the object and loads a known base book under marker "m1". Tests then send
 * further packages and compare whole tables, dumped as text, with expected strings. The marker is
 * the thread through it all: it may move on with applied rows, but has to stay put when a package
 * fails, because the next cycle resumes from it.
 */
#include "chatterlysql.h"
#include "contacts.h"
#include "dbconnection.h"
#include "group_names.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "historypackage.h"
#include "package.h"
#include "phones.h"
#include "schemamigration.h"
#include "userdatabasepreparation.h"
#include "testsupport.h"
#include "userinfo.h"

#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using TestSupport::LogCapture;
using TestSupport::dump;

namespace {

using Build = std::function<void(Package &)>;

// The number carries its own contact id, independent of the contact whose list it is put in. Some
// rows below use this to address a number of contact 1 through a record of another contact.
Phones *phone(int id, int contactId, const QString &number, int defaultNo = 0)
{
    auto *p = new Phones;
    p->setPh_id(id);
    p->setPh_contactId(contactId);
    p->setPh_number(number);
    p->setPh_defaultNo(defaultNo);
    return p;
}

// A contact as the reader fills it; a null text leaves that field unsent.
Contacts *contact(int id, QString name, QString extno = QString(), QList<int> groups = {},
                  QVector<Phones *> phones = {})
{
    auto *c = new Contacts;
    c->setCont_id(id);
    c->setCont_name(name);
    // Setting even an empty text makes hasCont_extno() true, so the setter must be skipped for a
    // null text. Otherwise a contact built without an extension could count as one whose extension
    // was sent.
    if (!extno.isNull())
        c->setCont_extno(extno);
    c->setCont_groupId(groups);
    // getCont_phones() hands out a reference, so this assignment fills the contact's own list. The
    // list holds plain pointers and does not delete the numbers when it is emptied.
    c->getCont_phones() = phones;
    return c;
}

// Favourite, private and department are left at their "not sent" values unless the caller sets
// them. An AddRow then stores 0 for them, while an Update keeps what the table has.
Group_Names *group(int id, const QString &name)
{
    auto *g = new Group_Names;
    g->setGn_id(id);
    g->setGn_name(name);
    return g;
}

// An unknown kind leaves the row type at 0 and still gives a valid package, which the "Bogus" row
// relies on. The records that build adds stay on the heap after the package dies; the receiver has
// to release them.
QSharedPointer<Package> package(const QString &kind, const QString &marker, const Build &build = {})
{
    QSharedPointer<Package> p(new Package);
    QString k = kind;
    QString m = marker;
    p->setRowTypeFromString(k);
    p->setMarker(m);
    // Calling an empty std::function throws, so packages without records, such as "DelAll" or
    // "RowEnd", skip this step.
    if (build)
        build(*p);
    return p;
}

// The column order here fixes the layout of the expected strings, and ORDER BY keeps the row order
// stable. In "1|Anna|100|11|0|1|0|Subscriber||anna@im|101" the 11 is idextno, the 1 after the 0 is
// favorite, the empty place is info and 101 is defaultphoneid. Changing a column means changing
// every expected contact string.
const char *const kContacts =
    "SELECT contactid, name, extno, idextno, private, favorite, owner, type, info, im, defaultphoneid "
    "FROM contacts ORDER BY contactid";
const char *const kPhones = "SELECT phoneoid, contactid, phone_no, DefaultNo FROM phones ORDER BY phoneoid";
const char *const kGroups = "SELECT contactid, groupid FROM groups ORDER BY contactid, groupid";
const char *const kGroupNames =
    "SELECT id, name, favorite, private, owner, department FROM group_names ORDER BY id";

// The dump tells SQL NULL, written "NULL", from empty text, written as nothing between two bars.
// Contact 2 was sent without an extension and so has NULL there, while its unsent numeric fields
// are 0.
const QString kBaseContacts =
    "1|Anna|100|11|0|1|0|Subscriber||anna@im|101; 2|O'Neil \"x\"; DROP TABLE contacts;--|NULL|0|0|0|0|NULL|desk|NULL|0";
const QString kBasePhones = "101|1|555001|1; 102|1|555002|0; 201|2|100|0; 202|2|UCONF77|0";
const QString kBaseGroups = "1|10; 1|20; 2|10";
const QString kBaseGroupNames = "10|Sales|1|0|0|0; 20|Support|0|0|0|2";

} // namespace

// Lets a Build travel in a QVariant, which addColumn<Build>() and QFETCH need. The macro
// specialises a Qt template and therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Build)

// stands in for the PBX reader, which hands packages over from the link thread
class PackageSender : public QObject
{
    Q_OBJECT

signals:
    // Over a queued connection the shared pointer is copied into the event, so the package lives
    // until the receiving slot has run, even if the sender has dropped its own reference.
    void sendPackageForword(QSharedPointer<Package> package);
};

// QtTest calls init() and cleanup() around each test function, and for data-driven ones around
// each data row. No test may therefore count on rows or markers left by another; all start from
// the base book at "m1".
class TestPhoneBookSync : public TestSupport::UserDatabaseTest
{
    Q_OBJECT

public:
    TestPhoneBookSync() : UserDatabaseTest(500) {}

private:
    // Rebuilt in init() and gone before the base class cleans up. Apart from the threaded test it
    // lives in the test's own thread, so its slots run as direct calls and its signals have
    // reached the spies when a call returns.
    QScopedPointer<ChatterlySql> m_sql;

    // Reads the marker back from the table rather than from the object, so it shows what was
    // really committed.
    QString storedMarker() { return dump(m_db, "SELECT lastBookMarker FROM user_data WHERE id = 1"); }

    // Two groups, two contacts with four numbers and three group links, marker "m1".
    void applyBaseBook()
    {
        // The base book goes through the same slot as the packages under test, not through plain
        // SQL, so a broken AddRow already shows up in init().
        m_sql->receivePackageForParsing(package("AddRow", "m1", [](Package &p) {
            auto *sales = group(10, "Sales");
            sales->setGn_favourite(1);
            sales->setGn_private(0);
            auto *support = group(20, "Support");
            support->setGn_favourite(0);
            support->setGn_private(0);
            support->setGn_department(2);
            p.groups = {sales, support};
            // Anna's extension "100" is on purpose also a phone number of contact 2 (phone 201).
            // The look-up tests use this to show which of the two a method tries first.
            auto *anna = contact(1, "Anna", "100", {10, 20},
                                 {phone(101, 1, "555001", 1), phone(102, 1, "555002")});
            anna->setCont_idExtno(11);
            anna->setCont_private(0);
            anna->setCont_favorite(1);
            anna->setCont_type("Subscriber");
            anna->setCont_im("anna@im");
            anna->setCont_info("");
            anna->setCont_defaultPhoneId(101);
            // outside text that must stay text
            auto *other = contact(2, "O'Neil \"x\"; DROP TABLE contacts;--", QString(), {10},
                                  {phone(201, 2, "100"), phone(202, 2, "UCONF77")});
            // Gives the nameless Update row something to overwrite: there an empty info is sent,
            // and "desk" has to vanish.
            other->setCont_info("desk");
            p.contacts = {anna, other};
        }));
    }

private slots:
    void init()
    {
        // The order matters: first a new user, then the test's connection with the settings table,
        // and then the object that connects to the same database. The comparisons at the end prove
        // that m_db sees what the object wrote; if they fail, QtTest does not run the test
        // function.
        nextUser();
        // the preferences window makes the settings table before the database object connects
        QVERIFY(UserDatabasePreparation::connectToDatabase(m_db, UserInfo::catalogNumber(), false));
        m_sql.reset(new ChatterlySql);
        m_sql->connectToDatabase(QStringLiteral("ignored"));
        applyBaseBook();
        QCOMPARE(dump(m_db, kContacts), kBaseContacts);
        QCOMPARE(storedMarker(), QString("m1"));
    }

    void connectingPreparesTheCurrentSchema()
    {
        // user_version is the integer SQLite keeps in the database file for the application's use.
        // It has to match the version the migration code declares as current.
        QCOMPARE(TestSupport::firstRow(m_db, "PRAGMA user_version"), QVariantList({SchemaMigration::currentVersion}));
        // SQLite keeps this setting per connection and not in the file, so the check concerns the
        // connection behind m_db. The value 1 is NORMAL.
        QCOMPARE(TestSupport::firstRow(m_db, "PRAGMA synchronous"), QVariantList({1}));
    }

    void cleanup()
    {
        // Destroys the object before the base class cleanup, so that nothing of it is still at
        // work on the connection by then.
        m_sql.reset();
        UserDatabaseTest::cleanup();
    }

    void rowTypesFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rowType");
        // The position in this array is the expected number minus one: "AddRow" gives 1, "DelAll"
        // at index 4 gives 5, "RowEnd" gives 8. A new kind belongs at the end, together with the
        // loop limit, or the numbers after it shift.
        const char *kinds[] = {"AddRow", "AddField", "DelRow", "DelField", "DelAll", "Update", "UpdateAll", "RowEnd"};
        for (int i = 0; i < 8; ++i)
            QTest::newRow(kinds[i]) << QString(kinds[i]) << i + 1;
        // The match is exact in case and blanks. Anything else gives 0, the value that means no
        // known kind.
        QTest::newRow("other case") << "addrow" << 0;
        QTest::newRow("trailing blank") << "Update " << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void rowTypesFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, rowType);
        HistoryPackage p;
        QCOMPARE(p.setRowTypeFromString(text), rowType != 0);
        QCOMPARE(p.getRowType(), rowType);
    }

    // Fresh records carry marker values, such as 9999999 for numbers, so that a real 0 or empty
    // text can be told from a field that never came. A cleared record differs from a fresh one:
    // its info is empty text and no longer the "not sent" text.
    void recordsMarkWhatWasNotSent()
    {
        Contacts c;
        QCOMPARE(c.getCont_info(), QString("A12F_CONTACT_EMPTY_INFO_MAGIQ"));
        QCOMPARE(c.getCont_favorite(), 9999999);
        QCOMPARE(c.hasCont_extno(), false);
        QCOMPARE(c.containsGroup(0), false);
        QString empty = "";
        c.setCont_extno(empty);
        QCOMPARE(c.hasCont_extno(), true);
        c.setCont_appendGroupId(4);
        // The first argument is the position and the second the group, so 3 lands in front of the
        // 4 appended before.
        c.setCont_insertGroupId(0, 3);
        QCOMPARE(c.getCont_groupId(), QList<int>({3, 4}));
        // A QPointer turns null when its object is destroyed, which makes it a probe for
        // ownership. After clearing it is still set, so the test has to delete the number itself.
        QPointer<Phones> number = new Phones;
        c.getCont_phones() << number;
        c.clearContactsItem();
        QCOMPARE(c.getCont_info(), QString(""));
        QCOMPARE(c.hasCont_extno(), false);
        QCOMPARE(c.getCont_phones().size(), 0);
        QVERIFY(!number.isNull()); // the list only drops its pointers
        QCOMPARE(number->getPh_cmtType(), QString("\n"));
        delete number;
        QCOMPARE(Group_Names().getGn_department(), 9999999);
    }

    // Keys are matched without regard to case and come back as readable text: "workfax" gives
    // "Work Fax". An unknown key is returned as it came, so a type new to the table still shows
    // something.
    void numberTypeTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("known") << "Mobile" << "Mobile";
        QTest::newRow("two words") << "WorkFax" << "Work Fax";
        // the PBX writes its types in any case
        QTest::newRow("other case") << "workfax" << "Work Fax";
        QTest::newRow("upper case") << "MOBILE" << "Mobile";
        QTest::newRow("unknown stays") << "Pager" << "Pager";
    }

    void numberTypeTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(Phones::translateNumberType(key), text);
    }

    // Destroying a package leaves its records alone, whereas clearLists() deletes them. Whoever
    // takes a package therefore has to call for the release explicitly, or the records leak.
    void packagesDoNotOwnTheirRecords()
    {
        QPointer<Contacts> kept = contact(1, "Kept");
        QPointer<Group_Names> keptGroup = group(5, "G");
        auto *call = new HistoryItemCall;
        {
            Package p;
            p.contacts << kept;
            p.groups << keptGroup;
        }
        QVERIFY(!kept.isNull());
        QVERIFY(!keptGroup.isNull());

        // Takes up the same two records that survived the first package. After clearLists() the
        // QPointers are null, but the marker is still there and can be read after the release.
        Package book;
        QString marker = "b7";
        book.setMarker(marker);
        book.contacts << kept;
        book.groups << keptGroup;
        book.clearLists();
        QVERIFY(kept.isNull());
        QVERIFY(keptGroup.isNull());
        QCOMPARE(book.getMarker(), QString("b7"));
        QCOMPARE(book.getRowType(), 0);

        // Here clearing also blanks the marker, unlike clearLists() on Package. Code that needs
        // the marker of a history package must read it before calling clearList().
        HistoryPackage history;
        history.setMarker(marker);
        history.calls << call;
        history.messages << new HistoryItemMsg;
        history.clearList();
        QCOMPARE(history.calls.size(), 0);
        QCOMPARE(history.messages.size(), 0);
        QCOMPARE(history.getMarker(), QString());
    }

    // Every row names a kind, a function that fills the package and the full expected content of
    // all four tables, so a write to the wrong table is caught too. The functions run later, in
    // applyRowKind(), after init() has loaded the base book, and build fresh records for that run.
    void applyRowKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Build>("build");
        QTest::addColumn<QString>("contacts");
        QTest::addColumn<QString>("phones");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QString>("groupNames");

        // Shows what unsent fields become in a new row: numbers turn into 0, type and im into
        // NULL, and info into empty text. The "not sent" values themselves must never reach the
        // tables.
        QTest::newRow("AddRow: contact, number, link, group with sentinels")
            << "AddRow"
            << Build([](Package &p) {
                   p.contacts << contact(3, "Cid", "300", {30}, {phone(301, 3, "555301")});
                   p.groups << group(30, "New");
               })
            << kBaseContacts + "; 3|Cid|300|0|0|0|0|NULL||NULL|0" << kBasePhones + "; 301|3|555301|0"
            << "1|10; 1|20; 2|10; 3|30" << kBaseGroupNames + "; 30|New|0|0|0|0";
        // a row comes whole: what the book holds of it goes, so that nothing is listed twice
        QTest::newRow("AddRow: a contact the book holds, with other numbers and groups")
            << "AddRow"
            << Build([](Package &p) { p.contacts << contact(1, "Anna B", "100", {30}, {phone(103, 1, "555003", 1)}); })
            << "1|Anna B|100|0|0|0|0|NULL||NULL|0; 2|O'Neil \"x\"; DROP TABLE contacts;--|NULL|0|0|0|0|NULL|desk|NULL|0"
            << "103|1|555003|1; 201|2|100|0; 202|2|UCONF77|0" << "1|30; 2|10" << kBaseGroupNames;
        // The second record replaces the first with everything that hung on it: number 301 and the
        // link to group 10 are gone, and 302 and group 20 remain. Without that removal the contact
        // would keep both numbers.
        QTest::newRow("AddRow: the same contact twice, the later one stays")
            << "AddRow"
            << Build([](Package &p) {
                   p.contacts << contact(3, "Cid", "300", {10}, {phone(301, 3, "555301")})
                              << contact(3, "Cid B", "300", {20}, {phone(302, 3, "555302")});
               })
            << kBaseContacts + "; 3|Cid B|300|0|0|0|0|NULL||NULL|0" << kBasePhones + "; 302|3|555302|0"
            << "1|10; 1|20; 2|10; 3|20" << kBaseGroupNames;
        // Replacing group 10 resets its favourite from 1 to 0, since the new row did not send one.
        // Its links stay, so a replaced group keeps its members, unlike one removed by DelRow.
        QTest::newRow("AddRow: a group the book holds, and the same group twice")
            << "AddRow" << Build([](Package &p) { p.groups << group(10, "Sales B") << group(30, "New") << group(30, "New B"); })
            << kBaseContacts << kBasePhones << kBaseGroups << "10|Sales B|0|0|0|0; 20|Support|0|0|0|2; 30|New B|0|0|0|0";
        // Numbers are matched by their own id: 102 gets its new text and stays with contact 1,
        // although it arrives in the list of contact 2. Of the two records for 203 the later one,
        // "778", remains.
        QTest::newRow("AddField: a number the contact has already, and one twice")
            << "AddField"
            << Build([](Package &p) {
                   p.contacts << contact(2, "", QString(), {},
                                         {phone(102, 1, "555992"), phone(203, 2, "777"), phone(203, 2, "778")});
               })
            << kBaseContacts << "101|1|555001|1; 102|1|555992|0; 201|2|100|0; 202|2|UCONF77|0; 203|2|778|0"
            << kBaseGroups << kBaseGroupNames;
        // An empty name on the first contact marks a package that brings links. Contact 2 gains
        // group 20 beside its old group 10, and its stored name is not overwritten by the empty
        // one.
        QTest::newRow("AddField: links of a nameless first contact, a number")
            << "AddField"
            << Build([](Package &p) {
                   p.contacts << contact(2, "", QString(), {20}, {phone(203, 2, "777")});
               })
            << kBaseContacts << kBasePhones + "; 203|2|777|0" << "1|10; 1|20; 2|10; 2|20" << kBaseGroupNames;
        // The first contact decides for the whole package: as it has a name, the link of the
        // nameless second contact to group 30 is not stored either.
        QTest::newRow("AddField: named first contact brings no links")
            << "AddField"
            << Build([](Package &p) { p.contacts << contact(2, "Named", QString(), {}) << contact(1, "", QString(), {30}); })
            << kBaseContacts << kBasePhones << kBaseGroups << kBaseGroupNames;
        QTest::newRow("DelRow: contact with its numbers and links")
            << "DelRow" << Build([](Package &p) { p.contacts << contact(1, "Anna"); })
            << "2|O'Neil \"x\"; DROP TABLE contacts;--|NULL|0|0|0|0|NULL|desk|NULL|0" << "201|2|100|0; 202|2|UCONF77|0"
            << "2|10" << kBaseGroupNames;
        // Both links to group 10 go, that of contact 1 and that of contact 2, while the contacts
        // themselves stay.
        QTest::newRow("DelRow: group with its links")
            << "DelRow" << Build([](Package &p) { p.groups << group(10, ""); })
            << kBaseContacts << kBasePhones << "1|20" << "20|Support|0|0|0|2";
        // The number is sent without its text, so the row to delete has to be found by its id.
        QTest::newRow("DelField: one link and one number")
            << "DelField"
            << Build([](Package &p) { p.contacts << contact(1, "", QString(), {20}, {phone(102, 1, "")}); })
            << kBaseContacts << "101|1|555001|1; 201|2|100|0; 202|2|UCONF77|0" << "1|10; 2|10" << kBaseGroupNames;
        QTest::newRow("DelAll: empty tables") << "DelAll" << Build() << "" << "" << "" << "";
        // Favorite is sent as 0 and replaces the 1. Extension, type, im and default phone were not
        // sent and keep their values, which works because "not sent" is a value of its own and not
        // 0.
        QTest::newRow("Update: whole contact keeps what was not sent")
            << "Update"
            << Build([](Package &p) {
                   auto *c = contact(1, "Anna B");
                   c->setCont_favorite(0);
                   p.contacts << c;
               })
            << "1|Anna B|100|11|0|0|0|Subscriber||anna@im|101; 2|O'Neil \"x\"; DROP TABLE contacts;--|NULL|0|0|0|0|NULL|desk|NULL|0"
            << kBasePhones << kBaseGroups << kBaseGroupNames;
        // An empty name counts as not sent here, so the old one stays. An empty info counts as
        // sent and clears "desk", and the default phone id -1 is stored as it is.
        QTest::newRow("Update: nameless contact changes only what came")
            << "Update"
            << Build([](Package &p) {
                   auto *c = contact(2, "", "222");
                   c->setCont_im("bob@im");
                   c->setCont_info("");
                   c->setCont_defaultPhoneId(-1);
                   p.contacts << c;
               })
            << "1|Anna|100|11|0|1|0|Subscriber||anna@im|101; 2|O'Neil \"x\"; DROP TABLE contacts;--|222|0|0|0|0|NULL||bob@im|-1"
            << kBasePhones << kBaseGroups << kBaseGroupNames;
        // An Update does not insert: contact 9 is unknown and stays absent. The number in its list
        // is still applied, since 102 exists and is found by its own id. Group 20 keeps its name
        // and department, as neither was sent.
        QTest::newRow("Update: group and number; unknown contact stays absent")
            << "Update"
            << Build([](Package &p) {
                   auto *g = group(20, "");
                   g->setGn_favourite(1);
                   p.groups << g;
                   p.contacts << contact(9, "Ghost");
                   p.contacts.first()->getCont_phones() << phone(102, 1, "555999", 1);
               })
            << kBaseContacts << "101|1|555001|1; 102|1|555999|1; 201|2|100|0; 202|2|UCONF77|0" << kBaseGroups
            << "10|Sales|1|0|0|0; 20|Support|1|0|0|2";
        QTest::newRow("UpdateAll writes nothing")
            << "UpdateAll" << Build([](Package &p) { p.contacts << contact(1, "Changed"); }) << kBaseContacts
            << kBasePhones << kBaseGroups << kBaseGroupNames;
        // The row type is 0 here. As with UpdateAll the rows are ignored, yet the marker moves to
        // "m2", so the same package is not asked for again.
        QTest::newRow("unknown kind writes nothing")
            << "Bogus" << Build([](Package &p) { p.contacts << contact(5, "New"); }) << kBaseContacts << kBasePhones
            << kBaseGroups << kBaseGroupNames;
    }

    void applyRowKind()
    {
        QFETCH(QString, kind);
        QFETCH(Build, build);
        QFETCH(QString, contacts);
        QFETCH(QString, phones);
        QFETCH(QString, groups);
        QFETCH(QString, groupNames);

        // Set up after init(), so the base book is not counted. A count of 0 shows that kinds
        // which write nothing are not reported as failures either.
        QSignalSpy failed(m_sql.data(), &ChatterlySql::packageNotApplied);
        m_sql->receivePackageForParsing(package(kind, "m2", build));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(dump(m_db, kContacts), contacts);
        QCOMPARE(dump(m_db, kPhones), phones);
        QCOMPARE(dump(m_db, kGroups), groups);
        QCOMPARE(dump(m_db, kGroupNames), groupNames);
        // Holds for every row of the table, including the kinds that leave the data untouched.
        QCOMPARE(storedMarker(), QString("m2"));
    }

    // While the PBX sends the whole book anew a contact can come twice in separate packages (it
    // was added at the PBX meanwhile): it is stored once, as it came last.
    void aContactAgainInTheBookMadeAnew()
    {
        QSignalSpy failed(m_sql.data(), &ChatterlySql::packageNotApplied);
        // Empties all four tables first, so the packages that follow meet nothing of the base
        // book, and a double can come from this cycle alone.
        m_sql->receivePackageForParsing(package("DelAll", "f0"));
        m_sql->receivePackageForParsing(package("AddRow", "f1", [](Package &p) {
            p.contacts << contact(5, "Eve", "500", {10}, {phone(501, 5, "555501")});
        }));
        m_sql->receivePackageForParsing(package("AddRow", "f2", [](Package &p) { p.contacts << contact(6, "Finn"); }));
        m_sql->receivePackageForParsing(package("AddRow", "f3", [](Package &p) {
            p.contacts << contact(5, "Eve B", "500", {20}, {phone(502, 5, "555502")});
        }));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(dump(m_db, kContacts), QString("5|Eve B|500|0|0|0|0|NULL||NULL|0; 6|Finn|NULL|0|0|0|0|NULL||NULL|0"));
        QCOMPARE(dump(m_db, kPhones), QString("502|5|555502|0"));
        // Group 20 has no row in group_names since the DelAll, but the link is stored all the
        // same. Links and groups may arrive in any order.
        QCOMPARE(dump(m_db, kGroups), QString("5|20"));
        QCOMPARE(storedMarker(), QString("f3"));
    }

    // Follows the object through several cycles, because what a RowEnd emits depends on the
    // packages before it. The spies add up over the whole test unless cleared, so most counts are
    // running totals.
    void signalsOfACycle()
    {
        QSignalSpy model(m_sql.data(), &ChatterlySql::updateModel);
        QSignalSpy committed(m_sql.data(), &ChatterlySql::dataCommitedFromReader);
        QSignalSpy finished(m_sql.data(), &ChatterlySql::parsingBookFinished);
        QSignalSpy transferred(m_sql.data(), &ChatterlySql::dataTransferedFromReader);

        // the first end of a cycle after the start refreshes nothing more
        m_sql->receivePackageForParsing(package("RowEnd", ""));
        QCOMPARE(model.count(), 0);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(storedMarker(), QString("m1")); // an empty marker leaves the stored one

        // an empty AddRow still announces and stores its marker
        m_sql->receivePackageForParsing(package("AddRow", "m3"));
        QCOMPARE(model.count(), 1);
        QCOMPARE(committed.count(), 2);
        QCOMPARE(storedMarker(), QString("m3"));
        m_sql->receivePackageForParsing(package("RowEnd", "m4"));
        QCOMPARE(model.count(), 2);
        QCOMPARE(finished.count(), 2);

        // full synchronisation that brings nothing: one commit notice from the rebuild, no
        // further model refresh at its end
        committed.clear();
        model.clear();
        m_sql->receivePackageForParsing(package("DelAll", "m5"));
        QCOMPARE(committed.count(), 1);
        QCOMPARE(model.count(), 1);
        m_sql->receivePackageForParsing(package("RowEnd", "m6"));
        QCOMPARE(model.count(), 1);
        QCOMPARE(finished.count(), 3);
        QCOMPARE(dump(m_db, "SELECT COUNT(*) FROM contacts"), QString("0"));
        QCOMPARE(storedMarker(), QString("m6"));
        // One notice for each package of this test: RowEnd, AddRow, RowEnd, DelAll and RowEnd. It
        // comes whether or not the package brought rows.
        QCOMPARE(transferred.count(), 5);
    }

    // A package whose statement fails leaves the tables and the marker as they were, and the rest
    // of its cycle is not applied, so the next cycle gets every row again from the stored marker.
    void failedPackageRollsBackWithItsMarker()
    {
        QSqlQuery query(m_db);
        // ABORT undoes just the failing statement and leaves the transaction open. Anything the
        // package wrote before it, such as the group or the contact, disappears only if the whole
        // transaction is rolled back.
        QVERIFY(query.exec("CREATE TRIGGER refuse BEFORE INSERT ON phones WHEN NEW.phone_no = 'boom' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QSignalSpy failed(m_sql.data(), &ChatterlySql::packageNotApplied);
        QSignalSpy model(m_sql.data(), &ChatterlySql::updateModel);
        QSignalSpy finished(m_sql.data(), &ChatterlySql::parsingBookFinished);
        // Has to exist before the package is sent, as it is asked afterwards for the message that
        // names the failing step.
        LogCapture log;

        m_sql->receivePackageForParsing(package("AddRow", "m2", [](Package &p) {
            p.groups << group(30, "New");
            p.contacts << contact(3, "Cid", "300", {30}, {phone(301, 3, "boom")});
        }));
        QCOMPARE(failed.count(), 1);
        // The signal carries the marker that is still stored, "m1", and not the "m2" of the
        // refused package. That is the point from which the rows have to be fetched again.
        QCOMPARE(failed.first(), QVariantList({"Book", "m1"}));
        QCOMPARE(model.count(), 0);
        QCOMPARE(dump(m_db, kContacts), kBaseContacts);
        QCOMPARE(dump(m_db, kGroups), kBaseGroups);
        QCOMPARE(dump(m_db, kGroupNames), kBaseGroupNames);
        QCOMPARE(storedMarker(), QString("m1"));
        QVERIFY(log.contains("ChatterlySql::insertToTablePhones"));

        // the rest of the cycle would move the marker past the lost rows
        m_sql->receivePackageForParsing(package("AddRow", "m3", [](Package &p) { p.contacts << contact(4, "Dan"); }));
        QCOMPARE(dump(m_db, "SELECT COUNT(*) FROM contacts WHERE contactid = 4"), QString("0"));
        QCOMPARE(storedMarker(), QString("m1"));
        // RowEnd ends the skipping and still announces the end of the book, but its own marker
        // "m4" is not stored. The failure count stays at 1, so a cycle reports its failure once.
        m_sql->receivePackageForParsing(package("RowEnd", "m4"));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(storedMarker(), QString("m1"));
        QCOMPARE(failed.count(), 1);

        // the next cycle starts from "m1" and applies again
        QVERIFY(query.exec("DROP TRIGGER refuse"));
        m_sql->receivePackageForParsing(package("AddRow", "m2", [](Package &p) {
            p.contacts << contact(3, "Cid", "300", {}, {phone(301, 3, "boom")});
        }));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(dump(m_db, "SELECT name FROM contacts WHERE contactid = 3"), QString("Cid"));
        QCOMPARE(storedMarker(), QString("m2"));
    }

    void noConnectionAppliesNothing()
    {
        const QString name = DBConnection::threadConnectionName();
        // Qt connections must not be removed while a QSqlDatabase copy still refers to them. The
        // name is therefore fetched first and the test's handle dropped before the object clears
        // the connection.
        m_db = QSqlDatabase();
        QSignalSpy cleared(m_sql.data(), &ChatterlySql::cleared);
        m_sql->clearOldDBConnection(name);
        QCOMPARE(cleared.first(), QVariantList({2}));

        QSignalSpy failed(m_sql.data(), &ChatterlySql::packageNotApplied);
        QPointer<Contacts> c = contact(3, "Cid");
        // Capturing by reference is fine here, as package() runs the function before it returns.
        // The QPointer then tells whether the receiver deleted the contact.
        m_sql->receivePackageForParsing(package("AddRow", "m2", [&c](Package &p) { p.contacts << c; }));
        QCOMPARE(failed.count(), 1);
        QVERIFY(c.isNull()); // the records are released all the same

        LogCapture log;
        // Without a connection the look-up answers as for an unknown number, "U" plus the number,
        // although "100" is Anna's extension. It also logs nothing, so repeated look-ups do not
        // flood the log.
        QCOMPARE(m_sql->getContactIdWithExtNoOrNumber("100"), QString("U100"));
        QCOMPARE(log.lines(), QStringList());

        QSignalSpy restarted(m_sql.data(), &ChatterlySql::restarted);
        m_sql->resetOldConnection("501");
        QCOMPARE(restarted.first(), QVariantList({2}));
        QCOMPARE(m_sql->getUserId(), QString("501"));
        // m_db was emptied above and needs a new connection before the marker can be read. It is
        // still "m1", so the package sent in between left no trace.
        QVERIFY(DBConnection::openDBConnection(m_db));
        QCOMPARE(storedMarker(), QString("m1"));
    }

    // In its own thread the object takes packages by queued signal, and a reader on another
    // connection that reacts to updateModel already sees the rows it announces.
    void announcedRowsAreVisibleToOtherConnections()
    {
        QThread thread;
        thread.setObjectName("SQL Thread");
        auto *sql = new ChatterlySql;
        // An object without a parent can be moved. Its slots then run in the SQL thread, and its
        // database connection must be opened there too, since Qt allows a connection to be used
        // only in the thread that created it.
        sql->moveToThread(&thread);
        PackageSender sender;
        connect(&sender, &PackageSender::sendPackageForword, sql, &ChatterlySql::receivePackageForParsing,
                Qt::QueuedConnection);
        QSignalSpy restarted(sql, &ChatterlySql::restarted);
        // Stays at -1 until the notice arrives, so a missing signal can be told from a reader that
        // found no rows.
        int seenAtNotice = -1;
        // the object waits while the reader looks, as a slow reader would make it
        connect(
            sql, &ChatterlySql::updateModel, this,
            [this, &seenAtNotice] {
                // Runs in the test thread, where m_db belongs, while the SQL thread is held until
                // it returns. The two threads must differ, or the blocking connection would
                // deadlock, and the test thread must be running its event loop, as the waits below
                // do.
                seenAtNotice = TestSupport::firstRow(m_db, "SELECT COUNT(*) FROM contacts").value(0).toInt();
            },
            Qt::BlockingQueuedConnection);
        thread.start();
        // A failed check returns from the test early, and destroying a QThread that still runs is
        // fatal. The guard deletes the object in its own thread, where its connection lives, and
        // then stops the thread.
        auto stop = qScopeGuard([&thread, sql] {
            QMetaObject::invokeMethod(sql, [sql] { delete sql; }, Qt::BlockingQueuedConnection);
            thread.quit();
            thread.wait(NtTry::limit(5000));
        });
        // Queued, so the connection is opened inside the SQL thread. The package is sent after
        // restarted has been seen, since without a connection it would not be applied.
        QMetaObject::invokeMethod(sql, "resetOldConnection", Qt::QueuedConnection, Q_ARG(QString, "x"));
        QVERIFY(restarted.wait(NtTry::limit(5000)));

        emit sender.sendPackageForword(package("AddRow", "m2", [](Package &p) {
            for (int id = 3; id < 33; ++id)
                p.contacts << contact(id, QString("C%1").arg(id), QString::number(id));
        }));
        // Ids 3 to 32 add 30 contacts to the 2 of the base book. A notice sent before the commit
        // would let the other connection see 2 and not 32.
        QTRY_COMPARE_WITH_TIMEOUT(seenAtNotice, 32, 5000);
        // Turned off before the same steps are done by hand, or the object would be deleted twice.
        // Done here, the end of the thread can be checked as well.
        stop.dismiss();
        QMetaObject::invokeMethod(sql, [sql] { delete sql; }, Qt::BlockingQueuedConnection);
        thread.quit();
        QVERIFY(thread.wait(NtTry::limit(5000)));
        QCOMPARE(storedMarker(), QString("m2"));
    }

    void lookUps_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("byExtThenNumber");
        QTest::addColumn<QString>("byNumber");
        QTest::addColumn<QVariant>("name");

        // The first three results are contact ids as text or a key, the last is a name. For "100"
        // the extension wins, giving contact 1, while the look-up by number alone skips extensions
        // and finds contact 2.
        QTest::newRow("extension of one, number of another") << "100" << "1" << "1" << "2" << QVariant("Anna");
        QTest::newRow("default number") << "555001" << "1" << "1" << "1" << QVariant("Anna");
        // The number leads to Anna's id but not to her name, because her default is another
        // number, 555001. Contact 2 has no default, so its number in the next row does give the
        // name.
        QTest::newRow("other number of a contact with a default") << "555002" << "1" << "1" << "1" << QVariant();
        // The key stays the conversation's own number, although contact 2 holds it and the other
        // two look-ups return 2.
        QTest::newRow("group conversation") << "UCONF77" << "UCONF77" << "2" << "2"
                                            << QVariant("O'Neil \"x\"; DROP TABLE contacts;--");
        QTest::newRow("unknown") << "999" << "U999" << "" << "" << QVariant();
        QTest::newRow("empty") << "" << "U" << "" << "" << QVariant();
        // The quotes must reach the query as part of the value. Put into the SQL text, the
        // condition would hold for all rows and some contact would be found.
        QTest::newRow("quote in the number") << "1' OR '1'='1" << "U1' OR '1'='1" << "" << "" << QVariant();
    }

    void lookUps()
    {
        QFETCH(QString, number);
        QFETCH(QString, key);
        QFETCH(QString, byExtThenNumber);
        QFETCH(QString, byNumber);
        QFETCH(QVariant, name);
        QCOMPARE(m_sql->getContactIdWithExtNoOrNumber(number), key);
        QCOMPARE(m_sql->getContactIdForNumber(number), byExtThenNumber);
        QCOMPARE(m_sql->getContactIdWithNumber(number), byNumber);
        // The comparison is made on QVariant, so an invalid value, meaning no name found, is not
        // the same as an empty name.
        QCOMPARE(m_sql->getContactNameForNumber(number), name);
    }

    void destroyingReleasesTheHistoryStubRecords()
    {
        QSharedPointer<HistoryPackage> p(new HistoryPackage);
        // The test keeps its own reference to the package, so it can look into it after the call
        // and see that the receiver emptied the list.
        p->messages << new HistoryItemMsg;
        QString marker = "h1";
        p->setMarker(marker);
        m_sql->receiveHistoryPackageForParsing(p);
        QCOMPARE(p->messages.size(), 0);
        // a row kind the history does not handle drops the rows, the marker is still kept
        QCOMPARE(dump(m_db, "SELECT lastHistMsgMarker FROM user_data WHERE id = 1"), QString("h1"));
    }
};

// Provides a main() with a QCoreApplication and no GUI, which is enough for the event loop that
// queued signals need. The moc include must follow, because the classes with Q_OBJECT are defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPhoneBookSync)
#include "tst_phonebooksync.moc"
