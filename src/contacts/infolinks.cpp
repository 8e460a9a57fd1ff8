#include "infolinks.h"

#include "linkopener.h"

#include <QFontMetricsF>
#include <QPair>
#include <QTextBoundaryFinder>
#include <QVector>

namespace {

// 184 characters, as the rows and the card have always used it
const QString kPattern = QStringLiteral(
    R"(((([A-Za-z]{3,9}:(?:\/\/)?)(?:[\-;:&=\+\$,\w]+@)?[A-Za-z0-9\.\-]+|(?:www\.|[\-;:&=\+\$,\w]+@)[A-Za-z0-9\.\-]+)((?:\/[\+~%\/\.\w\-]*)?\??(?:[\-\+=&;%@\{\}\:\.\w]*)#?(?:[\.\!\/\\\w]*))?))");

// a scheme the link opener would open; an address without one is a web address
bool allowedScheme(const QString &schemePart)
{
    QString scheme = schemePart;
    scheme.remove(QStringLiteral("//"));
    scheme.chop(1); // ":"
    scheme = scheme.toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

} // namespace

QRegExp InfoLinks::linkPattern()
{
    return QRegExp(kPattern, Qt::CaseSensitive, QRegExp::RegExp);
}

QString InfoLinks::linkify(const QString &plainText, bool cutAtEnd)
{
    QRegExp pattern = linkPattern();
    QString html;
    int from = 0;
    int at = 0;
    while ((at = pattern.indexIn(plainText, from)) >= 0) {
        const QString match = pattern.cap(1);
        if (match.isEmpty()) {
            // the pattern never matches empty text; guard the loop all the same
            html += plainText.mid(from, 1).toHtmlEscaped();
            from = at + 1;
            continue;
        }
        html += plainText.mid(from, at - from).toHtmlEscaped();
        const QString scheme = pattern.cap(3);
        // The pattern admits no quote or angle bracket, so the address stands in the attribute as
        // it is (the rich-text reader takes attribute values literally).
        const bool cut = cutAtEnd && at + match.size() == plainText.size() - 1;
        if (!cut && (scheme.isEmpty() || allowedScheme(scheme)) && LinkOpener::openableUrl(match).isValid())
            html += QStringLiteral("<a href='") + match + QStringLiteral("' style=\"color: #3F51B5\">")
                    + match.toHtmlEscaped() + QStringLiteral("</a>");
        else
            html += match.toHtmlEscaped();
        from = at + match.size();
    }
    html += plainText.mid(from).toHtmlEscaped();
    return html;
}

namespace {

// the forms of a line break a stored text may hold: the two-character escapes first
const QString kBreaks[] = {QStringLiteral("\\r\\n"), QStringLiteral("\\n"), QStringLiteral("\\r"),
                           QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
                           QString(QChar::LineSeparator), QString(QChar::ParagraphSeparator)};

QString withBreaks(QString text, const QString &breakMark)
{
    for (const QString &form : kBreaks)
        text.replace(form, breakMark);
    return text;
}

} // namespace

QString InfoLinks::toCardHtml(const QString &plainText)
{
    QString html = withBreaks(linkify(plainText), QStringLiteral("<br>"));
    html.replace(QStringLiteral("\\t"), QStringLiteral("&#9;"));
    html.replace(QLatin1Char('\t'), QStringLiteral("&#9;"));
    return html;
}

QStringList InfoLinks::lines(const QString &plainText)
{
    return withBreaks(plainText, QStringLiteral("\n")).split(QLatin1Char('\n'));
}

QString InfoLinks::toolTipHtml(const QString &plainText)
{
    QStringList escaped;
    for (const QString &line : lines(plainText))
        escaped << line.toHtmlEscaped();
    return escaped.join(QStringLiteral("<br>"));
}

QString InfoLinks::firstLineCut(const QString &plainText, int width, const QFont &textFace, const QFont &linkFace)
{
    const QStringList all = lines(plainText);
    QString line = all.value(0);
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    bool more = false;
    for (int i = 1; i < all.size() && !more; ++i)
        more = !all.at(i).trimmed().isEmpty();

    // the addresses are drawn in a face of their own
    QVector<QPair<int, int>> links;
    QRegExp pattern = linkPattern();
    for (int at = 0; (at = pattern.indexIn(line, at)) >= 0;) {
        const int length = qMax(1, pattern.cap(1).size());
        if (!pattern.cap(1).isEmpty())
            links.append({at, at + length});
        at += length;
    }
    const QFontMetricsF text(textFace);
    const QFontMetricsF link(linkFace);
    // the width of the line's first `end` characters, piece by piece
    const auto advance = [&](int end) {
        qreal sum = 0;
        int from = 0;
        for (const auto &piece : links) {
            if (piece.first >= end)
                break;
            sum += text.horizontalAdvance(line.mid(from, piece.first - from));
            sum += link.horizontalAdvance(line.mid(piece.first, qMin(end, piece.second) - piece.first));
            from = qMin(end, piece.second);
        }
        return sum + text.horizontalAdvance(line.mid(from, end - from));
    };
    const QString mark(QChar(0x2026));
    const qreal markWidth = text.horizontalAdvance(mark);
    const qreal whole = advance(line.size());
    if (!more && whole <= width)
        return line;
    if (more && whole + markWidth <= width)
        return line + mark;

    // the longest start of whole characters that leaves room for the mark
    QVector<int> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    for (int at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        ends.append(at);
    int low = 0;
    int high = ends.size() - 1;
    int kept = 0;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (advance(ends.at(middle)) + markWidth <= width) {
            kept = ends.at(middle);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    QString start = line.left(kept);
    while (!start.isEmpty() && start.back().isSpace())
        start.chop(1);
    return start + mark;
}
