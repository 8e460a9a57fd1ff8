/*
 * Checks how the history database marks calls and messages as read, and which signals it sends
 * while doing so. Tests seed the history table, and most then connect to a fixed set of signals
 * and drive one of the read paths on m_sql, directly or by slot name. They then compare the rows
 * still unread with an expected string and the recorded emissions with an ordered list. m_emitted
 * is the state shared between the signal handlers and the checks, so it has to be cleared between
 * two phases of one test. The large data-driven test runs many read paths over the same handful of
 * rows, to pin down which of the user's own messages each path may change.
 */
#include "historyfixture.h"

#include "message.h"
#include "pbxinfo.h"

#include <QSignalSpy>

using namespace HistoryFixture;

namespace {
// Lists idX, which calls and messages share, so one query covers both kinds. The tests that expect
// numbers from it insert ids 1, 2, 3 and so on in order, which makes the expected idX equal to the
// id given to row().
const char *const kUnread = "SELECT idX FROM history WHERE Unread = 1 ORDER BY idX";

} // namespace

class TestHistoryReadState : public Base
{
    Q_OBJECT

    // "name(args)" of every emission of the signals this test watches, in order
    QStringList m_emitted;
    QList<QMetaObject::Connection> m_connections;

    // Args is deduced from the signal's own signature, so one helper serves signals with different
    // parameters. The name is captured as a bare pointer and read at each emission, so it must
    // outlive the connection; the string literals passed by watchAll() do.
    template <typename... Args>
    void watch(void (ChatterlySql::*signal)(Args...), const char *name)
    {
        m_connections << connect(m_sql.data(), signal, this, [this, name](Args... args) {
            // Elements of a braced list are evaluated left to right, so the texts keep the order
            // of the signal's parameters. The comma operator turns each append into the int the
            // list needs. A signal without parameters gives an empty list and is recorded as
            // "name()"; one with 2 and 201 as "name(2,201)".
            QStringList texts;
            (void)std::initializer_list<int>{(texts << QVariant::fromValue(args).toString(), 0)...};
            // Both placeholders are filled in one pass, so a percent sign inside an argument's
            // text is not taken for another placeholder.
            m_emitted << QString("%1(%2)").arg(QLatin1String(name), texts.join(','));
        });
    }

    // Call it once in a test, after the rows are in place. A second call would connect every
    // signal again and record each emission twice, which is why later phases clear m_emitted
    // instead. A signal missing from this list goes unnoticed, so the expected lists say nothing
    // about it. Several labels are shortened, and the expected lists must use the label, not the
    // signal's name.
    void watchAll()
    {
        m_emitted.clear();
        watch(&ChatterlySql::allHistoryCallsAreRead, "allHistoryCallsAreRead");
        watch(&ChatterlySql::unreadCallsCleared, "unreadCallsCleared");
        watch(&ChatterlySql::updateHistoryModel, "updateHistoryModel");
        watch(&ChatterlySql::messageReadOnOurSide, "messageReadOnOurSide");
        watch(&ChatterlySql::messageReadOnOtherSide, "messageReadOnOtherSide");
        watch(&ChatterlySql::historyCallReadOnOurSideNumber, "callNumber");
        watch(&ChatterlySql::historyCallReadOnOurSideMIdNumber, "callHIdNumber");
        watch(&ChatterlySql::historyMsgReadOnOurSideMId, "msgMId");
        watch(&ChatterlySql::historyMsgReadOnOurSideNumber, "msgNumber");
        watch(&ChatterlySql::historyMsgReadOnOurSideMIdNumber, "msgMIdNumber");
        watch(&ChatterlySql::messageIsBeingWritenOnTheOtherSide, "typing");
        watch(&ChatterlySql::messageIsBeingWritenOnTheOtherSideInConference, "typingInGroup");
    }

    // Finds the slot by name at run time, so a renamed slot or an argument type that differs from
    // its signature fails here and not when compiling. The direct connection runs the slot before
    // this returns, so rows and signals can be compared right after. A failed check leaves this
    // helper but not the calling test, which goes on to its own comparisons.
    template <typename... Args>
    void invoke(const char *slot, Args... args)
    {
        QVERIFY2(QMetaObject::invokeMethod(m_sql.data(), slot, Qt::DirectConnection, args...), slot);
    }

