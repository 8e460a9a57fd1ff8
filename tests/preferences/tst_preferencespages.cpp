// The general, notification and VoIP pages of the real preferences window over a real user database:
// what each control stores, mirrors and announces, what loading shows, the own ringtone file, the
// autostart entry, dark mode's restart, and the sound player in its thread with outputs that only
// record what they are asked. Screenshots of both pages in both looks.

#include "../common/timerpass.h"
#include "appglobals.h"
#include "autostart.h"
#include "buildpaths.h"
#include "fakesoundoutput.h"
#include "languagesetter.h"
#include "notificationplayer.h"
#include "preferences_singledesktopeditform.h"
#include "preferencestestsupport.h"
#include "preferenceswidget.h"
#include "runselsewhere.h"
#include "startup.h"
#include "userdatabasepreparation.h"
#include "userinfo.h"
#include "wavmaker.h"
#include "windowshots.h"

#include <QAudioDeviceInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTest>

#include "rowclicks.h"
#include <QThread>

#include <memory>

using namespace PrefsTest;

namespace {

// The account whose database the window and the checks share: init() writes it as CatalogNumber
// and makes its folder before a window opens, and audio(), userSettings() and dbValue() read that
// same user's database. A test that used another login would look into a database the window never
// touched.
const QString kLogin = QStringLiteral("201");

// as the user picks an entry: the list shows it and says it was activated
void activate(QComboBox *combo, int index)
{
    // Setting the index from code does not make QComboBox emit activated(), which it keeps for a
    // choice by the user, so the signal is emitted by hand. The index goes first, so that a slot
    // which reads the list already finds the new entry.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Reads one column of the row with id 1. The column name is put into the SQL text because a
// placeholder can stand for a value but not for a column, so callers pass fixed names.
QVariant audio(const QString &column)
{
    return dbValue(kLogin, QStringLiteral("SELECT %1 FROM user_audio WHERE id = 1").arg(column));
}

// quote() keeps apart what a plain read blurs: a text comes back inside single quotes, an empty
// text as '' and a missing value as NULL. Numbers come back bare, so toInt() still works on the
// result. shortcuts() relies on this to see that clearing stores an empty text.
QVariant userSettings(const QString &column)
{
    return dbValue(kLogin, QStringLiteral("SELECT quote(%1) FROM user_settings WHERE id = 1").arg(column));
}

// The arguments of a desktop entry's Exec value, decoded by the desktop entry rules: first the
// value's escapes, then the quoting of each argument, then "%%". An unquoted or single "%" would
// be a field code: it makes the result "<field code>".
QStringList decodeExec(const QString &value)
{
    // The first pass takes off the escapes of the value as a whole, and has to be finished before
    // the quotes are read. For example, four backslashes inside a quoted argument become two here,
    // and the second pass turns those two into the one that the program receives.
    QString s;
    for (int i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as a plain character; the
        // check also keeps the read of the next character inside the string.
        if (value.at(i) != QLatin1Char('\\') || i + 1 == value.size()) {
            s += value.at(i);
            continue;
        }
        // The letters s, n, t and r stand for space, line feed, tab and carriage return. After any
        // other character the backslash just drops out, which is how a doubled backslash becomes a
        // single one.
        const QChar e = value.at(++i);
        s += e == QLatin1Char('s') ? QChar(' ') : e == QLatin1Char('n') ? QChar('\n') : e == QLatin1Char('t') ? QChar('\t')
             : e == QLatin1Char('r') ? QChar('\r') : e;
    }
    QStringList args;
    QString current;
    // "have" says that an argument has begun, even if it holds no character yet. The emptiness of
    // "current" could not tell an argument written as two quotes from no argument at all.
    bool quoted = false, have = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // The percent sign is looked at before the quoting, so "%%" becomes one "%" inside quotes
        // as well as outside. With "100%%" the argument is "100%".
        if (c == QLatin1Char('%')) {
            if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('%')) {
                current += c;
                ++i;
                have = true;
                continue;
            }
            // The arguments read so far are dropped: one field code makes the whole list differ
            // from any list a test expects, and the marker shows the reason in the failure
            // message.
            return {QStringLiteral("<field code>")};
        }
        if (quoted) {
            // Inside quotes a backslash escapes just four characters: the double quote, the
            // backtick, the dollar sign and the backslash. Before anything else it stays in the
            // argument as itself.
            if (c == QLatin1Char('\\') && i + 1 < s.size() && QStringLiteral("\"`$\\").contains(s.at(i + 1)))
                current += s.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            // An opening quote starts an argument even if the closing one follows at once. It does
            // not end the text before it, so quoted and bare pieces without a space between them
            // join into one argument.
            quoted = have = true;
        } else if (c == QLatin1Char(' ')) {
            // Several spaces in a row add nothing, because "have" is false after the first of them
            // has closed the argument.
            if (have)
                args << current;
            current.clear();
            have = false;
        } else {
            current += c;
            have = true;
        }
    }
    // The last argument has no space after it to close it, so it is added here.
    if (have)
        args << current;
    return args;
}

// the value of a key in an autostart entry
QString entryValue(const QString &path, const QString &key)
{
    // There are three kinds of answer: the value, a null string when the entry has no such key,
    // and "<no entry>" when the file cannot be opened. The marker keeps a missing file from
    // passing for a missing key.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("<no entry>");
    // The key must stand at the start of the line with "=" right after it, so asking for "Exec"
    // does not find the "TryExec=" line. The first matching line wins. The key's length is used as
    // a count of bytes, which holds for plain ASCII keys.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key.toUtf8() + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    return QString();
}

} // namespace

// Qt Test calls initTestCase() once, then init(), the test and cleanup() for each test or data
// row. The folder and the journal are shared by them all, so a test may count on a clean start
// just for what init() and cleanup() reset.
class TestPreferencesPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // notifications page
    void storedChoicesShowOnThePage_data();
    void storedChoicesShowOnThePage();
    void bubbleChoiceIsStoredAndAnnounced();
    void reminderListFollowsTheTwoSounds();
    void blinkTicksReachThePlayerOnlyWithAReminder();
    void consoleModeSwitchesMessageNotificationsOff();
    void ownRingtoneFileIsCheckedThenCopied();
    void ownRingtoneCancelledWithoutFileFallsBack();
    void refusedFileKeepsTheOldOwnRingtone();
    void outputDeviceIsListedChosenAndRestored();
    void playerRunsInItsThreadWithTheStoredSettings();
    // general page
    void brbDelay_data();
    void brbDelay();
    void storedBrbDelayShowsWholeMinutes();
    void countsAgreeWithTheirWords_data();
    void countsAgreeWithTheirWords();
    void stateIconLayoutReachesTheMainWindowAtEveryLoad_data();
    void stateIconLayoutReachesTheMainWindowAtEveryLoad();
    void shortcuts_data();
    void shortcuts();
    void switchesAreStoredAndMirrored();
    void mediaKeyAndDoubleClickFunction();
    void darkModeRestart_data();
    void darkModeRestart();
    void darkModeToggledBackAsksNothing();
    void autostartEntry();
    void autostartEntryQuotesEveryArgument();
    void settingsFileThatRefusesChangesIsTold_data();
    void settingsFileThatRefusesChangesIsTold();
    // both looks, both scales
    // console desktops page and its twelve desktop editors
    void desktopsPageFollowsTheStoredSettings_data();
    void desktopsPageFollowsTheStoredSettings();
    void desktopsPageStoresAndAnnounces();
    void desktopEditorWarningAndSignals();
    // VoIP page
    void sipServerTypedIsCheckedBeforeItIsStored_data();
    void sipServerTypedIsCheckedBeforeItIsStored();

    void pageShots();

private:
    // The caller owns the window. Tests call reset() on it to play the end of a program run, and a
    // second openWindow() to play the next start.
    std::unique_ptr<PreferencesWidget> openWindow();
    // the account's login in its user_data, with no password remembered, as a later start finds it
    void storeAccount();
    // what a change of account does to the pages: they load from the user's database again
    void reload(PreferencesWidget *w);
    // The path depends on the application name in force at the call, as AppDataLocation does.
    QString ownRingtone() const;

    // Holds the settings, databases and sound files of the whole run, and is deleted with this
    // object.
    QTemporaryDir m_root;
    // The fake outputs work in the window's audio thread and write through a pointer to this
    // journal, so it has to outlive each window. As a member it does, since the windows are locals
    // of the tests.
    OutputJournal m_journal;
};

void TestPreferencesPages::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Has to come before the first settings or database access, so that the tests work below the
    // temporary folder and not in the folders of the user who runs them.
    useFolders(m_root.path());
    StartUp::applyFont(*qApp);
}

void TestPreferencesPages::init()
{
    NT_SKIP_WHEN_RUN_ELSEWHERE();
    // the settings of this application name go (a test may have run under an instance's name)
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerTest"));
    forgetEverything();
    // These values belong to the process, not to a window, and would carry over from one test to
    // the next. An instance name or a switched-off update left by autostartEntry(), for example,
    // would add "-instance" or "-noUpdate" to the entry a later window writes.
    UserInfo::setCatalogNumber(QString());
    AppGlobals::setConsoleMode(false);
    AppGlobals::setInstanceName(QString());
    AppGlobals::setUpdateOnStart(true);
    AppGlobals::setDebugOn(false);
    // An entry left by an earlier test would make a first start look as if it had already written
    // its own.
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart"))
        .removeRecursively();
    // Tests compare started() with absolute counts such as 1, so the records of the test before
    // have to go.
    m_journal.clear();
    // the account whose database the window opens at start
    setSetting(QStringLiteral("CatalogNumber"), kLogin);
    // A database file cannot be created in a folder that does not exist. mkpath() also succeeds
    // when the folder is already there.
    QDir().mkpath(DBConnection::userFolder(kLogin));
}

void TestPreferencesPages::cleanup()
{
    // Runs after a failed test too. A ringtone left behind would enable the play button where
    // ownRingtoneCancelledWithoutFileFallsBack() and others expect no own file. When there is
    // none, remove() just returns false.
    QFile::remove(ownRingtone());
}

