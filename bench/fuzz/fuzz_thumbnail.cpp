// libFuzzer target: a downloaded file that claims to be a picture, as the shared-files tab makes
// its thumbnail.

#include "chatterlytabbackground.h"
#include "fuzzmain.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <unistd.h>

namespace {
QString folder;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QGuiApplication>("fuzz_thumbnail");
    folder = QStringLiteral("/dev/shm/nt_fuzz_thumbnail_%1").arg(::getpid());
    QDir().mkpath(folder);
    std::atexit([] { QDir(folder).removeRecursively(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder + QStringLiteral("/picture");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    ChatterlyTabBackground::thumbnailFor(path);
    return 0;
}
