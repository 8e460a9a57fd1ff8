#pragma once
// The console's desktop files: XML with the root DESKTOP, VERSION "1.1" and one CUSTOM_DESKTOP of
// BUTTON elements per desktop; older "1.0" files hold the BUTTONs of one desktop straight under
// DESKTOP. A file is written in the PBX's code page when every text fits into it, else in UTF-8,
// and the XML declaration names the encoding either way; readers follow the declaration.
//
// Reading checks the whole file before anyone acts on it: a file that is not well formed or holds
// no desktop is refused as a whole. A desktop's name is taken as a typed one is: control
// characters as blanks, trimmed, at most HLMB_DesktopWidget::MaxNameLength characters.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamAttributes>

class HLMB_DesktopFile
{
public:
    static const char *const version;  // "1.1", the version written
    static const char *const olderVersion; // "1.0", still read
    static constexpr int maxDesktops = 12;
    // the BUTTON attributes, in the order they are written
    static const QStringList buttonAttributes;

    struct Desktop
    {
        QString number;
        QString name;
        int scale = 0;
        QVector<QXmlStreamAttributes> buttons;
    };

    enum class Problem { None, InvalidFormat, MissingVersion, VersionMismatch };

    struct Content
    {
        Problem problem = Problem::None;
        QVector<Desktop> desktops;
    };

    // olderFileName: the name a "1.0" file's one desktop takes
    static Content read(const QByteArray &bytes, const QString &olderFileName);
    // the document of one desktop that a desktop imports (CUSTOM_DESKTOP with its BUTTONs)
    static QByteArray payload(const Desktop &desktop);

    struct ExportedDesktop
    {
        int number = 0;
        QString name;
        int scale = 0;
        // per tile the texts of buttonAttributes, in that order
        QVector<QStringList> buttons;
    };
    // the file of the given desktops; codePage: the PBX's code page, UTF-8 when a text does not
    // fit into it or the code page is unknown
    static QByteArray write(const QVector<ExportedDesktop> &desktops, const QString &codePage);
    // the encoding write would choose for these desktops
    static QByteArray encodingFor(const QVector<ExportedDesktop> &desktops, const QString &codePage);

    // the proposed name of an export: "ntkrcAllDesktop.data" for every desktop (255), else
    // "ntkrc_<name>_Desktop.data" with characters that a file name may not hold replaced
    static QString defaultFileName(int desktopNum, const QString &desktopName);
    // where the export and import dialogs start: the user's download folder, or the home folder
    // when there is none (a dialog given a missing folder opens in the working directory)
    static QString dialogFolder();

private:
    HLMB_DesktopFile() = delete;
};
