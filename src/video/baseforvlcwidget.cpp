#include "baseforvlcwidget.h"

#include "iconchooser.h"
#include "statusitem.h"
#include "ui_baseforvlcwidget.h"
#include "vidmode.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// the notice's distance from the area's edges
constexpr int kNoticeMargin = 8;
// the empty area's camera picture reaches this far under the middle
constexpr int kBelowMiddle = 40;
} // namespace

BaseForVlcWidget::BaseForVlcWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::BaseForVlcWidget)
    , iconChooser(new IconChooser(this))
    , enterShortcut(new QShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), this))
{
    ui->setupUi(this);
    enterShortcut->setContext(Qt::WindowShortcut);
    showDoorButton(false);
    setMouseTracking(true);
    connect(ui->buttonWidget, &QPushButton::clicked, this, &BaseForVlcWidget::doorButtonPressed);
    connect(enterShortcut, &QShortcut::activated, this, &BaseForVlcWidget::onShortcutActive);

    // Dark glass with white words: readable over any picture and over the empty area in both
    // looks. The area's own style sheet reaches every child, so the notice sets its parts.
    notice = new QFrame(this);
    notice->setObjectName(QStringLiteral("frame_notice"));
    notice->setAttribute(Qt::WA_StyledBackground, true);
    notice->setStyleSheet(QStringLiteral(
        "QFrame#frame_notice { background: rgba(0, 0, 0, 185); border-radius: 6px; }"
        "QLabel { background: transparent; color: white; }"
        "QPushButton { background: white; color: #212121; border: none; border-radius: 3px; padding: 4px 12px; }"
        "QPushButton:hover { background: #e3e7fb; }"));
    auto *layout = new QVBoxLayout(notice);
    layout->setContentsMargins(10, 6, 10, 8);
    layout->setSpacing(6);
    noticeLabel = new QLabel(notice);
    noticeLabel->setObjectName(QStringLiteral("label_notice"));
    noticeLabel->setTextFormat(Qt::PlainText);
    noticeLabel->setWordWrap(true);
    noticeLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(noticeLabel);
    retryButton = new QPushButton(tr("Try again"), notice);
    retryButton->setObjectName(QStringLiteral("pushButton_retry"));
    retryButton->setCursor(Qt::PointingHandCursor);
    retryButton->setAutoDefault(false);
    layout->addWidget(retryButton, 0, Qt::AlignHCenter);
    notice->hide();
    noticeTimer = new QTimer(this);
    noticeTimer->setSingleShot(true);
    connect(noticeTimer, &QTimer::timeout, this, &BaseForVlcWidget::hideNotice);
    connect(retryButton, &QPushButton::clicked, this, &BaseForVlcWidget::retryRequested);
}

BaseForVlcWidget::~BaseForVlcWidget()
{
    delete ui;
}

QWidget *BaseForVlcWidget::doorButton() const
{
    return ui->buttonWidget;
}

bool BaseForVlcWidget::inCallWindow() const
{
    return vidMode && vidMode->isCallWindow();
}

void BaseForVlcWidget::showDoorButton(bool show)
{
    ui->buttonWidget->setVisible(show);
    if (show)
        ui->buttonWidget->raise();
    // a key opens a door only while its button is there to see; with two areas showing one,
    // the toolkit takes the binding as ambiguous and nothing opens
    enterShortcut->setEnabled(show);
}

void BaseForVlcWidget::processEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BaseForVlcWidget::onShortcutActive()
{
    emit doorButtonPressed();
}

void BaseForVlcWidget::setHasDoor(bool b)
{
    hasDoor = b;
    if (!b)
        showDoorButton(false);
    placeNotice();
}

void BaseForVlcWidget::setCallMode(bool b)
{
    showButton = b;
    if (!hasDoor) {
        showDoorButton(false);
    } else if (b) {
        showDoorButton(true);
    }
    processEvents();
}

void BaseForVlcWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (hasDoor) {
        showDoorButton(true);
        processEvents();
    } else {
        showDoorButton(false);
    }
    hovered = true;
}

void BaseForVlcWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!hasDoor) {
        showDoorButton(false);
    } else if (!inCallWindow()) {
        if (!showButton)
            showDoorButton(false);
        processEvents();
    }
    hovered = false;
}

void BaseForVlcWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ui->buttonWidget->move(width() - buttonInset, height() - buttonInset);
    placeNotice();
}

void BaseForVlcWidget::showNotice(const QString &text, bool offerRetry, int hideAfterMs)
{
    noticeTimer->stop();
    noticeLabel->setText(text);
    retryButton->setVisible(offerRetry);
    notice->show();
    placeNotice();
    notice->raise();
    // the door button stays on top of the notice
    if (ui->buttonWidget->isVisible())
        ui->buttonWidget->raise();
    if (hideAfterMs > 0)
        noticeTimer->start(hideAfterMs);
}

void BaseForVlcWidget::hideNotice()
{
    noticeTimer->stop();
    notice->hide();
    noticeLabel->clear();
}

QString BaseForVlcWidget::noticeText() const
{
    return notice->isHidden() ? QString() : noticeLabel->text();
}

void BaseForVlcWidget::placeNotice()
{
    if (notice->isHidden())
        return;
    // one line where the area is wide enough, wrapped where it is not; under the middle, so the
    // camera picture that an empty area shows there stays in sight
    const QMargins margins = notice->layout()->contentsMargins();
    const int textWidth = noticeLabel->fontMetrics().horizontalAdvance(noticeLabel->text()) + 4;
    const int wanted = qMax(textWidth, retryButton->isVisibleTo(notice) ? retryButton->sizeHint().width() : 0)
                       + margins.left() + margins.right();
    int w = qMax(0, qMin(wanted, width() - 2 * kNoticeMargin));
    int h = qMin(notice->layout()->totalHeightForWidth(w), qMax(0, height() - 2 * kNoticeMargin));
    // The door button's corner stays free, shown or not (it shows on hover): the notice ends
    // above it, or in an area too low for that, left of it.
    int bottom = height() - kNoticeMargin;
    if (hasDoor) {
        const int aboveButton = height() - buttonInset - kNoticeMargin / 2;
        if (aboveButton - h >= kNoticeMargin) {
            bottom = aboveButton;
        } else {
            w = qMax(0, qMin(w, width() - 2 * (buttonInset + kNoticeMargin / 2)));
            h = qMin(notice->layout()->totalHeightForWidth(w), qMax(0, height() - 2 * kNoticeMargin));
        }
    }
    const int y = qMax(kNoticeMargin, qMin(height() / 2 + kBelowMiddle, bottom - h));
    notice->setGeometry((width() - w) / 2, y, w, h);
}

void BaseForVlcWidget::setIconForDoorWidet(QSharedPointer<StatusItem> item)
{
    if (!item)
        return;
    const int state = item->doorState;
    const bool alerting = state == 2 || state == 4;
    if (alerting) {
        showButton = true;
        if (hasDoor)
            showDoorButton(true);
    } else {
        showButton = inCallWindow();
        if (!inCallWindow())
            showDoorButton(false);
    }
    if (!hasDoor)
        return;
    qDebug() << "BaseForVlcWidget::setIconForDoorWidet : door" << item->id << "state" << state;
    ui->buttonWidget->setIcon(*iconChooser->doorIcon(state));
    if (alerting || showButton || hovered) {
        ui->buttonWidget->repaint();
        repaint();
        showDoorButton(false);
        showDoorButton(true);
        processEvents();
    }
}
