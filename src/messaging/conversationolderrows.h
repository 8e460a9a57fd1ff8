#pragma once
// The rows a conversation reads after its newest page: the older rows, read in chunks on a thread
// of their own and put above the shown ones a slice per turn of the event loop, and the read
// states of the group messages shown, read on a pool thread and put on their rows a slice at a
// time. Only rows that still carry the same key take what was read.

#include "conversationrow.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

class SingleMessagingWidget;

class ConversationOlderRows
{
public:
    explicit ConversationOlderRows(SingleMessagingWidget &widget);

    void startGroupStates();
    void applyGroupStates(const QVector<QPair<QString, int>> &states);
    // a chunk of older rows of run arrived; last: no more will
    void chunkRead(int run, const QVector<ConversationRow> &rows, const QHash<QString, int> &states, bool last);

    // the shared-files panel gets every stored file of the rows (once all rows are in); evenNone:
    // also when there is none (files went from the rows)
    void sendAllFileEntries(bool evenNone = false);

private:
    void applyNextGroupStates();
    void applyNextChunk();

    SingleMessagingWidget &w;
};
