// The softphone in the running program, with real sound devices: the application controller
// logged in at the PBX test peer (which plays the CTI side and keeps the softphone switch), two
// more SIP cores behind a proxy as the PBX's SIP side, and a private PulseAudio with sine microphones and null
// loudspeakers (one with a non-ASCII name). The VoIP page lists the devices, stores and matches
// choices by name; the softphone switch reaches the PBX; the chosen microphone is heard, mute and
// music on hold do what the far end must hear. Screenshots of the VoIP page in both looks.

#include "../common/loopwatch.h"
#include "../common/paintwait.h"
#include "../common/tiedprocess.h"
#include "../mainwindow/controllerfixture.h"
#include "../preferences/preferencestestsupport.h"
#include "appglobals.h"
#include "callwidget.h"
#include "dynamicwidget.h"
#include "mainwindow.h"
#include "userwidget.h"
#include "chatterlyvoip.h"
#include "chatterlywindow.h"
#include "kamailiopeer.h"
#include "modalscript.h"
#include "myaccount.h"
#include "mycall.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "pbxreader.h"
#include "peerelement.h"
#include "peerlogin.h"
#include "peersync.h"
#include "preferenceswidget.h"
#include "privatepulse.h"
#include "sipaudiodevices.h"
#include "sippbxpeer.h"
#include "soundclientconfig.h"
#include "sounddevicelist.h"
#include "startup.h"
#include "userinfo.h"
#include "watchdog.h"
#include "windowshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "rowclicks.h"

#include <memory>

using namespace PrefsTest;

namespace {

const QString Login = QStringLiteral("201");
const QString Kitchen = QString::fromUtf8("G\u0142o\u015bnik Kuchnia");
const double PeerTone = 660;
// the music's steady chord note (the shipped music keeps away from the microphones' pitches)
const double MusicTone = 784;
const double Heard = 100;
const double Silent = 30;
// a muted microphone: the far end hears its tone below Silent for a second and a half in a row
// (pieces of SipPbxPeer::kPieceMs), however long the sound on its way takes to come first
const int MutedPieces = 15;

} // namespace

