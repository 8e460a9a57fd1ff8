#include "subscriberform.h"
#include "ui_subscriberform.h"

#include "appglobals.h"
#include "pushbuttonowntooltip.h"
#include "subscriberstextwidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kButtonSize = 26;
constexpr int kToolTipMs = 5000;
constexpr int kCloseDelayMs = 2000;

void setupButton(PushButtonOwnToolTip *button)
{
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTipText(SubscriberForm::tr("Open latest events window"));
    button->setToolTipDuration(kToolTipMs);
}

} // namespace

SubscriberForm::SubscriberForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SubscriberForm)
{
    ui->setupUi(this);
    m_callButton = new PushButtonOwnToolTip(this);
    setupButton(m_callButton);
    m_callButton->setStatusTip(tr("Open latest events window"));
    m_messageButton = new PushButtonOwnToolTip(this);
    setupButton(m_messageButton);
    m_description = new SubscribersTextWidget(this);
    m_spacerLeft = new QWidget(this);
    m_spacerLeft->setFixedSize(24, 2);
    m_spacerRight = new QWidget(this);
    m_spacerRight->setFixedSize(24, 2);
    m_grid = new QGridLayout(ui->widget);
    m_grid->setContentsMargins(2, 0, 0, 0);
    m_grid->setHorizontalSpacing(2);
    m_grid->setVerticalSpacing(0);

    clicks.onSingleClick([this] { onLMBclickedOnItem(); });
    clicks.onCooldownOver([this] { treeViewCooldownOver(); });
    closeTimer.setSingleShot(true);
    connect(&closeTimer, &QTimer::timeout, this, &QWidget::close);

    setMouseTracking(true);
    m_callButton->installEventFilter(this);
    m_messageButton->installEventFilter(this);
    connect(m_description, &SubscribersTextWidget::sendRequestForVideoStreamLink, this,
            &SubscriberForm::sendRequestForVideoStreamLink);
    connect(m_description, &SubscribersTextWidget::blockLMBWidget, this, &SubscriberForm::blockLMBWidget);
}

SubscriberForm::~SubscriberForm()
{
    if (clicks.isClickPending()) {
        // the single press was decided already; its receivers get it without the row
        clicks.cancelClick();
        emit LMBclickedOnItem(package(true));
    }
    clicks.stopAll();
    closeTimer.stop();
    delete ui;
}

std::shared_ptr<LMBWidgetPackage> SubscriberForm::package(bool withLocation) const
{
    return std::make_unique<LMBWidgetPackage>(clickPosition, m_name, QString(), m_numberNoColor, m_contactId,
                                              m_itemText, m_doorPhone.load(), 0,
                                              withLocation && m_localizationAvailable.load());
}

void SubscriberForm::setIsDoorPhone(bool doorPhone)
{
    m_doorPhone.exchange(doorPhone);
    m_description->setIsDoorPhone(doorPhone);
}

void SubscriberForm::setupCallButton(QIcon *callIcon)
{
    if (callIcon)
        m_callButton->setIcon(*callIcon);
    m_callButton->setIconSize(QSize(24, 24));
}

void SubscriberForm::setupCallButtonConferenceCheckBox(QImage *callIcon, bool ignoreInConference)
{
    if (callIcon)
        m_callButton->setIcon(QIcon(QPixmap::fromImage(*callIcon)));
    m_callButton->setIconSize(QSize(16, 16));
    m_ignoreInConference.exchange(ignoreInConference);
}

void SubscriberForm::setupMessageButton(QIcon *messageIcon, QString tooltip)
{
    const bool usable = messageIcon && !messageIcon->isNull();
    m_messageButton->setEnabled(usable);
    if (usable)
        m_messageButton->setCursor(Qt::PointingHandCursor);
    else
        m_messageButton->unsetCursor();
    m_messageButton->setIcon(messageIcon ? *messageIcon : QIcon());
    m_messageButton->setIconSize(QSize(24, 24));
    if (!tooltip.isEmpty())
        m_messageButton->setToolTipText(tooltip);
}

void SubscriberForm::setupSubscInfoLabel(QString nameStr, QString numberStr, QString numberStrNoColor,
                                         QString infoStr, const QImage *stanImage, const QImage *callImage, uint cam,
                                         QString idExtNo)
{
    m_description->setupContactInfo(nameStr, numberStr, infoStr, stanImage, callImage, int(cam), idExtNo);
    m_name = nameStr;
    m_number = numberStr;
    m_numberNoColor = numberStrNoColor;
    m_info = infoStr;
    m_stateImage = stanImage;
    m_fullInfo = true;
    setupLayout();
}

void SubscriberForm::setupSubscInfoLabel(QString nameStr, QString numberStr, QString numberStrNoColor)
{
    m_description->setupContactInfoShort(nameStr, numberStr);
    m_name = nameStr;
    m_number = numberStr;
    m_numberNoColor = numberStrNoColor;
    m_fullInfo = false;
    setupLayout();
}

