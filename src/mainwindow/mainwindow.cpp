/*
 * Builds the main window and joins it to the rest of the program: the constructor creates the
 * collaborators, models, views and form in a fixed order and connects them. Many slots hold no
 * logic and pass the call to the collaborator in charge of the subject, so other code can connect
 * to one object. What is decided here is the keyboard, whether a selected row gets a call, a card
 * or a conversation, when closing means hiding or quitting, and which of two faces shows. Those
 * methods share the page number of viewStack, the selected row and the quitting and exiting flags.
 */
#include "mainwindow.h"
#include "userwidget.h"
#include "ui_mainwindow.h"
#include "webtokenrequests.h"
#include "accountchange.h"
#include "listviews.h"
#include "serviceaccount.h"
#include "tabswitcher.h"
#include "contactlists.h"
#include "pbxservices.h"
#include "rowactions.h"
#include "presencewriter.h"
#include "traycontroller.h"
#include "syncpanel.h"
#include "windowgeometry.h"
#include "conferencebuilder.h"

#include "addcontactform.h"
#include "appglobals.h"
#include "ccmainwidget.h"
#include "changepassdialog.h"
#include "crightclickenabler.h"
#include "chatterlysettings.h"
#include "chatterlywindow.h"
#include "dbconnection.h"
#include "editgroupwidget.h"
#include "frameless.h"
#include "historyitemdelegate.h"
#include "historyitemrole.h"
#include "lmbwidget.h"
#include "lmbwidgetpackage.h"
#include "mainwindowstore.h"
#include "mainwindowaccmode.h"
#include "messageboxsms.h"
#include "mainsortfilterwidget.h"
#include "modelseditor.h"
#include "myitemdelegate.h"
#include "myrmbmenu.h"
#include "mytreeview.h"
#include "pbxinfo.h"
#include "playwidget.h"
#include "preferenceswidget.h"
#include "pbxinfo.h"
#include "presenceindex.h"
#include "qmessageboxmultilang.h"
#include "serviceitem.h"
#include "searchkeys.h"
#include "taskbarbutton.h"
#include "qmessageboxmultilang.h"
#include "useraccountdialog.h"
#include "userinfo.h"
#include "weburlbuilder.h"
#include "widgetbehindbuttons.h"
#include "windowplacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMovie>
#include <QMutexLocker>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSizeGrip>
#include <QSortFilterProxyModel>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The bars are the program's navy in both looks; the tab texts are white (chosen) and light grey.
// Where the keyboard is shows in amber on the navy, in pink on the dial pad's white keys.
const char *const kWindowStyle = R"(
#widget_upperBar, #widget_upperStuff { background-color: #2f3e8f; }
#label_appName { background: transparent; }
#widget_upperStuff QPushButton { background: transparent; border: none; padding: 0px 4px; }
#widget_upperBar QPushButton { background: transparent; border: none; padding: 0px; }
#widget_upperBar QPushButton:hover { background-color: rgba(255, 255, 255, 40); border-radius: 3px; }
#widget QPushButton { border: none; background: transparent; padding: 0px 4px; }
#widget QPushButton:hover { background-color: rgba(68, 89, 195, 50); border-radius: 3px; }
#widget_upperBar QPushButton:focus, #widget_upperStuff QPushButton:focus { outline: 2px solid #ffd54f; outline-radius: 3px; }
#widget_upperStuff QToolButton:focus { border: 2px solid #ffd54f; border-radius: 3px; }
#dialpadFrame QPushButton:focus { outline: 2px solid #ff4081; outline-radius: 8px; }
)";

} // namespace

// The three windows passed in may be null, so the code tests them before use, and the destructor
// does not delete them. The numbered steps depend on each other: the form before whatever touches
// a ui widget, the layout before the tabs are reset, the tray icons before the main one is shown.
MainWindow::MainWindow(QWidget *parent, PreferencesWidget *preferencesWindow, ChatterlyWindow *messagingWindow,
                       MessageBoxSMS *newMessageBox)
    : QMainWindow(parent), ui(new Ui::MainWindow)
{
    // The collaborators come first because createMembers and the later steps already call them. At
    // this point the ui object exists but its widget pointers are not set, and the models and
    // views are not made either, so a collaborator's constructor may keep the pointers it gets but
    // must not follow them.
    webTokens = std::make_unique<WebTokenRequests>(this);
    listViews = std::make_unique<ListViews>(this);
    serviceAccount = std::make_unique<ServiceAccount>(this, ui);
    tabs = std::make_unique<TabSwitcher>(this, ui);
    // Takes the raw pointer of tabs, so it has to come after it. The same holds below: lists needs
    // statusWriter, and sync needs lists.
    services = std::make_unique<PbxServices>(this, ui, tabs.get());
    rowActions = std::make_unique<RowActions>(this);
    statusWriter = std::make_unique<PresenceWriter>(this);
    lists = std::make_unique<ContactLists>(this, statusWriter.get());
    tray = std::make_unique<TrayController>(this, ui);
    sync = std::make_unique<SyncPanel>(this, ui, lists.get());
    placement = std::make_unique<WindowGeometry>(this, ui);
    conference = std::make_unique<ConferenceBuilder>(this, ui);
    // Last of the collaborators, as it is handed four of the others. It also gets the address of
    // the db member, so it works on the window's own connection and not on a copy.
    accountChange = std::make_unique<AccountChange>(this, &db, lists.get(), statusWriter.get(), sync.get(),
                                                    placement.get());
    // Stored before createMembers, which tests preferences to decide whether to connect the token,
    // password and account signals.
    preferences = preferencesWindow;
    chatterlyWindow = messagingWindow;
    messageBox = newMessageBox;
    // 1. the members, in the order they depend on each other
    createMembers();

    // 2. the maintenance tools, through the preferences' lock
    auto *xmlShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+1")), this);
    auto *logsShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+2")), this);
    auto *videoShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+K")), this);
    // The lambda tests preferences when the shortcut is pressed, so the three shortcuts exist
    // without a preferences window too and then do nothing.
    const auto openTool = [this](PreferencesWidget::LockedTool tool) {
        if (preferences)
            preferences->openThroughLock(tool);
    };
    connect(xmlShortcut, &QShortcut::activated, this, [openTool] { openTool(PreferencesWidget::LockedTool::XmlWindow); });
    connect(logsShortcut, &QShortcut::activated, this,
            [openTool] { openTool(PreferencesWidget::LockedTool::LogsFolder); });
    connect(videoShortcut, &QShortcut::activated, this,
            [openTool] { openTool(PreferencesWidget::LockedTool::VideoWindow); });

    // 3. the form and the user's database
    qDebug() << "MainWindow : constructor";
    // Sets the widget pointers in ui and connects the slots named on_<object>_<signal>.
    // createMembers has run before this, so its own code must not use a form widget.
    ui->setupUi(this);
    // The account face is a window of its own, not a child: its buttons have the names of the
    // title bar's, and none of them may reach this window's slots (connected by name) or stand
    // in for them.
    accModeWindow = new MainWindowAccMode(nullptr);
    // Created after the form because its parent is a form widget, and before the messaging window
    // and connectCollaborators connect to it. layOut later moves it to the top of
    // verticalLayout_top.
    userWidget = new UserWidget(ui->widget_upperStuff);
    // Lets changeEvent touch the tab icons from now on. It has to be set before layOut, whose
    // style sheet brings a StyleChange event.
    formReady = true;
    // A failure does not stop the constructor; the result is kept for step 11. There the panel
    // reports the store as unavailable if opening failed or isStoreUsable says no, but only when
    // databasePath gives a path for this user. With an empty path nothing is reported.
    const bool storeOpened = DBConnection::openDBConnection(db, UserInfo::catalogNumber());
    if (!storeOpened)
        qDebug() << "MainWindow::MainWindow" << "no database of the user yet:" << UserInfo::catalogNumber();

    // 4. the date of the Recents list
    lists->startDateCheck();

    // 5.
    UserInfo::setServiceAccount(QString());
    ccWidget = ui->widget_ForCcView;
    if (chatterlyWindow) {
        // The conversations get the records that statusWriter keeps, the same ones that
        // isDoorNumber and onRefreshConferencePartsData look up here.
        chatterlyWindow->setSharedContactMap(statusWriter->sharedRecords());
        connect(chatterlyWindow, &ChatterlyWindow::onRefreshFileToken, this, &MainWindow::onRefreshFileToken);
        connect(chatterlyWindow, &ChatterlyWindow::refreshConferencePartsData, this,
                &MainWindow::onRefreshConferencePartsData);
        connect(chatterlyWindow, &ChatterlyWindow::doDefaultStuffWithTheDoor, this,
                &MainWindow::doDefaultStuffWithTheDoor);
        // downloaded files and map pictures redraw their rows; a recording chosen in a
        // conversation plays here
        connect(this, &MainWindow::onRefreshSingleMessagingWidgetsAfterFileDownloaded, chatterlyWindow,
                &ChatterlyWindow::refreshSingleMessagingWidgetsAfterFileDownloaded);
        connect(this, &MainWindow::mapDownloadSuccess, chatterlyWindow, &ChatterlyWindow::onMapDownloadSuccess);
        connect(chatterlyWindow, &ChatterlyWindow::playRec, this, &MainWindow::onPlayRec);
        // a conversation opened or raised, or the pop-up clicked: the user panel leaves its search
        connect(chatterlyWindow, &ChatterlyWindow::hideSearchWidget, userWidget, &UserWidget::hideSearchWidget);
    }
    setWindowIcon(tray->startupPicture());
    setWindowTitle(QStringLiteral("Nimbletalker"));

    // 6. buttons reached elsewhere, and the CC tab of agents only
    ui->pushButtonClose->hide();
    ui->pushButtonCameras->hide();
    ui->pushButtonPref->hide();
    ui->pushButtonResetPos->hide();
    if (!AppGlobals::isCallCentreView())
        ui->pushButtonCC->hide();

    // 7. the tabs' texts and looks
    ui->pushButtonBook->setText(tr("CONTACTS"));
    ui->pushButtonHistory->setText(tr("RECENTS"));
    ui->pushButtonCC->setText(tr("CC"));
    tabs->setUpLooks();
    changeNavigationButtonsLook(1);
    // every tab and every button of the bottom bar and of the conference panel is reached with
    // Tab (a click still leaves the keyboard where it was), and the tabs also with Ctrl+Tab
    for (QPushButton *button :
         {ui->pushButtonHistory, ui->pushButtonBook, ui->pushButtonCC, ui->pushButton_settings,
          ui->pushButton_addNewContact, ui->pushButton_note, ui->pushButton_newConference, ui->pushButton_AddContact,
          ui->pushButton_Acc, ui->pushButtonDND, ui->pushButtonFWD, ui->pushButton_createNewConference,
          ui->pushButton_nowNotice, ui->pushButton_close, ui->pushButton_conferenceOk, ui->pushButton_close_2})
        button->setFocusPolicy(Qt::TabFocus);
    // Needs the tab buttons of the form, so it cannot move ahead of setupUi.
    tabs->installTabKeys();

    // 8. presence and the conference choice start empty
    statusWriter->forgetPresence();

    // 9. the collaborators
    connectCollaborators();

    // 10. the layout
    layOut();
    // Has to follow layOut, which creates viewStack and adds its pages; before that there is no
    // page to switch.
    tabs->resetToRecents();
    tray->clearState();
    // the window is created hidden: the account's database shows it
    setHistoryViewActive(false);

    // 11. the synchronisation panel, the conference panel, the frame
    sync->initSyncInfo();
    // a store that opens but answers no statement is no better than none
    if ((!storeOpened || !DBConnection::isStoreUsable(UserInfo::catalogNumber()))
        && !DBConnection::databasePath(UserInfo::catalogNumber()).isEmpty())
        sync->showStoreUnavailable();
    ui->stackedWidget_conference->hide();
    // Qt hides a visible window when its flags change, so this belongs here, before the window is
    // shown. Qt::Window keeps it a top-level window even when the constructor was given a parent.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    tray->createTrayActions();
    // mainIcon() is used further down to show the icon, so the icons have to be created before
    // that.
    tray->createTrayIcons();
    // With this policy a right click on the window opens a menu made of the actions that were
    // added to the window itself.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    onCamreasAvailableSignal();
    // The window becomes the owner of centralWidget, which createMembers made without a parent and
    // layOut has filled.
    setCentralWidget(centralWidget);

    // 12.
    ui->label_appName->setText(
        QStringLiteral("<p style=\" font-size:9pt; font-weight:500; font-style:normal; text-decoration:none; "
                       "color:#e6e6e6; text-align:left;\">")
        + QStringLiteral("Nimbletalker") + QStringLiteral("</p>"));
    updateGeometry();
    tray->mainIcon()->show();

    // 13. the right-button menus' actions, the place of the window
    rowActions->createContactMenuActions();
    placement->moveMainWindowToLastPos();

    // 14. the lists and the preferences
    setUpListsAndPreferences();

    // 15. the bottom bar: what is not built yet is not offered
    setUpBottomBar();

    // Sends the button's events through eventFilter first, which opens the Recents menu on a right
    // press. A QPushButton reacts to the left button only, so its clicked signal would not do.
    ui->pushButtonHistory->installEventFilter(this);
    serviceAccount->setUpAccountWindows();
    conference->setUpConferenceBuilding();
}

