/*
 * Keeps one telephony HID headset open and carries call state both ways between it and the
 * application. Sound device names chosen for each role become search texts, the matching headset
 * is opened, and its report descriptor tells how its buttons and LEDs are to be read and written.
 * Setters store off-hook, ring and mute and send LED reports; a timer polls input reports and
 * turns button changes into signals. Both directions share the same state flags, so what a button
 * press means depends on what the setters last recorded. Input is polled only between a successful
 * open and the next close.
 */
#include "hidlistener.h"

#include "replacenonasciichars.h"
#include "sounddevicelist.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

namespace {

// Each tick reads at most one report, so no more than five a second are handled; a burst of ten
// takes about two seconds to work through.
constexpr int PollIntervalMs = 200;
// pressed usages taken from one input report
constexpr int UsageRoom = 32;
// a device that keeps sending is not drained for ever
constexpr int MaxReportsDrained = 256;

// A usage number has a meaning only together with its page: the four button usages below belong to
// this page, the LED usages further down to LedPage.
constexpr quint16 TelephonyPage = 0x0B;
constexpr quint16 HookSwitch = 0x20;
constexpr quint16 Flash = 0x21;
constexpr quint16 Redial = 0x24;
constexpr quint16 PhoneMute = 0x2F;

constexpr quint16 LedPage = 0x08;
constexpr quint16 OnLineLed = 0x2A;
constexpr quint16 OffHookLed = 0x17;
constexpr quint16 RingLed = 0x18;
constexpr quint16 MuteLed = 0x09;

QString hex(uint value, int digits)
{
    // The digits are a minimum width: hex(0x2A, 4) gives "002a", while a value that needs more
    // digits is not cut.
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0'));
}

const char *yesNo(bool value)
{
    return value ? "Yes" : "No";
}

QString reportIdText(int id)
{
    // A negative id marks an LED the open headset does not offer. Zero is a real id, used by
    // devices that do not number their reports, so it must not be shown as none.
    return id < 0 ? QStringLiteral("none") : QString::number(id);
}

void logButtonCaps(const char *title, const QVector<HidReport::ButtonCaps> &caps)
{
    qDebug() << title << caps.size() << ":";
    for (const HidReport::ButtonCaps &c : caps) {
        qDebug().noquote() << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                                  .arg("0x" + hex(c.usagePage, 2))
                                  .arg(c.reportId)
                                  .arg(c.isAlias)
                                  .arg(c.isRange)
                                  .arg(c.isStringRange)
                                  .arg(c.isDesignatorRange)
                                  .arg(c.isAbsolute)
                                  .arg("0x" + hex(c.usageMin, 2))
                                  .arg("0x" + hex(c.usageMax, 2))
                                  .arg(c.linkCollection);
    }
}

} // namespace

HidListener::HidListener(HidDevice::Provider &devices, QObject *parent)
    : QObject(parent), m_devices(devices), m_pollTimer(new QTimer(this))
{
    // The timer only gets its interval here; openDevice starts it and closeDevice stops it.
    m_pollTimer->setInterval(PollIntervalMs);
    connect(m_pollTimer, &QTimer::timeout, this, &HidListener::onTimerTick);

    // keys that earlier versions wrote and nothing reads any more
    QSettings settings;
    settings.beginGroup(QStringLiteral("User"));
    settings.beginGroup(QStringLiteral("hid_listen_dev"));
    for (const char *key : {"hid_output_vid", "hid_output_pid", "hid_input_vid", "hid_ring_vid"})
        settings.remove(QLatin1String(key));

    // the names the desktop shows, as last listed outside the GUI thread; a new listing may
    // complete a name differently, and the headset is looked for again then
    SoundDeviceList *list = SoundDeviceList::instance();
    // Outputs come before inputs, and hidNameForAudioDevice takes the first name that fits, so an
    // output wins over an input with the same beginning.
    m_soundDeviceNames = [list] { return list->names(QAudio::AudioOutput) + list->names(QAudio::AudioInput); };
    connect(list, &SoundDeviceList::changed, this, &HidListener::onSoundDevicesListed);
}

