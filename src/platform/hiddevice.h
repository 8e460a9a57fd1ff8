#pragma once
// USB HID devices (headsets with call buttons and lights): list them, open one by its path, read
// its input reports without waiting, write output reports, and read its report descriptor.
// Callers never see the library underneath; tests put a provider of their own in its place.

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <memory>

class HidDevice
{
public:
    // One entry of the device list. A device with several top-level collections may appear once
    // per collection, with the same path.
    struct Info
    {
        QString path;
        quint16 vendorId = 0;
        quint16 productId = 0;
        QString product;
        quint16 usagePage = 0;
    };

    // Where devices come from: the system's HID devices, or a test's own.
    class Provider
    {
    public:
        virtual ~Provider() = default;
        virtual QVector<Info> enumerate() = 0;
        // the opened device, or null with a plain-words reason in error (a missing access right
        // says so)
        virtual std::unique_ptr<HidDevice> open(const QString &path, QString *error) = 0;
    };

    // the system's HID devices (hidraw nodes where the build has them, else an empty list)
    static Provider &system();

    // closes the device
    virtual ~HidDevice() = default;

    // One waiting input report into data (at most size bytes; a longer report is cut): the number
    // of bytes, 0 when none is waiting, negative when the device is gone or failed. Never waits.
    virtual int read(quint8 *data, int size) = 0;
    // One output report, its first byte the report id (0 for a device without report ids): the
    // number of bytes written, negative on failure.
    virtual int write(const QByteArray &report) = 0;
    // The device's report descriptor as read when it was opened (at most 4096 bytes), empty when it
    // could not be read.
    virtual QByteArray reportDescriptor() const = 0;
};
