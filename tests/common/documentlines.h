#pragma once
// Which line of a laid-out rich text a text landed on: a row's document read as it is painted.

#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// The line (0 the first, counted over all blocks) that holds the first occurrence of the text;
// -1 when the text is not there.
inline int lineOfText(QTextDocument &document, const QString &text)
{
    document.size(); // lays the document out
    const int at = document.toPlainText().indexOf(text);
    if (at < 0)
        return -1;
    int line = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.contains(at))
            return line + block.layout()->lineForTextPosition(at - block.position()).lineNumber();
        line += block.layout()->lineCount();
    }
    return -1;
}
