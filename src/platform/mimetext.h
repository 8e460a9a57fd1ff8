#pragma once
// The text of a mail: UTF-8, quoted-printable, so that any text keeps its lines and characters.

#include "mimepart.h"

class MimeText : public MimePart
{
public:
    explicit MimeText(const QString &text = QString());

    void setText(const QString &text) { m_text = text; }
    QString text() const { return m_text; }

    bool writeTo(const Sink &sink, QString *error) const override;

    // quoted-printable of the UTF-8 text: CRLF between lines, none longer than 76 characters
    static QByteArray quotedPrintable(const QString &text);

private:
    QString m_text;
};
