/*
 * Puts the group's name on the header's button and turns left and right presses into the two
 * signals before the base class handles the press.
 */
#include "groupform.h"
#include "ui_groupform.h"

#include <QMouseEvent>

GroupForm::GroupForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::GroupForm)
{
    ui->setupUi(this);
    ui->pushButton->setAttribute(Qt::WA_TransparentForMouseEvents);
}

GroupForm::~GroupForm()
{
    delete ui;
}

void GroupForm::setGroupName(const QString &text, const QString &, const QString &)
{
    ui->pushButton->setText(QLatin1Char(' ') + text);
}

// Includes the blank that setGroupName puts in front: "Sales" comes back as " Sales".
QString GroupForm::groupName() const
{
    return ui->pushButton->text();
}

void GroupForm::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit LMBclickedOnItem();
    else if (e->button() == Qt::RightButton)
        emit RMBclickedOnItem();
    QWidget::mousePressEvent(e);
}
