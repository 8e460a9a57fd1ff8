// One sent message and what the PBX and the link make of it, in every order: the whole program as
// the controller makes and wires it, logged in to the PBX test peer, with the conversation open in
// the messaging window, where the user types a message and presses Enter. The peer answers the
// send (or refuses it, or drops the link before or after it), reports the message delivered and
// read through its message history as the PBX does, in any order, twice, before the send's answer,
// and restarts; a group message gets the reports of each member.
//
// One checker after every step: each message is stored once (one row for each copy) and shown
// once, with the state the strongest report so far gives (a report never takes a state back); a
// message the PBX does not hold is kept and marked not sent, with "Send again" offered; and the
// wire carried each copy once, under one id of its own (the program sends nothing again by
// itself after a reconnection: sending again is the user's choice).

#include "../mainwindow/controllerfixture.h"
#include "chatterlywindow.h"
#include "conversationitemrole.h"
#include "chatterlytabbackground.h"
#include "messagingtabwidget.h"
#include "mytextedit.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "peersms.h"
#include "peersync.h"
#include "singlemessagingwidget.h"

#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kLogin = QStringLiteral("2003");
// the PBX id of the user: contact 3 of the generated book, extension 2003
const QString kOwnId = QStringLiteral("3");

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

// One message the user sent: a copy for each recipient (one for a chat or an SMS, one for each
// other member of a group), each with what the PBX made of it so far.
struct Copy
{
    QString smsId;
    QString member;        // the recipient's number
    bool held = false;     // the PBX stored it
    bool givenUp = false; // the link reported it not sent (a refusal, a drop before the PBX read it)
    int report = 0;        // the strongest report: 2 delivered, 3 read
};

struct Sent
{
    QString name; // "A", "B", ...
    QString text;
    QVector<Copy> copies;
    QString groupMessageId;
};

} // namespace

class TestSendReports : public QObject, private ControllerFixture::LoggedInUser
{
    Q_OBJECT

    // the keys of the colleagues' conversations, one for each row of a chat or an SMS
    QStringList m_conversations;
    int m_nextColleague = 0;
    int m_nextGroup = 70;
    int m_registrations = 0;

    ChatterlyWindow *chat() const { return m_controller->messagingWindow(); }

    // the link waits briefly before it connects again, so that a drop costs the test little
    void reconnectSoon()
    {
        PBXConnect *link = m_controller->link();
        PBXConnect::Intervals quick = link->intervals();
        quick.reconnect = 300;
        QMetaObject::invokeMethod(link, [link, quick] { link->setIntervals(quick); }, Qt::BlockingQueuedConnection);
    }

    // the messages the program sent, read and typing notices aside
    QList<PeerElement> messagesOnWire() const
    {
        QList<PeerElement> messages;
        for (const PeerElement &request : m_peer.received(QStringLiteral("SMS"), QStringLiteral("Send_REQ"))) {
            if (!PeerSms::isNotice(request))
                messages << request;
        }
        return messages;
    }

    int registrations() const { return m_peer.received(QStringLiteral("SMS"), QStringLiteral("Register_REQ")).size(); }

    // what the conversation shows of a message: its state and how often it is there
    static int shownCount(const QStandardItemModel *model, int role, const QString &value)
    {
        int n = 0;
        for (int r = 0; r < model->rowCount(); ++r)
            n += model->item(r)->data(role).toString() == value ? 1 : 0;
        return n;
    }
    static QModelIndex shownRow(const QStandardItemModel *model, int role, const QString &value)
    {
        for (int r = model->rowCount() - 1; r >= 0; --r) {
            if (model->item(r)->data(role).toString() == value)
                return model->index(r, 0);
        }
        return QModelIndex();
    }

    // the state each copy must show: the PBX's record with its strongest report, or not sent once
    // the link gave it up, or waiting for the PBX's answer
    static int expectedOf(const Copy &c)
    {
        if (c.held)
            return qMax(int(SingleMessagingWidget::Sent), c.report == 3   ? int(SingleMessagingWidget::Read)
                                                           : c.report == 2 ? int(SingleMessagingWidget::Delivered)
                                                                           : int(SingleMessagingWidget::Sent));
        return c.givenUp ? SingleMessagingWidget::Failed : SingleMessagingWidget::Waiting;
    }

