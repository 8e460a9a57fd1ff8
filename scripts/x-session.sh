#!/usr/bin/env bash
# Runs a command on the current X server (xvfb-run's) with openbox as its window manager, so that
# focus, stacking and dialog placement behave as on a desktop. The window manager ends with it.
set -uo pipefail
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# the window manager is ready once it has announced itself on the root window
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
