// scripts/run.sh as a newcomer runs it, in a home folder of the test's own: the demo (and the
// console demo) starts the test peer and the program, the program starts up and tries the peer's
// link, and a second start of the program with "-kill" ends it, as a user would end it. Afterwards
// the home folder holds nothing at all (no autostart entry, no settings, no data), and the demo's
// settings and data are under build/; the console demo's store holds the first desktop's tiles and
// the two rooms that the peer arranged before the start. And scripts/build.sh itself, run a
// second time with nothing changed, runs no CMake and compiles nothing.
//
// The script runs in a copy of the project's layout: the script itself, its account file naming a
// free port, installing and building as no-ops, and a build folder with the built peer and, as
// the program, a small wrapper around the built one that adds the second start when the test says.
#include "buildpaths.h"
#include "tiedprocess.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kSourceDir = BuildPaths::sourceDir();
const QString kBinaryDir = BuildPaths::binaryDir();

bool writeFile(const QString &path, const QByteArray &text, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// every file and folder under a folder, relative to it
QStringList everythingUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    return found;
}

// the number a query counts in a user's store; 0 where the store or the table is missing
int storeCount(const QString &path, const QString &sql)
{
    if (!QFileInfo::exists(path))
        return 0;
    int count = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("store"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("store"));
    return count;
}

quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

} // namespace

