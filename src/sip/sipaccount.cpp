/*
 * Ties an account to the endpoint: create checks the addresses first, then stores them, enters the
 * account in the endpoint's list and finds the server's IP addresses, at once or through a lookup.
 * Those addresses lead to the local address that reaches the server, which the endpoint uses for
 * media. The endpoint must be started before create. The destructor takes back the lookup and the
 * list entry, and copes with an endpoint that is gone already.
 */
#include "sipcore_p.h"

#include <QDebug>
#include <QHostInfo>

namespace sip {

Account::Account() = default;

Account::~Account()
{
    // An id of -1 means no lookup is waiting, so only one still running is aborted.
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    if (Endpoint *endpoint = Endpoint::instance()) {
        endpoint->d->accounts.removeOne(this);
        if (endpoint->d->account == this)
            endpoint->d->account = nullptr; // calls in progress go on without it
        endpoint->d->adjustIterateRate();
    }
}

void Account::create(const AccountConfig &config, bool makeDefault)
{
    const QString title = QStringLiteral("sip::Account::create");
    Endpoint *endpoint = Endpoint::instance();
    if (!endpoint || !endpoint->isStarted())
        throw Error(Error::NotStarted, title, QStringLiteral("the SIP library is not started"));
    if (m_created)
        throw Error(Error::InvalidState, title, QStringLiteral("the account exists already"));

    // Both addresses are parsed before any member is written, so a throw here leaves the account
    // as it was and create can be called again.
    auto identity = parseAddress(config.idUri);
    if (!identity)
        throw Error(Error::InvalidUri, title, QStringLiteral("the identity %1 is no SIP URI").arg(config.idUri));
    const QString registrar = config.regConfig.registrarUri.isEmpty()
                                  ? QStringLiteral("sip:") + qs(identity->getDomain())
                                  : config.regConfig.registrarUri;
    auto server = parseAddress(registrar);
    if (!server)
        throw Error(Error::InvalidUri, title, QStringLiteral("the SIP server %1 is no SIP URI").arg(registrar));
    if (config.regConfig.registerOnAdd)
        qInfo().noquote() << title << "registration asked for; the softphone never registers";

    m_config = config;
    m_serverHost = qs(server->getDomain());
    m_serverPort = server->getPort();
    m_serverAddresses.clear();

    EndpointPrivate *d = endpoint->d.get();
    // the identity of every call (the library keeps the user and host of it in the From)
    d->core->setPrimaryContact(ss(config.idUri));
    // These settings belong to the core, not to the account: the account created last decides them
    // for all calls. An expiry of 0 turns session timers off.
    const bool timers = config.callConfig.timerSessExpiresSec > 0;
    d->core->enableSessionExpires(timers);
    if (timers) {
        d->core->setSessionExpiresValue(int(config.callConfig.timerSessExpiresSec));
        d->core->setSessionExpiresMinValue(int(config.callConfig.timerMinSESec));
    }

    m_created = true;
    d->accounts << this;
    // The first account becomes the one calls use even when makeDefault is false.
    if (makeDefault || !d->account)
        d->account = this;
    d->adjustIterateRate();
    // QHostAddress is null for anything but a numeric address, which tells a name from an IP.
    const QHostAddress numeric(m_serverHost);
    if (!numeric.isNull()) {
        setServerAddresses({numeric});
    } else {
        // a name: looked up without blocking; INVITEs before the answer are refused
        m_lookupId = QHostInfo::lookupHost(m_serverHost, endpoint, [endpoint](const QHostInfo &info) {
            // The account may be deleted before the answer, so the callback holds no pointer to it
            // and searches the list for the lookup's id instead.
            for (Account *account : qAsConst(endpoint->d->accounts)) {
                if (account->m_lookupId == info.lookupId()) {
                    account->m_lookupId = -1;
                    if (info.error() != QHostInfo::NoError)
                        qWarning().noquote() << "sip::Account::create: the SIP server" << account->m_serverHost
                                             << "has no address:" << info.errorString();
                    // Runs after a failed lookup too: the empty list then clears the local
                    // address.
                    account->setServerAddresses(info.addresses());
                }
            }
        });
    }
}

// The addresses are kept for any account, but only the one calls use may change the endpoint's
// media settings.
void Account::setServerAddresses(const QList<QHostAddress> &addresses)
{
    m_serverAddresses = addresses;
    Endpoint *endpoint = Endpoint::instance();
    if (!endpoint || endpoint->d->account != this)
        return;
    // media leaves through the interface that reaches the server, and says so in its offers
    const QString local = localAddress();
    endpoint->d->setMediaBindAddress(local);
    endpoint->d->networkLocalAddress = local;
}

QString Account::localAddress() const
{
    // A server may have several addresses, and this host need not reach all of them: the first
    // with a local address towards it wins.
    for (const QHostAddress &address : m_serverAddresses) {
        const QString local = localAddressTowards(address, m_serverPort);
        if (!local.isEmpty())
            return local;
    }
    return QString();
}

bool Account::isValid() const
{
    // A server name still being looked up does not count here: the account can be valid while it
    // has no server address yet.
    Endpoint *endpoint = Endpoint::instance();
    return m_created && endpoint && endpoint->transportsUp();
}

AccountInfo Account::getInfo() const
{
    AccountInfo info;
    Endpoint *endpoint = Endpoint::instance();
    // The id is the position in the endpoint's list, so it drops by one when an earlier account is
    // removed.
    info.id = m_created && endpoint ? endpoint->d->accounts.indexOf(const_cast<Account *>(this)) : -1;
    info.isDefault = endpoint && endpoint->d->account == this;
    info.uri = m_config.idUri;
    info.regIsConfigured = false;
    info.regIsActive = false;
    info.regStatus = 0;
    info.regStatusText = QStringLiteral("not registering");
    info.onlineStatus = m_created;
    info.onlineStatusText = m_created ? QStringLiteral("Online") : QStringLiteral("Offline");
    return info;
}

void Account::onIncomingCall(OnIncomingCallParam &) {}
void Account::onRegState(OnRegStateParam &) {}

} // namespace sip
