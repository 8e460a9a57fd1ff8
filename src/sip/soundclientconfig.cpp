#include "soundclientconfig.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace sip {

namespace {

const char kVariable[] = "PULSE_CLIENTCONFIG";
const QLatin1String kPrefix("nimbletalker-sound-client-");

// The configuration file the sound client library reads when the environment names none: the
// first of the user's own that is there, else the system's.
QString configurationOfTheUser()
{
    const QLatin1String file("client.conf");
    QStringList own;
    const QByteArray configPath = qgetenv("PULSE_CONFIG_PATH");
    if (!configPath.isEmpty()) {
        own << QFile::decodeName(configPath) + QLatin1Char('/') + file;
    } else {
        const QByteArray homeVariable = qgetenv("HOME");
        const QString home = homeVariable.isEmpty() ? QDir::homePath() : QFile::decodeName(homeVariable);
        own << home + QLatin1String("/.pulse/") + file << home + QLatin1String("/.config/pulse/") + file;
    }
    for (const QString &path : qAsConst(own)) {
        if (QFileInfo::exists(path))
            return path;
    }
    return QLatin1String("/etc/pulse/") + file;
}

} // namespace

QString SoundClientConfig::shareNoMemory()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        qWarning() << "sip::SoundClientConfig" << "no runtime folder: the sound server may share memory with this process";
        return QString();
    }
    const QByteArray named = qgetenv(kVariable);
    const QString source = named.isEmpty() ? configurationOfTheUser() : QFile::decodeName(named);
    const QFileInfo sourceInfo(source);
    // a program started by this one inherits the configuration already made
    if (sourceInfo.fileName().startsWith(kPrefix) && sourceInfo.absolutePath() == QDir(folder).absolutePath())
        return source;

    // The library reads the file it was pointed at and then the .conf files of the folder of the
    // same name with ".d" added, in the order of their names; a file included that is not there
    // is passed over. A file it cannot parse ends the reading there: the first line keeps the
    // memory unshared even then, the last one has the word over the user's own files.
    QStringList included{source};
    const QDir additions(source + QLatin1String(".d"));
    // (every name: the system's additions may be links to files that come and go)
    for (const QString &name : additions.entryList({QStringLiteral("*.conf")}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name))
        included << additions.filePath(name);
    QByteArray text = "# The user's sound client configuration, and no memory shared with the sound server\n"
                      "# (written by Nimbletalker at its start)\n"
                      "enable-shm = no\n";
    for (const QString &path : qAsConst(included)) {
        // a line break in a path would make a line of configuration of its own, and the
        // library reads a line only up to a comment sign: such a path would name another file
        if (path.contains(QRegularExpression(QStringLiteral("[\\n\\r#;]")))) {
            qWarning() << "sip::SoundClientConfig" << "a configuration path with a line break or a comment sign:" << path
                       << "the configuration is left as it is";
            return QString();
        }
        text += ".include " + QFile::encodeName(QFileInfo(path).absoluteFilePath()) + '\n';
    }
    text += "enable-shm = no\n";

    // named after what it says: another start with the same configuration finds it written
    const QString path = QDir(folder).filePath(
        kPrefix + QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(16))
        + QLatin1String(".conf"));
    QFile existing(path);
    if (!existing.open(QIODevice::ReadOnly) || existing.readAll() != text) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
            qWarning() << "sip::SoundClientConfig" << "cannot write" << path << out.errorString()
                       << ": the sound server may share memory with this process";
            return QString();
        }
    }
    qputenv(kVariable, QFile::encodeName(path));
    return path;
}

} // namespace sip
