#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "addcontactform.h"
#include "appglobals.h"
#include "ccmainwidget.h"
#include "chatterlysettings.h"
#include "dbconnection.h"
#include "editgroupwidget.h"
#include "frameless.h"
#include "historyitemdelegate.h"
#include "historyitemrole.h"
#include "lmbwidget.h"
#include "mainsortfilterwidget.h"
#include "modelseditor.h"
#include "myrmbmenu.h"
#include "mytreeview.h"
#include "playwidget.h"
#include "preferenceswidget.h"
#include "userinfo.h"
#include "widgetbehindbuttons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMutexLocker>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSizeGrip>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kPolishLetters = QStringLiteral("śŚćĆńŃęĘÓóąĄłŁżŻźŹ");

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

MainWindow::MainWindow(QWidget *parent, PreferencesWidget *preferencesWindow)
    : QMainWindow(parent), ui(new Ui::MainWindow)
{
    // 1. the members, in the order they depend on each other
    centralWidget = new QWidget;
    // QWinTaskbarButton: taskbarButton = new QWinTaskbarButton(this)
    // MainWindowAccMode: accModeWindow = new MainWindowAccMode
    preferences = preferencesWindow;
    // ChatterlyWindow: chatterlyWindow = chatterlyWindow argument
    // MessageBoxSMS: messageBox = messageBox argument
    settings = new ChatterlySettings(&db, this);
    // the player is a window of its own: its parent is the one this window was given
    playWidget = new PlayWidget(parent);
    connect(this, &MainWindow::webTokenAquired, playWidget, &PlayWidget::onWebTokenAquired);
    connect(playWidget, &PlayWidget::getWebToken, this, [this] {
        webTokenRequestKind = 1;
        emit getWebToken();
    });
    createTimers();
    // Tray: the icon set of the tray and the window
    frameLess = new FrameLess(this, 3);
    modelsEditor = new ModelsEditor(this);
    bookModel = new QStandardItemModel(this);
    historyModel = new QStandardItemModel(this);
    bookProxyModel = new QSortFilterProxyModel(this);
    bookProxyModel->setSourceModel(bookModel);
    // MyItemDelegate: bookDelegate = new MyItemDelegate(this)
    historyDelegate = new HistoryItemDelegate(this);
    bookView = new MyTreeView;
    bookView->setObjectName(QStringLiteral("bookView"));
    historyView = new MyTreeView;
    historyView->setObjectName(QStringLiteral("historyView"));
    bookMenu = new MyRMBMenu(tr("RMBMenu"), bookView);
    historyMenu = new MyRMBMenu(tr("RMBMenu"), historyView);
    contactCard = new LMBWidget;
    // ChangePassDialog: changePassDialog = new ChangePassDialog(this)
    // UserAccountDialog: accountDialog = new UserAccountDialog(this)
    // Tray: the green, red and grey dots of the ACC, DND and FWD buttons
    ownItem = new QStandardItem;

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
    // ChatterlyWindow: chatterlyWindow->setSharedContactMap(&presenceMap)
    setWindowIcon(QIcon(QStringLiteral(":/Icons/32x32/PNG/32x32-14.png")));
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
    // Conference building: the two selection lists and the check marks of both models

    // 9. the collaborators
    connect(contactCard, &LMBWidget::repaintLists, this, [this] { repaint(); });
    connect(bookView, &MyTreeView::treeViewEntered, frameLess, &FrameLess::resetMouseCoursor);
    connect(historyView, &MyTreeView::treeViewEntered, frameLess, &FrameLess::resetMouseCoursor);
    connect(bookView, &MyTreeView::searchForText, this, &MainWindow::searchForText);
    connect(historyView, &MyTreeView::searchForText, this, &MainWindow::searchForText);
    // UserWidget: searchForText -> UserWidget::searchWithKey, callToProtocolNumber ->
    // UserWidget::externalProtocolCall, userWidgetEntered -> FrameLess::resetMouseCoursor
    // MyItemDelegate: the contact list's presses, selection and editor index (Recents: setUpViews)
    // Contact card: lmbMenuShowRequest* -> LMBWidget::onShowLMBWidgetRequested*

    // 10. the layout
    layOut();
    currentTab = 1;
    recentsActive = true;
    clearTrayState();
    // the window is created hidden: the account's database shows it
    setHistoryViewActive(false);

    // 11. the synchronisation panel, the conference panel, the frame
    // Synchronisation panel: initSyncInfo
    ui->widget_progress->hide();
    ui->stackedWidget_conference->hide();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Tray: the tray actions and icons
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Camera: onCamreasAvailableSignal
    setCentralWidget(centralWidget);

    // 12.
    ui->label_appName->setText(
        QStringLiteral("<p style=\" font-size:9pt; font-weight:500; font-style:normal; text-decoration:none; "
                       "color:#e6e6e6; text-align:left;\">")
        + QStringLiteral("Nimbletalker") + QStringLiteral("</p>"));
    updateGeometry();
    // Tray: trayIcon->show()

    // 13. Row actions: the right-button menus' actions
    moveMainWindowToLastPos();

    // 14. the lists and the preferences
    setUpViews();
    connect(modelsEditor, &ModelsEditor::appendHmodel, this, &MainWindow::appendToHmodel);
    connect(this, &MainWindow::appendCompleted, modelsEditor, &ModelsEditor::appendCompleted);
    if (preferences) {
        connect(preferences, &PreferencesWidget::returnWIndowsToDefaultPosRequested, this,
                &MainWindow::moveMainWindowToDefaultPos);
        connect(preferences, &PreferencesWidget::updateMainWindowDefaultPosRequested, this,
                &MainWindow::onUpdateMainWIndowDefaultPos);
    }
    connect(ui->pushButtonResetPos, &QPushButton::clicked, this, &MainWindow::moveMainWindowToDefaultPos);

    // 15. the bottom bar: what is not built yet is not offered
    ui->pushButton_AddContact->hide();
    applyLookIcons();
    // Row actions: pushButton_addNewContact; Messaging: pushButton_note; Conference building:
    // pushButton_newConference; Account: pushButton_Acc; DND and FWD: pushButtonDND and
    // pushButtonFWD with their grey dots, right-button detectors, tool tip and lights
    ui->pushButton_addNewContact->hide();
    ui->pushButton_note->hide();
    ui->pushButton_newConference->hide();
    ui->pushButton_Acc->hide();
    ui->pushButtonDND->hide();
    ui->pushButtonFWD->hide();
    ui->pushButtonHistory->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    if (trayIcon)
        trayIcon->hide();
    if (preferences)
        preferences->extraNotificationCounter(0, 0);
    for (QTimer *timer : {trayBlinkTimer, geometryTimer, bookModelTimer, sortFilterTimer, historyModelTimer})
        timer->stop();
    delete ownItem;
    delete contactCard;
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

    // Tray: trayBlinkTimer -> changeTrayIcon; Password change: passwordReminderTimer -> onChangePassSignal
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
    // Contact list: the filter bar shows with the list it filters
    sortFilterWidget->hide();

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

    // UserWidget: userWidget goes first into the top layout (verticalLayout_top, spacing 0, margin 0)

    auto *central = new QVBoxLayout(centralWidget);
    central->setSpacing(0);
    central->setContentsMargins(1, 0, 1, 1);
    central->addWidget(ui->widget_upperBar, 1);
    central->addWidget(ui->widget_upperStuff, 1);
    central->addWidget(ui->widget_progress, 1);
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
        view->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    bookView->setModel(bookProxyModel);
    historyView->setModel(historyModel);

    // the Recents rows and their live widgets
    historyView->setItemDelegate(historyDelegate);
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
    // Row actions: the history delegate's clicks, buttons and requests
    // MyItemDelegate: bookView->setItemDelegate(bookDelegate) and the delegate's signals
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
    // Tray: ccTrayIcon->hide()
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
    // UserWidget: changeFocusEnable(false)
    clearTrayState();
    setHistoryViewActive(true);
    // UserWidget: changeFocusEnable(true)
}