HidListener::~HidListener()
{
    // The LEDs have to be written while the device is still held, which closeDevice does before it
    // releases it.
    closeDevice(true);
}

void HidListener::setSoundDeviceNames(std::function<QStringList()> names)
{
    m_soundDeviceNames = std::move(names);
}

void HidListener::setAudioOutputDevListener(const QString &name)
{
    chooseDevice(PlaybackRole, "HidListener::setAudioOutputDevListener", name);
}

void HidListener::setAudioInputDevListener(const QString &name)
{
    chooseDevice(CaptureRole, "HidListener::setAudioInputDevListener", name);
}

void HidListener::setRingOutputDevListener(const QString &name)
{
    chooseDevice(RingRole, "HidListener::setRingOutputDevListener", name);
}

// Shared by the three setters: stores the name for the role, derives the text to look for among
// HID products and marks the role as requested, which is what makes findBestHIDdeviceAndOpen
// search again.
void HidListener::chooseDevice(Role role, const char *method, const QString &name)
{
    qDebug() << method << "Dostalem nazwe:" << name;
    DeviceRole &r = m_roles[role];
    // Repeating the same name while a headset is open must not cause a new search, since that
    // would close the headset and clear the off-hook and ring states. With no headset open, the
    // same name does start another search.
    if (m_device && name == r.audioDeviceName) {
        qDebug() << method << "mam juz znelezione urzadzenie" << name << "vid:"
                 << ("0x" + hex(r.vendorId, 4)) << " pid:" << ("0x" + hex(r.productId, 4));
        return;
    }
    r.audioDeviceName = name;
    r.searchText = hidNameForAudioDevice(name);
    r.requested = true;
    findBestHIDdeviceAndOpen();
}

// Derives every named role's search text again and compares it with the stored one. Only a real
// difference leads to a search, so a listing that changes nothing for the chosen names leaves an
// open headset and its call state alone.
void HidListener::onSoundDevicesListed()
{
    bool changed = false;
    for (DeviceRole &r : m_roles) {
        if (r.audioDeviceName.isEmpty())
            continue;
        const QString text = hidNameForAudioDevice(r.audioDeviceName);
        if (text == r.searchText)
            continue;
        r.searchText = text;
        r.requested = true;
        changed = true;
    }
    if (changed) {
        qDebug() << "HidListener::onSoundDevicesListed" << "the sound devices' names changed: the headset is looked for again";
        findBestHIDdeviceAndOpen();
    }
}

// Turns a sound device name into the text to compare with HID product names. The given name may be
// just the beginning of a listed one: "Speakers (Headset 4" finds "Speakers (Headset 400)" and
// yields "Headset 400". With no listed match the cleaned name itself is used; an empty result
// makes searchHIDdevices skip the role.
QString HidListener::hidNameForAudioDevice(const QString &name) const
{
    const QString cleaned = replaceNonAsciiChars(name);
    // an empty name would start every device's name and pick a headset nobody chose
    if (cleaned.trimmed().isEmpty())
        return QString();
    const QStringList devices = m_soundDeviceNames ? m_soundDeviceNames() : QStringList();
    for (const QString &device : devices) {
        // Both sides go through the same replacement, otherwise a listed name with non-ASCII
        // characters could never start with the cleaned one.
        if (replaceNonAsciiChars(device).startsWith(cleaned)) {
            // Linux names carry the card's product name without parentheses: then the given name
            // itself holds it
            const QString inside = textInParentheses(device);
            return inside.isEmpty() ? cleaned : inside;
        }
    }
    return cleaned;
}

QString HidListener::textInParentheses(const QString &text)
{
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]+)\\)"));
    const QRegularExpressionMatch match = inParentheses.match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Walks the roles in index order, and the first one that is requested or marked as opened decides.
