/*
 * Holds the parts of the record that do more than store one field: markup codes, the group form of
 * the number, kind and type texts, and the location block. Message ids are drawn from SMSId on
 * request. The constructor calls into SMSId too, so making even a temporary record has an effect
 * outside the object.
 */
#include "message.h"

#include "smsid.h"

Message::Message()
{
    SMSId::advanceForMessage();
}

Message::~Message() = default;

QString Message::escapeMarkupValue(const QString &value)
{
    QString escaped = value;
    // No code contains "&", "<" or ">", so a later replacement cannot touch an earlier one:
    // "a<b&c" becomes "a##lt;b##amp;c".
    escaped.replace(QLatin1Char('&'), QLatin1String("##amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("##lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("##gt;"));
    return escaped;
}

QString Message::unescapeMarkupValue(const QString &value)
{
    QString plain = value;
    plain.replace(QLatin1String("##lt;"), QLatin1String("<"));
    plain.replace(QLatin1String("##gt;"), QLatin1String(">"));
    plain.replace(QLatin1String("##amp;"), QLatin1String("&"));
    return plain;
}

QString Message::getNumber(bool conferenceForm) const
{
    // Without a conference id the plain number is returned even when the group form is asked for.
    if (conferenceForm && !m_conferenceId.isEmpty())
        return QStringLiteral("CONF") + m_conferenceId;
    return m_number;
}

void Message::setKind(const QString &kindText)
{
    // The prefix match is case-sensitive: "ChatIn" gives 17, "chatin" changes nothing.
    if (kindText.startsWith(QLatin1String("ChatI")))
        m_kind = 17;
    else if (kindText.startsWith(QLatin1String("ChatO")))
        m_kind = 18;
    else if (kindText.startsWith(QLatin1String("SmsI")))
        m_kind = 19;
    else if (kindText.startsWith(QLatin1String("SmsO")))
        m_kind = 20;
}

QString Message::getConferenceTypeText() const
{
    // 0 is the field's initial value, so a record whose type was not set reads "Conference".
    switch (m_conferenceType) {
    case 0:
    case 1: return QStringLiteral("Conference");
    case 2: return QStringLiteral("VoiceConference");
    case 3: return QStringLiteral("Notice");
    default: return QString();
    }
}

void Message::setLocation(int kind, int period, const QString &latitude, const QString &longitude,
                          const QString &time)
{
    m_location.kind = kind;
    m_location.period = period;
    m_location.latitude = latitude;
    m_location.longitude = longitude;
    m_location.time = time;
}

void Message::setCoordinates(const QString &latitude, const QString &longitude)
{
    // kind, period and time keep their values here, whereas setLocation replaces the whole block.
    m_location.latitude = latitude;
    m_location.longitude = longitude;
}

void Message::calculateSMSId()
{
    setSMSId(SMSId::next());
}

void Message::calculateSMSId(QString &sId)
{
    sId = SMSId::next();
}
