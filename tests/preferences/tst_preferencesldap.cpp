// The LDAP page of the real preferences window in console working mode: what a fresh
// installation shows, what every change stores and announces, and the bind password kept only in
// a private Secret Service (under its user and server, moved there from an older version's
// settings). Screenshots of the page in both looks.

#include "../common/timerpass.h"
#include "appglobals.h"
#include "ldapsettings.h"
#include "passwordstore.h"
#include "preferencestestsupport.h"
#include "preferenceswidget.h"
#include "privatesecretservice.h"
#include "secretstoreprobe.h"
#include "startup.h"
#include "windowshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBrowser>

#include "rowclicks.h"

#include <memory>

using namespace PrefsTest;

namespace {
// the settings of a directory as an installation has them
LdapSettings companyDirectory()
{
    // protocolVersion is not set here, so it keeps the default that LdapSettings gives it; a test
    // that wants another version sets it on the returned copy before write(). Nothing reaches the
    // settings until write() is called.
    LdapSettings s;
    s.enable = true;
    s.userName = QStringLiteral("cn=reader,dc=example,dc=com");
    s.server = QStringLiteral("ldaps://dir.example.com");
    s.port = QStringLiteral("636");
    s.base = QStringLiteral("ou=people,dc=example,dc=com");
    s.nameFilter = QStringLiteral("cn");
    s.numberFilter = QStringLiteral("telephoneNumber;mobile");
    s.incomingLookup = true;
    return s;
}
} // namespace

// Qt Test calls initTestCase() once, then init() before each test slot in the order they are
// declared. A test that needs stored settings therefore has to write them itself, and do so before
// openWindow(), because the page is checked against what was stored when its window was made.
class TestPreferencesLdap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void freshInstallation();
    void everyChangeIsStoredAndAnnounced();
    void storedSettingsShowOnThePage();
    void passwordLivesInTheSecretStore();
    void passwordOfOlderVersionMovesToStore();
    void pageShots();

private:
    std::unique_ptr<PreferencesWidget> openWindow();
    // Reads through a new QSettings each time, so a test sees what is stored and not what the page
    // holds. The value comes back as text: a stored bool compares as "true" or "false", a number
    // as its digits, and a missing key as an empty string.
    static QString ldap(const QString &key) { return QSettings().value(QStringLiteral("User_LDAP/") + key).toString(); }
    // a line edit left after typing, as the user does
    static void type(QWidget *w, const char *name, const QString &text);

    // Declared before m_secrets and so destroyed after it: the folder is still there when the
    // service object goes.
    QTemporaryDir m_root;
    PrivateSecretService m_secrets;
};

void TestPreferencesLdap::initTestCase()
{
    // A failed check here makes Qt Test skip all the test slots, so none of them runs without its
    // own folders and its private Secret Service.
    QVERIFY(m_root.isValid());
    useFolders(m_root.path());
    StartUp::applyFont(*qApp);
    QVERIFY2(m_secrets.start(), "no private Secret Service");
}

void TestPreferencesLdap::cleanupTestCase() { m_secrets.stop(); }

void TestPreferencesLdap::init()
{
    // Runs before openWindow() in every test: the console mode flag has to be set by the time the
    // window is constructed.
    forgetEverything();
    AppGlobals::setConsoleMode(true);
    AppGlobals::setDarkMode(false);
}

std::unique_ptr<PreferencesWidget> TestPreferencesLdap::openWindow()
{
    // The caller owns the window, which closes at the end of the caller's scope. The console mode
    // is applied before the page list is filled, and the window is not shown; only pageShots()
    // does that.
    auto w = std::make_unique<PreferencesWidget>();
    w->setHelmsboardworkingMode();
    w->setupPageList(false);
    return w;
}

