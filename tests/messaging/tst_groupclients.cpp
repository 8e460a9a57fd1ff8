// Group conversations between real clients: three programs (the link, the database object and the
// messaging window each, over a database file of their own, wired as the application controller
// wires them) log in to one PBX test peer as 201, 202 and 203, in processes of their own (a
// program keeps one database connection per thread, so two users cannot share one). The peer
// routes every message to its recipient and keeps each user's message history, which each
// program synchronises as it does from a PBX of protocol 3.9.
//
// 201 begins a group with 202, announces it with its first message, adds 203, renames it, and 202
// leaves. Then come events that only the owner may send, sent by others: a rename, an addition, a
// removal and a changed participants list from 203, a text from 202 who is no longer in the group,
// and a text from 203 in a notice group of 201's. None of them changes the group on another
// client, is shown there, or counts as unread there.
//
// The test process runs the peer and drives the programs by lines of JSON on their standard input;
// each answers on its standard output.

#include "../common/tiedprocess.h"
#include "../pbx/sessionfixture.h"
#include "appglobals.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conferencedatawidget.h"
#include "conversationitemrole.h"
#include "jsonlineprogram.h"
#include "messagingwiring.h"
#include "messagingtabwidget.h"
#include "modalscript.h"
#include "mytextedit.h"
#include "ntresources.h"
#include "pbxpeer.h"
#include "peerelement.h"
#include "peerlogin.h"
#include "peersms.h"
#include "peerstatus.h"
#include "peersync.h"
#include "singlemessagingwidget.h"
#include "startup.h"
#include "statusitem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

const QString kOrganisation = QStringLiteral("Korvel");
const QString kApplication = QStringLiteral("NimbletalkerGroupTest");

PBXConnect::Intervals clientIntervals()
{
    PBXConnect::Intervals i;
    i.reconnect = 200;
    i.greetingRetry = 200;
    i.login = 10000;
    i.noAnswer = 10000;
    i.connectWait = 2000;
    return i;
}

QStringList strings(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray())
        out << v.toString();
    return out;
}

// ---- one program, in its own process

class Client : public QObject
{
public:
    explicit Client(const QString &user)
        : m_user(user)
        , m_session(clientIntervals(), user)
        , m_commands([this](const QJsonObject &c) { return run(c); })
    {
        ChatterlyWindow *w = &m_window;
        m_window.setSharedContactMap(&m_presence);
        m_window.resetOldConnection(user);
        m_window.resize(1000, 650);
        wire();
        connect(w, &ChatterlyWindow::newMessageFromExistingContactArrived, this, [this] { ++m_arrived; });
        connect(w, &ChatterlyWindow::newMessageFromNewContactArrived, this, [this] { ++m_arrived; });
        m_session.start();
    }

private:
    // the controller's own wiring of the messages and of the messaging window
    void wire()
    {
        wireMessageStore(m_session.link, m_session.reader, m_session.sql);
        wireMessagingWithLink(&m_window, m_session.link, m_session.reader, m_session.sql);
    }