    static int expectedOf(const Sent &s)
    {
        int state = SingleMessagingWidget::Read;
        for (const Copy &c : s.copies)
            state = SingleMessagingWidget::weakerConfirmation(state, expectedOf(c));
        return state;
    }

    // Every message sent in the row as the database, the conversation and the wire have it, each
    // line beside what it must be; empty when all agree.
    QString disagreements(SingleMessagingWidget *conversation, const QVector<Sent> &sent, bool group) const
    {
        QStringList wrong;
        const QStandardItemModel *model = conversation->model();
        const QList<PeerElement> wire = messagesOnWire();
        QSet<QString> ids;
        for (const Sent &s : sent) {
            for (const Copy &c : s.copies) {
                if (ids.contains(c.smsId))
                    wrong << QStringLiteral("%1: the id %2 is another copy's too").arg(s.name, c.smsId);
                ids.insert(c.smsId);
                const QVariantList stored = ControllerFixture::storedRow(
                    kLogin, QStringLiteral("SELECT COUNT(*), MAX(Status), MAX(Report), MAX(Unread) FROM history "
                                           "WHERE smsId = '%1'")
                                .arg(c.smsId));
                if (stored.value(0).toInt() != 1)
                    wrong << QStringLiteral("%1 to %2: %3 rows").arg(s.name, c.member).arg(stored.value(0).toInt());
                // what the conversation shows when it is opened again
                const int storedState = SingleMessagingWidget::chooseConfirmationIconCodeForChat(
                    stored.value(1).toInt(), stored.value(2).toInt(), stored.value(3).toBool());
                if (storedState != expectedOf(c))
                    wrong << QStringLiteral("%1 to %2: stored %3, must be %4")
                                 .arg(s.name, c.member, codeName(storedState), codeName(expectedOf(c)));
                int onWire = 0;
                for (const PeerElement &request : wire)
                    onWire += request.value(QStringLiteral("SMSId")) == c.smsId ? 1 : 0;
                if (onWire != 1)
                    wrong << QStringLiteral("%1 to %2: sent %3 times").arg(s.name, c.member).arg(onWire);
            }
            const int role = group ? ConferenceMsgIdRole : SmsIdRole;
            const QString key = group ? s.groupMessageId : s.copies.first().smsId;
            const int shown = shownCount(model, role, key);
            if (shown != 1) {
                wrong << QStringLiteral("%1: shown %2 times").arg(s.name).arg(shown);
                continue;
            }
            const QModelIndex row = shownRow(model, role, key);
            const int state = group ? row.data(ConferenceStatusRole).toInt()
                                    : SingleMessagingWidget::chooseConfirmationIconCodeForChat(
                                          row.data(StatusRole).toInt(), row.data(ReportRole).toInt(),
                                          row.data(UnreadRole).toBool());
            const int expected = expectedOf(s);
            if (state != expected)
                wrong << QStringLiteral("%1: shown %2, must be %3").arg(s.name, codeName(state), codeName(expected));
            if (!group && SingleMessagingWidget::canResend(row) != (expected == SingleMessagingWidget::Failed))
                wrong << QStringLiteral("%1: \"Send again\" %2").arg(s.name, SingleMessagingWidget::canResend(row)
                                                                               ? QStringLiteral("offered")
                                                                               : QStringLiteral("not offered"));
        }
        if (wire.size() != ids.size() + m_sentBefore)
            wrong << QStringLiteral("%1 messages on the wire, %2 sent").arg(wire.size() - m_sentBefore).arg(ids.size());
        return wrong.join(QLatin1String("; "));
    }

