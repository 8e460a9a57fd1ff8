/*
 * Checks the process-wide settings that AppGlobals, PBXInfo and UserInfo keep: version comparison,
 * permissions, address splitting, the camera override, recent emojis, GPS grants and status
 * alerts. All calls are static, so values outlive the function that set them, and each test first
 * sets the inputs it depends on. The table-driven tests take their rows from the function of the
 * same name ending in _data. The emoji, GPS and alert tests call their init function before
 * anything else and start from settings cleared at the beginning of the run.
 */
#include "appglobals.h"
#include "pbxinfo.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

// Qt Test runs the private slots in declaration order, with initTestCase before the first and
// cleanupTestCase after the last.
class TestProcessState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode makes QStandardPaths return test locations instead of the user's own folders.
        QStandardPaths::setTestModeEnabled(true);
        // A default-constructed QSettings finds its store through these two names, so they must be
        // set before the clear below, or it would empty a different store.
        QCoreApplication::setOrganizationName(QStringLiteral("KorvelTest"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_processstate"));
        QSettings().clear();
    }
    // Nothing written here is left for the next run to start from.
    void cleanupTestCase() { QSettings().clear(); }

    void xmlVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("v36");
        QTest::addColumn<bool>("v39");
        // 3.6 itself already counts as version 3.6, but does not reach 3.9.
        QTest::newRow("3.6") << "3.6" << true << false;
        QTest::newRow("3.5") << "3.5" << false << false;
        QTest::newRow("3.59 is minor 59") << "3.59" << true << true;
        QTest::newRow("3.9") << "3.9" << true << true;
        QTest::newRow("4") << "4" << true << true;
        // An empty version is no error: it counts as below 3.6.
        QTest::newRow("empty") << "" << false << false;
        // Read as a decimal, 3.10 would be 3.1 and fall below 3.9; the minor part has to be
        // compared as the whole number 10.
        QTest::newRow("3.10 is newer than 3.9") << "3.10" << true << true;
    }
    void xmlVersion()
    {
        QFETCH(QString, version);
        QFETCH(bool, v36);
        QFETCH(bool, v39);
        PBXInfo::setXmlVersion(version);
        QCOMPARE(PBXInfo::isXmlVersion36(), v36);
        // The two queries must be exact opposites for every row, the empty version included.
        QCOMPARE(PBXInfo::isXmlVersionBelow36(), !v36);
        QCOMPARE(PBXInfo::isXmlVersion39(), v39);
    }

    void transferCapability_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("enabled");
        // For this type 1.14 is the lowest firmware in the table that enables transfer; 1.13 does
        // not.
        QTest::newRow("VUQ 1.14") << "VUQ" << "1.14" << true;
        // The type matches whatever its letter case.
        QTest::newRow("vuq 2.0") << "vuq" << "2.0" << true;
        QTest::newRow("VuQ 1.13") << "VuQ" << "1.13" << false;
        // Without a minor part, "1" does not reach 1.14.
        QTest::newRow("VUQ 1") << "VUQ" << "1" << false;
        // The firmware limit binds only the one type; another is enabled even at 0.1.
        QTest::newRow("other, any firmware") << "XYZ" << "0.1" << true;
    }
    void transferCapability()
    {
        QFETCH(QString, type);
        QFETCH(QString, firmware);
        QFETCH(bool, enabled);
        // Starts from the opposite of the expected value, so the test passes only if
        // updateTransferCapability really writes the flag.
        PBXInfo::setTransferEnabled(!enabled);
        PBXInfo::setPbxType(type);
        PBXInfo::setFirmwareVersion(firmware);
        PBXInfo::updateTransferCapability();
        QCOMPARE(PBXInfo::isTransferEnabled(), enabled);
    }

    void bookPermission_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("restricted");
        // Only the exact texts "No" and "OnlyRead" restrict a book. An empty or differently cased
        // text leaves it writable.
        QTest::newRow("No") << "No" << true;
        QTest::newRow("Only read") << "OnlyRead" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("lower-case no") << "no" << false;
        QTest::newRow("Full") << "Full" << false;
    }
    void bookPermission()
    {
        QFETCH(QString, text);
        QFETCH(bool, restricted);
        UserInfo::setPrivateBookPermission(text);
        UserInfo::setPublicBookPermission(text);
        QCOMPARE(UserInfo::isPrivateBookReadOnly(), restricted);
        QCOMPARE(UserInfo::isPublicBookReadOnly(), restricted);
    }

    void addresses()
    {
        PBXInfo::setPort(QStringLiteral("1"));
        PBXInfo::setAddress(QStringLiteral("pbx.local"));
        QCOMPARE(PBXInfo::host(), QStringLiteral("pbx.local"));
        QCOMPARE(PBXInfo::port(), QStringLiteral("1"));
        PBXInfo::setAddress(QStringLiteral("10.0.0.1:5529"));
        QCOMPARE(PBXInfo::host(), QStringLiteral("10.0.0.1"));
        QCOMPARE(PBXInfo::port(), QStringLiteral("5529"));

        AppGlobals::setServerAddress(QStringLiteral("srv.example:1234"));
        QCOMPARE(AppGlobals::serverHost(), QStringLiteral("srv.example"));
        // With no SIP server set, the host of the server address stands in, joined with the SIP
        // port: srv.example:5060, not the 1234 given with the server address.
        AppGlobals::setSipServer(QString());
        AppGlobals::setSipPort(QStringLiteral("5060"));
        QCOMPARE(AppGlobals::sipServerAddress(), QStringLiteral("srv.example:5060"));
        AppGlobals::setSipServer(QStringLiteral("sip.example"));
        // With an empty port the result is the bare host, without a trailing colon.
        AppGlobals::setSipPort(QString());
        QCOMPARE(AppGlobals::sipServerAddress(), QStringLiteral("sip.example"));
    }

    void cameraOverride()
    {
        AppGlobals::setSoftphoneEnabled(true);
        AppGlobals::setCameraOverride(true);
        // Camera and VoIP are both denied, so only the override can make them available.
        AppGlobals::setCameraAllowed(false);
        UserInfo::setVoipAllowed(false);
        AppGlobals::applyCameraOverride();
        QVERIFY(AppGlobals::isCameraAvailable());
        QVERIFY(UserInfo::isVoipAvailable());
        // The denials set above still stand, so switching the override off and applying it again
        // must bring them back; the override leaves no lasting grant.
        AppGlobals::setCameraOverride(false);
        AppGlobals::applyCameraOverride();
        QVERIFY(!AppGlobals::isCameraAvailable());
        QVERIFY(!UserInfo::isVoipAllowedOrOverride());
    }

    void recentEmoji()
    {
        // The lock and the initial seven emojis are what init provides on the settings
        // initTestCase cleared.
        AppGlobals::initEmojiSettings();
        const QStringList initial = AppGlobals::recentEmojis(7);
        QCOMPARE(initial.size(), 7);
        // a fresh installation starts locked
        QVERIFY(AppGlobals::isEmojiListLocked());
        // While the list is locked, an addition is refused and reported with false.
        QVERIFY(!AppGlobals::addRecentEmoji(QStringLiteral("X")));
        AppGlobals::setEmojiListLocked(false);

        // the one at e3 moves to the front, e0..e2 shift down, e4..e6 stay
        QVERIFY(AppGlobals::addRecentEmoji(initial.at(3)));
        QCOMPARE(AppGlobals::recentEmojis(7),
                 QStringList({initial[3], initial[0], initial[1], initial[2], initial[4], initial[5],
                              initial[6]}));
        // already first: nothing changes
        QVERIFY(!AppGlobals::addRecentEmoji(initial.at(3)));
        // a new one drops the last
        QVERIFY(AppGlobals::addRecentEmoji(QStringLiteral("N")));
        // The list is now N, e3, e0, e1, e2, e4, e5: it stays at seven entries, so e6 falls off
        // the end.
        const QStringList after = AppGlobals::recentEmojis(7);
        QCOMPARE(after.first(), QStringLiteral("N"));
        QVERIFY(!after.contains(initial.at(6)));
        // The argument limits how many entries are returned, even though more are stored.
        QCOMPARE(AppGlobals::recentEmojis(3).size(), 3);
    }

    void gpsPermissions()
    {
        AppGlobals::initGpsPermissionSettings();
        // Grant times are passed, and the expiry is returned, as text in this format, to the
        // second.
        const QString fmt = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        // once: never stored
        AppGlobals::setGpsPermission("100", 1, QDateTime::currentDateTime().toString(fmt), "", "", "");
        QString expiry;
        QCOMPARE(AppGlobals::gpsPermission("100", &expiry), 0);

        // one hour, granted two hours ago: purged by the next look-up
        const QDateTime granted = QDateTime::currentDateTime().addSecs(-7200);
        // Granted 7200 seconds ago and valid for 3600, this entry ran out an hour ago, so the
        // look-up returns 0 and gives no expiry.
        AppGlobals::setGpsPermission("101", 2, granted.toString(fmt), "1", "2", "");
        QCOMPARE(AppGlobals::gpsPermission("101", &expiry), 0);
        QVERIFY(expiry.isEmpty());

        // one hour, granted now: expiry one hour later
        const QDateTime now = QDateTime::fromString(QDateTime::currentDateTime().toString(fmt), fmt);
        AppGlobals::setGpsPermission("102", 2, now.toString(fmt), "1", "2", "");
        QCOMPARE(AppGlobals::gpsPermission("102", &expiry), 2);
        // A grant at 10:00:00 has to give an expiry of 11:00:00, counted from the grant time
        // passed in.
        QCOMPARE(expiry, now.addSecs(3600).toString(fmt));

        // Setting 0 over the still valid one-hour grant withdraws it, with no grant time needed.
        AppGlobals::setGpsPermission("102", 0, QString(), "", "", "");
        QCOMPARE(AppGlobals::gpsPermission("102", &expiry), 0);
    }

    void statusAlerts()
    {
        AppGlobals::initAlertSettings();
        AppGlobals::setStatusAlert("7", "FREE");
        QString v;
        // The return value tells whether an alert exists; its text comes back through the pointer.
        QVERIFY(AppGlobals::statusAlert("7", &v));
        QCOMPARE(v, QStringLiteral("FREE"));
        // A disconnect keeps the entry and replaces its value, so FREE is gone but the alert is
        // still found.
        AppGlobals::markAllStatusAlertsAfterDisconnect();
        QVERIFY(AppGlobals::statusAlert("7", &v));
        QCOMPARE(v, QStringLiteral("AFTER_DISCONNECT"));
        AppGlobals::removeStatusAlert("7");
        // The pointer may be left out when only the existence of an alert matters.
        QVERIFY(!AppGlobals::statusAlert("7"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestProcessState)
#include "tst_processstate.moc"
