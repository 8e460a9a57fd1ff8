// What the PBX brings to the conversations: messages (those of a conversation that is not open are
// held back until the user opens it), calls of the history, and the presence of colleagues and of
// a group's participants.
#include "chatterlywindow.h"

#include "appglobals.h"
#include "chatterlygroupactions.h"
#include "chatterlypreviousconversationgetter.h"
#include "chatterlytabbackground.h"
#include "chatterlytablist.h"
#include "conferencedatawidget.h"
#include "historyhousekeeping.h"
#include "message.h"
#include "messaginglook.h"
#include "messagingmenuwidget.h"
#include "messagingtabwidget.h"
#include "singlemessagingwidget.h"
#include "statusitem.h"
#include "tabbarform.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

namespace {

// A group's conversation key is this prefix followed by its conference id.
// onCallStateChangedInConference() adds it before looking up a panel, and
// onConferenceCallStateChanged() takes it off before asking for the headers, so check which form a
// function expects before passing an id on.
const QString kGroupPrefix = QStringLiteral("UCONF");

} // namespace

// The conference id wins over the number, so a group message goes to its group whoever sent it. A
// number for which no contact is found gets a key of its own: 600 becomes "U600". With neither a
// conference id nor a number the key can come out empty, which callers take as "no conversation".
QString ChatterlyWindow::conversationKeyOf(const QSharedPointer<Message> &message)
{
    if (!message->getConferenceId().isEmpty())
        return QStringLiteral("UCONF") + message->getConferenceId();
    QString key = findContactIdForHistoryItem(message->getNumber());
    if (key.isEmpty() && !message->getNumber().isEmpty())
        key = QStringLiteral("U") + message->getNumber();
    return key;
}

// The rows come from the database and not from the message or call that triggered the reading. The
// reading starts one above the last shown id, so after row 41 it asks from 42 on and does not show
// 41 twice. A null widget is accepted because readCallFromPBX() passes on whatever its lookup
// gives.
void ChatterlyWindow::readRowsAboveLastShown(SingleMessagingWidget *widget)
{
    if (widget)
        ChatterlyPreviousConversationGetter(widget, &database).refreshConversations(widget->getLastIdX() + 1);
}

bool ChatterlyWindow::isSilenced(const QSharedPointer<Message> &message)
{
    // The answer comes back through the pointer to this local, so a slot has to write it before
    // emit returns, which a queued connection would not do. Without an answer the group counts as
    // not silenced. During a sync every message is silent, also those of a single contact.
    bool silenced = false;
    if (!message->getConferenceId().isEmpty())
        emit isSilence(message->getConferenceId(), &silenced);
    return silenced || AppGlobals::isSyncInProgress();
}

