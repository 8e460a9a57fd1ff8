/*
 * Holds the console's desktops as tabs and stands between them and the rest of the program.
 * Changes to tiles go to the desktop in edit mode, presence reports go to all desktops through a
 * queue worked off in short slices, and the settings decide names, sizes and the number of tabs.
 * The tiles are built once, after the first paint, behind a progress window. Export reads rows
 * from the database and writes a file; import checks a file first, then writes rows and shows
 * them. Both need setDatabase to have given an open database.
 */
#include "hlmb_desktopmanager.h"
#include "ui_hlmb_desktopmanager.h"

#include "appglobals.h"
#include "fixedtabstyle.h"
#include "hlmb_desktochooserdialog.h"
#include "hlmb_desktopfile.h"
#include "iconchooser.h"
#include "pbxinfo.h"
#include "qmessageboxmultilang.h"
#include "statusitem.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QProgressDialog>
#include <QSaveFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStyleOption>
#include <QTabBar>

#include "dbconnection.h"
#include "desktopstore.h"
#include "pbxonoff.h"

namespace {

const char *const kSettingsGroup = "User/hlmb_desktops";

QString nameKey(int n)
{
    return QStringLiteral("desktop") + QString::number(n) + QStringLiteral("name");
}

QString scaleKey(int n)
{
    return QStringLiteral("desktop") + QString::number(n) + QStringLiteral("scale");
}

// why an export's file could not be written, in the operator's words
QString writeFailure(const QString &file)
{
    // Called after the write has failed, this looks at the path again and answers with the first
    // obstacle found. The order matters: a folder that does not exist also counts as not writable,
    // so its absence is tested first. When the path shows nothing wrong, the full disk remains as
    // the likely cause.
    const QFileInfo target(file);
    const QFileInfo folder(target.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (!folder.isDir())
        return HLMB_DesktopManager::tr("There is no folder %1. Choose another folder.").arg(folderName);
    if (target.exists() && !target.isFile())
        return HLMB_DesktopManager::tr("%1 is a folder. Choose another name.")
            .arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    if (!folder.isWritable())
        return HLMB_DesktopManager::tr("Files cannot be saved in the folder %1. Choose another folder.").arg(folderName);
    if (target.exists() && !target.isWritable())
        return HLMB_DesktopManager::tr("The file %1 cannot be replaced. Choose another name.")
            .arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    return HLMB_DesktopManager::tr("The file could not be written in the folder %1; the disk may be full. "
                                   "Choose another place.")
        .arg(folderName);
}

QProgressDialog *openProgress(QWidget *parent, const QString &text, int maximum, int minimumDuration)
{
    // The null cancel text leaves out the cancel button, and the close button is taken away, so
    // neither offers a way to break off the work. Auto-close and auto-reset are off: reaching the
    // maximum neither hides the window nor sets it back, and the caller ends it with
    // closeProgress.
    auto *dialog = new QProgressDialog(text, QString(), 0, maximum, parent);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(QStringLiteral("Nimbletalker"));
    dialog->setWindowFlags((dialog->windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint &
                           ~Qt::WindowContextHelpButtonHint);
    dialog->setMinimumWidth(400);
    dialog->setMinimumDuration(minimumDuration);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    if (minimumDuration == 0)
        dialog->show();
    return dialog;
}

void closeProgress(QProgressDialog *dialog)
{
    dialog->close();
    dialog->deleteLater();
}

// The kinds by which mergePresence decides whether two reports may become one. A text that is
// neither on nor off has a kind of its own, so it does not merge with an On or an Off.
enum class DndKind { Empty, On, Off, Other };

DndKind dndKind(const QString &dnd)
{
    if (dnd.isEmpty())
        return DndKind::Empty;
    if (PbxOnOff::isOff(dnd))
        return DndKind::Off;
    if (PbxOnOff::isOn(dnd))
        return DndKind::On;
    return DndKind::Other;
}

} // namespace

// The pages start with provisional tab titles; firstLayout takes them out again, builds their
// tiles and puts the first one back. The desktops share one IconChooser. Their signals go to
// members of the same name here, except hiddenTilesChanged, which renews the notice about hidden
// tiles.
HLMB_DesktopManager::HLMB_DesktopManager(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HLMB_DesktopManager)
    , m_icons(new IconChooser(this))
{
    ui->setupUi(this);
    for (int n = 0; n < DesktopCount; ++n) {
        auto *desktop = new HLMB_DesktopWidget(this, m_icons);
        desktop->setDesktopNumber(n);
        connect(desktop, &HLMB_DesktopWidget::callNumber, this, &HLMB_DesktopManager::callNumber);
        connect(desktop, &HLMB_DesktopWidget::editWidgetDataAtPosition, this,
                &HLMB_DesktopManager::editWidgetDataAtPosition);
        connect(desktop, &HLMB_DesktopWidget::editWidgetDataAtPositionCancel, this,
                &HLMB_DesktopManager::editWidgetDataAtPositionCancel);
        connect(desktop, &HLMB_DesktopWidget::refreshStatusUserOnDesktop, this,
                &HLMB_DesktopManager::refreshStatusUserOnDesktop);
        connect(desktop, &HLMB_DesktopWidget::showConference, this, &HLMB_DesktopManager::showConference);
        connect(desktop, &HLMB_DesktopWidget::setHiddenContactsOnBiggerSizeFlag, this,
                &HLMB_DesktopManager::setHiddenContactsOnBiggerSizeFlag);
        connect(desktop, &HLMB_DesktopWidget::hiddenTilesChanged, this, &HLMB_DesktopManager::showHiddenTiles);
        m_desktops[n] = desktop;
        ui->tabWidget_desktops->addTab(desktop, QStringLiteral("Pulpit ") + QString::number(n));
    }

    const bool dark = AppGlobals::isDarkMode();
    const QColor button = QApplication::palette().color(QPalette::Button);
    const QString buttonColour = dark ? button.lighter(130).name() : button.name();
    QTabBar *bar = ui->tabWidget_desktops->tabBar();
    bar->setStyle(new FixedTabStyle);
    bar->setStyleSheet(QString(QStringLiteral("QTabBar::tab {  min-height: 40px;  max-width: 300px;  padding: 0px 20px;  "
                                              "font-weight: bold;  border: 1px solid %1;margin: 0px 1px;"
                                              "border-radius: 3px;background-color:") +
                               buttonColour +
                               QStringLiteral(";}QTabBar::tab:selected {  border: 1px solid %1;  border-bottom: 2px "
                                              "solid %2;  background-color: %3;border-radius: 3px;"
                                              "background-color: %4;}"))
                           .arg(dark ? QStringLiteral("#656565") : QStringLiteral("lightgrey"), QStringLiteral("red"),
                                buttonColour, dark ? QStringLiteral("#757575") : QStringLiteral("white")));

    ui->label_hiddenTiles->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;")
                                             .arg(dark ? QStringLiteral("#ff8a80") : QStringLiteral("#b00020")));
    // The notice speaks of the desktop shown, so it is renewed when another tab comes to the front
    // as well as when a desktop reports a change.
    connect(ui->tabWidget_desktops, &QTabWidget::currentChanged, this, &HLMB_DesktopManager::showHiddenTiles);

    // An interval of 0 fires when the event loop has no other events waiting, so presence is
    // applied between the operator's clicks and repaints instead of holding them up.
    // applyStatusItem starts the timer and applyPresenceSlice stops it.
    m_presenceTimer.setInterval(0);
    connect(&m_presenceTimer, &QTimer::timeout, this, &HLMB_DesktopManager::applyPresenceSlice);
}

HLMB_DesktopManager::~HLMB_DesktopManager()
{
    delete ui;
}

QString HLMB_DesktopManager::hiddenTilesText() const
{
    // isHidden tells whether the label itself was hidden. isVisible would also be false while the
    // window around it is not on the screen.
    return ui->label_hiddenTiles->isHidden() ? QString() : ui->label_hiddenTiles->text();
}

void HLMB_DesktopManager::showHiddenTiles()
{
    // tiles placed on a wider or taller screen (or at a smaller scale) would vanish unseen
    auto *current = qobject_cast<HLMB_DesktopWidget *>(ui->tabWidget_desktops->currentWidget());
    const int hidden = current ? current->hiddenTileCount() : 0;
    if (hidden > 0)
        ui->label_hiddenTiles->setText(tr("Tiles hidden on this desktop: %n. They do not fit on this screen: move "
                                          "them up and to the left, or turn off \"Bigger size\".",
                                          nullptr, hidden));
    ui->label_hiddenTiles->setVisible(hidden > 0);
}

HLMB_DesktopWidget *HLMB_DesktopManager::desktop(int number) const
{
    // Null for a number outside 0 to DesktopCount - 1, so callers must test the result.
    return number >= 0 && number < DesktopCount ? m_desktops[number] : nullptr;
}

bool HLMB_DesktopManager::focusShownDesktop()
{
    auto *shown = qobject_cast<HLMB_DesktopWidget *>(ui->tabWidget_desktops->currentWidget());
    return shown && shown->focusKeyboardTile();
}

QTabWidget *HLMB_DesktopManager::tabWidget() const
{
    return ui->tabWidget_desktops;
}

void HLMB_DesktopManager::critical(const QString &title, const QString &text)
{
    QMessageBoxMultiLang::critical(this, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

// ---------------------------------------------------------------------------------------------
// First layout and settings

void HLMB_DesktopManager::paintEvent(QPaintEvent *event)
{
    if (!m_firstPaintDone) {
        m_firstPaintDone = true;
        // The progress window is opened now, before this paint's picture goes to the display:
        // opening a window waits for the display's answer, and a display busy with the picture
        // of a whole screen answers only after it has taken it in. The desktops are laid out
        // once this paint is over, so that the progress window can paint meanwhile.
        m_progress = openProgress(this, tr("Preparing application. Please wait..."), 120, 0);
        QTimer::singleShot(0, this, &HLMB_DesktopManager::firstLayout);
    }
    // A subclass of QWidget shows a style sheet's background only when it draws PE_Widget itself.
    // The painter is ended before the base class gets its turn, as a widget takes one painter at a
    // time.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.end();
    QWidget::paintEvent(event);
}

void HLMB_DesktopManager::firstLayout()
{
    // removeTab takes a page out without deleting it, so the pointers in m_desktops stay good. The
    // first desktop comes back into a tab in the loop below, the others in
    // onRefreshDesktopSettings if more than one is active.
    while (ui->tabWidget_desktops->count() > 0)
        ui->tabWidget_desktops->removeTab(0);
    QProgressDialog *progress = m_progress;
    m_progress = nullptr;
    QCoreApplication::processEvents();
    progress->setValue(1);
    // a desktop of a few hundred tiles takes longer than a repaint may wait: the progress moves
    // on and the window repaints between rows of tiles
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    for (int n = 0; n < DesktopCount; ++n) {
        HLMB_DesktopWidget *d = m_desktops[n];
        // A desktop covers ten steps: desktop 2 with 5 of 10 rows done stands at 20 + 45 / 10 =
        // 24. The outer qMax keeps the bar from going back, the inner one prevents a division by
        // zero rows. The hook refers to a timer local to this function, so it is taken off again
        // right after initDesktop.
        d->setBuildStepHook([progress, n, &sinceRepaint](int done, int rows) {
            if (sinceRepaint.elapsed() < RepaintStepMs)
                return;
            progress->setValue(qMax(progress->value(), 10 * n + 9 * done / qMax(1, rows)));
            QCoreApplication::processEvents();
            sinceRepaint.restart();
        });
        if (n > 0)
            d->setReferenceSize(m_desktops[0]->getReferenceSize());
        d->initDesktop();
        d->setBuildStepHook({});
        // the first desktop is shown while the others are prepared
        if (n == 0)
            ui->tabWidget_desktops->addTab(d, d->getDesktopName());
        progress->setValue(10 * (n + 1));
        QCoreApplication::processEvents();
        sinceRepaint.restart();
    }
    // The settings come after the build because they name the tabs, size the desktops and add the
    // tabs of the further active ones. initConferenceDesktop and desktopsReady follow when the
    // layout is complete, with the progress window already closed.
    onRefreshDesktopSettings();
    closeProgress(progress);
    m_firstLayoutDone = true;
    emit initConferenceDesktop(width(), height());
    qDebug() << "HLMB_DesktopManager::firstLayout" << "SIZE" << size();
    emit desktopsReady();
}

void HLMB_DesktopManager::onRefreshDesktopSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    // The stored number is forced into 1 to DesktopCount: 0 or a negative value gives 1, a value
    // above the limit gives DesktopCount. The export of all desktops goes by the resulting
    // m_activeDesktops.
    int active = settings.value(QStringLiteral("activeNumber"), 1).toInt();
    if (active > DesktopCount) {
        qDebug() << "HLMB_DesktopManager::onRefreshDesktopSettings" << "UPS: mam ustawione" << active
                 << " aktywnych pulpitow a moj max to:" << DesktopCount << " ZMNIEJSZAM ILOSC!!";
        active = DesktopCount;
    }
    // no desktop at all is no choice: the first one stays
    active = qMax(1, active);
    m_activeDesktops = active;

    QTabWidget *tabs = ui->tabWidget_desktops;
    // A hidden bar takes no keyboard: Tab would stop at the tab widget, whose focus goes to the bar,
    // and stay where it was.
    if (active == 1) {
        tabs->setCurrentIndex(0);
        tabs->tabBar()->hide();
        tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
        m_desktops[0]->setExtraHeight(50);
    } else {
        tabs->tabBar()->setFocusPolicy(Qt::TabFocus);
        tabs->tabBar()->show();
        m_desktops[0]->setExtraHeight(0);
    }
    // All desktops get their name and size, including those without a tab, so an inactive one is
    // ready when the number rises. Tab n belongs to desktop n, since tabs are added in that order.
    for (int n = 0; n < DesktopCount; ++n) {
        const QString name =
            settings.value(nameKey(n), tr("Desktop %1").arg(n + 1)).toString().left(
                HLMB_DesktopWidget::MaxNameLength);
        // 1 the bigger size, anything else the normal one
        const int scale = settings.value(scaleKey(n), 0).toInt() == 1 ? 1 : 0;
        if (n < tabs->count())
            tabs->setTabText(n, name);
        m_desktops[n]->setDesktopName(name);
        m_desktops[n]->setDesktopScale(scale);
        if (n == 0 && tabs->count() == 0)
            tabs->addTab(m_desktops[0], name);
    }
    // When the number of tabs is off, they are rebuilt from 0 so that index and desktop number
    // stay equal: going from 2 to 4 removes two and adds four. With one active desktop, further
    // pages stay where they are, behind the hidden bar.
    if (active > 1 && tabs->count() != active) {
        while (tabs->count() > 0)
            tabs->removeTab(0);
        for (int n = 0; n < active; ++n)
            tabs->addTab(m_desktops[n], m_desktops[n]->getDesktopName());
    }
}

// ---------------------------------------------------------------------------------------------
// Edit mode and the tile editor

void HLMB_DesktopManager::setEditMode(bool on)
{
    if (on) {
        // Switching on concerns the desktop shown at that moment, and its number is remembered in
        // m_desktopInEdit. Switching off goes to all desktops and sets the number to -1, the value
        // by which the methods below know that no edit is running.
        auto *current = qobject_cast<HLMB_DesktopWidget *>(ui->tabWidget_desktops->currentWidget());
        if (!current)
            return;
        current->changeDesktopEditMode(true);
        m_desktopInEdit = current->getDesktopNumber();
        return;
    }
    for (HLMB_DesktopWidget *d : m_desktops)
        d->changeDesktopEditMode(false);
    m_desktopInEdit = -1;
}

void HLMB_DesktopManager::showDesktopInEdit()
{
    if (m_desktopInEdit < 0) {
        qDebug() << "HLMB_DesktopManager::showDesktopInEdit"
                 << "ERROR: cos poszlo nie tak, nie mam desktopu w edycji a dostalem zmiane!" << m_desktopInEdit;
        return;
    }
    ui->tabWidget_desktops->setCurrentWidget(m_desktops[m_desktopInEdit]);
}

void HLMB_DesktopManager::onCancelEditingDesktopWidget(QPoint pos)
{
    if (m_desktopInEdit < 0) {
        qDebug() << "HLMB_DesktopManager::onCancelEditingDesktopWidget"
                 << "ERROR: cos poszlo nie tak, nie mam desktopu w edycji a dostalem zmiane!" << m_desktopInEdit << pos;
        return;
    }
    m_desktops[m_desktopInEdit]->onCancelEditingDesktopWidget(pos);
}

void HLMB_DesktopManager::onChangeDesktopWidget(QString name, QString number, QPoint pos, int isConference,
                                                bool import)
{
    if (m_desktopInEdit < 0) {
        qDebug() << "HLMB_DesktopManager::onChangeDesktopWidget"
                 << "ERROR: cos poszlo nie tak, nie mam desktopu w edycji a dostalem zmiane!" << m_desktopInEdit << pos;
        return;
    }
    m_desktops[m_desktopInEdit]->onChangeDesktopWidget(name, number, pos, isConference, import);
}

void HLMB_DesktopManager::conferenceChanged(QPoint pos, QString confId, QString name)
{
    if (m_desktopInEdit >= 0)
        m_desktops[m_desktopInEdit]->conferenceChanged(pos, confId, name);
}

QPoint HLMB_DesktopManager::onFindFirstEmptyWidget()
{
    // The point (-1, -1) says that there is no desktop in edit to search.
    if (m_desktopInEdit < 0)
        return QPoint(-1, -1);
    return m_desktops[m_desktopInEdit]->onFindFirstEmptyWidget();
}

// ---------------------------------------------------------------------------------------------
// Clearing and fan-out

void HLMB_DesktopManager::onSingleDesktopClear(int desktopNum)
{
    if (desktopNum < 0 || desktopNum >= DesktopCount)
        return;
    m_desktops[desktopNum]->clearDesktop(true, true);
    emit setScaleAfterImport(desktopNum, 0);
    m_desktops[desktopNum]->setDesktopScale(0);
}

void HLMB_DesktopManager::onAllDesktopClear()
{
    for (int n = 0; n < DesktopCount; ++n) {
        m_desktops[n]->clearDesktop(false, false);
        emit setScaleAfterImport(n, 0);
    }
}

void HLMB_DesktopManager::setAddToConferenceVisible(bool on)
{
    for (HLMB_DesktopWidget *d : m_desktops)
        d->setAddToConferenceVisible(on);
}

void HLMB_DesktopManager::setDatabase(QSqlDatabase *db)
{
    // The pointer is kept and passed on, not owned, so the database has to outlive its use here;
    // export and import test it for null. Queue and map are emptied together, as they hold the
    // same ids.
    m_db = db;
    // the reports waiting for their slice belong to the previous account's tiles
    m_pendingPresence.clear();
    m_pendingOrder.clear();
    for (HLMB_DesktopWidget *d : m_desktops)
        d->setDatabase(db);
}

// ---------------------------------------------------------------------------------------------
// Presence

void HLMB_DesktopManager::mergePresence(QVector<tTilePresence> &waiting, const tTilePresence &report)
{
    // Only the last waiting report is a candidate, so the order of different kinds is kept. On, On
    // becomes one report; Off, Off stays two, and a third Off goes into the second. On, Off, On
    // stays three.
    if (!waiting.isEmpty()) {
        tTilePresence &last = waiting.last();
        const DndKind before = dndKind(last.dnd);
        const DndKind now = dndKind(report.dnd);
        // Two reports with the same kind of do-not-disturb text, other than "off", act on a tile as
        // the later one with the later non-empty state does. After an "off" the tile is out of
        // do-not-disturb, so a second "off" only stores its state: a third one may replace it.
        const bool sameEffect = before == now && now != DndKind::Off;
        const bool storeOnlyOffs =
            before == DndKind::Off && now == DndKind::Off && waiting.size() >= 2 &&
            dndKind(waiting.at(waiting.size() - 2).dnd) == DndKind::Off;
        if (sameEffect || storeOnlyOffs) {
            // The waiting report takes over what the new one says and keeps the rest: an empty
            // state or CustomStateNotSet leaves the earlier value. Its do-not-disturb text stays,
            // being of the same kind.
            if (!report.state.isEmpty())
                last.state = report.state;
            if (report.customState != StatusItem::CustomStateNotSet)
                last.customState = report.customState;
            return;
        }
    }
    waiting.append(report);
}

void HLMB_DesktopManager::applyStatusItem(QSharedPointer<StatusItem> item)
{
    if (!item || item->id.isEmpty())
        return;
    auto it = m_pendingPresence.find(item->id);
    // An id enters the queue when it enters the map, so it stands there once however many reports
    // come in. Twenty reports for one id before its slice take one turn, at the place of the
    // first.
    if (it == m_pendingPresence.end()) {
        it = m_pendingPresence.insert(item->id, {});
        m_pendingOrder.enqueue(item->id);
    }
    mergePresence(it.value(), {item->state, item->dndStat, item->customState});
    if (!m_presenceTimer.isActive())
        m_presenceTimer.start();
}

void HLMB_DesktopManager::applyPresenceSlice()
{
    QElapsedTimer clock;
    clock.start();
    // The time is looked at between ids: one id's reports reach all desktops before the next
    // check, even if that goes over PresenceSliceMs. What is left waits for the next tick of the
    // timer. An id is taken out of queue and map before it is applied, so a later report enters
    // both anew.
    while (!m_pendingOrder.isEmpty() && clock.elapsed() < PresenceSliceMs) {
        const QString id = m_pendingOrder.dequeue();
        const QVector<tTilePresence> reports = m_pendingPresence.take(id);
        for (HLMB_DesktopWidget *d : m_desktops)
            d->applyPresence(id, reports);
    }
    if (m_pendingOrder.isEmpty())
        m_presenceTimer.stop();
}

// ---------------------------------------------------------------------------------------------
// Export

void HLMB_DesktopManager::onDesktopExport(int desktopNum)
{
    if (desktopNum != AllDesktops && (desktopNum < 0 || desktopNum >= DesktopCount)) {
        qDebug() << "HLMB_DesktopManager::onDesktopExport" << "ERROR: nieprawidlowy numer pulpitu:" << desktopNum;
        critical(tr("Error"), tr("Can't export Desktop."));
        return;
    }
    const QString defaultName = HLMB_DesktopFile::defaultFileName(
        desktopNum, desktopNum == AllDesktops ? QString() : m_desktops[desktopNum]->getDesktopName());
    if (!m_db || !m_db->isOpen()) {
        qDebug() << "HLMB_DesktopManager::onDesktopExport" << "Baza jeszcze nie otwarta - nie moge importowac!!";
        critical(tr("Export error"), tr("Desktop export is now impossible. Try again later."));
        return;
    }
    const QString file = QFileDialog::getSaveFileName(
        this, tr("Save file as..."),
        HLMB_DesktopFile::dialogFolder() + QLatin1Char('/') + defaultName,
        tr("All Files (*)"));
    if (file.isEmpty()) {
        qDebug() << "HLMB_DesktopManager::onDesktopExport" << "ERROR. brak nazwy pliku do zapisu - anulowanie!";
        return;
    }
    // Override cursors form a stack in QApplication, so each way out from here on restores it
    // once, before a message box asks for a click.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QVector<int> numbers;
    // All desktops here means the active ones, 0 to m_activeDesktops - 1; tiles stored for
    // desktops beyond that are not in the file.
    if (desktopNum == AllDesktops) {
        for (int n = 0; n < m_activeDesktops; ++n)
            numbers << n;
    } else {
        numbers << desktopNum;
    }
    QVector<HLMB_DesktopFile::ExportedDesktop> desktops;
    for (int n : qAsConst(numbers)) {
        HLMB_DesktopFile::ExportedDesktop d;
        d.number = n;
        d.name = m_desktops[n]->getDesktopName();
        d.scale = m_desktops[n]->getDesktopScale();
        // The tiles come from the database, with the file's attribute names as the columns, so
        // that the texts stand in the order write expects. One desktop that cannot be read ends
        // the export before a file is touched.
        if (!DesktopStore(m_db).readColumns(n, HLMB_DesktopFile::buttonAttributes, &d.buttons)) {
            qDebug() << "HLMB_DesktopManager::onDesktopExport" << "ERROR. nieudane otwarcie bazy do eportu!";
            QApplication::restoreOverrideCursor();
            critical(tr("Error"), tr("Can't export Desktop."));
            return;
        }
        desktops << d;
    }
    const QByteArray bytes = HLMB_DesktopFile::write(desktops, PBXInfo::codePage());
    // an earlier file of that name stays whole until the new one is complete
    QSaveFile out(file);
    // The order counts: commit, which puts the new file in place, is reached only when open
    // succeeded and write took all the bytes.
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
    QApplication::restoreOverrideCursor();
    if (!written) {
        qDebug() << "HLMB_DesktopManager::onDesktopExport" << "ERROR: zapis pliku nieudany" << file << out.errorString();
        // (an earlier file of that name is as it was)
        critical(tr("Error"), tr("Can't export Desktop.") + QLatin1Char(' ') + writeFailure(file));
        return;
    }
    QMessageBoxMultiLang::information(this, tr("Success"), tr("Desktop exported."), QMessageBox::Ok, QMessageBox::Ok);
}

// ---------------------------------------------------------------------------------------------
// Import

void HLMB_DesktopManager::onDesktopImport(int desktopNum)
{
    if (desktopNum != AllDesktops && (desktopNum < 0 || desktopNum >= DesktopCount)) {
        qDebug() << "HLMB_DesktopManager::onDesktopImport" << "ERROR: nieprawidlowy numer pulpitu:" << desktopNum;
        critical(tr("Error"), tr("Can't import Desktop."));
        return;
    }
    if (!m_db || !m_db->isOpen()) {
        qDebug() << "HLMB_DesktopManager::onDesktopImport" << "Baza jeszcze nie otwarta - nie moge importowac!!";
        critical(tr("Import error"), tr("Desktop import is now impossible. Try again later."));
        return;
    }
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Open file"), HLMB_DesktopFile::dialogFolder() + QLatin1Char('/'),
        tr("Desktop data files (*.data)"));
    if (file.isEmpty()) {
        qDebug() << "HLMB_DesktopManager::onDesktopImport" << "ERROR. brak nazwy pliku do zapisu - anulowanie!";
        return;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        qDebug() << "HLMB_DesktopManager::onDesktopImport" << "ERROR: Nie można otworzyć pliku:" << file;
        critical(tr("Error"), tr("The file cannot be opened."));
        return;
    }
    const QByteArray bytes = in.readAll();
    in.close();
    const QString olderName =
        tr("Desktop %1").arg(desktopNum == AllDesktops ? 1 : desktopNum);
    // The whole file is judged here, before a desktop is touched. With Problem::None there is at
    // least one desktop, which is what makes index 0 below valid.
    const HLMB_DesktopFile::Content content = HLMB_DesktopFile::read(bytes, olderName);
    switch (content.problem) {
    case HLMB_DesktopFile::Problem::None:
        break;
    case HLMB_DesktopFile::Problem::InvalidFormat:
        critical(tr("Error"), tr("Invalid file format."));
        return;
    case HLMB_DesktopFile::Problem::MissingVersion:
        critical(tr("Error"), tr("Missing protocol version."));
        return;
    case HLMB_DesktopFile::Problem::VersionMismatch:
        critical(tr("Error"), tr("Protocol version mismatch. Cannot import."));
        return;
    }

    QVector<QByteArray> payloads;
    QStringList names;
    QVector<int> scales;
    for (const HLMB_DesktopFile::Desktop &d : content.desktops) {
        payloads << HLMB_DesktopFile::payload(d);
        names << d.name;
        scales << d.scale;
    }
    if (desktopNum == AllDesktops) {
        if (importAll(payloads, names, scales))
            QMessageBoxMultiLang::information(this, tr("Success"), tr("All desktops imported."), QMessageBox::Ok,
                                              QMessageBox::Ok);
        else
            critical(tr("Error"), tr("Can't import Desktop."));
        return;
    }
    // One desktop in the file needs no question. With several the operator picks, and a negative
    // answer ends the import without a message, nothing having been changed.
    int chosen = 0;
    if (names.size() > 1) {
        chosen = HLMB_DesktoChooserDialog::chooseDesktop(this, names);
        if (chosen < 0) {
            qDebug() << "HLMB_DesktopManager::onDesktopImport" << "Anulowano";
            return;
        }
        qDebug() << "HLMB_DesktopManager::onDesktopImport" << "Wybrano do importu pulpit:" << chosen << "nazwa: "
                 << names.at(chosen);
    }
    if (importOne(desktopNum, payloads.at(chosen), names.at(chosen), scales.at(chosen)))
        QMessageBoxMultiLang::information(this, tr("Success"), tr("Desktop imported."), QMessageBox::Ok,
                                          QMessageBox::Ok);
    else
        critical(tr("Error"), tr("Can't import Desktop."));
}

bool HLMB_DesktopManager::importOne(int target, const QByteArray &payload, const QString &name, int scale)
{
    QProgressDialog *progress = openProgress(this, tr("Importing. Please wait..."), 10, 1);
    progress->setValue(1);
    QCoreApplication::processEvents();
    HLMB_DesktopWidget *d = m_desktops[target];
    // The old scale is kept for a failed onImportDesktop, which ends the import before name, tab
    // or settings are touched. The file's own scale is set once the buttons are in place.
    const int oldScale = d->getDesktopScale();
    // the buttons are placed on the grid of the normal size
    d->setDesktopScale(0);
    if (!d->onImportDesktop(payload)) {
        d->setDesktopScale(oldScale);
        closeProgress(progress);
        return false;
    }
    d->setDesktopName(name);
    emit setScaleAfterImport(target, scale);
    const int tab = ui->tabWidget_desktops->indexOf(d);
    if (tab >= 0)
        ui->tabWidget_desktops->setTabText(tab, name.left(HLMB_DesktopWidget::MaxNameLength));
    d->setDesktopScale(scale);
    progress->setValue(10);
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    // The name is stored so that onRefreshDesktopSettings finds it again. The scale is not written
    // here: it goes out with setScaleAfterImport.
    settings.setValue(nameKey(target), name);
    closeProgress(progress);
    return true;
}

bool HLMB_DesktopManager::importAll(const QVector<QByteArray> &payloads, const QStringList &names,
                                    const QVector<int> &scales)
{
    // Works in three stages: plan for the file's desktops, write the plans in one transaction,
    // then show them. Desktop i of the file goes to desktop i of the console, counted from 0; the
    // console's desktops beyond the file's count get no plan and are no longer active afterwards.
    const int count = payloads.size();
    QProgressDialog *progress = openProgress(this, tr("Importing. Please wait..."), 10 * count, 1);
    progress->setValue(1);

    // every desktop's rows in one transaction: the file lands whole or not at all
    QVector<int> oldScales;
    QVector<HLMB_DesktopWidget::ImportPlan> plans;
    for (int i = 0; i < count; ++i) {
        oldScales << m_desktops[i]->getDesktopScale();
        m_desktops[i]->setDesktopScale(0);
        plans << m_desktops[i]->planImport(payloads.at(i));
    }
    // If the transaction does not start, no plan is written; the first failed write ends the loop,
    // and a failed commit counts the same. In all three cases rollback is called and the scales
    // changed for the planning are put back.
    bool ok = DBConnection::beginWriteTransaction(*m_db);
    for (int i = 0; ok && i < count; ++i)
        ok = m_desktops[i]->writeImport(plans.at(i), false);
    ok = ok && m_db->commit();
    if (!ok) {
        qDebug() << "HLMB_DesktopManager::importAll" << "ERROR: import nieudany, pulpity bez zmian"
                 << m_db->lastError().text();
        m_db->rollback();
        for (int i = 0; i < count; ++i)
            m_desktops[i]->setDesktopScale(oldScales.at(i));
        closeProgress(progress);
        return false;
    }

    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    for (int i = 0; i < count; ++i) {
        HLMB_DesktopWidget *d = m_desktops[i];
        if (i < ui->tabWidget_desktops->count())
            ui->tabWidget_desktops->setTabText(i, names.at(i).left(HLMB_DesktopWidget::MaxNameLength));
        d->setDesktopName(names.at(i));
        emit setScaleAfterImport(i, scales.at(i));
        d->showImport(plans.at(i));
        d->setDesktopScale(scales.at(i));
        settings.setValue(nameKey(i), names.at(i));
        // The number of desktops in the file becomes the number of active ones: a file with 3
        // leaves 3 tabs, even where 5 were active.
        settings.setValue(QStringLiteral("activeNumber"), count);
        progress->setValue(10 * (i + 1));
    }
    settings.sync();
    // This reads names, scales and the active number back from the settings. The scales are not
    // written in this function, so they last if the receiver of setScaleAfterImport has stored
    // them before this point.
    onRefreshDesktopSettings();
    closeProgress(progress);
    return true;
}
