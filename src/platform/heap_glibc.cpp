#include "heap.h"

#include <malloc.h>

void Heap::limitArenas(int count)
{
    mallopt(M_ARENA_MAX, count);
}

void Heap::keepFreedMemory()
{
    // (either setting ends the library's own growing of both)
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 2 * 1024 * 1024);
}

void Heap::releaseFreeMemory()
{
    malloc_trim(0);
}
