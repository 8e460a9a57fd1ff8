// libFuzzer target: the user-data markup of a message ("UserData" text as the XML reader gives
// it): unescaping once or twice, and the message reader's conversion of it.

#include "fuzzmain.h"
#include "smstaghandler.h"
#include "userdatamarkup.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QCoreApplication>("fuzz_userdatamarkup");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SMSTagHandler handler(nullptr, nullptr);
    QString text = FuzzMain::text(data, size);
    UserDataMarkup::isEscapedTwice(text);
    UserDataMarkup::isCoordinate(text);
    UserDataMarkup::fromUserData(text);
    handler.convertUserData(text);
    return 0;
}
