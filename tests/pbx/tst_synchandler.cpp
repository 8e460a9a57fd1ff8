// The synchronisation reader through PBXReader: when rows leave as packages, with which row type
// and marker, when the next batch is asked for, and how rows become records.

#include "chatterlysql.h"
#include "contacts.h"
#include "group_names.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "historypackage.h"
#include "package.h"
#include "pbxreader.h"
#include "phones.h"
#include "req_ans_manager.h"
#include "synchandler.h"
#include "userinfo.h"

#include <QSignalSpy>
#include <QTimer>
#include <QTest>

namespace {

QString row(const QString &marker, const QString &syncType, const QString &rowType, const QString &object = {})
{
    return QStringLiteral("<Row><Marker>%1</Marker><SyncType>%2</SyncType><RowType>%3</RowType>%4</Row>")
        .arg(marker, syncType, rowType, object);
}

QString contact(int id)
{
    return QStringLiteral("<Contact><ContactId>%1</ContactId><Name>C%1</Name></Contact>").arg(id);
}

QString records(const QStringList &rows)
{
    return QStringLiteral("<VEXIL><Sync><Records_ANS><CId>0</CId>%1</Records_ANS></Sync></VEXIL>")
        .arg(rows.join(QString()));
}

// "<row type>/<rows>/<marker>" of every package, in order
struct Recorder
{
    QStringList packages;
    QStringList requests;
    QList<Contacts *> contacts;
    QList<HistoryItemCall *> calls;
    QList<HistoryItemMsg *> messages;
    int endRows = 0;

    ~Recorder()
    {
        for (Contacts *c : qAsConst(contacts))
            qDeleteAll(c->getCont_phones());
        qDeleteAll(contacts);
        qDeleteAll(calls);
        qDeleteAll(messages);
    }

    void attach(PBXReader *reader)
    {
        QObject::connect(reader, &PBXReader::sendPackageForword, [this](QSharedPointer<Package> p) {
            // "!": the last package of the book's round
            packages << QStringLiteral("%1/%2/%3%4")
                            .arg(p->getRowType())
                            .arg(p->contacts.size() + p->groups.size())
                            .arg(p->getMarker(), p->roundEnd ? QStringLiteral("!") : QString());
            contacts += p->contacts.toList();
            qDeleteAll(p->groups);
        });
        QObject::connect(reader, &PBXReader::sendHistoryPackageForword, [this](QSharedPointer<HistoryPackage> p) {
            packages << QStringLiteral("h%1:%2/%3/%4")
                            .arg(p->getHistoryType())
                            .arg(p->getRowType())
                            .arg(p->calls.size() + p->messages.size())
                            .arg(p->getMarker());
            calls += p->calls.toList();
            messages += p->messages.toList();
        });
        const auto request = [this](const QString &m) { requests << m; };
        QObject::connect(reader, &PBXReader::SendForMoreToProcess, request);
        QObject::connect(reader, &PBXReader::SendForMoreHistoryCallToProcess, request);
        QObject::connect(reader, &PBXReader::SendForMoreHistoryMagToProcess, request);
        QObject::connect(reader, &PBXReader::endRowSignal, [this] { ++endRows; });
        QObject::connect(reader, &PBXReader::endRowSignalHistoryCall, [this] { ++endRows; });
        QObject::connect(reader, &PBXReader::endRowSignalHistoryMsg, [this] { ++endRows; });
    }
};

} // namespace

class tst_SyncHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ChatterlySql::registerMetaTypes(); }
    void init();
    void cleanup();

    void incrementalRowsLeaveOneByOne();
    void fullSynchronisationInBatches();
    void delAllFollowedByRowEnd();
    void rowEndAfterRowEnd();
    void changeNoticesDuringARoundAskOnce();
    void callHistoryRowEndHandsOverARowEndPackage();
    void recordsFromRows();
    void messageFilter_data();
    void messageFilter();
    void messageNumberWithoutItsDomain_data();
    void messageNumberWithoutItsDomain();
    void userDataBlocks_data();
    void userDataBlocks();
    void answersReachTheTracker();
    void permissions();
    void restartDuringAnAnswerWaitsForItsEndAndIsCapped();
    void lostAnswerIsAskedAgainThenTheLinkReopens();
    void answerWatchSleepsWhileNothingIsAwaited();
    void failedWriteIsRetriedWithoutCountingAgainstTheCap();
    void failedWritesWaitLongerEachTime();