    // calls 1..3 (missed, unread, number 300), own chat 4 and own SMS 5 (not displayed),
    // incoming chat 6 (unread) of 300
    void mixedRows()
    {
        row(1, 1, "2023-01-01 10:00:00", 3, "300", 1);
        row(1, 2, "2023-01-01 10:01:00", 3, "300", 1);
        // Type 1 where the two calls above have type 3. Clearing the calls has to read this one
        // along with them.
        row(1, 3, "2023-01-01 10:02:00", 1, "300", 1);
        row(2, 4, "2023-01-01 10:03:00", 18, "300", 1);
        row(2, 5, "2023-01-01 10:04:00", 20, "300", 1);
        // The one message here that the read paths may change: types 18 and 20 are the user's own,
        // 17 came in.
        row(2, 6, "2023-01-01 10:05:00", 17, "300", 1);
    }

private slots:
    void markAllAsRead()
    {
        mixedRows();
        watchAll();
        m_sql->onChangeAllHistoryItemsUnreadToFalse();
        // the user's own messages keep what the peer has displayed
        QCOMPARE(rows(kUnread), QString("4; 5"));
        QCOMPARE(m_emitted, QStringList({"allHistoryCallsAreRead()", "updateHistoryModel()"}));
        m_emitted.clear();
        // Rows 4 and 5 still have Unread = 1, yet the second call must send nothing. The user's
        // own messages do not count as something left to read.
        m_sql->onChangeAllHistoryItemsUnreadToFalse();
        QCOMPARE(m_emitted, QStringList());
    }

    void callsOnlyAndMessagesOnly()
    {
        mixedRows();
        // A second number with another incoming type (19). It shows that clearing the messages
        // reads this type too and reports once for each number concerned.
        row(2, 7, "2023-01-01 10:06:00", 19, "301", 1);
        watchAll();
        // With false the calls are read, but allHistoryCallsAreRead is not among the signals,
        // unlike in markAllAsRead().
        m_sql->onChangeAllHistoryItemsUnreadToFalse_CallsOnly(false);
        QCOMPARE(rows(kUnread), QString("4; 5; 6; 7"));
        QCOMPARE(m_emitted, QStringList({"updateHistoryModel()"}));
        m_emitted.clear();
        m_sql->onChangeAllHistoryItemsUnreadToFalse_MsgsOnly();
        QCOMPARE(rows(kUnread), QString("4; 5"));
        QCOMPARE(m_emitted, QStringList({"msgNumber(300)", "msgNumber(301)", "updateHistoryModel()"}));
        m_emitted.clear();
        // Nothing is left to read, so no number is reported, but the model is still told to
        // update. onChangeAllHistoryItemsUnreadToFalse() stays silent in the same situation.
        m_sql->onChangeAllHistoryItemsUnreadToFalse_MsgsOnly();
        QCOMPARE(m_emitted, QStringList({"updateHistoryModel()"}));
    }

    void readUpToAnId()
    {
        for (int id = 4; id <= 7; ++id)
            row(1, id, "2023-01-01 10:00:00", 3, "300", 1);
        // Takes the id away from one call. After the read up to 5 the query must give "6" alone: 4
        // and 5 are within the limit, 6 is beyond it, and the call without an HId is read as well,
        // or its NULL would appear in the result. The three changed rows share a number and give a
        // single signal.
        sql("UPDATE history SET HId = NULL WHERE HId = 7");
        watchAll();
        invoke("onChangeThisHistoryCallItemUnreadToFalseWhithHId", Q_ARG(int, 5));
        QCOMPARE(rows("SELECT HId FROM history WHERE Unread = 1"), QString("6"));
        QCOMPARE(m_emitted, QStringList({"messageReadOnOurSide(U300)"}));
        m_emitted.clear();
        // No call has an id this low, so neither the rows nor the signals may change.
        invoke("onChangeThisHistoryCallItemUnreadToFalseWhithHId", Q_ARG(int, -1));
        QCOMPARE(m_emitted, QStringList());
        QCOMPARE(rows("SELECT HId FROM history WHERE Unread = 1"), QString("6"));
    }