    int m_sentBefore = 0;

private slots:
    void initTestCase()
    {
        // colleagues listed in the contacts: one for each row of a chat or an SMS
        const QString failed = start(kLogin, kOwnId, {75, 3, 0, 0}, 22,
                                     [this](const QString &id) { return !contactIdOf(id).isEmpty(); });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        // the conversations' keys while the contacts list shows them (it may show other rows later)
        for (const QString &id : qAsConst(m_colleagues))
            m_conversations << contactIdOf(id);
        QVERIFY(!m_conversations.contains(QString()));
        reconnectSoon();
        m_registrations = registrations();
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // Steps, each "<message> <what>": "send" (typed and sent; the peer holds its answer; with a
    // chat "sendSms" sends it from the conversation's SMS tab to the colleague's phone; with a
    // group one play for each member after a colon, e.g. "send:hold,refuse"), "answer" (the held
    // answers), "delivered" and "read" (reported by the PBX's history, of a group member after a
    // colon), "readAll" (the PBX's history reads every message of the number up to it), "notice"
    // (the colleague's live notice that the user's messages were displayed), and the
    // link's events "refuse", "dropBefore" (dropped before the PBX read it), "dropStored" (stored,
    // dropped before the answer), "dropAnswered" (answered, then dropped), which play a message
    // sent as one step, and "- restart" (the PBX ends every connection).
    void reportsInEveryOrder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("steps");
        const auto row = [](const char *name, const char *kind, const QString &steps) {
            QTest::newRow(name) << QString::fromLatin1(kind) << steps.split(QLatin1String(", "));
        };
        row("answer, delivered, read", "chat", "A send, A answer, A delivered, A read");
        row("delivered before the answer", "chat", "A send, A delivered, A answer, A read");
        row("read before delivered", "chat", "A send, A answer, A read, A delivered");
        row("each report twice", "chat", "A send, A answer, A delivered, A delivered, A read, A read");
        row("refused, the next one read", "chat", "A refuse, B send, B answer, B delivered, B read");
        row("dropped before the PBX read it, the next one read", "chat",
            "A dropBefore, B send, B answer, B read, B delivered");
        row("dropped after the store", "chat", "A dropStored, A delivered, A read");
        row("dropped after the answer", "chat", "A dropAnswered, A read, A delivered");
        row("two at once, answers reversed", "chat",
            "A send, B send, B answer, A answer, B delivered, A delivered, A read");
        row("the later one read first", "chat", "A send, B send, A answer, B answer, A delivered, B read, A read");
        row("the PBX restarts before its answer", "chat", "A send, - restart, A delivered, A read");
        row("sms: answer, delivered", "sms", "A send, A answer, A delivered, A delivered");
        row("sms: delivered before the answer", "sms", "A send, A delivered, A answer");
        row("sms: refused, the next one delivered and read", "sms", "A refuse, B send, B answer, B delivered, B read");
        // the conversation with a colleague holds SMS to the colleague's phone beside the chat: a read
        // of the chat says nothing of the SMS
        row("an SMS, then a chat read", "chat", "A sendSms, A answer, B send, B answer, B read");
        row("an SMS, then a chat read up to it", "chat", "A sendSms, A answer, B send, B answer, B readAll");
        row("a chat read up to it, an SMS between", "chat",
            "A send, A answer, B sendSms, B answer, C send, C answer, C readAll");
        row("the colleague's live notice", "chat", "A send, A answer, B send, B answer, B notice");
        row("the colleague's live notice, an SMS and a refused chat before", "chat",
            "A sendSms, A answer, B refuse, C send, C answer, C notice");
        row("sms: two at once, answers reversed", "sms", "A send, B send, B answer, A answer, B delivered, A delivered");
        row("sms: dropped after the store, answered by the history", "sms", "A dropStored, A delivered, B send, B answer");
        row("sms: the PBX restarts before its answer", "sms", "A send, - restart, A delivered");
        row("group: each member's reports", "group",
            "A send:hold,hold, A answer, A delivered:2006, A read:2006, A delivered:2009, A read:2009");
        row("group: reports before the answers, twice", "group",
            "A send:hold,hold, A read:2009, A delivered:2006, A answer, A read:2009, A read:2006");
        row("group: the later one read first", "group",
            "A send:hold,hold, B send:hold,hold, A answer, B answer, A delivered:2006, A delivered:2009, "
            "B read:2006, B read:2009");
        row("group: one copy refused, the other read", "group",
            "A send:refuse,hold, A answer, A delivered:2009, A read:2009");
        row("group: one copy dropped before the PBX read it", "group",
            "A send:hold,dropBefore, A read:2006, B send:hold,hold, B answer, B read:2009, B read:2006");
    }

