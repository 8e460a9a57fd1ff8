/*
 * Drives the softphone's call window: call states and texts handed in become visible rows, enabled
 * buttons and a fixed height, and clicks become signals. setButtonsEnable applies a call state to
 * the controls. setCurrentHolded moves the current call's texts, clock and door into the held
 * pane, and the copy and view methods bring them back. m_currentButtonMode decides what the
 * transfer button does. Rows with a share in the height keep it in a member that formulaHeight
 * adds up, so a change needs applyHeight afterwards. After transferComplete, m_transferred makes
 * setButtonsEnable, the clock and clearCurrent leave the result on screen.
 */
#include "callwidget.h"
#include "ui_callwidget.h"

#include "appglobals.h"
#include "calldialpad.h"
#include "callinfopanel.h"
#include "callinfostore.h"
#include "callitem.h"
#include "callmicbuttons.h"
#include "callthirdpartyview.h"
#include "callwidgetlook.h"
#include "callwindowplace.h"
#include "chatterlysettings.h"
#include "clipboardhelpers.h"
#include "dbconnection.h"
#include "hlmb_minicallwidget.h"
#include "hlmbi_moreinfoform.h"
#include "linkopener.h"
#include "pbxinfo.h"
#include "qmessageboxmultilang.h"
#include "userinfo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTextBrowser>

namespace {

// Shares of the window height in pixels, added by formulaHeight while their row is shown. The held
// pane may get the extra height of a user tag on top of its 160.
constexpr int kInfoHeight = 104;
constexpr int kHeldHeight = 160;
constexpr int kTransferRowHeight = 30;

} // namespace

// The PBX's display text of a call, shown as text; its web links stay links and open through the
// link opener only.
QString CallWidget::displayTextToHtml(const QString &text)
{
    // A link runs up to the next white space, quote or angle bracket, so a full stop or comma
    // right behind it becomes part of the link.
    static const QRegularExpression url(QStringLiteral("(https?://|www\\.)[^\\s<>\"']+"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString html;
    int from = 0;
    auto it = url.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The pieces are escaped one at a time because the match positions refer to the raw text;
        // escaping the whole text first would shift them. A less-than sign sent by the PBX thus
        // appears as a character and opens no tag.
        html += text.mid(from, m.capturedStart() - from).toHtmlEscaped();
        const QString link = m.captured().toHtmlEscaped();
        html += QStringLiteral("<a href=\"") + link + QStringLiteral("\">") + link + QStringLiteral("</a>");
        // With a link at positions 5 to 19, capturedEnd() is 20: the text before it was taken from
        // 0 with length 5, and the next piece starts at 20.
        from = m.capturedEnd();
    }
    // Takes the text behind the last link. Without a link, from is still 0 and the whole text is
    // escaped here.
    html += text.mid(from).toHtmlEscaped();
    return html;
}

CallWidget::CallWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::CallWidget), m_geometryTimer(new QTimer(this)), m_callTimer(new QTimer(this)),
      m_transferTimer(new QTimer(this)), m_blinkTimer(new QTimer(this)), m_moreInfo(new HLMBi_MoreInfoForm),
      m_moveToMenu(new QMenu(this)),
      m_alertOnIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/bell_red.png")),
      m_alertOffIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/baseline_notifications_gray_18dp.png"))
{
    // setupUi also connects the slots named on_object_signal by their names. Renaming a button in
    // the form or such a slot here cuts the connection without a compile error.
    ui->setupUi(this);
    // The three helpers work on the form's widgets, so they follow setupUi. They must exist before
    // the first applyHeight, because formulaHeight asks the dial pad and the three-party rows for
    // their heights.
    m_infoPanel = std::make_unique<CallInfoPanel>(ui, m_moreInfo);
    m_thirdParty = std::make_unique<CallThirdPartyView>(*this, ui);
    m_dialPad = std::make_unique<CallDialPad>(*this, ui);
    // An elapsed timer that was never started has no defined elapsed time; started here,
    // m_callTime can be read by adjustCallTimer before the first call.
    m_callTime.start();
    // A mouse event that no child takes ends at these two areas instead of going on to the window
    // behind them.
    ui->widget_buttons->setAttribute(Qt::WA_NoMousePropagation);
    ui->widget_main->setAttribute(Qt::WA_NoMousePropagation);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::X11BypassWindowManagerHint);
    // The window may pop up for a call while the user types elsewhere; showing it must not take
    // the keyboard from that application.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::NoFocus);
    // Tab reaches the buttons, a click never moves the keyboard onto one; a button lets Escape
    // and the dial-pad keys through to the window
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        button->setFocusPolicy(Qt::TabFocus);
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setAutoDefault(true);
    }
    ui->comboBox_choseNumber->setFocusPolicy(Qt::StrongFocus);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->textEdit_info, ui->textBrowser_userTag,
                                                        ui->textBrowser_userTag_holded})
        w->setFocusPolicy(Qt::ClickFocus);

    m_geometryTimer->setInterval(2000);
    m_geometryTimer->setTimerType(Qt::CoarseTimer);
    m_transferTimer->setInterval(2000);
    m_transferTimer->setTimerType(Qt::CoarseTimer);
    // The clock shows whole seconds, but ten ticks a second keep the shown second from lagging
    // visibly behind the real one.
    m_callTimer->setInterval(100);
    m_callTimer->setTimerType(Qt::PreciseTimer);
    connect(m_geometryTimer, &QTimer::timeout, this, &CallWidget::saveWindowGeometryToDb);
    connect(m_transferTimer, &QTimer::timeout, this, &CallWidget::onTransferStartTimerTimeout);
    connect(m_callTimer, &QTimer::timeout, this, &CallWidget::adjustCallTimer);
    // Call and hang-up are forwarded on the press, signal to signal, while the transfer, mute and
    // held-call buttons act on the release.
    connect(ui->pushButton_call, &QPushButton::pressed, this, &CallWidget::callButtonPressed);
    connect(ui->pushButton_envelope, &QPushButton::pressed, this, &CallWidget::sendMessageButtonPressed);
    connect(ui->pushButton_hangUp, &QPushButton::pressed, this, &CallWidget::hangUpButtonPressed);
    connect(ui->pushButton_park, &QPushButton::pressed, this, &CallWidget::parkButtonPressed);
    // The middle transfer button shares the handler of the current-call button;
    // m_currentButtonMode, not the button pressed, decides what happens.
    connect(ui->pushButton_transferMiddle, &QPushButton::pressed, this, &CallWidget::on_pushButton_current_released);
    connect(ui->pushButton_close, &QPushButton::released, this, [this] { QWidget::hide(); });
    for (QTextBrowser *browser : {ui->textBrowser_userTag, ui->textBrowser_userTag_holded}) {
        connect(browser, &QTextBrowser::anchorClicked, this, [](const QUrl &url) { LinkOpener::openLink(url); });
        browser->document()->setDocumentMargin(0);
    }

    applyStyle();
    setUpMovingByKeys();
    // the icon buttons keep the size the form gives them: the look's padding for a text would
    // make them taller than their rows
    for (QPushButton *b : {ui->pushButton_minimize, ui->pushButton_copyCalledNumber, ui->pushButton_copyCalledNumber_holded})
        b->setStyleSheet(QStringLiteral("QPushButton { min-height: 0px; padding: 0px; }"));

    ui->widget_buttons->setFixedHeight(55);
    setIsDoorIdExtNo(QString());
    ui->label_nonTarget->setAttribute(Qt::WA_TranslucentBackground);
    ui->pushButton_nonTargetDisconnectFlat->setAttribute(Qt::WA_TranslucentBackground);
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->pushButton_nonTargetDisconnect, ui->frame_3PY_join, ui->frame_3PY_call, ui->frame_3PY_call_small,
             ui->pushButton_ccTaskCompleted, ui->label_windowTitle, ui->label_CalledComment, ui->label_CalledNumber,
             ui->pushButton_copyCalledNumber, ui->label_RealCalledNumber, ui->label_suspended, ui->frame_holded,
             ui->pushButton_current, ui->pushButton_transferMiddle, ui->pushButton_close, ui->frame_userTag,
             ui->frame_userTag_holded, ui->frame_3PY_join_buttons, ui->pushButton_mute, ui->pushButton_moh,
             ui->widget_info, ui->pushButton_moveTo, ui->pushButton_joinHolded, ui->label_RealCalledNumber_holded,
             ui->frame_dialer, ui->pushButton_park, ui->pushButton_availibilityInform})
        w->hide();
    // The pane is hidden and also has no height; isHeldPaneShown looks at both.
    ui->frame_holded->setFixedHeight(0);
    ui->pushButton_call->setEnabled(false);
    ui->pushButton_hangUp->setEnabled(false);
    ui->pushButton_dialPadEnable->setEnabled(false);
    ui->label_timeElapsed->setText(QStringLiteral(" "));
    ui->label_notice->hide();
    m_blinkTimer->setSingleShot(true);
    m_blinkTimer->setTimerType(Qt::CoarseTimer);
    connect(m_blinkTimer, &QTimer::timeout, this, &CallWidget::restoreBackground);

    // the move-to button: a drop-down of the static conference rooms, drawn as two icons side by side
    ui->pushButton_moveTo->setMenu(m_moveToMenu);
    ui->pushButton_moveTo->setText(QString());
    QPixmap twoIcons(48, 24);
    twoIcons.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is turned into an icon; a pixmap
        // should not be used elsewhere while a painter is still active on it.
        QPainter painter(&twoIcons);
        painter.drawPixmap(0, 0, 24, 24,
                           QPixmap(QStringLiteral(":/Icons/dialquin/Resources/UI/baseline_phone_in_talk_black_24dp.png")));
        painter.drawPixmap(24, 0, 24, 24,
                           QPixmap(QStringLiteral(":/Icons/dialquin/Resources/UI/baseline_group_add_black_24dp.png")));
    }
    ui->pushButton_moveTo->setIcon(QIcon(twoIcons));
    ui->pushButton_moveTo->setIconSize(QSize(48, 24));

    // a press anywhere on the window gives it the keyboard
    installEventFilter(this);
    // This reaches the children that exist now. A widget added to the window later needs the
    // filter installed on its own.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    resize(400, height());
    applyHeight();
    // These two calls settle the starting state: idle, outside the console, with the rows that
    // only the plain window shows. setConsoleMode comes last because it also recomputes the
    // height.
    showConnectionState(true);
    setConsoleMode(false);
}

