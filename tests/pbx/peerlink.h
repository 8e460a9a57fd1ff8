#pragma once
// The link and its reader in their Connection Thread, connected to the PBX test peer on loopback
// over either transport and past the greeting, for tests that push frames from the PBX and watch
// what the reader relays to the GUI thread; further programs may connect to the same peer and log
// in as other users. The run's folders must be set up (useRunFolders).

#include "appglobals.h"
#include "linkfixture.h"
#include "pbxinfo.h"
#include "pbxpeer.h"

#include <QSettings>
#include <QSslCertificate>
#include <QSslKey>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(PbxPeer::Transport)

namespace {

// How a reader's table of cases starts a row: with its tag, and maybe columns of its own first.
// The table is written once and runs both straight into the reader and through the link.
using RowStart = std::function<QTestData &(const char *tag)>;

inline RowStart plainRows()
{
    return [](const char *tag) -> QTestData & { return QTest::newRow(tag); };
}

// Rows with a first "transport" column: every case over TCP, the one named over the secure
// WebSocket instead.
inline RowStart linkRows(const char *secureCase)
{
    return [secureCase](const char *tag) -> QTestData & {
        if (qstrcmp(tag, secureCase) == 0)
            return QTest::addRow("%s, wss", tag) << PbxPeer::Transport::SecureWebSocket;
        return QTest::addRow("%s, tcp", tag) << PbxPeer::Transport::Tcp;
    };
}

class PeerLink
{
public:
    PeerLink() = default;
    PeerLink(const PeerLink &) = delete;
    PeerLink &operator=(const PeerLink &) = delete;

    ~PeerLink()
    {
        link.reset();
        clients.clear();
        AppGlobals::setWatchdogDisabled(false);
        AppGlobals::setEncryptedXml(false);
        AppGlobals::setAcceptSelfSignedCertificate(false);
        // the next secure run brings a new certificate, which is not a changed PBX
        QSettings().remove(QStringLiteral("PBXCertificatePins"));
    }

    // tlsDir receives the peer's self-signed certificate of the secure transport
    bool open(PbxPeer::Transport transport, const QString &tlsDir,
              const PBXConnect::Intervals &intervals = PBXConnect::Intervals())
    {
        if (!listen(transport, tlsDir))
            return false;
        link = connectClient(Link::Login::StandIn, QString::fromLatin1(kCatalogNumber), intervals);
        if (!link || !peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get")))
            return false;
        // the peer answers the greeting by switching to UTF-8: once the reader has followed, it
        // reads the frames that come next
        return QTest::qWaitFor([] { return PBXInfo::codePage() == QLatin1String("UTF-8"); }, 60000);
    }

    // the peer listening, and the program's settings for its transport
    bool listen(PbxPeer::Transport transport, const QString &tlsDir)
    {
        const bool secure = transport == PbxPeer::Transport::SecureWebSocket;
        if (secure) {
            QSslCertificate certificate;
            QSslKey key;
            // for the address the link connects to
            if (!PbxPeer::generateCertificate(tlsDir, QStringLiteral("127.0.0.1"), &certificate, &key))
                return false;
            peer.setCertificate(certificate, key);
        }
        if (!peer.listen(transport))
            return false;
        AppGlobals::setEncryptedXml(secure);
        AppGlobals::setAcceptSelfSignedCertificate(secure);
        // frames are pushed only by the test; a watchdog round trip would interleave with them
        AppGlobals::setWatchdogDisabled(true);
        PBXInfo::setCodePage(QStringLiteral("IBM852"));
        return true;
    }

    // one more program connecting as the user of catalogNumber (password "secret"): the link in
    // its thread, reading that user's database; null when the database could not be written
    std::unique_ptr<Link> connectClient(Link::Login login, const QString &catalogNumber,
                                        const PBXConnect::Intervals &intervals)
    {
        if (!writeUserData(QStringLiteral("127.0.0.1:%1").arg(peer.port()), 1, QStringLiteral("secret"),
                           catalogNumber))
            return nullptr;
        auto client = std::make_unique<Link>(intervals, login);
        PBXConnect *l = client->link;
        if (catalogNumber != QLatin1String(kCatalogNumber))
            QMetaObject::invokeMethod(
                l, [l, catalogNumber] { l->resetOldConnection(catalogNumber); }, Qt::QueuedConnection);
        client->call(&PBXConnect::initConnection);
        return client;
    }

    // the frame, then one whose relay marks where the frame's relays end, so that a frame that
    // relays nothing is seen to have done so
    void sendFrameThenMark(const QString &module, const QByteArray &inner, const QString &markInner)
    {
        peer.sendDocument(module, QString::fromUtf8(inner));
        peer.sendDocument(module, markInner);
    }

    PbxPeer peer;
    std::unique_ptr<Link> link;
    // further programs a test connects, closed with the fixture
    std::vector<std::unique_ptr<Link>> clients;
};

} // namespace
