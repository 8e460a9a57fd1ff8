// PreferencesWidget: the "Desktops" page of the console. How many of the twelve desktops are in
// use, their names and sizes live in the installation settings "User/hlmb_desktops"; every change
// is stored at once and announced, and the console's desktop manager reads the settings again.
// Clearing, export and import are the desktop manager's: the page only asks for them.

#include "preferenceswidget.h"
#include "ui_preferenceswidget.h"

#include "preferences_singledesktopeditform.h"
#include "settingswrite.h"

#include <QDebug>
#include <QSettings>
#include <QTabBar>

namespace {

const char *const kDesktopsGroup = "User/hlmb_desktops";
constexpr int kNameLength = 26;

QString desktopKey(int index, const char *what)
{
    return QStringLiteral("desktop") + QString::number(index) + QLatin1String(what);
}

} // namespace

Preferences_singleDesktopEditForm *PreferencesWidget::desktopForm(int index) const
{
    return index >= 0 && index < DesktopCount ? m_desktopForms[index] : nullptr;
}

void PreferencesWidget::setupDesktopsPage()
{
    //: a tab holding the desktops from %1 to %2
    ui->tabWidget_desktops->setTabText(0, tr("Desktops %1 - %2").arg(1).arg(6));
    ui->tabWidget_desktops->setTabText(1, tr("Desktops %1 - %2").arg(7).arg(12));
    for (int i = 0; i < DesktopCount; ++i) {
        ui->comboBox_desktopNum->addItem(QString::number(i + 1));
        auto *form = new Preferences_singleDesktopEditForm;
        (i < 6 ? ui->layout_forDesktops_1 : ui->layout_forDesktops_2)->addWidget(form);
        form->setDesktopName(tr("Desktop %1").arg(i + 1));
        form->setDesktopNumber(i);
        connect(form, &Preferences_singleDesktopEditForm::desktpSettingsChange, this,
                &PreferencesWidget::onSingleDesktpSettingsChange);
        connect(form, &Preferences_singleDesktopEditForm::singleDesktopClear, this,
                &PreferencesWidget::singleDesktopClear);
        connect(form, &Preferences_singleDesktopEditForm::desktopExport, this,
                &PreferencesWidget::onSingleDesktopExport);
        connect(form, &Preferences_singleDesktopEditForm::desktopImport, this,
                &PreferencesWidget::onSingleDesktopImport);
        connect(form, &Preferences_singleDesktopEditForm::desktopScaleChange, this,
                &PreferencesWidget::onDesktopScaleChange);
        m_desktopForms[i] = form;
    }
    // the forms of the last tab keep to the top, as those of the full first tab do
    ui->layout_forDesktops_1->addStretch();
    ui->layout_forDesktops_2->addStretch();
    loadDesktopsSettings();
}

void PreferencesWidget::loadDesktopsSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kDesktopsGroup));
    for (int i = 0; i < DesktopCount; ++i) {
        const QString name = settings.value(desktopKey(i, "name")).toString().left(kNameLength);
        m_desktopForms[i]->setBiggerSize(settings.value(desktopKey(i, "scale"), 0).toInt());
        if (!name.isEmpty())
            m_desktopForms[i]->setDesktopName(name);
    }
    const QString active = QString::number(settings.value(QStringLiteral("activeNumber"), 1).toInt());
    const int item = ui->comboBox_desktopNum->findText(active);
    if (item >= 0)
        ui->comboBox_desktopNum->setCurrentIndex(item);
    on_comboBox_desktopNum_activated(active);
}

void PreferencesWidget::on_comboBox_desktopNum_activated(const QString &text)
{
    const int n = text.toInt();
    for (int i = 0; i < DesktopCount; ++i)
        m_desktopForms[i]->setVisible(i < n);
    if (n < 7) {
        ui->tabWidget_desktops->setCurrentIndex(0);
        ui->tabWidget_desktops->tabBar()->hide();
    } else {
        ui->tabWidget_desktops->tabBar()->show();
    }
    QSettings settings;
    settings.beginGroup(QLatin1String(kDesktopsGroup));
    settings.setValue(QStringLiteral("activeNumber"), n);
    SettingsWrite::commit(settings);
    emit desktopSettingsChange();
}

void PreferencesWidget::onSingleDesktpSettingsChange(int desktopNum, QString name)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kDesktopsGroup));
    settings.setValue(desktopKey(desktopNum, "name"), name);
    SettingsWrite::commit(settings);
    emit desktopSettingsChange();
}

void PreferencesWidget::saveDesktopScale(int desktopNum, int scale)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kDesktopsGroup));
    settings.setValue(desktopKey(desktopNum, "scale"), scale);
    SettingsWrite::commit(settings);
}

void PreferencesWidget::onDesktopScaleChange(int desktopNum, int scale)
{
    saveDesktopScale(desktopNum, scale);
    emit desktopSettingsChange();
}

void PreferencesWidget::onSetScaleAfterImport(int desktopNum, int scale)
{
    if (desktopNum < 0 || desktopNum >= DesktopCount) {
        qDebug() << "PreferencesWidget::onSetScaleAfterImport" << "ERROR: nieprawidlowy numer pulpitu! numer="
                 << desktopNum << " max=" << DesktopCount << "skala=" << scale;
        return;
    }
    m_desktopForms[desktopNum]->setBiggerSize(scale);
    saveDesktopScale(desktopNum, scale);
}

void PreferencesWidget::onSetHiddenContactsOnBiggerSizeFlag(int desktopNum, bool hiddenContactsOnBiggerSize)
{
    if (desktopNum >= 0 && desktopNum < DesktopCount)
        m_desktopForms[desktopNum]->setHiddenContactsOnBiggerSizeFlag(hiddenContactsOnBiggerSize);
}

void PreferencesWidget::onSingleDesktopExport(int desktopNum)
{
    close();
    emit desktopExport(desktopNum);
}

void PreferencesWidget::onSingleDesktopImport(int desktopNum)
{
    close();
    emit desktopImport(desktopNum);
}

void PreferencesWidget::on_pushButton_exportAll_released()
{
    close();
    emit desktopExport(255);
}

void PreferencesWidget::on_pushButton_importAll_released()
{
    close();
    emit desktopImport(255);
}
