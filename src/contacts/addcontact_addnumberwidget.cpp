/*
 * Edits one phone number of a contact in a row of fields: the number, its type, a shortcut and a
 * VIP level. The fields themselves hold the values: the setters fill them and the getters read
 * them back, so there is no second copy to keep in step. The row starts hidden, with its shortcut
 * and VIP parts hidden separately, and its owner shows what it needs. It never removes itself but
 * asks for that by signal.
 */
#include "addcontact_addnumberwidget.h"
#include "ui_addcontact_addnumberwidget.h"

#include "phones.h"

#include <QDebug>
#include <QRegularExpressionValidator>

addContact_addNumberWidget::addContact_addNumberWidget(QWidget *parent, int index)
    : QWidget(parent)
    , ui(new Ui::addContact_addNumberWidget)
    , m_index(index)
{
    ui->setupUi(this);
    // the type names as the contact card shows them
    for (const QString &key : Phones::numberTypeKeys())
        ui->comboBoxNumberType->addItem(Phones::translateNumberType(key), key);
    // Each level sits at the index of its own value, "No" at 0 and 10 at 10; setVip() relies on
    // this order.
    ui->comboBox_vip->addItem(tr("No"), 0);
    for (int level = 1; level <= 10; ++level)
        ui->comboBox_vip->addItem(QString::number(level), level);
    ui->comboBox_vip->setCurrentIndex(0);
    // Validators hold back typing only; text set by setNumber() or setNumberAndShortcut() is not
    // filtered by them.
    ui->lineEditNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9*#+]{0,20}")), this));
    ui->lineEditShortcut->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
    // the row's fields give way before the removal's word does, however long the language has it
    ui->pushButton->setMinimumWidth(
        qMax(ui->pushButton->minimumWidth(), ui->pushButton->fontMetrics().horizontalAdvance(ui->pushButton->text()) + 6));
    hide();
    ui->frame_vip->hide();
    setShortcutVisible(false);
}

addContact_addNumberWidget::~addContact_addNumberWidget()
{
    delete ui;
}

// Makes the row ready for another number, also after disableEditing(). Types that setNumberType()
// added stay in the box, and the row itself is neither shown nor hidden.
void addContact_addNumberWidget::clearNumberField()
{
    qDebug() << "clear index" << m_index;
    ui->lineEditNumber->clear();
    ui->lineEditShortcut->clear();
    ui->comboBoxNumberType->setCurrentIndex(0);
    ui->comboBox_vip->setCurrentIndex(0);
    for (QWidget *w : {static_cast<QWidget *>(ui->lineEditNumber), static_cast<QWidget *>(ui->lineEditShortcut),
                       static_cast<QWidget *>(ui->comboBoxNumberType), static_cast<QWidget *>(ui->pushButton)})
        w->setEnabled(true);
    setShortcutVisible(false);
    ui->frame_vip->hide();
}

void addContact_addNumberWidget::disableEditing()
{
    for (QWidget *w : {static_cast<QWidget *>(ui->lineEditNumber), static_cast<QWidget *>(ui->lineEditShortcut),
                       static_cast<QWidget *>(ui->pushButton), static_cast<QWidget *>(ui->comboBoxNumberType)})
        w->setEnabled(false);
}

QString addContact_addNumberWidget::getNumber() const
{
    return ui->lineEditNumber->text();
}

QString addContact_addNumberWidget::getComment() const
{
    return ui->comboBoxNumberType->currentText();
}

QPair<bool, QString> addContact_addNumberWidget::getCmtType() const
{
    // An entry counts by its key, also when it is shown translated or as "Work Fax"; only a text
    // that is no entry of the box is a free comment.
    const QString text = ui->comboBoxNumberType->currentText();
    for (const QString &key : Phones::numberTypeKeys()) {
        if (text == key || text == Phones::translateNumberType(key))
            return {false, key};
    }
    // The caller gets only the mark of a free comment here; its wording comes from getComment().
    return {true, QStringLiteral("Custom")};
}

int addContact_addNumberWidget::getServiceId() const
{
    // isHidden() tells whether the field itself was hidden, not whether it is on screen, so a
    // shortcut is still read while the row or its window is not shown. An empty field gives 0 as
    // well.
    if (ui->lineEditShortcut->isHidden())
        return 0;
    return ui->lineEditShortcut->text().toInt();
}

int addContact_addNumberWidget::getVip() const
{
    return ui->comboBox_vip->currentData().toInt();
}

void addContact_addNumberWidget::setNumber(const QString &number)
{
    ui->lineEditNumber->setText(number);
}

// Does not show the shortcut field: until setShortcutVisible(true), getServiceId() returns 0
// whatever is set here.
void addContact_addNumberWidget::setNumberAndShortcut(const QString &number, const QString &serviceId)
{
    ui->lineEditNumber->setText(number);
    ui->lineEditShortcut->setText(serviceId);
}

void addContact_addNumberWidget::setNumberType(const QString &type)
{
    const int at = ui->comboBoxNumberType->findData(type, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0) {
        ui->comboBoxNumberType->setCurrentIndex(at);
        return;
    }
    // A type the box does not know becomes an entry of its own, with the same text as label and
    // key, so that the contact's wording is kept and shown.
    ui->comboBoxNumberType->addItem(type, type);
    ui->comboBoxNumberType->setCurrentIndex(ui->comboBoxNumberType->count() - 1);
}

void addContact_addNumberWidget::setVip(int level)
{
    // The level serves directly as the index. One outside 0 to 10 leaves nothing selected, and
    // getVip() then returns 0.
    ui->comboBox_vip->setCurrentIndex(level);
}

void addContact_addNumberWidget::setFocusToType()
{
    ui->comboBoxNumberType->setFocus(Qt::OtherFocusReason);
}

void addContact_addNumberWidget::setShortcutVisible(bool visible)
{
    ui->label_shortcutPrefx->setVisible(visible);
    ui->label_shortcut->setVisible(visible);
    ui->lineEditShortcut->setVisible(visible);
}

void addContact_addNumberWidget::setVipVisible(bool visible)
{
    ui->frame_vip->setVisible(visible);
}

// Connected by its name in setupUi(), so the button and this slot must be renamed together. The
// receiver of the signal decides what becomes of the row.
void addContact_addNumberWidget::on_pushButton_clicked()
{
    emit deleteAddNumberWidget(this);
}
