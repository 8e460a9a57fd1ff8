/*
 * Builds the shared widgets of a list row and turns mouse input into signals that carry a package
 * built at that moment. Input arrives on three paths: presses the list view forwards, the row's
 * own mouse events, and button releases seen through the event filter. The flag m_inCooldown ties
 * the first two together: a forwarded press or a double click sets it, and direct presses are
 * swallowed until the cool-down ends. buildRow has to run before anything that uses the buttons,
 * the description or the grid, as those pointers are null until then.
 */
#include "listrowform.h"

#include "appglobals.h"
#include "pushbuttonowntooltip.h"
#include "subscriberstextwidget.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGridLayout>
#include <QMouseEvent>

#include <exception>

namespace {

constexpr int kToolTipMs = 5000;
constexpr int kCloseDelayMs = 2000;

PushButtonOwnToolTip *rowButton(QWidget *parent, const char *name, QSize size, const QString &tip)
{
    auto *button = new PushButtonOwnToolTip(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(size);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTipText(tip);
    button->setToolTipDuration(kToolTipMs);
    return button;
}

} // namespace

ListRowForm::ListRowForm(QWidget *parent)
    : QWidget(parent)
{
    // Both callbacks capture this, so no timer may fire once the row is going. The click callback
    // calls a virtual slot and so reaches an override in a derived row.
    m_clicks.onSingleClick([this] { onLMBclickedOnItem(); });
    m_clicks.onCooldownOver([this] { treeViewCooldownOver(); });
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &ListRowForm::closeDeferred);
    setMouseTracking(true);
}

ListRowForm::~ListRowForm()
{
    // The derived part of the row is already gone here and package() is pure virtual at this
    // level, so a click decided from now on could not be reported.
    m_clicks.stopAll();
    m_closeTimer.stop();
}

void ListRowForm::buildRow(QWidget *inner, const Look &look, const QString &buttonTip)
{
    m_passOnSwallowedPresses = look.passOnSwallowedPresses;
    m_callButton = rowButton(inner, "callButton", look.callButton, buttonTip);
    m_callButton->setStatusTip(buttonTip);
    m_messageButton = rowButton(inner, "messageButton", look.messageButton, buttonTip);
    m_description = new SubscribersTextWidget(inner);
    m_spacerLeft = new QWidget(inner);
    // The fixed width keeps the side column this wide even where no button stands in it.
    m_spacerLeft->setFixedSize(look.spacerWidth, 2);
    m_spacerRight = new QWidget(inner);
    m_spacerRight->setFixedSize(look.spacerWidth, 2);
    m_grid = new QGridLayout(inner);
    m_grid->setContentsMargins(2, 0, look.rightMargin, 0);
    m_grid->setHorizontalSpacing(2);
    m_grid->setVerticalSpacing(0);

    // The releases are watched instead of the buttons' clicked signal, because that signal answers
    // only to the left button and a right release has a meaning here too.
    m_callButton->installEventFilter(this);
    m_messageButton->installEventFilter(this);
    // presses and double clicks on the description reach the row as its own: the description
    // hands them on to the widget it sits in
    connect(m_description, &SubscribersTextWidget::sendRequestForVideoStreamLink, this,
            &ListRowForm::sendRequestForVideoStreamLink);
    connect(m_description, &SubscribersTextWidget::blockLMBWidget, this, &ListRowForm::blockLMBWidget);
}

void ListRowForm::setIsDoorPhone(bool doorPhone)
{
    m_doorPhone.exchange(doorPhone);
    m_description->setIsDoorPhone(doorPhone);
}

void ListRowForm::setTexts(const QString &name, const QString &number, const QString &numberNoColor)
{
    m_name = name;
    m_number = number;
    m_numberNoColor = numberNoColor;
}

void ListRowForm::setCallCheckBox(QIcon icon, bool ignoreInConference)
{
    m_callButton->setIcon(icon);
    m_callButton->setIconSize(QSize(16, 16));
    m_ignoreInConference.exchange(ignoreInConference);
    // while participants are picked the button is their tick box, and says so
    const QString tip = ignoreInConference ? tr("Cannot be picked as a participant")
                                           : tr("Pick as a participant, or click again to leave out");
    m_callButton->setToolTipText(tip);
    m_callButton->setStatusTip(tip);
}

void ListRowForm::placeInGrid(PushButtonOwnToolTip *left, PushButtonOwnToolTip *right, bool callInCorner)
{
    // takeAt hands the layout item over to the caller, who must delete it. That leaves the widget
    // itself alive, so the row can be arranged again at any time.
    while (m_grid->count() > 0)
        delete m_grid->takeAt(0);
    m_grid->addWidget(m_description, 0, 1, 3, 1);
    m_grid->addWidget(m_spacerLeft, 0, 0);
    m_grid->addWidget(left, 1, 0);
    m_grid->addWidget(m_spacerRight, 0, 2);
    // With callInCorner the argument right is not placed. The call button then covers rows 0 and 1
    // of column 2 and shares the upper cell with the spacer. No button is hidden or shown here.
    if (callInCorner)
        m_grid->addWidget(m_callButton, 0, 2, 2, 1, Qt::AlignTop);
    else if (right)
        m_grid->addWidget(right, 1, 2);
}

bool ListRowForm::takePendingClick()
{
    if (!m_clicks.isClickPending())
        return false;
    m_clicks.cancelClick();
    return true;
}

void ListRowForm::cancelPendingClick()
{
    m_clicks.cancelClick();
}

