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
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestMessagingX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pastedPictureIsSentAsAFile();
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
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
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
    QCOMPARE(sent.count(), 2);
    QVERIFY(sent.last().at(0).toStringList().first() != paths.first());
}

void TestMessagingX11::copiedFilesAreSentByTheirPaths()
{
    MyTextEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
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
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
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
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    window.onSelectedText(QStringLiteral("the selected words"));
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("the selected words"));
}

QTEST_MAIN(TestMessagingX11)
#include "tst_messagingx11.moc"
