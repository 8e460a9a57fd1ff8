// libFuzzer target: a link of a message or an info text as the program decides whether and how
// it would open it. Whatever the text, only web and mail links come out.

#include "fuzzmain.h"
#include "linkopener.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QCoreApplication>("fuzz_linkopener");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QUrl url = LinkOpener::openableUrl(FuzzMain::text(data, size));
    if (url.isValid()) {
        const QString scheme = url.scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto"))
            std::abort();
    }
    return 0;
}
