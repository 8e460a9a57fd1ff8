#include "reddotwidget.h"
#include "ui_reddotwidget.h"

#include <QPainter>

RedDotWidget::RedDotWidget(QWidget *parent) : QWidget(parent), ui(new Ui::RedDotWidget)
{
    ui->setupUi(this);
}

RedDotWidget::~RedDotWidget()
{
    delete ui;
}

void RedDotWidget::setCount(int n)
{
    const int count = n < 10 ? n : 9;
    if (count == m_count)
        return;
    m_count = count;
    if (isVisible())
        update();
}

QString RedDotWidget::tickFor(int status, int report, bool unread, bool isSms)
{
    if (!unread)
        return QString();
    switch (report) {
    case 0:
        // still waiting for the PBX's answer
        if (status == 1)
            return QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_single_clock.png");
        if (status == 2)
            return QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_single_gray_tick.png");
        if (status == 3 || status == 4)
            return QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_single_notick.png");
        return QString();
    case 1:
        return isSms ? QString() : QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_double_gray_tick.png");
    case 2:
        return QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_single_notick.png");
    default:
        return QString();
    }
}

void RedDotWidget::setConfirmation(int status, int report, bool unread, bool isSms)
{
    clearConfirmation();
    m_tickPath = tickFor(status, report, unread, isSms);
    if (!m_tickPath.isEmpty())
        m_tick = QImage(m_tickPath);
    if (isVisible())
        update();
}

void RedDotWidget::clearConfirmation()
{
    m_tickPath.clear();
    m_tick = QImage();
}

bool RedDotWidget::hasContent() const
{
    return m_count != 0 || !m_tickPath.isEmpty();
}

void RedDotWidget::paintEvent(QPaintEvent *)
{
    const QRect r = rect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_count != 0) {
        painter.setPen(Qt::red);
        painter.setBrush(QBrush(Qt::red, Qt::SolidPattern));
        painter.drawEllipse(r.adjusted(1, 1, -2, -2));
        QFont font = painter.font();
        font.setPointSize(8);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(r.adjusted(1, 1, -1, -1), Qt::AlignCenter, QStringLiteral("%1").arg(m_count));
    } else if (!m_tick.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(r.adjusted(2, 2, -2, -2), m_tick);
    }
}
