// The preferences window's account road against a real Secret Service: first start, connect,
// the remembered password, account change, link states, configuration files, the lock and the
// page list.

#include "buildpaths.h"
#include "../common/hostilepictures.h"
#include "../common/poolpass.h"
#include "../database/testsupport.h"
#include "appglobals.h"
#include "boxcloser.h"
#include "httpstestserver.h"
#include "passwordstore.h"
#include "pbxinfo.h"
#include "preferencestestsupport.h"
#include "preferenceswidget.h"
#include "preferenceswidget_conncetioninfo.h"
#include "privatesecretservice.h"
#include "runselsewhere.h"
#include "userinfo.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QCheckBox>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QComboBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include "rowclicks.h"

#include <memory>

using namespace PrefsTest;

namespace {
// The number appears spelled out in the question text that clearApplicationData() expects
// ("account 201"), so a change here has to be made there too.
const QString kLogin = QStringLiteral("201");
// filesContaining() searches the written files for this text, so it has to be one that cannot turn
// up there by chance. A shorter or more common string would make the "written nowhere" checks fail
// without cause.
const QString kPassword = QStringLiteral("Tr0ub4dor&3-unique");
// A loopback address with a port. passwordButton() relies on both parts: the page it expects in
// the browser carries the host and not the port.
const QString kAddress = QStringLiteral("127.0.0.1:5529");
// newWindow() gives this pause to the window, and passTimersOf() is given the same value when a
// test has to show that no connection came. The two belong together: with a longer pause in the
// window, a check for "no connection" would be made before one could have started.
constexpr int kShortDelay = 50;
} // namespace

// Qt Test runs the private slots in the order of their declaration, on one object. Each test
// builds windows of its own, but the static state of UserInfo, PBXInfo and AppGlobals, the
// settings, the data folder and the Secret Service are shared by all of them, so a test may rely
// only on what init() resets and on what it sets itself.
class TestPreferencesWidget : public QObject
{
    Q_OBJECT

private slots:
    // These three names are reserved by Qt Test: initTestCase() runs once before the first test,
    // init() before each test and each data row, cleanupTestCase() once after the last test. None
    // of them counts as a test.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void firstStartOpensWindowWithoutConnecting();
    void connectRemembersPasswordOnlyInSecretStore();
    // A slot with the suffix _data fills the table for the test of the same name, which then runs
    // once per row and reads its columns with QFETCH. The column names in the two are plain
    // strings, so a mismatch shows only when the test runs.
    void connectBeforeTheStoreAnsweredConnectsOnce_data();
    void connectBeforeTheStoreAnsweredConnectsOnce();
    void passwordNotRememberedIsWrittenNowhere();
    void clearPasswordOfOlderVersionMovesToSecretStore();
    void invalidLoginIsRefused();
    void accountChange_data();
    void accountChange();
    void connectWhileLoggedInDisconnectsFirst();
    void linkStates_data();
    void linkStates();
    void wrongPasswordBringsWindowBack();
    void configFile_data();
    void configFile();
    void configFileOfTheSameAccount();
    void configFileCancelKeepsAccount();
    void lockPromptWhenOpening_data();
    void lockPromptWhenOpening();
    void enablingLockNeedsPassword();
    void newPasswordAfterChange_data();
    void newPasswordAfterChange();
    void clearApplicationData_data();
    void clearApplicationData();
    void clearApplicationDataWithoutAccount();
    void consoleModeKeepsWindowWhileOwnDialogOpen();
    void formObjects();
    void pageList();
    void accountOnlyOptionFromFirmware_data();
    void accountOnlyOptionFromFirmware();
    void passwordButton();
    void mobileQrCode();
    void mobileQrCodeOfTheAccount_data();
    void mobileQrCodeOfTheAccount();

public slots:
    // the browser, as far as these tests go
    void openUrl(const QUrl &url) { m_opened << url; }

private:
    // The caller owns the window. Ending its scope, or calling reset(), stands for closing the
    // program, and several tests build a second window afterwards as the next start.
    std::unique_ptr<PreferencesWidget> newWindow();
    // The addresses that openUrl() received in place of the browser. They pile up over the whole
    // run, so a test that counts them clears the list first.
    QList<QUrl> m_opened;
    // an account that went once through connect, as a later start finds it
    void setUpAccount(bool remember);
    // Asks the Secret Service directly, without going through a window. The optional flag tells an
    // entry that is missing from one whose password is empty.
    QString storedPassword(const QString &login, bool *found = nullptr);

    // Declared before the service and so destroyed after it: the folder is removed only when
    // m_secrets is gone.
    QTemporaryDir m_root;
    // One service for the whole run. A test that holds its keyring back has to let it go again, or
    // each later read from the store runs into its time limit.
    PrivateSecretService m_secrets;
};

// When a check fails here, Qt Test runs none of the test functions. So no test works without the
// temporary folder or without the private service.
void TestPreferencesWidget::initTestCase()
{
    QVERIFY(m_root.isValid());
    useFolders(m_root.path());
    QVERIFY2(m_secrets.start(), "no private Secret Service");
}

void TestPreferencesWidget::cleanupTestCase() { m_secrets.stop(); }

// Runs before every data row as well, so each row starts as on a computer without an account. Row
// order, PBX type, firmware and server address are not touched here; the tests that depend on them
// set them on their own.
void TestPreferencesWidget::init()
{
    NT_SKIP_WHEN_RUN_ELSEWHERE();
    forgetEverything();
    UserInfo::setCatalogNumber(QString());
    UserInfo::setPassword(QString());
    PBXInfo::setSerialNumber(QString());
    PBXInfo::setHasParking(false);
    AppGlobals::setCallCentreView(false);
    AppGlobals::setEncryptedXml(false);
    AppGlobals::setAcceptSelfSignedCertificate(false);
}

// The pause is set before the window is returned, so it is in force for both ways to a connection,
// tryToConnect() and a click on Connect. A test that needs a longer one overrides it before it
// starts either.
std::unique_ptr<PreferencesWidget> TestPreferencesWidget::newWindow()
{
    auto w = std::make_unique<PreferencesWidget>();
    w->setConnectDelay(kShortDelay);
    return w;
}

// Uses a PasswordStore of its own, so the result is what the service holds and not what a window
// remembers. The spy is set up before the question is asked, so the answer cannot slip past it.
QString TestPreferencesWidget::storedPassword(const QString &login, bool *found)
{
    PasswordStore store;
    QSignalSpy read(&store, &PasswordStore::passwordRead);
    store.readPassword(login);
    // the Secret Service's answer, however long a busy machine keeps it
    if (!read.wait(NtTry::kShortestLimitMs))
        return QStringLiteral("<no answer>");
    // Without an answer the function has already returned and the caller's flag keeps its value.
    // That is why passwordNotRememberedIsWrittenNowhere() and clearApplicationData(), which expect
    // no entry, start with true: silence from the service then fails the test instead of passing
    // for "not found".
    if (found)
        *found = read.first().at(2).toBool();
    return read.first().at(1).toString();
}

// Takes the real road through the form, so settings, account folder, database row and stored
// secret are all as the program writes them. UserInfo still holds the password afterwards; a test
// that plays a fresh start of the program has to empty it.
void TestPreferencesWidget::setUpAccount(bool remember)
{
    auto w = newWindow();
    // Declared after the window whose pointer it receives, so it is destroyed first. The tests
    // keep this order of the two throughout.
    HandOver handOver(w.get());
    fillAccount(w.get(), kLogin, kPassword, kAddress);
    child<QCheckBox>(w.get(), "checkBoxPassRem")->setChecked(remember);
    child<QPushButton>(w.get(), "pushButton")->click();
    // The connection comes from a timer, so the check has to keep the event loop running until the
    // count is reached; a plain QCOMPARE right after the click would still see 0.
    QTRY_COMPARE(handOver.connects(), 1);
    // the store has taken the password (or refused it) before the window goes
    bool found = false;
    storedPassword(kLogin, &found);
    QCOMPARE(found, remember);
}

// init() has removed every account, so tryToConnect() has nothing to connect with and has to show
// the window instead. Remembering the password is ticked by default.
void TestPreferencesWidget::firstStartOpensWindowWithoutConnecting()
{
    auto w = newWindow();
    HandOver handOver(w.get());
    w->tryToConnect();
    QVERIFY(w->isVisible());
    QVERIFY(child<QCheckBox>(w.get(), "checkBoxPassRem")->isChecked());
    // The counts below mean something only after the pause has gone by. Checked at once, they
    // would be 0 even if a connection had just been set off.
    QVERIFY(passTimersOf(kShortDelay));
    QCOMPARE(handOver.cleaned, 0);
    QCOMPARE(handOver.connects(), 0);
    QVERIFY(!QDir(DBConnection::dataFolder()).exists(kLogin));
}

