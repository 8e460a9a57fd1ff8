#pragma once
// How this process connects to the sound server (PulseAudio, or PipeWire through its PulseAudio
// interface): as the user configured the sound client library, but sharing no memory with the
// server.
//
// The SIP library's media library ends a call's sound server streams outside the lock of its
// sound-server loop. What the microphone's stream still holds then goes back to the server from
// the thread that ends the call, on the connection that the loop's thread writes at the same
// moment; with blocks the server shared through memory, that is a message on the connection's
// queue, and now and then the sound client library aborts ("Assertion 'q->front' failed" in
// pa_queue_push) when a call whose sound runs ends. Without shared memory the blocks are the
// process's own and go back to its own pool, which any thread may do. Voice and the
// notification sounds are small enough to go through the connection itself.

#include <QString>

namespace sip {
namespace SoundClientConfig {

// Points the sound client library of this process (and of the programs it starts, which inherit
// the environment) at a configuration made of the one it would read otherwise (the file named by
// PULSE_CLIENTCONFIG, the user's own or the system's, with its folder of additions) followed by
// "enable-shm = no". The file is kept in the user's runtime folder. Call at the start of the
// process, before any thread runs and before any connection to the sound server: it sets an
// environment variable. Returns the configuration's path, or an empty string when the
// configuration was left as it was (the reason logged).
QString shareNoMemory();

} // namespace SoundClientConfig
} // namespace sip
