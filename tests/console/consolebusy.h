#pragma once
// The console's busy state as the demo brings it about (DemoConsole's demo: the user an agent of
// two queues with waiting calls, a parking that holds a call, the first desktop full of
// colleagues), and the steps a user takes through it, shared by the tests that look at it.
#include "../common/tiedprocess.h"
#include "hlmb_addnewtodesktopwidget.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "hlmb_maintabscornerwidget.h"
#include "mainwindowhelmsboard.h"
#include "peerdemo.h"
#include "peerqcc.h"
#include "peersync.h"
#include "transparentbuttonwidget.h"
#include "widgetfordesktop.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace ConsoleBusy {

// the book sent and the queues' waiting calls in the column; what never came, or nothing
inline QString waitUntilBusy(PeerDemo *demo)
{
    if (!QTest::qWaitFor([demo] { return demo->sync()->rowsSent(PeerSync::Book) >= demo->sync()->count(PeerSync::Book); },
                         TiedProcess::kEventLimitMs))
        return QStringLiteral("the book was not sent");
    if (!QTest::qWaitFor([demo] { return demo->qcc()->waitingCalls(QStringLiteral("300")).size() >= 2; },
                         TiedProcess::kEventLimitMs))
        return QStringLiteral("no waiting calls in the queue");
    return QString();
}

// the main tab that holds a part, clicked on its tab; false where no tab holds it or it did
// not come forward
inline bool clickTabOf(MainWindowHelmsboard *console, QWidget *part)
{
    QTabWidget *tabs = console->mainTabs();
    int index = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i) == part || tabs->widget(i)->isAncestorOf(part))
            index = i;
    if (index < 0)
        return false;
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(index).center());
    return QTest::qWaitFor([tabs, index] { return tabs->currentIndex() == index; }, TiedProcess::kEventLimitMs);
}

// The tile editor opened as a user opens it: the lock undone in the corner, the add button of a
// free tile of the first desktop in sight clicked. The editor, or null where it did not open.
inline HLMB_AddNewToDesktopWidget *openTileEditor(MainWindowHelmsboard *console)
{
    if (!clickTabOf(console, console->desktopManager()))
        return nullptr;
    HLMB_MainTabsCornerWidget *corner = console->cornerWidget();
    auto *lock = corner->findChild<QPushButton *>(QStringLiteral("pushButton_editDesktopMode"));
    if (!lock)
        return nullptr;
    if (corner->isLocked())
        QTest::mouseClick(lock, Qt::LeftButton);
    if (!QTest::qWaitFor([console] { return console->isDesktopEdit(); }, TiedProcess::kEventLimitMs))
        return nullptr;
    HLMB_DesktopWidget *desktop = console->desktopManager()->desktop(0);
    WidgetForDesktop *free = nullptr;
    for (WidgetForDesktop *t : desktop->findChildren<WidgetForDesktop *>())
        if (t->isFree() && t->isVisible() && (!free || t->getPosition().y() < free->getPosition().y()))
            free = t;
    if (!free)
        return nullptr;
    TransparentButtonWidget *add = free->overlayButton(5);
    if (!add || !QTest::qWaitFor([add] { return add->isVisible(); }, TiedProcess::kEventLimitMs))
        return nullptr;
    QTest::mouseClick(add->button(), Qt::LeftButton);
    HLMB_AddNewToDesktopWidget *editor = console->tileEditor();
    return QTest::qWaitFor([editor] { return editor->isVisible(); }, TiedProcess::kEventLimitMs) ? editor : nullptr;
}

// the editor cancelled and the desktop locked again; false where either stayed
inline bool closeTileEditor(MainWindowHelmsboard *console)
{
    HLMB_AddNewToDesktopWidget *editor = console->tileEditor();
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("pushButton_cancel")), Qt::LeftButton);
    if (!QTest::qWaitFor([editor] { return !editor->isVisible(); }, TiedProcess::kEventLimitMs))
        return false;
    auto *lock = console->cornerWidget()->findChild<QPushButton *>(QStringLiteral("pushButton_editDesktopMode"));
    QTest::mouseClick(lock, Qt::LeftButton);
    return QTest::qWaitFor([console] { return !console->isDesktopEdit(); }, TiedProcess::kEventLimitMs);
}

} // namespace ConsoleBusy
