// Composing in the messaging window over a real user database, offscreen: the SMS counter, the
// checks every file passes, the attach button (offline, and through its file dialog), files to a
// colleague and to a group (one file id, only the first copy asks for the file's row), the rows
// that a finished download or map picture redraws, a recording chosen in a conversation, and a
// group file that travels through the PBX test peer to a file server on loopback.

#include "../common/httpstestserver.h"
#include "appglobals.h"
#include "chatterlywindow.h"
#include "conversationfixture.h"
#include "conversationitemrole.h"
#include "fileroad.h"
#include "messagingwiring.h"
#include "filetransfermanager.h"
#include "message.h"
#include "messagingtabwidget.h"
#include "modalscript.h"
#include "mytextedit.h"
#include "ntresources.h"
#include "pbxinfo.h"
#include "singlemessagingwidget.h"
#include "userinfo.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace ConversationFixture;

namespace {

const QString kUser = QStringLiteral("100");

bool writeFile(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(QByteArray(int(size), 'x')) == size;
}

QString versionNow()
{
    return PBXInfo::isXmlVersion39() ? QStringLiteral("3.9")
           : PBXInfo::isXmlVersion36() ? QStringLiteral("3.6")
                                       : QStringLiteral("3.5");
}

} // namespace

class TestMessagingCompose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void smsCounter_data();
    void smsCounter();
    void everyFileIsChecked_data();
    void everyFileIsChecked();
    void fileToAColleague();
    void fileToAGroup();
    void attachButton();
    void downloadsRedrawTheirRows_data();
    void downloadsRedrawTheirRows();
    void recordingNeedsTheLink();
    void groupFileTravelsThroughThePbx();

private:
    ChatterlyWindow *makeWindow();
    bool exec(const QString &sql);
    QVector<QSharedPointer<Message>> filesSent(const std::function<void()> &act);

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QHash<int, QSharedPointer<StatusItem>> m_presence;
    QScopedPointer<ChatterlyWindow> m_window;
    QString m_version;
};

bool TestMessagingCompose::exec(const QString &sql)
{
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    qWarning() << sql << q.lastError().text();
    return false;
}

void TestMessagingCompose::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ntResourcesAvailable());
    // the test's own files are no temporary files of the system
    QDir().mkpath(m_dir.filePath(QStringLiteral("tmp")));
    qputenv("TMPDIR", m_dir.filePath(QStringLiteral("tmp")).toUtf8());
    QVERIFY(openDatabase(m_dir.path(), kUser, m_db));
    AppGlobals::initGpsPermissionSettings();
    AppGlobals::initEmojiSettings();
    AppGlobals::setRegisterInfoReceived(true);
    qRegisterMetaType<QSharedPointer<Message>>();
    qRegisterMetaType<QList<QStandardItem *>>();
    m_version = versionNow();

    QVERIFY(contact(m_db, 1, QStringLiteral("Anna Nowak"), QStringLiteral("201")));
    Row r = textRow(1, 17, QStringLiteral("Send me the offer"), QStringLiteral("2026-03-01 09:00:00"));
    QVERIFY(insert(m_db, r));
    // the user's group, with an empty entry and a landline mark among its participants
    r = textRow(2, 17, QStringLiteral("Stand-up in five minutes"), QStringLiteral("2026-03-01 09:10:00"));
    r.conferenceId = QStringLiteral("42"), r.conferenceMsgId = QStringLiteral("G2"), r.name = QStringLiteral("Anna Nowak");
    r.conferenceParts = QStringLiteral("l100;201;;L202;305"), r.conferenceType = 1;
    QVERIFY(insert(m_db, r));
    QVERIFY(exec(QStringLiteral("UPDATE history SET conferenceName = 'Release team' WHERE MId = 2")));
}

ChatterlyWindow *TestMessagingCompose::makeWindow()
{
    m_window.reset(new ChatterlyWindow);
    m_window->setSharedContactMap(&m_presence);
    m_window->resetOldConnection(kUser);
    m_window->changeToConnected();
    m_window->resize(1000, 650);
    return m_window.data();
}

void TestMessagingCompose::init()
{
    UserInfo::setCatalogNumber(kUser);
    PBXInfo::setXmlVersion(QStringLiteral("3.9"));
    AppGlobals::setFileServerMaxFileMB(4);
    makeWindow();
}

void TestMessagingCompose::cleanup()
{
    m_window.reset();
    PBXInfo::setXmlVersion(m_version);
}

