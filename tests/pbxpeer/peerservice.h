#pragma once
// The "Service" module of the test peer: the user's do-not-disturb and call forwarding.
//
// "Register_REQ" is answered and followed by a "Refresh_EV" with the DND state and the forwarding
// in the form of the PBX type the peer announces: "FwdAll", "FwdOnBusy" and "FwdNoAnswer" for
// "VUQ", one "Fwd" group for a type beginning with "JOQ", "KVO" or "WUX", no forwarding for any
// other. A "Set_REQ" is kept as received, answered, applied, and the groups it carried are
// announced with their new values as a "Change_EV" to every registered connection. A test can
// refuse the next requests, set the state without a request and send a refresh at any time.

#include <QObject>
#include <QSet>
#include <QString>

class PbxPeer;
class PbxPeerSession;
class PeerElement;

class PeerService : public QObject
{
    Q_OBJECT
public:
    struct OnOffNumber
    {
        bool on = false;
        QString number;
        int ringTime = 0;
    };
    struct JoqForwarding
    {
        bool on = false;
        QString status = QStringLiteral("Immediate");
        QString type = QStringLiteral("All");
        int ringCount = 0;
        QString number;
    };

    explicit PeerService(PbxPeer *peer);

    bool dnd() const { return m_dnd; }
    void setDnd(bool on) { m_dnd = on; }
    JoqForwarding joq() const { return m_joq; }
    void setJoq(const JoqForwarding &fwd) { m_joq = fwd; }
    OnOffNumber fwdAll() const { return m_all; }
    OnOffNumber fwdBusy() const { return m_busy; }
    OnOffNumber fwdNoAnswer() const { return m_noAnswer; }
    void setVuq(const OnOffNumber &all, const OnOffNumber &busy, const OnOffNumber &noAnswer);

    // the next "Set_REQ" requests are answered with this error and change nothing; empty accepts
    void setRefuseWith(const QString &error) { m_refuse = error; }
    // the whole state as a "Refresh_EV", to every registered connection
    void sendRefresh();
    int refreshesSent() const { return m_refreshesSent; }

private:
    void onRegister(PbxPeerSession *session, const PeerElement &request);
    void onSet(PbxPeerSession *session, const PeerElement &request);
    // the groups of the state: all of them, or those named
    QString groups(const QSet<QString> &only) const;
    bool isVuq() const;
    bool isJoq() const;

    PbxPeer *m_peer;
    QSet<PbxPeerSession *> m_registered;
    bool m_dnd = false;
    JoqForwarding m_joq;
    OnOffNumber m_all;
    OnOffNumber m_busy;
    OnOffNumber m_noAnswer;
    QString m_refuse;
    int m_refreshesSent = 0;
};
