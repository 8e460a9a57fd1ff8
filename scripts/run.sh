#!/usr/bin/env bash
# Installs what is missing, builds, starts the local PBX test peer on 127.0.0.1 and the program
# against it. Without a display the program runs under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh all
bash scripts/build.sh
peer_pid=
demo_args=()
cleanup() { [ -n "$peer_pid" ] && kill "$peer_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -x build/tests/pbxpeer/pbxpeer ]; then
  build/tests/pbxpeer/pbxpeer --demo &
  peer_pid=$!
  # the program reads the peer's account from the configuration file and connects
  demo_args=(-acf "$PWD/scripts/demo.korvel-config")
fi
if [ -n "${DISPLAY:-}" ]; then
  build/nimbletalker "${demo_args[@]}" "$@"
else
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" build/nimbletalker "${demo_args[@]}" "$@"
fi
