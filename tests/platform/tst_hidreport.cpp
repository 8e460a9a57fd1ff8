// The report-descriptor parser over hand-written headset descriptors: the buttons and lights it
// finds, the report lengths, the buttons pressed in input reports, lights set into output reports,
// and descriptors that must not parse.

#include "fakehiddevices.h"
#include "hidreport.h"

#include <QTest>

namespace {

// input buttons of the telephony page as "usage[-last]/report id/abs|rel"
QString telephonyButtons(const HidReport &report)
{
    QStringList out;
    const auto caps = report.buttonCaps(HidReport::Input);
    for (const HidReport::ButtonCaps &c : caps) {
        if (c.usagePage != 0x0B)
            continue;
        QString usage = QString::number(c.usageMin, 16);
        if (c.isRange)
            usage += "-" + QString::number(c.usageMax, 16);
        out << QStringLiteral("%1/%2/%3").arg(usage).arg(c.reportId).arg(c.isAbsolute ? "abs" : "rel");
    }
    return out.join(' ');
}

// output lights as "usage/report id", each usage of a range on its own
QString lights(const HidReport &report)
{
    QStringList out;
    const auto caps = report.buttonCaps(HidReport::Output);
    for (const HidReport::ButtonCaps &c : caps) {
        if (c.usagePage != 0x08)
            continue;
        for (int u = c.usageMin; u <= c.usageMax; ++u)
            out << QStringLiteral("%1/%2").arg(QString::number(u, 16)).arg(c.reportId);
    }
    return out.join(' ');
}

// Buttons as an array whose Logical Minimum is negative: input report 4, two 4-bit slots holding
// -1, 0 or 1 for Hook Switch, Phone Mute, Flash (a slot of 0xF is -1, so the hook).
QByteArray negativeArray()
{
    return Headsets::bytes({
        0x05, 0x0B, 0x09, 0x05, 0xA1, 0x01,
        0x85, 0x04, 0x15, 0xFF, 0x25, 0x01, 0x75, 0x04, 0x95, 0x02,
        0x09, 0x20, 0x09, 0x2F, 0x09, 0x21,
        0x81, 0x00,
        0xC0,
    });
}

// A usage range of one usage (minimum equal to maximum) before a single button: input report 5,
// bit 0 Hook Switch, bit 1 Phone Mute, six bits of padding.
QByteArray oneUsageRange()
{
    return Headsets::bytes({
        0x05, 0x0B, 0x09, 0x05, 0xA1, 0x01,
        0x85, 0x05, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x01,
        0x19, 0x20, 0x29, 0x20,
        0x81, 0x02,
        0x09, 0x2F, 0x81, 0x02,
        0x95, 0x06, 0x81, 0x01,
        0xC0,
    });
}

QString hexList(const QVector<quint16> &usages)
{
    QStringList out;
    for (quint16 u : usages)
        out << QString::number(u, 16);
    return out.join(' ');
}

} // namespace

class tst_HidReport : public QObject
{
    Q_OBJECT

private slots:
    void capabilities_data();
    void capabilities();
    void pressedUsages_data();
    void pressedUsages();
    void setsLightsIntoTheirReport();
    void refusesBrokenDescriptors_data();
    void refusesBrokenDescriptors();
};

void tst_HidReport::capabilities_data()
{
    QTest::addColumn<QByteArray>("descriptor");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("leds");
    QTest::addColumn<bool>("reportIds");
    QTest::addColumn<int>("inputLength");
    QTest::addColumn<int>("outputLength");
    QTest::addColumn<int>("featureLength");

    QTest::newRow("toggle hook, report ids") << Headsets::toggleHook()
                                             << "20/1/rel 21/1/rel 24/1/rel 2f/1/rel"
                                             << "2a/2 17/2 18/2 9/2" << true << 2 << 2 << 0;
    // the id byte counts in the lengths also where the device sends none
    QTest::newRow("absolute hook, no report ids") << Headsets::absoluteHook() << "20/0/abs 2f/0/abs 21/0/abs"
                                                  << "17/0 18/0 9/0" << false << 2 << 2 << 0;
    QTest::newRow("buttons as a usage range") << Headsets::usageRange() << "20-2f/5/abs" << "17/6 18/6 9/6"
                                              << true << 3 << 2 << 0;
    QTest::newRow("lights in two output reports") << Headsets::twoLightReports()
                                                  << "20/4/abs 2f/4/abs 21/4/abs" << "2a/8 17/8 18/9 9/9"
                                                  << true << 2 << 3 << 0;
}

