/*
 * Reads the rows of one conversation through ConversationRowStore and hands them to its widget.
 * Each read first builds the conversation's statement and then runs it whole, from an idX on or
 * from a boundary time; what is older than the boundary is left to the widget to read. The widget
 * and the database are borrowed and must outlive the getter's calls. conversationStatement and
 * getQueryForPreviousConversationFromDate use both without a check, so they need valid pointers.
 */
#include "chatterlypreviousconversationgetter.h"

#include "conversationrowstore.h"
#include "singlemessagingwidget.h"

#include <QDebug>

ChatterlyPreviousConversationGetter::ChatterlyPreviousConversationGetter(SingleMessagingWidget *widget,
                                                                         QSqlDatabase *database)
    : widget(widget), database(database)
{
}

bool ChatterlyPreviousConversationGetter::conversationStatement(Statement &out, bool &isGroup)
{
    const QString key = widget->getConversationKey();
    // A key starting with U is enough by itself; for other keys the contact's number goes along.
    const QString ext = key.startsWith(QLatin1Char('U')) ? QString() : widget->getContactExtNo();
    return ConversationRowStore::conversationStatement(*database, key, ext, out, isGroup);
}

QVector<ConversationRow> ChatterlyPreviousConversationGetter::getQueryForPreviousConversationFromDate(int fromIdX,
                                                                                                   bool *ok)
{
    Statement statement;
    bool isGroup = false;
    conversationStatement(statement, isGroup);
    QVector<ConversationRow> rows;
    const bool read = ConversationRowStore::conversationRows(*database, statement, isGroup, fromIdX, rows);
    // Without ok a caller cannot tell a failed query from a conversation that has no such rows.
    if (ok)
        *ok = read;
    return rows;
}

void ChatterlyPreviousConversationGetter::readTodaysConversations()
{
    if (!database || !widget) {
        qWarning() << "readTodaysConversations() : no DB or no widget given in the constructor!";
        return;
    }
    Statement base;
    bool isGroup = false;
    conversationStatement(base, isGroup);
    // An empty boundary means there is nothing to split: the conversation is read in one go, with
    // -1 for no lower limit, and no background read follows.
    const QString boundary = ConversationRowStore::firstPageStartTime(*database, base, isGroup, firstPageRows);
    QVector<ConversationRow> rows;
    const bool read = boundary.isEmpty()
                          ? ConversationRowStore::conversationRows(*database, base, isGroup, -1, rows)
                          : ConversationRowStore::conversationRowsSince(*database, base, isGroup, boundary, rows);
    if (!read) {
        qWarning() << "readPreviousConversation() : query error";
        return;
    }
    widget->refreshConversation(rows, false);
    if (boundary.isEmpty())
        return;
    // Started after the newest rows were handed over, so those show first. The boundary is bound
    // after the base statement's own values, and the statement's placeholders have to keep that
    // order.
    widget->startReadingOlderRows(ConversationRowStore::olderRowsStatement(base, isGroup),
                                  base.binds + QVariantList{boundary});
}

void ChatterlyPreviousConversationGetter::refreshConversations(int fromIdX)
{
    if (!database || !widget) {
        qWarning() << "refreshConversations() : no DB or no widget given in the constructor!";
        return;
    }
    // a conversation that shows nothing yet is read whole, whatever the caller asked
    if (widget->getIsNewConversation()) {
        readTodaysConversations();
        return;
    }
    bool read = false;
    const QVector<ConversationRow> rows = getQueryForPreviousConversationFromDate(fromIdX, &read);
    if (!read) {
        qWarning() << "readPreviousConversation() : query error";
        return;
    }
    widget->refreshConversation(rows, true);
}

bool ChatterlyPreviousConversationGetter::dropRemovedRows()
{
    if (!database || !widget)
        return false;
    Statement base;
    bool isGroup = false;
    if (!conversationStatement(base, isGroup))
        return false;
    QHash<int, QString> pbxIds;
    QSet<QString> groupMessageIds;
    // These are the ids still stored, and the widget drops the shown rows that are not among them.
    // A failed read must therefore return here: its empty sets would look like a conversation with
    // no rows left.
    if (!ConversationRowStore::conversationRowIds(*database, base, isGroup, pbxIds, groupMessageIds))
        return false;
    widget->dropRowsNotStored(pbxIds, groupMessageIds);
    return true;
}
