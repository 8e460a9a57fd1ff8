#pragma once
// The C library's heap: the two things the program asks of it beyond allocating and freeing.

namespace Heap {

// Every thread that allocates while another does gets a heap of its own (an arena), which keeps
// the memory the thread once held; the worker threads (database, link, logs) share at most
// `count` of them. Called at the start, before any thread is made.
void limitArenas(int count);
// Hands the free memory of every heap back to the system: after a big load (a full
// synchronisation, a long conversation) whose pieces were freed.
void releaseFreeMemory();
// The same a moment later, from the calling thread's event loop, once for all the calls made
// meanwhile: the pieces of a load go away when the last part of it has been shown.
void releaseFreeMemoryLater();
// a load of at least this many rows is big enough to call for it
constexpr int bigLoadRows = 1000;

} // namespace Heap