class TestRunDemo : public QObject
{
    Q_OBJECT

private slots:
    void leavesTheHomeFolderAlone_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QStringList>("settings");
        // the console arranged by the peer in the user's store: tiles on the first desktop, rooms
        QTest::addColumn<bool>("arranged");
        QTest::newRow("demo") << QStringList() << "run" << "demo" << QStringList{"User/afterFirstRun=true"} << false;
        QTest::newRow("console") << QStringList{"--console"} << "run-console" << "demo-console"
                                 << QStringList{"User/afterFirstRun=true", "User/consoleMode=true", "User/useParking=700"}
                                 << true;
    }

    void leavesTheHomeFolderAlone()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        QFETCH(QString, instance);
        QFETCH(QStringList, settings);
        QFETCH(bool, arranged);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString root = scratch.filePath(QStringLiteral("project"));
        const QString home = scratch.filePath(QStringLiteral("home"));
        const QString runtime = scratch.filePath(QStringLiteral("runtime"));
        const QString stopFile = scratch.filePath(QStringLiteral("stop"));
        QVERIFY(QDir().mkpath(home));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

        QFile script(kSourceDir + QStringLiteral("/scripts/run.sh"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        QVERIFY(writeFile(root + QStringLiteral("/scripts/run.sh"), script.readAll()));
        QVERIFY(writeFile(root + QStringLiteral("/scripts/install-deps.sh"), "exit 0\n"));
        // the build only says what it was asked for, and with which cache folder
        QVERIFY(writeFile(root + QStringLiteral("/scripts/build.sh"),
                          "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/build-targets\"\n"
                          "printf '%s' \"${XDG_CACHE_HOME-machine}\" > \"$(dirname \"$0\")/build-cache\"\n"));
        const quint16 port = freePort();
        QVERIFY(port);
        QVERIFY(writeFile(root + QStringLiteral("/scripts/demo.korvel-config"),
                          QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nencrypted=on\nlogin=201\npassword=demo201\n")
                              .arg(port)
                              .toUtf8()));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/build/tests/pbxpeer")));
        QVERIFY(QFile::link(kBinaryDir + QStringLiteral("/tests/pbxpeer/pbxpeer"),
                            root + QStringLiteral("/build/tests/pbxpeer/pbxpeer")));
        // the program as run.sh starts it; once the stop file is there, a second start of it
        // with "-kill" for the same instance, in the environment run.sh gave the first
        QVERIFY(writeFile(root + QStringLiteral("/build/nimbletalker"),
                          QStringLiteral("#!/bin/sh\n"
                                         "'%1' \"$@\" &\n"
                                         "program=$!\n"
                                         "instance=; previous=\n"
                                         "for a in \"$@\"; do [ \"$previous\" = -instance ] && instance=$a; previous=$a; done\n"
                                         "while [ ! -e '%2' ] && kill -0 $program 2>/dev/null; do sleep 0.1; done\n"
                                         "kill -0 $program 2>/dev/null && '%1' -instance \"$instance\" -kill\n"
                                         "wait $program\n")
                              .arg(kBinaryDir + QStringLiteral("/nimbletalker"), stopFile)
                              .toUtf8(),
                          true));

        // a newcomer's environment: a home of its own and no folders of the program's named
        QProcessEnvironment env;
        for (const char *kept : {"PATH", "DISPLAY", "XAUTHORITY", "PULSE_SERVER", "LANG"}) {
            if (qEnvironmentVariableIsSet(kept))
                env.insert(QLatin1String(kept), qEnvironmentVariable(kept));
        }
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // the script, the peer and the program it starts end with the test
        TiedProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.setWorkingDirectory(home);
        run.start(QStringLiteral("bash"), QStringList{root + QStringLiteral("/scripts/run.sh")} + arguments);
        QVERIFY2(run.waitForStarted(TiedProcess::kEventLimitMs), qPrintable(run.errorString()));
        QByteArray output;
        const auto said = [&run, &output] {
            output += run.readAll();
            return QString::fromUtf8(output.right(6000));
        };

        // started up: the settings and data of the instance are there, and the link was tried
        // (the peer's certificate needs the user's word at the first start)
        const QString demo = root + QStringLiteral("/build/") + folder;
        const QString log = demo + QStringLiteral("/data/Korvel/Nimbletalker_") + instance + QStringLiteral("/chatterlyLog.log");
        const auto tried = [&log] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("LinkTransport::onSslErrors");
        };
        WAIT_VERIFY2(tried() || run.state() == QProcess::NotRunning,
                     qPrintable(QStringLiteral("the program never tried the peer's link; ") + said()));
        QVERIFY2(tried(), qPrintable(said()));
        QVERIFY(writeFile(stopFile, QByteArray()));
        QVERIFY2(run.waitForEnd(), qPrintable(QLatin1String(run.whyNotEnded()) + QStringLiteral("; ") + said()));
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(said()));

        // built with the machine's compiler cache (a newcomer names no cache folder), and only
        // what the demo runs: no test, no benchmark
        const auto fileText = [&root](const char *name) {
            QFile file(root + QStringLiteral("/scripts/") + QLatin1String(name));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(none)");
        };
        QCOMPARE(fileText("build-cache"), QStringLiteral("machine"));
        QCOMPARE(fileText("build-targets").split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("nimbletalker"), QStringLiteral("pbxpeer")}));

        QCOMPARE(everythingUnder(home), QStringList());
        QStringList entries;
        for (const QString &path : everythingUnder(root))
            if (path.endsWith(QLatin1String(".desktop")))
                entries << path;
        QCOMPARE(entries, QStringList());
        QSettings written(demo + QStringLiteral("/config/Korvel/Nimbletalker_") + instance + QStringLiteral(".conf"),
                          QSettings::IniFormat);
        for (const QString &setting : qAsConst(settings))
            QCOMPARE(written.value(setting.section(QLatin1Char('='), 0, 0)).toString(), setting.section(QLatin1Char('='), 1));
        // the account from the file, and nothing of the demo but in the demo's own folder
        QCOMPARE(written.value(QStringLiteral("User/CatalogNumber")).toString(), QStringLiteral("201"));
        const QString store = demo + QStringLiteral("/data/Korvel/Nimbletalker_") + instance + QStringLiteral("/201/memory.db");
        QCOMPARE(storeCount(store, QStringLiteral("SELECT COUNT(*) FROM hlmb_desktop_contacts WHERE desktopNum = 0")) > 0,
                 arranged);
        QCOMPARE(storeCount(store, QStringLiteral("SELECT COUNT(*) FROM hlmb_favoriteStaticConferences")),
                 arranged ? 2 : 0);
        for (const QString &path : everythingUnder(root + QStringLiteral("/build"))) {
            const QString top = path.section(QLatin1Char('/'), 0, 0);
            QVERIFY2(top == folder || top == QLatin1String("demo-tls") || top == QLatin1String("tests")
                         || top == QLatin1String("nimbletalker"),
                     qPrintable(path));
        }
    }

    // The README's promise: a second build with nothing changed runs no CMake and compiles
    // nothing. scripts/build.sh builds the demo's programs in this very build folder twice; the
    // first brings them up to date, the second must find nothing to do.
    void secondBuildDoesNothing()
    {
        if (QFileInfo(kBinaryDir).canonicalFilePath() != QFileInfo(kSourceDir + QStringLiteral("/build")).canonicalFilePath())
            QSKIP("scripts/build.sh builds into the checkout's build folder, and these tests run from another one");
        const auto build = [](QByteArray *said) {
            TiedProcess run;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("NT_BUILD_JOBS"), QStringLiteral("2"));
            run.setProcessEnvironment(env);
            run.setProcessChannelMode(QProcess::MergedChannels);
            run.start(QStringLiteral("bash"), {kSourceDir + QStringLiteral("/scripts/build.sh"), QStringLiteral("nimbletalker"),
                                               QStringLiteral("pbxpeer")});
            const bool ended = run.waitForEnd();
            *said = run.readAll();
            if (!ended)
                *said += run.whyNotEnded();
            return ended && run.succeeded();
        };
        QByteArray said;
        QVERIFY2(build(&said), said.constData());
        const auto changed = [](const char *name) {
            return QFileInfo(kBinaryDir + QLatin1Char('/') + QLatin1String(name)).lastModified();
        };
        const QDateTime cache = changed("CMakeCache.txt");
        const QDateTime rules = changed("build.ninja");
        QVERIFY2(build(&said), said.constData());
        QVERIFY2(said.contains("ninja: no work to do."), said.constData());
        QVERIFY2(!said.contains("Re-running CMake"), said.constData());
        QCOMPARE(changed("CMakeCache.txt"), cache);
        QCOMPARE(changed("build.ninja"), rules);
    }
};

QTEST_GUILESS_MAIN(TestRunDemo)
#include "tst_rundemo.moc"
