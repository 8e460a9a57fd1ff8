/*
 * Serves list rows in two layers: helpers with which a subclass paints an entry's card and texts,
 * and live widgets laid over the rows as editors. createEditor() and setEditorData() both switch
 * on rowType(); header and "more" widgets are made here, while entries go on to the subclass's
 * createEntryEditor() and setEntryData(). connectRow() ties an entry's widget to the delegate,
 * whose virtual slots and signals carry its clicks further. The two layers share m_selectedIndex:
 * paintCard() records it and isSelectedRow() compares with it, so a row counts as selected only
 * once it has been painted as such.
 */
#include "rowitemdelegate.h"

#include "appglobals.h"
#include "groupform.h"
#include "historyitemrole.h"
#include "historyrowpainting.h"
#include "iconchooser.h"
#include "listrowform.h"
#include "moreitemform.h"

#include <QEvent>
#include <QPainter>
#include <QTextDocument>

using namespace HistoryItemRole;

RowItemDelegate::RowItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_icons(new IconChooser(this))
{
}

RowItemDelegate::~RowItemDelegate() = default;

void RowItemDelegate::setScrollBarVisible(bool visible)
{
    m_scrollBarVisible = visible;
}

void RowItemDelegate::clearSelectedItem()
{
    m_selectedIndex = QPersistentModelIndex();
}

bool RowItemDelegate::isDoor(const QModelIndex &index)
{
    // A row that carries no DoorState reads as 0 and so is no door.
    const int door = index.data(DoorState).toInt();
    return door != 0 && door != 128;
}

int RowItemDelegate::viewWidth(const QStyleOptionViewItem &option) const
{
    return option.widget ? option.widget->rect().width() : option.rect.width();
}

bool RowItemDelegate::isSelectedRow(const QModelIndex &index) const
{
    // Two invalid indexes compare equal, so without the isValid() test an invalid index would pass
    // for the selected row while nothing is selected.
    return m_selectedIndex.isValid() && QModelIndex(m_selectedIndex) == index;
}

// ---- painting ----

void RowItemDelegate::paintCard(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter->fillRect(option.rect, HistoryRowPainting::cardColor());
    // A selected row goes without the blue only when it has the focus but is not active; it is
    // then not recorded either.
    if ((option.state & QStyle::State_Selected)
        && ((option.state & QStyle::State_Active) || !(option.state & QStyle::State_HasFocus))) {
        painter->fillRect(option.rect, HistoryRowPainting::selectedColor());
        // The persistent index follows the row when others are inserted or removed above it.
        // Painting an unselected row does not reset it; clearSelectedItem() does.
        m_selectedIndex = index;
    }
}

void RowItemDelegate::paintTexts(QPainter *painter, const QStyleOptionViewItem &option, const QRect &textArea,
                                 QTextDocument &document) const
{
    painter->save();
    painter->translate(textArea.topLeft());
    const qreal shown = qMin(document.size().height(), qreal(option.rect.height() - textArea.top() - 1));
    document.drawContents(painter, QRectF(QPointF(0, 0), QSizeF(document.size().width(), shown)));
    painter->restore();
    HistoryRowPainting::drawSeparator(painter, 0, option.rect.width(), option.rect.height() - 1);
}

// ---- live widgets ----

QWidget *RowItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    switch (rowType(index)) {
    case RowType::Spacer:
    case RowType::EmptyConferenceList:
        return nullptr;
    case RowType::More: {
        auto *more = new MoreItemForm(parent);
        connect(more, &MoreItemForm::loadMoreItems, this, &RowItemDelegate::loadMoreItems);
        m_moreEditor = more;
        return more;
    }
    case RowType::Header: {
        auto *header = new GroupForm(parent);
        header->setAutoFillBackground(true);
        // A QPointer turns null by itself when the widget is deleted, so groupEditor() gives the
        // header made last or null.
        m_groupEditor = header;
        return header;
    }
    case RowType::Entry:
        break;
    }
    return createEntryEditor(parent, option, index);
}

void RowItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    switch (rowType(index)) {
    case RowType::Header:
        if (auto *header = qobject_cast<GroupForm *>(editor)) {
            // the suggested contacts' header stands one blank in, a group's four
            const QString display = index.data(Qt::DisplayRole).toString();
            header->setGroupName(index.data(Name).toString().startsWith(QLatin1String("Sug"))
                                     ? display
                                     : QStringLiteral("   ") + display);
        }
        return;
    case RowType::Entry:
        setEntryData(editor, index);
        return;
    default:
        return;
    }
}

// The base class would copy the editor's user property into the model, so the empty body is what
// keeps the rows unchanged.
void RowItemDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const {}

void RowItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                           const QModelIndex &) const
{
    // The widget covers the whole row; the base class would place it over the item's text area
    // only.
    editor->setGeometry(option.rect);
}

bool RowItemDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && object->isWidgetType())
        emit commitData(static_cast<QWidget *>(object));
    return QStyledItemDelegate::eventFilter(object, event);
}

// Call it once for each form: the connections are not unique, and a second call would deliver each
// signal twice. The slots are virtual, so the clicks reach the subclass's versions.
void RowItemDelegate::connectRow(ListRowForm *form) const
{
    auto *self = const_cast<RowItemDelegate *>(this);
    connect(form, &ListRowForm::blockLMBWidget, self, &RowItemDelegate::blockLMBWidget);
    connect(form, &ListRowForm::buttonMessageClicked, self, &RowItemDelegate::onButtonMessageClicked_pckg);
    connect(form, &ListRowForm::doubleClickedOnItem, self, &RowItemDelegate::onMouseDoubleClicked_pckg);
    connect(form, &ListRowForm::hideSearchWidget, self, &RowItemDelegate::onHideSearchWidget);
    // These two run the other way, from the list to the row, and reach every connected form, not
    // just the one under the mouse.
    connect(self, &RowItemDelegate::mousePressEvent_LMB, form, &ListRowForm::mousePressEventFromTreeView);
    connect(self, &RowItemDelegate::mouseDoubleClickEventLMB, form, &ListRowForm::mouseDoubleClickEvent);
}

// With callable false only setting 2 has an effect; setting 1 and the default then do nothing.
void RowItemDelegate::actOnDoubleClick(const std::shared_ptr<LMBWidgetPackage> &package, bool callable)
{
    switch (AppGlobals::doubleClickFunction()) {
    case 1:
        if (callable)
            onButtonCallClicked_pckg(package);
        break;
    case 2:
        onButtonMessageClicked_pckg(package);
        break;
    default:
        if (callable)
            openCallWindow(package);
        break;
    }
}
