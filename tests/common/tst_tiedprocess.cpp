// The tests' launcher: a program a test starts, and what that program starts in turn, end with the
// test however the test ends. The test here is this executable started again as a helper that
// launches a shell (which leaves a background process behind it), through TiedProcess or as a tool
// run to its end (SpawnedTool), and then ends in each of the ways a test can end; afterwards none
// of the helper's processes may be left.
#include "tiedprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

static const char *const kHelper = "--helper";
static const char *const kSpawnedHelper = "--spawned";

// the shell's line names its background process; the helper adds the shell and the watcher
static QByteArray launchAndTell(TiedProcess &shell)
{
    shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 600 & echo $!; exec sleep 600")});
    if (!QTest::qWaitFor([&shell] { return shell.canReadLine() || shell.state() == QProcess::NotRunning; },
                         TiedProcess::kEventLimitMs))
        return QByteArray();
    const QByteArray line = "started " + QByteArray::number(shell.processId()) + ' ' + shell.readLine().trimmed() + ' '
                            + QByteArray::number(shell.watcherId()) + '\n';
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
    return line;
}

// ends by Qt Test's own time-out of a test function
class HangingTest : public QObject
{
    Q_OBJECT
    TiedProcess m_shell;

private slots:
    void hangs()
    {
        QVERIFY(!launchAndTell(m_shell).isEmpty());
        for (;;)
            QTest::qWait(1000); // until Qt Test ends the process
    }
};

// <self> --spawned <how it ends>: the same with a tool run to its end by SpawnedTool, which the
// helper cannot leave by returning; "limit": the tool runs past the limit of its run
static int spawnedHelper(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const QByteArray how = argv[2];
    QTemporaryDir dir;
    const QString named = dir.filePath(QStringLiteral("background"));
    SpawnedTool tool;
    tool.whenStarted = [&](pid_t shell, pid_t watcher) {
        auto *tell = new QTimer(&app);
        QObject::connect(tell, &QTimer::timeout, [=] {
            QFile file(named);
            if (!file.open(QIODevice::ReadOnly) || !file.readAll().endsWith('\n'))
                return;
            file.seek(0);
            tell->stop();
            const QByteArray line = "started " + QByteArray::number(shell) + ' ' + file.readAll().trimmed() + ' '
                                    + QByteArray::number(watcher) + '\n';
            std::fputs(line.constData(), stdout);
            std::fflush(stdout);
            if (how == "limit")
                return;
            // ends once the test has seen its processes running
            char go[16];
            if (!std::fgets(go, sizeof go, stdin))
                std::_Exit(3);
            if (how == "exit")
                std::_Exit(0);
            if (how == "crash")
                std::raise(SIGSEGV);
            // "killed": the run goes on until the test's SIGKILL
        });
        tell->start(10);
    };
    const bool ended = tool.run(QStringLiteral("sh"),
                                {QStringLiteral("-c"), QStringLiteral("sleep 600 & echo $! > \"$0\"; exec sleep 600"), named},
                                SpawnedTool::Events::Turn, how == "limit" ? 3000 : TiedProcess::kEventLimitMs);
    return ended ? 4 : 0;
}

// <self> --helper <how it ends>
static int helper(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // a crash writes no core file into the build folder
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const QByteArray how = argv[2];
    if (how == "timeout") {
        qputenv("QTEST_FUNCTION_TIMEOUT", "1500");
        HangingTest test;
        char *testArgs[] = {argv[0]};
        return QTest::qExec(&test, 1, testArgs);
    }
    TiedProcess shell;
    if (launchAndTell(shell).isEmpty())
        return 2;
    // ends once the test has seen its processes running
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 3;
    if (how == "return")
        return 0;
    if (how == "exit")
        std::_Exit(0); // no destructor runs
    if (how == "crash")
        std::raise(SIGSEGV);
    // "killed": waits for the test's SIGKILL
    for (;;)
        QTest::qWait(1000);
}

// gone, or a zombie that nobody reaps any more
static bool gone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const int at = line.lastIndexOf(')');
    return at > 0 && at + 2 < line.size() && line.at(at + 2) == 'Z';
}

class TestTiedProcess : public QObject
{
    Q_OBJECT

private slots:
    void nothingOutlivesTheTest_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("how");
        QTest::newRow("the test returns") << kHelper << "return";
        QTest::newRow("the test exits without destructors") << kHelper << "exit";
        QTest::newRow("the test crashes") << kHelper << "crash";
        QTest::newRow("Qt Test's function time-out") << kHelper << "timeout";
        QTest::newRow("the test is killed (CTest's time-out)") << kHelper << "killed";
        QTest::newRow("a tool run: the test exits without destructors") << kSpawnedHelper << "exit";
        QTest::newRow("a tool run: the test crashes") << kSpawnedHelper << "crash";
        QTest::newRow("a tool run: the test is killed") << kSpawnedHelper << "killed";
        QTest::newRow("a tool run past its limit") << kSpawnedHelper << "limit";
    }

    void nothingOutlivesTheTest()
    {
        QFETCH(QString, launcher);
        QFETCH(QString, how);
        TiedProcess test;
        test.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        test.start(QCoreApplication::applicationFilePath(), {launcher, how});
        QByteArray said;
        const auto named = [&] {
            said += test.readAllStandardOutput();
            const int at = said.indexOf("started ");
            return at >= 0 && said.indexOf('\n', at) > at;
        };
        WAIT_VERIFY2(named(), "the helper never named the processes it started");
        // the shell, its background process and the shell's watcher
        const int at = said.indexOf("started ") + 8;
        QList<qint64> pids;
        for (const QByteArray &word : said.mid(at, said.indexOf('\n', at) - at).split(' '))
            pids << word.toLongLong();
        QCOMPARE(pids.size(), 3);
        // the function that hangs may have met its time-out already
        if (how != QLatin1String("timeout")) {
            for (qint64 pid : qAsConst(pids))
                QVERIFY2(pid > 0 && !gone(pid), qPrintable(QString::number(pid)));
        }

        if (how == QLatin1String("killed"))
            ::kill(pid_t(test.processId()), SIGKILL);
        else
            test.write("go\n");
        QVERIFY2(test.waitForEnd(), test.whyNotEnded());
        QCOMPARE(test.exitStatus() == QProcess::NormalExit,
                 how == QLatin1String("return") || how == QLatin1String("exit") || how == QLatin1String("limit"));
        if (how == QLatin1String("limit"))
            QCOMPARE(test.exitCode(), 0); // the run said the tool did not end

        for (qint64 pid : qAsConst(pids))
            WAIT_VERIFY2(gone(pid), qPrintable(QStringLiteral("process %1 outlived the test").arg(pid)));
    }
};

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], kHelper) == 0)
        return helper(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], kSpawnedHelper) == 0)
        return spawnedHelper(argc, argv);
    QCoreApplication app(argc, argv);
    TestTiedProcess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tiedprocess.moc"