QString TestPreferencesPages::ownRingtone() const
{
    // Worked out here without a window, because refusedFileKeepsTheOldOwnRingtone() has to place
    // the file before the window opens. It has to be the same path as the window's
    // ownRingtonePath().
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/ownRing.wav");
}

std::unique_ptr<PreferencesWidget> TestPreferencesPages::openWindow()
{
    // The window starts its audio thread itself, and its player already lives there when the
    // constructor returns; that is why the fake outputs are handed over by a call into that
    // thread.
    auto w = std::make_unique<PreferencesWidget>();
    NotificationPlayer *player = w->notificationPlayer();
    OutputJournal *journal = &m_journal;
    // The factory is set in the player's own thread, and the blocking call returns once it is in
    // place, so no test can trigger a sound on a real device first. Such a call would deadlock if
    // the player lived in the calling thread.
    QMetaObject::invokeMethod(player, [player, journal] { player->setOutputFactory(fakeOutputs(journal)); },
                              Qt::BlockingQueuedConnection);
    return w;
}

void TestPreferencesPages::storeAccount()
{
    // This window is closed when the function returns, so the one a test opens next behaves like a
    // later start. The tests that run an UPDATE on user_data need this call first: without a row
    // the statement would change nothing.
    auto w = openWindow();
    fillAccount(w.get(), kLogin, QString(), QString());
    // Unticked after the account is filled in and before it is stored, so that the stored row says
    // the password is not remembered.
    child<QCheckBox>(w.get(), "checkBoxPassRem")->setChecked(false);
    w->doAfterClearingOldDB();
}

void TestPreferencesPages::reload(PreferencesWidget *w)
{
    // Works on the window the test already holds, so the spies attached to it see what a load
    // announces. Edits made to the database behind the window's back show up through this call.
    fillAccount(w, kLogin, QStringLiteral("pw"), QStringLiteral("127.0.0.1:5529"));
    child<QCheckBox>(w, "checkBoxPassRem")->setChecked(false);
    w->doAfterClearingOldDB();
}

// ---------------------------------------------------------------------------------------------
// Notifications page

void TestPreferencesPages::storedChoicesShowOnThePage_data()
{
    QTest::addColumn<int>("reminder");
    QTest::addColumn<QString>("reminderText");
    QTest::addColumn<int>("bubble");
    QTest::addColumn<QString>("bubbleText");
    // Reminder and bubble are stored in milliseconds: 300000 is 5 minutes and 10000 is 10 seconds.
    // A bubble of 1 is no length of time but the mark for "Until close". Values that neither list
    // offers, 12345 and 7, are shown as "Never".
    QTest::newRow("5 min, 10 seconds") << 300000 << "5 min" << 10000 << "10 seconds";
    QTest::newRow("unknown reminder, until close") << 12345 << "Never" << 1 << "Until close";
    QTest::newRow("never, unknown bubble") << 0 << "Never" << 7 << "Never";
}

void TestPreferencesPages::storedChoicesShowOnThePage()
{
    QFETCH(int, reminder);
    QFETCH(QString, reminderText);
    QFETCH(int, bubble);
    QFETCH(QString, bubbleText);
    auto w = openWindow();
    // The values are changed while the window is open, after its own first load, so what the
    // checks find can come just from the reload() below.
    QVERIFY(execOnUserData(kLogin, QStringLiteral("UPDATE user_audio SET periodic_reminder = ?"), reminder));
    QVERIFY(execOnUserData(kLogin, QStringLiteral("UPDATE user_audio SET notification_bubble = ?"), bubble));
    // Attached after the window's first load, so the single announcement counted below is that of
    // reload().
    QSignalSpy duration(w.get(), &PreferencesWidget::setBubbleDuration);
    reload(w.get());
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_periodicReminder")->currentText(), reminderText);
    // the mirror keeps what is stored, also a value the list does not offer
    QCOMPARE(AppGlobals::periodicReminder(), reminder);
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_bubble")->currentText(), bubbleText);
    // One announcement for the load, carrying the number as stored: in the last row the list shows
    // "Never" while the signal still carries 7.
    QCOMPARE(duration.count(), 1);
    QCOMPARE(duration.first().first().toInt(), bubble);
}

void TestPreferencesPages::bubbleChoiceIsStoredAndAnnounced()
{
    auto w = openWindow();
    QSignalSpy duration(w.get(), &PreferencesWidget::setBubbleDuration);
    // What is stored and announced is the length that belongs to the entry, not its index: entry 2
    // of the bubble list gives 10000, and entry 1 of the reminder list below gives 60000.
    activate(child<QComboBox>(w.get(), "comboBox_bubble"), 2);
    QCOMPARE(audio(QStringLiteral("notification_bubble")).toInt(), 10000);
    QCOMPARE(duration.count(), 1);
    QCOMPARE(duration.first().first().toInt(), 10000);
    activate(child<QComboBox>(w.get(), "comboBox_periodicReminder"), 1);
    QCOMPARE(audio(QStringLiteral("periodic_reminder")).toInt(), 60000);
    QCOMPARE(AppGlobals::periodicReminder(), 60000);
}

void TestPreferencesPages::reminderListFollowsTheTwoSounds()
{
    auto w = openWindow();
    auto *ringtone = child<QCheckBox>(w.get(), "checkBox_ringtone");
    auto *message = child<QCheckBox>(w.get(), "checkBox_newMessage");
    auto *reminder = child<QComboBox>(w.get(), "comboBox_periodicReminder");
    // The test walks from both sounds on to the ringtone off, then both off, then the message
    // sound on again. The reminder list is disabled just in the third state, as one sound is
    // enough to remind with.
    QVERIFY(ringtone->isChecked() && message->isChecked());
    QVERIFY(reminder->isEnabled());
    ringtone->click();
    QVERIFY(reminder->isEnabled());
    QVERIFY(!child<QComboBox>(w.get(), "comboBox_ringtone")->isEnabled());
    // The mirror in AppGlobals has to follow the click at once, as other code reads the switch
    // there and not from the database.
    QVERIFY(!AppGlobals::isRingtoneSoundOn());
    message->click();
    QVERIFY(!reminder->isEnabled());
    QVERIFY(!child<QPushButton>(w.get(), "pushButton_playNewMessage")->isEnabled());
    QCOMPARE(audio(QStringLiteral("ringtones")).toInt(), 0);
    QCOMPARE(audio(QStringLiteral("new_message")).toInt(), 0);
    message->click();
    QVERIFY(reminder->isEnabled());
    QVERIFY(AppGlobals::isNewMessageSoundOn());
    QCOMPARE(audio(QStringLiteral("new_message")).toInt(), 1);
}

void TestPreferencesPages::blinkTicksReachThePlayerOnlyWithAReminder()
{
    auto w = openWindow();
    QSignalSpy ticks(w.get(), &PreferencesWidget::extraNotificationCounterSignal);
    // Entry 0 is "Never", so the tick sent next has to stop in the window and not be passed on.
    activate(child<QComboBox>(w.get(), "comboBox_periodicReminder"), 0);
    w->extraNotificationCounter(500, 1);
    QCOMPARE(ticks.count(), 0);
    activate(child<QComboBox>(w.get(), "comboBox_periodicReminder"), 3);
    w->extraNotificationCounter(500, 1);
    // The pair of zeros is passed on like any other while a reminder is chosen, which is why the
    // count below is 2 and not 1.
    w->extraNotificationCounter(0, 0);
    QCOMPARE(ticks.count(), 2);
    QCOMPARE(ticks.at(0), (QVariantList{500, 1}));
}

void TestPreferencesPages::consoleModeSwitchesMessageNotificationsOff()
{
    // Set before the window is built, so that the window starts in console mode as well as being
    // switched to it below.
    AppGlobals::setConsoleMode(true);
    auto w = openWindow();
    QSignalSpy duration(w.get(), &PreferencesWidget::setBubbleDuration);
    w->setHelmsboardworkingMode();
    // The bubble, the message sound and the reminder are stored as off, not merely shown so; the
    // bubble's 0 is announced as well.
    QCOMPARE(audio(QStringLiteral("notification_bubble")).toInt(), 0);
    QCOMPARE(audio(QStringLiteral("new_message")).toInt(), 0);
    QCOMPARE(audio(QStringLiteral("periodic_reminder")).toInt(), 0);
    QCOMPARE(duration.count(), 1);
    QCOMPARE(duration.first().first().toInt(), 0);
    QVERIFY(!AppGlobals::isNewMessageSoundOn());
    // the ringtone alone never offers the reminder in console mode
    child<QCheckBox>(w.get(), "checkBox_ringtone")->click();
    // The two clicks take the ringtone off and on again. Outside console mode switching it on
    // would enable the reminder list, so the check comes after the very change that could do it.
    child<QCheckBox>(w.get(), "checkBox_ringtone")->click();
    QVERIFY(!child<QComboBox>(w.get(), "comboBox_periodicReminder")->isEnabled());
}

