/*
 * Turns a HID report descriptor into a table of button fields with their bit positions, then uses
 * that table to find pressed usages in input reports and to set usages into output reports. The
 * constructor parses once: it walks the items, carries global and local state along in a
 * ParseState, and lets each data item claim the next bits of its own report. A failure at any item
 * ends the parse and leaves an empty, invalid object that keeps only the reason. The two report
 * calls read the finished table and stop at the end of the bytes they are given.
 */
#include "hidreport.h"

#include <algorithm>

// The descriptor is a list of short items (one prefix byte: tag, type and data size 0, 1, 2 or 4)
// and, rarely, long items (prefix 0xFE, which carry nothing of use here). Global items set the
// state every later main item uses (page, logical range, field size and count, report id); local
// items name the usages of the next main item only; main items (Input, Output, Feature,
// Collection, End Collection) lay out the fields of the reports.

namespace {

// limits as the kernel keeps them, so that no device data sizes anything without bound
constexpr int MaxFieldBits = 256;
constexpr int MaxFieldCount = 12288;
constexpr int MaxGlobalStack = 16;
constexpr int MaxCollectionDepth = 64;

enum ItemType { MainItem = 0, GlobalItem = 1, LocalItem = 2 };

struct Globals
{
    quint16 usagePage = 0;
    qint64 logicalMin = 0;
    // Kept raw with its byte count, because whether it is signed depends on the minimum in force
    // when a data item uses it, and that may still change.
    quint32 logicalMaxRaw = 0;
    int logicalMaxBytes = 0;
    int reportSize = 0;
    int reportCount = 0;
    int reportId = 0;

    // the logical maximum is signed only where the minimum is negative
    qint64 logicalMax() const
    {
        // One byte 0xFF is 255 with a minimum of 0, but -1 with a minimum of -127. Four bytes need
        // no widening by hand, only the cast to a signed 32-bit value.
        if (logicalMin >= 0 || logicalMaxBytes == 0 || logicalMaxBytes == 4)
            return logicalMin < 0 ? qint64(qint32(logicalMaxRaw)) : qint64(logicalMaxRaw);
        const int bits = logicalMaxBytes * 8;
        const quint32 sign = 1u << (bits - 1);
        return (logicalMaxRaw & sign) ? qint64(logicalMaxRaw) - (qint64(1) << bits) : qint64(logicalMaxRaw);
    }
};

// A single usage has min equal to max, so later code can treat it as a run of one.
struct LocalUsage
{
    bool hasPage = false; // an extended usage names its page itself
    quint16 page = 0;
    quint16 min = 0;
    quint16 max = 0;
    bool isRange = false;
};

struct Locals
{
    QVector<LocalUsage> usages;
    bool haveMin = false;
    bool haveMax = false;
    LocalUsage pending; // a range whose minimum or maximum came first
    bool stringRange = false;
    bool designatorRange = false;

    void clear() { *this = Locals(); }
};

// Bits count from the lowest bit of the first byte upwards. With bytes 0x34 0x12, offset 4 and
// size 8 the result is 0x23. Bits past the end read as 0, and of a field wider than 32 bits only
// the lowest 32 are read.
quint32 readBits(const uchar *data, int length, qint64 bitOffset, int size)
{
    quint32 value = 0;
    const int bits = std::min(size, 32);
    for (int i = 0; i < bits; ++i) {
        const qint64 bit = bitOffset + i;
        if (bit >= qint64(length) * 8)
            break;
        if (data[bit / 8] & (1u << (bit % 8)))
            value |= 1u << i;
    }
    return value;
}

// Uses the same bit order as readBits. It clears bits as well as setting them, so an old value in
// the field is replaced while neighbouring fields in the same byte stay as they are.
void writeBits(uchar *data, int length, qint64 bitOffset, int size, quint32 value)
{
    const int bits = std::min(size, 32);
    for (int i = 0; i < bits; ++i) {
        const qint64 bit = bitOffset + i;
        if (bit >= qint64(length) * 8)
            break;
        if (value & (1u << i))
            data[bit / 8] |= uchar(1u << (bit % 8));
        else
            data[bit / 8] &= uchar(~(1u << (bit % 8)));
    }
}

} // namespace

