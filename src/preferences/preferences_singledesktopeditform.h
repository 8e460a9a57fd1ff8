#pragma once
// The preferences' editor of one console desktop: its name, its "Bigger size" scale and the
// buttons that clear, export and import it. It stores nothing itself: the preferences window
// turns its signals into settings and requests to the console's desktops. A warning button shows
// while the bigger size would leave tiles of the desktop outside the grid.

#include <QString>
#include <QWidget>

namespace Ui {
class Preferences_singleDesktopEditForm;
}

class Preferences_singleDesktopEditForm : public QWidget
{
    Q_OBJECT

public:
    explicit Preferences_singleDesktopEditForm(QWidget *parent = nullptr);
    ~Preferences_singleDesktopEditForm() override;

    void setDesktopNumber(int index);
    int desktopNumber() const { return m_index; }
    void setDesktopName(const QString &name);
    QString desktopName() const { return m_name; }
    void setBiggerSize(int scale);
    bool isWarningShown() const;

    static QString hiddenContactsWarning();

signals:
    void desktpSettingsChange(int desktopNum, QString name);
    void singleDesktopClear(int desktopNum);
    void desktopExport(int desktopNum);
    void desktopImport(int desktopNum);
    void desktopScaleChange(int number, int scale);

public slots:
    void setHiddenContactsOnBiggerSizeFlag(bool hidden);

private slots:
    void on_checkBox_biggerSize_released();
    void on_pushButton_info_released();
    void on_lineEdit_name_editingFinished();
    void on_pushButton_clean_released();
    void on_pushButton_export_released();
    void on_pushButton_import_released();

private:
    void updateWarning();

    Ui::Preferences_singleDesktopEditForm *ui;
    int m_index = 0;
    QString m_name;
    bool m_hiddenContacts = false;
};
