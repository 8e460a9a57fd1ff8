#pragma once
// The about box: product name, version and build date on the product's picture; it closes itself
// one minute after it was last shown, and each showing asks the update check to look for a newer
// version and says under the build date how that check ended ("No update available").
// "Licenses" opens the licence texts over it.

#include "chatterlyhttpupdate.h"

#include <QDialog>

class LicenseDialog;
class QLabel;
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
    // what the box says of the update check it asked for; empty while it runs
    QString updateText() const;

signals:
    void checkForUpdate();

public slots:
    void setAppVersion(const QString &v);
    void setAppDate(const QString &v);
    void on_pushButton_released();
    void closeAfterTimeout();
    // the end of an update check: said while the box waits for the check it asked for
    void onUpdateCheckEnded(ChatterlyHttpUpdate::Outcome outcome);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void layOutTexts();
    // where the texts under the picture's name begin, and the height of one line of them
    static constexpr int textLeft = 22;
    static constexpr int textTop = 201;
    static constexpr int lineHeight = 18;
    int m_formWidth = 0;
    Ui::AboutNimbletalker *ui;
    QTimer *autoCloseTimer;
    LicenseDialog *m_licenseDialog = nullptr;
    QLabel *m_updateState = nullptr;
    bool m_awaitingUpdate = false;
};
