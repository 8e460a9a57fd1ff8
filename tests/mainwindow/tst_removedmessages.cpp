// Messages the PBX deletes from its history while their conversation is open in the messaging
// window, with the program's objects as the controller makes and wires them against the PBX test
// peer (the deletion reaches the program as the PBX sends it: a "DelRow" row of its message
// history). A sweep over orders of deletions, new messages and the reading of the conversation's
// older rows, for a conversation with a colleague and for a group conversation, each open behind
// the tab in front: after every step the conversation shows what the store holds (no message
// twice, none the store no longer holds, every one once its older rows are in), its tab counts
// the unread messages the store counts and calls for attention only while there are any, and the
// main window's Recents row names the newest message with the same count. The same holds when
// the store itself trims its oldest rows or notes past their limits, and the new-message pop-up
// takes back a message the PBX deletes while it announces it.
#include "../common/poolhold.h"
#include "../common/timerpass.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conversationitemrole.h"
#include "historyhousekeeping.h"
#include "historyitemrole.h"
#include "mainwindow.h"
#include "message.h"
#include "messageboxsms.h"
#include "messagingtabwidget.h"
#include "myfastlistview.h"
#include "nimbletalker.h"
#include "peersms.h"
#include "peersync.h"
#include "singlemessagingwidget.h"
#include "tabbarform.h"
#include "userdatamarkup.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>

namespace {

const QString kLogin = QStringLiteral("2003");
// the PBX id of the user: contact 3 of the generated book, extension 2003
const QString kOwnId = QStringLiteral("3");
// messages of the conversation before the unread ones: more than its first page shows
const int kOlder = 90;

QString extensionOf(const QString &id)
{
    return QString::number(2000 + id.toInt());
}

// One conversation of a case, as the store and the window know it.
struct Conversation
{
    QString key;    // the messaging window's
    QString number; // the colleague's extension
    QString group;  // the conference id, empty for a one-to-one conversation
    QString parts;
    // the MIds the peer gave its messages, oldest first (deleted ones stay listed)
    QVector<int> mIds;
    // the group message id of each MId
    QHash<int, QString> groupIds;
    // the HIds of calls with the colleague, oldest first (a one-to-one conversation's)
    QVector<int> hIds;
};

// What the store holds of a conversation, read over a connection of the test's own.
struct Stored
{
    QString error;
    QSet<QString> ids; // MIds, or a group's message ids
    QSet<QString> calls; // HIds
    int unread = 0;
    QStringList newestTexts; // the texts of the rows at the newest time
};

Stored storedOf(const Conversation &c)
{
    Stored out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("removalcheck"));
        db.setDatabaseName(DBConnection::databasePath(kLogin));
        const QString where = c.group.isEmpty() ? QStringLiteral("source = 2 AND conferenceID IS NULL AND CNumber = ?")
                                                : QStringLiteral("source = 2 AND conferenceID = ?");
        const QString bound = c.group.isEmpty() ? c.number : c.group;
        QSqlQuery q(db);
        const auto run = [&](const QString &sql, int binds) {
            q.prepare(sql);
            for (int i = 0; i < binds; ++i)
                q.addBindValue(bound);
            if (q.exec())
                return true;
            out.error = q.lastError().text();
            return false;
        };
        if (!db.open()) {
            out.error = db.lastError().text();
        } else {
            if (run(QStringLiteral("SELECT %1 FROM history WHERE %2")
                        .arg(c.group.isEmpty() ? QStringLiteral("MId") : QStringLiteral("conferenceMSGId"), where),
                    1)) {
                while (q.next())
                    out.ids.insert(q.value(0).toString());
            }
            if (c.group.isEmpty()
                && run(QStringLiteral("SELECT HId FROM history WHERE source = 1 AND conferenceID IS NULL AND CNumber = ?"),
                       1)) {
                while (q.next())
                    out.calls.insert(q.value(0).toString());
            }
            if (run(QStringLiteral("SELECT COUNT(*) FROM history WHERE Unread = 1 AND HType != 1 AND HType != 18 AND "
                                   "HType != 20 AND %1")
                        .arg(where),
                    1)
                && q.next())
                out.unread = q.value(0).toInt();
            if (run(QStringLiteral("SELECT text FROM history WHERE %1 AND StartTime = (SELECT MAX(StartTime) FROM "
                                   "history WHERE %1)")
                        .arg(where),
                    2)) {
                while (q.next())
                    out.newestTexts << q.value(0).toString().trimmed();
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("removalcheck"));
    return out;
}

// whether the store holds a row with that id (MId of a message, HId of a call)
bool stores(const char *column, int id)
{
    return ControllerFixture::storedRow(
               kLogin, QStringLiteral("SELECT COUNT(*) FROM history WHERE %1 = %2").arg(QLatin1String(column)).arg(id))
               .value(0)
               .toInt()
           > 0;
}

bool storesMId(int mId)
{
    return stores("MId", mId);
}

} // namespace

class TestRemovedMessages : public QObject, private ControllerFixture::LoggedInUser
{
    Q_OBJECT

    int m_next = 0;
    int m_serial = 0;
    Conversation m_front;
    // the pop-up's colleagues and group
    Conversation m_popupA;
    Conversation m_popupB;
    Conversation m_popupG;
    bool m_poolHeld = false;
    // An old message that arrived late stands below the "New" bar, and the tab counts every
    // message from the colleague below the bar: the count is compared again once the
    // conversation is read anew.
    bool m_lateRowCounted = false;

    ChatterlyWindow *chat() const { return m_controller->messagingWindow(); }

    QString nextColleague() { return m_next < m_colleagues.size() ? m_colleagues.at(m_next++) : QString(); }

    QString groupMarkup(const Conversation &c, const QString &messageId, const QString &text) const
    {
        Message message;
        message.setConferenceId(c.group);
        message.setConferenceName(QStringLiteral("Crew ") + c.group);
        message.setConferenceParts(c.parts);
        message.setConferenceMsgId(messageId);
        message.setConferenceType(1);
        message.setText(text);
        return UserDataMarkup::conferenceStart(message) + UserDataMarkup::conferenceEnd();
    }

