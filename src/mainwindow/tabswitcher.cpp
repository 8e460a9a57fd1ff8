#include "tabswitcher.h"
#include "contactlists.h"
#include "ui_mainwindow.h"

#include "appglobals.h"
#include "ccmainwidget.h"
#include "historyitemdelegate.h"
#include "myitemdelegate.h"
#include "mytreeview.h"
#include "tabkeys.h"
#include "userwidget.h"
#include <QApplication>
#include <QStackedWidget>
#include <QTimer>
#include <QDebug>

TabSwitcher::TabSwitcher(MainWindow *window, Ui::MainWindow *form)
    : w(window), ui(form), ctrlTabTimer(new QTimer(window))
{
    ctrlTabTimer->setObjectName(QStringLiteral("ctrlTabTimer"));
    ctrlTabTimer->setInterval(ctrlTabLockMs);
    ctrlTabTimer->setSingleShot(true);
    ctrlTabTimer->setTimerType(Qt::CoarseTimer);
    QObject::connect(ctrlTabTimer, &QTimer::timeout, w, &MainWindow::ignoreCTRLTABreset);
}

void TabSwitcher::setUpLooks()
{
    activeFont = ui->pushButtonBook->font();
    activeFont.setWeight(50);
    activeFont.setPointSize(10);
    inactiveFont = activeFont;
    activePalette = ui->pushButtonBook->palette();
    activePalette.setColor(QPalette::ButtonText, QColor(255, 255, 255));
    inactivePalette = ui->pushButtonBook->palette();
    inactivePalette.setColor(QPalette::ButtonText, QColor(220, 220, 220));
}

void TabSwitcher::ctrlTabPressed(bool forward)
{
    if (ctrlTabLock)
        return;
    onChangeCurrentTab(forward);
    ctrlTabLock = true;
    ctrlTabTimer->start(ctrlTabLockMs);
}

void TabSwitcher::installTabKeys()
{
    TabKeys::install(w, [this](bool forward) { ctrlTabPressed(forward); });
}

void TabSwitcher::resetToRecents()
{
    currentTab = 1;
    recentsActive = true;
}

void TabSwitcher::on_pushButtonHistory_clicked()
{
    currentTab = 1;
    recentsActive = true;
    w->userPanel()->changeFocusEnable(false);
    w->changeTrayStateToIdleForAll();
    setHistoryViewActive(true);
    w->userPanel()->changeFocusEnable(true);
}

void TabSwitcher::setHistoryViewActive(bool showWindow)
{
    changeNavigationButtonsLook(1);
    w->tabStack()->setCurrentIndex(1);
    takeKeysOnList(w->recentsView());
    w->recentsView()->hideFocus();
    w->recentsDelegate()->clearSelectedItem();
    w->callCentreView()->clearSelectedItem();
    if (!w->contactLists()->currentSearchText().isEmpty())
        w->setupHistoryModel();
    if (showWindow && w->myShowFunction(false))
        w->activateWindow();
    emit w->showCallWidget();
}

void TabSwitcher::on_pushButtonBook_clicked()
{
    currentTab = 2;
    recentsActive = false;
    w->userPanel()->changeFocusEnable(false);
    changeNavigationButtonsLook(2);
    w->tabStack()->setCurrentIndex(0);
    takeKeysOnList(w->contactsView());
    w->contactsView()->onHideFocusTimerTimeout();
    w->contactsDelegate()->clearSelectedItem();
    w->callCentreView()->clearSelectedItem();
    if (!w->contactLists()->currentSearchText().isEmpty())
        w->updateModel();
    if (w->myShowFunction(false))
        w->activateWindow();
    emit w->showCallWidget();
    w->scrollBarVisibleChecker();
    w->userPanel()->changeFocusEnable(true);
}

void TabSwitcher::on_pushButtonCC_clicked()
{
    currentTab = 3;
    recentsActive = false;
    w->userPanel()->changeFocusEnable(false);
    changeNavigationButtonsLook(3);
    w->tabStack()->setCurrentIndex(2);
    takeKeysOnList(w->callCentreView());
    w->contactsView()->hideFocus();
    w->recentsView()->hideFocus();
    w->callCentreView()->clearSelectedItem();
    w->userPanel()->changeFocusEnable(true);
}

