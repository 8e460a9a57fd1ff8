// The desktop chooser and the desktop files on a real user database: the file format, where the
// file dialogs start, round trips, refused files, older files and the chooser, imports into every
// desktop, cleaned numbers and places, one transaction per import, a failing export, and wrong
// desktop numbers. Boxes and Qt's own file dialogs are answered with ModalScript.

#include "../database/testsupport.h"
#include "desktopfixture.h"
#include "hlmb_desktochooserdialog.h"
#include "hlmb_desktopfile.h"
#include "hlmb_desktopmanager.h"
#include "modalscript.h"
#include "pickfile.h"
#include "ntresources.h"
#include "pbxinfo.h"
#include "qtextcodecibm852.h"
#include "startup.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <memory>

using namespace DesktopFixture;
using TestSupport::LogCapture;

namespace {

// The rejection goes through a zero timer, so the dialog closes from the event loop once the step
// has returned and not while the step still holds the pointer. The dialog is the timer's context:
// if it is destroyed first, the call is dropped.
ModalScript::Step cancelFile()
{
    return ModalScript::on<QFileDialog>([](QFileDialog *d) {
        QTimer::singleShot(0, d, &QDialog::reject);
        return true;
    });
}

// the chooser: the names it offers are noted, then the entry at index is taken (-1: Cancel)
ModalScript::Step choose(int index, QStringList *offered)
{
    // Both widgets are found by object name, which ties this step to the dialog's form: after a
    // renaming there, findChild returns null here.
    return ModalScript::on<HLMB_DesktoChooserDialog>([index, offered](HLMB_DesktoChooserDialog *d) {
        auto *combo = d->findChild<QComboBox *>(QStringLiteral("comboBox_list"));
        // The names are appended, so a list used for a second choice must be cleared by the caller
        // first.
        for (int i = 0; i < combo->count(); ++i)
            *offered << combo->itemText(i);
        QPushButton *button = d->findChild<QPushButton *>(index < 0 ? QStringLiteral("pushButton_cancel")
                                                                    : QStringLiteral("pushButton_ok"));
        // For Cancel the combo box keeps the entry the dialog itself selected, so the answer must
        // come from the button and not from the current index.
        if (index >= 0)
            combo->setCurrentIndex(index);
        // The click waits for the event loop for the same reason as in cancelFile: a click made
        // here would close the dialog inside the step.
        QTimer::singleShot(0, button, [button] {
            QTest::mouseClick(button, Qt::LeftButton);
        });
        return true;
    });
}

// The body goes in unescaped, so a test can pass buttons without a desktop around them or an
// unknown element. The header names UTF-8 and the text is converted with toUtf8, so declaration
// and bytes agree unless a test replaces one of them afterwards.
QByteArray desktopFile(const QString &body, const QString &version = QStringLiteral("1.1"))
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DESKTOP>\n    <VERSION>") + version +
            QStringLiteral("</VERSION>\n") + body + QStringLiteral("</DESKTOP>\n"))
        .toUtf8();
}

// Without an id the contactid attribute is empty, which shows later as two blanks in a row of the
// table, as in "0,1  0 Old one 301". The number is not escaped, so it must not contain quotes or
// markup.
QString button(int x, int y, const QString &name, const QString &number, const QString &id = QString(),
               int conference = 0)
{
    // Name and number are filled in by one arg call, so a percent sign with a digit inside the
    // name is not taken for the place of the number.
    return QStringLiteral("<BUTTON posX=\"%1\" posY=\"%2\" contactid=\"%3\" isConference=\"%4\" name=\"%5\" "
                          "number=\"%6\" info=\"\" microphoneMode=\"1\" joinMicrophoneMode=\"0\" denoising=\"0\" "
                          "muteBackground=\"0\" voiceLevel=\"160\" silenceTime=\"2500\"/>\n")
        .arg(x)
        .arg(y)
        .arg(id)
        .arg(conference)
        .arg(name.toHtmlEscaped(), number);
}

QString customDesktop(int number, const QString &name, int scale, const QString &buttons)
{
    // The buttons are filled in last, so percent signs in them stay as they are. The desktop name
    // is filled in earlier: one containing a marker such as %4 would be changed by the calls after
    // it.
    return QStringLiteral("<CUSTOM_DESKTOP number=\"%1\" name=\"%2\" scale=\"%3\">\n%4</CUSTOM_DESKTOP>\n")
        .arg(number)
        .arg(name.toHtmlEscaped())
        .arg(scale)
        .arg(buttons);
}

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each test and each of its
// data rows. Every run thus has its own user database, while the folder for the files is shared by
// the whole class. A test builds its rows and settings first, then the manager, which loads them,
// and then queues the answers in a ModalScript before it calls the export or import that opens the
// dialogs.
class TestDesktopFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // the chooser
    void chooserAnswers();

    // desktop files
    void exportWritesTheFileFormat();
    void fileDialogsStartFolder_data();
    void fileDialogsStartFolder();
    void exportImportRoundTrip_data();
    void exportImportRoundTrip();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void olderFileAndChooser();
    void importIntoAllCapsAtTwelve();
    void importCleansNumbersAndPlaces();
    void importIsOneTransaction();
    void exportFailureKeepsTheOldFile();
    void wrongDesktopNumbersAndNoDatabase();