    // A conversation with a colleague (or a group with them) whose older messages the PBX's
    // history holds: `older` of them, read, one a day back from yesterday, and stored by the program.
    Conversation makeConversation(bool group, int older)
    {
        const QString id = nextColleague();
        Conversation c;
        if (id.isEmpty())
            return c;
        c.number = extensionOf(id);
        if (group) {
            c.group = QStringLiteral("77") + id;
            c.parts = QStringLiteral("l") + kLogin + QLatin1Char(';') + c.number + QLatin1Char(';');
            c.key = QStringLiteral("UCONF") + c.group;
        } else {
            c.key = contactIdOf(id);
        }
        const QDateTime first = QDateTime::currentDateTime().addDays(-older - 1);
        for (int i = 0; i < older; ++i) {
            PeerSync::MessageRow row;
            row.date = first.addDays(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // a group's own messages have a row for each recipient: the colleague's only here
            row.incoming = group || i % 3 != 0;
            row.number = c.number;
            const QString text = QStringLiteral("o%1-%2").arg(c.number).arg(i);
            QString messageId;
            if (group) {
                messageId = QStringLiteral("G%1-%2").arg(c.group).arg(i);
                row.userData = groupMarkup(c, messageId, text);
            } else {
                row.text = text;
            }
            const int mId = m_modules.sync->addMessageRow(row);
            c.mIds << mId;
            if (group)
                c.groupIds.insert(mId, messageId);
        }
        m_modules.sync->announceChange(PeerSync::HistoryMsg);
        const int last = c.mIds.isEmpty() ? 0 : c.mIds.last();
        if (last && !QTest::qWaitFor([last] { return storesMId(last); }, TiedProcess::kEventLimitMs))
            c.key.clear();
        if (!group && older > 80) {
            // two calls with the colleague: one among the older rows, one of the first page
            for (int day : {10, older - 10}) {
                PeerSync::CallRow call;
                call.start = first.addDays(day).addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                call.kind = QStringLiteral("InCall");
                call.number = c.number;
                call.duration = 42;
                c.hIds << m_modules.sync->addCallRow(call);
            }
            m_modules.sync->announceChange(PeerSync::HistoryCall);
            const int call = c.hIds.last();
            if (!QTest::qWaitFor([call] { return stores("HId", call); }, TiedProcess::kEventLimitMs))
                c.key.clear();
        }
        return c;
    }

    // a new message of the colleague reaches the program live, and the PBX's history holds it
    bool receive(Conversation &c)
    {
        const QString text = QStringLiteral("n%1-%2").arg(c.number).arg(++m_serial);
        const QString smsId = c.group.isEmpty()
                                  ? m_sms->receiveChat(c.number, text)
                                  : m_sms->receiveGroupMessage(c.number, c.group, QStringLiteral("Crew ") + c.group,
                                                               c.parts, text);
        const int mId = m_modules.sync->messageIdOf(smsId);
        if (mId <= 0)
            return false;
        c.mIds << mId;
        if (!c.group.isEmpty())
            c.groupIds.insert(mId, smsId);
        return QTest::qWaitFor([mId] { return storesMId(mId); }, TiedProcess::kEventLimitMs);
    }

    // a message of some days ago reaches the PBX's history only now (among the older rows)
    bool receiveOlder(Conversation &c)
    {
        PeerSync::MessageRow row;
        row.date = QDateTime::currentDateTime().addDays(-20).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        row.incoming = true;
        row.number = c.number;
        const QString text = QStringLiteral("d%1-%2").arg(c.number).arg(++m_serial);
        const QString messageId = QStringLiteral("D%1-%2").arg(c.number).arg(m_serial);
        if (c.group.isEmpty())
            row.text = text;
        else
            row.userData = groupMarkup(c, messageId, text);
        const int mId = m_modules.sync->addMessageRow(row);
        c.mIds.prepend(mId);
        if (!c.group.isEmpty())
            c.groupIds.insert(mId, messageId);
        m_modules.sync->announceChange(PeerSync::HistoryMsg);
        return QTest::qWaitFor([mId] { return storesMId(mId); }, TiedProcess::kEventLimitMs);
    }

    // the PBX deletes the call from its history; the program's store follows
    bool deleteCall(int hId)
    {
        m_modules.sync->deleteCall(hId);
        m_modules.sync->announceChange(PeerSync::HistoryCall);
        const QString marker = m_modules.sync->marker(PeerSync::HistoryCall);
        return QTest::qWaitFor(
            [&] {
                return ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT lastHistoryMarker FROM user_data "
                                                                           "WHERE id = 1"))
                           .value(0)
                           .toString()
                       == marker;
            },
            TiedProcess::kEventLimitMs)
               && !stores("HId", hId);
    }

    // the PBX deletes the message from its history; the program's store follows
    bool deleteMessage(int mId, bool stored = true)
    {
        m_modules.sync->deleteMessage(mId);
        m_modules.sync->announceChange(PeerSync::HistoryMsg);
        const QString marker = m_modules.sync->marker(PeerSync::HistoryMsg);
        // the round that brought the deletion is over once its marker is stored
        const bool over = QTest::qWaitFor(
            [&] {
                return ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT lastHistMsgMarker FROM user_data "
                                                                           "WHERE id = 1"))
                           .value(0)
                           .toString()
                       == marker;
            },
            TiedProcess::kEventLimitMs);
        return over && (!stored || !storesMId(mId));
    }

    // What is wrong with what the window shows of the conversation against the store, empty when
    // nothing is. The Recents list is built on the global pool: it is looked at while the pool
    // runs.
    QString misshown(const Conversation &c)
    {
        const Stored stored = storedOf(c);
        if (!stored.error.isEmpty())
            return stored.error;
        SingleMessagingWidget *w = chat()->conversation(c.key);
        ChatterlyTabBackground *page = chat()->page(c.key);
        if (!w || !page || !page->getTabBarForm())
            return QStringLiteral("the conversation is not open");
        QStringList wrong;
        QSet<QString> shown;
        QSet<QString> shownCalls;
        const int role = c.group.isEmpty() ? MIdRole : ConferenceMsgIdRole;
        for (int r = 0; r < w->model()->rowCount(); ++r) {
            const QModelIndex row = w->model()->index(r, 0);
            const bool call = row.data(SourceRole).toInt() == 1;
            const QString id = row.data(call ? int(HIdRole) : role).toString();
            if (id.isEmpty())
                continue;
            QSet<QString> &seen = call ? shownCalls : shown;
            const QString what = (call ? QStringLiteral("call ") : QStringLiteral("message ")) + id;
            if (seen.contains(id))
                wrong << what + QStringLiteral(" shown twice");
            seen.insert(id);
            if (!(call ? stored.calls : stored.ids).contains(id))
                wrong << what + QStringLiteral(" shown, not stored");
        }
        if (w->isFullyLoaded()) {
            for (const QString &id : stored.ids) {
                if (!shown.contains(id))
                    wrong << QStringLiteral("message ") + id + QStringLiteral(" stored, not shown");
            }
            for (const QString &id : stored.calls) {
                if (!shownCalls.contains(id))
                    wrong << QStringLiteral("call ") + id + QStringLiteral(" stored, not shown");
            }
        }
        const int counted = page->getTabBarForm()->getUnreadCount();
        if (counted != stored.unread && !(m_lateRowCounted && &c != &m_front))
            wrong << QStringLiteral("the tab counts %1 unread, the store %2").arg(counted).arg(stored.unread);
        const bool attention = page->tabState() == ChatterlyTabBackground::NEWMESSAGE
                               || page->tabState() == ChatterlyTabBackground::NEWMESSAGEandCALL;
        if (attention != (stored.unread > 0))
            wrong << QStringLiteral("the tab %1 for attention with %2 unread")
                         .arg(attention ? QStringLiteral("calls") : QStringLiteral("does not call"))
                         .arg(stored.unread);
        if (!m_poolHeld) {
            const QModelIndex recent =
                ControllerFixture::entryOf(m_window->recentsModel(), HistoryItemRole::ContactId, c.key);
            const QString preview = recent.data(HistoryItemRole::MessageText).toString();
            if (!recent.isValid())
                wrong << QStringLiteral("no Recents row");
            // a group's row names the group, not its last message
            else if (c.group.isEmpty() && !std::any_of(stored.newestTexts.cbegin(), stored.newestTexts.cend(),
                                  [&preview](const QString &text) { return preview.endsWith(text); }))
                wrong << QStringLiteral("Recents shows \"%1\", the newest stored: %2")
                             .arg(preview, stored.newestTexts.join(QLatin1String(", ")));
            const int listed = recent.data(HistoryItemRole::UnreadCount).toInt();
            if (recent.isValid() && listed != stored.unread)
                wrong << QStringLiteral("Recents counts %1 unread, the store %2").arg(listed).arg(stored.unread);
        }
        return wrong.join(QStringLiteral("; "));
    }

    // whether the conversation shows the message with that MId
    bool showsMessage(const Conversation &c, int mId) const
    {
        SingleMessagingWidget *w = chat()->conversation(c.key);
        const QString id = c.group.isEmpty() ? QString::number(mId) : c.groupIds.value(mId);
        const int role = c.group.isEmpty() ? MIdRole : ConferenceMsgIdRole;
        for (int r = 0; w && r < w->model()->rowCount(); ++r) {
            if (w->model()->index(r, 0).data(role).toString() == id)
                return true;
        }
        return false;
    }

    // the conversation opened as from the contacts list (a group as the main window's group
    // builder opens it)
    bool open(const Conversation &c)
    {
        if (c.group.isEmpty())
            chat()->createNewMessagingTabFromContactList(c.key);
        else
            chat()->createNewMessagingTabFromContactList(c.key, QStringLiteral("Crew ") + c.group, c.parts,
                                                         tATTACHMENT_CONFERENCE_TYPE(1));
        return chat()->conversation(c.key) != nullptr;
    }

