#include "uploadfilename.h"

#include "downloadfilename.h"

namespace {

QString bareName(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

bool UploadFileName::isUnsendable(QChar c)
{
    // the line and paragraph separators break a line as "\n" does
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
           || c.category() == QChar::Separator_Paragraph;
}

QString UploadFileName::of(const QString &localPath)
{
    const QString name = bareName(localPath);
    QString sent;
    sent.reserve(name.size());
    bool gap = false;
    for (const QChar c : name) {
        if (isUnsendable(c)) {
            gap = true;
            continue;
        }
        // a run of them is one blank, none at either end of the name
        if (gap && !sent.isEmpty())
            sent += QLatin1Char(' ');
        gap = false;
        sent += c;
    }
    return sent.isEmpty() ? DownloadFileName::fallbackName : sent;
}

bool UploadFileName::changes(const QString &localPath)
{
    return of(localPath) != bareName(localPath);
}
