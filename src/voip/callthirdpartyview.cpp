/*
 * Switches the call window's rows between the join offer, the call of three and the plain call.
 * showJoinOffer stores both parties and starts the countdown, showCall replaces the offer and
 * stops it, and clear takes back the rows of both. cancelJoin is clear followed by putting the
 * window around the rows in order again. The shared m_cr names the call that the row buttons act
 * on until clear empties it.
 */
#include "callthirdpartyview.h"
#include "ui_callwidget.h"

#include "callwidget.h"

#include <QCoreApplication>

namespace {

// Counted from showCall until clear; the join offer itself adds nothing to height().
constexpr int k3pyHeight = 55;
constexpr int kJoinOfferMs = 10000;

} // namespace

CallThirdPartyView::CallThirdPartyView(CallWidget &window, Ui::CallWidget *ui) : m_window(window), ui(ui)
{
    m_joinTimer.setSingleShot(true);
    // The window is the connection's context object, so the timeout is dropped once the window is
    // gone.
    QObject::connect(&m_joinTimer, &QTimer::timeout, &window, [&window] { window.cancelJoin(false); });
}

void CallThirdPartyView::setParties(const QString &targetName, const QString &targetNumber,
                                    const QString &nonTargetName, const QString &nonTargetNumber)
{
    m_targetName = targetName;
    m_targetNumber = targetNumber;
    m_nonTargetName = nonTargetName;
    m_nonTargetNumber = nonTargetNumber;
}

void CallThirdPartyView::showJoinOffer(const QString &targetName, const QString &targetNumber,
                                       const QString &nonTargetName, const QString &nonTargetNumber, const QString &cr)
{
    setParties(targetName, targetNumber, nonTargetName, nonTargetNumber);
    m_cr = cr;
    ui->frame_settings->hide();
    ui->widget_buttons->hide();
    ui->frame_3PY_join_buttons->show();
    m_window.setCommentLabel(targetName);
    ui->label_CalledComment->show();
    m_window.setNumberLabel(targetNumber);
    ui->label_CalledNumber->show();
    ui->label_timeElapsed->hide();
    ui->label_currentState->setText(QCoreApplication::translate("CallWidget", "Busy:"));
    ui->pushButton_nonTargetDisconnectFlat->hide();
    ui->label_nonTarget->setText(nonTargetName + QStringLiteral(" (") + nonTargetNumber + QLatin1Char(')'));
    ui->frame_3PY_call_small->show();
    ui->label_3PY_target->setText(targetName);
    ui->label_3PY_targetNumber->setText(QLatin1Char('(') + targetNumber + QLatin1Char(')'));
    ui->label_3PY_nonTarget->setText(nonTargetName);
    ui->label_3PY_nonTargetNumber->setText(QLatin1Char('(') + nonTargetNumber + QLatin1Char(')'));
    m_window.hideComboChooseNo();
    m_joinTimer.start(kJoinOfferMs);
}

void CallThirdPartyView::showCall(const QString &cr, const QString &name, const QString &number)
{
    m_callShown = true;
    // Without this stop the countdown of the offer would run on and cancelJoin would clear the
    // rows of the running call.
    m_joinTimer.stop();
    m_cr = cr;
    m_window.hideComboChooseNo();
    // One given value is enough to use the arguments; with both empty the party stored by
    // setParties fills the row.
    if (!name.isEmpty() || !number.isEmpty())
        ui->label_nonTarget->setText(name + QStringLiteral(" (") + number + QLatin1Char(')'));
    else
        ui->label_nonTarget->setText(m_nonTargetName + QStringLiteral(" (") + m_nonTargetNumber + QLatin1Char(')'));
    ui->pushButton_nonTargetDisconnectFlat->show();
    ui->frame_current->show();
    ui->label_timeElapsed->show();
    ui->frame_3PY_join->hide();
    ui->frame_3PY_call->hide();
    ui->frame_3PY_call_small->show();
    ui->widget_buttons->show();
    ui->frame_settings->show();
    ui->label_suspended->hide();
    ui->pushButton_moh->setEnabled(false);
    ui->label_RealCalledNumber->hide();
    ui->pushButton_current->hide();
    ui->pushButton_park->hide();
    m_height = k3pyHeight;
    m_window.applyHeight();
}

void CallThirdPartyView::clear(bool doNotClearNames)
{
    m_joinTimer.stop();
    m_callShown = false;
    ui->label_CalledNumber->hide();
    ui->pushButton_copyCalledNumber->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->frame_settings, ui->frame_current, ui->frame_current_top,
                                                        ui->widget_buttons})
        w->show();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->frame_3PY_join, ui->frame_3PY_call, ui->frame_3PY_call_small,
                                                        ui->frame_3PY_join_buttons})
        w->hide();
    ui->label_currentState->clear();
    ui->label_timeElapsed->show();
    m_cr.clear();
    // Kept names let a later showCall without name and number still label the party; the timeout
    // of the offer drops them.
    if (!doNotClearNames) {
        m_nonTargetName.clear();
        m_nonTargetNumber.clear();
        m_targetName.clear();
        m_targetNumber.clear();
    }
    m_height = 0;
    m_window.applyHeight();
}

void CallThirdPartyView::cancelJoin(bool doNotClearNames)
{
    clear(doNotClearNames);
    if (!m_window.m_consoleMode) {
        ui->frame_comboBox->show();
        ui->label_CalledNumber->hide();
        ui->pushButton_copyCalledNumber->hide();
    }
    // With a held call in its pane the current pane is emptied here, so the busy party does not
    // stay in it.
    if (!ui->frame_holded->isHidden())
        m_window.clearCurrent(false);
    // Comes last because clear hid the number label, which the console needs again for its
    // disconnected message.
    m_window.showConnectionState(m_window.m_idleShown);
}