void TestPreferencesPages::ownRingtoneFileIsCheckedThenCopied()
{
    WavMaker::Shape good;
    // Two channels at 22050 Hz give the file a format of its own; the last check finds that rate
    // again in the journal, which shows that the output was opened with the format of the file.
    good.channels = 2;
    good.sampleRate = 22050;
    const QString goodFile = m_root.filePath(QStringLiteral("mine.wav"));
    const QString badFile = m_root.filePath(QStringLiteral("notes.wav"));
    QVERIFY(WavMaker::write(goodFile, good));
    {
        // The inner block closes the file, so its bytes are on the disk before the dialog offers
        // it.
        QFile bad(badFile);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("these are no sounds at all, only words in a file");
    }
    auto w = openWindow();
    QSignalSpy ringtoneType(w.get(), &PreferencesWidget::changeUserRingtone);
    // Entry 3 is the own ringtone. It is stored and announced as soon as it is picked, before
    // there is a file for it.
    activate(child<QComboBox>(w.get(), "comboBox_ringtone"), 3);
    QCOMPARE(audio(QStringLiteral("ringtone_type")).toInt(), 3);
    QCOMPARE(ringtoneType.last().first().toInt(), 3);
    auto *readFile = child<QPushButton>(w.get(), "pushButton_readFile");
    auto *play = child<QPushButton>(w.get(), "pushButton_playRingtone");
    QVERIFY(!readFile->isHidden());
    // With the own ringtone chosen and no file copied yet there is nothing to play; the button is
    // enabled again further down, after the good file.
    QVERIFY(!play->isEnabled());

    ModalScript script;
    // Builds one script step that picks the file and confirms. The accept is posted, so it runs
    // after the step has returned and the selection has been made; with the dialog as its context
    // it is dropped if the dialog is gone by then.
    const auto pick = [](const QString &file) {
        return ModalScript::on<QFileDialog>([file](QFileDialog *d) {
            d->selectFile(file);
            QTimer::singleShot(0, d, &QDialog::accept);
            return true;
        });
    };
    // The steps are the bad file, Ok on the warning, and the good file in the dialog that opens
    // again by itself. The script has to be ready before the click, because click() does not
    // return until the last of these dialogs is closed.
    script.then(pick(badFile)).then(ModalScript::press(QMessageBox::Ok, &script)).then(pick(goodFile));
    readFile->click();
    QVERIFY(script.done());
    QCOMPARE(script.titles(), QStringList{QStringLiteral("Warning!")});
    QCOMPARE(script.texts(), QStringList{QStringLiteral("Unsupported file. Please find another wave file.")});
    QFile copy(w->ownRingtonePath());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The copy is compared byte for byte: the file is taken over as it is, without being
    // converted.
    QCOMPARE(copy.readAll(), WavMaker::bytes(good));
    QVERIFY(play->isEnabled());

    // the player took the new file: the test button plays it in its own format
    play->click();
    QTRY_COMPARE(m_journal.started(), 1);
    QCOMPARE(m_journal.records().first().source, w->ownRingtonePath());
    QCOMPARE(m_journal.records().first().format.sampleRate(), 22050);
}

void TestPreferencesPages::ownRingtoneCancelledWithoutFileFallsBack()
{
    auto w = openWindow();
    activate(child<QComboBox>(w.get(), "comboBox_ringtone"), 3);
    ModalScript script;
    // The user closes the dialog without a file, and there is no own ringtone from before to go
    // back to.
    script.then(ModalScript::on<QFileDialog>([](QFileDialog *d) {
        QTimer::singleShot(0, d, &QDialog::reject);
        return true;
    }));
    // Attached after entry 3 was chosen, which made an announcement of its own, so the single one
    // counted below is the fall back to entry 0.
    QSignalSpy ringtoneType(w.get(), &PreferencesWidget::changeUserRingtone);
    child<QPushButton>(w.get(), "pushButton_readFile")->click();
    QVERIFY(script.done());
    // The list, the stored type and the announced type all have to return to 0. If just one of
    // them stayed at 3, the program would count on a file that does not exist.
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_ringtone")->currentIndex(), 0);
    QCOMPARE(audio(QStringLiteral("ringtone_type")).toInt(), 0);
    QCOMPARE(ringtoneType.count(), 1);
    QCOMPARE(ringtoneType.first().first().toInt(), 0);
    QVERIFY(child<QPushButton>(w.get(), "pushButton_readFile")->isHidden());
    QVERIFY(child<QPushButton>(w.get(), "pushButton_playRingtone")->isEnabled());
    QVERIFY(!QFile::exists(w->ownRingtonePath()));
}

void TestPreferencesPages::refusedFileKeepsTheOldOwnRingtone()
{
    // The sample data is given a pattern of its own, so the last comparison can tell the old file
    // from the refused one.
    WavMaker::Shape old;
    old.data = QByteArray(800, '\x22');
    QDir().mkpath(QFileInfo(ownRingtone()).absolutePath());
    QVERIFY(WavMaker::write(ownRingtone(), old));
    WavMaker::Shape floatFile;
    // Format tag 3 in a WAV header means floating point samples, so this is a well-formed sound
    // file, refused for its format and not for being damaged.
    floatFile.formatTag = 3;
    const QString refused = m_root.filePath(QStringLiteral("float.wav"));
    QVERIFY(WavMaker::write(refused, floatFile));

    auto w = openWindow();
    activate(child<QComboBox>(w.get(), "comboBox_ringtone"), 3);
    // The file placed before the start is enough for the window to allow playing, with no new file
    // picked.
    QVERIFY(child<QPushButton>(w.get(), "pushButton_playRingtone")->isEnabled());
    ModalScript script;
    // The script picks the float file, confirms the warning and cancels the dialog that comes
    // back. Unlike the cancel without any own file, this leaves entry 3 chosen, because the old
    // ringtone is still there.
    script
        .then(ModalScript::on<QFileDialog>([refused](QFileDialog *d) {
            d->selectFile(refused);
            QTimer::singleShot(0, d, &QDialog::accept);
            return true;
        }))
        .then(ModalScript::press(QMessageBox::Ok, &script))
        .then(ModalScript::on<QFileDialog>([](QFileDialog *d) {
            QTimer::singleShot(0, d, &QDialog::reject);
            return true;
        }));
    child<QPushButton>(w.get(), "pushButton_readFile")->click();
    QVERIFY(script.done());
    QFile kept(ownRingtone());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), WavMaker::bytes(old));
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_ringtone")->currentIndex(), 3);

    // leaving the page keeps the own ringtone while its file exists, and falls back without it
    QVERIFY(w->verifyOwnRingtone());
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_ringtone")->currentIndex(), 3);
    // QFile closes the file before it deletes it, so the open handle from the comparison above
    // does no harm.
    kept.remove();
    // The call returns true in both cases, so its result does not tell whether the choice fell
    // back. That shows in the list and in the stored type below.
    QVERIFY(w->verifyOwnRingtone());
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_ringtone")->currentIndex(), 0);
    QCOMPARE(audio(QStringLiteral("ringtone_type")).toInt(), 0);
}

void TestPreferencesPages::outputDeviceIsListedChosenAndRestored()
{
    // Asked for here independently of the window, to have something to compare its list with; the
    // positions in both have to agree, as the test picks device 1 by index.
    const QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(QAudio::AudioOutput);
    auto w = openWindow();
    auto *list = child<QComboBox>(w.get(), "comboBox_audioOut");
    // the devices are listed outside the GUI thread: the list follows once they are
    QTRY_COMPARE(list->count(), devices.size());
    if (devices.size() < 2)
        QSKIP("this machine offers fewer than two sound outputs");
    // The second device is taken and not the first, since a list shows its first entry without any
    // choice and a restored choice could not be told from none.
    const QString chosen = devices.at(1).deviceName();
    QSignalSpy output(w.get(), &PreferencesWidget::soundOutputChanged);
    QSignalSpy ringOutput(w.get(), &PreferencesWidget::ringOutputChanged);
    activate(list, 1);
    QCOMPARE(audio(QStringLiteral("audio_out")).toString(), chosen);
    // The choice goes out in two forms: the device name for the ring output and the whole device
    // description for the sound output.
    QCOMPARE(ringOutput.last().first().toString(), chosen);
    QCOMPARE(output.last().first().value<QAudioDeviceInfo>().deviceName(), chosen);

    // the stored device is chosen again when the page loads, and announced
    output.clear();
    reload(w.get());
    QCOMPARE(list->currentText(), chosen);
    QCOMPARE(output.count(), 1);
    QCOMPARE(output.first().first().value<QAudioDeviceInfo>().deviceName(), chosen);

    // a device that is gone is neither chosen nor announced
    QVERIFY(execOnUserData(kLogin, QStringLiteral("UPDATE user_audio SET audio_out = ?"),
                           QStringLiteral("Unplugged headset")));
    // Emptied so that the count of 0 below speaks of this reload alone.
    output.clear();
    reload(w.get());
    QCOMPARE(output.count(), 0);
}

void TestPreferencesPages::playerRunsInItsThreadWithTheStoredSettings()
{
    // the first start's account: ringtone off, a quiet volume, the "Digital" message sound
    {
        // This first window creates the user's tables and is closed again at the end of the block,
        // so the changed values are read by the second window as it starts.
        auto first = openWindow();
    }
    // The statement has no placeholder, so the value passed along is an empty one.
    QVERIFY(execOnUserData(kLogin, QStringLiteral("UPDATE user_audio SET ringtones = 0, volume = 40, "
                                                  "msg_ringtone_type = 1"), QVariant()));
    auto w = openWindow();
    QThread *thread = w->audioThread();
    QCOMPARE(thread->objectName(), QStringLiteral("audioThread"));
    QVERIFY(thread->isRunning());
    QCOMPARE(w->notificationPlayer()->thread(), thread);

    // The ringtone is off, so the call has to stay silent. It is sent before the message: if it
    // did make a sound, that would be the first record and the check of the source would fail.
    emit w->newCallIncomming();
    emit w->newMessageFromNewContactArrived();
    // The signals travel to the audio thread and are handled there later, so the journal is polled
    // and not read once.
    QTRY_COMPARE(m_journal.started(), 1);
    QCOMPARE(m_journal.records().first().source, QStringLiteral(":/Ringtones/message_2.wav"));
    // The stored volume runs to 100 and the output's to 1.0, so 40 becomes 0.4. The comparison is
    // a fuzzy one because the quotient is a floating point number.
    QVERIFY(qFuzzyCompare(m_journal.records().first().volume, 0.4));
    // a message sound is one cycle of a second
    QTRY_COMPARE_WITH_TIMEOUT(m_journal.playing(), 0, 3000);

    // Switches the ringtone on in the running program. The next call rings without a new start,
    // which shows that the player hears of the change.
    child<QCheckBox>(w.get(), "checkBox_ringtone")->click();
    emit w->newCallIncomming();
    QTRY_COMPARE(m_journal.playing(), 1);
    QCOMPARE(m_journal.records().last().source, QStringLiteral(":/Ringtones/ring_1.wav"));
    emit w->callAccepted();
    QTRY_COMPARE(m_journal.playing(), 0);

    // the OK button stops a test sound
    child<QPushButton>(w.get(), "pushButton_playRingtone")->click();
    QTRY_COMPARE(m_journal.playing(), 1);
    child<QPushButton>(w.get(), "pushButton_7")->click();
    QTRY_COMPARE(m_journal.playing(), 0);

    // a sound playing while the window goes is stopped in its thread, which ends before it is deleted
    child<QPushButton>(w.get(), "pushButton_playRingtone")->click();
    QTRY_COMPARE(m_journal.playing(), 1);
    // QSignalSpy counts in the thread that emits, so the end of the audio thread is recorded
    // without an event loop here. The count of 1 right after reset() shows that the window waits
    // for its thread. The thread pointer is not used after that.
    QSignalSpy finished(thread, &QThread::finished);
    w.reset();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m_journal.playing(), 0);
}

