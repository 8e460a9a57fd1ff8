#pragma once
// Included before every test's own code (cmake/NtArea.cmake). Qt Test's QTRY_ macros wait 5 s when
// given no limit and often 10 or 20 s where given one, which an event on a busy machine passes (a
// SIP request through another process, a window's paint, a peer's answer). Here every QTRY_ wait
// lasts at least a minute, and a check that fails waits its limit once (Qt's own macros wait twice
// as long again to say how long the check would have needed). A test waits for a window to be
// shown or to come to the front through NtTry::exposed and NtTry::active, with the same minute.

#include <QtTest/qtestcase.h>
// only the declarations of Qt Test's window waits, and only for the modules the test links
#ifdef QT_GUI_LIB
#include <QtGui/qtestsupport_gui.h>
#endif
#ifdef QT_WIDGETS_LIB
#include <QtWidgets/qtestsupport_widgets.h>
#endif

#include <algorithm>

namespace NtTry {
constexpr int kShortestLimitMs = 60000;
constexpr int limit(int givenMs) { return std::max(givenMs, kShortestLimitMs); }

// A window's first expose and its activation come from the X server and the window manager,
// which a busy machine keeps waiting as long as any other event: Qt Test's own waits give them 5 s.
#ifdef QT_GUI_LIB
[[nodiscard]] inline bool exposed(QWindow *window, int givenMs = 0)
{
    return QTest::qWaitForWindowExposed(window, limit(givenMs));
}
[[nodiscard]] inline bool active(QWindow *window, int givenMs = 0)
{
    return QTest::qWaitForWindowActive(window, limit(givenMs));
}
#endif
#ifdef QT_WIDGETS_LIB
[[nodiscard]] inline bool exposed(QWidget *widget, int givenMs = 0)
{
    return QTest::qWaitForWindowExposed(widget, limit(givenMs));
}
[[nodiscard]] inline bool active(QWidget *widget, int givenMs = 0)
{
    return QTest::qWaitForWindowActive(widget, limit(givenMs));
}
#endif
} // namespace NtTry

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_VERIFY2_WITH_TIMEOUT
#undef QTRY_VERIFY2
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                     \
    do {                                                                                           \
        (void)QTest::qWaitFor([&]() { return bool(expr); }, NtTry::limit(timeout));                \
        QVERIFY(expr);                                                                             \
    } while (false)
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 0)
#define QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, timeout)                                 \
    do {                                                                                           \
        (void)QTest::qWaitFor([&]() { return bool(expr); }, NtTry::limit(timeout));                \
        QVERIFY2(expr, messageExpression);                                                         \
    } while (false)
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, 0)
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                                          \
    do {                                                                                           \
        (void)QTest::qWaitFor([&]() { return (expr) == (expected); }, NtTry::limit(timeout));      \
        QCOMPARE(expr, expected);                                                                  \
    } while (false)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 0)
