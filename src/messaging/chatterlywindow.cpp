#include "chatterlywindow.h"
#include "ui_chatterlywindow.h"

#include "appglobals.h"
#include "chatterlypreviousconversationgetter.h"
#include "chatterlysettings.h"
#include "chatterlysql.h"
#include "chatterlytabbackground.h"
#include "clipboardhelpers.h"
#include "conferencedatawidget.h"
#include "dbconnection.h"
#include "filetransfermanager.h"
#include "historyhousekeeping.h"
#include "imageviewerwidget.h"
#include "message.h"
#include "messaginglook.h"
#include "messagingmenuwidget.h"
#include "messagingtabwidget.h"
#include "mytextedit.h"
#include "pastedpictures.h"
#include "pbxinfo.h"
#include "qmessageboxmultilang.h"
#include "singlealltablistform.h"
#include "singlemessagingwidget.h"
#include "statusitem.h"
#include "tabbarform.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItem>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kGroupPrefix = QStringLiteral("UCONF");

void logFailure(const char *where, const QSqlQuery &query)
{
    qWarning() << where << "ERROR sql:" << query.executedQuery() << query.lastError().text();
}

} // namespace

ChatterlyWindow::ChatterlyWindow(QWidget *parent)
    : QWidget(parent), ownName(tr("Me")), highlightColor(Qt::red), normalColor(Qt::black)
{
    // 1 and 2: the members
    imageViewer = new ImageViewerWidget(nullptr);
    newMessageBlinkTimer = new QTimer(this);
    newCallBlinkTimer = new QTimer(this);
    geometryTimer = new QTimer(this);
    ui = new Ui::ChatterlyWindow;
    // 3. the settings over the window's own connection, which opens with the user's database
    settings = new ChatterlySettings(&database, this);

    // 4. the form and the tab widget
    ui->setupUi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    tabWidget = new MessagingTabWidget(this);
    layout->addWidget(tabWidget);
    tabWidget->setUsesScrollButtons(true);
    tabWidget->setTabsClosable(true);
    tabWidget->setMovable(true);
    newMessageBlinkTimer->setTimerType(Qt::CoarseTimer);
    newCallBlinkTimer->setTimerType(Qt::CoarseTimer);

    // 5. connections
    connect(tabWidget, &QTabWidget::tabCloseRequested, this, &ChatterlyWindow::onTabWidgetTabCloseRequested);
    connect(tabWidget, &QTabWidget::tabBarClicked, this, &ChatterlyWindow::onTabWidgetTabBarClicked);
    connect(tabWidget, &QTabWidget::currentChanged, this, &ChatterlyWindow::onCurrentChanged);
    connect(newMessageBlinkTimer, &QTimer::timeout, this, &ChatterlyWindow::toggleNewMessageIndication);
    connect(newCallBlinkTimer, &QTimer::timeout, this, &ChatterlyWindow::toggleNewCallIndication);
    connect(imageViewer, &ImageViewerWidget::setFocusToWriteMessage, this, &ChatterlyWindow::onSetFocusToWriteMessage);

    // 6. title and looks
    setWindowTitle(QStringLiteral("Nimbletalker"));
    const MessagingLook::Colours look = MessagingLook::colours();
    using MessagingLook::c;
    setStyleSheet(QStringLiteral("QFrame { background-color: %1; } "
                                 "QTableView { background-color: %2; border: 1px solid %3; } "
                                 "QTextEdit { background-color: %2; selection-background-color: lightblue; "
                                 "border: 1px solid %3; } "
                                 "QWidget#widgetCallMenuButton { background-color: #20c55a; } "
                                 "ChatterlyTabBackground { background-color: %2; } "
                                 "QTabWidget::pane { border: 1px solid %4; top: -1px; } "
                                 "QTableView::item:hover { background-color: %5; }")
                      .arg(c(look.window), c(look.page), AppGlobals::isDarkMode() ? c(look.border) : QStringLiteral("#d0dee8"),
                           c(look.border), c(look.hover)));
    tabWidget->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: %1; border: 1px solid %2; border-top-left-radius: 1px; "
                       "border-top-right-radius: 1px; min-width: 8ex; padding: 2px; } "
                       "QTabBar::tab:selected { background: %3; border-bottom: 2px solid #f089ac; } "
                       "QTabBar::tab:hover { border: 2px solid lightblue; } "
                       "QTabBar::tab:selected:hover { border: 2px solid lightblue; border-bottom: 2px solid #f089ac; } "
                       "QTabBar::scroller { width: 0px; } QTabBar::tear { width: 0px; } "
                       "QTabBar::close-button { width: 0px; subcontrol-origin: margin; subcontrol-position: right top; } "
                       "QTabBar QToolButton { background-color: %4; }")
            .arg(c(look.tab), c(look.border), c(look.window), c(look.scroller)));
    if (AppGlobals::isDarkMode())
        normalColor = palette().color(QPalette::WindowText);

    // 7. the geometry is stored a second after the last move or resize
    geometryTimer->setInterval(geometryDelayMs);
    geometryTimer->setTimerType(Qt::VeryCoarseTimer);
    connect(geometryTimer, &QTimer::timeout, this, &ChatterlyWindow::checkIfGeometryChanged);

    // 8 and 9. the list of all tabs behind the corner button
    ui->widget_list->hide();
    ui->tableWidget_allTabs->setColumnCount(1);
    ui->tableWidget_allTabs->horizontalHeader()->hide();
    ui->tableWidget_allTabs->verticalHeader()->hide();
    ui->widget_corner->hide();
    cornerWidget = ui->widget_corner;
    connect(ui->pushButton_corner, &QPushButton::released, this, &ChatterlyWindow::onCornerButtonReleased);
    ui->tableWidget_allTabs->setColumnWidth(0, ui->tableWidget_allTabs->width());
    ui->widget_list->setFixedHeight(100);
    ui->tableWidget_allTabs->setFixedWidth(ui->widget_list->width() - 2);
    QPalette plain = ui->tableWidget_allTabs->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        plain.setColor(group, QPalette::Highlight, plain.color(group, QPalette::Base));
        plain.setColor(group, QPalette::HighlightedText, plain.color(group, QPalette::Text));
    }
    ui->tableWidget_allTabs->setPalette(plain);
    ui->tableWidget_allTabs->horizontalHeader()->setStretchLastSection(true);
    ui->tableWidget_allTabs->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tableWidget_allTabs->verticalHeader()->setDefaultSectionSize(30);
    connect(ui->tableWidget_allTabs, &QTableWidget::cellClicked, this, &ChatterlyWindow::onCellClicked);
}

ChatterlyWindow::~ChatterlyWindow()
{
    newMessageBlinkTimer->stop();
    newCallBlinkTimer->stop();
    geometryTimer->stop();
    // the pasted pictures that no message needs go with the run
    if (database.isOpen())
        PastedPictures::removeFinished(database, true);
    delete imageViewer;
    delete ui;
}

QWidget *ChatterlyWindow::allTabsList() const
{
    return ui->widget_list;
}

QWidget *ChatterlyWindow::cornerButton() const
{
    return ui->pushButton_corner;
}

bool ChatterlyWindow::isNewMessageBlinking() const
{
    return newMessageBlinkTimer->isActive();
}

bool ChatterlyWindow::isNewCallBlinking() const
{
    return newCallBlinkTimer->isActive();
}

QString ChatterlyWindow::keyOfPage(const QWidget *page) const
{
    for (auto it = mapOfPageWidgets.constBegin(); it != mapOfPageWidgets.constEnd(); ++it) {
        if (it.value() == page)
            return it.key();
    }
    return QString();
}

QList<MessagingMenuWidget *> ChatterlyWindow::headersFor(const QString &idExtNoOrGroupId) const
{
    QList<MessagingMenuWidget *> found;
    if (idExtNoOrGroupId.isEmpty())
        return found;
    for (const QString &key : menuKeysByExtension.values(idExtNoOrGroupId)) {
        if (MessagingMenuWidget *header = mapOfMenuWidgets.value(key))
            found << header;
    }
    return found;
}

void ChatterlyWindow::forgetHeader(const QString &key)
{
    MessagingMenuWidget *header = mapOfMenuWidgets.take(key);
    if (!header) {
        qDebug() << "ChatterlyWindow::forgetHeader no header for" << key;
        return;
    }
    for (auto it = menuKeysByExtension.begin(); it != menuKeysByExtension.end();) {
        if (it.value() == key)
            it = menuKeysByExtension.erase(it);
        else
            ++it;
    }
    delete header;
}

// ---- link state --------------------------------------------------------------------------------

void ChatterlyWindow::changeToConnected()
{
    connected = true;
}

void ChatterlyWindow::changeToDisconnected()
{
    connected = false;
}

// ---- opening and raising -----------------------------------------------------------------------

void ChatterlyWindow::raiseWindow(bool activate)
{
    if (isMinimized())
        showNormal();
    if (isHidden()) {
        show();
        tabWidget->repaint();
        tabWidget->updateGeometry();
    }
    if (activate) {
        raise();
        activateWindow();
    }
}

void ChatterlyWindow::loadNewestPage(const QString &key)
{
    SingleMessagingWidget *conversation = mapOfMessagingWidgets.value(key);
    if (!conversation)
        return;
    ChatterlyPreviousConversationGetter getter(conversation, &database);
    getter.readTodaysConversations();
}

void ChatterlyWindow::createNewMessagingTabFromContactList(const QVariant &ctId)
{
    createNewMessagingTabFromContactList(ctId, QString(), QString(), tATTACHMENT_CONFERENCE_TYPE(0));
}

void ChatterlyWindow::createNewMessagingTabFromContactList(const QVariant &ctId, const QString &conferenceName,
                                                           const QString &conferenceParts,
                                                           tATTACHMENT_CONFERENCE_TYPE type)
{
    const QString key = ctId.toString();
    if (!mapOfPageWidgets.contains(key)) {
        creatingTab = true;
        bool built = false;
        if (key.startsWith(kGroupPrefix)) {
            const int groupType = type == 0 ? findConferenceType(key.mid(kGroupPrefix.size())) : int(type);
            built = getDataForTabAndCreateConference(key, conferenceName, conferenceParts, groupType);
        } else {
            built = getDataForTabAndCreateWithCtId(key);
        }
        if (built) {
            loadNewestPage(key);
            creatingTab = false;
            lastOpenedPage = mapOfPageWidgets.value(key);
            if (hasUnreadForTab(key))
                setIndicateNewMessageOnTab(key, lastOpenedPage);
        }
        creatingTab = false;
        return;
    }
    ChatterlyTabBackground *page = mapOfPageWidgets.value(key);
    if (tabWidget->indexOf(page) < 0) {
        qWarning() << "ChatterlyWindow::createNewMessagingTabFromContactList tab still in mapOfPageWidgets" << key;
        return;
    }
    tabWidget->setCurrentWidget(page);
    SingleMessagingWidget *conversation = mapOfMessagingWidgets.value(key);
    if (conversation && conversation->getUnreadCount() > 0) {
        on_tabWidget_currentTabClicked();
        conversation->onGoToUnseen();
    }
    raiseWindow(true);
    emit hideSearchWidget();
}

void ChatterlyWindow::createNewMessagingTabForUnknown(const QVariant &unknownNumber)
{
    const QString key = QLatin1Char('U') + unknownNumber.toString();
    if (!mapOfPageWidgets.contains(key)) {
        creatingTab = true;
        getDataForTabAndCreateWithoutCtId(key);
        if (mapOfMessagingWidgets.contains(key))
            loadNewestPage(key);
        creatingTab = false;
        return;
    }
    ChatterlyTabBackground *page = mapOfPageWidgets.value(key);
    if (tabWidget->indexOf(page) < 0) {
        qWarning() << "ChatterlyWindow::createNewMessagingTabForUnknown tab still in mapOfPageWidgets" << key;
        creatingTab = false;
        return;
    }
    tabWidget->setCurrentWidget(page);
    raiseWindow(true);
    emit hideSearchWidget();
    creatingTab = false;
}

