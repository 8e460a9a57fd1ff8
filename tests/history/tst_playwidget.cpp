// The recordings player against a web module on loopback (HTTPS, certificate made at test time)
// and a real user database: the list of a call's recordings, their download with the session id,
// playback from memory on the private sound server, saving, the table of several recordings with
// the session renewed for a picked row, the empty answer, recordings that must not be fetched, and
// a module that sends a recording wrong (beyond what the player holds, short, garbage, a loop).
#include "../common/freezingrelay.h"
#include "../common/loopwatch.h"
#include "../common/httpstestserver.h"
#include "../common/modalscript.h"
#include "../common/timerpass.h"
#include "../common/wavmaker.h"
#include "../common/paintwait.h"
#include "../common/windowshots.h"
#include "../conversation/conversationfixture.h"
#include "appglobals.h"
#include "pbxinfo.h"
#include "peerweb.h"
#include "playwidget.h"
#include "recordingsaver.h"

#include <QComboBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

const QString kUser = QStringLiteral("100");

// a WAV of the given length (8 kHz, 16 bit, mono) with its own tone
QByteArray wav(int ms, int seed)
{
    WavMaker::Shape shape;
    shape.data = QByteArray(ms * 16, Qt::Uninitialized);
    for (int i = 0; i < shape.data.size(); ++i)
        shape.data[i] = char((i * seed) & 0x3f);
    return WavMaker::bytes(shape);
}

} // namespace

