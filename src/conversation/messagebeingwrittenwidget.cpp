/*
 * Offers one button whose click is sent on as goToLast or goToUnseen, depending on m_goToLast. The
 * unread number is kept apart from that choice: it controls the badge drawn in paintEvent and the
 * tooltip, but not where the click leads. Both setters write the tooltip, so the later call
 * decides its text.
 */
#include "messagebeingwrittenwidget.h"
#include "ui_messagebeingwrittenwidget.h"

#include <QPainter>

MessageBeingWrittenWidget::MessageBeingWrittenWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::MessageBeingWrittenWidget),
      m_arrowIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_keyboard_arrow_down_black_24dp.png")),
      m_newIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/gotoNew24.png"))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_NoSystemBackground);
    ui->pushButton_go->setMaximumWidth(40);
    ui->pushButton_go->setToolTip(tr("Scroll to bottom"));
    ui->pushButton_go->setIcon(m_arrowIcon);
}

MessageBeingWrittenWidget::~MessageBeingWrittenWidget()
{
    delete ui;
}

// 98 gives "98", while 99 and 250 both give "99", so the text fits the small circle.
QString MessageBeingWrittenWidget::badgeText(int unread)
{
    if (unread == 0)
        return QString();
    return unread >= 99 ? QStringLiteral("99") : QString::number(unread);
}

void MessageBeingWrittenWidget::setFunctionGoToLast(bool value)
{
    m_goToLast = value;
    ui->pushButton_go->setToolTip(value ? tr("Scroll to bottom") : tr("Scroll to new"));
    ui->pushButton_go->setIcon(value ? m_arrowIcon : m_newIcon);
}

void MessageBeingWrittenWidget::setUnreadNumber(int number)
{
    m_unread = number;
    ui->pushButton_go->setToolTip(number != 0 ? tr("Scroll to new") : tr("Scroll to bottom"));
    // The badge is painted by this widget itself, so a new number shows only after a repaint.
    update();
}

// setupUi connects this slot by its name; renaming it or the button breaks the link without a
// compile error.
void MessageBeingWrittenWidget::on_pushButton_go_released()
{
    if (m_goToLast)
        emit goToLast();
    else
        emit goToUnseen();
}

void MessageBeingWrittenWidget::paintEvent(QPaintEvent *event)
{
    if (m_unread != 0) {
        QPainter painter(this);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // A 20 by 20 square at the top right corner; the ellipse in it becomes a circle.
        const QRect badge(rect().right() - 20, rect().top(), 20, 20);
        painter.setPen(Qt::red);
        painter.setBrush(Qt::red);
        painter.drawEllipse(badge);
        QFont font = painter.font();
        font.setPointSize(8);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, badgeText(m_unread));
        painter.restore();
    }
    QWidget::paintEvent(event);
}
