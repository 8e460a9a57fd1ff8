/*
 * Byte chunks go into a PBXReader through parseDataStream, and the tests check which module signal
 * received which XML, how many frames finished, how often the reader asked to drop the link and
 * which code page is left. A Recorder stands in for the module handlers and turns each dispatch
 * into one line of text, while the stream tests use the reader's own handlers. The code page, PBX
 * type and version live in PBXInfo and outlast a single reader, so tests set them before relying
 * on them. One test runs over a real loopback connection, because it depends on the order of
 * socket events.
 */
#include "pbxinfo.h"
#include "pbxreader.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/socket.h>

namespace {

// The inner bytes are inserted as they are, so a row can pass unbalanced or malformed markup and
// still get correct outer tags.
QByteArray frame(const QByteArray &module, const QByteArray &inner)
{
    return "<VEXIL><" + module + ">" + inner + "</" + module + "></VEXIL>";
}

QByteArray utf8Declaration() { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

// "Żółć" in both code pages
const QByteArray kIbm852Word("\xbd\xa2\x88\x86");
// Four letters take four bytes in IBM852 but eight in UTF-8, so small reads can cut a letter in
// half.
const QByteArray kUtf8Word("\xc5\xbb\xc3\xb3\xc5\x82\xc4\x87");

// Records every dispatch as "Module/elem/elem=text..." (long texts by their length).
struct Recorder
{
    // One entry per dispatch, in order of arrival, so comparing the list also checks the order
    // across modules.
    QStringList dispatched;

    // The connections have no context object and the slots keep this pointer, so the Recorder must
    // stay alive and in place for as long as the reader may emit.
    void attach(PBXReader &reader)
    {
        // Builds one slot per module. The name is kept as a pointer, which holds because the
        // callers pass string literals.
        const auto record = [this](const char *module) {
            return [this, module](QXmlStreamReader &xml) {
                QString line = QLatin1String(module);
                // Reads to the end of the frame, not of the module, so a second module lands on
                // the first one's line, as in "Log/A/Calls/B". A parse error also makes atEnd()
                // true and ends the loop.
                while (!xml.atEnd()) {
                    xml.readNext();
                    // End tags and blank text leave no trace, so expected strings show nesting
                    // only as a sequence. Text of more than 40 characters is replaced by its
                    // length, which keeps the 149999-byte row comparable.
                    if (xml.isStartElement())
                        line += QLatin1Char('/') + xml.name();
                    else if (xml.isCharacters() && !xml.isWhitespace())
                        line += QLatin1Char('=')
                                + (xml.text().size() > 40 ? QString::number(xml.text().size()) : xml.text().toString());
                }
                dispatched << line;
            };
        };
        // The label comes from the signal and not from the XML, so a frame sent to the wrong
        // signal shows up as a wrong prefix.
        QObject::connect(&reader, &PBXReader::sendToStreamHandler, record("Stream"));
        QObject::connect(&reader, &PBXReader::sendToLogHandler, record("Log"));
        QObject::connect(&reader, &PBXReader::sendToStatusHandler, record("Status"));
        QObject::connect(&reader, &PBXReader::sendToCallsHandler, record("Calls"));
        QObject::connect(&reader, &PBXReader::sendToServiceHandler, record("Service"));
        QObject::connect(&reader, &PBXReader::sendToSyncHandler, record("Sync"));
        QObject::connect(&reader, &PBXReader::sendToSMSHandler, record("SMS"));
        QObject::connect(&reader, &PBXReader::sendToQccHandler, record("QCC"));
        QObject::connect(&reader, &PBXReader::sendToParkHandler, record("Park"));
    }
};

// The last chunk holds the remainder: 10 bytes with size 3 give 3, 3, 3 and 1. The size must be at
// least 1, or the loop would not advance.
QList<QByteArray> split(const QByteArray &stream, int size)
{
    QList<QByteArray> chunks;
    for (int i = 0; i < stream.size(); i += size)
        chunks << stream.mid(i, size);
    return chunks;
}

// The total includes the markup, 18 bytes of head and 21 of tail, so 149999 leaves 149960 letters
// of text. From 39 upwards the result is exactly totalSize bytes.
QByteArray paddedFrame(int totalSize)
{
    const QByteArray head = "<VEXIL><SMS><Text>";
    const QByteArray tail = "</Text></SMS></VEXIL>";
    return head + QByteArray(totalSize - head.size() - tail.size(), 'x') + tail;
}

} // namespace

class tst_PBXReader : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before every test function and every data row. Without it, a row that ends
    // in UTF-8 would hand that code page to the next row, which expects to start in IBM852.
    void init() { PBXInfo::setCodePage(QStringLiteral("IBM852")); }

