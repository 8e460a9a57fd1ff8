// The sound client configuration the process makes at its start: the file the sound client
// library would have read (named by the environment, the user's own or the system's) with its
// folder of additions, between two lines that keep the memory unshared; a program the process
// starts keeps it; a path that would read as another one in the configuration is refused.
// (That the library follows it is checked against a real server by tst_sipaudio.)

#include "soundclientconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestSoundClientConfig : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_runtime;

    static bool writeFile(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
            && file.write(text) == text.size();
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList madeFiles() const
    {
        return QDir(m_runtime).entryList({QStringLiteral("nimbletalker-sound-client-*")}, QDir::Files);
    }
    // the environment of a start: these variables set (an empty value unsets one)
    static void startWith(const QHash<QByteArray, QString> &variables)
    {
        for (const char *name : {"PULSE_CLIENTCONFIG", "PULSE_CONFIG_PATH", "HOME"}) {
            const QString value = variables.value(name);
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, QFile::encodeName(value));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_runtime = m_dir.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(m_runtime));
        QVERIFY(QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
    }

    void includesWhatTheLibraryWouldRead_data()
    {
        QTest::addColumn<QString>("named");      // PULSE_CLIENTCONFIG, relative to the folder
        QTest::addColumn<QString>("configPath"); // PULSE_CONFIG_PATH
        QTest::addColumn<QStringList>("own");    // the files there, relative to the folder
        QTest::addColumn<QString>("read");       // the configuration the library would read

        const QStringList everyOwn{QStringLiteral("home/.pulse/client.conf"), QStringLiteral("home/.config/pulse/client.conf"),
                                   QStringLiteral("custom/client.conf"), QStringLiteral("named.conf")};
        QTest::newRow("named by the environment") << "named.conf" << "custom" << everyOwn << "named.conf";
        QTest::newRow("the folder of the environment") << "" << "custom" << everyOwn << "custom/client.conf";
        QTest::newRow("the user's older folder") << "" << "" << everyOwn << "home/.pulse/client.conf";
        QTest::newRow("the user's own") << "" << ""
                                        << QStringList{QStringLiteral("home/.config/pulse/client.conf")}
                                        << "home/.config/pulse/client.conf";
        QTest::newRow("none of the user's") << "" << "" << QStringList() << "/etc/pulse/client.conf";
        QTest::newRow("none in the environment's folder") << "" << "custom"
                                                          << QStringList{QStringLiteral("home/.config/pulse/client.conf")}
                                                          << "/etc/pulse/client.conf";
    }

    // The configuration the library would have read comes first with its additions in the order
    // of their names (a link whose file is not there among them, nothing else of the folder);
    // the memory stays unshared before and after them. A program started by the process keeps
    // the configuration made.
    void includesWhatTheLibraryWouldRead()
    {
        QFETCH(QString, named);
        QFETCH(QString, configPath);
        QFETCH(QStringList, own);
        QFETCH(QString, read);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const auto at = [&folder](const QString &path) { return path.startsWith(QLatin1Char('/')) ? path : folder.filePath(path); };
        for (const QString &file : qAsConst(own))
            QVERIFY(writeFile(at(file), "autospawn = no\n"));
        const QString readPath = at(read);
        const QString additions = readPath + QStringLiteral(".d");
        QStringList expectedAdditions;
        if (!read.startsWith(QLatin1Char('/'))) {
            QVERIFY(writeFile(additions + QStringLiteral("/20-second.conf"), "\n"));
            QVERIFY(writeFile(additions + QStringLiteral("/10-first.conf"), "\n"));
            QVERIFY(writeFile(additions + QStringLiteral("/notes.txt"), "\n"));
            QVERIFY(QDir().mkpath(additions + QStringLiteral("/30-folder")));
            QVERIFY(QFile::link(folder.filePath(QStringLiteral("not-there")), additions + QStringLiteral("/15-link.conf")));
            expectedAdditions << QStringLiteral("10-first.conf") << QStringLiteral("15-link.conf") << QStringLiteral("20-second.conf");
        } else {
            for (const QString &name : QDir(additions).entryList({QStringLiteral("*.conf")}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name))
                expectedAdditions << name;
        }
        startWith({{"PULSE_CLIENTCONFIG", named.isEmpty() ? QString() : at(named)},
                   {"PULSE_CONFIG_PATH", configPath.isEmpty() ? QString() : at(configPath)},
                   {"HOME", at(QStringLiteral("home"))}});

        const QString made = sip::SoundClientConfig::shareNoMemory();
        QVERIFY(!made.isEmpty());
        QCOMPARE(QFileInfo(made).absolutePath(), QDir(m_runtime).absolutePath());
        QCOMPARE(qgetenv("PULSE_CLIENTCONFIG"), QFile::encodeName(made));
        QByteArray expected = "enable-shm = no\n.include " + QFile::encodeName(readPath) + '\n';
        for (const QString &name : qAsConst(expectedAdditions))
            expected += ".include " + QFile::encodeName(additions + QLatin1Char('/') + name) + '\n';
        expected += "enable-shm = no\n";
        QByteArray text = readFile(made);
        // the comment at its top says what the file is
        while (text.startsWith('#'))
            text = text.mid(text.indexOf('\n') + 1);
        QCOMPARE(text, expected);

        // a program started by this one: the same configuration, nothing written anew
        const QStringList files = madeFiles();
        QCOMPARE(sip::SoundClientConfig::shareNoMemory(), made);
        QCOMPARE(qgetenv("PULSE_CLIENTCONFIG"), QFile::encodeName(made));
        QCOMPARE(madeFiles(), files);
        // another start with the same configuration finds its file
        startWith({{"PULSE_CLIENTCONFIG", named.isEmpty() ? QString() : at(named)},
                   {"PULSE_CONFIG_PATH", configPath.isEmpty() ? QString() : at(configPath)},
                   {"HOME", at(QStringLiteral("home"))}});
        QCOMPARE(sip::SoundClientConfig::shareNoMemory(), made);
        QCOMPARE(madeFiles(), files);
    }

    void oddPathsAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a comment sign") << "sound#client.conf";
        QTest::newRow("the other comment sign") << "sound;client.conf";
        QTest::newRow("a line break") << "sound\nenable-shm = yes\nclient.conf";
    }

    // A path that the library would read as a shorter one, or as lines of their own, leaves the
    // configuration as it is.
    void oddPathsAreRefused()
    {
        QFETCH(QString, name);
        const QString path = m_dir.filePath(name);
        QVERIFY(writeFile(path, "autospawn = no\n"));
        startWith({{"PULSE_CLIENTCONFIG", path}, {"HOME", m_dir.path()}});
        const QStringList files = madeFiles();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("comment sign")));
        QCOMPARE(sip::SoundClientConfig::shareNoMemory(), QString());
        QCOMPARE(qgetenv("PULSE_CLIENTCONFIG"), QFile::encodeName(path));
        QCOMPARE(madeFiles(), files);
    }
};

QTEST_GUILESS_MAIN(TestSoundClientConfig)
#include "tst_soundclientconfig.moc"
