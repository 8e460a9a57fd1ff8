#include "heap.h"

#include <malloc.h>

void Heap::limitArenas(int count)
{
    mallopt(M_ARENA_MAX, count);
}

void Heap::releaseFreeMemory()
{
    malloc_trim(0);
}
