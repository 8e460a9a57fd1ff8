// The program on the PBX test peer's web side, as the demo of scripts/run.sh shows it: the
// encrypted link with a certificate of the peer's own, accepted as a user does it (the first
// connection is refused; "Self signed certificate" ticked and Connect pressed pin it), a picture
// sent by one user to another through the peer's file server that arrives byte for byte, a
// recorded call of the history played from the web module, the QR code of the account, the
// update check of the about box that finds nothing newer, the welcome announcements of a
// conference room moved by an operator console, and a rename in the PBX's book that reaches the
// open conversations of both users' programs.
// The sender is the program's controller in this process; the receiver and the console are
// programs in processes of their own (the test binary with "--receiver" or "--console", the
// console on an X server of its own with a desk screen's size), since a program keeps one user
// per process. Files that the file server refuses or fails on say why in the sender's bubble and
// go again; a file from a folder whose name holds "&" goes like any other. A program killed
// before it drew the map of a position draws it when started again (the test binary with
// "--mapper", over a folder kept between its two runs, with a tile server on loopback).
// Screenshots of the received picture's conversation, of a refused file's bubble, of the
// recordings player and of the room's announcement settings.
#include "../common/boxcloser.h"
#include "../common/hostilepictures.h"
#include "../common/jsonlineprogram.h"
#include "../common/loopwatch.h"
#include "../common/modalscript.h"
#include "../common/ownxserver.h"
#include "../common/processmemory.h"
#include "../common/windowshots.h"
#include "../messaging/conversationlinksfixture.h"
#include "aboutnimbletalker.h"
#include "chatterlytabbackground.h"
#include "appglobals.h"
#include "attachmentblocks.h"
#include "chatterlywindow.h"
#include "controllerfixture.h"
#include "conversationitemdelegate.h"
#include "conversationitemrole.h"
#include "conversationmanipulation.h"
#include "dbconnection.h"
#include "filetransfermanager.h"
#include "hlmb_singlestaticconferencecontainer.h"
#include "hlmb_singlestaticconferencepagewidget.h"
#include "hlmb_singlestaticconferencetabwidget.h"
#include "hlmb_staticconferencesettingswidget.h"
#include "hlmb_staticconferenceslistallwidget.h"
#include "hlmb_staticconferenceswidget.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "myfastlistview.h"
#include "messagingmenuwidget.h"
#include "mytextedit.h"
#include "nimbletalker.h"
#include "ntresources.h"
#include "pbxconnect.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "peerlogin.h"
#include "peerrooms.h"
#include "peersms.h"
#include "peersync.h"
#include "peerweb.h"
#include "playwidget.h"
#include "preferenceswidget.h"
#include "preferenceswidget_conncetioninfo.h"
#include "singlemessagingwidget.h"
#include "startup.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QPushButton>
#include <QSettings>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QLocale>
#include <QTextDocumentFragment>

#include <memory>

