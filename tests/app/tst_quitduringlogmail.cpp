// Quitting while a log mail waits on a mail server that accepts and never answers: the process
// ends at once instead of waiting for the server, and a start made while it is still ending
// waits for it and then comes up as the running instance, never beside it.
//
// The ending process is this test's own executable started a second time: it holds the
// program's single-instance guard and sends through the "Send Logs" dialog, and ends as the
// program does (it stops serving later starts, then lets its windows go). The kill request and
// the later start are the program itself.

#include "modalscript.h"
#include "programhome.h"
#include "sendlogwidget.h"
#include "singleinstance.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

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

class TestQuitDuringLogMail : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    const QString m_program = QStringLiteral(NT_BINARY_DIR "/nimbletalker");
    const QString m_instance = QStringLiteral("qm");
    QList<QProcess *> m_processes;

    QString log() const
    {
        return ProgramHome::dataFileText(m_home.path(), QStringLiteral("Nimbletalker_") + m_instance,
                                         QStringLiteral("chatterlyLog.log"));
    }

    QProcess *start(const QString &program, const QStringList &args)
    {
        auto *p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(program, args);
        m_processes << p;
        return p;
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
        for (QProcess *p : qAsConst(m_processes)) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    void endsAtOnceAndALaterStartWaitsForIt()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> held;
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *s = silent.nextPendingConnection())
                held << s;
        });

        QProcess *ending = start(QCoreApplication::applicationFilePath(),
                                 {QString::fromLatin1(kPlay), m_instance, QString::number(silent.serverPort())});
        QByteArray said;
        connect(ending, &QProcess::readyReadStandardOutput, this, [&] { said += ending->readAllStandardOutput(); });
        QTRY_VERIFY_WITH_TIMEOUT(said.contains("sending"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(held.size() == 1, 30000);

        QProcess *kill = start(m_program, {QStringLiteral("-instance"), m_instance, QStringLiteral("-kill")});
        QVERIFY(kill->waitForFinished(30000));
        QCOMPARE(kill->exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(said.contains("ending"), 30000);

        QProcess *later = start(m_program, {QStringLiteral("-instance"), m_instance, QStringLiteral("-noUpdate")});
        QTRY_VERIFY_WITH_TIMEOUT(log().contains(QLatin1String("waiting for the earlier process to end")), 30000);
        QVERIFY(!log().contains(QLatin1String("Listening for:")));
        QVERIFY(!log().contains(QLatin1String("Previous instance detected")));

        // the mail still waits on the server: letting the windows go ends it and the process
        ending->write("go\n");
        QVERIFY(ending->waitForFinished(2000));
        QCOMPARE(ending->exitStatus(), QProcess::NormalExit);
        QCOMPARE(ending->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(held.first()->state(), QAbstractSocket::UnconnectedState, 10000);

        QTRY_VERIFY_WITH_TIMEOUT(log().contains(QLatin1String("Listening for:")), 30000);
        QVERIFY(log().contains(QLatin1String("the earlier process has ended after")));
        QCOMPARE(later->state(), QProcess::Running);

        QProcess *end = start(m_program, {QStringLiteral("-instance"), m_instance, QStringLiteral("-kill")});
        QVERIFY(end->waitForFinished(30000));
        QVERIFY(later->waitForFinished(30000));
        QCOMPARE(later->exitCode(), 0);
    }
};

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], kPlay) == 0)
        return playEndingProgram(argc, argv);
    QCoreApplication app(argc, argv);
    TestQuitDuringLogMail test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quitduringlogmail.moc"
