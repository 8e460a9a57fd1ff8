/*
 * Runs the user's panel: name, own status and info text, a line that serves both as search and as
 * dialling field, a dial pad, and the strip that describes the current call. The user's item feeds
 * the status part through setupFromStandardItem. Typed keys, pad digits and outside numbers all
 * end in lineEditFind, whose change handler shows or hides the call controls and emits the search
 * text. switchSearchState opens and closes that line with its timers and buttons, while typingFlag
 * decides whether Enter dials or goes to the list. Calls leave as signals, and their progress or
 * refusal comes back through onCallStateChanged and showCallNotPlaced.
 */
#include "userwidget.h"
#include "ui_userwidget.h"

#include "appglobals.h"
#include "appinfoeditform.h"
#include "dialstring.h"
#include "dynamicwidget.h"
#include "iconchooser.h"
#include "qmessageboxmultilang.h"
#include "richtext.h"
#include "searchkeys.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStandardItem>
#include <QStyle>
#include <QTextDocument>

namespace {

// switchSearchState appends one of these to the line's own style sheet and removes the other by
// exact text, so the rest of that sheet survives each change.
const char *const kIdleStyle = "QLineEdit{background-color:rgba(255,255,255,0);}";
const char *const kActiveStyle = "QLineEdit{background-color:#586dd7;}";

// The name is escaped, so one holding a less-than sign or an ampersand shows as written instead of
// being read as markup.
QString nameMarkup(const QString &text)
{
    return QStringLiteral("<font style=\"font-size:11pt;  color:white; text-align:left;\">") + text.toHtmlEscaped()
        + QStringLiteral("</font>");
}

QPushButton *panelButton(QWidget *parent, int w, int h, int iconSide, const QString &icon, const QString &tip)
{
    auto *b = new QPushButton(parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTipDuration(5000);
    b->setFixedSize(w, h);
    b->setIconSize(QSize(iconSide, iconSide));
    if (!icon.isEmpty())
        b->setIcon(QIcon(icon));
    b->setStatusTip(tip);
    b->setToolTip(tip);
    return b;
}

} // namespace

UserWidget::UserWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UserWidget)
{
    // Besides building the form, setupUi connects slots named after a form object and its signal,
    // such as on_lineEditFind_textChanged. Renaming either side cuts that link without a compile
    // error.
    ui->setupUi(this);
    const QString findTip = ui->lineEditFind->toolTip();
    statusButton = panelButton(this, 40, 30, 24, QString(), tr("Change your status"));
    statusButton->setText(QStringLiteral("  "));
    searchButton = panelButton(this, 24, 24, 18, QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_search_white_24dp.png"),
                               findTip);
    dialpadButton = panelButton(this, 24, 24, 18, QString(), tr("Show dialpad"));
    settingsButton = panelButton(this, 24, 24, 18,
                                 QStringLiteral(":/Icons/dialquin/Resources/UI/baseline_settings_white_18dp.png"),
                                 tr("Open Settings"));
    logoutAccButton = panelButton(this, 30, 30, 24,
                                  QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_exit_to_app_white_24dp.png"),
                                  tr("Logout VN account"));
    statusButton->setObjectName(QStringLiteral("statusButton"));
    searchButton->setObjectName(QStringLiteral("searchButton"));
    dialpadButton->setObjectName(QStringLiteral("dialpadButton"));
    settingsButton->setObjectName(QStringLiteral("settingsButton"));
    logoutAccButton->setObjectName(QStringLiteral("logoutAccButton"));
    dialpadFrame = new QFrame(this);
    dialpadFrame->setObjectName(QStringLiteral("dialpadFrame"));
    dialpadFrame->setAttribute(Qt::WA_TranslucentBackground);
    statusMenu = new QMenu(parent ? parent : this);
    // Built without a parent, like iconChooser below, so no Qt parent deletes them: the destructor
    // does.
    appInfoEditForm = new AppInfoEditForm(nullptr);
    callStatusStrip = new DynamicWidget(this);
    dialRefusal = new QLabel(this);
    dialRefusal->setObjectName(QStringLiteral("labelDialRefused"));
    dialRefusal->setTextFormat(Qt::PlainText);
    dialRefusal->setWordWrap(true);
    dialRefusal->setStyleSheet(QStringLiteral("color: #e53935; padding: 2px 6px;"));
    dialRefusal->hide();
    connect(callStatusStrip, &DynamicWidget::showCallWidgetButtonReleased, this,
            &UserWidget::showCallWidgetButtonReleased);
    connect(callStatusStrip, &DynamicWidget::cancelHold, this, &UserWidget::cancelHold);
    iconChooser = new IconChooser(nullptr);
    // The idle tick looks for an abandoned search and needs two sightings in a row, so the line
    // closes between 300 and 600 ms after it was left empty and without focus. The second timer
    // closes a search after 180000 ms, three minutes, without a change of text or a key reported
    // by onExtraKeyReact.
    searchIdleTimer.setInterval(300);
    searchIdleTimer.setTimerType(Qt::CoarseTimer);
    searchTimeoutTimer.setInterval(180000);
    searchTimeoutTimer.setTimerType(Qt::VeryCoarseTimer);

    // The order is a contract: markCurrentState picks entries by index 0 to 4, and
    // buttonMessageActionChosen sends the same index out. QT_TR_NOOP only marks the texts for
    // translation; the lookup is the tr call in the loop.
    const struct {
        const char *text;
        const char *icon;
    } states[] = {
        {QT_TR_NOOP("&Available"), ":/Icons/mobile/mdpi - 24x24/tv_green.png"},
        {QT_TR_NOOP("&Do not disturb"), ":/Icons/mobile/mdpi - 24x24/tv_red.png"},
        {QT_TR_NOOP("&Be right back"), ":/Icons/mobile/mdpi - 24x24/tv_yellow.png"},
        {QT_TR_NOOP("&Hidden"), ":/Icons/mobile/mdpi - 24x24/tv_grey.png"},
        {QT_TR_NOOP("&Logged off"), ":/Icons/mobile/mdpi - 24x24/tv_grey.png"},
    };
    for (const auto &s : states) {
        QAction *a = statusMenu->addAction(QIcon(QString::fromLatin1(s.icon)), tr(s.text));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, &UserWidget::onStatusActionTriggered);
        statusActions << a;
    }
    statusButton->setMenu(statusMenu);

    callMenu = new QMenu(this);
    QAction *call = callMenu->addAction(QIcon(QStringLiteral(":/Icons/16x16/PNG/16x16-29.png")), tr("Make &Call"));
    call->setStatusTip(tr("Calls the selected contact"));
    connect(call, &QAction::triggered, this, &UserWidget::on_toolButton_released);
    QAction *sms = callMenu->addAction(QIcon(QStringLiteral(":/Icons/dialquin/envelope.png")), tr("Send SMS"));
    sms->setStatusTip(tr("Send SMS to selected contact"));
    connect(sms, &QAction::triggered, this, &UserWidget::onSendSMSAtivated);
    QAction *add = callMenu->addAction(QIcon(QStringLiteral(":/Icons/16x16/PNG/16x16-23.png")), tr("Add new contact"));
    add->setStatusTip(tr("Add new contact"));
    connect(add, &QAction::triggered, this, &UserWidget::addNewContactEmited);
    ui->toolButton_2->setMenu(callMenu);
    ui->toolButton->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_call_white_24dp.png")));
    ui->pushButton_logoutAcc->setIcon(
        QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_exit_to_app_white_24dp.png")));
    ui->pushButton_editAppInfo->setIcon(QIcon(QStringLiteral(":/Icons/baseline_edit_white_18dp.png")));
    // the pencil stands on the status info text's line: no padding for a text makes it taller
    ui->pushButton_editAppInfo->setStyleSheet(QStringLiteral("QPushButton { min-height: 0px; padding: 0px; }"));

    setMouseTracking(true);
    // Both builders need the buttons, the dial pad frame, the strip and the refusal label created
    // above: buildGrid places them and buildDialpad fills the frame.
    buildGrid();
    buildDialpad();

    connect(statusButton, &QPushButton::released, statusButton, &QPushButton::showMenu);
    connect(searchButton, &QPushButton::released, this, &UserWidget::onPushButtonSearchClicked);
    connect(dialpadButton, &QPushButton::released, this, &UserWidget::onPushButtonDialerClicked);
    connect(settingsButton, &QPushButton::released, this, &UserWidget::preferenceWindowRequested);
    connect(logoutAccButton, &QPushButton::released, this, &UserWidget::logoutAccReq);
    connect(ui->pushButton_logoutAcc, &QPushButton::released, this, &UserWidget::logoutAccReq);
    connect(appInfoEditForm, &AppInfoEditForm::okButtonClicked, this, &UserWidget::changeAppInfoSignal);
    connect(ui->lineEditFind, &LineEdit_EnterSensitive::extraKeyPressed, this, &UserWidget::onExtraKeyReact);
    connect(ui->lineEditFind, &LineEdit_EnterSensitive::escapePressed, this,
            &UserWidget::searchTextEditEscapePressed);
    connect(&searchIdleTimer, &QTimer::timeout, this, &UserWidget::onSearchIdleTick);
    connect(&searchTimeoutTimer, &QTimer::timeout, this, [this] {
        // The timer can run with the search already closed, since clearing the line on closing
        // fires the text handler, which starts it again. switchSearchState would then return at
        // once without stopping it, so it is stopped here.
        searchTimeoutTimer.stop();
        switchSearchState(SearchIdle, true);
    });
    // Lets eventFilter see the line's focus changes and shortcut keys before the line does.
    ui->lineEditFind->installEventFilter(this);

    backspaceAction = new QAction(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_backspace_white_18dp.png")),
                                  QString(), this);
    ui->lineEditFind->addAction(backspaceAction, QLineEdit::TrailingPosition);
    backspaceAction->setVisible(false);
    connect(backspaceAction, &QAction::triggered, this, &UserWidget::onActionTriggered);

    for (QWidget *w : {static_cast<QWidget *>(settingsButton), static_cast<QWidget *>(logoutAccButton),
                       static_cast<QWidget *>(ui->pushButton_logoutAcc),
                       static_cast<QWidget *>(ui->pushButton_editAppInfo), ui->widgetCallMenuButton,
                       static_cast<QWidget *>(ui->toolButton), static_cast<QWidget *>(ui->toolButton_2),
                       static_cast<QWidget *>(dialpadFrame), static_cast<QWidget *>(callStatusStrip)})
        w->hide();
    dialpadButton->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_dialpad_white_24dp.png")));
    ui->label_appName->setText(nameMarkup(tr("No Connection with PBX"))
                               + QStringLiteral("&nbsp;<font style=\"font-size:8pt;  color:white; "
                                                "text-align:left;\"></font>"));
    // Stays disabled until setUserNameAndNumber reports a connected user.
    statusButton->setEnabled(false);
}

