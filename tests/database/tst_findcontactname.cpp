// The console's name of a bare number, on a real user database: a desktop tile's name first, then
// the owner of the extension, then the owner of the number; conference rows never count, values
// are bound, and a failed query ends the look-up empty.

#include "testsupport.h"
#include "tfindcontactname.h"
#include "userdatabasepreparation.h"

using namespace TestSupport;

class TestFindContactName : public UserDatabaseTest
{
    Q_OBJECT

public:
    TestFindContactName() : UserDatabaseTest(400) {}

private slots:
    void init();
    void findsTheNameByItsSource_data();
    void findsTheNameByItsSource();
    void aFailedQueryEndsEmpty();
    void aDatabaseThatCannotOpenGivesNoName();
};

void TestFindContactName::init()
{
    nextUser();
    QVERIFY(UserDatabasePreparation::connectToDatabase(m_db, UserInfo::catalogNumber(), true));
    // Anna owns extension 201, Bob extension 300, Carol the number 300 and 555
    exec(m_db, "INSERT INTO contacts (contactid, name, extno, idextno) VALUES (1, 'Anna Book', '201', '1'), "
               "(2, 'Bob Ext', '300', '2'), (3, 'Carol Phone', '', '3')");
    exec(m_db, "INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (10, 3, '300'), (11, 3, '555')");
    exec(m_db, "INSERT INTO hlmb_desktop_contacts (posX, posY, desktopNum, contactid, isConference, name, number) "
               "VALUES (0, 0, 0, '1', 0, 'Reception', '201'), (1, 0, 0, 'A1', 1, 'Morning call', '777'), "
               "(2, 0, 3, '', 0, '', '300')");
}

void TestFindContactName::findsTheNameByItsSource_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("the desktop's name beats the book's") << "201" << "Reception";
    QTest::newRow("a conference's member is no tile") << "777" << "";
    QTest::newRow("an empty tile name falls through; the extension beats a number") << "300" << "Bob Ext";
    QTest::newRow("a number of a contact") << "555" << "Carol Phone";
    QTest::newRow("unknown") << "999" << "";
    QTest::newRow("quotes are a number like any other") << "' OR '1'='1" << "";
}

void TestFindContactName::findsTheNameByItsSource()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QCOMPARE(tFindContactName::findName(number, m_db), name);
}

void TestFindContactName::aFailedQueryEndsEmpty()
{
    exec(m_db, "ALTER TABLE hlmb_desktop_contacts RENAME TO hidden_tiles");
    LogCapture log;
    // the book knows 555, but the first query already failed
    QCOMPARE(tFindContactName::findName(QStringLiteral("555"), m_db), QString());
    QVERIFY(log.contains(QStringLiteral("ERROR sql.")));
}

void TestFindContactName::aDatabaseThatCannotOpenGivesNoName()
{
    QSqlDatabase broken = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("broken"));
    broken.setDatabaseName(m_dir.filePath(QStringLiteral("no/such/folder/memory.db")));
    QCOMPARE(tFindContactName::findName(QStringLiteral("201"), broken), QString());
    broken = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("broken"));
}

QTEST_GUILESS_MAIN(TestFindContactName)
#include "tst_findcontactname.moc"
