// The plain frames of the synchronisation and of presence read by PlainXmlReader against the same
// streams read by the XML reader alone: two readers, one with the plain path off, fed the same bytes in pieces of
// every size; every record, package, request, signal and log line of both must be the same, in
// the same order. Each case also says whether the plain path should take its frames, so that a
// case never passes because both readers went the same old way.

#include "linkreadtrace.h"

#include <QTest>

namespace {

using LinkReadTrace::readAll;

// Small helpers nest into each other to make whole frames: a contact, call or message goes into a
// row, and rows go into the envelope that records() writes. The data method lists streams of such
// frames, with hand-written ones where the helpers are too regular, and gives each an expected use
// of the plain path. The test method then reads each stream twice per piece size and compares the
// traces entry by entry. The helpers join their arguments in unescaped, so a case must write its
// own entities and may pass broken markup on purpose.
const QByteArray kIbm852Declaration("<?xml version=\"1.0\" encoding=\"IBM852\"?>");
const QByteArray kLatin2Declaration("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>");
const QByteArray kUtf8Declaration("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The rows are not checked, so a case may also put other elements straight under Records_ANS, as
// "empty elements" does with <Row/> and <Id/>.
QByteArray records(const QByteArray &rows, const QByteArray &cId = "7")
{
    return "<VEXIL><Sync><Records_ANS><CId>" + cId + "</CId>" + rows + "</Records_ANS></Sync></VEXIL>";
}

// An empty object leaves the row with its three leading elements only; the DelAll and RowEnd rows
// are made that way.
QByteArray row(const QByteArray &marker, const QByteArray &type, const QByteArray &rowType, const QByteArray &object)
{
    return "<Row><Marker>" + marker + "</Marker><SyncType>" + type + "</SyncType><RowType>" + rowType + "</RowType>"
           + object + "</Row>";
}

// The id is worked into the other values, so a field taken from the wrong contact shows in the
// trace: id 1 gives ExtNo 21, PhoneId 11 and Number +48601. GroupId comes twice and CLIR is empty,
// to cover a repeated element and an empty one in every contact. The extra elements follow the
// phone.
QByteArray contact(const QByteArray &id, const QByteArray &name, const QByteArray &more = QByteArray())
{
    return "<Contact><ContactId>" + id + "</ContactId><Name>" + name + "</Name><ExtNo>2" + id
           + "</ExtNo><Favourite>1</Favourite><Type>User</Type><GroupId>3</GroupId><GroupId>4</GroupId>"
             "<Phone><PhoneId>1" + id + "</PhoneId><Number>+4860" + id + "</Number><Comment>work</Comment>"
             "<CmtType>Work</CmtType><CLIR></CLIR><VIP>1</VIP><DefaultNo>1</DefaultNo><MobilePhone>1</MobilePhone>"
             "</Phone>" + more + "</Contact>";
}

QByteArray call(const QByteArray &id, const QByteArray &more = QByteArray())
{
    return "<HistoryCall><HId>" + id + "</HId><StartTime>2026-01-02 10:11:12</StartTime><HType>InCall</HType>"
           "<CNumber>20" + id + "</CNumber><CName>Caller " + id + "</CName><DurationTime>33</DurationTime>"
           "<Unread>1</Unread><Record>0</Record>" + more + "</HistoryCall>";
}

QByteArray message(const QByteArray &id, const QByteArray &text, const QByteArray &more = QByteArray())
{
    return "<HistoryMsg><MId>" + id + "</MId><Date>2026-01-02 10:11:12</Date><Type>ChatIn</Type>"
           "<Number>20" + id + "@pbx.example\n2</Number><SMSId>s" + id + "</SMSId><Text>" + text + "</Text>"
           "<Status>Sent</Status>" + more + "</HistoryMsg>";
}

} // namespace

class tst_PlainFrames : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the two slots by name: the one ending in _data fills the table, and the other
    // runs once for each row. Renaming one without the other parts them.
    void sameAsTheXmlReader_data();
    void sameAsTheXmlReader();
};

