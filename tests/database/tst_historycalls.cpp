#include "historyfixture.h"

#include "pbxinfo.h"

#include <QSignalSpy>

using namespace HistoryFixture;

namespace {
const char *const kCallRows =
    "SELECT HId, StartTime, HType, CNumber, CName, Unread, conferenceID, conferenceMSGId FROM history "
    "WHERE source = 1 ORDER BY idX";
}

class TestHistoryCalls : public Base
{
    Q_OBJECT

    QString marker() { return rows("SELECT LastHistoryMarker FROM user_data WHERE id = 1"); }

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
