// The readers of the presence, calls, service and call-centre modules, fed with frames through
// the reader's framing and dispatch, as the link feeds them. Every relay and every answer the
// request tracker reports goes into one log, so a row checks the records and their order.

#include "appglobals.h"
#include "pbxinfo.h"
#include "pbxreader.h"
#include "req_ans_manager.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTest>
#include <QRegularExpression>
#include <QThread>
#include <QXmlStreamReader>

namespace {

// The module name becomes both the opening and the closing element, which is what the reader
// dispatches on. The inner bytes are not escaped, so rows write entities themselves where they
// want markup characters in a text.
QByteArray frame(const char *module, const QByteArray &inner)
{
    return "<VEXIL><" + QByteArray(module) + ">" + inner + "</" + QByteArray(module) + "></VEXIL>";
}

// "name=value" for every field that differs from its initial value
struct Describe
{
    // Parts keep the order of the calls in describe(), not that of the elements in the frame, so
    // expected lines follow describe().
    QStringList parts;
    // An empty value is left out, so an element that came empty and one that never came look alike
    // in the log. Returning the object itself is what lets describe() chain its fields.
    Describe &text(const char *name, const QString &value)
    {
        if (!value.isEmpty())
            parts << QStringLiteral("%1=%2").arg(QLatin1String(name), value);
        return *this;
    }
    // The initial value is the one that stays silent: with 128 as initial, a door of 128 adds
    // nothing, while a door of 2 adds "door=2" and a door of 0 adds "door=0".
    Describe &number(const char *name, int value, int initial)
    {
        if (value != initial)
            parts << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(value);
        return *this;
    }
    Describe &flag(const char *name, bool value)
    {
        if (value)
            parts << QLatin1String(name);
        return *this;
    }
    QString str() const { return parts.join(QLatin1Char(' ')); }
};

// The numbers 128, 260 and 255 must equal what a fresh StatusItem holds, or untouched fields would
// show up in the rows. They also let a real zero be seen, as in "camera=0". The refresh mark is
// left out here; the log line carries it as "refresh" or "change".
QString describe(const StatusItem &s)
{
    return Describe()
        .text("id", s.id).text("state", s.state).text("dnd", s.dndStat).text("app", s.appState)
        .flag("infoSet", s.appInfoSet).text("info", s.appInfo).text("time", s.appInfoTime)
        .number("door", s.doorState, 128).number("camera", s.camera, 260).number("custom", s.customState, 260)
        .number("mobile", s.mobile, 255)
        .str();
}

// A new CallItem has state -1, so comparing with -2 makes the state appear even when it was not
// recognised: an empty event reads "call state=-1". A field added to the record needs an entry
// here, otherwise neither the rows nor the later check for overwritten records will notice it.
QString describe(const CallItem &c)
{
    return Describe()
        .text("src", c.srcId).text("channel", c.channel).text("dst", c.dstId).text("text", c.callsState)
        .number("state", c.state, -2).text("cr", c.cr).text("calledNumber", c.calledNumber)
        .text("calledComment", c.calledComment).text("calledPrivNumber", c.calledPrivNumber)
        .text("calledPrivComment", c.calledPrivComment).text("callingTerminalType", c.callingTerminalType)
        .text("callingNumber", c.callingNumber).text("callingComment", c.callingComment)
        .text("callingGroup", c.callingGroup).text("callingClirType", c.callingClirType)
        .text("callingAreaCode", c.callingAreaCode).text("callingVip", c.callingVip)
        .text("suspendedNumber", c.suspendedNumber).text("suspendedComment", c.suspendedComment)
        .text("suspendedClirType", c.suspendedClirType).text("suspendedAreaCode", c.suspendedAreaCode)
        .text("colpNumber", c.colpNumber).text("colpComment", c.colpComment).text("colpClirType", c.colpClirType)
        .text("colpAreaCode", c.colpAreaCode).text("autoDial", c.autoDial).text("exLock", c.exLock)
        .text("threePty", c.threePty).text("ctiVoip", c.ctiVoip).text("mobilePhone", c.mobilePhone)
        .text("newCr", c.newCr).text("relCause", c.relCause).text("relSource", c.relSource).text("hId", c.hId)
        .text("groupId", c.groupId).text("memberId", c.memberId).text("duration", c.duration)
        .text("userId", c.userId).text("accoustics", c.accousticsType).text("denoise", c.denoise)
        .text("dropSilence", c.dropSilence).text("detectTalk", c.detectTalk)
        .text("talkingThreshold", c.talkingThreshold).text("silenceThreshold", c.silenceThreshold)
        .text("talkState", c.talkState).flag("joined", c.joined).flag("joining", c.joining)
        .flag("refreshed", c.refreshed).text("joinedNumber", c.joinedNumber).text("joinedComment", c.joinedComment)
        .str();
}

// Fields of the forwarding groups have names of their own, so a number that lands in the wrong
// group shows up as a wrong name and not just as a wrong value.
QString describe(const ServiceItem &s)
{
    return Describe()
        .text("fwd", s.fwdOnOff).text("fwdStatus", s.fwdStatus).text("fwdType", s.fwdType)
        .number("ringCount", s.ringCount, 0).text("number", s.number).text("lock", s.lockOnOff)
        .text("acc", s.accOnOff).text("accNumber", s.accNumber).text("all", s.fwdAllOnOff)
        .text("allNumber", s.fwdAllNumber).text("busy", s.fwdBusyOnOff).text("busyNumber", s.fwdBusyNumber)
        .text("noAnswer", s.fwdNoAnswerOnOff).text("noAnswerNumber", s.fwdNoAnswerNumber)
        .number("ringTime", s.fwdNoAnswerRingTime, 0)
        .str();
}

const char *event(bool refresh)
{
    return refresh ? "refresh" : "change";
}

// The reader with its handlers, as the Connection Thread has it once started, and a log of
// everything it reports.
struct Fixture
{
    // The thread, the mutex and the manager are declared before the reader because members are
    // destroyed in reverse order: the reader, which holds their addresses, goes first. As the
    // thread is never started, the tests run the reader on their own thread.
    QThread neverStarted;
    QMutex socketMutex;
    REQ_ANS_Manager manager;
    PBXReader reader;
    QStringList log;
    // every record with its description when it left, to see it was not written afterwards
    QList<std::function<QString()>> recheck;
    // Entry n belongs to entry n of the recheck list; keep() appends to both, and describedNow()
    // is compared with this list as a whole.
    QStringList described;

    // The line must be the description taken when the signal arrived. The lambda holds a shared
    // pointer of its own, so the record outlives the reader's use of it and can be described once
    // more at the end; a difference means somebody wrote into it after handing it on.
    template <typename Record>
    void keep(const QSharedPointer<Record> &record, const QString &line)
    {
        described << line;
        recheck << [record]() { return describe(*record); };
    }