// There are three ways through: an open conversation reads its new rows, a closed one has the
// message held in messageBuffer, and during a flush the closed one gets its tab. flushingBuffer
// chooses between the last two. readMessagesFromInternalBuffor() sets it before each call, and it
// also keeps old messages from sounding or clearing a writing notice.
void ChatterlyWindow::readMessageFromPBX(QSharedPointer<Message> message)
{
    if (!message)
        return;
    const QString key = conversationKeyOf(message);
    // The acknowledgement goes out before the key is tested, so a message that belongs to no
    // conversation is acknowledged too. Setting the mark to 0 keeps it to one acknowledgement,
    // since a held message passes through here again at the flush.
    if (message->getBuffered() != 0) {
        emit sendACKBufferedRead(message->getSMSId());
        message->setBuffered(0);
    }
    if (key.isEmpty())
        return;
    // the group's rules, as the database object keeps them: no tab, sound or pop-up for what it
    // does not store. A row it stored (it has the PBX's MId) has passed them already, and may have
    // changed the group since: after a leave its sender is no longer a participant.
    if (!message->getConferenceId().isEmpty() && message->getKind() != 18 && message->getKind() != 20
        && message->getMId().isEmpty()) {
        QString parts = message->getConferenceParts();
        if (!HistoryHousekeeping::acceptGroupMessage(database, message->getConferenceId(), message->getNumber(),
                                                     message->getSystemMsg(), message->getConferenceType(), parts))
            return;
    }
    if (SingleMessagingWidget *widget = mapOfMessagingWidgets.value(key)) {
        readRowsAboveLastShown(widget);
        showGroupChange(key, message);
        // The awaited message has come, so the notice that its sender is writing goes away. A
        // message from the buffer is skipped because it arrived earlier and says nothing about
        // what the sender is typing now. Kind 19 leaves the notice of a single contact standing.
        if (!flushingBuffer && message->getKind() != 19 && message->getConferenceId().isEmpty())
            clearSomeoneIsWritingAMessageToUs(message->getNumber());
        else if (!flushingBuffer && !message->getConferenceId().isEmpty())
            clearSomeoneIsWritingAMessageToUsInConference(key, message->getNumber());
        lastOpenedPage = widget->getTabBackground();
        if (isInFront(lastOpenedPage) && widget->getIsOnBottom()) {
            // the user has the conversation in front and sees its end: read as it arrives
            if (hasUnreadForTab(key) || widget->getUnreadCount() > 0)
                tabClickedRequested(tabWidget->indexOf(lastOpenedPage), false);
        } else if (hasUnreadForTab(key)) {
            setIndicateNewMessageOnTab(key, lastOpenedPage);
        }
        if (!flushingBuffer && !isSilenced(message))
            emit newMessageFromExistingContactArrived();
        // The flag stands for one message only; the flush sets it again before the next.
        flushingBuffer = false;
        return;
    }
    if (!flushingBuffer) {
        // held back until the user opens it (a tab under construction takes it by itself)
        if (!creatingTab) {
            messageBuffer.append(message);
            if (!openWhenItArrives.isEmpty() && key == openWhenItArrives) {
                // the user clicked its pop-up already: no second announcement, the conversation opens
                openWhenItArrives.clear();
                // Opening waits for the next turn of the event loop, so this function has returned
                // before the tab is built. The lambda copies the key because the local is gone by
                // then. openWhenItArrives was cleared first, so a second message with the same key
                // does not ask for the opening again.
                QTimer::singleShot(0, this, [this, key] { reactToMessageBoxClicked(key); });
            } else if (!isSilenced(message)) {
                emit newMessageFromNewContactArrived();
            }
        }
        return;
    }
    if (key.startsWith(QLatin1String("UCONF")))
        getDataForTabAndCreateConference(key, QString(), QString(), message->getConferenceType());
    else
        getDataForTabAndCreateWithCtId(key);
    // Whether a tab was made is read from the map. If a contact's key, say "57", brought none, a
    // second try uses the bare number, and the widget is then looked up as "U600" and no longer as
    // "57".
    QString opened = key;
    if (!mapOfMessagingWidgets.contains(opened)) {
        opened = QStringLiteral("U") + message->getNumber();
        getDataForTabAndCreateWithoutCtId(opened);
    }
    if (SingleMessagingWidget *widget = mapOfMessagingWidgets.value(opened)) {
        ChatterlyPreviousConversationGetter(widget, &database).readTodaysConversations();
        lastOpenedPage = widget->getTabBackground();
    } else {
        qWarning() << "WARNING!!!!!! No available way to create a Message Tab";
    }
    flushingBuffer = false;
}

// A message for a conversation that is not open is left alone here: it is neither held back nor
// acknowledged. Kinds 18 and 20 go the way of the user's own messages, which refreshes rows and
// ticks without a sound or an unread mark.
void ChatterlyWindow::readMessageFromPBXIfOpened(QSharedPointer<Message> message)
{
    if (!message)
        return;
    const QString key = conversationKeyOf(message);
    if (key.isEmpty() || !mapOfMessagingWidgets.contains(key))
        return;
    if (message->getKind() == 18 || message->getKind() == 20)
        readMessageFromMyself(message);
    else
        readMessageFromPBX(message);
}

void ChatterlyWindow::refreshTick(const QString &key, SingleMessagingWidget *widget)
{
    setConfirmationToTabWidget(key, widget->getContactExtNo(), widget->getIsConference(), widget->getTabBarForm());
    if (widget->getIsConference())
        refreshStateOfReadForConferencePartsOneArg(key);
}

void ChatterlyWindow::showGroupChange(const QString &key, const QSharedPointer<Message> &message)
{
    const QString systemMsg = message->getSystemMsg();
    if (message->getConferenceId().isEmpty() || systemMsg.isEmpty())
        return;
    // "CHNAME:Sales" shows the name "Sales". The participants below are shown again after every
    // system message, a renaming included. They are looked up by the bare conference id, while the
    // widgets are addressed by the prefixed key.
    if (systemMsg.startsWith(QLatin1String("CHNAME"))) {
        QString name = systemMsg;
        groupActions->showName(key, name.remove(QStringLiteral("CHNAME:")));
    }
    groupActions->showParts(key, findConferenceParts(message->getConferenceId()));
}

