#pragma once
// The PBX test peer as the session tests start it in their own process.

#include "pbxpeer.h"
#include "peerlogin.h"
#include "peersync.h"

#include <QString>

namespace PeerFixture {

// The test peer on a free port, with one user and a synchronisation module; the peer
// owns both modules. Both are null when the peer could not listen.
struct PeerModules
{
    PeerLogin *login = nullptr;
    PeerSync *sync = nullptr;
};

inline PeerModules servePeer(PbxPeer &peer, const QString &login, const QString &password)
{
    PeerModules modules;
    if (!peer.listen(PbxPeer::Transport::Tcp))
        return modules;
    modules.login = new PeerLogin(&peer);
    PeerLogin::User user;
    user.password = password;
    modules.login->setUser(login, user);
    modules.sync = new PeerSync(&peer);
    return modules;
}

} // namespace PeerFixture
