// Seeds for the reader's fuzz target: the frames the PBX test peer writes while the real link
// logs in, synchronises a small phone book and both histories and keeps the watchdog, one file
// each, and a libFuzzer dictionary of every element name the module readers know.
//   fuzz_seeds CORPUS_FOLDER DICTIONARY_FILE

#include "../../tests/common/linkfixture.h"
#include "callstaghandler.h"
#include "logtaghandler.h"
#include "parktaghandler.h"
#include "pbxpeer.h"
#include "peerlogin.h"
#include "peersync.h"
#include "qcctaghandler.h"
#include "servicehandler.h"
#include "smstaghandler.h"
#include "statushandler.h"
#include "streamtaghandler.h"
#include "synchandler.h"
#include "syncmsgfactory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool writeDictionary(const QString &path)
{
    const QMetaEnum enums[] = {
        QMetaEnum::fromType<PBXReader::Modules>(),     QMetaEnum::fromType<StreamTagHandler::Stream>(),
        QMetaEnum::fromType<LogTagHandler::Log>(),     QMetaEnum::fromType<SyncHandler::Sync>(),
        QMetaEnum::fromType<StatusHandler::Status>(),  QMetaEnum::fromType<SMSTagHandler::SMS>(),
        QMetaEnum::fromType<CallsTagHandler::Calls>(), QMetaEnum::fromType<ServiceHandler::Service>(),
        QMetaEnum::fromType<QccTagHandler::Qcc>(),     QMetaEnum::fromType<ParkTagHandler::Park>(),
        QMetaEnum::fromType<SyncMsgFactory::SyncMsg>(),
    };
    QSet<QString> names;
    for (const QMetaEnum &e : enums) {
        for (int i = 0; i < e.keyCount(); ++i)
            names.insert(QString::fromLatin1(e.key(i)));
    }
    QStringList sorted = names.values();
    sorted.sort();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const char *markup : {"<VEXIL>", "</VEXIL>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                               "<?xml version=\"1.0\" encoding=\"IBM852\"?>", "<![CDATA[", "]]>", "<!--", "-->",
                               "&amp;", "&lt;", "&#", "/>"})
        file.write(QByteArray("\"") + QByteArray(markup).replace("\"", "\\\"") + "\"\n");
    for (const QString &name : sorted)
        file.write("\"<" + name.toLatin1() + ">\"\n\"</" + name.toLatin1() + ">\"\n");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds CORPUS_FOLDER DICTIONARY_FILE\n");
        return 2;
    }
    const QString corpus = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!writeDictionary(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write the dictionary\n");
        return 1;
    }
    QTemporaryDir home;
    useRunFolders(home, QStringLiteral("fuzz_seeds"));

    PbxPeer peer;
    peer.setRecordFolder(corpus);
    PeerLogin login(&peer);
    PeerLogin::User user;
    user.password = QStringLiteral("secret");
    user.rights << QStringLiteral("Agent") << QStringLiteral("Park");
    login.setUser(QString::fromLatin1(kCatalogNumber), user);
    PeerSync sync(&peer);
    sync.generate(40, 3, 30, 30);
    if (!peer.listen(PbxPeer::Transport::Tcp) || !writeUserData(QStringLiteral("127.0.0.1:%1").arg(peer.port()))) {
        std::fprintf(stderr, "the peer does not listen\n");
        return 1;
    }
    UserInfo::setPassword(QStringLiteral("secret"));

    {
        Link link(PBXConnect::Intervals(), Link::Login::Real);
        // the rounds go on as the controller wires them
        wireSyncWithLink(link.link, link.reader);
        link.call(&PBXConnect::initConnection);
        // the whole round of every data set, then a watchdog exchange and a change event
        const bool synced = waitFor(
            [&] {
                return sync.rowsSent(PeerSync::HistoryMsg) > 30 && !peer.received("Stream", "WDTest").isEmpty();
            },
            30000);
        sync.addContacts(1);
        sync.announceChange(PeerSync::Book);
        waitFor([&] { return peer.received("Sync", "Sync_REQ").size() > 8; }, 5000);
        if (!synced) {
            std::fprintf(stderr, "the link did not synchronise\n");
            return 1;
        }
    }
    std::printf("%d frames in %s\n", int(QDir(corpus).entryList(QDir::Files).size()), qPrintable(corpus));
    return 0;
}