// Two sessions in one test. The inner block is the first one and ends with its window destroyed;
// after it the files are searched, and a second window has to find everything again by itself.
void TestPreferencesWidget::connectRemembersPasswordOnlyInSecretStore()
{
    // the row layout the program starts with, before any account's is known
    AppGlobals::setButtonOrder(3);
    int firstSessionOrder = 0;
    {
        auto w = newWindow();
        HandOver handOver(w.get());
        QSignalSpy layout(w.get(), &PreferencesWidget::sendChangeButtonOrder);
        fillAccount(w.get(), kLogin, kPassword, kAddress);
        // Clicks, not setChecked(): a click on a disabled box does nothing, so the checks further
        // down also show that both boxes could be used in this order. AppGlobals has to follow the
        // click at once, before Connect is pressed.
        child<QCheckBox>(w.get(), "checkBox_encrypted")->click();
        child<QCheckBox>(w.get(), "checkBox_selfSignedCertificate")->click();
        QVERIFY(AppGlobals::isEncryptedXml());
        QSignalSpy refused(w.get(), &PreferencesWidget::passwordNotRemembered);
        child<QPushButton>(w.get(), "pushButton")->click();
        // the pause before connecting is a timer: the window answers meanwhile
        QCOMPARE(handOver.cleaned, 0);
        // With the box for remembering ticked, the hand-over names the login alone and the
        // password is left to the store. Without the tick, passwordNotRememberedIsWrittenNowhere()
        // finds password and login together in HandOver's other list, typed.
        QTRY_COMPARE(handOver.remembered, QStringList{kLogin});
        QCOMPARE(handOver.cleaned, 1);
        QCOMPARE(w->currentUserId(), kLogin);
        QCOMPARE(UserInfo::password(), kPassword);
        QCOMPARE(storedPassword(kLogin), kPassword);
        // Checked after storedPassword() has had its answer from the service, so the event loop
        // has run in between and a refusal had the chance to be reported.
        QCOMPARE(refused.count(), 0);
        QCOMPARE(setting("CatalogNumber"), kLogin);
        QCOMPARE(setting("IP"), kAddress);
        // the new account's stored (default) row layout is in force from its first session on
        QVERIFY(layout.count() >= 1);
        firstSessionOrder = AppGlobals::buttonOrder();
        QCOMPARE(firstSessionOrder, child<QComboBox>(w.get(), "comboBoxChoseButtonOrder")->currentData().toInt());
    }
    // Read once the first window is gone. The password column has to be NULL and not merely empty,
    // while savePassword = 1 keeps the wish to remember: the row says that there is a password,
    // never which one.
    const QVariantList row = userDataRow(kLogin, "catalogNumber, password, savePassword, serverIp");
    QCOMPARE(row.size(), 4);
    QCOMPARE(row.at(0).toString(), kLogin);
    QVERIFY(row.at(1).isNull());
    QCOMPARE(row.at(2).toInt(), 1);
    QCOMPARE(row.at(3).toString(), kAddress);
    // Searches everything below the temporary root and not just the database, so a copy of the
    // password in the settings or in any other file there would be found too.
    QCOMPARE(filesContaining(m_root.path(), kPassword), QStringList());

    // the next start takes the password from the store and connects without asking
    UserInfo::setPassword(QString());
    // Set back to the starting value, so that the comparison at the end holds only if the second
    // window loads the account's row layout by itself. Without this line the value of the first
    // session would simply still be there.
    AppGlobals::setButtonOrder(3);
    auto w = newWindow();
    HandOver handOver(w.get());
    w->tryToConnect();
    // Nobody types or clicks in this session. The password can come only from the store, since
    // UserInfo was emptied above and the database row holds none.
    QTRY_COMPARE(handOver.remembered, QStringList{kLogin});
    QCOMPARE(child<QLineEdit>(w.get(), "lineEditPassword")->text(), kPassword);
    QCOMPARE(UserInfo::password(), kPassword);
    // With an account and its password at hand the start stays in the background, unlike
    // firstStartOpensWindowWithoutConnecting(), where the same call shows the window.
    QVERIFY(!w->isVisible());
    // the link options come back with the account
    QVERIFY(child<QCheckBox>(w.get(), "checkBox_encrypted")->isChecked());
    QVERIFY(child<QCheckBox>(w.get(), "checkBox_selfSignedCertificate")->isChecked());
    QVERIFY(child<QCheckBox>(w.get(), "checkBox_selfSignedCertificate")->isEnabled());
    QVERIFY(AppGlobals::isEncryptedXml());
    QVERIFY(AppGlobals::acceptSelfSignedCertificate());
    // and the rows look as they did in the first session
    QCOMPARE(AppGlobals::buttonOrder(), firstSessionOrder);
}

// The two rows are the two possible orders of the same two events. In the first the connection is
// through before the store speaks; in the second the store speaks while the pause before
// connecting is still running.
void TestPreferencesWidget::connectBeforeTheStoreAnsweredConnectsOnce_data()
{
    QTest::addColumn<bool>("answerBeforeTheHandOver");
    QTest::newRow("the hand-over, then the store's answer") << false;
    QTest::newRow("the store's answer while the hand-over waits") << true;
}

// The start asks the secret store for the password, and the store keeps its answer back (a locked
// keyring waiting for the user): Connect with the password typed meanwhile connects, and the
// store's answer, whether it comes after the hand-over or while the hand-over still waits, makes
// no second connection.
void TestPreferencesWidget::connectBeforeTheStoreAnsweredConnectsOnce()
{
    QFETCH(bool, answerBeforeTheHandOver);
    setUpAccount(true);
    UserInfo::setPassword(QString());
    // Only now, after setUpAccount(): that function itself waits for the store to take the
    // password and to give it back, and would get no answer from a keyring held back.
    QVERIFY(m_secrets.holdKeyring(true));
    // A failed check returns from the test at once, and this object then still lets the keyring
    // go. In a run that passes it is let go twice, once by the line further down and once more
    // here at the end.
    struct Release
    {
        PrivateSecretService &secrets;
        ~Release() { secrets.holdKeyring(false); }
    } release{m_secrets};
    auto w = newWindow();
    // the program's own pause before the hand-over, long enough for the store to answer in it
    if (answerBeforeTheHandOver)
        w->setConnectDelay(3000);
    HandOver handOver(w.get());
    // The window's own store, found among its children, and not a second one as in
    // storedPassword(). It is this object's answer that reaches the window and must not start
    // another connection.
    auto *store = w->findChild<PasswordStore *>();
    QVERIFY(store);
    QSignalSpy read(store, &PasswordStore::passwordRead);
    // The order is the point of the test: the start asks the store and gets no answer, and only
    // then is the password typed and Connect pressed.
    w->tryToConnect();
    child<QLineEdit>(w.get(), "lineEditPassword")->setText(kPassword);
    child<QPushButton>(w.get(), "pushButton")->click();
    // In this row the connection has to come while the store is still silent. A read count of 0
    // proves that the hand-over did not wait for the keyring.
    if (!answerBeforeTheHandOver) {
        QTRY_COMPARE(handOver.connects(), 1);
        QCOMPARE(read.count(), 0);
    }
    // In the second row the pause of 3000 has only just begun, so the answer released here arrives
    // before the hand-over. In the first row the hand-over is already behind.
    QVERIFY(m_secrets.holdKeyring(false));
    QVERIFY(read.wait(NtTry::kShortestLimitMs));
    // the hand-over, whenever it comes, and what follows it
    QVERIFY(QTest::qWaitFor([&handOver] { return handOver.cleaned >= 1; }, NtTry::kShortestLimitMs));
    // Time for a second connection to show itself. The count after it has to be exactly 1, which
    // the wait above, satisfied by 1 or more, does not prove.
    QVERIFY(passTimersOf(kShortDelay));
    QCOMPARE(handOver.connects(), 1);
    QCOMPARE(handOver.remembered, QStringList{kLogin});
    QCOMPARE(UserInfo::password(), kPassword);
}

void TestPreferencesWidget::passwordNotRememberedIsWrittenNowhere()
{
    // Starts from a remembered password on purpose: the test has to show that the stored copy is
    // removed, not merely that none is written.
    setUpAccount(true);
    // the user stops remembering: the stored copy goes, and the password is written nowhere
    {
        auto w = newWindow();
        HandOver handOver(w.get());
        // This first connection uses the remembered password and leaves it in the field. The click
        // further down then sends the same account again, with the tick taken away as the only
        // difference.
        w->tryToConnect();
        QTRY_COMPARE(handOver.connects(), 1);
        child<QCheckBox>(w.get(), "checkBoxPassRem")->setChecked(false);
        child<QPushButton>(w.get(), "pushButton")->click();
        QTRY_COMPARE(handOver.typed.size(), 1);
        // The pair is password first, login second. As nothing is stored any more, the password
        // has to travel with the hand-over.
        QCOMPARE(handOver.typed.first(), qMakePair(kPassword, kLogin));
        bool found = true;
        storedPassword(kLogin, &found);
        QVERIFY(!found);
    }
    const QVariantList row = userDataRow(kLogin, "password, savePassword");
    QCOMPARE(row.size(), 2);
    QVERIFY(row.at(0).isNull());
    QCOMPARE(row.at(1).toInt(), 0);
    QCOMPARE(filesContaining(m_root.path(), kPassword), QStringList());

    // the next start asks for it: window in front, focus in the password field, no connection
    // (a new start of the program knows no password of this run)
    UserInfo::setPassword(QString());
    auto w = newWindow();
    HandOver handOver(w.get());
    w->tryToConnect();
    // Checked without any waiting: with savePassword = 0 there is no answer from the store to wait
    // for, so the window has to be open when tryToConnect() returns.
    QVERIFY(w->isVisible());
    QCOMPARE(child<QLineEdit>(w.get(), "lineEditCatalogNum")->text(), kLogin);
    QVERIFY(child<QLineEdit>(w.get(), "lineEditPassword")->text().isEmpty());
    QVERIFY(!child<QCheckBox>(w.get(), "checkBoxPassRem")->isChecked());
    QCOMPARE(w->focusWidget(), child<QLineEdit>(w.get(), "lineEditPassword"));
    QVERIFY(passTimersOf(kShortDelay));
    QCOMPARE(handOver.connects(), 0);
}

// The account is set up without remembering, so the store has no entry for it. The password is
// then written into the row by hand, and whatever the store holds at the end can only have come
// from there.
void TestPreferencesWidget::clearPasswordOfOlderVersionMovesToSecretStore()
{
    const QString legacy = QStringLiteral("kept-in-the-clear-before");
    setUpAccount(false);
    QVERIFY(execOnUserData(kLogin, QStringLiteral("UPDATE user_data SET password = ?, savePassword = 1 WHERE id = 1"),
                           legacy));
    // A check of the search itself: the clear text has to be found now. If filesContaining() could
    // not see it in the database file, the empty result at the end would prove nothing.
    QCOMPARE(filesContaining(m_root.path(), legacy).isEmpty(), false);

    auto w = newWindow();
    HandOver handOver(w.get());
    w->tryToConnect();
    // The start has to take the password from the row, connect with it, hand it to the store and
    // empty the column, all in one go. The login lands in remembered, as with any account whose
    // password is in the store.
    QTRY_COMPARE(handOver.remembered, QStringList{kLogin});
    QCOMPARE(UserInfo::password(), legacy);
    QCOMPARE(storedPassword(kLogin), legacy);
    QVERIFY(userDataRow(kLogin, "password").value(0).isNull());
    w.reset();
    // A NULL column alone is not enough, since a database file can keep the old bytes of an
    // overwritten value. So the files of the data folder are searched for the text itself.
    QCOMPARE(filesContaining(m_root.path() + QStringLiteral("/data"), legacy), QStringList());
}