    Fixture()
    {
        reader.setupThread(&neverStarted, &manager, &socketMutex);
        reader.initHandlers();
        // Ids are handed out from 1, so index 41 becomes id 42, index 179 id 180 and index 180 id
        // 181. The rows rely on this: an answer to 42 is logged as Hold_REQ, one to 43 as DEFAULT.
        // The loop must therefore run on a fresh manager, and rows must stay within 200.
        for (int i = 0; i < 200; ++i)
            manager.getNewCId(i == 41   ? TypeOfREQ::Hold_REQ
                              : i == 179 ? TypeOfREQ::AgentLog_REQ
                              : i == 180 ? TypeOfREQ::AgentPause_REQ
                                        : TypeOfREQ::DEFAULT);
        // The connections here have no context object, so Qt calls the lambdas directly in the
        // emitting thread. The log thus keeps the order of emission across all signals, which is
        // what the rows compare.
        QObject::connect(&manager, &REQ_ANS_Manager::REQ_ANS_Received, [this](QString kind, int cId, int isError) {
            log << QStringLiteral("answer %1 %2 %3").arg(kind).arg(cId).arg(isError);
        });

        QObject::connect(&reader, &PBXReader::statusChanged, [this](QSharedPointer<StatusItem> s) {
            // Described once, before anything else can touch the record, and used both for the log
            // and for the later comparison. The trim below drops the blank left behind when a
            // record has no field to show.
            const QString d = describe(*s);
            keep(s, d);
            log << QStringLiteral("status %1 %2").arg(QLatin1String(event(s->isRefresh)), d).trimmed();
        });
        // Both camera signals carry a plain list of strings, so each gets its own prefix;
        // otherwise a list meant for a call could pass for one that is merely to be shown.
        QObject::connect(&reader, &PBXReader::openCammeraStreamCall,
                         [this](QStringList l) { log << "call links " + l.join(QLatin1Char(',')); });
        QObject::connect(&reader, &PBXReader::openCammeraStream,
                         [this](QStringList l) { log << "show links " + l.join(QLatin1Char(',')); });

        // A call record may leave through this signal, through the refresh signal below, or
        // through both. Each one keeps the record, so a write between the two emissions is caught
        // as well.
        QObject::connect(&reader, &PBXReader::callHasBeenReadFromHandler, [this](QSharedPointer<CallItem> c) {
            const QString d = describe(*c);
            keep(c, d);
            log << "call " + d;
        });
        // The flag is logged as 0 or 1, so a refresh that is not held starts with "refreshed
        // held=0".
        QObject::connect(&reader, &PBXReader::callHasBeenRefreshed, [this](QSharedPointer<CallItem> c, bool held) {
            const QString d = describe(*c);
            keep(c, d);
            log << QStringLiteral("refreshed held=%1 %2").arg(held).arg(d);
        });
        QObject::connect(&reader, &PBXReader::requestCameraStreamForCall,
                         [this](QString id) { log << "camera for call " + id; });
        QObject::connect(&reader, &PBXReader::closeCammeraStream, [this](QString id) { log << "video ended " + id; });
        QObject::connect(&reader, &PBXReader::disconnectVoIP, [this]() { log << "disconnect voip"; });
        QObject::connect(&reader, &PBXReader::onRecvCallCallBack_EV,
                         [this](QString cr, QString n) { log << QStringLiteral("call back %1 %2").arg(cr, n); });
        QObject::connect(&reader, &PBXReader::onRecvUserTag_EV,
                         [this](QString cr, QString d) { log << QStringLiteral("user tag %1 %2").arg(cr, d); });
        // Each call becomes four fields joined by slashes, and calls are joined by semicolons. A
        // call with nothing but reference 2 therefore reads "2///", and an answer without calls
        // gives empty brackets.
        QObject::connect(&reader, &PBXReader::onCallsListFor3PY, [this](QString number, QList<tCallFor3PY> calls) {
            QStringList parts;
            for (const tCallFor3PY &c : calls)
                parts << QStringList{c.cr, c.callingComment, c.callingNumber, c.callsState}.join(QLatin1Char('/'));
            log << QStringLiteral("calls of %1 [%2]").arg(number, parts.join(QLatin1Char(';')));
        });
        QObject::connect(&reader, &PBXReader::onRecvFacility_EV,
                         [this](QString cr, QString jcr, QString action, QString number, QString comment) {
                             log << QStringList{"facility", cr, jcr, action, number, comment}.join(QLatin1Char(' '));
                         });
        QObject::connect(&reader, &PBXReader::groupConferenceChangeState,
                         [this](QString g, QString c, QString s, QString d) {
                             log << QStringList{"group conference", g, c, s, d}.join(QLatin1Char(' '));
                         });

        QObject::connect(&reader, &PBXReader::serviceChanged, [this](QSharedPointer<ServiceItem> s) {
            const QString d = describe(*s);
            keep(s, d);
            log << QStringLiteral("service %1 %2").arg(QLatin1String(event(s->isRefresh_EV)), d).trimmed();
        });
        // An account change has a signal of its own but the same record type as a service change.
        // The two prefixes let a row check which came first.
        QObject::connect(&reader, &PBXReader::serviceAccChanged, [this](QSharedPointer<ServiceItem> s) {
            const QString d = describe(*s);
            keep(s, d);
            log << QStringLiteral("account %1 %2").arg(QLatin1String(event(s->isRefresh_EV)), d).trimmed();
        });
        QObject::connect(&reader, &PBXReader::dndChanged, [this](QString dnd, bool refresh) {
            log << QStringLiteral("dnd %1 %2").arg(dnd, QLatin1String(event(refresh)));
        });

        QObject::connect(&reader, &PBXReader::addCcQueue, [this](QString name, QString n, bool perm, int cap) {
            log << QStringLiteral("queue %1 %2 %3 %4").arg(name, n).arg(perm).arg(cap);
        });
        QObject::connect(&reader, &PBXReader::addCcPause, [this](QString comment, QString code, bool priv) {
            log << QStringLiteral("pause %1 %2 %3").arg(comment, code).arg(priv);
        });
        QObject::connect(&reader, &PBXReader::registerToQccStream, [this]() { log << "register qcc"; });
        // Empty fields still take their separator, so an agent state without pause data ends in
        // two blanks, as in "agent 501 Logout  ". This line is not trimmed, and rows must write
        // those blanks.
        QObject::connect(&reader, &PBXReader::recvAgent_EV, [this](QString q, QString l, QString p, QString c) {
            log << QStringList{"agent", q, l, p, c}.join(QLatin1Char(' '));
        });
        QObject::connect(&reader, &PBXReader::recvQueue_EV, [this](QString q, int a, int c, int cap) {
            log << QStringLiteral("queue state %1 %2 %3 %4").arg(q).arg(a).arg(c).arg(cap);
        });
        // Bars are used here because several fields may be empty: "to call back|500||||100||" has
        // a queue and a number, with the date, creation date, tries, comment and number type
        // empty.
        QObject::connect(&reader, &PBXReader::addCallToCallBack,
                         [this](QString q, QString d, QString dc, QString t, QString n, QString c, QString nr) {
                             log << QStringList{"to call back", q, d, dc, t, n, c, nr}.join(QLatin1Char('|'));
                         });
        QObject::connect(&reader, &PBXReader::recvCallsToCallBack_EV,
                         [this](QString q) { log << "calls to call back changed " + q; });
        QObject::connect(&reader, &PBXReader::callsToCallBackAnswer,
                         [this](QString q) { log << "calls to call back listed " + q; });
        QObject::connect(&reader, &PBXReader::recvQccCallEv, [this](QccCallEvItem c) {
            log << QStringLiteral("queue call q=%1 init=%2 exit=%3 cw=%4 pos=%5 prio=%6 number=%7 name=%8 wait=%9")
                       .arg(c.queue).arg(c.initial).arg(c.exit).arg(c.cwId).arg(c.position).arg(c.priority)
                       .arg(c.number, c.name).arg(c.waitTime);
        });
        QObject::connect(&reader, &PBXReader::setCcAvailable, [this]() { log << "cc available"; });
    }

    // The bytes enter at the stream parser, before framing, so a test covers framing, dispatch and
    // handler together. Signals delivered directly are logged during the first call, queued ones
    // during the second, which is why some entries stand behind later elements of the same input.
    void feed(const QByteArray &bytes)
    {
        reader.parseDataStream(bytes);
        // relays queued inside the link thread leave when its loop runs again
        QCoreApplication::processEvents();
    }

    // Describes the kept records again, in the order they were logged. An unchanged run gives
    // exactly the list stored by keep().
    QStringList describedNow() const
    {
        QStringList now;
        for (const auto &f : recheck)
            now << f();
        return now;
    }
};

// The names and types must match the QFETCH calls in run(), and rows must stream the input before
// the expected log.
void addColumns()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("expected");
}

} // namespace

