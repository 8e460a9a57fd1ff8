#pragma once
// The reports of a HID device as its report descriptor lays them out: which buttons and lights
// each input and output report carries, how long the reports are, which buttons an input report
// says are pressed, and how to set lights into an output report.
//
// Descriptors and input reports come from the device and are not trusted: a descriptor longer
// than the kernel's largest (4096 bytes), or one that lays out a report longer than 4096 bytes,
// does not parse, and nothing here reads outside the bytes it is given.

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

class HidReport
{
public:
    enum ReportType { Input = 0, Output = 1, Feature = 2 };

    // What a pressed-usage or set-usage call found, as a number for the log.
    enum Status {
        Success = 0,
        UsageNotFound = 1,        // no report of this type has buttons on the page
        IncompatibleReportId = 2, // the page has buttons, but not in the report with this id
        InvalidReportLength = 3,  // an empty report
        BufferTooSmall = 4,       // more usages pressed than the caller has room for
    };

    static constexpr int MaxDescriptorSize = 4096;
    static constexpr int MaxReportLength = 4096;

    // A button, or a run of buttons, of one report: a usage or a usage range on one page.
    struct ButtonCaps
    {
        quint16 usagePage = 0;
        quint8 reportId = 0;
        bool isAlias = false;
        bool isRange = false;
        bool isStringRange = false;
        bool isDesignatorRange = false;
        bool isAbsolute = false;
        quint16 usageMin = 0; // the usage itself when not a range
        quint16 usageMax = 0;
        quint16 linkCollection = 0;
    };

    HidReport() = default;
    explicit HidReport(const QByteArray &descriptor);

    bool isValid() const { return m_valid; }
    // why the descriptor did not parse
    QString error() const { return m_error; }

    // usage page and usage of the first top-level collection
    quint16 usagePage() const { return m_usagePage; }
    quint16 usage() const { return m_usage; }
    bool usesReportIds() const { return m_usesReportIds; }
    // the longest report of a type in bytes, counting the report id byte (there even without
    // report ids); 0 when the device has no report of that type
    int reportLength(ReportType type) const { return m_reportLength[type]; }
    int linkCollectionNodes() const { return m_collections; }
    QVector<ButtonCaps> buttonCaps(ReportType type) const { return m_buttonCaps[type]; }
    int valueCapsCount(ReportType type) const { return m_valueCaps[type]; }
    int dataIndices(ReportType type) const { return m_dataIndices[type]; }

    // The usages of page pressed in an input report as the device delivered it: its first byte is
    // the report id when the device uses report ids, else the report has no id byte. Bits past the
    // end of a short report count as not pressed. At most room usages are returned.
    Status pressedUsages(quint16 page, const QByteArray &report, QVector<quint16> *usages,
                         int room = 32) const;

    // Sets the given usages of page into an output report whose first byte is its report id (0
    // without report ids) and returns how many it set; a usage that does not belong to that report
    // is left out.
    int setUsages(quint16 page, const QVector<quint16> &usages, QByteArray *report) const;

private:
    struct UsageRun
    {
        quint16 page = 0;
        quint16 min = 0;
        quint16 max = 0;
    };
    // one main item with data: count fields of size bits from bitOffset of its report's data
    struct Field
    {
        ReportType type = Input;
        quint8 reportId = 0;
        int bitOffset = 0;
        int size = 0;
        int count = 0;
        bool isArray = false;
        qint64 logicalMin = 0;
        qint64 logicalMax = 0;
        QVector<UsageRun> runs;
        QVector<quint32> runEnds; // usages before the end of each run
    };

    struct ParseState;
    struct Item;
    bool parse(const QByteArray &descriptor);
    // the items by their type; false (with the error set) when the descriptor does not parse
    bool globalItem(ParseState &state, const Item &item);
    void localItem(ParseState &state, const Item &item);
    bool mainItem(ParseState &state, const Item &item);
    bool dataItem(ParseState &state, const Item &item);
    bool fail(const QString &why);
    quint32 usageCount(const Field &field) const { return field.runEnds.isEmpty() ? 0 : field.runEnds.last(); }
    // the n-th usage of a field's list (the last one for every field past its end)
    const UsageRun *runOf(const Field &field, quint32 n, quint16 *usage) const;

    bool m_valid = false;
    QString m_error;
    quint16 m_usagePage = 0;
    quint16 m_usage = 0;
    bool m_usesReportIds = false;
    int m_reportLength[3] = {0, 0, 0};
    int m_collections = 0;
    QVector<ButtonCaps> m_buttonCaps[3];
    int m_valueCaps[3] = {0, 0, 0};
    int m_dataIndices[3] = {0, 0, 0};
    QVector<Field> m_buttons; // the fields that are buttons, in descriptor order
};
