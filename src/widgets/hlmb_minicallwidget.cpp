#include "hlmb_minicallwidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HLMB_MiniCallWidget::HLMB_MiniCallWidget(QWidget *parent)
    : QWidget(parent), m_time(new QLabel), m_status(new QLabel), m_name(new QLabel), m_answer(new QPushButton),
      m_hangUp(new QPushButton), m_mute(new QPushButton)
{
    for (QLabel *label : {m_time, m_status, m_name})
        label->setTextFormat(Qt::PlainText);
    m_answer->setIcon(QIcon(QStringLiteral(":/Icons/dialquin/handsetupp.png")));
    m_hangUp->setIcon(QIcon(QStringLiteral(":/Icons/dialquin/handsetdown.png")));
    auto *texts = new QVBoxLayout;
    texts->addWidget(m_status);
    texts->addWidget(m_name);
    texts->addWidget(m_time);
    auto *row = new QHBoxLayout(this);
    row->addLayout(texts, 1);
    row->addWidget(m_answer);
    row->addWidget(m_mute);
    row->addWidget(m_hangUp);
    m_mute->hide();
    connect(m_answer, &QPushButton::released, this, &HLMB_MiniCallWidget::answerCall);
    connect(m_hangUp, &QPushButton::released, this, &HLMB_MiniCallWidget::hangUpCall);
    connect(m_mute, &QPushButton::released, this, &HLMB_MiniCallWidget::changeMute);
}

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
    m_name->setText(comment.isEmpty() ? m_number : comment);
}

void HLMB_MiniCallWidget::changeCalledNumber(const QString &number)
{
    m_number = number;
    if (m_name->text().isEmpty())
        m_name->setText(number);
}

void HLMB_MiniCallWidget::setCallVisible(bool visible)
{
    if (!visible)
        m_number.clear();
    setVisible(visible);
}

void HLMB_MiniCallWidget::setMuteButtonVisible(bool visible)
{
    m_muteOffered = visible;
    m_mute->setVisible(visible);
}

void HLMB_MiniCallWidget::changeMuteButtonIcon(const QString &resourcePath)
{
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
    return b && !b->isHidden();
}
