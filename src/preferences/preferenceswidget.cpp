#include "preferenceswidget.h"
#include "ui_preferenceswidget.h"

#include "accountsettings.h"
#include "appglobals.h"
#include "autoconfigfile.h"
#include "dbconnection.h"
#include "chatterlysettings.h"
#include "dialogpasswordask.h"
#include "lineedit_keylistener.h"
#include "listviewdelegate.h"
#include "notificationplayer.h"
#include "passwordstore.h"
#include "pbxconnect.h"
#include "tlstrust.h"
#include "pbxinfo.h"
#include "picturebound.h"
#include "preferenceswidget_conncetioninfo.h"
#include "preferencesstore.h"
#include "qmessageboxmultilang.h"
#include "sendlogwidget.h"
#include "sounddevicelist.h"
#include "userdatabasepreparation.h"
#include "windowplacement.h"
#include "userinfo.h"
#include "versionnumber.h"
#include "weburlbuilder.h"
#include "platformuser.h"
#include "settingswrite.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDesktopServices>
#include <QDesktopWidget>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScreen>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSettings>
#include <QShowEvent>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QTimer>
#include <QUrl>
#include <utility>

namespace {
const char *const kUserGroup = "User";
const char *const kCatalogNumber = "CatalogNumber";
const char *const kIp = "IP";
const char *const kSavePassword = "SavePassword";
const char *const kSerialBeforeChange = "pbxSerialBeforeChange";
const char *const kSerial = "pbxSerial";
const char *const kLock = "pLock";
const char *const kOwnDbName = "chatterlyDB";

QString userValue(const char *key)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kUserGroup));
    return settings.value(QLatin1String(key)).toString();
}

void setUserValue(const char *key, const QVariant &value)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kUserGroup));
    settings.setValue(QLatin1String(key), value);
    SettingsWrite::commit(settings);
}

// The access version of the PBX that can run several agents on one account: "1.16" or later.
bool firmwareAllowsAccOnly(const QString &firmware)
{
    return VersionNumber::isAtLeast(firmware, 1, 16);
}

// The installation settings keep the account beside the store: what a store made anew or one
// that cannot be read lacks comes from there, and a store of an older version hands its link
// options over to them.
bool completeAccountFromSettings(PreferencesStore::UserData *stored, bool fromStore)
{
    const AccountSettings account = AccountSettings::read();
    if (fromStore && !stored->catalogNumber.isEmpty() && !account.hasLinkOptions)
        AccountSettings::writeLinkOptions(stored->encryptedXml, stored->selfSignedCertificate);
    if (account.login.isEmpty() || (fromStore && !stored->catalogNumber.isEmpty() && !stored->serverIp.isEmpty()))
        return fromStore;
    if (fromStore && !stored->catalogNumber.isEmpty() && stored->catalogNumber != account.login)
        return true; // another account's row: nothing of this one belongs to it
    qWarning() << "PreferencesWidget::setupPrefDialog" << "the store lacks the account: taken from the settings";
    if (!fromStore || stored->catalogNumber.isEmpty()) {
        stored->catalogNumber = account.login;
        stored->savePassword = account.savePassword;
        if (account.hasLinkOptions) {
            stored->encryptedXml = account.encrypted;
            stored->selfSignedCertificate = account.selfSigned;
        }
    }
    if (stored->serverIp.isEmpty())
        stored->serverIp = account.address;
    return true;
}
// Each page scrolls inside the room the window gives it, so that no page's minimum size makes
// the window larger than a small screen (a notebook's at 150 %). The page keeps its object and
// its place in the stack; what it held moves into the scroll area's content.
void scrollPages(QStackedWidget *stack)
{
    for (int i = 0; i < stack->count(); ++i) {
        QWidget *page = stack->widget(i);
        QLayout *layout = page->layout();
        if (!layout)
            continue;
        auto *content = new QWidget;
        content->setObjectName(page->objectName() + QStringLiteral("_content"));
        // takes the page's layout, with the controls it holds
        content->setLayout(layout);
        auto *area = new QScrollArea;
        area->setObjectName(page->objectName() + QStringLiteral("_scroll"));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setWidget(content);
        area->viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
        auto *frame = new QVBoxLayout(page);
        frame->setContentsMargins(0, 0, 0, 0);
        frame->addWidget(area);
    }
}

} // namespace