// Each account has a folder named after its login below the data folder, so "../201" would lead
// out of it. The login has to be refused before anything is created or saved, which the last two
// checks confirm: no setting and no folder of any name.
void TestPreferencesWidget::invalidLoginIsRefused()
{
    auto w = newWindow();
    HandOver handOver(w.get());
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Ok, &script));
    fillAccount(w.get(), QStringLiteral("../201"), kPassword, kAddress);
    child<QPushButton>(w.get(), "pushButton")->click();
    QTRY_VERIFY(script.done());
    QCOMPARE(script.titles(), QStringList{"Invalid subscriber number"});
    QVERIFY(passTimersOf(kShortDelay));
    QCOMPARE(handOver.cleaned, 0);
    QCOMPARE(setting("CatalogNumber"), QString());
    QCOMPARE(QDir(DBConnection::dataFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

// Each row changes the login or the address, never both, so the difference in what is deleted can
// be traced to one of them. Both changes are run once with Cancel and once with Ok.
void TestPreferencesWidget::accountChange_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("confirm");

    QTest::newRow("login, cancel") << "202" << kAddress << false;
    QTest::newRow("address, cancel") << kLogin << "127.0.0.2:5529" << false;
    QTest::newRow("login, ok") << "202" << kAddress << true;
    QTest::newRow("address, ok") << kLogin << "127.0.0.2:5529" << true;
}

void TestPreferencesWidget::accountChange()
{
    QFETCH(QString, login);
    QFETCH(QString, address);
    QFETCH(bool, confirm);

    setUpAccount(true);
    auto w = newWindow();
    HandOver handOver(w.get());
    w->tryToConnect();
    QTRY_COMPARE(handOver.connects(), 1);
    // Stands for the PBX the account was logged in at. A confirmed change has to put this serial
    // number aside, so that the next login can tell whether it reached the same PBX.
    PBXInfo::setSerialNumber(QStringLiteral("SN-1"));

    // The answer is queued before the click, because a modal box runs an event loop of its own and
    // the test gets no turn to press a button by itself while it is open.
    ModalScript script;
    script.then(ModalScript::press(confirm ? QMessageBox::Ok : QMessageBox::Cancel, &script));
    child<QLineEdit>(w.get(), "lineEditCatalogNum")->setText(login);
    child<QLineEdit>(w.get(), "lineEditServerIp")->setText(address);
    child<QPushButton>(w.get(), "pushButton")->click();
    QTRY_VERIFY(script.done());
    QCOMPARE(script.titles(), QStringList{"Changing account data!"});

    // Cancel has to undo the edit as well: the fields show the old account again, although the
    // test had typed the new values. Connection, settings and stored password stay untouched.
    if (!confirm) {
        QCOMPARE(child<QLineEdit>(w.get(), "lineEditCatalogNum")->text(), kLogin);
        QCOMPARE(child<QLineEdit>(w.get(), "lineEditServerIp")->text(), kAddress);
        QVERIFY(passTimersOf(kShortDelay));
        QCOMPARE(handOver.cleaned, 0);
        QCOMPARE(handOver.connects(), 1);
        QCOMPARE(handOver.removals, 0);
        QCOMPARE(setting("CatalogNumber"), kLogin);
        QCOMPARE(setting("IP"), kAddress);
        QCOMPARE(storedPassword(kLogin), kPassword);
        return;
    }

    QTRY_COMPARE(handOver.connects(), 2);
    QCOMPARE(setting("CatalogNumber"), login);
    QCOMPARE(setting("IP"), address);
    QCOMPARE(setting("pbxSerialBeforeChange"), QStringLiteral("SN-1"));
    QCOMPARE(w->currentUserId(), login);
    QCOMPARE(userDataRow(login, "catalogNumber, serverIp"), (QVariantList{login, address}));
    const bool loginChanged = login != kLogin;
    QCOMPARE(handOver.removals, loginChanged ? 1 : 0);
    // the old account's data go only with a new login, and only after every connection closed
    QCOMPARE(QDir(DBConnection::dataFolder()).exists(kLogin), !loginChanged);
    bool oldFound = false;
    storedPassword(kLogin, &oldFound);
    QCOMPARE(oldFound, !loginChanged);
    // The password field was not edited, so the same password is now stored under the login in
    // force, 202 or still 201.
    QCOMPARE(storedPassword(login), kPassword);

    // logged in at another PBX than before the change: its data replace the local ones once
    if (!loginChanged) {
        // The serial put aside was SN-1 and the login now reports SN-2, so it is another PBX: the
        // local data are removed and the window connects a third time. The value put aside is
        // emptied in the process, which keeps this from happening again at the next login.
        PBXInfo::setSerialNumber(QStringLiteral("SN-2"));
        w->connectionInfo_changeToLoggedIn();
        QTRY_COMPARE(handOver.connects(), 3);
        QCOMPARE(handOver.removals, 1);
        QCOMPARE(setting("pbxSerialBeforeChange"), QString());
        QCOMPARE(setting("pbxSerial"), QStringLiteral("SN-2"));
    }
}

// Pressing Connect while logged in works in two steps, and the test plays the link between them:
// the window asks for a disconnection, and only the report that it has happened starts the new
// connection.
void TestPreferencesWidget::connectWhileLoggedInDisconnectsFirst()
{
    setUpAccount(true);
    auto w = newWindow();
    HandOver handOver(w.get());
    w->tryToConnect();
    QTRY_COMPARE(handOver.connects(), 1);
    w->connectionInfo_changeToLoggedIn();
    QVERIFY(w->isLoggedIn());

    auto *button = child<QPushButton>(w.get(), "pushButton");
    button->click();
    QCOMPARE(handOver.disconnects, 1);
    QVERIFY(!button->isEnabled());
    // The pause goes by and the count stays at 1: the new connection waits for the link's report
    // and not for a timer alone.
    QVERIFY(passTimersOf(kShortDelay));
    QCOMPARE(handOver.connects(), 1);
    // the link reports the orderly disconnection: the window connects again
    w->on_disconnectedPBX();
    QVERIFY(!w->isLoggedIn());
    QTRY_COMPARE(handOver.connects(), 2);
    QTRY_VERIFY(button->isEnabled());
}

// The slots are given by name and called through the meta-object. In this table icon 1 stands with
// exactly the two states that count as logged in, icon 2 with the three failures, and icon 0 with
// the two steps on the way; linkStates() relies on this when it tests for icon == 1.
void TestPreferencesWidget::linkStates_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("loggedIn");

    QTest::newRow("connecting") << "connectionInfo_changeToConnecting" << "Connecting to server" << 0 << false;
    QTest::newRow("connected") << "connectionInfo_changeToConnected" << "Connection successful" << 0 << false;
    QTest::newRow("logged in") << "connectionInfo_changeToLoggedIn" << "Login successful" << 1 << true;
    QTest::newRow("watchdog") << "connectionInfo_changeToWDOKRead" << "Connected to server" << 1 << true;
    QTest::newRow("no frame") << "connectionInfo_changeToNoFrameFromPBX"
                              << "No connection to server. No signal received from server." << 2 << false;
    QTest::newRow("not responding") << "connectionInfo_changeToServerNotResponding"
                                    << "Server not responding. Check if the correct IP address was provided." << 2
                                    << false;
    QTest::newRow("socket error") << "on_errorFromPBXConnectionSocket"
                                  << "No connection to server. Check if provided IP address is correct and the "
                                     "computer is connected to the local network."
                                  << 2 << false;
}

void TestPreferencesWidget::linkStates()
{
    QFETCH(QString, slot);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QFETCH(bool, loggedIn);

    auto w = newWindow();
    QSignalSpy announced(w.get(), &PreferencesWidget::connectionWithPBXchanged);
    // invokeMethod() returns false when the window has no invokable method of that name, so a
    // renamed slot fails here at run time; the compiler does not notice it.
    QVERIFY(QMetaObject::invokeMethod(w.get(), slot.toLatin1().constData()));
    QCOMPARE(w->connectionInfoPanel()->text(), text);
    QCOMPARE(w->connectionInfoPanel()->iconState(), icon);
    QCOMPARE(w->isLoggedIn(), loggedIn);
    // Connecting and connected are left out, as they are only steps on the way to a login. Each
    // other state has to be announced exactly once, with the login state as its argument.
    if (slot != QLatin1String("connectionInfo_changeToConnecting") &&
        slot != QLatin1String("connectionInfo_changeToConnected")) {
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.first().first().toBool(), loggedIn);
    }
    // logged in, the forwarding and do-not-disturb pages are offered
    QCOMPARE(w->pageModel()->rowCount(), loggedIn ? 6 : 4);

    // a lost link after a success says so; after anything else the panel keeps its words
    w->connectionInfo_changeToNoConnection();
    QVERIFY(!w->isLoggedIn());
    // Two examples: after "Login successful" the panel changes to "Disconnected from server." with
    // icon 0, while after the socket error its advice about the IP address stays, with icon 2. A
    // general message must not cover the reason of a failure.
    QCOMPARE(w->connectionInfoPanel()->text(), icon == 1 ? QStringLiteral("Disconnected from server.") : text);
    QCOMPARE(w->connectionInfoPanel()->iconState(), icon == 1 ? 0 : icon);
}

// Follows the window through a refused login and a recovery. The automatic start had kept it
// hidden; the error brings it to the front, because the user has to correct something.
void TestPreferencesWidget::wrongPasswordBringsWindowBack()
{
    setUpAccount(true);
    auto w = newWindow();
    HandOver handOver(w.get());
    w->tryToConnect();
    QTRY_COMPARE(handOver.connects(), 1);
    QVERIFY(!w->isVisible());

    w->connectionInfo_changeToWrongLoginOrPass();
    QVERIFY(w->isVisible());
    QVERIFY(!w->isLoggedIn());
    QCOMPARE(w->connectionInfoPanel()->text(),
             QStringLiteral("Wrong login or password. Check if the correct login and password were provided."));
    QCOMPARE(w->connectionInfoPanel()->iconState(), 2);

    // a watchdog answer after the error, not logged in: connected after all
    w->connectionInfo_changeToWDOKRead();
    // The same slot has two effects, depending on the state before it: here, not logged in, it
    // sets the login state and the text; at the end, already logged in, it must leave "Login
    // successful" alone.
    QVERIFY(w->isLoggedIn());
    QCOMPARE(w->connectionInfoPanel()->text(), QStringLiteral("Connected to server"));
    QCOMPARE(w->connectionInfoPanel()->iconState(), 1);
    // later watchdog answers change nothing; the login hides the window
    w->connectionInfo_changeToLoggedIn();
    QVERIFY(!w->isVisible());
    w->connectionInfo_changeToWDOKRead();
    QCOMPARE(w->connectionInfoPanel()->text(), QStringLiteral("Login successful"));
}