class tst_ModuleReaders : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and each data row. These values are set through static
    // calls and outlive a Fixture, so without the reset a current call, an agent flag or a
    // received registration would carry over into the next row. User 55 is the one the refresh
    // rows treat as the user's own number.
    void init()
    {
        PBXInfo::setCodePage(QStringLiteral("IBM852"));
        UserInfo::setUserId(QStringLiteral("55"));
        UserInfo::setCcAgent(false);
        AppGlobals::setCurrentCallId(QString());
        AppGlobals::setCallCentreView(false);
        AppGlobals::setRegisterInfoReceived(false);
    }

    void status_data();
    void status() { run(); }
    void cameraAnswerForACallGoesWithItsNumber();
    void calls_data();
    // Numbers 210 and 300 are registered as having a camera, with the ids id210 and id300. The
    // other numbers in the call rows have none.
    void calls() { run({QStringLiteral("210=id210"), QStringLiteral("300=id300")}); }
    void doorCallsAcrossAnAccountHandOver_data();
    void doorCallsAcrossAnAccountHandOver();
    void callRecords_data();
    void callRecords();
    void ownRefreshSetsTheCurrentCall();
    void registerInfoWithConf();
    void service_data();
    void service() { run(); }
    void qcc_data();
    void qcc() { run(); }
    void callCentreViewIsSwitchedOnOnce();
    void truncatedFrameCannotHoldTheReader_data();
    void truncatedFrameCannotHoldTheReader();

private:
    // The body shared by the table-driven tests. QCOMPARE returns only from the function it stands
    // in, so a test must have nothing after its call to run(), or that code would still execute
    // after a failure.
    void run(const QStringList &cameras = QStringList())
    {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, expected);
        Fixture f;
        // The pair is cut at the equals sign: "210=id210" gives number 210 and id id210. This has
        // to happen before the frame is fed, as the calls handler looks a party up while it reads
        // the event.
        for (const QString &pair : cameras)
            emit f.reader.addIdExtNoToVectorOfCameras(pair.section('=', 0, 0), pair.section('=', 1));
        f.feed(input);
        QCOMPARE(f.log, expected);
        // nothing is written into a record once it has been handed on
        QCOMPARE(f.describedNow(), f.described);
    }
};

// ---- presence

void tst_ModuleReaders::status_data()
{
    addColumns();
    const auto status = [](const QByteArray &inner) { return frame("Status", inner); };
    // No door, camera, custom or mobile value is printed, which shows that absent elements leave
    // the record's initial values alone.
    QTest::newRow("change with id and state only")
        << status("<Change_EV><Id>100</Id><State>FREE</State></Change_EV>")
        << QStringList{"status change id=100 state=FREE"};
    // Text values turn into numbers on the way: Open becomes door 2 and On becomes mobile 1, while
    // camera and custom state are taken as the numbers they are.
    QTest::newRow("refresh with every field")
        << status("<Refresh_EV><Id>101</Id><State>BUSY</State><DndStat>ON</DndStat><AppState>BRB</AppState>"
                  "<AppInfo>x</AppInfo><AppInfoTime>2026-01-02 10:00:00</AppInfoTime><CustomState>3</CustomState>"
                  "<Camera>1</Camera><Door>Open</Door><Mobile>On</Mobile></Refresh_EV>")
        << QStringList{"status refresh id=101 state=BUSY dnd=ON app=BRB infoSet info=x time=2026-01-02 10:00:00 "
                       "door=2 camera=1 custom=3 mobile=1"};
    // The second event shows neither the door nor the info of the first, so values do not leak
    // from one record into the next.
    QTest::newRow("each event of a frame its own record")
        << status("<Change_EV><Id>1</Id><Door>Closed</Door><AppInfo>a</AppInfo></Change_EV>"
                  "<Change_EV><Id>2</Id><State>RING</State></Change_EV>")
        << QStringList{"status change id=1 infoSet info=a door=1", "status change id=2 state=RING"};
    // Door texts are matched exactly: Alarm gives 4 and an empty text 0, while "x" and the
    // lower-case "open" match nothing and keep the initial 128, which is not printed.
    QTest::newRow("door texts")
        << status("<Change_EV><Id>1</Id><Door>Alarm</Door></Change_EV><Change_EV><Id>2</Id><Door></Door></Change_EV>"
                  "<Change_EV><Id>3</Id><Door>x</Door></Change_EV><Change_EV><Id>4</Id><Door>open</Door></Change_EV>")
        << QStringList{"status change id=1 door=4", "status change id=2 door=0", "status change id=3",
                       "status change id=4"};
    // on/off in any letter case; a camera or a custom state that is no number is none
    QTest::newRow("mobile in lower case, numbers that are none")
        << status("<Change_EV><Id>1</Id><Mobile>on</Mobile><Camera>yes</Camera><CustomState>-</CustomState></Change_EV>")
        << QStringList{"status change id=1 camera=0 custom=0 mobile=1"};
    // The XML reader first turns the entities back into plain characters, and the handler then
    // escapes them again for display. The line feed becomes a break element that stands unescaped
    // in the result, so it has to be put in after the escaping.
    QTest::newRow("info: dollar marks stripped, lines, markup escaped")
        << status("<Change_EV><Id>1</Id><AppInfo>see $room 4$ now\nbye &lt;b&gt;&amp;</AppInfo></Change_EV>")
        << QStringList{"status change id=1 infoSet info=see room 4 now<br>bye &lt;b&gt;&amp;"};
    // Quotation marks are escaped along with the angle brackets, so the text can form neither an
    // element nor an attribute when it is shown as rich text.
    QTest::newRow("info: a script stays text")
        << status("<Change_EV><Id>1</Id><AppInfo>&lt;a href=\"javascript:x\"&gt;y&lt;/a&gt;</AppInfo></Change_EV>")
        << QStringList{"status change id=1 infoSet info=&lt;a href=&quot;javascript:x&quot;&gt;y&lt;/a&gt;"};
    // The flag tells an info that was cleared from one that was not sent; the text is empty in
    // both cases.
    QTest::newRow("empty info still marks the info as set")
        << status("<Change_EV><Id>1</Id><AppInfo></AppInfo></Change_EV>")
        << QStringList{"status change id=1 infoSet"};
    QTest::newRow("answers reported, whatever their id")
        << status("<Answer><CId>42</CId></Answer><Answer><CId>150</CId></Answer>")
        << QStringList{"answer Hold_REQ 42 0", "answer DEFAULT 150 0"};
    // Here the mere error element makes the flag 1; compare the call centre module, where the text
    // and the kind of request decide.
    QTest::newRow("answer with an error")
        << status("<Answer><CId>43</CId><Error>NoAccess</Error></Answer>") << QStringList{"answer DEFAULT 43 1"};
    // Links are gathered from the whole answer, also on both sides of its CId. No camera request
    // for a call was announced under 150, so the list goes to the ordinary signal without the
    // call's prefix.
    QTest::newRow("camera answer of a plain request: no door call")
        << status("<Answer><CId>150</CId></Answer><Camera_ANS><Link>rtsp://a</Link><CId>7</CId>"
                  "<Link>rtsp://b</Link></Camera_ANS>")
        << QStringList{"answer DEFAULT 150 0", "show links rtsp://a,rtsp://b"};
    // An empty list is not reported, and an answer with no id before it in the frame must not
    // upset the handler.
    QTest::newRow("camera answer without links, alone in its frame")
        << status("<Camera_ANS></Camera_ANS>") << QStringList();
    // An unknown element is not skipped as a whole: the reader goes on into it, so the State
    // inside Extra still sets the state of the event. The Link has no meaning within a change
    // event and leaves no trace.
    QTest::newRow("unknown elements are read through")
        << status("<Change_EV><Id>1</Id><Link>l</Link><Extra><State>OFF</State></Extra></Change_EV>")
        << QStringList{"status change id=1 state=OFF"};
}