void ChatterlyWindow::openSmsTabForNumber(const QString &key, const QString &number)
{
    ChatterlyTabBackground *page = mapOfPageWidgets.value(key);
    SingleMessagingWidget *conversation = mapOfMessagingWidgets.value(key);
    if (!page || !conversation)
        return;
    tabWidget->setCurrentWidget(page);
    on_tabWidget_currentTabClicked();
    conversation->choseSMSorMessageTabChanged(1);
    conversation->setCurrentNumber(number);
}

// ---- the tab builder ---------------------------------------------------------------------------

QString ChatterlyWindow::groupStateText(int type) const
{
    if (type == ATTACHMENT_CONFERENCE)
        return QStringLiteral("&nbsp;") + tr("Conference");
    if (type == ATTACHMENT_NOTICE)
        return QStringLiteral("&nbsp;") + tr("Notice");
    return QString();
}

void ChatterlyWindow::createTab(const QString &key, const QString &name, const QString &extNo, const QString &idExtNo,
                                const QString &contactType, const QStringList &numbers, const QString &numberType,
                                int conferenceType)
{
    // 1. what kind of tab
    const bool isUnknown = key.startsWith(QLatin1Char('U'));
    const bool isNote = key.startsWith(QLatin1String("Unote"));
    const bool isConference = key.startsWith(kGroupPrefix);
    const bool isSubscriber = !isUnknown && idExtNo != QLatin1String("0") && !idExtNo.isEmpty();
    const int idExt = idExtNo.toInt();
    QSharedPointer<StatusItem> presence;
    if (isSubscriber && statusMap)
        presence = statusMap->value(idExt);
    const bool mobileOn = isSubscriber && presence && presence->mobile != StatusItem::MobileNotSet && presence->mobile != 0;
    const bool isDoorPhone = contactType.toLower().startsWith(QLatin1String("dph"));
    const bool hiddenNumber = extNo.startsWith(QLatin1String("UXXXX"));
    if (contactType.startsWith(QLatin1String("FunctionNum")))
        emit getStaticConferencesList();

    // 2. the page
    auto *page = new ChatterlyTabBackground(extNo, tabWidget);
    QWidget *area = page->chatPage();

    // 3 to 8. the header
    auto *header = new MessagingMenuWidget(area);
    header->setConversationId(key);
    header->setName(name);
    header->setIsConference(isConference);
    header->setContactId(idExtNo);
    header->setIsDoorPhone(isDoorPhone);
    if (!isConference) {
        header->setExtNo(isUnknown ? numbers.value(0) : extNo);
        header->setNumbers(numbers);
    }
    if (isSubscriber) {
        header->setPhoneStateText(presence ? presence->state : QString());
        header->setAppInfo(presence ? presence->appInfo : QString());
        header->setPhoneStateIcon(presence ? presence->state : QString());
        if (presence)
            header->setCustomState(presence->customState);
    } else if (isNote) {
        header->setPhoneStateText(tr("The clipboard is shared between<br> your Nimbletalker applications."));
        header->setNotesIcon();
    } else if (isConference) {
        header->setPhoneStateText(groupStateText(conferenceType));
        header->setConferenceType(conferenceType);
        bool active = false;
        emit isConferenceCallActive(key.mid(kGroupPrefix.size()), &active);
        header->setConferenceCallActive(active);
    } else {
        header->setPhoneStateText(tr("Conversations"));
        header->setConversationsIcon();
    }
    if (!isSubscriber) {
        header->setIsNote(isNote);
        header->setAppInfo(QString());
    }
    if (isUnknown)
        header->fillCallMenuUnknown();
    else
        header->fillCallMenu();
    QString expiry;
    header->refreshGpsButton(mobileOn, AppGlobals::gpsPermission(extNo, &expiry));
    const QString convKey = isConference ? key.mid(kGroupPrefix.size()) : key;
    header->setNumberType(numberType);

    connect(header, &MessagingMenuWidget::mouseClicked, this, &ChatterlyWindow::on_tabWidget_currentTabClicked);
    connect(header, &MessagingMenuWidget::callInternalRequested, this, &ChatterlyWindow::callInternalRequested);
    connect(header, &MessagingMenuWidget::callNationalRequested, this, &ChatterlyWindow::callNationalRequested);
    connect(header, &MessagingMenuWidget::callInternationalRequested, this, &ChatterlyWindow::callInternationalRequested);
    connect(header, &MessagingMenuWidget::changeMoreVisible, this, &ChatterlyWindow::showConferenceInfo);
    connect(header, &MessagingMenuWidget::conferenceGroupCreate, this, &ChatterlyWindow::onConferenceGroupCreate);
    connect(header, &MessagingMenuWidget::setNotificationSilence, this, &ChatterlyWindow::setNotificationSilence);
    connect(header, &MessagingMenuWidget::openSearchWidget, this, &ChatterlyWindow::onOpenSearchWidget);
    connect(header, &MessagingMenuWidget::openBrowser, this, &ChatterlyWindow::onOpenBrowser);
    connect(header, &MessagingMenuWidget::doDefaultStuffWithTheDoor, this, &ChatterlyWindow::doDefaultStuffWithTheDoor);
    connect(header, &MessagingMenuWidget::joinConference, this, &ChatterlyWindow::joinConference);
    connect(header, &MessagingMenuWidget::buttonGpsClicked, this, &ChatterlyWindow::buttonGpsClicked);
    // each tab keeps its own header; the index finds it by the partner's extension or the group
    mapOfMenuWidgets.insert(key, header);
    const QString headerIndex = isConference ? convKey : idExtNo;
    if (!headerIndex.isEmpty() && headerIndex != QLatin1String("0"))
        menuKeysByExtension.insert(headerIndex, key);

    // 9 and 10. the conversation
    auto *conversation = new SingleMessagingWidget(area, this);
    conversation->setConversationKey(key);
    conversation->setContactName(name);
    conversation->setIsConference(isConference);
    conversation->setConferenceType(conferenceType);
    conversation->setContactId(idExtNo);
    conversation->setPartnerNumber(isUnknown ? (isConference ? QString() : numbers.value(0)) : extNo);
    conversation->setOwnName(ownName);
    conversation->setTabBackground(page);
    if (!isConference)
        conversation->setComboNumbers(numbers);
    conversation->writeLinkForReadPrevious(false);
    {
        ChatterlySettings local(&database);
        conversation->setEnterSending(database.isOpen() ? local.getEnterSends() : true);
    }
    connect(header, &MessagingMenuWidget::buttonGpsClicked, conversation, &SingleMessagingWidget::onSomeButtonPressed);
    connect(page, &ChatterlyTabBackground::showFileInChat, conversation, &SingleMessagingWidget::onShowFileInChat);
    connect(conversation, &SingleMessagingWidget::buttonSendMessageClicked, this, &ChatterlyWindow::onButtonSendMessageClicked);
    connect(conversation, &SingleMessagingWidget::resendMessageClicked, this, &ChatterlyWindow::resendMessage);
    connect(conversation, &SingleMessagingWidget::createNewConference, this, &ChatterlyWindow::createNewConference,
            Qt::DirectConnection);
    connect(conversation, &SingleMessagingWidget::mouseClicked, this, &ChatterlyWindow::on_tabWidget_currentTabClicked);
    connect(conversation, &SingleMessagingWidget::enterIsSending, this, &ChatterlyWindow::setEnterIsSending);
    connect(this, &ChatterlyWindow::enterIsSending, conversation, &SingleMessagingWidget::setEnterSending);
    connect(conversation, &SingleMessagingWidget::messageTextIsBeingWritten, this, &ChatterlyWindow::messageTextIsBeingWritten);
    connect(conversation, &SingleMessagingWidget::messageTextIsBeingWrittenInConference, this,
            &ChatterlyWindow::onMessageTextIsBeingWrittenInConference);
    connect(conversation, &SingleMessagingWidget::uploadAttachedFile, this, &ChatterlyWindow::onUploadAttachedFile);
    connect(conversation, &SingleMessagingWidget::retryDownloadFile, this, &ChatterlyWindow::onRetryDownloadFile);
    connect(conversation, &SingleMessagingWidget::playRec, this, &ChatterlyWindow::onPlayRec);
    connect(conversation, &SingleMessagingWidget::refreshReadStateInConference, this,
            &ChatterlyWindow::refreshStateOfReadForConferencePartsOneArg);
    connect(conversation, &SingleMessagingWidget::callConference, this, &ChatterlyWindow::callInternalRequested);
    connect(conversation, &SingleMessagingWidget::joinConference, this, &ChatterlyWindow::joinConference);
    connect(conversation, &SingleMessagingWidget::selectedText, this, &ChatterlyWindow::onSelectedText);
    connect(conversation, &SingleMessagingWidget::refreshFileToken, this, &ChatterlyWindow::onRefreshFileToken);
    connect(conversation, &SingleMessagingWidget::openImageViewer, this, &ChatterlyWindow::onOpenImageViewer,
            Qt::DirectConnection);
    connect(conversation, &SingleMessagingWidget::sendFileListToBrowser, page, &ChatterlyTabBackground::onSendFileListToBrowser);
    connect(conversation, &SingleMessagingWidget::emojiLastChanged, this, &ChatterlyWindow::onEmojiLastChanged,
            Qt::DirectConnection);
    connect(conversation, &SingleMessagingWidget::emojiLockChanged, this, &ChatterlyWindow::onEmojiLockChanged);
    connect(conversation, &SingleMessagingWidget::keyPressEventFromTextEdit, this, &ChatterlyWindow::keyPressEvent);
    connect(conversation, &SingleMessagingWidget::showLocation, this, &ChatterlyWindow::onShowLocation);
    connect(conversation, &SingleMessagingWidget::refershLoactionPermission, this,
            &ChatterlyWindow::onRefershLoactionPermission);

    // 11 and 12. the group panel, or a conversation without chat
    ConferenceDataWidget *panel = nullptr;
    if (isConference) {
        conversation->setHasNoPhoneNumber();
        panel = new ConferenceDataWidget(area);
        panel->setConferenceId(key);
        panel->setPlaceholderText(name);
        panel->setConferenceType(conferenceType);
        mapOfConferenceWidgets.insert(key, panel);
        connect(panel, &ConferenceDataWidget::conferenceLeaveClicked, this, &ChatterlyWindow::onConferenceLeaveClicked);
        connect(panel, &ConferenceDataWidget::conferenceAddClicked, this, &ChatterlyWindow::onConferenceAddClicked);
        connect(panel, &ConferenceDataWidget::setIamPartOfConference, conversation,
                &SingleMessagingWidget::onSetIamPartOfConference);
        connect(panel, &ConferenceDataWidget::conferenceChangeNameClicked, this,
                &ChatterlyWindow::onConferenceChangeNameClicked);
        connect(panel, &ConferenceDataWidget::deleteConferencePart, this, &ChatterlyWindow::onConferenceDeletePartClicked);
        connect(panel, &ConferenceDataWidget::callConferencePart, this, &ChatterlyWindow::onCallPartClicked);
        connect(panel, &ConferenceDataWidget::sendStartConferenceCall, this, &ChatterlyWindow::onSendStartConferenceCallSlot);
        connect(panel, &ConferenceDataWidget::refreshConferencePartsData, this, &ChatterlyWindow::refreshConferencePartsData);
        connect(panel, &ConferenceDataWidget::setNotificationSilence, this, &ChatterlyWindow::setNotificationSilence);
    } else if (!isSubscriber) {
        conversation->setNotASubscriber();
    }
    conversation->setIsConferenceView();
    conversation->setIsAnote(isNote);
    if (isConference)
        emit refreshMySilenceSet(key);

    // 13. the maps
    mapOfMessagingWidgets.insert(key, conversation);
    mapOfPageWidgets.insert(key, page);
    page->setConversation(conversation);

    // 14. the layout: the conversation beside the group's info panel
    auto *columns = new QHBoxLayout(area);
    columns->setContentsMargins(1, 1, 1, 1);
    columns->setSpacing(1);
    auto *chatFrame = new QFrame(area);
    chatFrame->setMinimumWidth(650);
    auto *infoFrame = new QFrame(area);
    columns->addWidget(chatFrame);
    columns->addWidget(infoFrame);
    auto *chatColumn = new QVBoxLayout(chatFrame);
    chatColumn->setContentsMargins(4, 4, 4, 4);
    chatColumn->setSpacing(4);
    chatColumn->addWidget(header);
    chatColumn->addWidget(conversation);
    bool owner = false;
    if (isConference) {
        infoFrame->setFixedWidth(infoPanelShownWidth);
        auto *infoColumn = new QVBoxLayout(infoFrame);
        infoColumn->setContentsMargins(1, 1, 1, 1);
        infoColumn->setSpacing(1);
        infoColumn->addWidget(panel);
        panel->setInfoPanel(infoFrame);
        infoFrame->hide();
        QString parts = numbers.value(0);
        if (!parts.isEmpty()) {
            panel->setParts(parts);
            refreshStateOfReadForConferenceParts(parts, convKey);
        } else {
            parts = findConferenceParts(convKey);
            if (parts.isEmpty()) {
                panel->hide();
                infoFrame->setFixedWidth(0);
            }
            panel->setParts(parts);
            refreshStateOfReadForConferenceParts(parts, convKey);
            panel->setAddingPartsMode(addingPartsMode);
            if (parts.isEmpty())
                header->setCallButtonHidden(true);
        }
        owner = panel->isOwner();
        conversation->setIsConferenceOwner(owner);
        header->setConferenceOwner(owner);
        header->setOwnerNumber(panel->getOwnerNumber());
        conversation->setConferenceParts(parts);
    } else {
        infoFrame->hide();
    }

    // 15 to 18. the tab's label
    auto *label = new TabBarForm(tabWidget, isNote || isConference || !isSubscriber);
    header->setTabBarForm(label);
    connect(label, &TabBarForm::touchThisTab, this, &ChatterlyWindow::onTouchThisTab);
    connect(label, &TabBarForm::unreadChanged, this, &ChatterlyWindow::refreshUnreadOnCornerWidget);
    QIcon *tabIcon = nullptr;
    if (isSubscriber) {
        tabIcon = iconChooser.choseMessageIconForSubscriberWdg(presence ? presence->appState : QString(), mobileOn);
        header->setMobileOn(mobileOn);
    } else if (isNote) {
        tabIcon = iconChooser.notesIcon();
    } else if (isConference) {
        tabIcon = iconChooser.conferenceTypeIcon(conferenceType);
    } else {
        tabIcon = iconChooser.defaultIcon();
        header->hidePresence();
    }
    page->setTabIcon(tabIcon);
    header->setAppStatus(tabIcon, presence ? presence->appState : QString());
    if (isNote) {
        label->setContactName(tr("Clipboard"));
        page->setTabName(tr("Clipboard"));
        conversation->setContactName(tr("Clipboard"));
    } else {
        label->setContactName(name);
        if (isSubscriber)
            label->setNumberText(extNo, true);
        else if (!isConference && !numbers.isEmpty())
            label->setNumberText(numbers.first(), false);
        page->setTabName(name);
    }
    if (isDoorPhone) {
        const int door = presence ? presence->doorState : StatusItem::DoorNotSet;
        label->setStatusIconByState(door);
        header->setDoorState(door);
    } else {
        const QIcon shown = tabIcon ? MessagingLook::forLook(*tabIcon) : QIcon();
        label->setStatusIcon(tabIcon ? &shown : nullptr);
    }
    if (presence) {
        label->setCustomStateIcon(presence->customState);
        label->setPhoneState(presence->state, presence->dndStat);
        label->setInfoText(presence->appInfo);
    }

    // 19 and 20. the tab, current
    const int index = tabWidget->addTab(page, QString());
    tabWidget->tabBar()->setTabButton(index, QTabBar::LeftSide, label);
    // the label carries the close button: the bar's own one goes
    if (QWidget *builtIn = tabWidget->tabBar()->tabButton(index, QTabBar::RightSide)) {
        tabWidget->tabBar()->setTabButton(index, QTabBar::RightSide, nullptr);
        builtIn->deleteLater();
    }
    page->setTabBarForm(label);
    conversation->setTabBarForm(label);
    tabWidget->setCurrentIndex(index);
    for (SingleMessagingWidget *open : qAsConst(mapOfMessagingWidgets))
        open->setCurrentTab(open == conversation);

    // 21. the delivery tick of the last message
    if (!isNote)
        setConfirmationToTabWidget(convKey, extNo, isConference, label);

    // 22. shown, with the focus in the editor
    if (isMinimized())
        showNormal();
    if (isHidden()) {
        show();
        tabWidget->repaint();
        tabWidget->updateGeometry();
        creatingTab = false;
    }
    // the new page gets its size now, so that its rows are placed for the list they will fill
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    conversation->setTextEditWrittersHeight(80);
    emit hideSearchWidget();
    conversation->getTextEdit()->setFocus();
    activateWindow();
    doIneedTabsList();

    // 23. who may write
    if (isConference && conferenceType == ATTACHMENT_NOTICE) {
        conversation->showTextEdit(owner);
    } else if (hiddenNumber) {
        header->setNoCall(true);
        conversation->setHiddenNumber(true);
        conversation->showTextEdit(false);
    }

    // 24. the group's info panel as the user left it
    if (isConference && (conferenceType == ATTACHMENT_CONFERENCE || (conferenceType == ATTACHMENT_NOTICE && owner))) {
        const bool show = AppGlobals::isMessagingTabsFlag();
        header->setShowMore(show);
        QString groupKey = key;
        showConferenceInfo(groupKey, show);
    } else {
        infoPanelWidth = 0;
    }

    // 25.
    label->setRedDotVisible(true);
    if (ui->widget_list->isVisible())
        ui->widget_list->hide();
}

