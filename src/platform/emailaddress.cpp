#include "emailaddress.h"

#include "mimemessage.h"

EmailAddress::EmailAddress(const QString &address, const QString &name) : m_address(address), m_name(name) {}

bool EmailAddress::isValid() const
{
    if (m_address.count(QLatin1Char('@')) != 1 || m_address.startsWith(QLatin1Char('@')) ||
        m_address.endsWith(QLatin1Char('@')))
        return false;
    for (const QChar c : m_address) {
        const ushort u = c.unicode();
        if (u <= 32 || u >= 127)
            return false;
        if (QStringLiteral("<>()[],;:\"\\").contains(c))
            return false;
    }
    return true;
}

QByteArray EmailAddress::toHeader() const
{
    const QByteArray angle = '<' + m_address.toLatin1() + '>';
    if (m_name.isEmpty())
        return angle;
    return MimeMessage::encodePhrase(m_name) + ' ' + angle;
}