void ChatterlyWindow::readMessageFromMyself(QSharedPointer<Message> message)
{
    if (!message)
        return;
    SingleMessagingWidget *widget = mapOfMessagingWidgets.value(conversationKeyOf(message));
    if (!widget)
        return;
    // a row already shown for it (written when it was sent) takes the PBX's record of it
    widget->refreshOwnMessage(message->getSMSId(), message->getConferenceMsgId());
    // A group message whose id is already on the list needs no reading, as its row was refreshed
    // above. For a single contact the rows above the last one are read in any case.
    if (message->getConferenceId().isEmpty() || !widget->checkIsConfMessageOnList(message->getConferenceMsgId()))
        readRowsAboveLastShown(widget);
    refreshTick(conversationKeyOf(message), widget);
    showGroupChange(conversationKeyOf(message), message);
}

void ChatterlyWindow::readMessagesFromInternalBuffor()
{
    {
        QMutexLocker locker(&mutex);
        const QVector<QSharedPointer<Message>> held = messageBuffer;
        qDebug() << "ChatterlyWindow::readMessagesFromInternalBuffor : start" << held.size();
        for (const QSharedPointer<Message> &message : held) {
            // Set anew for every message, because readMessageFromPBX() clears it. With two held
            // messages of one contact, the first opens the tab and the second finds it open and
            // only reads the rows above the last shown.
            flushingBuffer = true;
            readMessageFromPBX(message);
        }
        messageBuffer.clear();
        qDebug() << "ChatterlyWindow::readMessagesFromInternalBuffor : end" << held.size();
    }
    // the calls that came in meanwhile, now that their tabs may be open
    while (!deferredCallEntries.isEmpty()) {
        // The block above must have released the mutex by now. Were it still held,
        // receiveHistoryPackageForParsing() would fail its tryLock() and append the entry again,
        // and this loop would not end. The empty start time and the zeros stand for arguments that
        // function ignores.
        const DeferredCallEntry entry = deferredCallEntries.takeFirst();
        receiveHistoryPackageForParsing(entry.number, entry.intType, QString(), 0, entry.hId, 0, entry.confId);
    }
}

void ChatterlyWindow::setHistoryItemCNumberFromHId(QString &number, int &kind, int hId)
{
    store.numberOfCall(hId, &number, &kind);
}

// The number is a copy, but kind is the caller's variable: when the number is missing, the stored
// call supplies both. This lookup comes before the group test so that a group call also gets its
// kind. Unlike conversationKeyOf(), no "U" key is built here for a number without a contact.
QString ChatterlyWindow::callConversationKey(QString number, int &kind, int hId, const QString &confId)
{
    if (number.isEmpty())
        setHistoryItemCNumberFromHId(number, kind, hId);
    if (!confId.isEmpty())
        return kGroupPrefix + confId;
    if (number.isEmpty())
        return QString();
    return findContactIdForHistoryItem(number);
}

void ChatterlyWindow::readCallFromPBX(int hId, QString number, QString confId)
{
    int kind = 0;
    const QString key = callConversationKey(number, kind, hId, confId);
    if (!key.isEmpty())
        readRowsAboveLastShown(mapOfMessagingWidgets.value(key));
}

void ChatterlyWindow::receiveHistoryPackageForParsing(QString number, int intType, QString startTime, int record,
                                                      int hId, int durationTime, QString confID)
{
    Q_UNUSED(startTime)
    Q_UNUSED(record)
    Q_UNUSED(durationTime)
    // all of this runs in the GUI thread: a held mutex means a flush of held-back messages is
    // processing events below us, and waiting for it would never end
    if (!mutex.tryLock()) {
        qDebug() << "ChatterlyWindow::receiveHistoryPackageForParsing deferred during a flush, HId" << hId;
        // Only the values applyCallEntry() needs are kept. readMessagesFromInternalBuffor()
        // replays the entries in the order they came, once its flush is over.
        deferredCallEntries.append({number, intType, hId, confID});
        return;
    }
    applyCallEntry(number, intType, hId, confID);
    // The mutex was taken by tryLock() without a locker object, so any return added between the
    // two has to unlock it as well.
    mutex.unlock();
}

