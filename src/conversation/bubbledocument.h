#pragma once
// The document that lays out a bubble or a separator label: the bubble font, and pictures found
// by the names the bubbles use. Qt's own loading knows no "qrc:" names in a document without a
// browser, and decodes a picture again for every new document; here both kinds of name are read
// from the compiled-in resources or the file, and decoded pictures are shared through the
// process's pixmap cache (a file's picture is read again once the file changes).

#include <QTextDocument>

class BubbleDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit BubbleDocument(const QString &html = QString());

    // Links of a bubble in one colour that reads on every bubble in both looks (the rich-text
    // engine would take the look's own link colour, made for dark backgrounds in the dark look).
    static QString styleSheet();

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
