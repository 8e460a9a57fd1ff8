#include "heap.h"

#include <QTimer>

void Heap::releaseFreeMemoryLater()
{
    // one pending release per thread; its timer belongs to the thread's event loop
    static thread_local bool pending = false;
    if (pending)
        return;
    pending = true;
    QTimer::singleShot(2000, [] {
        pending = false;
        releaseFreeMemory();
    });
}
