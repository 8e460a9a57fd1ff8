#include "autoconfigfile.h"

#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QStringList>

namespace {
// the administrator's files are a few hundred bytes; anything far larger is not one
constexpr qint64 MaxFileSize = 64 * 1024;

// applies "key=value" with one of the known keys; false for any other line
bool applyKey(const QString &line, AutoConfigFile &config)
{
    static const struct
    {
        QString key;
        QString AutoConfigFile::*field;
    } keys[] = {
        {QStringLiteral("address="), &AutoConfigFile::address},
        {QStringLiteral("login="), &AutoConfigFile::login},
        {QStringLiteral("password="), &AutoConfigFile::password},
        {QStringLiteral("encrypted="), &AutoConfigFile::encrypted},
    };
    for (const auto &k : keys) {
        if (line.startsWith(k.key)) {
            config.*k.field = line.mid(k.key.size());
            return true;
        }
    }
    return false;
}
} // namespace

AutoConfigFile AutoConfigFile::read(const QString &fileName)
{
    AutoConfigFile config;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "AutoConfigFile::read" << "cannot open the configuration file" << file.errorString();
        config.status = Unreadable;
        return config;
    }
    if (file.size() > MaxFileSize) {
        qWarning() << "AutoConfigFile::read" << "the configuration file is too large:" << file.size();
        config.status = TooLarge;
        return config;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    if (readIni(fileName, config)) {
        qDebug() << "AutoConfigFile::read" << "INI layout";
        config.status = Read;
    }
    if (config.status != Read) {
        config = AutoConfigFile();
        if (!readBase64(bytes, config))
            return config;
    }
    // an administrator's "1", "yes" or "true" must not quietly mean a plain link
    if (!config.encrypted.isEmpty() && config.encrypted != QLatin1String("on")
        && config.encrypted != QLatin1String("off")) {
        qWarning() << "AutoConfigFile::read" << "encryption setting not understood";
        config.status = UnknownEncryption;
    }
    return config;
}

bool AutoConfigFile::readBase64(const QByteArray &bytes, AutoConfigFile &config)
{
    // mail programs wrap long Base64 text
    QByteArray base64 = bytes.simplified();
    base64.replace(' ', QByteArray());
    const QByteArray decoded = QByteArray::fromBase64(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.isEmpty() || !parseLines(QString::fromUtf8(decoded), config)) {
        qWarning() << "AutoConfigFile::read" << "neither INI nor Base64 account lines";
        config = AutoConfigFile();
        config.status = Unrecognised;
        return false;
    }
    qDebug() << "AutoConfigFile::read" << "Base64 layout";
    config.status = Read;
    return true;
}

bool AutoConfigFile::readIni(const QString &fileName, AutoConfigFile &config)
{
    QSettings ini(fileName, QSettings::IniFormat);
    // values QSettings wrote are escaped; one typed by hand in UTF-8 reads as typed
    ini.setIniCodec("UTF-8");
    ini.beginGroup(QStringLiteral("desktop"));
    if (!ini.contains(QStringLiteral("address")))
        return false;
    // an unquoted value with commas reads as a list: its parts are the value as written
    const auto text = [&ini](const char *key) {
        const QVariant value = ini.value(QLatin1String(key));
        return value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
    };
    config.address = text("address");
    config.login = text("login");
    config.password = text("password");
    config.encrypted = text("encrypted");
    return true;
}

bool AutoConfigFile::parseLines(const QString &text, AutoConfigFile &config)
{
    bool known = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines)
        known = applyKey(raw.trimmed(), config) || known;
    return known;
}
