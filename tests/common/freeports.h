#pragma once
// A port that is free for both UDP and TCP on an address, for a peer the test starts (SIP
// peers listen on both with one number). Never the standard SIP port.

#include <QHostAddress>
#include <QTcpServer>
#include <QUdpSocket>

namespace FreePorts {

inline quint16 udpAndTcp(const QHostAddress &address = QHostAddress::LocalHost)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        QUdpSocket udp;
        if (!udp.bind(address, 0))
            continue;
        const quint16 port = udp.localPort();
        if (port == 5060 || port == 5061)
            continue;
        QTcpServer tcp;
        if (tcp.listen(address, port))
            return port;
    }
    return 0;
}

} // namespace FreePorts
