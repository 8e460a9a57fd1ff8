#pragma once
// One chat, SMS, group-conversation, file-transfer, location, typing or read message as it
// crosses the program (reader, messaging window, file transfer, database). Filled by its
// creator, then shared read-only as QSharedPointer<Message>.

#include "message_ack.h"

#include <QMetaType>
#include <QSharedPointer>
#include <QString>

class Message : public Message_ACK
{
    Q_OBJECT
public:
    // the location block, read and written whole
    struct Location
    {
        int kind = 0;
        int period = 0;
        QString latitude;
        QString longitude;
        QString time;
    };

    Message();
    ~Message() override;

    // Codes of "&", "<" and ">" inside the user-data markup, so that no free text can close or
    // open an element of the fragment other clients parse.
    static QString escapeMarkupValue(const QString &value);
    static QString unescapeMarkupValue(const QString &value);

    // the peer, or "CONF" + conference id for a group message when conferenceForm is set
    QString getNumber(bool conferenceForm = false) const;
    void setNumber(const QString &v) { m_number = v; }
    QString getMId() const { return m_mId; }
    void setMId(const QString &v) { m_mId = v; }
    QString getType() const { return m_type; }
    void setType(const QString &v) { m_type = v; }
    int getKind() const { return m_kind; }
    void setKind(int v) { m_kind = v; }
    // "ChatI..." 17, "ChatO..." 18, "SmsI..." 19, "SmsO..." 20; other texts leave the kind alone
    void setKind(const QString &kindText);
    QString getTypeSMS() const { return m_typeSMS; }
    void setTypeSMS(const QString &v) { m_typeSMS = v; }
    // A received message's text is HTML (the reader makes it so; RichText::toPlain gives what the
    // sender typed); a message the user sends carries the typed, plain text the writer sends.
    QString getText() const { return m_text; }
    void setText(const QString &v) { m_text = v; }
    QString getTextEscaped() const { return escapeMarkupValue(m_text); }
    QString getTime() const { return m_time; }
    void setTime(const QString &v) { m_time = v; }
    QString getTime2() const { return m_time2; }
    void setTime2(const QString &v) { m_time2 = v; }
    int getDontBuffer() const { return m_dontBuffer; }
    void setDontBuffer(int v) { m_dontBuffer = v; }
    bool getUnread() const { return m_unread; }
    void setUnread(bool v) { m_unread = v; }
    QString getNotify() const { return m_notify; }
    void setNotify(const QString &v) { m_notify = v; }
    QString getNotify2() const { return m_notify2; }
    void setNotify2(const QString &v) { m_notify2 = v; }

    QString getConferenceId() const { return m_conferenceId; }
    void setConferenceId(const QString &v) { m_conferenceId = v; }
    QString getConferenceMsgId() const { return m_conferenceMsgId; }
    void setConferenceMsgId(const QString &v) { m_conferenceMsgId = v; }
    QString getConferenceName() const { return m_conferenceName; }
    void setConferenceName(const QString &v) { m_conferenceName = v; }
    QString getConferenceNameEscaped() const { return escapeMarkupValue(m_conferenceName); }
    QString getSystemMsg() const { return m_systemMsg; }
    void setSystemMsg(const QString &v) { m_systemMsg = v; }
    QString getConferenceParts() const { return m_conferenceParts; }
    void setConferenceParts(const QString &v) { m_conferenceParts = v; }
    int getConferenceType() const { return m_conferenceType; }
    void setConferenceType(int v) { m_conferenceType = v; }
    // "Conference" (0, 1), "VoiceConference" (2), "Notice" (3), empty for anything else
    QString getConferenceTypeText() const;

    int getUDataKind() const { return m_uDataKind; }
    void setUDataKind(int v) { m_uDataKind = v; }
    int getAttachmentId() const { return m_attachmentId; }
    void setAttachmentId(int v) { m_attachmentId = v; }

    int getFileType() const { return m_fileType; }
    void setFileType(int v) { m_fileType = v; }
    QString getFileName() const { return m_fileName; }
    void setFileName(const QString &v) { m_fileName = v; }
    QString getFilePath() const { return m_filePath; }
    void setFilePath(const QString &v) { m_filePath = v; }
    QString getFileNameLong() const { return m_fileNameLong; }
    void setFileNameLong(const QString &v) { m_fileNameLong = v; }
    QString getFileHash() const { return m_fileHash; }
    void setFileHash(const QString &v) { m_fileHash = v; }
    QString getFileSize() const { return m_fileSize; }
    void setFileSize(const QString &v) { m_fileSize = v; }
    QString getFileId() const { return m_fileId; }
    void setFileId(const QString &v) { m_fileId = v; }
    bool getFileFlag() const { return m_fileFlag; }
    void setFileFlag(bool v) { m_fileFlag = v; }
    int getFileState() const { return m_fileState; }
    void setFileState(int v) { m_fileState = v; }

    int getGpsKind() const { return m_location.kind; }
    void setGpsKind(int v) { m_location.kind = v; }
    int getGpsPeriod() const { return m_location.period; }
    void setGpsPeriod(int v) { m_location.period = v; }
    QString getLatitude() const { return m_location.latitude; }
    void setLatitude(const QString &v) { m_location.latitude = v; }
    QString getLongitude() const { return m_location.longitude; }
    void setLongitude(const QString &v) { m_location.longitude = v; }
    QString getLocationTime() const { return m_location.time; }
    void setLocationTime(const QString &v) { m_location.time = v; }
    Location getLocation() const { return m_location; }
    void setLocation(int kind, int period, const QString &latitude, const QString &longitude, const QString &time);
    void setCoordinates(const QString &latitude, const QString &longitude);

    int getHistoryStatus() const { return m_historyStatus; }
    void setHistoryStatus(int v) { m_historyStatus = v; }
    int getHistoryReport() const { return m_historyReport; }
    void setHistoryReport(int v) { m_historyReport = v; }

public slots:
    // a new message id for this record
    void calculateSMSId();
    // a new message id into sId; the record is left alone
    void calculateSMSId(QString &sId);

private:
    QString m_number;
    QString m_mId;
    QString m_type;
    int m_kind = 0;
    QString m_typeSMS;
    QString m_text;
    QString m_time;
    QString m_time2;
    int m_dontBuffer = 0;
    bool m_unread = true;
    QString m_notify;
    QString m_notify2;
    QString m_conferenceId;
    QString m_conferenceMsgId;
    QString m_conferenceName;
    QString m_systemMsg;
    QString m_conferenceParts;
    int m_conferenceType = 0;
    int m_uDataKind = -1;
    int m_attachmentId = 0;
    int m_fileType = 0;
    QString m_fileName;
    QString m_filePath;
    QString m_fileNameLong;
    QString m_fileHash;
    QString m_fileSize;
    QString m_fileId;
    bool m_fileFlag = false;
    int m_fileState = 0;
    Location m_location;
    int m_historyStatus = 0;
    int m_historyReport = 0;
};

Q_DECLARE_METATYPE(QSharedPointer<Message>)
