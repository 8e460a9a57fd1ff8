#include "autostart.h"

// The entry is a desktop entry file "<config folder>/autostart/<name>.desktop", as the desktops
// that follow the XDG autostart rules read it.

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// A value of a desktop entry: backslash, newline, tab and carriage return escaped.
QString escapeValue(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c; break;
        }
    }
    return out;
}

// One argument of the Exec key, quoted: inside the quotes '"', '`', '$' and '\' take a
// backslash, and '%' is written "%%" so that nothing becomes a field code.
QString quoteArgument(const QString &argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case '"':
        case '`':
        case '$':
        case '\\': out += QLatin1Char('\\') + c; break;
        case '%': out += QLatin1String("%%"); break;
        default: out += c; break;
        }
    }
    return out + QLatin1Char('"');
}

// A name that is one file name of the folder, nothing that leaves it
bool isEntryName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

QString folder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : config + QStringLiteral("/autostart");
}

} // namespace

bool Autostart::isAvailable()
{
    return !folder().isEmpty();
}

QString Autostart::entryPath(const QString &name)
{
    if (!isEntryName(name) || folder().isEmpty())
        return QString();
    return folder() + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

bool Autostart::exists(const QString &name)
{
    const QString path = entryPath(name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // switched off by "Hidden=true" or the desktop's own switch in the entry's main group
    QTextStream in(&file);
    bool mainGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            mainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!mainGroup)
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if ((key == QLatin1String("Hidden") && value == QLatin1String("true")) ||
            (key == QLatin1String("X-GNOME-Autostart-enabled") && value == QLatin1String("false")))
            return false;
    }
    return true;
}

bool Autostart::write(const QString &name, const QString &program, const QStringList &arguments)
{
    const QString path = entryPath(name);
    if (path.isEmpty()) {
        qWarning() << "Autostart::write" << "no autostart entry can be named" << name;
        return false;
    }
    if (!QDir().mkpath(folder()))
        return false;
    QStringList exec{quoteArgument(program)};
    for (const QString &argument : arguments)
        exec << quoteArgument(argument);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=" << escapeValue(name) << '\n'
        << "Exec=" << escapeValue(exec.join(QLatin1Char(' '))) << '\n'
        // a program that was removed (or moved) is then not started, and the desktop hides the entry
        << "TryExec=" << escapeValue(program) << '\n'
        << "X-GNOME-Autostart-enabled=true\n";
    out.flush();
    if (!file.commit()) {
        qWarning() << "Autostart::write" << path << file.errorString();
        return false;
    }
    return true;
}

bool Autostart::remove(const QString &name)
{
    const QString path = entryPath(name);
    if (path.isEmpty() || !QFile::exists(path))
        return true;
    return QFile::remove(path);
}
