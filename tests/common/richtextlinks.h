#pragma once
// The link targets of a rich text shown in a text browser, in document order (a link split over
// several fragments counted once), and where a piece of the text stands.

#include <QRect>
#include <QStringList>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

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

// Where the first character of the first fragment whose format matches stands in the browser's
// viewport: from the cursor before it to the one after it, on its line (a picture is one
// character). Empty when no fragment matches.
inline QRect firstCharacterRect(const QTextBrowser *browser, const std::function<bool(const QTextCharFormat &)> &matches)
{
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!matches(fragment.charFormat()))
                continue;
            QTextCursor cursor(browser->document());
            cursor.setPosition(fragment.position());
            const QRect before = browser->cursorRect(cursor);
            cursor.setPosition(fragment.position() + 1);
            const QRect after = browser->cursorRect(cursor);
            return QRect(QPoint(before.left(), qMin(before.top(), after.top())),
                         QPoint(after.left(), qMax(before.bottom(), after.bottom())));
        }
    }
    return QRect();
}
