// Wiring of the preferences window, and the global hot keys it sets.

#include "nimbletalker.h"

#include "chatterlyvoip.h"
#include "idletimechecker.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "mapviewer.h"
#include "messageboxsms.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "preferenceswiring.h"
#include "uexception.h"
#include "uglobalhotkeys.h"

#include <QKeySequence>

// Ties the preferences window to the PBX link, the reader, the idle checkers and the controller,
// and turns its shortcut settings into global hot keys. Requests travel from the window to the
// link and the PBX's reports come back to its pages, through queued connections, so each slot runs
// later in its receiver's event loop instead of inside the emit. Hot keys take another path: a
// changed setting reaches one of three small slots, which pass a text and a fixed id to
// registerGlobalHotkey, and a key press returns to onHotKeyActivated with that id. An empty text
// means removal all along that path.
void wirePreferencesWithLink(PreferencesWidget *preferences, PBXConnect *link, PBXReader *reader,
                             IdleTimeChecker *dndIdle)
{
    const auto q = Qt::QueuedConnection;
    QObject::connect(preferences, &PreferencesWidget::sendFwdSettingsToVUQ, link, &PBXConnect::onSendFwdSettingsToVUQ, q);
    QObject::connect(preferences, &PreferencesWidget::sendFwdSettingsToVUQ_allOnly, link,
                     &PBXConnect::onSendFwdSettingsToVUQ_allOnly, q);
    QObject::connect(preferences, &PreferencesWidget::sendFwdSettingsToVUQ_busyOnly, link,
                     &PBXConnect::onSendFwdSettingsToVUQ_busyOnly, q);
    QObject::connect(preferences, &PreferencesWidget::sendFwdSettingsToVUQ_noAnswerOnly, link,
                     &PBXConnect::onSendFwdSettingsToVUQ_noAnswerOnly, q);
    QObject::connect(preferences, &PreferencesWidget::sendFwdSettingsToJOQ, link, &PBXConnect::onSendFwdSettingsToJOQ, q);
    QObject::connect(preferences, &PreferencesWidget::sendDndSettings, link, &PBXConnect::onSendDndSettings, q);
    QObject::connect(reader, &PBXReader::serviceChanged, preferences, &PreferencesWidget::onServiceChanged, q);
    QObject::connect(reader, &PBXReader::dndChanged, preferences, &PreferencesWidget::readDndChanged, q);
    // The delay goes out to the idle checker and its expiry comes back through the next
    // connection. Neither names a connection type, so Qt calls the slot directly when sender and
    // receiver share a thread and queues it otherwise.
    QObject::connect(preferences, &PreferencesWidget::changeBRBDelayDND, dndIdle, &IdleTimeChecker::setSecondsTillBRB);
    QObject::connect(dndIdle, &IdleTimeChecker::setBRB, preferences, &PreferencesWidget::onDNDidleTime);
}