private:
    // the manager shown at a fixed size, its first layout done
    std::unique_ptr<HLMB_DesktopManager> manager(const QSize &size = QSize(1000, 500));

    // The files stay here until the test object goes, so tests use different names, or truncate a
    // file they write again in the next data row.
    QTemporaryDir m_root;
    // Managers get a pointer to this member. They are local to the tests and therefore gone before
    // cleanup closes the user.
    QSqlDatabase m_db;
    // Counted up before use, so the first user is 501 and no two runs of init share a database.
    int m_user = 500;
};

void TestDesktopFiles::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The folders are set before anything else that could read or write settings or data, so the
    // tests work under the temporary folder.
    useFolders(m_root.path());
    // The export is written in this code page and the tests ask QTextCodec for it by name, which
    // finds nothing before the codec is registered.
    QVERIFY(QTextCodecIBM852::registerCodec());
    QVERIFY(ntResourcesAvailable());
    StartUp::applyFont(*qApp);
}

void TestDesktopFiles::init()
{
    // Values an earlier test stored, such as a desktop name or the number of active desktops, must
    // not reach the next one.
    QSettings().clear();
    // This decides the encoding of the export: names that fit the code page give an IBM852 file,
    // others a UTF-8 file. The round trip test checks both.
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    QVERIFY(openUser(m_db, QString::number(++m_user)));
}

void TestDesktopFiles::cleanup()
{
    closeUser(m_db);
}

// Returns null if the desktops are not ready within ten seconds, so callers check the result
// before using it. Settings and rows have to be written before the call where the first layout
// should show them.
std::unique_ptr<HLMB_DesktopManager> TestDesktopFiles::manager(const QSize &size)
{
    auto m = std::make_unique<HLMB_DesktopManager>();
    // The wait below counts only signals that arrive while it runs. It relies on desktopsReady
    // coming from the event loop after show; one sent during setDatabase or show would not end it.
    QSignalSpy ready(m.get(), &HLMB_DesktopManager::desktopsReady);
    m->setDatabase(&m_db);
    m->resize(size);
    m->show();
    if (!ready.wait(10000))
        return nullptr;
    return m;
}

// ---------------------------------------------------------------------------------------------
// Chooser

void TestDesktopFiles::chooserAnswers()
{
    QWidget parent;
    const QStringList names = {"Sales", "Support", "Night"};
    // Last entry, first entry, then Cancel: 2 and 0 come back as the index taken, and -1 both
    // presses Cancel here and is the answer expected for it.
    for (int pick : {2, 0, -1}) {
        ModalScript script;
        QStringList offered;
        script.then(choose(pick, &offered));
        QCOMPARE(HLMB_DesktoChooserDialog::chooseDesktop(&parent, names), pick);
        QCOMPARE(offered, names);
    }
    // closed any other way
    ModalScript script;
    QString title;
    // Closing the window without a button must count as Cancel. The title is read before the close
    // is queued, while the dialog is still there.
    script.then(ModalScript::on<HLMB_DesktoChooserDialog>([&title](HLMB_DesktoChooserDialog *d) {
        title = d->windowTitle();
        QTimer::singleShot(0, d, &QWidget::close);
        return true;
    }));
    QCOMPARE(HLMB_DesktoChooserDialog::chooseDesktop(&parent, names), -1);
    QCOMPARE(title, QStringLiteral("Warning"));
}

// ---------------------------------------------------------------------------------------------
// Desktop files

// Both file dialogs start in the download folder, or in the home folder where the user has none
// (never in the program's working directory).
void TestDesktopFiles::fileDialogsStartFolder_data()
{
    QTest::addColumn<bool>("downloads");
    QTest::newRow("download folder") << true;
    QTest::newRow("no download folder") << false;
}

