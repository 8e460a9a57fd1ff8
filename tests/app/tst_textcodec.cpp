/*
 * Checks the program's own IBM852 codec: its registration with Qt, the names that lead to it, and
 * the conversion both ways. initTestCase registers it and keeps the pointer the other cases use;
 * if it fails, Qt Test runs none of them. Decoding and encoding have tables of their own because
 * they are not mirror images: a bare LF and Ä do not come back as they went out.
 */
#include "qtextcodecibm852.h"

#include <QTest>

class TestTextCodec : public QObject
{
    Q_OBJECT

    QTextCodec *m_codec = nullptr;

private slots:
    // registered first thing, as the controller does before the link asks for the code page
    void initTestCase()
    {
        QVERIFY(QTextCodecIBM852::registerCodec());
        m_codec = QTextCodec::codecForName("IBM852");
        QVERIFY(m_codec);
        // ICU's table maps 0xA3 to another letter; ours keeps Latin-1 there
        QCOMPARE(m_codec->toUnicode("\xA3"), QStringLiteral("£"));
    }

    void aliasesReachOurCodec_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("CP852") << QByteArray("CP852");
        QTest::newRow("852") << QByteArray("852");
        QTest::newRow("csPCp852") << QByteArray("csPCp852");
        QTest::newRow("lower case") << QByteArray("ibm852");
    }
    void aliasesReachOurCodec()
    {
        QFETCH(QByteArray, name);
        QTextCodec *codec = QTextCodec::codecForName(name);
        QVERIFY(codec);
        QCOMPARE(codec->name(), QByteArray("IBM852"));
        // The name alone does not prove whose table answers; these two characters do. The MIB
        // number has to lead to the very object initTestCase found.
        QCOMPARE(codec->toUnicode("\xA3\xC4"), QString::fromUtf8("£—"));
        QCOMPARE(QTextCodec::codecForMib(2010), m_codec);
    }

    void byteTable()
    {
        const QByteArray bytes("\xA4\xA5\x8F\x86\xA8\xA9\x9D\x88\xE3\xE4\xE0\xA2\x97\x98\x8D\xAB\xBD\xBE\xC4");
        const QString text = QString::fromUtf8("ĄąĆćĘęŁłŃńÓóŚśŹźŻż—");
        QCOMPARE(m_codec->toUnicode(bytes), text);
        QCOMPARE(m_codec->fromUnicode(text), bytes);
        // every other byte is its Latin-1 character
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            if (bytes.contains(c))
                continue;
            // QByteArray(1, c) carries its length, so byte 0 is tested too; as a C string it would
            // decode to nothing.
            QCOMPARE(m_codec->toUnicode(QByteArray(1, c)), QString(QChar(b)));
        }
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The last letter is written \x61 because a hex escape takes in every hex digit after it:
        // \x9Da would be one number.
        QTest::newRow("A3 9D 61") << QByteArray("\xA3\x9D\x61") << QString::fromUtf8("£Ła");
        QTest::newRow("CR LF kept") << QByteArray("a\r\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(m_codec->toUnicode(bytes), text);
    }

    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("zażółć") << QString::fromUtf8("zażółć") << QByteArray("\x7A\x61\xBE\xA2\x88\x86");
        QTest::newRow("LF to CR LF") << QStringLiteral("a\nb") << QByteArray("a\r\nb");
        // The CR is added without a look at what stands before the LF, so CR LF gains a second CR.
        QTest::newRow("CR LF to CR CR LF") << QStringLiteral("a\r\nb") << QByteArray("a\r\r\nb");
        QTest::newRow("Ä is the em dash byte") << QString::fromUtf8("Ä") << QByteArray("\xC4");
        QTest::newRow("euro unknown") << QString::fromUtf8("€1") << QByteArray("?1");
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(m_codec->fromUnicode(text), bytes);
    }
};

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
