#pragma once
// Runs the current test case (its function and data row) in a process of its own: the test binary
// started again for that one case. For cases that need what a process has once only: a
// controller, whose end closes the database to the whole process, or a store that is checked
// once a run.

#include "tiedprocess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <cstdio>

namespace CaseInProcess {

constexpr const char *kCaseVariable = "NT_CASE_IN_PROCESS";

// In the parent: starts the child for the current case and checks how it ended (its skip is the
// parent's skip). *here tells the child, which runs the case, from the parent, which returns at
// once. testClass: the test's class name as QTest prints it.
inline void runAlone(const char *testClass, bool *here)
{
    const QString self = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':')
                         + QString::fromLatin1(QTest::currentDataTag());
    *here = qEnvironmentVariable(kCaseVariable) == self;
    if (*here)
        return;
    TiedProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kCaseVariable), self);
    child.setProcessEnvironment(env);
    // the child's lines reach the test's own output as they come, so that a case that CTest ends
    // at its time-out shows where it was
    QByteArray lines;
    QObject::connect(&child, &QProcess::readyRead, [&child, &lines] {
        const QByteArray more = child.readAll();
        lines += more;
        std::fwrite(more.constData(), 1, size_t(more.size()), stderr);
    });
    child.start(QCoreApplication::applicationFilePath(), {self});
    // a whole case, not one event of it (the child's own waits bound those): the test's hang
    // limit, CTest's time-out of the entry, bounds it
    QVERIFY2(child.waitForEnd(-1), child.whyNotEnded());
    lines += child.readAll();
    const QString output = QString::fromLocal8Bit(lines);
    const QString prefix = QStringLiteral("   : %1::").arg(QLatin1String(testClass));
    if (output.contains(QStringLiteral("SKIP") + prefix))
        QSKIP("the case cannot be set up here");
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output.right(6000)));
    QVERIFY2(output.contains(QStringLiteral("PASS") + prefix + self.section(QLatin1Char(':'), 0, 0)),
             qPrintable(output.right(3000)));
}

} // namespace CaseInProcess
