/*
 * Moves forward through a frame's bytes and hands out start and end elements as tokens in the
 * manner of QXmlStreamReader. readNext jumps to the next '<' and readTag takes the tag there,
 * while readElementText decodes the bytes before that '<' through appendText and decodeInto. They
 * share m_pos, where scanning goes on, and m_type, the token last handed out, which decides what
 * the next call does. Syntax is hardly checked on the way, so the scanning leans on the frame
 * having been checked beforehand.
 */
#include "plainxmlreader.h"

#include <QCoreApplication>
#include <QTextCodec>

#include <cstring>

namespace {

// The XML reader's own error texts, in Qt's own catalogue (the program's translations do not
// hold them): named through constants, so that they are looked up there and nowhere else.
const char *const kXmlStreamContext = "QXmlStream";
const char *const kPrematureEnd = "Premature end of document.";
const char *const kExpectedText = "Expected character data.";

QString xmlStreamText(const char *text)
{
    return QCoreApplication::translate(kXmlStreamContext, text);
}

} // namespace

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// where a start tag's name ends: at white space, '>' or '/' (the check let only names through)
const char *nameEnd(const char *p, const char *end)
{
    // Built once, on the first call. The index is cast to uchar because a plain char may be
    // negative for bytes from 0x80 up.
    static const struct Ends
    {
        bool at[256] = {};
        Ends()
        {
            for (uchar c : {' ', '\n', '\t', '\r', '>', '/'})
                at[c] = true;
        }
    } ends;
    while (p < end && !ends.at[uchar(*p)])
        ++p;
    return p;
}

} // namespace

// m_data points into m_frame, so m_frame must stay declared before it. The codec is kept as a bare
// pointer and must outlive the reader.
PlainXmlReader::PlainXmlReader(const QByteArray &frame, QTextCodec *codec, int leadColumns)
    : m_frame(frame)
    , m_data(m_frame.constData())
    , m_size(m_frame.size())
    , m_codec(codec)
    , m_leadColumns(leadColumns)
{
}

QXmlStreamReader::TokenType PlainXmlReader::readNext()
{
    // Invalid is final: no later call leaves it. StartDocument is handed out without taking a
    // byte, so the first tag comes with the second call.
    switch (m_type) {
    case QXmlStreamReader::Invalid:
        return m_type;
    case QXmlStreamReader::NoToken:
        m_type = QXmlStreamReader::StartDocument;
        return m_type;
    case QXmlStreamReader::EndDocument:
        // past the end, as the XML reader answers
        m_type = QXmlStreamReader::Invalid;
        m_error = QXmlStreamReader::PrematureEndOfDocumentError;
        m_errorString = xmlStreamText(kPrematureEnd);
        return m_type;
    default:
        break;
    }
    // For "<a/>" readTag gave the start element and left m_depth at 1. This call adds the end
    // without moving m_pos, and m_name still holds "a".
    if (m_endPending) {
        m_endPending = false;
        m_type = QXmlStreamReader::EndElement;
        --m_depth;
        return m_type;
    }
    // The root has closed, so whatever follows it in the frame is not scanned.
    if (m_type == QXmlStreamReader::EndElement && m_depth == 0) {
        m_type = QXmlStreamReader::EndDocument;
        m_name = QLatin1String();
        return m_type;
    }
    // text between the tags is no token the synchronisation reader looks at
    const void *next = std::memchr(m_data + m_pos, '<', size_t(m_size - m_pos));
    if (!next) {
        m_pos = m_size;
        m_type = QXmlStreamReader::EndDocument;
        m_name = QLatin1String();
        return m_type;
    }
    m_pos = int(static_cast<const char *>(next) - m_data);
    readTag();
    return m_type;
}

void PlainXmlReader::readTag()
{
    const char *end = m_data + m_size;
    const char *p = m_data + m_pos + 1;
    if (p < end && *p == '/') {
        // the name, and perhaps white space, up to '>'
        const char *from = p + 1;
        const void *close = std::memchr(from, '>', size_t(end - from));
        p = close ? static_cast<const char *>(close) : end;
        const char *nameTo = p;
        while (nameTo > from && isSpace(nameTo[-1]))
            --nameTo;
        // The name is a view into the frame's bytes, not a copy, and so lives only as long as the
        // reader's hold on the frame.
        m_name = QLatin1String(from, int(nameTo - from));
        m_pos = int(p + 1 - m_data);
        m_type = QXmlStreamReader::EndElement;
        --m_depth;
        return;
    }
    const char *from = p;
    p = nameEnd(from, end);
    m_name = QLatin1String(from, int(p - from));
    m_type = QXmlStreamReader::StartElement;
    ++m_depth;
    // Attributes are stepped over, not stored. Values are jumped as a whole, so in <a b="x>y"> the
    // '>' between the quotes does not end the tag.
    for (;;) {
        while (p < end && isSpace(*p))
            ++p;
        if (p >= end) {
            m_pos = m_size;
            return;
        }
        if (*p == '>') {
            m_pos = int(p + 1 - m_data);
            return;
        }
        if (*p == '/') {
            m_endPending = true;
            // Past both characters of "/>".
            m_pos = int(p + 2 - m_data);
            return;
        }
        // an attribute: its name, '=', and its value in either quote
        while (p < end && *p != '=')
            ++p;
        ++p;
        while (p < end && isSpace(*p))
            ++p;
        if (p >= end) {
            m_pos = m_size;
            return;
        }
        // *p is the opening quote itself, so the other kind of quote may stand inside the value.
        const void *close = std::memchr(p + 1, *p, size_t(end - p - 1));
        p = close ? static_cast<const char *>(close) + 1 : end;
    }
}

