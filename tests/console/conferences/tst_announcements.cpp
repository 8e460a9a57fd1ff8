// A room's announcement transfers against a local HTTPS web module: downloads put in place only
// when whole, the module's error answers, network failures, sounds beyond the bound, a folder that
// does not take the sound (read-only, a disk that fills up), the multipart upload, the answers of
// uploads and text to speech each way, text to speech with its script as typed, a module that is
// not encrypted; the settings form keeps its waiting display for at least two seconds.

#include "../../common/timerpass.h"
#include "../../database/testsupport.h"
#include "appglobals.h"
#include "hlmb_announcementfilesmanager.h"
#include "hlmb_staticconferencesettingswidget.h"
#include "httpstestserver.h"
#include "pbxinfo.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QFrame>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using Manager = HLMB_AnnouncementFilesManager;

namespace {

const QByteArray kWav = QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + QByteArray(4000, '\x11');

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

} // namespace

class tst_Announcements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void downloads_data();
    void downloads();
    void soundBeyondTheBound_data();
    void soundBeyondTheBound();
    void downloadToADiskThatFails_data();
    void downloadToADiskThatFails();
    void uploadIsMultipart();
    void uploadOfUnreadableFile();
    void sendingAnswers_data();
    void sendingAnswers();
    void textToSpeechKeepsScript();
    void notEncryptedSendsNothing();
    void formShowsResultAfterMinimum();

private:
    QPair<int, QString> waitResult(Manager &m, QSignalSpy &spy);

    QTemporaryDir m_dir;
    QSslCertificate m_certificate;
    QSslKey m_key;
    std::unique_ptr<HttpsTestServer> m_server;
    // the program's log lines, to see that no token reaches them; the network's threads log too
    std::unique_ptr<TestSupport::LogCapture> m_log;
};

void tst_Announcements::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // settings of its own: the certificates it pins never meet another test's
    TestSupport::useFolders(m_dir);
    m_log = std::make_unique<TestSupport::LogCapture>();
    HttpsTestServer maker;
    QVERIFY(maker.start(m_dir.filePath(QStringLiteral("cert"))));
    m_certificate = maker.certificate();
    m_key = maker.key();
    AppGlobals::setAcceptSelfSignedCertificate(true);
    // an encrypted link whose web module is encrypted too: the module on the link's port
    AppGlobals::setEncryptedXml(true);
    PBXInfo::setAddress(QStringLiteral("127.0.0.1"));
}

void tst_Announcements::cleanupTestCase() { m_log.reset(); }

void tst_Announcements::init()
{
    PBXInfo::setWebModuleEncrypted(true);
    m_server.reset(new HttpsTestServer);
    QVERIFY(m_server->start(m_certificate, m_key));
    PBXInfo::setPort(QString::number(m_server->serverPort()));
}

void tst_Announcements::cleanup()
{
    m_server.reset();
}

QPair<int, QString> tst_Announcements::waitResult(Manager &, QSignalSpy &spy)
{
    if (!spy.wait(60000) && spy.isEmpty())
        return {-999, QString()};
    return {spy.first().at(0).toInt(), spy.first().at(1).toString()};
}

void tst_Announcements::downloads_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<qint64>("dropAfter");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("sound") << 200 << kWav << QByteArray("audio/x-wav") << qint64(-1) << 0 << "Download success." << true;
    QTest::newRow("no file yet") << 500 << QByteArray("error=3") << QByteArray("text/plain") << qint64(-1) << 3
                                 << "Download fail. There is no file for this announcement. Upload first." << false;
    QTest::newRow("error words") << 500 << QByteArray("ERROR= 2 ") << QByteArray("text/plain") << qint64(-1) << 2
                                 << "Download fail. Server error. Try Again later." << false;
    QTest::newRow("not found") << 404 << QByteArray("nope") << QByteArray("text/html") << qint64(-1) << 100
                               << "Download fail. Network error. Try Again later." << false;
    QTest::newRow("cut short") << 200 << kWav << QByteArray("audio/x-wav") << qint64(1000) << 100
                               << "Download fail. Network error. Try Again later." << false;
    QTest::newRow("text instead of sound") << 200 << QByteArray("hello") << QByteArray("text/plain") << qint64(-1) << 2
                                           << "Download fail. Server error. Try Again later." << false;
}

