/*
 * Builds a panel of fixed size and then acts as a passive display: setters push texts, button
 * visibility and the mute icon in, and three signals carry clicks out. m_shown ties these
 * together, since clicks pass only while it is set and clearing it wipes the texts. The name line
 * is worked out again from the stored number and comment whenever one of them changes. Colours are
 * applied once during construction and again on palette changes.
 */
#include "hlmb_minicallwidget.h"

#include "appglobals.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HLMB_MiniCallWidget::HLMB_MiniCallWidget(QWidget *parent)
    : QWidget(parent), m_time(new QLabel), m_status(new QLabel), m_name(new QLabel), m_answer(new QPushButton),
      m_hangUp(new QPushButton), m_mute(new QPushButton)
{
    setObjectName(QStringLiteral("HLMB_MiniCallWidget"));
    setFixedWidth(320);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("frame_call"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    outer->addWidget(frame);
    // Has to be set before applyLook runs below, which styles the frame through this pointer.
    m_frame = frame;

    m_status->setObjectName(QStringLiteral("label_currentState"));
    m_time->setObjectName(QStringLiteral("label_time"));
    m_name->setObjectName(QStringLiteral("label_name"));
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name->setAlignment(Qt::AlignCenter);
    QFont bold = m_name->font();
    bold.setPointSize(9);
    bold.setBold(true);
    m_name->setFont(bold);
    for (QLabel *label : {m_time, m_status, m_name}) {
        // Names and captions come from outside; as plain text, any markup in them is shown as
        // typed and not interpreted.
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TranslucentBackground);
        // as high without a call as with one: the corner keeps its size
        label->setMinimumHeight(label->fontMetrics().height());
    }
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout_5"));
    top->setSpacing(0);
    top->addWidget(m_status);
    top->addStretch(1);
    top->addWidget(m_time);
    auto *texts = new QVBoxLayout;
    texts->setObjectName(QStringLiteral("verticalLayout"));
    texts->setContentsMargins(9, 0, 9, 0);
    texts->addLayout(top);
    texts->addWidget(m_name);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout_4"));
    row->setSpacing(6);
    row->setContentsMargins(6, 1, 6, 1);
    // Until here the labels sat in layouts without a widget; joining the frame's layout makes them
    // children of the frame, which then owns them.
    row->addLayout(texts, 1);
    struct Button
    {
        QPushButton *button;
        const char *name;
        const char *icon;
    };
    // The order here is the order on screen, left to right: microphone, answer, hang-up. The
    // object names also serve style sheets and lookups by name.
    for (const Button &b : {Button{m_mute, "pushButton_miconoff", ":/Icons/mobile/drawable-mdpi/outline_mic_none_black_18dp.png"},
                            Button{m_answer, "pushButton_answer", ":/Icons/mobile/drawable-hdpi/ic_call_green_24dp.png"},
                            Button{m_hangUp, "pushButton_hangUp", ":/Icons/mobile/drawable-hdpi/ic_call_end_red_24dp.png"}}) {
        b.button->setObjectName(QLatin1String(b.name));
        b.button->setFixedSize(32, 32);
        b.button->setIcon(QIcon(QLatin1String(b.icon)));
        b.button->setIconSize(QSize(24, 24));
        row->addWidget(b.button);
    }
    applyLook();
    // its height with every button shown, whichever a call offers
    setFixedHeight(sizeHint().height());
    // buttons speak only while a call is mirrored, and only for a press let go on them: a button
    // that a new call state hides under the pressed pointer (the answer of a call answered
    // elsewhere) says "released" as it goes, which is no click
    connect(m_answer, &QPushButton::clicked, this, [this] {
        if (m_shown)
            emit answerCall();
    });
    connect(m_hangUp, &QPushButton::clicked, this, [this] {
        if (m_shown)
            emit hangUpCall();
    });
    connect(m_mute, &QPushButton::clicked, this, [this] {
        if (m_shown)
            emit changeMute();
    });
    // Hidden after the height was fixed, because a layout leaves hidden buttons out of its size
    // hint.
    m_muteOffered = false;
    m_mute->hide();
    hide();
}

