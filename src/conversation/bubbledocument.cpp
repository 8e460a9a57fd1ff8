#include "bubbledocument.h"

#include "conversationmanipulation.h"

#include <QCache>
#include <QCoreApplication>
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

namespace {

struct LayoutEntry {
    QSharedPointer<const BubbleDocument> doc;
};

// A few pages of rows, each at the widths of its measuring and painting. The documents hold
// fonts and pictures: they go while the application still exists, not among the statics at exit.
QCache<QString, LayoutEntry> &layoutCache()
{
    static QCache<QString, LayoutEntry> cache(240);
    static const bool cleared = [] {
        qAddPostRoutine([] { layoutCache().clear(); });
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { layoutCache().clear(); });
        return true;
    }();
    Q_UNUSED(cleared)
    return cache;
}

} // namespace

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
    QCache<QString, LayoutEntry> &cache = layoutCache();
    const QString key = QString::number(textWidth, 'f', 2) + QLatin1Char('|') + html;
    if (LayoutEntry *entry = cache.object(key))
        return entry->doc;
    QSharedPointer<const BubbleDocument> doc = make();
    cache.insert(key, new LayoutEntry{doc});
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
