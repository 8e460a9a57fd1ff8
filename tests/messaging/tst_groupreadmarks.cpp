// The read marks of the user's messages in an open group conversation when members read them: the
// whole program as the controller makes and wires it, logged in to the PBX test peer, whose message
// history holds many messages the user sent to a group of two colleagues (a copy for each), all of
// them loaded into the open conversation. The PBX reports reads through its message history as it
// does: a member displayed one message ("Update" of its row) or read everything up to one
// ("UpdateAll" of the member's number in the group); the user has also typed messages the PBX
// refused or has not answered yet.
//
// After every report: each message of the user shows the weakest state of its copies as the store
// holds them (read by every member, delivered, waiting for the PBX, not sent), the store holds
// what the reports make of each copy (a copy the PBX never took is never read), and the window's
// own connection ran a handful of statements for the report, not one for each row loaded.

#include "../mainwindow/controllerfixture.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conversationitemrole.h"
#include "dbconnection.h"
#include "message.h"
#include "messagingtabwidget.h"
#include "mytextedit.h"
#include "nimbletalker.h"
#include "peersms.h"
#include "peersync.h"
#include "singlemessagingwidget.h"
#include "timerpass.h"
#include "userdatamarkup.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStandardItemModel>
#include <QTest>

#include <sqlite3.h>

#include <atomic>

namespace {

const QString kLogin = QStringLiteral("2003");
// the PBX id of the user: contact 3 of the generated book, extension 2003
const QString kOwnId = QStringLiteral("3");
const QStringList kMembers = {QStringLiteral("2006"), QStringLiteral("2009")};
// statements the window's connection may run for one report, whatever the rows loaded
const int kStatementsPerReport = 60;

QString codeName(int code)
{
    switch (code) {
    case SingleMessagingWidget::Waiting: return QStringLiteral("waiting");
    case SingleMessagingWidget::Read: return QStringLiteral("read");
    case SingleMessagingWidget::Delivered: return QStringLiteral("delivered");
    case SingleMessagingWidget::Sent: return QStringLiteral("sent");
    case SingleMessagingWidget::Failed: return QStringLiteral("not sent");
    default: return QStringLiteral("state %1").arg(code);
    }
}

// Counts the statements a connection runs (SQLite's own trace of the connection).
class StatementCounter
{
public:
    explicit StatementCounter(const QSqlDatabase &db)
    {
        const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_db = *static_cast<sqlite3 *const *>(handle.data());
        if (m_db)
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCounter::traced, this);
    }
    ~StatementCounter()
    {
        if (m_db)
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    StatementCounter(const StatementCounter &) = delete;
    StatementCounter &operator=(const StatementCounter &) = delete;
    bool watching() const { return m_db; }
    int count() const { return m_count.load(); }
    void reset() { m_count = 0; }

private:
    static int traced(unsigned, void *self, void *, void *)
    {
        ++static_cast<StatementCounter *>(self)->m_count;
        return 0;
    }
    sqlite3 *m_db = nullptr;
    std::atomic<int> m_count{0};
};

// One copy of a message of the user's: the row of one member.
struct Copy
{
    enum Pbx { Held, Refused, Unanswered };
    QString member;
    int mId = 0;    // the PBX's, 0 for a copy it never took
    QString smsId;  // of a message typed in the test
    Pbx pbx = Held;
    bool delivered = false;
    bool read = false;
};

struct Sent
{
    QString groupMessageId;
    QVector<Copy> copies;
};

// The state a copy must have; stored: what the store holds of it (a copy the PBX never answered
// is waiting, or not sent once the program gave it up: either, never read).
int expectedOf(const Copy &c, int stored)
{
    switch (c.pbx) {
    case Copy::Refused: return SingleMessagingWidget::Failed;
    case Copy::Unanswered:
        return stored == SingleMessagingWidget::Failed ? SingleMessagingWidget::Failed : SingleMessagingWidget::Waiting;
    case Copy::Held: break;
    }
    return c.read ? SingleMessagingWidget::Read : c.delivered ? SingleMessagingWidget::Delivered : SingleMessagingWidget::Sent;
}

} // namespace

class TestGroupReadMarks : public QObject, private ControllerFixture::LoggedInUser
{
    Q_OBJECT

    int m_nextGroup = 500;

    ChatterlyWindow *chat() const { return m_controller->messagingWindow(); }

    QString groupMarkup(const QString &group, const QString &messageId, const QString &text) const
    {
        Message message;
        message.setConferenceId(group);
        message.setConferenceName(QStringLiteral("Crew ") + group);
        message.setConferenceParts(QStringLiteral("l%1;%2;").arg(kLogin, kMembers.join(QLatin1Char(';'))));
        message.setConferenceMsgId(messageId);
        message.setConferenceType(1);
        message.setText(text);
        return UserDataMarkup::conferenceStart(message) + UserDataMarkup::conferenceEnd();
    }