PreferencesWidget::PreferencesWidget(QWidget *parent)
    : QWidget(parent),
      ui(new Ui::PreferencesWidget),
      m_connectionInfo(new PreferencesWidget_conncetionInfo(this)),
      m_connectButtonTimer(new QTimer(this)),
      m_connectDelayTimer(new QTimer(this)),
      m_showLogsShortcut(new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+2")), this)),
      m_showXmlShortcut(new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+1")), this)),
      m_pageModel(new QStandardItemModel(this)),
      m_pageDelegate(new ListViewDelegate(this)),
      m_passwordDialog(new DialogPasswordAsk(QString(), this)),
      m_passwordStore(new PasswordStore(this)),
      m_sendLogWidget(new SendLogWidget(this))
{
    qDebug() << "PreferencesDialog : constructor";
    ui->setupUi(this);
    // the sound devices are listed outside the GUI thread; the pages show the last list
    connect(SoundDeviceList::instance(), &SoundDeviceList::changed, this, &PreferencesWidget::onSoundDeviceListChanged);
    scrollPages(ui->stackedWidget);
    // a page whose texts change while the window is open (the account's state, a message of the
    // PBX) may need more width than it had
    for (int i = 0; i < ui->stackedWidget->count(); ++i) {
        QWidget *page = ui->stackedWidget->widget(i);
        if (auto *content = page->findChild<QWidget *>(page->objectName() + QStringLiteral("_content")))
            content->installEventFilter(this);
    }
    // a hidden page settles its layout when it is shown
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, [this] {
        if (isVisible())
            QTimer::singleShot(0, this, &PreferencesWidget::widenForPages);
    });
    setupCcControls();
    setWindowTitle(tr("Settings"));
    // Escape and Ctrl+W close the window as its close button does
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL + Qt::Key_W)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }

    // a change the settings file refuses is told here, where it was made, once until the file
    // takes a change again
    SettingsWrite::setRefusedHandler([this](const QString &file) {
        QMetaObject::invokeMethod(this, [this, file] { showSettingsNotSaved(file); }, Qt::QueuedConnection);
    });
    readCatalogNumberFromSettings();
    {
        QSettings settings;
        settings.beginGroup(QLatin1String(kUserGroup));
        ui->checkBox_askPasswordWhenOpen->setChecked(settings.value(QLatin1String(kLock), false).toBool());
    }
    connectToDatabase(UserInfo::catalogNumber());

    ui->checkBox_darkMode->hide();
    ui->frame_monitorError->hide();
    if (!AppGlobals::isConsoleMode())
        ui->groupBox_otherThanDefaultMonitor->hide();
    ui->pushButtonFindServer->hide();
    ui->pushButton_6->hide();
    ui->comboBoxChoseButtonOrder->hide();
    ui->labelButtonOrder->hide();

    QScreen *screen = QGuiApplication::screenAt(mapToGlobal(QPoint(0, 0)));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        resize(windowSizeFor(screen->availableGeometry().size()));
    setWindowFlags(Qt::MSWindowsFixedSizeDialogHint);
    // wholly on its screen once the window manager has framed it
    WindowPlacement::watch(this);

    m_showLogsShortcut->setContext(Qt::WindowShortcut);
    m_showXmlShortcut->setContext(Qt::WindowShortcut);
    m_showLogsShortcut->setEnabled(true);
    m_showXmlShortcut->setEnabled(true);
    m_connectButtonTimer->setSingleShot(true);
    m_connectDelayTimer->setSingleShot(true);
    m_connectDelayTimer->setInterval(ConnectDelayMs);
    connect(m_connectButtonTimer, &QTimer::timeout, this, [this] { ui->pushButton->setEnabled(true); });
    connect(m_connectDelayTimer, &QTimer::timeout, this, &PreferencesWidget::startAccountHandOver);
    connect(ui->pushButton_aboutApp, &QPushButton::released, this, &PreferencesWidget::aboutDialogRequested);
    connect(ui->pushButton_defaultWindowPos, &QPushButton::clicked, this,
            &PreferencesWidget::updateMainWindowDefaultPosRequested);
    connect(ui->lineEdit_globalShortcut, &LineEdit_KeyListener::globalShortcutSet, this,
            &PreferencesWidget::globalShortcutSet);
    connect(ui->lineEdit_callShortcut, &LineEdit_KeyListener::globalShortcutSet, this,
            &PreferencesWidget::callShortcutSet);
    connect(ui->lineEdit_globalShortcut, &LineEdit_KeyListener::globalShortcutSet, this,
            &PreferencesWidget::onGlobalShortcutSet);
    connect(ui->lineEdit_callShortcut, &LineEdit_KeyListener::globalShortcutSet, this,
            &PreferencesWidget::onCallShortcutSet);
    connect(m_showXmlShortcut, &QShortcut::activated, this, &PreferencesWidget::showXmlWindow);
    connect(m_showLogsShortcut, &QShortcut::activated, this, &PreferencesWidget::openLogsDir);
    connect(m_passwordStore, &PasswordStore::passwordRead, this, &PreferencesWidget::onPasswordRead);
    connect(m_passwordStore, &PasswordStore::passwordWritten, this, &PreferencesWidget::onPasswordWritten);
    // the dialog closes when the user confirms: the button shows that the mail is on its way
    connect(m_sendLogWidget, &SendLogWidget::sendingChanged, this, [this](bool sending) {
        ui->pushButton_sendLogs->setText(sending ? tr("Sending logs...") : tr("Send Logs"));
        ui->pushButton_sendLogs->setToolTip(
            sending ? tr("The logs are being sent to technical support; you are told when they have gone.")
                    : QString());
    });
    setUpNotificationPlayer();

    ui->pushButton_confirnNewDisplay->hide();
    ui->label_monitorError->hide();
    ui->checkBox_accOnly->hide();

    ui->horizontalLayout_18->insertStretch(0);
    ui->horizontalLayout_18->insertWidget(1, m_connectionInfo);
    ui->horizontalLayout_18->insertStretch(2);
    ui->frame_displayName->hide();
    ui->checkBoxPassRem->setChecked(true);

    if (AppGlobals::isDarkMode()) {
        ui->tabWidget_desktops->setStyleSheet(
            QStringLiteral(" QWidget#widget_page1_bgd,QWidget#widget_page2_bgd{background-color: ") +
            QApplication::palette().color(QPalette::Window).name() + QStringLiteral(";}"));
    } else {
        setStyleSheet(QStringLiteral("PreferencesWidget { background-color: #fefefe; } "
                                     "QTextEdit { background: white; } "
                                     "QStackedWidget { background: #f8f8f8; } "
                                     "QListView { border-color: lightblue; background: white; "
                                     "background-color: white; }"));
    }

    setupPageList(false);
    fillIconPositionList();
    loadGeneralSettings();
    loadLdapSettings();
    ui->stackedWidget->setCurrentIndex(0);
    ui->pushButton_7->setStyleSheet(QStringLiteral("min-width: 40px;"));
    setupAutostart();
    for (QSpinBox *count : {ui->spinBoxBRB, ui->spinBox_joq_rings})
        connect(count, qOverload<int>(&QSpinBox::valueChanged), this, &PreferencesWidget::showCountWords);
    showCountWords();
    watchFwdDndEdits();

    ui->listView->setCurrentIndex(m_pageModel->index(0, 0));
    showListRow(m_pageModel->index(0, 0), false);
    ui->listView->setGridSize(QSize(200, 35));
    // the rows are as wide as the list: a scroll bar would only hide the last row's bottom
    ui->listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AppGlobals::setSoundsEnabled(true);
    // the stored sounds play also before the account has connected
    if (m_database.isOpen())
        loadNotificationSettings();

    ui->checkBox->hide();
    // the first-message sound has no control of its own on the page
    ui->checkBox_FirstMessage->hide();
    // wide enough for either of its texts, in any language and at any scale
    {
        int needed = ui->pushButtonChangePass->minimumWidth();
        for (const bool changeMode : {true, false}) {
            setButtonChangePassMode(changeMode);
            needed = qMax(needed, ui->pushButtonChangePass->sizeHint().width());
        }
        ui->pushButtonChangePass->setMinimumWidth(needed);
    }
    setButtonChangePassMode(false);
    // long instructions wrap rather than widen their page, and a long choice does not widen its list
    for (QComboBox *choice : {ui->comboBox_fwdButtonFunction, ui->comboBox_dndButtonFunction}) {
        choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        choice->setMinimumContentsLength(12);
    }
    ui->label_12->setWordWrap(true);
    ui->label_callPrimaryInfo->setWordWrap(true);
    ui->label_11->setWordWrap(true);
    ui->label_37->setWordWrap(true);
    ui->label_38->setWordWrap(true);
    // the shortcut fields keep their width unless their hint is longer in the language
    for (QLineEdit *field : {static_cast<QLineEdit *>(ui->lineEdit_globalShortcut),
                             static_cast<QLineEdit *>(ui->lineEdit_callShortcut)}) {
        QStyleOptionFrame option;
        option.initFrom(field);
        const QSize hint(field->fontMetrics().horizontalAdvance(field->placeholderText()) + 12,
                         field->fontMetrics().height());
        const int needed = field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, hint, field).width();
        field->setMaximumWidth(qMax(field->maximumWidth(), needed));
        field->setMinimumWidth(qMax(field->minimumWidth(), needed));
    }

    ui->groupBox_fwd->hide();
    ui->lineEdit_fwdOnBusyNumber->setEnabled(false);
    ui->lineEdit_fwdAllNumber->setEnabled(false);
    ui->lineEdit_fwdNoAnswerNumber->setEnabled(false);
    ui->spinBox_fwdNoAnswerTime->setEnabled(false);
    ui->lineEdit_joq_number->setEnabled(false);
    ui->groupBox_forward->setEnabled(false);
    ui->groupBox_callType->setEnabled(false);
    ui->frame_buttonOrder->hide();
    ui->pushButton_readFile->hide();
    ui->frame_qr->hide();
    setupDesktopsPage();
}

PreferencesWidget::~PreferencesWidget()
{
    qDebug() << "PREFERENCES WIDGET DESTROY!!!";
    SettingsWrite::setRefusedHandler({});
    tearDownNotificationPlayer();
    if (m_database.isOpen()) {
        const QString name = m_database.connectionName();
        m_database.commit();
        m_database.close();
        qDebug() << "PreferencesWidget::~PreferencesWidget" << "Proba zamykania polaczenia do bazy..." << name;
        m_database = QSqlDatabase();
        DBConnection::removeThreadConnection();
    }
    delete ui;
}

