/*
 * Runs the history clean-up and look-up functions against a real database, and the naming of
 * downloaded files against plain strings. Most database tests put rows in through SQL or the
 * fixture's helpers, call one function on m_db or trigger it through m_sql, then read the tables
 * back with count() and rows(). The expected counts are absolute and some rest on the order in
 * which rows were stored, so a test needs a history table free of other rows. The file name tests
 * touch no disk: which paths exist is decided by a callback.
 */
#include "historyfixture.h"

#include "downloadfilename.h"
#include "historyhousekeeping.h"

#include <QTextBoundaryFinder>

using namespace HistoryFixture;

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without it. The helpers above "private slots" are therefore not run as
// tests. A QVERIFY that fails inside a helper returns from that helper only, so the calling test
// goes on to its next line.
class TestHistoryHousekeeping : public Base
{
    Q_OBJECT

    // n call rows, StartTime ascending from 2023-01-01 with the row number in seconds
    void fill(int n, int firstHId = 1)
    {
        // One transaction round the loop spares SQLite a commit for each of up to 10000 inserts.
        QVERIFY(m_db.transaction());
        QSqlQuery query(m_db);
        query.prepare("INSERT INTO history (source, HId, StartTime, HType, CNumber, Unread) VALUES (1, ?, ?, 2, '100', 0)");
        const QDateTime base(QDate(2023, 1, 1), QTime(0, 0));
        for (int i = 0; i < n; ++i) {
            query.addBindValue(firstHId + i);
            // The number added is the HId, so fill(10000, 2) covers HId 2 to 10001 and times from
            // 00:00:02 to 02:46:41. This text form sorts in time order.
            query.addBindValue(base.addSecs(firstHId + i).toString("yyyy-MM-dd HH:mm:ss"));
            QVERIFY(query.exec());
        }
        QVERIFY(m_db.commit());
    }

    // Gives the id of the new attachment row, or 0 when the insert fails.
    int attachment(const QString &name)
    {
        QSqlQuery query(m_db);
        query.prepare("INSERT INTO attachments (type, name) VALUES (2, ?)");
        query.addBindValue(name);
        return query.exec() ? query.lastInsertId().toInt() : 0;
    }

    // HId is not set, and the number 'note' is what the tests later count by.
    void note(const QString &start)
    {
        QSqlQuery query(m_db);
        query.prepare("INSERT INTO history (source, StartTime, HType, CNumber, Unread) VALUES (2, ?, 18, 'note', 0)");
        query.addBindValue(start);
        QVERIFY(query.exec());
    }

    static QString daysAgo(int days)
    {
        return QDateTime::currentDateTime().addDays(-days).toString("yyyy-MM-dd HH:mm:ss");
    }

private slots:
    void forcedSizeCheckTrimsTheOldest()
    {
        // Starting at HId 2 puts the oldest filled row at 00:00:02, the time looked for after the
        // trim. Exactly 10000 rows are within the limit, so the first connect must remove nothing.
        fill(10000, 2);
        m_sql->connectToDatabase("again"); // the connect step forces the check
        QCOMPARE(count(), 10000);

        const int gone = attachment("oldest");
        const int kept = attachment("kept");
        // Stored last but dated before all the filled rows: the row to go has to be picked by
        // StartTime and not by the order of storing. It is the 10001st row, so exactly one row
        // must go.
        sql(QString("INSERT INTO history (source, HId, StartTime, HType, CNumber, attachmentID) "
                    "VALUES (2, NULL, '2022-12-31 23:00:00', 17, '100', %1)").arg(gone));
        sql(QString("UPDATE history SET attachmentID = %1 WHERE HId = 5000").arg(kept));
        m_sql->connectToDatabase("again");
        QCOMPARE(count(), 10000);
        QCOMPARE(rows("SELECT MIN(StartTime) FROM history"), QString("2023-01-01 00:00:02"));
        QCOMPARE(rows(QString("SELECT COUNT(*) FROM attachments WHERE id IN (1, %1, %2)").arg(gone).arg(kept)),
                 QString("2")); // the placeholder and the attachment of a kept row stay
        QCOMPARE(rows(QString("SELECT COUNT(*) FROM attachments WHERE id = %1").arg(gone)), QString("0"));
    }