private:
    void feed(const QString &frame) { QVERIFY(m_reader->readFromSocket(frame)); }

    REQ_ANS_Manager *m_manager = nullptr;
    PBXReader *m_reader = nullptr;
    Recorder *m_rec = nullptr;
};

void tst_SyncHandler::init()
{
    m_manager = new REQ_ANS_Manager;
    m_reader = new PBXReader;
    m_reader->setupThread(QThread::currentThread(), m_manager, nullptr);
    m_reader->initHandlers();
    emit m_reader->resetSyncHandler();
    m_rec = new Recorder;
    m_rec->attach(m_reader);
}

void tst_SyncHandler::cleanup()
{
    delete m_rec;
    delete m_reader;
    delete m_manager;
}

void tst_SyncHandler::incrementalRowsLeaveOneByOne()
{
    feed(records({row("m1", "Book", "Update", contact(1)), row("m2", "Book", "AddRow", contact(2)),
                  row("m3", "Book", "DelRow", contact(3))}));
    // one package per row, then what is left (nothing) under the last row type, and one request
    QCOMPARE(m_rec->packages, QStringList({"6/1/m1", "1/1/m2", "3/1/m3", "3/0/m3"}));
    QCOMPARE(m_rec->requests, QStringList({"m3"}));
    QCOMPARE(m_rec->endRows, 0);
}

void tst_SyncHandler::fullSynchronisationInBatches()
{
    QStringList first = {row("f0", "Book", "DelAll")};
    for (int i = 1; i <= 29; ++i)
        first << row(QStringLiteral("f%1").arg(i), "Book", "AddRow", contact(i));
    feed(records(first));
    QStringList second;
    for (int i = 30; i < 60; ++i)
        second << row(QStringLiteral("f%1").arg(i), "Book", "AddRow", contact(i));
    feed(records(second));
    QStringList third;
    for (int i = 60; i < 65; ++i)
        third << row(QStringLiteral("f%1").arg(i), "Book", "AddRow", contact(i));
    third << row("end", "Book", "RowEnd");
    feed(records(third));

    QCOMPARE(m_rec->packages, QStringList({"5/0/f0", "1/29/f29", "1/30/f59", "1/5/end!"}));
    QCOMPARE(m_rec->requests, QStringList({"f29", "f59"}));
    QCOMPARE(m_rec->endRows, 1);
}

void tst_SyncHandler::delAllFollowedByRowEnd()
{
    feed(records({row("a", "Book", "DelAll"), row("b", "Book", "RowEnd")}));
    QCOMPARE(m_rec->packages, QStringList({"5/0/a", "5/0/b!", "1/0/b!"}));
    QCOMPARE(m_rec->endRows, 2);
    QCOMPARE(m_rec->requests, QStringList());
}

void tst_SyncHandler::rowEndAfterRowEnd()
{
    feed(records({row("a", "Book", "RowEnd")}));
    feed(QStringLiteral("<VEXIL><Sync><Change_EV><SyncType>Book</SyncType></Change_EV></Sync></VEXIL>"));
    QCOMPARE(m_rec->requests, QStringList({"a"}));
    m_rec->packages.clear();
    m_rec->endRows = 0;
    feed(records({row("a", "Book", "RowEnd")}));
    QCOMPARE(m_rec->packages, QStringList({"8/0/a!"}));
    QCOMPARE(m_rec->endRows, 2);
}

