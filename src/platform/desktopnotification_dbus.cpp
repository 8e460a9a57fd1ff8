#include "desktopnotification.h"

// The freedesktop.org notification service on the session bus.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDebug>
#include <QVariantMap>

namespace {

const char *const kService = "org.freedesktop.Notifications";
const char *const kPath = "/org/freedesktop/Notifications";
const char *const kInterface = "org.freedesktop.Notifications";

} // namespace

bool DesktopNotification::show(const QString &appName, const QString &summary, const QString &body, int waitMs)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qDebug() << "DesktopNotification::show no session bus";
        return false;
    }
    // a service that reads mark-up in the body gets the text escaped, so that it shows as it is
    const QDBusMessage capabilities = bus.call(
        QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                                       QStringLiteral("GetCapabilities")),
        QDBus::Block, waitMs);
    if (capabilities.type() != QDBusMessage::ReplyMessage) {
        qDebug() << "DesktopNotification::show no notification service:" << capabilities.errorMessage();
        return false;
    }
    const bool markup = capabilities.arguments().value(0).toStringList().contains(QStringLiteral("body-markup"));
    QDBusMessage notify = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                                         QLatin1String(kInterface), QStringLiteral("Notify"));
    notify << appName << uint(0) << QString() << summary << (markup ? body.toHtmlEscaped() : body) << QStringList()
           << QVariantMap() << int(-1);
    const QDBusMessage reply = bus.call(notify, QDBus::Block, waitMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qDebug() << "DesktopNotification::show not shown:" << reply.errorMessage();
        return false;
    }
    return true;
}
