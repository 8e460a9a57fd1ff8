#pragma once
// Steps of the program's start and end that main runs in order: data folder, style, font,
// command-line flags, registry clean-up, pending update and restart.

#include <QCoreApplication>
#include <QPalette>
#include <QString>
#include <QStringList>

class CommandLine;
class QApplication;
class SingleInstance;

class StartUp
{
    Q_DECLARE_TR_FUNCTIONS(StartUp)
public:
    static constexpr int restartExitCode = 7788;

    static QString applicationName(const CommandLine &cl);
    // the build date and time as the compiler gives them, joined by two spaces
    static QString buildStamp();
    // the application-data folder, created readable by the user only
    static QString createDataFolder();
    // removes the installation settings of every instance name
    static void cleanRegistry();
    static bool isConsoleModeConfigured();
    static QPalette darkPalette();
    static QString toolTipRule();
    // The dark look exists in console mode only; the dark-mode flag that the windows read then
    // says which look is in effect. It is set before the style sheet, whose change reaches every
    // open widget last, when the palette is already the new one.
    static void applyStyle(QApplication &app, bool consoleMode, bool darkMode);
    static void applyFont(QApplication &app);
    static void removeStaleClipboardFiles();
    // sets the process-wide flags of the switches and logs what they asked for
    static void applyCommandLine(const CommandLine &cl);
    // A relative configuration file names a file of the folder the program was started in (the
    // program then works in its own folder): the path becomes absolute, and the argument list to
    // hand to a running instance or to a restart gets it as its last "-acf", which wins there.
    static QStringList withAbsoluteConfigFile(CommandLine &cl, const QStringList &arguments,
                                              const QString &startFolder);
    // true when main is to end here; the program never starts an installer, so this only
    // clears a pending update that an earlier version recorded, with or without "-noUpdate"
    static bool runPendingUpdate();
    // A start with telephone links found no running program of its application name to dial
    // them: what the user is told (plain text, a line per link). running: the application names
    // of this program that run now (SingleInstance::runningNames).
    static QString linksNotTakenText(const CommandLine &cl, const QString &appName, const QStringList &running);
    // says it in a notification of the desktop, on standard error and in the log
    static void tellLinksNotTaken(const CommandLine &cl, const QString &appName);
    // releases the single-instance server first, so the new process becomes the running instance
    static bool restart(SingleInstance &guard, const QString &program, const QStringList &arguments);
};
