// libFuzzer target: the program's argument list (a start's own, or a later start's handed to the
// running instance, dial strings of telephone links included). The input is the arguments
// separated by zero bytes.

#include "commandline.h"
#include "fuzzmain.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QCoreApplication>("fuzz_commandline");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList arguments;
    for (const QByteArray &part : FuzzMain::bytes(data, size).split('\0'))
        arguments << QString::fromUtf8(part);
    const CommandLine parsed = CommandLine::parse(arguments);
    for (const CommandLine::CallRequest &call : parsed.calls)
        CommandLine::isDialString(call.number);
    QString error;
    for (const QString &argument : qAsConst(arguments)) {
        CommandLine::dialStringOf(argument);
        CommandLine::linkNumber(QStringLiteral("SIP"), argument, argument, &error);
    }
    return 0;
}
