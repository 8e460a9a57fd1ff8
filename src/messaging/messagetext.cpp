#include "messagetext.h"

#include <QTextBoundaryFinder>

QString MessageText::fileTypeIconUrl(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : fileName.mid(dot).toLower();
    const auto in = [&ext](std::initializer_list<const char *> list) {
        for (const char *e : list)
            if (ext == QLatin1String(e))
                return true;
        return false;
    };
    const QString base = QStringLiteral("qrc:/Icons/fileTransfer/");
    if (ext.isEmpty())
        return base + QStringLiteral("baseline_attachment_black_24.png");
    if (in({".doc", ".docx", ".rtf", ".txt"}))
        return base + QStringLiteral("baseline_format_align_left_black_24.png");
    if (in({".pdf"}))
        return base + QStringLiteral("baseline_picture_as_pdf_black_24.png");
    if (in({".ppt", ".pptx", ".xls", ".xlsx"}))
        return base + QStringLiteral("baseline_insert_chart_outlined_black_24.png");
    if (in({".zip", ".rar", ".7z"}))
        return base + QStringLiteral("baseline_folder_black_24.png");
    if (in({".wav", ".mp3"}))
        return base + QStringLiteral("baseline_volume_down_black_24.png");
    if (in({".gif"}))
        return base + QStringLiteral("baseline_insert_photo_black_24.png");
    if (in({".3gp", ".mpg", ".mpeg", ".mpe", ".mp4", ".avi"}))
        return base + QStringLiteral("baseline_local_movies_black_24.png");
    return base + QStringLiteral("baseline_attachment_black_24.png");
}

int MessageText::smsPartCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    bool ucs2 = false;
    for (const QChar c : text) {
        if (c.unicode() > 0x7E && c.unicode() != 0xA2) {
            ucs2 = true;
            break;
        }
    }
    const int single = ucs2 ? 70 : 160;
    const int part = ucs2 ? 67 : 153;
    if (text.size() <= single)
        return 1;
    return (text.size() + part - 1) / part;
}

int MessageText::escapedLength(const QString &text, int limit, int *reachedAt)
{
    int sum = 0;
    int at = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        sum += c == QLatin1Char('<') || c == QLatin1Char('>') ? 4
               : c == QLatin1Char('&')                        ? 5
               : c == QLatin1Char('"')                        ? 6
                                                              : 1;
        if (at < 0 && sum >= limit)
            at = i;
    }
    if (reachedAt)
        *reachedAt = at < 0 ? sum : at;
    return sum;
}

namespace {

// The longest head of text not longer than length that ends between two characters as drawn, so a
// piece never splits an emoji, a flag or a letter from its accents. A single cluster longer than a
// whole piece is cut between code points, never inside a surrogate pair; a piece is never empty.
int headEndingOnBoundary(const QString &text, int length)
{
    if (length >= text.size())
        return text.size();
    if (length > 0) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        graphemes.setPosition(length);
        if (graphemes.isAtBoundary())
            return length;
        const int previous = graphemes.toPreviousBoundary();
        if (previous > 0)
            return previous;
        if (text.at(length).isLowSurrogate() && text.at(length - 1).isHighSurrogate())
            --length;
        if (length > 0)
            return length;
    }
    return text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
}

} // namespace

int MessageText::nextPieceLength(const QString &text)
{
    int reachedAt = 0;
    if (escapedLength(text, MaxPieceEscaped, &reachedAt) <= MaxPieceEscaped)
        return text.size();
    // the text before the character at which the limit is reached; that character too when
    // the limit is met exactly
    int headLength = reachedAt;
    if (escapedLength(text.left(reachedAt + 1)) <= MaxPieceEscaped)
        headLength = reachedAt + 1;
    const QStringRef head = text.leftRef(headLength);
    const int lineFeed = head.lastIndexOf(QLatin1Char('\n'));
    if (lineFeed >= 0 && headLength - lineFeed < PieceBreakReach)
        return headEndingOnBoundary(text, lineFeed + 1);
    for (int i = headLength - 1; i >= 0 && headLength - i < PieceBreakReach; --i) {
        if (head.at(i).isSpace())
            return headEndingOnBoundary(text, i + 1);
    }
    // no break near the end: as many characters as the limit allows
    if (escapedLength(text.left(MaxPieceEscaped)) <= MaxPieceEscaped)
        return headEndingOnBoundary(text, qMin<int>(MaxPieceEscaped, text.size()));
    return headEndingOnBoundary(text, headLength);
}

QStringList MessageText::pieces(const QString &text)
{
    const bool rightToLeft = text.isRightToLeft();
    const QChar mark(rightToLeft ? 0x200F : 0x200E);
    QStringList out;
    QString rest = text;
    do {
        int length = nextPieceLength(rest);
        QString piece = rest.left(length);
        if (!out.isEmpty()) {
            // the mark counts in the piece's length: the piece is measured with it
            const int marked = nextPieceLength(mark + rest) - 1;
            if (marked > 0 && rest.left(marked).isRightToLeft() != rightToLeft) {
                length = marked;
                piece = mark + rest.left(length);
            }
        }
        out << piece;
        rest.remove(0, length);
    } while (!rest.isEmpty());
    return out;
}
