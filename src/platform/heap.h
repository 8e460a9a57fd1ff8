#pragma once
// The C library's heap: what the program asks of it beyond allocating and freeing.

namespace Heap {

// Every thread that allocates while another does gets a heap of its own (an arena), which keeps
// the memory the thread once held; the worker threads (database, link, logs) share at most
// `count` of them. Called at the start, before any thread is made.
void limitArenas(int count);
// Lets every heap keep the memory freed at its top, up to a couple of megabytes, for the next
// allocations, and maps pieces of a megabyte and more apart (given back when freed), as the C
// library itself does once its thresholds have grown with the first big pieces freed. Until then
// it hands back every piece freed at a heap's top beyond 128 KB: SQLite takes and frees the page
// cache of a temporary table (about 90 KB) at every run of a statement that builds one, and each
// hand-back cost a system call, and a page fault for each page at the next run (a history
// package's look-ups in the phone book ran at half their speed). releaseFreeMemory() still hands
// back everything. Called at the start.
void keepFreedMemory();
// Hands the free memory of every heap back to the system: after a big load (a full
// synchronisation, a long conversation) whose pieces were freed.
void releaseFreeMemory();
// The same a moment later, from the calling thread's event loop, once for all the calls made
// meanwhile: the pieces of a load go away when the last part of it has been shown.
void releaseFreeMemoryLater();
// a load of at least this many rows is big enough to call for it
constexpr int bigLoadRows = 1000;

} // namespace Heap