void PreferencesWidget::setConnectDelay(int ms) { m_connectDelayTimer->setInterval(ms); }

QSize PreferencesWidget::windowSizeFor(const QSize &available)
{
    const int height = available.height() > 525 ? 526 : available.height() - 30;
    const int width = available.width() > 699 ? 700 : available.width();
    return QSize(width, height);
}

int PreferencesWidget::rowOfPage(const QStandardItemModel *model, int stackIndex)
{
    if (!model)
        return -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row, 0);
        if (item && item->data(PageIndexRole).toInt() == stackIndex)
            return row;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Account and connection start

void PreferencesWidget::readCatalogNumberFromSettings()
{
    const QString login = userValue(kCatalogNumber);
    if (login.isEmpty())
        return;
    if (!DBConnection::isValidUserId(login)) {
        qWarning() << "PreferencesWidget::readCatalogNumberFromSettings" << "stored login is not a valid folder name";
        return;
    }
    UserInfo::setCatalogNumber(login);
    DBConnection::verifyDBFileHash(true);
}

void PreferencesWidget::connectToDatabase(const QString &userId)
{
    if (!DBConnection::isValidUserId(userId))
        return;
    if (!UserDatabasePreparation::connectToDatabase(m_database, userId, true)) {
        qWarning() << "PreferencesWidget::connectToDatabase" << "cannot open the database of" << userId;
        return;
    }
    loadSipServerSettings();
}

void PreferencesWidget::tryToConnect()
{
    AppGlobals::applyCameraOverride();
    QString userId = userValue(kCatalogNumber);
    if (!DBConnection::isValidUserId(userId))
        userId.clear();
    const QString folder = userId.isEmpty() ? QString() : DBConnection::userFolder(userId);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        ui->checkBoxPassRem->setChecked(true);
        bringWindowToFrontOrOpen();
        return;
    }
    connectToDatabase(userId);
    m_connectAfterSetup = true;
    m_connectedWhileSettingUp = false;
    if (setupPrefDialog())
        continueTryToConnect();
}

void PreferencesWidget::continueTryToConnect()
{
    m_connectAfterSetup = false;
    const QString login = ui->lineEditCatalogNum->text();
    const QString password = ui->lineEditPassword->text();
    const QString address = ui->lineEditServerIp->text();
    if (login.isEmpty() && password.isEmpty() && address.isEmpty()) {
        bringWindowToFrontOrOpen();
        return;
    }
    UserInfo::setCatalogNumber(login);
    UserInfo::setPassword(password);
    AppGlobals::setServerAddress(address);
    if (login.isEmpty() || password.isEmpty() || address.isEmpty())
        return;
    // A hand-over that waits or was made while the start waited for the secret store (an account
    // file read at the start, Connect pressed) connects with what the page holds now. Connecting
    // here as well would make the same connection twice, the first one cut in the middle of its
    // synchronisation.
    const bool connectedMeanwhile = std::exchange(m_connectedWhileSettingUp, false);
    if (!connectedMeanwhile && !m_connectDelayTimer->isActive())
        doAfterClearingOldDB();
    emit changeBRBDelay(ui->spinBoxBRB->value() * 60);
}

bool PreferencesWidget::setupPrefDialog()
{
    PreferencesStore::UserData stored;
    const bool fromStore = PreferencesStore::readUserData(m_database, &stored);
    if (!completeAccountFromSettings(&stored, fromStore)) {
        ui->checkBoxPassRem->setChecked(true);
        finishSetupPrefDialog();
        return true;
    }

    const bool remembered = stored.savePassword;
    const QString login = stored.catalogNumber;
    // a database of an older version may still hold the password in the clear
    const QString clearPassword = stored.clearPassword;
    const QString address = stored.serverIp;
    const bool encrypted = stored.encryptedXml;
    const bool selfSigned = stored.selfSignedCertificate;

    ui->lineEditCatalogNum->setText(login);
    ui->lineEditServerIp->setText(address);
    ui->checkBox_encrypted->setChecked(encrypted);
    ui->checkBox_selfSignedCertificate->setChecked(selfSigned);
    ui->checkBox_selfSignedCertificate->setEnabled(ui->checkBox_encrypted->isChecked());
    ui->checkBoxPassRem->setChecked(remembered);
    // A password given in this run for this login stays, also when no secret store remembers it:
    // without it the next login of the same account would go out with an empty password.
    const QString knownPassword = UserInfo::catalogNumber() == login ? UserInfo::password() : QString();
    ui->lineEditPassword->setText(knownPassword);
    UserInfo::setCatalogNumber(login);
    AppGlobals::setEncryptedXml(ui->checkBox_encrypted->isChecked());
    AppGlobals::setAcceptSelfSignedCertificate(ui->checkBox_selfSignedCertificate->isChecked());
    AppGlobals::setServerAddress(address);

    if (!clearPassword.isEmpty()) {
        // the old bytes must not stay behind in the file's free space
        PreferencesStore::enableSecureDelete(m_database);
        updateUserData(QStringLiteral("UPDATE user_data SET password = NULL WHERE id = 1;"), QVariant());
        if (remembered) {
            ui->lineEditPassword->setText(clearPassword);
            m_passwordStore->writePassword(login, clearPassword);
        }
    } else if (remembered && !login.isEmpty()) {
        m_awaitedPasswordLogin = login;
        m_passwordStore->readPassword(login);
        return false;
    }
    finishSetupPrefDialog();
    return true;
}

void PreferencesWidget::onPasswordRead(const QString &login, const QString &password, bool found)
{
    if (login != m_awaitedPasswordLogin)
        return;
    m_awaitedPasswordLogin.clear();
    if (found && ui->lineEditCatalogNum->text() == login && ui->lineEditPassword->text().isEmpty())
        ui->lineEditPassword->setText(password);
    finishSetupPrefDialog();
    if (m_connectAfterSetup)
        continueTryToConnect();
}

void PreferencesWidget::applyStoredIconPosition()
{
    m_iconPositionOf = ui->lineEditCatalogNum->text();
    const int iconPosition = UserDatabasePreparation::checkDbIconPosition(m_database);
    // with nothing readable the default layout, never a stored choice the user did not make
    selectIconPosition(iconPosition < 0 ? UserDatabasePreparation::defaultIconPosition
                                        : UserDatabasePreparation::checkDbIconPosition(m_database));
}

void PreferencesWidget::finishSetupPrefDialog()
{
    UserInfo::setPassword(ui->lineEditPassword->text());
    applyStoredIconPosition();
    m_savePassword = ui->checkBoxPassRem->isChecked();
    // a password the store did not give back is asked for like one that is not remembered
    if (ui->lineEditPassword->text().isEmpty() && !ui->lineEditCatalogNum->text().isEmpty()) {
        bringWindowToFrontOrOpen();
        ui->lineEditPassword->setFocus();
    }
    ChatterlySettings settings(&m_database);
    // shown in whole minutes; the stored seconds stay until the user changes the box
    const QSignalBlocker blocker(ui->spinBoxBRB);
    ui->spinBoxBRB->setValue(settings.getBRBDelayTime() / 60);
    showCountWords();
}

