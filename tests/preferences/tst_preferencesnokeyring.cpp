// Without a secret store on the session bus the password is not remembered, and the user is
// told so beside the option, never by a box that stops the program.

#include "dbconnection.h"
#include "windowshots.h"
#include "preferencestestsupport.h"
#include "preferenceswidget.h"
#include "privatesecretservice.h"
#include "userinfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

using namespace PrefsTest;

class TestPreferencesNoKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void passwordNotRememberedAndToldBesideTheOption();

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

void TestPreferencesNoKeyring::passwordNotRememberedAndToldBesideTheOption()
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
    // no box: the connection page says it under the option, with what to install
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(w.findChildren<QMessageBox *>().isEmpty());
    auto *notice = child<QLabel>(&w, "labelNoSecretStore");
    QVERIFY(!notice->isHidden());
    QCOMPARE(notice->textFormat(), Qt::PlainText);
    QVERIFY2(notice->text().contains(QStringLiteral("gnome-keyring")), qPrintable(notice->text()));
    QCOMPARE(notice->parentWidget(), remember->parentWidget());

    // asked to remember again: refused again, still without a box
    remember->setChecked(true);
    child<QPushButton>(&w, "pushButton")->click();
    QTRY_COMPARE(refused.count(), 2);
    QCOMPARE(handOver.connects(), 2);
    QVERIFY(w.findChildren<QMessageBox *>().isEmpty());
    QVERIFY(!notice->isHidden());

    // the page with the notice, whole in both looks
    w.setBestFirstPage();
    w.show();
    QVERIFY(NtTry::exposed(&w));
    QVERIFY(notice->isVisible());
    for (bool dark : {false, true}) {
        WindowShots::applyLook(dark);
        WindowShots::save(&w, QStringLiteral("preferences-no-secret-store"), dark);
        const QStringList clipped = WindowShots::clippedTexts(&w);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    }
    WindowShots::applyLook(false);
    QCOMPARE(filesContaining(m_root.path(), password), QStringList());
}

QTEST_MAIN(TestPreferencesNoKeyring)
#include "tst_preferencesnokeyring.moc"