HidReport::HidReport(const QByteArray &descriptor)
{
    m_valid = parse(descriptor);
    if (!m_valid) {
        // nothing half-parsed is offered
        const QString why = m_error;
        *this = HidReport();
        // The reset wiped the reason too, so the saved copy goes back.
        m_error = why;
    }
}

// Returns false so that a parse step can record the reason and leave in one statement.
bool HidReport::fail(const QString &why)
{
    m_error = why;
    return false;
}

// what the items read so far leave for the next one
struct HidReport::ParseState
{
    Globals globals;
    QVector<Globals> globalStack;
    Locals locals;
    QVector<int> openCollections; // node index of each open collection, innermost last
    // bits used so far in each report, by type and report id
    QVector<int> reportBits = QVector<int>(3 * 256, 0);
};

// one short item: its tag, its data (read unsigned and signed) and where it stood
struct HidReport::Item
{
    int tag = 0;
    int size = 0;
    quint32 value = 0;
    qint64 signedValue = 0;
    int at = 0;
};

bool HidReport::parse(const QByteArray &descriptor)
{
    if (descriptor.isEmpty())
        return fail(QStringLiteral("empty report descriptor"));
    if (descriptor.size() > MaxDescriptorSize)
        return fail(QStringLiteral("report descriptor of %1 bytes, more than %2")
                        .arg(descriptor.size())
                        .arg(MaxDescriptorSize));

    const auto *d = reinterpret_cast<const uchar *>(descriptor.constData());
    const int n = descriptor.size();
    ParseState state;

    int pos = 0;
    while (pos < n) {
        const uchar prefix = d[pos];
        // This test has to come before the short item decoding, which would take 0xFE for a
        // reserved item with two data bytes. The item FE 02 10 AA BB is skipped as 3 + 2 = 5
        // bytes.
        if (prefix == 0xFE) { // long item: data size, tag, data
            if (pos + 3 > n)
                return fail(QStringLiteral("long item cut off at byte %1").arg(pos));
            const int size = d[pos + 1];
            if (pos + 3 + size > n)
                return fail(QStringLiteral("long item cut off at byte %1").arg(pos));
            pos += 3 + size;
            continue;
        }
        const int sizeCode = prefix & 3;
        Item item;
        // Size code 3 means four bytes; the others mean themselves. Prefix 0x75 gives size 1, type
        // 1 (global) and tag 7, the report size.
        item.size = sizeCode == 3 ? 4 : sizeCode;
        const int type = (prefix >> 2) & 3;
        item.tag = prefix >> 4;
        const int size = item.size;
        // Checked before any data byte is read, so the loop below stays inside the descriptor.
        if (pos + 1 + size > n)
            return fail(QStringLiteral("item cut off at byte %1").arg(pos));
        quint32 value = 0;
        for (int i = 0; i < size; ++i)
            value |= quint32(d[pos + 1 + i]) << (8 * i);
        qint64 signedValue = value;
        // Sign extension from the item's own width: one byte 0x81 is 129 unsigned and 129 - 256 =
        // -127 signed.
        if (size > 0 && size < 4 && (value & (1u << (size * 8 - 1))))
            signedValue = qint64(value) - (qint64(1) << (size * 8));
        else if (size == 4)
            signedValue = qint32(value);
        item.value = value;
        item.signedValue = signedValue;
        item.at = pos;
        // Moved on before the item is handled, so items of the reserved type or with unknown tags
        // are simply passed over.
        pos += 1 + size;

        if (type == GlobalItem) {
            if (!globalItem(state, item))
                return false;
        } else if (type == LocalItem) {
            localItem(state, item);
        } else if (type == MainItem) {
            if (!mainItem(state, item))
                return false;
        } // else a reserved item type
    }
    if (!state.openCollections.isEmpty())
        return fail(QStringLiteral("%1 collection(s) not closed").arg(state.openCollections.size()));
    return true;
}

