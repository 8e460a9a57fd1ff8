#pragma once
// A round trip through the link to the PBX test peer: the link is asked for a watchdog probe
// behind whatever was handed to it before, and the peer reads the requests of one connection in
// the order they were sent. Once the probe has arrived, a request that has not will not come
// from anything that happened before it. There and back: the peer's answer, read behind
// everything the peer sent before it, has reached a thread behind what the link's reader handed
// there before it.

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QTest>

template <typename Peer>
bool linkRoundTrip(QObject *link, Peer &peer, int timeoutMs = NtTry::kShortestLimitMs)
{
    const QString module = QStringLiteral("Stream");
    const QString probe = QStringLiteral("WDTest");
    const int before = peer.received(module, probe).size();
    if (!QMetaObject::invokeMethod(link, "sendWDTest", Qt::QueuedConnection))
        return false;
    return peer.waitForRequest(module, probe, timeoutMs, before + 1);
}

template <typename Reader, typename Peer>
bool peerRoundTrip(QObject *link, Reader *reader, Peer &peer, QObject *context, int timeoutMs = NtTry::kShortestLimitMs)
{
    int answers = 0;
    const QMetaObject::Connection back = QObject::connect(
        reader, &Reader::wdOKSignalRead, context, [&answers] { ++answers; }, Qt::QueuedConnection);
    const bool done = linkRoundTrip(link, peer, timeoutMs)
                      && QTest::qWaitFor([&answers] { return answers > 0; }, timeoutMs);
    QObject::disconnect(back);
    return done;
}
