#pragma once
// The "Status" module of the test peer: presence of the subscribers of the generated phone book.
//
// "Register_REQ" is answered and followed by one "Refresh_EV" per subscriber (phone state,
// do-not-disturb, application state and info text, custom state, mobile; a door state instead of
// the application fields for door phones), each in its own document. The user's own "Update_REQ"
// is answered and announced to every registered connection as a "Change_EV" of the user's id
// (or of the "Id" the request names). A test makes one subscriber change with changeSubscriber;
// the demo lets a few subscribers change every few seconds (setMovePeriod).
//
// Every state comes from the seed: the same seed gives the same presence and the same changes.

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

class PbxPeer;
class PbxPeerSession;
class PeerElement;
class PeerLogin;
class PeerSync;
class QTimer;

class PeerStatus : public QObject
{
    Q_OBJECT
public:
    struct Presence
    {
        QString id;
        // element name -> text; an element that is absent is not sent
        QMap<QString, QString> fields;

        // the event element with "Id" and the fields in the PBX's order
        QString event(const QString &name) const;
    };

    // book: the subscribers; login: whose connection an "Update_REQ" came from (without it only
    // a request naming its "Id" is announced)
    PeerStatus(PbxPeer *peer, PeerSync *book, PeerLogin *login = nullptr, quint32 seed = 1);

    // forgets every change and starts the presence and the changes anew from the seed
    void setSeed(quint32 seed);

    // a tenth of the subscribers are door phones
    static bool isDoorPhone(const QString &id);
    // the ids a refresh covers: the book's subscribers, then users who published their state
    QStringList subscribers() const;
    // what the peer holds for that id now
    Presence presence(const QString &id) const;

    // the subscriber's next state (phone state and application or door state) as a "Change_EV"
    // to every registered connection; returns what was announced
    Presence changeSubscriber(const QString &id);
    // those fields of the subscriber's presence, written as given, as a "Change_EV" to every
    // registered connection
    void announceFields(const QString &id, const QMap<QString, QString> &fields)
    {
        announce(Presence{id, fields});
    }
    // demo: every periodMs three subscribers change; 0 stops
    void setMovePeriod(int periodMs);
    // The presence of that subscriber is the user's own, as the PBX keeps it: until the user
    // publishes a state the phone is free and the user available; the demo's moves pass it by.
    void leaveToUser(const QString &id)
    {
        m_users.insert(id);
        m_seeded.remove(id);
    }
    // the info texts the subscribers write (besides none), each set a few hours ago, in place of
    // the texts with markup, quotes and line breaks that tests meet; forgets every change
    void setInfoTexts(const QStringList &texts);
    // Works out the seeded presence of every subscriber of the book now, before a client comes:
    // a refresh of a big book then writes what is kept instead of drawing it anew. (Without it
    // each subscriber's is kept when first drawn.)
    void prepare();

    int refreshesSent() const { return m_refreshesSent; }
    int changesSent() const { return m_changesSent; }

private:
    void onRegister(PbxPeerSession *session, const PeerElement &request);
    void onUnregister(PbxPeerSession *session, const PeerElement &request);
    void onUpdate(PbxPeerSession *session, const PeerElement &request);
    void answer(PbxPeerSession *session, const PeerElement &request);
    void announce(const Presence &change);
    // What the seed gives a subscriber, drawn once and kept: the presence, and when its info text
    // was set, in seconds before the moment it is sent (-1: no such time, or a fixed one in
    // fields).
    struct Seeded
    {
        Presence presence;
        int infoAgeS = -1;
    };
    const Seeded &seeded(const QString &id) const;
    Seeded draw(const QString &id) const;
    // the local time some seconds before one moment
    class Clock
    {
    public:
        Clock();
        QString before(int seconds) const;

    private:
        QDateTime m_now;
        // the local time as if it were UTC, where the local offset is the same over the last hours
        // an info text's time reaches back (so the local times need no look-up of their zone)
        QDateTime m_wall;
        bool m_steady = false;
    };
    Presence presence(const QString &id, const Clock &clock) const;

    PbxPeer *m_peer;
    PeerSync *m_book;
    PeerLogin *m_login;
    quint32 m_seed = 1;
    QRandomGenerator m_moves;
    QTimer *m_moveTimer;
    // presence that differs from the seeded one, merged field by field
    QMap<QString, Presence> m_changed;
    QSet<PbxPeerSession *> m_registered;
    QSet<QString> m_users;
    QStringList m_infoTexts;
    // by id; forgotten when the seed, the info texts or the user's own ids change
    mutable QHash<QString, Seeded> m_seeded;
    int m_refreshesSent = 0;
    int m_changesSent = 0;
};
