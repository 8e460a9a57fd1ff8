#pragma once
// A port that is free for both UDP and TCP on an address, for a peer the test starts (SIP
// peers listen on both with one number). Never the standard SIP port.

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSet>
#include <QStringList>
#include <QTcpServer>
#include <QUdpSocket>
#include <QtEndian>

#include <unistd.h>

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

// Whether the process itself holds a socket bound to the port (a listening one for TCP), on any
// address, IPv4 or IPv6: its open files name their sockets' inodes, which the kernel's tables
// show beside each socket's address. A socket of another process on that port does not count.
inline bool boundBy(qint64 pid, quint16 port, bool tcp)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    QSet<QByteArray> inodes;
    for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64];
        const QByteArray path = QFile::encodeName(fds + QLatin1Char('/') + fd);
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        const QByteArray link(target, length > 0 ? int(length) : 0);
        if (link.startsWith("socket:[") && link.endsWith(']'))
            inodes.insert(link.mid(8, link.size() - 9));
    }
    if (inodes.isEmpty())
        return false;
    const QByteArray portHex = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    const QStringList tables = tcp ? QStringList{QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")}
                                   : QStringList{QStringLiteral("/proc/net/udp"), QStringLiteral("/proc/net/udp6")};
    for (const QString &path : tables) {
        QFile table(path);
        if (!table.open(QIODevice::ReadOnly))
            continue;
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode
        for (const QByteArray &row : table.readAll().split('\n')) {
            const QList<QByteArray> cols = row.simplified().split(' ');
            if (cols.size() > 9 && cols.at(1).endsWith(portHex) && (!tcp || cols.at(3) == "0A")
                && inodes.contains(cols.at(9)))
                return true;
        }
    }
    return false;
}

} // namespace FreePorts
