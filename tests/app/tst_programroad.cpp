// The program as a user starts it, against the PBX test peer on loopback: it takes the account
// from a configuration file, runs the account hand-over through its components, opens the link
// and keeps it, and a kill request ends it cleanly. Everything is checked from outside: the
// program's logs, its database file and what the peer received.
#include "pbxpeer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestProgramRoad : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    PbxPeer m_peer;
    const QString m_program = QStringLiteral(NT_BINARY_DIR "/nimbletalker");
    const QString m_instance = QStringLiteral("road");
    QProcess *m_running = nullptr;

    QString dataFolder() const { return m_home.path() + QStringLiteral("/data/Korvel/Nimbletalker_road"); }

    QString fileText(const QString &name) const
    {
        QFile f(dataFolder() + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString log() const { return fileText(QStringLiteral("chatterlyLog.log")); }
    QString xmlLog() const { return fileText(QStringLiteral("chatterlyLogXML.log")); }

    QProcess *start(const QStringList &args)
    {
        auto *p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->start(m_program, QStringList{QStringLiteral("-instance"), m_instance, QStringLiteral("-noUpdate")} + args);
        return p;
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

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(QFileInfo::exists(m_program));
        const QString home = m_home.path();
        QDir().mkpath(home + QStringLiteral("/run"));
        QFile::setPermissions(home + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/run")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/cfg")).toUtf8());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toUtf8());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // no desktop session: the password is not remembered, the link still gets it in memory
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        QVERIFY(m_peer.listen(PbxPeer::Transport::Tcp));
    }

    void cleanupTestCase()
    {
        if (m_running && m_running->state() != QProcess::NotRunning) {
            m_running->kill();
            m_running->waitForFinished(5000);
        }
    }

    void connectsWithTheConfiguredAccount()
    {
        const QString config = m_home.path() + QStringLiteral("/peer.korvel-config");
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nlogin=201\npassword=demo201\n")
                    .arg(m_peer.port())
                    .toUtf8());
        f.close();

        m_running = start({QStringLiteral("-acf"), config});
        QVERIFY(m_peer.waitForConnections(1, 20000));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), 10000));

        // the hand-over ran through every component before the link was asked to connect
        const QString text = log();
        const int restarted = text.indexOf(QStringLiteral("Nimbletalker:: componentsReady =  31"));
        const int init = text.indexOf(QStringLiteral("Nimbletalker:: emit initConnection"));
        QVERIFY2(restarted >= 0, qPrintable(text.right(3000)));
        QVERIFY(restarted < init);
        QVERIFY(text.indexOf(QStringLiteral("PBXConnect::initConnection Polaczenie NIESZYFROWANE na adres: \"127.0.0.1\" %1")
                                 .arg(m_peer.port()))
                > init);
        // the link's requests went through the XML-traffic log's own thread
        QTRY_VERIFY_WITH_TIMEOUT(xmlLog().contains(QStringLiteral("<Get")), 5000);

        // the account is in the user's database, the password is not
        QCOMPARE(stored(QStringLiteral("SELECT CatalogNumber FROM user_data WHERE id = 1")).toString(), QString("201"));
        QCOMPARE(stored(QStringLiteral("SELECT ServerIp FROM user_data WHERE id = 1")).toString(),
                 QStringLiteral("127.0.0.1:%1").arg(m_peer.port()));
        QVERIFY(!stored(QStringLiteral("SELECT Password FROM user_data WHERE id = 1")).toString().contains("demo201"));
        QCOMPARE(m_running->state(), QProcess::Running);
    }

    void killRequestEndsItCleanly()
    {
        QVERIFY(m_running);
        QProcess *kill = start({QStringLiteral("-kill")});
        QVERIFY(kill->waitForFinished(15000));
        QVERIFY(m_running->waitForFinished(20000));
        QCOMPARE(m_running->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_running->exitCode(), 0);

        const QString text = log();
        const int last = text.indexOf(QStringLiteral("Nimbletalker::~Nimbletalker 182"));
        QVERIFY2(last >= 0, qPrintable(text.right(3000)));
        QVERIFY(text.indexOf(QStringLiteral("Zamykam wszystkie polaczenia z baza..."), last) > last);
        QVERIFY(!text.contains(QStringLiteral("nie zakonczyl sie w")));
        QVERIFY(!text.contains(QStringLiteral("Nie udalo mi sie zamknac wszystkich polaczen do bazy")));
        QCOMPARE(stored(QStringLiteral("PRAGMA integrity_check")).toString(), QString("ok"));
    }
};

QTEST_GUILESS_MAIN(TestProgramRoad)
#include "tst_programroad.moc"
