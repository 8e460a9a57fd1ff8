#pragma once
// The synchronisation panel that stands in for the lists while the PBX sends a full
// synchronisation: which of book, calls and messages are running, the dates being stored, the
// gear, and Recents reloaded once calls and messages are done. It keeps which synchronisations
// run and the gear; the lists reload through their own helper.

#include "mainwindow.h"

class ContactLists;
class QLabel;
class QMovie;
namespace Ui {
class MainWindow;
}

class SyncPanel
{
public:
    SyncPanel(MainWindow *window, Ui::MainWindow *form, ContactLists *lists);

    bool isBookRunning() const { return fullSyncBook; }
    bool isCallRunning() const { return fullSyncCall; }
    bool isMsgRunning() const { return fullSyncMsg; }

    void initSyncInfo();
    void on_label_syncInfo_linkActivated(const QString &link);
    void onFullSyncBookStarted();
    void onFullSyncCallStarted();
    void onFullSyncMsgStarted();
    void fullSyncStarted(bool &running, QLabel *progress);
    void onParsingCallDate(const QString &date);
    void onParsingMsgDate(const QString &date);
    // the end of a cycle of the book (the reader's last row, or the store's end row), of the calls
    // and of the messages
    void onEndRowBook();
    void onEndRowCall();
    void onEndRowMsg();
    // a new login: the histories' first cycles follow the book's
    void onLoggedIn() { historiesDone = false; }
    void syncRowEndReceived(int rowEndType);
    void applyFullSyncState();
    void setFullSyncView(bool on);
    // another account: the panel shows its synchronisation, not the last one's
    void startOver();
    // The account's store cannot even be opened (its data folder cannot hold it): nothing of the
    // book or the histories is loaded or kept. The panel says so in one sentence above the
    // lists, and the window works with what happens live.
    void showStoreUnavailable();
    bool isStoreUnavailable() const { return storeUnavailable; }
    // The store opened well and has stopped taking writes while the program runs (a full disk, a
    // folder or file that became read-only): the panel says so in one sentence above the lists,
    // which keep what they show, until a write succeeds again (on false).
    void showStoreNotSaving(bool on);
    bool isStoreNotSaving() const { return storeNotSaving; }

private:
    // the panel shown above the lists, sized to its text, or hidden (on false)
    void setPanelOverLists(bool on);

    MainWindow *const w;
    Ui::MainWindow *const ui;
    ContactLists *const lists;
    // the gear, made at the first full synchronisation
    QMovie *syncMovie = nullptr;
    // a full synchronisation of that kind is running: Recents waits for the end of calls and messages
    bool fullSyncBook = false;
    bool fullSyncCall = false;
    bool fullSyncMsg = false;
    // the histories ended a cycle since the login: a full synchronisation of the book alone (the
    // PBX sends it anew later on) has nothing to wait for
    bool historiesDone = false;
    bool storeUnavailable = false;
    bool storeNotSaving = false;
};
