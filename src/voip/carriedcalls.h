#pragma once
// Which of the PBX's call references each SIP call of the softphone carries. The PBX puts every
// call of the user's that it connects, dials or holds while a SIP call of the softphone runs on
// that one SIP call (a consultation call beside a held one, a swap between them); a SIP call the
// softphone let go for a new one keeps the references it carried. When the PBX has released the
// last reference a SIP call carried, nothing needs that call any more: it must end at once, or it
// would keep the microphone open with nothing on screen.
//
// The calls are only named here, never touched: whoever ends or deletes one forgets it first.

#include <QList>
#include <QString>
#include <QStringList>

class MyCall;

class CarriedCalls
{
public:
    // the call carries the reference from now on (no other call carries it any more)
    void carry(MyCall *call, const QString &cr);
    bool isCarried(const QString &cr) const;
    bool carriesAny(const MyCall *call) const;
    QStringList referencesOf(const MyCall *call) const;
    // The PBX has released the reference: the calls that carried it and now carry nothing.
    // They are forgotten here.
    QList<MyCall *> release(const QString &cr);
    // the call ended or its object goes
    void forget(const MyCall *call);
    // every call that carries a reference, the own one included
    QList<MyCall *> calls() const;

private:
    struct Entry
    {
        MyCall *call = nullptr;
        QStringList references;
    };
    QList<Entry> m_entries;
};
