#include "tabswitcher.h"
#include "ui_mainwindow.h"

#include "appglobals.h"
#include "ccmainwidget.h"
#include "historyitemdelegate.h"
#include "myitemdelegate.h"
#include "mytreeview.h"
#include "userwidget.h"
#include <QApplication>
#include <QStackedWidget>
#include <QTimer>
#include <QDebug>

TabSwitcher::TabSwitcher(MainWindow *window) : w(window) {}

void TabSwitcher::on_pushButtonHistory_clicked()
{
    w->currentTab = 1;
    w->recentsActive = true;
    w->userWidget->changeFocusEnable(false);
    w->clearTrayState();
    setHistoryViewActive(true);
    w->userWidget->changeFocusEnable(true);
}

void TabSwitcher::setHistoryViewActive(bool showWindow)
{
    changeNavigationButtonsLook(1);
    w->viewStack->setCurrentIndex(1);
    takeKeysOnList(w->historyView);
    w->historyView->hideFocus();
    w->historyDelegate->clearSelectedItem();
    w->ccWidget->clearSelectedItem();
    if (!w->searchText.isEmpty())
        w->setupHistoryModel();
    if (showWindow && w->myShowFunction(false))
        w->activateWindow();
    emit w->showCallWidget();
}

void TabSwitcher::on_pushButtonBook_clicked()
{
    w->currentTab = 2;
    w->recentsActive = false;
    w->userWidget->changeFocusEnable(false);
    changeNavigationButtonsLook(2);
    w->viewStack->setCurrentIndex(0);
    takeKeysOnList(w->bookView);
    w->bookView->onHideFocusTimerTimeout();
    w->bookDelegate->clearSelectedItem();
    w->ccWidget->clearSelectedItem();
    if (!w->searchText.isEmpty())
        w->updateModel();
    if (w->myShowFunction(false))
        w->activateWindow();
    emit w->showCallWidget();
    w->scrollBarVisibleChecker();
    w->userWidget->changeFocusEnable(true);
}

void TabSwitcher::on_pushButtonCC_clicked()
{
    w->currentTab = 3;
    w->recentsActive = false;
    w->userWidget->changeFocusEnable(false);
    changeNavigationButtonsLook(3);
    w->viewStack->setCurrentIndex(2);
    takeKeysOnList(w->ccWidget);
    w->bookView->hideFocus();
    w->historyView->hideFocus();
    w->ccWidget->clearSelectedItem();
    w->userWidget->changeFocusEnable(true);
}

void TabSwitcher::takeKeysOnList(QWidget *page)
{
    // A search in progress keeps the keys. Otherwise the shown page takes them, so that a typed
    // letter starts a search: the hidden page's focus would otherwise move on to the next control
    // in the chain, the group drop-down, which takes letters as choices.
    const QWidget *focus = QApplication::focusWidget();
    if (w->userWidget->currentSearchState() == UserWidget::SearchActive && focus && w->userWidget->isAncestorOf(focus))
        return;
    page->setFocus(Qt::OtherFocusReason);
}

void TabSwitcher::changeNavigationButtonsLook(int tab)
{
    const struct
    {
        QPushButton *button;
        int tab;
    } buttons[] = {{w->ui->pushButtonHistory, 1}, {w->ui->pushButtonBook, 2}, {w->ui->pushButtonCC, 3}};
    for (const auto &entry : buttons) {
        const bool active = entry.tab == tab;
        entry.button->setPalette(active ? w->activePalette : w->inactivePalette);
        entry.button->setFont(active ? w->activeFont : w->inactiveFont);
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

void TabSwitcher::onChangeCurrentTab()
{
    switch (w->currentTab) {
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
    w->ctrlTabLock = false;
}

void TabSwitcher::onRefreshViewsTimeout()
{
    w->repaint();
    w->historyView->closeActiveEditor();
    w->historyView->repaint();
    w->bookView->closeActiveEditor();
    w->bookView->repaint();
}

void TabSwitcher::applyLookIcons()
{
    // the bottom bar's icons follow the look: light on the dark one
    const bool dark = w->palette().color(QPalette::Window).lightness() < 128;
    const QString folder = dark ? QStringLiteral(":/Icons/darkMode/") : QStringLiteral(":/Icons/lightMode/");
    w->ui->pushButton_settings->setIcon(QIcon(folder + QStringLiteral("baseline_settings_24dp.png")));
    w->ui->pushButton_addNewContact->setIcon(QIcon(folder + QStringLiteral("add_contact_box_2.png")));
    w->ui->pushButton_note->setIcon(QIcon(folder + QStringLiteral("baseline_note_add_24dp.png")));
    // a link takes the look's colour when its text is read: the panel's link is read again
    const QString syncInfo = w->ui->label_syncInfo->text();
    if (syncInfo.contains(QLatin1String("href="))) {
        w->ui->label_syncInfo->clear();
        w->ui->label_syncInfo->setText(syncInfo);
    }
    const QIcon close(dark ? QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_close_white_18.png")
                           : QStringLiteral(":/Icons/dialquin/close.png"));
    w->ui->pushButton_close->setIcon(close);
    w->ui->pushButton_close_2->setIcon(close);
}

void TabSwitcher::restartTimer(QTimer *timer, int ms)
{
    if (timer->isActive())
        timer->stop();
    timer->start(ms);
}
