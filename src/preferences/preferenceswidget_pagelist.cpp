// The page list at the left of the window and the page it shows: the list's current row
// chooses the page, however it became current (a click, the arrow keys, Home and End, a row set
// by the program), and the checks of the page being left run before another is shown.

#include "preferenceswidget.h"
#include "ui_preferenceswidget.h"

#include "appglobals.h"
#include "listviewdelegate.h"
#include "pbxinfo.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTimer>

void PreferencesWidget::setupPageList(bool doNotClick)
{
    m_pageModel->clear();
    auto addRow = [this](const QString &text, QWidget *page) {
        auto *item = new QStandardItem(text);
        item->setData(ui->stackedWidget->indexOf(page), PageIndexRole);
        item->setEditable(false);
        m_pageModel->appendRow(item);
    };
    addRow(tr("Connection with PBX"), ui->pageConnection);
    addRow(tr("General"), ui->pageChatterlyConfig);
    addRow(tr("Notifications"), ui->pageAudioConfig);
    addRow(tr("VoIP"), ui->pageVoIP);
    if (m_consoleWorkingMode) {
        addRow(tr("LDAP"), ui->page_LDAP);
        addRow(tr("Desktops"), ui->page_desktops);
    }
    if (AppGlobals::isCallCentreView())
        addRow(tr("Call Center"), ui->pageCC);
    if (PBXInfo::hasParking() && m_consoleWorkingMode)
        addRow(tr("Parking"), ui->page_parking);
    if (m_loggedIn) {
        addRow(tr("Forwarding (FWD)"), ui->pageFWD);
        setupFWD();
        addRow(tr("Do not disturb (DND)"), ui->pageDND);
        setupDND();
    }
    ui->listView->setModel(m_pageModel);
    ui->listView->setItemDelegate(m_pageDelegate);
    // Queued: a page's leave check may open a box, and a refused leave sets the row back, which
    // must not happen inside the list's own handling of a key or a press.
    connect(ui->listView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PreferencesWidget::followCurrentRow,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    // A rebuild is no visit by the user: the pages' leave checks do not run.
    const int shown =
        doNotClick ? ui->stackedWidget->currentIndex() : m_pageModel->item(0)->data(PageIndexRole).toInt();
    if (!doNotClick)
        showPage(shown);
    // the highlight stays on the page shown, so that the keys move on from there
    const int row = rowOfPage(m_pageModel, shown);
    if (row >= 0)
        ui->listView->setCurrentIndex(m_pageModel->index(row, 0));
}

void PreferencesWidget::on_listView_clicked(const QModelIndex &index) { showListRow(index, true); }

void PreferencesWidget::followCurrentRow()
{
    // A press makes its row current; the click that follows shows it (the connection page's
    // code as well, also for a click on the row already shown). A press dragged elsewhere
    // clicks nothing: its row is shown once the button is up.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(50, this, &PreferencesWidget::followCurrentRow);
        return;
    }
    const QModelIndex index = ui->listView->currentIndex();
    if (index.isValid() && index.data(PageIndexRole).toInt() != ui->stackedWidget->currentIndex())
        showListRow(index, true);
}

void PreferencesWidget::showListRow(const QModelIndex &index, bool fromList)
{
    // A leave check's box runs its own event loop: the list's queued row change, or the click
    // that follows a press, must not ask again while it is open.
    if (!index.isValid() || m_leavingPage)
        return;
    const QScopedValueRollback<bool> asking(m_leavingPage, true);
    // The checks of the page being left belong here, with the user's choice of a row.
    const int target = index.data(PageIndexRole).toInt();
    const int current = ui->stackedWidget->currentIndex();
    const auto leaving = [target, current, this](QWidget *page) {
        const int stackIndex = ui->stackedWidget->indexOf(page);
        return current == stackIndex && target != stackIndex;
    };
    const auto stay = [this](QWidget *page) {
        ui->listView->setCurrentIndex(
            m_pageModel->index(rowOfPage(m_pageModel, ui->stackedWidget->indexOf(page)), 0));
    };
    if (leaving(ui->pageFWD) && !checkFwdSettingsOnPageClose()) {
        stay(ui->pageFWD);
        return;
    }
    if (leaving(ui->pageAudioConfig) && !verifyOwnRingtone()) {
        stay(ui->pageAudioConfig);
        return;
    }
    if (leaving(ui->pageDND))
        saveDndSettings();
    if (leaving(ui->pageVoIP) && !checkSipServerOnPageClose()) {
        stay(ui->pageVoIP);
        return;
    }
    if (leaving(ui->pageVoIP))
        saveSipServerSettings();
    showPage(target);
    if (fromList && target == ui->stackedWidget->indexOf(ui->pageConnection))
        showQRCode();
}

void PreferencesWidget::showPage(int target)
{
    const int pageFWD = ui->stackedWidget->indexOf(ui->pageFWD);
    if (target == ui->stackedWidget->indexOf(ui->pageChatterlyConfig)) {
        ui->label_dbInfo->clear();
        ui->label_dbInfo->setToolTip(QStringLiteral("locDB:") + QString::number(AppGlobals::historyRowCount()) +
                                     QStringLiteral(";PBXDB:") + QString::number(AppGlobals::historyMaxId()));
    }
    if (target == ui->stackedWidget->indexOf(ui->page_LDAP)) {
        ui->lineEdit_testTextToFind->clear();
        ui->textBrowser_testLogs->clear();
    }
    if (target == ui->stackedWidget->indexOf(ui->pageAudioConfig))
        setupNotyficationAudioDevices();
    if (target == ui->stackedWidget->indexOf(ui->page_desktops))
        loadDesktopsSettings();
    if (target == pageFWD)
        showForwardingControls();
    if (target == ui->stackedWidget->indexOf(ui->pageCC) && AppGlobals::isCallCentreView())
        refreshCustomButtonsInThisWindow();
    if (target == ui->stackedWidget->indexOf(ui->pageVoIP))
        showVoIPDevices(sipEndpoint(), true);
    ui->stackedWidget->setCurrentIndex(target);
}

void PreferencesWidget::setBestFirstPage()
{
    const int page = m_loggedIn ? ui->stackedWidget->indexOf(ui->pageChatterlyConfig)
                                : ui->stackedWidget->indexOf(ui->pageConnection);
    if (!m_loggedIn)
        ui->frame_qr->hide();
    const QModelIndex index = m_pageModel->index(page, 0);
    showListRow(index, true);
    ui->listView->setCurrentIndex(index);
}

void PreferencesWidget::setConnectionPage(bool showQR, bool doNotClickOnList)
{
    const QModelIndex index = m_pageModel->index(rowOfPage(m_pageModel, 0), 0);
    if (doNotClickOnList)
        ui->stackedWidget->setCurrentIndex(0);
    else
        showListRow(index, showQR);
    ui->listView->setCurrentIndex(index);
}
