#pragma once
// The links in a conversation's bubbles: whether a clicked link is one its row holds, and the
// details tip of a message (who has displayed it, and when).

#include "editoranchortype.h"

#include <QString>

class QModelIndex;
class QSqlDatabase;

class ConversationAnchors
{
public:
    // A bubble is built from its row, so an anchor that asks for anything else (another file,
    // another call's recording, a location the row does not carry) was not written by the program.
    static bool belongsToRow(const QModelIndex &row, tEDITOR_ANCHOR_TYPE type, const QString &param);
    // the text of the message details tip: rich text for a group message ("CONF##" + its id)
    static QString messageDetails(QSqlDatabase &database, const QString &param);
};