// ---- presses ----

void ListRowForm::mousePressEventFromTreeView(QPoint globalPos)
{
    try {
        m_clicks.touch();
        m_clicks.cancelClick();
        m_clickPosition = globalPos;
        // The cool-down begins before the exits below, so the direct copy of this press is
        // swallowed even when it falls on a button or beside the row.
        m_clicks.startCooldown();
        m_inCooldown.exchange(true);
        if (!rect().contains(mapFromGlobal(globalPos))) {
            qDebug() << metaObject()->className() << "::mousePressEventFromTreeView: the press is off the row";
            close();
            return;
        }
        // A hidden button still has a rectangle, so without the visibility test it would claim
        // presses meant for the row.
        const auto onButton = [globalPos](QWidget *button) {
            return button->isVisible() && button->rect().contains(button->mapFromGlobal(globalPos));
        };
        if (onButton(m_callButton) || onButton(m_messageButton))
            return; // the button speaks for itself when it is released
        m_highlighted.exchange(true);
        onLMBclickedOnItem();
    } catch (const std::exception &) {
        qCritical() << metaObject()->className() << "::mousePressEventFromTreeView: the row went while pressed";
    }
}

void ListRowForm::mousePressEvent(QMouseEvent *e)
{
    m_clicks.touch();
    // the same physical click was forwarded by the view a moment ago: it is taken here
    if (m_inCooldown.load()) {
        // An ignored event travels on to the parent widget; otherwise it counts as accepted and
        // ends here.
        if (m_passOnSwallowedPresses)
            e->ignore();
        return;
    }
    // A right press only starts the timer. Unless a double click cancels it, the timer later calls
    // onLMBclickedOnItem, so the position is kept now for the package built then. With both
    // buttons held this branch wins, as buttons() reports all that are down.
    if (e->buttons() & Qt::RightButton) {
        m_clickPosition = e->globalPos();
        m_highlighted.exchange(true);
        update();
        m_clicks.startClick();
    } else if (e->buttons() & Qt::LeftButton) {
        if (AppGlobals::isConferenceSelectionMode()) {
            onButtonCallClicked();
        } else {
            m_highlighted.exchange(true);
            emit RMBclickedOnItem();
        }
        update();
    }
    QWidget::mousePressEvent(e);
}

void ListRowForm::mouseDoubleClickEvent(QMouseEvent *e)
{
    // While participants are picked, the second half of a double click adds no further pick
    // signal.
    if (AppGlobals::isConferenceSelectionMode())
        return;
    m_clicks.touch();
    m_clicks.startCooldown();
    m_inCooldown.exchange(true);
    m_clicks.cancelClick();
    // Without an event the position of the last press stays in force.
    if (e)
        m_clickPosition = e->globalPos();
    emit doubleClickedOnItem(package(false));
    if (e)
        QWidget::mouseDoubleClickEvent(e); // reaches mousePressEvent, which the cool-down stops
    emit hideSearchWidget();
    close();
}

void ListRowForm::onLMBclickedOnItem()
{
    // This slot is also reached from a forwarded press or a button release, so a click still
    // waiting in the timer is dropped before it can cause a second signal.
    m_clicks.cancelClick();
    emit LMBclickedOnItem(package(true));
}

void ListRowForm::treeViewCooldownOver()
{
    m_inCooldown.exchange(false);
}

// The result is false on every path: the button must still get its own release, or it would stay
// drawn as pressed.
bool ListRowForm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::MouseButtonRelease)
        return false;
    auto *button = qobject_cast<PushButtonOwnToolTip *>(watched);
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(e);
    // a press dragged off the button and let go elsewhere is taken back, as on any button
    if (!button->rect().contains(mouse->pos()))
        return false;
    if (mouse->button() == Qt::LeftButton) {
        // The release is tied to the watched button and not to a position in the row. A right
        // release on either button counts as a single click on the row.
        if (button == m_callButton)
            onButtonCallClicked();
        else if (button == m_messageButton)
            onButtonMessageClicked();
    } else if (mouse->button() == Qt::RightButton) {
        onLMBclickedOnItem();
    }
    return false;
}

void ListRowForm::onButtonCallClicked()
{
    // This flag stops the signal in every mode, while canBePicked is asked only during the picking
    // of participants.
    if (m_ignoreInConference.load())
        return;
    if (AppGlobals::isConferenceSelectionMode() && !canBePicked(m_itemText))
        return;
    emit buttonCallClicked(package(false));
    update();
}

void ListRowForm::onButtonMessageClicked()
{
    // while participants are picked a click anywhere on the row picks its person
    if (AppGlobals::isConferenceSelectionMode()) {
        onButtonCallClicked();
        return;
    }
    emit buttonMessageClicked(package(false));
    update();
}

// ---- closing ----

void ListRowForm::closeEvent(QCloseEvent *e)
{
    // A close that comes while a deferred one is waiting takes its place.
    m_closeTimer.stop();
    if (!m_clicks.isDeciding()) {
        hide();
        QWidget::closeEvent(e);
        return;
    }
    // a click is still being decided: out of sight now, closed for good later
    m_clicks.stopAll();
    hide();
    // The timer calls close() again, which re-enters closeEvent; with the click timers stopped
    // above, that second pass can go through. Ignoring the event until then keeps Qt from
    // finishing the close, including a deletion on close.
    m_closeTimer.start(kCloseDelayMs);
    e->ignore();
}

void ListRowForm::closeDeferred()
{
    close();
}
