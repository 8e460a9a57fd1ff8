/*
 * Builds the corner's widgets in code and keeps them in step with a few flags: locked or not, one
 * row or two, compact or not. A press on the lock only emits changeLockMode; the icon, words and
 * tool tip change when toggleLock is called. setTabType stores the tab and its texts, which the
 * next unlock reads, so it has to come before that unlock. The results of adding a member all pass
 * through showOutcome, and a timer brings back the room's name. Palette, font and style changes
 * arrive in changeEvent, which restyles or measures again.
 */
#include "hlmb_maintabscornerwidget.h"

#include "appglobals.h"
#include "hlmb_clockwidget.h"
#include "hlmb_minicallwidget.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// Hands the label back, so that it can be created, named and stored in one expression.
QLabel *named(QLabel *label, const char *name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}

// The name matters beyond style sheets: connectSlotsByName finds a button's slot by it, so a new
// name needs the slot renamed too.
QPushButton *flatButton(const char *name, const QString &icon, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    b->setIcon(QIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Made without a parent; the corner becomes its owner once the line is added to the corner's
// layout.
QFrame *vline(const char *name)
{
    auto *f = new QFrame;
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Plain);
    f->setLineWidth(1);
    return f;
}

} // namespace

// buildForm has to run first, since the steps after it use the widgets it creates.
HLMB_MainTabsCornerWidget::HLMB_MainTabsCornerWidget(QWidget *parent)
    : QWidget(parent), m_lockIcon(AppGlobals::themeIconFolder() + QStringLiteral("ic_lock_outline_24dp.png")),
      m_unlockIcon(AppGlobals::sharedIconFolder() + QStringLiteral("ic_lock_open_red_24dp.png"))
{
    buildForm();
    label_info->hide();
    reserveRoom();
    // m_locked starts as false, so this one call turns it to true and leaves the corner locked,
    // with the lock icon set and the words hidden.
    toggleLock();

    // One timer serves the three outcome pages. Starting it again while it runs restarts the full
    // time: outcomes at 0 s and 1 s bring the name page back at 2.5 s.
    m_feedbackTimer.setSingleShot(true);
    m_feedbackTimer.setInterval(1500);
    connect(&m_feedbackTimer, &QTimer::timeout, this,
            [this] { stackedWidget_conference->setCurrentWidget(page_confName); });
    // A fixed width keeps a long room or member name from widening the box, and with it the whole
    // corner.
    stackedWidget_conference->setFixedWidth(250);

    buildPowerMenu();

    widget_staticConferenceEdit->hide();
    // The pages and the close button have no background of their own, so the colour applyLook
    // gives the box shows through them.
    for (QWidget *w : {static_cast<QWidget *>(stackedWidget_conference), page_confName, page_added, page_deny,
                       page_exist, static_cast<QWidget *>(pushButton_staticConferenceCloseEdit)})
        w->setAttribute(Qt::WA_TranslucentBackground);
    // Called directly because changeEvent reports only later changes of the palette, not the one
    // the corner starts with.
    applyLook();
    pushButton_staticConferenceCloseEdit->hide();
    stackedWidget_conference->setCurrentWidget(page_confName);
    // Connects on_pushButton_editDesktopMode_released and
    // on_pushButton_staticConferenceCloseEdit_released by object name. It sees only children that
    // exist and are named by now, so it stays after buildForm; a name that doesn't match is not
    // caught by the compiler.
    QMetaObject::connectSlotsByName(this);
}

void HLMB_MainTabsCornerWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyLook sets style sheets, which can raise further change events; m_styling keeps those
    // from starting it again. The pointer checks here and below skip events that come before the
    // form is built.
    if (event->type() == QEvent::PaletteChange && !m_styling && widget_staticConferenceEdit)
        applyLook();
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && label_info)
        reserveRoom();
}

// Measures the three translated texts instead of the one shown, so changing tab or language never
// needs more room than was set aside. A new text in setTabType has to be added to this list as
// well.
void HLMB_MainTabsCornerWidget::reserveRoom()
{
    // the lock's text is as wide as the widest of the tabs' texts, in the bold it is shown in
    QFont bold = label_info->font();
    // The label becomes bold only through the style sheet set on unlocking, so its own font may
    // still be the normal, narrower one here.
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (const QString &text : {tr("Desktop unlocked"), tr("Book unlocked"), tr("Conference desktop unlocked")})
        widest = qMax(widest, metrics.horizontalAdvance(text));
    label_info->setMinimumSize(widest + 2, metrics.height());
}

