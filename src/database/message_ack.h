#pragma once
// A delivery report of the PBX, and the delivery state every Message carries. Crosses threads
// as QSharedPointer<Message_ACK>.

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class Message_ACK : public QObject
{
    Q_OBJECT
public:
    enum Status { NoSent = 0, Reject = 1, Sent = 2, Delivered = 3, NONE = 4 };
    Q_ENUM(Status)

    Message_ACK();
    ~Message_ACK() override;

    QString getSMSId() const { return m_smsId; }
    void setSMSId(const QString &id) { m_smsId = id; }
    int getStatus() const { return m_status; }
    void setStatus(int status) { m_status = status; }
    // the PBX's status word; anything unknown gives NONE
    void setStatus(const QString &status);
    QString getACKId() const { return m_ackId; }
    void setACKId(const QString &id) { m_ackId = id; }
    int getBuffered() const { return m_buffered; }
    void setBuffered(int buffered) { m_buffered = buffered; }
    QString getRecvTime() const { return m_recvTime; }
    void setRecvTime(const QString &time) { m_recvTime = time; }

private:
    QString m_smsId;
    int m_status = NONE;
    QString m_ackId;
    int m_buffered = 0;
    QString m_recvTime;
};

Q_DECLARE_METATYPE(QSharedPointer<Message_ACK>)