// If role 0 is opened and role 1 is requested, the request is dropped and the headset stays. If
// role 1 is opened and role 0 is requested, everything is searched anew.
void HidListener::findBestHIDdeviceAndOpen()
{
    for (int role = 0; role < RoleCount; ++role) {
        if (m_roles[role].requested) {
            // Closing must come before the search: openDevice returns at once while a device is
            // held, so the new choice would never be opened. It also sets off-hook and ring to
            // false, and the next headset starts from that.
            closeDevice(true);
            searchHIDdevices();
            // The search covers all roles, so the headset opened is that of the first role with a
            // match, which need not be the role that asked.
            for (int candidate = 0; candidate < RoleCount; ++candidate) {
                if (m_roles[candidate].found) {
                    if (openDevice(candidate))
                        return;
                    // a device that may not be opened is not replaced by another role's
                    break;
                }
            }
            break;
        }
        if (m_roles[role].opened) {
            // a lower-priority role naming another headset leaves this one open
            for (int later = role + 1; later < RoleCount; ++later)
                m_roles[later].requested = false;
            return;
        }
    }
    qDebug() << "HidListener::findBestHIDdeviceAndOpen" << "ZAMYKAM WSZYSTKIE HID: nie slucham zadnego!!";
    closeDevice(true);
}

// Starts every role afresh, including the requested marks, so one search answers all pending
// requests. Each role then keeps the first telephony device that fits; later matches are passed
// over because found is already set.
void HidListener::searchHIDdevices()
{
    const QVector<HidDevice::Info> devices = m_devices.enumerate();
    for (DeviceRole &r : m_roles) {
        r.vendorId = r.productId = 0;
        r.path.clear();
        r.found = r.opened = r.requested = false;
    }
    for (const HidDevice::Info &device : devices) {
        for (DeviceRole &r : m_roles) {
            // An empty text is contained in any product name, so a role without one has to be
            // skipped before the comparison.
            if (r.searchText.isEmpty())
                continue;
            qDebug() << "Szukam:" << r.searchText << "Porownuje z:" << device.product
                     << (device.usagePage == TelephonyPage
                             ? QStringLiteral("TELPHONY usage_page=0x0B")
                             : QStringLiteral("  usage_page=0x") + QString::number(device.usagePage, 16));
            // a device that does not say its product name matches nothing
            if (r.found || device.usagePage != TelephonyPage || device.product.isEmpty())
                continue;
            // Either name may be the longer one. The text "Headset 400" fits the product "Headset
            // 400 Pro" by the first test, and "Headset 400 Mono" fits the product "Headset 400" by
            // the second. The comparison is case-sensitive.
            if (device.product.contains(r.searchText) || r.searchText.contains(device.product)) {
                r.found = true;
                r.vendorId = device.vendorId;
                r.productId = device.productId;
                r.path = device.path;
            }
        }
    }
}

