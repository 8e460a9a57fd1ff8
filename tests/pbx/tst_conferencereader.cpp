// Static-conference answers and events read from "Calls" frames into the console's records,
// straight from the bytes and over the link from the PBX test peer.

#include "callstaghandler.h"
#include "pbxinfo.h"
#include "pbxreader.h"
#include "peerlink.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Builds the frame for the run without a link. Over the link the peer gets the module name "Calls"
// and the same inner bytes separately, so one table of cases can feed both runs. The inner text
// goes in unescaped and must already be well-formed XML.
QByteArray callsFrame(const QByteArray &inner)
{
    return "<VEXIL><Calls>" + inner + "</Calls></VEXIL>";
}

// non-empty fields only, in declaration order
QString fields(std::initializer_list<std::pair<const char *, QString>> named)
{
    // An expected text names just the fields the reader filled, and a field filled by surprise
    // shows up as extra text: id "2" with an empty number gives "id=2". A field set to an empty
    // string looks the same as one never set.
    QStringList parts;
    for (const auto &field : named) {
        if (!field.second.isEmpty())
            parts << QLatin1String(field.first) + QLatin1Char('=') + field.second;
    }
    return parts.join(QLatin1Char(' '));
}

// The word before the colon tells the record types apart once they are all plain strings in one
// list. Relays::listen picks the overload by the record's type; ordinary lookup in that template
// sees just what is declared above it, so an overload for a new record belongs above Relays.
QString describe(const tStaticConferenceData &r)
{
    return "room: " + fields({{"id", r.id}, {"number", r.number}, {"name", r.name}, {"isAdmin", r.isAdmin},
                              {"membersCount", r.membersCount}, {"finish", r.finish}});
}

QString describe(const tStaticConferenceMemberData &r)
{
    return "listed member: "
        + fields({{"conferenceId", r.conferenceId}, {"memberId", r.memberId}, {"number", r.number}});
}

// The cases expect locked and initial as marks for the presence of their elements:
// "<Locked>0</Locked>" gives "locked=Locked". Dialing and bridged carry the element's text.
QString describe(const tStaticConferenceEV &r)
{
    return "room state: " + fields({{"conferenceId", r.conferenceId}, {"dialing", r.dialing}, {"bridged", r.bridged},
                                    {"locked", r.locked}, {"initial", r.initial}, {"editLockedId", r.editLockedId},
                                    {"editLockedNumber", r.editLockedNumber}, {"editLockedName", r.editLockedName}});
}

// No case expects allCalls or resetScope. They are listed all the same, so that a reader that
// starts to fill them makes the comparison fail instead of passing unnoticed.
QString describe(const tStaticConferenceMemberEV &r)
{
    return "member: "
        + fields({{"conferenceId", r.conferenceId}, {"number", r.number}, {"memberId", r.memberId},
                  {"autoRinging", r.autoRinging}, {"muted", r.muted}, {"volume", r.volume}, {"denoise", r.denoise},
                  {"dropSilence", r.dropSilence}, {"detectTalk", r.detectTalk},
                  {"talkingThreshold", r.talkingThreshold}, {"silenceThreshold", r.silenceThreshold},
                  {"buttonVisible", r.buttonVisible}, {"buttonPosX", r.buttonPosX}, {"buttonPosY", r.buttonPosY},
                  {"buttonName", r.buttonName}, {"remove", r.remove}, {"initial", r.initial},
                  {"allCalls", r.allCalls}, {"resetScope", r.resetScope}});
}

// One record type serves two events, the room-wide settings and the defaults; isDefault is what
// separates them in the text.
QString describe(const tStaticConferenceMembersEV &r)
{
    return "members: "
        + fields({{"conferenceId", r.conferenceId}, {"autoRinging", r.autoRinging}, {"volume", r.volume},
                  {"muted", r.muted}, {"denoise", r.denoise}, {"dropSilence", r.dropSilence},
                  {"detectTalk", r.detectTalk}, {"talkingThreshold", r.talkingThreshold},
                  {"silenceThreshold", r.silenceThreshold}, {"isDefault", r.isDefault}, {"allCalls", r.allCalls},
                  {"filterVisibleButtons", r.filterVisibleButtons}, {"filterAutoMuted", r.filterAutoMuted}});
}

