#include "autoconfigfile.h"

#include <QDebug>
#include <QFile>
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

    if (parseIni(QString::fromUtf8(bytes), config)) {
        qDebug() << "AutoConfigFile::read" << "INI layout";
        config.status = Read;
        return config;
    }
    config = AutoConfigFile();
    // mail programs wrap long Base64 text
    QByteArray base64 = bytes.simplified();
    base64.replace(' ', QByteArray());
    const QByteArray decoded = QByteArray::fromBase64(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.isEmpty() || !parseLines(QString::fromUtf8(decoded), config)) {
        qWarning() << "AutoConfigFile::read" << "neither INI nor Base64 account lines";
        config = AutoConfigFile();
        config.status = Unrecognised;
        return config;
    }
    qDebug() << "AutoConfigFile::read" << "Base64 layout";
    config.status = Read;
    return config;
}

bool AutoConfigFile::parseIni(const QString &text, AutoConfigFile &config)
{
    bool inDesktop = false;
    bool hasAddress = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inDesktop = line == QLatin1String("[desktop]");
            continue;
        }
        if (!inDesktop)
            continue;
        // "key = value" as well as "key=value"
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString normalised = line.left(equals).trimmed() + QLatin1Char('=') + line.mid(equals + 1).trimmed();
        if (applyKey(normalised, config) && normalised.startsWith(QLatin1String("address=")))
            hasAddress = true;
    }
    return hasAddress;
}

bool AutoConfigFile::parseLines(const QString &text, AutoConfigFile &config)
{
    bool known = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines)
        known = applyKey(raw.trimmed(), config) || known;
    return known;
}