void TestDesktopFiles::fileDialogsStartFolder()
{
    QFETCH(bool, downloads);
    // Declared before the guard below, so on leaving the test HOME is put back first and the
    // folder removed after that.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray ownHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // QVERIFY and QCOMPARE leave the function at once when they fail. The guard restores HOME on
    // those paths too, so a failure here does not send later tests to a deleted folder.
    const auto restore = qScopeGuard([&ownHome] { qputenv("HOME", ownHome); });
    if (downloads)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Downloads")));
    // The chosen folder must exist: with no Downloads under the temporary home, the home folder
    // itself is expected.
    const QString expected = downloads ? home.filePath(QStringLiteral("Downloads")) : home.path();
    QCOMPARE(HLMB_DesktopFile::dialogFolder(), expected);

    auto m = manager();
    QVERIFY(m);
    QStringList folders;
    ModalScript script;
    // One step serves both dialogs: it notes the folder before the rejection is queued. As both
    // dialogs are cancelled, no message box needs an answer.
    const auto noteAndCancel = ModalScript::on<QFileDialog>([&folders](QFileDialog *d) {
        folders << d->directory().absolutePath();
        QTimer::singleShot(0, d, &QDialog::reject);
        return true;
    });
    script.then(noteAndCancel).then(noteAndCancel);
    m->onDesktopExport(1);
    m->onDesktopImport(1);
    QVERIFY(script.done());
    QCOMPARE(folders, (QStringList{expected, expected}));
}

void TestDesktopFiles::exportWritesTheFileFormat()
{
    // Three active desktops have the numbers 0 to 2. Numbers start at 0 but default names at 1, so
    // number 2 is "Desktop 3" further down.
    setDesktopSetting(QStringLiteral("activeNumber"), 3);
    // The slash is allowed in a desktop name but not in a file name: it has to stay in the XML and
    // become an underscore in the proposed name.
    setDesktopSetting(QStringLiteral("desktop1name"), QStringLiteral("Sales/Łódź"));
    setDesktopSetting(QStringLiteral("desktop1scale"), 1);
    QVERIFY(addTile(m_db, 1, 0, 0, QStringLiteral("7"), 0, QStringLiteral("Anna & \"Co\""), QStringLiteral("201")));
    // The six values come out in this order as microphoneMode 1, joinMicrophoneMode 0, denoising
    // 1, muteBackground 1, voiceLevel 300 and silenceTime 1200. The plain tile above has none of
    // its own and is written with 0, 1, 0, 0, 160 and 2500.
    QVERIFY(addConference(m_db, 1, 1, 0, QStringLiteral("C1"), QStringLiteral("Board"), QStringLiteral("201,202"),
                          QStringLiteral("1,0,1,1,300,1200")));
    auto m = manager();
    QVERIFY(m);
    const QString file = m_root.filePath(QStringLiteral("one.data"));
    QString proposed;
    ModalScript script;
    // The steps are queued in the order the windows appear: the file dialog, then the message box
    // that reports the result.
    script.then(pickFile(file, &proposed)).then(ModalScript::press(QMessageBox::Ok, &script));
    m->onDesktopExport(1);
    QVERIFY(script.done());
    QCOMPARE(script.titles(), QStringList{"Success"});
    QCOMPARE(script.texts(), QStringList{"Desktop exported."});
    // the proposal: the download folder and a name a file may have
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("ntkrc_Sales_Łódź_Desktop.data"));

    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"IBM852\"?>"));
    // The bytes are decoded with the encoding the header declares, and line ends are made equal,
    // so the comparison below is about text and not about the platform's line ends.
    QString text = QTextCodec::codecForName("IBM852")->toUnicode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The whole file is compared, including attribute order and indentation, so a change to the
    // written format has to be made here too. The name also checks the escaping of ampersand and
    // quotes.
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"IBM852\"?>\n"
        "<DESKTOP>\n"
        "    <VERSION>1.1</VERSION>\n"
        "    <CUSTOM_DESKTOP number=\"1\" name=\"Sales/Łódź\" scale=\"1\">\n"
        "        <BUTTON posX=\"0\" posY=\"0\" contactid=\"7\" isConference=\"0\" name=\"Anna &amp; &quot;Co&quot;\" "
        "number=\"201\" info=\"\" microphoneMode=\"0\" joinMicrophoneMode=\"1\" denoising=\"0\" muteBackground=\"0\" "
        "voiceLevel=\"160\" silenceTime=\"2500\"/>\n"
        "        <BUTTON posX=\"1\" posY=\"0\" contactid=\"C1\" isConference=\"1\" name=\"Board\" number=\"201,202\" "
        "info=\"\" microphoneMode=\"1\" joinMicrophoneMode=\"0\" denoising=\"1\" muteBackground=\"1\" "
        "voiceLevel=\"300\" silenceTime=\"1200\"/>\n"
        "    </CUSTOM_DESKTOP>\n"
        "</DESKTOP>\n");
    QCOMPARE(text, expected);

    // every active desktop; one without tiles is there, empty
    const QString all = m_root.filePath(QStringLiteral("all.data"));
    script.then(pickFile(all, &proposed)).then(ModalScript::press(QMessageBox::Ok, &script));
    // 255 stands for all active desktops, where a single number would be one desktop.
    m->onDesktopExport(255);
    QVERIFY(script.done());
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("ntkrcAllDesktop.data"));
    QFile allFile(all);
    QVERIFY(allFile.open(QIODevice::ReadOnly));
    const HLMB_DesktopFile::Content content = HLMB_DesktopFile::read(allFile.readAll(), QString());
    QCOMPARE(int(content.problem), int(HLMB_DesktopFile::Problem::None));
    // As many desktops as activeNumber says, not only those with tiles.
    QCOMPARE(content.desktops.size(), 3);
    QCOMPARE(content.desktops.at(2).name, QStringLiteral("Desktop 3"));
    QCOMPARE(content.desktops.at(2).buttons.size(), 0);
    QCOMPARE(content.desktops.at(1).buttons.size(), 2);

    // a cancelled dialog writes nothing and says nothing
    script.then(cancelFile());
    m->onDesktopExport(2);
    QVERIFY(script.done());
    // The script keeps its notes over several runs. Two exports gave two boxes, so a size of still
    // 2 means the cancelled one showed none.
    QCOMPARE(script.titles().size(), 2);
}

