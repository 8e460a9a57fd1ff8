#pragma once
// Reads one synchronised message row ("HistoryMsg") into a HistoryItemMsg. Besides the record it
// keeps what the user data of the last row said about a group conversation and a location event,
// which decide whether the row is handed on at all.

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
        TypeMsg, Displayed, DisplayedDate, UData
    };
    Q_ENUM(SyncMsg)

    explicit SyncMsgFactory(QObject *parent = nullptr);

    // never null; the caller owns the record
    HistoryItemMsg *handleTagSMS(QXmlStreamReader &xml, const QString &endTag);

    // of the last row read: 1 "Conference", 2 "VoiceConference", 3 "Notice", 0 other
    int conferenceKind() const { return m_conferenceKind; }
    // of the last row read: the location event (5 and 6 are position request start and stop)
    int locationEvent() const { return m_locationEvent; }

    static int typeFromText(const QString &text);
    static int statusFromText(const QString &text, int current);
    static int reportFromText(const QString &text, int current);
    static int typeMsgFromText(const QString &text, int current);

private:
    void readUserData(HistoryItemMsg *msg, const QString &escaped);

    int m_conferenceKind = 0;
    int m_locationEvent = 0;
};