bool ChatterlyWindow::getDataForTabAndCreateWithCtId(const QString &ctId)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "SELECT ct.name, ct.private, ct.favorite, ct.extno, ct.idextno, ct.im, ct.defaultphoneid, ph.phone_no, "
        "ph.service_id, ph.cmt_type, ph.comment, ph.clir, ph.mobilephone, ph.phoneoid, ct.type FROM  contacts ct "
        "LEFT JOIN phones ph ON ph.contactid = ? WHERE ct.contactid = ?; "));
    query.addBindValue(ctId);
    query.addBindValue(ctId);
    if (!query.exec()) {
        logFailure("ChatterlyWindow::getDataForTabWithCtId", query);
        return false;
    }
    if (!query.next()) {
        qWarning() << "ChatterlyWindow::getDataForTabWithCtId : query without data";
        return false;
    }
    const QString contactType = query.value(QStringLiteral("type")).toString();
    const QString extNo = query.value(3).toString();
    const QString idExtNo = query.value(4).toString();
    const QString name = query.value(0).toString();
    QStringList numbers;
    do {
        const QString number = query.value(7).toString();
        if (!number.isEmpty())
            numbers << number;
    } while (query.next());
    createTab(ctId, name, extNo, idExtNo, contactType, numbers, QString(), 0);
    return true;
}

bool ChatterlyWindow::getDataForTabAndCreateWithoutCtId(const QString &key)
{
    const QString number = key.mid(1);
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT CName, CType FROM history WHERE CNumber = ? ;"));
    query.addBindValue(number);
    if (!query.exec()) {
        logFailure("ChatterlyWindow::getDataForTabAndCreateWithoutCtId", query);
        return false;
    }
    QString name;
    QString type;
    if (query.next()) {
        name = query.value(0).toString();
        type = query.value(1).toString();
    }
    createTab(key, name.isEmpty() ? number : name, key, QString(), QString(), {number}, type, 0);
    return true;
}

bool ChatterlyWindow::getDataForTabAndCreateConference(const QString &key, const QString &name, const QString &parts,
                                                       int type)
{
    const QString id = key.mid(kGroupPrefix.size());
    QString groupName = name.isEmpty() ? findConferenceName(id) : name;
    if (groupName.isEmpty()) {
        qDebug() << "ERROR: brak nazwy konferencji. dam domyslna";
        groupName = tr("Conference");
    }
    createTab(key, groupName, QString(), QString(), QString(), {parts}, QString(), type);
    return true;
}

QString ChatterlyWindow::getContactIdWithExtNo(const QString &extNo)
{
    if (!database.isOpen())
        return QString();
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT contactid FROM contacts WHERE extno = ?; "));
    query.addBindValue(extNo);
    if (!query.exec()) {
        logFailure("ChatterlyWindow::getContactIdWithExtNo", query);
        return QString();
    }
    return query.next() ? query.value(0).toString() : QString();
}

QString ChatterlyWindow::getContactIdWithNumber(const QString &number)
{
    if (!database.isOpen())
        return QString();
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT phones.contactid FROM phones WHERE phones.phone_no = ?; "));
    query.addBindValue(number);
    if (!query.exec()) {
        logFailure("ChatterlyWindow::getContactIdWithNumber", query);
        return QString();
    }
    return query.next() ? query.value(0).toString() : QString();
}

QString ChatterlyWindow::findContactIdForHistoryItem(QString cNumber)
{
    QString id = getContactIdWithExtNo(cNumber);
    if (id.isEmpty())
        id = getContactIdWithNumber(cNumber);
    if (id.isEmpty())
        id = QLatin1Char('U') + cNumber;
    return id;
}

QString ChatterlyWindow::getExtNoFromId(const QString &id)
{
    return contactValue(id, QStringLiteral("SELECT extno FROM contacts WHERE contactid = ?; "),
                        "ChatterlyWindow::getExtNoFromId");
}

QString ChatterlyWindow::getPhoneNoFromId(const QString &id)
{
    return contactValue(id, QStringLiteral("SELECT phone_no FROM phones WHERE contactid = ?; "),
                        "ChatterlyWindow::getPhoneNoFromId");
}

QString ChatterlyWindow::contactValue(const QString &id, const QString &statement, const char *where)
{
    // a group's key and a number without contact ("U" + number) answer for themselves
    if (id.startsWith(kGroupPrefix))
        return id;
    if (id.startsWith(QLatin1Char('U')))
        return id.mid(1);
    QSqlQuery query(database);
    query.prepare(statement);
    query.addBindValue(id);
    if (!query.exec()) {
        logFailure(where, query);
        return QString();
    }
    return query.next() ? query.value(0).toString() : QString();
}

QVariant ChatterlyWindow::getNameForNumber(const QString &number)
{
    return ChatterlySql::nameOfNumber(database, number);
}

bool ChatterlyWindow::isAllHistoryReadForNumber(const QString &number)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND CNumber = ? AND HType != 1 AND "
                                 "HType != 18 AND HType != 20;"));
    query.addBindValue(number);
    if (!query.exec()) {
        logFailure("ChatterlyWindow::isAllHistoryReadForNumber", query);
        return false;
    }
    return !query.next();
}

bool ChatterlyWindow::isAllHistoryReadForConference(const QString &conferenceId)
{
    QString id = conferenceId;
    if (id.startsWith(kGroupPrefix))
        id.remove(0, kGroupPrefix.size());
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND conferenceID = ? AND HType != 1 AND "
                                 "HType != 18 AND HType != 20;"));
    query.addBindValue(id);
    if (!query.exec()) {
        logFailure("ChatterlyWindow::isAllHistoryReadForConference", query);
        return false;
    }
    return !query.next();
}

