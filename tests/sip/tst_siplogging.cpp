// The library's log lines come from any thread at any time: the media threads, and whatever thread
// uses the sound library, whose error messages the media library routes into the same log. An
// endpoint started and ended while another thread logs must neither crash nor lose the lines
// meant for it, and an ended endpoint's log gets nothing more.
#include "siptestclient.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <linphone++/logging_service.hh>

#include <atomic>
#include <thread>

using namespace sip;

class TestSipLogging : public QObject
{
    Q_OBJECT

private slots:
    void endpointsComeAndGoWhileAnotherThreadLogs()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::atomic<bool> stop{false};
        std::atomic<long> logged{0};
        // as the sound library's errors reach the log: from a thread of its own, all the time (the
        // service's object is made here first: two threads that make it at once race in the
        // library itself, which the program never does)
        const auto service = linphone::LoggingService::get();
        std::thread other([&] {
            while (!stop) {
                service->warning("a line from another thread " + std::to_string(logged.load()));
                ++logged;
            }
        });
        // ended and joined however the test ends (a failed check returns from here)
        const auto joined = qScopeGuard([&] {
            stop = true;
            other.join();
        });
        const auto fromOther = [](const KeptLog &log) {
            int count = 0;
            for (const QString &line : log.lines())
                count += line.startsWith(QLatin1String("a line from another thread")) ? 1 : 0;
            return count;
        };
        for (int round = 0; round < 40; ++round) {
            KeptLog log;
            {
                Endpoint endpoint;
                endpoint.libCreate();
                EpConfig config;
                config.logConfig.level = 9;
                config.logConfig.writer = &log;
                config.dataFolder = dir.filePath(QStringLiteral("sip"));
                endpoint.libInit(config);
                QVERIFY2(QTest::qWaitFor([&] { return fromOther(log) > 0; }, NtTry::limit(20000)),
                         qPrintable(QStringLiteral("round %1: no line of the other thread").arg(round)));
            }
            // ended: whatever the other thread logs from now on goes nowhere
            const int kept = fromOther(log);
            const long before = logged;
            QVERIFY(QTest::qWaitFor([&] { return logged > before + 1000; }, NtTry::limit(20000)));
            QCOMPARE(fromOther(log), kept);
        }
    }
};

QTEST_GUILESS_MAIN(TestSipLogging)
#include "tst_siplogging.moc"
