#include "mainwindow.h"
#include "userwidget.h"
#include "ui_mainwindow.h"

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
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The bars are the program's navy in both looks; the tab texts are white (chosen) and light grey.
const char *const kWindowStyle = R"(
#widget_upperBar, #widget_upperStuff { background-color: #2f3e8f; }
#label_appName { background: transparent; }
#widget_upperStuff QPushButton { background: transparent; border: none; padding: 0px 4px; }
#widget_upperBar QPushButton { background: transparent; border: none; padding: 0px; }
#widget_upperBar QPushButton:hover { background-color: rgba(255, 255, 255, 40); border-radius: 3px; }
#widget QPushButton { border: none; background: transparent; padding: 0px 4px; }
#widget QPushButton:hover { background-color: rgba(68, 89, 195, 50); border-radius: 3px; }
)";

MainWindow::ScreenLayout &screenLayoutOverride()
{
    static MainWindow::ScreenLayout layout;
    return layout;
}

} // namespace

MainWindow::MainWindow(QWidget *parent, PreferencesWidget *preferencesWindow, ChatterlyWindow *messagingWindow,
                       MessageBoxSMS *newMessageBox)
    : QMainWindow(parent), ui(new Ui::MainWindow)
{
    // 1. the members, in the order they depend on each other
    centralWidget = new QWidget;
    taskbarButton = new TaskbarButton(this);
    // MainWindowAccMode: made once the form has connected its buttons (below)
    preferences = preferencesWindow;
    chatterlyWindow = messagingWindow;
    messageBox = newMessageBox;
    settings = new ChatterlySettings(&db, this);
    store = std::make_unique<MainWindowStore>(&db);
    // the player is a window of its own: its parent is the one this window was given
    playWidget = new PlayWidget(parent);
    connect(this, &MainWindow::webTokenAquired, playWidget, &PlayWidget::onWebTokenAquired);
    connect(playWidget, &PlayWidget::getWebToken, this, [this] { requestWebToken(1); });
    if (preferences) {
        connect(preferences, &PreferencesWidget::gaTRIXopen, this, [this] { requestWebToken(2); });
        connect(preferences, &PreferencesWidget::QRforMobileOpen, this, [this] { requestWebToken(3); });
        connect(this, &MainWindow::webTokenAquiredForQR, preferences, &PreferencesWidget::onWebTokenAquired);
    }
    createTimers();
    // the icon set of the tray and the window
    const auto icon = [](const char *path) { return QIcon(QLatin1String(path)); };
    startupIcon = icon(":/Icons/32x32/PNG/32x32-14.png");
    connectedIcon = icon(":/Icons/dialquin/Resources/appstreegreen1.png");
    connectedUnreadIcon = icon(":/Icons/dialquin/Resources/appstreegreen1_reddot.png");
    damagedIcon = icon(":/Icons/dialquin/Resources/appstreegray1.png");
    damagedUnreadIcon = icon(":/Icons/dialquin/Resources/appstreegray1_reddot.png");
    disconnectedIcon = damagedIcon;
    brbPlainIcon = icon(":/Icons/dialquin/contact/yellowPhone.png");
    brbUnreadIcon = icon(":/Icons/dialquin/contact/yellowPhone_redDot.png");
    messageIcon = icon(":/Icons/dialquin/Resources/mail3.png");
    missedCallIcon = icon(":/Icons/mobile/drawable-hdpi/call_missed_red.png");
    ringingIcon = icon(":/Icons/dialquin/Resources/phoneCall.png");
    ringingIcon2 = icon(":/Icons/dialquin/Resources/call.png");
    ccIcons[0][0] = icon(":/Icons/cc/headphones_grey_32x32.png");
    ccIcons[0][1] = icon(":/Icons/cc/headphones_green_32x32.png");
    ccIcons[0][2] = icon(":/Icons/cc/headphones_yellow_32x32.png");
    ccIcons[1][0] = icon(":/Icons/cc/headphones_grey_redpoint_32x32.png");
    ccIcons[1][1] = icon(":/Icons/cc/headphones_green_redpoint_32x32.png");
    ccIcons[1][2] = icon(":/Icons/cc/headphones_yellow_redpoint_32x32.png");
    normalIcon = connectedIcon;
    brbIcon = brbPlainIcon;
    currentIcon = startupIcon;
    frameLess = new FrameLess(this, 3);
    modelsEditor = new ModelsEditor(this);
    bookModel = new QStandardItemModel(this);
    historyModel = new QStandardItemModel(this);
    bookProxyModel = new QSortFilterProxyModel(this);
    bookProxyModel->setSourceModel(bookModel);
    bookDelegate = new MyItemDelegate(this);
    historyDelegate = new HistoryItemDelegate(this);
    bookView = new MyTreeView;
    bookView->setObjectName(QStringLiteral("bookView"));
    historyView = new MyTreeView;
    historyView->setObjectName(QStringLiteral("historyView"));
    bookMenu = new MyRMBMenu(tr("RMBMenu"), bookView);
    historyMenu = new MyRMBMenu(tr("RMBMenu"), historyView);
    contactCard = new LMBWidget;
    changePassDialog = new ChangePassDialog(this);
    connect(changePassDialog, &ChangePassDialog::newPasswordSignal, this, &MainWindow::onNewPasswordSignal);
    connect(changePassDialog, &ChangePassDialog::newPasswordDelayed, this, &MainWindow::onNewPasswordDelayed);
    // the preferences' change-password button: a voluntary change
    if (preferences) {
        connect(preferences, &PreferencesWidget::changePassword, this, &MainWindow::onChangePassSignalParam);
        connect(preferences, &PreferencesWidget::removeAccount, this, &MainWindow::onRemoveAccount);
    }
    accountDialog = new UserAccountDialog(this);
    // the lights of the DND and FWD buttons
    greyDotIcon = icon(":/Icons/MyIcons/GreyDot.png");
    redDotIcon = icon(":/Icons/MyIcons/RedDot.png");
    ownItem = new QStandardItem;
    ownItem->setData(3, HistoryItemRole::RowKind);

    // 2. the maintenance tools, through the preferences' lock
    xmlShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+1")), this);
    logsShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+2")), this);
    videoShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+K")), this);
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
    ui->setupUi(this);
    // The account face is a window of its own, not a child: its buttons have the names of the
    // title bar's, and none of them may reach this window's slots (connected by name) or stand
    // in for them.
    accModeWindow = new MainWindowAccMode(nullptr);
    userWidget = new UserWidget(ui->widget_upperStuff);
    formReady = true;
    if (!DBConnection::openDBConnection(db, UserInfo::catalogNumber()))
        qDebug() << "MainWindow::MainWindow" << "no database of the user yet:" << UserInfo::catalogNumber();

    // 4. the date of the Recents list
    lastDate = QDate::currentDate();
    connect(dateTimer, &QTimer::timeout, this, &MainWindow::onDateTimerTimeout);
    dateTimer->start();

    // 5.
    UserInfo::setServiceAccount(QString());
    ccWidget = ui->widget_ForCcView;
    if (chatterlyWindow) {
        chatterlyWindow->setSharedContactMap(&presenceMap);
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
    }
    setWindowIcon(startupIcon);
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
    activeFont = ui->pushButtonBook->font();
    activeFont.setWeight(50);
    activeFont.setPointSize(10);
    inactiveFont = activeFont;
    activePalette = ui->pushButtonBook->palette();
    activePalette.setColor(QPalette::ButtonText, QColor(255, 255, 255));
    inactivePalette = ui->pushButtonBook->palette();
    inactivePalette.setColor(QPalette::ButtonText, QColor(220, 220, 220));
    changeNavigationButtonsLook(1);

    // 8. presence and the conference choice start empty
    presenceMap.clear();

    // 9. the collaborators
    connect(contactCard, &LMBWidget::repaintLists, this, [this] { repaint(); });
    connect(contactCard, &LMBWidget::openChatterlyRequested, this, &MainWindow::onButtonMessageContactClicked);
    connect(contactCard, &LMBWidget::openChatterlyRequestedForUnknown, this,
            &MainWindow::onButtonMessageContactClickedForUnknown);
    connect(bookView, &MyTreeView::treeViewEntered, frameLess, &FrameLess::resetMouseCoursor);
    connect(historyView, &MyTreeView::treeViewEntered, frameLess, &FrameLess::resetMouseCoursor);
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
        connect(this, &MainWindow::trayClearedSignal, messageBox, &MessageBoxSMS::trayCleared);
        connect(this, &MainWindow::trayRefreshSignal, messageBox, &MessageBoxSMS::trayRefreshCalls);
        connect(this, &MainWindow::trayChangeIcoSignal, messageBox, &MessageBoxSMS::trayChangeIco);
        connect(messageBox, &MessageBoxSMS::clearTray, this, &MainWindow::clearTraySignal);
    }

    // 10. the layout
    layOut();
    currentTab = 1;
    recentsActive = true;
    clearTrayState();
    // the window is created hidden: the account's database shows it
    setHistoryViewActive(false);

    // 11. the synchronisation panel, the conference panel, the frame
    initSyncInfo();
    ui->stackedWidget_conference->hide();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    createTrayActions();
    createTrayIcons();
    setContextMenuPolicy(Qt::ActionsContextMenu);
    onCamreasAvailableSignal();
    setCentralWidget(centralWidget);

    // 12.
    ui->label_appName->setText(
        QStringLiteral("<p style=\" font-size:9pt; font-weight:500; font-style:normal; text-decoration:none; "
                       "color:#e6e6e6; text-align:left;\">")
        + QStringLiteral("Nimbletalker") + QStringLiteral("</p>"));
    updateGeometry();
    trayIcon->show();

    // 13. the right-button menus' actions, the place of the window
    createContactMenuActions();
    moveMainWindowToLastPos();

    // 14. the lists and the preferences
    setUpViews();
    // Rows get the known presence as they arrive. The indexes hear of an insertion after the
    // proxy and the views have, so a row is written when everyone knows it.
    const auto writeArrived = [this](const QList<QStandardItem *> &rows) { writePresenceToRows(rows); };
    bookIndex = new PresenceIndex(bookModel, writeArrived, this);
    historyIndex = new PresenceIndex(historyModel, writeArrived, this);
    connect(modelsEditor, &ModelsEditor::contactsFilled, this, &MainWindow::onContactsFilled);
    // asked on the builder's thread while it makes a group conversation's row
    connect(modelsEditor, &ModelsEditor::isSilecne, this, &MainWindow::isSilence, Qt::DirectConnection);
    connect(modelsEditor, &ModelsEditor::refreshAllSilenceSet, this, &MainWindow::refreshAllSilenceSet,
            Qt::QueuedConnection);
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
    connect(ui->pushButtonResetPos, &QPushButton::clicked, this, &MainWindow::moveMainWindowToDefaultPos);

    // 15. the bottom bar: what is not built yet is not offered
    ui->pushButton_AddContact->hide();
    applyLookIcons();
    ui->pushButton_note->hide();
    // DND and FWD: the preferences decide what a press does; both lights start grey
    ui->pushButtonDND->setIcon(greyDotIcon);
    ui->pushButtonFWD->setIcon(greyDotIcon);
    ui->pushButtonFWD->setToolTip(tr("Open FWD settings"));
    fwdRightClick = new CRightClickEnabler(ui->pushButtonFWD);
    dndRightClick = new CRightClickEnabler(ui->pushButtonDND);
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
    ui->pushButtonHistory->installEventFilter(this);
    setUpAccountWindows();
    setUpConferenceBuilding();
}

MainWindow::~MainWindow()
{
    // the panel hides with the window and empties its line: nothing of that may reach this
    // half-destroyed window
    disconnect(userWidget, nullptr, this, nullptr);
    if (trayIcon)
        trayIcon->hide();
    if (ccTrayIcon)
        ccTrayIcon->hide();
    if (preferences)
        preferences->extraNotificationCounter(0, 0);
    for (QTimer *timer : {trayBlinkTimer, geometryTimer, bookModelTimer, sortFilterTimer, historyModelTimer})
        timer->stop();
    delete ownItem;
    delete contactCard;
    delete accModeWindow;
    // its database handle goes before this window's connection
    if (!playWidget->parent())
        delete playWidget;
    // the lists go before the models they show
    delete bookView;
    delete historyView;
    delete ui;
    db = QSqlDatabase();
}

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
    trayBlinkTimer = make("trayBlinkTimer", 500, false, Qt::CoarseTimer);
    bookModelTimer = make("bookModelTimer", 1000, false, Qt::CoarseTimer);
    sortFilterTimer = make("sortFilterTimer", 1000, false, Qt::CoarseTimer);
    historyModelTimer = make("historyModelTimer", 100, false, Qt::CoarseTimer);
    passwordReminderTimer = make("passwordReminderTimer", 7200000, true, Qt::VeryCoarseTimer);
    viewsRepaintTimer = make("viewsRepaintTimer", 1000, true, Qt::CoarseTimer);
    dateTimer = make("dateTimer", dateCheckMs, false, Qt::CoarseTimer);
    geometryTimer = make("geometryTimer", geometryDelayMs, false, Qt::VeryCoarseTimer);
    ctrlTabTimer = make("ctrlTabTimer", ctrlTabLockMs, true, Qt::CoarseTimer);

    connect(trayBlinkTimer, &QTimer::timeout, this, &MainWindow::changeTrayIcon);
    connect(passwordReminderTimer, &QTimer::timeout, this, &MainWindow::onChangePassSignal);
    connect(bookModelTimer, &QTimer::timeout, this, &MainWindow::receiveUpdateModelSignal);
    connect(sortFilterTimer, &QTimer::timeout, this, &MainWindow::receiveUpdateSortFilterWidgetSignal);
    connect(historyModelTimer, &QTimer::timeout, this, &MainWindow::receiveUpdateHistoryModelSignal);
    connect(viewsRepaintTimer, &QTimer::timeout, this, &MainWindow::onRefreshViewsTimeout);
    connect(geometryTimer, &QTimer::timeout, this, &MainWindow::checkIfGeometryChanged);
    connect(ctrlTabTimer, &QTimer::timeout, this, &MainWindow::ignoreCTRLTABreset);
}

