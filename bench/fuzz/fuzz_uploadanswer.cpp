// libFuzzer target: the file server's answer to an upload, as the client reads the stored file's
// name and hash from it.

#include "filetransfermanager.h"
#include "fuzzmain.h"

#include <QCoreApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QCoreApplication>("fuzz_uploadanswer");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString name;
    QString hash;
    const bool read = FileTransferManager::readUploadAnswer(FuzzMain::bytes(data, size), &name, &hash);
    // an accepted answer names the file and its hash, each on a line of its own
    if (read && (name.isEmpty() || hash.isEmpty() || name.contains(QLatin1Char('\n')) || hash.contains(QLatin1Char('\n'))))
        std::abort();
    return 0;
}
