#pragma once
// The list item of one history row of a conversation, with the roles its bubble is drawn from,
// and the entry of a file row in the tab's shared-files panel.

#include <QList>
#include <QString>

class QStandardItem;
class SingleMessagingWidget;
struct ConversationRow;

class ConversationRowItems
{
public:
    explicit ConversationRowItems(SingleMessagingWidget &widget);

    // The item of one history row; dropped: the row is not shown (a call kind the conversation
    // draws nothing for, a notice of another owner's group). A stored file joins fileEntries.
    QStandardItem *build(const ConversationRow &r, QList<QStandardItem *> &fileEntries, bool &dropped);
    static QStandardItem *fileEntry(const QString &fileKey, const QString &directory, int subType,
                                    const QString &date, const QString &sender);
    // what a file row's bubble says of the user's own file: where it was sent from, and why it
    // did not reach the file server (plain text; empty when it did)
    static void setOwnFile(QStandardItem *item, const QString &localPath, const QString &failure);

private:
    SingleMessagingWidget &w;
};
