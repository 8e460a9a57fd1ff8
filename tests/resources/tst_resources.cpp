// The compiled-in resources: every picture the program names loads, pictures that stand for
// different things look different, the sounds have the formats the player expects, the font
// and the style sheets are there.
#include "buildpaths.h"
#include "ntresources.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>
#include <QtEndian>

namespace {

// Reads the manifest from the source tree and turns each entry into a resource path. Blank lines
// and lines starting with '#' are skipped. A file that cannot be opened gives an empty list, so
// callers have to notice emptiness themselves.
QStringList manifestPaths()
{
    QStringList out;
    QFile f(BuildPaths::sourceDir() + QStringLiteral("/src/resources/icons.manifest"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the text before the first '|' is the path: "Icons/gear_blue.gif | note" becomes
        // ":/Icons/gear_blue.gif". A line without a bar is taken whole.
        out << QStringLiteral(":/") + line.section(QLatin1Char('|'), 0, 0).trimmed();
    }
    return out;
}

// Mean colour of the opaque pixels
QColor inkColour(const QImage& src)
{
    // ARGB32 is not premultiplied, so translucent pixels keep their real colour. A null image
    // stays null with zero width and height, and the loops below do not run.
    const QImage img = src.convertToFormat(QImage::Format_ARGB32);
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Soft edges and transparent ground are left out, or they would pull the mean away
            // from the drawn colour.
            if (qAlpha(p) < 200)
                continue;
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    // No pixel counted, because the picture is missing or too transparent: the invalid colour lets
    // the caller tell this from black.
    if (n == 0)
        return QColor();
    return QColor(int(r / n), int(g / n), int(b / n));
}

// What readWav found. Only a data chunk that lies wholly inside the file sets ok, and seconds
// stays 0 unless the format was read before the data.
struct WavInfo {
    int fmtSize = 0, format = 0, channels = 0, rate = 0, bits = 0;
    double seconds = 0;
    bool ok = false;
};

// Walks the RIFF chunks one by one instead of assuming fixed offsets, since the fmt chunk may be
// 16 or 18 bytes long and other chunks may stand between it and the data.
WavInfo readWav(const QString& path)
{
    WavInfo w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return w;
    const QByteArray d = f.readAll();
    // 44 bytes is the smallest usual header: 12 for RIFF/WAVE, 8 + 16 for the fmt chunk and 8 for
    // the head of the data chunk.
    if (d.size() < 44 || !d.startsWith("RIFF") || d.mid(8, 4) != "WAVE")
        return w;
    const uchar* u = reinterpret_cast<const uchar*>(d.constData());
    int pos = 12;
    while (pos + 8 <= d.size()) {
        const QByteArray id = d.mid(pos, 4);
        const int size = int(qFromLittleEndian<quint32>(u + pos + 4));
        if (id == "fmt ") {
            w.fmtSize = size;
            // Offsets count from the chunk's start, whose first 8 bytes are its id and length:
            // format tag at 8, channels at 10, rate at 12, and bits per sample at 22, after the
            // byte rate and block size.
            w.format = qFromLittleEndian<quint16>(u + pos + 8);
            w.channels = qFromLittleEndian<quint16>(u + pos + 10);
            w.rate = int(qFromLittleEndian<quint32>(u + pos + 12));
            w.bits = qFromLittleEndian<quint16>(u + pos + 22);
        } else if (id == "data") {
            // Guards the division and needs fmt to come before data. For example, 73600 bytes of
            // 16-bit mono at 16000 Hz are 73600 / 2 / 16000 = 2.3 seconds.
            if (w.channels && w.bits && w.rate)
                w.seconds = double(size) / (w.channels * w.bits / 8) / w.rate;
            w.ok = pos + 8 + size <= d.size();
        }
        // Chunks start at even offsets, so an odd length is followed by a pad byte that the length
        // does not count: size 5 advances by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    return w;
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails, Qt Test runs none of the other tests, so missing resources show up as
    // one failure.
    void initTestCase() { QVERIFY(ntResourcesAvailable()); }

    void everyNamedPictureLoads()
    {
        const QStringList paths = manifestPaths();
        // An unreadable or nearly empty manifest would otherwise let the loop below pass without
        // testing anything.
        QVERIFY2(paths.size() > 300, qPrintable(QString::number(paths.size())));
        // Failures are collected, so that one run names all broken pictures and not just the
        // first.
        QStringList broken;
        for (const QString& p : paths) {
            QImageReader r(p);
            const QImage img = r.read();
            if (img.isNull())
                broken << p + QStringLiteral(": ") + r.errorString();
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
    }

    // files compiled in beside the listed ones would be invisible to the test above
    void everyCompiledPictureIsListed()
    {
        const QStringList paths = manifestPaths();
        // Only these two roots are searched. A picture compiled in under another root is not
        // reported here.
        const QSet<QString> listed(paths.begin(), paths.end());
        QStringList extra;
        for (const QString& root : {QStringLiteral(":/Icons"), QStringLiteral(":/ChatterlyVID")}) {
            QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString p = it.next();
                if (!listed.contains(p))
                    extra << p;
            }
        }
        QVERIFY2(extra.isEmpty(), qPrintable(extra.join(QLatin1Char('\n'))));
    }

    void formatsFollowTheFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("ico") << ":/Icons/dialquin/Resources/UI/conference_32.ico" << QByteArray("ico");
        QTest::newRow("png") << ":/Icons/mobile/drawable-mdpi/phone_red.png" << QByteArray("png");
        QTest::newRow("gif") << ":/Icons/gear_blue.gif" << QByteArray("gif");
        QTest::newRow("no extension") << ":/Icons/mobile/drawable-mdpi/outline_mic_off_black_18dp" << QByteArray("png");
    }
    void formatsFollowTheFileName()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, format);
        // The format is decided by what the file contains, so a picture saved under the wrong
        // extension fails, and the row without an extension can still be recognised as PNG.
        QCOMPARE(QImageReader::imageFormat(path), format);
    }

