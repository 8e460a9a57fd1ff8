/*
 * Keeps the conversation tabs of the messaging window and carries out what their widgets ask for.
 * A tab is known by its key, a contact id, U with a number, or UCONF with a group id, and the maps
 * from key to page, conversation, header and group panel must be kept in step as tabs open and
 * close. Clicks, focus changes and scrolling lead to readTab, which clears the unread marks and
 * reports the reading. Outgoing messages are stored first and then emitted for sending. The tabs
 * depend on the database handle, which resetOldConnection opens and clearOldDBConnection gives up
 * after removing them.
 */
#include "chatterlywindow.h"
#include "ui_chatterlywindow.h"

#include "appglobals.h"
#include "chatterlypreviousconversationgetter.h"
#include "chatterlygroupactions.h"
#include "chatterlyreadmarks.h"
#include "chatterlysettings.h"
#include "chatterlysql.h"
#include "chatterlytabbackground.h"
#include "chatterlytabblinker.h"
#include "chatterlytabbuilder.h"
#include "chatterlytablist.h"
#include "chatterlywindowgeometry.h"
#include "clipboardhelpers.h"
#include "conferencedatawidget.h"
#include "dbconnection.h"
#include "filetransfermanager.h"
#include "historyhousekeeping.h"
#include "imageviewerwidget.h"
#include "lookwatch.h"
#include "message.h"
#include "messaginglook.h"
#include "outgoingmessages.h"
#include "messagingmenuwidget.h"
#include "messagingtabwidget.h"
#include "mytextedit.h"
#include "pastedpictures.h"
#include "pbxinfo.h"
#include "pbxwriter.h"
#include "qmessageboxmultilang.h"
#include "singlemessagingwidget.h"
#include "tabbarform.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QStandardItem>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Since this starts with U as well, a key has to be tested for it before it is tested for a bare
// U; otherwise a group would pass for a number.
const QString kGroupPrefix = QStringLiteral("UCONF");

} // namespace

// Creates the parts in the order of their needs: the settings get the address of the database
// member and so work on whatever is opened there later, and blinker and tab list need the tab
// widget.
ChatterlyWindow::ChatterlyWindow(QWidget *parent)
    : QWidget(parent), ownName(tr("Me"))
{
    // 1 and 2: the members
    imageViewer = new ImageViewerWidget(nullptr);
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
    // The user can reorder tabs, so an index is good for the moment only. Code that keeps hold of
    // a tab does so by key or page pointer and looks the index up again.
    tabWidget->setMovable(true);
    blinker = new ChatterlyTabBlinker(tabWidget, blinkMs, this);
    // Has no QObject parent, so the destructor deletes it, as it does with the image viewer and
    // the form.
    groupActions = new ChatterlyGroupActions(*this);

    // 5. connections
    connect(tabWidget, &QTabWidget::tabCloseRequested, this, &ChatterlyWindow::onTabWidgetTabCloseRequested);
    connect(tabWidget, &QTabWidget::tabBarClicked, this, &ChatterlyWindow::onTabWidgetTabBarClicked);
    connect(tabWidget, &QTabWidget::currentChanged, this, &ChatterlyWindow::onCurrentChanged);
    connect(imageViewer, &ImageViewerWidget::setFocusToWriteMessage, this, &ChatterlyWindow::onSetFocusToWriteMessage);
    // a synchronisation brings the book in many packages: their names are read once they settle
    bookNamesTimer = new QTimer(this);
    bookNamesTimer->setSingleShot(true);
    bookNamesTimer->setInterval(200);
    connect(bookNamesTimer, &QTimer::timeout, this, &ChatterlyWindow::applyBookNames);

    // 6. title and looks
    setWindowTitle(QStringLiteral("Nimbletalker"));
    // the tab bar's own backgrounds, under the text colours of the look in effect
    LookWatch::follow(this, [this] {
        // The colours are read anew at each run of this function, so a change of look replaces
        // both style sheets as a whole.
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
        // The scroller, the tear and the built-in close button get no width: hidden tabs are
        // reached through the corner list, and each tab's label has its own close button.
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
    });

    // 7. the geometry is stored a second after the last move or resize
    geometry = new ChatterlyWindowGeometry(this, settings, geometryDelayMs, [this] { return infoPanelWidth; });

    // 8 and 9. the list of all tabs behind the corner button
    tabList = new ChatterlyTabList(tabWidget, this, ui->widget_list, ui->tableWidget_allTabs, ui->widget_corner,
                                   ui->pushButton_corner);
    // The list has one row per tab in the bar's order, so the row can be used as the tab index.
    connect(tabList, &ChatterlyTabList::tabChosen, this, [this](int row) { onCellClicked(row, 0); });
    connect(tabList, &ChatterlyTabList::closeRequested, this, &ChatterlyWindow::onCloseTabFromTabList);
}

// The blinker and the delayed geometry store are stopped first. What has no parent is deleted
// here; the window's child objects follow in the base class destructor.
ChatterlyWindow::~ChatterlyWindow()
{
    blinker->clear();
    geometry->stop();
    // the pasted pictures that no message needs go with the run
    if (database.isOpen())
        PastedPictures::removeFinished(database, true);
    delete groupActions;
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
    return blinker->isBlinking(ChatterlyTabBlinker::NewMessage);
}

bool ChatterlyWindow::isNewCallBlinking() const
{
    return blinker->isBlinking(ChatterlyTabBlinker::NewCall);
}

// Searches the map by value. An empty result means the page is null or not registered, and callers
// use it as that test.
QString ChatterlyWindow::keyOfPage(const QWidget *page) const
{
    for (auto it = mapOfPageWidgets.constBegin(); it != mapOfPageWidgets.constEnd(); ++it) {
        if (it.value() == page)
            return it.key();
    }
    return QString();
}

// One extension can lead to several tabs, so all headers found are returned. A group is asked for
// by its bare id: "17" finds the header of "UCONF17". Keys whose header is gone are skipped.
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

