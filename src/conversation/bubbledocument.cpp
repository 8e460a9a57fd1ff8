#include "bubbledocument.h"

#include "conversationmanipulation.h"
#include "picturebound.h"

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

// What the files a bubble shows are now, as its layout would take them: each file's size and
// time of change and what PictureBound holds for it (the decoded picture's identity, or that it
// is pending or refused). Empty when a file's name cannot be read back or the file is gone: such a
// bubble is laid out afresh.
QString filePicturesStamp(const QString &html)
{
    static const QLatin1String kSource("src=\"file:");
    QString stamp;
    for (int at = html.indexOf(kSource); at >= 0; at = html.indexOf(kSource, at + 1)) {
        const int start = at + 5; // past src="
        const int end = html.indexOf(QLatin1Char('"'), start);
        if (end < 0)
            return QString();
        const QUrl url(html.mid(start, end - start));
        const QFileInfo file(url.toLocalFile());
        if (!url.isLocalFile() || !file.exists())
            return QString();
        const PictureBound::Picture picture = PictureBound::instance()->request(file.filePath(), BubbleDocument::pictureFit());
        stamp += file.absoluteFilePath() + QLatin1Char('|') + QString::number(file.size()) + QLatin1Char('|') +
                 QString::number(file.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|') +
                 QString::number(int(picture.state)) + QLatin1Char('|') + QString::number(picture.image.cacheKey()) +
                 QLatin1Char('\n');
    }
    return stamp;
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
    // A bubble that shows a file's picture is kept with what its files were when it was laid out
    // (the file may change under the same name, its picture may arrive): a bubble of a few photos
    // coming into view was laid out anew for each measuring and each paint, a third of a wheel
    // step's work.
    QString files;
    if (html.contains(QLatin1String("src=\"file:"))) {
        files = filePicturesStamp(html);
        if (files.isEmpty())
            return make();
    }
    QCache<QString, LayoutEntry> &cache = layoutCache();
    const QString key = QString::number(textWidth, 'f', 2) + QLatin1Char('|') + files + html;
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