// Notices that come while a batch is on its way must not ask for the same marker again: each
// request would bring the same rows, applied twice.
void tst_SyncHandler::changeNoticesDuringARoundAskOnce()
{
    const QString notice = QStringLiteral("<VEXIL><Sync><Change_EV><SyncType>%1</SyncType></Change_EV></Sync></VEXIL>");
    const QString call = QStringLiteral("<HistoryCall><HId>1</HId><HType>OutCall</HType></HistoryCall>");
    feed(records({row("a", "Book", "RowEnd"), row("c0", "HistoryCall", "RowEnd")}));
    feed(notice.arg("Book"));
    feed(notice.arg("Book"));
    feed(notice.arg("Book"));
    QCOMPARE(m_rec->requests, QStringList({"a"}));
    // the answer ends the round; the notices that waited ask once, from its last marker
    feed(records({row("b", "Book", "Update", contact(1)), row("c", "Book", "RowEnd")}));
    QCOMPARE(m_rec->requests, QStringList({"a", "c"}));
    feed(records({row("c", "Book", "RowEnd")}));
    QCOMPARE(m_rec->requests, QStringList({"a", "c"}));

    // the kinds wait apart: a book round on its way does not hold back the call history
    feed(notice.arg("Book"));
    feed(notice.arg("HistoryCall"));
    QCOMPARE(m_rec->requests, QStringList({"a", "c", "c", "c0"}));
    feed(notice.arg("HistoryCall"));
    QCOMPARE(m_rec->requests.size(), 4);
    // a refused request does not keep a notice waiting for an answer that never comes
    feed(QStringLiteral("<VEXIL><Sync><Answer><CId>7</CId><Error>Busy</Error></Answer></Sync></VEXIL>"));
    QCOMPARE(m_rec->requests, QStringList({"a", "c", "c", "c0", "c0"}));
    feed(records({row("c1", "HistoryCall", "AddRow", call), row("c2", "HistoryCall", "RowEnd")}));
    QCOMPARE(m_rec->requests.size(), 5);
}

void tst_SyncHandler::callHistoryRowEndHandsOverARowEndPackage()
{
    const QString call = QStringLiteral("<HistoryCall><HId>1</HId><HType>OutCall</HType></HistoryCall>");
    feed(records({row("c1", "HistoryCall", "AddRow", call), row("c2", "HistoryCall", "RowEnd")}));
    QCOMPARE(m_rec->packages, QStringList({"h0:1/1/c1", "h0:1/0/c2", "h0:8/0/c2"}));
    QCOMPARE(m_rec->endRows, 1);
}

void tst_SyncHandler::recordsFromRows()
{
    const QString phoneFirst = QStringLiteral(
        "<Contact><Phone><PhoneId>5</PhoneId><Number>123</Number><CLIR></CLIR></Phone><ContactId>9</ContactId>"
        "<ExtNo>209</ExtNo><Favourite>5</Favourite><GroupId>1</GroupId><GroupId>2</GroupId></Contact>");
    const QString conferenceIn = QStringLiteral(
        "<HistoryCall><HId>1</HId><HType>InCall</HType><ConfId>77</ConfId><DurationTime>12</DurationTime></HistoryCall>");
    const QString conferenceOut =
        QStringLiteral("<HistoryCall><HId>2</HId><HType>OutCall</HType><ConfId>77</ConfId></HistoryCall>");
    feed(records({row("m", "Book", "AddRow", phoneFirst)}));
    feed(records({row("c1", "HistoryCall", "AddRow", conferenceIn), row("c2", "HistoryCall", "AddRow", conferenceOut)}));

    QCOMPARE(m_rec->contacts.size(), 1);
    Contacts *c = m_rec->contacts.first();
    QCOMPARE(c->getCont_id(), 9);
    QCOMPARE(c->getCont_extno(), QStringLiteral("209"));
    QVERIFY(c->hasCont_extno());
    QCOMPARE(c->getCont_favorite(), 1);
    QCOMPARE(c->getCont_groupId(), QList<int>({1, 2}));
    QCOMPARE(c->getCont_phones().size(), 1);
    // the number came before the contact's id
    QCOMPARE(c->getCont_phones().first()->getPh_contactId(), 0);
    QCOMPARE(c->getCont_phones().first()->getPh_clir(), 0);

    QCOMPARE(m_rec->calls.size(), 2);
    QCOMPARE(m_rec->calls.at(0)->HType, 72);
    QCOMPARE(m_rec->calls.at(0)->DurationTime, 12);
    QCOMPARE(m_rec->calls.at(1)->HType, 1);
}