QVector<QSharedPointer<Message>> TestMessagingCompose::filesSent(const std::function<void()> &act)
{
    QVector<QSharedPointer<Message>> sent;
    QMetaObject::Connection c = connect(m_window.data(), &ChatterlyWindow::uploadAttachedFileStart, this,
                                        [&sent](QSharedPointer<Message> m) { sent << m; });
    act();
    disconnect(c);
    return sent;
}

void TestMessagingCompose::smsCounter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parts");
    const QString eAcute(1, QChar(0x00E9));
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("160 letters") << QString(160, QLatin1Char('a')) << 1;
    QTest::newRow("161 letters") << QString(161, QLatin1Char('a')) << 2;
    QTest::newRow("306 letters") << QString(306, QLatin1Char('a')) << 2;
    QTest::newRow("307 letters") << QString(307, QLatin1Char('a')) << 3;
    QTest::newRow("70 with an e-acute") << eAcute + QString(69, QLatin1Char('a')) << 1;
    QTest::newRow("71 with an e-acute") << eAcute + QString(70, QLatin1Char('a')) << 2;
    QTest::newRow("134 with an e-acute") << eAcute + QString(133, QLatin1Char('a')) << 2;
    QTest::newRow("135 with an e-acute") << eAcute + QString(134, QLatin1Char('a')) << 3;
    // the cent sign is one of the 7-bit alphabet's; the tilde the last of ASCII that is
    QTest::newRow("160 with a cent sign") << QString(1, QChar(0x00A2)) + QString(159, QLatin1Char('~')) << 1;
    QTest::newRow("71 with DEL") << QString(1, QChar(0x007F)) + QString(70, QLatin1Char('a')) << 2;
    QTest::newRow("an emoji is two code units")
        << QStringLiteral("\U0001F600") + QString(68, QLatin1Char('a')) << 1;
    QTest::newRow("71 code units with an emoji")
        << QStringLiteral("\U0001F600") + QString(69, QLatin1Char('a')) << 2;
}

// The counter under an SMS conversation's editor: characters, and parts of 160 / 153 in 7 bits
// or 70 / 67 in UCS-2.
void TestMessagingCompose::smsCounter()
{
    QFETCH(QString, text);
    QFETCH(int, parts);
    QCOMPARE(SingleMessagingWidget::smsPartCount(text), parts);
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabForUnknown(QStringLiteral("0700123456"));
    SingleMessagingWidget *sms = w->conversation(QStringLiteral("U0700123456"));
    QVERIFY(sms->getIsSmsMode());
    auto *label = sms->findChild<QLabel *>(QStringLiteral("label_4"));
    QVERIFY(label);
    QSignalSpy typing(sms, &SingleMessagingWidget::messageTextIsBeingWritten);
    sms->getTextEdit()->setPlainText(text);
    QCOMPARE(label->text(), QStringLiteral("Characters used:  %1 SMS: %2").arg(text.size()).arg(parts));
    // nobody is told of typing in an SMS
    QCOMPARE(typing.count(), 0);
}

void TestMessagingCompose::everyFileIsChecked_data()
{
    QTest::addColumn<QString>("name");  // made in the test's folder; empty: none made
    QTest::addColumn<qint64>("size");   // -1: a folder
    QTest::addColumn<int>("limitMb");
    QTest::addColumn<QString>("title"); // of the box; empty: sent
    QTest::addColumn<QString>("text");

    QTest::newRow("ampersand") << "Fish & chips.txt" << qint64(10) << 4 << "Wrong file..."
                               << "Can't send a file with \"&\" in the name.";
    QTest::newRow("ampersand in a folder") << "R&D/plan.pdf" << qint64(10) << 4 << "" << "";
    QTest::newRow("missing") << "" << qint64(0) << 4 << "Wrong file..." << "Can't open file.";
    QTest::newRow("a folder") << "folder.pdf" << qint64(-1) << 4 << "Wrong file..." << "Can't open file.";
    QTest::newRow("no transfers") << "small.pdf" << qint64(10) << 0 << "Can't upload file..."
                                  << "The current PBX setup does not allow file transfers.";
    QTest::newRow("exactly the limit") << "limit.bin" << qint64(1048576) << 1 << "" << "";
    QTest::newRow("one byte more") << "over.bin" << qint64(1048577) << 1 << "Can't upload file..."
                                   << "File too large. Max file size is 1MB";
    QTest::newRow("blanks around the name") << " padded.png " << qint64(10) << 4 << "" << "";
}