    QJsonObject run(const QJsonObject &c)
    {
        const QString what = c.value(QLatin1String("do")).toString();
        const QString key = c.value(QLatin1String("key")).toString();
        const QString id = key.mid(5);
        SingleMessagingWidget *conversation = m_window.conversation(key);
        QJsonObject reply{{"done", what}};
        if (what == QLatin1String("connected")) {
            reply.insert("connected", m_window.isConnected());
        } else if (what == QLatin1String("begin")) {
            m_window.newConferenceBegin(c.value("name").toString(), strings(c.value("parts")),
                                        tATTACHMENT_CONFERENCE_TYPE(c.value("type").toInt()));
            reply.insert("key", m_window.keyOfPage(m_window.tabs()->currentWidget()));
        } else if (what == QLatin1String("open")) {
            m_window.createNewMessagingTabFromContactList(key);
        } else if (what == QLatin1String("send") && conversation) {
            conversation->getTextEdit()->setPlainText(c.value("text").toString());
            // the user's click on the send button, in this program's window
            auto *button = conversation->findChild<QAbstractButton *>(QStringLiteral("pushButtonSend"));
            reply.insert("clicked", button != nullptr);
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
        } else if (what == QLatin1String("forge") && conversation) {
            // past the send button, which a notice group of another owner does not offer
            emit conversation->buttonSendMessageClicked(conversation->getContactExtNo(), c.value("text").toString(),
                                                        conversation, QString());
        } else if (what == QLatin1String("add")) {
            m_window.sendAddPartsToExistingConference(key, m_window.findConferenceName(id), strings(c.value("parts")));
        } else if (what == QLatin1String("remove")) {
            m_window.onConferenceDeletePartClicked(key, c.value("part").toString());
        } else if (what == QLatin1String("rename")) {
            m_window.onConferenceChangeNameClicked(key, c.value("name").toString());
        } else if (what == QLatin1String("leave")) {
            ModalScript script;
            script.then(ModalScript::press(QMessageBox::Yes, &script));
            m_window.onConferenceLeaveClicked(key);
            reply.insert("asked", script.done());
        } else if (what == QLatin1String("state")) {
            reply = state(key);
        } else if (what == QLatin1String("quit")) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        } else {
            reply.insert("error", QStringLiteral("cannot %1 %2").arg(what, key));
        }
        return reply;
    }

    // what the program shows and holds of a group
    QJsonObject state(const QString &key)
    {
        const QString id = key.mid(5);
        QJsonObject s;
        SingleMessagingWidget *conversation = m_window.conversation(key);
        s.insert("open", conversation != nullptr);
        if (conversation) {
            QJsonArray shown;
            const QStandardItemModel *model = conversation->model();
            for (int i = 0; i < model->rowCount(); ++i) {
                const QString text = model->item(i)->data(TextRole).toString();
                if (!text.isEmpty())
                    shown << text;
            }
            s.insert("shown", shown);
            s.insert("tab", m_window.page(key)->getTabName());
            s.insert("writeTo", conversation->getTextEdit()->placeholderText());
            if (ConferenceDataWidget *panel = m_window.groupPanel(key))
                s.insert("panel", QJsonArray::fromStringList(panel->participants()));
        }
        s.insert("name", m_window.findConferenceName(id));
        s.insert("parts", m_window.findConferenceParts(id));
        s.insert("arrived", m_arrived);
        s.insert("unreadTab", m_window.hasUnreadForTab(key));
        QSqlQuery q(m_window.connection());
        q.prepare(QStringLiteral("SELECT text, HType, Unread FROM history WHERE conferenceID = ? ORDER BY idX"));
        q.addBindValue(id);
        QJsonArray stored;
        int unread = 0;
        if (q.exec()) {
            while (q.next()) {
                stored << q.value(0).toString();
                unread += q.value(1).toInt() == 17 && q.value(2).toInt() == 1;
            }
        }
        s.insert("stored", stored);
        s.insert("unread", unread);
        return s;
    }

    QString m_user;
    QHash<int, QSharedPointer<StatusItem>> m_presence;
    SessionFixture::Session m_session;
    ChatterlyWindow m_window;
    JsonLineCommands m_commands;
    int m_arrived = 0;
};

int runClient(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString user = QString::fromLatin1(argv[2]);
    const quint16 port = quint16(QByteArray(argv[3]).toUInt());
    QCoreApplication::setOrganizationName(kOrganisation);
    QCoreApplication::setApplicationName(kApplication);
    if (!ntResourcesAvailable())
        return 2;
    StartUp::applyFont(app);
    ChatterlySql::registerMetaTypes();
    AppGlobals::initGpsPermissionSettings();
    AppGlobals::initEmojiSettings();
    AppGlobals::setRegisterInfoReceived(true);
    if (!SessionFixture::prepareUser(port, QStringLiteral("secret"), 1, user))
        return 3;
    Client client(user);
    return app.exec();
}

// ---- the test: the peer and the programs it drives