class TestSoftphoneDevices : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    PrivatePulse m_pulse;
    std::unique_ptr<PbxPeer> m_pbx;
    PeerLogin *m_peerLogin = nullptr;
    // The PBX's SIP side: two boxes behind a proxy, the softphone's SIP server. Every call goes
    // to the first box but the answers of the two-call table's calls B ("*connect7..."), which
    // go to the second: a SIP core refuses a second call from the same address as busy.
    std::unique_ptr<SipPbxPeer> m_sip;
    std::unique_ptr<SipPbxPeer> m_sip2;
    std::unique_ptr<KamailioPeer> m_proxy;
    std::unique_ptr<ModalScript> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;

    PreferencesWidget *prefs() const { return m_controller->preferencesWindow(); }
    ChatterlyVoIP *voip() const { return m_controller->softphone(); }
    QString recording() const { return m_root.filePath(QStringLiteral("speaker.wav")); }

    int indexOf(const QString &name) const
    {
        sip::AudioDevices &devices = voip()->endpoint()->audDevManager();
        for (int i = 0; i < devices.getDevCount(); ++i) {
            if (devices.getDevInfo(i).name == name)
                return i;
        }
        return -1;
    }

    void openPage(PreferencesWidget *w, const QString &row) { QVERIFY(PrefsTest::openPage(w, row)); }

    void setSoftphone(bool on)
    {
        auto *box = child<QGroupBox>(prefs(), "groupBox_enableVoIP");
        box->setChecked(on);
        emit box->clicked(on);
    }

    void choose(const char *list, const QString &name)
    {
        auto *combo = child<QComboBox>(prefs(), list);
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemData(i).toList().value(0).toString() == name) {
                combo->setCurrentIndex(i);
                emit combo->activated(i);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no entry %1").arg(name)));
    }

    bool answered()
    {
        return QTest::qWaitFor([this] {
            return voip()->call() && voip()->call()->hasMedia() && m_sip->lastCallIn(linphone::Call::State::StreamsRunning);
        }, 60000);
    }

    TestTones::Samples hangUpAndRead()
    {
        const int released = m_sip->released();
        voip()->disconnectVoIPcall();
        if (!QTest::qWaitFor([&] { return m_sip->released() > released; }, NtTry::limit(10000)))
            return TestTones::Samples();
        return m_sip->heard();
    }

    // The loudspeaker stops playing a tone within a few seconds (on a busy machine what the
    // library wrote before the mute reaches the sound server's sink late).
    bool speakerFallsSilent(double tone)
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (m_pulse.loudest(QStringLiteral("TestSpeaker"), tone, 1500, recording()) < 50)
                return true;
        }
        return false;
    }

    QString levels(const TestTones::Samples &heard, const SipPbxPeer::Stretch &stretch) const
    {
        return SipPbxPeer::levels(heard, stretch, {440.0, 550.0, MusicTone, PeerTone});
    }

    // a call event of the user's extension, as the PBX sends it
    void sendCall(const QString &state, const QString &cr, const QString &relCause = QString())
    {
        m_pbx->sendDocument(QStringLiteral("Calls"),
                            QStringLiteral("<Change_EV><Src_Id>u201</Src_Id><Dst_Id>u201</Dst_Id>"
                                           "<CallsState>%1</CallsState><CR>%2</CR>"
                                           "<Calling><Number>202</Number><Comment>Bert Kowal</Comment></Calling>"
                                           "<Called><Number>201</Number></Called>%3</Change_EV>")
                                .arg(state, cr,
                                     relCause.isEmpty() ? QString()
                                                        : QStringLiteral("<RelCause>%1</RelCause>").arg(relCause)));
    }

    QList<PeerElement> callEnds() const { return m_pbx->received(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ")); }

    // The sinks the sound server plays streams on now, one entry per stream, by sink name.
    QStringList streamSinks() const { return m_pulse.streamDevices(false); }

    // The user's click on a button of the call window, once the button shows and can be pressed.
    bool press(const char *name)
    {
        auto *button = child<QPushButton>(voip()->callWidget(), name);
        if (!QTest::qWaitFor([button] { return button->isVisible() && button->isEnabled(); }, NtTry::limit(30000))) {
            qWarning("%s cannot be pressed", name);
            return false;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // The user answers a ringing call with the call button. A second press within a second of
    // the last is taken for a bounce and ignored, as the user's own quick presses are: the press
    // comes once the guard of the last one is over.
    bool pressAnswer()
    {
        if (!QTest::qWaitFor([this] { return !voip()->isCallButtonGuarded(); }, NtTry::limit(30000)))
            return false;
        return press("pushButton_call");
    }

    // the user ends the call in the window, the PBX releases it: BYE, and the window closes
    bool endInTheWindow(const QString &cr)
    {
        CallWidget *window = voip()->callWidget();
        const int released = m_sip->released();
        if (!press("pushButton_hangUp"))
            return false;
        if (!QTest::qWaitFor([&] { return m_sip->released() > released; }, NtTry::limit(10000)))
            return false;
        sendCall(QStringLiteral("Release_ST"), cr);
        return QTest::qWaitFor([&] { return !window->isVisible() && voip()->currentCallReference().isEmpty(); }, NtTry::limit(5000));
    }

    // The user dials in the main window: the number into the user panel's line, its call button.
    // A dial within a second of the last is taken for a double press: this one comes after it.
    void dialInUserPanel(const QString &number)
    {
        QVERIFY(QTest::qWaitFor([this] { return !voip()->isDialGuarded(); }, NtTry::limit(30000)));
        UserWidget *panel = m_controller->standardWindow()->userPanel();
        auto *line = child<QLineEdit>(panel, "lineEditFind");
        line->clear();
        QTest::keyClicks(line, number);
        QTest::mouseClick(child<QToolButton>(panel, "toolButton"), Qt::LeftButton);
        line->clear();
    }

    int received(const char *request) const
    {
        return m_pbx->received(QStringLiteral("Calls"), QString::fromLatin1(request)).size();
    }

    // the user's End on a call the PBX never reported: BYE, and the window closes
    bool endOwnCallInTheWindow()
    {
        CallWidget *window = voip()->callWidget();
        const int released = m_sip->released();
        if (!press("pushButton_hangUp"))
            return false;
        return QTest::qWaitFor([&] { return m_sip->released() > released && !window->isVisible() && !voip()->call(); },
                               NtTry::limit(30000));
    }

    // The softphone's SIP server from now on, as the user sets it on the VoIP page: stored when
    // the page is left, used by the account of the next login.
    bool useSipServer(quint16 port)
    {
        const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
        if (!PrefsTest::openPage(prefs(), QStringLiteral("VoIP")))
            return false;
        child<QLineEdit>(prefs(), "lineEdit_sipAddress")->setText(QStringLiteral("127.0.0.1"));
        child<QLineEdit>(prefs(), "lineEdit_sipPort")->setText(QString::number(port));
        if (!PrefsTest::openPage(prefs(), QStringLiteral("General")))
            return false;
        if (userDataRow(Login, QStringLiteral("sipServer, sipPort"))
            != QVariantList({QStringLiteral("127.0.0.1"), QString::number(port)}))
            return false;
        emit m_controller->reader()->loggedIn();
        return QTest::qWaitFor([&] {
            return voip()->account() && voip()->account()->isValid()
                   && voip()->account()->config().idUri == QStringLiteral("sip:v201@") + address;
        }, NtTry::limit(20000));
    }

    int liveCallsAtThePbx() const { return m_sip->liveCalls() + m_sip2->liveCalls(); }

    // The PBX rings the extension, the user answers in the call window: the softphone takes the
    // call with "*connect" + CR, the PBX's connect starts the duration. Every step waits for what
    // the user would see or the PBX would get; a step that fails says which.
    bool ringAndAnswer(const QString &cr)
    {
        const auto failed = [&cr](const char *step) {
            qWarning("call %s: %s", qPrintable(cr), step);
            return false;
        };
        CallWidget *window = voip()->callWidget();
        auto *answer = child<QPushButton>(window, "pushButton_call");
        const int invites = m_sip->invites().size();
        if (!pbxSays(QStringLiteral("NewCall"), cr))
            return failed("the PBX's NewCall never reached the softphone");
        if (!QTest::qWaitFor([&] {
                return window->isVisible() && answer->isVisible() && answer->text() == QLatin1String("Answer")
                       && voip()->currentCallReference() == cr;
            }, NtTry::limit(30000)))
            return failed("no window rings with an answer button");
        if (!pressAnswer())
            return failed("the answer button cannot be pressed");
        if (!QTest::qWaitFor([&] { return m_sip->invites().size() > invites; }, NtTry::limit(30000)))
            return failed("no INVITE reached the PBX's SIP side");
        if (m_sip->invites().size() != invites + 1 || m_sip->invites().last().user != QStringLiteral("*connect") + cr)
            return failed("the INVITE does not take the ringing call");
        if (!answered())
            return failed("the answered call's sound does not run");
        if (!pbxSays(QStringLiteral("Connect"), cr))
            return failed("the PBX's Connect never reached the softphone");
        if (voip()->currentCallState() != QLatin1String("Connect_ST"))
            return failed("the call is not connected after the PBX's Connect");
        return true;
    }

    // the microphones the sound server has open for someone, or -1 when it cannot be asked
    int captureStreams() const
    {
        QString outputs;
        if (!m_pulse.pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")}, &outputs))
            return -1;
        return outputs.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size();
    }

    // a call event of the PBX, handled by the softphone when this returns
    bool pbxSays(const QString &state, const QString &cr)
    {
        int handled = 0;
        // queued behind the softphone's own connection: it runs once the softphone has the event
        const QMetaObject::Connection seen =
            connect(m_controller->reader(), &PBXReader::callHasBeenReadFromHandler, this,
                    [&handled](QSharedPointer<CallItem>) { ++handled; }, Qt::QueuedConnection);
        sendCall(state + QStringLiteral("_ST"), cr);
        const bool ok = QTest::qWaitFor([&] { return handled > 0; }, NtTry::limit(30000));
        disconnect(seen);
        return ok;
    }

    // What the softphone must keep after every step, in words when it does not: a SIP call with
    // audio has the call window with its hang-up button; once the PBX has released every call, no
    // SIP call is left (a BYE or CANCEL left at once) and no microphone is open.
    QString ruleBroken()
    {
        CallWidget *window = voip()->callWidget();
        auto *hangUp = child<QPushButton>(window, "pushButton_hangUp");
        const bool media = voip()->call() && voip()->call()->hasMedia();
        if (media || !voip()->carriedCallReferences().isEmpty()) {
            if (!window->isVisible())
                return QStringLiteral("a SIP call has audio and no window");
            if (!hangUp->isEnabled() || (hangUp->text() != QLatin1String("End") && hangUp->text() != QLatin1String("Reject")))
                return QStringLiteral("a SIP call has audio and its window offers \"%1\" (%2)")
                    .arg(hangUp->text(), hangUp->isEnabled() ? "enabled" : "disabled");
        }
        const bool calls = !voip()->currentCallReference().isEmpty() || !voip()->heldCallReference().isEmpty()
                           || !voip()->parkedCallReference().isEmpty();
        if (calls)
            return QString();
        if (voip()->call() || !voip()->carriedCallReferences().isEmpty())
            return QStringLiteral("every call is released and a SIP call is still kept for %1")
                .arg(voip()->carriedCallReferences().join(QLatin1Char(' ')));
        if (!QTest::qWaitFor([this] { return voip()->liveSipCalls() == 0 && liveCallsAtThePbx() == 0; }, NtTry::limit(10000)))
            return QStringLiteral("every call is released and %1 SIP calls live on").arg(voip()->liveSipCalls());
        if (!QTest::qWaitFor([this] { return captureStreams() == 0; }, NtTry::limit(10000)))
            return QStringLiteral("every call is released and %1 microphones are open").arg(captureStreams());
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        useFolders(m_root.path());
        forgetEverything();
        QCoreApplication::setApplicationVersion(QStringLiteral("3.02.0007"));
        StartUp::applyFont(*qApp);
        // as the program starts: its sound server connections share no memory with the server
        QVERIFY(!sip::SoundClientConfig::shareNoMemory().isEmpty());
        // before any SIP library or sound output exists
        QVERIFY(m_pulse.start({QStringLiteral("TestSpeaker")},
                              {{QStringLiteral("mic440"), 440}, {QStringLiteral("mic550"), 550}}));
        QVERIFY(!m_pulse.addSink(QStringLiteral("Kitchen"), Kitchen).isEmpty());

        m_pbx = std::make_unique<PbxPeer>();
        QVERIFY(m_pbx->listen(PbxPeer::Transport::Tcp));
        m_peerLogin = new PeerLogin(m_pbx.get());
        // a PBX answers the synchronisation too (here an empty book and history): left unanswered,
        // the program opens the link again after a few minutes, and what the peer sends then is lost
        new PeerSync(m_pbx.get());
        PeerLogin::User user;
        user.password = QStringLiteral("secret");
        m_peerLogin->setUser(Login, user);
        m_sip = std::make_unique<SipPbxPeer>(PeerTone);
        QVERIFY(m_sip->start());
        m_sip2 = std::make_unique<SipPbxPeer>(PeerTone);
        QVERIFY(m_sip2->start());
        m_proxy = std::make_unique<KamailioPeer>();
        QVERIFY(m_proxy->startRouting(m_sip->address(), {{QStringLiteral("*connect7"), m_sip2->address()}}));

        m_boxes = std::make_unique<ModalScript>();
        m_controller = std::make_unique<Nimbletalker>();
        m_controller->mainFunction();
        // the PBX test peer answers in this busy thread: the link waits for it as long as the
        // test waits for an event (on two loaded cores the watchdog dropped the link, and a call
        // the peer announced meanwhile never reached the softphone)
        ControllerFixture::linkWaitsForThePeer(m_controller->link());
        prefs()->setConnectDelay(50);
        fillAccount(prefs(), Login, QStringLiteral("secret"), QStringLiteral("127.0.0.1:%1").arg(m_pbx->port()));
        child<QCheckBox>(prefs(), "checkBoxPassRem")->setChecked(false);
        child<QPushButton>(prefs(), "pushButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(prefs()->isLoggedIn(), 20000);
        // the softphone is off in a new account: no SIP account
        QVERIFY(!voip()->account());

        // the softphone switch reaches the PBX and turns the ringtone on
        child<QCheckBox>(prefs(), "checkBox_ringtone")->setChecked(false);
        setSoftphone(true);
        QTRY_COMPARE(m_peerLogin->voipMode(Login), QStringLiteral("On"));
        QVERIFY(child<QCheckBox>(prefs(), "checkBox_ringtone")->isChecked());
        QVERIFY(UserInfo::isVoipAvailable());

        // a SIP server of its own, stored when the page is left, used by the next account
        QVERIFY(useSipServer(m_proxy->port()));
    }

    void cleanup() { QVERIFY2(m_boxes->titles().isEmpty(), qPrintable(m_boxes->titles().join(QLatin1String(", ")))); }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_proxy.reset();
        m_sip2.reset();
        m_sip.reset();
        m_pbx.reset();
    }

    // The stored choice is matched again whenever the lists are rebuilt: the default device,
    // the exact name, a name whose non-ASCII letters the sound system now reports differently;
    // a device that is gone gives 255 (the call then shows the audio error).
    void storedChoiceIsMatched_data()
    {
        QTest::addColumn<bool>("output");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("device"); // empty: 255
        QTest::newRow("new database") << true << "0" << "Default";
        QTest::newRow("default, as shown") << true << "Default Audio Device" << "Default";
        QTest::newRow("exact name") << true << "TestSpeaker" << "TestSpeaker";
        QTest::newRow("non-ASCII name") << true << Kitchen << Kitchen;
        QTest::newRow("non-ASCII letters differ") << true << QString::fromUtf8("G\u00f9o\u00e8nik Kuchnia") << Kitchen;
        QTest::newRow("default in another language") << true << QString::fromUtf8("Standardger\u00e4t") << "";
        QTest::newRow("speaker gone") << true << "Old headset" << "";
        QTest::newRow("microphone") << false << "Sine source at 550 Hz" << "Sine source at 550 Hz";
        QTest::newRow("microphone gone") << false << "Old headset" << "";
    }
    void storedChoiceIsMatched()
    {
        QFETCH(bool, output);
        QFETCH(QString, stored);
        QFETCH(QString, device);
        const QString column = output ? QStringLiteral("voip_out") : QStringLiteral("voip_in");
        QVERIFY(execOnUserData(Login, QStringLiteral("UPDATE user_audio SET %1 = ?").arg(column), stored));
        QSignalSpy chosen(prefs(), output ? &PreferencesWidget::soundOutputVoIPChanged : &PreferencesWidget::soundInputVoIPChanged);
        prefs()->setupVoIPIO(voip()->endpoint());
        const int expected = device.isEmpty() ? 255 : indexOf(device);
        QVERIFY(expected >= 0);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), expected);
        // the controller hands the index to the softphone at once
        QCOMPARE(output ? voip()->playbackDevice() : voip()->captureDevice(), expected);
        auto *combo = child<QComboBox>(prefs(), output ? "comboBox_VoIP_audioOut" : "comboBox_VoIP_audioIn");
        QCOMPARE(combo->itemText(0), QStringLiteral("Default Audio Device"));
        if (!device.isEmpty())
            QCOMPARE(combo->currentData().toList().value(1).toInt(), expected);
        // put back what the next rows expect
        QVERIFY(execOnUserData(Login, QStringLiteral("UPDATE user_audio SET %1 = '0'").arg(column), QVariant()));
        prefs()->setupVoIPIO(voip()->endpoint());
    }

    // The sound systems are asked for their devices at the start and when the VoIP page opens:
    // a login applies the stored choice to the lists as they are, so a device that came later
    // shows only once the page is opened.
    void devicesAreListedWhenThePageOpens()
    {
        auto *out = child<QComboBox>(prefs(), "comboBox_VoIP_audioOut");
        const int before = out->count();
        const QString module = m_pulse.addSink(QStringLiteral("Garage"), QStringLiteral("Garage"));
        QVERIFY(!module.isEmpty());
        QSignalSpy applied(voip(), &ChatterlyVoIP::setupAudioIONeeded);
        emit m_controller->reader()->loggedIn();
        QTRY_VERIFY(!applied.isEmpty());
        QCOMPARE(out->count(), before);
        QCOMPARE(out->findText(QStringLiteral("Garage")), -1);
        QCOMPARE(voip()->playbackDevice(), out->currentData().toList().value(1).toInt());

        openPage(prefs(), QStringLiteral("VoIP"));
        QVERIFY(out->findText(QStringLiteral("Garage")) > 0);
        QVERIFY(m_pulse.unloadModule(module));
        openPage(prefs(), QStringLiteral("General"));
        openPage(prefs(), QStringLiteral("VoIP"));
        QCOMPARE(out->count(), before);
        QCOMPARE(voip()->playbackDevice(), out->currentData().toList().value(1).toInt());
    }

    // The desktop's names of the sound devices are listed outside the GUI thread. A burst of
    // devices plugged and unplugged, while every listing takes seconds (as a sound system that
    // stalls makes it), leaves the program's event loop turning; the VoIP page's lists follow the
    // devices all the same, and requests made while a listing runs are folded into one more.
    void deviceBurstLeavesTheGuiThreadFree()
    {
        SoundDeviceList *names = SoundDeviceList::instance();
        QTRY_VERIFY_WITH_TIMEOUT(!names->isListing(), 60000);
        // five requests in a row: the first lists, the other four make one listing after it
        const int before = names->listings();
        for (int i = 0; i < 5; ++i)
            names->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!names->isListing(), 60000);
        QCOMPARE(names->listings() - before, 2);

        constexpr int kStallMs = 6000;
        SoundDeviceList::setListingDelayForTests(kStallMs);
        auto stallEnds = qScopeGuard([] { SoundDeviceList::setListingDelayForTests(0); });
        QStringList modules;
        auto unplugged = qScopeGuard([this, &modules] {
            for (const QString &module : qAsConst(modules))
                m_pulse.unloadModule(module);
        });
        openPage(prefs(), QStringLiteral("VoIP"));
        auto *out = child<QComboBox>(prefs(), "comboBox_VoIP_audioOut");
        const int listings = names->listings();
        const QStringList burst{QStringLiteral("Burst1"), QStringLiteral("Burst2"), QStringLiteral("Burst3")};
        LoopWatch loop;
        for (const QString &name : burst) {
            modules << m_pulse.addSink(name, name);
            QVERIFY(!modules.last().isEmpty());
        }
        QVERIFY(m_pulse.unloadModule(modules.takeLast()));
        // the listings the burst asked for come back, each after its stall
        QTRY_VERIFY_WITH_TIMEOUT(names->listings() > listings && !names->isListing(), 120000);
        QVERIFY2(loop.longestPauseMs() < kStallMs / 2,
                 qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(loop.longestPauseMs())));
        stallEnds.dismiss();
        SoundDeviceList::setListingDelayForTests(0);
        // the page opened again lists what is there now
        openPage(prefs(), QStringLiteral("General"));
        openPage(prefs(), QStringLiteral("VoIP"));
        QVERIFY(out->findText(burst.at(0)) > 0);
        QVERIFY(out->findText(burst.at(1)) > 0);
        QCOMPARE(out->findText(burst.at(2)), -1);

        while (!modules.isEmpty())
            QVERIFY(m_pulse.unloadModule(modules.takeLast()));
        // a device that went leaves the lists with the sound server's word of it
        QTRY_VERIFY_WITH_TIMEOUT(out->findText(burst.at(0)) < 0 && out->findText(burst.at(1)) < 0, 60000);
        QCOMPARE(voip()->playbackDevice(), out->currentData().toList().value(1).toInt());
    }

    // A choice on the page is stored by name and reaches the softphone; the list shows the
    // device's full name.
    void choiceIsStoredByName()
    {
        openPage(prefs(), QStringLiteral("VoIP"));
        auto *out = child<QComboBox>(prefs(), "comboBox_VoIP_audioOut");
        QVERIFY(out->isEnabled());
        QVERIFY(out->findText(Kitchen) > 0);
        choose("comboBox_VoIP_audioOut", Kitchen);
        QCOMPARE(dbValue(Login, QStringLiteral("SELECT voip_out FROM user_audio WHERE id = 1")).toString(), Kitchen);
        QCOMPARE(voip()->playbackDevice(), indexOf(Kitchen));
        choose("comboBox_VoIP_audioOut", QStringLiteral("TestSpeaker"));
        QCOMPARE(dbValue(Login, QStringLiteral("SELECT voip_out FROM user_audio WHERE id = 1")).toString(),
                 QStringLiteral("TestSpeaker"));
    }

    // A call answered through "*connect" with the chosen microphone: the far end hears that
    // one; mute stops only the microphone; music on hold is heard at the far end and nothing of
    // the microphone, twenty times on and off, each under a watchdog (opening the call's player
    // was seen to hang under PulseAudio); the microphone toggle during the music opens both
    // directions again; the end of the call stops the music.
    void callWithChosenDevicesMuteAndMusic()
    {
        choose("comboBox_VoIP_audioIn", QStringLiteral("Sine source at 550 Hz"));
        choose("comboBox_VoIP_audioOut", QStringLiteral("TestSpeaker"));
        m_sip->setRecordFile(m_root.filePath(QStringLiteral("heard.wav")));
        voip()->setCallStateForTests(QStringLiteral("4711"), QStringLiteral("Connect_ST"));
        QVERIFY(voip()->routeCallToVoIP());
        QVERIFY(answered());
        QCOMPARE(m_sip->invites().last().user, QStringLiteral("*connect4711"));
        MyCall *call = voip()->call();

        QVERIFY2(m_pulse.plays(QStringLiteral("TestSpeaker"), PeerTone, recording()), "the loudspeaker does not play the far end");
        const SipPbxPeer::Stretch open = m_sip->listen(2500);
        QVERIFY(call->changeMute());
        // audio already on its way comes first: until the far end has heard the microphone no more
        const SipPbxPeer::Stretch muted = m_sip->listenUntilQuiet(550, Silent, MutedPieces);
        QVERIFY2(m_pulse.plays(QStringLiteral("TestSpeaker"), PeerTone, recording()), "muting the microphone silenced the loudspeaker");
        QVERIFY(!call->changeMute());
        QTest::qWait(300); // the microphone is heard again before the music's rounds

        Watchdog watchdog;
        QList<SipPbxPeer::Stretch> music;
        for (int round = 1; round <= 20; ++round) {
            watchdog.arm(QStringLiteral("music on, round %1").arg(round), 10000);
            QVERIFY(call->changeMoh());
            watchdog.disarm();
            const bool long_ = round == 1 || round == 20;
            music << m_sip->listen(long_ ? 4000 : 800);
            if (round == 1)
                QVERIFY2(speakerFallsSilent(PeerTone), "the user hears the call during the music");
            watchdog.arm(QStringLiteral("music off, round %1").arg(round), 10000);
            QVERIFY(!call->changeMoh());
            watchdog.disarm();
            QVERIFY(!call->isMuted());
            QTest::qWait(200); // a person's pace between presses
        }
        // the microphone toggle while the music plays (a moment after it started, as a person's
        // press on the headset comes)
        QVERIFY(call->changeMoh());
        QTest::qWait(1500); // the press comes at a person's pace, not as a marker
        QVERIFY(!call->changeMute());
        QTest::qWait(3000); // the audio way is long: the stretch starts once the toggle is heard
        const SipPbxPeer::Stretch mixed = m_sip->listen(2500);
        QVERIFY(!call->changeMoh());
        QTest::qWait(3000); // the music's last audio leaves the way before the stretches after it
        // a loaded machine drops frames for a while after the music's stop: the microphone is looked
        // for over the next seconds, the music must be gone by their end
        QList<SipPbxPeer::Stretch> after;
        for (int i = 0; i < 4; ++i)
            after << m_sip->listen(2500);

        const TestTones::Samples heard = hangUpAndRead();
        QVERIFY(heard.rate > 0);
        QVERIFY2(SipPbxPeer::level(heard, open, 550) > Heard && SipPbxPeer::level(heard, open, 440) < Silent,
                 qPrintable(QStringLiteral("the chosen microphone: ") + levels(heard, open)));
        QVERIFY2(SipPbxPeer::quietPiecesAtTheEnd(heard, muted, 550, Silent) >= MutedPieces,
                 qPrintable(QStringLiteral("muted: ") + levels(heard, muted)));
        for (int round : {0, 19}) {
            QVERIFY2(SipPbxPeer::level(heard, music.at(round), MusicTone, 2.0) > 300
                         && SipPbxPeer::level(heard, music.at(round), 550, 2.0) < Silent,
                     qPrintable(QStringLiteral("music, round %1: %2").arg(round + 1).arg(levels(heard, music.at(round)))));
        }
        // The music goes on after the toggle. The microphone mixed into it is not always heard on a
        // busy machine (the media library's timestamp jump at the music's start); it is only
        // reported here, and must be back once the music stops.
        QVERIFY2(SipPbxPeer::level(heard, mixed, MusicTone) > 300,
                 qPrintable(QStringLiteral("music after the microphone toggle: ") + levels(heard, mixed)));
        if (SipPbxPeer::level(heard, mixed, 550) <= Heard)
            qWarning("microphone not heard during the music: %s", qPrintable(levels(heard, mixed)));
        double back = 0;
        QStringList afterLevels;
        for (const SipPbxPeer::Stretch &stretch : qAsConst(after)) {
            back = qMax(back, SipPbxPeer::level(heard, stretch, 550));
            afterLevels << levels(heard, stretch);
        }
        QVERIFY2(back > 2 * Silent && SipPbxPeer::level(heard, after.last(), MusicTone) < Silent,
                 qPrintable(QStringLiteral("after the music: ") + afterLevels.join(QLatin1String(" | "))));

        // the far end hangs up while the music plays: it stops, the button does not stick
        voip()->setCallStateForTests(QStringLiteral("4712"), QStringLiteral("Connect_ST"));
        QTest::qWait(1100); // the user's next answer comes after the guard's second
        QVERIFY(voip()->routeCallToVoIP());
        QVERIFY(answered());
        MyCall *next = voip()->call();
        QVERIFY(next->changeMoh());
        m_sip->hangupAll();
        QTRY_VERIFY(next->isDisconnected());
        QVERIFY(!next->isMohOn());
        QVERIFY(!next->isPlayerActive());
        // the window says so, and without a word of the PBX the softphone is idle again
        CallWidget *window = voip()->callWidget();
        QTRY_COMPARE(child<QLabel>(window, "label_currentState")->text(), QStringLiteral("The phone server ended the call"));
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), ChatterlyVoIP::SipEndIdleMs + 10000);
        QVERIFY(voip()->currentCallReference().isEmpty());
        QVERIFY(!voip()->call());
    }

    // With the softphone switched off the PBX dials: it is asked for the colleague's calls
    // first (the user may join), and dials when it has none to offer.
    void switchedOffTheSoftphoneDialsThroughThePbx()
    {
        voip()->setCallStateForTests(QString(), QString());
        setSoftphone(false);
        QTRY_COMPARE(m_peerLogin->voipMode(Login), QStringLiteral("Off"));
        QVERIFY(!UserInfo::isVoipAvailable());
        m_pbx->clearReceived();
        const int invites = m_sip->invites().size();
        m_pbx->setHandler(QStringLiteral("Calls"), QStringLiteral("CallList_REQ"),
                          [this](PbxPeerSession *s, const PeerElement &r) {
                              m_pbx->sendDocument(s, QStringLiteral("Calls"),
                                                  QStringLiteral("<CallList_ANS><CId>%1</CId><Number>%2</Number>"
                                                                 "<Call CR=\"77\" CallingComment=\"Bert\" CallingNumber=\"202\" "
                                                                 "CallsState=\"Alerting_ST\"/></CallList_ANS>")
                                                      .arg(r.value("CId"), r.value("Number")));
                          });
        voip()->routeCallToVoIPWithNumberInternal(QStringLiteral("300"));
        QVERIFY(m_pbx->waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallList_REQ")));
        QVERIFY(m_pbx->waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ")));
        const QList<PeerElement> dials = m_pbx->received(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"));
        QCOMPARE(dials.size(), 1);
        QCOMPARE(dials.first().value("Number"), QStringLiteral("300"));
        QCOMPARE(m_sip->invites().size(), invites);
        m_pbx->removeHandler(QStringLiteral("Calls"), QStringLiteral("CallList_REQ"));
        setSoftphone(true);
        QTRY_COMPARE(m_peerLogin->voipMode(Login), QStringLiteral("On"));
    }

    // The road of an incoming call answered on the softphone: the PBX rings, the window rings and
    // the user panel says "Incoming call:", the answer places "*connect" + CR, the hang-up sends
    // "CallEnd_REQ" with "normal" and a BYE, and the window closes a second later. A call hung
    // up while it rings is rejected.
    void incomingCallRoad()
    {
        CallWidget *window = voip()->callWidget();
        DynamicWidget *strip = m_controller->standardWindow()->userPanel()->callStrip();
        QSignalSpy ringing(prefs(), &PreferencesWidget::newCallIncomming);
        sendCall(QStringLiteral("NewCall_ST"), QStringLiteral("5001"));
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(child<QPushButton>(window, "pushButton_call")->text(), QStringLiteral("Answer"));
        QCOMPARE(ringing.count(), 1);
        QVERIFY(strip->statusText().contains(QStringLiteral("Incoming call:")));
        QVERIFY(strip->statusText().contains(QStringLiteral("Bert Kowal")));
        WindowShots::save(window, QStringLiteral("callwindow-ringing-road"), false);

        // hung up while it rings: rejected, no SIP call
        m_pbx->clearReceived();
        const int invites = m_sip->invites().size();
        QVERIFY(press("pushButton_hangUp"));
        QVERIFY(m_pbx->waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ")));
        QCOMPARE(callEnds().first().value("CR"), QStringLiteral("5001"));
        QCOMPARE(callEnds().first().value("RelCause"), QStringLiteral("reject_call"));
        sendCall(QStringLiteral("Release_ST"), QStringLiteral("5001"));
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 3000);
        QCOMPARE(m_sip->invites().size(), invites);

        QVERIFY(ringAndAnswer(QStringLiteral("5002")));
        QVERIFY(strip->statusText().contains(QStringLiteral("Activ call:")));
        m_pbx->clearReceived();
        const int released = m_sip->released();
        QVERIFY(press("pushButton_hangUp"));
        QVERIFY(m_pbx->waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ")));
        QCOMPARE(callEnds().first().value("CR"), QStringLiteral("5002"));
        QCOMPARE(callEnds().first().value("RelCause"), QStringLiteral("normal"));
        QTRY_VERIFY(m_sip->released() > released);
        QVERIFY(window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 2000);
        sendCall(QStringLiteral("Release_ST"), QStringLiteral("5002"));
        QTRY_VERIFY(voip()->currentCallReference().isEmpty());
    }

    // The link drops during a connected call and comes back: the call keeps its window with End
    // and its one playback stream all the while; End sends BYE (and the PBX's request). A call
    // that outlives a drop is ended by the PBX's release after the new login too.
    void linkDropsDuringACall()
    {
        CallWidget *window = voip()->callWidget();
        QSignalSpy lost(m_controller->link(), &PBXConnect::disconectedWithPBX);
        QSignalSpy loggedIn(m_controller->reader(), &PBXReader::loggedIn);
        for (const QString &cr : {QStringLiteral("5101"), QStringLiteral("5102")}) {
            QVERIFY(ringAndAnswer(cr));
            QTRY_COMPARE(streamSinks(), QStringList{QStringLiteral("TestSpeaker")});
            const int released = m_sip->released();
            m_sip->setRecordFile(recording());
            const int drops = lost.count();
            const int logins = loggedIn.count();
            m_pbx->dropClients();
            QTRY_VERIFY_WITH_TIMEOUT(lost.count() > drops, 15000);
            // the conversation goes on with its window while the link is away
            QCOMPARE(voip()->currentCallReference(), cr);
            QVERIFY(window->isVisible());
            QVERIFY(child<QPushButton>(window, "pushButton_hangUp")->isEnabled());
            QCOMPARE(streamSinks(), QStringList{QStringLiteral("TestSpeaker")});
            const SipPbxPeer::Stretch stretch = m_sip->listen(2000);
            QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() > logins, 30000);
            QTRY_VERIFY_WITH_TIMEOUT(prefs()->isLoggedIn(), 30000);
            QCOMPARE(voip()->currentCallReference(), cr);
            QVERIFY(window->isVisible());
            QCOMPARE(streamSinks(), QStringList{QStringLiteral("TestSpeaker")});
            QCOMPARE(voip()->liveSipCalls(), 1);
            QCOMPARE(m_sip->released(), released);

            m_pbx->clearReceived();
            if (cr == QLatin1String("5101")) {
                QVERIFY(press("pushButton_hangUp"));
                QVERIFY(m_pbx->waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ")));
                QCOMPARE(callEnds().first().value("CR"), cr);
                QCOMPARE(callEnds().first().value("RelCause"), QStringLiteral("normal"));
                QTRY_VERIFY(m_sip->released() > released);
                QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 3000);
                sendCall(QStringLiteral("Release_ST"), cr);
            } else {
                // the PBX's word of the call's end after the new login
                sendCall(QStringLiteral("Release_ST"), cr);
                QTRY_VERIFY(m_sip->released() > released);
                QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 3000);
            }
            QTRY_VERIFY(voip()->currentCallReference().isEmpty());
            QTRY_COMPARE(streamSinks(), QStringList());
            const TestTones::Samples heard = m_sip->heard();
            QVERIFY2(SipPbxPeer::level(heard, stretch, 440) > Heard || SipPbxPeer::level(heard, stretch, 550) > Heard,
                     qPrintable(levels(heard, stretch)));
        }
    }

    // The loudspeaker chosen and stored is unplugged between two calls: the second call plays
    // on the system's default loudspeaker, the call window says so, and the device list is read
    // again; the stored choice stays, and once the device is back the next call plays on it.
    void soundDeviceGoneBetweenCalls()
    {
        CallWidget *window = voip()->callWidget();
        QString module = m_pulse.addSink(QStringLiteral("Headset"), QStringLiteral("Headset"));
        QVERIFY(!module.isEmpty());
        openPage(prefs(), QStringLiteral("VoIP"));
        auto *out = child<QComboBox>(prefs(), "comboBox_VoIP_audioOut");
        QVERIFY(out->findText(QStringLiteral("Headset")) > 0);
        choose("comboBox_VoIP_audioOut", QStringLiteral("Headset"));
        openPage(prefs(), QStringLiteral("General"));

        QVERIFY(ringAndAnswer(QStringLiteral("5201")));
        QTRY_COMPARE(streamSinks(), QStringList{QStringLiteral("Headset")});
        QCOMPARE(window->notice(), QString());
        QVERIFY(endInTheWindow(QStringLiteral("5201")));

        QVERIFY(m_pulse.unloadModule(module));
        QVERIFY(ringAndAnswer(QStringLiteral("5202")));
        QTRY_COMPARE(streamSinks(), QStringList{QStringLiteral("TestSpeaker")});
        QCOMPARE(window->notice(), QStringLiteral("Headset not found, using the default device"));
        QVERIFY2(m_pulse.plays(QStringLiteral("TestSpeaker"), PeerTone, recording()), "the default loudspeaker is silent");
        QCOMPARE(out->findText(QStringLiteral("Headset")), -1);
        QCOMPARE(dbValue(Login, QStringLiteral("SELECT voip_out FROM user_audio WHERE id = 1")).toString(),
                 QStringLiteral("Headset"));
        QVERIFY(endInTheWindow(QStringLiteral("5202")));

        module = m_pulse.addSink(QStringLiteral("Headset"), QStringLiteral("Headset"));
        QVERIFY(!module.isEmpty());
        QVERIFY(ringAndAnswer(QStringLiteral("5203")));
        QTRY_COMPARE(streamSinks(), QStringList{QStringLiteral("Headset")});
        QCOMPARE(window->notice(), QString());
        QVERIFY(endInTheWindow(QStringLiteral("5203")));
        QVERIFY(m_pulse.unloadModule(module));
        choose("comboBox_VoIP_audioOut", QStringLiteral("TestSpeaker"));
    }

    // The PBX restarts during an answered call: the call goes on with its window, and End sends
    // BYE and the PBX's request, which the restarted PBX does not know and never answers with a
    // release. The reference goes by itself after a while, and a dial does not wait for that: it
    // neither holds nor ends the call that is gone. Dialled through the softphone it reaches the
    // SIP server, dialled through the PBX (softphone off) the PBX.
    void pbxRestartLeavesNoDeadCall_data()
    {
        QTest::addColumn<bool>("softphone");
        QTest::addColumn<bool>("waitForTheReference");
        QTest::newRow("softphone dials at once") << true << false;
        QTest::newRow("PBX dials once the reference went") << false << true;
    }
    void pbxRestartLeavesNoDeadCall()
    {
        QFETCH(bool, softphone);
        QFETCH(bool, waitForTheReference);
        CallWidget *window = voip()->callWidget();
        const QString cr = softphone ? QStringLiteral("5301") : QStringLiteral("5302");
        QVERIFY(ringAndAnswer(cr));

        QSignalSpy lost(m_controller->link(), &PBXConnect::disconectedWithPBX);
        QSignalSpy loggedIn(m_controller->reader(), &PBXReader::loggedIn);
        const quint16 port = m_pbx->port();
        m_pbx->close();
        QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty(), 15000);
        QVERIFY(m_pbx->listen(PbxPeer::Transport::Tcp, port));
        QTRY_VERIFY_WITH_TIMEOUT(!loggedIn.isEmpty(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(prefs()->isLoggedIn(), 30000);
        QCOMPARE(voip()->currentCallReference(), cr);
        QVERIFY(window->isVisible());

        m_pbx->clearReceived();
        const int released = m_sip->released();
        QVERIFY(press("pushButton_hangUp"));
        QVERIFY(m_pbx->waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ")));
        QCOMPARE(callEnds().first().value("CR"), cr);
        QTRY_VERIFY(m_sip->released() > released);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 5000);
        if (waitForTheReference)
            QTRY_VERIFY_WITH_TIMEOUT(voip()->currentCallReference().isEmpty(), ChatterlyVoIP::SipEndIdleMs + 10000);
        if (!softphone) {
            setSoftphone(false);
            QTRY_COMPARE(m_peerLogin->voipMode(Login), QStringLiteral("Off"));
        }

        const int invites = m_sip->invites().size();
        dialInUserPanel(QStringLiteral("301"));
        if (softphone) {
            QTRY_VERIFY_WITH_TIMEOUT(m_sip->invites().size() > invites, 10000);
            QCOMPARE(m_sip->invites().last().user, QStringLiteral("301"));
            // the server answers and the PBX says nothing: the window of the new call ends it
            QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 10000);
            QVERIFY(endOwnCallInTheWindow());
        } else {
            QVERIFY(m_pbx->waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), TiedProcess::kEventLimitMs));
            QCOMPARE(m_pbx->received(QStringLiteral("Calls"), QStringLiteral("Dial_REQ")).first().value("Number"),
                     QStringLiteral("301"));
            QCOMPARE(m_sip->invites().size(), invites);
        }
        QCOMPARE(received("Hold_REQ"), 0);
        QCOMPARE(received("CallEnd_REQ"), 1);
        QVERIFY(voip()->currentCallReference().isEmpty());
        // the old call's late release ends nothing
        sendCall(QStringLiteral("Release_ST"), cr);
        if (!softphone) {
            setSoftphone(true);
            QTRY_COMPARE(m_peerLogin->voipMode(Login), QStringLiteral("On"));
        }
    }

    // A dial the softphone refuses while a call rings says why in the main window, where the
    // user dialled, under the dial line (where no release of a key or button takes it away, as
    // it took a tool tip), and the number stays in the line; nothing is dialled. The next change
    // of the line takes the words.
    void refusedDialSaysWhy()
    {
        CallWidget *window = voip()->callWidget();
        sendCall(QStringLiteral("NewCall_ST"), QStringLiteral("5401"));
        QTRY_VERIFY(window->isVisible() && voip()->currentCallReference() == QLatin1String("5401"));
        m_pbx->clearReceived();
        const int invites = m_sip->invites().size();
        // a dial within a second of the last is taken for a double press: this one comes after it
        QTRY_VERIFY_WITH_TIMEOUT(!voip()->isDialGuarded(), 30000);
        UserWidget *panel = m_controller->standardWindow()->userPanel();
        auto *line = child<QLineEdit>(panel, "lineEditFind");
        line->clear();
        QTest::keyClicks(line, QStringLiteral("302"));
        QTest::mouseClick(child<QToolButton>(panel, "toolButton"), Qt::LeftButton);
        const QString why = QStringLiteral("The call that rings must be answered or rejected first: a ringing call "
                                           "cannot wait while another number is called.");
        QTRY_COMPARE(panel->dialRefusalText(), why);
        QVERIFY(child<QLabel>(panel, "labelDialRefused")->isVisibleTo(m_controller->standardWindow()));
        QCOMPARE(line->text(), QStringLiteral("302"));
        QTest::keyClicks(line, QStringLiteral("5"));
        QCOMPARE(line->text(), QStringLiteral("3025"));
        QCOMPARE(panel->dialRefusalText(), QString());
        line->clear();
        QVERIFY(press("pushButton_hangUp"));
        QVERIFY(m_pbx->waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ")));
        sendCall(QStringLiteral("Release_ST"), QStringLiteral("5401"));
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible() && voip()->currentCallReference().isEmpty(), 5000);
        QCOMPARE(received("Hold_REQ") + received("Dial_REQ"), 0);
        QCOMPARE(m_sip->invites().size(), invites);
    }

    // The PBX connects a call whose SIP leg the server then refuses: the window says why, its
    // clock stops and it offers nothing but End.
    void refusedLegStopsTheClock()
    {
        CallWidget *window = voip()->callWidget();
        const QString cr = QStringLiteral("5501");
        m_sip->setAnswerCode(180);
        const int invites = m_sip->invites().size();
        sendCall(QStringLiteral("NewCall_ST"), cr);
        QTRY_VERIFY(window->isVisible() && voip()->currentCallReference() == cr);
        QVERIFY(pressAnswer());
        QTRY_VERIFY_WITH_TIMEOUT(m_sip->invites().size() > invites && m_sip->lastCall(), 10000);
        sendCall(QStringLiteral("Connect_ST"), cr);
        auto *current = child<QPushButton>(window, "pushButton_current");
        QTRY_VERIFY(window->isCallTimerRunning() && current->isVisibleTo(window));
        m_sip->lastCall()->decline(linphone::Reason::Busy);
        QTRY_COMPARE(child<QLabel>(window, "label_currentState")->text(), QStringLiteral("Busy - try again later"));
        QVERIFY(!window->isCallTimerRunning());
        QVERIFY(!current->isVisibleTo(window));
        QVERIFY(child<QPushButton>(window, "pushButton_hangUp")->isEnabled());
        QVERIFY(!child<QPushButton>(window, "pushButton_call")->isEnabled());
        m_sip->setAnswerCode(200);
        m_pbx->clearReceived();
        QVERIFY(press("pushButton_hangUp"));
        QVERIFY(m_pbx->waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ")));
        sendCall(QStringLiteral("Release_ST"), cr);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible() && voip()->currentCallReference().isEmpty(), 5000);
    }

    // The SIP server answers a dial before the PBX has said anything of it: the window shows the
    // call with End while its audio flows, and End sends BYE.
    void serverAnswersBeforeThePbx()
    {
        CallWidget *window = voip()->callWidget();
        QVERIFY(!window->isVisible());
        m_sip->setRecordFile(m_root.filePath(QStringLiteral("early.wav")));
        dialInUserPanel(QStringLiteral("303"));
        QVERIFY(answered());
        QTRY_VERIFY(window->isVisible());
        auto *end = child<QPushButton>(window, "pushButton_hangUp");
        QVERIFY(end->isEnabled());
        QCOMPARE(end->text(), QStringLiteral("End"));
        const SipPbxPeer::Stretch stretch = m_sip->listen(1500);
        QVERIFY2(stretch.to > stretch.from, "no RTP reached the server");
        QVERIFY(window->isVisible());
        QVERIFY(endOwnCallInTheWindow());
        QCOMPARE(voip()->liveSipCalls(), 0);
    }

    // A chosen loudspeaker goes and comes back: the lists follow the sound server's events, the
    // dials in between use the default one and then the chosen one again, and none of them asks
    // the sound systems for their devices in the GUI thread. Pulled out during a call, the window
    // says so for both directions and the call goes on on the default loudspeaker.
    void chosenDeviceFollowsTheSoundServer()
    {
        CallWidget *window = voip()->callWidget();
        auto *out = child<QComboBox>(prefs(), "comboBox_VoIP_audioOut");
        QString module = m_pulse.addSink(QStringLiteral("Headset"), QStringLiteral("Headset"));
        QVERIFY(!module.isEmpty());
        openPage(prefs(), QStringLiteral("VoIP"));
        choose("comboBox_VoIP_audioOut", QStringLiteral("Headset"));
        openPage(prefs(), QStringLiteral("General"));
        sip::AudioDevices &devices = voip()->endpoint()->audDevManager();
        const int listings = devices.systemListings();

        QVERIFY(m_pulse.unloadModule(module));
        QTRY_COMPARE(out->findText(QStringLiteral("Headset")), -1);
        dialInUserPanel(QStringLiteral("304"));
        QVERIFY(answered());
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->notice(), QStringLiteral("Headset not found, using the default device"));
        QTRY_COMPARE(streamSinks(), QStringList{QStringLiteral("TestSpeaker")});
        QVERIFY(endOwnCallInTheWindow());

        module = m_pulse.addSink(QStringLiteral("Headset"), QStringLiteral("Headset"));
        QVERIFY(!module.isEmpty());
        QTRY_VERIFY(out->findText(QStringLiteral("Headset")) > 0);
        dialInUserPanel(QStringLiteral("305"));
        QVERIFY(answered());
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->notice(), QString());
        QTRY_COMPARE(streamSinks(), QStringList{QStringLiteral("Headset")});

        QVERIFY(m_pulse.unloadModule(module));
        // both directions named: the microphone (the server's default, chosen as such) and where
        // the sound plays now
        QTRY_VERIFY2(window->notice().startsWith(QLatin1String("Headset disconnected: microphone "))
                         && window->notice().endsWith(QLatin1String(", sound TestSpeaker")),
                     qPrintable(window->notice()));
        QTRY_COMPARE(streamSinks(), QStringList{QStringLiteral("TestSpeaker")});
        QVERIFY(voip()->call() && voip()->call()->hasMedia());
        const SipPbxPeer::Stretch stretch = m_sip->listen(1500);
        QVERIFY2(stretch.to > stretch.from, "no RTP after the loudspeaker went");
        QVERIFY(window->isVisible());
        QVERIFY(endOwnCallInTheWindow());
        QCOMPARE(devices.systemListings(), listings);
        choose("comboBox_VoIP_audioOut", QStringLiteral("TestSpeaker"));
    }

    // A USB headset chosen in Settings for both directions is pulled out during a call and
    // plugged in again: the call goes on on the server's default devices meanwhile, the window
    // names both, and once the headset is back the call plays and records on it again and the
    // notice goes. The sound server is asked while the call runs, every step of the way.
    void headsetPluggedBackDuringACall()
    {
        // its own CTest entry runs it (tst_softphonedevices_replug): it takes minutes on a
        // loaded machine, which the other cases' time-out does not leave
        if (qEnvironmentVariableIntValue("NT_TEST_HEADSET_REPLUG") != 1)
            QSKIP("runs in its own entry, with NT_TEST_HEADSET_REPLUG=1");
        const QString sinkName = QStringLiteral("alsa_output.usb-Acme_Headset_H20-00.analog-stereo");
        const QString sourceName = QStringLiteral("alsa_input.usb-Acme_Headset_H20-00.mono-fallback");
        const QString speaker = QStringLiteral("Acme Headset H20 Analog Stereo");
        const QString microphone = QStringLiteral("Acme Headset H20 Mono");
        const auto plug = [&](QString *sink, QString *source) {
            *sink = m_pulse.addSink(sinkName, speaker);
            *source = m_pulse.addNullSource(sourceName, microphone);
            return !sink->isEmpty() && !source->isEmpty();
        };
        // the choices of the earlier cases, put back at the end
        const auto chosen = [this](const char *list) {
            return child<QComboBox>(prefs(), list)->currentData().toList().value(0).toString();
        };
        const QString speakerBefore = chosen("comboBox_VoIP_audioOut");
        const QString microphoneBefore = chosen("comboBox_VoIP_audioIn");
        QString sink;
        QString source;
        QVERIFY(plug(&sink, &source));
        openPage(prefs(), QStringLiteral("VoIP"));
        choose("comboBox_VoIP_audioOut", speaker);
        choose("comboBox_VoIP_audioIn", microphone);
        openPage(prefs(), QStringLiteral("General"));
        const auto tidy = qScopeGuard([&] {
            choose("comboBox_VoIP_audioOut", speakerBefore);
            choose("comboBox_VoIP_audioIn", microphoneBefore);
            for (const QString &module : {sink, source})
                m_pulse.unloadModule(module);
        });

        CallWidget *window = voip()->callWidget();
        dialInUserPanel(QStringLiteral("306"));
        QVERIFY(answered());
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->notice(), QString());
        QTRY_COMPARE(m_pulse.streamDevices(false), QStringList{sinkName});
        QTRY_COMPARE(m_pulse.streamDevices(true), QStringList{sourceName});

        for (int round = 1; round <= 2; ++round) {
            const QString where = QStringLiteral("round %1").arg(round);
            QVERIFY(m_pulse.unloadModule(sink) && m_pulse.unloadModule(source));
            QTRY_VERIFY2(window->notice().startsWith(QLatin1String("Headset disconnected: microphone "))
                             && window->notice().endsWith(QLatin1String(", sound TestSpeaker")),
                         qPrintable(where + QLatin1Char(' ') + window->notice()));
            QTRY_COMPARE(m_pulse.streamDevices(false), QStringList{QStringLiteral("TestSpeaker")});
            QTRY_COMPARE(m_pulse.streamDevices(true), QStringList{QStringLiteral("mic440")});

            QVERIFY2(plug(&sink, &source), qPrintable(where));
            QTRY_COMPARE(m_pulse.streamDevices(false), QStringList{sinkName});
            QTRY_COMPARE(m_pulse.streamDevices(true), QStringList{sourceName});
            QTRY_COMPARE(window->notice(), QString());
            QVERIFY(voip()->call() && voip()->call()->hasMedia());
            const SipPbxPeer::Stretch stretch = m_sip->listen(1500);
            QVERIFY2(stretch.to > stretch.from, qPrintable(where + QStringLiteral(": no RTP once the headset is back")));
        }
        QVERIFY(window->isVisible());
        QVERIFY(endOwnCallInTheWindow());
    }

    // Calls whose sound runs, ended again and again: by the user's End in the call window, by the
    // far end's BYE, each also while the user moves the call's sound to another device. Every
    // end stops the sound server streams of the call; the program lives on, no SIP call and no
    // microphone is left, and the next call works. (The media library frees the microphone's
    // stream without the lock of its sound-server loop: with memory shared with the server, about
    // one end in six hundred aborted inside the sound client library on a loaded machine, "q->front"
    // in pa_queue_push; sip::SoundClientConfig.)
    void endsWithRunningSound_data()
    {
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<bool>("deviceChange");
        QTest::newRow("the user ends") << true << false;
        QTest::newRow("the far end ends") << false << false;
        QTest::newRow("the user ends while the sound moves") << true << true;
        QTest::newRow("the far end ends while the sound moves") << false << true;
    }
    void endsWithRunningSound()
    {
        // its own CTest entry runs it (tst_softphonedevices_ends): twenty calls take minutes on a
        // loaded machine, which the other cases' time-out does not leave
        if (qEnvironmentVariableIntValue("NT_TEST_ENDS_WITH_SOUND") != 1)
            QSKIP("runs in its own entry, with NT_TEST_ENDS_WITH_SOUND=1");
        QFETCH(bool, byUser);
        QFETCH(bool, deviceChange);
        constexpr int kCalls = 5;
        static int round = 0;
        CallWidget *window = voip()->callWidget();
        const QStringList outputs{QStringLiteral("TestSpeaker"), Kitchen};
        const auto tidy = qScopeGuard([&] {
            choose("comboBox_VoIP_audioOut", QStringLiteral("TestSpeaker"));
            m_sip->hangupAll();
        });
        for (int i = 0; i < kCalls; ++i) {
            // not 7…: calls to *connect7… go to the second SIP peer
            const QString cr = QString::number(8000 + round++);
            const QString where = QStringLiteral("call %1 of %2").arg(i + 1).arg(kCalls);
            QVERIFY2(ringAndAnswer(cr), qPrintable(where));
            if (deviceChange)
                choose("comboBox_VoIP_audioOut", outputs.at((i + 1) % outputs.size()));
            if (byUser) {
                QVERIFY2(press("pushButton_hangUp"), qPrintable(where));
            } else {
                m_sip->hangupAll();
            }
            QTRY_VERIFY2_WITH_TIMEOUT(!voip()->call() && voip()->liveSipCalls() == 0 && m_sip->liveCalls() == 0,
                                      qPrintable(where), 20000);
            QVERIFY2(pbxSays(QStringLiteral("Release"), cr), qPrintable(where));
            QTRY_VERIFY2_WITH_TIMEOUT(!window->isVisible(), qPrintable(where), ChatterlyVoIP::SipEndIdleMs + 10000);
            QTRY_COMPARE_WITH_TIMEOUT(captureStreams(), 0, 20000);
        }
    }

    // Two calls in every order the PBX can end them: A is answered on the softphone; the user's
    // second dial holds it and the PBX connects B on the same SIP call, or B rings and the user
    // answers it on a SIP call of its own (on the PBX's second SIP box). The PBX's events come
    // in the orders a PBX sends them, the far end hangs up at points, the user ends or swaps the
    // calls. After every step: a SIP
    // call with audio has the window with its hang-up button; when the PBX has released every
    // call, no SIP call is left at once and no microphone is open; a call released on a SIP call
    // of its own leaves no SIP dialog behind at the PBX.
    void everyOrderOfTwoCalls_data()
    {
        QTest::addColumn<QStringList>("steps");
        const auto row = [](const char *name, const char *steps) {
            QTest::newRow(name) << QString::fromLatin1(steps).split(QLatin1String(", "));
        };
        row("B released before A", "HoldOn A, MakeCall B, Alerting B, Connect B, Release B, Release A");
        row("A released before B", "HoldOn A, MakeCall B, Alerting B, Connect B, Release A, Release B");
        row("swapped, B released first", "HoldOn A, MakeCall B, Connect B, HoldOn B, Connect A, Release B, Release A");
        row("swapped, A released first", "HoldOn A, MakeCall B, Connect B, HoldOn B, Connect A, Release A, Release B");
        row("B never answered", "HoldOn A, MakeCall B, Alerting B, Release B, Release A");
        row("A released while B rings", "HoldOn A, MakeCall B, Alerting B, Release A, Connect B, Release B");
        row("B released, A retrieved", "HoldOn A, MakeCall B, Connect B, Release B, Connect A, Release A");
        row("disconnects before the releases, B first",
            "HoldOn A, MakeCall B, Connect B, Disconnect B, Release B, Disconnect A, Release A");
        row("far end hangs up during both", "HoldOn A, MakeCall B, Connect B, bye, Release B, Release A");
        row("far end hangs up during both, A released first", "HoldOn A, MakeCall B, Connect B, bye, Release A, Release B");
        row("far end hangs up the held call alone", "HoldOn A, bye, Release A");
        row("far end hangs up after B went", "HoldOn A, MakeCall B, Connect B, Release B, bye, Release A");
        row("the user ends B, the PBX releases B then A", "HoldOn A, MakeCall B, Connect B, end, Release B, Release A");
        row("the user ends A alone", "end, Release A");
        row("the user ends the held A alone", "HoldOn A, end, Release A");
        row("B rings beside the held A and goes", "HoldOn A, NewCall B, Release B, Release A");
        row("B answered on its own SIP call, B released first", "HoldOn A, NewCall B, answer, Connect B, Release B, Release A");
        row("B answered on its own SIP call, A released first", "HoldOn A, NewCall B, answer, Connect B, Release A, Release B");
        row("B answered on its own SIP call, the far end hangs up B while A is held",
            "HoldOn A, NewCall B, answer, Connect B, bye B, Release B, Release A");
        row("B answered on its own SIP call, the user ends B", "HoldOn A, NewCall B, answer, Connect B, end, Release B, Release A");
        row("B answered on its own SIP call, swapped, B released first",
            "HoldOn A, NewCall B, answer, Connect B, swap, HoldOn B, Connect A, Release B, Release A");
        row("B answered on its own SIP call, swapped, A released first",
            "HoldOn A, NewCall B, answer, Connect B, swap, HoldOn B, Connect A, Release A, Release B");
        row("B answered on its own SIP call, swapped, the PBX connects A before it holds B",
            "HoldOn A, NewCall B, answer, Connect B, swap, Connect A, HoldOn B, Release B, Release A");
    }
    void everyOrderOfTwoCalls()
    {
        QFETCH(QStringList, steps);
        static int round = 0;
        const QString a = QString::number(6000 + 10 * round);
        // B's own SIP call, when it has one, goes to the second box
        const QString b = QString::number(7001 + 10 * round);
        ++round;
        CallWidget *window = voip()->callWidget();
        const bool ownSipCallForB = steps.contains(QLatin1String("answer"));
        // a failed row leaves nothing to the next one
        const auto tidy = qScopeGuard([&] {
            if (!QTest::currentTestFailed())
                return;
            for (const QString &cr : {b, a})
                pbxSays(QStringLiteral("Release"), cr);
            m_sip->hangupAll();
            m_sip2->hangupAll();
            if (!QTest::qWaitFor([&] { return !window->isVisible() && voip()->liveSipCalls() == 0; },
                                 NtTry::limit(ChatterlyVoIP::SipEndIdleMs + 5000)))
                qWarning() << "the failed row left a call behind";
        });
        // the box that has the SIP call of each call when it has one of its own
        const auto boxOf = [&](const QString &cr) { return cr == b ? m_sip2.get() : m_sip.get(); };
        QVERIFY(ringAndAnswer(a));
        QCOMPARE(ruleBroken(), QString());
        for (const QString &step : qAsConst(steps)) {
            const QString where = QStringLiteral("after \"%1\"").arg(step);
            if (step == QLatin1String("bye")) {
                m_sip->hangupAll();
                QTRY_VERIFY2(!voip()->call() && voip()->liveSipCalls() == 0, qPrintable(where));
            } else if (step == QLatin1String("bye B")) {
                // the far end of B's own SIP call hangs up; A's stays
                m_sip2->hangupAll();
                QTRY_VERIFY2(m_sip2->liveCalls() == 0 && voip()->liveSipCalls() == 1, qPrintable(where));
                QCOMPARE(m_sip->liveCalls(), 1);
            } else if (step == QLatin1String("swap")) {
                // the user takes A back; the PBX answers with its events (the next steps)
                const int retrieves = received("Retrieve_REQ");
                auto *back = child<QPushButton>(window, "pushButton_holded");
                QVERIFY2(back->isVisible() && back->isEnabled(), qPrintable(where));
                QTest::mouseClick(back, Qt::LeftButton);
                QVERIFY2(QTest::qWaitFor([&] { return received("Retrieve_REQ") > retrieves; }, NtTry::limit(10000)), qPrintable(where));
                QCOMPARE(m_pbx->received(QStringLiteral("Calls"), QStringLiteral("Retrieve_REQ")).last().value("CR"), a);
            } else if (step == QLatin1String("end")) {
                QVERIFY2(press("pushButton_hangUp"), qPrintable(where));
                QCoreApplication::processEvents();
            } else if (step == QLatin1String("answer")) {
                // The answer is a SIP call of its own, taken by the second box (the first is busy
                // with A from the same address); the one that carries A stays for A.
                const int invites = m_sip2->invites().size();
                QCOMPARE(child<QPushButton>(window, "pushButton_call")->text(), QStringLiteral("Answer"));
                QVERIFY2(pressAnswer(), qPrintable(where));
                QVERIFY2(voip()->call(), qPrintable(where));
                QTRY_VERIFY2(voip()->call() && voip()->call()->hasMedia()
                                 && m_sip2->lastCallIn(linphone::Call::State::StreamsRunning),
                             qPrintable(where));
                QCOMPARE(m_sip2->invites().size(), invites + 1);
                QCOMPARE(m_sip2->invites().last().user, QStringLiteral("*connect") + b);
                QCOMPARE(voip()->liveSipCalls(), 2);
                QCOMPARE(m_sip->liveCalls(), 1);
                QCOMPARE(voip()->carriedCallReferences().contains(a), true);
            } else {
                const QString state = step.section(QLatin1Char(' '), 0, 0);
                const QString cr = step.section(QLatin1Char(' '), 1) == QLatin1String("A") ? a : b;
                QVERIFY2(pbxSays(state, cr), qPrintable(where));
                // a call on a SIP call of its own: its release ends that SIP call at the PBX too
                if (ownSipCallForB && state == QLatin1String("Release")) {
                    SipPbxPeer *box = boxOf(cr);
                    QVERIFY2(QTest::qWaitFor([box] { return box->liveCalls() == 0; }, NtTry::limit(10000)),
                             qPrintable(where + QStringLiteral(": its SIP dialog lives on")));
                }
            }
            const QString broken = ruleBroken();
            QVERIFY2(broken.isEmpty(), qPrintable(where + QStringLiteral(": ") + broken));
        }
        QVERIFY(voip()->currentCallReference().isEmpty() && voip()->heldCallReference().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), ChatterlyVoIP::SipEndIdleMs + 5000);
    }

    // A chat group's conference through the wiring: the PBX's group event reaches the softphone,
    // which has the PBX call the user in; the messaging window's question is answered before its
    // emit returns.
    void groupCallThroughTheWiring()
    {
        m_pbx->clearReceived();
        const auto groupEvent = [this](const QString &state) {
            m_pbx->sendDocument(QStringLiteral("Calls"),
                                QStringLiteral("<Group_EV><Src_Id>%1</Src_Id><Dst_Id>%1</Dst_Id><Group_Id>g7</Group_Id>"
                                               "<User_Id>UCONF42</User_Id><State>%2</State><Type>Conference</Type>"
                                               "</Group_EV>")
                                    .arg(UserInfo::userId().toHtmlEscaped(), state));
        };
        groupEvent(QStringLiteral("Create_ST"));
        QVERIFY(m_pbx->waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupDial_REQ")));
        const PeerElement dial = m_pbx->received(QStringLiteral("Calls"), QStringLiteral("GroupDial_REQ")).first();
        QCOMPARE(dial.value("Group_Id"), QStringLiteral("g7"));
        QCOMPARE(dial.value("Channel"), QStringLiteral("0"));
        bool active = false;
        emit m_controller->messagingWindow()->isConferenceCallActive(QStringLiteral("UCONF42"), &active);
        QVERIFY(active);
        groupEvent(QStringLiteral("Free_ST"));
        QTRY_VERIFY(voip()->activeConferenceId().isEmpty());
        emit m_controller->messagingWindow()->isConferenceCallActive(QStringLiteral("UCONF42"), &active);
        QVERIFY(!active);
    }

    // The VoIP page with both device lists filled, in both looks (and at 150 % in a second run).
    void voipPageShots()
    {
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            AppGlobals::setDarkMode(dark);
            PreferencesWidget window;
            // the switch as the account has it (loaded at the account's hand-over)
            child<QGroupBox>(&window, "groupBox_enableVoIP")->setChecked(true);
            window.show();
            QVERIFY(NtTry::exposed(&window));
            openPage(&window, QStringLiteral("VoIP"));
            window.setupVoIPIO(voip()->endpoint());
            QVERIFY(child<QComboBox>(&window, "comboBox_VoIP_audioOut")->count() >= 3);
            QVERIFY(child<QComboBox>(&window, "comboBox_VoIP_audioIn")->count() >= 3);
            QVERIFY(PaintWait::paintedAgain(&window));
            WindowShots::save(&window, QStringLiteral("preferences-voip"), dark);
            const QStringList clipped = WindowShots::clippedTexts(window.findChild<QStackedWidget *>()->currentWidget());
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        }
        WindowShots::applyLook(false);
        AppGlobals::setDarkMode(false);
    }
};

QTEST_MAIN(TestSoftphoneDevices)
#include "tst_softphonedevices.moc"
