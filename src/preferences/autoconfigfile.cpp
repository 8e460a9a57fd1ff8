#include "autoconfigfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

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
// The values of group "desktop" as they stand after "=" in the file, blanks around them left
// out; the last line of a key counts, as for QSettings.
QHash<QString, QString> writtenValues(const QByteArray &bytes)
{
    QHash<QString, QString> values;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    bool inGroup = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[desktop]");
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || equals <= 0)
            continue;
        values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return values;
}

// How QSettings writes the value into an INI file, with and without a codec: the text after
// "=" of its line.
QStringList settingsSpellings(const QString &value)
{
    QStringList spellings;
    for (const bool utf8 : {true, false}) {
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/nt_acf_XXXXXX.ini"));
        if (!file.open())
            continue;
        file.close();
        {
            QSettings ini(file.fileName(), QSettings::IniFormat);
            if (utf8)
                ini.setIniCodec("UTF-8");
            ini.setValue(QStringLiteral("desktop/value"), value);
        }
        // QSettings put a new file in the place of the one the temporary file holds open
        QFile written(file.fileName());
        if (!written.open(QIODevice::ReadOnly))
            continue;
        spellings << writtenValues(written.readAll()).value(QStringLiteral("value"));
    }
    return spellings;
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

    if (readIni(fileName, bytes, config)) {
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

bool AutoConfigFile::readIni(const QString &fileName, const QByteArray &bytes, AutoConfigFile &config)
{
    QSettings ini(fileName, QSettings::IniFormat);
    // values QSettings wrote are escaped; one typed by hand in UTF-8 reads as typed
    ini.setIniCodec("UTF-8");
    ini.beginGroup(QStringLiteral("desktop"));
    if (!ini.contains(QStringLiteral("address")))
        return false;
    // An administrator's file typed by hand follows no rules of QSettings': ";" would start a
    // comment, "\" an escape, ", " a list. Where QSettings reads a value otherwise than it
    // stands in the file, and the file's text is neither what QSettings itself writes for that
    // value nor a value put in quotes as a whole, the text as it stands is meant.
    const QHash<QString, QString> written = writtenValues(bytes);
    const auto text = [&](const char *key) {
        const QVariant value = ini.value(QLatin1String(key));
        const QString read =
            value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
        const auto it = written.constFind(QLatin1String(key));
        if (it == written.constEnd() || *it == read)
            return read;
        const bool quotedWhole = it->size() >= 2 && it->startsWith(QLatin1Char('"')) && it->endsWith(QLatin1Char('"'));
        if (quotedWhole || settingsSpellings(read).contains(*it))
            return read;
        qDebug() << "AutoConfigFile::read" << key << "taken as it stands in the file: QSettings reads it otherwise";
        return *it;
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
