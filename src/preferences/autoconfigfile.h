#pragma once
// The account file a PBX administrator hands out ("*.korvel-config"): either INI with a
// "desktop" group, or Base64 of "key=value" lines.

#include <QByteArray>
#include <QString>

class AutoConfigFile
{
public:
    enum Status {
        Read,              // an INI file with an address, or Base64 lines with at least one known key
        Unreadable,        // missing, or cannot be opened
        TooLarge,          // far larger than any account file
        Unrecognised,      // neither of the two layouts
        UnknownEncryption, // an "encrypted" value that says neither "on" nor "off"
    };

    Status status = Unreadable;
    QString address;
    QString login;
    QString password;
    // "on" ticks the encrypted link
    QString encrypted;

    bool isEncrypted() const { return encrypted == QLatin1String("on"); }

    static AutoConfigFile read(const QString &fileName);
    // The INI layout, as QSettings writes it (quoted values, escapes, UTF-8) or typed by hand
    // (bytes: the file's contents): the values of group "desktop". False without an address.
    static bool readIni(const QString &fileName, const QByteArray &bytes, AutoConfigFile &config);
    // the decoded text of the Base64 layout, one "key=value" a line; false without a known key
    static bool parseLines(const QString &text, AutoConfigFile &config);

private:
    static bool readBase64(const QByteArray &bytes, AutoConfigFile &config);
};
