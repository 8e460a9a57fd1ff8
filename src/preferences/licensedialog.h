#pragma once
// The licence texts of the program and of the material of others it ships, read once from the
// compiled-in page; without it the dialog says "No license file available".

#include <QDialog>

namespace Ui {
class LicenseDialog;
}

class LicenseDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *defaultFile = ":/license.html";

    explicit LicenseDialog(QWidget *parent = nullptr, const QString &file = QLatin1String(defaultFile));
    ~LicenseDialog() override;

private:
    Ui::LicenseDialog *ui;
};
