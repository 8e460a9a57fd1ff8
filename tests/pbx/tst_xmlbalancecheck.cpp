#include "xmlbalancecheck.h"

#include <QScopeGuard>
#include <QTest>
#include <QXmlStreamReader>

#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

class tst_XmlBalanceCheck : public QObject
{
    Q_OBJECT
private slots:
    void depth_data();
    void depth();
    void thirdPartyName_data();
    void thirdPartyName();
    void utf8Bytes_data();
    void utf8Bytes();
    void everyPlaceInARun();
    void everyCutOfAFrame();
};

void tst_XmlBalanceCheck::depth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("depth");
    // whether the lexical pass alone judges the frame's UTF-8 bytes whole
    QTest::addColumn<bool>("plain");
    QTest::newRow("frame") << "<VEXIL><Log><A>1</A><B/></Log></VEXIL>" << 0 << true;
    QTest::newRow("declaration, white space, empty tags")
        << "<?xml version=\"1.0\"?>\n<VEXIL >\n <Log><A /><B\t/></Log>\n</VEXIL\n>" << 0 << false;
    QTest::newRow("markup in comment and CDATA")
        << "<VEXIL><!-- <a> --><T><![CDATA[</T><x>]]></T></VEXIL>" << 0 << true;
    QTest::newRow("'>' and '/' in attribute values") << "<VEXIL a=\"x>/\" b='/>'><T/></VEXIL>" << 0 << true;
    QTest::newRow("text with '>'") << "<VEXIL><T>a > b</T></VEXIL>" << 0 << true;
    QTest::newRow("end tag missing") << "<VEXIL><SMS><Text>a</Text></VEXIL>" << 2 << false;
    QTest::newRow("end tags crossed") << "<VEXIL><SMS><Text>a</SMS></Text></VEXIL>" << 3 << false;
    QTest::newRow("end tag by another name") << "<VEXIL><A></B></VEXIL>" << 2 << false;
    QTest::newRow("prefix of the open name") << "<VEXIL><Abc></Ab></VEXIL>" << 2 << false;
    QTest::newRow("stray end tag") << "<VEXIL></VEXIL></X>" << 1 << false;
    QTest::newRow("cut-off tag") << "<VEXIL><A" << 1 << false;
    QTest::newRow("cut-off comment") << "<VEXIL><!-- </VEXIL>" << 1 << false;
    QTest::newRow("lone '<' at the end") << "<VEXIL></VEXIL><" << 1 << false;
    QTest::newRow("nameless tag") << "<VEXIL><></></VEXIL>" << 1 << false;
    QTest::newRow("empty text: no codec decoded the frame") << "" << 0 << false;
    // what the XML reader rejects, balanced or not
    QTest::newRow("undefined entity") << "<VEXIL><Log><B>&nope;</B></Log></VEXIL>" << 3 << false;
    QTest::newRow("attribute without quotes") << "<VEXIL><Log a=1></Log></VEXIL>" << 1 << false;
    QTest::newRow("document type inside the root") << "<VEXIL><!DOCTYPE V []><Log/></VEXIL>" << 1 << false;
    QTest::newRow("an entity declared by the frame")
        << "<VEXIL><!DOCTYPE V [<!ENTITY a \"x\">]><Log>&a;</Log></VEXIL>" << 1 << false;
    QTest::newRow("text outside the root") << "<VEXIL></VEXIL>tail" << 1 << false;
    QTest::newRow("second root") << "<VEXIL/><VEXIL/>" << 1 << false;
    QTest::newRow("attribute given twice") << "<VEXIL><A b='1' b='2'/></VEXIL>" << 1 << false;
    QTest::newRow("attributes without space between") << "<VEXIL><A b='1'c='2'/></VEXIL>" << 1 << false;
    QTest::newRow("'<' in an attribute value") << "<VEXIL a=\"<\"/>" << 1 << false;
    QTest::newRow("prefix without its namespace") << "<VEXIL><x:A/></VEXIL>" << 1 << false;
    QTest::newRow("']]>' in text") << "<VEXIL><T>a]]>b</T></VEXIL>" << 2 << false;
    QTest::newRow("'--' inside a comment") << "<VEXIL><!-- a -- b --></VEXIL>" << 1 << false;
    QTest::newRow("name starting with a digit") << "<VEXIL><3PTY/></VEXIL>" << 1 << false;
    QTest::newRow("control character") << QString("<VEXIL><T>a\x01</T></VEXIL>") << 2 << false;
    // beyond plain frames, what the XML reader accepts
    QTest::newRow("character references") << "<VEXIL><T>&#65;&#x42;</T></VEXIL>" << 0 << false;
    // (its UTF-8 has a replacement in its place)
    QTest::newRow("lone surrogate") << QString("<VEXIL><T>a") + QChar(0xd83d) + "</T></VEXIL>" << 0 << true;
    QTest::newRow("declared namespace") << "<VEXIL xmlns:x=\"urn:a\"><x:A/></VEXIL>" << 0 << false;
    QTest::newRow("surrogate pair, own entities in attributes")
        << QString("<VEXIL a='&lt;&amp;'><T>") + QChar(0xd83d) + QChar(0xde42) + "</T></VEXIL>" << 0 << true;
}

