#pragma once
// What the softphone manager knows of the user's calls between two call events of the PBX: the
// call references it follows, the state text of the current call, and the two-step actions
// (hold and call, disconnect and call, redirect, retrieve) still waiting for the event that
// finishes them. The call-state handlers read and write it, and so do the call actions that start
// those two-step actions.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

// What a call's pane shows besides its party and its clock: the "Called" line as its label holds
// it, the PBX's display text as HTML (empty: none) and the door the call can open.
struct CallPaneExtras
{
    QString realCalled;
    QString userTagHtml;
    QString doorId;
};

// What the held pane shows of a held or parked call: the party as its labels hold it, the extras
// and the start of its clock. The window has one held pane; a held call and a parked one take
// turns in it.
struct HeldPaneView
{
    QString comment;
    QString number;
    CallPaneExtras extras;
    QElapsedTimer since;
};

struct CallSession
{
    // the call references the window shows: the current call, the held and the parked one
    QString currentCR;
    QString holdedCR;
    QString parkedCR;
    // the PBX's state name of the current call, as the log shows it
    QString currentState;
    bool inHold = false;
    bool inPark = false;
    // a parked call that had no SIP leg of the softphone: its release closes no SIP call
    bool dontUseVoip = false;
    // A swap gives the held pane to the other call before the held one is connected again (the
    // PBX may hold the other call first, or connect this one while the held pane still shows
    // it): the held call's pane extras wait here until its Connect.
    QString asideCR;
    CallPaneExtras asidePane;
    // The held or parked call the held pane shows (as it was shown last), and the other one of
    // the two while the pane shows this one: when the pane's call ends or is taken back, the
    // other one takes the pane again.
    QString paneCR;
    HeldPaneView paneView;
    QString behindCR;
    HeldPaneView behindView;
    // calls whose other party hung up (Disconnect_ST) and whose release is still to come
    QStringList disconnectedCRs;
    // the other party's number of the current call
    QString calledNumber;
    // the state of the last event of the current call, a CallState value
    int lastCallState = 0;
    // the last event rang: another reference may still take over with a MakeCall
    bool lastWasNewCall = false;
    // 0 dialling mode, 1 call mode, anything else: no call
    int callWidgetMode = 0;

    bool redirectPending = false;
    bool retrievePending = false;
    bool holdAndCallPending = false;
    QString holdAndCallNumber;
    bool holdAndCallInternal = false;
    bool disconnectAndCallPending = false;
    QString disconnectAndCallNumber;
    bool disconnectAndCallInternal = false;
    bool disconnectAndCallConferencePending = false;
    // the party of a three-party call that is to be disconnected before the transfer
    QString nonTargetCR;
    int disconnectNonTargetPending = 0;
    // the softphone was switched on: the next login keeps the current call's reference
    bool keepCRAtNextLogin = false;
};
