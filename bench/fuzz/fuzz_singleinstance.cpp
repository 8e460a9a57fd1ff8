// libFuzzer target: what a later start hands the running instance over its local socket (the
// arguments, each ended by a line feed, and a zero byte), read by the running instance's
// single-instance guard and turned into its requests. A client of the target in the same thread
// writes the input and closes its end.

#include "fuzzmain.h"
#include "singleinstance.h"

#include <QDir>
#include <QEvent>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <unistd.h>

namespace {
SingleInstance *running = nullptr;
QString name;

void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // a runtime folder of its own: the socket never meets a running program's
    static QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/nt_fuzz_run_XXXXXX"));
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    FuzzMain::makeApplication<QCoreApplication>("fuzz_singleinstance");
    name = QStringLiteral("fuzz%1").arg(::getpid());
    running = new SingleInstance;
    running->listen(name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QLocalSocket later;
    later.connectToServer(SingleInstance::serverName(name));
    if (!later.waitForConnected(1000))
        return 0;
    later.write(FuzzMain::bytes(data, size));
    later.flush();
    settle();
    later.readAll();
    later.disconnectFromServer();
    settle();
    return 0;
}