void TestPreferencesLdap::type(QWidget *w, const char *name, const QString &text)
{
    // clear() drops the old text without key events, so the field ends up with exactly the given
    // text. Return then makes the line edit emit editingFinished, which typing alone does not.
    auto *edit = child<QLineEdit>(w, name);
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void TestPreferencesLdap::freshInstallation()
{
    auto w = openWindow();
    QVERIFY(!child<QCheckBox>(w.get(), "checkBox_LDAP_enable")->isChecked());
    // isHidden() and not isVisible(): this window is never shown, so isVisible() would be false
    // for every child, while isHidden() tells whether the frame itself is hidden.
    QVERIFY(child<QFrame>(w.get(), "frame_LDAP_settings")->isHidden());
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_LDAP_protocol")->currentText(), QStringLiteral("version 3"));
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_LDAP_protocol")->count(), 2);
    // The standard port is only a placeholder at this point; the field is empty, and "389" gets
    // into the settings with the first change that is stored.
    QVERIFY(child<QLineEdit>(w.get(), "lineEdit_LDAP_port")->text().isEmpty());
    QCOMPARE(child<QLineEdit>(w.get(), "lineEdit_LDAP_port")->placeholderText(), QStringLiteral("389"));
    QVERIFY(!child<QCheckBox>(w.get(), "checkBox_incomingLookup")->isChecked());
    // loading stores nothing
    QVERIFY(QSettings().childGroups().isEmpty() || !QSettings().childGroups().contains(QStringLiteral("User_LDAP")));
}

void TestPreferencesLdap::everyChangeIsStoredAndAnnounced()
{
    auto w = openWindow();
    QSignalSpy changed(w.get(), &PreferencesWidget::LDAPchanged);

    child<QCheckBox>(w.get(), "checkBox_LDAP_enable")->click();
    QVERIFY(!child<QFrame>(w.get(), "frame_LDAP_settings")->isHidden());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(ldap("Enable"), QStringLiteral("true"));
    // an empty port is stored as the standard one; every key is written each time
    QCOMPARE(ldap("Port"), QStringLiteral("389"));
    QCOMPARE(ldap("ProtocolVersion"), QStringLiteral("3"));

    type(w.get(), "lineEdit_LDAP_server", QStringLiteral("dir.example.com"));
    // The blanks around the number are typed on purpose: the stored port must be "1389", without
    // them.
    type(w.get(), "lineEdit_LDAP_port", QStringLiteral(" 1389 "));
    type(w.get(), "lineEdit_LDAP_base", QStringLiteral("ou=people,dc=example,dc=com"));
    type(w.get(), "lineEdit_LDAP_nameFilter", QStringLiteral("cn"));
    type(w.get(), "lineEdit_LDAP_numberFilter", QStringLiteral("telephoneNumber;mobile"));
    child<QCheckBox>(w.get(), "checkBox_incomingLookup")->click();
    auto *protocol = child<QComboBox>(w.get(), "comboBox_LDAP_protocol");
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is emitted by hand to stand for that choice. Index 0 is version 2, as the
    // check of protocolVersion below shows.
    protocol->setCurrentIndex(0);
    emit protocol->activated(0);
    // One announcement for each finished change, not for each key: 1 for the enable box, 5 for the
    // line edits, 1 for the incoming lookup box and 1 for the protocol make 8.
    QCOMPARE(changed.size(), 8);
    const LdapSettings s = LdapSettings::read();
    QCOMPARE(s.server, QStringLiteral("dir.example.com"));
    QCOMPARE(s.port, QStringLiteral("1389"));
    QCOMPARE(s.base, QStringLiteral("ou=people,dc=example,dc=com"));
    QCOMPARE(s.nameFilter, QStringLiteral("cn"));
    QCOMPARE(s.numberFilter, QStringLiteral("telephoneNumber;mobile"));
    QVERIFY(s.incomingLookup);
    QCOMPARE(s.protocolVersion, 2);

    // unticking hides the settings and says so
    child<QCheckBox>(w.get(), "checkBox_LDAP_enable")->click();
    QVERIFY(child<QFrame>(w.get(), "frame_LDAP_settings")->isHidden());
    QCOMPARE(ldap("Enable"), QStringLiteral("false"));
    QCOMPARE(changed.size(), 9);
    // nothing typed as a password: no password anywhere in the settings
    QVERIFY(!QSettings().contains(QStringLiteral("User_LDAP/Password")));
}

void TestPreferencesLdap::storedSettingsShowOnThePage()
{
    LdapSettings s = companyDirectory();
    s.protocolVersion = 2;
    s.write();
    {
        // The inner scope destroys this window before the stored version is changed, so the next
        // one is built from the new value alone.
        auto w = openWindow();
        QVERIFY(!child<QFrame>(w.get(), "frame_LDAP_settings")->isHidden());
        QCOMPARE(child<QLineEdit>(w.get(), "lineEdit_LDAP_server")->text(), s.server);
        QCOMPARE(child<QComboBox>(w.get(), "comboBox_LDAP_protocol")->currentText(), QStringLiteral("version 2"));
    }
    // a version the list does not offer selects nothing, and another change keeps it
    QSettings().setValue(QStringLiteral("User_LDAP/ProtocolVersion"), 7);
    auto w = openWindow();
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_LDAP_protocol")->currentIndex(), -1);
    // Changing the base writes every key again, the protocol version too. With no entry selected
    // in the list, the 7 has to survive that write and not turn into 2 or 3.
    type(w.get(), "lineEdit_LDAP_base", QStringLiteral("o=x"));
    QCOMPARE(ldap("ProtocolVersion"), QStringLiteral("7"));
}

void TestPreferencesLdap::passwordLivesInTheSecretStore()
{
    auto w = openWindow();
    child<QCheckBox>(w.get(), "checkBox_LDAP_enable")->click();
    type(w.get(), "lineEdit_LDAP_userName", QStringLiteral("reader"));
    type(w.get(), "lineEdit_LDAP_server", QStringLiteral("dir1"));
    // Created after the user name and server are entered, so their announcements are not recorded.
    // wait() counts only a signal emitted while it is waiting, so this test relies on the
    // announcement coming later from the event loop, not from within type().
    QSignalSpy changed(w.get(), &PreferencesWidget::LDAPchanged);
    type(w.get(), "lineEdit_LDAP_password", QStringLiteral("s3cret"));
    // announced once the store has it, so that the search reads the new one
    QVERIFY(changed.wait(NtTry::limit(10000)));
    QCOMPARE(SecretStoreProbe::read(QStringLiteral("ldap:reader@dir1")), QStringLiteral("s3cret"));
    QVERIFY(filesContaining(m_root.path() + QStringLiteral("/config"), QStringLiteral("s3cret")).isEmpty());

    // another server: the password moves to its key
    type(w.get(), "lineEdit_LDAP_server", QStringLiteral("dir2"));
    QVERIFY(changed.wait(NtTry::limit(10000)));
    QCOMPARE(SecretStoreProbe::read(QStringLiteral("ldap:reader@dir2")), QStringLiteral("s3cret"));
    // Polled, unlike the read of the new key: the entry under the old server may go only after the
    // change has been announced. "(none)" is what the probe gives when there is no entry.
    QTRY_COMPARE(SecretStoreProbe::read(QStringLiteral("ldap:reader@dir1")), QStringLiteral("(none)"));

    // a window opened later shows it from the store
    auto again = openWindow();
    // The field is filled some time after the window is made, as the store's answer comes in, so
    // this check has to wait for it.
    QTRY_COMPARE(child<QLineEdit>(again.get(), "lineEdit_LDAP_password")->text(), QStringLiteral("s3cret"));
}

void TestPreferencesLdap::passwordOfOlderVersionMovesToStore()
{
    LdapSettings s;
    s.enable = true;
    s.userName = QStringLiteral("reader");
    s.server = QStringLiteral("old");
    s.write();
    QSettings().setValue(QStringLiteral("User_LDAP/Password"), QStringLiteral("plain-old"));
    auto w = openWindow();
    // Compared at once, without waiting: the old plain password must be on the page as soon as the
    // window is made, before the move to the store is finished.
    QCOMPARE(child<QLineEdit>(w.get(), "lineEdit_LDAP_password")->text(), QStringLiteral("plain-old"));
    QTRY_VERIFY(!QSettings().contains(QStringLiteral("User_LDAP/Password")));
    // Read once, without polling, right after the key has left the settings. This holds the move
    // to its order: the store must have the password before the plain copy is removed, or a
    // failure in between would lose it.
    QCOMPARE(SecretStoreProbe::read(QStringLiteral("ldap:reader@old")), QStringLiteral("plain-old"));
}

void TestPreferencesLdap::pageShots()
{
    companyDirectory().write();
    for (bool dark : {false, true}) {
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        auto w = openWindow();
        w->show();
        QVERIFY(NtTry::exposed(w.get()));
        // match() stops at the first hit by default and compares the start of the text, so the
        // size is 1 when a row beginning with "LDAP" exists and 0 when none does.
        const QModelIndexList rows =
            w->pageModel()->match(w->pageModel()->index(0, 0), Qt::DisplayRole, QStringLiteral("LDAP"));
        QCOMPARE(rows.size(), 1);
        // The click makes the LDAP page the current widget of the stack, which is the one searched
        // for clipped texts below.
        QVERIFY(clickRow(child<QListView>(w.get(), "listView"), rows.first()));
        child<QLineEdit>(w.get(), "lineEdit_testTextToFind")->setText(QStringLiteral("Kowalski"));
        w->setTestLogsHtml(QStringLiteral("Conection OK<br>Found contacts:2"));
        // the page's layout has run; the picture waits for the X server's drawing itself
        QVERIFY(passPostedEvents());
        WindowShots::save(w.get(), QStringLiteral("preferences-ldap"), dark);
        const QStringList clipped = WindowShots::clippedTexts(w->findChild<QStackedWidget *>()->currentWidget());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    }
    // init() resets the dark mode flag but not the look, so the light look is put back here.
    WindowShots::applyLook(false);
    AppGlobals::setDarkMode(false);
}

QTEST_MAIN(TestPreferencesLdap)
#include "tst_preferencesldap.moc"