// The order of the pairs matters to the cases: scope stands between autoMuted and filterAutoMuted,
// and the shared expected text of the call rows is cut at that point.
QString describe(const tStaticConferenceCallEV &r)
{
    return "call: "
        + fields({{"conferenceId", r.conferenceId}, {"callId", r.callId}, {"number", r.number}, {"name", r.name},
                  {"volume", r.volume}, {"muted", r.muted}, {"initial", r.initial}, {"dialing", r.dialing},
                  {"remove", r.remove}, {"denoise", r.denoise}, {"dropSilence", r.dropSilence},
                  {"detectTalk", r.detectTalk}, {"talkingThreshold", r.talkingThreshold},
                  {"silenceThreshold", r.silenceThreshold}, {"talkState", r.talkState}, {"autoMuted", r.autoMuted},
                  {"scope", r.scope}, {"filterAutoMuted", r.filterAutoMuted}});
}

// An empty PIN element would vanish from the text if it were shown through pin alone; pinClear
// makes it visible, so "no PIN" and "PIN not mentioned" stay distinct.
QString describe(const tStaticConferenceSettingsEV &r)
{
    return "settings: "
        + fields({{"conferenceId", r.conferenceId}, {"number", r.number}, {"name", r.name}, {"pin", r.pin},
                  {"pinClear", r.pinClear}, {"language", r.language}, {"welcomeSound", r.welcomeSound},
                  {"welcomeSoundEnabled", r.welcomeSoundEnabled}, {"newSoundEnabled", r.newSoundEnabled},
                  {"newSoundType", r.newSoundType}, {"melody", r.melody}, {"melodyEmpty", r.melodyEmpty},
                  {"adminsOnly", r.adminsOnly}, {"adminsHangup", r.adminsHangup}, {"adminsMute", r.adminsMute},
                  {"locked", r.locked}, {"paused", r.paused}, {"initial", r.initial}, {"isAdmin", r.isAdmin},
                  {"buttonsSize", r.buttonsSize}});
}

// Everything the reader relays, in order, as described records, received by the receiver's
// thread; a record that reaches another thread than the GUI thread is noted as such.
struct Relays
{
    // Filled and compared in the thread of the receiver, which is why it has no lock. A receiver
    // living in another thread than the test would break that.
    QStringList seen;

    // Record is deduced from the signal's parameter. The receiver is the context object of the
    // connection, so its thread decides the delivery: a direct call when the reader emits in that
    // same thread, a queued copy when it emits in the Connection Thread. The lambda holds a
    // pointer to this object, so it must not be moved or copied after attaching.
    template <typename Record>
    void listen(PBXReader *reader, QObject *receiver, void (PBXReader::*signal)(Record))
    {
        QObject::connect(reader, signal, receiver, [this](const Record &r) {
            // The note goes in as an entry of its own ahead of the record, so a delivery in the
            // wrong thread fails the comparison with a text that says why.
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                seen << QStringLiteral("off the GUI thread:");
            seen << describe(r);
        });
    }

    // All seven signals go to one receiver. Qt delivers events posted from one thread to one
    // object in the order of posting, so records of different types keep the order in which the
    // reader emitted them; separate receivers in separate threads would lose it.
    void attach(PBXReader *reader, QObject *receiver)
    {
        listen(reader, receiver, &PBXReader::addStaticConference);
        listen(reader, receiver, &PBXReader::addStaticConferenceMember);
        listen(reader, receiver, &PBXReader::setStaticConference_Confernece_EV);
        listen(reader, receiver, &PBXReader::setStaticConference_ConferneceSettings_EV);
        listen(reader, receiver, &PBXReader::setStaticConference_ConferneceMember_EV);
        listen(reader, receiver, &PBXReader::setStaticConference_ConferneceMembers_EV);
        listen(reader, receiver, &PBXReader::setStaticConference_ConferneceCall_EV);
    }
};

} // namespace

class tst_ConferenceReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this before each row. The code page is shared by the whole process and
    // PeerLink::listen sets it to IBM852, so a row must not inherit what the one before left. The
    // reset does not cut short the wait in PeerLink::open, since listen changes the page again
    // before that wait starts.
    void init() { PBXInfo::setCodePage(QStringLiteral("UTF-8")); }
    void cleanupTestCase();

    void readsRecords_data();
    void readsRecords();
    void recordsCrossThreads();
    void relayedOverLink_data();
    void relayedOverLink();

