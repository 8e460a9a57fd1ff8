#pragma once
// Calls of the demo, played as a PBX plays them for a user whose calls have no phone server: a
// dial of the user rings for a few seconds, the colleague answers and hangs up after a while, or
// the call ends when the user ends it; now and then a colleague calls the user, and a call nobody
// takes ends as a missed call in the history. Every call is also a row of the call history.

#include <QHash>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QVector>

class PbxPeer;
class PbxPeerSession;
class PeerElement;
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
    // the name a dialled number has (a colleague of the book), empty for others
    void setNames(const QHash<QString, QString> &nameOfNumber) { m_names = nameOfNumber; }

    // a colleague calls the user now; returns the call's reference
    QString ringUser();
    // the calls under way, by reference
    QStringList calls() const { return m_calls.keys(); }

signals:
    // a call reached that state ("Alerting_ST", "Connect_ST", "Release_ST", ...)
    void stateSent(QString cr, QString state);

private:
    struct Call
    {
        QString cr;
        Party calling;
        Party called;
        bool outgoing = false;
        bool connected = false;
        qint64 connectedAtMs = 0;
        QString start;
    };

    void onDial(PbxPeerSession *session, const PeerElement &request);
    void onCallEnd(PbxPeerSession *session, const PeerElement &request);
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
    int m_nextCr = 9001;
};
