/*
 * Builds the header block of a mail and streams it, followed by the parts, into a sink. writeTo
 * sorts the recipients into To and Cc, sends the headers as one piece, then lets each part write
 * itself after a boundary line and stops at the first false. The encoding functions pick the
 * plainest form a text allows: as it is, quoted, or base64 encoded words.
 */
#include "mimemessage.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace {
// CR, LF and tab fail the test too, so a text holding them is sent as base64 and puts no raw line
// break into a header.
bool isPrintableAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    }
    return true;
}

// RFC 5322 atext
bool isAtom(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool alnum = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (!alnum && !QStringLiteral("!#$%&'*+-/=?^_`{|}~").contains(c))
            return false;
    }
    return true;
}

// Both callers have checked for printable ASCII, so toLatin1 loses nothing. The text a"b comes out
// as "a\"b".
QByteArray quoted(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toLatin1()) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// Each address after the first stands on a line of its own; the space after the CRLF marks that
// line as a continuation of the same header.
QByteArray joinAddresses(const QList<EmailAddress> &list)
{
    QByteArray out;
    for (const EmailAddress &a : list) {
        if (!out.isEmpty())
            out += ",\r\n ";
        out += a.toHeader();
    }
    return out;
}
} // namespace

MimeMessage::MimeMessage()
{
    // a boundary that no base64 or quoted-printable line can contain: "=_" never starts one
    m_boundary = "=_nt_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
                 QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

void MimeMessage::addRecipient(const EmailAddress &recipient, RecipientType type)
{
    m_recipients << qMakePair(recipient, type);
}

QList<EmailAddress> MimeMessage::recipients() const
{
    QList<EmailAddress> all;
    for (const auto &r : m_recipients)
        all << r.first;
    return all;
}

QByteArray MimeMessage::encodeText(const QString &text)
{
    if (isPrintableAscii(text))
        return text.toLatin1();
    // 39 bytes make 52 base64 characters: with "=?utf-8?B?" and "?=" a word of 64 characters,
    // which fits a line also behind "Subject: ". A word ends on a whole character, never inside
    // its UTF-8 bytes or a surrogate pair.
    QByteArray out;
    QByteArray word;
    const auto flush = [&out, &word] {
        if (word.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?utf-8?B?" + word.toBase64() + "?=";
        word.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        int length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        // The check comes before the append, so a word never exceeds 39 bytes. Of two-byte
        // characters 19 fill 38 bytes; the twentieth would make 40, so the word is closed and that
        // character begins the next.
        if (word.size() + bytes.size() > 39)
            flush();
        word += bytes;
        i += length - 1;
    }
    flush();
    return out;
}

// An empty name is not an atom and comes out as an empty pair of quotes.
QByteArray MimeMessage::encodePhrase(const QString &text)
{
    if (isAtom(text))
        return text.toLatin1();
    if (isPrintableAscii(text))
        return quoted(text);
    return encodeText(text);
}

QByteArray MimeMessage::encodeParameter(const QString &text)
{
    if (isPrintableAscii(text))
        return quoted(text);
    return '"' + encodeText(text) + '"';
}

bool MimeMessage::writeTo(const MimePart::Sink &sink, QString *error) const
{
    QList<EmailAddress> to;
    QList<EmailAddress> cc;
    for (const auto &r : m_recipients) {
        // A Bcc recipient matches neither test and so is named in no header, while recipients()
        // still returns it.
        if (r.second == To)
            to << r.first;
        else if (r.second == Cc)
            cc << r.first;
    }
    QByteArray headers = "From: " + m_sender.toHeader() + "\r\n";
    if (!to.isEmpty())
        headers += "To: " + joinAddresses(to) + "\r\n";
    if (!cc.isEmpty())
        headers += "Cc: " + joinAddresses(cc) + "\r\n";
    headers += "Subject: " + encodeText(m_subject) + "\r\n";
    headers += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    headers += "MIME-Version: 1.0\r\n";
    headers += "Content-Type: multipart/mixed; boundary=\"" + m_boundary + "\"\r\n\r\n";
    // No line break follows: each boundary brings its own CRLF in front, which ends this line as
    // well.
    headers += "This is a multi-part message in MIME format.";
    if (!sink(headers))
        return false;
    for (const auto &part : m_parts) {
        if (!sink("\r\n--" + m_boundary + "\r\n") || !part->writeTo(sink, error))
            return false;
    }
    return sink("\r\n--" + m_boundary + "--\r\n");
}
