#include "historyitemform.h"
#include "ui_historyitemform.h"

#include "appglobals.h"
#include "historyrowpainting.h"
#include "pushbuttonowntooltip.h"
#include "subscriberstextwidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

#include <exception>

namespace {

constexpr int kToolTipMs = 5000;
constexpr int kCloseDelayMs = 2000;

void setupButton(PushButtonOwnToolTip *button, int width, int height)
{
    button->setFixedSize(width, height);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStatusTip(HistoryItemForm::tr("Open latest events window"));
    button->setToolTipText(HistoryItemForm::tr("Open latest events window"));
    button->setToolTipDuration(kToolTipMs);
}

} // namespace

HistoryItemForm::HistoryItemForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HistoryItemForm)
{
    ui->setupUi(this);
    m_callButton = new PushButtonOwnToolTip(ui->widget);
    m_callButton->setObjectName(QStringLiteral("callButton"));
    setupButton(m_callButton, 26, 22);
    m_messageButton = new PushButtonOwnToolTip(ui->widget);
    m_messageButton->setObjectName(QStringLiteral("messageButton"));
    setupButton(m_messageButton, 26, 26);
    m_messageButton->hide();
    m_description = new SubscribersTextWidget(ui->widget);
    m_spacerLeft = new QWidget(ui->widget);
    m_spacerLeft->setFixedSize(26, 2);
    m_spacerRight = new QWidget(ui->widget);
    m_spacerRight->setFixedSize(26, 2);
    m_grid = new QGridLayout(ui->widget);
    m_grid->setContentsMargins(2, 0, 2, 0);
    m_grid->setHorizontalSpacing(2);
    m_grid->setVerticalSpacing(0);

    clicks.onSingleClick([this] { onLMBclickedOnItem(); });
    clicks.onCooldownOver([this] { treeViewCooldownOver(); });
    closeTimer.setSingleShot(true);
    connect(&closeTimer, &QTimer::timeout, this, [this] {
        qDebug() << "HistoryItemForm::closeEvent lambda closeEvent" << m_name << m_numberNoColor;
        close();
    });

    setAttribute(Qt::WA_MouseTracking);
    m_callButton->installEventFilter(this);
    m_messageButton->installEventFilter(this);
    // presses and double clicks on the description reach the form as its own: the description
    // hands them on to the widget it sits in
    connect(m_description, &SubscribersTextWidget::sendRequestForVideoStreamLink, this,
            &HistoryItemForm::sendRequestForVideoStreamLink);
    connect(m_description, &SubscribersTextWidget::blockLMBWidget, this, &HistoryItemForm::blockLMBWidget);
}

HistoryItemForm::~HistoryItemForm()
{
    if (clicks.isClickPending()) {
        // the single click was decided before the form went: its receivers still get it, queued,
        // with a package that owns copies of the row's texts
        qDebug() << ">>>>>>>>>>>>>>>>>>>>>>>>>>" << m_name << m_numberNoColor << m_itemText << m_idExtNo;
        clicks.cancelClick();
        emit LMBclickedOnItem(package(true));
    }
    clicks.stopAll();
    closeTimer.stop();
    delete ui;
}

std::shared_ptr<LMBWidgetPackage> HistoryItemForm::package(bool singleClick) const
{
    // the package's contact id is the row's ContactId, its item text the row's display text
    return std::make_shared<LMBWidgetPackage>(clickPosition, m_name, m_cType, m_numberNoColor, m_itemText,
                                              m_idExtNo, m_doorPhone.load(), singleClick ? m_historyType.load() : 0,
                                              singleClick && m_mobile.load());
}

void HistoryItemForm::setConference(bool conference, int type)
{
    m_conference.exchange(conference);
    m_conferenceType.exchange(type);
    m_description->setConference(conference, type);
}

void HistoryItemForm::setIsDoorPhone(bool doorPhone)
{
    m_doorPhone.exchange(doorPhone);
    m_description->setIsDoorPhone(doorPhone);
}

void HistoryItemForm::hideCallButton(bool hide)
{
    m_callHidden = hide;
    m_callButton->setVisible(!hide);
}

// ---- filling ----

void HistoryItemForm::setupCallButton(QIcon *callIcon, const QString &tooltip)
{
    m_callButton->setIcon(callIcon ? *callIcon : QIcon());
    m_callButton->setIconSize(QSize(22, 22));
    if (!tooltip.isEmpty())
        m_callButton->setToolTipText(tooltip);
}

void HistoryItemForm::setupCallButton(QImage *callIcon, const QString &tooltip)
{
    QIcon icon;
    if (callIcon && !callIcon->isNull())
        icon = QIcon(QPixmap::fromImage(*callIcon));
    setupCallButton(&icon, tooltip);
}

