/*
 * Draws lost-call rows directly and places a live form over a row as its editor. Painting records
 * the highlighted row, and createEditor reads that record so that the form starts in the same
 * colour. A press relayed to the delegate goes by signal to the open forms; the form under the
 * pointer answers with a package, which the delegate passes on. Double clicks take the same way
 * back and end in a request for a call widget. The remembered indexes are mutable because Qt's
 * painting and editor methods are const.
 */
#include "ccitemdelegatelost.h"

#include "appglobals.h"
#include "cclostitemform.h"
#include "cclostitemrole.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDebug>
#include <QPainter>
#include <QTextDocument>

CcItemDelegateLost::CcItemDelegateLost(QObject *parent) : QStyledItemDelegate(parent)
{
    qDebug() << "----------- Nowy delegat" << this;
}

// With an empty comment the number serves as headline and appears again in the second part. Three
// tries add " (x3)"; one or fewer add nothing.
QString CcItemDelegateLost::rowHtml(const QString &comment, const QString &number, int tries)
{
    QString headline = (comment.isEmpty() ? number : comment).toHtmlEscaped();
    if (tries > 1)
        headline += QStringLiteral(" (x%1)").arg(tries);
    // the dark look's list is dark: its texts are light
    const bool dark = AppGlobals::isDarkMode();
    // Both values go into one arg call, which replaces in a single pass, so a "%1" inside a name
    // is not taken for a placeholder.
    QString html = QStringLiteral("<font style=\"font-size:15px; color: %1\">%2</font>  ")
                       .arg(dark ? QStringLiteral("#e0e0e0") : QStringLiteral("#464646"), headline);
    if (!number.isEmpty())
        html += QStringLiteral("<font style=\"font-size:12px; color: %1\"> %2</font>")
                    .arg(dark ? QStringLiteral("#81d3e6") : QStringLiteral("#3F51B5"), number.toHtmlEscaped());
    return html;
}

void CcItemDelegateLost::drawDate(QPainter *painter, const QRect &rect, const QString &text)
{
    painter->save();
    QFont font = painter->font();
    font.setPointSize(8);
    painter->setFont(font);
    painter->setPen(QColor(120, 120, 120));
    // Measuring from an empty rectangle gives the natural size of the text, placed at the top left
    // corner of rect.
    QRect bounds = painter->boundingRect(QRect(rect.topLeft(), QSize(0, 0)), Qt::TextDontClip, text);
    // The surplus is split over both sides, then moved 2 more pixels left: text 44 wide in a place
    // 20 wide at x 100 starts at 100 - 12 - 2 = 86.
    if (bounds.width() > rect.width())
        bounds.moveLeft(rect.left() - (bounds.width() - rect.width()) / 2 - 2);
    painter->drawText(bounds, Qt::TextDontClip, text);
    painter->restore();
}

void CcItemDelegateLost::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const bool selected = opt.state & QStyle::State_Selected;
    // A selected row is left unfilled when it has the focus but its window is not active.
    if (selected && ((opt.state & QStyle::State_Active) || !(opt.state & QStyle::State_HasFocus))) {
        painter->fillRect(opt.rect, QColor(93, 205, 255));
        m_highlighted = index;
    }
    const QString comment = index.data(LostCommentRole).toString();
    const QString number = index.data(LostNumberRole).toString();
    const int tries = index.data(LostTriesRole).toInt();
    // From here to the restore, coordinates are relative to the row, while the fill above and the
    // line below use those of the view. In a row of 300 by 38 the date's place starts at (238,
    // 22).
    painter->translate(opt.rect.topLeft());
    drawDate(painter, QRect(opt.rect.width() - 62, opt.rect.height() - 16, 20, 12),
             index.data(LostDateRole).toString());
    QTextDocument document;
    // The width is that of the view widget, which includes its scroll bar, so 14 pixels are kept
    // free while the bar shows: 300 gives 286, otherwise 298.
    const int viewWidth = opt.widget ? opt.widget->width() : opt.rect.width();
    document.setTextWidth(viewWidth - (m_scrollBarVisible ? 14 : 2));
    document.setHtml(rowHtml(comment, number, tries));
    document.drawContents(painter);
    painter->restore();
    painter->save();
    painter->setPen(QColor(240, 240, 240));
    painter->drawLine(opt.rect.left(), opt.rect.bottom(), opt.rect.left() + opt.rect.width(), opt.rect.bottom());
    painter->restore();
}

