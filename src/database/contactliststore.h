#pragma once
// The contact lists of the main window as the phone book holds them: the contacts of a built-in
// list or of a group in name order, page by page, found by name, extension or number; the
// favourite groups with their members; the contacts a list leaves out. The statements are made
// here and run on the connection of the caller's thread; every value is bound.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

class QSqlDatabase;
class QSqlQuery;

class ContactListStore
{
public:
    // the built-in lists, in the order of the main window's list names
    enum ListKind { Favorites, LastUsed, AllContacts, InternalNumbers, Public, Private, OtherList };

    // An SQL text with the values for its "?" placeholders, in order.
    struct Statement
    {
        QString sql;
        QVariantList values;
        // prepares, binds and runs it on query; a failure is logged with the text and the error
        bool exec(QSqlQuery &query, const char *who) const;
    };

    // Where a contact list goes on: the (name, contactid) of the last contact read.
    struct ContactKey
    {
        bool valid = false;
        QVariant name;
        QVariant contactId;
    };

    // One contact as a list shows it; morePhones are its further numbers when its rows were
    // taken together.
    struct ContactRow
    {
        QVariant contactId;
        QVariant name; // NULL for a contact without a name
        QString idExtNo;
        QString extNo;
        int favorite = 0;
        QString phone;
        QString type;
        QStringList morePhones;
    };
    // a favourite group
    struct GroupRow
    {
        QVariant id;
        QString name;
        bool favorite = false;
    };

    // where the contact values stand in the rows of a statement
    enum Layout {
        ListLayout,   // the statements of contacts()
        SingleLayout, // the statements of one contact of the history list
        GroupLayout,  // the statement of contactsInFavouriteGroups()
    };

    using EachContact = std::function<bool(const ContactRow &row)>; // false: read no further

    // The search text as a case-blind GLOB pattern: "*", "?" and "[" match only themselves.
    static QString globPattern(const QString &searchText);

    // The contacts of a list (groupId 0: the built-in list kind) or, with leftOut, the contacts
    // it leaves out, matching searchText, ordered by name. With after, only the contacts behind
    // that key; limit > 0 caps the rows. Columns: contactid, name, idextno, extno, favorite,
    // phone_no, private, private, type.
    static Statement contacts(int groupId, ListKind kind, bool leftOut, const QString &searchText,
                              const ContactKey &after, int limit);
    // the favourite groups with their contacts, matching searchText when it is not empty
    static Statement contactsInFavouriteGroups(const QString &searchText);

    // The rows of query (run) one by one, each handed to each.
    static void readRows(QSqlQuery &query, Layout layout, const EachContact &each);
    // The rows of query (run) with the rows of one contact (one per number) taken together; at
    // most limit contacts when limit > 0.
    static void readContacts(QSqlQuery &query, Layout layout, const EachContact &each, int limit = -1);

    explicit ContactListStore(QSqlDatabase &db) : m_db(db) {}

    // runs the statement and hands its rows over as readRows / readContacts do
    bool forEachRow(const Statement &statement, const char *who, const EachContact &each);
    bool forEachContact(const Statement &statement, const char *who, const EachContact &each);
    // the favourite groups in id order with each of their contacts (a statement of
    // contactsInFavouriteGroups)
    bool forEachGroupMember(const Statement &statement, const char *who,
                            const std::function<void(const GroupRow &group, const ContactRow &contact)> &each);

private:
    QSqlDatabase &m_db;
};
