#include "hlmb_addnewtodesktopwidget.h"
#include "ui_hlmb_addnewtodesktopwidget.h"

#include "extensionlookup.h"

#include <QDebug>
#include <QKeyEvent>
#include <QShortcut>
#include <QSqlDatabase>

namespace {
const QPoint kNone(-1, -1);
}

HLMB_AddNewToDesktopWidget::HLMB_AddNewToDesktopWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HLMB_AddNewToDesktopWidget)
{
    ui->setupUi(this);
    ui->pushButton_ok->setStyleSheet(QStringLiteral("min-width: 60px;"));
    ui->pushButton_cancel->setStyleSheet(QStringLiteral("min-width: 60px;"));
    ui->frame->setObjectName(QStringLiteral("myObject"));
    ui->frame->setStyleSheet(QStringLiteral("#myObject { border: 2px solid red; }"));
    ui->lineEdit_name->installEventFilter(this);
    // the instructions wrap: as high as their lines need at the width the column gives them
    ui->label_info->installEventFilter(this);
    // the tile shows so many letters of a name: the form says so rather than stopping silently
    ui->label_name->setText(tr("Name (up to %n characters):", nullptr, ui->lineEdit_name->maxLength()));
    connect(ui->lineEdit_name, &QLineEdit::textEdited, this, [this] { m_nameFromBook = false; });
    // the keyboard: Enter in a field is OK, Escape anywhere in the panel is Cancel
    connect(ui->lineEdit_number, &QLineEdit::returnPressed, this, &HLMB_AddNewToDesktopWidget::on_pushButton_ok_released);
    connect(ui->lineEdit_name, &QLineEdit::returnPressed, this, &HLMB_AddNewToDesktopWidget::on_pushButton_ok_released);
    auto *cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancel->setContext(Qt::WidgetWithChildrenShortcut);
    connect(cancel, &QShortcut::activated, this, &HLMB_AddNewToDesktopWidget::on_pushButton_cancel_released);
}

bool HLMB_AddNewToDesktopWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_info && event->type() == QEvent::Resize) {
        const int needed = ui->label_info->heightForWidth(ui->label_info->width());
        if (needed > 0 && needed != ui->label_info->minimumHeight())
            ui->label_info->setMinimumHeight(needed);
    }
    // the first character typed into the book's name starts a name of the operator's own, wherever
    // the click put the cursor
    if (watched == ui->lineEdit_name && event->type() == QEvent::KeyPress && m_nameFromBook) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            m_nameFromBook = false;
            ui->lineEdit_name->clear();
        }
    }
    return QWidget::eventFilter(watched, event);
}

HLMB_AddNewToDesktopWidget::~HLMB_AddNewToDesktopWidget()
{
    delete ui;
}

void HLMB_AddNewToDesktopWidget::resetFields()
{
    ui->lineEdit_name->clear();
    ui->lineEdit_name->setPlaceholderText(QString());
    ui->lineEdit_number->clear();
    m_nameFromBook = false;
}

void HLMB_AddNewToDesktopWidget::setData(const QString &name, const QString &number, int x, int y)
{
    const QPoint position(x, y);
    if (position != kNone) {
        // another tile while one is open: the open one is given up first
        if (m_position != kNone) {
            emit cancelChangingDesktopWidget(m_position);
            resetFields();
        }
        m_position = position;
        // the operator types the number next, whether the tile was opened by a click or a key
        if (isVisible())
            ui->lineEdit_number->setFocus(Qt::OtherFocusReason);
    }
    ui->lineEdit_name->setText(name);
    m_nameFromBook = false;
    // the same number again still names an emptied name field
    if (ui->lineEdit_number->text() == number)
        on_lineEdit_number_textChanged(number);
    else
        ui->lineEdit_number->setText(number);
}

void HLMB_AddNewToDesktopWidget::hideAndReset(bool keepVisible)
{
    if (!keepVisible)
        hide();
    m_position = kNone;
    resetFields();
}

QString HLMB_AddNewToDesktopWidget::findNameForNumber(const QString &number) const
{
    if (!m_db || !m_db->isOpen())
        return QString();
    return ExtensionLookup(*m_db).nameForNumber(number);
}

void HLMB_AddNewToDesktopWidget::on_lineEdit_number_textChanged(const QString &text)
{
    // a name the operator typed stays
    if (!ui->lineEdit_name->text().isEmpty())
        return;
    // no number names nobody (contacts without an extension have an empty one)
    const QString name = text.isEmpty() ? QString() : findNameForNumber(text).left(ui->lineEdit_name->maxLength());
    ui->lineEdit_name->setPlaceholderText(name);
    ui->lineEdit_name->setText(name);
    m_nameFromBook = !name.isEmpty();
}

void HLMB_AddNewToDesktopWidget::on_pushButton_ok_released()
{
    QString name = ui->lineEdit_name->text();
    if (name.isEmpty())
        name = ui->lineEdit_name->placeholderText();
    emit changeDesktopWidget(name, ui->lineEdit_number->text(), m_position, 0);
    hide();
    m_position = kNone;
    resetFields();
}

void HLMB_AddNewToDesktopWidget::on_pushButton_cancel_released()
{
    emit cancelChangingDesktopWidget(m_position);
    hide();
    m_position = kNone;
    resetFields();
}
