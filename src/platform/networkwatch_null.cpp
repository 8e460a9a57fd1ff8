#include "networkwatch.h"

namespace {

// no way to learn of changes: the network counts as there, and nothing is ever reported
class NullNetworkWatch : public NetworkWatch
{
public:
    void setWatching(bool on) override { m_watching = on; }
    bool isWatching() const override { return m_watching; }
    bool reachable() const override { return true; }

private:
    bool m_watching = false;
};

} // namespace

std::unique_ptr<NetworkWatch> NetworkWatch::system() { return std::make_unique<NullNetworkWatch>(); }