CallWidget::~CallWidget()
{
    m_geometryTimer->stop();
    m_transferTimer->stop();
    // This form was created without a parent, so nothing else in Qt's ownership tree deletes it.
    // The helpers held by unique_ptr are destroyed after this body and therefore must not touch ui
    // or m_moreInfo in their destructors.
    delete m_moreInfo;
    delete ui;
}

// Formats a duration as minutes and seconds, with hours in front only from the first full hour.
// 65000 ms gives 01:05; 3725000 ms gives h = 1, m = 125000 / 60000 = 2 and s = 5000 / 1000 = 5, so
// 01:02:05. Parts of a second are cut off, not rounded.
QString CallWidget::elapsedText(qint64 ms)
{
    const qint64 h = ms / 3600000;
    const qint64 m = (ms - h * 3600000) / 60000;
    const qint64 s = (ms % 60000) / 1000;
    const QString hours = h != 0 ? QStringLiteral("%1:").arg(h, 2, 10, QLatin1Char('0')) : QString();
    return QStringLiteral("%1%2:%3").arg(hours).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

// The PBX types with these two prefixes allow a transfer even when the general setting is off. The
// answer decides whether the current-call button first holds the call or redirects it, and whether
// the middle transfer button appears at all.
bool CallWidget::isTransferAllowed()
{
    const QString type = PBXInfo::pbxType();
    return PBXInfo::isTransferEnabled() || type.startsWith(QLatin1String("WQ")) ||
           type.startsWith(QLatin1String("ZOR"));
}

void CallWidget::setSettings(ChatterlySettings *settings)
{
    mSettings = settings;
}

void CallWidget::setPlaceAnchor(QWidget *anchor)
{
    m_placeAnchor = anchor;
}

// ---- look and size ------------------------------------------------------------------------------

void CallWidget::applyStyle()
{
    CallWidgetLook::apply(this, ui);
}

// Adds the base height and the shares of the rows shown now. Outside the console with a held call
// without tag and the transfer row this is 170 + 160 + 30 = 360. The result becomes a fixed
// height, so a row whose share is missing here gets squeezed or cut off.
int CallWidget::formulaHeight() const
{
    return (m_consoleMode ? 150 : 170) + (m_infoShown ? kInfoHeight : 0) + m_dialPad->height() + m_heldHeight +
           m_transferRowHeight + m_currentHeight + m_thirdParty->height() + m_noticeHeight;
}

// Must run after a change to any of the height members, since the window has a fixed height and
// does not grow by itself.
void CallWidget::applyHeight()
{
    // fitted: what the rows shown now need, never more than designed
    const int fitted = m_displayFitted ? layout()->totalMinimumSize().height() : formulaHeight();
    // With a formula height of 360, a fitted window whose layout needs 310 becomes 310; one whose
    // layout asks for 400 stays at 360.
    setFixedHeight(qMin(formulaHeight(), fitted));
}

// Qt posts a layout request after a child was shown, hidden or resized. Without this a fitted
// window would keep its old height until something else called applyHeight. The event still goes
// on to QWidget.
bool CallWidget::event(QEvent *event)
{
    // a row shown or hidden changes what a fitted box needs
    if (event->type() == QEvent::LayoutRequest && m_displayFitted)
        applyHeight();
    return QWidget::event(event);
}

// Folds the frame only. The caller also has to set m_heldHeight to 0 and call applyHeight,
// otherwise the window keeps an empty gap where the pane was.
void CallWidget::collapseHeldPane()
{
    ui->frame_holded->setFixedHeight(0);
    ui->frame_holded->hide();
}

// Returns early in the console, so the button sizes chosen there are not overwritten by the small
// ones of the plain window.
void CallWidget::fixCallButtons()
{
    if (m_consoleMode)
        return;
    ui->pushButton_call->setFixedSize(110, 26);
    ui->pushButton_hangUp->setFixedSize(110, 26);
}

void CallWidget::setButtonFixedSize()
{
    fixCallButtons();
}

void CallWidget::setWidgetBackground(const QString &colour)
{
    ui->widget_title->setStyleSheet(QStringLiteral("background: ") + colour + QStringLiteral(";"));
}

void CallWidget::restoreBackground()
{
    // back to whatever the look paints behind the title row
    ui->widget_title->setStyleSheet(QString());
}

// ---- console hooks ------------------------------------------------------------------------------

void CallWidget::setConsoleMode(bool on)
{
    // Set before anything else: showConnectionState does nothing outside the console, and
    // formulaHeight picks its base of 150 or 170 by this flag.
    m_consoleMode = on;
    // inside the console no coloured border frames the window
    ui->verticalLayout_window->setContentsMargins(on ? QMargins() : QMargins(2, 2, 2, 2));
    if (on) {
        setFixedWidth(380);
        // Outside the console showConnectionState only remembers the idle flag, so the remembered
        // state is painted now.
        showConnectionState(m_idleShown);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{ui->frame_comboBox, ui->comboBox_choseNumber, ui->widget_title,
                                                        ui->pushButton_envelope, ui->pushButton_info,
                                                        ui->textBrowser_userTag, ui->textBrowser_userTag_holded})
        w->setVisible(!on);
    if (on)
        ui->pushButton_availibilityInform->hide();
    ui->frame_info->setVisible(on);
    applyHeight();
    update();
}

void CallWidget::setLargeButtonSizes()
{
    CallWidgetLook::setLargeButtonSizes(ui);
}

// Makes the panel a second set of controls: its signals are passed on as the window's own, so
// receivers need not know where the press came from. A null panel ends the mirroring of texts and
// button states, as the calls to it are guarded by m_mini.
void CallWidget::setMiniCallWidget(HLMB_MiniCallWidget *panel)
{
    m_mini = panel;
    if (!panel)
        return;
    connect(panel, &HLMB_MiniCallWidget::answerCall, this, &CallWidget::callButtonPressed);
    connect(panel, &HLMB_MiniCallWidget::hangUpCall, this, &CallWidget::hangUpButtonPressed);
    connect(panel, &HLMB_MiniCallWidget::changeMute, this, &CallWidget::muteButtonPressed);
}

void CallWidget::onConnectionWithPBXchanged(bool connected)
{
    // Stored first, since showConnectionState and refreshMoveToButton both read it. The idle texts
    // change only while no call is shown; during a call the party stays in the labels.
    m_connectedWithPBX = connected;
    if (m_idleShown)
        showConnectionState(true);
    // A lost connection empties the list of conference rooms. The entries come back through
    // setStaticConferenceEnable, not through the connection itself.
    if (!connected)
        clearMoveToMenu();
    refreshMoveToButton();
}

void CallWidget::showConnectionState(bool idle)
{
    // Remembered outside the console too, so that setConsoleMode and cancelJoin can repeat the
    // last state.
    m_idleShown = idle;
    if (!m_consoleMode)
        return;
    if (idle) {
        ui->label_CalledNumber->setVisible(!m_connectedWithPBX);
        if (m_connectedWithPBX) {
            QSettings settings;
            settings.beginGroup(QStringLiteral("User"));
            setCommentLabel(settings.value(QStringLiteral("Comment")).toString());
            // Has to follow setCommentLabel, which resets this flag for any text it writes. The
            // flag is what lets the next call remove the user's own name.
            m_ownCommentShown = true;
            ui->label_CalledComment->show();
        } else {
            ui->label_CalledNumber->setStyleSheet(QStringLiteral("QLabel {color:red;}"));
            ui->label_CalledNumber->setText(tr("Disconnected from PBX"));
            // The label now holds a message and no number, so the last party's number must not
            // remain available for copying or to getCalledNumber.
            m_shownNumber.clear();
        }
        return;
    }
    // a caller the PBX gives no name for is never shown under the user's own
    if (m_ownCommentShown)
        setCommentLabel(QString());
    // The idle branch may have left the label red, so a call gives it a colour of its own again.
    if (CallWidgetLook::isDark())
        ui->label_CalledNumber->setStyleSheet(
            QStringLiteral("QLabel {color:%1}").arg(palette().color(QPalette::Text).name()));
    else
        ui->label_CalledNumber->setStyleSheet(QStringLiteral("QLabel {color:green;}"));
}

// ---- call state ---------------------------------------------------------------------------------

void CallWidget::setButtonsEnable(QSharedPointer<CallItem> callItem, bool isVoipOrVOV)
{
    Q_UNUSED(isVoipOrVOV)
    if (m_transferred || !callItem)
        return;
    const int state = callItem->state;
    showConnectionState(false);
    m_callState = state;
    // Controls that belong to certain states are hidden first; offerPark, setJoinButtonVisible and
    // refreshMoveToButton bring them back where the new state allows it.
    ui->pushButton_park->hide();
    ui->horizontalSpacer_holdedButtons->changeSize(0, 5, QSizePolicy::Expanding, QSizePolicy::Minimum);
    ui->horizontalLayout_holdedButtons->invalidate();
    ui->pushButton_joinHolded->hide();

    // one row of the table of states: what each control does in that state
    struct Row
    {
        // The rows below are filled by position, so a new field or a changed order must be carried
        // through each of them. The two hide fields work one way: true hides the button, false
        // leaves it as it was.
        bool call, hangUp, muteMoh, info, dialPad, envelope, hideCurrent, hideTransfer;
        bool miniAnswer, miniMic, miniHangUp;
    };
    const auto apply = [this](const Row &r) {
        ui->pushButton_availibilityInform->hide();
        ui->pushButton_call->setEnabled(r.call);
        ui->pushButton_hangUp->setEnabled(r.hangUp);
        ui->pushButton_mute->setEnabled(r.muteMoh);
        ui->pushButton_moh->setEnabled(r.muteMoh);
        ui->pushButton_info->setEnabled(r.info);
        ui->pushButton_dialPadEnable->setEnabled(r.dialPad);
        // A state without dial pad also closes an open one; disabling its button alone would leave
        // the digits usable.
        if (!r.dialPad)
            dialPadHide(true);
        ui->pushButton_envelope->setEnabled(r.envelope);
        if (r.hideCurrent)
            ui->pushButton_current->hide();
        if (r.hideTransfer)
            hideTransferButton();
        if (m_mini) {
            // The mini panel knows its buttons by number: 1 answers, 2 hangs up and 3 is the
            // microphone.
            m_mini->setButtonEnable(1, r.miniAnswer);
            m_mini->setButtonEnable(3, r.miniMic);
            m_mini->setButtonEnable(2, r.miniHangUp);
        }
    };
    // Parking needs a configured parking number and is not offered for a conference.
    const auto offerPark = [this] {
        if (!AppGlobals::parkingNumber().isEmpty() && !m_conferenceCall)
            ui->pushButton_park->show();
    };

    switch (state) {
    case MakeCall_ST:
        // Rows left over from an earlier three-party call go away, but the stored names stay for a
        // showCall that comes without any.
        clear3PY(true);
        apply({false, true, false, false, false, false, true, false, false, false, true});
        break;
    case NewCall_ST:
        clear3PY(true);
        // While a call rings in, call and hang-up are both enabled, so it can be answered or
        // refused, and parking is offered before it is answered.
        apply({true, true, false, true, false, true, false, false, true, false, true});
        offerPark();
        break;
    case Connect_ST:
        apply({false, true, true, true, true, true, false, false, false, true, true});
        offerPark();
        setJoinButtonVisible(!callItem->joined);
        break;
    case Alerting_ST:
        apply({false, true, false, true, false, true, false, false, false, false, true});
        // The check waits three seconds and tests the state again when it runs, because the call
        // may have been answered or ended in the meantime.
        QTimer::singleShot(3000, this, &CallWidget::checkAvailability);
        break;
    case Proceeding_ST:
        apply({false, true, false, true, false, true, false, false, false, false, true});
        break;
    case Echo_ST:
        apply({true, true, false, false, false, false, true, false, true, false, true});
        break;
    case Disconnect_ST:
        apply({false, true, false, false, false, false, true, true, false, false, false});
        break;
    case HoldOn_ST:
        apply({false, false, false, false, false, false, true, true, false, false, false});
        break;
    case Release_ST:
        // Ends the conference mode first; in the console this also shows the call and hang-up
        // buttons again that a created group had hidden.
        if (m_conferenceCall)
            setConferenceCall(false);
        apply({false, false, false, false, false, false, true, true, false, false, false});
        break;
    case NoCallState:
        resetPanes();
        // The calls of a transfer asked for are gone: its hang-up, due 2 s after the press,
        // would end whatever call came since (the user's next dial).
        m_transferTimer->stop();
        m_transferStarted = false;
        clear3PY(true);
        // Without a call both buttons are enabled in the plain window and disabled in the console.
        apply({!m_consoleMode, !m_consoleMode, false, true, false, true, false, false, false, false, false});
        // the words of a window without a call, whatever the last call's states left on its
        // buttons (the console keeps the window in sight between calls)
        setCallButtonText(tr("Call"));
        setHangUpButtonText(tr("Hang up"));
        // Brings back the frame that transferComplete hides to make room for its result.
        ui->frame_contactsNumber->show();
        // The start of this method left the idle look, as it does for any state; a window without
        // a call has to enter it again, after the labels were reset.
        showConnectionState(true);
        break;
    default:
        break;
    }

    // Depends on m_callState stored above: the conference rooms are offered in the connected state
    // alone.
    refreshMoveToButton();
    if (m_mini)
        m_mini->setCallVisible(state != NoCallState);
    fixCallButtons();
    update();
}

void CallWidget::hideMiniCall()
{
    if (m_mini)
        m_mini->setCallVisible(false);
}

// Offers the bell that reports when the called party becomes available. It gives up when the call
// no longer alerts, no number is shown, the number is not found, the entry's type does not begin
// with Subscriber or its id is empty.
void CallWidget::checkAvailability()
{
    if (!openDatabase())
        return;
    if (m_callState != Alerting_ST || m_shownNumber.trimmed().isEmpty())
        return;
    QString idExt;
    QString type;
    if (!CallInfoStore::findSubscriber(m_infoPanel->database(), m_shownNumber.trimmed(), &idExt, &type))
        return;
    if (!type.startsWith(QLatin1String("Subscriber")) || idExt.isEmpty())
        return;
    // Kept for the bell's release handler, which switches the alert of this id on or off.
    m_alertIdExt = idExt;
    ui->pushButton_availibilityInform->setIcon(AppGlobals::statusAlert(idExt) ? m_alertOnIcon : m_alertOffIcon);
    if (!m_consoleMode)
        ui->pushButton_availibilityInform->show();
}

// ---- durations ----------------------------------------------------------------------------------

void CallWidget::adjustCallTimer()
{
    // transferComplete has emptied the clock label; a tick that still arrives would write a time
    // into its result.
    if (m_transferred)
        return;
    // clearCurrent sets this flag while the timer may go on for the held pane, as one timer paints
    // both clocks. The current clock then stays blank and the held one keeps counting.
    if (m_currentTimerOff) {
        ui->label_timeElapsed->setText(QStringLiteral(" "));
        if (m_mini)
            m_mini->setCallTimeText(QString());
    } else {
        const QString text = elapsedText(m_callTime.elapsed());
        ui->label_timeElapsed->setText(text);
        if (m_mini)
            m_mini->setCallTimeText(text);
    }
    if (!m_heldTimerOff && m_heldTime.isValid())
        ui->label_timeElapsed_holded->setText(elapsedText(m_heldTime.elapsed()));
}

// Starts the clock of a new call at zero. startCallTimer leaves the start time alone and so
// continues a call already running.
void CallWidget::setCallTimerOn()
{
    m_callTimer->stop();
    m_callTime.restart();
    m_currentTimerOff = false;
    m_callTimer->start();
}

// Resumes painting with the start time as it is, for example one brought over by
// copyHoldedTimeToCurrent.
void CallWidget::startCallTimer()
{
    m_callTimer->start();
    m_currentTimerOff = false;
}

// Stops the painting of both clocks, which keep their last text. The start times stay, so a later
// startCallTimer shows the full duration, including the time in between.
void CallWidget::stopCallTimer()
{
    m_callTimer->stop();
}

void CallWidget::setCallTimerOff()
{
    m_callTimer->stop();
}

// Copies the start time, not the text: a held call that began 90 seconds ago shows 01:30 in the
// current pane at the next tick and counts on from there.
void CallWidget::copyHoldedTimeToCurrent()
{
    m_callTime = m_heldTime;
}

// ---- texts of the parties -----------------------------------------------------------------------

void CallWidget::setCommentLabel(const QString &text)
{
    // Any text written here replaces the user's own name; the one caller that shows that name sets
    // the flag again afterwards.
    m_ownCommentShown = false;
    // The member keeps the raw name and the label gets the escaped one. Other methods pass the raw
    // name on or escape it themselves, so escaping it here as well would show entities twice.
    m_calledComment = text;
    ui->label_CalledComment->setText(text.toHtmlEscaped());
}

// Keeps the raw number in m_shownNumber beside the escaped label text. Code that needs the number
// reads the member, because the label can also hold a hint or a message.
void CallWidget::setNumberLabel(const QString &number)
{
    m_shownNumber = number;
    ui->label_CalledNumber->setText(number.toHtmlEscaped());
}

void CallWidget::changeCalledComment(const QString &comment)
{
    setCommentLabel(comment);
    ui->label_CalledComment->show();
    if (m_mini)
        m_mini->changeCalledComment(comment);
}

void CallWidget::changeCalledNumber(const QString &number)
{
    setNumberLabel(number);
    // Separate from m_shownNumber: clearCurrent empties the shown number but leaves this one,
    // which showInfo falls back on. clearLabels empties both.
    m_calledNumber = number;
    ui->label_CalledNumber->show();
    if (m_mini)
        m_mini->changeCalledNumber(number);
    ui->pushButton_copyCalledNumber->setVisible(!number.trimmed().isEmpty());
    if (m_consoleMode)
        m_infoPanel->showLine(number);
}

void CallWidget::changeRealCalledNumber(const QString &number)
{
    //: the number the caller dialled, shown under the caller in the call window
    ui->label_RealCalledNumber->setText(tr("Called: %1").arg(number).toHtmlEscaped());
    ui->label_RealCalledNumber->show();
}

// Name and number give Suspended: Sales (102), a number alone gives Suspended: 102, and with both
// empty the line disappears. The two-argument arg() fills both places in one pass, so a percent
// sign followed by a digit inside the name is not replaced.
void CallWidget::changeSuspendedComment(const QString &comment, const QString &number)
{
    if (!comment.isEmpty() || !number.isEmpty()) {
        QString text;
        if (comment.isEmpty() || number.isEmpty())
            //: %1 is the name or the number of the held party
            text = tr("Suspended: %1").arg(comment.isEmpty() ? number : comment);
        else
            //: %1 is the name of the held party and %2 its number
            text = tr("Suspended: %1 (%2)").arg(comment, number);
        ui->label_suspended->setText(text);
        ui->label_suspended->show();
    } else {
        ui->label_suspended->clear();
        ui->label_suspended->hide();
    }
}

void CallWidget::setCurrentCallStateText(const QString &text)
{
    // After a completed transfer, late state texts are dropped so that they do not appear above
    // the result.
    if (m_transferred)
        return;
    ui->label_currentState->setText(text);
    if (m_mini)
        m_mini->setCallStatusText(text);
}

// The text is set before the height is read, since the size hint depends on it. An empty text
// hides the row and gives its height back.
void CallWidget::showNotice(const QString &text)
{
    ui->label_notice->setText(text);
    ui->label_notice->setVisible(!text.isEmpty());
    m_noticeHeight = text.isEmpty() ? 0 : ui->label_notice->sizeHint().height();
    applyHeight();
}

// isHidden() tells whether the label itself was hidden. isVisible() would also be false while the
// whole window is closed, and a waiting notice would be lost to the caller.
QString CallWidget::notice() const
{
    return ui->label_notice->isHidden() ? QString() : ui->label_notice->text();
}

QString CallWidget::getCalledNumber() const
{
    return m_shownNumber;
}

QString CallWidget::getCalledComment() const
{
    return m_calledComment;
}

QWidget *CallWidget::getMainWidget() const
{
    return ui->widget_main;
}

// Stores the door of the current call; the button exists for the user only while there is an id to
// open.
void CallWidget::setIsDoorIdExtNo(const QString &doorId)
{
    m_doorId = doorId;
    ui->pushButton_openDoor->setVisible(!doorId.isEmpty());
}

void CallWidget::setCallButtonText(const QString &text)
{
    ui->pushButton_call->setText(text);
}

void CallWidget::setHangUpButtonText(const QString &text)
{
    ui->pushButton_hangUp->setText(text);
}

void CallWidget::addNumberToCombo(const QVariant &data, const QString &text)
{
    ui->comboBox_choseNumber->addItem(QIcon(), text, data);
}

void CallWidget::clearNumbersCombo()
{
    ui->comboBox_choseNumber->clear();
}

// Without an entry the current data is an invalid variant and the result an empty string, which
// makes showInfo use the called number.
QString CallWidget::getSelectedNumber() const
{
    return ui->comboBox_choseNumber->currentData().toString();
}

void CallWidget::showComboChooseNo()
{
    if (m_consoleMode)
        return;
    ui->frame_comboBox->show();
    ui->label_CalledNumber->hide();
    ui->pushButton_copyCalledNumber->hide();
}

// The number label and its copy button return only when there is a number to show;
// showComboChooseNo had hidden them.
void CallWidget::hideComboChooseNo()
{
    ui->frame_comboBox->hide();
    if (!m_shownNumber.trimmed().isEmpty()) {
        ui->label_CalledNumber->show();
        ui->pushButton_copyCalledNumber->show();
    }
}

// ---- resets -------------------------------------------------------------------------------------

void CallWidget::clearCurrent(bool doNotShowText)
{
    // The result of a completed transfer stays on screen.
    if (m_transferred)
        return;
    setCommentLabel(QStringLiteral(" "));
    ui->label_info_line->clear();
    ui->label_RealCalledNumber->setText(QStringLiteral(" "));
    m_shownNumber.clear();
    // Written straight into the label because this is markup and no number: setNumberLabel would
    // escape it and store it as the shown number.
    ui->label_CalledNumber->setText(
        doNotShowText ? QString()
                      : QStringLiteral("<html><head/><body><p><span style=\" font-size:10pt;; font-weight:400;\"><b>") +
                            tr("Find contact to call in contact list") +
                            QStringLiteral("</b></span></p></body></html>"));
    ui->label_CalledNumber->show();
    ui->pushButton_copyCalledNumber->hide();
    ui->pushButton_current->hide();
    ui->pushButton_openDoor->hide();
    ui->label_currentState->clear();
    ui->label_suspended->clear();
    ui->textBrowser_userTag->clear();
    m_callTime.restart();
    // Blanks the current clock without stopping the timer, which the held pane's clock may still
    // need.
    m_currentTimerOff = true;
    m_holdStartFlag = false;
}

// With hide false the texts go but the pane keeps its place and height; with hide true it is
// folded and its height, including any tag extra, is given back.
void CallWidget::clearHolded(bool hide)
{
    ui->label_CalledComment_holded->setText(QStringLiteral(" "));
    ui->label_CalledNumber_holded->setText(QStringLiteral(" "));
    ui->label_RealCalledNumber_holded->setText(QStringLiteral(" "));
    ui->pushButton_transferMiddle->hide();
    m_transferRowHeight = 0;
    ui->textBrowser_userTag_holded->clear();
    if (hide) {
        collapseHeldPane();
        m_heldHeight = 0;
        applyHeight();
    }
    m_holdStartFlag = false;
}

// Unlike clearCurrent this also works after a completed transfer, forgets m_calledNumber and
// leaves the labels without the hint to pick a contact.
void CallWidget::clearLabels()
{
    setCommentLabel(QString());
    ui->label_info_line->clear();
    setNumberLabel(QString());
    ui->pushButton_copyCalledNumber->hide();
    m_calledNumber.clear();
    ui->label_RealCalledNumber->clear();
    ui->label_timeElapsed->clear();
    ui->label_windowTitle->clear();
    ui->label_suspended->clear();
    ui->label_currentState->clear();
    ui->textBrowser_userTag->clear();
    if (m_mini) {
        m_mini->setCallTimeText(QString());
        m_mini->setCallStatusText(QString());
        m_mini->changeCalledComment(QString());
    }
}

// Goes by the frame, not by its texts: after clearHolded(false) a pane that was shown still counts
// as not cleared.
bool CallWidget::isHoldedCleared() const
{
    return ui->frame_holded->isHidden();
}

void CallWidget::hideCurrentButton()
{
    ui->pushButton_current->hide();
}

void CallWidget::hideTransferButton()
{
    ui->pushButton_transferMiddle->hide();
    m_transferRowHeight = 0;
    applyHeight();
}

// ---- held pane ----------------------------------------------------------------------------------

void CallWidget::setCurrentHolded()
{
    // The raw name and number go into the held labels, so reading them back for a join, a copy or
    // a comparison returns them unchanged.
    ui->label_CalledComment_holded->setText(m_calledComment);
    ui->label_CalledNumber_holded->setText(m_shownNumber);
    ui->label_RealCalledNumber_holded->setText(ui->label_RealCalledNumber->text());
    // Tested as plain text because the HTML of an empty document still holds its skeleton and is
    // never empty.
    if (!ui->textBrowser_userTag->toPlainText().isEmpty()) {
        ui->textBrowser_userTag_holded->setHtml(ui->textBrowser_userTag->toHtml());
        ui->frame_userTag_holded->show();
    } else {
        // a call held now without a tag of its own never keeps the tag of the call held before
        // (a swap holds the other call while the first one's pane still stands)
        ui->textBrowser_userTag_holded->clear();
    }
    // More than a caption: showsInHeldPane compares this text to tell a held call from one whose
    // pane already says it was disconnected.
    ui->label_holdedState->setText(tr("Holded:"));
    // The clock keeps the start of the call and does not begin with the hold: a call held after 90
    // seconds goes on in this pane from 01:30.
    m_heldTime = m_callTime;
    m_heldTimerOff = false;
    // Put aside for copyHoldedIsDoorToCurrent, because the next current call may set another door.
    m_heldDoorId = m_doorId;
    m_heldHeight = kHeldHeight + m_userTagExtra;
    ui->frame_holded->setFixedHeight(m_heldHeight);
    ui->frame_holded->show();
    applyHeight();
    ui->pushButton_holded->setText(tr("Return to holded"));
    m_holdStartFlag = false;
}

// Keeps the pane of an ended held call in view, with its clock frozen and its buttons disabled.
// showInHeldPane and setCurrentButtonToHold enable those buttons again for a later call.
void CallWidget::setHoldedReleased()
{
    ui->label_holdedState->setText(tr("Disconnected:"));
    ui->pushButton_holded->setEnabled(false);
    ui->pushButton_transferMiddle->hide();
    ui->pushButton_hangUp->setEnabled(true);
    ui->pushButton_joinHolded->setEnabled(false);
    ui->pushButton_current->hide();
    m_heldTimerOff = true;
    m_transferRowHeight = 0;
}

// Works once per hold: the held id is cleared after the move, so a second call would set an empty
// door and hide the button.
void CallWidget::copyHoldedIsDoorToCurrent()
{
    setIsDoorIdExtNo(m_heldDoorId);
    m_heldDoorId.clear();
}

void CallWidget::copyRealCalledToCurrent()
{
    ui->label_RealCalledNumber->setText(ui->label_RealCalledNumber_holded->text());
}

void CallWidget::copyUserTagToCurrent()
{
    ui->textBrowser_userTag->setHtml(ui->textBrowser_userTag_holded->toHtml());
}

CallPaneExtras CallWidget::heldPaneExtras() const
{
    CallPaneExtras extras;
    extras.realCalled = ui->label_RealCalledNumber_holded->text();
    // The tag stays empty when the pane has no text. Passing on the HTML of an empty document
    // would make showInHeldPane show a tag row with nothing in it.
    if (!ui->textBrowser_userTag_holded->toPlainText().isEmpty())
        extras.userTagHtml = ui->textBrowser_userTag_holded->toHtml();
    extras.doorId = m_heldDoorId;
    return extras;
}

// Takes a snapshot that showInHeldPane can put back. It carries the start of the clock rather than
// the shown text, so the time a call waits behind another is counted.
HeldPaneView CallWidget::heldPaneView() const
{
    HeldPaneView view;
    view.comment = ui->label_CalledComment_holded->text();
    view.number = ui->label_CalledNumber_holded->text();
    view.extras = heldPaneExtras();
    view.since = m_heldTime;
    return view;
}

// A frame folded to height 0 counts as not shown, even when it is not marked hidden.
bool CallWidget::isHeldPaneShown() const
{
    return !ui->frame_holded->isHidden() && ui->frame_holded->height() > 0;
}

// True when the pane stands for this call as a held one with its return button enabled. Name and
// number are compared; tag, door and clock do not count.
bool CallWidget::showsInHeldPane(const HeldPaneView &view) const
{
    return isHeldPaneShown() && ui->pushButton_holded->isEnabled() && ui->label_holdedState->text() == tr("Holded:")
           && ui->label_CalledComment_holded->text() == view.comment
           && ui->label_CalledNumber_holded->text() == view.number;
}

// Puts a saved view into the pane and undoes what setHoldedReleased left there: the state text,
// the stopped clock and the disabled buttons.
void CallWidget::showInHeldPane(const HeldPaneView &view)
{
    ui->label_CalledComment_holded->setText(view.comment);
    ui->label_CalledNumber_holded->setText(view.number);
    ui->label_RealCalledNumber_holded->setText(view.extras.realCalled);
    if (view.extras.userTagHtml.isEmpty()) {
        ui->textBrowser_userTag_holded->clear();
    } else {
        ui->textBrowser_userTag_holded->setHtml(view.extras.userTagHtml);
        ui->frame_userTag_holded->show();
    }
    ui->label_holdedState->setText(tr("Holded:"));
    m_heldTime = view.since;
    m_heldTimerOff = false;
    m_heldDoorId = view.extras.doorId;
    // Writes the time at once instead of leaving the previous call's time until the next tick. A
    // view whose clock was never started is not valid and writes none.
    if (m_heldTime.isValid())
        ui->label_timeElapsed_holded->setText(elapsedText(m_heldTime.elapsed()));
    m_heldHeight = kHeldHeight + m_userTagExtra;
    ui->frame_holded->setFixedHeight(m_heldHeight);
    ui->frame_holded->show();
    ui->pushButton_holded->setText(tr("Return to holded"));
    ui->pushButton_holded->setEnabled(true);
    ui->pushButton_joinHolded->setEnabled(true);
    applyHeight();
    m_holdStartFlag = false;
}

void CallWidget::showExtrasInCurrent(const CallPaneExtras &extras)
{
    ui->label_RealCalledNumber->setText(extras.realCalled);
    // The clearing methods leave a single blank in this label, so the text is trimmed before
    // deciding to show the row.
    if (!extras.realCalled.trimmed().isEmpty())
        ui->label_RealCalledNumber->show();
    if (extras.userTagHtml.isEmpty())
        ui->textBrowser_userTag->clear();
    else
        showUserTagHtml(true, extras.userTagHtml);
    setIsDoorIdExtNo(extras.doorId);
}

// Takes the PBX's plain text and converts it. showUserTagHtml expects finished HTML, so a tag
// taken from a pane goes there directly and is not escaped a second time.
void CallWidget::setUserTag(bool userTagForCurrent, const QString &data)
{
    showUserTagHtml(userTagForCurrent, displayTextToHtml(data));
}

void CallWidget::showUserTagHtml(bool current, const QString &html)
{
    if (current) {
        ui->textBrowser_userTag->setHtml(html);
        ui->frame_userTag->show();
    } else {
        ui->textBrowser_userTag_holded->setHtml(html);
        ui->frame_userTag_holded->show();
    }
    // The extra for the held pane takes effect when setCurrentHolded or showInHeldPane next
    // computes its height, whereas m_currentHeight counts with the applyHeight below.
    m_userTagExtra = kUserTagExtra;
    m_currentHeight = kCurrentHeight + kUserTagExtra;
    applyHeight();
}

// ---- conference look and enabling -----------------------------------------------------------------

void CallWidget::setConferenceCall(bool on)
{
    m_conferenceCall = on;
    if (on) {
        ui->pushButton_current->hide();
        ui->pushButton_park->hide();
        ui->pushButton_moh->hide();
        // In the console a created conference group leaves neither call nor hang-up button in the
        // window until the conference mode ends.
        if (m_consoleMode && m_conferenceGroupCreated) {
            ui->pushButton_hangUp->hide();
            ui->pushButton_call->hide();
        }
    } else {
        // The group flag ends with the conference, otherwise the next one would hide the buttons
        // without a group of its own.
        m_conferenceGroupCreated = false;
        if (m_consoleMode) {
            ui->pushButton_hangUp->show();
            ui->pushButton_call->show();
        }
    }
}

void CallWidget::setCallButtonDisabled(bool disabled)
{
    ui->pushButton_call->setDisabled(disabled);
    fixCallButtons();
    update();
}

void CallWidget::setHangUpButtonDisabled(bool disabled)
{
    ui->pushButton_hangUp->setDisabled(disabled);
    fixCallButtons();
    update();
}

void CallWidget::setMessageButtonDisabled(bool disabled)
{
    for (QPushButton *b : {ui->pushButton_info, ui->pushButton_dialPadEnable, ui->pushButton_mute, ui->pushButton_moh,
                           ui->pushButton_envelope})
        b->setDisabled(disabled);
    if (disabled)
        ui->frame_dialer->hide();
    fixCallButtons();
    update();
}

// The style sheet can select by the parked_state property, but Qt does not apply the rules again
// when a property changes. Unpolish and polish force that; without them the button would keep its
// old look.
void CallWidget::changeCallButtonState(CallButtonState state)
{
    m_callButtonState = state;
    ui->pushButton_call->setProperty("parked_state", state == Parked);
    ui->pushButton_call->style()->unpolish(ui->pushButton_call);
    ui->pushButton_call->style()->polish(ui->pushButton_call);
    ui->pushButton_call->update();
}

// ---- information panel --------------------------------------------------------------------------

bool CallWidget::openDatabase()
{
    return m_infoPanel->openDatabase();
}

// Follows the global setting: off folds the panel, on opens it and fills it for the current
// number. The height is recomputed only when the panel really changes, so repeated calls do not
// disturb the window.
void CallWidget::showInfo()
{
    if (!AppGlobals::isShowCallInfo()) {
        if (!ui->widget_info->isHidden()) {
            ui->widget_info->hide();
            m_infoShown = false;
            applyHeight();
        }
        return;
    }
    if (ui->widget_info->isHidden()) {
        ui->widget_info->show();
        m_infoShown = true;
        applyHeight();
    }
    QString number;
    // A number picked in the list wins while the list is shown. Otherwise, as in the console where
    // it is hidden, the called number is looked up.
    if (!ui->frame_comboBox->isHidden() && !ui->comboBox_choseNumber->isHidden())
        number = getSelectedNumber();
    if (number.isEmpty())
        number = m_calledNumber;
    qDebug() << "Szukam contactid dla: " << number;

    // Also receives m_contactId, the contact that the edit button opens.
    m_infoPanel->fill(number, &m_contactId);
}

void CallWidget::on_label_info_line_linkActivated(const QString &link)
{
    m_infoPanel->openMoreInfo(link);
}

// ---- transfer and hold results ------------------------------------------------------------------

void CallWidget::transferComplete(int isError)
{
    if (isError)
        qDebug() << "CallWidget::transferComplete" << "Transfer complete with " << "error" << isError;
    else
        qDebug() << "CallWidget::transferComplete" << "Transfer complete with " << "no errors";
    // On an error the panes stay untouched, since both calls may still be there, and the user gets
    // only the message.
    if (isError) {
        QMessageBoxMultiLang::critical(ui->frame_current, tr("Error while transfer call"),
                                       tr("Unfortunately the PBX was unable to transfer call."), QMessageBox::Ok,
                                       QMessageBox::Ok);
        return;
    }
    // From here on setButtonsEnable, the clock, the state text and clearCurrent return early, so
    // later events do not overwrite the result.
    m_transferred = true;
    // Both names are taken before the member is overwritten and clearHolded blanks the held label.
    const QString currentName = m_calledComment;
    const QString heldName = ui->label_CalledComment_holded->text();
    setNumberLabel(QString());
    ui->pushButton_copyCalledNumber->hide();
    ui->label_suspended->clear();
    ui->label_RealCalledNumber->clear();
    ui->label_timeElapsed->clear();
    //: %1 is the held party, %2 the party it was transferred to
    m_calledComment = tr("%1 transfered to %2").arg(heldName, currentName);
    // Set directly because setCommentLabel would escape the markup. The names are escaped one by
    // one, and m_calledComment keeps a plain version for callers.
    ui->label_CalledComment->setText(
        QStringLiteral("<html><head/><body><p><span style=\" font-size:14pt;\"><b>") + heldName.toHtmlEscaped() +
        QStringLiteral("</b></span><br><span style=\" font-size:10pt;\">") +
        //: stands between the held party's name and the name of the party it was transferred to
        tr("transfered to") +
        QStringLiteral("</span><br><span style=\" font-size:14pt;\">") + currentName.toHtmlEscaped() +
        QStringLiteral("</b></span></p></body></html>"));
    clearHolded(true);
    ui->pushButton_current->hide();
    ui->label_currentState->clear();
    ui->pushButton_info->setEnabled(false);
    ui->pushButton_dialPadEnable->setEnabled(false);
    ui->pushButton_mute->setEnabled(false);
    if (m_mini) {
        m_mini->setButtonEnable(3, false);
        m_mini->setCallTimeText(QString());
    }
    ui->label_timeElapsed->hide();
    ui->label_suspended->hide();
    ui->frame_contactsNumber->hide();
    m_transferRowHeight = 0;
    setMuteButtonVisible(false);
    applyHeight();
    update();
}

void CallWidget::holdError(int isError)
{
    if (!isError)
        return;
    QMessageBoxMultiLang::critical(ui->frame_current, tr("PBX ansver"), tr("Service unavailable"), QMessageBox::Ok,
                                   QMessageBox::Ok);
}

// ---- the current-call button ----------------------------------------------------------------------

void CallWidget::setCurrentButtonToHold()
{
    // A conference cannot be transferred from here, and after a completed transfer the button
    // stays hidden.
    if (m_conferenceCall || m_transferred)
        return;
    //: the call window's button that transfers the call (a verb)
    ui->pushButton_current->setText(tr("Transfer"));
    ui->pushButton_current->show();
    // The caption is the same in both cases, but the press differs: mode 0 holds the call as the
    // first step of a transfer, while mode 2 redirects it where the PBX does not allow that.
    m_currentButtonMode = isTransferAllowed() ? 0 : 2;
    ui->pushButton_holded->setEnabled(true);
    ui->pushButton_joinHolded->setEnabled(true);
    leaveHeldCall();
}

// Second step of a transfer, with one call held and another current. The middle button replaces
// the current-call button and brings its 30 pixels, and mode 1 makes a press connect the two
// parties. Where transfers are not allowed the buttons stay as they are.
void CallWidget::setCurrentButtonToTransfer()
{
    if (isTransferAllowed()) {
        ui->pushButton_current->setText(tr("Transfer"));
        ui->pushButton_current->hide();
        m_currentButtonMode = 1;
        ui->pushButton_transferMiddle->show();
        m_transferRowHeight = kTransferRowHeight;
        applyHeight();
    }
    m_holdStartFlag = false;
}

// For a ringing call: mode 2 sends the press to redirectCall, whatever isTransferAllowed says.
void CallWidget::setCurrentButtonToRedirect()
{
    //: the incoming call window's button that transfers the ringing call
    ui->pushButton_current->setText(tr("Transfer on ring"));
    ui->pushButton_current->show();
    m_currentButtonMode = 2;
    leaveHeldCall();
}

// Folds the held pane and the transfer row but keeps the pane's texts, unlike clearHolded. A
// window of 170 + 160 + 30 = 360 goes back to 170.
void CallWidget::leaveHeldCall()
{
    ui->pushButton_transferMiddle->hide();
    collapseHeldPane();
    m_heldHeight = 0;
    m_transferRowHeight = 0;
    applyHeight();
    m_holdStartFlag = false;
}

void CallWidget::on_pushButton_current_released()
{
    switch (m_currentButtonMode) {
    case 0:
        emit holdCall();
        break;
    case 1:
        // In a three-party call the other party has to leave before the transfer, so the request
        // carries the call reference and neither the transfer nor its timer starts here.
        if (m_thirdParty->isCallShown()) {
            emit directDisonnectNonTargetAndTransferRequest(m_thirdParty->callReference());
            break;
        }
        emit transferCall();
        m_transferStarted = true;
        // Gives the PBX two seconds before onTransferStartTimerTimeout hangs up. Pressing again
        // restarts the two seconds.
        m_transferTimer->start(2000);
        ui->pushButton_park->hide();
        break;
    case 2:
        ui->label_RealCalledNumber->setText(
            QStringLiteral("<html><font color=\"red\"; style=\"font-weight:600;\"><center>") +
            tr("Choose number to transfer.") + QStringLiteral("</center></font></html>"));
        emit redirectCall();
        m_transferStarted = true;
        // In this mode the timeout only resets m_transferStarted; nothing is hung up while the
        // user chooses a number.
        m_transferTimer->start(2000);
        break;
    default:
        break;
    }
}

// The timer repeats by default, so it is stopped here to fire once per press. The mode is read now
// and not at the press: if the button has changed its meaning since, no hang-up is sent.
void CallWidget::onTransferStartTimerTimeout()
{
    m_transferTimer->stop();
    m_transferStarted = false;
    if (m_currentButtonMode == 1)
        emit hangUpButtonPressed();
}

// ---- held call and 3PY ----------------------------------------------------------------------------

void CallWidget::on_pushButton_holded_released()
{
    emit retrieveCall(false);
}

void CallWidget::on_pushButton_joinHolded_released()
{
    // Stored before the signal goes out, because handling it may lead to a three-party view that
    // relies on these names. The held party becomes the target, the current one the party that can
    // be disconnected.
    m_thirdParty->setParties(ui->label_CalledComment_holded->text(), ui->label_CalledNumber_holded->text(),
                             m_calledComment, m_shownNumber);
    emit retrieveCall(true);
}

void CallWidget::setJoinButtonVisible(bool show)
{
    // The caller's wish is not enough: the user also needs the right to join calls and a working
    // softphone.
    if (show && UserInfo::canJoinCall() && UserInfo::isVoipAvailable()) {
        // A fixed spacer leaves the room to the join button; without the button the spacer expands
        // and fills the gap.
        ui->horizontalSpacer_holdedButtons->changeSize(0, 5, QSizePolicy::Fixed, QSizePolicy::Minimum);
        ui->pushButton_joinHolded->show();
    } else {
        ui->horizontalSpacer_holdedButtons->changeSize(0, 5, QSizePolicy::Expanding, QSizePolicy::Minimum);
        ui->pushButton_joinHolded->hide();
    }
    // A layout does not notice changeSize on a spacer by itself; it has to be invalidated to use
    // the new size.
    ui->horizontalLayout_holdedButtons->invalidate();
}

void CallWidget::set3PYjoinView(const QString &targetName, const QString &targetNumber, const QString &nonTargetName,
                                const QString &nonTargetNumber, const QString &cr)
{
    m_thirdParty->showJoinOffer(targetName, targetNumber, nonTargetName, nonTargetNumber, cr);
}

void CallWidget::set3PYcallView(const QString &cr, const QString &name, const QString &number)
{
    m_thirdParty->showCall(cr, name, number);
}

void CallWidget::clear3PY(bool doNotClearNames)
{
    m_thirdParty->clear(doNotClearNames);
}

void CallWidget::cancelJoin(bool doNotClearNames)
{
    m_thirdParty->cancelJoin(doNotClearNames);
}

void CallWidget::on_pushButton_join3PY_released()
{
    emit join3PY(m_thirdParty->callReference(), tr("Join to call"));
}

void CallWidget::on_pushButton_cancelJoin_released()
{
    // A cancel by the user keeps the names, while the timeout of the offer drops them.
    cancelJoin(true);
}

void CallWidget::on_pushButton_targetDisconnect_released()
{
    emit sendFacility3PY(m_thirdParty->callReference(), QStringLiteral("DiscTarget"));
}

void CallWidget::on_pushButton_nonTargetDisconnect_released()
{
    emit sendFacility3PY(m_thirdParty->callReference(), QStringLiteral("DiscNonTarget"));
}

void CallWidget::on_pushButton_nonTargetDisconnectFlat_released()
{
    emit sendFacility3PY(m_thirdParty->callReference(), QStringLiteral("DiscNonTarget"));
}

// ---- dial pad -------------------------------------------------------------------------------------

void CallWidget::on_pushButton_dialPadEnable_released()
{
    m_dialPad->toggle();
}

void CallWidget::dialPadHide(bool hide)
{
    m_dialPad->setHidden(hide);
}

// The pad buttons all come through here, so a digit is sent as a tone and also added to the pad's
// display.
void CallWidget::dialPadDigitPressed(const QString &digit)
{
    emit sendDTMF(digit);
    m_dialPad->addDigit(digit);
}

void CallWidget::on_pushButton_d0_released() { dialPadDigitPressed(QStringLiteral("0")); }
void CallWidget::on_pushButton_d1_released() { dialPadDigitPressed(QStringLiteral("1")); }
void CallWidget::on_pushButton_d2_released() { dialPadDigitPressed(QStringLiteral("2")); }
void CallWidget::on_pushButton_d3_released() { dialPadDigitPressed(QStringLiteral("3")); }
void CallWidget::on_pushButton_d4_released() { dialPadDigitPressed(QStringLiteral("4")); }
void CallWidget::on_pushButton_d5_released() { dialPadDigitPressed(QStringLiteral("5")); }
void CallWidget::on_pushButton_d6_released() { dialPadDigitPressed(QStringLiteral("6")); }
void CallWidget::on_pushButton_d7_released() { dialPadDigitPressed(QStringLiteral("7")); }
void CallWidget::on_pushButton_d8_released() { dialPadDigitPressed(QStringLiteral("8")); }
void CallWidget::on_pushButton_d9_released() { dialPadDigitPressed(QStringLiteral("9")); }
void CallWidget::on_pushButton_ds_released() { dialPadDigitPressed(QStringLiteral("*")); }
void CallWidget::on_pushButton_dh_released() { dialPadDigitPressed(QStringLiteral("#")); }

// ---- microphone and music on hold ----------------------------------------------------------------

void CallWidget::on_pushButton_mute_released()
{
    emit muteButtonPressed();
}

void CallWidget::on_pushButton_moh_released()
{
    emit mohButtonPressed();
}

void CallWidget::changeMuteButtonIcon(bool mute)
{
    CallMicButtons::showMute(ui, m_mini, mute, !m_thirdParty->isCallShown());
}

void CallWidget::changeMohButtonIcon(bool moh)
{
    CallMicButtons::showMusic(ui, moh);
}

void CallWidget::setMuteButtonVisible(bool visible)
{
    CallMicButtons::reset(ui, m_mini, visible);
    // The microphone buttons were shown or hidden, which can change the height a fitted window
    // needs.
    applyHeight();
}

// ---- static conferences ----------------------------------------------------------------------------

void CallWidget::setStaticConferenceEnable(bool enable, const QString &id, const QString &name, const QString &number)
{
    if (enable) {
        QAction *action = m_moveToMenu->addAction(name.isEmpty() ? number : name);
        // The id identifies the entry for removal; the menu shows the name, or the number when the
        // name is empty.
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, number] { emit redirectCallRequested(number); });
    } else {
        // Works on a copy of the list, so removing an entry does not upset the loop, and entries
        // sharing the id all go.
        const QList<QAction *> actions = m_moveToMenu->actions();
        for (QAction *action : actions) {
            if (action->data().toString() == id) {
                m_moveToMenu->removeAction(action);
                // Deleted later because the action may still be in the middle of its own signal.
                // It has already left the menu, so refreshMoveToButton does not count it.
                action->deleteLater();
            }
        }
    }
    refreshMoveToButton();
}

