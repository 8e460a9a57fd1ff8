// The softphone manager's call control: the PBX's call events drive the current, held and parked
// call and the call window; the call actions send the requests the PBX expects; the headset's
// lights follow the calls and its buttons act like the window's; conference calls of chat
// groups. The SIP side is a second SIP core in the test process (the PBX's SIP service, files in
// place of sound devices), the headset a fake HID device, the user's database a real file.

#include "../database/testsupport.h"
#include "../sip/siptestclient.h"
#include "appglobals.h"
#include "bookgenerator.h"
#include "buildpaths.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "dbconnection.h"
#include "fakehiddevices.h"
#include "fakenetworkwatch.h"
#include "hidlistener.h"
#include "modalscript.h"
#include "myaccount.h"
#include "mycall.h"
#include "pbxinfo.h"
#include "pbxreader.h"
#include "req_ans_manager.h"
#include "sippbxpeer.h"
#include "sipprun.h"
#include "timerpass.h"
#include "tonewav.h"
#include "windowshots.h"
#include "userinfo.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QMutex>
#include <QNetworkDatagram>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QUdpSocket>

#include <memory>

namespace {

const QString Me = QStringLiteral("201");

// one call event as the reader gives it: "Connect 10", "Disconnect 10 busy_called",
// "NewCall 10 restricted", "Joining NewCall 10"; "NewCall 11 other" comes from another caller
// (who dialled the group number 250), "NewCall 10 door" from the door phone 204 "Gate"
QSharedPointer<CallItem> callEvent(const QString &text)
{
    static const QStringList names{"MakeCall", "NewCall", "NewCW",  "Release",    "Park",   "Connect",
                                   "Alerting", "Echo",    "Proceeding", "Disconnect", "HoldOn"};
    QStringList words = text.split(QLatin1Char(' '));
    auto item = QSharedPointer<CallItem>::create();
    if (words.first() == QLatin1String("Joining")) {
        item->joining = true;
        words.removeFirst();
    }
    const int state = names.indexOf(words.value(0));
    item->state = state >= 0 ? state : words.value(0).toInt();
    item->callsState = words.value(0) + QStringLiteral("_ST");
    item->cr = words.value(1);
    const QString extra = words.value(2);
    const bool other = extra == QLatin1String("other");
    const bool door = extra == QLatin1String("door");
    if (extra == QLatin1String("restricted"))
        item->callingClirType = QStringLiteral("Restricted");
    else if (!other && !door)
        item->relCause = extra;
    item->callingNumber = other ? QStringLiteral("203") : door ? QStringLiteral("204") : QStringLiteral("202");
    item->callingComment = other  ? QStringLiteral("Cyril Lis")
                           : door ? QStringLiteral("Gate")
                                  : QStringLiteral("Bert Kowal");
    item->calledNumber = Me;
    if (other)
        item->calledPrivNumber = QStringLiteral("250");
    return item;
}

// One "Calls"/"Change_EV" document of the PBX, as the link receives it: "NewCall 10" rings from
// Bert Kowal (202) to the user; the dialling states and "out" are a call of the user's to Cyril
// Lis (203); "restricted" hides the caller's number; any other third word is the release cause.
QByteArray changeDocument(const QString &text)
{
    const QStringList words = text.split(QLatin1Char(' '));
    const QString state = words.value(0);
    const QString extra = words.value(2);
    static const QStringList dialling{"MakeCall", "Echo", "Proceeding", "Alerting"};
    const bool out = dialling.contains(state) || extra == QLatin1String("out");
    QString inner = QStringLiteral("<CR>%1</CR><CallsState>%2_ST</CallsState>").arg(words.value(1), state);
    if (out) {
        inner += QStringLiteral("<Calling><Number>%1</Number></Calling>"
                                "<Called><Number>203</Number><Comment>Cyril Lis</Comment></Called>").arg(Me);
    } else {
        const QString clir = extra == QLatin1String("restricted") ? QStringLiteral("<ClirType>Restricted</ClirType>")
                                                                  : QString();
        inner += QStringLiteral("<Calling><Number>202</Number><Comment>Bert Kowal</Comment>%1</Calling>"
                                "<Called><Number>%2</Number></Called>").arg(clir, Me);
    }
    if (!extra.isEmpty() && extra != QLatin1String("out") && extra != QLatin1String("restricted"))
        inner += QStringLiteral("<RelCause>%1</RelCause>").arg(extra);
    return QStringLiteral("<VEXIL><Calls><Change_EV>%1</Change_EV></Calls></VEXIL>").arg(inner).toUtf8();
}

// The link's reader with its module readers, as the link thread has it, on the test's thread:
// every call record it reads goes to the softphone manager as the controller wires it.
struct CallReader
{
    QThread neverStarted;
    QMutex socketMutex;
    REQ_ANS_Manager manager;
    PBXReader reader;

    explicit CallReader(ChatterlyVoIP *voip)
    {
        reader.setupThread(&neverStarted, &manager, &socketMutex);
        reader.initHandlers();
        // a reader without a link, fed by the test: the one wire of wireVoip that the calls need
        QObject::connect(&reader, &PBXReader::callHasBeenReadFromHandler, voip, &ChatterlyVoIP::readCall);
    }

    void feed(const QString &event)
    {
        reader.parseDataStream(changeDocument(event));
        // relays queued inside the link thread leave when its loop runs again
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestSoftphoneCalls : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SipPbxPeer> m_peer;
    std::unique_ptr<FakeHidDevices> m_hid;
    // outlives the softphone that listens to it
    std::unique_ptr<FakeNetworkWatch> m_network;
    std::unique_ptr<ChatterlyVoIP> m_voip;
    std::unique_ptr<ModalScript> m_boxes;
    QString m_headset;

    ChatterlyVoIP &voip() { return *m_voip; }
    CallWidget *window() { return m_voip->callWidget(); }
    QString caption() { return window()->findChild<QLabel *>(QStringLiteral("label_currentState"))->text(); }

    void play(const QStringList &events)
    {
        for (const QString &e : events)
            voip().readCall(callEvent(e));
    }

    // the PBX rings, the user answers: the softphone takes the call with "*connect" + CR
    bool answered(const QString &cr)
    {
        const int invites = m_peer->invites().size();
        voip().readCall(callEvent(QStringLiteral("NewCall ") + cr));
        // a press within a second of the last is taken for a bounce: this one comes after it
        if (!QTest::qWaitFor([this] { return !voip().isCallButtonGuarded(); }, NtTry::limit(30000)))
            return false;
        voip().onCallButtonPressed();
        if (!QTest::qWaitFor([&] {
                return voip().call() && voip().call()->hasMedia()
                       && m_peer->lastCallIn(linphone::Call::State::StreamsRunning);
            }, NtTry::limit(20000)))
            return false;
        if (m_peer->invites().size() != invites + 1 || m_peer->invites().last().user != QStringLiteral("*connect") + cr)
            return false;
        voip().readCall(callEvent(QStringLiteral("Connect ") + cr));
        return true;
    }

    QStringList lights() { return m_hid->takeWritten(m_headset); }

    // a label's text as the user reads it (a rich text without its markup)
    QString labelText(const char *name)
    {
        auto *label = window()->findChild<QLabel *>(QLatin1String(name));
        if (!label)
            return QStringLiteral("(no %1)").arg(QLatin1String(name));
        if (label->textFormat() == Qt::PlainText
            || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())))
            return label->text();
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }

    // What one pane shows: "number name", then the parts it has of "Called: <number>", the PBX's
    // display text and (the current pane) "door" for the door button.
    QString shownPane(bool held)
    {
        const QString suffix = held ? QStringLiteral("_holded") : QString();
        const auto child = [&](const char *base) {
            return window()->findChild<QWidget *>(QLatin1String(base) + suffix);
        };
        const auto text = [&](const char *base) { return labelText((QLatin1String(base) + suffix).toLatin1().constData()); };
        QStringList parts{(text("label_CalledNumber") + QLatin1Char(' ') + text("label_CalledComment")).simplified()};
        const QString called = text("label_RealCalledNumber").simplified();
        if (!called.isEmpty() && child("label_RealCalledNumber")->isVisibleTo(window()))
            parts << called;
        const QString tag = qobject_cast<QTextBrowser *>(child("textBrowser_userTag"))->toPlainText().simplified();
        if (!tag.isEmpty() && child("frame_userTag")->isVisibleTo(window()))
            parts << tag;
        if (!held && button("pushButton_openDoor")->isVisibleTo(window()))
            parts << QStringLiteral("door");
        return parts.join(QLatin1String(", "));
    }

    // "current pane | held pane" (see shownPane); a held pane out of sight shows nothing
    QString shownPanes()
    {
        const bool held = window()->findChild<QFrame *>(QStringLiteral("frame_holded"))->isVisibleTo(window());
        return shownPane(false) + QStringLiteral(" | ") + (held ? shownPane(true) : QString());
    }

    QPushButton *buttonOfText(const QString &text)
    {
        const auto buttons = window()->findChildren<QPushButton *>();
        for (QPushButton *b : buttons) {
            if (b->text() == text && b->isVisibleTo(window()))
                return b;
        }
        return nullptr;
    }

    QPushButton *button(const char *name) { return window()->findChild<QPushButton *>(QLatin1String(name)); }

    // the softphone's SIP server from now on (its account is made anew, as at a login)
    bool useSipServer(int port)
    {
        AppGlobals::setSipPort(QString::number(port));
        voip().connectionInfo_changeToLoggedIn();
        return voip().account() && voip().account()->isValid();
    }