// Takes the window down in an order that keeps late signals and timers away from objects that are
// already gone: first the user panel is disconnected, then the icons and timers stop, then the
// parentless objects are deleted, and the views go before the models. The models are children of
// the window and go after this body has run.
MainWindow::~MainWindow()
{
    // the panel hides with the window and empties its line: nothing of that may reach this
    // half-destroyed window
    disconnect(userWidget, nullptr, this, nullptr);
    // The icons are hidden and the blink timer stopped before the deletions, so the tray does not
    // go on showing or blinking for a window that is being destroyed.
    tray->hideIcons();
    if (preferences)
        preferences->extraNotificationCounter(0, 0);
    tray->blinkTimer()->stop();
    lists->stopTimers();
    placement->stop();
    // These three have no QObject parent to delete them: ownItem is no QObject at all, and the
    // card and the account face were created without a parent. The player below is different: it
    // was given this window's parent, and it is deleted here only if that parent was null.
    delete ownItem;
    delete contactCard;
    delete accModeWindow;
    // its database handle goes before this window's connection
    if (!playWidget->parent())
        delete playWidget;
    // the lists go before the models they show
    delete bookView;
    // The layouts made in layOut gave both views a parent inside the form. Deleting them here is
    // still correct, as a QObject takes itself off its parent's list of children and is not
    // deleted twice.
    delete historyView;
    // Frees only the structure that holds the pointers. The form's widgets belong to their parent
    // widgets and go with the window.
    delete ui;
    // Drops this window's handle on the connection. Qt wants no handle left in use when a named
    // connection is removed.
    db = QSqlDatabase();
}

// Creates what the later steps connect and lay out, following the dependencies: the models before
// the proxy, the views before their menus, the password dialog before its signals. It runs ahead
// of setupUi, so nothing that needs a form widget can be added to its own body; such things belong
// in connectCollaborators, layOut or setUpBottomBar.
void MainWindow::createMembers()
{
    centralWidget = new QWidget;
    taskbarButton = new TaskbarButton(this);
    // MainWindowAccMode: made once the form has connected its buttons (below)
    settings = new ChatterlySettings(&db, this);
    // Like settings above, it gets the address of db, which the constructor passes to
    // openDBConnection only later. No query may therefore run on it before step 3.
    store = std::make_unique<MainWindowStore>(&db);
    // the player is a window of its own: its parent is the one this window was given
    playWidget = new PlayWidget(parentWidget());
    connect(this, &MainWindow::webTokenAquired, playWidget, &PlayWidget::onWebTokenAquired);
    // The number tells the three requesters of a token apart: 1 is the player, 2 is gaTRIXopen and
    // 3 is QRforMobileOpen. webTokenAquired is connected to the player and webTokenAquiredForQR to
    // the preferences, so a new kind of request needs a number and a connection of its own.
    connect(playWidget, &PlayWidget::getWebToken, this, [this] { webTokens->requestWebToken(1); });
    if (preferences) {
        connect(preferences, &PreferencesWidget::gaTRIXopen, this, [this] { webTokens->requestWebToken(2); });
        connect(preferences, &PreferencesWidget::QRforMobileOpen, this, [this] { webTokens->requestWebToken(3); });
        connect(this, &MainWindow::webTokenAquiredForQR, preferences, &PreferencesWidget::onWebTokenAquired);
    }
    createTimers();
    frameLess = new FrameLess(this, 3);
    modelsEditor = new ModelsEditor(this);
    bookModel = new QStandardItemModel(this);
    historyModel = new QStandardItemModel(this);
    // Only the contact book gets a proxy here, while historyModel has none. An index that comes
    // from the proxy has to be mapped before it is used on bookModel.
    bookProxyModel = new QSortFilterProxyModel(this);
    bookProxyModel->setSourceModel(bookModel);
    bookDelegate = new MyItemDelegate(this);
    historyDelegate = new HistoryItemDelegate(this);
    // Both views are made without a parent; the layouts in layOut give them one. The menus below
    // have a view as parent and so go with it.
    bookView = new MyTreeView;
    bookView->setObjectName(QStringLiteral("bookView"));
    historyView = new MyTreeView;
    historyView->setObjectName(QStringLiteral("historyView"));
    bookMenu = new MyRMBMenu(tr("RMBMenu"), bookView);
    historyMenu = new MyRMBMenu(tr("RMBMenu"), historyView);
    // Made without a parent, so the card is a window of its own, which is why
    // openCardOfSelectedContact gives its place in screen coordinates.
    contactCard = new LMBWidget;
    changePassDialog = new ChangePassDialog(this);
    connect(changePassDialog, &ChangePassDialog::newPasswordSignal, this, &MainWindow::onNewPasswordSignal);
    connect(changePassDialog, &ChangePassDialog::newPasswordDelayed, this, &MainWindow::onNewPasswordDelayed);
    // the preferences' change-password button: a voluntary change
    if (preferences) {
        connect(preferences, &PreferencesWidget::changePassword, this, &MainWindow::onChangePassSignalParam);
        connect(preferences, &PreferencesWidget::removeAccount, this, &MainWindow::onRemoveAccount);
    }
    // accountWindow() returns this dialog through serviceAccount, so there is nothing to hand out
    // before this call.
    serviceAccount->createAccountDialog();
    ownItem = new QStandardItem;
    ownItem->setData(3, HistoryItemRole::RowKind);
}

