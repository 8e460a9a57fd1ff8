/*
 * Watches the kernel's routing messages and reports address, link and route changes as one delayed
 * signal. Switching on opens a netlink socket whose notifier calls readMessages from the event
 * loop; that drains the socket, asks counts about each message and starts the settle timer if one
 * mattered. The timer's timeout is the changed signal itself. The descriptor doubles as the state:
 * it is -1 whenever nothing is watched.
 */
#include "networkwatch.h"

#include <QDebug>
#include <QHash>
#include <QNetworkInterface>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// the changes of one plug or switch come within a moment; they are told once, after it
constexpr int kSettleMs = 1500;

class NetlinkNetworkWatch : public NetworkWatch
{
public:
    NetlinkNetworkWatch()
    {
        m_settle.setSingleShot(true);
        m_settle.setInterval(kSettleMs);
        connect(&m_settle, &QTimer::timeout, this, &NetworkWatch::changed);
    }
    ~NetlinkNetworkWatch() override { close(); }

    void setWatching(bool on) override
    {
        // A repeated call changes nothing. After a failed open the descriptor is -1 again, so a
        // later call with true makes a new attempt.
        if (on == isWatching())
            return;
        if (on)
            open();
        else
            close();
    }
    bool isWatching() const override { return m_fd >= 0; }

    // Asks the system anew at each call and works without watching. An interface must be running
    // as well as up, and a link-local address alone does not count.
    bool reachable() const override
    {
        for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
            const auto flags = interface.flags();
            if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
                || (flags & QNetworkInterface::IsLoopBack))
                continue;
            for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
                if (!entry.ip().isNull() && !entry.ip().isLinkLocal())
                    return true;
            }
        }
        return false;
    }

private:
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_settle;
    // the up and running flags of each link as last told: the kernel also reports a link whose
    // flags stayed (a wireless card's scans among others), which changes nothing here
    QHash<int, unsigned> m_linkFlags;

    void open()
    {
        // Non-blocking, because readMessages reads until nothing is left and would otherwise hang
        // the event loop on its last recv.
        m_fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
        if (m_fd < 0) {
            qWarning() << "NetworkWatch::setWatching" << "no routing socket:" << std::strerror(errno);
            return;
        }
        sockaddr_nl local{};
        local.nl_family = AF_NETLINK;
        local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local) < 0) {
            qWarning() << "NetworkWatch::setWatching" << "the routing messages cannot be had:" << std::strerror(errno);
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        // Flags from an earlier watch may be out of date, so each link's first message after a
        // start counts as a change.
        m_linkFlags.clear();
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readMessages(); });
    }

    void close()
    {
        // Stopping the timer drops a change not yet told. The notifier goes before the descriptor
        // is closed, so it never watches a closed number or one the system has given out again.
        m_settle.stop();
        m_notifier.reset();
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    void readMessages()
    {
        alignas(nlmsghdr) char buffer[16384];
        bool changedNow = false;
        for (;;) {
            const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (got < 0) {
                // ENOBUFS: messages were lost, so something changed
                if (errno == ENOBUFS)
                    changedNow = true;
                else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    qWarning() << "NetworkWatch" << "the routing socket failed:" << std::strerror(errno);
                if (errno == EINTR)
                    continue;
                break;
            }
            // the messages one after another, each within what was read
            size_t at = 0;
            while (at + sizeof(nlmsghdr) <= size_t(got)) {
                const auto *message = reinterpret_cast<const nlmsghdr *>(buffer + at);
                // A length below the header's size would keep the loop from advancing properly,
                // and one beyond the rest of the buffer would lead counts past what was read.
                if (message->nlmsg_len < sizeof(nlmsghdr) || message->nlmsg_len > size_t(got) - at)
                    break;
                if (counts(message))
                    changedNow = true;
                // Messages start at aligned offsets: one of 29 bytes is followed by the next at
                // 32.
                at += NLMSG_ALIGN(message->nlmsg_len);
            }
        }
        // Starting a running timer begins its wait again. Changes at 0, 1000 and 2000 ms thus give
        // one signal, at about 3500 ms.
        if (changedNow)
            m_settle.start();
    }

    bool counts(const nlmsghdr *message)
    {
        switch (message->nlmsg_type) {
        case RTM_NEWADDR:
        case RTM_DELADDR:
            return true;
        case RTM_NEWROUTE:
        case RTM_DELROUTE: {
            // The length is checked before the body is looked at, as a message may be too short to
            // hold the structure its type promises.
            if (message->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg)))
                return false;
            // the main table's routes (the default route above all), not the local table's
            const auto *route = static_cast<const rtmsg *>(NLMSG_DATA(message));
            return route->rtm_table == RT_TABLE_MAIN;
        }
        case RTM_NEWLINK:
        case RTM_DELLINK: {
            if (message->nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg)))
                return false;
            const auto *link = static_cast<const ifinfomsg *>(NLMSG_DATA(message));
            // A removed link is remembered as having no flags, so removing one that was already
            // down is no change.
            const unsigned flags = message->nlmsg_type == RTM_DELLINK ? 0u : link->ifi_flags & (IFF_UP | IFF_RUNNING);
            const auto known = m_linkFlags.constFind(link->ifi_index);
            // Compared before the insert, which overwrites the old value. A link known as up and
            // running that is reported so again gives false; once it loses IFF_RUNNING, as with a
            // pulled cable, the flags differ and it counts.
            const bool same = known != m_linkFlags.constEnd() && *known == flags;
            m_linkFlags.insert(link->ifi_index, flags);
            return !same;
        }
        default:
            return false;
        }
    }
};

} // namespace

std::unique_ptr<NetworkWatch> NetworkWatch::system() { return std::make_unique<NetlinkNetworkWatch>(); }
