// The headset listener over fake HID devices: which headset it opens for which sound device, the
// buttons turned into signals, the light reports, and a headset unplugged and plugged in again.

#include "fakehiddevices.h"
#include "hidlistener.h"

#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Drives a headset listener over fake HID devices. init() gives each test a fresh device set and
// listener. A test adds devices and names a sound device so that the listener picks a headset,
// then queues input reports and polls, or sets the call state, and compares the collected signals
// or the output reports the fake device kept. The handlers connected in init() set the listener's
// state inside the signal, so a later button press is judged by the state an earlier one led to.
// The devices must outlive the listener, which still writes to them while it is destroyed.
class tst_HidListener : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void removesStaleSettings();
    void findsHeadset_data();
    void findsHeadset();
    void keepsTheHigherRole();
    void deviceThatCannotBeUsed();
    void buttons_data();
    void buttons();
    void pollsEvery200msAfterDraining();
    void lights_data();
    void lights();
    void unpluggedAndBack_data();
    void unpluggedAndBack();

private:
    // a headset "Model X" (or the given product) with the named descriptor, chosen as playback
    QString openHeadset(const QString &kind, const QString &product = QStringLiteral("Model X"));
    // one poll; returns the signals it emitted, joined by ","
    QString tick();

    // Holds the settings file of this run, so the test neither reads nor changes the user's own
    // configuration; it is removed with the test object.
    QTemporaryDir m_home;
    // Declared before the listener, which keeps working on it: members are destroyed in reverse
    // order, so the listener goes first here too.
    std::unique_ptr<FakeHidDevices> m_devices;
    std::unique_ptr<HidListener> m_listener;
    // Signals in the order they were emitted, written by the handlers from init() and emptied by
    // tick() before each poll.
    QStringList m_signals;
};

void tst_HidListener::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Has to be set before the first QSettings object exists, because Qt works out the
    // configuration path once and then keeps it.
    qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
    // A QSettings built without arguments takes its file from these two names; without them it
    // would have no place to store the values.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerTest"));
}

void tst_HidListener::init()
{
    m_devices = std::make_unique<FakeHidDevices>();
    m_listener = std::make_unique<HidListener>(*m_devices);
    m_listener->setSoundDeviceNames([] {
        return QStringList{"Speakers (Model X)", "Microphone (Model X)", "Speakers (Model Y)",
                           "Microphone (Model Y)"};
    });
    m_signals.clear();
    // The handlers capture this plain pointer. They cannot outlive the listener, since destroying
    // the sender drops its connections.
    HidListener *l = m_listener.get();
    // the softphone's answers, as it gives them inside the signal
    connect(l, &HidListener::makeCall, this, [this, l] {
        m_signals << "make";
        l->setOffHook(true);
    });
    connect(l, &HidListener::answerCall, this, [this, l] {
        m_signals << "answer";
        l->setOffHookAndRing(true, false);
    });
    // Both signals have the same type, so one loop can connect them, and comparing the member
    // pointer tells which one fired. Either way the call is over: hook, ring and mute all go back
    // to off.
    for (auto end : {&HidListener::endCall, &HidListener::rejectCall}) {
        connect(l, end, this, [this, l, end] {
            m_signals << (end == &HidListener::endCall ? "end" : "reject");
            l->setOffHookAndRing(false, false);
            l->setMute(false);
        });
    }
    // The listener only asks for a mute change; the state changes when setMute() is called here.
    // The bool is formatted as a number, giving "mute:1" or "mute:0".
    connect(l, &HidListener::muteToggled, this, [this, l](bool mute) {
        m_signals << QStringLiteral("mute:%1").arg(mute);
        l->setMute(mute);
    });
    connect(l, &HidListener::redialPressed, this, [this] { m_signals << "redial"; });
    connect(l, &HidListener::flashPressed, this, [this] { m_signals << "flash"; });
}

