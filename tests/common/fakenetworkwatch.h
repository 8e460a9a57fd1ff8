#pragma once
// The machine's network as a test sets it: the program's own watch interface, fed by the test
// (an address gone, the network back), so that what the SIP side does with it shows at the peer.

#include "networkwatch.h"

class FakeNetworkWatch : public NetworkWatch
{
public:
    void setWatching(bool on) override { m_watching = on; }
    bool isWatching() const override { return m_watching; }
    bool reachable() const override { return m_reachable; }

    // the network changes as the kernel would report it: told only while watched
    void change(bool reachable)
    {
        m_reachable = reachable;
        if (m_watching)
            emit changed();
    }

private:
    bool m_watching = false;
    bool m_reachable = true;
};
