#include "xmlbalancecheck.h"

#include <QXmlStreamReader>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace {

bool isSpace(ushort c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
bool isNameStart(ushort c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(ushort c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// What a unit can be, looked up at once: the check visits every unit of a frame
enum CharClass : uchar { PlainText = 1, NameStart = 2, NameChar = 4, Space = 8 };

// How the units of a frame stand for characters: UTF-16 (a decoded text), or the bytes as they
// came, in UTF-8 or in a code page of one byte per character whose every byte is a character
// XML allows.
enum class Units { Utf16, Utf8, SingleByte };

// The classes of the units below 256. Plain text is a whole character XML allows that means
// nothing to markup; of the units from 0x80 on, UTF-16's are judged apart (see isPlainText), and
// UTF-8's are never plain alone.
template <Units units>
const uchar *unitClasses()
{
    static const struct Table
    {
        uchar classes[256];
        Table()
        {
            for (int c = 0; c < 256; ++c) {
                const ushort u = ushort(c);
                bool plain = (c >= 0x20 || isSpace(u)) && c != '<' && c != '&' && c != ']';
                // (a byte of UTF-8 from 0x80 on is part of a sequence, which character() judges whole)
                if (c >= 0x80)
                    plain = units == Units::SingleByte;
                classes[c] = uchar((plain ? PlainText : 0) | (isNameStart(u) ? NameStart : 0)
                                   | (isNameChar(u) ? NameChar : 0) | (isSpace(u) ? Space : 0));
            }
        }
    } table;
    return table.classes;
}

// The lexical judgement: true only for a whole frame within the plain subset. Prefixed names,
// namespace and "xml" attributes, character references, processing instructions, document
// types, characters XML forbids and anything malformed answer false, and the XML reader decides.
template <typename Unit, Units units>
class PlainFrame
{
public:
    // thirdParty: an element name that begins with "3PTY" counts as one (see elementName)
    PlainFrame(const Unit *text, int size, bool thirdParty = false) : takeThirdParty(thirdParty), s(text), n(size)
    {
        open.reserve(16);
        // the last unit that ends a run of text, and the last that ends a name (a frame's last '<'
        // and '>')
        textStop = n - 1;
        while (textStop >= 0 && isPlainText(s[textStop]))
            --textStop;
        nameStop = n - 1;
        while (nameStop >= 0 && isNameUnit(nameStop, NameChar))
            --nameStop;
    }

    bool isWhole()
    {
        while (i < n) {
            // most of a frame is text of characters that need no second look
            if (!open.empty()) {
                // (before the last unit that ends text, a run needs no look at the frame's end)
                if (i < textStop) {
                    while (isPlainText(s[i]))
                        ++i;
                } else {
                    while (i < n && isPlainText(s[i]))
                        ++i;
                }
                if (i >= n)
                    break;
            }
            const ushort c = s[i];
            if (c == '<') {
                if (!markup())
                    return false;
            } else if (open.empty()) {
                // outside the root only white space
                if (!isSpace(c))
                    return false;
                ++i;
            } else if (c == '&') {
                if (!reference())
                    return false;
            } else if (c == ']') {
                if (i + 2 < n && s[i + 1] == ']' && s[i + 2] == '>')
                    return false;
                ++i;
            } else if (!character()) {
                return false;
            }
        }
        return open.empty() && rootDone;
    }

private:
    struct Name
    {
        int from;
        int length;
    };

    // a unit of text that is a whole character XML allows and means nothing to markup
    bool isPlainText(Unit unit) const
    {
        if (units == Units::Utf16 && unit >= 0x80)
            return unit < 0xd800;
        return classes[unit] & PlainText;
    }
    bool isNameUnit(int at, CharClass kind) const
    {
        const auto c = s[at];
        return (units != Units::Utf16 || c < 0x80) && (classes[c] & kind);
    }

    bool at(int from, const char *literal) const
    {
        for (int k = 0; literal[k]; ++k) {
            if (from + k >= n || s[from + k] != ushort(literal[k]))
                return false;
        }
        return true;
    }
    // whether the units at two places are the same for that length (both places within the text)
    bool sameUnits(int a, int b, int length) const
    {
        if constexpr (sizeof(Unit) == 1) {
            // a name of up to eight bytes in one word, where the text holds eight bytes from both
            if (length <= 8 && qMax(a, b) + 8 <= n) {
                const quint64 mask = length == 8 ? ~quint64(0) : (quint64(1) << (8 * length)) - 1;
                return ((qFromLittleEndian<quint64>(s + a) ^ qFromLittleEndian<quint64>(s + b)) & mask) == 0;
            }
        }
        return std::memcmp(s + a, s + b, size_t(length) * sizeof(Unit)) == 0;
    }
    bool sameName(Name a, Name b) const
    {
        return a.length == b.length && sameUnits(a.from, b.from, a.length);
    }
    int name(int from) const
    {
        if (from >= n || !isNameUnit(from, NameStart))
            return 0;
        return nameEnd(from + 1) - from;
    }
    // where the name characters from there end (the same for the last unit that is none)
    int nameEnd(int j) const
    {
        if (j < nameStop) {
            while (isNameUnit(j, NameChar))
                ++j;
            return j;
        }
        while (j < n && isNameUnit(j, NameChar))
            ++j;
        return j;
    }
    // An element's name; one that begins with "3PTY" is taken as it will be read, with a '_'
    // before it, and noted
    int elementName(int from)
    {
        const int length = name(from);
        if (length != 0 || !takeThirdParty || !at(from, "3PTY"))
            return length;
        renamed = true;
        int j = from + 4;
        while (j < n && isNameUnit(j, NameChar))
            ++j;
        return j - from;
    }
    void skipSpace()
    {
        while (i < n && isNameUnit(i, Space))
            ++i;
    }
    // one character XML allows (a surrogate pair as one), past it
    bool character()
    {
        const ushort c = s[i];
        if (c < 0x20) {
            if (!isSpace(c))
                return false;
        } else if (units == Units::SingleByte || c < 0x80) {
            // every character of such a code page is allowed
        } else if (units == Units::Utf8) {
            return utf8Sequence();
        } else if (c >= 0xd800 && c <= 0xdfff) {
            if (c >= 0xdc00 || i + 1 >= n || s[i + 1] < 0xdc00 || s[i + 1] > 0xdfff)
                return false;
            ++i;
        } else if (c >= 0xfffe) {
            return false;
        }
        ++i;
        return true;
    }
    // One character of UTF-8 from 0x80 on, in its shortest form and at most U+10FFFF, past it.
    // The lead bytes of the encoded surrogates and of U+FFFE and U+FFFF (0xed, 0xef) are left to
    // the reader. A frame the check takes is thereby well-formed UTF-8 throughout.
    bool utf8Sequence()
    {
        const uchar lead = uchar(s[i]);
        int follow = 0;
        uchar low = 0x80;
        uchar high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf) {
            follow = 1;
        } else if (lead >= 0xe0 && lead <= 0xee && lead != 0xed) {
            follow = 2;
            if (lead == 0xe0)
                low = 0xa0;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            follow = 3;
            if (lead == 0xf0)
                low = 0x90;
            else if (lead == 0xf4)
                high = 0x8f;
        } else {
            return false;
        }
        if (i + follow >= n || uchar(s[i + 1]) < low || uchar(s[i + 1]) > high)
            return false;
        for (int k = 2; k <= follow; ++k) {
            if (uchar(s[i + k]) < 0x80 || uchar(s[i + k]) > 0xbf)
                return false;
        }
        i += follow + 1;
        return true;
    }
    // characters up to the terminator, past it
    bool charactersUpTo(const char *terminator)
    {
        while (i < n) {
            if (at(i, terminator)) {
                i += int(qstrlen(terminator));
                return true;
            }
            if (!character())
                return false;
        }
        return false;
    }
    // one of XML's own entities
    bool reference()
    {
        for (const char *entity : {"&lt;", "&gt;", "&amp;", "&quot;", "&apos;"}) {
            if (at(i, entity)) {
                i += int(qstrlen(entity));
                return true;
            }
        }
        return false;
    }
    bool markup()
    {
        // most markup is a tag, and most start tags a name alone
        if (i + 1 < n && s[i + 1] != '!') {
            if (s[i + 1] == '/')
                return endTag();
            const int from = i + 1;
            int j = from;
            if (!rootDone && isNameUnit(j, NameStart)) {
                j = nameEnd(j + 1);
                if (j < n && s[j] == '>') {
                    open.push_back(Name{from, j - from});
                    i = j + 1;
                    return true;
                }
            }
            return startTag();
        }
        if (at(i, "<!--")) {
            // comments and CDATA are not looked through for the name read otherwise
            renamed = true;
            i += 4;
            if (!charactersUpTo("--"))
                return false;
            // "--" ends a comment: nothing but '>' may follow it
            if (i >= n || s[i] != '>')
                return false;
            ++i;
            return true;
        }
        if (at(i, "<![CDATA[") && !open.empty()) {
            renamed = true;
            i += 9;
            return charactersUpTo("]]>");
        }
        if (i + 1 < n && s[i + 1] == '/')
            return endTag();
        return startTag();
    }
    Q_ALWAYS_INLINE bool endTag()
    {
        // the open element's name, and no name character after it
        if (open.empty())
            return false;
        const Name &name = open.back();
        const int from = i + 2;
        if (from + name.length >= n)
            return false;
        if (!sameUnits(from, name.from, name.length))
            return false;
        if (isNameUnit(from + name.length, NameChar))
            return false;
        i = from + name.length;
        skipSpace();
        if (i >= n || s[i] != '>')
            return false;
        ++i;
        open.pop_back();
        rootDone = open.empty();
        return true;
    }
    bool startTag()
    {
        if (rootDone)
            return false;
        const Name element{i + 1, elementName(i + 1)};
        if (element.length == 0)
            return false;
        i = element.from + element.length;
        attributes.clear();
        for (;;) {
            const int before = i;
            skipSpace();
            if (i >= n)
                return false;
            if (s[i] == '>') {
                ++i;
                open.push_back(element);
                return true;
            }
            if (s[i] == '/') {
                if (i + 1 >= n || s[i + 1] != '>')
                    return false;
                i += 2;
                rootDone = open.empty();
                return true;
            }
            if (i == before || !attribute())
                return false;
        }
    }
    bool attribute()
    {
        const Name attr{i, name(i)};
        if (attr.length == 0 || at(i, "xml") || at(i, "XML") || at(i, "Xml"))
            return false;
        for (const Name &other : attributes) {
            if (sameName(other, attr))
                return false;
        }
        attributes.push_back(attr);
        i += attr.length;
        skipSpace();
        if (i >= n || s[i] != '=')
            return false;
        ++i;
        skipSpace();
        if (i >= n || (s[i] != '"' && s[i] != '\''))
            return false;
        const ushort quote = s[i++];
        while (i < n && s[i] != quote) {
            if (s[i] == '<')
                return false;
            if (s[i] == '&' ? !reference() : !character())
                return false;
        }
        if (i >= n)
            return false;
        ++i;
        return true;
    }

public:
    // whether the frame may hold an element name that begins with "3PTY" (see elementName)
    bool renamed = false;

private:
    const bool takeThirdParty;
    const uchar *const classes = unitClasses<units>();
    const Unit *s;
    const int n;
    int textStop = -1;
    int nameStop = -1;
    int i = 0;
    bool rootDone = false;
    // (the containers of the standard library: emptying them and taking one off is free)
    std::vector<Name> open;
    std::vector<Name> attributes;
};

// the XML reader's own judgement
int readerDepth(const QString &text)
{
    QXmlStreamReader xml(text);
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            // a frame declares nothing: its entities would be expanded into what it carries
            return qMax(1, depth);
        default:
            break;
        }
    }
    if (xml.hasError())
        return qMax(1, depth);
    return depth;
}

} // namespace

int XmlBalanceCheck::unbalancedDepth(const QString &text)
{
    if (text.isEmpty()
        || PlainFrame<ushort, Units::Utf16>(reinterpret_cast<const ushort *>(text.constData()), text.size()).isWhole())
        return 0;
    return readerDepth(text);
}

bool XmlBalanceCheck::isPlainAndWhole(const QByteArray &bytes, bool utf8, bool *mayHoldThirdParty)
{
    const auto *units = reinterpret_cast<const uchar *>(bytes.constData());
    bool whole = false;
    bool renamed = false;
    if (utf8) {
        PlainFrame<uchar, Units::Utf8> frame(units, bytes.size(), mayHoldThirdParty);
        whole = frame.isWhole();
        renamed = frame.renamed;
    } else {
        PlainFrame<uchar, Units::SingleByte> frame(units, bytes.size(), mayHoldThirdParty);
        whole = frame.isWhole();
        renamed = frame.renamed;
    }
    if (mayHoldThirdParty)
        *mayHoldThirdParty = renamed;
    return whole;
}
