// libFuzzer target: the user-data markup of a message as it comes from the PBX, the text of the
// "UserData" element of an incoming message: read by the message reader, unescaped once or
// twice, and parsed into the message's group, file, location, typing and read notices.

#include "fuzzmain.h"
#include "smstaghandler.h"
#include "userdatamarkup.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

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
    // what an XML document can carry: the reader of the link refuses the rest before this one
    static const QRegularExpression notInXml(
        QStringLiteral("[^\\x{9}\\x{A}\\x{D}\\x{20}-\\x{D7FF}\\x{E000}-\\x{FFFD}\\x{10000}-\\x{10FFFF}]"));
    text.remove(notInXml);
    const QString document = QStringLiteral("<VEXIL><SMS><Receive_EV><SMSId>S1</SMSId><Number>203</Number>"
                                            "<Type>Chat</Type><UserData>%1</UserData></Receive_EV></SMS></VEXIL>")
                                 .arg(text.toHtmlEscaped());
    QXmlStreamReader xml(document);
    handler.readFromPBXReader(xml);
    return 0;
}
