#include "autoconfigfile.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTextCodec>

#include <algorithm>
#include <cctype>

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
// The text of an account file: UTF-8 (with or without its mark), or Windows-1250, in which
// administrators' editors here save Polish letters. Anything else is refused, not guessed.
bool decodedText(const QByteArray &bytes, QString &text)
{
    if (bytes.contains('\0')) {
        qWarning() << "AutoConfigFile::read" << "the file holds zero bytes: not a text file in UTF-8 or Windows-1250, refused";
        return false;
    }
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QTextCodec::ConverterState utf8State;
    const QString utf8 = QTextCodec::codecForName("UTF-8")->toUnicode(body.constData(), body.size(), &utf8State);
    if (utf8State.invalidChars == 0 && utf8State.remainingChars == 0) {
        text = utf8;
        return true;
    }
    // bytes that Windows-1250 leaves undefined: the file is in some other encoding
    static const QByteArray undefined("\x81\x83\x88\x90\x98", 5);
    QTextCodec *cp1250 = QTextCodec::codecForName("Windows-1250");
    const bool foreign = std::any_of(body.cbegin(), body.cend(), [](char c) { return undefined.contains(c); });
    if (!cp1250 || foreign) {
        qWarning() << "AutoConfigFile::read" << "the file is neither UTF-8 nor Windows-1250 text: refused";
        return false;
    }
    qWarning() << "AutoConfigFile::read" << "the file is not UTF-8: read as Windows-1250";
    text = cp1250->toUnicode(body);
    return true;
}

// A value quoted whole as QSettings writes one ("..." with its escapes inside, no other quote):
// the value it stands for. False for anything else, which is then meant as it stands.
bool unquotedSettingsValue(const QString &written, QString &value)
{
    if (written.size() < 2 || !written.startsWith(QLatin1Char('"')) || !written.endsWith(QLatin1Char('"')))
        return false;
    const QString inner = written.mid(1, written.size() - 2);
    QString out;
    for (int i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        if (c == QLatin1Char('"'))
            return false;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i >= inner.size())
            return false;
        const char e = inner.at(i).toLatin1();
        switch (e) {
        case 'a': out += QLatin1Char('\a'); break;
        case 'b': out += QLatin1Char('\b'); break;
        case 'f': out += QLatin1Char('\f'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'v': out += QLatin1Char('\v'); break;
        case '"': case '\'': case '?': case '\\': out += QLatin1Char(e); break;
        case 'x': {
            int end = i + 1;
            while (end < inner.size() && isxdigit(inner.at(end).toLatin1()))
                ++end;
            bool ok = false;
            const uint code = inner.mid(i + 1, end - i - 1).toUInt(&ok, 16);
            if (!ok || code > 0xffff)
                return false;
            out += QChar(ushort(code));
            i = end - 1;
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int end = i;
                while (end < inner.size() && end < i + 3 && inner.at(end) >= QLatin1Char('0') && inner.at(end) <= QLatin1Char('7'))
                    ++end;
                out += QChar(ushort(inner.mid(i, end - i).toUInt(nullptr, 8)));
                i = end - 1;
                break;
            }
            return false;
        }
    }
    value = out;
    return true;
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

    QString text;
    if (!decodedText(bytes, text)) {
        config.status = Unrecognised;
        return config;
    }
    if (readIni(text, config)) {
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
    // the lines inside are text as the INI layout's are: bytes that are no text in UTF-8 or
    // Windows-1250 would become a password or login that nobody typed
    QString text;
    if (decoded.isEmpty() || !decodedText(decoded, text) || !parseLines(text, config)) {
        qWarning() << "AutoConfigFile::read" << "neither INI nor Base64 account lines";
        config = AutoConfigFile();
        config.status = Unrecognised;
        return false;
    }
    qDebug() << "AutoConfigFile::read" << "Base64 layout";
    config.status = Read;
    return true;
}

bool AutoConfigFile::readIni(const QString &text, AutoConfigFile &config)
{
    // Read line by line rather than through QSettings: an administrator's file typed by hand
    // follows none of its rules (";" would start a comment, "\\" an escape, ", " a list), and the
    // password must be read exactly as it was typed.
    QHash<QString, QString> values;
    bool inGroup = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line.compare(QLatin1String("[desktop]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || equals <= 0)
            continue;
        // the last line of a key counts
        values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    if (!values.contains(QStringLiteral("address")))
        return false;
    const auto value = [&](const char *key) {
        const QString written = values.value(QLatin1String(key));
        QString unquoted;
        return unquotedSettingsValue(written, unquoted) ? unquoted : written;
    };
    config.address = value("address");
    config.login = value("login");
    config.password = value("password");
    config.encrypted = value("encrypted");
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