void tst_SyncHandler::messageFilter_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("kept");
    const QString location = QStringLiteral("<UData>&amp;lt;GPS&amp;gt;&amp;lt;DataReqStart/&amp;gt;&amp;lt;/GPS&amp;gt;</UData>");
    QTest::newRow("plain text") << QStringLiteral("<Text>hi</Text>") << true;
    QTest::newRow("location request without text") << location << false;
    QTest::newRow("location request with text") << QStringLiteral("<Text>hi</Text>") + location << true;
    QTest::newRow("unknown user data without text")
        << QStringLiteral("<UData>&amp;lt;Odd/&amp;gt;</UData>") << false;
    QTest::newRow("group data of an unknown kind")
        << QStringLiteral("<Text>x</Text><UData>&amp;lt;ConferenceV2&amp;gt;&amp;lt;Type&amp;gt;Other&amp;lt;/Type&amp;gt;"
                          "&amp;lt;/ConferenceV2&amp;gt;</UData>")
        << false;
    QTest::newRow("group conversation")
        << QStringLiteral("<Text>x</Text><UData>&amp;lt;ConferenceV2&amp;gt;&amp;lt;Type&amp;gt;Conference&amp;lt;/Type&amp;gt;"
                          "&amp;lt;/ConferenceV2&amp;gt;</UData>")
        << true;
}

void tst_SyncHandler::messageFilter()
{
    QFETCH(QString, message);
    QFETCH(bool, kept);
    const QString object =
        QStringLiteral("<HistoryMsg><MId>4</MId><Type>ChatIn</Type><Number>201@x</Number>%1</HistoryMsg>").arg(message);
    feed(records({row("s1", "HistoryMsg", "AddRow", object)}));
    QCOMPARE(m_rec->messages.size(), kept ? 1 : 0);
    if (kept) {
        QCOMPARE(m_rec->messages.first()->HType, 17);
        QCOMPARE(m_rec->messages.first()->number, QStringLiteral("201"));
    }
}

void tst_SyncHandler::messageNumberWithoutItsDomain_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("number");
    QTest::newRow("a number alone") << QStringLiteral("+48601234567") << QStringLiteral("+48601234567");
    QTest::newRow("with a domain") << QStringLiteral("201@pbx.example") << QStringLiteral("201");
    QTest::newRow("two signs") << QStringLiteral("201@17@pbx") << QStringLiteral("201");
    QTest::newRow("only a domain") << QStringLiteral("@pbx") << QString();
    QTest::newRow("a sign at the end") << QStringLiteral("201@") << QStringLiteral("201");
    QTest::newRow("a domain on each line")
        << QStringLiteral("201@a&#10;202@b&#10;203") << QStringLiteral("201\n202\n203");
    QTest::newRow("empty") << QString() << QString();
}

// the number the conversations are kept under: the address the PBX gives, without its domain
void tst_SyncHandler::messageNumberWithoutItsDomain()
{
    QFETCH(QString, address);
    QFETCH(QString, number);
    const QString object =
        QStringLiteral("<HistoryMsg><MId>4</MId><Type>ChatIn</Type><Number>%1</Number><Text>hi</Text></HistoryMsg>")
            .arg(address);
    feed(records({row("s1", "HistoryMsg", "AddRow", object)}));
    QCOMPARE(m_rec->messages.size(), 1);
    QCOMPARE(m_rec->messages.first()->number, number);
}