// one client: the test binary with "--client <user> <port>"
class Program : public JsonLineProgram
{
public:
    explicit Program(const QString &user)
        : JsonLineProgram(user)
        , user(user)
    {
    }

    bool start(quint16 port, const QString &dir)
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config-") + user);
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        return JsonLineProgram::start({QStringLiteral("--client"), user, QString::number(port)}, env);
    }

    QJsonObject state(const QString &key) { return ask({{"do", "state"}, {"key", key}}); }

    QString user;
};

} // namespace

class TestGroupClients : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void groupBetweenClients();

private:
    // until the program's state of the group shows what is awaited
    bool settled(Program &program, const QString &key, const std::function<bool(const QJsonObject &)> &seen);

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerLogin *m_login = nullptr;
    PeerSync *m_sync = nullptr;
    PeerSms *m_sms = nullptr;
    std::unique_ptr<Program> m_clients[3];
};

void TestGroupClients::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_peer.listen(PbxPeer::Transport::Tcp));
    m_login = new PeerLogin(&m_peer);
    const QStringList users = {QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")};
    for (int i = 0; i < users.size(); ++i) {
        PeerLogin::User user;
        user.password = QStringLiteral("secret");
        user.number = users.at(i);
        user.id = QString::number(7001 + i);
        user.name = QStringLiteral("User %1").arg(users.at(i));
        m_login->setUser(users.at(i), user);
    }
    m_sync = new PeerSync(&m_peer);
    m_sync->generate(6, 1, 0, 0);
    m_sync->keepMessagesPerUser(m_login);
    new PeerStatus(&m_peer, m_sync, m_login, 7);
    m_sms = new PeerSms(&m_peer, m_sync, m_login);
    m_sms->setRouting(true);
    for (int i = 0; i < users.size(); ++i) {
        m_clients[i] = std::make_unique<Program>(users.at(i));
        QVERIFY(m_clients[i]->start(m_peer.port(), m_dir.path()));
    }
    // logged in, book and histories synchronised, registered for messages
    QVERIFY(m_peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("Register_REQ"), TiedProcess::kEventLimitMs, 3));
    for (auto &client : m_clients)
        QTRY_VERIFY_WITH_TIMEOUT(client->ask({{"do", "connected"}}).value("connected").toBool(), 30000);
}

void TestGroupClients::cleanupTestCase()
{
    for (auto &client : m_clients)
        client.reset();
}

bool TestGroupClients::settled(Program &program, const QString &key,
                               const std::function<bool(const QJsonObject &)> &seen)
{
    return QTest::qWaitFor([&] { return seen(program.state(key)); }, NtTry::limit(30000));
}

