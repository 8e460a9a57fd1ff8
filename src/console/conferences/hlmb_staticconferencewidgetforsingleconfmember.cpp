/*
 * Shows one member or call on two stacked faces, a full one and a small one, and turns clicks into
 * signals. Names, bell and microphone are kept current on both faces, so that changing the face
 * only switches the stack. State changes that affect the buttons go through refreshButtons, which
 * hands on to refreshLook; there the state becomes a qp_ property for the page's style sheet to
 * select on. A click only emits a request: the tile changes when setConnected, setMuted or
 * applyCallData is called afterwards. getMemberData and setMemberData carry the content from one
 * tile to another.
 */
#include "hlmb_staticconferencewidgetforsingleconfmember.h"
#include "pbxonoff.h"

#include "appglobals.h"
#include "conferencetilelook.h"
#include "elidinglabel.h"

#include <QApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Only the paths are constants at file scope: a pixmap needs the application object, which may not
// exist yet when these are set up.
const QString kConnectIcon = QStringLiteral(":/Icons/48x48/PNG/32x32-29.png");
const QString kDisconnectIcon = QStringLiteral(":/Icons/48x48/PNG/32x32-28.png");
const QString kAddIcon = QStringLiteral(":/Icons/mobile/drawable-hdpi/add_contact_box_2.png");
const QString kBellIcon = QStringLiteral(":/Icons/mobile/drawable-mdpi/bell_red_10x12.png");
// the sides of the call buttons of the full and the small face
constexpr int kButtonSide = 36;
// Both sides are used to build the buttons and again in faceMinimumSize, so a change here moves
// the buttons and the reserved room together.
constexpr int kSmallButtonSide = 24;
// the tile's border (its style sheet), on each side
constexpr int kBorder = 2;

QPushButton *callButton(const char *name, QWidget *parent, int side, int iconSide, bool flat)
{
    return ConferenceTile::button(name, parent, side, iconSide, flat);
}

// The bell starts hidden, and setDialing shows or hides it on both faces.
QLabel *bell(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setPixmap(QPixmap(kBellIcon));
    l->setVisible(false);
    return l;
}

// every tile shows the same few pictures: each file is read once, not once per tile and state
const QIcon &icon(const QString &path)
{
    // The path is the key, so a light and a dark picture in different folders are separate
    // entries. The result refers into the hash, where a later insertion may move entries: use it
    // before calling icon() again.
    static QHash<QString, QIcon> icons;
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QIcon(path));
    return *it;
}

// Compares the start only and ignores case, so a state word still matches when more text follows
// it.
bool beginsWith(const QString &text, const char *word)
{
    return text.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

} // namespace

HLMB_StaticConferenceWidgetForSingleConfMember::HLMB_StaticConferenceWidgetForSingleConfMember(QWidget *parent)
    : ConferenceMemberTile(parent)
{
    setObjectName(QStringLiteral("HLMB_StaticConferenceWidgetForSingleConfMember"));
    setWindowTitle(QStringLiteral("Form"));
    // A QWidget subclass paints the background and border of a style sheet only with this
    // attribute set.
    setAttribute(Qt::WA_StyledBackground);
    resize(360, 59);
    buildForm();
    m_mic->setVisible(false);
    m_micSmall->setVisible(false);
    // The extra frame holds the close button and stays hidden until setHighlighted(true) marks the
    // tile.
    m_frameExtra->setVisible(false);
    refreshMicIcons();
    refreshButtons();
}