void tst_HidListener::cleanup()
{
    // The listener goes first because closing its headset writes a last light report, which needs
    // the devices to be alive. Both pointers may already be empty when a test destroyed its
    // listener itself.
    m_listener.reset();
    m_devices.reset();
}

// Adds the device first and names the sound device after it, as the listener searches when it is
// given the name. The opening already writes the current lights, so a test that counts reports
// must either expect that one or take it away.
QString tst_HidListener::openHeadset(const QString &kind, const QString &product)
{
    const QString path = m_devices->add(product, 0x1234, 0x0348, Headsets::byName(kind));
    m_listener->setAudioOutputDevListener("Speakers (" + product + ")");
    // The QVERIFY macros leave a function with a plain return, which does not compile where a
    // string is returned, so a headset that stayed closed is only reported as a warning.
    if (m_devices->node(path).opens != 1)
        qWarning("the headset %s was not opened", qPrintable(path));
    return path;
}

// The direct call runs the poll before it returns, and the handlers from init() fill m_signals
// meanwhile. A poll that emits nothing gives an empty string; one that emits two signals gives for
// example "mute:0,end".
QString tst_HidListener::tick()
{
    m_signals.clear();
    QMetaObject::invokeMethod(m_listener.get(), "onTimerTick", Qt::DirectConnection);
    return m_signals.join(',');
}

void tst_HidListener::removesStaleSettings()
{
    // The clean-up of old keys happens while a listener is being built. The one from init() was
    // built before the keys were written, so it is dropped and another one is made below.
    m_listener.reset();
    {
        QSettings settings;
        // This object lives in a block of its own: its destructor writes the values out before the
        // new listener looks at the settings.
        settings.beginGroup("User/hid_listen_dev");
        for (const char *key : {"hid_output_vid", "hid_output_pid", "hid_input_vid", "hid_ring_vid", "keep"})
            settings.setValue(key, 1);
    }
    HidListener listener(*m_devices);
    QSettings settings;
    settings.beginGroup("User/hid_listen_dev");
    // An exact comparison: the four hid_ keys must be gone, and a key the listener does not know
    // must survive.
    QCOMPARE(settings.childKeys(), QStringList{"keep"});
}

void tst_HidListener::findsHeadset_data()
{
    QTest::addColumn<QStringList>("desktopNames");
    // Selects the setter that findsHeadset() calls: 0 for playback, 1 for capture, any other value
    // for ringing.
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("usagePage");
    QTest::addColumn<bool>("opened");

    const QStringList windowsStyle{"Speakers (Model X)", "Microphone (Model X)"};
    const QStringList linuxStyle{"default", "alsa_output.pci-0000_00_1f.3.analog-stereo",
                                 "alsa_input.usb-Maker_Model_X-00.mono-fallback"};
    QTest::newRow("playback, product in parentheses") << windowsStyle << 0 << "Speakers (Model X)" << "Model X" << 0x0B << true;
    QTest::newRow("capture") << windowsStyle << 1 << "Microphone (Model X)" << "Model X" << 0x0B << true;
    QTest::newRow("ringing") << windowsStyle << 2 << "Speakers (Model X)" << "Model X" << 0x0B << true;
    // The given name is cut in the middle of the product. It is still the beginning of "Speakers
    // (Model X)", the desktop name from which the full product can be had.
    QTest::newRow("name shortened by the SIP library") << windowsStyle << 0 << "Speakers (Mod" << "Model X" << 0x0B << true;
    QTest::newRow("product name holds the search text") << windowsStyle << 0 << "Speakers (Model X)"
                                                        << "Maker Model X Headset" << 0x0B << true;
    QTest::newRow("non-ASCII name") << QStringList{"Słuchawki (Model X)"} << 0 << "Słuchawki (Model X)" << "Model X" << 0x0B << true;
    // None of the desktop names begins with the given name, and the one for this headset writes it
    // with underscores, "Model_X". The product has to be recognised inside the given name itself.
    QTest::newRow("Linux name, no desktop device matches") << linuxStyle << 0 << "PulseAudio: Model X Analog Stereo"
                                                           << "Model X" << 0x0B << true;
    QTest::newRow("Linux name of a desktop device without parentheses")
        << QStringList{"Model X Analog Stereo"} << 0 << "Model X Analog" << "Model X" << 0x0B << true;
    QTest::newRow("Linux name, non-ASCII") << linuxStyle << 1 << "Mikrofon – Model X" << "Model X" << 0x0B << true;
    // Same product and same sound device as in the first row; only the usage page differs, so a
    // matching name alone must not open a device.
    QTest::newRow("product on another usage page") << windowsStyle << 0 << "Speakers (Model X)" << "Model X" << 0x0C << false;
    QTest::newRow("another sound device") << linuxStyle << 0 << "Built-in Audio Analog Stereo" << "Model X" << 0x0B << false;
    QTest::newRow("device without a product name") << linuxStyle << 0 << "PulseAudio: Model X Analog Stereo" << "" << 0x0B << false;
    QTest::newRow("no name") << windowsStyle << 0 << "" << "Model X" << 0x0B << false;
}