// Connects the views, the user panel, the contact card and the new-message pop-up to the window.
// It needs userWidget and the form, so it cannot be merged into createMembers, which runs before
// both.
void MainWindow::connectCollaborators()
{
    connect(contactCard, &LMBWidget::repaintLists, this, [this] { repaint(); });
    connect(contactCard, &LMBWidget::openChatterlyRequested, this, &MainWindow::onButtonMessageContactClicked);
    connect(contactCard, &LMBWidget::openChatterlyRequestedForUnknown, this,
            &MainWindow::onButtonMessageContactClickedForUnknown);
    // Whichever child the pointer enters, frameLess is told to reset the cursor, because the
    // window's edges and its children share one surface without a border from the window manager.
    connect(bookView, &MyTreeView::treeViewEntered, frameLess, &FrameLess::resetMouseCoursor);
    connect(historyView, &MyTreeView::treeViewEntered, frameLess, &FrameLess::resetMouseCoursor);
    // Typing in a list starts a search in a loop of signals: the view's searchForText is passed on
    // by the window's signal of that name to searchWithKey of the user panel, and the panel's
    // sendSearchUpdate comes back to updateModelFromSearch, which filters the lists. The keys
    // caught by keyPressEvent and the filter bar enter at the same signal.
    connect(bookView, &MyTreeView::searchForText, this, &MainWindow::searchForText);
    connect(historyView, &MyTreeView::searchForText, this, &MainWindow::searchForText);
    connect(this, &MainWindow::searchForText, userWidget, &UserWidget::searchWithKey);
    connect(this, &MainWindow::callToProtocolNumber, userWidget, &UserWidget::externalProtocolCall);
    connect(userWidget, &UserWidget::userWidgetEntered, frameLess, &FrameLess::resetMouseCoursor);
    // the user panel's requests
    connect(userWidget, &UserWidget::buttonMessageActionChosen, this, &MainWindow::buttonMessageActionChosen);
    connect(userWidget, &UserWidget::changeAppInfoSignal, this, &MainWindow::changeAppInfoSignal);
    connect(userWidget, &UserWidget::callRequested, this, &MainWindow::callSelectedNumber);
    connect(userWidget, &UserWidget::openSendSMSforNumber, this, &MainWindow::onOpenSendSMSforNumber);
    connect(userWidget, &UserWidget::addNewContactEmited, this, &MainWindow::on_pushButton_AddContact_clicked);
    connect(userWidget, &UserWidget::sendSearchUpdate, this, &MainWindow::updateModelFromSearch);
    // Escape in the search field gives the keyboard back to the list, so arrows and Enter work on
    // the rows again.
    connect(userWidget, &UserWidget::searchTextEditEscapePressed, this, &MainWindow::setFocusToTreeView);
    connect(userWidget, &UserWidget::extraKeyPressed, this, &MainWindow::onExtraKeyPressed);
    connect(userWidget, &UserWidget::preferenceWindowRequested, this, &MainWindow::on_pushButtonPref_clicked);
    connect(this, &MainWindow::callStateChanged, userWidget, &UserWidget::onCallStateChanged);
    connect(userWidget, &UserWidget::onShowCallWidgetButtonReleased, this, &MainWindow::onShowCallWidgetButtonReleased);
    connect(userWidget, &UserWidget::cancelHold, this, &MainWindow::cancelHold);
    connect(userWidget, &UserWidget::endCall, this, &MainWindow::endCall);
    // the contact card: shown in its three kinds, its requests come here
    connect(this, &MainWindow::lmbMenuShowRequest, contactCard, &LMBWidget::onShowLMBWidgetRequested);
    connect(this, &MainWindow::lmbMenuShowRequestUnknown, contactCard, &LMBWidget::onShowLMBWidgetRequestedUnknown);
    connect(this, &MainWindow::lmbMenuShowRequestForCc, contactCard, &LMBWidget::onShowLMBWidgetRequestedForCc);
    connect(contactCard, &LMBWidget::openChatterlyRequested, this, &MainWindow::onButtonMessageContactClicked);
    connect(contactCard, &LMBWidget::openChatterlyRequestedForUnknown, this,
            &MainWindow::onButtonMessageContactClickedForUnknown);
    connect(contactCard, &LMBWidget::deleteContactRequest, this, &MainWindow::onDeleteContactActionChosenWithCtId);
    connect(contactCard, &LMBWidget::editContactRequest, this, &MainWindow::onEditContactActionChosenWithCtIdDefault);
    connect(contactCard, &LMBWidget::addContactRequest, this,
            qOverload<QString, QString, QString>(&MainWindow::onAddContactChosenWithNumber));
    connect(contactCard, &LMBWidget::favoriteChangeRequest, this, &MainWindow::onFavoriteChangeClickedWithCtId);
    connect(contactCard, &LMBWidget::callInternalRequestedExtNo, this, &MainWindow::callInternalRequestedExtNo);
    connect(contactCard, &LMBWidget::callNationalRequested, this, &MainWindow::callNationalRequested);
    connect(contactCard, &LMBWidget::callInternationalRequested, this, &MainWindow::callInternationalRequested);
    connect(contactCard, &LMBWidget::doDefaultStuffWithTheDoor, this, &MainWindow::doDefaultStuffWithTheDoor);
    connect(contactCard, &LMBWidget::buttonGpsClicked, this, &MainWindow::buttonGpsClicked);
    connect(contactCard, &LMBWidget::setCallAsCallBack, this, &MainWindow::onSetCallAsCallBack);
    // the new-message pop-up follows the tray's attention; its close button clears it
    if (messageBox) {
        // The window passes the tray's state on to the pop-up with three signals. In the other
        // direction the pop-up's clearTray goes to clearTraySignal and from there to the tray
        // collaborator, so the two sides do not know each other.
        connect(this, &MainWindow::trayClearedSignal, messageBox, &MessageBoxSMS::trayCleared);
        connect(this, &MainWindow::trayRefreshSignal, messageBox, &MessageBoxSMS::trayRefreshCalls);
        connect(this, &MainWindow::trayChangeIcoSignal, messageBox, &MessageBoxSMS::trayChangeIco);
        connect(messageBox, &MessageBoxSMS::clearTray, this, &MainWindow::clearTraySignal);
        messageBox->keepClearOf(this, ui->widget_mainLowSG);
    }
}

// Connects the models' builder and the preferences once the views are set up.
void MainWindow::setUpListsAndPreferences()
{
    listViews->setUpViews();
    // Both models are still empty of the account's rows here. The writer is given them before
    // contactsFilled is connected, so it knows them when the first rows are reported.
    statusWriter->createIndexes(bookModel, historyModel);
    connect(modelsEditor, &ModelsEditor::contactsFilled, this, [this](bool more) { lists->onContactsFilled(more); });
    // asked on the builder's thread while it makes a group conversation's row
    connect(modelsEditor, &ModelsEditor::isSilecne, this, &MainWindow::isSilence, Qt::DirectConnection);
    // Queued, so the request is delivered on the window's thread after the builder has gone on.
    // isSilecne above is direct because the builder needs the answer at once, which means its
    // receiver runs on the builder's thread and must not touch widgets.
    connect(modelsEditor, &ModelsEditor::refreshAllSilenceSet, this, &MainWindow::refreshAllSilenceSet,
            Qt::QueuedConnection);
    // A round trip: the builder offers finished rows with appendHmodel, appendToHmodel passes them
    // to lists, and appendCompleted reports back to the builder. With the default connection type
    // a signal from another thread is queued to the window's thread, where the model may be
    // changed.
    connect(modelsEditor, &ModelsEditor::appendHmodel, this, &MainWindow::appendToHmodel);
    connect(this, &MainWindow::appendCompleted, modelsEditor, &ModelsEditor::appendCompleted);
    if (preferences) {
        connect(preferences, &PreferencesWidget::returnWIndowsToDefaultPosRequested, this,
                &MainWindow::moveMainWindowToDefaultPos);
        connect(preferences, &PreferencesWidget::updateMainWindowDefaultPosRequested, this,
                &MainWindow::onUpdateMainWIndowDefaultPos);
        connect(preferences, &PreferencesWidget::sendChangeButtonOrder, this,
                &MainWindow::changeSubscribersButtonOrder);
    }
    // Connected outside the test of preferences because this button belongs to the form and exists
    // in either case.
    connect(ui->pushButtonResetPos, &QPushButton::clicked, this, &MainWindow::moveMainWindowToDefaultPos);
}

// Sets the first state of the bottom bar and connects the DND and FWD buttons. The handlers lead
// to services, while the lights are driven by signals of the preferences.
void MainWindow::setUpBottomBar()
{
    ui->pushButton_AddContact->hide();
    tabs->applyLookIcons();
    ui->pushButton_note->hide();
    // DND and FWD: the preferences decide what a press does; both lights start grey
    onSetDNDbuttonLedEnable(false);
    onSetFWDbuttonLedEnable(false);
    ui->pushButtonFWD->setToolTip(tr("Open FWD settings"));
    // the right buttons of DND and FWD; each detector lives as long as its button
    auto *fwdRightClick = new CRightClickEnabler(ui->pushButtonFWD);
    // A push button emits clicked and released for the left button only, so the right one needs a
    // detector. The button is the detector's parent and deletes it.
    auto *dndRightClick = new CRightClickEnabler(ui->pushButtonDND);
    connect(fwdRightClick, &CRightClickEnabler::RMBclicked, this, &MainWindow::on_pushButtonFWD_released_RMB);
    connect(dndRightClick, &CRightClickEnabler::RMBclicked, this, &MainWindow::on_pushButtonDND_released_RMB);
    // handlers of the form that are not slots: connected here, as the form connects only slots by name
    connect(ui->pushButton_Acc, &QPushButton::released, this, &MainWindow::on_pushButton_Acc_released);
    connect(ui->pushButton_note, &QPushButton::released, this, &MainWindow::on_pushButton_note_released);
    if (preferences) {
        connect(preferences, &PreferencesWidget::setDNDbuttonLedEnable, this, &MainWindow::onSetDNDbuttonLedEnable);
        connect(preferences, &PreferencesWidget::setFWDbuttonLedEnable, this, &MainWindow::onSetFWDbuttonLedEnable);
        connect(preferences, &PreferencesWidget::setFWDbuttonTolltip, this, &MainWindow::onSetFWDbuttonTolltip);
        connect(preferences, &PreferencesWidget::setCustomButtonsInMainWindow, this,
                &MainWindow::refreshRegisetToQccStream);
    } else {
        // without the preferences the buttons would do nothing
        ui->pushButtonDND->hide();
        ui->pushButtonFWD->hide();
    }
}

