#include "historyfixture.h"

#include "batchlookups.h"
#include "contacts.h"
#include "fullstatementname.h"
#include "numbernames.h"
#include "package.h"
#include "packagetransaction.h"
#include "phones.h"
#include "pbxinfo.h"
#include "preparedstatements.h"
#include "schemachanges.h"

#include <QRandomGenerator>
#include <QSignalSpy>

using namespace HistoryFixture;

namespace {
// A book of the usual shape (every contact with an extension and three numbers, the first its
// default) after edits that make the look-up's hard cases: a default without a number, a default
// pointing nowhere, a number moved to another contact, an extension typed as a phone number,
// two contacts of one name sharing a number.
QStringList editedBook()
{
    QStringList book;
    for (int id = 1; id <= 40; ++id) {
        book << QString("INSERT INTO contacts (contactid, name, extno, idextno, defaultphoneid) VALUES (%1, 'Contact "
                        "%2', '%3', '%1', %4)")
                    .arg(id)
                    .arg(id % 10) // four contacts share each name
                    .arg(10000 + id)
                    .arg(id * 10);
        for (int n = 0; n < 3; ++n)
            book << QString("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (%1, %2, '48%2%3')")
                        .arg(id * 10 + n)
                        .arg(id)
                        .arg(n);
    }
    book << "UPDATE phones SET phone_no = NULL WHERE phoneoid IN (30, 70)"
         << "UPDATE contacts SET defaultphoneid = 999 WHERE contactid = 8"
         << "UPDATE contacts SET defaultphoneid = NULL WHERE contactid = 9"
         << "UPDATE phones SET phone_no = '4811' WHERE phoneoid IN (122, 131)"
         << "UPDATE phones SET phone_no = '10005' WHERE phoneoid = 151"
         << "INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (201, 21, '4890'), (202, 31, '4890')"
         << "UPDATE contacts SET defaultphoneid = 201 WHERE contactid = 21"
         << "DELETE FROM phones WHERE phoneoid = 250";
    return book;
}

QStringList manySharedNumbers()
{
    // more numbers than one look-up takes at once, each shared by two contacts named in reverse
    QStringList book;
    for (int i = 0; i < 70; ++i) {
        book << QString("INSERT INTO contacts (contactid, name) VALUES (%1, 'z%2'), (%3, 'a%2')")
                    .arg(i * 2 + 1)
                    .arg(99 - i)
                    .arg(i * 2 + 2)
             << QString("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (%1, %2, '7%3'), (%4, %5, '7%3')")
                    .arg(i * 2 + 1)
                    .arg(i * 2 + 1)
                    .arg(i, 3, 10, QChar('0'))
                    .arg(i * 2 + 2)
                    .arg(i * 2 + 2);
    }
    return book;
}

const char *const kCallRows =
    "SELECT HId, StartTime, HType, CNumber, CName, Unread, conferenceID, conferenceMSGId FROM history "
    "WHERE source = 1 ORDER BY idX";
}

class TestHistoryCalls : public Base
{
    Q_OBJECT

    QString marker() { return rows("SELECT LastHistoryMarker FROM user_data WHERE id = 1"); }