void PreferencesWidget::checkLoginDataAndConnect(bool force)
{
    const QString login = ui->lineEditCatalogNum->text();
    const QString address = ui->lineEditServerIp->text();
    if (login.isEmpty() || ui->lineEditPassword->text().isEmpty() || address.isEmpty())
        return;
    // The link reads the text after the first ":" as the port; one it cannot use would be
    // stored as typed while the link quietly took another.
    const int colon = address.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool numeric = false;
        const int port = address.mid(colon + 1).trimmed().toInt(&numeric);
        if (!numeric || port < 1 || port > 65535) {
            qWarning() << "PreferencesWidget::checkLoginDataAndConnect" << "port refused:" << address.mid(colon + 1);
            QMessageBoxMultiLang::warning(
                this, tr("Invalid PBX address"),
                tr("The port after \":\" in the PBX address must be a number from 1 to 65535.<br>"
                   "Correct the address, or leave out \":\" and the port to use the usual one."),
                QMessageBox::Ok, QMessageBox::Ok);
            ui->lineEditServerIp->setFocus();
            return;
        }
    }
    // the login names the account's data folder
    if (!DBConnection::isValidUserId(login)) {
        QMessageBoxMultiLang::warning(this, tr("Invalid subscriber number"),
                                      tr("The subscriber number may contain only letters, digits, \"_\" and \"-\"."),
                                      QMessageBox::Ok, QMessageBox::Ok);
        return;
    }

    const QString oldLogin = userValue(kCatalogNumber);
    const QString oldAddress = userValue(kIp);
    bool clearOldData = force;
    if (!force) {
        const bool loginChanged = !oldLogin.isEmpty() && oldLogin != login;
        const bool addressChanged = !oldAddress.isEmpty() && oldAddress != address;
        if (loginChanged || addressChanged) {
            const auto answer = QMessageBoxMultiLang::warning(
                this, tr("Changing account data!"),
                tr("You are trying to change account data!\nAll current data (including chat/calls history, files in "
                   "chat) could be deleted and reload from PBX - some data could be permanently lost!\nConfirm "
                   "change?"),
                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
            if (answer != QMessageBox::Ok) {
                ui->lineEditCatalogNum->setText(oldLogin);
                ui->lineEditServerIp->setText(oldAddress);
                return;
            }
        }
        setUserValue(kCatalogNumber, login);
        UserInfo::setCatalogNumber(login);
        setUserValue(kIp, address);
        setUserValue(kSerialBeforeChange, PBXInfo::serialNumber());
        clearOldData = loginChanged;
    }

    if (clearOldData) {
        // The folder goes only once every component has closed its connection to it.
        if (DBConnection::isValidUserId(oldLogin))
            m_pendingRemoval = oldLogin;
        // The hand-over below connects the new account; the logout's answer must not start a
        // second hand-over that cuts the new session short.
        m_suppressReconnectOnce = true;
        emit disconnectPBX();
        emit removeAccount();
        startAccountHandOver();
        return;
    }
    if (m_loggedIn) {
        emit disconnectPBX();
        m_connectButtonTimer->start(ConnectButtonDelayMs);
        ui->pushButton->setEnabled(false);
        return;
    }
    m_connectDelayTimer->start();
}

void PreferencesWidget::startAccountHandOver()
{
    m_connectDelayTimer->stop();
    // the hand-over connects the account: the start's connection that waits for the secret store
    // is not made as well
    m_connectedWhileSettingUp = m_connectAfterSetup;
    if (m_database.isOpen())
        m_database.close();
    // The windows of this thread share its connection: the main window, the last of them to let
    // go during the hand-over, removes it (removing it under another window's handle cuts that
    // window's queries); a new user's file gets a connection of its own anyway.
    m_database = QSqlDatabase();
    AppGlobals::applyCameraOverride();
    emit cleanOldDBConnections(QLatin1String(kOwnDbName));
}

void PreferencesWidget::doAfterClearingOldDB()
{
    if (!m_accountToRemove.isEmpty()) {
        const QString login = m_accountToRemove;
        m_accountToRemove.clear();
        // No work that asks for "the user's file" may bring the folder back once it is gone: the
        // user is nobody from here on, unless the data stay.
        const QString catalogNumber = UserInfo::catalogNumber();
        UserInfo::setCatalogNumber(QString());
        if (removeDB(login)) {
            finishAccountRemoval(login);
            return;
        }
        UserInfo::setCatalogNumber(catalogNumber);
        // the data stay: the account goes on as before, every component reopens its connection
    }
    if (!m_pendingRemoval.isEmpty()) {
        const QString old = m_pendingRemoval;
        m_pendingRemoval.clear();
        if (removeDB(old) && old != ui->lineEditCatalogNum->text())
            m_passwordStore->deletePassword(old);
    }
    const QString id = ui->lineEditCatalogNum->text();
    UserInfo::setCatalogNumber(id);
    connectToDatabase(id);
    m_currentUserId = id;
    saveLoginData();
    loadNotificationSettings();
    loadGeneralSettings();
    // a new account's first session draws its rows as every later start of it will
    if (m_iconPositionOf != id)
        applyStoredIconPosition();
    resetCcActionLists();
    readCustomButtons();

    const bool voip = UserDatabasePreparation::checkIfVoipEnabled(m_database);
    ui->groupBox_enableVoIP->setChecked(voip);
    AppGlobals::setSoftphoneEnabled(voip);

    if (ui->checkBoxPassRem->isChecked())
        emit connectToServerPressed(m_currentUserId);
    else
        emit connectToServerPressedNoSavePass(ui->lineEditPassword->text(), id);
}

bool PreferencesWidget::updateUserData(const QString &sql, const QVariant &value)
{
    return PreferencesStore::updateUserData(m_database, sql, value);
}

void PreferencesWidget::saveLoginData()
{
    const QString login = ui->lineEditCatalogNum->text();
    const QString password = ui->lineEditPassword->text();
    updateUserData(QStringLiteral("UPDATE user_data SET  catalogNumber = ? WHERE id = 1;"), login);
    UserInfo::setPassword(password);
    // the database never holds the password; a remembered one goes to the secret store
    updateUserData(QStringLiteral("UPDATE user_data SET password = NULL WHERE id = 1;"), QVariant());
    if (ui->checkBoxPassRem->isChecked())
        m_passwordStore->writePassword(login, password);
    else
        m_passwordStore->deletePassword(login);
    AppGlobals::setServerAddress(ui->lineEditServerIp->text());
    updateUserData(QStringLiteral("UPDATE user_data SET serverIp = ? WHERE id = 1;"), ui->lineEditServerIp->text());
    updateUserData(QStringLiteral("UPDATE user_data SET savePassword = ? WHERE id = 1;"), m_savePassword);
    updateUserData(QStringLiteral("UPDATE user_data SET encryptedXML = ? WHERE id = 1;"),
                   ui->checkBox_encrypted->isChecked());
    updateUserData(QStringLiteral("UPDATE user_data SET selfSignedCertyficate = ? WHERE id = 1;"),
                   ui->checkBox_selfSignedCertificate->isChecked());
    // beside the login and the address in the settings, for a store that has to be made anew
    AccountSettings::writeLinkOptions(ui->checkBox_encrypted->isChecked(),
                                      ui->checkBox_selfSignedCertificate->isChecked());
}

