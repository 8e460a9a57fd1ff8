// Static-conference and group-call requests: the documents the link's slots send, the request
// ids they take, and the requests they drop.

#include "callstagwriter.h"
#include "offlinelink.h"
#include "pbxinfo.h"
#include "requestshape.h"
#include "userinfo.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using SlotCall = std::function<void(PBXConnect &)>;
// Test data columns store their values by meta-type, so both addColumn<SlotCall> and QFETCH need
// the type declared to Qt. The macro specialises a Qt template, which is why it stands at global
// scope, ahead of the anonymous namespace.
Q_DECLARE_METATYPE(SlotCall)

namespace {

// Adds two views of the documents collected in `sent`. shapes() only reads them, while
// trackedKinds() answers their ids in the manager and so changes its state.
struct Link : OfflineLink
{
    // Keeps the order of sending, so comparing the result with a list checks number and order of
    // the requests as well as their contents. A request that was dropped shows up as a missing
    // entry, and a slot that sends nothing gives an empty list.
    QStringList shapes() const
    {
        QStringList result;
        for (const QString &doc : sent)
            result << requestshape::of(doc, QStringLiteral("Calls"));
        return result;
    }

    // the kind each sent request was tracked as, by answering it
    QStringList trackedKinds()
    {
        QStringList kinds;
        // The lambda is connected without a receiver object, so it runs directly inside
        // setREQ_ANS_received and `kinds` has grown by the time that call returns.
        QObject::connect(&manager, &REQ_ANS_Manager::REQ_ANS_Received,
                         [&kinds](const QString &kind, int, int) { kinds << kind; });
        for (const QString &doc : qAsConst(sent)) {
            QXmlStreamReader xml(doc);
            // The empty body is intended: each turn steps one level down, from VEXIL to Calls to
            // the request to CId. This works because CId is the first child of the request. With
            // another element ahead of it, the loop would enter that one and end there without
            // finding the id.
            while (xml.readNextStartElement() && xml.name() != QLatin1String("CId")) {
            }
            // The text of CId is the id the request was registered with, "1" giving 1. Answering
            // in sending order makes the kinds line up with the entries of shapes().
            manager.setREQ_ANS_received(xml.readElementText().toInt(), 0);
        }
        return kinds;
    }
};

// Fills only the two fields that address a member and leaves the others as constructed, so a row
// shows by its own assignments which elements it expects. Either argument may be empty, for the
// rows about dropped requests.
tStaticConferenceMemberEV member(const QString &room, const QString &number)
{
    tStaticConferenceMemberEV m;
    m.conferenceId = room;
    m.number = number;
    return m;
}

// The room-wide counterpart of member(): it has no number, since these records address the members
// of a room together.
tStaticConferenceMembersEV members(const QString &room)
{
    tStaticConferenceMembersEV m;
    m.conferenceId = room;
    return m;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// The rows carry a call on the link together with its expected outcome, so a new case normally
// needs only a new row.
class tst_ConferenceRequests : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and again before each data row, so no row depends on what an
    // earlier one left in PBXInfo or UserInfo.
    void init()
    {
        // This name comes back as the encoding in the XML declaration that wholeDocument()
        // compares.
        PBXInfo::setCodePage(QStringLiteral("IBM852"));
        // The source of the "Id=77" in the expected requests; changing it here means changing all
        // of those texts.
        UserInfo::setUserId(QStringLiteral("77"));
    }

    void wholeDocument();
    void staticConferenceSlots_data();
    void staticConferenceSlots();
    void groupCallSlots_data();
    void groupCallSlots();
    void singleCallMuteOverloads();
};

// One document in full, to pin the layout the shapes below abstract from.
void tst_ConferenceRequests::wholeDocument()
{
    CallsTagWriter writer;
    // Only some of the fields are set, to show that unset ones leave no element: the button has
    // PosX but no PosY, and there is no volume or threshold.
    tStaticConferenceMemberEV m = member(QStringLiteral("9"), QStringLiteral("201"));
    m.buttonPosX = QStringLiteral("3");
    m.muted = QStringLiteral("On");
    // The text itself is not sent. A filled field becomes the empty element All_Calls, and the
    // rows below get the same marker from "x".
    m.allCalls = QStringLiteral("All_Calls");
    // The comparison is by bytes, so it also fixes indentation, element order and the final
    // newline, none of which the shapes show. The id 12 is handed in by the caller, while 77 is
    // taken from UserInfo.
    QCOMPARE(writer.writeConferenceSetMember_REQ(12, m),
             QByteArray("<?xml version=\"1.0\" encoding=\"IBM852\"?>\n"
                        "<VEXIL>\n"
                        "    <Calls>\n"
                        "        <ConferenceSetMember_REQ>\n"
                        "            <CId>12</CId>\n"
                        "            <Id>77</Id>\n"
                        "            <Conference_Id>9</Conference_Id>\n"
                        "            <Number>201</Number>\n"
                        "            <Button>\n"
                        "                <PosX>3</PosX>\n"
                        "            </Button>\n"
                        "            <Muted>On</Muted>\n"
                        "            <All_Calls/>\n"
                        "        </ConferenceSetMember_REQ>\n"
                        "    </Calls>\n"
                        "</VEXIL>\n"));
}

// Each row gives a call, the shapes it must send and the kinds those are tracked under. The last
// two lists have the same length, and both are empty for a call that must send nothing.
void tst_ConferenceRequests::staticConferenceSlots_data()
{
    QTest::addColumn<SlotCall>("call");
    QTest::addColumn<QStringList>("shapes");
    QTest::addColumn<QStringList>("kinds");

    // CId is 1 because every row runs on a new link, whose first request takes that id. Rows that
    // send several requests, or none for room 9, spell their shapes out in full.
    const QString head = QStringLiteral("CId=1 Id=77 Conference_Id=9");
    // Puts the common head between request name and remaining elements:
    // shape("ConferenceKick_REQ", "All_Calls") gives "ConferenceKick_REQ: CId=1 Id=77
    // Conference_Id=9 All_Calls". An empty rest adds no trailing space, which would break the
    // exact comparison.
    const auto shape = [&head](const char *request, const QString &rest = QString()) {
        return QString::fromLatin1(request) + QLatin1String(": ") + head + (rest.isEmpty() ? QString() : " " + rest);
    };
    // The kind reported for one request that was registered without a kind of its own.
    const QStringList untyped{"DEFAULT"};

    // Asks for all rooms, so there is no Conference_Id and shape() cannot be used.
    QTest::newRow("room list") << SlotCall([](PBXConnect &l) { l.getStaticConferencesList(); })
                               << QStringList{"ConferenceList_REQ: CId=1 Id=77"}
                               << QStringList{"StaticConferenceList"};
    QTest::newRow("member list") << SlotCall([](PBXConnect &l) { l.getStaticConferenceMembersList("9"); })
                                 << QStringList{shape("ConferenceMembers_REQ")} << untyped;
    QTest::newRow("register") << SlotCall([](PBXConnect &l) { l.staticConferenceRegisterEventStream("9"); })
                              << QStringList{shape("ConferenceRegister_REQ")} << untyped;

    // The four lock types send the same document. The type appears only in the tracked kind, so
    // that column alone tells these rows apart.
    const QList<QPair<tStaticConferenceEditType, QString>> locks{
        {StaticConfEdit_Desktop, "StaticConferenceEditLock_desktop"},
        {StaticConfEdit_Settings, "StaticConferenceEditLock_settings"},
        {StaticConfEdit_Members, "StaticConferenceEditLock_members"},
        {StaticConfEdit_Logs, "StaticConferenceEditLock_logs"}};
    for (const auto &lock : locks) {
        // The lambda runs long after this loop has ended, so it captures a copy of the type and
        // not a reference into `locks`.
        const tStaticConferenceEditType type = lock.first;
        QTest::addRow("edit lock %d", int(type))
            << SlotCall([type](PBXConnect &l) { l.onSendConferenceEditLockRequest("9", type); })
            << QStringList{shape("ConferenceEditLock_REQ")} << QStringList{lock.second};
    }
    // Values on both sides of the accepted types, and one further out. Each is expected to send
    // nothing, even though the room is given.
    for (int type : {0, 1, 5, 7}) {
        QTest::addRow("edit lock %d is no lock", type)
            << SlotCall([type](PBXConnect &l) {
                   l.onSendConferenceEditLockRequest("9", static_cast<tStaticConferenceEditType>(type));
               })
            << QStringList() << QStringList();
    }
    // The type is a valid one, so the empty room is the only reason for sending nothing.
    QTest::newRow("edit lock without room")
        << SlotCall([](PBXConnect &l) { l.onSendConferenceEditLockRequest("", StaticConfEdit_Desktop); })
        << QStringList() << QStringList();
    QTest::newRow("edit unlock") << SlotCall([](PBXConnect &l) { l.onSendConferenceEditUnlockRequest("9"); })
                                 << QStringList{shape("ConferenceEditUnlock_REQ")}
                                 << QStringList{"StaticConferenceEditUnlock"};
    QTest::newRow("edit unlock without room")
        << SlotCall([](PBXConnect &l) { l.onSendConferenceEditUnlockRequest(""); }) << QStringList() << QStringList();

    // room settings
    {
        // Nearly every setting is filled with a value of its own, so a swapped or missing element
        // shows in the expected text.
        tStaticConferenceSettingsEV all;
        all.conferenceId = "9";
        all.number = "500"; // neither of these three is sent
        all.welcomeSound = "welcome.wav";
        all.melody = "m1";
        all.name = "Board";
        all.pin = "1234";
        // Clearing is written independently of the PIN value. With both fields filled, the request
        // holds "Pin=1234" followed by an empty Pin.
        all.pinClear = "Clear";
        all.language = "pl";
        all.welcomeSoundEnabled = "On";
        all.newSoundEnabled = "Off";
        all.newSoundType = "SoundAndName";
        all.melodyEmpty = "On";
        all.adminsOnly = "Off";
        all.adminsHangup = "On";
        all.adminsMute = "Off";
        // Filled but absent from the expected shape as well: the lock state does not travel with
        // the settings.
        all.locked = "1";
        all.buttonsSize = "Small";
        QTest::newRow("settings, everything")
            << SlotCall([all](PBXConnect &l) { l.onSendStaticConferenceSet(all); })
            << QStringList{shape("ConferenceSet_REQ",
                                 "Name=Board Pin=1234 Pin Language=pl WelcomeSoundEnabled=On NewSoundEnabled=Off "
                                 "NewSoundType=SoundAndName MelodyEmpty=On AdminsOnly=Off AdminsHangup=On "
                                 "AdminsMute=Off ButtonsSize=Small")}
            << QStringList{"StaticConferenceSettingsSync"};
        // One record serves the next three rows and is changed between them. Every lambda captures
        // it by value, so a later change does not reach a row already added.
        tStaticConferenceSettingsEV clear;
        clear.conferenceId = "9";
        clear.pinClear = "Clear";
        QTest::newRow("settings, PIN cleared")
            << SlotCall([clear](PBXConnect &l) { l.onSendStaticConferenceSet(clear); })
            << QStringList{shape("ConferenceSet_REQ", "Pin")} << QStringList{"StaticConferenceSettingsSync"};
        // The word is compared with its case. The request still goes out, but with no Pin element,
        // so the PIN stays out of it altogether.
        clear.pinClear = "clear";
        QTest::newRow("settings, clear in other case is no clear")
            << SlotCall([clear](PBXConnect &l) { l.onSendStaticConferenceSet(clear); })
            << QStringList{shape("ConferenceSet_REQ")} << QStringList{"StaticConferenceSettingsSync"};
        clear.conferenceId.clear();
        QTest::newRow("settings without room")
            << SlotCall([clear](PBXConnect &l) { l.onSendStaticConferenceSet(clear); }) << QStringList()
            << QStringList();
    }

    // members
    {
        const tStaticConferenceMemberEV plain = member("9", "201");
        // An add writes the Button element even when no button field is set, so it appears here
        // without children. Setting a member leaves it out in that case.
        QTest::newRow("add member, no button values")
            << SlotCall([plain](PBXConnect &l) { l.staticConferenceAddMember(plain); })
            << QStringList{shape("ConferenceAddMember_REQ", "Number=201 Button")} << untyped;
        // Starts as a copy of `plain`, so room and number stay the same and only the tile's fields
        // differ.
        tStaticConferenceMemberEV tile = plain;
        tile.buttonVisible = "True";
        tile.buttonPosX = "1";
        tile.buttonPosY = "2";
        tile.buttonName = "Boss";
        tile.autoRinging = "On"; // not part of an add
        QTest::newRow("add member with tile")
            << SlotCall([tile](PBXConnect &l) { l.staticConferenceAddMember(tile); })
            << QStringList{shape("ConferenceAddMember_REQ", "Number=201 Button{Visible=True PosX=1 PosY=2 Name=Boss}")}
            << untyped;
        // An add needs both room and number. This row and the next one leave out one of them each,
        // so either check failing is seen on its own.
        QTest::newRow("add member without number")
            << SlotCall([](PBXConnect &l) { l.staticConferenceAddMember(member("9", "")); }) << QStringList()
            << QStringList();
        QTest::newRow("add member without room")
            << SlotCall([](PBXConnect &l) { l.staticConferenceAddMember(member("", "201")); }) << QStringList()
            << QStringList();

        // With no field set the request is still sent, carrying just the member's address and no
        // Button, unlike the add above.
        QTest::newRow("set member, nothing set")
            << SlotCall([plain](PBXConnect &l) { l.staticConferenceSetMember(plain); })
            << QStringList{shape("ConferenceSetMember_REQ", "Number=201")} << untyped;
        // The copy also brings along the tile's autoRinging, yet the expected shape has no
        // Auto_Ringing for this combination. Clearing it here would make the row check less.
        tStaticConferenceMemberEV both = tile;
        both.muted = "On";
        both.allCalls = "x";
        QTest::newRow("set member, tile beside mute and all calls")
            << SlotCall([both](PBXConnect &l) { l.staticConferenceSetMember(both); })
            << QStringList{shape("ConferenceSetMember_REQ",
                                 "Number=201 Button{Visible=True PosX=1 PosY=2 Name=Boss} Muted=On All_Calls")}
            << untyped;

        // A filled resetScope turns the same slot from setting into resetting. "ALL" is recognised
        // in any case, as the capitals show, and lists all nine elements although none of the
        // fields is filled.
        tStaticConferenceMemberEV resetAll = plain;
        resetAll.resetScope = "ALL";
        QTest::newRow("reset member, all in capitals")
            << SlotCall([resetAll](PBXConnect &l) { l.staticConferenceSetMember(resetAll); })
            << QStringList{shape("ConferenceResetMember_REQ",
                                 "Number=201 Reset{Auto_Ringing Muted Volume Denoise DropSilence DetectTalk "
                                 "TalkingThreshold SilenceThreshold Button}")}
            << untyped;
        // With a scope other than "all", the filled fields choose what is reset. Their values are
        // not sent: muted is "On" here, but the request has a bare Muted.
        tStaticConferenceMemberEV resetMuted = plain;
        resetMuted.resetScope = "x";
        resetMuted.muted = "On";
        QTest::newRow("reset member, muted only")
            << SlotCall([resetMuted](PBXConnect &l) { l.staticConferenceSetMember(resetMuted); })
            << QStringList{shape("ConferenceResetMember_REQ", "Number=201 Reset{Muted}")} << untyped;
        // The fields are assigned in another order than the expected one, to show that the writer
        // sets the order. buttonVisible stands for the whole tile and comes out as Button, after
        // SilenceThreshold.
        tStaticConferenceMemberEV resetSome = plain;
        resetSome.resetScope = "some";
        resetSome.silenceThreshold = "1";
        resetSome.autoRinging = "1";
        resetSome.buttonVisible = "1";
        resetSome.buttonName = "not a reset of its own";
        QTest::newRow("reset member, in fixed order")
            << SlotCall([resetSome](PBXConnect &l) { l.staticConferenceSetMember(resetSome); })
            << QStringList{shape("ConferenceResetMember_REQ", "Number=201 Reset{Auto_Ringing SilenceThreshold Button}")}
            << untyped;
        // Copied from a record with a reset scope, so the room check is tried on the way that
        // leads to a reset request.
        tStaticConferenceMemberEV noRoom = resetAll;
        noRoom.conferenceId.clear();
        QTest::newRow("set member without room")
            << SlotCall([noRoom](PBXConnect &l) { l.staticConferenceSetMember(noRoom); }) << QStringList()
            << QStringList();

        // Deleting takes plain room and number instead of a record. As with an add, an empty
        // number sends nothing.
        QTest::newRow("delete member")
            << SlotCall([](PBXConnect &l) { l.staticConferenceDelMember("9", "201"); })
            << QStringList{shape("ConferenceDelMember_REQ", "Number=201")} << untyped;
        QTest::newRow("delete member without number")
            << SlotCall([](PBXConnect &l) { l.staticConferenceDelMember("9", ""); }) << QStringList() << QStringList();
    }

    // room-wide member settings
    {
        // The same full record goes to three slots below, which each pick their own part of it.
        // What a slot leaves out is therefore left out in spite of being filled.
        tStaticConferenceMembersEV all = members("9");
        all.autoRinging = "On";
        all.volume = "3";
        all.muted = "Off";
        all.denoise = "On";
        all.dropSilence = "Off";
        all.detectTalk = "On";
        all.talkingThreshold = "500";
        all.silenceThreshold = "1500";
        // Appears in none of the shapes expected from this record; whether a request is for
        // defaults is decided by the slot called.
        all.isDefault = "default";
        all.allCalls = "x";
        all.filterVisibleButtons = "True";
        all.filterAutoMuted = "True";
        // Shared by the set and the default request, which write the same values in the same
        // order. That order is the writer's: Muted comes ahead of Volume, although the fields
        // above are filled the other way round.
        const QString values = "Auto_Ringing=On Muted=Off Volume=3 Denoise=On DropSilence=Off DetectTalk=On "
                               "TalkingThreshold=500 SilenceThreshold=1500";
        QTest::newRow("set members, everything")
            << SlotCall([all](PBXConnect &l) { l.onSendStaticConferenceSetMembers(all); })
            << QStringList{shape("ConferenceSetMembers_REQ",
                                 values + " All_Calls Filter{VisibleButtons=True AutoMuted=True}")}
            << untyped;
        // An empty allCalls gives no All_Calls here, and an empty filterVisibleButtons gives no
        // VisibleButtons inside Filter.
        tStaticConferenceMembersEV autoMutedOnly = members("9");
        autoMutedOnly.filterAutoMuted = "True";
        QTest::newRow("set members, no all-calls marker, one filter")
            << SlotCall([autoMutedOnly](PBXConnect &l) { l.onSendStaticConferenceSetMembers(autoMutedOnly); })
            << QStringList{shape("ConferenceSetMembers_REQ", "Filter{AutoMuted=True}")} << untyped;
        // The defaults use the marker AllCalls, without the underscore of All_Calls in the other
        // requests, and ignore the filters. Both spellings are part of what is checked, so don't
        // align them.
        QTest::newRow("set members default, everything")
            << SlotCall([all](PBXConnect &l) { l.onSendStaticConferenceSetMembersDefault(all); })
            << QStringList{shape("ConferenceSetMembersDefault_REQ", values + " AllCalls")} << untyped;
        // allCalls is empty in this record and the marker is still there: for defaults it does not
        // depend on the field.
        QTest::newRow("set members default, empty record")
            << SlotCall([](PBXConnect &l) { l.onSendStaticConferenceSetMembersDefault(members("9")); })
            << QStringList{shape("ConferenceSetMembersDefault_REQ", "AllCalls")} << untyped;
        // A reset names the settings without values and puts the Filter first, inside Reset. Only
        // VisibleButtons is used from the filters; AutoMuted is left out although it is filled.
        QTest::newRow("reset members, everything")
            << SlotCall([all](PBXConnect &l) { l.onSendConferenceSetMembersReset(all); })
            << QStringList{shape("ConferenceResetMembers_REQ",
                                 "Reset{Filter{VisibleButtons=True} Auto_Ringing Muted Volume Denoise DropSilence "
                                 "DetectTalk TalkingThreshold SilenceThreshold}")}
            << untyped;
        // The filter is written as True whatever this text says, so its being filled is what
        // counts. Volume likewise loses its "1" and is only named.
        tStaticConferenceMembersEV volume = members("9");
        volume.volume = "1";
        volume.filterVisibleButtons = "whatever";
        QTest::newRow("reset members, visible tiles' volume")
            << SlotCall([volume](PBXConnect &l) { l.onSendConferenceSetMembersReset(volume); })
            << QStringList{shape("ConferenceResetMembers_REQ", "Reset{Filter{VisibleButtons=True} Volume}")}
            << untyped;
        // The words are string literals, so the pointer each lambda captures stays valid until the
        // row is run.
        for (const char *slot : {"set", "default", "reset", "calls"}) {
            const QByteArray name = QByteArray("room-wide ") + slot + " without room";
            QTest::newRow(name.constData()) << SlotCall([slot](PBXConnect &l) {
                const tStaticConferenceMembersEV none = members("");
                // qstrcmp compares the text, not the pointers. The last branch takes whatever is
                // left, so a word added to the list above needs a branch of its own or it will
                // test onSendConferenceSetCalls again.
                if (qstrcmp(slot, "set") == 0)
                    l.onSendStaticConferenceSetMembers(none);
                else if (qstrcmp(slot, "default") == 0)
                    l.onSendStaticConferenceSetMembersDefault(none);
                else if (qstrcmp(slot, "reset") == 0)
                    l.onSendConferenceSetMembersReset(none);
                else
                    l.onSendConferenceSetCalls(none);
            }) << QStringList() << QStringList();
        }
    }

    // the room's call settings
    {
        // Each filled switch becomes a request of its own with the next id, 1 for denoise and 2
        // for drop silence. On or off is part of the request name, "OFF" matches in capitals, and
        // the empty detectTalk sends nothing.
        tStaticConferenceMembersEV twoOfThree = members("9");
        twoOfThree.denoise = "On";
        twoOfThree.dropSilence = "OFF";
        QTest::newRow("call settings, two switches")
            << SlotCall([twoOfThree](PBXConnect &l) { l.onSendConferenceSetCalls(twoOfThree); })
            << QStringList{"ConferenceDenoiseOn_REQ: CId=1 Id=77 Conference_Id=9 All_Calls",
                           "ConferenceDropSilenceOff_REQ: CId=2 Id=77 Conference_Id=9 All_Calls"}
            << QStringList{"DEFAULT", "DEFAULT"};
        // Texts are not compared whole: "offline" is expected to count as off. The thresholds go
        // only with drop silence on and detect talk on. They are not checked or replaced, so "-3"
        // passes unchanged and the unset silence threshold becomes an empty element.
        tStaticConferenceMembersEV thresholds = members("9");
        thresholds.denoise = "offline";
        thresholds.dropSilence = "on";
        thresholds.detectTalk = "On";
        thresholds.talkingThreshold = "-3";
        QTest::newRow("call settings, thresholds as given")
            << SlotCall([thresholds](PBXConnect &l) { l.onSendConferenceSetCalls(thresholds); })
            << QStringList{"ConferenceDenoiseOff_REQ: CId=1 Id=77 Conference_Id=9 All_Calls",
                           "ConferenceDropSilenceOn_REQ: CId=2 Id=77 Conference_Id=9 All_Calls TalkingThreshold=-3 "
                           "SilenceThreshold",
                           "ConferenceDetectTalkOn_REQ: CId=3 Id=77 Conference_Id=9 All_Calls TalkingThreshold=-3 "
                           "SilenceThreshold"}
            << QStringList{"DEFAULT", "DEFAULT", "DEFAULT"};
        // "maybe" is neither on nor off and is skipped. It uses up no id either, since the detect
        // talk request that comes after denoise still has CId=1.
        tStaticConferenceMembersEV detectOff = members("9");
        detectOff.detectTalk = "Off";
        detectOff.denoise = "maybe";
        QTest::newRow("call settings, other texts send nothing")
            << SlotCall([detectOff](PBXConnect &l) { l.onSendConferenceSetCalls(detectOff); })
            << QStringList{"ConferenceDetectTalkOff_REQ: CId=1 Id=77 Conference_Id=9 All_Calls"} << untyped;
    }

    // calls in the room
    QTest::newRow("dial numbers")
        << SlotCall([](PBXConnect &l) {
               l.staticConferenceCallOrKickMember("9", CallInConf_DialNumbers, {"201", "202"});
           })
        << QStringList{shape("ConferenceDial_REQ", "Number=201 Number=202")} << untyped;
    // For this command the list is ignored: 201 does not appear, and the request asks for all
    // members limited by a filter.
    QTest::newRow("dial all on desktop")
        << SlotCall([](PBXConnect &l) {
               l.staticConferenceCallOrKickMember("9", CallInConf_DialAllOnDesktop, {"201"});
           })
        << QStringList{shape("ConferenceDial_REQ", "All_Members Filter{VisibleButtons=True}")} << untyped;
    QTest::newRow("kick calls")
        << SlotCall([](PBXConnect &l) { l.staticConferenceCallOrKickMember("9", CallInConf_KickCalls, {"c1", "c2"}); })
        << QStringList{shape("ConferenceKick_REQ", "Call_Id=c1 Call_Id=c2")} << untyped;
    QTest::newRow("kick all")
        << SlotCall([](PBXConnect &l) { l.staticConferenceCallOrKickMember("9", CallInConf_KickAll, {"c1"}); })
        << QStringList{shape("ConferenceKick_REQ", "All_Calls")} << untyped;
    // An empty list is not taken to mean everyone. The request goes out with neither Call_Id nor
    // All_Calls, unlike an empty room, which stops it.
    QTest::newRow("kick an empty list")
        << SlotCall([](PBXConnect &l) { l.staticConferenceCallOrKickMember("9", CallInConf_KickCalls, {}); })
        << QStringList{shape("ConferenceKick_REQ")} << untyped;
    // The cast passes a value outside the commands used above. The room and the list are filled,
    // so the command is the only reason for sending nothing.
    QTest::newRow("unknown call command")
        << SlotCall([](PBXConnect &l) {
               l.staticConferenceCallOrKickMember("9", static_cast<tCallInConferenceCmd>(5), {"201"});
           })
        << QStringList() << QStringList();
    QTest::newRow("call command without room")
        << SlotCall([](PBXConnect &l) { l.staticConferenceCallOrKickMember("", CallInConf_KickAll, {}); })
        << QStringList() << QStringList();

    // The first flag chooses unmute over mute, the second chooses all calls over the listed ones.
    // With both false the listed calls are muted.
    QTest::newRow("mute listed calls")
        << SlotCall([](PBXConnect &l) { l.staticConferenceMute("9", false, false, {"c1", "c2"}); })
        << QStringList{shape("ConferenceMute_REQ", "Call_Id=c1 Call_Id=c2")} << untyped;
    // With all calls chosen the list is ignored, so c1 is missing from the request, and
    // Buttons_Only is added after the marker.
    QTest::newRow("unmute all")
        << SlotCall([](PBXConnect &l) { l.staticConferenceMute("9", true, true, {"c1"}); })
        << QStringList{shape("ConferenceUnmute_REQ", "All_Calls Buttons_Only")} << untyped;
    // Unlike most slots here, this one does not check the room: Conference_Id is sent empty. The
    // shared head names room 9, so the text is written out.
    QTest::newRow("mute without room is still sent")
        << SlotCall([](PBXConnect &l) { l.staticConferenceMute("", false, true, {}); })
        << QStringList{"ConferenceMute_REQ: CId=1 Id=77 Conference_Id All_Calls Buttons_Only"} << untyped;

    // Here true means muted, the opposite of the first flag of staticConferenceMute. The last flag
    // says whether the second argument is a call id or a member's number.
    QTest::newRow("mic of one call, muted")
        << SlotCall([](PBXConnect &l) { l.sendMemberOrCallMicState("9", "c7", true, true); })
        << QStringList{shape("ConferenceMute_REQ", "Call_Id=c7")} << untyped;
    QTest::newRow("mic of one call, unmuted")
        << SlotCall([](PBXConnect &l) { l.sendMemberOrCallMicState("9", "c7", false, true); })
        << QStringList{shape("ConferenceUnmute_REQ", "Call_Id=c7")} << untyped;
    // For a member the state is not sent as a mute request but as a member setting, with the
    // marker that extends it to the calls.
    QTest::newRow("mic of a member")
        << SlotCall([](PBXConnect &l) { l.sendMemberOrCallMicState("9", "201", true, false); })
        << QStringList{shape("ConferenceSetMember_REQ", "Number=201 Muted=On All_Calls")} << untyped;
    QTest::newRow("mic of a member, unmuted")
        << SlotCall([](PBXConnect &l) { l.sendMemberOrCallMicState("9", "201", false, false); })
        << QStringList{shape("ConferenceSetMember_REQ", "Number=201 Muted=Off All_Calls")} << untyped;
    QTest::newRow("mic without number")
        << SlotCall([](PBXConnect &l) { l.sendMemberOrCallMicState("9", "", true, false); }) << QStringList()
        << QStringList();
}

void tst_ConferenceRequests::staticConferenceSlots()
{
    QFETCH(SlotCall, call);
    QFETCH(QStringList, shapes);
    QFETCH(QStringList, kinds);
    // A new link for every row restarts the ids at 1 and begins with nothing sent, which the
    // expected shapes rely on.
    Link link;
    call(link.link);
    QCOMPARE(link.shapes(), shapes);
    QCOMPARE(link.trackedKinds(), kinds);
}

// Has no column for kinds, because groupCallSlots() works them out from the shapes.
void tst_ConferenceRequests::groupCallSlots_data()
{
    QTest::addColumn<SlotCall>("call");
    QTest::addColumn<QStringList>("shapes");

    // Switches that are off leave out Denoise and DropSilence, while PlayIntro and DetectTalk=On
    // are there either way. The empty entry becomes an empty MemberNum.
    QTest::newRow("create, empty entry kept, switches off")
        << SlotCall([](PBXConnect &l) {
               l.conferenceGroupCreate("c5", "Team", {"201", ""}, false, false, 300, 900, "Normal");
           })
        << QStringList{"GroupCreate_REQ: CId=1 Id=77 Type=Conference User_name=Team User_Id=c5 AcousticsType=Normal "
                       "MemberNum=201 MemberNum PlayIntro DetectTalk=On TalkingThreshold=300 SilenceThreshold=900"};
    // A threshold of -1 is replaced by the default, 500 for talking and 1500 for silence. An empty
    // mic mode leaves out AcousticsType.
    QTest::newRow("create, switches on, default thresholds, no mic mode")
        << SlotCall([](PBXConnect &l) { l.conferenceGroupCreate("c5", "Team", {"201"}, true, true, -1, -1, ""); })
        << QStringList{"GroupCreate_REQ: CId=1 Id=77 Type=Conference User_name=Team User_Id=c5 MemberNum=201 "
                       "Denoise=On PlayIntro DropSilence=On DetectTalk=On TalkingThreshold=500 "
                       "SilenceThreshold=1500"};
    // The other arguments are all usable, so the empty member list alone stops the request.
    QTest::newRow("create with no members")
        << SlotCall([](PBXConnect &l) { l.conferenceGroupCreate("c5", "Team", {}, true, true, 1, 1, "Normal"); })
        << QStringList();

    // Differs from a create in two ways: the empty entry is dropped, and AcousticsType follows the
    // members instead of preceding them.
    QTest::newRow("add members, empty entry skipped, mic mode after them")
        << SlotCall([](PBXConnect &l) {
               l.conferenceGroupAddMember("g1", {"201", ""}, false, false, 300, 900, "Broadcast");
           })
        << QStringList{"GroupAddMember_REQ: CId=1 Id=77 Group_Id=g1 MemberNum=201 AcousticsType=Broadcast "
                       "PlayIntro DetectTalk=On TalkingThreshold=300 SilenceThreshold=900"};
    // -5 gives the default just as -1 does, so -1 is not the only value that stands for it.
    QTest::newRow("add members, defaults")
        << SlotCall([](PBXConnect &l) { l.conferenceGroupAddMember("g1", {"201"}, true, true, -5, -1, ""); })
        << QStringList{"GroupAddMember_REQ: CId=1 Id=77 Group_Id=g1 MemberNum=201 Denoise=On PlayIntro "
                       "DropSilence=On DetectTalk=On TalkingThreshold=500 SilenceThreshold=1500"};
    QTest::newRow("add no members")
        << SlotCall([](PBXConnect &l) { l.conferenceGroupAddMember("g1", {}, false, false, 1, 1, ""); })
        << QStringList();

    QTest::newRow("delete member")
        << SlotCall([](PBXConnect &l) { l.conferenceGroupDelMember("g1", "3"); })
        << QStringList{"GroupDelMember_REQ: CId=1 Id=77 Group_Id=g1 Channel=3"};
    QTest::newRow("delete member without channel")
        << SlotCall([](PBXConnect &l) { l.conferenceGroupDelMember("g1", ""); }) << QStringList();

    // The channel is the last argument but the first element after the head.
    QTest::newRow("dial") << SlotCall([](PBXConnect &l) { l.callConference("g1", "Team call", 2); })
                          << QStringList{"GroupDial_REQ: CId=1 Id=77 Channel=2 Group_Id=g1 Display=Team call"};
    QTest::newRow("pause") << SlotCall([](PBXConnect &l) { l.setConferencePause("g1", true); })
                           << QStringList{"GroupPause_REQ: CId=1 Id=77 Group_Id=g1"};
    QTest::newRow("unpause") << SlotCall([](PBXConnect &l) { l.setConferencePause("g1", false); })
                             << QStringList{"GroupUnpause_REQ: CId=1 Id=77 Group_Id=g1"};

    QTest::newRow("mic mode of a channel")
        << SlotCall([](PBXConnect &l) { l.conferenceGroupSetAcoustic("g1", "Broadcast", "4"); })
        << QStringList{"GroupConfAcoustics_REQ: CId=1 Id=77 Group_Id=g1 Channel=4 AcousticsType=Broadcast"};
    // An empty mode still sends the request, only without AcousticsType. An empty channel, in the
    // next row, stops it.
    QTest::newRow("mic mode, empty mode")
        << SlotCall([](PBXConnect &l) { l.conferenceGroupSetAcoustic("g1", "", "4"); })
        << QStringList{"GroupConfAcoustics_REQ: CId=1 Id=77 Group_Id=g1 Channel=4"};
    QTest::newRow("mic mode without channel")
        << SlotCall([](PBXConnect &l) { l.conferenceGroupSetAcoustic("g1", "Normal", ""); }) << QStringList();
    // The slot takes no channel and sends Channel=0. Unlike a create, it writes the off state
    // explicitly.
    QTest::newRow("denoise off")
        << SlotCall([](PBXConnect &l) { l.setConferenceDenoise("g1", false); })
        << QStringList{"GroupConfAcoustics_REQ: CId=1 Id=77 Group_Id=g1 Channel=0 Denoise=Off"};
    QTest::newRow("denoise on")
        << SlotCall([](PBXConnect &l) { l.setConferenceDenoise("g1", true); })
        << QStringList{"GroupConfAcoustics_REQ: CId=1 Id=77 Group_Id=g1 Channel=0 Denoise=On"};
    // No defaults are put in here: -1 and -2 are sent as they are, whereas a create would turn -1
    // into 500 or 1500.
    QTest::newRow("drop silence, negative thresholds unchanged")
        << SlotCall([](PBXConnect &l) { l.setConferenceDropSilence("g1", true, -1, -2); })
        << QStringList{"GroupConfAcoustics_REQ: CId=1 Id=77 Group_Id=g1 Channel=0 DropSilence=On "
                       "TalkingThreshold=-1 SilenceThreshold=-2"};
    // The thresholds are sent with the switch off too, unlike the off requests for a static room.
    QTest::newRow("drop silence off")
        << SlotCall([](PBXConnect &l) { l.setConferenceDropSilence("g1", false, 10, 20); })
        << QStringList{"GroupConfAcoustics_REQ: CId=1 Id=77 Group_Id=g1 Channel=0 DropSilence=Off "
                       "TalkingThreshold=10 SilenceThreshold=20"};
}

void tst_ConferenceRequests::groupCallSlots()
{
    QFETCH(SlotCall, call);
    QFETCH(QStringList, shapes);
    Link link;
    call(link.link);
    QCOMPARE(link.shapes(), shapes);
    // a group's creation is tracked under its own kind (the console may start the group again once
    // it is refused or unanswered); the others are untyped
    QStringList kinds;
    // Derived from the expected shapes, which have just been compared with the sent ones, so there
    // is one kind per request. A new request with its own kind must be added to this condition.
    for (const QString &shape : qAsConst(shapes))
        kinds << (shape.startsWith(QLatin1String("GroupCreate_REQ:")) ? "GroupCreate_REQ" : "DEFAULT");
    QCOMPARE(link.trackedKinds(), kinds);
}

// No slot sends these, but the console may: one "Call_Id", never the all-calls marker.
void tst_ConferenceRequests::singleCallMuteOverloads()
{
    // Calls the writer without a link, so the ids 4 and 5 are simply the test's own arguments and
    // no kind is tracked.
    CallsTagWriter writer;
    QCOMPARE(requestshape::of(writer.writeConferenceMute_REQ(4, "9", QStringLiteral("c1")), "Calls"),
             QStringLiteral("ConferenceMute_REQ: CId=4 Id=77 Conference_Id=9 Call_Id=c1"));
    QCOMPARE(requestshape::of(writer.writeConferenceUnmute_REQ(5, "9", QStringLiteral("c2")), "Calls"),
             QStringLiteral("ConferenceUnmute_REQ: CId=5 Id=77 Conference_Id=9 Call_Id=c2"));
}

// Supplies main() with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_ConferenceRequests)
#include "tst_conferencerequests.moc"
