#pragma once
// A deadline stands for the other side's silence while this thread listens. A thread that stood
// still (a busy machine, a wait for another thread) finds its deadline passed beside the answer
// that came meanwhile and is still to be read; such a deadline is set once more, and the other side
// is judged silent only when it passes again.

#include <QtGlobal>

#include <algorithm>

namespace StallCheck {

// Whether a wait of waitMs that came back lateMs late says that its thread stood still: later than
// a quarter of a second, or than a tenth of the wait when that is longer.
inline bool stoodStill(qint64 lateMs, qint64 waitMs)
{
    return lateMs > std::max<qint64>(250, waitMs / 10);
}

} // namespace StallCheck