// ---------------------------------------------------------------------------------------------
// General page

void TestPreferencesPages::brbDelay_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    // The box holds minutes and the database seconds: 480 times 60 is 28800. The value 0 means off
    // and stays 0.
    QTest::newRow("480 minutes") << 480 << 28800;
    QTest::newRow("off") << 0 << 0;
    QTest::newRow("7 minutes") << 7 << 420;
}

void TestPreferencesPages::brbDelay()
{
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    auto w = openWindow();
    QSignalSpy delay(w.get(), &PreferencesWidget::changeBRBDelay);
    // A spin box reports a change just when the number differs from the one it shows, so the
    // values of the rows must not equal the one a fresh window starts with.
    child<QSpinBox>(w.get(), "spinBoxBRB")->setValue(minutes);
    QCOMPARE(dbValue(kLogin, QStringLiteral("SELECT BRBDelay FROM user_data")).toInt(), seconds);
    QCOMPARE(delay.count(), 1);
    QCOMPARE(delay.first().first().toInt(), seconds);
}

void TestPreferencesPages::storedBrbDelayShowsWholeMinutes()
{
    storeAccount();
    // 90 seconds are one and a half minutes, which the box cannot show: 90 / 60 gives 1 in whole
    // minutes.
    QVERIFY(execOnUserData(kLogin, QStringLiteral("UPDATE user_data SET BRBDelay = ?"), 90));
    auto w = openWindow();
    w->tryToConnect();
    auto *box = child<QSpinBox>(w.get(), "spinBoxBRB");
    QCOMPARE(box->value(), 1);
    // Loading must not write the rounded value back. The 90 seconds stay until the user changes
    // the number.
    QCOMPARE(dbValue(kLogin, QStringLiteral("SELECT BRBDelay FROM user_data")).toInt(), 90);
    // The box already shows 1, so setting 1 again would report nothing. The way over 2 makes it a
    // real change, and what is stored then is 60 and no longer 90.
    box->setValue(2);
    box->setValue(1);
    QCOMPARE(dbValue(kLogin, QStringLiteral("SELECT BRBDelay FROM user_data")).toInt(), 60);
}

// the words around a count agree with it in the program's language: the spin box shows them
void TestPreferencesPages::countsAgreeWithTheirWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("minutes");
    QTest::newRow("en") << "en" << QStringList{"1 minutes", "2 minutes", "5 minutes"};
    QTest::newRow("pl") << "pl" << QStringList{"1 minucie", "2 minutach", "5 minutach"};
    QTest::newRow("hr") << "hr" << QStringList{"1 minute", "2 minute", "5 minuta"};
    QTest::newRow("sl") << "sl" << QStringList{"1 minuti", "2 minutah", "5 minutah"};
}

void TestPreferencesPages::countsAgreeWithTheirWords()
{
    QFETCH(QString, language);
    QFETCH(QStringList, minutes);
    LanguageSetter::setTranslationsFolder(BuildPaths::binaryDir());
    QTranslator translator;
    // The English row installs no translator and so shows the texts as they stand in the source.
    if (language != QLatin1String("en")) {
        QVERIFY(translator.load(QStringLiteral("nimbletalker_") + language, LanguageSetter::translationsFolder()));
        // Installed before the window is built, so its texts are looked up in this language from
        // the start.
        QCoreApplication::installTranslator(&translator);
    }
    // Takes the translator out even when a check ends the test early, or the next test would run
    // in this language. It is declared after the translator and so runs before that is destroyed.
    // In the English row there is nothing to take out, and the call has no effect.
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    auto w = openWindow();
    auto *box = child<QSpinBox>(w.get(), "spinBoxBRB");
    // The three counts fall into different plural forms in the languages tested: Polish and
    // Croatian tell one, a few and many apart, and Slovenian has a form of its own for two. Text
    // put together from a number and one fixed word would fail here.
    const int counts[] = {1, 2, 5};
    for (int i = 0; i < 3; ++i) {
        // typed as the user types it: the whole number chosen, then the new one
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(counts[i]));
        QCOMPARE(box->value(), counts[i]);
        QCOMPARE(box->text(), minutes.at(i));
    }
}

void TestPreferencesPages::stateIconLayoutReachesTheMainWindowAtEveryLoad_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("order");
    // The position in the list and the order handed to the main window are two numberings: 0, 1, 2
    // and 3 become 1, 2, 4 and 3. The order cannot be had by adding one, as the last two are
    // crossed.
    QTest::newRow("phone left, app right") << 0 << 1;
    QTest::newRow("app left, phone right") << 1 << 2;
    QTest::newRow("phone only") << 2 << 4;
    QTest::newRow("app only") << 3 << 3;
    // a new account has chosen nothing: the default layout, and the default is what is stored
    QTest::newRow("nothing chosen yet") << -1 << 3;
}

void TestPreferencesPages::stateIconLayoutReachesTheMainWindowAtEveryLoad()
{
    QFETCH(int, stored);
    QFETCH(int, order);
    storeAccount();
    // A negative number in the row stands for a column without a value, so a typed null is bound
    // in its place.
    QVERIFY(execOnUserData(kLogin, QStringLiteral("UPDATE user_data SET iconPosition = ?"),
                           stored < 0 ? QVariant(QVariant::Int) : QVariant(stored)));
    auto w = openWindow();
    QSignalSpy announced(w.get(), &PreferencesWidget::sendChangeButtonOrder);
    for (int load = 1; load <= 2; ++load) {
        // No row expects 0, so the order checked below must have been set by this load, the second
        // time too.
        AppGlobals::setButtonOrder(0);
        w->tryToConnect();
        QCOMPARE(AppGlobals::buttonOrder(), order);
        // The second load brings the same layout and still announces it; a window that reported
        // just changes would fail here.
        QCOMPARE(announced.count(), load);
    }
    // For the row without a choice, the load has stored the default itself. By the table above
    // order 3 belongs to position 3, so that row holds as long as the default is that position.
    const int index = stored < 0 ? UserDatabasePreparation::defaultIconPosition : stored;
    QCOMPARE(child<QComboBox>(w.get(), "comboBoxChoseButtonOrder")->currentIndex(), index);
    QCOMPARE(dbValue(kLogin, QStringLiteral("SELECT iconPosition FROM user_data")).toInt(), index);
    QVERIFY(child<QComboBox>(w.get(), "comboBoxChoseButtonOrder")->isHidden());
}

void TestPreferencesPages::shortcuts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("clear");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("application");
    QTest::newRow("application window") << "lineEdit_globalShortcut" << "pushButton_clearAppShortcut"
                                        << "global_shortcut" << true;
    QTest::newRow("answer or finish") << "lineEdit_callShortcut" << "pushButton_clearCallShortcut"
                                      << "call_shortcut" << false;
}

void TestPreferencesPages::shortcuts()
{
    QFETCH(QString, field);
    QFETCH(QString, clear);
    QFETCH(QString, column);
    QFETCH(bool, application);
    auto w = openWindow();
    auto *edit = w->findChild<QLineEdit *>(field);
    auto *clearButton = w->findChild<QPushButton *>(clear);
    // Both signals carry one QString, so their pointers have the same type and one variable can
    // hold either. The rest of the test is then the same for both shortcuts.
    auto signal = application ? &PreferencesWidget::globalShortcutSet : &PreferencesWidget::callShortcutSet;
    QSignalSpy announced(w.get(), signal);
    // With no shortcut stored there is nothing to clear, so the button is hidden; it appears with
    // the first key combination and goes again when that is cleared.
    QVERIFY(clearButton->isHidden());

    // The key press itself is the input: the field writes the combination as text, and it is
    // stored and announced at once, without Enter or leaving the field.
    QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(edit->text(), QStringLiteral("Ctrl+Alt+K"));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.last().first().toString(), QStringLiteral("Ctrl+Alt+K"));
    QCOMPARE(userSettings(column).toString(), QStringLiteral("'Ctrl+Alt+K'"));
    QVERIFY(!clearButton->isHidden());

    // a stored shortcut is announced again at every load (its hot key is registered again)
    reload(w.get());
    QCOMPARE(announced.count(), 2);
    QCOMPARE(announced.last().first().toString(), QStringLiteral("Ctrl+Alt+K"));
    QCOMPARE(edit->text(), QStringLiteral("Ctrl+Alt+K"));

    // clearing stores an empty text and announces it: the hot key goes
    QTest::mouseClick(clearButton, Qt::LeftButton);
    QCOMPARE(edit->text(), QString());
    QVERIFY(clearButton->isHidden());
    QCOMPARE(userSettings(column).toString(), QStringLiteral("''"));
    // The announcements are counted through the whole test: one for the typing, one for the
    // reload, and this one for the clearing.
    QCOMPARE(announced.count(), 3);
    QCOMPARE(announced.last().first().toString(), QString());
    reload(w.get());
    // Still 3: an empty shortcut is announced when the user clears it, but not when the page
    // loads, as there is no hot key to register.
    QCOMPARE(announced.count(), 3);
}

