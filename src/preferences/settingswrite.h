#pragma once
// The installation settings are written to their file when a QSettings goes out of scope, and a
// file that cannot be written is passed over in silence: the change still reads back for the rest
// of the run and is gone at the next start. What the user changes in the settings window goes
// through here instead.

#include <functional>

class QSettings;
class QString;

namespace SettingsWrite {

// Writes the changes made through settings to the file now. False when the file cannot be
// written (no right to write it or its folder, no room): the changes stay in this run's settings
// and go to the file with the next write that succeeds. The first failure after a success is told
// through the handler, with the file's path. GUI thread.
bool commit(QSettings &settings);
// handler: told once a failure, on the calling thread; none: nothing is told
void setRefusedHandler(std::function<void(const QString &file)> handler);

} // namespace SettingsWrite
