// The "Park" module: its three requests, and the parking list, parking states, parked calls
// and answers read from frames.

#include "parktagwriter.h"
#include "pbxconnect.h"
#include "pbxinfo.h"
#include "pbxreader.h"
#include "req_ans_manager.h"
#include "requestshape.h"
#include "userinfo.h"

#include <QMutex>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

QByteArray parkFrame(const QByteArray &inner)
{
    return "<VEXIL><Park>" + inner + "</Park></VEXIL>";
}

QString describe(const ParkCallEvItem &c)
{
    return QStringLiteral("parked call: initial=%1 remove=%2 parking=%3 space=%4 wait=%5 parked=%6/%7 parker=%8/%9")
        .arg(c.initial ? "true" : "false")
        .arg(c.remove ? "true" : "false")
        .arg(c.parking, c.space)
        .arg(c.waitTime)
        .arg(c.parkedNumber, c.parkedName, c.parkerNumber, c.parkerName);
}

// A reader with its handlers and a real request tracker; everything it relays or reports is
// noted in order.
struct ParkReader
{
    QThread thread;
    QMutex mutex;
    REQ_ANS_Manager manager;
    PBXReader reader;
    QStringList seen;

    ParkReader()
    {
        reader.setupThread(&thread, &manager, &mutex);
        reader.initHandlers();
        QObject::connect(&reader, &PBXReader::addParking, [this](const QString &n, const QString &s, int c) {
            seen << QStringLiteral("parking: %1 %2 %3").arg(n, s).arg(c);
        });
        QObject::connect(&reader, &PBXReader::recvPark_EV, [this](const QString &p, int n, int c, const QString &s) {
            seen << QStringLiteral("state: %1 %2 %3 '%4'").arg(p).arg(n).arg(c).arg(s);
        });
        QObject::connect(&reader, &PBXReader::recvParkedCallEv,
                         [this](const ParkCallEvItem &c) { seen << describe(c); });
        QObject::connect(&manager, &REQ_ANS_Manager::REQ_ANS_Received, [this](const QString &, int id, int error) {
            seen << QStringLiteral("answered: %1 error=%2").arg(id).arg(error);
        });
    }
};

} // namespace

class tst_Park : public QObject
{
    Q_OBJECT
private slots:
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
};

void tst_Park::registerDocument()
{
    ParkTagWriter writer;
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
    QThread thread;
    QMutex mutex;
    REQ_ANS_Manager manager;
    PBXConnect link;
    link.setupThread(&thread, &manager, &mutex);
    QStringList sent;
    connect(&link, &PBXConnect::writeToLogger, this, [&sent](const QString &text, bool out) {
        if (out)
            sent << requestshape::of(text, QStringLiteral("Park"));
    });
    if (slot == QLatin1String("getParkingList"))
        link.getParkingList();
    else if (slot == QLatin1String("writeParkingRegister_REQ"))
        link.writeParkingRegister_REQ(QStringLiteral("800"));
    else
        link.writeParkingUnregister_REQ(QStringLiteral("800"));
    QCOMPARE(sent, QStringList{shape});
    QVERIFY(manager.isPending(1));
}

void tst_Park::reads_data()
{
    QTest::addColumn<QByteArray>("inner");
    QTest::addColumn<QStringList>("seen");

    QTest::newRow("parking list, in document order")
        << QByteArray("<ParkingList_ANS><CId>1</CId><Parking Number=\"800\" SpaceStart=\"1\" Capacity=\"5\"/>"
                      "<Parking Number=\"810\" SpaceStart=\"11\" Capacity=\"3\"/><Parking Number=\"820\"/>"
                      "<Other/></ParkingList_ANS>")
        << QStringList{"parking: 800 1 5", "parking: 810 11 3", "parking: 820  0"};
    QTest::newRow("parking state")
        << QByteArray("<Parking_EV><Initial/><Parking>800</Parking><CallsParked>2</CallsParked><Capacity>5</Capacity>"
                      "<SpaceStart>1</SpaceStart><Extra>x</Extra></Parking_EV>")
        << QStringList{"state: 800 2 5 '1'"};
    QTest::newRow("parking state, parking only")
        << QByteArray("<Parking_EV><Parking>800</Parking></Parking_EV>") << QStringList{"state: 800 -1 -1 ''"};
    QTest::newRow("parked call")
        << QByteArray("<ParkedCall_EV><Initial/><Parking>800</Parking><Space>3</Space><WaitTime>42</WaitTime>"
                      "<Parked><Number>201</Number><Name>Ann</Name></Parked>"
                      "<Parker><Number>100</Number><Name>Bob</Name><Id>x</Id></Parker></ParkedCall_EV>")
        << QStringList{"parked call: initial=true remove=false parking=800 space=3 wait=42 parked=201/Ann "
                       "parker=100/Bob"};
    QTest::newRow("parked call leaving")
        << QByteArray("<ParkedCall_EV><Remove/><Parked><Number>201</Number></Parked></ParkedCall_EV>")
        << QStringList{"parked call: initial=false remove=true parking= space= wait=0 parked=201/ parker=/"};
    QTest::newRow("number outside parked and parker fills nothing")
        << QByteArray("<ParkedCall_EV><Number>201</Number><Name>Ann</Name></ParkedCall_EV>")
        << QStringList{"parked call: initial=false remove=false parking= space= wait=0 parked=/ parker=/"};
    QTest::newRow("answer")
        << QByteArray("<Answer><CId>12</CId></Answer>") << QStringList{"answered: 12 error=0"};
    QTest::newRow("answer with error is a refusal")
        << QByteArray("<Answer><CId>12</CId><Error>No such parking</Error></Answer>")
        << QStringList{"answered: 12 error=1"};
    QTest::newRow("id of the module") << QByteArray("<Other_ANS><CId>12</CId></Other_ANS>")
                                      << QStringList{"answered: 12 error=0"};
    QTest::newRow("error of the module is only logged")
        << QByteArray("<Error>busy</Error>") << QStringList();
    QTest::newRow("several in one frame")
        << QByteArray("<Parking_EV><Parking>800</Parking></Parking_EV>"
                      "<ParkedCall_EV><Parking>800</Parking></ParkedCall_EV>")
        << QStringList{"state: 800 -1 -1 ''",
                       "parked call: initial=false remove=false parking=800 space= wait=0 parked=/ parker=/"};
}

void tst_Park::reads()
{
    QFETCH(QByteArray, inner);
    QFETCH(QStringList, seen);
    ParkReader park;
    // ids the frames answer are pending, as they would be after their requests
    park.manager.getNewCId();
    while (park.manager.getNewCId() < 12) {
    }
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
    qRegisterMetaType<ParkCallEvItem>("ParkCallEvItem");
    ParkReader park;
    QThread thread;
    QObject receiver;
    receiver.moveToThread(&thread);
    thread.start();
    QString received;
    connect(
        &park.reader, &PBXReader::recvParkedCallEv, &receiver,
        [&received](const ParkCallEvItem &c) { received = describe(c); }, Qt::BlockingQueuedConnection);
    park.reader.parseDataStream(parkFrame("<ParkedCall_EV><WaitTime>7</WaitTime></ParkedCall_EV>"));
    thread.quit();
    thread.wait();
    QCOMPARE(received, QStringLiteral("parked call: initial=false remove=false parking= space= wait=7 parked=/ "
                                      "parker=/"));
}

QTEST_GUILESS_MAIN(tst_Park)
#include "tst_park.moc"
