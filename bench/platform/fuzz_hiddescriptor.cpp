// libFuzzer target: arbitrary bytes as a HID report descriptor and an input report, both of which
// come from a device. The parser, the decoding of pressed buttons and the setting of lights into
// output reports must stay inside their buffers, end, and size nothing beyond 4096 bytes. Build
// and run as docs/fuzzing.md says.

#include "hidreport.h"

#include <QByteArray>
#include <QVector>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // the first two bytes split the rest into the descriptor and an input report; lengths a little
    // past the kernel's largest descriptor are tried too
    const size_t wanted = (size_t(data[0]) | size_t(data[1]) << 8) % (HidReport::MaxDescriptorSize + 64);
    const size_t rest = size - 2;
    const size_t descriptorSize = wanted < rest ? wanted : rest;
    const QByteArray descriptor(reinterpret_cast<const char *>(data + 2), int(descriptorSize));
    const QByteArray input(reinterpret_cast<const char *>(data + 2 + descriptorSize), int(rest - descriptorSize));

    const HidReport report(descriptor);
    for (auto type : {HidReport::Input, HidReport::Output, HidReport::Feature}) {
        if (report.reportLength(type) < 0 || report.reportLength(type) > HidReport::MaxReportLength)
            std::abort();
    }
    if (!report.isValid())
        return 0;

    // as the headset listener reads: into a buffer of the input report length
    const QByteArray read = input.left(qMax(1, report.reportLength(HidReport::Input)));
    QVector<quint16> usages;
    report.pressedUsages(0x0B, read, &usages);
    if (usages.size() > 32)
        std::abort();
    if (!read.isEmpty())
        report.pressedUsages(quint16(quint8(read.at(0))) << 8 | 0x0B, read, &usages, 4);

    // as the listener lights: each light's report, all lights on
    const int length = report.reportLength(HidReport::Output);
    if (length == 0)
        return 0;
    const auto caps = report.buttonCaps(HidReport::Output);
    for (const HidReport::ButtonCaps &c : caps.mid(0, 64)) {
        QByteArray out(length, '\0');
        out[0] = char(c.reportId);
        report.setUsages(0x08, {0x2A, 0x17, 0x18, 0x09}, &out);
        report.setUsages(c.usagePage, {c.usageMin, c.usageMax}, &out);
        if (out.size() != length)
            std::abort();
    }
    return 0;
}
