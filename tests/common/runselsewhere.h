#pragma once
// A test whose functions together take longer than one CTest entry may on a loaded machine runs
// some of them in an entry of their own (nt_split_test in cmake/NtArea.cmake): its main entry
// names them in NT_RUN_ELSEWHERE, separated by blanks, and skips them in init().

#include <QString>
#include <QStringList>
#include <QTest>

namespace RunsElsewhere {

// the current test function runs in another entry
inline bool current()
{
    const QStringList elsewhere =
        QString::fromUtf8(qgetenv("NT_RUN_ELSEWHERE")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return elsewhere.contains(QLatin1String(QTest::currentTestFunction()));
}

} // namespace RunsElsewhere

#define NT_SKIP_WHEN_RUN_ELSEWHERE()                                                                \
    do {                                                                                           \
        if (RunsElsewhere::current())                                                              \
            QSKIP("run by a CTest entry of its own");                                              \
    } while (false)
