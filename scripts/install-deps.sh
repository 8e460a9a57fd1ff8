#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages, only what is missing.
# Idempotent and quiet: with everything present it costs one dpkg-query call.
# Usage: scripts/install-deps.sh [build|test|all]   (default: all)

BUILD_PKGS=(
  cmake ninja-build g++ clang pkg-config ccache mold
  qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libqt5svg5-dev libqt5x11extras5-dev
  libqt5websockets5-dev qtmultimedia5-dev libqt5multimedia5-plugins
  qttools5-dev qttools5-dev-tools qttranslations5-l10n
  libsqlite3-dev libssl-dev libxss-dev libxext-dev libx11-dev libxtst-dev qtkeychain-qt5-dev libsecret-1-0 libqrencode-dev
  libhunspell-dev hunspell-en-us hunspell-pl libhidapi-dev libldap-dev
  fonts-roboto-unhinted fonts-dejavu-core fonts-material-design-icons-iconfont
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base
  gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-pulseaudio
  qtwebengine5-dev libjs-leaflet
  publicsuffix liblinphone-dev libpulse-dev
  fonts-noto-color-emoji qt5-image-formats-plugins
  dpkg-dev file
)
TEST_PKGS=(
  xvfb xauth openssl dbus gnome-keyring
  openbox trayer xdotool x11-utils pulseaudio pulseaudio-utils gdb
  libgstrtspserver-1.0-dev slapd ldap-utils
  python3 python3-aiosmtpd libsecret-tools
  kamailio sip-tester desktop-file-utils iproute2
  lintian appstream man-db
)

install_missing() {
  local have missing
  have=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null | awk '$2=="installed"{print $1}' || true)
  # an empty pattern file would match every name: keep one line that matches no package
  mapfile -t missing < <(printf '%s\n' "$@" | grep -vxF -f <(printf '%s\n' "${have:-//none//}"))
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || { echo "install-deps: missing packages (run as root): ${missing[*]}" >&2; return 1; }
  echo "install-deps: installing ${#missing[@]} package(s)" >&2
  export DEBIAN_FRONTEND=noninteractive
  { apt-get -o DPkg::Lock::Timeout=900 update -qq &&
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"; } \
    >/tmp/apt-install.log 2>&1 </dev/null || { tail -40 /tmp/apt-install.log >&2; return 1; }
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  case "${1:-all}" in
    build) install_missing "${BUILD_PKGS[@]}" ;;
    test)  install_missing "${TEST_PKGS[@]}" ;;
    all)   install_missing "${BUILD_PKGS[@]}" "${TEST_PKGS[@]}" ;;
    *) echo "usage: $0 [build|test|all]" >&2; exit 2 ;;
  esac
fi
