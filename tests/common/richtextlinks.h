#pragma once
// The link targets of a rich text shown in a text browser, in document order (a link split over
// several fragments counted once).

#include <QStringList>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

inline QStringList richTextLinks(const QTextBrowser *browser)
{
    QStringList found;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && (found.isEmpty() || found.last() != href))
                found << href;
        }
    }
    return found;
}