void ChatterlyWindow::applyCallEntry(QString number, int intType, int hId, const QString &confId)
{
    // The key has to be worked out before intType is tested below, since the lookup may replace
    // intType with the kind of the stored call.
    const QString key = callConversationKey(number, intType, hId, confId);
    if (key.isEmpty())
        return;
    SingleMessagingWidget *widget = mapOfMessagingWidgets.value(key);
    // 3: a missed call
    if (intType != 3 || !widget)
        return;
    lastOpenedPage = widget->getTabBackground();
    setIndicateNewCallOnTab(key, lastOpenedPage);
}

void ChatterlyWindow::onCallStateChangedInConference(QString conferenceId, QString number, CallState callState)
{
    if (ConferenceDataWidget *panel = mapOfConferenceWidgets.value(kGroupPrefix + conferenceId))
        panel->setPartCallState(number, callState);
}

void ChatterlyWindow::onConferenceCallStateChanged(QString confId, bool isConfCall)
{
    // The id may come with or without the prefix: "UCONF12" and "12" both ask for the headers of
    // 12.
    const QString id = confId.startsWith(kGroupPrefix) ? confId.mid(kGroupPrefix.size()) : confId;
    for (MessagingMenuWidget *header : headersFor(id))
        header->setConferenceCallActive(isConfCall);
}

void ChatterlyWindow::followBookNames()
{
    // A running timer is left alone, so a steady stream of changes cannot keep pushing its timeout
    // away. ChatterlyWindowGeometry::changed() does the opposite and restarts its timer every
    // time.
    if (!bookNamesTimer->isActive())
        bookNamesTimer->start();
}

void ChatterlyWindow::applyBookNames()
{
    if (!database.isOpen())
        return;
    // The loop holds iterators into mapOfMessagingWidgets, so nothing called from it may add or
    // remove conversations. For a group only the names of participants and senders follow the
    // book; its own title is not touched here.
    for (auto it = mapOfMessagingWidgets.cbegin(); it != mapOfMessagingWidgets.cend(); ++it) {
        const QString &key = it.key();
        SingleMessagingWidget *conversation = it.value();
        if (key.startsWith(kGroupPrefix)) {
            if (ConferenceDataWidget *panel = mapOfConferenceWidgets.value(key))
                panel->followBookNames();
            conversation->followSenderNames();
            continue;
        }
        // a number outside the book and the clipboard keep the name they were opened with
        if (isOwnKey(key))
            continue;
        QString name;
        if (store.nameOfContact(key, &name) && !name.isEmpty() && name != conversation->getContactName())
            showConversationName(key, name);
    }
}

void ChatterlyWindow::showConversationName(const QString &key, const QString &name)
{
    if (ChatterlyTabBackground *page = mapOfPageWidgets.value(key)) {
        page->setTabName(name);
        if (TabBarForm *label = page->getTabBarForm())
            label->setContactName(name);
    }
    if (MessagingMenuWidget *menu = mapOfMenuWidgets.value(key))
        menu->setName(name);
    if (ConferenceDataWidget *panel = mapOfConferenceWidgets.value(key))
        panel->setPlaceholderText(name);
    // applyBookNames() compares the book with this stored name. Without the update it would take
    // the name for changed on every pass and set it all over again.
    if (SingleMessagingWidget *conversation = mapOfMessagingWidgets.value(key))
        conversation->setContactName(name);
    if (tabList->list()->isVisible())
        tabList->fill();
}