void TestDesktopFiles::exportImportRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("encoding");
    // The letters of this name exist in IBM852. Those of the next row do not all exist there, so
    // that export has to switch to UTF-8 to keep the name.
    QTest::newRow("names of the code page") << QStringLiteral("Łódź Główna") << QByteArray("IBM852");
    QTest::newRow("names beyond it") << QStringLiteral("Zoë 北京 ☎") << QByteArray("UTF-8");
}

void TestDesktopFiles::exportImportRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, encoding);
    setDesktopSetting(QStringLiteral("activeNumber"), 3);
    setDesktopSetting(QStringLiteral("desktop1name"), name);
    setDesktopSetting(QStringLiteral("desktop1scale"), 1);
    QVERIFY(addContact(m_db, 7, QStringLiteral("Book"), QStringLiteral("201")));
    QVERIFY(addTile(m_db, 1, 0, 0, QStringLiteral("7"), 0, name, QStringLiteral("201")));
    // No contact has this id. The tile must come back with it unchanged and not be dropped or
    // emptied.
    QVERIFY(addTile(m_db, 1, 2, 4, QStringLiteral("none"), 0, QStringLiteral("Outside"), QStringLiteral("+48600")));
    QVERIFY(addConference(m_db, 1, 1, 3, QStringLiteral("C1"), name, QStringLiteral("201,202"),
                          QStringLiteral("1,0,1,1,300,1200")));
    auto m = manager();
    QVERIFY(m);
    QSignalSpy scales(m.get(), &HLMB_DesktopManager::setScaleAfterImport);
    QSignalSpy refresh(m.get(), &HLMB_DesktopManager::refreshStatusUserOnDesktop);
    // The rows as stored are the measure for both imports below: the text must be identical after
    // the way through the file.
    const QStringList before = rows(m_db, 1);
    // The data tag keeps the files of the two rows apart, so the save dialog finds no earlier file
    // and does not ask whether to replace it.
    const QString file = m_root.filePath(QStringLiteral("round-%1.data").arg(QTest::currentDataTag()));
    ModalScript script;
    script.then(pickFile(file)).then(ModalScript::press(QMessageBox::Ok, &script));
    m->onDesktopExport(1);
    QVERIFY(script.done());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>"));

    // cleared, renamed, then the file again
    m->onSingleDesktopClear(1);
    QVERIFY(rows(m_db, 1).isEmpty());
    m->desktop(1)->setDesktopName(QStringLiteral("Something else"));
    script.then(pickFile(file)).then(ModalScript::press(QMessageBox::Ok, &script));
    m->onDesktopImport(1);
    QVERIFY(script.done());
    QCOMPARE(script.texts().last(), QStringLiteral("Desktop imported."));
    QCOMPARE(rows(m_db, 1), before);
    QCOMPARE(conferenceValues(m_db, 1, 1, 3), QStringLiteral("1,0,1,1,300,1200"));
    QCOMPARE(m->desktop(1)->getDesktopName(), name);
    QCOMPARE(m->tabWidget()->tabText(1), name);
    QCOMPARE(desktopSetting(QStringLiteral("desktop1name")).toString(), name);
    // The signal carries the desktop number and then the scale, here desktop 1 and scale 1.
    QCOMPARE(scales.last(), (QVariantList{1, 1}));
    QCOMPARE(m->desktop(1)->getDesktopScale(), 1);
    // Both test names are shorter than 26 characters, so nothing is cut here and the tile must
    // show the full name.
    QCOMPARE(m->desktop(1)->tileAt(0, 0)->getName(), name.left(26));
    QVERIFY(m->desktop(1)->tileAt(1, 3)->isConference());
    QCOMPARE(m->desktop(1)->tileAt(1, 3)->getConferenceId(), QStringLiteral("C1"));
    // the known contact asks for its presence
    QCOMPARE(refresh.last().first().toString(), QStringLiteral("7"));

    // into another desktop: the same cells
    script.then(pickFile(file)).then(ModalScript::press(QMessageBox::Ok, &script));
    // The file says number="1", yet its content goes to desktop 2: for a single desktop the target
    // decides and not the number in the file.
    m->onDesktopImport(2);
    QVERIFY(script.done());
    QCOMPARE(rows(m_db, 2), before);
    QCOMPARE(m->desktop(2)->getDesktopName(), name);
    QCOMPARE(rows(m_db, 1), before);
}

