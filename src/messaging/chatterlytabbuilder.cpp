/*
 * Puts together one conversation tab in a fixed sequence: the kind of conversation is read from
 * the spec first, then header, conversation, group panel, layout and label are made, and the
 * finished page goes into the tab bar last. The steps share their results through members, the
 * kind flags, the presence record and the widget pointers, so a step can rely only on what ran
 * before it. Along the way the widgets are wired to the window's slots and entered in its maps
 * under the tab's key, and the window finds them by that key afterwards.
 */
#include "chatterlytabbuilder.h"

#include "appglobals.h"
#include "chatterlysettings.h"
#include "chatterlytabbackground.h"
#include "chatterlytablist.h"
#include "chatterlywindow.h"
#include "conferencedatawidget.h"
#include "messaginglook.h"
#include "messagingmenuwidget.h"
#include "messagingtabwidget.h"
#include "mytextedit.h"
#include "singlemessagingwidget.h"
#include "statusitem.h"
#include "tabbarform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Group keys begin with this. It starts with U itself, so a test for a bare U matches groups as
// well as numbers without a contact.
const QString kGroupPrefix = QStringLiteral("UCONF");

} // namespace

// Copies the spec but holds the window by reference, so the window has to outlive the builder.
// ChatterlyWindow::createTab uses a temporary builder for a single build() call.
ChatterlyTabBuilder::ChatterlyTabBuilder(ChatterlyWindow &window, const Spec &spec) : w(window), spec(spec)
{
}

void ChatterlyTabBuilder::build()
{
    // Comes first because the later steps branch on the flags and on the presence set here.
    readKind();
    page = new ChatterlyTabBackground(spec.extNo, w.tabWidget);
    area = page->chatPage();
    buildHeader();
    buildConversation();
    // Needs the conversation, which the panel's signals are connected to, and has to precede
    // layOut, which places the panel and asks it who owns the group.
    buildGroupPanel();
    layOut();
    buildLabel();
    addTab();
    showTab();
}

// Derives the flags from the spec; several can hold at once. Key "UCONF17" sets isUnknown and
// isConference and gives convKey "17"; "Unote" sets isUnknown and isNote; "U555" sets isUnknown
// alone. A contact's key with idExtNo "7" makes a subscriber, while the same contact with idExtNo
// "0" or empty sets none of the four.
void ChatterlyTabBuilder::readKind()
{
    isUnknown = spec.key.startsWith(QLatin1Char('U'));
    isNote = spec.key.startsWith(QLatin1String("Unote"));
    isConference = spec.key.startsWith(kGroupPrefix);
    isSubscriber = !isUnknown && spec.idExtNo != QLatin1String("0") && !spec.idExtNo.isEmpty();
    // Presence stays null when the window has no status map, so a subscriber may lack it too and
    // later steps test the pointer before use.
    if (isSubscriber && w.statusMap)
        presence = w.statusMap->value(spec.idExtNo.toInt());
    mobileOn = isSubscriber && presence && presence->mobile != StatusItem::MobileNotSet && presence->mobile != 0;
    isDoorPhone = spec.contactType.toLower().startsWith(QLatin1String("dph"));
    hiddenNumber = spec.extNo.startsWith(QLatin1String("UXXXX"));
    // For "UCONF17" this is "17", the form in which the window's group lookups take the id.
    convKey = isConference ? spec.key.mid(kGroupPrefix.size()) : spec.key;
    if (spec.contactType.startsWith(QLatin1String("FunctionNum")))
        emit w.getStaticConferencesList();
}