void TestPreferencesPages::switchesAreStoredAndMirrored()
{
    auto w = openWindow();
    child<QCheckBox>(w.get(), "checkBoxStartMinimized")->click();
    QCOMPARE(userSettings(QStringLiteral("start_minimized")).toInt(), 1);
    QVERIFY(AppGlobals::isStartMinimized());
    auto *callWindow = child<QCheckBox>(w.get(), "checkBox_showCallWidget");
    // This switch is on for a new account, so the click below turns it off. The start minimized
    // switch above goes the other way, so both directions are stored once.
    QVERIFY(callWindow->isChecked());
    callWindow->click();
    QCOMPARE(userSettings(QStringLiteral("show_call_widget")).toInt(), 0);
    QVERIFY(!AppGlobals::isShowCallWidget());
    child<QCheckBox>(w.get(), "checkBox_copyName")->click();
    // This switch lives in the application's settings, as the text "true", while the two before it
    // are columns of the user's database.
    QCOMPARE(setting(QStringLiteral("copyToClipboard")), QStringLiteral("true"));
    QVERIFY(AppGlobals::isCopyNameNumberToClipboard());

    // a later start shows and mirrors what was stored
    AppGlobals::setStartMinimized(false);
    // Each mirror is set to the opposite of what was stored, so the checks below can pass just if
    // the new window fills them in.
    AppGlobals::setShowCallWidget(true);
    AppGlobals::setCopyNameNumberToClipboard(false);
    // The old window is closed first. Assigning straight away would build the new one while the
    // old one still lives, since the right side is evaluated before the pointer lets go of its
    // window.
    w.reset();
    w = openWindow();
    QVERIFY(child<QCheckBox>(w.get(), "checkBoxStartMinimized")->isChecked());
    QVERIFY(!child<QCheckBox>(w.get(), "checkBox_showCallWidget")->isChecked());
    QVERIFY(child<QCheckBox>(w.get(), "checkBox_copyName")->isChecked());
    QVERIFY(AppGlobals::isStartMinimized());
    QVERIFY(!AppGlobals::isShowCallWidget());
    QVERIFY(AppGlobals::isCopyNameNumberToClipboard());
}

void TestPreferencesPages::mediaKeyAndDoubleClickFunction()
{
    auto w = openWindow();
    QSignalSpy mediaKey(w.get(), &PreferencesWidget::callMultimediaButtonSet);
    QSignalSpy doubleClick(w.get(), &PreferencesWidget::doubleClickFunctionChanged);
    QTest::mouseClick(child<QCheckBox>(w.get(), "checkBox_mbtnCall"), Qt::LeftButton);
    QCOMPARE(userSettings(QStringLiteral("call_mltmButton")).toInt(), 1);
    QCOMPARE(mediaKey.count(), 1);
    QCOMPARE(mediaKey.first().first().toBool(), true);
    // Here the index of the entry is itself the stored value, unlike the reminder and bubble
    // lists, which store a time.
    activate(child<QComboBox>(w.get(), "comboBox_doubleClickFunct"), 2);
    QCOMPARE(userSettings(QStringLiteral("double_click_function")).toInt(), 2);
    QCOMPARE(AppGlobals::doubleClickFunction(), 2);
    QCOMPARE(doubleClick.count(), 1);
    QCOMPARE(doubleClick.first().first().toInt(), 2);

    // loading announces both again
    reload(w.get());
    // Looks at the last announcement and not at the count, so it asks just that the load ends with
    // the stored value made known.
    QCOMPARE(mediaKey.last().first().toBool(), true);
    QCOMPARE(doubleClick.last().first().toInt(), 2);
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_doubleClickFunct")->currentIndex(), 2);
}

void TestPreferencesPages::darkModeRestart_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("Ok restarts") << true;
    QTest::newRow("Cancel waits") << false;
}

void TestPreferencesPages::darkModeRestart()
{
    QFETCH(bool, restart);
    // The window takes this as the theme the program started with, and a click that leaves that
    // theme is what raises the question.
    AppGlobals::setDarkMode(false);
    auto w = openWindow();
    auto *box = child<QCheckBox>(w.get(), "checkBox_darkMode");
    ModalScript script;
    script.then(ModalScript::press(restart ? QMessageBox::Ok : QMessageBox::Cancel, &script));
    // Stands in for the program's main loop. QCoreApplication::exit() ends the loops running in
    // the thread, this one included, and its code comes back from exec().
    QEventLoop loop;
    // The click is posted so that it happens inside the loop; made before exec(), it would have no
    // running loop to end.
    QTimer::singleShot(0, box, &QCheckBox::click);
    // the question ends the program's event loop with the restart code, or not at all
    QTimer::singleShot(restart ? 10000 : 1000, &loop, [&loop] { loop.exit(-1); });
    // Gives the restart code if the question ended the loop, and -1 if the timer did. That timer
    // is a limit of 10 seconds when a restart is due, and a wait of 1 second to see that nothing
    // happens after Cancel.
    const int rc = loop.exec();
    QVERIFY(script.done());
    QCOMPARE(script.titles(), QStringList{QStringLiteral("Warning")});
    QCOMPARE(setting(QStringLiteral("darkMode")), QStringLiteral("true"));
    if (restart) {
        // the program's loop ran out: the next modal boxes of this test run need it back
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        // After exit() Qt keeps a mark on the thread that makes each later event loop return at
        // once. Starting the application's own loop clears it, and the posted exit(0) ends that
        // loop straight away.
        QCoreApplication::exec();
        QCOMPARE(rc, StartUp::restartExitCode);
        return;
    }
    QCOMPARE(rc, -1);
    // After Cancel the choice is stored but not in use, and the label of the box tells the user
    // so.
    QCOMPARE(box->text(), QStringLiteral("Dark mode (Waiting for the application to restart)"));
}

void TestPreferencesPages::darkModeToggledBackAsksNothing()
{
    AppGlobals::setDarkMode(false);
    auto w = openWindow();
    auto *box = child<QCheckBox>(w.get(), "checkBox_darkMode");
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Cancel, &script));
    // This click leaves the starting theme and brings the question, which the script answers with
    // Cancel. The next click goes back to the starting theme, so there is nothing to restart for.
    box->click();
    QVERIFY(script.done());
    box->click();
    // a question comes with the click or from what it posted
    QVERIFY(passPostedEvents());
    // Just the first click has asked. The label also loses its waiting note and the stored value
    // is "false" again.
    QCOMPARE(script.titles().size(), 1);
    QCOMPARE(box->text(), QStringLiteral("Dark mode"));
    QCOMPARE(setting(QStringLiteral("darkMode")), QStringLiteral("false"));

    // the page shows the theme the program started with, without a question
    AppGlobals::setDarkMode(true);
    w.reset();
    w = openWindow();
    QVERIFY(passPostedEvents());
    // Ticking the box while the page loads must not count as a click by the user, so the number of
    // questions stays at 1.
    QCOMPARE(script.titles().size(), 1);
    QVERIFY(child<QCheckBox>(w.get(), "checkBox_darkMode")->isChecked());
    // init() does not reset this value, so it is put back here for the tests that follow.
    AppGlobals::setDarkMode(false);
}

