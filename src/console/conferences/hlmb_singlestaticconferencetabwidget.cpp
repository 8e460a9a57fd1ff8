/*
 * Shows one conference room as a small card with its name, number, call counts and group buttons,
 * and turns clicks on it into signals. Facts about the room and the link come in through the
 * setters, which store them in shared flags; showMainStack, updateSettingsButton and refreshLook
 * then derive the visible page, the settings button and the colours from those flags. The card
 * carries out no room command itself: buttons and menu entries only emit signals or switch to the
 * confirm page. The widgets and the menu must be built before any setter runs, because the setters
 * use their pointers unchecked.
 */
#include "hlmb_singlestaticconferencetabwidget.h"

#include "appglobals.h"
#include "elidinglabel.h"
#include "qmessageboxmultilang.h"
#include "roomsettingsmerge.h"
#include "userinfo.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

const QString kLockIcon = QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_lock_outline_black_24dp.png");

// Hands back the same pointer with its own type, so a widget can be created, named and stored in
// one expression. The name is functional: the slots at the end of the class are bound through it.
template <typename T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The two arguments are of different kinds: a bare file name looked up in the theme folder for the
// dark look, and a complete resource path for the light one. The choice is made at the moment of
// the call, so icons loaded in the constructor keep the look that was active then.
QString themed(const char *darkName, const char *lightPath)
{
    return AppGlobals::isDarkMode() ? AppGlobals::themeIconFolder() + QLatin1String(darkName) : QLatin1String(lightPath);
}

} // namespace

HLMB_SingleStaticConferenceTabWidget::HLMB_SingleStaticConferenceTabWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HLMB_SingleStaticConferenceTabWidget"));
    setWindowTitle(QStringLiteral("Form"));
    // A QWidget subclass paints the background and border of its style sheet only with this
    // attribute; without it the colours set by refreshLook would not appear.
    setAttribute(Qt::WA_StyledBackground);
    resize(220, 192);
    setMaximumWidth(300);
    // These three icons are kept as members because the settings button changes between them for
    // as long as the card lives.
    m_settingsIcon = QIcon(themed("baseline_settings_dots_24dp.png",
                                  ":/Icons/dialquin/Resources/UI/baseline_settings_dots_black_24dp.png"));
    m_loading1 = QIcon(themed("loading_1_24.png", ":/Icons/mobile/drawable-mdpi/loading_1_24.png"));
    m_loading2 = QIcon(themed("loading_2_24.png", ":/Icons/mobile/drawable-mdpi/loading_2_24.png"));
    buildForm();
    buildMenu();
    // The two loading pictures alternate every 500 ms, so a full cycle takes one second. The timer
    // runs only while setWaiting(true) is in force.
    m_waitTimer.setInterval(500);
    connect(&m_waitTimer, &QTimer::timeout, this, [this] {
        m_waitPhase = !m_waitPhase;
        m_settingsButton->setIcon(m_waitPhase ? m_loading1 : m_loading2);
    });
    // Needs the buttons from buildForm, since it hides them; a new card starts unselected.
    setSelected(false);
    // Tab stops on the card; a click leaves the keyboard where the operator types
    setFocusPolicy(Qt::TabFocus);
    // The filter sits on the card and on each child that exists by now, so a click on a label or
    // button is noticed as well as one on the bare card. A widget added to the card after this
    // loop would need its own installEventFilter call.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    resetView();
    // resetView has just picked a page from the link flag; the card nevertheless starts on the
    // disconnected page, until setConnected or setFree chooses again.
    m_main->setCurrentWidget(m_pageDisconnect);
    // Binds slots such as on_pushButton_join_released to the child whose object name is
    // pushButton_join. It has to run after the widgets are named, and renaming a widget or its
    // slot alone breaks the button without a compile error.
    QMetaObject::connectSlotsByName(this);
    updateSettingsButton();
}