    // 9998 filled rows and four older ones make 10002, so two must go, yet all four candidates
    // share one StartTime. The tie is settled by idX: t1 and t2, stored first, are removed with
    // their attachments, while t3 and t4 stay.
    void trimSplitsRowsOfOneStartTimeByAge()
    {
        fill(9998);
        const int first = attachment("first");
        const int second = attachment("second");
        const int third = attachment("third");
        for (int i = 1; i <= 4; ++i) // all older than the filled rows, all at one time
            sql(QString("INSERT INTO history (source, StartTime, HType, CNumber, attachmentID) "
                        "VALUES (2, '2022-12-31 00:00:00', 17, 't%1', %2)")
                    .arg(i)
                    .arg(i == 1 ? first : i == 2 ? second : i == 3 ? third : 1));
        HistoryHousekeeping::trimHistory(m_db);
        QCOMPARE(count(), 10000);
        // The inner ORDER BY feeds the names to GROUP_CONCAT in the order of storing.
        QCOMPARE(rows("SELECT GROUP_CONCAT(CNumber) FROM (SELECT CNumber FROM history WHERE CNumber LIKE 't%' "
                      "ORDER BY idX)"),
                 QString("t3,t4"));
        QCOMPARE(rows(QString("SELECT GROUP_CONCAT(name) FROM (SELECT name FROM attachments WHERE id IN (%1, %2, %3) "
                              "ORDER BY id)")
                          .arg(first)
                          .arg(second)
                          .arg(third)),
                 QString("third"));
    }

    void everyHundredthInsertChecks()
    {
        // HIds from 1000 on keep clear of the ids 1 to 100 that the packages below use.
        fill(10000, 1000);
        m_sql->connectToDatabase("again");
        for (int i = 1; i <= 100; ++i) {
            // each newer than the filled rows
            m_sql->receiveHistoryPackageForParsing(
                package("AddRow", QString::number(i), {call(i, "2024-01-01 00:00:00", 2, "200")}));
            // No trim may have happened yet: 10000 filled rows and 99 new ones. The 100th insert
            // brings the check, which takes out the 100 oldest filled rows and leaves all the new
            // ones.
            if (i == 99)
                QCOMPARE(count(), 10099);
        }
        QCOMPARE(count(), 10000);
        QCOMPARE(count("CNumber = '200'"), 100);
    }

    void notesLimit_data()
    {
        QTest::addColumn<int>("notes");
        QTest::addColumn<int>("left");
        QTest::newRow("30") << 30 << 30;
        QTest::newRow("31") << 31 << 30;
        QTest::newRow("45") << 45 << 30;
    }

    void notesLimit()
    {
        QFETCH(int, notes);
        QFETCH(int, left);
        // An ordinary message, older than the notes, that must neither count towards their limit
        // nor be removed with them.
        row(2, 1, "2023-01-01 00:00:00", 17, "100", 0);
        for (int i = 0; i < notes; ++i)
            note(daysAgo(1));
        const int newest = rows("SELECT MAX(idX) FROM history").toInt();
        HistoryHousekeeping::checkNotesLimit(m_db);
        QCOMPARE(count("CNumber = 'note'"), left);
        // The notes stored last are the ones kept. With 45 notes and a newest idX of 46, those
        // left run from 46 - 30 + 1 = 17 to 46.
        QCOMPARE(rows("SELECT MIN(idX) FROM history WHERE CNumber = 'note'").toInt(), newest - left + 1);
        QCOMPARE(count("CNumber = '100'"), 1);
    }