void tst_ModuleReaders::cameraAnswerForACallGoesWithItsNumber()
{
    Fixture f;
    // Ties request 123 to the door phone's number 210, as is done when the request leaves. The
    // answer carries only the id, so this is where the number in the expected list comes from.
    f.reader.onCameraRequestForCallSent(123, QStringLiteral("210"));
    // The id stands in the Answer ahead of the Camera_ANS, so the handler has to remember it from
    // one element to the next. A match puts the marker "-forCalls" and the number in front of the
    // links.
    f.feed(frame("Status", "<Answer><CId>123</CId></Answer><Camera_ANS><Link>rtsp://door/1</Link>"
                           "<Link>rtsp://door/2</Link></Camera_ANS>"));
    // the same id once more is an ordinary answer: the request was answered
    f.feed(frame("Status", "<Answer><CId>124</CId></Answer><Camera_ANS><Link>rtsp://cam</Link></Camera_ANS>"));
    // Using 123 a second time yields a plain list, which shows that the stored request is dropped
    // once it has been answered.
    f.feed(frame("Status", "<Answer><CId>123</CId></Answer><Camera_ANS><Link>rtsp://again</Link></Camera_ANS>"));
    QCOMPARE(f.log, (QStringList{"answer DEFAULT 123 0", "call links -forCalls,210,rtsp://door/1,rtsp://door/2",
                                 "answer DEFAULT 124 0", "show links rtsp://cam", "show links rtsp://again"}));
}

// ---- calls

// The account is handed over (the user pressed Connect, or changed the account) while a door
// phone's call lives. The same account logs in again and the PBX goes on telling the call's end,
// which ends its video; another login or another PBX never will, so its login ends the video.
void tst_ModuleReaders::doorCallsAcrossAnAccountHandOver_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("pbx");
    QTest::addColumn<QStringList>("expected");
    // These three strings are common to the rows, which differ only in where the end of the video
    // falls.
    const QString rings = QStringLiteral("camera for call id210");
    const QString ringing = QStringLiteral("call text=NewCall_ST state=1 cr=9 callingNumber=210");
    const QString ends = QStringLiteral("call text=Disconnect_ST state=9 cr=9");
    // The login matches the one before the hand-over, so the call is still known and its video
    // ends only with the Disconnect_ST event, just ahead of that record.
    QTest::newRow("the same account") << "201" << "pbx.example"
                                      << QStringList{rings, ringing, "logged in", "video ended id210", ends};
    // With login 202 the video ends at the login itself. The later Disconnect_ST still gives its
    // call record but no second end of the video.
    QTest::newRow("another login") << "202" << "pbx.example"
                                   << QStringList{rings, ringing, "video ended id210", "logged in", ends};
    // The login is the same but the server address differs, so the address takes part in the
    // comparison as well.
    QTest::newRow("another PBX") << "201" << "other.example:5529"
                                 << QStringList{rings, ringing, "video ended id210", "logged in", ends};
}

void tst_ModuleReaders::doorCallsAcrossAnAccountHandOver()
{
    QFETCH(QString, login);
    QFETCH(QString, pbx);
    QFETCH(QStringList, expected);
    // The account and address must be in place before the call rings, as they are what the next
    // login is compared with.
    UserInfo::setCatalogNumber(QStringLiteral("201"));
    AppGlobals::setServerAddress(QStringLiteral("pbx.example"));
    Fixture f;
    // Slots run in the order they were connected. The fixture has already set up the reader's
    // handlers, so what they do at once on this signal is logged before "logged in", as the rows
    // with a changed account expect.
    QObject::connect(&f.reader, &PBXReader::loggedIn, [&f]() { f.log << "logged in"; });
    emit f.reader.addIdExtNoToVectorOfCameras(QStringLiteral("210"), QStringLiteral("id210"));
    f.feed(frame("Calls", "<Change_EV><CR>9</CR><CallsState>NewCall_ST</CallsState>"
                          "<Calling><Number>210</Number></Calling></Change_EV>"));
    // the hand-over, as the controller relays it, then the login that follows it (the reader's
    // own report of the login answer)
    emit f.reader.resetCallsHandler();
    // The change comes after the reset and before the login report, so the handler still sees the
    // old account at the reset and the new one at the login.
    UserInfo::setCatalogNumber(login);
    AppGlobals::setServerAddress(pbx);
    emit f.reader.loggedIn();
    f.feed(frame("Calls", "<Change_EV><CR>9</CR><CallsState>Disconnect_ST</CallsState></Change_EV>"));
    // Cleared before the comparison because a failing QCOMPARE returns at once, and init() does
    // not reset these two values.
    UserInfo::setCatalogNumber(QString());
    AppGlobals::setServerAddress(QString());
    QCOMPARE(f.log, expected);
}