    // What the database object's look-up tells of the numbers (from the table of the book's
    // numbers, which must be there) is what the book itself tells: the name, and the extension id
    // when asked (a call asks without it, a message with it); the table holds the book's contact
    // too.
    // kept: a look-up that lives on between the calls (and so keeps what it read before), as the
    // database object's does, asked as a call and then as a message; else one made anew
    bool numbersAnsweredAsTheBookAnswers(const QVector<QString> &numbers, BatchLookUps *kept = nullptr)
    {
        if (!NumberNames::complete(m_db)) {
            qWarning() << "the table of the book's numbers is not there";
            return false;
        }
        PreparedStatements lookUpStatements(m_db);
        PackageTransaction write(*m_sql, m_db, lookUpStatements);
        BatchLookUps fresh(*m_sql, write);
        BatchLookUps &lookUps = kept ? *kept : fresh;
        const QHash<QString, BatchLookUps::NumberFacts> asACall = lookUps.lookUpNumbers(numbers, false);
        const QHash<QString, BatchLookUps::NumberFacts> answered = lookUps.lookUpNumbers(numbers, true);
        if (dump(m_db, "SELECT COUNT(*) FROM number_names_dirty") != "0") {
            qWarning() << "numbers left open";
            return false;
        }
        PreparedStatements statements(m_db);
        QHash<QString, BatchLookUps::NumberFacts> book;
        if (!BatchLookUps::readFromBook(statements, numbers, true, book))
            return false;
        const auto text = [](const BatchLookUps::NumberFacts &facts, bool withIdExtNo) {
            const QString name = !facts.name.isValid() ? "-" : facts.name.isNull() ? "NULL" : facts.name.toString();
            return QStringList{name, facts.contactId, withIdExtNo ? facts.idExtNo : QString()}.join('|');
        };
        bool same = true;
        for (const QString &number : numbers) {
            BatchLookUps::NumberFacts expected = book.value(number);
            expected.contactId.clear();
            for (const bool withIdExtNo : {false, true}) {
                const BatchLookUps::NumberFacts got = (withIdExtNo ? answered : asACall).value(number);
                if (text(got, true) != text(expected, withIdExtNo)) {
                    qWarning() << number << (withIdExtNo ? "answered" : "answered as a call") << text(got, true)
                               << "the book" << text(expected, withIdExtNo);
                    same = false;
                }
            }
            QSqlQuery stored(m_db);
            stored.prepare("SELECT contactid FROM number_names WHERE number = ?");
            stored.addBindValue(number);
            if (!stored.exec()) {
                qWarning() << stored.lastError();
                return false;
            }
            const QString contact = stored.next() ? stored.value(0).toString() : QString();
            if (contact != book.value(number).contactId) {
                qWarning() << number << "the table's contact" << contact << "the book's" << book.value(number).contactId;
                same = false;
            }
        }
        return same;
    }

private slots:
    void addRowStoresMapsAndAnnounces()
    {
        contact(1, "Anna", "100", 11);
        contact(2, "Bob", "200", 12, {"555777"});
        QSignalSpy missed(m_sql.data(), &ChatterlySql::newMissedCall);
        QSignalSpy inDb(m_sql.data(), &ChatterlySql::newCallInDb);
        QSignalSpy model(m_sql.data(), &ChatterlySql::updateHistoryModel);

        auto *hidden = call(1, "2023-05-01 10:00:00", HistoryItemCall::Missed, "123", 1);
        hidden->CClir = "Restricted";
        auto *known = call(2, "2023-05-01 11:00:00", HistoryItemCall::InCall, "100", 0);
        auto *unknown = call(3, "2023-05-01 12:00:00", HistoryItemCall::Missed, "555'; DROP TABLE history;--", 1);
        auto *noTime = call(4, "", HistoryItemCall::InCall, "100");
        auto *noUnread = call(5, "2023-05-02 09:00:00", 0, "100");
        auto *conf = call(6, "2023-05-02 10:00:00", HistoryItemCall::Conference, "101");
        conf->ConfId = "77";
        auto *mobile = call(7, "2023-05-02 11:00:00", HistoryItemCall::InCall, "555777", 0);
        m_sql->receiveHistoryPackageForParsing(
            package("AddRow", "c1", {hidden, known, unknown, noTime, noUnread, conf, mobile}));

        QCOMPARE(rows(kCallRows),
                 QString("1|2023-05-01 10:00:00|3|XXXX|Restricted number|1|NULL|NULL; "
                         "2|2023-05-01 11:00:00|2|100|Anna|0|NULL|NULL; "
                         "3|2023-05-01 12:00:00|3|555'; DROP TABLE history;--|NULL|1|NULL|NULL; "
                         "5|2023-05-02 09:00:00|NULL|100|Anna|-1|NULL|NULL; "
                         "6|2023-05-02 10:00:00|72|101|NULL|-1|77|6; "
                         "7|2023-05-02 11:00:00|2|555777|Bob|0|NULL|NULL"));
        QCOMPARE(marker(), QString("c1"));
        // the hidden caller's notice names what the PBX sent, the row hides it
        QCOMPARE(missed.count(), 2);
        QCOMPARE(missed.at(0), QVariantList({"Restricted number", "123"}));
        QCOMPARE(missed.at(1), QVariantList({"", "555'; DROP TABLE history;--"}));
        // only stored rows are announced
        QCOMPARE(inDb.count(), 6);
        QCOMPARE(inDb.at(4), QVariantList({6, "101", "77"}));
        QCOMPARE(model.count(), 1);
    }

    void namesOfNumbersAgreeWithTheFullStatement_data()
    {
        QTest::addColumn<QStringList>("book");
        // statements of the book written before history first arrives, the rest after it (the
        // names then come from the table of the book's numbers, kept by the book's changes);
        // -1: all before
        QTest::addColumn<int>("before");
        const auto add = [](const char *name, const QStringList &book) {
            QTest::newRow(name) << book << -1;
            QTest::newRow(qPrintable(QString(name) + ", written later")) << book << 0;
        };
        const QString contacts = "INSERT INTO contacts (contactid, name, extno, defaultphoneid) VALUES ";
        const QString phones = "INSERT INTO phones (phoneoid, contactid, phone_no) VALUES ";
        add("default number, and a contact without one",
            {contacts + "(1, 'Anna', NULL, 11), (2, 'Bob', NULL, NULL)",
             phones + "(11, 1, '501'), (12, 1, '502'), (21, 2, '601'), (22, 2, '602')"});
        add("shared number: first by name, byte order",
            {contacts + "(1, 'Zed', NULL, NULL), (2, 'adam', NULL, NULL), (3, 'Bob', NULL, NULL)",
             phones + "(11, 1, '700'), (21, 2, '700'), (31, 3, '700'), (32, 3, '701')"});
        add("shared number: default of one, other number of another",
            {contacts + "(1, 'Carl', NULL, 12), (2, 'Zoe', NULL, 21), (3, 'Al', NULL, 31)",
             phones + "(11, 1, '800'), (12, 1, '801'), (21, 2, '800'), (31, 3, '801'), (32, 3, '800')"});
        add("default missing, without number, or of another contact",
            {contacts + "(1, 'Gone', NULL, 99), (2, 'Blank', NULL, 21), (3, 'Borrower', NULL, 41), "
                        "(4, 'Lender', NULL, NULL), (5, 'Bare', NULL, 41)",
             phones + "(11, 1, '900'), (21, 2, NULL), (22, 2, '901'), (31, 3, '902'), (41, 4, '903')"});
        add("default id held by two phones",
            {contacts + "(1, 'Twin', NULL, 5), (2, 'Solo', NULL, NULL)",
             phones + "(5, 1, '950'), (5, 2, '951'), (6, 1, '952'), (7, 2, '951'), (5, 3, NULL)"});
        add("no name sorts first, empty name next",
            {contacts + "(1, NULL, NULL, NULL), (2, 'Ann', NULL, NULL), (3, '', NULL, NULL)",
             phones + "(11, 1, '300'), (21, 2, '300'), (22, 2, '301'), (31, 3, '301')"});
        add("extension before phone numbers",
            {contacts + "(1, 'Ext', '100', NULL), (2, 'Phone', NULL, NULL), (3, 'Ext2', '100', NULL)",
             phones + "(21, 2, '100'), (22, 2, '101')"});
        add("two contacts of one name",
            {contacts + "(1, 'Same', NULL, 11), (2, 'Same', '500', NULL), (3, 'Other', NULL, 31)",
             phones + "(11, 1, '500'), (21, 2, '500'), (22, 2, '501'), (31, 3, '501')"});
        add("many numbers", manySharedNumbers());
        add("edited book", editedBook());
        QTest::newRow("edited book, edits written later") << editedBook() << 40 * 4;
    }

