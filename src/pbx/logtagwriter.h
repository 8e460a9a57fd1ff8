#pragma once
// Requests of the "Log" module: login, password change, logout and the session's small requests.

#include "pbxwriter.h"

class LogTagWriter : public PBXWriter
{
    Q_OBJECT
public:
    // the program version announced in "AppInfo"
    static constexpr const char *appVersion = "3.02.0007";

    LogTagWriter() : PBXWriter(QStringLiteral("Log")) {}

public slots:
    QByteArray writeLogout(uint cId);
    QByteArray writeLogOut(uint cId) { return writeLogout(cId); }
    QByteArray writeGetSalt_REQ(uint cId, QByteArray &login);
    QByteArray writeMakeLogSalted(uint cId, QByteArray &login, QByteArray &pass, QString appToken);
    QByteArray writeChangePass_REQ(uint cId, QByteArray &newPass, QByteArray &oldPass);
    QByteArray writeGetTermType_REQ(uint cId);
    QByteArray writeSetVoIPMode_REQ(uint cId, bool on);
    QByteArray writeGetWebToken_REQ(uint cId);
    QByteArray writeGetFileSvToken_REQ(uint cId);
};