void tst_ModuleReaders::calls_data()
{
    addColumns();
    const auto calls = [](const QByteArray &inner) { return frame("Calls", inner); };
    // A ringing call from door phone 210 under reference 9. Rows put it in front of other events,
    // or repeat it, to see what the handler remembers about the party.
    const QByteArray newCall = "<Change_EV><CR>9</CR><CallsState>NewCall_ST</CallsState>"
                               "<Calling><Number>210</Number></Calling></Change_EV>";
    // The called number 300 has a camera and the calling number 200 has none, so the request shows
    // that the called side is looked up too. It leaves before the call record. Joining only sets
    // its flag: the number 700 inside it appears nowhere, while the number and comment inside
    // Joined are kept.
    QTest::newRow("change with every group")
        << calls("<Change_EV><Src_Id>1</Src_Id><Channel>2</Channel><Dst_Id>3</Dst_Id>"
                 "<CallsState>Connect_ST</CallsState><CR>9</CR>"
                 "<Called><Number>300</Number><Comment>Bob</Comment><PrivNumber>301</PrivNumber>"
                 "<PrivComment>B</PrivComment></Called>"
                 "<Calling><TerminalType>T</TerminalType><Number>200</Number><Comment>Ann</Comment><Group>G</Group>"
                 "<ClirType>C</ClirType><AreaCode>12</AreaCode><VIP>1</VIP></Calling>"
                 "<Suspended><Number>400</Number><Comment>S</Comment><ClirType>SC</ClirType><AreaCode>SA</AreaCode>"
                 "</Suspended><Colp><Number>500</Number><Comment>P</Comment><ClirType>PC</ClirType>"
                 "<AreaCode>PA</AreaCode></Colp><AutoDial>a</AutoDial><ExLock>e</ExLock>"
                 "<CTIVoIP>v</CTIVoIP><MobilePhone>m</MobilePhone><NewCR>10</NewCR><RelCause>busy_called</RelCause>"
                 "<RelSource>r</RelSource><HId>h</HId><Group_Id>g</Group_Id><Member_Id>mi</Member_Id>"
                 "<User_Id>u</User_Id><AccousticsType>ac</AccousticsType><Denoise>d</Denoise>"
                 "<DropSilence>ds</DropSilence><DetectTalk>dt</DetectTalk><TalkingThreshold>500</TalkingThreshold>"
                 "<SilenceThreshold>1500</SilenceThreshold><TalkState>ts</TalkState>"
                 "<Joined><Number>600</Number><Comment>J</Comment></Joined><Joining><Number>700</Number></Joining>"
                 "</Change_EV>")
        << QStringList{
               "camera for call id300",
               "call src=1 channel=2 dst=3 text=Connect_ST state=5 cr=9 calledNumber=300 calledComment=Bob "
               "calledPrivNumber=301 calledPrivComment=B callingTerminalType=T callingNumber=200 callingComment=Ann "
               "callingGroup=G callingClirType=C callingAreaCode=12 callingVip=1 suspendedNumber=400 "
               "suspendedComment=S suspendedClirType=SC suspendedAreaCode=SA colpNumber=500 colpComment=P "
               "colpClirType=PC colpAreaCode=PA autoDial=a exLock=e ctiVoip=v mobilePhone=m newCr=10 "
               "relCause=busy_called relSource=r hId=h groupId=g memberId=mi userId=u accoustics=ac denoise=d "
               "dropSilence=ds detectTalk=dt talkingThreshold=500 silenceThreshold=1500 talkState=ts joined "
               "joining joinedNumber=600 joinedComment=J"};
    // A state is recognised when the text begins with a known name in exact case: "HoldOn_ST_x"
    // gives 10, while "holdon_st" gives -1. An event without any state is still handed on, with
    // -1.
    QTest::newRow("states by their first letters")
        << calls("<Change_EV><CallsState>HoldOn_ST_x</CallsState></Change_EV>"
                 "<Change_EV><CallsState>holdon_st</CallsState></Change_EV>"
                 "<Change_EV><CallsState>Reserve_ST</CallsState></Change_EV>"
                 "<Change_EV></Change_EV>")
        << QStringList{"call text=HoldOn_ST_x state=10", "call text=holdon_st state=-1",
                       "call text=Reserve_ST state=14", "call state=-1"};
    // "3PTY" is no XML name: the rest of the event must still be read
    QTest::newRow("third party element")
        << calls("<Change_EV><CR>9</CR><3PTY>777</3PTY><CallsState>Connect_ST</CallsState></Change_EV>"
                 "<Change_EV><CR>10</CR><3PTY/></Change_EV>")
        << QStringList{"call text=Connect_ST state=5 cr=9 threePty=777", "call state=-1 cr=10"};
    // The element's presence alone sets the flag; number and comment stay empty.
    QTest::newRow("joined without children")
        << calls("<Change_EV><Joined/></Change_EV>") << QStringList{"call state=-1 joined"};
    // The video's end is reported before the call record that causes it. The Release_ST that
    // follows finds the door call already gone and ends nothing more.
    QTest::newRow("disconnect ends the door call's video first")
        << calls(newCall + "<Change_EV><CR>9</CR><CallsState>Disconnect_ST</CallsState></Change_EV>"
                 "<Change_EV><CR>9</CR><CallsState>Release_ST</CallsState></Change_EV>")
        << QStringList{"camera for call id210", "call text=NewCall_ST state=1 cr=9 callingNumber=210",
                       "video ended id210", "call text=Disconnect_ST state=9 cr=9", "call text=Release_ST state=3 cr=9"};
    // Reference 4 was never seen with a camera, so its end must not touch the video of the call
    // with reference 9, which is still running.
    QTest::newRow("the end of a call without a camera ends no video")
        << calls(newCall + "<Change_EV><CR>4</CR><CallsState>Disconnect_ST</CallsState></Change_EV>"
                 "<Change_EV><CR>4</CR><CallsState>Release_ST</CallsState></Change_EV>")
        << QStringList{"camera for call id210", "call text=NewCall_ST state=1 cr=9 callingNumber=210",
                       "call text=Disconnect_ST state=9 cr=4", "call text=Release_ST state=3 cr=4"};
    // two door phones ring: each end names its own door; the first's events after the second's
    // ring ask for its camera again (the party last seen changed)
    QTest::newRow("two door calls end each their own video")
        << calls(newCall
                 + "<Change_EV><CR>5</CR><CallsState>NewCall_ST</CallsState><Calling><Number>300</Number></Calling>"
                   "</Change_EV><Change_EV><CR>9</CR><CallsState>Connect_ST</CallsState><Called><Number>55</Number>"
                   "</Called><Calling><Number>210</Number></Calling></Change_EV>"
                   "<Change_EV><CR>9</CR><CallsState>Disconnect_ST</CallsState></Change_EV>"
                   "<Change_EV><CR>5</CR><CallsState>Release_ST</CallsState></Change_EV>")
        << QStringList{"camera for call id210", "call text=NewCall_ST state=1 cr=9 callingNumber=210",
                       "camera for call id300", "call text=NewCall_ST state=1 cr=5 callingNumber=300",
                       "call text=Connect_ST state=5 cr=9 calledNumber=55 callingNumber=210", "video ended id210",
                       "call text=Disconnect_ST state=9 cr=9", "video ended id300", "call text=Release_ST state=3 cr=5"};
    // a reference that rings from another number is a new call: the door's call on it ended
    QTest::newRow("a reused call reference ends the door call it named")
        << calls(newCall
                 + "<Change_EV><CR>9</CR><CallsState>NewCall_ST</CallsState><Calling><Number>300</Number></Calling>"
                   "</Change_EV><Change_EV><CR>9</CR><CallsState>Disconnect_ST</CallsState></Change_EV>")
        << QStringList{"camera for call id210", "call text=NewCall_ST state=1 cr=9 callingNumber=210",
                       "video ended id210", "camera for call id300", "call text=NewCall_ST state=1 cr=9 callingNumber=300",
                       "video ended id300", "call text=Disconnect_ST state=9 cr=9"};
    // two calls of one door phone: its video ends with the last of them
    QTest::newRow("a door's video ends with its last call")
        << calls(newCall
                 + "<Change_EV><CR>5</CR><CallsState>NewCall_ST</CallsState><Calling><Number>210</Number></Calling>"
                   "</Change_EV><Change_EV><CR>9</CR><CallsState>Release_ST</CallsState></Change_EV>"
                   "<Change_EV><CR>5</CR><CallsState>Release_ST</CallsState></Change_EV>")
        << QStringList{"camera for call id210", "call text=NewCall_ST state=1 cr=9 callingNumber=210",
                       "call text=NewCall_ST state=1 cr=5 callingNumber=210", "call text=Release_ST state=3 cr=9",
                       "video ended id210", "call text=Release_ST state=3 cr=5"};
    // The repeated ring and the Connect_ST come from the same party, so neither asks for the
    // camera again. Release_ST ends the video and forgets the party, and so the last ring, though
    // identical to the first, asks once more.
    QTest::newRow("door phone's camera: once per party and call")
        << calls(newCall + newCall
                 + "<Change_EV><CR>9</CR><CallsState>Connect_ST</CallsState><Called><Number>55</Number></Called>"
                   "<Calling><Number>210</Number></Calling></Change_EV>"
                   "<Change_EV><CR>9</CR><CallsState>Release_ST</CallsState></Change_EV>"
                 + newCall)
        << QStringList{"camera for call id210", "call text=NewCall_ST state=1 cr=9 callingNumber=210",
                       "call text=NewCall_ST state=1 cr=9 callingNumber=210",
                       "call text=Connect_ST state=5 cr=9 calledNumber=55 callingNumber=210",
                       "video ended id210", "call text=Release_ST state=3 cr=9", "camera for call id210",
                       "call text=NewCall_ST state=1 cr=9 callingNumber=210"};
    // An event without a state falls to -1 and clears the remembered party, so the same ring asks
    // for the camera a second time. No end of video is logged between the two requests.
    QTest::newRow("an unknown state forgets the party")
        << calls(newCall + "<Change_EV><CR>9</CR></Change_EV>" + newCall)
        << QStringList{"camera for call id210", "call text=NewCall_ST state=1 cr=9 callingNumber=210",
                       "call state=-1 cr=9", "camera for call id210",
                       "call text=NewCall_ST state=1 cr=9 callingNumber=210"};
    // The log has no "refreshed held" entry, so a ringing call leaves only as a call record. The
    // word "refreshed" at its end is the flag in the record, which tells it came from a refresh
    // event.
    QTest::newRow("refresh of the own call, ringing: no refresh")
        << calls("<Refresh_EV><Src_Id>55</Src_Id><Dst_Id>55</Dst_Id><CallsState>NewCall_ST</CallsState>"
                 "<CR>4</CR><Calling><Number>300</Number></Calling></Refresh_EV>")
        << QStringList{"camera for call id300",
                       "call src=55 dst=55 text=NewCall_ST state=1 cr=4 callingNumber=300 refreshed"};
    // Duration stands last in the event and yet appears in both entries, so the record is handed
    // on only after the event was read to its end. The refresh signal precedes the ordinary one.
    QTest::newRow("refresh of the own call in reserve: complete before it leaves")
        << calls("<Refresh_EV><Src_Id>55</Src_Id><Dst_Id>55</Dst_Id><CallsState>Reserve_ST</CallsState>"
                 "<CR>4</CR><Duration>12</Duration></Refresh_EV>")
        << QStringList{"refreshed held=0 src=55 dst=55 text=Reserve_ST state=14 cr=4 duration=12 refreshed",
                       "call src=55 dst=55 text=Reserve_ST state=14 cr=4 duration=12 refreshed"};
    // Suspended, RelCause, Denoise and Joining are all taken from a change event but passed over
    // in a refresh. Joined, which follows them, is still read with its number, so passing over an
    // element must not lose the reader's place.
    QTest::newRow("refresh reads only its own elements")
        << calls("<Refresh_EV><Src_Id>55</Src_Id><Dst_Id>55</Dst_Id><CallsState>Connect_ST</CallsState><CR>4</CR>"
                 "<Suspended><Number>1</Number></Suspended><RelCause>x</RelCause><Denoise>d</Denoise>"
                 "<Joining/><Joined><Number>7</Number></Joined></Refresh_EV>")
        << QStringList{"refreshed held=0 src=55 dst=55 text=Connect_ST state=5 cr=4 joined refreshed joinedNumber=7",
                       "call src=55 dst=55 text=Connect_ST state=5 cr=4 joined refreshed joinedNumber=7"};
    // The source is the user's 55 but the destination is 60, which does not make it the user's own
    // call. With no current call either, the softphone is told to disconnect; the record is handed
    // on all the same.
    QTest::newRow("refresh of another's call while none is current")
        << calls("<Refresh_EV><Src_Id>55</Src_Id><Dst_Id>60</Dst_Id><CallsState>Connect_ST</CallsState>"
                 "<CR>4</CR></Refresh_EV>")
        << QStringList{"disconnect voip", "call src=55 dst=60 text=Connect_ST state=5 cr=4 refreshed"};
    // Matching ids do not help without a state: the softphone is told to disconnect, and no call
    // record leaves.
    QTest::newRow("refresh without a state")
        << calls("<Refresh_EV><Src_Id>55</Src_Id><Dst_Id>55</Dst_Id><CR>4</CR></Refresh_EV>")
        << QStringList{"disconnect voip"};
    // An empty error element counts as an error, as id 44 shows. An answer without an id cannot be
    // matched to a request and is dropped, whether or not it has an error.
    QTest::newRow("answers")
        << calls("<Answer><CId>42</CId><Error>Busy</Error></Answer><Answer><CId>43</CId></Answer>"
                 "<Answer><Error></Error></Answer><Answer><CId>44</CId><Error/></Answer>")
        << QStringList{"answer Hold_REQ 42 1", "answer DEFAULT 43 0", "answer DEFAULT 44 1"};
    // The handler has no use for the list itself, but reading on into it finds the CId, which
    // closes the request without an error.
    QTest::newRow("a bare id is an answer")
        << calls("<LineList_ANS><CId>45</CId><Line>1</Line></LineList_ANS>") << QStringList{"answer DEFAULT 45 0"};
    // The second event has no number, and a call back without one is not reported.
    QTest::newRow("call back")
        << calls("<CallCallBack_EV><CR>3</CR><Number>210</Number></CallCallBack_EV>"
                 "<CallCallBack_EV><CR>4</CR></CallCallBack_EV>")
        << QStringList{"call back 3 210"};
    // An empty text is not passed on, so the second event is silent although it names a call.
    QTest::newRow("display data")
        << calls("<CTIDisplay_EV><Src_Id>1</Src_Id><CR>3</CR><Data>tag</Data></CTIDisplay_EV>"
                 "<CTIDisplay_EV><CR>3</CR><Data></Data></CTIDisplay_EV>")
        << QStringList{"user tag 3 tag"};
    // Two references of the same element name occur: 3 belongs to the event and 8 to the Join
    // inside it, and they must not overwrite each other. The second event has only a reference in
    // its Join and reports nothing.
    QTest::newRow("facility")
        << calls("<Facility_EV><Src_Id>1</Src_Id><CR>3</CR><Join><CR>8</CR><Action>Joined</Action>"
                 "<Number>210</Number><Comment>Ann</Comment></Join><Supervisor/></Facility_EV>"
                 "<Facility_EV><CR>3</CR><Join><CR>8</CR></Join></Facility_EV>")
        << QStringList{"facility 3 8 Joined 210 Ann"};
    // The calls come as attributes, and a missing one is an empty field. An answer without calls
    // is still reported, so that whoever asked learns that there are none. The CId 46 gives no
    // answer entry here.
    QTest::newRow("calls of a busy party")
        << calls("<CallList_ANS><CId>46</CId><Number>210</Number><Call CR=\"1\" CallingComment=\"Ann\" "
                 "CallingNumber=\"200\" CallsState=\"Connect_ST\"/><Call CR=\"2\"/></CallList_ANS>"
                 "<CallList_ANS><Number>211</Number></CallList_ANS>")
        << QStringList{"calls of 210 [1/Ann/200/Connect_ST;2///]", "calls of 211 []"};
    // The type is compared in exact case, so the second event, with a small "conference", is
    // ignored. The entry gives the group, the user id, the state and then the destination.
    QTest::newRow("group events")
        << calls("<Group_EV><Src_Id>1</Src_Id><Dst_Id>2</Dst_Id><Group_Id>g</Group_Id><User_Id>c</User_Id>"
                 "<State>Talk</State><Type>Conference</Type></Group_EV>"
                 "<Group_EV><Group_Id>g</Group_Id><Type>conference</Type></Group_EV>")
        << QStringList{"group conference g c Talk 2"};
}