    // "201@7" means member 201 of group 7. The limit 12 belongs to no stored row, so it has to
    // work as an upper bound: 10 is read, 13 lies beyond it, and 11 stays because it is the same
    // number's one-to-one message. The signal names the group, UCONF7, and not the member. The
    // second call, with the plain number, then reads 11 and leaves the group's 13.
    void groupMemberReadElsewhere()
    {
        row(2, 10, "2023-01-01 10:00:00", 17, "201", 1, "7");
        row(2, 11, "2023-01-01 10:00:00", 17, "201", 1);
        row(2, 13, "2023-01-01 10:00:00", 17, "201", 1, "7");
        watchAll();
        invoke("onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber", Q_ARG(int, 12), Q_ARG(QString, "201@7"));
        QCOMPARE(rows("SELECT MId FROM history WHERE Unread = 1 ORDER BY MId"), QString("11; 13"));
        QCOMPARE(m_emitted, QStringList({"messageReadOnOurSide(UCONF7)"}));
        invoke("onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber", Q_ARG(int, 12), Q_ARG(QString, "201"));
        QCOMPARE(rows("SELECT MId FROM history WHERE Unread = 1 ORDER BY MId"), QString("13"));
    }

    void conversationReadHere_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("emitted");
        // The signal list depends on the version. With "3.6" the reads are also reported with an
        // id and a number, and with "3.5" neither of those two signals appears. The lists are
        // compared in order, so moving an emission fails the test even if the set stays the same.
        QTest::newRow("3.6") << "3.6"
                             << QStringList({"callHIdNumber(2,201)", "unreadCallsCleared()", "msgMIdNumber(11,201)",
                                             "messageReadOnOurSide(1)", "updateHistoryModel()"});
        QTest::newRow("older") << "3.5"
                               << QStringList({"unreadCallsCleared()", "messageReadOnOurSide(1)",
                                               "allHistoryCallsAreRead()", "updateHistoryModel()"});
    }

    // The contact owns 201, 601 and 602, and the conversation is opened with 601. Rows under all
    // three numbers must be read, so the lookup goes through the contact and not just the number
    // passed in. The read signal accordingly carries the contact's id, 1.
    void conversationReadHere()
    {
        QFETCH(QString, version);
        QFETCH(QStringList, emitted);
        contact(1, "Anna", "201", 11, {"601", "602"});
        row(1, 1, "2023-01-01 10:00:00", 3, "601", 1);
        row(1, 2, "2023-01-01 10:00:00", 3, "201", 1);
        row(2, 8, "2023-01-01 10:00:00", 17, "602", 1);
        row(2, 9, "2023-01-01 10:00:00", 17, "201", 1);
        row(2, 10, "2023-01-01 10:00:00", 18, "201", 1);          // own: stays
        row(2, 11, "2023-01-01 10:00:00", 17, "201", 1, "5");     // group: stays
        PBXInfo::setXmlVersion(version);
        watchAll();
        m_sql->onChangeThisHistoryItemUnreadToFalse(QVariant("1"), QVariant(0), QVariant("601"));
        QCOMPARE(rows("SELECT MId FROM history WHERE Unread = 1 ORDER BY MId"), QString("10; 11"));
        QCOMPARE(m_emitted, emitted);
    }

    void clickOnANumberOfNoContact_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("emitted");
        // Without a contact the conversation is identified by "U" and the number, here U700. No
        // call is stored, so no signal about calls is expected for either version.
        QTest::newRow("3.6") << "3.6"
                             << QStringList({"msgMIdNumber(3,700)", "messageReadOnOurSide(U700)", "updateHistoryModel()"});
        QTest::newRow("older") << "3.5" << QStringList({"messageReadOnOurSide(U700)", "updateHistoryModel()"});
    }

    void clickOnANumberOfNoContact()
    {
        QFETCH(QString, version);
        QFETCH(QStringList, emitted);
        PBXInfo::setXmlVersion(version);
        row(2, 3, "2023-01-01 10:00:00", 17, "700", 1);
        watchAll();
        m_sql->onChangeThisHistoryItemUnreadToFalseWithNumber_click("700");
        QCOMPARE(rows(kUnread), QString());
        QCOMPARE(m_emitted, emitted);
    }

    // One report goes out for each member, carrying that member's highest id: 201 wrote 20 and 22
    // and is reported with 22, while 202 is reported with 21. Message 23 is from 201 but outside
    // the group, so it stays unread.
    void groupConversationReadHere()
    {
        row(2, 20, "2023-01-01 10:00:00", 17, "201", 1, "7");
        row(2, 21, "2023-01-01 10:00:00", 17, "202", 1, "7");
        row(2, 22, "2023-01-01 10:00:00", 17, "201", 1, "7");
        row(2, 23, "2023-01-01 10:00:00", 17, "201", 1);
        watchAll();
        m_sql->onChangeThisHistoryItemUnreadToFalse(QVariant("UCONF7"), QVariant(0), QVariant(0));
        QCOMPARE(rows("SELECT MId FROM history WHERE Unread = 1"), QString("23"));
        QCOMPARE(m_emitted, QStringList({"msgMIdNumber(22,201@7)", "msgMIdNumber(21,202@7)", "updateHistoryModel()"}));
        m_emitted.clear();
        // With the group already read, no member is reported again, but the model update is still
        // sent.
        m_sql->onChangeThisHistoryItemUnreadToFalse(QVariant("UCONF7"), QVariant(0), QVariant(0));
        QCOMPARE(m_emitted, QStringList({"updateHistoryModel()"}));
    }

    // A report up to id 40 stamps the date only on rows it changes from unread to read. 38 was
    // read before and keeps its NULL date, 39 and 40 get the date, and 41 stays untouched, being
    // both beyond the limit and an incoming message.
    void ownMessagesDisplayedByThePeer()
    {
        for (int id = 38; id <= 41; ++id)
            row(2, id, "2023-01-01 10:00:00", id == 41 ? 17 : 18, "300", 1);
        sql("UPDATE history SET Unread = 0 WHERE MId = 38");
        invoke("onChangeThisHistoryItemReadOutsideWhithMId", Q_ARG(int, 40), Q_ARG(QString, "2023-02-02 10:00:00"));
        QCOMPARE(rows("SELECT MId, Unread, DisplayedDate FROM history ORDER BY MId"),
                 QString("38|0|NULL; 39|0|2023-02-02 10:00:00; 40|0|2023-02-02 10:00:00; 41|1|NULL"));
        // Makes 40 unread again while it still has its date. The next report comes without a date,
        // and it must mark the row read without wiping the stored one.
        sql("UPDATE history SET Unread = 1 WHERE MId = 40");
        invoke("onChangeThisHistoryItemReadOutsideWhithMId", Q_ARG(int, 40), Q_ARG(QString, QString()));
        QCOMPARE(rows("SELECT MId, Unread, DisplayedDate FROM history WHERE MId = 40"),
                 QString("40|0|2023-02-02 10:00:00"));
    }

    // Every path that marks rows read, whichever way it comes (the other side's reports, the
    // PBX's reads of another device, reads on this client, the main window's "mark all read" and
    // clears, a whole package of the PBX's history), and for a group member as for a colleague:
    // none reads a message the PBX never took (stored here when it was sent, still waiting for the
    // PBX's answer or marked not sent). The other side's reports read the user's messages the PBX
    // holds; every other path leaves the user's messages as they are.
    void readReportsSkipMessagesThePbxNeverTook_data()
    {
        // Each value of this column selects a branch of the if chain in the test. A value no
        // branch matches ends in the last else, the group read, so a new value needs a branch of
        // its own or it will test something else.
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("readsOwn");
        // Hides the fixture's row() inside this function: here a row is a test case, and nothing
        // is written to the database.
        const auto row = [](const char *name, const char *report, bool group, bool readsOwn) {
            QTest::newRow(name) << QString::fromLatin1(report) << group << readsOwn;
        };
        // the other side displayed the user's messages
        row("up to an id", "mid", false, true);
        row("up to an id, with its date", "mid date", false, true);
        row("up to an id, of a number", "mid number", false, true);
        row("up to an id, of a group member", "member", true, true);
        row("of a number of no contact", "number", false, true);
        row("of a contact's numbers, with its date", "contact", false, true);
        row("the peer's live notice", "notice", false, true);
        row("the peer's live notice, a group member", "notice", true, true);
        row("the history's row displayed", "package Update displayed", false, true);
        row("the history's group row displayed", "package Update displayed", true, true);
        row("the history's read of all up to an id", "package UpdateAll mid", false, true);
        row("the history's read of all up to an id, of a number", "package UpdateAll number", false, true);
        row("the history's read of all up to an id, of a group member", "package UpdateAll member", true, true);
        row("the history's read of all of a group member", "package UpdateAll member no id", true, true);
        // With neither an id nor a number the package names nothing to read, so the user's
        // messages stay unread. The case above it has no id either, but its member is enough to
        // select them.
        row("the history's read of everything", "package UpdateAll nothing", false, false);
        // reads of another device, of the messages that came in
        row("incoming read elsewhere up to an id", "in mid", false, false);
        row("incoming read elsewhere up to an id, of a number", "in mid number", false, false);
        row("incoming read elsewhere up to an id, of a group member", "in member", true, false);
        row("incoming read elsewhere, of a number", "in number", false, false);
        row("incoming read elsewhere, all", "in all", false, false);
        row("incoming read elsewhere, all, with a date", "in all date", false, false);
        row("incoming group messages read elsewhere, from the history", "package UpdateAll in member", true, false);
        // reads on this client
        row("mark all as read", "all", false, false);
        row("mark all as read, group messages", "all", true, false);
        row("clear the missed calls", "calls", false, false);
        row("clear the unread messages", "msgs", false, false);
        row("clear the unread group messages", "msgs", true, false);
        row("a conversation read here", "here", false, false);
        row("a group conversation read here", "here", true, false);
        row("a click on a number", "click", false, false);
        row("a number read by the PBX's confirmation", "newXML", false, false);
        row("a number of no contact read here", "unknown", false, false);
        row("a group read here", "conference", true, false);
    }

    void readReportsSkipMessagesThePbxNeverTook()
    {
        QFETCH(QString, report);
        QFETCH(bool, group);
        QFETCH(bool, readsOwn);
        const QString conference = group ? QStringLiteral("7") : QString();
        PBXInfo::setXmlVersion("3.6");
        // the PBX's record of a message, then three stored here without the PBX's id: one the PBX
        // took (sent, as below 3.6), one waiting for its answer, one not sent
        row(2, 1, "2023-01-01 10:00:00", 18, "300", 1, conference);
        // The order 2, 1, 3 is also the insertion order, and the final query sorts by idX.
        // Changing it here means changing the expected strings "local2; local1; local3" as well.
        for (int status : {2, 1, 3}) {
            QSqlQuery local(m_db);
            local.prepare("INSERT INTO history (source, StartTime, HType, CNumber, Unread, Status, conferenceID, smsId) "
                          "VALUES (2, '2023-01-01 10:01:00', 18, '300', 1, ?, ?, ?)");
            local.addBindValue(status);
            // Outside a group a typed null variant is bound, which stores NULL in conferenceID and
            // not an empty text.
            local.addBindValue(conference.isEmpty() ? QVariant(QVariant::String) : QVariant(conference));
            local.addBindValue(QStringLiteral("local%1").arg(status));
            QVERIFY(local.exec());
        }
        // a message that came in afterwards keeps something unread for the paths that look first
        row(2, 9, "2023-01-01 10:02:00", 17, "300", 1, conference);
        const QString date = QStringLiteral("2023-02-02 10:00:00");
        const QString member = group ? QStringLiteral("300@7") : QStringLiteral("300");
        // one row of the PBX's message history
        const auto historyRow = [&](const char *kind, int mId, const QString &number, int hType, bool displayed) {
            auto *m = new HistoryItemMsg;
            m->MId = mId;
            m->HType = hType;
            m->unread = false;
            m->displayed = displayed;
            m->rawNumber = number;
            m->number = number.section(QLatin1Char('@'), 0, 0);
            m_sql->receiveHistoryPackageForParsing(msgPackage(kind, "r", {m}));
        };
        if (report == QLatin1String("mid")) {
            // The limit 5 lies between the stored ids 1 and 9. The row local2 was inserted without
            // an MId, so the id alone cannot select it, yet this report is expected to read it
            // too.
            invoke("onChangeThisHistoryItemReadOutsideWhithMId", Q_ARG(int, 5), Q_ARG(QString, QString()));
        } else if (report == QLatin1String("mid date")) {
            invoke("onChangeThisHistoryItemReadOutsideWhithMId", Q_ARG(int, 5), Q_ARG(QString, date));
        } else if (report == QLatin1String("mid number")) {
            invoke("onChangeThisHistoryItemReadOutsideWhithMIdAndNumber", Q_ARG(int, 5), Q_ARG(QString, "300"),
                   Q_ARG(QString, QString()));
        } else if (report == QLatin1String("member")) {
            invoke("onChangeThisHistoryItemReadOutsideWhithMIdAndNumber", Q_ARG(int, 5), Q_ARG(QString, "300@7"),
                   Q_ARG(QString, date));
        } else if (report == QLatin1String("number")) {
            invoke("onChangeThisHistoryItemReadOutsideWhithNumber", Q_ARG(QString, "300"), Q_ARG(QString, QString()));
        } else if (report == QLatin1String("contact")) {
            // The contact is added in this branch and not for all reports, because the "number"
            // case above needs 300 to belong to nobody.
            contact(1, "Anna Nowak", "300", 30, {"+48600000300"});
            invoke("onChangeThisHistoryItemReadOutsideWhithNumber", Q_ARG(QString, "300"), Q_ARG(QString, date));
        } else if (report == QLatin1String("notice")) {
            auto notice = QSharedPointer<Message>::create();
            notice->setNumber("300");
            notice->setNotify("Message displayed");
            if (group)
                notice->setConferenceId(conference);
            m_sql->readAnyOtherMessage_MsgRead(notice);
        } else if (report == QLatin1String("package Update displayed")) {
            // Names MId 1 and passes the plain number even in the group case. The row local2 must
            // still become read along with it.
            historyRow("Update", 1, "300", 18, true);
        } else if (report == QLatin1String("package UpdateAll mid")) {
            historyRow("UpdateAll", 5, QString(), 18, false);
        } else if (report == QLatin1String("package UpdateAll number")) {
            historyRow("UpdateAll", 5, "300", 18, false);
        } else if (report == QLatin1String("package UpdateAll member")) {
            historyRow("UpdateAll", 5, member, 18, false);
        } else if (report == QLatin1String("package UpdateAll member no id")) {
            historyRow("UpdateAll", 0, member, 18, false);
        } else if (report == QLatin1String("package UpdateAll nothing")) {
            historyRow("UpdateAll", 0, QString(), 18, false);
        } else if (report == QLatin1String("in mid")) {
            invoke("onChangeThisHistoryItemUnreadToFalseWhithMId", Q_ARG(int, 9));
        } else if (report == QLatin1String("in mid number") || report == QLatin1String("in member")) {
            invoke("onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber", Q_ARG(int, 9), Q_ARG(QString, member));
        } else if (report == QLatin1String("in number")) {
            // Two calls, one for the number's calls and one for its messages. The "newXML" case
            // runs the second on its own.
            invoke("onChangeThisHistoryCallItemUnreadToFalseWithNumber", Q_ARG(QString, "300"));
            m_sql->onChangeThisHistoryItemUnreadToFalseWithNumber_newXML("300");
        } else if (report == QLatin1String("in all")) {
            invoke("onChangeAllHistoryItemReadOutside", Q_ARG(QString, QString()));
        } else if (report == QLatin1String("in all date")) {
            invoke("onChangeAllHistoryItemReadOutside", Q_ARG(QString, date));
        } else if (report == QLatin1String("package UpdateAll in member")) {
            // The same kind of package as the cases above, but type 17 makes it a report about
            // messages that came in, so the user's own rows must stay as they are.
            historyRow("UpdateAll", 9, member, 17, false);
        } else if (report == QLatin1String("all")) {
            m_sql->onChangeAllHistoryItemsUnreadToFalse();
        } else if (report == QLatin1String("calls")) {
            m_sql->onChangeAllHistoryItemsUnreadToFalse_CallsOnly(true);
        } else if (report == QLatin1String("msgs")) {
            m_sql->onChangeAllHistoryItemsUnreadToFalse_MsgsOnly();
        } else if (report == QLatin1String("here")) {
            contact(1, "Anna Nowak", "300", 30, {"+48600000300"});
            m_sql->onChangeThisHistoryItemUnreadToFalse(QVariant(group ? QStringLiteral("UCONF7") : QStringLiteral("1")),
                                                        QVariant(0), QVariant("300"));
        } else if (report == QLatin1String("click")) {
            m_sql->onChangeThisHistoryItemUnreadToFalseWithNumber_click("300");
        } else if (report == QLatin1String("newXML")) {
            m_sql->onChangeThisHistoryItemUnreadToFalseWithNumber_newXML("300");
        } else if (report == QLatin1String("unknown")) {
            invoke("changeHistoryItemUnreadToFalseIfUnknown", Q_ARG(QVariant, QVariant("300")));
        } else {
            // Reached by "conference", the one value in the data without a comparison of its own.
            invoke("changeHistoryItemUnreadToFalseIfConference", Q_ARG(QString, "UCONF7"));
        }
        // Shows smsId for the rows stored here and MId for the one from the PBX. Type 18 leaves
        // out the incoming message 9, whose state differs between the paths. When a report reads
        // the user's messages, 1 and local2 change, while local1 (waiting) and local3 (not sent)
        // must stay unread in every case.
        QCOMPARE(rows("SELECT IFNULL(smsId, MId), Unread FROM history WHERE HType = 18 ORDER BY idX"),
                 readsOwn ? QString("1|0; local2|0; local1|1; local3|1") : QString("1|1; local2|1; local1|1; local3|1"));
    }

    void peerNoticesAboutOurMessages()
    {
        row(2, 1, "2023-01-01 10:00:00", 18, "300", 1);
        row(2, 2, "2023-01-01 10:00:00", 20, "300", 1);
        watchAll();
        auto notice = QSharedPointer<Message>::create();
        notice->setNumber("300");
        notice->setNotify("Message displayed");
        // One notice can carry both texts, and each is handled: the displayed part is signalled
        // first, then the typing part.
        notice->setNotify2("Write start");
        m_sql->readAnyOtherMessage_MsgRead(notice);
        QCOMPARE(rows(kUnread), QString("2")); // SMS rows have no displayed notice
        QCOMPARE(m_emitted, QStringList({"messageReadOnOtherSide(U300)", "typing(U300)"}));
        m_emitted.clear();
        // Only the typing text is left. With a group id set, the signal changes to the group's
        // own, carrying the group and the number, and the one-to-one typing signal must not appear
        // as well.
        notice->setNotify(QString());
        notice->setConferenceId("7");
        m_sql->readAnyOtherMessage_MsgRead(notice);
        QCOMPARE(m_emitted, QStringList({"typingInGroup(7,300)"}));
    }

    void checks()
    {
        row(2, 1, "2023-01-01 10:00:00", 17, "201", 1, "7");
        row(1, 2, "2023-01-01 10:00:00", 1, "300", 1);
        QCOMPARE(m_sql->isAllHistoryReadForNumber("UCONF7"), false);
        // The only unread row of 201 is a group message. It counts for this check, but not for the
        // message check in the next line.
        QCOMPARE(m_sql->isAllHistoryReadForNumber("201"), false);
        QCOMPARE(m_sql->isHistoryMsgReadForNumber("201"), true); // group rows are not one-to-one
        QCOMPARE(m_sql->isAllHistoryCallsRead(), true);          // own calls are never unread news
        // The own call does not count as unread in the check above, so it is the group message
        // that makes this one false.
        QCOMPARE(m_sql->isAllHistoryRead(), false);
        // With no numbers to look at, the answer is that everything is read.
        QVector<QString> none;
        QCOMPARE(m_sql->isAllHistoryCallsReadForNumbers(none), true);
        QSignalSpy sent(m_sql.data(), &ChatterlySql::allHistoryCallsAreRead);
        m_sql->checkIfAllHistoryCallsAreRead();
        QCOMPARE(sent.count(), 0); // this one counts the own call too
    }
};

// Starts a core application without a GUI, so these tests need no display, and nothing added here
// may rely on widgets or windows.
QTEST_GUILESS_MAIN(TestHistoryReadState)
#include "tst_historyreadstate.moc"