void SubscriberForm::setupLayout()
{
    const int order = AppGlobals::buttonOrder();
    if (order < 1 || order > 4)
        return;
    while (m_grid->count() > 0)
        delete m_grid->takeAt(0);
    m_grid->addWidget(m_description, 0, 1, 3, 1);
    const bool conference = AppGlobals::isConferenceSelectionMode();
    PushButtonOwnToolTip *left = nullptr;
    PushButtonOwnToolTip *right = nullptr;
    switch (order) {
    case 1:
        left = m_callButton;
        right = m_messageButton;
        break;
    case 2:
        left = m_messageButton;
        right = m_callButton;
        break;
    case 3:
        left = m_messageButton;
        break;
    default:
        left = m_callButton;
        break;
    }
    m_grid->addWidget(m_spacerLeft, 0, 0);
    m_grid->addWidget(left, 1, 0);
    m_spacerLeft->show();
    left->show();
    if (right) {
        m_grid->addWidget(m_spacerRight, 0, 2);
        m_grid->addWidget(right, 1, 2);
        m_spacerRight->show();
        right->show();
    } else {
        m_spacerRight->hide();
    }
    if (order == 3) {
        if (conference) {
            m_grid->addWidget(m_callButton, 0, 2, 2, 1, Qt::AlignTop);
            m_callButton->show();
        } else {
            m_callButton->hide();
        }
    } else if (order == 4) {
        m_messageButton->hide();
    }
}

// ---- presses ----

void SubscriberForm::mousePressEventFromTreeView(QPoint globalPos)
{
    clicks.touch();
    clicks.cancelClick();
    clickPosition = globalPos;
    clicks.startCooldown();
    m_inCooldown.exchange(true);
    const QPoint local = mapFromGlobal(globalPos);
    if (!rect().contains(local)) {
        close();
        return;
    }
    const auto onButton = [this, globalPos](QWidget *button) {
        return button->isVisible() && button->rect().contains(button->mapFromGlobal(globalPos));
    };
    if (onButton(m_messageButton))
        return;
    if (!onButton(m_callButton)) {
        m_highlighted.exchange(true);
        onLMBclickedOnItem();
    }
}

void SubscriberForm::mousePressEvent(QMouseEvent *e)
{
    clicks.touch();
    if (m_inCooldown.load()) {
        e->ignore();
        return;
    }
    if (e->buttons() & Qt::RightButton) {
        clickPosition = e->globalPos();
        m_highlighted.exchange(true);
        update();
        clicks.startClick();
    } else if (e->buttons() & Qt::LeftButton) {
        if (AppGlobals::isConferenceSelectionMode()) {
            onButtonCallClicked();
        } else {
            m_highlighted.exchange(true);
            emit RMBclickedOnItem();
        }
        update();
    }
    QWidget::mousePressEvent(e);
}

void SubscriberForm::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (AppGlobals::isConferenceSelectionMode())
        return;
    clicks.touch();
    clicks.startCooldown();
    m_inCooldown.exchange(true);
    clicks.cancelClick();
    if (e)
        clickPosition = e->globalPos();
    emit doubleClickedOnItem(package(false));
    if (e)
        QWidget::mouseDoubleClickEvent(e);
    emit hideSearchWidget();
    close();
}

void SubscriberForm::onLMBclickedOnItem()
{
    clicks.cancelClick();
    emit LMBclickedOnItem(package(true));
}

void SubscriberForm::treeViewCooldownOver()
{
    m_inCooldown.exchange(false);
}

bool SubscriberForm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::MouseButtonRelease)
        return false;
    auto *button = qobject_cast<PushButtonOwnToolTip *>(watched);
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(e);
    if (mouse->button() == Qt::LeftButton) {
        if (button == m_callButton)
            onButtonCallClicked();
        else if (button == m_messageButton)
            onButtonMessageClicked();
    } else if (mouse->button() == Qt::RightButton) {
        onLMBclickedOnItem();
    }
    return false;
}

void SubscriberForm::onButtonCallClicked()
{
    const bool conference = AppGlobals::isConferenceSelectionMode();
    if (conference && (m_itemText.isEmpty() || m_itemText == QLatin1String("0")))
        return;
    if (m_ignoreInConference.load())
        return;
    emit buttonCallClicked(package(false));
    update();
}

void SubscriberForm::onButtonMessageClicked()
{
    // while participants are picked a click anywhere on the row picks its person
    if (AppGlobals::isConferenceSelectionMode()) {
        onButtonCallClicked();
        return;
    }
    emit buttonMessageClicked(package(false));
    update();
}

// ---- drawing and closing ----

void SubscriberForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // the row is a light card on any list: its texts are drawn in fixed dark colours
    painter.fillRect(rect(), Qt::white);
    if (m_highlighted.load()) {
        painter.fillRect(rect(), QColor(93, 205, 255));
    } else {
        painter.setOpacity(0.4);
        painter.fillRect(rect(), QColor::fromRgbF(0.9, 0.9, 0.9));
        painter.setOpacity(1.0);
    }
    painter.setPen(QColor(240, 240, 240));
    const int y = height() - 1;
    painter.drawLine(ui->widget->x(), y, width(), y);
}

void SubscriberForm::closeEvent(QCloseEvent *e)
{
    if (!clicks.isDeciding()) {
        QWidget::closeEvent(e);
        return;
    }
    // a click is still being decided: go from sight now, close for good later
    clicks.stopAll();
    hide();
    closeTimer.start(kCloseDelayMs);
    e->ignore();
}