void tst_HidListener::findsHeadset()
{
    QFETCH(QStringList, desktopNames);
    QFETCH(int, role);
    QFETCH(QString, given);
    QFETCH(QString, product);
    QFETCH(int, usagePage);
    QFETCH(bool, opened);

    // The list is captured by value because the listener keeps the function until cleanup(), when
    // the locals of this test are gone.
    m_listener->setSoundDeviceNames([desktopNames] { return desktopNames; });
    // a desk phone's telephony device listed first must not be taken for the headset
    const QString deskPhone = m_devices->add("Desk Phone 9", 0x1111, 0x0001, Headsets::toggleHook());
    const QString headset = m_devices->add(product, 0x1234, 0x0348, Headsets::toggleHook(), quint16(usagePage));
    // ignoreMessage() also fails the test when the message does not come, so this checks that an
    // unsuccessful search goes on to close whatever is open.
    if (!opened)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("ZAMYKAM WSZYSTKIE HID"));
    if (role == 0)
        m_listener->setAudioOutputDevListener(given);
    else if (role == 1)
        m_listener->setAudioInputDevListener(given);
    else
        m_listener->setRingOutputDevListener(given);
    // The desk phone has the same descriptor and was added first, so a listener that took the
    // first usable device would be caught here.
    QCOMPARE(m_devices->node(deskPhone).opens, 0);
    QCOMPARE(m_devices->node(headset).opens, opened ? 1 : 0);
}

void tst_HidListener::keepsTheHigherRole()
{
    const QString x = m_devices->add("Model X", 0x1234, 0x0001, Headsets::toggleHook());
    const QString y = m_devices->add("Model Y", 0x1234, 0x0002, Headsets::toggleHook());
    m_listener->setAudioInputDevListener("Microphone (Model Y)");
    QCOMPARE(m_devices->node(y).opens, 1);

    // playback outranks capture: Y is closed with its lights off, X opened
    m_listener->setAudioOutputDevListener("Speakers (Model X)");
    // The first report was written when Y was opened, the second when it was closed. Both are zero
    // because no light was on.
    QCOMPARE(m_devices->takeWritten(y), (QStringList{"02 00", "02 00"}));
    QCOMPARE(m_devices->node(x).opens, 1);

    // ringing ranks below: X stays
    m_listener->setRingOutputDevListener("Speakers (Model Y)");
    QCOMPARE(m_devices->node(x).opens, 1);
    QCOMPARE(m_devices->node(y).opens, 1);

    // the same playback device again changes nothing
    m_devices->takeWritten(x);
    // The expected message carries the ids of X, which proves that the listener recognised the
    // device it already holds. The reports taken just before make sure that an empty list below
    // means nothing new was written.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("mam juz znelezione urzadzenie.*vid: \"0x1234\"  pid: \"0x0001\""));
    m_listener->setAudioOutputDevListener("Speakers (Model X)");
    QCOMPARE(m_devices->node(x).opens, 1);
    QCOMPARE(m_devices->takeWritten(x), QStringList());

    // playback on a device without buttons: the next role that names a headset gets it
    m_listener->setAudioOutputDevListener("Built-in Audio Analog Stereo");
    // Capture and ringing both name Y by now. It was opened once at the start and closed for X, so
    // this second opening brings the count to 2.
    QCOMPARE(m_devices->node(y).opens, 2);
}

