/*
 * Builds the pop-up in code and fills its text browser on request. Clicked links leave the browser
 * as a signal and go to LinkOpener. The close button, Escape and loss of activation all just hide
 * the window, so the same object can be filled and shown again.
 */
#include "hlmbi_moreinfoform.h"

#include "linkopener.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

HLMBi_MoreInfoForm::HLMBi_MoreInfoForm(QWidget *parent) : QWidget(parent), m_browser(new QTextBrowser)
{
    setObjectName(QStringLiteral("widget"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    // A plain QWidget subclass needs this to paint the background from its style sheet. The
    // QWidget#widget rule below matches the object name set above, so the two must change
    // together.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#widget { background : lightgray ;} QWidget#AddContactForm { background : white; } "));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(580, 340);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(4, 4, 4, 4);
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->addStretch(1);
    auto *close = new QPushButton;
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_clear_black_24dp.png")));
    close->setIconSize(QSize(24, 24));
    close->setFlat(true);
    close->setToolTip(tr("Close"));
    top->addWidget(close);
    column->addLayout(top);
    m_browser->setObjectName(QStringLiteral("textBrowser"));
    m_browser->setReadOnly(true);
    // Keeps the browser from following links itself, which would replace the shown text;
    // anchorClicked is still emitted.
    m_browser->setOpenLinks(false);
    column->addWidget(m_browser);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [](const QUrl &url) { LinkOpener::openLink(url); });
    // Connects on_pushButton_close_released by the button's object name, so renaming either breaks
    // closing without a compile error. It has to run after the button has joined this widget's
    // tree.
    QMetaObject::connectSlotsByName(this);
}

void HLMBi_MoreInfoForm::setHtml(const QString &html)
{
    m_browser->clear();
    QFont font(QStringLiteral("Roboto"), 11);
    font.setWeight(QFont::Normal);
    // Set before the HTML goes in, so that text without a font of its own takes this one.
    m_browser->document()->setDefaultFont(font);
    m_browser->insertHtml(html);
    // Inserting leaves the cursor at the end; moving it back makes a long text open at its top.
    m_browser->moveCursor(QTextCursor::Start);
}

QString HLMBi_MoreInfoForm::toPlainText() const
{
    return m_browser->toPlainText();
}

void HLMBi_MoreInfoForm::on_pushButton_close_released()
{
    hide();
}

bool HLMBi_MoreInfoForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        hide();
    // The base class still gets the event after the hide, as it does every other event.
    return QWidget::event(event);
}

void HLMBi_MoreInfoForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}
