#include "singlealltablistform.h"
#include "ui_singlealltablistform.h"

#include "reddotwidget.h"

#include <QEvent>

SingleAllTabListForm::SingleAllTabListForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SingleAllTabListForm)
    , m_closeIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/close14.png"))
    , m_closeGreyIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/close14g.png"))
{
    ui->setupUi(this);
    // the row is a light card in either look, so its text is dark whatever the palette says
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background: white;"));
    ui->label_name->setStyleSheet(QStringLiteral("color: black;"));
    ui->frame_forRdot->hide();
    m_redDot = new RedDotWidget(ui->frame_forRdot);
    m_redDot->move(0, (height() - m_redDot->height()) / 2 - 5);
    ui->pushButton_close->installEventFilter(this);
    installEventFilter(this);
}

SingleAllTabListForm::~SingleAllTabListForm()
{
    delete ui;
}

int SingleAllTabListForm::setTabText(const QString &text)
{
    ui->label_name->setText(text);
    return ui->label_name->fontMetrics().horizontalAdvance(text) + 55;
}

void SingleAllTabListForm::setUnreadCount(int n)
{
    m_unreadCount = n;
    m_redDot->setCount(n);
    ui->frame_forRdot->setVisible(n != 0);
}

void SingleAllTabListForm::on_pushButton_close_released()
{
    emit closeTab(m_index);
}

bool SingleAllTabListForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == this) {
        if (type == QEvent::Enter)
            setStyleSheet(QStringLiteral("background: #f5f5f5;"));
        else if (type == QEvent::Leave)
            setStyleSheet(QStringLiteral("background: white;"));
    } else if (watched == ui->pushButton_close) {
        if (type == QEvent::Enter)
            ui->pushButton_close->setIcon(m_closeIcon);
        else if (type == QEvent::Leave)
            ui->pushButton_close->setIcon(m_closeGreyIcon);
    }
    return QWidget::eventFilter(watched, event);
}
