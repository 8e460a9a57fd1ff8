#pragma once
// Colleagues of the demo who answer the user. A message to one of them brings a typing notice
// from that colleague and, a little later, a reply; while a client is connected one of them now
// and then writes first, or calls while the user is away: a missed call in the history, as the
// PBX records it. Every text and every pause comes from the seed.

#include <QHash>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QVector>

class PbxPeer;
class PbxPeerSession;
class PeerElement;
class PeerSms;
class PeerSync;
class QTimer;

class PeerColleagues : public QObject
{
    Q_OBJECT
public:
    struct Colleague
    {
        QString number; // the extension messages are addressed to
        QString name;
    };

    PeerColleagues(PbxPeer *peer, PeerSms *sms, PeerSync *history, quint32 seed = 1);

    void setColleagues(const QVector<Colleague> &colleagues) { m_colleagues = colleagues; }
    // from a message to its reply; the typing notice comes after a quarter of it
    void setReplyDelay(int ms) { m_replyDelayMs = ms; }
    // the mean time between a colleague's own messages and missed calls while a client is
    // connected; 0: none
    void setChatterPeriod(int ms);

    // one of them writes first, or calls and is missed, now
    void writeFirst();
    void callMissed();

signals:
    // a colleague's reply to the user has gone out
    void replied(QString number, QString text);

private:
    void onRequest(PbxPeerSession *session, const PeerElement &request);
    void reply(const QString &number);
    void chatterLater();
    const Colleague *colleague(const QString &number) const;

    PbxPeer *m_peer;
    PeerSms *m_sms;
    PeerSync *m_history;
    QVector<Colleague> m_colleagues;
    QRandomGenerator m_random;
    QTimer *m_chatter;
    int m_replyDelayMs = 4000;
    int m_chatterPeriodMs = 0;
    // replies on their way, per colleague: one reply answers every message written meanwhile
    QHash<QString, bool> m_replying;
};
