// Without a secret store on the session bus the password is not remembered, and the user is
// told so once.

#include "dbconnection.h"
#include "preferencestestsupport.h"
#include "preferenceswidget.h"
#include "privatesecretservice.h"
#include "userinfo.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

using namespace PrefsTest;

class TestPreferencesNoKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void passwordNotRememberedAndToldOnce();

private:
    QTemporaryDir m_root;
    PrivateSecretService m_bus;
};

void TestPreferencesNoKeyring::initTestCase()
{
    QVERIFY(m_root.isValid());
    useFolders(m_root.path());
    forgetEverything();
    QVERIFY2(m_bus.start(false), "no private session bus");
}

void TestPreferencesNoKeyring::passwordNotRememberedAndToldOnce()
{
    const QString password = QStringLiteral("no-store-for-me-42");
    PreferencesWidget w;
    w.setConnectDelay(50);
    HandOver handOver(&w);
    QSignalSpy refused(&w, &PreferencesWidget::passwordNotRemembered);
    auto *remember = child<QCheckBox>(&w, "checkBoxPassRem");
    fillAccount(&w, QStringLiteral("201"), password, QStringLiteral("127.0.0.1"));
    QVERIFY(remember->isChecked());
    child<QPushButton>(&w, "pushButton")->click();

    QTRY_COMPARE(refused.count(), 1);
    // this run still connects with the typed password
    QCOMPARE(handOver.connects(), 1);
    QCOMPARE(UserInfo::password(), password);
    QVERIFY(!remember->isChecked());
    QCOMPARE(setting("SavePassword"), QStringLiteral("0"));
    const QVariantList row = userDataRow(QStringLiteral("201"), "password, savePassword");
    QCOMPARE(row.size(), 2);
    QVERIFY(row.at(0).isNull());
    QCOMPARE(row.at(1).toInt(), 0);
    auto *box = w.findChild<QMessageBox *>(QStringLiteral("passwordNotRememberedBox"));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("Password not remembered"));
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!w.findChild<QMessageBox *>(QStringLiteral("passwordNotRememberedBox")));

    // asked to remember again: refused again, but the user is not told a second time
    remember->setChecked(true);
    child<QPushButton>(&w, "pushButton")->click();
    QTRY_COMPARE(refused.count(), 2);
    QCOMPARE(handOver.connects(), 2);
    QVERIFY(!w.findChild<QMessageBox *>(QStringLiteral("passwordNotRememberedBox")));
    QCOMPARE(filesContaining(m_root.path(), password), QStringList());
}

QTEST_MAIN(TestPreferencesNoKeyring)
#include "tst_preferencesnokeyring.moc"
