#pragma once
// The small XML fragment a message carries as the text of its "UserData": group conversation
// data, file-transfer notices, locations, typing and read notices. Other clients parse it, so
// every value inside it is escaped with the "##" codes of Message::escapeMarkupValue and no
// value can close or add an element.

#include <QString>

class Message;

class UserDataMarkup
{
public:
    static QString displayed();
    static QString typing();
    // group typing notice; the "UCONF" prefix the messaging window uses is not part of the id
    static QString typingInConference(const QString &conferenceId);
    // "ShareReq", "DataReqStart", "DataReqStop" or "DataOk"; empty for kinds the client never sends
    static QString location(int gpsKind, int period);

    // opening of a group message with its children, still open for its "Data"
    static QString conferenceStart(const Message &message);
    static QString conferenceEnd() { return QStringLiteral("</ConferenceV2>"); }
    // "File" with "Begin", "End" or "Fail" by the file state; known is false for any other state,
    // which leaves the element empty
    static QString fileNotice(const Message &message, bool *known);

    // the fragment as the XML reader gives it; some senders escape it twice, and only then are
    // "&lt;" and "&gt;" turned back into tags
    static QString fromUserData(const QString &text);
    static bool isEscapedTwice(const QString &text);

    // Positions end up in the map page; anything but a plain decimal number is no position.
    static bool isCoordinate(const QString &text);

    static QString element(const QString &name, const QString &value);

    // A group's name as kept: its first characters up to the length, an emoji or other character
    // of two halves whole or not at all (half of one is no character, and no request carries it).
    static constexpr int MaxConferenceNameLength = 26;
    static QString keptConferenceName(const QString &name);
};