// Every file goes through the same checks, from any source; a refused one is named in a box and
// nothing leaves.
void TestMessagingCompose::everyFileIsChecked()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(int, limitMb);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const QString folder = m_dir.filePath(QStringLiteral("checks"));
    const QString path = folder + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("gone.pdf") : name);
    if (size < 0)
        QVERIFY(QDir().mkpath(path));
    else if (!name.isEmpty())
        QVERIFY(writeFile(path.trimmed(), size));
    AppGlobals::setFileServerMaxFileMB(limitMb);

    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
    QSignalSpy token(w, &ChatterlyWindow::onRefreshFileToken);
    ModalScript script;
    if (!title.isEmpty())
        script.then(ModalScript::press(QMessageBox::Ok, &script));
    // a path with blanks around it is the file without them
    const QString given = name.startsWith(QLatin1Char(' ')) ? QStringLiteral("  ") + folder + QLatin1Char('/') + name
                                                            : path;
    const QVector<QSharedPointer<Message>> sent = filesSent([&] { chat->sendFile(given); });
    QVERIFY(script.done());
    QCOMPARE(token.count(), 1);
    if (title.isEmpty()) {
        QCOMPARE(script.titles(), QStringList());
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first()->getFileName(), path.trimmed());
    } else {
        QCOMPARE(script.titles(), QStringList{title});
        QCOMPARE(script.texts(), QStringList{text});
        QCOMPARE(sent.size(), 0);
    }
}

// A file to a colleague: one message, the transfers give it its file id and ask for its row.
void TestMessagingCompose::fileToAColleague()
{
    const QString path = m_dir.filePath(QStringLiteral("own/offer.pdf"));
    QVERIFY(writeFile(path, 100));
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
    const QVector<QSharedPointer<Message>> sent = filesSent([&] { chat->sendFile(path); });
    QCOMPARE(sent.size(), 1);
    const QSharedPointer<Message> m = sent.first();
    QCOMPARE(m->getNumber(), QStringLiteral("201"));
    QCOMPARE(m->getFileName(), path);
    QVERIFY(m->getFileId().isEmpty());
    QCOMPARE(m->getFileFlag(), false);
    QVERIFY(m->getText().isEmpty());
    QCOMPARE(m->getKind(), 18);
    QCOMPARE(m->getType(), QStringLiteral("Internal"));
    QVERIFY(!m->getSMSId().isEmpty());
    QVERIFY(m->getConferenceId().isEmpty());

    // the load test sends the last attached file again
    QSignalSpy again(chat, &SingleMessagingWidget::uploadAttachedFile);
    QCOMPARE(chat->testMessageSend(1, 1, true, QString()), 0);
    QCOMPARE(again.count(), 1);
    QCOMPARE(again.first().at(2).toString(), path);
}

// A file to a group: one message for every participant but the user, all with one file id and
// one group message id; only the first asks the transfers for the file's row.
void TestMessagingCompose::fileToAGroup()
{
    const QString path = m_dir.filePath(QStringLiteral("own/plan.png"));
    QVERIFY(writeFile(path, 100));
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("UCONF42"));
    SingleMessagingWidget *group = w->conversation(QStringLiteral("UCONF42"));
    QVERIFY(!group->getIsNewConversation());
    const QVector<QSharedPointer<Message>> sent = filesSent([&] { group->sendFile(path); });
    QStringList numbers;
    for (const QSharedPointer<Message> &m : sent) {
        numbers << m->getNumber();
        QCOMPARE(m->getFileName(), path);
        QCOMPARE(m->getFileId(), sent.first()->getFileId());
        QCOMPARE(m->getConferenceMsgId(), sent.first()->getConferenceMsgId());
        QCOMPARE(m->getFileFlag(), m != sent.first());
        QCOMPARE(m->getConferenceId(), QStringLiteral("42"));
        QCOMPARE(m->getConferenceName(), QStringLiteral("Release team"));
        QCOMPARE(m->getConferenceParts(), w->findConferenceParts(QStringLiteral("42")));
        QCOMPARE(m->getConferenceType(), 1);
        QVERIFY(m->getSystemMsg().isEmpty());
        QVERIFY(m->getText().isEmpty());
    }
    QCOMPARE(numbers, (QStringList{"201", "202", "305"}));
    QVERIFY(!sent.first()->getFileId().isEmpty());
    QVERIFY(!sent.first()->getConferenceMsgId().isEmpty());
    QCOMPARE(QSet<QString>({sent.at(0)->getSMSId(), sent.at(1)->getSMSId(), sent.at(2)->getSMSId()}).size(), 3);

    // a second file is a file of its own
    const QVector<QSharedPointer<Message>> second = filesSent([&] { group->sendFile(path); });
    QCOMPARE(second.size(), 3);
    QVERIFY(second.first()->getFileId() != sent.first()->getFileId());
    QCOMPARE(second.first()->getFileFlag(), false);

    // a group begun here and not stored yet: its own participants get the file
    w->newConferenceBegin(QStringLiteral("Fresh"), {QStringLiteral("l100"), QStringLiteral("201")}, ATTACHMENT_CONFERENCE);
    SingleMessagingWidget *fresh = w->conversation(w->keyOfPage(w->tabs()->currentWidget()));
    QVERIFY(fresh && fresh != group && fresh->getIsNewConversation());
    const QVector<QSharedPointer<Message>> toFresh = filesSent([&] { fresh->sendFile(path); });
    QCOMPARE(toFresh.size(), 1);
    QCOMPARE(toFresh.first()->getNumber(), QStringLiteral("201"));
    QCOMPARE(toFresh.first()->getConferenceName(), QStringLiteral("Fresh"));
}

