#include "autoconfigfile.h"

#include <QDebug>
#include <QFile>
#include <QSettings>

namespace {
// the administrator's files are a few hundred bytes; anything far larger is not one
constexpr qint64 MaxFileSize = 64 * 1024;
} // namespace

AutoConfigFile AutoConfigFile::read(const QString &fileName)
{
    AutoConfigFile config;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "AutoConfigFile::read" << "cannot open the configuration file";
        return config;
    }
    if (file.size() > MaxFileSize) {
        qWarning() << "AutoConfigFile::read" << "the configuration file is too large:" << file.size();
        return config;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    {
        QSettings ini(fileName, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("desktop"));
        if (ini.contains(QStringLiteral("address"))) {
            config.address = ini.value(QStringLiteral("address")).toString();
            config.password = ini.value(QStringLiteral("password")).toString();
            config.login = ini.value(QStringLiteral("login")).toString();
            qDebug() << "AutoConfigFile::read" << "INI layout";
            return config;
        }
    }

    // mail programs wrap long Base64 text
    QByteArray base64 = bytes.simplified();
    base64.replace(' ', QByteArray());
    const QByteArray decoded = QByteArray::fromBase64(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.isEmpty() && !base64.isEmpty()) {
        qWarning() << "AutoConfigFile::read" << "neither INI nor Base64";
        return config;
    }
    qDebug() << "AutoConfigFile::read" << "Base64 layout";
    return parseLines(QString::fromUtf8(decoded));
}

AutoConfigFile AutoConfigFile::parseLines(const QString &text)
{
    static const QString addressKey = QStringLiteral("address=");
    static const QString loginKey = QStringLiteral("login=");
    static const QString passwordKey = QStringLiteral("password=");
    static const QString encryptedKey = QStringLiteral("encrypted=");

    AutoConfigFile config;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(addressKey))
            config.address = line.mid(addressKey.size());
        else if (line.startsWith(loginKey))
            config.login = line.mid(loginKey.size());
        else if (line.startsWith(passwordKey))
            config.password = line.mid(passwordKey.size());
        else if (line.startsWith(encryptedKey))
            config.encrypted = line.mid(encryptedKey.size());
    }
    return config;
}