void HistoryItemForm::setupCallButtonConferenceCheckBox(QImage *callIcon, bool ignoreInAdding)
{
    m_callButton->setIcon(callIcon && !callIcon->isNull() ? QIcon(QPixmap::fromImage(*callIcon)) : QIcon());
    m_callButton->setIconSize(QSize(16, 16));
    m_ignoreInAdding.exchange(ignoreInAdding);
}

void HistoryItemForm::setupMessageButton(QIcon *messageIcon, const QString &tooltip)
{
    clicks.cancelClick();
    m_messageUsable = messageIcon && !messageIcon->isNull();
    m_messageButton->setVisible(m_messageUsable && AppGlobals::buttonOrder() != 4);
    m_messageButton->setIcon(m_messageUsable ? *messageIcon : QIcon());
    m_messageButton->setIconSize(QSize(24, 24));
    if (!tooltip.isEmpty())
        m_messageButton->setToolTipText(tooltip);
}

void HistoryItemForm::storeDescription(const QString &name, const QString &number, const QString &numberNoColor,
                                       const QString &cType, const QString &type, const QImage *histTypeImg,
                                       const QString &date)
{
    m_name = name;
    m_number = number;
    m_numberNoColor = numberNoColor;
    m_cType = cType;
    m_typeText = type;
    m_histTypeImage = histTypeImg;
    m_dateText = date;
}

void HistoryItemForm::setupSubscInfoLabel(QString nameStr, QString numberStr, QString numberStrNoColor,
                                          QString cTypeStr, QString infoStr, const QImage *stanImage,
                                          const QImage *callImage, QString typeStr, const QImage *histTypeImg,
                                          QString dateT, uint cam, QString idExtNo)
{
    if (!AppGlobals::isConferenceSelectionMode() && m_unreadCount.load() > 0)
        m_description->setupHistoryInfo(nameStr, numberStr, infoStr, stanImage, callImage, int(cam), idExtNo);
    else
        m_description->setupContactInfo(nameStr, numberStr, infoStr, stanImage, callImage, int(cam), idExtNo);
    storeDescription(nameStr, numberStr, numberStrNoColor, cTypeStr, typeStr, histTypeImg, dateT);
    m_stateImage = stanImage;
    m_longDescription.exchange(true);
    m_camera = cam;
    m_idExtNo = idExtNo;
    setupLayout();
}

void HistoryItemForm::setupSubscInfoLabel(QString nameStr, QString numberStr, QString numberStrNoColor,
                                          QString cTypeStr, QString typeStr, const QImage *histTypeImg, QString dateT)
{
    if (m_unreadCount.load() > 0)
        m_description->setupHistoryInfoShort(nameStr, numberStr);
    else
        m_description->setupContactInfoShort(nameStr, numberStr);
    storeDescription(nameStr, numberStr, numberStrNoColor, cTypeStr, typeStr, histTypeImg, dateT);
    m_longDescription.exchange(false);
    setupLayout();
}

void HistoryItemForm::setupLayout()
{
    while (m_grid->count() > 0)
        delete m_grid->takeAt(0);
    m_grid->addWidget(m_description, 0, 1, 3, 1);
    const int order = AppGlobals::buttonOrder();
    PushButtonOwnToolTip *left = m_callButton;
    PushButtonOwnToolTip *right = m_messageButton;
    switch (order) {
    case 1:
        break;
    case 2:
    case 3:
        left = m_messageButton;
        right = m_callButton;
        break;
    default:
        right = nullptr;
        break;
    }
    m_grid->addWidget(m_spacerLeft, 0, 0);
    m_grid->addWidget(left, 1, 0);
    m_grid->addWidget(m_spacerRight, 0, 2);
    if (order == 3)
        m_grid->addWidget(m_callButton, 0, 2, 2, 1, Qt::AlignTop);
    else if (right)
        m_grid->addWidget(right, 1, 2);
    m_callButton->setVisible(!m_callHidden);
    m_messageButton->setVisible(m_messageUsable && order != 4);
}

// ---- presses ----

void HistoryItemForm::mousePressEventFromTreeView(QPoint globalPos)
{
    try {
        clicks.touch();
        clicks.cancelClick();
        clickPosition = globalPos;
        clicks.startCooldown();
        m_inCooldown.exchange(true);
        const QPoint local = mapFromGlobal(globalPos);
        if (!rect().contains(local)) {
            qDebug() << "HistoryItemForm::mousePressEventFromTreeView this->rect() NOT contains(mousePos)";
            close();
            return;
        }
        const auto onButton = [globalPos](QWidget *button) {
            return button->isVisible() && button->rect().contains(button->mapFromGlobal(globalPos));
        };
        if (onButton(m_callButton) || onButton(m_messageButton))
            return; // the button speaks for itself when it is released
        m_highlighted.exchange(true);
        qDebug() << "No normalnie tu jestem";
        onLMBclickedOnItem();
        qDebug() << "=======>>>>>" << "HistoryItemForm::mousePressEventFromTreeView";
    } catch (const std::exception &) {
        qCritical() << "!!!! HistoryItemForm::mousePressEventFromTreeView ERROR!!! element already deleted!!! (or smth else)";
    }
}

