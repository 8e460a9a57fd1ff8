#include "ntresources.h"

#include <QtGlobal>
#include <atomic>

// Q_INIT_RESOURCE must be used outside any namespace
static void registerAll()
{
    Q_INIT_RESOURCE(styles);
    Q_INIT_RESOURCE(nt_generated);
}

void ntInitResources()
{
    static std::atomic<bool> done{false};
    if (!done.exchange(true))
        registerAll();
}
