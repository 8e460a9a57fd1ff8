/*
 * Shows the time beside a right-aligned column of weekday and date, all three set together from a
 * one-second timer. The constructor builds the labels, has them measured and starts the timer;
 * from then on tick writes the texts. The same HTML wrappers serve for showing and for measuring,
 * so the room reserved matches what tick puts in. A font or style change repeats the measuring.
 */
#include "hlmb_clockwidget.h"

#include <QDateTime>
#include <QEvent>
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
    // The labels were made without a parent; they become children of this widget, and are deleted
    // with it, once their layouts belong to its layout.
    outer->addLayout(column);
    outer->addWidget(label_time);
    reserveRoom();
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, &hlmb_clockWidget::tick);
    timer.start();
}

namespace {
QString timeHtml(const QString &text)
{
    return QStringLiteral("<p style=\"font-size:18pt; font-family:Roboto; font:bold;\">%1</p>").arg(text);
}
QString smallHtml(const QString &text)
{
    return QStringLiteral("<p style=\"font-size:8pt; font-family:Verdana;\">%1</p>").arg(text);
}
} // namespace

void hlmb_clockWidget::tick()
{
    // One reading serves all three labels, so around midnight the date cannot belong to another
    // second than the time.
    const QDateTime now = QDateTime::currentDateTime();
    label_time->setText(timeHtml(now.toString(QStringLiteral("hh:mm:ss"))));
    label_day->setText(smallHtml(QLocale().toString(now.date(), QStringLiteral("dddd"))));
    label_date->setText(smallHtml(QLocale().toString(now.date(), QLocale::ShortFormat)));
}

void hlmb_clockWidget::reserveRoom()
{
    // the clock keeps the size of its widest texts (the longest weekday, the widest digits), so
    // that nothing beside it moves as the seconds and days change
    const auto widest = [](QLabel *label, const QStringList &texts) {
        // The label itself does the measuring: it takes the candidate texts in turn, and the text
        // it showed is put back at the end, so a call while the clock runs leaves the display as
        // it was.
        const QString shown = label->text();
        label->setMinimumSize(0, 0);
        // the first second's placeholder counts too
        QSize most = label->sizeHint();
        for (const QString &text : texts) {
            label->setText(text);
            most = most.expandedTo(label->sizeHint());
        }
        label->setText(shown);
        label->setMinimumSize(most);
    };
    QStringList times;
    QStringList dates;
    for (int digit = 0; digit < 10; ++digit) {
        const QString d = QString::number(digit);
        // With digit 8 this gives 88:88:88. Whichever digit is widest in the font, one of the ten
        // texts holds it in all six places.
        times << timeHtml(QStringLiteral("%1%1:%1%1:%1%1").arg(d));
    }
    // the language's form of the date: two-digit days and every month (a form may name it)
    for (int month = 1; month <= 12; ++month)
        dates << smallHtml(QLocale().toString(QDate(2028, month, 28), QLocale::ShortFormat));
    QStringList days;
    for (int day = 1; day <= 7; ++day)
        days << smallHtml(QLocale().dayName(day, QLocale::LongFormat));
    widest(label_time, times);
    widest(label_date, dates);
    widest(label_day, days);
}

void hlmb_clockWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        reserveRoom();
}

QString hlmb_clockWidget::timeText() const { return label_time->text(); }
QString hlmb_clockWidget::dayText() const { return label_day->text(); }
QString hlmb_clockWidget::dateText() const { return label_date->text(); }
