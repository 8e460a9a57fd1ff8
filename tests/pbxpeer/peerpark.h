#pragma once
// The parking module ("Park") of the test peer: the PBX's list of parkings, the registration
// for one parking's events (answered with its initial state and its parked calls), and calls
// that tests or the demo park on a space and take off it again ("ParkedCall_EV" with the
// parking's new "Parking_EV").

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class PbxPeer;
class PbxPeerSession;
class PeerElement;

class PeerPark : public QObject
{
    Q_OBJECT
public:
    explicit PeerPark(PbxPeer *peer);

    void addParking(const QString &number, int spaceStart, int capacity);
    // a call parked on that space; false when the parking has no such space or it is taken
    bool park(const QString &parking, int space, const QString &parkedNumber, const QString &parkedName,
              const QString &parkerNumber, const QString &parkerName, int waitedSeconds = 0);
    // the call on that space leaves it; false when the space is free
    bool unpark(const QString &parking, int space);
    // the parkings a client on that connection is registered for
    QStringList registrations(PbxPeerSession *session) const { return m_registered.value(session).values(); }
    int parkedCount(const QString &parking) const { return m_parkings.value(parking).calls.size(); }
    // the spaces in use of that parking, in order
    QList<int> takenSpaces(const QString &parking) const { return m_parkings.value(parking).calls.keys(); }
    // the parking's lowest free space, -1 when it is full or unknown
    int freeSpace(const QString &parking) const;
    // the parked party on that space; false when the space holds no call
    bool parkedParty(const QString &parking, int space, QString *number, QString *name) const;

private:
    struct Parked
    {
        QString number;
        QString name;
        QString parkerNumber;
        QString parkerName;
        QDateTime since;
    };
    struct Parking
    {
        QString number;
        int spaceStart = 0;
        int capacity = 0;
        QMap<int, Parked> calls; // space -> call
    };

    void onList(PbxPeerSession *session, const PeerElement &request);
    void onRegister(PbxPeerSession *session, const PeerElement &request);
    void onUnregister(PbxPeerSession *session, const PeerElement &request);
    QString state(const Parking &parking, bool initial) const;
    QString parkedCall(const Parking &parking, int space, bool initial, bool remove) const;
    void sendToRegistered(const QString &parking, const QString &inner);

    PbxPeer *m_peer;
    QMap<QString, Parking> m_parkings;
    QStringList m_order;
    QMap<PbxPeerSession *, QSet<QString>> m_registered;
};