namespace {

QString escapeXml(QString text)
{
    return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

// the blocks of a record in one line, to compare a whole row of the table at once
QString blocks(const HistoryItemMsg &m)
{
    const tATTACHMENT_CONFERENCE &c = m.conference;
    const tATTACHMENT_FILE &f = m.file;
    const tATTACHMENT_GPS &g = m.gps;
    switch (m.uDataKind) {
    case 3: return QStringList({c.Id, c.MSGId, c.Name, c.SystemMsg, c.Parts, QString::number(c.type)}).join('|');
    case 1:
    case 4:
        return QStringList({QString::number(f.stage), f.FileID, QString::number(f.FileType), f.FileName,
                            f.FileNameLong, f.Hash, f.FileSize, c.Id})
            .join('|');
    case 2:
        return QStringList({QString::number(g.kind), QString::number(g.period), g.Latitude, g.Longitude, g.time})
            .join('|');
    default: return QString();
    }
}

} // namespace

void tst_SyncHandler::userDataBlocks_data()
{
    // The user data as the sender wrote it; the test sends it escaped once and twice, as PBXs do.
    QTest::addColumn<QString>("markup");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("blocks");
    const QString group = "<ConferenceV2><Type>Notice</Type><Id>17</Id><Text>%1</Text><MSGId>m1</MSGId>"
                          "<Name>%2</Name><SystemMsg>ADD 201;202</SystemMsg><Parts>l200;201</Parts></ConferenceV2>";
    const QString groupBlocks = "17|m1|R&D <team> of the long nam|ADD 201;202|l200;201|3";
    QTest::newRow("group, XML entities")
        << group.arg("a &lt;b&gt; &amp; c", "R&amp;D &lt;team&gt; of the long name that is cut") << 3
        << "a <b> & c" << groupBlocks;
    QTest::newRow("group, ## codes")
        << group.arg("a ##lt;b##gt; ##amp; c", "R##amp;D ##lt;team##gt; of the long name that is cut") << 3
        << "a <b> & c" << groupBlocks;
    QTest::newRow("group, typed entity stays as typed")
        << group.arg("##amp;lt;", "R##amp;D ##lt;team##gt; of the long name") << 3 << "&lt;" << groupBlocks;
    QTest::newRow("group without a type is a conversation")
        << "<ConferenceV2><Id>9</Id><Text>hi</Text></ConferenceV2>" << 3 << "hi" << "9|||||1";
    QTest::newRow("file announced in a group")
        << "<ConferenceV2><Id>17</Id><Text>f</Text><Data><File><Begin><FileID>F1</FileID><FileType>3</FileType>"
           "<FileName>a##amp;b &lt;1&gt;.txt</FileName><FileSize>12</FileSize></Begin></File></Data></ConferenceV2>"
        << 4 << "f" << "1|F1|3|a&b <1>.txt|||12|17";
    QTest::newRow("file stored")
        << "<File><End><FileID>F2</FileID><FileNameLong>x &amp; y.bin</FileNameLong><Hash>h2</Hash></End></File>"
        << 1 << "top" << "2|F2|0||x & y.bin|h2||";
    QTest::newRow("file failed") << "<File><Fail><FileID>F3</FileID></Fail></File>" << 1 << "top" << "3|F3|0|||||";
    QTest::newRow("position")
        << "<GPS><Data><Latitude>52.4</Latitude><Longitude>-16.9</Longitude></Data></GPS>" << 2 << "top"
        << "7|0|52.4|-16.9|2024-05-01 10:00:00";
    QTest::newRow("position that is no number")
        << "<GPS><Data><Latitude>1');alert(1</Latitude><Longitude>16.9</Longitude></Data></GPS>" << 2 << "top"
        << "7|0||16.9|2024-05-01 10:00:00";
    QTest::newRow("share request, asked")
        << "<GPS><ShareReq><Asked/><Period>30</Period><User>201</User></ShareReq></GPS>" << 2 << "top"
        << "2|30|||2024-05-01 10:00:00";
    QTest::newRow("sharing started") << "<GPS><ShareStart><Period>5</Period></ShareStart></GPS>" << 2 << "top"
                                     << "3|5|||2024-05-01 10:00:00";
    QTest::newRow("sharing stopped") << "<GPS><ShareStop><User/></ShareStop></GPS>" << 2 << "top"
                                     << "4|0|||2024-05-01 10:00:00";
    QTest::newRow("sharing cancelled") << "<GPS><ShareStop><Cancel/></ShareStop></GPS>" << 2 << "top"
                                       << "9|0|||2024-05-01 10:00:00";
    QTest::newRow("unknown element") << "<Odd>x</Odd>" << 0 << "top" << "";
}

void tst_SyncHandler::userDataBlocks()
{
    QFETCH(QString, markup);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, blocks);
    for (int times = 1; times <= 2; ++times) {
        QString wire = escapeXml(markup);
        if (times == 2)
            wire = escapeXml(wire);
        const QString object = QStringLiteral("<HistoryMsg><MId>4</MId><Date>2024-05-01 10:00:00</Date>"
                                              "<Type>ChatOut</Type><SMSId>s9</SMSId><Number>201</Number>"
                                              "<Text>top</Text><UData>%1</UData></HistoryMsg>")
                                   .arg(wire);
        feed(records({row(QStringLiteral("u%1").arg(times), "HistoryMsg", "AddRow", object)}));
        QCOMPARE(m_rec->messages.size(), times);
        const HistoryItemMsg *m = m_rec->messages.last();
        QCOMPARE(m->uDataKind, kind);
        QCOMPARE(m->Text, text);
        QCOMPARE(::blocks(*m), blocks);
        QCOMPARE(m->smsId, QStringLiteral("s9"));
    }
}