    // the round of the message history that the peer announced last is stored
    bool roundStored()
    {
        const QString marker = m_modules.sync->marker(PeerSync::HistoryMsg);
        return QTest::qWaitFor(
                   [&] {
                       return ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT lastHistMsgMarker FROM "
                                                                                  "user_data WHERE id = 1"))
                                  .value(0)
                                  .toString()
                              == marker;
                   },
                   TiedProcess::kEventLimitMs)
               // what the store told the windows after it has reached them
               && passTimersIn(m_controller->database(), 0, TiedProcess::kEventLimitMs);
    }

    // What the store and the conversation have of the user's messages against what the reports
    // make of them; empty when all agree.
    static QString disagreements(const SingleMessagingWidget *conversation, const QVector<Sent> &sent)
    {
        QStringList wrong;
        QHash<QString, QModelIndex> shown;
        const QStandardItemModel *model = conversation->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex row = model->index(r, 0);
            const QString id = row.data(ConferenceMsgIdRole).toString();
            if (!id.isEmpty() && row.data(OutgoingRole).toBool())
                shown.insert(id, row);
        }
        for (int i = 0; i < sent.size() && wrong.size() < 6; ++i) {
            const Sent &s = sent.at(i);
            int expected = SingleMessagingWidget::Read;
            for (const Copy &c : s.copies) {
                const QString where = c.mId > 0 ? QStringLiteral("MId = %1").arg(c.mId)
                                                : QStringLiteral("smsId = '%1'").arg(c.smsId);
                const QVariantList stored = ControllerFixture::storedRow(
                    kLogin, QStringLiteral("SELECT Status, Report, Unread FROM history WHERE %1").arg(where));
                const int storedState =
                    stored.isEmpty() ? -1
                                     : SingleMessagingWidget::chooseConfirmationIconCodeForChat(
                                           stored.value(0).toInt(), stored.value(1).toInt(), stored.value(2).toBool());
                const int must = expectedOf(c, storedState);
                if (storedState != must)
                    wrong << QStringLiteral("message %1 to %2: stored %3, must be %4")
                                 .arg(i)
                                 .arg(c.member, codeName(storedState), codeName(must));
                expected = SingleMessagingWidget::weakerConfirmation(expected, must);
            }
            const auto row = shown.constFind(s.groupMessageId);
            if (row == shown.cend()) {
                wrong << QStringLiteral("message %1 is not shown").arg(i);
                continue;
            }
            const int state = row->data(ConferenceStatusRole).toInt();
            if (state != expected)
                wrong << QStringLiteral("message %1: shown %2, must be %3").arg(i).arg(codeName(state), codeName(expected));
        }
        return wrong.join(QLatin1String("; "));
    }

