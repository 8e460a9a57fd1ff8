// The "Park" module: its three requests, and the parking list, parking states, parked calls
// and answers read from frames, straight from the bytes and over the link from the PBX test peer.

#include "offlinelink.h"
#include "parktagwriter.h"
#include "pbxinfo.h"
#include "pbxpeersession.h"
#include "pbxreader.h"
#include "peerlink.h"
#include "req_ans_manager.h"
#include "requestshape.h"
#include "userinfo.h"

#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// A frame as the reader gets it, on one line and without an XML header.
QByteArray parkFrame(const QByteArray &inner)
{
    return "<VEXIL><Park>" + inner + "</Park></VEXIL>";
}

// Turns the event into one line so that events of different kinds can be compared in a single
// list. Empty fields stay visible as gaps: an event with nothing filled in ends in "parked=/
// parker=/".
QString describe(const ParkCallEvItem &c)
{
    return QStringLiteral("parked call: initial=%1 remove=%2 parking=%3 space=%4 wait=%5 parked=%6/%7 parker=%8/%9")
        .arg(c.initial ? "true" : "false")
        .arg(c.remove ? "true" : "false")
        .arg(c.parking, c.space)
        .arg(c.waitTime)
        .arg(c.parkedNumber, c.parkedName, c.parkerNumber, c.parkerName);
}

// Everything the reader relays and the tracker reports, in order, as the receiver's thread gets
// it; what reaches another thread than the GUI thread is noted as such.
void noteRelays(PBXReader *reader, REQ_ANS_Manager *manager, QObject *receiver, QStringList *seen)
{
    // The list is captured by pointer and each connection below keeps its own copy of this lambda,
    // so the list must stay alive while signals can still arrive.
    const auto note = [seen](const QString &what) {
        // The extra entry makes the list longer than expected, so a delivery in the wrong thread
        // fails the comparison even if its content is right.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            *seen << QStringLiteral("off the GUI thread:");
        *seen << what;
    };
    // Passing the receiver as context lets Qt choose: a direct call when the signal is emitted in
    // the receiver's thread, a queued one otherwise.
    QObject::connect(reader, &PBXReader::addParking, receiver, [note](const QString &n, const QString &s, int c) {
        note(QStringLiteral("parking: %1 %2 %3").arg(n, s).arg(c));
    });
    QObject::connect(reader, &PBXReader::recvPark_EV, receiver,
                     [note](const QString &p, int n, int c, const QString &s) {
                         // The quotes make an empty last field visible as ''.
                         note(QStringLiteral("state: %1 %2 %3 '%4'").arg(p).arg(n).arg(c).arg(s));
                     });
    QObject::connect(reader, &PBXReader::recvParkedCallEv, receiver,
                     [note](const ParkCallEvItem &c) { note(describe(c)); });
    QObject::connect(manager, &REQ_ANS_Manager::REQ_ANS_Received, receiver,
                     [note](const QString &, int id, int error) {
                         note(QStringLiteral("answered: %1 error=%2").arg(id).arg(error));
                     });
}

// ids the table's answers carry are pending, as they would be after their requests
void takeIdsUpTo12(REQ_ANS_Manager &manager)
{
    // Takes ids until 12 or a higher one comes back. The read cases use id 12 for the answers that
    // must be reported.
    while (manager.getNewCId() < 12) {
    }
}

// A reader with its handlers and a real request tracker; everything it relays or reports is
// noted in order.
struct ParkReader
{
    // The thread, mutex and manager are declared before the reader because it receives their
    // addresses; members are destroyed in reverse order, so they outlive it.
    QThread thread;
    QMutex mutex;
    REQ_ANS_Manager manager;
    PBXReader reader;
    QStringList seen;

    ParkReader()
    {
        reader.setupThread(&thread, &manager, &mutex);
        reader.initHandlers();
        // The reader serves as its own receiver. The tests that use this struct look at the list
        // right after parsing, without running an event loop, so the notes have to arrive by
        // direct calls.
        noteRelays(&reader, &manager, &reader, &seen);
    }
};

} // namespace

