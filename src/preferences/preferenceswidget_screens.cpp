// Screen choice of the console windows (console mode only): the list of screens on the general
// page, moving every window to the chosen screen, the 15-second confirmation and the stored choice.

#include "preferenceswidget.h"
#include "ui_preferenceswidget.h"

#include "appglobals.h"
#include "qmessageboxmultilang.h"
#include "windowplacement.h"
#include "settingswrite.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace {

const char kScreenKey[] = "User/myScreen";
const char kDefault[] = "default";

// The function-local static starts out empty, and screenEntries asks Qt as long as it stays so.
std::function<QList<PreferencesWidget::ScreenEntry>()> &screenSource()
{
    static std::function<QList<PreferencesWidget::ScreenEntry>()> source;
    return source;
}

// Kept as the item data of each listed screen. The "Default screen" entry carries an invalid
// QVariant instead, so canConvert<ScreenInfo>() tells the two apart.
struct ScreenInfo
{
    QString name;
    QSize size;
};

} // namespace

Q_DECLARE_METATYPE(ScreenInfo)

void PreferencesWidget::setScreenSourceForTests(std::function<QList<ScreenEntry>()> source)
{
    screenSource() = std::move(source);
}

// The order matters to the callers: wherever the stored name is "default", they take the first
// entry as the screen meant.
QList<PreferencesWidget::ScreenEntry> PreferencesWidget::screenEntries()
{
    if (screenSource())
        return screenSource()();
    QList<ScreenEntry> list;
    QList<QScreen *> screens = QGuiApplication::screens();
    // the primary screen first
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    for (QScreen *screen : screens) {
        QString monitor = (screen->manufacturer() + QLatin1Char(' ') + screen->model()).trimmed();
        if (monitor.isEmpty())
            monitor = QStringLiteral("Unknown");
        list << ScreenEntry{screen->name(), screen->geometry(), monitor};
    }
    return list;
}

QString PreferencesWidget::confirmCountdownText(int seconds)
{
    //: %n seconds are left to confirm the change
    return tr("Confirm screen change  %n...", nullptr, seconds);
}

// Rebuilds the list from the screens present now. The word "default" is first turned into the name
// of the first screen, so that the ACTIVE mark lands on a real entry.
void PreferencesWidget::refreshScreenList()
{
    ui->comboBox_displays->clear();
    const QList<ScreenEntry> screens = screenEntries();
    const QString current = currentScreenName == QLatin1String(kDefault) && !screens.isEmpty()
                                ? screens.first().name
                                : currentScreenName;
    int active = -1;
    for (int n = 0; n < screens.size(); ++n) {
        const ScreenEntry &s = screens.at(n);
        const bool isActive = s.name == current;
        qDebug() << "PreferencesWidget::refreshScreenList" << n + 1 << s.name << s.monitor << s.geometry.size()
                 << (isActive ? "ACTIVE" : "");
        const QString text = tr("Screen:") + QStringLiteral(" ") + QString::number(n + 1) + QStringLiteral("  ") +
                             s.monitor + QStringLiteral("  (") + QString::number(s.geometry.width()) +
                             QStringLiteral("x") + QString::number(s.geometry.height()) + QStringLiteral(") ") +
                             (isActive ? tr("ACTIVE") : QString());
        ui->comboBox_displays->addItem(text, QVariant::fromValue(ScreenInfo{s.name, s.geometry.size()}));
        if (isActive)
            active = n;
    }
    // When no screen has the current name, the combo box keeps the first entry, which Qt selects
    // by itself when an empty list gets its first item.
    if (active >= 0)
        ui->comboBox_displays->setCurrentIndex(active);
}

void PreferencesWidget::refreshScreenChoice()
{
    if (ui->groupBox_otherThanDefaultMonitor->isChecked()) {
        refreshScreenList();
        return;
    }
    ui->comboBox_displays->clear();
    ui->comboBox_displays->addItem(tr("Default screen"), QVariant());
}

