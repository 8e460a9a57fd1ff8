#pragma once
// Hands out the request ids ("CId", 1..65535) and matches the PBX's answers to them. Ids rise
// with every request for the whole run and wrap after 65535, skipping those still pending.
// Ids are taken in the link thread, answers reported from the readers, expiry runs on the
// manager's own thread when a pending request is due; one mutex guards the pending map. A tick
// that comes late because the manager's thread stood still (and the link's thread with it, on a
// busy machine) is set once more before a due request is judged unanswered: the answer may have
// come meanwhile and still wait to be read.

#include "typeofreq.h"

#include <QMap>
#include <QMutex>
#include <QObject>

#include <functional>

class StallDeadline;

class REQ_ANS_Manager : public QObject
{
    Q_OBJECT
public:
    static constexpr uint MaxCId = 65535;
    static constexpr qint64 ExpiryMs = 600000;
    // an agent waits at the button for a log-in or pause: the PBX answers those at once or not at all
    static constexpr qint64 AgentExpiryMs = 5000;
    // the PBX answers a group's creation at once or not at all; the operator waits to start again
    static constexpr qint64 GroupCreateExpiryMs = 10000;
    // how long a request of that kind may stay unanswered
    static qint64 expiryMsOf(int kind);
    // the expiry ticks: at most one a second, when the oldest pending request is due
    static constexpr int TickMs = 1000;

    explicit REQ_ANS_Manager(QObject *parent = nullptr);
    ~REQ_ANS_Manager() override;

    int pendingCount() const;
    bool isPending(uint cId) const;
    // the kind a pending request was tracked under (a TypeOfREQ), -1 when none is pending
    int kindOf(uint cId) const;
    // how many requests of that kind wait for their answer
    int pendingOf(TypeOfREQ kind) const;
    // Requests expire by a monotonic clock (ms): a wall clock set forward or back neither ends
    // them all at once nor keeps them for a day. Tests drive the clock instead of waiting ten
    // minutes (monotonicMs() plus what they skip).
    void setClock(std::function<qint64()> nowMs);
    static qint64 monotonicMs();

public slots:
    uint getNewCId(TypeOfREQ kind);
    uint getNewCId();
    void setREQ_ANS_received(int cId, int isError);
    // an answer that carries the PBX's error name (plain text, empty when it gave none)
    void setREQ_ANS_received(int cId, int isError, const QString &reason);
    void resetManager();
    // the phone book's changes still awaited: their answers went with the link that is gone
    // (told to the user then), and a later answer of the same kind is not kept waiting for them
    void forgetBookChanges();
    // the password change still awaited: told to the user with the link that went
    void forgetPasswordChange();

signals:
    void REQ_ANS_Received(QString REQType, int cId, int isError);
    void REQ_Expired(QString REQType, int cId);
    // before REQ_ANS_Received of a refused request: the PBX's error name, plain text, may be empty
    void REQ_Refused(QString REQType, int cId, QString reason);

private slots:
    void checkIfFIFOExpired();

private:
    void planNextTick(qint64 nowMs);
    void planNextTickLater();

    struct REQ_Element
    {
        int kind;
        qint64 createdMs;
    };

    mutable QMutex m_lock;
    QMap<uint, REQ_Element> m_pending;
    // the id handed out last (0 before the first)
    uint m_lastId = 0;
    StallDeadline *m_expiryTimer;
    std::function<qint64()> m_now;
};
