#pragma once
// The softphone's SIP account: it never registers, answers every call the SIP server sends at
// once (the layer refuses calls from elsewhere before they get here) and keeps the calls it
// answered until they end.

#include "sipaccount.h"

#include <QList>

class MyCall;

class MyAccount : public sip::Account
{
public:
    MyAccount();
    // deletes the calls still in the list, which ends them
    ~MyAccount() override;

    void onIncomingCall(sip::OnIncomingCallParam &prm) override;
    void onRegState(sip::OnRegStateParam &prm) override;

    void removeCall(MyCall *call);
    const QList<MyCall *> &calls() const { return m_calls; }

private:
    QList<MyCall *> m_calls;
};