// Creates the timer that asks again for a new password. The helper names the timer and makes the
// window its parent, so a further timer needs one more call and no cleanup.
void MainWindow::createTimers()
{
    const auto make = [this](const char *name, int ms, bool singleShot, Qt::TimerType type) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(ms);
        timer->setSingleShot(singleShot);
        timer->setTimerType(type);
        return timer;
    };
    // 7200000 ms are 7200 seconds, or two hours. It is single shot and not started here:
    // onNewPasswordDelayed starts it, the timeout opens the dialog again without force, and
    // postponing once more starts another two hours. VeryCoarseTimer is exact to about a second,
    // which is enough for such a wait.
    passwordReminderTimer = make("passwordReminderTimer", 7200000, true, Qt::VeryCoarseTimer);

    connect(passwordReminderTimer, &QTimer::timeout, this, &MainWindow::onChangePassSignal);
}

// Moves the form's parts out of their places in the designer's form and into centralWidget. From
// top to bottom these are the title bar, the tabs, the progress panel, the stack of lists and the
// bottom bar.
void MainWindow::layOut()
{
    sortFilterWidget = new MainSortFilterWidget(ui->widget_ForView);
    // The filter bar is attached to the user's database only for a valid user id. Without one, as
    // before the first login, it stays unattached until the account changes.
    if (DBConnection::isValidUserId(UserInfo::catalogNumber()))
        sortFilterWidget->resetOldConnection(UserInfo::catalogNumber());
    connect(sortFilterWidget, &MainSortFilterWidget::sendFilterUpdate, this, &MainWindow::updateModelFromCombo);
    connect(sortFilterWidget, &MainSortFilterWidget::searchForText, this, &MainWindow::searchForText);
    connect(sortFilterWidget, &MainSortFilterWidget::sendUpdateOfGroupsFavoriteProperty, this,
            &MainWindow::sendUpdateOfGroupsFavoriteProperty);

    auto *bookLayout = new QVBoxLayout(ui->widget_ForView);
    bookLayout->setSpacing(1);
    bookLayout->setContentsMargins(4, 3, 4, 3);
    bookLayout->addWidget(sortFilterWidget);
    bookLayout->addWidget(bookView);
    auto *historyLayout = new QVBoxLayout(ui->widget_ForHistoryView);
    historyLayout->setSpacing(1);
    historyLayout->setContentsMargins(4, 3, 4, 3);
    historyLayout->addWidget(historyView);

    // The order in which the pages are added fixes their numbers: 0 is the contact book, 1 is
    // Recents and 2 is the call centre. selectedRow, isConferenceSelectedInRecents,
    // openCardOfSelectedContact and openCallWidgetForSelectedContact compare with these numbers,
    // so a page put in between would send them to the wrong list.
    viewStack = new QStackedWidget;
    viewStack->setObjectName(QStringLiteral("viewStack"));
    viewStack->setMinimumHeight(30);
    viewStack->addWidget(ui->widget_ForView);
    viewStack->addWidget(ui->widget_ForHistoryView);
    viewStack->addWidget(ui->widget_ForCcView);
    // Called when the stack has its three pages, as the marks are given the stack itself.
    tray->initUnreadMarks(viewStack);
    ui->widget_upperStuff->setCcTabVisible(AppGlobals::isCallCentreView());
    // its background comes from the window's style sheet
    ui->widget_upperStuff->setAttribute(Qt::WA_StyledBackground);
    ui->widget_upperBar->setAttribute(Qt::WA_StyledBackground);
    ui->widget->setAttribute(Qt::WA_StyledBackground);

    ui->verticalLayout_top->insertWidget(0, userWidget);

    auto *central = new QVBoxLayout(centralWidget);
    central->setSpacing(0);
    central->setContentsMargins(1, 0, 1, 1);
    // The stretch factors split the free height. With the progress panel hidden, the two bars have
    // 1 each and the stack 1000, so the stack is offered 1000 of 1002 parts. The bottom bar has
    // factor 0 and keeps its own height.
    central->addWidget(ui->widget_upperBar, 1);
    central->addWidget(ui->widget_upperStuff, 1);
    // the panel stands in for the lists while it shows: it takes their room
    central->addWidget(ui->widget_progress, 1000);
    central->addWidget(viewStack, 1000);
    central->addWidget(ui->widget_mainLowSG);
    // A frameless window has no border from the window manager to drag, so the grip in the lower
    // right corner offers a visible place to resize it.
    ui->horizontalLayout_bottomBar->addWidget(new QSizeGrip(ui->widget), 0, Qt::AlignBottom | Qt::AlignRight);
    // Setting the sheet sends the window a StyleChange event, on which changeEvent calls
    // tabs->applyLookIcons. By now formReady is set and the tab buttons exist. The rules find
    // widgets by object name, so renaming one in the form silently loses its look.
    setStyleSheet(QLatin1String(kWindowStyle));
}

// ---- the lists' views ----


// ---- attention ----


void MainWindow::setContactForms(AddContactForm *contactForm, EditGroupWidget *groupForm)
{
    // The forms are handed over after construction, as sortFilterWidget exists only once layOut
    // has run. The filter bar gets the group form as well and must get the same one as this
    // window.
    addContactForm = contactForm;
    editGroupWidget = groupForm;
    sortFilterWidget->setEditGroupWidget(groupForm);
}

void MainWindow::hideTrayIcons()
{
    tray->hideIcons();
}

