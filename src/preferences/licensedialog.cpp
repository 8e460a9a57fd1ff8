#include "licensedialog.h"
#include "ui_licensedialog.h"

#include <QDebug>
#include <QFile>

LicenseDialog::LicenseDialog(QWidget *parent, const QString &file) : QDialog(parent), ui(new Ui::LicenseDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->pushButton, &QPushButton::released, this, &QDialog::reject);

    QFile page(file);
    if (!page.open(QIODevice::ReadOnly)) {
        qDebug() << "LicenseDialog::LicenseDialog" << "no licence page" << file;
        return;
    }
    ui->textBrowser->clear();
    QByteArray bytes = page.readAll();
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    ui->textBrowser->setHtml(QString::fromUtf8(bytes));
    setWindowTitle(tr("Licenses"));
}

LicenseDialog::~LicenseDialog()
{
    ui->textBrowser->clear();
    delete ui;
    qDebug() << "LicenseDialog::~LicenseDialog";
}
