#include "logtagwriter.h"

#include "appglobals.h"

#include <QXmlStreamWriter>

QByteArray LogTagWriter::writeBareRequest(const QString &request, uint cId)
{
    writeBegining();
    writeRequestStart(request, cId);
    writeEnding();
    return document();
}

QByteArray LogTagWriter::writeLogout(uint cId)
{
    return writeBareRequest(QStringLiteral("Logout"), cId);
}

QByteArray LogTagWriter::writeGetSalt_REQ(uint cId, QByteArray &login)
{
    writeBegining();
    writeRequestStart(QStringLiteral("GetSalt_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Login"), QString::fromUtf8(login));
    writeEnding();
    return document();
}

QByteArray LogTagWriter::writeMakeLogSalted(uint cId, QByteArray &login, QByteArray &pass, QString appToken)
{
    writeBegining();
    writeRequestStart(QStringLiteral("MakeLog"), cId);
    xml().writeTextElement(QStringLiteral("Login"), QString::fromUtf8(login));
    xml().writeTextElement(QStringLiteral("Pass"), QString::fromUtf8(pass));
    xml().writeTextElement(QStringLiteral("AppType"), QStringLiteral("Dialquin"));
    xml().writeTextElement(QStringLiteral("Crypt"), QStringLiteral(" "));
    const QString face = AppGlobals::isConsoleMode() ? QStringLiteral("Nimbletalker.Console %1")
                                                     : QStringLiteral("Nimbletalker.Desktop %1");
    xml().writeTextElement(QStringLiteral("AppInfo"), face.arg(QLatin1String(appVersion)));
    xml().writeTextElement(QStringLiteral("OSInfo"), AppGlobals::osVersionName());
    xml().writeTextElement(QStringLiteral("Token"), appToken);
    writeEnding();
    return document();
}

QByteArray LogTagWriter::writeChangePass_REQ(uint cId, QByteArray &newPass, QByteArray &oldPass)
{
    writeBegining();
    writeRequestStart(QStringLiteral("ChangePass_REQ"), cId);
    xml().writeTextElement(QStringLiteral("PassOld"), QString::fromUtf8(oldPass));
    xml().writeTextElement(QStringLiteral("PassNew"), QString::fromUtf8(newPass));
    xml().writeTextElement(QStringLiteral("Crypt"), QStringLiteral(" "));
    writeEnding();
    return document();
}

QByteArray LogTagWriter::writeGetTermType_REQ(uint cId)
{
    return writeBareRequest(QStringLiteral("GetTermType_REQ"), cId);
}

QByteArray LogTagWriter::writeSetVoIPMode_REQ(uint cId, bool on)
{
    writeBegining();
    writeRequestStart(QStringLiteral("SetVoIPMode_REQ"), cId);
    xml().writeTextElement(QStringLiteral("OnOff"), on ? QStringLiteral("On") : QStringLiteral("Off"));
    writeEnding();
    return document();
}

QByteArray LogTagWriter::writeGetWebToken_REQ(uint cId)
{
    return writeBareRequest(QStringLiteral("GetWebToken_REQ"), cId);
}

QByteArray LogTagWriter::writeGetFileSvToken_REQ(uint cId)
{
    return writeBareRequest(QStringLiteral("GetFileSvToken_REQ"), cId);
}