// Moves the one mini call widget between the two rows; it stays a child of the corner throughout,
// and keeps its state.
void HLMB_MainTabsCornerWidget::setTwoRows(bool twoRows)
{
    if (twoRows == m_twoRows)
        return;
    m_twoRows = twoRows;
    // Removing a widget from a layout that does not hold it does nothing, so both rows are cleared
    // without asking which one has it. Index 1 below is the place right after the top row's
    // stretch, where buildForm put it first.
    m_topRow->removeWidget(widget_forMiniCallWidget);
    m_callRow->removeWidget(widget_forMiniCallWidget);
    if (twoRows)
        m_callRow->addWidget(widget_forMiniCallWidget);
    else
        m_topRow->insertWidget(1, widget_forMiniCallWidget);
}

void HLMB_MainTabsCornerWidget::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    // the words keep no room of their own while they give way, nor does the box of a room in
    // edit: the clock keeps the room of its widest time
    for (QWidget *w : {static_cast<QWidget *>(label_info), widget_staticConferenceEdit}) {
        // With the flag off, a hidden widget counts as zero width in the layout; with it on, it
        // counts as if shown. This switch is what makes the compact corner narrower.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(!compact);
        w->setSizePolicy(policy);
    }
    // Needs both conditions: leaving the compact form while locked must not bring the words back.
    // toggleLock applies the same rule from its side.
    label_info->setVisible(!compact && !m_locked);
    // where the box of a room in edit shows in a compact corner, it shows instead of the clock
    widget_clock->setVisible(!(compact && widget_staticConferenceEdit->isVisibleTo(this)));
    // Drops the layout's cached sizes and tells the parent layout to ask for the new size hint.
    layout()->invalidate();
    updateGeometry();
}

// Really switches to the asked arrangement, measures it and switches back, all in one call, so
// nothing is painted in between. Asking for the arrangement already in use moves no widget.
QSize HLMB_MainTabsCornerWidget::arrangedSizeHint(bool twoRows)
{
    const bool shown = m_twoRows;
    setTwoRows(twoRows);
    // The layout caches its size hint; without this the hint could be that of the other
    // arrangement. The second call below clears the measured one again.
    layout()->invalidate();
    const QSize hint = sizeHint();
    setTwoRows(shown);
    layout()->invalidate();
    return hint;
}

QSize HLMB_MainTabsCornerWidget::callRowFoot() const
{
    if (!m_twoRows)
        return QSize();
    // the row's stretch stands left of the widget: the widget keeps its own width at the right
    const QMargins margins = layout()->contentsMargins();
    // Takes the larger of hint and minimum on each axis. With a widget of 200 x 40 and the margins
    // of 1 set in buildForm, the result is 201 x 41.
    const QSize call = widget_forMiniCallWidget->sizeHint().expandedTo(widget_forMiniCallWidget->minimumSize());
    return QSize(call.width() + margins.right(), call.height() + margins.bottom());
}

