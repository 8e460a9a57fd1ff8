/*
 * Turns a file on disk into one base64 part of a mail. The constructor opens the file and notes
 * its size; writeTo sends the part's headers, rewinds, then reads, encodes and hands on one piece
 * at a time until the noted size is used up. A refusal by the sink ends the writing at once and
 * leaves error untouched.
 */
#include "mimeattachment.h"

#include "mimemessage.h"

#include <QFileInfo>

MimeAttachment::MimeAttachment(const QString &path, const QByteArray &contentType)
    : m_file(std::make_unique<QFile>(path)), m_name(QFileInfo(path).fileName()), m_contentType(contentType)
{
    if (m_file->open(QIODevice::ReadOnly))
        m_size = m_file->size();
}

bool MimeAttachment::writeTo(const Sink &sink, QString *error) const
{
    if (!m_file->isOpen()) {
        if (error)
            *error = m_name + QStringLiteral(": ") + m_file->errorString();
        return false;
    }
    const QByteArray name = MimeMessage::encodeParameter(m_name);
    const QByteArray headers = "Content-Type: " + m_contentType + "; name=" + name +
                               "\r\nContent-Disposition: attachment; filename=" + name +
                               "\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    if (!sink(headers))
        return false;
    // Every call moves the position of the same open file, so the rewind lets an attachment be
    // written more than once.
    if (!m_file->seek(0)) {
        if (error)
            *error = m_name + QStringLiteral(": ") + m_file->errorString();
        return false;
    }
    qint64 left = m_size;
    // Kept across pieces: a line break goes before each line but the very first, so the content
    // ends without one.
    bool first = true;
    while (left > 0) {
        // a piece is whole base64 lines unless it is the last: padding only at the very end
        const qint64 want = qMin(pieceSize, left);
        QByteArray piece = m_file->read(want);
        while (!piece.isEmpty() && piece.size() < want) {
            const QByteArray more = m_file->read(want - piece.size());
            if (more.isEmpty())
                break;
            piece += more;
        }
        if (piece.isEmpty())
            break; // the file shrank under us: what is gone is not sent, the mail stays well formed
        // A short piece means the file ended early, and its base64 may carry padding, so nothing
        // may follow it. Otherwise a file of 60000 bytes goes as 58368 and then 1632.
        left = piece.size() < want ? 0 : left - piece.size();
        const QByteArray encoded = piece.toBase64();
        QByteArray lines;
        lines.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
        for (int at = 0; at < encoded.size(); at += 76) {
            if (!first)
                lines += "\r\n";
            first = false;
            lines += encoded.mid(at, 76);
        }
        if (!sink(lines))
            return false;
    }
    return true;
}