void MainWindow::setHistoryViewActive(bool showWindow)
{
    changeNavigationButtonsLook(1);
    viewStack->setCurrentIndex(1);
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
    // UserWidget: changeFocusEnable(false)
    changeNavigationButtonsLook(2);
    viewStack->setCurrentIndex(0);
    bookView->onHideFocusTimerTimeout();
    // MyItemDelegate: bookDelegate->clearSelectedItem()
    ccWidget->clearSelectedItem();
    // Contact list: updateModel() when searchText is not empty
    if (myShowFunction(false))
        activateWindow();
    emit showCallWidget();
    // Contact list: scrollBarVisibleChecker()
    // UserWidget: changeFocusEnable(true)
}

void MainWindow::on_pushButtonCC_clicked()
{
    currentTab = 3;
    recentsActive = false;
    // UserWidget: changeFocusEnable(false)
    changeNavigationButtonsLook(3);
    viewStack->setCurrentIndex(2);
    bookView->hideFocus();
    historyView->hideFocus();
    ccWidget->clearSelectedItem();
    // UserWidget: changeFocusEnable(true)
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
    // Contact list: updateModel()
}

void MainWindow::receiveUpdateSortFilterWidgetSignal()
{
    sortFilterTimer->stop();
    sortFilterWidget->setupGroupComboBox();
}

void MainWindow::receiveUpdateHistoryModelSignal()
{
    historyModelTimer->stop();
    // Synchronisation panel: no reload while the calls or messages are synchronised in full
    setupHistoryModel();
}

void MainWindow::setupHistoryModel()
{
    historyDelegate->setSearchPattern(searchText);
    // Conference building: the conference choice and its participants
    modelsEditor->setupHistoryModel(searchText, false, QStringList());
    // Tray: checkUnreadInRecents()
}

