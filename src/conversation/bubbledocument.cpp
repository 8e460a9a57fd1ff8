#include "bubbledocument.h"

#include "conversationmanipulation.h"
#include "picturebound.h"

#include <QCache>
#include <QCoreApplication>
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
    if (name.isLocalFile()) {
        const PictureBound::Picture picture = PictureBound::instance()->request(name.toLocalFile(), pictureFit());
        if (picture.state != PictureBound::State::Ready) {
            // the row is measured again when the decode is done (ConversationManipulation)
            return resourcePixmap(picture.state == PictureBound::State::Pending
                                      ? QStringLiteral(":/Icons/mobile/drawable-mdpi/loading_1_24.png")
                                      : QStringLiteral(":/Icons/fileTransfer/baseline_attachment_black_24.png"));
        }
        const QString key = QStringLiteral("bubble|") + QString::number(picture.image.cacheKey());
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap = QPixmap::fromImage(picture.image);
            QPixmapCache::insert(key, pixmap);
        }
        return pixmap;
    }
    // compiled-in pictures, named "qrc:/..." or ":/..."; nothing else is fetched
    if (name.scheme() == QLatin1String("qrc"))
        return resourcePixmap(QLatin1Char(':') + name.path());
    const QString path = name.path(QUrl::FullyDecoded);
    if (name.scheme().isEmpty() && path.startsWith(QLatin1String(":/")))
        return resourcePixmap(path);
    return QVariant();
}

QPixmap BubbleDocument::resourcePixmap(const QString &path)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap) && pixmap.load(path))
        QPixmapCache::insert(path, pixmap);
    return pixmap;
}