namespace {

// the two users, each a subscriber of the peer's book: contact 3 is extension 2003, contact 6 is 2006
const QString kSender = QStringLiteral("201");
const QString kReceiver = QStringLiteral("202");
const QString kSenderContact = QStringLiteral("3");
const QString kReceiverContact = QStringLiteral("6");
const QString kPicture = QStringLiteral("harbour.png");
// a user whose program is killed and started again, and the colleague whose position it gets
const QString kMapper = QStringLiteral("204");
const QString kMapperColleague = QStringLiteral("2003");
const char *const kUploadPath = "/api/ntkr/upload_file.php";
// the operator of the console, who administrates the room with this welcome sound
const QString kOperator = QStringLiteral("203");
const QString kRoomSound = QStringLiteral("104");

// An encrypted account at the peer's port, logged in as a user does it the first time: the
// peer's own certificate is refused, "Self signed certificate" ticked and Connect pressed. Empty
// when logged in, else what did not come.
QString logInAcceptingOwnCertificate(Nimbletalker &controller, const QTemporaryDir &dir, quint16 port,
                                     const QString &login)
{
    const QString file = dir.filePath(QStringLiteral("secure.korvel-config"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("no account file");
    f.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nencrypted=on\nlogin=%2\npassword=pw%2\n")
                .arg(port)
                .arg(login)
                .toUtf8());
    f.close();
    QSignalSpy refused(controller.link(), &PBXConnect::certificateRefused);
    QSignalSpy loggedIn(controller.reader(), &PBXReader::loggedIn);
    controller.readNewConfFromIniFileFunction(file);
    if (!QTest::qWaitFor([&] { return refused.count() > 0; }, NtTry::limit(30000)))
        return QStringLiteral("the peer's certificate was not refused");
    if (loggedIn.count() > 0)
        return QStringLiteral("logged in with a certificate nobody vouches for");
    PreferencesWidget *preferences = controller.preferencesWindow();
    // what the connection page tells the user, as the README's step begins
    const auto *panel = preferences->findChild<PreferencesWidget_conncetionInfo *>();
    const auto told = [panel] {
        return panel->text().contains(QLatin1String("Certificate refused"))
               && panel->text().contains(QLatin1String("Self signed certificate"));
    };
    if (!QTest::qWaitFor(told, NtTry::limit(10000)))
        return QStringLiteral("the connection page does not say why there is no connection");
    auto *selfSigned = preferences->findChild<QCheckBox *>(QStringLiteral("checkBox_selfSignedCertificate"));
    if (!selfSigned->isEnabled())
        return QStringLiteral("\"Self signed certificate\" cannot be ticked");
    QTest::mouseClick(selfSigned, Qt::LeftButton);
    QTest::mouseClick(preferences->findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
    // the login brings the sync of the whole book and history, which on a machine that starts a
    // dozen other programs' tests at once takes longer than a minute
    if (!QTest::qWaitFor([&] { return loggedIn.count() > 0; }, 150000))
        return QStringLiteral("no login after the certificate was accepted");
    // the file server's token comes after the login
    FileTransferManager *files = controller.fileTransfers();
    if (!QTest::qWaitFor([files] { return !files->fileServerToken().isEmpty(); }, NtTry::limit(30000)))
        return QStringLiteral("no token of the file server");
    return QString();
}

// the row of a file in the user's database: its state and where it lies
QJsonObject fileRow(const QString &name)
{
    QJsonObject row;
    QSqlDatabase db;
    if (!DBConnection::openDBConnection(db, DBConnection::noUserId))
        return row;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT state, directory FROM attachments WHERE name = ? ORDER BY id DESC"));
    q.addBindValue(name);
    if (!q.exec() || !q.next())
        return row;
    const QString path = q.value(1).toString();
    row.insert("state", q.value(0).toInt());
    row.insert("path", path);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        row.insert("sha1", QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()));
    return row;
}

// The conversation with that contact, opened as from the contacts list, named as the user reads
// it: the tab, the header and the message box's "Write to" line.
QJsonObject namesOfConversation(Nimbletalker &program, const QString &contact)
{
    ChatterlyWindow *w = program.messagingWindow();
    w->createNewMessagingTabFromContactList(contact);
    SingleMessagingWidget *conversation = w->conversation(contact);
    MessagingMenuWidget *header = conversation ? w->header(w->keyOfPage(conversation->getTabBackground())) : nullptr;
    if (!header)
        return {{"error", "no conversation"}};
    return {{"tab", conversation->getTabBackground()->getTabName()},
            {"header", header->getName()},
            {"writeTo", conversation->getTextEdit()->placeholderText()}};
}

// the newest row of a conversation that shows a file of that name; invalid when none does
QModelIndex newestFileRow(SingleMessagingWidget *conversation, const QString &name)
{
    const QStandardItemModel *model = conversation->model();
    for (int r = model->rowCount() - 1; r >= 0; --r) {
        const QModelIndex index = model->index(r, 0);
        if (index.data(DirectoryRole).toString().endsWith(QLatin1Char('/') + name))
            return index;
    }
    return QModelIndex();
}

// the window in both looks; the texts it cuts off, empty when none
QStringList shots(QWidget *window, const QString &name)
{
    QStringList clipped;
    for (bool dark : {false, true}) {
        WindowShots::applyLook(dark);
        WindowShots::save(window, name, dark);
        clipped += WindowShots::clippedTexts(window);
    }
    WindowShots::applyLook(false);
    return clipped;
}

bool available(const QJsonObject &row)
{
    const int state = row.value("state").toInt();
    return state == ATT_AVAILABLE || state == ATT_AVAILABLE_WITH_THUMBNAIL;
}

// ---- the receiver, in a process of its own

// A program of the test in a process of its own, logged in as one user and told what to do line by
// line: "login" and "quit" for every one, the rest its own.
class TestProgram : public QObject
{
public:
    // folder: the program's data and settings, kept for a later run; empty: its own temporary one
    explicit TestProgram(const QString &login, const QString &folder = QString())
        : m_dir(folder.isEmpty() ? QDir::tempPath() + QStringLiteral("/tst_pbxwebside-XXXXXX")
                                 : folder + QStringLiteral("/program-XXXXXX"))
        , m_login(login)
        , m_commands([this](const QJsonObject &c) { return run(c); })
    {
        if (folder.isEmpty())
            ControllerFixture::useRunFolders(m_dir);
        else
            ControllerFixture::useRunFolders(folder);
        // the peer lives on the test's GUI thread (see the test's initTestCase)
        AppGlobals::setWatchdogDisabled(true);
    }

protected:
    // the program, once its mode and look are set
    void startController()
    {
        m_controller = std::make_unique<Nimbletalker>();
        m_controller->mainFunction();
    }
    // a command of the program's own; false for a name it does not know
    virtual bool act(const QString &what, const QJsonObject &c, QJsonObject &reply) = 0;

    QTemporaryDir m_dir;
    BoxCloser m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;

private:
    QJsonObject run(const QJsonObject &c)
    {
        const QString what = c.value(QLatin1String("do")).toString();
        QJsonObject reply{{"done", what}};
        if (what == QLatin1String("login"))
            reply.insert("failure", logInAcceptingOwnCertificate(*m_controller, m_dir, quint16(c.value("port").toInt()),
                                                                 m_login));
        else if (what == QLatin1String("quit"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        else if (!act(what, c, reply))
            reply.insert("error", QStringLiteral("cannot %1").arg(what));
        return reply;
    }

    QString m_login;
    JsonLineCommands m_commands;
};

class Receiver : public TestProgram
{
public:
    Receiver() : TestProgram(kReceiver) { startController(); }

private:
    bool act(const QString &what, const QJsonObject &c, QJsonObject &reply) override
    {
        if (what == QLatin1String("file")) {
            reply.insert("row", fileRow(c.value("name").toString()));
        } else if (what == QLatin1String("send")) {
            // a file sent to the sender as the conversation's attach button does
            ChatterlyWindow *w = m_controller->messagingWindow();
            w->createNewMessagingTabFromContactList(kSenderContact);
            if (SingleMessagingWidget *conversation = w->conversation(kSenderContact))
                conversation->sendFile(c.value("path").toString());
            else
                reply.insert("error", QStringLiteral("no conversation"));
        } else if (what == QLatin1String("names")) {
            reply.insert("names", namesOfConversation(*m_controller, kSenderContact));
        } else if (what == QLatin1String("shot")) {
            ChatterlyWindow *w = m_controller->messagingWindow();
            w->createNewMessagingTabFromContactList(kSenderContact);
            w->resize(900, 620);
            w->show();
            const bool shown = QTest::qWaitFor([w] {
                const SingleMessagingWidget *conversation = w->conversation(kSenderContact);
                return conversation && conversation->model()->rowCount() > 0;
            }, NtTry::limit(10000));
            if (!shown)
                reply.insert("error", QStringLiteral("the conversation shows nothing"));
            reply.insert("clipped", QJsonArray::fromStringList(shots(w, QStringLiteral("pbxwebside-received-picture"))));
        } else {
            return false;
        }
        return true;
    }
};

// ---- a user's program that is killed and started again, over a folder that outlives it

class Mapper : public TestProgram
{
public:
    // arguments: "--mapper", the folder, the tile server's address
    Mapper() : TestProgram(kMapper, QCoreApplication::arguments().value(2))
    {
        QSettings().setValue(QStringLiteral("User_maps/TileServer"), QCoreApplication::arguments().value(3));
        startController();
    }

private:
    bool act(const QString &what, const QJsonObject &c, QJsonObject &reply) override
    {
        if (what == QLatin1String("password")) {
            // a later start asks for the password the program does not remember: typed, Connect pressed
            PreferencesWidget *preferences = m_controller->preferencesWindow();
            preferences->findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->setText(c.value("password").toString());
            QTest::mouseClick(preferences->findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
        } else if (what == QLatin1String("map")) {
            reply.insert("map", lastMap());
        } else {
            return false;
        }
        return true;
    }

    // the newest position's map: its picture, why it is incomplete, the colour of its corner
    static QJsonObject lastMap()
    {
        QJsonObject map;
        QSqlDatabase db;
        if (!DBConnection::openDBConnection(db, DBConnection::noUserId))
            return map;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT directory, failure FROM attachments WHERE type = 2 ORDER BY id DESC")) || !q.next())
            return map;
        const QString picture = q.value(0).toString();
        map.insert("found", true);
        map.insert("picture", picture);
        map.insert("failure", q.value(1).toString());
        const QImage image(picture);
        if (!image.isNull())
            map.insert("corner", QColor(image.pixel(5, 5)).name());
        return map;
    }
};

// ---- the operator console, in a process of its own: its first room slot and that room's settings

class Console : public TestProgram
{
public:
    Console() : TestProgram(kOperator)
    {
        AppGlobals::setConsoleMode(true);
        // the console takes its look before its window is built, as the program does
        const bool dark = QCoreApplication::arguments().contains(QStringLiteral("--dark"));
        AppGlobals::setDarkMode(dark);
        WindowShots::applyLook(dark);
        StartUp::applyFont(*qApp);
        QApplication::setQuitOnLastWindowClosed(false);
        startController();
    }

private:
    HLMB_staticConferencesWidget *rooms() const { return m_controller->console()->rooms(); }
    HLMB_SingleStaticConferenceContainer *slot() const { return rooms()->slotAt(0); }
    HLMB_StaticConferenceSettingsWidget *form() const { return slot()->getPageWidget()->settingsForm(); }
    template <typename T>
    T *child(QWidget *parent, const QString &name) const
    {
        return parent->findChild<T *>(name);
    }

    QJsonObject state() const
    {
        QJsonObject s;
        bool built = true;
        for (int i = 0; i < HLMB_staticConferencesWidget::kSlots; ++i)
            built = built && rooms()->slotAt(i)->getPageWidget()->isDesktopComplete();
        s.insert("built", built);
        s.insert("room", slot()->isFree() ? QString() : slot()->getConferenceId());
        s.insert("settings", slot()->getEditType() == StaticConfEdit_Settings);
        s.insert("available", !child<QLabel>(form(), "label_annUnavailable")->isVisibleTo(form())
                                  && child<QTabWidget>(form(), "tabWidget")->isEnabled());
        // the outcome of the last transfer once the form shows it
        const bool shown = child<QFrame>(form(), "frame_progress")->isVisibleTo(form())
                           && !child<QLabel>(form(), "label_loadingIco")->isVisibleTo(form());
        s.insert("outcome", shown ? child<QLabel>(form(), "label_progressInfo")->text() : QString());
        s.insert("boxes", QJsonArray::fromStringList(m_script ? m_script->titles() : QStringList()));
        return s;
    }

    // the transfer of one language tab's button clicked, the outcome of the one before put away
    // first with its own button
    void press(const QString &button)
    {
        auto *hide = child<QPushButton>(form(), QStringLiteral("pushButton_hideStat"));
        if (hide->isVisible())
            QTest::mouseClick(hide, Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(form(), button), Qt::LeftButton);
    }

    bool act(const QString &what, const QJsonObject &c, QJsonObject &reply) override
    {
        const QString lang = c.value(QLatin1String("lang")).toString();
        if (what == QLatin1String("state")) {
            reply.insert("state", state());
        } else if (what == QLatin1String("choose")) {
            // the operator puts the room into the first slot with the room chooser
            const QString name = c.value("name").toString();
            // from here on every box is one of the room's: the console's start-up progress has gone
            m_script = std::make_unique<ModalScript>();
            m_script->then(ModalScript::on<HLMB_StaticConferencesListAllWidget>([name](HLMB_StaticConferencesListAllWidget *d) {
                const QList<QListWidgetItem *> items = d->list()->findItems(name, Qt::MatchStartsWith);
                if (items.isEmpty())
                    return false;
                d->list()->setCurrentItem(items.first());
                QTimer::singleShot(0, d->findChild<QPushButton *>(QStringLiteral("pushButton_ok")),
                                   &QPushButton::released);
                return true;
            }));
            QWidget *window = m_controller->console();
            auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget_mainTabs"));
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(rooms()))
                    tabs->setCurrentIndex(i);
            }
            emit child<QPushButton>(slot()->getCardWidget(), QStringLiteral("pushButton_addStaticConference"))->released();
        } else if (what == QLatin1String("settings")) {
            emit child<QPushButton>(slot()->getCardWidget(), QStringLiteral("menu_editSettings"))->released();
        } else if (what == QLatin1String("announcements")) {
            emit child<QPushButton>(form(), QStringLiteral("pushButton_welcomeAnnSettings"))->released();
            child<QTabWidget>(form(), "tabWidget")->setCurrentIndex(lang == QLatin1String("en") ? 1 : 0);
        } else if (what == QLatin1String("download") || what == QLatin1String("upload")) {
            // the path typed into the file dialog as a person does
            if (!m_script)
                m_script = std::make_unique<ModalScript>();
            m_script->then(ModalScript::saveAs(c.value("path").toString(), nullptr));
            press(QStringLiteral("pushButton_%1_%2").arg(what, lang));
        } else if (what == QLatin1String("tts")) {
            child<QTextEdit>(form(), QStringLiteral("textEdit_text_") + lang)->setPlainText(c.value("text").toString());
            press(QStringLiteral("pushButton_tts_") + lang);
        } else if (what == QLatin1String("shot")) {
            QWidget *window = m_controller->console();
            WindowShots::save(window, QStringLiteral("pbxwebside-console-announcements"), AppGlobals::isDarkMode());
            reply.insert("clipped", QJsonArray::fromStringList(WindowShots::clippedTexts(slot()->getPageWidget())));
        } else {
            return false;
        }
        return true;
    }

    std::unique_ptr<ModalScript> m_script;
};

template <typename Program>
int runProgram(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!ntResourcesAvailable())
        return 2;
    Program program;
    return app.exec();
}

QString sha1Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

} // namespace

class TestPbxWebSide : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerLogin *m_login = nullptr;
    PeerSync *m_sync = nullptr;
    PeerWeb *m_web = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    std::unique_ptr<JsonLineProgram> m_receiver;
    std::unique_ptr<JsonLineProgram> m_console;
    PeerSms *m_sms = nullptr;
    HttpsTestServer m_tiles{HttpsTestServer::Scheme::Http};

