// The bound on pictures from outside: what each hostile picture's header declares and whether it
// is decoded, measured by the largest canvas its format makes (for a GIF the logical screen and
// every frame's extent); and the GUI thread's side, which decodes in its own pool and remembers
// a decision, a refusal as well as a picture, so the same file is never decoded twice.

#include "../common/hostilepictures.h"
#include "../common/processmemory.h"
#include "picturebound.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_PictureBound : public QObject
{
    Q_OBJECT

private slots:
    void hostilePictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QSize>("canvas");
        for (const HostilePictures::Picture &p : HostilePictures::all()) {
            QSize canvas;
            if (p.name.endsWith(QLatin1String(".gif")))
                canvas = QSize(65281, 3400);
            else if (p.name.startsWith(QLatin1String("huge")))
                canvas = QSize(60000, 60000);
            else
                canvas = QSize(64, 48);
            QTest::newRow(qPrintable(p.name)) << p.bytes << p.shown << canvas;
        }
        // a small screen with a frame far outside it: the frame's extent is the canvas
        QByteArray outside = HostilePictures::screenGif(0);
        outside[6] = 1, outside[7] = 0, outside[8] = 1, outside[9] = 0; // a 1 x 1 screen
        outside[22] = char(0x60), outside[23] = char(0xea);             // the frame at x = 60000
        outside[26] = char(0x60), outside[27] = char(0xea);             // 60000 wide
        outside[28] = char(0x60), outside[29] = char(0xea);             // 60000 high
        QTest::newRow("frame outside a small screen") << outside << false << QSize(120000, 60000);
        // found by the fuzzer: sides whose pixels, counted in bytes, overflow
        QTest::newRow("sides of 2^31") << HostilePictures::pngDeclaring(0x7fffffff, 0x7fffffff) << false
                                       << QSize(1 << 30, 1 << 30);
        QTest::newRow("not a picture") << QByteArray("%PDF-1.4 nothing to see") << false << QSize();
        QTest::newRow("empty") << QByteArray() << false << QSize();
        QTest::newRow("small JPEG") << HostilePictures::encoded(HostilePictures::smallImage(), "JPEG") << true
                                    << QSize(64, 48);
        QTest::newRow("small BMP") << HostilePictures::encoded(HostilePictures::smallImage(), "BMP") << true
                                   << QSize(64, 48);
        QTest::newRow("small GIF") << HostilePictures::screenGif(2, 4, 4) << true << QSize(4, 4);
    }

    // The header is measured before a pixel is decoded, and the memory of the process does not
    // grow by what a refused picture declares.
    void hostilePictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        QFETCH(QSize, canvas);
        const PictureBound::Canvas measured = PictureBound::measure(bytes);
        if (canvas.isValid())
            QCOMPARE(measured.size, canvas);
        QString reason;
        const qint64 before = residentKb();
        const QImage image = PictureBound::decode(bytes, QSize(), &reason);
        // the most it ever held, against what it held before
        QVERIFY2(peakResidentKb() - before < 50 * 1024, qPrintable(QString::number(peakResidentKb() - before)));
        QCOMPARE(!image.isNull(), shown);
        if (shown) {
            QCOMPARE(image.size(), canvas);
            const QSize fitted = canvas.width() > 32 ? canvas.scaled(32, 32, Qt::KeepAspectRatio) : canvas;
            QCOMPARE(PictureBound::decode(bytes, QSize(32, 32)).size(), fitted);
        } else {
            QVERIFY(!reason.isEmpty());
        }
    }

    // Asked from the GUI thread: pending at first, decided in the pool, then remembered. A refusal
    // is never decoded again, nor is a picture, while the file stays as it was; a changed file is
    // measured anew.
    void decisionsAreRemembered()
    {
        QTemporaryDir dir;
        PictureBound *bound = PictureBound::instance();
        bound->forget();
        QSignalSpy settled(bound, &PictureBound::settled);
        QStringList paths;
        for (const HostilePictures::Picture &p : HostilePictures::all()) {
            const QString path = dir.filePath(p.name);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(p.bytes) == p.bytes.size());
            file.close();
            paths << path;
            QCOMPARE(bound->request(path, QSize(400, 400)).state, PictureBound::State::Pending);
            // asked again while it runs: no second decode
            QCOMPARE(bound->request(path, QSize(400, 400)).state, PictureBound::State::Pending);
        }
        QTRY_COMPARE_WITH_TIMEOUT(settled.count(), paths.size(), 30000);
        QCOMPARE(bound->pending(), 0);
        const QList<HostilePictures::Picture> all = HostilePictures::all();
        for (int i = 0; i < paths.size(); ++i) {
            const PictureBound::Picture picture = bound->request(paths.at(i), QSize(400, 400));
            QCOMPARE(picture.state, all.at(i).shown ? PictureBound::State::Ready : PictureBound::State::Refused);
            QCOMPARE(picture.bytes, qint64(all.at(i).bytes.size()));
            if (all.at(i).shown)
                QCOMPARE(picture.image.size(), QSize(64, 48));
        }
        QCOMPARE(bound->pending(), 0);
        QCOMPARE(settled.count(), paths.size());

        // the small picture replaced by the GIF: decided anew
        QFile small(paths.last());
        QVERIFY(small.open(QIODevice::WriteOnly | QIODevice::Truncate));
        small.write(all.first().bytes);
        small.close();
        QCOMPARE(bound->request(paths.last(), QSize(400, 400)).state, PictureBound::State::Pending);
        QTRY_COMPARE_WITH_TIMEOUT(settled.count(), paths.size() + 1, 30000);
        QCOMPARE(bound->request(paths.last(), QSize(400, 400)).state, PictureBound::State::Refused);
    }
};

QTEST_MAIN(tst_PictureBound)
#include "tst_picturebound.moc"