void MainWindow::layOut()
{
    sortFilterWidget = new MainSortFilterWidget(ui->widget_ForView);
    if (DBConnection::isValidUserId(UserInfo::catalogNumber()))
        sortFilterWidget->resetOldConnection(UserInfo::catalogNumber());
    connect(sortFilterWidget, &MainSortFilterWidget::sendFilterUpdate, this, &MainWindow::updateModelFromCombo);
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

    viewStack = new QStackedWidget;
    viewStack->setObjectName(QStringLiteral("viewStack"));
    viewStack->setMinimumHeight(30);
    viewStack->addWidget(ui->widget_ForView);
    viewStack->addWidget(ui->widget_ForHistoryView);
    viewStack->addWidget(ui->widget_ForCcView);
    ui->widget_upperStuff->init(viewStack, &recentsUnread, &ccUnread);
    ui->widget_upperStuff->setCcTabVisible(AppGlobals::isCallCentreView());
    // its background comes from the window's style sheet
    ui->widget_upperStuff->setAttribute(Qt::WA_StyledBackground);
    ui->widget_upperBar->setAttribute(Qt::WA_StyledBackground);
    ui->widget->setAttribute(Qt::WA_StyledBackground);

    ui->verticalLayout_top->insertWidget(0, userWidget);

    auto *central = new QVBoxLayout(centralWidget);
    central->setSpacing(0);
    central->setContentsMargins(1, 0, 1, 1);
    central->addWidget(ui->widget_upperBar, 1);
    central->addWidget(ui->widget_upperStuff, 1);
    // the panel stands in for the lists while it shows: it takes their room
    central->addWidget(ui->widget_progress, 1000);
    central->addWidget(viewStack, 1000);
    central->addWidget(ui->widget_mainLowSG);
    ui->horizontalLayout_bottomBar->addWidget(new QSizeGrip(ui->widget), 0, Qt::AlignBottom | Qt::AlignRight);
    setStyleSheet(QLatin1String(kWindowStyle));
}

void MainWindow::setUpViews()
{
    for (MyTreeView *view : {bookView, historyView}) {
        view->setHeaderHidden(true);
        view->setIndentation(0);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // the right-button menus belong to the rows, not to the view
        view->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    setupBookView();
    setupHistoryView();

    // both delegates: the links of a row block the card, and a camera link asks for the stream
    connect(bookDelegate, &MyItemDelegate::blockLMBWidget, contactCard, &LMBWidget::blockForShowing);
    connect(historyDelegate, &HistoryItemDelegate::blockLMBWidget, contactCard, &LMBWidget::blockForShowing);
    connect(bookDelegate, &MyItemDelegate::sendRequestForVideoStreamLink, contactCard, &LMBWidget::blockForShowing);
    connect(historyDelegate, &HistoryItemDelegate::sendRequestForVideoStreamLink, contactCard,
            &LMBWidget::blockForShowing);
    connect(bookDelegate, &MyItemDelegate::sendRequestForVideoStreamLink, this,
            &MainWindow::sendRequestForVideoStreamLink);
    connect(historyDelegate, &HistoryItemDelegate::sendRequestForVideoStreamLink, this,
            &MainWindow::sendRequestForVideoStreamLink);
    connect(bookDelegate, &MyItemDelegate::sendRequestForVideoStreamLink, this, &MainWindow::enableCameraButton);
    connect(historyDelegate, &HistoryItemDelegate::sendRequestForVideoStreamLink, this,
            &MainWindow::enableCameraButton);
    connect(bookDelegate, &MyItemDelegate::doDefaultStuffWithTheDoor, this, &MainWindow::doDefaultStuffWithTheDoor);
    connect(historyDelegate, &HistoryItemDelegate::doDefaultStuffWithTheDoor, this,
            &MainWindow::doDefaultStuffWithTheDoor);
    connect(bookDelegate, &MyItemDelegate::showCallWidgetCtId, this, &MainWindow::showCallWidgetCtId);
    connect(historyDelegate, &HistoryItemDelegate::showCallWidgetCtId, this, &MainWindow::showCallWidgetCtId);
    connect(bookDelegate, &MyItemDelegate::LMBclickedOnItem, this, &MainWindow::onLMBonContactClicked);
    connect(historyDelegate, &HistoryItemDelegate::LMBclickedOnItem, this, &MainWindow::onLMBonContactClicked);
    connect(bookDelegate, &MyItemDelegate::buttonCallClicked, this, &MainWindow::onButtonCallContactClicked);
    connect(historyDelegate, &HistoryItemDelegate::buttonCallClicked, this, &MainWindow::onButtonCallContactClicked);
    connect(bookDelegate, &MyItemDelegate::buttonMessageClicked, this, &MainWindow::onButtonMessageContactClicked);
    connect(historyDelegate, &HistoryItemDelegate::buttonMessageClicked, this,
            &MainWindow::onButtonMessageContactClicked);
    // the card of a lost call of the call centre's queues
    connect(ccWidget, &ccmainwidget::LMBclickedOnItem_signal, this, &MainWindow::onLMBonCcContactClicked);
    // the call-centre view's requests leave as this window's
    connect(ccWidget, &ccmainwidget::changeAgentStateInCcQueue, this, &MainWindow::changeAgentStateInCcQueue);
    connect(ccWidget, &ccmainwidget::changeAgentPauseInCcQueue, this, &MainWindow::changeAgentPauseInCcQueue);
    connect(ccWidget, &ccmainwidget::getCallsToCallBack, this, &MainWindow::getCallsToCallBack);
    connect(ccWidget, &ccmainwidget::showCallWidgetCtId, this, &MainWindow::showCallWidgetCtId);
    connect(ccWidget, &ccmainwidget::showCallWidgetForUnknown, this, &MainWindow::showCallWidgetForUnknown);
    connect(bookDelegate, &MyItemDelegate::onHideSearchWidget, userWidget, &UserWidget::hideSearchWidget);
    connect(historyDelegate, &HistoryItemDelegate::onHideSearchWidget, userWidget, &UserWidget::hideSearchWidget);
    connect(bookDelegate, &MyItemDelegate::buttonConferenceAdd, this, &MainWindow::onButtonConferenceAdd);
    connect(historyDelegate, &HistoryItemDelegate::buttonConferenceAdd, this, &MainWindow::onButtonConferenceAdd);
}

void MainWindow::setupBookView()
{
    bookView->setItemDelegate(bookDelegate);
    bookView->setModel(bookProxyModel);
    connect(bookView, &MyTreeView::mousePressEvent_LMB, bookDelegate, &MyItemDelegate::mousePressEvent_LMB);
    // the event lives while the signal is delivered
    connect(bookView, &MyTreeView::mouseDoubleClickEventLMB, bookDelegate, &MyItemDelegate::mouseDoubleClickEventLMB,
            Qt::DirectConnection);
    connect(bookView, &MyTreeView::myTreeViewSelectedCleared, bookDelegate, &MyItemDelegate::clearSelectedItem);
    connect(bookView, &MyTreeView::getCurrentIndexFromDelegate, bookDelegate,
            [this](QModelIndex *idx) { *idx = bookDelegate->editorIndex(); }, Qt::DirectConnection);
    connect(bookView, &MyTreeView::scrollBarIsVisible, this, &MainWindow::scrollBarVisibleChecker);
    connect(this, &MainWindow::signalOfScrollBarVisibility, bookDelegate, &MyItemDelegate::setScrollBarVisible);
    connect(bookDelegate, &MyItemDelegate::loadMoreItems, modelsEditor, &ModelsEditor::onLoadMoreItems);
    // Group headers arrive with their contacts and open as they arrive: the whole list stays
    // expanded without laying out tens of thousands of rows again after every fill.
    connect(bookProxyModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (parent.isValid())
                    return;
                for (int row = first; row <= last; ++row) {
                    const QModelIndex index = bookProxyModel->index(row, 0);
                    if (bookProxyModel->hasChildren(index))
                        bookView->expand(index);
                }
            });
    bookView->expandAll();
}

void MainWindow::setupHistoryView()
{
    historyView->setItemDelegate(historyDelegate);
    historyView->setModel(historyModel);
    connect(historyView, &MyTreeView::mousePressEvent_LMB, historyDelegate, &HistoryItemDelegate::mousePressEvent_LMB);
    connect(historyView, &MyTreeView::mouseDoubleClickEventLMB, historyDelegate,
            &HistoryItemDelegate::mouseDoubleClickEventLMB, Qt::DirectConnection);
    connect(historyView, &MyTreeView::myTreeViewSelectedCleared, historyDelegate,
            &HistoryItemDelegate::clearSelectedItem);
    connect(historyView, &MyTreeView::getCurrentIndexFromDelegate, historyDelegate,
            [this](QModelIndex *idx) { *idx = historyDelegate->getSelectedItem(); }, Qt::DirectConnection);
    connect(historyView, &MyTreeView::scrollBarIsVisible, this, &MainWindow::scrollBarVisibleCheckerHistory);
    connect(this, &MainWindow::signalOfScrollBarVisibilityHistory, historyDelegate,
            &HistoryItemDelegate::setScrollBarVisible);

    // the Recents rows' clicks and buttons; unread rows open their conversation
    connect(historyDelegate, &HistoryItemDelegate::LMBclickedOnItem, this, &MainWindow::changeTrayStateToIdleForCall);
    connect(historyDelegate, &HistoryItemDelegate::LMBclickedOnUnknownItem, this,
            &MainWindow::onLMBonContactClickedForUnknown);
    connect(historyDelegate, &HistoryItemDelegate::buttonCallClickedForUnknown, this,
            &MainWindow::callNationalRequested);
    connect(historyDelegate, &HistoryItemDelegate::buttonMessageClickedForUnknown, this,
            &MainWindow::onButtonMessageContactClickedForUnknown);
    connect(historyDelegate, &HistoryItemDelegate::changeThisHistoryItemUnreadToFalse, this,
            &MainWindow::changeThisHistoryItemUnreadToFalse);
    connect(historyDelegate, &HistoryItemDelegate::callItemChangedOnModel, this,
            &MainWindow::changeThisHistoryItemUnreadToFalseInModel);
    connect(historyDelegate, &HistoryItemDelegate::showCallWidgetForUnknown, this,
            &MainWindow::showCallWidgetForUnknown);
    connect(historyDelegate, &HistoryItemDelegate::showCallWidgetForUnknownInternational, this,
            &MainWindow::showCallWidgetForUnknownInternational);
    historyView->expandAll();
}

// ---- attention ----

void MainWindow::clearTrayState()
{
    trayState = IDLE;
    emit trayClearedSignal();
}

void MainWindow::setContactForms(AddContactForm *contactForm, EditGroupWidget *groupForm)
{
    addContactForm = contactForm;
    editGroupWidget = groupForm;
    sortFilterWidget->setEditGroupWidget(groupForm);
}

void MainWindow::hideTrayIcons()
{
    if (trayIcon)
        trayIcon->hide();
    if (ccTrayIcon)
        ccTrayIcon->hide();
}