void tst_HidListener::deviceThatCannotBeUsed()
{
    const QString x = m_devices->add("Model X", 0x1234, 0x0001, Headsets::toggleHook());
    const QString y = m_devices->add("Model Y", 0x1234, 0x0002, Headsets::toggleHook());
    m_listener->setAudioInputDevListener("Microphone (Model Y)");
    QCOMPARE(m_devices->node(y).opens, 1);

    // the playback headset may not be opened: the capture headset is not opened in its place
    m_devices->denyAccess(x);
    // The fake nodes are numbered in the order they were added: X is hidraw0, Y hidraw1, and the
    // device added later hidraw2.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("hid_open_path\\(\\) returned error.*no access right to /dev/hidraw0"));
    m_listener->setAudioOutputDevListener("Speakers (Model X)");
    QCOMPARE(m_devices->node(y).opens, 1);
    m_devices->takeWritten(y);
    // The count of openings alone would not show whether Y is still held from before. A light
    // change would reach an open headset, so the empty list below shows that Y was given up.
    m_listener->setRing(true);
    QCOMPARE(m_devices->takeWritten(y), QStringList());

    // a descriptor that does not parse leaves the device closed
    const QString z = m_devices->add("Model Z", 0x1234, 0x0003, Headsets::bytes({0x05, 0x0B, 0xA1, 0x01}));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("report descriptor of \"/dev/hidraw2\" cannot be read"));
    m_listener->setAudioOutputDevListener("Speakers (Model Z)");
    m_listener->setRing(true);
    // The device does get opened once, since its descriptor can only be judged after that, but no
    // light report may reach it.
    QCOMPARE(m_devices->node(z).opens, 1);
    QCOMPARE(m_devices->takeWritten(z), QStringList());
}

// Each row gives the state before the first report, the reports in hex, and for each report the
// signals it must cause, with an empty string for none. In the row where a hook change disarms the
// reject gesture, the reports run 00, 01, 01, 01: the first arms, the second changes the hook and
// disarms, the third arms again and the fourth rejects.
void tst_HidListener::buttons_data()
{
    QTest::addColumn<QString>("headset");
    QTest::addColumn<bool>("offHook");
    QTest::addColumn<bool>("ring");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("expected"); // signals of each report

    QTest::newRow("toggle hook: dial, then hang up")
        << "toggle" << false << false << QStringList{"0101", "0100", "0101", "0100"} << QStringList{"make", "", "end", ""};
    QTest::newRow("toggle hook: answer") << "toggle" << false << true << QStringList{"0101", "0100"} << QStringList{"answer", ""};
    // The handler has taken the call off-hook and stopped the ringing by the time the button is
    // let go, so the second report does not count towards a reject.
    QTest::newRow("absolute hook: lifted while ringing answers once")
        << "absolute" << false << true << QStringList{"01", "01", "01", "00"} << QStringList{"answer", "", "", "end"};
    QTest::newRow("absolute hook: lifted without a call dials")
        << "absolute" << false << false << QStringList{"01", "00"} << QStringList{"make", "end"};
    QTest::newRow("reject: a button pressed and let go while ringing")
        << "toggle" << false << true << QStringList{"0108", "0100"} << QStringList{"mute:1", "reject"};
    QTest::newRow("reject: two empty telephony reports while ringing")
        << "toggle" << false << true << QStringList{"0100", "0100"} << QStringList{"", "reject"};
    // off-hook and ringing: a second call waits. The hook change in the second report disarms
    // the gesture that the first armed.
    QTest::newRow("reject: a hook change disarms")
        << "absolute" << true << true << QStringList{"00", "01", "01", "01"} << QStringList{"", "", "", "reject"};
    QTest::newRow("reports of other pages are ignored")
        << "toggle" << false << true << QStringList{"0301", "0301", "0302"} << QStringList{"", "", ""};
    // This button reports its position, so the repeated 02 changes nothing and letting go unmutes.
    // In the toggle row below, letting go does nothing and the second press unmutes, judged by the
    // mute state the handler set.
    QTest::newRow("absolute mute follows the button")
        << "absolute" << false << false << QStringList{"02", "02", "00"} << QStringList{"mute:1", "", "mute:0"};
    QTest::newRow("toggle mute") << "toggle" << false << false << QStringList{"0108", "0100", "0108"}
                                 << QStringList{"mute:1", "", "mute:0"};
    QTest::newRow("redial and flash") << "range" << false << false << QStringList{"051000", "050000", "050200"}
                                      << QStringList{"redial", "", "flash"};
    // One report can change two things at once. The last one clears both buttons, and the listener
    // must emit the mute change before the end of the call; the other order would give
    // "end,mute:0".
    QTest::newRow("buttons in array slots") << "twoLights" << false << true << QStringList{"0401", "0421", "0400"}
                                            << QStringList{"answer", "mute:1", "mute:0,end"};
    // the input report of this headset is two bytes: the rest is not read
    QTest::newRow("long reports are cut") << "toggle" << false << false << QStringList{"0101ffff"} << QStringList{"make"};
}