// Builds four pages in one stack: the room, the disconnected notice, the empty place and the
// removal question. Widgets are created without a parent and get one when their layout or page is
// added, so each page must end up in m_main to be owned by the card and found by findChildren.
void HLMB_SingleStaticConferenceTabWidget::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    m_main = named(new QStackedWidget, "stackedWidget_main");
    outer->addWidget(m_main);

    m_pageMain = named(new QWidget, "page_main");
    auto *pm = new QVBoxLayout(m_pageMain);
    pm->setContentsMargins(0, 0, 0, 0);
    pm->setSpacing(2);
    auto *top = new QHBoxLayout;
    auto *frameName = named(new QFrame, "frame_name");
    auto *fn = new QVBoxLayout(frameName);
    fn->setContentsMargins(0, 0, 0, 0);
    fn->setSpacing(0);
    m_labelName = named(new ElidingLabel, "label_name");
    QFont nameFont = m_labelName->font();
    nameFont.setPointSize(10);
    nameFont.setBold(true);
    m_labelName->setFont(nameFont);
    m_labelName->setAlignment(Qt::AlignCenter);
    // Plain text keeps a room name that contains markup characters, such as <b>, from being
    // rendered as rich text.
    m_labelName->setTextFormat(Qt::PlainText);
    m_labelNumber = named(new ElidingLabel, "label_number");
    m_labelNumber->setAlignment(Qt::AlignCenter);
    m_labelNumber->setTextFormat(Qt::PlainText);
    fn->addWidget(m_labelName);
    fn->addWidget(m_labelNumber);
    top->addWidget(frameName, 1);
    m_settingsButton = named(new QPushButton, "pushButton_settings");
    m_settingsButton->setFlat(true);
    m_settingsButton->setFixedSize(32, 32);
    m_settingsButton->setIconSize(QSize(30, 30));
    // A push button with a menu draws a small arrow; the dots icon already fills the 32 x 32
    // button, so the arrow is suppressed.
    m_settingsButton->setStyleSheet(QStringLiteral("QPushButton::menu-indicator { image: none; }"));
    top->addWidget(m_settingsButton);
    auto *closeFrame = named(new QFrame, "frame_forCloseButton");
    closeFrame->setMaximumWidth(32);
    auto *cf = new QHBoxLayout(closeFrame);
    cf->setContentsMargins(0, 0, 0, 0);
    auto *close = named(new QPushButton, "pushButton_close");
    close->setFlat(true);
    close->setIcon(QIcon(themed("ic_clear_24dp.png", ":/Icons/mobile/drawable-hdpi/ic_clear_black_24dp.png")));
    cf->addWidget(close);
    closeFrame->setVisible(false);
    top->addWidget(closeFrame);
    pm->addLayout(top);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    pm->addWidget(line);
    auto *view = named(new QStackedWidget, "stackedWidget_view");
    auto *data = named(new QWidget, "page_data");
    auto *d = new QVBoxLayout(data);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(2);
    auto *stat = named(new QFrame, "frame_stat");
    auto *sg = new QGridLayout(stat);
    sg->setContentsMargins(0, 0, 0, 0);
    sg->setVerticalSpacing(0);
    sg->addWidget(named(new QLabel(tr("Dialing")), "label_dialing"), 0, 0);
    m_dialingValue = named(new QLabel(QStringLiteral("0")), "label_dialingValue");
    sg->addWidget(m_dialingValue, 0, 1, Qt::AlignRight);
    sg->addWidget(named(new QLabel(tr("Bridged")), "label_bridged"), 1, 0);
    m_bridgedValue = named(new QLabel(QStringLiteral("0")), "label_bridgedValue");
    sg->addWidget(m_bridgedValue, 1, 1, Qt::AlignRight);
    d->addWidget(stat);
    m_join = named(new QPushButton(tr("Join me")), "pushButton_join");
    m_join->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_call_green_24dp.png")));
    d->addWidget(m_join);
    auto *all = new QGridLayout;
    all->setSpacing(2);
    m_allMicOn = named(new QPushButton, "pushButton_allMicOn");
    m_allMicOff = named(new QPushButton, "pushButton_allMicOff");
    m_callAll = named(new QPushButton, "pushButton_callAll");
    // The spelling of this object name must stay equal to the one in
    // on_pushButton_diconnectAll_released, or the button loses its slot.
    m_disconnectAll = named(new QPushButton, "pushButton_diconnectAll");
    m_allMicOn->setIcon(joinIcons(themed("outline_mic_24dp.png", ":/Icons/mobile/drawable-mdpi/outline_mic_black_24dp.png")));
    m_allMicOff->setIcon(joinIcons(themed("ic_mic_off_24dp.png", ":/Icons/mobile/drawable-mdpi/ic_mic_off_black_24dp.png")));
    m_callAll->setIcon(joinIcons(QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_call_green_24dp.png")));
    m_disconnectAll->setIcon(joinIcons(QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_call_end_red_24dp.png")));
    m_allMicOn->setToolTip(tr("Microphones on for all"));
    m_allMicOff->setToolTip(tr("Microphones off for all"));
    m_callAll->setToolTip(tr("Call all members"));
    m_disconnectAll->setToolTip(tr("Disconnect all"));
    for (QPushButton *b : {m_allMicOn, m_allMicOff, m_callAll, m_disconnectAll}) {
        // Matches the 48 x 24 double picture made by joinIcons; another size would scale it.
        b->setIconSize(QSize(48, 24));
        // six cards side by side on a narrow screen: the pictures need no wide margins
        b->setStyleSheet(QStringLiteral("QPushButton { padding-left: 2px; padding-right: 2px; }"));
    }
    all->addWidget(m_allMicOn, 0, 0);
    all->addWidget(m_allMicOff, 0, 1);
    all->addWidget(m_callAll, 1, 0);
    all->addWidget(m_disconnectAll, 1, 1);
    d->addLayout(all);
    d->addStretch();
    view->addWidget(data);
    pm->addWidget(view, 1);
    m_main->addWidget(m_pageMain);

    m_pageDisconnect = named(new QWidget, "page_disconnectBig");
    auto *pd = new QVBoxLayout(m_pageDisconnect);
    auto *disc = named(new QLabel(tr("Disconnected with PBX")), "label_disconnectBig");
    disc->setAlignment(Qt::AlignCenter);
    disc->setWordWrap(true);
    pd->addWidget(disc);
    m_main->addWidget(m_pageDisconnect);

    m_pageEmpty = named(new QWidget, "page_empty");
    auto *pe = new QVBoxLayout(m_pageEmpty);
    auto *add = named(new QPushButton, "pushButton_addStaticConference");
    add->setFlat(true);
    add->setIcon(QIcon(themed("ic_add_box_24dp.png", ":/Icons/mobile/drawable-mdpi/ic_add_box_black_24dp.png")));
    add->setIconSize(QSize(48, 48));
    add->setToolTip(tr("Choose a conference room for this place"));
    add->setCursor(Qt::PointingHandCursor);
    pe->addWidget(add, 1);
    m_main->addWidget(m_pageEmpty);

    m_pageConfirm = named(new QWidget, "page_confirm");
    auto *pc = new QVBoxLayout(m_pageConfirm);
    auto *question = named(new QLabel(tr("Do you really want to remove this confernence from tab? ")), "label_confirm");
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    pc->addWidget(question, 1);
    auto *answers = new QHBoxLayout;
    auto *cancel = named(new QPushButton, "pushButton_confirmCancel");
    cancel->setIcon(QIcon(themed("ic_clear_24dp.png", ":/Icons/mobile/drawable-hdpi/ic_clear_black_24dp.png")));
    auto *ok = named(new QPushButton, "pushButton_confirmOk");
    ok->setIcon(QIcon(themed("ic_done_24dp.png", ":/Icons/mobile/drawable-hdpi/ic_done_black_24dp.png")));
    answers->addWidget(cancel);
    answers->addWidget(ok);
    pc->addLayout(answers);
    m_main->addWidget(m_pageConfirm);

    // Pages and frames are made transparent so that the card's own background, which carries the
    // state colour, shows through them. Labels are included because QLabel derives from QFrame.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QFrame *>(w) || w->objectName().startsWith(QLatin1String("page_")) ||
            qobject_cast<QStackedWidget *>(w))
            w->setAttribute(Qt::WA_TranslucentBackground);
    }
}

// Paints two 24 x 24 pictures next to each other: the group symbol from x = 0 and the given action
// from x = 24, which together read as "this action for everybody". The pixmap starts transparent
// so the button's background stays visible.
QIcon HLMB_SingleStaticConferenceTabWidget::joinIcons(const QString &right) const
{
    QPixmap both(48, 24);
    both.fill(Qt::transparent);
    QPainter p(&both);
    p.drawPixmap(0, 0, QPixmap(themed("ic_group_24dp.png", ":/Icons/mobile/drawable-mdpi/ic_group_black_24dp.png"))
                           .scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    p.drawPixmap(24, 0, QPixmap(right).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The painter has to let go of the pixmap before it is copied into the icon.
    p.end();
    return QIcon(both);
}

// The menu entries are real push buttons inside widget actions, which allows their height and
// alignment to be set. The menu is a child of the card, so taking it off the settings button does
// not delete it.
void HLMB_SingleStaticConferenceTabWidget::buildMenu()
{
    m_menu = new QMenu(this);
    // Returns the button rather than the action, so the caller can name it and, for the removal
    // entry, enable and disable it later.
    const auto entry = [this](const QString &text, std::function<void()> act) {
        auto *button = new QPushButton(text);
        button->setFlat(true);
        button->setIconSize(QSize(24, 24));
        button->setMinimumHeight(40);
        button->setStyleSheet(QStringLiteral("text-align:left;"));
        auto *action = new QWidgetAction(m_menu);
        action->setDefaultWidget(button);
        m_menu->addAction(action);
        connect(button, &QPushButton::released, this, [this, act] {
            // A click on a widget embedded in a menu does not close the menu, so it is hidden by
            // hand, and before the action, which may open a modal message box.
            m_menu->hide();
            act();
        });
        return button;
    };
    entry(tr("Edit conference settings"), [this] { requestEdit(StaticConfEdit_Settings); })
        ->setObjectName(QStringLiteral("menu_editSettings"));
    entry(tr("Edit conference members"), [this] { requestEdit(StaticConfEdit_Members); })
        ->setObjectName(QStringLiteral("menu_editMembers"));
    entry(tr("Show conference logs"), [this] { requestEdit(StaticConfEdit_Logs); })
        ->setObjectName(QStringLiteral("menu_showLogs"));
    m_removeEntry = entry(tr("Romove form tabs"), [this] { m_main->setCurrentWidget(m_pageConfirm); });
    m_removeEntry->setObjectName(QStringLiteral("menu_remove"));
}

// All three edit types, the logs included, pass this one check. The admin mark is compared without
// regard to case and only by its beginning, so "IsAdmin" and "isadmin1" both pass, while an empty
// value leads to the warning and no request is sent.
void HLMB_SingleStaticConferenceTabWidget::requestEdit(tStaticConferenceEditType type)
{
    if (m_settings.isAdmin.toLower().startsWith(QLatin1String("isadmin"))) {
        emit sendConferenceEditLockRequest(type);
        return;
    }
    QMessageBoxMultiLang::warning(window(), tr("Warning!"), tr("You can't edit this conference because you are not an admin."),
                                  QMessageBox::Ok, QMessageBox::Ok);
}

// An empty name or number in the report means there is nothing new to show, so the label keeps its
// text.
void HLMB_SingleStaticConferenceTabWidget::setStaticConferenceSettings(const tStaticConferenceSettingsEV &s)
{
    takeReportedSettings(m_settings, s);
    if (!s.name.isEmpty())
        setName(s.name);
    if (!s.number.isEmpty())
        setNumber(s.number);
}

void HLMB_SingleStaticConferenceTabWidget::setStaticConferenceState(const tStaticConferenceEV &ev)
{
    // The counts arrive as text, and an empty one leaves the shown value alone.
    if (!ev.dialing.isEmpty())
        m_dialingValue->setText(ev.dialing);
    if (!ev.bridged.isEmpty())
        m_bridgedValue->setText(ev.bridged);
    // One call is enough: dialing "0" with bridged "3" makes the card active, "0" and "0" does
    // not.
    m_active = ev.dialing.toInt() > 0 || ev.bridged.toInt() > 0;
    // The edit lock counts as foreign when its holder's id is set and differs from this user's; an
    // empty id releases it. The flag is tested first so that repeated state events do not set up
    // the button again each time.
    if (!ev.editLockedId.isEmpty() && ev.editLockedId != UserInfo::userId()) {
        if (!m_lockedByOther)
            setLockedByOther(true);
    } else if (ev.editLockedId.isEmpty() && m_lockedByOther) {
        setLockedByOther(false);
    }
    refreshLook();
}

// The lost link takes precedence over the empty place, and that over the room page. Each call also
// leaves the confirm page, so a link change while the removal question is open drops the question.
void HLMB_SingleStaticConferenceTabWidget::showMainStack()
{
    if (!m_connected)
        m_main->setCurrentWidget(m_pageDisconnect);
    else
        m_main->setCurrentWidget(m_free ? m_pageEmpty : m_pageMain);
}

void HLMB_SingleStaticConferenceTabWidget::setConnected(bool c)
{
    m_connected = c;
    m_waitTimer.stop();
    // Cleared before updateSettingsButton, which would otherwise return early and leave the button
    // disabled with a loading picture. A wait therefore never outlasts a change of the link.
    m_waiting = false;
    updateSettingsButton();
    showMainStack();
    refreshLook();
}

void HLMB_SingleStaticConferenceTabWidget::setFree(bool f)
{
    m_free = f;
    showMainStack();
    refreshLook();
}

// The value holds until the next state event, because setStaticConferenceState works it out again
// from the counts.
void HLMB_SingleStaticConferenceTabWidget::setActive(bool a)
{
    m_active = a;
    refreshLook();
}

// Only the selected card offers its buttons; the others shrink to name, number and counts.
// Selecting does not touch the enabled state, so a join button switched off by setJoinEnabled
// stays off when it reappears.
void HLMB_SingleStaticConferenceTabWidget::setSelected(bool s)
{
    m_selected = s;
    for (QPushButton *b : {m_disconnectAll, m_callAll, m_allMicOn, m_allMicOff, m_settingsButton, m_join})
        b->setVisible(s);
    refreshLook();
}

// Types 0 and 5 count as being outside an edit. Any other value locks the removal entry, takes the
// menu off the settings button and turns the border red; the same pair of values is tested in
// updateSettingsButton and refreshLook, so the three must be changed together.
void HLMB_SingleStaticConferenceTabWidget::setEditType(int type)
{
    m_editType = type;
    m_removeEntry->setEnabled(type == 0 || type == 5);
    updateSettingsButton();
    refreshLook();
}

void HLMB_SingleStaticConferenceTabWidget::setLockedByOther(bool locked)
{
    m_lockedByOther = locked;
    updateSettingsButton();
}

// The button is disabled at once, but the first loading picture appears only with the first timer
// tick. On the way back the timer is stopped before the normal icon is restored, since a later
// tick would paint over it.
void HLMB_SingleStaticConferenceTabWidget::setWaiting(bool waiting)
{
    m_waiting = waiting;
    if (waiting)
        m_waitTimer.start();
    else
        m_waitTimer.stop();
    updateSettingsButton();
}

// one place decides the settings button from the lock, the wait, the edit state and the link
void HLMB_SingleStaticConferenceTabWidget::updateSettingsButton()
{
    const bool outsideEdit = m_editType == 0 || m_editType == 5;
    // Passing null only detaches the menu; m_menu remains and is attached again when the edit
    // ends.
    m_settingsButton->setMenu(outsideEdit ? m_menu : nullptr);
    // The cases are ordered by strength: a foreign lock hides a wait, and a wait hides the normal
    // state. Each early return leaves the button disabled.
    if (m_lockedByOther) {
        m_settingsButton->setIcon(QIcon(kLockIcon));
        m_settingsButton->setEnabled(false);
        m_settingsButton->setToolTip(tr("Another user is editing this conference."));
        return;
    }
    m_settingsButton->setToolTip(QString());
    if (m_waiting) {
        m_settingsButton->setEnabled(false);
        return;
    }
    m_settingsButton->setIcon(m_settingsIcon);
    // With edit type 2, for example, the button is off even while connected; with type 0 it
    // follows the link.
    m_settingsButton->setEnabled(m_connected && outsideEdit);
}

void HLMB_SingleStaticConferenceTabWidget::setJoinEnabled(bool enabled)
{
    m_join->setEnabled(enabled);
}

void HLMB_SingleStaticConferenceTabWidget::setName(const QString &name)
{
    m_name = name;
    m_labelName->setFullText(name);
}

void HLMB_SingleStaticConferenceTabWidget::setNumber(const QString &number)
{
    m_number = number;
    m_labelNumber->setFullText(number);
}

// Turns the card back into an empty place. The link and the selection are left as they are, since
// they do not belong to the room that was shown.
void HLMB_SingleStaticConferenceTabWidget::resetView()
{
    m_labelName->setFullText(QString());
    m_labelNumber->setFullText(QString());
    // Written out explicitly because a state event with empty counts would leave the previous
    // room's numbers standing.
    m_dialingValue->setText(QStringLiteral("0"));
    m_bridgedValue->setText(QStringLiteral("0"));
    m_free = true;
    m_active = false;
    m_editType = 0;
    m_name.clear();
    m_number.clear();
    // Drops the previous room's admin mark too, so that it cannot decide requestEdit for the next
    // room.
    m_settings = tStaticConferenceSettingsEV();
    m_lockedByOther = false;
    showMainStack();
    updateSettingsButton();
    refreshLook();
}

// Builds the colours in layers: first free, selected or plain; then activity replaces the
// background; then an edit replaces the border. In the light look a selected room with calls gets
// #ffe6e6 inside #00c3ff, and the border becomes red once it is edited.
void HLMB_SingleStaticConferenceTabWidget::refreshLook()
{
    const bool dark = AppGlobals::isDarkMode();
    QString background;
    QString border;
    QString style = QStringLiteral("solid");
    if (m_free) {
        background = dark ? QStringLiteral("#3c3c3c") : QStringLiteral("white");
        border = dark ? QStringLiteral("#4f4f4f") : QStringLiteral("#e6e6e6");
        style = QStringLiteral("dashed");
    } else if (m_selected) {
        background = dark ? QColor(QStringLiteral("#3c3c3c")).lighter(150).name() : QStringLiteral("#f2f2f2");
        border = dark ? QApplication::palette().color(QPalette::Link).name() : QStringLiteral("#00c3ff");
    } else {
        background = dark ? QStringLiteral("#3c3c3c") : QStringLiteral("#fafafa");
        border = dark ? QStringLiteral("#4f4f4f") : QStringLiteral("#bfbfbf");
    }
    if (m_active && !m_free)
        background = dark ? QStringLiteral("#600000") : QStringLiteral("#ffe6e6");
    if (m_editType != 0 && m_editType != 5)
        border = QStringLiteral("red");
    // No least width in ems: six cards share the row whatever the scale; the card's own layout
    // keeps it as wide as its counts and buttons need, and a wider least width would have the
    // cards lie over each other on a narrow screen.
    const QString sheet = QStringLiteral(".HLMB_SingleStaticConferenceTabWidget { background-color: %1; border-style: %2; "
                                         "border-width: 2px; border-radius: 10px; border-color: %3; font: bold 14px; "
                                         "padding: 6px; }")
                              .arg(background, style, border);
    // Setting a style sheet makes Qt restyle the card and its children, so an unchanged sheet is
    // not set again; refreshLook runs after nearly every setter.
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}

// Sees the events of the card and its children before they do, so setMeSelected goes out ahead of
// whatever the click or key triggers. An ignored mouse release travels on to the parent widget and
// passes here again; it emits once more unless the card has been selected in the meantime.
bool HLMB_SingleStaticConferenceTabWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && !m_selected && !m_free)
        emit setMeSelected();
    if (event->type() == QEvent::KeyPress) {
        // the keys that press a button choose the card first, as the button's click does
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool presses = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Auto-repeat is excluded so that a held key counts once, and modifiers so that shortcuts
        // with Ctrl or Alt pass untouched.
        if (presses && !key->isAutoRepeat() && key->modifiers() == Qt::NoModifier) {
            if (!m_selected && !m_free)
                emit setMeSelected();
            // On the card itself the key has done its work and is consumed, so it does not travel
            // on to the parent widgets. On a child it goes through, and a focused button still
            // gets its press.
            if (watched == this)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The ring appears only when the card itself has the focus, not when one of its buttons does.
void HLMB_SingleStaticConferenceTabWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!hasFocus())
        return;
    // the program's focus colour of the look, inside the card's own frame
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppGlobals::isDarkMode() ? QColor(0xa9, 0xb6, 0xff) : QColor(0x44, 0x59, 0xc3), 3));
    // The inset follows from the widths: a 3 pixel pen centred 3.5 pixels from the edge covers
    // pixels 2 to 5, starting just where the 2 pixel border ends.
    painter.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 8, 8);
}