// Undoes the two registrations made by the tab builder and deletes the header last, so no lookup
// can return it afterwards. A key without a header is logged and left at that.
void ChatterlyWindow::forgetHeader(const QString &key)
{
    MessagingMenuWidget *header = mapOfMenuWidgets.take(key);
    if (!header) {
        qDebug() << "ChatterlyWindow::forgetHeader no header for" << key;
        return;
    }
    // The index is keyed by extension, so the entries of this tab have to be found by value. erase
    // returns the next position, which is why the loop advances in the other branch alone.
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
    // onPlayRec checks this before it asks for a recording.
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
    // Without activate the window becomes visible but does not ask for the focus;
    // newConferenceBegin calls it that way.
    if (activate) {
        raise();
        activateWindow();
    }
}

// Reads the newest rows from the store into the open conversation. Does nothing when the key has
// no tab.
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

// Opens the tab of a contact or group, or raises it when it exists. A new tab is built, filled
// with its newest rows and then set blinking if the store still has something unread. An existing
// one becomes current, and if it has unread messages the view goes to the first unseen.
void ChatterlyWindow::createNewMessagingTabFromContactList(const QVariant &ctId, const QString &conferenceName,
                                                           const QString &conferenceParts,
                                                           tATTACHMENT_CONFERENCE_TYPE type)
{
    const QString key = ctId.toString();
    if (!mapOfPageWidgets.contains(key)) {
        // Set for the whole time of building and cleared on every way out, also when no tab came
        // of it.
        creatingTab = true;
        bool built = false;
        if (key.startsWith(kGroupPrefix)) {
            // Type 0 means the caller did not name one, so the store is asked, by the id without
            // its prefix.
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
    // The map knows the page but the tab bar does not, as can happen while a tab is closing.
    // Neither a second page is built nor the old one shown.
    if (tabWidget->indexOf(page) < 0) {
        qWarning() << "ChatterlyWindow::createNewMessagingTabFromContactList tab still in mapOfPageWidgets" << key;
        return;
    }
    tabWidget->setCurrentWidget(page);
    SingleMessagingWidget *conversation = mapOfMessagingWidgets.value(key);
    // The click marks the tab read if it stands at its end; otherwise the jump takes the user to
    // what is unread.
    if (conversation && conversation->getUnreadCount() > 0) {
        on_tabWidget_currentTabClicked();
        conversation->onGoToUnseen();
    }
    raiseWindow(true);
    emit hideSearchWidget();
}

// Opens the tab for a number that belongs to no contact; number 555 gets the key "U555". The
// creating flag is cleared on each path out.
void ChatterlyWindow::createNewMessagingTabForUnknown(const QVariant &unknownNumber)
{
    const QString key = QLatin1Char('U') + unknownNumber.toString();
    if (!mapOfPageWidgets.contains(key)) {
        creatingTab = true;
        getDataForTabAndCreateWithoutCtId(key);
        // Asks the map rather than a return value: the conversation is there when the builder ran,
        // and absent when the store did not know the number.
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

// Works on a tab that is open already and does nothing otherwise. The conversation is switched to
// its SMS side before the number is set.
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

// The braces fill ChatterlyTabBuilder::Spec by position, so their order must follow its fields.
// Neighbouring strings that changed places would still compile.
void ChatterlyWindow::createTab(const QString &key, const QString &name, const QString &extNo, const QString &idExtNo,
                                const QString &contactType, const QStringList &numbers, const QString &numberType,
                                int conferenceType)
{
    ChatterlyTabBuilder(*this, {key, name, extNo, idExtNo, contactType, numbers, numberType, conferenceType}).build();
}

// False means that the store has no such contact and no tab was made; the caller then skips
// loading.
bool ChatterlyWindow::getDataForTabAndCreateWithCtId(const QString &ctId)
{
    ConversationStore::Contact contact;
    if (!store.contactForTab(ctId, &contact))
        return false;
    createTab(ctId, contact.name, contact.extNo, contact.idExtNo, contact.type, contact.numbers, QString(), 0);
    return true;
}

// Key "U555" stands for number "555", which also serves as the name if the history has none. The
// whole key is passed as the extension, and the builder recognises a withheld number by the
// beginning of exactly that field.
bool ChatterlyWindow::getDataForTabAndCreateWithoutCtId(const QString &key)
{
    const QString number = key.mid(1);
    QString name;
    QString type;
    if (!store.historyNameOf(number, &name, &type))
        return false;
    createTab(key, name.isEmpty() ? number : name, key, QString(), QString(), {number}, type, 0);
    return true;
}

// The participants travel as a single list entry, one string separated by semicolons, which the
// builder reads back with numbers.value(0). An empty string there makes it ask the store instead.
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
    return store.contactIdOfExtNo(extNo);
}

QString ChatterlyWindow::getContactIdWithNumber(const QString &number)
{
    return store.contactIdOfNumber(number);
}

// Tries the extension, then the contacts' numbers, and falls back to the key for unknown numbers,
// so "555" without a contact becomes "U555". The result therefore can be looked up in the tab maps
// in each case.
QString ChatterlyWindow::findContactIdForHistoryItem(QString cNumber)
{
    QString id = getContactIdWithExtNo(cNumber);
    if (id.isEmpty())
        id = getContactIdWithNumber(cNumber);
    if (id.isEmpty())
        id = QLatin1Char('U') + cNumber;
    return id;
}

// For a contact the store gives the extension, which may be empty. Keys beginning with U are
// answered without the store.
QString ChatterlyWindow::getExtNoFromId(const QString &id)
{
    return isOwnKey(id) ? ownKeyValue(id) : store.extNoOfContact(id);
}

QString ChatterlyWindow::getPhoneNoFromId(const QString &id)
{
    return isOwnKey(id) ? ownKeyValue(id) : store.phoneNoOfContact(id);
}

bool ChatterlyWindow::isOwnKey(const QString &id)
{
    // a group's key and a number without contact ("U" + number) answer for themselves
    return id.startsWith(QLatin1Char('U'));
}

// "U555" gives "555", while "UCONF17" is returned whole, because the prefix is part of how a group
// is named to others.
QString ChatterlyWindow::ownKeyValue(const QString &id)
{
    return id.startsWith(kGroupPrefix) ? id : id.mid(1);
}

QVariant ChatterlyWindow::getNameForNumber(const QString &number)
{
    return ChatterlySql::nameOfNumber(database, number);
}

bool ChatterlyWindow::isAllHistoryReadForNumber(const QString &number)
{
    return store.isAllReadForNumber(number);
}

bool ChatterlyWindow::isAllHistoryReadForConference(const QString &conferenceId)
{
    return store.isAllReadForGroup(conferenceId);
}

// Stops at the first number with something unread. An empty list counts as read.
bool ChatterlyWindow::isAllHistoryReadForNumbers(const QVector<QString> &numbers)
{
    for (const QString &number : numbers) {
        if (!isAllHistoryReadForNumber(number))
            return false;
    }
    return true;
}

// Asks the store, not the widgets, so it works before the tab has loaded its rows. The group test
// has to precede the test for U. A contact whose numbers cannot be read counts as having nothing
// unread.
bool ChatterlyWindow::hasUnreadForTab(const QString &key)
{
    if (key.startsWith(kGroupPrefix))
        return !isAllHistoryReadForConference(key);
    if (key.startsWith(QLatin1Char('U')))
        return !isAllHistoryReadForNumber(key.mid(1));
    QVector<QString> numbers;
    if (!store.numbersOfContact(key, &numbers))
        return false;
    return !isAllHistoryReadForNumbers(numbers);
}

// The notice comes with an extension but tabs are kept by contact, so the contact is looked up
// first. Without a contact or an open tab nothing happens.
void ChatterlyWindow::clearSomeoneIsWritingAMessageToUs(const QString &extNo)
{
    const QString contactId = store.contactIdOfExtNo(extNo);
    if (contactId.isEmpty())
        return;
    if (SingleMessagingWidget *conversation = mapOfMessagingWidgets.value(contactId))
        conversation->stopShowSomeoneIsWriting(extNo);
}

// Falls back to a general name when the history has none, so callers can show the result directly.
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
    return store.groupType(conferenceId);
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
    readFrontTabIfUnread();
    refreshUnreadOnCornerWidget();
}

// True when the user can actually be looking at the page: it is the current tab of a visible,
// active window that is not minimised. A null page gives false.
bool ChatterlyWindow::isInFront(const QWidget *page) const
{
    return page && isVisible() && !isMinimized() && isActiveWindow() && tabWidget->currentWidget() == page;
}

// Marks the front tab read when the user comes to it by any way other than a click on the tab. It
// has to be scrolled to its end, otherwise the newest messages have not been seen.
void ChatterlyWindow::readFrontTabIfUnread()
{
    auto *page = qobject_cast<ChatterlyTabBackground *>(tabWidget->currentWidget());
    if (!isInFront(page))
        return;
    const QString key = keyOfPage(page);
    SingleMessagingWidget *conversation = page->getConversation();
    if (key.isEmpty() || !conversation || !conversation->getIsOnBottom())
        return;
    // The two counters in memory are tried first; the store is queried when both are zero, and
    // catches rows the widgets have not counted.
    if (conversation->getUnreadCount() > 0 || (page->getTabBarForm() && page->getTabBarForm()->getUnreadCount() > 0)
        || hasUnreadForTab(key))
        tabClickedRequested(tabWidget->indexOf(page), false);
}

void ChatterlyWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // the user brought the window with this tab to the front
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        readFrontTabIfUnread();
}

// Serves the labels, which know themselves but not their index: the tab is found by comparing
// label pointers. The search ends at the hit, since closing shifts the indices of the tabs behind
// it.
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
            // Handled explicitly because setCurrentIndex emits currentChanged for a real change of
            // tab alone; a click on the current tab would otherwise do nothing.
            tabClickedRequested(i, true);
            refreshUnreadOnCornerWidget();
            tabWidget->setCurrentIndex(i);
        }
        return;
    }
}

