/*
 * Writes the caller's name to both pages of the tile at once, while m_parking picks the page in
 * front and the labels that time and number are read from. setFree() switches between empty and
 * occupied and comes first when a tile is filled, because it stops the count and, for an empty
 * tile, clears the call's data. A one-second timer drives m_waited and showTime().
 * refreshColours() derives icons and background from m_free, m_priority and the look, so setFree()
 * and setPriority() end with it.
 */
#include "hlmb_widgetforsinglecall.h"

#include "appglobals.h"
#include "elidinglabel.h"
#include "ui_hlmb_widgetforsinglecall.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {

// tiles come and go by the hundred: each picture is scaled once
QPixmap icon(const QString &path)
{
    // Lives as long as the process and is keyed by path, so a picture that failed to load stays an
    // empty entry and is not tried again.
    static QHash<QString, QPixmap> scaled;
    auto it = scaled.find(path);
    if (it == scaled.end())
        it = scaled.insert(path, QPixmap(path).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return *it;
}

// a style sheet is parsed again whenever it is set, also to the same text
void applyStyleSheet(QWidget *widget, const QString &style)
{
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

} // namespace

HLMB_WidgetForSingleCall::HLMB_WidgetForSingleCall(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HLMB_WidgetForSingleCall)
    , m_timer(new QTimer(this))
{
    ui->setupUi(this);
    m_stack = ui->stackedWidget_for_calls;
    m_pageCc = ui->page_cc;
    m_pageParking = ui->page_parking;
    m_bell = ui->label_bell;
    m_emptyFrameCc = ui->frame_emptyPositionNumberCC;
    m_emptyNumberCc = ui->label_emptyPositionNumberCC;
    m_name = ui->label_name;
    m_number = ui->label_number;
    m_vip = ui->label_vip;
    m_time = ui->label_time;
    m_parkingIcon = ui->label_parkingIco;
    m_emptyFrame = ui->frame_emptyPositionNumber;
    m_emptyNumber = ui->label_emptyPositionNumber;
    m_nameParking = ui->label_name_parking;
    m_numberParking = ui->label_number_parking;
    m_parker = ui->label_parker_parking;
    m_timeParking = ui->label_time_parking;
    m_callParking = ui->pushButton_call_parking;
    m_callParking->setCursor(Qt::PointingHandCursor);
    // caller names and numbers come from the PBX: plain text
    for (QLabel *label : findChildren<QLabel *>()) {
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setTextFormat(Qt::PlainText);
    }
    m_callParking->setAttribute(Qt::WA_TranslucentBackground);

    for (QWidget *w : {static_cast<QWidget *>(m_emptyFrameCc), static_cast<QWidget *>(m_emptyFrame), m_pageCc,
                       m_pageParking})
        w->setAttribute(Qt::WA_TranslucentBackground);

    m_timer->setInterval(1000);
    // Counts ticks instead of reading a clock: m_waited is the start value plus one second for
    // each timeout, so a tick held up by a busy event loop is not made up later.
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_waited = m_waited.addSecs(1);
        showTime();
    });
    // a press let go on the button: the button hidden under the pressed pointer (the parked call
    // left its space) says "released" as it goes, which must not dial the emptied space
    connect(m_callParking, &QPushButton::clicked, this, &HLMB_WidgetForSingleCall::callMeImmediately);

    setFree(true);
    m_bell->clear();
    m_parkingIcon->clear();
    m_numberParking->clear();
    m_vip->hide();
    if (!AppGlobals::isDarkMode()) {
        m_emptyNumber->setStyleSheet(QStringLiteral("QLabel{color:gray;}"));
        m_emptyNumberCc->setStyleSheet(QStringLiteral("QLabel{color:gray;}"));
    }
    m_stack->setCurrentWidget(m_pageCc);
    refreshColours();
}

HLMB_WidgetForSingleCall::~HLMB_WidgetForSingleCall()
{
    delete ui;
}

void HLMB_WidgetForSingleCall::setFree(bool free)
{
    // A change of state in either direction ends the running count, so a caller that fills a tile
    // calls setFree(false) before setWaitTime(); the other way round the new count would be
    // stopped at once. Repeating the same occupied state leaves the count running.
    if (free != m_free)
        setWaitTime(-1);
    m_free = free;
    for (QWidget *w : {static_cast<QWidget *>(m_time), static_cast<QWidget *>(m_timeParking),
                       static_cast<QWidget *>(m_callParking), static_cast<QWidget *>(m_numberParking),
                       static_cast<QWidget *>(m_parker), static_cast<QWidget *>(m_name),
                       static_cast<QWidget *>(m_nameParking)})
        w->setVisible(!free);
    m_emptyFrame->setVisible(free);
    m_emptyFrameCc->setVisible(free);
    // Line number and parking flag are kept: they belong to the place, not to the call.
    if (free) {
        setName(QString());
        setNumber(QString());
        setParker(QString(), QString());
        setWaitTime(-1);
        m_position = -1;
        m_priority = 0;
        m_vip->hide();
    }
    refreshColours();
}

void HLMB_WidgetForSingleCall::setLineNumber(int number)
{
    m_lineNumber = number;
    m_emptyNumber->setText(QString::number(number));
    m_emptyNumberCc->setText(QString::number(number));
}

void HLMB_WidgetForSingleCall::setName(const QString &name)
{
    // a long name ends in "…" where the tile is too narrow, whole in its tool tip
    m_name->setFullText(name);
    m_nameParking->setFullText(name);
}