QString PlainXmlReader::readElementText()
{
    if (m_type != QXmlStreamReader::StartElement)
        return QString();
    QString text;
    // An empty element has no text, but its pending end must be taken so that the reader stands on
    // the end element, as after any other text.
    if (m_endPending) {
        readNext();
        return text;
    }
    const void *next = std::memchr(m_data + m_pos, '<', size_t(m_size - m_pos));
    const int to = next ? int(static_cast<const char *>(next) - m_data) : m_size;
    appendText(text, m_pos, to);
    m_pos = to;
    if (to >= m_size) {
        m_type = QXmlStreamReader::EndDocument;
        return text;
    }
    // m_pos already stands on '<', so the tag is read directly. An end tag leaves the reader on
    // EndElement, ready for the caller's next readNext.
    readTag();
    if (m_type == QXmlStreamReader::StartElement) {
        // an element inside: the XML reader stops here
        m_type = QXmlStreamReader::Invalid;
        m_error = QXmlStreamReader::UnexpectedElementError;
        m_errorString = xmlStreamText(kExpectedText);
    }
    return text;
}

void PlainXmlReader::skipCurrentElement()
{
    // Counts from the start element the reader stands on: in <a><b/></a> it goes 1, 2, 1, 0. If
    // the frame ends early, readNext turns EndDocument into Invalid and the loop still stops.
    int depth = 1;
    while (depth && readNext() != QXmlStreamReader::Invalid) {
        if (isEndElement())
            --depth;
        else if (isStartElement())
            ++depth;
    }
}

// The text of [from, to) with XML's own entities replaced and line ends made LF, as the XML
// reader gives it
void PlainXmlReader::appendText(QString &out, int from, int to) const
{
    const char *p = m_data + from;
    const char *const end = m_data + to;
    // run marks the first byte not yet decoded. For "a&amp;b" the "a" is decoded, '&' is added, p
    // moves 4 on to the ';' and run starts again at "b". Cutting at '&' or CR never splits a UTF-8
    // character, as both are ASCII.
    const char *run = p;
    for (; p < end; ++p) {
        const char c = *p;
        if (c != '&' && c != '\r')
            continue;
        decodeInto(out, run, int(p - run));
        if (c == '\r') {
            out += QLatin1Char('\n');
            if (p + 1 < end && p[1] == '\n')
                ++p;
        } else if (p[1] == 'l') { // "&lt;"
            out += QLatin1Char('<');
            p += 3;
        } else if (p[1] == 'g') { // "&gt;"
            out += QLatin1Char('>');
            p += 3;
        } else if (p[2] == 'm') { // "&amp;"
            out += QLatin1Char('&');
            p += 4;
        } else if (p[1] == 'q') { // "&quot;"
            out += QLatin1Char('"');
            p += 5;
        } else { // "&apos;"
            out += QLatin1Char('\'');
            p += 5;
        }
        run = p + 1;
    }
    decodeInto(out, run, int(end - run));
}

void PlainXmlReader::decodeInto(QString &out, const char *from, int size) const
{
    if (size <= 0)
        return;
    // The first piece is assigned, not appended, so text without references or CR takes over the
    // decoded string as it is.
    if (out.isEmpty())
        out = m_codec ? m_codec->toUnicode(from, size) : QString::fromUtf8(from, size);
    else
        out += m_codec ? m_codec->toUnicode(from, size) : QString::fromUtf8(from, size);
}

void PlainXmlReader::lineAndColumn(qint64 *line, qint64 *column) const
{
    // Counted anew from the frame's start on each call, so the cost grows with m_pos. The lead
    // columns count on the first line only, since a line break sets units to 0.
    qint64 lines = 1;
    qint64 units = m_leadColumns;
    for (int i = 0; i < m_pos; ++i) {
        const auto b = uchar(m_data[i]);
        // CR LF is counted once, at its LF.
        if (b == '\n' || (b == '\r' && (i + 1 >= m_size || m_data[i + 1] != '\n'))) {
            ++lines;
            units = 0;
        } else if (m_codec || (b & 0xc0) != 0x80) {
            // a character in UTF-16 units: two for one past U+FFFF
            units += (!m_codec && b >= 0xf0) ? 2 : 1;
        }
    }
    *line = lines;
    *column = units;
}

qint64 PlainXmlReader::lineNumber() const
{
    qint64 line = 0;
    qint64 column = 0;
    lineAndColumn(&line, &column);
    return line;
}

qint64 PlainXmlReader::columnNumber() const
{
    qint64 line = 0;
    qint64 column = 0;
    lineAndColumn(&line, &column);
    return column;
}