// Clears the marks on the widgets: colour, counters and indications. It reports nothing and leaves
// the blinker's list alone, so callers take the tab out of the blinker before calling it.
void ChatterlyWindow::resetReadState(ChatterlyTabBackground *page)
{
    page->resetTabState();
    blinker->paintNormal(page);
    if (TabBarForm *label = page->getTabBarForm())
        label->setUnreadCount(0);
    if (SingleMessagingWidget *conversation = page->getConversation())
        conversation->setUnreadCount(0);
    page->setNewMessageIndicated(false);
    page->setNewCallIndicated(false);
}

// Does what a click on a tab implies: marks the current conversation, opens or closes the group's
// panel, and reads the tab if it stands at its end. It does not switch tabs; callers do that where
// needed.
void ChatterlyWindow::tabClickedRequested(int index, bool closeTabList)
{
    auto *page = qobject_cast<ChatterlyTabBackground *>(tabWidget->widget(index));
    if (!page) {
        qWarning() << "ChatterlyWindow::tabClickedRequested no page at" << index;
        return;
    }
    for (SingleMessagingWidget *conversation : qAsConst(mapOfMessagingWidgets))
        conversation->setCurrentTab(conversation->getTabBackground() == page);
    // While participants are being picked for a group the panels keep their mode; otherwise a
    // change of tab ends a deletion begun in any of them.
    if (!addingPartsMode) {
        for (ConferenceDataWidget *panel : qAsConst(mapOfConferenceWidgets))
            panel->cancelDeleteMode();
    }
    QString key = keyOfPage(page);
    if (!key.isEmpty()) {
        // A group opens with the panel state chosen last. For other tabs the width is reset,
        // because the window's geometry takes the panel's width from it.
        if (key.startsWith(kGroupPrefix))
            showConferenceInfo(key, AppGlobals::isMessagingTabsFlag());
        else
            infoPanelWidth = 0;
    }
    SingleMessagingWidget *conversation = page->getConversation();
    // a conversation is read when seen down to its last message
    if (conversation && conversation->getIsOnBottom())
        readTab(page, key);
    if (closeTabList && ui->widget_list->isVisible())
        tabList->hideList();
}

