// The message editor's paste and the window's copy on a real X server, whose clipboard other
// programs share: a picture becomes a private file that is sent, files copied in a file manager
// are sent by their paths, text that only looks like a file link stays text, and Ctrl+C copies
// what is selected in a conversation.

#include "chatterlywindow.h"
#include "conversationfixture.h"
#include "mytextedit.h"
#include "pastedpictures.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QTest>
#include <QUrl>

class TestMessagingX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pastedPictureIsSentAsAFile();
    void bigPictureIsEncodedOffTheGuiThreadInPasteOrder();
    void copiedFilesAreSentByTheirPaths();
    void textThatLooksLikeAFileStaysText();
    void ctrlCCopiesTheConversationsSelection();

private:
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
};

void TestMessagingX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ConversationFixture::openDatabase(m_dir.path(), QStringLiteral("301"), m_db));
}

void TestMessagingX11::pastedPictureIsSentAsAFile()
{
    MyTextEdit edit;
    edit.show();
    QVERIFY(NtTry::exposed(&edit));
    QImage shot(120, 90, QImage::Format_RGB32);
    shot.fill(QColor(0x20, 0x80, 0xc0));
    QApplication::clipboard()->setImage(shot);
    QTRY_VERIFY(QApplication::clipboard()->mimeData()->hasImage());
    QSignalSpy sent(&edit, &MyTextEdit::sendPasteFiles);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(sent.count(), 1);
    const QStringList paths = sent.first().at(0).toStringList();
    QCOMPARE(paths.size(), 1);
    const QFileInfo file(paths.first());
    QCOMPARE(file.absolutePath(), PastedPictures::folder());
    QVERIFY(file.fileName().startsWith(QLatin1String("Nimbletalker_clipboard_")));
    QCOMPARE(QImageReader(paths.first()).format(), QByteArray("jpeg"));
    QCOMPARE(QImage(paths.first()).size(), QSize(120, 90));
    QVERIFY(edit.toPlainText().isEmpty());

    // Shift+Insert does the same
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    QTRY_COMPARE(sent.count(), 2);
    QVERIFY(sent.last().at(0).toStringList().first() != paths.first());
}

// A large picture is encoded in the global thread pool: with the pool held busy by the test, the
// paste cannot finish, yet the window's loop turns (a timer ticks); files pasted after it wait for
// it, and once the pool is free both arrive in the order they were pasted, the picture as a whole
// JPEG file.
void TestMessagingX11::bigPictureIsEncodedOffTheGuiThreadInPasteOrder()
{
    MyTextEdit edit;
    edit.show();
    QVERIFY(NtTry::exposed(&edit));
    QImage big(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, x < big.width() / 2 ? 40 : 220);
    }
    QApplication::clipboard()->setImage(big);
    QTRY_VERIFY(QApplication::clipboard()->mimeData()->hasImage());

    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    auto gate = QSharedPointer<QSemaphore>::create();
    auto started = QSharedPointer<QSemaphore>::create();
    auto open = qScopeGuard([gate, threads] { gate->release(threads); });
    for (int i = 0; i < threads; ++i) {
        pool->start([gate, started] {
            started->release();
            gate->acquire();
        });
    }
    QVERIFY(started->tryAcquire(threads, 120000));

    QSignalSpy sent(&edit, &MyTextEdit::sendPasteFiles);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(10);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(ticks >= 5);
    QCOMPARE(sent.count(), 0);

    const QString file = m_dir.path() + QStringLiteral("/after the picture.pdf");
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(file)});
    QApplication::clipboard()->setMimeData(data);
    QTRY_VERIFY(QApplication::clipboard()->mimeData()->hasUrls());
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    const int later = ticks;
    QTRY_VERIFY(ticks >= later + 5);
    QCOMPARE(sent.count(), 0);

    open.dismiss();
    gate->release(threads);
    QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, 120000);
    const QStringList picture = sent.at(0).at(0).toStringList();
    QCOMPARE(picture.size(), 1);
    QCOMPARE(QFileInfo(picture.first()).absolutePath(), PastedPictures::folder());
    QImageReader reader(picture.first());
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage encoded = reader.read();
    QCOMPARE(encoded.size(), big.size());
    // the whole picture was written before it was sent: its last rows hold the picture's colours
    const QColor corner = encoded.pixelColor(3999, 2999);
    QVERIFY2(qAbs(corner.blue() - 220) < 24, qPrintable(corner.name()));
    QCOMPARE(sent.at(1).at(0).toStringList(), QStringList{file});
    QVERIFY(edit.toPlainText().isEmpty());
}

void TestMessagingX11::copiedFilesAreSentByTheirPaths()
{
    MyTextEdit edit;
    edit.show();
    QVERIFY(NtTry::exposed(&edit));
    const QString a = m_dir.path() + QStringLiteral("/offer 2024 #1.pdf");
    const QString b = m_dir.path() + QStringLiteral("/zdjęcie.jpg");
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl(QStringLiteral("https://example.com/x"))});
    QApplication::clipboard()->setMimeData(data);
    QTRY_VERIFY(QApplication::clipboard()->mimeData()->hasUrls());
    QSignalSpy sent(&edit, &MyTextEdit::sendPasteFiles);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(sent.count(), 1);
    // names with blanks, "#" and letters beyond ASCII arrive whole; a web address is no file
    QCOMPARE(sent.first().at(0).toStringList(), (QStringList{a, b}));
    QVERIFY(edit.toPlainText().isEmpty());
}

void TestMessagingX11::textThatLooksLikeAFileStaysText()
{
    MyTextEdit edit;
    edit.show();
    QVERIFY(NtTry::exposed(&edit));
    QApplication::clipboard()->setText(QStringLiteral("file:///etc/passwd"));
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("file:///etc/passwd"));
    QSignalSpy sent(&edit, &MyTextEdit::sendPasteFiles);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(sent.count(), 0);
    QCOMPARE(edit.toPlainText(), QStringLiteral("file:///etc/passwd"));
}

void TestMessagingX11::ctrlCCopiesTheConversationsSelection()
{
    ChatterlyWindow window;
    window.resetOldConnection(QStringLiteral("301"));
    window.createNewMessagingTabForUnknown(QStringLiteral("0700123456"));
    QVERIFY(NtTry::exposed(&window));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    window.onSelectedText(QStringLiteral("the selected words"));
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("the selected words"));
}

QTEST_MAIN(TestMessagingX11)
#include "tst_messagingx11.moc"
