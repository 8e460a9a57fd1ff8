#include "hlmb_clockwidget.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

hlmb_clockWidget::hlmb_clockWidget(QWidget *parent)
    : QWidget(parent), label_day(new QLabel(QStringLiteral("Day"))), label_date(new QLabel(QStringLiteral("Date"))),
      label_time(new QLabel(QStringLiteral("Time")))
{
    setObjectName(QStringLiteral("hlmb_clockWidget"));
    label_day->setObjectName(QStringLiteral("label_day"));
    label_date->setObjectName(QStringLiteral("label_date"));
    label_time->setObjectName(QStringLiteral("label_time"));
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(5);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    for (QLabel *l : {label_day, label_date}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column->addWidget(l);
    }
    outer->addLayout(column);
    outer->addWidget(label_time);
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, &hlmb_clockWidget::tick);
    timer.start();
}

void hlmb_clockWidget::tick()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString small = QStringLiteral("<p style=\"font-size:8pt; font-family:Verdana;\">%1</p>");
    label_time->setText(QStringLiteral("<p style=\"font-size:18pt; font-family:Roboto; font:bold;\">%1</p>")
                            .arg(now.toString(QStringLiteral("hh:mm:ss"))));
    label_day->setText(small.arg(QLocale().toString(now.date(), QStringLiteral("dddd"))));
    label_date->setText(small.arg(now.toString(QStringLiteral("dd.MM.yyyy"))));
}

QString hlmb_clockWidget::timeText() const { return label_time->text(); }
QString hlmb_clockWidget::dayText() const { return label_day->text(); }
QString hlmb_clockWidget::dateText() const { return label_date->text(); }
