// libFuzzer target: the text of a chat message as it becomes a bubble: the reader's conversion
// to HTML with its link detection, then the bubble document laid out as a row shows it.

#include "bubbledocument.h"
#include "fuzzmain.h"
#include "smstaghandler.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QApplication>("fuzz_chattext");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SMSTagHandler handler(nullptr, nullptr);
    const QString html = handler.convertTextToHTML(FuzzMain::text(data, size));
    BubbleDocument::fitted(html, 300);
    return 0;
}
