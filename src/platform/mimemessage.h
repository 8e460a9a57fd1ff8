#pragma once
// A mail: sender, recipients, subject and its parts, written as one MIME multipart message
// (multipart/mixed) with CRLF line ends. Non-ASCII header texts are encoded words (RFC 2047).

#include "emailaddress.h"
#include "mimepart.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class MimeMessage
{
public:
    enum RecipientType { To, Cc, Bcc };

    MimeMessage();

    void setSender(const EmailAddress &sender) { m_sender = sender; }
    void addRecipient(const EmailAddress &recipient, RecipientType type = To);
    void setSubject(const QString &subject) { m_subject = subject; }
    void addPart(std::shared_ptr<MimePart> part) { m_parts.push_back(std::move(part)); }

    const EmailAddress &sender() const { return m_sender; }
    // every recipient, Bcc included (the envelope's list)
    QList<EmailAddress> recipients() const;
    QString subject() const { return m_subject; }

    // the whole message; false when the sink refused or a part could not be read
    bool writeTo(const MimePart::Sink &sink, QString *error) const;

    // A header text as it may stand in a header: ASCII as it is, otherwise encoded words of at
    // most 75 characters, folded onto lines of their own.
    static QByteArray encodeText(const QString &text);
    // a display name: an atom, a quoted string, or encoded words
    static QByteArray encodePhrase(const QString &text);
    // a parameter value (a file name): a quoted string, or encoded words within the quotes
    static QByteArray encodeParameter(const QString &text);

private:
    EmailAddress m_sender;
    QList<QPair<EmailAddress, RecipientType>> m_recipients;
    QString m_subject;
    std::vector<std::shared_ptr<MimePart>> m_parts;
    QByteArray m_boundary;
};