// Requests are checked as raw bytes and through an offline link, incoming frames through a bare
// reader and through a peer link. Both ways of reading share one table of cases, so a new case
// added there runs in each of them.
class tst_Park : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // The documents are written inside the test functions, not in data functions, so setting the
    // code page and user id here is early enough. The 77 reappears as Id in the register and
    // unregister requests.
    void init()
    {
        PBXInfo::setCodePage(QStringLiteral("IBM852"));
        UserInfo::setUserId(QStringLiteral("77"));
    }

    void registerDocument();
    void requests_data();
    void requests();
    void reads_data();
    void reads();
    void listAnswerStaysPending();
    void parkedCallCrossesThreads();
    void readsOverLink_data();
    void readsOverLink();
    void refusedRequestIsAnError();

private:
    QTemporaryDir m_dir;
};

void tst_Park::initTestCase()
{
    // If this first function fails, Qt Test skips the remaining ones, so none of them runs without
    // a usable folder.
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, QStringLiteral("tst_park"));
    // Lets the event travel as an argument of queued signals; without a known meta type it could
    // not be copied to another thread.
    qRegisterMetaType<ParkCallEvItem>("ParkCallEvItem");
}

void tst_Park::cleanupTestCase()
{
    // The location is resolved at this moment and everything beneath it is deleted, so the folder
    // setup in initTestCase() decides what goes.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

void tst_Park::registerDocument()
{
    ParkTagWriter writer;
    // Written out in full so that header, indentation and child order are fixed too, which the
    // shapes in requests() do not show. The Id is not an argument; it comes from the user id set
    // in init().
    QCOMPARE(writer.writeRegister_REQ(21, QStringLiteral("800")),
             QByteArray("<?xml version=\"1.0\" encoding=\"IBM852\"?>\n"
                        "<VEXIL>\n"
                        "    <Park>\n"
                        "        <Register_REQ>\n"
                        "            <CId>21</CId>\n"
                        "            <Id>77</Id>\n"
                        "            <Parking>800</Parking>\n"
                        "        </Register_REQ>\n"
                        "    </Park>\n"
                        "</VEXIL>\n"));
}

void tst_Park::requests_data()
{
    // The slot column is a plain name that requests() maps to a call. A new row needs its own
    // branch there, since the final else takes any name not matched before it.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("shape");
    QTest::newRow("list") << "getParkingList" << "ParkingList_REQ: CId=1";
    QTest::newRow("register") << "writeParkingRegister_REQ" << "Register_REQ: CId=1 Id=77 Parking=800";
    QTest::newRow("unregister") << "writeParkingUnregister_REQ" << "Unregister_REQ: CId=1 Id=77 Parking=800";
}

void tst_Park::requests()
{
    QFETCH(QString, slot);
    QFETCH(QString, shape);
    // A new link for each row starts counting ids afresh, which is why each shape expects CId=1.
    OfflineLink l;
    if (slot == QLatin1String("getParkingList"))
        l.link.getParkingList();
    else if (slot == QLatin1String("writeParkingRegister_REQ"))
        l.link.writeParkingRegister_REQ(QStringLiteral("800"));
    else
        l.link.writeParkingUnregister_REQ(QStringLiteral("800"));
    QStringList sent;
    for (const QString &document : qAsConst(l.sent))
        sent << requestshape::of(document, QStringLiteral("Park"));
    // Comparing whole lists also proves that the call sent exactly one document.
    QCOMPARE(sent, QStringList{shape});
    // Sending alone must not settle the request; its id stays open until an answer arrives.
    QVERIFY(l.manager.isPending(1));
}

namespace {

// the case the link runs over the secure transport: several events of one frame, in order
constexpr const char *kSecureCase = "several in one frame";

// The cases of both runs: the frame's content and what it relays or reports, in order.
void addReadCases(const RowStart &row)
{
    // The third entry has a number only: its start is empty, hence the two blanks, and its
    // capacity is 0. The unknown element is ignored, and the id produces no "answered" entry.
    row("parking list, in document order")
        << QByteArray("<ParkingList_ANS><CId>1</CId><Parking Number=\"800\" SpaceStart=\"1\" Capacity=\"5\"/>"
                      "<Parking Number=\"810\" SpaceStart=\"11\" Capacity=\"3\"/><Parking Number=\"820\"/>"
                      "<Other/></ParkingList_ANS>")
        << QStringList{"parking: 800 1 5", "parking: 810 11 3", "parking: 820  0"};
    // Neither Initial nor the unknown Extra shows up in what is relayed.
    row("parking state")
        << QByteArray("<Parking_EV><Initial/><Parking>800</Parking><CallsParked>2</CallsParked><Capacity>5</Capacity>"
                      "<SpaceStart>1</SpaceStart><Extra>x</Extra></Parking_EV>")
        << QStringList{"state: 800 2 5 '1'"};
    // Missing counts come out as -1, which keeps them apart from a real 0.
    row("parking state, parking only")
        << QByteArray("<Parking_EV><Parking>800</Parking></Parking_EV>") << QStringList{"state: 800 -1 -1 ''"};
    // Number and Name occur twice, and the enclosing element decides whether they belong to the
    // parked or the parking side. The Id inside Parker is skipped.
    row("parked call")
        << QByteArray("<ParkedCall_EV><Initial/><Parking>800</Parking><Space>3</Space><WaitTime>42</WaitTime>"
                      "<Parked><Number>201</Number><Name>Ann</Name></Parked>"
                      "<Parker><Number>100</Number><Name>Bob</Name><Id>x</Id></Parker></ParkedCall_EV>")
        << QStringList{"parked call: initial=true remove=false parking=800 space=3 wait=42 parked=201/Ann "
                       "parker=100/Bob"};
    // A missing wait time is 0 here, not -1 as for the counts of a parking state.
    row("parked call leaving")
        << QByteArray("<ParkedCall_EV><Remove/><Parked><Number>201</Number></Parked></ParkedCall_EV>")
        << QStringList{"parked call: initial=false remove=true parking= space= wait=0 parked=201/ parker=/"};
    // The event is still relayed, with its fields empty, although nothing in it could be assigned.
    row("number outside parked and parker fills nothing")
        << QByteArray("<ParkedCall_EV><Number>201</Number><Name>Ann</Name></ParkedCall_EV>")
        << QStringList{"parked call: initial=false remove=false parking= space= wait=0 parked=/ parker=/"};
    row("answer")
        << QByteArray("<Answer><CId>12</CId></Answer>") << QStringList{"answered: 12 error=0"};
    row("answer with error is a refusal")
        << QByteArray("<Answer><CId>12</CId><Error>No such parking</Error></Answer>")
        << QStringList{"answered: 12 error=1"};
    // An id in some other element of the module settles the request just as one in Answer does.
    row("id of the module") << QByteArray("<Other_ANS><CId>12</CId></Other_ANS>")
                                      << QStringList{"answered: 12 error=0"};
    // Nothing may be relayed. Over the link, the closing mark is what shows that this frame has
    // been dealt with.
    row("error of the module is only logged")
        << QByteArray("<Error>busy</Error>") << QStringList();
    // The second event must start empty: it shows only its own parking and takes nothing over from
    // the first.
    row("several in one frame")
        << QByteArray("<Parking_EV><Parking>800</Parking></Parking_EV>"
                      "<ParkedCall_EV><Parking>800</Parking></ParkedCall_EV>")
        << QStringList{"state: 800 -1 -1 ''",
                       "parked call: initial=false remove=false parking=800 space= wait=0 parked=/ parker=/"};
}


} // namespace

void tst_Park::reads_data()
{
    QTest::addColumn<QByteArray>("inner");
    QTest::addColumn<QStringList>("seen");
    addReadCases(plainRows());
}

void tst_Park::reads()
{
    QFETCH(QByteArray, inner);
    QFETCH(QStringList, seen);
    ParkReader park;
    takeIdsUpTo12(park.manager);
    park.reader.parseDataStream(parkFrame(inner));
    QCOMPARE(park.seen, seen);
}

// The list answer carries its request's id but does not report it: the request expires.
void tst_Park::listAnswerStaysPending()
{
    ParkReader park;
    const uint cId = park.manager.getNewCId();
    park.reader.parseDataStream(
        parkFrame(QByteArray("<ParkingList_ANS><CId>") + QByteArray::number(cId) + "</CId></ParkingList_ANS>"));
    QVERIFY(park.manager.isPending(cId));
    QCOMPARE(park.seen, QStringList());
}

void tst_Park::parkedCallCrossesThreads()
{
    // The call has to be delivered in another thread, so the argument type must be known to Qt
    // even if this test is run alone; registering it twice does no harm.
    qRegisterMetaType<ParkCallEvItem>("ParkCallEvItem");
    ParkReader park;
    QThread thread;
    QObject receiver;
    receiver.moveToThread(&thread);
    thread.start();
    QString received;
    // The blocking connection holds the emitting thread until the lambda has run in the other one,
    // so the result is complete when parseDataStream() returns and needs no lock. It would
    // deadlock if the receiver lived in the emitting thread.
    connect(
        &park.reader, &PBXReader::recvParkedCallEv, &receiver,
        [&received](const ParkCallEvItem &c) { received = describe(c); }, Qt::BlockingQueuedConnection);
    park.reader.parseDataStream(parkFrame("<ParkedCall_EV><WaitTime>7</WaitTime></ParkedCall_EV>"));
    // The thread must have ended before the locals are destroyed, as destroying a running QThread
    // aborts the program.
    thread.quit();
    thread.wait();
    QCOMPARE(received, QStringLiteral("parked call: initial=false remove=false parking= space= wait=7 parked=/ "
                                      "parker=/"));
}

void tst_Park::readsOverLink_data()
{
    // The transport is the first column, but addReadCases() streams just the other two, so the row
    // starter has to supply it.
    QTest::addColumn<PbxPeer::Transport>("transport");
    QTest::addColumn<QByteArray>("inner");
    QTest::addColumn<QStringList>("seen");
    addReadCases(linkRows(kSecureCase));
}

// The same frames sent by the PBX reach the GUI thread as the same events and answers, in order;
// a frame that relays nothing leaves nothing behind that a later frame would bring out.
void tst_Park::readsOverLink()
{
    QFETCH(PbxPeer::Transport, transport);
    QFETCH(QByteArray, inner);
    QFETCH(QStringList, seen);
    PeerLink peerLink;
    QVERIFY(peerLink.open(transport, m_dir.filePath(QStringLiteral("tls"))));
    takeIdsUpTo12(peerLink.link->manager);
    QStringList relayed;
    // Connected before anything is sent, so no event can slip by. The test object lives in the
    // main thread, where the notes are expected to arrive.
    noteRelays(peerLink.link->reader, &peerLink.link->manager, this, &relayed);
    // The mark is a parking state named "end" that follows the frame under test. Once it is noted,
    // all that the frame relays must stand before it, so even a case with no events has something
    // definite to wait for.
    peerLink.sendFrameThenMark(QStringLiteral("Park"), inner,
                               QStringLiteral("<Parking_EV><Parking>end</Parking></Parking_EV>"));
    seen << QStringLiteral("state: end -1 -1 ''");
    // Retries while the event loop runs, which is what delivers the queued signals.
    QTRY_COMPARE(relayed, seen);
}

// The PBX refuses a park request: its answer carries an error, and the tracker reports the
// request as failed instead of done.
void tst_Park::refusedRequestIsAnError()
{
    PeerLink peerLink;
    QVERIFY(peerLink.open(PbxPeer::Transport::Tcp, QString()));
    const QString park = QStringLiteral("Park");
    // Installed before the request is sent. The answer repeats the CId of the request it refuses,
    // as the tracker matches answers by that id.
    peerLink.peer.setHandler(park, QStringLiteral("Register_REQ"),
                             [&peerLink, park](PbxPeerSession *session, const PeerElement &request) {
                                 peerLink.peer.sendDocument(session, park,
                                                            QStringLiteral("<Answer><CId>%1</CId><Error>NoRights"
                                                                           "</Error></Answer>")
                                                                .arg(request.value(QStringLiteral("CId"))));
                             });
    QStringList relayed;
    noteRelays(peerLink.link->reader, &peerLink.link->manager, this, &relayed);
    PBXConnect *link = peerLink.link->link;
    // Queued, so the slot runs in the thread the link lives in and not in the test's thread.
    QMetaObject::invokeMethod(
        link, [link] { link->writeParkingRegister_REQ(QStringLiteral("800")); }, Qt::QueuedConnection);
    QVERIFY(peerLink.peer.waitForRequest(park, QStringLiteral("Register_REQ")));
    const QList<PeerElement> requests = peerLink.peer.received(park, QStringLiteral("Register_REQ"));
    QCOMPARE(requests.first().value(QStringLiteral("Parking")), QStringLiteral("800"));
    // The id is read from the received request instead of being assumed, because the link may have
    // used others before it.
    const uint cId = requests.first().value(QStringLiteral("CId")).toUInt();
    QTRY_COMPARE(relayed, QStringList{QStringLiteral("answered: %1 error=1").arg(cId)});
    // A refusal settles the request as well: it is reported once with error=1 and is no longer
    // pending.
    QVERIFY(!peerLink.link->manager.isPending(cId));
}

// Creates a QCoreApplication without a GUI; its thread is the one the notes treat as the GUI
// thread.
QTEST_GUILESS_MAIN(tst_Park)
#include "tst_park.moc"