    // the uploads the peer's file server was asked for
    int uploadRequests() const
    {
        int count = 0;
        for (const QString &target : m_web->server()->requests())
            count += target.startsWith(QLatin1String(kUploadPath));
        return count;
    }
    // the conversation with the colleague in the sender's messaging window
    SingleMessagingWidget *colleagueConversation()
    {
        ChatterlyWindow *chat = m_controller->messagingWindow();
        chat->createNewMessagingTabFromContactList(kReceiverContact);
        return chat->conversation(kReceiverContact);
    }
    // a file of that size in the test's folder; its SHA-1
    QString makeFile(const QString &relativePath, int size, QString *sha1)
    {
        const QString path = m_dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QByteArray content(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            content[i] = char((i * 37 + size) & 0xff);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != size)
            return QString();
        *sha1 = sha1Of(content);
        return path;
    }
    // the SHA-1 of the file of that name as it arrived at the colleague's program; empty when it did not
    QString arrivedSha1(const QString &name)
    {
        return colleagueRow(name, available).value("sha1").toString();
    }
    // the colleague's newest row of a file of that name once it holds as wanted; the last one seen otherwise
    QJsonObject colleagueRow(const QString &name, const std::function<bool(const QJsonObject &)> &holds)
    {
        QJsonObject row;
        // the caller checks the row it gets
        (void)QTest::qWaitFor([&] {
            row = m_receiver->ask({{"do", "file"}, {"name", name}}).value("row").toObject();
            return holds(row);
        }, 60000);
        return row;
    }
    QSslCertificate m_peerCertificate;