bool HidReport::globalItem(ParseState &state, const Item &item)
{
    Globals &globals = state.globals;
    QVector<Globals> &globalStack = state.globalStack;
    const quint32 value = item.value;
    const int itemAt = item.at;
    switch (item.tag) {
    case 0x0:
        globals.usagePage = quint16(value);
        break;
    case 0x1:
        globals.logicalMin = item.signedValue;
        break;
    case 0x2:
        globals.logicalMaxRaw = value;
        globals.logicalMaxBytes = item.size;
        break;
    case 0x7:
        if (value > quint32(MaxFieldBits))
            return fail(QStringLiteral("report size %1 at byte %2").arg(value).arg(itemAt));
        globals.reportSize = int(value);
        break;
    case 0x8:
        // Id 0 stands for reports without an id. The upper limit also keeps the index into
        // reportBits in range: 2 * 256 + 255 = 767 of 768 entries.
        if (value == 0 || value > 255)
            return fail(QStringLiteral("report id %1 at byte %2").arg(value).arg(itemAt));
        globals.reportId = int(value);
        // Lives outside the globals, so a later pop does not take it back.
        m_usesReportIds = true;
        break;
    case 0x9:
        if (value > quint32(MaxFieldCount))
            return fail(QStringLiteral("report count %1 at byte %2").arg(value).arg(itemAt));
        globals.reportCount = int(value);
        break;
    case 0xA:
        if (globalStack.size() >= MaxGlobalStack)
            return fail(QStringLiteral("push too deep at byte %1").arg(itemAt));
        globalStack.append(globals);
        break;
    case 0xB:
        if (globalStack.isEmpty())
            return fail(QStringLiteral("pop without push at byte %1").arg(itemAt));
        globals = globalStack.takeLast();
        break;
    default:
        break; // physical range, unit: not needed
    }
    return true;
}

void HidReport::localItem(ParseState &state, const Item &item)
{
    Locals &locals = state.locals;
    const int tag = item.tag;
    const quint32 value = item.value;
    LocalUsage usage;
    // Only a four-byte usage carries a page, in its upper half: 0x00080017 is usage 0x17 on page
    // 0x08.
    usage.hasPage = item.size == 4;
    usage.page = quint16(value >> 16);
    const quint16 id = quint16(value & 0xFFFF);
    switch (tag) {
    case 0x0:
        usage.min = usage.max = id;
        locals.usages.append(usage);
        break;
    // Minimum and maximum may come in either order; the range is stored once both are there. If
    // both name a page, the one given with the minimum wins.
    case 0x1:
    case 0x2:
        if (tag == 0x1) {
            locals.haveMin = true;
            locals.pending.min = id;
            if (usage.hasPage) {
                locals.pending.hasPage = true;
                locals.pending.page = usage.page;
            }
        } else {
            locals.haveMax = true;
            locals.pending.max = id;
            if (usage.hasPage && !locals.pending.hasPage) {
                locals.pending.hasPage = true;
                locals.pending.page = usage.page;
            }
        }
        if (locals.haveMin && locals.haveMax) {
            locals.pending.isRange = true;
            // a range upside down names no usage
            if (locals.pending.min <= locals.pending.max)
                locals.usages.append(locals.pending);
            // Starts afresh even after a refused range, so that half of an old pair never joins a
            // new one.
            locals.haveMin = locals.haveMax = false;
            locals.pending = LocalUsage();
        }
        break;
    // The values are not kept; either end of the range is enough to set the flag, and the same
    // goes for the string range below.
    case 0x4:
    case 0x5:
        locals.designatorRange = true;
        break;
    case 0x8:
    case 0x9:
        locals.stringRange = true;
        break;
    default:
        break; // designator and string indices, delimiters
    }
}