// The height is the same for all rows, whatever their text; the date's offset from the bottom in
// paint counts on enough room.
QSize CcItemDelegateLost::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(30, 38);
}

QWidget *CcItemDelegateLost::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const
{
    m_editorIndex = index;
    auto *form = new CcLostItemForm(parent);
    // Two invalid indexes compare equal, so without isValid() an invalid index would match a
    // cleared highlight and start as pressed.
    form->setPressed(index.isValid() && index == QModelIndex(m_highlighted));
    // The filled background covers the row painted underneath, whose text would otherwise show
    // through.
    form->setAutoFillBackground(true);
    // connect needs a non-const receiver for these slots, but this method is const by Qt's
    // interface.
    auto *self = const_cast<CcItemDelegateLost *>(this);
    connect(form, &CcLostItemForm::LMBclickedOnItem, self, &CcItemDelegateLost::onLMBclickedOnItem);
    connect(form, &CcLostItemForm::doubleClickedOnItem, self, &CcItemDelegateLost::onMouseDoubleClicked_pckg);
    connect(self, &CcItemDelegateLost::mousePressEvent_LMB_signal, form, &CcLostItemForm::mousePressEventFromTreeView);
    return form;
}

void CcItemDelegateLost::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    m_editorIndex = index;
    // The creation date is passed before the last date, matching dateFirst and dateLast of the
    // form. An editor of another type is left untouched.
    if (auto *form = qobject_cast<CcLostItemForm *>(editor))
        form->setupSubscInfoLabel(index.data(LostCommentRole).toString(), index.data(LostNumberRole).toString(),
                                  index.data(LostTriesRole).toInt(), index.data(LostDateCreatedRole).toString(),
                                  index.data(LostDateRole).toString());
}

void CcItemDelegateLost::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

// Returning true stops leave events before they reach the editor or the base class's handling;
// other events take the normal path.
bool CcItemDelegateLost::eventFilter(QObject *object, QEvent *event)
{
    if (object->isWidgetType() && (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave))
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}

// The position stays global because each connected form maps it to its own area to decide whether
// the press was meant for it.
void CcItemDelegateLost::mousePressEvent_LMB(const QPoint &globalPos)
{
    qDebug() << "toche dziala";
    emit mousePressEvent_LMB_signal(globalPos);
}

void CcItemDelegateLost::setScrollBarVisible(bool visible)
{
    m_scrollBarVisible = visible;
}

// Forms already open keep their colour; those created afterwards start unpressed. A row that is
// still selected is recorded again at its next painting.
void CcItemDelegateLost::clearSelectedItem()
{
    m_highlighted = QPersistentModelIndex();
}

void CcItemDelegateLost::onLMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package)
{
    qDebug() << "ALE DALEKO!!";
    qDebug() << "=================" << "CcItemDelegateLost::onLMBclickedOnItem" << package->getName()
             << package->getNumber();
    emit LMBclickedOnItem(package);
}

void CcItemDelegateLost::onMouseDoubleClicked_pckg(std::shared_ptr<LMBWidgetPackage> package)
{
    // 1 calls the primary number, 2 opens the chat: neither applies to a lost call
    const int function = AppGlobals::doubleClickFunction();
    if (function == 1 || function == 2)
        return;
    // A contact id takes precedence; without one the number and name identify the caller.
    if (!package->getContactId().isEmpty())
        emit showCallWidgetCtId(package->getContactId(), false);
    else
        emit showCallWidgetForUnknown(package->getNumber(), package->getName());
}
