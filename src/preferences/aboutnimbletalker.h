#pragma once
// The about box: product name, version and build date on the product's picture; it closes itself
// one minute after it was last shown, and each showing asks the update check to look for a newer
// version. "Licenses" opens the licence texts over it.

#include <QDialog>

class LicenseDialog;
class QTimer;

namespace Ui {
class AboutNimbletalker;
}

class AboutNimbletalker : public QDialog
{
    Q_OBJECT

public:
    static constexpr int autoCloseMs = 60000;

    explicit AboutNimbletalker(QWidget *parent = nullptr);
    ~AboutNimbletalker() override;

    LicenseDialog *licenseDialog() const { return m_licenseDialog; }

signals:
    void checkForUpdate();

public slots:
    void setAppVersion(const QString &v);
    void setAppDate(const QString &v);
    void on_pushButton_released();
    void closeAfterTimeout();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::AboutNimbletalker *ui;
    QTimer *autoCloseTimer;
    LicenseDialog *m_licenseDialog = nullptr;
};