void TestDesktopFiles::refusedFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString invalid = QStringLiteral("Invalid file format.");
    // The rows below are mostly this file with one thing damaged, so each refusal has a single
    // cause.
    const QByteArray good = desktopFile(customDesktop(0, QStringLiteral("New"), 0, button(0, 0, "Q", "1")));
    QTest::newRow("no XML") << QByteArray("just some text") << invalid;
    // The last 30 bytes are the two end tags with their line ends and the line end after the
    // button. The button itself stays whole, so a reader that took what it had got so far would
    // import it.
    QTest::newRow("cut off") << good.left(good.size() - 30) << invalid;
    // Only the root's end tag matches, since the tag of the custom desktop has other characters
    // after the slash. The error thus comes after a complete desktop, which must not be imported
    // either.
    QTest::newRow("garbage after a good desktop")
        << QByteArray(good).replace("</DESKTOP>", "<BUTTON posX=\"1\"</DESKTOP>") << invalid;
    QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?><DESK><VERSION>1.1</VERSION></DESK>") << invalid;
    // This file has no version either, but with no desktop in it the format is reported, not the
    // missing version as in the "no version" row.
    QTest::newRow("empty DESKTOP") << QByteArray("<?xml version=\"1.0\"?><DESKTOP/>") << invalid;
    // A 1.1 file needs at least one CUSTOM_DESKTOP. Buttons directly under the root belong to
    // version 1.0, as olderFileAndChooser shows.
    QTest::newRow("no desktop in 1.1") << desktopFile(QStringLiteral("<OTHER/>\n")) << invalid;
    QTest::newRow("unknown encoding")
        << QByteArray(good).replace("encoding=\"UTF-8\"", "encoding=\"NO-SUCH-CODE\"") << invalid;
    QTest::newRow("no version")
        << QByteArray("<?xml version=\"1.0\"?><DESKTOP><CUSTOM_DESKTOP number=\"0\" name=\"X\"/></DESKTOP>")
        << QStringLiteral("Missing protocol version.");
    QTest::newRow("version 2.0") << desktopFile(customDesktop(0, "X", 0, button(0, 0, "Q", "1")), "2.0")
                                 << QStringLiteral("Protocol version mismatch. Cannot import.");
}

