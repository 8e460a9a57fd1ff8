#include "appglobals.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Nimbletalker"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.02.0007"));
    const int rc = app.exec();
    AppGlobals::releaseNetworkAccessManager();
    return rc;
}