// Ends the attention a tab calls for and reports it as read.
void ChatterlyWindow::readTab(ChatterlyTabBackground *page, const QString &key)
{
    // Has to precede the repainting in resetReadState: a tab still known to the blinker would be
    // lit again at the next tick.
    blinker->forget(key);
    resetReadState(page);
    // A contact without an extension is reported by its phone number. For keys beginning with U
    // both lookups give the same value.
    QString number = getExtNoFromId(key);
    if (number.isEmpty())
        number = getPhoneNoFromId(key);
    emit someMessageHasBeenRead(number);
    // These PBX versions get a second signal in addition to the first, carrying the extension even
    // where that is empty.
    if (PBXInfo::isXmlVersionBelow36())
        emit someMessageHasBeenRead_OldACQ(getExtNoFromId(key));
}

// Reads the tab of a conversation if it is the current one; a conversation in a background tab
// stays unread. Unlike readFrontTabIfUnread it does not ask whether the window is active or the
// list at its end.
void ChatterlyWindow::readTurnedTo(SingleMessagingWidget *conversation)
{
    ChatterlyTabBackground *page = conversation ? conversation->getTabBackground() : nullptr;
    if (!page || tabWidget->currentWidget() != page)
        return;
    const QString key = keyOfPage(page);
    if (!key.isEmpty())
        readTab(page, key);
}

bool ChatterlyWindow::showsAtItsEnd(const SingleMessagingWidget *conversation) const
{
    return conversation && isInFront(conversation->getTabBackground()) && conversation->getIsOnBottom();
}

// Takes clicks inside the tab's content, from header and conversation, as a click on the tab
// itself. The list is hidden here at the end, so tabClickedRequested is told to leave it alone.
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
    // Reading the tab may have removed the last one that blinked, so a timer with nothing left to
    // do is stopped.
    blinker->stopIdle();
    if (ui->widget_list->isVisible())
        tabList->hideList();
}

void ChatterlyWindow::onTabWidgetTabCloseRequested(int index)
{
    tabCloseRequested(index, true);
    doIneedTabsList();
    refreshUnreadOnCornerWidget();
}

// Closes one tab: takes it out of the maps, asks about a group that was never used, deletes
// conversation, label, panel and header, and the page last. When no tab is left, the window closes
// too. Callers measure the corner button again afterwards.
void ChatterlyWindow::tabCloseRequested(int index, bool closeTabList)
{
    qDebug() << "CLOSE PAGE" << index;
    auto *page = qobject_cast<ChatterlyTabBackground *>(tabWidget->widget(index));
    const QString key = keyOfPage(page);
    const bool known = !key.isEmpty();
    // Taken out before the question below, which runs its own event loop: whatever happens
    // meanwhile no longer finds this tab.
    mapOfPageWidgets.remove(key);
    SingleMessagingWidget *conversation = mapOfMessagingWidgets.take(key);

    // A group begun here without a message exists in this tab alone, so closing would lose it
    // silently. Apply announces it to the participants, while Discard, the default, lets it go.
    if (conversation && conversation->getIsConference() && conversation->getIsNewConversation()) {
        const auto answer = QMessageBoxMultiLang::question(
            this, tr("Canceling conference"),
            tr("You had created the conference \"%1\" but not send any message. You can discard the conference or "
               "apply to create it without message.")
                .arg(conversation->getContactName().toHtmlEscaped()),
            QMessageBox::Discard | QMessageBox::Apply, QMessageBox::Discard);
        // Name, participants and id are read from the conversation, so this has to happen before
        // it is deleted.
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
        // The close request may come from a signal of this very label, which is still running, so
        // the label is deleted later from the event loop.
        if (QWidget *label = tabWidget->tabBar()->tabButton(now, QTabBar::LeftSide))
            label->deleteLater();
        // removeTab takes the page out of the bar but does not delete it; that is done further
        // down.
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
        // The blinker holds pointers to pages, so it has to drop this one before the page is
        // deleted.
        blinker->restartWithout(key);
        delete page;
    } else {
        qDebug() << "ChatterlyWindow::tabCloseRequested no page in the map at" << index;
    }
    // The visibility test prevents a circle: closeEvent hides the window before it closes the
    // tabs, so the last of them does not call close() again.
    if (mapOfPageWidgets.isEmpty() && isVisible()) {
        tabList->hideList();
        close();
    }
    if (closeTabList && ui->widget_list->isVisible())
        tabList->hideList();
}

// ---- the corner button and the list of all tabs ------------------------------------------------

bool ChatterlyWindow::doIneedTabsList()
{
    return tabList->showCornerIfNeeded();
}

void ChatterlyWindow::refreshUnreadOnCornerWidget()
{
    tabList->refreshUnread();
}

void ChatterlyWindow::onCornerButtonReleased()
{
    tabList->toggleList();
}

QSize ChatterlyWindow::fillAllTabList()
{
    return tabList->fill();
}

// The click is handled before the tab is switched. If the tab is current already, setCurrentIndex
// emits nothing and this call does the reading.
void ChatterlyWindow::onCellClicked(int row, int col)
{
    Q_UNUSED(col)
    tabList->hideList();
    tabClickedRequested(row, true);
    tabWidget->setCurrentIndex(row);
}

// Keeps the list open so that more tabs can be closed. The rows are filled again because the
// indices behind the closed tab have moved down by one.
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
    blinker->indicate(ChatterlyTabBlinker::NewMessage, id, page);
}

void ChatterlyWindow::setIndicateNewCallOnTab(QString id, QWidget *page)
{
    blinker->indicate(ChatterlyTabBlinker::NewCall, id, page);
}