void TestPreferencesPages::autostartEntry()
{
    const QString entry = Autostart::entryPath(QStringLiteral("NimbletalkerTest"));
    // Guards the machine the test runs on: the entry has to lie in the test's own configuration
    // folder, or the tests would change what the user's desktop starts.
    QVERIFY(entry.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/")));

    // the first start creates the entry and remembers that it ran
    auto w = openWindow();
    // On a first start the box is ticked and the entry written without the user doing anything;
    // the mark checked below keeps later starts from doing it again.
    QVERIFY(child<QCheckBox>(w.get(), "checkBoxAutostartRun")->isChecked());
    QVERIFY(Autostart::exists(QStringLiteral("NimbletalkerTest")));
    QCOMPARE(setting(QStringLiteral("afterFirstRun")), QStringLiteral("true"));
    QCOMPARE(entryValue(entry, QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(decodeExec(entryValue(entry, QStringLiteral("Exec"))),
             QStringList{QCoreApplication::applicationFilePath()});
    // a program that was removed is not started, and the desktop hides its entry
    QCOMPARE(entryValue(entry, QStringLiteral("TryExec")), QCoreApplication::applicationFilePath());
    w.reset();

    // an instance has its own entry; a later start rewrites it with the switches it runs with
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerTest_x"));
    AppGlobals::setInstanceName(QStringLiteral("x"));
    // The application name decides which settings file is used, so under the new name the account
    // has to be stored once more before the window opens.
    setSetting(QStringLiteral("CatalogNumber"), kLogin);
    w = openWindow();
    w.reset();
    // The start just before wrote the entry without this switch. The next one has to rewrite it,
    // so "-noUpdate" in the result shows that the entry is renewed and not merely left in place.
    AppGlobals::setUpdateOnStart(false);
    w = openWindow();
    const QString instanceEntry = Autostart::entryPath(QStringLiteral("NimbletalkerTest_x"));
    QCOMPARE(decodeExec(entryValue(instanceEntry, QStringLiteral("Exec"))),
             (QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("-instance"), QStringLiteral("x"),
                          QStringLiteral("-noUpdate")}));

    // unticking removes this instance's entry only
    child<QCheckBox>(w.get(), "checkBoxAutostartRun")->click();
    QVERIFY(!QFile::exists(instanceEntry));
    // The entry of the main program has another file name, and removing the instance's one must
    // leave it alone.
    QVERIFY(QFile::exists(entry));
    w.reset();
    // and a later start leaves it missing
    w = openWindow();
    // The missing file alone would look like a first start. That the window does not write it anew
    // shows that it goes by its mark of having run and respects the user's choice.
    QVERIFY(!child<QCheckBox>(w.get(), "checkBoxAutostartRun")->isChecked());
    QVERIFY(!QFile::exists(instanceEntry));
    w.reset();

    // an entry the desktop switched off counts as missing
    QFile hidden(entry);
    QVERIFY(hidden.open(QIODevice::Append));
    // Appended at the end of the file, so the line counts as a key of its own because the entry
    // ends with a line break.
    hidden.write("Hidden=true\n");
    hidden.close();
    // The file is still there, so exists() has to read the entry and cannot just look for the
    // file.
    QVERIFY(!Autostart::exists(QStringLiteral("NimbletalkerTest")));
}

void TestPreferencesPages::autostartEntryQuotesEveryArgument()
{
    // Each name aims at one layer of the encoding: spaces split arguments, the second name holds
    // the characters that need a backslash inside quotes, the third looks like field codes, and
    // the last has control characters and signs that a shell would act on.
    const QStringList names{QStringLiteral("two words"), QStringLiteral("q\"uote $HOME `id` back\\slash"),
                            QStringLiteral("%f %U 100%"), QStringLiteral("new\nline\ttab;&|<>*?#~'")};
    for (const QString &instance : names) {
        const QString appName = QStringLiteral("NimbletalkerTest_") + instance;
        QCoreApplication::setApplicationName(appName);
        AppGlobals::setInstanceName(instance);
        // Each instance name means another application name and so another settings file, which
        // starts without the account.
        setSetting(QStringLiteral("CatalogNumber"), kLogin);
        auto w = openWindow();
        const QString entry = Autostart::entryPath(appName);
        // The entry is compared after decoding, so the test asks that the program gets the name
        // back unchanged and leaves open how it is quoted in the file.
        QCOMPARE(decodeExec(entryValue(entry, QStringLiteral("Exec"))),
                 (QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("-instance"), instance}));
        // one line per key: nothing in a name starts a key of its own
        QFile f(entry);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The entry has six lines. A line break from a name written out raw would add a seventh
        // and could smuggle in a key.
        QCOMPARE(f.readAll().count('\n'), 6);
    }
    // a name that would leave the autostart folder gets no entry anywhere
    QVERIFY(!Autostart::write(QStringLiteral("../escaped"), QStringLiteral("/bin/true"), {}));
    // From inside the autostart folder "../escaped" leads one level up, to the configuration
    // folder itself, so that is where a file would have appeared.
    QVERIFY(!QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/escaped.desktop")));
}

void TestPreferencesPages::settingsFileThatRefusesChangesIsTold_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("fileBefore");
    QTest::newRow("file not writable") << false << true;
    QTest::newRow("folder not writable") << true << true;
    QTest::newRow("folder not writable, no file yet") << true << false;
}

// The settings file (or its folder) takes no change: the first switch clicked in the window is
// told in plain words, once; the changes apply for the run and reach the file with the first
// change it takes again, none lost.
void TestPreferencesPages::settingsFileThatRefusesChangesIsTold()
{
    QFETCH(bool, folder);
    QFETCH(bool, fileBefore);
    const QString file = QSettings().fileName();
    // Creates the settings file before it is locked. The value is looked for again at the end, to
    // see that the late write did not drop what the file held before.
    if (fileBefore)
        setSetting(QStringLiteral("earlier"), 1);
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    // When the row wants no file, it is removed, or there was none to begin with. With fileBefore
    // set the first part already decides, so the file is not touched.
    QVERIFY(fileBefore || QFile::remove(file) || !QFile::exists(file));
    QCOMPARE(QFile::exists(file), fileBefore);
    // The two locks block different steps: a locked file cannot be written or replaced, while in a
    // locked folder no file can be created or renamed.
    const QString locked = folder ? QFileInfo(file).absolutePath() : file;
    // The immutable flag also holds against root, whom plain file permissions would not stop.
    // Setting it takes special rights and a file system that knows it; without them, or without
    // the tool, the result is not 0 and the row is skipped.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), locked}) != 0)
        QSKIP("the file system takes no immutable flag here");
    // Takes the lock off however the test ends, since a locked file could not be removed with the
    // temporary folder. On the normal way it is already off by then, and taking it off twice does
    // no harm.
    auto unlock = qScopeGuard([locked] { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), locked}); });
    // Reads the file itself. A QSettings object would also answer with values that it holds in
    // memory and has not managed to write, which is the very difference tested here.
    const auto onDisk = [file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Finds the notice by its title among the visible top-level windows. It does not block the
    // window: the click that causes it returns, and the test goes on to look at it and close it
    // with no script.
    const auto notices = [] {
        QList<QMessageBox *> boxes;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (box && box->isVisible() && box->windowTitle() == QLatin1String("Settings not saved"))
                boxes << box;
        }
        return boxes;
    };

    auto w = openWindow();
    w->show();
    QVERIFY(NtTry::exposed(w.get()));
    QVERIFY(openPage(w.get(), QStringLiteral("General")));
    auto *copyName = child<QCheckBox>(w.get(), "checkBox_copyName");
    QVERIFY(!copyName->isChecked());
    copyName->click();
    QTRY_COMPARE(notices().size(), 1);
    QMessageBox *box = notices().first();
    QVERIFY2(box->text().contains(QStringLiteral("The settings file cannot be written:\n") +
                                  QDir::toNativeSeparators(file)),
             qPrintable(box->text()));
    QCOMPARE(WindowShots::clippedTexts(box).join(QStringLiteral(" / ")), QString());
    // One picture is enough, and this condition holds for a single row, so the rows do not
    // overwrite each other's file.
    if (!folder)
        WindowShots::save(box, QStringLiteral("settings-not-saved"), false);
    // the change applies for the run, the file does not hold it
    QVERIFY(copyName->isChecked());
    QVERIFY(AppGlobals::isCopyNameNumberToClipboard());
    QVERIFY(!onDisk().contains(QStringLiteral("copyToClipboard")));
    box->button(QMessageBox::Ok)->click();
    QTRY_COMPARE(notices().size(), 0);

    // a second change while the file still refuses: kept, not told again
    QVERIFY(openPage(w.get(), QStringLiteral("Connection with PBX")));
    auto *remember = child<QCheckBox>(w.get(), "checkBoxPassRem");
    // The state at the start is noted and not assumed; the value expected in the file at the end
    // is worked out from it.
    const bool remembered = remember->isChecked();
    remember->click();
    QCOMPARE(remember->isChecked(), !remembered);
    QVERIFY(passPostedEvents());
    QCOMPARE(notices().size(), 0);

    // the file takes changes again: the next one brings the two before with it
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), locked});
    QVERIFY(openPage(w.get(), QStringLiteral("General")));
    copyName->click();
    const QString written = onDisk();
    // The switch was clicked twice, so its final value is false.
    QVERIFY2(written.contains(QStringLiteral("copyToClipboard=false")), qPrintable(written));
    // This box was clicked once, while the file was locked, and not touched again. Its value can
    // be in the file just because the refused change was kept: a box that began ticked gives 0,
    // one that began unticked gives 1.
    QVERIFY2(written.contains(QStringLiteral("SavePassword=%1").arg(remembered ? 0 : 1)), qPrintable(written));
    QVERIFY2(!fileBefore || written.contains(QStringLiteral("earlier=1")), qPrintable(written));
    QVERIFY(passPostedEvents());
    QCOMPARE(notices().size(), 0);
}

// ---------------------------------------------------------------------------------------------
// VoIP page

void TestPreferencesPages::sipServerTypedIsCheckedBeforeItIsStored_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    // the box the user is sent back to, with words of the message; none: taken as typed
    QTest::addColumn<QString>("wrongBox");
    QTest::addColumn<QString>("words");
    // A row without a wrongBox is a server that is accepted; the test reads the emptiness of that
    // field as the expected outcome.
    struct Typed
    {
        const char *name, *address, *port, *wrongBox, *words;
    };
    // Seven servers are refused and four taken. The ports 1 and 65535 are the ends of the allowed
    // range, with 0 and 70000 outside it. "+5060" needs a check of its own, since QString::toInt()
    // would read it as 5060. An address may carry a port as long as the port box is empty.
    const Typed typed[] = {
        {"port 0", "10.0.0.5", "0", "lineEdit_sipPort", "a number from 1 to 65535"},
        {"port 70000", "10.0.0.5", "70000", "lineEdit_sipPort", "a number from 1 to 65535"},
        {"port with a letter", "10.0.0.5", "50x0", "lineEdit_sipPort", "a number from 1 to 65535"},
        {"port with a sign", "10.0.0.5", "+5060", "lineEdit_sipPort", "a number from 1 to 65535"},
        {"port with a space", "10.0.0.5", "50 60", "lineEdit_sipPort", "a number from 1 to 65535"},
        {"address with a space", "sip pbx.test", "5070", "lineEdit_sipAddress", "may not contain spaces"},
        {"port given twice", "10.0.0.5:5060", "5070", "lineEdit_sipAddress", "given twice"},
        {"address and port", " 10.0.0.5 ", " 5070 ", "", ""},
        {"port in the address", "10.0.0.5:5062", "", "", ""},
        {"port alone", "", "65535", "", ""},
        {"name and port 1", "sip.pbx.test", "1", "", ""},
    };
    // Every server is tried with each of the three ways out, which gives 33 rows. Each way ends
    // the editing by another path, and the same check has to stand on all of them.
    for (const char *leave : {"another page", "Ok", "Escape"}) {
        for (const Typed &t : typed) {
            QTest::addRow("%s, %s", t.name, leave) << QString::fromLatin1(leave) << QString::fromLatin1(t.address)
                                                   << QString::fromLatin1(t.port) << QString::fromLatin1(t.wrongBox)
                                                   << QString::fromLatin1(t.words);
        }
    }
}

