// libFuzzer target: arbitrary bytes through the PBX reader's framer, code-page switch and
// dispatch (with the "Stream" reader in place). Build and run as the README says.

#include "pbxreader.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;*.critical=false");
    static int argc = 1;
    static char name[] = "fuzz_pbxreader";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PBXReader reader;
    reader.initHandlers();
    // a module reader that stops early, as a buggy one might: the dispatch loop must cope
    QObject::connect(&reader, &PBXReader::sendToCallsHandler, [](QXmlStreamReader &xml) { xml.readNext(); });
    // the first byte picks the read size, so splits land everywhere
    const size_t chunk = size ? 1 + data[0] % 64 : 1;
    for (size_t at = size ? 1 : 0; at < size; at += chunk) {
        const size_t n = at + chunk <= size ? chunk : size - at;
        reader.parseDataStream(QByteArray(reinterpret_cast<const char *>(data + at), int(n)));
    }
    return 0;
}
