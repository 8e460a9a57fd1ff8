#pragma once
// The machine's network as the SIP side needs to know it: told when an address comes or goes, a
// link goes up or down or the default route moves, so that the SIP core can take the new
// addresses at once instead of waiting for its timeouts. The Linux watch listens to the kernel's
// routing messages (nothing is polled: a machine whose network stays as it is never wakes the
// program); where the build has none, nothing is ever reported. Tests put a watch of their own in
// its place through the same interface.

#include <QObject>

#include <memory>

class NetworkWatch : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // the machine's own network
    static std::unique_ptr<NetworkWatch> system();

    // Starts or stops watching; nothing is watched (and nothing is open) while stopped.
    virtual void setWatching(bool on) = 0;
    virtual bool isWatching() const = 0;
    // some interface other than loopback is up and has an address
    virtual bool reachable() const = 0;

signals:
    // The addresses, links or routes changed; a burst of changes (a cable plugged, a VPN coming
    // up) gives one signal once the network has settled for a moment.
    void changed();
};
