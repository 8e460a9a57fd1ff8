// The program as a user starts it, against the PBX test peer on loopback: it takes the account
// from a configuration file, runs the account hand-over through its components, logs in,
// synchronises the phone book and both histories into the user's database and keeps the
// session; a kill request ends it cleanly, also in the middle of a synchronisation. Everything is
// checked from outside: the program's logs, its database file and what the peer received.
#include "buildpaths.h"
#include "../preferences/privatesecretservice.h"
#include "pbxpeer.h"
#include "programhome.h"
#include "tiedprocess.h"
#include "peerelement.h"
#include "peerlogin.h"
#include "peersync.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <sys/types.h>

class TestProgramRoad : public QObject
{
    Q_OBJECT

    PrivateSecretService m_secrets;
    QTemporaryDir m_home;
    PbxPeer m_peer;
    PeerLogin *m_login = nullptr;
    PeerSync *m_sync = nullptr;
    const QString m_program = BuildPaths::binaryDir() + QStringLiteral("/nimbletalker");
    const QString m_instance = QStringLiteral("road");
    TiedProcess *m_running = nullptr;
    // rows of each function begun so far
    QHash<QString, int> m_rowsSeen;
    // where the program stood has been told for this row
    bool m_reported = false;

    QString appName() const { return QStringLiteral("Nimbletalker_") + m_instance; }
    QString dataFolder() const { return ProgramHome::dataFolder(m_home.path(), appName()); }
    QString fileText(const QString &name) const { return ProgramHome::dataFileText(m_home.path(), appName(), name); }
    QString log() const { return fileText(QStringLiteral("chatterlyLog.log")); }
    // the log with its rotated predecessors, oldest first
    QString allLogs() const
    {
        QString text;
        for (int n = 9; n >= 1; --n)
            text += fileText(QStringLiteral("chatterlyLog%1.log").arg(n));
        return text + log();
    }
    QString xmlLog() const { return fileText(QStringLiteral("chatterlyLogXML.log")); }

    QString configFile() const { return m_home.path() + QStringLiteral("/peer.korvel-config"); }

    // started in the test's home folder, as a user starts it from a shell there
    TiedProcess *start(const QStringList &args)
    {
        auto *p = new TiedProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setWorkingDirectory(m_home.path());
        p->start(m_program, QStringList{QStringLiteral("-instance"), m_instance, QStringLiteral("-noUpdate")} + args);
        return p;
    }

