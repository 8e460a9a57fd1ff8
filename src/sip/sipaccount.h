#pragma once
// The softphone's SIP identity: the URI it calls from, the SIP server it talks to and the digest
// credential for that server. It never registers. Incoming INVITEs from the server are handed
// to onIncomingCall, where a subclass creates a sip::Call for the given id and answers it.

#include "sipconfig.h"
#include "siperror.h"

#include <QHostAddress>
#include <QList>

namespace sip {

class Endpoint;

class Account
{
public:
    Account();
    virtual ~Account();
    Account(const Account &) = delete;
    Account &operator=(const Account &) = delete;

    // Throws sip::Error when the identity or the server address do not parse or the endpoint is
    // not started. The newest account created with makeDefault is the one calls use.
    void create(const AccountConfig &config, bool makeDefault = false);
    // created, identity and server parse, and the transports are up
    bool isValid() const;
    AccountInfo getInfo() const;
    const AccountConfig &config() const { return m_config; }

    // host (and port) of the SIP server, and the addresses the host had when the account was
    // created (a name is looked up without blocking; until the answer arrives none)
    QString serverHost() const { return m_serverHost; }
    int serverPort() const { return m_serverPort; }
    QList<QHostAddress> serverAddresses() const { return m_serverAddresses; }

    virtual void onIncomingCall(OnIncomingCallParam &prm);
    virtual void onRegState(OnRegStateParam &prm);

private:
    friend class Endpoint;
    friend struct EndpointPrivate;
    void setServerAddresses(const QList<QHostAddress> &addresses);
    // the local address this host reaches the SIP server from now (empty: none, or not known yet)
    QString localAddress() const;

    AccountConfig m_config;
    bool m_created = false;
    QString m_serverHost;
    int m_serverPort = 0;
    QList<QHostAddress> m_serverAddresses;
    int m_lookupId = -1;
};

} // namespace sip
