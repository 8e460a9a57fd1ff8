/*
 * Declares a writer whose methods each return one complete request. The caller supplies the cId,
 * which can later be matched with the answer.
 */
#pragma once
// Requests of the "SMS" module: messages of every kind, notices, receipts, registration.

#include "pbxwriter.h"

#include <QSharedPointer>

// A forward declaration is enough, as only a reference to a shared pointer appears below.
class Message;

class SMSTagWriter : public PBXWriter
{
public:
    SMSTagWriter() : PBXWriter(QStringLiteral("SMS")) {}

    QByteArray writeSend_REQ(uint cId, const QSharedPointer<Message> &message);
    QByteArray writeSend_REQ_typing(uint cId, const QString &number);
    QByteArray writeSend_REQ_typingConference(uint cId, const QString &number, const QString &conferenceId);
    QByteArray writeSend_REQ_displayed(uint cId, const QString &number);
    QByteArray writeReceiveACK_REQ(uint cId, const QString &smsId);
    QByteArray writeRegister_REQ(uint cId);
    QByteArray writeUnregister_REQ(uint cId);

private:
    // Expects finished markup in userData.
    QByteArray writeNotice(uint cId, const QString &number, const QString &userData);
};