bool HidReport::mainItem(ParseState &state, const Item &item)
{
    Globals &globals = state.globals;
    Locals &locals = state.locals;
    QVector<int> &openCollections = state.openCollections;
    const int itemAt = item.at;
    switch (item.tag) {
    case 0xA: // Collection
        if (openCollections.size() >= MaxCollectionDepth)
            return fail(QStringLiteral("collections nested too deep at byte %1").arg(itemAt));
        // Only the first collection names the device's usage. If it was given a range, the lowest
        // usage counts.
        if (m_collections == 0 && !locals.usages.isEmpty()) {
            const LocalUsage &first = locals.usages.first();
            m_usagePage = first.hasPage ? first.page : globals.usagePage;
            m_usage = first.min;
        } else if (m_collections == 0) {
            m_usagePage = globals.usagePage;
        }
        // The node index is the count before this collection. Closing does not give numbers back:
        // open, open, close, open yields 0, 1 and 2.
        openCollections.append(m_collections++);
        break;
    case 0xC: // End Collection
        if (openCollections.isEmpty())
            return fail(QStringLiteral("end of a collection never opened at byte %1").arg(itemAt));
        openCollections.removeLast();
        break;
    case 0x8:
    case 0x9:
    case 0xB:
        if (!dataItem(state, item))
            return false;
        break;
    default:
        break;
    }
    // Done for unknown main items too, so usages can never leak into a later field.
    locals.clear();
    return true;
}

// Input, Output or Feature: its bits in the report, and the buttons or values it carries
bool HidReport::dataItem(ParseState &state, const Item &item)
{
    const Globals &globals = state.globals;
    Locals &locals = state.locals;
    const int tag = item.tag;
    const quint32 value = item.value;
    const int itemAt = item.at;
    // A field outside any collection is counted under node 0.
    const quint16 linkCollection = quint16(state.openCollections.isEmpty() ? 0 : state.openCollections.last());
    const ReportType reportType = tag == 0x8 ? Input : tag == 0x9 ? Output : Feature;
    // Cannot overflow an int: the limits allow at most 256 * 12288 = 3145728 bits.
    const int bits = globals.reportSize * globals.reportCount;
    // Each type and id has its own running position, so the descriptor may switch between reports
    // and come back. Being a reference, it also moves past padding: three 1-bit buttons and 5
    // constant bits put the next field at bit 8.
    int &used = state.reportBits[reportType * 256 + globals.reportId];
    const int offset = used;
    used += bits;
    // Rounded up to whole bytes, plus one for the report id: 8 bits give 2 bytes, 9 bits give 3.
    const int length = (used + 7) / 8 + 1;
    if (length > MaxReportLength)
        return fail(QStringLiteral("report of more than %1 bytes at byte %2").arg(MaxReportLength).arg(itemAt));
    // Has to precede the return for constant fields, since padding lengthens the report as well.
    m_reportLength[reportType] = std::max(m_reportLength[reportType], length);
    if (value & 0x1)
        return true; // constant: padding
    const bool isArray = !(value & 0x2);
    const bool isAbsolute = !(value & 0x4);

    Field field;
    field.type = reportType;
    field.reportId = quint8(globals.reportId);
    field.bitOffset = offset;
    field.size = globals.reportSize;
    field.count = globals.reportCount;
    field.isArray = isArray;
    field.logicalMin = globals.logicalMin;
    field.logicalMax = globals.logicalMax();
    // One entry with usage 0 keeps the run list from being empty, so the field still shows up in
    // the caps.
    if (locals.usages.isEmpty()) {
        LocalUsage none;
        locals.usages.append(none);
    }
    quint32 total = 0;
    for (const LocalUsage &usage : qAsConst(locals.usages)) {
        UsageRun run;
        // A usage without its own page takes the page in force at this main item, even if that
        // page was set after the usage.
        run.page = usage.hasPage ? usage.page : globals.usagePage;
        run.min = usage.min;
        run.max = usage.max;
        field.runs.append(run);
        // Running totals let a position be searched for: the runs 1 to 3 and 7 get the ends 3 and
        // 4.
        total += quint32(usage.max - usage.min) + 1;
        field.runEnds.append(total);
    }
    // A variable field of more than one bit per entry counts as a value and never enters
    // m_buttons.
    const bool isButton = isArray || globals.reportSize == 1;
    if (isButton) {
        for (const LocalUsage &usage : qAsConst(locals.usages)) {
            ButtonCaps caps;
            caps.usagePage = usage.hasPage ? usage.page : globals.usagePage;
            caps.reportId = field.reportId;
            caps.isRange = usage.isRange;
            caps.isStringRange = locals.stringRange;
            caps.isDesignatorRange = locals.designatorRange;
            caps.isAbsolute = isAbsolute;
            caps.usageMin = usage.min;
            caps.usageMax = usage.max;
            caps.linkCollection = linkCollection;
            m_buttonCaps[reportType].append(caps);
        }
        // Fields without bits appear in the caps only. Code that goes through m_buttons can rely
        // on a size of at least 1, which the sign shift in pressedUsages needs.
        if (field.size > 0 && field.count > 0)
            m_buttons.append(field);
    } else {
        m_valueCaps[reportType] += locals.usages.size();
    }
    m_dataIndices[reportType] += int(total);
    return true;
}