void tst_ModuleReaders::callRecords_data()
{
    QTest::addColumn<QString>("stateText");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("relCause");
    QTest::addColumn<QString>("reason");
    const QStringList texts{"MakeCall_ST", "NewCall_ST", "NewCW_ST", "Release_ST", "Park_ST", "Connect_ST",
                            "Alerting_ST", "Echo_ST", "Proceeding_ST", "Disconnect_ST", "HoldOn_ST"};
    // The texts stand in the order of their numbers, so the index is the expected state:
    // MakeCall_ST is 0, Connect_ST 5 and HoldOn_ST 10. Inserting a text in the middle would shift
    // all that follow.
    for (int i = 0; i < texts.size(); ++i)
        QTest::newRow(qPrintable(texts.at(i))) << texts.at(i) << i << QString() << QString();
    // The numbering has gaps after 10, so 12 and 14 need rows of their own. These rows also carry
    // the release causes, which are checked independently of the state.
    QTest::newRow("Transfered_ST") << "Transfered_ST" << 12 << "busy_called" << "Busy";
    QTest::newRow("Reserve_ST") << "Reserve_ST" << 14 << "reject_call" << "Reject";
    // Characters after a known name do not matter: "Park_ST2" is still 4.
    QTest::newRow("longer text") << "Park_ST2" << 4 << "damaged_called" << "Damaged";
    // Causes are matched in exact case too, so "Busy_called" with a capital gives an empty reason
    // where "busy_called" gives "Busy".
    QTest::newRow("unknown text") << "Ringing" << -1 << "Busy_called" << "";
    QTest::newRow("empty text") << "" << -1 << "other" << "";
}

void tst_ModuleReaders::callRecords()
{
    QFETCH(QString, stateText);
    QFETCH(int, state);
    QFETCH(QString, relCause);
    QFETCH(QString, reason);
    QCOMPARE(CallItem::stateFromText(stateText), state);
    CallItem item;
    // Pins the initial value that describe() relies on when it compares the state with -2.
    QCOMPARE(item.state, -1);
    item.relCause = relCause;
    QCOMPARE(item.releaseReasonText(), reason);
}

