/*
 * Shows a two-line status with its buttons and takes it away again at once or by a single timer.
 * Showing a status stops that timer, so an earlier hide cannot remove a newer text. When the timer
 * fires it goes through hideStatus(false), the same path as an immediate hide. Presses and button
 * releases leave only as signals.
 */
#include "dynamicwidget.h"
#include "ui_dynamicwidget.h"

#include <QMouseEvent>
#include <QTimer>

namespace {

const char kLineStart[] = "<span style=\" font-size:10pt; font-weight:%1; font-style:normal; "
                          "text-decoration:none; color:white; text-align:left;\">";

} // namespace

DynamicWidget::DynamicWidget(QWidget *parent) : QWidget(parent), ui(new Ui::DynamicWidget), m_hideTimer(new QTimer(this))
{
    // Generated setup code also connects the on_..._released slots by name, so renaming a button
    // or its slot breaks the link.
    ui->setupUi(this);
    ui->frame_call->hide();
    ui->frame_stat->hide();
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, [this] { hideStatus(false); });
}

DynamicWidget::~DynamicWidget()
{
    delete ui;
}

// To show the cancel button as well, call setCancelHoldButtonVisible after this.
void DynamicWidget::setShowCallWidgetButtonVisible(bool visible)
{
    ui->pushButton_cancelHold->hide();
    ui->pushButton_showCallWidget->setVisible(visible);
}

void DynamicWidget::setCancelHoldButtonVisible(bool visible)
{
    ui->pushButton_cancelHold->setVisible(visible);
}

QString DynamicWidget::statusText() const
{
    return ui->label_status->text();
}

void DynamicWidget::showStatusForCall(const QString &head, const QString &comment, const QString &number, bool warning)
{
    m_hideTimer->stop();
    ui->frame_stat->setStyleSheet(warning ? QStringLiteral("background: red") : QStringLiteral("background: #1bb73a"));
    // every text here comes from the PBX: none of it may become mark-up
    const QString name = !comment.isEmpty() ? comment : !number.isEmpty() ? number : tr("Unknown");
    const QString suffix = number.isEmpty() ? QString() : QStringLiteral(" (") + number + QLatin1Char(')');
    // The weight is filled in before the PBX text is joined on, so a "%1" in a name stays as it
    // is. Comment "Anna" with number "204" gives "Anna (204)".
    ui->label_status->setText(QStringLiteral("<p>") + QString::fromLatin1(kLineStart).arg(400) + head.toHtmlEscaped() +
                              QStringLiteral("</span><br>") + QString::fromLatin1(kLineStart).arg(500) +
                              name.toHtmlEscaped() + suffix.toHtmlEscaped() + QStringLiteral("</span></p>"));
    if (isHidden())
        show();
    if (ui->frame_stat->isHidden())
        ui->frame_stat->show();
    repaint();
}

void DynamicWidget::showStatusForCall(const QString &head, const QString &comment, const QString &number)
{
    showStatusForCall(head, comment, number, false);
}

void DynamicWidget::hideStatus(bool delayed)
{
    if (delayed) {
        // A running timer is left alone, so repeated calls do not put off the hide.
        if (!m_hideTimer->isActive())
            m_hideTimer->start(1000);
        return;
    }
    ui->frame_stat->hide();
    ui->pushButton_cancelHold->hide();
    ui->pushButton_showCallWidget->hide();
    // the strip holds nothing else that is ever shown
    if (ui->frame_call->isHidden())
        hide();
}

// Unlike a delayed hideStatus, this replaces a hide already pending with the new delay.
void DynamicWidget::startHideTimer(int ms)
{
    m_hideTimer->stop();
    m_hideTimer->start(ms);
}

bool DynamicWidget::isTimerActive()
{
    return m_hideTimer->isActive();
}

void DynamicWidget::on_pushButton_showCallWidget_released()
{
    emit showCallWidgetButtonReleased();
}

void DynamicWidget::on_pushButton_cancelHold_released()
{
    emit cancelHold();
}

void DynamicWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit showCallWidgetButtonReleased();
}
