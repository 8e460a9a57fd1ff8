#pragma once
// One row of a conversation as the reader's statements deliver it (history joined with its
// attachment record), read out of the query into plain values, so that rows read on another
// thread can be handed to the conversation widget. A column the statement does not have reads as
// an empty value.

#include <QMetaType>
#include <QString>
#include <QVector>

class QSqlQuery;

struct ConversationRow {
    int idX = 0;
    int source = 0;
    int hId = 0;
    QString startTime;
    int hType = 0;
    QString cNumber;
    int durationTime = 0;
    QString text;
    int unread = 0;
    int status = 0;
    // the message id of a message (an own one may be sent again with it)
    QString smsId;
    int report = 0;
    int attId = 1;
    int subType = 0;
    QString directory;
    QString conferenceId;
    QString conferenceParts;
    QString attName;
    QString attNameLong;
    int attType = 0;
    int record = 0;
    QString cName;
    QString conferenceMsgId;
    int conferenceType = 0;
    QString mId;
    int attState = 0;
    QString hTypeMsg;
    // the user's own file where it was sent from, and why it did not reach the file server
    QString attLocalPath;
    QString attFailure;

    bool isOutgoing() const { return hType == 1 || hType == 18 || hType == 20; }

    // every remaining row of an executed query, in result order
    static QVector<ConversationRow> readAll(QSqlQuery &query);
    // the name of an attachment's file: the last part of its directory
    static QString fileNameOf(const QString &directory) { return directory.section(QLatin1Char('/'), -1); }
};

Q_DECLARE_METATYPE(ConversationRow)
Q_DECLARE_METATYPE(QVector<ConversationRow>)
