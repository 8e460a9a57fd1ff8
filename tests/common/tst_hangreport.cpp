// A test that nears its entry's limit writes the stacks of its threads before CTest kills it: this
// executable started again as a helper with a limit of 31 s (its report after 1 s) that stands
// still in a function of its own; the report must name that function. A helper that crashes
// outside Qt Test's own handler writes its stacks too, and still ends with its signal.
#include "tiedprocess.h"

#include <QCoreApplication>
#include <QTest>

#include <csignal>
#include <cstdio>

static const char *const kHelper = "--helper";
static const char *const kCrash = "--crash";

// stands still until the test ends it
__attribute__((noinline)) static void standsStillForTheReport()
{
    char line[16];
    while (std::fgets(line, sizeof line, stdin)) {
    }
}

// a bad access through a pointer the compiler cannot see through
__attribute__((noinline)) static void crashesForTheReport(int *volatile nowhere)
{
    *nowhere = 1;
}

class TestHangReport : public QObject
{
    Q_OBJECT

private slots:
    void stacksComeBeforeTheLimit()
    {
        TiedProcess test;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("NT_ENTRY_LIMIT"), QStringLiteral("31"));
        test.setProcessEnvironment(environment);
        test.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kHelper)});
        QByteArray said;
        const auto ended = [&] {
            said += test.readAllStandardError();
            return said.contains("=== end of the stacks ===");
        };
        WAIT_VERIFY2(ended(), said.constData());
        QVERIFY2(said.contains("1 s into its limit of 31 s the test has not ended"), said.constData());
        QVERIFY2(said.contains("standsStillForTheReport"), said.constData());
        QVERIFY2(!said.contains("no stacks"), said.constData());
        // the helper went on after its report
        QCOMPARE(test.state(), QProcess::Running);
    }

    void crashWritesTheStacks()
    {
        TiedProcess helper;
        helper.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCrash)});
        QByteArray said;
        const auto ended = [&] {
            said += helper.readAllStandardError();
            return helper.state() == QProcess::NotRunning;
        };
        WAIT_VERIFY2(ended(), said.constData());
        said += helper.readAllStandardError();
        QVERIFY2(said.contains("=== the program crashed; the stacks of its threads: ==="), said.constData());
        QVERIFY2(said.contains("crashesForTheReport"), said.constData());
        QVERIFY2(said.contains("=== end of the stacks ==="), said.constData());
        QVERIFY2(!said.contains("no stacks"), said.constData());
        // it ends as the crash would have ended it
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
        QCOMPARE(helper.exitCode(), int(SIGSEGV));
    }
};

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], kHelper) == 0) {
        standsStillForTheReport();
        return 0;
    }
    if (argc == 2 && qstrcmp(argv[1], kCrash) == 0) {
        crashesForTheReport(nullptr);
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestHangReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hangreport.moc"