// Builds both faces once, before anything refreshes the tile, since the refresh functions use the
// labels and buttons without a null check. buildMainFace comes first because the rest relies on
// m_pageMain and m_stack.
void HLMB_StaticConferenceWidgetForSingleConfMember::buildForm()
{
    // full face: name and number on the left, the call buttons on the right
    QHBoxLayout *main = buildMainFace(6, 2);
    QFrame *frameName = addNameFrame(main);
    // The cast is unchecked, so the frame from addNameFrame has to have a vertical box layout.
    auto *nameBox = static_cast<QVBoxLayout *>(frameName->layout());
    auto *nameRow = new QHBoxLayout;
    m_labelName = new ElidingLabel(frameName);
    m_labelNumber = new ElidingLabel(frameName);
    ConferenceTile::nameLabels(m_labelName, m_labelNumber);
    m_bell = bell("label_dialingIco", frameName);
    nameRow->addWidget(m_labelName);
    nameRow->addWidget(m_bell);
    nameRow->addStretch();
    nameBox->addLayout(nameRow);
    nameBox->addWidget(m_labelNumber);
    auto *frameButtons = new QFrame(m_pageMain);
    frameButtons->setObjectName(QStringLiteral("frame_buttons"));
    auto *buttons = new QHBoxLayout(frameButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    m_frameCall = new QFrame(frameButtons);
    m_frameCall->setObjectName(QStringLiteral("frame_call"));
    auto *call = new QHBoxLayout(m_frameCall);
    call->setContentsMargins(0, 0, 0, 0);
    call->setSpacing(2);
    m_mic = callButton("pushButton_micMute", m_frameCall, kButtonSide, 24, false);
    m_disconnect = callButton("pushButton_diconnect", m_frameCall, kButtonSide, 24, false);
    m_connect = callButton("pushButton_connect", m_frameCall, kButtonSide, 24, true);
    call->addWidget(m_mic);
    call->addWidget(m_disconnect);
    call->addWidget(m_connect);
    buttons->addWidget(m_frameCall);
    m_frameExtra = new QFrame(frameButtons);
    m_frameExtra->setObjectName(QStringLiteral("frame_extra"));
    auto *extra = new QHBoxLayout(m_frameExtra);
    extra->setContentsMargins(0, 0, 0, 0);
    m_close = callButton("pushButton_close", m_frameExtra, 36, 14, true);
    m_close->setIcon(icon(AppGlobals::isDarkMode() ? AppGlobals::themeIconFolder() + QStringLiteral("close14.png")
                                                    : QStringLiteral(":/Icons/mobile/drawable-mdpi/close14.png")));
    extra->addWidget(m_close);
    buttons->addWidget(m_frameExtra);
    main->addWidget(frameButtons);

    // small face: one line of name or number and small buttons
    m_pageSmall = new QWidget;
    m_pageSmall->setObjectName(QStringLiteral("page_small"));
    auto *small = new QHBoxLayout(m_pageSmall);
    small->setContentsMargins(6, 0, 2, 0);
    small->setSpacing(1);
    auto *frameNameSmall = new QFrame(m_pageSmall);
    frameNameSmall->setObjectName(QStringLiteral("frame_name_small"));
    auto *nameSmall = new QHBoxLayout(frameNameSmall);
    nameSmall->setContentsMargins(0, 0, 0, 0);
    m_labelSmall = new ElidingLabel(frameNameSmall);
    m_labelSmall->setObjectName(QStringLiteral("label_nameOrNumber_small"));
    m_labelSmall->setFont(m_labelName->font());
    m_labelSmall->setTextFormat(Qt::PlainText);
    // With a minimum of one pixel a long name cannot force the tile wider or push the buttons out;
    // the label takes whatever room is left.
    m_labelSmall->setMinimumWidth(1);
    m_bellSmall = bell("label_dialingIco_small", frameNameSmall);
    nameSmall->addWidget(m_labelSmall, 1);
    nameSmall->addWidget(m_bellSmall);
    small->addWidget(frameNameSmall, 1);
    auto *frameButtonsSmall = new QFrame(m_pageSmall);
    frameButtonsSmall->setObjectName(QStringLiteral("frame_buttons_small"));
    auto *buttonsSmall = new QHBoxLayout(frameButtonsSmall);
    buttonsSmall->setContentsMargins(0, 0, 0, 0);
    auto *frameCallSmall = new QFrame(frameButtonsSmall);
    frameCallSmall->setObjectName(QStringLiteral("frame_call_small"));
    auto *callSmall = new QHBoxLayout(frameCallSmall);
    callSmall->setContentsMargins(0, 0, 0, 0);
    callSmall->setSpacing(0);
    m_micSmall = callButton("pushButton_micMute_small", frameCallSmall, kSmallButtonSide, 18, true);
    m_disconnectSmall = callButton("pushButton_diconnect_small", frameCallSmall, kSmallButtonSide, 18, true);
    m_connectSmall = callButton("pushButton_connect_small", frameCallSmall, kSmallButtonSide, 18, true);
    callSmall->addWidget(m_micSmall);
    callSmall->addWidget(m_disconnectSmall);
    callSmall->addWidget(m_connectSmall);
    buttonsSmall->addWidget(frameCallSmall);
    small->addWidget(frameButtonsSmall);
    // The page was made without a parent; the stack becomes its parent here and deletes it with
    // the tile.
    m_stack->addWidget(m_pageSmall);

    m_connect->setIcon(icon(kConnectIcon));
    m_connectSmall->setIcon(icon(kConnectIcon));
    m_disconnect->setIcon(icon(kDisconnectIcon));
    m_disconnectSmall->setIcon(icon(kDisconnectIcon));
    // the tile's own style sheet shows through every part of it
    for (QWidget *w : findChildren<QWidget *>()) {
        // This runs after both faces are complete, because findChildren sees only widgets that
        // exist by now. Buttons are left out and keep drawing their own background.
        if (!qobject_cast<QPushButton *>(w))
            w->setAttribute(Qt::WA_TranslucentBackground);
    }

    // Pairs the full face's buttons with the slots by object name, so the spelling
    // "pushButton_diconnect" has to stay the same in the button and in
    // on_pushButton_diconnect_released. It needs the buttons to exist already.
    QMetaObject::connectSlotsByName(this);
    // The small buttons have names of their own that match no slot, so they are connected by hand
    // to the slots of the full face. Both faces thus act alike.
    connect(m_connectSmall, &QPushButton::released, this,
            &HLMB_StaticConferenceWidgetForSingleConfMember::on_pushButton_connect_released);
    connect(m_disconnectSmall, &QPushButton::released, this,
            &HLMB_StaticConferenceWidgetForSingleConfMember::on_pushButton_diconnect_released);
    connect(m_micSmall, &QPushButton::released, this,
            &HLMB_StaticConferenceWidgetForSingleConfMember::on_pushButton_micMute_released);
}

// Takes the content and the call state off the tile but leaves its edit mode, face and highlight,
// which belong to the place and not to the member. With refresh false it stops at refreshLook:
// refreshButtons calls it that way, and calling back would start a loop.
void HLMB_StaticConferenceWidgetForSingleConfMember::clearMember(bool refresh)
{
    forgetMember();
    m_dialing = m_inCall = m_talking = m_addMode = m_autoMuted = false;
    m_bell->setVisible(false);
    m_bellSmall->setVisible(false);
    m_mic->setVisible(false);
    m_micSmall->setVisible(false);
    m_labelName->setFullText(QString());
    m_labelNumber->setFullText(QString());
    m_labelSmall->setFullText(QString());
    m_callId.clear();
    m_mic->setEnabled(true);
    m_micSmall->setEnabled(true);
    m_stack->setCurrentWidget(m_small ? m_pageSmall : m_pageMain);
    if (refresh)
        refreshButtons();
    else
        refreshLook();
}

// Passing true on a filled tile also wipes it, since refreshButtons clears an empty tile that
// still has a name, number, call id or connection.
void HLMB_StaticConferenceWidgetForSingleConfMember::setEmpty(bool e)
{
    m_empty = e;
    refreshButtons();
}

void HLMB_StaticConferenceWidgetForSingleConfMember::setMomentary(bool m)
{
    m_momentary = m;
    refreshButtons();
}

// Sets the call flag without the connection. A tile with m_inCall true and m_connected false gets
// the disconnected look and still offers the connect button.
void HLMB_StaticConferenceWidgetForSingleConfMember::setInCall(bool c)
{
    m_inCall = c;
    refreshButtons();
}

// Connecting sets both flags. Disconnecting also drops what belonged to the call: its id, the
// automatic mute and the bell. The member's own mute stays as it was.
void HLMB_StaticConferenceWidgetForSingleConfMember::setConnected(bool c)
{
    m_connected = m_inCall = c;
    if (!c) {
        m_callId.clear();
        setAutoMuted(false);
        // The value is unchanged, so nothing is logged; force gets past the early return and the
        // icons are drawn again.
        setMuted(m_muted, true, true);
        setDialing(false);
    }
    refreshButtons();
}

void HLMB_StaticConferenceWidgetForSingleConfMember::setDialing(bool d)
{
    m_dialing = d;
    m_bell->setVisible(d);
    m_bellSmall->setVisible(d);
}

// The call frame of the full face is hidden as a whole, while the small face's buttons are hidden
// one by one in refreshButtons.
void HLMB_StaticConferenceWidgetForSingleConfMember::setEditMode(bool e)
{
    m_editMode = e;
    m_frameCall->setVisible(!e);
    refreshButtons();
}

// Both buttons take the add icon because only one of them is visible at a time: a connected member
// shows the disconnect button, and a click on it has to add the member as well.
void HLMB_StaticConferenceWidgetForSingleConfMember::setAddToOtherMode(bool a)
{
    m_addMode = a;
    m_connect->setIcon(icon(a ? kAddIcon : kConnectIcon));
    m_disconnect->setIcon(icon(a ? kAddIcon : kDisconnectIcon));
}

// Locks the microphone buttons without changing m_muted, so the icon still tells the member's own
// mute state.
void HLMB_StaticConferenceWidgetForSingleConfMember::setAutoMuted(bool a)
{
    m_autoMuted = a;
    m_mic->setEnabled(!a);
    m_micSmall->setEnabled(!a);
}

// No refresh is needed here, as the hidden face has been kept up to date.
void HLMB_StaticConferenceWidgetForSingleConfMember::setSmall(bool s)
{
    m_small = s;
    m_stack->setCurrentWidget(s ? m_pageSmall : m_pageMain);
}

// The highlight marks the full-size copy, which is also the tile that shows a close button. The
// look is forced so that the border rule is matched again.
void HLMB_StaticConferenceWidgetForSingleConfMember::setHighlighted(bool h)
{
    m_highlighted = h;
    m_frameExtra->setVisible(h);
    refreshLook(true);
}

void HLMB_StaticConferenceWidgetForSingleConfMember::setTalking(bool t)
{
    m_talking = t;
    refreshMicIcons();
}

// An unchanged value does nothing unless force is set. A real change is sent to the log unless
// quiet is set; force alone never logs, as the log asks for a different value.
void HLMB_StaticConferenceWidgetForSingleConfMember::setMuted(bool muted, bool quiet, bool force)
{
    if (muted == m_muted && !force)
        return;
    if (!quiet && muted != m_muted) {
        tStaticConferenceCallEV log;
        log.muted = muted ? QStringLiteral("On") : QStringLiteral("Off");
        log.name = m_name;
        log.number = m_number;
        emit sendMuteChangeToLog(log);
    }
    m_muted = muted;
    refreshMicIcons();
}

// Mute wins over talking: a muted member keeps the crossed microphone even while m_talking is
// true, and the red one appears once the mute ends.
void HLMB_StaticConferenceWidgetForSingleConfMember::refreshMicIcons()
{
    QString file;
    if (m_muted)
        file = AppGlobals::themeIconFolder() + QStringLiteral("ic_mic_off_24dp.png");
    else if (m_talking)
        file = AppGlobals::sharedIconFolder() + QStringLiteral("outline_mic_red_24dp.png");
    else
        file = AppGlobals::themeIconFolder() + QStringLiteral("outline_mic_24dp.png");
    const QIcon &pic = icon(file);
    m_mic->setIcon(pic);
    m_micSmall->setIcon(pic);
}

// Any name, even an empty one, makes the tile count as filled. The small face has one line for
// both texts: with number 201 and no name it shows 201, and after setPartName("Anna") it shows
// Anna.
void HLMB_StaticConferenceWidgetForSingleConfMember::setPartName(const QString &name)
{
    m_empty = false;
    m_name = name;
    m_labelName->setFullText(name);
    m_labelSmall->setFullText(name.isEmpty() ? m_number : name);
    refreshButtons();
}

// The small line takes the number only while there is no name, so a later number does not replace
// a name already shown.
void HLMB_StaticConferenceWidgetForSingleConfMember::setPartNumber(const QString &number)
{
    m_empty = false;
    m_number = number;
    m_labelNumber->setFullText(number);
    if (m_name.isEmpty())
        m_labelSmall->setFullText(number);
    refreshButtons();
}

// Fills gaps only: a name or number already on the tile stays, whatever the call reports. A talk
// state with neither known beginning leaves the microphone as it is.
void HLMB_StaticConferenceWidgetForSingleConfMember::applyCallData(const tStaticConferenceCallEV &e)
{
    if (!e.name.isEmpty() && m_name.isEmpty())
        setPartName(e.name);
    if (!e.number.isEmpty() && m_number.isEmpty())
        setPartNumber(e.number);
    if (beginsWith(e.talkState, "Talking"))
        setTalking(true);
    else if (beginsWith(e.talkState, "Silence"))
        setTalking(false);
    // This follows the name and number, because the log record that setMuted sends is filled from
    // them. An empty field means no news about the mute, not that it is off.
    if (!e.muted.isEmpty())
        setMuted(PbxOnOff::isOn(e.muted), false);
}

tSTATIC_CONF_MEMBER_DATA HLMB_StaticConferenceWidgetForSingleConfMember::getMemberData() const
{
    tSTATIC_CONF_MEMBER_DATA r;
    storeMemberData(r);
    r.small = m_small;
    r.inCall = m_inCall;
    r.dialing = m_dialing;
    r.editMode = m_editMode;
    r.talking = m_talking;
    r.muted = m_muted;
    r.autoMuted = m_autoMuted;
    r.callId = m_callId;
    return r;
}

// Clears the tile first, so nothing of the former member remains, then restores the record. Flags
// are set directly where a setter would refresh early; the refresh at the end settles buttons and
// look from the complete state. The highlight is not in the record, so a full-size copy keeps its
// border when it is filled anew.
void HLMB_StaticConferenceWidgetForSingleConfMember::setMemberData(const tSTATIC_CONF_MEMBER_DATA &r)
{
    clearMember(true);
    m_empty = r.empty;
    restoreMemberData(r);
    m_inCall = r.inCall;
    m_callId = r.callId;
    m_editMode = r.editMode;
    m_frameCall->setVisible(!r.editMode);
    setTalking(r.talking);
    setSmall(r.small);
    setMuted(r.muted, false);
    setDialing(r.dialing);
    setAutoMuted(r.autoMuted);
    refreshButtons();
}

// Decides visibility in a fixed order: an empty tile shows nothing, a tile in edit mode shows its
// texts and the move cursor, and any other tile shows texts, microphone and one call button.
void HLMB_StaticConferenceWidgetForSingleConfMember::refreshButtons()
{
    if (m_empty) {
        m_labelName->setVisible(false);
        m_labelNumber->setVisible(false);
        m_mic->setVisible(false);
        m_connect->setVisible(false);
        m_disconnect->setVisible(false);
        m_labelSmall->setVisible(false);
        m_micSmall->setVisible(false);
        m_connectSmall->setVisible(false);
        m_disconnectSmall->setVisible(false);
        m_pageMain->setCursor(Qt::ArrowCursor);
        m_pageSmall->setCursor(Qt::ArrowCursor);
        // clearing without refresh ends in the look, not here again
        if (!m_name.isEmpty() || !m_number.isEmpty() || !m_callId.isEmpty() || m_connected)
            clearMember(false);
        else
            refreshLook();
        return;
    }
    if (m_editMode) {
        m_pageMain->setCursor(Qt::SizeAllCursor);
        m_pageSmall->setCursor(Qt::SizeAllCursor);
        m_labelName->setVisible(true);
        m_labelNumber->setVisible(true);
        m_labelSmall->setVisible(true);
        m_mic->setVisible(false);
        m_connect->setVisible(false);
        m_disconnect->setVisible(false);
        m_micSmall->setVisible(false);
        m_connectSmall->setVisible(false);
        m_disconnectSmall->setVisible(false);
    } else {
        m_pageMain->setCursor(Qt::ArrowCursor);
        m_pageSmall->setCursor(Qt::ArrowCursor);
        m_labelName->setVisible(true);
        m_labelNumber->setVisible(true);
        m_mic->setVisible(true);
        // Of the two call buttons just one is visible, and faceMinimumSize counts on that when it
        // reserves room for two buttons, the microphone being the other.
        m_disconnect->setVisible(m_connected);
        m_connect->setVisible(!m_connected);
        m_disconnectSmall->setVisible(m_connected);
        m_connectSmall->setVisible(!m_connected);
        m_labelSmall->setVisible(true);
        m_micSmall->setVisible(true);
    }
    refreshLook();
}

// Adds margins and borders to eight average letters and two buttons. For the small face with
// letters 7 wide and 16 high, the width is 6 + 2 + 4 + 56 + 48 = 116 and the height is 4 + 24 =
// 28, since the button is taller than the text.
QSize HLMB_StaticConferenceWidgetForSingleConfMember::faceMinimumSize(bool small) const
{
    const QFontMetrics name(m_labelName->font());
    const QFontMetrics number(m_labelNumber->font());
    // a name of eight letters whole, so that members tell apart; longer ones end with "…"
    const int letters = 8 * name.averageCharWidth();
    const QMargins margins = (small ? m_pageSmall : m_pageMain)->layout()->contentsMargins();
    const int sideways = margins.left() + margins.right() + 2 * kBorder;
    const int upright = margins.top() + margins.bottom() + 2 * kBorder;
    if (small)
        return QSize(sideways + letters + 2 * kSmallButtonSide, upright + qMax(kSmallButtonSide, name.height()));
    return QSize(sideways + letters + 2 * kButtonSide, upright + qMax(kButtonSide, name.height() + number.height()));
}

// The dot before the class name limits each rule to tiles of exactly this class, so child widgets
// are not coloured. Rules with a property are more specific than the plain one and win over it; an
// empty tile has no rule of its own and falls back to the plain one, whose hover colour is the
// same.
QString HLMB_StaticConferenceWidgetForSingleConfMember::pageStyleSheet()
{
    const bool dark = AppGlobals::isDarkMode();
    const ConferenceTile::Colours look = ConferenceTile::colours(dark);
    const QString &plain = look.plain;
    const QString &hover = look.hover;
    const QString border = dark ? QApplication::palette().color(QPalette::Window).name() : QStringLiteral("white");
    const QString cls = QStringLiteral(".HLMB_StaticConferenceWidgetForSingleConfMember");
    QString sheet = QStringLiteral("%1 { background-color: %2; border-radius: 10px; border: %4px solid %3; }\n"
                                   "%1:hover { background-color: %2; }\n")
                        .arg(cls, plain, border)
                        .arg(kBorder);
    // the page's full-size copy of a tile
    sheet += QStringLiteral("%1[qp_highlighted=\"true\"] { border: 2px solid #00c3ff; }\n").arg(cls);
    // Makes a pair of rules for one state property, the resting colour and the colour under the
    // mouse.
    const auto rule = [&cls](const char *prop, const QString &bg, const QString &hv) {
        return QStringLiteral("%1[%2=\"true\"] { background-color: %3; }\n%1[%2=\"true\"]:hover { background-color: %4; }\n")
            .arg(cls, QLatin1String(prop), bg, hv);
    };
    sheet += rule("qp_connected", look.connected, look.connectedHover);
    sheet += rule("qp_disconnected", plain, hover);
    sheet += rule("qp_normalPart", plain, hover);
    sheet += rule("qp_momentaryPart", plain, hover);
    return sheet;
}

// The order of the cases matters: empty comes before any call state, and a call state before
// momentary, so a momentary call that is connected looks like any connected member.
void HLMB_StaticConferenceWidgetForSingleConfMember::refreshLook(bool force)
{
    const char *on = m_empty                ? "qp_empty"
                     : m_inCall && m_connected ? "qp_connected"
                     : m_inCall             ? "qp_disconnected"
                     : m_momentary          ? "qp_momentaryPart"
                                            : "qp_normalPart";
    // a tile not yet polished takes its rules when it is: only a shown state is polished again
    const bool polished = testAttribute(Qt::WA_WState_Polished);
    ConferenceTile::setLook(this, on, polished && !force);
    bool changed = force;
    // The second test sets the property on the first pass too, when false would otherwise look the
    // same as a property never set.
    if (property("qp_highlighted").toBool() != m_highlighted || !property("qp_highlighted").isValid()) {
        setProperty("qp_highlighted", m_highlighted);
        changed = true;
    }
    if (changed && polished) {
        // Qt matches property selectors when a widget is polished, so a changed highlight would
        // not show without taking the style off and putting it on again.
        style()->unpolish(this);
        style()->polish(this);
        update();
    }
}

// Dialling goes by number, as there is no call yet whose id could be used.
void HLMB_StaticConferenceWidgetForSingleConfMember::on_pushButton_connect_released()
{
    if (m_addMode)
        emit addToEditedOtherConference(m_number, m_name);
    else
        emit snedMemberCallOrKickCmd(CallInConf_DialNumbers, m_number);
}

// Kicking goes by call id, so setCallId has to have been called for this call; setConnected(false)
// clears the id again.
void HLMB_StaticConferenceWidgetForSingleConfMember::on_pushButton_diconnect_released()
{
    if (m_addMode)
        emit addToEditedOtherConference(m_number, m_name);
    else
        emit snedMemberCallOrKickCmd(CallInConf_KickCalls, m_callId);
}

// A momentary participant is addressed by its call id with callOnly true, a permanent member by
// its number. The value sent is the wanted state, the opposite of m_muted, which stays unchanged
// here.
void HLMB_StaticConferenceWidgetForSingleConfMember::on_pushButton_micMute_released()
{
    if (m_momentary)
        emit sendMemberOrCallMicState(m_callId, !m_muted, true);
    else
        emit sendMemberOrCallMicState(m_number, !m_muted, false);
}

void HLMB_StaticConferenceWidgetForSingleConfMember::on_pushButton_close_released()
{
    emit closeTemporaryWidget();
}

// Only the small face asks for the full-size copy. A left click on one of its buttons is taken by
// the button and does not get here.
void HLMB_StaticConferenceWidgetForSingleConfMember::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_small)
        emit showMeInTemporaryWidget(this);
    QWidget::mouseReleaseEvent(event);
}
