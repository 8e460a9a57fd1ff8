// The sound settings of user_audio as AudioSettings reads and writes them: the values of a new
// database, the fallbacks when nothing usable is stored, one statement per call on the given
// connection, and column names that never come from anywhere else.

#include "../database/testsupport.h"
#include "audiosettings.h"
#include "dbschema.h"
#include "userdatabasepreparation.h"

#include <QSqlQuery>
#include <QTest>

using namespace TestSupport;

// Each test gets a database of its own and hands the open connection m_db to a new AudioSettings.
// Getters are checked against literal values. Writes are mostly checked by reading the raw row
// with dump, so a setter and a getter that share the same mistake cannot hide it.
class TestAudioSettings : public UserDatabaseTest
{
    Q_OBJECT

public:
    TestAudioSettings() : UserDatabaseTest(500) {}

private:
    // a new user's database as the preferences window prepares it
    void prepareFresh()
    {
        // Comes before the connection because the next line reads the catalogue number of the
        // current user.
        nextUser();
        // A failed QVERIFY leaves only this helper; the calling test runs on with its own checks.
        QVERIFY(UserDatabasePreparation::connectToDatabase(m_db, UserInfo::catalogNumber(), true));
    }

private slots:
    void newDatabaseHoldsTheFirstRow()
    {
        prepareFresh();
        AudioSettings s(m_db);
        QCOMPARE(s.getRingtonesEnabled(), true);
        QCOMPARE(s.getRingtoneType(), 0);
        QCOMPARE(s.getNewMessageRingtoneType(), 0);
        QCOMPARE(s.getFirstMessageEnabled(), true);
        QCOMPARE(s.getNewMessageEnabled(), true);
        // The stored 75 differs from the fallback 100, so this also shows that the row was really
        // read.
        QCOMPARE(s.getVolume(), 75);
        QCOMPARE(s.getAudioOut(), QStringLiteral("0"));
        QCOMPARE(s.getVoIPAudioIn(), QStringLiteral("0"));
        QCOMPARE(s.getVoIPAudioOut(), QStringLiteral("0"));
        QCOMPARE(s.getPeriodicReminder(), 300000);
        QCOMPARE(s.getNotificationBubble(), 1);
    }

