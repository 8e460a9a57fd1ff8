/*
 * Builds the Message objects for chats, SMS and groups, and edits participants texts, which are
 * numbers separated by ";" where an entry may begin with "l" or "L". outgoing fills in what a
 * message needs by itself; groupMessages calls it for each recipient and adds the group's fields.
 * The participants functions work on strings alone and keep no state between calls. Nothing is
 * sent or stored here.
 */
#include "outgoingmessages.h"

#include "historyhousekeeping.h"
#include "message.h"
#include "userinfo.h"

#include <QDateTime>

QSharedPointer<Message> OutgoingMessages::outgoing(const QString &to, const QString &text, bool sms)
{
    // Read once, so that both times of a chat message are the same second.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QSharedPointer<Message> m(new Message);
    m->calculateSMSId();
    m->setUnread(true);
    m->setKind(sms ? QStringLiteral("SmsOut") : QStringLiteral("ChatOut"));
    m->setNumber(to);
    m->setType(sms ? QStringLiteral("External") : QStringLiteral("Internal"));
    if (sms)
        m->setTypeSMS(QStringLiteral("Normal"));
    // an SMS request carries "35" as its time
    m->setTime(sms ? QStringLiteral("35") : now);
    m->setTime2(now);
    m->setText(encodableText(text));
    return m;
}

QString OutgoingMessages::encodableText(QString text)
{
    // half of a surrogate pair (pasted, or left by a cut elsewhere) has no UTF-8 form: the request
    // would carry an empty text and the history a column no reader can decode
    for (int i = 0; i < text.size(); ++i) {
        // A proper pair is stepped over as a whole, otherwise its low half would be taken for a
        // lone one on the next turn. A high half at the very end has no partner and is replaced.
        // One unit replaces one unit, so the length stays.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

QVector<QSharedPointer<Message>> OutgoingMessages::groupMessages(const QStringList &recipients, const QString &text,
                                                                const QString &systemMsg, const QString &groupId,
                                                                const QString &name, const QString &parts, int type)
{
    QString groupMessageId;
    // A temporary Message serves only to make the shared id, before the loop; each message still
    // gets an id of its own from outgoing.
    Message().calculateSMSId(groupMessageId);
    QVector<QSharedPointer<Message>> messages;
    for (const QString &to : recipients) {
        QSharedPointer<Message> m = outgoing(to, text, false);
        m->setConferenceName(name);
        m->setConferenceId(HistoryHousekeeping::bareConferenceId(groupId));
        m->setConferenceMsgId(groupMessageId);
        m->setConferenceParts(parts);
        m->setConferenceType(type);
        if (!systemMsg.isEmpty())
            m->setSystemMsg(systemMsg);
        messages << m;
    }
    return messages;
}

QStringList OutgoingMessages::participantsButMe(const QString &parts)
{
    QStringList list;
    for (QString entry : parts.split(QLatin1Char(';'))) {
        if (entry.isEmpty())
            continue;
        // Lower-casing lets one remove match "L" as well. The marker has to go before the
        // comparison below, or the user would not be recognised as the owner: with the user being
        // 10, "l10;11;" gives only 11.
        if (entry.startsWith(QLatin1Char('l'), Qt::CaseInsensitive))
            entry = entry.toLower().remove(QLatin1Char('l'));
        if (entry != UserInfo::catalogNumber())
            list << entry;
    }
    return list;
}

QStringList OutgoingMessages::recipientsAfterOwner(const QStringList &entries)
{
    QStringList list;
    // Starting at 1 skips the owner; an empty list or the owner alone gives an empty result. An
    // entry that is just "l" ends up empty and is dropped: "l10", "11", "l12", "l" give 11 and 12.
    for (int i = 1; i < entries.size(); ++i) {
        QString entry = entries.at(i);
        if (entry.startsWith(QLatin1Char('l'), Qt::CaseInsensitive))
            entry.remove(0, 1);
        if (!entry.isEmpty())
            list << entry;
    }
    return list;
}

QString OutgoingMessages::withAddedParts(const QString &old, const QStringList &parts, QString *added)
{
    const QStringList existing = old.split(QLatin1Char(';'));
    // added must point to a string; it is emptied first because the loop also searches it for
    // numbers repeated within parts.
    added->clear();
    for (const QString &number : parts) {
        if (number.isEmpty() || existing.contains(number) || existing.contains(QLatin1Char('l') + number)
            || existing.contains(QLatin1Char('L') + number) || added->split(QLatin1Char(';')).contains(number))
            continue;
        *added += number + QLatin1Char(';');
    }
    if (added->isEmpty())
        return old;
    // The separator is put in only where old lacks one: "l10;11" with 10, 12 and 12 gives added
    // "12;" and the result "l10;11;12;".
    return old + (old.isEmpty() || old.endsWith(QLatin1Char(';')) ? QString() : QStringLiteral(";")) + *added;
}