    // The PBX's document of a ringing call reaches the softphone through the link's reader;
    // the user answers in the call window.
    bool answerInTheWindow(CallReader &reader, const QString &cr)
    {
        reader.feed(QStringLiteral("NewCall ") + cr);
        if (!window()->isVisible() || button("pushButton_call")->text() != QLatin1String("Answer"))
            return false;
        button("pushButton_call")->click();
        return QTest::qWaitFor([this] { return voip().call() && voip().call()->hasMedia(); }, NtTry::limit(20000));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        StartUp::applyFont(*qApp);
        TestSupport::useFolders(m_dir);
        QStandardPaths::setTestModeEnabled(true);
        const QString tone = m_dir.filePath(QStringLiteral("client-tone.wav"));
        QVERIFY(TestTones::writeTone(tone, 440, 30));
        sip::Endpoint::setFileAudioForTests(tone, m_dir.filePath(QStringLiteral("client-heard.wav")));
        QSqlDatabase db;
        QVERIFY(BookGenerator::openGeneratedBook(db, Me, 3));
        {
            // the door phone of the "door" calls: a call from it shows the door button
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("INSERT INTO contacts (contactid, name, extno, idextno, type) "
                                          "VALUES (90204, 'Gate', '204', 'd204', 'dph')")));
        }
        db = QSqlDatabase();
        m_peer = std::make_unique<SipPbxPeer>(660);
        QVERIFY(m_peer->start());
        m_boxes = std::make_unique<ModalScript>();
    }

    void init()
    {
        UserInfo::setCatalogNumber(Me);
        UserInfo::setUserId(QStringLiteral("u201"));
        UserInfo::setPassword(QStringLiteral("secret"));
        UserInfo::setVoipAllowed(true);
        UserInfo::setCanJoinCall(false);
        UserInfo::setTerminalType(QString());
        AppGlobals::setSoftphoneEnabled(true);
        AppGlobals::setCurrentCallId(QString());
        AppGlobals::setShowCallWidget(true);
        AppGlobals::setSipServer(QStringLiteral("127.0.0.1"));
        AppGlobals::setSipPort(QString::number(m_peer->port()));
        PBXInfo::setTransferEnabled(false);
        PBXInfo::setPbxType(QString());
        // the look is the window's from its start, as in the program (rows of the screenshots)
        const bool dark = QByteArray(QTest::currentDataTag()) == "dark";
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        m_hid = std::make_unique<FakeHidDevices>();
        m_headset = m_hid->add(QStringLiteral("Model X"), 0x1234, 0x0348, Headsets::toggleHook());
        m_network = std::make_unique<FakeNetworkWatch>();
        m_voip = std::make_unique<ChatterlyVoIP>(nullptr, *m_hid, m_network.get());
        voip().setCallWidget(nullptr, nullptr);
        voip().resetOldConnection(Me);
        voip().connectionInfo_changeToLoggedIn();
        QVERIFY(voip().account() && voip().account()->isValid());
        voip().hidListener()->setSoundDeviceNames([] { return QStringList{QStringLiteral("Speakers (Model X)")}; });
        voip().hidListener()->setAudioOutputDevListener(QStringLiteral("Speakers (Model X)"));
        lights();
    }

    void cleanup()
    {
        const int released = m_peer->released();
        const bool hadCall = voip().call() && !voip().call()->isDisconnected();
        m_voip.reset();
        if (hadCall)
            QTRY_VERIFY(m_peer->released() > released);
        m_peer->hangupAll();
        QVERIFY2(m_boxes->titles().isEmpty(), qPrintable(m_boxes->titles().join(QLatin1String(", "))));
    }

    // The call references after a sequence of the PBX's events. Where the row gives them, the
    // call window's two panes after each step: "current | held" as shownPanes reads them (a
    // hidden held pane empty). "click <text>" presses the window's button of that text, as the
    // user does between the PBX's events; "Tag <cr> <text>" is the PBX's display text of a call.
    // Call 10 is Bert Kowal's (202); "other" names Cyril Lis's (203), who dialled 250; "door"
    // the door phone's (204).
    void references_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("parked");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("panes");

        // the current pane while no call is current
        const QString none = QStringLiteral("Find contact to call in contact list");
        const QString bert = QStringLiteral("202 Bert Kowal");
        const QString bertRang = QStringLiteral("202 Bert Kowal, Called: 201");
        const QString cyril = QStringLiteral("203 Cyril Lis, Called: 250");
        const QString cyrilTagged = QStringLiteral("203 Cyril Lis, Called: 250, VIP");
        const QString gate = QStringLiteral("204 Gate, Called: 201, door");
        const QString gateTagged = QStringLiteral("204 Gate, Called: 201, Queue 5, door");
        // a held pane has no "Called" line and no door button
        const QString gateHeld = QStringLiteral("204 Gate, Queue 5");
        const QString cyrilHeld = QStringLiteral("203 Cyril Lis, VIP");
        const auto panes = [](const QString &current, const QString &held) { return current + " | " + held; };
        // The two calls of a swap, each with all its pane shows: the door phone's call 10 held
        // with its display text, Cyril's call 11 current with its own.
        const QStringList twoCalls{"NewCall 10 door", "Connect 10 door", "Tag 10 Queue 5", "HoldOn 10 door",
                                   "NewCall 11 other", "Connect 11 other", "Tag 11 VIP"};
        const QStringList twoPanes{panes(gate, ""),           panes(gate, ""),         panes(gateTagged, ""),
                                   panes(none, gateHeld),     panes(cyril, gateHeld),  panes(cyril, gateHeld),
                                   panes(cyrilTagged, gateHeld)};

        QTest::newRow("incoming call rings") << QStringList{"NewCall 10"} << "10" << "" << "" << "Calling:"
                                             << QStringList{panes(bertRang, "")};
        QTest::newRow("second call ignored while one is connected")
            << QStringList{"NewCall 10", "Connect 10", "NewCall 11 other"} << "10" << "" << "" << "Conversation with:"
            << QStringList{panes(bertRang, ""), panes(bertRang, ""), panes(bertRang, "")};
        QTest::newRow("second call becomes current while the first is held")
            << QStringList{"NewCall 10", "Connect 10", "HoldOn 10", "NewCall 11 other"} << "11" << "10" << ""
            << "Calling:"
            << QStringList{panes(bertRang, ""), panes(bertRang, ""), panes(none, bert), panes(cyril, bert)};
        QTest::newRow("outgoing call while ringing switches the reference")
            << QStringList{"NewCall 10", "MakeCall 12"} << "12" << "" << "" << "Handset raised" << QStringList();
        QTest::newRow("other reference after a connect is ignored")
            << QStringList{"NewCall 10", "Connect 10", "MakeCall 12"} << "10" << "" << "" << "Conversation with:"
            << QStringList();
        QTest::newRow("reference 1 while holding changes nothing")
            << QStringList{"Connect 10", "HoldOn 10", "MakeCall 1"} << "" << "10" << "" << "Transfering:"
            << QStringList();
        QTest::newRow("consultation call while holding")
            << QStringList{"Connect 10", "HoldOn 10", "MakeCall 11", "Alerting 11"} << "11" << "10" << ""
            << "Calling to:" << QStringList();
        QTest::newRow("release of the consultation call keeps the held call")
            << QStringList{"Connect 10", "HoldOn 10", "MakeCall 11", "Connect 11", "Release 11"} << "" << "10" << ""
            << "" << QStringList();
        QTest::newRow("held call retrieved")
            << QStringList{"Connect 10", "HoldOn 10", "Connect 10"} << "10" << "" << "" << "Conversation with:"
            << QStringList{panes(bert, ""), panes(none, bert), panes(bert, "")};
        QTest::newRow("held call with all its details retrieved")
            << QStringList{"NewCall 10 door", "Connect 10 door", "Tag 10 Queue 5", "HoldOn 10 door", "Connect 10 door"}
            << "10" << "" << "" << "Conversation with:"
            << QStringList{panes(gate, ""), panes(gate, ""), panes(gateTagged, ""), panes(none, gateHeld),
                           panes(gateTagged, "")};
        // A swap the PBX makes of itself, and the user's: in either order of the PBX's events,
        // each pane shows its call from the first of them on, with its "Called" line, its
        // display text and its door button.
        QTest::newRow("swap, the PBX holds the current call first")
            << twoCalls + QStringList{"HoldOn 11 other", "Connect 10 door"} << "10" << "11" << "" << "Conversation with:"
            << twoPanes + QStringList{panes(none, cyrilHeld), panes(gateTagged, cyrilHeld)};
        QTest::newRow("swap, the PBX connects the held call first")
            << twoCalls + QStringList{"Connect 10 door", "HoldOn 11 other"} << "10" << "11" << "" << "Conversation with:"
            << twoPanes + QStringList{panes(gateTagged, cyrilHeld), panes(gateTagged, cyrilHeld)};
        QTest::newRow("swap by the user, the PBX holds the current call first")
            << twoCalls + QStringList{"click Return to holded", "HoldOn 11 other", "Connect 10 door"} << "10" << "11"
            << "" << "Conversation with:"
            << twoPanes + QStringList{panes(cyrilTagged, gateHeld), panes(none, cyrilHeld),
                                      panes(gateTagged, cyrilHeld)};
        QTest::newRow("swap by the user, the PBX connects the held call first")
            << twoCalls + QStringList{"click Return to holded", "Connect 10 door", "HoldOn 11 other"} << "10" << "11"
            << "" << "Conversation with:"
            << twoPanes + QStringList{panes(cyrilTagged, gateHeld), panes(gateTagged, cyrilHeld),
                                      panes(gateTagged, cyrilHeld)};
        QTest::newRow("swap by the user and back, the PBX holds the current call first")
            << twoCalls + QStringList{"click Return to holded", "HoldOn 11 other", "Connect 10 door",
                                      "click Return to holded", "HoldOn 10 door", "Connect 11 other"}
            << "11" << "10" << "" << "Conversation with:"
            << twoPanes + QStringList{panes(cyrilTagged, gateHeld), panes(none, cyrilHeld),
                                      panes(gateTagged, cyrilHeld), panes(gateTagged, cyrilHeld),
                                      panes(none, gateHeld), panes(cyrilTagged, gateHeld)};
        QTest::newRow("swap by the user and back, the PBX connects the held call first")
            << twoCalls + QStringList{"click Return to holded", "Connect 10 door", "HoldOn 11 other",
                                      "click Return to holded", "Connect 11 other", "HoldOn 10 door"}
            << "11" << "10" << "" << "Conversation with:"
            << twoPanes + QStringList{panes(cyrilTagged, gateHeld), panes(gateTagged, cyrilHeld),
                                      panes(gateTagged, cyrilHeld), panes(gateTagged, cyrilHeld),
                                      panes(cyrilTagged, gateHeld), panes(cyrilTagged, gateHeld)};
        // the PBX's text for the call between the two halves of a swap reaches its pane
        QTest::newRow("swap, a new display text for the call coming back")
            << twoCalls + QStringList{"HoldOn 11 other", "Tag 10 Queue 7", "Connect 10 door"} << "10" << "11" << ""
            << "Conversation with:"
            << twoPanes + QStringList{panes(none, cyrilHeld), panes(none, cyrilHeld),
                                      panes(QStringLiteral("204 Gate, Called: 201, Queue 7, door"), cyrilHeld)};
        QTest::newRow("swap, the PBX connects the held call first, then releases the other")
            << twoCalls + QStringList{"Connect 10 door", "HoldOn 11 other", "Release 11 other"} << "10" << "" << ""
            << "Conversation with:"
            << twoPanes + QStringList{panes(gateTagged, cyrilHeld), panes(gateTagged, cyrilHeld),
                                      panes(gateTagged, "")};
        // a call released between the two halves of a swap leaves nothing for a later call of
        // the same reference
        QTest::newRow("swap, the call coming back is released, its reference used anew")
            << twoCalls + QStringList{"HoldOn 11 other", "Release 10 door", "NewCall 10", "Connect 10"} << "10" << "11"
            << "" << "Conversation with:"
            << twoPanes + QStringList{panes(none, cyrilHeld), panes(none, cyrilHeld), panes(bertRang, cyrilHeld),
                                      panes(bertRang, cyrilHeld)};
        QTest::newRow("held call released")
            << QStringList{"Connect 10", "HoldOn 10", "Release 10"} << "" << "" << "" << "" << QStringList();
        QTest::newRow("parked call rings back")
            << QStringList{"Connect 10", "Park 10", "NewCall 10"} << "10" << "" << "" << "Calling:" << QStringList();
        QTest::newRow("parked") << QStringList{"Connect 10", "Park 10"} << "" << "" << "10" << "" << QStringList();
        QTest::newRow("ringing call without reference") << QStringList{"NewCall "} << "" << "" << "" << "Calling:"
                                                        << QStringList();
        QTest::newRow("states outside the table change nothing")
            << QStringList{"Connect 10", "12 10", "14 10"} << "10" << "" << "" << "Conversation with:" << QStringList();
        QTest::newRow("the other party hung up")
            << QStringList{"Connect 10", "Disconnect 10 reject_call"} << "10" << "" << "" << "Disconnected - Reject"
            << QStringList();
    }
    void references()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, panes);
        QVERIFY(panes.isEmpty() || panes.size() == events.size());
        for (int i = 0; i < events.size(); ++i) {
            const QString &step = events.at(i);
            if (step.startsWith(QLatin1String("click "))) {
                QPushButton *pressed = buttonOfText(step.mid(6));
                QVERIFY2(pressed && window()->isVisible() && pressed->isEnabled(), qPrintable(step));
                pressed->click();
            } else if (step.startsWith(QLatin1String("Tag "))) {
                const QString cr = step.section(QLatin1Char(' '), 1, 1);
                voip().onRecvUserTag_EV(cr, step.section(QLatin1Char(' '), 2));
            } else {
                voip().readCall(callEvent(step));
            }
            if (!panes.isEmpty())
                QVERIFY2(shownPanes() == panes.at(i),
                         qPrintable(QStringLiteral("after \"%1\": %2").arg(step, shownPanes())));
        }
        QTEST(voip().currentCallReference(), "current");
        QTEST(voip().heldCallReference(), "held");
        QTEST(voip().parkedCallReference(), "parked");
        QFETCH(QString, caption);
        if (!caption.isEmpty())
            QCOMPARE(this->caption(), caption);
    }

    // The call-state machine as a table: the PBX's call events, read from its documents by the
    // link's reader, and what the softphone then follows, what the call window shows and which
    // signals it gave on the way.
    void transitions_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("parked");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("signals");

        QTest::newRow("incoming call rings")
            << QStringList{"NewCall 10"} << "10" << "" << "" << "NewCall_ST" << "Calling:" << "Bert Kowal 202"
            << QStringList{"NewCall_ST free", "ringing"};
        QTest::newRow("incoming call connects")
            << QStringList{"NewCall 10", "Connect 10"} << "10" << "" << "" << "Connect_ST" << "Conversation with:"
            << "Bert Kowal 202" << QStringList{"NewCall_ST free", "ringing", "accepted", "Connect_ST free"};
        QTest::newRow("hidden caller") << QStringList{"NewCall 10 restricted"} << "10" << "" << "" << "NewCall_ST"
                                       << "Calling:" << "Restricted number" << QStringList{"NewCall_ST free", "ringing"};
        QTest::newRow("other party rejects")
            << QStringList{"NewCall 10", "Connect 10", "Disconnect 10 reject_call"} << "10" << "" << "" << "Disconnect_ST"
            << "Disconnected - Reject" << "Bert Kowal 202"
            << QStringList{"NewCall_ST free", "ringing", "accepted", "Connect_ST free", "accepted", "Disconnect_ST free"};
        QTest::newRow("call released")
            << QStringList{"NewCall 10", "Connect 10", "Release 10"} << "" << "" << "" << "Connect_ST" << "" << ""
            << QStringList{"NewCall_ST free", "ringing", "accepted", "Connect_ST free", "accepted", "Release_ST free"};
        QTest::newRow("outgoing call from raising the handset to the answer")
            << QStringList{"MakeCall 12", "Echo 12", "Proceeding 12", "Alerting 12", "Connect 12 out"} << "12" << ""
            << "" << "Connect_ST" << "Conversation with:" << "Cyril Lis 201"
            << QStringList{"MakeCall_ST free", "Echo_ST free", "Proceeding_ST free", "Alerting_ST free", "accepted",
                           "Connect_ST free"};
        QTest::newRow("outgoing call rings at the other end")
            << QStringList{"MakeCall 12", "Proceeding 12", "Alerting 12"} << "12" << "" << "" << "Alerting_ST"
            << "Calling to:" << "Cyril Lis 203"
            << QStringList{"MakeCall_ST free", "Proceeding_ST free", "Alerting_ST free"};
        QTest::newRow("call held")
            << QStringList{"NewCall 10", "Connect 10", "HoldOn 10"} << "" << "10" << "" << "Connect_ST" << "" << ""
            << QStringList{"NewCall_ST free", "ringing", "accepted", "Connect_ST free", "in hold", "HoldOn_ST held"};
        QTest::newRow("consultation call while holding")
            << QStringList{"NewCall 10", "Connect 10", "HoldOn 10", "MakeCall 11", "Alerting 11", "Connect 11 out"}
            << "11" << "10" << "" << "Connect_ST" << "Conversation with:" << "Cyril Lis 201"
            << QStringList{"NewCall_ST free", "ringing", "accepted", "Connect_ST free", "in hold", "HoldOn_ST held",
                           "MakeCall_ST held", "Alerting_ST held", "accepted", "Connect_ST held"};
        QTest::newRow("held call retrieved")
            << QStringList{"NewCall 10", "Connect 10", "HoldOn 10", "Connect 10"} << "10" << "" << "" << "Connect_ST"
            << "Conversation with:" << "Bert Kowal 202"
            << QStringList{"NewCall_ST free", "ringing", "accepted", "Connect_ST free", "in hold", "HoldOn_ST held",
                           "out of hold", "accepted", "Connect_ST free"};
        QTest::newRow("held call released")
            << QStringList{"NewCall 10", "Connect 10", "HoldOn 10", "Release 10"} << "" << "" << "" << "Connect_ST" << ""
            << "" << QStringList{"NewCall_ST free", "ringing", "accepted", "Connect_ST free", "in hold", "HoldOn_ST held",
                                 "accepted", "out of hold", "Release_ST free"};
        QTest::newRow("call parked")
            << QStringList{"NewCall 10", "Connect 10", "Park 10"} << "" << "" << "10" << "Connect_ST" << "" << ""
            << QStringList{"NewCall_ST free", "ringing", "accepted", "Connect_ST free", "Park_ST held"};
        QTest::newRow("parked call rings back")
            << QStringList{"NewCall 10", "Connect 10", "Park 10", "NewCall 10"} << "10" << "" << "" << "NewCall_ST"
            << "Calling:" << "Bert Kowal 202"
            << QStringList{"NewCall_ST free", "ringing", "accepted", "Connect_ST free", "Park_ST held", "NewCall_ST free",
                           "ringing"};
        QTest::newRow("second call waits")
            << QStringList{"NewCall 10", "Connect 10", "NewCW 10"} << "10" << "" << "" << "NewCW_ST" << "Call waiting"
            << "Bert Kowal 202" << QStringList{"NewCall_ST free", "ringing", "accepted", "Connect_ST free"};
        QTest::newRow("another call's event is ignored")
            << QStringList{"NewCall 10", "Connect 10", "Disconnect 11 busy_called"} << "10" << "" << "" << "Connect_ST"
            << "Conversation with:" << "Bert Kowal 202"
            << QStringList{"NewCall_ST free", "ringing", "accepted", "Connect_ST free"};
        QTest::newRow("a state the softphone does not know changes nothing")
            << QStringList{"NewCall 10", "Connect 10", "Reserve 10"} << "10" << "" << "" << "" << "Conversation with:"
            << "Bert Kowal 202" << QStringList{"NewCall_ST free", "ringing", "accepted", "Connect_ST free"};
    }
    void transitions()
    {
        QFETCH(QStringList, events);
        QStringList seen;
        connect(&voip(), &ChatterlyVoIP::callStateChanged, this, [&](QSharedPointer<CallItem> item, bool held) {
            seen << item->callsState + (held ? QStringLiteral(" held") : QStringLiteral(" free"));
        });
        connect(&voip(), &ChatterlyVoIP::newCallIncomming, this, [&] { seen << QStringLiteral("ringing"); });
        connect(&voip(), &ChatterlyVoIP::callAccepted, this, [&] { seen << QStringLiteral("accepted"); });
        connect(&voip(), &ChatterlyVoIP::log_setInHold, this,
                [&](bool in) { seen << (in ? QStringLiteral("in hold") : QStringLiteral("out of hold")); });
        CallReader reader(&voip());
        for (const QString &event : qAsConst(events))
            reader.feed(event);

        const QString party = (window()->getCalledComment() + QLatin1Char(' ') + window()->getCalledNumber()).trimmed();
        QTEST(voip().currentCallReference(), "current");
        QTEST(voip().heldCallReference(), "held");
        QTEST(voip().parkedCallReference(), "parked");
        QTEST(voip().currentCallState(), "state");
        QFETCH(QString, caption);
        if (!caption.isEmpty())
            QCOMPARE(this->caption(), caption);
        QTEST(party, "shown");
        QTEST(seen, "signals");
    }

    // A second call of another reference while the first rings never takes the first one's
    // place: the window keeps the first caller, and the first call goes on as before.
    void secondCallWhileTheFirstRings_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("caption");
        QTest::newRow("second call rings") << QStringList{"NewCall 10", "NewCall 11 other"} << "Calling:";
        QTest::newRow("second call waits") << QStringList{"NewCall 10", "NewCW 11 other"} << "Calling:";
        QTest::newRow("first call connects afterwards")
            << QStringList{"NewCall 10", "NewCall 11 other", "Connect 10"} << "Conversation with:";
        QTest::newRow("second call released") << QStringList{"NewCall 10", "NewCall 11 other", "Release 11"} << "Calling:";
    }
    void secondCallWhileTheFirstRings()
    {
        QFETCH(QStringList, events);
        QSignalSpy ringing(&voip(), &ChatterlyVoIP::newCallIncomming);
        play(events);
        QCOMPARE(voip().currentCallReference(), QStringLiteral("10"));
        QTEST(caption(), "caption");
        QCOMPARE(window()->getCalledComment(), QStringLiteral("Bert Kowal"));
        QCOMPARE(window()->getCalledNumber(), QStringLiteral("202"));
        QCOMPARE(ringing.count(), 1);
        QVERIFY(window()->isVisible());
    }

    // A member call of a chat conference is no call of the user's own.
    void conferenceChannelIsNoOwnCall()
    {
        auto item = callEvent(QStringLiteral("NewCall 10"));
        item->channel = QStringLiteral("3");
        voip().readCall(item);
        QVERIFY(voip().currentCallReference().isEmpty());
        QVERIFY(!window()->isVisible());
    }

    // A ringing call: the window shows the caller, the ringtone and the headset's ring light
    // start; the connect stops the ringtone and lights off-hook. A hidden number never shows.
    void ringingAndConnect()
    {
        QSignalSpy ringing(&voip(), &ChatterlyVoIP::newCallIncomming);
        QSignalSpy accepted(&voip(), &ChatterlyVoIP::callAccepted);
        voip().readCall(callEvent(QStringLiteral("NewCall 10")));
        QVERIFY(window()->isVisible());
        QCOMPARE(ringing.count(), 1);
        QCOMPARE(window()->getCalledComment(), QStringLiteral("Bert Kowal"));
        QCOMPARE(lights(), QStringList{"02 04"});
        voip().readCall(callEvent(QStringLiteral("Connect 10")));
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(lights(), QStringList{"02 03"});

        voip().readCall(callEvent(QStringLiteral("Release 10")));
        QCOMPARE(lights(), QStringList{"02 00"});
        QVERIFY(!window()->isVisible());
        voip().readCall(callEvent(QStringLiteral("NewCall 11 restricted")));
        QCOMPARE(window()->getCalledComment(), QStringLiteral("Restricted number"));
    }

    // The whole road on the SIP side: the answer places "*connect" + CR, the release of the
    // only call ends the SIP leg and closes the window; with a call on hold the leg stays.
    void releaseEndsTheSipLeg()
    {
        QVERIFY(answered(QStringLiteral("4711")));
        QVERIFY(window()->isVisible());
        const int released = m_peer->released();
        play({"HoldOn 4711", "MakeCall 4712", "Connect 4712", "Release 4712"});
        // the timers the release may have started have surely run, and a digit sent through the
        // held leg after them reaches the peer: the leg outlived them, and an end they had set
        // off would have gone out before the digit
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        QVERIFY2(voip().call(), "the held call's SIP leg has ended");
        const QString digits = m_peer->dtmf();
        voip().call()->dialDtmf(QStringLiteral("5"));
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->dtmf(), digits + QStringLiteral("5"), 10000);
        QCOMPARE(m_peer->released(), released);
        QVERIFY(voip().call());
        QVERIFY(window()->isVisible());
        play({"Connect 4711", "Release 4711"});
        QTRY_VERIFY(m_peer->released() > released);
        QVERIFY(!voip().call());
        QVERIFY(!window()->isVisible());
    }

    // One of two calls on the SIP leg is parked (the consultation call, or the held call at the
    // desk phone): the leg stays for the other one, whose digits still reach the far end, and
    // ends with that one's release.
    void parkKeepsTheLegOfTheOtherCall_data()
    {
        QTest::addColumn<QString>("parked");
        QTest::addColumn<QString>("other");
        QTest::newRow("the current call parked beside the held one") << "4712" << "4711";
        QTest::newRow("the held call parked beside the current one") << "4711" << "4712";
    }
    void parkKeepsTheLegOfTheOtherCall()
    {
        QFETCH(QString, parked);
        QFETCH(QString, other);
        QVERIFY(answered(QStringLiteral("4711")));
        const int released = m_peer->released();
        play({"HoldOn 4711", "MakeCall 4712", "Connect 4712", "Park " + parked});
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        QVERIFY2(voip().call(), "the SIP leg of the call left has ended");
        const QString digits = m_peer->dtmf();
        voip().call()->dialDtmf(QStringLiteral("5"));
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->dtmf(), digits + QStringLiteral("5"), 10000);
        QCOMPARE(m_peer->released(), released);
        QCOMPARE(voip().carriedCallReferences(), QStringList{other});
        QVERIFY(window()->isVisible());
        if (other == QLatin1String("4711"))
            play({"Connect 4711"});
        play({"Release " + other});
        QTRY_VERIFY(m_peer->released() > released);
        QVERIFY(!voip().call());
        play({"Release " + parked});
    }

    // The machine's network goes and comes back (a cable pulled, Wi-Fi changed, a resume) while
    // the softphone has its account: the SIP core is told each time, a running call is mended
    // at once with a re-INVITE that the SIP server sees, its audio goes on, and the next dial
    // goes out. The network is watched only while the account exists.
    void networkChangesReachTheSipCore()
    {
        QVERIFY(m_network->isWatching());
        QVERIFY(answered(QStringLiteral("4711")));
        const auto updates = [this] {
            return int(m_peer->states().count(linphone::Call::State::UpdatedByRemote));
        };
        for (int round = 1; round <= 2; ++round) {
            const QString where = QStringLiteral("round %1").arg(round);
            const int before = updates();
            m_network->change(false);
            QVERIFY2(voip().call() && voip().call()->hasMedia(), qPrintable(where));
            m_network->change(true);
            QTRY_VERIFY2_WITH_TIMEOUT(updates() > before, qPrintable(where + QStringLiteral(": no re-INVITE")), 20000);
            QTRY_VERIFY2_WITH_TIMEOUT(m_peer->lastCallIn(linphone::Call::State::StreamsRunning),
                                      qPrintable(where), 20000);
            QVERIFY2(voip().call() && voip().call()->hasMedia(), qPrintable(where));
        }
        // a change that changes nothing the SIP side uses (the same address, still reachable)
        // leaves the call be; the hang-up that follows comes after it
        const int before = updates();
        m_network->change(true);
        const int released = m_peer->released();
        play({"Release 4711"});
        QTRY_VERIFY(m_peer->released() > released);
        QCOMPARE(updates(), before);

        // without a call: the next dial reaches the SIP server over the transports made anew
        m_network->change(false);
        m_network->change(true);
        QVERIFY(answered(QStringLiteral("4712")));
    }

    // The far end is busy: the caption tells it and the window closes five seconds later.
    void busyClosesAfterFiveSeconds()
    {
        QVERIFY(answered(QStringLiteral("4711")));
        // timed from before the close timer starts: a busy machine can only make it later
        QElapsedTimer clock;
        clock.start();
        voip().readCall(callEvent(QStringLiteral("Disconnect 4711 busy_called")));
        QCOMPARE(caption(), QStringLiteral("Disconnected - Busy"));
        QVERIFY(voip().isCloseTimerActive());
        QCOMPARE(voip().closeTimerInterval(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!window()->isVisible(), 30000);
        // a coarse timer may come up to 5 % early
        QVERIFY2(clock.elapsed() >= 4750, qPrintable(QString::number(clock.elapsed())));
    }

    // Pending two-step dials are completed by the PBX's answer: hold then dial, end then dial.
    void twoStepDials()
    {
        UserInfo::setVoipAllowed(false);
        PBXInfo::setTransferEnabled(true);
        QSignalSpy hold(&voip(), &ChatterlyVoIP::holdCallRequested);
        QSignalSpy dial(&voip(), &ChatterlyVoIP::callInternalRequested);
        QSignalSpy end(&voip(), &ChatterlyVoIP::endCall);
        play({"NewCall 10", "Connect 10"});
        voip().routeCallToVoIPWithNumberInternal(QStringLiteral("300"));
        QCOMPARE(hold.count(), 1);
        QCOMPARE(hold.first().first().toString(), QStringLiteral("10"));
        QVERIFY(dial.isEmpty());
        voip().readCall(callEvent(QStringLiteral("HoldOn 10")));
        QCOMPARE(dial.count(), 1);
        QCOMPARE(dial.first().first().toString(), QStringLiteral("300"));

        // "1" leaves the pending flags; a real reference clears them
        play({"MakeCall 11", "Connect 11"});
        // the user's next dial comes after the first one's guard has run out
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        voip().routeCallToVoIPWithNumberInternal(QStringLiteral("301"));
        QCOMPARE(end.count(), 1);
        QCOMPARE(end.first(), (QVariantList{"11", "new_call"}));
        voip().readCall(callEvent(QStringLiteral("MakeCall 1")));
        voip().readCall(callEvent(QStringLiteral("Release 11")));
        QCOMPARE(dial.count(), 2);
        QCOMPARE(dial.last().first().toString(), QStringLiteral("301"));
    }

    // The hang-up's cause and the requests it sends, by the calls there are.
    void hangUp_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("transferEnabled");
        QTest::addColumn<QString>("end");      // endCall arguments, or empty
        QTest::addColumn<QString>("transfer"); // transferCallRequested arguments, or empty
        QTest::newRow("ringing call is rejected") << QStringList{"NewCall 10"} << false << "10 reject_call" << "";
        QTest::newRow("connected call ends normally") << QStringList{"NewCall 10", "Connect 10"} << false
                                                      << "10 normal" << "";
        QTest::newRow("with a held call the PBX joins both")
            << QStringList{"Connect 10", "HoldOn 10", "MakeCall 11", "Connect 11"} << true << "11 new_call" << "";
        QTest::newRow("with a held call and no transfer capability: a transfer")
            << QStringList{"Connect 10", "HoldOn 10", "MakeCall 11", "Connect 11"} << false << "" << "11 10";
        QTest::newRow("with a parked call") << QStringList{"Connect 10", "Park 10", "MakeCall 11", "Connect 11"}
                                            << false << "11 normal" << "";
        QTest::newRow("only a held call") << QStringList{"Connect 10", "HoldOn 10"} << false << "" << "";
    }
    void hangUp()
    {
        QFETCH(QStringList, events);
        QFETCH(bool, transferEnabled);
        PBXInfo::setTransferEnabled(transferEnabled);
        play(events);
        QSignalSpy end(&voip(), &ChatterlyVoIP::endCall);
        QSignalSpy transfer(&voip(), &ChatterlyVoIP::transferCallRequested);
        // the window's button
        emit window()->hangUpButtonPressed();
        const auto joined = [](const QSignalSpy &spy) {
            return spy.isEmpty() ? QString() : spy.first().value(0).toString() + QLatin1Char(' ') + spy.first().value(1).toString();
        };
        QTEST(joined(end), "end");
        QTEST(joined(transfer), "transfer");
        QVERIFY(end.count() <= 1 && transfer.count() <= 1);
    }

    // Hanging up closes the window a second later; the release finds it closing.
    void hangUpClosesAfterOneSecond()
    {
        QVERIFY(answered(QStringLiteral("4711")));
        const int released = m_peer->released();
        emit window()->hangUpButtonPressed();
        QTRY_VERIFY(m_peer->released() > released);
        QVERIFY(voip().isCloseTimerActive());
        QCOMPARE(voip().closeTimerInterval(), 1000);
        QVERIFY(window()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!window()->isVisible(), 2000);
    }

    // A call taken back from hold shows its whole length, also after a swap with a second call.
    void retrievedCallShowsItsWholeLength_data()
    {
        QTest::addColumn<QStringList>("back");
        QTest::newRow("retrieved after the second call went") << QStringList{"Release 11", "Connect 10"};
        QTest::newRow("swapped back") << QStringList{"HoldOn 11", "Connect 10"};
        QTest::newRow("swapped back, the PBX connects first") << QStringList{"Connect 10", "HoldOn 11"};
    }
    void retrievedCallShowsItsWholeLength()
    {
        QFETCH(QStringList, back);
        auto *clock = window()->findChild<QLabel *>(QStringLiteral("label_timeElapsed"));
        play({"NewCall 10", "Connect 10"});
        QTRY_COMPARE_WITH_TIMEOUT(clock->text(), CallWidget::elapsedText(2000), 10000);
        play({"HoldOn 10", "MakeCall 11", "Connect 11"});
        QTRY_COMPARE(clock->text(), CallWidget::elapsedText(0));
        play(back);
        QCOMPARE(voip().currentCallReference(), QStringLiteral("10"));
        // within a second a clock started anew could not show two
        QTRY_VERIFY_WITH_TIMEOUT(clock->text() >= CallWidget::elapsedText(2000), 1000);
    }

    // Hold, transfer, retrieve, redirect, park and digits send what the PBX expects.
    void callActions()
    {
        play({"NewCall 10", "Connect 10"});
        QSignalSpy hold(&voip(), &ChatterlyVoIP::holdCallRequested);
        QSignalSpy transfer(&voip(), &ChatterlyVoIP::transferCallRequested);
        QSignalSpy retrieve(&voip(), &ChatterlyVoIP::retrieveCallRequested);
        QSignalSpy park(&voip(), &ChatterlyVoIP::parkCall);
        QSignalSpy digit(&voip(), &ChatterlyVoIP::sendDigit);
        QSignalSpy prompt(&voip(), &ChatterlyVoIP::showTransferInfoInMainWindow);
        QSignalSpy end(&voip(), &ChatterlyVoIP::endCall);

        emit window()->sendDTMF(QStringLiteral("5"));
        QCOMPARE(digit.count(), 1);
        QCOMPARE(digit.first(), (QVariantList{"5", "10"}));

        // the first press of transfer holds, the second (after the consultation call) transfers
        emit window()->transferCall();
        QCOMPARE(hold.count(), 1);
        QVERIFY(voip().isInHold());
        QVERIFY(transfer.isEmpty());
        play({"HoldOn 10", "MakeCall 11", "Connect 11"});
        emit window()->transferCall();
        QCOMPARE(transfer.count(), 1);
        QCOMPARE(transfer.first(), (QVariantList{"11", "10"}));

        emit window()->retrieveCall(true);
        QCOMPARE(retrieve.count(), 1);
        QCOMPARE(retrieve.first(), (QVariantList{"10", true}));

        emit window()->redirectCall();
        QCOMPARE(prompt.count(), 1);

        AppGlobals::setParkingNumber(QString());
        emit window()->parkButtonPressed();
        QVERIFY(park.isEmpty());
        AppGlobals::setParkingNumber(QStringLiteral("700"));
        emit window()->parkButtonPressed();
        QCOMPARE(park.count(), 1);
        QCOMPARE(park.first(), (QVariantList{"11", "700"}));

        // a parked call taken back while another call is current: the current one ends first
        play({"Release 11", "Release 10", "Connect 12", "Park 12", "MakeCall 13", "Connect 13"});
        retrieve.clear();
        end.clear();
        emit window()->retrieveCall(false);
        QCOMPARE(end.count(), 1);
        QCOMPARE(end.first(), (QVariantList{"13", "normal"}));
        QCOMPARE(retrieve.count(), 1);
        QCOMPARE(retrieve.first(), (QVariantList{"12", false}));
    }

    // Digits go over the CTI link only: the SIP peer receives none.
    void digitsNeverInBand()
    {
        QVERIFY(answered(QStringLiteral("4711")));
        QSignalSpy digit(&voip(), &ChatterlyVoIP::sendDigit);
        for (const char *d : {"1", "#", "5"})
            emit window()->sendDTMF(QLatin1String(d));
        QCOMPARE(digit.count(), 3);
        // a digit sent through the call afterwards is the first the peer hears: in-band digits
        // from the window would have come before it
        const QString before = m_peer->dtmf();
        QVERIFY(voip().call());
        voip().call()->dialDtmf(QStringLiteral("9"));
        QTRY_COMPARE_WITH_TIMEOUT(m_peer->dtmf(), before + QStringLiteral("9"), 10000);
    }

    // The headset: its hook answers a ringing call through "*connect", its mute button mutes the
    // SIP microphone and lights the mute light, its hook hangs up; the lights follow the calls.
    void headsetButtonsAndLights()
    {
        QSignalSpy end(&voip(), &ChatterlyVoIP::endCall);
        const int invites = m_peer->invites().size();
        // without a SIP call the mute button changes nothing (pressed twice: it toggles)
        QSignalSpy muteButton(voip().hidListener(), &HidListener::muteToggled);
        m_hid->queueInput(m_headset, QByteArray::fromHex("0108"));
        QVERIFY(muteButton.wait(NtTry::limit(2000)));
        m_hid->queueInput(m_headset, QByteArray::fromHex("0108"));
        QVERIFY(muteButton.wait(NtTry::limit(2000)));
        QCOMPARE(lights(), QStringList());
        voip().readCall(callEvent(QStringLiteral("NewCall 4711")));
        QCOMPARE(lights(), QStringList{"02 04"});
        m_hid->queueInput(m_headset, QByteArray::fromHex("0101"));
        QTRY_VERIFY_WITH_TIMEOUT(voip().call() && voip().call()->hasMedia(), 20000);
        QCOMPARE(m_peer->invites().size(), invites + 1);
        QCOMPARE(m_peer->invites().last().user, QStringLiteral("*connect4711"));
        voip().readCall(callEvent(QStringLiteral("Connect 4711")));
        QCOMPARE(lights(), QStringList{"02 03"});

        m_hid->queueInput(m_headset, QByteArray::fromHex("0108"));
        QTRY_VERIFY(voip().call()->isMuted());
        QCOMPARE(lights(), QStringList{"02 0b"});
        // the window's button unmutes, the light follows
        emit window()->muteButtonPressed();
        QVERIFY(!voip().call()->isMuted());
        QCOMPARE(lights(), QStringList{"02 03"});

        const int released = m_peer->released();
        m_hid->queueInput(m_headset, QByteArray::fromHex("0101"));
        QTRY_COMPARE(end.count(), 1);
        QCOMPARE(end.first(), (QVariantList{"4711", "normal"}));
        QTRY_VERIFY(m_peer->released() > released);
        voip().readCall(callEvent(QStringLiteral("Release 4711")));
        QCOMPARE(lights(), QStringList{"02 00"});
    }

    // A ringing call rejected on the headset: two empty telephony reports.
    void headsetRejects()
    {
        QSignalSpy end(&voip(), &ChatterlyVoIP::endCall);
        voip().readCall(callEvent(QStringLiteral("NewCall 10")));
        m_hid->queueInput(m_headset, QByteArray::fromHex("0100"));
        m_hid->queueInput(m_headset, QByteArray::fromHex("0100"));
        QTRY_COMPARE(end.count(), 1);
        QCOMPARE(end.first(), (QVariantList{"10", "reject_call"}));
    }

    // The link drops during a call: the SIP call keeps its reference and its window with End
    // (the held call's reference goes), no close timer runs, the audio goes on; the next login
    // keeps them too, and the PBX's word of the call's end after it ends the SIP leg.
    void linkLoss()
    {
        QVERIFY(answered(QStringLiteral("4711")));
        const int released = m_peer->released();
        voip().readCall(callEvent(QStringLiteral("HoldOn 4711")));
        voip().readCall(callEvent(QStringLiteral("MakeCall 4712")));
        voip().disconnectedWithPBX();
        QCOMPARE(voip().currentCallReference(), QStringLiteral("4712"));
        QVERIFY(voip().heldCallReference().isEmpty());
        QVERIFY(!voip().isCloseTimerActive());
        QVERIFY(window()->isVisible());
        QVERIFY(button("pushButton_hangUp")->isEnabled());
        QCOMPARE(button("pushButton_hangUp")->text(), QStringLiteral("End"));
        QVERIFY(voip().call() && voip().call()->hasMedia());

        voip().connectionInfo_changeToLoggedIn();
        QCOMPARE(voip().currentCallReference(), QStringLiteral("4712"));
        QVERIFY(window()->isVisible());
        QCOMPARE(voip().call()->account(), voip().account());
        QCOMPARE(m_peer->released(), released);
        QCOMPARE(voip().liveSipCalls(), 1);

        CallReader reader(&voip());
        reader.feed(QStringLiteral("Release 4712"));
        QTRY_VERIFY(m_peer->released() > released);
        QVERIFY(!voip().call());
        QVERIFY(!window()->isVisible());
        // the user's next answer comes after the last press's guard has run out
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        QVERIFY(answered(QStringLiteral("4800")));
        QCOMPARE(voip().currentCallReference(), QStringLiteral("4800"));
    }

    // After a disconnect that started the close timer with five seconds, the link's loss closes
    // with five seconds too (the SIP leg has ended: nothing keeps the window).
    void linkLossAfterBusyKeepsFiveSeconds()
    {
        QVERIFY(answered(QStringLiteral("4711")));
        voip().readCall(callEvent(QStringLiteral("Disconnect 4711 busy_called")));
        m_peer->hangupAll();
        QTRY_VERIFY(!voip().call());
        voip().disconnectedWithPBX();
        QVERIFY(voip().isCloseTimerActive());
        QCOMPARE(voip().closeTimerInterval(), 5000);
    }

    // An answered call that ends on the SIP side (the server's BYE right after the answer, or
    // the server gone without a word) says so in one line of the call window within the
    // library's own time to notice, stops the duration, leaves only End, and is idle again on
    // the PBX's word of the call or a few seconds without it. The log has one line of the end.
    void sipSideEnd_data()
    {
        QTest::addColumn<bool>("killed"); // else the server's BYE
        QTest::addColumn<bool>("pbxWord");
        QTest::addColumn<QString>("line");
        QTest::newRow("server's BYE, the PBX releases") << false << true << "The phone server ended the call";
        QTest::newRow("server's BYE, no word of the PBX") << false << false << "The phone server ended the call";
        QTest::newRow("server killed mid-call") << true << false << "Connection to the phone server was lost";
    }
    void sipSideEnd()
    {
        QFETCH(bool, killed);
        QFETCH(bool, pbxWord);
        QFETCH(QString, line);
        TestSupport::LogCapture log;
        SippRun server;
        if (killed) {
            QVERIFY2(server.start(BuildPaths::testSourceDir() + QStringLiteral("/../sip/scenarios/server_answers_and_echoes.xml"),
                                  QStringLiteral("127.0.0.1"), QString(), {}, QStringLiteral("u1"),
                                  {QStringLiteral("-rtp_echo")}), qPrintable(server.failure()));
            QVERIFY(useSipServer(server.port()));
        }
        CallReader reader(&voip());
        QVERIFY(answerInTheWindow(reader, QStringLiteral("4711")));
        reader.feed(QStringLiteral("Connect 4711"));
        QCOMPARE(caption(), QStringLiteral("Conversation with:"));
        QVERIFY(window()->isCallTimerRunning());
        auto *duration = window()->findChild<QLabel *>(QStringLiteral("label_timeElapsed"));
        QTRY_VERIFY(!duration->text().trimmed().isEmpty());
        QVERIFY(button("pushButton_mute")->isVisible());
        int lastState = -1;
        connect(&voip(), &ChatterlyVoIP::callStateChanged, this,
                [&lastState](QSharedPointer<CallItem> item, bool) { lastState = item->state; });

        if (killed)
            server.kill();
        else
            m_peer->hangupAll();
        // the library gives up a call whose media stopped after half a minute
        const int noticed = killed ? 90000 : 10000;
        QTRY_COMPARE_WITH_TIMEOUT(caption(), line, noticed);
        QVERIFY(!window()->isCallTimerRunning());
        QVERIFY(!duration->text().trimmed().isEmpty());
        for (const char *gone : {"pushButton_mute", "pushButton_moh", "pushButton_current", "pushButton_park"})
            QVERIFY2(!button(gone)->isVisible(), gone);
        for (const char *dead : {"pushButton_call", "pushButton_dialPadEnable", "pushButton_info"})
            QVERIFY2(!button(dead)->isEnabled(), dead);
        QVERIFY(button("pushButton_hangUp")->isEnabled());
        QVERIFY(!voip().call());
        QTRY_COMPARE(voip().liveSipCalls(), 0);
        QCOMPARE(voip().currentCallReference(), QStringLiteral("4711"));
        int ends = 0;
        for (const QString &l : log.lines())
            ends += l.startsWith(QLatin1String("MyCall::logEnd")) && l.contains(QLatin1String("*connect4711")) ? 1 : 0;
        QCOMPARE(ends, 1);
        QVERIFY(log.contains(killed ? QStringLiteral("ended: the connection was lost")
                                    : QStringLiteral("ended: the far end hung up (BYE)")));

        if (pbxWord) {
            reader.feed(QStringLiteral("Release 4711"));
            QVERIFY(!window()->isVisible());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!window()->isVisible(), ChatterlyVoIP::SipEndIdleMs + 10000);
            // the main window's call display and the headset hear of the end
            QCOMPARE(lastState, int(Release_ST));
        }
        QVERIFY(voip().currentCallReference().isEmpty());
        // the window is ready for the next call
        CallReader next(&voip());
        QVERIFY(killed ? useSipServer(m_peer->port()) : true);
        // the user's answer comes after the last press's guard has run out
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        QVERIFY(answerInTheWindow(next, QStringLiteral("4712")));
        QCOMPARE(caption(), QStringLiteral("Calling:"));
    }

    // The user's own dial that the PBX does not report: its window says "Calling <number>…" with
    // Cancel, and its clock runs from the first ring; a call of someone else that rings and goes
    // meanwhile leaves the dial be. The user's Cancel, or the ring limit, ends it with CANCEL; the
    // limit leaves the window with the number and why. Early audio (183 with SDP) has the same
    // window with the microphone's button, and the answer turns it into the conversation.
    void ownDialWindow_data()
    {
        QTest::addColumn<int>("answerCode"); // 180 rings, 183 early audio
        QTest::addColumn<QString>("end"); // the user's cancel, the ring limit, the far end's answer
        QTest::addColumn<bool>("unrelatedCall");
        QTest::newRow("rings, the user cancels") << 180 << "cancel" << false;
        QTest::newRow("rings, another call comes and goes, the user cancels") << 180 << "cancel" << true;
        QTest::newRow("rings until the limit") << 180 << "limit" << false;
        QTest::newRow("early audio, the user cancels") << 183 << "cancel" << false;
        QTest::newRow("early audio, another call comes and goes, then the answer") << 183 << "answer" << true;
    }
    void ownDialWindow()
    {
        QFETCH(int, answerCode);
        QFETCH(QString, end);
        QFETCH(bool, unrelatedCall);
        m_peer->setAnswerCode(answerCode);
        const auto restore = qScopeGuard([this] { m_peer->setAnswerCode(200); });
        if (end == QLatin1String("limit"))
            voip().setDialRingLimitForTests(1500);
        CallReader reader(&voip());
        voip().onShowWidgetForUnknown(QStringLiteral("300"), QStringLiteral("Cyril Lis"));
        const int invites = m_peer->invites().size();
        const int released = m_peer->released();
        button("pushButton_call")->click();
        QTRY_VERIFY(m_peer->invites().size() > invites);
        QCOMPARE(m_peer->invites().last().user, QStringLiteral("300"));
        QVERIFY(window()->isVisible());
        QCOMPARE(caption(), QStringLiteral("Calling 300…"));
        QCOMPARE(window()->getCalledNumber(), QStringLiteral("300"));
        QCOMPARE(button("pushButton_hangUp")->text(), QStringLiteral("Cancel"));
        QVERIFY(button("pushButton_hangUp")->isEnabled());
        QTRY_VERIFY(window()->isCallTimerRunning());
        QVERIFY(voip().call() && voip().call()->getInfo().state == sip::InvStateEarly);
        if (answerCode == 183) {
            QTRY_VERIFY(voip().call()->hasMedia());
            QVERIFY(button("pushButton_mute")->isVisible());
        }
        if (unrelatedCall) {
            reader.feed(QStringLiteral("NewCall 11"));
            QCOMPARE(caption(), QStringLiteral("Calling:"));
            reader.feed(QStringLiteral("Release 11"));
            QVERIFY(voip().call() && voip().call()->isActive());
            QVERIFY(window()->isVisible());
            QCOMPARE(caption(), QStringLiteral("Calling 300…"));
            QCOMPARE(window()->getCalledNumber(), QStringLiteral("300"));
            QCOMPARE(button("pushButton_hangUp")->text(), QStringLiteral("Cancel"));
            QCOMPARE(m_peer->released(), released);
        }
        if (end == QLatin1String("cancel")) {
            button("pushButton_hangUp")->click();
            QTRY_VERIFY(m_peer->released() > released);
            QVERIFY(!voip().call());
            QTRY_VERIFY(!window()->isVisible());
        } else if (end == QLatin1String("limit")) {
            QTRY_VERIFY_WITH_TIMEOUT(m_peer->released() > released, 15000);
            QVERIFY(!voip().call());
            QVERIFY(window()->isVisible());
            QCOMPARE(caption(), QStringLiteral("No answer"));
            QCOMPARE(window()->getCalledNumber(), QStringLiteral("300"));
            QVERIFY(!window()->isCallTimerRunning());
        } else {
            m_peer->lastCall()->accept();
            QTRY_COMPARE(caption(), QStringLiteral("Conversation with:"));
            QCOMPARE(button("pushButton_hangUp")->text(), QStringLiteral("End"));
            QVERIFY(window()->isCallTimerRunning());
            button("pushButton_hangUp")->click();
            QTRY_VERIFY(m_peer->released() > released);
            QVERIFY(!voip().call());
        }
        QTRY_COMPARE(voip().liveSipCalls(), 0);
    }

    // The user's dial gets early audio from one media address and the answer from another (the
    // server's announcement hands the call to the phone that answers): one window all along,
    // Cancel during the early audio and the conversation with its clock after the answer; the
    // audio leaves for the answer's address and no longer for the early one; End sends the BYE.
    void earlyAudioThenAnswerFromAnotherAddress()
    {
        // the two media ends, on two loopback addresses, counting the RTP they get
        QUdpSocket early;
        QUdpSocket answer;
        QVERIFY(early.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        QVERIFY(answer.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        int earlyPackets = 0;
        int answerPackets = 0;
        const auto count = [](QUdpSocket *socket, int *packets) {
            while (socket->hasPendingDatagrams()) {
                socket->receiveDatagram();
                ++*packets;
            }
        };
        connect(&early, &QUdpSocket::readyRead, this, [&] { count(&early, &earlyPackets); });
        connect(&answer, &QUdpSocket::readyRead, this, [&] { count(&answer, &answerPackets); });

        SippRun server;
        QVERIFY2(server.start(BuildPaths::testSourceDir() + QStringLiteral("/../sip/scenarios/server_early_audio_then_answers_elsewhere.xml"),
                              QStringLiteral("127.0.0.1"), QString(),
                              {{QStringLiteral("early_ip"), QStringLiteral("127.0.0.1")},
                               {QStringLiteral("early_port"), QString::number(early.localPort())},
                               {QStringLiteral("answer_ip"), QStringLiteral("127.0.0.2")},
                               {QStringLiteral("answer_port"), QString::number(answer.localPort())}},
                              QStringLiteral("u1"), {QStringLiteral("-timeout"), QStringLiteral("180s")}), qPrintable(server.failure()));
        QVERIFY(useSipServer(server.port()));

        voip().onShowWidgetForUnknown(QStringLiteral("300"), QStringLiteral("Cyril Lis"));
        QPointer<CallWidget> shown = window();
        // one call window on screen, the one the dial began in
        const auto oneWindow = [&shown] {
            int visible = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                visible += qobject_cast<CallWidget *>(w) && w->isVisible() ? 1 : 0;
            return visible == 1 && shown && shown->isVisible();
        };
        button("pushButton_call")->click();
        QTRY_VERIFY_WITH_TIMEOUT(voip().call() && voip().call()->hasMedia(), 30000);
        QVERIFY(window() == shown && oneWindow());
        QCOMPARE(caption(), QStringLiteral("Calling 300…"));
        QCOMPARE(button("pushButton_hangUp")->text(), QStringLiteral("Cancel"));
        QVERIFY(button("pushButton_hangUp")->isEnabled());
        QVERIFY(button("pushButton_mute")->isVisible());
        // the early audio runs: the microphone's packets reach the early address
        QTRY_VERIFY_WITH_TIMEOUT(earlyPackets >= 10, 30000);
        QCOMPARE(answerPackets, 0);

        // the server answers, on the test's word, in the call's own Call-ID
        static const QRegularExpression callId(QStringLiteral("Call-ID:\\s*(\\S+)"), QRegularExpression::CaseInsensitiveOption);
        const QString id = callId.match(server.messages()).captured(1);
        QVERIFY2(!id.isEmpty(), qPrintable(server.messages()));
        const QByteArray info = QStringLiteral("INFO sip:server@127.0.0.1:%1 SIP/2.0\r\n"
                                               "Via: SIP/2.0/UDP 127.0.0.1:%2;branch=z9hG4bKtestgo\r\n"
                                               "From: <sip:test@127.0.0.1>;tag=go\r\nTo: <sip:server@127.0.0.1>\r\n"
                                               "Call-ID: %3\r\nCSeq: 1 INFO\r\nMax-Forwards: 70\r\nContent-Length: 0\r\n\r\n")
                                    .arg(server.port()).arg(early.localPort()).arg(id).toLatin1();
        QCOMPARE(early.writeDatagram(info, QHostAddress(QStringLiteral("127.0.0.1")), server.port()), qint64(info.size()));

        QTRY_COMPARE_WITH_TIMEOUT(caption(), QStringLiteral("Conversation with:"), 30000);
        QVERIFY(window() == shown && oneWindow());
        QCOMPARE(button("pushButton_hangUp")->text(), QStringLiteral("End"));
        QVERIFY(button("pushButton_hangUp")->isEnabled());
        QVERIFY(window()->isCallTimerRunning());
        QVERIFY(voip().call() && voip().call()->hasMedia());
        // the audio follows the answer: once it arrives there, the early address gets no more
        QTRY_VERIFY_WITH_TIMEOUT(answerPackets >= 10, 30000);
        const int earlyAtTheAnswer = earlyPackets;
        QTRY_VERIFY_WITH_TIMEOUT(answerPackets >= 40, 30000);
        QCOMPARE(earlyPackets, earlyAtTheAnswer);
        QCOMPARE(voip().liveSipCalls(), 1);

        button("pushButton_hangUp")->click();
        QVERIFY2(server.finishedOk(), qPrintable(server.errors()));
        QVERIFY(server.messages().contains(QLatin1String("BYE sip:")));
        QVERIFY(!voip().call());
        QTRY_COMPARE(voip().liveSipCalls(), 0);
    }

    // The far end hangs up while the call is held: the window says so with End, and without the
    // PBX's word the held call goes after the same wait as a current one; its late release ends
    // nothing.
    void heldCallEndsOnTheSipSide()
    {
        QVERIFY(answered(QStringLiteral("4711")));
        play({"HoldOn 4711"});
        m_peer->hangupAll();
        // the far end's BYE crosses the SIP stack: on a loaded machine that takes more than a moment
        QTRY_COMPARE_WITH_TIMEOUT(caption(), QStringLiteral("The phone server ended the call"), 60000);
        QVERIFY(window()->isVisible());
        QVERIFY(button("pushButton_hangUp")->isEnabled());
        QCOMPARE(voip().heldCallReference(), QStringLiteral("4711"));
        QVERIFY(!voip().call());
        QTRY_VERIFY_WITH_TIMEOUT(!window()->isVisible(), ChatterlyVoIP::SipEndIdleMs + 10000);
        QVERIFY(voip().heldCallReference().isEmpty());
        QVERIFY(!voip().isInHold());
        play({"Release 4711"});
        QVERIFY(!window()->isVisible());
        QVERIFY(voip().currentCallReference().isEmpty());
    }

    // The caller hangs up as the user answers: the server ends the "*connect" request with 487.
    // The window says so in one line, offers no Answer any more and stops the ringtone; the
    // PBX's release then closes it.
    void answerTooLate()
    {
        SippRun server;
        QVERIFY2(server.start(BuildPaths::testSourceDir() + QStringLiteral("/../sip/scenarios/server_ends_the_request.xml")), qPrintable(server.failure()));
        QVERIFY(useSipServer(server.port()));
        QSignalSpy ringingStops(&voip(), &ChatterlyVoIP::callAccepted);
        CallReader reader(&voip());
        reader.feed(QStringLiteral("NewCall 4711"));
        QCOMPARE(button("pushButton_call")->text(), QStringLiteral("Answer"));
        button("pushButton_call")->click();
        QTRY_COMPARE(caption(), QStringLiteral("The call ended before it was answered"));
        QVERIFY2(server.finishedOk(), qPrintable(server.errors()));
        QVERIFY(!button("pushButton_call")->isEnabled());
        QVERIFY(button("pushButton_hangUp")->isEnabled());
        QCOMPARE(ringingStops.count(), 1);
        QVERIFY(!voip().call());
        reader.feed(QStringLiteral("Release 4711"));
        QVERIFY(!window()->isVisible());
        QVERIFY(voip().currentCallReference().isEmpty());
    }

    // The call window's new lines in both looks (and at 150 % in a second run): a call that
    // goes out on the default loudspeaker as the stored one is not there, and the same call once
    // the server ended it.
    void callWindowLineShots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void callWindowLineShots()
    {
        QFETCH(bool, dark);
        voip().setUserVoipOutput(ChatterlyVoIP::NoDevice);
        CallReader reader(&voip());
        QVERIFY(answerInTheWindow(reader, QStringLiteral("4711")));
        reader.feed(QStringLiteral("Connect 4711"));
        // the conversation has lasted a moment: its duration shows
        QTRY_VERIFY(!window()->findChild<QLabel *>(QStringLiteral("label_timeElapsed"))->text().trimmed().isEmpty());
        QCOMPARE(window()->notice(), QStringLiteral("Headset not found, using the default device"));
        WindowShots::save(window(), QStringLiteral("callwindow-defaultdevice"), dark);
        QCOMPARE(WindowShots::clippedTexts(window()), QStringList());
        m_peer->hangupAll();
        // the far end's BYE crosses the SIP stack: on a loaded machine that takes more than a moment
        QTRY_COMPARE_WITH_TIMEOUT(caption(), QStringLiteral("The phone server ended the call"), 60000);
        WindowShots::save(window(), QStringLiteral("callwindow-sipend"), dark);
        QCOMPARE(WindowShots::clippedTexts(window()), QStringList());
        reader.feed(QStringLiteral("Release 4711"));
        QVERIFY(!window()->isVisible());
        QCOMPARE(window()->notice(), QString());
    }

    // Display texts of the PBX reach the pane of their call only, also when the user swaps the
    // calls (in either order of the PBX's events) and the call held then has no text.
    void userTag_data()
    {
        QTest::addColumn<QStringList>("swap");
        QTest::newRow("no swap") << QStringList();
        QTest::newRow("swap, the PBX holds first") << QStringList{"HoldOn 11", "Connect 10"};
        QTest::newRow("swap, the PBX connects first") << QStringList{"Connect 10", "HoldOn 11"};
    }
    void userTag()
    {
        QFETCH(QStringList, swap);
        play({"Connect 10", "HoldOn 10", "MakeCall 11", "Connect 11"});
        voip().onRecvUserTag_EV(QStringLiteral("10"), QStringLiteral("Queue 5"));
        const auto shown = [this](const char *name) {
            return window()->findChild<QTextBrowser *>(QLatin1String(name))->toPlainText();
        };
        QVERIFY(shown("textBrowser_userTag_holded").contains(QStringLiteral("Queue 5")));
        QVERIFY(!shown("textBrowser_userTag").contains(QStringLiteral("Queue 5")));
        voip().onRecvUserTag_EV(QStringLiteral("99"), QStringLiteral("Other"));
        if (swap.isEmpty())
            return;
        button("pushButton_holded")->click();
        for (const QString &step : qAsConst(swap)) {
            play({step});
            QVERIFY2(!shown("textBrowser_userTag_holded").contains(QStringLiteral("Queue 5")), qPrintable(step));
        }
        QCOMPARE(voip().heldCallReference(), QStringLiteral("11"));
    }

    // Group conferences: the user's own group calls the user in, a colleague's does not; the
    // end reports every member with state 13; names come from the database.
    void conferenceGroup()
    {
        QSignalSpy call(&voip(), &ChatterlyVoIP::callConference);
        QSignalSpy state(&voip(), &ChatterlyVoIP::conferenceCallStateChanged);
        QSignalSpy members(&voip(), &ChatterlyVoIP::callStateChangedInConference);
        QSignalSpy pause(&voip(), &ChatterlyVoIP::setConferencePause);
        QSignalSpy add(&voip(), &ChatterlyVoIP::conferenceGroupAddMember);
        {
            QSqlDatabase db;
            QVERIFY(DBConnection::openDBConnection(db, Me));
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("INSERT INTO attachments (name, subType, hash) VALUES "
                                          "('GROUPNAME:Team', 1, 'C77')")));
        }

        // a colleague's group: recorded, not called in, member calls not answered at once
        voip().groupConferenceChangeState(QStringLiteral("g1"), QStringLiteral("UCONFC77"), QStringLiteral("Create_ST"),
                                          QStringLiteral("u999"));
        QVERIFY(call.isEmpty());
        QCOMPARE(state.count(), 1);
        QCOMPARE(state.first(), (QVariantList{"UCONFC77", true}));
        QCOMPARE(voip().activeConferenceName(), QStringLiteral("Team"));
        bool active = false;
        voip().isConferenceCallActive(QStringLiteral("UCONFC77"), &active);
        QVERIFY(active);
        voip().groupConferenceChangeState(QStringLiteral("g1"), QStringLiteral("UCONFC77"), QStringLiteral("Free_ST"),
                                          QStringLiteral("u999"));

        // the user's own group, started paused: the pause request, then the call in
        voip().setConferenceStartInPause(true);
        voip().groupConferenceChangeState(QStringLiteral("g2"), QStringLiteral("UCONFC88"), QStringLiteral("Create_ST"),
                                          QStringLiteral("u201"));
        QCOMPARE(pause.count(), 1);
        QCOMPARE(pause.first(), (QVariantList{"g2", true}));
        QCOMPARE(call.count(), 1);
        QCOMPARE(call.first(), (QVariantList{"g2", "Conference", 0}));

        // member calls by channel; another conference's are dropped
        auto member = [](const QString &channel, const QString &number, const QString &user, const QString &state) {
            auto item = callEvent(state + QStringLiteral(" 50"));
            item->channel = channel;
            item->srcId = channel;
            item->calledNumber = number;
            item->userId = user;
            return item;
        };
        voip().readCall(member("1", Me, "UCONFC88", "Alerting"));
        voip().readCall(member("2", "202", "UCONFC88", "Alerting"));
        voip().readCall(member("2", "202", "UCONFC88", "Connect"));
        voip().readCall(member("3", "203", "UCONFC77", "Connect"));
        QCOMPARE(voip().conferenceMembers().size(), 2);
        QCOMPARE(members.count(), 3);
        QCOMPARE(members.last().value(1).toString(), QStringLiteral("202"));
        QCOMPARE(members.last().value(2).toInt(), int(Connect_ST));

        // joining calls the user's own member channel; new participants only once
        call.clear();
        voip().joinConference(QStringLiteral("UCONFC88"));
        QCOMPARE(call.count(), 1);
        QCOMPARE(call.first().value(2).toInt(), 1);
        voip().onPartsAddedToChatConference(QStringLiteral("UCONFC88"), {Me, QStringLiteral("202")});
        QVERIFY(add.isEmpty());
        voip().onPartsAddedToChatConference(QStringLiteral("UCONFC88"), {QStringLiteral("204"), QStringLiteral("202"), QString()});
        QCOMPARE(add.count(), 1);
        QCOMPARE(add.first().value(1).toStringList(), QStringList{"204"});

        // a member call of the own group is answered at once, without ringing
        QSignalSpy ringing(&voip(), &ChatterlyVoIP::newCallIncomming);
        auto own = callEvent(QStringLiteral("NewCall 4720"));
        own->userId = QStringLiteral("UCONFC88");
        voip().readCall(own);
        QTRY_VERIFY_WITH_TIMEOUT(voip().call() && voip().call()->hasMedia(), 20000);
        QCOMPARE(m_peer->invites().last().user, QStringLiteral("*connect4720"));
        QVERIFY(ringing.isEmpty());

        // the end: every member reported with 13, the group forgotten
        members.clear();
        voip().groupConferenceChangeState(QStringLiteral("g2"), QStringLiteral("UCONFC88"), QStringLiteral("Free_ST"),
                                          QString());
        QCOMPARE(members.count(), 2);
        for (const QVariantList &m : qAsConst(members))
            QCOMPARE(m.value(2).toInt(), 13);
        QVERIFY(voip().conferenceMembers().isEmpty());
        voip().isConferenceCallActive(QStringLiteral("UCONFC88"), &active);
        QVERIFY(!active);

        // joining a conference that is not active says so
        m_boxes = std::make_unique<ModalScript>();
        m_boxes->then(ModalScript::press(QMessageBox::Ok, m_boxes.get()));
        voip().joinConference(QStringLiteral("UCONFC88"));
        QCOMPARE(m_boxes->texts(), QStringList{"Unable to join the conference."});
        m_boxes = std::make_unique<ModalScript>();
    }
};

QTEST_MAIN(TestSoftphoneCalls)
#include "tst_softphonecalls.moc"