// True only if the icon exists, is switched on and the desktop really has a tray. hideOrMinimise
// and closeByUser rely on the last part: a window hidden without a tray could not be brought back
// by the user.
bool MainWindow::isTrayShown() const
{
    return tray->mainIcon() && tray->mainIcon()->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool MainWindow::isDoorNumber(const QString &idExtNo) const
{
    // The records are keyed by a whole number. A text such as "204" becomes 204 and is looked up,
    // while "20a" or an empty text fails to convert and gives false. value() returns a null
    // pointer for an unknown key and adds no entry, so an unknown number is no door either.
    bool ok = false;
    const int number = idExtNo.toInt(&ok);
    if (!ok)
        return false;
    const QSharedPointer<StatusItem> item = statusWriter->records().value(number);
    return item && item->isDoorStateSet();
}

// ---- tabs ----

void MainWindow::on_pushButtonHistory_clicked() { tabs->on_pushButtonHistory_clicked(); }
void MainWindow::setHistoryViewActive(bool showWindow) { tabs->setHistoryViewActive(showWindow); }
void MainWindow::on_pushButtonBook_clicked() { tabs->on_pushButtonBook_clicked(); }
void MainWindow::on_pushButtonCC_clicked() { tabs->on_pushButtonCC_clicked(); }
int MainWindow::currentTabNumber() const { return tabs->currentTabNumber(); }
bool MainWindow::isRecentsActive() const { return tabs->isRecentsActive(); }
void MainWindow::changeNavigationButtonsLook(int tab) { tabs->changeNavigationButtonsLook(tab); }
void MainWindow::onShowHistoryView() { tabs->onShowHistoryView(); }
void MainWindow::onChangeCurrentTab() { tabs->onChangeCurrentTab(); }
void MainWindow::ignoreCTRLTABreset() { tabs->ignoreCTRLTABreset(); }
void MainWindow::onRefreshViewsTimeout() { tabs->onRefreshViewsTimeout(); }
// The base class handles the event first. A change of palette or style, such as from light to
// dark, then makes the tabs choose their icons again.
void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // (the form's buttons exist only once the constructor has set it up)
    if (formReady && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        tabs->applyLookIcons();
}

// ---- lists ----

void MainWindow::receiveUpdateModelSignal() { lists->receiveUpdateModelSignal(); }
void MainWindow::receiveUpdateSortFilterWidgetSignal() { lists->receiveUpdateSortFilterWidgetSignal(); }
void MainWindow::receiveUpdateHistoryModelSignal() { lists->receiveUpdateHistoryModelSignal(); }
void MainWindow::setupHistoryModel() { lists->setupHistoryModel(); }

void MainWindow::appendToHmodel(QList<QStandardItem *> itemList, bool showEmptyConference)
{
    lists->appendToHmodel(itemList, showEmptyConference);
}

void MainWindow::resetHistoryModelUpdateTimer() { lists->resetHistoryModelUpdateTimer(); }
void MainWindow::resetHistoryModelUpdateTimerSearch() { lists->resetHistoryModelUpdateTimerSearch(); }
void MainWindow::updateHistoryModel() { lists->updateHistoryModel(); }
void MainWindow::updateTreeHistoryViewGeometry() { lists->updateTreeHistoryViewGeometry(); }

void MainWindow::changeThisHistoryItemUnreadToFalseInModel(QStandardItem *item)
{
    lists->changeThisHistoryItemUnreadToFalseInModel(item);
}

void MainWindow::scrollBarVisibleCheckerHistory() { lists->scrollBarVisibleCheckerHistory(); }
void MainWindow::onClearMissedCalls() { lists->onClearMissedCalls(); }
void MainWindow::onClearMissedCallsAndUnreadMessages() { lists->onClearMissedCallsAndUnreadMessages(); }
void MainWindow::setupModel() { lists->setupModel(); }
void MainWindow::clearOwnItem() { lists->clearOwnItem(); }
void MainWindow::updateModel() { lists->updateModel(); }
void MainWindow::doAfterUpdateModel() { lists->doAfterUpdateModel(); }
// More than a pass to lists: the row actions are told as well, so that they follow the changed
// store. A caller that restarts the timer on lists directly misses this second step.
void MainWindow::resetModelUpdateTimer()
{
    lists->resetModelUpdateTimer();
    rowActions->followStore();
}
void MainWindow::resetModelUpdateTimerSearch() { lists->resetModelUpdateTimerSearch(); }
void MainWindow::resetSortFilterWidgetTimer() { lists->resetSortFilterWidgetTimer(); }
void MainWindow::updateFilterModelInMainSortFilterWidget() { lists->updateFilterModelInMainSortFilterWidget(); }

void MainWindow::updateModelFromCombo(QVariant &comboGroupId, QString &comboGroupName)
{
    lists->updateModelFromCombo(comboGroupId, comboGroupName);
}

void MainWindow::updateModelFromSearch(QString searchStr) { lists->updateModelFromSearch(searchStr); }
void MainWindow::updateTreeViewGeometry() { lists->updateTreeViewGeometry(); }
void MainWindow::changeSubscribersButtonOrder() { lists->changeSubscribersButtonOrder(); }
void MainWindow::scrollBarVisibleChecker() { lists->scrollBarVisibleChecker(); }
void MainWindow::setFocusToTreeView() { lists->setFocusToTreeView(); }
QString MainWindow::getCtIdFromExtNo(const QString &extNo) { return lists->getCtIdFromExtNo(extNo); }
QString MainWindow::getCtIdFromIdExtNo(const QString &idExtNo) { return lists->getCtIdFromIdExtNo(idExtNo); }
QString MainWindow::getCtIdFromPhoneNo(const QString &number) { return lists->getCtIdFromPhoneNo(number); }
QString MainWindow::getIdExtNoFromExtNo(const QString &extNo) { return lists->getIdExtNoFromExtNo(extNo); }

void MainWindow::searchForAllNumbersWithCtId(const QString &ctId, const QString &idExtNo)
{
    lists->searchForAllNumbersWithCtId(ctId, idExtNo);
}

// ---- conference building ----

void MainWindow::onCheckConferenceEnable() { conference->onCheckConferenceEnable(); }
void MainWindow::on_pushButton_note_released() { conference->on_pushButton_note_released(); }


void MainWindow::on_pushButton_newConference_released() { conference->on_pushButton_newConference_released(); }

void MainWindow::on_pushButton_createNewConference_released()
{
    conference->on_pushButton_createNewConference_released();
}

void MainWindow::on_pushButton_nowNotice_released() { conference->on_pushButton_nowNotice_released(); }

void MainWindow::onAddToExistingConference(QString cId, QString name, QString parts)
{
    conference->onAddToExistingConference(cId, name, parts);
}

void MainWindow::onButtonConferenceAdd(QString number, QString idExtNo)
{
    conference->onButtonConferenceAdd(number, idExtNo);
}

void MainWindow::on_pushButton_conferenceOk_released() { conference->on_pushButton_conferenceOk_released(); }
void MainWindow::conferenceCancel() { conference->conferenceCancel(); }
void MainWindow::createConferenceNames(const QString &userName) { conference->createConferenceNames(userName); }
void MainWindow::setConferenceMode(bool on) { conference->setConferenceMode(on); }

void MainWindow::refreshConferenceMarks(QStandardItemModel *model, bool repaintWindow)
{
    conference->refreshConferenceMarks(model, repaintWindow);
}


// ---- keys ----

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    qDebug() << "MainWindow::keyPressEvent" << event->text() << event->key() << event->modifiers();
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Comes before the other tests, so a key that yields search text goes to the user panel and
    // neither moves in the list nor starts an action.
    const QString search = SearchKeys::searchText(event);
    if (!search.isEmpty()) {
        emit searchForText(search);
        event->accept();
        return;
    }
    const bool enter = key == Qt::Key_Enter || key == Qt::Key_Return;
    // The modifiers are compared for equality, so only Ctrl on its own counts. Ctrl+Shift+Enter
    // passes this test and the next one and is treated below like a plain Enter.
    if (enter && mods == Qt::ControlModifier) {
        openMessageWindowForSelectedContact();
        return;
    }
    // Alt+Enter opens the chosen row's card, as a press of the row does
    if (enter && mods == Qt::AltModifier) {
        openCardOfSelectedContact();
        return;
    }
    // Keys without a meaning here go to the base class, which ignores those it does not use, so
    // that Qt can offer them further.
    if (!enter) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // with the conference panel open, Enter belongs to it
    if (conference->isConferencePanelOpen())
        return;
    userWidget->switchSearchState(UserWidget::SearchIdle, true);
    // Enter does what a double click is set to do: 1 calls the row, 2 opens its conversation, and
    // other values open the call window. A conference in Recents cannot be called, so the first
    // and the last choice skip it, while writing to it stays possible.
    switch (AppGlobals::doubleClickFunction()) {
    case 1:
        if (!isConferenceSelectedInRecents())
            callSelectedContact();
        break;
    case 2:
        openMessageWindowForSelectedContact();
        break;
    default:
        if (!isConferenceSelectedInRecents())
            openCallWidgetForSelectedContact();
        break;
    }
}

// Recents keeps a conference in the same role as a contact's id and marks it with a prefix, so the
// prefix is what tells them apart. Other pages give false at once, and without a current row the
// id is simply empty.
bool MainWindow::isConferenceSelectedInRecents() const
{
    if (viewStack->currentIndex() != 1)
        return false;
    return historyView->currentIndex().data(HistoryItemRole::ContactId).toString().startsWith(
        HistoryItemRole::conferencePrefix(), Qt::CaseSensitive);
}

// The common entry for actions on the chosen row. It returns an invalid index on the call-centre
// page, without a selection, or on a row that is no entry. The data of an invalid index is empty,
// so callers may read id and number without a test and then find nothing to do.
QModelIndex MainWindow::selectedRow() const
{
    MyTreeView *view = nullptr;
    switch (viewStack->currentIndex()) {
    case 0:
        view = bookView;
        break;
    case 1:
        view = historyView;
        break;
    default:
        return QModelIndex();
    }
    // the row the list shows as chosen, and only one that stands for someone: a header or a
    // marker row that happens to be current offers nothing to call or to write to
    const QModelIndex row = view->currentIndex();
    // isValid is tested first, so the selection model and the row type are asked only about a real
    // row. A current row need not be selected, which is why both are checked.
    if (!row.isValid() || !view->selectionModel()->isSelected(row)
        || HistoryItemRole::rowType(row) != HistoryItemRole::RowType::Entry)
        return QModelIndex();
    return row;
}

// An extension is preferred to a phone number. A row with extension 204 and a mobile number emits
// callInternalRequestedExtNo with 204 and leaves the number alone; a row with neither emits
// nothing.
void MainWindow::callSelectedContact()
{
    const QModelIndex row = selectedRow();
    qDebug() << "MainWindow::callSelectedContact" << row.data(Qt::DisplayRole).toString();
    const QString extension = row.data(HistoryItemRole::ExtNo).toString();
    const QString number = row.data(HistoryItemRole::PhoneNumber0).toString();
    if (!extension.isEmpty())
        emit callInternalRequestedExtNo(extension);
    else if (!number.isEmpty())
        emit callNationalRequested(number);
}

void MainWindow::openCardOfSelectedContact()
{
    const QModelIndex row = selectedRow();
    if (!row.isValid())
        return;
    // selectedRow gives a valid row only for pages 0 and 1, so whatever is not page 0 must be
    // Recents here.
    MyTreeView *view = viewStack->currentIndex() == 0 ? bookView : historyView;
    const QRect place = view->visualRect(row);
    // visualRect is relative to the viewport, so the viewport has to do the mapping to the screen.
    // The point is the middle of the row's upper edge: a row at x 0, y 60 and 200 wide gives x 99,
    // as QRect counts its right edge as 199, and y 60.
    rowActions->openCardOf(row, view->viewport()->mapToGlobal(QPoint(place.center().x(), place.top())));
}

void MainWindow::openMessageWindowForSelectedContact()
{
    // Messaging: the conversation of the selected row
    qDebug() << "MainWindow::openMessageWindowForSelectedContact";
    // The id goes first, and since conferences in Recents carry theirs in the same role, they open
    // here too. The phone number is used only for a row without an id; with neither, or without a
    // selected row, nothing opens.
    const QModelIndex index = selectedRow();
    const QString contactId = index.data(HistoryItemRole::ContactId).toString();
    const QString number = index.data(HistoryItemRole::PhoneNumber0).toString();
    if (!contactId.isEmpty())
        onButtonMessageContactClicked(contactId);
    else if (!number.isEmpty())
        onButtonMessageContactClickedForUnknown(number);
}