// Attach: refused with a box while offline (a group begun here is announced first); else the
// chosen file goes like any other.
void TestMessagingCompose::attachButton()
{
    ChatterlyWindow *w = m_window.data();
    QVector<QSharedPointer<Message>> notices;
    connect(w, &ChatterlyWindow::buttonSendMessageClicked, this, [&notices](QSharedPointer<Message> m) { notices << m; });
    w->newConferenceBegin(QStringLiteral("Fresh"), {QStringLiteral("l100"), QStringLiteral("201"), QStringLiteral("202")},
                          ATTACHMENT_CONFERENCE);
    SingleMessagingWidget *fresh = w->conversation(w->keyOfPage(w->tabs()->currentWidget()));
    w->changeToDisconnected();
    ModalScript offline;
    offline.then(ModalScript::press(QMessageBox::Ok, &offline));
    const QVector<QSharedPointer<Message>> none = filesSent([&] {
        QTest::mouseClick(fresh->findChild<QPushButton *>(QStringLiteral("pushButtonAttach")), Qt::LeftButton);
    });
    QVERIFY(offline.done());
    QCOMPARE(offline.titles(), QStringList{QStringLiteral("Error sending attachment")});
    QVERIFY(offline.texts().first().contains(QLatin1String("<b>due to being offline</b>")));
    QVERIFY(none.isEmpty());
    QStringList announced;
    for (const QSharedPointer<Message> &m : qAsConst(notices))
        announced << m->getNumber() + ':' + m->getSystemMsg();
    QCOMPARE(announced, (QStringList{"201:ADD l100;201;202", "202:ADD l100;201;202"}));

    // online: the dialog shows every file of a folder that is there and sends the chosen one; a
    // user without a downloads folder starts in the home folder
    w->changeToConnected();
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
    const QString path = m_dir.filePath(QStringLiteral("own/chosen.png"));
    QVERIFY(writeFile(path, 100));
    QString title;
    QString folder;
    QString filter;
    ModalScript dialog;
    dialog.then(ModalScript::on<QFileDialog>([&title, &folder, &filter, path](QFileDialog *d) {
        title = d->windowTitle();
        folder = d->directory().absolutePath();
        filter = d->selectedNameFilter();
        d->selectFile(path);
        QTimer::singleShot(0, d, &QDialog::accept);
        return true;
    }));
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", m_dir.path().toUtf8());
    QVERIFY(!QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)));
    const QVector<QSharedPointer<Message>> chosen = filesSent([&] {
        QTest::mouseClick(chat->findChild<QPushButton *>(QStringLiteral("pushButtonAttach")), Qt::LeftButton);
    });
    qputenv("HOME", home);
    QVERIFY(dialog.done());
    QCOMPARE(title, QStringLiteral("Attach file..."));
    QCOMPARE(filter, QStringLiteral("All Files (*)"));
    QCOMPARE(folder, m_dir.path());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first()->getFileName(), path);
    QCOMPARE(chosen.first()->getNumber(), QStringLiteral("201"));
}

