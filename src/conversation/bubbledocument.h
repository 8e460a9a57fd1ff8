#pragma once
// The document that lays out a bubble or a separator label: the bubble font, and pictures found
// by the names the bubbles use. Qt's own loading knows no "qrc:" names in a document without a
// browser, and decodes a picture again for every new document; here the compiled-in resources are
// read and shared through the process's pixmap cache, and a file's picture, which comes from
// outside, only through PictureBound: decoded off the GUI thread within its bound, a placeholder
// until then, the file's icon when refused. No other name is loaded.

#include <QPixmap>
#include <QSharedPointer>
#include <QSize>
#include <QTextDocument>

class BubbleDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit BubbleDocument(const QString &html = QString());

    // Links of a bubble in one colour that reads on every bubble in both looks (the rich-text
    // engine would take the look's own link colour, made for dark backgrounds in the dark look).
    static QString styleSheet();

    // The HTML laid out at that text width (below 0: at its natural width). Rows come into view
    // again and again while a conversation scrolls: a few pages of laid-out bubbles are kept,
    // keyed by their whole HTML, which the caller builds afresh from the row each time, so a
    // changed row never finds an old layout. A bubble that shows a local picture is kept with its
    // files' sizes, times of change and decoded pictures, since a file may change under the same
    // name. GUI thread only.
    static QSharedPointer<const BubbleDocument> laidOut(const QString &html, qreal textWidth);
    // The HTML as a bubble shows it in a row that leaves it `limit` pixels of text width: at its
    // natural width when that fits, else wrapped at the limit. Measuring, placing and painting a
    // bubble all use this one layout.
    static QSharedPointer<const BubbleDocument> fitted(const QString &html, int limit);

    // the size a file's picture is decoded at for a bubble, at most
    static QSize pictureFit() { return QSize(800, 800); }

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    // a compiled-in picture, decoded once for the process
    static QPixmap resourcePixmap(const QString &path);
};