// a download takes the target's place only when whole and sound; otherwise the target keeps its
// content and no partial file is left
void tst_Announcements::downloads()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, type);
    QFETCH(qint64, dropAfter);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(bool, replaced);
    HttpsTestServer::Answer answer = HttpsTestServer::file(body, type);
    answer.status = status;
    answer.dropAfter = dropAfter;
    m_server->setAnswer(QStringLiteral("/api/ntkr/download_sound.php"), answer);
    const QString target = m_dir.filePath(QStringLiteral("sub/ann.wav"));
    QDir().mkpath(m_dir.filePath(QStringLiteral("sub")));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    Manager m;
    QSignalSpy started(&m, &Manager::annTransferStarted);
    QSignalSpy finished(&m, &Manager::annTransferFinished);
    m.downloadAnnouncement(QStringLiteral("tok"), QString(), QStringLiteral("101"), target, QStringLiteral("pl"));
    const auto result = waitResult(m, finished);
    QCOMPARE(started.size(), 1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(result.first, code);
    QCOMPARE(result.second, text);
    QCOMPARE(readFile(target), replaced ? body : QByteArray("old content"));
    QVERIFY(!QFile::exists(target + QStringLiteral(".downloading")));
    const QUrlQuery query(QUrl(m_server->requests().value(0)).query());
    QCOMPARE(query.queryItemValue(QStringLiteral("sound")), QStringLiteral("101"));
    QCOMPARE(query.queryItemValue(QStringLiteral("lang")), QStringLiteral("pl"));
    QCOMPARE(query.queryItemValue(QStringLiteral("format")), QStringLiteral("wav"));
    const QStringList lines = m_log->lines();
    for (const QString &line : lines)
        QVERIFY2(!line.contains(QLatin1String("tok&")), qPrintable(line));
    m_log->clear();
}

// A server that answers without a length and sends more than any announcement holds, or that
// names a length far beyond it (and then stands still): the download stops at the bound (the
// second at once, fetching nothing), says why, and the room's sound stays as it was.
void tst_Announcements::soundBeyondTheBound_data()
{
    QTest::addColumn<bool>("named");
    QTest::newRow("no length, more than the bound") << false;
    QTest::newRow("names a length far beyond the bound") << true;
}

void tst_Announcements::soundBeyondTheBound()
{
    QFETCH(bool, named);
    HttpsTestServer::Answer answer =
        HttpsTestServer::file(kWav + QByteArray(Manager::MaxSoundBytes + 1024 * 1024, '\0'), "audio/x-wav");
    answer.noLength = !named;
    if (named) {
        // more than the disk of any machine that runs the tests holds
        answer.declaredLength = qint64(1) << 50;
        answer.stallAfter = 4000;
    }
    m_server->setAnswer(QStringLiteral("/api/ntkr/download_sound.php"), answer);
    const QString target = m_dir.filePath(QStringLiteral("endless/ann.wav"));
    QDir().mkpath(m_dir.filePath(QStringLiteral("endless")));
    QElapsedTimer clock;
    clock.start();
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    Manager m;
    QSignalSpy finished(&m, &Manager::annTransferFinished);
    m.downloadAnnouncement(QStringLiteral("tok"), QString(), QStringLiteral("101"), target, QStringLiteral("pl"));
    const auto result = waitResult(m, finished);
    QCOMPARE(result.first, Manager::MoreThanAnnounced);
    QCOMPARE(result.second, QStringLiteral("Download fail. The server sent more than announced."));
    // long before the transfer's no-data limit
    if (named)
        QVERIFY2(clock.elapsed() < Manager::StallTimeoutMs, qPrintable(QString::number(clock.elapsed())));
    m_server->releaseStalled();
    QCOMPARE(readFile(target), QByteArray("old content"));
    QVERIFY(!QFile::exists(target + QStringLiteral(".downloading")));
    m_log->clear();
}