    // Removal works from the note stored first and stops at one that is not old. So 40, 35, 10
    // loses two notes, while in 10, 40, 35 the recent note at the front keeps the two old ones in
    // place. A first note of 29 days does not count as old.
    void oldNotes_data()
    {
        QTest::addColumn<QList<int>>("ages"); // days, in the order stored
        QTest::addColumn<int>("left");
        QTest::newRow("oldest first") << QList<int>{40, 35, 10} << 1;
        QTest::newRow("newer first") << QList<int>{10, 40, 35} << 3;
        QTest::newRow("none old") << QList<int>{29, 1} << 2;
    }

    void oldNotes()
    {
        QFETCH(QList<int>, ages);
        QFETCH(int, left);
        for (int age : ages)
            note(daysAgo(age));
        HistoryHousekeeping::removeOldiestNotes(m_db);
        QCOMPARE(count("CNumber = 'note'"), left);
    }

    void groupKeepsItsType()
    {
        row(2, 1, "2023-01-01 00:00:00", 17, "201", 0, "9");
        sql("UPDATE history SET conferenceType = 3");
        int type = 1;
        // The type is passed by reference: the stored 3 replaces the caller's 1.
        HistoryHousekeeping::fixConferenceType(m_db, "9", type);
        QCOMPARE(type, 3);
        type = 1;
        // The group is compared as one whole value. Were it read as part of the SQL, 1=1 would
        // match the row above and type would become 3; with no such group the caller's 1 stays.
        HistoryHousekeeping::fixConferenceType(m_db, "\"9\" OR 1=1", type);
        QCOMPARE(type, 1);
    }

    void lookUps()
    {
        // The second argument ends up as HId for source 1 and as MId for source 2. HId 6 and MId 9
        // are higher than the expected answers 4 and 8, which shows that rows of types 1 and 18
        // are passed over.
        row(1, 4, "2023-01-01 00:00:00", 3, "300", 1);
        row(1, 6, "2023-01-01 00:00:00", 1, "300", 0);
        row(2, 8, "2023-01-01 00:00:00", 17, "300", 1);
        row(2, 9, "2023-01-01 00:00:00", 18, "300", 1);
        row(2, 10, "2023-01-01 00:00:00", 17, "201", 1, "7");
        row(2, 11, "2023-01-01 00:00:00", 17, "202", 0, "7");
        QCOMPARE(HistoryHousekeeping::getNumberFromHId(m_db, 4), QString("300"));
        QCOMPARE(HistoryHousekeeping::getNumberFromHId(m_db, 0), QString());
        QCOMPARE(HistoryHousekeeping::getNumberFromMId(m_db, 10), QString("201"));
        QCOMPARE(HistoryHousekeeping::getLatestHIdFromNumbers(m_db, {"300", "301"}), 4); // own calls left out
        QCOMPARE(HistoryHousekeeping::getLatestHIdFromNumbers(m_db, {"999"}), 0);
        QCOMPARE(HistoryHousekeeping::getLatestMIdForNumbers(m_db, {"300"}), 8);
        QCOMPARE(HistoryHousekeeping::getLatestMIdFromNumbers(m_db, "300"), 8);
        // The name "UCONF7" finds rows stored with the group "7". Of its two members only 201 has
        // an unread row.
        QCOMPARE(HistoryHousekeeping::getLatestMIdForNumberConference(m_db, "UCONF7", "201"), 10);
        QCOMPARE(HistoryHousekeeping::getUnreadNumbersOfConference(m_db, "UCONF7"), QStringList{"201"});
        contact(1, "Anna", "300", 11);
        QCOMPARE(m_sql->getIdExtNoFromNumber("300"), QString("11"));
        QCOMPARE(m_sql->getIdExtNoFromNumber("555"), QString());
    }

