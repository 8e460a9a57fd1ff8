// The sound device list's own thread at the end: a listing still inside the sound system is let
// end (a thread left in there crashes the process while it ends), however long it takes on a
// slow machine. And a process that listed the devices ends with its own exit code.

#include "privatepulse.h"
#include "sounddevicelist.h"
#include "soundsystemexit.h"
#include "tiedprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const char ListAndEnd[] = "--list-and-end";

// the child's whole life: the list as the program makes it, one listing, then the end with `code`
int listAndEnd(int argc, char **argv, int code)
{
    QCoreApplication app(argc, argv);
    SoundDeviceList *list = SoundDeviceList::instance();
    if (!QTest::qWaitFor([list] { return list->isListed(); }, TiedProcess::kEventLimitMs))
        return 100;
    std::printf("listed %d, plug-in %s\n", int(list->devices(QAudio::AudioOutput).size()),
                SoundSystemExit::pluginLoaded() ? "loaded" : "absent");
    return code;
}

// the threads of this process by the name the kernel keeps (its first 15 bytes), each with the
// system call it waits in ("running" while it runs)
QMap<QString, QString> threads()
{
    QMap<QString, QString> found;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        QFile call(tasks.filePath(task + QStringLiteral("/syscall")));
        if (comm.open(QIODevice::ReadOnly) && call.open(QIODevice::ReadOnly))
            found.insert(QString::fromUtf8(comm.readAll()).trimmed(),
                         QString::fromUtf8(call.readAll()).section(QLatin1Char(' '), 0, 0).trimmed());
    }
    return found;
}

QStringList threadNames()
{
    return threads().keys();
}

// the number of clock_nanosleep on x86-64, where the test's delay sleeps
const QString SleepCall = QStringLiteral("230");

const QString ListThread = QStringLiteral("sound device list").left(15);

} // namespace

class TestSoundDeviceList : public QObject
{
    Q_OBJECT

private slots:
    void endsAfterItsListing_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("listedFirst");
        QTest::newRow("listed, then ended") << 0 << true;
        QTest::newRow("ended while listing") << 0 << false;
        // longer than the end's first, quiet wait
        QTest::newRow("ended while a slow listing runs") << 3000 << false;
    }

    void endsAfterItsListing()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, listedFirst);
        SoundDeviceList::setListingDelayForTests(delayMs);
        auto delayEnds = qScopeGuard([] { SoundDeviceList::setListingDelayForTests(0); });
        // the listing sleeps its delay from after this
        QElapsedTimer ending;
        ending.start();
        SoundDeviceList *list = SoundDeviceList::instance();
        QVERIFY(list->isListing());
        if (listedFirst) {
            QVERIFY(QTest::qWaitFor([list] { return list->isListed(); }, 120000));
        } else {
            // a device event while the first listing runs asks for one more
            list->refresh();
        }
        QVERIFY(QTest::qWaitFor([] { return threadNames().contains(ListThread); }, 120000));
        if (delayMs > 0) // the slow listing has begun
            QVERIFY(QTest::qWaitFor([] { return threads().value(ListThread) == SleepCall; }, 120000));
        QPointer<QThread> thread = list->listingThreadForTests();
        delete list;
        QVERIFY2(thread.isNull(), "the listing thread outlived the list");
        // the listing under way ran to its end before the list was gone
        QVERIFY2(ending.elapsed() >= delayMs, qPrintable(QString::number(ending.elapsed())));
        // and its thread ends right after (Qt's threads are detached: the kernel's goes a moment
        // after the wait)
        QVERIFY2(QTest::qWaitFor([] { return !threadNames().contains(ListThread); }, 120000),
                 qPrintable(threadNames().join(QLatin1String(", "))));
        SoundDeviceList::setListingDelayForTests(0);
        // the next one is a new list that lists anew
        SoundDeviceList *next = SoundDeviceList::instance();
        QVERIFY(next != nullptr);
        QVERIFY(QTest::qWaitFor([next] { return next->isListed(); }, 120000));
        delete next;
    }

    // Processes that listed the devices and end at once, a few at a time, while the loudspeaker's
    // volume keeps changing (each change is news to every process that listed it, as a device
    // that starts or stops playing is): each ends with its own code and its whole output. (The
    // sound server's client library used to abort such ends now and then, in the sound plug-in's
    // end among the static objects.)
    void aProcessThatListedEndsWithItsCode()
    {
        PrivatePulse pulse;
        QVERIFY2(pulse.start({QStringLiteral("speaker")}, {}), "no private sound server");
        TiedProcess stir;
        stir.start(QStringLiteral("sh"),
                   {QStringLiteral("-c"),
                    QStringLiteral("while :; do for v in 50% 51%; do pactl --server=%1 set-sink-volume speaker $v; "
                                   "done; done")
                        .arg(pulse.serverAddress())});
        QVERIFY(stir.waitForStarted(TiedProcess::kEventLimitMs));
        constexpr int Runs = 90;
        constexpr int AtOnce = 6;
        int ended = 0;
        for (int first = 0; first < Runs; first += AtOnce) {
            std::vector<std::unique_ptr<TiedProcess>> children;
            for (int i = first; i < first + AtOnce; ++i) {
                children.push_back(std::make_unique<TiedProcess>());
                children.back()->start(QCoreApplication::applicationFilePath(),
                                       {QString::fromLatin1(ListAndEnd), QString::number(i % 50 + 1)});
            }
            for (int i = 0; i < AtOnce; ++i) {
                TiedProcess &child = *children[size_t(i)];
                const int code = (first + i) % 50 + 1;
                QVERIFY2(child.waitForEnd(), "a child did not end");
                const QString said = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
                const QString told = QString::fromUtf8(child.readAllStandardError()).right(1500);
                QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == code,
                         qPrintable(QStringLiteral("run %1 ended with %2 (crashed: %3): %4 %5")
                                        .arg(first + i)
                                        .arg(child.exitCode())
                                        .arg(child.exitStatus() == QProcess::CrashExit)
                                        .arg(said, told)));
                QVERIFY2(said.startsWith(QLatin1String("listed ")) && said.endsWith(QLatin1String("plug-in loaded")),
                         qPrintable(said));
                ++ended;
            }
        }
        QCOMPARE(ended, Runs);
        stir.end();
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], ListAndEnd) == 0)
        return listAndEnd(argc, argv, QByteArray(argv[2]).toInt());
    QCoreApplication app(argc, argv);
    TestSoundDeviceList test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sounddevicelist.moc"
