#pragma once
// Puts what the database changed on the rows a conversation shows, in place: a message's delivery
// and read state (with every unread older one when the PBX says so), the state of one of the
// user's own messages, a file's download and a location's map picture.

#include <QString>
#include <QtGlobal>

class SingleMessagingWidget;

class ConversationRowUpdates
{
public:
    explicit ConversationRowUpdates(SingleMessagingWidget &widget);

    void messageChanged(const QString &id, bool isConferenceMessage, bool includeAllOlderMid);
    void ownMessageChanged(const QString &smsId, const QString &groupMessageId);
    // the store changed the read marks of the conversation's messages (a report that names no
    // message): every row shows what the store holds
    void readMarksChanged();
    void fileChanged(const QString &mId, int attType, int attState, int subType, const QString &directory,
                     const QString &localPath, const QString &failure);
    void mapChanged(const QString &mId, const QString &directory);

private:
    // the newest model row whose role holds value, -1 when none
    int findRow(int role, const QString &value) const;
    QString smsIdOfMessage(const QString &mId);
    // the messages above that row with an MId up to upToMId show what the store holds of them
    void restateRowsAbove(int row, qint64 upToMId);
    // the user's group messages above that row show what the store holds of all their copies
    void restateGroupRowsAbove(int row);
    void restateGroupRows(const QString &conferenceId, int row);

    SingleMessagingWidget &w;
};
