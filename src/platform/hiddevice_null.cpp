#include "hiddevice.h"

// Used where the build has no HID library: there are no devices to list or open.

namespace {

class NoHidDevices : public HidDevice::Provider
{
public:
    QVector<HidDevice::Info> enumerate() override { return {}; }
    std::unique_ptr<HidDevice> open(const QString &path, QString *error) override
    {
        if (error)
            *error = QStringLiteral("%1: this build has no access to HID devices").arg(path);
        return nullptr;
    }
};

} // namespace

HidDevice::Provider &HidDevice::system()
{
    static NoHidDevices provider;
    return provider;
}