// The softphone registers at the SIP server as typed on the VoIP page. A server it cannot use
// is refused when the page is left (another page, Ok, or the window closed by Escape), told in
// plain words and never stored: the server stored before stays in use, and the typed text stays
// in its box to be corrected. A usable one is stored as typed, spaces around it aside.
void TestPreferencesPages::sipServerTypedIsCheckedBeforeItIsStored()
{
    QFETCH(QString, leave);
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, wrongBox);
    QFETCH(QString, words);
    storeAccount();
    auto w = openWindow();
    w->show();
    QVERIFY(NtTry::exposed(w.get()));
    // Keyboard focus exists just in an active window, and the typing, the Escape key and the later
    // check of the box with the focus depend on it.
    w->activateWindow();
    QVERIFY(NtTry::active(w.get()));
    auto *addressBox = child<QLineEdit>(w.get(), "lineEdit_sipAddress");
    auto *portBox = child<QLineEdit>(w.get(), "lineEdit_sipPort");
    auto *stack = child<QStackedWidget>(w.get(), "stackedWidget");
    // Enters the text by keys, so the fields see the editing of a user and not a value set from
    // code. The old text is deleted separately because an empty new text sends no key that would
    // replace the selection.
    const auto typeInto = [](QLineEdit *box, const QString &text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    };
    const auto typeServer = [&](const QString &a, const QString &p) {
        QVERIFY(openPage(w.get(), QStringLiteral("VoIP")));
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageVoIP"));
        // the softphone and its own server switched on as the user does it, by keys
        for (const char *name : {"groupBox_enableVoIP", "groupBox_advancedVoipSettings"}) {
            auto *group = child<QGroupBox>(w.get(), name);
            // The space key toggles, so it is pressed just when the group is off. The second and
            // third call find both groups already on and must not switch them off again.
            if (group->isCheckable() && !group->isChecked()) {
                group->setFocus();
                QTest::keyClick(group, Qt::Key_Space);
            }
            QVERIFY2(!group->isCheckable() || group->isChecked(), name);
        }
        typeInto(addressBox, a);
        typeInto(portBox, p);
    };
    const auto leavePage = [&] {
        if (leave == QLatin1String("another page")) {
            QVERIFY(openPage(w.get(), QStringLiteral("General")));
        } else if (leave == QLatin1String("Ok")) {
            child<QPushButton>(w.get(), "pushButton_7")->click();
        } else {
            QVERIFY(NtTry::active(w.get()));
            // Sent to the widget that has the focus, as a real key press would be, and from there
            // it finds its way up to the window.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    };
    // Ok and Escape close the window when they succeed, while going to another page leaves it
    // open; in that case there is nothing to do here.
    const auto reopen = [&] {
        if (!w->isVisible()) {
            w->show();
            QVERIFY(NtTry::exposed(w.get()));
            w->activateWindow();
            QVERIFY(NtTry::active(w.get()));
        }
    };

    // a server in use, stored by the same way out
    typeServer(QStringLiteral("10.0.0.1"), QStringLiteral("5060"));
    // Storing the first server by the same way out as the row uses shows that this way does store,
    // so a later "not stored" cannot come from a way out that never stores at all.
    leavePage();
    QCOMPARE(userDataRow(kLogin, QStringLiteral("sipServer, sipPort")),
             (QVariantList{QStringLiteral("10.0.0.1"), QStringLiteral("5060")}));
    QCOMPARE(AppGlobals::sipServerAddress(), QStringLiteral("10.0.0.1:5060"));
    reopen();

    ModalScript script;
    // A message box is expected just for a refused server. For the others the script stays empty,
    // and the list of titles checked below has to be empty too.
    if (!wrongBox.isEmpty())
        script.then(ModalScript::press(QMessageBox::Ok, &script));
    typeServer(address, port);
    leavePage();
    if (wrongBox.isEmpty()) {
        QCOMPARE(userDataRow(kLogin, QStringLiteral("sipServer, sipPort")),
                 (QVariantList{address.trimmed(), port.trimmed()}));
        const QString host = address.trimmed().isEmpty() ? AppGlobals::serverHost() : address.trimmed();
        QCOMPARE(AppGlobals::sipServerAddress(), port.trimmed().isEmpty() ? host : host + ':' + port.trimmed());
        QVERIFY2(script.titles().isEmpty(), qPrintable(script.titles().join(", ")));
        return;
    }
    // nothing stored, the server before still in use, the typed text kept for correcting
    QCOMPARE(userDataRow(kLogin, QStringLiteral("sipServer, sipPort")),
             (QVariantList{QStringLiteral("10.0.0.1"), QStringLiteral("5060")}));
    QCOMPARE(AppGlobals::sipServerAddress(), QStringLiteral("10.0.0.1:5060"));
    // Polled, because the message may come from the event loop after the page was left and not
    // within the click or key press itself.
    QTRY_VERIFY(script.done());
    QCOMPARE(script.titles(), QStringList{"Invalid SIP server"});
    QVERIFY2(script.texts().first().contains(words), qPrintable(script.texts().first()));
    // Compared with the text exactly as typed, without trimming, so the user finds his own input
    // again.
    QCOMPARE(addressBox->text(), address);
    QCOMPARE(portBox->text(), port);
    if (leave == QLatin1String("Escape")) {
        // the window closes as its close button does, after the message
        QTRY_VERIFY(!w->isVisible());
    } else {
        // the window stays on the page, the wrong box to be corrected
        QVERIFY(w->isVisible());
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageVoIP"));
        // The click on the other page had already moved the list, so list and page have to be
        // brought back together; otherwise the list would name one page while another is shown.
        QCOMPARE(w->findChild<QListView *>(QStringLiteral("listView"))->currentIndex().data().toString(),
                 QStringLiteral("VoIP"));
        QCOMPARE(w->focusWidget(), child<QLineEdit>(w.get(), qPrintable(wrongBox)));
    }

    // corrected, it is stored the same way
    reopen();
    // The second server differs from the first in address and port, so the checks cannot be met by
    // values left over from before.
    typeServer(QStringLiteral("10.0.0.9"), QStringLiteral("5070"));
    leavePage();
    QCOMPARE(userDataRow(kLogin, QStringLiteral("sipServer, sipPort")),
             (QVariantList{QStringLiteral("10.0.0.9"), QStringLiteral("5070")}));
    QCOMPARE(AppGlobals::sipServerAddress(), QStringLiteral("10.0.0.9:5070"));
    // The corrected server brought no further message: the one title is still that of the refusal.
    QCOMPARE(script.titles().size(), 1);
}

// ---------------------------------------------------------------------------------------------
// Screenshots

// ---------------------------------------------------------------------------------------------
// Desktops page

namespace {

// as the user picks a number of desktops in the list
void chooseDesktopCount(QComboBox *combo, int n)
{
    // The entries count from 1 and the indexes from 0, so seven desktops are entry 6.
    combo->setCurrentIndex(n - 1);
    // In this Qt the signal exists with the index and with the text. The page's list is driven by
    // the text form, which activate() above does not emit; calling by name with a QString picks
    // that one.
    QMetaObject::invokeMethod(combo, "activated", Q_ARG(QString, combo->itemText(n - 1)));
}

QStringList shownDesktopEditors(PreferencesWidget *w)
{
    QStringList shown;
    for (int i = 0; i < 12; ++i) {
        // isHidden() tells whether the editor itself was hidden. isVisible() would be false for
        // all of them while the window is not shown, and for those on the tab that is not in
        // front.
        if (!w->desktopForm(i)->isHidden())
            shown << w->desktopForm(i)->desktopName();
    }
    return shown;
}

} // namespace

void TestPreferencesPages::desktopsPageFollowsTheStoredSettings_data()
{
    QTest::addColumn<QVariant>("active");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("tabBar");
    QTest::addColumn<QString>("listed");
    // The tab bar appears from the seventh desktop on, because the first six fit on one tab.
    QTest::newRow("fresh installation") << QVariant() << 1 << false << "1";
    QTest::newRow("six") << QVariant(6) << 6 << false << "6";
    QTest::newRow("seven") << QVariant(7) << 7 << true << "7";
    QTest::newRow("twelve") << QVariant(12) << 12 << true << "12";
    // out of the list's range: the list keeps what it showed, the value stays as stored
    QTest::newRow("none") << QVariant(0) << 0 << false << "1";
    QTest::newRow("above twelve") << QVariant(15) << 12 << true << "1";
}

void TestPreferencesPages::desktopsPageFollowsTheStoredSettings()
{
    QFETCH(QVariant, active);
    QFETCH(int, shown);
    QFETCH(bool, tabBar);
    QFETCH(QString, listed);
    // For a fresh installation the key is not written at all; the check further down then finds
    // the 1 that the page stored itself.
    if (active.isValid())
        setSetting(QStringLiteral("hlmb_desktops/activeNumber"), active);
    // The keys count from 0, so desktop2name belongs to the third editor, titled "Desktop 3". The
    // name has 29 characters and is cut to 26, so the checks below expect it to end in
    // "character".
    setSetting(QStringLiteral("hlmb_desktops/desktop2name"), QStringLiteral("A name of thirty characters!!"));
    setSetting(QStringLiteral("hlmb_desktops/desktop3scale"), 1);
    // a size that is neither normal (0) nor bigger (1), as a desktop file brought it in earlier
    setSetting(QStringLiteral("hlmb_desktops/desktop4scale"), 7);
    auto w = openWindow();
    auto *tabs = child<QTabWidget>(w.get(), "tabWidget_desktops");
    QCOMPARE(tabs->tabText(0), QStringLiteral("Desktops 1 - 6"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Desktops 7 - 12"));
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_desktopNum")->count(), 12);
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_desktopNum")->currentText(), listed);
    QCOMPARE(shownDesktopEditors(w.get()).size(), shown);
    QCOMPARE(tabs->tabBar()->isHidden(), !tabBar);
    // The values out of range, 0 and 15, are still in the settings as they were: opening the page
    // must not overwrite them with what the list happens to show.
    QCOMPARE(setting(QStringLiteral("hlmb_desktops/activeNumber")), QString::number(active.isValid() ? active.toInt() : 1));

    // twelve editors, numbered from 0, titled from 1, six to a tab
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(w->desktopForm(i)->desktopNumber(), i);
        QCOMPARE(w->desktopForm(i)->findChild<QGroupBox *>(QStringLiteral("groupBox"))->title(),
                 QStringLiteral("Desktop %1").arg(i + 1));
        // Editors 0 to 5 sit on the first tab and 6 to 11 on the second.
        QVERIFY(tabs->widget(i < 6 ? 0 : 1)->isAncestorOf(w->desktopForm(i)));
    }
    // A desktop without a stored name gets one made from its number, again counted from 1.
    QCOMPARE(w->desktopForm(0)->desktopName(), QStringLiteral("Desktop 1"));
    QCOMPARE(w->desktopForm(2)->desktopName(), QStringLiteral("A name of thirty character"));
    QCOMPARE(w->desktopForm(2)->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->text(),
             QStringLiteral("A name of thirty character"));
    QVERIFY(w->desktopForm(3)->findChild<QCheckBox *>(QStringLiteral("checkBox_biggerSize"))->isChecked());
    QVERIFY(!w->desktopForm(2)->findChild<QCheckBox *>(QStringLiteral("checkBox_biggerSize"))->isChecked());
    // drawn at the normal size, so not ticked
    QVERIFY(!w->desktopForm(4)->findChild<QCheckBox *>(QStringLiteral("checkBox_biggerSize"))->isChecked());
}

void TestPreferencesPages::desktopsPageStoresAndAnnounces()
{
    auto w = openWindow();
    w->show();
    QVERIFY(NtTry::exposed(w.get()));
    QSignalSpy changed(w.get(), &PreferencesWidget::desktopSettingsChange);
    QSignalSpy exports(w.get(), &PreferencesWidget::desktopExport);
    QSignalSpy imports(w.get(), &PreferencesWidget::desktopImport);
    QSignalSpy clears(w.get(), &PreferencesWidget::singleDesktopClear);
    auto *combo = child<QComboBox>(w.get(), "comboBox_desktopNum");
    auto *tabs = child<QTabWidget>(w.get(), "tabWidget_desktops");

    chooseDesktopCount(combo, 7);
    QVERIFY(!tabs->tabBar()->isHidden());
    QCOMPARE(setting(QStringLiteral("hlmb_desktops/activeNumber")), QStringLiteral("7"));
    QCOMPARE(changed.count(), 1);
    // The second tab is brought to the front before the number goes down to six. Its editors are
    // all hidden then, so the page has to go back to the first tab by itself, or the user would
    // look at an empty one with no tab bar to leave it.
    tabs->setCurrentIndex(1);
    chooseDesktopCount(combo, 6);
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(tabs->tabBar()->isHidden());
    QCOMPARE(changed.count(), 2);

    // a name is stored when its field is left, a scale when the box is ticked
    Preferences_singleDesktopEditForm *form = w->desktopForm(1);
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Reception"));
    // Return ends the editing without leaving the field, and that is enough to store and announce
    // the name.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(setting(QStringLiteral("hlmb_desktops/desktop1name")), QStringLiteral("Reception"));
    QCOMPARE(changed.count(), 3);
    changed.clear();
    // (the name field, left for the box, announces its name once more)
    QTest::mouseClick(form->findChild<QCheckBox *>(QStringLiteral("checkBox_biggerSize")), Qt::LeftButton);
    QCOMPARE(setting(QStringLiteral("hlmb_desktops/desktop1scale")), QStringLiteral("1"));
    // Asks just for at least one announcement, since leaving the name field adds one of its own to
    // that of the tick.
    QVERIFY(!changed.isEmpty());
    changed.clear();

    // the console imported a desktop at the bigger size: shown and stored, not announced back
    w->onSetScaleAfterImport(4, 1);
    // The last editor has number 11, so 12 is just outside. The call has to be ignored, as has the
    // one with -1 further down.
    w->onSetScaleAfterImport(12, 1);
    QVERIFY(w->desktopForm(4)->findChild<QCheckBox *>(QStringLiteral("checkBox_biggerSize"))->isChecked());
    QCOMPARE(setting(QStringLiteral("hlmb_desktops/desktop4scale")), QStringLiteral("1"));
    // The console already knows the size it has just imported; an announcement would send its own
    // change back to it.
    QCOMPARE(changed.count(), 0);
    w->onSetHiddenContactsOnBiggerSizeFlag(4, true);
    w->onSetHiddenContactsOnBiggerSizeFlag(-1, true);
    // The warning needs the bigger size too, which the import above has given this desktop.
    QVERIFY(w->desktopForm(4)->isWarningShown());

    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("pushButton_clean")), Qt::LeftButton);
    // takeFirst() also empties the spy, so the next check sees just what comes after it. Clearing
    // sends the number of the desktop and, unlike export and import, leaves the window open.
    QCOMPARE(clears.takeFirst(), QVariantList{1});
    QVERIFY(w->isVisible());
    // export and import leave the window to the console's dialogs
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("pushButton_import")), Qt::LeftButton);
    QCOMPARE(imports.takeFirst(), QVariantList{1});
    QVERIFY(!w->isVisible());
    // Shown again because the import has hidden the window, and the next click needs a visible
    // button.
    w->show();
    QTest::mouseClick(child<QPushButton>(w.get(), "pushButton_exportAll"), Qt::LeftButton);
    // The buttons for all desktops send 255 in the place of a desktop number, through the same
    // signals that a single editor uses.
    QCOMPARE(exports.takeFirst(), QVariantList{255});
    QVERIFY(!w->isVisible());
    w->show();
    QTest::mouseClick(child<QPushButton>(w.get(), "pushButton_importAll"), Qt::LeftButton);
    QCOMPARE(imports.takeFirst(), QVariantList{255});
    QVERIFY(!w->isVisible());
}

