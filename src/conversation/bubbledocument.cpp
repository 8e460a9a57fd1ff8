#include "bubbledocument.h"

#include "conversationmanipulation.h"

#include <QCache>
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

QSharedPointer<const BubbleDocument> BubbleDocument::laidOut(const QString &html, qreal textWidth)
{
    const auto make = [&html, textWidth] {
        QSharedPointer<BubbleDocument> doc(new BubbleDocument(html));
        if (textWidth >= 0)
            doc->setTextWidth(textWidth);
        doc->size(); // lays it out
        return doc;
    };
    if (html.contains(QLatin1String("src=\"file:")))
        return make();
    struct Entry {
        QSharedPointer<const BubbleDocument> doc;
    };
    // a few pages of rows, each at the widths of its measuring and painting
    static QCache<QString, Entry> cache(240);
    const QString key = QString::number(textWidth, 'f', 2) + QLatin1Char('|') + html;
    if (Entry *entry = cache.object(key))
        return entry->doc;
    QSharedPointer<const BubbleDocument> doc = make();
    cache.insert(key, new Entry{doc});
    return doc;
}

QSharedPointer<const BubbleDocument> BubbleDocument::fitted(const QString &html, int limit)
{
    QSharedPointer<const BubbleDocument> natural = laidOut(html, -1);
    return natural->size().width() > limit ? laidOut(html, limit) : natural;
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
