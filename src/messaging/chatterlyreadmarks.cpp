/*
 * Works out how far the user's own messages have come and shows it, either as a read state for
 * each participant on a group's panel or as the tick on a conversation's tab. For a group several
 * deliveries are reduced to one: the search starts at Read and weakerConfirmation moves it down to
 * the least advanced. A group whose deliveries cannot be read keeps the mark it shows.
 */
#include "chatterlyreadmarks.h"

#include "conferencedatawidget.h"
#include "conversationstore.h"
#include "historyhousekeeping.h"
#include "singlemessagingwidget.h"
#include "tabbarform.h"

void ChatterlyReadMarks::showPartReadStates(ConversationStore &store, ConferenceDataWidget *panel,
                                            const QString &groupId, const QString &parts)
{
    for (const QString &entry : parts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString number = HistoryHousekeeping::bareParticipant(entry);
        QVector<ConversationStore::Delivery> deliveries;
        // A failed read skips this participant only, whose shown state stays; the loop goes on
        // with the others.
        if (!store.ownGroupDeliveriesTo(groupId, number, &deliveries))
            continue;
        // the least advanced of the user's messages to that participant; none: nothing to read
        int state = SingleMessagingWidget::Read;
        for (const ConversationStore::Delivery &d : qAsConst(deliveries))
            state = SingleMessagingWidget::weakerConfirmation(
                state, SingleMessagingWidget::chooseConfirmationIconCodeForChat(d.status, d.report, d.unread));
        panel->setPartReadState(number, state);
    }
}

void ChatterlyReadMarks::showTick(ConversationStore &store, TabBarForm *label, const QString &convKey,
                                  const QString &extNo, bool isConference)
{
    if (isConference) {
        QVector<ConversationStore::Delivery> deliveries;
        if (!store.ownGroupDeliveries(convKey, &deliveries))
            return;
        // the least advanced of the user's messages, the first of them where several are alike
        int best = SingleMessagingWidget::Read;
        ConversationStore::Delivery shown;
        for (const ConversationStore::Delivery &d : qAsConst(deliveries)) {
            const int code = SingleMessagingWidget::chooseConfirmationIconCodeForChat(d.status, d.report, d.unread);
            // The result differs from best only when code is weaker, so a later delivery with an
            // equal code does not replace the one already kept.
            if (SingleMessagingWidget::weakerConfirmation(best, code) != best) {
                best = code;
                shown = d;
            }
        }
        if (!deliveries.isEmpty())
            label->setConfirmation(shown.status, shown.report, shown.unread, false);
        else
            label->resetConfirmation();
        return;
    }
    if (extNo.isEmpty())
        label->resetConfirmation();
    ConversationStore::Delivery last;
    bool failed = false;
    // False has two meanings, told apart by failed: without a message of the user's the tick is
    // cleared, after a failed read it is left alone.
    if (store.lastOwnDelivery(extNo, &last, &failed))
        label->setConfirmation(last.status, last.report, last.unread, last.sms);
    else if (!failed)
        label->resetConfirmation();
}