    // Three different ways to get nothing: the query itself fails, the query succeeds without a
    // record, or a record comes back with NULL in the columns.
    void fallbacksWhenNothingUsableIsStored_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("no table") << QStringList();
        QTest::newRow("no row") << QStringList{QString::fromLatin1(DBSchema::createUserAudio)};
        // The columns have no defaults, so inserting the id alone leaves all the others NULL.
        QTest::newRow("null values")
            << QStringList{QStringLiteral("CREATE TABLE user_audio (id INTEGER PRIMARY KEY, ringtones, ringtone_type, "
                                          "msg_ringtone_type, first_message, new_message, volume, audio_out, "
                                          "voip_in, voip_out, periodic_reminder, notification_bubble)"),
                           QStringLiteral("INSERT INTO user_audio (id) VALUES (1)")};
    }
    void fallbacksWhenNothingUsableIsStored()
    {
        QFETCH(QStringList, statements);
        nextUser();
        // Opened without the preparation that prepareFresh uses, since that would already supply
        // the table and its first row.
        QVERIFY(DBConnection::openDBConnection(m_db, UserInfo::catalogNumber()));
        for (const QString &statement : statements)
            exec(m_db, statement);
        AudioSettings s(m_db);
        QCOMPARE(s.getVolume(), 100);
        QCOMPARE(s.getRingtonesEnabled(), false);
        QCOMPARE(s.getRingtoneType(), 0);
        QCOMPARE(s.getNewMessageRingtoneType(), 0);
        QCOMPARE(s.getFirstMessageEnabled(), false);
        QCOMPARE(s.getNewMessageEnabled(), false);
        // QCOMPARE treats a null and an empty QString as equal, so either passes here.
        QCOMPARE(s.getAudioOut(), QString());
        QCOMPARE(s.getVoIPAudioIn(), QString());
        QCOMPARE(s.getVoIPAudioOut(), QString());
        QCOMPARE(s.getPeriodicReminder(), 0);
        QCOMPARE(s.getNotificationBubble(), 0);
    }

    // every setter writes its own column of row 1, and a second connection to the file sees it
    void settersWriteTheirColumns()
    {
        prepareFresh();
        AudioSettings s(m_db);
        // The values differ from those of a new database wherever newDatabaseHoldsTheFirstRow
        // states them, for example 33 against 75, so a setter that writes nothing is noticed.
        s.setRingtonesEnabled(false);
        s.setRingtoneType(2);
        s.setNewMessageRingtoneType(1);
        s.setFirstMessageEnabled(false);
        s.setNewMessageEnabled(false);
        s.setVolume(33);
        s.setAudioIn(QStringLiteral("mic"));
        s.setAudioOut(QStringLiteral("Speakers (USB)"));
        s.setVoIPAudioIn(QStringLiteral("Headset mic"));
        s.setVoIPAudioOut(QStringLiteral("Headset"));
        s.setPeriodicReminder(60000);
        s.setNotificationBubble(10000);
        s.setNotificationsEnabled(false);

        // The connection needs a name of its own beside m_db. It sees only committed data, so a
        // write left in an open transaction would fail the comparison.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(m_db.databaseName());
        QVERIFY(other.open());
        // The columns are not in the order of the calls: the leading 0 is from
        // setNotificationsEnabled(false), called last, and 2 and 1 are the two ringtone types.
        QCOMPARE(dump(other, "SELECT sound_notifications, ringtones, ringtone_type, msg_ringtone_type, first_message, "
                             "new_message, volume, audio_in, audio_out, voip_in, voip_out, periodic_reminder, "
                             "notification_bubble FROM user_audio"),
                 QStringLiteral("0|0|2|1|0|0|33|mic|Speakers (USB)|Headset mic|Headset|60000|10000"));
        other.close();
        // Qt wants no QSqlDatabase handle left on a connection when it is removed, so the variable
        // is emptied first.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    // nothing is cached: a value another connection wrote is read at the next call
    void everyReadIsAStatement()
    {
        prepareFresh();
        AudioSettings s(m_db);
        QCOMPARE(s.getVolume(), 75);
        // The update bypasses s; a value remembered from the first read would still be 75.
        exec(m_db, "UPDATE user_audio SET volume = 12 WHERE id = 1");
        QCOMPARE(s.getVolume(), 12);
    }

    void nullTextLeavesTheValueAndEmptyTextStoresIt()
    {
        prepareFresh();
        AudioSettings s(m_db);
        s.setAudioOut(QStringLiteral("Speakers"));
        s.setAudioOut(QString());
        QCOMPARE(s.getAudioOut(), QStringLiteral("Speakers"));
        s.setAudioOut(QStringLiteral(""));
        // quote() tells NULL from empty text in the column, which comparing the getter's QString
        // would not.
        QCOMPARE(dump(m_db, "SELECT quote(audio_out) FROM user_audio"), QStringLiteral("''"));
    }

    // only the table's own column names reach a statement
    void foreignColumnNamesAreRefused()
    {
        prepareFresh();
        AudioSettings s(m_db);
        const QString injected = QStringLiteral("volume = 0; DROP TABLE user_audio; --");
        // This is a valid SQL expression, so if it were pasted into a SELECT it would return a
        // valid value.
        QVERIFY(!s.getValueFromTable(QStringLiteral("sqlite_version()")).isValid());
        s.setValueToTable(injected, 1);
        // A real column, yet refused as well: the row must keep id 1.
        s.setValueToTable(QStringLiteral("id"), 7);
        // One result covers both writes: the table still exists, volume is still 75 and the id has
        // not become 7.
        QCOMPARE(dump(m_db, "SELECT id, volume FROM user_audio"), QStringLiteral("1|75"));
    }
};

QTEST_GUILESS_MAIN(TestAudioSettings)
#include "tst_audiosettings.moc"
