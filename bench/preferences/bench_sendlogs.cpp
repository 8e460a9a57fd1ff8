// Peak memory of the log mail against the size of the logs: the mail task of the "Send Logs"
// dialog sends the program's five log files to a local mail server (aiosmtpd over STARTTLS with
// a login) from a thread of the global pool. Attachments are streamed, so the peak must not grow
// with the logs.
//
// Usage: bench_sendlogs              runs itself once for 1 MiB and once for 18 MiB of logs
//        bench_sendlogs <MiB>        one run; prints the peak memory and the time

#include "benchsupport.h"
#include "pbxpeer.h"
#include "procstatus.h"
#include "sendlogwidget.h"
#include "smtppeer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QStandardPaths>
#include <QtConcurrent>

#include <cstdio>

namespace {
int oneRun(double mib)
{
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    QSslCertificate certificate;
    QSslKey key;
    if (!PbxPeer::generateCertificate(dir.path() + "/tls", QStringLiteral("127.0.0.1"), &certificate, &key)) {
        std::printf("no certificate\n");
        return 1;
    }
    SmtpPeer server;
    SmtpPeer::Options options;
    options.certificateFile = dir.path() + "/tls/cert.pem";
    options.keyFile = dir.path() + "/tls/key.pem";
    options.user = QStringLiteral("reports@example.test");
    options.password = QStringLiteral("bench-password-1");
    if (!server.start(options)) {
        std::printf("the mail server did not start (python3-aiosmtpd missing?)\n");
        return 1;
    }

    SendLogWidget::MailJob job;
    job.settings.server = QStringLiteral("127.0.0.1");
    job.settings.port = server.port();
    job.settings.mailbox = options.user;
    job.settings.sender = options.user;
    job.settings.supportAddress = QStringLiteral("support@example.test");
    job.settings.caFile = options.certificateFile;
    job.password = options.password;
    job.userMessage = QStringLiteral("benchmark");
    job.version = QStringLiteral("3.02.0007");
    job.dataFolder = dir.path() + "/logs";
    QDir().mkpath(job.dataFolder);
    // the size spread over the five files as the program leaves them: mostly the traffic log
    const qint64 total = qint64(mib * 1024 * 1024);
    const QStringList files = SendLogWidget::logFiles(job.dataFolder);
    const QList<double> share{0.45, 0.25, 0.15, 0.1, 0.05};
    QByteArray line("12.12.2025 10:11:12 : Debug:  PBXConnect::sendSync_REQ <VEXIL><Sync>...</Sync></VEXIL>\n");
    for (int i = 0; i < files.size(); ++i) {
        QFile f(files.at(i));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        const qint64 size = qint64(total * share.at(i));
        for (qint64 written = 0; written < size; written += line.size())
            f.write(line);
    }

    const long before = statusKb("VmHWM");
    QElapsedTimer clock;
    clock.start();
    QFuture<SendLogWidget::Outcome> task = QtConcurrent::run(&SendLogWidget::sendEmailThread, job);
    task.waitForFinished();
    const qint64 ms = clock.elapsed();
    const SendLogWidget::Outcome outcome = task.result();
    if (outcome.step != SendLogWidget::Outcome::Sent || server.mailCount() != 1) {
        std::printf("the mail was not sent: %s\n", qPrintable(outcome.detail));
        return 1;
    }
    std::printf("logs %5.1f MiB: sent in %.2f s, peak memory %ld kB (%ld kB before the send)\n", mib, ms / 1000.0,
                statusKb("VmHWM"), before);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1)
        return oneRun(QByteArray(argv[1]).toDouble());
    // separate processes: a peak never goes down within one
    for (const char *mib : {"1", "18"}) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mib)});
        if (!run.waitForFinished(600000) || run.exitCode() != 0)
            return 1;
    }
    return 0;
}