// Fills the header, connects it and registers it twice: under the tab's key, and in an index by
// extension or group id for callers that know no key.
void ChatterlyTabBuilder::buildHeader()
{
    header = new MessagingMenuWidget(area);
    header->setConversationId(spec.key);
    header->setName(spec.name);
    header->setIsConference(isConference);
    header->setContactId(spec.idExtNo);
    header->setIsDoorPhone(isDoorPhone);
    // A group's numbers list holds its participants as one string, not numbers to dial, so a
    // group's header gets neither an extension nor numbers.
    if (!isConference) {
        header->setExtNo(isUnknown ? spec.numbers.value(0) : spec.extNo);
        header->setNumbers(spec.numbers);
    }
    fillHeaderState();
    // isUnknown is also true for groups and the note, so they take this menu as well.
    if (isUnknown)
        header->fillCallMenuUnknown();
    else
        header->fillCallMenu();
    QString expiry;
    // The expiry has to be given a place to be written to; just the returned permission is used
    // here.
    header->refreshGpsButton(mobileOn, AppGlobals::gpsPermission(spec.extNo, &expiry));
    header->setNumberType(spec.numberType);
    connectHeader();
    // each tab keeps its own header; the index finds it by the partner's extension or the group
    w.mapOfMenuWidgets.insert(spec.key, header);
    // "UCONF17" is indexed under "17", a subscriber under the extension id. An empty id or "0"
    // would lump unrelated contacts together, so those stay out of the index.
    // ChatterlyWindow::headersFor reads it and forgetHeader removes the entries again.
    const QString headerIndex = isConference ? convKey : spec.idExtNo;
    if (!headerIndex.isEmpty() && headerIndex != QLatin1String("0"))
        w.menuKeysByExtension.insert(headerIndex, spec.key);
}

// The branches exclude each other because a subscriber's key does not begin with U. What falls
// through to the last one is a number without a contact, or a contact without an extension.
void ChatterlyTabBuilder::fillHeaderState()
{
    if (isSubscriber) {
        // Without a presence record the header gets empty texts, and its custom state is left
        // untouched.
        header->setPhoneStateText(presence ? presence->state : QString());
        header->setAppInfo(presence ? presence->appInfo : QString());
        header->setPhoneStateIcon(presence ? presence->state : QString());
        if (presence)
            header->setCustomState(presence->customState);
    } else if (isNote) {
        header->setPhoneStateText(ChatterlyWindow::tr("The clipboard is shared between<br> your Nimbletalker applications."));
        header->setNotesIcon();
    } else if (isConference) {
        header->setPhoneStateText(w.groupStateText(spec.conferenceType));
        header->setConferenceType(spec.conferenceType);
        // The answer comes back through the pointer while the signal is being emitted. It stays
        // false when nobody answers, and a receiver has to be connected directly: a queued one
        // would write to this local after it is gone.
        bool active = false;
        emit w.isConferenceCallActive(convKey, &active);
        header->setConferenceCallActive(active);
    } else {
        header->setPhoneStateText(ChatterlyWindow::tr("Conversations"));
        header->setConversationsIcon();
    }
    if (!isSubscriber) {
        header->setIsNote(isNote);
        header->setAppInfo(QString());
    }
}

// Both ends are QObjects, so Qt drops these connections when the header or the window is destroyed
// and closing a tab needs no disconnecting.
void ChatterlyTabBuilder::connectHeader()
{
    ChatterlyWindow *window = &w;
    QObject::connect(header, &MessagingMenuWidget::mouseClicked, window, &ChatterlyWindow::on_tabWidget_currentTabClicked);
    QObject::connect(header, &MessagingMenuWidget::callInternalRequested, window, &ChatterlyWindow::callInternalRequested);
    QObject::connect(header, &MessagingMenuWidget::callNationalRequested, window, &ChatterlyWindow::callNationalRequested);
    QObject::connect(header, &MessagingMenuWidget::callInternationalRequested, window,
                     &ChatterlyWindow::callInternationalRequested);
    QObject::connect(header, &MessagingMenuWidget::changeMoreVisible, window, &ChatterlyWindow::showConferenceInfo);
    QObject::connect(header, &MessagingMenuWidget::conferenceGroupCreate, window, &ChatterlyWindow::onConferenceGroupCreate);
    QObject::connect(header, &MessagingMenuWidget::setNotificationSilence, window, &ChatterlyWindow::setNotificationSilence);
    QObject::connect(header, &MessagingMenuWidget::openSearchWidget, window, &ChatterlyWindow::onOpenSearchWidget);
    QObject::connect(header, &MessagingMenuWidget::openBrowser, window, &ChatterlyWindow::onOpenBrowser);
    QObject::connect(header, &MessagingMenuWidget::doDefaultStuffWithTheDoor, window,
                     &ChatterlyWindow::doDefaultStuffWithTheDoor);
    QObject::connect(header, &MessagingMenuWidget::joinConference, window, &ChatterlyWindow::joinConference);
    QObject::connect(header, &MessagingMenuWidget::buttonGpsClicked, window, &ChatterlyWindow::buttonGpsClicked);
}

