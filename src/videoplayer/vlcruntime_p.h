#pragma once
// Inside the player layer only: the worker pool on which the media framework starts and
// pipelines are taken down (a camera that hangs never holds up the GUI thread), and the wait
// for the framework's start.

#include <QObject>
#include <functional>

class QThreadPool;

namespace Vlc {
namespace detail {

// waited for when the application ends
QThreadPool *workers();

// runs fn(started) in the GUI thread once the framework has started or failed to (at once
// when that is known already); dropped when context is gone by then
void whenInitialised(QObject *context, std::function<void(bool started)> fn);

} // namespace detail
} // namespace Vlc