    void reportsInEveryOrder()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, steps);
        const bool group = kind == QLatin1String("group");
        const bool sms = kind == QLatin1String("sms");
        ChatterlyWindow *window = chat();
        // each row in a conversation of its own: a read report reads what came before it
        QString key;
        if (group) {
            // a colleague's group the user is in: the user answers in it
            const QString id = QString::number(m_nextGroup++);
            const QString smsId = m_sms->receiveGroupMessage(QStringLiteral("2006"), id, QStringLiteral("Team %1").arg(id),
                                                             QStringLiteral("l2006;2003;2009;"), QStringLiteral("Hello all"));
            QTRY_VERIFY_WITH_TIMEOUT(!ControllerFixture::storedRow(
                                          kLogin, QStringLiteral("SELECT 1 FROM history WHERE smsId = '%1'").arg(smsId))
                                          .isEmpty(),
                                     60000);
            key = QStringLiteral("UCONF") + id;
        } else {
            QVERIFY2(m_nextColleague < m_conversations.size(), "too few colleagues in the book");
            key = m_conversations.at(m_nextColleague++);
        }
        window->createNewMessagingTabFromContactList(QVariant(key));
        SingleMessagingWidget *conversation = window->conversation(key);
        QVERIFY(conversation);
        window->tabs()->setCurrentWidget(window->page(key));
        if (sms) {
            // the conversation's SMS tab, as the user picks it
            auto *modes = conversation->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            QVERIFY(modes);
            modes->setCurrentIndex(1);
            QVERIFY(conversation->getIsSmsMode());
            QVERIFY(!conversation->getCurrentNumber().isEmpty());
        }
        MyTextEdit *editor = conversation->getTextEdit();
        m_sentBefore = messagesOnWire().size();

        QVector<Sent> sent;
        const auto find = [&sent](const QString &name) -> Sent * {
            for (Sent &s : sent) {
                if (s.name == name)
                    return &s;
            }
            return nullptr;
        };
        // the copy of a member (the only one outside a group)
        const auto copyOf = [](Sent *s, const QString &member) -> Copy * {
            for (Copy &c : s->copies) {
                if (member.isEmpty() || c.member == member)
                    return &c;
            }
            return nullptr;
        };
        // a read report reads every earlier copy the PBX holds to the same recipient
        const auto readUpTo = [&sent](const Copy &read) {
            for (Sent &s : sent) {
                for (Copy &c : s.copies) {
                    if (c.member == read.member && c.held)
                        c.report = 3;
                    if (&c == &read)
                        return;
                }
            }
        };

        for (const QString &step : qAsConst(steps)) {
            const QString name = step.section(QLatin1Char(' '), 0, 0);
            const QString what = step.section(QLatin1Char(' '), 1).section(QLatin1Char(':'), 0, 0);
            const QString arg = step.section(QLatin1Char(':'), 1);
            const QString where = QStringLiteral("after \"%1\"").arg(step);
            bool dropped = false;
            if (what == QLatin1String("restart")) {
                m_peer.closeClients();
                for (Sent &s : sent) {
                    for (Copy &c : s.copies)
                        c.givenUp = c.givenUp || !c.held;
                }
                dropped = true;
            } else if (what == QLatin1String("send") || what == QLatin1String("sendSms") || what == QLatin1String("refuse")
                       || what.startsWith(QLatin1String("drop"))) {
                // the plays of the copies, in the order the members are written
                QStringList plays = arg.isEmpty() ? QStringList{what.startsWith(QLatin1String("send")) ? QStringLiteral("hold") : what}
                                                  : arg.split(QLatin1Char(','));
                for (const QString &play : qAsConst(plays)) {
                    const PeerSms::SendPlay p = play == QLatin1String("hold")         ? PeerSms::SendPlay::Hold
                                                : play == QLatin1String("refuse")     ? PeerSms::SendPlay::Refuse
                                                : play == QLatin1String("dropBefore") ? PeerSms::SendPlay::DropBeforeRead
                                                : play == QLatin1String("dropStored") ? PeerSms::SendPlay::DropAfterStore
                                                                                      : PeerSms::SendPlay::DropAfterAnswer;
                    m_sms->playNextSend(p);
                }
                const int playedBefore = m_sms->played().size();
                Sent s;
                s.name = name;
                s.text = QStringLiteral("%1 %2 %3").arg(name, QLatin1String(QTest::currentDataTag())).left(60);
                // an SMS of a chat conversation from its SMS tab, as the user picks it
                auto *modes = conversation->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
                QVERIFY(modes);
                if (what == QLatin1String("sendSms"))
                    modes->setCurrentIndex(1);
                editor->setFocus();
                QTest::keyClicks(editor, s.text);
                QTest::keyClick(editor, Qt::Key_Return);
                QTRY_VERIFY2_WITH_TIMEOUT(m_sms->played().size() >= playedBefore + plays.size(), qPrintable(where), 60000);
                const auto played = m_sms->played().mid(playedBefore);
                for (int i = 0; i < played.size(); ++i) {
                    Copy c;
                    c.smsId = played.at(i).first;
                    const QVariantList row = ControllerFixture::storedRow(
                        kLogin, QStringLiteral("SELECT CNumber, conferenceMSGId FROM history WHERE smsId = '%1'").arg(c.smsId));
                    c.member = row.value(0).toString();
                    s.groupMessageId = row.value(1).toString();
                    const PeerSms::SendPlay p = played.at(i).second;
                    c.held = p != PeerSms::SendPlay::Refuse && p != PeerSms::SendPlay::DropBeforeRead;
                    c.givenUp = p == PeerSms::SendPlay::Refuse || p == PeerSms::SendPlay::DropBeforeRead;
                    dropped = dropped || playDrops(p);
                    s.copies << c;
                }
                QCOMPARE(s.copies.size(), plays.size());
                sent << s;
                if (what == QLatin1String("sendSms") && !sms)
                    modes->setCurrentIndex(0);
            } else {
                Sent *s = find(name);
                QVERIFY2(s, qPrintable(step));
                if (what == QLatin1String("answer")) {
                    for (const Copy &c : qAsConst(s->copies))
                        m_sms->answerHeld(c.smsId);
                } else {
                    Copy *c = copyOf(s, arg);
                    QVERIFY2(c && c->held, qPrintable(step));
                    if (what == QLatin1String("delivered")) {
                        QVERIFY(m_modules.sync->changeMessage(c->smsId, QStringLiteral("Report"), QStringLiteral("Delivered"),
                                                              QStringLiteral("ReportDate")));
                        c->report = qMax(c->report, 2);
                    } else if (what == QLatin1String("notice")) {
                        // the colleague's live notice: every chat message the PBX holds is displayed
                        m_sms->receiveDisplayed(c->member);
                        for (Sent &earlier : sent) {
                            for (Copy &e : earlier.copies) {
                                if (e.member == c->member && e.held)
                                    e.report = 3;
                            }
                        }
                    } else if (what == QLatin1String("readAll")) {
                        // the PBX's read of everything of that number up to it
                        const int mId = m_modules.sync->messageIdOf(c->smsId);
                        QVERIFY(mId > 0);
                        m_modules.sync->readAllUpTo(mId, c->member, true);
                        readUpTo(*c);
                    } else {
                        QVERIFY(m_modules.sync->changeMessage(c->smsId, QStringLiteral("Displayed"), QString(),
                                                              QStringLiteral("DisplayedDate")));
                        readUpTo(*c);
                    }
                }
            }
            if (dropped) {
                // the link comes back by itself before the user types on
                QTRY_VERIFY2_WITH_TIMEOUT(registrations() > m_registrations, qPrintable(where), 60000);
                QTRY_VERIFY2_WITH_TIMEOUT(window->isConnected(), qPrintable(where), 60000);
            }
            m_registrations = registrations();
            QTRY_COMPARE_WITH_TIMEOUT(disagreements(conversation, sent, group), QString(), 30000);
        }
        window->close();
    }

private:
    static bool playDrops(PeerSms::SendPlay p)
    {
        return p == PeerSms::SendPlay::DropBeforeRead || p == PeerSms::SendPlay::DropAfterStore
               || p == PeerSms::SendPlay::DropAfterAnswer;
    }
};

QTEST_MAIN(TestSendReports)
#include "tst_sendreports.moc"