void HLMB_WidgetForSingleCall::setNumber(const QString &number)
{
    m_number->setText(number);
    // 204 shows as " (204)" behind the name; an empty number shows nothing rather than empty
    // brackets.
    m_numberParking->setText(number.isEmpty() ? QString() : QStringLiteral(" (") + number + QLatin1Char(')'));
}

void HLMB_WidgetForSingleCall::setParker(const QString &name, const QString &number)
{
    // The name wins over the number; with neither, the label is emptied so that no lone "From:"
    // stays behind.
    if (name.isEmpty() && number.isEmpty())
        m_parker->setFullText(QString());
    else
        m_parker->setFullText(tr("From:") + QLatin1Char(' ') + (name.isEmpty() ? number : name));
}

void HLMB_WidgetForSingleCall::setParking(bool parking)
{
    m_parking = parking;
    m_stack->setCurrentWidget(parking ? m_pageParking : m_pageCc);
}

void HLMB_WidgetForSingleCall::setPriority(int priority)
{
    m_priority = priority;
    if (priority < 1) {
        m_vip->hide();
    } else {
        m_vip->setText(QStringLiteral("VIP: ") + QString::number(priority));
        m_vip->show();
    }
    refreshColours();
}

void HLMB_WidgetForSingleCall::setWaitTime(int seconds)
{
    // A negative value means that no call is being timed; 0 starts a count. The label is written
    // by the first tick, not here: setWaitTime(59) shows 00:01:00 one second later.
    if (seconds < 0) {
        m_timer->stop();
        m_time->clear();
        m_timeParking->clear();
        return;
    }
    // a time of day: beyond 23:59:59 it starts again
    m_waited = QTime(0, 0, 0).addSecs(seconds);
    // start() on a running timer begins its second anew, so a corrected time gets a whole first
    // second.
    m_timer->start();
}

void HLMB_WidgetForSingleCall::showTime()
{
    (m_parking ? m_timeParking : m_time)->setText(m_waited.toString(QStringLiteral("hh:mm:ss")));
}

QString HLMB_WidgetForSingleCall::timeText() const
{
    return (m_parking ? m_timeParking : m_time)->text();
}

QString HLMB_WidgetForSingleCall::vipText() const
{
    // isHidden() asks for the label's own flag; isVisible() would also be false while the tile or
    // a parent is not on screen.
    return m_vip->isHidden() ? QString() : m_vip->text();
}

QString HLMB_WidgetForSingleCall::nameText() const
{
    return m_name->fullText();
}

QString HLMB_WidgetForSingleCall::numberText() const
{
    return (m_parking ? m_numberParking : m_number)->text();
}

QString HLMB_WidgetForSingleCall::parkerText() const
{
    return m_parker->fullText();
}

bool HLMB_WidgetForSingleCall::isCounting() const
{
    return m_timer->isActive();
}

QString HLMB_WidgetForSingleCall::backgroundStyle() const
{
    return m_stack->styleSheet();
}

void HLMB_WidgetForSingleCall::refreshColours()
{
    const bool dark = AppGlobals::isDarkMode();
    QString background;
    QString hover;
    QString bell = QStringLiteral(":/Icons/mobile/drawable-hdpi/bell_red.png");
    QString park = QStringLiteral(":/Icons/dialquin/History/park.png");
    if (m_free) {
        background = dark ? QStringLiteral("#3c3c3c") : QStringLiteral("#f2f2f2");
        hover = dark ? QStringLiteral("#4f4f4f") : QStringLiteral("#e6e6e6");
        bell = QStringLiteral(":/Icons/mobile/drawable-hdpi/bell_lightgray.png");
        park = dark ? QStringLiteral(":/Icons/darkMode/park_off.png") : QStringLiteral(":/Icons/dialquin/History/park_gray.png");
        if (!dark) {
            applyStyleSheet(m_name, QStringLiteral("color: gray; "));
            applyStyleSheet(m_nameParking, QStringLiteral("color: gray; "));
        }
    } else {
        // an occupied tile's name is never left in the grey of a free one
        applyStyleSheet(m_name, QString());
        applyStyleSheet(m_nameParking, QString());
        // Priority 1 and above is a VIP, the same limit setPriority() uses for the label; 0 gives
        // the green of an ordinary call.
        const bool vip = m_priority >= 1;
        background = vip ? (dark ? QStringLiteral("#600000") : QStringLiteral("#ffcccc"))
                         : (dark ? QStringLiteral("#006000") : QStringLiteral("#ccffcc"));
        hover = vip ? (dark ? QStringLiteral("#800000") : QStringLiteral("#ffb3b3"))
                    : (dark ? QStringLiteral("#008000") : QStringLiteral("#b3ffb3"));
    }
    m_bell->setPixmap(icon(bell));
    m_parkingIcon->setPixmap(icon(park));
    // The object name in the selectors keeps the background off the labels inside, and the hover
    // rule saves handling enter and leave events here.
    applyStyleSheet(m_stack,
        QStringLiteral("QStackedWidget#stackedWidget_for_calls{background-color: %1; border-radius: 10px;}"
                       "QStackedWidget#stackedWidget_for_calls:hover{background-color: %2; border-radius: 10px;}")
            .arg(background, hover));
}

void HLMB_WidgetForSingleCall::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A release counts only inside the tile, so dragging off it cancels the click. A parking tile
    // is left to its button.
    if (!m_parking && rect().contains(event->pos()))
        emit callMeImmediately();
}
