/*
 * Asks the box's style where it would draw title and check box, and derives a minimum width from
 * the answer.
 */
#include "grouptitle.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

void GroupTitle::keepWhole(QGroupBox *box)
{
    box->ensurePolished();
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    opt.textAlignment = box->alignment();
    // Wide enough that the box's present width can't squeeze the title while it is measured.
    opt.rect = QRect(0, 0, 4000, 200);
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    const QRect check = box->isCheckable()
                            ? box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, box)
                            : label;
    // as far in from the right edge as the title starts from the left one
    const int left = qMin(label.left(), check.left());
    // right() is the last pixel inside, hence the + 1: a label from 9 to 208 needs 208 + 1 + 9 =
    // 218.
    box->setMinimumWidth(qMax(box->minimumSizeHint().width(), label.right() + 1 + left));
}