    void framing_data();
    void framing();
    void splitAnywhere_data();
    void splitAnywhere();
    void oversizedFrameDropsRestOfChunk();
    void partialFrameIsDroppedOnReconnect();
    void answerBeforeAResetIsRead();
    void textMessageIsParsedLikeBinary();
    void streamModule();
    void serverInfoWithoutTypeDoesNotLogIn();
    void codePageIsLoggedOncePerChange();
};

void tst_PBXReader::framing_data()
{
    // The column types must match both the streamed values and QFETCH, hence the spelled-out QList
    // and QStringList in the rows. Each chunk is one read by the same reader.
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QStringList>("dispatched");
    // Counted apart from the dispatches: a frame whose module has no reader still finishes, while
    // an empty or rejected frame does not.
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("disconnects");
    QTest::addColumn<QString>("codePage");

    // Also serves as a probe after broken input: when it is dispatched, the reader has found its
    // way back to a frame start.
    const QByteArray calls = frame("Calls", "<Dial_EV><CId>7</CId></Dial_EV>");
    QTest::newRow("one frame") << QList<QByteArray>{calls} << QStringList{"Calls/Dial_EV/CId=7"} << 1 << 0
                               << "IBM852";
    QTest::newRow("two frames in one read")
        << QList<QByteArray>{calls + "\n" + frame("Park", "<A>1</A>")}
        << QStringList{"Calls/Dial_EV/CId=7", "Park/A=1"} << 2 << 0 << "IBM852";
    // Cutting four bytes leaves "</VE" at the end of the first read, so the end tag is complete
    // only with the second.
    QTest::newRow("end tag split") << QList<QByteArray>{frame("SMS", "<A>1</A>").chopped(4), "XIL>"}
                                   << QStringList{"SMS/A=1"} << 1 << 0 << "IBM852";
    QTest::newRow("empty frame") << QList<QByteArray>{"<VEXIL></VEXIL>"} << QStringList() << 0 << 0 << "IBM852";
    QTest::newRow("decoded in IBM852 by default")
        << QList<QByteArray>{frame("SMS", "<Text>" + kIbm852Word + "</Text>")}
        << QStringList{QString::fromUtf8("SMS/Text=\xc5\xbb\xc3\xb3\xc5\x82\xc4\x87")} << 1 << 0 << "IBM852";
    QTest::newRow("declaration switches to UTF-8")
        << QList<QByteArray>{utf8Declaration() + frame("SMS", "<Text>" + kUtf8Word + "</Text>")}
        << QStringList{QString::fromUtf8("SMS/Text=\xc5\xbb\xc3\xb3\xc5\x82\xc4\x87")} << 1 << 0 << "UTF-8";
    QTest::newRow("single-quoted encoding")
        << QList<QByteArray>{"<?xml version='1.0' encoding='UTF-8'?>" + frame("SMS", "<T>" + kUtf8Word + "</T>")}
        << QStringList{QString::fromUtf8("SMS/T=\xc5\xbb\xc3\xb3\xc5\x82\xc4\x87")} << 1 << 0 << "UTF-8";
    QTest::newRow("declaration without encoding")
        << QList<QByteArray>{"<?xml version=\"1.0\"?>" + frame("Log", "<A/>")} << QStringList{"Log/A"} << 1 << 0
        << "IBM852";
    // The "? >" with a space does not close the declaration, the "?>" after it does. The junk up
    // to the frame start is skipped without a disconnect.
    QTest::newRow("declaration split, junk before frame")
        << QList<QByteArray>{"<?x", "ml version=\"1.0\" encoding=\"UTF", "-8\"? >?>junk<VEX", "IL><Log><A/></Log></VEXIL>"}
        << QStringList{"Log/A"} << 1 << 0 << "UTF-8";
    // Covers a doubled '<', an end tag without a start and a start tag that breaks off before a
    // whole one. None of them costs a frame or the link.
    QTest::newRow("garbage between frames")
        << QList<QByteArray>{"<<VEXIL><Log><A/></Log></VEXIL>x</VEXIL><VEXIL <VEXIL><Park><B/></Park></VEXIL>"}
        << QStringList{"Log/A", "Park/B"} << 2 << 0 << "IBM852";
    // Here </SMS> arrives while Text is still open. The frame yields one disconnect and no
    // dispatch, and the next chunk is read normally.
    QTest::newRow("unbalanced frame") << QList<QByteArray>{frame("SMS", "<Text>a</SMS><SMS>"), calls}
                                      << QStringList{"Calls/Dial_EV/CId=7"} << 1 << 1 << "IBM852";
    // a frame the XML reader rejects anywhere ends the link; no handler sees any of it
    QTest::newRow("undefined entity") << QList<QByteArray>{frame("Log", "<A>x</A><B>&nope;</B><C/>"), calls}
                                      << QStringList{"Calls/Dial_EV/CId=7"} << 1 << 1 << "IBM852";
    QTest::newRow("malformed attribute") << QList<QByteArray>{frame("Log", "<A x=1>y</A>")} << QStringList() << 0 << 1
                                         << "IBM852";
    // The two references would expand to 16 letters, but the frame is refused before any handler
    // sees them.
    QTest::newRow("document type inside the frame")
        << QList<QByteArray>{"<VEXIL><!DOCTYPE V [<!ENTITY a \"bbbbbbbb\">]><Log><A>&a;&a;</A></Log></VEXIL>"}
        << QStringList() << 0 << 1 << "IBM852";
    QTest::newRow("XML's own entities and character references are read")
        << QList<QByteArray>{frame("SMS", "<Text>&lt;b&gt; &amp; &#65;&#x42;</Text>")}
        << QStringList{"SMS/Text=<b> & AB"} << 1 << 0 << "IBM852";
    // the PBX's element "3PTY" is no XML name: it is read as "_3PTY", wherever the tag stands
    QTest::newRow("third party element")
        << QList<QByteArray>{frame("Calls", "<Change_EV><CR>9</CR><3PTY>777</3PTY></Change_EV><Change_EV><3PTY/></Change_EV>")}
        << QStringList{"Calls/Change_EV/CR=9/_3PTY=777/Change_EV/_3PTY"} << 1 << 0 << "IBM852";
    QTest::newRow("third party element in UTF-8")
        << QList<QByteArray>{utf8Declaration() + frame("Calls", "<Change_EV><3PTY>" + kUtf8Word + "</3PTY></Change_EV>")}
        << QStringList{QString::fromUtf8("Calls/Change_EV/_3PTY=\xc5\xbb\xc3\xb3\xc5\x82\xc4\x87")} << 1 << 0 << "UTF-8";
    // The start tag is already renamed to _3PTY when the XML is parsed, so this end tag matches
    // it.
    QTest::newRow("third party element closed by its read name")
        << QList<QByteArray>{frame("Calls", "<Change_EV><3PTY>1</_3PTY></Change_EV>")}
        << QStringList{"Calls/Change_EV/_3PTY=1"} << 1 << 0 << "IBM852";
    // Only a name right after a literal '<' is renamed. Plain text and the escaped &lt; stay as
    // sent, whereas the tag-like text in CDATA does change.
    QTest::newRow("third party name as text and in CDATA")
        << QList<QByteArray>{frame("SMS", "<Text>3PTY &lt;3PTY</Text><T><![CDATA[<3PTY>]]></T>")}
        << QStringList{"SMS/Text=3PTY <3PTY/T=<_3PTY>"} << 1 << 0 << "IBM852";
    QTest::newRow("third party element without its end")
        << QList<QByteArray>{frame("Calls", "<Change_EV><3PTY>1</Change_EV>"), calls}
        << QStringList{"Calls/Dial_EV/CId=7"} << 1 << 1 << "IBM852";
    // The renaming is tied to the exact name 3PTY. Any other name starting with a digit stays
    // invalid XML and ends the link.
    QTest::newRow("element of another name of a digit")
        << QList<QByteArray>{frame("Calls", "<Change_EV><3PTX>1</3PTX></Change_EV>"), calls}
        << QStringList{"Calls/Dial_EV/CId=7"} << 1 << 1 << "IBM852";
    QTest::newRow("module without reader") << QList<QByteArray>{frame("IVR", "<X>1</X>"), frame("Term", "<Y/>")}
                                           << QStringList() << 2 << 0 << "IBM852";
    // One finish for two modules: the count goes by frame.
    QTest::newRow("second module read by the first one's reader")
        << QList<QByteArray>{"<VEXIL><Log><A/></Log><Calls><B/></Calls></VEXIL>"} << QStringList{"Log/A/Calls/B"} << 1
        << 0 << "IBM852";
    // The largest size still read; the row with 150000 bytes shows the first one dropped.
    QTest::newRow("frame of 149999 bytes") << QList<QByteArray>{paddedFrame(149999)}
                                           << QStringList{QStringLiteral("SMS/Text=%1").arg(149999 - 39)} << 1 << 0
                                           << "IBM852";
    // The header never gets its "?>", so its UTF-8 is not applied and the code page stays IBM852.
    QTest::newRow("declaration of 150000 bytes, next chunk read")
        << split("<?xml version=\"1.0\" encoding=\"UTF-8\"" + QByteArray(150000, ' '), 1000)
               + QList<QByteArray>{frame("Log", "<A/>")}
        << QStringList{"Log/A"} << 1 << 0 << "IBM852";
    // what follows the dropped bytes in the same read is read: the next frame is not lost with them
    QTest::newRow("frame over the bound, next frame in the same read")
        << QList<QByteArray>{paddedFrame(150100) + calls} << QStringList{"Calls/Dial_EV/CId=7"} << 1 << 0 << "IBM852";
    QTest::newRow("declaration over the bound, next frame in the same read")
        << QList<QByteArray>{"<?xml version=\"1.0\" encoding=\"UTF-8\"" + QByteArray(150100, ' ') + calls}
        << QStringList{"Calls/Dial_EV/CId=7"} << 1 << 0 << "IBM852";
    // A header without its end: no declaration holds a '<', nor runs to more than a few hundred
    // bytes. What follows it is read as if it had not come, the next frame included, and no
    // encoding named in what follows is taken for the header's.
    const QByteArray park = frame("Park", "<A>1</A>");
    const QByteArray endless = "<?xml version=\"1.0\" encoding=\"UTF-8\"";
    // The final UTF-8 comes from the complete declaration before the Park frame. The row with the
    // next frame on the next read has no such declaration and stays in IBM852.
    QTest::newRow("header without end, next frame read")
        << QList<QByteArray>{endless + calls + utf8Declaration() + park}
        << QStringList{"Calls/Dial_EV/CId=7", "Park/A=1"} << 2 << 0 << "UTF-8";
    QTest::newRow("header without end, next frame read in 3-byte reads")
        << split(endless + calls + utf8Declaration() + park, 3) << QStringList{"Calls/Dial_EV/CId=7", "Park/A=1"}
        << 2 << 0 << "UTF-8";
    QTest::newRow("header without end, next frame on the next read")
        << QList<QByteArray>{endless, "\n" + calls, park} << QStringList{"Calls/Dial_EV/CId=7", "Park/A=1"} << 2 << 0
        << "IBM852";
    // The frame's text holds both an encoding and a "?>", which would complete the open header if
    // the search ran past the next '<'.
    QTest::newRow("header without end or encoding, an encoding in the next frame")
        << QList<QByteArray>{"<?xml version=\"1.0\"" + frame("SMS", "<T>encoding=\"UTF-16\"?></T>") + calls}
        << QStringList{"SMS/T=encoding=\"UTF-16\"?>", "Calls/Dial_EV/CId=7"} << 2 << 0 << "IBM852";
    // The header is 36 bytes before the padding, so it passes the limit before its "?>" arrives
    // and its encoding is ignored. The padding follows the constant if that changes.
    QTest::newRow("header without end, longer than a declaration may be, then its end")
        << QList<QByteArray>{endless + QByteArray(PBXReader::MaxDeclarationSize, ' ') + "?>" + calls} << QStringList{"Calls/Dial_EV/CId=7"} << 1
        << 0 << "IBM852";
    // This declaration is 964 bytes long up to its "?>" and must still be accepted, so
    // MaxDeclarationSize cannot drop below that without failing the row.
    QTest::newRow("declaration with every attribute, spaced out to near the bound")
        << QList<QByteArray>{"<?xml  version = \"1.0\"   encoding=\"UTF-8\"   standalone = \"yes\"" + QByteArray(900, ' ')
                             + "?>\r\n" + calls}
        << QStringList{"Calls/Dial_EV/CId=7"} << 1 << 0 << "UTF-8";
    // 150 reads of 1000 bytes reach the limit just as the frame completes. It is dropped without a
    // disconnect.
    QTest::newRow("frame of 150000 bytes, next chunk read")
        << split(paddedFrame(150000), 1000) + QList<QByteArray>{calls} << QStringList{"Calls/Dial_EV/CId=7"} << 1 << 0
        << "IBM852";
}

