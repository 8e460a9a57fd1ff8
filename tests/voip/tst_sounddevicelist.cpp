// The sound device list's own thread at the end: a listing still inside the sound system is let
// end (a thread left in there crashes the process while it ends), however long it takes on a
// slow machine.

#include "sounddevicelist.h"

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

namespace {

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
};

QTEST_GUILESS_MAIN(TestSoundDeviceList)
#include "tst_sounddevicelist.moc"
