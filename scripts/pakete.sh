#!/usr/bin/env bash
# Installs the Debian 12 packages Tarimon needs to build, run and test, when
# any of them is missing. Runs as root or through sudo.
set -euo pipefail

PAKETE=(
  build-essential cmake ninja-build pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6svg6
  libsqlite3-dev libsodium-dev libmspack-dev libxcb-ewmh-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth dbus-daemon
  python3 trayer xdotool ccache
  dpkg-dev fakeroot file lintian desktop-file-utils appstream librsvg2-bin
)

fehlend=()
for p in "${PAKETE[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
done
if [ ${#fehlend[@]} -eq 0 ]; then
  exit 0
fi
echo "Installiere fehlende Pakete: ${fehlend[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
