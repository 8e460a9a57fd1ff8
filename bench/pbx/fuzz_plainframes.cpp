// libFuzzer target: arbitrary bytes through two of the link's readers, one reading the
// synchronisation's plain frames with its own reader and one reading every frame with the XML
// reader; both must give the same records, signals and log lines (tests/common/linkreadtrace.h).
// A difference is printed and ends the run. Seeds: what fuzz_seeds writes (see docs/fuzzing.md).

#include "linkreadtrace.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "fuzz_plainframes";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // the first byte picks the read size, so that splits land everywhere
    const int piece = size ? 1 + data[0] % 64 : 1;
    const QList<QByteArray> stream{
        size > 1 ? QByteArray(reinterpret_cast<const char *>(data + 1), int(size - 1)) : QByteArray()};
    int unused = 0;
    const QStringList byXml = LinkReadTrace::readAll(stream, piece, false, &unused);
    const QStringList byPlain = LinkReadTrace::readAll(stream, piece, true, &unused);
    if (byXml == byPlain)
        return 0;
    for (int i = 0; i < qMax(byXml.size(), byPlain.size()); ++i) {
        const QString a = byXml.value(i);
        const QString b = byPlain.value(i);
        if (a != b) {
            std::fprintf(stderr, "line %d differs\nXML reader:   %s\nplain reader: %s\n", i,
                         qPrintable(a.left(2000)), qPrintable(b.left(2000)));
            break;
        }
    }
    std::abort();
}
