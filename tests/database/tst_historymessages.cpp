/*
 * Feeds message packages to receiveHistoryPackageForParsing and a few other entry points of the
 * SQL object, then compares what comes out: history and attachments rows, emitted signals and the
 * stored package marker. A test builds items with msg or fileMsg, wraps them with msgPackage and
 * reads the tables back through rows or count, which give text with "|" between columns and "; "
 * between rows. A spy counts only from its creation, so each stands after the setup whose signals
 * must not count and before the call under test. Status alerts, location permissions and the
 * protocol version are set through static calls, not in the tables, so tests that use them set or
 * clear them by hand.
 */
#include "../common/timerpass.h"
#include "historyfixture.h"

#include "appglobals.h"
#include "historyhousekeeping.h"
#include "message.h"
#include "pbxinfo.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using namespace HistoryFixture;

namespace {

// Gives an incoming, unread message from number 100 with a file part. In the calls below stage 1
// is Begin, 2 is End and 3 is Fail. The default kind 1 marks a file item, whose attachments row
// gets type 1.
HistoryItemMsg *fileMsg(int mId, int stage, const QString &fileId, const QString &name, int kind = 1)
{
    auto *m = msg(mId, "2023-06-01 10:00:00", HistoryItemMsg::ChatIn, "100", true);
    m->uDataKind = kind;
    m->file.stage = stage;
    m->file.FileID = fileId;
    m->file.FileName = name;
    m->file.FileType = 4;
    // Only an End frame carries the long name and the hash, so a test can tell from these two
    // columns whether End was applied: FileID F9 would give the hash hF9.
    if (stage == tATTACHMENT_FILE::End) {
        m->file.FileNameLong = "long " + name;
        m->file.Hash = "h" + fileId;
    }
    return m;
}

// Takes the message from the first argument of the i-th emission. Check the spy's count first:
// at() needs an index within range, and callers use the returned pointer without a null test.
QSharedPointer<Message> messageAt(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(0).value<QSharedPointer<Message>>();
}

} // namespace

class TestHistoryMessages : public Base
{
    Q_OBJECT