bool ChatterlyWindow::isAllHistoryReadForNumbers(const QVector<QString> &numbers)
{
    for (const QString &number : numbers) {
        if (!isAllHistoryReadForNumber(number))
            return false;
    }
    return true;
}

bool ChatterlyWindow::hasUnreadForTab(const QString &key)
{
    if (key.startsWith(kGroupPrefix))
        return !isAllHistoryReadForConference(key);
    if (key.startsWith(QLatin1Char('U')))
        return !isAllHistoryReadForNumber(key.mid(1));
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT ct.extno,  ph.phone_no FROM  contacts ct LEFT JOIN phones ph ON ph.contactid = ? "
                                 "WHERE ct.contactid = ?; "));
    query.addBindValue(key);
    query.addBindValue(key);
    if (!query.exec()) {
        logFailure("ChatterlyWindow::hasUnreadForTab", query);
        return false;
    }
    if (!query.next())
        return false;
    qDebug() << "ChatterlyWindow::hasUnreadForTab" << query.executedQuery();
    QVector<QString> numbers;
    if (!query.value(0).toString().isEmpty())
        numbers << query.value(0).toString();
    do {
        if (!query.value(1).toString().isEmpty())
            numbers << query.value(1).toString();
    } while (query.next());
    return !isAllHistoryReadForNumbers(numbers);
}

void ChatterlyWindow::clearSomeoneIsWritingAMessageToUs(const QString &extNo)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT idextno, contactid FROM contacts WHERE extno = ?; "));
    query.addBindValue(extNo);
    if (!query.exec()) {
        qWarning() << "ERROR!!" << "SQL DATABASE can't select '" << query.executedQuery() << query.lastError().text();
        return;
    }
    if (!query.next())
        return;
    if (SingleMessagingWidget *conversation = mapOfMessagingWidgets.value(query.value(1).toString()))
        conversation->stopShowSomeoneIsWriting(extNo);
}

QString ChatterlyWindow::findConferenceName(const QString &conferenceId)
{
    const QString name = HistoryHousekeeping::findConferenceName(database, conferenceId);
    if (!name.isEmpty())
        return name;
    qWarning() << "ChatterlyWindow::findConferenceName no name for the group" << conferenceId;
    return tr("Conference");
}

QString ChatterlyWindow::findConferenceParts(const QString &conferenceId)
{
    return HistoryHousekeeping::findConferenceParts(database, conferenceId);
}

int ChatterlyWindow::findConferenceType(const QString &conferenceId)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT MAX(idX), conferenceType FROM history WHERE conferenceID = ?;"));
    query.addBindValue(HistoryHousekeeping::bareConferenceId(conferenceId));
    if (!query.exec() || !query.next() || query.value(0).isNull())
        return ATTACHMENT_CONFERENCE;
    return query.value(1).toInt();
}

// ---- clicking, closing -------------------------------------------------------------------------

void ChatterlyWindow::onTabWidgetTabBarClicked(int index)
{
    tabClickedRequested(index, true);
    refreshUnreadOnCornerWidget();
}

void ChatterlyWindow::onCurrentChanged(int index)
{
    Q_UNUSED(index)
    refreshUnreadOnCornerWidget();
}

void ChatterlyWindow::onTouchThisTab(TabBarForm *ptr, bool closeIt)
{
    for (int i = 0; i < tabWidget->count(); ++i) {
        auto *page = qobject_cast<ChatterlyTabBackground *>(tabWidget->widget(i));
        if (!page || page->getTabBarForm() != ptr)
            continue;
        if (closeIt) {
            tabCloseRequested(i, true);
            doIneedTabsList();
            refreshUnreadOnCornerWidget();
        } else {
            tabClickedRequested(i, true);
            refreshUnreadOnCornerWidget();
            tabWidget->setCurrentIndex(i);
        }
        return;
    }
}

void ChatterlyWindow::setTabTextColour(QWidget *page, const QColor &colour)
{
    const int index = tabWidget->indexOf(page);
    if (index < 0)
        return;
    tabWidget->tabBar()->setTabTextColor(index, colour);
    // the tab's text is its label: its texts take the colour too
    auto *tabPage = qobject_cast<ChatterlyTabBackground *>(page);
    if (TabBarForm *label = tabPage ? tabPage->getTabBarForm() : nullptr) {
        if (colour == normalColor) {
            label->setPalette(QPalette());
        } else {
            QPalette blink = label->palette();
            blink.setColor(QPalette::WindowText, colour);
            label->setPalette(blink);
        }
    }
}

void ChatterlyWindow::resetReadState(ChatterlyTabBackground *page)
{
    page->resetTabState();
    setTabTextColour(page, normalColor);
    if (TabBarForm *label = page->getTabBarForm())
        label->setUnreadCount(0);
    if (SingleMessagingWidget *conversation = page->getConversation())
        conversation->setUnreadCount(0);
    page->setNewMessageIndicated(false);
    page->setNewCallIndicated(false);
}

void ChatterlyWindow::tabClickedRequested(int index, bool closeTabList)
{
    auto *page = qobject_cast<ChatterlyTabBackground *>(tabWidget->widget(index));
    if (!page) {
        qWarning() << "ChatterlyWindow::tabClickedRequested no page at" << index;
        return;
    }
    for (SingleMessagingWidget *conversation : qAsConst(mapOfMessagingWidgets))
        conversation->setCurrentTab(conversation->getTabBackground() == page);
    if (!addingPartsMode) {
        for (ConferenceDataWidget *panel : qAsConst(mapOfConferenceWidgets))
            panel->cancelDeleteMode();
    }
    QString key = keyOfPage(page);
    if (!key.isEmpty()) {
        if (key.startsWith(kGroupPrefix))
            showConferenceInfo(key, AppGlobals::isMessagingTabsFlag());
        else
            infoPanelWidth = 0;
    }
    SingleMessagingWidget *conversation = page->getConversation();
    if (conversation && conversation->getIsOnBottom()) {
        // only a conversation seen down to its last message counts as read
        mapOfNewMessageTabs.remove(key);
        mapOfNewCallTabs.remove(key);
        resetReadState(page);
        QString number = getExtNoFromId(key);
        if (number.isEmpty())
            number = getPhoneNoFromId(key);
        emit someMessageHasBeenRead(number);
        if (PBXInfo::isXmlVersionBelow36())
            emit someMessageHasBeenRead_OldACQ(getExtNoFromId(key));
    }
    if (closeTabList && ui->widget_list->isVisible())
        ui->widget_list->hide();
}

void ChatterlyWindow::on_tabWidget_currentTabClicked()
{
    auto *current = qobject_cast<ChatterlyTabBackground *>(tabWidget->currentWidget());
    if (!current) {
        qWarning() << "ChatterlyWindow::on_tabWidget_currentTabClicked no current tab";
        return;
    }
    for (SingleMessagingWidget *conversation : qAsConst(mapOfMessagingWidgets))
        conversation->setCurrentTab(conversation->getTabBackground() == current);
    if (!keyOfPage(current).isEmpty())
        tabClickedRequested(tabWidget->currentIndex(), false);
    if (mapOfNewMessageTabs.isEmpty())
        newMessageBlinkTimer->stop();
    if (mapOfNewCallTabs.isEmpty())
        newCallBlinkTimer->stop();
    if (ui->widget_list->isVisible())
        ui->widget_list->hide();
}

void ChatterlyWindow::onTabWidgetTabCloseRequested(int index)
{
    tabCloseRequested(index, true);
    doIneedTabsList();
    refreshUnreadOnCornerWidget();
}

void ChatterlyWindow::tabCloseRequested(int index, bool closeTabList)
{
    qDebug() << "CLOSE PAGE" << index;
    auto *page = qobject_cast<ChatterlyTabBackground *>(tabWidget->widget(index));
    const QString key = keyOfPage(page);
    const bool known = !key.isEmpty();
    mapOfPageWidgets.remove(key);
    SingleMessagingWidget *conversation = mapOfMessagingWidgets.take(key);

    if (conversation && conversation->getIsConference() && conversation->getIsNewConversation()) {
        const auto answer = QMessageBoxMultiLang::question(
            this, tr("Canceling conference"),
            tr("You had created the conference \"%1\" but not send any message. You can discard the conference or "
               "apply to create it without message.")
                .arg(conversation->getContactName().toHtmlEscaped()),
            QMessageBox::Discard | QMessageBox::Apply, QMessageBox::Discard);
        if (answer == QMessageBox::Apply)
            createNewConference(conversation->getContactName(),
                                conversation->getConferenceParts().split(QLatin1Char(';')),
                                conversation->getConferenceId(),
                                tATTACHMENT_CONFERENCE_TYPE(conversation->getConferenceType()));
    }
    bool isGroup = false;
    if (conversation) {
        isGroup = conversation->getIsConference();
        delete conversation;
    } else {
        qDebug() << "ChatterlyWindow::tabCloseRequested no conversation for" << key;
    }

    // the question may have let other tabs close: the page's place is looked up again
    const int now = tabWidget->indexOf(page);
    if (now >= 0) {
        if (QWidget *label = tabWidget->tabBar()->tabButton(now, QTabBar::LeftSide))
            label->deleteLater();
        tabWidget->removeTab(now);
    }
    if (isGroup) {
        if (ConferenceDataWidget *panel = mapOfConferenceWidgets.take(key))
            delete panel;
        else
            qDebug() << "ChatterlyWindow::tabCloseRequested no group panel for" << key;
    }
    if (known)
        forgetHeader(key);
    emit stopTrayNotification();

    if (known) {
        newMessageBlinkTimer->stop();
        newCallBlinkTimer->stop();
        mapOfNewCallTabs.remove(key);
        mapOfNewMessageTabs.remove(key);
        if (!mapOfNewMessageTabs.isEmpty())
            newMessageBlinkTimer->start(blinkMs);
        if (!mapOfNewCallTabs.isEmpty())
            newCallBlinkTimer->start(blinkMs);
        delete page;
    } else {
        qDebug() << "ChatterlyWindow::tabCloseRequested no page in the map at" << index;
    }
    if (mapOfPageWidgets.isEmpty() && isVisible()) {
        ui->widget_list->hide();
        close();
    }
    if (closeTabList && ui->widget_list->isVisible())
        ui->widget_list->hide();
}

// ---- the corner button and the list of all tabs ------------------------------------------------

bool ChatterlyWindow::isTabWhollyVisible(int index) const
{
    const QRect rect = tabWidget->tabBar()->tabRect(index);
    const int width = tabWidget->tabBar()->width();
    return !(rect.left() < 0 || rect.left() > width || rect.right() > width);
}

bool ChatterlyWindow::doIneedTabsList()
{
    if (!cornerWidget) {
        qWarning() << "ERROR: cornerWidget = null !!!";
        return false;
    }
    tabWidget->setCornerWidget(nullptr, Qt::TopRightCorner);
    bool hidden = false;
    for (int i = 0; i < tabWidget->count() && !hidden; ++i)
        hidden = !isTabWhollyVisible(i);
    if (tabWidget->count() >= 2 && hidden) {
        tabWidget->setCornerWidget(cornerWidget, Qt::TopRightCorner);
        ui->widget_corner->show();
        return true;
    }
    ui->widget_list->hide();
    ui->widget_corner->hide();
    return false;
}