// Changes visibility, not the enabled state, and leaves the other two buttons as they are.
void HLMB_MiniCallWidget::setButtonEnable(int button, bool on)
{
    switch (button) {
    case 1:
        m_answer->setVisible(on);
        break;
    case 2:
        m_hangUp->setVisible(on);
        break;
    case 3:
        // Both conditions must hold: after setMuteButtonVisible(false), a call with (3, true)
        // keeps the button hidden.
        m_mute->setVisible(on && m_muteOffered);
        break;
    default:
        qDebug() << "HLMB_MiniCallWidget::setButtonEnable unknown button" << button;
        break;
    }
}

void HLMB_MiniCallWidget::setCallTimeText(const QString &text)
{
    m_time->setText(text);
}

void HLMB_MiniCallWidget::setCallStatusText(const QString &text)
{
    m_status->setText(text);
}

void HLMB_MiniCallWidget::changeCalledComment(const QString &comment)
{
    m_comment = comment;
    showName();
}

void HLMB_MiniCallWidget::changeCalledNumber(const QString &number)
{
    m_number = number;
    showName();
}

// Reading both stored values makes the order of the two setters irrelevant: number "205" and
// comment "Reception" show "Reception" either way, and clearing the comment brings "205" back.
void HLMB_MiniCallWidget::showName()
{
    m_name->setText(m_comment.isEmpty() ? m_number : m_comment);
}

void HLMB_MiniCallWidget::setCallVisible(bool visible)
{
    // Button visibility and the mute icon aren't reset here, so the next call starts with those of
    // the last one unless they are set again.
    m_shown = visible;
    if (!visible) {
        // the next call starts blank: an ended call's party must not name it
        m_number.clear();
        m_comment.clear();
        m_name->clear();
        m_time->clear();
        m_status->clear();
    }
    setVisible(visible);
}

// Shows or hides the button at once, without a further setButtonEnable(3, ...), and decides
// whether later calls of that kind may show it.
void HLMB_MiniCallWidget::setMuteButtonVisible(bool visible)
{
    m_muteOffered = visible;
    m_mute->setVisible(visible);
}

void HLMB_MiniCallWidget::changeMuteButtonIcon(const QString &resourcePath)
{
    // A QIcon doesn't give its path back, so the path is kept for muteIconPath. The icon set in
    // the constructor isn't recorded: the path is empty until the first call here.
    m_muteIcon = resourcePath;
    m_mute->setIcon(QIcon(resourcePath));
}

QString HLMB_MiniCallWidget::callTimeText() const
{
    return m_time->text();
}

QString HLMB_MiniCallWidget::callStatusText() const
{
    return m_status->text();
}

QString HLMB_MiniCallWidget::nameText() const
{
    return m_name->text();
}

bool HLMB_MiniCallWidget::isButtonShown(int button) const
{
    const QPushButton *b = button == 1 ? m_answer : button == 2 ? m_hangUp : button == 3 ? m_mute : nullptr;
    // isHidden and not isVisible: a button on offer counts as shown even while the whole panel is
    // hidden. Unknown numbers give false.
    return b && !b->isHidden();
}

void HLMB_MiniCallWidget::applyLook()
{
    // While this is set, changeEvent ignores palette changes, so restyling can't trigger itself
    // again.
    m_styling = true;
    const bool dark = AppGlobals::isDarkMode();
    m_frame->setStyleSheet(QStringLiteral("QFrame#frame_call { background: %1; border-radius: 10px; border: 2px solid %2; }")
                               .arg(dark ? QStringLiteral("#600000") : QStringLiteral("#ffe6e6"),
                                    dark ? QStringLiteral("#600000") : QStringLiteral("#8c8c8c")));
    // The dark look takes the highlight colour of the current palette, which is why a palette
    // change has to run this again. The empty sheet removes the dark rule when the look turns
    // light.
    m_mute->setStyleSheet(dark ? QStringLiteral("QPushButton:enabled:!flat { background-color: %1; }")
                                     .arg(palette().color(QPalette::Highlight).name())
                               : QString());
    m_styling = false;
}

void HLMB_MiniCallWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // m_frame is null until the constructor has made the frame, and a palette change may arrive
    // before that.
    if (event->type() == QEvent::PaletteChange && !m_styling && m_frame)
        applyLook();
}