    QString marker() { return rows("SELECT lastHistMsgMarker FROM user_data WHERE id = 1"); }

private slots:
    // Ten messages from one sender cover both announcement paths. Numbers 3, 6 and 9 are unread
    // and go out through newIncommingMsg; the other seven go through incommingMsg, each group in
    // batch order.
    void batchAnnouncesStoredMessagesInOrder()
    {
        QSignalSpy fresh(m_sql.data(), &ChatterlySql::newIncommingMsg);
        QSignalSpy other(m_sql.data(), &ChatterlySql::incommingMsg);
        QSignalSpy reports(m_sql.data(), &ChatterlySql::updateReportDelivered);
        QSignalSpy dates(m_sql.data(), &ChatterlySql::parsingMsgDate);
        QVector<HistoryItemMsg *> batch;
        for (int i = 1; i <= 10; ++i) {
            // The day is padded to two digits, so i = 3 gives 2023-06-03. The unread flag falls on
            // multiples of three.
            auto *m = msg(i, QString("2023-06-%1 10:00:00").arg(i, 2, 10, QChar('0')), 17, "100", i % 3 == 0);
            // Messages 1 and 2 arrive with their report already set, so no delivery report is due
            // for them. That leaves eight updateReportDelivered signals, the first for MId 3.
            m->Report = i <= 2 ? 1 : 0;
            batch << m;
        }
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "g1", batch));
        QCOMPARE(count("source = 2"), 10);
        QCOMPARE(fresh.count(), 3);
        QCOMPARE(messageAt(fresh, 0)->getMId(), QString("3"));
        QCOMPARE(messageAt(fresh, 2)->getMId(), QString("9"));
        QCOMPARE(other.count(), 7);
        QCOMPARE(messageAt(other, 0)->getMId(), QString("1"));
        QCOMPARE(reports.count(), 8);
        QCOMPARE(reports.at(0).at(0).toInt(), 3);
        // The first date signalled is that of the tenth message, turned from yyyy-MM-dd into
        // dd-MM-yyyy, not that of the first one in the batch.
        QCOMPARE(dates.at(0).at(0).toString(), QString("10-06-2023"));
        QCOMPARE(marker(), QString("g1"));
    }

    // For incoming kind 17 the Unread column follows the item's unread flag. For the user's own
    // kinds 18 and 20 that flag is ignored and Unread is the opposite of displayed: unread true
    // with displayed true gives 0, and both false gives 1.
    void rowValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("unread");
        QTest::addColumn<bool>("displayed");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("statusDate");
        QTest::addColumn<QString>("expected"); // StartTime|HType|Unread|Status
        QTest::newRow("incoming unread") << 17 << true << false << "2023-01-01 10:00:00" << "" << "2023-01-01 10:00:00|17|1|2";
        QTest::newRow("own displayed") << 18 << true << true << "2023-01-01 10:00:00" << "" << "2023-01-01 10:00:00|18|0|2";
        QTest::newRow("own not displayed") << 18 << false << false << "2023-01-01 10:00:00" << "" << "2023-01-01 10:00:00|18|1|2";
        QTest::newRow("own SMS") << 20 << false << false << "2023-01-01 10:00:00" << "" << "2023-01-01 10:00:00|20|1|2";
        // Kind 19 stays at Unread 0 although displayed is false, so the rule for 18 and 20 does
        // not reach it. These last two rows also fix the order in which a missing start time is
        // replaced: status date first, then report date.
        QTest::newRow("no date: status date") << 19 << false << false << "" << "2023-01-02 08:00:00" << "2023-01-02 08:00:00|19|0|2";
        QTest::newRow("no dates: report date") << 19 << false << false << "" << "" << "2023-01-03 09:00:00|19|0|2";
    }

    void rowValues()
    {
        QFETCH(int, kind);
        QFETCH(bool, unread);
        QFETCH(bool, displayed);
        QFETCH(QString, date);
        QFETCH(QString, statusDate);
        QFETCH(QString, expected);
        auto *m = msg(5, date, kind, "100", unread);
        m->displayed = displayed;
        m->StatusDate = statusDate;
        // Set for every data row, so the rows that have a date or a status date also prove that
        // the report date does not win over them.
        m->ReportDate = "2023-01-03 09:00:00";
        m->Status = 2;
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "r", {m}));
        QCOMPARE(rows("SELECT StartTime, HType, Unread, Status FROM history"), expected);
    }

    // A displayed message of the user's own means the other side has read up to it. Row 3, to the
    // same number, therefore drops to Unread 0, while row 4, to number 101, stays at 1.
    void ownDisplayedMessageConfirmsOlderOnes()
    {
        row(2, 3, "2023-01-01 09:00:00", 18, "100", 1);
        row(2, 4, "2023-01-01 09:01:00", 18, "101", 1);
        QSignalSpy other(m_sql.data(), &ChatterlySql::messageReadOnOtherSide);
        auto *m = msg(5, "2023-01-01 10:00:00", 18, "100", false);
        m->displayed = true;
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "r", {m}));
        QCOMPARE(rows("SELECT MId, Unread FROM history ORDER BY MId"), QString("3|0; 4|1; 5|0"));
        QCOMPARE(other.count(), 1);
        // Outside groups a conversation is named by "U" and the number, hence U100.
        QCOMPARE(other.at(0).at(0).toString(), QString("U100"));
    }

    void redeliveredMessageKeepsOneRowAndItsStates()
    {
        auto *first = msg(7, "2023-01-01 10:00:00", 17, "100", true);
        first->Status = 2;
        first->Report = 1;
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "a", {first}));
        // Marks the message as read locally. The second delivery still says unread, and the stored
        // 0 has to win over it.
        sql("UPDATE history SET Unread = 0 WHERE MId = 7");
        QSignalSpy fresh(m_sql.data(), &ChatterlySql::newIncommingMsg);
        QSignalSpy other(m_sql.data(), &ChatterlySql::incommingMsg);
        auto *again = msg(7, "2023-01-01 10:00:00", 17, "100", true);
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "a", {again, msg(8, "2023-01-01 10:01:00", 17, "100")}));
        // The repeated item carries neither Status nor Report, so 2 and 1 must survive from the
        // first delivery. Message 8 never had them and shows NULL.
        QCOMPARE(rows("SELECT MId, Unread, Status, Report FROM history ORDER BY MId"), QString("7|0|2|1; 8|0|NULL|NULL"));
        QCOMPARE(fresh.count(), 0);
        // Both items are announced as ordinary messages. Message 7 comes in flagged unread, but it
        // was read here, so it must not be announced as new again.
        QCOMPARE(other.count(), 2);
    }

    // A full round sends the released messages again: each takes its row back with its read
    // state and attachment, nothing is stored twice or announced as new.
    void fullResyncGivesReleasedMessagesTheirRowsBack()
    {
        // Builds new items at each call, so the second round shares no objects with the first
        // package.
        const auto round = [] {
            // two in the same second to the same number, told apart by their texts
            auto *second = msg(2, "2023-01-01 10:00:00", 17, "100", true);
            second->Text = "the other one";
            return QVector<HistoryItemMsg *>{msg(1, "2023-01-01 10:00:00", 17, "100", true), second,
                                             fileMsg(3, 1, "F3", "plan.pdf"), msg(4, "2023-01-01 10:05:00", 18, "100")};
        };
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "m1", round()));
        sql("UPDATE history SET Unread = 0 WHERE MId = 2"); // read here
        // idX is part of the comparison on purpose: the same idX before and after shows that the
        // old row was taken back, not deleted and written anew under another key.
        const QString all = "SELECT idX, MId, StartTime, HType, CNumber, text, Unread, attachmentID FROM history "
                            "ORDER BY idX";
        const QString before = rows(all);
        // Without this check a message that never got an attachment would look the same before and
        // after, and the comparison would pass while proving nothing.
        QVERIFY(rows("SELECT attachmentID FROM history WHERE MId = 3").toInt() > 1);
        QSignalSpy fresh(m_sql.data(), &ChatterlySql::newIncommingMsg);

        m_sql->receiveHistoryPackageForParsing(msgPackage("DelAll", "m2", {}));
        // DelAll releases the rows by emptying MId and leaves the rows in the table. The next
        // round therefore has to find them by their content, since the id no longer helps.
        QCOMPARE(rows("SELECT COUNT(*) FROM history WHERE MId IS NOT NULL"), QString("0"));
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "m3", round()));
        QCOMPARE(rows(all), before);
        QCOMPARE(rows("SELECT COUNT(*) FROM attachments WHERE type = 1"), QString("1"));
        QCOMPARE(fresh.count(), 0);
    }

    // An update item is a partial record: fields it leaves empty keep their stored values.
    void updateKeepsWhatItDoesNotCarry()
    {
        auto *first = msg(9, "2023-01-01 10:00:00", 18, "100", true);
        first->Status = 2;
        first->Report = 1;
        first->StatusDate = "2023-01-01 10:00:01";
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "a", {first}));
        QSignalSpy changed(m_sql.data(), &ChatterlySql::messageChanged);

        // Carries only the id and the unread flag, so number, kind, dates, status and report must
        // all come through unchanged.
        auto *bare = new HistoryItemMsg;
        bare->MId = 9;
        bare->unread = true;
        m_sql->receiveHistoryPackageForParsing(msgPackage("Update", "b", {bare}));
        QCOMPARE(rows("SELECT StartTime, HType, CNumber, Status, StatusDate, Report FROM history"),
                 QString("2023-01-01 10:00:00|18|100|2|2023-01-01 10:00:01|1"));
        QCOMPARE(changed.count(), 1);
        // The message is named by its MId as text, and both flags are false because it belongs to
        // no group. Compare the group case in updateAllReportsConferenceChange.
        QCOMPARE(changed.at(0), QVariantList({"U100", false, "9", false}));

        auto *failed = new HistoryItemMsg;
        failed->MId = 9;
        failed->Report = 2;
        failed->ReportDate = "2023-01-01 11:00:00";
        // No row has MId 99. The update must neither create one nor fail the package: the row
        // count stays at 1 and the marker still moves on to "c".
        auto *unknown = new HistoryItemMsg;
        unknown->MId = 99;
        m_sql->receiveHistoryPackageForParsing(msgPackage("Update", "c", {failed, unknown}));
        QCOMPARE(rows("SELECT Status, Report, ReportDate FROM history"), QString("2|2|2023-01-01 11:00:00"));
        QCOMPARE(count(), 1);
        QCOMPARE(marker(), QString("c"));
    }

    // The update names the group only through rawNumber 205@77 and leaves the conference part
    // empty. The stored group id and message id must stay and must be the ones used in the
    // signals.
    void updateAllReportsConferenceChange()
    {
        auto *m = msg(12, "2023-01-01 10:00:00", 17, "205", true);
        m->uDataKind = 3;
        m->conference.Id = "77";
        m->conference.MSGId = "cm12";
        m->conference.Name = "Team";
        m->conference.Parts = "l200;205;";
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "a", {m}));
        QSignalSpy changed(m_sql.data(), &ChatterlySql::messageChanged);
        QSignalSpy here(m_sql.data(), &ChatterlySql::messageReadOnOurSide);
        auto *read = new HistoryItemMsg;
        read->MId = 12;
        read->unread = false;
        read->number = "205";
        read->rawNumber = "205@77";
        m_sql->receiveHistoryPackageForParsing(msgPackage("UpdateAll", "b", {read}));
        QCOMPARE(rows("SELECT Unread, conferenceID, conferenceMSGId FROM history"), QString("0|77|cm12"));
        QCOMPARE(changed.count(), 1);
        // A group conversation is named UCONF plus the group id, and the message by its conference
        // message id cm12 in place of MId 12. Both flags turn true.
        QCOMPARE(changed.at(0), QVariantList({"UCONF77", true, "cm12", true}));
        QCOMPARE(here.at(0).at(0).toString(), QString("UCONF77"));
    }

    // Follows one attachments row, found by its file id, through its states: 10 after Begin, 1
    // after End, 7 set by hand, 6 after Fail. Only Begin frames add a history row, so the count is
    // 2 at the end, one for each announced file.
    void fileFrames()
    {
        QSignalSpy get(m_sql.data(), &ChatterlySql::addFileToGet);
        QSignalSpy failed(m_sql.data(), &ChatterlySql::refrshMessagingWidgetAfterFail);
        QSignalSpy upload(m_sql.data(), &ChatterlySql::uploadFileToServer);
        QSignalSpy other(m_sql.data(), &ChatterlySql::incommingMsg);
        QSignalSpy fresh(m_sql.data(), &ChatterlySql::newIncommingMsg);

        // The double quote in the file id has to reach the column unchanged, and the later frames
        // must find the row by it.
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "1", {fileMsg(1, 1, "F\"1", "report.pdf")}));
        const QString id = rows("SELECT id FROM attachments WHERE fileID = 'F\"1'");
        QVERIFY(id.toInt() > 1);
        QCOMPARE(rows("SELECT type, subType, name, state FROM attachments WHERE id = " + id), QString("1|4|report.pdf|10"));
        // The directory column holds the full path with the file name, not just the folder.
        QVERIFY(rows("SELECT directory FROM attachments WHERE id = " + id).endsWith("/report.pdf"));
        QCOMPARE(rows("SELECT attachmentID FROM history"), id);
        QCOMPARE(fresh.count(), 1);
        QCOMPARE(messageAt(fresh, 0)->getAttachmentId(), id.toInt());

        // a repeated Begin finds its row again
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "2", {fileMsg(1, 1, "F\"1", "report.pdf")}));
        QCOMPARE(rows("SELECT COUNT(*) FROM attachments WHERE type = 1"), QString("1"));

        // End frames store no history row; the second one finds the hash filled
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "3", {fileMsg(2, 2, "F\"1", "report.pdf")}));
        QCOMPARE(rows("SELECT state, nameLong, hash FROM attachments WHERE id = " + id), QString("1|long report.pdf|hF\"1"));
        QCOMPARE(get.count(), 1);
        QCOMPARE(get.at(0).at(0).toInt(), id.toInt());
        sql("UPDATE attachments SET state = 7 WHERE id = " + id); // the transfer manager moved on
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "4", {fileMsg(3, 2, "F\"1", "report.pdf")}));
        // The hash was filled by the first End, so a second End must not ask for the same download
        // again.
        QCOMPARE(get.count(), 1);
        QCOMPARE(count(), 1);
        QCOMPARE(marker(), QString("4"));

        // Fail of a known and of an unknown file: a received file whose sender could not upload it
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "5", {fileMsg(4, 3, "F\"1", "x"), fileMsg(5, 3, "none", "y")}));
        QCOMPARE(rows("SELECT state FROM attachments WHERE id = " + id), QString("6"));
        // Two Fail frames give one signal, since only the first names a file that has a row. The
        // unknown one is passed over.
        QCOMPARE(failed.count(), 1);

        // the user's own upload announced by the PBX: the caller uploads it
        sql("INSERT INTO attachments (type, name, state, fileID) VALUES (1, '/home/me/mine.txt', 5, 'OWN')");
        auto *own = fileMsg(6, 1, "OWN", "mine.txt");
        // Kind 18 makes the message one of the user's own. With a row already present for its file
        // id, it leads to an upload request.
        own->HType = 18;
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "6", {own}));
        QCOMPARE(rows("SELECT state FROM attachments WHERE fileID = 'OWN'"), QString("1"));
        QCOMPARE(upload.count(), 1);
        QCOMPARE(messageAt(upload, 0)->getFilePath(), QString("/home/me/mine.txt"));
        QCOMPARE(count(), 2);
    }

    // A package is applied as a whole or not at all. The third item fails after the first two were
    // processed, so their changes must be undone and their signals must not have gone out.
    void failedBatchSendsNothingAndKeepsItsMarker()
    {
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "ok", {fileMsg(1, 1, "F9", "a.txt")}));
        // In SQLite, RAISE(ABORT) undoes only the failing statement and leaves the transaction
        // open. That message 3 is missing afterwards therefore shows that the package's
        // transaction was rolled back.
        QVERIFY(sql("CREATE TRIGGER refuse BEFORE INSERT ON history WHEN NEW.MId = 666 "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QSignalSpy get(m_sql.data(), &ChatterlySql::addFileToGet);
        QSignalSpy fresh(m_sql.data(), &ChatterlySql::newIncommingMsg);
        QSignalSpy reports(m_sql.data(), &ChatterlySql::updateReportDelivered);
        QSignalSpy notApplied(m_sql.data(), &ChatterlySql::packageNotApplied);
        m_sql->receiveHistoryPackageForParsing(msgPackage(
            "AddRow", "bad", {fileMsg(2, 2, "F9", "a.txt"), msg(3, "2023-06-01 10:01:00", 17, "100", true),
                              msg(666, "2023-06-01 10:02:00", 17, "100", true)}));
        // The End frame in this package would have set state 1 and a hash. State 10 and NULL are
        // the values left by the earlier Begin.
        QCOMPARE(rows("SELECT state, hash FROM attachments WHERE fileID = 'F9'"), QString("10|NULL"));
        QCOMPARE(count(), 1);
        QCOMPARE(get.count(), 0);
        QCOMPARE(fresh.count(), 0);
        QCOMPARE(reports.count(), 0);
        // The signal carries the marker of the last applied package, "ok", and not "bad", so it
        // agrees with the value still stored.
        QCOMPARE(notApplied.at(0), QVariantList({"HistoryMsg", "ok"}));
        QCOMPARE(marker(), QString("ok"));
    }

    // The stored name is what follows the last slash or backslash: C:\\Windows\\evil.dll gives
    // evil.dll. When that part is empty, is "..", or holds a colon or a control character, the
    // fixed name "attachment" takes its place.
    void peerFileNamesStayInTheDownloadFolder_data()
    {
        QTest::addColumn<QString>("peerName");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "a.txt" << "a.txt";
        QTest::newRow("parent path") << "../../../.bashrc" << ".bashrc";
        QTest::newRow("absolute") << "/etc/passwd" << "passwd";
        QTest::newRow("windows path") << "C:\\Windows\\evil.dll" << "evil.dll";
        QTest::newRow("dot dot") << ".." << "attachment";
        QTest::newRow("drive stream") << "C:x" << "attachment";
        QTest::newRow("control") << QString("a\nb.txt") << "attachment";
        QTest::newRow("trailing separator") << "dir/" << "attachment";
    }

    void peerFileNamesStayInTheDownloadFolder()
    {
        QFETCH(QString, peerName);
        QFETCH(QString, stored);
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "1", {fileMsg(1, 1, "F1", peerName)}));
        const QString directory = rows("SELECT directory FROM attachments WHERE fileID = 'F1'");
        const QString folder = DBConnection::userFolder(UserInfo::catalogNumber()) + "/attachments/files/";
        QVERIFY2(directory.startsWith(folder), qPrintable(directory));
        QCOMPARE(directory.mid(directory.lastIndexOf('/') + 1), stored);
        // cleanPath would fold "..", "." and doubled separators, so an unchanged result shows that
        // the path holds none of them. Together with the prefix check, this keeps the file inside
        // the folder.
        QCOMPARE(QDir::cleanPath(directory), directory);
        QCOMPARE(rows("SELECT name FROM attachments WHERE fileID = 'F1'"), stored);
    }

    // A free name must be free both on disk and in the table. photo.jpg exists as a file, so C1
    // gets "photo (2).jpg". Nothing has been written under that name yet, but C1's row claims it,
    // so C2 gets "photo (3).jpg".
    void clashingFileNameGetsANewOne()
    {
        const QString folder = m_dir.path() + "/clash";
        QVERIFY(QDir().mkpath(folder));
        QFile existing(folder + "/photo.jpg");
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        tATTACHMENT_FILE f;
        f.stage = tATTACHMENT_FILE::Begin;
        f.FileID = "C1";
        f.FileName = "photo.jpg";
        bool upload = false;
        int id = 0;
        // The method is found at run time by its name and the written argument types. A change of
        // its signature still compiles here and shows only as a failed QVERIFY.
        QVERIFY(QMetaObject::invokeMethod(m_sql.data(), "insertToTableAttachments_FILE_MSG", Q_RETURN_ARG(int, id),
                                          Q_ARG(tATTACHMENT_FILE *, &f), Q_ARG(QString, folder),
                                          Q_ARG(bool &, upload)));
        QCOMPARE(rows(QString("SELECT directory FROM attachments WHERE id = %1").arg(id)), folder + "/photo (2).jpg");
        f.FileID = "C2"; // another file of that name in the same folder
        QVERIFY(QMetaObject::invokeMethod(m_sql.data(), "insertToTableAttachments_FILE_MSG", Q_RETURN_ARG(int, id),
                                          Q_ARG(tATTACHMENT_FILE *, &f), Q_ARG(QString, folder),
                                          Q_ARG(bool &, upload)));
        QCOMPARE(rows(QString("SELECT directory FROM attachments WHERE id = %1").arg(id)), folder + "/photo (3).jpg");
    }

    // Location items become attachments of type 2: the first two gps values go to state and
    // subType, the coordinates to name and nameLong. Two items lead to a single map request.
    void locationsAndPermissions()
    {
        // Permissions are kept apart from the tables, so one left for this number could otherwise
        // decide the result.
        AppGlobals::removeGpsPermission("300");
        QSignalSpy maps(m_sql.data(), &ChatterlySql::addMapToGet);
        // The permission read back below has an expiry, which a fixed date in the past could
        // already have passed.
        const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
        auto *start = msg(1, now, 17, "300");
        start->uDataKind = 2;
        start->gps = {3, 3, "52.1", "21.0", "2023-01-01 10:00:00"};
        auto *position = msg(2, "2023-01-01 10:01:00", 17, "300");
        position->uDataKind = 2;
        position->gps = {7, 0, "52.2", "21.1", "2023-01-01 10:01:00"};
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "1", {start, position}));
        QCOMPARE(rows("SELECT type, state, subType, name, nameLong FROM attachments WHERE type = 2 ORDER BY id"),
                 QString("2|3|3|52.1|21.0; 2|7|0|52.2|21.1"));
        QCOMPARE(maps.count(), 1);
        QString expiry;
        QCOMPARE(AppGlobals::gpsPermission("300", &expiry), 3);

        auto *stop = msg(3, "2023-01-01 10:02:00", 17, "300");
        stop->uDataKind = 2;
        // Kind 4 ends the sharing: the permission for 300 falls from 3 back to 0.
        stop->gps.kind = 4;
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "2", {stop}));
        QCOMPARE(AppGlobals::gpsPermission("300", &expiry), 0);
    }

    // The first word of the system message picks the subType: CHNAME 1, ADD 2, DEL 3, any other
    // word 4. Only an ADD sent by the user (kind 18) is signalled, with "101;102" split into a
    // list.
    void groupSystemMessages_data()
    {
        QTest::addColumn<QString>("systemMsg");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("subType");
        QTest::addColumn<QStringList>("partsAdded"); // empty: no signal
        QTest::newRow("own ADD") << "ADD 101;102" << 18 << 2 << QStringList{"101", "102"};
        QTest::newRow("other's ADD") << "ADD 101;102" << 17 << 2 << QStringList();
        QTest::newRow("CHNAME") << "CHNAME Sales" << 18 << 1 << QStringList();
        QTest::newRow("DEL") << "DEL 103" << 18 << 3 << QStringList();
        QTest::newRow("other") << "ABB 100" << 18 << 4 << QStringList();
    }

    void groupSystemMessages()
    {
        QFETCH(QString, systemMsg);
        QFETCH(int, kind);
        QFETCH(int, subType);
        QFETCH(QStringList, partsAdded);
        QSignalSpy added(m_sql.data(), &ChatterlySql::partsAddedToChatConference);
        auto *m = msg(1, "2023-01-01 10:00:00", kind, "201");
        m->uDataKind = 3;
        // The values are, in order, group id, message id, group name, system message, participants
        // and group type. The quotes in the name must reach the table unchanged.
        m->conference = {"77", "c1", "Team \"A\"", systemMsg, "l201;202", ATTACHMENT_NOTICE};
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "1", {m}));
        // For type 3 the name column holds the whole system message and the hash column holds the
        // group id.
        QCOMPARE(rows("SELECT type, subType, name, hash FROM attachments WHERE type = 3"),
                 QString("3|%1|%2|77").arg(subType).arg(systemMsg));
        QCOMPARE(rows("SELECT conferenceID, conferenceMSGId, conferenceParts, conferenceName, conferenceType, "
                      "attachmentID > 1 FROM history"),
                 QString("77|c1|l201;202|Team \"A\"|3|1"));
        QCOMPARE(added.count(), partsAdded.isEmpty() ? 0 : 1);
        if (!partsAdded.isEmpty())
            QCOMPARE(added.at(0), QVariantList({"77", partsAdded}));
    }

    // The PBX keeps no groups: what a participant's client sends is checked here against the
    // owner (the "l" entry first stored) and the participants.
    void groupRulesOfTheReceiver_data()
    {
        QTest::addColumn<int>("groupType");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("systemMsg");
        QTest::addColumn<QString>("parts");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("partsAfter");
        QTest::addColumn<QString>("nameAfter");
        const QString all = "l201;202;203;";
        // ADD, DEL and CHNAME count only from the owner, here 201. When one is refused, the
        // participants and the name stay as first stored.
        QTest::newRow("owner adds") << 1 << "201" << "ADD 204;" << "l201;202;203;204;" << true
                                    << "l201;202;203;204;" << "Team";
        QTest::newRow("participant adds") << 1 << "202" << "ADD 204;" << "l201;202;203;204;" << false << all << "Team";
        // The package still lists 203, yet the result is l201;202;. The new list is thus worked
        // out from the command and the stored list, not copied from what was sent.
        QTest::newRow("owner removes") << 1 << "201" << "DEL 203" << all << true << "l201;202;" << "Team";
        QTest::newRow("participant removes") << 1 << "202" << "DEL 203" << all << false << all << "Team";
        QTest::newRow("owner renames") << 1 << "201" << "CHNAME Sales" << all << true << all << "Sales";
        QTest::newRow("participant renames") << 1 << "202" << "CHNAME Sales" << all << false << all << "Team";
        // ABB takes a participant out and is accepted only when it names its own sender: 202 may
        // remove 202, but not 203.
        QTest::newRow("participant leaves") << 1 << "202" << "ABB 202" << all << true << "l201;203;" << "Team";
        QTest::newRow("participant takes another out") << 1 << "202" << "ABB 203" << all << false << all << "Team";
        QTest::newRow("participant writes") << 1 << "202" << "" << all << true << all << "Team";
        // The list sent here would make 202 the owner and bring in 209. The message itself is
        // stored, but its list is ignored.
        QTest::newRow("participant's changed list is not taken")
            << 1 << "202" << "" << "l202;209;" << true << all << "Team";
        // The sender puts itself on the list it sends, but membership is judged by the stored
        // list, where 209 is absent.
        QTest::newRow("outsider writes") << 1 << "209" << "" << "l201;209;" << false << all << "Team";
        // Type 3 is ATTACHMENT_NOTICE, a group in which only the owner may write. The same plain
        // message from 202 is stored in a type 1 group.
        QTest::newRow("participant writes to a notice group") << 3 << "202" << "" << all << false << all << "Team";
        QTest::newRow("owner writes to a notice group") << 3 << "201" << "" << all << true << all << "Team";
    }

    void groupRulesOfTheReceiver()
    {
        QFETCH(int, groupType);
        QFETCH(QString, sender);
        QFETCH(QString, systemMsg);
        QFETCH(QString, parts);
        QFETCH(bool, stored);
        QFETCH(QString, partsAfter);
        QFETCH(QString, nameAfter);
        // The first message about group 80 sets its owner, participants and name. Every data row
        // is judged against this state, so it must be sent before the message under test.
        auto *announced = msg(1, "2023-01-01 10:00:00", 17, "201");
        announced->uDataKind = 3;
        announced->conference = {"80", "c1", "Team", "ADD 202;203", "l201;202;203;", groupType};
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "1", {announced}));
        QSignalSpy fresh(m_sql.data(), &ChatterlySql::newIncommingMsg);
        auto *m = msg(2, "2023-01-01 10:01:00", 17, sender, true);
        m->Text = systemMsg.isEmpty() ? "hello" : "";
        m->uDataKind = 3;
        m->conference = {"80", "c2", "Team", systemMsg, parts, groupType};
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "2", {m}));
        QCOMPARE(count("conferenceID = '80'"), stored ? 2 : 1);
        QCOMPARE(fresh.count(), stored ? 1 : 0);
        QCOMPARE(HistoryHousekeeping::findConferenceParts(m_db, "UCONF80"), partsAfter);
        QCOMPARE(HistoryHousekeeping::findConferenceName(m_db, "80"), nameAfter);
        QCOMPARE(marker(), QString("2")); // a message that is not stored is passed over, not asked for again
    }

    // The type of the first message holds for the group's life: the later one claims
    // ATTACHMENT_CONFERENCE but is both stored and announced with 3. Without this, a notice group
    // could be opened by a later message.
    void groupKeepsItsFirstType()
    {
        auto *first = msg(1, "2023-01-01 10:00:00", 17, "201");
        first->uDataKind = 3;
        first->conference = {"78", "c1", "Notice", "", "l201;100", ATTACHMENT_NOTICE};
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "1", {first}));
        QSignalSpy fresh(m_sql.data(), &ChatterlySql::incommingMsg);
        auto *later = msg(2, "2023-01-01 10:01:00", 17, "201");
        later->uDataKind = 3;
        later->conference = {"78", "c2", "Notice", "", "l201;100", ATTACHMENT_CONFERENCE};
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "2", {later}));
        QCOMPARE(rows("SELECT conferenceType FROM history ORDER BY MId"), QString("3; 3"));
        QCOMPARE(messageAt(fresh, 0)->getConferenceType(), 3);
    }

    // The conversation "note" keeps at most 30 rows. The package brings it to 31, and the oldest,
    // MId 1, is removed, leaving 2 as the lowest.
    void notesLimitAfterBatch()
    {
        for (int i = 1; i <= 30; ++i)
            row(2, i, "2023-01-01 10:00:00", 18, "note", 0);
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "n", {msg(31, "2023-01-02 10:00:00", 18, "note")}));
        QCOMPARE(count("CNumber = 'note'"), 30);
        QCOMPARE(rows("SELECT MIN(MId) FROM history"), QString("2"));
    }

    void writingToUsRemovesTheAvailabilityAlert()
    {
        contact(1, "Anna", "100", 11);
        // Bob writes from 555777, one of his additional numbers, so the sender must be matched
        // against those as well as the main number. The alerts are keyed by the last id, 11 or 12,
        // not by the first.
        contact(2, "Bob", "200", 12, {"555777"});
        AppGlobals::setStatusAlert("11", "BUSY");
        AppGlobals::setStatusAlert("12", "BUSY");
        // Nobody with id 13 writes, so this alert must survive both packages. It is removed by
        // hand at the end because alerts are not part of the tables.
        AppGlobals::setStatusAlert("13", "BUSY");
        // Anna writes twice in the batch
        m_sql->receiveHistoryPackageForParsing(msgPackage(
            "AddRow", "1", {msg(1, "2023-01-01 10:00:00", 17, "100"), msg(2, "2023-01-01 10:00:00", 17, "555777"),
                            msg(3, "2023-01-01 10:01:00", 17, "100")}));
        QVERIFY(!AppGlobals::statusAlert("11"));
        QVERIFY(!AppGlobals::statusAlert("12"));
        QVERIFY(AppGlobals::statusAlert("13"));
        QCOMPARE(rows("SELECT CName FROM history ORDER BY MId"), QString("Anna; Bob; Anna"));
        // an alert set again after the batch is the next batch's to clear
        AppGlobals::setStatusAlert("11", "BUSY");
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "2", {msg(4, "2023-01-01 10:02:00", 17, "100")}));
        QVERIFY(!AppGlobals::statusAlert("11"));
        QVERIFY(AppGlobals::statusAlert("13"));
        AppGlobals::removeStatusAlert("13");
        QVERIFY(!AppGlobals::statusAlert("13"));
    }

    // With true, the phone became free and the notice waits for the set delay, after which the
    // status is looked at again. With false, it comes from the application and is written without
    // that second look.
    void availabilityNotice()
    {
        contact(1, "Anna", "100", 11);
        contact(2, "Bob", "101", 12);
        // Shortens the wait to 50 ms. The same number goes to passTimersOf, so change both
        // together.
        m_sql->setAvailabilityDelay(50);
        QSignalSpy fresh(m_sql.data(), &ChatterlySql::newIncommingMsg);

        // phone free, still free after the wait; a second trigger in the wait writes nothing more
        AppGlobals::setStatusAlert("11", "FREE");
        m_sql->informAboutAvailability("11", true);
        m_sql->informAboutAvailability("11", true);
        QCOMPARE(fresh.count(), 0);
        QTRY_COMPARE(fresh.count(), 1);
        // Lets another full delay pass, so that a notice from the second trigger would have
        // appeared before the count is checked again.
        QVERIFY(passTimersOf(50));
        QCOMPARE(fresh.count(), 1);
        QVERIFY(!AppGlobals::statusAlert("11"));
        QCOMPARE(rows("SELECT HType, CNumber, Unread, TypeMsg, text FROM history"),
                 QString("17|100|1|101|The contact is now available"));
        QCOMPARE(messageAt(fresh, 0)->getNumber(), QString("100"));

        // busy again during the wait: no notice, the alert stays
        AppGlobals::setStatusAlert("12", "BUSY");
        m_sql->informAboutAvailability("12", true);
        QVERIFY(passTimersOf(50));
        QCOMPARE(fresh.count(), 1);
        QVERIFY(AppGlobals::statusAlert("12"));
        // the application became available: at once, whatever the phone does
        m_sql->informAboutAvailability("12", false);
        QTRY_COMPARE(fresh.count(), 2);

        // no contact with that id: nothing written, the alert stays
        AppGlobals::setStatusAlert("99 OR 1=1", "FREE");
        // The id is SQL text that would match every contact if it were joined into a query
        // unquoted. No new row and an alert still set show that it matched none.
        m_sql->informAboutAvailability("99 OR 1=1", false);
        QVERIFY(passTimersOf(50));
        QCOMPARE(count(), 2);
        QVERIFY(AppGlobals::statusAlert("99 OR 1=1"));
        AppGlobals::removeStatusAlert("99 OR 1=1");
    }

    void liveMessagesOfOlderProtocol()
    {
        auto message = QSharedPointer<Message>::create();
        message->setNumber("100");
        message->setText("hi");
        message->setTime("2023-01-01 10:00:00");
        message->setKind(17);
        m_sql->insertToTableHistory_Messages(message);
        // Runs at the protocol version the fixture leaves set, where a live message is not stored
        // on arrival.
        QCOMPARE(count(), 0); // 3.6 brings it back through the synchronisation
        PBXInfo::setXmlVersion("3.5");
        m_sql->insertToTableHistory_Messages(message);
        QCOMPARE(rows("SELECT source, CNumber, text, StartTime, HType FROM history"),
                 QString("2|100|hi|2023-01-01 10:00:00|17"));
    }

    // A sent message the PBX did not take keeps one row marked "not sent" (made here when the
    // protocol stored nothing at sending); a resend sets it back to waiting; when the PBX's
    // history brings the message with the same SMS id, that record replaces the local row.
    void notSentMessageIsMarkedThenReplacedBySynchronisation_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("3.5: stored at sending") << "3.5";
        QTest::newRow("3.6: row made for the mark") << "3.6";
    }
    void notSentMessageIsMarkedThenReplacedBySynchronisation()
    {
        QFETCH(QString, version);
        PBXInfo::setXmlVersion(version);
        auto message = QSharedPointer<Message>::create();
        message->setSMSId("18BCFE56800000a");
        message->setNumber("100");
        message->setType("Internal");
        message->setText("hi");
        message->setTime("2023-01-01 10:00:00");
        message->setTime2("2023-01-01 10:00:00");
        message->setKind(18);
        m_sql->insertToTableHistory_Messages(message);
        QCOMPARE(count(), version == "3.5" ? 1 : 0);

        QSignalSpy changed(m_sql.data(), &ChatterlySql::localMessageChanged);
        m_sql->markMessageNotSent(message);
        m_sql->markMessageNotSent(message); // the mark again: still one row
        // This local string hides the sql() helper for the rest of the function, so the helper
        // cannot be called below by its plain name.
        const QString sql("SELECT CNumber, smsId, text, StartTime, HType, Status, MId FROM history");
        // Status 3 stands for not sent, and MId is NULL because the PBX has given the message no
        // id yet. Both protocol versions must end with this same row.
        QCOMPARE(rows(sql), QString("100|18BCFE56800000a|hi|2023-01-01 10:00:00|18|3|NULL"));
        // Each mark is signalled, even the second, which changes nothing in the row.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(1).toString(), QString("18BCFE56800000a"));
        QVERIFY(changed.at(0).at(0).toString().endsWith("100"));

        m_sql->markMessageResent(message);
        QCOMPARE(rows("SELECT Status FROM history"), QString("1"));
        m_sql->markMessageNotSent(message);

        // Its time is a second later than the local row's, so the SMS id is what must join the
        // two.
        auto *back = msg(7, "2023-01-01 10:00:01", 18, "100");
        back->smsId = "18BCFE56800000a";
        back->Text = "hi";
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "g1", {back}));
        QCOMPARE(count(), 1);
        // Status can be NULL in the replaced row, and NULL = 3 would give NULL. COALESCE turns
        // that into a plain 0, meaning not marked as unsent.
        QCOMPARE(rows("SELECT smsId, MId, COALESCE(Status, 0) = 3 FROM history"), QString("18BCFE56800000a|7|0"));
        // a late mark (the request expires after the PBX's record came) leaves the record alone
        changed.clear();
        m_sql->markMessageNotSent(message);
        QCOMPARE(rows("SELECT smsId, MId, COALESCE(Status, 0) = 3 FROM history"), QString("18BCFE56800000a|7|0"));
        QCOMPARE(changed.count(), 0);
        // another message of the same text is not taken for it
        auto *other = msg(8, "2023-01-01 10:00:02", 18, "100");
        other->smsId = "18BCFE56800000b";
        m_sql->receiveHistoryPackageForParsing(msgPackage("AddRow", "g2", {other}));
        QCOMPARE(count(), 2);

        // a message made outside the messaging window, without a time, is marked all the same
        auto timeless = QSharedPointer<Message>::create();
        timeless->setSMSId("18BCFE56800000c");
        timeless->setNumber("100");
        timeless->setKind(18);
        // No time was set, so the mark has to supply a start time itself; the query checks only
        // that there is one.
        m_sql->markMessageNotSent(timeless);
        QCOMPARE(rows("SELECT Status, StartTime IS NOT NULL FROM history WHERE smsId = '18BCFE56800000c'"),
                 QString("3|1"));
    }
};

// Runs with a core application and no GUI. That still provides the event loop which the delayed
// notices and QTRY_COMPARE need.
QTEST_GUILESS_MAIN(TestHistoryMessages)
#include "tst_historymessages.moc"
