/*
 * Declares a reader that is driven through readFromPBXReader() and gives its results back by
 * signals, not return values. Each signal carries a shared pointer, so all receivers of one
 * emission see the same record.
 */
#pragma once
// Reader of the "SMS" module: received messages with their user-data markup, delivery
// reports, and the answers to the client's own SMS requests.

#include "message.h"
#include "pbxtaghandler.h"

#include <QSharedPointer>

class SMSTagHandler : public PBXTagHandler
{
    Q_OBJECT
public:
    // element names of the module and of the user-data markup
    enum SMS {
        // The spelling of these keys is what incoming element names are matched against, so
        // renaming one stops its element from being recognised. Keys without a case in a handler's
        // switch fall to its default branch.
        Receive_EV = 0,
        Acknowledge_EV = 1,
        Answer = 2,
        CId = 3,
        LongSMS = 4,
        ExternalSMS = 5,
        SMSId = 6,
        Status = 7,
        ACKId = 8,
        Buffered = 9,
        RecvTime = 10,
        Number = 11,
        Type = 12,
        TypeSMS = 13,
        Text = 14,
        UserData = 15,
        Time = 16,
        Notify = 17,
        Notify2 = 18,
        ConferenceV2 = 19,
        GPS = 20,
        Data = 21,
        Latitude = 22,
        Longitude = 23,
        Id = 24,
        MSGId = 25,
        Name = 26,
        SystemMsg = 27,
        Parts = 28,
    };
    // Without this registration QMetaEnum::fromType() does not compile for the enum.
    Q_ENUM(SMS)

    static constexpr int MaxConferenceNameLength = 26;

    SMSTagHandler(REQ_ANS_Manager *manager, QObject *parent);

public slots:
    void readFromPBXReader(QXmlStreamReader &xml) override;
    void receive_EVHandler(QXmlStreamReader &xml, QMetaEnum &metaEnum, QString &eventName);
    void acknowledge_EVHandler(QXmlStreamReader &xml, QMetaEnum &metaEnum, QString &eventName);
    // Expects markup that has already been through convertUserData().
    void UserDataHandler(QString &markup, QMetaEnum &metaEnum, QSharedPointer<Message> message);
    void conferenceHandler(QXmlStreamReader &xml, QMetaEnum &metaEnum, QSharedPointer<Message> message);
    void gpsHandler(QXmlStreamReader &xml, QMetaEnum &metaEnum, QSharedPointer<Message> message);
    void readUData_GPS_Data(QXmlStreamReader &xmlReader, QMetaEnum &metaEnum, QSharedPointer<Message> message);
    QString convertUserData(QString &tagText);
    QString convertTextToHTML(QString text);

signals:
    // Emitted for events without a UserData element; the others are announced by the user-data
    // signals below.
    void parsingTextMessageFinished(QSharedPointer<Message> message);
    void parsingAcknowledgeEVFinished(QSharedPointer<Message_ACK> ack);
    void parsingUserDataNotifyFinished(QSharedPointer<Message> message);
    // Comes from two places: a Notify2 element on its own and one inside conference markup.
    void parsingUserDataNotify2Finished(QSharedPointer<Message> message);
    void parsingConferenceUserDataFinished(QSharedPointer<Message> message);
    void parsingGpsUserDataFinished(QSharedPointer<Message> message);

private:
    void readAnswer(QXmlStreamReader &xml, QMetaEnum &metaEnum);
};