// The files come in two layouts, INI text with a [desktop] group and the same kind of lines packed
// in Base64. A refused row leaves login, password and address empty; configFile() then puts in
// values of its own, which have to survive.
void TestPreferencesWidget::configFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("encrypted");
    // empty: the file is taken; else the warning it brings (the fields stay as they were)
    QTest::addColumn<QString>("refusal");

    QTest::newRow("ini") << QByteArray("[desktop]\naddress=10.0.0.5:5529\nlogin=301\npassword=p@ss-w0rd!\n") << "301"
                         << "p@ss-w0rd!" << "10.0.0.5:5529" << false << "";
    // The password in [general] is there to be ignored: only the [desktop] group counts. The
    // blanks around '=' are dropped, and the quotes keep comma and semicolon inside the value, so
    // the password is ab,cd;ef in one piece.
    QTest::newRow("ini: a quoted value with ',' and ';' is its whole text, encrypted read")
        << QByteArray("[general]\npassword=no\n[desktop]\naddress = 10.0.0.6\nlogin=304\npassword=\"ab,cd;ef\"\n"
                      "encrypted=on\n")
        << "304" << "ab,cd;ef" << "10.0.0.6" << true << "";
    // Two ways to write letters outside ASCII in one file. In the quoted address \x119 is an
    // escape for one letter, giving U+0119 after the h. The password is unquoted raw UTF-8, and
    // its comma and the blank after it belong to the value.
    QTest::newRow("ini: escapes in a value quoted whole as QSettings quotes, UTF-8 typed by hand")
        << QByteArray("[desktop]\naddress=\"h\\x119\"\nlogin=\"305\"\npassword=za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87, x\n")
        << "305" << "za\u017c\u00f3\u0142\u0107, x" << "h\u0119" << false << "";
    // Address, login and password are all valid here, so the encryption line alone causes the
    // refusal. The message quotes that line, and nothing of the file is taken over, not even its
    // valid parts.
    QTest::newRow("ini: encryption not understood")
        << QByteArray("[desktop]\naddress=10.0.0.6\nlogin=304\npassword=p\nencrypted=1\n") << "" << "" << ""
        << false << "was not understood (\"encrypted=1\")";
    QTest::newRow("base64: encryption not understood")
        << QByteArray("address=10.0.0.6\nlogin=304\npassword=p\nencrypted=yes\n").toBase64() << "" << "" << ""
        << false << "was not understood (\"encrypted=yes\")";
    // The lines may come in any order and with blanks around them. The password is missing, which
    // is allowed: the file is taken and fills the form, but configFile() expects no connection
    // from it.
    QTest::newRow("base64, any order, blanks")
        << QByteArray("encrypted=on\n  login=302  \naddress=pbx.example:5543\n").toBase64() << "302" << ""
        << "pbx.example:5543" << true << "";
    QTest::newRow("base64, '=' in password, later line wins, wrapped")
        << [] {
               QByteArray b = QByteArray("login=303\naddress=h\npassword=a=b==c\nencrypted=off\naddress=10.1.1.1\n")
                                  .toBase64();
               // A line break in the middle of the Base64 text, as when it was wrapped on its way.
               // It has to be skipped before decoding.
               b.insert(20, "\r\n");
               return b;
           }()
        << "303" << "a=b==c" << "10.1.1.1" << false << "";
    // The address is required, unlike the password: without it the text does not count as a
    // configuration file at all.
    QTest::newRow("ini without address") << QByteArray("[desktop]\nlogin=301\npassword=x\n") << "" << "" << ""
                                         << false << "is not a configuration file";
    QTest::newRow("garbage") << QByteArray("\x01\x02 not a config \xff") << "" << "" << "" << false
                             << "is not a configuration file";
    // The Base64 itself is correct here, but the text inside has none of the expected lines. Being
    // decodable is not enough.
    QTest::newRow("base64 of other text") << QByteArray("hello world\n").toBase64() << "" << "" << "" << false
                                          << "is not a configuration file";
    // the lines inside the Base64 are read as the INI layout's text is: UTF-8 or Windows-1250,
    // anything else refused, never turned into a login or password nobody typed
    QTest::newRow("base64 of Windows-1250 text")
        << QByteArray("address=10.0.0.7\nlogin=306\npassword=za\xbf\xf3\xb3\xe6\n").toBase64() << "306"
        << "za\u017c\u00f3\u0142\u0107" << "10.0.0.7" << false << "";
    // The length of 40 is given because the constructor would otherwise stop at the zero byte: 17
    // for the address line, 11 for the login line with its zero, 12 for the password line. The
    // literal is split after \0, since "\07" would be read as a single octal escape. Count again
    // when the text changes.
    QTest::newRow("base64 with zero bytes in a value")
        << QByteArray("address=10.0.0.7\nlogin=30\0" "7\npassword=pw\n", 40).toBase64() << "" << "" << ""
        << false << "is not a configuration file";
    // The bytes 0x81 and 0x98 have no character in Windows-1250, and the sequence is not valid
    // UTF-8 either, so neither reading is possible.
    QTest::newRow("base64 of bytes that are no text")
        << QByteArray("address=10.0.0.7\nlogin=307\npassword=\x81\x98\xc3\n").toBase64() << "" << "" << ""
        << false << "is not a configuration file";
    // 71,680 bytes of a letter that is legal in Base64. The refusal has to name the size and not
    // the contents.
    QTest::newRow("too large") << QByteArray(70 * 1024, 'A') << "" << "" << "" << false << "is too large";
    // Empty content is the sign for configFile() to write no file at all, so the path it passes on
    // does not exist.
    QTest::newRow("missing file") << QByteArray() << "" << "" << "" << false << "cannot be read";
    // Read when the table is built, so the demo file in the source tree is held to the same parser
    // as the other rows. Whoever changes the account in that file has to change the expected
    // values here.
    QFile demo(BuildPaths::sourceDir() + QStringLiteral("/scripts/demo.korvel-config"));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    QTest::newRow("demo account of run.sh") << demo.readAll() << "201" << "demo201" << "127.0.0.1:5543" << true << "";
}

void TestPreferencesWidget::configFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, address);
    QFETCH(bool, encrypted);
    QFETCH(QString, refusal);

    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/account.korvel-config");
    if (!content.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    auto w = newWindow();
    HandOver handOver(w.get());
    // Set to the opposite of what the file says, so that an accepted file has to change the box to
    // pass. This must stay ahead of the block below, which turns the expected value round for
    // refused files.
    child<QCheckBox>(w.get(), "checkBox_encrypted")->setChecked(!encrypted);
    // a file that is refused leaves what the user typed
    if (!refusal.isEmpty()) {
        // Example: a refused row has encrypted = false, so the box was ticked above; here the
        // expected value becomes true, meaning that the box has to stay as it was. The same goes
        // for the three typed fields.
        fillAccount(w.get(), QStringLiteral("typed"), QStringLiteral("typed-pw"), QStringLiteral("typed.example"));
        login = QStringLiteral("typed");
        password = QStringLiteral("typed-pw");
        address = QStringLiteral("typed.example");
        encrypted = !encrypted;
    }
    // For an accepted file no answer is queued, and the check for titles further down has to find
    // none: the file is taken without any box, as no account is set up yet.
    ModalScript script;
    if (!refusal.isEmpty())
        script.then(ModalScript::press(QMessageBox::Ok, &script));
    // the window's own threads log too: the capture takes their lines under its lock
    QStringList logLines;
    {
        // The capture lasts only as long as the reading. The lines are copied out before its scope
        // ends, so that the checks afterwards, which may return early, work on the copy.
        TestSupport::LogCapture log;
        w->readNewConfFromFileFunction(file);
        logLines = log.lines();
    }
    // the file's contents stay out of the log
    if (!password.isEmpty()) {
        // Skipped for an empty password, since every line contains the empty string. For refused
        // files the password looked for is the typed one, which has no business in the log either.
        for (const QString &line : qAsConst(logLines))
            QVERIFY2(!line.contains(password), qPrintable(line));
    }
    QVERIFY(script.done());
    if (!refusal.isEmpty()) {
        QCOMPARE(script.titles(), QStringList{"Configuration file"});
        QVERIFY2(script.texts().first().contains(refusal), qPrintable(script.texts().first()));
    } else {
        QVERIFY2(script.titles().isEmpty(), qPrintable(script.titles().join(QLatin1Char('|'))));
    }
    QCOMPARE(child<QLineEdit>(w.get(), "lineEditCatalogNum")->text(), login);
    QCOMPARE(child<QLineEdit>(w.get(), "lineEditPassword")->text(), password);
    QCOMPARE(child<QLineEdit>(w.get(), "lineEditServerIp")->text(), address);
    QCOMPARE(child<QCheckBox>(w.get(), "checkBox_encrypted")->isChecked(), encrypted);

    // The file alone is not always enough: the Base64 row without a password fills the form but
    // must not connect, and then no login is saved in the settings either.
    const bool connects = refusal.isEmpty() && !login.isEmpty() && !password.isEmpty() && !address.isEmpty();
    if (connects)
        QTRY_COMPARE(handOver.connects(), 1);
    else
        QVERIFY(passTimersOf(kShortDelay));
    // Repeats the count as an exact check for both branches: after the timers have passed without
    // a connection it has to be 0.
    QCOMPARE(handOver.connects(), connects ? 1 : 0);
    QCOMPARE(setting("CatalogNumber"), connects ? login : QString());
}

// The account that is set up already, on the same PBX, takes a new password from its file
// without a question; the same file again changes nothing.
void TestPreferencesWidget::configFileOfTheSameAccount()
{
    // The account is logged in through a start with the stored password first, so the form holds
    // the same three values that the file will bring.
    setUpAccount(true);
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/same.korvel-config");
    // Each call replaces the whole file. The QFile ends with the lambda, which closes it and
    // writes out its buffer before the window reads the file.
    const auto write = [&file](const QString &password) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QStringLiteral("[desktop]\naddress=%1\nlogin=%2\npassword=%3\n").arg(kAddress, kLogin, password).toUtf8());
    };
    auto w = newWindow();
    HandOver handOver(w.get());
    w->tryToConnect();
    QTRY_COMPARE(handOver.connects(), 1);

    // Nothing is queued, because no box is expected. The empty list of titles at the end shows
    // that neither reading raised a question.
    ModalScript script;
    write(kPassword);
    w->readNewConfFromFileFunction(file);
    QVERIFY(passTimersOf(kShortDelay));
    QCOMPARE(handOver.connects(), 1);

    write(QStringLiteral("new-secret"));
    w->readNewConfFromFileFunction(file);
    // The first file brought the values already in force and left the count at 1; only the changed
    // password makes it 2.
    QTRY_COMPARE(handOver.connects(), 2);
    QCOMPARE(child<QLineEdit>(w.get(), "lineEditPassword")->text(), QStringLiteral("new-secret"));
    QCOMPARE(script.titles(), QStringList());
    QCOMPARE(setting("CatalogNumber"), kLogin);
}

