/*
 * Turns the command line and stored settings into the state the process runs with: names, folders,
 * look, font and global flags. The functions are static and keep nothing between calls; results go
 * to the application object, QSettings, AppGlobals and PBXInfo, or back to the caller. Default
 * QSettings objects and the data folder are derived from the names set on the application, so
 * those names must be set before the steps that use them. The closing steps report undialled
 * links, forget a recorded update or start a new process.
 */
#include "startup.h"

#include "appglobals.h"
#include "commandline.h"
#include "desktopnotification.h"
#include "pbxinfo.h"
#include "singleinstance.h"

#include <QApplication>
#include <QColor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>

namespace {
const QString kOrganisation = QStringLiteral("Korvel");
const QString kAppName = QStringLiteral("Nimbletalker");

// A resource that cannot be opened gives an empty string, so a missing style sheet means no rules
// and not an error.
QString readLatin1(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}
} // namespace

// An instance named "desk" becomes "Nimbletalker_desk". linksNotTakenText cuts names apart at that
// underscore, so the two must change together.
QString StartUp::applicationName(const CommandLine &cl)
{
    return cl.hasInstanceName ? kAppName + QLatin1Char('_') + cl.instanceName : kAppName;
}

// The stamp is the time this source was compiled, so a build that recompiles only other sources
// keeps the old one.
QString StartUp::buildStamp() { return QStringLiteral(__DATE__ "  " __TIME__); }

// The path is returned even when the folder could not be made.
QString StartUp::createDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    qDebug() << "StartUp::createDataFolder" << folder;
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    // Applied on each call, so a folder that already existed with wider rights is narrowed too. On
    // Unix the execute right is what lets the owner enter it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner);
    return folder;
}

// Creates a settings object just to learn where the files lie, then deletes by pattern:
// Nimbletalker.conf and Nimbletalker_desk.conf both match. Nothing is written through that object,
// so it has no pending change that could bring a deleted file back.
void StartUp::cleanRegistry()
{
    // the native settings of every instance name are INI files beside each other
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kAppName);
    const QDir folder = QFileInfo(probe.fileName()).absoluteDir();
    const QStringList files = folder.entryList({kAppName + QStringLiteral("*.conf")}, QDir::Files);
    for (const QString &name : files) {
        qDebug() << "StartUp::cleanRegistry" << name;
        QFile::remove(folder.filePath(name));
    }
}

// A missing key counts as false.
bool StartUp::isConsoleModeConfigured()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("User"));
    return settings.value(QStringLiteral("consoleMode"), false).toBool();
}

QPalette StartUp::darkPalette()
{
    const QColor window(QStringLiteral("#2b2b2b"));
    const QColor base(QStringLiteral("#3c3f41"));
    const QColor highlight(QStringLiteral("#4459c3"));
    const QColor link(QStringLiteral("#81d3e6"));
    const QColor light(base.lighter(150).name());

    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, base);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::BrightText, Qt::red);
    // The inactive group gets the same selection colour, so a list keeps it when its window loses
    // the focus.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Highlight, highlight);
        p.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    p.setColor(QPalette::Link, link);
    p.setColor(QPalette::LinkVisited, link);
    // The bevel shades share one colour, half as bright again as the base (value 65 becomes about
    // 97), so frames drawn from them look flat.
    for (QPalette::ColorRole r : {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark,
                                  QPalette::Shadow})
        p.setColor(r, light);
    // setColor without a group writes all three groups, so the grey of disabled texts must come
    // after the general colours or it would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::darkGray);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::darkGray);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::darkGray);
    return p;
}

QString StartUp::toolTipRule()
{
    return QStringLiteral(
        "QToolTip { color: white; background-color: #2b2b2b; border: 1px solid #555; }");
}

// Dark mode without console mode takes the else branch, which sets the flag and the sheet but
// leaves style and palette as they are.
void StartUp::applyStyle(QApplication &app, bool consoleMode, bool darkMode)
{
    if (consoleMode && darkMode) {
        const QString sheet = readLatin1(QStringLiteral(":/dark.qss"));
        // Fusion draws from the palette, parts of which native styles may ignore. The application
        // takes ownership of the style.
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        app.setPalette(darkPalette());
        AppGlobals::setDarkMode(true);
        // Joined last, so the tool tip rule wins over an equally specific one in dark.qss.
        app.setStyleSheet(sheet + toolTipRule());
    } else {
        AppGlobals::setDarkMode(false);
        app.setStyleSheet(readLatin1(QStringLiteral(":/default.qss")));
    }
}

void StartUp::applyFont(QApplication &app)
{
    // A failed load gives -1, for which the family list is empty, so the one check below covers
    // both cases and the application keeps its font.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/Fonts/Roboto-Regular.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qDebug() << "StartUp::applyFont no font in :/Fonts/Roboto-Regular.ttf";
        return;
    }
    QFont font(families.first());
    qDebug() << "Global font is : " << font;
    font.setPointSizeF(10.0);
    app.setFont(font);
}

// Changes cl as well as the returned list. Started in /work/a with "../cfg/x.acf", the path
// becomes /work/cfg/x.acf and the list ends in "-acf", "/work/cfg/x.acf". With no path, or an
// absolute one, both stay unchanged.
QStringList StartUp::withAbsoluteConfigFile(CommandLine &cl, const QStringList &arguments, const QString &startFolder)
{
    if (!cl.hasConfigFile || cl.configFile.isEmpty() || !QDir::isRelativePath(cl.configFile))
        return arguments;
    cl.configFile = QDir::cleanPath(QDir(startFolder).absoluteFilePath(cl.configFile));
    return arguments + QStringList{QStringLiteral("-acf"), cl.configFile};
}

