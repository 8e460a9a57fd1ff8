#include "coredumps.h"

// No core images to prevent where the system writes none of its own.
bool CoreDumps::forbid()
{
    return true;
}