// The folder the user chose cannot take the sound: it is mounted read-only, or the disk fills up
// while the sound comes (with and without its length announced). The user reads why, in words that
// name the folder; the room's old sound stays as it was and nothing of the new one is left. The
// disks are small file systems of the test's own (tmpfs).
void tst_Announcements::downloadToADiskThatFails_data()
{
    QTest::addColumn<QString>("disk");
    QTest::addColumn<bool>("noLength");
    QTest::addColumn<QString>("words");
    const QString readOnly = QStringLiteral("Download fail. The folder %1 does not allow the file to be written.");
    const QString full = QStringLiteral("Download fail. The disk is full: the folder %1 has no room for the file.");
    QTest::newRow("read-only folder") << "ro" << false << readOnly;
    QTest::newRow("disk fills, length announced") << "full" << false << full;
    QTest::newRow("disk fills, no length") << "full" << true << full;
}

void tst_Announcements::downloadToADiskThatFails()
{
    QFETCH(QString, disk);
    QFETCH(bool, noLength);
    QFETCH(QString, words);
    static int serial = 0;
    const QString mountPoint = m_dir.filePath(QStringLiteral("disk%1").arg(++serial));
    QVERIFY(QDir().mkpath(mountPoint));
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                   QStringLiteral("size=1m"), QStringLiteral("tmpfs"), mountPoint})
        != 0)
        QSKIP("a small file system of the test's own needs the right to mount one");
    auto unmount = qScopeGuard([mountPoint] { QProcess::execute(QStringLiteral("umount"), {mountPoint}); });
    const QString target = mountPoint + QStringLiteral("/ann.wav");
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    if (disk == QLatin1String("ro"))
        QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), mountPoint}), 0);
    // twice what the disk takes
    HttpsTestServer::Answer answer = HttpsTestServer::file(kWav + QByteArray(2 * 1024 * 1024, '\x22'), "audio/x-wav");
    answer.noLength = noLength;
    m_server->setAnswer(QStringLiteral("/api/ntkr/download_sound.php"), answer);
    Manager m;
    QSignalSpy finished(&m, &Manager::annTransferFinished);
    m.downloadAnnouncement(QStringLiteral("tok"), QString(), QStringLiteral("101"), target, QStringLiteral("pl"));
    const auto result = waitResult(m, finished);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(result.second, words.arg(QDir::toNativeSeparators(mountPoint)));
    QVERIFY(result.first != 0);
    QCOMPARE(readFile(target), QByteArray("old content"));
    QVERIFY(!QFile::exists(target + QStringLiteral(".downloading")));
    QCOMPARE(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ann.wav")});
    // the same manager, asked again for a folder with room, takes the sound whole
    finished.clear();
    const QString roomy = m_dir.filePath(QStringLiteral("roomy%1/ann.wav").arg(serial));
    m.downloadAnnouncement(QStringLiteral("tok"), QString(), QStringLiteral("101"), roomy, QStringLiteral("pl"));
    QCOMPARE(waitResult(m, finished), qMakePair(0, QStringLiteral("Download success.")));
    QCOMPARE(readFile(roomy), answer.body);
    m_log->clear();
}

// the sound file as one form-data part named "file", its name also in the query
void tst_Announcements::uploadIsMultipart()
{
    m_server->setAnswer(QStringLiteral("/api/ntkr/upload_sound.php"), HttpsTestServer::status(200, "OK"));
    const QString path = m_dir.filePath(QStringLiteral("ann.wav"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kWav);
    }
    Manager m;
    QSignalSpy finished(&m, &Manager::annTransferFinished);
    m.uploadAnnouncement(QStringLiteral("tok"), QString(), QStringLiteral("101"), path, QStringLiteral("en"));
    const auto result = waitResult(m, finished);
    QCOMPARE(result.first, 0);
    QCOMPARE(result.second, QStringLiteral("Upload success."));
    const HttpsTestServer::Request r = m_server->fullRequests().value(0);
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(QUrlQuery(QUrl(r.target).query()).queryItemValue(QStringLiteral("file")), QStringLiteral("ann.wav"));
    QVERIFY(r.body.contains("Content-Disposition: form-data; name=\"file\"; filename=\"ann.wav\""));
    QVERIFY(r.body.contains(kWav));
    // the module's refusal is a server error for the operator
    m_server->setAnswer(QStringLiteral("/api/ntkr/upload_sound.php"), HttpsTestServer::status(500, "error=1"));
    finished.clear();
    m.uploadAnnouncement(QStringLiteral("tok"), QString(), QStringLiteral("101"), path, QStringLiteral("en"));
    QCOMPARE(waitResult(m, finished), qMakePair(1, QStringLiteral("Upload fail. Server error. Try Again later.")));
}