UserWidget::~UserWidget()
{
    // The child widgets go with the panel; only the two parentless helpers and the form object
    // need deleting by hand.
    searchIdleTimer.stop();
    delete iconChooser;
    delete appInfoEditForm;
    delete ui;
}

void UserWidget::setSearchIntervals(int idleCheckMs, int timeoutMs)
{
    searchIdleTimer.setInterval(idleCheckMs);
    searchTimeoutTimer.setInterval(timeoutMs);
    // a very coarse timer counts whole seconds: a shorter interval would end at once
    searchTimeoutTimer.setTimerType(timeoutMs >= 1000 ? Qt::VeryCoarseTimer : Qt::CoarseTimer);
}

void UserWidget::buildGrid()
{
    // The form's own layout is dropped first, because a widget takes only one layout and would
    // refuse the new one. Deleting a layout leaves its widgets alive. paintEvent measures row 2 of
    // this grid to place the status info text, so moving frame_appInfo to another row means
    // changing it there too.
    QWidget *bg = ui->UserWidgetBackground;
    delete bg->layout();
    // the pencil follows the painted status info text: placed by hand, outside any layout
    ui->pushButton_editAppInfo->setParent(this);
    auto *grid = new QGridLayout(bg);
    grid->setContentsMargins(4, 0, 2, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    auto spacer = [bg](int w, int h) {
        auto *s = new QWidget(bg);
        s->setFixedSize(w, h);
        return s;
    };
    grid->addWidget(spacer(24, 2), 0, 0, 1, 1);
    grid->addWidget(ui->frame_name, 0, 1, 2, 6);
    grid->addWidget(spacer(24, 2), 0, 5, 2, 1);
    grid->addWidget(statusButton, 1, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(logoutAccButton, 1, 6, 2, 1, Qt::AlignRight);
    grid->addWidget(ui->frame_appInfo, 2, 1, 1, 6);
    grid->addWidget(ui->line_middle, 3, 0, 1, 7);
    auto *buttons = new QHBoxLayout(ui->frame_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(dialpadButton);
    buttons->addWidget(searchButton);
    grid->addWidget(ui->frame_buttons, 4, 0, 1, 1, Qt::AlignRight);
    grid->addWidget(ui->lineEditFind, 4, 1, 1, 5);
    grid->addWidget(ui->widgetCallMenuButton, 4, 6, 1, 1);
    grid->addWidget(dialpadFrame, 5, 1, 1, 5);
    grid->addWidget(ui->line_down, 6, 0, 1, 7);
    // row 7: the call status strip, which the call display fills
    grid->addWidget(callStatusStrip, 7, 0, 1, 7);
    // row 8: why a dial was refused, while it matters
    grid->addWidget(dialRefusal, 8, 0, 1, 7);
    // the third spacer: never shown
    spacer(1, 6)->hide();
}

void UserWidget::buildDialpad()
{
    // Listed row by row for the three-column grid below: index 10, the key 0, lands in row 3,
    // column 1, between star and hash. The last field must equal the button's object name, because
    // the style rules select by it.
    const struct {
        QPushButton *button;
        const char *digit;
        const char *letters;
        const char *name;
    } keys[] = {
        {ui->bDigit1, "1", " ", "bDigit1"},       {ui->bDigit2, "2", "ABC", "bDigit2"},
        {ui->bDigit3, "3", "DEF", "bDigit3"},     {ui->bDigit4, "4", "GHI", "bDigit4"},
        {ui->bDigit5, "5", "JKL", "bDigit5"},     {ui->bDigit6, "6", "MNO", "bDigit6"},
        {ui->bDigit7, "7", "PQRS", "bDigit7"},    {ui->bDigit8, "8", "TUV", "bDigit8"},
        {ui->bDigit9, "9", "WXYZ", "bDigit9"},    {ui->bDigitStar, "*", " ", "bDigitStar"},
        {ui->bDigit0, "0", " ", "bDigit0"},       {ui->bDigitHash, "#", " ", "bDigitHash"},
    };
    auto *grid = new QGridLayout(dialpadFrame);
    grid->setContentsMargins(0, 4, 0, 4);
    // Starts from the panel's present sheet, so its rules stay in force, and collects all key
    // rules to be set in one go at the end.
    QString rules = styleSheet();
    const qreal dpr = devicePixelRatioF();
    for (int i = 0; i < 12; ++i) {
        const auto &k = keys[i];
        const QString digit = QString::fromLatin1(k.digit);
        // the digit over its letters, drawn dark: the key is white in both looks
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setHtml(QStringLiteral("<p align=center><font style=\"font-size:18px;font-weight:600;color:#202020;\">")
                    + digit + QStringLiteral("</font><br><font style=\"font-size:10px;color:#202020;\">")
                    + QString::fromLatin1(k.letters) + QStringLiteral("</font></p>"));
        // Shrinks the page to the text's natural width, so that the picture is no wider than
        // needed and the two centred lines stand over each other.
        doc.setTextWidth(doc.idealWidth());
        const QSize size = doc.size().toSize();
        // Drawn in device pixels but laid out in logical ones: a 20 by 30 text at ratio 2 gets a
        // 40 by 60 pixmap, which still counts as 20 by 30 for the painter and the icon and stays
        // sharp.
        QPixmap pixmap(size * dpr);
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        doc.drawContents(&painter);
        painter.end();
        k.button->setText(QString());
        k.button->setIcon(QIcon(pixmap));
        k.button->setIconSize(size);
        k.button->setFixedSize(38, 38);
        k.button->setParent(dialpadFrame);
        grid->addWidget(k.button, i / 3, i % 3);
        const QString name = QString::fromLatin1(k.name);
        rules += QStringLiteral("QPushButton#") + name
            + QStringLiteral("{background-color: white;border-style: solid ;border-color: #4459c3;border-width: "
                             "2px;border-radius: 10px;padding: 0px;min-width: 34px;min-height: 34px;}QPushButton#")
            + name
            + QStringLiteral(":hover {background-color: #dee1ff;border-style: solid;border-color: "
                             "#4459c3;border-width: 2px;border-radius: 10px;}");
        // The lambda keeps its own copies of the button pointer and the digit, since k refers into
        // an array that is gone once this method returns.
        QPushButton *button = k.button;
        connect(button, &QPushButton::released, this, [this, button, digit] { onPushButtonDigitPressed(button, digit); });
    }
    // the call menu's button sits on the panel's blue like the other panel buttons
    rules += QStringLiteral("QToolButton#toolButton_2{background: transparent;border: none;padding: 0px;}"
                            "QToolButton#toolButton_2::menu-button{background: transparent;border: none;width: 12px;}"
                            "QToolButton#toolButton_2::menu-arrow{image: url(:/Icons/darkMode/down_arrow.png);"
                            "width: 12px;height: 12px;}"
                            "QToolButton#toolButton_2:focus{background: rgba(255, 213, 79, 130);border-radius: 3px;}");
    // setting the sheet polishes the panel again
    setStyleSheet(rules);
}

// Takes the panel's status part from the user's item: role 11 past UserRole is the state text, 12
// the number of the custom state picture and 16 the status info. A null item leaves the panel as
// it was.
void UserWidget::setupFromStandardItem(QStandardItem *userItem)
{
    if (!userItem)
        return;
    const QImage *image = iconChooser->choseCustomStateImageForSubscriber(userItem->data(Qt::UserRole + 12).toInt());
    // No picture for this number clears the label, so that the former state's picture does not
    // linger.
    if (!image || image->isNull())
        ui->label_customState->setPixmap(QPixmap());
    else
        ui->label_customState->setPixmap(
            QPixmap::fromImage(image->scaled(12, 12, Qt::KeepAspectRatio, Qt::FastTransformation)));
    markCurrentState(userItem->data(Qt::UserRole + 11).toString());
    // For the state icon it is the other way round: with no icon for the text, the button keeps
    // its last one.
    if (const QIcon *icon = iconChooser->choseMessageIconForUserWdg(userItem->data(Qt::UserRole + 11).toString())) {
        statusButton->setIcon(*icon);
        statusButton->setIconSize(QSize(24, 24));
    }
    // While disconnected, the info text stays empty and the pencil hidden, as
    // setDisconnectedWithPBX left them, even if an item still arrives.
    if (!disconnectedFlag) {
        // the role holds the echo as HTML; the panel and the editor take what the user typed
        lastAppInfo = RichText::toPlain(userItem->data(Qt::UserRole + 16).toString());
        // The invitation to write is only painted. lastAppInfo stays empty in that case, so the
        // editor opens empty and not with the invitation in it.
        statusInfoText = lastAppInfo.isEmpty() ? tr("Write your status info...") : lastAppInfo;
        ui->pushButton_editAppInfo->show();
    }
    update();
}

// The number is accepted but not used. The flag set here decides whether setupFromStandardItem may
// show the status info, so after a reconnect this has to run first, followed by the item.
void UserWidget::setUserNameAndNumber(const QString &userName, const QString &, bool isDisconnected)
{
    ui->label_appName->setText(nameMarkup(userName));
    disconnectedFlag = isDisconnected;
    statusButton->setEnabled(!isDisconnected);
}

// The name line carries the notice, and setting it with the disconnected flag also disables the
// status menu. update() is needed because the info text is painted by hand, not held in a label.
void UserWidget::setDisconnectedWithPBX()
{
    callStatusStrip->hide();
    setUserNameAndNumber(tr("Disconnected with PBX"), QString(), true);
    statusInfoText.clear();
    ui->pushButton_editAppInfo->hide();
    update();
}

// The number passes through the search line so that it gets the same check, message and refusal
// handling as a typed one.
void UserWidget::externalProtocolCall(const QString &number)
{
    ui->lineEditFind->setText(number);
    on_toolButton_released();
}

// Continues typing that began outside the line: opens the search or brings the focus back, then
// adds the key. Setting typingFlag makes a following Enter count for the typed text and not for a
// list row.
void UserWidget::searchWithKey(const QString &key)
{
    typingFlag = true;
    if (searchState == SearchIdle)
        switchSearchState(SearchActive, true);
    else if (!ui->lineEditFind->hasFocus())
        // a search still open while the keys were elsewhere (a list, the group drop-down): the
        // next keys and Enter go on in the line
        ui->lineEditFind->setFocus(Qt::OtherFocusReason);
    // setText also puts the cursor at the end, where the next key typed in the line belongs.
    ui->lineEditFind->setText(ui->lineEditFind->text() + key);
}

// The one place where the search opens and closes. changeFocus is false when the focus is already
// in the line or must stay where it is. Closing also empties the line, so the text has to be read
// before this is called.
void UserWidget::switchSearchState(UserWidget::SearchState state, bool changeFocus)
{
    if (state == searchState)
        return;
    // Set before the focus moves: setFocus makes eventFilter call this method again, and that
    // nested call must find the state already reached and return.
    searchState = state;
    QString sheet = ui->lineEditFind->styleSheet();
    if (state == SearchActive) {
        sheet.remove(QLatin1String(kIdleStyle), Qt::CaseSensitive);
        ui->lineEditFind->setStyleSheet(sheet + QLatin1String(kActiveStyle));
        // With this focus reason the line keeps its text unselected. A tab or shortcut reason
        // would select it all, and the next key would replace it.
        if (changeFocus)
            ui->lineEditFind->setFocus(Qt::OtherFocusReason);
        searchButton->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_clear_white_24dp")));
        dialpadButton->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_empty.png")));
        dialpadButton->setEnabled(false);
        // Forgets a sighting from an earlier search, so a new one gets its full two ticks.
        idleTickSeen = false;
        searchIdleTimer.start();
        searchTimeoutTimer.start();
    } else {
        dialpadFrame->hide();
        backspaceAction->setVisible(false);
        dialpadButton->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_dialpad_white_24dp.png")));
        dialpadButton->setEnabled(true);
        sheet.remove(QLatin1String(kActiveStyle), Qt::CaseSensitive);
        ui->lineEditFind->setStyleSheet(sheet + QLatin1String(kIdleStyle));
        if (changeFocus)
            ui->lineEditFind->clearFocus();
        searchButton->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_search_white_24dp.png")));
        searchIdleTimer.stop();
        searchTimeoutTimer.stop();
        ui->lineEditFind->clear();
        // Comes after clear(), whose text change emits an empty search. An empty text does not by
        // itself always hide the call controls, so they are hidden here.
        showCallControls(false);
    }
    updateGeometry();
    update();
}

void UserWidget::showCallControls(bool show)
{
    ui->widgetCallMenuButton->setVisible(show);
    ui->toolButton->setVisible(show);
    ui->toolButton_2->setVisible(show);
}

void UserWidget::hideSearchWidget()
{
    switchSearchState(SearchIdle, true);
}

void UserWidget::onPushButtonSearchClicked()
{
    switchSearchState(searchState == SearchActive ? SearchIdle : SearchActive, true);
}

// Shows the pad and the call controls while the line may still be empty; opening the search
// afterwards leaves both as they are. The pad button is disabled until the search closes, which
// hides the pad again.
void UserWidget::onPushButtonDialerClicked()
{
    dialpadFrame->show();
    dialpadButton->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_empty.png")));
    dialpadButton->setEnabled(false);
    showCallControls(true);
    backspaceAction->setVisible(true);
    switchSearchState(SearchActive, true);
}

bool UserWidget::isCallButtonVisible() const
{
    // isVisible also asks the parents, so this is false when the panel or the controls' frame is
    // hidden, even if the button itself was shown.
    return ui->toolButton->isVisible();
}

void UserWidget::changeFocusEnable(bool enable)
{
    // NoFocus keeps clicks and the Tab key from entering the line; the setFocus calls in this
    // class still work.
    ui->lineEditFind->setFocusPolicy(enable ? Qt::StrongFocus : Qt::NoFocus);
}

void UserWidget::showLogoutAccButton(bool show)
{
    ui->pushButton_logoutAcc->setVisible(show);
}

// enable stands for the synchronising view, not for the controls: true disables them, false gives
// them back.
void UserWidget::setFullSyncView(bool enable)
{
    for (QWidget *w : {static_cast<QWidget *>(dialpadButton), static_cast<QWidget *>(searchButton),
                       static_cast<QWidget *>(ui->lineEditFind), static_cast<QWidget *>(ui->pushButton_editAppInfo)})
        w->setEnabled(!enable);
}

bool UserWidget::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == ui->lineEditFind) {
        if (ev->type() == QEvent::FocusIn) {
            // The focus is already arriving in the line, so the state changes without another
            // focus request.
            switchSearchState(SearchActive, false);
        } else if (ev->type() == QEvent::FocusOut
                   && static_cast<QFocusEvent *>(ev)->reason() == Qt::ActiveWindowFocusReason
                   && !QApplication::activeWindow()) {
            // another application took over: the search is over. A box of this program (the
            // refusal of a number) keeps the text for mending.
            switchSearchState(SearchIdle, true);
        } else if (ev->type() == QEvent::ShortcutOverride && !typingFlag) {
            // Up or Down chose a row of the list since the last typing: Return acts on that row,
            // not through the call button's shortcut on the typed number
            const int key = static_cast<QKeyEvent *>(ev)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ev->accept();
        }
    }
    // The events are only watched, not swallowed. Accepting the shortcut query above makes Qt
    // deliver Return to the line as a plain key press, which it would otherwise spend on a
    // shortcut.
    return QWidget::eventFilter(obj, ev);
}

// Closes a search that is empty and without focus, but only at the second tick in a row that finds
// it so. Left 100 ms after a tick, it is noticed at 300 and closed at 600. Text or focus seen at a
// tick starts the count over, so a focus that is only passing between widgets does not close it.
void UserWidget::onSearchIdleTick()
{
    const bool abandoned = ui->lineEditFind->text().isEmpty() && !ui->lineEditFind->hasFocus();
    if (!abandoned) {
        idleTickSeen = false;
        return;
    }
    if (!idleTickSeen) {
        idleTickSeen = true;
        return;
    }
    idleTickSeen = false;
    searchIdleTimer.stop();
    switchSearchState(SearchIdle, true);
}

// A key pressed on the panel itself starts or continues the search if SearchKeys gives a text for
// it; other keys take Qt's usual way up to the parent.
void UserWidget::keyPressEvent(QKeyEvent *event)
{
    const QString search = SearchKeys::searchText(event);
    if (search.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    typingFlag = true;
    searchWithKey(search);
    // taken here: the window would start the search a second time
    event->accept();
}

void UserWidget::enterEvent(QEvent *event)
{
    emit userWidgetEntered();
    QWidget::enterEvent(event);
}

void UserWidget::hideEvent(QHideEvent *event)
{
    // The editor is a window of its own without a parent, so hiding the panel would leave it on
    // the screen. The unsent text is dropped as well.
    appInfoEditForm->clearText();
    appInfoEditForm->close();
    QWidget::hideEvent(event);
}

void UserWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    auto *grid = qobject_cast<QGridLayout *>(ui->UserWidgetBackground->layout());
    if (!grid)
        return;
    const QPoint origin = ui->UserWidgetBackground->pos();
    // The info text may use columns 1 to the last of row 2; column 0 belongs to the status button
    // and only shifts the start. The pencil's width is later taken off this, so that it fits
    // behind the longest text.
    int width = 0;
    for (int c = 1; c < grid->columnCount(); ++c)
        width += grid->cellRect(2, c).width();
    const QRect area(origin.x() + grid->cellRect(2, 0).width() + 2, origin.y() + ui->label_appName->height() + 1,
                     width, 15);
    const int buttonWidth = ui->pushButton_editAppInfo->width();

    QFont font(QTextDocument().defaultFont().family());
    font.setPointSize(7);
    font.setWeight(QFont::Normal);
    const QFontMetrics metrics(font);
    QString text = statusInfoText;
    const int textWidth = metrics.horizontalAdvance(text);
    if (!text.isEmpty() && textWidth > area.width() - buttonWidth) {
        // Estimates the cut from the average character width. An ASCII text of 100 characters and
        // 500 pixels has an average of 5; with 200 pixels of room, 40 characters fit, and 3 are
        // given up for the dots, so 37 remain.
        const double average = double(textWidth) / text.size();
        const int n = int((area.width() - buttonWidth) / average) - 3;
        const QByteArray bytes = text.toUtf8();
        // n can be zero or negative in a very narrow panel; the loop then does not run and only
        // the dots are drawn. Otherwise it steps back over UTF-8 continuation bytes: for a
        // two-byte letter at bytes 1 and 2, a cut at 2 moves to 1 and drops the whole letter.
        int cut = qMin(n, bytes.size());
        // never in the middle of a character's bytes
        while (cut > 0 && cut < bytes.size() && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        text = (n < 1 ? QString() : QString::fromUtf8(bytes.left(cut))) + QStringLiteral("...");
    }
    paintedText = text;

    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setHtml(QStringLiteral("<p style=\" font-size:7pt; font-weight:400; font-style:normal; text-indent: 1px; "
                               "text-decoration:none; color:rgba(255,255,255,0.6); text-align:left;\">")
                + text.toHtmlEscaped() + QStringLiteral("</p>"));
    QPainter painter(this);
    painter.translate(area.topLeft());
    // The rectangle clips the drawing, so a text wider than the estimate still does not run under
    // the pencil.
    doc.drawContents(&painter, QRectF(0, 0, area.width() - buttonWidth, area.height()));
    painter.end();

    // on the text's line and no higher than it: between the name's line (whose last pixels a
    // name's descenders take) and the line under it
    const QRect line(ui->frame_appInfo->mapTo(this, QPoint(0, 0)), ui->frame_appInfo->size());
    // Five pixels behind the end of the text as laid out, so the pencil moves along when the text
    // gets longer or shorter.
    const QRect pencil(area.x() + int(doc.idealWidth()) + 5, line.y(), ui->pushButton_editAppInfo->width(),
                       qMin(line.height(), 16));
    // Moving a child during a paint leads to another paint of the panel. The comparison ends this
    // as soon as the pencil stands in its place.
    if (ui->pushButton_editAppInfo->geometry() != pencil) {
        ui->pushButton_editAppInfo->setFixedHeight(pencil.height());
        ui->pushButton_editAppInfo->move(pencil.topLeft());
    }
}

void UserWidget::markCurrentState(const QString &appState)
{
    // the menu's entries by the state the PBX reports, whoever chose it (also another device)
    int current = -1;
    if (appState == QLatin1String("AVAILABLE"))
        current = 0;
    else if (appState == QLatin1String("BUSY"))
        current = 1;
    else if (appState == QLatin1String("BRB"))
        current = 2;
    else if (appState == QLatin1String("UNAVAILABLE"))
        // hidden and logged off look the same from outside: the one chosen here stays
        current = checkedStates[4] ? 4 : 3;
    // An unknown state leaves the menu's marks as they were.
    if (current < 0)
        return;
    // setChecked does not emit triggered, so marking a reported state does not run
    // onStatusActionTriggered and sends nothing back.
    for (int i = 0; i < statusActions.size(); ++i) {
        checkedStates[i] = i == current;
        statusActions.at(i)->setChecked(i == current);
    }
}

// Keeps the checkable entries exclusive. Qt has already toggled the chosen action when this runs,
// while checkedStates still holds the marks from before, and the difference between the two tells
// which entry was chosen.
void UserWidget::onStatusActionTriggered(bool checked)
{
    if (checked) {
        for (int i = 0; i < statusActions.size(); ++i) {
            QAction *a = statusActions.at(i);
            // An entry that agrees with its stored mark was not the one chosen, so it is cleared.
            // With Available marked and Be right back chosen, index 0 is true in both and is
            // cleared, while index 2 differs and becomes the new mark.
            if (a->isChecked() == checkedStates[i]) {
                checkedStates[i] = false;
                a->setChecked(false);
            } else {
                checkedStates[i] = a->isChecked();
            }
        }
    } else {
        // The marked entry was chosen again and Qt took its mark away: the stored marks are put
        // back. The loop below then sends the same index once more.
        for (int i = 0; i < statusActions.size(); ++i)
            statusActions.at(i)->setChecked(checkedStates[i]);
    }
    for (int i = 0; i < statusActions.size(); ++i)
        if (checkedStates[i])
            emit buttonMessageActionChosen(i);
}

void UserWidget::onPushButtonDigitPressed(QPushButton *b, const QString &digit)
{
    b->clearFocus();
    // The digit goes to the end, wherever the cursor stands, and the changed text passes through
    // the same handler as typing.
    ui->lineEditFind->setText(ui->lineEditFind->text() + digit);
}

void UserWidget::onInfoStatusButtonClicked()
{
    const QPoint p = ui->frame_appInfo->mapToGlobal(QPoint(0, 0));
    // Places the editor directly left of the status info line, its right edge at the line's left
    // end.
    QPoint topLeft(p.x() - appInfoEditForm->width(), p.y());
    // kept on the screen when the window stands at its left edge
    if (const QScreen *screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        // With a screen from 0 to 1919 and an editor 300 wide, x is held between 0 and 1619, so a
        // wanted -250 becomes 0. The inner qMax keeps the upper bound from falling below the lower
        // one when the editor is larger than the screen.
        topLeft.setX(qBound(avail.left(), topLeft.x(), qMax(avail.left(), avail.right() - appInfoEditForm->width())));
        topLeft.setY(qBound(avail.top(), topLeft.y(), qMax(avail.top(), avail.bottom() - appInfoEditForm->height())));
    }
    appInfoEditForm->move(topLeft);
    if (appInfoEditForm->isHidden())
        appInfoEditForm->show();
    appInfoEditForm->setCurrentText(lastAppInfo);
    appInfoEditForm->raise();
    appInfoEditForm->activateWindow();
}

void UserWidget::on_pushButton_editAppInfo_released()
{
    onInfoStatusButtonClicked();
}

// Follows each change of the line, typed or set by code: the controls are fitted to the text
// first, then the text goes out as the new search.
void UserWidget::on_lineEditFind_textChanged(const QString &text)
{
    // A refusal note stays only as long as the line holds the refused number.
    if (!dialRefusal->isHidden() && text != refusedNumber)
        dialRefusal->hide();
    searchTimeoutTimer.start();
    const int length = ui->lineEditFind->text().size();
    // A text that cannot be a number, such as a name, is only searched for, so nothing that dials
    // is offered. An empty text not judged Invalid falls through both branches, which keeps the
    // controls of a just opened dial pad.
    if (DialString::clean(ui->lineEditFind->text()).outcome == DialString::Invalid) {
        ui->widgetCallMenuButton->hide();
        dialpadFrame->hide();
        ui->toolButton->hide();
        backspaceAction->setVisible(false);
        ui->toolButton_2->hide();
    } else if (length != 0) {
        dialpadButton->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_empty.png")));
        dialpadButton->setEnabled(false);
        showCallControls(true);
    }
    // From here Enter belongs to the typed text again, until Up or Down is pressed.
    typingFlag = true;
    emit sendSearchUpdate(text);
}

// Checks the line's text and hands out the cleaned number. On failure the user sees why, the text
// stays for correction and number is not written, so callers must stop on false.
bool UserWidget::takeNumber(QString *number)
{
    const QString text = ui->lineEditFind->text();
    const DialString::Result result = DialString::clean(text);
    if (!result.ok()) {
        QMessageBoxMultiLang::warning(this, DialString::errorTitle(result), DialString::errorText(result, text),
                                      QMessageBoxMultiLang::Ok, QMessageBoxMultiLang::Ok);
        return false;
    }
    *number = result.number;
    return true;
}

void UserWidget::on_toolButton_released()
{
    QString number;
    if (!takeNumber(&number))
        return;
    // Both are set before the signal, because a directly connected receiver can call
    // showCallNotPlaced while the emit is still running. That method compares with lastDialled and
    // sets dialRefused, which is read after the emit.
    dialRefused = false;
    lastDialled = number;
    emit callRequested(number);
    // a refused number stays in the line
    if (!dialRefused)
        switchSearchState(SearchIdle, true);
}

// Shows why a call did not come about, if it was dialled from this line. Returns false for a
// number that was not the last one dialled here, so the caller knows nothing was shown.
bool UserWidget::showCallNotPlaced(const QString &number, const QString &reason)
{
    if (number.isEmpty() || number != lastDialled)
        return false;
    // Each dial is answered once: a second report for the same number returns false.
    lastDialled.clear();
    dialRefused = true;
    refusedNumber = number;
    // When the refusal comes after the line was closed, the number is put back for another try,
    // without taking the focus. A text the user has typed since then is left alone. refusedNumber
    // is set before this, so the change handler does not hide the note.
    if (!number.isEmpty() && ui->lineEditFind->text().isEmpty()) {
        switchSearchState(SearchActive, false);
        ui->lineEditFind->setText(number);
    }
    dialRefusal->setText(reason);
    dialRefusal->show();
    return true;
}

// isHidden looks at the label's own flag only, so the text is still given while the whole panel is
// hidden.
QString UserWidget::dialRefusalText() const { return dialRefusal->isHidden() ? QString() : dialRefusal->text(); }

void UserWidget::onSendSMSAtivated()
{
    QString number;
    if (!takeNumber(&number))
        return;
    // Unlike a call, a message request has no refusal path here, so the search closes at once.
    emit openSendSMSforNumber(number);
    switchSearchState(SearchIdle, true);
}

// Decides what a special key in the line means. After typing, a key other than Up or Down dials if
// the call button is showing, and is passed on otherwise. Up and Down are passed on and clear
// typingFlag, so a following Enter is passed on too instead of dialling the typed text.
void UserWidget::onExtraKeyReact(QKeyEvent *event)
{
    searchTimeoutTimer.start();
    const bool upDown = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (typingFlag && !upDown) {
        if (ui->toolButton->isVisible())
            on_toolButton_released();
        else
            emit extraKeyPressed(event);
        return;
    }
    emit extraKeyPressed(event);
    typingFlag = false;
}

void UserWidget::onActionTriggered()
{
    ui->lineEditFind->backspace();
}

// ---------------------------------------------------------------------------------------------
// The call status strip

void UserWidget::setDamagedState(bool damage)
{
    if (!damage) {
        callStatusStrip->hideStatus(false);
        return;
    }
    // No call stands behind this note, so the button that leads to the call window is taken away.
    callStatusStrip->showStatusForCall(tr("Damaged:"), tr("Phone or line damaged."), QString(), true);
    callStatusStrip->setShowCallWidgetButtonVisible(false);
}

// Puts one call state into the strip as a heading, a comment and a number. isHolded means that a
// held call waits for its transfer target; several states then show the transfer prompt instead of
// their own text. A null call changes nothing.
void UserWidget::onCallStateChanged(QSharedPointer<CallItem> callItm, bool isHolded)
{
    if (!callItm)
        return;
    const CallItem &item = *callItm;
    lastCallState = item.state;
    const auto show = [this](const QString &head, const QString &comment, const QString &number) {
        callStatusStrip->showStatusForCall(head, comment, number, false);
        callStatusStrip->setShowCallWidgetButtonVisible(true);
    };
    // the caller of a ringing or connected call; a hidden number never shows, whatever it holds
    const auto showCaller = [&](const QString &head) {
        // The restriction is tested first, so that a number or comment present in the call does
        // not slip through. After it, the calling party's data goes before the colp fields, which
        // serve only when both of the former are empty.
        if (item.callingClirType.startsWith(QLatin1String("Restricted")))
            show(head, tr("Restricted number"), QStringLiteral("XXXX"));
        else if (!item.callingNumber.isEmpty() || !item.callingComment.isEmpty())
            show(head, item.callingComment, item.callingNumber);
        else
            show(head, item.colpComment, item.colpNumber);
    };
    switch (item.state) {
    case MakeCall_ST:
        if (isHolded)
            show(tr("Transfer:"), tr("Choose number to transfer"), QString());
        else
            show(tr("Handset raised:"), tr("Choose number"), QString());
        break;
    case NewCall_ST:
        showCaller(tr("Incoming call:"));
        break;
    case Connect_ST:
        showCaller(tr("Activ call:"));
        break;
    case Alerting_ST:
        show(tr("Ringing to:"), item.calledComment, item.calledNumber);
        break;
    case Echo_ST:
        // Before the first digit the strip keeps its earlier text.
        if (!item.calledNumber.isEmpty())
            show(tr("Typing number:"), item.calledNumber, QString());
        break;
    case HoldOn_ST:
        show(tr("Transfer:"), tr("Choose number to transfer"), QString());
        break;
    case Disconnect_ST: {
        // Only the second call has ended; the held one still waits, so the strip goes back to
        // asking for a target.
        if (isHolded) {
            show(tr("Transfer:"), tr("Choose number to transfer"), QString());
            break;
        }
        const QString reason = item.releaseReasonText();
        callStatusStrip->showStatusForCall(tr("Disconnect - %1").arg(reason), tr("Put handset down"),
                                           QString(), false);
        callStatusStrip->setShowCallWidgetButtonVisible(false);
        // The note goes away by itself only when there is a reason to read and a VoIP call is
        // active; otherwise it stays until a later state replaces or hides it.
        if (!reason.isEmpty() && AppGlobals::isVoipCallActive())
            callStatusStrip->startHideTimer(5000);
        break;
    }
    case Release_ST:
        // With a held call left over, the strip keeps its text and offers the call window again;
        // without one it is hidden.
        if (isHolded) {
            callStatusStrip->setShowCallWidgetButtonVisible(true);
        } else {
            callStatusStrip->hideStatus(true);
            callStatusStrip->setShowCallWidgetButtonVisible(false);
        }
        break;
    // Known states that have nothing to show here, listed so that they do not reach the warning
    // below.
    case NewCW_ST:
    case Park_ST:
    case Proceeding_ST:
        break;
    default:
        qWarning() << "!!!!!!!! UserWidget::onCallStateChanged UNKNOWN CALL STATE !!!!!!!!";
        break;
    }
}

void UserWidget::onShowHoldPrepareState()
{
    callStatusStrip->showStatusForCall(tr("Transfer:"), tr("Choose number to transfer"), QString(), true);
    callStatusStrip->setShowCallWidgetButtonVisible(false);
    // Gives the way back out of the prepared transfer: the strip's cancelHold is forwarded as this
    // panel's signal of the same name.
    callStatusStrip->setCancelHoldButtonVisible(true);
}

void UserWidget::showTransferInfo()
{
    callStatusStrip->showStatusForCall(tr("Transfer:"), tr("Choose number"), QString(), true);
    callStatusStrip->setShowCallWidgetButtonVisible(false);
    callStatusStrip->setCancelHoldButtonVisible(true);
}

void UserWidget::onCancelHoldPrepareStatee() { callStatusStrip->hideStatus(false); }

// The strip's button does one of two things. Without a current call id the request is passed on;
// with one, the user is asked whether to finish that call, and No is the preset answer.
void UserWidget::showCallWidgetButtonReleased()
{
    // A copy, so the call ended below is the one present when the button was released, even if the
    // current id changes while the question is open.
    const QString cr = AppGlobals::currentCallId();
    if (cr.isEmpty()) {
        emit onShowCallWidgetButtonReleased();
        return;
    }
    if (QMessageBoxMultiLang::question(this, tr("Call finishing"), tr("Finish current call?"),
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    emit endCall(cr, QStringLiteral("normal"));
    // With the id cleared, the next press of the button passes the request on instead of asking
    // again.
    AppGlobals::setCurrentCallId(QString());
}