// Returns 0 after a move, 1 when "default" was asked for and its screen was already in use, -1
// without screens, -2 without windows, and -3 when the name is unknown. With -1 and -2 nothing has
// changed; with -3 the windows have still gone to the first screen. Callers treat each negative
// value as a failure.
int PreferencesWidget::moveToScreen(const QString &name)
{
    const QList<ScreenEntry> screens = screenEntries();
    const bool wasDefault = name == QLatin1String(kDefault);
    const QString target = wasDefault && !screens.isEmpty() ? screens.first().name : name;
    if (!QApplication::activeWindow() && QApplication::topLevelWidgets().isEmpty())
        return -2;
    if (screens.isEmpty())
        return -1;
    int result = 0;
    const ScreenEntry *found = nullptr;
    for (const ScreenEntry &s : screens) {
        if (s.name == target) {
            found = &s;
            break;
        }
    }
    if (found && wasDefault) {
        // Read before currentScreenName is overwritten below. With A as the first screen, coming
        // from B gives 0 and needs a confirmation; coming from A gives 1 and needs none.
        const QString before = currentScreenName == QLatin1String(kDefault) ? screens.first().name : currentScreenName;
        result = found->name == before ? 1 : 0;
        // The word is kept rather than the screen's name, so the choice follows whichever screen
        // is first at a later start.
        currentScreenName = QLatin1String(kDefault);
        currentScreenSize = screens.first().geometry.size();
    } else if (found) {
        currentScreenName = found->name;
        currentScreenSize = found->geometry.size();
    } else {
        // An unknown name, such as that of an unplugged screen, falls back to the first screen,
        // and the windows are still moved there below.
        found = &screens.first();
        currentScreenName = QLatin1String(kDefault);
        currentScreenSize = found->geometry.size();
        result = -3;
    }
    qDebug() << "PreferencesWidget::moveToScreen" << currentScreenName << currentScreenSize;
    // Must come after currentScreenName is set, since chosenScreenArea looks the screen up by that
    // name.
    const QRect area = chosenScreenArea();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Tooltips and popups are passed over, as they are placed by whatever opens them.
        if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            continue;
        // a full-screen window covers its screen
        if (w->isFullScreen()) {
            w->move(found->geometry.topLeft());
            continue;
        }
        // centred in the usable area, wholly inside it; a hidden window is placed again once it
        // is shown with its final size
        WindowPlacement::centre(w, area);
    }
    // the move may give the console the activation: this window, which holds the confirmation,
    // stays open and comes back to the front
    if (isVisible()) {
        m_keepOpenThroughMove = true;
        // A zero timer runs once the events already waiting are handled, thus after the move. The
        // window may have been closed by then, hence the second visibility test, and with this as
        // context the call is dropped if the widget is destroyed.
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                return;
            raise();
            activateWindow();
        });
    }
    // Rebuilt after the move so that the ACTIVE mark follows the new screen.
    refreshScreenList();
    return result;
}

// Starts from the first screen and replaces it when a name matches, so "default" or a vanished
// name gives the first screen's area.
QRect PreferencesWidget::chosenScreenArea() const
{
    const QList<ScreenEntry> screens = screenEntries();
    if (screens.isEmpty())
        return WindowPlacement::availableAreaAt(QCursor::pos());
    QRect whole = screens.first().geometry;
    for (const ScreenEntry &s : screens) {
        if (s.name == currentScreenName)
            whole = s.geometry;
    }
    // the screen less its panels
    const QRect usable = whole.intersected(WindowPlacement::availableAreaFor(whole));
    // An empty intersection would leave no room to place a window in, so the whole screen is used
    // then.
    return usable.isEmpty() ? whole : usable;
}

void PreferencesWidget::placeWhenShown()
{
    if (AppGlobals::isConsoleMode()) {
        // the console's windows stay together on the screen chosen for them
        WindowPlacement::centre(this, chosenScreenArea());
    } else if (!m_placedOnce) {
        // Outside console mode the first showing is centred on the screen under the mouse pointer;
        // later ones keep the place the user gave the window and only bring it inside.
        WindowPlacement::centre(this, WindowPlacement::availableAreaAt(QCursor::pos()));
    } else {
        WindowPlacement::keepInside(this);
    }
    m_placedOnce = true;
}

// A real change runs in a fixed order: warn about a different resolution, remember the old screen,
// move, then start the countdown. Nothing is stored until the change is confirmed.
void PreferencesWidget::on_comboBox_displays_activated(int index)
{
    ui->frame_monitorError->hide();
    const QVariant data = ui->comboBox_displays->itemData(index);
    // The "Default screen" entry ends here, as it carries no ScreenInfo.
    if (!data.canConvert<ScreenInfo>())
        return;
    const ScreenInfo chosen = data.value<ScreenInfo>();
    const QString current = currentScreenName == QLatin1String(kDefault) && !screenEntries().isEmpty()
                                ? screenEntries().first().name
                                : currentScreenName;
    if (chosen.name == current)
        return;
    // The box offers only OK: it informs, and the move follows in either case.
    if (chosen.size != currentScreenSize) {
        QMessageBoxMultiLang::question(this, tr("Warning"),
                                       tr("The selected screen has a different resolution than the current one, which "
                                          "may cause incorrect display. Restart the application after confirming the "
                                          "new screen."),
                                       QMessageBox::Ok, QMessageBox::Ok);
    }
    // Must be set before moveToScreen overwrites currentScreenName. It may be the word "default",
    // which moveToScreen accepts on the way back.
    previousScreenName = currentScreenName;
    const int result = moveToScreen(chosen.name);
    if (result < 0)
        qDebug() << "PreferencesWidget::on_comboBox_displays_activated: moveToScreen" << result;
    startDisplayChangeConfirmation();
}