// A certificate accepted by the tick is pinned as the login with it succeeds, however that login
// was started (the link's own retry as well as Connect): the tick is kept with it, or the next
// start would refuse the pinned certificate again.
void PreferencesWidget::keepCertificateChoiceOfLogin()
{
    if (!AppGlobals::isEncryptedXml())
        return;
    const bool selfSigned = AppGlobals::acceptSelfSignedCertificate();
    if (m_database.isOpen()) {
        updateUserData(QStringLiteral("UPDATE user_data SET encryptedXML = ? WHERE id = 1;"), true);
        updateUserData(QStringLiteral("UPDATE user_data SET selfSignedCertyficate = ? WHERE id = 1;"), selfSigned);
    }
    AccountSettings::writeLinkOptions(true, selfSigned);
}

void PreferencesWidget::onPasswordWritten(const QString &login, bool ok)
{
    if (ok) {
        qDebug() << "PreferencesWidget::onPasswordWritten" << "password remembered in the secret store";
        ui->labelNoSecretStore->hide();
        return;
    }
    // Without a secret store the password is not remembered: the next start asks for it.
    if (login == ui->lineEditCatalogNum->text()) {
        ui->checkBoxPassRem->setChecked(false);
        if (m_database.isOpen())
            updateUserData(QStringLiteral("UPDATE user_data SET savePassword = ? WHERE id = 1;"), false);
    }
    emit passwordNotRemembered();
    // told beside the option itself: a box at every start would stand between the user and the
    // program on every desktop without a store
    ui->labelNoSecretStore->show();
}

