#include "appglobals.h"
#include "appmessagehandler.h"
#include "commandline.h"
#include "coredumps.h"
#include "crashreporting.h"
#include "heap.h"
#include "languagesetter.h"
#include "linkdialer.h"
#include "nimbletalker.h"
#include "qmessageboxmultilang.h"
#include "singleinstance.h"
#include "soundclientconfig.h"
#include "startup.h"

#include <QApplication>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    // before any password is read: no image of the process may keep one on disk
    CoreDumps::forbid();
    // the worker threads share one heap besides the first thread's: a heap of its own per
    // thread keeps what a full synchronisation once needed
    Heap::limitArenas(2);
    // freed memory stays for the next allocations instead of going back piece by piece
    Heap::keepFreedMemory();
    // before any thread and any connection to the sound server: the SIP library's sound streams
    // end safely only on a connection that shares no memory with the server
    sip::SoundClientConfig::shareNoMemory();
    // the map view's web engine shares its GL contexts with the windows: set before anything else
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    // where the user started the program: a relative path of the command line is read there
    const QString startFolder = QDir::currentPath();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // no library paths outside the installation: Qt's own plugin folders are enough

    QCoreApplication::setApplicationName(QStringLiteral("Nimbletalker"));
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("korvel.example"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.02.0007"));
    const QString buildStamp = StartUp::buildStamp();

    CommandLine cl = CommandLine::parse(QCoreApplication::arguments());
    const QStringList arguments = StartUp::withAbsoluteConfigFile(cl, QCoreApplication::arguments(), startFolder);
    if (cl.hasInstanceName) {
        AppGlobals::setInstanceName(cl.instanceName);
        QCoreApplication::setApplicationName(StartUp::applicationName(cl));
    }

    StartUp::createDataFolder();
    installCrashReporting();
    qInstallMessageHandler(appMessageHandler);

    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("User"));
        AppGlobals::setConsoleMode(StartUp::isConsoleModeConfigured());
        AppGlobals::setDarkMode(settings.value(QStringLiteral("darkMode"), false).toBool());
    }
    StartUp::applyStyle(app, AppGlobals::isConsoleMode(), AppGlobals::isDarkMode());
    // before any window or box is built: every one of them has the program's font
    StartUp::applyFont(app);

    qDebug() << QString(70, QLatin1Char('='));
    qDebug() << "      START APLIKACJI ver " << QCoreApplication::applicationVersion();
    qDebug() << "      Kompilacja: " << buildStamp;
    qDebug() << "      Instancja: " << QCoreApplication::applicationName();
    qDebug() << QString(70, QLatin1Char('='));
    qDebug() << QLocale::system().name();

    LanguageSetter languageSetter;
    qDebug() << "Nimbletalker ver. " << QCoreApplication::applicationVersion() << " date "
             << buildStamp;

    StartUp::removeStaleClipboardFiles();

    AppGlobals::setUpdateOnStart(true);
    for (const QString &arg : arguments)
        qDebug() << "Argument startowy:" << arg;
    if (cl.hasLanguage)
        languageSetter.setLanguage(cl.language);
    // A running program gets the arguments separated by line feeds: an argument holding one would
    // arrive there as two, the second a switch of its own (a link "tel:201\n-kill" ending it).
    const int refused = SingleInstance::refusedArgument(arguments);
    if (refused >= 0) {
        if (!cl.hasLanguage)
            languageSetter.setLanguage(QLocale::system().name().left(2));
        const QString text = QCoreApplication::translate(
                                 "main", "Nimbletalker: argument %1 holds a line break and was refused; nothing was "
                                         "started or handed to the running program.")
                                 .arg(refused);
        qWarning() << "main" << text;
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return 2;
    }
    StartUp::applyCommandLine(cl);
    if (cl.cleanRegistry) {
        StartUp::cleanRegistry();
        return 0;
    }

    AppGlobals::initAlertSettings();
    AppGlobals::initEmojiSettings();
    AppGlobals::initGpsPermissionSettings();

    if (!cl.hasLanguage)
        languageSetter.setLanguage(QLocale::system().name().left(2));
    const QString longDate = QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat);

    SingleInstance guard;
    bool windowShown = false;
    bool handedOver = guard.hasPrevious(QCoreApplication::applicationName(), arguments, &windowShown);
    if (!handedOver && !cl.kill && !cl.callRequested() &&
        !guard.lockOrReach(QCoreApplication::applicationName(), arguments, SingleInstance::endWaitMs, &handedOver,
                           &windowShown)) {
        // an earlier process of this name is still ending and keeps its data folder
        QMessageBoxMultiLang::warning(
            nullptr, QCoreApplication::translate("main", "Nimbletalker is still closing"),
            QCoreApplication::translate("main", "Nimbletalker is still closing. Wait a moment and start it again."),
            QMessageBox::Ok, QMessageBox::NoButton);
        return 0;
    }
    if (handedOver && (cl.hasConfigFile || cl.kill || cl.callRequested())) {
        qDebug() << "przekazuje parametry z pliku konfiguracyjnego do innej instancji Nimbletalker!";
        return 0;
    }
    if (handedOver && windowShown) {
        // the running instance has brought its window forward: that is what the user wanted
        qDebug() << "Previous instance detected, it shows its window - closing Nimbletalker";
        return 0;
    }
    if (handedOver) {
        qDebug() << "Previous instance detected, so closing Nimbletalker!";
        QMessageBoxMultiLang::warning(
            nullptr, QCoreApplication::translate("main", "Nimbletalker already opened"),
            QCoreApplication::translate("main", "Another instance of Nimbletalker is already opened."),
            QMessageBox::Ok, QMessageBox::NoButton);
        return 0;
    }
    if (cl.callRequested())
        StartUp::tellLinksNotTaken(cl, QCoreApplication::applicationName());
    if (cl.kill || cl.callRequested())
        return 0;
    guard.listen(QCoreApplication::applicationName());

    qDebug() << longDate << QLocale::system().name();
    QApplication::setQuitOnLastWindowClosed(false);

    qDebug() << QStyleFactory::keys() << QApplication::style()->objectName();

    if (StartUp::runPendingUpdate())
        return 0;

    auto controller = std::make_unique<Nimbletalker>();
    // each link is dialled in its turn or the user is told why not
    QObject::connect(&guard, &SingleInstance::callToProtocolNumber, controller->links(), &LinkDialer::take,
                     Qt::QueuedConnection);
    QObject::connect(&guard, &SingleInstance::callLinkRefused, controller->links(), &LinkDialer::refuse,
                     Qt::QueuedConnection);
    QObject::connect(&guard, &SingleInstance::readNewConfFromIniFile, controller.get(),
                     &Nimbletalker::readNewConfFromIniFileFunction, Qt::QueuedConnection);
    QObject::connect(&guard, &SingleInstance::killMe, controller.get(),
                     &Nimbletalker::killMeFunction, Qt::QueuedConnection);
    // answered at once (the answer goes back to the second start), the window comes later
    QObject::connect(&guard, &SingleInstance::showWindowRequested, controller.get(),
                     &Nimbletalker::bringWindowForward, Qt::DirectConnection);

    // A kill request that arrives while a start-up question runs its own loop (before the event
    // loop below has started) ends only that loop; the event loop must then not start at all.
    bool killedBeforeLoop = false;
    QObject::connect(controller.get(), &Nimbletalker::killMeSignal, &app,
                     [&killedBeforeLoop] { killedBeforeLoop = true; });

    qDebug() << "Nimbletalker chatterly";
    controller->mainFunction();
    qDebug() << "chatterly.mainFunction()";
    emit controller->changeBuildDate(buildStamp);
    if (cl.hasConfigFile) {
        qDebug() << "========Odpalam konfigurację";
        controller->readNewConfFromIniFileFunction(cl.configFile);
    }

    const int rc = killedBeforeLoop ? 0 : app.exec();
    // A start from now on must not hand its arguments to a process that no longer serves them:
    // it finds no socket and waits for the lock, which goes only when this process has ended.
    guard.release();
    if (rc == StartUp::restartExitCode)
        StartUp::restart(guard, QCoreApplication::applicationFilePath(), arguments);

    uninstallCrashReporting();
    controller.reset();
    AppGlobals::releaseNetworkAccessManager();
    return rc;
}