void tst_Announcements::uploadOfUnreadableFile()
{
    Manager m;
    QSignalSpy started(&m, &Manager::annTransferStarted);
    QSignalSpy finished(&m, &Manager::annTransferFinished);
    m.uploadAnnouncement(QStringLiteral("tok"), QString(), QStringLiteral("101"), m_dir.filePath(QStringLiteral("none.wav")),
                         QStringLiteral("en"));
    QCOMPARE(started.size(), 1);
    QCOMPARE(finished.size(), 1);
    QVERIFY(finished.first().at(0).toInt() != 0);
    QVERIFY(m_server->requests().isEmpty());
}

// every query value on its own: a script with "&", "#" and "+" arrives as typed
// An upload and a text to speech against a web module that answers each way: its words, its
// error numbers, an error status, a connection closed unanswered, garbage instead of HTTP, a
// redirect to itself, and words without end (never held beyond the bound of an answer in words).
// Each ends once, with the code and the words the user reads.
void tst_Announcements::sendingAnswers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("behaviour");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const QString ok = QStringLiteral("Upload success.");
    const QString server = QStringLiteral("Upload fail. Server error. Try Again later.");
    const QString network = QStringLiteral("Upload fail. Network error. Try Again later.");
    const QList<QPair<int, const char *>> kinds{{Manager::Upload, "upload"}, {Manager::TextToSpeech, "text to speech"}};
    for (const auto &k : kinds) {
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(k.second), QLatin1String(what))));
        };
        row("OK") << k.first << "ok" << 0 << ok;
        row("its error number") << k.first << "error" << 3 << server;
        row("not found") << k.first << "404" << Manager::NetworkError << network;
        row("closed unanswered") << k.first << "closed" << Manager::NetworkError << network;
        row("garbage instead of HTTP") << k.first << "garbage" << Manager::NetworkError << network;
        row("redirect to itself") << k.first << "loop" << Manager::NetworkError << network;
        row("words without end") << k.first << "endless" << 2 << server;
    }
}

void tst_Announcements::sendingAnswers()
{
    QFETCH(int, kind);
    QFETCH(QString, behaviour);
    QFETCH(int, code);
    QFETCH(QString, text);
    const QString path = kind == Manager::Upload ? QStringLiteral("/api/ntkr/upload_sound.php")
                                                 : QStringLiteral("/api/ntkr/synthesize_sound.php");
    HttpsTestServer::Answer answer = HttpsTestServer::file("OK", "text/plain");
    if (behaviour == QLatin1String("error")) {
        answer = HttpsTestServer::status(500, "error=3");
    } else if (behaviour == QLatin1String("404")) {
        answer = HttpsTestServer::status(404, "not here");
    } else if (behaviour == QLatin1String("closed")) {
        answer.closeUnanswered = true;
    } else if (behaviour == QLatin1String("garbage")) {
        answer.raw = "\x16\x03 no answer of HTTP\r\n\r\n";
    } else if (behaviour == QLatin1String("loop")) {
        answer = HttpsTestServer::redirect(m_server->baseUrl() + path + QStringLiteral("?again=1"));
    } else if (behaviour == QLatin1String("endless")) {
        answer = HttpsTestServer::file(QByteArray(8 * 1024 * 1024, 'x'), "text/plain");
        answer.noLength = true;
    }
    m_server->setAnswer(path, answer);
    const QString sound = m_dir.filePath(QStringLiteral("sent.wav"));
    {
        QFile f(sound);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kWav);
    }
    Manager m;
    QSignalSpy finished(&m, &Manager::annTransferFinished);
    if (kind == Manager::Upload)
        m.uploadAnnouncement(QStringLiteral("tok"), QString(), QStringLiteral("101"), sound, QStringLiteral("en"));
    else
        m.uploadTTS(QStringLiteral("tok"), QString(), QStringLiteral("101"), QStringLiteral("Welcome"), QStringLiteral("en"));
    const auto result = waitResult(m, finished);
    QCOMPARE(result, qMakePair(code, text));
    // nothing more comes of it
    QVERIFY(passTimersOf(200));
    QCOMPARE(finished.size(), 1);
    m_log->clear();
}

