/*
 * Builds VEXIL request documents as bytes in the PBX's code page. A PBXWriter owns one
 * QXmlStreamWriter over its buffer and lends it to a PBXXmlWriter, so structure written directly
 * and text cleaned by the wrapper end up in the same document. Starting a document empties the
 * buffer and opens the root, the optional module and the request with its CId; finishing closes
 * whatever is still open and returns the bytes. Each start therefore discards the previous
 * document.
 */
#include "pbxwriter.h"

#include "pbxinfo.h"

#include <QIODevice>
#include <QTextCodec>
#include <QXmlStreamWriter>

namespace {

QTextCodec *codePageCodec()
{
    // An unknown code page leaves the writer's default (UTF-8), which it then declares.
    return QTextCodec::codecForName(PBXInfo::codePage().toUtf8());
}

// Dereferences codec, so the caller checks for null first.
bool isUnicodeCodec(const QTextCodec *codec)
{
    // UTF-8, UTF-16 and UTF-32 in their forms
    const int mib = codec->mibEnum();
    return mib == 106 || mib == 1013 || mib == 1014 || mib == 1015 || mib == 1017 || mib == 1018 || mib == 1019;
}

// The characters XML 1.0 allows. Surrogate halves fall outside these ranges, so a pair has to be
// joined into one code point before it is tested.
bool isXmlCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

// m_codec stays null for an unknown or Unicode code page; text then needs no character references
// and takes the short path in writeTextElement.
PBXXmlWriter::PBXXmlWriter(QXmlStreamWriter *writer, QTextCodec *codec)
    : m_writer(writer)
    , m_codec(codec && !isUnicodeCodec(codec) ? codec : nullptr)
{
}

void PBXXmlWriter::writeStartElement(const QString &name)
{
    m_writer->writeStartElement(name);
}

void PBXXmlWriter::writeEndElement()
{
    m_writer->writeEndElement();
}

void PBXXmlWriter::writeEmptyElement(const QString &name)
{
    m_writer->writeEmptyElement(name);
}

// Drops characters XML forbids, such as 0x1, and turns a lone surrogate into U+FFFD. The result
// holds surrogates only as complete pairs, which writeTextElement relies on when it reads the unit
// after a high one.
QString PBXXmlWriter::xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const uint code = QChar::surrogateToUcs4(c, text.at(i + 1));
            if (isXmlCharacter(code))
                out += text.midRef(i, 2);
            ++i;
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
        } else if (isXmlCharacter(c.unicode())) {
            out += c;
        }
    }
    return out;
}

// A round trip through the codec shows whether the character survives. Needs a non-null m_codec.
bool PBXXmlWriter::codePageKeeps(const QString &character) const
{
    return m_codec->toUnicode(m_codec->fromUnicode(character)) == character;
}

void PBXXmlWriter::writeTextElement(const QString &name, const QString &text)
{
    const QString clean = xmlText(text);
    bool plain = true;
    if (m_codec) {
        for (const QChar c : clean) {
            if (c.unicode() >= 0x80) {
                plain = false;
                break;
            }
        }
    }
    if (plain) {
        m_writer->writeTextElement(name, clean);
        return;
    }
    // characters the code page would change go as references, the rest in runs
    m_writer->writeStartElement(name);
    QString run;
    for (int i = 0; i < clean.size(); ++i) {
        const int length = clean.at(i).isHighSurrogate() ? 2 : 1;
        const QString character = clean.mid(i, length);
        if (clean.at(i).unicode() < 0x80 || codePageKeeps(character)) {
            run += character;
        } else {
            // The pending run goes out first, or the reference would land ahead of the text before
            // it.
            if (!run.isEmpty())
                m_writer->writeCharacters(run);
            run.clear();
            // With ISO-8859-1, the euro sign U+20AC fails the round trip and is written as
            // &#x20AC;.
            const uint code = length == 2 ? QChar::surrogateToUcs4(clean.at(i), clean.at(i + 1)) : clean.at(i).unicode();
            m_writer->writeEntityReference(QStringLiteral("#x") + QString::number(code, 16).toUpper());
        }
        i += length - 1;
    }
    if (!run.isEmpty())
        m_writer->writeCharacters(run);
    m_writer->writeEndElement();
}

PBXWriter::PBXWriter(const QString &module)
    : m_module(module)
    , m_writer(new QXmlStreamWriter(&m_output))
    , m_xml(m_writer, codePageCodec())
{
    // Set before any document starts, because the XML declaration names the writer's codec.
    if (QTextCodec *codec = codePageCodec())
        m_writer->setCodec(codec);
    m_writer->setAutoFormatting(true);
}

PBXWriter::~PBXWriter()
{
    delete m_writer;
}

QByteArray PBXWriter::codecName() const
{
    return m_writer->codec() ? m_writer->codec()->name() : QByteArray("UTF-8");
}

void PBXWriter::resetBuffer()
{
    // Clearing the array does not move the device's position; without the rewind the next document
    // would start at the old offset.
    m_writer->device()->reset();
    m_output.clear();
}

void PBXWriter::writeBegining()
{
    resetBuffer();
    m_writer->writeStartDocument();
    m_writer->writeStartElement(QStringLiteral("VEXIL"));
    if (!m_module.isEmpty())
        m_writer->writeStartElement(m_module);
}

void PBXWriter::writeEnding()
{
    // Closes every element still open, so callers may leave the request, module and root elements
    // unclosed.
    m_writer->writeEndDocument();
}

void PBXWriter::finishMessage()
{
    writeEnding();
}

void PBXWriter::writeRequestStart(const QString &request, uint cId)
{
    m_writer->writeStartElement(request);
    writeCId(cId);
}

// Leaves the request element open, so further elements can be added until finishDocument.
void PBXWriter::startRequestDocument(const QString &request, uint cId)
{
    writeBegining();
    writeRequestStart(request, cId);
}

void PBXWriter::writeCId(uint cId)
{
    m_xml.writeTextElement(QStringLiteral("CId"), QString::number(cId));
}

QByteArray PBXWriter::finishDocument()
{
    writeEnding();
    return document();
}

QByteArray PBXWriter::writeIdOnlyRequest(const QString &request, uint cId)
{
    startRequestDocument(request, cId);
    return finishDocument();
}

QByteArray PBXWriter::writeOneValueRequest(const QString &request, uint cId, const QString &element,
                                           const QString &value)
{
    startRequestDocument(request, cId);
    xml().writeTextElement(element, value);
    return finishDocument();
}

// An empty value omits the element altogether instead of sending an empty one.
void PBXWriter::writeTextIfNotEmpty(const QString &element, const QString &value)
{
    if (!value.isEmpty())
        m_xml.writeTextElement(element, value);
}