void TestPreferencesPages::desktopEditorWarningAndSignals()
{
    // The editor is tested by itself, without the window around it, so the signals counted here
    // are its own and nothing is stored.
    Preferences_singleDesktopEditForm form;
    QSignalSpy scale(&form, &Preferences_singleDesktopEditForm::desktopScaleChange);
    QSignalSpy name(&form, &Preferences_singleDesktopEditForm::desktpSettingsChange);
    form.setDesktopNumber(0);
    QCOMPARE(form.findChild<QGroupBox *>(QStringLiteral("groupBox"))->title(), QStringLiteral("Desktop 1"));
    // loading the settings into the editor writes nothing back
    form.setDesktopName(QStringLiteral("Front desk"));
    // Set from code, the name and the size must stay silent. If they were announced, each load of
    // the page would write the settings back.
    form.setBiggerSize(1);
    QCOMPARE(scale.count(), 0);
    QCOMPARE(name.count(), 0);
    form.show();
    QVERIFY(NtTry::exposed(&form));
    auto *bigger = form.findChild<QCheckBox *>(QStringLiteral("checkBox_biggerSize"));

    // the warning needs both the bigger size and a hidden tile, in either order
    QVERIFY(!form.isWarningShown());
    // The bigger size was set above, so the hidden tile is the second of the two conditions and
    // the warning appears.
    form.setHiddenContactsOnBiggerSizeFlag(true);
    QVERIFY(form.isWarningShown());
    QTest::mouseClick(bigger, Qt::LeftButton);
    QVERIFY(!form.isWarningShown());
    // The signal carries the desktop number first and the size second: 0 is the normal size and 1
    // the bigger one.
    QCOMPARE(scale.takeFirst(), (QVariantList{0, 0}));
    QTest::mouseClick(bigger, Qt::LeftButton);
    QVERIFY(form.isWarningShown());
    QCOMPARE(scale.takeFirst(), (QVariantList{0, 1}));
    form.setHiddenContactsOnBiggerSizeFlag(false);
    QVERIFY(!form.isWarningShown());
    // Now the other order: the size is normal before the hidden tile is reported, and no warning
    // may appear.
    form.setBiggerSize(0);
    form.setHiddenContactsOnBiggerSizeFlag(true);
    QVERIFY(!form.isWarningShown());
    // Still no signal from the setters: the two counted before came from the clicks and were taken
    // out by takeFirst().
    QCOMPARE(scale.count(), 0);

    // at most 26 characters can be typed
    auto *edit = form.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
    edit->setFocus();
    edit->clear();
    // Forty keys are sent and the field keeps the first 26, the same length to which a longer
    // stored name is cut.
    QTest::keyClicks(edit, QString(40, QLatin1Char('x')));
    QCOMPARE(edit->text().size(), 26);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(name.last(), (QVariantList{0, QString(26, QLatin1Char('x'))}));
}

void TestPreferencesPages::pageShots()
{
    for (bool dark : {false, true}) {
        // Both the look and the theme value are set before the window is built, so it is drawn in
        // that look from the start and its dark mode box agrees with the picture.
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        // the console's desktops page: seven desktops, one of them warning of a hidden tile
        setSetting(QStringLiteral("hlmb_desktops/activeNumber"), 7);
        setSetting(QStringLiteral("hlmb_desktops/desktop1name"), QStringLiteral("Reception and front desk"));
        // The bigger size of desktop 2 is the first half of what the warning needs; the hidden
        // tile reported below is the other.
        setSetting(QStringLiteral("hlmb_desktops/desktop2scale"), 1);
        auto w = openWindow();
        reload(w.get());
        w->setHelmsboardworkingMode();
        w->setupPageList(true);
        // Comes after reload(), which has read the stored size into the editor. Both conditions
        // are then met and the picture shows the warning.
        w->onSetHiddenContactsOnBiggerSizeFlag(2, true);
        w->show();
        QVERIFY(NtTry::exposed(w.get()));
        // Pairs the text of a row in the page list with the name under which its picture is saved.
        const struct
        {
            const char *row;
            QString name;
        } pages[] = {{"General", QStringLiteral("preferences-general")},
                     {"Notifications", QStringLiteral("preferences-notifications")},
                     {"Desktops", QStringLiteral("preferences-desktops")}};
        for (const auto &page : pages) {
            // The page is looked up by its text in the list, so the test does not depend on the
            // order of the rows. match() stops at the first hit, so the size below is 1, or 0 when
            // the page is not offered.
            const QModelIndexList rows =
                w->pageModel()->match(w->pageModel()->index(0, 0), Qt::DisplayRole, QLatin1String(page.row));
            QCOMPARE(rows.size(), 1);
            QVERIFY(clickRow(child<QListView>(w.get(), "listView"), rows.first()));
            // the page's layout has run; the picture waits for the X server's drawing itself
            QVERIFY(passPostedEvents());
            WindowShots::save(w.get(), page.name, dark);
            // Looks just at the page in front, because the other pages of the stack are not laid
            // out for view.
            const QStringList clipped = WindowShots::clippedTexts(w->findChild<QStackedWidget *>()->currentWidget());
            QVERIFY2(clipped.isEmpty(), qPrintable(page.name + QStringLiteral(": ") + clipped.join(QStringLiteral("; "))));
        }
    }
    // The look and the theme belong to the whole process, so both are put back to light for
    // whatever runs next.
    WindowShots::applyLook(false);
    AppGlobals::setDarkMode(false);
}

// Builds a QApplication, which widgets need, and runs the private slots in the order in which they
// are declared.
QTEST_MAIN(TestPreferencesPages)
#include "tst_preferencespages.moc"