// Can be called any number of times: each call sets the whole look again from the current mode.
void HLMB_MainTabsCornerWidget::applyLook()
{
    m_styling = true;
    const bool dark = AppGlobals::isDarkMode();
    const QString background = dark ? QStringLiteral("#600000") : QStringLiteral("#ffe6e6");
    const QString border = dark ? QStringLiteral("#600000") : QStringLiteral("#8c8c8c");
    // The rule for the background and border names the box itself, so the widgets inside do not
    // get a frame of their own; the labels are made transparent so that the box's colour shows
    // behind the text.
    widget_staticConferenceEdit->setAttribute(Qt::WA_StyledBackground);
    widget_staticConferenceEdit->setStyleSheet(
        QStringLiteral("QWidget#widget_staticConferenceEdit { background: %1; border-radius: 10px; border: 2px solid "
                       "%2; } QLabel { background: transparent; }")
            .arg(background, border));
    const QString folder = dark ? AppGlobals::themeIconFolder() : QString();
    // Both branches set the same five icons and two lines, so a switch in either direction
    // replaces what the other one set. An icon added to one branch has to be added to the other.
    if (dark) {
        // lighter(150) multiplies the brightness by 1.5, so a base of #282828 gives lines of
        // #3c3c3c, just visible on the dark background.
        const QString lineColour = palette().color(QPalette::Base).lighter(150).name();
        for (QFrame *line : {line_left, line_right})
            line->setStyleSheet(QStringLiteral("color: %1;").arg(lineColour));
        pushButton_mainClose->setIcon(QIcon(folder + QStringLiteral("outline_settings_power_24dp.png")));
        pushButton_preferences->setIcon(QIcon(folder + QStringLiteral("baseline_settings_24dp.png")));
        pushButton_staticConferenceCloseEdit->setIcon(QIcon(folder + QStringLiteral("ic_clear_24dp.png")));
        label_existIco->setPixmap(QPixmap(folder + QStringLiteral("ic_person_24dp.png")).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        label_addIco->setPixmap(QPixmap(folder + QStringLiteral("add_contact_box_2.png")).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        // An empty style sheet takes away the colour left by the dark look, and the lines follow
        // the palette again.
        for (QFrame *line : {line_left, line_right})
            line->setStyleSheet(QString());
        pushButton_mainClose->setIcon(QIcon(QStringLiteral(":/Icons/outline_settings_power_black_24dp.png")));
        pushButton_preferences->setIcon(QIcon(QStringLiteral(":/Icons/dialquin/Resources/UI/baseline_settings_black_24dp.png")));
        pushButton_staticConferenceCloseEdit->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_clear_black_24dp.png")));
        label_existIco->setPixmap(QPixmap(QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_person_black_24dp.png")).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        label_addIco->setPixmap(QPixmap(QStringLiteral(":/Icons/mobile/drawable-hdpi/add_contact_box_2.png")).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    m_styling = false;
}

// The top row is filled from left to right in the order of the addWidget calls: stretch, mini call
// widget, lock or room box, line, clock, line, preferences, power button. setTwoRows relies on the
// stretch being first and the mini call widget second.
void HLMB_MainTabsCornerWidget::buildForm()
{
    setObjectName(QStringLiteral("HLMB_MainTabsCornerWidget"));
    // never larger than it asks to be, in a row of its own as beside the tabs
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *rows = new QVBoxLayout(this);
    rows->setSpacing(1);
    rows->setContentsMargins(1, 1, 1, 1);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(1);
    row->addStretch(1);
    m_topRow = row;
    rows->addLayout(row);
    // Starts with only its stretch, which later pushes the mini call widget to the right end when
    // setTwoRows moves it here.
    m_callRow = new QHBoxLayout;
    m_callRow->setSpacing(1);
    m_callRow->addStretch(1);
    rows->addLayout(m_callRow);

    // Whatever the corner shows (a call or none, the lock's text or not, the box of a room in
    // edit) it keeps the size of the most it can show: the tabs and the desktop beside or under it
    // never move. Hidden parts keep their room.
    const auto keepRoom = [](QWidget *w) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    };
    widget_forMiniCallWidget = new HLMB_MiniCallWidget(this);
    widget_forMiniCallWidget->setObjectName(QStringLiteral("widget_forMiniCallWidget"));
    keepRoom(widget_forMiniCallWidget);
    row->addWidget(widget_forMiniCallWidget);

    // the room box and the lock frame take turns in one place
    auto *turns = new QWidget(this);
    turns->setObjectName(QStringLiteral("widget_lockOrRoom"));
    // Both widgets go into cell 0,0, so the cell is as large as the larger of them: a box 300 wide
    // and a lock frame 180 wide take 300, whichever is shown.
    auto *turnsGrid = new QGridLayout(turns);
    turnsGrid->setContentsMargins(0, 0, 0, 0);
    row->addWidget(turns);

    widget_staticConferenceEdit = new QWidget(this);
    widget_staticConferenceEdit->setObjectName(QStringLiteral("widget_staticConferenceEdit"));
    auto *roomRow = new QHBoxLayout(widget_staticConferenceEdit);
    roomRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    roomRow->setSpacing(6);
    roomRow->setContentsMargins(9, 3, 9, 3);
    stackedWidget_conference = new QStackedWidget(widget_staticConferenceEdit);
    stackedWidget_conference->setObjectName(QStringLiteral("stackedWidget_conference"));
    roomRow->addWidget(stackedWidget_conference);

    page_confName = new QWidget;
    page_confName->setObjectName(QStringLiteral("page_confName"));
    auto *nameColumn = new QVBoxLayout(page_confName);
    nameColumn->setSpacing(3);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    label_staticConferenceCmd = named(new QLabel(tr("Edit conference members:")), "label_staticConferenceCmd");
    label_staticConferenceName = named(new QLabel(tr("Name")), "label_staticConferenceName");
    // Plain text, so that a name with characters such as < or & appears as typed instead of being
    // read as rich text.
    label_staticConferenceName->setTextFormat(Qt::PlainText);
    QFont bold = label_staticConferenceName->font();
    bold.setBold(true);
    label_staticConferenceName->setFont(bold);
    nameColumn->addWidget(label_staticConferenceCmd);
    nameColumn->addWidget(label_staticConferenceName);
    stackedWidget_conference->addWidget(page_confName);

    // one outcome page: icon, heading, name
    auto outcomePage = [this, bold](const char *pageName, const char *iconName, const QString &icon,
                                    const char *headName, const QString &heading, const char *labelName,
                                    QLabel **iconLabel, QLabel **nameLabel) {
        // Creates the page, puts it in the stack, which becomes its owner, and passes the icon and
        // name labels back through the pointers, since applyLook and showOutcome need them later.
        // The "TextLabel" text is replaced by showOutcome before the page comes up.
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(pageName));
        auto *pageRow = new QHBoxLayout(page);
        pageRow->setContentsMargins(0, 0, 0, 0);
        *iconLabel = named(new QLabel, iconName);
        (*iconLabel)->setPixmap(QPixmap(icon).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(3);
        QLabel *head = named(new QLabel(heading), headName);
        *nameLabel = named(new QLabel(QStringLiteral("TextLabel")), labelName);
        (*nameLabel)->setTextFormat(Qt::PlainText);
        (*nameLabel)->setFont(bold);
        texts->addWidget(head);
        texts->addWidget(*nameLabel);
        pageRow->addWidget(*iconLabel);
        pageRow->addLayout(texts, 1);
        stackedWidget_conference->addWidget(page);
        return page;
    };
    // Kept only as a local: applyLook changes the icons of the other two outcome pages, while this
    // one has the same picture in both looks.
    QLabel *denyIco = nullptr;
    page_added = outcomePage("page_added", "label_addIco", QStringLiteral(":/Icons/mobile/drawable-hdpi/add_contact_box_2.png"),
                             "label_addedHead", tr("Added:"), "label_addedName", &label_addIco, &label_addedName);
    page_deny = outcomePage("page_deny", "label_denyIco", QStringLiteral(":/Icons/dialquin/Resources/disconnect.png"),
                            "label_denyHead", tr("Refuse to add:"), "label_denyName", &denyIco, &label_denyName);
    page_exist = outcomePage("page_exist", "label_existIco",
                             QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_person_black_24dp.png"), "label_existHead",
                             tr("Alredy on list:"), "label_existName", &label_existIco, &label_existName);

    pushButton_staticConferenceCloseEdit = flatButton(
        "pushButton_staticConferenceCloseEdit", QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_clear_black_24dp.png"),
        widget_staticConferenceEdit);
    pushButton_staticConferenceCloseEdit->setFixedSize(32, 32);
    roomRow->addWidget(pushButton_staticConferenceCloseEdit);
    keepRoom(widget_staticConferenceEdit);
    turnsGrid->addWidget(widget_staticConferenceEdit, 0, 0, Qt::AlignRight | Qt::AlignVCenter);

    frame_edit = new QFrame(this);
    frame_edit->setObjectName(QStringLiteral("frame_edit"));
    frame_edit->setFrameShape(QFrame::StyledPanel);
    frame_edit->setFrameShadow(QFrame::Raised);
    auto *lockRow = new QHBoxLayout(frame_edit);
    lockRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    lockRow->setContentsMargins(9, 2, 2, 2);
    label_info = named(new QLabel, "label_info");
    pushButton_editDesktopMode = flatButton("pushButton_editDesktopMode", QString(), frame_edit);
    // The button holds no checked state; its icon follows m_locked alone, so a press that the
    // console window turns down leaves the picture right.
    pushButton_editDesktopMode->setCheckable(false);
    keepRoom(label_info);
    lockRow->addWidget(label_info);
    lockRow->addWidget(pushButton_editDesktopMode);
    keepRoom(frame_edit);
    turnsGrid->addWidget(frame_edit, 0, 0, Qt::AlignRight | Qt::AlignVCenter);

    line_left = vline("line_left");
    row->addWidget(line_left);
    widget_clock = new hlmb_clockWidget(this);
    widget_clock->setObjectName(QStringLiteral("widget_clock"));
    row->addWidget(widget_clock);
    line_right = vline("line_right");
    row->addWidget(line_right);
    pushButton_preferences = flatButton(
        "pushButton_preferences", QStringLiteral(":/Icons/dialquin/Resources/UI/baseline_settings_black_24dp.png"), this);
    pushButton_preferences->setToolTip(tr("Preferences"));
    row->addWidget(pushButton_preferences);
    pushButton_mainClose =
        flatButton("pushButton_mainClose", QStringLiteral(":/Icons/outline_settings_power_black_24dp.png"), this);
    pushButton_mainClose->setFixedSize(32, 32);
    row->addWidget(pushButton_mainClose);
}

void HLMB_MainTabsCornerWidget::buildPowerMenu()
{
    m_powerMenu = new QMenu(this);
    m_powerMenu->setObjectName(QStringLiteral("powerMenu"));
    // Takes the signal as a member pointer, so one lambda serves both entries.
    auto entry = [this](const char *name, const QString &text, const QString &icon, void (HLMB_MainTabsCornerWidget::*signal)()) {
        auto *button = new QPushButton(QIcon(AppGlobals::themeIconFolder() + icon), text, m_powerMenu);
        button->setObjectName(QLatin1String(name));
        button->setFlat(true);
        button->setIconSize(QSize(24, 24));
        button->setMinimumHeight(40);
        button->setStyleSheet(QStringLiteral("text-align:left;"));
        // The action owns the button from setDefaultWidget on, and the menu owns the action.
        auto *action = new QWidgetAction(m_powerMenu);
        action->setDefaultWidget(button);
        m_powerMenu->addAction(action);
        connect(button, &QPushButton::released, this, [this, signal] {
            // A press on a button inside a widget action does not close the menu by itself. It is
            // hidden before the signal goes out, so that it is gone when the window minimizes or
            // closes.
            m_powerMenu->hide();
            emit(this->*signal)();
        });
    };
    entry("menu_minimize", tr("Minimize"), QStringLiteral("outline_vertical_align_bottom_24dp.png"),
          &HLMB_MainTabsCornerWidget::minimizeApp);
    entry("menu_exit", tr("Exit"), QStringLiteral("outline_power_settings_new_24dp.png"),
          &HLMB_MainTabsCornerWidget::closeApp);
    pushButton_mainClose->setMenu(m_powerMenu);
    // A button with a menu normally draws a small arrow; this leaves only the power icon.
    pushButton_mainClose->setStyleSheet(QStringLiteral("QPushButton::menu-indicator { image: none; }"));
}

// Flips the state without emitting anything, so the console window can call it in answer to
// changeLockMode without causing another request.
void HLMB_MainTabsCornerWidget::toggleLock()
{
    m_locked = !m_locked;
    if (!m_locked) {
        pushButton_editDesktopMode->setIcon(m_unlockIcon);
        // From here on the unlocked tab is remembered apart from m_tabType, which goes on
        // following setTabType.
        m_effectiveType = m_tabType;
        label_info->setStyleSheet(QStringLiteral("font:bold; color: red"));
        label_info->setText(m_infoText);
        label_info->setVisible(!m_compact);
    } else {
        pushButton_editDesktopMode->setIcon(m_lockIcon);
        m_effectiveType = TabNone;
        label_info->hide();
    }
    applyToolTip();
}

// While unlocked, only m_tabType is stored: the texts and m_effectiveType go on describing the tab
// that was unlocked. A type without a case of its own keeps the texts set before.
void HLMB_MainTabsCornerWidget::setTabType(const tTAB_TYPE &type)
{
    m_tabType = type;
    if (m_locked) {
        switch (type) {
        case TabDesktop:
            m_lockedToolTip = tr("Desktop locked.\nClick to unlock.");
            m_unlockedToolTip = tr("Desktop unlocked.\nClick to lock.");
            m_infoText = tr("Desktop unlocked");
            break;
        case TabBook:
            m_lockedToolTip = tr("Book locked.\nClick to unlock.");
            m_unlockedToolTip = tr("Book unlocked.\nClick to lock.");
            m_infoText = tr("Book unlocked");
            break;
        case TabStaticConferences:
            m_lockedToolTip = tr("Conference desktop locked.\nClick to unlock.");
            m_unlockedToolTip = tr("Conference desktop unlocked.\nClick to lock.");
            m_infoText = tr("Conference desktop unlocked");
            break;
        default:
            break;
        }
    }
    applyToolTip();
}

void HLMB_MainTabsCornerWidget::applyToolTip()
{
    pushButton_editDesktopMode->setToolTip(m_locked ? m_lockedToolTip : m_unlockedToolTip);
}

void HLMB_MainTabsCornerWidget::on_pushButton_editDesktopMode_released()
{
    // While unlocked the request names the unlocked tab, not the one now served: with TabDesktop
    // unlocked and TabBook set since, it carries TabDesktop. While locked it names the served tab.
    emit changeLockMode(tTAB_TYPE(m_effectiveType != TabNone ? m_effectiveType : m_tabType), false);
}

void HLMB_MainTabsCornerWidget::on_pushButton_staticConferenceCloseEdit_released()
{
    emit staticConferenceCloseEdit();
}

void HLMB_MainTabsCornerWidget::requestLockState(bool unlock)
{
    // Judges the state by m_effectiveType, where TabNone counts as locked. Unlike the lock button,
    // which sends a request on each press, this can be called repeatedly without effect once the
    // wanted state is reached.
    if (unlock) {
        if (m_effectiveType == TabNone)
            emit changeLockMode(tTAB_TYPE(m_tabType), false);
    } else if (m_effectiveType != TabNone) {
        emit changeLockMode(tTAB_TYPE(m_effectiveType), false);
    }
}

void HLMB_MainTabsCornerWidget::setLockFrameHidden(bool hidden)
{
    // The frame keeps its room when hidden, so its neighbours stay in place.
    // setStaticConferenceEditView sets the same visibility, and the later call of the two wins.
    frame_edit->setHidden(hidden);
}

void HLMB_MainTabsCornerWidget::setStaticConferenceEditView(bool editing, const QString &name)
{
    // The box and the lock frame share one cell, so exactly one of them is shown after this call.
    // The page in the stack is left alone: an outcome still showing goes away with its timer.
    widget_staticConferenceEdit->setVisible(editing);
    frame_edit->setVisible(!editing);
    // In the compact form the hidden box keeps no room, so the clock makes way for it while a room
    // is in edit. setCompact applies the same rule when the form changes during an edit.
    widget_clock->setVisible(!(m_compact && editing));
    label_staticConferenceName->setText(name);
}

void HLMB_MainTabsCornerWidget::showOutcome(QWidget *page, QLabel *label, const QString &name, const QString &number)
{
    // A member without a name is shown by number: an empty name with number 204 gives "204".
    label->setText(name.isEmpty() ? number : name);
    stackedWidget_conference->setCurrentWidget(page);
    m_feedbackTimer.start();
}

void HLMB_MainTabsCornerWidget::showMemberAdded(const QString &name, const QString &number)
{
    showOutcome(page_added, label_addedName, name, number);
}

void HLMB_MainTabsCornerWidget::showMemberAlreadyOnList(const QString &name, const QString &number)
{
    showOutcome(page_exist, label_existName, name, number);
}

void HLMB_MainTabsCornerWidget::showMemberRefused(const QString &name, const QString &number)
{
    showOutcome(page_deny, label_denyName, name, number);
}