    // A file of an earlier version keeps the narrower look-up indexes (one of them made by its
    // migration); the wider ones that begin with the same columns take their place, so the book
    // is not indexed twice over.
    void lookUpIndexesOfAnEarlierVersionAreReplaced()
    {
        QSqlQuery query(m_db);
        // The wider indexes are dropped first, so that the call below has to make them again
        // beside the four narrow ones.
        for (const char *name : {"contacts_default", "contacts_id", "phones_number", "phones_oid"})
            QVERIFY(query.exec(QString("DROP INDEX IF EXISTS ") + name));
        QVERIFY(query.exec("CREATE INDEX IF NOT EXISTS contacts_defaultphoneid ON contacts (defaultphoneid)"));
        QVERIFY(query.exec("CREATE INDEX IF NOT EXISTS contacts_contactid ON contacts (contactid)"));
        QVERIFY(query.exec("CREATE INDEX IF NOT EXISTS phones_phone_no ON phones (phone_no)"));
        QVERIFY(query.exec("CREATE INDEX IF NOT EXISTS phones_phoneoid ON phones (phoneoid)"));
        HistoryHousekeeping::ensureLookupIndexes(m_db);
        QCOMPARE(rows("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name IN ('contacts', 'phones') "
                      "ORDER BY name"),
                 QString("contacts_default; contacts_extno; contacts_id; contacts_name; phones_contactid; "
                         "phones_number; phones_oid"));
        // a phone number's contact and its default are read from the indexes alone
        QVERIFY(query.exec("EXPLAIN QUERY PLAN SELECT contactid, phoneoid FROM phones WHERE phone_no = '500'"));
        QVERIFY(query.next());
        // Column 3 of the query plan is its description; COVERING there means SQLite answers
        // without reading the table itself.
        QVERIFY2(query.value(3).toString().contains("COVERING INDEX phones_number"), qPrintable(query.value(3).toString()));
    }

    void delAllOfMessagesUnbindsEveryRow()
    {
        row(1, 4, "2023-01-01 00:00:00", 3, "300", 1);
        row(2, 8, "2023-01-01 00:00:00", 17, "300", 1);
        // This row now carries both a call id and a message id. Only MId may be cleared: both rows
        // stay, and the call keeps HId 4.
        sql("UPDATE history SET MId = 5 WHERE HId = 4");
        QVERIFY(HistoryHousekeeping::deleteAllMsgs(m_db));
        QCOMPARE(rows("SELECT HId, MId FROM history ORDER BY idX"), QString("4|NULL; NULL|NULL"));
    }

    // An empty component means the name is refused as a whole, not repaired: "a/.." does not fall
    // back to "a", nor is "file:stream" cut at the colon. Both kinds of slash separate folders.
    void fileNames_data()
    {
        QTest::addColumn<QString>("peerName");
        QTest::addColumn<QString>("component");
        QTest::newRow("plain") << "photo.jpg" << "photo.jpg";
        QTest::newRow("unicode") << QString::fromUtf8("zdjęcie 1.jpg") << QString::fromUtf8("zdjęcie 1.jpg");
        QTest::newRow("hidden file") << ".profile" << ".profile";
        QTest::newRow("nested") << "a/b\\c.txt" << "c.txt";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("dot") << "." << "";
        QTest::newRow("dots") << "..." << "";
        QTest::newRow("parent at end") << "a/.." << "";
        QTest::newRow("blank and dot") << " ." << "";
        QTest::newRow("tab") << "a\tb" << "";
        QTest::newRow("delete char") << QString("a") + QChar(0x7f) << "";
        QTest::newRow("colon") << "file:stream" << "";
    }

    void fileNames()
    {
        QFETCH(QString, peerName);
        QFETCH(QString, component);
        QCOMPARE(DownloadFileName::lastComponent(peerName), component);
        const QString path = DownloadFileName::pathInFolder("/downloads/1", peerName);
        // A refused name still gives a path, built with the fallback name.
        QCOMPARE(path, "/downloads/1/" + (component.isEmpty() ? DownloadFileName::fallbackName : component));
    }