// Needs a connection to the PBX, a connected call and at least one room. It has to be called after
// a change to any of the three, as nothing watches them.
void CallWidget::refreshMoveToButton()
{
    ui->pushButton_moveTo->setVisible(m_connectedWithPBX && m_callState == Connect_ST &&
                                      !m_moveToMenu->actions().isEmpty());
}

// Does not update the button; the caller follows with refreshMoveToButton.
void CallWidget::clearMoveToMenu()
{
    const QList<QAction *> actions = m_moveToMenu->actions();
    for (QAction *action : actions) {
        m_moveToMenu->removeAction(action);
        action->deleteLater();
    }
}

// ---- park, door, call-centre call, contact ---------------------------------------------------------

void CallWidget::on_pushButton_openDoor_released()
{
    if (m_doorId.isEmpty()) {
        qDebug() << "CallWidget::on_pushButton_openDoor_released"
                 << "ERROR: cos nie tak, mam puste isDoorIdExtNo a powinienem otworzyc drzwi - przycisk nie powinien "
                    "byc widoczny";
        return;
    }
    emit doDefaultStuffWithTheDoor(m_doorId);
}

// Keeps the number for the task-completed button, which sends it on, and shows that button outside
// the console. setCcCall sets the flag alone and shows nothing.
void CallWidget::setCallAsCcCall(const QString &cr, const QString &number)
{
    m_ccCr = cr;
    m_ccNumber = number;
    m_ccCall = true;
    ui->pushButton_ccTaskCompleted->setVisible(!m_consoleMode);
    update();
}

