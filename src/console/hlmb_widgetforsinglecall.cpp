#include "hlmb_widgetforsinglecall.h"

#include "appglobals.h"

#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *label(QWidget *parent, const char *name, bool bold = false)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAttribute(Qt::WA_TranslucentBackground);
    if (bold) {
        QFont font = l->font();
        font.setBold(true);
        l->setFont(font);
    }
    return l;
}

// tiles come and go by the hundred: each picture is scaled once
QPixmap icon(const QString &path)
{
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
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("HLMB_WidgetForSingleCall"));
    setWindowTitle(QStringLiteral("Form"));
    resize(316, 50);
    setFixedHeight(50);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget_for_calls"));
    verticalLayout->addWidget(m_stack);

    // queue lines
    m_pageCc = new QWidget(m_stack);
    m_pageCc->setObjectName(QStringLiteral("page_cc"));
    auto *ccRow = new QHBoxLayout(m_pageCc);
    ccRow->setSpacing(0);
    ccRow->setContentsMargins(6, 0, 6, 0);
    m_bell = label(m_pageCc, "label_bell");
    ccRow->addWidget(m_bell);
    m_emptyFrameCc = new QFrame(m_pageCc);
    m_emptyFrameCc->setObjectName(QStringLiteral("frame_emptyPositionNumberCC"));
    auto *emptyCcLayout = new QHBoxLayout(m_emptyFrameCc);
    emptyCcLayout->setContentsMargins(0, 0, 0, 0);
    m_emptyNumberCc = label(m_emptyFrameCc, "label_emptyPositionNumberCC");
    emptyCcLayout->addWidget(m_emptyNumberCc);
    m_emptyFrameCc->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    ccRow->addWidget(m_emptyFrameCc);
    auto *ccText = new QVBoxLayout;
    auto *ccTop = new QHBoxLayout;
    m_name = label(m_pageCc, "label_name", true);
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_number = label(m_pageCc, "label_number");
    m_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ccTop->addWidget(m_name, 1);
    ccTop->addWidget(m_number);
    auto *ccBottom = new QHBoxLayout;
    m_vip = label(m_pageCc, "label_vip", true);
    m_vip->setText(QStringLiteral("VIP:"));
    m_time = label(m_pageCc, "label_time");
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ccBottom->addWidget(m_vip);
    ccBottom->addWidget(m_time, 1);
    ccText->addLayout(ccTop);
    ccText->addLayout(ccBottom);
    ccRow->addLayout(ccText, 1);
    m_stack->addWidget(m_pageCc);

    // parking lines
    m_pageParking = new QWidget(m_stack);
    m_pageParking->setObjectName(QStringLiteral("page_parking"));
    auto *parkRow = new QHBoxLayout(m_pageParking);
    parkRow->setSpacing(0);
    parkRow->setContentsMargins(6, 0, 6, 0);
    m_parkingIcon = label(m_pageParking, "label_parkingIco");
    parkRow->addWidget(m_parkingIcon);
    m_emptyFrame = new QFrame(m_pageParking);
    m_emptyFrame->setObjectName(QStringLiteral("frame_emptyPositionNumber"));
    auto *emptyLayout = new QHBoxLayout(m_emptyFrame);
    emptyLayout->setContentsMargins(0, 9, 0, 0);
    m_emptyNumber = label(m_emptyFrame, "label_emptyPositionNumber");
    emptyLayout->addWidget(m_emptyNumber);
    m_emptyFrame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    parkRow->addWidget(m_emptyFrame);
    auto *parkText = new QVBoxLayout;
    auto *parkTop = new QHBoxLayout;
    m_nameParking = label(m_pageParking, "label_name_parking", true);
    m_nameParking->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_numberParking = label(m_pageParking, "label_number_parking");
    parkTop->addWidget(m_nameParking);
    parkTop->addWidget(m_numberParking, 1);
    auto *parkBottom = new QHBoxLayout;
    m_parker = label(m_pageParking, "label_parker_parking");
    m_timeParking = label(m_pageParking, "label_time_parking");
    m_timeParking->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parkBottom->addWidget(m_parker, 1);
    parkBottom->addWidget(m_timeParking);
    parkText->addLayout(parkTop);
    parkText->addLayout(parkBottom);
    parkRow->addLayout(parkText, 1);
    m_callParking = new QPushButton(m_pageParking);
    m_callParking->setObjectName(QStringLiteral("pushButton_call_parking"));
    m_callParking->setMaximumSize(32, 32);
    m_callParking->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_call_green_24dp.png")));
    m_callParking->setIconSize(QSize(24, 24));
    m_callParking->setAttribute(Qt::WA_TranslucentBackground);
    m_callParking->setCursor(Qt::PointingHandCursor);
    parkRow->addWidget(m_callParking);
    m_stack->addWidget(m_pageParking);

    for (QWidget *w : {static_cast<QWidget *>(m_emptyFrameCc), static_cast<QWidget *>(m_emptyFrame), m_pageCc,
                       m_pageParking})
        w->setAttribute(Qt::WA_TranslucentBackground);

    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_waited = m_waited.addSecs(1);
        showTime();
    });
    connect(m_callParking, &QPushButton::released, this, &HLMB_WidgetForSingleCall::callMeImmediately);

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

