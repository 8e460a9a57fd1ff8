#include "bubbledocument.h"

#include "conversationmanipulation.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmap>
#include <QPixmapCache>
#include <QUrl>

BubbleDocument::BubbleDocument(const QString &html)
{
    setDefaultFont(ConversationManipulation::bubbleFont());
    setDefaultStyleSheet(styleSheet());
    if (!html.isEmpty())
        setHtml(html);
}

QString BubbleDocument::styleSheet()
{
    return QStringLiteral("a { color: #3F51B5; }");
}

QVariant BubbleDocument::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource)
        return QTextDocument::loadResource(type, name);
    QString path;
    QString key;
    if (name.scheme() == QLatin1String("qrc")) {
        path = QLatin1Char(':') + name.path();
        key = path;
    } else if (name.isLocalFile()) {
        path = name.toLocalFile();
        const QFileInfo file(path);
        if (!file.exists())
            return QTextDocument::loadResource(type, name);
        key = path + QLatin1Char('|') + QString::number(file.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|') +
              QString::number(file.size());
    } else {
        return QTextDocument::loadResource(type, name);
    }
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        if (!pixmap.load(path))
            return QTextDocument::loadResource(type, name);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}
