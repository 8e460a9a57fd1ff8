// libFuzzer target: the file name a peer sends for a download. The place made of it stays inside
// the download folder, whatever the name.

#include "downloadfilename.h"
#include "fuzzmain.h"

#include <QDir>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QCoreApplication>("fuzz_downloadfilename");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString folder = QStringLiteral("/nonexistent-fuzz-downloads");
    const QString name = FuzzMain::text(data, size);
    DownloadFileName::lastComponent(name);
    const QString path = DownloadFileName::pathInFolder(folder, name, [](const QString &) { return false; });
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(folder + QLatin1Char('/')) || clean.mid(folder.size() + 1).contains(QLatin1Char('/')))
        std::abort();
    return 0;
}
