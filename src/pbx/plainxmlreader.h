#pragma once
// A reader of the plain frames the PBX sends during a synchronisation: the few calls of
// QXmlStreamReader the synchronisation reader makes, over the frame's bytes as they came, giving
// exactly what QXmlStreamReader gives for such a frame at a fraction of its work.
//
// Only a frame that XmlBalanceCheck::isPlainAndWhole took as whole and plain, that holds no
// comment and no CDATA section (the check's mayHoldThirdParty is false for it) may be given to
// it: names are then ASCII, every tag is balanced and well formed, UTF-8 is well formed, and the
// only references are XML's own five entities. Anything else goes through QXmlStreamReader.

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QXmlStreamReader>

class QTextCodec;

class PlainXmlReader
{
public:
    // frame: UTF-8 (codec null) or a code page of one byte per character; leadColumns: the
    // characters of a declaration the XML reader would read before the frame on its first line
    PlainXmlReader(const QByteArray &frame, QTextCodec *codec, int leadColumns = 0);

    QXmlStreamReader::TokenType readNext();
    QXmlStreamReader::TokenType tokenType() const { return m_type; }
    bool atEnd() const { return m_type == QXmlStreamReader::EndDocument || m_type == QXmlStreamReader::Invalid; }
    bool isStartElement() const { return m_type == QXmlStreamReader::StartElement; }
    bool isEndElement() const { return m_type == QXmlStreamReader::EndElement; }
    // the element's name (ASCII in a plain frame)
    QLatin1String name() const { return m_name; }
    QString readElementText();
    void skipCurrentElement();

    bool hasError() const { return m_error != QXmlStreamReader::NoError; }
    QXmlStreamReader::Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }
    // as QXmlStreamReader counts them: lines broken by LF, CR LF or CR; columns in UTF-16 units
    qint64 lineNumber() const;
    qint64 columnNumber() const;

private:
    // reads the tag at m_pos ('<'); false for anything but a start or an end tag
    void readTag();
    void appendText(QString &out, int from, int to) const;
    void decodeInto(QString &out, const char *from, int size) const;
    void lineAndColumn(qint64 *line, qint64 *column) const;

    // the frame is held, so that nothing the readers' listeners do to the link's buffer can pull
    // it away (a shared copy: no bytes are copied)
    const QByteArray m_frame;
    const char *m_data;
    int m_size;
    QTextCodec *m_codec;
    int m_leadColumns;
    int m_pos = 0;
    QXmlStreamReader::TokenType m_type = QXmlStreamReader::NoToken;
    QLatin1String m_name;
    // an empty element's end comes as a token of its own, as the XML reader gives it
    bool m_endPending = false;
    int m_depth = 0;
    QXmlStreamReader::Error m_error = QXmlStreamReader::NoError;
    QString m_errorString;
};
