#pragma once
// A program of the test in a process of its own (the test binary started again with arguments of
// its own), driven by lines of JSON on its standard input; it answers each with one line on its
// standard output. Its warnings land in the test's log, marked by its name. Destroying it asks it
// to quit and kills it when it does not.

#include "tiedprocess.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <unistd.h>

class JsonLineProgram
{
public:
    explicit JsonLineProgram(const QString &name)
        : name(name)
    {
    }

    // env: variables added to the test's own environment
    bool start(const QStringList &arguments, const QProcessEnvironment &env = QProcessEnvironment())
    {
        QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
        all.insert(env);
        process.setProcessEnvironment(all);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.setReadChannel(QProcess::StandardOutput);
        QObject::connect(&process, &QProcess::readyReadStandardError, &process, [this] {
            for (const QByteArray &line : process.readAllStandardError().split('\n')) {
                if (!line.trimmed().isEmpty())
                    std::fprintf(stderr, "[%s] %s\n", qPrintable(name), line.constData());
            }
        });
        process.start(QCoreApplication::applicationFilePath(), arguments);
        return process.waitForStarted(TiedProcess::kEventLimitMs);
    }

    // a command and its answer
    QJsonObject ask(const QJsonObject &command)
    {
        process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
        // a peer of the test may live in this event loop: keep it running meanwhile
        if (!QTest::qWaitFor([this] { return process.canReadLine() || process.state() != QProcess::Running; },
                             TiedProcess::kEventLimitMs)
            || !process.canReadLine())
            return QJsonObject{{"error", QStringLiteral("no answer from %1 to %2").arg(name, QString::fromUtf8(
                                                                                           QJsonDocument(command).toJson(QJsonDocument::Compact)))}};
        return QJsonDocument::fromJson(process.readLine()).object();
    }

    // the program's own quit; false when it did not end by itself
    bool quit(int timeoutMs = TiedProcess::kEventLimitMs)
    {
        if (process.state() != QProcess::Running)
            return true;
        process.write("{\"do\":\"quit\"}\n");
        return QTest::qWaitFor([this] { return process.state() == QProcess::NotRunning; }, NtTry::limit(timeoutMs));
    }

    // ended at once, as by "kill -9"
    void kill()
    {
        process.kill();
        if (!QTest::qWaitFor([this] { return process.state() == QProcess::NotRunning; }, NtTry::limit(10000)))
            std::fprintf(stderr, "[%s] still running after SIGKILL\n", qPrintable(name));
    }

    ~JsonLineProgram()
    {
        // a test that ends here has its result already: a short chance to quit cleanly
        if (!quit(10000))
            kill();
    }

    QString name;
    TiedProcess process;
};

// The program's side: reads the commands from its standard input, each in a turn of its own (a
// modal box must not hold up the next line), and writes each answer as one line. The end of its
// input quits the program.
class JsonLineCommands : public QObject
{
public:
    explicit JsonLineCommands(std::function<QJsonObject(const QJsonObject &)> run)
        : m_run(std::move(run))
        , m_input(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_input, &QSocketNotifier::activated, this, &JsonLineCommands::read);
    }

private:
    void read()
    {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            m_input.setEnabled(false);
            qApp->quit();
            return;
        }
        m_pending.append(buffer, int(n));
        int end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QJsonObject command = QJsonDocument::fromJson(m_pending.left(end)).object();
            m_pending.remove(0, end + 1);
            QTimer::singleShot(0, this, [this, command] { answer(m_run(command)); });
        }
    }

    static void answer(const QJsonObject &reply)
    {
        const QByteArray line = QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
    }

    std::function<QJsonObject(const QJsonObject &)> m_run;
    QSocketNotifier m_input;
    QByteArray m_pending;
};