void TestDesktopFiles::refusedFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QVERIFY(addTile(m_db, 1, 0, 0, QStringLiteral("7"), 0, QStringLiteral("Kept"), QStringLiteral("201")));
    QVERIFY(addTile(m_db, 0, 0, 0, QStringLiteral("8"), 0, QStringLiteral("Kept too"), QStringLiteral("202")));
    setDesktopSetting(QStringLiteral("activeNumber"), 2);
    auto m = manager();
    QVERIFY(m);
    QSignalSpy scales(m.get(), &HLMB_DesktopManager::setScaleAfterImport);
    const QString file = m_root.filePath(QStringLiteral("refused.data"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    // One desktop and all desktops must refuse alike. Only a file dialog and one box are queued,
    // so the refusal has to come without the chooser.
    for (int target : {1, 255}) {
        ModalScript script;
        script.then(pickFile(file)).then(ModalScript::press(QMessageBox::Ok, &script));
        m->onDesktopImport(target);
        QVERIFY(script.done());
        QCOMPARE(script.titles(), QStringList{"Error"});
        QCOMPARE(script.texts(), QStringList{message});
    }
    QCOMPARE(rows(m_db, 1), QStringList{"0,0 7 0 Kept 201"});
    QCOMPARE(rows(m_db, 0), QStringList{"0,0 8 0 Kept too 202"});
    // Rows, name, tile on screen, number of desktops and scale signal are checked separately,
    // because an import changes each of them.
    QCOMPARE(m->desktop(1)->getDesktopName(), QStringLiteral("Desktop 2"));
    QCOMPARE(m->desktop(1)->tileAt(0, 0)->getName(), QStringLiteral("Kept"));
    QCOMPARE(desktopSetting(QStringLiteral("activeNumber")).toInt(), 2);
    QCOMPARE(scales.count(), 0);
}

void TestDesktopFiles::olderFileAndChooser()
{
    QVERIFY(addTile(m_db, 4, 0, 0, QStringLiteral("7"), 0, QStringLiteral("Kept"), QStringLiteral("201")));
    setDesktopSetting(QStringLiteral("activeNumber"), 5);
    auto m = manager();
    QVERIFY(m);
    const QString older = m_root.filePath(QStringLiteral("older.data"));
    QFile f(older);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A 1.0 file has its buttons directly under the root, so it carries neither a desktop name nor
    // a scale.
    f.write(desktopFile(button(0, 1, "Old one", "301") + button(1, 1, "Old two", "302"), "1.0"));
    f.close();
    ModalScript script;
    script.then(pickFile(older)).then(ModalScript::press(QMessageBox::Ok, &script));
    m->onDesktopImport(2);
    QVERIFY(script.done());
    QCOMPARE(m->desktop(2)->getDesktopName(), QStringLiteral("Desktop 2"));
    // The text of a row is column and row, contact id, conference flag, name and number. The id is
    // empty here, hence the two blanks.
    QCOMPARE(rows(m_db, 2), (QStringList{"0,1  0 Old one 301", "1,1  0 Old two 302"}));

    // three desktops into one: the operator chooses, or declines and nothing changes
    const QString three = m_root.filePath(QStringLiteral("three.data"));
    QFile t(three);
    QVERIFY(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file numbers are 0, 1 and 7. The chooser goes by the order in the file, so "Night" is
    // its third entry in spite of the 7.
    t.write(desktopFile(customDesktop(0, "Sales", 0, button(0, 0, "A", "1")) +
                        customDesktop(1, "Support", 1, button(1, 0, "B", "2")) +
                        customDesktop(7, "Night", 0, button(2, 0, "C", "3"))));
    t.close();
    QStringList offered;
    // No message box is queued: declining in the chooser ends the import silently.
    script.then(pickFile(three)).then(choose(-1, &offered));
    m->onDesktopImport(4);
    QVERIFY(script.done());
    QCOMPARE(offered, (QStringList{"Sales", "Support", "Night"}));
    QCOMPARE(rows(m_db, 4), QStringList{"0,0 7 0 Kept 201"});
    QCOMPARE(m->desktop(4)->getDesktopName(), QStringLiteral("Desktop 5"));
    // The step appends to the list, so without this the names would be there twice.
    offered.clear();
    script.then(pickFile(three)).then(choose(1, &offered)).then(ModalScript::press(QMessageBox::Ok, &script));
    m->onDesktopImport(4);
    QVERIFY(script.done());
    // The chosen desktop replaces the old content: the tile "Kept" at 0,0 is gone and only B at
    // 1,0 is left.
    QCOMPARE(rows(m_db, 4), QStringList{"1,0  0 B 2"});
    QCOMPARE(m->desktop(4)->getDesktopName(), QStringLiteral("Support"));
    QCOMPARE(m->desktop(4)->getDesktopScale(), 1);

    // the older file into every desktop: desktop 0 only, named for the first desktop
    script.then(pickFile(older)).then(ModalScript::press(QMessageBox::Ok, &script));
    m->onDesktopImport(255);
    QVERIFY(script.done());
    QCOMPARE(script.texts().last(), QStringLiteral("All desktops imported."));
    QCOMPARE(m->desktop(0)->getDesktopName(), QStringLiteral("Desktop 1"));
    // Importing into all also sets how many desktops are active, here from 5 down to the single
    // one of the file. With one desktop left the tab bar is hidden.
    QCOMPARE(desktopSetting(QStringLiteral("activeNumber")).toInt(), 1);
    QCOMPARE(rows(m_db, 0).size(), 2);
    QVERIFY(m->tabWidget()->tabBar()->isHidden());
}

void TestDesktopFiles::importIntoAllCapsAtTwelve()
{
    auto m = manager();
    QVERIFY(m);
    QSignalSpy scales(m.get(), &HLMB_DesktopManager::setScaleAfterImport);
    QString body;
    // Scale is i % 2 and column i % 3, so neighbours differ and a mix-up shows. Desktop 11 gets
    // scale 1, column 2, name T11 and number 111, which the checks at the end expect.
    for (int i = 0; i < 14; ++i)
        body += customDesktop(i, QStringLiteral("Desk %1").arg(i), i % 2, button(i % 3, 0, QStringLiteral("T%1").arg(i),
                                                                                   QString::number(100 + i)));
    const QString file = m_root.filePath(QStringLiteral("fourteen.data"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(desktopFile(body));
    f.close();
    // Started before the import, since the limit is reported only in the log and the operator
    // still gets the message of success.
    LogCapture log;
    ModalScript script;
    script.then(pickFile(file)).then(ModalScript::press(QMessageBox::Ok, &script));
    m->onDesktopImport(255);
    QVERIFY(script.done());
    QCOMPARE(script.texts(), QStringList{"All desktops imported."});
    QVERIFY(log.contains(QStringLiteral("Przekroczono maksymalną liczbę pulpitów")));
    // Twelve desktops, 0 to 11, are the limit: of the fourteen in the file, 12 and 13 are dropped.
    // One scale signal is sent for each desktop taken.
    QCOMPARE(desktopSetting(QStringLiteral("activeNumber")).toInt(), 12);
    QCOMPARE(m->tabWidget()->count(), 12);
    QCOMPARE(scales.count(), 12);
    QCOMPARE(scales.at(11), (QVariantList{11, 1}));
    QCOMPARE(m->tabWidget()->tabText(11), QStringLiteral("Desk 11"));
    QCOMPARE(desktopSetting(QStringLiteral("desktop11name")).toString(), QStringLiteral("Desk 11"));
    QCOMPARE(rows(m_db, 11), QStringList{"2,0  0 T11 111"});
    QCOMPARE(m->desktop(11)->tileAt(2, 0)->getName(), QStringLiteral("T11"));
}

void TestDesktopFiles::importCleansNumbersAndPlaces()
{
    QVERIFY(addContact(m_db, 9, QStringLiteral("Known"), QStringLiteral("209")));
    auto m = manager();
    QVERIFY(m);
    // The grid is asked for its size, so the two cells just outside it are right whatever that
    // size is: with columns counted from 0, grid.width() is the first one too far.
    const QSize grid = m->desktop(1)->getColsAndRows();
    QSignalSpy refresh(m.get(), &HLMB_DesktopManager::refreshStatusUserOnDesktop);
    const QString file = m_root.filePath(QStringLiteral("clean.data"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The cases are blanks around a name and inside a number, two buttons for cell 1,0, three
    // places outside the grid, and a button with words where numbers belong and several attributes
    // left out.
    f.write(desktopFile(customDesktop(
        0, "Import", 0,
        button(0, 0, QStringLiteral("  Spaced  "), QStringLiteral(" 1 2\t3 ")) + button(1, 0, "First", "201") +
            button(1, 0, "Second", "202", "9") + button(-1, 0, "Negative", "1") +
            button(grid.width(), 0, "Right of the grid", "2") + button(0, grid.height(), "Below the grid", "3") +
            QStringLiteral("<BUTTON posX=\"x\" posY=\"2\" name=\"Not a number\" number=\"5\" isConference=\"no\"/>\n"))));
    f.close();
    LogCapture log;
    ModalScript script;
    script.then(pickFile(file)).then(ModalScript::press(QMessageBox::Ok, &script));
    m->onDesktopImport(1);
    QVERIFY(script.done());
    // blanks go, the later of two buttons for a cell wins on screen and in the table, positions
    // outside the grid are skipped, a value that is no number reads as 0
    QCOMPARE(rows(m_db, 1), (QStringList{"0,0  0 Spaced 123", "1,0 9 0 Second 202", "0,2  0 Not a number 5"}));
    QCOMPARE(m->desktop(1)->tileAt(1, 0)->getName(), QStringLiteral("Second"));
    QCOMPARE(m->desktop(1)->tileAt(0, 0)->getNumber(), QStringLiteral("123"));
    // The three are the negative column, the column to the right and the row below. The first
    // button for cell 1,0 is replaced and not counted here.
    QVERIFY(log.contains(QStringLiteral(" pominieto: 3")));
    // Contact 9 is the only id in the file; the tiles without an id ask for no presence.
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(refresh.first().first().toString(), QStringLiteral("9"));
}

void TestDesktopFiles::importIsOneTransaction()
{
    QVERIFY(addTile(m_db, 0, 0, 0, QStringLiteral("8"), 0, QStringLiteral("Kept too"), QStringLiteral("202")));
    QVERIFY(addTile(m_db, 1, 0, 0, QStringLiteral("7"), 0, QStringLiteral("Kept"), QStringLiteral("201")));
    // The trigger lets the database refuse a single row by its name, so the import fails in the
    // middle and not at its start.
    QVERIFY(exec(m_db, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON hlmb_desktop_contacts WHEN "
                                      "NEW.name = 'Refused' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    setDesktopSetting(QStringLiteral("activeNumber"), 2);
    auto m = manager();
    QVERIFY(m);
    const QString file = m_root.filePath(QStringLiteral("refused-row.data"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Before the refused button the file has a whole good desktop 0 and a good tile for desktop 1.
    // Both must be undone, not only the desktop in which the failure occurs.
    f.write(desktopFile(customDesktop(0, "New 0", 0, button(1, 1, "Fine", "1")) +
                        customDesktop(1, "New 1", 0, button(2, 2, "Fine", "2") + button(0, 1, "Refused", "3"))));
    f.close();
    for (int target : {255, 1}) {
        ModalScript script;
        QStringList offered;
        script.then(pickFile(file));
        // The file has two desktops, so an import into one of them asks first. Entry 1 is "New 1",
        // the one with the refused button.
        if (target == 1)
            script.then(choose(1, &offered));
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        m->onDesktopImport(target);
        QVERIFY(script.done());
        QCOMPARE(script.texts(), QStringList{"Can't import Desktop."});
        QCOMPARE(rows(m_db, 0), QStringList{"0,0 8 0 Kept too 202"});
        QCOMPARE(rows(m_db, 1), QStringList{"0,0 7 0 Kept 201"});
        QCOMPARE(m->desktop(0)->tileAt(0, 0)->getName(), QStringLiteral("Kept too"));
        QCOMPARE(m->desktop(1)->tileAt(0, 0)->getName(), QStringLiteral("Kept"));
        // Cell 2,2 would hold the good tile of "New 1". It must stay free on screen as well, so
        // the display may not run ahead of the table.
        QVERIFY(m->desktop(1)->tileAt(2, 2)->isFree());
        QCOMPARE(m->desktop(1)->getDesktopName(), QStringLiteral("Desktop 2"));
        QCOMPARE(desktopSetting(QStringLiteral("activeNumber")).toInt(), 2);
    }
}

void TestDesktopFiles::exportFailureKeepsTheOldFile()
{
    QVERIFY(addTile(m_db, 1, 0, 0, QStringLiteral("7"), 0, QStringLiteral("Anna"), QStringLiteral("201")));
    setDesktopSetting(QStringLiteral("activeNumber"), 2);
    auto m = manager();
    QVERIFY(m);
    const QString file = m_root.filePath(QStringLiteral("earlier.data"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("the earlier export");
    f.close();
    // the rows cannot be read: nothing is written
    QVERIFY(exec(m_db, QStringLiteral("ALTER TABLE hlmb_desktop_contacts RENAME TO tiles_elsewhere")));
    ModalScript script;
    // the file dialog's own question whether to replace the earlier file
    const ModalScript::Step replace = ModalScript::on<QMessageBox>([](QMessageBox *box) {
        QAbstractButton *yes = box->button(QMessageBox::Yes);
        if (yes)
            QTimer::singleShot(0, yes, &QAbstractButton::click);
        return yes != nullptr;
    });
    script.then(pickFile(file)).then(replace).then(ModalScript::press(QMessageBox::Ok, &script));
    m->onDesktopExport(1);
    QVERIFY(script.done());
    QCOMPARE(script.texts(), QStringList{"Can't export Desktop."});
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Agreeing to replace the file must not empty it: the old bytes may go only when there is new
    // content to write.
    QCOMPARE(f.readAll(), QByteArray("the earlier export"));
    f.close();
    // The table is back under its name, so the next failure can only come from the path.
    QVERIFY(exec(m_db, QStringLiteral("ALTER TABLE tiles_elsewhere RENAME TO hlmb_desktop_contacts")));
    // the file cannot be written
    script.then(pickFile(m_root.filePath(QStringLiteral("no/such/folder/x.data"))))
        .then(ModalScript::press(QMessageBox::Ok, &script));
    m->onDesktopExport(1);
    QVERIFY(script.done());
    // This failure has its own text, which names the missing folder with the separators of the
    // platform.
    QCOMPARE(script.texts().last(), QStringLiteral("Can't export Desktop. There is no folder %1. Choose another folder.")
                                        .arg(QDir::toNativeSeparators(m_root.filePath(QStringLiteral("no/such/folder")))));
    QCOMPARE(script.titles().last(), QStringLiteral("Error"));
}

void TestDesktopFiles::wrongDesktopNumbersAndNoDatabase()
{
    // This manager gets no database and is not shown, so both kinds of refusal can be tested on
    // it.
    HLMB_DesktopManager m;
    ModalScript script;
    for (int i = 0; i < 4; ++i)
        script.then(ModalScript::press(QMessageBox::Ok, &script));
    // 12 and -1 lie outside 0 to 11 and are not 255, so they are refused as numbers. The 0 and 255
    // after them are valid, and there the missing database gives the other title and the text to
    // try later.
    m.onDesktopExport(12);
    m.onDesktopImport(-1);
    m.onDesktopExport(0);
    m.onDesktopImport(255);
    QVERIFY(script.done());
    QCOMPARE(script.titles(), (QStringList{"Error", "Error", "Export error", "Import error"}));
    QCOMPARE(script.texts(),
             (QStringList{"Can't export Desktop.", "Can't import Desktop.",
                          "Desktop export is now impossible. Try again later.",
                          "Desktop import is now impossible. Try again later."}));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc file has
// to be included after it.
QTEST_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