// Drops the blinking and the marks of a contact's tab, for messages read without a click on it.
// Marks are reset when the tab really blinked; the tray notification ends in any case.
void ChatterlyWindow::clearNewMessage(QString contactId)
{
    SingleMessagingWidget *conversation = mapOfMessagingWidgets.value(contactId);
    ChatterlyTabBackground *page = mapOfPageWidgets.value(contactId);
    if (conversation && page) {
        if (blinker->forget(keyOfPage(page)))
            resetReadState(page);
    }
    blinker->stopIdle();
    emit stopTrayNotification();
}

// ---- keys, pop-up clicks -----------------------------------------------------------------------

void ChatterlyWindow::keyPressEvent(QKeyEvent *event)
{
    // The current conversation has first claim on each key, and the window's shortcuts see what it
    // did not handle.
    auto *page = qobject_cast<ChatterlyTabBackground *>(tabWidget->currentWidget());
    if (page && page->getConversation() && page->getConversation()->handleKeyPress(event))
        return;
    // Qt adds the keypad modifier to keys of the number pad. Removing it lets Ctrl with the pad's
    // Insert copy as well.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape) {
        // Goes through closeEvent, so Escape closes all tabs along with the window.
        close();
        return;
    }
    if ((event->key() == Qt::Key_C || event->key() == Qt::Key_Insert) && mods == Qt::ControlModifier) {
        // Copies the selection that the conversations last reported through onSelectedText,
        // whichever widget has the focus.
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

// Brings up the conversation a notification was about. The waiting messages are read first, since
// the lookups below depend on the tabs open after that.
void ChatterlyWindow::reactToMessageBoxClicked(QString contactId)
{
    readMessagesFromInternalBuffor();
    // Remembers the contact when it has no tab yet, and clears an older wish when it has one.
    openWhenItArrives = mapOfPageWidgets.contains(contactId) ? QString() : contactId;
    if (ChatterlyTabBackground *page = mapOfPageWidgets.value(contactId)) {
        tabWidget->setCurrentWidget(page);
        on_tabWidget_currentTabClicked();
        if (SingleMessagingWidget *conversation = mapOfMessagingWidgets.value(contactId))
            conversation->onGoToUnseen();
    }
    if (isMinimized())
        showNormal();
    // The window is not shown without tabs, as it would be empty.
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

// Several senders lead to the history, since no single tab would fit; otherwise new messages take
// precedence over missed calls.
void ChatterlyWindow::reactToMessageBoxClickedParam(bool fromManyUsers, int msgCnt, int callCnt, QString contactId)
{
    if (fromManyUsers)
        emit showHistoryView();
    else if (msgCnt != 0)
        reactToMessageBoxClicked(contactId);
    else if (callCnt != 0)
        emit reactToMessageBoxClickedNewCall();
    // Emptied on all paths, also when nothing was opened, so a later notification does not bring
    // up the same messages again.
    messageBuffer.clear();
}

void ChatterlyWindow::reactToCallClicked()
{
}

// ---- geometry and the own connection -----------------------------------------------------------

void ChatterlyWindow::moveEvent(QMoveEvent *event)
{
    geometry->changed();
    QWidget::moveEvent(event);
}

void ChatterlyWindow::resizeEvent(QResizeEvent *event)
{
    // A new width can hide tabs or make room for them, so the corner button is decided anew.
    doIneedTabsList();
    geometry->changed();
    QWidget::resizeEvent(event);
}

void ChatterlyWindow::checkIfGeometryChanged()
{
    geometry->store();
}

void ChatterlyWindow::restoreGeometry()
{
    geometry->restore();
}

// Leaves the user's database: removes the tabs, empties the maps, cleans up the pictures and lets
// go of the connection, in that order because the tabs and the clean-up still use it.
void ChatterlyWindow::clearOldDBConnection(QString name)
{
    qDebug() << "ChatterlyWindow::clearOldDBConnection" << name;
    // Always takes the first tab, since the others move up. This path does not go through
    // tabCloseRequested, so there is no question about unused groups and nothing is sent.
    while (tabWidget->count() > 0) {
        QWidget *page = tabWidget->widget(0);
        tabWidget->removeTab(0);
        delete page;
    }
    // The maps still hold pointers to the deleted pages, so they are emptied before the signal and
    // close() below can lead to a lookup.
    mapOfPageWidgets.clear();
    mapOfMessagingWidgets.clear();
    mapOfMenuWidgets.clear();
    menuKeysByExtension.clear();
    mapOfConferenceWidgets.clear();
    blinker->clear();
    if (database.isOpen())
        PastedPictures::removeFinished(database, true);
    // the connection is the thread's, shared with the other windows: only the handle goes here
    database = QSqlDatabase();
    emit cleared(componentBit);
    close();
}

// Opens the database of the given user and announces the restart. When opening fails the error is
// signalled, and the geometry, the panel flag and the restart signal follow all the same.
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
    // Hiding first keeps tabCloseRequested from calling close() again when the last tab goes.
    hide();
    tabList->hideList();
    // Runs from the last tab to the first, so removing one does not shift the indices still to
    // come.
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
    // Takes a key or a bare id: "UCONF17" and "17" lead to the same panel.
    const QString groupKey = key.startsWith(kGroupPrefix) ? key : kGroupPrefix + key;
    ConferenceDataWidget *panel = mapOfConferenceWidgets.value(groupKey);
    if (!panel || !panel->isInfoPanelAllowed())
        return;
    if (QWidget *info = panel->getInfoPanel())
        info->setVisible(show);
    // The state is remembered for all groups, in memory for the tabs opened next and in the
    // database, if one is open, for later runs.
    AppGlobals::setMessagingTabsFlag(show);
    if (database.isOpen())
        settings->setShowConferenceInfoToDB(show);
    // The width counts for the window's geometry, which reads it through the function passed to it
    // in the constructor.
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
    // The argument is looked up among the pages, so it has to be a tab's key.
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

// Every open conversation is refreshed, since the recent emojis are the same in all tabs.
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

// A change of permission can concern several tabs of one extension, so all their headers are
// updated, not just the one that asked.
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
    // Emitted even when the setting could not be stored, so that all open conversations agree for
    // this run.
    emit enterIsSending(on);
}

// Shows the new silence state in each header of the contact or group and, for a group, also in its
// panel and on the tab's label.
void ChatterlyWindow::onNotificationSilenceChange(QString cid, bool silence)
{
    const bool group = cid.startsWith(kGroupPrefix);
    // Groups are indexed by the bare id, so "UCONF17" is looked up as "17".
    QList<MessagingMenuWidget *> headers = headersFor(group ? cid.mid(kGroupPrefix.size()) : cid);
    // The id may be a tab's key rather than an extension, which the index does not know. The
    // header under that key is added unless it was found already.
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
    // From here the message is prepared, stored and sent. A group gets one message per
    // participant, a single partner exactly one.
    if (!widget)
        return;
    // what no request can carry (control characters, half of an emoji) is neither sent nor kept, so
    // the conversation shows what the PBX gets
    text = PBXXmlWriter::xmlText(text);
    const auto newMessage = [&text](const QString &to, bool sms) { return OutgoingMessages::outgoing(to, text, sms); };
    QVector<QSharedPointer<Message>> messages;
    if (widget->getIsConference()) {
        const QString groupId = widget->getConferenceId();
        QString parts;
        QString name;
        // A group begun in this tab is not in the store yet, so its participants and name come
        // from the conversation. It is announced before its first message is built.
        if (widget->getIsNewConversation()) {
            parts = widget->getConferenceParts();
            name = widget->getContactName();
            createNewConference(name, parts.split(QLatin1Char(';')), groupId,
                                tATTACHMENT_CONFERENCE_TYPE(widget->getConferenceType()));
        } else {
            parts = findConferenceParts(groupId);
            name = findConferenceName(groupId);
        }
        // Without participants there is nobody to send to, and nothing is stored.
        if (parts.isEmpty())
            return;
        messages = OutgoingMessages::groupMessages(OutgoingMessages::participantsButMe(parts), text, conferenceCmd,
                                                   groupId, name, parts, widget->getConferenceType());
    } else {
        // An empty message to a single partner is not sent; the cursor goes back to the editor.
        if (text.isEmpty()) {
            widget->setFocusToTextEditWriteMessage();
            return;
        }
        // An SMS goes to the number chosen in the conversation, a chat message to the number
        // handed in.
        const bool sms = widget->getIsSmsMode();
        messages << newMessage(sms ? widget->getCurrentNumber() : number, sms);
    }
    // Stored before the requests leave, every copy of a group message at once: a quit or a crash
    // while the PBX has not answered leaves them in the history, waiting (the PBX's record
    // replaces each when it comes back). The row is what the conversation shows and what the
    // PBX's answer marks sent or not sent: a message the store cannot take (a full disk, a folder
    // that cannot be written, a store held by another program) is not sent, and its text stays
    // in the box for the user.
    const int firstIdX = storeOwnMessages(messages);
    if (firstIdX < 0) {
        widget->messageNotSaved();
        return;
    }
    // Runs after all copies are stored, so an answer from the PBX finds its row.
    for (const QSharedPointer<Message> &m : qAsConst(messages))
        emit buttonSendMessageClicked(m);
    emit updateHistoryModel();
    // Reads from the first new row on, which takes in all copies of a group message without
    // reading the conversation again.
    ChatterlyPreviousConversationGetter(widget, &database).refreshConversations(firstIdX);
    // the tab's mark is the new message's: waiting for the PBX
    refreshTick(widget->getConversationKey(), widget);
}

// Stores the messages and returns the row id of the first, or -1 if none was kept. An empty list
// also gives -1, so a group in which the user is alone is treated as not saved.
int ChatterlyWindow::storeOwnMessages(const QVector<QSharedPointer<Message>> &messages)
{
    if (messages.isEmpty())
        return -1;
    // A single insert is complete or absent by itself; several copies need a transaction to be
    // kept or dropped together.
    const bool together = messages.size() > 1;
    if (together && !database.transaction()) {
        qWarning() << "ChatterlyWindow::storeOwnMessages :" << database.lastError().text();
        return -1;
    }
    int firstIdX = -1;
    for (const QSharedPointer<Message> &m : messages) {
        const int idX = insertToTableHistory_Messages(m);
        if (idX < 0) {
            // none of a group's copies is kept when one of them cannot be
            if (together)
                database.rollback();
            return -1;
        }
        if (firstIdX < 0)
            firstIdX = idX;
    }
    // After a failed commit the transaction may still be open, so it is rolled back before
    // returning; otherwise the next transaction on this connection could not begin.
    if (together && !database.commit()) {
        qWarning() << "ChatterlyWindow::storeOwnMessages :" << database.lastError().text();
        database.rollback();
        return -1;
    }
    return firstIdX;
}

int ChatterlyWindow::insertToTableHistory_Messages(QSharedPointer<Message> message)
{
    // A group message is filed under the group's name, any other under the name known for its
    // number. The row starts in the sending state and waits for the PBX's answer.
    const QVariant name =
        message->getConferenceName().isEmpty() ? getNameForNumber(message->getNumber()) : message->getConferenceName();
    return ChatterlySql::insertOwnMessageRow(database, *message, name, ChatterlySql::MessageSending);
}

// Sends a message marked not sent once more, using the stored row instead of a new one. The row is
// marked as waiting before the message is emitted.
void ChatterlyWindow::resendMessage(QString smsId)
{
    QString error;
    QSharedPointer<Message> m = store.notSentMessage(smsId, &error);
    if (!m) {
        qWarning() << "ChatterlyWindow::resendMessage : no message marked not sent" << smsId << error;
        // the mark was taken away meanwhile (the PBX's history brought the message): the row
        // shows what the message is now
        if (auto *widget = qobject_cast<SingleMessagingWidget *>(sender()))
            widget->refreshOwnMessage(smsId, QString());
        return;
    }
    // Messages of kind 20 are treated as SMS. For them the first time field gets a fixed value,
    // and the clock time stands in the second field alone.
    const bool sms = m->getKind() == 20;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m->setUnread(true);
    m->setTime(sms ? QStringLiteral("35") : now);
    m->setTime2(now);
    // waiting for the PBX again until it answers: a mark the store cannot take would leave the
    // row "not sent" while the message goes, with nothing to show the PBX's answer on
    if (!store.markResent(smsId, &error)) {
        qWarning() << "ChatterlyWindow::resendMessage :" << error;
        if (auto *widget = qobject_cast<SingleMessagingWidget *>(sender()))
            widget->resendNotSaved();
        return;
    }
    emit buttonSendMessageClicked(m);
    emit updateHistoryModel();
    // The request came from a conversation, so sender() tells which tab to read again. If the slot
    // is called directly, sender() is null and no tab matches.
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

// Brings a new delivery or read state into an open tab. The tick on the label is refreshed with
// any PBX; the marks in the rows and the group's read states follow when isXmlVersion36 holds.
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

void ChatterlyWindow::followRemovedRows(QString ctId)
{
    // The tab of the key the store names, and every other one open on a number of the same
    // rows: a tab of a colleague who has left the book since it opened (the store now names the
    // number outside the book), or of a number outside the book that has come into it.
    QSet<QString> numbers;
    // The numbers are gathered in one of three ways. An open tab gives those its own query is
    // bound to, a closed "U555" gives "555", and a closed contact is asked from the store. For a
    // group the set stays empty, so the loop over the other tabs is skipped.
    if (!ctId.startsWith(kGroupPrefix)) {
        if (SingleMessagingWidget *widget = mapOfMessagingWidgets.value(ctId)) {
            ChatterlyPreviousConversationGetter::Statement statement;
            bool isGroup = false;
            if (ChatterlyPreviousConversationGetter(widget, &database).conversationStatement(statement, isGroup))
                for (const QVariant &number : qAsConst(statement.binds))
                    numbers.insert(number.toString());
        } else if (ctId.startsWith(QLatin1Char('U'))) {
            numbers.insert(ctId.mid(1));
        } else {
            QVector<QString> ofContact;
            if (store.numbersOfContact(ctId, &ofContact))
                for (const QString &number : qAsConst(ofContact))
                    numbers.insert(number);
        }
    }
    // The keys are collected first and the tabs updated afterwards, so the map is not walked while
    // conversations are being read again.
    QStringList keys;
    if (mapOfMessagingWidgets.contains(ctId))
        keys << ctId;
    for (auto it = mapOfMessagingWidgets.cbegin(); !numbers.isEmpty() && it != mapOfMessagingWidgets.cend(); ++it) {
        if (it.key() == ctId || it.key().startsWith(kGroupPrefix))
            continue;
        ChatterlyPreviousConversationGetter::Statement statement;
        bool isGroup = false;
        if (!ChatterlyPreviousConversationGetter(it.value(), &database).conversationStatement(statement, isGroup))
            continue;
        for (const QVariant &number : qAsConst(statement.binds)) {
            // One shared number is enough. Leaving the loop at the first hit keeps a tab from
            // being listed twice.
            if (numbers.contains(number.toString())) {
                keys << it.key();
                break;
            }
        }
    }
    for (const QString &key : qAsConst(keys))
        followRemovedRowsOf(key);
}

// Updates one tab after rows have left the store: the list, the tick and, if nothing unread
// remains, the marks.
void ChatterlyWindow::followRemovedRowsOf(const QString &ctId)
{
    SingleMessagingWidget *widget = mapOfMessagingWidgets.value(ctId);
    ChatterlyTabBackground *page = mapOfPageWidgets.value(ctId);
    if (!widget || !page)
        return;
    // the rows gone leave the list where they stand, so the user keeps the place read; a store
    // that cannot be read has the conversation read again whole (the rows shown, the older ones
    // still on their way and the unread count come from the store as it is now)
    ChatterlyPreviousConversationGetter getter(widget, &database);
    if (!getter.dropRemovedRows()) {
        widget->setRereading(true);
        loadNewestPage(ctId);
        widget->setRereading(false);
    }
    refreshTick(ctId, widget);
    // what called for attention may have gone with the rows
    if (!hasUnreadForTab(ctId) && widget->getUnreadCount() == 0) {
        // Both the store and the conversation's own counter have to be free of unread messages. If
        // just one were asked, a tab could lose its mark while something new is still shown or
        // stored.
        blinker->forget(ctId);
        blinker->stopIdle();
        resetReadState(page);
    }
    refreshUnreadOnCornerWidget();
}

void ChatterlyWindow::followReadMarks(QString ctId)
{
    if (SingleMessagingWidget *widget = mapOfMessagingWidgets.value(ctId))
        widget->followReadMarks();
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

// Opens the tab of a new group under a fresh id. No announcement goes out here; that happens with
// the first message, or on closing if the user chooses to apply.
void ChatterlyWindow::newConferenceBegin(QString name, QStringList parts, tATTACHMENT_CONFERENCE_TYPE type)
{
    QString id;
    Message().calculateSMSId(id);
    QString text;
    // Participants "12" and "34" become "12;34;". The separator at the end yields an empty entry
    // when the string is split again, which createNewConference removes.
    for (const QString &entry : qAsConst(parts))
        text += entry + QLatin1Char(';');
    createNewMessagingTabFromContactList(QVariant(kGroupPrefix + id), name, text, type);
    raiseWindow(false);
}

// Announces a group to its participants. Entries "12", "34" and an empty one give the list "12;34"
// and the command "ADD 12;34"; the message text itself stays empty.
void ChatterlyWindow::createNewConference(QString name, QStringList parts, QString conferenceID,
                                          tATTACHMENT_CONFERENCE_TYPE type)
{
    QStringList entries;
    for (const QString &entry : qAsConst(parts)) {
        if (!entry.isEmpty())
            entries << entry;
    }
    const QString list = entries.join(QLatin1Char(';'));
    sendGroupNotices(OutgoingMessages::groupMessages(OutgoingMessages::recipientsAfterOwner(parts), QString(),
                                                     QStringLiteral("ADD ") + list, conferenceID, name, list, type));
}

void ChatterlyWindow::onMessageTextIsBeingWrittenInConference(QString conferenceKey)
{
    // The user's own entry is left out, and in a group with no one else the signal is not sent.
    const QStringList list = OutgoingMessages::participantsButMe(findConferenceParts(conferenceKey));
    if (!list.isEmpty())
        emit messageTextIsBeingWrittenInConference(conferenceKey, list);
}

void ChatterlyWindow::someoneIsWritingAMessageToUs(QString contactId)
{
    if (SingleMessagingWidget *widget = mapOfMessagingWidgets.value(contactId))
        widget->setSomeoneIsWriting(QString(), false);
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

// Builds what has to be sent for one file: a single message for a partner, or one copy per other
// participant for a group. Nothing is stored here.
QVector<QSharedPointer<Message>> ChatterlyWindow::fileMessages(const QString &contactExtNo,
                                                               SingleMessagingWidget *widget, const QString &file)
{
    if (!widget->getIsConference()) {
        QSharedPointer<Message> m = OutgoingMessages::outgoing(contactExtNo, QString(), false);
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
        OutgoingMessages::groupMessages(OutgoingMessages::participantsButMe(parts), QString(), QString(), groupId, name,
                                        parts, widget->getConferenceType());
    // one file for every copy: the first asks for the file's row, the others find it
    const QString fileId = FileTransferManager::generateFileId();
    // With three copies the flags are false, true, true, all with the same file id, so the order
    // of the messages matters to whoever starts the upload.
    for (int i = 0; i < messages.size(); ++i) {
        messages.at(i)->setFileName(file);
        messages.at(i)->setFileId(fileId);
        messages.at(i)->setFileFlag(i > 0);
    }
    return messages;
}

// Finds the open conversation that shows an attachment and fills mId and the attachment's record
// for the caller. Null means there is nothing to update, for instance because the tab is closed,
// and the two outputs are then not to be used.
SingleMessagingWidget *ChatterlyWindow::openConversationOfAttachment(qlonglong attachmentId, QString *mId,
                                                                    QSqlRecord *attachment)
{
    if (mapOfMessagingWidgets.isEmpty() || !database.isOpen())
        return nullptr;
    QString number;
    QString groupId;
    if (!store.rowOfAttachment(attachmentId, &number, mId, &groupId))
        return nullptr;
    // The group decides before the number, since a row of a group message can have both. The id is
    // stripped and prefixed again, so it gives the right key with or without the prefix.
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
    if (!store.attachment(attachmentId, attachment))
        return nullptr;
    return widget;
}

void ChatterlyWindow::onMapDownloadSuccess(int fd)
{
    QString mId;
    QSqlRecord row;
    // The record is read by column position, here and in the method for downloaded files below, so
    // the columns of store.attachment must keep their order.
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
                                  row.value(3).toString(), row.value(4).toString(), row.value(5).toString());
}

void ChatterlyWindow::refreshStateOfReadForConferencePartsOneArg(QString conferenceID)
{
    // Empty participants make the method below take them from the store.
    refreshStateOfReadForConferenceParts(QString(), conferenceID);
}

// Shows in the group's panel who has read what. The id may come with or without its prefix, and a
// group without an open panel is skipped before any query.
void ChatterlyWindow::refreshStateOfReadForConferenceParts(QString parts, QString conferenceId)
{
    const QString groupId = HistoryHousekeeping::bareConferenceId(conferenceId);
    ConferenceDataWidget *panel = mapOfConferenceWidgets.value(kGroupPrefix + groupId);
    if (!panel)
        return;
    if (parts.isEmpty())
        parts = findConferenceParts(groupId);
    ChatterlyReadMarks::showPartReadStates(store, panel, groupId, parts);
}

// Puts the state of the last message on the tab's label. The label is passed in because the tab
// builder calls this for a tab it has only just put together.
void ChatterlyWindow::setConfirmationToTabWidget(QString convKey, QString extNo, bool isConference, TabBarForm *label)
{
    if (!label) {
        qDebug() << "ChatterlyWindow::setConfirmationToTabWidget : no tab label" << convKey;
        return;
    }
    ChatterlyReadMarks::showTick(store, label, convKey, extNo, isConference);
}

// ---- a group's panel and header: see ChatterlyGroupActions --------------------------------------

void ChatterlyWindow::onConferenceGroupCreate(QString conferenceId)
{
    groupActions->create(conferenceId);
}

void ChatterlyWindow::onConferenceLeaveClicked(QString conferenceId)
{
    groupActions->leave(conferenceId);
}

void ChatterlyWindow::onConferenceAddClicked(QString conferenceId)
{
    groupActions->startAdding(conferenceId);
}

void ChatterlyWindow::clearAddingToConferenceState()
{
    groupActions->stopAdding();
}

void ChatterlyWindow::sendAddPartsToExistingConference(QString cId, QString name, QStringList parts)
{
    groupActions->addParts(cId, name, parts);
}

void ChatterlyWindow::onConferenceChangeNameClicked(QString conferenceId, QString newName)
{
    groupActions->rename(conferenceId, newName);
}

void ChatterlyWindow::onConferenceDeletePartClicked(QString conferenceId, QString part)
{
    groupActions->removePart(conferenceId, part);
}

void ChatterlyWindow::someoneIsWritingAMessageToUsInConference(QString conferenceID, QString number)
{
    groupActions->showWriting(conferenceID, number);
}

void ChatterlyWindow::clearSomeoneIsWritingAMessageToUsInConference(const QString &key, const QString &number)
{
    groupActions->clearWriting(key, number);
}

void ChatterlyWindow::onTransferProgress(qlonglong attachmentId, QString directory, int percent)
{
    // The transfer does not say which tab it belongs to, so all open conversations are offered the
    // progress, and the directory serves to find the rows concerned.
    Q_UNUSED(attachmentId)
    for (SingleMessagingWidget *conversation : qAsConst(mapOfMessagingWidgets))
        FileTransferManager::applyProgress(conversation->model(), directory, percent);
}
