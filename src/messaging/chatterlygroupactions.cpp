/*
 * Carries out what is asked for a group conversation, working on the messaging window's maps of
 * tabs and panels. The tab's getIsNewConversation splits most actions in two: a new group keeps
 * its name and participants in its tab and is changed there, while for an existing group the
 * change goes out as a notice with a command word (ABB, ADD, DEL, CHNAME). The maps are keyed by
 * UCONF and the bare id. create, addParts, showWriting and clearWriting build that key themselves;
 * the other methods look up the id as given, so their callers have to pass the full key.
 */
#include "chatterlygroupactions.h"

#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conferencedatawidget.h"
#include "historyhousekeeping.h"
#include "messagingmenuwidget.h"
#include "messagingtabwidget.h"
#include "outgoingmessages.h"
#include "qmessageboxmultilang.h"
#include "singlemessagingwidget.h"
#include "tabbarform.h"
#include "userinfo.h"

#include <QDebug>

namespace {

const QString kGroupPrefix = QStringLiteral("UCONF");

} // namespace

ChatterlyGroupActions::ChatterlyGroupActions(ChatterlyWindow &window) : w(window)
{
}

void ChatterlyGroupActions::create(const QString &conferenceId)
{
    // Both forms of the id are accepted: "12" and "UCONF12" lead to the key "UCONF12". The check
    // keeps a second prefix from being added, with which no tab would be found.
    const QString key = conferenceId.startsWith(kGroupPrefix) ? conferenceId : kGroupPrefix + conferenceId;
    SingleMessagingWidget *widget = w.mapOfMessagingWidgets.value(key);
    QString name;
    QString parts;
    // A new group's name and participants are taken from its tab and given to createNewConference
    // before the announcement below; those of any other group are looked up in the window.
    if (widget && widget->getIsNewConversation()) {
        name = widget->getContactName();
        parts = widget->getConferenceParts();
        w.createNewConference(name, parts.split(QLatin1Char(';')), conferenceId,
                            tATTACHMENT_CONFERENCE_TYPE(widget->getConferenceType()));
    } else {
        if (!widget)
            qWarning() << "ERROR ChatterlyGroupActions::create : no tab of the group" << conferenceId;
        parts = w.findConferenceParts(conferenceId);
        name = w.findConferenceName(conferenceId);
    }
    // The announcement goes out in either case, even when the group has no tab and only a warning
    // was logged.
    emit w.conferenceGroupCreate(conferenceId, name, OutgoingMessages::participantsButMe(parts), false, false, -1, -1,
                               QStringLiteral("Normal"));
}

