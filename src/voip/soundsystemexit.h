#pragma once
// The end of a process that used Qt's sound devices. Qt's plug-in for the sound server keeps one
// connection to it for the whole process and closes it among the static objects, after main has
// returned, without taking the lock of the loop thread that serves the connection; now and then
// that thread is inside the connection at the same moment and the sound server's client library
// aborts the process. A process that loaded that plug-in therefore ends, with its own exit code,
// once its application object has gone (by then everything the program keeps is closed) and
// before the static objects go.
//
// Armed by itself in every process that links the sound area; nothing has to call it.

namespace SoundSystemExit {

// the file name of the plug-in whose end is left out
constexpr const char *PluginFileName = "libqtmedia_pulse.so";

// true when the plug-in is loaded in this process
bool pluginLoaded();

} // namespace SoundSystemExit
