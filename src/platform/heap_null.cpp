#include "heap.h"

// Used where the C library's heap cannot be told: it keeps what it keeps.

void Heap::limitArenas(int)
{
}

void Heap::keepFreedMemory()
{
}

void Heap::releaseFreeMemory()
{
}