void MainWindow::appendToHmodel(QList<QStandardItem *> itemList, bool showEmptyConference)
{
    QElapsedTimer timer;
    timer.start();
    // Tray: checkUnreadInRecents()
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
    // UserWidget: the call button's visibility also keeps the first row from being chosen
    if (searchText.isEmpty())
        historyView->hideFocus();
    else
        historyView->setFocusOnFirstElement();
    // Presence: refreshAllStatusesInModels(true, false)
    emit appendCompleted();
    historyView->modelRefreshed();
    historyView->setModelChanging(false);
}

void MainWindow::scrollBarVisibleCheckerHistory()
{
    // Conference building: the marks of the chosen participants first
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

// ---- keys ----

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    qDebug() << "MainWindow::keyPressEvent" << event->text() << event->key() << event->modifiers();
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool character = (key >= 48 && key <= 90) || (!event->text().isEmpty() && kPolishLetters.contains(event->text()));
    if (character && mods != Qt::ControlModifier && mods != Qt::ShiftModifier && mods != Qt::AltModifier) {
        emit searchForText(QKeySequence(key).toString(QKeySequence::PortableText));
        QMainWindow::keyPressEvent(event);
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
    if (ui->widget_mainLowSG->height() >= 50)
        return;
    // UserWidget: switchSearchState(1, true)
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

// Row actions: the actions themselves come with the rows' delegates
void MainWindow::callSelectedContact()
{
    qDebug() << "MainWindow::callSelectedContact";
}

void MainWindow::openMessageWindowForSelectedContact()
{
    qDebug() << "MainWindow::openMessageWindowForSelectedContact";
}

void MainWindow::openCallWidgetForSelectedContact()
{
    qDebug() << "MainWindow::openCallWidgetForSelectedContact";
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

void MainWindow::on_pushButtonHide_clicked()
{
    QCoreApplication::processEvents();
    qDebug() << "MainWindow::on_pushButtonHide_clicked()";
    hideOrMinimise();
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
    // MainWindowAccMode: accModeWindow->moveWindow(target.topLeft())
    resize(target.size());
    if (geometry() == target)
        return;
    // the window manager put it elsewhere: once more when it has settled, without waiting here
    qDebug() << "MainWindow::placeWindow" << "geometry differs:" << geometry() << "wanted:" << target;
    QTimer::singleShot(100, this, [this, target] {
        move(target.topLeft());
        // MainWindowAccMode: accModeWindow->moveWindow(target.topLeft())
        resize(target.size());
    });
}

void MainWindow::moveToCorner(const QRect &available)
{
    const QRect corner = builtInDefault(available, size());
    move(corner.topLeft());
    // MainWindowAccMode: accModeWindow->moveWindow(corner.topLeft())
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
    // Contact list: the user's own row is reset
    qDebug() << "MainWindow::clearOldDBConnection" << name;
    if (db.isOpen())
        db.close();
    db = QSqlDatabase();
    bookView->setModelChanging(false);
    historyView->setModelChanging(false);
    sortFilterWidget->clearOldDBConnection(name);
    // MessageBoxSMS, ChatterlyWindow: clearOldDBConnection(name)
    // The windows of this thread share its connection: it goes once none of them holds it.
    DBConnection::removeThreadConnection();
    if (addContactForm)
        addContactForm->close();
    // Camera: onCamreasAvailableSignal(); Presence: changeAllStatusUnavailable()
    emit cleared(componentBit);
}

void MainWindow::resetOldConnection(const QString &id)
{
    if (addContactForm)
        addContactForm->close();
    if (!DBConnection::openDBConnection(db, id))
        qDebug() << "MainWindow::resetOldConnection" << "cannot open the database of" << id;
    sortFilterWidget->resetOldConnection(id);
    // MessageBoxSMS, ChatterlyWindow: resetOldConnection(id); the list builder opens its own
    userDbId = id;
    emit restarted(componentBit);
    restoreGroupOnReload = true;
    restartTimer(bookModelTimer, 200);
    sortFilterWidget->setupGroupComboBox();
    setupHistoryModel();
    geometryTracking = true;
    if (AppGlobals::isStartMinimized()) {
        hide();
        // MainWindowAccMode: accModeWindow->hide()
    } else {
        myShowFunction(false);
    }
}

// ---- the face ----

bool MainWindow::myShowFunction(bool doNotShow)
{
    if (AppGlobals::isConsoleMode())
        return true;
    // MainWindowAccMode: the account-only mode without an invoked account shows the account face
    if (doNotShow)
        return true;
    // MainWindowAccMode: accModeWindow->close() when visible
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

void MainWindow::onShowWindow()
{
    myShowFunction(false);
}

void MainWindow::onPlayRec(const QString &HId)
{
    playWidget->setHistoryId(HId);
    webTokenRequestKind = 1;
    emit getWebToken();
}

void MainWindow::onWebTokenAquired(const QString &token, const QString &address)
{
    // each token serves the one request that is waiting; a second request before the answer
    // takes its place
    switch (webTokenRequestKind) {
    case 1:
        emit webTokenAquired(token, address);
        break;
    default:
        qDebug() << "MainWindow::onWebTokenAquired" << "Dostalem WebToken ale nie wiem po co...";
        break;
    }
    webTokenRequestKind = 0;
}