    void fileNameClashes()
    {
        // Numbering starts at 2 and takes the first free number, so with (2) taken the result is
        // (3). The number goes before the extension, or at the end when there is none, and a
        // folder ending in a slash gets no second one.
        QStringList taken{"/d/report.pdf", "/d/report (2).pdf", "/d/notes"};
        const auto isTaken = [&taken](const QString &path) { return taken.contains(path); };
        QCOMPARE(DownloadFileName::pathInFolder("/d", "report.pdf", isTaken), QString("/d/report (3).pdf"));
        QCOMPARE(DownloadFileName::pathInFolder("/d", "notes", isTaken), QString("/d/notes (2)"));
        QCOMPARE(DownloadFileName::pathInFolder("/d/", "x", isTaken), QString("/d/x"));
    }

    // A name too long for the file system together with the numbering and the download's part
    // suffix is cut by whole characters and keeps its extension.
    void longNamesFit_data()
    {
        QTest::addColumn<QString>("peerName");
        QTest::addColumn<QString>("extension");
        QTest::newRow("fits as it is") << QString(200, 'a') + ".pdf" << ".pdf";
        QTest::newRow("250 bytes") << QString(246, 'a') + ".pdf" << ".pdf";
        // 31 times four letters and one more make 125 letters of two UTF-8 bytes each, 250 bytes
        // before the extension: counting characters instead of bytes would miss the excess.
        QTest::newRow("125 Polish letters") << QString::fromUtf8("żółć").repeated(31) + QString::fromUtf8("ę.odt")
                                            << ".odt";
        QTest::newRow("pictographs (surrogate pairs)") << QString::fromUtf8("\U0001F600").repeated(90) + ".png"
                                                       << ".png";
        QTest::newRow("letters with combining accents") << QString::fromUtf8("e\u0301").repeated(120) + ".txt"
                                                        << ".txt";
        QTest::newRow("no extension") << QString(400, 'b') << "";
        // What follows the dot is too long to be kept as an extension, so it is cut like the rest
        // of the name.
        QTest::newRow("an extension that is no extension") << "a." + QString(300, 'c') << "";
    }
    void longNamesFit()
    {
        QFETCH(QString, peerName);
        QFETCH(QString, extension);
        const QString path = DownloadFileName::pathInFolder("/d", peerName);
        QVERIFY(path.startsWith("/d/"));
        const QString name = path.mid(3);
        // Measured in encoded bytes, with room left for a four-digit number and the part suffix.
        QVERIFY2(QFile::encodeName(name + " (9999)" + DownloadFileName::partSuffix).size()
                     <= DownloadFileName::MaxNameBytes,
                 qPrintable(name));
        // Names of up to 230 bytes must come through unchanged; in the data above that is the
        // first row, with 204.
        if (QFile::encodeName(peerName).size() <= 230)
            QCOMPARE(name, peerName);
        QVERIFY(name.endsWith(extension));
        const QString kept = name.left(name.size() - extension.size());
        QVERIFY(!kept.isEmpty());
        // Only the end of the name may be cut off, with nothing replaced on the way.
        QVERIFY(peerName.startsWith(kept));
        QTextBoundaryFinder whole(QTextBoundaryFinder::Grapheme, peerName);
        // The cut must fall between whole graphemes of the original, never inside a surrogate pair
        // or between a letter and its accent.
        whole.setPosition(kept.size());
        QVERIFY2(whole.isAtBoundary(), qPrintable(name));
        // the clash with an existing name is numbered within the limit too
        const QString second = DownloadFileName::pathInFolder("/d", peerName, [&path](const QString &p) { return p == path; });
        // The same kept part shows that the room for the number was already set aside, so no
        // further cut is needed.
        QCOMPARE(second, "/d/" + kept + " (2)" + extension);
    }

    // A folder where every number is taken gives no name rather than searching for ever.
    void numberingEnds()
    {
        int asked = 0;
        const QString path = DownloadFileName::pathInFolder("/d", "x.txt", [&asked](const QString &) {
            ++asked;
            return true;
        });
        QCOMPARE(path, QString());
        // The name without a number is asked about as well, so numbers from 2 up to MaxNumber make
        // MaxNumber questions in all.
        QCOMPARE(asked, DownloadFileName::MaxNumber);
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestHistoryHousekeeping)
#include "tst_historyhousekeeping.moc"
