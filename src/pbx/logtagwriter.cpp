/*
 * Builds the Log module's requests as XML and returns the bytes; sending them is left to the
 * caller, who also supplies the request id. Requests with no value or a single one use the base
 * class's one-call helpers. Those with several values open a document, write their elements
 * through xml() and return what finishDocument() yields.
 */
#include "logtagwriter.h"

#include "appglobals.h"

#include <QXmlStreamWriter>

QByteArray LogTagWriter::writeLogout(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("Logout"), cId);
}

QByteArray LogTagWriter::writeGetSalt_REQ(uint cId, QByteArray &login)
{
    return writeOneValueRequest(QStringLiteral("GetSalt_REQ"), cId, QStringLiteral("Login"), QString::fromUtf8(login));
}

QByteArray LogTagWriter::writeMakeLogSalted(uint cId, QByteArray &login, QByteArray &pass, QString appToken)
{
    startRequestDocument(QStringLiteral("MakeLog"), cId);
    xml().writeTextElement(QStringLiteral("Login"), QString::fromUtf8(login));
    // The bytes pass through fromUtf8(), which replaces invalid sequences, so the password must
    // arrive in a text-safe form; raw cipher bytes would be altered here.
    xml().writeTextElement(QStringLiteral("Pass"), QString::fromUtf8(pass));
    xml().writeTextElement(QStringLiteral("AppType"), QStringLiteral("Dialquin"));
    xml().writeTextElement(QStringLiteral("Crypt"), QStringLiteral(" "));
    // Console mode changes only the name; %1 takes appVersion, so either text ends in "3.02.0007".
    const QString face = AppGlobals::isConsoleMode() ? QStringLiteral("Nimbletalker.Console %1")
                                                     : QStringLiteral("Nimbletalker.Desktop %1");
    xml().writeTextElement(QStringLiteral("AppInfo"), face.arg(QLatin1String(appVersion)));
    xml().writeTextElement(QStringLiteral("OSInfo"), AppGlobals::osVersionName());
    xml().writeTextElement(QStringLiteral("Token"), appToken);
    return finishDocument();
}

// Takes the new password before the old one, while the elements are written old first. Both
// parameters have the same type, so swapped arguments would compile unnoticed.
QByteArray LogTagWriter::writeChangePass_REQ(uint cId, QByteArray &newPass, QByteArray &oldPass)
{
    startRequestDocument(QStringLiteral("ChangePass_REQ"), cId);
    xml().writeTextElement(QStringLiteral("PassOld"), QString::fromUtf8(oldPass));
    xml().writeTextElement(QStringLiteral("PassNew"), QString::fromUtf8(newPass));
    xml().writeTextElement(QStringLiteral("Crypt"), QStringLiteral(" "));
    return finishDocument();
}

QByteArray LogTagWriter::writeGetTermType_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("GetTermType_REQ"), cId);
}

QByteArray LogTagWriter::writeSetVoIPMode_REQ(uint cId, bool on)
{
    // The switch travels as a word: true is written as "On", false as "Off".
    return writeOneValueRequest(QStringLiteral("SetVoIPMode_REQ"), cId, QStringLiteral("OnOff"),
                                on ? QStringLiteral("On") : QStringLiteral("Off"));
}

QByteArray LogTagWriter::writeGetWebToken_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("GetWebToken_REQ"), cId);
}

QByteArray LogTagWriter::writeGetFileSvToken_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("GetFileSvToken_REQ"), cId);
}