// Opens the role's path, reads from the descriptor how buttons and LEDs are reported, empties the
// input queue, sends the current LED state and starts polling. On failure no member has been
// changed, so the caller may try again.
bool HidListener::openDevice(int role)
{
    if (m_device) {
        qDebug() << "HidListener::openDevice" << " Device already opened";
        return true;
    }
    DeviceRole &r = m_roles[role];
    QString error;
    std::unique_ptr<HidDevice> device = m_devices.open(r.path, &error);
    if (!device) {
        qDebug() << "HidListener: hid_open_path() returned error" << error;
        return false;
    }
    // The device is still held by the local pointer here, so returning on an unreadable descriptor
    // releases it again.
    const HidReport report(device->reportDescriptor());
    if (!report.isValid()) {
        qDebug() << "HidListener::openDevice" << "the report descriptor of" << r.path
                 << "cannot be read, the device stays closed:" << report.error();
        return false;
    }
    m_device = std::move(device);
    m_report = report;
    // The mark outlives closeDevice and is cleared only by a new search; reopenDevice relies on it
    // to know which role's headset to bring back.
    r.opened = true;
    qDebug().noquote()
        << QStringLiteral("HidListener: Device Opened %1 %2 /iof-rl %3 %4 %5 /nlc %6 /ni-bvd %7 %8 %9 "
                          "/no-bvd %10 %11 %12 /nf-bvd %13 %14 %15")
               .arg(hex(report.usagePage(), 2), hex(report.usage(), 2))
               .arg(report.reportLength(HidReport::Input))
               .arg(report.reportLength(HidReport::Output))
               .arg(report.reportLength(HidReport::Feature))
               .arg(report.linkCollectionNodes())
               .arg(report.buttonCaps(HidReport::Input).size())
               .arg(report.valueCapsCount(HidReport::Input))
               .arg(report.dataIndices(HidReport::Input))
               .arg(report.buttonCaps(HidReport::Output).size())
               .arg(report.valueCapsCount(HidReport::Output))
               .arg(report.dataIndices(HidReport::Output))
               .arg(report.buttonCaps(HidReport::Feature).size())
               .arg(report.valueCapsCount(HidReport::Feature))
               .arg(report.dataIndices(HidReport::Feature));

    const QVector<HidReport::ButtonCaps> inputs = report.buttonCaps(HidReport::Input);
    logButtonCaps("HidListener: Input ButtonCaps", inputs);
    // A button that no input entry covers stays false and is treated as a toggle in onTimerTick.
    m_hookAbsolute = m_muteAbsolute = m_redialAbsolute = false;
    for (const HidReport::ButtonCaps &caps : inputs) {
        if (caps.usagePage != TelephonyPage)
            continue;
        // a range of buttons says for each of them whether it reports its state or a toggle
        auto covers = [&caps](quint16 usage) { return usage >= caps.usageMin && usage <= caps.usageMax; };
        // One entry can cover several buttons: a range from 0x20 to 0x24 sets the flag for
        // HookSwitch and Redial but not for PhoneMute at 0x2F. If several entries cover the same
        // button, the last one counts.
        if (covers(HookSwitch))
            m_hookAbsolute = caps.isAbsolute;
        if (covers(PhoneMute)) {
            m_muteAbsolute = caps.isAbsolute;
            qDebug() << "MUTE ABSOLUTE=" << m_muteAbsolute;
        }
        if (covers(Redial))
            m_redialAbsolute = caps.isAbsolute;
    }

    // The ids belong to the headset opened before, so they are reset first; an LED not found below
    // stays at -1 and updateLED sends nothing for it.
    m_reportIdOnline = m_reportIdOffhook = m_reportIdRing = m_reportIdMute = -1;
    const QVector<HidReport::ButtonCaps> outputs = report.buttonCaps(HidReport::Output);
    logButtonCaps("HidListener: Output ButtonCaps", outputs);
    for (const HidReport::ButtonCaps &caps : outputs) {
        if (caps.usagePage != LedPage)
            continue;
        switch (caps.usageMin) {
        case OnLineLed: m_reportIdOnline = caps.reportId; break;
        case OffHookLed: m_reportIdOffhook = caps.reportId; break;
        case RingLed: m_reportIdRing = caps.reportId; break;
        case MuteLed: m_reportIdMute = caps.reportId; break;
        default: break;
        }
    }

    // button presses from before the device was ours mean nothing now
    QByteArray buffer(qMax(1, report.reportLength(HidReport::Input)), '\0');
    // A read that gives zero means the queue is empty, and a negative one is an error; both end
    // the draining, but an error does not make the opening fail.
    for (int drained = 0; drained < MaxReportsDrained; ++drained) {
        const int got = m_device->read(reinterpret_cast<quint8 *>(buffer.data()), buffer.size());
        if (got < 0)
            qDebug() << "HidListener: FlushQueue failed";
        if (got <= 0)
            break;
    }

    m_lastRedialState = false;
    // After a headset is unplugged and reopened during a call, the hook starts as off-hook, so
    // hanging up is still seen as a change and ends the call.
    m_lastHookState = m_offHook;
    updateLED(0, 0);
    m_pollTimer->start();

    qDebug() << "=== REPORT IDs AFTER DISCOVERY ===";
    qDebug().noquote() << "m_reportIdOnline:" << reportIdText(m_reportIdOnline);
    qDebug().noquote() << "m_reportIdOffhook:" << reportIdText(m_reportIdOffhook);
    qDebug().noquote() << "m_reportIdRing:" << reportIdText(m_reportIdRing);
    qDebug().noquote() << "m_reportIdMute:" << reportIdText(m_reportIdMute);
    qDebug() << "===================================";
    return true;
}

