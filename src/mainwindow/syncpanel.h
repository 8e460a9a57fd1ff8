#pragma once
// The synchronisation panel that stands in for the lists while the PBX sends a full
// synchronisation: which of book, calls and messages are running, the dates being stored, the
// gear, and Recents reloaded once calls and messages are done. It works on the main window's
// members.

#include "mainwindow.h"

class SyncPanel
{
public:
    explicit SyncPanel(MainWindow *window);

    void initSyncInfo();
    void on_label_syncInfo_linkActivated(const QString &link);
    void onFullSyncBookStarted();
    void onFullSyncCallStarted();
    void onFullSyncMsgStarted();
    void fullSyncStarted(bool &running, QLabel *progress);
    void onParsingCallDate(const QString &date);
    void onParsingMsgDate(const QString &date);
    void onEndRowBook();
    void onEndRowCall();
    void onEndRowMsg();
    void syncRowEndReceived(int rowEndType);
    void applyFullSyncState();
    void setFullSyncView(bool on);
    // another account: the panel shows its synchronisation, not the last one's
    void startOver();

private:
    MainWindow *const w;
};
