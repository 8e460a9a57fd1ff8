#include "historyfixture.h"

#include "message.h"
#include "pbxinfo.h"

#include <QSignalSpy>

using namespace HistoryFixture;

namespace {
const char *const kUnread = "SELECT idX FROM history WHERE Unread = 1 ORDER BY idX";

} // namespace

class TestHistoryReadState : public Base
{
    Q_OBJECT

    // "name(args)" of every emission of the signals this test watches, in order
    QStringList m_emitted;
    QList<QMetaObject::Connection> m_connections;

    template <typename... Args>
    void watch(void (ChatterlySql::*signal)(Args...), const char *name)
    {
        m_connections << connect(m_sql.data(), signal, this, [this, name](Args... args) {
            QStringList texts;
            (void)std::initializer_list<int>{(texts << QVariant::fromValue(args).toString(), 0)...};
            m_emitted << QString("%1(%2)").arg(QLatin1String(name), texts.join(','));
        });
    }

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
        row(1, 3, "2023-01-01 10:02:00", 1, "300", 1);
        row(2, 4, "2023-01-01 10:03:00", 18, "300", 1);
        row(2, 5, "2023-01-01 10:04:00", 20, "300", 1);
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
        m_sql->onChangeAllHistoryItemsUnreadToFalse();
        QCOMPARE(m_emitted, QStringList());
    }

    void callsOnlyAndMessagesOnly()
    {
        mixedRows();
        row(2, 7, "2023-01-01 10:06:00", 19, "301", 1);
        watchAll();
        m_sql->onChangeAllHistoryItemsUnreadToFalse_CallsOnly(false);
        QCOMPARE(rows(kUnread), QString("4; 5; 6; 7"));
        QCOMPARE(m_emitted, QStringList({"updateHistoryModel()"}));
        m_emitted.clear();
        m_sql->onChangeAllHistoryItemsUnreadToFalse_MsgsOnly();
        QCOMPARE(rows(kUnread), QString("4; 5"));
        QCOMPARE(m_emitted, QStringList({"msgNumber(300)", "msgNumber(301)", "updateHistoryModel()"}));
        m_emitted.clear();
        m_sql->onChangeAllHistoryItemsUnreadToFalse_MsgsOnly();
        QCOMPARE(m_emitted, QStringList({"updateHistoryModel()"}));
    }

    void readUpToAnId()
    {
        for (int id = 4; id <= 7; ++id)
            row(1, id, "2023-01-01 10:00:00", 3, "300", 1);
        sql("UPDATE history SET HId = NULL WHERE HId = 7");
        watchAll();
        invoke("onChangeThisHistoryCallItemUnreadToFalseWhithHId", Q_ARG(int, 5));
        QCOMPARE(rows("SELECT HId FROM history WHERE Unread = 1"), QString("6"));
        QCOMPARE(m_emitted, QStringList({"messageReadOnOurSide(U300)"}));
        m_emitted.clear();
        invoke("onChangeThisHistoryCallItemUnreadToFalseWhithHId", Q_ARG(int, -1));
        QCOMPARE(m_emitted, QStringList());
        QCOMPARE(rows("SELECT HId FROM history WHERE Unread = 1"), QString("6"));
    }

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
        QTest::newRow("3.6") << "3.6"
                             << QStringList({"callHIdNumber(2,201)", "unreadCallsCleared()", "msgMIdNumber(11,201)",
                                             "messageReadOnOurSide(1)", "updateHistoryModel()"});
        QTest::newRow("older") << "3.5"
                               << QStringList({"unreadCallsCleared()", "messageReadOnOurSide(1)",
                                               "allHistoryCallsAreRead()", "updateHistoryModel()"});
    }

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
        m_sql->onChangeThisHistoryItemUnreadToFalse(QVariant("UCONF7"), QVariant(0), QVariant(0));
        QCOMPARE(m_emitted, QStringList({"updateHistoryModel()"}));
    }

    void ownMessagesDisplayedByThePeer()
    {
        for (int id = 38; id <= 41; ++id)
            row(2, id, "2023-01-01 10:00:00", id == 41 ? 17 : 18, "300", 1);
        sql("UPDATE history SET Unread = 0 WHERE MId = 38");
        invoke("onChangeThisHistoryItemReadOutsideWhithMId", Q_ARG(int, 40), Q_ARG(QString, "2023-02-02 10:00:00"));
        QCOMPARE(rows("SELECT MId, Unread, DisplayedDate FROM history ORDER BY MId"),
                 QString("38|0|NULL; 39|0|2023-02-02 10:00:00; 40|0|2023-02-02 10:00:00; 41|1|NULL"));
        sql("UPDATE history SET Unread = 1 WHERE MId = 40");
        invoke("onChangeThisHistoryItemReadOutsideWhithMId", Q_ARG(int, 40), Q_ARG(QString, QString()));
        QCOMPARE(rows("SELECT MId, Unread, DisplayedDate FROM history WHERE MId = 40"),
                 QString("40|0|2023-02-02 10:00:00"));
    }

    // A report that the other side read the user's messages reads only those the PBX holds,
    // whichever way it comes: a message stored here when it was sent that still waits for the
    // PBX's answer, or that the PBX never took (marked not sent), was never delivered to be read.
    void readReportsSkipMessagesThePbxNeverTook_data()
    {
        QTest::addColumn<QString>("report");
        QTest::newRow("up to an id") << "mid";
        QTest::newRow("up to an id, with its date") << "mid date";
        QTest::newRow("up to an id, of a number") << "mid number";
        QTest::newRow("up to an id, of a group member") << "member";
        QTest::newRow("of a number of no contact") << "number";
        QTest::newRow("of a contact's numbers, with its date") << "contact";
        QTest::newRow("the peer's live notice") << "notice";
    }

    void readReportsSkipMessagesThePbxNeverTook()
    {
        QFETCH(QString, report);
        const QString group = report == QLatin1String("member") ? QStringLiteral("7") : QString();
        // the PBX's record of a message, then three stored here without the PBX's id: one the PBX
        // took (sent, as below 3.6), one waiting for its answer, one not sent
        row(2, 1, "2023-01-01 10:00:00", 18, "300", 1, group);
        for (int status : {2, 1, 3}) {
            QSqlQuery local(m_db);
            local.prepare("INSERT INTO history (source, StartTime, HType, CNumber, Unread, Status, conferenceID, smsId) "
                          "VALUES (2, '2023-01-01 10:01:00', 18, '300', 1, ?, ?, ?)");
            local.addBindValue(status);
            local.addBindValue(group.isEmpty() ? QVariant(QVariant::String) : QVariant(group));
            local.addBindValue(QStringLiteral("local%1").arg(status));
            QVERIFY(local.exec());
        }
        const QString date = QStringLiteral("2023-02-02 10:00:00");
        if (report == QLatin1String("mid")) {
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
            contact(1, "Anna Nowak", "300", 30, {"+48600000300"});
            invoke("onChangeThisHistoryItemReadOutsideWhithNumber", Q_ARG(QString, "300"), Q_ARG(QString, date));
        } else {
            auto notice = QSharedPointer<Message>::create();
            notice->setNumber("300");
            notice->setNotify("Message displayed");
            m_sql->readAnyOtherMessage_MsgRead(notice);
        }
        QCOMPARE(rows("SELECT IFNULL(smsId, MId), Unread FROM history ORDER BY idX"),
                 QString("1|0; local2|0; local1|1; local3|1"));
    }

    void peerNoticesAboutOurMessages()
    {
        row(2, 1, "2023-01-01 10:00:00", 18, "300", 1);
        row(2, 2, "2023-01-01 10:00:00", 20, "300", 1);
        watchAll();
        auto notice = QSharedPointer<Message>::create();
        notice->setNumber("300");
        notice->setNotify("Message displayed");
        notice->setNotify2("Write start");
        m_sql->readAnyOtherMessage_MsgRead(notice);
        QCOMPARE(rows(kUnread), QString("2")); // SMS rows have no displayed notice
        QCOMPARE(m_emitted, QStringList({"messageReadOnOtherSide(U300)", "typing(U300)"}));
        m_emitted.clear();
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
        QCOMPARE(m_sql->isAllHistoryReadForNumber("201"), false);
        QCOMPARE(m_sql->isHistoryMsgReadForNumber("201"), true); // group rows are not one-to-one
        QCOMPARE(m_sql->isAllHistoryCallsRead(), true);          // own calls are never unread news
        QCOMPARE(m_sql->isAllHistoryRead(), false);
        QVector<QString> none;
        QCOMPARE(m_sql->isAllHistoryCallsReadForNumbers(none), true);
        QSignalSpy sent(m_sql.data(), &ChatterlySql::allHistoryCallsAreRead);
        m_sql->checkIfAllHistoryCallsAreRead();
        QCOMPARE(sent.count(), 0); // this one counts the own call too
    }
};

QTEST_GUILESS_MAIN(TestHistoryReadState)
#include "tst_historyreadstate.moc"