void tst_PBXReader::framing()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, dispatched);
    QFETCH(int, finished);
    QFETCH(int, disconnects);
    QFETCH(QString, codePage);

    PBXReader reader;
    Recorder recorder;
    recorder.attach(reader);
    QSignalSpy finishedSpy(&reader, &PBXReader::readingFrameFinished);
    QSignalSpy disconnectSpy(&reader, &PBXReader::disconnectPBXdueXMLerrorSignal);
    for (const QByteArray &chunk : chunks)
        reader.parseDataStream(chunk);
    // No event loop runs between the last chunk and this check, so the reader has to dispatch
    // inside parseDataStream.
    QCOMPARE(recorder.dispatched, dispatched);
    QCOMPARE(finishedSpy.count(), finished);
    QCOMPARE(disconnectSpy.count(), disconnects);
    QCOMPARE(reader.codePage(), codePage);
    // The reader must publish its code page to PBXInfo too, not just keep it for itself.
    QCOMPARE(PBXInfo::codePage(), codePage);
}

void tst_PBXReader::splitAnywhere_data()
{
    QTest::addColumn<int>("chunkSize");
    // One byte splits every tag, 7 and 8 are the lengths of "<VEXIL>" and "</VEXIL>", and 1000
    // takes the whole stream in one read.
    for (int size : {1, 2, 3, 7, 8, 64, 1000})
        QTest::addRow("%d-byte reads", size) << size;
}

