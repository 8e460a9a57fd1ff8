#pragma once
// The account file a PBX administrator hands out ("*.korvel-config"): either INI with a
// "desktop" group, or Base64 of "key=value" lines.

#include <QString>

class AutoConfigFile
{
public:
    QString address;
    QString login;
    QString password;
    // "on" ticks the encrypted link; the INI layout leaves it empty
    QString encrypted;

    bool isEncrypted() const { return encrypted == QLatin1String("on"); }

    // A missing, unreadable or unrecognised file gives empty values.
    static AutoConfigFile read(const QString &fileName);
    // the decoded text of the Base64 layout, one "key=value" a line
    static AutoConfigFile parseLines(const QString &text);
};