const HidReport::UsageRun *HidReport::runOf(const Field &field, quint32 n, quint16 *usage) const
{
    const quint32 total = usageCount(field);
    if (total == 0)
        return nullptr;
    // With runs 1 to 3 and 7 (ends 3 and 4), position 2 gives usage 3, position 3 gives 7, and
    // position 9 is pulled back to 3 and gives 7 too.
    if (n >= total)
        n = total - 1;
    // The first end greater than n belongs to the run that holds position n.
    const auto it = std::upper_bound(field.runEnds.cbegin(), field.runEnds.cend(), n);
    const int index = int(it - field.runEnds.cbegin());
    const quint32 start = index == 0 ? 0 : field.runEnds.at(index - 1);
    const UsageRun &run = field.runs.at(index);
    *usage = quint16(run.min + (n - start));
    return &run;
}

HidReport::Status HidReport::pressedUsages(quint16 page, const QByteArray &report,
                                           QVector<quint16> *usages, int room) const
{
    usages->clear();
    if (report.isEmpty())
        return InvalidReportLength;
    // Without report ids the data starts at the first byte, and id 0 matches the fields, whose id
    // then stays 0.
    const int start = m_usesReportIds ? 1 : 0;
    const quint8 id = m_usesReportIds ? quint8(report.at(0)) : 0;
    const auto *data = reinterpret_cast<const uchar *>(report.constData()) + start;
    const int length = report.size() - start;
    const qint64 available = qint64(length) * 8;

    bool onPage = false;
    bool inThisReport = false;
    bool tooMany = false;
    // Usage 0 means no button. Repeats are dropped before the room is checked, so they do not use
    // it up.
    auto add = [&](quint16 usage) {
        if (usage == 0 || usages->contains(usage))
            return;
        if (usages->size() >= room)
            tooMany = true;
        else
            usages->append(usage);
    };
    for (const Field &field : m_buttons) {
        if (field.type != Input)
            continue;
        // The page is looked at before the id so that the result can tell a page without buttons
        // from a page whose buttons sit in another report.
        if (std::none_of(field.runs.cbegin(), field.runs.cend(), [page](const UsageRun &r) { return r.page == page; }))
            continue;
        onPage = true;
        if (field.reportId != id)
            continue;
        inThisReport = true;
        for (int i = 0; i < field.count; ++i) {
            const qint64 bit = field.bitOffset + qint64(i) * field.size;
            if (bit >= available)
                break;
            quint16 usage = 0;
            const UsageRun *run = nullptr;
            if (field.isArray) {
                qint64 value = readBits(data, length, bit, field.size);
                if (field.logicalMin < 0 && field.size < 32 && (value & (qint64(1) << (field.size - 1))))
                    value -= qint64(1) << field.size;
                // A value outside the logical range is how an array entry says that nothing is
                // pressed, such as 0 where the range starts at 1.
                if (value < field.logicalMin || value > field.logicalMax)
                    continue;
                // The list position counts from the logical minimum: with minimum 1 and usages
                // 0x20 to 0x2F, value 3 is position 2 and usage 0x22.
                const qint64 index = value - field.logicalMin;
                // Must be checked here because runOf would turn a position past the list into the
                // last usage and report a button nobody pressed.
                if (index >= qint64(usageCount(field)))
                    continue;
                run = runOf(field, quint32(index), &usage);
            } else {
                if (!readBits(data, length, bit, 1))
                    continue;
                // In a variable field the entry's place picks the usage. Entries past the end of
                // the list share the last one.
                run = runOf(field, quint32(i), &usage);
            }
            // One field may mix usages of several pages, so the page of the run found decides.
            if (run && run->page == page)
                add(usage);
        }
    }
    if (!onPage)
        return UsageNotFound;
    if (!inThisReport)
        return IncompatibleReportId;
    // Even when there are too many, the list holds the first ones found, up to room.
    return tooMany ? BufferTooSmall : Success;
}