// Each state of the link has its own slot on the panel, so a new state needs a signal here as well
// as a slot there. Only signals of the link and the reader change the panel; the connections keep
// no state of their own.
void wireConnectionPanel(PreferencesWidget *preferences, PBXConnect *link, PBXReader *reader)
{
    using P = PreferencesWidget;
    const auto q = Qt::QueuedConnection;
    QObject::connect(link, &PBXConnect::tryingToConnect, preferences, &P::connectionInfo_changeToConnecting, q);
    QObject::connect(link, &PBXConnect::connectedToSocket, preferences, &P::connectionInfo_changeToConnected, q);
    QObject::connect(link, &PBXConnect::errorWhileConnectingToDB, preferences, &P::on_errorFromPBXConnectionDB, q);
    QObject::connect(link, &PBXConnect::errorWhileConnectingToSocket, preferences, &P::on_errorFromPBXConnectionSocket,
                     q);
    QObject::connect(link, &PBXConnect::connectedButNoResponse, preferences,
                     &P::connectionInfo_changeToServerNotResponding, q);
    QObject::connect(link, &PBXConnect::disconectedWithPBX, preferences, &P::connectionInfo_changeToNoConnection, q);
    QObject::connect(link, &PBXConnect::wdOKTimerTimeout, preferences, &P::connectionInfo_changeToNoFrameFromPBX, q);
    QObject::connect(link, &PBXConnect::wrongLoginOrPass, preferences, &P::connectionInfo_changeToWrongLoginOrPass, q);
    // a refused login (the link tells whether it asks again), a refused certificate, login data
    // that cannot be sent: the panel says which and what to do
    QObject::connect(link, &PBXConnect::loginRefused, preferences, &P::connectionInfo_changeToLoginRefused, q);
    QObject::connect(link, &PBXConnect::certificateRefused, preferences, &P::connectionInfo_changeToCertificateRefused,
                     q);
    QObject::connect(link, &PBXConnect::loginEncryptionFailed, preferences, &P::connectionInfo_changeToLoginNotSent, q);
    QObject::connect(link, &PBXConnect::answerUnreadable, preferences, &P::connectionInfo_changeToAnswerUnreadable, q);
    QObject::connect(link, &PBXConnect::linkAnswers, preferences, &P::connectionInfo_changeToWDOKRead, q);
    QObject::connect(reader, &PBXReader::loggedIn, preferences, &P::connectionInfo_changeToLoggedIn, q);
    // the page's disconnect button, and the link's word that it has let go
    QObject::connect(preferences, &P::disconnectPBX, link, &PBXConnect::disconnectPBX, q);
    // Disconnecting is a round trip: the request is only queued when the button's handler returns,
    // so the page learns that the link is gone from this signal and not from its own click.
    QObject::connect(link, &PBXConnect::disconnectedPBX, preferences, &P::on_disconnectedPBX, q);
}

// To be run once, after the objects it names exist: connect fails on a null sender or receiver,
// and as these connections are not unique, a second run would make every slot answer twice.
void Nimbletalker::wirePreferences()
{
    // This and the next two settings end up under hot key ids 1, 2 and 3.
    connect(preferences, &PreferencesWidget::globalShortcutSet, this,
            &Nimbletalker::registerGlobalHotkeyForMainWindow);
    connect(preferences, &PreferencesWidget::callShortcutSet, this, &Nimbletalker::registerCallHotkeyForMainWindow);
    connect(preferences, &PreferencesWidget::callMultimediaButtonSet, this,
            &Nimbletalker::registerCallMultimediaButtonForMainWindow);
    // A wish to connect goes to the controller, whereas the panel's disconnect goes straight to
    // the link.
    connect(preferences, &PreferencesWidget::connectToServerPressed, this, &Nimbletalker::resetOldConnection);
    connect(preferences, &PreferencesWidget::connectToServerPressedNoSavePass, this,
            &Nimbletalker::resetOldConnectionNoPass);
    // This delay belongs to brbIdleChecker; the do-not-disturb delay has its own signal and sets
    // dndIdleChecker, so the two idle times run independently.
    connect(preferences, &PreferencesWidget::changeBRBDelay, brbIdleChecker, &IdleTimeChecker::setSecondsTillBRB);
    // forwarding and do-not-disturb requests of the preferences' pages and the FWD and DND buttons,
    // the PBX's reports to those pages, and the do-not-disturb idle time
    wirePreferencesWithLink(preferences, pbxConnect, pbxReader, dndIdleChecker);
    // The empty qOverload<> below selects the sendSync_REQ that takes no arguments; the bare name
    // of an overloaded method would not compile in connect.
    const auto q = Qt::QueuedConnection;
    // the connection page's synchronisation row, and a status update for any subscriber
    connect(preferences, &PreferencesWidget::prefDialogSendSync_REQ, pbxConnect,
            qOverload<>(&PBXConnect::sendSync_REQ), q);
    connect(preferences, &PreferencesWidget::prefDialogSendUpdate_REQ, pbxConnect, &PBXConnect::sendUpdate_REQ, q);
    connect(preferences, &PreferencesWidget::sendHistoryRequestWithMarker, pbxConnect,
            &PBXConnect::getHistoryCallUpdates, q);
    // the DND light follows the PBX's report
    connect(pbxReader, &PBXReader::dndChanged, mainWindow, &MainWindow::readDndChange, q);
    // the FWD and DND buttons, their lights and tool tip: the main window's own connections
    connect(preferences, &PreferencesWidget::setBubbleDuration, messageBox, &MessageBoxSMS::setShowDuration,
            Qt::QueuedConnection);
    connect(preferences, &PreferencesWidget::returnWIndowsToDefaultPosRequested, mapViewer,
            &MapViewer::onResetWindowPosReq);
    connect(preferences, &PreferencesWidget::cleanOldDBConnections, this,
            &Nimbletalker::resetComponentsCleredCounter);
}

