#include "buildpaths.h"
#include "freezingrelay.h"
#include "modalscript.h"
#include "ownxserver.h"
#include "programhome.h"
#include "sendlogwidget.h"
#include "singleinstance.h"
#include "startup.h"
#include "tiedprocess.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char *const kPlay = "--play-ending-program";

// <self> --play-ending-program <instance> <mail server port>
int playEndingProgram(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Nimbletalker_") + QString::fromLocal8Bit(argv[2]));
    const QString name = QCoreApplication::applicationName();
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("SendLogs"));
        settings.setValue(QStringLiteral("SmtpServer"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("SmtpPort"), QString::fromLocal8Bit(argv[3]).toInt());
        settings.setValue(QStringLiteral("Sender"), QStringLiteral("reports@example.test"));
        settings.setValue(QStringLiteral("SupportAddress"), QStringLiteral("support@example.test"));
    }
    SingleInstance guard;
    bool handedOver = false;
    if (!guard.lockOrReach(name, QCoreApplication::arguments(), SingleInstance::endWaitMs, &handedOver) ||
        handedOver)
        return 3;
    guard.listen(name);
    QObject::connect(&guard, &SingleInstance::killMe, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    auto *dialog = new SendLogWidget;
    dialog->show();
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Yes, &script));
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_sendMsg"))->click();
    std::fputs("sending\n", stdout);
    std::fflush(stdout);

    const int rc = app.exec();
    guard.release();
    std::fputs("ending\n", stdout);
    std::fflush(stdout);
    // held here until the test's later start is waiting for this process
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 4;
    delete dialog;
    return rc;
}
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    const QString m_program = BuildPaths::binaryDir() + QStringLiteral("/nimbletalker");
    QList<TiedProcess *> m_processes;

    QString logText(const QString &appName) const
    {
        return ProgramHome::dataFileText(m_home.path(), appName, QStringLiteral("chatterlyLog.log"));
    }

    TiedProcess *start(const QStringList &args, const QString &workingFolder = QString())
    {
        auto *p = new TiedProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (!workingFolder.isEmpty())
            p->setWorkingDirectory(workingFolder);
        p->start(m_program, args);
        m_processes << p;
        return p;
    }

    // what the last wait that failed was waiting for
    QByteArray m_why;

    // the last lines of an instance's log, for a wait that failed
    QByteArray logTail(const QString &appName) const
    {
        return (QStringLiteral("; the log of %1 ends:\n").arg(appName) + logText(appName).right(3000)).toUtf8();
    }

    // waits for a line in an instance's log, which the program writes once the event happened
    bool logShows(const QString &appName, const QString &line)
    {
        if (QTest::qWaitFor([&] { return logText(appName).contains(line); }, TiedProcess::kEventLimitMs))
            return true;
        m_why = "no \"" + line.toUtf8() + "\" in the log" + logTail(appName);
        return false;
    }

    // a start that ends by itself with success
    bool endsWell(TiedProcess *p)
    {
        if (!p->waitForEnd()) {
            m_why = p->whyNotEnded();
            return false;
        }
        m_why = QStringLiteral("`%1 %2` ended with %3 (%4)")
                    .arg(p->program(), p->arguments().join(QLatin1Char(' ')))
                    .arg(p->exitCode())
                    .arg(p->exitStatus() == QProcess::NormalExit ? QStringLiteral("its own end") : QStringLiteral("a crash"))
                    .toUtf8();
        return p->succeeded();
    }

    // starts the program and waits until it is the running instance of that name
    bool startRunning(const QString &instance, TiedProcess **process)
    {
        const QString app = QStringLiteral("Nimbletalker_") + instance;
        const int before = logText(app).count(QLatin1String("Listening for:"));
        *process = start({QStringLiteral("-instance"), instance});
        if (QTest::qWaitFor([&] { return logText(app).count(QLatin1String("Listening for:")) > before; },
                            TiedProcess::kEventLimitMs))
            return true;
        m_why = "the program never listened for later starts" + logTail(app);
        return false;
    }

    static bool serverAnswers(const QString &appName)
    {
        QLocalSocket s;
        s.connectToServer(SingleInstance::serverName(appName));
        return s.waitForConnected(1000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(QFileInfo::exists(m_program));
        ProgramHome::use(m_home.path());
    }

    void cleanupTestCase()
    {
        for (TiedProcess *p : qAsConst(m_processes))
            p->end(SIGKILL);
    }

    void serverNameIsPerUser()
    {
        const QString name = SingleInstance::serverName(QStringLiteral("Nimbletalker"));
        QVERIFY(name.startsWith(m_home.path() + QStringLiteral("/run/")));
        QVERIFY(name.endsWith(QStringLiteral("/Nimbletalker-") + QString::number(::getuid())));
    }

    void handleArgs_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("confs");
        QTest::addColumn<int>("kills");
        QTest::addColumn<QStringList>("numbers");
        const QString prog = QStringLiteral("/opt/nt/nimbletalker");
        QTest::newRow("program path alone") << QStringList{prog} << QStringList() << 0 << QStringList();
        QTest::newRow("tel:201") << QStringList{prog, "tel:201"} << QStringList() << 0 << QStringList{"201"};
        QTest::newRow("-tel:201") << QStringList{prog, "-tel:201"} << QStringList() << 0 << QStringList{"201"};
        QTest::newRow("tel 201") << QStringList{prog, "tel", "201"} << QStringList() << 0 << QStringList{"201"};
        QTest::newRow("callto:201") << QStringList{prog, "callto:201"} << QStringList() << 0 << QStringList{"201"};
        QTest::newRow("sip:201") << QStringList{prog, "sip:201"} << QStringList() << 0 << QStringList{"201"};
        QTest::newRow("-tel last") << QStringList{prog, "-tel"} << QStringList() << 0 << QStringList();
        QTest::newRow("no dial string") << QStringList{prog, "tel:201&x"} << QStringList() << 0 << QStringList();
        QTest::newRow("-acf=tel.cfg is a path") << QStringList{prog, "-acf=tel.cfg"} << QStringList{"tel.cfg"}
                                                << 0 << QStringList();
        QTest::newRow("-acf path") << QStringList{prog, "-acf", "/a.cfg"} << QStringList{"/a.cfg"} << 0
                                   << QStringList();
        QTest::newRow("-kill") << QStringList{prog, "-kill"} << QStringList() << 1 << QStringList();
    }
    void handleArgs()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, confs);
        QFETCH(int, kills);
        QFETCH(QStringList, numbers);
        SingleInstance guard;
        QSignalSpy conf(&guard, &SingleInstance::readNewConfFromIniFile);
        QSignalSpy kill(&guard, &SingleInstance::killMe);
        QSignalSpy call(&guard, &SingleInstance::callToProtocolNumber);
        guard.handleArgs(args);
        QStringList gotConfs, gotNumbers;
        for (const QList<QVariant> &c : qAsConst(conf))
            gotConfs << c.at(0).toString();
        for (const QList<QVariant> &c : qAsConst(call))
            gotNumbers << c.at(0).toString();
        QCOMPARE(gotConfs, confs);
        QCOMPARE(kill.count(), kills);
        QCOMPARE(gotNumbers, numbers);
    }

    // two starts that connect before the running one reads: both lists arrive, whole
    void handOverInProcess()
    {
        const QString name = QStringLiteral("tst_inprocess");
        SingleInstance running;
        running.listen(name);
        QVERIFY(running.isListening());
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(SingleInstance::serverName(name)).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0077), 0);

        QSignalSpy connections(&running, &SingleInstance::newInstance);
        QSignalSpy calls(&running, &SingleInstance::callToProtocolNumber);
        QSignalSpy confs(&running, &SingleInstance::readNewConfFromIniFile);
        // the running program has a window to show for a start that asks for nothing else
        int windowRequests = 0;
        connect(
            &running, &SingleInstance::showWindowRequested, this,
            [&windowRequests](bool *shown) {
                ++windowRequests;
                *shown = true;
            },
            Qt::DirectConnection);
        // the later starts run here too: the running one answers them from a thread of its own
        QThread serving;
        running.moveToThread(&serving);
        serving.start();
        SingleInstance second, third, plain;
        bool shown = true;
        QVERIFY(second.hasPrevious(name, {QStringLiteral("p"), QStringLiteral("tel:201")}, &shown));
        QVERIFY(!shown);
        QVERIFY(third.hasPrevious(name, {QStringLiteral("p"), QStringLiteral("-acf"), QStringLiteral("/x y.cfg")},
                                  &shown));
        QVERIFY(!shown);
        QVERIFY(plain.hasPrevious(name, {QStringLiteral("p")}, &shown));
        QVERIFY(shown);
        QTRY_COMPARE(connections.count(), 3);
        QTRY_COMPARE(calls.count() + confs.count(), 2);
        QCOMPARE(calls.at(0).at(0).toString(), QStringLiteral("201"));
        QCOMPARE(confs.at(0).at(0).toString(), QStringLiteral("/x y.cfg"));
        QCOMPARE(windowRequests, 1);

        // nobody to show a window: the later start learns it
        QObject::disconnect(&running, &SingleInstance::showWindowRequested, this, nullptr);
        QVERIFY(plain.hasPrevious(name, {QStringLiteral("p")}, &shown));
        QVERIFY(!shown);

        QMetaObject::invokeMethod(&running, [&running] { running.moveToThread(qApp->thread()); },
                                  Qt::BlockingQueuedConnection);
        serving.quit();
        serving.wait();
        running.release();
        QVERIFY(!running.isListening());
        QVERIFY(!second.hasPrevious(name, {QStringLiteral("p")}));
    }

    // A later start waits for the running one's answer while the whole process stands still (a
    // busy machine): the answer that came meanwhile is read when the process runs again, not taken
    // for silence. A running one that stays silent is still left after the answer's wait, its
    // window taken for not shown.
    void stalledStartKeepsTheAnswer_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << true;
        QTest::newRow("silent") << false;
    }
    void stalledStartKeepsTheAnswer()
    {
        QFETCH(bool, answered);
        const QString name = QStringLiteral("tst_stalled");
        const QString behind = QStringLiteral("tst_stalled_behind");
        SingleInstance running;
        running.listen(behind);
        QVERIFY(running.isListening());
        connect(
            &running, &SingleInstance::showWindowRequested, this, [](bool *shown) { *shown = true; },
            Qt::DirectConnection);
        // the running one answers from a thread of its own, the later start waits on this one
        QThread serving;
        running.moveToThread(&serving);
        serving.start();
        const auto back = qScopeGuard([&] {
            QMetaObject::invokeMethod(&running, [&running] { running.moveToThread(qApp->thread()); },
                                      Qt::BlockingQueuedConnection);
            serving.quit();
            serving.wait();
            running.release();
        });
        // the relay stops this process once the running one's answer is there, and passes it
        // while the process stands still for twice the answer's wait (or never)
        FreezingRelay relay;
        FreezingRelay::Options stop;
        stop.during = answered ? 64 : 0;
        stop.freezeMs = 2 * SingleInstance::answerWaitMs;
        stop.silent = !answered;
        QVERIFY(relay.startLocal(SingleInstance::serverName(name), SingleInstance::serverName(behind), stop));
        SingleInstance later;
        bool shown = !answered;
        QVERIFY(later.hasPrevious(name, {QStringLiteral("p")}, &shown));
        WAIT_VERIFY2(relay.woke(), "the relay never stopped and woke the process");
        QCOMPARE(shown, answered);
    }

    void twoProcessesHandOver()
    {
        const QString app = QStringLiteral("Nimbletalker_ho");
        TiedProcess *running = nullptr;
        QVERIFY2(startRunning(QStringLiteral("ho"), &running), m_why);

        QVERIFY2(endsWell(start({QStringLiteral("-instance"), QStringLiteral("ho"), QStringLiteral("tel:201")})), m_why);
        QVERIFY2(logShows(app, QStringLiteral("\"MAM zadzwonic pod podany numer (protokol TEL):\" \"201\"")), m_why);

        // a relative file names one of the folder the later start was started in
        QVERIFY2(endsWell(start({QStringLiteral("-instance"), QStringLiteral("ho"), QStringLiteral("-acf=tel.cfg")},
                                m_home.path())),
                 m_why);
        QVERIFY2(logShows(app, QStringLiteral("MAM plik conf: \"%1/tel.cfg\"").arg(m_home.path())), m_why);
        QVERIFY(!logText(app).contains(QLatin1String("(protokol TEL):\" \"tel.cfg\"")));

        // a plain second start brings the running program's window forward and ends silently
        QVERIFY2(endsWell(start({QStringLiteral("-instance"), QStringLiteral("ho")})), m_why);
        QVERIFY2(logShows(app, QStringLiteral("Nimbletalker::bringWindowForward")), m_why);
        QVERIFY(logText(app).contains(QLatin1String("it shows its window - closing Nimbletalker")));
        QVERIFY(!logText(app).contains(QLatin1String("Previous instance detected, so closing Nimbletalker!")));
        QCOMPARE(running->state(), QProcess::Running);

        QVERIFY2(endsWell(start({QStringLiteral("-instance"), QStringLiteral("ho"), QStringLiteral("-kill")})), m_why);
        QVERIFY2(endsWell(running), m_why);
        QVERIFY(!serverAnswers(app));
    }

    // A running instance that cannot show a window (here: a bare guard of this test): the later
    // start says that the program is open already, in the program's own font, in a box on the X
    // server that waits for the user; the user's Enter ends that start.
    void plainStartWhoseWindowCannotBeShownWarns()
    {
        // The box takes the keyboard, and the Enter goes to whatever window has it: on the X server
        // the suite's window tests share (which hold it one at a time) the box would take theirs,
        // and their keys would reach it. The box and the keys have an X server of their own.
        const QByteArray sharedDisplay = qgetenv("DISPLAY");
        const QByteArray sharedAuthority = qgetenv("XAUTHORITY");
        const auto backToShared = qScopeGuard([&sharedDisplay, &sharedAuthority] {
            const auto restore = [](const char *variable, const QByteArray &value) {
                if (value.isNull())
                    qunsetenv(variable);
                else
                    qputenv(variable, value);
            };
            restore("DISPLAY", sharedDisplay);
            restore("XAUTHORITY", sharedAuthority);
        });
        OwnXServer own(true);
        QVERIFY2(own.isReady(), "no X server of the test's own could be started (Xvfb with openbox)");
        const QString app = QStringLiteral("Nimbletalker_nowin");
        SingleInstance running;
        running.listen(app);
        QVERIFY(running.isListening());
        auto *plain = new TiedProcess(this);
        plain->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        plain->setProcessEnvironment(environment);
        plain->start(m_program, {QStringLiteral("-instance"), QStringLiteral("nowin")});
        m_processes << plain;
        QVERIFY2(logShows(app, QStringLiteral("Previous instance detected, so closing Nimbletalker!")), m_why);
        const QString log = logText(app);
        const int font = log.indexOf(QLatin1String("Global font is :"));
        QVERIFY2(font >= 0 && font < log.indexOf(QLatin1String("Previous instance detected")), qPrintable(log));
        // its box is mapped on the X server, and the process is still there after that; a search
        // that ends without the box is made again (xdotool ends on an X error when a window goes
        // while it reads the window's name, and that is what the last search says)
        QByteArray box;
        QByteArray searchSaid;
        const auto boxShown = [&] {
            TiedProcess search;
            search.start(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--pid"), QString::number(plain->processId()), QStringLiteral("--name"),
                          QStringLiteral("^Nimbletalker already opened$")});
            if (!search.waitForEnd()) {
                searchSaid = search.whyNotEnded();
                return false;
            }
            box = search.readAllStandardOutput().trimmed().split('\n').value(0);
            searchSaid = "exit code " + QByteArray::number(search.exitCode()) + ", " + search.readAllStandardError();
            return !box.isEmpty();
        };
        WAIT_VERIFY2(boxShown(), ("no box of the later start; the last search: " + searchSaid).constData());
        QCOMPARE(plain->state(), QProcess::Running);
        // the user's Enter on the box ends the later start
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                                              QString::fromLatin1(box)}),
                 0);
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}), 0);
        QVERIFY2(endsWell(plain), m_why);
        running.release();
    }

    void callWithoutRunningInstanceEndsSilently()
    {
        QVERIFY2(endsWell(start({QStringLiteral("-instance"), QStringLiteral("none"), QStringLiteral("tel:201")})), m_why);
        const QString log = logText(QStringLiteral("Nimbletalker_none"));
        QVERIFY(log.contains(QLatin1String("Checking for previous instance...")));
        QVERIFY(!log.contains(QLatin1String("Listening for:")));
    }

    void cleanRegRemovesEveryInstanceSettings()
    {
        const QString folder = m_home.path() + QStringLiteral("/cfg/Korvel/");
        QDir().mkpath(folder);
        const QStringList files{"Nimbletalker.conf", "Nimbletalker_x.conf", "Other.conf"};
        for (const QString &f : files) {
            QFile file(folder + f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[User]\ndarkMode=true\n");
        }
        QVERIFY2(endsWell(start({QStringLiteral("-instance"), QStringLiteral("cr"), QStringLiteral("-cleanReg")})), m_why);
        QVERIFY(!QFile::exists(folder + files.at(0)));
        QVERIFY(!QFile::exists(folder + files.at(1)));
        QVERIFY(QFile::exists(folder + files.at(2)));
        QVERIFY(!logText(QStringLiteral("Nimbletalker_cr")).contains(QLatin1String("Checking for previous")));
    }

    // this process plays the instance that ends with the restart code
    void restartComesUpAsTheRunningInstance()
    {
        const QString app = QStringLiteral("Nimbletalker_rs");
        SingleInstance old;
        old.listen(app);
        QVERIFY(old.isListening());
        QSignalSpy reached(&old, &SingleInstance::newInstance);

        QVERIFY(StartUp::restart(old, m_program, {m_program, QStringLiteral("-instance"), QStringLiteral("rs")}));
        QVERIFY2(logShows(app, QStringLiteral("Listening for:")), m_why);
        QCOMPARE(reached.count(), 0);
        QVERIFY(!logText(app).contains(QLatin1String("Previous instance detected")));

        SingleInstance probe;
        QVERIFY(probe.hasPrevious(app, {m_program, QStringLiteral("-kill")}));
        WAIT_VERIFY2(!serverAnswers(app), ("the restarted program did not end" + logTail(app)).constData());
        QVERIFY(logText(app).contains(QLatin1String("Nimbletalker::killMeFunction")));
    }

    // The program ends while a log mail waits on a mail server that accepts and never answers:
    // the process ends at once instead of waiting for the server, and a start made while it is
    // still ending waits for it and then comes up as the running instance, never beside it. The
    // ending process is this test's executable started again (the "Send Logs" dialog and the
    // guard, ending as the program does); the kill request and the later start are the program.
    void endsAtOnceAndALaterStartWaitsForIt()
    {
        const QString instance = QStringLiteral("qm");
        const QString app = QStringLiteral("Nimbletalker_") + instance;
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> held;
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *s = silent.nextPendingConnection())
                held << s;
        });

        auto *ending = new TiedProcess(this);
        // its warnings too: they say how its mail ended
        ending->setProcessChannelMode(QProcess::MergedChannels);
        ending->start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(kPlay), instance, QString::number(silent.serverPort())});
        m_processes << ending;
        QByteArray said;
        connect(ending, &QProcess::readyReadStandardOutput, this, [&] { said += ending->readAllStandardOutput(); });
        WAIT_VERIFY2(said.contains("sending"), "the ending program never began to send its mail");
        WAIT_VERIFY2(held.size() == 1, "the mail never reached the silent server");

        QVERIFY2(endsWell(start({QStringLiteral("-instance"), instance, QStringLiteral("-kill")})), m_why);
        WAIT_VERIFY2(said.contains("\nending\n"), "the kill request did not end the program's event loop");

        TiedProcess *later = start({QStringLiteral("-instance"), instance, QStringLiteral("-noUpdate")});
        QVERIFY2(logShows(app, QStringLiteral("waiting for the earlier process to end")), m_why);
        QVERIFY(!logText(app).contains(QLatin1String("Listening for:")));
        QVERIFY(!logText(app).contains(QLatin1String("Previous instance detected")));

        // The mail still waits on the server: letting the windows go ends it and the process at
        // once. Waiting for the server instead would take the mail's response time-out (30 s),
        // which the mail's end would then name instead of the cancel.
        ending->write("go\n");
        QVERIFY2(endsWell(ending), m_why);
        said += ending->readAllStandardOutput();
        QVERIFY2(said.contains("was cancelled"), said.constData());
        QVERIFY2(!said.contains("did not answer in time"), said.constData());
        WAIT_COMPARE(held.first()->state(), QAbstractSocket::UnconnectedState);

        QVERIFY2(logShows(app, QStringLiteral("Listening for:")), m_why);
        QVERIFY(logText(app).contains(QLatin1String("the earlier process has ended after")));
        QCOMPARE(later->state(), QProcess::Running);

        QVERIFY2(endsWell(start({QStringLiteral("-instance"), instance, QStringLiteral("-kill")})), m_why);
        QVERIFY2(endsWell(later), m_why);
    }

    // started from another folder, the program finds its translation beside itself
    void translationFoundBesideTheProgram()
    {
        TiedProcess *p = start({QStringLiteral("-instance"), QStringLiteral("lang"), QStringLiteral("-l=pl"),
                                QStringLiteral("-kill")},
                               m_home.path());
        QVERIFY2(p->waitForEnd(), p->whyNotEnded());
        QVERIFY(logText(QStringLiteral("Nimbletalker_lang"))
                    .contains(QLatin1String("Ladowanie tlumaczen do jezyka: \"pl\" z wynikiem: true")));
    }
};

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], kPlay) == 0)
        return playEndingProgram(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_singleinstance.moc"