void TestMessagingCompose::downloadsRedrawTheirRows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<bool>("map");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("redrawn");
    QTest::newRow("colleague's file") << "1" << "201" << "" << false << "3.9" << true;
    QTest::newRow("notes") << "Unote" << "note" << "" << false << "3.6" << true;
    QTest::newRow("group") << "UCONF42" << "CONF" << "42" << false << "3.9" << true;
    QTest::newRow("number outside the book") << "U0700123456" << "0700123456" << "" << false << "3.9" << true;
    QTest::newRow("old PBX") << "1" << "201" << "" << false << "3.5" << false;
    QTest::newRow("location's map") << "1" << "201" << "" << true << "3.9" << true;
    QTest::newRow("map, old PBX") << "1" << "201" << "" << true << "3.5" << false;
}

// A finished download (or a failed one) and a stored map picture redraw the row of their open
// conversation; an older PBX's conversations show it when they are next read.
void TestMessagingCompose::downloadsRedrawTheirRows()
{
    QFETCH(QString, key);
    QFETCH(QString, number);
    QFETCH(QString, groupId);
    QFETCH(bool, map);
    QFETCH(QString, version);
    QFETCH(bool, redrawn);
    static int mId = 500;
    ++mId;
    const int id = attachment(m_db, map ? 4 : 1, map ? 1 : 3, QStringLiteral("offer.pdf"), QStringLiteral("srv.pdf"),
                              QString(), 1);
    QVERIFY(id > 0);
    Row r = textRow(mId, 17, QString(), QStringLiteral("2026-03-02 10:00:00"));
    r.number = number;
    r.attachmentId = id;
    r.conferenceId = groupId;
    if (!groupId.isEmpty())
        r.conferenceMsgId = QStringLiteral("F%1").arg(mId), r.conferenceParts = QStringLiteral("l100;201;;L202;305");
    QVERIFY(insert(m_db, r));

    ChatterlyWindow *w = m_window.data();
    if (key.startsWith(QLatin1String("U")) && !key.startsWith(QLatin1String("UCONF")))
        w->createNewMessagingTabForUnknown(key.mid(1));
    else
        w->createNewMessagingTabFromContactList(key);
    // another conversation is open too: only the row's own one changes
    w->createNewMessagingTabForUnknown(QStringLiteral("0800999888"));
    SingleMessagingWidget *conversation = w->conversation(key);
    QVERIFY(conversation);
    const int row = rowWith(conversation->model(), MIdRole, QString::number(mId));
    QVERIFY(row >= 0);
    QStandardItem *item = conversation->model()->item(row);

    PBXInfo::setXmlVersion(version);
    const QString directory = m_dir.filePath(map ? QStringLiteral("maps/1/map.png") : QStringLiteral("files/9/offer.pdf"));
    QSqlQuery change(m_db);
    change.prepare(QStringLiteral("UPDATE attachments SET state = 2, directory = ? WHERE id = ?"));
    change.addBindValue(directory);
    change.addBindValue(id);
    QVERIFY(change.exec());
    if (map)
        w->onMapDownloadSuccess(id);
    else
        w->refreshSingleMessagingWidgetsAfterFileDownloaded(id);
    QCOMPARE(item->data(DirectoryRole).toString() == directory, redrawn);
    if (!map)
        QCOMPARE(item->data(AttStateRole).toInt() == 2, redrawn);

    // an attachment that no row names, and no conversation open: nothing happens
    w->refreshSingleMessagingWidgetsAfterFileDownloaded(987654);
    w->onMapDownloadSuccess(987654);
    m_window.reset(new ChatterlyWindow);
    m_window->resetOldConnection(kUser);
    m_window->refreshSingleMessagingWidgetsAfterFileDownloaded(id);
}

// A recording chosen in a conversation goes to the player only while the PBX is there.
void TestMessagingCompose::recordingNeedsTheLink()
{
    ChatterlyWindow *w = m_window.data();
    QSignalSpy play(w, &ChatterlyWindow::playRec);
    w->onPlayRec(QStringLiteral("77"));
    QCOMPARE(play.count(), 1);
    QCOMPARE(play.first().first().toString(), QStringLiteral("77"));
    w->changeToDisconnected();
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Ok, &script));
    w->onPlayRec(QStringLiteral("78"));
    QVERIFY(script.done());
    QCOMPARE(script.titles(), QStringList{QStringLiteral("Error")});
    QCOMPARE(script.texts(), QStringList{QStringLiteral("No PBX connection.")});
    QCOMPARE(play.count(), 1);
}