void PreferencesWidget::on_pushButton_removeAccount_released()
{
    const QString login = UserInfo::catalogNumber();
    // an empty login would name the whole data folder
    if (!DBConnection::isValidUserId(login)) {
        QMessageBoxMultiLang::information(this, QStringLiteral("Nimbletalker"),
                                          tr("No account is set up on this computer."), QMessageBox::Ok,
                                          QMessageBox::Ok);
        return;
    }
    const auto answer = QMessageBoxMultiLang::question(
        this, QStringLiteral("Nimbletalker"),
        tr("You are about to delete all data associated with account %1 from this computer. The data at the PBX "
           "will remain intact. \nContinue?")
            .arg(login),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // The files go only after every component has closed its connection to them.
    m_accountToRemove = login;
    startAccountHandOver();
}

void PreferencesWidget::finishAccountRemoval(const QString &login)
{
    m_passwordStore->deletePassword(login);
    ui->lineEditCatalogNum->clear();
    ui->lineEditPassword->clear();
    ui->lineEditServerIp->clear();
    UserInfo::setCatalogNumber(QString());
    UserInfo::setPassword(QString());
    m_currentUserId.clear();
    m_suppressReconnectOnce = true;
    emit disconnectPBX();
    UserDatabasePreparation::clearUserSettings();
    setConnectionPage(false);
    ui->lineEditCatalogNum->setFocus();
    emit removeAccount();
}

void PreferencesWidget::saveNewPassword(const QString &password)
{
    if (ui->checkBoxPassRem->isChecked())
        m_passwordStore->writePassword(ui->lineEditCatalogNum->text(), password);
    else
        qDebug() << "PreferencesWidget::saveNewPassword" << "password not remembered: not stored";
}

void PreferencesWidget::setPasswordText(const QString &password) { ui->lineEditPassword->setText(password); }

bool PreferencesWidget::removeDB(const QString &userId)
{
    if (UserDatabasePreparation::removeDB(userId))
        return true;
    QMessageBoxMultiLang::warning(this, tr("Operation unsuccessful"),
                                  tr("Database can't by removed. Restart system and try again."), QMessageBox::Ok,
                                  QMessageBox::Ok);
    return false;
}

void PreferencesWidget::setLoggedInState(bool loggedIn)
{
    if (!m_loggedIn && loggedIn)
        AppGlobals::markAllStatusAlertsAfterDisconnect();
    m_loggedIn = loggedIn;
    // the pages of the PBX's states go with the login: the next one shows what the PBX reports
    if (!loggedIn)
        forgetFwdDndEdits();
    setupPageList(false);
    // the link asks only while logged in
    ui->frame_sync->setEnabled(loggedIn);
    if (loggedIn) {
        QSettings settings;
        settings.beginGroup(QLatin1String(kUserGroup));
        if (settings.value(QLatin1String(kCatalogNumber)).toString().isEmpty())
            settings.setValue(QLatin1String(kCatalogNumber), ui->lineEditCatalogNum->text());
        if (settings.value(QLatin1String(kIp)).toString().isEmpty())
            settings.setValue(QLatin1String(kIp), ui->lineEditServerIp->text());
        const QString recorded = settings.value(QLatin1String(kSerialBeforeChange)).toString();
        const QString serial = PBXInfo::serialNumber();
        settings.setValue(QLatin1String(kSerialBeforeChange), QString());
        settings.setValue(QLatin1String(kSerial), serial);
        settings.endGroup();
        SettingsWrite::commit(settings);
        m_suppressReconnectOnce = false;
        if (ui->checkBox_accOnly->isHidden() && PBXInfo::pbxType().toLower() == QLatin1String("vuq") &&
            firmwareAllowsAccOnly(PBXInfo::firmwareVersion()) && !m_consoleWorkingMode)
            ui->checkBox_accOnly->show();
        if (!recorded.isEmpty() && recorded != serial) {
            // another PBX answered after the account data changed: its data replace ours
            qDebug() << "PreferencesWidget::setLoggedInState" << "another PBX after the account change";
            checkLoginDataAndConnect(true);
        }
    } else {
        // the QR code belongs to the login: one on its way comes too late for it
        ui->frame_qr->hide();
        if (m_qrReply) {
            QNetworkReply *late = m_qrReply;
            m_qrReply = nullptr;
            late->disconnect(this);
            late->abort();
            late->deleteLater();
            m_qrImageData.clear();
        }
        emit setFWDbuttonLedEnable(false);
        emit setDNDbuttonLedEnable(false);
        emit stopNotification();
    }
    setButtonChangePassMode(m_loggedIn);
    emit connectionWithPBXchanged(m_loggedIn);
}

void PreferencesWidget::on_disconnectedPBX()
{
    setLoggedInState(false);
    if (m_suppressReconnectOnce) {
        m_suppressReconnectOnce = false;
        return;
    }
    checkLoginDataAndConnect(false);
}

void PreferencesWidget::on_errorFromPBXConnectionDB()
{
    QMessageBoxMultiLang::critical(this, tr("Error connecting to the database"),
                                   tr("Unfortunately the application was unable to connect to the database.<br>Check "
                                      "if you have permissions to write<br>to files in that location."),
                                   QMessageBox::Ok, QMessageBox::Ok);
}

void PreferencesWidget::on_errorFromPBXConnectionSocket()
{
    setLoggedInState(false);
    m_connectionInfo->setConnectionInfo_ErrorWhileConnectingToServer();
    refreshConnectionInfo();
}

void PreferencesWidget::on_pushButton_released() { checkLoginDataAndConnect(false); }

void PreferencesWidget::on_lineEditServerIp_returnPressed() { checkLoginDataAndConnect(false); }

void PreferencesWidget::on_lineEditPassword_returnPressed()
{
    if (!ui->lineEditServerIp->text().isEmpty())
        checkLoginDataAndConnect(false);
    else
        ui->lineEditServerIp->setFocus();
}

void PreferencesWidget::on_lineEditCatalogNum_returnPressed() { ui->lineEditPassword->setFocus(); }

void PreferencesWidget::on_checkBoxPassRem_toggled(bool checked)
{
    m_savePassword = checked;
    setUserValue(kSavePassword, checked ? 1 : 0);
}

void PreferencesWidget::on_checkBox_encrypted_released()
{
    AppGlobals::setEncryptedXml(ui->checkBox_encrypted->isChecked());
    ui->checkBox_selfSignedCertificate->setEnabled(ui->checkBox_encrypted->isChecked());
}

void PreferencesWidget::on_checkBox_selfSignedCertificate_released()
{
    AppGlobals::setAcceptSelfSignedCertificate(ui->checkBox_selfSignedCertificate->isChecked());
    // Unticked, the certificates accepted for this PBX are forgotten: ticked again, the one it
    // presents next is accepted (after the PBX administrator replaced it, say).
    if (!ui->checkBox_selfSignedCertificate->isChecked())
        TlsTrust::forgetPinnedCertificates(ui->lineEditServerIp->text().section(QLatin1Char(':'), 0, 0).trimmed());
}

void PreferencesWidget::setButtonChangePassMode(bool changeMode)
{
    m_changePasswordMode = changeMode;
    ui->pushButtonChangePass->setText(changeMode ? tr("Change password") : tr("Recover password"));
}

void PreferencesWidget::on_pushButtonChangePass_released()
{
    if (m_changePasswordMode) {
        emit changePassword(true);
        return;
    }
    // the PBX's own page for a forgotten password, in the browser
    const QString host = AppGlobals::serverHost().trimmed();
    const QUrl url = WebUrlBuilder::webModule(QStringLiteral("/gatrix/login_reset.php"), host);
    if (host.isEmpty() || !url.isValid() || url.host().isEmpty()) {
        QMessageBoxMultiLang::information(this, tr("Recover password"),
                                          tr("Enter the PBX address first: the page for a new password is on the PBX."),
                                          QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    qDebug() << "PreferencesWidget::on_pushButtonChangePass_released" << url.toString();
    QDesktopServices::openUrl(url);
}

void PreferencesWidget::showQRCode()
{
    if (!m_loggedIn)
        return;
    if (!m_qrImageData.isEmpty() && m_qrImageTime.addSecs(60) >= QDateTime::currentDateTime()
        && m_qrImageAccount == qrAccount()) {
        ui->frame_qr->show();
        return;
    }
    ui->frame_qr->hide();
    m_qrImageData.clear();
    m_qrImageTime = QDateTime::currentDateTime().addDays(-10);
    emit QRforMobileOpen();
}

void PreferencesWidget::onWebTokenAquired(const QString &token, const QString &address)
{
    if (token.isEmpty())
        return;
    const QUrl url = WebUrlBuilder::webModule(
        QStringLiteral("/gatrix/download_qr_config.php?") +
            WebUrlBuilder::encodedQuery({{QStringLiteral("uid"), token}}),
        address);
    if (!url.isValid() || url.host().isEmpty()) {
        qDebug() << "PreferencesWidget::onWebTokenAquired" << "bad QR address:" << WebUrlBuilder::forLog(url)
                 << url.errorString();
        return;
    }
    m_qrImageData.clear();
    if (m_qrReply) {
        QNetworkReply *old = m_qrReply;
        m_qrReply = nullptr;
        old->disconnect(this);
        old->abort();
        old->deleteLater();
    }
    m_qrRequestAccount = qrAccount();
    QNetworkRequest request(url);
    TlsTrust::prepare(request);
    m_qrReply = AppGlobals::networkAccessManager()->get(request);
    TlsTrust::watch(m_qrReply, "PreferencesWidget::onWebTokenAquired");
    connect(m_qrReply, &QNetworkReply::readyRead, this, &PreferencesWidget::qrReadyRead);
    connect(m_qrReply, &QNetworkReply::finished, this, &PreferencesWidget::qrFinished);
}

void PreferencesWidget::qrReadyRead()
{
    if (!m_qrReply)
        return;
    m_qrImageData += m_qrReply->readAll();
    // a QR code is a few kilobytes: an answer that goes on is no picture of one
    if (m_qrImageData.size() > kMaxQrBytes)
        m_qrReply->abort();
}

void PreferencesWidget::qrFinished()
{
    QNetworkReply *reply = m_qrReply;
    m_qrReply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    if (m_qrImageData.size() <= kMaxQrBytes)
        m_qrImageData += reply->readAll();
    const bool answered = reply->error() == QNetworkReply::NoError && !m_qrImageData.isEmpty()
                          && m_qrImageData.size() <= kMaxQrBytes;
    if (!answered) {
        qDebug() << "PreferencesWidget::qrFinished" << "no QR code:" << m_qrImageData.size() << "bytes"
                 << reply->errorString();
        showQrMissing();
        return;
    }
    // decoded off the GUI thread like every picture from outside
    const QByteArray bytes = m_qrImageData;
    const QString account = m_qrRequestAccount;
    PictureBound::decodeLater(this, bytes, QSize(1024, 1024), [this, bytes, account](const QImage &image,
                                                                                     const QString &reason) {
        if (m_qrImageData != bytes)
            return; // a newer answer is on its way
        if (image.isNull()) {
            qDebug() << "PreferencesWidget::qrFinished" << "no QR code:" << bytes.size() << "bytes" << reason;
            showQrMissing();
            return;
        }
        m_qrImageTime = QDateTime::currentDateTime();
        m_qrImageAccount = account;
        ui->label_qr->setText(QString());
        ui->label_qr->setPixmap(QPixmap::fromImage(image));
        // shown only while the connection page is the one in front and the user is logged in,
        // to the account it was fetched for
        ui->frame_qr->setVisible(m_loggedIn && account == qrAccount());
    });
}

QString PreferencesWidget::qrAccount() const
{
    return ui->lineEditCatalogNum->text() + QLatin1Char('@') + ui->lineEditServerIp->text();
}

void PreferencesWidget::showQrMissing()
{
    m_qrImageData.clear();
    // the user looks for the code here: say why it is missing rather than show nothing
    ui->label_qr->setPixmap(QPixmap());
    ui->label_qr->setTextFormat(Qt::PlainText);
    ui->label_qr->setWordWrap(true);
    ui->label_qr->setText(tr("The QR code cannot be fetched from the PBX's web module. Open this page again "
                             "later; if it stays missing, ask the PBX administrator."));
    ui->frame_qr->setVisible(m_loggedIn);
}

// ---------------------------------------------------------------------------------------------
// Connection state panel

void PreferencesWidget::refreshConnectionInfo()
{
    m_connectionInfo->updateGeometry();
    repaint();
}

void PreferencesWidget::connectionInfo_changeToConnecting()
{
    m_connectionInfo->setConnectionInfo_Connecting();
    refreshConnectionInfo();
}

void PreferencesWidget::connectionInfo_changeToConnected()
{
    m_connectionInfo->setConnectionInfo_Connected();
    // the queues and pause codes of this connection follow the login
    resetCcActionLists();
    const bool voip = UserDatabasePreparation::checkIfVoipEnabled(m_database);
    ui->groupBox_enableVoIP->setChecked(voip);
    refreshConnectionInfo();
}

void PreferencesWidget::connectionInfo_changeToLoggedIn()
{
    m_connectionInfo->setConnectionInfo_LoggedIn();
    keepCertificateChoiceOfLogin();
    setLoggedInState(true);
    hide();
    refreshConnectionInfo();
}

void PreferencesWidget::connectionInfo_changeToWDOKRead()
{
    if (m_loggedIn)
        return;
    setLoggedInState(true);
    m_connectionInfo->setConnectionInfo_WDOKRead();
    refreshConnectionInfo();
}

void PreferencesWidget::connectionInfo_changeToNoConnection()
{
    setLoggedInState(false);
    m_connectionInfo->setConnectionInfo_NotConnectedToServer();
    refreshConnectionInfo();
}

void PreferencesWidget::connectionInfo_changeToNoFrameFromPBX()
{
    setLoggedInState(false);
    m_connectionInfo->setConnectionInfo_NotFrameFromPBX();
    refreshConnectionInfo();
}

void PreferencesWidget::connectionInfo_changeToServerNotResponding()
{
    setLoggedInState(false);
    m_connectionInfo->setConnectionInfo_ServerNotResponding();
    refreshConnectionInfo();
}

void PreferencesWidget::connectionInfo_changeToWrongLoginOrPass()
{
    setLoggedInState(false);
    m_connectionInfo->setConnectionInfo_WrongLoginOrPass();
    refreshConnectionInfo();
    bringWindowToFrontOrOpen();
}

void PreferencesWidget::connectionInfo_changeToAnswerUnreadable(int attempts)
{
    setLoggedInState(false);
    m_connectionInfo->setConnectionInfo_AnswerUnreadable();
    refreshConnectionInfo();
    if (attempts == 1)
        bringWindowToFrontOrOpen();
}

void PreferencesWidget::connectionInfo_changeToLoginRefused(bool retrying)
{
    setLoggedInState(false);
    m_connectionInfo->setConnectionInfo_LoginRefused(retrying);
    refreshConnectionInfo();
    bringWindowToFrontOrOpen();
}

void PreferencesWidget::connectionInfo_changeToCertificateRefused(int problem, const QString &certificate)
{
    setLoggedInState(false);
    m_connectionInfo->setConnectionInfo_CertificateRefused(problem, certificate);
    refreshConnectionInfo();
}

void PreferencesWidget::connectionInfo_changeToLoginNotSent(int problem)
{
    setLoggedInState(false);
    m_connectionInfo->setConnectionInfo_LoginNotSent(problem);
    refreshConnectionInfo();
    bringWindowToFrontOrOpen();
}

// ---------------------------------------------------------------------------------------------
// Automatic configuration file

void PreferencesWidget::on_pushButton_readACF_released()
{
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Choose configuration file..."), PlatformUser::downloadFolder(),
        tr("Korvel config (*.korvel-config)"));
    if (!file.isEmpty())
        readNewConfFromFileFunction(file);
}

void PreferencesWidget::readNewConfFromFileFunction(const QString &iniFile)
{
    const AutoConfigFile config = AutoConfigFile::read(iniFile);
    if (config.status != AutoConfigFile::Read) {
        // the account stays as it is: the user learns why the file did nothing
        const QString name = QFileInfo(iniFile).fileName();
        QString text;
        switch (config.status) {
        case AutoConfigFile::Unreadable:
            text = tr("The configuration file \"%1\" cannot be read. Check that it exists and that you may open it.");
            break;
        case AutoConfigFile::UnknownEncryption:
            text = tr("The encryption setting of the configuration file \"%1\" was not understood (\"encrypted=%2\"). "
                      "Ask the PBX administrator for a file with \"encrypted=on\" for an encrypted connection or "
                      "\"encrypted=off\" for a plain one. The account was not changed.");
            break;
        case AutoConfigFile::TooLarge:
            text = tr("The file \"%1\" is too large to be a configuration file. Choose the *.korvel-config file "
                      "that the PBX administrator sent you.");
            break;
        default:
            text = tr("The file \"%1\" is not a configuration file: it holds no account data. Choose the "
                      "*.korvel-config file that the PBX administrator sent you.");
            break;
        }
        text = config.status == AutoConfigFile::UnknownEncryption
                   ? text.arg(name.toHtmlEscaped(), config.encrypted.toHtmlEscaped())
                   : text.arg(name.toHtmlEscaped());
        QMessageBoxMultiLang::warning(this, tr("Configuration file"), text, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // The account set up already, on the same PBX: the file brings at most a new password.
    const bool sameAccount = !config.login.isEmpty() && config.login == ui->lineEditCatalogNum->text()
                             && config.address == ui->lineEditServerIp->text();
    if (sameAccount && config.password == ui->lineEditPassword->text()
        && config.isEncrypted() == ui->checkBox_encrypted->isChecked()) {
        qDebug() << "PreferencesWidget::readNewConfFromFileFunction" << "the configured account is unchanged";
        return;
    }
    if (!sameAccount && !ui->lineEditCatalogNum->text().isEmpty()) {
        const auto answer = QMessageBoxMultiLang::question(
            this, tr("Change configuration"),
            tr("You currently have the app set up. If you load a new configuration, the previous one will be lost. "
               "Continue? "),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }
    ui->lineEditCatalogNum->setText(config.login);
    ui->lineEditPassword->setText(config.password);
    ui->lineEditServerIp->setText(config.address);
    ui->checkBox_encrypted->setChecked(config.isEncrypted());
    ui->checkBox_selfSignedCertificate->setEnabled(config.isEncrypted());
    AppGlobals::setEncryptedXml(config.isEncrypted());
    checkLoginDataAndConnect(false);
}

// ---------------------------------------------------------------------------------------------
// Window frame and pages

void PreferencesWidget::setHelmsboardworkingMode()
{
    m_consoleWorkingMode = true;
    ui->frame_bubble->hide();
    ui->frame_newMessage->hide();
    ui->frame_periodicReminder->hide();
    ui->label_bubbles->hide();
    ui->line_2->hide();
    ui->comboBox_bubble->setCurrentIndex(0);
    on_comboBox_bubble_activated(0);
    {
        const QSignalBlocker blocker(ui->checkBox_newMessage);
        ui->checkBox_newMessage->setChecked(false);
    }
    on_checkBox_newMessage_stateChanged(0);
    ui->comboBox_bubble->setEnabled(false);
    ui->checkBox_newMessage->setEnabled(false);
    ui->comboBox_periodicReminder->setCurrentIndex(0);
    on_comboBox_periodicReminder_activated(0);
    ui->comboBox_periodicReminder->setEnabled(false);
    ui->checkBox_darkMode->show();
    ui->checkBoxStartMinimized->hide();
    ui->checkBox_accOnly->hide();
    ui->frame_brb->hide();
    ui->frame_appShortcut->hide();
    ui->frame_answerShortcut->hide();
    ui->frame_doubleClick->hide();
    ui->label_callPrimaryInfo->hide();
    ui->pushButton_8->hide();
    ui->pushButton_defaultWindowPos->hide();
    ui->checkBox_showCallWidget->hide();
    // the console's own pages (LDAP, desktops) are offered from now on, also before the first login
    setupPageList(true);
}

void PreferencesWidget::showSettingsNotSaved(const QString &file)
{
    auto *box = new QMessageBoxMultiLang(this);
    box->prepare(QMessageBox::Warning, tr("Settings not saved"),
                 tr("The settings file cannot be written:\n%1\n\nYour changes apply while the program runs and "
                    "are saved as soon as the file can be written again; if the program ends before that, they "
                    "are lost. Check that your user may write that file and its folder, and that the disk is not "
                    "full.")
                     .arg(QDir::toNativeSeparators(file)),
                 QMessageBox::Ok, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // on the window, which waits for it; the program goes on
    box->setWindowModality(Qt::WindowModal);
    box->show();
}

void PreferencesWidget::on_pushButton_7_clicked()
{
    const int current = ui->stackedWidget->currentIndex();
    if (current == ui->stackedWidget->indexOf(ui->pageFWD) && !checkFwdSettingsOnPageClose())
        return;
    if (current == ui->stackedWidget->indexOf(ui->pageDND))
        saveDndSettings();
    if (current == ui->stackedWidget->indexOf(ui->pageAudioConfig) && !verifyOwnRingtone())
        return;
    // the page's boxes change only on the page, which is checked when it is left
    if (current == ui->stackedWidget->indexOf(ui->pageVoIP) && !checkSipServerOnPageClose())
        return;
    saveSipServerSettings();
    emit stopNotification();
    m_closingFromOk = true;
    ui->stackedWidget->setCurrentIndex(0);
    ui->listView->setCurrentIndex(m_pageModel->index(rowOfPage(m_pageModel, 0), 0));
    close();
}

void PreferencesWidget::closeEvent(QCloseEvent *event)
{
    if (m_closingFromOk) {
        m_closingFromOk = false;
        QWidget::closeEvent(event);
        return;
    }
    on_pushButton_7_clicked();
    m_closingFromOk = false;
    QWidget::closeEvent(event);
}

bool PreferencesWidget::hasOwnDialogOpen() const
{
    if (m_passwordDialog->isVisible() || m_sendLogWidget->isVisible())
        return true;
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != this && isAncestorOf(modal);
}

void PreferencesWidget::changeEvent(QEvent *event)
{
    // A dialog of this window takes the activation: the window stays while it is open. So it does
    // while a screen change waits for its confirmation (its button is here), and while the
    // windows' move to another screen hands the activation round.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_keepOpenThroughMove = false;
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && AppGlobals::isConsoleMode() &&
        !hasOwnDialogOpen() && !m_keepOpenThroughMove && !confirmDisplayTimer.isActive())
        close();
    QWidget::changeEvent(event);
}

void PreferencesWidget::on_pushButton_2_clicked()
{
    emit prefDialogSendSync_REQ();
}

void PreferencesWidget::on_pushButton_5_clicked()
{
    emit sendHistoryRequestWithMarker(ui->lineEdit_historyMarker->text().trimmed());
}

void PreferencesWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // the layout has given the window its final size by now: placed with it, not with the size
    // the window had when it was built
    if (!event->spontaneous()) {
        widenForPages();
        placeWhenShown();
        // The sound devices are listed again when the user comes to look at them (a headset
        // plugged in since), not at each load of the account's settings: a listing asks every
        // sound system and takes a tenth of a second of a processor or more.
        SoundDeviceList::instance()->refresh();
    }
}

void PreferencesWidget::openLogsDir()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::toNativeSeparators(folder)));
}

void PreferencesWidget::showXmlWindow() { emit showXMLWindow(true); }

void PreferencesWidget::on_pushButton_sendLogs_released() { m_sendLogWidget->show(); }

void PreferencesWidget::on_pushButton_gaTRIXopen_released() { emit gaTRIXopen(); }

void PreferencesWidget::on_pushButton_8_clicked() { emit returnWIndowsToDefaultPosRequested(); }

void PreferencesWidget::openChatterlyVID() { emit chatterlyVIDRequested(QStringList()); }

void PreferencesWidget::startChatterlyVID(const QStringList &args) { emit chatterlyVIDRequested(args); }

void PreferencesWidget::startPreviousChatterlyVID() { emit previousChatterlyVIDRequested(); }

void PreferencesWidget::setTestLogsHtml(const QString &html)
{
    ui->textBrowser_testLogs->clear();
    ui->textBrowser_testLogs->setHtml(html);
}

// ---------------------------------------------------------------------------------------------
// Lock

void PreferencesWidget::bringWindowToFrontOrOpen()
{
    if (isMinimized()) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        return;
    }
    if (isVisible()) {
        if (m_passwordDialog->isVisible())
            m_passwordDialog->activateWindow();
        else
            activateWindow();
        return;
    }
    show();
    // above the window it was opened from, or that had the keyboard: a window manager that keeps
    // the focus where it was puts a new window below it, over the settings' buttons
    raise();
    activateWindow();
    // every opening starts at the page list, with its mark: the same keys do the same things
    ui->listView->setFocus(Qt::TabFocusReason);
    if (!ui->checkBox_askPasswordWhenOpen->isChecked())
        return;
    m_passwordDialog->setPassword(ui->lineEditPassword->text());
    if (m_passwordDialog->askPassword(DialogPasswordAsk::OpenWindow)) {
        qDebug() << "PreferencesWidget::bringWindowToFrontOrOpen" << "Otwarcie okna preferencji poprawne! haslo zaakceptowane";
    } else {
        qDebug() << "PreferencesWidget::bringWindowToFrontOrOpen"
                 << "Otwarcie okna preferencji nieudane - bledne haslo lub anulowanie";
        m_closingFromOk = true;
        close();
    }
}

