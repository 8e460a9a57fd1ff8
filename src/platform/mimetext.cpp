#include "mimetext.h"

#include <QList>

MimeText::MimeText(const QString &text) : m_text(text) {}

QByteArray MimeText::quotedPrintable(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QList<QByteArray> lines = normalised.toUtf8().split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QByteArray &line = lines.at(n);
        QByteArray encoded;
        int width = 0;
        for (int i = 0; i < line.size(); ++i) {
            const uchar c = uchar(line.at(i));
            const bool last = i == line.size() - 1;
            QByteArray piece;
            // blanks are literal except at the end of a line, where transports may drop them
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last))
                piece = QByteArray(1, char(c));
            else
                piece = QByteArray(1, '=') + hex[c >> 4] + hex[c & 15];
            // a soft break keeps every line within 76 characters, the "=" included
            if (width + piece.size() > 75) {
                encoded += "=\r\n";
                width = 0;
            }
            encoded += piece;
            width += piece.size();
        }
        // the line break before the next boundary belongs to the boundary
        out += n == 0 ? encoded : "\r\n" + encoded;
    }
    return out;
}

bool MimeText::writeTo(const Sink &sink, QString *error) const
{
    Q_UNUSED(error)
    return sink(QByteArrayLiteral("Content-Type: text/plain; charset=utf-8\r\n"
                                  "Content-Transfer-Encoding: quoted-printable\r\n\r\n")) &&
           sink(quotedPrintable(m_text));
}