bool MainWindow::isTrayShown() const
{
    return trayIcon && trayIcon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool MainWindow::isDoorNumber(const QString &idExtNo) const
{
    bool ok = false;
    const int number = idExtNo.toInt(&ok);
    if (!ok)
        return false;
    const QSharedPointer<StatusItem> item = presenceMap.value(number);
    return item && item->isDoorStateSet();
}

// ---- tabs ----

void MainWindow::on_pushButtonHistory_clicked()
{
    currentTab = 1;
    recentsActive = true;
    userWidget->changeFocusEnable(false);
    clearTrayState();
    setHistoryViewActive(true);
    userWidget->changeFocusEnable(true);
}

void MainWindow::setHistoryViewActive(bool showWindow)
{
    changeNavigationButtonsLook(1);
    viewStack->setCurrentIndex(1);
    takeKeysOnList(historyView);
    historyView->hideFocus();
    historyDelegate->clearSelectedItem();
    ccWidget->clearSelectedItem();
    if (!searchText.isEmpty())
        setupHistoryModel();
    if (showWindow && myShowFunction(false))
        activateWindow();
    emit showCallWidget();
}

void MainWindow::on_pushButtonBook_clicked()
{
    currentTab = 2;
    recentsActive = false;
    userWidget->changeFocusEnable(false);
    changeNavigationButtonsLook(2);
    viewStack->setCurrentIndex(0);
    takeKeysOnList(bookView);
    bookView->onHideFocusTimerTimeout();
    bookDelegate->clearSelectedItem();
    ccWidget->clearSelectedItem();
    if (!searchText.isEmpty())
        updateModel();
    if (myShowFunction(false))
        activateWindow();
    emit showCallWidget();
    scrollBarVisibleChecker();
    userWidget->changeFocusEnable(true);
}

void MainWindow::on_pushButtonCC_clicked()
{
    currentTab = 3;
    recentsActive = false;
    userWidget->changeFocusEnable(false);
    changeNavigationButtonsLook(3);
    viewStack->setCurrentIndex(2);
    takeKeysOnList(ccWidget);
    bookView->hideFocus();
    historyView->hideFocus();
    ccWidget->clearSelectedItem();
    userWidget->changeFocusEnable(true);
}

void MainWindow::takeKeysOnList(QWidget *page)
{
    // A search in progress keeps the keys. Otherwise the shown page takes them, so that a typed
    // letter starts a search: the hidden page's focus would otherwise move on to the next control
    // in the chain, the group drop-down, which takes letters as choices.
    const QWidget *focus = QApplication::focusWidget();
    if (userWidget->currentSearchState() == UserWidget::SearchActive && focus && userWidget->isAncestorOf(focus))
        return;
    page->setFocus(Qt::OtherFocusReason);
}

void MainWindow::changeNavigationButtonsLook(int tab)
{
    const struct
    {
        QPushButton *button;
        int tab;
    } buttons[] = {{ui->pushButtonHistory, 1}, {ui->pushButtonBook, 2}, {ui->pushButtonCC, 3}};
    for (const auto &entry : buttons) {
        const bool active = entry.tab == tab;
        entry.button->setPalette(active ? activePalette : inactivePalette);
        entry.button->setFont(active ? activeFont : inactiveFont);
        // the style sheets of both looks colour every text: the tab's own rule wins
        entry.button->setStyleSheet(active ? QStringLiteral("color: #ffffff;") : QStringLiteral("color: #dcdcdc;"));
        entry.button->update();
    }
    update();
}

void MainWindow::onShowHistoryView()
{
    setHistoryViewActive(true);
}

void MainWindow::onChangeCurrentTab()
{
    switch (currentTab) {
    case 1:
        on_pushButtonBook_clicked();
        break;
    case 2:
        if (AppGlobals::isCallCentreView())
            on_pushButtonCC_clicked();
        else
            on_pushButtonHistory_clicked();
        break;
    default:
        on_pushButtonHistory_clicked();
        break;
    }
}

void MainWindow::ignoreCTRLTABreset()
{
    ctrlTabLock = false;
}

void MainWindow::onRefreshViewsTimeout()
{
    repaint();
    historyView->closeActiveEditor();
    historyView->repaint();
    bookView->closeActiveEditor();
    bookView->repaint();
}

void MainWindow::applyLookIcons()
{
    // the bottom bar's icons follow the look: light on the dark one
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const QString folder = dark ? QStringLiteral(":/Icons/darkMode/") : QStringLiteral(":/Icons/lightMode/");
    ui->pushButton_settings->setIcon(QIcon(folder + QStringLiteral("baseline_settings_24dp.png")));
    ui->pushButton_addNewContact->setIcon(QIcon(folder + QStringLiteral("add_contact_box_2.png")));
    ui->pushButton_note->setIcon(QIcon(folder + QStringLiteral("baseline_note_add_24dp.png")));
    // a link takes the look's colour when its text is read: the panel's link is read again
    const QString syncInfo = ui->label_syncInfo->text();
    if (syncInfo.contains(QLatin1String("href="))) {
        ui->label_syncInfo->clear();
        ui->label_syncInfo->setText(syncInfo);
    }
    const QIcon close(dark ? QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_close_white_18.png")
                           : QStringLiteral(":/Icons/dialquin/close.png"));
    ui->pushButton_close->setIcon(close);
    ui->pushButton_close_2->setIcon(close);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // (the form's buttons exist only once the constructor has set it up)
    if (formReady && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        applyLookIcons();
}

void MainWindow::restartTimer(QTimer *timer, int ms)
{
    if (timer->isActive())
        timer->stop();
    timer->start(ms);
}

// ---- lists ----

void MainWindow::receiveUpdateModelSignal()
{
    bookModelTimer->stop();
    updateModel();
}

void MainWindow::receiveUpdateSortFilterWidgetSignal()
{
    sortFilterTimer->stop();
    sortFilterWidget->setupGroupComboBox();
}

void MainWindow::receiveUpdateHistoryModelSignal()
{
    historyModelTimer->stop();
    // the end of a full synchronisation reloads the list
    if (fullSyncCall || fullSyncMsg)
        return;
    setupHistoryModel();
}

void MainWindow::setupHistoryModel()
{
    historyDelegate->setSearchPattern(searchText);
    modelsEditor->setupHistoryModel(searchText, newConferenceStage, conferenceParts);
    checkUnreadInRecents();
}

void MainWindow::appendToHmodel(QList<QStandardItem *> itemList, bool showEmptyConference)
{
    QElapsedTimer timer;
    timer.start();
    checkUnreadInRecents();
    {
        QMutexLocker lock(&modelMutex);
        historyView->setModelChanging(true);
        historyModel->clear();
        if (showEmptyConference)
            itemList << ModelsEditor::makeMarkerItem(HistoryItemRole::emptyConferenceListMarker());
        itemList << ModelsEditor::makeMarkerItem(HistoryItemRole::emptyMarker());
        historyModel->appendColumn(itemList);
    }
    qDebug() << "MainWindow::appendToHmodel" << timer.elapsed() << "ms," << itemList.size() << "items";
    // a dialable number in the line: Return dials it, no row is chosen
    if (searchText.isEmpty() || userWidget->isCallButtonVisible())
        historyView->hideFocus();
    else
        historyView->setFocusOnFirstElement();
    // the chosen participants stay ticked in the new rows
    if (AppGlobals::isConferenceSelectionMode())
        refreshConferenceMarks(historyModel, false);
    // the rows took their presence while they were appended (the presence index)
    emit appendCompleted();
    historyView->modelRefreshed();
    historyView->setModelChanging(false);
}

void MainWindow::resetHistoryModelUpdateTimer()
{
    restartTimer(historyModelTimer, 100);
}

void MainWindow::resetHistoryModelUpdateTimerSearch()
{
    restartTimer(historyModelTimer, 200);
}

void MainWindow::updateHistoryModel()
{
    emit historyModel->layoutChanged();
}

void MainWindow::updateTreeHistoryViewGeometry()
{
    QMutexLocker lock(&modelMutex);
    historyView->setModelChanging(true);
    emit historyModel->layoutChanged();
    historyView->setModelChanging(false);
}

void MainWindow::changeThisHistoryItemUnreadToFalseInModel(QStandardItem *item)
{
    if (item && item->model() == historyModel)
        emit historyModel->itemChanged(item);
}

void MainWindow::scrollBarVisibleCheckerHistory()
{
    if (AppGlobals::isConferenceSelectionMode())
        refreshConferenceMarks(historyModel, true);
    const QScrollBar *bar = historyView->verticalScrollBar();
    emit signalOfScrollBarVisibilityHistory(bar->minimum() != bar->maximum());
}

void MainWindow::onClearMissedCalls()
{
    emit changeAllHistoryItemsUnreadToFalse_CallsOnly(true);
    clearTrayState();
}

void MainWindow::onClearMissedCallsAndUnreadMessages()
{
    emit changeAllHistoryItemsUnreadToFalse_CallsOnly(true);
    emit changeAllHistoryItemsUnreadToFalse_MsgsOnly();
    clearTrayState();
}

void MainWindow::onDateTimerTimeout()
{
    const QDate today = QDate::currentDate();
    if (lastDate.daysTo(today) == 0)
        return;
    qDebug() << "MainWindow::onDateTimerTimeout" << "zmiana daty:" << lastDate << "->" << today;
    setupHistoryModel();
    lastDate = today;
}

// ---- conference building ----

void MainWindow::setUpConferenceBuilding()
{
    conferenceParts.clear();
    existingConferenceParts.clear();
    clearConferenceMarks();
    // the panel's handlers are not slots, so the form connects none of them by name
    connect(ui->pushButton_newConference, &QPushButton::released, this, &MainWindow::on_pushButton_newConference_released);
    connect(ui->pushButton_createNewConference, &QPushButton::released, this,
            &MainWindow::on_pushButton_createNewConference_released);
    connect(ui->pushButton_nowNotice, &QPushButton::released, this, &MainWindow::on_pushButton_nowNotice_released);
    connect(ui->pushButton_conferenceOk, &QPushButton::released, this, &MainWindow::on_pushButton_conferenceOk_released);
    connect(ui->pushButton_close, &QPushButton::released, this, &MainWindow::conferenceCancel);
    connect(ui->pushButton_close_2, &QPushButton::released, this, &MainWindow::conferenceCancel);
    // the name field's Return confirms as the OK button does
    connect(ui->lineEdit_conferenceName, &QLineEdit::returnPressed, this, &MainWindow::on_pushButton_conferenceOk_released);
    ui->lineEdit_conferenceName->setMaxLength(100);
    // the panel's texts sit on its buttons, not in the middle of its height
    ui->label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    ui->label_adding->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    ui->pushButton_note->setVisible(chatterlyWindow != nullptr);
    onCheckConferenceEnable();
}

bool MainWindow::isConferencePanelOpen() const
{
    return ui->widget_mainLowSG->height() >= 50 || ui->stackedWidget_conference->isVisibleTo(ui->widget_mainLowSG);
}

void MainWindow::onCheckConferenceEnable()
{
    // groups need the messaging window and a PBX that carries their data
    ui->pushButton_newConference->setVisible(PBXInfo::isXmlVersion39() && chatterlyWindow);
}

void MainWindow::on_pushButton_note_released()
{
    if (!chatterlyWindow)
        return;
    chatterlyWindow->createNewMessagingTabForUnknown(QStringLiteral("note"));
    activateMessagingWindow();
}

void MainWindow::showConferencePanel(bool show, bool adding, const QString &name)
{
    ui->stackedWidget_conference->setCurrentIndex(0);
    QWidget *panel = ui->widget_mainLowSG;
    if (show) {
        const int height = panel->height() + 120;
        panel->setMinimumHeight(height);
        panel->resize(panel->width(), height);
        ui->stackedWidget_conference->show();
    } else {
        ui->stackedWidget_conference->hide();
        panel->setMinimumHeight(28);
        panel->resize(panel->width(), 28);
    }
    if (adding) {
        ui->stackedWidget_conference->setCurrentIndex(1);
        ui->lineEdit_conferenceName->setEnabled(false);
        ui->lineEdit_conferenceName->setText(name);
        ui->label_adding->setText(tr("Above, add the participants."));
        return;
    }
    newConferenceStage = show;
    setupHistoryModel();
    ui->stackedWidget_conference->setCurrentIndex(0);
    ui->lineEdit_conferenceName->setEnabled(true);
    ui->lineEdit_conferenceName->clear();
    ui->label_adding->setText(tr("Above, select the new participants."));
}

void MainWindow::on_pushButton_newConference_released()
{
    if (isConferencePanelOpen()) {
        conferenceCancel();
        return;
    }
    showConferencePanel(true, false, QString());
    userWidget->changeFocusEnable(false);
    setHistoryViewActive(true);
    userWidget->changeFocusEnable(true);
    trayState = IDLE;
    emit trayClearedSignal();
    ui->lineEdit_conferenceName->clear();
    conferenceParts.clear();
    existingConferenceParts.clear();
    clearConferenceMarks();
    ui->lineEdit_conferenceName->setFocus(Qt::OtherFocusReason);
}

void MainWindow::on_pushButton_createNewConference_released()
{
    ui->lineEdit_conferenceName->setPlaceholderText(conferenceDefaultName);
    conferenceType = 1;
    enterParticipantSelection();
}

void MainWindow::on_pushButton_nowNotice_released()
{
    ui->lineEdit_conferenceName->setPlaceholderText(noticeDefaultName);
    conferenceType = 3;
    enterParticipantSelection();
}

void MainWindow::enterParticipantSelection()
{
    ui->stackedWidget_conference->setCurrentIndex(1);
    newConferenceStage = false;
    conferenceParts.clear();
    conferenceParts << QLatin1Char('l') + UserInfo::catalogNumber();
    historyDelegate->setSearchPattern(searchText);
    modelsEditor->setupHistoryModel(searchText, false, conferenceParts);
    checkUnreadInRecents();
    AppGlobals::setConferenceSelectionMode(true);
    repaint();
    refreshConferenceMarks(historyModel, true);
    refreshConferenceMarks(bookModel, true);
    ui->lineEdit_conferenceName->setFocus(Qt::OtherFocusReason);
}

void MainWindow::onAddToExistingConference(QString cId, QString name, QString parts)
{
    if (isConferencePanelOpen()) {
        qDebug() << "MainWindow::onAddToExistingConference" << "the panel is in use: ignored" << cId;
        return;
    }
    extendedConferenceId = cId;
    showConferencePanel(true, true, name);
    AppGlobals::setConferenceSelectionMode(true);
    conferenceParts.clear();
    clearConferenceMarks();
    for (const QString &part : parts.split(QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        conferenceParts << (part.startsWith(QLatin1Char('l'), Qt::CaseInsensitive) ? part.mid(1) : part);
    }
    existingConferenceParts = conferenceParts;
    refreshConferenceMarks(historyModel, false);
    refreshConferenceMarks(bookModel, false);
    repaint();
    update();
    toFrontFromTray();
}

void MainWindow::onButtonConferenceAdd(QString number, QString idExtNo)
{
    if (number == UserInfo::catalogNumber() || existingConferenceParts.contains(number))
        return;
    bool mark = false;
    if (conferenceParts.contains(number)) {
        conferenceParts.removeAll(number);
    } else if (conferenceParts.size() >= maxConferenceEntries) {
        QMessageBoxMultiLang::warning(this, tr("Conference to big."),
                                      tr("The maximum number of conference participants has been reached."),
                                      QMessageBox::Ok, QMessageBox::NoButton);
        return;
    } else {
        conferenceParts << number;
        mark = true;
    }
    setConferenceMarkForNumber(mark, number, idExtNo);
}

void MainWindow::on_pushButton_conferenceOk_released()
{
    const QString name = ui->lineEdit_conferenceName->text().isEmpty() ? ui->lineEdit_conferenceName->placeholderText()
                                                                        : ui->lineEdit_conferenceName->text();
    if (extendedConferenceId.isEmpty() && conferenceParts.size() == 1) {
        QMessageBoxMultiLang::question(this, tr("Conference"), tr("You have to add at least one part to the conference."),
                                       QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    showConferencePanel(false, false, QString());
    AppGlobals::setConferenceSelectionMode(false);
    if (chatterlyWindow) {
        if (!extendedConferenceId.isEmpty())
            chatterlyWindow->sendAddPartsToExistingConference(extendedConferenceId, name, conferenceParts);
        else
            chatterlyWindow->newConferenceBegin(name, conferenceParts, tATTACHMENT_CONFERENCE_TYPE(conferenceType));
    }
    conferenceParts.clear();
    existingConferenceParts.clear();
    clearConferenceMarks();
    extendedConferenceId.clear();
    if (chatterlyWindow)
        chatterlyWindow->clearAddingToConferenceState();
}

void MainWindow::conferenceCancel()
{
    showConferencePanel(false, false, QString());
    AppGlobals::setConferenceSelectionMode(false);
    conferenceParts.clear();
    existingConferenceParts.clear();
    clearConferenceMarks();
    extendedConferenceId.clear();
    if (chatterlyWindow)
        chatterlyWindow->clearAddingToConferenceState();
}

void MainWindow::createConferenceNames(const QString &userName)
{
    if (userName.isEmpty()) {
        conferenceDefaultName = tr("Conf.");
        noticeDefaultName = tr("Notice");
        return;
    }
    const QStringList parts = userName.split(QLatin1Char(' '));
    conferenceDefaultName = tr("Conf.") + QLatin1Char(' ') + parts.first();
    noticeDefaultName = tr("Notice") + QLatin1Char(' ') + parts.first();
    if (parts.size() >= 2 && !parts.at(1).isEmpty()) {
        const QString initial = QLatin1Char(' ') + parts.at(1).left(1) + QLatin1Char('.');
        conferenceDefaultName += initial;
        noticeDefaultName += initial;
    }
}

void MainWindow::setConferenceMode(bool on)
{
    conferenceMode = on;
    bookDelegate->setConferenceMode(on);
    bookView->setConferenceMode(on);
    QPushButton *button = ui->pushButton_AddContact;
    button->setProperty("conference", on);
    if (on) {
        button->setFixedSize(130, 22);
        button->setText(tr("Add to conference"));
        button->setIcon(QIcon(QStringLiteral(":/Icons/dialquin/Resources/UI/conference_32.ico")));
        bookView->setSelectionMode(QAbstractItemView::MultiSelection);
    } else {
        button->setFixedSize(36, 22);
        button->setText(tr("Add"));
        button->setIcon(QIcon());
        bookView->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    restartTimer(bookModelTimer, 200);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

namespace {

// every row of a list, groups' members included
void forEachRow(QStandardItemModel *model, const std::function<void(QStandardItem *)> &visit)
{
    std::function<void(QStandardItem *)> walk = [&](QStandardItem *parent) {
        for (int row = 0; row < parent->rowCount(); ++row) {
            QStandardItem *item = parent->child(row);
            if (!item)
                continue;
            visit(item);
            if (item->hasChildren())
                walk(item);
        }
    };
    walk(model->invisibleRootItem());
}

void setMark(QStandardItem *item, bool mark)
{
    if (item->data(HistoryItemRole::ConferenceSelected).toBool() != mark)
        item->setData(mark, HistoryItemRole::ConferenceSelected);
}

} // namespace

void MainWindow::clearConferenceMarks()
{
    for (QStandardItemModel *model : {bookModel, historyModel})
        forEachRow(model, [](QStandardItem *item) { setMark(item, false); });
    repaint();
}

void MainWindow::refreshConferenceMarks(QStandardItemModel *model, bool repaintWindow)
{
    const auto chosen = [this](const QString &number) {
        return !number.isEmpty()
               && (conferenceParts.contains(number) || conferenceParts.contains(QLatin1Char('l') + number)
                   || conferenceParts.contains(QLatin1Char('L') + number));
    };
    forEachRow(model, [&chosen](QStandardItem *item) {
        setMark(item, chosen(item->data(HistoryItemRole::CNumber).toString())
                          || chosen(item->data(HistoryItemRole::ExtNo).toString()));
    });
    if (repaintWindow)
        repaint();
}

void MainWindow::setConferenceMarkForNumber(bool mark, const QString &number, const QString &idExtNo)
{
    // the same participant by its number or its extension id, exactly: ticking 20 marks no 201
    const auto same = [&number, &idExtNo](QStandardItem *item) {
        if (!number.isEmpty()
            && (item->data(HistoryItemRole::ExtNo).toString() == number
                || item->data(HistoryItemRole::CNumber).toString() == number))
            return true;
        return !idExtNo.isEmpty() && item->data(Qt::DisplayRole).toString() == idExtNo;
    };
    for (QStandardItemModel *model : {historyModel, bookModel})
        forEachRow(model, [&](QStandardItem *item) {
            if (same(item))
                setMark(item, mark);
        });
    repaint();
}

// ---- keys ----

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    qDebug() << "MainWindow::keyPressEvent" << event->text() << event->key() << event->modifiers();
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const QString search = SearchKeys::searchText(event);
    if (!search.isEmpty()) {
        emit searchForText(search);
        event->accept();
        return;
    }
    const bool enter = key == Qt::Key_Enter || key == Qt::Key_Return;
    if (enter && mods == Qt::ControlModifier) {
        openMessageWindowForSelectedContact();
        return;
    }
    if (!enter) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // with the conference panel open, Enter belongs to it
    if (isConferencePanelOpen())
        return;
    userWidget->switchSearchState(UserWidget::SearchIdle, true);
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

bool MainWindow::isConferenceSelectedInRecents() const
{
    if (viewStack->currentIndex() != 1)
        return false;
    return historyView->currentIndex().data(HistoryItemRole::ContactId).toString().startsWith(
        HistoryItemRole::conferencePrefix(), Qt::CaseSensitive);
}

QModelIndex MainWindow::selectedRow() const
{
    switch (viewStack->currentIndex()) {
    case 0:
        return bookView->currentIndex();
    case 1:
        return historyView->currentIndex();
    default:
        return QModelIndex();
    }
}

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

void MainWindow::openMessageWindowForSelectedContact()
{
    // Messaging: the conversation of the selected row
    qDebug() << "MainWindow::openMessageWindowForSelectedContact";
    const QModelIndex index = viewStack->currentIndex() == 0 ? bookView->currentIndex() : historyView->currentIndex();
    if (!index.isValid())
        return;
    const QString contactId = index.data(HistoryItemRole::ContactId).toString();
    if (!contactId.isEmpty())
        onButtonMessageContactClicked(contactId);
    else
        onButtonMessageContactClickedForUnknown(index.data(HistoryItemRole::PhoneNumber0).toString());
}

// ---- conversations ----

void MainWindow::activateMessagingWindow()
{
    if (!chatterlyWindow)
        return;
    if (chatterlyWindow->isMinimized())
        chatterlyWindow->setWindowState((chatterlyWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    else if (chatterlyWindow->isVisible())
        chatterlyWindow->activateWindow();
    clearTrayState();
}

void MainWindow::changeTrayStateToIdleForAll()
{
    clearTrayState();
}

void MainWindow::onButtonMessageContactClicked(QVariant ctIdOrNumber)
{
    qDebug() << "MainWindow::onButtonMessageContactClicked" << QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"))
             << ctIdOrNumber;
    if (!chatterlyWindow)
        return;
    chatterlyWindow->createNewMessagingTabFromContactList(ctIdOrNumber, QString(), QString(), tATTACHMENT_CONFERENCE_TYPE(0));
    activateMessagingWindow();
    // the conference choice gives way to the conversation opened from it
    if (newConferenceStage)
        showConferencePanel(false, false, QString());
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
    if (contactId.isEmpty()) {
        onButtonMessageContactClickedForUnknown(number);
        return;
    }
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
    const QModelIndex row = selectedRow();
    if (!row.isValid())
        return;
    const QString contactId = row.data(HistoryItemRole::ContactId).toString();
    if (!contactId.isEmpty())
        emit showCallWidgetCtId(contactId, false);
    else
        emit showCallWidgetForUnknown(row.data(HistoryItemRole::PhoneNumber0).toString(),
                                      row.data(HistoryItemRole::Name).toString());
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier && !ctrlTabLock) {
            onChangeCurrentTab();
            ctrlTabLock = true;
            ctrlTabTimer->start(ctrlTabLockMs);
        }
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->pushButtonHistory && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("recentsMenu"));
        connect(menu.addAction(tr("Mark missed calls as read")), &QAction::triggered, this,
                &MainWindow::onClearMissedCalls);
        connect(menu.addAction(tr("Mark all as read")), &QAction::triggered, this,
                &MainWindow::onClearMissedCallsAndUnreadMessages);
        menu.exec(static_cast<QMouseEvent *>(event)->globalPos());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- hiding and the exit ----

void MainWindow::hideOrMinimise()
{
    if (preferences)
        preferences->hide();
    if (isTrayShown())
        hide();
    else
        showMinimized();
}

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
    event->ignore();
    // the window manager's close is the user's; the program closes the window itself when the
    // account face takes over, which is a way back
    if (event->spontaneous())
        closeByUser();
    else
        hideOrMinimise();
}

void MainWindow::on_pushButtonClose_clicked()
{
    qDebug() << "MainWindow::on_pushButtonClose_clicked()";
    // a second request while the first one waits for the video side adds nothing
    if (exiting)
        return;
    exiting = true;
    emit clearCallsOnExit();
    emit sendPrefOnCloseEvent();
    auto clear = std::make_shared<int>(63);
    quitting = true;
    QApplication::setQuitOnLastWindowClosed(true);
    emit quitChatterlyVid(clear);
    QTimer::singleShot(exitWaitMs, [clear] { *clear = 0; });
    // the single shot wakes the loop at the latest
    while (*clear != 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    qDebug() << "MainWindow::on_pushButtonClose_clicked() : clear = " << *clear;
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::closeAllWindows();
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

QVector<MainWindow::ScreenArea> MainWindow::desktopScreens()
{
    QVector<ScreenArea> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens << ScreenArea{primary->geometry(), primary->availableGeometry()};
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens << ScreenArea{screen->geometry(), screen->availableGeometry()};
    }
    return screens;
}

void MainWindow::setScreenLayout(const ScreenLayout &layout)
{
    screenLayoutOverride() = layout;
}

QVector<MainWindow::ScreenArea> MainWindow::screens()
{
    return screenLayoutOverride() ? screenLayoutOverride()() : desktopScreens();
}

QRect MainWindow::builtInDefault(const QRect &available, const QSize &size)
{
    const int x = qMax(available.left(), available.right() - (size.width() + defaultGap));
    const int y = qMax(available.top(), available.bottom() - (size.height() + defaultGap));
    return QRect(QPoint(x, y), size);
}

QRect MainWindow::availableAreaAt(const QPoint &global) const
{
    const QVector<ScreenArea> all = screens();
    for (const ScreenArea &screen : all) {
        if (screen.geometry.contains(global))
            return screen.available;
    }
    return all.isEmpty() ? QRect() : all.first().available;
}

QRect MainWindow::windowScreenArea() const
{
    const QRect window = geometry();
    QRect best;
    int bestArea = 0;
    for (const ScreenArea &screen : screens()) {
        const QRect common = screen.geometry.intersected(window);
        const int area = common.isEmpty() ? 0 : common.width() * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen.available;
        }
    }
    return best;
}

bool MainWindow::isOnAnyScreen() const
{
    return !windowScreenArea().isEmpty();
}

QRect MainWindow::storedDefault() const
{
    // before an account is known there is no database to ask
    return db.isOpen() ? settings->getDefaultMainWindowGeometryFromDB() : QRect();
}

void MainWindow::storeGeometry()
{
    if (db.isOpen())
        settings->setWindowGeometryToDB(geometry());
}

QRect MainWindow::defaultRect(const QRect &available) const
{
    const QRect stored = storedDefault();
    return stored.isEmpty() ? builtInDefault(available) : stored;
}

void MainWindow::updateResetPosButton(const QRect &defaultGeometry)
{
    ui->pushButtonResetPos->setVisible(geometry() != defaultGeometry);
}

void MainWindow::placeWindow(const QRect &target)
{
    move(target.topLeft());
    accModeWindow->moveWindow(target.x(), target.y());
    resize(target.size());
    if (geometry() == target)
        return;
    // the window manager put it elsewhere: once more when it has settled, without waiting here
    qDebug() << "MainWindow::placeWindow" << "geometry differs:" << geometry() << "wanted:" << target;
    QTimer::singleShot(100, this, [this, target] {
        move(target.topLeft());
        accModeWindow->moveWindow(target.x(), target.y());
        resize(target.size());
    });
}

void MainWindow::moveToCorner(const QRect &available)
{
    const QRect corner = builtInDefault(available, size());
    move(corner.topLeft());
    accModeWindow->moveWindow(corner.x(), corner.y());
}

void MainWindow::moveMainWindowToDefaultPos()
{
    const QRect available = availableAreaAt(QCursor::pos());
    const QRect stored = storedDefault();
    if (stored.isEmpty()) {
        resize(defaultWidth, defaultHeight);
        moveToCorner(available);
    } else {
        placeWindow(stored);
    }
    if (!isOnAnyScreen()) {
        qDebug() << "MainWindow::moveMainWindowToDefaultPos" << "window on no screen:" << geometry();
        moveToCorner(available);
        storeGeometry();
    }
    ui->pushButtonResetPos->hide();
}

void MainWindow::moveMainWindowToLastPos()
{
    ui->pushButtonResetPos->hide();
    const QRect last = db.isOpen() ? settings->getWindowGeometryFromDB() : QRect();
    qDebug() << "MainWindow::moveMainWindowToLastPos" << frameGeometry() << "last:" << last;
    if (last.isEmpty()) {
        qDebug() << "MainWindow::moveMainWindowToLastPos" << "no stored geometry: the default place";
        moveMainWindowToDefaultPos();
        storeGeometry();
    } else {
        placeWindow(last);
        if (!isOnAnyScreen()) {
            qDebug() << "MainWindow::moveMainWindowToLastPos" << "stored geometry on no screen:" << last;
            moveMainWindowToDefaultPos();
            storeGeometry();
        }
    }
    const QRect defaultGeometry = defaultRect(windowScreenArea());
    qDebug() << "MainWindow::moveMainWindowToLastPos" << geometry() << "default:" << defaultGeometry;
    updateResetPosButton(defaultGeometry);
}

void MainWindow::checkIfGeometryChanged()
{
    geometryTimer->stop();
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    qDebug() << "MainWindow::checkIfGeometryChanged" << windowState() << geometry();
    storeGeometry();
    const QRect defaultGeometry = defaultRect(windowScreenArea());
    qDebug() << "MainWindow::checkIfGeometryChanged" << geometry() << "default:" << defaultGeometry;
    updateResetPosButton(defaultGeometry);
}

void MainWindow::onUpdateMainWIndowDefaultPos()
{
    if (!db.isOpen()) {
        qDebug() << "MainWindow::onUpdateMainWIndowDefaultPos" << "no account's database: nothing stored";
        return;
    }
    settings->updateMainWindowDefaultPos(geometry());
    ui->pushButtonResetPos->hide();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    geometryTimer->stop();
    if (geometryTracking)
        geometryTimer->start();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    geometryTimer->stop();
    if (geometryTracking)
        geometryTimer->start();
}

// ---- the account change ----

void MainWindow::clearOldDBConnection(const QString &name)
{
    geometryTracking = false;
    geometryTimer->stop();
    bookView->setModelChanging(true);
    historyView->setModelChanging(true);
    modelsEditor->clearContactModel(bookModel);
    historyModel->clear();
    presenceMap.clear();
    presenceQueue.clear();
    presenceQueued.clear();
    clearOwnItem();
    qDebug() << "MainWindow::clearOldDBConnection" << name;
    // the messaging window and the pop-up let go of the shared connection before anyone closes it
    if (chatterlyWindow)
        chatterlyWindow->clearOldDBConnection(name);
    if (messageBox)
        messageBox->clearOldDBConnection(name);
    if (db.isOpen())
        db.close();
    db = QSqlDatabase();
    bookView->setModelChanging(false);
    historyView->setModelChanging(false);
    sortFilterWidget->clearOldDBConnection(name);
    // The windows of this thread share its connection: it goes once none of them holds it.
    DBConnection::removeThreadConnection();
    if (addContactForm)
        addContactForm->close();
    onCamreasAvailableSignal();
    changeAllStatusUnavailable();
    emit cleared(componentBit);
}

void MainWindow::resetOldConnection(const QString &id)
{
    if (addContactForm)
        addContactForm->close();
    if (!DBConnection::openDBConnection(db, id))
        qDebug() << "MainWindow::resetOldConnection" << "cannot open the database of" << id;
    sortFilterWidget->resetOldConnection(id);
    if (messageBox)
        messageBox->resetOldConnection(id);
    // the list builder opens its own
    if (chatterlyWindow)
        chatterlyWindow->resetOldConnection(id);
    userDbId = id;
    // the panel shows the new account's synchronisation, not the last one's
    fullSyncBook = fullSyncCall = fullSyncMsg = false;
    AppGlobals::setSyncInProgress(false);
    initSyncInfo();
    emit restarted(componentBit);
    restoreGroupOnReload = true;
    restartTimer(bookModelTimer, 200);
    sortFilterWidget->setupGroupComboBox();
    setupModel();
    setupHistoryModel();
    geometryTracking = true;
    if (AppGlobals::isStartMinimized()) {
        hide();
        accModeWindow->hide();
    } else {
        myShowFunction(false);
    }
}

// ---- the face ----

bool MainWindow::myShowFunction(bool doNotShow)
{
    if (AppGlobals::isConsoleMode())
        return true;
    if (isAccountFaceInUse()) {
        if (doNotShow)
            return false;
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
    if (accModeWindow->isVisible())
        accModeWindow->close();
    if (!isVisible())
        show();
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (!isActiveWindow()) {
        raise();
        activateWindow();
    }
    return true;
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
    userWidget->setUserNameAndNumber(settings.value(QStringLiteral("Comment")).toString(),
                                     settings.value(QStringLiteral("Number")).toString(), false);
    connected = true;
    accModeWindow->setConnectedWithPBX(true);
}

void MainWindow::disconnectedWithPBX()
{
    userWidget->setDisconnectedWithPBX();
    callRinging = false;
    showRestIcon(disconnectedIcon);
    connected = false;
    damaged = false;
    changeAllStatusUnavailable();
    accModeWindow->setConnectedWithPBX(false);
}

void MainWindow::onHotkeysActivated()
{
    if (isAccountFaceInUse()) {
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

void MainWindow::setUpAccountWindows()
{
    connect(accModeWindow, &MainWindowAccMode::invokeRevokeAccount, this, &MainWindow::onInvokeRevokeAccount);
    connect(accModeWindow, &MainWindowAccMode::showAboutAppDialog, this, &MainWindow::showAboutAppDialog);
    connect(accountDialog, &UserAccountDialog::invokeRevokeAccount, this, &MainWindow::onInvokeRevokeAccount);
    connect(userWidget, &UserWidget::logoutAccReq, this, &MainWindow::onLogoutAccReq);
    if (preferences)
        connect(preferences, &PreferencesWidget::accOnlyModeChange, this, &MainWindow::setupAccWork);
    ui->pushButton_Acc->setIcon(QIcon(QStringLiteral(":/Icons/MyIcons/GreyDot.png")));
    ui->pushButton_Acc->setToolTip(tr("Invoke account"));
    ui->pushButton_Acc->setVisible(!AppGlobals::isAccOnlyMode());
    userWidget->showLogoutAccButton(AppGlobals::isAccOnlyMode());
    accModeWindow->moveWindow(x(), y());
}

bool MainWindow::isAccountFaceInUse() const
{
    return !AppGlobals::isConsoleMode() && AppGlobals::isAccOnlyMode() && UserInfo::serviceAccount().isEmpty();
}

void MainWindow::onServiceAccChanged(QSharedPointer<ServiceItem> serviceItem)
{
    if (!serviceItem)
        return;
    const QString number = serviceItem->accNumber;
    qDebug() << "MainWindow::onServiceAccChanged" << serviceItem->accOnOff << number << serviceItem->isRefresh_EV;
    if (serviceItem->accOnOff == QLatin1String("On")) {
        UserInfo::setServiceAccount(number);
        ui->pushButton_Acc->setIcon(QIcon(QStringLiteral(":/Icons/MyIcons/RedDot.png")));
        ui->pushButton_Acc->setToolTip(tr("Account invoked ok number:") + QLatin1Char(' ') + number + QLatin1Char('\n')
                                       + tr("Click to revoke."));
        // the number comes from the PBX: bound, never pasted into the statement
        const QString name = store->nameOfExtNo(number);
        userWidget->setUserNameAndNumber(name, number);
        if (AppGlobals::isAccOnlyMode()) {
            ownToolTip = name + QStringLiteral(" (") + number + QLatin1Char(')');
            trayIcon->setToolTip(ownToolTip);
            createConferenceNames(name);
        }
    } else {
        UserInfo::setServiceAccount(QString());
        ui->pushButton_Acc->setIcon(QIcon(QStringLiteral(":/Icons/MyIcons/GreyDot.png")));
        ui->pushButton_Acc->setToolTip(tr("Invoke account"));
        onLoggedIn();
        if (AppGlobals::isAccOnlyMode()) {
            ownToolTip = tr("No account invoked");
            trayIcon->setToolTip(ownToolTip);
            createConferenceNames(QString());
        }
    }
    if (accountDialog->isVisible())
        accountDialog->close();
    if (!serviceItem->isRefresh_EV && preferences)
        preferences->on_disconnectedPBX();
    if (AppGlobals::isAccOnlyMode())
        myShowFunction(false);
}

void MainWindow::on_pushButton_Acc_released()
{
    if (connected) {
        accountDialog->show();
        accountDialog->raise();
        accountDialog->activateWindow();
        return;
    }
    if (preferences) {
        preferences->setBestFirstPage();
        preferences->bringWindowToFrontOrOpen();
    }
}

void MainWindow::onLogoutAccReq()
{
    close();
    emit onInvokeRevokeAccount(QStringLiteral("Off"), QString(), QString());
}

void MainWindow::setupAccWork(bool enable)
{
    ui->pushButton_Acc->setVisible(!enable);
    userWidget->showLogoutAccButton(enable);
    myShowFunction(false);
}

// ---- the contact list ----

void MainWindow::setupModel()
{
    loadOwnItem();
}

void MainWindow::loadOwnItem()
{
    if (!store->isOpen())
        return;
    store->catalogNumber(&catalogNumber);
    // the extension is bound: a catalogue number out of range looks for extension "0"
    const int extension = catalogNumber >= 1 && catalogNumber <= 100000 ? catalogNumber : 0;
    MainWindowStore::OwnRow own;
    bool found = false;
    if (!store->ownRow(extension, &own, &found))
        return;
    if (found) {
        using namespace HistoryItemRole;
        ownItem->setData(own.idExtNo, Qt::DisplayRole);
        ownItem->setData(own.name, Name);
        ownItem->setData(own.extNo, ExtNo);
        ownItem->setData(own.favorite, Favorite);
        ownItem->setData(own.contactId, ContactId);
        ownItem->setData(3, RowKind);
        ownItem->setData(own.phoneNo, PhoneNumber0);
        if (!AppGlobals::isAccOnlyMode()) {
            ownToolTip = own.name + QStringLiteral(" (") + own.extNo + QLatin1Char(')');
            if (trayIcon)
                trayIcon->setToolTip(ownToolTip);
        }
    }
    // presence that came before the book (a first synchronisation) belongs to the own row too
    if (!ownItem->text().isEmpty()) {
        if (const QSharedPointer<StatusItem> record = presenceMap.value(ownItem->text().toInt()))
            writePresence(ownItem, *record);
    }
    // with an invoked account the names are the account's
    if (UserInfo::serviceAccount().isEmpty() || !AppGlobals::isAccOnlyMode())
        createConferenceNames(ownItem->data(HistoryItemRole::Name).toString());
    checkUnreadInRecents();
    userWidget->setupFromStandardItem(ownItem);
    accModeWindow->setupFromStandardItem(ownItem);
}

void MainWindow::clearOwnItem()
{
    using namespace HistoryItemRole;
    ownItem->setData(QString(), Qt::DisplayRole);
    for (int role : {int(Name), int(ExtNo), int(Favorite), int(ContactId), int(AppInfo), int(AppInfoTime),
                     int(PhoneState), int(DndState), int(AppState)})
        ownItem->setData(QString(), role);
    ownItem->setData(3, RowKind);
    ownItem->setData(0, CustomState);
    userWidget->setupFromStandardItem(ownItem);
    accModeWindow->setupFromStandardItem(ownItem);
}

void MainWindow::updateModel()
{
    if (restoreGroupOnReload) {
        // the filter bar chooses its stored entry again and reports it: that reloads
        restoreGroupOnReload = false;
        sortFilterWidget->restoreGroupIndex();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    // The old rows go at once and the new ones arrive a page at a time from the builder: the
    // view refuses presses only for the swap itself.
    bookView->setModelChanging(true);
    modelsEditor->clearContactModel(bookModel);
    loadOwnItem();
    bookDelegate->setSearchPattern(searchText);
    bookFillPending = true;
    modelsEditor->setContactsFromAllQueryToModel(bookModel, groupId, groupName, searchText, ModelsEditor::NewFill);
    bookView->setModelChanging(false);
    qDebug() << "MainWindow::updateModel" << timer.elapsed() << "ms to ask for" << groupId << groupName << searchText;
}

void MainWindow::onContactsFilled(bool more)
{
    Q_UNUSED(more)
    doAfterUpdateModel();
    if (!bookFillPending)
        return;
    bookFillPending = false;
    // a dialable number in the line: Return dials it, no row is chosen
    if (searchText.isEmpty() || userWidget->isCallButtonVisible())
        bookView->hideFocus();
    else
        bookView->setFocusOnFirstElement();
}

void MainWindow::doAfterUpdateModel()
{
    // the groups opened as their rows came
    bookView->updateGeometry();
    scrollBarVisibleChecker();
    updateGeometry();
}

void MainWindow::resetModelUpdateTimer()
{
    restartTimer(bookModelTimer, 1000);
}

void MainWindow::resetModelUpdateTimerSearch()
{
    restartTimer(bookModelTimer, 200);
}

void MainWindow::resetSortFilterWidgetTimer()
{
    restartTimer(sortFilterTimer, 1000);
}

void MainWindow::updateFilterModelInMainSortFilterWidget()
{
    sortFilterWidget->setupGroupComboBox();
}

void MainWindow::updateModelFromCombo(QVariant &comboGroupId, QString &comboGroupName)
{
    groupId = comboGroupId.toInt();
    groupName = groupId != 0 ? QString() : comboGroupName;
    restartTimer(bookModelTimer, 200);
}

void MainWindow::updateModelFromSearch(QString searchStr)
{
    if (!searchStr.isEmpty()) {
        // "%" never reaches the filter: a search for 50% looks for 50
        searchText = searchStr.remove(QLatin1Char('%'));
        if (viewStack->currentIndex() < 1) {
            qDebug() << "Search book " << searchText;
            restartTimer(bookModelTimer, 200);
        } else {
            qDebug() << "Search history " << searchText;
            restartTimer(historyModelTimer, 200);
        }
    } else if (!searchText.isEmpty()) {
        searchText.clear();
        restartTimer(bookModelTimer, 200);
        restartTimer(historyModelTimer, 200);
    }
}

void MainWindow::updateTreeViewGeometry()
{
    QMutexLocker lock(&modelMutex);
    bookView->setModelChanging(true);
    emit bookModel->layoutChanged();
    bookView->expandAll();
    bookView->setModelChanging(false);
}

void MainWindow::changeSubscribersButtonOrder()
{
    userWidget->updateGeometry();
    emit bookProxyModel->layoutChanged();
    bookView->expandAll();
}

void MainWindow::scrollBarVisibleChecker()
{
    if (AppGlobals::isConferenceSelectionMode())
        refreshConferenceMarks(bookModel, false);
    const QScrollBar *bar = bookView->verticalScrollBar();
    emit signalOfScrollBarVisibility(bar->minimum() != bar->maximum());
}

void MainWindow::setFocusToTreeView()
{
    MyTreeView *view = viewStack->currentIndex() < 1 ? bookView : historyView;
    view->setFocus(Qt::OtherFocusReason);
    if (view->model())
        view->setCurrentIndex(view->model()->index(0, 0));
}

// ---- look-ups on the window's own connection ----

QString MainWindow::getCtIdFromExtNo(const QString &extNo)
{
    return store->contactIdOfExtNo(extNo);
}

QString MainWindow::getCtIdFromIdExtNo(const QString &idExtNo)
{
    return store->contactIdOfIdExtNo(idExtNo);
}

QString MainWindow::getCtIdFromPhoneNo(const QString &number)
{
    return store->contactIdOfPhoneNo(number);
}

QString MainWindow::getIdExtNoFromExtNo(const QString &extNo)
{
    return store->idExtNoOfExtNo(extNo);
}

void MainWindow::searchForAllNumbersWithCtId(const QString &ctId, const QString &idExtNo)
{
    const QString extNo = store->extNoOfContact(ctId);
    if (extNo.isEmpty()) {
        qDebug() << "MainWindow::searchForAllNumbersWithCtId : no extNo found";
        return;
    }
    emit sendingIdExtNoPairWithVideoTransmisionAvailable(extNo, idExtNo);
}

// ---- presence ----

void MainWindow::readStatusItem(QSharedPointer<StatusItem> item)
{
    if (!item)
        return;
    readStatusItemToMap(item);
    if (ownItem->text() == item->id) {
        writePresenceToOwnItem(*item);
    }
    // the rows follow a slice at a time, so that a burst of records never holds the window
    queuePresence(item->id);

    if (item->id != UserInfo::userId())
        return;
    if (item->state == QLatin1String("OUTOFORDER")) {
        damaged = true;
        refreshTrayToolTips();
        userWidget->setDamagedState(true);
    } else if (damaged && !item->state.isEmpty()) {
        damaged = false;
        refreshTrayToolTips();
        userWidget->setDamagedState(false);
    }
}

void MainWindow::readStatusItemToMap(const QSharedPointer<StatusItem> &item)
{
    bool ok = false;
    const int key = item->id.toInt(&ok);
    if (!ok) {
        qDebug() << "MainWindow::readStatusItemToMap" << "not an extension:" << item->id;
        return;
    }
    const auto announceCamera = [this](const QString &idExtNo) {
        const QString ctId = getCtIdFromIdExtNo(idExtNo);
        if (ctId.isEmpty())
            qDebug() << "MainWindow::readStatusItemToMap : no extNo found for ContactId" << idExtNo;
        else
            searchForAllNumbersWithCtId(ctId, idExtNo);
    };
    QSharedPointer<StatusItem> &stored = presenceMap[key];
    if (!stored) {
        // a copy: the record the reader emitted also goes to others
        stored.reset(new StatusItem);
        stored->isRefresh = item->isRefresh;
        stored->appInfoSet = item->appInfoSet;
        stored->id = item->id;
        stored->state = item->state;
        stored->dndStat = item->dndStat;
        stored->appState = item->appState;
        stored->appInfo = item->appInfo;
        stored->appInfoTime = item->appInfoTime;
        stored->doorState = item->doorState;
        stored->camera = item->camera;
        stored->customState = item->customState;
        stored->mobile = item->mobile;
        if (item->camera == 1)
            announceCamera(item->id);
    } else {
        if (!item->appInfoTime.isEmpty())
            stored->appInfoTime = item->appInfoTime;
        if (item->appInfoSet) {
            stored->appInfo = item->appInfo;
            stored->appInfoSet = true;
        }
        if (!item->dndStat.isEmpty())
            stored->dndStat = item->dndStat;
        if (!item->state.isEmpty())
            stored->state = item->state;
        if (!item->appState.isEmpty())
            stored->appState = item->appState;
        if (item->customState != StatusItem::CustomStateNotSet)
            stored->customState = item->customState;
        if (item->camera != StatusItem::CameraNotSet && AppGlobals::isCameraAvailable()) {
            stored->camera = item->camera;
            announceCamera(item->id);
        }
        if (item->isDoorStateSet())
            stored->doorState = item->doorState;
        if (item->mobile != StatusItem::MobileNotSet)
            stored->mobile = item->mobile;
    }
    restartTimer(viewsRepaintTimer, 1000);
}

void MainWindow::writePresence(QStandardItem *row, const StatusItem &record)
{
    using namespace HistoryItemRole;
    // only what the record carries: a row keeps its other values
    QMap<int, QVariant> roles;
    if (!record.appInfoTime.isEmpty())
        roles.insert(AppInfoTime, record.appInfoTime);
    if (record.appInfoSet)
        roles.insert(AppInfo, record.appInfo);
    if (!record.state.isEmpty())
        roles.insert(PhoneState, record.state);
    if (!record.dndStat.isEmpty())
        roles.insert(DndState, record.dndStat);
    if (!record.appState.isEmpty())
        roles.insert(AppState, record.appState == QLatin1String("CLEAR") ? QString() : record.appState);
    if (record.customState != StatusItem::CustomStateNotSet)
        roles.insert(CustomState, record.customState);
    if (record.camera != StatusItem::CameraNotSet && AppGlobals::isCameraAvailable())
        roles.insert(Camera, record.camera);
    if (record.isDoorStateSet())
        roles.insert(DoorState, record.doorState);
    if (record.mobile != StatusItem::MobileNotSet)
        roles.insert(MobileOn, record.mobile);
    if (roles.isEmpty())
        return;
    if (QStandardItemModel *model = row->model()) {
        // one change announcement for all roles of the row
        model->setItemData(row->index(), roles);
        return;
    }
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        row->setData(it.value(), it.key());
}

void MainWindow::writePresenceToOwnItem(const StatusItem &record)
{
    writePresence(ownItem, record);
    userWidget->setupFromStandardItem(ownItem);
    accModeWindow->setupFromStandardItem(ownItem);
}

// Presence never changes the size of a row (rows are measured with both lines). The rows take
// their new values without announcing each one, which would make a long list's views look the
// row up and measure their way to it every time; the lists repaint once at the end.
MainWindow::QuietLists::QuietLists(MainWindow *window)
    : window(window)
    , book(window->bookModel)
    , history(window->historyModel)
{
}

MainWindow::QuietLists::~QuietLists()
{
    window->bookView->viewport()->update();
    window->historyView->viewport()->update();
}

void MainWindow::writePresenceToRows(const QList<QStandardItem *> &rows)
{
    const QuietLists quiet(this);
    for (QStandardItem *row : rows) {
        const QSharedPointer<StatusItem> record = presenceMap.value(row->text().toInt());
        if (record && record->id == row->text())
            writePresence(row, *record);
    }
}

void MainWindow::queuePresence(const QString &id)
{
    if (!presenceQueued.contains(id)) {
        presenceQueued.insert(id);
        presenceQueue << id;
    }
    if (!presenceWriteScheduled) {
        presenceWriteScheduled = true;
        QTimer::singleShot(0, this, &MainWindow::writeQueuedPresence);
    }
}

// Writes the merged presence of the queued extensions into their rows of both lists for a few
// milliseconds, then lets the event loop run before the next slice. A list whose rows are being
// replaced is left alone: its new rows take their presence as they arrive.
void MainWindow::writeQueuedPresence()
{
    presenceWriteScheduled = false;
    const QuietLists quiet(this);
    constexpr qint64 sliceNs = 4 * 1000 * 1000;
    QElapsedTimer slice;
    slice.start();
    int written = 0;
    while (written < presenceQueue.size() && slice.nsecsElapsed() < sliceNs) {
        const QString id = presenceQueue.at(written++);
        presenceQueued.remove(id);
        const QSharedPointer<StatusItem> record = presenceMap.value(id.toInt());
        if (!record || record->id != id)
            continue;
        if (!bookView->isModelChanging()) {
            for (QStandardItem *row : bookIndex->rows(id))
                writePresence(row, *record);
        }
        if (!historyView->isModelChanging()) {
            for (QStandardItem *row : historyIndex->rows(id))
                writePresence(row, *record);
        }
    }
    presenceQueue.erase(presenceQueue.begin(), presenceQueue.begin() + written);
    if (!presenceQueue.isEmpty() && !presenceWriteScheduled) {
        presenceWriteScheduled = true;
        QTimer::singleShot(0, this, &MainWindow::writeQueuedPresence);
    }
}

void MainWindow::refreshAllStatusesInModels(bool ignoreHmodelChanging, bool ignoreBmodelChanging)
{
    const QuietLists quiet(this);
    if (ignoreBmodelChanging || !bookView->isModelChanging()) {
        for (const QString &id : bookIndex->ids())
            writePresenceToRows(bookIndex->rows(id));
    }
    if (ignoreHmodelChanging || !historyView->isModelChanging()) {
        for (const QString &id : historyIndex->ids())
            writePresenceToRows(historyIndex->rows(id));
    }
}

void MainWindow::changeAllStatusUnavailable()
{
    // nobody's presence is known any more: free, no application state, DND off, no mobile
    for (const QSharedPointer<StatusItem> &record : qAsConst(presenceMap)) {
        record->appState = QStringLiteral("CLEAR");
        record->state = QStringLiteral("FREE");
        record->customState = StatusItem::CustomStateNotSet;
        record->camera = StatusItem::CameraNotSet;
        record->doorState = StatusItem::DoorNotSet;
        record->mobile = 0;
        record->dndStat = QStringLiteral("Off");
        if (ownItem->text() == record->id)
            writePresenceToOwnItem(*record);
        queuePresence(record->id);
    }
    resize(size());
}

void MainWindow::onNotificationSilenceChange(QString cid, bool isSilence)
{
    // exactly that group conversation: "17" is not "170"
    const QString conference = HistoryItemRole::conferencePrefix() + cid.remove(HistoryItemRole::conferencePrefix());
    QStandardItem *root = historyModel->invisibleRootItem();
    for (int row = 0; row < root->rowCount(); ++row) {
        QStandardItem *item = root->child(row);
        if (item && item->data(HistoryItemRole::ContactId).toString() == conference)
            item->setData(isSilence, HistoryItemRole::Silenced);
    }
}

void MainWindow::onRefreshStatusUserOnDesktop(QString idExtNo)
{
    const QSharedPointer<StatusItem> record = presenceMap.value(idExtNo.toInt());
    if (record)
        emit sendStatusToDesktop(record);
}

// ---- row actions ----

QPoint MainWindow::cardPosition(const QRect &window, const QSize &card, const QPoint &click, const QRect &available)
{
    const int roomLeft = window.left() - available.left();
    const int roomRight = available.right() - window.right();
    int x = window.left() - card.width();
    if (roomLeft < card.width())
        x = roomRight >= card.width() || roomRight > roomLeft ? window.right() + 1 : x;
    // no side has room: the card covers the window's edge rather than leave the screen
    x = qBound(available.left(), x, qMax(available.left(), available.right() + 1 - card.width()));
    const int y = qBound(available.top(), click.y(), qMax(available.top(), available.bottom() + 1 - card.height()));
    return QPoint(x, y);
}

void MainWindow::placeCard(const QPoint &click)
{
    const QRect available = availableAreaAt(click);
    const QSize card = contactCard->frameGeometry().size();
    if (available.isEmpty()) {
        // no screen to keep it on
        const int x = this->x() - card.width();
        contactCard->move(x < 0 ? this->x() + width() : x, click.y());
        return;
    }
    contactCard->move(cardPosition(frameGeometry(), card, click, available));
}

void MainWindow::showCard(const QPoint &click, void (MainWindow::*request)())
{
    placeCard(click);
    emit(this->*request)();
    // the card lays itself out for the contact as it is shown, and may have grown
    if (contactCard->isVisible())
        placeCard(click);
}

void MainWindow::onLMBonContactClicked(std::shared_ptr<LMBWidgetPackage> package)
{
    currentContactId = package->getContactId();
    MainWindowStore::CardContact contact;
    if (!store->cardContact(package->getContactId(), &contact))
        return;
    contactCard->setName(contact.name);
    contactCard->setContactId(package->getContactId());
    contactCard->setLocalizationAvailable(package->isLocalizationAvailable());
    contactCard->setExtNo(contact.extNo);
    contactCard->setInfo(contact.info);
    contactCard->setPrivate(contact.isPrivate);
    contactCard->setFavorite(contact.favorite);
    contactCard->setHistoryType(package->getHistoryType());
    contactCard->setNumber(package->getNumber());
    contactCard->setIsDoorPhone(package->isDoorPhone());
    contactCard->setItemText(package->getItemText());
    contactCard->setNumberKind(package->getNumberKind());
    for (const auto &number : qAsConst(contact.numbers))
        contactCard->addPhoneNumber(number.first, number.second);
    showCard(package->getPosition(), &MainWindow::lmbMenuShowRequest);
}

void MainWindow::onLMBonContactClickedForUnknown(std::shared_ptr<LMBWidgetPackage> package)
{
    contactCard->setName(package->getName().isEmpty() ? package->getNumber() : package->getName());
    contactCard->setPrivate(false);
    contactCard->setFavorite(false);
    contactCard->setNumberKind(package->getNumberKind());
    contactCard->addPhoneNumber(package->getNumber(), QStringLiteral("Main"));
    showCard(package->getPosition(), &MainWindow::lmbMenuShowRequestUnknown);
}

void MainWindow::onLMBonCcContactClicked(std::shared_ptr<LMBWidgetPackage> package)
{
    currentContactId = package->getContactId();
    contactCard->setName(package->getName());
    contactCard->setContactId(package->getContactId());
    contactCard->setHistoryType(package->getHistoryType());
    contactCard->setNumber(package->getNumber());
    contactCard->setIsDoorPhone(package->isDoorPhone());
    contactCard->setItemText(package->getItemText());
    contactCard->setCcDateFirst(package->getDateFirst());
    contactCard->setCcDateLast(package->getDateLast());
    contactCard->setCcTries(package->getTries());
    showCard(package->getPosition(), &MainWindow::lmbMenuShowRequestForCc);
}

void MainWindow::onButtonCallContactClicked(QVariant number)
{
    emit callInternalRequestedExtNo(number.toString());
}

void MainWindow::callSelectedNumber(QString number)
{
    // an extension of the book is called inside the PBX, anything else as a national number
    if (!getCtIdFromExtNo(number).isEmpty())
        emit callInternalRequestedExtNo(number);
    else
        emit callNationalRequested(number);
}

void MainWindow::showContactForm()
{
    if (!addContactForm->isVisible()) {
        addContactForm->show();
        addContactFormShown = true;
    }
}

bool MainWindow::openNewContactForm()
{
    // while participants of a conference are chosen, the button adds them instead
    if (!addContactForm || AppGlobals::isConferenceSelectionMode() || conferenceMode)
        return false;
    if (!addContactForm->isVisible()) {
        addContactForm->clearForm();
        QSqlQuery query = store->query();
        addContactForm->setAvailableGroups(query);
        showContactForm();
    }
    addContactForm->setupTab(false);
    addContactForm->setupNewContactFocus();
    addContactForm->activateWindow();
    return true;
}

void MainWindow::on_pushButton_AddContact_clicked()
{
    openNewContactForm();
}

void MainWindow::on_pushButton_addNewContact_released()
{
    openNewContactForm();
}

void MainWindow::onAddContactChosenWithNumber(QString number, QString name, QString cType)
{
    if (!openNewContactForm())
        return;
    if (!number.isEmpty())
        addContactForm->setupNewContactNumber(cType == QLatin1String("International") ? QLatin1Char('+') + number
                                                                                       : number);
    if (!name.isEmpty())
        addContactForm->setupNewContactName(name);
    // Contact form: the number's type (setupNewContactType) once the form offers it
}

void MainWindow::onEditContactActionChosen()
{
    onEditContactActionChosenWithCtId(currentContactId.toString(), false);
}

void MainWindow::onEditContactActionChosenWithCtId(QString ctId, bool editInfo)
{
    if (ctId.isEmpty() || !addContactForm)
        return;
    addContactForm->clearForm();
    QSqlQuery query = store->query();
    addContactForm->setupEditContact(query, QVariant(ctId));
    addContactForm->setAvailableGroups(query);
    showContactForm();
    addContactForm->setupTab(editInfo);
    addContactForm->activateWindow();
}

void MainWindow::onEditContactActionChosenWithCtIdDefault(QString ctId)
{
    onEditContactActionChosenWithCtId(ctId, false);
}

void MainWindow::onDeleteContactActionChosen()
{
    onDeleteContactActionChosenWithCtId(currentContactId.toString());
}

void MainWindow::onDeleteContactActionChosenWithCtId(QString ctId)
{
    if (ctId.isEmpty() || !addContactForm)
        return;
    // the form asks and sends the deletion itself
    addContactForm->clearForm();
    QSqlQuery query = store->query();
    addContactForm->setupDeleteContact(query, QVariant(ctId));
    addContactForm->setAvailableGroups(query);
    showContactForm();
    addContactForm->activateWindow();
}

void MainWindow::onFavoriteChangeClickedWithCtId(QString ctId)
{
    // the current value: the link asks for the opposite, and the book shows it once it comes back
    int favorite = 0;
    if (store->favorite(ctId, &favorite))
        emit sendFavoriteUpdateToPBX(ctId, favorite);
}

void MainWindow::onRMBMenuFavoriteClicked()
{
    onFavoriteChangeClickedWithCtId(currentContactId.toString());
}

void MainWindow::createContactMenuActions()
{
    favoriteAction = new QAction(tr("Add to &favorites"), this);
    connect(favoriteAction, &QAction::triggered, this, &MainWindow::onRMBMenuFavoriteClicked);
    editAction = new QAction(tr("&Edit contact"), this);
    connect(editAction, &QAction::triggered, this, &MainWindow::onEditContactActionChosen);
    deleteAction = new QAction(tr("Delete contact"), this);
    connect(deleteAction, &QAction::triggered, this, &MainWindow::onDeleteContactActionChosen);
    addContactAction = new QAction(tr("Add new contact"), this);
    connect(addContactAction, &QAction::triggered, this, &MainWindow::on_pushButton_AddContact_clicked);
    markAllReadAction = new QAction(tr("&Mark all as read"), this);
    connect(markAllReadAction, &QAction::triggered, this, &MainWindow::changeAllHistoryUnreadToFalse);
    connect(markAllReadAction, &QAction::triggered, this, &MainWindow::changeTrayStateToIdleForAll);

    for (MyRMBMenu *menu : {bookMenu, historyMenu}) {
        connect(menu, &MyRMBMenu::callNationalRequested, this, &MainWindow::callNationalRequested);
        connect(menu, &MyRMBMenu::callInternalRequested, this, &MainWindow::callInternalRequestedExtNo);
    }
    bookMenu->setContactActions(favoriteAction, editAction, deleteAction, addContactAction);
    historyMenu->setContactActionsWithMarkAllRead(favoriteAction, editAction, deleteAction, markAllReadAction,
                                                  addContactAction);
    bookMenu->addContactActions();
    historyMenu->addContactActions();
    // Recents never offers to delete a contact
    historyMenu->hideDeleteContactAction(true);
}

void MainWindow::onExtraKeyPressed(QKeyEvent *k)
{
    switch (viewStack->currentIndex()) {
    case 0:
        QApplication::sendEvent(bookView, k);
        break;
    case 1:
        QApplication::sendEvent(historyView, k);
        break;
    case 2:
        // the call centre's list ignores typed keys
        break;
    default:
        qDebug() << "MainWindow::onExtraKeyPressed" << "ERROR: no list on page" << viewStack->currentIndex();
        break;
    }
}

// ---- recordings ----

void MainWindow::onPlayRec(const QString &HId)
{
    playWidget->setHistoryId(HId);
    requestWebToken(1);
}

void MainWindow::requestWebToken(int kind)
{
    webTokenRequests.enqueue(kind);
    emit getWebToken();
}

void MainWindow::onWebTokenAquired(const QString &token, const QString &address)
{
    // The link answers its requests in order: each answer serves the oldest request waiting, so
    // a second request while one waits gets a token of its own.
    if (webTokenRequests.isEmpty()) {
        qDebug() << "MainWindow::onWebTokenAquired" << "Dostalem WebToken ale nie wiem po co...";
        return;
    }
    switch (webTokenRequests.dequeue()) {
    case 1:
        emit webTokenAquired(token, address);
        break;
    case 2: {
        const QUrl url = WebUrlBuilder::webModule(
            QStringLiteral("/gatrix/start.php?")
                + WebUrlBuilder::encodedQuery({{QStringLiteral("uid"), token}}),
            address);
        qDebug() << "MainWindow::onWebTokenAquired" << "the web module:" << WebUrlBuilder::forLog(url);
        if (url.isEmpty() || !QDesktopServices::openUrl(url))
            qDebug() << "MainWindow::onWebTokenAquired" << "ERROR: the web module cannot be opened";
        break;
    }
    case 3:
        qDebug() << "MainWindow::onWebTokenAquired" << "a token for the QR code";
        emit webTokenAquiredForQR(token, address);
        break;
    default:
        qDebug() << "MainWindow::onWebTokenAquired" << "Dostalem WebToken ale nie wiem po co...";
        break;
    }
}

void MainWindow::onServiceUnavailable(int isError)
{
    if (isError == 0)
        return;
    myShowFunction(false);
    QMessageBoxMultiLang::critical(this, tr("PBX ansver"), tr("Service unavailable"), QMessageBox::Ok,
                                   QMessageBox::Ok);
}

// ---- the synchronisation panel ----

void MainWindow::initSyncInfo()
{
    for (QLabel *label : {ui->label_book, ui->label_bookInfo, ui->label_call, ui->label_callInfo, ui->label_msg,
                          ui->label_msgInfo})
        label->clear();
    ui->label_syncInfo->setWordWrap(true);
    switch (settings->getFulSyncMode()) {
    case 1:
        ui->label_syncInfo->setText(QStringLiteral("<a href=\"open_preferences\">") + tr("Configure your account.")
                                    + QStringLiteral("</a>"));
        ui->label_syncInfo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                                    | Qt::LinksAccessibleByKeyboard);
        setFullSyncView(true);
        break;
    case 2:
        // a full synchronisation was interrupted: it goes on at the next login
        ui->label_syncInfo->setText(tr("Loading..."));
        fullSyncBook = fullSyncCall = fullSyncMsg = true;
        applyFullSyncState();
        AppGlobals::setSyncInProgress(true);
        setFullSyncView(true);
        break;
    default:
        setFullSyncView(false);
        break;
    }
}

void MainWindow::on_label_syncInfo_linkActivated(const QString &link)
{
    if (!link.startsWith(QLatin1String("open_preferences")) || !preferences)
        return;
    preferences->setBestFirstPage();
    preferences->bringWindowToFrontOrOpen();
}

void MainWindow::onFullSyncBookStarted() { fullSyncStarted(fullSyncBook, ui->label_bookInfo); }

void MainWindow::onFullSyncCallStarted() { fullSyncStarted(fullSyncCall, ui->label_callInfo); }

void MainWindow::onFullSyncMsgStarted() { fullSyncStarted(fullSyncMsg, ui->label_msgInfo); }

void MainWindow::fullSyncStarted(bool &running, QLabel *progress)
{
    ui->label_syncInfo->setText(tr("Loading..."));
    running = true;
    progress->setText(tr("Preparing"));
    applyFullSyncState();
    settings->setFulSyncMode(2);
    ui->label_gif->show();
    update();
}

void MainWindow::onParsingCallDate(const QString &date)
{
    if (!fullSyncCall && ui->widget_progress->isVisibleTo(this))
        onFullSyncCallStarted();
    ui->label_callInfo->setText(date);
}

void MainWindow::onParsingMsgDate(const QString &date)
{
    if (!fullSyncMsg && ui->widget_progress->isVisibleTo(this))
        onFullSyncMsgStarted();
    ui->label_msgInfo->setText(date);
}

void MainWindow::onEndRowBook() { syncRowEndReceived(1); }
void MainWindow::onEndRowCall() { syncRowEndReceived(2); }
void MainWindow::onEndRowMsg() { syncRowEndReceived(3); }

void MainWindow::syncRowEndReceived(int rowEndType)
{
    if (!fullSyncBook && !fullSyncCall && !fullSyncMsg)
        return;
    qDebug() << "MainWindow::syncRowEndReceived" << rowEndType << "book:" << fullSyncBook << "calls:" << fullSyncCall
             << "messages:" << fullSyncMsg;
    switch (rowEndType) {
    case 1:
        // the book alone never closes the panel: the contacts wait for the histories
        fullSyncBook = false;
        break;
    case 2:
        fullSyncCall = false;
        ui->label_callInfo->setText(tr("OK"));
        applyFullSyncState();
        break;
    case 3:
        fullSyncMsg = false;
        fullSyncBook = false;
        ui->label_msgInfo->setText(tr("OK"));
        applyFullSyncState();
        break;
    default:
        break;
    }
}

void MainWindow::applyFullSyncState()
{
    if (fullSyncBook || fullSyncCall || fullSyncMsg) {
        if (!syncMovie) {
            syncMovie = new QMovie(QStringLiteral(":/Icons/gear_blue.gif"), QByteArray(), this);
            ui->label_gif->setMovie(syncMovie);
        }
        syncMovie->start();
        ui->label_book->setText(tr("Book:"));
        ui->label_call->setText(tr("Calls:"));
        ui->label_msg->setText(tr("Messeges:"));
        setFullSyncView(true);
        AppGlobals::setSyncInProgress(true);
        return;
    }
    AppGlobals::setSyncInProgress(false);
    settings->setFulSyncMode(0);
    restoreGroupOnReload = true;
    restartTimer(bookModelTimer, 200);
    sortFilterWidget->setupGroupComboBox();
    setFullSyncView(false);
    setupHistoryModel();
}

void MainWindow::setFullSyncView(bool on)
{
    if (!on) {
        if (syncMovie)
            syncMovie->stop();
        for (QLabel *label : {ui->label_book, ui->label_bookInfo, ui->label_call, ui->label_callInfo, ui->label_msg,
                              ui->label_msgInfo})
            label->clear();
    } else {
        ui->widget_progress->setFocus();
    }
    // the book's line is never shown: its rows are counted with the histories'
    ui->label_book->hide();
    ui->label_bookInfo->hide();
    userWidget->setFullSyncView(on);
    ui->widget_progress->setVisible(on);
    viewStack->setVisible(!on);
    for (QWidget *w : {static_cast<QWidget *>(ui->widget_switchView), static_cast<QWidget *>(ui->pushButtonDND),
                       static_cast<QWidget *>(ui->pushButtonFWD), static_cast<QWidget *>(ui->pushButton_Acc),
                       static_cast<QWidget *>(ui->pushButton_note), static_cast<QWidget *>(ui->pushButton_addNewContact),
                       static_cast<QWidget *>(ui->pushButton_newConference)})
        w->setEnabled(!on);
    if (!on)
        ui->pushButtonHistory->setFocus();
}

// ---- the call centre and parking ----

void MainWindow::onSetCcAvailableSignal()
{
    ui->pushButtonCC->show();
    ui->widget_upperStuff->setCcTabVisible(true);
    refreshTrayToolTips();
}

void MainWindow::cleanCCmodule()
{
    UserInfo::setCcAgent(false);
    AppGlobals::setCallCentreView(false);
    recentsActive = true;
    clearTrayState();
    // RECENTS, without raising the window
    setHistoryViewActive(false);
    ui->pushButtonCC->hide();
    if (ccTrayIcon->isVisible())
        ccTrayIcon->hide();
    ui->widget_upperStuff->setCcTabVisible(false);
    ccWidget->deleteAllQueues();
}

void MainWindow::onAddCcQueueSignal(const QString &name, const QString &idExtNo, bool isPermanent, int)
{
    ccWidget->addOrUpdateQueue(name, idExtNo, isPermanent);
    if (preferences)
        preferences->addQueueToList(name, idExtNo);
}

void MainWindow::onAddCcPauseSignal(const QString &name, const QString &code, bool isPrivate)
{
    if (preferences)
        preferences->addPauseToList(name, code, isPrivate);
}

void MainWindow::onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff,
                                const QString &agentPauseCode)
{
    ccWidget->onRecvAgent_EV(queue, agentLog, agentPauseOnOff, agentPauseCode);
}

void MainWindow::onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting, int)
{
    ccWidget->onRecvQueue_EV(queue, agentsAvailable, callsAwaiting);
}

void MainWindow::onAddCallToCallBack(const QString &queue, const QString &date, const QString &dateCreated,
                                     const QString &tries, const QString &number, const QString &comment,
                                     const QString &nrType)
{
    ccWidget->onAddCallToCallBack(queue, date, dateCreated, tries, number, comment, nrType);
}

void MainWindow::onRecvCallsToCallBack_EV(const QString &queue)
{
    ccWidget->onRecvCallsToCallBack_EV(queue);
}

void MainWindow::onSetCallAsCallBack(const QString &number)
{
    qDebug() << "MainWindow::onSetCallAsCallBack" << number;
    emit setCallAsCallBack(number);
}

void MainWindow::onAddParkingSignal(const QString &number, const QString &spaceStart, int capacity)
{
    if (preferences)
        preferences->addParking(number, spaceStart, capacity);
}

void MainWindow::cleanParkModule()
{
    PBXInfo::setHasParking(false);
}

// ---- cameras ----

void MainWindow::onCamreasAvailableSignal()
{
    if (AppGlobals::isCameraAvailable()) {
        QSettings user;
        user.beginGroup(QStringLiteral("User"));
        const QString key = QStringLiteral("CameraButton");
        if (user.contains(key) && user.value(key).toBool()) {
            setCameraViewAvailable(true);
            QTimer::singleShot(2000, this, &MainWindow::checkIfVidWindowWasPreviouslyOpened);
            return;
        }
        if (!user.contains(key))
            user.setValue(key, false);
    }
    ui->pushButtonCameras->hide();
    setCameraViewAvailable(false);
}

void MainWindow::enableCameraButton()
{
    if (!AppGlobals::isCameraAvailable())
        return;
    QSettings user;
    user.beginGroup(QStringLiteral("User"));
    user.setValue(QStringLiteral("CameraButton"), true);
    setCameraViewAvailable(true);
}

void MainWindow::pushButtonCameraShow(bool show)
{
    ui->pushButtonCameras->setVisible(show);
}

void MainWindow::checkIfVidWindowWasPreviouslyOpened()
{
    QSettings video;
    video.beginGroup(QStringLiteral("User_VID"));
    if (video.value(QStringLiteral("wasPrevioslyOpened"), false).toBool())
        emit startPreviousChatterlyVID();
}

void MainWindow::on_pushButtonCameras_released()
{
    emit startPreviousChatterlyVID();
}

// ---- DND and FWD ----

void MainWindow::on_pushButtonDND_released()
{
    if (preferences)
        preferences->onDNDbutton(true);
}

void MainWindow::on_pushButtonDND_released_RMB()
{
    if (preferences)
        preferences->onDNDbutton(false);
}

void MainWindow::on_pushButtonFWD_released()
{
    if (preferences)
        preferences->onFWDbutton(true);
}

void MainWindow::on_pushButtonFWD_released_RMB()
{
    if (preferences)
        preferences->onFWDbutton(false);
}

void MainWindow::onSetDNDbuttonLedEnable(bool enable)
{
    ui->pushButtonDND->setIcon(enable ? redDotIcon : greyDotIcon);
}

void MainWindow::onSetFWDbuttonLedEnable(bool enable)
{
    ui->pushButtonFWD->setIcon(enable ? redDotIcon : greyDotIcon);
}

void MainWindow::onSetFWDbuttonTolltip(const QString &s)
{
    ui->pushButtonFWD->setToolTip(s);
}

void MainWindow::readDndChange(const QString &dnd, bool)
{
    onSetDNDbuttonLedEnable(dnd == QLatin1String("On"));
}

// ---- the password change ----

void MainWindow::onChangePassSignal() { onChangePassSignalParam(false); }

void MainWindow::onChangePassSignalParam(bool force) { changePassDialog->onShowChangePassDialogRequested(force); }

void MainWindow::onNewPasswordDelayed()
{
    qDebug() << "MainWindow::onNewPasswordDelayed" << "the user postponed the password change";
    passwordReminderTimer->start();
}

void MainWindow::onNewPasswordSignal(const QString &newPass)
{
    passwordReminderTimer->stop();
    emit newPasswordSignal(newPass);
}

// ---- the tray ----

void MainWindow::createTrayActions()
{
    const auto make = [this](const QString &text, const char *iconPath) {
        return new QAction(QIcon(QLatin1String(iconPath)), text, this);
    };
    cameraAction = make(tr("Camera &view"), ":/Icons/mobile/mdpi - 24x24/camera.png");
    contactsAction = make(tr("&Contacts"), ":/Icons/16x16/PNG/16x16-08.png");
    recentsAction = make(tr("&Recents"), ":/Icons/16x16/PNG/16x16-09.png");
    settingsAction = make(tr("&Settings"), ":/Icons/16x16/PNG/16x16-90.png");
    // kept for the menu's translations; there is no help to open
    helpAction = make(tr("&Help"), ":/Icons/16x16/PNG/16x16-80.png");
    aboutAction = make(tr("&About Nimbletalker"), ":/Icons/16x16/PNG/16x16-91.png");
    quitAction = make(tr("&Quit"), ":/Icons/16x16/PNG/16x16-47.png");
    connect(cameraAction, &QAction::triggered, this, &MainWindow::on_pushButtonCameras_released);
    connect(contactsAction, &QAction::triggered, this, &MainWindow::on_pushButtonBook_clicked);
    connect(recentsAction, &QAction::triggered, this, &MainWindow::on_pushButtonHistory_clicked);
    connect(settingsAction, &QAction::triggered, this, &MainWindow::on_pushButtonPref_clicked);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAboutAppDialog);
    connect(quitAction, &QAction::triggered, this, &MainWindow::on_pushButtonClose_clicked);
}

void MainWindow::createTrayIcons()
{
    trayMenu = new QMenu(this);
    trayMenu->setObjectName(QStringLiteral("trayMenu"));
    trayMenu->addAction(contactsAction);
    trayMenu->addAction(recentsAction);
    trayMenu->addSeparator();
    trayMenu->addAction(settingsAction);
    trayMenu->addSeparator();
    trayMenu->addAction(aboutAction);
    trayMenu->addAction(quitAction);

    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setObjectName(QStringLiteral("trayIcon"));
    trayIcon->setContextMenu(trayMenu);
    trayIcon->setIcon(startupIcon);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::trayIconActivated);

    ccTrayIcon = new QSystemTrayIcon(this);
    ccTrayIcon->setObjectName(QStringLiteral("ccTrayIcon"));
    ccTrayIcon->setIcon(ccIcons[0][0]);
    connect(ccTrayIcon, &QSystemTrayIcon::activated, this, &MainWindow::ccTrayIconActivated);
}

void MainWindow::setCameraViewAvailable(bool available)
{
    trayMenu->removeAction(cameraAction);
    if (available)
        trayMenu->insertAction(contactsAction, cameraAction);
}

void MainWindow::changeIconsKeepWindowIcon(const QIcon &icon)
{
    if (AppGlobals::isConsoleMode())
        return;
    taskbarButton->setWindow(windowHandle());
    // the overlay stays empty while the rest picture shows
    taskbarButton->setOverlayIcon(icon.cacheKey() == normalIcon.cacheKey() ? emptyIcon : icon);
    trayIcon->setIcon(icon);
    for (QWidget *window : {static_cast<QWidget *>(preferences.data()), static_cast<QWidget *>(chatterlyWindow.data()),
                            static_cast<QWidget *>(addContactForm.data())}) {
        if (window)
            window->setWindowIcon(icon);
    }
    userWidget->setWindowIcon(icon);
}

void MainWindow::changeIcons(const QIcon &icon)
{
    if (AppGlobals::isConsoleMode())
        return;
    setWindowIcon(icon);
    changeIconsKeepWindowIcon(icon);
}

void MainWindow::showRestIcon(const QIcon &icon)
{
    if (!trayBlinkTimer->isActive())
        changeIcons(icon);
    currentIcon = icon;
}

void MainWindow::startBlink()
{
    if (!trayBlinkTimer->isActive())
        trayBlinkTimer->start(500);
}

void MainWindow::onNewMessageSignalReceived(QSharedPointer<Message> message)
{
    if (message && !message->getConferenceId().isEmpty()) {
        bool silenced = false;
        emit isSilence(HistoryItemRole::conferencePrefix() + message->getConferenceId(), &silenced);
        if (silenced)
            return;
    }
    startBlink();
    trayState = (trayState == NEWCALL || trayState == NEWMESSAGEANDCALL) ? NEWMESSAGEANDCALL : NEWMESSAGE;
}

void MainWindow::onNewCallSignalReceived()
{
    startBlink();
    if (!checkUnreadInRecents())
        return;
    trayState = (trayState == NEWMESSAGE || trayState == NEWMESSAGEANDCALL) ? NEWMESSAGEANDCALL : NEWCALL;
}

void MainWindow::readCall(QSharedPointer<CallItem> callItem)
{
    if (!callItem)
        return;
    if (callItem->state == NewCall_ST) {
        callRinging = true;
        startBlink();
    } else {
        callRinging = false;
    }
}

void MainWindow::changeTrayStateToIdleForCall()
{
    if (trayState == NEWMESSAGEANDCALL) {
        trayState = NEWMESSAGE;
        emit trayRefreshSignal();
    } else {
        clearTrayState();
    }
}

void MainWindow::changeTrayStateToIdleForMessage()
{
    if (trayState == NEWMESSAGEANDCALL)
        trayState = NEWCALL;
    else
        clearTrayState();
}

void MainWindow::pushButtonHistoryActivated() { clearTrayState(); }

void MainWindow::changeTrayStateToIdleForAllParam(bool fromManyUsers, int msgCnt, int callCnt)
{
    Q_UNUSED(fromManyUsers)
    Q_UNUSED(msgCnt)
    Q_UNUSED(callCnt)
    clearTrayState();
}

void MainWindow::clearTraySignal() { trayState = IDLE; }

void MainWindow::onReactToMessageBoxClickedNewCall()
{
    changeTrayStateToIdleForCall();
    const bool shown = myShowFunction(false);
    emit showCallWidget();
    if (shown)
        raise();
    setHistoryViewActive(true);
}

void MainWindow::blinkStepEnd(int trayStateForSound)
{
    if (preferences)
        preferences->extraNotificationCounter(trayStateForSound < 0 ? 0 : 500, qMax(trayStateForSound, 0));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::changeTrayIcon()
{
    if (callRinging) {
        changeIconsKeepWindowIcon(callBlinkPhase ? ringingIcon2 : ringingIcon);
        callBlinkPhase = !callBlinkPhase;
    } else if (trayBlinkPhase) {
        if (trayState == NEWMESSAGEANDCALL) {
            changeIconsKeepWindowIcon(missedCallIcon);
            emit trayChangeIcoSignal(2);
        } else {
            changeIconsKeepWindowIcon(currentIcon);
            emit trayChangeIcoSignal(0);
        }
        trayBlinkPhase = false;
    } else {
        switch (trayState) {
        case IDLE:
            changeIcons(currentIcon);
            checkUnreadInRecents();
            trayBlinkTimer->stop();
            emit trayChangeIcoSignal(0);
            blinkStepEnd(-1);
            return;
        case NEWCALL:
            changeIconsKeepWindowIcon(missedCallIcon);
            emit trayChangeIcoSignal(2);
            break;
        case NEWMESSAGE:
        case NEWMESSAGEANDCALL:
            changeIconsKeepWindowIcon(messageIcon);
            emit trayChangeIcoSignal(1);
            break;
        default:
            trayBlinkTimer->stop();
            blinkStepEnd(-1);
            return;
        }
        trayBlinkPhase = true;
    }
    blinkStepEnd(trayState);
}

bool MainWindow::checkUnreadInRecents()
{
    recentsUnread = store->hasUnreadInRecents();
    refreshTrayToolTips();
    update();
    return recentsUnread;
}

void MainWindow::refreshTrayToolTips()
{
    if (!connected)
        return;
    const QString prefix = damaged ? tr("Damaged") + QLatin1Char('\n') : QString();
    const QString base = ownToolTip;
    if (recentsUnread) {
        normalIcon = damaged ? damagedUnreadIcon : connectedUnreadIcon;
        brbIcon = damaged ? damagedUnreadIcon : brbUnreadIcon;
        trayIcon->setToolTip(prefix + base + tr("\nYou have new things to view."));
    } else {
        normalIcon = damaged ? damagedIcon : connectedIcon;
        brbIcon = damaged ? damagedIcon : brbPlainIcon;
        trayIcon->setToolTip(prefix + base);
    }
    if (AppGlobals::isCallCentreView()) {
        if (!ccTrayIcon->isVisible() && !AppGlobals::isConsoleMode())
            ccTrayIcon->show();
        ccTrayIcon->setToolTip(base + (ccUnread ? tr("\nYou have new calls in CC.") : tr("\nNo calls in CC.")));
        ccTrayIcon->setIcon(ccIcons[ccUnread ? 1 : 0][ccSomePause ? 2 : ccSomeLogged ? 1 : 0]);
    }
    currentIcon = normalIcon;
    changeIcons(normalIcon);
}

void MainWindow::onRefreshCcUnread(bool someUnread)
{
    ccUnread = someUnread;
    ccWidget->update();
    refreshTrayToolTips();
}

void MainWindow::onRefreshCcState(bool someLogged, bool somePause)
{
    ccSomeLogged = someLogged;
    ccSomePause = somePause;
    ccWidget->update();
    refreshTrayToolTips();
}

void MainWindow::toFrontFromTray()
{
    QCoreApplication::processEvents();
    if (!AppGlobals::isConsoleMode() && AppGlobals::isAccOnlyMode() && UserInfo::serviceAccount().isEmpty()) {
        myShowFunction(false);
        return;
    }
    if (isMinimized())
        showNormal();
    activateWindow();
}

void MainWindow::hideOnDoubleClick(const char *who)
{
    QCoreApplication::processEvents();
    qDebug() << who << "double click: to the tray";
    if (preferences)
        preferences->hide();
    hide();
    emit hideCallWidget();
}

void MainWindow::trayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick) {
        hideOnDoubleClick("MainWindow::trayIconActivated");
    } else if (reason == QSystemTrayIcon::Trigger) {
        emit resetMessageBoxWindow();
        toFrontFromTray();
        emit showCallWidget();
        clearTrayState();
    }
    if (recentsActive)
        ui->pushButtonHistory->click();
    else
        ui->pushButtonBook->click();
}

void MainWindow::ccTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        hideOnDoubleClick("MainWindow::ccTrayIconActivated");
    else if (reason == QSystemTrayIcon::Trigger)
        toFrontFromTray();
    ui->pushButtonCC->click();
}

// ---- the link's pictures ----

void MainWindow::changeIconConnected()
{
    showRestIcon(normalIcon);
    connected = true;
    accModeWindow->setConnectedWithPBX(true);
}

void MainWindow::changeIconDisconected()
{
    showRestIcon(disconnectedIcon);
    connected = false;
    damaged = false;
    changeAllStatusUnavailable();
}

void MainWindow::changeIconWDOKReceived()
{
    if (connected)
        return;
    showRestIcon(normalIcon);
    connected = true;
}

void MainWindow::changeIconBRB(bool isBRB)
{
    showRestIcon(isBRB ? brbIcon : connected ? normalIcon : disconnectedIcon);
}

void MainWindow::onRefreshConferencePartsData(QString conferenceId, QStringList parts)
{
    if (!chatterlyWindow)
        return;
    for (QString part : qAsConst(parts)) {
        if (part.startsWith(QLatin1Char('l'), Qt::CaseInsensitive))
            part.remove(0, 1);
        if (part.isEmpty())
            continue;
        bool ok = false;
        const int id = getIdExtNoFromExtNo(part).toInt(&ok);
        const QSharedPointer<StatusItem> record = ok ? presenceMap.value(id) : QSharedPointer<StatusItem>();
        if (!record)
            continue;
        chatterlyWindow->refreshConferencePartData(conferenceId, QString::number(id), record->state,
                                                   record->appInfoSet ? record->appInfo : QString(),
                                                   record->mobile == 1 ? 1 : 0, record->dndStat, record->appState,
                                                   uint(record->customState));
    }
}

void MainWindow::onRemoveAccount()
{
    bookView->setModelChanging(true);
    historyView->setModelChanging(true);
    modelsEditor->clearContactModel(bookModel);
    historyModel->clear();
    bookView->setModelChanging(false);
    historyView->setModelChanging(false);
    clearOwnItem();
    update();
    if (chatterlyWindow)
        chatterlyWindow->close();
}
