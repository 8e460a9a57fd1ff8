#!/usr/bin/env bash
# Installs what is missing, builds, starts the local PBX test peer on 127.0.0.1 and the program
# against it. Without a display the program runs under xvfb-run. The peer serves the encrypted link
# with its file server and web module on one port, as a PBX does, with a certificate of its own
# made once into build/demo-tls (kept, so that the program's pin of it holds from run to run).
# --console: starts the operator console instead, with settings of its own under
# build/run-console (User/consoleMode set there; the user's own settings stay untouched); the
# peer then serves call-centre queues with waiting calls, a parking and two conference rooms.
set -euo pipefail
cd "$(dirname "$0")/.."
peer_extra=()
if [ "${1:-}" = "--console" ]; then
  shift
  peer_extra=(--agent --rooms)
  export XDG_CONFIG_HOME="$PWD/build/run-console/config"
  conf="$XDG_CONFIG_HOME/Korvel/Nimbletalker.conf"
  mkdir -p "$(dirname "$conf")"
  touch "$conf"
  # set consoleMode=true in the [User] group, whatever the file already holds
  python3 - "$conf" <<'PY'
import configparser, sys
path = sys.argv[1]
c = configparser.RawConfigParser()
c.optionxform = str
c.read(path)
if not c.has_section('User'):
    c.add_section('User')
c.set('User', 'consoleMode', 'true')
with open(path, 'w') as f:
    c.write(f, space_around_delimiters=False)
PY
fi
bash scripts/install-deps.sh all
bash scripts/build.sh
peer_pid=
demo_args=()
cleanup() { [ -n "$peer_pid" ] && kill "$peer_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -x build/tests/pbxpeer/pbxpeer ]; then
  tls=build/demo-tls
  if [ ! -s "$tls/cert.pem" ] || [ ! -s "$tls/key.pem" ]; then
    mkdir -p "$tls"
    (umask 077 && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
      -keyout "$tls/key.pem" -out "$tls/cert.pem" -days 3650 -subj /CN=127.0.0.1 \
      -addext subjectAltName=IP:127.0.0.1 2>/dev/null)
  fi
  build/tests/pbxpeer/pbxpeer --demo --wss --cert "$tls/cert.pem" --key "$tls/key.pem" "${peer_extra[@]}" &
  peer_pid=$!
  # the program reads the peer's account from the configuration file and connects
  demo_args=(-acf "$PWD/scripts/demo.korvel-config")
fi
if [ -n "${DISPLAY:-}" ]; then
  build/nimbletalker "${demo_args[@]}" "$@"
else
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" build/nimbletalker "${demo_args[@]}" "$@"
fi
