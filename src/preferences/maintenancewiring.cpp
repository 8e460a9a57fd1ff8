#include "maintenancewiring.h"

#include "aboutnimbletalker.h"
#include "chatterlyhttpupdate.h"
#include "loggerxml.h"
#include "xmlwindow.h"

#include <QPointer>

void wireLogWindow(LoggerXML *logger, XMLWindow *window)
{
    QObject::connect(logger, &LoggerXML::appendToXMLWidget, window, &XMLWindow::appendXmlLine);
    // while the window is hidden the logger holds them: no wake-up of the GUI thread per entry
    window->setHeldEntries([held = QPointer<LoggerXML>(logger)](bool shown) {
        return held ? held->exchangeWithWindow(shown) : QStringList();
    });
}

void wireUpdateCheck(AboutNimbletalker *box, ChatterlyHttpUpdate *checker)
{
    QObject::connect(box, &AboutNimbletalker::checkForUpdate, checker, &ChatterlyHttpUpdate::downloadFile,
                     Qt::QueuedConnection);
    // the user who asked hears how the check ended, also when there is nothing new
    QObject::connect(checker, &ChatterlyHttpUpdate::checkEnded, box, &AboutNimbletalker::onUpdateCheckEnded);
}