private:
    // Lives as long as the test object, so the run's folders and the certificate folder "tls" stay
    // valid across all rows.
    QTemporaryDir m_dir;
};

void tst_ConferenceReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, QStringLiteral("tst_conferencereader"));
    // A queued connection copies its arguments through their meta types, so the record types are
    // registered before a test connects the reader to another thread.
    qRegisterMetaType<tStaticConferenceData>("tStaticConferenceData");
    qRegisterMetaType<tStaticConferenceMemberData>("tStaticConferenceMemberData");
    qRegisterMetaType<tStaticConferenceEV>("tStaticConferenceEV");
    qRegisterMetaType<tStaticConferenceMemberEV>("tStaticConferenceMemberEV");
    qRegisterMetaType<tStaticConferenceMembersEV>("tStaticConferenceMembersEV");
    qRegisterMetaType<tStaticConferenceCallEV>("tStaticConferenceCallEV");
    qRegisterMetaType<tStaticConferenceSettingsEV>("tStaticConferenceSettingsEV");
}

void tst_ConferenceReader::cleanupTestCase()
{
    // Puts back the page that PeerLink::listen also starts from, so the process does not end on
    // the UTF-8 set by init.
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

namespace {

// the case the link runs over the secure transport: several records of one frame, in order
constexpr const char *kSecureCase = "two events of one frame, in order";

// The cases of both runs: the frame's content and the records it relays, in order.
void addRecordCases(const RowStart &row)
{
    // room and member lists
    row("room list")
        << QByteArray("<Conferences_ANS><CId>4</CId>"
                      "<Conference Id=\"1\" Number=\"500\" Name=\"Board\" IsAdmin=\"1\" MembersCount=\"3\"/>"
                      "<Conference Id=\"2\"><Extra>x</Extra></Conference></Conferences_ANS>")
        << QStringList{"room: id=1 number=500 name=Board isAdmin=1 membersCount=3", "room: id=2",
                       "room: finish=finish"};
    // The closing "finish" record comes even when no room precedes it, so an empty list still
    // reaches the console as an answer.
    row("room list without rooms")
        << QByteArray("<Conferences_ANS><CId>4</CId></Conferences_ANS>") << QStringList{"room: finish=finish"};
    // The room id applies from where it is read: m0 comes before it and gets none, m1 and the next
    // member get 9. The last member has no Id, and its record must not keep m1 from the member
    // before. Unlike the room list, this one ends without a closing record.
    row("member list, members before the room id have none")
        << QByteArray("<ConferenceMembers_ANS><Member Id=\"m0\" Number=\"200\"/><Conference_Id>9</Conference_Id>"
                      "<Member Id=\"m1\" Number=\"201\"/><Member Number=\"202\"/></ConferenceMembers_ANS>")
        << QStringList{"listed member: memberId=m0 number=200", "listed member: conferenceId=9 memberId=m1 number=201",
                       "listed member: conferenceId=9 number=202"};

    // room state
    row("room state")
        << QByteArray("<Conference_EV><CId>8</CId><Conference_Id>9</Conference_Id><Dialing>2</Dialing>"
                      "<Bridged>5</Bridged><Locked>0</Locked><Initial/>"
                      "<EditLocked><Id>u3</Id><Number>103</Number><Name>Ann</Name></EditLocked></Conference_EV>")
        << QStringList{"room state: conferenceId=9 dialing=2 bridged=5 locked=Locked initial=Initial "
                       "editLockedId=u3 editLockedNumber=103 editLockedName=Ann"};
    // Elements inside an unknown parent count as if they stood directly in the event, so Bridged
    // is still read as 4.
    row("room state, unknown wrapper read through")
        << QByteArray("<Conference_EV><Conference_Id>9</Conference_Id><Wrapper><Bridged>4</Bridged></Wrapper>"
                      "</Conference_EV>")
        << QStringList{"room state: conferenceId=9 bridged=4"};
    // An event that names no room relays nothing, even though Dialing was read.
    row("room state without room id")
        << QByteArray("<Conference_EV><Dialing>2</Dialing></Conference_EV>") << QStringList();
    // An empty room id counts as a missing one; the Locked mark alone does not bring a record out.
    row("room state with empty room id")
        << QByteArray("<Conference_EV><Conference_Id></Conference_Id><Locked/></Conference_EV>") << QStringList();

    // members
    row("member")
        << QByteArray("<ConferenceMember_EV><Conference_Id>9</Conference_Id><Number>201</Number>"
                      "<Member_Id>m1</Member_Id><Auto_Ringing>On</Auto_Ringing><Muted>Off</Muted><Volume>3</Volume>"
                      "<Denoise>On</Denoise><DropSilence>Off</DropSilence><DetectTalk>On</DetectTalk>"
                      "<TalkingThreshold>500</TalkingThreshold><SilenceThreshold>1500</SilenceThreshold>"
                      "<Button><Visible>True</Visible><PosX>1</PosX><PosY>2</PosY><Name>Boss</Name></Button>"
                      "<Remove>no</Remove><Initial/><All_Calls/></ConferenceMember_EV>")
        << QStringList{"member: conferenceId=9 number=201 memberId=m1 autoRinging=On muted=Off volume=3 denoise=On "
                       "dropSilence=Off detectTalk=On talkingThreshold=500 silenceThreshold=1500 buttonVisible=True "
                       "buttonPosX=1 buttonPosY=2 buttonName=Boss remove=Remove initial=Initial"};
    // Name is a caption just inside Button. Here it stands directly in the event, so buttonName
    // stays empty and the number is still read.
    row("member, name outside the button is no caption")
        << QByteArray("<ConferenceMember_EV><Conference_Id>9</Conference_Id><Name>Boss</Name>"
                      "<Number>201</Number></ConferenceMember_EV>")
        << QStringList{"member: conferenceId=9 number=201"};
    // AllCalls leaves no trace in the expected record, while the two elements inside Filter land
    // in their own filter fields.
    row("room-wide member settings")
        << QByteArray("<ConferenceMembers_EV><Conference_Id>9</Conference_Id><Auto_Ringing>On</Auto_Ringing>"
                      "<Volume>3</Volume><Muted>Off</Muted><Denoise>On</Denoise><DropSilence>On</DropSilence>"
                      "<DetectTalk>Off</DetectTalk><TalkingThreshold>1</TalkingThreshold>"
                      "<SilenceThreshold>2</SilenceThreshold><AllCalls/>"
                      "<Filter><VisibleButtons>True</VisibleButtons><AutoMuted>False</AutoMuted></Filter>"
                      "</ConferenceMembers_EV>")
        << QStringList{"members: conferenceId=9 autoRinging=On volume=3 muted=Off denoise=On dropSilence=On "
                       "detectTalk=Off talkingThreshold=1 silenceThreshold=2 filterVisibleButtons=True "
                       "filterAutoMuted=False"};
    // Relayed through the same signal as the room-wide settings, with isDefault added; the row
    // above shows that field empty for the other event.
    row("default member settings")
        << QByteArray("<ConferenceMembersDefault_EV><Conference_Id>9</Conference_Id><Muted>On</Muted>"
                      "</ConferenceMembersDefault_EV>")
        << QStringList{"members: conferenceId=9 muted=On isDefault=default"};
    // The need for a room id holds for the defaults too.
    row("default member settings without room id")
        << QByteArray("<ConferenceMembersDefault_EV><Muted>On</Muted></ConferenceMembersDefault_EV>") << QStringList();

    // calls
    const QByteArray callChildren = "<Conference_Id>9</Conference_Id><Call_Id>c1</Call_Id><Number>201</Number>"
                                    "<Name>Ann</Name><Volume>2</Volume><Muted>On</Muted><Initial/><Dialing>1</Dialing>"
                                    "<Denoise>On</Denoise><DropSilence>Off</DropSilence><DetectTalk>On</DetectTalk>"
                                    "<TalkingThreshold>5</TalkingThreshold><SilenceThreshold>6</SilenceThreshold>"
                                    "<TalkState>Talking</TalkState><AutoMuted>x</AutoMuted>"
                                    "<Filter><AutoMuted>True</AutoMuted></Filter>";
    // Shared by the two call rows. AutoMuted occurs twice in the frame and its parent decides:
    // directly in the event it becomes the mark "AutoMuted" whatever its text ("x" here), inside
    // Filter its text "True" goes to filterAutoMuted. The string stops before scope, which differs
    // between the rows.
    const QString callRecord = "conferenceId=9 callId=c1 number=201 name=Ann volume=2 muted=On initial=Initial "
                               "dialing=Dialing denoise=On dropSilence=Off detectTalk=On talkingThreshold=5 "
                               "silenceThreshold=6 talkState=Talking autoMuted=AutoMuted";
    row("call") << "<ConferenceCall_EV>" + callChildren + "</ConferenceCall_EV>"
                          << QStringList{"call: " + callRecord + " filterAutoMuted=True"};
    // The same children under the list's element give the same record plus scope=allCalls, which
    // lets the receiver tell a call from the full list from a single change.
    row("call of the full list")
        << "<ConferenceCalls_EV>" + callChildren + "</ConferenceCalls_EV>"
        << QStringList{"call: " + callRecord + " scope=allCalls filterAutoMuted=True"};
    // Remove has no content here, and its presence alone sets the mark.
    row("call leaving")
        << QByteArray("<ConferenceCall_EV><Conference_Id>9</Conference_Id><Call_Id>c1</Call_Id><Remove/>"
                      "</ConferenceCall_EV>")
        << QStringList{"call: conferenceId=9 callId=c1 remove=Remove"};

    // settings
    row("settings, room without PIN")
        << QByteArray("<ConferenceSettings_EV><Conference_Id>9</Conference_Id><Number>500</Number><Name>Board</Name>"
                      "<Pin></Pin><Language>pl</Language><WelcomeSound>w.wav</WelcomeSound>"
                      "<WelcomeSoundEnabled>On</WelcomeSoundEnabled><NewSoundEnabled>Off</NewSoundEnabled>"
                      "<NewSoundType>Sound</NewSoundType><Melody>m</Melody><MelodyEmpty>On</MelodyEmpty>"
                      "<AdminsOnly>Off</AdminsOnly><AdminsHangup>On</AdminsHangup><AdminsMute>Off</AdminsMute>"
                      "<Locked>1</Locked><Paused>0</Paused><Initial/><IsAdmin>0</IsAdmin><ButtonsSize/>"
                      "</ConferenceSettings_EV>")
        << QStringList{"settings: conferenceId=9 number=500 name=Board pinClear=Clear language=pl welcomeSound=w.wav "
                       "welcomeSoundEnabled=On newSoundEnabled=Off newSoundType=Sound melody=m melodyEmpty=On "
                       "adminsOnly=Off adminsHangup=On adminsMute=Off locked=1 paused=0 initial=Initial "
                       "isAdmin=IsAdmin buttonsSize=empty"};
    // The counterpart to the row above: a PIN with text fills pin and leaves pinClear empty. An
    // absent ButtonsSize leaves its field empty, whereas the empty element above yields the word
    // "empty".
    row("settings, room with PIN, no tile size")
        << QByteArray("<ConferenceSettings_EV><Conference_Id>9</Conference_Id><Pin>1234</Pin>"
                      "</ConferenceSettings_EV>")
        << QStringList{"settings: conferenceId=9 pin=1234"};
    row("settings, tile size")
        << QByteArray("<ConferenceSettings_EV><Conference_Id>9</Conference_Id><ButtonsSize>Small</ButtonsSize>"
                      "</ConferenceSettings_EV>")
        << QStringList{"settings: conferenceId=9 buttonsSize=Small"};

    // This tag must match kSecureCase letter for letter: linkRows compares the two, and after a
    // change to just one of them each row would run over TCP with no failure to show it. The call
    // comes before the room state, the reverse of the order in which attach connects them, so the
    // row proves that the order comes from the frame.
    row("two events of one frame, in order")
        << QByteArray("<ConferenceCall_EV><Conference_Id>9</Conference_Id><Call_Id>c1</Call_Id></ConferenceCall_EV>"
                      "<Conference_EV><Conference_Id>9</Conference_Id><Bridged>1</Bridged></Conference_EV>")
        << QStringList{"call: conferenceId=9 callId=c1", "room state: conferenceId=9 bridged=1"};
}


} // namespace

void tst_ConferenceReader::readsRecords_data()
{
    QTest::addColumn<QByteArray>("inner");
    QTest::addColumn<QStringList>("relayed");
    addRecordCases(plainRows());
}

// Reader and receiver are the same object in the test's thread, so the records arrive by direct
// calls and the list is complete when parseDataStream returns; no event loop is needed.
void tst_ConferenceReader::readsRecords()
{
    QFETCH(QByteArray, inner);
    QFETCH(QStringList, relayed);
    PBXReader reader;
    reader.initHandlers();
    Relays relays;
    relays.attach(&reader, &reader);
    reader.parseDataStream(callsFrame(inner));
    QCOMPARE(relays.seen, relayed);
}

void tst_ConferenceReader::relayedOverLink_data()
{
    // The transport column has to come first, because linkRows streams its value into the row
    // before the case adds the frame and the records.
    QTest::addColumn<PbxPeer::Transport>("transport");
    QTest::addColumn<QByteArray>("inner");
    QTest::addColumn<QStringList>("relayed");
    addRecordCases(linkRows(kSecureCase));
}

// The same frames sent by the PBX reach the GUI thread as the same records, in order; a frame
// that relays nothing leaves nothing behind that a later frame would bring out.
void tst_ConferenceReader::relayedOverLink()
{
    QFETCH(PbxPeer::Transport, transport);
    QFETCH(QByteArray, inner);
    QFETCH(QStringList, relayed);
    PeerLink peerLink;
    // Each row gets a peer and a link of its own. The call returns after the greeting, so the
    // frames below meet a reader that already reads UTF-8.
    QVERIFY(peerLink.open(transport, m_dir.filePath(QStringLiteral("tls"))));
    Relays relays;
    // Attached before the frame is sent, so its first record cannot be missed.
    relays.attach(peerLink.link->reader, this);
    peerLink.sendFrameThenMark(QStringLiteral("Calls"), inner,
                               QStringLiteral("<Conference_EV><Conference_Id>end</Conference_Id></Conference_EV>"));
    // The mark is expected last. For a frame that relays nothing the expected list would otherwise
    // be empty and match at once, before the reader had even seen the frame; with the mark, the
    // comparison holds just after both frames were read.
    relayed << QStringLiteral("room state: conferenceId=end");
    // Keeps the event loop running while it retries, which is what delivers the queued records to
    // this thread.
    QTRY_COMPARE(relays.seen, relayed);
}

// The records reach another thread as copies through queued connections.
void tst_ConferenceReader::recordsCrossThreads()
{
    qRegisterMetaType<tStaticConferenceSettingsEV>("tStaticConferenceSettingsEV");
    PBXReader reader;
    reader.initHandlers();
    QThread thread;
    QObject receiver;
    // Moved before the connection is used: a blocking queued connection deadlocks if the receiver
    // lives in the emitting thread, and it needs the running event loop of the other thread to
    // return.
    receiver.moveToThread(&thread);
    thread.start();
    tStaticConferenceSettingsEV received;
    QThread *receivedIn = nullptr;
    connect(
        &reader, &PBXReader::setStaticConference_ConferneceSettings_EV, &receiver,
        [&](const tStaticConferenceSettingsEV &ev) {
            // Both locals are written in the other thread without a lock. The emitting thread is
            // blocked meanwhile and reads them after the call has returned.
            received = ev;
            receivedIn = QThread::currentThread();
        },
        Qt::BlockingQueuedConnection);
    // Returns once the lambda has run, so the record is in place before the thread is told to
    // quit.
    reader.parseDataStream(callsFrame("<ConferenceSettings_EV><Conference_Id>9</Conference_Id><Name>Board</Name>"
                                      "</ConferenceSettings_EV>"));
    // The thread must have ended before its QThread object and the receiver go out of scope;
    // destroying a running QThread aborts the program.
    thread.quit();
    thread.wait();
    QCOMPARE(receivedIn, &thread);
    tStaticConferenceSettingsEV expected;
    expected.conferenceId = "9";
    expected.name = "Board";
    // Compared as text, so a difference is readable in the failure message. Both sides should read
    // "settings: conferenceId=9 name=Board".
    QCOMPARE(describe(received), describe(expected));
}

// Runs with a QCoreApplication and no display; the "GUI thread" of these tests is the main thread
// that owns it.
QTEST_GUILESS_MAIN(tst_ConferenceReader)
#include "tst_conferencereader.moc"