// Creates the conversation and gives it what it must know of its partner before any signal is
// connected, so the setters here cannot reach the window's slots.
void ChatterlyTabBuilder::buildConversation()
{
    conversation = new SingleMessagingWidget(area, &w);
    conversation->setConversationKey(spec.key);
    conversation->setContactName(spec.name);
    conversation->setIsConference(isConference);
    conversation->setConferenceType(spec.conferenceType);
    conversation->setContactId(spec.idExtNo);
    // A group has no partner number, a key beginning with U uses the first number, and a contact
    // uses its extension. value(0) yields an empty string when the list is empty.
    conversation->setPartnerNumber(isUnknown ? (isConference ? QString() : spec.numbers.value(0)) : spec.extNo);
    conversation->setOwnName(w.ownName);
    // The window goes from a conversation back to its page through this link, for instance to
    // decide which conversation is the current one.
    conversation->setTabBackground(page);
    if (!isConference)
        conversation->setComboNumbers(spec.numbers);
    conversation->writeLinkForReadPrevious(false);
    {
        // With the database closed the setting cannot be read, and Enter sends.
        ChatterlySettings local(&w.database);
        conversation->setEnterSending(w.database.isOpen() ? local.getEnterSends() : true);
    }
    connectConversation();
}

void ChatterlyTabBuilder::connectConversation()
{
    using W = ChatterlyWindow;
    using C = SingleMessagingWidget;
    W *window = &w;
    // connectHeader has already connected this button to the window. Qt calls slots in the order
    // they were connected, so the window handles the click before the conversation does.
    QObject::connect(header, &MessagingMenuWidget::buttonGpsClicked, conversation, &C::onSomeButtonPressed);
    QObject::connect(page, &ChatterlyTabBackground::showFileInChat, conversation, &C::onShowFileInChat);
    QObject::connect(conversation, &C::buttonSendMessageClicked, window, &W::onButtonSendMessageClicked);
    QObject::connect(conversation, &C::resendMessageClicked, window, &W::resendMessage);
    // A direct connection runs the window's slot inside the emit, so the conversation continues
    // after the slot has returned. The image viewer and the recent emojis below are connected in
    // the same way.
    QObject::connect(conversation, &C::createNewConference, window, &W::createNewConference, Qt::DirectConnection);
    QObject::connect(conversation, &C::mouseClicked, window, &W::on_tabWidget_currentTabClicked);
    // The two connections form a loop through the window: one conversation reports the change, the
    // window stores it and emits enterIsSending, and every open conversation, the reporting one
    // included, takes it over.
    QObject::connect(conversation, &C::enterIsSending, window, &W::setEnterIsSending);
    QObject::connect(window, &W::enterIsSending, conversation, &C::setEnterSending);
    QObject::connect(conversation, &C::messageTextIsBeingWritten, window, &W::messageTextIsBeingWritten);
    QObject::connect(conversation, &C::messageTextIsBeingWrittenInConference, window,
                     &W::onMessageTextIsBeingWrittenInConference);
    QObject::connect(conversation, &C::uploadAttachedFile, window, &W::onUploadAttachedFile);
    QObject::connect(conversation, &C::retryDownloadFile, window, &W::onRetryDownloadFile);
    QObject::connect(conversation, &C::playRec, window, &W::onPlayRec);
    QObject::connect(conversation, &C::refreshReadStateInConference, window,
                     &W::refreshStateOfReadForConferencePartsOneArg);
    QObject::connect(conversation, &C::callConference, window, &W::callInternalRequested);
    QObject::connect(conversation, &C::joinConference, window, &W::joinConference);
    QObject::connect(conversation, &C::selectedText, window, &W::onSelectedText);
    QObject::connect(conversation, &C::refreshFileToken, window, &W::onRefreshFileToken);
    QObject::connect(conversation, &C::openImageViewer, window, &W::onOpenImageViewer, Qt::DirectConnection);
    QObject::connect(conversation, &C::sendFileListToBrowser, page, &ChatterlyTabBackground::onSendFileListToBrowser);
    QObject::connect(conversation, &C::emojiLastChanged, window, &W::onEmojiLastChanged, Qt::DirectConnection);
    QObject::connect(conversation, &C::emojiLockChanged, window, &W::onEmojiLockChanged);
    // Keys from the editor enter the window's own handler, which offers them to the current
    // conversation first and then looks for its shortcuts.
    QObject::connect(conversation, &C::keyPressEventFromTextEdit, window, &W::keyPressEvent);
    QObject::connect(conversation, &C::showLocation, window, &W::onShowLocation);
    QObject::connect(conversation, &C::refershLoactionPermission, window, &W::onRefershLoactionPermission);
}

