#pragma once
// The test peer's demo: a small company's PBX as a newcomer meets it, the modules a program
// logged in as the demo user talks to. The user is in the book among colleagues with Polish
// names in named departments (PeerDemoBook); the histories hold their calls and conversations of
// the last weeks; presence moves; a few colleagues answer messages, now and then write first or
// call while the user is away (PeerColleagues). As a call-centre agent the user has two queues
// whose calls come and go and a parking on which colleagues park calls from outside that are taken
// off again; as an administrator of conference rooms, two rooms with members. With the demo's
// calls the agent's queues and parking take part in them: a caller the agent takes from a queue
// is put through, a call the user parks waits on the parking and is given back when the user
// dials its space, and a call the user hands on rings at the colleague, who answers; now and then
// a caller rings a colleague of the console's first desktop.
//
// The pbxpeer program's --demo is this; tests make one on a peer of their own, with the pauses
// they need. The caller sets the peer's transport up and has it listen.

#include "peerdemobook.h"

#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QVector>

class PbxPeer;
class PeerColleagues;
class PeerDemoCalls;
class PeerLogin;
class PeerPark;
class PeerQcc;
class PeerRooms;
class PeerSms;
class PeerStatus;
class PeerSync;
class PeerWeb;

class PeerDemo : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString login = QStringLiteral("201");
        QString password = QStringLiteral("demo201");
        int colleagues = 60;
        int calls = 40;
        int messages = 30;
        quint32 seed = 1;
        int presencePeriodMs = 5000;  // 0: presence stays
        int replyDelayMs = 4000;      // from a message to a colleague's reply
        int chatterPeriodMs = 60000;  // colleagues writing first and missed calls; 0: none
        bool agent = false;           // the user is a call-centre agent with a parking
        int agentPeriodMs = 4000;     // calls entering and leaving queues and the parking; 0: none
        bool rooms = false;           // the user administrates two conference rooms
        bool web = false;             // the PBX's web side (the peer must then listen securely)
        bool playCalls = false;       // dials ring and are answered, colleagues call the user
        int incomingCallPeriodMs = 0; // the mean time between colleagues' calls to the user; 0: none
    };

    // the parking of an agent, its first space, its number of spaces, and the space that holds a
    // call from the start; colleagues park calls there and the calls are taken off again, so that
    // it holds a few, from ParkedFew to ParkedMost, and never fills
    static constexpr const char *Parking = "700";
    static constexpr int ParkingFirstSpace = 701;
    static constexpr int ParkingSpaces = 10;
    static constexpr int ParkedSpace = 703;
    static constexpr int ParkedFew = 2;
    static constexpr int ParkedMost = 4;
    // the ids of the two conference rooms
    static constexpr const char *BoardRoom = "1";
    static constexpr const char *BriefingRoom = "2";

    PeerDemo(PbxPeer *peer, const Options &options);

    const PeerDemoBook &book() const { return m_book; }
    PeerLogin *login() const { return m_login; }
    PeerSync *sync() const { return m_sync; }
    PeerStatus *status() const { return m_status; }
    PeerSms *sms() const { return m_sms; }
    PeerColleagues *colleagues() const { return m_colleagues; }
    // the calls the demo plays (with playCalls only)
    PeerDemoCalls *calls() const { return m_calls; }
    PeerQcc *qcc() const { return m_qcc; }
    PeerPark *park() const { return m_park; }
    PeerRooms *rooms() const { return m_rooms; }
    PeerWeb *web() const { return m_web; }

    // One move of an agent's day, as the demo makes one every agentPeriodMs: a call enters or
    // leaves a queue, and now and then a call is parked or taken off the parking.
    void agentStep();
    // the colleagues who park calls (never the user)
    QVector<PeerDemoBook::Person> parkers() const { return m_parkers; }
    // A caller rings that colleague's phone (its presence says so); answered, the colleague talks
    // for a while. False when the number is no colleague's or the demo plays no calls.
    bool ringColleague(const QString &extension, bool answered);
    // that colleague is in a call for a while
    void talkingColleague(const QString &extension);

private:
    void setUpAgent(int periodMs);
    void setUpRooms();
    // the calls of an operator: queue calls put through, the parking, calls handed on, and every
    // periodMs a caller who rings a colleague of the first desktop (0: none)
    void setUpOperatorCalls(int periodMs);
    void phoneState(const PeerDemoBook::Person &person, const QString &state);
    // a call parked by a colleague on the lowest free space: a caller from outside, now and then a
    // colleague; n picks who
    void parkCall(quint32 n, int waitedSeconds = 0);

    PbxPeer *m_peer;
    Options m_options;
    PeerDemoBook m_book;
    PeerLogin *m_login;
    PeerSync *m_sync;
    PeerStatus *m_status;
    PeerSms *m_sms;
    PeerColleagues *m_colleagues;
    PeerDemoCalls *m_calls = nullptr;
    PeerWeb *m_web = nullptr;
    PeerQcc *m_qcc;
    PeerPark *m_park;
    PeerRooms *m_rooms;
    QVector<PeerDemoBook::Person> m_parkers;
    QList<int> m_parkedOrder; // the parking's spaces in use, the longest parked first
    QRandomGenerator m_random;
    QRandomGenerator m_tileRings;
};
