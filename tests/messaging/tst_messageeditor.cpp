// The message editor on its own: which keys send and which break the line, the emoticons by the
// PBX's code page, the keys it hands to the conversation, and the spelling marks with the
// system's Polish dictionary. Beside it the folder of pasted pictures and its clean-up over a real
// user database.

#include "../common/timerpass.h"
#include "appglobals.h"
#include "conversationfixture.h"
#include "mytextedit.h"
#include "pastedpictures.h"
#include "pbxinfo.h"
#include "spelldictionary.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

class TestMessageEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sendOrBreak_data();
    void sendOrBreak();
    void emoticons_data();
    void emoticons();
    void keysForTheConversation();
    void spellingMarks_data();
    void spellingMarks();
    void spellPassStartsAgainAfterTyping();
    void noMarksWithoutPolish();
    void pastedPicturesFolder();

private:
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
};

void TestMessageEditor::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ConversationFixture::openDatabase(m_dir.path(), QStringLiteral("201"), m_db));
}

void TestMessageEditor::sendOrBreak_data()
{
    QTest::addColumn<bool>("enterSends");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("sends");

    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Return sends") << true << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("Shift+Return breaks") << true << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Return breaks") << true << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("keypad Enter breaks") << true << int(Qt::Key_Enter) << keypad << false;
    QTest::newRow("Ctrl+keypad Enter sends") << true << int(Qt::Key_Enter) << int(keypad | Qt::ControlModifier) << true;
    QTest::newRow("off: Return breaks") << false << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("off: Shift+Return sends") << false << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true;
    QTest::newRow("off: keypad Enter sends") << false << int(Qt::Key_Enter) << keypad << true;
    QTest::newRow("off: Shift+keypad Enter breaks") << false << int(Qt::Key_Enter) << int(keypad | Qt::ShiftModifier)
                                                    << false;
}

void TestMessageEditor::sendOrBreak()
{
    QFETCH(bool, enterSends);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, sends);

    MyTextEdit edit;
    edit.setEnterSends(enterSends);
    QSignalSpy send(&edit, &MyTextEdit::enterPresed);

    // on an empty editor nothing is sent, and a sending key breaks no line either
    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(send.count(), 0);
    QCOMPARE(edit.document()->blockCount(), sends ? 1 : 2);

    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("Hi"));
    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(send.count(), sends ? 1 : 0);
    // a line break is an ordinary paragraph break, whatever the modifiers were
    QCOMPARE(edit.document()->blockCount(), sends ? 1 : 2);
    QCOMPARE(edit.document()->firstBlock().text(), QStringLiteral("Hi"));
}

void TestMessageEditor::emoticons_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    const auto emoji = [](char32_t c) { return QString::fromUcs4(&c, 1); };
    QTest::newRow("nose") << "UTF-8" << ":-)" << emoji(U'\U0001F642');
    QTest::newRow("second key in lower case") << "UTF-8" << "x ;p" << QStringLiteral("x ") + emoji(U'\U0001F61C');
    QTest::newRow("laugh") << "utf-8" << ":D" << emoji(U'\U0001F600');
    QTest::newRow("after a letter") << "UTF-8" << "a)" << "a)";
    QTest::newRow("surprise twice") << "UTF-8" << ":o ;O" << emoji(U'\U0001F62F') + QLatin1Char(' ') + emoji(U'\U0001F62F');
    QTest::newRow("IBM852 keeps the text") << "IBM852" << ":-)" << ":-)";
}

void TestMessageEditor::emoticons()
{
    QFETCH(QString, codePage);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    PBXInfo::setCodePage(codePage);
    MyTextEdit edit;
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.toPlainText(), shown);
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
}

void TestMessageEditor::keysForTheConversation()
{
    MyTextEdit edit;
    QSignalSpy handed(&edit, &MyTextEdit::keyPressEventFromTextEdit);
    QTest::keyClicks(&edit, QStringLiteral("abc"));

    // nothing selected: Ctrl+C and Ctrl+Insert copy what is selected in the conversation
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(handed.count(), 3);
    QCOMPARE(edit.toPlainText(), QStringLiteral("abc"));

    // with a selection the editor copies itself
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(handed.count(), 3);
}

void TestMessageEditor::spellingMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("marked");

    QTest::newRow("correct sentence") << QStringLiteral("Ala ma kota i psa.") << QStringList();
    // the dictionary's own encoding carries the diacritics
    QTest::newRow("diacritics") << QStringLiteral("Żółw je sałatę, a zolw nie") << QStringList{QStringLiteral("zolw")};
    QTest::newRow("quote and digits") << QStringLiteral("„kot” 1234 kotaa, 12psa (dom)!")
                                      << QStringList{QStringLiteral("kotaa")};
    QTest::newRow("two misspelled") << QStringLiteral("domm i kott") << QStringList{QStringLiteral("domm"), QStringLiteral("kott")};
}

void TestMessageEditor::spellingMarks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, marked);

    MyTextEdit edit;
    edit.setSpellDictionary(SpellDictionary::polish());
    QSignalSpy finished(&edit, &MyTextEdit::spellCheckFinished);
    edit.setSpellCheckOn(true);
    QTRY_VERIFY_WITH_TIMEOUT(SpellDictionary::polish()->isReady(), 20000);
    finished.clear();
    edit.setPlainText(text);
    QVERIFY(finished.wait(NtTry::limit(5000)));
    QCOMPARE(edit.misspelledWords(), marked);
    for (const QTextEdit::ExtraSelection &mark : edit.extraSelections()) {
        QCOMPARE(mark.format.underlineStyle(), QTextCharFormat::WaveUnderline);
        QCOMPARE(mark.format.underlineColor(), QColor(Qt::red));
    }
}

