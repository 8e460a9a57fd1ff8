/*
 * Groups the operations that mark history entries as read with the questions whether entries are
 * still unread, for the whole history, one entry, a conference or one or several phone numbers.
 * The object holds just two references, one to the database object and one to the write
 * transaction, so both must outlive it. The onChange methods return nothing, while the isAll and
 * isHistory questions answer with a bool.
 */
#pragma once
// The read state of the history: reads made here (reported to the PBX), reads the PBX reports,
// and the questions whether anything is unread.
// It writes on the running package's connection and announces through the database object's
// signals; it keeps no state of its own.

#include "chatterlysql.h"

// A forward declaration is enough here because the class keeps and takes only a reference; code
// that calls its members needs the full header.
class PackageTransaction;

// The reference members are bound once, so an object can be copied but not assigned to another.
class ReadState
{
public:
    ReadState(ChatterlySql &owner, PackageTransaction &write) : q(owner), transaction(write) {}

    // success is a null pointer when the caller leaves it out, so the body cannot count on a text.
    bool readStateUpdate(QSqlQuery &query, const char *who, const char *success = nullptr);
    void onChangeAllHistoryItemsUnreadToFalse();
    void onChangeAllHistoryItemsUnreadToFalse_CallsOnly(bool send = true);
    void onChangeAllHistoryItemsUnreadToFalse_MsgsOnly();
    void markReadElsewhere(const char *who, int id, const char *statement, const QVariantList &values,
                           const QString &key, bool keyNumber);
    void onChangeThisHistoryCallItemUnreadToFalseWhithHId(int hId);
    void onChangeThisHistoryCallItemUnreadToFalseWhithHIdAndNumber(int hId, QString number);
    void onChangeThisHistoryCallItemUnreadToFalseWithNumber(QString number);
    void onChangeThisHistoryItemUnreadToFalseWhithMId(int mId);
    void onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber(int mId, QString number);
    // the numbers of a contact, its extension first; ok false when the statement failed
    QVector<QString> numbersOfContact(const QString &contactId, const char *who, bool &ok, bool &hadRow);
    void onChangeThisHistoryItemUnreadToFalse(QVariant id, QVariant extNoId, QVariant phoneNo);
    void onChangeThisHistoryItemUnreadToFalse_newXML(QVariant id, QVariant extNoId, QVariant phoneNo);
    void readConversationHere(const QVariant &id, const QVariant &phoneNo, bool report);
    void onChangeThisHistoryItemUnreadToFalseWithNumber_click(QString number);
    void onChangeThisHistoryItemUnreadToFalseWithNumber_newXML(QString number);
    // Takes the caller's own vector by reference, whereas changeHistoryItemReadOutsideForVector
    // works on a copy.
    void changeHistoryItemUnreadToFalseIfKnown(QVector<QString> &vectorOfNumbers);
    void changeHistoryItemUnreadToFalseIfUnknown(QVariant phoneNo);
    void changeHistoryItemUnreadToFalseIfConference(QString cID);
    void onChangeAllHistoryItemReadOutside(QString displayedDate = QString());
    void onChangeThisHistoryItemReadOutsideWhithMId(int mId, QString displayedDate = QString());
    void onChangeThisHistoryItemReadOutsideWhithMIdAndNumber(int mId, QString number,
                                                             QString displayedDate = QString());
    void changeHistoryItemReadOutsideForSingleNumber(QString number, QString displayedDate);
    void changeHistoryItemReadOutsideForVector(QVector<QString> vectorOfNumbers, QString displayedDate);
    void onChangeThisHistoryItemReadOutsideWhithNumber(QString number, QString displayedDate = QString());
    void readAnyOtherMessage_MsgRead(QSharedPointer<Message> message);
    bool isAllHistoryRead();
    bool isAllHistoryCallsRead();
    bool isAllHistoryReadForConference(QString id);
    bool isAllHistoryReadForNumber(QString number);
    bool isHistoryCallReadForNumber(QString number);
    bool isHistoryMsgReadForNumber(QString number);
    // The non-const reference needs a named vector: a temporary list does not compile here.
    bool isAllHistoryCallsReadForNumbers(QVector<QString> &numbers);
    bool isAllHistoryMsgsReadForNumbers(QVector<QString> &numbers);
    void checkIfAllHistoryCallsAreRead();

private:
    ChatterlySql &q;
    PackageTransaction &transaction;
};
