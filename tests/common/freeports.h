#pragma once
// A port that is free for both UDP and TCP on an address, for a peer the test starts (SIP
// peers listen on both with one number). Never the standard SIP port.

#include <QFile>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QUdpSocket>
#include <QtEndian>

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

// whether some socket of any process is bound to the address and port (a listening one for TCP)
inline bool bound(const QHostAddress &address, quint16 port, bool tcp)
{
    QFile table(tcp ? QStringLiteral("/proc/net/tcp") : QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QString local = QStringLiteral("%1:%2")
                              .arg(qbswap(address.toIPv4Address()), 8, 16, QLatin1Char('0'))
                              .arg(port, 4, 16, QLatin1Char('0'))
                              .toUpper();
    for (const QString &row : QString::fromLatin1(table.readAll()).split(QLatin1Char('\n'))) {
        const QStringList cols = row.simplified().split(QLatin1Char(' '));
        if (cols.size() > 3 && cols.at(1) == local && (!tcp || cols.at(3) == QLatin1String("0A")))
            return true;
    }
    return false;
}

} // namespace FreePorts