// The file names another login at another address, so the window has to ask before it replaces the
// account. Compare configFileOfTheSameAccount(), where only the password differs and no question
// comes.
void TestPreferencesWidget::configFileCancelKeepsAccount()
{
    setUpAccount(true);
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/new.korvel-config");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("[desktop]\naddress=10.9.9.9\nlogin=999\npassword=other\n");
    // Closed by hand, since the QFile lives until the end of the test: without this, the text
    // could still sit in its buffer when the window reads the file.
    out.close();

    auto w = newWindow();
    HandOver handOver(w.get());
    w->tryToConnect();
    QTRY_COMPARE(handOver.connects(), 1);
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Cancel, &script));
    w->readNewConfFromFileFunction(file);
    // No waiting is needed: the question is asked and answered inside the call above.
    QCOMPARE(script.titles(), QStringList{"Change configuration"});
    QCOMPARE(child<QLineEdit>(w.get(), "lineEditCatalogNum")->text(), kLogin);
    QCOMPARE(child<QLineEdit>(w.get(), "lineEditPassword")->text(), kPassword);
    QCOMPARE(child<QLineEdit>(w.get(), "lineEditServerIp")->text(), kAddress);
    QVERIFY(passTimersOf(kShortDelay));
    QCOMPARE(handOver.connects(), 1);
    QCOMPARE(setting("CatalogNumber"), kLogin);
}

// The entry is compared with what stands in the window's password field, which the test fills
// directly. Hence the last row: with an empty field an empty entry is the right one, and the
// window opens.
void TestPreferencesWidget::lockPromptWhenOpening_data()
{
    QTest::addColumn<QString>("fieldPassword");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<bool>("opens");

    QTest::newRow("right password") << kPassword << kPassword << true << true;
    QTest::newRow("wrong password") << kPassword << "tr0ub4dor" << true << false;
    QTest::newRow("cancel") << kPassword << kPassword << false << false;
    QTest::newRow("empty field, empty entry") << "" << "" << true << true;
}

void TestPreferencesWidget::lockPromptWhenOpening()
{
    QFETCH(QString, fieldPassword);
    QFETCH(QString, typed);
    QFETCH(bool, pressOk);
    QFETCH(bool, opens);

    // Written before the window is built; the ticked box two lines further down shows that the
    // window has read it.
    setSetting("pLock", true);
    auto w = newWindow();
    QVERIFY(child<QCheckBox>(w.get(), "checkBox_askPasswordWhenOpen")->isChecked());
    child<QLineEdit>(w.get(), "lineEditPassword")->setText(fieldPassword);

    ModalScript script;
    // asked again while the prompt is open, the window brings the prompt forward instead
    script.then([&w, typed, pressOk](QWidget *modal) {
        if (modal != w->passwordDialog())
            return false;
        w->bringWindowToFrontOrOpen();
        return ModalScript::enter(typed, pressOk)(modal);
    });
    // A second box comes only when OK was pressed with a wrong entry. In the "cancel" row the
    // entry would be right but is not confirmed: no message then, and no window.
    const bool wrong = pressOk && typed != fieldPassword;
    if (wrong)
        script.then(ModalScript::press(QMessageBox::Ok, &script));
    w->bringWindowToFrontOrOpen();
    QVERIFY(script.done());
    // Only message boxes answered through press() leave their text here; the entry into the prompt
    // adds nothing. So the list holds one message or none.
    QCOMPARE(script.texts(), wrong ? QStringList{"Incorrect password."} : QStringList());
    QCOMPARE(w->isVisible(), opens);

    if (opens) {
        // minimized and opened again: restored without a new prompt
        w->showMinimized();
        w->bringWindowToFrontOrOpen();
        QVERIFY(!w->isMinimized());
        QVERIFY(!w->passwordDialog()->isVisible());
    }
}

// Three attempts to switch the lock on: with a wrong password, with the right one but cancelled,
// and with the right one confirmed. After the first two the box has to jump back, and the setting
// must not be written at all, which shows as an empty text and not as "false".
void TestPreferencesWidget::enablingLockNeedsPassword()
{
    auto w = newWindow();
    child<QLineEdit>(w.get(), "lineEditPassword")->setText(kPassword);
    auto *box = child<QCheckBox>(w.get(), "checkBox_askPasswordWhenOpen");

    {
        // Two steps are queued, the prompt and the message about the wrong entry. Each attempt has
        // a script in a scope of its own, so nothing left over from one can answer the boxes of
        // the next.
        ModalScript script;
        script.then(ModalScript::enter(QStringLiteral("guess")));
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        box->click();
        QVERIFY(script.done());
    }
    QVERIFY(!box->isChecked());
    QCOMPARE(setting("pLock"), QString());
    {
        ModalScript script;
        script.then(ModalScript::enter(kPassword, false));
        box->click();
        QVERIFY(script.done());
    }
    QVERIFY(!box->isChecked());
    QCOMPARE(setting("pLock"), QString());
    {
        ModalScript script;
        script.then(ModalScript::enter(kPassword));
        box->click();
        QVERIFY(script.done());
    }
    QVERIFY(box->isChecked());
    QCOMPARE(setting("pLock"), QStringLiteral("true"));
    // turning it off is free
    box->click();
    // No script is active here, so a prompt would find nobody to answer it. Switching off writes
    // "false" and does not remove the key.
    QVERIFY(!box->isChecked());
    QCOMPARE(setting("pLock"), QStringLiteral("false"));
}

void TestPreferencesWidget::newPasswordAfterChange_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("remembered") << true;
    QTest::newRow("not remembered") << false;
}

// Covers what follows a password change at the PBX. Whether the new password may reach the store
// depends on the earlier choice to remember it; the field gets it in both cases, and the files in
// neither.
void TestPreferencesWidget::newPasswordAfterChange()
{
    QFETCH(bool, remember);
    const QString newPassword = QStringLiteral("n3w-Passw0rd-after-change");
    setUpAccount(remember);
    {
        auto w = newWindow();
        HandOver handOver(w.get());
        w->tryToConnect();
        if (!remember)
            child<QLineEdit>(w.get(), "lineEditPassword")->setText(kPassword);
        // Two separate calls: the first concerns the stored copy, the second the field in the
        // form. With remember = false the first one must not create an entry.
        w->saveNewPassword(newPassword);
        w->setPasswordText(newPassword);
        QCOMPARE(child<QLineEdit>(w.get(), "lineEditPassword")->text(), newPassword);
        bool found = false;
        const QString stored = storedPassword(kLogin, &found);
        QCOMPARE(found, remember);
        QCOMPARE(stored, remember ? newPassword : QString());
    }
    // Checked after the block, with the window gone.
    QVERIFY(userDataRow(kLogin, "password").value(0).isNull());
    QCOMPARE(filesContaining(m_root.path(), newPassword), QStringList());
}

void TestPreferencesWidget::clearApplicationData_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// Clears everything while logged in, the hardest case: the link has to be closed, the data may go
// only once their connections are, and the report of the disconnection arrives when there is no
// account left.
void TestPreferencesWidget::clearApplicationData()
{
    QFETCH(bool, confirm);
    setUpAccount(true);
    auto w = newWindow();
    HandOver handOver(w.get());
    w->tryToConnect();
    QTRY_COMPARE(handOver.connects(), 1);
    w->connectionInfo_changeToLoggedIn();

    ModalScript script;
    script.then(ModalScript::press(confirm ? QMessageBox::Yes : QMessageBox::No, &script));
    child<QPushButton>(w.get(), "pushButton_removeAccount")->click();
    QVERIFY(script.done());
    QCOMPARE(script.texts(), QStringList{"You are about to delete all data associated with account 201 from this "
                                         "computer. The data at the PBX will remain intact. \nContinue?"});
    if (!confirm) {
        QVERIFY(passTimersOf(kShortDelay));
        QCOMPARE(handOver.cleaned, 0);
        QVERIFY(QDir(DBConnection::dataFolder()).exists(kLogin));
        QCOMPARE(setting("CatalogNumber"), kLogin);
        return;
    }
    // every component closes its connection first; then the data go
    QTRY_COMPARE(handOver.removals, 1);
    QCOMPARE(handOver.cleaned, 1);
    QVERIFY(!QDir(DBConnection::dataFolder()).exists(kLogin));
    // The whole data folder has to be empty, files included, and the settings below have no key
    // left: the button clears the application and not only the one account.
    QCOMPARE(QDir(DBConnection::dataFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(setting("CatalogNumber"), QString());
    QCOMPARE(QSettings().allKeys(), QStringList());
    QVERIFY(child<QLineEdit>(w.get(), "lineEditCatalogNum")->text().isEmpty());
    QVERIFY(child<QLineEdit>(w.get(), "lineEditPassword")->text().isEmpty());
    QVERIFY(child<QLineEdit>(w.get(), "lineEditServerIp")->text().isEmpty());
    QCOMPARE(handOver.disconnects, 1);
    // Starts as true, because storedPassword() leaves the flag alone when the service does not
    // answer.
    bool found = true;
    storedPassword(kLogin, &found);
    QVERIFY(!found);
    // the disconnection that follows does not reconnect
    w->on_disconnectedPBX();
    QVERIFY(passTimersOf(kShortDelay));
    QCOMPARE(handOver.connects(), 1);
}

// Without an account there is nothing to confirm: the box only informs, with Ok as the button to
// press, and neither the cleaning nor the removal may start.
void TestPreferencesWidget::clearApplicationDataWithoutAccount()
{
    auto w = newWindow();
    HandOver handOver(w.get());
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Ok, &script));
    child<QPushButton>(w.get(), "pushButton_removeAccount")->click();
    QVERIFY(script.done());
    QCOMPARE(script.texts(), QStringList{"No account is set up on this computer."});
    QVERIFY(passTimersOf(kShortDelay));
    QCOMPARE(handOver.cleaned, 0);
    QCOMPARE(handOver.removals, 0);
}