// ---- conversations ----

void MainWindow::activateMessagingWindow()
{
    if (!chatterlyWindow)
        return;
    // Minimised is tested first because Qt also counts a minimised window as visible. Only the
    // minimised bit is removed, so a window that was maximised before comes back maximised. A
    // hidden window is not shown by this method, but the tray is cleared in that case too.
    if (chatterlyWindow->isMinimized())
        chatterlyWindow->setWindowState((chatterlyWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    else if (chatterlyWindow->isVisible())
        chatterlyWindow->activateWindow();
    tray->clearState();
}

void MainWindow::changeTrayStateToIdleForAll()
{
    tray->clearState();
}

void MainWindow::onButtonMessageContactClicked(QVariant ctIdOrNumber)
{
    qDebug() << "MainWindow::onButtonMessageContactClicked" << QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"))
             << ctIdOrNumber;
    if (!chatterlyWindow)
        return;
    chatterlyWindow->createNewMessagingTabFromContactList(ctIdOrNumber, QString(), QString(), tATTACHMENT_CONFERENCE_TYPE(0));
    // Raising the window also clears the tray's state, as the user has now turned to the messages.
    activateMessagingWindow();
    // the conference choice gives way to the conversation opened from it
    if (conference->isChoiceShown())
        conference->showConferencePanel(false, false, QString());
}

void MainWindow::onButtonMessageContactClickedForUnknown(QVariant unknownNumber)
{
    if (!chatterlyWindow)
        return;
    chatterlyWindow->createNewMessagingTabForUnknown(unknownNumber);
    activateMessagingWindow();
}

void MainWindow::onOpenSendSMSforNumber(QString number)
{
    if (!chatterlyWindow)
        return;
    // an extension first, then a phone number of the book
    QString contactId = chatterlyWindow->getContactIdWithExtNo(number);
    if (contactId.isEmpty())
        contactId = chatterlyWindow->getContactIdWithNumber(number);
    // Neither search knows the number, so the conversation is opened for the bare number and the
    // SMS tab step is left out, as it needs a contact id.
    if (contactId.isEmpty()) {
        onButtonMessageContactClickedForUnknown(number);
        return;
    }
    // The contact's conversation is opened first, and openSmsTabForNumber then picks the SMS tab
    // in it. Turned round, the tab would be asked for before its conversation is there.
    onButtonMessageContactClicked(contactId);
    chatterlyWindow->openSmsTabForNumber(contactId, number);
}

void MainWindow::openCallWidgetForSelectedContact()
{
    qDebug() << "MainWindow::openCallWidgetForSelectedContact";
    if (viewStack->currentIndex() == 2) {
        // Call centre: the queue row's number and name (ccmainwidget::currentQueueViewIndex)
        return;
    }
    // Without a selected row both texts are empty and no signal is sent. An unknown number takes
    // the row's name along, as there is no contact id from which the call window could look it up.
    const QModelIndex row = selectedRow();
    const QString contactId = row.data(HistoryItemRole::ContactId).toString();
    const QString number = row.data(HistoryItemRole::PhoneNumber0).toString();
    if (!contactId.isEmpty())
        emit showCallWidgetCtId(contactId, false);
    else if (!number.isEmpty())
        emit showCallWidgetForUnknown(number, row.data(HistoryItemRole::Name).toString());
}

// Serves the Recents button, on which the constructor installed it. Other events and other objects
// go to the base class unchanged.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->pushButtonHistory && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // The menu can live on the stack because exec waits until it is closed, and a chosen
        // action's slot runs before exec returns.
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("recentsMenu"));
        connect(menu.addAction(tr("Mark missed calls as read")), &QAction::triggered, this,
                &MainWindow::onClearMissedCalls);
        connect(menu.addAction(tr("Mark all as read")), &QAction::triggered, this,
                &MainWindow::onClearMissedCallsAndUnreadMessages);
        menu.exec(static_cast<QMouseEvent *>(event)->globalPos());
        // True stops the press here, so neither the button nor the window's own context menu acts
        // on it.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- hiding and the exit ----

void MainWindow::hideOrMinimise()
{
    // The preferences go along with the window in both cases. The window itself is hidden only if
    // the tray can bring it back; otherwise it is minimised and stays reachable in the task bar.
    if (preferences)
        preferences->hide();
    if (isTrayShown())
        hide();
    else
        showMinimized();
}

// What the user's close means: with a tray the program goes on in the background, without one it
// ends. Both the title bar's button and the window manager's close come here.
void MainWindow::closeByUser()
{
    if (isTrayShown()) {
        hideOrMinimise();
        return;
    }
    // No tray to come back from: the close ends the program as Quit does. The exit waits for the
    // video side in an event loop of its own, which must not run inside the close's handler.
    QMetaObject::invokeMethod(this, &MainWindow::on_pushButtonClose_clicked, Qt::QueuedConnection);
}

void MainWindow::on_pushButtonHide_clicked()
{
    QCoreApplication::processEvents();
    qDebug() << "MainWindow::on_pushButtonHide_clicked()";
    closeByUser();
}

// Sorts four kinds of close: while quitting it is accepted, for a hidden window or in console mode
// it goes through because a close event is accepted by default, and otherwise it is refused and
// turned into hiding or leaving. Code that calls close() on the visible window therefore gets it
// hidden or minimised, not closed.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (quitting) {
        QApplication::setQuitOnLastWindowClosed(true);
        event->accept();
        return;
    }
    // a hidden window (the console's start) closes as asked
    if (!isVisible() || AppGlobals::isConsoleMode())
        return;
    QCoreApplication::processEvents();
    // Refused before the decision below, since the window has to live on even if the user's close
    // ends the program: the exit runs later from the event loop.
    event->ignore();
    // the window manager's close is the user's; the program closes the window itself when the
    // account face takes over, which is a way back
    if (event->spontaneous())
        closeByUser();
    else if (serviceAccount->isAccountFaceInUse())
        // the compact face stands in for the window (also without a tray), and the preferences
        // in which the user has just switched the mode stay open
        hide();
    else
        hideOrMinimise();
}

// Ends the program in steps: calls are cleared and the preferences told, the video side is asked
// to finish, the wait runs until it has answered or the time is up, and then the windows close and
// the event loop ends.
void MainWindow::on_pushButtonClose_clicked()
{
    qDebug() << "MainWindow::on_pushButtonClose_clicked()";
    // a second request while the first one waits for the video side adds nothing
    if (exiting)
        return;
    // The wait below handles events, so a second click or a second quit can arrive while this
    // method is still running. The flag makes such a call return at once.
    exiting = true;
    emit clearCallsOnExit();
    emit sendPrefOnCloseEvent();
    // Shared, because quitChatterlyVid hands the value to its receivers and the timer's lambda
    // keeps a copy of the pointer. It stays valid for them even after this method has returned.
    // The wait goes on for as long as it is not 0.
    auto clear = std::make_shared<int>(63);
    // Set before events are handled again, so that closeEvent accepts the closing of this window
    // during the wait and by closeAllWindows instead of hiding it.
    quitting = true;
    QApplication::setQuitOnLastWindowClosed(true);
    emit quitChatterlyVid(clear);
    // The upper limit of the wait: after exitWaitMs the value is set to 0 whether or not the video
    // side has answered, so the exit cannot hang on it.
    QTimer::singleShot(exitWaitMs, [clear] { *clear = 0; });
    // the single shot wakes the loop at the latest
    while (*clear != 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    qDebug() << "MainWindow::on_pushButtonClose_clicked() : clear = " << *clear;
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::closeAllWindows();
    // Needed besides closing the windows: if none was visible, as when the program sat in the
    // tray, Qt would not see a last window close and the loop would go on.
    QCoreApplication::quit();
}

void MainWindow::quitWholeApp()
{
    QApplication::setQuitOnLastWindowClosed(true);
    on_pushButtonClose_clicked();
}

// ---- title and bottom bar ----

void MainWindow::on_pushButtonPref_clicked()
{
    if (!preferences)
        return;
    // The page is chosen before the window comes up, so it opens on that page and does not switch
    // before the user's eyes.
    preferences->setBestFirstPage();
    preferences->bringWindowToFrontOrOpen();
}

void MainWindow::on_pushButton_settings_clicked()
{
    on_pushButtonPref_clicked();
}

void MainWindow::on_pushButton_korvel_released()
{
    emit showAboutAppDialog();
}

// ---- geometry ----





void MainWindow::moveMainWindowToDefaultPos() { placement->moveMainWindowToDefaultPos(); }
void MainWindow::checkIfGeometryChanged() { placement->checkIfGeometryChanged(); }
void MainWindow::onUpdateMainWIndowDefaultPos() { placement->onUpdateMainWIndowDefaultPos(); }
void MainWindow::moveEvent(QMoveEvent *event)
{
    // Move and resize events can come while the constructor still runs, so placement has to be
    // created before the steps that change the window's place or size.
    QMainWindow::moveEvent(event);
    placement->restartStoreDelay();
}
void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placement->restartStoreDelay();
}

// ---- the account change ----

void MainWindow::clearOldDBConnection(const QString &name) { accountChange->clearOldDBConnection(name); }
void MainWindow::resetOldConnection(const QString &id) { accountChange->resetOldConnection(id); }

// ---- the face ----

