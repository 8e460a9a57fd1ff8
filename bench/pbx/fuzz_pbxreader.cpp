// libFuzzer target: arbitrary bytes through the PBX reader as the link feeds it: the framer, the
// code-page switch, the check of each frame and the dispatch to every module reader, with the
// request tracker in place and the synchronisation packages applied by the database object to a
// user database in memory (a file under /dev/shm). Build, seed and run as docs/fuzzing.md says.

#include "chatterlysql.h"
#include "historypackage.h"
#include "package.h"
#include "pbxreader.h"
#include "req_ans_manager.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

REQ_ANS_Manager *tracker = nullptr;
ChatterlySql *database = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;*.critical=false;*.info=false");
    // the user's database lives in memory, and goes with the process
    const QByteArray home = "/dev/shm/nt_fuzz_" + QByteArray::number(::getpid());
    qputenv("XDG_DATA_HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    static int argc = 1;
    static char name[] = "fuzz_pbxreader";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KorvelFuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("fuzz"));
    std::atexit([] { QDir(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))).removeRecursively(); });
    UserInfo::setCatalogNumber(QStringLiteral("100"));
    tracker = new REQ_ANS_Manager;
    database = new ChatterlySql;
    database->connectToDatabase(QString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PBXReader reader;
    reader.setupThread(QThread::currentThread(), tracker, nullptr);
    reader.initHandlers();
    // the packages of the synchronisation reader go to the database object directly, in this thread:
    // the fuzzer runs both in one thread (the program queues them between threads: wireSyncWithStore)
    QObject::connect(&reader, &PBXReader::sendPackageForword, database, &ChatterlySql::receivePackageForParsing);
    QObject::connect(&reader, &PBXReader::sendHistoryPackageForword, database,
                     &ChatterlySql::receiveHistoryPackageForParsing);
    // the first byte picks the read size, so that splits land everywhere
    const size_t chunk = size ? 1 + data[0] % 64 : 1;
    for (size_t at = size ? 1 : 0; at < size; at += chunk) {
        const size_t n = at + chunk <= size ? chunk : size - at;
        reader.parseDataStream(QByteArray(reinterpret_cast<const char *>(data + at), int(n)));
    }
    // what the reader left queued (calls to call back leave that way) runs before the next input
    QCoreApplication::processEvents();
    return 0;
}