void tst_ModuleReaders::ownRefreshSetsTheCurrentCall()
{
    Fixture f;
    f.feed(frame("Calls", "<Refresh_EV><Src_Id>55</Src_Id><Dst_Id>55</Dst_Id><CallsState>Connect_ST</CallsState>"
                          "<CR>4</CR></Refresh_EV>"));
    // The current call takes the reference of the refresh, not one of its ids.
    QCOMPARE(AppGlobals::currentCallId(), QStringLiteral("4"));
    // with a current call, another's refresh leaves the softphone alone
    f.log.clear();
    // Neither id is the user's 55. While no call was current, such a refresh would have logged
    // "disconnect voip"; the current call 4 prevents it.
    f.feed(frame("Calls", "<Refresh_EV><Src_Id>1</Src_Id><Dst_Id>2</Dst_Id></Refresh_EV>"));
    QCOMPARE(f.log, QStringList());
}

void tst_ModuleReaders::registerInfoWithConf()
{
    Fixture f;
    // The first answer lacks the Conf element and must leave the flag down, although it carries an
    // extension number and an id.
    f.feed(frame("Calls", "<RegisterInfo_ANS><CId>47</CId><ExtNo>55</ExtNo><Id>9</Id></RegisterInfo_ANS>"));
    QCOMPARE(AppGlobals::isRegisterInfoReceived(), false);
    f.feed(frame("Calls", "<RegisterInfo_ANS><CId>47</CId><Conf>1</Conf></RegisterInfo_ANS>"));
    QCOMPARE(AppGlobals::isRegisterInfoReceived(), true);
    // its id closes nothing
    QCOMPARE(f.log, QStringList());
}

// ---- services

void tst_ModuleReaders::service_data()
{
    addColumns();
    const auto service = [](const QByteArray &inner) { return frame("Service", inner); };
    // Do not disturb has its own signal, and an event with nothing else sends no service record.
    QTest::newRow("dnd alone")
        << service("<Change_EV><Id>55</Id><Dnd><OnOff>On</OnOff></Dnd></Change_EV>") << QStringList{"dnd On change"};
    QTest::newRow("refresh with forwarding of all calls")
        << service("<Refresh_EV><FwdAll><OnOff>On</OnOff><Number>300</Number></FwdAll></Refresh_EV>")
        << QStringList{"service refresh all=On allNumber=300"};
    // The account is reported as soon as its group has been read, so its entry shows none of the
    // forwarding. The service entry then repeats the account values along with its own. As run()
    // describes the records again at the end, the two must be separate objects: filling the first
    // one further would change its description.
    QTest::newRow("account first, then the forwarding of the same event")
        << service("<Change_EV><Acc><OnOff>On</OnOff><Number>210</Number></Acc>"
                   "<Fwd><OnOff>On</OnOff><FwdStatus>Busy</FwdStatus><FwdType>All</FwdType><Number>300</Number></Fwd>"
                   "<Lock><OnOff>Off</OnOff></Lock></Change_EV>")
        << QStringList{"account change acc=On accNumber=210",
                       "service change fwd=On fwdStatus=Busy fwdType=All number=300 lock=Off acc=On accNumber=210"};
    // The Lock value alone does not make a service record. It is lost here, while in the row above
    // it travels with the forwarding.
    QTest::newRow("account without forwarding")
        << service("<Change_EV><Acc><OnOff>Off</OnOff></Acc><Lock><OnOff>On</OnOff></Lock></Change_EV>")
        << QStringList{"account change acc=Off"};
    // The same child names, OnOff and Number, occur in several groups, and the group around them
    // decides the field: number 1 goes to busyNumber and number 2 to noAnswerNumber.
    QTest::newRow("three groups and numbers")
        << service("<Refresh_EV><Fwd><OnOff>Off</OnOff><RingCount>3</RingCount></Fwd>"
                   "<FwdOnBusy><OnOff>On</OnOff><Number>1</Number></FwdOnBusy>"
                   "<FwdNoAnswer><OnOff>On</OnOff><Number>2</Number><RingTime>20</RingTime></FwdNoAnswer>"
                   "</Refresh_EV>")
        << QStringList{"service refresh fwd=Off ringCount=3 busy=On busyNumber=1 noAnswer=On noAnswerNumber=2 "
                       "ringTime=20"};
    // The second line must not show "all=On", which would mean the record of the first event was
    // used again.
    QTest::newRow("second event, new record")
        << service("<Change_EV><FwdAll><OnOff>On</OnOff></FwdAll></Change_EV>"
                   "<Change_EV><FwdOnBusy><OnOff>Off</OnOff></FwdOnBusy></Change_EV>")
        << QStringList{"service change all=On", "service change busy=Off"};
    // What is passed over may have children or be empty. In both cases the reader has to stop at
    // the right end element, or the Dnd behind it would be missed.
    QTest::newRow("agent elements passed over")
        << service("<Change_EV><AgentLog><X>1</X></AgentLog><MobilePhone/><Dnd><OnOff>Off</OnOff></Dnd></Change_EV>")
        << QStringList{"dnd Off change"};
    // An empty error without an id gives no entry: with no id there is no request to report on.
    QTest::newRow("answers")
        << service("<Answer><CId>17</CId><Error>x</Error></Answer><Answer><CId>18</CId></Answer>"
                   "<Answer><Error/></Answer>")
        << QStringList{"answer DEFAULT 17 1", "answer DEFAULT 18 0"};
}

// ---- call centre