// Creates the info panel for a group, marks the other tabs that are no subscriber's, and enters
// conversation and page in the window's maps.
void ChatterlyTabBuilder::buildGroupPanel()
{
    using W = ChatterlyWindow;
    W *window = &w;
    if (isConference) {
        conversation->setHasNoPhoneNumber();
        panel = new ConferenceDataWidget(area);
        panel->setConferenceId(spec.key);
        panel->setPlaceholderText(spec.name);
        panel->setConferenceType(spec.conferenceType);
        // Registered under the full key with its prefix; the window adds the prefix to a bare id
        // before it looks here.
        w.mapOfConferenceWidgets.insert(spec.key, panel);
        QObject::connect(panel, &ConferenceDataWidget::conferenceLeaveClicked, window, &W::onConferenceLeaveClicked);
        QObject::connect(panel, &ConferenceDataWidget::conferenceAddClicked, window, &W::onConferenceAddClicked);
        QObject::connect(panel, &ConferenceDataWidget::setIamPartOfConference, conversation,
                         &SingleMessagingWidget::onSetIamPartOfConference);
        QObject::connect(panel, &ConferenceDataWidget::conferenceChangeNameClicked, window,
                         &W::onConferenceChangeNameClicked);
        QObject::connect(panel, &ConferenceDataWidget::deleteConferencePart, window, &W::onConferenceDeletePartClicked);
        QObject::connect(panel, &ConferenceDataWidget::callConferencePart, window, &W::onCallPartClicked);
        QObject::connect(panel, &ConferenceDataWidget::sendStartConferenceCall, window,
                         &W::onSendStartConferenceCallSlot);
        QObject::connect(panel, &ConferenceDataWidget::refreshConferencePartsData, window,
                         &W::refreshConferencePartsData);
        QObject::connect(panel, &ConferenceDataWidget::setNotificationSilence, window, &W::setNotificationSilence);
    } else if (!isSubscriber) {
        conversation->setNotASubscriber();
    }
    conversation->setIsConferenceView();
    conversation->setIsAnote(isNote);
    if (isConference)
        emit w.refreshMySilenceSet(spec.key);

    // Once the page is in the map, a request to open this key raises the tab instead of building a
    // second one.
    w.mapOfMessagingWidgets.insert(spec.key, conversation);
    w.mapOfPageWidgets.insert(spec.key, page);
    page->setConversation(conversation);
}

// Builds two frames side by side inside the chat page. The right one exists for every kind of tab,
// but it is filled for groups and hidden for the rest.
void ChatterlyTabBuilder::layOut()
{
    // the conversation beside the group's info panel
    auto *columns = new QHBoxLayout(area);
    columns->setContentsMargins(1, 1, 1, 1);
    columns->setSpacing(1);
    auto *chatFrame = new QFrame(area);
    // wide enough for a readable conversation, narrow enough that beside a group's panel the
    // window still fits a 1280-pixel screen at 150 % (853 of the program's pixels)
    chatFrame->setMinimumWidth(ChatterlyWindow::chatMinimumWidth);
    auto *infoFrame = new QFrame(area);
    columns->addWidget(chatFrame);
    columns->addWidget(infoFrame);
    auto *chatColumn = new QVBoxLayout(chatFrame);
    chatColumn->setContentsMargins(4, 4, 4, 4);
    chatColumn->setSpacing(4);
    chatColumn->addWidget(header);
    chatColumn->addWidget(conversation);
    if (isConference)
        layOutGroupPanel(infoFrame);
    else
        infoFrame->hide();
}