void StartUp::removeStaleClipboardFiles()
{
    const QString folder = AppGlobals::privateTempFolder();
    // An empty path would make QDir mean the current directory, and the loop below would delete
    // there.
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("Nimbletalker_clipboard_*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : files)
        QFile::remove(dir.filePath(name));
}

// A switch that is absent leaves the global value alone instead of resetting it. The configuration
// file and the calls are merely logged here.
void StartUp::applyCommandLine(const CommandLine &cl)
{
    if (cl.noUpdate)
        AppGlobals::setUpdateOnStart(false);
    if (cl.debugOn)
        AppGlobals::setDebugOn(true);
    if (cl.callCentreView)
        AppGlobals::setCallCentreView(true);
    if (cl.transfer)
        PBXInfo::setTransferEnabled(true);
    if (cl.cameraOverride)
        AppGlobals::setCameraOverride(true);
    if (cl.noWatchdog) {
        AppGlobals::setWatchdogDisabled(true);
        qDebug() << "WatchDog WYLACZONY na zadanie uzytkownika!";
    }
    if (cl.hasAec)
        AppGlobals::setAecOption(cl.aec);
    if (cl.hasVlcArgs)
        AppGlobals::setVlcArgs(cl.vlcArgs);
    if (cl.hasConfigFile) {
        qDebug() << QString(48, QLatin1Char('='));
        qDebug() << "Dostałem plik Automatic Configuration File (-acf)";
        qDebug() << "muszę go odczytać i przekazać jeśli mam komu, lub zająć się nim sam.";
        qDebug() << "Mam acfFile:" << cl.configFile;
    }
    for (const CommandLine::CallRequest &call : cl.calls)
        qDebug() << QString(53, QLatin1Char('=')) + QLatin1Char(' ') + call.protocol;
}

// The order of the tests decides the text. With appName "Nimbletalker" and "Nimbletalker_desk"
// running, others holds "desk" and the second text is used; with nothing running, the last one is.
// Without calls the result is empty, which tellLinksNotTaken takes as nothing to say.
QString StartUp::linksNotTakenText(const CommandLine &cl, const QString &appName, const QStringList &running)
{
    QStringList others;
    for (const QString &name : running) {
        // kAppName has 12 characters, so mid(13) drops the underscore too.
        if (name != appName && name.startsWith(kAppName + QLatin1Char('_')))
            others << QLatin1Char('"') + name.mid(kAppName.size() + 1) + QLatin1Char('"');
    }
    QStringList lines;
    for (const CommandLine::CallRequest &call : cl.calls) {
        if (call.number.isEmpty())
            lines << call.error;
        else if (appName == kAppName && !others.isEmpty())
            lines << tr("%1 was not dialled: Nimbletalker runs only as the instance %2, which takes no links of the "
                        "desktop.")
                         .arg(call.number, others.join(QStringLiteral(", ")));
        else if (appName != kAppName)
            lines << tr("%1 was not dialled: Nimbletalker does not run as the instance \"%2\".")
                         .arg(call.number, appName.mid(kAppName.size() + 1));
        else
            lines << tr("%1 was not dialled: Nimbletalker is not running. Start it and use the link again.")
                         .arg(call.number);
    }
    return lines.join(QLatin1Char('\n'));
}

void StartUp::tellLinksNotTaken(const CommandLine &cl, const QString &appName)
{
    const QString text = linksNotTakenText(cl, appName, SingleInstance::runningNames(kAppName));
    if (text.isEmpty())
        return;
    qDebug() << "StartUp::tellLinksNotTaken" << text;
    // The text is an argument and not the format, so a percent sign in it is printed as it stands.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (!DesktopNotification::show(appName, tr("Telephone link"), text))
        qDebug() << "StartUp::tellLinksNotTaken no notification of the desktop took it";
}

bool StartUp::runPendingUpdate()
{
    // An installer is never started by the program: the update check only saves it and tells
    // the user where. What an earlier version recorded for its next start is forgotten.
    QSettings settings;
    settings.beginGroup(QStringLiteral("User"));
    // Logged before the lines below overwrite both keys. The result is false either way, so main
    // goes on.
    if (settings.value(QStringLiteral("UpdateApplication"), false).toBool())
        qDebug() << "StartUp::runPendingUpdate installer not started:"
                 << settings.value(QStringLiteral("UpdateApplicationPath")).toString();
    settings.setValue(QStringLiteral("UpdateApplication"), false);
    settings.setValue(QStringLiteral("UpdateApplicationPath"), QString());
    return false;
}

// Arguments {"/opt/app", "-acf", "/x"} reach the new process as "-acf", "/x". When the result is
// false the process did not start, but the guard is already released.
bool StartUp::restart(SingleInstance &guard, const QString &program, const QStringList &arguments)
{
    qDebug() << "RESTART APLIKACJI - wymuszony z kodu. argumenty:" << arguments;
    guard.release();
    // the list as Qt gives it starts with the program path, which is not an argument
    return QProcess::startDetached(program, arguments.mid(1));
}