void tst_ModuleReaders::qcc_data()
{
    addColumns();
    const auto qcc = [](const QByteArray &inner) { return frame("QCC", inner); };
    // Registration follows from having queues. An answer with none asks for nothing, and its CId
    // is not reported either.
    QTest::newRow("no queues: nothing")
        << qcc("<Queues_ANS><CId>3</CId></Queues_ANS>") << QStringList();
    // The registration comes once, after the last queue. A capacity that is no number becomes 0
    // and a missing one -1. IsPermanent gives 1 when the attribute is there, here with the value
    // 0, and 0 when it is absent. The empty Queue is still reported, with name and number blank.
    QTest::newRow("queues, then registration")
        << qcc("<Queues_ANS><CId>3</CId><Queue Name=\"Sales\" Number=\"500\" IsPermanent=\"0\" Capacity=\"5\"/>"
               "<Queue Name=\"Help\" Number=\"501\" Capacity=\"many\"/><Queue/></Queues_ANS>")
        << QStringList{"queue Sales 500 1 5", "queue Help 501 0 0", "queue   0 -1", "register qcc"};
    // The signal has the comment before the code, the reverse of the attributes in the frame.
    // Without a comment its place stays empty, hence the two blanks before 8.
    QTest::newRow("pause codes: comment first")
        << qcc("<PauseCodes_ANS><CId>4</CId><Pause Code=\"7\" Comment=\"Lunch\" IsPrivate=\"0\"/>"
               "<Pause Code=\"8\"/></PauseCodes_ANS>")
        << QStringList{"pause Lunch 7 1", "pause  8 0"};
    // The call ahead of the Queue element is dropped, as its queue is not known yet. The last call
    // has only a date, so creation date, tries, number, comment and type are those of the call
    // before it. The list is relayed through the event loop, which puts it behind the change event
    // although that stands later in the frame.
    QTest::newRow("calls to call back: left-out attributes repeat, after the frame")
        << qcc("<CallsToCallBack_ANS><CId>5</CId><Id>1</Id><Call Number=\"1\"/><Queue>500</Queue>"
               "<Call Date=\"d1\" DateCreated=\"c1\" Tries=\"2\" Number=\"100\" Comment=\"A\" NrType=\"Internal\"/>"
               "<Call Date=\"d2\"/></CallsToCallBack_ANS>"
               "<CallsToCallBack_EV><CId>6</CId><Queue>500</Queue></CallsToCallBack_EV>")
        << QStringList{"calls to call back changed 500", "calls to call back listed 500",
                       "to call back|500|d1|c1|2|100|A|Internal", "to call back|500|d2|c1|2|100|A|Internal"};
    // each answer's start goes the way of its rows: behind the rows of the answer before it, also
    // when both answers and an event between them come in one read
    QTest::newRow("calls to call back: two answers, each list after its start")
        << qcc("<CallsToCallBack_ANS><CId>5</CId><Queue>500</Queue><Call Number=\"100\"/><Call Number=\"101\"/>"
               "</CallsToCallBack_ANS>"
               "<CallsToCallBack_EV><Queue>500</Queue></CallsToCallBack_EV>"
               "<CallsToCallBack_ANS><CId>6</CId><Queue>500</Queue></CallsToCallBack_ANS>"
               "<CallsToCallBack_ANS><CId>7</CId><Queue>500</Queue><Call Number=\"101\"/></CallsToCallBack_ANS>")
        << QStringList{"calls to call back changed 500", "calls to call back listed 500", "to call back|500||||100||",
                       "to call back|500||||101||", "calls to call back listed 500", "calls to call back listed 500",
                       "to call back|500||||101||"};
    // A status without a queue is left out, as nobody could tell which queue it is about. The
    // second status shows no trace of the pause data of the first.
    QTest::newRow("agent states")
        << qcc("<Agent_EV><Initial/><Status><Queue>500</Queue><AgentLog>Login</AgentLog>"
               "<AgentPause><OnOff>On</OnOff><Code>7</Code></AgentPause></Status>"
               "<Status><Queue>501</Queue><AgentLog>Logout</AgentLog></Status>"
               "<Status><AgentLog>Login</AgentLog></Status></Agent_EV>")
        << QStringList{"agent 500 Login On 7", "agent 501 Logout  "};
    // Values that did not come are -1, which keeps them apart from a real zero: here the third
    // value is missing, while 2 agents and a capacity of 9 were sent. The status without a queue
    // is dropped.
    QTest::newRow("queue states")
        << qcc("<Queue_EV><Initial/><Status><Queue>500</Queue><AgentsAvailable>2</AgentsAvailable>"
               "<Capacity>9</Capacity></Status><Status><AgentsAvailable>1</AgentsAvailable></Status></Queue_EV>")
        << QStringList{"queue state 500 2 -1 9"};
    // Initial and Exit count by their presence, even when empty. In the second event a position
    // that is no number becomes 0, whereas a missing CW_Id and a missing wait time are -1 and a
    // missing priority is 0.
    QTest::newRow("queue calls")
        << qcc("<Call_EV><Queue>500</Queue><Initial></Initial><Exit/><CW_Id>12</CW_Id><Position>1</Position>"
               "<Number>200</Number><Name>Ann</Name><WaitTime>30</WaitTime><CR>5</CR></Call_EV>"
               "<Call_EV><Position>x</Position></Call_EV>")
        << QStringList{"queue call q=500 init=1 exit=1 cw=12 pos=1 prio=0 number=200 name=Ann wait=30",
                       "queue call q= init=0 exit=0 cw=-1 pos=0 prio=0 number= name= wait=-1"};
    // For these requests another error text leaves the flag at 0. An id outside an Answer is
    // reported as well, and the error standing loose behind it has no effect.
    QTest::newRow("answers: NoResources is the one error")
        << qcc("<Answer><CId>9</CId><Error>NoResources</Error></Answer><Answer><CId>10</CId><Error>Other</Error>"
               "</Answer><Answer><CId>11</CId></Answer><CId>12</CId><Error>loose</Error>")
        << QStringList{"answer DEFAULT 9 1", "answer DEFAULT 10 0", "answer DEFAULT 11 0", "answer DEFAULT 12 0"};
    // Ids 180 and 181 were handed out by the fixture as AgentLog_REQ and AgentPause_REQ. For these
    // two kinds BadParameter counts as an error, so the handler's verdict depends on the kind of
    // request as well as on the text.
    QTest::newRow("answers: the agent's refused login and pause")
        << qcc("<Answer><CId>180</CId><Error>BadParameter</Error></Answer><Answer><CId>181</CId>"
               "<Error>BadParameter</Error></Answer>")
        << QStringList{"answer AgentLog_REQ 180 1", "answer AgentPause_REQ 181 1"};
    // The handler must stop at the end of the Answer and go on with the next element, or the queue
    // state would be lost.
    QTest::newRow("an answer does not swallow what follows it")
        << qcc("<Answer><CId>13</CId></Answer><Queue_EV><Status><Queue>500</Queue></Status></Queue_EV>")
        << QStringList{"answer DEFAULT 13 0", "queue state 500 -1 -1 -1"};
}

void tst_ModuleReaders::callCentreViewIsSwitchedOnOnce()
{
    // init() sets this to false, so the rows of the qcc test never see "cc available". It has to
    // be set before the queues arrive.
    UserInfo::setCcAgent(true);
    Fixture f;
    const QByteArray queues = frame("QCC", "<Queues_ANS><Queue Name=\"A\" Number=\"1\"/>"
                                           "<Queue Name=\"B\" Number=\"2\"/></Queues_ANS>");
    // The same frame twice: the queues and the registration are reported both times, but the view
    // is announced only with the first. Its flag lives outside the reader and is cleared by
    // init().
    f.feed(queues);
    f.feed(queues);
    QCOMPARE(f.log, (QStringList{"cc available", "queue A 1 0 -1", "queue B 2 0 -1", "register qcc",
                                 "queue A 1 0 -1", "queue B 2 0 -1", "register qcc"}));
    QCOMPARE(AppGlobals::isCallCentreView(), true);
}

// A module element that ends before its events do: the frame check lets only balanced frames
// through, so the handler itself is fed; it must return and emit nothing half-read.
void tst_ModuleReaders::truncatedFrameCannotHoldTheReader_data()
{
    QTest::addColumn<QByteArray>("document");
    // The cuts fall at different depths: here inside the event after a finished child, for the
    // calls in the middle of a number, and for the other two inside a nested group. Each level has
    // a loop of its own that must notice the end of the document.
    QTest::newRow("status") << QByteArray("<VEXIL><Status><Change_EV><Id>1</Id>");
    QTest::newRow("calls") << QByteArray("<VEXIL><Calls><Change_EV><CR>1</CR><Called><Number>2");
    QTest::newRow("service") << QByteArray("<VEXIL><Service><Refresh_EV><FwdAll><OnOff>On</OnOff>");
    QTest::newRow("qcc") << QByteArray("<VEXIL><QCC><Agent_EV><Status><Queue>5</Queue>");
}

void tst_ModuleReaders::truncatedFrameCannotHoldTheReader()
{
    QFETCH(QByteArray, document);
    Fixture f;
    QXmlStreamReader xml(document);
    // Two steps are needed: the first stops at the root and the second at the module element,
    // which is where the handlers take over.
    xml.readNextStartElement();
    xml.readNextStartElement();
    // The name is copied into a string because name() only refers to the reader's own buffer,
    // which the handler moves on from.
    const QString module = xml.name().toString();
    if (module == QLatin1String("Status"))
        emit f.reader.sendToStatusHandler(xml);
    else if (module == QLatin1String("Calls"))
        emit f.reader.sendToCallsHandler(xml);
    else if (module == QLatin1String("Service"))
        emit f.reader.sendToServiceHandler(xml);
    else
        emit f.reader.sendToQccHandler(xml);
    // This also holds after a parse error, such as the premature end here. What it proves is that
    // the handler read as far as it could and came back; one that waited for an end element would
    // never reach this line.
    QVERIFY(xml.atEnd());
    // Queued relays are let out before the check, so a half-read record cannot escape notice by
    // arriving late. The pattern below is anchored and ends in a blank, so it picks out only the
    // entries that hand on a record or an agent state.
    QCoreApplication::processEvents();
    // a record that was never closed is not handed on as if it were complete
    QCOMPARE(f.log.filter(QRegularExpression("^(status|call|service|agent) ")), QStringList());
}

// The application object this creates is needed by feed(), whose processEvents() call delivers the
// queued relays.
QTEST_GUILESS_MAIN(tst_ModuleReaders)
#include "tst_modulereaders.moc"