void HistoryItemForm::mousePressEvent(QMouseEvent *e)
{
    qDebug() << "HistoryItemForm::mousePressEvent" << e;
    clicks.touch();
    // the same physical click was forwarded by the view a moment ago: it is taken, and the event
    // goes no further
    if (m_inCooldown.load())
        return;
    if (e->buttons() & Qt::RightButton) {
        clickPosition = e->globalPos();
        m_highlighted.exchange(true);
        update();
        qDebug() << "=======>>>>>" << "HistoryItemForm::mousePressEvent";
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

void HistoryItemForm::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (AppGlobals::isConferenceSelectionMode())
        return;
    clicks.touch();
    qDebug() << "HistoryItemForm::mouseDoubleClickEvent";
    clicks.startCooldown();
    m_inCooldown.exchange(true);
    clicks.cancelClick();
    if (e)
        clickPosition = e->globalPos();
    emit doubleClickedOnItem(package(false));
    emit hideSearchWidget();
    if (e)
        QWidget::mouseDoubleClickEvent(e); // reaches mousePressEvent, which the cool-down stops
    close();
}

void HistoryItemForm::onLMBclickedOnItem()
{
    clicks.cancelClick();
    if (AppGlobals::isConferenceSelectionMode())
        return;
    qDebug() << "HistoryItemForm::onLMBclickedOnItem";
    qDebug() << "1>>>>>>>>>>>>>>>>>>>>>>>>>>" << m_name << "  last=" << m_historyType.load() << m_numberNoColor
             << m_itemText << m_idExtNo;
    emit LMBclickedOnItem(package(true));
}

void HistoryItemForm::treeViewCooldownOver()
{
    m_inCooldown.exchange(false);
}

bool HistoryItemForm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::MouseButtonRelease)
        return false;
    auto *button = qobject_cast<PushButtonOwnToolTip *>(watched);
    if (!button || !button->isVisible())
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

void HistoryItemForm::onButtonCallClicked()
{
    clicks.cancelClick();
    if (m_ignoreInAdding.load())
        return;
    if (AppGlobals::isConferenceSelectionMode()
        && (m_itemText.isEmpty() || m_itemText.startsWith(QLatin1String("UCONF"))))
        return;
    emit buttonCallClicked(package(false));
    update();
}

void HistoryItemForm::onButtonMessageClicked()
{
    clicks.cancelClick();
    // while participants are picked a click anywhere on the row picks its person
    if (AppGlobals::isConferenceSelectionMode()) {
        onButtonCallClicked();
        return;
    }
    emit buttonMessageClicked(package(false));
    update();
}

// ---- drawing and closing ----

QRect HistoryItemForm::dateRect() const
{
    const QRect inner = ui->widget->geometry();
    return HistoryRowPainting::dateTextRect(QRect(inner.right() - 22, inner.height() - 16, 20, 12), m_dateText,
                                            font());
}

QRect HistoryItemForm::badgeRect() const
{
    const QRect inner = ui->widget->geometry();
    return QRect(inner.right() - 34, inner.top() + 12, 10, 10);
}

void HistoryItemForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect inner = ui->widget->geometry();
    painter.setPen(QPen(QColor(QStringLiteral("#b3d9ff")), 1));
    painter.fillRect(inner, HistoryRowPainting::cardColor());
    if (m_highlighted.load())
        painter.fillRect(inner, HistoryRowPainting::selectedColor());
    else
        painter.fillRect(inner, QColor::fromRgbF(0.9, 0.9, 0.9, 0.4));
    const bool picking = AppGlobals::isConferenceSelectionMode();
    if (!picking)
        HistoryRowPainting::drawUnreadBadge(&painter, badgeRect(), m_unreadCount.load());
    // the date where the painted row has it, so the row does not change under the mouse
    if (!picking && AppGlobals::buttonOrder() == 3)
        HistoryRowPainting::drawDate(&painter, QRect(inner.right() - 22, inner.height() - 16, 20, 12), m_dateText);
    HistoryRowPainting::drawSeparator(&painter, inner.x(), inner.width(), inner.bottom());
}

void HistoryItemForm::leaveEvent(QEvent *e)
{
    hide();
    QWidget::leaveEvent(e);
}

void HistoryItemForm::closeEvent(QCloseEvent *e)
{
    closeTimer.stop();
    if (!clicks.isDeciding()) {
        hide();
        QWidget::closeEvent(e);
        return;
    }
    // a click is still being decided: out of sight now, closed for good later
    clicks.stopAll();
    hide();
    closeTimer.start(kCloseDelayMs);
    e->ignore();
}