    void busyGearAnimates()
    {
        QMovie movie(QStringLiteral(":/Icons/gear_blue.gif"));
        QVERIFY(movie.isValid());
        QVERIFY2(movie.frameCount() > 1, qPrintable(QString::number(movie.frameCount())));
        QVERIFY(movie.jumpToFrame(0));
        // Held as a value of its own, so the jump to the next frame does not change it.
        const QImage first = movie.currentImage();
        QVERIFY(movie.jumpToFrame(1));
        QVERIFY(first != movie.currentImage());
    }

    // pictures that stand for different states must not look alike
    void statesAreDistinct_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        const QString T = QStringLiteral(":/Icons/mobile/mdpi - 24x24/");
        const QString M = QStringLiteral(":/Icons/mobile/drawable-mdpi/");
        QTest::newRow("outgoing/incoming") << T + "str_gora.png" << T + "str_dol.png";
        QTest::newRow("outgoing/missed") << T + "str_gora.png" << T + "str_nieodebr.png";
        QTest::newRow("incoming/missed") << T + "str_dol.png" << T + "str_nieodebr.png";
        QTest::newRow("busy/sleep phone") << M + "phone_red.png" << M + "phone_yellow.png";
        QTest::newRow("off/out of order phone") << M + "phone_whiter.png" << M + "phone_black.png";
        QTest::newRow("desktop/desktop+mobile") << T + "tv_green.png" << T + "tvtel_green.png";
        QTest::newRow("door closed/open") << T + "close_door.png" << T + "open_door.png";
        QTest::newRow("door open/alarm") << T + "open_door.png" << T + "alarm_open_door.png";
        QTest::newRow("message in/out") << T + "message1.png" << T + "message2.png";
        QTest::newRow("message out/pending") << T + "message2.png" << T + "message3.png";
        QTest::newRow("theme folders") << ":/Icons/darkMode/edit.png" << ":/Icons/lightMode/edit.png";
    }
    void statesAreDistinct()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        const QImage ia(a), ib(b);
        // Needed before the comparison: a missing picture differs from one that loaded, so the row
        // would pass without it.
        QVERIFY(!ia.isNull() && !ib.isNull());
        // QImage's comparison also looks at the pixel format. Without the common format, the same
        // drawing stored once with a palette and once in full colour would count as different.
        QVERIFY2(ia.convertToFormat(QImage::Format_ARGB32) != ib.convertToFormat(QImage::Format_ARGB32),
                 qPrintable(a + " looks like " + b));
    }

    // a colour in the name is the colour of the picture
    void namedColoursShow_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("hue"); // -1: grey
        const QString T = QStringLiteral(":/Icons/mobile/mdpi - 24x24/");
        const QString X = QStringLiteral(":/Icons/mobile/drawable-xhdpi/");
        QTest::newRow("green phone") << X + "phone_green.png" << 120;
        QTest::newRow("red phone") << X + "phone_red.png" << 0;
        QTest::newRow("yellow phone") << X + "phone_yellow.png" << 50;
        QTest::newRow("grey desktop") << T + "tv_grey.png" << -1;
        QTest::newRow("blue dot") << ":/Icons/dialquin/contact/dotblue.png" << 210;
        QTest::newRow("missed call is red") << T + "str_nieodebr.png" << 0;
        QTest::newRow("outgoing call is green") << T + "str_gora.png" << 120;
    }
    void namedColoursShow()
    {
        QFETCH(QString, path);
        QFETCH(int, hue);
        const QColor c = inkColour(QImage(path));
        QVERIFY2(c.isValid(), qPrintable(path));
        if (hue < 0) {
            QVERIFY2(c.hsvSaturation() < 40, qPrintable(c.name()));
            return;
        }
        // Must come before the hue is used: a grey has hue -1, which is only 1 away from red's 0
        // and would pass as red.
        QVERIFY2(c.hsvSaturation() > 100, qPrintable(c.name()));
        // Hue is an angle, so the shorter way round counts: 350 against an expected 0 gives d =
        // 350, but min(350, 10) = 10 passes.
        const int d = qAbs(c.hsvHue() - hue);
        QVERIFY2(qMin(d, 360 - d) < 35, qPrintable(path + " is " + c.name()));
    }

    // The expected fmtSize tells the plain 16-byte fmt chunk from the 18-byte one, which carries
    // an extra length field. Durations may be off by less than 0.05 seconds.
    void soundsHaveTheirFormats_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("fmtSize");
        QTest::addColumn<double>("seconds");
        QTest::newRow("ring_1") << ":/Ringtones/ring_1.wav" << 1 << 16000 << 16 << 2.3;
        QTest::newRow("ring_2") << ":/Ringtones/ring_2.wav" << 2 << 44100 << 18 << 2.2;
        QTest::newRow("ring_3a_x1") << ":/Ringtones/ring_3a_x1.wav" << 1 << 44100 << 16 << 1.3;
        // a message sound is cut off after one second: the program's own fit within it
        QTest::newRow("message_1") << ":/Ringtones/message_1.wav" << 1 << 44100 << 16 << 1.0;
        QTest::newRow("message_2") << ":/Ringtones/message_2.wav" << 2 << 44100 << 16 << 0.6;
        // music on hold goes into a call: mono at a rate the call's player takes
        QTest::newRow("moh") << ":/Ringtones/moh.wav" << 1 << 16000 << 16 << 8.0;
    }
    void soundsHaveTheirFormats()
    {
        QFETCH(QString, path);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, fmtSize);
        QFETCH(double, seconds);
        const WavInfo w = readWav(path);
        QVERIFY2(w.ok, qPrintable(path));
        QCOMPARE(w.format, 1); // PCM
        QCOMPARE(w.channels, channels);
        QCOMPARE(w.rate, rate);
        QCOMPARE(w.bits, 16);
        QCOMPARE(w.fmtSize, fmtSize);
        QVERIFY2(qAbs(w.seconds - seconds) < 0.05, qPrintable(QString::number(w.seconds)));
    }

    // a sound that is silent or clipped all the way would be a broken synthesis
    void soundsAreAudible()
    {
        QDirIterator it(QStringLiteral(":/Ringtones"), QDir::Files);
        int n = 0;
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray d = f.readAll();
            // Skips the id and the 4-byte length, to the first sample.
            const int start = d.indexOf("data") + 8;
            int peak = 0, clipped = 0, samples = 0;
            for (int i = start; i + 1 < d.size(); i += 2, ++samples) {
                // Joins the bytes low one first, then widens to int before taking the absolute
                // value: bytes 00 80 are -32768, whose magnitude 32768 does not fit in 16 bits.
                const int s = qAbs(int(qint16(quint8(d[i]) | (quint8(d[i + 1]) << 8))));
                peak = qMax(peak, s);
                clipped += s >= 32767;
            }
            QVERIFY2(peak > 8000, qPrintable(f.fileName()));
            // Integer division sets the limit: 36800 samples allow at most 35 clipped ones.
            // Channels of a stereo file are counted together.
            QVERIFY2(clipped < samples / 1000, qPrintable(f.fileName()));
            ++n;
        }
        // Also fails when the folder is empty. Adding a sound means raising this number and giving
        // it a row in soundsHaveTheirFormats_data.
        QCOMPARE(n, 6);
    }

    void fontIsRoboto()
    {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/Fonts/Roboto-Regular.ttf"));
        QVERIFY(id >= 0);
        // value(0) gives an empty string if the font brought no family, so the comparison fails
        // instead of the list access.
        QCOMPARE(QFontDatabase::applicationFontFamilies(id).value(0), QStringLiteral("Roboto"));
    }

    void styleSheetsNameOnlyExistingPictures_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("light") << ":/default.qss";
        QTest::newRow("dark") << ":/dark.qss";
    }
    void styleSheetsNameOnlyExistingPictures()
    {
        QFETCH(QString, sheet);
        QFile f(sheet);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        QVERIFY(text.size() > 500);
        // Captures what stands between the parentheses: "url(:/Icons/gear_blue.gif)" gives
        // ":/Icons/gear_blue.gif". Quotes would stay part of the path, and the picture would then
        // not load.
        static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
        auto it = url.globalMatch(text);
        while (it.hasNext()) {
            const QString path = it.next().captured(1).trimmed();
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
        }
    }

    void licencePageNamesTheThirdPartyMaterial()
    {
        QFile f(QStringLiteral(":/license.html"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        QVERIFY(html.contains(QLatin1String("Material Icons")));
        QVERIFY(html.contains(QLatin1String("Roboto")));
        QVERIFY(html.contains(QLatin1String("Apache License")));
        QVERIFY(html.contains(QLatin1String("TERMS AND CONDITIONS")));
    }
};

// The font database needs a GUI application object, so the guiless main would not do here.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