class tst_PlayWidget : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QSslCertificate m_certificate;
    QSslKey m_key;
    std::unique_ptr<HttpsTestServer> m_server;
    std::unique_ptr<PlayWidget> m_player;

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort()); }
    template <typename T>
    T *child(const char *name) const
    {
        return m_player->findChild<T *>(QLatin1String(name));
    }
    // The program's requests under way: a request is a reply of the network manager, its child,
    // from the moment it is made, before anything of it reaches a server.
    static int runningRequests()
    {
        int running = 0;
        for (const QNetworkReply *reply : AppGlobals::networkAccessManager()->findChildren<QNetworkReply *>())
            running += reply->isRunning() ? 1 : 0;
        return running;
    }
    QList<HttpsTestServer::Request> requestsTo(const QString &path) const
    {
        QList<HttpsTestServer::Request> found;
        for (const auto &r : m_server->fullRequests()) {
            if (r.target.startsWith(path))
                found << r;
        }
        return found;
    }

    void serveList(const QString &session, const QList<PeerWeb::Recording> &recs)
    {
        m_server->setAnswer(QStringLiteral("/gatrix/recordings_xml.php"),
                            HttpsTestServer::file(PeerWeb::recordingsList(session, recs), "text/xml"));
    }
    void serveRecording(const QString &path, const QByteArray &bytes, const QByteArray &name)
    {
        m_server->setAnswer(path, HttpsTestServer::file(bytes, "audio/x-wav",
                                                        "attachment; filename=\"" + name + "\""));
    }
    static PeerWeb::Recording rec(const QString &filepath, int lp, const QString &colpName, const QString &colpNo,
                                  const QString &duration)
    {
        PeerWeb::Recording r;
        r.id = QString::number(lp + 1);
        r.historyId = QStringLiteral("77");
        r.filepath = filepath;
        r.lp = lp;
        r.date = QStringLiteral("2026-03-02");
        r.time = QStringLiteral("10:00:00");
        r.clipName = QStringLiteral("Caller %1").arg(lp);
        r.clipNo = QStringLiteral("30%1").arg(lp);
        r.dialNo = QStringLiteral("40%1").arg(lp);
        r.dialName = QStringLiteral("d");
        r.colpName = colpName;
        r.colpNo = colpNo;
        r.recDuration = duration;
        return r;
    }

    // the player opened for a call, as the main window does it: history id, then the token
    void open(int hId)
    {
        m_player->setHistoryId(QString::number(hId));
        m_player->onWebTokenAquired(QStringLiteral("web-token"), QStringLiteral("127.0.0.1"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(ConversationFixture::openDatabase(m_dir.path(), kUser, m_db));
        HttpsTestServer maker;
        QVERIFY(maker.start(m_dir.filePath(QStringLiteral("cert"))));
        m_certificate = maker.certificate();
        m_key = maker.key();
        AppGlobals::setAcceptSelfSignedCertificate(true);
        // an encrypted link whose web module is encrypted too: the module on the link's port
        AppGlobals::setEncryptedXml(true);
        PBXInfo::setWebModuleEncrypted(true);
        PBXInfo::setAddress(QStringLiteral("127.0.0.1"));
        QVERIFY(ConversationFixture::insert(m_db, ConversationFixture::callRow(77, 1, QStringLiteral("201"), 65, 1,
                                                                               QStringLiteral("2026-03-02 10:15:30"))));
        QVERIFY(ConversationFixture::insert(m_db, ConversationFixture::callRow(78, 2, QStringLiteral("202"), 5, 1,
                                                                               QStringLiteral("2026-03-02 11:00:00"))));
    }

    void init()
    {
        m_server.reset(new HttpsTestServer);
        QVERIFY(m_server->start(m_certificate, m_key));
        PBXInfo::setPort(QString::number(m_server->serverPort()));
        m_player.reset(new PlayWidget);
    }

    void cleanup()
    {
        m_player.reset();
        m_server.reset();
    }

    // One recording: fetched with the web token, then with the list's session id, and played
    // at once from memory to its end; no table. It is saved as it came.
    void oneRecordingPlaysAtOnce()
    {
        const QByteArray sound = wav(400, 3);
        serveList(QStringLiteral("S1"), {rec(base() + QStringLiteral("/rec/get.php?f=abc"), 0, QStringLiteral("Anna"),
                                              QStringLiteral("201"), QStringLiteral("00:00:01"))});
        serveRecording(QStringLiteral("/rec/get.php"), sound, "rec_12.wav");
        open(77);
        QTRY_VERIFY_WITH_TIMEOUT(m_player->isVisible(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(m_player->player() != nullptr, 5000);
        QCOMPARE(m_player->height(), 140);
        QVERIFY(!child<QFrame>("frame_table")->isVisible());

        const QList<HttpsTestServer::Request> lists = requestsTo(QStringLiteral("/gatrix/recordings_xml.php"));
        QCOMPARE(lists.size(), 1);
        const QUrlQuery list(lists.first().target.section(QLatin1Char('?'), 1));
        QCOMPARE(list.queryItemValue(QStringLiteral("uid")), QStringLiteral("web-token"));
        QCOMPARE(list.queryItemValue(QStringLiteral("id")), QStringLiteral("77"));
        const QList<HttpsTestServer::Request> files = requestsTo(QStringLiteral("/rec/get.php"));
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first().target, QStringLiteral("/rec/get.php?f=abc.wav&session_id=S1"));
        QCOMPARE(m_player->cached(0), sound);

        // the details of the recording: the call's time of day beside its date
        QCOMPARE(child<QLabel>("label_date")->text(), QStringLiteral("2026-03-02    10:15:30"));
        QVERIFY(child<QLabel>("label_dialName")->text().contains(QStringLiteral("<b>Anna</b> (201)")));

        // played to its end on the sound server: position back to the start, play shown again
        QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>("label_timeDuration")->text(), QStringLiteral("00:00:01"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_player->player()->state(), QMediaPlayer::StoppedState, 10000);
        QCOMPARE(m_player->player()->error(), QMediaPlayer::NoError);
        QCOMPARE(child<QLabel>("label_timeCurrent")->text(), QStringLiteral("00:00:00"));
        QCOMPARE(child<QSlider>("horizontalSlider_progres")->value(), 0);
        QVERIFY(child<QFrame>("frame_slider")->isVisible());

        // saved under the name the server gave, proposed in the download folder
        QPushButton *save = child<QPushButton>("pushButton_save");
        QVERIFY(save->isEnabled());
        const QString target = m_dir.filePath(QStringLiteral("saved.wav"));
        QString proposed;
        ModalScript script;
        script.then(ModalScript::on<QFileDialog>([&](QFileDialog *dialog) {
            proposed = dialog->selectedFiles().value(0);
            dialog->selectFile(target);
            QTimer::singleShot(0, dialog, &QDialog::accept);
            return true;
        }));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(script.done());
        QVERIFY2(proposed.endsWith(QStringLiteral("/rec_12.wav")), qPrintable(proposed));
        // written in the background, there when whole
        const auto savedBytes = [&target] {
            QFile saved(target);
            return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
        };
        QTRY_COMPARE_WITH_TIMEOUT(savedBytes(), sound, 30000);
    }

    // A recording saved as the user leaves it: whole; cancelled with the progress's Cancel or with
    // Escape while it goes to a slow disk; the player ended in the middle, as the program's end
    // does; a folder that refuses the file; a disk that fills up. The window keeps answering
    // while the recording goes down, shows how far it is and offers no second save meanwhile.
    // The file the user named is there only when whole: a file of that name from before stays as
    // it was otherwise, and nothing else is left in the folder. The slow and small disks are of
    // the test's own (a slowed saver, tmpfs).
    void saveEnds_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("words");
        QTest::newRow("whole") << "whole" << "";
        QTest::newRow("the user cancels") << "cancel" << "";
        QTest::newRow("the user presses Escape") << "escape" << "";
        QTest::newRow("the player ends") << "quit" << "";
        QTest::newRow("read-only folder") << "ro" << "The folder %1 does not allow the file to be written.";
        QTest::newRow("disk fills") << "full" << "The disk is full: the folder %1 has no room for the file.";
    }
    void saveEnds()
    {
        QFETCH(QString, end);
        QFETCH(QString, words);
        const bool slow = end == QLatin1String("cancel") || end == QLatin1String("escape") || end == QLatin1String("quit");
        const bool disk = end == QLatin1String("ro") || end == QLatin1String("full");
        static int serial = 0;
        QString folder = m_dir.filePath(QStringLiteral("save%1").arg(++serial));
        QVERIFY(QDir().mkpath(folder));
        std::function<void()> unmount = [] {};
        if (disk) {
            if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                           QStringLiteral("size=1m"), QStringLiteral("tmpfs"), folder})
                != 0)
                QSKIP("a small file system of the test's own needs the right to mount one");
            unmount = [folder] { QProcess::execute(QStringLiteral("umount"), {folder}); };
        }
        const auto unmounted = qScopeGuard([&unmount] { unmount(); });
        // a name as long as a file system takes, for the Escape row
        const QString name = end == QLatin1String("escape") ? QString(200, QLatin1Char('n')) + QStringLiteral(".wav")
                                                             : QStringLiteral("call.wav");
        const QString target = folder + QLatin1Char('/') + name;
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old content");
        }
        if (end == QLatin1String("ro"))
            QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}), 0);

        // 4 MB: more than the small disk takes, and some seconds on the slow one
        const QByteArray sound = wav(250000, 3);
        serveList(QStringLiteral("S1"), {rec(base() + QStringLiteral("/rec/save.php?f=1"), 0, QStringLiteral("Anna"),
                                              QStringLiteral("201"), QStringLiteral("00:04:10"))});
        serveRecording(QStringLiteral("/rec/save.php"), sound, "call.wav");
        open(77);
        QPushButton *save = child<QPushButton>("pushButton_save");
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), 30000);
        QVERIFY(m_player->player());
        m_player->player()->pause();
        if (slow)
            m_player->saver()->setPace(64 * 1024, 100);

        LoopWatch loop;
        {
            ModalScript script;
            // the file of that name from before is replaced, as the user confirms
            script.then(ModalScript::saveAs(target, nullptr)).then(ModalScript::press(QMessageBox::Yes, &script));
            QTest::mouseClick(save, Qt::LeftButton);
            QTRY_VERIFY(script.done());
        }
        if (slow) {
            // the recording goes down for seconds: the window answered meanwhile
            QVERIFY2(loop.longestPauseMs() < 250, qPrintable(QString::number(loop.longestPauseMs())));
            // the same recording is not saved twice at once
            QVERIFY(!save->isEnabled());
            auto *progress = m_player->findChild<QProgressDialog *>(QStringLiteral("saveProgress"));
            QVERIFY(progress);
            QTRY_VERIFY(progress->isVisible() && progress->value() > 0);
            if (end == QLatin1String("escape")) {
                // shortened in its middle, the dialog within the screen
                QVERIFY2(progress->labelText().contains(QChar(0x2026)), qPrintable(progress->labelText()));
                QVERIFY2(progress->screen()->availableGeometry().contains(progress->frameGeometry()),
                         qPrintable(QStringLiteral("%1 x %2").arg(progress->frameGeometry().width()).arg(progress->frameGeometry().height())));
            } else {
                QCOMPARE(progress->labelText(), QStringLiteral("Saving the recording to call.wav..."));
            }
            QVERIFY(progress->value() < progress->maximum());
            WindowShots::save(progress, QStringLiteral("recordings-player-saving-") + end, false);
            QCOMPARE(WindowShots::clippedTexts(progress), QStringList());
            if (end == QLatin1String("cancel"))
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            else if (end == QLatin1String("escape"))
                QTest::keyClick(progress, Qt::Key_Escape);
            else
                m_player.reset();
        }
        if (m_player) {
            std::unique_ptr<ModalScript> box;
            if (!words.isEmpty()) {
                box = std::make_unique<ModalScript>();
                box->then(ModalScript::press(QMessageBox::Ok, box.get()));
                QTRY_VERIFY_WITH_TIMEOUT(box->done(), 30000);
                QCOMPARE(box->texts(), QStringList{words.arg(QDir::toNativeSeparators(folder))});
            }
            QTRY_VERIFY_WITH_TIMEOUT(!m_player->saver()->isRunning(), 30000);
            QVERIFY(!m_player->findChild<QProgressDialog *>(QStringLiteral("saveProgress"))
                    || !m_player->findChild<QProgressDialog *>(QStringLiteral("saveProgress"))->isVisible());
            // saved again, or first, as the user likes
            QVERIFY(save->isEnabled());
            if (box)
                QCOMPARE(box->titles(), QStringList{QStringLiteral("Error")});
        }
        // the window answered throughout: no pause of the kind a copy of the recording takes
        QVERIFY2(loop.longestPauseMs() < 250, qPrintable(QString::number(loop.longestPauseMs())));
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), end == QLatin1String("whole") ? sound : QByteArray("old content"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{name});
    }

    // Three recordings: the table (20-pixel rows, row 0 chosen, the connected party of an outgoing
    // call), the first one downloaded; a row picked later waits for a new token and the renewed
    // session, a row downloaded before plays from memory without a request.
    void threeRecordingsShowTheTable()
    {
        const QByteArray first = wav(300, 5);
        const QByteArray second = wav(500, 7);
        serveList(QStringLiteral("S1"),
                  {rec(base() + QStringLiteral("/rec/a.php?f=1"), 0, QStringLiteral("Anna"), QStringLiteral("201"),
                       QStringLiteral("00:01:05")),
                   rec(base() + QStringLiteral("/rec/b.php?f=2"), 1, QStringLiteral("Bob"), QStringLiteral("202"),
                       QStringLiteral("00:00:09")),
                   rec(base() + QStringLiteral("/rec/c.php?f=3"), 2, QStringLiteral("Cyd"), QStringLiteral("203"),
                       QStringLiteral("00:00:02"))});
        serveRecording(QStringLiteral("/rec/a.php"), first, "a.wav");
        serveRecording(QStringLiteral("/rec/b.php"), second, "b.wav");
        QSignalSpy tokens(m_player.get(), &PlayWidget::getWebToken);
        open(77);
        QTRY_COMPARE_WITH_TIMEOUT(m_player->cached(0), first, 5000);
        QCOMPARE(m_player->height(), 400);
        QTableWidget *table = child<QTableWidget>("tableWidget_recordings");
        QVERIFY(child<QFrame>("frame_table")->isVisible());
        QCOMPARE(table->rowCount(), 3);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(table->rowHeight(row), 20);
        QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 0);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Bob"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("202"));
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral("00:00:09"));
        QVERIFY(!(table->item(1, 0)->flags() & Qt::ItemIsEditable));
        QCOMPARE(child<QComboBox>("comboBox_recordings")->itemText(0),
                 QStringLiteral("1 Anna  (201)  \t 00:01:05"));

        // row 1: not downloaded yet; nothing goes out before the new token
        m_server->clearRequests();
        serveList(QStringLiteral("S2"), {});
        const QRect cell = table->visualItemRect(table->item(1, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(tokens.count(), 1);
        QCOMPARE(runningRequests(), 0);
        QVERIFY(passPostedEvents());
        QVERIFY(m_server->requests().isEmpty());
        // the two requests the token brings are the first to reach the server
        m_player->onWebTokenAquired(QStringLiteral("second-token"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(m_player->cached(1), second, 5000);
        QCOMPARE(m_server->requests().size(), 2);
        QVERIFY(m_server->requests().at(0).contains(QStringLiteral("uid=second-token")));
        QCOMPARE(m_server->requests().at(1), QStringLiteral("/rec/b.php?f=2.wav&session_id=S2"));
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(m_player->recordingsCount(), 3);

        // row 0 again: from memory, with its own bytes
        m_server->clearRequests();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0, 0)).center());
        QVERIFY(m_player->player());
        QCOMPARE(m_player->currentIndex(), 0);
        QCOMPARE(tokens.count(), 1);
        QCOMPARE(runningRequests(), 0);
        QVERIFY(passPostedEvents());
        QVERIFY(m_server->requests().isEmpty());
        QCOMPARE(tokens.count(), 1);
    }

    // A row picked in the table after the PBX changed the call's recordings: the list that renews
    // the session no longer holds the recording picked (its file is gone), holds none at all, or
    // comes without a session id. The table keeps the call's rows once each; the picked recording
    // plays when its file is there, a plain message says when it is not, and the window closes
    // with the message of no recordings when the PBX has none left.
    void pickedRowAfterTheListChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the recording removed") << "removed";
        QTest::newRow("every recording removed") << "none";
        QTest::newRow("a list without a session id") << "nosession";
    }
    void pickedRowAfterTheListChanged()
    {
        QFETCH(QString, change);
        const QByteArray first = wav(300, 5);
        const QByteArray second = wav(500, 7);
        const QList<PeerWeb::Recording> three{
            rec(base() + QStringLiteral("/rec/a.php?f=1"), 0, QStringLiteral("Anna"), QStringLiteral("201"), QStringLiteral("1")),
            rec(base() + QStringLiteral("/rec/b.php?f=2"), 1, QStringLiteral("Bob"), QStringLiteral("202"), QStringLiteral("1")),
            rec(base() + QStringLiteral("/rec/c.php?f=3"), 2, QStringLiteral("Cyd"), QStringLiteral("203"), QStringLiteral("1"))};
        serveList(QStringLiteral("S1"), three);
        serveRecording(QStringLiteral("/rec/a.php"), first, "a.wav");
        serveRecording(QStringLiteral("/rec/b.php"), second, "b.wav");
        open(77);
        QTRY_COMPARE_WITH_TIMEOUT(m_player->cached(0), first, 30000);
        QTableWidget *table = child<QTableWidget>("tableWidget_recordings");
        QCOMPARE(table->rowCount(), 3);

        // what the PBX answers from now on
        QString list = QString::fromUtf8(PeerWeb::recordingsList(QStringLiteral("S2"), {three.at(0), three.at(2)}));
        if (change == QLatin1String("removed")) {
            m_server->setAnswer(QStringLiteral("/rec/b.php"), HttpsTestServer::status(404, "gone"));
        } else if (change == QLatin1String("none")) {
            list.clear();
        } else {
            list = QString::fromUtf8(PeerWeb::recordingsList(QStringLiteral("S2"), three));
            list.remove(QRegularExpression(QStringLiteral("<session_id>.*</session_id>")));
        }
        m_server->setAnswer(QStringLiteral("/gatrix/recordings_xml.php"), HttpsTestServer::file(list.toUtf8(), "text/xml"));
        ModalScript script;
        if (change == QLatin1String("none"))
            script.then(ModalScript::press(QMessageBox::Ok, &script));
        QSignalSpy tokens(m_player.get(), &PlayWidget::getWebToken);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1, 0)).center());
        QTRY_COMPARE(tokens.count(), 1);
        // the owning window's answer to the token asked for
        m_player->onWebTokenAquired(QStringLiteral("second-token"), QString());

        auto *errorFrame = child<QFrame>("frame_errorTxt");
        if (change == QLatin1String("none")) {
            QTRY_VERIFY_WITH_TIMEOUT(script.done(), 30000);
            QCOMPARE(script.texts(), QStringList{QStringLiteral("No recordings in PBX or you don't have a permission to read it.")});
            QTRY_VERIFY(!m_player->isVisible());
            return;
        }
        if (change == QLatin1String("removed")) {
            QTRY_VERIFY_WITH_TIMEOUT(errorFrame->isVisible(), 30000);
            QCOMPARE(child<QLabel>("label_error")->text(),
                     QStringLiteral("The recording could not be downloaded from the PBX. Try again later."));
            QCOMPARE(m_player->cached(1), QByteArray());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(m_player->cached(1), second, 30000);
            QVERIFY(!errorFrame->isVisible());
        }
        QCOMPARE(m_player->currentIndex(), 1);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(m_player->recordingsCount(), 3);
        QCOMPARE(runningRequests(), 0);
        QVERIFY(script.texts().isEmpty());
    }

    // Nothing to play: the user is told, the window does not stay.
    void emptyAnswer()
    {
        m_server->setAnswer(QStringLiteral("/gatrix/recordings_xml.php"), HttpsTestServer::file("", "text/xml"));
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        open(77);
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), 5000);
        QCOMPARE(script.texts(), QStringList{QStringLiteral("No recordings in PBX or you don't have a permission to read it.")});
        QVERIFY(!m_player->isVisible());
    }

    // A recording on another host than the web module's, or one the module cannot send: nothing
    // is cached, the error shows, there is nothing to save.
    void recordingThatCannotBeFetched_data()
    {
        QTest::addColumn<bool>("otherHost");
        QTest::newRow("another host") << true;
        QTest::newRow("not found") << false;
    }
    void recordingThatCannotBeFetched()
    {
        QFETCH(bool, otherHost);
        const QString path = otherHost ? QStringLiteral("http://10.0.0.5/rec/x.php?f=9") : base() + QStringLiteral("/rec/gone.php?f=9");
        serveList(QStringLiteral("S1"), {rec(path, 0, QStringLiteral("Anna"), QStringLiteral("201"), QStringLiteral("1"))});
        open(78);
        QTRY_VERIFY_WITH_TIMEOUT(child<QFrame>("frame_errorTxt")->isVisible(), 5000);
        QCOMPARE(m_player->cached(0), QByteArray());
        QVERIFY(!child<QPushButton>("pushButton_save")->isEnabled());
        QVERIFY(!child<QPushButton>("pushButton_play")->isVisible());
        QCOMPARE(requestsTo(QStringLiteral("/rec/")).size(), otherHost ? 0 : 1);
        // for an incoming call the table and details name the calling party
        QVERIFY(child<QLabel>("label_name")->text().contains(QStringLiteral("<b>Caller 0</b> (300)")));
    }

    // A web module that sends a recording wrong: more than the player holds in memory (named as
    // its length, or without end), fewer bytes than it named, no answer of HTTP, a redirect to
    // itself. Each ends with a plain message; nothing is cached, nothing can be saved, no request
    // stays under way, and the recording can be fetched again once the module sends it right.
    void recordingSentWrong_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        const QString tooLarge = QStringLiteral("The recording is larger than the player can hold (1 MB).");
        const QString failed = QStringLiteral("The recording could not be downloaded from the PBX. Try again later.");
        QTest::newRow("names a huge length") << "huge" << tooLarge;
        QTest::newRow("no length, no end") << "endless" << tooLarge;
        QTest::newRow("fewer bytes than its length") << "fewer" << failed;
        QTest::newRow("garbage instead of HTTP") << "garbage" << failed;
        QTest::newRow("redirect to itself") << "loop" << failed;
    }
    void recordingSentWrong()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        m_player->setMaxRecordingBytes(1024 * 1024);
        const QString path = QStringLiteral("/rec/wrong.php");
        const QByteArray good = wav(2000, 7);
        HttpsTestServer::Answer answer = HttpsTestServer::file(good, "audio/x-wav");
        if (fault == QLatin1String("huge")) {
            answer.declaredLength = qint64(10) * 1024 * 1024 * 1024;
            answer.stallAfter = 4000;
        } else if (fault == QLatin1String("endless")) {
            answer.body = good + QByteArray(3 * 1024 * 1024, '\x01');
            answer.noLength = true;
        } else if (fault == QLatin1String("fewer")) {
            answer.declaredLength = good.size() + 5000;
        } else if (fault == QLatin1String("garbage")) {
            answer.raw = "\x16\x03 no answer of HTTP\r\n\r\n" + good;
        } else if (fault == QLatin1String("loop")) {
            answer = HttpsTestServer::redirect(m_server->baseUrl() + path + QStringLiteral("?f=2"));
        }
        m_server->setAnswer(path, answer);
        serveList(QStringLiteral("S1"), {rec(base() + path + QStringLiteral("?f=1"), 0, QStringLiteral("Anna"),
                                             QStringLiteral("201"), QStringLiteral("2"))});
        open(78);
        QTRY_VERIFY_WITH_TIMEOUT(child<QFrame>("frame_errorTxt")->isVisible(), 30000);
        QCOMPARE(child<QLabel>("label_error")->text(), message);
        if (fault == QLatin1String("huge")) {
            WindowShots::save(m_player.get(), QStringLiteral("recordings-player-too-large"), false);
            QCOMPARE(WindowShots::clippedTexts(m_player.get()), QStringList());
        }
        QCOMPARE(m_player->cached(0), QByteArray());
        QVERIFY(!child<QPushButton>("pushButton_save")->isEnabled());
        QVERIFY(!child<QPushButton>("pushButton_cancel")->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(runningRequests(), 0, 10000);
        m_server->releaseStalled();
        // sent right, the same recording plays
        serveRecording(path, good, "call.wav");
        open(78);
        QTRY_COMPARE_WITH_TIMEOUT(m_player->cached(0), good, 30000);
        QVERIFY(child<QPushButton>("pushButton_save")->isEnabled());
    }

    // A recording whose bytes stop coming ends with a plain message once nothing came for the
    // no-data limit; the user may end it sooner with Cancel. Nothing is kept or saved.
    void stalledRecording_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing more comes") << false << "The PBX stopped sending the recording. Try again later.";
        QTest::newRow("the user cancels") << true << "The download of the recording was cancelled.";
    }
    void stalledRecording()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, message);
        const int limitMs = cancel ? PlayWidget::TransferTimeoutMs : 1500;
        m_player->setTransferTimeout(limitMs);
        HttpsTestServer::Answer stalled = HttpsTestServer::file(wav(2000, 5), "audio/x-wav");
        stalled.stallAfter = 4000;
        m_server->setAnswer(QStringLiteral("/rec/slow.php"), stalled);
        serveList(QStringLiteral("S1"), {rec(base() + QStringLiteral("/rec/slow.php?f=1"), 0, QStringLiteral("Anna"),
                                             QStringLiteral("201"), QStringLiteral("2"))});
        open(78);
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo(QStringLiteral("/rec/slow.php")).size(), 1, 10000);
        QElapsedTimer clock;
        clock.start();
        auto *cancelButton = child<QPushButton>("pushButton_cancel");
        QTRY_VERIFY_WITH_TIMEOUT(cancelButton->isVisible(), 10000);
        if (cancel) {
            WindowShots::save(m_player.get(), QStringLiteral("recordings-player-downloading"), false);
            QCOMPARE(WindowShots::clippedTexts(m_player.get()), QStringList());
            QTest::mouseClick(cancelButton, Qt::LeftButton);
        }
        QTRY_VERIFY_WITH_TIMEOUT(child<QFrame>("frame_errorTxt")->isVisible(), 30000);
        QCOMPARE(child<QLabel>("label_error")->text(), message);
        WindowShots::save(m_player.get(), QStringLiteral("recordings-player-%1").arg(cancel ? "cancelled" : "stalled"), false);
        // a cancel that did not end the download would end at the limit with the stall's message;
        // the stall ends at the shortened limit, long before the program's own
        if (!cancel)
            QVERIFY2(clock.elapsed() < PlayWidget::TransferTimeoutMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!cancelButton->isVisible());
        QCOMPARE(m_player->cached(0), QByteArray());
        QVERIFY(!child<QPushButton>("pushButton_save")->isEnabled());
    }

    // The recording's next bytes come while the whole program stands still (a busy machine): when
    // it runs again, its no-data limit is overdue before the network thread has handed over what
    // came, and the download goes on. A server that stays silent through the same stop is still
    // left at the limit.
    void stalledProgramKeepsTheRecording_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << true;
        QTest::newRow("silent") << false;
    }
    void stalledProgramKeepsTheRecording()
    {
        QFETCH(bool, answered);
        const int limitMs = 3000;
        m_player->setTransferTimeout(limitMs);
        const QByteArray bytes = wav(16000, 7);
        serveRecording(QStringLiteral("/rec/frozen.php"), bytes, "frozen.wav");
        FreezingRelay relay;
        QVERIFY(relay.start(m_server->serverPort(), FreezingRelay::stopInTheAnswer(answered, 2 * limitMs)));
        serveList(QStringLiteral("S1"), {rec(QStringLiteral("http://127.0.0.1:%1/rec/frozen.php?f=1").arg(relay.port()), 0,
                                             QStringLiteral("Anna"), QStringLiteral("201"), QStringLiteral("16"))});
        open(78);
        WAIT_VERIFY2(relay.woke(), "the relay never stopped and woke the program");
        auto *errorFrame = child<QFrame>("frame_errorTxt");
        if (answered) {
            WAIT_VERIFY2(m_player->cached(0) == bytes || errorFrame->isVisible(), "the download never ended");
            QVERIFY2(!errorFrame->isVisible(), qPrintable(child<QLabel>("label_error")->text()));
            QCOMPARE(m_player->cached(0).size(), bytes.size());
        } else {
            WAIT_VERIFY2(errorFrame->isVisible(), "the silent server was never left");
            QCOMPARE(child<QLabel>("label_error")->text(),
                     QStringLiteral("The PBX stopped sending the recording. Try again later."));
            QCOMPARE(m_player->cached(0), QByteArray());
        }
    }

    // A history id is a number: anything else reaches no server.
    void historyIdIsDigitsOnly()
    {
        serveList(QStringLiteral("S1"), {});
        m_player->setHistoryId(QStringLiteral("77 OR 1=1"));
        m_player->onWebTokenAquired(QStringLiteral("web-token"), QString());
        QCOMPARE(runningRequests(), 0);
        // a second player asks for a call's list: its request is the only one to come
        serveList(QStringLiteral("S1"), {rec(base() + QStringLiteral("/rec/m.php?f=1"), 0, QStringLiteral("Anna"),
                                             QStringLiteral("201"), QStringLiteral("1"))});
        serveRecording(QStringLiteral("/rec/m.php"), wav(500, 3), "m.wav");
        PlayWidget later;
        later.setHistoryId(QStringLiteral("78"));
        later.onWebTokenAquired(QStringLiteral("web-token"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!requestsTo(QStringLiteral("/gatrix/")).isEmpty(), 10000);
        QVERIFY(passPostedEvents());
        const QList<HttpsTestServer::Request> lists = requestsTo(QStringLiteral("/gatrix/"));
        QCOMPARE(lists.size(), 1);
        QVERIFY2(lists.first().target.contains(QStringLiteral("id=78")), qPrintable(lists.first().target));
    }

    void texts_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("duration");
        QTest::newRow("400 ms") << qint64(400) << "00:00:01";
        QTest::newRow("61500 ms") << qint64(61500) << "00:01:01";
        QTest::newRow("nothing") << qint64(0) << "00:00:01";
    }
    void texts()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, duration);
        QCOMPARE(PlayWidget::durationText(ms), duration);
    }

    void dispositionFileName_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("name");
        QTest::newRow("quoted") << QByteArray("attachment; filename=\"rec_12.wav\"") << "rec_12.wav";
        QTest::newRow("with a folder") << QByteArray("attachment; filename=\"../../etc/rec.wav\"") << "rec.wav";
        QTest::newRow("none") << QByteArray("attachment") << "";
        // no name of a file of its own: the save dialog proposes none, never the folder above
        QTest::newRow("the folder above") << QByteArray("attachment; filename=\"..\"") << "";
        QTest::newRow("a folder, then the one above") << QByteArray("attachment; filename=\"rec/..\"") << "";
        QTest::newRow("blanks and dots") << QByteArray("attachment; filename=\" . \"") << "";
        QTest::newRow("a control character") << QByteArray("attachment; filename=\"rec\x01.wav\"") << "";
    }
    void dispositionFileName()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, name);
        QCOMPARE(PlayWidget::fileNameOfDisposition(header), name);
    }

    // The window with one and with three recordings, in both looks.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        for (int count : {1, 3}) {
            m_player.reset(new PlayWidget);
            QList<PeerWeb::Recording> recs;
            for (int i = 0; i < count; ++i) {
                recs << rec(base() + QStringLiteral("/rec/s.php?f=%1").arg(i), i, QStringLiteral("Anna Nowak-Kowalska"),
                            QStringLiteral("20%1").arg(i), QStringLiteral("00:01:0%1").arg(i));
            }
            serveList(QStringLiteral("S1"), recs);
            serveRecording(QStringLiteral("/rec/s.php"), wav(2500, 9), "s.wav");
            open(77);
            QTRY_VERIFY_WITH_TIMEOUT(m_player->player() != nullptr, 5000);
            m_player->player()->pause();
            QVERIFY(PaintWait::paintedAgain(m_player.get()));
            WindowShots::save(m_player.get(), QStringLiteral("recordings-player-%1").arg(count), dark);
            QCOMPARE(WindowShots::clippedTexts(m_player.get()).join(QStringLiteral(" / ")), QString());
        }
        AppGlobals::setDarkMode(false);
        WindowShots::applyLook(false);
    }
};

QTEST_MAIN(tst_PlayWidget)
#include "tst_playwidget.moc"