// Only adds usages to what the report already holds; to turn a light off, start from a zeroed
// report and leave its usage out.
int HidReport::setUsages(quint16 page, const QVector<quint16> &usages, QByteArray *report) const
{
    if (report->isEmpty())
        return 0;
    const quint8 id = quint8(report->at(0));
    // The id byte is there even without report ids, unlike in pressedUsages.
    auto *data = reinterpret_cast<uchar *>(report->data()) + 1;
    const int length = report->size() - 1;
    const qint64 available = qint64(length) * 8;
    int set = 0;
    for (quint16 usage : usages) {
        bool done = false;
        for (const Field &field : m_buttons) {
            if (done)
                break;
            if (field.type != Output || field.reportId != id)
                continue;
            // where the usage stands in the field's list
            qint64 index = -1;
            // Counts the usages in the runs passed so far: with runs 1 to 3 and 7, usage 7 is
            // found at start 3 and gets index 3.
            quint32 start = 0;
            for (int r = 0; r < field.runs.size(); ++r) {
                const UsageRun &run = field.runs.at(r);
                if (run.page == page && usage >= run.min && usage <= run.max) {
                    index = start + (usage - run.min);
                    break;
                }
                start = field.runEnds.at(r);
            }
            if (index < 0)
                continue;
            if (field.isArray) {
                const qint64 value = field.logicalMin + index;
                if (value > field.logicalMax)
                    continue;
                // An entry that reads 0 is taken as free, so usages set earlier keep their places.
                // With no free entry the search goes on in the next field.
                for (int i = 0; i < field.count && !done; ++i) {
                    const qint64 bit = field.bitOffset + qint64(i) * field.size;
                    if (bit >= available)
                        break;
                    if (readBits(data, length, bit, field.size) == 0) {
                        writeBits(data, length, bit, field.size, quint32(value));
                        done = true;
                    }
                }
            } else if (index < field.count) {
                // Variable fields in m_buttons are one bit wide, so writing a single bit sets the
                // usage.
                const qint64 bit = field.bitOffset + index * field.size;
                if (bit < available) {
                    writeBits(data, length, bit, 1, 1);
                    done = true;
                }
            }
        }
        if (done)
            ++set;
    }
    return set;
}