// Brings back the headset of the role marked as opened, which the setters use when no device is
// held. It fails if no role has the mark, and since the mark stays after a failure, the next
// setter call tries again.
bool HidListener::reopenDevice()
{
    int role = 0;
    while (role < RoleCount && !m_roles[role].opened)
        ++role;
    if (role == RoleCount)
        return false;
    if (openDevice(role))
        return true;
    // A headset plugged in again gets a new hidraw node: when the old one is gone, the same
    // headset is looked for by its ids.
    DeviceRole &r = m_roles[role];
    const QVector<HidDevice::Info> devices = m_devices.enumerate();
    for (const HidDevice::Info &device : devices) {
        // The old path is still listed, so the headset did not move; another device with the same
        // ids must not be taken in its place.
        if (device.path == r.path)
            return false;
    }
    for (const HidDevice::Info &device : devices) {
        if (device.usagePage == TelephonyPage && device.vendorId == r.vendorId
            && device.productId == r.productId) {
            qDebug() << "HidListener::reopenDevice" << "the headset is back as" << device.path;
            r.path = device.path;
            return openDevice(role);
        }
    }
    return false;
}

// With turnLightsOff, off-hook and ring are cleared and written out before the device is released.
// Without it, as after a failed read, the flags survive and openDevice sends them to the headset
// when it returns. The mute state is kept in both cases.
void HidListener::closeDevice(bool turnLightsOff)
{
    if (!m_device)
        return;
    m_pollTimer->stop();
    if (turnLightsOff) {
        m_offHook = false;
        m_ring = false;
        updateLED(0, 0);
    }
    qDebug() << "HidListener: Device Closed";
    m_device.reset();
}

// When no headset can be reopened, the call ends before the flag is stored, so m_offHook keeps its
// earlier value. A successful reopening first sends the old state to all LEDs, and the new value
// follows only if it differs. The ring and mute setters work the same way.
void HidListener::setOffHook(bool offHook)
{
    if (!m_device && !reopenDevice())
        return;
    if (offHook == m_offHook)
        return;
    qDebug() << "HidListener: Set off-hook:" << yesNo(offHook);
    m_offHook = offHook;
    updateLED(OffHookLed, 0);
}

void HidListener::setRing(bool ring)
{
    if (!m_device && !reopenDevice())
        return;
    if (ring == m_ring)
        return;
    qDebug() << "HidListener: Set ring:" << yesNo(ring);
    m_ring = ring;
    updateLED(RingLed, 0);
}

// When both values change, both flags are set before anything is written. On answering, off-hook
// goes on as ring goes off; if the two LEDs share a report, one report shows the final state
// instead of a first one with both lit. Otherwise the single setters do the work, and at most one
// of them finds a change.
void HidListener::setOffHookAndRing(bool offHook, bool ring)
{
    if (!m_device && !reopenDevice())
        return;
    if (offHook != m_offHook && ring != m_ring) {
        qDebug() << "HidListener: Set off-hook:" << yesNo(offHook);
        qDebug() << "HidListener: Set ring:" << yesNo(ring);
        m_offHook = offHook;
        m_ring = ring;
        updateLED(OffHookLed, RingLed);
    } else {
        setOffHook(offHook);
        setRing(ring);
    }
}