void HLMB_WidgetForSingleCall::setFree(bool free)
{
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
    // names come from the PBX: shown as plain text
    m_name->setTextFormat(Qt::PlainText);
    m_nameParking->setTextFormat(Qt::PlainText);
    m_name->setText(name);
    m_nameParking->setText(name);
}

void HLMB_WidgetForSingleCall::setNumber(const QString &number)
{
    m_number->setTextFormat(Qt::PlainText);
    m_numberParking->setTextFormat(Qt::PlainText);
    m_number->setText(number);
    m_numberParking->setText(number.isEmpty() ? QString() : QStringLiteral(" (") + number + QLatin1Char(')'));
}

void HLMB_WidgetForSingleCall::setParker(const QString &name, const QString &number)
{
    m_parker->setTextFormat(Qt::PlainText);
    if (name.isEmpty() && number.isEmpty())
        m_parker->clear();
    else
        m_parker->setText(tr("From:") + QLatin1Char(' ') + (name.isEmpty() ? number : name));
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
    if (seconds < 0) {
        m_timer->stop();
        m_time->clear();
        m_timeParking->clear();
        return;
    }
    // a time of day: beyond 23:59:59 it starts again
    m_waited = QTime(0, 0, 0).addSecs(seconds);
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
    return m_vip->isHidden() ? QString() : m_vip->text();
}

QString HLMB_WidgetForSingleCall::nameText() const
{
    return m_name->text();
}

QString HLMB_WidgetForSingleCall::numberText() const
{
    return (m_parking ? m_numberParking : m_number)->text();
}

QString HLMB_WidgetForSingleCall::parkerText() const
{
    return m_parker->text();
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
        const bool vip = m_priority >= 1;
        background = vip ? (dark ? QStringLiteral("#600000") : QStringLiteral("#ffcccc"))
                         : (dark ? QStringLiteral("#006000") : QStringLiteral("#ccffcc"));
        hover = vip ? (dark ? QStringLiteral("#800000") : QStringLiteral("#ffb3b3"))
                    : (dark ? QStringLiteral("#008000") : QStringLiteral("#b3ffb3"));
    }
    m_bell->setPixmap(icon(bell));
    m_parkingIcon->setPixmap(icon(park));
    applyStyleSheet(m_stack,
        QStringLiteral("QStackedWidget#stackedWidget_for_calls{background-color: %1; border-radius: 10px;}"
                       "QStackedWidget#stackedWidget_for_calls:hover{background-color: %2; border-radius: 10px;}")
            .arg(background, hover));
}

void HLMB_WidgetForSingleCall::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (!m_parking && rect().contains(event->pos()))
        emit callMeImmediately();
}