void tst_HidReport::capabilities()
{
    QFETCH(QByteArray, descriptor);
    const HidReport report(descriptor);
    QVERIFY2(report.isValid(), qPrintable(report.error()));
    QCOMPARE(report.usagePage(), quint16(0x0B));
    QCOMPARE(report.usage(), quint16(0x05));
    QTEST(telephonyButtons(report), "buttons");
    QTEST(lights(report), "leds");
    QTEST(report.usesReportIds(), "reportIds");
    QTEST(report.reportLength(HidReport::Input), "inputLength");
    QTEST(report.reportLength(HidReport::Output), "outputLength");
    QTEST(report.reportLength(HidReport::Feature), "featureLength");
}

void tst_HidReport::pressedUsages_data()
{
    QTest::addColumn<QByteArray>("descriptor");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("pressed");

    using H = HidReport;
    const QByteArray toggle = Headsets::toggleHook();
    const QByteArray absolute = Headsets::absoluteHook();
    const QByteArray range = Headsets::usageRange();
    const QByteArray array = Headsets::twoLightReports();
    QTest::newRow("hook") << toggle << Headsets::bytes({1, 0x01}) << 32 << int(H::Success) << "20";
    QTest::newRow("hook and mute") << toggle << Headsets::bytes({1, 0x09}) << 32 << int(H::Success) << "20 2f";
    QTest::newRow("padding bits are no buttons") << toggle << Headsets::bytes({1, 0xF0}) << 32 << int(H::Success) << "";
    QTest::newRow("nothing pressed") << toggle << Headsets::bytes({1, 0x00}) << 32 << int(H::Success) << "";
    QTest::newRow("cut short") << toggle << Headsets::bytes({1}) << 32 << int(H::Success) << "";
    QTest::newRow("volume key report") << toggle << Headsets::bytes({3, 0x01}) << 32 << int(H::IncompatibleReportId) << "";
    QTest::newRow("unknown report id") << toggle << Headsets::bytes({7, 0xFF}) << 32 << int(H::IncompatibleReportId) << "";
    QTest::newRow("empty report") << toggle << QByteArray() << 32 << int(H::InvalidReportLength) << "";
    QTest::newRow("no id byte") << absolute << Headsets::bytes({0x03}) << 32 << int(H::Success) << "20 2f";
    QTest::newRow("no id byte, flash") << absolute << Headsets::bytes({0x04}) << 32 << int(H::Success) << "21";
    QTest::newRow("range, first and last") << range << Headsets::bytes({5, 0x01, 0x80}) << 32 << int(H::Success) << "20 2f";
    QTest::newRow("range, redial") << range << Headsets::bytes({5, 0x10, 0x00}) << 32 << int(H::Success) << "24";
    QTest::newRow("more pressed than room") << range << Headsets::bytes({5, 0xFF, 0xFF}) << 4 << int(H::BufferTooSmall) << "20 21 22 23";
    QTest::newRow("array, two slots") << array << Headsets::bytes({4, 0x21}) << 32 << int(H::Success) << "20 2f";
    QTest::newRow("array, flash") << array << Headsets::bytes({4, 0x03}) << 32 << int(H::Success) << "21";
    QTest::newRow("array, same button twice") << array << Headsets::bytes({4, 0x11}) << 32 << int(H::Success) << "20";
    QTest::newRow("array, out of range") << array << Headsets::bytes({4, 0xF4}) << 32 << int(H::Success) << "";
    // a slot below zero is sign-extended before it is taken as an index
    QTest::newRow("array, negative minimum") << negativeArray() << Headsets::bytes({4, 0x1F}) << 32 << int(H::Success) << "20 21";
    QTest::newRow("array, negative minimum, zero") << negativeArray() << Headsets::bytes({4, 0x00}) << 32 << int(H::Success) << "2f";
    QTest::newRow("range of one usage") << oneUsageRange() << Headsets::bytes({5, 0x03}) << 32 << int(H::Success) << "20 2f";
    QTest::newRow("range of one usage, mute only") << oneUsageRange() << Headsets::bytes({5, 0x02}) << 32 << int(H::Success) << "2f";
}

