// PreferencesWidget: the "General" page. Every control stores its value at once, sets the
// program-wide mirror the rest of the program reads and, where others must react, says so with
// a signal; there is no apply step.

#include "preferenceswidget.h"
#include "ui_preferenceswidget.h"

#include "appglobals.h"
#include "autostart.h"
#include "chatterlysettings.h"
#include "qmessageboxmultilang.h"
#include "startup.h"
#include "settingswrite.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSettings>

#include <iterator>

namespace {

const char *const kUserGroup = "User";
const char *const kAfterFirstRun = "afterFirstRun";
const char *const kDarkMode = "darkMode";
const char *const kCopyToClipboard = "copyToClipboard";
const char *const kUseParking = "useParking";

// list index of the state-icon layout -> the order value the main window arranges its icons by
constexpr int kButtonOrders[] = {1, 2, 4, 3};

QVariant userSetting(const char *key, const QVariant &fallback)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kUserGroup));
    return settings.value(QLatin1String(key), fallback);
}

void setUserSetting(const char *key, const QVariant &value)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kUserGroup));
    settings.setValue(QLatin1String(key), value);
    SettingsWrite::commit(settings);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Start with the desktop

QStringList PreferencesWidget::autostartArguments()
{
    QStringList arguments;
    if (!AppGlobals::instanceName().isEmpty())
        arguments << QStringLiteral("-instance") << AppGlobals::instanceName();
    if (!AppGlobals::isUpdateOnStart())
        arguments << QStringLiteral("-noUpdate");
    if (AppGlobals::isDebugOn())
        arguments << QStringLiteral("-overrideCameraDisable");
    return arguments;
}

void PreferencesWidget::on_checkBoxAutostartRun_toggled(bool checked)
{
    // the application name carries the instance name: every instance has an entry of its own
    const QString name = QCoreApplication::applicationName();
    if (checked)
        Autostart::write(name, QCoreApplication::applicationFilePath(), autostartArguments());
    else
        Autostart::remove(name);
}

void PreferencesWidget::setupAutostart()
{
    bool on = true;
    if (userSetting(kAfterFirstRun, false).toBool())
        on = Autostart::exists(QCoreApplication::applicationName());
    else
        setUserSetting(kAfterFirstRun, true);
    // a later start rewrites an existing entry with the switches it was started with
    const QSignalBlocker blocker(ui->checkBoxAutostartRun);
    ui->checkBoxAutostartRun->setChecked(on);
    on_checkBoxAutostartRun_toggled(on);
}

// ---------------------------------------------------------------------------------------------
// Controls

void PreferencesWidget::on_checkBoxStartMinimized_toggled(bool checked)
{
    AppGlobals::setStartMinimized(checked);
    ChatterlySettings(&m_database).setStartMinimized(checked);
}

