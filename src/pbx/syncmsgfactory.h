#pragma once
// Reads one synchronised message row ("HistoryMsg") into a HistoryItemMsg, with the blocks its
// user data carries: a group conversation, a file transfer or a location event.

#include <QObject>
#include <QString>

class HistoryItemMsg;
class QXmlStreamReader;

class SyncMsgFactory : public QObject
{
    Q_OBJECT
public:
    enum SyncMsg {
        MId, Date, Type, Unread, ReadDate, SMSId, Number, Text, UTag, Status, StatusDate, Report, ReportDate,
        TypeMsg, Displayed, DisplayedDate, UData, Begin, End, Fail, File, FileID, FileType, FileNameLong,
        FileName, FileSize, Hash, ConferenceV2, GPS, Id, MSGId, Name, SystemMsg, Parts, Data, ShareReq,
        ShareStop, ShareStart, Cancel, Asked, Period, User, Latitude, Longitude, DataReqStart, DataReqStop
    };
    Q_ENUM(SyncMsg)

    explicit SyncMsgFactory(QObject *parent = nullptr);

    // never null; the caller owns the record
    // (made for QXmlStreamReader and PlainXmlReader)
    template <typename Xml>
    HistoryItemMsg *handleTagSMS(Xml &xml, const QString &endTag);

    static int typeFromText(const QString &text);
    static int statusFromText(const QString &text, int current);
    static int reportFromText(const QString &text, int current);
    static int typeMsgFromText(const QString &text, int current);

    // The user data as the XML reader gives it, made readable mark-up: senders escape it once or
    // twice, and write "<", ">" and "&" in texts and file names as XML entities, "##" codes or
    // bare; afterwards those values hold only "##" codes, so they cannot break the mark-up.
    static QString convertUserData(const QString &text);

private:
    void readUserData(HistoryItemMsg *msg, const QString &escaped);
    void readConference(QXmlStreamReader &xml, HistoryItemMsg *msg);
    void readFile(QXmlStreamReader &xml, HistoryItemMsg *msg);
    void readLocation(QXmlStreamReader &xml, HistoryItemMsg *msg);
};