void TestPreferencesWidget::consoleModeKeepsWindowWhileOwnDialogOpen()
{
    AppGlobals::setConsoleMode(true);
    setSetting("pLock", true);
    auto w = newWindow();
    // Sends the event by hand, so the test does not depend on how the desktop passes the
    // activation between windows.
    auto deactivate = [&w] {
        QEvent change(QEvent::ActivationChange);
        QApplication::sendEvent(w.get(), &change);
    };
    // The result is kept in a variable and checked later, because QVERIFY contains a plain return
    // and cannot stand in a lambda that returns a bool.
    bool stayedOpen = false;
    ModalScript script;
    script.then([&](QWidget *modal) {
        if (modal != w->passwordDialog())
            return false;
        // the prompt took the activation from the window: the window stays
        deactivate();
        stayedOpen = w->isVisible();
        // The password field was never filled, so the empty entry is the right one, as in the last
        // row of lockPromptWhenOpening_data().
        return ModalScript::enter(QString())(modal);
    });
    w->bringWindowToFrontOrOpen();
    // Switched off before the checks: a failed one returns at once, and init() does not reset the
    // console mode, so it would stay on for all later tests.
    AppGlobals::setConsoleMode(false);
    QVERIFY(script.done());
    QVERIFY(stayedOpen);
    QVERIFY(w->isVisible());
    // another window activated: the console closes its preferences
    AppGlobals::setConsoleMode(true);
    // The same event as before, this time without the prompt open: now the window has to close.
    deactivate();
    AppGlobals::setConsoleMode(false);
    QVERIFY(!w->isVisible());
}

// Other code and tests find the controls by these names, so the table holds the form to them. A
// control that is renamed, lost or given another class fails with its name in the message.
void TestPreferencesWidget::formObjects()
{
    // A null text means that only the name and the class are checked, as for input fields or for
    // controls whose text is set while the program runs.
    struct FormObject
    {
        const char *name;
        const char *className;
        const char *text;
    };
    // every named control of the form, its kind and its text
    static const FormObject objects[] = {
    {"listView", "QListView", nullptr},
    {"stackedWidget", "QStackedWidget", nullptr},
    {"pushButton_aboutApp", "QPushButton", "About"},
    {"pushButton_sendLogs", "QPushButton", "Send Logs"},
    {"pushButton_gaTRIXopen", "QPushButton", "Gatrix"},
    {"label_dbInfo", "QLabel", nullptr},
    {"pushButton_7", "QPushButton", "Ok"},
    {"checkBoxPassRem", "QCheckBox", "Remember password"},
    {"labelCatalogNum", "QLabel", "Subscribers number:"},
    {"pushButtonChangePass", "QPushButton", "Change Password"},
    {"labelPassword", "QLabel", "Password:"},
    {"labelServerIp", "QLabel", "Server:"},
    {"lineEditPassword", "QLineEdit", nullptr},
    {"lineEditServerIp", "QLineEdit", nullptr},
    {"lineEditCatalogNum", "QLineEdit", nullptr},
    {"checkBox_selfSignedCertificate", "QCheckBox", "Self signed certificate"},
    {"checkBox_encrypted", "QCheckBox", "Encrypted connection"},
    {"pushButtonFindServer", "QPushButton", "Find server"},
    {"pushButton_readACF", "QPushButton", "From file"},
    {"pushButton", "QPushButton", "Connect"},
    {"frame_qr", "QFrame", nullptr},
    {"label_38", "QLabel", "QR code for easy Nimbletalker.Mobile configuration"},
    {"label_qr", "QLabel", nullptr},
    {"checkBoxAutostartRun", "QCheckBox", "Autostart on System startup"},
    {"checkBoxStartMinimized", "QCheckBox", "Start minimized"},
    {"checkBox_accOnly", "QCheckBox", "Work only with a logged in account "},
    {"checkBox_askPasswordWhenOpen", "QCheckBox", "Ask for password when opening preferences"},
    {"checkBox_darkMode", "QCheckBox", "Dark mode"},
    {"frame_brb", "QFrame", nullptr},
    {"labelBRB", "QLabel", "Set 'Be Right Back' state after"},
    {"spinBoxBRB", "QSpinBox", nullptr},
    {"label_9", "QLabel", "minutes"},
    {"frame_buttonOrder", "QFrame", nullptr},
    {"labelButtonOrder", "QLabel", "State icon:"},
    {"comboBoxChoseButtonOrder", "QComboBox", nullptr},
    {"checkBox_showCallWidget", "QCheckBox", "Show call window automatically on incoming call."},
    {"checkBox_copyName", "QCheckBox", "Automatically copy contact name (or number if unavailable) to clipboard on voice call."},
    {"frame_appShortcut", "QFrame", nullptr},
    {"label_11", "QLabel", "Choose shortcut for application window"},
    {"lineEdit_globalShortcut", "LineEdit_KeyListener", nullptr},
    {"pushButton_clearAppShortcut", "QPushButton", nullptr},
    {"frame_answerShortcut", "QFrame", nullptr},
    {"label_37", "QLabel", "Choose shortcut for answer/finish call"},
    {"lineEdit_callShortcut", "LineEdit_KeyListener", nullptr},
    {"pushButton_clearCallShortcut", "QPushButton", nullptr},
    {"checkBox_mbtnCall", "QCheckBox", "Use media Play/Pause button on Headphones to answer/finish call"},
    {"groupBox_otherThanDefaultMonitor", "QGroupBox", "Use a different screen than the primary one"},
    {"comboBox_displays", "QComboBox", nullptr},
    {"frame_monitorError", "QFrame", nullptr},
    {"label_monitorError", "QLabel", "The selected screen is unavailable. Default screen has been restored."},
    {"pushButton_confirnNewDisplay", "QPushButton", nullptr},
    {"frame_doubleClick", "QFrame", nullptr},
    {"label_12", "QLabel", "Choose double-click and Enter function"},
    {"comboBox_doubleClickFunct", "QComboBox", nullptr},
    {"label_callPrimaryInfo", "QLabel", "<html><head/><body><p align=\"center\">Ctrl + ENTER on selected contact always open chat window.</p></body></html>"},
    {"pushButton_8", "QPushButton", "Restore window positions"},
    {"pushButton_defaultWindowPos", "QPushButton", "Set this window positon as default"},
    {"pushButton_removeAccount", "QPushButton", "Clear application data"},
    {"pushButton_6", "QPushButton", "Return to defaults"},
    {"checkBox", "QCheckBox", "Use sound notifications"},
    {"label_10", "QLabel", "Sounds:"},
    {"frame_ringtone", "QFrame", nullptr},
    {"checkBox_ringtone", "QCheckBox", "Ringtone"},
    {"comboBox_ringtone", "QComboBox", nullptr},
    {"pushButton_playRingtone", "QPushButton", nullptr},
    {"pushButton_readFile", "QPushButton", "Read file"},
    {"frame_newMessage", "QFrame", nullptr},
    {"checkBox_newMessage", "QCheckBox", "New message"},
    {"comboBox_newMessageRingtone", "QComboBox", nullptr},
    {"pushButton_playNewMessage", "QPushButton", nullptr},
    {"frame_periodicReminder", "QFrame", nullptr},
    {"label_14", "QLabel", "Periodic reminder "},
    {"comboBox_periodicReminder", "QComboBox", nullptr},
    {"label_soundLevel", "QLabel", "Sound level:"},
    {"horizontalSlider_soundLevel", "QSlider", nullptr},
    {"pushButton_soundTest", "QPushButton", "Test"},
    {"checkBox_FirstMessage", "QCheckBox", "First message"},
    {"label_notification_settings", "QLabel", "Notification settings:"},
    {"label_audioIn", "QLabel", "Audio in"},
    {"comboBox_audioIn", "QComboBox", nullptr},
    {"label_audioOut", "QLabel", "Audio out"},
    {"comboBox_audioOut", "QComboBox", nullptr},
    {"line_2", "QFrame", nullptr},
    {"label_bubbles", "QLabel", "Bubbles:"},
    {"frame_bubble", "QFrame", nullptr},
    {"label_13", "QLabel", "Show notification bubble"},
    {"comboBox_bubble", "QComboBox", nullptr},
    {"groupBox_enableVoIP", "QGroupBox", "Enable VoIP"},
    {"label_VoIP_settings", "QLabel", "Audio settings:"},
    {"label_audioIn_VoIP", "QLabel", "Audio in"},
    {"comboBox_VoIP_audioIn", "QComboBox", nullptr},
    {"label_audioOut_VoIP", "QLabel", "Audio out"},
    {"comboBox_VoIP_audioOut", "QComboBox", nullptr},
    {"groupBox_advancedVoipSettings", "QGroupBox", "Advanced VoIP settings:"},
    {"frame_sipServer", "QFrame", nullptr},
    {"label_29", "QLabel", "SIP Server:"},
    {"label_31", "QLabel", "Address"},
    {"lineEdit_sipAddress", "QLineEdit", nullptr},
    {"label_30", "QLabel", "Port"},
    {"lineEdit_sipPort", "QLineEdit", nullptr},
    {"label_49", "QLabel", "Number of desktops:"},
    {"comboBox_desktopNum", "QComboBox", nullptr},
    {"pushButton_exportAll", "QPushButton", "Export all desktops"},
    {"pushButton_importAll", "QPushButton", "Import all desktops"},
    {"tabWidget_desktops", "QTabWidget", nullptr},
    {"page1", "QWidget", nullptr},
    {"widget_page1_bgd", "QWidget", nullptr},
    {"widget_page1", "QWidget", nullptr},
    {"page2", "QWidget", nullptr},
    {"widget_page2_bgd", "QWidget", nullptr},
    {"widget_page2", "QWidget", nullptr},
    {"checkBox_LDAP_enable", "QCheckBox", "LDAP Enable"},
    {"frame_LDAP_settings", "QFrame", nullptr},
    {"label_46", "QLabel", "User name"},
    {"lineEdit_LDAP_userName", "QLineEdit", nullptr},
    {"label_45", "QLabel", "Password"},
    {"lineEdit_LDAP_password", "QLineEdit", nullptr},
    {"label_44", "QLabel", "Server"},
    {"lineEdit_LDAP_server", "QLineEdit", nullptr},
    {"label_43", "QLabel", "Port"},
    {"lineEdit_LDAP_port", "QLineEdit", nullptr},
    {"label_42", "QLabel", "Base"},
    {"lineEdit_LDAP_base", "QLineEdit", nullptr},
    {"label_41", "QLabel", "Name filter"},
    {"lineEdit_LDAP_nameFilter", "QLineEdit", nullptr},
    {"label_40", "QLabel", "Number filter"},
    {"lineEdit_LDAP_numberFilter", "QLineEdit", nullptr},
    {"frame_displayName", "QFrame", nullptr},
    {"label_47", "QLabel", "Display name"},
    {"lineEdit_LDAP_displayName", "QLineEdit", nullptr},
    {"label_protocolVersion", "QLabel", "Protocol version"},
    {"comboBox_LDAP_protocol", "QComboBox", nullptr},
    {"label_48", "QLabel", "LDAP lookup for incoming calls"},
    {"checkBox_incomingLookup", "QCheckBox", nullptr},
    {"frame_testConnection", "QFrame", nullptr},
    {"label_15", "QLabel", "Text to find"},
    {"lineEdit_testTextToFind", "QLineEdit", nullptr},
    {"pushButton_test", "QPushButton", "Test connection"},
    {"textBrowser_testLogs", "QTextBrowser", nullptr},
    {"label_16", "QLabel", "Buttons number"},
    {"comboBox_customPBnum", "QComboBox", nullptr},
    {"frame_page_parking", "QFrame", nullptr},
    {"frame_parking", "QFrame", nullptr},
    {"label_39", "QLabel", "Choose parking to use in application:"},
    {"comboBox_parkingList", "QComboBox", nullptr},
    {"groupBox_all", "QGroupBox", "FWD all calls"},
    {"checkBox_fwdAll", "QCheckBox", "Enable forwarding all calls now"},
    {"lineEdit_fwdAllNumber", "QLineEdit", nullptr},
    {"groupBox_onBusy", "QGroupBox", "FWD calls on busy"},
    {"checkBox_fwdBusy", "QCheckBox", "Enable forwarding calls on busy now"},
    {"lineEdit_fwdOnBusyNumber", "QLineEdit", nullptr},
    {"groupBox_noAnswer", "QGroupBox", "FWD calls on no answer"},
    {"checkBox_fwdNoAnswer", "QCheckBox", "Enable forwarding calls on no answer now"},
    {"lineEdit_fwdNoAnswerNumber", "QLineEdit", nullptr},
    {"label_32", "QLabel", "Ring time (in seconds) before forwarding:"},
    {"spinBox_fwdNoAnswerTime", "QSpinBox", nullptr},
    {"groupBox_fwd", "QGroupBox", "FWD"},
    {"checkBox_joq_fwd", "QCheckBox", "Enable forwarding calls now"},
    {"lineEdit_joq_number", "QLineEdit", nullptr},
    {"groupBox_forward", "QGroupBox", "Forward:"},
    {"radioButton_implicity", "QRadioButton", "implicitly"},
    {"radioButton_unanswered", "QRadioButton", "when unanswered"},
    {"spinBox_joq_rings", "QSpinBox", nullptr},
    {"label_34", "QLabel", "rings"},
    {"radioButton_busy", "QRadioButton", "when the phone is busy"},
    {"radioButton_dnd", "QRadioButton", "when DND is activated"},
    {"groupBox_callType", "QGroupBox", "Call type:"},
    {"radioButton_all", "QRadioButton", "all calls"},
    {"radioButton_internal", "QRadioButton", "internal"},
    {"radioButton_inDirect", "QRadioButton", "incoming direct"},
    {"radioButton_inAnounced", "QRadioButton", "incoming anounced"},
    {"radioButton_group", "QRadioButton", "from group"},
    {"label_fwdButtonFunction", "QLabel", "FWD button function"},
    {"comboBox_fwdButtonFunction", "QComboBox", nullptr},
    {"label_fwdButtonHelp", "QLabel", nullptr},
    {"groupBox_dnd", "QGroupBox", "Do not disturb"},
    {"checkBox_dnd", "QCheckBox", "Enable DND now"},
    {"checkBox_dndAfterTime", "QCheckBox", "Turn on automatically after the time of inactivity (in min.):"},
    {"checkBox_dndAfterExit", "QCheckBox", "Turn on automatically after exit the application"},
    {"spinBox_dndInactivity", "QSpinBox", nullptr},
    {"label_35", "QLabel", "DND button function"},
    {"comboBox_dndButtonFunction", "QComboBox", nullptr},
    {"label_dndButtonHelp", "QLabel", nullptr},
    };
    auto w = newWindow();
    for (const FormObject &object : objects) {
        const QString name = QLatin1String(object.name);
        // The search goes down through all pages of the stack, including those that the page list
        // does not offer at the moment.
        auto *widget = w->findChild<QWidget *>(name);
        QVERIFY2(widget, object.name);
        // inherits() also accepts derived classes, so a control may be replaced by a more special
        // one without a change to the table.
        QVERIFY2(widget->inherits(object.className), object.name);
        // the window names the password button after the login state
        if (!object.text || name == QLatin1String("pushButtonChangePass"))
            continue;
        // A group box keeps its caption in the property "title"; the other controls with a text in
        // the table have it in "text".
        const char *property = qobject_cast<QGroupBox *>(widget) ? "title" : "text";
        QCOMPARE(widget->property(property).toString(), QString::fromUtf8(object.text));
    }
    // The controls that exist once per button carry its number, 1 to 4, at the end of their names,
    // so they are checked in a loop and not listed above.
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(child<QGroupBox>(w.get(), qPrintable(QStringLiteral("groupBox_button%1").arg(i)))->title(),
                 QStringLiteral("Button %1").arg(i));
        for (const char *prefix : {"lineEdit_label", "comboBox_action", "comboBox_queue", "comboBox_pauseReason",
                                   "label_pauseReason"})
            QVERIFY(w->findChild<QWidget *>(QLatin1String(prefix) + QString::number(i)));
    }
    // The order matters as much as the names: the page list refers to pages by their index in this
    // stack. Forwarding is 8 and do-not-disturb 9; a page put in before them shifts the numbers
    // that pageList() uses.
    const QStringList pages{"pageConnection", "pageChatterlyConfig", "pageAudioConfig", "pageVoIP", "page_desktops",
                            "page_LDAP", "pageCC", "page_parking", "pageFWD", "pageDND"};
    auto *stack = child<QStackedWidget>(w.get(), "stackedWidget");
    QCOMPARE(stack->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(stack->widget(i)->objectName(), pages.at(i));
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_customPBnum")->count(), 5);
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_doubleClickFunct")->itemText(2), QStringLiteral("Show chat window"));
    // The default button is the one that Enter presses in a dialog, so after typing the password
    // Enter connects.
    QVERIFY(child<QPushButton>(w.get(), "pushButton")->isDefault());
    QCOMPARE(child<QSpinBox>(w.get(), "spinBox_fwdNoAnswerTime")->maximum(), 240);
    QCOMPARE(w->windowTitle(), QStringLiteral("Settings"));
}

