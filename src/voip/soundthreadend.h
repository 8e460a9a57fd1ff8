#pragma once
// The end of a thread that may be inside the sound system (Qt's multimedia plugins and the sound
// server's client library): a thread still in there when the process ends crashes it while the
// plugins are unloaded, so its end is waited for well past what a slow machine's listing or
// stream takes. Only a sound server that stalls longer still leaves the thread behind.

class QThread;

namespace SoundThreadEnd {

// how long the end waits at most, in all
constexpr unsigned long LongestWaitMs = 30000;
// after this much it says in the log what it waits for
constexpr unsigned long QuietWaitMs = 2000;

// asks the thread's event loop to end and waits for it; true when it ended (the caller may
// delete it then)
bool endThread(QThread *thread);

} // namespace SoundThreadEnd