// Registers the shortcut under the id, or frees the id when the text is empty. An empty text
// before the first registration does nothing, since no hot key object exists yet.
void Nimbletalker::registerGlobalHotkey(const QString &shortcut, size_t id)
{
    if (!shortcut.isEmpty()) {
        // Made at the first shortcut actually set and then shared by all ids. It has no parent, so
        // Qt's object tree does not delete it.
        if (!hotkeys)
            hotkeys = new UGlobalHotkeys(nullptr);
        // This runs inside a slot, and Qt does not support exceptions leaving a slot through its
        // event loop, so the exception has to end here.
        try {
            hotkeys->registerHotkey(shortcut, id);
        } catch (const UException &e) {
            // a text the preferences let through must not end the program: the id stays unused
            qWarning() << "Nimbletalker::registerGlobalHotkey" << id << shortcut << e.what();
            // Drops whatever the id may still hold from an earlier shortcut.
            hotkeys->unregisterHotkey(id);
        }
        // Reached at every registration, hence UniqueConnection: without it, setting three
        // shortcuts would call onHotKeyActivated three times for one key press.
        connect(hotkeys, &UGlobalHotkeys::activated, this, &Nimbletalker::onHotKeyActivated, Qt::UniqueConnection);
    } else if (hotkeys) {
        // Only this id is freed; the object and the other ids' shortcuts stay.
        hotkeys->unregisterHotkey(id);
        qDebug() << "Nimbletalker::registerGlobalHotkey" << "removed" << id;
    }
}

void Nimbletalker::registerGlobalHotkeyForMainWindow(const QString &shortcut)
{
    registerGlobalHotkey(shortcut, 1);
}

void Nimbletalker::registerCallHotkeyForMainWindow(const QString &shortcut)
{
    registerGlobalHotkey(shortcut, 2);
}

// Switched off, it passes an empty text, which frees id 3. Switched on, it passes the key's name
// as PortableText, which does not change with the user's language as NativeText may.
void Nimbletalker::registerCallMultimediaButtonForMainWindow(bool on)
{
    registerGlobalHotkey(on ? QKeySequence(Qt::Key_MediaTogglePlayPause).toString(QKeySequence::PortableText)
                            : QString(),
                         3);
}

// Ids must match those of the three register functions. Ids 2 and 3 do the same thing, and an id
// whose target does not exist is only logged.
void Nimbletalker::onHotKeyActivated(size_t id)
{
    qDebug() << "Nimbletalker::onHotKeyActivated" << id;
    // The console comes first: with both windows present, id 1 brings the console's side forward
    // and the main window's handler is not called.
    if (id == 1 && consoleWindow)
        bringWindowForward(nullptr);
    else if (id == 1 && mainWindow)
        mainWindow->onHotkeysActivated();
    // the call hot keys answer or hang up, whichever the call window offers
    if ((id == 2 || id == 3) && voip)
        voip->onHotkeysCallActivated();
}
