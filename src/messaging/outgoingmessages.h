#pragma once
// The messages the messaging window sends: one to a partner, or one to each participant of a group
// with one group message id, and the participants texts of a group's announcements.

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class Message;

class OutgoingMessages
{
public:
    // a chat message or an SMS to a number, with a new message id
    static QSharedPointer<Message> outgoing(const QString &to, const QString &text, bool sms);
    // text with every unpaired surrogate replaced, so that it can be encoded
    static QString encodableText(QString text);
    // one message to each recipient, all with one group message id
    static QVector<QSharedPointer<Message>> groupMessages(const QStringList &recipients, const QString &text,
                                                         const QString &systemMsg, const QString &groupId,
                                                         const QString &name, const QString &parts, int type);
    // the participants without the owner's "l" and without the user
    static QStringList participantsButMe(const QString &parts);
    // every entry from the second on (the first is the owner), without an "l"
    static QStringList recipientsAfterOwner(const QStringList &entries);
    // a participants text with the numbers of parts not in it yet; *added lists those, each with ";"
    static QString withAddedParts(const QString &old, const QStringList &parts, QString *added);
};