void TabSwitcher::takeKeysOnList(QWidget *page)
{
    // A search in progress keeps the keys. Otherwise the shown page takes them, so that a typed
    // letter starts a search: the hidden page's focus would otherwise move on to the next control
    // in the chain, the group drop-down, which takes letters as choices.
    const QWidget *focus = QApplication::focusWidget();
    if (w->userPanel()->currentSearchState() == UserWidget::SearchActive && focus && w->userPanel()->isAncestorOf(focus))
        return;
    page->setFocus(Qt::OtherFocusReason);
}

void TabSwitcher::changeNavigationButtonsLook(int tab)
{
    const struct
    {
        QPushButton *button;
        int tab;
    } buttons[] = {{ui->pushButtonHistory, 1}, {ui->pushButtonBook, 2}, {ui->pushButtonCC, 3}};
    for (const auto &entry : buttons) {
        const bool active = entry.tab == tab;
        entry.button->setPalette(active ? activePalette : inactivePalette);
        entry.button->setFont(active ? activeFont : inactiveFont);
        // the style sheets of both looks colour every text: the tab's own rule wins
        entry.button->setStyleSheet(active ? QStringLiteral("color: #ffffff;") : QStringLiteral("color: #dcdcdc;"));
        entry.button->update();
    }
    w->update();
}

void TabSwitcher::onShowHistoryView()
{
    setHistoryViewActive(true);
}

void TabSwitcher::onChangeCurrentTab(bool forward)
{
    if (!forward) {
        // the same round the other way: RECENTS, CC (for an agent), CONTACTS
        switch (currentTab) {
        case 1:
            if (AppGlobals::isCallCentreView())
                on_pushButtonCC_clicked();
            else
                on_pushButtonBook_clicked();
            break;
        case 3:
            on_pushButtonBook_clicked();
            break;
        default:
            on_pushButtonHistory_clicked();
            break;
        }
        return;
    }
    switch (currentTab) {
    case 1:
        on_pushButtonBook_clicked();
        break;
    case 2:
        if (AppGlobals::isCallCentreView())
            on_pushButtonCC_clicked();
        else
            on_pushButtonHistory_clicked();
        break;
    default:
        on_pushButtonHistory_clicked();
        break;
    }
}

void TabSwitcher::ignoreCTRLTABreset()
{
    ctrlTabLock = false;
}

void TabSwitcher::onRefreshViewsTimeout()
{
    w->repaint();
    w->recentsView()->closeActiveEditor();
    w->recentsView()->repaint();
    w->contactsView()->closeActiveEditor();
    w->contactsView()->repaint();
}

void TabSwitcher::applyLookIcons()
{
    // the bottom bar's icons follow the look: light on the dark one
    const bool dark = w->palette().color(QPalette::Window).lightness() < 128;
    const QString folder = dark ? QStringLiteral(":/Icons/darkMode/") : QStringLiteral(":/Icons/lightMode/");
    ui->pushButton_settings->setIcon(QIcon(folder + QStringLiteral("baseline_settings_24dp.png")));
    ui->pushButton_addNewContact->setIcon(QIcon(folder + QStringLiteral("add_contact_box_2.png")));
    ui->pushButton_note->setIcon(QIcon(folder + QStringLiteral("baseline_note_add_24dp.png")));
    // a link takes the look's colour when its text is read: the panel's link is read again
    const QString syncInfo = ui->label_syncInfo->text();
    if (syncInfo.contains(QLatin1String("href="))) {
        ui->label_syncInfo->clear();
        ui->label_syncInfo->setText(syncInfo);
    }
    const QIcon close(dark ? QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_close_white_18.png")
                           : QStringLiteral(":/Icons/dialquin/close.png"));
    ui->pushButton_close->setIcon(close);
    ui->pushButton_close_2->setIcon(close);
}
