#pragma once
// A step of a test made of checks of its own (a helper function with QVERIFY in it): the test
// function that called it ends where the step failed.

#include <QTest>

#define STEP(call)                                                                                                     \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)
