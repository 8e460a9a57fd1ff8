#pragma once
// What the softphone manager knows of the user's calls between two call events of the PBX: the
// call references it follows, the state text of the current call, and the two-step actions
// (hold and call, disconnect and call, redirect, retrieve) still waiting for the event that
// finishes them. The call-state handlers read and write it, and so do the call actions that start
// those two-step actions.

#include <QElapsedTimer>
#include <QList>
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
// and the start of its clock. The window has one held pane; the held call and the parked ones
// take turns in it.
struct HeldPaneView
{
    QString comment;
    QString number;
    CallPaneExtras extras;
    QElapsedTimer since;
};

// a held or parked call that waits behind the held pane, as the pane showed it last
struct WaitingPane
{
    QString cr;
    HeldPaneView view;
};

struct CallSession
{
    // the call references the window shows: the current call, the held one and the parked ones
    // (the PBX keeps every call the user parks, so the softphone follows each: oldest first)
    QString currentCR;
    QString holdedCR;
    QStringList parkedCRs;
    // the PBX's state name of the current call, as the log shows it
    QString currentState;
    bool inHold = false;
    bool inPark = false;
    // the parked calls that had no SIP leg of the softphone: their release closes no SIP call,
    // and while one waits the user works at the desk phone (a dial does not take the softphone)
    QStringList parkedWithoutSip;

    bool isParked(const QString &cr) const { return !cr.isEmpty() && parkedCRs.contains(cr); }
    bool hasParked() const { return !parkedCRs.isEmpty(); }
    // the call parked last, or none
    QString lastParked() const { return parkedCRs.isEmpty() ? QString() : parkedCRs.last(); }
    bool dontUseVoip() const { return !parkedWithoutSip.isEmpty(); }
    // a parked call whose SIP leg the softphone had
    bool parkedWithSip() const { return parkedCRs.size() > parkedWithoutSip.size(); }
    void park(const QString &cr, bool withoutSip)
    {
        unpark(cr);
        parkedCRs << cr;
        if (withoutSip)
            parkedWithoutSip << cr;
        inPark = true;
    }
    // the parked call ended or is taken back
    void unpark(const QString &cr)
    {
        parkedCRs.removeAll(cr);
        parkedWithoutSip.removeAll(cr);
        inPark = !parkedCRs.isEmpty();
    }
    void clearParked()
    {
        parkedCRs.clear();
        parkedWithoutSip.clear();
        inPark = false;
    }
    // A swap gives the held pane to the other call before the held one is connected again (the
    // PBX may hold the other call first, or connect this one while the held pane still shows
    // it): the held call's pane extras wait here until its Connect.
    QString asideCR;
    CallPaneExtras asidePane;
    // The held or parked call the held pane shows (as it was shown last), and the others that
    // wait behind it, the one shown last at the end: when the pane's call ends or is taken back,
    // the last one behind takes the pane again.
    QString paneCR;
    HeldPaneView paneView;
    QList<WaitingPane> behind;

    WaitingPane *behindPane(const QString &cr)
    {
        for (WaitingPane &waiting : behind)
            if (!cr.isEmpty() && waiting.cr == cr)
                return &waiting;
        return nullptr;
    }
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
