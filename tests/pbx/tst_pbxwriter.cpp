/*
 * Checks the XML that PBXWriter subclasses produce byte for byte: declaration, four-space
 * indentation, escaping and final newline. The code page is shared state set through PBXInfo, and
 * a writer keeps the one in force when it was constructed, so each test sets the page before it
 * creates its writer. Fixed documents are built in a data function and compared later, while
 * request values go through ProbeWriter, which drives the protected steps of the base class in the
 * order a real request needs.
 */
#include "logtagwriter.h"
#include "pbxinfo.h"
#include "streamtagwriter.h"

#include <QTest>
#include <QTextCodec>
#include <QXmlStreamWriter>

namespace {
// a writer of a made-up module with a value, to see encoding and escaping of request values
class ProbeWriter : public PBXWriter
{
public:
    void writeBegining() override
    {
        // The base call comes first because it opens the VEXIL envelope; the module element must
        // become its child.
        PBXWriter::writeBegining();
        xml().writeStartElement(QStringLiteral("SMS"));
    }
    // Builds one whole request: envelope and module, request element with its CId, the fields,
    // then finishMessage() to close what is still open before the bytes are taken.
    QByteArray writeValue(uint cId, const QString &value)
    {
        writeBegining();
        writeRequestStart(QStringLiteral("Send_REQ"), cId);
        xml().writeTextElement(QStringLiteral("Text"), value);
        // An element without content has to come out as <Flag/>, not as a start and end pair.
        xml().writeEmptyElement(QStringLiteral("Flag"));
        finishMessage();
        return document();
    }
};
} // namespace

class tst_PBXWriter : public QObject
{
    Q_OBJECT
private slots:
    void init() { PBXInfo::setCodePage(QStringLiteral("IBM852")); }
    // init() runs only before a test, so the page set by the last one would otherwise stay in
    // force.
    void cleanupTestCase() { PBXInfo::setCodePage(QStringLiteral("IBM852")); }

    void documents_data();
    void documents();
    void valuesInCodePage_data();
    void valuesInCodePage();
    void writerKeepsCodePageOfItsCreation();
    void documentsAreIndependent();
    void unknownCodePageFallsBackToUtf8();
};

void tst_PBXWriter::documents_data()
{
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QByteArray>("expected");
    // Qt Test calls a data function before init(), so the page must be set here, ahead of both
    // writers.
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    StreamTagWriter stream;
    LogTagWriter log;
    QTest::newRow("greeting") << stream.writeGet()
                              << QByteArray("<?xml version=\"1.0\" encoding=\"IBM852\"?>\n"
                                            "<VEXIL>\n"
                                            "    <Stream>\n"
                                            "        <Get>\n"
                                            "            <UTF8/>\n"
                                            "        </Get>\n"
                                            "    </Stream>\n"
                                            "</VEXIL>\n");
    // Reuses the writer of the row above, so a leftover of the greeting would show up here.
    QTest::newRow("watchdog probe") << stream.writeWDTest()
                                    << QByteArray("<?xml version=\"1.0\" encoding=\"IBM852\"?>\n"
                                                  "<VEXIL>\n"
                                                  "    <Stream>\n"
                                                  "        <WDTest/>\n"
                                                  "    </Stream>\n"
                                                  "</VEXIL>\n");
    QTest::newRow("logout, id only") << log.writeLogout(17)
                                     << QByteArray("<?xml version=\"1.0\" encoding=\"IBM852\"?>\n"
                                                   "<VEXIL>\n"
                                                   "    <Log>\n"
                                                   "        <Logout>\n"
                                                   "            <CId>17</CId>\n"
                                                   "        </Logout>\n"
                                                   "    </Log>\n"
                                                   "</VEXIL>\n");
}

// The writers are gone by now; each row holds its own copy of the bytes.
void tst_PBXWriter::documents()
{
    QFETCH(QByteArray, actual);
    QFETCH(QByteArray, expected);
    QCOMPARE(actual, expected);
}

void tst_PBXWriter::valuesInCodePage_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QByteArray>("text");
    // "Żółć & <x>" in each encoding, escaped
    QTest::newRow("IBM852") << "IBM852" << QByteArray("\xbd\xa2\x88\x86 &amp; &lt;x&gt;");
    // The four Polish letters take two bytes each here and one each in IBM852; the escaped ASCII
    // part is the same in both.
    QTest::newRow("UTF-8") << "UTF-8" << QByteArray("\xc5\xbb\xc3\xb3\xc5\x82\xc4\x87 &amp; &lt;x&gt;");
}

void tst_PBXWriter::valuesInCodePage()
{
    QFETCH(QString, codePage);
    QFETCH(QByteArray, text);
    PBXInfo::setCodePage(codePage);
    ProbeWriter writer;
    const QByteArray doc = writer.writeValue(3, QString::fromUtf8("\xc5\xbb\xc3\xb3\xc5\x82\xc4\x87 & <x>"));
    QCOMPARE(doc, QByteArray("<?xml version=\"1.0\" encoding=\"") + codePage.toLatin1() + "\"?>\n"
                      "<VEXIL>\n"
                      "    <SMS>\n"
                      "        <Send_REQ>\n"
                      "            <CId>3</CId>\n"
                      "            <Text>" + text + "</Text>\n"
                      "            <Flag/>\n"
                      "        </Send_REQ>\n"
                      "    </SMS>\n"
                      "</VEXIL>\n");
}

// The page changes between the two constructions, and both writers write only afterwards, so a
// page looked up at writing time would give UTF-8 twice.
void tst_PBXWriter::writerKeepsCodePageOfItsCreation()
{
    StreamTagWriter before;
    PBXInfo::setCodePage(QStringLiteral("UTF-8"));
    StreamTagWriter after;
    QVERIFY(before.writeGet().startsWith("<?xml version=\"1.0\" encoding=\"IBM852\"?>"));
    QVERIFY(after.writeGet().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

void tst_PBXWriter::documentsAreIndependent()
{
    LogTagWriter writer;
    const QByteArray first = writer.writeLogout(1);
    const QByteArray second = writer.writeLogout(2);
    // A buffer not emptied between calls would hold both documents and give a count of 2.
    QCOMPARE(second.count("<VEXIL>"), 1);
    QCOMPARE(second.count("<?xml"), 1);
    QVERIFY(!second.contains("<CId>1</CId>"));
    // Apart from the id the two must be identical. The copy is needed because replace() edits in
    // place and second is const.
    QCOMPARE(QByteArray(second).replace("<CId>2<", "<CId>1<"), first);
}

// The declaration must name the encoding used as fallback, not the unknown name that was set.
void tst_PBXWriter::unknownCodePageFallsBackToUtf8()
{
    PBXInfo::setCodePage(QStringLiteral("NO-SUCH-CODEPAGE"));
    StreamTagWriter writer;
    QVERIFY(writer.writeWDTest().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

QTEST_GUILESS_MAIN(tst_PBXWriter)
#include "tst_pbxwriter.moc"