// Places the panel and gives it the participants, taken from the spec for a group just being
// created and from the store otherwise, then passes the ownership on to header and conversation.
void ChatterlyTabBuilder::layOutGroupPanel(QFrame *infoFrame)
{
    infoFrame->setFixedWidth(ChatterlyWindow::infoPanelShownWidth);
    auto *infoColumn = new QVBoxLayout(infoFrame);
    infoColumn->setContentsMargins(1, 1, 1, 1);
    infoColumn->setSpacing(1);
    infoColumn->addWidget(panel);
    // The panel keeps the frame so that ChatterlyWindow::showConferenceInfo can show and hide it.
    // It starts hidden, and showTab decides whether it opens.
    panel->setInfoPanel(infoFrame);
    infoFrame->hide();
    QString parts = spec.numbers.value(0);
    if (!parts.isEmpty()) {
        panel->setParts(parts);
        w.refreshStateOfReadForConferenceParts(parts, convKey);
    } else {
        parts = w.findConferenceParts(convKey);
        // With no participants known there is nothing to list or to call: the panel is hidden, its
        // frame shrinks to no width, and the call button goes further down.
        if (parts.isEmpty()) {
            panel->hide();
            infoFrame->setFixedWidth(0);
        }
        panel->setParts(parts);
        w.refreshStateOfReadForConferenceParts(parts, convKey);
        panel->setAddingPartsMode(w.addingPartsMode);
        if (parts.isEmpty())
            header->setCallButtonHidden(true);
    }
    // Asked after both branches have handed the participants to the panel. showTab uses the answer
    // to decide who may write in a notice.
    owner = panel->isOwner();
    conversation->setIsConferenceOwner(owner);
    header->setConferenceOwner(owner);
    header->setOwnerNumber(panel->getOwnerNumber());
    conversation->setConferenceParts(parts);
}

// Builds the widget that stands in the tab bar for the tab, and chooses icon, name and number by
// the kind of conversation. The header gets the label and the icon too.
void ChatterlyTabBuilder::buildLabel()
{
    label = new TabBarForm(w.tabWidget, isNote || isConference || !isSubscriber);
    header->setTabBarForm(label);
    QObject::connect(label, &TabBarForm::touchThisTab, &w, &ChatterlyWindow::onTouchThisTab);
    QObject::connect(label, &TabBarForm::unreadChanged, &w, &ChatterlyWindow::refreshUnreadOnCornerWidget);
    QIcon *tabIcon = nullptr;
    if (isSubscriber) {
        tabIcon = w.iconChooser.choseMessageIconForSubscriberWdg(presence ? presence->appState : QString(), mobileOn);
        header->setMobileOn(mobileOn);
    } else if (isNote) {
        tabIcon = w.iconChooser.notesIcon();
    } else if (isConference) {
        tabIcon = w.iconChooser.conferenceTypeIcon(spec.conferenceType);
    } else {
        tabIcon = w.iconChooser.defaultIcon();
        header->hidePresence();
    }
    page->setTabIcon(tabIcon);
    header->setAppStatus(tabIcon, presence ? presence->appState : QString());
    if (isNote) {
        // The translated name replaces the one from the spec in label and page, and also the one
        // buildConversation gave the conversation.
        label->setContactName(ChatterlyWindow::tr("Clipboard"));
        page->setTabName(ChatterlyWindow::tr("Clipboard"));
        conversation->setContactName(ChatterlyWindow::tr("Clipboard"));
    } else {
        label->setContactName(spec.name);
        // A subscriber shows the extension and others their first number. Groups are left out
        // because their first entry is the list of participants.
        if (isSubscriber)
            label->setNumberText(spec.extNo, true);
        else if (!isConference && !spec.numbers.isEmpty())
            label->setNumberText(spec.numbers.first(), false);
        page->setTabName(spec.name);
    }
    if (isDoorPhone) {
        // A door phone shows the state of its door in place of a status icon; without presence the
        // door counts as not set.
        const int door = presence ? presence->doorState : StatusItem::DoorNotSet;
        label->setStatusIconByState(door);
        header->setDoorState(door);
    } else {
        // The label gets a pointer to this local copy, which is valid until the end of the block,
        // so it must take over the icon during the call.
        const QIcon shown = tabIcon ? MessagingLook::forLook(*tabIcon) : QIcon();
        label->setStatusIcon(tabIcon ? &shown : nullptr);
    }
    if (presence) {
        label->setCustomStateIcon(presence->customState);
        label->setPhoneState(presence->state, presence->dndStat);
        label->setInfoText(presence->appInfo);
    }
}

