/*
 * Setters fill the form's controls, and slots pass what the user does on as signals carrying the
 * desktop's index. Setters cause no such signal, because setText() and setChecked() emit neither
 * editingFinished nor released. The warning depends on the checkbox and the hidden-contacts flag,
 * so a change to either must end in updateWarning().
 */
#include "preferences_singledesktopeditform.h"
#include "ui_preferences_singledesktopeditform.h"

#include "appglobals.h"

#include <QCursor>
#include <QToolTip>

Preferences_singleDesktopEditForm::Preferences_singleDesktopEditForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Preferences_singleDesktopEditForm)
{
    // Connects the on_<object>_<signal> slots by name: renaming a control or slot breaks its link.
    ui->setupUi(this);
    if (AppGlobals::isDarkMode())
        ui->pushButton_info->setIcon(QIcon(AppGlobals::themeIconFolder() + QStringLiteral("Info16.png")));
    // m_hiddenContacts starts false, so the button begins hidden.
    updateWarning();
}

Preferences_singleDesktopEditForm::~Preferences_singleDesktopEditForm()
{
    delete ui;
}

QString Preferences_singleDesktopEditForm::hiddenContactsWarning()
{
    return tr("After resizing, at least one contact is hidden. \nPlese move it up.");
}

void Preferences_singleDesktopEditForm::setDesktopNumber(int index)
{
    m_index = index;
    // Only the title counts from one: index 0 reads "Desktop 1", while signals carry 0.
    ui->groupBox->setTitle(tr("Desktop %1").arg(index + 1));
}

void Preferences_singleDesktopEditForm::setDesktopName(const QString &name)
{
    m_name = name;
    ui->lineEdit_name->setText(name);
}

void Preferences_singleDesktopEditForm::setBiggerSize(int scale)
{
    // only 1 is the bigger size: the desktop draws any other value at the normal one
    ui->checkBox_biggerSize->setChecked(scale == 1);
    updateWarning();
}

void Preferences_singleDesktopEditForm::setHiddenContactsOnBiggerSizeFlag(bool hidden)
{
    m_hiddenContacts = hidden;
    updateWarning();
}

bool Preferences_singleDesktopEditForm::isWarningShown() const
{
    // isHidden() ignores whether the form itself is on screen; isVisible() would be false in an
    // unshown window.
    return !ui->pushButton_info->isHidden();
}

void Preferences_singleDesktopEditForm::updateWarning()
{
    ui->pushButton_info->setVisible(ui->checkBox_biggerSize->isChecked() && m_hiddenContacts);
}

void Preferences_singleDesktopEditForm::on_checkBox_biggerSize_released()
{
    updateWarning();
    emit desktopScaleChange(m_index, ui->checkBox_biggerSize->isChecked() ? 1 : 0);
}

void Preferences_singleDesktopEditForm::on_pushButton_info_released()
{
    // The empty rectangle ties the tip to no area; it may stay for 50 seconds.
    QToolTip::showText(QCursor::pos(), hiddenContactsWarning(), ui->pushButton_info, QRect(), 50000);
}

void Preferences_singleDesktopEditForm::on_lineEdit_name_editingFinished()
{
    emit desktpSettingsChange(m_index, ui->lineEdit_name->text());
}

void Preferences_singleDesktopEditForm::on_pushButton_clean_released()
{
    emit singleDesktopClear(m_index);
}

void Preferences_singleDesktopEditForm::on_pushButton_export_released()
{
    emit desktopExport(m_index);
}

void Preferences_singleDesktopEditForm::on_pushButton_import_released()
{
    emit desktopImport(m_index);
}
