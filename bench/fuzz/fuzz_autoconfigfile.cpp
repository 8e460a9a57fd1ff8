// libFuzzer target: the account file an administrator hands out ("-acf"), in either layout, read
// from a file as the program reads it.

#include "autoconfigfile.h"
#include "fuzzmain.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {
QString path;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QCoreApplication>("fuzz_autoconfigfile");
    path = QStringLiteral("/dev/shm/nt_fuzz_acf_%1.korvel-config").arg(::getpid());
    std::atexit([] { QFile::remove(path); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    AutoConfigFile::read(path);
    return 0;
}