// The ring depends on hasFocus(), so both gaining and losing the focus have to repaint the card.
void HLMB_SingleStaticConferenceTabWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void HLMB_SingleStaticConferenceTabWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void HLMB_SingleStaticConferenceTabWidget::on_pushButton_addStaticConference_released()
{
    emit setMeStaticConfeence();
}

// Nothing changes on the card here: the confirm page stays up until setFree, setConnected or
// resetView chooses another one.
void HLMB_SingleStaticConferenceTabWidget::on_pushButton_confirmOk_released()
{
    emit setMeFree();
}

// Returning straight to the room page is enough, because the question is asked from that page and
// a change of link or room would already have replaced it.
void HLMB_SingleStaticConferenceTabWidget::on_pushButton_confirmCancel_released()
{
    m_main->setCurrentWidget(m_pageMain);
}

void HLMB_SingleStaticConferenceTabWidget::on_pushButton_close_released()
{
    m_main->setCurrentWidget(m_pageConfirm);
}

// Like the other group signals, this one carries no room number, so the receiver has to know which
// card sent it.
void HLMB_SingleStaticConferenceTabWidget::on_pushButton_callAll_released()
{
    emit staticConferenceDialAll();
}

void HLMB_SingleStaticConferenceTabWidget::on_pushButton_diconnectAll_released()
{
    emit staticConferenceDisconnectAll();
}

void HLMB_SingleStaticConferenceTabWidget::on_pushButton_join_released()
{
    emit staticConferenceDialMe();
}

// Sends one request for the whole room instead of one per member. The switches are words, not
// booleans: "On" and "Off" for the state, "True" and "False" for the filters. The room number is
// not filled in here.
void HLMB_SingleStaticConferenceTabWidget::sendAllMic(bool muted)
{
    tStaticConferenceMembersEV r;
    r.muted = muted ? QStringLiteral("On") : QStringLiteral("Off");
    r.allCalls = QStringLiteral("On");
    r.filterVisibleButtons = QStringLiteral("True");
    r.filterAutoMuted = QStringLiteral("False");
    emit sendConferenceSetMembers(r);
}

// The request speaks of muting, not of microphones, so the sense is reversed: microphones on means
// muted "Off".
void HLMB_SingleStaticConferenceTabWidget::on_pushButton_allMicOn_released()
{
    sendAllMic(false);
}

void HLMB_SingleStaticConferenceTabWidget::on_pushButton_allMicOff_released()
{
    sendAllMic(true);
}