bool MainWindow::myShowFunction(bool doNotShow)
{
    // The result tells whether the main window is the face in use: false means that the account
    // face is. With doNotShow set, nothing is shown and the call is just a question. In console
    // mode it is true and no window comes up.
    if (AppGlobals::isConsoleMode())
        return true;
    if (serviceAccount->isAccountFaceInUse()) {
        if (doNotShow)
            return false;
        // The account face takes over. The main window is closed with close(), which closeEvent
        // refuses and turns into hide(), as the event is not spontaneous and the account face is
        // in use. The preferences stay open on that way.
        accModeWindow->setFocusOnNumber();
        if (isVisible())
            close();
        if (!accModeWindow->isVisible())
            accModeWindow->show();
        if (!accModeWindow->isActiveWindow()) {
            accModeWindow->raise();
            accModeWindow->activateWindow();
        }
        return false;
    }
    if (doNotShow)
        return true;
    // The two faces exclude each other, so the compact one goes before the main window comes.
    if (accModeWindow->isVisible())
        accModeWindow->close();
    if (!isVisible())
        show();
    // Only the minimised bit is taken out, so a maximised window returns at its full size.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (!isActiveWindow()) {
        raise();
        activateWindow();
        // Open settings (at the first start they open by themselves) stay above the window that
        // comes up after them: it must not lie over their buttons, where a click would reach a row.
        if (preferences && preferences->isVisible() && !preferences->isMinimized()
            && WindowPlacement::frameRect(this).intersects(WindowPlacement::frameRect(preferences)))
            preferences->raise();
    }
    return true;
}

// Shows the window without covering open settings. With the settings closed or minimised, in
// console mode or with the account face in use there is nothing to stay behind, and myShowFunction
// decides as usual.
void MainWindow::showBehindOpenSettings()
{
    const bool settingsOpen = preferences && preferences->isVisible() && !preferences->isMinimized();
    if (!settingsOpen || AppGlobals::isConsoleMode() || serviceAccount->isAccountFaceInUse()) {
        myShowFunction(false);
        return;
    }
    if (accModeWindow->isVisible())
        accModeWindow->close();
    if (!isVisible()) {
        // mapped without the focus, the window manager stacks it below the window that has it
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        show();
        // Taken back at once, or later calls of show() would bring the window up without the
        // keyboard too.
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    preferences->raise();
    preferences->activateWindow();
}

void MainWindow::onShowTransferInfoInMainWindow() { userWidget->showTransferInfo(); }

void MainWindow::showHoldPrepareState() { userWidget->onShowHoldPrepareState(); }

void MainWindow::cancelHoldPrepareState() { userWidget->onCancelHoldPrepareStatee(); }

void MainWindow::onShowWindow()
{
    myShowFunction(false);
}

void MainWindow::onLoggedIn()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("User"));
    // Name and number come from the stored User group and not from the signal, so they must have
    // been written there before this slot is called. Missing keys give empty texts.
    userWidget->setUserNameAndNumber(settings.value(QStringLiteral("Comment")).toString(),
                                     settings.value(QStringLiteral("Number")).toString(), false);
    tray->setConnected(true);
    accModeWindow->setConnectedWithPBX(true);
    sync->onLoggedIn();
}

// The counterpart of onLoggedIn. Without the link no presence arrives, so the contacts are set to
// unavailable rather than left with their last known state.
void MainWindow::disconnectedWithPBX()
{
    userWidget->setDisconnectedWithPBX();
    tray->linkLost();
    tray->setDamaged(false);
    changeAllStatusUnavailable();
    accModeWindow->setConnectedWithPBX(false);
}

// Works as a switch for the face in use: an active window is hidden, and another is brought to the
// front. For the main window showCallWidget follows as well, but not when the hotkey hides it.
void MainWindow::onHotkeysActivated()
{
    if (serviceAccount->isAccountFaceInUse()) {
        if (accModeWindow->isActiveWindow()) {
            accModeWindow->hide();
        } else {
            accModeWindow->activateWindow();
            accModeWindow->show();
            myShowFunction(false);
        }
        return;
    }
    if (isActiveWindow()) {
        hide();
    } else {
        activateWindow();
        show();
        // a window behind others or minimised comes to the front as the tray's click brings it
        myShowFunction(false);
        emit showCallWidget();
    }
}

// ---- the invoked account ----


void MainWindow::onServiceAccChanged(QSharedPointer<ServiceItem> serviceItem)
{
    serviceAccount->onServiceAccChanged(serviceItem);
}

void MainWindow::on_pushButton_Acc_released() { serviceAccount->on_pushButton_Acc_released(); }
void MainWindow::onLogoutAccReq() { serviceAccount->onLogoutAccReq(); }
void MainWindow::setupAccWork(bool enable) { serviceAccount->setupAccWork(enable); }

// ---- presence ----

void MainWindow::readStatusItem(QSharedPointer<StatusItem> item) { statusWriter->readStatusItem(item); }



void MainWindow::refreshAllStatusesInModels(bool ignoreHmodelChanging, bool ignoreBmodelChanging)
{
    statusWriter->refreshAllStatusesInModels(ignoreHmodelChanging, ignoreBmodelChanging);
}

void MainWindow::changeAllStatusUnavailable() { statusWriter->changeAllStatusUnavailable(); }

void MainWindow::onNotificationSilenceChange(QString cid, bool isSilence)
{
    statusWriter->onNotificationSilenceChange(cid, isSilence);
}

void MainWindow::onRefreshStatusUserOnDesktop(QString idExtNo)
{
    statusWriter->onRefreshStatusUserOnDesktop(idExtNo);
}

// ---- row actions ----


QVariant MainWindow::currentContact() const { return rowActions->currentContact(); }

void MainWindow::onLMBonContactClicked(std::shared_ptr<LMBWidgetPackage> package)
{
    rowActions->onLMBonContactClicked(package);
}

void MainWindow::onLMBonContactClickedForUnknown(std::shared_ptr<LMBWidgetPackage> package)
{
    rowActions->onLMBonContactClickedForUnknown(package);
}

void MainWindow::onLMBonCcContactClicked(std::shared_ptr<LMBWidgetPackage> package)
{
    rowActions->onLMBonCcContactClicked(package);
}

void MainWindow::onButtonCallContactClicked(QVariant number) { rowActions->onButtonCallContactClicked(number); }
void MainWindow::callSelectedNumber(QString number) { rowActions->callSelectedNumber(number); }
void MainWindow::on_pushButton_AddContact_clicked() { rowActions->on_pushButton_AddContact_clicked(); }
void MainWindow::on_pushButton_addNewContact_released() { rowActions->on_pushButton_addNewContact_released(); }

void MainWindow::onAddContactChosenWithNumber(QString number, QString name, QString cType)
{
    rowActions->onAddContactChosenWithNumber(number, name, cType);
}

void MainWindow::onEditContactActionChosen() { rowActions->onEditContactActionChosen(); }

void MainWindow::onEditContactActionChosenWithCtId(QString ctId, bool editInfo)
{
    rowActions->onEditContactActionChosenWithCtId(ctId, editInfo);
}

void MainWindow::onEditContactActionChosenWithCtIdDefault(QString ctId)
{
    rowActions->onEditContactActionChosenWithCtIdDefault(ctId);
}

void MainWindow::onDeleteContactActionChosen() { rowActions->onDeleteContactActionChosen(); }

void MainWindow::onDeleteContactActionChosenWithCtId(QString ctId)
{
    rowActions->onDeleteContactActionChosenWithCtId(ctId);
}

void MainWindow::onFavoriteChangeClickedWithCtId(QString ctId) { rowActions->onFavoriteChangeClickedWithCtId(ctId); }
void MainWindow::onRMBMenuFavoriteClicked() { rowActions->onRMBMenuFavoriteClicked(); }
void MainWindow::onExtraKeyPressed(QKeyEvent *k) { rowActions->onExtraKeyPressed(k); }

// ---- recordings ----

void MainWindow::onPlayRec(const QString &HId) { webTokens->onPlayRec(HId); }
// The accessors below hand out plain pointers that the caller must not delete. The preferences,
// the messaging window and the pop-up can be null, as the constructor was given them from outside,
// and contactForm is only set by setContactForms.
PreferencesWidget *MainWindow::preferencesWindow() const { return preferences; }
TrayController *MainWindow::trayController() const { return tray.get(); }
ConferenceBuilder *MainWindow::conferenceBuilder() const { return conference.get(); }
SyncPanel *MainWindow::syncPanel() const { return sync.get(); }
WebTokenRequests *MainWindow::webTokenRequests() const { return webTokens.get(); }
WindowGeometry *MainWindow::windowGeometry() const { return placement.get(); }
PresenceWriter *MainWindow::presenceWriter() const { return statusWriter.get(); }
ContactLists *MainWindow::contactLists() const { return lists.get(); }
UserAccountDialog *MainWindow::accountWindow() const { return serviceAccount->accountDialog(); }
QString MainWindow::databaseUserId() const { return accountChange->userId(); }
ChatterlyWindow *MainWindow::messagingWindow() const { return chatterlyWindow; }
MessageBoxSMS *MainWindow::newMessageBox() const { return messageBox; }
AddContactForm *MainWindow::contactForm() const { return addContactForm; }

void MainWindow::onWebTokenAquired(const QString &token, const QString &address)
{
    webTokens->onWebTokenAquired(token, address);
}

void MainWindow::onServiceUnavailable(int isError) { webTokens->onServiceUnavailable(isError); }

// ---- the synchronisation panel ----


