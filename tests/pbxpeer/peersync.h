#pragma once
// The "Sync" module of the test peer: a generated phone book, call history and message history,
// served in batches after the client's marker. An empty or unknown marker gets the whole data set
// ("DelAll", then "AddRow" rows, then "RowEnd"); a marker of an earlier round gets the changes
// made since, one row each. Changes made by a test are announced with "Change_EV".
//
// The phone book takes the client's "SendChange_REQ": a change is applied and announced with
// "Change_EV" after the answer, so that it comes back through the synchronisation as the PBX's
// rows do; a test can have the next changes refused with "Error".
//
// Markers: the change counter of a data set as decimal text ("17"); within a whole-set round the
// rows carry "F<counter>/<key of the row>" so that an interrupted round goes on where it stopped.

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include "peerelement.h"
#include "pbxpeersession.h"

class PbxPeer;
class PeerLogin;

class PeerSync : public QObject
{
    Q_OBJECT
public:
    enum Set { Book = 0, HistoryCall = 1, HistoryMsg = 2 };

    explicit PeerSync(PbxPeer *peer);

    // replaces the data sets with generated ones; groups are shared by the contacts
    void generate(int contacts, int groups, int calls, int messages);
    // the number of "Group" rows of the book (they come before the contacts)
    int groupCount() const { return m_groups; }
    // incremental changes (each is one row of the next round)
    void addContacts(int count);
    void renameContact(int contactId, const QString &name);
    void deleteContact(int contactId);
    // the contact's default number becomes this one (its other numbers stay)
    void renumberContact(int contactId, const QString &number);
    // the contacts the book holds now: their names, and each one's default number, by contact id
    QMap<int, QString> contactNames() const;
    QString defaultNumberOf(int contactId) const;
    // a group that is no department; returns its id
    int addGroup(const QString &name, bool isPrivate, bool favourite = false);
    // a change of a group made on the PBX (one row each of the next round)
    void renameGroup(int groupId, const QString &name);
    void deleteGroup(int groupId);

    // A contact of a book made to measure. One with an extension is a subscriber; its id in the
    // PBX is its contact id.
    struct BookContact
    {
        int id = 0;
        QString name;
        QString extension;
        QString mobile;
        QString info;
        bool favourite = false;
        QList<int> groups;
    };
    // Replaces the book with these departments (ids 1, 2, ... in the order given; favourite: the
    // id of a favourite one, 0 for none) and contacts. Its groups come in id order, as the PBX
    // sends them; the generated book's come newest first.
    void setBook(const QStringList &departments, int favourite, const QVector<BookContact> &contacts);
    // the next count "SendChange_REQ" of the book are answered with "Error" and change nothing
    void refuseChanges(int count) { m_refusals = count; }
    int changesApplied() const { return m_changesApplied; }
    void addCalls(int count);
    void addMessages(int count);
    // One call row of the history. From setRecordedEvery(n) on, every n-th call that was
    // answered carries "Record" 1: the PBX keeps a recording of it (0: none, the default).
    struct CallRow
    {
        int id = 0;
        QString start; // "yyyy-MM-dd HH:mm:ss"
        QString kind;  // "OutCall", "InCall", "Missed"
        QString number;
        QString name; // empty: the client names the number from its book
        int duration = 0;
        bool recorded = false;
        bool unread = false;
    };
    void setRecordedEvery(int n) { m_recordedEvery = n; }
    // the call with that history id, as generated or as added
    CallRow callRow(int id) const;
    // a call of the history as given (its id and recording are the history's); returns its id
    int addCallRow(CallRow row);
    // one message of a conversation in the history; an outgoing one was delivered
    struct MessageRow
    {
        QString date; // "yyyy-MM-dd HH:mm:ss"
        bool incoming = false;
        QString number;
        QString text; // plain text
        bool unread = false;
        QString userData; // the "UData" markup (a group message's), none when empty
    };
    // returns its MId
    int addMessageRow(const MessageRow &row);
    bool holdsCall(int id) const { return m_sets[HistoryCall].objects.contains(id); }
    // the call leaves the history: one "DelRow" row of the next round
    void deleteCall(int id);
    // "Change_EV" of that data set to every client
    void announceChange(Set set);

    // every third generated contact is one of the PBX's subscribers (extension 2000 + id); its id
    // in the PBX is the contact id
    static bool isSubscriber(int contactId) { return contactId > 0 && contactId % 3 == 0; }
    // the PBX ids of the subscribers the book holds now, in id order
    QStringList subscriberIds() const;
    bool holdsSubscriber(const QString &id) const;

    // a message the user sent, as one row of the message history: "fields" are the children of
    // "HistoryMsg" after "MId"; returns the MId
    int storeMessage(const QString &smsId, const QString &fields);
    // From now on every user logged in has a message history of its own, as the PBX keeps it:
    // storeMessageOf puts a row into that user's, and a client is served the history of the user
    // it logged in as. The history of storeMessage and addMessages is no longer served.
    void keepMessagesPerUser(PeerLogin *login) { m_owners = login; }
    bool keepsMessagesPerUser() const { return m_owners; }
    int storeMessageOf(const QString &login, const QString &smsId, const QString &fields);
    bool holdsMessage(const QString &smsId) const { return m_messageIds.contains(smsId); }
    // the MId the history gave the message with that SMSId, 0 when it holds none
    int messageIdOf(const QString &smsId) const { return m_messageIds.value(smsId); }
    // the message leaves the history: one "DelRow" row of the next round (of that user's history
    // when kept per user; an empty login: the shared one)
    void deleteMessage(int mId, const QString &login = QString());
    // A report on a message the user sent: its row gets the element with that text (replacing
    // one of that name; an empty text makes an empty element, as "Displayed" is) and its date
    // element dateElement the current time, and goes to the client as an "Update" row of the
    // whole changed row, announced with "Change_EV". False when the history holds no such message.
    bool changeMessage(const QString &smsId, const QString &element, const QString &text,
                       const QString &dateElement);
    // the same for the message with that MId in the shared history (a row of addMessageRow)
    bool changeMessageRow(int mId, const QString &element, const QString &text, const QString &dateElement);
    // Messages read up to an MId, as the PBX reports a read on another device or by the other
    // side: one "UpdateAll" row of the message history with that MId, the number (a member of a
    // group as "n@c") and "Unread" 0, of the user's own messages (own) or of those received,
    // announced with "Change_EV". The rows the history holds stay as they are.
    void readAllUpTo(int mId, const QString &number, bool own);