void tst_PlainFrames::sameAsTheXmlReader_data()
{
    QTest::addColumn<QList<QByteArray>>("stream");
    // This speaks for the stream as a whole: true asks that at least one frame goes the plain way,
    // false that none does. A stream marked true may therefore mix in frames that fall back.
    QTest::addColumn<bool>("plain");

    // The group reuses GroupId, Name and Favourite, which also occur in a contact, so the meaning
    // of an element depends on its parent.
    const QByteArray book = records(row("m1", "Book", "AddRow", contact("1", "Anna"))
                                    + row("m2", "Book", "Update", contact("2", "Bob", "<Info>i</Info><IM>im</IM>"))
                                    + row("m3", "Book", "AddRow", "<Group><GroupId>3</GroupId><Name>Sales</Name>"
                                                                  "<Favourite>1</Favourite><Private>2</Private>"
                                                                  "<Department>1</Department></Group>"));
    QTest::newRow("book rows") << QList<QByteArray>{book} << true;

    // The book's DelAll and RowEnd lie in different frames, as do those of the call history, so
    // what a reader gathers must outlive the frame it came in. The message rows begin without a
    // DelAll.
    QList<QByteArray> full{records(row("f0", "Book", "DelAll", QByteArray()) + row("f1", "Book", "AddRow", contact("1", "A"))
                                   + row("f2", "Book", "AddRow", contact("2", "B")))};
    full << records(row("f3", "Book", "AddRow", contact("3", "C")) + row("f4", "Book", "RowEnd", QByteArray()));
    full << records(row("c0", "HistoryCall", "DelAll", QByteArray()) + row("c1", "HistoryCall", "AddRow", call("1"))
                    + row("c2", "HistoryCall", "AddRow", call("2", "<ConfId>9</ConfId>")));
    full << records(row("c3", "HistoryCall", "RowEnd", QByteArray()));
    // UData is escaped twice: &amp;lt;File&amp;gt; becomes &lt;File&gt; after one decoding and
    // <File> only after a second. The file name needs a third, from "a &amp;amp;amp; b.txt" down
    // to "a & b.txt", so one decoding too many or too few changes it.
    full << records(row("s1", "HistoryMsg", "AddRow", message("1", "hi"))
                    + row("s2", "HistoryMsg", "AddRow",
                          message("2", "", "<UData>&amp;lt;File&amp;gt;&amp;lt;Begin&amp;gt;&amp;lt;FileID&amp;gt;f9"
                                           "&amp;lt;/FileID&amp;gt;&amp;lt;FileName&amp;gt;a &amp;amp;amp; b.txt"
                                           "&amp;lt;/FileName&amp;gt;&amp;lt;/Begin&amp;gt;&amp;lt;/File&amp;gt;"
                                           "</UData><Displayed/><ReadDate>d</ReadDate>"))
                    + row("s3", "HistoryMsg", "RowEnd", QByteArray()));
    QTest::newRow("full synchronisation over frames") << full << true;

    // Covers the five entities XML predefines. The closing &amp;amp; must come out as &amp; and
    // not as a bare ampersand: decoded text is not decoded again.
    QTest::newRow("entities")
        << QList<QByteArray>{records(row("m&amp;1", "Book", "AddRow",
                                         contact("1", "&lt;b&gt; Tom &amp; Jerry &quot;TJ&quot; &apos;x&apos;&amp;amp;")))}
        << true;
    // The references stand for A, B and U+1F600; the last lies beyond the 16-bit range and takes
    // two QChars in a QString.
    QTest::newRow("numeric references")
        << QList<QByteArray>{records(row("m1", "Book", "AddRow", contact("1", "&#65;&#x42;&#x1F600;")))} << false;
    // None of these is an XML character: zero, a surrogate, and 1114112, which is 0x110000, one
    // past the last code point. Each has its own frame, so the reading after a bad frame is
    // compared too.
    QTest::newRow("numeric reference to nothing")
        << QList<QByteArray>{records(row("m1", "Book", "AddRow", contact("1", "a&#0;b"))),
                             records(row("m2", "Book", "AddRow", contact("2", "a&#xD800;b"))),
                             records(row("m3", "Book", "AddRow", contact("3", "a&#1114112;b")))}
        << false;
    QTest::newRow("an entity the frame does not know")
        << QList<QByteArray>{records(row("m1", "Book", "AddRow", contact("1", "a&nbsp;b")))} << false;
    // A > inside a quoted value must not end the tag, and the other kind of quote must not end the
    // value. The spaces around the equals sign are allowed by XML.
    QTest::newRow("attributes in both quotes")
        << QList<QByteArray>{"<VEXIL><Sync x='y\"z'><Records_ANS><CId>7</CId><Row n = \"a'b>c\" m='&amp;&lt;'>"
                             "<Marker q=\"\">m1</Marker><SyncType>Book</SyncType><RowType>AddRow</RowType>"
                             + contact("1", "N") + "</Row></Records_ANS></Sync></VEXIL>"}
        << true;
    // XML turns both \r\n and a lone \r into \n, so the name reads as two spaces, "two", "lines"
    // and "three" on lines of their own, then two line ends. Pieces of one byte also part a \r
    // from its \n.
    QTest::newRow("white space and line ends")
        << QList<QByteArray>{"<VEXIL>\r\n <Sync >\n\t<Records_ANS\n>\r<CId> 7 </CId>\r\n<Row><Marker>m1\r\n</Marker>"
                             "<SyncType>Book</SyncType ><RowType>AddRow</RowType>\n<Contact><ContactId>1</ContactId>"
                             "<Name>  two\r\nlines\rthree\n\r\n</Name><Info>\r</Info></Contact></Row></Records_ANS>"
                             "</Sync></VEXIL>"}
        << true;
    QTest::newRow("empty elements")
        << QList<QByteArray>{records(row("m1", "Book", "AddRow",
                                         "<Contact><ContactId/><Name></Name><ExtNo/><Type/><IM/><Phone/></Contact>")
                                     + row("m2", "Book", "AddRow", "<Contact/>") + "<Row/>" + "<Id/>")}
        << true;
    QTest::newRow("nested unknown elements")
        << QList<QByteArray>{records("<Wrap><Row><Odd><Marker>m1</Marker><Deep><SyncType>Book</SyncType></Deep></Odd>"
                                     "<RowType>AddRow</RowType><Contact><Unknown><Name>deep</Name></Unknown>"
                                     "<ContactId>4</ContactId></Contact></Row></Wrap>")}
        << true;
    // Frames with a child element in the middle of a text stand before an ordinary one, which
    // shows whether anything left over from them spoils the next.
    QTest::newRow("an element inside a value")
        << QList<QByteArray>{records(row("m1", "Book", "AddRow", contact("1", "a<b>bold</b>c"))
                                     + row("m2", "Book", "AddRow", contact("2", "B"))),
                             "<VEXIL>\n<Sync>\n<Records_ANS>\n" + row("m3", "Book", "AddRow", "\n<Contact>\n<Name>\xc5\xbb\xc3\xb3\xc5\x82\xf0\x9f\x98\x80 x<i/></Name></Contact>")
                                 + "</Records_ANS></Sync></VEXIL>",
                             records(row("m4", "Book", "AddRow", contact("4", "D")))}
        << true;
    QTest::newRow("phone outside a contact and a row's cause")
        << QList<QByteArray>{records(row("m1", "Book", "AddRow", "<Phone><Number>1</Number><X><Y/></X></Phone><Cause>c</Cause>"))}
        << true;
    // The first frame has no closing tags at all, and the third closes the root with Row,
    // Records_ANS and Sync still open. A whole frame follows each, to compare how both readers
    // recover.
    QTest::newRow("truncated frames")
        << QList<QByteArray>{"<VEXIL><Sync><Records_ANS><CId>7</CId><Row><Marker>m1</Marker>",
                             records(row("m2", "Book", "AddRow", contact("2", "B"))),
                             "<VEXIL><Sync><Records_ANS><Row><Marker>m3</Marker></VEXIL>",
                             records(row("m4", "Book", "AddRow", contact("4", "D")))}
        << true;
    // Besides letters of two to four bytes this has U+0085, which XML 1.0 does not count as a line
    // end, and U+1FFFE, a noncharacter that XML still allows.
    QTest::newRow("non-ASCII text")
        << QList<QByteArray>{records(row("m1", "Book", "AddRow",
                                         contact("1", "\xc5\xbb\xc3\xb3\xc5\x82\xc4\x87 \xf0\x9f\x98\x80 \xc2\x85 \xe2\x82\xac "
                                                      "\xf0\x9f\xbf\xbe")))}
        << true;
    QTest::newRow("a UTF-8 declaration")
        << QList<QByteArray>{kUtf8Declaration + records(row("m1", "Book", "AddRow", contact("1", "\xc4\x87")))} << true;
    // In order: an overlong zero, a lone continuation byte, a sequence cut short by the next tag,
    // a value past U+10FFFF, an encoded surrogate and an overlong slash. As the count covers the
    // whole stream, the case fails if even one of the six is taken as plain.
    QTest::newRow("malformed UTF-8")
        << QList<QByteArray>{records(row("m1", "Book", "AddRow", contact("1", "over\xc0\x80long"))),
                             records(row("m2", "Book", "AddRow", contact("2", "lone\x80"))),
                             records(row("m3", "Book", "AddRow", contact("3", "cut\xe2\x82"))),
                             records(row("m4", "Book", "AddRow", contact("4", "past\xf4\x90\x80\x80"))),
                             records(row("m5", "Book", "AddRow", contact("5", "surrogate\xed\xa0\x80"))),
                             records(row("m6", "Book", "AddRow", contact("6", "three\xe0\x80\xaf")))}
        << false;
    // These bytes are not valid UTF-8, so the text comes out right only if the declaration is
    // obeyed. Each frame brings its own.
    QTest::newRow("a code page of one byte")
        << QList<QByteArray>{kLatin2Declaration + records(row("m1", "Book", "AddRow", contact("1", "\xaf\xf3\xb3\xe6 \x85 &amp;"))),
                             kLatin2Declaration + "<VEXIL>\n<Sync><Records_ANS>" + row("m2", "Book", "AddRow", contact("2", "\xe6<b/>"))
                                 + "</Records_ANS></Sync></VEXIL>"}
        << true;
    // (a code page whose bytes are not all characters: every frame is decoded first)
    QTest::newRow("a code page decoded first")
        << QList<QByteArray>{kIbm852Declaration + records(row("m1", "Book", "AddRow", contact("1", "\xbd\xa2\x88\x86 &amp;")))}
        << false;
    // The x at index 5000 becomes an ampersand and "amp;" goes in after it, so 100004 bytes decode
    // to 100000 characters with one entity deep inside the value.
    QByteArray longName(100000, 'x');
    longName[5000] = '&';
    longName.insert(5001, "amp;");
    QTest::newRow("a very long value")
        << QList<QByteArray>{records(row("m1", "Book", "AddRow", contact("1", longName)))} << true;
    // The name alone is as long as the bound, so the tags around it push the frame over. The small
    // second frame shows whether reading goes on afterwards.
    QTest::newRow("a frame past the bound, then one within it")
        << QList<QByteArray>{records(row("m1", "Book", "AddRow", contact("1", QByteArray(PBXReader::MaxBufferSize, 'y')))),
                             records(row("m2", "Book", "AddRow", contact("2", "B")))}
        << true;
    // Inside CDATA, <x>& is literal text, so neither tags nor entities may be looked for there.
    QTest::newRow("comment and CDATA")
        << QList<QByteArray>{records(row("m1", "Book", "AddRow", contact("1", "a<!-- c -->b"))),
                             records(row("m2", "Book", "AddRow", contact("2", "<![CDATA[<x>&]]>")))}
        << false;
    // The marker's value depends on an entity declared in the frame itself.
    QTest::newRow("a document type")
        << QList<QByteArray>{"<VEXIL><!DOCTYPE x [<!ENTITY e \"boom\">]><Sync><Records_ANS><Row><Marker>&e;</Marker>"
                             "</Row></Records_ANS></Sync></VEXIL>"}
        << false;
    QTest::newRow("permissions, changes and answers")
        << QList<QByteArray>{"<VEXIL><Sync><Permission_ANS><CId>3</CId><PublicBook>RW</PublicBook><BookVIP/>"
                             "</Permission_ANS></Sync></VEXIL>",
                             "<VEXIL><Sync><Change_EV><SyncType>Book</SyncType></Change_EV></Sync></VEXIL>",
                             "<VEXIL><Sync><Answer><CId>5</CId><Error>Busy</Error></Answer></Sync></VEXIL>",
                             records(row("m1", "Book", "AddRow", contact("1", "A")))}
        << true;
    // Here Sync is a child of Calls and not of the root. In the next case it is a direct child of
    // the root, behind an unrelated element, and the plain path is expected to take it.
    QTest::newRow("another module first")
        << QList<QByteArray>{"<VEXIL><Calls><Sync><Records_ANS>" + row("m1", "Book", "AddRow", contact("1", "A"))
                             + "</Records_ANS></Sync></Calls></VEXIL>",
                             "<VEXIL><Nothing>x</Nothing></VEXIL>"}
        << false;
    QTest::newRow("the synchronisation's element after others, and a module after it")
        << QList<QByteArray>{"<VEXIL><Before><X/></Before><Sync><Records_ANS>" + row("m1", "Book", "AddRow", contact("1", "A"))
                             + "</Records_ANS></Sync><Status><Records_ANS>" + row("m2", "Book", "AddRow", contact("2", "B"))
                             + "</Records_ANS></Status></VEXIL>"}
        << true;
    const QByteArray presence = "<VEXIL><Status><Refresh_EV><Id>50</Id><State>FREE</State><DndStat>Off</DndStat>"
                                "<AppState>UNAVAILABLE</AppState><AppInfo>$away$ till 3 &amp; &lt;b&gt;\r\nback</AppInfo>"
                                "<CustomState>2</CustomState><Mobile>On</Mobile></Refresh_EV></Status></VEXIL>";
    // Also covers two events in one frame, a repeated Link, and a State that holds a child element
    // or sits one level too deep.
    QTest::newRow("presence")
        << QList<QByteArray>{presence,
                             "<VEXIL><Status><Change_EV><Id>7</Id><State>BUSY</State><AppInfoTime>12:00</AppInfoTime>"
                             "<Camera>1</Camera><Door>Open</Door><Odd>x</Odd><Mobile/></Change_EV>"
                             "<Change_EV><Id>8</Id><AppInfo/></Change_EV></Status></VEXIL>",
                             "<VEXIL><Status><CId>4</CId><Camera_ANS><Link>rtsp://a</Link><Link>rtsp://b?x=1&amp;y=2</Link>"
                             "</Camera_ANS></Status></VEXIL>",
                             "<VEXIL><Status><Answer><CId>5</CId><Error>No camera</Error><Extra/></Answer></Status></VEXIL>",
                             "<VEXIL>\n<Status><Change_EV><Id>9</Id><State>FREE<i>x</i></State></Change_EV></Status></VEXIL>",
                             "<VEXIL><Status><Change_EV><Id>10</Id><Nested><State>RING</State></Nested></Change_EV></Status></VEXIL>"}
        << true;
    // A presence frame falls between the book's AddRow and its RowEnd, so one kind of frame must
    // not disturb what is kept for the other.
    QTest::newRow("presence beside the synchronisation")
        << QList<QByteArray>{records(row("m1", "Book", "AddRow", contact("1", "A"))), presence,
                             records(row("m2", "Book", "RowEnd", QByteArray())), presence}
        << true;
    // The inner closing tag has the same bytes as the frame's own, and the row comes only after
    // it.
    QTest::newRow("a frame the framer's name is inside")
        << QList<QByteArray>{"<VEXIL><X><VEXIL></VEXIL></X><Sync><Records_ANS>" + row("m1", "Book", "AddRow", contact("1", "A"))
                             + "</Records_ANS></Sync></VEXIL>"}
        << false;
}