void HidListener::setMute(bool mute)
{
    if (!m_device && !reopenDevice())
        return;
    if (mute == m_mute)
        return;
    qDebug() << "HidListener: Set mute:" << yesNo(mute) << "================ ZMIANA MUTE";
    m_mute = mute;
    updateLED(MuteLed, 0);
}

// Sends the LED reports that concern the given usages; a first usage of 0 means all LEDs. It takes
// the values from the state flags, so callers must set those before calling.
void HidListener::updateLED(quint16 usage1, quint16 usage2)
{
    if (!m_device)
        return;
    qDebug().noquote() << QStringLiteral("HidListener: OUT --- Update LEDs state, Usages: 0x%1 0x%2 ---")
                              .arg(hex(usage1, 2), hex(usage2, 2));
    const int length = m_report.reportLength(HidReport::Output);
    qDebug() << "HidListener: OUT Report length" << length;
    if (length == 0)
        return;

    const bool all = usage1 == 0;
    auto names = [&](quint16 usage) { return usage1 == usage || usage2 == usage; };
    QVector<int> ids;
    auto take = [&ids](int id) {
        // LEDs often share a report id, and each id is sent just once: with all four LEDs in
        // report 2, a full update writes a single report.
        if (id >= 0 && !ids.contains(id))
            ids << id;
    };
    // The on-line LED has no flag of its own and follows off-hook, so both are refreshed together.
    if (all || names(OffHookLed)) {
        take(m_reportIdOnline);
        take(m_reportIdOffhook);
    }
    if (all || names(RingLed))
        take(m_reportIdRing);
    if (all || names(MuteLed))
        take(m_reportIdMute);

    for (int id : qAsConst(ids)) {
        // A report sets every LED it contains, so it is built from all flags, not just the changed
        // one. If ring and mute share an id and the ring stops while muted, the mute LED must be
        // lit again in the same report or it would go out.
        QByteArray report(length, '\0');
        report[0] = char(id);
        QVector<quint16> lit;
        if (id == m_reportIdOnline && m_offHook)
            lit << OnLineLed;
        if (id == m_reportIdOffhook && m_offHook)
            lit << OffHookLed;
        if (id == m_reportIdRing && m_ring)
            lit << RingLed;
        if (id == m_reportIdMute && m_mute)
            lit << MuteLed;
        const int set = m_report.setUsages(LedPage, lit, &report);
        QString bytes;
        for (char b : qAsConst(report))
            bytes += " 0x" + hex(quint8(b), 2);
        qDebug().noquote() << "HidListener: Report:" + bytes;
        qDebug().noquote() << QStringLiteral("HidListener: OUT set %1 Usage(s), report id %2").arg(set).arg(id);
        m_device->write(report);
    }
}