// A status item may carry only part of the presence. The NotSet values and the flags tell "not
// reported" from a real 0 or an empty text, and what was not reported keeps its present display.
// The phone state icon is the exception: it is set even from an empty state.
void ChatterlyWindow::readStatusItem(QSharedPointer<StatusItem> statItem)
{
    if (!statItem || statItem->id.isEmpty())
        return;
    const StatusItem &item = *statItem;
    // a group's id may equal a colleague's: only the colleagues' own conversations follow presence
    for (MessagingMenuWidget *header : headersFor(item.id)) {
        if (!header->showsPresence())
            continue;
        TabBarForm *label = header->tabBarForm();
        if (item.appInfoSet)
            header->updateAppInfo(item.appInfo);
        if (item.mobile != StatusItem::MobileNotSet)
            header->setMobileOn(item.mobile != 0);
        header->setPhoneStateIcon(item.state);
        if (!item.state.isEmpty())
            header->setPhoneState(item.state);
        if (item.customState != StatusItem::CustomStateNotSet)
            header->setCustomState(item.customState);
        if (label) {
            label->setPhoneState(item.state, item.dndStat);
            if (item.customState != StatusItem::CustomStateNotSet)
                label->setCustomStateIcon(item.customState);
            if (item.appInfoSet)
                label->setInfoText(item.appInfo);
        }
        ChatterlyTabBackground *page = mapOfPageWidgets.value(header->conversationId());
        if (!page)
            continue;
        // An item without an application state uses the one the header remembers, so the icon is
        // still chosen anew when only the mobile flag changed. That is why setMobileOn() has to
        // run earlier, and why setAppStatus() stores the state for the next item.
        const QString appState = item.appState.isEmpty() ? header->appStatus() : item.appState;
        QIcon *icon = iconChooser.choseMessageIconForSubscriberWdg(appState, header->isMobileOn());
        page->setTabIcon(icon);
        header->setAppStatus(icon, appState);
        if (!label)
            continue;
        // A door state of 0 counts like one that was not reported: the label then gets the
        // ordinary status icon, unless the conversation is a door phone's.
        if (item.isDoorStateSet() && item.doorState != 0) {
            label->setStatusIconByState(item.doorState);
            header->setDoorState(item.doorState);
        } else if (!header->isDoorPhoneConversation()) {
            // a door phone keeps its door's picture until the door reports again
            const QIcon shown = icon ? MessagingLook::forLook(*icon) : QIcon();
            label->setStatusIcon(icon ? &shown : nullptr);
        }
    }
    // an emptied status text empties the participant's too
    for (ConferenceDataWidget *panel : qAsConst(mapOfConferenceWidgets))
        showPartPresence(panel, item.id, item.state, item.appInfoSet, item.appInfo, item.mobile, item.dndStat,
                         item.appState, uint(item.customState));
}

// Empty texts and NotSet values leave the participant's display as it is. Only the status text
// needs a flag of its own, because there an empty text can be a real value that clears the old
// one.
void ChatterlyWindow::showPartPresence(ConferenceDataWidget *panel, const QString &idExtNo, const QString &phoneState,
                                       bool appInfoGiven, const QString &appInfo, int mobileOn,
                                       const QString &dndState, const QString &appState, uint customState)
{
    if (!phoneState.isEmpty())
        panel->setPartPhoneState(idExtNo, phoneState);
    if (!dndState.isEmpty())
        panel->setPartDndState(idExtNo, dndState);
    if (appInfoGiven)
        panel->setPartAppInfo(idExtNo, appInfo);
    if (mobileOn != StatusItem::MobileNotSet)
        panel->setPartMobileOn(idExtNo, mobileOn);
    if (!appState.isEmpty())
        panel->setPartAppState(idExtNo, appState);
    // Both sides are cast to uint, so the comparison holds even if the NotSet value is negative. A
    // caller has to convert the state the same way, as readStatusItem() does.
    if (customState != uint(StatusItem::CustomStateNotSet))
        panel->setPartCustomState(idExtNo, customState);
}

void ChatterlyWindow::readAnyOtherMessage(QSharedPointer<Message> message)
{
    // the group data it carries reaches the window through the database object's rows
    if (!message || message->getBuffered() == 0)
        return;
    emit sendACKBufferedRead(message->getSMSId());
    message->setBuffered(0);
}

void ChatterlyWindow::refreshConferencePartData(QString conferenceId, QString idExtNo, QString phoneState,
                                                QString appInfo, int mobileOn, QString dndState, QString appState,
                                                uint customState)
{
    // The id is used as the map's key unchanged, unlike in onCallStateChangedInConference(), which
    // adds the prefix. An empty appInfo counts as not given here, so this way in cannot clear a
    // participant's status text.
    if (ConferenceDataWidget *panel = mapOfConferenceWidgets.value(conferenceId))
        showPartPresence(panel, idExtNo, phoneState, !appInfo.isEmpty(), appInfo, mobileOn, dndState, appState,
                         customState);
}