void MainWindow::on_label_syncInfo_linkActivated(const QString &link)
{
    sync->on_label_syncInfo_linkActivated(link);
}

void MainWindow::onFullSyncBookStarted() { sync->onFullSyncBookStarted(); }
void MainWindow::onFullSyncCallStarted() { sync->onFullSyncCallStarted(); }
void MainWindow::onFullSyncMsgStarted() { sync->onFullSyncMsgStarted(); }
void MainWindow::onParsingCallDate(const QString &date) { sync->onParsingCallDate(date); }
void MainWindow::onParsingMsgDate(const QString &date) { sync->onParsingMsgDate(date); }
void MainWindow::onEndRowBook() { sync->onEndRowBook(); }
void MainWindow::onEndRowCall() { sync->onEndRowCall(); }
void MainWindow::onEndRowMsg() { sync->onEndRowMsg(); }
void MainWindow::syncRowEndReceived(int rowEndType) { sync->syncRowEndReceived(rowEndType); }

// ---- the call centre and parking ----

void MainWindow::onSetCcAvailableSignal() { services->onSetCcAvailableSignal(); }
void MainWindow::cleanCCmodule() { services->cleanCCmodule(); }

void MainWindow::onAddCcQueueSignal(const QString &name, const QString &idExtNo, bool isPermanent, int unnamed3)
{
    services->onAddCcQueueSignal(name, idExtNo, isPermanent, unnamed3);
}

void MainWindow::onAddCcPauseSignal(const QString &name, const QString &code, bool isPrivate)
{
    services->onAddCcPauseSignal(name, code, isPrivate);
}

void MainWindow::onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff, const QString &agentPauseCode)
{
    services->onRecvAgent_EV(queue, agentLog, agentPauseOnOff, agentPauseCode);
}

void MainWindow::onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting, int unnamed3)
{
    services->onRecvQueue_EV(queue, agentsAvailable, callsAwaiting, unnamed3);
}

void MainWindow::onCallsToCallBackAnswer(const QString &queue) { services->onCallsToCallBackAnswer(queue); }

void MainWindow::onAddCallToCallBack(const QString &queue, const QString &date, const QString &dateCreated, const QString &tries, const QString &number, const QString &comment, const QString &nrType)
{
    services->onAddCallToCallBack(queue, date, dateCreated, tries, number, comment, nrType);
}

void MainWindow::onRecvCallsToCallBack_EV(const QString &queue) { services->onRecvCallsToCallBack_EV(queue); }
void MainWindow::onSetCallAsCallBack(const QString &number) { services->onSetCallAsCallBack(number); }

void MainWindow::onAddParkingSignal(const QString &number, const QString &spaceStart, int capacity)
{
    services->onAddParkingSignal(number, spaceStart, capacity);
}

void MainWindow::cleanParkModule() { services->cleanParkModule(); }
void MainWindow::onCamreasAvailableSignal() { services->onCamreasAvailableSignal(); }
void MainWindow::enableCameraButton() { services->enableCameraButton(); }
void MainWindow::pushButtonCameraShow(bool show) { services->pushButtonCameraShow(show); }
void MainWindow::checkIfVidWindowWasPreviouslyOpened() { services->checkIfVidWindowWasPreviouslyOpened(); }
void MainWindow::on_pushButtonCameras_released() { services->on_pushButtonCameras_released(); }
void MainWindow::on_pushButtonDND_released() { services->on_pushButtonDND_released(); }
void MainWindow::on_pushButtonDND_released_RMB() { services->on_pushButtonDND_released_RMB(); }
void MainWindow::on_pushButtonFWD_released() { services->on_pushButtonFWD_released(); }
void MainWindow::on_pushButtonFWD_released_RMB() { services->on_pushButtonFWD_released_RMB(); }
void MainWindow::onSetDNDbuttonLedEnable(bool enable) { services->onSetDNDbuttonLedEnable(enable); }
void MainWindow::onSetFWDbuttonLedEnable(bool enable) { services->onSetFWDbuttonLedEnable(enable); }
void MainWindow::onSetFWDbuttonTolltip(const QString &s) { services->onSetFWDbuttonTolltip(s); }
void MainWindow::readDndChange(const QString &dnd, bool unnamed1) { services->readDndChange(dnd, unnamed1); }

// ---- the password change ----

void MainWindow::onChangePassSignal() { onChangePassSignalParam(false); }

// force is passed to the dialog as it is. onChangePassSignal, which the reminder timer also uses,
// passes false; the preferences' changePassword is connected straight to this slot and brings its
// own value.
void MainWindow::onChangePassSignalParam(bool force) { changePassDialog->onShowChangePassDialogRequested(force); }

// Starting a running timer begins its time anew, so the two hours count from the latest
// postponement.
void MainWindow::onNewPasswordDelayed()
{
    qDebug() << "MainWindow::onNewPasswordDelayed" << "the user postponed the password change";
    passwordReminderTimer->start();
}

void MainWindow::onNewPasswordSignal(const QString &newPass)
{
    // Stopped before the password is passed on, so a reminder from an earlier postponement does
    // not open the dialog after the change.
    passwordReminderTimer->stop();
    emit newPasswordSignal(newPass);
}

// ---- the tray ----


void MainWindow::onNewMessageSignalReceived(QSharedPointer<Message> message)
{
    tray->onNewMessageSignalReceived(message);
}

void MainWindow::onNewCallSignalReceived() { tray->onNewCallSignalReceived(); }
void MainWindow::readCall(QSharedPointer<CallItem> callItem) { tray->readCall(callItem); }
void MainWindow::changeTrayStateToIdleForCall() { tray->changeTrayStateToIdleForCall(); }
void MainWindow::changeTrayStateToIdleForMessage() { tray->changeTrayStateToIdleForMessage(); }
void MainWindow::pushButtonHistoryActivated() { tray->pushButtonHistoryActivated(); }

void MainWindow::changeTrayStateToIdleForAllParam(bool fromManyUsers, int msgCnt, int callCnt)
{
    tray->changeTrayStateToIdleForAllParam(fromManyUsers, msgCnt, callCnt);
}

void MainWindow::clearTraySignal() { tray->clearTraySignal(); }
void MainWindow::onReactToMessageBoxClickedNewCall() { tray->onReactToMessageBoxClickedNewCall(); }
void MainWindow::changeTrayIcon() { tray->changeTrayIcon(); }
bool MainWindow::checkUnreadInRecents() { return tray->checkUnreadInRecents(); }
void MainWindow::refreshTrayToolTips() { tray->refreshTrayToolTips(); }
void MainWindow::onRefreshCcUnread(bool someUnread) { tray->onRefreshCcUnread(someUnread); }
void MainWindow::onRefreshCcState(bool someLogged, bool somePause) { tray->onRefreshCcState(someLogged, somePause); }
void MainWindow::toFrontFromTray() { tray->toFrontFromTray(); }
void MainWindow::trayIconActivated(QSystemTrayIcon::ActivationReason reason) { tray->trayIconActivated(reason); }
void MainWindow::changeIconConnected() { tray->changeIconConnected(); }
void MainWindow::changeIconDisconected() { tray->changeIconDisconected(); }
void MainWindow::changeIconWDOKReceived() { tray->changeIconWDOKReceived(); }
void MainWindow::changeIconBRB(bool isBRB) { tray->changeIconBRB(isBRB); }

// ---- the account's lists ----

void MainWindow::onRefreshConferencePartsData(QString conferenceId, QStringList parts)
{
    if (!chatterlyWindow)
        return;
    // The loop variable is a copy, so cutting off the leading letter leaves the caller's list
    // alone. qAsConst keeps the loop from detaching the shared list.
    for (QString part : qAsConst(parts)) {
        if (part.startsWith(QLatin1Char('l'), Qt::CaseInsensitive))
            part.remove(0, 1);
        if (part.isEmpty())
            continue;
        bool ok = false;
        // Turns an extension into the key of the presence records. If "l204" is listed and
        // extension 204 has the id 17, the letter is removed, the lookup gives "17" and record 17
        // is read. An unknown extension does not convert to a number, ends up as a null record and
        // is skipped, and the other parts are still handled.
        const int id = getIdExtNoFromExtNo(part).toInt(&ok);
        const QSharedPointer<StatusItem> record = ok ? statusWriter->records().value(id) : QSharedPointer<StatusItem>();
        if (!record)
            continue;
        // The values are brought into the form the conversation takes: the id as text, the info
        // text only if it has been set, and mobile as 1 or 0, so that a stored 2, for example,
        // counts as 0.
        chatterlyWindow->refreshConferencePartData(conferenceId, QString::number(id), record->state,
                                                   record->appInfoSet ? record->appInfo : QString(),
                                                   record->mobile == 1 ? 1 : 0, record->dndStat, record->appState,
                                                   uint(record->customState));
    }
}

void MainWindow::onRemoveAccount()
{
    // Both views are told of the change before the first row goes and released only when both
    // models are empty, so that they do not work with rows that are just being removed. A return
    // added in between would leave them in that state.
    bookView->setModelChanging(true);
    historyView->setModelChanging(true);
    modelsEditor->clearContactModel(bookModel);
    historyModel->clear();
    bookView->setModelChanging(false);
    historyView->setModelChanging(false);
    // The own entry is kept apart from the two models, so emptying them does not reset it. The
    // conversations close last, when the lists no longer offer a row of the removed account.
    clearOwnItem();
    update();
    if (chatterlyWindow)
        chatterlyWindow->close();
}
