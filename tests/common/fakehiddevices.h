#pragma once
// HID devices for tests (CI has no /dev/hidraw and no /dev/uhid): a provider that lists given
// devices, serves their descriptors and queued input reports, fails reads when a device is
// unplugged, gives a replugged device a new node, and records every output report. Beside it the
// report descriptors of four hand-written headsets.

#include "hiddevice.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <memory>
#include <vector>

class FakeHidDevices : public HidDevice::Provider
{
public:
    struct Node
    {
        HidDevice::Info info;
        QByteArray descriptor;
        QList<QByteArray> input;   // waiting input reports, oldest first
        QList<QByteArray> written; // every output report, oldest first
        bool plugged = true;
        bool accessible = true;
        int generation = 0; // a replug makes the open handles of before stale
        int opens = 0;
    };

    // a device at /dev/hidrawN (the next free N); returns its path
    QString add(const QString &product, quint16 vendorId, quint16 productId, const QByteArray &descriptor,
                quint16 usagePage = 0x0B)
    {
        auto node = std::make_shared<Node>();
        node->info.path = nextPath();
        node->info.vendorId = vendorId;
        node->info.productId = productId;
        node->info.product = product;
        node->info.usagePage = usagePage;
        node->descriptor = descriptor;
        m_nodes.push_back(node);
        return node->info.path;
    }

    Node &node(const QString &path)
    {
        for (auto &n : m_nodes) {
            if (n->info.path == path)
                return *n;
        }
        qFatal("FakeHidDevices: no device at %s", qPrintable(path));
    }

    void queueInput(const QString &path, const QByteArray &report) { node(path).input << report; }
    QList<QByteArray> written(const QString &path) { return node(path).written; }
    // the output reports as hexadecimal bytes ("02 0b"), and forgets them
    QStringList takeWritten(const QString &path)
    {
        QStringList out;
        for (const QByteArray &report : qAsConst(node(path).written))
            out << QString::fromLatin1(report.toHex(' '));
        node(path).written.clear();
        return out;
    }
    void denyAccess(const QString &path) { node(path).accessible = false; }
    // the device vanishes: reads of an open handle fail, it is neither listed nor opened
    void unplug(const QString &path) { node(path).plugged = false; }
    // the device comes back, at a new node unless samePath; returns its path
    QString replug(const QString &path, bool samePath = false)
    {
        Node &n = node(path);
        n.plugged = true;
        ++n.generation;
        n.input.clear();
        if (!samePath)
            n.info.path = nextPath();
        return n.info.path;
    }

    QVector<HidDevice::Info> enumerate() override
    {
        QVector<HidDevice::Info> list;
        for (const auto &n : m_nodes) {
            if (n->plugged)
                list << n->info;
        }
        return list;
    }

    std::unique_ptr<HidDevice> open(const QString &path, QString *error) override
    {
        for (const auto &n : m_nodes) {
            if (n->info.path != path || !n->plugged)
                continue;
            if (!n->accessible) {
                *error = QStringLiteral("no access right to %1").arg(path);
                return nullptr;
            }
            ++n->opens;
            return std::make_unique<Device>(n);
        }
        *error = QStringLiteral("%1 is gone").arg(path);
        return nullptr;
    }

private:
    class Device : public HidDevice
    {
    public:
        explicit Device(std::shared_ptr<Node> node) : m_node(std::move(node)), m_generation(m_node->generation) {}
        int read(quint8 *data, int size) override
        {
            if (!live())
                return -1;
            if (m_node->input.isEmpty())
                return 0;
            const QByteArray report = m_node->input.takeFirst();
            const int n = std::min(size, int(report.size()));
            std::copy_n(report.constData(), n, reinterpret_cast<char *>(data));
            return n;
        }
        int write(const QByteArray &report) override
        {
            if (!live())
                return -1;
            m_node->written << report;
            return int(report.size());
        }
        QByteArray reportDescriptor() const override { return m_node->descriptor; }

    private:
        bool live() const { return m_node->plugged && m_node->generation == m_generation; }
        std::shared_ptr<Node> m_node;
        int m_generation;
    };

    QString nextPath() { return QStringLiteral("/dev/hidraw%1").arg(m_nextNode++); }

    std::vector<std::shared_ptr<Node>> m_nodes;
    int m_nextNode = 0;
};