// Reads one report, collects the telephony buttons pressed in it, and works out redial, mute and
// hook in that order. Absolute buttons give their state directly; for the others a press flips the
// stored state.
void HidListener::onTimerTick()
{
    if (!m_device)
        return;
    // At least one byte is reserved even if the descriptor gives no input length, so the read has
    // a buffer.
    QByteArray report(qMax(1, m_report.reportLength(HidReport::Input)), '\0');
    const int got = m_device->read(reinterpret_cast<quint8 *>(report.data()), report.size());
    if (got == 0)
        return;
    if (got < 0) {
        // unplugged: the roles keep their marks, so the next light change opens it again
        qDebug() << "HidListener: hid_read() returned error";
        closeDevice(false);
        return;
    }
    // The buffer has the full report length, but only the bytes actually received may be
    // interpreted.
    report.truncate(got);
    qDebug() << "HidListener: IN --- Received report" << quint8(report.at(0)) << ", length" << got
             << "bytes ---";

    QVector<quint16> usages;
    const HidReport::Status status = m_report.pressedUsages(TelephonyPage, report, &usages, UsageRoom);
    // A report that cannot be interpreted is dropped whole, leaving the mute and hook states and a
    // begun reject gesture as they were.
    if (status != HidReport::Success) {
        qDebug().noquote() << QStringLiteral("HidListener: HidP_GetUsages failed with code 0x%1").arg(hex(status, 4));
        return;
    }
    qDebug() << "HidListener: IN get" << usages.size() << "Usage(s):";
    bool hookDown = false;
    bool redialDown = false;
    bool muteDown = false;
    for (quint16 usage : qAsConst(usages)) {
        qDebug().noquote() << QStringLiteral("HidListener: IN %1").arg(hex(usage, 2));
        if (usage == HookSwitch) {
            hookDown = true;
        } else if (usage == Redial) {
            redialDown = true;
        } else if (usage == PhoneMute) {
            muteDown = true;
        } else if (usage == Flash) {
            qDebug() << "HidListener: IN Event: Flash (not implemented)";
            emit flashPressed();
        }
    }

    const bool redial = m_redialAbsolute ? redialDown : (m_lastRedialState != redialDown);
    if (redial) {
        qDebug() << "HidListener: IN Event: Redial";
        emit redialPressed();
    }
    m_lastRedialState = redial;

    // For a toggle, a report with the button pressed flips the state and one without it changes
    // nothing: muted and pressed gives unmuted, muted and not pressed stays muted.
    const bool mute = m_muteAbsolute ? muteDown : (m_mute != muteDown);
    if (mute != m_mute) {
        qDebug() << "HidListener: Mute changed to" << (mute ? "ON" : "OFF");
        // The signal goes out before the flag is stored. A directly connected slot that calls
        // setMute with the new value therefore still sees a difference, and the mute LED is
        // updated.
        emit muteToggled(mute);
        m_mute = mute;
    }

    // As a toggle, pressing with the last state false gives true, and the release report that
    // follows leaves it true, which counts as a report that did not move the hook.
    const bool hook = m_hookAbsolute ? hookDown : (m_lastHookState != hookDown);
    // the reject gesture: while a call rings, two telephony reports in a row that leave the hook
    // where it was
    auto rejectGesture = [this](const char *what) {
        // The first such report only arms the gesture, and false makes the caller return early so
        // that the armed mark survives until the next report. The second one emits rejectCall and
        // lets the handler run on to the end, where the mark is cleared.
        if (!m_rejectArmed) {
            m_rejectArmed = true;
            return false;
        }
        qDebug() << what;
        emit rejectCall();
        return true;
    };
    if (hook && !m_lastHookState) {
        // Lifting the hook answers when a call rings and starts a call when none does. If the
        // application is already off-hook, only the stored hook state follows.
        if (!m_offHook && m_ring) {
            qDebug() << "HidListener: IN Event: Answer incoming call";
            emit answerCall();
        } else if (!m_offHook) {
            qDebug() << "HidListener: IN Event: Outgoing call";
            emit makeCall();
        }
    } else if (hook && m_lastHookState) {
        // The ring test comes first, so the gesture is never armed while nothing rings.
        if (m_ring && !rejectGesture("HidListener: IN Event: Reject call during an active call"))
            return;
    } else if (!hook && m_lastHookState) {
        // Hanging up ends a call only if the application counts itself as off-hook; otherwise just
        // the stored hook state changes.
        if (m_offHook) {
            qDebug() << "HidListener: IN Event: End call";
            emit endCall();
        }
    } else if (m_ring && !rejectGesture("HidListener: IN Event: Reject incoming call")) {
        return;
    }
    // The early returns above skip this only when the hook did not change, so no hook state is
    // lost. Any report that gets here also clears the mark, so a hook movement between two
    // unchanged reports starts the reject gesture over.
    m_lastHookState = hook;
    m_rejectArmed = false;
}
