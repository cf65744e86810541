#!/usr/bin/env bash
# Draws the pictures of the README into docs/bilder/ with the programs
# themselves: the tariff graph of the City zone on a Tuesday at 10:30, written
# by `Tarifblick --export` in a throw-away profile (no real settings or
# databases are touched), then the windows under Xvfb (scripts/fensterfotos.sh).
# Builds Tarifblick first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
BAU="${TARIMON_BAUORDNER:-build}"
if [ ! -x "$BAU/bin/Tarifblick" ]; then
  cmake -S . -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BAU" -j "${TARIMON_JOBS:-2}" --target Tarifblick
fi
profil="$(mktemp -d)"
trap 'rm -rf "$profil"' EXIT
mkdir -p docs/bilder
export HOME="$profil" XDG_CONFIG_HOME="$profil/config" XDG_DATA_HOME="$profil/data" \
  XDG_STATE_HOME="$profil/state" XDG_RUNTIME_DIR="$profil/runtime" \
  TARIMON_HOME="$profil/daten/" TARIMON_CONFIG="$profil/einstellungen.db" TARIMON_LAND=de_DE \
  QT_QPA_PLATFORM=offscreen
mkdir -p "$TARIMON_HOME"
TARIMON_STARTZEIT=2004-03-09T10:30:00 "$BAU/bin/Tarifblick" 'Deutsche Telekom\Inlandstarife\City' /Benutzer '' \
  --export docs/bilder/tarifgrafik-city.png --dauer 5 --tagtyp 1 2>/dev/null
TARIMON_STARTZEIT=2004-03-09T10:30:00 "$BAU/bin/Tarifblick" 'Deutsche Telekom\Inlandstarife\Deutschland' \
  /Benutzer '' --export docs/bilder/tarifgrafik-deutschland-einheiten.png --ansicht E --tagtyp 1 2>/dev/null
echo "docs/bilder/tarifgrafik-city.png, docs/bilder/tarifgrafik-deutschland-einheiten.png"
bash scripts/fensterfotos.sh docs/bilder
