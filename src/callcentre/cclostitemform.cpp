/*
 * Shows one lost call as a widget over its row and reports clicks on it as packages built from the
 * stored call data. Input arrives by three ways: the form's own mouse events, those of the text
 * widget caught by the event filter, and positions relayed by the delegate. They meet in the same
 * handlers, so the pressed colour and the signals follow one path.
 */
#include "cclostitemform.h"

#include "ccitemdelegatelost.h"
#include "subscriberstextwidget.h"
#include "ui_cclostitemform.h"

#include <QDebug>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

CcLostItemForm::CcLostItemForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CcLostItemForm)
{
    ui->setupUi(this);
    m_inner = ui->widget;
    m_grid = ui->gridLayout;
    m_subscriber = new SubscribersTextWidget(m_inner);
    // presses on the caller's text are presses on the row
    m_subscriber->installEventFilter(this);
    // Events go to the innermost child first, so the filter is needed on the children too. It
    // covers those that exist at this point.
    for (QWidget *child : m_subscriber->findChildren<QWidget *>())
        child->installEventFilter(this);
}

CcLostItemForm::~CcLostItemForm()
{
    delete ui;
}

void CcLostItemForm::setPressed(bool pressed)
{
    m_pressed = pressed;
    update();
}

void CcLostItemForm::setupSubscInfoLabel(const QString &nameStr, const QString &numberStr, int tries,
                                         const QString &dateFirst, const QString &dateLast)
{
    m_name = nameStr;
    m_number = numberStr;
    m_tries = tries;
    m_dateFirst = dateFirst;
    m_dateLast = dateLast;
    m_subscriber->setupLostCallInfo(nameStr, numberStr, tries);
    setupLayout();
}

// Runs at each change of the data, so the grid is emptied first. Deleting a layout item does not
// delete its widget, which is why m_subscriber can be added again.
void CcLostItemForm::setupLayout()
{
    while (m_grid->count() > 0)
        delete m_grid->takeAt(0);
    m_grid->addWidget(m_subscriber, 0, 0, 3, 1);
}

std::shared_ptr<LMBWidgetPackage> CcLostItemForm::package(const QPoint &globalPos) const
{
    return std::make_shared<LMBWidgetPackage>(globalPos, m_name, QString(), m_number, QString(), QString(), m_tries,
                                              m_dateFirst, m_dateLast);
}

// A press outside hides the form and leaves its pressed state as it was; a press inside marks it
// and sends the package.
void CcLostItemForm::mousePressEventFromTreeView(const QPoint &globalPos)
{
    if (rect().contains(mapFromGlobal(globalPos))) {
        setPressed(true);
        emit LMBclickedOnItem(package(globalPos));
    } else {
        qDebug() << "CcLostItemForm::mousePressEventFromTreeView" << "this->rect() NOT contains(mousePos)";
        hide();
    }
}

// Child widgets are painted after their parent, so the caller's text lies over this fill. The
// unpressed grey has an alpha of 0.4 and lets the background through.
void CcLostItemForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect inner = m_inner->geometry();
    painter.fillRect(inner, m_pressed ? QColor(93, 205, 255) : QColor::fromRgbF(0.9, 0.9, 0.9, 0.4));
    CcItemDelegateLost::drawDate(&painter, QRect(inner.right() - 62, inner.height() - 16, 20, 12), m_dateLast);
    painter.setPen(QColor(240, 240, 240));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

void CcLostItemForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        setPressed(true);
        // The right button sends the package at once. The left one merely sets the colour here;
        // its package comes through the relayed press.
        mousePressEventFromTreeView(event->globalPos());
    } else if (event->button() == Qt::LeftButton) {
        setPressed(true);
    }
    QWidget::mousePressEvent(event);
}

void CcLostItemForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The package is built and sent before the form hides.
    emit doubleClickedOnItem(package(event->globalPos()));
    QWidget::mouseDoubleClickEvent(event);
    hide();
}

bool CcLostItemForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        // The event's local position belongs to the child, so it is recomputed for the form from
        // the global one.
        QMouseEvent mapped(press->type(), mapFromGlobal(press->globalPos()), press->globalPos(), press->button(),
                           press->buttons(), press->modifiers());
        mousePressEvent(&mapped);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        auto *press = static_cast<QMouseEvent *>(event);
        QMouseEvent mapped(press->type(), mapFromGlobal(press->globalPos()), press->globalPos(), press->button(),
                           press->buttons(), press->modifiers());
        mouseDoubleClickEvent(&mapped);
        // A double click ends here, while a press is also delivered to the child.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
