#pragma once
// What the messaging window reads about its conversations (the contact and numbers behind a tab,
// unread and delivery states, the row of a call or an attachment) and the one mark it writes when a
// message is sent again. Everything runs on the caller's connection, which belongs to the window's
// thread; a failed statement is logged and answers as "nothing found".

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class Message;
class QSqlDatabase;
class QSqlRecord;

class ConversationStore
{
public:
    // the connection may be closed and opened again while the store lives (an account change)
    explicit ConversationStore(QSqlDatabase &db) : db(db) {}

    // a phone-book contact as its tab shows it, with every number of the contact
    struct Contact {
        QString name;
        QString extNo;
        QString idExtNo;
        QString type;
        QStringList numbers;
    };
    bool contactForTab(const QString &contactId, Contact *contact);
    // the book's name of a contact; false when the statement failed or the book has no such contact
    bool nameOfContact(const QString &contactId, QString *name);
    // the name and number type the history keeps for a number outside the phone book; false
    // when the statement failed (no row leaves both empty)
    bool historyNameOf(const QString &number, QString *name, QString *type);

    // the contact of an extension or of a phone number; empty when none (or the store is closed)
    QString contactIdOfExtNo(const QString &extNo);
    QString contactIdOfNumber(const QString &number);
    // the extension or the first phone number of a contact
    QString extNoOfContact(const QString &contactId);
    QString phoneNoOfContact(const QString &contactId);
    // the extension and the phone numbers of a contact, each that is not empty; false when the
    // contact has no row
    bool numbersOfContact(const QString &contactId, QVector<QString> *numbers);

    // no unread message or call of a number, or of a group (with or without its "UCONF" prefix);
    // a failed statement counts as unread
    bool isAllReadForNumber(const QString &number);
    bool isAllReadForGroup(const QString &groupId);
    // the type of the newest row of a group, ATTACHMENT_CONFERENCE when it has none
    int groupType(const QString &groupId);

    // the delivery state of one of the user's own messages
    struct Delivery {
        int status = 0;
        int report = 0;
        bool unread = false;
        bool sms = false;
    };
    // the user's chat messages of a group, oldest first, or only those to one participant
    bool ownGroupDeliveries(const QString &groupId, QVector<Delivery> *deliveries);
    bool ownGroupDeliveriesTo(const QString &groupId, const QString &number, QVector<Delivery> *deliveries);
    // the newest of the user's own chat or SMS messages to a number outside any group; false when
    // none or on failure
    bool lastOwnDelivery(const QString &number, Delivery *delivery, bool *failed);

    // the number and history type of the history row of a call
    bool numberOfCall(int hId, QString *number, int *kind);
    // the history row of an attachment: its number, message id and group id
    bool rowOfAttachment(qlonglong attachmentId, QString *number, QString *mId, QString *groupId);
    // the attachment's type, state, subType and directory
    bool attachment(qlonglong attachmentId, QSqlRecord *record);

    // one of the user's messages marked "not sent", with what the request needs to carry it again
    // (its kind, number, texts and group); null when no such mark is left
    QSharedPointer<Message> notSentMessage(const QString &smsId, QString *error);
    // it waits for the PBX again
    bool markResent(const QString &smsId, QString *error);

private:
    QString contactValue(const QString &contactId, const QString &statement, const char *where);
    bool isAllRead(const QString &statement, const QString &value, const char *where);
    bool readDeliveries(const QString &statement, const QStringList &binds, QVector<Delivery> *deliveries,
                        const char *where);

    QSqlDatabase &db;
};