void ChatterlyWindow::refreshUnreadOnCornerWidget()
{
    if (!tabWidget->cornerWidget(Qt::TopRightCorner))
        return;
    bool unreadHidden = false;
    for (int i = 0; i < tabWidget->count() && !unreadHidden; ++i) {
        if (isTabWhollyVisible(i))
            continue;
        auto *page = qobject_cast<ChatterlyTabBackground *>(tabWidget->widget(i));
        unreadHidden = page && page->getTabBarForm() && page->getTabBarForm()->getUnreadCount() > 0;
    }
    ui->pushButton_corner->setIcon(QIcon(unreadHidden ? QStringLiteral(":/Icons/mobile/drawable-mdpi/expand36rd.png")
                                                      : QStringLiteral(":/Icons/mobile/drawable-mdpi/expand36.png")));
}

void ChatterlyWindow::onCornerButtonReleased()
{
    if (ui->widget_list->isVisible()) {
        ui->widget_list->hide();
        return;
    }
    QTableWidget *table = ui->tableWidget_allTabs;
    for (int row = 0; row < table->rowCount(); ++row)
        table->removeCellWidget(row, 0);
    const QSize filled = fillAllTabList();
    // the list hangs 5 pixels below the corner button, its right edge under the button's
    const QPoint cornerTopLeft = cornerWidget->mapTo(this, QPoint(0, 0));
    const int top = cornerTopLeft.y() + cornerWidget->height() + 5;
    const int tableTop = top + table->y();
    if (ui->widget_list->height() < filled.height()) {
        const int h = filled.height();
        ui->widget_list->setFixedHeight(h < height() - tableTop - 30 ? h + 5 : height() - tableTop - 25);
    }
    ui->widget_list->setFixedWidth(filled.width());
    table->setFixedWidth(filled.width() - 2);
    ui->widget_list->move(cornerTopLeft.x() + cornerWidget->width() - ui->widget_list->width(), top);
    ui->widget_list->raise();
    ui->widget_list->show();
}

QSize ChatterlyWindow::fillAllTabList()
{
    QTableWidget *table = ui->tableWidget_allTabs;
    table->setRowCount(0);
    int width = 130;
    int height = 0;
    QList<SingleAllTabListForm *> rows;
    for (int i = 0; i < tabWidget->count(); ++i) {
        auto *page = qobject_cast<ChatterlyTabBackground *>(tabWidget->widget(i));
        auto *row = new SingleAllTabListForm(table);
        connect(row, &SingleAllTabListForm::closeTab, this, &ChatterlyWindow::onCloseTabFromTabList);
        const int need = row->setTabText(page ? page->getTabName() : QString());
        row->setUnreadCount(page && page->getTabBarForm() ? page->getTabBarForm()->getUnreadCount() : 0);
        row->setIndex(i);
        table->setRowCount(i + 1);
        table->setCellWidget(i, 0, row);
        width = qMax(width, need);
        height += table->rowHeight(i);
        rows << row;
    }
    for (SingleAllTabListForm *row : qAsConst(rows))
        row->setFixedWidth(width);
    return QSize(width, height);
}

void ChatterlyWindow::onCellClicked(int row, int col)
{
    Q_UNUSED(col)
    ui->widget_list->hide();
    tabClickedRequested(row, true);
    tabWidget->setCurrentIndex(row);
}

void ChatterlyWindow::onCloseTabFromTabList(int idx)
{
    tabCloseRequested(idx, false);
    fillAllTabList();
    doIneedTabsList();
}

void ChatterlyWindow::onIndicatorTabClicked(QWidget *page)
{
    qDebug() << "ChatterlyWindow::onIndicatorTabClicked" << page;
}

// ---- new-message and new-call indication -------------------------------------------------------

void ChatterlyWindow::setIndicateNewMessageOnTab(QString id, QWidget *page)
{
    auto *tabPage = qobject_cast<ChatterlyTabBackground *>(page);
    if (!mapOfNewMessageTabs.contains(id)) {
        if (!tabPage)
            return;
        tabPage->addNewMessageState();
        mapOfNewMessageTabs.insert(id, tabPage);
    } else {
        mapOfNewMessageTabs.value(id)->addNewMessageState();
    }
    if (!newMessageBlinkTimer->isActive())
        newMessageBlinkTimer->start(blinkMs);
}

void ChatterlyWindow::setIndicateNewCallOnTab(QString id, QWidget *page)
{
    auto *tabPage = qobject_cast<ChatterlyTabBackground *>(page);
    if (!mapOfNewCallTabs.contains(id)) {
        if (!tabPage)
            return;
        tabPage->addNewCallState();
        mapOfNewCallTabs.insert(id, tabPage);
    } else {
        mapOfNewCallTabs.value(id)->addNewCallState();
    }
    if (!newCallBlinkTimer->isActive())
        newCallBlinkTimer->start(blinkMs);
}

void ChatterlyWindow::toggleNewMessageIndication()
{
    for (ChatterlyTabBackground *page : qAsConst(mapOfNewMessageTabs)) {
        if (page->isNewMessageIndicated()) {
            const bool callToo = page->tabState() == ChatterlyTabBackground::NEWMESSAGEandCALL && page->isNewCallIndicated();
            setTabTextColour(page, callToo ? highlightColor : normalColor);
            page->setNewMessageIndicated(false);
        } else {
            setTabTextColour(page, highlightColor);
            page->setNewMessageIndicated(true);
        }
    }
    tabWidget->update();
}

void ChatterlyWindow::toggleNewCallIndication()
{
    for (ChatterlyTabBackground *page : qAsConst(mapOfNewCallTabs)) {
        // a tab with a message too blinks by the message timer
        if (page->tabState() == ChatterlyTabBackground::NEWMESSAGEandCALL)
            continue;
        if (page->isNewCallIndicated()) {
            setTabTextColour(page, normalColor);
            page->setNewCallIndicated(false);
            page->setNewMessageIndicated(false);
        } else {
            setTabTextColour(page, highlightColor);
            page->setNewCallIndicated(true);
        }
    }
    tabWidget->update();
}

void ChatterlyWindow::clearNewMessage(QString contactId)
{
    SingleMessagingWidget *conversation = mapOfMessagingWidgets.value(contactId);
    ChatterlyTabBackground *page = mapOfPageWidgets.value(contactId);
    if (conversation && page) {
        const QString key = keyOfPage(page);
        if (mapOfNewMessageTabs.remove(key) + mapOfNewCallTabs.remove(key) > 0)
            resetReadState(page);
    }
    if (mapOfNewMessageTabs.isEmpty())
        newMessageBlinkTimer->stop();
    if (mapOfNewCallTabs.isEmpty())
        newCallBlinkTimer->stop();
    emit stopTrayNotification();
}

// ---- keys, pop-up clicks -----------------------------------------------------------------------