    // The rows of a package and a live look-up name a number as the full statement does, and
    // the table of the book's numbers tells what the book itself tells.
    void namesOfNumbersAgreeWithTheFullStatement()
    {
        QFETCH(QStringList, book);
        QFETCH(int, before);
        if (before < 0)
            before = book.size();
        for (const QString &statement : book.mid(0, before))
            QVERIFY(sql(statement));
        // history arrives: the table of the book's numbers is made
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c0", {call(1000, "2023-05-01 09:00:00", 2, "x")}));
        for (const QString &statement : book.mid(before))
            QVERIFY(sql(statement));
        QStringList numbers{"unknown"};
        QSqlQuery query(m_db);
        QVERIFY(query.exec("SELECT phone_no FROM phones WHERE phone_no IS NOT NULL UNION SELECT extno FROM contacts "
                           "WHERE extno IS NOT NULL"));
        while (query.next())
            numbers << query.value(0).toString();
        query.finish();
        // the table fills in steps of a few milliseconds each, between the database thread's other work
        QTRY_VERIFY_WITH_TIMEOUT(NumberNames::complete(m_db), 30000);
        QVERIFY(numbersAnsweredAsTheBookAnswers(numbers.toVector()));
        QVector<HistoryItemCall *> calls;
        for (int i = 0; i < numbers.size(); ++i)
            calls << call(i + 1, "2023-05-01 10:00:00", HistoryItemCall::InCall, numbers.at(i), 0);
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c1", calls));
        QCOMPARE(count("HId < 1000"), numbers.size());

        const auto named = [](const QString &number, const QVariant &name) {
            return number + '=' + (name.isNull() ? QString("NULL") : name.toString());
        };
        QStringList stored, live, expected;
        QVERIFY(query.exec("SELECT CNumber, CName FROM history WHERE HId < 1000 ORDER BY CNumber"));
        while (query.next()) {
            const QString number = query.value(0).toString();
            const QVariant reference = fullStatementName(m_db, number);
            stored << named(number, query.value(1));
            expected << named(number, reference);
            const QVariant found = m_sql->getContactNameForNumber(number);
            live << named(number, found);
            QCOMPARE(found.isValid(), reference.isValid());
        }
        QCOMPARE(stored, expected);
        QCOMPARE(live, expected);
    }

