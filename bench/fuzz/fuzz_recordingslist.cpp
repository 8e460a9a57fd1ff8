// libFuzzer target: the web module's list of a call's recordings, as the record player reads it
// before it shows a row for each recording.

#include "fuzzmain.h"
#include "playwidget.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QCoreApplication>("fuzz_recordingslist");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString sessionId;
    bool sessionGiven = false;
    const QList<tRecording> listed = PlayWidget::readRecordingsList(FuzzMain::text(data, size), &sessionId, &sessionGiven);
    // however long the list, the player shows no more rows than it allows
    if (listed.size() > PlayWidget::MaxRecordings || (!sessionGiven && !sessionId.isEmpty()))
        std::abort();
    return 0;
}
