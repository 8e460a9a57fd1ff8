/*
 * Shows one conference member and follows its call leg. Outside a live conference the tile offers
 * only removal; once setConferenceLive(true) is called, setCallState decides between connect,
 * disconnect and microphone, and writes the log through a signal. The buttons emit requests that
 * carry the number or the channel, and disconnecting first turns to a confirmation page that
 * closes by itself after a time. Changes end in refreshButtons, which sets visibility and then the
 * look. The content can be moved to another tile with getMemberData and setMemberData.
 */
#include "hlmb_widgetforsingleconfmember.h"

#include "appglobals.h"
#include "conferencetilelook.h"

#include <QApplication>
#include <QDrag>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kConnectIcon = QStringLiteral(":/Icons/48x48/PNG/32x32-29.png");
const QString kDisconnectIcon = QStringLiteral(":/Icons/48x48/PNG/32x32-28.png");
const QString kMicTalking = QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_mic_red_24dp.png");

// the dark pictures are lost on the dark look's tiles: it has light ones of its own
QString micOnIcon()
{
    return AppGlobals::isDarkMode() ? AppGlobals::themeIconFolder() + QStringLiteral("outline_mic_24dp.png")
                                    : QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_mic_black_24dp.png");
}
QString micOffIcon()
{
    return AppGlobals::isDarkMode() ? AppGlobals::themeIconFolder() + QStringLiteral("ic_mic_off_24dp.png")
                                    : QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_mic_off_grayB_24dp.png");
}
QString closeIcon()
{
    return AppGlobals::isDarkMode() ? AppGlobals::themeIconFolder() + QStringLiteral("close14.png")
                                    : QStringLiteral(":/Icons/mobile/drawable-mdpi/close14.png");
}
QString textStyle()
{
    return QStringLiteral("color: %1; background: transparent;").arg(ConferenceTile::colours(AppGlobals::isDarkMode()).text);
}

// A button made without a picture gets it later: the connect button's icon depends on how the last
// call ended and comes from setConnectIcon.
QPushButton *tileButton(const char *name, QWidget *parent, const QString &icon = QString())
{
    QPushButton *b = ConferenceTile::button(name, parent, 34, 24, true);
    if (!icon.isEmpty())
        b->setIcon(QIcon(icon));
    return b;
}

// the connect icon of a member that dropped before it ever connected
QIcon crossedConnectIcon()
{
    QPixmap pixmap(kConnectIcon);
    // QPainter cannot draw on a null pixmap, so a picture that fails to load gives an empty icon.
    if (pixmap.isNull())
        return QIcon();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The cross scales with the picture: at 32 pixels the pen is 4 wide and the lines run from 6.4
    // to 25.6, a fifth in from each edge. The pen is never thinner than 2.
    painter.setPen(QPen(QColor(0xe0, 0, 0), qMax(2, pixmap.width() / 8), Qt::SolidLine, Qt::RoundCap));
    const QRectF r = QRectF(pixmap.rect()).adjusted(pixmap.width() * 0.2, pixmap.height() * 0.2,
                                                    -pixmap.width() * 0.2, -pixmap.height() * 0.2);
    painter.drawLine(r.topLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomLeft());
    return QIcon(pixmap);
}

} // namespace

HLMB_WidgetForSingleConfMember::HLMB_WidgetForSingleConfMember(QWidget *parent)
    : ConferenceMemberTile(parent)
{
    setObjectName(QStringLiteral("HLMB_WidgetForSingleConfMember"));
    setAttribute(Qt::WA_StyledBackground);
    // The widgets have to exist before the calls below, which use the buttons and labels without a
    // null check.
    buildForm();
    setCursor(Qt::ArrowCursor);
    m_del->hide();
    refreshButtons();
    m_mic->hide();
    setConnectIcon(1);
    // The timer is a member and also a child of the tile. It is destroyed before the QObject base
    // deletes its children and leaves the child list by itself, so it is not deleted twice.
    m_confirmTimer.setParent(this);
    m_confirmTimer.setObjectName(QStringLiteral("confirmTimer"));
    m_confirmTimer.setSingleShot(true);
    m_confirmTimer.setInterval(ConfirmMs);
    connect(&m_confirmTimer, &QTimer::timeout, this, &HLMB_WidgetForSingleConfMember::onConfirmTimeout);
    // Connects the buttons to the slots by object name; the names given in buildForm,
    // "pushButton_diconnect" included, have to match the slot names letter for letter.
    QMetaObject::connectSlotsByName(this);
}

