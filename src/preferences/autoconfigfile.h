#pragma once
// The account file a PBX administrator hands out ("*.korvel-config"): either INI with a
// "desktop" group, or Base64 of "key=value" lines.

#include <QString>

class AutoConfigFile
{
public:
    enum Status {
        Read,         // an INI file with an address, or Base64 lines with at least one known key
        Unreadable,   // missing, or cannot be opened
        TooLarge,     // far larger than any account file
        Unrecognised, // neither of the two layouts
    };

    Status status = Unreadable;
    QString address;
    QString login;
    QString password;
    // "on" ticks the encrypted link
    QString encrypted;

    bool isEncrypted() const { return encrypted == QLatin1String("on"); }

    static AutoConfigFile read(const QString &fileName);
    // The INI layout: the values of group "desktop" as their whole text after "=" (a value may
    // hold "," or ";", which QSettings would read as a list or a comment). False without an
    // address.
    static bool parseIni(const QString &text, AutoConfigFile &config);
    // the decoded text of the Base64 layout, one "key=value" a line; false without a known key
    static bool parseLines(const QString &text, AutoConfigFile &config);
};
