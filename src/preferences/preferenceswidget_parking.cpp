// The parking page: which of the PBX's parkings the console uses, remembered in the installation
// settings and announced again whenever the PBX lists it.

#include "preferenceswidget.h"
#include "ui_preferenceswidget.h"

#include "appglobals.h"
#include "settingswrite.h"

#include <QSettings>

namespace {

const char *const kUserGroup = "User";
const char *const kUseParking = "useParking";
// Qt::UserRole itself carries the parking's number, so the extra values take the roles after it.
constexpr int kSpaceStartRole = Qt::UserRole + 1;
constexpr int kCapacityRole = Qt::UserRole + 2;

} // namespace

void PreferencesWidget::clear_ComboBox_parkingList()
{
    ui->comboBox_parkingList->clear();
    // This entry stays at index 0, which is why the methods below read any index under 1 as no
    // parking chosen.
    ui->comboBox_parkingList->addItem(tr("Not selected"), -1);
}

// Each call tries the remembered parking again. With 701 remembered, adding 700 leaves "Not
// selected", adding 701 selects and announces it, and adding 702 announces 701 once more.
void PreferencesWidget::addParking(const QString &number, const QString &spaceStart, int capacity)
{
    QComboBox *list = ui->comboBox_parkingList;
    //: %1 is the parking's number
    list->addItem(tr("Parking %1").arg(number), number);
    list->setItemData(list->count() - 1, spaceStart, kSpaceStartRole);
    list->setItemData(list->count() - 1, capacity, kCapacityRole);
    // the remembered parking is chosen (and announced) as soon as the PBX names it
    if (!currentParking.isEmpty())
        choose_ComboBox_parkingList_data(currentParking);
}

void PreferencesWidget::choose_ComboBox_parkingList_data(const QString &parking)
{
    QComboBox *list = ui->comboBox_parkingList;
    const int index = list->findData(parking, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 1) {
        // A miss (-1) goes back to "Not selected" but leaves currentParking alone, so a later
        // addParking can still find it.
        list->setCurrentIndex(0);
        return;
    }
    // setCurrentIndex does not emit activated, so the slot below does not run and nothing is
    // written to the settings here.
    list->setCurrentIndex(index);
    emit useThisParking(parking, list->itemData(index, kSpaceStartRole).toString(),
                        list->itemData(index, kCapacityRole).toInt());
}

void PreferencesWidget::on_comboBox_parkingList_activated(int)
{
    QComboBox *list = ui->comboBox_parkingList;
    const int index = list->currentIndex();
    QSettings settings;
    settings.beginGroup(QLatin1String(kUserGroup));
    if (index < 1) {
        // Emitted before the clear, because the signal has to carry the number being given up.
        emit unuseThisParking(currentParking);
        currentParking.clear();
        settings.remove(QLatin1String(kUseParking));
        SettingsWrite::commit(settings);
        AppGlobals::setParkingNumber(QString());
        return;
    }
    currentParking = list->itemData(index, Qt::UserRole).toString();
    AppGlobals::setParkingNumber(currentParking);
    settings.setValue(QLatin1String(kUseParking), currentParking);
    SettingsWrite::commit(settings);
    emit useThisParking(currentParking, list->itemData(index, kSpaceStartRole).toString(),
                        list->itemData(index, kCapacityRole).toInt());
}

void PreferencesWidget::refreshParkView()
{
    // Emptied first because addParking only appends; old entries would otherwise stay beside the
    // new ones.
    clear_ComboBox_parkingList();
    setupPageList(true);
}