void tst_XmlBalanceCheck::depth()
{
    QFETCH(QString, text);
    QFETCH(int, depth);
    QFETCH(bool, plain);
    QCOMPARE(XmlBalanceCheck::unbalancedDepth(text), depth);
    // the frame's bytes as they came: never judged whole where the reader stops
    QCOMPARE(XmlBalanceCheck::isPlainAndWhole(text.toUtf8(), true), plain);
    if (text.toLatin1() == text.toUtf8())
        QCOMPARE(XmlBalanceCheck::isPlainAndWhole(text.toLatin1(), false), plain);
}

// The PBX's element name "3PTY" (no XML name) is judged as the reader will see it after its
// rename, and only frames that may hold it are named for the rename.
void tst_XmlBalanceCheck::thirdPartyName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("mayHold");
    // asked without the rename, where a tag of that name is no XML
    QTest::addColumn<bool>("plainAsIs");
    QTest::newRow("element") << QByteArray("<VEXIL><Calls><3PTY>1</3PTY></Calls></VEXIL>") << true << true << false;
    QTest::newRow("empty element") << QByteArray("<VEXIL><3PTY/></VEXIL>") << true << true << false;
    QTest::newRow("longer name") << QByteArray("<VEXIL><3PTYx >1</3PTYx></VEXIL>") << true << true << false;
    QTest::newRow("as text") << QByteArray("<VEXIL><A>3PTY &lt;3PTY</A></VEXIL>") << true << false << true;
    QTest::newRow("in a comment") << QByteArray("<VEXIL><!-- <3PTY> --></VEXIL>") << true << true << true;
    QTest::newRow("in CDATA") << QByteArray("<VEXIL><A><![CDATA[</3PTY>]]></A></VEXIL>") << true << true << true;
    QTest::newRow("end tag missing") << QByteArray("<VEXIL><3PTY>1</VEXIL>") << false << true << false;
    QTest::newRow("end tag of another name") << QByteArray("<VEXIL><3PTY>1</3PTYx></VEXIL>") << false << true << false;
    QTest::newRow("other name of a digit") << QByteArray("<VEXIL><3PTX/></VEXIL>") << false << false << false;
    QTest::newRow("attribute name") << QByteArray("<VEXIL><A 3PTY='1'/></VEXIL>") << false << false << false;
}

void tst_XmlBalanceCheck::thirdPartyName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, plain);
    QFETCH(bool, mayHold);
    QFETCH(bool, plainAsIs);
    for (const bool utf8 : {true, false}) {
        bool held = !mayHold;
        QCOMPARE(XmlBalanceCheck::isPlainAndWhole(bytes, utf8, &held), plain);
        if (plain)
            QCOMPARE(held, mayHold);
        QCOMPARE(XmlBalanceCheck::isPlainAndWhole(bytes, utf8), plainAsIs);
    }
}

// The bytes of UTF-8 as they came: a frame the check takes is well-formed UTF-8 throughout (the
// reader of plain frames counts on it), in text, attribute values, comments and CDATA alike.
void tst_XmlBalanceCheck::utf8Bytes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("plain");
    QTest::newRow("two, three and four bytes") << QByteArray("\xc5\xbb\xc3\xb3\xc5\x82\xe2\x82\xac \xf0\x9f\x98\x80") << true;
    QTest::newRow("the first and last of each length")
        << QByteArray("\xc2\x80\xdf\xbf\xe0\xa0\x80\xe1\x80\x80\xec\xbf\xbf\xee\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf")
        << true;
    QTest::newRow("overlong of two bytes") << QByteArray("over\xc0\x80long") << false;
    QTest::newRow("overlong '<'") << QByteArray("\xc0\xbc") << false;
    QTest::newRow("overlong of three bytes") << QByteArray("\xe0\x80\xaf") << false;
    QTest::newRow("overlong of four bytes") << QByteArray("\xf0\x8f\xbf\xbf") << false;
    QTest::newRow("lone continuation") << QByteArray("lone\x80") << false;
    QTest::newRow("lead without its continuation") << QByteArray("\xc5 ") << false;
    QTest::newRow("sequence cut by the tag") << QByteArray("cut\xe2\x82") << false;
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("lead of five bytes") << QByteArray("\xf8\x88\x80\x80\x80") << false;
    QTest::newRow("byte 0xff") << QByteArray("\xff") << false;
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("U+FFFE") << QByteArray("\xef\xbf\xbe") << false;
}