void tst_PlainFrames::sameAsTheXmlReader()
{
    QFETCH(QList<QByteArray>, stream);
    QFETCH(bool, plain);
    // Pieces of one byte split every tag, entity and multi-byte character; the larger sizes move
    // the cuts elsewhere.
    for (int piece : {0, 1, 3, 64, PBXReader::ReadChunkSize}) {
        int xmlFrames = 0;
        int plainFrames = 0;
        const QStringList byXml = readAll(stream, piece, false, &xmlFrames);
        const QStringList byPlain = readAll(stream, piece, true, &plainFrames);
        // Were the plain path not really off here, the comparison would set it against itself and
        // prove nothing.
        QCOMPARE(xmlFrames, 0);
        QCOMPARE(plainFrames > 0, plain);
        // Two empty traces would be equal, so a stream that yields nothing must fail.
        QVERIFY(!byXml.isEmpty());
        // QCOMPARE returns at the first difference, so the entry that differs is reported before a
        // mere difference in count. Cutting to 2000 characters keeps the message readable for the
        // very long values, and qMin keeps the index inside both lists.
        for (int i = 0; i < qMin(byXml.size(), byPlain.size()); ++i)
            QCOMPARE(byPlain.at(i).left(2000), byXml.at(i).left(2000));
        // Catches a trace that is only the beginning of the other, which the loop lets through.
        QCOMPARE(byPlain.size(), byXml.size());
        // Catches what the cut hides, such as a long name that differs only at character 50000.
        QCOMPARE(byPlain, byXml);
    }
}

// The test needs an event loop object but no GUI. The moc file is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_PlainFrames)
#include "tst_plainframes.moc"
