#include "hlmb_desktochooserdialog.h"
#include "ui_hlmb_desktochooserdialog.h"

HLMB_DesktoChooserDialog::HLMB_DesktoChooserDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::HLMB_DesktoChooserDialog)
{
    ui->setupUi(this);
}

HLMB_DesktoChooserDialog::~HLMB_DesktoChooserDialog()
{
    delete ui;
}

int HLMB_DesktoChooserDialog::chooseDesktop(QWidget *parent, const QStringList &names)
{
    HLMB_DesktoChooserDialog dialog(parent);
    dialog.setWindowTitle(tr("Warning"));
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog.ui->comboBox_list->addItems(names);
    // the form's height leaves no room for the question once it wraps in a larger font
    dialog.resize(dialog.width(), qMax(dialog.height(), dialog.heightForWidth(dialog.width())));
    // closing the dialog any other way also declines
    return dialog.exec() == QDialog::Accepted ? dialog.m_result : -1;
}

void HLMB_DesktoChooserDialog::on_pushButton_ok_released()
{
    m_result = ui->comboBox_list->currentIndex();
    accept();
}

void HLMB_DesktoChooserDialog::on_pushButton_cancel_released()
{
    m_result = -1;
    reject();
}
