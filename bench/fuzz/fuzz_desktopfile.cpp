// libFuzzer target: a console desktop file the user imports (any bytes, any declared encoding).

#include "fuzzmain.h"
#include "hlmb_desktopfile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QCoreApplication>("fuzz_desktopfile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const HLMB_DesktopFile::Content content = HLMB_DesktopFile::read(FuzzMain::bytes(data, size), QStringLiteral("fuzz"));
    for (const HLMB_DesktopFile::Desktop &desktop : content.desktops)
        HLMB_DesktopFile::payload(desktop);
    return 0;
}
