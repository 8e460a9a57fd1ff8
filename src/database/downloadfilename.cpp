#include "downloadfilename.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>

const QString DownloadFileName::fallbackName = QStringLiteral("attachment");
const QString DownloadFileName::partSuffix = QStringLiteral(".downloading");

namespace {

// an extension longer than this is no extension a program opens files by: it may be cut too
constexpr int kMaxExtensionBytes = 32;

int bytesOf(const QString &text)
{
    return QFile::encodeName(text).size();
}

// "name.ext" as "name" and ".ext"; a name that begins with its only dot has no extension
void splitExtension(const QString &name, QString *base, QString *extension)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const bool has = dot > 0 && bytesOf(name.mid(dot)) <= kMaxExtensionBytes;
    *base = has ? name.left(dot) : name;
    *extension = has ? name.mid(dot) : QString();
}

// text cut at the last character boundary (a whole grapheme: no half of a surrogate pair, no
// accent without its letter) at which it takes at most maxBytes
QString cutToBytes(const QString &text, int maxBytes)
{
    if (bytesOf(text) <= maxBytes)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int best = 0;
    int bytes = 0;
    for (int at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        bytes += bytesOf(text.mid(best, at - best));
        if (bytes > maxBytes)
            break;
        best = at;
    }
    return text.left(best);
}

QString numbered(const QString &base, int n, const QString &extension)
{
    return base + QStringLiteral(" (%1)").arg(n) + extension;
}

} // namespace

QString DownloadFileName::fitted(const QString &name)
{
    const int room = MaxNameBytes - bytesOf(partSuffix) - bytesOf(numbered(QString(), MaxNumber, QString()));
    if (bytesOf(name) <= room)
        return name;
    QString base;
    QString extension;
    splitExtension(name, &base, &extension);
    QString cut = cutToBytes(base, room - bytesOf(extension));
    // a name cut down to its end in blanks or dots would lose them on some systems
    while (cut.endsWith(QLatin1Char(' ')) || cut.endsWith(QLatin1Char('.')))
        cut.chop(1);
    if (cut.isEmpty())
        cut = fallbackName;
    return cut + extension;
}

QString DownloadFileName::lastComponent(const QString &peerName)
{
    const int cut = qMax(peerName.lastIndexOf(QLatin1Char('/')), peerName.lastIndexOf(QLatin1Char('\\')));
    const QString name = peerName.mid(cut + 1);
    for (const QChar c : name) {
        // ":" names a drive or a stream on Windows; control characters hide what the user sees
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control
            || c == QLatin1Char(':'))
            return QString();
    }
    int end = name.size();
    while (end > 0 && (name.at(end - 1) == QLatin1Char('.') || name.at(end - 1) == QLatin1Char(' ')))
        --end;
    if (end == 0) // "", ".", "..", "...", " ." all name no file of their own
        return QString();
    return name;
}

QString DownloadFileName::pathInFolder(const QString &folder, const QString &peerName,
                                       const std::function<bool(const QString &)> &taken)
{
    QString name = lastComponent(peerName);
    if (name.isEmpty()) {
        qWarning() << "DownloadFileName::pathInFolder" << "refused file name" << peerName << "- saving as"
                   << fallbackName;
        name = fallbackName;
    }
    name = fitted(name);
    const QString root = QDir::cleanPath(folder);
    const auto inside = [&root](const QString &path) {
        return QDir::cleanPath(path).startsWith(root + QLatin1Char('/'));
    };
    const auto free = [&](const QString &path) {
        return inside(path) && !QFileInfo::exists(path) && !(taken && taken(path));
    };
    QString path = root + QLatin1Char('/') + name;
    if (free(path))
        return path;

    // keep the extension, so that the file still opens with the right program
    QString base;
    QString extension;
    splitExtension(name, &base, &extension);
    for (int n = 2; n <= MaxNumber; ++n) {
        path = root + QLatin1Char('/') + numbered(base, n, extension);
        if (free(path))
            return path;
    }
    qWarning() << "DownloadFileName::pathInFolder" << "no free name for" << name << "in" << root;
    return QString();
}
