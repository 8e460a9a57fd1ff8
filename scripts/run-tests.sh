#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless. This is what CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh all
bash scripts/build.sh
source scripts/headless-env.sh
trap nt_headless_cleanup EXIT
# tests that need a real X server get one from xvfb-run, with a window manager; the rest run
# offscreen; tests that need the X server's focus or grabs to themselves hold a CTest resource lock
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash scripts/x-session.sh \
  ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)" --timeout 180 --repeat until-pass:2
