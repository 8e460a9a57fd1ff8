# Sourced by the test and demo scripts: a headless session with private runtime folders and a
# private sound server whose only output is a null sink.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export QT_QUICK_BACKEND=software
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
# Qt Test's watchdog can miss the start of a function when the machine is busy (the end of one
# function and the start of the next come before its thread runs), and then counts its five
# minutes over several functions: a slow but sound run is killed as "timed out". CTest's own
# time-out of each entry is what ends a test that hangs.
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-1800000}
NT_RUNTIME_DIR=$(mktemp -d /tmp/nt-run.XXXXXX)
export XDG_RUNTIME_DIR=$NT_RUNTIME_DIR/xdg
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

NT_PULSE_PID=
if command -v pulseaudio >/dev/null; then
  NT_PULSE_DIR=$NT_RUNTIME_DIR/pulse
  mkdir -p "$NT_PULSE_DIR"
  printf '%s\n' \
    "load-module module-native-protocol-unix auth-anonymous=1 socket=$NT_PULSE_DIR/native" \
    "load-module module-null-sink sink_name=null" \
    "set-default-sink null" > "$NT_PULSE_DIR/default.pa"
  # its own runtime and state folders, so it never meets a user's sound server
  HOME=$NT_PULSE_DIR XDG_RUNTIME_DIR=$NT_PULSE_DIR XDG_CONFIG_HOME=$NT_PULSE_DIR \
    pulseaudio -n -F "$NT_PULSE_DIR/default.pa" --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --disallow-exit >"$NT_PULSE_DIR/log" 2>&1 &
  NT_PULSE_PID=$!
  for _ in $(seq 100); do [ -S "$NT_PULSE_DIR/native" ] && break; sleep 0.05; done
  export PULSE_SERVER=unix:$NT_PULSE_DIR/native
fi

nt_headless_cleanup() {
  if [ -n "$NT_PULSE_PID" ]; then
    kill "$NT_PULSE_PID" 2>/dev/null
    wait "$NT_PULSE_PID" 2>/dev/null
  fi
  rm -rf "$NT_RUNTIME_DIR"
}