void tst_XmlBalanceCheck::utf8Bytes()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, plain);
    const QList<QByteArray> frames{"<VEXIL><T>" + text + "</T></VEXIL>", "<VEXIL><T a='" + text + "'/></VEXIL>",
                                   "<VEXIL><!--" + text + "--></VEXIL>", "<VEXIL><T><![CDATA[" + text + "]]></T></VEXIL>"};
    for (const QByteArray &frame : frames) {
        QCOMPARE(XmlBalanceCheck::isPlainAndWhole(frame, true), plain);
        // what the check takes, the XML reader reads to its end
        if (plain) {
            QXmlStreamReader xml(frame);
            while (!xml.atEnd())
                xml.readNext();
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        }
        // in a code page of one byte every byte is a character
        QVERIFY(XmlBalanceCheck::isPlainAndWhole(frame, false));
    }
}

// A unit that ends plain text is found wherever it stands in a run of text, with runs of every
// length before and after it, and the units that do not end it are taken there too.
void tst_XmlBalanceCheck::everyPlaceInARun()
{
    const struct
    {
        QByteArray bytes;
        bool plain;
    } stops[] = {{"\x01", false}, {"\x1f", false}, {"<", false}, {"&", false}, {"&nope;", false}, {"]]>", false},
                 {"]", true},      {"\t", true},    {" ", true}, {"\x7f", true}, {"&amp;", true},  {"\xc3\xb3", true},
                 {"\x80", false},  {"\xff", false}, {"\xed\xa0\x80", false}};
    for (const auto &stop : stops) {
        for (int before = 0; before <= 17; ++before) {
            for (int after = 0; after <= 9; ++after) {
                const QByteArray frame = "<VEXIL><T>" + QByteArray(before, 'a') + stop.bytes + QByteArray(after, 'b')
                                         + "</T></VEXIL>";
                QVERIFY2(XmlBalanceCheck::isPlainAndWhole(frame, true) == stop.plain, frame.toHex().constData());
            }
        }
    }
}

// A frame cut anywhere is never whole, and the check reads nothing past the cut: each cut ends
// where the memory it lies in ends, before a page that cannot be read.
void tst_XmlBalanceCheck::everyCutOfAFrame()
{
    const long page = sysconf(_SC_PAGESIZE);
    void *area = mmap(nullptr, size_t(2 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    QVERIFY(area != MAP_FAILED);
    const auto unmap = qScopeGuard([&] { munmap(area, size_t(2 * page)); });
    char *const end = static_cast<char *>(area) + page;
    QCOMPARE(mprotect(end, size_t(page), PROT_NONE), 0);
    const QByteArray frames[] = {
        "<VEXIL><Sync><Row><Name>Kowalski J\xc3\xb3zef</Name><Type a='1' b=\"&amp;\"/></Row></Sync></VEXIL>",
        "<VEXIL>\n  <Calls><CR>12</CR><!-- c --><T><![CDATA[x<y]]></T></Calls>\n</VEXIL>\n",
        "<VEXIL><Abcdefghijklmnop>text of some length</Abcdefghijklmnop></VEXIL>"};
    for (const QByteArray &frame : frames) {
        for (const bool utf8 : {true, false}) {
            for (int size = 0; size <= frame.size(); ++size) {
                std::memcpy(end - size, frame.constData(), size_t(size));
                const QByteArray cut = QByteArray::fromRawData(end - size, size);
                // (up to the root's end tag, white space after it is no part of it)
                const bool whole = frame.left(size).endsWith("</VEXIL>") || size == frame.size();
                QVERIFY2(XmlBalanceCheck::isPlainAndWhole(cut, utf8) == whole, frame.left(size).constData());
            }
        }
    }
}

QTEST_GUILESS_MAIN(tst_XmlBalanceCheck)
#include "tst_xmlbalancecheck.moc"