void ChatterlyWindow::keyPressEvent(QKeyEvent *event)
{
    auto *page = qobject_cast<ChatterlyTabBackground *>(tabWidget->currentWidget());
    if (page && page->getConversation() && page->getConversation()->handleKeyPress(event))
        return;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if ((event->key() == Qt::Key_C || event->key() == Qt::Key_Insert) && mods == Qt::ControlModifier) {
        copyTextToClipboard(selectedText);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChatterlyWindow::mousePressEvent(QMouseEvent *event)
{
    qDebug() << "ChatterlyWindow::mousePressEvent";
    QWidget::mousePressEvent(event);
}

void ChatterlyWindow::reactToMessageBoxClicked(QString contactId)
{
    readMessagesFromInternalBuffor();
    if (ChatterlyTabBackground *page = mapOfPageWidgets.value(contactId)) {
        tabWidget->setCurrentWidget(page);
        on_tabWidget_currentTabClicked();
        if (SingleMessagingWidget *conversation = mapOfMessagingWidgets.value(contactId))
            conversation->onGoToUnseen();
    }
    if (isMinimized())
        showNormal();
    if (tabWidget->count() == 0) {
        qWarning() << "ChatterlyWindow::reactToMessageBoxClicked() : NO TABS TO BE DISPLAYED";
        hide();
    } else if (isHidden()) {
        show();
    }
    emit hideSearchWidget();
    activateWindow();
    creatingTab = false;
}

void ChatterlyWindow::reactToMessageBoxClickedParam(bool fromManyUsers, int msgCnt, int callCnt, QString contactId)
{
    if (fromManyUsers)
        emit showHistoryView();
    else if (msgCnt != 0)
        reactToMessageBoxClicked(contactId);
    else if (callCnt != 0)
        emit reactToMessageBoxClickedNewCall();
    messageBuffer.clear();
}

void ChatterlyWindow::reactToCallClicked()
{
}

// ---- geometry and the own connection -----------------------------------------------------------

void ChatterlyWindow::moveEvent(QMoveEvent *event)
{
    geometryTimer->stop();
    geometryTimer->start();
    QWidget::moveEvent(event);
}

void ChatterlyWindow::resizeEvent(QResizeEvent *event)
{
    doIneedTabsList();
    geometryTimer->stop();
    geometryTimer->start();
    QWidget::resizeEvent(event);
}

void ChatterlyWindow::checkIfGeometryChanged()
{
    geometryTimer->stop();
    if (isMaximized() || isFullScreen() || isMinimized())
        return;
    const QRect frame = frameGeometry();
    settings->setChatterlyWindowGeometryToDB(QRect(frame.x(), frame.y(), width() - infoPanelWidth, height()));
}

void ChatterlyWindow::restoreGeometry()
{
    const QRect stored = settings->getChatterlyWindowGeometryFromDB();
    if (stored.isEmpty()) {
        settings->setChatterlyWindowGeometryToDB(frameGeometry());
        return;
    }
    resize(stored.width(), stored.height());
    move(stored.x(), stored.y());
    if (!QGuiApplication::screenAt(QRect(stored.topLeft(), size()).center())) {
        // on no screen: near the top right of the screen under the mouse, else of the first one
        QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
        move(area.right() - width() - 300, area.top() + 100);
        settings->setChatterlyWindowGeometryToDB(frameGeometry());
    }
    if (isVisible())
        activateWindow();
}

void ChatterlyWindow::clearOldDBConnection(QString name)
{
    qDebug() << "ChatterlyWindow::clearOldDBConnection" << name;
    while (tabWidget->count() > 0) {
        QWidget *page = tabWidget->widget(0);
        tabWidget->removeTab(0);
        delete page;
    }
    mapOfPageWidgets.clear();
    mapOfMessagingWidgets.clear();
    mapOfMenuWidgets.clear();
    menuKeysByExtension.clear();
    mapOfConferenceWidgets.clear();
    mapOfNewMessageTabs.clear();
    mapOfNewCallTabs.clear();
    newMessageBlinkTimer->stop();
    newCallBlinkTimer->stop();
    if (database.isOpen())
        PastedPictures::removeFinished(database, true);
    // the connection is the thread's, shared with the other windows: only the handle goes here
    database = QSqlDatabase();
    emit cleared(componentBit);
    close();
}

void ChatterlyWindow::resetOldConnection(QString id)
{
    if (!DBConnection::openDBConnection(database, id))
        emit errorWhileConnectingToDb();
    else
        PastedPictures::removeFinished(database);
    restoreGeometry();
    AppGlobals::setMessagingTabsFlag(true);
    emit restarted(componentBit);
}

void ChatterlyWindow::closeEvent(QCloseEvent *event)
{
    hide();
    ui->widget_list->hide();
    for (int n = tabWidget->count() - 1; n >= 0; --n) {
        tabCloseRequested(n, true);
        doIneedTabsList();
        refreshUnreadOnCornerWidget();
    }
    QWidget::closeEvent(event);
}

// ---- services for the tabs ---------------------------------------------------------------------

void ChatterlyWindow::showConferenceInfo(QString &key, bool show)
{
    const QString groupKey = key.startsWith(kGroupPrefix) ? key : kGroupPrefix + key;
    ConferenceDataWidget *panel = mapOfConferenceWidgets.value(groupKey);
    if (!panel || !panel->isInfoPanelAllowed())
        return;
    if (QWidget *info = panel->getInfoPanel())
        info->setVisible(show);
    AppGlobals::setMessagingTabsFlag(show);
    if (database.isOpen())
        settings->setShowConferenceInfoToDB(show);
    infoPanelWidth = show ? infoPanelShownWidth : 0;
}

void ChatterlyWindow::onSelectedText(QString s)
{
    selectedText = s;
}

void ChatterlyWindow::onOpenImageViewer(QString image)
{
    imageViewer->openImage(image);
}

void ChatterlyWindow::onOpenBrowser(QString idExtNo)
{
    if (ChatterlyTabBackground *page = mapOfPageWidgets.value(idExtNo))
        page->openBrowser();
}

void ChatterlyWindow::onOpenSearchWidget()
{
    auto *page = qobject_cast<ChatterlyTabBackground *>(tabWidget->currentWidget());
    if (page && page->getConversation())
        page->getConversation()->onOpenSerachWidget();
}

void ChatterlyWindow::onPlayRec(QString hId)
{
    if (connected) {
        emit playRec(hId);
        return;
    }
    QMessageBoxMultiLang::information(this, tr("Error"), tr("No PBX connection."), QMessageBox::Ok, QMessageBox::Ok);
}

void ChatterlyWindow::onEmojiLastChanged()
{
    for (SingleMessagingWidget *conversation : qAsConst(mapOfMessagingWidgets))
        conversation->refreshRecentEmojis();
}

void ChatterlyWindow::onEmojiLockChanged(bool current)
{
    for (SingleMessagingWidget *conversation : qAsConst(mapOfMessagingWidgets))
        conversation->showEmojiLockState(current);
}

void ChatterlyWindow::onSetFocusToWriteMessage()
{
    for (SingleMessagingWidget *conversation : qAsConst(mapOfMessagingWidgets))
        conversation->setFocusToTextEditWriteMessage();
}

void ChatterlyWindow::onRefershLoactionPermission(QString contactId, QString contactExtNo)
{
    QString expiry;
    const int permission = AppGlobals::gpsPermission(contactExtNo, &expiry);
    for (MessagingMenuWidget *header : headersFor(contactId))
        header->refreshGpsButton(true, permission);
}

void ChatterlyWindow::setEnterIsSending(bool on)
{
    if (database.isOpen())
        settings->setEnterSends(on);
    emit enterIsSending(on);
}

void ChatterlyWindow::onNotificationSilenceChange(QString cid, bool silence)
{
    const bool group = cid.startsWith(kGroupPrefix);
    QList<MessagingMenuWidget *> headers = headersFor(group ? cid.mid(kGroupPrefix.size()) : cid);
    if (MessagingMenuWidget *own = mapOfMenuWidgets.value(cid)) {
        if (!headers.contains(own))
            headers << own;
    }
    for (MessagingMenuWidget *header : qAsConst(headers))
        header->showButtonSilence(silence);
    if (!group)
        return;
    if (ConferenceDataWidget *panel = mapOfConferenceWidgets.value(cid))
        panel->setSilenceState(silence);
    ChatterlyTabBackground *page = mapOfPageWidgets.value(cid);
    if (page && page->getTabBarForm() && page->getConversation())
        page->getTabBarForm()->setConferenceIcon(page->getConversation()->getConferenceType(), silence);
}

void ChatterlyWindow::onCallPartClicked(QString conferenceId, QString part)
{
    Q_UNUSED(conferenceId)
    emit callPartClicked(part);
}

void ChatterlyWindow::onSendStartConferenceCallSlot(QString conferenceId)
{
    Q_UNUSED(conferenceId)
}

// ---- what the messaging flows carry out --------------------------------------------------------

void ChatterlyWindow::onButtonSendMessageClicked(QString number, QString text, SingleMessagingWidget *widget,
                                                 QString conferenceCmd)
{
    if (!widget)
        return;
    const auto newMessage = [&text](const QString &to, bool sms) { return newOutgoingMessage(to, text, sms); };
    QVector<QSharedPointer<Message>> messages;
    if (widget->getIsConference()) {
        const QString groupId = widget->getConferenceId();
        QString parts;
        QString name;
        if (widget->getIsNewConversation()) {
            parts = widget->getConferenceParts();
            name = widget->getContactName();
            createNewConference(name, parts.split(QLatin1Char(';')), groupId,
                                tATTACHMENT_CONFERENCE_TYPE(widget->getConferenceType()));
        } else {
            parts = findConferenceParts(groupId);
            name = findConferenceName(groupId);
        }
        if (parts.isEmpty())
            return;
        messages = groupMessages(participantsButMe(parts), text, conferenceCmd, groupId, name, parts,
                                 widget->getConferenceType());
    } else {
        if (text.isEmpty()) {
            widget->setFocusToTextEditWriteMessage();
            return;
        }
        const bool sms = widget->getIsSmsMode();
        messages << newMessage(sms ? widget->getCurrentNumber() : number, sms);
    }
    // Stored before the requests leave, every copy of a group message at once: a quit or a crash
    // while the PBX has not answered leaves them in the history, waiting (the PBX's record
    // replaces each when it comes back).
    const bool together = messages.size() > 1 && database.transaction();
    int firstIdX = -1;
    for (const QSharedPointer<Message> &m : qAsConst(messages)) {
        const int idX = insertToTableHistory_Messages(m);
        if (firstIdX < 0)
            firstIdX = idX;
    }
    if (together && !database.commit()) {
        qWarning() << "ChatterlyWindow::onButtonSendMessageClicked :" << database.lastError().text();
        database.rollback();
        firstIdX = -1;
    }
    for (const QSharedPointer<Message> &m : qAsConst(messages))
        emit buttonSendMessageClicked(m);
    if (firstIdX >= 0) {
        emit updateHistoryModel();
        ChatterlyPreviousConversationGetter(widget, &database).refreshConversations(firstIdX);
    }
}

int ChatterlyWindow::insertToTableHistory_Messages(QSharedPointer<Message> message)
{
    const QVariant name =
        message->getConferenceName().isEmpty() ? getNameForNumber(message->getNumber()) : message->getConferenceName();
    return ChatterlySql::insertOwnMessageRow(database, *message, name, ChatterlySql::MessageSending);
}

void ChatterlyWindow::resendMessage(QString smsId)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "SELECT CNumber, text, type, typeSMS, HType, conferenceID, conferenceMSGId, conferenceParts, conferenceName, "
        "conferenceType FROM history WHERE smsId = ? AND source = 2 AND Status = ? AND HType IN (18, 20) LIMIT 1;"));
    query.addBindValue(smsId);
    query.addBindValue(ChatterlySql::MessageNotSent);
    if (!query.exec() || !query.next()) {
        qWarning() << "ChatterlyWindow::resendMessage : no message marked not sent" << smsId << query.lastError().text();
        // the mark was taken away meanwhile (the PBX's history brought the message): the row
        // shows what the message is now
        if (auto *widget = qobject_cast<SingleMessagingWidget *>(sender()))
            widget->refreshOwnMessage(smsId, QString());
        return;
    }
    const bool sms = query.value(4).toInt() == 20;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QSharedPointer<Message> m(new Message);
    m->setSMSId(smsId);
    m->setUnread(true);
    m->setKind(query.value(4).toInt());
    m->setNumber(query.value(0).toString());
    m->setText(query.value(1).toString());
    m->setType(query.value(2).toString());
    m->setTypeSMS(query.value(3).toString());
    m->setTime(sms ? QStringLiteral("35") : now);
    m->setTime2(now);
    if (!query.value(5).toString().isEmpty()) {
        m->setConferenceId(query.value(5).toString());
        m->setConferenceMsgId(query.value(6).toString());
        m->setConferenceParts(query.value(7).toString());
        m->setConferenceName(query.value(8).toString());
        m->setConferenceType(query.value(9).toInt());
    }
    query.finish();
    // waiting for the PBX again until it answers
    QSqlQuery update(database);
    update.prepare(QStringLiteral("UPDATE history SET Status = ? WHERE smsId = ? AND source = 2 AND Status = ?;"));
    update.addBindValue(ChatterlySql::MessageResent);
    update.addBindValue(smsId);
    update.addBindValue(ChatterlySql::MessageNotSent);
    if (!update.exec())
        qWarning() << "ChatterlyWindow::resendMessage :" << update.lastError().text();
    emit buttonSendMessageClicked(m);
    emit updateHistoryModel();
    for (auto it = mapOfMessagingWidgets.cbegin(); it != mapOfMessagingWidgets.cend(); ++it) {
        if (it.value() == sender())
            loadNewestPage(it.key());
    }
}

void ChatterlyWindow::onLocalMessageChanged(QString ctId, QString smsId)
{
    Q_UNUSED(smsId)
    // the open conversation shows the row's new state (a "not sent" mark, or waiting again)
    if (SingleMessagingWidget *widget = mapOfMessagingWidgets.value(ctId)) {
        loadNewestPage(ctId);
        refreshTick(ctId, widget);
    }
}

void ChatterlyWindow::appendMessageChanges(QString ctId, bool isConference, QString mId, bool includeAllOlderMid)
{
    SingleMessagingWidget *widget = mapOfMessagingWidgets.value(ctId);
    if (!widget)
        return;
    setConfirmationToTabWidget(ctId, widget->getContactExtNo(), isConference, widget->getTabBarForm());
    if (!PBXInfo::isXmlVersion36())
        return;
    widget->appendMessageChanges(mId, isConference, includeAllOlderMid);
    if (isConference)
        refreshStateOfReadForConferencePartsOneArg(HistoryHousekeeping::bareConferenceId(ctId));
}

QSharedPointer<Message> ChatterlyWindow::newOutgoingMessage(const QString &to, const QString &text, bool sms)
{
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QSharedPointer<Message> m(new Message);
    m->calculateSMSId();
    m->setUnread(true);
    m->setKind(sms ? QStringLiteral("SmsOut") : QStringLiteral("ChatOut"));
    m->setNumber(to);
    m->setType(sms ? QStringLiteral("External") : QStringLiteral("Internal"));
    if (sms)
        m->setTypeSMS(QStringLiteral("Normal"));
    // an SMS request carries "35" as its time
    m->setTime(sms ? QStringLiteral("35") : now);
    m->setTime2(now);
    m->setText(encodableText(text));
    return m;
}