void ChatterlyTabBuilder::addTab()
{
    QTabWidget *tabs = w.tabWidget;
    // The title is empty because the label takes its place. The first tab added to an empty bar
    // becomes current at once, so the window's onCurrentChanged can run here while the page has no
    // label yet; that is why the window checks getTabBarForm for null.
    const int index = tabs->addTab(page, QString());
    tabs->tabBar()->setTabButton(index, QTabBar::LeftSide, label);
    // the label carries the close button: the bar's own one goes
    if (QWidget *builtIn = tabs->tabBar()->tabButton(index, QTabBar::RightSide)) {
        // Setting a null button merely detaches the old one from the bar, so it is deleted
        // separately.
        tabs->tabBar()->setTabButton(index, QTabBar::RightSide, nullptr);
        builtIn->deleteLater();
    }
    page->setTabBarForm(label);
    conversation->setTabBarForm(label);
    tabs->setCurrentIndex(index);
    // Sets the flag on every open conversation, so the one that was current before loses it.
    for (SingleMessagingWidget *open : qAsConst(w.mapOfMessagingWidgets))
        open->setCurrentTab(open == conversation);
    // the delivery tick of the last message
    if (!isNote)
        w.setConfirmationToTabWidget(convKey, spec.extNo, isConference, label);
}

// Brings the window up with the new tab, then settles who may write and whether the group's panel
// is open. These come last because they need the owner, the label and the entries in the maps.
void ChatterlyTabBuilder::showTab()
{
    // shown, with the focus in the editor
    if (w.isMinimized())
        w.showNormal();
    if (w.isHidden()) {
        w.show();
        w.tabWidget->repaint();
        w.tabWidget->updateGeometry();
        w.creatingTab = false;
    }
    // the new page gets its size now, so that its rows are placed for the list they will fill
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    conversation->setTextEditWrittersHeight(80);
    emit w.hideSearchWidget();
    conversation->getTextEdit()->setFocus();
    w.activateWindow();
    // The new tab may have pushed the bar beyond its width, so the need for the corner button is
    // measured again.
    w.doIneedTabsList();

    // who may write
    if (isConference && spec.conferenceType == ATTACHMENT_NOTICE) {
        // In a notice the owner alone gets the editor; other participants just read.
        conversation->showTextEdit(owner);
    } else if (hiddenNumber) {
        // A number that is withheld can be neither called nor answered, so the call button and the
        // editor both go.
        header->setNoCall(true);
        conversation->setHiddenNumber(true);
        conversation->showTextEdit(false);
    }

    // the group's info panel as the user left it
    if (isConference
        && (spec.conferenceType == ATTACHMENT_CONFERENCE || (spec.conferenceType == ATTACHMENT_NOTICE && owner))) {
        // The choice is shared by all groups: opening or closing the panel in one tab decides how
        // the next group tab starts.
        const bool show = AppGlobals::isMessagingTabsFlag();
        header->setShowMore(show);
        // showConferenceInfo takes a non-const reference, which the const spec cannot bind to.
        QString groupKey = spec.key;
        w.showConferenceInfo(groupKey, show);
    } else {
        // The window's geometry reads this width, so a tab without an open panel has to report
        // none.
        w.infoPanelWidth = 0;
    }

    label->setRedDotVisible(true);
    if (w.tabList->list()->isVisible())
        w.tabList->hideList();
}