void tst_HidListener::buttons()
{
    QFETCH(QString, headset);
    QFETCH(bool, offHook);
    QFETCH(bool, ring);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, expected);

    const QString path = openHeadset(headset);
    // Set before any report is queued, because the same press means dial, answer or hang up
    // depending on this state.
    m_listener->setOffHookAndRing(offHook, ring);
    if (QByteArray(QTest::currentDataTag()).startsWith("reports of other pages"))
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("HidP_GetUsages failed with code 0x0002"));
    QStringList got;
    for (const QString &report : qAsConst(reports)) {
        m_devices->queueInput(path, QByteArray::fromHex(report.toLatin1()));
        // One report is queued for each poll, so a signal can be assigned to the report that
        // caused it.
        got << tick();
    }
    QCOMPARE(got, expected);
}

void tst_HidListener::pollsEvery200msAfterDraining()
{
    const QString path = m_devices->add("Model X", 0x1234, 0x0348, Headsets::toggleHook());
    // pressed before the headset was opened: not a call to make now
    m_devices->queueInput(path, QByteArray::fromHex("0101"));
    // Opening throws away what the device had queued. Otherwise the hook press from before would
    // come out as "make" at the first poll.
    m_listener->setAudioOutputDevListener("Speakers (Model X)");
    m_devices->queueInput(path, QByteArray::fromHex("0108"));
    // Waiting on the spy runs the event loop, so here the listener's own timer does the polling
    // instead of tick(). The limit of two seconds is generous for slow machines.
    QSignalSpy mute(m_listener.get(), &HidListener::muteToggled);
    QVERIFY(mute.wait(2000));
    QCOMPARE(m_signals, QStringList{"mute:1"});
}