void TestPreferencesWidget::pageList()
{
    // Reads the titles from the model, so the test sees exactly the rows offered, in their order.
    auto rows = [](const PreferencesWidget &w) {
        QStringList texts;
        for (int row = 0; row < w.pageModel()->rowCount(); ++row)
            texts << w.pageModel()->item(row)->text();
        return texts;
    };
    const QStringList always{"Connection with PBX", "General", "Notifications", "VoIP"};

    auto w = newWindow();
    QCOMPARE(rows(*w), always);
    w->setLoggedInState(true);
    QCOMPARE(rows(*w), (always + QStringList{"Forwarding (FWD)", "Do not disturb (DND)"}));
    // each row leads to its page
    QCOMPARE(PreferencesWidget::rowOfPage(w->pageModel(), 9), 5);
    QCOMPARE(PreferencesWidget::rowOfPage(w->pageModel(), 7), -1);
    QCOMPARE(PreferencesWidget::rowOfPage(nullptr, 0), -1);

    PBXInfo::setHasParking(true);
    AppGlobals::setCallCentreView(true);
    // Now all ten pages are offered. Their order is not that of the stack: LDAP stands before
    // Desktops here, while in the stack page_desktops comes before page_LDAP. A row number must
    // therefore never be used as a page index; rowOfPage() translates.
    w->setHelmsboardworkingMode();
    w->setupPageList(false);
    QCOMPARE(rows(*w), (always + QStringList{"LDAP", "Desktops", "Call Center", "Parking", "Forwarding (FWD)",
                                             "Do not disturb (DND)"}));
    // a rebuild shows the first page
    auto *stack = child<QStackedWidget>(w.get(), "stackedWidget");
    // Page 3 is shown first, so that the index 0 after the rebuild is a real change and not the
    // starting state.
    stack->setCurrentIndex(3);
    w->setupPageList(false);
    QCOMPARE(stack->currentIndex(), 0);
}

// The versions are compared part by part as numbers: 1.9 is older than 1.16, although it would
// sort after it as text, and 10.1 is newer. The row with "vuq" shows that the case of the PBX type
// does not matter.
void TestPreferencesWidget::accountOnlyOptionFromFirmware_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<bool>("offered");
    QTest::newRow("1.16") << "VUQ" << "1.16" << true;
    QTest::newRow("1.16.2") << "vuq" << "1.16.2" << true;
    QTest::newRow("2.0: a later major version") << "VUQ" << "2.0" << true;
    QTest::newRow("10.1") << "VUQ" << "10.1" << true;
    QTest::newRow("1.15") << "VUQ" << "1.15" << false;
    QTest::newRow("1.9") << "VUQ" << "1.9" << false;
    QTest::newRow("another PBX kind") << "JOQ" << "2.0" << false;
}

// "Work only with a logged in account" is offered from the firmware that has it on.
void TestPreferencesWidget::accountOnlyOptionFromFirmware()
{
    QFETCH(QString, type);
    QFETCH(QString, firmware);
    QFETCH(bool, offered);
    // Type and firmware are set before the window is built and the login state after it, so both
    // are known when the login decides about the option.
    PBXInfo::setPbxType(type);
    PBXInfo::setFirmwareVersion(firmware);
    auto w = newWindow();
    w->setLoggedInState(true);
    // isHidden() and not isVisible(): the window itself is never shown here, and a child of a
    // hidden window is not visible whatever its own state.
    QCOMPARE(!child<QCheckBox>(w.get(), "checkBox_accOnly")->isHidden(), offered);
}

