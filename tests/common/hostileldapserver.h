#pragma once
// A directory server of the tests' own, for answers slapd cannot be made to send.

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A server on loopback that accepts one connection, grants the first request (the bind) and
// answers the second (the search) either with the start of a message it announces as 2 GB long,
// then keeps silent until it is destroyed, or with search entries of a hostile shape for as long
// as the client takes them: entries of 1 MB values, entries full of empty values (one of 500,000
// or many of 10,000), of 300,000 one-byte values, or of 80,000 attribute names.
class HostileLdapServer
{
public:
    enum Answer
    {
        OneHugeMessage,
        EndlessEntries,
        EmptyValues,
        SmallEntriesOfEmptyValues,
        OneByteValues,
        ManyNames
    };
    explicit HostileLdapServer(Answer answer = OneHugeMessage) : m_answer(answer)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_listener, 1) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~HostileLdapServer()
    {
        m_done = true;
        ::shutdown(m_listener, SHUT_RDWR);
        const int client = m_client.load();
        if (client >= 0)
            ::shutdown(client, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    int port() const { return m_port; }
    int entriesSent() const { return m_entriesSent.load(); }

private:
    // BER: a tag with its length (short form below 128, else the four-byte long form), then the
    // contents
    static QByteArray tagged(unsigned char tag, const QByteArray &contents)
    {
        QByteArray out(1, char(tag));
        const quint32 length = quint32(contents.size());
        if (length < 0x80) {
            out += char(length);
        } else {
            out += char(0x84);
            for (int shift = 24; shift >= 0; shift -= 8)
                out += char((length >> shift) & 0xff);
        }
        return out + contents;
    }
    // an attribute: its name and its set of values
    static QByteArray attribute(const QByteArray &name, const QByteArray &encodedValues)
    {
        return tagged(0x30, tagged(0x04, name) + tagged(0x31, encodedValues));
    }
    // a SearchResultEntry message of the given attributes
    static QByteArray entryMessage(int messageId, int n, const QByteArray &attributes)
    {
        const QByteArray entry =
            tagged(0x64, tagged(0x04, "cn=Person " + QByteArray::number(n) + ",dc=example,dc=com") + tagged(0x30, attributes));
        return tagged(0x30, QByteArray("\x02\x01", 2) + char(messageId) + entry);
    }
    static QByteArray repeatedValues(int count, const QByteArray &value)
    {
        const QByteArray one = tagged(0x04, value);
        QByteArray values;
        values.reserve(one.size() * count);
        for (int i = 0; i < count; ++i)
            values += one;
        return values;
    }
    // the n-th entry of the answer (each of the same size as the first)
    QByteArray entryOf(int messageId, int n) const
    {
        switch (m_answer) {
        case EmptyValues:
            return entryMessage(messageId, n, attribute("telephoneNumber", repeatedValues(500000, QByteArray())));
        case SmallEntriesOfEmptyValues:
            return entryMessage(messageId, n, attribute("telephoneNumber", repeatedValues(10000, QByteArray())));
        case OneByteValues:
            return entryMessage(messageId, n, attribute("telephoneNumber", repeatedValues(300000, "7")));
        case ManyNames: {
            QByteArray attributes;
            for (int a = 0; a < 80000; ++a)
                attributes += attribute("a" + QByteArray::number(a), tagged(0x04, "7"));
            return entryMessage(messageId, n, attributes);
        }
        default:
            // about 1 MB: one "cn" whose value is that long
            return entryMessage(messageId, n, attribute("cn", tagged(0x04, QByteArray(1024 * 1024, 'a' + n % 26))));
        }
    }
    // reads one request (an LDAP message of a short length form, as the client's are) and returns
    // its message id
    static int readRequest(int fd)
    {
        unsigned char head[2];
        if (::recv(fd, head, 2, MSG_WAITALL) != 2)
            return -1;
        int length = head[1];
        if (length & 0x80) {
            const int bytes = length & 0x7f;
            unsigned char extra[4] = {};
            if (bytes > 4 || ::recv(fd, extra, bytes, MSG_WAITALL) != bytes)
                return -1;
            length = 0;
            for (int i = 0; i < bytes; ++i)
                length = (length << 8) | extra[i];
        }
        QByteArray body(length, '\0');
        if (::recv(fd, body.data(), length, MSG_WAITALL) != length || body.size() < 3)
            return -1;
        // INTEGER message id, one byte for the first few requests
        return static_cast<unsigned char>(body.at(2));
    }
    void serve()
    {
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0)
            return;
        const int bindId = readRequest(fd);
        const unsigned char granted[] = {0x30, 0x0c, 0x02, 0x01, static_cast<unsigned char>(bindId), 0x61, 0x07,
                                         0x0a, 0x01, 0x00, 0x04, 0x00, 0x04, 0x00};
        ::send(fd, granted, sizeof granted, MSG_NOSIGNAL);
        const int searchId = readRequest(fd);
        m_client = fd;
        if (m_answer != OneHugeMessage) {
            // the entries differ in their names only: one is made, the others take its shape
            const QByteArray entry = entryOf(searchId, 0);
            for (int n = 0; !m_done; ++n) {
                if (::send(fd, entry.constData(), size_t(entry.size()), MSG_NOSIGNAL) != entry.size())
                    break;
                ++m_entriesSent;
            }
            m_client = -1;
            ::close(fd);
            return;
        }
        // a SEQUENCE of 0x7fffffff bytes: message id, then a search entry that never ends
        const unsigned char huge[] = {0x30, 0x84, 0x7f, 0xff, 0xff, 0xff, 0x02, 0x01,
                                      static_cast<unsigned char>(searchId), 0x64, 0x84, 0x7f, 0xff, 0xff, 0xf0};
        ::send(fd, huge, sizeof huge, MSG_NOSIGNAL);
        const QByteArray filler(64 * 1024, 'x');
        ::send(fd, filler.constData(), filler.size(), MSG_NOSIGNAL);
        while (!m_done) {
            char sink[512];
            if (::recv(fd, sink, sizeof sink, MSG_DONTWAIT) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::close(fd);
    }

    const Answer m_answer;
    std::atomic<int> m_client{-1};
    std::atomic<int> m_entriesSent{0};
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};
