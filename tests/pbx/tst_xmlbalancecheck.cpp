#include "xmlbalancecheck.h"

#include <QTest>

class tst_XmlBalanceCheck : public QObject
{
    Q_OBJECT
private slots:
    void depth_data();
    void depth();
};

void tst_XmlBalanceCheck::depth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("depth");
    QTest::newRow("frame") << "<VEXIL><Log><A>1</A><B/></Log></VEXIL>" << 0;
    QTest::newRow("declaration, white space, empty tags")
        << "<?xml version=\"1.0\"?>\n<VEXIL >\n <Log><A /><B\t/></Log>\n</VEXIL\n>" << 0;
    QTest::newRow("markup in comment and CDATA")
        << "<VEXIL><!-- <a> --><T><![CDATA[</T><x>]]></T></VEXIL>" << 0;
    QTest::newRow("'>' and '/' in attribute values") << "<VEXIL a=\"x>/\" b='/>'><T/></VEXIL>" << 0;
    QTest::newRow("text with '>'") << "<VEXIL><T>a > b</T></VEXIL>" << 0;
    QTest::newRow("end tag missing") << "<VEXIL><SMS><Text>a</Text></VEXIL>" << 2;
    QTest::newRow("end tags crossed") << "<VEXIL><SMS><Text>a</SMS></Text></VEXIL>" << 3;
    QTest::newRow("end tag by another name") << "<VEXIL><A></B></VEXIL>" << 2;
    QTest::newRow("prefix of the open name") << "<VEXIL><Abc></Ab></VEXIL>" << 2;
    QTest::newRow("stray end tag") << "<VEXIL></VEXIL></X>" << 1;
    QTest::newRow("cut-off tag") << "<VEXIL><A" << 1;
    QTest::newRow("cut-off comment") << "<VEXIL><!-- </VEXIL>" << 1;
    QTest::newRow("lone '<' at the end") << "<VEXIL></VEXIL><" << 1;
    QTest::newRow("nameless tag") << "<VEXIL><></></VEXIL>" << 1;
    QTest::newRow("empty text: no codec decoded the frame") << "" << 0;
    // what the XML reader rejects, balanced or not
    QTest::newRow("undefined entity") << "<VEXIL><Log><B>&nope;</B></Log></VEXIL>" << 3;
    QTest::newRow("attribute without quotes") << "<VEXIL><Log a=1></Log></VEXIL>" << 1;
    QTest::newRow("document type inside the root") << "<VEXIL><!DOCTYPE V []><Log/></VEXIL>" << 1;
    QTest::newRow("an entity declared by the frame")
        << "<VEXIL><!DOCTYPE V [<!ENTITY a \"x\">]><Log>&a;</Log></VEXIL>" << 1;
    QTest::newRow("text outside the root") << "<VEXIL></VEXIL>tail" << 1;
    QTest::newRow("second root") << "<VEXIL/><VEXIL/>" << 1;
    QTest::newRow("attribute given twice") << "<VEXIL><A b='1' b='2'/></VEXIL>" << 1;
    QTest::newRow("attributes without space between") << "<VEXIL><A b='1'c='2'/></VEXIL>" << 1;
    QTest::newRow("'<' in an attribute value") << "<VEXIL a=\"<\"/>" << 1;
    QTest::newRow("prefix without its namespace") << "<VEXIL><x:A/></VEXIL>" << 1;
    QTest::newRow("']]>' in text") << "<VEXIL><T>a]]>b</T></VEXIL>" << 2;
    QTest::newRow("'--' inside a comment") << "<VEXIL><!-- a -- b --></VEXIL>" << 1;
    QTest::newRow("control character") << QString("<VEXIL><T>a\x01</T></VEXIL>") << 2;
    // beyond plain frames, what the XML reader accepts
    QTest::newRow("character references") << "<VEXIL><T>&#65;&#x42;</T></VEXIL>" << 0;
    QTest::newRow("lone surrogate") << QString("<VEXIL><T>a") + QChar(0xd83d) + "</T></VEXIL>" << 0;
    QTest::newRow("declared namespace") << "<VEXIL xmlns:x=\"urn:a\"><x:A/></VEXIL>" << 0;
    QTest::newRow("surrogate pair, own entities in attributes")
        << QString("<VEXIL a='&lt;&amp;'><T>") + QChar(0xd83d) + QChar(0xde42) + "</T></VEXIL>" << 0;
}

void tst_XmlBalanceCheck::depth()
{
    QFETCH(QString, text);
    QFETCH(int, depth);
    QCOMPARE(XmlBalanceCheck::unbalancedDepth(text), depth);
}

QTEST_GUILESS_MAIN(tst_XmlBalanceCheck)
#include "tst_xmlbalancecheck.moc"