// Logged out the button opens the PBX's page for a forgotten password in the browser; logged in
// it asks for the change dialog.
void TestPreferencesWidget::passwordButton()
{
    m_opened.clear();
    // Both schemes lead to openUrl(), which Qt calls by its name and which therefore has to remain
    // a slot. No browser is started, and the address can be compared.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    PBXInfo::setWebModuleEncrypted(false);
    auto w = newWindow();
    auto *button = child<QPushButton>(w.get(), "pushButtonChangePass");
    QSignalSpy change(w.get(), &PreferencesWidget::changePassword);

    // Without a server address there is no page to open. The button has to say so in a box, and
    // the list of opened addresses stays empty.
    AppGlobals::setServerAddress(QString());
    {
        BoxCloser closer(QStringLiteral("OK"));
        button->click();
        QCOMPARE(closer.texts.size(), 1);
        QVERIFY(closer.texts.first().contains(QStringLiteral("PBX address")));
    }
    QVERIFY(m_opened.isEmpty());

    AppGlobals::setServerAddress(kAddress);
    QCOMPARE(button->text(), QStringLiteral("Recover password"));
    button->click();
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1/gatrix/login_reset.php"))});
    QCOMPARE(change.count(), 0);

    w->setLoggedInState(true);
    QCOMPARE(button->text(), QStringLiteral("Change password"));
    button->click();
    QCOMPARE(change.count(), 1);
    QCOMPARE(change.first().first().toBool(), true);
    // Still the one address from before the login: logged in, the button sends its signal and
    // leaves the browser alone.
    QCOMPARE(m_opened.size(), 1);
    // The handlers are global to the program, so they are taken back for the tests that follow.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// The connection page asks for a web token while logged in, downloads the code with it and shows
// it; a minute later it asks again; an answer that is no image shows nothing.
void TestPreferencesWidget::mobileQrCode()
{
    QTemporaryDir certs;
    HttpsTestServer server;
    QVERIFY(server.start(certs.path()));
    // The test server speaks HTTPS with a certificate of its own making, so self-signed ones have
    // to be accepted. Address and port lead the download to this server, whose port is known only
    // after start().
    AppGlobals::setAcceptSelfSignedCertificate(true);
    AppGlobals::setEncryptedXml(true);
    PBXInfo::setWebModuleEncrypted(true);
    PBXInfo::setAddress(QStringLiteral("127.0.0.1"));
    PBXInfo::setPort(QString::number(server.serverPort()));
    QImage code(40, 40, QImage::Format_RGB32);
    // A QImage made with a size alone has undefined contents, so it is filled before it is saved.
    code.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(code.save(&buffer, "PNG"));
    server.setAnswer(QStringLiteral("/gatrix/download_qr_config.php"), HttpsTestServer::file(png, "image/png"));

    auto w = newWindow();
    auto *frame = child<QFrame>(w.get(), "frame_qr");
    QSignalSpy wanted(w.get(), &PreferencesWidget::QRforMobileOpen);
    // the page list is rebuilt at log-in: the row is looked up afresh for every click
    const auto connectionRow = [&w] { return w->pageModel()->index(0, 0); };
    QVERIFY(clickRow(child<QListView>(w.get(), "listView"), connectionRow()));
    QCOMPARE(wanted.count(), 0); // not logged in
    w->setLoggedInState(true);
    QVERIFY(clickRow(child<QListView>(w.get(), "listView"), connectionRow()));
    QCOMPARE(wanted.count(), 1);
    // The request for a token shows nothing yet; the frame waits for the picture.
    QVERIFY(frame->isHidden());

    // The test gives the answer to QRforMobileOpen itself. The '&' in the token is there on
    // purpose: it has to arrive as %26, or the server would take the rest of the token for another
    // parameter.
    w->onWebTokenAquired(QStringLiteral("tok&en"), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!frame->isHidden(), 10000);
    QCOMPARE(child<QLabel>(w.get(), "label_qr")->pixmap(Qt::ReturnByValue).size(), QSize(40, 40));
    const auto requests = server.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first(), QStringLiteral("/gatrix/download_qr_config.php?uid=tok%26en"));

    // still fresh: shown again without a new token
    QVERIFY(clickRow(child<QListView>(w.get(), "listView"), connectionRow()));
    // The count stays at 1: within its minute the code on display is used again and no new token
    // is asked for.
    QCOMPARE(wanted.count(), 1);
    QVERIFY(!frame->isHidden());

    // logged out, the code goes; an answer that is no picture, or an error of the web module,
    // says that the code cannot be fetched, in place of the code; the next code replaces the text
    w->setLoggedInState(false);
    QVERIFY(frame->isHidden());
    w->setLoggedInState(true);
    auto *label = child<QLabel>(w.get(), "label_qr");
    // a picture whose logical screen is 65,281 x 3,400 pixels is no code either: refused before decoding
    const QList<HttpsTestServer::Answer> failures{HttpsTestServer::file("<html>", "text/html"),
                                                  HttpsTestServer::status(500, "broken"),
                                                  HttpsTestServer::file(HostilePictures::screenGif(0), "image/gif")};
    for (const HttpsTestServer::Answer &failure : failures) {
        server.setAnswer(QStringLiteral("/gatrix/download_qr_config.php"), failure);
        w->onWebTokenAquired(QStringLiteral("again"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(label->text().contains(QStringLiteral("cannot be fetched")), 10000);
        QVERIFY(!frame->isHidden());
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
        // Emptied after each round. Otherwise the text of the round before would satisfy the next
        // wait at once, before the new answer had arrived.
        label->clear();
    }
    server.setAnswer(QStringLiteral("/gatrix/download_qr_config.php"), HttpsTestServer::file(png, "image/png"));
    w->onWebTokenAquired(QStringLiteral("third"), QString());
    QTRY_COMPARE_WITH_TIMEOUT(label->pixmap(Qt::ReturnByValue).size(), QSize(40, 40), 10000);
    // Text and picture share one label, so the new code has to have replaced the message.
    QCOMPARE(label->text(), QString());
    // init() resets the encryption of the link but not that of the web module, so both are put
    // back here.
    AppGlobals::setEncryptedXml(false);
    PBXInfo::setWebModuleEncrypted(false);
}

// The first row is the counterpart of the others: no field is edited, so the code may be shown
// again. The last row adds the hard case, in which the code for the old login arrives after the
// login has changed.
void TestPreferencesWidget::mobileQrCodeOfTheAccount_data()
{
    QTest::addColumn<QString>("field"); // the account field the user changes while logged out
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("onItsWay"); // the code was still on its way at the logout
    QTest::newRow("the same account again") << QString() << QString() << false;
    QTest::newRow("another login") << "lineEditCatalogNum" << "302" << false;
    QTest::newRow("another PBX") << "lineEditServerIp" << "10.0.0.9" << false;
    QTest::newRow("another login, the code of the first one coming late") << "lineEditCatalogNum" << "302" << true;
}

// The code configures the mobile application for one account: logged in again within its
// minute it is shown again for that account, never for another one, which gets its own.
void TestPreferencesWidget::mobileQrCodeOfTheAccount()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, onItsWay);
    QTemporaryDir certs;
    HttpsTestServer server;
    QVERIFY(server.start(certs.path()));
    AppGlobals::setAcceptSelfSignedCertificate(true);
    AppGlobals::setEncryptedXml(true);
    PBXInfo::setWebModuleEncrypted(true);
    PBXInfo::setAddress(QStringLiteral("127.0.0.1"));
    PBXInfo::setPort(QString::number(server.serverPort()));
    // Runs on every way out of the test, including the early return of the short rows and that of
    // a failed check.
    const auto cleanup = qScopeGuard([] {
        AppGlobals::setEncryptedXml(false);
        PBXInfo::setWebModuleEncrypted(false);
    });
    QImage code(40, 40, QImage::Format_RGB32);
    code.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(code.save(&buffer, "PNG"));
    HttpsTestServer::Answer answer = HttpsTestServer::file(png, "image/png");
    // A held answer stays at the server until releaseHeld(), which lets the test choose the moment
    // at which the old code arrives.
    answer.held = onItsWay;
    server.setAnswer(QStringLiteral("/gatrix/download_qr_config.php"), answer);

    auto w = newWindow();
    // The form is filled but Connect is not pressed: the code is tied to the login and address in
    // the fields, and the login state is set by hand below.
    fillAccount(w.get(), QStringLiteral("301"), QStringLiteral("pw-301"), QStringLiteral("10.0.0.8"));
    auto *frame = child<QFrame>(w.get(), "frame_qr");
    QSignalSpy wanted(w.get(), &PreferencesWidget::QRforMobileOpen);
    const auto openConnectionPage = [&w] {
        return clickRow(child<QListView>(w.get(), "listView"), w->pageModel()->index(0, 0));
    };
    w->setLoggedInState(true);
    QVERIFY(openConnectionPage());
    QCOMPARE(wanted.count(), 1);
    w->onWebTokenAquired(QStringLiteral("first"), QString());
    if (onItsWay)
        QTRY_COMPARE_WITH_TIMEOUT(server.heldAnswers(), 1, 10000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(!frame->isHidden(), 10000);
    // Set up after the first wait, so in the rows without a held answer the finished download is
    // not counted. In the held row the transfer is still open and will be the one that counts.
    QSignalSpy transfers(AppGlobals::networkAccessManager(), &QNetworkAccessManager::finished);

    w->setLoggedInState(false);
    QVERIFY(frame->isHidden());
    if (!field.isEmpty()) {
        auto *edit = child<QLineEdit>(w.get(), field.toLatin1().constData());
        // Typed key by key over the selection, as a user would. A QLineEdit reports such an edit
        // through textEdited(), which setText() does not.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);
    }
    w->setLoggedInState(true);
    QVERIFY(openConnectionPage());
    // The same account: no new token is asked for, so the count stays 1, and the frame is shown at
    // once. Another login or PBX: a second token is asked for and the frame stays hidden until its
    // code is there.
    QCOMPARE(wanted.count(), field.isEmpty() ? 1 : 2);
    QCOMPARE(frame->isHidden(), !field.isEmpty());
    // Even for the other account there is no second download yet, since the test has not answered
    // the second request for a token.
    QCOMPARE(server.requests().size(), 1);
    if (!onItsWay)
        return;
    // the first account's code arrives now, while the new login waits for its own token: the
    // transfer ends (taken or dropped) and its picture, had it been taken, is decoded
    QCOMPARE(server.releaseHeld(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(transfers.count(), 1, 10000);
    // The end of the transfer is not enough: a picture that had been taken would still be decoded
    // in the thread pool. Only after those runs do the two checks below prove that it was dropped.
    QVERIFY(passPoolRuns());
    QVERIFY(frame->isHidden());
    QVERIFY(child<QLabel>(w.get(), "label_qr")->pixmap(Qt::ReturnByValue).isNull());
}

// Creates the QApplication that the widgets need and runs the tests. The .moc file has to be
// included after it because the class with Q_OBJECT stands in this source file and not in a
// header.
QTEST_MAIN(TestPreferencesWidget)
#include "tst_preferenceswidget.moc"
