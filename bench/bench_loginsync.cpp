// Logs in to the PBX test peer (a separate pbxpeer process on loopback) and runs a full
// synchronisation of a phone book and a call and message history through PBXConnect, PBXReader
// and ChatterlySql in their own threads, as the program does. Prints the time from the start of
// the connection to the last marker stored, the time the database object spent applying the
// packages (the database-only figure of the same data), their ratio, the peak memory of this
// process, and the longest stall of the main thread's event loop.
//
// Usage: bench_loginsync [--xml-log | --xml-window] [contacts [calls [messages]]]
//        (defaults 50000 60000 40000)
// --xml-log: the traffic also goes to the XML-traffic logger in its own thread, as in the program;
// --xml-window: and from the logger to the XML traffic window, hidden, as the program has it.

#include "buildpaths.h"
#include "benchsupport.h"
#include "loggerxml.h"
#include "procstatus.h"
#include "sessionfixture.h"
#include "maintenancewiring.h"
#include "xmlwindow.h"

#include <QApplication>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>

using namespace SessionFixture;

int main(int argc, char **argv)
{
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << argv[i];
    const bool xmlWindow = args.removeAll("--xml-window") > 0;
    const bool xmlLog = args.removeAll("--xml-log") > 0 || xmlWindow;
    // the window needs the widgets' application object; it costs nothing otherwise
    std::unique_ptr<QCoreApplication> app(xmlWindow ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));
    const int contacts = args.size() > 0 ? args.at(0).toInt() : 50000;
    const int calls = args.size() > 1 ? args.at(1).toInt() : 60000;
    const int messages = args.size() > 2 ? args.at(2).toInt() : 40000;
    const int groups = 6; // the departments of pbxpeer --demo

    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    ChatterlySql::registerMetaTypes();

    QProcess peer;
    peer.start(BuildPaths::binaryDir() + QStringLiteral("/tests/pbxpeer/pbxpeer"),
               {"--demo", "--quiet", "--port", "0", "--user", catalogNumber, "--password", "bench", "--contacts",
                QString::number(contacts), "--calls", QString::number(calls), "--messages",
                QString::number(messages)});
    // a big book and history are generated before the peer listens: on a busy machine that takes
    // a while
    if (!peer.waitForReadyRead(300000)) {
        std::printf("pbxpeer did not start: %s\n", qPrintable(peer.errorString()));
        return 1;
    }
    const QRegularExpressionMatch port =
        QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)")).match(QString::fromLatin1(peer.readLine()));
    if (!port.hasMatch() || !prepareUser(quint16(port.captured(1).toUInt()), QStringLiteral("bench"))) {
        std::printf("no port from pbxpeer or no user database\n");
        return 1;
    }
    // the book's rows: the departments, the colleagues and the user
    const QString lastBookMarker = QStringLiteral("E1:%1").arg(groups + contacts + 1);

    long rssBefore = statusKb("VmRSS");
    QElapsedTimer total;
    std::atomic<qint64> databaseNs{0};
    std::atomic<qint64> databaseCpuNs{0};
    std::atomic<int> packages{0};
    qint64 longestStallMs = 0;
    // outside the session: the link may log until it is gone, and its logging waits for the logger
    QThread loggerThread;
    LoggerXML logger;
    std::unique_ptr<XMLWindow> window;
    {
        Session session;
        if (xmlLog) {
            logger.setFileName(dir.path() + QStringLiteral("/chatterlyLogXML.log"));
            logger.moveToThread(&loggerThread);
            const auto write = qOverload<const QString &, bool>(&LoggerXML::write);
            QObject::connect(session.link, &PBXConnect::writeToLogger, &logger, write, Qt::BlockingQueuedConnection);
            QObject::connect(session.reader, &PBXReader::writeToLogger, &logger, write, Qt::BlockingQueuedConnection);
            loggerThread.start();
        }
        if (xmlWindow) {
            window = std::make_unique<XMLWindow>();
            window->setTextEditWindowVisible(false);
            wireLogWindow(&logger, window.get());
        }
        // the same connections as the program's, with the database object's work timed
        QObject::disconnect(session.reader, &PBXReader::sendPackageForword, session.sql, nullptr);
        QObject::disconnect(session.reader, &PBXReader::sendHistoryPackageForword, session.sql, nullptr);
        ChatterlySql *sql = session.sql;
        QObject::connect(
            session.reader, &PBXReader::sendPackageForword, sql,
            [sql, &databaseNs, &databaseCpuNs, &packages](QSharedPointer<Package> p) {
                QElapsedTimer t;
                t.start();
                const qint64 cpu = threadCpuNs();
                sql->receivePackageForParsing(p);
                databaseCpuNs += threadCpuNs() - cpu;
                databaseNs += t.nsecsElapsed();
                ++packages;
            },
            Qt::QueuedConnection);
        QObject::connect(
            session.reader, &PBXReader::sendHistoryPackageForword, sql,
            [sql, &databaseNs, &databaseCpuNs, &packages](QSharedPointer<HistoryPackage> p) {
                QElapsedTimer t;
                t.start();
                const qint64 cpu = threadCpuNs();
                sql->receiveHistoryPackageForParsing(p);
                databaseCpuNs += threadCpuNs() - cpu;
                databaseNs += t.nsecsElapsed();
                ++packages;
            },
            Qt::QueuedConnection);

        // what left the reader, counted as it leaves (the main thread never touches the database)
        std::atomic<int> sent{0};
        std::atomic<bool> bookEnded{false};
        const auto count = [&sent] { ++sent; };
        QObject::connect(session.reader, &PBXReader::sendPackageForword, session.reader, count, Qt::DirectConnection);
        QObject::connect(session.reader, &PBXReader::sendHistoryPackageForword, session.reader, count,
                         Qt::DirectConnection);
        QObject::connect(
            session.reader, &PBXReader::endRowSignal, session.reader, [&bookEnded] { bookEnded = true; },
            Qt::DirectConnection);

        QElapsedTimer tick;
        QTimer heartbeat;
        heartbeat.setInterval(10);
        qint64 stallAtMs = 0;
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const qint64 late = tick.restart() - 10;
            if (late > longestStallMs) {
                longestStallMs = late;
                stallAtMs = total.elapsed();
            }
        });
        tick.start();
        heartbeat.start();
        total.start();
        session.start();
        const bool done = waitFor(
            [&] {
                return bookEnded && session.history->bothEnded() && packages.load() == sent.load();
            },
            600000);
        const qint64 totalMs = total.elapsed();
        heartbeat.stop();
        if (!done) {
            std::printf("the synchronisation did not finish\n");
            return 1;
        }
        const int stored = scalar(QStringLiteral("SELECT COUNT(*) FROM contacts")).toInt();
        const QString storedMarker = scalar(QStringLiteral("SELECT lastBookMarker FROM user_data WHERE id = 1")).toString();
        if (storedMarker != lastBookMarker)
            std::printf("WARNING: the book's last marker was not stored (%s, expected %s)\n", qPrintable(storedMarker),
                        qPrintable(lastBookMarker));
        const double databaseS = databaseNs.load() / 1e9;
        const int storedHistory = scalar(QStringLiteral("SELECT COUNT(*) FROM history")).toInt();
        std::printf("XML traffic: %s\n", xmlWindow ? "logged and fed to the hidden traffic window"
                                           : xmlLog  ? "logged"
                                                     : "not logged");
        std::printf("contacts: %d (stored %d), call rows: %d, message rows: %d (stored history rows %d), "
                    "30 rows per answer\n",
                    contacts, stored, calls, messages, storedHistory);
        std::printf("login to last marker stored: %.2f s\n", totalMs / 1000.0);
        std::printf("database object applying %d packages: %.2f s (database-only figure), its thread's CPU time "
                    "%.2f s\n",
                    packages.load(), databaseS, databaseCpuNs.load() / 1e9);
        std::printf("ratio total/database: %.2f (target <= 2)\n", totalMs / 1000.0 / databaseS);
        std::printf("peak memory of the client process: %ld kB (RSS before %ld kB)\n", statusKb("VmHWM"),
                    rssBefore);
        std::printf("longest stall of the main thread's event loop: %lld ms (at %.2f s)\n", longestStallMs,
                    stallAtMs / 1000.0);
    }
    loggerThread.quit();
    loggerThread.wait();
    if (xmlLog) {
        // what the traffic log holds now: its files, their size, and whether the start of the
        // synchronisation (the link's note that it connects) is still among them
        qint64 bytes = 0;
        bool startKept = false;
        const QFileInfoList files =
            QDir(dir.path()).entryInfoList({QStringLiteral("chatterlyLogXML*.log")}, QDir::Files, QDir::Name);
        for (const QFileInfo &file : files) {
            bytes += file.size();
            QFile log(file.filePath());
            if (!startKept && log.open(QIODevice::ReadOnly))
                startKept = log.readAll().contains("Laczenie ... ");
        }
        std::printf("XML traffic log: %lld files, %.1f MB; the start of the synchronisation is %s\n",
                    static_cast<long long>(files.size()), bytes / 1048576.0, startKept ? "kept" : "rotated out");
        if (qEnvironmentVariableIsSet("NT_BENCH_KEEP_LOG")) {
            const QString kept = qEnvironmentVariable("NT_BENCH_KEEP_LOG");
            QDir().mkpath(kept);
            for (const QFileInfo &file : files)
                QFile::copy(file.filePath(), kept + QLatin1Char('/') + file.fileName());
        }
    }
    peer.kill();
    peer.waitForFinished(5000);
    return 0;
}
