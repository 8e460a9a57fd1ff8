#pragma once
// Calls of the demo, played as a PBX plays them for a user whose calls have no phone server: a
// dial of the user rings for a few seconds, the colleague answers and hangs up after a while, or
// the call ends when the user ends it; now and then a colleague calls the user, and a call nobody
// takes ends as a missed call in the history. Every call is also a row of the call history.
//
// For an operator the PBX also puts callers through (a queue's caller the operator took), parks
// a call on the operator's parking ("ParkInto_REQ": the call leaves the operator and waits on the
// lowest free space), gives a parked call back when the operator dials its space, holds a call
// while the operator calls someone else ("Hold_REQ", "Retrieve_REQ") and hands a call on: to the
// party of the operator's second call ("Transfer_REQ", or the end of the second call with the
// cause "new_call"), or to a number while it rings ("Redirect_REQ"). A call handed on leaves the
// operator. A caller the operator serves (put through from a queue, taken off the parking) waits
// on the line as long as it takes: only the operator, or the colleague it was handed on to, ends
// that call.

#include <QHash>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QVector>

class PbxPeer;
class PbxPeerSession;
class PeerElement;
class PeerPark;
class PeerSync;
class QTimer;

class PeerDemoCalls : public QObject
{
    Q_OBJECT
public:
    struct Party
    {
        QString number;
        QString name;
    };
    struct Timing
    {
        int ringMs = 4000;          // an own dial rings this long before the colleague answers
        int talkMs = 25000;         // the colleague hangs up after this long
        int incomingRingMs = 20000; // a call to the user rings this long, then it is missed
        int incomingPeriodMs = 0;   // the mean time between colleagues' calls to the user; 0: none
    };

    // user: the demo user's id in the PBX and extension; colleagues: who calls the user
    PeerDemoCalls(PbxPeer *peer, PeerSync *history, const QString &userId, const Party &user,
                  const QVector<Party> &colleagues, quint32 seed = 1);

    void setTiming(const Timing &timing);
    Timing timing() const { return m_timing; }
    // the name a dialled number has (a colleague of the book), empty for others
    void setNames(const QHash<QString, QString> &nameOfNumber) { m_names = nameOfNumber; }

    // the parking on which the user parks calls and whose spaces the user dials to take one off
    void setParking(PeerPark *park, const QString &parking);

    // a colleague calls the user now; returns the call's reference
    QString ringUser();
    // A caller put through to the user and answered at once, as when the user took a queue's
    // call; its events follow from the event loop. False when the user is busy: in a conversation
    // (held ones too) or dialling. A call that only rings the user does not stand in the way: it
    // stops ringing there and is a missed call, as when nobody takes it.
    bool putThrough(const Party &caller);
    // the calls under way, by reference
    QStringList calls() const { return m_calls.keys(); }

signals:
    // a call reached that state ("Alerting_ST", "Connect_ST", "Release_ST", ...)
    void stateSent(QString cr, QString state);
    // the phone the user's own call reaches shows that state now ("RING", "CALL", "FREE")
    void farEndState(QString number, QString phoneState);
    // the user handed a call on to that number: its caller rings there now, or talks there when
    // the user's call to that number was answered already
    void handedOn(QString number, QString callerNumber, QString callerName, bool answered);

private:
    struct Call
    {
        QString cr;
        Party calling;
        Party called;
        bool outgoing = false;
        bool connected = false;
        bool held = false;
        bool servedCaller = false; // the far end never hangs up by itself
        qint64 connectedAtMs = 0;
        QString start;
    };

    // the request about one of the demo's calls goes to handler, any other to whoever handled it
    // before
    void handleOwn(const char *request, void (PeerDemoCalls::*handler)(PbxPeerSession *, const PeerElement &));
    void onDial(PbxPeerSession *session, const PeerElement &request);
    // a dial of a taken space of the parking: the parked call is the user's again
    bool takeOffParking(const QString &number);
    void onCallEnd(PbxPeerSession *session, const PeerElement &request);
    void onParkInto(PbxPeerSession *session, const PeerElement &request);
    void onRedirect(PbxPeerSession *session, const PeerElement &request);
    void onHold(PbxPeerSession *session, const PeerElement &request);
    void onRetrieve(PbxPeerSession *session, const PeerElement &request);
    void onTransfer(PbxPeerSession *session, const PeerElement &request);
    // the caller of the held call and the party of the second call talk with each other now
    void join(const QString &heldCr, const QString &secondCr);
    // the reference of the call on hold, empty when none is
    QString heldCall() const;
    // the party the user talks with
    static const Party &other(const Call &call) { return call.outgoing ? call.called : call.calling; }
    // a call that leaves the user by the user's act counts as taken
    void markTaken(const QString &cr);
    Call newCall(const Party &calling, const Party &called, bool outgoing, bool servedCaller = false);
    // the user talks, holds a call or dials
    bool busy() const;
    void send(const Call &call, const QString &state, const QString &releaseSource = QString());
    void connect(const QString &cr);
    void release(const QString &cr, const QString &source);
    // one step of a call later, if the call is still there then
    void later(int ms, const QString &cr, void (PeerDemoCalls::*step)(const QString &));
    void hangUpByColleague(const QString &cr) { release(cr, QStringLiteral("Remote")); }
    void missed(const QString &cr) { release(cr, QStringLiteral("Remote")); }
    void ringLater();

    PbxPeer *m_peer;
    PeerSync *m_history;
    QString m_userId;
    Party m_user;
    QVector<Party> m_colleagues;
    QHash<QString, QString> m_names;
    Timing m_timing;
    QRandomGenerator m_random;
    QTimer *m_incoming;
    QHash<QString, Call> m_calls;
    PeerPark *m_park = nullptr;
    QString m_parking;
    int m_nextCr = 9001;
};