// Checking the box moves nothing: it replaces "default" by the name of the screen in use and
// stores that at once. Unchecking goes back to "default" and asks for confirmation only if the
// windows really changed screens.
void PreferencesWidget::on_groupBox_otherThanDefaultMonitor_clicked(bool checked)
{
    ui->frame_monitorError->hide();
    if (checked) {
        refreshScreenChoice();
        const QVariant data = ui->comboBox_displays->currentData();
        if (data.canConvert<ScreenInfo>()) {
            currentScreenName = data.value<ScreenInfo>().name;
            currentScreenSize = data.value<ScreenInfo>().size;
        }
        on_pushButton_confirnNewDisplay_released();
        return;
    }
    previousScreenName = currentScreenName;
    const int result = moveToScreen(QLatin1String(kDefault));
    if (result < 0) {
        qDebug() << "PreferencesWidget::on_groupBox_otherThanDefaultMonitor_clicked: moveToScreen" << result;
    } else if (result == 0) {
        // Tells the timeout that the box has to be checked again if the user does not confirm.
        recheckOtherScreenOnRevert = true;
        startDisplayChangeConfirmation();
    } else {
        // The windows were already on the default screen, so only the stored name changes and
        // there is nothing to confirm.
        on_pushButton_confirnNewDisplay_released();
    }
    refreshScreenChoice();
}

void PreferencesWidget::startDisplayChangeConfirmation()
{
    // A new QTimer has interval 0, so the setup runs on the first call only; later calls find 1000
    // and skip it.
    if (!confirmDisplayTimer.isActive() && confirmDisplayTimer.interval() != 1000) {
        confirmDisplayTimer.setInterval(1000);
        connect(&confirmDisplayTimer, &QTimer::timeout, this, &PreferencesWidget::onConfirmDisplayTimerTimeout,
                Qt::UniqueConnection);
    }
    confirmDisplayCountdown = 15;
    ui->pushButton_confirnNewDisplay->setText(confirmCountdownText(15));
    ui->pushButton_confirnNewDisplay->show();
    // Starting a running timer restarts it, so another change during a countdown gets the full 15
    // seconds again.
    confirmDisplayTimer.start();
}

void PreferencesWidget::onConfirmDisplayTimerTimeout()
{
    // Fourteen ticks take the count from 15 to 1 and the fifteenth reverts, which makes 15 seconds
    // in all.
    if (confirmDisplayCountdown >= 2) {
        --confirmDisplayCountdown;
        ui->pushButton_confirnNewDisplay->setText(confirmCountdownText(confirmDisplayCountdown));
        return;
    }
    qDebug() << "PreferencesWidget: screen change not confirmed, back to" << previousScreenName;
    confirmDisplayTimer.stop();
    ui->pushButton_confirnNewDisplay->hide();
    if (recheckOtherScreenOnRevert) {
        // setChecked does not emit clicked, so the slot for the box does not run and cannot
        // confirm the change being undone.
        ui->groupBox_otherThanDefaultMonitor->setChecked(true);
        recheckOtherScreenOnRevert = false;
        refreshScreenChoice();
    }
    // Nothing has to be written back, because the settings still hold the last confirmed choice.
    const int result = moveToScreen(previousScreenName);
    if (result < 0)
        qDebug() << "PreferencesWidget::onConfirmDisplayTimerTimeout: moveToScreen" << result;
    previousScreenName.clear();
}

// Also called directly by the group box slot when no confirmation is needed. This is where a
// choice made on the page reaches the settings.
void PreferencesWidget::on_pushButton_confirnNewDisplay_released()
{
    qDebug() << "PreferencesWidget: screen change confirmed" << previousScreenName << "->" << currentScreenName;
    confirmDisplayTimer.stop();
    ui->pushButton_confirnNewDisplay->hide();
    previousScreenName.clear();
    recheckOtherScreenOnRevert = false;
    saveMyScreen(currentScreenName);
}

void PreferencesWidget::saveMyScreen(const QString &name)
{
    if (name.isEmpty())
        return;
    QSettings settings;
    settings.setValue(QLatin1String(kScreenKey), name);
    SettingsWrite::commit(settings);
}

void PreferencesWidget::setDisplayOnStartApp(QString currentDisplayName, QSize currentDisplaySize)
{
    if (!AppGlobals::isConsoleMode())
        return;
    // These are the starting values moveToScreen compares with, and they stay in force if it
    // returns -1 or -2.
    currentScreenName = currentDisplayName;
    currentScreenSize = currentDisplaySize;
    QSettings settings;
    const QString stored = settings.value(QLatin1String(kScreenKey), QLatin1String(kDefault)).toString();
    qDebug() << "PreferencesWidget::setDisplayOnStartApp: stored screen" << stored;
    // A stored screen that is gone gives -3: the error frame appears and "default" replaces the
    // stored name, so the next start does not fail on it again.
    if (moveToScreen(stored) < 0) {
        ui->frame_monitorError->show();
        saveMyScreen(QLatin1String(kDefault));
    }
    // Checked from code, so the clicked slot does not run and nothing is stored again.
    if (currentScreenName != QLatin1String(kDefault))
        ui->groupBox_otherThanDefaultMonitor->setChecked(true);
    refreshScreenChoice();
}
