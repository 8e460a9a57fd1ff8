#!/usr/bin/env bash
# Runs a command on the current X server (xvfb-run's) with openbox as its window manager, so that
# focus, stacking and dialog placement behave as on a desktop. The window manager ends with it.
set -uo pipefail
wmlog=$(mktemp)
openbox --sm-disable >"$wmlog" 2>&1 &
wm=$!
# the window manager is ready once it has announced itself on the root window; a loaded machine
# can take many seconds for that, and a command run without it finds no focus or activation
ready=
for _ in $(seq 1200); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then ready=1; break; fi
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$ready" ]; then
  echo "x-session.sh: the window manager (openbox) did not start on $DISPLAY:" >&2
  cat "$wmlog" >&2
  rm -f "$wmlog"
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  exit 1
fi
rm -f "$wmlog"
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