void tst_PBXReader::splitAnywhere()
{
    QFETCH(int, chunkSize);
    // The Sync frame has no declaration and follows a UTF-8 one; the last declaration switches
    // back. The same word in two encodings must come out equal, so each switch has to take effect
    // exactly between frames.
    const QByteArray stream = "\r\n" + frame("Status", "<St><Id>5</Id></St>") + "\n" + utf8Declaration()
                              + frame("SMS", "<Text>" + kUtf8Word + "</Text>") + frame("Sync", "<R>x</R>")
                              + "<?xml version=\"1.0\" encoding=\"IBM852\"?>" + frame("SMS", "<Text>" + kIbm852Word + "</Text>");
    PBXReader reader;
    Recorder recorder;
    recorder.attach(reader);
    for (const QByteArray &chunk : split(stream, chunkSize))
        reader.parseDataStream(chunk);
    const QString word = QString::fromUtf8(kUtf8Word);
    QCOMPARE(recorder.dispatched, (QStringList{"Status/St/Id=5", "SMS/Text=" + word, "Sync/R=x", "SMS/Text=" + word}));
    QCOMPARE(reader.codePage(), QStringLiteral("IBM852"));
}

void tst_PBXReader::oversizedFrameDropsRestOfChunk()
{
    PBXReader reader;
    Recorder recorder;
    recorder.attach(reader);
    // The first 149990 bytes leave room for 10 more, so the limit falls after "<VEXIL><Lo" of the
    // appended frame. Its start tag goes with the dropped bytes, and the frame cannot be
    // recognised.
    const QByteArray big = paddedFrame(150000);
    // the limit is reached inside the first chunk: the frame after it in that chunk goes too
    reader.parseDataStream(big.left(149990) + frame("Log", "<Lost/>"));
    reader.parseDataStream(frame("Log", "<Kept/>"));
    QCOMPARE(recorder.dispatched, QStringList{"Log/Kept"});
}

