// The notices about the user's store that the application controller shows by itself at the
// start: a store that cannot be read (moved aside and made anew, the account kept from the
// settings) and one that cannot be written. Each comes once, in plain words, with its whole text
// shown, in both looks. A store is checked once a run and a controller's end closes the database
// to the whole process, so every case runs in a process of its own: the test binary started
// again for that one case.
#include "../common/tiedprocess.h"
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
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const char *const kCaseVariable = "NT_STORE_NOTICE_CASE";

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

    // Runs the current case in a process of its own and checks how it ended; *here tells the
    // process that is that one.
    void runAlone(bool *here)
    {
        const QString self = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':')
                             + QString::fromLatin1(QTest::currentDataTag());
        *here = qEnvironmentVariable(kCaseVariable) == self;
        if (*here)
            return;
        TiedProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kCaseVariable), self);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {self});
        QVERIFY2(child.waitForEnd(), child.whyNotEnded());
        const QString output = QString::fromLocal8Bit(child.readAll());
        if (output.contains(QLatin1String("SKIP   : TestStoreNotices::")))
            QSKIP("the case cannot be set up here");
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output.right(6000)));
        QVERIFY2(output.contains(QLatin1String("PASS   : TestStoreNotices::") + self.section(QLatin1Char(':'), 0, 0)),
                 qPrintable(output.right(3000)));
    }

    // the account as a previous run left it in the settings; no password is remembered, so the
    // start asks for it and connects nowhere
    void setUpAccount(const QString &login)
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("User"));
        settings.setValue(QStringLiteral("CatalogNumber"), login);
        settings.setValue(QStringLiteral("IP"), QStringLiteral("127.0.0.1:9"));
        settings.setValue(QStringLiteral("SavePassword"), 0);
        QVERIFY(QDir().mkpath(DBConnection::userFolder(login)));
    }

    // the controller as the program starts it, the one notice it shows, checked and pictured
    void startAndPicture(const QString &name, bool dark, const QStringList &words)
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