// In the first row hook lights add 03, ring 04 and mute 08. Opening writes 00, ring gives 04, the
// answered call 03, and mute 03 + 08 = 0b. The repeated mute and the repeated call state write
// nothing, and closing leaves 08.
void tst_HidListener::lights_data()
{
    QTest::addColumn<QString>("headset");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("written");

    // every report carries all its lights; the opened device gets the current ones at once, and
    // closing leaves only the mute light
    QTest::newRow("one report for all lights")
        << "toggle" << "ring 1; both 1 0; mute 1; mute 1; both 1 0; close"
        << QStringList{"02 00", "02 04", "02 03", "02 0b", "02 08"};
    // Only the report whose lights changed is sent: ring and mute live in report 09, the hook
    // lights in 08. Opening and closing send both, and the second "ring 1" sends none.
    QTest::newRow("lights in two reports")
        << "twoLights" << "ring 1; offhook 1; mute 1; ring 1; close"
        << QStringList{"08 00 00", "09 00 00", "09 01 00", "08 03 00", "09 03 00", "08 00 00", "09 02 00"};
    // The leading 00 stands where a report id would be, as hidapi wants it for devices without
    // ids.
    QTest::newRow("no report ids") << "absolute" << "both 1 1; mute 1; offhook 0; close"
                                   << QStringList{"00 00", "00 03", "00 07", "00 06", "00 04"};
    // Two states set in one call give one report, not one for each state: 07 comes at once,
    // without 03 or 04 before it.
    QTest::newRow("one of the two changes") << "toggle" << "both 1 1; both 1 0; both 0 0"
                                            << QStringList{"02 00", "02 07", "02 03", "02 00"};
}

void tst_HidListener::lights()
{
    QFETCH(QString, headset);
    QFETCH(QString, script);
    const QString path = openHeadset(headset);
    const QStringList steps = script.split("; ");
    // "close" destroys the listener, so it can only be the last step; each other step would use an
    // empty pointer. The devices stay alive, which lets the closing report be read afterwards.
    for (const QString &step : steps) {
        const QStringList w = step.split(' ');
        if (w[0] == "ring")
            m_listener->setRing(w[1] == "1");
        else if (w[0] == "offhook")
            m_listener->setOffHook(w[1] == "1");
        else if (w[0] == "mute")
            m_listener->setMute(w[1] == "1");
        else if (w[0] == "both")
            m_listener->setOffHookAndRing(w[1] == "1", w[2] == "1");
        else if (w[0] == "close")
            m_listener.reset();
    }
    QTEST(m_devices->takeWritten(path), "written");
}

void tst_HidListener::unpluggedAndBack_data()
{
    QTest::addColumn<bool>("samePath");
    QTest::newRow("back at its node") << true;
    QTest::newRow("back at a new node") << false;
}

void tst_HidListener::unpluggedAndBack()
{
    QFETCH(bool, samePath);
    const QString path = openHeadset("toggle");
    // a second telephony device with other ids must not be taken for the headset
    const QString deskPhone = m_devices->add("Desk Phone 9", 0x1111, 0x0001, Headsets::toggleHook());
    m_listener->setOffHook(true);
    m_devices->takeWritten(path);

    m_devices->unplug(path);
    QTest::ignoreMessage(QtDebugMsg, "HidListener: hid_read() returned error");
    QTest::ignoreMessage(QtDebugMsg, "HidListener: Device Closed");
    // Losing the headset must not look like a button: no signal comes out, so a running call goes
    // on.
    QCOMPARE(tick(), QString());
    // while it is away, a light change finds nothing to open
    m_listener->setRing(true);

    const QString back = m_devices->replug(path, samePath);
    QCOMPARE(back == path, samePath);
    // This change of a light is what makes the listener look for the headset again and open it.
    m_listener->setMute(true);
    // The count stays with the device when it moves to another node, so 2 is right in both rows:
    // the opening at the start and this one.
    QCOMPARE(m_devices->node(back).opens, 2);
    // 03 is the hook light alone and 0b adds mute. The ring set while the headset was away is in
    // neither; with its 04 they would be 07 and 0f.
    QCOMPARE(m_devices->node(deskPhone).opens, 0);
    // the current lights (off-hook kept through the read error), then the change
    QCOMPARE(m_devices->takeWritten(back), (QStringList{"02 03", "02 0b"}));

    // the buttons work on the reopened device: the hook toggles from off-hook
    m_devices->queueInput(back, QByteArray::fromHex("0101"));
    QCOMPARE(tick(), QString("end"));
}

QTEST_GUILESS_MAIN(tst_HidListener)
#include "tst_hidlistener.moc"