QString ChatterlyWindow::encodableText(QString text)
{
    // half of a surrogate pair (pasted, or left by a cut elsewhere) has no UTF-8 form: the request
    // would carry an empty text and the history a column no reader can decode
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

QVector<QSharedPointer<Message>> ChatterlyWindow::groupMessages(const QStringList &recipients, const QString &text,
                                                                const QString &systemMsg, const QString &groupId,
                                                                const QString &name, const QString &parts, int type)
{
    QString groupMessageId;
    Message().calculateSMSId(groupMessageId);
    QVector<QSharedPointer<Message>> messages;
    for (const QString &to : recipients) {
        QSharedPointer<Message> m = newOutgoingMessage(to, text, false);
        m->setConferenceName(name);
        m->setConferenceId(HistoryHousekeeping::bareConferenceId(groupId));
        m->setConferenceMsgId(groupMessageId);
        m->setConferenceParts(parts);
        m->setConferenceType(type);
        if (!systemMsg.isEmpty())
            m->setSystemMsg(systemMsg);
        messages << m;
    }
    return messages;
}

QStringList ChatterlyWindow::participantsButMe(const QString &parts)
{
    QStringList list;
    for (QString entry : parts.split(QLatin1Char(';'))) {
        if (entry.isEmpty())
            continue;
        if (entry.startsWith(QLatin1Char('l'), Qt::CaseInsensitive))
            entry = entry.toLower().remove(QLatin1Char('l'));
        if (entry != UserInfo::catalogNumber())
            list << entry;
    }
    return list;
}

QStringList ChatterlyWindow::recipientsAfterOwner(const QStringList &entries)
{
    QStringList list;
    for (int i = 1; i < entries.size(); ++i) {
        QString entry = entries.at(i);
        if (entry.startsWith(QLatin1Char('l'), Qt::CaseInsensitive))
            entry.remove(0, 1);
        if (!entry.isEmpty())
            list << entry;
    }
    return list;
}

void ChatterlyWindow::sendGroupNotices(const QVector<QSharedPointer<Message>> &messages)
{
    // not stored here: the PBX's history brings them back (below 3.6 the PBX does not, so the
    // open conversation shows them from the message itself)
    for (const QSharedPointer<Message> &m : messages) {
        emit buttonSendMessageClicked(m);
        if (!PBXInfo::isXmlVersion36())
            readMessageFromMyself(m);
    }
}

void ChatterlyWindow::newConferenceBegin(QString name, QStringList parts, tATTACHMENT_CONFERENCE_TYPE type)
{
    QString id;
    Message().calculateSMSId(id);
    QString text;
    for (const QString &entry : qAsConst(parts))
        text += entry + QLatin1Char(';');
    createNewMessagingTabFromContactList(QVariant(kGroupPrefix + id), name, text, type);
    raiseWindow(false);
}

void ChatterlyWindow::createNewConference(QString name, QStringList parts, QString conferenceID,
                                          tATTACHMENT_CONFERENCE_TYPE type)
{
    QStringList entries;
    for (const QString &entry : qAsConst(parts)) {
        if (!entry.isEmpty())
            entries << entry;
    }
    const QString list = entries.join(QLatin1Char(';'));
    sendGroupNotices(groupMessages(recipientsAfterOwner(parts), QString(), QStringLiteral("ADD ") + list, conferenceID,
                                   name, list, type));
}

void ChatterlyWindow::onMessageTextIsBeingWrittenInConference(QString conferenceKey)
{
    const QStringList list = participantsButMe(findConferenceParts(conferenceKey));
    if (!list.isEmpty())
        emit messageTextIsBeingWrittenInConference(conferenceKey, list);
}

void ChatterlyWindow::someoneIsWritingAMessageToUs(QString contactId)
{
    if (SingleMessagingWidget *widget = mapOfMessagingWidgets.value(contactId))
        widget->setSomeoneIsWriting(QString(), false);
}

void ChatterlyWindow::someoneIsWritingAMessageToUsInConference(QString conferenceID, QString number)
{
    const QString key = kGroupPrefix + HistoryHousekeeping::bareConferenceId(conferenceID);
    SingleMessagingWidget *widget = mapOfMessagingWidgets.value(key);
    ConferenceDataWidget *panel = mapOfConferenceWidgets.value(key);
    if (!widget && !panel)
        return;
    // only a participant's notice is shown
    QStringList participants;
    for (const QString &entry : findConferenceParts(key).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        participants << HistoryHousekeeping::bareParticipant(entry);
    if (!participants.contains(number))
        return;
    if (widget)
        widget->setSomeoneIsWriting(number, true);
    if (panel)
        panel->setPartIsWriting(true, number);
}

void ChatterlyWindow::clearSomeoneIsWritingAMessageToUsInConference(const QString &key, const QString &number)
{
    const QString groupKey = kGroupPrefix + HistoryHousekeeping::bareConferenceId(key);
    if (SingleMessagingWidget *widget = mapOfMessagingWidgets.value(groupKey))
        widget->stopShowSomeoneIsWriting(number, true);
    if (ConferenceDataWidget *panel = mapOfConferenceWidgets.value(groupKey))
        panel->setPartIsWriting(false, number);
}

void ChatterlyWindow::onUploadAttachedFile(QString contactExtNo, SingleMessagingWidget *widgetSending, QString file)
{
    qDebug() << "ChatterlyWindow::onUploadAttachedFile" << contactExtNo << file;
    if (!widgetSending)
        return;
    // the transfers write the rows and start the upload; the conversation shows the file when
    // its row exists
    for (const QSharedPointer<Message> &m : fileMessages(contactExtNo, widgetSending, file))
        emit uploadAttachedFileStart(m);
}

QVector<QSharedPointer<Message>> ChatterlyWindow::fileMessages(const QString &contactExtNo,
                                                               SingleMessagingWidget *widget, const QString &file)
{
    if (!widget->getIsConference()) {
        QSharedPointer<Message> m = newOutgoingMessage(contactExtNo, QString(), false);
        m->setFileName(file);
        m->setFileFlag(false);
        return {m};
    }
    const QString groupId = widget->getConferenceId();
    QString parts = findConferenceParts(groupId);
    QString name = findConferenceName(groupId);
    // a group begun here has no row yet: its own participants, as the announcement named them
    if (parts.isEmpty() && widget->getIsNewConversation()) {
        parts = widget->getConferenceParts();
        name = widget->getContactName();
    }
    QVector<QSharedPointer<Message>> messages =
        groupMessages(participantsButMe(parts), QString(), QString(), groupId, name, parts, widget->getConferenceType());
    // one file for every copy: the first asks for the file's row, the others find it
    const QString fileId = FileTransferManager::generateFileId();
    for (int i = 0; i < messages.size(); ++i) {
        messages.at(i)->setFileName(file);
        messages.at(i)->setFileId(fileId);
        messages.at(i)->setFileFlag(i > 0);
    }
    return messages;
}

SingleMessagingWidget *ChatterlyWindow::openConversationOfAttachment(qlonglong attachmentId, QString *mId,
                                                                    QSqlRecord *attachment)
{
    if (mapOfMessagingWidgets.isEmpty() || !database.isOpen())
        return nullptr;
    QSqlQuery query(database);
    // the first row that statement finds for the attachment
    const auto firstRow = [&query, attachmentId](const QString &statement) {
        query.prepare(statement);
        query.addBindValue(attachmentId);
        if (!query.exec()) {
            logFailure("ChatterlyWindow::openConversationOfAttachment", query);
            return false;
        }
        return query.next();
    };
    if (!firstRow(QStringLiteral("SELECT CNumber, MId, conferenceID FROM history WHERE attachmentID = ?;")))
        return nullptr;
    const QString number = query.value(0).toString();
    const QString groupId = query.value(2).toString();
    *mId = query.value(1).toString();
    query.finish();
    QString key;
    if (!groupId.isEmpty())
        key = kGroupPrefix + HistoryHousekeeping::bareConferenceId(groupId);
    else if (!number.isEmpty())
        key = findContactIdForHistoryItem(number);
    else
        qDebug() << "ChatterlyWindow::openConversationOfAttachment : no number for the row of" << attachmentId;
    SingleMessagingWidget *widget = mapOfMessagingWidgets.value(key);
    // an older PBX: the conversation shows the new state when it is next read
    if (!widget || !PBXInfo::isXmlVersion36())
        return nullptr;
    if (!firstRow(QStringLiteral("SELECT type, state, subType, directory FROM attachments WHERE id = ?;")))
        return nullptr;
    *attachment = query.record();
    return widget;
}

void ChatterlyWindow::onMapDownloadSuccess(int fd)
{
    QString mId;
    QSqlRecord row;
    if (SingleMessagingWidget *widget = openConversationOfAttachment(fd, &mId, &row))
        widget->appendMapChanges(mId, row.value(3).toString());
}

void ChatterlyWindow::refreshSingleMessagingWidgetsAfterFileDownloaded(qlonglong fid)
{
    qDebug() << "ChatterlyWindow::refreshSingleMessagingWidgetsAfterFileDownloaded REFRESH" << fid;
    QString mId;
    QSqlRecord row;
    if (SingleMessagingWidget *widget = openConversationOfAttachment(fid, &mId, &row))
        widget->appendFileChanges(mId, row.value(0).toInt(), row.value(1).toInt(), row.value(2).toInt(),
                                  row.value(3).toString());
}

void ChatterlyWindow::refreshStateOfReadForConferencePartsOneArg(QString conferenceID)
{
    refreshStateOfReadForConferenceParts(QString(), conferenceID);
}

void ChatterlyWindow::refreshStateOfReadForConferenceParts(QString parts, QString conferenceId)
{
    const QString groupId = HistoryHousekeeping::bareConferenceId(conferenceId);
    ConferenceDataWidget *panel = mapOfConferenceWidgets.value(kGroupPrefix + groupId);
    if (!panel)
        return;
    if (parts.isEmpty())
        parts = findConferenceParts(groupId);
    for (const QString &entry : parts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString number = HistoryHousekeeping::bareParticipant(entry);
        QSqlQuery query(database);
        query.prepare(QStringLiteral(
            "SELECT Status, Report, Unread FROM history WHERE conferenceID = ? AND HType = 18 AND CNumber = ?;"));
        query.addBindValue(groupId);
        query.addBindValue(number);
        if (!query.exec()) {
            qWarning() << "ERROR sql read" << query.lastError().text();
            continue;
        }
        // the least advanced of the user's messages to that participant; none: nothing to read
        int state = SingleMessagingWidget::Read;
        while (query.next())
            state = qMin(state, SingleMessagingWidget::chooseConfirmationIconCodeForChat(
                                    query.value(0).toInt(), query.value(1).toInt(), query.value(2).toBool()));
        panel->setPartReadState(number, state);
    }
}

void ChatterlyWindow::setConfirmationToTabWidget(QString convKey, QString extNo, bool isConference, TabBarForm *label)
{
    if (!label) {
        qDebug() << "ChatterlyWindow::setConfirmationToTabWidget : no tab label" << convKey;
        return;
    }
    QSqlQuery query(database);
    if (isConference) {
        query.prepare(QStringLiteral("SELECT Status, Report, Unread FROM history WHERE conferenceID = ? AND HType = 18 "
                                     "ORDER BY idX;"));
        query.addBindValue(HistoryHousekeeping::bareConferenceId(convKey));
        if (!query.exec()) {
            logFailure("ChatterlyWindow::setConfirmationToTabWidget", query);
            return;
        }
        bool any = false;
        int best = SingleMessagingWidget::Read;
        int status = 0, report = 0;
        bool unread = false;
        while (query.next()) {
            any = true;
            const int code = SingleMessagingWidget::chooseConfirmationIconCodeForChat(
                query.value(0).toInt(), query.value(1).toInt(), query.value(2).toBool());
            if (code < best) {
                best = code;
                status = query.value(0).toInt();
                report = query.value(1).toInt();
                unread = query.value(2).toBool();
            }
        }
        if (any)
            label->setConfirmation(status, report, unread, false);
        else
            label->resetConfirmation();
        return;
    }
    if (extNo.isEmpty())
        label->resetConfirmation();
    query.prepare(QStringLiteral("SELECT HType, Unread, Report, Status FROM history WHERE CNumber = ? AND HType IN "
                                 "(18, 20) ORDER BY idX DESC LIMIT 1;"));
    query.addBindValue(extNo);
    if (!query.exec()) {
        logFailure("ChatterlyWindow::setConfirmationToTabWidget", query);
        return;
    }
    if (query.next())
        label->setConfirmation(query.value(3).toInt(), query.value(2).toInt(), query.value(1).toBool(),
                               query.value(0).toInt() == 20);
    else
        label->resetConfirmation();
}

void ChatterlyWindow::onConferenceGroupCreate(QString conferenceId)
{
    const QString key = conferenceId.startsWith(kGroupPrefix) ? conferenceId : kGroupPrefix + conferenceId;
    SingleMessagingWidget *widget = mapOfMessagingWidgets.value(key);
    QString name;
    QString parts;
    if (widget && widget->getIsNewConversation()) {
        name = widget->getContactName();
        parts = widget->getConferenceParts();
        createNewConference(name, parts.split(QLatin1Char(';')), conferenceId,
                            tATTACHMENT_CONFERENCE_TYPE(widget->getConferenceType()));
    } else {
        if (!widget)
            qWarning() << "ERROR ChatterlyWindow::onConferenceGroupCreate : no tab of the group" << conferenceId;
        parts = findConferenceParts(conferenceId);
        name = findConferenceName(conferenceId);
    }
    emit conferenceGroupCreate(conferenceId, name, participantsButMe(parts), false, false, -1, -1,
                               QStringLiteral("Normal"));
}

void ChatterlyWindow::onConferenceLeaveClicked(QString conferenceId)
{
    SingleMessagingWidget *widget = mapOfMessagingWidgets.value(conferenceId);
    if (!widget)
        return;
    QString text = tr("Are you sure you want to leave the conference?") + tr("<br> If you choose Yes:<br>");
    if (widget->getIsNewConversation())
        text += tr(" - conference will not be created<br>") + tr(" - conference participants will not be able to use it<br>");
    else
        text += tr(" - you will not receive new messages<br>") + tr(" - you won't be able to send messages<br>")
                + tr(" - only conference owner can bring you back<br>");
    const auto answer = QMessageBoxMultiLang::warning(this, tr("Leaving the conference."), text,
                                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    if (widget->getIsNewConversation()) {
        widget->setIsNewConversation(false);
        tabCloseRequested(tabWidget->currentIndex(), true);
        doIneedTabsList();
        refreshUnreadOnCornerWidget();
        return;
    }
    onButtonSendMessageClicked(conferenceId, QString(), widget, QStringLiteral("ABB ") + UserInfo::catalogNumber());
}

void ChatterlyWindow::onConferenceAddClicked(QString conferenceId)
{
    if (addingPartsMode) {
        qDebug() << "ChatterlyWindow::onConferenceAddClicked : participants are being picked already" << conferenceId;
        return;
    }
    addingPartsMode = true;
    for (ConferenceDataWidget *panel : qAsConst(mapOfConferenceWidgets))
        panel->setAddingPartsMode(true);
    SingleMessagingWidget *widget = mapOfMessagingWidgets.value(conferenceId);
    QString name;
    QString parts;
    if (widget && widget->getIsNewConversation()) {
        name = widget->getContactName();
        parts = widget->getConferenceParts();
    }
    if (name.isEmpty())
        name = findConferenceName(conferenceId);
    if (parts.isEmpty())
        parts = findConferenceParts(conferenceId);
    emit addToExistingConference(conferenceId, name, parts);
}

void ChatterlyWindow::clearAddingToConferenceState()
{
    if (!addingPartsMode) {
        qDebug() << "ChatterlyWindow::clearAddingToConferenceState : no participants were being picked";
        return;
    }
    addingPartsMode = false;
    for (ConferenceDataWidget *panel : qAsConst(mapOfConferenceWidgets))
        panel->setAddingPartsMode(false);
}

QString ChatterlyWindow::withAddedParts(const QString &old, const QStringList &parts, QString *added)
{
    const QStringList existing = old.split(QLatin1Char(';'));
    added->clear();
    for (const QString &number : parts) {
        if (number.isEmpty() || existing.contains(number) || existing.contains(QLatin1Char('l') + number)
            || existing.contains(QLatin1Char('L') + number) || added->split(QLatin1Char(';')).contains(number))
            continue;
        *added += number + QLatin1Char(';');
    }
    if (added->isEmpty())
        return old;
    return old + (old.isEmpty() || old.endsWith(QLatin1Char(';')) ? QString() : QStringLiteral(";")) + *added;
}

void ChatterlyWindow::showGroupParts(const QString &key, const QString &parts)
{
    if (ConferenceDataWidget *panel = mapOfConferenceWidgets.value(key)) {
        panel->setParts(parts);
        refreshStateOfReadForConferenceParts(parts, HistoryHousekeeping::bareConferenceId(key));
    }
}

void ChatterlyWindow::sendAddPartsToExistingConference(QString cId, QString name, QStringList parts)
{
    // the main window names a group by its bare id, the group panel by its conversation key
    if (!cId.startsWith(kGroupPrefix))
        cId.prepend(kGroupPrefix);
    SingleMessagingWidget *widget = mapOfMessagingWidgets.value(cId);
    const int type = widget ? widget->getConferenceType() : 0;
    QString added;
    if (widget && widget->getIsNewConversation()) {
        const QString text = withAddedParts(widget->getConferenceParts(), parts, &added);
        if (added.isEmpty())
            return;
        widget->setConferenceParts(text);
        showGroupParts(cId, text);
        return;
    }
    const QString groupId = HistoryHousekeeping::bareConferenceId(cId);
    const QString text = withAddedParts(findConferenceParts(groupId), parts, &added);
    if (added.isEmpty())
        return;
    sendGroupNotices(groupMessages(recipientsAfterOwner(text.split(QLatin1Char(';'))), QString(),
                                   QStringLiteral("ADD ") + added, groupId, name, text,
                                   type != 0 ? type : findConferenceType(groupId)));
}

void ChatterlyWindow::onConferenceChangeNameClicked(QString conferenceId, QString newName)
{
    SingleMessagingWidget *widget = mapOfMessagingWidgets.value(conferenceId);
    if (!widget)
        return;
    if (widget->getIsNewConversation())
        widget->setContactName(newName);
    else
        onButtonSendMessageClicked(conferenceId, QString(), widget, QStringLiteral("CHNAME ") + newName);
    changeConferenceNameOnTab(conferenceId, newName);
}

void ChatterlyWindow::changeConferenceNameOnTab(const QString &key, QString name)
{
    if (name.startsWith(QLatin1String("CHNAME")))
        name = name.mid(7);
    if (ChatterlyTabBackground *page = mapOfPageWidgets.value(key)) {
        page->setTabName(name);
        if (page->getTabBarForm())
            page->getTabBarForm()->setContactName(name);
    }
    if (MessagingMenuWidget *menu = mapOfMenuWidgets.value(key))
        menu->setName(name);
    if (ConferenceDataWidget *panel = mapOfConferenceWidgets.value(key))
        panel->setPlaceholderText(name);
}

void ChatterlyWindow::onConferenceDeletePartClicked(QString conferenceId, QString part)
{
    SingleMessagingWidget *widget = mapOfMessagingWidgets.value(conferenceId);
    if (!widget)
        return;
    if (widget->getIsNewConversation()) {
        QStringList entries = widget->getConferenceParts().split(QLatin1Char(';'));
        entries.removeAll(part);
        widget->setConferenceParts(entries.join(QLatin1Char(';')));
        showGroupParts(conferenceId, widget->getConferenceParts());
        return;
    }
    onButtonSendMessageClicked(conferenceId, QString(), widget, QStringLiteral("DEL ") + part);
}

QString ChatterlyWindow::conversationKeyOf(const QSharedPointer<Message> &message)
{
    if (!message->getConferenceId().isEmpty())
        return QStringLiteral("UCONF") + message->getConferenceId();
    QString key = findContactIdForHistoryItem(message->getNumber());
    if (key.isEmpty() && !message->getNumber().isEmpty())
        key = QStringLiteral("U") + message->getNumber();
    return key;
}

void ChatterlyWindow::readRowsAboveLastShown(SingleMessagingWidget *widget)
{
    if (widget)
        ChatterlyPreviousConversationGetter(widget, &database).refreshConversations(widget->getLastIdX() + 1);
}

bool ChatterlyWindow::isSilenced(const QSharedPointer<Message> &message)
{
    bool silenced = false;
    if (!message->getConferenceId().isEmpty())
        emit isSilence(message->getConferenceId(), &silenced);
    return silenced || AppGlobals::isSyncInProgress();
}

void ChatterlyWindow::readMessageFromPBX(QSharedPointer<Message> message)
{
    if (!message)
        return;
    const QString key = conversationKeyOf(message);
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
        if (!flushingBuffer && message->getKind() != 19 && message->getConferenceId().isEmpty())
            clearSomeoneIsWritingAMessageToUs(message->getNumber());
        else if (!flushingBuffer && !message->getConferenceId().isEmpty())
            clearSomeoneIsWritingAMessageToUsInConference(key, message->getNumber());
        lastOpenedPage = widget->getTabBackground();
        if (hasUnreadForTab(key))
            setIndicateNewMessageOnTab(key, lastOpenedPage);
        if (!flushingBuffer && !isSilenced(message))
            emit newMessageFromExistingContactArrived();
        flushingBuffer = false;
        return;
    }
    if (!flushingBuffer) {
        // held back until the user opens it (a tab under construction takes it by itself)
        if (!creatingTab) {
            messageBuffer.append(message);
            if (!isSilenced(message))
                emit newMessageFromNewContactArrived();
        }
        return;
    }
    if (key.startsWith(QLatin1String("UCONF")))
        getDataForTabAndCreateConference(key, QString(), QString(), message->getConferenceType());
    else
        getDataForTabAndCreateWithCtId(key);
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
    if (systemMsg.startsWith(QLatin1String("CHNAME"))) {
        QString name = systemMsg;
        changeConferenceNameOnTab(key, name.remove(QStringLiteral("CHNAME:")));
    }
    showGroupParts(key, findConferenceParts(message->getConferenceId()));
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
            flushingBuffer = true;
            readMessageFromPBX(message);
        }
        messageBuffer.clear();
        qDebug() << "ChatterlyWindow::readMessagesFromInternalBuffor : end" << held.size();
    }
    // the calls that came in meanwhile, now that their tabs may be open
    while (!deferredCallEntries.isEmpty()) {
        const DeferredCallEntry entry = deferredCallEntries.takeFirst();
        receiveHistoryPackageForParsing(entry.number, entry.intType, QString(), 0, entry.hId, 0, entry.confId);
    }
}

