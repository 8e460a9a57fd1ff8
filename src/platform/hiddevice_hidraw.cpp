/*
 * Lists, opens and talks to HID devices through hidapi, and asks the kernel's node directly for
 * the report descriptor. The provider opens a path, makes the handle non-blocking and wraps it,
 * together with the descriptor read at that moment, in a device object that owns the handle until
 * it is destroyed. A count of live device objects decides when hidapi's global state is let go, so
 * listing and failed opens end with the same check as closing.
 */
#include "hiddevice.h"

#include <QFile>

#include <hidapi.h>

#include <linux/hidraw.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

// hidapi's hidraw back-end: the device paths are /dev/hidrawN nodes. This hidapi has no call for
// the report descriptor, so it comes from the node itself.

namespace {

// hidapi keeps a little global state between hid_init and hid_exit; it is let go whenever no
// device is open
int s_openDevices = 0;

// hid_enumerate and hid_open_path initialise the library by themselves, so nothing has to call
// hid_init after this.
void releaseLibraryWhenIdle()
{
    if (s_openDevices == 0)
        hid_exit();
}

QString fromWide(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

QByteArray readDescriptor(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray result;
    int size = 0;
    // The size is checked before the second call because the descriptor lands in a fixed array of
    // HID_MAX_DESCRIPTOR_SIZE bytes.
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
        hidraw_report_descriptor descriptor;
        std::memset(&descriptor, 0, sizeof descriptor);
        descriptor.size = quint32(size);
        if (::ioctl(fd, HIDIOCGRDESC, &descriptor) == 0)
            result = QByteArray(reinterpret_cast<const char *>(descriptor.value), size);
    }
    ::close(fd);
    return result;
}

class HidrawDevice : public HidDevice
{
public:
    HidrawDevice(hid_device *handle, QByteArray descriptor)
        : m_handle(handle), m_descriptor(std::move(descriptor))
    {
        ++s_openDevices;
    }
    ~HidrawDevice() override
    {
        // The handle must be closed before the count drops, since hid_exit may follow at once.
        hid_close(m_handle);
        --s_openDevices;
        releaseLibraryWhenIdle();
    }
    int read(quint8 *data, int size) override
    {
        // A negative size would turn into a huge one in the size_t cast below.
        if (size <= 0)
            return 0;
        return hid_read(m_handle, data, size_t(size));
    }
    int write(const QByteArray &report) override
    {
        return hid_write(m_handle, reinterpret_cast<const unsigned char *>(report.constData()),
                         size_t(report.size()));
    }
    QByteArray reportDescriptor() const override { return m_descriptor; }

private:
    hid_device *m_handle;
    QByteArray m_descriptor;
};

class HidrawProvider : public HidDevice::Provider
{
public:
    QVector<HidDevice::Info> enumerate() override
    {
        QVector<HidDevice::Info> list;
        hid_device_info *all = hid_enumerate(0, 0);
        for (const hid_device_info *d = all; d; d = d->next) {
            HidDevice::Info info;
            info.path = QFile::decodeName(d->path);
            info.vendorId = d->vendor_id;
            info.productId = d->product_id;
            info.product = fromWide(d->product_string);
            info.usagePage = d->usage_page;
            list << info;
        }
        // The entries above hold copies of the strings, so the list survives this.
        hid_free_enumeration(all);
        releaseLibraryWhenIdle();
        return list;
    }

    std::unique_ptr<HidDevice> open(const QString &path, QString *error) override
    {
        const QByteArray local = QFile::encodeName(path);
        hid_device *handle = hid_open_path(local.constData());
        if (!handle) {
            // errno counts only when access fails; 0 means the node itself is reachable and
            // hidapi's own text has to explain the failure.
            const int reason = ::access(local.constData(), R_OK | W_OK) == 0 ? 0 : errno;
            if (error) {
                if (reason == EACCES || reason == EPERM)
                    *error = QStringLiteral("no access right to %1: the user may not open this "
                                            "device (a udev rule must give access)").arg(path);
                else if (reason == ENOENT)
                    *error = QStringLiteral("%1 is gone").arg(path);
                else
                    *error = QStringLiteral("%1: %2").arg(path, fromWide(hid_error(nullptr)));
            }
            releaseLibraryWhenIdle();
            return nullptr;
        }
        // This is what makes hid_read return 0 instead of waiting when no report is there.
        hid_set_nonblocking(handle, 1);
        return std::make_unique<HidrawDevice>(handle, readDescriptor(local));
    }
};

} // namespace

HidDevice::Provider &HidDevice::system()
{
    static HidrawProvider provider;
    return provider;
}