// Report descriptors of hand-written headsets, each with its usages on the telephony page (0x0B)
// and its lights on the LED page (0x08).
namespace Headsets {

inline QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// Toggle buttons, with report ids. Input report 1: Hook Switch, Flash, Redial, Phone Mute in bits
// 0 to 3, each a toggle (relative). Output report 2: On-Line, Off-Hook, Ring, Mute lights in bits
// 0 to 3. A second collection on the consumer page sends volume keys in input report 3.
inline QByteArray toggleHook()
{
    return bytes({
        0x05, 0x0B, 0x09, 0x05, 0xA1, 0x01,       // Telephony, Headset, Collection (Application)
        0x85, 0x01, 0x15, 0x00, 0x25, 0x01,       //   Report ID 1, Logical 0..1
        0x75, 0x01, 0x95, 0x04,                   //   4 fields of 1 bit
        0x09, 0x20, 0x09, 0x21, 0x09, 0x24, 0x09, 0x2F,
        0x81, 0x06,                               //   Input (Data, Variable, Relative)
        0x95, 0x04, 0x81, 0x01,                   //   4 bits of padding
        0x85, 0x02, 0x05, 0x08, 0x95, 0x04,       //   Report ID 2, LED page
        0x09, 0x2A, 0x09, 0x17, 0x09, 0x18, 0x09, 0x09,
        0x91, 0x22,                               //   Output (Data, Variable, Absolute, No Preferred)
        0x95, 0x04, 0x91, 0x01,                   //   padding
        0xC0,                                     // End Collection
        0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01,       // Consumer, Consumer Control
        0x85, 0x03, 0x95, 0x02, 0x09, 0xE9, 0x09, 0xEA,
        0x81, 0x02, 0x95, 0x06, 0x81, 0x01,       //   Volume Up, Volume Down, padding
        0xC0,
    });
}

// Absolute buttons, no report ids. Input: Hook Switch, Phone Mute, Flash in bits 0 to 2. Output:
// Off-Hook, Ring, Mute lights in bits 0 to 2 (no On-Line light).
inline QByteArray absoluteHook()
{
    return bytes({
        0x05, 0x0B, 0x09, 0x05, 0xA1, 0x01,
        0x15, 0x00, 0x25, 0x01, 0x75, 0x01,
        0x95, 0x03, 0x09, 0x20, 0x09, 0x2F, 0x09, 0x21,
        0x81, 0x02,                               //   Input (Data, Variable, Absolute)
        0x95, 0x05, 0x81, 0x01,
        0x05, 0x08, 0x95, 0x03, 0x09, 0x17, 0x09, 0x18, 0x09, 0x09,
        0x91, 0x22,
        0x95, 0x05, 0x91, 0x01,
        0xC0,
    });
}

// Buttons as a usage range: input report 5 carries the 16 telephony usages from Hook Switch (0x20)
// to Phone Mute (0x2F) in bits 0 to 15, absolute. Output report 6: Off-Hook and Ring as a range,
// then Mute.
inline QByteArray usageRange()
{
    return bytes({
        0x05, 0x0B, 0x09, 0x05, 0xA1, 0x01,
        0x85, 0x05, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x10,
        0x19, 0x20, 0x29, 0x2F,                   //   Usage Minimum 0x20, Usage Maximum 0x2F
        0x81, 0x02,
        0x85, 0x06, 0x05, 0x08, 0x95, 0x03,
        0x19, 0x17, 0x29, 0x18, 0x09, 0x09,       //   Off-Hook..Ring, Mute
        0x91, 0x22,
        0x95, 0x05, 0x91, 0x01,
        0xC0,
    });
}

// Lights in two output reports, buttons as an array. Input report 4: two 4-bit slots, each the
// index (1..3) of a pressed button of Hook Switch, Phone Mute, Flash. Output report 8: On-Line and
// Off-Hook lights; output report 9 (two bytes): Ring and Mute lights.
inline QByteArray twoLightReports()
{
    return bytes({
        0x05, 0x0B, 0x09, 0x05, 0xA1, 0x01,
        0x85, 0x04, 0x15, 0x01, 0x25, 0x03, 0x75, 0x04, 0x95, 0x02,
        0x09, 0x20, 0x09, 0x2F, 0x09, 0x21,
        0x81, 0x00,                               //   Input (Data, Array, Absolute)
        0x85, 0x08, 0x05, 0x08, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x02,
        0x09, 0x2A, 0x09, 0x17, 0x91, 0x22,
        0x95, 0x06, 0x91, 0x01,
        0x85, 0x09, 0x95, 0x02, 0x09, 0x18, 0x09, 0x09, 0x91, 0x22,
        0x95, 0x0E, 0x91, 0x01,
        0xC0,
    });
}

inline QByteArray byName(const QString &name)
{
    if (name == QLatin1String("toggle"))
        return toggleHook();
    if (name == QLatin1String("absolute"))
        return absoluteHook();
    if (name == QLatin1String("range"))
        return usageRange();
    if (name == QLatin1String("twoLights"))
        return twoLightReports();
    qFatal("Headsets: no headset named %s", qPrintable(name));
}

} // namespace Headsets
