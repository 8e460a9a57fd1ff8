#pragma once
// The process's memory holds the account's, the cameras' and the directory's passwords while it
// runs: an image of it written at a crash (a core file, the system's crash collector) or taken
// by a debugger of the same user would keep them on disk. The crash report of CrashHandler
// holds no secret and is written as before.

namespace CoreDumps {

// From now on the process writes no core image and others of the same user cannot attach to
// it. False when the system refused (logged); the program goes on.
bool forbid();

} // namespace CoreDumps
