#pragma once
// The history list of the main window as table history holds it: the newest row of each partner
// (a number or a group conversation), who the partner is in the phone book, how many of its rows
// are unread, and the repair of a group conversation whose rows carry mixed types. The partner
// lookups are prepared once per store; everything runs on the connection of the caller's thread.

#include "contactliststore.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QSqlDatabase;

class HistoryListStore
{
public:
    // the newest row of one partner
    struct PartnerRow
    {
        QString startTime;
        int hType = 0;
        QString number;
        QVariant unread;
        QString nameOrConference; // the row's name, the conference id for a group conversation
        int source = 0;
        QString text;
        QVariant smsId;
        QString conferenceId;
        QVariant cType;
        QString contactsType;
    };

    // The newest row of each partner, newest first, at most limit; a search matches the name,
    // the number or the conference name; notes are left out.
    static ContactListStore::Statement partners(const QString &searchText, bool conferenceOnly, int limit);

    explicit HistoryListStore(QSqlDatabase &db);

    bool forEachPartner(const ContactListStore::Statement &statement, const char *who,
                        const std::function<void(const PartnerRow &row)> &each);

    // the contact whose extension is number; false when there is none
    bool contactByExtension(const QString &number, ContactListStore::ContactRow *contact);
    // the contact that owns the number; false when there is none
    bool contactByPhone(const QString &number, ContactListStore::ContactRow *contact);

    // unread calls and messages from any of the numbers, outside group conversations
    int unreadOfNumbers(const QStringList &numbers);
    // unread calls and messages of a group conversation (its id without prefix)
    int unreadOfConference(const QString &conferenceId);
    // whether an own message to the group is still unread; also when that cannot be told
    bool isUnreadForConference(const QString &conferenceId);
    // A group whose rows carry mixed types takes the type of its oldest row.
    void fixConferenceType(const QString &conferenceId);
    // the type stored with the newest row of a group (0: none stored); -1 when it cannot be read
    int newestConferenceType(const QString &conferenceId);

private:
    bool contact(QSqlQuery &query, const QVariant &key, ContactListStore::ContactRow *contact);
    int unreadCount(QSqlQuery &query);

    QSqlDatabase &m_db;
    QSqlQuery m_byExtension;
    QSqlQuery m_phoneOwner;
    QSqlQuery m_byContact;
};