void HLMB_WidgetForSingleConfMember::buildForm()
{
    QHBoxLayout *main = buildMainFace(8, 4);
    m_frameName = addNameFrame(main);
    QLayout *names = m_frameName->layout();
    m_labelName = new QLabel(m_frameName);
    m_labelNumber = new QLabel(m_frameName);
    ConferenceTile::nameLabels(m_labelName, m_labelNumber);
    for (QLabel *l : {m_labelName, m_labelNumber}) {
        l->setStyleSheet(textStyle());
        names->addWidget(l);
    }
    m_mic = tileButton("pushButton_micMute", m_pageMain, micOnIcon());
    // Checkable, so that the pressed look can mark a muted microphone. Qt then toggles it on each
    // click, which on_pushButton_micMute_released takes back.
    m_mic->setCheckable(true);
    m_del = tileButton("pushButton_del", m_pageMain, closeIcon());
    m_del->setIconSize(QSize(14, 14));
    m_connect = tileButton("pushButton_connect", m_pageMain);
    m_disconnect = tileButton("pushButton_diconnect", m_pageMain, kDisconnectIcon);
    m_mic->setToolTip(tr("Microphone"));
    m_del->setToolTip(tr("Remove from conference"));
    m_connect->setToolTip(tr("Connect"));
    m_disconnect->setToolTip(tr("Disconnect"));
    for (QPushButton *b : {m_mic, m_del, m_connect, m_disconnect})
        main->addWidget(b);

    // The second page of the stack replaces the whole face while the question is open, so none of
    // the other buttons can be pressed meanwhile.
    m_pageDisconnect = new QWidget;
    m_pageDisconnect->setObjectName(QStringLiteral("page_disconnect"));
    auto *confirm = new QHBoxLayout(m_pageDisconnect);
    confirm->setContentsMargins(4, 2, 4, 2);
    QPushButton *cancel = tileButton("pushButton_disconnectCancel", m_pageDisconnect, closeIcon());
    cancel->setIconSize(QSize(14, 14));
    cancel->setToolTip(tr("Cancel"));
    auto *question = new QLabel(tr("Disconnect?"), m_pageDisconnect);
    question->setStyleSheet(textStyle());
    question->setObjectName(QStringLiteral("label_disconnect"));
    question->setAlignment(Qt::AlignCenter);
    QPushButton *ok = tileButton("pushButton_disconnectConfirm", m_pageDisconnect, kDisconnectIcon);
    ok->setToolTip(tr("Disconnect"));
    confirm->addWidget(cancel);
    confirm->addWidget(question, 1);
    confirm->addWidget(ok);
    m_stack->addWidget(m_pageDisconnect);

    // the tile's own colours show through
    for (QWidget *w : {static_cast<QWidget *>(m_stack), m_pageMain, m_pageDisconnect,
                       static_cast<QWidget *>(m_frameName), static_cast<QWidget *>(m_labelName),
                       static_cast<QWidget *>(m_labelNumber), static_cast<QWidget *>(question)}) {
        w->setAttribute(Qt::WA_TranslucentBackground);
        w->setAutoFillBackground(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Content

void HLMB_WidgetForSingleConfMember::setPartName(const QString &name)
{
    setEmpty(false);
    m_frameName->setCursor(Qt::SizeAllCursor);
    m_name = name;
    m_labelName->setText(name);
    refreshButtons();
}

void HLMB_WidgetForSingleConfMember::setPartNumber(const QString &number)
{
    setEmpty(false);
    m_frameName->setCursor(Qt::SizeAllCursor);
    m_number = number;
    m_labelNumber->setText(number);
    refreshButtons();
}

// Only the look is refreshed, as no button depends on this flag. In a live conference the look
// does not change either, since the call state goes first there.
void HLMB_WidgetForSingleConfMember::setMomentary(bool momentary)
{
    m_momentary = momentary;
    refreshLook();
}

void HLMB_WidgetForSingleConfMember::setConferenceLive(bool live)
{
    m_live = live;
    refreshButtons();
}

// Sets only the flag, the remove button and the cursor. Its callers here go on to refreshButtons,
// which settles the other buttons, the labels and the look.
void HLMB_WidgetForSingleConfMember::setEmpty(bool empty)
{
    m_empty = empty;
    m_del->setVisible(!empty && !m_live);
    setCursor(empty ? Qt::ArrowCursor : Qt::SizeAllCursor);
}

// Brings the tile back to its state without a member: not live, microphone mode Normal, no call
// state and the main page in front. m_live is reset before refreshButtons so that its branch for a
// resting conference runs.
void HLMB_WidgetForSingleConfMember::clearMember()
{
    forgetMember();
    m_del->hide();
    setCursor(Qt::ArrowCursor);
    m_frameName->setCursor(Qt::ArrowCursor);
    m_live = m_micVisible = false;
    setMicMode(QStringLiteral("Normal"));
    refreshButtons();
    m_mic->hide();
    m_labelName->clear();
    m_labelNumber->clear();
    m_lastLogged = 9;
    m_callState = NoCall;
    setConnectIcon(1);
    m_confirmTimer.stop();
    m_stack->setCurrentWidget(m_pageMain);
}

// Ends the call part only: channel, reservation, connection and log state go, while name and
// number stay, so the member can be called again. A confirmation still open is closed, as its call
// is gone.
void HLMB_WidgetForSingleConfMember::forgetLeg()
{
    m_live = m_micVisible = m_connected = m_reserved = false;
    m_channel.clear();
    m_lastLogged = 9;
    m_callState = NoCall;
    setConnectIcon(1);
    m_confirmTimer.stop();
    m_stack->setCurrentWidget(m_pageMain);
    refreshButtons();
}

tCONF_MEMBER_DATA HLMB_WidgetForSingleConfMember::getMemberData() const
{
    tCONF_MEMBER_DATA d;
    storeMemberData(d);
    d.reserved = m_reserved;
    d.live = m_live;
    d.micVisible = m_micVisible;
    d.channel = m_channel;
    d.micMode = m_micMode;
    d.lastLogged = m_lastLogged;
    d.callState = m_callState;
    d.connectIcon = m_connectIcon;
    return d;
}

// Clears first and then sets the call fields directly. Going through setCallState would log the
// restored state as if it had just happened.
void HLMB_WidgetForSingleConfMember::setMemberData(const tCONF_MEMBER_DATA &d)
{
    clearMember();
    setEmpty(d.empty);
    restoreMemberData(d);
    m_reserved = d.reserved;
    m_live = d.live;
    m_micVisible = d.micVisible;
    m_channel = d.channel;
    m_lastLogged = d.lastLogged;
    m_callState = d.callState;
    // Any value other than 2 becomes the plain icon, so a record without a valid icon number does
    // no harm to the button.
    setConnectIcon(d.connectIcon == 2 ? 2 : 1);
    setMicMode(d.micMode);
    refreshButtons();
}

// ---------------------------------------------------------------------------------------------
// The member's leg

void HLMB_WidgetForSingleConfMember::setMicMode(const QString &mode)
{
    if (mode.isEmpty())
        return;
    if (mode != m_micMode && m_connected) {
        if (mode == QLatin1String("Normal")) {
            log(ConfLog_MicOn);
            emit micOn(m_number);
        } else {
            log(ConfLog_MicOff);
        }
    }
    m_micMode = mode;
    // Without a connection the mode is only stored; setCallState draws the icon when the member
    // connects.
    if (m_connected)
        refreshMicIcon();
}

void HLMB_WidgetForSingleConfMember::refreshMicIcon()
{
    const bool normal = m_micMode == QLatin1String("Normal");
    m_mic->setIcon(QIcon(normal ? micOnIcon() : micOffIcon()));
    m_mic->setChecked(!normal);
}

// Ignored while muted, because the talking picture would replace the one for the muted microphone.
void HLMB_WidgetForSingleConfMember::setTalking(bool talking)
{
    if (m_micMode != QLatin1String("Normal"))
        return;
    m_mic->setIcon(QIcon(talking ? kMicTalking : micOnIcon()));
}

// Uses the button's own path, so a request is sent and the mode changes later. A microphone that
// is already off is left alone, as the same slot would turn it on.
void HLMB_WidgetForSingleConfMember::muteIfMicOn()
{
    if (m_micMode == QLatin1String("Normal"))
        on_pushButton_micMute_released();
}

// Takes each new state of the leg once; a repeated state returns early and is not logged again.
// Returns whether the leg counts as connected, which includes proceeding and alerting, so that a
// call can be ended before it is answered.
bool HLMB_WidgetForSingleConfMember::setCallState(int state, const QString &releaseCause,
                                                  const QString &releaseSource)
{
    if (state == m_callState)
        return m_connected;
    m_callState = state;
    // The microphone is hidden in every state except 5, which shows it again below.
    m_micVisible = false;
    switch (state) {
    case 3: // Release_ST
        // m_lastLogged is 5 from a logged connect until its logged end. The states 5, 9, 3 thus
        // log a connect and a disconnect but no release, while 5, 3 logs a connect and a release.
        if (m_lastLogged == 5) {
            log(ConfLog_PartReleased);
            m_lastLogged = 9;
        }
        m_connected = false;
        break;
    case 5: // Connect_ST
        m_micVisible = true;
        // A leg that leaves state 5 for an intermediate one and comes back is not logged as a
        // second connect.
        if (m_lastLogged != 5)
            log(ConfLog_PartConnect);
        m_lastLogged = 5;
        m_connected = true;
        refreshMicIcon();
        break;
    case 6: // Alerting_ST
        m_connected = true;
        break;
    case 8: // Proceeding_ST
        log(ConfLog_PartConnecting);
        m_connected = true;
        break;
    case 9: // Disconnect_ST
        // A source that begins with "member" means that the participant hung up; anything else,
        // also an empty source, is logged as the console's doing.
        log(releaseSource.startsWith(QLatin1String("member")) ? ConfLog_DisconnectByPart : ConfLog_DisconnectByConsole,
            releaseCause);
        // Reads m_lastLogged before the next line resets it: after 5, 9 the icon is plain, after
        // 8, 9 without a connect it is crossed.
        setConnectIcon(m_lastLogged == 5 ? 1 : 2);
        m_lastLogged = 9;
        m_connected = false;
        break;
    case 14: // Reserve_ST
        log(ConfLog_PartPrepared);
        // From here the connect button calls the prepared channel instead of adding the number,
        // until forgetLeg drops the reservation.
        m_reserved = true;
        m_connected = false;
        break;
    default:
        m_connected = false;
        break;
    }
    // With the leg gone there is nothing left to confirm, so an open question is closed.
    if (!m_connected) {
        m_confirmTimer.stop();
        m_stack->setCurrentWidget(m_pageMain);
    }
    refreshButtons();
    return m_connected;
}

// ---------------------------------------------------------------------------------------------
// Buttons

void HLMB_WidgetForSingleConfMember::on_pushButton_del_released()
{
    emit deletePart(m_number);
}

// A reserved member already has a channel, which only has to be called; otherwise the number is
// added to the conference.
void HLMB_WidgetForSingleConfMember::on_pushButton_connect_released()
{
    if (m_reserved)
        emit callInConference(m_channel);
    else
        emit addToConference(m_number);
}

// Sends nothing yet. The request goes out only from the confirm button, and without an answer the
// timer brings the main page back.
void HLMB_WidgetForSingleConfMember::on_pushButton_diconnect_released()
{
    m_stack->setCurrentWidget(m_pageDisconnect);
    m_confirmTimer.start();
}

void HLMB_WidgetForSingleConfMember::on_pushButton_disconnectConfirm_released()
{
    emit disconnectInConference(m_channel);
    m_stack->setCurrentWidget(m_pageMain);
    m_confirmTimer.stop();
}

void HLMB_WidgetForSingleConfMember::on_pushButton_disconnectCancel_released()
{
    onConfirmTimeout();
}

// Also serves the cancel button, where the timer is still running and has to be stopped.
void HLMB_WidgetForSingleConfMember::onConfirmTimeout()
{
    m_stack->setCurrentWidget(m_pageMain);
    m_confirmTimer.stop();
}

void HLMB_WidgetForSingleConfMember::on_pushButton_micMute_released()
{
    // the tile keeps its mode until the PBX reports the new one
    const bool normal = m_micMode == QLatin1String("Normal");
    // The click has already toggled the button, so it is set back to what the present mode says.
    m_mic->setChecked(!normal);
    // Asks for the opposite of the present mode: "Normal" requests "Broadcast", any other mode
    // requests "Normal".
    emit setAcousticInConference(normal ? QStringLiteral("Broadcast") : QStringLiteral("Normal"), m_channel);
}

// In a live conference the member cannot be removed, and connect and disconnect take turns by
// m_connected. Otherwise only the remove button is left, and the crossed icon of a failed call is
// reset.
void HLMB_WidgetForSingleConfMember::refreshButtons()
{
    if (m_live) {
        m_labelName->show();
        m_labelNumber->show();
        m_del->hide();
        m_mic->setVisible(m_micVisible && !m_empty);
        m_connect->setVisible(!m_connected && !m_empty);
        m_disconnect->setVisible(m_connected && !m_empty);
    } else {
        m_labelName->setVisible(!m_empty);
        m_labelNumber->setVisible(!m_empty);
        m_del->setVisible(!m_empty);
        m_mic->hide();
        m_connect->hide();
        m_disconnect->hide();
        setConnectIcon(1);
    }
    refreshLook();
}

void HLMB_WidgetForSingleConfMember::setConnectIcon(int icon)
{
    // The test for a missing icon lets the first call through, even when m_connectIcon already has
    // the wanted number.
    if (icon == m_connectIcon && !m_connect->icon().isNull())
        return;
    m_connectIcon = icon;
    m_connect->setIcon(icon == 2 ? crossedConnectIcon() : QIcon(kConnectIcon));
}

// The first matching case wins: empty, then the live call state, then momentary. So the momentary
// colour shows only while the conference is not live.
void HLMB_WidgetForSingleConfMember::refreshLook()
{
    const char *on = m_empty       ? "qp_empty"
                     : m_live      ? (m_connected ? "qp_connected" : "qp_disconnected")
                     : m_momentary ? "qp_momentaryPart"
                                   : "qp_normalPart";
    ConferenceTile::setLook(this, on, m_styled);
    // The sheet is built once per tile, at its first look; later changes only switch the property
    // that its rules select on. The dot in the selector keeps the border and minimum width off the
    // child widgets.
    if (!m_styled) {
        m_styled = true;
        // the look's own colours, so that the dark desktop is no light sheet with dark marks where
        // the tiles' round corners meet
        const bool dark = AppGlobals::isDarkMode();
        const ConferenceTile::Colours look = ConferenceTile::colours(dark);
        const QString cls = QStringLiteral(".HLMB_WidgetForSingleConfMember");
        const QString box = QStringLiteral("border: 2px outset %1; border-radius: 10px; font: bold 14px; "
                                           "min-width: 10em; padding: 6px;")
                                .arg(dark ? QStringLiteral("#5a5a5a") : QStringLiteral("beige"));
        QString sheet = QStringLiteral("%1 { background-color: %3; %2 }\n%1:hover { background-color: %3; %2 }\n")
                            .arg(cls, box, look.plain);
        const auto rule = [&cls](const char *prop, const QString &bg, const QString &hover) {
            return QStringLiteral("%1[%2=\"true\"] { background-color: %3; }\n%1[%2=\"true\"]:hover { background-color: %4; }\n")
                .arg(cls, QLatin1String(prop), bg, hover);
        };
        sheet += rule("qp_connected", look.connected, look.connectedHover);
        sheet += rule("qp_disconnected", look.plain, look.hover);
        sheet += rule("qp_normalPart", look.plain, look.hover);
        sheet += rule("qp_momentaryPart", look.plain, look.hover);
        sheet += QStringLiteral("QLabel { %1 }\n").arg(textStyle());
        setStyleSheet(sheet);
    }
}

// Name and number are read at the time of the call, so log a change before the member is cleared.
void HLMB_WidgetForSingleConfMember::log(tCONF_LOG_CMD cmd, const QString &data)
{
    emit sendToConferenceLogs(m_name, m_number, cmd, data);
}

// ---------------------------------------------------------------------------------------------
// The mouse (the drag is every tile's)

void HLMB_WidgetForSingleConfMember::mouseReleaseEvent(QMouseEvent *event)
{
    // Accepting the event keeps the release from passing on to the parent widget, as an unhandled
    // mouse event would.
    event->accept();
}