void tst_SyncHandler::answersReachTheTracker()
{
    QSignalSpy answered(m_manager, &REQ_ANS_Manager::REQ_ANS_Received);
    const uint refused = m_manager->getNewCId();
    const uint accepted = m_manager->getNewCId();
    feed(QStringLiteral("<VEXIL><Sync><Answer><CId>%1</CId><Error>NoPermission</Error></Answer></Sync></VEXIL>")
             .arg(refused));
    feed(QStringLiteral("<VEXIL><Sync><Answer><CId>%1</CId></Answer></Sync></VEXIL>").arg(accepted));
    QCOMPARE(answered.size(), 2);
    QCOMPARE(answered.at(0).at(1).toInt(), int(refused));
    QCOMPARE(answered.at(0).at(2).toInt(), 1);
    QCOMPARE(answered.at(1).at(2).toInt(), 0);
}

void tst_SyncHandler::permissions()
{
    UserInfo::setHasVipBook(false);
    QSignalSpy updated(m_reader, &PBXReader::userPermisionsForBookUpdated);
    feed(QStringLiteral("<VEXIL><Sync><Permission_ANS><CId>0</CId><PublicBook>OnlyRead</PublicBook>"
                        "<PrivateBook>Full</PrivateBook><BookVIP/></Permission_ANS></Sync></VEXIL>"));
    QCOMPARE(updated.size(), 1);
    QCOMPARE(UserInfo::publicBookPermission(), QStringLiteral("OnlyRead"));
    QCOMPARE(UserInfo::privateBookPermission(), QStringLiteral("Full"));
    QVERIFY(UserInfo::hasVipBook());
}

// The database could not apply a package while the next answer was already on its way: the
// rows are asked again from the stored marker at that answer's end, never in the middle of it,
// and only so often in one round.
void tst_SyncHandler::restartDuringAnAnswerWaitsForItsEndAndIsCapped()
{
    QSignalSpy restarted(m_reader, &PBXReader::syncRoundRestarted);
    int id = 0;
    const auto batch = [&] {
        QStringList rows;
        for (int i = 0; i < 3; ++i, ++id)
            rows << row(QStringLiteral("f%1").arg(id), "Book", "AddRow", contact(id));
        feed(records(rows));
    };
    feed(records({row("f", "Book", "DelAll")}));
    batch();
    QCOMPARE(m_rec->requests, QStringList({"f", "f2"}));

    for (int failure = 1; failure <= SyncHandler::MaxRoundRestarts + 1; ++failure) {
        const QString stored = QStringLiteral("s%1").arg(failure);
        m_reader->onPackageNotApplied(QStringLiteral("Book"), stored);
        // a second report of the same failure (a dropped package) changes nothing
        m_reader->onPackageNotApplied(QStringLiteral("Book"), QStringLiteral("other"));
        QCOMPARE(m_rec->requests.size(), failure + 1);
        batch();
        const QString expected = failure <= SyncHandler::MaxRoundRestarts ? stored : QStringLiteral("f%1").arg(id - 1);
        QCOMPARE(m_rec->requests.last(), expected);
        QCOMPARE(restarted.size(), std::min(failure, int(SyncHandler::MaxRoundRestarts)));
    }
    QCOMPARE(restarted.first().first().toString(), QStringLiteral("Book"));
}