void TestMessageEditor::spellPassStartsAgainAfterTyping()
{
    MyTextEdit edit;
    edit.setSpellDictionary(SpellDictionary::polish());
    edit.setSpellCheckOn(true);
    QTRY_VERIFY_WITH_TIMEOUT(SpellDictionary::polish()->isReady(), 20000);
    QSignalSpy finished(&edit, &MyTextEdit::spellCheckFinished);

    // a long text takes several slices; typing meanwhile abandons the pass for a new one
    QString longText;
    for (int i = 0; i < 4000; ++i)
        longText += QStringLiteral("kotaa ");
    edit.setPlainText(longText);
    QTest::qWait(5); // the keys come a moment into the pass; the check holds however far it came
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("ma psaa"));
    QTest::keyClick(&edit, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(edit.misspelledWords(), QStringList{QStringLiteral("psaa")}, 10000);
    // the marks of the abandoned pass never arrive later: its next slice, queued before, has run
    QVERIFY(passPostedEvents());
    QCOMPARE(edit.misspelledWords(), QStringList{QStringLiteral("psaa")});
}

void TestMessageEditor::noMarksWithoutPolish()
{
    AppGlobals::setPolishLanguage(false);
    MyTextEdit english;
    QVERIFY(!english.isSpellCheckOn());
    QTest::keyClicks(&english, QStringLiteral("kotaa psaa "));
    // the pass a second after the last key would surely have run
    QVERIFY(passTimersOf(1000));
    QVERIFY(english.extraSelections().isEmpty());

    AppGlobals::setPolishLanguage(true);
    MyTextEdit polish;
    QVERIFY(polish.isSpellCheckOn());
    QTRY_VERIFY_WITH_TIMEOUT(SpellDictionary::polish()->isReady(), 20000);
    // typing at the end waits a second after the last key: timed from before it, a busy machine
    // can only make the pass later
    QElapsedTimer clock;
    clock.start();
    QTest::keyClicks(&polish, QStringLiteral("kotaa"));
    QTRY_COMPARE_WITH_TIMEOUT(polish.misspelledWords(), QStringList{QStringLiteral("kotaa")}, 5000);
    // a coarse timer may come up to 5 % early
    QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
    AppGlobals::setPolishLanguage(false);
}

void TestMessageEditor::pastedPicturesFolder()
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString inFlight = PastedPictures::save(red);
    const QString stored = PastedPictures::save(red);
    const QString shown = PastedPictures::save(red);
    const QString fresh = PastedPictures::save(red);
    QVERIFY(!inFlight.isEmpty());
    QVERIFY(inFlight != stored);

    // private to the user, inside the user's own data folder, JPEG, under the program's name
    const QFileInfo file(inFlight);
    QCOMPARE(file.absolutePath(), PastedPictures::folder());
    QVERIFY(file.absolutePath().startsWith(DBConnection::userFolder(QStringLiteral("201"))));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QVERIFY(!(QFileInfo(file.absolutePath()).permissions() & others));
    QVERIFY(!(file.permissions() & others));
    QVERIFY(QRegularExpression(QStringLiteral("^Nimbletalker_clipboard_\\d{14}_\\w+\\.jpg$")).match(file.fileName()).hasMatch());
    QCOMPARE(QImage(inFlight).size(), QSize(40, 30));
    QVERIFY(PastedPictures::isPastedPicture(inFlight));

    // a copy from an earlier run that no row names
    const QString leftOver = PastedPictures::folder() + QStringLiteral("/Nimbletalker_clipboard_01012020000000_x.jpg");
    QVERIFY(red.save(leftOver, "JPG"));

    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("INSERT INTO attachments (type, state, directory, localPath) VALUES (1, ?, ?, ?)"));
    const auto row = [&q](int state, const QString &directory, const QString &localPath) {
        q.addBindValue(state);
        q.addBindValue(directory);
        q.addBindValue(localPath);
        return q.exec();
    };
    QVERIFY(row(1, QStringLiteral("/elsewhere/a.jpg"), inFlight)); // uploading: the copy is still needed
    QVERIFY(row(7, QStringLiteral("/elsewhere/b.jpg"), stored));   // stored on the server: the copy goes
    QVERIFY(row(2, shown, shown));                                 // the bubble still shows this very file

    QCOMPARE(PastedPictures::removeFinished(m_db), 2);
    QVERIFY(QFile::exists(inFlight));
    QVERIFY(!QFile::exists(stored));
    QVERIFY(QFile::exists(shown));
    QVERIFY(QFile::exists(fresh)); // its upload is still being confirmed
    QVERIFY(!QFile::exists(leftOver));

    // at the end of the run an unsent copy goes too; a closed database removes nothing
    QCOMPARE(PastedPictures::removeFinished(m_db, true), 1);
    QVERIFY(!QFile::exists(fresh));
    QVERIFY(QFile::exists(inFlight));
    QSqlDatabase closed;
    QCOMPARE(PastedPictures::removeFinished(closed, true), 0);
}

QTEST_MAIN(TestMessageEditor)
#include "tst_messageeditor.moc"