void ChatterlyWindow::setHistoryItemCNumberFromHId(QString &number, int &kind, int hId)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT CNumber, HType FROM history WHERE HId = ?"));
    query.addBindValue(hId);
    if (!query.exec()) {
        logFailure("ChatterlyWindow::setHistoryItemCNumberFromHId", query);
        return;
    }
    if (!query.next()) {
        qWarning() << "ChatterlyWindow::setHistoryItemCNumberFromHId no history row with HId" << hId;
        return;
    }
    number = query.value(0).toString();
    kind = query.value(1).toInt();
}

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
        deferredCallEntries.append({number, intType, hId, confID});
        return;
    }
    applyCallEntry(number, intType, hId, confID);
    mutex.unlock();
}

void ChatterlyWindow::applyCallEntry(QString number, int intType, int hId, const QString &confId)
{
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
    const QString id = confId.startsWith(kGroupPrefix) ? confId.mid(kGroupPrefix.size()) : confId;
    for (MessagingMenuWidget *header : headersFor(id))
        header->setConferenceCallActive(isConfCall);
}

void ChatterlyWindow::refreshConferencePartData(QString conferenceId, QString idExtNo, QString phoneState,
                                                QString appInfo, int mobileOn, QString dndState, QString appState,
                                                uint customState)
{
    ConferenceDataWidget *panel = mapOfConferenceWidgets.value(conferenceId);
    if (!panel)
        return;
    if (!phoneState.isEmpty())
        panel->setPartPhoneState(idExtNo, phoneState);
    if (!dndState.isEmpty())
        panel->setPartDndState(idExtNo, dndState);
    if (!appInfo.isEmpty())
        panel->setPartAppInfo(idExtNo, appInfo);
    if (mobileOn != StatusItem::MobileNotSet)
        panel->setPartMobileOn(idExtNo, mobileOn);
    if (!appState.isEmpty())
        panel->setPartAppState(idExtNo, appState);
    if (customState != uint(StatusItem::CustomStateNotSet))
        panel->setPartCustomState(idExtNo, customState);
}