// A request without an answer is asked again with the same marker after the wait, as often as
// a round may restart; then the link is taken as broken.
void tst_SyncHandler::lostAnswerIsAskedAgainThenTheLinkReopens()
{
    m_reader->setSyncWaits(150, 100);
    QSignalSpy lost(m_reader, &PBXReader::syncAnswersLost);
    feed(records({row("a", "Book", "AddRow", contact(1))}));
    QCOMPARE(m_rec->requests, QStringList({"a"}));
    QVERIFY(lost.wait(NtTry::limit(20000)));
    QCOMPARE(m_rec->requests, QStringList({"a", "a", "a", "a"}));
    QCOMPARE(lost.size(), 1);

    // after the new login the link's own first request (from the stored marker) is awaited too
    emit m_reader->resetSyncHandler();
    m_rec->requests.clear();
    m_reader->onSyncRequestSent(QStringLiteral("HistoryMsg"));
    QTRY_COMPARE_WITH_TIMEOUT(m_rec->requests, QStringList({""}), 20000);
    feed(records({row("m1", "HistoryMsg", "RowEnd")}));
}

// An idle link does not wake its thread: the watch for lost answers runs only while one is awaited.
void tst_SyncHandler::answerWatchSleepsWhileNothingIsAwaited()
{
    m_reader->setSyncWaits(150, 100);
    auto *watch = m_reader->findChild<QTimer *>(QStringLiteral("syncAnswerWatch"));
    QVERIFY(watch);
    QVERIFY(!watch->isActive());
    // a page of rows asks for the next one: its answer is awaited
    feed(records({row("a", "Book", "AddRow", contact(1))}));
    QCOMPARE(m_rec->requests, QStringList({"a"}));
    QVERIFY(watch->isActive());
    // the round's end answers it: the watch stops at its next look
    feed(records({row("b", "Book", "RowEnd")}));
    QTRY_VERIFY_WITH_TIMEOUT(!watch->isActive(), 20000);
    QCOMPARE(m_rec->requests, QStringList({"a"}));
    // the link's own request after a login is awaited again
    m_reader->onSyncRequestSent(QStringLiteral("HistoryMsg"));
    QVERIFY(watch->isActive());
}

// A store that cannot be written holds the round back and asks again from the stored marker
// once the wait is over, also after every restart a round may have was used up.
void tst_SyncHandler::failedWriteIsRetriedWithoutCountingAgainstTheCap()
{
    m_reader->setSyncWaits(60000, 50);
    QSignalSpy restarted(m_reader, &PBXReader::syncRoundRestarted);
    feed(records({row("a", "Book", "RowEnd")}));
    for (int i = 0; i < SyncHandler::MaxRoundRestarts; ++i) {
        m_reader->onPackageNotApplied(QStringLiteral("Book"), QStringLiteral("s"));
        feed(records({row("a", "Book", "RowEnd")}));
    }
    QCOMPARE(restarted.size(), int(SyncHandler::MaxRoundRestarts));
    m_rec->requests.clear();

    for (int failure = 0; failure < 2; ++failure) {
        m_reader->onStoreWriteFailed(QStringLiteral("Book"), QStringLiteral("full"));
        QVERIFY(m_rec->requests.isEmpty());
        QVERIFY(restarted.wait(NtTry::limit(20000)));
        QCOMPARE(m_rec->requests, QStringList({"full"}));
        m_rec->requests.clear();
        feed(records({row("a", "Book", "RowEnd")}));
    }

    // failing in the middle of a round: its answer on the way asks nothing more at its end, and
    // the rows come again from the stored marker after the wait
    feed(QStringLiteral("<VEXIL><Sync><Change_EV><SyncType>Book</SyncType></Change_EV></Sync></VEXIL>"));
    QCOMPARE(m_rec->requests, QStringList({"a"}));
    m_reader->onStoreWriteFailed(QStringLiteral("Book"), QStringLiteral("held"));
    feed(records({row("b1", "Book", "AddRow", contact(1))}));
    QCOMPARE(m_rec->requests, QStringList({"a"}));
    QVERIFY(restarted.wait(NtTry::limit(20000)));
    QCOMPARE(m_rec->requests, QStringList({"a", "held"}));
    feed(records({row("b2", "Book", "AddRow", contact(2)), row("b3", "Book", "RowEnd")}));
    QCOMPARE(m_rec->requests, QStringList({"a", "held"}));
}