void tst_PBXReader::partialFrameIsDroppedOnReconnect()
{
    PBXReader reader;
    Recorder recorder;
    recorder.attach(reader);
    reader.parseDataStream("<VEXIL><Log><Half>");
    // Clears the buffered half frame, which would otherwise stand in front of the first bytes of
    // the new connection.
    reader.resetFrameMatcher();
    reader.parseDataStream(frame("Log", "<Whole/>"));
    QCOMPARE(recorder.dispatched, QStringList{"Log/Whole"});
}

// What the PBX sent just before it reset the link is read, also when a write of the program meets
// the reset after the socket read those bytes: Qt then closes the socket at once, while the
// reader's turn is still queued.
void tst_PBXReader::answerBeforeAResetIsRead()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QTcpSocket client;
    client.connectToHost(server.serverAddress(), server.serverPort());
    QVERIFY(client.waitForConnected(NtTry::kShortestLimitMs));
    QVERIFY(server.waitForNewConnection(NtTry::kShortestLimitMs));
    // The server owns this socket, so it is valid only while the server exists.
    QTcpSocket *pbx = server.nextPendingConnection();

    PBXReader reader;
    Recorder recorder;
    recorder.attach(reader);
    reader.setSocket(&client);
    reader.initHandlers();
    QSignalSpy closed(&client, &QAbstractSocket::disconnected);

    // the program's next request waits to be written
    client.write(frame("Log", "<Request>6</Request>"));
    // the PBX answers, then resets the link (no lingering: the reset goes at once)
    pbx->write(frame("Log", "<Answer>5</Answer>"));
    // The answer has to leave Qt's buffer before the abort, which discards whatever is still
    // unsent.
    QVERIFY(pbx->waitForBytesWritten(NtTry::kShortestLimitMs));
    // Lingering on with a time of zero makes the close send a reset instead of an orderly
    // shutdown.
    const linger reset{1, 0};
    QCOMPARE(::setsockopt(int(pbx->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
    pbx->abort();
    // Moves the answer into the client's buffer without running the event loop, so the reader's
    // queued turn stays pending.
    QVERIFY(client.waitForReadyRead(NtTry::kShortestLimitMs));
    // The write meets the reset and fails, and the socket is closed within this call, as the next
    // two checks confirm.
    QVERIFY(!client.flush());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(client.state(), QAbstractSocket::UnconnectedState);
    // Needs the retrying form: it runs the event loop, which gives the reader its queued turn.
    QTRY_COMPARE(recorder.dispatched, QStringList{"Log/Answer=5"});
}

void tst_PBXReader::textMessageIsParsedLikeBinary()
{
    PBXReader reader;
    Recorder recorder;
    recorder.attach(reader);
    // The content is pure ASCII, so the conversion maps every byte to one character and loses
    // nothing.
    reader.onWebSocketMessageReceived(QString::fromLatin1(utf8Declaration() + frame("Park", "<P>1</P>")));
    QCOMPARE(recorder.dispatched, QStringList{"Park/P=1"});
}

void tst_PBXReader::streamModule()
{
    PBXInfo::setPbxType(QString());
    PBXReader reader;
    // The reader's own handling of Stream is tested here. No Recorder is attached, as it would
    // read the same XML to its end.
    reader.initHandlers();
    // All four signals write to one list, since separate spies would give counts but not the order
    // between signals.
    QStringList order;
    connect(&reader, &PBXReader::resetSyncHandler, this, [&] { order << "resetSync"; });
    // Takes the firmware version at the moment of the signal. A bare "login:" proves that Ver had
    // not been read yet; otherwise it would be "login:5.1".
    connect(&reader, &PBXReader::loginWithSalt, this, [&] { order << "login:" + PBXInfo::firmwareVersion(); });
    connect(&reader, &PBXReader::onCheckConferenceEnable, this, [&] { order << "version"; });
    connect(&reader, &PBXReader::wdOKSignalRead, this, [&] { order << "wdok"; });
    QSignalSpy finished(&reader, &PBXReader::readingFrameFinished);

    // PBXInfo may still hold a version from earlier, which would show up in the login entry.
    PBXInfo::setFirmwareVersion(QString());
    reader.parseDataStream(frame("Stream", "<Version>3.9</Version><ServerInfo><Type>IPX-2</Type><Ver>5.1</Ver>"
                                           "<SN>0042</SN></ServerInfo><WDOk/>"));
    // the login starts at "Type", before the firmware version is known
    QCOMPARE(order, (QStringList{"version", "resetSync", "login:", "wdok"}));
    QVERIFY(PBXInfo::isXmlVersion39());
    QCOMPARE(PBXInfo::pbxType(), QStringLiteral("IPX-2"));
    QCOMPARE(PBXInfo::firmwareVersion(), QStringLiteral("5.1"));
    QCOMPARE(PBXInfo::serialNumber(), QStringLiteral("0042"));
    QCOMPARE(finished.count(), 1);

    order.clear();
    // A later frame with only the watchdog element must not start another login or sync reset.
    reader.parseDataStream(frame("Stream", "<WDOk/>"));
    QCOMPARE(order, QStringList{"wdok"});
}

void tst_PBXReader::serverInfoWithoutTypeDoesNotLogIn()
{
    PBXReader reader;
    reader.initHandlers();
    QSignalSpy login(&reader, &PBXReader::loginWithSalt);
    // The version and serial number differ from those in streamModule, so values left over in
    // PBXInfo cannot satisfy the checks. They are stored even though no login starts.
    reader.parseDataStream(frame("Stream", "<ServerInfo><Ver>7.0</Ver><SN>9</SN></ServerInfo>"));
    QCOMPARE(login.count(), 0);
    QCOMPARE(PBXInfo::firmwareVersion(), QStringLiteral("7.0"));
    QCOMPARE(PBXInfo::serialNumber(), QStringLiteral("9"));
}

// A sync repeats the declaration before every frame: the log notes the code page only when it
// changes, so that a large sync does not rotate the log away.
void tst_PBXReader::codePageIsLoggedOncePerChange()
{
    const QByteArray ibm852 = "<?xml version=\"1.0\" encoding=\"IBM852\"?>\n";
    QByteArray stream;
    // Fifty equal declarations in a row make up one change, from the IBM852 set in init() to
    // UTF-8. The two IBM852 ones after them make the second.
    for (int i = 0; i < 50; ++i)
        stream += utf8Declaration() + frame("Sync", "<R>x</R>");
    stream += ibm852 + frame("Sync", "<R>y</R>") + ibm852 + frame("Sync", "<R>z</R>");
    TestSupport::LogCapture log;
    PBXReader reader;
    Recorder recorder;
    recorder.attach(reader);
    reader.parseDataStream(stream);
    QCOMPARE(recorder.dispatched.size(), 52);
    // Two entries for 52 declarations. The text must match the reader's log message, so rewording
    // that message breaks this check.
    QCOMPARE(log.count("Zmieniam strone kodowa z:"), 2);
    QCOMPARE(reader.codePage(), QStringLiteral("IBM852"));
}

// No GUI is needed, but the application object is: the socket test depends on its event loop.
QTEST_GUILESS_MAIN(tst_PBXReader)
#include "tst_pbxreader.moc"
