#include "baseforvlcwidget.h"

#include "iconchooser.h"
#include "statusitem.h"
#include "ui_baseforvlcwidget.h"
#include "vidmode.h"

#include <QCoreApplication>
#include <QDebug>
#include <QShortcut>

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
