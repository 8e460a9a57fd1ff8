/*
 * Lets the operator pick one room from a list that fills while the dialog is open. clearList()
 * starts a round in the loading state, addConference() adds or renames rows as answers arrive, and
 * listComplete() ends the loading state and shows "None" if no row came. The two buttons close the
 * dialog through done(), with the chosen id kept in m_chosenId. The enabled state of OK doubles as
 * the mark that the list holds at least one room.
 */
#include "hlmb_staticconferenceslistallwidget.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Holds the room id beside the visible text, so that rows are matched by id and a changed name or
// number does not make a second row.
constexpr int kIdRole = Qt::UserRole + 1;
}

HLMB_StaticConferencesListAllWidget::HLMB_StaticConferencesListAllWidget(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HLMB_StaticConferencesListAllWidget"));
    setWindowTitle(tr("Choose conference"));
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint));
    setStyleSheet(QStringLiteral("QPushButton{min-width:100px;}"));
    resize(313, 300);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto *v = new QVBoxLayout(frame);
    v->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *label = new QLabel(tr("List of conferences which you can administrate:"));
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    v->addWidget(label);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("listWidget_allConferences"));
    v->addWidget(m_list, 1);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    auto *cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    cancel->setFocusPolicy(Qt::StrongFocus);
    m_ok = new QPushButton(tr("OK"));
    m_ok->setObjectName(QStringLiteral("pushButton_ok"));
    // Enter takes the room shown chosen; the dialog would otherwise give it to the first button,
    // Cancel
    m_ok->setDefault(true);
    row->addWidget(cancel);
    row->addStretch();
    row->addWidget(m_ok);
    v->addLayout(row);

    // Both labels are children of the list but in no layout, so they float over the rows;
    // paintEvent() places them.
    m_loading = new QLabel(m_list);
    m_loading->setPixmap(QPixmap(QStringLiteral(":/Icons/dialquin/Resources/Status/clock.png")));
    m_loading->adjustSize();
    m_nothing = new QLabel(tr("None"), m_list);
    m_nothing->adjustSize();
    // Ties the on_pushButton_..._released slots to the buttons by object name. It must come after
    // the names are set and the layouts have made the buttons children of this dialog; a renamed
    // button would lose its slot without a compile error.
    QMetaObject::connectSlotsByName(this);
    clearList();
    m_list->setFocus();
}

// An empty m_chosenId also covers Escape, which closes the dialog without running either button
// slot.
void HLMB_StaticConferencesListAllWidget::clearList()
{
    m_list->clear();
    m_chosenId.clear();
    m_ok->setEnabled(false);
    m_loading->setVisible(true);
    m_loading->raise();
    m_nothing->setVisible(false);
}

void HLMB_StaticConferencesListAllWidget::addConference(const QString &id, const QString &name, const QString &number)
{
    const QString text = name + QStringLiteral(" (") + number + QLatin1Char(')');
    // a room named again (a list answered twice, a room the PBX lists twice) is one row, as the
    // PBX named it last
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->data(kIdRole).toString() == id) {
            m_list->item(row)->setText(text);
            return;
        }
    }
    auto *item = new QListWidgetItem(text);
    item->setData(kIdRole, id);
    m_list->addItem(item);
    m_ok->setEnabled(true);
    // The first room becomes the current row, so OK works without a click; later rooms leave the
    // operator's selection alone.
    if (m_list->count() == 1)
        m_list->setCurrentRow(0);
}

void HLMB_StaticConferencesListAllWidget::listComplete()
{
    m_loading->setVisible(false);
    m_nothing->setVisible(!m_ok->isEnabled());
}

// isVisibleTo() asks about the label relative to the list, so the answer holds while the dialog
// itself is hidden.
bool HLMB_StaticConferencesListAllWidget::isLoadingShown() const
{
    return m_loading->isVisibleTo(m_list);
}

bool HLMB_StaticConferencesListAllWidget::isNothingShown() const
{
    return m_nothing->isVisibleTo(m_list);
}

void HLMB_StaticConferencesListAllWidget::paintEvent(QPaintEvent *event)
{
    // The labels are centred at the first paint, when the layout has given the list its size: a 16
    // pixel label in a 300 pixel list gets x = (300 - 16) / 2 = 142.
    if (!m_overlaysPlaced) {
        for (QLabel *overlay : {m_loading, m_nothing})
            overlay->move((m_list->width() - overlay->width()) / 2, (m_list->height() - overlay->height()) / 2);
        m_overlaysPlaced = true;
    }
    QDialog::paintEvent(event);
}

// The id "12" closes the dialog with result 12. Text that is no number gives 0, so chosenId() is
// the value to identify a room by. A current row that is not selected counts as no choice.
void HLMB_StaticConferencesListAllWidget::on_pushButton_ok_released()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item || !item->isSelected()) {
        m_chosenId.clear();
        done(-1);
        return;
    }
    m_chosenId = item->data(kIdRole).toString();
    qDebug() << "HLMB_StaticConferencesListAllWidget::on_pushButton_ok_released" << m_chosenId;
    done(m_chosenId.toInt());
}

void HLMB_StaticConferencesListAllWidget::on_pushButton_cancel_released()
{
    m_chosenId.clear();
    done(-1);
}