    void writeConfig(const QString &path, const QString &password) const
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nlogin=201\npassword=%2\n")
                    .arg(m_peer.port())
                    .arg(password)
                    .toUtf8());
    }

    QString marker(const char *column)
    {
        return stored(QStringLiteral("SELECT %1 FROM user_data WHERE id = 1").arg(QLatin1String(column))).toString();
    }
    int number(const QString &sql) { return stored(sql).toInt(); }

    // the program has stored every row the peer has, and the peer's last markers
    bool synchronised()
    {
        return marker("lastBookMarker") == m_sync->marker(PeerSync::Book)
            && marker("lastHistoryMarker") == m_sync->marker(PeerSync::HistoryCall)
            && marker("lastHistMsgMarker") == m_sync->marker(PeerSync::HistoryMsg);
    }

    // rows the peer has sent of every kind: moves while a synchronisation goes on
    int rowsSent() const
    {
        return m_sync->rowsSent(PeerSync::Book) + m_sync->rowsSent(PeerSync::HistoryCall)
            + m_sync->rowsSent(PeerSync::HistoryMsg);
    }

    void expectEverythingStored(int contacts, int calls, int messages)
    {
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM contacts")), contacts);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM group_names")), 5);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM history WHERE HType < 17 OR HType = 72")), calls);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM history WHERE HType BETWEEN 17 AND 20")), messages);
    }

    // asks the running program to end and checks that it ended cleanly and in time (and, unless
    // the test cannot read it now, that the store is whole)
    void killRunning(bool checkStore = true)
    {
        QVERIFY(m_running);
        TiedProcess *kill = start({QStringLiteral("-kill")});
        QVERIFY2(kill->waitForEnd(), kill->whyNotEnded());
        delete kill;
        // the request has reached the program: its end waits for nothing but its threads, each
        // within a bound that logs when it is passed (below); a wait without a bound outlasts the
        // event limit. How long it takes is the machine's affair.
        QVERIFY2(m_running->waitForEnd(), m_running->whyNotEnded());
        QCOMPARE(m_running->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_running->exitCode(), 0);
        const QString text = log();
        const int last = text.lastIndexOf(QStringLiteral("Nimbletalker::~Nimbletalker 182"));
        QVERIFY2(last >= 0, qPrintable(text.right(3000)));
        QVERIFY(text.indexOf(QStringLiteral("Zamykam wszystkie polaczenia z baza..."), last) > last);
        QVERIFY(!text.contains(QStringLiteral("nie zakonczyl sie w")));
        QVERIFY(!text.contains(QStringLiteral("Nie udalo mi sie zamknac wszystkich polaczen do bazy")));
        if (checkStore)
            QCOMPARE(stored(QStringLiteral("PRAGMA integrity_check")).toString(), QString("ok"));
        delete m_running;
        m_running = nullptr;
    }

    // one value of the user's database, read on a connection of this test
    QVariant stored(const QString &sql)
    {
        QVariant value;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(dataFolder() + QStringLiteral("/201/memory.db"));
            if (db.open()) {
                QSqlQuery query(db);
                if (query.exec(sql) && query.next())
                    value = query.value(0);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return value;
    }

    // the entries of the account's folder kept for support: damaged stores moved aside
    int keptAside() const
    {
        const QStringList names = QDir(dataFolder() + QStringLiteral("/201")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        return names.filter(QRegularExpression(QStringLiteral("^memory\\.db\\.broken-[0-9]{8}-[0-9]{6}(-[0-9]+)?$"))).size();
    }

    // a synchronisation logs more than one log file holds: the next run's lines only
    void clearLogs()
    {
        for (const QString &name : QDir(dataFolder()).entryList({QStringLiteral("chatterlyLog*.log")}, QDir::Files))
            QVERIFY(QFile::remove(dataFolder() + QLatin1Char('/') + name));
    }

    // the last lines of the program's log without the softphone's (softphone: its own instead)
    QString programLines(bool softphone = false)
    {
        return lastLines([softphone](const QString &line) { return line.contains(QLatin1String("PJSIP")) == softphone; });
    }

    // the program's lines about its link and its synchronisation: where a synchronisation stood
    // still, the last lines of the log are the lists' and the watchdog's long after it
    QString linkLines()
    {
        static const char *const words[] = {"initConnection", "connected", "Rozłączono", "link closed", "loginUsing",
                                            "Sync_REQ", "endRowSignalReceived", "syncRowEndReceived", "DelAll",
                                            "marker", "Marker", "QSqlError", "not applied"};
        return lastLines([](const QString &line) {
            return !line.contains(QLatin1String("PJSIP"))
                && std::any_of(std::begin(words), std::end(words),
                               [&line](const char *word) { return line.contains(QLatin1String(word)); });
        });
    }

    template <typename Wanted>
    QString lastLines(Wanted wanted)
    {
        QStringList lines = log().split(QLatin1Char('\n'));
        lines.erase(std::remove_if(lines.begin(), lines.end(), [&wanted](const QString &line) { return !wanted(line); }),
                    lines.end());
        QStringList last;
        int size = 0;
        for (int i = lines.size() - 1; i >= 0 && last.size() < 120; --i) {
            const QString line = lines.at(i).left(300);
            size += line.size() + 1;
            if (size > 4000)
                break;
            last.prepend(line);
        }
        return last.join(QLatin1Char('\n'));
    }

    // what the peer saw of the program and what the store holds of what the peer sent
    QString peerState()
    {
        QString state = QStringLiteral("The peer: %1 connections, %2 logins, %3 synchronisation answers")
                            .arg(m_peer.connectionCount())
                            .arg(m_login->successfulLogins())
                            .arg(m_sync->answersSent());
        const char *columns[] = {"lastBookMarker", "lastHistoryMarker", "lastHistMsgMarker"};
        for (PeerSync::Set set : {PeerSync::Book, PeerSync::HistoryCall, PeerSync::HistoryMsg}) {
            state += QStringLiteral("; %1: %2 rows sent, %3 held, round's end %4, stored %5")
                         .arg(PeerSync::syncTypeName(set))
                         .arg(m_sync->rowsSent(set))
                         .arg(m_sync->count(set))
                         .arg(m_sync->marker(set), marker(columns[set]));
        }
        if (m_running)
            state += m_running->state() == QProcess::NotRunning
                         ? QStringLiteral("; the program ended with %1").arg(m_running->exitCode())
                         : QStringLiteral("; the program runs");
        return state;
    }

    // Where the program stood when a step failed, in full: the message of a failure holds about
    // a thousand characters, which of a log's tail keeps its oldest lines instead of the ones
    // where the program stood still.
    void reportWhereItStood()
    {
        if (m_reported)
            return;
        m_reported = true;
        qInfo().noquote() << QStringLiteral("The program's last lines:\n") + programLines();
        qInfo().noquote() << QStringLiteral("Its softphone's last lines:\n") + programLines(true).right(1500);
        qInfo().noquote() << QStringLiteral("Its last lines about the link and the synchronisation:\n") + linkLines();
        qInfo().noquote() << QStringLiteral("Its last traffic with the peer:\n") + xmlLog().right(3000);
        qInfo().noquote() << peerState();
    }

    // the notices about the local data the user was shown in this run, as logged
    QStringList localDataNotices()
    {
        QStringList notices;
        for (const QString &line : allLogs().split(QLatin1Char('\n'))) {
            if (line.contains(QLatin1String("Nimbletalker::showNotice \"Local data\"")))
                notices << line;
        }
        return notices;
    }

    // a plain start with the account the program keeps: logged in, everything stored, ended
    void startedAndEndedWhole()
    {
        const int logins = m_login->successfulLogins();
        m_running = start({});
        WAIT_MOVING_VERIFY2(m_login->successfulLogins() > logins && synchronised(), rowsSent(),
                            "the program did not log in and store everything");
        killRunning();
    }

    // The user's store as a row of the functions below begins with: whatever an earlier row left
    // (a step that failed, a program killed in the middle), a start with the administrator's
    // account file, naming the password the PBX holds now, stores the account and everything the
    // PBX has, and the program ends cleanly.
    void startedFromAWholeStore()
    {
        // A small company's data: these rows are about the store, not its size (the large book
        // is the interrupted synchronisation's), and each synchronises everything again after
        // the damage, which takes minutes with 6,000 contacts on a loaded two-core machine.
        m_sync->generate(300, 5, 250, 200);
        writeConfig(configFile(), m_login->user(QStringLiteral("201")).password);
        const int logins = m_login->successfulLogins();
        m_running = start({QStringLiteral("-acf"), configFile()});
        // a failed step ends its program, so that no later start hands its arguments to it
        const auto endOnFailure = qScopeGuard([this] {
            if (QTest::currentTestFailed()) {
                reportWhereItStood();
                delete m_running;
                m_running = nullptr;
            }
        });
        WAIT_MOVING_VERIFY2(m_login->successfulLogins() > logins && synchronised(), rowsSent(),
                            "the store was not made whole");
        killRunning();
    }

    // Flags of the file system that no owner, not even root, gets past; taken off again however
    // the test ends, or the test's folder could not be removed.
    struct Immutable
    {
        QString path;
        bool set(const QString &p)
        {
            if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), p}) != 0)
                return false;
            path = p;
            return true;
        }
        ~Immutable()
        {
            if (!path.isEmpty())
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(QFileInfo::exists(m_program));
        ProgramHome::use(m_home.path());
        // the desktop's secret store, where the program remembers the password between starts
        QVERIFY(m_secrets.start());
        QVERIFY(m_peer.listen(PbxPeer::Transport::Tcp));
        m_login = new PeerLogin(&m_peer);
        PeerLogin::User user;
        user.password = QStringLiteral("demo201");
        m_login->setUser(QStringLiteral("201"), user);
        m_sync = new PeerSync(&m_peer);
        m_sync->generate(300, 5, 250, 200);

        // the account file a PBX administrator hands out, pointing at the peer
        writeConfig(configFile(), QStringLiteral("demo201"));
    }

    // Functions that CTest runs in entries of their own beside this one, named in
    // NT_ROAD_ELSEWHERE (separated by blanks): each starts the program dozens of times, longer
    // together than one entry may take on a loaded machine. Those entries each take a share of
    // the function's rows, NT_ROAD_SHARE "k/n": the rows whose place in the table, counted from
    // 0, leaves k when divided by n.
    void init()
    {
        m_reported = false;
        const QStringList elsewhere = QString::fromUtf8(qgetenv("NT_ROAD_ELSEWHERE")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (elsewhere.contains(QLatin1String(QTest::currentTestFunction())))
            QSKIP("run by a CTest entry of its own");
        const QStringList share = QString::fromUtf8(qgetenv("NT_ROAD_SHARE")).split(QLatin1Char('/'));
        if (share.size() == 2 && share.at(1).toInt() > 0) {
            const int row = m_rowsSeen[QLatin1String(QTest::currentTestFunction())]++;
            if (row % share.at(1).toInt() != share.at(0).toInt())
                QSKIP("a row of another share");
        }
    }

    // a failed step leaves no program behind to spoil the next one's store
    void cleanup()
    {
        if (QTest::currentTestFailed())
            reportWhereItStood();
        delete m_running;
        m_running = nullptr;
    }

    void logsInSynchronisesAndKeepsTheSession()
    {
        // the file named as the user sees it in the folder they started in
        m_running = start({QStringLiteral("-acf"), QFileInfo(configFile()).fileName()});
        QVERIFY2(m_peer.waitForConnections(1, TiedProcess::kEventLimitMs),
                 "the program did not connect to the peer");
        WAIT_MOVING_VERIFY2(synchronised(), rowsSent(), "the program did not store everything");
        QCOMPARE(m_login->successfulLogins(), 1);
        expectEverythingStored(300, 250, 200);
        // the PBX's database id went to the database object, which kept it
        QCOMPARE(marker("DBId"), QString("peer-db-1"));

        // the hand-over ran through every component before the link was asked to connect
        const QString text = log();
        const int restarted = text.indexOf(QStringLiteral("Nimbletalker:: componentsReady =  31"));
        const int init = text.indexOf(QStringLiteral("Nimbletalker:: emit initConnection"));
        QVERIFY2(restarted >= 0, qPrintable(text.right(3000)));
        QVERIFY(restarted < init);
        QVERIFY(text.indexOf(QStringLiteral("PBXConnect::initConnection Polaczenie NIESZYFROWANE na adres: \"127.0.0.1\" %1")
                                 .arg(m_peer.port()))
                > init);
        // both directions went through the XML-traffic log's own thread
        WAIT_VERIFY2(xmlLog().contains(QStringLiteral("GetSalt_REQ")), "the XML-traffic log holds no GetSalt_REQ");
        QVERIFY(xmlLog().contains(QStringLiteral("Records_ANS")));

        // the session is kept: the watchdog is answered, the link stays the first one
        const int tests = m_peer.received(QStringLiteral("Stream"), QStringLiteral("WDTest")).size();
        QVERIFY2(m_peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"), TiedProcess::kEventLimitMs, tests + 1),
                 "the program answered no further watchdog test");
        QCOMPARE(m_peer.connectionCount(), 1);
        QCOMPARE(m_running->state(), QProcess::Running);

        // the password is nowhere in the clear (the secret store keeps it): not in the database,
        // not in either log
        QVERIFY(!stored(QStringLiteral("SELECT Password FROM user_data WHERE id = 1")).toString().contains("demo201"));
        QVERIFY(!log().contains(QStringLiteral("demo201")));
        QVERIFY(!xmlLog().contains(QStringLiteral("demo201")));

        // The administrator hands out a new password for the same account: a later start with
        // the file (relative to its own folder) makes the running program log in with it, with
        // no question about replacing the account.
        PeerLogin::User user = m_login->user(QStringLiteral("201"));
        user.password = QStringLiteral("changed201");
        m_login->setUser(QStringLiteral("201"), user);
        writeConfig(m_home.path() + QStringLiteral("/new-password.korvel-config"), user.password);
        TiedProcess *later = start({QStringLiteral("-acf"), QStringLiteral("new-password.korvel-config")});
        QVERIFY2(later->waitForEnd(), later->whyNotEnded());
        QCOMPARE(later->exitCode(), 0);
        WAIT_VERIFY2(m_login->successfulLogins() == 2, "the program did not log in with the new password");
        QVERIFY(!log().contains(QStringLiteral("changed201")));

        killRunning();
    }

    // The program ends while a large phone book arrives: what is stored is whole, the stored
    // marker matches the stored rows, and the next start goes on from there to the end.
    void cleanShutdownInTheMiddleOfASynchronisation()
    {
        // (run by an entry of its own: the account and the password are stored first)
        startedFromAWholeStore();
        if (QTest::currentTestFailed())
            return;
        m_sync->generate(6000, 5, 250, 200);
        m_sync->forgetMarkers();
        const int before = m_sync->rowsSent(PeerSync::Book);
        // the stored account and the remembered password connect it by themselves
        m_running = start({});
        WAIT_VERIFY2(m_sync->rowsSent(PeerSync::Book) > before + 600, "the program asked for no large part of the book");
        // The book's next request waits at the peer, as behind a slow PBX: however quickly the
        // program went on meanwhile and however long its kill request takes to start, the kill
        // meets the synchronisation in its middle.
        m_sync->holdAnswers(PeerSync::Book);
        const auto release = qScopeGuard([this] { m_sync->releaseAnswers(PeerSync::Book); });
        WAIT_VERIFY2(m_sync->answersHeld(PeerSync::Book) > 0,
                     "the program asked for no further part of the book");
        QVERIFY2(m_sync->rowsSent(PeerSync::Book) < before + 6005,
                 qPrintable(QStringLiteral("the whole book was sent before the synchronisation was held: %1 rows")
                                .arg(m_sync->rowsSent(PeerSync::Book) - before)));
        killRunning();
        // (the held request belonged to the ended link: nothing is answered to it)
        m_sync->releaseAnswers(PeerSync::Book);

        // a whole-set round's marker names the last contact stored with it ("E<n>:F<counter>/<id>")
        const QString interrupted = marker("lastBookMarker");
        QVERIFY(interrupted != m_sync->marker(PeerSync::Book));
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("/(\\d+)$")).match(interrupted);
        QVERIFY2(m.hasMatch(), qPrintable(interrupted));
        const int last = m.captured(1).toInt();
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM contacts")), last);
        QCOMPARE(number(QStringLiteral("SELECT MAX(contactid) FROM contacts")), last);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM phones WHERE contactid NOT IN (SELECT contactid FROM contacts)")), 0);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM groups WHERE contactid NOT IN (SELECT contactid FROM contacts)")), 0);

        m_running = start({});
        WAIT_MOVING_VERIFY2(synchronised(), rowsSent(),
                            "the program did not store everything again");
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM contacts")), 6000);
        QCOMPARE(number(QStringLiteral("SELECT MAX(contactid) FROM contacts")), 6000);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM group_names")), 5);
        // the new histories came whole, each row once (the earlier rows stay without their ids)
        QCOMPARE(number(QStringLiteral("SELECT COUNT(DISTINCT HId) FROM history WHERE HId > 0 AND source = 1")), 250);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT HId) FROM history WHERE HId > 0")), 0);
        killRunning();
    }

    // A store damaged between two starts is kept aside for support and made anew with the
    // account the installation settings keep: a plain second start (no account file, the
    // password in the secret store) connects, synchronises everything again and tells the user
    // once, truthfully, that the account was kept.
    void damagedStoreIsMadeAnew_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("accountFile");
        QTest::newRow("pages overwritten across the file, the account's among them") << "pages" << false;
        QTest::newRow("zeroed header") << "header" << false;
        QTest::newRow("a folder in its place") << "folder" << false;
        QTest::newRow("empty file") << "empty" << false;
        QTest::newRow("truncated") << "truncated" << false;
        QTest::newRow("truncated, started with the account file") << "truncated" << true;
    }

    void damagedStoreIsMadeAnew()
    {
        QFETCH(QString, damage);
        QFETCH(bool, accountFile);
        startedFromAWholeStore();
        if (QTest::currentTestFailed())
            return;
        const QString path = dataFolder() + QStringLiteral("/201/memory.db");
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")) || QFileInfo(path + QStringLiteral("-wal")).size() == 0);
        const int pageSize = stored(QStringLiteral("PRAGMA page_size")).toInt();
        const int accountPage = stored(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'user_data'")).toInt();
        QVERIFY(pageSize >= 512 && accountPage > 1);
        if (damage == QLatin1String("folder")) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 size = file.size();
            QVERIFY(size > 64 * 1024);
            if (damage == QLatin1String("truncated")) {
                QVERIFY(file.resize(size / 2));
            } else if (damage == QLatin1String("empty")) {
                QVERIFY(file.resize(0));
            } else if (damage == QLatin1String("header")) {
                QVERIFY(file.write(QByteArray(pageSize, '\0')) == pageSize);
            } else {
                // every third page from the second on, and the page of the account's row
                for (qint64 page = 2; page * pageSize <= size; page += 3) {
                    file.seek((page - 1) * pageSize);
                    file.write(QByteArray(pageSize, '\xab'));
                }
                file.seek(qint64(accountPage - 1) * pageSize);
                file.write(QByteArray(pageSize, '\xab'));
            }
        }
        const int keptBefore = keptAside();
        const int logins = m_login->successfulLogins();
        clearLogs();

        // the administrator's file, relative to the folder the program is started in
        if (accountFile)
            writeConfig(m_home.path() + QStringLiteral("/account.korvel-config"), m_login->user(QStringLiteral("201")).password);
        m_running = start(accountFile ? QStringList{QStringLiteral("-acf"), QStringLiteral("account.korvel-config")}
                                      : QStringList{});
        WAIT_COMPARE(keptAside(), keptBefore + 1);
        WAIT_MOVING_VERIFY2(synchronised(), rowsSent(), "the program did not store everything");
        QVERIFY(m_login->successfulLogins() > logins);
        // the phone book's set holds its groups beside the contacts
        expectEverythingStored(m_sync->count(PeerSync::Book) - m_sync->groupCount(), m_sync->count(PeerSync::HistoryCall),
                               m_sync->count(PeerSync::HistoryMsg));
        QCOMPARE(stored(QStringLiteral("PRAGMA quick_check")).toString(), QString("ok"));
        // the account, written anew from the settings, is there for the next start as well
        QCOMPARE(stored(QStringLiteral("SELECT catalogNumber || ' ' || serverIp FROM user_data WHERE id = 1")).toString(),
                 QStringLiteral("201 127.0.0.1:%1").arg(m_peer.port()));
        WAIT_COMPARE(localDataNotices().size(), 1);
        const QString notice = localDataNotices().first();
        QVERIFY2(notice.contains(QLatin1String("Your account was kept")), qPrintable(notice));
        QVERIFY2(notice.contains(QLatin1String("memory.db.broken-")), qPrintable(notice));
        QCOMPARE(m_running->state(), QProcess::Running);
        killRunning();
    }

    // A sound store that is not this installation's to use: another account's (202 at another
    // PBX, copied over the user's), or one a newer version of the program made. A plain start
    // moves it aside for support, starts anew with the account the installation keeps, logs that
    // one in and says so once, truthfully.
    void storeNotOursIsMovedAside_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("said");
        QTest::newRow("another account's") << "UPDATE user_data SET catalogNumber = '202', serverIp = '10.9.9.9:5529' WHERE id = 1"
                                           << "belonged to another account (202 at 10.9.9.9:5529)";
        QTest::newRow("a newer version's") << "PRAGMA user_version = 99" << "was made by a newer version of the program";
    }

    void storeNotOursIsMovedAside()
    {
        QFETCH(QString, change);
        QFETCH(QString, said);
        startedFromAWholeStore();
        if (QTest::currentTestFailed())
            return;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("swap"));
            db.setDatabaseName(dataFolder() + QStringLiteral("/201/memory.db"));
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY2(query.exec(change), qPrintable(query.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("swap"));
        const int keptBefore = keptAside();
        const int logins = m_login->successfulLogins();
        clearLogs();

        m_running = start({});
        WAIT_COMPARE(keptAside(), keptBefore + 1);
        WAIT_MOVING_VERIFY2(m_login->successfulLogins() > logins && synchronised(), rowsSent(),
                            "the program did not log in and store everything");
        QCOMPARE(m_login->successfulLogins(), logins + 1);
        QCOMPARE(stored(QStringLiteral("SELECT catalogNumber || ' ' || serverIp FROM user_data WHERE id = 1")).toString(),
                 QStringLiteral("201 127.0.0.1:%1").arg(m_peer.port()));
        WAIT_COMPARE(localDataNotices().size(), 1);
        const QString notice = localDataNotices().first();
        QVERIFY2(notice.contains(said), qPrintable(notice));
        QVERIFY2(notice.contains(QLatin1String("Your account was kept")), qPrintable(notice));
        QVERIFY2(notice.contains(QLatin1String("memory.db.broken-")), qPrintable(notice));
        QVERIFY2(!notice.contains(QLatin1String("could not be read")), qPrintable(notice));
        QVERIFY(!allLogs().contains(QLatin1String("Wrong database version")));
        QCOMPARE(m_running->state(), QProcess::Running);
        killRunning();
        // the next start finds its own store and says nothing
        clearLogs();
        startedAndEndedWhole();
        QCOMPARE(localDataNotices().size(), 0);
        QCOMPARE(keptAside(), keptBefore + 1);
    }

    // A store the user may not write (a read-only file, or its folder): the program says so
    // once, with the folder, and goes on online; it keeps nothing and claims to keep nothing.
    void storeThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("the file is read-only") << false;
        QTest::newRow("the folder is read-only") << true;
    }

    void storeThatCannotBeWritten()
    {
        QFETCH(bool, folder);
        startedFromAWholeStore();
        if (QTest::currentTestFailed())
            return;
        const QString userFolder = dataFolder() + QStringLiteral("/201");
        const QString path = userFolder + QStringLiteral("/memory.db");
        const QString callsBefore = marker("lastHistoryMarker");
        const int keptBefore = keptAside();
        const int logins = m_login->successfulLogins();
        // what the PBX has that the store has not
        m_sync->addCalls(20);
        m_sync->addMessages(20);
        clearLogs();
        {
            Immutable readOnly;
            if (!readOnly.set(folder ? userFolder : path))
                QSKIP("the file system takes no immutable flag here");
            const int syncsBefore = m_peer.received(QStringLiteral("Sync"), QStringLiteral("Sync_REQ")).size();
            m_running = start({});
            WAIT_VERIFY2(m_login->successfulLogins() > logins, "the program did not log in");
            WAIT_COMPARE(localDataNotices().size(), 1);
            const QString notice = localDataNotices().first();
            QVERIFY2(notice.contains(QLatin1String("The local data folder cannot be written:\\n") + userFolder), qPrintable(notice));
            QVERIFY2(notice.contains(QLatin1String("Changes are not saved.")), qPrintable(notice));
            if (folder) {
                // a store whose folder cannot be written cannot be read either (its write-ahead
                // log cannot be made): it counts as no store, and nothing is asked to be kept
                const int tests = m_peer.received(QStringLiteral("Stream"), QStringLiteral("WDTest")).size();
                QVERIFY2(m_peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"),
                                               TiedProcess::kEventLimitMs, tests + 1),
                         "the program answered no further watchdog test");
                QCOMPARE(m_peer.received(QStringLiteral("Sync"), QStringLiteral("Sync_REQ")).size(), syncsBefore);
            } else {
                // The new calls come and fail to be stored: the round is held and asked again after
                // a growing wait (not asked again at once and then given up), and nothing more is said.
                WAIT_VERIFY2(log().contains(QLatin1String("SyncHandler::retryAfterWriteFailure")),
                             "the program logged no retry after the failed write");
            }
            const int requests = m_peer.received(QStringLiteral("Stream"), QStringLiteral("WDTest")).size();
            QVERIFY2(m_peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"), TiedProcess::kEventLimitMs,
                                           requests + 1),
                     "the program answered no further watchdog test");
            QCOMPARE(localDataNotices().size(), 1);
            QCOMPARE(m_running->state(), QProcess::Running);
            // nothing claims a stored round, a round given up or a store made anew
            const QString text = allLogs();
            for (const char *claim : {"its rows come with the next round", "DBConnection::checkStore the damaged store",
                                      "the store has no room"})
                QVERIFY2(!text.contains(QLatin1String(claim)), claim);
            killRunning(false);
        }
        QCOMPARE(stored(QStringLiteral("PRAGMA integrity_check")).toString(), QString("ok"));
        QCOMPARE(keptAside(), keptBefore);
        QCOMPARE(marker("lastHistoryMarker"), callsBefore);
        // writable again, the next start completes what was missing
        startedAndEndedWhole();
    }

    // Another program (a backup tool, a tool that reads the store) holds the store's
    // write lock for longer than a write waits for it, while the PBX has new rows: what the
    // program could not write meanwhile is asked again once the store is free, however many
    // packages met the held store, and the user is told of nothing (the store is not broken).
    void storeHeldByAnotherWriter()
    {
        startedFromAWholeStore();
        if (QTest::currentTestFailed())
            return;
        m_sync->addContacts(40);
        m_sync->addCalls(40);
        m_sync->addMessages(40);
        clearLogs();
        const int logins = m_login->successfulLogins();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            db.setDatabaseName(dataFolder() + QStringLiteral("/201/memory.db"));
            QVERIFY(db.open());
            const auto release = qScopeGuard([&db] {
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                db.close();
            });
            QSqlQuery hold(db);
            QVERIFY2(hold.exec(QStringLiteral("BEGIN IMMEDIATE")), qPrintable(hold.lastError().text()));
            m_running = start({});
            WAIT_VERIFY2(m_login->successfulLogins() > logins, "the program did not log in");
            // every kind met the held store at least once
            for (const char *kind : {"\"Book\"", "\"HistoryCall\"", "\"HistoryMsg\""}) {
                WAIT_VERIFY2(log().contains(QStringLiteral("SyncHandler::retryAfterWriteFailure %1").arg(QLatin1String(kind))),
                             qPrintable(QStringLiteral("%1 never met the held store").arg(QLatin1String(kind))));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        WAIT_MOVING_VERIFY2(synchronised(), rowsSent(),
                            "the rows were not asked again");
        // (rows of earlier whole-set rounds stay without their ids)
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM contacts")), m_sync->count(PeerSync::Book) - m_sync->groupCount());
        QCOMPARE(number(QStringLiteral("SELECT COUNT(DISTINCT HId) FROM history WHERE HId > 0")), m_sync->count(PeerSync::HistoryCall));
        QCOMPARE(number(QStringLiteral("SELECT COUNT(DISTINCT MId) FROM history WHERE MId > 0")), m_sync->count(PeerSync::HistoryMsg));
        QCOMPARE(localDataNotices(), QStringList());
        QCOMPARE(m_running->state(), QProcess::Running);
        killRunning();
    }

    // The process writes no core image, whatever limit it was started with (its memory holds
    // the passwords); the crash report of its own is still written.
    void crashLeavesNoCoreImage()
    {
        QFile pattern(QStringLiteral("/proc/sys/kernel/core_pattern"));
        QVERIFY(pattern.open(QIODevice::ReadOnly));
        const QByteArray corePattern = pattern.readAll().trimmed();
        const QString crashFile = dataFolder() + QStringLiteral("/chatterlyCrash.log");
        QFile::remove(crashFile);
        const int logins = m_login->successfulLogins();
        // as a shell that allows core files starts it
        auto *p = new TiedProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setWorkingDirectory(m_home.path());
        p->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("ulimit -c unlimited && exec \"$0\" \"$@\""),
                                            m_program, QStringLiteral("-instance"), m_instance, QStringLiteral("-noUpdate")});
        m_running = p;
        WAIT_VERIFY2(m_login->successfulLogins() > logins, "the program did not log in");
        const qint64 pid = p->processId();
        QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
        QVERIFY(limits.open(QIODevice::ReadOnly));
        const QString coreLimit = QString::fromLatin1(limits.readAll()).split(QLatin1Char('\n')).filter(QStringLiteral("Max core file size")).value(0);
        QVERIFY2(coreLimit.simplified() == QLatin1String("Max core file size 0 0 bytes"), qPrintable(coreLimit));

        const auto coreFiles = [pid] {
            QStringList found;
            for (const QString &folder : {BuildPaths::binaryDir(), QDir::currentPath()}) {
                for (const QString &name : {QStringLiteral("core"), QStringLiteral("core.%1").arg(pid)}) {
                    const QFileInfo info(folder + QLatin1Char('/') + name);
                    if (info.exists() && info.lastModified().secsTo(QDateTime::currentDateTime()) < 600)
                        found << info.filePath();
                }
            }
            return found;
        };
        QVERIFY(::kill(pid_t(pid), SIGSEGV) == 0);
        QVERIFY2(p->waitForEnd(), p->whyNotEnded());
        QCOMPARE(p->exitStatus(), QProcess::CrashExit);
        WAIT_VERIFY2(QFile(crashFile).size() > 0, "the program wrote no crash report");
        QVERIFY(fileText(QStringLiteral("chatterlyCrash.log")).contains(QLatin1String("APLICATION CRASH")));
        // the kernel writes core files beside the program here unless the process forbids them
        if (!corePattern.startsWith('|'))
            QCOMPARE(coreFiles(), QStringList());
        delete m_running;
        m_running = nullptr;
    }

    // Account files as administrators hand them out: typed by hand in UTF-8 or in Windows-1250,
    // or written by QSettings where it quotes the value whole. Whatever the password holds, the
    // program started with the file logs in with it (the peer checks it), the password stays
    // out of the log, and no file but the account file holds it afterwards.
    void accountFileLogsIn_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("password");
        const QList<QPair<const char *, QString>> typed{
            {"semicolons", QStringLiteral("pa;ss;word")},
            {"a backslash", QStringLiteral("dom\\user")},
            {"a backslash before b", QStringLiteral("dom\\bob")},
            {"a backslash before n", QStringLiteral("dom\\nina")},
            {"a drive path", QStringLiteral("C:\\new")},
            {"two backslashes", QStringLiteral("a\\\\b")},
            {"a backslash before x and a digit", QStringLiteral("\\x41\\0\\t")},
            {"commas and blanks", QStringLiteral("ab;cd, e")},
            {"equals signs", QStringLiteral("a=b==c")},
            {"a quote", QStringLiteral("x\"y")},
            {"quotes", QStringLiteral("pa\"ss\"")},
            {"Polish letters", QStringLiteral("Zażółć gęślą")},
            {"all of them", QStringLiteral("\"x;y\\z, ż=\" end")},
        };
        for (const char *writer : {"typed in UTF-8", "typed in Windows-1250"}) {
            for (const auto &password : typed)
                QTest::addRow("%s: %s", writer, password.first) << QString::fromLatin1(writer) << password.second << password.second;
            // quoted whole in QSettings' own form: read as QSettings reads it
            QTest::addRow("%s: a quoted value", writer)
                << QString::fromLatin1(writer) << QStringLiteral("\"dom\\\\bob; \\\"ż\\\", x\"") << QStringLiteral("dom\\bob; \"ż\", x");
        }
        // values QSettings quotes whole, with and without its UTF-8 codec
        for (const char *writer : {"by QSettings", "by QSettings in UTF-8"}) {
            for (const QString &password : {QStringLiteral("pa;ss\\word"), QStringLiteral("a, \"b\", c"),
                                            QStringLiteral("Zażółć=gęślą"), QStringLiteral("x, \\n=y")})
                QTest::addRow("%s: %s", writer, qPrintable(password)) << QString::fromLatin1(writer) << QString() << password;
        }
    }

    void accountFileLogsIn()
    {
        QFETCH(QString, writer);
        QFETCH(QString, written);
        QFETCH(QString, password);
        PeerLogin::User user = m_login->user(QStringLiteral("201"));
        user.password = password;
        m_login->setUser(QStringLiteral("201"), user);
        const QString file = m_home.path() + QStringLiteral("/typed.korvel-config");
        QFile::remove(file);
        const QString address = QStringLiteral("127.0.0.1:%1").arg(m_peer.port());
        if (writer.startsWith(QLatin1String("typed"))) {
            const QString text = QStringLiteral("[Desktop]\r\naddress=%1\r\nlogin=201\r\npassword=%2\r\n").arg(address, written);
            QTextCodec *codec = QTextCodec::codecForName(writer.endsWith(QLatin1String("1250")) ? "Windows-1250" : "UTF-8");
            QVERIFY(codec && codec->canEncode(text));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(codec->fromUnicode(text));
        } else {
            QSettings ini(file, QSettings::IniFormat);
            if (writer.endsWith(QLatin1String("UTF-8")))
                ini.setIniCodec("UTF-8");
            ini.setValue(QStringLiteral("desktop/address"), address);
            ini.setValue(QStringLiteral("desktop/login"), QStringLiteral("201"));
            ini.setValue(QStringLiteral("desktop/password"), password);
        }
        // the program's temporary folder is the test's own, so that what it leaves there is seen
        const QString temporary = m_home.path() + QStringLiteral("/tmp");
        QVERIFY(QDir().mkpath(temporary));
        qputenv("TMPDIR", temporary.toUtf8());
        const int logins = m_login->successfulLogins();
        clearLogs();
        m_running = start({QStringLiteral("-acf"), file});
        qunsetenv("TMPDIR");
        WAIT_VERIFY2(m_login->successfulLogins() > logins, "the program did not log in");
        QVERIFY(!allLogs().contains(password));
        // no copy of the password in any encoding in any file of the program's folders
        QList<QByteArray> forms{password.toUtf8(), password.toLatin1()};
        if (QTextCodec *cp1250 = QTextCodec::codecForName("Windows-1250"))
            forms << cp1250->fromUnicode(password);
        QDirIterator it(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path == file)
                continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = f.readAll();
            for (const QByteArray &form : forms)
                QVERIFY2(!bytes.contains(form), qPrintable(path));
        }
        killRunning();
    }

    void accountFileOfTheKeptAccountConnectsOnce_data()
    {
        QTest::addColumn<bool>("newPassword");
        QTest::newRow("the password kept") << false;
        QTest::newRow("a new password") << true;
    }

    // A start with the account file of the account the program keeps, read before the secret
    // store gave the kept password back: the start connects once, with the file's data, and keeps
    // that connection (it answers the watchdog's first probe on it).
    void accountFileOfTheKeptAccountConnectsOnce()
    {
        QFETCH(bool, newPassword);
        startedFromAWholeStore();
        if (QTest::currentTestFailed())
            return;
        if (newPassword) {
            PeerLogin::User user = m_login->user(QStringLiteral("201"));
            user.password = QStringLiteral("renewed201");
            m_login->setUser(QStringLiteral("201"), user);
            writeConfig(configFile(), user.password);
        }
        const int connections = m_peer.connectionCount();
        const int logins = m_login->successfulLogins();
        const int probes = m_peer.received(QStringLiteral("Stream"), QStringLiteral("WDTest")).size();
        m_running = start({QStringLiteral("-acf"), configFile()});
        WAIT_MOVING_VERIFY2(m_login->successfulLogins() > logins && synchronised(), rowsSent(),
                            "the program did not log in and store everything");
        QVERIFY2(m_peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"), TiedProcess::kEventLimitMs,
                                       probes + 1),
                 "the program answered no watchdog test");
        QCOMPARE(m_peer.connectionCount() - connections, 1);
        QCOMPARE(m_login->successfulLogins() - logins, 1);
        killRunning();
    }

    // A file where the program's data folder belongs (a restore gone wrong, a user's mistake): the
    // program starts all the same, logs in with the account it is handed and runs on, also past
    // the moment it lists the softphone's sound devices, and a kill request ends it.
    void dataFolderThatIsAFile()
    {
        struct FileInItsPlace
        {
            QString folder, aside;
            ~FileInItsPlace()
            {
                QFile::remove(folder);
                if (QFileInfo::exists(aside))
                    QDir().rename(aside, folder);
            }
        } place{dataFolder(), dataFolder() + QStringLiteral(".aside")};
        QVERIFY(!QFileInfo::exists(place.folder) || QDir().rename(place.folder, place.aside));
        {
            QFile file(place.folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a folder\n");
        }
        writeConfig(configFile(), m_login->user(QStringLiteral("201")).password);
        const int logins = m_login->successfulLogins();
        m_running = start({QStringLiteral("-acf"), configFile()});
        WAIT_VERIFY2(m_login->successfulLogins() > logins || m_running->state() == QProcess::NotRunning,
                     "the program did not log in");
        QCOMPARE(m_running->state(), QProcess::Running);
        // the link's watchdog twice more: the devices were listed meanwhile
        const int tests = m_peer.received(QStringLiteral("Stream"), QStringLiteral("WDTest")).size();
        QVERIFY2(m_peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"), TiedProcess::kEventLimitMs, tests + 2),
                 "the program answered no further watchdog test");
        QCOMPARE(m_running->state(), QProcess::Running);

        TiedProcess *kill = start({QStringLiteral("-kill")});
        QVERIFY2(kill->waitForEnd(), kill->whyNotEnded());
        QVERIFY2(m_running->waitForEnd(), m_running->whyNotEnded());
        QCOMPARE(m_running->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_running->exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestProgramRoad)
#include "tst_programroad.moc"
