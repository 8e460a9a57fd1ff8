#include "subscriberform.h"
#include "ui_subscriberform.h"

#include "appglobals.h"
#include "pushbuttonowntooltip.h"
#include "subscriberstextwidget.h"

#include <QPainter>
#include <QPixmap>

SubscriberForm::SubscriberForm(QWidget *parent)
    : ListRowForm(parent)
    , ui(new Ui::SubscriberForm)
{
    ui->setupUi(this);
    buildRow(ui->widget, Look{QSize(26, 26), QSize(26, 26), 24, 0, true}, tr("Open latest events window"));
}

SubscriberForm::~SubscriberForm()
{
    // the single press was decided already; its receivers get it without the row
    if (takePendingClick())
        emit LMBclickedOnItem(package(true));
    delete ui;
}

std::shared_ptr<LMBWidgetPackage> SubscriberForm::package(bool withLocation) const
{
    return std::make_unique<LMBWidgetPackage>(clickPosition(), name(), QString(), numberNoColor(), m_contactId,
                                              itemText(), isDoorPhone(), 0,
                                              withLocation && m_localizationAvailable.load());
}

bool SubscriberForm::canBePicked(const QString &itemText) const
{
    return !itemText.isEmpty() && itemText != QLatin1String("0");
}

void SubscriberForm::setupCallButton(QIcon *callIcon)
{
    if (callIcon)
        callButton()->setIcon(*callIcon);
    callButton()->setIconSize(QSize(24, 24));
}

void SubscriberForm::setupCallButtonConferenceCheckBox(QImage *callIcon, bool ignoreInConference)
{
    setCallCheckBox(callIcon ? QIcon(QPixmap::fromImage(*callIcon)) : callButton()->icon(), ignoreInConference);
}

void SubscriberForm::setupMessageButton(QIcon *messageIcon, QString tooltip)
{
    PushButtonOwnToolTip *button = messageButton();
    const bool usable = messageIcon && !messageIcon->isNull();
    button->setEnabled(usable);
    if (usable)
        button->setCursor(Qt::PointingHandCursor);
    else
        button->unsetCursor();
    button->setIcon(messageIcon ? *messageIcon : QIcon());
    button->setIconSize(QSize(24, 24));
    if (!tooltip.isEmpty())
        button->setToolTipText(tooltip);
}

void SubscriberForm::setupSubscInfoLabel(QString nameStr, QString numberStr, QString numberStrNoColor,
                                         QString infoStr, const QImage *stanImage, const QImage *callImage, uint cam,
                                         QString idExtNo)
{
    description()->setupContactInfo(nameStr, numberStr, infoStr, stanImage, callImage, int(cam), idExtNo);
    setTexts(nameStr, numberStr, numberStrNoColor);
    m_info = infoStr;
    m_stateImage = stanImage;
    m_fullInfo = true;
    setupLayout();
}

void SubscriberForm::setupSubscInfoLabel(QString nameStr, QString numberStr, QString numberStrNoColor)
{
    description()->setupContactInfoShort(nameStr, numberStr);
    setTexts(nameStr, numberStr, numberStrNoColor);
    m_fullInfo = false;
    setupLayout();
}

void SubscriberForm::setupLayout()
{
    const int order = AppGlobals::buttonOrder();
    if (order < 1 || order > 4)
        return;
    PushButtonOwnToolTip *call = callButton();
    PushButtonOwnToolTip *message = messageButton();
    // 1: call and message, 2: message and call, 3: message (and the check box while picking),
    // 4: call
    PushButtonOwnToolTip *left = order == 2 || order == 3 ? message : call;
    PushButtonOwnToolTip *right = order == 1 ? message : order == 2 ? call : nullptr;
    const bool corner = order == 3 && AppGlobals::isConferenceSelectionMode();
    placeInGrid(left, right, corner);
    spacerLeft()->show();
    left->show();
    spacerRight()->setVisible(right != nullptr);
    if (right)
        right->show();
    if (order == 3)
        call->setVisible(corner);
    else if (order == 4)
        message->hide();
}

// ---- drawing ----

void SubscriberForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // the row is a light card on any list: its texts are drawn in fixed dark colours
    painter.fillRect(rect(), Qt::white);
    if (isHighlighted()) {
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