// Each further failure of the store waits longer before the round is asked again, up to the
// longest wait, although every retry brings a package before the store fails again (a full disk);
// only a round that came through whole starts from the first wait again. The handler
// hands its waits to the test, which sees their lengths and ends them: no clock of the machine's
// takes part, so a slow machine changes nothing.
void tst_SyncHandler::failedWritesWaitLongerEachTime()
{
    m_reader->setSyncWaits(60000, 50);
    QVector<int> waits;
    std::function<void()> over;
    m_reader->setSyncWriteRetryWait([&](int delayMs, std::function<void()> end) {
        waits << delayMs;
        over = std::move(end);
    });
    feed(records({row("a", "Book", "RowEnd")}));
    m_rec->requests.clear();

    const auto failAndWait = [&](const QString &stored) {
        const int before = waits.size();
        m_reader->onStoreWriteFailed(QStringLiteral("Book"), stored);
        QCOMPARE(waits.size(), before + 1);
        // the same failure reported again while its wait runs starts no second wait
        m_reader->onStoreWriteFailed(QStringLiteral("Book"), stored);
        QCOMPARE(waits.size(), before + 1);
        // the answer that was on its way asks nothing more at its end
        feed(records({row("b", "Book", "AddRow", contact(1))}));
        QVERIFY(m_rec->requests.isEmpty());
        over();
        QCOMPARE(m_rec->requests, QStringList({stored}));
        m_rec->requests.clear();
        // the retry's own first package comes, and the next one is asked for, before the store
        // reports that it could not write that package either: no package but a whole round
        // counts as written
        feed(records({row("c", "Book", "AddRow", contact(2))}));
        QCOMPARE(m_rec->requests, QStringList({"c"}));
        m_rec->requests.clear();
    };
    for (int failure = 0; failure < 3; ++failure) {
        failAndWait(QStringLiteral("full"));
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(waits.first(), 50);
    for (int i = 1; i < waits.size(); ++i)
        QVERIFY2(waits.at(i) >= waits.at(i - 1) * 3 / 2,
                 qPrintable(QStringLiteral("wait %1: %2 ms after %3 ms").arg(i + 1).arg(waits.at(i)).arg(waits.at(i - 1))));

    // the round asked again comes through whole: the next failure waits the first wait again
    feed(records({row("a", "Book", "RowEnd")}));
    failAndWait(QStringLiteral("again"));
    QCOMPARE(waits.last(), 50);

    // however often it fails, it waits no longer than the longest wait
    for (int failure = 0; failure < 20; ++failure)
        failAndWait(QStringLiteral("full"));
    QCOMPARE(waits.last(), int(SyncHandler::WriteRetryLongestMs));

    // a wait that ends after a new login asks nothing: the new login's rounds start by themselves
    m_reader->onStoreWriteFailed(QStringLiteral("Book"), QStringLiteral("stale"));
    emit m_reader->resetSyncHandler();
    over();
    QVERIFY(m_rec->requests.isEmpty());
}

QTEST_GUILESS_MAIN(tst_SyncHandler)
#include "tst_synchandler.moc"