private slots:
    void initTestCase()
    {
        const QString failed = start(kLogin, kOwnId, {60, 3, 0, 0}, 16, [](const QString &) { return true; });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // older: messages the PBX's history holds before the conversation is opened; typed: messages
    // the user then types, one play of the PBX for each copy ("refuse"; "ignore": never answered,
    // nothing stored; "hold": stored, its answer not sent yet; "answer": stored and answered); steps: the reports, "read <member>" (the member displayed
    // the newest message the PBX holds, an "Update" of its copy) and "all <member>" (the member
    // read everything up to it, an "UpdateAll" of "member@group")
    void marksFollowTheReports_data()
    {
        QTest::addColumn<int>("older");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("many rows, each member displays the newest") << 1500 << QStringList()
                                                                    << QStringList{"read 2006", "read 2009"};
        QTest::newRow("many rows, each member reads all up to the newest")
            << 1500 << QStringList() << QStringList{"all 2006", "all 2009"};
        QTest::newRow("one member reads all, then displays") << 30 << QStringList()
                                                             << QStringList{"all 2009", "read 2006"};
        QTest::newRow("messages the PBX never took, each member reads all")
            << 30 << QStringList{"refuse", "ignore", "answer"} << QStringList{"all 2006", "all 2009"};
        QTest::newRow("messages the PBX never took, each member displays")
            << 30 << QStringList{"ignore", "refuse", "hold"} << QStringList{"read 2009", "read 2006"};
        QTest::newRow("messages the PBX never took, read all and displayed")
            << 30 << QStringList{"refuse", "answer", "ignore", "hold"} << QStringList{"read 2006", "all 2009"};
    }

    void marksFollowTheReports()
    {
        QFETCH(int, older);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, steps);
        const QString group = QString::number(m_nextGroup++);
        const QString key = QStringLiteral("UCONF") + group;
        QVector<Sent> sent;

        // the history's messages, a minute apart, ending an hour ago
        const QDateTime first = QDateTime::currentDateTime().addSecs(-3600 - 60 * older);
        for (int i = 0; i < older; ++i) {
            Sent s;
            s.groupMessageId = QStringLiteral("R%1-%2").arg(group).arg(i);
            PeerSync::MessageRow row;
            row.date = first.addSecs(60 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            row.incoming = false;
            row.unread = true; // not displayed yet
            row.userData = groupMarkup(group, s.groupMessageId, QStringLiteral("m%1").arg(i));
            for (const QString &member : kMembers) {
                row.number = member;
                Copy c;
                c.member = member;
                c.delivered = true;
                c.mId = m_modules.sync->addMessageRow(row);
                s.copies << c;
            }
            sent << s;
        }
        m_modules.sync->announceChange(PeerSync::HistoryMsg);
        QVERIFY(roundStored());

        ChatterlyWindow *window = chat();
        window->createNewMessagingTabFromContactList(QVariant(key));
        SingleMessagingWidget *conversation = window->conversation(key);
        QVERIFY(conversation);
        window->tabs()->setCurrentWidget(window->page(key));
        window->show();
        // every message loaded, the older ones too
        QTRY_COMPARE_WITH_TIMEOUT(disagreements(conversation, sent), QString(), 120000);

        MyTextEdit *editor = conversation->getTextEdit();
        for (int t = 0; t < typed.size(); ++t) {
            const QString play = typed.at(t);
            const PeerSms::SendPlay p = play == QLatin1String("refuse")   ? PeerSms::SendPlay::Refuse
                                        : play == QLatin1String("ignore") ? PeerSms::SendPlay::Ignore
                                                                          : PeerSms::SendPlay::Hold;
            for (int m = 0; m < kMembers.size(); ++m)
                m_sms->playNextSend(p);
            const int playedBefore = m_sms->played().size();
            editor->setFocus();
            QTest::keyClicks(editor, QStringLiteral("typed %1").arg(t));
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(m_sms->played().size() >= playedBefore + kMembers.size(), 60000);
            Sent s;
            for (const auto &done : m_sms->played().mid(playedBefore)) {
                Copy c;
                c.smsId = done.first;
                const QVariantList row = ControllerFixture::storedRow(
                    kLogin, QStringLiteral("SELECT CNumber, conferenceMSGId FROM history WHERE smsId = '%1'").arg(c.smsId));
                c.member = row.value(0).toString();
                s.groupMessageId = row.value(1).toString();
                c.pbx = p == PeerSms::SendPlay::Refuse   ? Copy::Refused
                        : p == PeerSms::SendPlay::Ignore ? Copy::Unanswered
                                                         : Copy::Held;
                if (c.pbx == Copy::Held) {
                    c.mId = m_modules.sync->messageIdOf(c.smsId);
                    QVERIFY(c.mId > 0);
                    const int mId = c.mId;
                    // the PBX's record of it reaches the store
                    QTRY_VERIFY_WITH_TIMEOUT(!ControllerFixture::storedRow(
                                                  kLogin, QStringLiteral("SELECT 1 FROM history WHERE MId = %1").arg(mId))
                                                  .isEmpty(),
                                             60000);
                    if (play == QLatin1String("answer"))
                        QVERIFY(m_sms->answerHeld(c.smsId));
                }
                s.copies << c;
            }
            QVERIFY(!s.groupMessageId.isEmpty());
            sent << s;
            QTRY_COMPARE_WITH_TIMEOUT(disagreements(conversation, sent), QString(), 60000);
        }

        StatementCounter statements(QSqlDatabase::database(DBConnection::threadConnectionName(), false));
        QVERIFY(statements.watching());
        for (const QString &step : qAsConst(steps)) {
            const QString what = step.section(QLatin1Char(' '), 0, 0);
            const QString member = step.section(QLatin1Char(' '), 1);
            // the newest copy of that member the PBX holds
            Copy *newest = nullptr;
            for (Sent &s : sent) {
                for (Copy &c : s.copies) {
                    if (c.member == member && c.pbx == Copy::Held)
                        newest = &c;
                }
            }
            QVERIFY(newest);
            statements.reset();
            if (what == QLatin1String("read")) {
                QVERIFY(newest->smsId.isEmpty()
                            ? m_modules.sync->changeMessageRow(newest->mId, QStringLiteral("Displayed"), QString(),
                                                               QStringLiteral("DisplayedDate"))
                            : m_modules.sync->changeMessage(newest->smsId, QStringLiteral("Displayed"), QString(),
                                                            QStringLiteral("DisplayedDate")));
            } else {
                m_modules.sync->readAllUpTo(newest->mId, member + QLatin1Char('@') + group, true);
            }
            // every copy of the member's up to it that the PBX holds is read
            for (Sent &s : sent) {
                for (Copy &c : s.copies) {
                    if (c.member == member && c.pbx == Copy::Held && c.mId <= newest->mId)
                        c.read = true;
                }
            }
            QVERIFY2(roundStored(), qPrintable(step));
            const int run = statements.count();
            qInfo() << step << "ran" << run << "statements on the window's connection";
            QCOMPARE(disagreements(conversation, sent), QString());
            QVERIFY2(run <= kStatementsPerReport,
                     qPrintable(QStringLiteral("%1: the window's connection ran %2 statements").arg(step).arg(run)));
        }
        window->close();
    }
};

QTEST_MAIN(TestGroupReadMarks)
#include "tst_groupreadmarks.moc"