    // Each way a change of the book reaches a number's answer: the change is written after the
    // table of the book's numbers is filled, and changes the answer of a number it does not name.
    void numberTableFollowsEachKindOfChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("number");
        QTest::newRow("name of the contact whose default another contact's phone is")
            << "UPDATE contacts SET name = 'Zora' WHERE contactid = 5" << "801";
        QTest::newRow("default of a contact moved to another contact's phone")
            << "UPDATE contacts SET defaultphoneid = 22 WHERE contactid = 5" << "602";
        QTest::newRow("extension id of a phone's contact") << "UPDATE contacts SET idextno = '9' WHERE contactid = 1"
                                                           << "502";
        QTest::newRow("extension moved") << "UPDATE contacts SET extno = '101' WHERE contactid = 1" << "101";
        QTest::newRow("a contact's id") << "UPDATE contacts SET contactid = 9 WHERE contactid = 3" << "701";
        QTest::newRow("contact removed") << "DELETE FROM contacts WHERE contactid = 5" << "801";
        QTest::newRow("default phone loses its number") << "UPDATE phones SET phone_no = NULL WHERE phoneoid = 21"
                                                        << "602";
        QTest::newRow("default phone's id changed") << "UPDATE phones SET phoneoid = 99 WHERE phoneoid = 21" << "602";
        QTest::newRow("default phone removed") << "DELETE FROM phones WHERE phoneoid = 21" << "602";
        QTest::newRow("phone moved to another contact") << "UPDATE phones SET contactid = 3 WHERE phoneoid = 12"
                                                        << "502";
        QTest::newRow("missing default phone added")
            << "INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (66, 6, '999')" << "902";
    }

    void numberTableFollowsEachKindOfChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, number);
        for (const char *statement :
             {"INSERT INTO contacts (contactid, name, extno, idextno, defaultphoneid) VALUES (1, 'Anna', '100', '7', "
              "11), (2, 'Bob', NULL, NULL, 21), (3, 'Cid', NULL, NULL, NULL), (4, 'Lender', NULL, NULL, NULL), "
              "(5, 'Dora', NULL, NULL, 41), (6, 'Eve', NULL, NULL, 66)",
              "INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (11, 1, '501'), (12, 1, '502'), "
              "(21, 2, '601'), (22, 2, '602'), (31, 3, '701'), (41, 4, '801'), (61, 6, '901'), (62, 6, '902')"})
            QVERIFY(sql(statement));
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c0", {call(1000, "2023-05-01 09:00:00", 2, "x")}));
        const QVector<QString> numbers{"100", "101", "501", "502", "601", "602", "701", "801", "901", "902", "999"};
        PreparedStatements statements(m_db);
        QHash<QString, BatchLookUps::NumberFacts> before;
        QVERIFY(BatchLookUps::readFromBook(statements, numbers, true, before));
        QVERIFY(sql(change));
        QVERIFY(numbersAnsweredAsTheBookAnswers(numbers));
        QHash<QString, BatchLookUps::NumberFacts> after;
        QVERIFY(BatchLookUps::readFromBook(statements, numbers, true, after));
        const BatchLookUps::NumberFacts was = before.value(number), is = after.value(number);
        QVERIFY2(was.name != is.name || was.contactId != is.contactId || was.idExtNo != is.idExtNo,
                 "the change does not change the number's answer");
    }

    // The table of the book's numbers follows every change of the book, by whoever writes it:
    // after each of many random changes (contacts and phones added, changed in each column the
    // answers depend on or in another, removed; ids, numbers and names shared), every number is
    // answered as the book itself answers it.
    void numberTableFollowsEveryChangeOfTheBook()
    {
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c0", {call(1000, "2023-05-01 09:00:00", 2, "x")}));
        QVERIFY(NumberNames::complete(m_db));
        // few of each, so that ids, numbers and names are shared often
        const QStringList numbers{"NULL", "'101'", "'102'", "'501'", "'502'", "'503'"};
        const QHash<QString, QStringList> values{
            {"contactid", {"NULL", "1", "2", "3"}},
            {"name", {"'Ann'", "'ann'", "'Bob'", "'Zed'", "''"}},
            {"extno", numbers},
            {"idextno", {"NULL", "'1'", "'2'", "'7'"}},
            {"defaultphoneid", {"NULL", "11", "12", "21", "22"}},
            {"phoneoid", {"NULL", "11", "12", "21", "22"}},
            {"phone_no", numbers},
            {"favorite", {"0", "1"}},
            {"comment", {"'home'", "NULL"}},
        };
        const QStringList contactColumns{"contactid", "name", "extno", "idextno", "defaultphoneid", "favorite"};
        const QStringList phoneColumns{"phoneoid", "contactid", "phone_no", "comment"};
        QVector<QString> asked{"unknown"};
        for (const QString &number : numbers.mid(1))
            asked << QString(number).remove('\'');
        // a look-up kept over all the changes, on the connection that makes them
        PreparedStatements keptStatements(m_db);
        PackageTransaction keptWrite(*m_sql, m_db, keptStatements);
        BatchLookUps kept(*m_sql, keptWrite);
        QRandomGenerator random(47);
        const auto pick = [&](const QStringList &from) { return from.at(random.bounded(from.size())); };
        const auto someRow = [&](const char *table) {
            return QString("rowid IN (SELECT rowid FROM %1 ORDER BY rowid LIMIT 1 OFFSET %2)")
                .arg(table)
                .arg(random.bounded(6));
        };
        for (int step = 0; step < 400; ++step) {
            QString statement;
            const int kind = random.bounded(13);
            if (kind < 2) {
                statement = QString("INSERT INTO contacts (contactid, name, extno, idextno, defaultphoneid) VALUES "
                                    "(%1, %2, %3, %4, %5)")
                                .arg(pick(values["contactid"]), pick(values["name"]), pick(values["extno"]),
                                     pick(values["idextno"]), pick(values["defaultphoneid"]));
            } else if (kind < 5) {
                statement = QString("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (%1, %2, %3)")
                                .arg(pick(values["phoneoid"]), pick(values["contactid"]), pick(values["phone_no"]));
            } else if (kind < 8) {
                const QString column = pick(contactColumns);
                statement = QString("UPDATE contacts SET %1 = %2 WHERE %3")
                                .arg(column, pick(values[column]), someRow("contacts"));
            } else if (kind < 11) {
                const QString column = pick(phoneColumns);
                statement =
                    QString("UPDATE phones SET %1 = %2 WHERE %3").arg(column, pick(values[column]), someRow("phones"));
            } else {
                statement = QString("DELETE FROM %1 WHERE %2")
                                .arg(random.bounded(2) ? "contacts" : "phones")
                                .arg(someRow(random.bounded(2) ? "contacts" : "phones"));
            }
            QVERIFY(sql(statement));
            QVERIFY2(numbersAnsweredAsTheBookAnswers(asked), qPrintable(QString("step %1: %2").arg(step).arg(statement)));
            QVERIFY2(numbersAnsweredAsTheBookAnswers(asked, &kept),
                     qPrintable(QString("kept, step %1: %2").arg(step).arg(statement)));
        }
        QVERIFY(dump(m_db, "SELECT COUNT(*) FROM number_names") != "0");
    }

    // A number the database object has named once is named anew after a change of the book, also
    // when another connection changed it and answered its numbers itself (so that the database
    // object finds none of them open): nothing it read before may stand for the book.
    void namesLearntFollowTheBook_data()
    {
        QTest::addColumn<bool>("answeredElsewhere");
        QTest::newRow("changed by another connection") << false;
        QTest::newRow("changed and answered by another connection") << true;
    }

    void namesLearntFollowTheBook()
    {
        QFETCH(bool, answeredElsewhere);
        contact(1, "Anna", "100", 7, {"501"});
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c0", {call(1000, "2023-05-01 09:00:00", 2, "x")}));
        QVERIFY(NumberNames::complete(m_db));
        int hId = 1001;
        const auto named = [&](const QString &number) {
            const int id = hId++;
            m_sql->receiveHistoryPackageForParsing(
                package("AddRow", QString("c%1").arg(id), {call(id, "2023-05-01 10:00:00", 2, number)}));
            return rows(QString("SELECT CName FROM history WHERE HId = %1").arg(id));
        };
        QCOMPARE(named("501"), QString("Anna"));
        QCOMPARE(named("100"), QString("Anna"));
        QCOMPARE(named("502"), QString("NULL"));
        QVERIFY(sql("UPDATE contacts SET name = 'Zora' WHERE contactid = 1"));
        QVERIFY(sql("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (900, 1, '502')"));
        if (answeredElsewhere)
            QVERIFY(numbersAnsweredAsTheBookAnswers({"501", "502", "100"}));
        QCOMPARE(rows("SELECT COUNT(*) FROM number_names_dirty") == "0", answeredElsewhere);
        QCOMPARE(named("501"), QString("Zora"));
        QCOMPARE(named("100"), QString("Zora"));
        QCOMPARE(named("502"), QString("Zora"));
    }

    // A book of more numbers than a step answers gets its table in steps of their own on the
    // database object's thread: the package that starts it and a live call between two steps are
    // named from the book itself, a change made while the table fills (behind the steps and
    // ahead of them) is answered too, and then the rows are named from the table. A change of more
    // numbers than a step answers is answered again in steps as well.
    void bigBookIsFilledInSteps()
    {
        const int contacts = 700; // an extension and two numbers each: three steps
        QVERIFY(m_db.transaction());
        QVector<QString> numbers{"unknown"};
        for (int id = 1; id <= contacts; ++id) {
            const QStringList phones{QString("48%1").arg(id * 10), QString("48%1").arg(id * 10 + 1)};
            contact(id, QString("Contact %1").arg(id), QString::number(10000 + id), id, phones);
            numbers << QString::number(10000 + id) << phones.at(0) << phones.at(1);
        }
        QVERIFY(m_db.commit());
        QVERIFY(3 * contacts > 2 * NumberNames::stepNumbers);

        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c1", {call(1, "2023-05-01 09:00:00", 2, "10001")}));
        QVERIFY(NumberNames::made(m_db));
        QVERIFY(NumberNames::filling(m_db));
        QCOMPARE(rows("SELECT CName FROM history WHERE HId = 1"), QString("Contact 1"));
        QVERIFY(sql("UPDATE contacts SET name = 'Renamed' WHERE contactid IN (2, 699)"));
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c2", {call(2, "2023-05-01 09:01:00", 2, "10699"),
                                                                         call(3, "2023-05-01 09:02:00", 2, "10002")}));
        QCOMPARE(rows("SELECT CName FROM history WHERE HId IN (2, 3) ORDER BY HId"), QString("Renamed; Renamed"));
        QVERIFY(NumberNames::filling(m_db));
        QTRY_VERIFY_WITH_TIMEOUT(NumberNames::complete(m_db), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(rows("SELECT COUNT(*) FROM number_names_dirty"), QString("0"), 30000);
        QCOMPARE(rows("SELECT COUNT(*) FROM number_names"), QString::number(3 * contacts));
        QVERIFY(numbersAnsweredAsTheBookAnswers(numbers));

        QVERIFY(sql("UPDATE contacts SET name = name || ' new'"));
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c3", {call(4, "2023-05-01 09:03:00", 2, "10005")}));
        QCOMPARE(rows("SELECT CName FROM history WHERE HId = 4"), QString("Contact 5 new"));
        QVERIFY(rows("SELECT COUNT(*) FROM number_names_dirty") != QString("0"));
        QTRY_COMPARE_WITH_TIMEOUT(rows("SELECT COUNT(*) FROM number_names_dirty"), QString("0"), 30000);
        QVERIFY(numbersAnsweredAsTheBookAnswers(numbers));
    }

    // Book tables made anew (a full synchronisation drops them, and the triggers with them) are
    // never answered from the table of the old book: the look-up reads the new book until the
    // next history cycle fills the table again.
    void bookMadeAnewIsNotAnsweredFromTheOldTable()
    {
        contact(1, "Old", "100", 1, {"500"});
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c0", {call(1, "2023-05-01 09:00:00", 2, "500")}));
        QCOMPARE(rows("SELECT CName FROM history WHERE HId = 1"), QString("Old"));
        QCOMPARE(rows("SELECT name FROM number_names WHERE number = '500'"), QString("Old"));
        // by another connection, in the middle of the cycle
        QVERIFY(sql("DROP TABLE contacts"));
        QVERIFY(sql("DROP TABLE phones"));
        DBSchema::initializeTables(m_db);
        contact(2, "New", "100", 2, {"500"});
        QVERIFY(!NumberNames::complete(m_db));
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c1", {call(2, "2023-05-01 10:00:00", 2, "500"),
                                                                         call(3, "2023-05-01 10:00:00", 2, "100")}));
        QCOMPARE(rows("SELECT CName FROM history WHERE HId IN (2, 3) ORDER BY HId"), QString("New; New"));
        m_sql->receiveHistoryPackageForParsing(package("RowEnd", "c1", {}));
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c2", {call(4, "2023-05-01 11:00:00", 2, "500")}));
        QVERIFY(NumberNames::complete(m_db));
        QCOMPARE(rows("SELECT name FROM number_names WHERE number = '500'"), QString("New"));
        QCOMPARE(rows("SELECT CName FROM history WHERE HId = 4"), QString("New"));
    }

    // A full synchronisation of the book drops its tables, and the history's look-up indexes and
    // the table of the book's numbers with them. From the book's last package on, steps of the
    // database thread make the indexes and begin the table before the history's first rows come;
    // the history fills it; a history that comes first does what is left itself; a program that
    // ends while the table fills goes on where it stopped; a book synchronised without dropping
    // its tables is left as it was. In every case the history's rows get the names the book
    // gives their numbers.
    void fullBookSyncPreparesTheLookUps_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("historyAtOnce");
        QTest::addColumn<bool>("restart");
        QTest::newRow("history after the book's end") << true << false << false;
        QTest::newRow("history at once") << true << true << false;
        QTest::newRow("program ends while the table fills") << true << false << true;
        QTest::newRow("book kept") << false << false << false;
    }

    void fullBookSyncPreparesTheLookUps()
    {
        QFETCH(bool, full);
        QFETCH(bool, historyAtOnce);
        QFETCH(bool, restart);
        const int contacts = 1500; // an extension and two numbers each: many steps of the table
        QVERIFY(3 * contacts > 4 * NumberNames::stepNumbers);
        const QString lookupIndexes =
            "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN ('contacts_extno', 'phones_number')";
        // every change of the schema is told to the program's other connections (the notices')
        QSignalSpy schemaChanges(&SchemaChanges::instance(), &SchemaChanges::changed);
        if (full) {
            // a book of another time, its table complete
            contact(1, "Old", "10001", 1, {"4810"});
            m_sql->receiveHistoryPackageForParsing(package("AddRow", "c0", {call(1, "2023-05-01 09:00:00", 2, "4810")}));
            QVERIFY(NumberNames::complete(m_db));
            QCOMPARE(rows(lookupIndexes), QString("2"));
            schemaChanges.clear();
            m_sql->receivePackageForParsing(bookPackage("DelAll", "E1:1"));
            QCOMPARE(schemaChanges.count(), 1); // the book's tables made anew
        }
        // the last package is the one the reader hands over at the PBX's "RowEnd"
        for (int first = 1; first <= contacts; first += 500) {
            const QSharedPointer<Package> batch = bookPackage("AddRow", QString("E1:%1").arg(first), first, first + 499);
            batch->roundEnd = first + 500 > contacts;
            QCOMPARE(rows(lookupIndexes), QString("0"));
            m_sql->receivePackageForParsing(batch);
        }
        QCOMPARE(rows("SELECT COUNT(*) FROM contacts"), QString::number(contacts));

        if (!full) {
            // whatever the book's end posted runs before this
            bool reached = false;
            QMetaObject::invokeMethod(m_sql.data(), [&reached] { reached = true; }, Qt::QueuedConnection);
            QTRY_VERIFY(reached);
            QCOMPARE(rows(lookupIndexes), QString("0"));
            QVERIFY(!NumberNames::made(m_db));
            QCOMPARE(schemaChanges.count(), 0);
        } else if (!historyAtOnce) {
            // the database thread's turns, one at a time, until the table is begun: no history yet
            for (int turn = 0; turn < 1000 && !NumberNames::made(m_db); ++turn)
                QCoreApplication::processEvents();
            QVERIFY(NumberNames::made(m_db));
            QCOMPARE(rows(lookupIndexes), QString("2"));
            QVERIFY(NumberNames::filling(m_db));
            // and each index made, and the table begun
            QVERIFY2(schemaChanges.count() > 2, qPrintable(QString::number(schemaChanges.count())));
            if (restart) {
                const QString cursor = rows("SELECT cursor FROM number_names_fill");
                m_sql.reset(new ChatterlySql);
                m_sql->connectToDatabase(QStringLiteral("ignored"));
                QVERIFY(DBConnection::openDBConnection(m_db));
                QVERIFY(NumberNames::filling(m_db));
                QCOMPARE(rows("SELECT cursor FROM number_names_fill"), cursor);
            }
        }

        QVector<QString> numbers;
        QVector<HistoryItemCall *> calls;
        for (int i = 0; i < 30; ++i) {
            const int id = 1 + (i * 53) % contacts;
            const QString number = i % 3 == 0   ? QString::number(10000 + id)
                                   : i % 3 == 1 ? QString("48%1%2").arg(id).arg(i % 2)
                                                : QString("9900%1").arg(i);
            numbers << number;
            calls << call(100 + i, QString("2023-06-01 09:%1:00").arg(i, 2, 10, QChar('0')), 2, number);
        }
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c1", calls));
        QCOMPARE(count("HId >= 100"), 30);
        QCOMPARE(rows(lookupIndexes), QString("2"));
        QVERIFY(NumberNames::made(m_db));
        PreparedStatements statements(m_db);
        QHash<QString, BatchLookUps::NumberFacts> book;
        QVERIFY(BatchLookUps::readFromBook(statements, numbers, false, book));
        QStringList expected;
        for (const QString &number : numbers) {
            const QVariant name = book.value(number).name;
            expected << (name.isValid() && !name.isNull() ? name.toString() : QString("NULL"));
        }
        QCOMPARE(rows("SELECT CName FROM history WHERE HId >= 100 ORDER BY HId"), expected.join("; "));
        // an extension and a default number among them
        QVERIFY2(expected.contains("Contact 1") && expected.contains("Contact 213"), qPrintable(expected.join("; ")));

        QTRY_VERIFY_WITH_TIMEOUT(NumberNames::complete(m_db), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(rows("SELECT COUNT(*) FROM number_names_dirty"), QString("0"), 30000);
        QCOMPARE(rows("SELECT COUNT(*) FROM number_names"), QString::number(3 * contacts));
        QVERIFY(numbersAnsweredAsTheBookAnswers(numbers));
    }

    void progressDates()
    {
        QSignalSpy dates(m_sql.data(), &ChatterlySql::parsingCallDate);
        QSignalSpy finished(m_sql.data(), &ChatterlySql::parsingCallFinished);
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "a", {call(1, "2023-05-01 10:00:00", 2, "100")}));
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "b", {call(2, "2023-05-04 10:00:00", 2, "100")}));
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "c", {call(3, "2023-05-02 10:00:00", 2, "100")}));
        QCOMPARE(dates.count(), 2);
        QCOMPARE(dates.at(1).at(0).toString(), QString("04-05-2023"));
        m_sql->receiveHistoryPackageForParsing(package("RowEnd", "", {}));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(marker(), QString("c")); // a RowEnd without rows writes the last marker again
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "d", {call(4, "2023-05-02 10:00:00", 2, "100")}));
        QCOMPARE(dates.count(), 3);
        QCOMPARE(dates.at(2).at(0).toString(), QString("02-05-2023"));
    }

    void redeliveredBatchUpdatesInsteadOfDoubling()
    {
        auto batch = [] {
            return QVector<HistoryItemCall *>{call(10, "2023-05-01 10:00:00", 3, "200", 1),
                                              call(11, "2023-05-01 10:05:00", 2, "201", 0)};
        };
        QSignalSpy missed(m_sql.data(), &ChatterlySql::newMissedCall);
        QSignalSpy inDb(m_sql.data(), &ChatterlySql::newCallInDb);
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "m1", batch()));
        sql("UPDATE history SET Unread = 0 WHERE HId = 10"); // read here meanwhile
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "m1", batch()));
        QCOMPARE(count(), 2);
        QCOMPARE(rows("SELECT HId, Unread FROM history ORDER BY HId"), QString("10|0; 11|0"));
        QCOMPARE(missed.count(), 1);
        QCOMPARE(inDb.count(), 2);
    }

    // The round's end carries the marker the next round starts from, also when it brings no row
    // before it (a whole-set round resumed after an interruption).
    void rowEndStoresItsMarker_data()
    {
        QTest::addColumn<int>("historyType");
        QTest::newRow("calls") << int(HistoryPackage::Calls);
        QTest::newRow("messages") << int(HistoryPackage::Messages);
    }

    void rowEndStoresItsMarker()
    {
        QFETCH(int, historyType);
        const bool calls = historyType == HistoryPackage::Calls;
        const QString column = calls ? "LastHistoryMarker" : "lastHistMsgMarker";
        if (calls)
            m_sql->receiveHistoryPackageForParsing(package("AddRow", "E1:F9/4", {call(4, "2023-05-01 10:00:00", 2, "100")}));
        else
            m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "E1:F9/4", {msg(4, "2023-05-01 10:00:00", 17, "100")}));
        QCOMPARE(rows("SELECT " + column + " FROM user_data WHERE id = 1"), QString("E1:F9/4"));
        // the next login resumes the round: the answer holds the end only
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "E1:9", {}, {}, historyType));
        m_sql->receiveHistoryPackageForParsing(package("RowEnd", "E1:9", {}, {}, historyType));
        QCOMPARE(rows("SELECT " + column + " FROM user_data WHERE id = 1"), QString("E1:9"));
        // the other kind's marker is not touched
        QCOMPARE(rows(QString("SELECT ") + (calls ? "lastHistMsgMarker" : "LastHistoryMarker") +
                      " FROM user_data WHERE id = 1"),
                 QString("NULL"));
    }

    // A full round releases the stored calls from their ids and sends them again: each takes
    // its row back (with what was done to it here), none is stored twice or announced again.
    void fullResyncGivesReleasedCallsTheirRowsBack()
    {
        const auto round = [] {
            auto *hidden = call(1, "2023-05-01 10:00:00", HistoryItemCall::Missed, "123", 1);
            hidden->CClir = "Restricted";
            return QVector<HistoryItemCall *>{hidden, call(2, "2023-05-01 10:00:00", HistoryItemCall::Missed, "200", 1),
                                              call(3, "2023-05-01 10:00:00", HistoryItemCall::InCall, "200", 0),
                                              call(4, "2023-05-01 11:00:00", HistoryItemCall::Missed, "200", 1)};
        };
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "r1", round()));
        sql("UPDATE history SET Unread = 0 WHERE HId IN (1, 2)"); // seen here
        const QString all = "SELECT idX, HId, StartTime, HType, CNumber, CName, Unread FROM history ORDER BY idX";
        const QString before = rows(all);
        QSignalSpy missed(m_sql.data(), &ChatterlySql::newMissedCall);
        QSignalSpy inDb(m_sql.data(), &ChatterlySql::newCallInDb);

        m_sql->receiveHistoryPackageForParsing(package("DelAll", "r2", {}));
        QCOMPARE(rows("SELECT COUNT(*) FROM history WHERE HId IS NOT NULL"), QString("0"));
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "r3", round()));
        m_sql->receiveHistoryPackageForParsing(package("RowEnd", "r4", {}));
        QCOMPARE(rows(all), before);
        QCOMPARE(missed.count(), 0);
        QCOMPARE(inDb.count(), 0);

        // calls the PBX no longer has keep their place; a new one is a new row
        m_sql->receiveHistoryPackageForParsing(package("DelAll", "r5", {}));
        m_sql->receiveHistoryPackageForParsing(
            package("AddRow", "r6", {call(3, "2023-05-01 10:00:00", HistoryItemCall::InCall, "200", 0),
                                     call(9, "2023-05-02 10:00:00", HistoryItemCall::InCall, "200", 0)}));
        QCOMPARE(rows("SELECT HId FROM history ORDER BY idX"), QString("NULL; NULL; 3; NULL; 9"));
    }

    void updateRepeatsTheStoredCall()
    {
        auto *first = call(20, "2023-05-01 10:00:00", HistoryItemCall::Missed, "300", 0);
        first->CName = "Bob";
        first->Record = 1;
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "u1", {first}));
        QSignalSpy missed(m_sql.data(), &ChatterlySql::newMissedCall);

        auto *again = call(20, "2023-05-01 10:30:00", 0, "", 0);
        again->Attempts = 2;
        auto *stranger = call(21, "2023-05-01 11:00:00", HistoryItemCall::InCall, "301", 0);
        m_sql->receiveHistoryPackageForParsing(package("Update", "u2", {again, stranger}));

        QCOMPARE(rows("SELECT HId, StartTime, HType, CNumber, CName, Unread, Record, Attempts FROM history ORDER BY HId"),
                 QString("20|2023-05-01 10:30:00|3|300|Bob|1|1|2; 21|2023-05-01 11:00:00|2|301|NULL|0|0|0"));
        QCOMPARE(missed.count(), 1); // the missed call came back unread
        QCOMPARE(marker(), QString("u2"));
    }

    void updateAllMarksCallsRead_data()
    {
        QTest::addColumn<int>("hId");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("unreadAfter");
        QTest::addColumn<int>("cleared");
        // rows: HId 1..3 of 400, HId 4 of 401, all missed and unread
        QTest::newRow("all, 3.6") << 0 << "" << "3.6" << "" << 1;
        QTest::newRow("number, 3.6") << 0 << "401" << "3.6" << "1; 2; 3" << 0;
        QTest::newRow("HId, 3.6") << 2 << "" << "3.6" << "3; 4" << 0;
        QTest::newRow("HId and number, 3.6") << 3 << "400" << "3.6" << "4" << 0;
        QTest::newRow("any, older protocol") << 2 << "401" << "3.5" << "" << 1;
    }

    void updateAllMarksCallsRead()
    {
        QFETCH(int, hId);
        QFETCH(QString, number);
        QFETCH(QString, version);
        QFETCH(QString, unreadAfter);
        QFETCH(int, cleared);
        for (int id = 1; id <= 4; ++id)
            row(1, id, "2023-05-01 10:00:0" + QString::number(id), 3, id < 4 ? "400" : "401", 1);
        PBXInfo::setXmlVersion(version);
        QSignalSpy clearedSpy(m_sql.data(), &ChatterlySql::unreadCallsCleared);
        QSignalSpy sent(m_sql.data(), &ChatterlySql::allHistoryCallsAreRead);
        auto *read = call(hId, "", 0, number, 0);
        m_sql->receiveHistoryPackageForParsing(package("UpdateAll", "ua", {read}));
        QCOMPARE(rows("SELECT HId FROM history WHERE Unread = 1 ORDER BY HId"), unreadAfter);
        QCOMPARE(clearedSpy.count(), cleared);
        QCOMPARE(sent.count(), 0); // a read the PBX reported is never reported back
    }

    void delRowAndDelAll()
    {
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "d1", {call(1, "2023-05-01 10:00:00", 2, "100"),
                                                                          call(2, "2023-05-01 11:00:00", 2, "100")}));
        row(2, 2, "2023-05-01 12:00:00", 17, "100", 0);
        m_sql->receiveHistoryPackageForParsing(package("DelRow", "d2", {call(1, "", 0, "")}));
        QCOMPARE(rows("SELECT source, HId, MId FROM history ORDER BY idX"), QString("1|2|NULL; 2|NULL|2"));
        m_sql->receiveHistoryPackageForParsing(package("DelAll", "d3", {}));
        QCOMPARE(rows("SELECT source, HId, MId FROM history ORDER BY idX"), QString("1|NULL|NULL; 2|NULL|2"));
        // a message DelAll runs the call dispatch with nothing to do but the marker
        m_sql->receiveHistoryPackageForParsing(msgPackage("DelAll", "", {}));
        QCOMPARE(rows("SELECT source, HId, MId FROM history ORDER BY idX"), QString("1|NULL|NULL; 2|NULL|NULL"));
        QCOMPARE(marker(), QString("d2"));
    }

    void failedPackageRollsBackAndKeepsMarker()
    {
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "ok1", {call(1, "2023-05-01 10:00:00", 3, "100", 1)}));
        QVERIFY(sql("CREATE TRIGGER refuse BEFORE INSERT ON history WHEN NEW.HId = 666 "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QSignalSpy missed(m_sql.data(), &ChatterlySql::newMissedCall);
        QSignalSpy notApplied(m_sql.data(), &ChatterlySql::packageNotApplied);
        QSignalSpy finished(m_sql.data(), &ChatterlySql::parsingCallFinished);

        m_sql->receiveHistoryPackageForParsing(package("AddRow", "bad", {call(2, "2023-05-01 11:00:00", 3, "100", 1),
                                                                           call(666, "2023-05-01 12:00:00", 3, "100", 1)}));
        QCOMPARE(count(), 1);
        QCOMPARE(marker(), QString("ok1"));
        QCOMPARE(missed.count(), 0);
        QCOMPARE(notApplied.count(), 1);
        QCOMPARE(notApplied.at(0), QVariantList({"HistoryCall", "ok1"}));

        // the rest of the cycle would move the marker past the lost rows: it is dropped
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "later", {call(3, "2023-05-01 13:00:00", 2, "100")}));
        m_sql->receiveHistoryPackageForParsing(package("RowEnd", "", {}));
        QCOMPARE(count(), 1);
        QCOMPARE(marker(), QString("ok1"));
        QCOMPARE(finished.count(), 1);

        // the next cycle asks again from the stored marker and applies normally
        m_sql->receiveHistoryPackageForParsing(package("AddRow", "next", {call(3, "2023-05-01 13:00:00", 2, "100")}));
        QCOMPARE(count(), 2);
        QCOMPARE(marker(), QString("next"));
    }
};

QTEST_GUILESS_MAIN(TestHistoryCalls)
#include "tst_historycalls.moc"