void PreferencesWidget::on_checkBox_darkMode_toggled(bool checked)
{
    setUserSetting(kDarkMode, checked);
    qDebug() << "PreferencesWidget::on_checkBox_darkMode_toggled" << "dark mode" << checked;
    if (m_darkModeRestartPending) {
        // back to the theme the program runs with: nothing to restart for
        m_darkModeRestartPending = false;
        ui->checkBox_darkMode->setText(tr("Dark mode"));
        return;
    }
    const auto answer = QMessageBoxMultiLang::question(
        this, tr("Warning"), tr("The theme will change after you restart the app. Would you like to restart now?"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) {
        QCoreApplication::exit(StartUp::restartExitCode);
        return;
    }
    m_darkModeRestartPending = true;
    ui->checkBox_darkMode->setText(tr("Dark mode (Waiting for the application to restart)"));
}

void PreferencesWidget::on_spinBoxBRB_valueChanged(int minutes)
{
    const int seconds = minutes * 60;
    ChatterlySettings(&m_database).setBRBDelayTime(seconds);
    emit changeBRBDelay(seconds);
}

namespace {
// the words around a count agree with it ("after 1 minute", "after 5 minutes"): the spin box
// shows the whole translated text, with the words before and after its number
void showCount(QSpinBox *box, QLabel *fixedWords, const QString &text)
{
    const QString number = QString::number(box->value());
    const int at = text.indexOf(number);
    if (at < 0)
        return;
    box->setPrefix(text.left(at));
    box->setSuffix(text.mid(at + number.size()));
    fixedWords->hide();
}
} // namespace

void PreferencesWidget::showCountWords()
{
    //: the spin box after "Set 'Be Right Back' state after"
    showCount(ui->spinBoxBRB, ui->label_9, tr("%n minutes", "after a count", ui->spinBoxBRB->value()));
    //: the spin box after "when unanswered"
    showCount(ui->spinBox_joq_rings, ui->label_34, tr("%n rings", "after a count", ui->spinBox_joq_rings->value()));
}

void PreferencesWidget::fillIconPositionList()
{
    const QSignalBlocker blocker(ui->comboBoxChoseButtonOrder);
    ui->comboBoxChoseButtonOrder->clear();
    const QStringList texts{tr("Phone status icon on the left and App status icon on the right"),
                            tr("App status icon on the left and phone status icon on the right"),
                            tr("Phone status icon only"), tr("App status icon only")};
    for (int i = 0; i < texts.size(); ++i)
        ui->comboBoxChoseButtonOrder->addItem(texts.at(i), kButtonOrders[i]);
}

void PreferencesWidget::saveIconPosition(int index)
{
    if (updateUserData(QStringLiteral("UPDATE user_data SET iconPosition = ? WHERE id = 1;"), index))
        qDebug() << "UPDATE user_data SET iconPosition successful.";
}

void PreferencesWidget::on_comboBoxChoseButtonOrder_currentIndexChanged(int index)
{
    // the list is being filled
    if (!m_iconPositionReady)
        return;
    saveIconPosition(index);
    if (index < 0 || index >= int(std::size(kButtonOrders)))
        return;
    AppGlobals::setButtonOrder(kButtonOrders[index]);
    emit sendChangeButtonOrder();
}

void PreferencesWidget::selectIconPosition(int index)
{
    m_iconPositionReady = true;
    // the stored layout reaches the main window at every load, also when the list shows it already
    const QSignalBlocker blocker(ui->comboBoxChoseButtonOrder);
    ui->comboBoxChoseButtonOrder->setCurrentIndex(index);
    on_comboBoxChoseButtonOrder_currentIndexChanged(index);
}

void PreferencesWidget::on_checkBox_showCallWidget_toggled(bool checked)
{
    AppGlobals::setShowCallWidget(checked);
    ChatterlySettings(&m_database).setShowCallWidget(checked);
}

void PreferencesWidget::on_checkBox_copyName_toggled(bool checked)
{
    AppGlobals::setCopyNameNumberToClipboard(checked);
    setUserSetting(kCopyToClipboard, checked);
}

void PreferencesWidget::onGlobalShortcutSet(const QString &shortcut)
{
    ui->pushButton_clearAppShortcut->setVisible(!shortcut.isEmpty());
    ChatterlySettings(&m_database).setGlobalShortcut(shortcut);
}

void PreferencesWidget::onCallShortcutSet(const QString &shortcut)
{
    ui->pushButton_clearCallShortcut->setVisible(!shortcut.isEmpty());
    ChatterlySettings(&m_database).setCallShortcut(shortcut);
}

void PreferencesWidget::on_pushButton_clearAppShortcut_released()
{
    ui->lineEdit_globalShortcut->clear();
    ui->pushButton_clearAppShortcut->hide();
    ChatterlySettings(&m_database).setGlobalShortcut(QStringLiteral(""));
    emit globalShortcutSet(QString());
}

void PreferencesWidget::on_pushButton_clearCallShortcut_released()
{
    ui->lineEdit_callShortcut->clear();
    ui->pushButton_clearCallShortcut->hide();
    ChatterlySettings(&m_database).setCallShortcut(QStringLiteral(""));
    emit callShortcutSet(QString());
}

void PreferencesWidget::on_checkBox_mbtnCall_released()
{
    const bool on = ui->checkBox_mbtnCall->isChecked();
    ChatterlySettings(&m_database).setCallMultimediaButton(on);
    emit callMultimediaButtonSet(on);
}

void PreferencesWidget::on_checkBox_accOnly_released()
{
    const bool on = ui->checkBox_accOnly->isChecked();
    qDebug() << "PreferencesWidget::on_checkBox_accOnly_released" << on;
    // the mirror first: the main window chooses its face by it when the signal arrives
    AppGlobals::setAccOnlyMode(on);
    ChatterlySettings(&m_database).setAccMode(on);
    emit accOnlyModeChange(on);
}

void PreferencesWidget::on_comboBox_doubleClickFunct_activated(int index)
{
    ChatterlySettings(&m_database).setDoubleClickFunction(index);
    emit doubleClickFunctionChanged(index);
    AppGlobals::setDoubleClickFunction(index);
}

// ---------------------------------------------------------------------------------------------
// Loading

void PreferencesWidget::loadGeneralSettings()
{
    ChatterlySettings settings(&m_database);
    {
        const QSignalBlocker blocker(ui->checkBoxStartMinimized);
        ui->checkBoxStartMinimized->setChecked(settings.getStartMinimized());
    }
    AppGlobals::setStartMinimized(ui->checkBoxStartMinimized->isChecked());
    AppGlobals::setShowCallInfo(settings.getShowInfoInDB());

    const bool accOnly = settings.getAccMode();
    if (accOnly && !m_consoleWorkingMode)
        ui->checkBox_accOnly->show();
    {
        const QSignalBlocker blocker(ui->checkBox_accOnly);
        ui->checkBox_accOnly->setChecked(accOnly);
    }
    // the receivers read the mirror: it holds the loaded value before they hear of it
    AppGlobals::setAccOnlyMode(accOnly);
    emit accOnlyModeChange(accOnly);

    {
        const QSignalBlocker blocker(ui->checkBox_showCallWidget);
        ui->checkBox_showCallWidget->setChecked(settings.getShowCallWidget());
    }
    AppGlobals::setShowCallWidget(ui->checkBox_showCallWidget->isChecked());

    const auto loadShortcut = [](const QString &stored, QLineEdit *field, QWidget *clear, auto announce) {
        clear->hide();
        field->clear();
        if (stored.isEmpty())
            return;
        announce(stored);
        field->setText(stored);
        clear->show();
    };
    loadShortcut(settings.getGlobalShortcut(), ui->lineEdit_globalShortcut, ui->pushButton_clearAppShortcut,
                 [this](const QString &s) { emit globalShortcutSet(s); });
    loadShortcut(settings.getCallShortcut(), ui->lineEdit_callShortcut, ui->pushButton_clearCallShortcut,
                 [this](const QString &s) { emit callShortcutSet(s); });

    const bool mediaKey = settings.getCallMultimediaButton();
    ui->checkBox_mbtnCall->setChecked(mediaKey);
    emit callMultimediaButtonSet(mediaKey);

    const int doubleClick = settings.getDoubleClickFunction();
    ui->comboBox_doubleClickFunct->setCurrentIndex(doubleClick);
    emit doubleClickFunctionChanged(doubleClick);
    AppGlobals::setDoubleClickFunction(doubleClick);

    const bool copyName = userSetting(kCopyToClipboard, false).toBool();
    currentParking = userSetting(kUseParking, QString()).toString();
    AppGlobals::setParkingNumber(currentParking);
    clear_ComboBox_parkingList();
    {
        const QSignalBlocker blocker(ui->checkBox_copyName);
        ui->checkBox_copyName->setChecked(copyName);
    }
    {
        // the theme the program started with; loading never asks for a restart
        const QSignalBlocker blocker(ui->checkBox_darkMode);
        ui->checkBox_darkMode->setChecked(AppGlobals::isDarkMode());
    }
    AppGlobals::setCopyNameNumberToClipboard(copyName);
}