void tst_Announcements::textToSpeechKeepsScript()
{
    m_server->setAnswer(QStringLiteral("/api/ntkr/synthesize_sound.php"), HttpsTestServer::status(200, "OK"));
    Manager m;
    QSignalSpy finished(&m, &Manager::annTransferFinished);
    const QString script = QStringLiteral("Tom & Jerry #1 + <break time=\"2s\"/> łódź");
    m.uploadTTS(QStringLiteral("t&k"), QString(), QStringLiteral("101"), script, QStringLiteral("pl"));
    QCOMPARE(waitResult(m, finished).first, 0);
    const QUrlQuery query(QUrl(m_server->requests().value(0)).query());
    QCOMPARE(query.queryItemValue(QStringLiteral("script"), QUrl::FullyDecoded), script);
    QCOMPARE(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("t&k"));
    QCOMPARE(query.queryItems().size(), 4);
}

void tst_Announcements::notEncryptedSendsNothing()
{
    PBXInfo::setWebModuleEncrypted(false);
    Manager m;
    QSignalSpy finished(&m, &Manager::annTransferFinished);
    m.uploadTTS(QStringLiteral("tok"), QString(), QStringLiteral("101"), QStringLiteral("hi"), QStringLiteral("pl"));
    QCOMPARE(finished.size(), 1);
    QVERIFY(finished.first().at(1).toString().contains(QLatin1String("encrypted")));
    // a request is a reply of the program's network manager from the moment it is made, before
    // anything of it reaches the server; none is made, also not from what the refusal posted
    const auto running = [] {
        int n = 0;
        for (const QNetworkReply *reply : AppGlobals::networkAccessManager()->findChildren<QNetworkReply *>())
            n += reply->isRunning() ? 1 : 0;
        return n;
    };
    QCOMPARE(running(), 0);
    QVERIFY(passPostedEvents());
    QCOMPARE(running(), 0);
    QVERIFY(m_server->requests().isEmpty());
}

// a fast answer waits for the end of the two seconds; a slow one shows at once
void tst_Announcements::formShowsResultAfterMinimum()
{
    HLMB_StaticConferenceSettingsWidget form;
    auto *info = form.findChild<QLabel *>(QStringLiteral("label_progressInfo"));
    QElapsedTimer t;
    t.start();
    form.showTransferStarted();
    QCOMPARE(info->text(), QStringLiteral("Transfering. Please wait..."));
    QTest::qWait(300); // a fast answer comes a moment in; the two seconds are timed from before
    form.onAnnTransferFinished(0, QStringLiteral("Download success."));
    QCOMPARE(info->text(), QStringLiteral("Transfering. Please wait..."));
    QVERIFY(QTest::qWaitFor([info] { return info->text() != QLatin1String("Transfering. Please wait..."); }, NtTry::limit(4000)));
    QVERIFY(t.elapsed() >= 2000);
    QCOMPARE(info->text(), QStringLiteral("Transfer completed successfully."));
    form.showTransferStarted();
    // a slow answer: the two seconds' timer has surely run
    QVERIFY(passTimersOf(2000));
    form.onAnnTransferFinished(3, QStringLiteral("Download fail. There is no file for this announcement. Upload first."));
    QCOMPARE(info->text(), QStringLiteral("Download fail. There is no file for this announcement. Upload first."));
}

QTEST_MAIN(tst_Announcements)
#include "tst_announcements.moc"