    int count(Set set) const { return m_sets[set].objects.size(); }
    // the marker that ends a round over everything there is now
    QString marker(Set set) const { return QStringLiteral("E%1:%2").arg(m_epoch).arg(m_sets[set].counter); }
    // rows of "Records_ANS" sent so far
    int rowsSent(Set set) const { return m_sets[set].rowsSent; }
    int answersSent() const { return m_answers; }
    // data sets whose next round is a whole-set one regardless of the marker
    void forgetMarkers() { m_epoch += 1; }
    // the next count requests of that data set get no answer, as if it were lost on the way
    void loseAnswers(Set set, int count) { m_lose[set] = count; }
    int answersLost() const { return m_answersLost; }
    // the requests of that data set wait unanswered, as behind a slow PBX, until releaseAnswers
    // answers them in the order they came
    void holdAnswers(Set set) { m_hold[set] = true; }
    void releaseAnswers(Set set);
    int answersHeld(Set set) const { return m_held[set].size(); }

    static QString syncTypeName(Set set);

private:
    struct Phone
    {
        int id = 0;
        QString number;
        QString comment;
        QString cmtType;
        int serviceId = 0;
        int defaultNo = 0;
        int vip = 0;
    };
    struct Contact
    {
        int id = 0;
        QString name;
        QString extNo;
        int idExtNo = 0;
        bool subscriber = false;
        int favourite = 0;
        int isPrivate = 0;
        QString type = QStringLiteral("Public");
        int defaultPhoneId = 0;
        QList<int> groups;
        QString info;
        QVector<Phone> phones;
    };
    struct Group
    {
        int id = 0;
        QString name;
        int favourite = 0;
        int isPrivate = 0;
        int department = 0;
    };
    struct Change
    {
        qint64 counter;
        QString rowType;
        QString object;
    };
    struct DataSet
    {
        QMap<int, QString> objects; // id -> object element
        QVector<Change> changes;
        qint64 counter = 0;
        int nextId = 1;
        int rowsSent = 0;
    };

    // a message's change as an "Update" row (changeMessage, changeMessageRow)
    bool changeMessageIn(DataSet *data, int id, const QString &element, const QString &text,
                         const QString &dateElement);
    void onSync(PbxPeerSession *session, const PeerElement &request);
    void onSendChange(PbxPeerSession *session, const PeerElement &request);
    // false when the change names what the book does not hold
    bool applyContactChange(const QString &rowType, const PeerElement &contact);
    bool applyGroupChange(const QString &rowType, const PeerElement &group);
    Phone phoneFrom(const PeerElement &element);
    void onPermission(PbxPeerSession *session, const PeerElement &request);
    void answer(PbxPeerSession *session, const PeerElement &request);
    QString row(Set set, const QString &marker, const QString &rowType, const QString &object) const;
    // rowObject travels in the change's row; the whole-set rounds hold wholeObject (rowObject
    // when empty) from now on
    void record(Set set, const QString &rowType, int id, const QString &rowObject,
                const QString &wholeObject = QString());
    static void record(DataSet &data, const QString &rowType, int id, const QString &rowObject,
                       const QString &wholeObject = QString());
    Contact generatedContact(int id, const QString &name) const;
    QString contactXml(const Contact &contact) const;
    QString phoneXml(const Phone &phone) const;
    QString groupXml(const Group &group) const;
    void recordContact(const QString &rowType, const Contact &contact);
    // the key of a group's row among the book's rows: before every contact
    int groupKey(int groupId) const;
    // a department group of the book, recorded as a row
    void addDepartment(int id, const QString &name, bool favourite);
    QString call(int id) const;
    QString message(int id) const;

    PbxPeer *m_peer;
    DataSet m_sets[3];
    QMap<int, Contact> m_contacts;
    QMap<int, Group> m_groupRecords;
    // SMSId -> MId of the messages stored by storeMessage
    QHash<QString, int> m_messageIds;
    // the message history of each user, when kept per user
    PeerLogin *m_owners = nullptr;
    QHash<QString, DataSet> m_userMessages;
    int m_nextPhoneId = 1000000;
    int m_refusals = 0;
    int m_changesApplied = 0;
    bool m_announcePending = false;
    int m_groups = 0;
    int m_answers = 0;
    int m_epoch = 0;
    int m_lose[3] = {0, 0, 0};
    int m_answersLost = 0;
    bool m_hold[3] = {false, false, false};
    QVector<QPair<QPointer<PbxPeerSession>, PeerElement>> m_held[3];
    int m_recordedEvery = 0;
    // calls added as given, by history id
    QMap<int, CallRow> m_callRows;
    bool m_groupsInIdOrder = false;
};
