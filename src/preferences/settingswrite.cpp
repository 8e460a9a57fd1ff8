#include "settingswrite.h"

#include <QDebug>
#include <QSettings>
#include <QString>

#include <memory>

namespace {

std::function<void(const QString &)> g_handler;
bool g_told = false;
// Held while a change waits for the file: QSettings keeps a change the file refused only as long
// as some settings object of the file lives; this one keeps it until a write succeeds.
std::unique_ptr<QSettings> g_keeper;

} // namespace

bool SettingsWrite::commit(QSettings &settings)
{
    settings.sync();
    if (settings.status() == QSettings::NoError) {
        if (g_keeper)
            qInfo() << "SettingsWrite: the settings file is written again:" << settings.fileName();
        g_keeper.reset();
        g_told = false;
        return true;
    }
    qWarning() << "SettingsWrite: the settings file cannot be written:" << settings.fileName() << settings.status();
    if (!g_keeper)
        g_keeper = std::make_unique<QSettings>(settings.fileName(), settings.format());
    if (!g_told && g_handler) {
        g_told = true;
        g_handler(settings.fileName());
    }
    return false;
}

void SettingsWrite::setRefusedHandler(std::function<void(const QString &file)> handler)
{
    g_handler = std::move(handler);
}