void ChatterlyGroupActions::leave(const QString &conferenceId)
{
    SingleMessagingWidget *widget = w.mapOfMessagingWidgets.value(conferenceId);
    if (!widget)
        return;
    QString text = ChatterlyWindow::tr("Are you sure you want to leave the conference?")
                   + ChatterlyWindow::tr("<br> If you choose Yes:<br>");
    if (widget->getIsNewConversation())
        text += ChatterlyWindow::tr(" - conference will not be created<br>")
                + ChatterlyWindow::tr(" - conference participants will not be able to use it<br>");
    else
        text += ChatterlyWindow::tr(" - you will not receive new messages<br>")
                + ChatterlyWindow::tr(" - you won't be able to send messages<br>")
                + ChatterlyWindow::tr(" - only conference owner can bring you back<br>");
    const auto answer = QMessageBoxMultiLang::warning(&w, ChatterlyWindow::tr("Leaving the conference."), text,
                                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // Only an explicit Yes goes on; No or closing the box leaves the group as it was.
    if (answer != QMessageBox::Yes)
        return;
    if (widget->getIsNewConversation()) {
        widget->setIsNewConversation(false);
        // The current index is what gets closed, so the group being left has to be the tab in
        // front.
        w.tabCloseRequested(w.tabWidget->currentIndex(), true);
        w.doIneedTabsList();
        w.refreshUnreadOnCornerWidget();
        return;
    }
    // An existing group is told with "ABB " and the user's own number, for example "ABB 105"; its
    // tab is not closed here.
    w.onButtonSendMessageClicked(conferenceId, QString(), widget, QStringLiteral("ABB ") + UserInfo::catalogNumber());
}

void ChatterlyGroupActions::startAdding(const QString &conferenceId)
{
    // The picking mode belongs to the whole window and not to one group, so a second start is
    // ignored until stopAdding ends the first.
    if (w.addingPartsMode) {
        qDebug() << "ChatterlyGroupActions::startAdding : participants are being picked already" << conferenceId;
        return;
    }
    w.addingPartsMode = true;
    // Every group's panel gets the mode, not just the one that asked. qAsConst keeps the loop from
    // detaching the shared container.
    for (ConferenceDataWidget *panel : qAsConst(w.mapOfConferenceWidgets))
        panel->setAddingPartsMode(true);
    SingleMessagingWidget *widget = w.mapOfMessagingWidgets.value(conferenceId);
    QString name;
    QString parts;
    if (widget && widget->getIsNewConversation()) {
        name = widget->getContactName();
        parts = widget->getConferenceParts();
    }
    // Name and participants fall back separately: a new group whose tab has a name but no
    // participants keeps that name and takes only the participants from the window.
    if (name.isEmpty())
        name = w.findConferenceName(conferenceId);
    if (parts.isEmpty())
        parts = w.findConferenceParts(conferenceId);
    emit w.addToExistingConference(conferenceId, name, parts);
}

void ChatterlyGroupActions::stopAdding()
{
    // The same guard as in startAdding, so a stop without a start leaves the panels alone.
    if (!w.addingPartsMode) {
        qDebug() << "ChatterlyGroupActions::stopAdding : no participants were being picked";
        return;
    }
    w.addingPartsMode = false;
    for (ConferenceDataWidget *panel : qAsConst(w.mapOfConferenceWidgets))
        panel->setAddingPartsMode(false);
}

void ChatterlyGroupActions::showParts(const QString &key, const QString &parts)
{
    if (ConferenceDataWidget *panel = w.mapOfConferenceWidgets.value(key)) {
        panel->setParts(parts);
        // Asked for after setParts, when the panel has the new list. The map knows the group by
        // its key, the read states by its bare id.
        w.refreshStateOfReadForConferenceParts(parts, HistoryHousekeeping::bareConferenceId(key));
    }
}

void ChatterlyGroupActions::addParts(QString cId, const QString &name, const QStringList &parts)
{
    // the main window names a group by its bare id, the group panel by its conversation key
    if (!cId.startsWith(kGroupPrefix))
        cId.prepend(kGroupPrefix);
    SingleMessagingWidget *widget = w.mapOfMessagingWidgets.value(cId);
    // 0 stands for a type not known from a tab; the notice below then takes the type from
    // findConferenceType.
    const int type = widget ? widget->getConferenceType() : 0;
    QString added;
    if (widget && widget->getIsNewConversation()) {
        // withAddedParts returns the whole extended list and reports the new entries in added.
        // When added stays empty nobody new came in, and the method ends without touching the tab
        // or sending a notice.
        const QString text = OutgoingMessages::withAddedParts(widget->getConferenceParts(), parts, &added);
        if (added.isEmpty())
            return;
        widget->setConferenceParts(text);
        showParts(cId, text);
        return;
    }
    const QString groupId = HistoryHousekeeping::bareConferenceId(cId);
    const QString text = OutgoingMessages::withAddedParts(w.findConferenceParts(groupId), parts, &added);
    if (added.isEmpty())
        return;
    // Taken from the extended list and not from the one the window still holds, so that the
    // participants just added are considered as recipients too.
    const QStringList recipients = OutgoingMessages::recipientsAfterOwner(text.split(QLatin1Char(';')));
    w.sendGroupNotices(OutgoingMessages::groupMessages(recipients, QString(), QStringLiteral("ADD ") + added, groupId,
                                                       name, text, type != 0 ? type : w.findConferenceType(groupId)));
}

void ChatterlyGroupActions::rename(const QString &conferenceId, const QString &newName)
{
    SingleMessagingWidget *widget = w.mapOfMessagingWidgets.value(conferenceId);
    if (!widget)
        return;
    if (widget->getIsNewConversation())
        widget->setContactName(newName);
    else
        w.onButtonSendMessageClicked(conferenceId, QString(), widget, QStringLiteral("CHNAME ") + newName);
    // The new name shows at once in both cases, without waiting for an answer to the notice.
    showName(conferenceId, newName);
}

void ChatterlyGroupActions::showName(const QString &key, QString name)
{
    if (name.startsWith(QLatin1String("CHNAME")))
        name = name.mid(7);
    w.showConversationName(key, name);
}

void ChatterlyGroupActions::removePart(const QString &conferenceId, const QString &part)
{
    SingleMessagingWidget *widget = w.mapOfMessagingWidgets.value(conferenceId);
    if (!widget)
        return;
    if (widget->getIsNewConversation()) {
        QStringList entries = widget->getConferenceParts().split(QLatin1Char(';'));
        // Whole entries are compared, so part must be written exactly as in the list:
        // "101;102;103" without "102" becomes "101;103".
        entries.removeAll(part);
        widget->setConferenceParts(entries.join(QLatin1Char(';')));
        showParts(conferenceId, widget->getConferenceParts());
        return;
    }
    // For an existing group only the notice is sent; tab and panel keep their participants here.
    w.onButtonSendMessageClicked(conferenceId, QString(), widget, QStringLiteral("DEL ") + part);
}

void ChatterlyGroupActions::showWriting(const QString &conferenceID, const QString &number)
{
    // Stripping and then adding the prefix gives the same key for a bare id and for a full one.
    const QString key = kGroupPrefix + HistoryHousekeeping::bareConferenceId(conferenceID);
    SingleMessagingWidget *widget = w.mapOfMessagingWidgets.value(key);
    ConferenceDataWidget *panel = w.mapOfConferenceWidgets.value(key);
    if (!widget && !panel)
        return;
    // only a participant's notice is shown
    QStringList participants;
    // The entries are reduced to the bare participant before the comparison, because number comes
    // without whatever else an entry may carry.
    for (const QString &entry : w.findConferenceParts(key).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        participants << HistoryHousekeeping::bareParticipant(entry);
    if (!participants.contains(number))
        return;
    if (widget)
        widget->setSomeoneIsWriting(number, true);
    if (panel)
        panel->setPartIsWriting(true, number);
}

void ChatterlyGroupActions::clearWriting(const QString &key, const QString &number)
{
    // Unlike showWriting this does not ask whether number is a participant, so the notice of
    // someone removed while typing can still be cleared.
    const QString groupKey = kGroupPrefix + HistoryHousekeeping::bareConferenceId(key);
    if (SingleMessagingWidget *widget = w.mapOfMessagingWidgets.value(groupKey))
        widget->stopShowSomeoneIsWriting(number, true);
    if (ConferenceDataWidget *panel = w.mapOfConferenceWidgets.value(groupKey))
        panel->setPartIsWriting(false, number);
}