private slots:
    void initTestCase()
    {
        const QString failed = start(kLogin, kOwnId, {200, 3, 20, 20}, 54,
                                     [this](const QString &id) { return !contactIdOf(id).isEmpty(); });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_window->show();
        // the tab in front of every case's conversation: a short conversation of its own
        m_front = makeConversation(false, 3);
        QVERIFY(!m_front.key.isEmpty());
        QVERIFY(open(m_front));
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    void deletionsFollowTheOpenConversation_data()
    {
        // Before the steps the conversation holds kOlder read messages and is opened behind the
        // tab in front while the reading of its older rows waits (the pool is held); then three
        // new messages arrive, unread. Steps:
        //   s: the PBX deletes a message of the first page, t: one among the older rows,
        //   l: the last message, u: an unread one that is not the last,
        //   n: a new message arrives, r: the older rows are read and laid out,
        //   f: the PBX deletes a message of the conversation in front,
        //   x: a message the program never stored,
        //   o: a message of 20 days ago reaches the PBX's history only now (among the older rows),
        //   c: the PBX deletes a call with the colleague among the older rows, d: one of the first
        //      page (one-to-one conversations only)
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("group");
        const QVector<QPair<const char *, const char *>> orders{
            {"a shown message", "sr"},
            {"one among the older rows not read yet", "tr"},
            {"one among the older rows once they are in", "rt"},
            {"the last message", "lr"},
            {"an unread message, then the last", "ulr"},
            {"every unread message", "ull" },
            {"the last, then a new message arrives", "lnr"},
            {"a new message arrives, then it goes", "nlr"},
            {"while the older rows are read", "strl"},
            {"a message of the conversation in front", "fr"},
            {"a message never stored", "xr"},
            {"an older message arrives while the older rows are read", "or"},
            {"an older message arrives, one goes, then they are read", "otr"},
            {"one goes, then an older message arrives, all are read", "tror"},
        };
        for (const auto &order : orders) {
            QTest::addRow("%s (chat)", order.first) << QString::fromLatin1(order.second) << false;
            QTest::addRow("%s (group)", order.first) << QString::fromLatin1(order.second) << true;
        }
        QTest::addRow("calls, one among the older rows and one shown") << QStringLiteral("cdr") << false;
        QTest::addRow("calls, once the older rows are in") << QStringLiteral("rcd") << false;
    }

    void deletionsFollowTheOpenConversation()
    {
        QFETCH(QString, steps);
        QFETCH(bool, group);
        Conversation c = makeConversation(group, kOlder);
        QVERIFY2(!c.key.isEmpty(), "too few colleagues in the book, or their messages were not stored");
        // a failed check leaves the pool held no longer than the case
        const auto released = qScopeGuard([this] { m_poolHeld = m_lateRowCounted = false; });

        PoolHold pool;
        QTRY_VERIFY(pool.holding());
        m_poolHeld = true;
        QVERIFY(open(c));
        chat()->tabs()->setCurrentWidget(chat()->page(m_front.key));
        QVERIFY(!chat()->conversation(c.key)->isFullyLoaded());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(receive(c));
            QTRY_VERIFY_WITH_TIMEOUT(showsMessage(c, c.mIds.last()), 30000);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(misshown(c).isEmpty(), qPrintable(QStringLiteral("opened: ") + misshown(c)), 30000);

        // the messages still held by the PBX, oldest first
        QVector<int> held = c.mIds;
        const auto take = [&held](int index) { return held.takeAt(index < 0 ? held.size() + index : index); };
        for (const QChar step : steps) {
            switch (step.toLatin1()) {
            case 's':
                m_lateRowCounted = false;
                QVERIFY(deleteMessage(take(-10)));
                break;
            case 't':
                m_lateRowCounted = false;
                QVERIFY(deleteMessage(take(5)));
                break;
            case 'l':
                m_lateRowCounted = false;
                QVERIFY(deleteMessage(take(-1)));
                break;
            case 'u':
                m_lateRowCounted = false;
                QVERIFY(deleteMessage(take(-2)));
                break;
            case 'n':
                QVERIFY(receive(c));
                held << c.mIds.last();
                QTRY_VERIFY_WITH_TIMEOUT(showsMessage(c, c.mIds.last()), 30000);
                break;
            case 'r':
                pool.release();
                m_poolHeld = false;
                QTRY_VERIFY_WITH_TIMEOUT(chat()->conversation(c.key)->isFullyLoaded(), 30000);
                break;
            case 'f':
                QVERIFY(m_front.mIds.size() > 1);
                QVERIFY(deleteMessage(m_front.mIds.takeFirst()));
                break;
            case 'x':
                QVERIFY(deleteMessage(987654, false));
                break;
            case 'o':
                QVERIFY(receiveOlder(c));
                held.prepend(c.mIds.first());
                // it comes after the rows shown, with what arrived
                QTRY_VERIFY_WITH_TIMEOUT(showsMessage(c, c.mIds.first()), 30000);
                m_lateRowCounted = true;
                break;
            case 'c':
                QVERIFY(c.hIds.size() == 2);
                QVERIFY(deleteCall(c.hIds.first()));
                break;
            case 'd':
                QVERIFY(c.hIds.size() == 2);
                QVERIFY(deleteCall(c.hIds.last()));
                break;
            default:
                QFAIL("unknown step");
            }
            QTRY_VERIFY2_WITH_TIMEOUT(misshown(c).isEmpty(),
                                      qPrintable(QStringLiteral("after %1 of %2: %3").arg(step).arg(steps, misshown(c))),
                                      30000);
            QTRY_VERIFY2_WITH_TIMEOUT(misshown(m_front).isEmpty(),
                                      qPrintable(QStringLiteral("the tab in front, after %1 of %2: %3")
                                                     .arg(step)
                                                     .arg(steps, misshown(m_front))),
                                      30000);
        }
        pool.release();
        m_poolHeld = false;
        QTRY_VERIFY_WITH_TIMEOUT(chat()->conversation(c.key)->isFullyLoaded(), 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(misshown(c).isEmpty(),
                                  qPrintable(QStringLiteral("at the end of %1: %2").arg(steps, misshown(c))), 30000);
    }

    // The new-message pop-up while the PBX deletes messages it announces (it stays until it is
    // clicked). Steps: "a", "b" a new message of one of two colleagues, "g" one of a group, "c" a
    // missed call of the first colleague, "-N" the PBX deletes the N-th message of the case
    // (counted from 1), "-o" an older message of the first colleague the pop-up never showed.
    // After every step the pop-up announces what is left of it, in the order it came, and shows
    // only while something is: one sender's message with its text, two senders as the icon.
    void popUpTakesBackDeletedMessages_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("the only message") << QStringList{"a", "-1"};
        QTest::newRow("the later of two") << QStringList{"a", "a", "-2"};
        QTest::newRow("the first of two") << QStringList{"a", "a", "-1"};
        QTest::newRow("both of two") << QStringList{"a", "a", "-2", "-1"};
        QTest::newRow("one of two senders") << QStringList{"a", "b", "-2"};
        QTest::newRow("the first of two senders") << QStringList{"a", "b", "-1"};
        QTest::newRow("a group's message") << QStringList{"g", "-1"};
        QTest::newRow("a group's message beside a colleague's") << QStringList{"a", "g", "-2"};
        QTest::newRow("a message beside a missed call") << QStringList{"c", "a", "-1"};
        QTest::newRow("one the pop-up never showed") << QStringList{"a", "-o"};
        QTest::newRow("one goes, another comes") << QStringList{"a", "-1", "b"};
    }

    void popUpTakesBackDeletedMessages()
    {
        QFETCH(QStringList, steps);
        MessageBoxSMS *popup = m_controller->newMessagePopup();
        if (m_popupA.key.isEmpty()) {
            m_popupA = makeConversation(false, 3);
            m_popupB = makeConversation(false, 3);
            m_popupG = makeConversation(true, 3);
            QVERIFY2(!m_popupA.key.isEmpty() && !m_popupB.key.isEmpty() && !m_popupG.key.isEmpty(),
                     "too few colleagues in the book, or their messages were not stored");
            // the pop-up stays until it is dealt with, as the user chose in the settings
            const QString unchosen = ControllerFixture::chooseBubble(*m_controller, 1, MessageBoxSMS::untilClicked);
            QVERIFY2(unchosen.isEmpty(), qPrintable(unchosen));
        }
        auto *close = popup->findChild<QPushButton *>(QStringLiteral("pushButton"));
        QVERIFY(close);
        // the user closes it at the end, also when a check failed
        const auto closed = qScopeGuard([popup, close] {
            if (popup->isVisible())
                QTest::mouseClick(close, Qt::LeftButton);
        });
        // what the pop-up announces: the conversation, the MId (0 for a call) and the text
        struct Shown
        {
            const Conversation *c;
            int mId;
            QString text;
        };
        QVector<Shown> shown;
        QVector<int> received;
        auto *body = popup->findChild<QLabel *>(QStringLiteral("labelText"));
        QVERIFY(body);
        const auto wrong = [&]() -> QString {
            QStringList out;
            if (popup->isVisible() != !shown.isEmpty())
                return popup->isVisible() ? QStringLiteral("shown with nothing to announce")
                                          : QStringLiteral("hidden with %1 to announce").arg(shown.size());
            if (shown.isEmpty())
                return QString();
            int messages = 0;
            QSet<QString> senders;
            for (const Shown &s : shown) {
                messages += s.mId > 0 ? 1 : 0;
                senders.insert(s.c->key);
            }
            if (popup->messageCount() != messages)
                out << QStringLiteral("%1 messages counted, %2 left").arg(popup->messageCount()).arg(messages);
            if (popup->missedCallCount() != shown.size() - messages)
                out << QStringLiteral("%1 calls counted, %2 left").arg(popup->missedCallCount()).arg(shown.size() - messages);
            if (popup->isCompact() != (senders.size() > 1))
                out << QStringLiteral("compact: %1 with %2 senders").arg(popup->isCompact()).arg(senders.size());
            if (senders.size() == 1 && popup->clickKey() != shown.first().c->key)
                out << QStringLiteral("a click opens %1, not %2").arg(popup->clickKey(), shown.first().c->key);
            if (shown.size() == 1 && !body->text().contains(shown.first().text))
                out << QStringLiteral("it shows \"%1\", not \"%2\"").arg(body->text(), shown.first().text);
            return out.join(QLatin1String("; "));
        };
        for (const QString &step : qAsConst(steps)) {
            if (step == QLatin1String("a") || step == QLatin1String("b") || step == QLatin1String("g")) {
                Conversation &c = step == QLatin1String("a") ? m_popupA : step == QLatin1String("b") ? m_popupB : m_popupG;
                QVERIFY(receive(c));
                received << c.mIds.last();
                const QString text = ControllerFixture::storedRow(
                                         kLogin, QStringLiteral("SELECT text FROM history WHERE MId = %1").arg(c.mIds.last()))
                                         .value(0)
                                         .toString();
                shown.append({&c, c.mIds.last(), c.group.isEmpty() ? text : QString()});
            } else if (step == QLatin1String("c")) {
                PeerSync::CallRow call;
                call.start = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                call.kind = QStringLiteral("Missed");
                call.number = m_popupA.number;
                call.unread = true;
                const int hId = m_modules.sync->addCallRow(call);
                m_modules.sync->announceChange(PeerSync::HistoryCall);
                QVERIFY(QTest::qWaitFor([hId] { return stores("HId", hId); }, TiedProcess::kEventLimitMs));
                shown.append({&m_popupA, 0, m_popupA.number});
            } else if (step == QLatin1String("-o")) {
                QVERIFY(deleteMessage(m_popupA.mIds.takeFirst()));
            } else {
                const int mId = received.value(step.mid(1).toInt() - 1);
                QVERIFY2(mId > 0, qPrintable(step));
                QVERIFY(deleteMessage(mId));
                for (Conversation *c : {&m_popupA, &m_popupB, &m_popupG})
                    c->mIds.removeAll(mId);
                for (int i = shown.size() - 1; i >= 0; --i) {
                    if (shown.at(i).mId == mId)
                        shown.removeAt(i);
                }
            }
            QTRY_COMPARE_WITH_TIMEOUT(wrong(), QString(), 30000);
        }
        // the user closes it
        if (popup->isVisible()) {
            QTest::mouseClick(close, Qt::LeftButton);
            QTRY_VERIFY(!popup->isVisible());
        }
        // what the close set going (the conversation read) is over before the next case
        QVERIFY(passTimersIn(m_controller->database(), 0, TiedProcess::kEventLimitMs));
    }

    // The store keeps the newest notes only: the notes' conversation is open while the user's
    // notes (kept by the PBX's history) grow past the limit; it shows the notes the store keeps.
    void notesFollowTheirLimit()
    {
        Conversation notes;
        notes.key = QStringLiteral("Unote");
        notes.number = QStringLiteral("note");
        const QDateTime first = QDateTime::currentDateTime().addSecs(-7200);
        int serial = 0;
        const auto write = [&](int count) {
            int mId = 0;
            for (int i = 0; i < count; ++i, ++serial) {
                PeerSync::MessageRow row;
                row.date = first.addSecs(60 * serial).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                row.number = notes.number;
                row.text = QStringLiteral("note%1").arg(serial);
                mId = m_modules.sync->addMessageRow(row);
                notes.mIds << mId;
            }
            m_modules.sync->announceChange(PeerSync::HistoryMsg);
            return QTest::qWaitFor([mId] { return storesMId(mId); }, TiedProcess::kEventLimitMs);
        };
        QVERIFY(write(28));
        // the main window's notes button opens them
        auto *button = m_window->findChild<QPushButton *>(QStringLiteral("pushButton_note"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(chat()->conversation(notes.key));
        SingleMessagingWidget *w = chat()->conversation(notes.key);
        QVERIFY(w);
        // what the conversation shows against what the store holds, empty when they agree
        const auto misshownNotes = [&]() -> QString {
            const Stored stored = storedOf(notes);
            if (!stored.error.isEmpty())
                return stored.error;
            QSet<QString> shown;
            for (int r = 0; r < w->model()->rowCount(); ++r) {
                const QString id = w->model()->index(r, 0).data(MIdRole).toString();
                if (!id.isEmpty())
                    shown.insert(id);
            }
            QStringList wrong;
            if (!w->isFullyLoaded())
                wrong << QStringLiteral("not loaded yet");
            for (const QString &id : qAsConst(shown)) {
                if (!stored.ids.contains(id))
                    wrong << QStringLiteral("note %1 shown, not stored").arg(id);
            }
            for (const QString &id : stored.ids) {
                if (!shown.contains(id))
                    wrong << QStringLiteral("note %1 stored, not shown").arg(id);
            }
            return wrong.join(QLatin1String("; "));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(misshownNotes().isEmpty(), qPrintable(QStringLiteral("opened: ") + misshownNotes()),
                                  30000);
        // two past the limit at once, then one more
        for (int count : {4, 1}) {
            QVERIFY(write(count));
            QCOMPARE(storedOf(notes).ids.size(), HistoryHousekeeping::maxNotes);
            QTRY_VERIFY2_WITH_TIMEOUT(misshownNotes().isEmpty(),
                                      qPrintable(QStringLiteral("%1 more: ").arg(count) + misshownNotes()), 30000);
        }
    }

    // The user has scrolled back in a long conversation, in front in the messaging window, and
    // the PBX deletes a message: above the rows in sight, the top one in sight, one in the middle
    // of them, one below them, the newest one, or (while the older rows are still read) one of
    // those not read yet. The list loses that row (and the day's bar it leaves alone) where it
    // stands and the view stays: the first row in sight that is left stands where it stood, and
    // where the message went elsewhere every row in sight does. The list does not jump to the
    // newest rows, and once all rows are in it shows what the store holds.
    void deletionKeepsThePlaceRead_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("olderOnTheirWay");
        const QVector<QPair<const char *, bool>> cases{
            {"above", false}, {"top", false}, {"inSight", false}, {"below", false}, {"last", false},
            {"notRead", true}, {"inSight", true}, {"none", true},
        };
        for (const auto &entry : cases) {
            const char *when = entry.second ? "older rows on their way" : "all rows in";
            QTest::addRow("%s, %s (chat)", entry.first, when) << false << QString::fromLatin1(entry.first) << entry.second;
            QTest::addRow("%s, %s (group)", entry.first, when) << true << QString::fromLatin1(entry.first) << entry.second;
        }
    }

    void deletionKeepsThePlaceRead()
    {
        QFETCH(bool, group);
        QFETCH(QString, which);
        QFETCH(bool, olderOnTheirWay);
        Conversation c = makeConversation(group, kOlder);
        QVERIFY2(!c.key.isEmpty(), "too few colleagues in the book, or their messages were not stored");
        const auto released = qScopeGuard([this] { m_poolHeld = false; });
        PoolHold pool;
        if (olderOnTheirWay) {
            QTRY_VERIFY(pool.holding());
            m_poolHeld = true;
        } else {
            pool.release();
        }
        QVERIFY(open(c));
        chat()->tabs()->setCurrentWidget(chat()->page(c.key));
        // a window as tall as the screen, as a user reading back sets it
        chat()->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        chat()->show();
        QVERIFY(NtTry::exposed(chat()));
        SingleMessagingWidget *w = chat()->conversation(c.key);
        MyFastListView *list = w->listView();
        if (!olderOnTheirWay)
            QTRY_VERIFY_WITH_TIMEOUT(w->isFullyLoaded(), 30000);
        QCOMPARE(w->isFullyLoaded(), !olderOnTheirWay);
        const int role = group ? ConferenceMsgIdRole : MIdRole;
        const auto idOf = [&c, group](int mId) { return group ? c.groupIds.value(mId) : QString::number(mId); };
        const auto rowOf = [w, role](const QString &id) {
            for (int r = 0; r < w->model()->rowCount(); ++r) {
                if (w->model()->index(r, 0).data(role).toString() == id)
                    return r;
            }
            return -1;
        };
        // the user turns the wheel over the list until an older message (the first page's when
        // the older rows are on their way) stands in the upper part of the view
        const QString readId = idOf(c.mIds.at(olderOnTheirWay ? kOlder - 20 : kOlder / 2));
        QTRY_VERIFY(rowOf(readId) >= 0);
        const int upper = list->viewport()->height() / 4;
        for (int notch = 0; list->visualRect(w->model()->index(rowOf(readId), 0)).top() < upper; ++notch) {
            QVERIFY2(notch < 2000, "the wheel does not bring the message into view");
            const QPoint at = list->viewport()->rect().center();
            QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(list->viewport(), &wheel);
            QVERIFY(passPostedEvents());
        }
        QVERIFY(!list->isOnBottom());
        // the messages in sight and where they stand
        QVector<QPair<QString, int>> inSight;
        for (int r = 0; r < w->model()->rowCount(); ++r) {
            const QRect rect = list->visualRect(w->model()->index(r, 0));
            const QString id = w->model()->index(r, 0).data(role).toString();
            if (!id.isEmpty() && !rect.isEmpty() && rect.bottom() >= 0 && rect.top() < list->viewport()->height())
                inSight.append({id, rect.top()});
        }
        QVERIFY2(inSight.size() >= 3, qPrintable(QStringLiteral("%1 messages in a view of %2 pixels")
                                                     .arg(inSight.size())
                                                     .arg(list->viewport()->height())));
        const auto mIdOf = [&c, &idOf](const QString &id) {
            for (int mId : qAsConst(c.mIds)) {
                if (idOf(mId) == id)
                    return mId;
            }
            return 0;
        };
        int gone = 0;
        if (which == QLatin1String("above")) {
            gone = c.mIds.at(c.mIds.indexOf(mIdOf(inSight.first().first)) - 3);
        } else if (which == QLatin1String("top")) {
            gone = mIdOf(inSight.first().first);
        } else if (which == QLatin1String("inSight")) {
            gone = mIdOf(inSight.at(inSight.size() / 2).first);
        } else if (which == QLatin1String("below")) {
            gone = c.mIds.at(c.mIds.indexOf(mIdOf(inSight.last().first)) + 3);
        } else if (which == QLatin1String("last")) {
            gone = c.mIds.last();
        } else if (which == QLatin1String("notRead")) {
            gone = c.mIds.at(5);
            QVERIFY2(!showsMessage(c, gone), "the message is read with the first page");
        }
        QVERIFY(gone > 0 || which == QLatin1String("none"));
        const bool goneInSight = std::any_of(inSight.cbegin(), inSight.cend(),
                                             [&](const QPair<QString, int> &m) { return m.first == idOf(gone); });
        QCOMPARE(goneInSight, which == QLatin1String("top") || which == QLatin1String("inSight"));
        if (gone > 0) {
            QVERIFY(deleteMessage(gone));
            c.mIds.removeAll(gone);
            // the store's news of it reaches the window
            QVERIFY(passTimersIn(m_controller->database(), 0, TiedProcess::kEventLimitMs));
            QTRY_VERIFY(!showsMessage(c, gone));
        }
        if (olderOnTheirWay) {
            pool.release();
            m_poolHeld = false;
            QTRY_VERIFY_WITH_TIMEOUT(w->isFullyLoaded(), 30000);
        }
        QVERIFY(passPostedEvents());

        // Where each message in sight must stand: where it stood, but for those below a message
        // that went from the middle of the view, which move up into its place.
        QHash<QString, int> expected;
        const int goneAt = [&] {
            for (int i = 0; i < inSight.size(); ++i) {
                if (inSight.at(i).first == idOf(gone))
                    return i;
            }
            return -1;
        }();
        for (int i = 0; i < inSight.size(); ++i) {
            if (i == goneAt)
                continue;
            const bool below = goneAt > 0 && i > goneAt;
            expected.insert(inSight.at(i).first,
                            inSight.at(i).second - (below ? inSight.at(goneAt + 1).second - inSight.at(goneAt).second : 0));
        }
        // what is wrong with where they stand now, empty when nothing is
        const auto moved = [&]() -> QString {
            QStringList wrong;
            if (list->isOnBottom())
                wrong << QStringLiteral("the list went to its end");
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                const int r = rowOf(it.key());
                if (r < 0) {
                    wrong << QStringLiteral("message %1 left the list").arg(it.key());
                    continue;
                }
                const int top = list->visualRect(w->model()->index(r, 0)).top();
                if (top != it.value())
                    wrong << QStringLiteral("message %1 stands at %2, not at %3").arg(it.key()).arg(top).arg(it.value());
            }
            return wrong.join(QLatin1String("; "));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(moved().isEmpty(), qPrintable(moved()), 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(misshown(c).isEmpty(), qPrintable(misshown(c)), 30000);
        // the next message of the colleague comes below, with the view still where it was
        QVERIFY(receive(c));
        QTRY_VERIFY_WITH_TIMEOUT(showsMessage(c, c.mIds.last()), 30000);
        QVERIFY(passPostedEvents());
        QTRY_VERIFY2_WITH_TIMEOUT(moved().isEmpty(), qPrintable(QStringLiteral("after a new message: ") + moved()),
                                  30000);
        chat()->tabs()->setCurrentWidget(chat()->page(m_front.key));
    }

    // A conversation stays open after its colleague left the book (the store then files the
    // colleague's number as a number outside the book): the messages the PBX deletes afterwards
    // leave it all the same, in front or behind another tab, and the others stay.
    void openConversationOfALeftNumber_data()
    {
        QTest::addColumn<bool>("inFront");
        QTest::newRow("in front") << true;
        QTest::newRow("behind another tab") << false;
    }

    void openConversationOfALeftNumber()
    {
        QFETCH(bool, inFront);
        Conversation c = makeConversation(false, 12);
        QVERIFY2(!c.key.isEmpty(), "too few colleagues in the book, or their messages were not stored");
        QVERIFY(open(c));
        chat()->tabs()->setCurrentWidget(chat()->page(inFront ? c.key : m_front.key));
        SingleMessagingWidget *w = chat()->conversation(c.key);
        QTRY_VERIFY_WITH_TIMEOUT(w->isFullyLoaded(), 30000);
        QVERIFY(showsMessage(c, c.mIds.at(5)));
        // the colleague leaves the book
        const QString pbxId = QString::number(c.number.toInt() - 2000);
        m_modules.sync->deleteContact(pbxId.toInt());
        m_modules.sync->announceChange(PeerSync::Book);
        QTRY_VERIFY_WITH_TIMEOUT(contactIdOf(pbxId).isEmpty(), 30000);
        QCOMPARE(chat()->conversation(c.key), w);
        // one of the middle, then the newest
        for (int index : {5, -1}) {
            const int gone = c.mIds.takeAt(index < 0 ? c.mIds.size() - 1 : index);
            QVERIFY(deleteMessage(gone));
            QVERIFY(passTimersIn(m_controller->database(), 0, TiedProcess::kEventLimitMs));
            QTRY_VERIFY2_WITH_TIMEOUT(!showsMessage(c, gone),
                                      qPrintable(QStringLiteral("message %1 deleted, still shown").arg(gone)), 30000);
            for (int mId : qAsConst(c.mIds))
                QVERIFY2(showsMessage(c, mId), qPrintable(QStringLiteral("message %1 no longer shown").arg(mId)));
        }
        chat()->tabs()->setCurrentWidget(chat()->page(m_front.key));
    }

    // A conversation with a number outside the book stays open while the number comes into the
    // book (a colleague's phone number becomes it): the store files the number's rows under the
    // colleague, and a message the PBX deletes still leaves the open conversation.
    void openConversationOfANumberThatCameIntoTheBook()
    {
        const QString id = nextColleague();
        QVERIFY2(!id.isEmpty(), "too few colleagues in the book");
        Conversation c;
        c.number = QStringLiteral("+48700100%1").arg(id.toInt(), 3, 10, QLatin1Char('0'));
        c.key = QLatin1Char('U') + c.number;
        const QDateTime first = QDateTime::currentDateTime().addDays(-13);
        for (int i = 0; i < 12; ++i) {
            PeerSync::MessageRow row;
            row.date = first.addDays(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            row.incoming = i % 3 != 0;
            row.number = c.number;
            row.text = QStringLiteral("u%1-%2").arg(id).arg(i);
            c.mIds << m_modules.sync->addMessageRow(row);
        }
        m_modules.sync->announceChange(PeerSync::HistoryMsg);
        const int last = c.mIds.last();
        QVERIFY(QTest::qWaitFor([last] { return storesMId(last); }, TiedProcess::kEventLimitMs));
        chat()->createNewMessagingTabForUnknown(QVariant(c.number));
        SingleMessagingWidget *w = chat()->conversation(c.key);
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(w->isFullyLoaded(), 30000);
        QTRY_VERIFY(showsMessage(c, c.mIds.at(5)));
        // the colleague's phone number becomes the number of the conversation
        m_modules.sync->renumberContact(id.toInt(), c.number);
        m_modules.sync->announceChange(PeerSync::Book);
        QTRY_VERIFY_WITH_TIMEOUT(
            ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT COUNT(*) FROM phones WHERE phone_no = '%1'")
                                                     .arg(c.number))
                    .value(0)
                    .toInt()
                > 0,
            30000);
        QCOMPARE(chat()->conversation(c.key), w);
        for (int index : {5, -1}) {
            const int gone = c.mIds.takeAt(index < 0 ? c.mIds.size() - 1 : index);
            QVERIFY(deleteMessage(gone));
            QVERIFY(passTimersIn(m_controller->database(), 0, TiedProcess::kEventLimitMs));
            QTRY_VERIFY2_WITH_TIMEOUT(!showsMessage(c, gone),
                                      qPrintable(QStringLiteral("message %1 deleted, still shown").arg(gone)), 30000);
            for (int mId : qAsConst(c.mIds))
                QVERIFY2(showsMessage(c, mId), qPrintable(QStringLiteral("message %1 no longer shown").arg(mId)));
        }
        chat()->tabs()->setCurrentWidget(chat()->page(m_front.key));
    }

    // The store keeps the newest rows only: past its limit the oldest rows go, now and then as
    // rows are stored. A conversation with a colleague and a group conversation whose oldest
    // messages are the store's oldest rows are open while the history grows past the limit and
    // new messages arrive: both follow the trimming as they follow the PBX's deletions.
    void trimmingFollowsTheOpenConversations()
    {
        const int older = 400;
        Conversation colleague = makeConversation(false, older);
        Conversation group = makeConversation(true, older);
        QVERIFY2(!colleague.key.isEmpty() && !group.key.isEmpty(),
                 "too few colleagues in the book, or their messages were not stored");
        Conversation other = makeConversation(false, 1);
        QVERIFY2(!other.key.isEmpty(), "too few colleagues in the book");
        const auto storedRows = [](const Conversation &c) {
            return storedOf(c).ids.size();
        };
        const int colleagueRows = storedRows(colleague);
        const int groupRows = storedRows(group);
        QCOMPARE(colleagueRows, older);
        QVERIFY(open(colleague));
        QVERIFY(open(group));
        chat()->tabs()->setCurrentWidget(chat()->page(m_front.key));
        for (const Conversation *c : {&colleague, &group}) {
            QTRY_VERIFY_WITH_TIMEOUT(chat()->conversation(c->key)->isFullyLoaded(), 60000);
            QTRY_VERIFY2_WITH_TIMEOUT(misshown(*c).isEmpty(), qPrintable(QStringLiteral("opened: ") + misshown(*c)),
                                      30000);
        }

        // the history grows past the limit: read messages of another colleague, a minute apart up to
        // an hour ago, as many as leave 80 rows too many
        const int total = ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT COUNT(*) FROM history"))
                              .value(0)
                              .toInt();
        const int filler = qMax(0, 10000 - total) + 80;
        const QDateTime last = QDateTime::currentDateTime().addSecs(-3600);
        int fillerMId = 0;
        for (int i = 0; i < filler; ++i) {
            PeerSync::MessageRow row;
            row.date = last.addSecs(-60 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            row.incoming = true;
            row.number = other.number;
            row.text = QStringLiteral("f%1").arg(i);
            fillerMId = m_modules.sync->addMessageRow(row);
        }
        m_modules.sync->announceChange(PeerSync::HistoryMsg);
        QVERIFY(QTest::qWaitFor([fillerMId] { return storesMId(fillerMId); }, TiedProcess::kEventLimitMs));
        // the store trims itself now and then as rows are stored: new messages until it has
        for (int i = 0; i < 2 * 100 && storedRows(colleague) == colleagueRows && storedRows(group) == groupRows; ++i)
            QVERIFY(receive(other));
        QVERIFY2(storedRows(colleague) < colleagueRows && storedRows(group) < groupRows,
                 "the store did not trim the oldest rows");
        for (const Conversation *c : {&colleague, &group}) {
            QTRY_VERIFY2_WITH_TIMEOUT(misshown(*c).isEmpty(),
                                      qPrintable(QStringLiteral("after the trimming: ") + misshown(*c)), 30000);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(misshown(m_front).isEmpty(),
                                  qPrintable(QStringLiteral("the tab in front: ") + misshown(m_front)), 30000);
    }

};

QTEST_MAIN(TestRemovedMessages)
#include "tst_removedmessages.moc"
