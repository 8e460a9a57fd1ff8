# Sourced by the test and demo scripts: a headless session with private runtime folders.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export QT_QUICK_BACKEND=software
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
NT_RUNTIME_DIR=$(mktemp -d /tmp/nt-run.XXXXXX)
export XDG_RUNTIME_DIR=$NT_RUNTIME_DIR/xdg
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
nt_headless_cleanup() { rm -rf "$NT_RUNTIME_DIR"; }