void tst_HidReport::pressedUsages()
{
    QFETCH(QByteArray, descriptor);
    QFETCH(QByteArray, input);
    QFETCH(int, room);
    const HidReport report(descriptor);
    QVector<quint16> usages;
    QTEST(int(report.pressedUsages(0x0B, input, &usages, room)), "status");
    QTEST(hexList(usages), "pressed");
    // a page without buttons anywhere in the device
    QCOMPARE(int(report.pressedUsages(0x0A, Headsets::bytes({1, 0xFF}), &usages)), int(HidReport::UsageNotFound));
}

void tst_HidReport::setsLightsIntoTheirReport()
{
    const HidReport report(Headsets::twoLightReports());
    // report 9 carries Ring and Mute: Off-Hook belongs to report 8 and is left out
    QByteArray nine = Headsets::bytes({9, 0, 0});
    QCOMPARE(report.setUsages(0x08, {0x17, 0x18, 0x09}, &nine), 2);
    QCOMPARE(nine.toHex(' '), QByteArray("09 03 00"));
    QByteArray eight = Headsets::bytes({8, 0, 0});
    QCOMPARE(report.setUsages(0x08, {0x17, 0x18}, &eight), 1);
    QCOMPARE(eight.toHex(' '), QByteArray("08 02 00"));

    // no report ids: the report starts with id 0
    const HidReport plain(Headsets::absoluteHook());
    QByteArray zero = Headsets::bytes({0, 0});
    QCOMPARE(plain.setUsages(0x08, {0x18, 0x09, 0x2A}, &zero), 2);
    QCOMPARE(zero.toHex(' '), QByteArray("00 06"));
    // a report shorter than its layout is written only where it has room
    QByteArray stub = Headsets::bytes({0});
    QCOMPARE(plain.setUsages(0x08, {0x18}, &stub), 0);
    QCOMPARE(stub.toHex(' '), QByteArray("00"));
}

void tst_HidReport::refusesBrokenDescriptors_data()
{
    QTest::addColumn<QByteArray>("descriptor");
    const QByteArray valid = Headsets::absoluteHook();
    QTest::newRow("empty") << QByteArray();
    // zero bytes are empty main items: the length alone decides
    QTest::newRow("longer than the kernel allows") << valid + QByteArray(4097 - valid.size(), '\0');
    QTest::newRow("item cut off") << valid + Headsets::bytes({0x27, 0x01});
    QTest::newRow("long item cut off") << valid + Headsets::bytes({0xFE, 0x10, 0x00, 0x01});
    QTest::newRow("collection never closed") << valid.left(valid.size() - 1);
    QTest::newRow("closing what was never opened") << valid + Headsets::bytes({0xC0});
    QTest::newRow("report id 0") << Headsets::bytes({0x85, 0x00});
    QTest::newRow("field of 257 bits") << Headsets::bytes({0x76, 0x01, 0x01});
    // 4096 bytes of data plus the id byte
    QTest::newRow("report longer than 4096 bytes")
        << Headsets::bytes({0x75, 0x08, 0x96, 0x00, 0x10, 0x81, 0x02});
    QTest::newRow("pop without push") << Headsets::bytes({0xB4});
}

void tst_HidReport::refusesBrokenDescriptors()
{
    QFETCH(QByteArray, descriptor);
    const HidReport report(descriptor);
    QVERIFY(!report.isValid());
    QVERIFY(!report.error().isEmpty());
    QCOMPARE(report.reportLength(HidReport::Input), 0);
    QVERIFY(report.buttonCaps(HidReport::Input).isEmpty());
    QVector<quint16> usages;
    QCOMPARE(int(report.pressedUsages(0x0B, Headsets::bytes({1, 0xFF}), &usages)), int(HidReport::UsageNotFound));

    if (QTest::currentDataTag() == QLatin1String("longer than the kernel allows")) {
        // one byte less is the longest descriptor the kernel gives: it parses
        QVERIFY(HidReport(descriptor.left(4096)).isValid());
    }
}

QTEST_GUILESS_MAIN(tst_HidReport)
#include "tst_hidreport.moc"
