// The notices about the user's store that the application controller shows by itself at the
// start: a store that cannot be read (moved aside and made anew, the account kept from the
// settings), one of this login made at another PBX (moved aside; the installation's PBX is the
// one dialled) and one that cannot be written. Each comes once, in plain words, with its whole text
// shown, in both looks. A store is checked once a run and a controller's end closes the database
// to the whole process, so every case runs in a process of its own: the test binary started
// again for that one case.
#include "../common/caseinprocess.h"
#include "../common/windowshots.h"
#include "../database/testsupport.h"
#include "appglobals.h"
#include "dbconnection.h"
#include "nimbletalker.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// the notices about the local data that are open now
QList<QMessageBox *> localDataNotices()
{
    QList<QMessageBox *> boxes;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (box && box->isVisible() && box->windowTitle() == QLatin1String("Local data"))
            boxes << box;
    }
    return boxes;
}

// the settings window the start opens to ask for the password
bool preferencesShown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("PreferencesWidget") && w->isVisible())
            return true;
    }
    return false;
}

} // namespace

class TestStoreNotices : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    void runAlone(bool *here) { CaseInProcess::runAlone("TestStoreNotices", here); }

    // the account as a previous run left it in the settings; no password is remembered, so the
    // start asks for it and connects nowhere until it is given
    void setUpAccount(const QString &login, const QString &address = QStringLiteral("127.0.0.1:9"))
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("User"));
        settings.setValue(QStringLiteral("CatalogNumber"), login);
        settings.setValue(QStringLiteral("IP"), address);
        settings.setValue(QStringLiteral("SavePassword"), 0);
        QVERIFY(QDir().mkpath(DBConnection::userFolder(login)));
    }

    // the controller as the program starts it, the one notice it shows, checked and pictured;
    // then what the case does with the running program
    void startAndPicture(const QString &name, bool dark, const QStringList &words,
                         const std::function<void()> &then = {})
    {
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        auto controller = std::make_unique<Nimbletalker>();
        controller->mainFunction();
        QTRY_COMPARE_WITH_TIMEOUT(localDataNotices().size(), 1, 30000);
        QMessageBox *box = localDataNotices().first();
        for (const QString &word : words)
            QVERIFY2(box->text().contains(word), qPrintable(box->text()));
        QCOMPARE(WindowShots::clippedTexts(box).join(QStringLiteral(" / ")), QString());
        WindowShots::save(box, name, dark);
        // told once: the start has run through to asking for the password that is not
        // remembered, and no second notice came on the way
        QTRY_VERIFY_WITH_TIMEOUT(preferencesShown(), 30000);
        QCoreApplication::processEvents();
        QCOMPARE(localDataNotices().size(), 1);
        if (then)
            then();
        box->accept();
        controller.reset();
        AppGlobals::setDarkMode(false);
        WindowShots::applyLook(false);
    }

    static void bothLooks()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestSupport::useFolders(m_dir);
        // no desktop: the secret store is not asked for
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_dir.path().toUtf8() + "/no-bus");
    }

    void storeReplacedNotice_data() { bothLooks(); }

    // a file that is no database at all where the account's store should be
    void storeReplacedNotice()
    {
        QFETCH(bool, dark);
        bool here = false;
        runAlone(&here);
        if (!here || QTest::currentTestFailed())
            return;
        setUpAccount(QStringLiteral("1201"));
        {
            QFile file(DBConnection::databasePath(QStringLiteral("1201")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(32 * 1024, '\xab'));
        }
        const QString kept = DBConnection::databasePath(QStringLiteral("1201")) + QStringLiteral(".broken-");
        startAndPicture(QStringLiteral("notice-store-replaced"), dark,
                        {QStringLiteral("Your account was kept"), QDir::toNativeSeparators(kept)});
    }

    void storeOfAnotherPbxNotice_data() { bothLooks(); }

    // A sound store of this login made against another PBX address than the installation's: set
    // aside like another account's, and the link dials the installation's PBX, never the store's.
    void storeOfAnotherPbxNotice()
    {
        QFETCH(bool, dark);
        bool here = false;
        runAlone(&here);
        if (!here || QTest::currentTestFailed())
            return;
        QTcpServer installation;
        QTcpServer elsewhere;
        QVERIFY(installation.listen(QHostAddress::LocalHost));
        QVERIFY(elsewhere.listen(QHostAddress::LocalHost));
        const QString installationAddress = QStringLiteral("127.0.0.1:%1").arg(installation.serverPort());
        const QString storeAddress = QStringLiteral("127.0.0.1:%1").arg(elsewhere.serverPort());
        setUpAccount(QStringLiteral("1203"), installationAddress);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("made"));
            db.setDatabaseName(DBConnection::databasePath(QStringLiteral("1203")));
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE user_data (id INTEGER PRIMARY KEY, catalogNumber TEXT, "
                                              "serverIp TEXT)")));
            QVERIFY(query.prepare(QStringLiteral("INSERT INTO user_data VALUES (1, '1203', ?)")));
            query.addBindValue(storeAddress);
            QVERIFY(query.exec());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("made"));
        const QString kept = DBConnection::databasePath(QStringLiteral("1203")) + QStringLiteral(".broken-");
        startAndPicture(QStringLiteral("notice-store-other-pbx"), dark,
                        {QStringLiteral("at another PBX (%1)").arg(storeAddress),
                         QStringLiteral("(%1)").arg(installationAddress), QDir::toNativeSeparators(kept)},
                        [&] {
                            // the user gives the password the start asks for and connects
                            QWidget *preferences = nullptr;
                            for (QWidget *w : QApplication::topLevelWidgets()) {
                                if (w->inherits("PreferencesWidget") && w->isVisible())
                                    preferences = w;
                            }
                            QVERIFY(preferences);
                            auto *password = preferences->findChild<QLineEdit *>(QStringLiteral("lineEditPassword"));
                            QVERIFY(password);
                            password->setFocus();
                            QTest::keyClicks(password, QStringLiteral("secret"));
                            QTest::keyClick(password, Qt::Key_Return);
                            QTRY_VERIFY_WITH_TIMEOUT(installation.hasPendingConnections(), 30000);
                            // one attempt goes to one address: the store's got none
                            QVERIFY(!elsewhere.hasPendingConnections());
                        });
    }

    void storeNotWritableNotice_data() { bothLooks(); }

    // a sound store whose file no one may change
    void storeNotWritableNotice()
    {
        QFETCH(bool, dark);
        bool here = false;
        runAlone(&here);
        if (!here || QTest::currentTestFailed())
            return;
        setUpAccount(QStringLiteral("1202"));
        const QString path = DBConnection::databasePath(QStringLiteral("1202"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("made"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE made (a INTEGER)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("made"));
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) != 0)
            QSKIP("the file system takes no immutable flag here");
        struct Mutable
        {
            QString path;
            ~Mutable() { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path}); }
        } mutableAgain{path};
        startAndPicture(QStringLiteral("notice-store-not-writable"), dark,
                        {QStringLiteral("The local data folder cannot be written:\n")
                             + QDir::toNativeSeparators(DBConnection::userFolder(QStringLiteral("1202"))),
                         QStringLiteral("Changes are not saved.")});
    }
};

QTEST_MAIN(TestStoreNotices)
#include "tst_storenotices.moc"