// The road of a file to a group as the program runs it: the conversation, the messaging window,
// the transfers, the link, the PBX test peer, the database object and the file server. One file
// row, one upload, one announcement and one "End" per participant but the user.
void TestMessagingCompose::groupFileTravelsThroughThePbx()
{
    m_window.reset();
    HttpsTestServer server;
    QVERIFY(server.start(m_dir.filePath(QStringLiteral("cert"))));
    AppGlobals::setAcceptSelfSignedCertificate(true);
    const QString address = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
    FileRoad road;
    QVERIFY2(road.start(kUser, address, m_db), qPrintable(road.failure));
    FileTransferManager &ftm = *road.files;
    AppGlobals::setFileServerMaxFileMB(ftm.maxFileMB());

    // the group as the user's history knows it
    Row r = textRow(3, 17, QStringLiteral("Plans for Monday"), QStringLiteral("2026-03-01 09:10:00"));
    r.conferenceId = QStringLiteral("3"), r.conferenceMsgId = QStringLiteral("G3"), r.conferenceParts = QStringLiteral("l201;100;202");
    r.conferenceType = 1;
    QVERIFY(insert(m_db, r));
    ChatterlyWindow window;
    window.resetOldConnection(kUser);
    window.changeToConnected();
    wireMessagingWithFileTransfers(&window, &ftm);
    window.createNewMessagingTabFromContactList(QStringLiteral("UCONF3"));
    SingleMessagingWidget *group = window.conversation(QStringLiteral("UCONF3"));
    QVERIFY(group);

    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    const QString source = m_dir.filePath(QStringLiteral("own/team.png"));
    QVERIFY(image.save(source));
    QFile sourceFile(source);
    QVERIFY(sourceFile.open(QIODevice::ReadOnly));
    const QByteArray content = sourceFile.readAll();
    server.setAnswer(QStringLiteral("/api/ntkr/upload_file.php"),
                     HttpsTestServer::file("ok\nfile_name=stored~team.png\nhash=d1g3st\n", "text/plain"));
    server.setAnswer(QStringLiteral("/api/ntkr/download_file.php"), HttpsTestServer::file(content, "application/octet-stream"));
    group->sendFile(source);

    // the announcements: one file id for both participants
    QStringList begins;
    QSet<QString> fileIds;
    const auto announced = [&] {
        begins.clear();
        fileIds.clear();
        for (const PeerElement &e : road.fileMessages(QStringLiteral("<Begin>"))) {
            const QString data = e.value(QStringLiteral("UserData"));
            begins << e.value(QStringLiteral("Number")).section(QLatin1Char('@'), 0, 0);
            fileIds << QRegularExpression(QStringLiteral("<FileID>([^<]*)</FileID>")).match(data).captured(1);
        }
        return begins.size();
    };
    QTRY_COMPARE_WITH_TIMEOUT(announced(), 2, 10000);
    begins.sort();
    QCOMPARE(begins, (QStringList{"201", "202"}));
    QCOMPARE(fileIds.size(), 1);
    const QString fileId = fileIds.values().first();
    QVERIFY(!fileId.isEmpty());

    // one row for the file, stored once, uploaded once; an "End" for each participant
    const auto state = [&] {
        QSqlQuery row(m_db);
        row.prepare(QStringLiteral("SELECT state FROM attachments WHERE fileID = ?"));
        row.addBindValue(fileId);
        return row.exec() && row.next() ? row.value(0).toInt() : -1;
    };
    QTRY_COMPARE_WITH_TIMEOUT(state(), int(ATT_AVAILABLE_WITH_THUMBNAIL), 20000);
    QSqlQuery rows(m_db);
    rows.prepare(QStringLiteral("SELECT COUNT(*) FROM attachments WHERE fileID = ?"));
    rows.addBindValue(fileId);
    QVERIFY(rows.exec() && rows.next());
    QCOMPARE(rows.value(0).toInt(), 1);
    int uploads = 0;
    for (const auto &request : server.fullRequests())
        uploads += request.target.startsWith(QLatin1String("/api/ntkr/upload_file.php"));
    QCOMPARE(uploads, 1);
    QStringList ends;
    for (const PeerElement &e : road.fileMessages(QStringLiteral("<End>")))
        ends << e.value(QStringLiteral("Number")).section(QLatin1Char('@'), 0, 0);
    ends.sort();
    QCOMPARE(ends, (QStringList{"201", "202"}));
}

QTEST_MAIN(TestMessagingCompose)
#include "tst_messagingcompose.moc"
