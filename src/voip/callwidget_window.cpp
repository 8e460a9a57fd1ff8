// The call window as a window: activation on a press, the keyboard's owner, dragging, keys,
// minimising, its remembered place, showing in front and closing.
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

// ---- window behaviour ---------------------------------------------------------------------------

void CallWidget::activateOnPress()
{
    if (isWindow() && isVisible() && !isActiveWindow()) {
        rememberKeyboardOwner();
        activateWindow();
    }
}

void CallWidget::rememberKeyboardOwner()
{
    QWidget *owner = QApplication::activeWindow();
    if (owner && owner != this)
        m_keyboardOwner = owner;
}

void CallWidget::setVisible(bool visible)
{
    // the desktop deactivates a window as it hides it: whether it had the keyboard is known before
    const bool hadKeyboard = !visible && isWindow() && isActiveWindow();
    // An override-redirect window is put nowhere by the window manager: without a place of its own
    // it would open at the screen's corner. The first show places it, now that the window it
    // opens beside has its place.
    if (visible && !isVisible() && isWindow() && !m_consoleMode && !m_placeKnown) {
        m_placeKnown = true;
        CallWindowPlace::restore(this, mSettings, m_placeAnchor, true);
    }
    QWidget::setVisible(visible);
    if (hadKeyboard && m_keyboardOwner && m_keyboardOwner->isVisible())
        m_keyboardOwner->activateWindow();
    if (!visible)
        m_keyboardOwner.clear();
}

bool CallWidget::eventFilter(QObject *watched, QEvent *event)
{
    // the move-to menu is a child, but a window of its own
    const auto *widget = qobject_cast<QWidget *>(watched);
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) && widget &&
        widget->window() == window())
        activateOnPress();
    return QWidget::eventFilter(watched, event);
}

void CallWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        if (event->globalPos().x() != 0)
            m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CallWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        move(event->globalPos() - m_dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void CallWidget::keyPressEvent(QKeyEvent *event)
{
    qDebug() << "CallWidget::keyPressEvent" << event->key();
    if (event->key() == Qt::Key_Escape) {
        minimiseOrClose();
        return;
    }
    // the keyboard's digits press the dial pad's keys while it is shown
    const QString text = event->text();
    if (!ui->frame_dialer->isHidden() && text.size() == 1 &&
        (text.at(0).isDigit() || text == QLatin1String("*") || text == QLatin1String("#")) &&
        text.at(0).unicode() < 128) {
        dialPadDigitPressed(text);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CallWidget::setUpMovingByKeys()
{
    // shortcuts of the window: a button with the keyboard would take a plain arrow key itself
    const struct
    {
        Qt::Key key;
        QPoint by;
    } steps[] = {{Qt::Key_Left, QPoint(-keyMoveStep, 0)},
                 {Qt::Key_Right, QPoint(keyMoveStep, 0)},
                 {Qt::Key_Up, QPoint(0, -keyMoveStep)},
                 {Qt::Key_Down, QPoint(0, keyMoveStep)}};
    for (const auto &step : steps) {
        auto *action = new QAction(this);
        action->setShortcut(QKeySequence(int(Qt::ALT) | int(step.key)));
        action->setShortcutContext(Qt::WindowShortcut);
        const QPoint by = step.by;
        connect(action, &QAction::triggered, this, [this, by] { moveByKeys(by); });
        addAction(action);
    }
}

void CallWidget::moveByKeys(const QPoint &by)
{
    // a window of its own only: laid into another window, its place is that window's layout's
    if (!isWindow())
        return;
    QPoint to = pos() + by;
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    if (!area.isEmpty()) {
        to.setX(qBound(area.left(), to.x(), qMax(area.left(), area.right() + 1 - width())));
        to.setY(qBound(area.top(), to.y(), qMax(area.top(), area.bottom() + 1 - height())));
    }
    move(to);
}

void CallWidget::minimiseOrClose()
{
    if (m_consoleMode)
        return;
    if (m_callActive)
        QWidget::hide();
    else
        close();
}

void CallWidget::on_pushButton_minimize_released()
{
    minimiseOrClose();
}

void CallWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_geometryTimer->start();
}

void CallWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void CallWidget::saveWindowGeometryToDb()
{
    m_geometryTimer->stop();
    CallWindowPlace::save(this, mSettings);
}

void CallWidget::moveWindowToLastPos()
{
    // a place stored for this account wins; without one the first show puts the window beside
    // the main window
    m_placeKnown = CallWindowPlace::restore(this, mSettings, m_placeAnchor, false);
}

void CallWidget::onResetWindowPosReq()
{
    CallWindowPlace::reset(this);
}

void CallWidget::show(bool force)
{
    if (m_consoleMode)
        return;
    if (!force && !AppGlobals::isShowCallWidget())
        return;
    ui->pushButton_ccTaskCompleted->setVisible(m_ccCall);
    m_ccCall = false;
    QWidget::show();
    raise();
    showInfo();
}

void CallWidget::hide()
{
    if (!m_consoleMode)
        QWidget::hide();
}

void CallWidget::close()
{
    if (!m_consoleMode)
        QWidget::close();
}

void CallWidget::bringToFront()
{
    rememberKeyboardOwner();
    if (windowState() & Qt::WindowMinimized) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        activateWindow();
        return;
    }
    if (isVisible()) {
        raise();
        activateWindow();
        setWidgetBackground(QStringLiteral("red"));
        m_blinkTimer->start(600);
        return;
    }
    show(true);
    if (isVisible())
        activateWindow();
}

void CallWidget::showForUser(bool force)
{
    show(force);
    if (!isVisible())
        return;
    raise();
    rememberKeyboardOwner();
    activateWindow();
    if (ui->pushButton_call->isVisible() && ui->pushButton_call->isEnabled())
        ui->pushButton_call->setFocus(Qt::ActiveWindowFocusReason);
}

void CallWidget::resetPanes()
{
    clearLabels();
    m_callTimer->stop();
    m_ccCall = false;
    m_ccCr.clear();
    m_ccNumber.clear();
    m_dialPad->reset();
    m_transferred = false;
    ui->pushButton_current->hide();
    ui->label_currentState->clear();
    ui->label_timeElapsed->show();
    ui->label_suspended->show();
    setCommentLabel(QString());
    ui->label_info_line->clear();
    ui->textBrowser_userTag->clear();
    ui->textBrowser_userTag_holded->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->label_CalledComment, ui->pushButton_copyCalledNumber,
                                                        ui->label_CalledNumber, ui->label_RealCalledNumber,
                                                        ui->label_suspended, ui->frame_userTag, ui->frame_userTag_holded})
        w->hide();
    m_heldHeight = 0;
    m_transferRowHeight = 0;
    m_userTagExtra = 0;
    m_currentHeight = kCurrentHeight;
    collapseHeldPane();
    m_heldTimerOff = false;
    m_conferenceGroupCreated = false;
    ui->label_notice->hide();
    m_noticeHeight = 0;
    applyHeight();
}

void CallWidget::closeEvent(QCloseEvent *event)
{
    emit closing();
    resetPanes();
    QWidget::closeEvent(event);
}