bool PreferencesWidget::passLock()
{
    if (!ui->checkBox_askPasswordWhenOpen->isChecked())
        return true;
    // an open window was unlocked already, unless its own prompt still waits
    if (m_passwordDialog->isVisible()) {
        m_passwordDialog->activateWindow();
        return false;
    }
    if (isVisible())
        return true;
    m_passwordDialog->setPassword(ui->lineEditPassword->text());
    return m_passwordDialog->askPassword(DialogPasswordAsk::OpenWindow) != 0;
}

bool PreferencesWidget::openThroughLock(LockedTool tool)
{
    if (!passLock()) {
        qDebug() << "PreferencesWidget::openThroughLock" << "blokada preferencji - bledne haslo lub anulowanie";
        return false;
    }
    switch (tool) {
    case LockedTool::XmlWindow:
        emit showXMLWindow(true);
        break;
    case LockedTool::LogsFolder:
        openLogsDir();
        break;
    case LockedTool::VideoWindow:
        openChatterlyVID();
        break;
    }
    return true;
}

void PreferencesWidget::on_checkBox_askPasswordWhenOpen_released()
{
    if (ui->checkBox_askPasswordWhenOpen->isChecked()) {
        ui->checkBox_askPasswordWhenOpen->setChecked(false);
        m_passwordDialog->setPassword(ui->lineEditPassword->text());
        if (!m_passwordDialog->askPassword(DialogPasswordAsk::EnableLock)) {
            qDebug() << "PreferencesWidget::on_checkBox_askPasswordWhenOpen_released"
                     << "Wlaczenie blokady okna preferencji nieudane - bledne haslo lub anulowanie";
            return;
        }
        qDebug() << "PreferencesWidget::on_checkBox_askPasswordWhenOpen_released"
                 << "Wlaczenie blokady okna preferencji poprawnie potwierdzone haslem";
        ui->checkBox_askPasswordWhenOpen->setChecked(true);
    }
    setUserValue(kLock, ui->checkBox_askPasswordWhenOpen->isChecked());
}