    // the console's state once it holds; the last one when it did not come within the limit
    QJsonObject consoleState(const std::function<bool(const QJsonObject &)> &holds, int ms = 60000)
    {
        QJsonObject last;
        // the caller checks the state it gets
        (void)QTest::qWaitFor([&] {
            last = m_console->ask({{"do", "state"}}).value("state").toObject();
            return holds(last);
        }, NtTry::limit(ms));
        return last;
    }
    // A console in that look, logged in as the room's operator, the room put into its first slot
    // and the room's announcement settings open; empty when so, else what did not come.
    QString openConsoleAnnouncements(bool dark)
    {
        const auto print = [](const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); };
        if (m_console)
            m_console->quit();
        m_console = std::make_unique<JsonLineProgram>(QStringLiteral("console"));
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        QStringList arguments{QStringLiteral("--console")};
        if (dark)
            arguments << QStringLiteral("--dark");
        if (!m_console->start(arguments, env))
            return QStringLiteral("the console did not start");
        const QJsonObject login = m_console->ask({{"do", "login"}, {"port", int(m_peer.port())}});
        if (!login.value("failure").toString().isEmpty() || login.contains("error"))
            return print(login);
        // six pages of tiles built on a loaded machine
        QJsonObject state = consoleState([](const QJsonObject &s) { return s.value("built").toBool(); }, 240000);
        if (!state.value("built").toBool())
            return QStringLiteral("the rooms are not built: ") + print(state);
        m_console->ask({{"do", "choose"}, {"name", "Management board"}});
        state = consoleState([](const QJsonObject &s) { return s.value("room").toString() == QLatin1String("1"); });
        if (state.value("room").toString() != QLatin1String("1"))
            return QStringLiteral("the room was not chosen: ") + print(state);
        m_console->ask({{"do", "settings"}});
        state = consoleState([](const QJsonObject &s) { return s.value("settings").toBool(); });
        if (!state.value("settings").toBool())
            return QStringLiteral("the room's settings did not open: ") + print(state);
        m_console->ask({{"do", "announcements"}, {"lang", "pl"}});
        state = consoleState([](const QJsonObject &s) { return s.value("available").toBool(); }, 10000);
        if (!state.value("available").toBool())
            return QStringLiteral("the announcements are not offered: ") + print(state);
        return QString();
    }

    // the console window with its room's announcement settings; no box came that the steps did not expect
    void consoleShot()
    {
        const QJsonObject state = m_console->ask({{"do", "state"}}).value("state").toObject();
        QVERIFY2(state.value("boxes").toArray().isEmpty(), QJsonDocument(state).toJson().constData());
        const QJsonObject shot = m_console->ask({{"do", "shot"}});
        QVERIFY2(!shot.contains("error") && shot.value("clipped").toArray().isEmpty(),
                 QJsonDocument(shot).toJson().constData());
    }

    QString outcomeOf(const QJsonObject &command)
    {
        const QJsonObject asked = m_console->ask(command);
        if (asked.contains("error"))
            return asked.value("error").toString();
        return consoleState([](const QJsonObject &s) { return !s.value("outcome").toString().isEmpty(); })
            .value("outcome")
            .toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        // The peer answers the links' watchdogs on this test's GUI thread, which the look switches
        // and screenshots hold for seconds on a loaded machine; a real exchange answers from its
        // own machine.
        AppGlobals::setWatchdogDisabled(true);
        QSslCertificate certificate;
        QSslKey key;
        QVERIFY(PbxPeer::generateCertificate(m_dir.filePath(QStringLiteral("tls")), QStringLiteral("127.0.0.1"),
                                             &certificate, &key));
        m_peer.setCertificate(certificate, key);
        m_peerCertificate = certificate;
        m_login = new PeerLogin(&m_peer);
        for (const auto &[login, number] : {std::pair{kSender, QStringLiteral("2003")}, {kReceiver, QStringLiteral("2006")}}) {
            PeerLogin::User user;
            user.password = QStringLiteral("pw") + login;
            user.number = number;
            user.id = number;
            user.name = QStringLiteral("User %1").arg(login);
            m_login->setUser(login, user);
        }
        m_sync = new PeerSync(&m_peer);
        m_sync->setRecordedEvery(5);
        m_sync->generate(12, 2, 20, 0);
        m_sync->keepMessagesPerUser(m_login);
        m_sms = new PeerSms(&m_peer, m_sync, m_login);
        m_sms->setRouting(true);
        PeerLogin::User mapper;
        mapper.password = QStringLiteral("pw") + kMapper;
        mapper.number = mapper.id = QStringLiteral("2012");
        mapper.name = QStringLiteral("User %1").arg(kMapper);
        m_login->setUser(kMapper, mapper);
        m_web = new PeerWeb(&m_peer, m_login, m_sync);
        // the requests on the wire are counted here
        m_web->server()->setRecordRequests(true);
        // the console's room: its welcome announcement kept in Polish only
        PeerLogin::User op;
        op.password = QStringLiteral("pw") + kOperator;
        op.number = op.id = QStringLiteral("2009");
        op.name = QStringLiteral("Operator");
        op.rights << QStringLiteral("Conferences");
        m_login->setUser(kOperator, op);
        auto *rooms = new PeerRooms(&m_peer);
        PeerRooms::Room board;
        board.id = QStringLiteral("1");
        board.number = QStringLiteral("801");
        board.name = QStringLiteral("Management board");
        board.welcomeSound = kRoomSound;
        rooms->addRoom(board);
        m_web->setAnnouncement(kRoomSound, QStringLiteral("pl"), PeerWeb::toneWav(523, 1500));
        QVERIFY(m_peer.listen(PbxPeer::Transport::SecureWebSocket));

        m_boxes = std::make_unique<BoxCloser>();
        m_controller = std::make_unique<Nimbletalker>();
        m_controller->mainFunction();
        const QString failure = logInAcceptingOwnCertificate(*m_controller, m_dir, m_peer.port(), kSender);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // a failed upload is tried again within milliseconds, not seconds
        m_controller->fileTransfers()->setRetryDelayUnit(20);
        QVERIFY(m_tiles.start(QString()));

        m_receiver = std::make_unique<JsonLineProgram>(QStringLiteral("receiver"));
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        QVERIFY(m_receiver->start({QStringLiteral("--receiver")}, env));
        const QJsonObject login = m_receiver->ask({{"do", "login"}, {"port", int(m_peer.port())}});
        QVERIFY2(login.value("failure").toString().isEmpty() && !login.contains("error"),
                 qPrintable(QJsonDocument(login).toJson()));
    }

    void cleanupTestCase()
    {
        m_tiles.releaseStalled();
        m_console.reset();
        m_receiver.reset();
        m_controller.reset();
        m_boxes.reset();
    }

    // A picture sent to a colleague goes up to the peer's file server once and arrives on the
    // colleague's program byte for byte; the sender's own copy comes down whole as well.
    void pictureReachesAnotherUser()
    {
        QImage image(720, 480, QImage::Format_RGB32);
        image.fill(QColor(30, 90, 150));
        for (int y = 0; y < image.height(); y += 3)
            image.setPixel((y * 7) % image.width(), y, qRgb(240, 200, 40));
        const QString source = m_dir.filePath(kPicture);
        QVERIFY(image.save(source));
        QFile sourceFile(source);
        QVERIFY(sourceFile.open(QIODevice::ReadOnly));
        const QString sha1 = QString::fromLatin1(QCryptographicHash::hash(sourceFile.readAll(), QCryptographicHash::Sha1).toHex());

        ChatterlyWindow *chat = m_controller->messagingWindow();
        chat->createNewMessagingTabFromContactList(kReceiverContact);
        SingleMessagingWidget *conversation = chat->conversation(kReceiverContact);
        QVERIFY(conversation);
        conversation->sendFile(source);

        QTRY_COMPARE_WITH_TIMEOUT(m_web->uploads(), 1, 30000);
        QJsonObject received;
        QVERIFY(QTest::qWaitFor([&] {
            received = m_receiver->ask({{"do", "file"}, {"name", kPicture}}).value("row").toObject();
            return available(received);
        }, 60000));
        QCOMPARE(received.value("sha1").toString(), sha1);
        QVERIFY(QFileInfo(received.value("path").toString()).fileName() == kPicture);
        QTRY_VERIFY_WITH_TIMEOUT(available(fileRow(kPicture)), 30000);
        QCOMPARE(fileRow(kPicture).value("sha1").toString(), sha1);
        QCOMPARE(m_web->uploads(), 1);
        const QJsonObject shot = m_receiver->ask({{"do", "shot"}});
        QVERIFY2(!shot.contains("error") && shot.value("clipped").toArray().isEmpty(),
                 qPrintable(QJsonDocument(shot).toJson()));
    }

    // A file from a folder whose name holds "&" goes like any other: chosen in the attach dialog,
    // which shows every file at first, it arrives on the colleague's program byte for byte.
    void fileFromAFolderWithAnAmpersand()
    {
        QString sha1;
        const QString source = makeFile(QStringLiteral("R&D/plan.pdf"), 150000, &sha1);
        QVERIFY(!source.isEmpty());
        SingleMessagingWidget *conversation = colleagueConversation();
        QVERIFY(conversation);
        QString filter;
        ModalScript dialog;
        dialog.then(ModalScript::on<QFileDialog>([&filter, source](QFileDialog *d) {
            filter = d->selectedNameFilter();
            d->selectFile(source);
            QTimer::singleShot(0, d, &QDialog::accept);
            return true;
        }));
        QTest::mouseClick(conversation->findChild<QPushButton *>(QStringLiteral("pushButtonAttach")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.done(), 10000);
        QCOMPARE(filter, QStringLiteral("All Files (*)"));
        QCOMPARE(arrivedSha1(QStringLiteral("plan.pdf")), sha1);
    }

    // A file's name reaches the colleague as the sender's bubble shows it, whatever it holds: a
    // line break or a tab (the file server keeps names as given and answers in lines, so they are
    // sent as a blank, and the user is shown so before the file goes), a blank at its end, a
    // leading dot, 255 bytes of Polish letters and quotes (cut alike on both sides to leave room
    // for the part file). A path with a NUL names no file (not the file whose name ends before
    // it): nothing goes, the user is told. Files chosen with the attach button or pasted (Ctrl+V)
    // into the editor.
    void namesSurviveTheRoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("sentAs"); // empty: nothing is sent
        QTest::newRow("line break") << QStringLiteral("two\nlines.txt") << false << QStringLiteral("two lines.txt");
        QTest::newRow("line break, pasted") << QStringLiteral("minutes\r\nfinal.odt") << true
                                            << QStringLiteral("minutes final.odt");
        QTest::newRow("tab") << QStringLiteral("tab\tbed.csv") << true << QStringLiteral("tab bed.csv");
        QTest::newRow("NUL") << QStringLiteral("nul%1byte.txt").arg(QChar(0)) << false << QString();
        QTest::newRow("blank at the end") << QStringLiteral("notes.txt ") << false << QStringLiteral("notes.txt ");
        QTest::newRow("leading dot") << QStringLiteral(".plan zespołu") << false << QStringLiteral(".plan zespołu");
        QString polish = QStringLiteral("Sprawozdanie „roczne” \"zażółć\" 'gęślą jaźń' ");
        while (QFile::encodeName(polish + QStringLiteral("Ł.pdf")).size() <= 255)
            polish += QStringLiteral("Ł");
        while (QFile::encodeName(polish + QStringLiteral(".pdf")).size() < 255)
            polish += QStringLiteral("x");
        polish += QStringLiteral(".pdf");
        QTest::newRow("255 bytes, Polish letters and quotes") << polish << true << polish;
    }
    void namesSurviveTheRoad()
    {
        QFETCH(QString, name);
        QFETCH(bool, pasted);
        QFETCH(QString, sentAs);
        QCOMPARE(QFile::encodeName(name).size() <= 255, true);
        static int serial = 0;
        const QString folder = QStringLiteral("names/%1/").arg(++serial);
        QString sha1;
        // a NUL ends the name where the file system reads it: the file up to there exists
        const QString onDisk = name.section(QChar(0), 0, 0);
        QVERIFY(!makeFile(folder + onDisk, 40000 + serial, &sha1).isEmpty());
        const QString source = m_dir.filePath(folder + name);
        SingleMessagingWidget *conversation = colleagueConversation();
        QVERIFY(conversation);
        QSignalSpy offered(conversation, &SingleMessagingWidget::uploadAttachedFile);

        // the boxes of this case are answered as the user does, not closed
        m_boxes.reset();
        auto reclose = qScopeGuard([this] { m_boxes = std::make_unique<BoxCloser>(); });
        ModalScript boxes;
        // the confirmation of the pasted names, or the name that is sent in place of the file's;
        // a name that is no file is told as such
        if (sentAs.isEmpty())
            boxes.then(ModalScript::press(QMessageBox::Ok, &boxes));
        else if (pasted || sentAs != name)
            boxes.then(ModalScript::press(pasted ? QMessageBox::Yes : QMessageBox::Ok, &boxes));
        if (pasted) {
            auto *data = new QMimeData;
            data->setUrls({QUrl::fromLocalFile(source)});
            QApplication::clipboard()->setMimeData(data);
            conversation->getTextEdit()->setFocus();
            QTest::keyClick(conversation->getTextEdit(), Qt::Key_V, Qt::ControlModifier);
        } else {
            conversation->sendFile(source);
        }
        QTRY_VERIFY_WITH_TIMEOUT(boxes.done(), 10000);
        const QStringList texts = boxes.texts();
        if (sentAs.isEmpty()) {
            QCOMPARE(texts.last(), QStringLiteral("Can't open file."));
            QCOMPARE(offered.count(), 0);
            return;
        }
        QCOMPARE(offered.count(), 1);
        if (!texts.isEmpty()) {
            // the name that goes, cut in its middle when long: the extension stays in sight
            const QString shown = texts.first().section(QLatin1Char('\n'), 2, 2);
            const int cut = shown.indexOf(QChar(0x2026));
            if (cut < 0)
                QCOMPARE(shown, sentAs);
            else
                QVERIFY2(sentAs.startsWith(shown.left(cut)) && sentAs.endsWith(shown.mid(cut + 1))
                             && shown.endsWith(QLatin1String(".pdf")),
                         qPrintable(shown));
        }
        // the sender's bubble names the file by its row's file, which arrives with that name
        QModelIndex bubble;
        QTRY_VERIFY_WITH_TIMEOUT((bubble = LinksFixture::rowWhere(conversation, AttLocalPathRole, source)).isValid(), 30000);
        const QString shownName = QFileInfo(bubble.data(DirectoryRole).toString()).fileName();
        if (shownName != sentAs)
            QVERIFY2(shownName.endsWith(QLatin1String(".pdf")) && sentAs.startsWith(shownName.chopped(4)),
                     qPrintable(shownName));
        const QJsonObject received = colleagueRow(shownName, available);
        QVERIFY2(available(received), qPrintable(QJsonDocument(received).toJson()));
        QCOMPARE(received.value("sha1").toString(), sha1);
        QCOMPARE(QFileInfo(received.value("path").toString()).fileName(), shownName);
    }

    // The file server refuses a file as too large, naming its limit: one request on the wire, the
    // sender's bubble says why and offers to send the file again, and the colleague learns that no
    // file comes. Sent again once the server takes it, the file arrives.
    void refusedFileSaysWhyAndGoesAgain()
    {
        QString sha1;
        const QString source = makeFile(QStringLiteral("specs.bin"), 120000, &sha1);
        QVERIFY(!source.isEmpty());
        SingleMessagingWidget *conversation = colleagueConversation();
        QVERIFY(conversation);
        const int before = uploadRequests();
        m_web->server()->queueAnswer(QLatin1String(kUploadPath), HttpsTestServer::status(413, "too large\nmax_file_mb=64\n"));
        conversation->sendFile(source);
        const QString reason = QStringLiteral("The file server refused the file as too large: it takes files of up to 64 MB.");
        const auto refused = [&] { return LinksFixture::rowWhere(conversation, AttFailureRole, reason); };
        QTRY_VERIFY_WITH_TIMEOUT(refused().isValid(), 30000);
        QCOMPARE(refused().data(AttStateRole).toInt(), int(ATT_FAILED));
        QCOMPARE(uploadRequests() - before, 1);

        // the bubble as the user reads it, in both looks
        ChatterlyWindow *chat = m_controller->messagingWindow();
        chat->resize(900, 620);
        chat->show();
        ConversationItemForm *form = LinksFixture::hover(conversation, refused());
        QVERIFY(form);
        const QString text = QTextDocumentFragment::fromHtml(form->text()).toPlainText();
        QVERIFY2(text.contains(QLatin1String("Can't upload file: specs.bin")) && text.contains(reason + QLatin1String(" Send again.")),
                 qPrintable(text));
        const QStringList clipped = shots(chat, QStringLiteral("pbxwebside-upload-refused"));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        const QJsonObject told = colleagueRow(QStringLiteral("specs.bin"), [](const QJsonObject &row) {
            return row.value("state").toInt() == ATT_FAILED_OTHER;
        });
        QCOMPARE(told.value("state").toInt(), int(ATT_FAILED_OTHER));

        QVERIFY(LinksFixture::clickOwnLink(conversation, refused(), QStringLiteral("##SEND_FILE_AGAIN##")));
        QCOMPARE(arrivedSha1(QStringLiteral("specs.bin")), sha1);
        QCOMPARE(uploadRequests() - before, 2);
    }

    // The file server fails three times, then keeps the file: it arrives after four requests.
    void serverFaultsThenStored()
    {
        QString sha1;
        const QString source = makeFile(QStringLiteral("report.bin"), 90000, &sha1);
        QVERIFY(!source.isEmpty());
        SingleMessagingWidget *conversation = colleagueConversation();
        QVERIFY(conversation);
        const int before = uploadRequests();
        for (int i = 0; i < 3; ++i)
            m_web->server()->queueAnswer(QLatin1String(kUploadPath), HttpsTestServer::status(500, "broken"));
        conversation->sendFile(source);
        QCOMPARE(arrivedSha1(QStringLiteral("report.bin")), sha1);
        QCOMPARE(uploadRequests() - before, 4);
    }

    // A position arrives while the tile server does not answer, and the program is killed before
    // it has drawn the map. Started again with the tile server up, once the user has given the
    // password it does not remember, it draws the map by itself.
    void mapOfAPositionAfterARestart()
    {
        const QString folder = m_dir.filePath(QStringLiteral("mapper"));
        QVERIFY(QDir().mkpath(folder));
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        m_tiles.setFallbackHandler([](const HttpsTestServer::Request &) {
            HttpsTestServer::Answer stalled = HttpsTestServer::file(QByteArray(1000, 'x'), "image/png");
            stalled.stallAfter = 0;
            return stalled;
        });
        QJsonObject map;
        {
            JsonLineProgram first(QStringLiteral("mapper"));
            QVERIFY(first.start({QStringLiteral("--mapper"), folder, m_tiles.baseUrl()}, env));
            const QJsonObject login = first.ask({{"do", "login"}, {"port", int(m_peer.port())}});
            QVERIFY2(login.value("failure").toString().isEmpty() && !login.contains("error"),
                     qPrintable(QJsonDocument(login).toJson()));
            m_sms->receiveLocation(kMapperColleague, kMapper, QStringLiteral("52.2297"), QStringLiteral("21.0122"));
            QVERIFY(QTest::qWaitFor([&] {
                map = first.ask({{"do", "map"}}).value("map").toObject();
                return map.value("found").toBool();
            }, 60000));
            first.kill();
        }
        // killed before the tiles came: no picture, or one drawn without them
        QVERIFY2(map.value("picture").toString().isEmpty() || !map.value("failure").toString().isEmpty(),
                 qPrintable(QJsonDocument(map).toJson()));
        m_tiles.releaseStalled();
        m_tiles.setFallbackHandler([](const HttpsTestServer::Request &) {
            QImage tile(256, 256, QImage::Format_RGB32);
            tile.fill(QColor(200, 30, 30));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            tile.save(&buffer, "PNG");
            return HttpsTestServer::file(png, "image/png");
        });

        JsonLineProgram second(QStringLiteral("mapper again"));
        QVERIFY(second.start({QStringLiteral("--mapper"), folder, m_tiles.baseUrl()}, env));
        second.ask({{"do", "password"}, {"password", QStringLiteral("pw") + kMapper}});
        const bool drawn = QTest::qWaitFor([&] {
            map = second.ask({{"do", "map"}}).value("map").toObject();
            return map.value("failure").toString().isEmpty() && map.value("corner").toString() == QLatin1String("#c81e1e");
        }, 90000);
        QVERIFY2(drawn, qPrintable(QJsonDocument(map).toJson()));
    }

    // A file a colleague sends comes in over a slow line: the bubble in the open conversation
    // shows how far it has come, and the note goes once the file is there. Both looks.
    void incomingFileShowsItsProgress()
    {
        const QString name = QStringLiteral("minutes 2026.pdf");
        const QString path = m_dir.filePath(name);
        QByteArray content(3 * 1024 * 1024, Qt::Uninitialized);
        for (int i = 0; i < content.size(); ++i)
            content[i] = char((i * 131) ^ (i >> 7));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();

        ChatterlyWindow *chat = m_controller->messagingWindow();
        chat->createNewMessagingTabFromContactList(kReceiverContact);
        SingleMessagingWidget *conversation = chat->conversation(kReceiverContact);
        QVERIFY(conversation);
        chat->resize(900, 620);
        chat->show();
        // 192 pieces of 16 KiB, one every 40 ms: about eight seconds
        m_web->setDownloadPace(16384, 40);
        const QJsonObject sent = m_receiver->ask({{"do", "send"}, {"path", path}});
        QVERIFY2(!sent.contains("error"), qPrintable(QJsonDocument(sent).toJson()));

        const auto row = [conversation, &name] { return newestFileRow(conversation, name); };
        // well under way, and still coming
        QTRY_VERIFY_WITH_TIMEOUT(row().data(TransferProgressRole).toInt() >= 20, 60000);
        auto *delegate = qobject_cast<ConversationItemDelegate *>(conversation->listView()->itemDelegateForColumn(0));
        QVERIFY(delegate);
        const QString bubble = delegate->manipulation()->createBubble(row());
        QVERIFY2(bubble.contains(QStringLiteral("(%1 %)").arg(row().data(TransferProgressRole).toInt())),
                 qPrintable(bubble));
        conversation->listView()->scrollToBottom();
        const QStringList clipped = shots(chat, QStringLiteral("pbxwebside-file-coming-in"));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String(", "))));

        QTRY_VERIFY_WITH_TIMEOUT(available(fileRow(name)), 60000);
        QTRY_VERIFY(!row().data(TransferProgressRole).isValid());
        QCOMPARE(fileRow(name).value("sha1").toString(),
                 QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex()));
        m_web->setDownloadPace(4096, 0);
        chat->close();
    }

    // A colleague sends pictures made to cost far more than they hold (a 38-byte GIF whose logical
    // screen is 65,281 pixels wide, the same with its frame at x=0, a PNG and a JPEG that declare
    // 60,000 x 60,000 pixels), a truncated one and a small valid one, through the peer's file
    // server. The conversation opens and paints while the GUI thread keeps answering, the process
    // holds no more than before, the refused ones are shown as files with their size and the
    // small one as its picture.
    void hostilePicturesInAConversation()
    {
        const QString folder = m_dir.filePath(QStringLiteral("hostile"));
        QVERIFY(QDir().mkpath(folder));
        // Every one sent as a picture: the GIFs under a PNG's name, as a program that marks any
        // file a picture sends them; the receiver goes by the bytes, not the name.
        QList<HostilePictures::Picture> pictures = HostilePictures::all();
        for (HostilePictures::Picture &p : pictures) {
            if (p.name.endsWith(QLatin1String(".gif")))
                p.name += QStringLiteral(".png");
        }
        ChatterlyWindow *chat = m_controller->messagingWindow();
        SingleMessagingWidget *conversation = colleagueConversation();
        QVERIFY(conversation);
        // the window's own cost is paid before the measure
        chat->resize(900, 620);
        chat->show();
        QVERIFY(NtTry::exposed(chat));
        QVERIFY(LoopWatch::waitUntilQuiet());
        chat->hide();

        const qint64 before = residentKb();
        QVERIFY(resetPeakResident());
        for (const HostilePictures::Picture &p : pictures) {
            const QString path = folder + QLatin1Char('/') + p.name;
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(p.bytes) == p.bytes.size());
            file.close();
            const QJsonObject sent = m_receiver->ask({{"do", "send"}, {"path", path}});
            QVERIFY2(!sent.contains("error"), qPrintable(QJsonDocument(sent).toJson()));
        }
        for (const HostilePictures::Picture &p : pictures)
            QTRY_VERIFY_WITH_TIMEOUT(available(fileRow(p.name)), 60000);

        // opened with every picture in it: the loop keeps turning while they are decoded
        LoopWatch loop;
        chat->show();
        conversation->listView()->scrollToBottom();
        auto *delegate = qobject_cast<ConversationItemDelegate *>(conversation->listView()->itemDelegateForColumn(0));
        QVERIFY(delegate);
        const auto rowOf = [conversation](const QString &name) { return newestFileRow(conversation, name); };
        const auto bubbleOf = [&rowOf, delegate](const QString &name) {
            const QModelIndex row = rowOf(name);
            return row.isValid() ? delegate->manipulation()->createBubble(row) : QString();
        };
        const QString placeholder = QStringLiteral("loading_1_24.png");
        for (const HostilePictures::Picture &p : pictures) {
            // the row has taken the finished download, and its picture is decided
            const auto settled = [&bubbleOf, &p, &placeholder] {
                const QString bubble = bubbleOf(p.name);
                return (bubble.contains(QLatin1String("##VIEW_FILE##")) || bubble.contains(QLatin1String("##SAVE_FILE##")))
                       && !bubble.contains(placeholder);
            };
            QTRY_VERIFY_WITH_TIMEOUT(settled(), 60000);
            const QString bubble = bubbleOf(p.name);
            if (p.shown) {
                QVERIFY2(bubble.contains(QLatin1String("<img src=\"file:")) && bubble.contains(QLatin1String("##VIEW_FILE##")),
                         qPrintable(bubble));
                continue;
            }
            // the file's icon, its name to save it and its size
            QVERIFY2(bubble.contains(QLatin1String("##SAVE_FILE##")) && !bubble.contains(QLatin1String("<img src=\"file:")),
                     qPrintable(bubble));
            const QString text = QTextDocumentFragment::fromHtml(bubble).toPlainText();
            QVERIFY2(text.contains(p.name), qPrintable(text));
            QCOMPARE(rowOf(p.name).data(SubTypeRole).toInt(), 1);
            QVERIFY2(text.contains(p.name + QStringLiteral(" (") + QLocale().formattedDataSize(p.bytes.size()) + QLatin1Char(')')),
                         qPrintable(text));
        }
        QVERIFY(LoopWatch::waitUntilQuiet());
        // the longest the GUI thread did not answer: one decode of what these pictures declare takes seconds
        QVERIFY2(loop.longestPauseMs() < 2000, qPrintable(QString::number(loop.longestPauseMs())));
        const qint64 grownKb = peakResidentKb() - before;
        QVERIFY2(grownKb < 50 * 1024, qPrintable(QStringLiteral("%1 kB more at the peak").arg(grownKb)));
        const QStringList clipped = shots(chat, QStringLiteral("pbxwebside-hostile-pictures"));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String(", "))));
        chat->close();
    }

    // A recorded call of the history: the player lists the web module's recordings of it and
    // downloads and plays the first (the peer's six-second tone), which can then be saved.
    void recordedCallPlays()
    {
        const int recorded = 10; // every fifth answered call; two recordings
        QVERIFY(m_sync->callRow(recorded).recorded);
        MainWindow *window = m_controller->standardWindow();
        PlayWidget *player = window->recordingsPlayer();
        window->onPlayRec(QString::number(recorded));
        QTRY_VERIFY_WITH_TIMEOUT(player->isVisible(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_web->recordingsServed(), 1, 30000);
        auto *save = player->findChild<QPushButton *>(QStringLiteral("pushButton_save"));
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), 30000);
        QCOMPARE(player->findChild<QTableWidget *>(QStringLiteral("tableWidget_recordings"))->rowCount(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(player->findChild<QLabel *>(QStringLiteral("label_timeDuration"))->text(),
                                  QStringLiteral("00:00:06"), 30000);
        const QStringList clipped = shots(player, QStringLiteral("pbxwebside-recording"));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        player->close();
    }

    // What the web side refuses, answered on the wire: requests without a valid token or session,
    // a file named with another hash or never stored, an upload larger than the limit (unread).
    void refusals_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("status");
        const QString token = m_controller->fileTransfers()->fileServerToken();
        const QString stored = m_web->storedNames().value(0);
        QTest::newRow("upload without a token") << QStringLiteral("POST /api/ntkr/upload_file.php?file_name=a&token=x "
                                                                  "HTTP/1.1\r\nContent-Length: 0") << 403;
        QTest::newRow("download with another hash")
            << QStringLiteral("GET /api/ntkr/download_file.php?file_name=%1&token=%2&hash=00 HTTP/1.1")
                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(stored)), token)
            << 404;
        QTest::newRow("download of a file never stored")
            << QStringLiteral("GET /api/ntkr/download_file.php?file_name=..%2Fetc&token=%1&hash=00 HTTP/1.1").arg(token)
            << 404;
        QTest::newRow("upload above the limit")
            << QStringLiteral("POST /api/ntkr/upload_file.php?file_name=a&token=%1 HTTP/1.1\r\nContent-Length: %2")
                   .arg(token)
                   .arg(qint64(PeerWeb::MaxFileMB + 1) * 1024 * 1024)
            << 413;
        QTest::newRow("recordings without a web token") << QStringLiteral("GET /gatrix/recordings_xml.php?uid=%1&id=10 "
                                                                          "HTTP/1.1").arg(token) << 403;
        QTest::newRow("recording without a session")
            << QStringLiteral("GET /gatrix/recording.php?call=10&lp=0&session_id=x HTTP/1.1") << 403;
        QTest::newRow("announcement without a token")
            << QStringLiteral("GET /api/ntkr/download_sound.php?token=x&sound=%1&lang=pl&format=wav HTTP/1.1").arg(kRoomSound)
            << 403;
        QTest::newRow("announcement never made")
            << QStringLiteral("GET /api/ntkr/download_sound.php?token=%1&sound=%2&lang=de&format=wav HTTP/1.1")
                   .arg(token, kRoomSound)
            << 500;
        QTest::newRow("announcement upload without a file")
            << QStringLiteral("POST /api/ntkr/upload_sound.php?token=%1&sound=%2&lang=pl&file=a.wav HTTP/1.1\r\n"
                              "Content-Length: 0").arg(token, kRoomSound)
            << 500;
        QTest::newRow("QR code without a web token") << QStringLiteral("GET /gatrix/download_qr_config.php?uid=x HTTP/1.1")
                                                     << 403;
    }

    void refusals()
    {
        QFETCH(QString, head);
        QFETCH(int, status);
        QSslSocket socket;
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_peer.port());
        // the peer answers in this thread: waited for with the event loop running
        QTRY_VERIFY_WITH_TIMEOUT(socket.isEncrypted(), 10000);
        socket.write(head.toLatin1() + "\r\nHost: 127.0.0.1\r\n\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(socket.canReadLine(), 10000);
        const QByteArray statusLine = socket.readLine();
        QCOMPARE(statusLine.split(' ').value(1).toInt(), status);
    }

    // The connection page shows the QR code the web module draws for the account.
    void qrCodeIsShown()
    {
        PreferencesWidget *preferences = m_controller->preferencesWindow();
        preferences->show();
        // the user chooses the connection page in the list of pages
        auto *pages = preferences->findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(NtTry::exposed(preferences));
        const QModelIndex connectionPage = pages->model()->index(0, 0);
        QCOMPARE(connectionPage.data().toString(), QStringLiteral("Connection with PBX"));
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, pages->visualRect(connectionPage).center());
        auto *label = preferences->findChild<QLabel *>(QStringLiteral("label_qr"));
        QTRY_VERIFY_WITH_TIMEOUT(!label->pixmap(Qt::ReturnByValue).isNull(), 30000);
        QVERIFY(preferences->findChild<QFrame *>(QStringLiteral("frame_qr"))->isVisibleTo(preferences));
        QVERIFY(label->pixmap(Qt::ReturnByValue).width() >= 100);
        const QStringList clipped = shots(preferences, QStringLiteral("pbxwebside-qrcode"));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        preferences->hide();
    }

    // The about box, opened from the main window's logo as a user does, asks the web module for
    // a newer version; the web module has none, and the box says so. The web module's certificate
    // is the PBX's own, which the user accepted for the link: the check trusts it as the link does
    // (no authority vouches for it).
    void aboutBoxSaysNoUpdate()
    {
        MainWindow *window = m_controller->standardWindow();
        AboutNimbletalker *about = m_controller->aboutDialog();
        QVERIFY(m_controller->updateCheck());
        window->show();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pushButton_korvel")), Qt::LeftButton);
        QTRY_VERIFY(about->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(about->updateText(), QStringLiteral("No update available"), 30000);
        const QStringList clipped = shots(about, QStringLiteral("pbxwebside-about-no-update"));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        about->close();
        window->hide();
    }

    // The PBX's book renames both users while each has the conversation with the other open: in
    // each program the tab, the header and the "Write to" line name the other user anew.
    void renameReachesBothPrograms()
    {
        const QString writeTo = SingleMessagingWidget::tr("Write to %1 ...");
        const auto receiverNames = [this] { return m_receiver->ask({{"do", "names"}}).value("names").toObject(); };
        const auto senderNames = [this] { return namesOfConversation(*m_controller, kReceiverContact); };
        QJsonObject before = receiverNames();
        QVERIFY2(!before.value("header").toString().isEmpty(), qPrintable(QJsonDocument(before).toJson()));
        before = senderNames();
        QVERIFY2(!before.value("header").toString().isEmpty(), qPrintable(QJsonDocument(before).toJson()));

        const QString senderName = QStringLiteral("Zofia Nowak-Wiśniewska");
        const QString receiverName = QStringLiteral("Łukasz Żółtowski-Renamed");
        m_sync->renameContact(kSenderContact.toInt(), senderName);
        m_sync->renameContact(kReceiverContact.toInt(), receiverName);
        m_sync->announceChange(PeerSync::Book);
        const auto named = [&writeTo](const QJsonObject &names, const QString &name) {
            return names.value("tab").toString() == name && names.value("header").toString() == name
                   && names.value("writeTo").toString() == writeTo.arg(name);
        };
        QJsonObject seen;
        QVERIFY2(QTest::qWaitFor([&] { return named(seen = receiverNames(), senderName); }, NtTry::limit(30000)),
                 qPrintable(QJsonDocument(seen).toJson()));
        QVERIFY2(QTest::qWaitFor([&] { return named(seen = senderNames(), receiverName); }, NtTry::limit(30000)),
                 qPrintable(QJsonDocument(seen).toJson()));
    }

    // An operator console edits a room's welcome announcements on the web module: the Polish one
    // comes down whole, the missing English one is told in plain words, a text synthesised and a
    // recorded file sent take their places at the PBX.
    void consoleRoomAnnouncements()
    {
        const QString opened = openConsoleAnnouncements(false);
        QVERIFY2(opened.isEmpty(), qPrintable(opened));

        const QString polish = m_dir.filePath(QStringLiteral("welcome-pl.wav"));
        const int served = m_web->announcementsServed();
        QCOMPARE(outcomeOf({{"do", "download"}, {"lang", "pl"}, {"path", polish}}),
                 QStringLiteral("Transfer completed successfully."));
        QCOMPARE(m_web->announcementsServed(), served + 1);
        QFile downloaded(polish);
        QVERIFY(downloaded.open(QIODevice::ReadOnly));
        QCOMPARE(sha1Of(downloaded.readAll()), sha1Of(m_web->announcement(kRoomSound, QStringLiteral("pl"))));

        const QString english = m_dir.filePath(QStringLiteral("welcome-en.wav"));
        m_console->ask({{"do", "announcements"}, {"lang", "en"}});
        QCOMPARE(outcomeOf({{"do", "download"}, {"lang", "en"}, {"path", english}}),
                 QStringLiteral("Download fail. There is no file for this announcement. Upload first."));
        QVERIFY(!QFile::exists(english));
        QCOMPARE(outcomeOf({{"do", "tts"}, {"lang", "en"}, {"text", "Welcome to the board meeting."}}),
                 QStringLiteral("Transfer completed successfully."));
        QVERIFY(m_web->announcement(kRoomSound, QStringLiteral("en")).startsWith("RIFF"));
        QCOMPARE(outcomeOf({{"do", "download"}, {"lang", "en"}, {"path", english}}),
                 QStringLiteral("Transfer completed successfully."));
        QVERIFY(QFileInfo(english).size() > 1000);

        const QByteArray recorded = PeerWeb::toneWav(880, 1200);
        const QString upload = m_dir.filePath(QStringLiteral("recorded.wav"));
        QFile file(upload);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(recorded) == recorded.size());
        file.close();
        m_console->ask({{"do", "announcements"}, {"lang", "pl"}});
        QCOMPARE(outcomeOf({{"do", "upload"}, {"lang", "pl"}, {"path", upload}}),
                 QStringLiteral("Transfer completed successfully."));
        QCOMPARE(sha1Of(m_web->announcement(kRoomSound, QStringLiteral("pl"))), sha1Of(recorded));

        consoleShot();
    }

    // A room's announcements when the web module or the disk does not play along, as the operator
    // meets them on the room's settings: the module's error answers, a status it should not send,
    // a connection closed unanswered or cut short, garbage instead of HTTP, a redirect to itself, a
    // sound far beyond the bound, words without end, a folder that refuses the file and a disk that
    // fills up (small file systems of the test's own). Each ends with the words the form shows; the
    // room's sound at the PBX stays as it was, and a download leaves nothing in the folder chosen.
    void consoleAnnouncementFaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("words");
        const QString downServer = QStringLiteral("Download fail. Server error. Try Again later.");
        const QString downNetwork = QStringLiteral("Download fail. Network error. Try Again later.");
        const QString upServer = QStringLiteral("Upload fail. Server error. Try Again later.");
        const QString upNetwork = QStringLiteral("Upload fail. Network error. Try Again later.");
        QTest::newRow("download, error words") << "download" << "errorwords" << downServer;
        QTest::newRow("download, not found") << "download" << "404" << downNetwork;
        QTest::newRow("download, cut short") << "download" << "cut" << downNetwork;
        QTest::newRow("download, text instead of sound") << "download" << "text" << downServer;
        QTest::newRow("download, names a length far beyond the bound")
            << "download" << "huge" << "Download fail. The server sent more than announced.";
        QTest::newRow("download, read-only folder")
            << "download" << "ro" << "Download fail. The folder %1 does not allow the file to be written.";
        QTest::newRow("download, disk fills")
            << "download" << "full" << "Download fail. The disk is full: the folder %1 has no room for the file.";
        QTest::newRow("upload, its error number") << "upload" << "error3" << upServer;
        QTest::newRow("upload, closed unanswered") << "upload" << "closed" << upNetwork;
        QTest::newRow("text to speech, garbage instead of HTTP") << "tts" << "garbage" << upNetwork;
        QTest::newRow("text to speech, redirect to itself") << "tts" << "loop" << upNetwork;
        QTest::newRow("text to speech, words without end") << "tts" << "endless" << upServer;
    }
    void consoleAnnouncementFaults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        QFETCH(QString, words);
        if (!m_console || m_console->ask({{"do", "state"}}).value("state").toObject().value("available") != true) {
            const QString opened = openConsoleAnnouncements(false);
            QVERIFY2(opened.isEmpty(), qPrintable(opened));
        }
        m_console->ask({{"do", "announcements"}, {"lang", "pl"}});
        const QByteArray before = m_web->announcement(kRoomSound, QStringLiteral("pl"));
        QVERIFY(!before.isEmpty());

        static int serial = 0;
        const QString folder = m_dir.filePath(QStringLiteral("announcement-faults-%1").arg(++serial));
        QVERIFY(QDir().mkpath(folder));
        std::function<void()> unmount = [] {};
        if (fault == QLatin1String("ro") || fault == QLatin1String("full")) {
            if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                           QStringLiteral("size=1m"), QStringLiteral("tmpfs"), folder})
                != 0)
                QSKIP("a small file system of the test's own needs the right to mount one");
            unmount = [folder] { QProcess::execute(QStringLiteral("umount"), {folder}); };
            if (fault == QLatin1String("ro"))
                QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}), 0);
        }
        const auto unmounted = qScopeGuard([&unmount] { unmount(); });

        const QString path = kind == QLatin1String("download") ? QStringLiteral("/api/ntkr/download_sound.php")
                             : kind == QLatin1String("upload") ? QStringLiteral("/api/ntkr/upload_sound.php")
                                                                : QStringLiteral("/api/ntkr/synthesize_sound.php");
        // the module's answer to the one request; the disk's faults meet the module's own sound
        HttpsTestServer::Answer answer = HttpsTestServer::file(PeerWeb::toneWav(440, 1500), "audio/x-wav");
        bool queued = true;
        if (fault == QLatin1String("errorwords")) {
            answer = HttpsTestServer::status(500, "ERROR= 2 ");
        } else if (fault == QLatin1String("404")) {
            answer = HttpsTestServer::status(404, "not here");
        } else if (fault == QLatin1String("cut")) {
            answer.dropAfter = 1000;
        } else if (fault == QLatin1String("text")) {
            answer = HttpsTestServer::file("hello", "text/plain");
        } else if (fault == QLatin1String("huge")) {
            answer.declaredLength = qint64(1) << 50;
            answer.stallAfter = 4000;
        } else if (fault == QLatin1String("full")) {
            answer = HttpsTestServer::file(PeerWeb::toneWav(440, 1500) + QByteArray(2 * 1024 * 1024, '\x22'), "audio/x-wav");
        } else if (fault == QLatin1String("ro")) {
            queued = false;
        } else if (fault == QLatin1String("error3")) {
            answer = HttpsTestServer::status(500, "error=3");
        } else if (fault == QLatin1String("closed")) {
            answer.closeUnanswered = true;
        } else if (fault == QLatin1String("garbage")) {
            answer.raw = "\x16\x03 no answer of HTTP\r\n\r\n";
        } else if (fault == QLatin1String("loop")) {
            answer = HttpsTestServer::redirect(m_web->baseUrl() + path + QStringLiteral("?again=1"));
        } else if (fault == QLatin1String("endless")) {
            answer = HttpsTestServer::file(QByteArray(8 * 1024 * 1024, 'x'), "text/plain");
            answer.noLength = true;
        }
        // twice: a request whose kept-alive connection was closed unanswered is sent once more,
        // and it meets the fault again
        if (queued) {
            m_web->server()->queueAnswer(path, answer);
            m_web->server()->queueAnswer(path, answer);
        }
        const auto unqueued = qScopeGuard([this, path] { m_web->server()->clearQueued(path); });

        QJsonObject command{{"do", kind}, {"lang", "pl"}};
        if (kind == QLatin1String("download")) {
            command.insert("path", folder + QStringLiteral("/welcome.wav"));
        } else if (kind == QLatin1String("upload")) {
            const QString recorded = folder + QStringLiteral("/recorded.wav");
            QFile file(recorded);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(PeerWeb::toneWav(880, 800)) > 0);
            command.insert("path", recorded);
        } else {
            command.insert("text", QStringLiteral("Welcome & good morning #1"));
        }
        if (words.contains(QLatin1String("%1")))
            words = words.arg(QDir::toNativeSeparators(folder));
        QCOMPARE(outcomeOf(command), words);
        m_web->server()->releaseStalled();
        QCOMPARE(sha1Of(m_web->announcement(kRoomSound, QStringLiteral("pl"))), sha1Of(before));
        if (kind == QLatin1String("download"))
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
        const QJsonObject state = m_console->ask({{"do", "state"}}).value("state").toObject();
        QVERIFY2(state.value("boxes").toArray().isEmpty(), QJsonDocument(state).toJson().constData());
    }

    // the same settings in the dark look, with the outcome of a download
    void consoleRoomAnnouncementsDark()
    {
        const QString opened = openConsoleAnnouncements(true);
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        QCOMPARE(outcomeOf({{"do", "download"}, {"lang", "pl"}, {"path", m_dir.filePath(QStringLiteral("dark-pl.wav"))}}),
                 QStringLiteral("Transfer completed successfully."));
        consoleShot();
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--receiver") == 0)
        return runProgram<Receiver>(argc, argv);
    if (argc > 3 && qstrcmp(argv[1], "--mapper") == 0)
        return runProgram<Mapper>(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--console") == 0) {
        // the console fills its screen: an operator's desk screen of its own, not the 800 by 600
        // of the headless platform
        OwnXServer screen(false, "1280x1024x24");
        if (!screen.isReady()) {
            std::fprintf(stderr, "no X server of our own could be started (Xvfb 1280x1024)\n");
            return 3;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
        return runProgram<Console>(argc, argv);
    }
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    TestPbxWebSide test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pbxwebside.moc"