void TestGroupClients::groupBetweenClients()
{
    Program &owner = *m_clients[0];
    Program &second = *m_clients[1];
    Program &third = *m_clients[2];
    const auto shown = [](const QJsonObject &s) { return strings(s.value("shown")); };
    const auto stored = [](const QJsonObject &s) { return strings(s.value("stored")); };

    // ---- 201 begins "Team" with 202; its first message announces it
    const QString key = owner.ask({{"do", "begin"}, {"name", "Team"}, {"parts", QJsonArray{"l201", "202"}}, {"type", 1}})
                            .value("key")
                            .toString();
    QVERIFY(key.startsWith(QLatin1String("UCONF")));
    owner.ask({{"do", "send"}, {"key", key}, {"text", "Hello team"}});
    QVERIFY(settled(second, key, [&](const QJsonObject &s) { return stored(s).contains("Hello team"); }));
    QJsonObject s = second.state(key);
    // not open yet: held back, announced
    QCOMPARE(s.value("open").toBool(), false);
    QVERIFY(s.value("arrived").toInt() > 0);
    QCOMPARE(s.value("name").toString(), QStringLiteral("Team"));
    QCOMPARE(s.value("parts").toString(), QStringLiteral("l201;202;"));
    second.ask({{"do", "open"}, {"key", key}});
    QVERIFY(settled(second, key, [&](const QJsonObject &s) { return shown(s).contains("Hello team"); }));
    s = second.state(key);
    QCOMPARE(s.value("tab").toString(), QStringLiteral("Team"));
    QCOMPARE(strings(s.value("panel")), QStringList({"l201", "202"}));
    // the owner's own copy came back through its history
    QVERIFY(settled(owner, key, [&](const QJsonObject &s) { return shown(s).contains("Hello team"); }));

    // ---- 203 is added: 202 and 203 learn the new list
    owner.ask({{"do", "add"}, {"key", key}, {"parts", QJsonArray{"203"}}});
    QVERIFY(settled(second, key, [](const QJsonObject &s) { return s.value("parts").toString() == "l201;202;203;"; }));
    QVERIFY(settled(third, key, [](const QJsonObject &s) { return s.value("parts").toString() == "l201;202;203;"; }));
    QCOMPARE(third.state(key).value("name").toString(), QStringLiteral("Team"));
    third.ask({{"do", "open"}, {"key", key}});

    // ---- renamed by the owner: the open tab follows
    owner.ask({{"do", "rename"}, {"key", key}, {"name", "Ops"}});
    QVERIFY(settled(second, key, [](const QJsonObject &s) { return s.value("tab").toString() == "Ops"; }));
    QCOMPARE(second.state(key).value("name").toString(), QStringLiteral("Ops"));
    // the message box's line with it
    QCOMPARE(second.state(key).value("writeTo").toString(), SingleMessagingWidget::tr("Write to %1 ...").arg("Ops"));
    QVERIFY(settled(third, key, [](const QJsonObject &s) { return s.value("name").toString() == "Ops"; }));

    // a text of a participant: what one message counts on the owner's side
    int arrived = owner.state(key).value("arrived").toInt();
    third.ask({{"do", "send"}, {"key", key}, {"text", "Hi all"}});
    QVERIFY(settled(owner, key, [&](const QJsonObject &s) { return shown(s).contains("Hi all"); }));
    const int perText = owner.state(key).value("arrived").toInt() - arrived;
    QVERIFY(perText > 0);
    QVERIFY(settled(second, key, [&](const QJsonObject &s) { return shown(s).contains("Hi all"); }));

    // ---- what only the owner may do, done by 202: a rename, an addition, a removal, and a text
    // that carries the list 202 made itself
    QJsonObject before = owner.state(key);
    const int requests = m_peer.received(QStringLiteral("SMS"), QStringLiteral("Send_REQ")).size();
    second.ask({{"do", "rename"}, {"key", key}, {"name", "Hacked"}});
    second.ask({{"do", "add"}, {"key", key}, {"parts", QJsonArray{"209"}}});
    second.ask({{"do", "remove"}, {"key", key}, {"part", "203"}});
    second.ask({{"do", "send"}, {"key", key}, {"text", "Plain words"}});
    QVERIFY(settled(owner, key, [&](const QJsonObject &s) { return shown(s).contains("Plain words"); }));
    s = owner.state(key);
    QCOMPARE(s.value("parts").toString(), QStringLiteral("l201;202;203;"));
    QCOMPARE(strings(s.value("panel")), QStringList({"l201", "202", "203"}));
    QCOMPARE(s.value("name").toString(), QStringLiteral("Ops"));
    QCOMPARE(s.value("tab").toString(), QStringLiteral("Ops"));
    // of the five messages only the text was stored, and only it arrived
    QCOMPARE(stored(s).size(), stored(before).size() + 1);
    QCOMPARE(s.value("arrived").toInt(), before.value("arrived").toInt() + perText);
    // 203 is not moved by them either: once the owner's next text is there, they are behind it
    QVERIFY(m_peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("Send_REQ"), TiedProcess::kEventLimitMs, requests + 8));
    owner.ask({{"do", "send"}, {"key", key}, {"text", "Back to work"}});
    QVERIFY(settled(third, key, [&](const QJsonObject &s) { return shown(s).contains("Back to work"); }));
    s = third.state(key);
    QCOMPARE(s.value("parts").toString(), QStringLiteral("l201;202;203;"));
    QCOMPARE(s.value("name").toString(), QStringLiteral("Ops"));
    QCOMPARE(s.value("tab").toString(), QStringLiteral("Ops"));

    // ---- 202 leaves: the others drop it from the list
    QVERIFY(second.ask({{"do", "leave"}, {"key", key}}).value("asked").toBool());
    QVERIFY(settled(owner, key, [](const QJsonObject &s) { return s.value("parts").toString() == "l201;203;"; }));
    QVERIFY(settled(third, key, [](const QJsonObject &s) { return s.value("parts").toString() == "l201;203;"; }));
    // the open panel follows the event
    QVERIFY(settled(owner, key, [&](const QJsonObject &s) { return strings(s.value("panel")) == QStringList({"l201", "203"}); }));

    // ---- a text of 202, no longer in the group: neither shown nor counted
    before = owner.state(key);
    const int sent = m_peer.received(QStringLiteral("SMS"), QStringLiteral("Send_REQ")).size();
    second.ask({{"do", "send"}, {"key", key}, {"text", "Still here"}});
    QVERIFY(m_peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("Send_REQ"), TiedProcess::kEventLimitMs, sent + 1));
    // it went to the owner: 202's own list keeps the owner
    QTRY_VERIFY([&] {
        const QList<PeerElement> requests = m_peer.received(QStringLiteral("SMS"), QStringLiteral("Send_REQ"));
        for (int i = sent; i < requests.size(); ++i) {
            if (requests.at(i).value(QStringLiteral("Number")) == QLatin1String("201"))
                return true;
        }
        return false;
    }());
    third.ask({{"do", "send"}, {"key", key}, {"text", "Bye 202"}});
    QVERIFY(settled(owner, key, [&](const QJsonObject &s) { return shown(s).contains("Bye 202"); }));
    s = owner.state(key);
    QVERIFY(!shown(s).contains("Still here"));
    QVERIFY(!stored(s).contains("Still here"));
    QCOMPARE(s.value("arrived").toInt(), before.value("arrived").toInt() + perText);
    QCOMPARE(s.value("parts").toString(), QStringLiteral("l201;203;"));

    // ---- a notice group of 201's: only its owner writes
    const QString notice = owner.ask({{"do", "begin"}, {"name", "News"}, {"parts", QJsonArray{"l201", "203"}}, {"type", 3}})
                               .value("key")
                               .toString();
    owner.ask({{"do", "send"}, {"key", notice}, {"text", "Office closed on Friday"}});
    QVERIFY(settled(third, notice, [&](const QJsonObject &s) { return stored(s).contains("Office closed on Friday"); }));
    third.ask({{"do", "open"}, {"key", notice}});
    QVERIFY(settled(third, notice, [&](const QJsonObject &s) { return shown(s).contains("Office closed on Friday"); }));
    const int ownerArrived = owner.state(notice).value("arrived").toInt();
    third.ask({{"do", "forge"}, {"key", notice}, {"text", "Why?"}});
    // the owner writes again: once that is shown, 203's text has been dealt with
    owner.ask({{"do", "send"}, {"key", notice}, {"text", "Because of the move"}});
    QVERIFY(settled(third, notice, [&](const QJsonObject &s) { return shown(s).contains("Because of the move"); }));
    third.ask({{"do", "send"}, {"key", key}, {"text", "After the notice"}});
    QVERIFY(settled(owner, key, [&](const QJsonObject &s) { return shown(s).contains("After the notice"); }));
    s = owner.state(notice);
    QVERIFY(!shown(s).contains("Why?"));
    QVERIFY(!stored(s).contains("Why?"));
    QCOMPARE(s.value("unread").toInt(), 0);
    QVERIFY(!s.value("unreadTab").toBool());
    // only the text in the first group arrived
    QCOMPARE(s.value("arrived").toInt(), ownerArrived + perText);
}

int main(int argc, char **argv)
{
    if (argc > 3 && qstrcmp(argv[1], "--client") == 0)
        return runClient(argc, argv);
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    TestGroupClients test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groupclients.moc"
