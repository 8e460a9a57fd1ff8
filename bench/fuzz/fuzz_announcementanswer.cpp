// libFuzzer target: the web module's answer to a download, upload or text to speech of a room's
// welcome announcement, as the console reads its outcome and the text it shows. The first byte
// chooses the kind of transfer and whether the answer came as text, the next two the HTTP
// status; the rest is the answer's body.

#include "fuzzmain.h"
#include "hlmb_announcementfilesmanager.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QCoreApplication>("fuzz_announcementanswer");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const auto kind = HLMB_AnnouncementFilesManager::Kind(data[0] % 3);
    const bool textAnswer = data[0] & 0x80;
    const int status = (data[1] << 8 | data[2]) % 1000;
    const QByteArray body = FuzzMain::bytes(data + 3, size - 3);
    const int code = HLMB_AnnouncementFilesManager::answerCode(kind, status, textAnswer, body);
    // only an answer the web module gave as success counts as one
    if (code == 0 && (status < 200 || status > 299))
        std::abort();
    if (HLMB_AnnouncementFilesManager::resultText(kind, code).isEmpty())
        std::abort();
    return 0;
}
