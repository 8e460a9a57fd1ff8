#pragma once
// Reads the rows of one conversation from the local history (history joined with attachments)
// for its conversation widget. Made on the stack whenever a conversation is filled or extended.
//
// A full read hands over the newest rows first: enough to fill the view with a margin, and at
// least every row from the first unseen incoming message on, so the tab opens on what the user
// has to see. The older rows then follow in chunks that the widget reads on a thread of its own.
// Every value of every statement is bound.

#include "conversationrowstore.h"

#include <QString>
#include <QVariantList>
#include <QVector>

class QSqlDatabase;
class SingleMessagingWidget;

class ChatterlyPreviousConversationGetter
{
public:
    ChatterlyPreviousConversationGetter(SingleMessagingWidget *widget, QSqlDatabase *database);

    // the newest rows, then the older ones in the background
    void readTodaysConversations();
    // the rows whose idX is at least fromIdX, appended
    void refreshConversations(int fromIdX);
    // Rows of the conversation left the store: the shown ones go from the list where they stand
    // and the view stays where the user looks. False when the store could not be read (nothing
    // changed then).
    bool dropRemovedRows();
    // the rows of the whole conversation (fromIdX below 0) or those from fromIdX on, read on the
    // getter's connection; ok (when given) is false when the query failed
    QVector<ConversationRow> getQueryForPreviousConversationFromDate(int fromIdX, bool *ok = nullptr);

    // rows of the first part of a full read (at least; more when unseen messages are older)
    void setFirstPageRows(int rows) { firstPageRows = rows; }
    static constexpr int defaultFirstPageRows = 60;

    // the pieces of the statements, for the tests
    using Statement = ConversationRowStore::Statement;
    // "<columns> FROM ... WHERE <the conversation's rows>"; false when the key needs no query
    bool conversationStatement(Statement &out, bool &isGroup);

private:
    SingleMessagingWidget *widget;
    QSqlDatabase *database;
    int firstPageRows = defaultFirstPageRows;
};