void CallWidget::setCcCall()
{
    m_ccCall = true;
}

void CallWidget::on_pushButton_ccTaskCompleted_pressed()
{
    emit setCallAsCallBack(m_ccNumber);
}

// Uses the contact found by the last filling of the information panel; without one the press does
// nothing.
void CallWidget::on_pushButton_editContact_released()
{
    if (!m_contactId.isEmpty())
        emit editContactRequest(m_contactId, true);
}

// Copies the stored number, since the label may hold escaped text or a hint.
void CallWidget::on_pushButton_copyCalledNumber_released()
{
    copyTextToClipboard(m_shownNumber);
}

void CallWidget::on_pushButton_copyCalledNumber_holded_released()
{
    copyTextToClipboard(ui->label_CalledNumber_holded->text());
}

void CallWidget::on_pushButton_availibilityInform_released()
{
    // The current state comes from AppGlobals and not from the icon, so a press does the right
    // thing even if the alert was changed elsewhere.
    if (AppGlobals::statusAlert(m_alertIdExt)) {
        AppGlobals::removeStatusAlert(m_alertIdExt);
        ui->pushButton_availibilityInform->setIcon(m_alertOffIcon);
        qDebug() << "Wylaczam informowanie o dostepnosci dla:" << m_calledComment << "idExt:" << m_alertIdExt;
    } else {
        AppGlobals::setStatusAlert(m_alertIdExt, QStringLiteral("FREE"));
        ui->pushButton_availibilityInform->setIcon(m_alertOnIcon);
        qDebug() << "Wlaczam informowanie o dostepnosci dla:" << m_calledComment << "idExt:" << m_alertIdExt;
    }
}

void CallWidget::on_pushButton_info_released()
{
    // Decided before showInfo runs, which changes m_infoShown. The global setting must be stored
    // first, as showInfo acts on it and not on this value.
    const bool show = !m_infoShown;
    AppGlobals::setShowCallInfo(show);
    showInfo();
    // With a closed database the panel has still changed on screen and in the global setting; the
    // choice is just not stored.
    if (!m_infoPanel->database().isOpen()) {
        qDebug() << "CallWidget::on_pushButton_info_released"
                 << "ERROR: Nie moge otworzyc bazy!! Nie pobiore pliku info dla kontaktu ";
        return;
    }
    CallInfoStore::setShowInfo(m_infoPanel->database(), show);
}

// One key for both actions, with the call button first: for a ringing call, where both are
// enabled, it answers; in a connected call, where only hang-up is enabled, it ends the call.
void CallWidget::onHotkeyCallActivated()
{
    if (ui->pushButton_call->isEnabled())
        emit callButtonPressed();
    else if (ui->pushButton_hangUp->isEnabled())
        emit hangUpButtonPressed();
}
